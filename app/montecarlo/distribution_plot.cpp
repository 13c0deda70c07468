/*
 * Draws the density curve of one random factor in a single pass. The surface's role sets the page
 * frame, and all later drawing uses the twip coordinates set up from that frame. The densities
 * come from DistrPdf twice, first to find the peak that fixes the vertical scale and then to trace
 * the curve, so the scan has to come before any mark or curve. The plot range is read from the
 * dialog and must already be set there.
 */
#include "montecarlo/distribution_plot.h"

#include "montecarlo/distributions.h"
#include "platform/drawing/diagram_support.h"
#include "platform/drawing/palette.h"

#include <algorithm>

namespace zemlo::montecarlo {

using model::DistributionType;
using platform::DrawSurface;
using platform::SurfaceRole;

namespace {

using namespace platform::palette;

// Prints `text` at (x, y) and ends the line (platform::printAt stays on
// the line).
void printLineAt(DrawSurface &s, double x, double y, const std::string &text)
{
    s.currentX = x;
    s.currentY = y;
    s.print(text);
}

} // namespace

void DrawDistrPdf(DrawSurface &s, const model::DistrDialog &dialog, float fontFactor, std::int16_t type, float a,
                  float b, const DistrPlotHeading &heading)
{
    const bool printer = s.role() == SurfaceRole::Printer;
    const bool paper = s.role() != SurfaceRole::Screen;

    // 1
    s.font.name = "Arial";
    s.foreColour = kBlack;
    s.font.bold = false;
    s.font.italic = false;
    s.drawWidth = 1;
    s.drawStyle = platform::DrawStyle::Solid;

    // 2: the page frame.
    const double W = s.deviceWidth() * s.twipsPerPixel();
    const double H = s.deviceHeight() * s.twipsPerPixel();
    double r, g, w, h, q;
    int curveWidth;
    if (printer) {
        // The printed width follows from the page height, not the page width, so the frame keeps
        // its proportions: H = 10000 gives r = 7800 and w = 11143.
        r = 0.78 * H;
        g = 0.1 * H;
        w = r / 0.7;
        switch (platform::pageBandOf(s)) {
        case platform::PageBand::Upright: h = 0.08 * W; break;
        case platform::PageBand::Middle: h = 0.1 * W; break;
        default: h = 0.15 * W; break;
        }
        q = 1;
        curveWidth = 5;
        s.font.size = 9;
    } else if (paper) {
        r = 0.8 * H;
        g = 0.1 * H;
        w = 0.8 * W;
        h = 0.1 * W;
        q = fontFactor;
        curveWidth = 2;
    } else {
        r = H;
        g = 0;
        w = W;
        h = 0;
        q = fontFactor;
        curveWidth = 1;
        s.clear();
    }

    // 3: y upward, the origin h from the left and g above the bottom.
    s.scale(-h, H - g, W - h, -g);

    // 4
    const double x0 = 0.1 * w, y0 = 0.15 * r, xEnd = 0.9 * w;
    // On paper the plot stops at 0.55 r, which leaves room for the heading lines printed from 0.65
    // r up to 0.92 r.
    const double yTop = paper ? 0.55 * r : 0.9 * r;

    // 5: the framed heading on paper.
    if (paper) {
        s.font.size = 12 * q;
        s.font.bold = true;
        s.font.italic = true;
        s.foreColour = kBlack;
        s.currentX = x0 - 300 * q;
        s.currentY = r + 100;
        // The category is printed twice. This first print only measures where the text ends; the
        // white line then cuts a gap of that length into the frame's top edge, and the second
        // print puts the text into the gap.
        s.print(heading.category, false);
        const double end = s.currentX;
        s.box(0, 0, w, r, kBlack);
        s.line(x0 - 350 * q, r, end + 50, r, kWhite);
        s.currentX = x0 - 300 * q;
        s.currentY = r + 100;
        s.print(heading.category, false);
        s.font.size = 10 * q;
        s.font.italic = false;
        printLineAt(s, x0, 0.92 * r, heading.variable);
        s.font.bold = false;
        printLineAt(s, x0, 0.85 * r, heading.parameters[0] + heading.boxes[0]);
        printLineAt(s, x0, 0.8 * r, heading.parameters[1]);
        printLineAt(s, x0, 0.75 * r, heading.parameters[2]);
        printLineAt(s, x0, 0.7 * r, heading.parameters[3] + heading.boxes[1]);
        printLineAt(s, x0, 0.65 * r, heading.parameters[4] + heading.boxes[2]);
    }

    // 6: the axis letters.
    s.font.size = 7 * static_cast<double>(fontFactor);
    platform::printDownward(s, std::string("PDF  ").substr(0, 3), x0 - 200 * q, yTop, static_cast<float>(q));
    printLineAt(s, xEnd, y0 - 85 * q, "X");

    // 7: the axes with closed arrowheads in fixed twips.
    s.fillStyle = platform::FillStyle::Transparent;
    s.drawWidth = 1;
    platform::drawArrowAxes(s, x0, y0, xEnd, yTop, kBlack);

    // 8: the scales.
    const float xMax = dialog.xMax, xMin = dialog.xMin;
    // The grid has 200 steps up to xMax. With xMax at 0 or below there is no grid, and both loops
    // over it are skipped, since a step of 0 would never end.
    const float delta = 0.005f * xMax;
    double m = 0;
    if (delta > 0) {
        const float last = 1.02f * xMax;
        for (float x = delta; x <= last; x += delta)
            m = std::max(m, DistrPdf(type, a, b, x));
    }
    if (!(m > 0))
        m = 1; // no density on the grid: the peak scale of 1
    // Puts the peak m at 0.95 of yTop, just under the arrowhead.
    const double ky = (0.95 * yTop - y0) / m;
    // Value 0 falls on x0 and xMax on 0.9 of xEnd. The curve runs on to 1.1 xMax, which is 0.881 w
    // and still short of the axis end at 0.9 w.
    const double kx = xMax != 0 ? (0.9 * xEnd - x0) / xMax : 0.0;
    const auto X = [&](double x) { return x0 + kx * x; };

    // 9: the marks.
    s.line(X(xMin), y0, X(xMin), y0 + 70, kDistrPurple);
    s.line(X(xMax), y0, X(xMax), y0 + 70, kDistrPurple);
    s.line(X(1), y0, X(1), y0 + 100, kBlack);

    // 10: the density.
    s.drawWidth = curveWidth;
    // A Dependent type keeps its axes and marks but gets no curve.
    if (type == model::code(DistributionType::Dependent)) {
    } else if (type == model::code(DistributionType::None)) {
        s.line(X(1), y0, X(1), y0 + ky, kDistrPurple);
    } else if (type == model::code(DistributionType::Uniform)) {
        // Drawn as a rectangle from the range limits, because joining grid points would slant the
        // two vertical sides.
        s.line(X(xMin), y0, X(xMin), y0 + ky * m, kDistrPurple);
        s.lineTo(X(xMax), y0 + ky * m, kDistrPurple);
        s.lineTo(X(xMax), y0, kDistrPurple);
    } else {
        // lineTo continues from the current point, so the curve starts at the origin.
        s.currentX = x0;
        s.currentY = y0;
        if (delta > 0) {
            const float last = 1.1f * xMax;
            for (float x = delta; x <= last; x += delta)
                s.lineTo(X(x), y0 + ky * DistrPdf(type, a, b, x), kDistrPurple);
        }
    }
    s.drawWidth = 1;

    // 12: "0" and "1" under the origin and the tick.
    printLineAt(s, x0, y0 - 70 * q, "0");
    printLineAt(s, X(1), y0 - 70 * q, "1");
}

} // namespace zemlo::montecarlo
