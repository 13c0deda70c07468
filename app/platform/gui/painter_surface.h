#pragma once
// Backends of the drawing surface over QPainter: a page image (the hidden
// Printer2 of the second window, saveable as a bitmap), the picture box
// widget whose picture persists, and the printer (a real printer or a PDF).
#include "platform/drawing/surface.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace zemlo::platform::gui {

// Draws one operation on a painter whose device has `area` as its drawing area.
void paintOp(QPainter &painter, const DrawOp &op, const QRectF &area);

// A persistent image of a given size in pixels. One painter stays open over
// a run of drawing operations (opening one per operation made a plot of
// 100 000 points slow); anything that reads the image ends it first, so a
// copy of image() is what was drawn so far and later drawing leaves it alone.
class ImageSurface : public DrawSurface {
public:
    ImageSurface(int widthPixels, int heightPixels, int backColour = 0xFFFFFF);
    ~ImageSurface() override;
    ImageSurface(const ImageSurface &) = delete;
    ImageSurface &operator=(const ImageSurface &) = delete;
    const QImage &image() const
    {
        endPainting();
        return image_;
    }
    // Resizes the image, keeping what is drawn where it still fits.
    void resize(int widthPixels, int heightPixels);
    // Saves the image as a Windows bitmap (BMP) through a replacement, so
    // that a failed write keeps an old file whole; a RuntimeError names the
    // path and the reason.
    void writeBitmap(const std::string &path) const;
    // The same, false when the file cannot be written.
    bool saveBitmap(const std::string &path) const;
    double deviceWidth() const override { return image_.width(); }
    double deviceHeight() const override { return image_.height(); }
    double twipsPerPixel() const override { return 15.0; }
    // Called at every drawing operation (Cls included): a widget that shows
    // the image asks for a repaint.
    std::function<void()> drawn;

protected:
    void render(const DrawOp &op) override;
    void measure(const std::string &text, const SurfaceFont &font, double &width, double &height) override;
    double averageCharPixels(const SurfaceFont &font) override;
    int pixelColour(int px, int py) override;

private:
    // Small whole circles drawn once and copied (the points of a plot): the
    // circle is drawn about the centre (origin, origin) of a small image.
    struct Stamp {
        DrawOp shape;
        int origin;
        QImage image;
    };
    void endPainting() const;
    const Stamp &circleStamp(const DrawOp &op);
    QImage image_;
    mutable std::unique_ptr<QPainter> painter_;
    std::vector<Stamp> stamps_;
};

// A picture box: a widget that shows an ImageSurface (the old AutoRedraw
// picture box: what is drawn stays until it is cleared).
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    // The surface, sized to the widget (also while the widget is hidden).
    DrawSurface &surface() { return imageSurface(); }
    ImageSurface &imageSurface();
    // Back colour: the surface's, and the colour Cls clears to.
    void setBackColour(int colour);
    int backColour() const { return surface_.backColour; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ImageSurface surface_;
    // A repaint is asked for and not yet done: a drawing of many operations
    // asks once.
    bool repaintAsked_ = false;
};

// The printer: the painter begins with the first drawing and ends with endDoc.
class PrinterSurface : public DrawSurface {
public:
    explicit PrinterSurface(QPrinter &printer);
    ~PrinterSurface() override;
    double deviceWidth() const override;
    double deviceHeight() const override;
    double twipsPerPixel() const override;
    bool printing() const { return painter_ != nullptr; }
    // The printer could not start the document or has stopped printing;
    // it stays true after the document's end.
    bool failed() const;

protected:
    void render(const DrawOp &op) override;
    void measure(const std::string &text, const SurfaceFont &font, double &width, double &height) override;
    double averageCharPixels(const SurfaceFont &font) override;

private:
    QPainter &painter();
    QPrinter &printer_;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
};

} // namespace zemlo::platform::gui
