// The plate sketch (front view with the width, side view with the thickness),
// the embedded crack, and the plate part of a welded joint.
#include "engine/helpers.h"
#include "geometry/primitives.h"
#include "geometry/sketch.h"
#include "geometry/sketch_detail.h"
#include "geometry/weld_sketch.h"

#include <cmath>

namespace zemlo::geometry::detail {

using model::CrackCase;
using model::DrawTarget;
using model::GeometryClass;
using platform::DrawStyle;
using platform::DrawSurface;
using platform::FillStyle;

namespace {

// Draws the plate, the plate part of a welded joint and the embedded crack as a front view on the
// left and a side view on the right, in fixed sketch coordinates. drawPlateSketch turns the
// geometry into the flags of PlateCase, at most one of them a crack shape, and the helpers pick
// their lines and letters by these. Outlines come first, then dimensions, loads and the crack. The
// corner crack leaves this path early with helpers of its own, and the welded joint ends in
// DrawWeldJoint. The helpers change the surface's line width, style and font as they go, so their
// order matters.
struct PlateCase {
    bool plate, welded, embedded;
    bool semiElliptical, edge, central, doubleEdge, corner;
};

void printTitle(DrawSurface &s, double x, std::initializer_list<std::string> pieces)
{
    s.currentX = x;
    s.currentY = 190;
    s.font.bold = true;
    // Each piece stays on the line and starts where the last one ended, so an empty piece, such as
    // the suffix without an edge constraint, takes no room.
    for (const std::string &piece : pieces)
        s.print(piece, false);
    s.font.bold = false;
}

void title(DrawSurface &s, const model::ProgramState &st, const PlateCase &c)
{
    const model::DisplayGeometry &g = st.displayGeometry;
    const model::GeometryNames &n = st.geometryNames;
    if (c.embedded) {
        printTitle(s, 70, {">> ", nameAt(n.componentUpper, GeometryClass::EmbeddedCrack), "  -  ",
                           nameAt(n.crackUpper, g.crackCase), "  CRACK <<"});
        return;
    }
    // Welded joints get no title here, nor does the corner crack, whose title is printed by
    // cornerTitleAndNote after its crack is drawn.
    if (!(c.semiElliptical || c.edge || c.central || c.doubleEdge))
        return;
    const bool constraintShown = c.edge && g.cornerPlane == model::CornerPlane::OutOfPlane;
    const bool constrained = g.edgeSupport == model::EdgeSupport::FrontConstrained ||
                             g.edgeSupport == model::EdgeSupport::BackConstrained;
    const std::string suffix = constraintShown ? nameAt(n.edgeSupportUpper, g.edgeSupport) : std::string();
    // With a front or back constraint the title starts 20 units further left, which makes room for
    // the support name in the suffix.
    printTitle(s, constraintShown && constrained ? 80 : 100,
               {">> ", nameAt(n.componentUpper, GeometryClass::Plate), "  -  ", nameAt(n.crackUpper, g.crackCase),
                "  CRACK ", suffix, " <<"});
}

void embeddedDimensionsAndNote(DrawSurface &s, const SketchPens &p)
{
    // The target's number doubles as a letter offset, so labels shift slightly between targets:
    // with a target of 1, "2c" stands at (61, 143) instead of (60, 144).
    const int d = p.target;
    // The boxes span x 50 to 80 and 145 to 175, the same ranges as the crack lines in cracks();
    // change both together.
    dimensionBox(s, p, 50, 137, 80, 145);
    printAt(s, 60 + d, 144 - d, "2c");
    dimensionBox(s, p, 145, 137, 175, 145);
    printAt(s, 155 + d, 144 - d, "2a");
    s.foreColour = p.load;
    printAt(s, 240, 150, "Note:");
    s.currentX = 240;
    s.currentY = 145;
    s.font.size -= 1;
    if (p.target == DrawTarget::GeometryView) {
        for (const char *line : {"(t*) scales stress distribution", "along plate thickness, t,", "starting at crack centre."}) {
            s.currentX = 240;
            s.print(line);
        }
    } else {
        s.print("(t*) scales stress distrib.");
    }
    s.font.size += 1;
    s.foreColour = kBlack;
}

void plateCrackDimensionsAndNotes(DrawSurface &s, SketchView &view, const SketchPens &p, const PlateCase &c)
{
    const int d = p.target;
    const bool notes = p.target == DrawTarget::GeometryView;
    if (c.semiElliptical && notes)
        printNote(s, p.load, 240, 150, "Note! ",
                  {"1.Required stress distribution", "along plate thickness, t,", "starting at crack origin."});
    if (c.central && notes)
        printNote(s, p.load, 240, 150, "Note! ",
                  {"1.Required stress distribution", "along plate width, W,", "starting at crack centre.",
                   "2.Mission stress defined", "at crack centre."});
    if (c.edge || c.doubleEdge) {
        dimensionBox(s, p, 30, 135, 53, 145);
        printAt(s, 38 + d, 142 - d, "a");
    }
    if (c.edge && notes) {
        if (view.weightFunctionChosen())
            printNote(s, p.load, 240, 150, "Note! ",
                      {"1.Required stress distribution", "along plate width, W,", "starting at crack origin.",
                       "2.Mission stress defined", "at crack origin."});
        else
            printNote(s, p.load, 240, 150, "Note! ",
                      {"1.Required SIF distribution", "along plate width, W,", "starting at crack origin."});
    }
    if (c.doubleEdge) {
        dimensionBox(s, p, 119, 135, 140, 145);
        printAt(s, 127 + d, 142 - d, "a");
        if (notes)
            printNote(s, p.load, 240, 150, "Note! ",
                      {"1.Required stress distribution", "along plate width, W,", "starting at crack origin.",
                       "2.Mission stress defined", "at crack origin."});
    }
}

void cornerDimensions(DrawSurface &s, const SketchPens &p)
{
    const int d = p.target;
    // For a corner crack W is measured up the front view, from 117 to 175. dimensionBox puts its
    // arrowheads on a horizontal line, so W and c are drawn by hand with vertical ones.
    s.line(45, 117, 45, 175, p.outline);
    DrawArrowYNeg(s, 45, 117, p.arrow, p.arrowSize);
    DrawArrowYPos(s, 45, 175, p.arrow, p.arrowSize);
    printAt(s, 47, 149 - d, "W");
    s.box(85, 117, 100, 127, p.outline);
    DrawArrowYNeg(s, 100, 117, p.arrow, p.arrowSize);
    DrawArrowYPos(s, 100, 127, p.arrow, p.arrowSize);
    printAt(s, 94, 127 - d, "c");
    dimensionBox(s, p, 177, 112, 187, 117);
    printAt(s, 189, 117 - d, "a");
}

// The corner crack: its line on the front view's lower edge and a quarter
// circle about the side view's lower-left corner in ten chords, alternately
// in the crack colour and the fill colour.
void cornerCrackBody(DrawSurface &s, const SketchPens &p)
{
    s.line(85, 117, 85, 127, p.crack);
    s.pset(187, 117);
    s.drawWidth = 1;
    int segment = p.crack;
    int spare = p.fill;
    // Each step is 9 degrees on a radius of 10, starting from the point set at (187, 117): step 5
    // reaches about (184.1, 124.1) and step 10 ends at (177, 127). The exchange after each chord
    // makes the arc look dashed.
    for (int i = 1; i <= 10; ++i) {
        s.lineTo(177 + 10 * std::cos(i * kPi / 20), 117 + 10 * std::sin(i * kPi / 20), segment);
        engine::SwapValues(segment, spare);
    }
}

void cornerTitleAndNote(DrawSurface &s, const model::ProgramState &st, const SketchPens &p)
{
    const model::DisplayGeometry &g = st.displayGeometry;
    s.font.name = kSketchFont;
    printTitle(s, 100, {">> PLATE  -  ", nameAt(st.geometryNames.cornerPlaneUpper, g.cornerPlane),
                        "  CORNER  CRACK <<"});
    printNote(s, p.load, 240, 150, "Note!",
              {"1.Required stress distribution",
               g.cornerPlane == model::CornerPlane::InPlane ? "along plate width, W," : "along plate thickness, t,",
               "starting at crack origin.", "2.Mission stress defined", "at crack origin."});
}

void widthDimension(DrawSurface &s, const SketchPens &p, const PlateCase &c)
{
    const int d = p.target;
    dimensionBox(s, p, 30, 105, 140, 117);
    // A plate whose crack case matches none of the flags gets the box without a letter.
    if (c.semiElliptical || c.central || c.doubleEdge)
        printAt(s, 78, 112 - d, "2W");
    else if (c.edge || c.welded)
        printAt(s, 81, 112 - d, "W");
}

void widthAndThickness(DrawSurface &s, const SketchPens &p, const PlateCase &c)
{
    const int d = p.target;
    if (c.embedded) {
        dimensionBox(s, p, 30, 105, 100, 117);
        printAt(s, 60 + d, 112 - d, "2W");
        dimensionBox(s, p, 125, 105, 195, 117);
        printAt(s, 155 + d, 112 - d, "2t");
    } else {
        dimensionBox(s, p, 177, 105, 195, 117);
        printAt(s, 185, 112 - d, "t");
    }
}

void verticalLoads(DrawSurface &s, const SketchPens &p, const PlateCase &c)
{
    s.drawWidth = p.wideWidth();
    // The loads act on the middle of each view: 85 lies halfway between 30 and 140, 186 between
    // 177 and 195, and for the embedded crack 65 and 160 halve its two boxes. The arrows start
    // half a unit outside the outline.
    for (double x : {c.embedded ? 65.0 : 85.0, c.embedded ? 160.0 : 186.0}) {
        DrawSmallArrowYPos(s, p.load, x, 175.5);
        DrawSmallArrowYNeg(s, p.load, x, 116.5);
    }
    s.drawWidth = 1;
}

void cornerLoads(DrawSurface &s, const SketchPens &p)
{
    s.drawWidth = p.wideWidth();
    // The corner crack is a vertical line in the front view, so its load pulls sideways, at right
    // angles to the crack, and not up and down as in verticalLoads.
    s.line(140, 145, 150, 145, p.load);
    DrawArrowXPos(s, 150, 145, p.load, 1.2);
    s.line(30, 145, 20, 145, p.load);
    DrawArrowXNeg(s, 20, 145, p.load, 1.2);
}

void crackSizeDimensions(DrawSurface &s, const SketchPens &p, const PlateCase &c)
{
    const int d = p.target;
    s.drawWidth = 1;
    if (c.semiElliptical) {
        // Runs from the crack tip down to y 137, then back to the face at 177. sideCrackEnd is 188
        // for this crack, so "a" spans 11 units.
        s.line(p.sideCrackEnd, p.crackPlaneY, p.sideCrackEnd, 137, p.outline);
        s.lineTo(177, 137, p.outline);
        DrawArrowXNeg(s, p.sideCrackEnd, 137, p.arrow, p.arrowSize);
        DrawArrowXPos(s, 177, 137, p.arrow, p.arrowSize);
        printAt(s, 179 + d, 144 - d, "a");
    }
    if (c.semiElliptical || c.central) {
        dimensionBox(s, p, p.frontCrackLeft, 137, p.frontCrackRight, p.crackPlaneY);
        printAt(s, 81.5, 144 - d, c.semiElliptical ? "2c" : "2a");
    }
}

void cracks(DrawSurface &s, const SketchPens &p, const PlateCase &c)
{
    const double y = p.crackPlaneY;
    auto dotted = [&] {
        s.drawStyle = DrawStyle::Dot;
        s.drawWidth = 1;
    };
    s.drawWidth = p.wideWidth();
    if (c.embedded) {
        dotted();
        s.line(50, y, 80, y, p.crack);
        s.line(145, y, 175, y, p.crack);
        s.drawStyle = DrawStyle::Solid;
    } else if (c.semiElliptical || c.central) {
        // The crack is a wide solid line in the front view and a thin dotted one in the side view;
        // edge cracks below are solid in both.
        s.line(p.frontCrackLeft, y, p.frontCrackRight, y, p.crack);
        dotted();
        s.line(p.sideCrackEnd, y, 178, y, p.crack);
    } else if (c.edge || c.doubleEdge) {
        s.line(31, y, 53, y, p.crack);
        if (c.doubleEdge)
            s.line(120, y, 140, y, p.crack);
        s.line(p.sideCrackEnd, y, 178, y, p.crack);
    }
}

} // namespace

void drawPlateSketch(DrawSurface &s, model::ProgramState &st, SketchView &view, SketchPens &p)
{
    const model::DisplayGeometry &g = st.displayGeometry;
    PlateCase c{};
    c.plate = g.componentClass == GeometryClass::Plate;
    c.welded = g.componentClass == GeometryClass::WeldedJoint;
    c.embedded = g.componentClass == GeometryClass::EmbeddedCrack;
    if (!c.plate && !c.welded && !c.embedded)
        return;
    // The crack flags are tied to the plate class, so whatever crackCase holds for a welded joint
    // or an embedded crack has no effect on them.
    c.semiElliptical = c.plate && g.crackCase == CrackCase::SemiElliptical;
    c.edge = c.plate && g.crackCase == CrackCase::Edge;
    c.central = c.plate && g.crackCase == CrackCase::Central;
    c.doubleEdge = c.plate && g.crackCase == CrackCase::DoubleEdge;
    c.corner = c.plate && g.crackCase == CrackCase::Corner;
    // True for each target but the result diagram, paper included, so a printed main window or
    // geometry view keeps its dimensions.
    const bool windows = !p.resultDiagram();

    // Outline: the front view and the side view.
    s.drawWidth = p.drawWidth;
    s.drawStyle = DrawStyle::Solid;
    // Solid filling paints the two views in the fill colour. It is switched to transparent before
    // the dimension boxes, which would otherwise cover what lies beneath them.
    s.fillStyle = FillStyle::Solid;
    s.fillColour = p.fill;
    if (c.embedded) {
        s.drawStyle = DrawStyle::Dot;
        s.box(30, 117, 100, 175, p.outline);
        s.box(125, 117, 195, 175, p.outline);
        s.drawStyle = DrawStyle::Solid;
    } else if (c.plate || g.weldType < 7) {
        // Weld types from 7 upward get no plate outline here; what they show beyond the dimensions
        // and loads is left to DrawWeldJoint.
        s.box(30, 117, 140, 175, p.outline);
        s.box(177, 117, 195, 175, p.outline);
    }

    // The edge constraint of an edge crack by the weight function method.
    if (c.edge && g.cornerPlane == model::CornerPlane::OutOfPlane) {
        // The dashed line stands just outside the constrained edge, at 28 beside 30 or at 143
        // beside 140. An edge support other than these two draws none.
        s.drawWidth = 2 * p.drawWidth;
        s.drawStyle = DrawStyle::Dash;
        if (g.edgeSupport == model::EdgeSupport::FrontConstrained)
            s.line(28, 117, 28, 175, p.pageBox);
        else if (g.edgeSupport == model::EdgeSupport::BackConstrained)
            s.line(143, 117, 143, 175, p.pageBox);
        s.drawStyle = DrawStyle::Solid;
    }

    if (windows) {
        if (p.target == DrawTarget::GeometryView)
            title(s, st, c);
        s.font.name = kSketchFont;
        s.drawWidth = 1;
        s.fillStyle = FillStyle::Transparent;
        if (c.embedded)
            embeddedDimensionsAndNote(s, p);
        else if (c.corner)
            cornerDimensions(s, p);
        else if (c.plate)
            plateCrackDimensionsAndNotes(s, view, p, c);
    }

    // The corner crack returns from this block, so it gets neither the width box, its W being
    // drawn by cornerDimensions, nor the vertical loads.
    if (c.corner) {
        cornerCrackBody(s, p);
        if (windows) {
            if (p.target == DrawTarget::GeometryView)
                cornerTitleAndNote(s, st, p);
            widthAndThickness(s, p, c);
            printWidthMeaning(s, st, p, 85);
        }
        cornerLoads(s, p);
        return;
    }

    if (windows) {
        // widthAndThickness draws the embedded crack's own 2W box, so a second one is avoided
        // here.
        if (!c.embedded) {
            widthDimension(s, p, c);
            printWidthMeaning(s, st, p, 85);
        }
        widthAndThickness(s, p, c);
    }
    verticalLoads(s, p, c);
    // The joint's crack is left to DrawWeldJoint, which gets the crack colour; returning here
    // skips the plate's own crack lines.
    if (c.welded) {
        DrawWeldJoint(s, st, view, p.crack, p.outline, p.fill);
        return;
    }
    // The dimensions go before the crack because the upper edge of the front box lies on the crack
    // line, from 76 to 97 at y 145; drawn later, it would cover the crack with the outline colour.
    if (windows)
        crackSizeDimensions(s, p, c);
    cracks(s, p, c);
}

} // namespace zemlo::geometry::detail
