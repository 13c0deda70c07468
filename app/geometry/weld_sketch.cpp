/*
 * Draws the welded joints, with their dimensions and cracks, onto one surface, and shows their
 * values either as printed text or in the window's controls. DrawWeldJoint packs the surface,
 * state, view and colours into a Weld and hands it to the routine of the weld type. Those routines
 * share fillet, values and toeCrack, and pass settings such as font, fill style and line width
 * from step to step through the surface, so the order of their calls matters. For the types with a
 * Kt, drawing also updates the program state, before the values are shown.
 */
#include "geometry/weld_sketch.h"

#include "geometry/primitives.h"
#include "geometry/sketch_detail.h"
#include "geometry/weld_scf.h"
#include "platform/numbers/numtext.h"

#include <functional>

namespace zemlo::geometry {

using model::DrawTarget;
using model::WeldType;
using platform::DrawSurface;
using platform::FillStyle;

namespace {

constexpr const char *kValueFont = "Microsoft Sans Serif";
// Left edge of the printed value column, to the right of the sketches, whose shapes stay below x =
// 220.
constexpr double kValueX = 240;
constexpr double kArrow = 1.2;

// What one call draws with, and where its values go.
struct Weld {
    DrawSurface &s;
    model::ProgramState &st;
    SketchView &view;
    int crack, line, fill;
    // Used as a number too: toeCrack and cruciform add or subtract it to shift their labels, so
    // renumbering the draw targets would move text.
    model::int16 d;      // UiState.drawTarget
    bool printer;        // the printer object
    bool paper;          // the printer or Printer2
    model::int16 type;

    bool resultDiagram() const { return d == DrawTarget::ResultDiagram; }
    // Relies on the order of the draw targets: those numbered below ResultDiagram get dimension
    // lines.
    bool dimensions() const { return d < DrawTarget::ResultDiagram; }
};

// Text with its top-left corner at (x, y), ending the line.
void printLine(DrawSurface &s, double x, double y, const std::string &text)
{
    s.currentX = x;
    s.currentY = y;
    s.print(text);
}

// The solid triangle of a fillet weld: 100 lines P(e)-Q(e), e stepped by 0.1
// in single precision.
void fillet(const Weld &w, const std::function<void(double, double &, double &, double &, double &)> &corners)
{
    // For the cover plate the first line runs from (195, 145.05) to (204.9, 150), and the last
    // shrinks to about the point (195, 150). The lines lie close enough together to look solid, so
    // the fill style plays no part.
    float e = 0.0f;
    for (int i = 0; i < 100; ++i) {
        e += 0.1f;
        // Left unset here: each corner function must assign all four.
        double x1, y1, x2, y2;
        corners(static_cast<double>(e), x1, y1, x2, y2);
        w.s.line(x1, y1, x2, y2, w.line);
    }
}

// Lengths are kept in mm and converted only for display; with a factor of 0.1, 25 mm is shown as
// 2.5 in the format of the chosen unit.
std::string length(const model::ProgramState &st, double mm)
{
    return platform::formatNumber(mm * st.units.lengthFactor, st.units.lengthFormat);
}

// Step 2: the title of the geometry view.
void title(const Weld &w)
{
    if (w.d != DrawTarget::GeometryView)
        return;
    const model::GeometryNames &n = w.st.geometryNames;
    w.s.currentX = 100;
    w.s.currentY = 190;
    w.s.font.bold = true;
    // The false argument keeps the line open, so the pieces join into one title; the closing print
    // ends it.
    w.s.print(">> ", false);
    w.s.print(detail::nameAt(n.weldUpper, w.type), false);
    // Depends on the weld type numbers: only types below Cruciform have a toe crack whose case can
    // be named. The cruciform joint has its own fixed pair of cracks.
    if (w.type < WeldType::Cruciform) {
        w.s.print(" - ", false);
        w.s.print(detail::nameAt(n.crackUpper, w.st.displayGeometry.crackCase), false);
        w.s.print(" CRACK", false);
    }
    w.s.print(" <<");
    w.s.font.bold = false;
}

// One value of a weld dimension: its printed line and its labelled box.
struct Value {
    double y;            // printed line
    std::string printed; // label text of the printed line, value appended
    // One index serves both the label and the text box, which are filled and shown as a pair.
    int box;             // lab_geom / txt_geom index
    std::string caption;
    std::string text;
};

enum class ValueMode { Printed, Boxes, None };

ValueMode valueMode(const Weld &w)
{
    const bool wide = w.type == WeldType::Gusset || w.type == WeldType::Cruciform;
    // The main window prints for every type. On paper the gusset and the cruciform joint print for
    // any target, while the others need a target with dimensions: a result diagram on paper lists
    // the gusset's values but not the cover plate's.
    const bool printed = w.d == DrawTarget::MainWindow || (wide ? w.paper : (w.dimensions() && w.paper));
    if (printed)
        return ValueMode::Printed;
    // Tested after the printed case, which wins where both apply, so paper output does not touch
    // the controls.
    if (w.d == DrawTarget::GeometryView)
        return ValueMode::Boxes;
    return ValueMode::None;
}

// geom_distr just after a box of the view, on its line.
void placeTagAfter(const Weld &w, int box)
{
    // The gap grows with the font scale: a box at 260 that is 20 wide, at scale 1, puts the tag at
    // 282. The box's present position is read, so it must already be in place.
    const double left = w.view.controlLeft(ViewControl::Box, box) + w.view.controlWidth(ViewControl::Box, box) +
                        2.0 * static_cast<double>(w.st.layoutScale.font);
    w.view.placeDistributionTag(left, w.view.controlTop(ViewControl::Box, box));
}

void showBox(const Weld &w, int box, const std::string &caption, const std::string &text)
{
    // Text goes in before the control is made visible, so an old value does not appear first.
    // Nothing in this code hides a box again.
    w.view.setControlText(ViewControl::Label, box, caption);
    w.view.setControlVisible(ViewControl::Label, box, true);
    w.view.setControlText(ViewControl::Box, box, text);
    w.view.setControlVisible(ViewControl::Box, box, true);
}

// Step 5 for the weld types with a Kt (cover plate, stiffener, gusset).
void ktValue(const Weld &w, ValueMode mode)
{
    model::WeldGeometry &wg = w.st.weldGeometry;
    // Read after the caller has run UpdateWeldScf, so a calculated Kt already matches the current
    // dimensions.
    const float kt = wg.scf[w.type];
    const std::string &source = wg.scfSource[w.type];
    const bool probabilistic = w.st.analysisOptions.analysisKind != model::AnalysisKind::Deterministic;
    if (mode == ValueMode::Printed) {
        w.s.currentX = kValueX;
        w.s.currentY = 121;
        w.s.print(" Kt = ", false);
        w.s.print(platform::formatNumber(kt, "#0.0#"), false);
        // The last print of either branch ends the line: the source text alone, or the source, a
        // gap and the distribution's caption.
        if (probabilistic) {
            w.s.print(source, false);
            w.s.print("   ", false);
            w.s.print(w.view.distributionTagCaption());
        } else {
            w.s.print(source);
        }
        return;
    }
    // The box shows Kt to two decimals; the stored factor keeps all of its
    // digits, so that a life does not depend on whether the view was opened
    // (leaving the box unedited keeps the stored value too).
    w.view.setControlVisible(ViewControl::Label, 6, true);
    w.view.setControlText(ViewControl::Box, 6, platform::formatNumber(kt, "#0.0#"));
    w.view.setControlVisible(ViewControl::Box, 6, true);
    // Compares the whole text, leading blank included; any other source is reported as arbitrary.
    const bool calculated = source == kScfCalculated;
    detail::printAt(w.s, kValueX, 126, calculated ? "SCF:  Calculated" : "SCF:  Arbitrary");
    // Needs no test of the analysis kind: for a deterministic run DrawWeldJoint has already hidden
    // the tag, and this only moves it.
    placeTagAfter(w, 6);
}

// Step 5: the values of the weld dimensions of the type.
void values(const Weld &w)
{
    const ValueMode mode = valueMode(w);
    if (mode == ValueMode::None)
        return;
    const model::ProgramState &st = w.st;
    const model::WeldGeometry &wg = st.weldGeometry;
    std::vector<Value> rows;
    bool kt = false;
    switch (w.type) {
    case WeldType::CoverPlate:
        // Rows start at 151 and go down by 7 for each further value, which leaves 121 free for Kt
        // even below the gusset's four rows. Boxes are numbered from 2, and box 6 is kept for Kt.
        rows = {{151, " tc =  ", 2, " tc = ", length(st, wg.tc)}, {144, " s  =  ", 3, " s = ", length(st, wg.coverS)}};
        kt = true;
        break;
    case WeldType::Stiffener:
        rows = {{151, " s  =  ", 2, " s = ", length(st, wg.s)}};
        kt = true;
        break;
    case WeldType::Gusset:
        rows = {{151, " tg =  ", 2, " tg = ", length(st, wg.tg)},
                {144, " l  =   ", 3, " l = ", length(st, st.dimensions.gussetLength)},
                {137, " h  =  ", 4, " h = ", length(st, wg.h)},
                {130, " r  =   ", 5, " r = ", length(st, st.dimensions.gussetRadius)}};
        kt = true;
        break;
    case WeldType::Cruciform: rows = {{151, " s  =  ", 2, " s = ", length(st, wg.s)}}; break;
    default: break; // the butt weld's angle below
    }

    if (mode == ValueMode::Printed) {
        w.s.font.name = kValueFont;
        // The butt weld is what remains for the other branch: it has neither rows nor a Kt, only
        // its angle.
        if (w.type == WeldType::Cruciform || kt) {
            for (const Value &v : rows)
                printLine(w.s, kValueX, v.y, v.printed + v.text);
        } else {
            w.s.currentX = kValueX;
            w.s.currentY = 151;
            // In the Symbol font "Q" is the Greek capital theta. The font must change back before
            // the number, or "deg" would come out in Greek letters too.
            w.s.font.name = "Symbol";
            w.s.print(" Q =  ", false);
            w.s.font.name = kValueFont;
            w.s.print(platform::formatNumber(wg.theta, "##0.0") + " deg");
        }
        if (kt)
            ktValue(w, mode);
        return;
    }

    // The geometry view on the screen: the labelled boxes.
    const bool probabilistic = st.analysisOptions.analysisKind != model::AnalysisKind::Deterministic;
    if (w.type == WeldType::Cruciform) {
        showBox(w, 2, rows[0].caption, rows[0].text);
    } else if (kt) {
        // Label 2 is shared with the butt weld, which sets it to Symbol; without this reset the
        // caption would show Greek letters.
        w.view.setControlFontName(ViewControl::Label, 2, kValueFont);
        for (const Value &v : rows)
            showBox(w, v.box, v.caption, v.text);
        ktValue(w, mode);
        // Returns early because ktValue has placed the tag after the Kt box; going on would move
        // it back to box 2.
        return;
    } else {
        w.view.setControlFontName(ViewControl::Label, 2, "Symbol");
        showBox(w, 2, " Q = ", platform::formatNumber(wg.theta, "##0.0 "));
    }
    // The butt weld and the cruciform joint have no Kt box: the tag follows
    // the last box shown.
    if (probabilistic)
        placeTagAfter(w, 2);
}

// Step 11: the toe crack at the toe height y0.
void toeCrack(const Weld &w, double y0)
{
    // Expects a transparent fill, which each caller sets beforehand; otherwise the box that serves
    // as the 2c dimension line would be filled. The front view lies at x = 31 to 139 and the side
    // view's crack at 188 to 195, both at the same height y0.
    DrawSurface &s = w.s;
    const double d = w.d;
    s.drawWidth = 1;
    if (!w.resultDiagram()) {
        DrawArrowXNeg(s, 195, y0 - 8, w.line, kArrow);
        DrawArrowXPos(s, 188, y0 - 8, w.line, kArrow);
        s.line(188, y0, 188, y0 - 8, w.line);
        s.lineTo(195, y0 - 8, w.line);
        printLine(s, 188 + d, y0 - 1 - d, "a");
    }
    const bool semiElliptical = w.st.displayGeometry.crackCase == model::CrackCase::SemiElliptical;
    // A semi-elliptical crack covers only 77 to 96 of the front view and shows in the side view as
    // two short dashes. Any other case runs across the whole front, 31 to 139, with one heavy line
    // in the side view.
    if (semiElliptical) {
        if (!w.resultDiagram()) {
            DrawArrowXNeg(s, 76, y0 - 8, w.line, kArrow);
            DrawArrowXPos(s, 97, y0 - 8, w.line, kArrow);
            s.box(76, y0 - 8, 97, y0, w.line);
            printLine(s, 82, y0 - 1 - d, "2c");
        }
        s.drawWidth = w.printer ? 2 : 1;
        s.line(188, y0, 190, y0, w.crack);
        s.line(193, y0, 195, y0, w.crack);
    }
    s.drawWidth = w.printer ? 4 : 2;
    if (semiElliptical) {
        s.line(77, y0, 96, y0, w.crack);
    } else {
        s.line(31, y0, 139, y0, w.crack);
        s.line(189, y0, 194, y0, w.crack);
    }
}

void buttWeld(const Weld &w)
{
    DrawSurface &s = w.s;
    DrawArcRow(s, 35, 142, 147.5, 5, w.line);
    s.fillStyle = FillStyle::Solid;
    s.fillColour = w.fill;
    // Drawn in the fill colour, so the disc has no visible outline; the arc below supplies the
    // edge and has to come after it.
    s.circle(191, 147.5, 6.5, w.fill);
    s.fillStyle = FillStyle::Transparent;
    values(w);
    s.drawWidth = w.printer ? 3 : 1;
    s.arc(192.3, 147.2, 5.5, w.line, 5.15, 1.15);
    s.drawWidth = 1;
    // A result diagram ends here, without the angle mark and without the toe crack.
    if (w.resultDiagram())
        return;
    s.line(195, 144.2, 207, 154, w.line);
    s.lineTo(195, 156, w.line);
    s.line(195, 156, 199, 156, w.line);
    s.lineTo(198, 155, w.line);
    s.lineTo(195, 156, w.line);
    s.line(207, 154, 204, 155, w.line);
    s.lineTo(203, 154, w.line);
    s.lineTo(207, 154, w.line);
    s.font.name = "Symbol";
    printLine(s, 200, 160, "Q");
    // Back from Symbol before toeCrack, whose "a" and "2c" would otherwise turn Greek.
    s.font.name = "Arial";
    toeCrack(w, 144);
}

void coverPlate(const Weld &w)
{
    DrawSurface &s = w.s;
    DrawArcRow(s, 42, 134, 147.5, 4, w.line);
    fillet(w, [](double e, double &x1, double &y1, double &x2, double &y2) {
        x1 = 195, y1 = 145 + e / 2, x2 = 205 - e, y2 = 150;
    });
    // Must precede values, which shows the stored Kt; the other order would show the factor of the
    // previous dimensions.
    UpdateWeldScf(w.st, w.type);
    values(w);
    // values may leave its own font on the surface, so the font for the dimension letters is set
    // again.
    s.font.name = "Arial";
    s.fillStyle = FillStyle::Solid;
    s.fillColour = w.fill;
    s.box(195, 150, 207, 175, w.line);
    // Only the side view's plate is solid. The front view's plate and the later 2c box are
    // outlines.
    s.fillStyle = FillStyle::Transparent;
    s.drawWidth = 1;
    s.box(40, 150, 130, 175, w.line);
    DrawArcColumn(s, 36, 155, 179, 10, w.line);
    DrawArcColumn(s, 134, 155, 179, 10, w.line);
    DrawArcColumn(s, 199, 156, 178, 10, w.line);
    if (w.dimensions()) {
        s.line(195, 145, 215, 145, w.line);
        s.lineTo(215, 150, w.line);
        s.lineTo(207, 150, w.line);
        DrawArrowYPos(s, 215, 150, w.line, kArrow);
        DrawArrowYNeg(s, 215, 145, w.line, kArrow);
        printLine(s, 218, 150, "s");
        s.line(190, 155, 215, 155, w.line);
        DrawArrowXPos(s, 195, 155, w.line, kArrow);
        DrawArrowXNeg(s, 207, 155, w.line, kArrow);
        printLine(s, 218, 158, "tc");
    }
    toeCrack(w, 145);
}

void stiffener(const Weld &w)
{
    DrawSurface &s = w.s;
    DrawArcRow(s, 36, 142, 141, 4.5, w.line);
    DrawArcRow(s, 36, 142, 151.5, 4.5, w.line);
    UpdateWeldScf(w.st, w.type);
    values(w);
    s.font.name = "Arial";
    s.fillStyle = FillStyle::Solid;
    s.fillColour = w.fill;
    s.box(30, 144, 140, 149, w.line);
    s.box(195, 144, 213, 149, w.line);
    s.fillStyle = FillStyle::Transparent;
    // The two fillets mirror each other about the plate's mid-height of 146.5: one spans 139 to
    // 144, the other 154 to 149, meeting the plate's two faces.
    fillet(w, [](double e, double &x1, double &y1, double &x2, double &y2) {
        x1 = 195, y1 = 139 + e / 2, x2 = 205 - e, y2 = 144;
    });
    fillet(w, [](double e, double &x1, double &y1, double &x2, double &y2) {
        x1 = 195, y1 = 154 - e / 2, x2 = 205 - e, y2 = 149;
    });
    if (w.dimensions()) {
        s.drawWidth = 1;
        s.line(195, 139, 210, 139, w.line);
        s.lineTo(210, 144, w.line);
        DrawArrowYPos(s, 210, 144, w.line, kArrow);
        DrawArrowYNeg(s, 210, 139, w.line, kArrow);
        printLine(s, 213, 144, "s");
    }
    // Half a unit outside the fillet's toe at 139, so the crack line is not lost in the solid
    // weld.
    toeCrack(w, 138.5);
}

void gusset(const Weld &w)
{
    DrawSurface &s = w.s;
    DrawArcRow(s, 80, 100, 133, 4.5, w.line);
    DrawArcRow(s, 80, 100, 162, 4.5, w.line);
    DrawArcColumn(s, 73, 142, 164, 11, w.line);
    DrawArcColumn(s, 101, 142, 164, 11, w.line);
    UpdateWeldScf(w.st, w.type);
    values(w);
    s.font.name = "Arial";
    s.fillStyle = FillStyle::Solid;
    s.fillColour = w.fill;
    s.box(77, 136, 96, 159, w.line);
    s.box(195, 136, 215, 160, w.line);
    fillet(w, [](double e, double &x1, double &y1, double &x2, double &y2) {
        x1 = 195, y1 = 130 + e / 2, x2 = 205 - e, y2 = 136;
    });
    fillet(w, [](double e, double &x1, double &y1, double &x2, double &y2) {
        x1 = 195, y1 = 166 - e / 2, x2 = 205 - e, y2 = 160;
    });
    // Comes after the solid side-view box, which would cover these arcs if it were drawn later.
    DrawArcColumn(s, 200, 142, 164, 11, w.line);
    // Sets up what the dimension lines and toeCrack expect: thin lines and no fill.
    s.drawWidth = 1;
    s.fillStyle = FillStyle::Transparent;
    if (w.dimensions()) {
        s.line(195, 130, 205, 128, w.line);
        s.line(100, 136, 113, 136, w.line);
        s.lineTo(113, 159, w.line);
        s.lineTo(100, 159, w.line);
        s.line(77, 145, 96, 145, w.line);
        s.line(195, 130, 197, 129, w.line);
        s.lineTo(198, 130, w.line);
        s.lineTo(195, 130, w.line);
        printLine(s, 202, 133, "r");
        DrawArrowYNeg(s, 113, 136, w.line, kArrow);
        DrawArrowYPos(s, 113, 159, w.line, kArrow);
        printLine(s, 116, 150, "l");
        DrawArrowXNeg(s, 77, 145, w.line, kArrow);
        DrawArrowXPos(s, 96, 145, w.line, kArrow);
        printLine(s, 83, 150, "tg");
        s.line(195, 170, 215, 170, w.line);
        s.lineTo(215, 160, w.line);
        DrawArrowXNeg(s, 195, 170, w.line, kArrow);
        DrawArrowXPos(s, 215, 170, w.line, kArrow);
        printLine(s, 203, 175, "h");
    }
    toeCrack(w, 130);
}

void cruciform(const Weld &w)
{
    DrawSurface &s = w.s;
    DrawArcRow(s, 36, 142, 141.5, 4.5, w.line);
    DrawArcRow(s, 36, 142, 151.5, 4.5, w.line);
    // No UpdateWeldScf here: this joint has no Kt, and that function would return without a
    // change.
    values(w);
    s.font.name = "Arial";
    s.fillStyle = FillStyle::Solid;
    s.fillColour = w.fill;
    s.box(177, 117, 195, 144, w.line);
    s.box(177, 149, 195, 175, w.line);
    s.box(157, 144, 215, 149, w.line);
    s.box(30, 144, 140, 149, w.line);
    fillet(w, [](double e, double &x1, double &y1, double &x2, double &y2) {
        x1 = 195, y1 = 139 + e / 2, x2 = 205 - e, y2 = 144;
    });
    fillet(w, [](double e, double &x1, double &y1, double &x2, double &y2) {
        x1 = 195, y1 = 154 - e / 2, x2 = 205 - e, y2 = 149;
    });
    // The left-hand fillets have their upright side at x = 177 and grow towards 167, as the
    // right-hand ones grow from 195 towards 205.
    fillet(w, [](double e, double &x1, double &y1, double &x2, double &y2) {
        x1 = 177, y1 = 139 + e / 2, x2 = 167 + e, y2 = 144;
    });
    fillet(w, [](double e, double &x1, double &y1, double &x2, double &y2) {
        // The end points are named in the opposite order to the other fillets, which gives the
        // same lines: the first joins (167.1, 149) and (177, 153.95).
        x1 = 167 + e, y1 = 149, x2 = 177, y2 = 154 - e / 2;
    });
    // Needed before the 2a box below, which is a dimension line and must stay unfilled.
    s.fillStyle = FillStyle::Transparent;
    s.drawWidth = 1;
    if (w.dimensions()) {
        s.line(204, 144, 204, 131, w.line);
        s.lineTo(195, 131, w.line);
        DrawArrowXPos(s, 195, 131, w.line, kArrow);
        DrawArrowXNeg(s, 204, 131, w.line, kArrow);
        printLine(s, 198, 136, "s");
        s.box(178, 143.4, 194, 136, w.line);
        DrawArrowXNeg(s, 179, 136, w.line, kArrow);
        DrawArrowXPos(s, 193, 136, w.line, kArrow);
        printLine(s, 181 + static_cast<double>(w.d), 141, "2a");
    }
    s.drawWidth = w.printer ? 4 : 2;
    // The two cracks lie half a unit off the plate's faces at 144 and 149, and come last so that
    // the solid boxes and fillets do not cover them.
    s.line(194, 143.5, 178, 143.5, w.crack);
    s.line(194, 149.5, 178, 149.5, w.crack);
    s.drawWidth = 1;
}

} // namespace

void DrawWeldJoint(DrawSurface &surface, model::ProgramState &state, SketchView &view, int crackColour,
                   int lineColour, int fillColour)
{
    const platform::SurfaceRole role = surface.role();
    // The values are matched to the fields by position, so this list must follow the order of the
    // declaration. State and view are held as references: what the drawing routines change is
    // changed for the caller.
    const Weld w{surface,
                 state,
                 view,
                 crackColour,
                 lineColour,
                 fillColour,
                 state.uiState.drawTarget,
                 role == platform::SurfaceRole::Printer,
                 role != platform::SurfaceRole::Screen,
                 state.displayGeometry.weldType};

    surface.font.name = kValueFont;
    title(w);
    // Only visibility is settled here, whatever the draw target. The position follows in values,
    // once it is known which box the tag stands beside.
    if (state.analysisOptions.analysisKind == model::AnalysisKind::Deterministic)
        view.hideDistributionTag();
    else
        view.showDistributionTag();

    switch (w.type) {
    case WeldType::CoverPlate: coverPlate(w); break;
    case WeldType::Stiffener: stiffener(w); break;
    case WeldType::Gusset: gusset(w); break;
    case WeldType::Cruciform: cruciform(w); break;
    case WeldType::ButtWeld:
    case 1: buttWeld(w); break; // code 1, which no choice produces, draws as a butt weld
    default: break;
    }
}

} // namespace zemlo::geometry
