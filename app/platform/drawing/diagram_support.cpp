/*
 * Lays out and frames a diagram, in twips, for paper, page image or screen pane. A layout function
 * gives the box, and setDiagramScale turns the surface into a y-up scale whose origin is the point
 * from which the frame, axes and lettering are measured. The drawing helpers work through the
 * surface's pen and leave pen and font changed, so the order of calls matters.
 */
#include "platform/drawing/diagram_support.h"
#include "platform/drawing/palette.h"

namespace zemlo::platform {

namespace {

using namespace platform::palette;

} // namespace

float surfaceWidthTwips(const DrawSurface &s) { return static_cast<float>(s.deviceWidth() * s.twipsPerPixel()); }
float surfaceHeightTwips(const DrawSurface &s) { return static_cast<float>(s.deviceHeight() * s.twipsPerPixel()); }

DiagramLayout paperLayout(const DrawSurface &s, const model::LayoutScale &scale, PageLifts lifts, float legendLift)
{
    const float width = surfaceWidthTwips(s), height = surfaceHeightTwips(s);
    DiagramLayout l;
    // The page image returns before the page band is looked at, so neither the lifts nor the
    // legendLift argument affects it.
    if (s.role() == platform::SurfaceRole::PageImage) {
        l.width = width / 2.04f;
        l.height = height / 2.09f;
        l.left = 0.001f * width;
        l.lift = height / 2;
        l.font = scale.font;
        l.unit = 1;
        l.legendLift = 0;
        return l;
    }
    l.font = 1;
    l.unit = 2;
    l.legendLift = legendLift;
    l.left = 0.1f * width;
    switch (platform::pageBandOf(s)) {
    case platform::PageBand::Upright:
        l.width = width / 2.45f;
        l.height = 0.7f * l.width;
        l.lift = lifts.upright * height;
        break;
    case platform::PageBand::Middle:
        l.width = width / 2.5f;
        l.height = height / 2.6f;
        l.lift = lifts.middle * height;
        break;
    case platform::PageBand::Wide:
        l.height = height / 2.6f;
        // Here the height is fixed first and the width follows: a page 7800 twips high gives a box
        // of 3000 by about 4286.
        l.width = l.height / 0.7f;
        l.lift = lifts.wide * height;
        break;
    }
    return l;
}

DiagramLayout screenPaneLayout(DrawSurface &picture, platform::ControlView &view, const std::string &frame,
                               const std::string &pictureName, const model::LayoutScale &scale,
                               bool rightQuarter)
{
    // A y factor of zero or less counts as 1, since it divides the picture's top offset below.
    const float layoutY = scale.y > 0 ? scale.y : 1.0f;
    const float frameHeight = view.formScaleHeight() / 2, frameWidth = view.formScaleWidth() / 2;
    view.place(frame, rightQuarter ? frameWidth : 0, 10, frameWidth, frameHeight);
    DiagramLayout l;
    l.height = 0.92f * frameHeight;
    l.width = 0.96f * frameWidth;
    view.place(pictureName, 0.02f * frameWidth, 0.07f * frameHeight / layoutY, l.width, l.height);
    picture.clear();
    l.font = scale.font > 0 ? scale.font : 1.0f;
    l.unit = 1;
    return l;
}

void setDiagramScale(DrawSurface &s, float left, float lift)
{
    const double w = surfaceWidthTwips(s), h = surfaceHeightTwips(s);
    // The top edge gets h - lift and the bottom edge -lift, so y grows upward: with h 8000 and
    // lift 2000 the edges are 6000 and -2000.
    s.scale(-static_cast<double>(left), h - lift, w - left, -static_cast<double>(lift));
}

void printAt(DrawSurface &s, double x, double y, const std::string &text)
{
    s.currentX = x;
    s.currentY = y;
    s.print(text, false);
}

void setFont(DrawSurface &s, const char *name, double size, bool bold, bool italic)
{
    s.font.name = name;
    s.font.size = size;
    s.font.bold = bold;
    s.font.italic = italic;
}

void printPaneFrame(DrawSurface &s, const std::string &caption, float width, float height, float x0, float f)
{
    s.drawWidth = 1;
    s.box(0, 0, width, height, kBlack);
    s.font.size = 10 * f;
    s.font.bold = true;
    s.font.italic = true;
    s.foreColour = kBlack;
    printAt(s, x0 - 300 * f, height + 100, caption);
    // The first print serves to find where the caption ends, and the pen must be read before the
    // line moves it. The white line may cross that text, hence the second print.
    const double end = s.currentX;
    s.line(x0 - 350 * f, height, end + 50, height, kWhite);
    printAt(s, x0 - 300 * f, height + 100, caption);
}

void drawArrowAxes(DrawSurface &s, double x0, double yBase, double xR, double yT, int colour)
{
    s.line(x0, yBase, x0, yT + 100, colour);
    // Each lineTo starts where the last stroke ended, so the arrowhead closes only if nothing else
    // moves the pen in between.
    s.lineTo(x0 + 30, yT, colour);
    s.lineTo(x0 - 30, yT, colour);
    s.lineTo(x0, yT + 100, colour);
    s.line(x0, yBase, xR + 100, yBase, colour);
    s.lineTo(xR + 10, yBase + 30, colour);
    s.lineTo(xR + 10, yBase - 30, colour);
    s.lineTo(xR + 100, yBase, colour);
}

void printDownward(DrawSurface &s, const std::string &word, double x, double yT, float f)
{
    // The word is cut byte by byte, so it needs single-byte characters.
    for (std::size_t i = 1; i <= word.size(); ++i)
        printAt(s, x, yT - 200.0 * static_cast<double>(i) * f, word.substr(i - 1, 1));
}

} // namespace zemlo::platform
