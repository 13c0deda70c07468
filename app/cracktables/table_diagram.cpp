/*
 * Draws a distribution table as a diagram with axes, curve and bars, together with the editor's
 * grid on the screen or a printed list of rows on paper, and switches the table between absolute
 * and relative form. DrawDistributionTable leads: it picks a layout by the surface's role, sets
 * the window or the page, measures the table, then draws axes, curve and rows. On the screen it
 * also re-applies the mode of the open tab through ShowTableEditorPage, and a conversion to
 * relative co-ordinates there draws the diagram again. The rows are counted from 1 and keep their
 * stored numbers; factors in the table editor's state turn them into what is shown. The mode
 * functions rewrite axis titles at positions stored by a drawing, so one must have run first.
 */
#include "cracktables/table_diagram.h"

#include "geometry/primitives.h"
#include "platform/drawing/diagram_support.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"

#include <cmath>
#include <string>

namespace zemlo::cracktables {

using model::ProgramState;
using model::TableMode;
using platform::DrawSurface;
using platform::SurfaceRole;

namespace {

using namespace platform::palette;

constexpr int kButtonFace = 0xC0C0C0;
constexpr float kBase = 9.0f; // base font size of the diagram and the printed table

// The layout of one surface.
struct Layout {
    // The defaults are the screen layout, which layoutFor returns with only the font factor
    // changed. The plot frame is 370 by 220 units on every surface; a larger xs and ys therefore
    // makes it smaller within the area, leaving space for the page box.
    bool screen = true;
    float bw = 0, bh = 0, tw = 0, tx = 0;   // page box and table box
    float leftMargin = 0, bottomMargin = 0;
    float x0 = 0, y0 = 0, xs = 470, ys = 324; // plot area
    float originX = 50, originY = 55;
    float f = 1;
    int axisColour = kGrey, frameColour = kLightGrey, majorColour = kGrey;
    int barWidth = 2;
    float separator = 0;
};

// Sizes are fractions of the surface in twips. The role decides first: the screen keeps the
// defaults, the page image has fixed fractions, and the remaining case, the printer, is split
// further by page shape. A font scale of 0 or less counts as 1.
Layout layoutFor(const DrawSurface &s, const model::LayoutScale &scale)
{
    const float W = platform::surfaceWidthTwips(s), H = platform::surfaceHeightTwips(s);
    Layout l;
    const float fontFactor = scale.font > 0 ? scale.font : 1.0f;
    if (s.role() == SurfaceRole::Screen) {
        l.f = fontFactor;
        return l;
    }
    l.screen = false;
    l.axisColour = kBlack;
    l.majorColour = kGrey;
    if (s.role() == SurfaceRole::PageImage) {
        l.bw = 0.76f * W;
        l.bh = 0.975f * H;
        l.tw = 0.21f * W;
        l.tx = 1.02f * l.bw;
        l.leftMargin = 0.001f * W;
        l.bottomMargin = 0.005f * H;
        l.x0 = -40, l.y0 = -30, l.xs = 660, l.ys = 344;
        l.originX = 30, l.originY = 35;
        l.f = fontFactor;
        l.frameColour = kLightGrey;
        l.barWidth = 1;
        // The separator lowers the rule under the table's name block by a fixed distance, which
        // only the printer layout uses.
        l.separator = 0;
        return l;
    }
    l.frameColour = kBlack;
    l.barWidth = 2;
    l.separator = 200;
    // The printer ignores the screen's font scale, so the user's window size does not alter the
    // print.
    l.f = 1;
    l.leftMargin = 0.1f * W;
    l.bottomMargin = 0.1f * H;
    switch (platform::pageBandOf(s)) {
    case platform::PageBand::Upright:
        l.bw = 0.62f * W;
        // Upright and Wide keep the same box proportion, height = 0.71 * 1.226 * width. Here the
        // width is fixed first and the height follows; on a wide page the height comes first,
        // because it is the scarce dimension.
        l.bh = l.bw * 0.71f * 1.226f;
        l.tw = 0.18f * W;
        l.x0 = -100, l.y0 = -40, l.xs = 810, l.ys = 444;
        break;
    case platform::PageBand::Middle:
        l.bw = 0.62f * W;
        l.bh = 0.76f * H;
        l.tw = 0.18f * W;
        l.x0 = -100, l.y0 = -50, l.xs = 800, l.ys = 424;
        break;
    case platform::PageBand::Wide:
        l.bh = 0.76f * H;
        l.bw = l.bh / 0.71f / 1.226f;
        l.tw = 0.29f * l.bw;
        l.x0 = -100, l.y0 = -40, l.xs = 900, l.ys = 414;
        break;
    }
    // The table box starts just right of the page box, so this must follow the switch that sets
    // bw.
    l.tx = 1.016f * l.bw;
    return l;
}

// Prints `text` at (x, y), ending the line when asked. (Its own name: an
// unqualified printAt with a surface would also find platform::printAt.)
void printTextAt(DrawSurface &s, double x, double y, const std::string &text, bool newLine = false)
{
    s.currentX = x;
    s.currentY = y;
    s.print(text, newLine);
}

// Digit allowance of an axis label: |Int(log10 q)| for q > 0. The decimal
// logarithm is taken with an allowance for the rounding of a single, so
// that a power of ten (0.1, 0.01, a label of the ticks) counts as such and
// its label stands in the column of the others of its width.
float digits(float q)
{
    // Written as a negated comparison so that NaN, as well as zero and negative numbers, gives 0
    // instead of reaching the logarithm.
    if (!(q > 0))
        return 0;
    // Examples: 5 gives 0, 10 gives 1, 250 gives 2, 0.1 gives 1 and 0.05 gives 2, since the floor
    // of -1.3 is -2.
    return std::fabs(std::floor(std::log10(q) + 1e-4f));
}

// Normalises q into 1..10 with its decade.
void normalise(float &q, float &decade)
{
    // On return q * decade is the old value, apart from rounding: 250 becomes 2.5 with decade 100,
    // and 0.04 becomes 4 with 0.01. Exactly 10 stays 10 with decade 1. Zero, negative and
    // non-finite input is left alone with decade 1; without that exit the loops would not end for
    // zero or infinity.
    decade = 1;
    if (!(q > 0) || !std::isfinite(q))
        return;
    while (q > 10) {
        q /= 10;
        decade *= 10;
    }
    while (q < 1) {
        q *= 10;
        decade /= 10;
    }
}

// Minor divisions per major step, fewer as more major steps fit on the axis: 1.5 gives 10, 3 gives
// 5 and 7 gives 2.
int divisionsFor(float v) { return v < 2 ? 10 : (v < 5 ? 5 : 2); }

// Absolute values: K / Sref of a K-table (factor 1), or stresses shown by `stressFactor`.
void setAbsoluteValues(ProgramState &s, float stressFactor)
{
    model::TableEditor &t = s.tableEditor;
    // Mode, factor and heading change together, so the axis title and the numbers shown agree. The
    // stored values are not touched.
    t.valueMode = TableMode::Absolute;
    if (IsKTable(s)) {
        t.valueFactor = 1;
        t.valueHeading = "K / Sref ";
    } else {
        t.valueFactor = stressFactor;
        t.valueHeading = "S " + s.loadQuantity.labelBracketed + "  ";
    }
}

std::string frameCaption(TableEditorView &view) { return view.controls().text("frm_diag"); }

bool nonLinearChosen(TableEditorView &view) { return view.mainChosen("chk_nonlin"); }

// The editor's window chores of every drawing.
void windowChores(ProgramState &s, TableEditorView &view)
{
    // Runs for paper as well as for the screen, so printing also refreshes these menus and
    // captions. The tab caption is left as it is when neither the specimen class nor the
    // non-linear option applies.
    platform::ControlView &c = view.controls();
    for (int i = 0; i <= 2; ++i)
        c.setVisible("Res_probT", i, false);
    for (int i = 0; i <= 1; ++i)
        c.setVisible("Res_prob", i, false);
    view.matchMainWindow();
    c.setVisible("frm_rand", -1, false);
    view.enableMainSave();
    for (const char *menu : {"mnu_an_show", "mnu_an_list", "sepbar1"})
        c.setVisible(menu, -1, false);
    c.setText("mnu_prt1", -1, "&Print");
    if (s.geometry.componentClass == model::GeometryClass::StandardSpecimen)
        c.setText("TabStrip1", 3, "Load");
    else if (nonLinearChosen(view))
        c.setText("TabStrip1", 3, IsKTable(s) ? "SIF" : "Stress");
    c.setEnabled("mnu_prt_form", -1, true);
}

// The screen layout of the editor (frames, captions, buttons, grid rows).
void screenLayout(ProgramState &s, DrawSurface &surface, TableEditorView &view)
{
    platform::ControlView &c = view.controls();
    const model::LayoutScale &ls = s.layoutScale;
    const float font = ls.font > 0 ? ls.font : 1.0f;
    surface.clear();
    surface.fillStyle = platform::FillStyle::Solid;
    surface.fillColour = kWhite;
    const float W = c.formScaleWidth(), H = c.formScaleHeight();
    const float frameWidth = 0.76f * W, frameHeight = H;
    c.place("frm_diag", 0, 10, frameWidth, frameHeight);
    c.setVisible("frm_diag", -1, true);
    c.place("pic_diag", 0.013f * frameWidth, 0.04f * frameHeight / font, 0.975f * frameWidth,
            frameHeight * (0.87f + 0.06f * ls.y));
    const bool kTable = IsKTable(s);
    c.setText("frm_diag", -1,
              kTable ? "SIF Distribution" : (nonLinearChosen(view) ? "Crack Loading" : "Residual Stress"));
    c.setText("chk_Coor", 1, kTable ? "Relative,  a / W" : "Relative,  x / W");
    c.setText("chk_Coor", 0, kTable ? "Absolute,  a" : "Absolute,  x");
    c.setText("chk_Strs", 1, kTable ? "Corr. Factor,  F(a / W)" : "Relative,  S / Sref");
    c.setText("chk_Strs", 0, kTable ? "Relative,  K / Sref" : "Absolute,  S");
    c.setEnabled("chk_Strs", 0, !kTable);
    const float gridWidth = 0.24f * W;
    c.place("frm_diag2", frameWidth + 10, 10, gridWidth, H);
    c.setVisible("frm_diag2", -1, true);
    c.setTop("pic_diag1", -1, c.top("pic_diag"));
    c.setLeft("pic_diag1", -1, 0.04f * c.width("frm_diag1"));
    c.setVisible("frm_diag1", -1, false);
    // The Draw button of the result lists goes with them.
    for (const char *name : {"frm_geom", "cmd_ok", "cmd_cancel", "Label1", "List1", "cmd_draw"})
        c.setVisible(name, -1, false);
    for (int i = 0; i <= 3; ++i)
        c.setVisible("DMline", i, false);
    // Shows the controls of the open tab and re-applies its stored mode. This can ask the
    // conversion question and rescale the co-ordinates, so it has to come before the range and the
    // axes are worked out.
    ShowTableEditorPage(s, view, s.tableEditor.tab);
    c.setVisible("pic_CLO", -1, true);
    c.setText("txt_Name", -1, s.tableEditor.name);
    c.setText("txt_points", -1, platform::plainForm(s.tableEditor.count));
    // The buttons form two columns about the middle of the grid frame: one starts 1150 scaled
    // units left of it, the other 30 right.
    const float leftButtons = gridWidth / 2 - 1150 * ls.x, rightButtons = gridWidth / 2 + 30 * ls.x;
    c.setLeft("cmd_CLO_OK", -1, leftButtons);
    c.setLeft("cmd_CLO_Insert", -1, leftButtons);
    c.setLeft("cmd_CLO_canc", -1, rightButtons);
    c.setLeft("cmd_CLO_del", -1, rightButtons);
    c.setVisible("mnu_prt_form", -1, true);
    c.setVisible("mnu_prt_res", -1, false);
    c.setVisible("mnu_return", -1, true);
    // Index of the last grid row in use. With 25 points and first row 20 it is 5, so six rows are
    // open for input; with no points and first row 1 it is -1 and all ten are disabled. The texts
    // are emptied here and filled at the end of the drawing.
    const int filled = s.tableEditor.count - s.tableEditor.firstRow;
    for (int k = 0; k <= 9; ++k) {
        for (const char *name : {"lbl_CLOn", "txt_CLOx", "txt_CLOs"})
            c.setVisible(name, k, true);
        for (const char *name : {"txt_CLOx", "txt_CLOs"}) {
            c.setText(name, k, "");
            const bool row = k <= filled;
            c.setEnabled(name, k, row);
            c.setBackColour(name, k, row ? kWhite : kButtonFace);
        }
        c.setLeft("lbl_CLOn", k, 160 * ls.x);
    }
}

// The printed page beside the diagram: page box, title, table box and the
// rows of the table.
void printPage(ProgramState &s, DrawSurface &p, TableEditorView &view, const Layout &l)
{
    // Works in page coordinates with y growing upwards, so setDiagramScale must have run and the
    // plot scale must not be set yet. Headings and factors are taken from the table state as they
    // stand on entry.
    const model::TableEditor &t = s.tableEditor;
    const float f = l.f;
    p.box(0, 0, l.bw, l.bh, l.axisColour);
    platform::setFont(p, "Arial", 11 * f, true, true);
    p.foreColour = kBlack;
    const std::string title = frameCaption(view);
    // The title is printed twice. The first pass shows where it ends; a white line then opens the
    // top edge of the page box over that width, and the second pass puts the text back over the
    // gap.
    printTextAt(p, 200 * f, l.bh + 150, title);
    const double end = p.currentX;
    p.line(150 * f, l.bh, end + 50, l.bh, kWhite);
    printTextAt(p, 200 * f, l.bh + 150, title, true);
    p.box(l.tx, 0, l.tx + l.tw, l.bh, l.axisColour);
    platform::setFont(p, "Microsoft Sans Serif", kBase * f);
    p.line(l.tx, 0.807 * l.bh - l.separator, l.tx + l.tw, 0.807 * l.bh - l.separator, p.foreColour);
    const double colNo = l.tx + 300, colX = l.tx + 0.35 * l.tw, colV = l.tx + 0.7 * l.tw;
    printTextAt(p, colNo, 0.92 * l.bh, "Name:  " + t.name, true);
    printTextAt(p, colNo, 0.86 * l.bh, "No of Points: " + platform::printForm(t.count), true);
    printTextAt(p, colNo, 0.756 * l.bh, "No");
    // The row number was printed without ending the line, so moving currentX alone places the next
    // column at the same height. The last column ends the line.
    p.currentX = colX;
    p.print(t.xHeading, false);
    p.currentX = colV;
    p.print(t.valueHeading, true);
    const bool wideFont = s.layoutScale.font >= 1;
    printTextAt(p, colNo, 0.76 * l.bh - 250, std::string(wideFont ? 38 : 31, '-'), true);
    int first = 1, last = t.count;
    // A long table is cut to a window of 31 rows starting at the editor's first row, pulled back
    // when it would pass the end. With 40 points, first row 5 gives 5 to 35, while first row 15
    // gives 10 to 40.
    if (t.count > 30) {
        if (t.count - t.firstRow < 30)
            first = t.count - 30;
        else
            first = t.firstRow, last = t.firstRow + 30;
    }
    int k = 0;
    for (int r = first; r <= last; ++r) {
        ++k;
        const double y = 0.725 * l.bh - 250.0 * k;
        printTextAt(p, colNo, y, platform::printForm(static_cast<model::int16>(r)));
        p.currentX = colX;
        p.print(platform::formatNumber(t.x[r] * t.coordFactor, "###0.0####"), false);
        p.currentX = colV;
        p.print(platform::formatNumber(t.value[r] * t.valueFactor, "###0.0###"), true);
    }
    // The closing line, under every table.
    const double below = p.currentY - 100;
    printTextAt(p, colNo, below, std::string(wideFont ? 35 : 28, '-'), true);
}

} // namespace

bool IsKTable(const ProgramState &s) { return s.crackLoading.sifMethod == model::SifMethod::KTable; }

// Measures the stored values and places zero within the 220 units of frame height. An empty table
// gives zeros throughout, as does a table of zeros, and the caller treats range 0 as the error
// case.
void GetDistributionTableRange(const ProgramState &s, float &max, float &min, float &zeroOffset, float &range)
{
    const model::TableEditor &t = s.tableEditor;
    if (t.count < 1) {
        max = min = zeroOffset = range = 0;
        return;
    }
    max = static_cast<float>(t.value[1]);
    min = max;
    for (int i = 2; i <= t.count; ++i) {
        const float v = static_cast<float>(t.value[static_cast<std::size_t>(i)]);
        if (v > max)
            max = v;
        if (v < min)
            min = v;
    }
    // Without negative values the axis starts at zero and not at the smallest value, so a constant
    // table of 100 still has range 100.
    if (min >= 0) {
        zeroOffset = 0;
        range = max;
        return;
    }
    // Keeps zero on the axis when all values are negative: the zero line then lies on the frame's
    // top edge, offset 220.
    if (max < 0)
        max = 0;
    // Example: values from -50 to 150 give range 200 and offset 50 * 220 / 200 = 55, so zero
    // stands a quarter of the way up. min is negative and max at least 0 here, so the divisor
    // cannot be zero.
    zeroOffset = -min * 220.0f / (max - min);
    range = max - min;
}

TableRange GetDistributionTableRange(const ProgramState &s)
{
    TableRange r;
    GetDistributionTableRange(s, r.max, r.min, r.zeroOffset, r.range);
    return r;
}

void WriteTableHeadings(const ProgramState &s, TableEditorView &view)
{
    DrawSurface &h = view.headingStrip();
    const double W = platform::surfaceWidthTwips(h), H = platform::surfaceHeightTwips(h);
    // Top and bottom are given so that y grows upwards, as in the diagram; the heading texts start
    // 300 above the lower edge.
    h.scale(0, H, W, 0);
    h.clear();
    printTextAt(h, 50, 300, "No");
    h.tab(10);
    h.currentY = 300;
    h.print(s.tableEditor.xHeading + "  ", false);
    h.tab(24);
    h.currentY = 300;
    h.print(s.tableEditor.valueHeading + "  ", true);
}

void DrawDistributionTable(ProgramState &s, DrawSurface &surface, TableEditorView &view)
{
    // Changes state as well as drawing: the diagram scale, title positions, factors and possibly
    // the value mode and the validity of the table are all written here. Later steps rely on
    // earlier ones, so the order matters.
    model::TableEditor &t = s.tableEditor;
    model::DiagramScale &ds = s.diagramScale;
    platform::ControlView &c = view.controls();
    const bool kTable = IsKTable(s);

    // 1: window chores and surface defaults.
    windowChores(s, view);
    surface.font.name = "Arial";
    surface.font.bold = surface.font.italic = false;
    surface.foreColour = kBlack;
    surface.drawWidth = 1;
    surface.drawStyle = platform::DrawStyle::Solid;
    surface.fillStyle = platform::FillStyle::Transparent;

    // 2, 3: layout and page coordinates.
    const Layout l = layoutFor(surface, s.layoutScale);
    if (l.screen)
        screenLayout(s, surface, view);
    // The page coordinates hold for the printed page only; the plot scale set further down
    // replaces them.
    platform::setDiagramScale(surface, l.leftMargin, l.bottomMargin);
    // 4: the printed page.
    if (!l.screen)
        printPage(s, surface, view, l);

    // 5, 6: plot coordinates.
    surface.drawWidth = 1;
    surface.drawStyle = platform::DrawStyle::Solid;
    platform::setFont(surface, "Microsoft Sans Serif", kBase * l.f);
    surface.scale(l.x0, l.y0 + l.ys, l.x0 + l.xs, l.y0);
    ds.originX = l.originX;
    ds.originY = l.originY;
    if (l.screen)
        ds.lineWidth = 2;
    const float oX = ds.originX;

    // 7, 8: range and the automatic value mode.
    float max = 0, min = 0, zeroOffset = 0, range = 0;
    GetDistributionTableRange(s, max, min, zeroOffset, range);
    // Relative mode is kept only while the values lie within -20 to 20. A table reaching 180 is
    // shown as absolute instead, even if the tab selected relative earlier in this same drawing.
    // Headings and the axis title are written after this choice for that reason.
    if (t.valueMode == TableMode::Relative) {
        if (std::fabs(min) <= 20 && std::fabs(max) <= 20) {
            t.valueFactor = 1;
            t.valueHeading = kTable ? "F(a / W) " : "S / Sref ";
        } else {
            setAbsoluteValues(s, s.units.stressFactor);
        }
    }

    // 9: the column headings over the grid.
    WriteTableHeadings(s, view);
    c.setVisible("scroll_CLO", -1, true);

    // 10: plot frame and axis titles.
    {
        const float oY = ds.originY;
        surface.box(oX, oY, oX + 370, oY + 220, l.frameColour);
        // The title position is kept so that rewriteTitle can replace the text later without a
        // full drawing. On the screen x is (100 + 370) * 0.48 = 225.6, a little left of the
        // frame's middle.
        t.xTitlePos = {(2 * oX + 370) * 0.48f, oY - 20};
        printTextAt(surface, t.xTitlePos[0], t.xTitlePos[1], t.xHeading);
        t.valueTitleX = oX - 40;
        t.valueTitleY = oY + 240;
        printTextAt(surface, t.valueTitleX, t.valueTitleY, t.valueHeading);
        // From here the origin is the zero line and no longer the frame's lower edge. With the
        // screen's 55 and an offset of 55, zero lies at 110, the bottom at 55 and the top at 275.
        ds.originY = oY + zeroOffset;
    }
    surface.fillStyle = platform::FillStyle::Transparent;
    const float zeroY = ds.originY;
    const float bottom = zeroY - zeroOffset, top = bottom + 220;

    // 11: the zero check.
    if (range != 0) {
        // Units per stored value, before any display factor: range 200 gives 1.1. Tick positions
        // therefore divide by the value factor, while the curve uses the stored values directly.
        ds.scaleY = 220 / range;
        c.setEnabled("cmd_CLO_OK", -1, true);
    } else {
        // The drawing goes on after the message. A range of 1 gives the scale and the ticks
        // something to divide by, and OK stays disabled until a drawing finds a value other than
        // zero. The table marked invalid depends on the options of the main window.
        view.showWindow();
        platform::messageBox(kAllZeroMessage, platform::Buttons::OK, platform::Icon::Error, frameCaption(view));
        range = 1;
        if (nonLinearChosen(view)) {
            if (kTable)
                t.kTableState = model::TableChangeState::Invalid;
            else
                t.crackLoadingState = model::TableChangeState::Invalid;
        } else if (view.mainChosen("chk_resid")) {
            t.residualState = model::TableChangeState::Invalid;
        }
        ds.scaleY = 220;
        c.setEnabled("cmd_CLO_OK", -1, false);
    }
    const float sY = ds.scaleY;

    // 12: the value axis.
    surface.font.size = (kBase - 1) * l.f;
    const float vf = t.valueFactor;
    const float scaled = range * vf;
    float v = scaled, decade = 1;
    normalise(v, decade);
    const int d = divisionsFor(v);
    // Values beyond single precision (a table read from a file may hold them) get no ticks.
    const bool ticks = std::isfinite(scaled) && std::isfinite(max * vf) && std::isfinite(min * vf) &&
                       std::fabs(max * vf / decade) < 1e6f && std::fabs(min * vf / decade) < 1e6f;
    // The count goes one step beyond the largest value, and the loops skip what falls outside the
    // frame. For -50 to 150 the range is 200, so the decade is 100, N is 2 and M is -1; ticks
    // appear at 0 and 100, while 200 and -100 are skipped. The limits checked above also keep the
    // conversion to int in range.
    const int N = ticks ? static_cast<int>(std::floor(max * vf / decade)) + 1 : -1;
    const int M = ticks && min <= 0 ? static_cast<int>(std::floor(min * vf / decade)) : 0;
    constexpr float slack = 1e-3f; // a tick on the frame's edge stays, whatever the rounding
    // Draws one tick to the left of the axis, its dotted grid line across the frame and, if asked,
    // its label. Each digit counted in w moves the label 5 units left, which keeps the numbers
    // clear of the axis.
    auto valueTick = [&](float y, float length, int gridColour, bool label, float value, float labelX, float w) {
        surface.line(oX, y, oX - length, y, l.axisColour);
        surface.drawStyle = platform::DrawStyle::Dot;
        surface.line(oX, y, oX + 370, y, gridColour);
        surface.drawStyle = platform::DrawStyle::Solid;
        if (label)
            printTextAt(surface, labelX - 5 * w, y + 5, platform::formatNumber(value, "###0.0#"));
    };
    // Minor labels need v below 2, where divisionsFor gives 10 divisions. That is why the label
    // value below may divide by 10 and not by d; in the other cases it is never printed.
    const bool minorLabels = v < 1.5f || (v < 2 && min < 0);
    const auto yAxis = platform::Axis::Y;
    for (int i = 0, end = platform::markRowEnd(surface, yAxis, 0, static_cast<double>(N) * d); i <= end; ++i) {
        const float y = zeroY + static_cast<float>(i) * sY * decade / (static_cast<float>(d) * vf);
        if (y > top + slack)
            continue;
        const float value = static_cast<float>(i) * decade / 10;
        const float w = digits(value) > 1 ? digits(value) : digits(scaled);
        valueTick(y, 3, l.frameColour, i >= 1 && minorLabels, value, oX - 23, w);
    }
    for (int i = 0, end = platform::markRowEnd(surface, yAxis, 0, N); i <= end; ++i) {
        const float y = zeroY + static_cast<float>(i) * sY * decade / vf;
        if (y > top + slack)
            continue;
        const float value = static_cast<float>(i) * decade;
        // Labels below 10 borrow the digit count of the whole range, so that they line up with the
        // longer ones; zero takes no shift.
        const float w = i == 0 ? 0 : (digits(value) >= 1 ? digits(value) : digits(scaled));
        valueTick(y, 5, l.majorColour, true, value, oX - 23, w);
    }
    if (min <= 0) {
        const bool negativeLabels = v < 1.5f || (v < 2 && max > 0);
        // The downward rows begin at -1 because the zero tick is already drawn. The count is
        // handed over as a positive number and the result negated, so both directions use the same
        // call.
        for (int i = -1, end = -platform::markRowEnd(surface, yAxis, 1, -static_cast<double>(M) * d); i >= end; --i) {
            const float y = zeroY + static_cast<float>(i) * sY * decade / (static_cast<float>(d) * vf);
            if (y < bottom - slack)
                continue;
            const float value = static_cast<float>(i) * decade / 10;
            const float w = digits(std::fabs(value)) >= 1 ? digits(std::fabs(value)) : digits(scaled);
            valueTick(y, 3, l.frameColour, negativeLabels, value, oX - 25, w);
        }
        for (int i = -1, end = -platform::markRowEnd(surface, yAxis, 1, -static_cast<double>(M)); i >= end; --i) {
            const float y = zeroY + static_cast<float>(i) * sY * decade / vf;
            if (y < bottom - slack)
                continue;
            const float value = static_cast<float>(i) * decade;
            const float w = digits(std::fabs(value)) >= 1 ? digits(std::fabs(value)) : digits(scaled);
            valueTick(y, 5, l.majorColour, true, value, oX - 25, w);
        }
        // Drawn after the dotted grid lines, so the zero line shows solid across the frame.
        surface.line(oX, zeroY, oX + 370, zeroY, l.axisColour);
    }

    // 13: the co-ordinate axis, a whole number of decades long. A last
    // co-ordinate of 0 draws the axis of 0 to 1.
    t.coordFactor = t.coordinateMode == TableMode::Absolute ? s.units.lengthFactor : 1.0f;
    const float cf = t.coordFactor;
    // The axis length comes from the last point, not from a search for the largest, so the
    // co-ordinates are expected in rising order.
    float u = t.count >= 1 ? cf * static_cast<float>(t.x[static_cast<std::size_t>(t.count)]) : 0.0f;
    float xDecade = 1;
    if (u > 0 && std::isfinite(u)) {
        normalise(u, xDecade);
        const float whole = std::round(u);
        // A length within rounding of a whole number is taken as that number; otherwise 2.0000002
        // would give an axis of 3. Other lengths go up to the next whole: 25 becomes 2.5 with
        // decade 10, then 3, and the axis runs to 30 with 5 divisions per step.
        if (std::fabs(u - whole) <= 1e-4f * whole)
            u = whole;
        else
            u = std::floor(u) + 1;
    } else {
        u = 1;
    }
    const int xd = divisionsFor(u);
    // Includes the length factor, so the curve can use the stored co-ordinates as they are, while
    // the ticks, counted in shown units, divide by it again.
    ds.scaleX = 370 * cf / (u * xDecade);
    const float sX = ds.scaleX;
    const int uWhole = static_cast<int>(u);
    const auto xAxis = platform::Axis::X;
    for (int i = 0, end = platform::markRowEnd(surface, xAxis, 0, static_cast<double>(uWhole) * xd); i <= end; ++i) {
        const float X = oX + sX * static_cast<float>(i) * xDecade / (static_cast<float>(xd) * cf);
        surface.line(X, bottom, X, bottom - 2, l.axisColour);
        surface.drawStyle = platform::DrawStyle::Dot;
        surface.line(X, bottom, X, bottom + 220, l.frameColour);
        surface.drawStyle = platform::DrawStyle::Solid;
        // u is a whole number by now, so this holds for an axis of one decade only, where the
        // major steps alone would give just two labels.
        if (u <= 1.2f)
            printTextAt(surface, X - 5, bottom - 5,
                        platform::formatNumber(static_cast<float>(i) * xDecade / static_cast<float>(xd), "###0.0###"));
    }
    for (int i = 0, end = platform::markRowEnd(surface, xAxis, 0, uWhole); i <= end; ++i) {
        const float X = oX + sX * static_cast<float>(i) * xDecade / cf;
        surface.line(X, bottom, X, bottom - 4, l.axisColour);
        surface.drawStyle = platform::DrawStyle::Dot;
        surface.line(X, bottom, X, bottom + 220, l.majorColour);
        surface.drawStyle = platform::DrawStyle::Solid;
        printTextAt(surface, X - 5, bottom - 5, platform::formatNumber(static_cast<float>(i) * xDecade, "###0.0##"));
    }

    // 15: the frame outline, drawn before the curve: a table's largest value
    // lies on the frame's top edge (and the first and last bars may stand on
    // its sides), where an outline drawn afterwards would hide the curve.
    ds.originY = bottom;
    surface.drawWidth = 1;
    surface.line(oX, bottom, oX + 370, bottom, l.axisColour);
    surface.line(oX, top, oX + 370, top, l.axisColour);
    surface.line(oX, bottom, oX, top, l.axisColour);
    surface.line(oX + 370, bottom, oX + 370, top, l.axisColour);
    ds.originY = zeroY;
    surface.font.size = kBase * l.f;

    // 14: the curve and its bars.
    surface.foreColour = kRed;
    surface.drawWidth = l.barWidth;
    // The curve starts on the zero line at the axis and returns to it below the last point, which
    // closes the outline. With no points lastX stays at the axis.
    surface.pset(oX, zeroY);
    double lastX = oX;
    for (int i = 1; i <= t.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double X = oX + sX * t.x[k], Y = zeroY + sY * t.value[k];
        surface.drawWidth = 1;
        surface.lineTo(X, Y);
        surface.drawWidth = l.barWidth;
        surface.line(X, zeroY, X, Y);
        // Bars of 5 units or less get no arrow head. At a scale of 1.1 that means values up to
        // about 4.5 in size.
        if (std::fabs(sY * t.value[k]) > 5) {
            if (t.value[k] > 0)
                geometry::DrawArrowYPos(surface, X, Y, kRed, 2);
            else
                geometry::DrawArrowYNeg(surface, X, Y, kRed, 2);
        }
        lastX = X;
    }
    surface.lineTo(lastX, zeroY);
    surface.foreColour = kBlack;
    surface.drawWidth = 1;
    surface.font.size = kBase * l.f;

    // 16: the grid, on the screen.
    if (!l.screen) {
        ds.zeroY = zeroY;
        return;
    }
    ds.zeroY = zeroY;
    c.setText("txt_Name", -1, t.name);
    // Last grid index to fill, at most 9. With 25 points, first row 20 gives 5 and first row 1
    // gives 9; an empty table gives -1 and the loop does not run.
    const int last = t.firstRow + 10 > t.count ? t.count - t.firstRow : 9;
    for (int r = t.firstRow; r <= t.firstRow + last; ++r) {
        const int k = r - t.firstRow;
        const auto p = static_cast<std::size_t>(r);
        c.setText("lbl_CLOn", k, std::to_string(r));
        c.setText("txt_CLOx", k, platform::formatNumber(t.x[p] * cf, "###0.0####"));
        c.setText("txt_CLOs", k, platform::formatNumber(t.value[p] * vf, "###0.0###"));
    }
}

void ShowTableEditorPage(ProgramState &s, TableEditorView &view, model::int16 page)
{
    platform::ControlView &c = view.controls();
    auto show = [&c](const char *name, bool visible, bool pair) {
        if (pair) {
            c.setVisible(name, 0, visible);
            c.setVisible(name, 1, visible);
        } else {
            c.setVisible(name, -1, visible);
        }
    };
    // Any page other than 1 and 2 counts as the values page. Opening a mode page also runs the
    // stored mode again, which restores factor and headings and, for co-ordinates, may ask to
    // convert.
    const bool general = page == 1, coordinates = page == 2, values = !general && !coordinates;
    show("chk_Coor", coordinates, true);
    show("chk_Strs", values, true);
    show("txt_label", general, true);
    show("txt_Name", general, false);
    show("txt_points", general, false);
    if (coordinates) {
        const model::int16 m = s.tableEditor.coordinateMode;
        view.showSelected("chk_Coor", m);
        SelectCoordinateMode(s, view, m);
    } else if (values) {
        const model::int16 m = s.tableEditor.valueMode;
        view.showSelected("chk_Strs", m);
        SelectValueMode(s, view, m);
    }
}

namespace {

// Rewrites an axis title over a box in the diagram colour.
void rewriteTitle(ProgramState &s, TableEditorView &view, float x, float y, const std::string &title)
{
    DrawSurface &d = view.diagram();
    // The filled box covers the old title before the new one is printed. It goes to the view's
    // diagram, not to a printer page, and uses that surface's current scale.
    d.box(x, y, x + 30 * s.layoutScale.x, y - 10 * s.layoutScale.y, s.colours.diagrams, true);
    printTextAt(d, x, y, title);
}

} // namespace

void DisableRowCommands(ProgramState &s, TableEditorView &view)
{
    if (s.tableEditor.phase == model::TableEditorPhase::Edit) {
        view.controls().setEnabled("cmd_CLO_Insert", -1, false);
        view.controls().setEnabled("cmd_CLO_del", -1, false);
    }
}

void SelectCoordinateMode(ProgramState &s, TableEditorView &view, model::int16 m)
{
    model::TableEditor &t = s.tableEditor;
    DisableRowCommands(s, view);
    // Stored before anything else because the redraw below reads it, both for the length factor
    // and for the tab's mode.
    t.coordinateMode = m;
    if (m == TableMode::Absolute) {
        if (IsKTable(s)) {
            t.coordFactor = 1;
            t.xHeading = "a [" + s.units.lengthLabel + "] ";
        } else {
            t.coordFactor = s.units.lengthFactor;
            t.xHeading = "x [" + s.units.lengthLabel + "] ";
        }
    } else {
        const auto n = static_cast<std::size_t>(t.count > 0 ? t.count : 0);
        // A last co-ordinate above 1 is the sign that the table still holds absolute lengths. An
        // empty table, or one already ending at 1 or less, changes over without a question.
        if (n >= 1 && t.x[n] > 1) {
            view.showWindow();
            const int answer = platform::messageBox(kConvertQuestion, platform::Buttons::OKCancel,
                                                    platform::Icon::Question, frameCaption(view),
                                                    platform::DefaultButton::Second);
            // On refusal the absolute mode is applied in full, restoring mode, factor and heading,
            // and the option button is set back. The points have not been changed at this stage.
            if (answer != platform::AnswerOK) {
                SelectCoordinateMode(s, view, TableMode::Absolute);
                view.showSelected("chk_Coor", TableMode::Absolute);
                return;
            }
            // The divisor is copied first, since the loop overwrites the last point too.
            // Co-ordinates 0, 5, 20 become 0, 0.25, 1.
            const double lastX = t.x[n];
            for (std::size_t i = 1; i <= n; ++i)
                t.x[i] /= lastX;
            // Must be exactly 1 before the redraw: with the co-ordinates tab open, the drawing
            // calls this function again, and a last point above 1 would bring up the question a
            // second time.
            t.x[n] = 1;
            DrawDistributionTable(s, view.diagram(), view);
        }
        t.coordFactor = 1;
        t.xHeading = !IsKTable(s) || t.display == model::CrackLoadingDisplay::Residual ? t.relativeXHeading
                                                                                        : std::string("a / W ");
    }
    WriteTableHeadings(s, view);
    rewriteTitle(s, view, t.xTitlePos[0], t.xTitlePos[1], t.xHeading);
}

void SelectValueMode(ProgramState &s, TableEditorView &view, model::int16 m)
{
    model::TableEditor &t = s.tableEditor;
    DisableRowCommands(s, view);
    if (m == TableMode::Absolute) {
        // This also sets the mode. Unlike the co-ordinates, the values are never rescaled in the
        // table; only the factor and the heading change.
        setAbsoluteValues(s, s.loadQuantity.displayFactor);
    } else {
        // The choice is provisional: the next drawing returns to absolute when a value lies
        // outside -20 to 20.
        t.valueMode = m;
        t.valueFactor = 1;
        t.valueHeading = IsKTable(s) ? "F(a / W)  " : "S / Sref ";
    }
    WriteTableHeadings(s, view);
    rewriteTitle(s, view, t.valueTitleX, t.valueTitleY, t.valueHeading);
}

} // namespace zemlo::cracktables
