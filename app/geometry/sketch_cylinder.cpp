// The cylinder in cross-section: the ring of the wall, the crack of the
// chosen side and case with its depth, and the t/Ri list that goes with it.
#include "engine/helpers.h"
#include "geometry/primitives.h"
#include "geometry/sketch.h"
#include "geometry/sketch_detail.h"
#include "geometry/tri_table.h"

#include <cmath>

namespace zemlo::geometry {

using detail::kPi;
using detail::printAt;
using model::CylinderCrackCase;
using model::CylinderSide;
using model::DrawTarget;
using platform::DrawStyle;
using platform::DrawSurface;
using platform::FillStyle;

namespace {

// A crack front whose segments alternate between the crack colour and the
// fill colour, from a point in the fore colour.
template <typename Point>
void twoColourFront(DrawSurface &s, int crackColour, int fillColour, double startX, double startY, int count,
                    Point point)
{
    // Sets the current point from which the first lineTo starts.
    s.pset(startX, startY);
    int segment = crackColour;
    int spare = fillColour;
    for (int j = 0; j < count; ++j) {
        double x = 0, y = 0;
        point(j, x, y);
        s.lineTo(x, y, segment);
        // The colours trade places after every segment, which gives a dashed look without a line
        // style. With an odd count, such as 21, the last segment is in the crack colour again.
        engine::SwapValues(segment, spare);
    }
}

// Draws an extension line down from the crack tip and a dimension line from there to the crack
// mouth at y = 135. The tip may lie on either side of the mouth.
void depthDimension(DrawSurface &s, int lineColour, double crackTip, double crackMouth, double size, double labelX,
                    int target)
{
    s.line(crackTip, 145, crackTip, 135, lineColour);
    s.lineTo(crackMouth, 135, lineColour);
    // The +x head belongs at the larger x, so that both heads point outwards: for tip 185 and
    // mouth 170 it goes to 185, for tip 95 and mouth 110 it goes to 110.
    if (crackTip > crackMouth) {
        DrawArrowXPos(s, crackTip, 135, lineColour, size);
        DrawArrowXNeg(s, crackMouth, 135, lineColour, size);
    } else {
        DrawArrowXPos(s, crackMouth, 135, lineColour, size);
        DrawArrowXNeg(s, crackTip, 135, lineColour, size);
    }
    printAt(s, labelX, 135 + 7 - target, "a");
}

// Brings the list on the second window and the state's t/Ri into line with the chosen case.
// Selecting an entry also runs the list's click; in both branches tOverRi is assigned after that,
// so the value from the table is the one that stays.
void fillList(model::ProgramState &st, SketchView &view, const TOverRiList &list)
{
    if (list.entries.size() == 1) {
        view.setListEntry(0, list.entries[0]);
        view.selectListEntry(0);
        st.geometry.tOverRi = list.value;
        // Runs from the end because each removal shifts the entries behind it; a list of four
        // loses 3, 2 and 1 and keeps 0.
        for (int i = view.listCount() - 1; i >= 1; --i)
            view.removeListEntry(i);
        return;
    }
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        view.setListEntry(static_cast<int>(i), list.entries[i]);
    view.selectListEntry(list.selected);
    st.geometry.tOverRi = list.value;
}

// Expects fillList to have set tOverRi, because the radius is derived from it here. Labels and
// boxes 0 and 1 then show Ri and t.
void finish(DrawSurface &s, model::ProgramState &st, SketchView &view)
{
    const int cls = st.displayGeometry.componentClass;
    view.setControlVisible(ViewControl::List, 0, true);
    s.font.name = detail::kSketchFont;
    view.setControlText(ViewControl::Label, 0, " Ri = ");
    view.setControlText(ViewControl::Label, 1, " t  = ");
    if (cls >= 0 && cls < static_cast<int>(st.dimensions.width.size())) {
        const auto c = static_cast<std::size_t>(cls);
        // For a cylinder the width slot holds the inner radius, Ri = t / (t/Ri): a thickness of 10
        // with a ratio of 0.25 gives 40. The boxes are filled afterwards so that they show this
        // value.
        st.dimensions.width[c] = st.dimensions.thickness[c] / st.geometry.tOverRi;
    }
    view.setControlText(ViewControl::Box, 0, detail::formattedWidth(st, cls));
    view.setControlText(ViewControl::Box, 1, detail::formattedThickness(st, cls));
}

} // namespace

// The picture is schematic, with fixed coordinates: circles of radius 60 and 30 around (140, 145),
// so on the horizontal axis the wall runs from 80 to 110 and from 170 to 200. The real t/Ri
// changes the list and the boxes but not the drawn proportions.
void DrawCylinder(DrawSurface &s, model::ProgramState &st, SketchView &view, int crackColour, int lineColour,
                  int fillColour)
{
    const model::DisplayGeometry &g = st.displayGeometry;
    const int target = st.uiState.drawTarget;
    const bool resultDiagram = target == DrawTarget::ResultDiagram;
    const bool printer = s.role() == platform::SurfaceRole::Printer;
    // A page image gets the same colours and ring factor as the printer, but only the printer gets
    // the thicker ring outline.
    const bool onPaper = printer || s.role() == platform::SurfaceRole::PageImage;

    s.font.name = detail::kSketchFont;
    double arrowSize = 1.2;

    if (target == DrawTarget::GeometryView) {
        const std::string &side = detail::nameAt(st.geometryNames.cylinderSideUpper, g.cylinderSide);
        const std::string &crack = detail::nameAt(st.geometryNames.cylinderCrackUpper, g.cylinderCase);
        const double length = static_cast<double>(side.size() + crack.size());
        s.font.bold = true;
        s.currentY = 190;
        // Centres the heading near x = 160, at 3.8 units a character and with 24 allowed for the
        // fixed words: names of 20 characters together start at 160 - 3.8 * 44 / 2 = 76.4.
        s.currentX = 160 - 3.8 * (length + 24) / 2;
        s.print(">> CYLINDER  -  " + side + crack + " CRACK <<");
        s.font.bold = false;
        detail::printNote(s, kLoadMagenta, 240, 130, "Note! ",
                          {g.cylinderCase == CylinderCrackCase::CircumferentialSemiElliptical
                               ? "1.Required axial stress distrib."
                               : "1.Required hoop stress distrib.",
                           "along tube thickness, t,", "starting at crack origin.", "2.Mission stress defined",
                           "at crack origin."});
    }

    // The ring factor flattens the full circumferential crack's ring.
    float ringFactor;
    // Only the internal full circumferential crack uses the factor, as a divisor of its height, so
    // a larger value makes a flatter ring. On paper the half height is 40 / (1.8 * 1.1), about
    // 20.2. On screen it follows the layout: with y = 1.2 and x = 1 the geometry view gets 0.9 *
    // 0.8 * 1.2 = 0.864.
    if (onPaper) {
        ringFactor = 1.1f;
    } else {
        const model::LayoutScale &l = st.layoutScale;
        const float f = l.y > l.x ? 0.9f : 1.0f;
        const float size = target == DrawTarget::GeometryView ? 0.8f : 0.95f;
        ringFactor = f * size * l.y;
    }

    // The ring: the wall filled, the bore in the pane's colour (white on paper
    // and in result diagrams).
    s.drawWidth = printer ? 2 : 1;
    // The outer disc is filled first and the bore painted over it; the other way round the wall
    // colour would cover the bore.
    s.fillStyle = FillStyle::Solid;
    s.fillColour = fillColour;
    s.circle(140, 145, 60, lineColour);
    s.fillColour = onPaper || resultDiagram ? kWhite : st.colours.geometry;
    s.circle(140, 145, 30, lineColour);
    // Back to no filling, so that shapes drawn later do not hide the ring.
    s.fillStyle = FillStyle::Transparent;
    s.drawWidth = 1;

    if (!resultDiagram) {
        for (double x : {80.0, 200.0, 110.0, 170.0})
            s.line(x, 145, x, 104, lineColour);
        s.line(80, 105, 200, 105, lineColour);
        // These four heads serve three dimensions. Those at 110 and 170 lie inside the bore and
        // point outwards to bound 2Ri; with those at 80 and 200, which lie outside the ring and
        // point inwards, they also enclose the two wall thicknesses.
        DrawArrowXNeg(s, 110, 105, lineColour, 1.2);
        DrawArrowXPos(s, 170, 105, lineColour, 1.2);
        DrawArrowXNeg(s, 200, 105, lineColour, 1.2);
        DrawArrowXPos(s, 80, 105, lineColour, 1.2);
        const double top = 105 + 7 - target;
        printAt(s, 136, top, "2Ri");
        printAt(s, 188, top, "t");
        printAt(s, 92, top, "t");
    }

    // A side, case or list index that no list knows draws no crack and
    // changes nothing.
    const std::optional<TOverRiList> list = tOverRiList(g.cylinderSide, g.cylinderCase, st.geometry.tOverRiIndex);
    if (!list)
        return;
    const int kase = g.cylinderCase;

    if (g.cylinderSide == CylinderSide::Internal) {
        // The drawn wall is 30 units thick, so the axial cracks reach half way through it and the
        // circumferential ones a third.
        const double depth =
            kase == CylinderCrackCase::AxialSemiElliptical || kase == CylinderCrackCase::DoubleAxial ? 15 : 10;
        if (kase == CylinderCrackCase::AxialSemiElliptical) {
            s.drawWidth = 1;
            s.drawStyle = DrawStyle::Dot;
            s.line(170, 145, 185, 145, crackColour);
            // The solid style is restored before the early return, so the dots do not carry over
            // into what the caller draws next.
            s.drawStyle = DrawStyle::Solid;
            if (resultDiagram)
                return;
        } else if (kase == CylinderCrackCase::DoubleAxial) {
            s.drawWidth = 2;
            s.line(171, 145, 185, 145, crackColour);
            s.drawWidth = 1;
        } else {
            arrowSize = 1.0;
        }
        if (!resultDiagram)
            depthDimension(s, lineColour, 170 + depth, 170, arrowSize, depth / 2 + 167 + target, target);
        // The second of the two cracks mirrors the first on the left wall, with its mouth at 110
        // and its tip at 95.
        if (kase == CylinderCrackCase::DoubleAxial) {
            if (!resultDiagram)
                depthDimension(s, lineColour, 95, 110, 1.2, 98 + target, target);
            s.drawWidth = 2;
            s.line(110, 145, 95, 145, crackColour);
            s.drawWidth = 1;
        }
        if (kase == CylinderCrackCase::CircumferentialSemiElliptical) {
            // Half an ellipse around (170, 145), 10 deep and 10 / 1.8 = 5.6 high to either side.
            // The angle stops one step short of the upper end, at about (171.5, 150.5), and the
            // lineTo after the call closes the front at (168, 151).
            twoColourFront(s, crackColour, fillColour, 168, 139, 21, [](int j, double &x, double &y) {
                const double theta = -kPi / 2 + j * kPi / 21;
                x = 170 + 10 * std::cos(theta);
                y = 145 + 10 * std::sin(theta) / 1.8;
            });
            s.lineTo(168, 151, crackColour);
        } else if (kase == CylinderCrackCase::Circumferential) {
            // Steps of pi/48 for j = 0 to 96 make one full turn, so the front ends where it began,
            // at (180, 145). Its radius 40 is the bore's 30 plus the crack depth of 10.
            twoColourFront(s, crackColour, fillColour, 180, 145, 97, [ringFactor](int j, double &x, double &y) {
                const double theta = j * kPi / 48;
                x = 140 + 40 * std::cos(theta);
                y = 145 + 40 * std::sin(theta) / (1.8 * ringFactor);
            });
        }
        s.drawStyle = DrawStyle::Solid;
        s.drawWidth = 1;
        // On the internal side a result diagram leaves here, before the list, the stored t/Ri and
        // the boxes are touched.
        if (resultDiagram)
            return;
        fillList(st, view, *list);
        // Must follow fillList, which has just set the ratio that finish divides by.
        finish(s, st, view);
        return;
    }

    // The external side: the crack grows from the outer surface at x = 80.
    if (kase == CylinderCrackCase::AxialSemiElliptical) {
        s.drawWidth = 1;
        s.drawStyle = DrawStyle::Dot;
        s.line(80, 145, 95, 145, crackColour);
        s.drawStyle = DrawStyle::Solid;
    } else if (kase == CylinderCrackCase::DoubleAxial) {
        s.drawWidth = 2;
        s.line(80, 145, 95, 145, crackColour);
    } else {
        s.drawWidth = 1;
        s.drawStyle = DrawStyle::Dot;
        // The same half ellipse on the outer surface, around (80, 145): 15 deep and 15 * 0.75 /
        // 1.8 = 6.25 high to either side.
        twoColourFront(s, crackColour, fillColour, 80, 139, 21, [](int j, double &x, double &y) {
            const double theta = -kPi / 2 + j * kPi / 21;
            x = 80 + 15 * std::cos(theta);
            y = 145 + 15 * 0.75 * std::sin(theta) / 1.8;
        });
        // Marks the deepest point. The steps of the front pass it, with angles of pi/42 on either
        // side of zero, so no vertex falls exactly on x = 95, where the depth dimension begins.
        s.pset(95, 145);
        s.drawStyle = DrawStyle::Solid;
    }
    fillList(st, view, *list);
    if (resultDiagram)
        return;
    // The double axial crack is drawn 2 wide; the dimension goes back to thin lines.
    s.drawWidth = 1;
    depthDimension(s, lineColour, 95, 80, 1.2, 85 + target, target);
    finish(s, st, view);
}

} // namespace zemlo::geometry
