// The crack-loading picture of the main window: zero line and tips by the
// signs of the values, the curve at the section's far side, the eleven
// arrows of a two-point table, titles and co-ordinate modes, the end labels,
// the value lines on paper, the working table it loads and the controls it
// places on the picture.
#include "cracktables/crack_loading_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zemlo::cracktables {
namespace {

using platform::DrawOp;
using platform::SurfaceRole;
// The only mark by which these tests pick out the curve, the arrows and their heads. The counts
// below hold as long as no other line of the picture is drawn in this colour.
constexpr int kPurple = 0xC000C0;

// One program state with the controls and the 400 by 70 screen surface it is drawn on. Fill a
// table first, then draw, then read the scale or the controls, since drawing is what writes them.
// Each case takes a fresh Picture so that nothing carries over from an earlier drawing.
struct Picture {
    model::ProgramState s;
    platform::RecordingControlView view;
    platform::RecordingSurface pic{400, 70};

    Picture()
    {
        // Unit layout scale, so the control positions checked below can be written as plain
        // numbers.
        s.layoutScale = {1.0f, 1.0f, 1.0f};
        s.tableEditor.display = model::CrackLoadingDisplay::Table;
        s.crackLoading.kind = model::CrackLoadingKind::Table;
    }
    // Fills a table from two lists of equal length; v is read at each index of x, so a shorter v
    // would be read past its end.
    void table(const std::vector<double> &x, const std::vector<double> &v, model::StressTable &t)
    {
        t.count = static_cast<model::int16>(x.size());
        // The tables count their points from 1, so list entry 0 goes to row 1.
        for (std::size_t i = 0; i < x.size(); ++i) {
            t.x[i + 1] = x[i];
            t.value[i + 1] = v[i];
        }
        // The row after the last point is cleared, so the table needs room for one row more than
        // its points.
        t.x[x.size() + 1] = 0;
        t.value[x.size() + 1] = 0;
    }
    void table(const std::vector<double> &x, const std::vector<double> &v) { table(x, v, s.crackLoading); }
    // Records what one drawing puts on the surface. Each call starts a new list, so a surface used
    // twice does not mix the operations of two drawings.
    std::vector<DrawOp> draw(platform::DrawSurface &surface)
    {
        std::vector<DrawOp> ops;
        surface.setRecorder(&ops);
        DrawCrackLoading(s, surface, view);
        // The recorder is detached before returning because it points to a local list; a later
        // drawing on the same surface would otherwise write through a stale pointer.
        surface.setRecorder(nullptr);
        return ops;
    }
    std::vector<DrawOp> draw() { return draw(pic); }
    // Height of the zero line in drawing units. The origin is set by the drawing, so call this
    // only after draw(). Heights grow upwards: a positive value has its tip above Z().
    double Z() const { return 20 + s.diagramScale.cloOriginY; }
};

// Keeps the drawing order, which headsUpDown() needs to pair neighbouring lines and the curve test
// needs to find the curve's end as the last line.
std::vector<DrawOp> purpleLines(const std::vector<DrawOp> &ops)
{
    std::vector<DrawOp> out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Line && op.colour == kPurple)
            out.push_back(op);
    return out;
}
// Shafts only: a vertical purple line of width 2. The width keeps out other vertical purple lines.
// A shaft of length zero still counts, as an arrow of value 0 has one.
std::vector<DrawOp> arrows(const std::vector<DrawOp> &ops)
{
    std::vector<DrawOp> out;
    for (const DrawOp &op : purpleLines(ops))
        if (op.x1 == op.x2 && op.drawWidth == 2)
            out.push_back(op);
    return out;
}
// Heads: the barb line of each outline (2.4 wide) and the line back to the
// tip after it; the tip above the barbs points up.
std::pair<int, int> headsUpDown(const std::vector<DrawOp> &ops)
{
    const auto lines = purpleLines(ops);
    int up = 0, down = 0;
    // Written as k + 1 < size so that an empty list ends the loop at once; size - 1 would wrap
    // round, the size being unsigned.
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        // A pair counts when the first line is level and runs 2.4 to the right, and the second
        // ends above or below its middle, 1.2 from the left end. Other neighbours, such as pieces
        // of the curve, are passed over.
        const DrawOp &barb = lines[k], &back = lines[k + 1];
        if (barb.y1 != barb.y2 || std::fabs(barb.x2 - barb.x1 - 2.4) > 1e-9 ||
            std::fabs(back.x2 - (barb.x1 + 1.2)) > 1e-9)
            continue;
        (back.y2 > barb.y1 ? up : down) += 1;
    }
    return {up, down};
}
int heads(const std::vector<DrawOp> &ops)
{
    const auto [up, down] = headsUpDown(ops);
    return up + down;
}
// Finds the first text that matches in full, spaces included. The result points into ops and is
// valid only as long as that list; a list made within the call may only have its result compared
// with null.
const DrawOp *text(const std::vector<DrawOp> &ops, const std::string &t)
{
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text && op.text == t)
            return &op;
    return nullptr;
}

TEST(CrackLoadingPicture, ZeroLineAndTipsBySign)
{
    struct Case {
        const char *what;
        std::vector<double> v;
        double zero, lowTip, highTip;
    };
    // Values of one sign get 25 units of height, mixed signs 30. For {-1, 2, 0.5} the scale is 30
    // / 3 = 10, so with zero at 25 the tips run from 25 - 10 = 15 to 25 + 20 = 45. For {1, 2, 0.5}
    // it is 25 / 2 = 12.5 and the lowest tip is 20 + 6.25 = 26.25.
    const Case cases[] = {
        {"no negative value", {1, 2, 0.5}, 20, 20 + 25 * 0.5 / 2, 45},
        {"both signs", {-1, 2, 0.5}, 25, 15, 45},
        {"no positive value", {-2, -1, -0.5}, 40, 15, 40 - 0.5 * 12.5},
    };
    for (const Case &c : cases) {
        Picture p;
        p.table({0, 0.5, 0.8}, c.v);
        p.draw();
        const double sY = p.s.diagramScale.scaleY;
        // The tips are worked out from the scale and origin the drawing left in the state, not
        // from the recorded lines.
        double lo = 1e9, hi = -1e9;
        for (double v : c.v) {
            lo = std::min(lo, p.Z() + sY * v);
            hi = std::max(hi, p.Z() + sY * v);
        }
        EXPECT_NEAR(p.Z(), c.zero, 1e-4) << c.what;
        EXPECT_NEAR(lo, c.lowTip, 1e-4) << c.what;
        EXPECT_NEAR(hi, c.highTip, 1e-4) << c.what;
    }
}

TEST(CrackLoadingPicture, AllZeroValuesHaveNoHeads)
{
    Picture p;
    p.table({0, 0.5, 1}, {0, 0, 0});
    const auto ops = p.draw();
    // With no largest value to divide by, the scale is that of a largest value of 1, so it stays
    // finite.
    EXPECT_FLOAT_EQ(p.s.diagramScale.scaleY, 25.0f);
    EXPECT_EQ(heads(ops), 0);
}

TEST(CrackLoadingPicture, CurveEndsAtTheFarSideAtTheInterpolatedValue)
{
    {
        Picture p;
        p.table({0, 0.5, 1.5}, {1, 2, 4});
        const auto ops = p.draw();
        // Arrows at 0 and 0.5 only; none for the point beyond the section.
        const auto a = arrows(ops);
        ASSERT_EQ(a.size(), 2u);
        // The section spans 50 to 300, so a relative co-ordinate x lies at 50 + 250 x: 0.5 gives
        // 175, and 1.5 would give 425, outside the section.
        EXPECT_DOUBLE_EQ(a[0].x1, 50);
        EXPECT_DOUBLE_EQ(a[1].x1, 175);
        const auto lines = purpleLines(ops);
        const DrawOp &end = lines.back();
        EXPECT_DOUBLE_EQ(end.x2, 300);
        EXPECT_NEAR(end.y2, p.Z() + p.s.diagramScale.scaleY * 3, 1e-6); // 2 + (1 - 0.5) * (4 - 2) / 1
    }
    {
        // Equal co-ordinates where the curve crosses the far side: the point's own value.
        Picture p;
        p.table({1.5, 1.5, 1.5}, {2, 3, 4});
        const auto ops = p.draw();
        EXPECT_TRUE(arrows(ops).empty());
        const auto lines = purpleLines(ops);
        // back() on an empty list is undefined, so the test stops here if no curve was drawn.
        ASSERT_FALSE(lines.empty());
        EXPECT_DOUBLE_EQ(lines.back().x2, 300);
        EXPECT_NEAR(lines.back().y2, p.Z() + p.s.diagramScale.scaleY * 2, 1e-6);
        // Interpolating between points at the same co-ordinate would divide by zero; this catches
        // an infinity or NaN in any recorded operation, not just in the curve's end.
        for (const DrawOp &op : ops)
            ASSERT_TRUE(std::isfinite(op.y1) && std::isfinite(op.y2));
    }
}

TEST(CrackLoadingPicture, TwoPointTableAddsElevenArrows)
{
    Picture p;
    p.table({0, 1}, {1, -1});
    const auto ops = p.draw();
    const auto a = arrows(ops);
    // The table's own two arrows and eleven extra ones at p = 0, 0.1 .. 1.0. The extra arrow at p
    // = 0.5 has value 1 - 2 x 0.5 = 0 and is counted here, though it has no head.
    EXPECT_EQ(a.size(), 13u);
    // Downward heads: the point of -1 and the five extra arrows below 0 (p = 0.6 .. 1.0);
    // the extra arrow of value 0 at p = 0.5 has none.
    EXPECT_EQ(headsUpDown(ops), std::make_pair(1 + 5, 1 + 5));
    // All extra arrows point down for a table of negative values.
    Picture n;
    // The values run as -1 - p and never reach 0, so all 13 arrows have heads.
    n.table({0, 1}, {-1, -2});
    EXPECT_EQ(headsUpDown(n.draw()), std::make_pair(0, 2 + 11));
}

TEST(CrackLoadingPicture, TitlesAndCoordinateModes)
{
    {
        Picture p;
        p.s.geometry.componentClass = model::GeometryClass::WeldedJoint;
        p.s.crackLoading.coordinateMode = model::TableMode::Absolute;
        p.table({0, 3, 6}, {1, 2, 1});
        p.draw();
        EXPECT_EQ(p.view.at("frm_CLO").text, "Specimen Loading");
        // The Absolute mode set above is not used for this loading: one unit of x covers the whole
        // 250 units of the section, and the working table comes out Relative.
        EXPECT_FLOAT_EQ(p.s.diagramScale.scaleX, 250.0f);
        EXPECT_EQ(p.s.tableEditor.coordinateMode, model::TableMode::Relative);
    }
    {
        Picture p;
        p.s.geometry.componentClass = model::GeometryClass::WeldedJoint;
        p.s.tableEditor.display = model::CrackLoadingDisplay::Residual;
        p.s.residualStress.coordinateMode = model::TableMode::Absolute;
        p.table({0, 5}, {100, -50}, p.s.residualStress);
        // Absolute co-ordinates are kept for residual stress and scaled by the thickness of the
        // component's class: 250 / 20 = 12.5 units per unit of x.
        p.s.dimensions.thickness[model::GeometryClass::WeldedJoint] = 20;
        p.draw();
        EXPECT_EQ(p.view.at("frm_CLO").text, "Residual Stress");
        EXPECT_FLOAT_EQ(p.s.diagramScale.scaleX, 12.5f);
    }
    {
        Picture p;
        p.s.crackLoading.sifMethod = model::SifMethod::KTable;
        p.s.geometry.ellipticalCrack = 0;
        p.s.geometry.crackCase = model::CrackCase::Edge;
        p.s.crackLoading.coordinateMode = model::TableMode::Absolute;
        // For a K-table of an edge crack the plate's width is the scale: 250 / 50 = 5, so the
        // point at 10 lies at 50 + 50 = 100.
        p.s.dimensions.width[model::GeometryClass::Plate] = 50;
        p.table({0, 10}, {1, 2});
        p.draw();
        EXPECT_EQ(p.view.at("frm_CLO").text, "SIF Distribution");
        EXPECT_FLOAT_EQ(p.s.diagramScale.scaleX, 5.0f);
    }
}

TEST(CrackLoadingPicture, CentralThroughCrackHasNoNearEdge)
{
    for (model::int16 crackCase : {model::CrackCase::Central, model::CrackCase::Edge}) {
        Picture p;
        p.s.geometry.crackCase = crackCase;
        p.table({0, 1}, {1, 1});
        const auto ops = p.draw();
        const double Z = p.Z();
        bool nearEdge = false;
        // The near edge is a line at x = 50 from 5 below to 5 above the zero line. The first arrow
        // stands at the same x but starts at the zero line, so it cannot be taken for the edge.
        for (const DrawOp &op : ops)
            nearEdge |= op.kind == DrawOp::Kind::Line && op.x1 == 50 && op.x2 == 50 && op.y1 == Z - 5 &&
                        op.y2 == Z + 5;
        EXPECT_EQ(nearEdge, crackCase != model::CrackCase::Central);
        ASSERT_NE(text(ops, "W"), nullptr);
    }
}

TEST(CrackLoadingPicture, EndLabelsBelowAboveOrAtTheTip)
{
    for (double last : {2.0, 0.5, 1.0}) {
        Picture p;
        p.table({0, 0.5, 1}, {1, 1.5, last});
        const auto ops = p.draw();
        const DrawOp *s2 = text(ops, "S2");
        ASSERT_NE(s2, nullptr);
        const double tip = p.Z() + p.s.diagramScale.scaleY * last;
        // The label moves away from the side on which the curve ends. For a last value of 2 the
        // tip is at 20 + 12.5 x 2 = 45 and the label at 40. The middle value 1.5 has no say: a
        // last value of 1 lies below it, yet its label stays level with the tip.
        const double expected = last > 1 ? tip - 5 : (last < 1 ? tip + 5 : tip);
        EXPECT_NEAR(s2->y1, expected, 1e-9) << last;
        EXPECT_DOUBLE_EQ(s2->x1, 310);
        EXPECT_NE(text(ops, "S1"), nullptr);
    }
    Picture k;
    k.s.crackLoading.sifMethod = model::SifMethod::KTable;
    k.s.crackLoading.valueMode = model::TableMode::Relative;
    // Relative values of a K-table are labelled F, and the end label is there even though the
    // table stops at 0.5, short of the far side.
    k.table({0, 0.5}, {1.1, 1.4});
    EXPECT_NE(text(k.draw(), "F2"), nullptr);
}

TEST(CrackLoadingPicture, PaperValueLinesUnderTheReferenceStressCondition)
{
    Picture p;
    p.s.crackLoading.valueMode = model::TableMode::Absolute;
    p.s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    p.table({0, 0.5, 1}, {120, 80, 40});
    platform::RecordingSurface printer(1100, 850);
    printer.setRole(SurfaceRole::Printer);
    auto ops = p.draw(printer);
    ASSERT_NE(text(ops, "S1 = 120.0 MPa"), nullptr);
    ASSERT_NE(text(ops, "S2 = 40.0 MPa"), nullptr);
    // Absolute values in a probabilistic analysis stand on their own, so neither line may appear
    // in any text of the page.
    for (const DrawOp &op : ops) {
        EXPECT_EQ(op.text.find("Sref"), std::string::npos);
        EXPECT_EQ(op.text.find("Scaling"), std::string::npos);
    }
    // Relative values for a K-a diagram: the Sref line and the scaling line.
    Picture r;
    r.s.tableEditor.display = model::CrackLoadingDisplay::Linear;
    r.s.analysisOptions.target = model::AnalysisTarget::KaDiagram;
    r.s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    // The scaling line on paper joins the captions of these two controls, so they are set before
    // drawing. The three blanks at the end of the first make the gap before "(N)".
    r.view.at("SHscal", 3).text = "Scaling Factor  k = 1.0   ";
    r.view.at("load_distr", 3).text = "(N)";
    r.table({0, 1}, {1, 0.5});
    ops = r.draw(printer);
    EXPECT_NE(text(ops, "S1/Sref = 1.0"), nullptr);
    EXPECT_NE(text(ops, "Sref = 50.0 MPa"), nullptr);
    EXPECT_NE(text(ops, "Scaling Factor  k = 1.0   (N)"), nullptr);
}

TEST(CrackLoadingPicture, PrinterRowsByPageRatio)
{
    struct Case {
        double width, height;
        double left, right;
    };
    // The drawing scale's left and right edges name the row.
    for (const Case &c : {Case{1000, 650, -410, 550}, Case{1000, 700, -400, 410}, Case{1000, 720, -400, 410},
                          Case{1000, 773, -410, 400}}) {
        // The ratio of height to width picks the row: 0.70 and 0.72 share one, while 0.65 and
        // 0.773 each have their own.
        Picture p;
        p.table({0, 1}, {1, 1});
        platform::RecordingSurface printer(c.width, c.height);
        printer.setRole(SurfaceRole::Printer);
        p.draw(printer);
        EXPECT_DOUBLE_EQ(printer.scaleLeft(), c.left) << c.height;
        EXPECT_DOUBLE_EQ(printer.scaleLeft() + printer.scaleWidth(), c.right) << c.height;
    }
}

TEST(CrackLoadingPicture, DrawingReplacesTheWorkingTable)
{
    Picture p;
    // Leftovers that differ from the accepted table in count, first value and value mode, so each
    // check below fails if its field is not overwritten.
    p.s.tableEditor.count = 7;
    p.s.tableEditor.value[1] = 99;
    p.s.tableEditor.valueMode = model::TableMode::Absolute;
    p.table({0, 0.3, 1}, {1, 2, 3});
    p.draw();
    EXPECT_EQ(p.s.tableEditor.count, 3);
    EXPECT_DOUBLE_EQ(p.s.tableEditor.value[1], 1);
    EXPECT_DOUBLE_EQ(p.s.tableEditor.x[2], 0.3);
    EXPECT_EQ(p.s.tableEditor.valueMode, model::TableMode::Relative);
}

TEST(CrackLoadingPicture, FewerThanTwoPointsDrawNoDistribution)
{
    Picture p;
    p.table({0.2}, {1});
    const auto ops = p.draw();
    EXPECT_TRUE(purpleLines(ops).empty());
    // The crack's own label is still drawn: a table too short for a curve leaves out the
    // distribution, not the whole picture.
    EXPECT_NE(text(ops, "a"), nullptr);
}

TEST(CrackLoadingPicture, ControlsOnThePicture)
{
    {
        Picture p;
        p.s.crackLoading.valueMode = model::TableMode::Absolute;
        p.table({0, 1}, {120, 80});
        p.draw();
        // An absolute value is part of the label's caption, so the box beside it is hidden. The
        // caption has two blanks after the equals sign where the paper line has one.
        EXPECT_EQ(p.view.at("CLO", 0).text, "S1 =  120.0 MPa");
        EXPECT_EQ(p.view.at("CLO", 1).text, "S2 =  80.0 MPa");
        EXPECT_FALSE(p.view.at("CLOt", 0).visible);
        EXPECT_FALSE(p.view.at("CLOt", 1).visible);
        EXPECT_TRUE(p.view.at("CLO", 2).visible); // absolute values for a life: Sref applies
    }
    // Relative values stand in the boxes beside the labels. Both displays show them, but only the
    // linear one leaves them open to typing; a table's end values are shown disabled.
    for (model::int16 display : {model::CrackLoadingDisplay::Linear, model::CrackLoadingDisplay::Table}) {
        Picture p;
        p.s.tableEditor.display = display;
        p.s.colours.geometry = 0x80FFFF;
        p.table({0, 1}, {1.2, 0.8});
        p.draw();
        EXPECT_EQ(p.view.at("CLO", 0).text, "S1/Sref =  ");
        EXPECT_EQ(p.view.at("CLOt", 0).text, "1.2");
        EXPECT_EQ(p.view.at("CLOt", 1).text, "0.8");
        EXPECT_TRUE(p.view.at("CLOt", 1).visible);
        EXPECT_EQ(p.view.at("CLOt", 0).enabled, display == model::CrackLoadingDisplay::Linear);
        EXPECT_EQ(p.view.at("CLOt", 1).enabled, display == model::CrackLoadingDisplay::Linear);
        EXPECT_EQ(p.view.at("CLOt", 0).backColour, 0x80FFFF);
        EXPECT_FLOAT_EQ(p.view.at("CLO", 0).left, 25.0f);
        EXPECT_FLOAT_EQ(p.view.at("CLOt", 1).top, 55.0f);
        // Sref 50 reads "50.0": 4 characters, 4.5 drawing units each.
        EXPECT_EQ(p.view.at("CLOt", 2).text, "50.0");
        // Turns the control's width back into drawing units: the picture is 400 pixels of 15 units
        // each for 350 drawing units, so 4 x 4.5 = 18 drawing units are about 308.6 control units.
        EXPECT_NEAR(p.view.at("CLOt", 2).width * 350 / (400 * 15), 18, 1e-3);
        EXPECT_EQ(p.view.at("CLO", 2).text, "Sref =  50.0 MPa");
        EXPECT_EQ(p.view.at("pic_CLO").toolTip, "Right click to change the display");
    }
    // The tool tip appears in the one row with a crack growth target and tips switched on. The
    // scaling controls appear in the one row with a K-a diagram, a probabilistic analysis and a
    // display of the loading rather than of residual stress.
    struct Tip {
        model::int16 target, tipMode, kind, display;
        bool tip, scaling;
    };
    const Tip tips[] = {
        {model::AnalysisTarget::KaDiagram, model::ToolTipMode::Show, model::AnalysisKind::Probabilistic,
         model::CrackLoadingDisplay::Linear, false, true},
        {model::AnalysisTarget::KaDiagram, model::ToolTipMode::Show, model::AnalysisKind::Probabilistic,
         model::CrackLoadingDisplay::Residual, false, false},
        {model::AnalysisTarget::KaDiagram, model::ToolTipMode::Show, model::AnalysisKind::Deterministic,
         model::CrackLoadingDisplay::Table, false, false},
        {model::AnalysisTarget::CrackGrowth, model::ToolTipMode::Hide, model::AnalysisKind::Probabilistic,
         model::CrackLoadingDisplay::Table, false, false},
        {model::AnalysisTarget::CrackGrowth, model::ToolTipMode::Show, model::AnalysisKind::Deterministic,
         model::CrackLoadingDisplay::Table, true, false},
    };
    for (const Tip &t : tips) {
        Picture p;
        p.s.analysisOptions.target = t.target;
        p.s.analysisOptions.analysisKind = t.kind;
        p.s.uiState.toolTipMode = t.tipMode;
        p.s.tableEditor.display = t.display;
        p.table({0, 1}, {1, 1});
        // The residual display draws from its own table, so both are filled and every row has a
        // distribution to draw.
        p.table({0, 1}, {1, 1}, p.s.residualStress);
        p.draw();
        EXPECT_EQ(p.view.at("pic_CLO").toolTip.empty(), !t.tip);
        EXPECT_EQ(p.view.at("SHscal", 3).visible, t.scaling);
        EXPECT_EQ(p.view.at("load_distr", 3).visible, t.scaling);
        // The caption is written even when the control is hidden, so it is checked in every row.
        EXPECT_EQ(p.view.at("SHscal", 3).text, "Scaling Factor  k = 1.0   ");
    }
}

} // namespace
} // namespace zemlo::cracktables
