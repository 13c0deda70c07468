/*
 * Draws the section of the cracked component with its crack and the arrows and curve that load it,
 * in one set of drawing units for the screen, the printer and the page image. DrawCrackLoading
 * first picks a layout for the surface, then copies the accepted table into the table editor's
 * working table and derives the scales from it; the arrows, curve and labels read that copy, not
 * the source. The working table, the co-ordinate mode and the diagram scales stay behind in the
 * program state, on paper as on the screen. Paper gets its numbers as printed lines, while on the
 * screen the labels and boxes are laid over the picture last, because their places depend on
 * measured captions.
 */
#include "cracktables/crack_loading_picture.h"

#include "cracktables/table_diagram.h"
#include "geometry/primitives.h"
#include "platform/drawing/diagram_support.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zemlo::cracktables {

using model::CrackLoadingDisplay;
using model::GeometryClass;
using model::ProgramState;
using model::TableMode;
using platform::DrawSurface;
using platform::printAt;
using platform::SurfaceRole;

namespace {

using namespace platform::palette;

constexpr int kPurple = 0xC000C0;

// One row of the layout by surface.
struct PictureLayout {
    // The defaults are the screen layout; layoutFor changes only the font factor and text size for
    // it, so a new default must suit the screen.
    bool screen = true;
    float panelWidth = 0, panelHeight = 0, panelLeft = 0, panelLift = 0;
    // Top is greater than bottom, so y grows upwards. The section spans x = 50 to 300, which
    // leaves 50 units on either side of it within 0 to 350.
    float left = 0, top = 60, right = 350, bottom = 0; // drawing scale
    float f = 1, textSize = 9;
    int thick = 2;
    int outline = kDarkGrey;
};

PictureLayout layoutFor(const DrawSurface &s, const model::LayoutScale &scale)
{
    const float W = platform::surfaceWidthTwips(s), H = platform::surfaceHeightTwips(s);
    // A font scale that is zero or negative counts as 1, so that the text keeps a usable size.
    const float screenFont = scale.font > 0 ? scale.font : 1.0f;
    PictureLayout l;
    if (s.role() == SurfaceRole::Screen) {
        l.f = screenFont;
        l.textSize = 9 * l.f;
        return l;
    }
    l.screen = false;
    if (s.role() == SurfaceRole::PageImage) {
        l.panelWidth = W / 2.04f;
        l.panelHeight = H / 2.09f;
        l.panelLeft = 0.5051f * W;
        l.panelLift = H / 2;
        // These limits span the whole page, not the panel, and must agree with the panel's place.
        // Here the 673 units from -330 to 343 put the panel's left edge at 0.5051 * 673 - 330,
        // about 10, and its right edge 673 / 2.04 further on, about 340, so the section from 50 to
        // 300 lies inside. Changing one of the two without the other moves the drawing out of its
        // frame.
        l.left = -330, l.top = 66, l.right = 343, l.bottom = -70;
        l.f = screenFont;
        l.textSize = 10 * l.f;
        l.thick = 2;
        return l;
    }
    l.outline = kBlack;
    l.f = 1.1f;
    l.textSize = 9 * l.f;
    l.thick = 5;
    switch (platform::pageBandOf(s)) {
    case platform::PageBand::Wide:
        l.panelHeight = H / 2.6f;
        // The width follows from the height here, and the height from the width in the Upright
        // band; both keep the panel's height at 0.7 of its width.
        l.panelWidth = l.panelHeight / 0.7f;
        l.panelLeft = 0.442f * W;
        l.panelLift = 0.5f * H;
        l.left = -410, l.top = 82, l.right = 550, l.bottom = -83;
        break;
    case platform::PageBand::Middle:
        l.panelWidth = W / 2.5f;
        l.panelHeight = H / 2.6f;
        l.panelLeft = 0.51f * W;
        l.panelLift = H / 2;
        l.left = -400, l.top = 80, l.right = 410, l.bottom = -80;
        break;
    case platform::PageBand::Upright:
        l.panelWidth = W / 2.45f;
        l.panelHeight = 0.7f * W / 2.45f;
        l.panelLeft = 0.52f * W;
        l.panelLift = 0.485f * H;
        l.left = -410, l.top = 87, l.right = 400, l.bottom = -83;
        break;
    }
    return l;
}

int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// One arrow of the distribution at x: a shaft of the signed length `length`
// from the crack line at `base`, with a head at its tip when it is longer
// than 2.
void loadArrow(DrawSurface &surface, double x, double base, double length)
{
    const double tip = base + length;
    surface.line(x, base, x, tip, kPurple);
    if (length > 2)
        geometry::DrawArrowYPos(surface, x, tip, kPurple, 1.2);
    else if (length < -2)
        geometry::DrawArrowYNeg(surface, x, tip, kPurple, 1.2);
}

// The value texts of the two ends and of Sref.
struct ValueTexts {
    bool kTable = false;   // a K-table shown (not the residual display)
    bool absolute = false; // TableEditor.valueMode
};

// Only absolute stresses go through stressFactor and carry a unit. Ratios to Sref and the K-table
// values are printed as stored, so 0.85 at end 1 of a relative stress table reads "S1/Sref =
// 0.85".
std::string paperValueLine(const ProgramState &s, const ValueTexts &k, int end, double v)
{
    const std::string n = std::to_string(end);
    if (k.kTable)
        return k.absolute ? "K" + n + "/Sref = " + platform::formatNumber(v, "###0.0# ")
                          : "F" + n + "(a/W) = " + platform::formatNumber(v, end == 1 ? "#0.0## " : "#0.0##");
    return k.absolute ? "S" + n + " = " + platform::formatNumber(v * s.units.stressFactor, "###0.0# ") +
                            s.units.stressLabel
                      : "S" + n + "/Sref = " + platform::formatNumber(v, "#0.0##");
}

// The residual stresses have a reference stress of their own. The result is in stored units;
// callers multiply it by stressFactor before showing it.
float sref(const ProgramState &s)
{
    return s.tableEditor.display == CrackLoadingDisplay::Residual ? s.residualStress.sref : s.crackLoading.sref;
}

// The label and box of one end on the picture: CLO(index) at `left`, and
// CLOt(index) after it; absolute values show in the caption, relative ones
// in the box.
void placeEnd(ProgramState &s, platform::ControlView &view, const ValueTexts &k, int index, float left, double v,
              float unitsPerTwip)
{
    const std::string n = std::to_string(index + 1);
    view.setLeft("CLO", index, left);
    view.setTop("CLO", index, 55);
    if (k.absolute) {
        const std::string head = k.kTable ? "K" + n + "/Sref =  " : "S" + n + " =  ";
        // The caption is set without its number first, because the width measured on the next line
        // decides where the box goes: at the spot where the number will begin. Writing the full
        // caption before measuring would push the box past the number.
        view.setText("CLO", index, head);
        view.setLeft("CLOt", index, left + view.width("CLO", index) * unitsPerTwip);
        view.setVisible("CLOt", index, false);
        view.setText("CLO", index,
                     k.kTable ? head + platform::formatNumber(v, "###0.0# ")
                              : head + platform::formatNumber(v * s.units.stressFactor, "###0.0# ") +
                                    s.units.stressLabel);
    } else {
        view.setVisible("CLOt", index, true);
        view.setText("CLO", index, k.kTable ? "F" + n + "(a/W) =  " : "S" + n + "/Sref =  ");
        // The caption must already be set, since its width places the box. Widths come in twips
        // and places are in drawing units, hence the factor.
        view.setLeft("CLOt", index, left + view.width("CLO", index) * unitsPerTwip);
        view.setText("CLOt", index, platform::formatNumber(v, "#0.0##"));
    }
    view.setTop("CLOt", index, 55);
    view.setBackColour("CLOt", index, s.colours.geometry);
}

} // namespace

// The residual display looks only at its own value mode, the linear one only at the analysis
// target, and the table display at both.
bool ReferenceStressApplies(const ProgramState &s)
{
    const bool ka = s.analysisOptions.target == model::AnalysisTarget::KaDiagram;
    switch (s.tableEditor.display) {
    case CrackLoadingDisplay::Residual:
        return s.residualStress.valueMode == TableMode::Relative;
    case CrackLoadingDisplay::Linear:
        return ka;
    case CrackLoadingDisplay::Table:
        // For a table the answer is yes when Relative meets the KaDiagram target, or when another
        // mode meets another target; the two mixed pairs give no.
        return s.crackLoading.valueMode == TableMode::Relative ? ka : !ka;
    default:
        return false;
    }
}

void DrawCrackLoading(ProgramState &s, DrawSurface &surface, platform::ControlView &view)
{
    model::TableEditor &t = s.tableEditor;
    model::DiagramScale &ds = s.diagramScale;
    const model::Geometry &g = s.geometry;
    const bool residual = t.display == CrackLoadingDisplay::Residual;
    // A corner crack in the plate's plane: sized against the width, labelled c.
    const bool inPlaneCorner = g.componentClass == GeometryClass::Plate && g.crackCase == model::CrackCase::Corner &&
                               g.cornerPlane == model::CornerPlane::InPlane;

    // 1: defaults.
    platform::setFont(surface, "Arial", surface.font.size);
    surface.foreColour = kBlack;
    surface.drawWidth = 1;
    surface.drawStyle = platform::DrawStyle::Solid;
    surface.fillStyle = platform::FillStyle::Transparent;

    // 2: the surface.
    const PictureLayout l = layoutFor(surface, s.layoutScale);
    if (l.screen)
        platform::screenPaneLayout(surface, view, "frm_CLO", "pic_CLO", s.layoutScale, true);

    // 3: title and co-ordinate mode.
    std::string title;
    if (g.componentClass == GeometryClass::WeldedJoint) {
        title = "Specimen Loading";
        t.coordinateMode = TableMode::Relative;
    } else {
        title = IsKTable(s) ? "SIF Distribution" : "Crack Loading";
        t.coordinateMode = s.crackLoading.coordinateMode;
    }
    // This comes last on purpose: it replaces the title and the co-ordinate mode chosen above,
    // also those of a welded joint.
    if (residual) {
        title = "Residual Stress";
        t.coordinateMode = s.residualStress.coordinateMode;
    }
    view.setText("frm_CLO", -1, title);

    // 4: the panel on paper.
    if (!l.screen) {
        platform::setDiagramScale(surface, l.panelLeft, l.panelLift);
        platform::printPaneFrame(surface, title, l.panelWidth, l.panelHeight, 700 * l.f, l.f);
        surface.font.bold = surface.font.italic = false;
    }

    // 5: the text font and the working table from the table shown.
    platform::setFont(surface, "Microsoft Sans Serif", l.textSize);
    const model::StressTable &shown = residual ? static_cast<const model::StressTable &>(s.residualStress)
                                               : static_cast<const model::StressTable &>(s.crackLoading);
    // Points are numbered from 1. Stopping two short of the capacity keeps index n + 1, which the
    // curve loop reads at its last point, at capacity - 1 or below.
    const int n = std::clamp<int>(shown.count, 0, model::TablePointCapacity - 2);
    for (int i = 1; i <= n; ++i) {
        t.x[static_cast<std::size_t>(i)] = shown.x[static_cast<std::size_t>(i)];
        t.value[static_cast<std::size_t>(i)] = shown.value[static_cast<std::size_t>(i)];
    }
    t.count = static_cast<model::int16>(n);
    t.valueMode = shown.valueMode;
    const auto x = [&t](int i) { return t.x[static_cast<std::size_t>(i)]; };
    const auto v = [&t](int i) { return t.value[static_cast<std::size_t>(i)]; };

    // 6: range and scales, in single precision.
    float max = -10000, min = 10000;
    for (int i = 1; i <= n; ++i) {
        const float vi = static_cast<float>(v(i));
        if (vi > max)
            max = vi;
        if (vi < min)
            min = vi;
    }
    // Without points the start values 10000 and -10000 would still stand. Zeros give a range of 0
    // instead, which becomes 1 below and so keeps the division for scaleY defined.
    if (n < 1)
        max = min = 0;
    float upper = max > min ? max : min, lower = max > min ? min : max;
    float offset = 0, shrink = 1;
    // Zero is kept inside the range, because the arrows stand on the crack line. Negative values
    // add an offset of 5, which gives them room below the line.
    if (lower >= 0)
        lower = 0;
    else
        offset = 5;
    float range;
    if (upper > 0 || lower >= 0) {
        range = upper - lower;
    } else {
        // No value is above zero here, so the range runs from the lowest value up to the line
        // alone, and the shrink factor shortens the arrows.
        range = -lower;
        shrink = 1.2f;
    }
    if (range == 0)
        range = 1;
    // Values from -50 to 100 give a range of 150, an offset of 5 and a scale of 30 / 150 = 0.2.
    // The origin below becomes 50 * 0.2 - 5 = 5 and Z becomes 25, so the tips reach 45 and 15. The
    // same limits hold for other tables: 45 stays under the value texts at 55, and 15 above the
    // dimension line at 10.
    ds.scaleY = (25 + offset) / range / shrink;
    const int cls = std::clamp<int>(g.componentClass, 0, 6);
    double dimension = 1;
    if (t.coordinateMode == TableMode::Absolute) {
        // In absolute co-ordinates the section's real size fills the 250 units between x = 50 and
        // 300. A size of 25 gives a scale of 10, so a point at 10 is drawn at 50 + 100 = 150.
        // Relative co-ordinates run from 0 to 1 and use 250 directly.
        dimension = g.ellipticalCrack == 0 || inPlaneCorner ? s.dimensions.width[static_cast<std::size_t>(cls)]
                                                            : s.dimensions.thickness[static_cast<std::size_t>(cls)];
        ds.scaleX = dimension > 0 ? static_cast<float>(250 / dimension) : 0.0f;
    } else {
        ds.scaleX = 250;
    }
    ds.cloOriginY = -lower * ds.scaleY - offset;
    const double sX = ds.scaleX, sY = ds.scaleY;
    const double Z = 20 + ds.cloOriginY;
    // A table of fewer than 2 points or a section without size shows no distribution.
    const bool distribution = n >= 2 && dimension > 0;

    // 7: the section, the crack and the dimensions.
    surface.scale(l.left, l.top, l.right, l.bottom);
    surface.drawWidth = 1;
    surface.drawStyle = platform::DrawStyle::Dot;
    surface.fillStyle = platform::FillStyle::Solid;
    surface.fillColour = kLightGrey;
    surface.box(50, Z - 5, 300, Z + 5, l.outline);
    surface.fillStyle = platform::FillStyle::Transparent;
    surface.drawStyle = platform::DrawStyle::Solid;
    surface.drawWidth = l.screen ? 1 : l.thick;
    surface.line(300, Z - 5, 300, Z + 5, l.outline);
    // The box was drawn with a dotted outline and its real edges are now drawn solid. With a
    // central crack the plate goes on to the left of x = 50, so that side stays dotted.
    if (!(g.componentClass == GeometryClass::Plate && g.crackCase == model::CrackCase::Central))
        surface.line(50, Z - 5, 50, Z + 5, l.outline);
    surface.drawWidth = 1;
    surface.line(50, 10, 100, 10, l.outline);
    // lineTo goes on from the end of the line before it, so these calls depend on their order. The
    // crack is always drawn 50 units long, whatever its real size.
    surface.lineTo(100, Z, l.outline);
    geometry::DrawArrowXNeg(surface, 50, 10, l.outline, 1.1);
    geometry::DrawArrowXPos(surface, 100, 10, l.outline, 1.1);
    // "W" remains for the cases not named below, such as a plate with a central crack or an
    // in-plane corner crack.
    std::string sectionLabel = "W";
    if (g.componentClass == GeometryClass::EmbeddedCrack)
        sectionLabel = "t*";
    else if (g.componentClass == GeometryClass::WeldedJoint || g.componentClass == GeometryClass::Cylinder ||
             (g.componentClass == GeometryClass::Plate &&
              (g.crackCase == model::CrackCase::SemiElliptical ||
               (g.crackCase == model::CrackCase::Corner && g.cornerPlane == model::CornerPlane::OutOfPlane))))
        sectionLabel = "t";
    printAt(surface, 173, 9, sectionLabel);
    surface.line(50, Z - 5, 50, 5, l.outline);
    surface.lineTo(300, 5, l.outline);
    surface.lineTo(300, Z - 5, l.outline);
    geometry::DrawArrowXNeg(surface, 50, 5, l.outline, 1.1);
    geometry::DrawArrowXPos(surface, 300, 5, l.outline, 1.1);
    printAt(surface, 73, 14, inPlaneCorner ? "c" : "a");
    surface.drawWidth = l.thick;
    surface.line(50, Z, 100, Z, kRed);
    surface.drawWidth = 1;
    surface.drawStyle = platform::DrawStyle::Dot;
    // This continues from the crack tip at x = 100, where the red line has just ended, so nothing
    // may be drawn between the two.
    surface.lineTo(250, Z, kRed);
    surface.drawStyle = platform::DrawStyle::Solid;

    const ValueTexts texts{IsKTable(s) && !residual, t.valueMode == TableMode::Absolute};
    // The test also protects the division by sX below, since sX is set to 0 when the section's
    // size is not positive.
    if (distribution) {
        // 8: arrows and curve; the curve ends at the section's far side.
        double edge = 0;
        for (int i = 1; i <= n; ++i) {
            if (sX * x(i) <= 250) {
                surface.drawWidth = l.thick;
                loadArrow(surface, 50 + sX * x(i), Z, sY * v(i));
            }
            surface.drawWidth = 1;
            // At the last point x(i + 1) reads an element beyond the table. Whatever it holds, i
            // >= n sends the loop into this branch, and the test i < n inside it then draws
            // nothing.
            if (sX * x(i + 1) > 250 || i >= n) {
                if (edge == 0 && i < n) {
                    // The curve is cut at the far side by linear interpolation, and a nonzero edge
                    // marks it as ended. In relative co-ordinates the side is at 1: between (0.8,
                    // 100) and (1.2, 60) the value is 0.2 * -40 / 0.4 + 100 = 80.
                    const double dx = x(i + 1) - x(i);
                    // Equal co-ordinates at the crossing: the value of the point.
                    edge = dx != 0 ? (250 / sX - x(i)) * (v(i + 1) - v(i)) / dx + v(i) : v(i);
                    surface.lineTo(300, Z + sY * edge, kPurple);
                }
            } else {
                // lineTo starts from the surface's current point, so the curve counts on loadArrow
                // having left it at the tip of point i.
                surface.lineTo(50 + sX * x(i + 1), Z + sY * v(i + 1), kPurple);
            }
        }
        // 9: a two-point table shows eleven more arrows.
        if (n == 2) {
            surface.drawWidth = l.thick;
            for (int c = 1; c <= 11; ++c) {
                double p = (c - 1) / 10.0;
                // p runs from 0 to 1 in tenths, both ends included. With end values 100 and 50, p
                // = 0.3 gives 50 * 0.7 + 50 = 85. The value must be worked out before p is turned
                // into a co-ordinate below.
                const double value = (v(1) - v(2)) * (1 - p) + v(2);
                if (t.coordinateMode == TableMode::Absolute)
                    p *= x(2);
                if (s.dimensions.thickness[static_cast<std::size_t>(cls)] > p)
                    loadArrow(surface, 50 + sX * p, Z, sY * value);
            }
            surface.drawWidth = 1;
        }
        // 10: the end labels.
        std::string letter = "S";
        if (s.crackLoading.sifMethod != model::SifMethod::WeightFunction && !residual)
            letter = s.crackLoading.valueMode == TableMode::Absolute ? "K" : "F";
        // A value above 1 moves its label 5 units down, one below 1 moves it 5 units up, and
        // exactly 1 leaves it level with the tip.
        printAt(surface, 30, Z + sY * v(1) - 5 * sign(v(1) - 1), letter + "1");
        printAt(surface, 310, Z + sY * v(n) - 5 * sign(v(n) - 1), letter + "2");

        // 11: the value lines on paper.
        if (!l.screen) {
            printAt(surface, 25, 55, paperValueLine(s, texts, 1, v(1)));
            printAt(surface, 250, 55, paperValueLine(s, texts, 2, v(n)));
            if (ReferenceStressApplies(s)) {
                // With absolute values the drawing ends here, so the scaling-factor line below is
                // not printed either.
                if (t.valueMode == TableMode::Absolute)
                    return;
                printAt(surface, 130, 55,
                        "Sref = " + platform::formatNumber(sref(s) * s.units.stressFactor, "####0.0# ") +
                            s.units.stressLabel);
            }
            if (s.analysisOptions.analysisKind == model::AnalysisKind::Probabilistic)
                printAt(surface, 130, 50, view.text("SHscal", 3) + view.text("load_distr", 3));
        }
    }
    if (!l.screen)
        return;

    // 12: the controls on the picture (drawing units; widths in twips).
    const float twips = platform::surfaceWidthTwips(surface);
    // A picture 5250 twips wide that shows 350 units gives 0.0667 units per twip, so a label of
    // 600 twips takes 40 units. A width of zero gives a factor of 0 instead of a division by zero.
    const float unitsPerTwip = twips > 0 ? static_cast<float>(surface.scaleWidth()) / twips : 0.0f;
    const bool withSref = ReferenceStressApplies(s);
    view.setVisible("CLO", 2, withSref);
    view.setVisible("CLOt", 2, withSref);
    const bool linear = t.display == CrackLoadingDisplay::Linear;
    // The two end values can be typed on the picture only in the linear display; otherwise the
    // boxes just show them.
    view.setEnabled("CLOt", 0, linear);
    view.setEnabled("CLOt", 1, linear);
    placeEnd(s, view, texts, 0, 25, v(1), unitsPerTwip);
    placeEnd(s, view, texts, 1, 250, v(n), unitsPerTwip);
    view.setText("CLO", 2, "Sref =  ");
    view.setLeft("CLO", 2, 130);
    view.setTop("CLO", 2, 55);
    const std::string srefText = platform::formatNumber(sref(s) * s.units.stressFactor, "####0.0#");
    // As in placeEnd, the short caption is measured before the full one with number and unit is
    // written further down.
    view.setLeft("CLOt", 2, 130 + view.width("CLO", 2) * unitsPerTwip);
    view.setTop("CLOt", 2, 55);
    view.setText("CLOt", 2, srefText);
    view.setBackColour("CLOt", 2, s.colours.geometry);
    // The box gets 4.5 units for each character, turned back into twips. At 0.0667 units per twip,
    // "250.0" needs 22.5 units or about 337 twips.
    if (unitsPerTwip > 0)
        view.setWidth("CLOt", 2, 4.5f * static_cast<float>(srefText.size()) / unitsPerTwip);
    view.setText("CLO", 2, "Sref =  " + srefText + " " + s.units.stressLabel);
    view.setText("SHscal", 3, kScalingFactorCaption);
    view.setLeft("SHscal", 3, 50 * s.layoutScale.x + 50);
    view.setTop("SHscal", 3, 51);
    // This needs the caption and the left edge of SHscal(3) set just above, since the factor's
    // value follows directly after the caption.
    view.setLeft("load_distr", 3, view.left("SHscal", 3) + view.width("SHscal", 3) * unitsPerTwip);
    view.setTop("load_distr", 3, view.top("SHscal", 3));
    const bool scaling = s.analysisOptions.analysisKind != model::AnalysisKind::Deterministic && !residual &&
                         s.analysisOptions.target == model::AnalysisTarget::KaDiagram;
    view.setVisible("SHscal", 3, scaling);
    view.setVisible("load_distr", 3, scaling);
    const bool noTip = s.analysisOptions.target == model::AnalysisTarget::KaDiagram ||
                       s.uiState.toolTipMode == model::ToolTipMode::Hide;
    view.setToolTip("pic_CLO", -1, noTip ? "" : kCrackLoadingToolTip);
}

} // namespace zemlo::cracktables
