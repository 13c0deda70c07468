#include "platform/gui/colour.h"
#include "platform/gui/painter_surface.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace zemlo::platform;
using namespace zemlo::platform::gui;

namespace {

// One simple figure: a red filled box, a blue frame around it, a circle and a text.
void drawFigure(DrawSurface &s)
{
    s.scale(0, 100, 100, 0);
    s.box(20, 80, 60, 40, 255, true);            // red, filled
    s.line(10, 90, 90, 90, 16711680);            // blue
    s.circle(75, 25, 10, 32768);                 // dark green
    s.currentX = 10;
    s.currentY = 10;
    s.print("a-N");
}

} // namespace

TEST(PainterSurface, SameFigureOnPictureBoxBitmapAndPdf)
{
    std::vector<DrawOp> onImage, onPicture, onPdf;

    ImageSurface image(200, 200);
    image.setRecorder(&onImage);
    drawFigure(image);

    PictureBox box;
    box.resize(200, 200);
    box.surface().setRecorder(&onPicture);
    drawFigure(box.surface());

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("figure.pdf"));
    {
        PrinterSurface paper(printer);
        paper.setRecorder(&onPdf);
        drawFigure(paper);
        paper.endDoc();
    }

    // The same calls in user coordinates everywhere; only device sizes differ.
    ASSERT_EQ(onImage.size(), 4u);
    ASSERT_EQ(onPicture.size(), onImage.size());
    ASSERT_EQ(onPdf.size(), onImage.size() + 1); // and the end of the document
    for (std::size_t i = 0; i < onImage.size(); ++i) {
        for (const auto *other : {&onPicture, &onPdf}) {
            const DrawOp &a = onImage[i], &b = (*other)[i];
            EXPECT_EQ(b.kind, a.kind) << i;
            EXPECT_EQ(b.x1, a.x1) << i;
            EXPECT_EQ(b.y1, a.y1) << i;
            EXPECT_EQ(b.x2, a.x2) << i;
            EXPECT_EQ(b.y2, a.y2) << i;
            EXPECT_EQ(b.r, a.r) << i;
            EXPECT_EQ(b.colour, a.colour) << i;
            EXPECT_EQ(b.text, a.text) << i;
        }
        EXPECT_EQ(onPicture[i], onImage[i]) << i; // same size: same device coordinates too
    }

    // Pixels of the figure: (20..60, 80..40) maps to pixels 40..120 x 40..120.
    const QImage &img = image.image();
    EXPECT_EQ(img.pixelColor(80, 80), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(40, 40), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(120, 120), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(125, 80), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(100, 20), QColor(0, 0, 255));   // the line at y = 90
    EXPECT_EQ(img.pixelColor(150, 130), QColor(0, 128, 0));  // circle edge: centre (150, 150), radius 20
    EXPECT_EQ(img.pixelColor(150, 150), QColor(255, 255, 255));
    // The picture box shows the same picture.
    QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixelColor(80, 80), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(100, 20), QColor(0, 0, 255));

    QFile pdf(dir.filePath("figure.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");

    EXPECT_TRUE(image.saveBitmap(dir.filePath("page.bmp").toStdString()));
    QImage back(dir.filePath("page.bmp"));
    EXPECT_EQ(back.pixelColor(80, 80), QColor(255, 0, 0));
}

TEST(PainterSurface, ClearPaintsTheBackColourAndBoxFillFollowsFillStyle)
{
    ImageSurface s(100, 100);
    s.backColour = 8454016; // light green
    s.clear();
    EXPECT_EQ(fromQColor(s.image().pixelColor(50, 50)), 8454016);
    s.scale(0, 0, 100, 100);
    s.fillStyle = FillStyle::Solid;
    s.fillColour = 65535; // yellow
    s.box(10, 10, 50, 50, 0);
    EXPECT_EQ(s.image().pixelColor(30, 30), QColor(255, 255, 0));
    EXPECT_EQ(s.image().pixelColor(10, 30), QColor(0, 0, 0)); // the frame in the line colour
    s.fillStyle = FillStyle::Transparent;
    s.box(60, 60, 90, 90, 0);
    EXPECT_EQ(fromQColor(s.image().pixelColor(75, 75)), 8454016);
}

// Small whole circles are drawn once and copied to their places: each copy
// must be the circle a painter draws at that whole-pixel centre, outline,
// solid fill and wide pen alike, also where it runs off the page.
TEST(PainterSurface, CopiedSmallCirclesMatchTheDrawnCircle)
{
    struct Case {
        double rx, ry;
        int width;
        FillStyle fill;
        double cx, cy;
    };
    const Case cases[] = {
        {4, 4, 1, FillStyle::Solid, 40, 30},         {4, 4, 1, FillStyle::Transparent, 40.4, 29.6},
        {7.5, 5, 3, FillStyle::Solid, 12, 50},       {1, 1, 1, FillStyle::Transparent, 20, 20},
        {20, 20, 2, FillStyle::Solid, 2, 3},         {0, 0, 1, FillStyle::Solid, 50, 50},
    };
    for (const Case &c : cases) {
        ImageSurface copied(64, 64);
        copied.scale(0, 0, 64, 64);
        copied.fillStyle = c.fill;
        copied.fillColour = 0x00FFFF;
        copied.drawWidth = c.width;
        copied.circle(c.cx, c.cy, c.rx, 0x0000FF);
        copied.circle(c.cx, c.cy, c.rx, 0x0000FF); // the second one comes from the copy

        QImage drawn(64, 64, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter p(&drawn);
            DrawOp op;
            op.kind = DrawOp::Kind::Circle;
            op.dx1 = std::floor(c.cx + 0.5);
            op.dy1 = std::floor(c.cy + 0.5);
            op.rx = c.rx;
            op.ry = c.rx;
            op.colour = 0x0000FF;
            op.fillColour = 0x00FFFF;
            op.fillStyle = c.fill;
            op.drawWidth = c.width;
            paintOp(p, op, QRectF(0, 0, 64, 64));
        }
        EXPECT_EQ(copied.image(), drawn) << "r " << c.rx << " width " << c.width << " at " << c.cx;
    }
}

// One painter stays open while drawing; a copy of the image taken between
// two drawings keeps what was drawn then, and reading a pixel sees the drawing.
TEST(PainterSurface, ImageCopiesKeepWhatWasDrawnWhenTaken)
{
    ImageSurface s(50, 50);
    s.scale(0, 0, 50, 50);
    s.line(0, 10, 49, 10, 0x0000FF);
    const QImage before = s.image();
    s.line(0, 30, 49, 30, 0x00FF00);
    EXPECT_EQ(before.pixel(5, 30), QColor(Qt::white).rgb());
    EXPECT_EQ(s.image().pixel(5, 30), QColor(0, 255, 0).rgb());
    EXPECT_EQ(s.image().pixel(5, 10), QColor(255, 0, 0).rgb());
    s.resize(60, 60); // the user scale stays: y 40 falls on pixel 48
    s.line(0, 40, 49, 40, 0xFF0000);
    EXPECT_EQ(s.image().pixel(5, 48), QColor(0, 0, 255).rgb());
    EXPECT_EQ(s.image().pixel(5, 30), QColor(0, 255, 0).rgb());
}
