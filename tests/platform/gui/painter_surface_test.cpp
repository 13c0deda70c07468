#include "platform/gui/colour.h"
#include "platform/gui/painter_surface.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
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
