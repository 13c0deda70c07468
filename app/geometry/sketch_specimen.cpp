// The two standard specimens: the compact tension specimen and the round one,
// with their notch, pin holes, side view, crack and load.
#include "geometry/primitives.h"
#include "geometry/sketch.h"
#include "geometry/sketch_detail.h"

namespace zemlo::geometry::detail {

using model::DrawTarget;
using platform::DrawStyle;
using platform::DrawSurface;
using platform::FillStyle;

void drawSpecimen(DrawSurface &s, model::ProgramState &st, SketchView &, SketchPens &p)
{
    const int d = p.target;
    const model::int16 type = st.displayGeometry.specimenType;
    const bool round = type == model::SpecimenType::RoundCompactTension;
    const bool dimensions = !p.resultDiagram();

    if (p.target == DrawTarget::GeometryView) {
        s.currentX = 90;
        s.currentY = 190;
        s.font.bold = true;
        s.print(">> STANDARD SPECIMEN  - " + nameAt(st.geometryNames.specimenUpper, type) + " <<");
        s.font.bold = false;
    }
    const int background = p.resultDiagram() || p.onPaper() ? kWhite : st.colours.geometry;
    s.font.name = "Arial";
    s.drawStyle = DrawStyle::Solid;
    s.drawWidth = p.drawWidth;
    s.fillStyle = FillStyle::Transparent;

    // Body.
    s.fillStyle = FillStyle::Solid;
    s.fillColour = p.fill;
    if (!round) {
        s.box(29, 120 - d, 136, 172 + d, p.outline);
    } else {
        s.circle(80, 146, 56 * p.sizeFactor, p.outline);
        s.fillStyle = FillStyle::Transparent;
        s.box(29, 133, 20, 159, background, true); // the flat at the notch mouth
    }
    // Offset of the side view's ends.
    const double side = !round || p.target == DrawTarget::GeometryView ? d : -3;

    if (dimensions) {
        s.drawWidth = 1;
        s.fillStyle = FillStyle::Transparent;
        double xW;
        if (!round) {
            s.line(45, 105, 136, 105, p.outline);
            s.lineTo(136, 120, p.outline);
            xW = 136;
        } else {
            s.line(45, 105, 138 - d, 105, p.outline);
            s.lineTo(138 - d, 145, p.outline);
            xW = 138 - d;
        }
        DrawArrowXPos(s, xW, 105, p.arrow, p.arrowSize);
        DrawArrowXNeg(s, 45, 105, p.arrow, p.arrowSize);
        printAt(s, 87, 112 - d, "W");
        s.box(177, 105, 195, 120 - side, p.outline);
        DrawArrowXNeg(s, 177, 105, p.arrow, p.arrowSize);
        DrawArrowXPos(s, 195, 105, p.arrow, p.arrowSize);
        printAt(s, 185, 112 - d, "t");
        s.line(45, 110, 75, 110, p.outline);
        s.box(s.currentX, s.currentY, 75, 145, p.outline);
        DrawArrowXNeg(s, 45, 110, p.arrow, p.arrowSize);
        DrawArrowXPos(s, 75, 110, p.arrow, p.arrowSize);
        printAt(s, 59, 117 - d, "a");
        printWidthMeaning(s, st, p, (45 + xW) / 2, 49); // clear of the load arrow on the load line
    }

    // The notch, cut out in the background colour: 21 strokes each way, the
    // counter running in single precision up to 2.1.
    s.drawWidth = p.printer ? 2 * p.drawWidth : 1;
    for (float k = 0.0f; k <= 2.1f; k += 0.1f) {
        s.line(28, 143.0f + k, 58.0f + 2.5f * k, 143.0f + k, background);
        s.line(28, 147.0f - k, 58.0f + 2.5f * k, 147.0f - k, background);
    }

    // Pin holes and the side view.
    s.drawWidth = p.drawWidth;
    s.fillStyle = FillStyle::Solid;
    s.fillColour = background;
    s.circle(45, 134, 8, p.outline);
    s.circle(45, 157, 8, p.outline);
    s.fillColour = p.fill;
    s.box(177, 120 - side, 195, 172 + side, p.outline);
    s.fillStyle = FillStyle::Transparent;
    s.circle(45, 134, 8, p.outline);
    s.circle(45, 157, 8, p.outline);

    // Notch outline.
    s.line(29, 147, 58, 147, p.outline);
    s.lineTo(63, 145, p.outline);
    s.line(29, 143, 58, 143, p.outline);
    s.lineTo(63, 145, p.outline);

    // Crack.
    s.drawWidth = p.printer ? 2 * p.drawWidth : 2;
    s.line(63, 145, 75, 145, p.crack);
    s.line(178, 145, 194, 145, p.crack);

    // Load.
    s.line(45, 134, 45, 100, p.load);
    DrawArrowYNeg(s, 45, 100, p.load, 1.5);
    s.line(45, 157, 45, 185, p.load);
    DrawArrowYPos(s, 45, 185, p.load, 1.5);
    if (dimensions) {
        printAt(s, 35, 108, "F");
        printAt(s, 35, 182, "F");
    }

    // The notch through the thickness.
    s.drawWidth = p.drawWidth;
    s.line(177, 143, 195, 143, p.outline);
    s.line(177, 147, 195, 147, p.outline);
    if (round) {
        s.line(177, 132, 195, 132, p.outline);
        s.line(177, 159, 195, 159, p.outline);
        s.line(29, 134, 29, 143, p.outline);
        s.line(29, 147, 29, 158, p.outline);
    }

    // The pin holes, hidden in the side view.
    s.drawWidth = 1;
    s.drawStyle = DrawStyle::Dot;
    for (double y : {130.0, 137.0, 154.0, 161.0})
        s.line(178, y, 195, y, p.outline);
    s.drawStyle = DrawStyle::Solid;
}

} // namespace zemlo::geometry::detail
