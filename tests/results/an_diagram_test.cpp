/*
 * Draws the crack growth diagram onto recording surfaces and checks the operations, messages and
 * state that come out. The fixture writes an input text built from an AnSpec to a temporary file,
 * or points at a stored file, stores the path in the program state and calls the drawing routine
 * with a diagram surface, a panel surface and a recording view. Helpers then pick ticks, texts and
 * curve segments out of the recorded operations by exact position, colour and width. Program
 * state, host messages and the view live for a whole test, so later draws in one test build on
 * what earlier ones left there, while the two fixture surfaces are emptied by the redraw helper.
 */
#include "results/an_diagram.h"
#include "results/an_text.h"

#include "geometry/sketch_recorder.h"
#include "platform/files/host.h"
#include "units/units.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace zemlo;
using platform::DrawOp;
using Kind = platform::DrawOp::Kind;

namespace {

using results::testing::AnSpec;
using results::testing::anText;

using zemlo::results::testing::fixture;

// Stands in for the window: it answers size and caption queries with fixed values and stores what
// the drawing code sets, so a test can read it back after a draw. Values are overwritten on each
// call, so only the last setting for a name or index remains.
struct RecordingAnView : results::AnDiagramView {
    geometry::testing::RecordingSketchView sketch;
    std::map<std::string, std::vector<float>> placed;
    std::map<std::string, bool> shown;
    // PaperLayoutsFrameBothPanes expects these two captions as printed text, so a change here must
    // be repeated there.
    std::map<std::string, std::string> captions{{"frm_diag", "Crack Growth"}, {"frm_diag1", "Input Data"}};
    bool crosshair = false;
    // Starts as a word the tests do not expect, so finding an empty tip afterwards proves that
    // setDiagramPointer was called. The crosshair flag starts false and cannot prove that by
    // itself.
    std::string toolTip = "unset";
    std::map<int, std::pair<double, double>> lines;
    int matched = 0;

    void matchMainWindow() override { ++matched; }
    float innerWidth() override { return 10740; }
    float innerHeight() override { return 8000; }
    void place(const std::string &n, float l, float t, float w, float h) override { placed[n] = {l, t, w, h}; }
    void setVisible(const std::string &n, bool v) override { shown[n] = v; }
    // Looking up an unknown name inserts it with an empty caption, so such a query yields "" and
    // does not throw.
    std::string caption(const std::string &n) override { return captions[n]; }
    void setCaption(const std::string &n, const std::string &c) override { captions[n] = c; }
    void setDiagramPointer(bool cross, const std::string &tip) override
    {
        crosshair = cross;
        toolTip = tip;
    }
    void placePanelLine(int i, double x2, double y) override { lines[i] = {x2, y}; }
    void enablePrintForm() override {}
    geometry::SketchView &sketchView() override { return sketch; }
};

// Owns everything one draw needs. Recorded operations hold logical coordinates, not pixels: a tick
// at the right end of the cycle axis has x = 930 although the diagram surface is 800 wide.
struct AnDiagramFixture : ::testing::Test {
    // Must stay declared before scope, which is built from it. Members are destroyed in reverse
    // order, so the scope ends while the host still exists.
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    RecordingAnView view;
    platform::RecordingSurface diagram{800, 560}, panel{240, 560};
    std::filesystem::path dir;

    AnDiagramFixture()
    {
        state.layoutScale = {1.0f, 1.0f, 1.0f};
        // One folder per test: the tests run side by side in separate processes.
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name separates tests within one run and the process id separates runs, so no
        // two tests share t.pro.
        dir = std::filesystem::temp_directory_path() /
              ("an_diagram_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~AnDiagramFixture() override { std::filesystem::remove_all(dir); }

    void useText(const std::string &text)
    {
        const auto p = dir / "t.pro";
        // The stream is a temporary that closes at the end of this statement, so the text is
        // flushed to disk before a draw opens the file by its path.
        std::ofstream(p) << text;
        state.resultsView.anFile = p.string();
    }
    void draw(const AnSpec &s)
    {
        useText(anText(s));
        drawAgain();
    }
    // Repeats the draw with the current state and file. Only the recorded operations are cleared;
    // desktop.messages and the view keep their contents, which is why tests compare running
    // message totals. Clearing also invalidates pointers obtained earlier from textOp or redCurve.
    void drawAgain()
    {
        diagram.ops.clear();
        panel.ops.clear();
        results::DrawCrackGrowthDiagram(state, diagram, panel, view);
    }

    // Keeps the drawing order, so a test can check which texts follow one another.
    static std::vector<std::string> texts(const std::vector<DrawOp> &ops)
    {
        std::vector<std::string> t;
        for (const DrawOp &op : ops)
            if (op.kind == Kind::Text)
                t.push_back(op.text);
        return t;
    }
    // Compares whole strings, so "a/c" is not satisfied by "a/c = 1.0". Tests rely on this to tell
    // the axis title from the label with values.
    static bool has(const std::vector<DrawOp> &ops, const std::string &text)
    {
        for (const DrawOp &op : ops)
            if (op.kind == Kind::Text && op.text == text)
                return true;
        return false;
    }
    // Gives the first match, or null when the text was not drawn. The pointer refers into the
    // passed vector and lasts only until that vector changes.
    static const DrawOp *textOp(const std::vector<DrawOp> &ops, const std::string &text)
    {
        for (const DrawOp &op : ops)
            if (op.kind == Kind::Text && op.text == text)
                return &op;
        return nullptr;
    }
    // Lines of a colour from (x1, y1) straight down/left: the tick marks.
    std::vector<const DrawOp *> lines(double x1, double y1, double x2, double y2) const
    {
        std::vector<const DrawOp *> out;
        for (const DrawOp &op : diagram.ops)
            if (op.kind == Kind::Line && std::abs(op.x1 - x1) < 1e-3 && std::abs(op.y1 - y1) < 1e-3 &&
                std::abs(op.x2 - x2) < 1e-3 && std::abs(op.y2 - y2) < 1e-3)
                out.push_back(&op);
        return out;
    }
    // The x of every cycle tick of a given depth below the frame (y1 = -180).
    std::vector<double> cycleTicks(double depth) const
    {
        std::vector<double> xs;
        // A tick is vertical, starts on the lower frame edge and ends depth units below it: depth
        // 5 ends at y = -185 and is a major tick, depth 3 ends at -183 and is a minor one.
        for (const DrawOp &op : diagram.ops)
            if (op.kind == Kind::Line && op.y1 == -180 && std::abs(op.y2 - (-180 - depth)) < 1e-9 && op.x1 == op.x2)
                xs.push_back(op.x1);
        return xs;
    }
    // The y of every left minor tick (4 units long) of the crack-size axis.
    std::vector<double> minorSizeTicks() const
    {
        std::vector<double> ys;
        for (const DrawOp &op : diagram.ops)
            if (op.kind == Kind::Line && op.x1 == -30 && op.x2 == -34 && op.y1 == op.y2)
                ys.push_back(op.y1);
        return ys;
    }
    // The red a curve: the chain of red lines from the start point at the
    // left edge of the frame, each beginning where the last one ended.
    std::vector<const DrawOp *> redCurve() const
    {
        std::vector<const DrawOp *> out;
        for (const DrawOp &op : diagram.ops) {
            // The line width is read from the state, where the last draw left it, so call this
            // only after drawing and before changing the scale.
            if (op.kind != Kind::Line || op.colour != 0xFF || op.drawWidth != state.diagramScale.lineWidth)
                continue;
            // The first segment must start on the left edge and not run further left, which rules
            // out a tick from -30 to -34. Later ones must start exactly where the previous one
            // ended, so other red lines are skipped. Each record adds one segment, as the start
            // point is not a record: 501 records give 501 segments.
            const bool starts = out.empty() ? op.x1 == -30 && op.x2 >= -30
                                            : op.x1 == out.back()->x2 && op.y1 == out.back()->y2;
            if (starts)
                out.push_back(&op);
        }
        return out;
    }
};

TEST_F(AnDiagramFixture, VersionGateRefusesMinusOneAndAcceptsMinusOnePointOne)
{
    state.resultsView.anFile = fixture("old_v1_0.pro");
    drawAgain();
    EXPECT_TRUE(diagram.ops.empty());
    EXPECT_TRUE(panel.ops.empty());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Sorry, can't read the data... ");
    EXPECT_EQ(desktop.messages[0].title, "  a-N Results");
    EXPECT_EQ(desktop.messages[0].icon, platform::Icon::Error);
    // Even a refused file leaves its version, the source flag and the draw target in the state.
    EXPECT_TRUE(state.resultsView.fromANFile);
    EXPECT_FLOAT_EQ(state.resultsView.aNVersion, -1.0f);
    EXPECT_EQ(state.uiState.drawTarget, model::DrawTarget::ResultDiagram);

    state.resultsView.anFile = fixture("old_v1_1.pro");
    drawAgain();
    // Still one message, the one from the refused file, so the second file was accepted silently.
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(has(diagram.ops, "load cycles"));
}

TEST_F(AnDiagramFixture, OldVersionTwoShowsItsSingleLawValuesAndNoPointer)
{
    state.resultsView.anFile = fixture("old_v2.pro");
    drawAgain();
    EXPECT_TRUE(has(panel.ops, "( Paris - m/cyc,MPa )"));
    EXPECT_TRUE(has(panel.ops, "C =  "));
    EXPECT_TRUE(has(panel.ops, "7.0E-12"));
    EXPECT_TRUE(has(panel.ops, "n  =  3.1"));
    EXPECT_TRUE(has(panel.ops, "Kth = 5.0"));
    EXPECT_FALSE(view.crosshair);
    EXPECT_EQ(view.toolTip, "");
    // Cycles in the file are thousands: the record 3.5 at write frequency 1000.
    EXPECT_EQ(state.growthLoop.cycles, 3500);
}

TEST_F(AnDiagramFixture, CrossHairAndToolTipFromVersionMinusFour)
{
    AnSpec s;
    s.version = "-3";
    // Version -3 records carry three numbers; the version -4 ones below have two more at the end.
    s.records = {".5 0 1", "1 5 1.25", "2 12.345 2"};
    draw(s);
    EXPECT_FALSE(view.crosshair);
    EXPECT_EQ(view.toolTip, "");
    s.version = "-4";
    s.records = {".5 0 1 0 0", "1 5 1.25 0 0", "2 12.345 2 0 0"};
    draw(s);
    EXPECT_TRUE(view.crosshair);
    EXPECT_EQ(view.toolTip, "Right click to change the display");
    // Hiding tool tips empties the tip text but leaves the cross-hair on.
    state.uiState.toolTipMode = model::ToolTipMode::Hide;
    drawAgain();
    EXPECT_TRUE(view.crosshair);
    EXPECT_EQ(view.toolTip, "");
}

TEST_F(AnDiagramFixture, TwoParameterLawWithThreeSegments)
{
    AnSpec s;
    s.law = 3;
    s.kth = "2/4/6";
    s.cList = "1E-11/2E-11/3E-11";
    s.nList = "2.5/3/3.5";
    s.third = "1.5/2.5/3.5";
    draw(s);
    const DrawOp *c = textOp(panel.ops, "C =  ");
    ASSERT_NE(c, nullptr);
    const auto t = texts(panel.ops);
    const auto at = std::find(t.begin(), t.end(), "C =  ") - t.begin();
    // Stops the test before the indexing below could run past the end; if the label is absent, at
    // equals the size and this fails too.
    ASSERT_LT(at + 5, static_cast<long>(t.size()));
    EXPECT_EQ(t[at + 1], "1.0E-11");
    EXPECT_EQ(t[at + 2], "/");
    EXPECT_EQ(t[at + 3], "2.0E-11");
    EXPECT_EQ(t[at + 4], "/");
    EXPECT_EQ(t[at + 5], "3.0E-11");
    // The third value goes on the next line, indented.
    const DrawOp *third = &*std::find_if(panel.ops.begin(), panel.ops.end(),
                                         [](const DrawOp &op) { return op.text == "3.0E-11"; });
    const DrawOp *first = textOp(panel.ops, "1.0E-11");
    // y grows upwards, so the first value having the larger y means the third one stands 240 units
    // lower.
    EXPECT_NEAR(first->y1 - third->y1, 240, 1e-6);
    EXPECT_NEAR(third->x1, 800, 1e-6);
    EXPECT_TRUE(has(panel.ops, "Ga =  2.5/3.0/3.5"));
    EXPECT_TRUE(has(panel.ops, "p =  1.5/2.5/3.5"));
    EXPECT_TRUE(has(panel.ops, "Kth = 2.0/4.0/6.0"));
    EXPECT_TRUE(has(panel.ops, "( 2-Param - m/cyc,MPa )"));
}

TEST_F(AnDiagramFixture, UsUnitsConvertTheGrowthConstant)
{
    // C = 1e-11 (m/cyc, MPa sqrt m) with n = 3 in in/cyc and ksi sqrt in:
    // 1e-11 x 39.37 / 0.9101^3 = 5.223e-10.
    units::setUnitSystem(state.units, model::UnitSystem::US);
    AnSpec s;
    s.cList = "1E-11";
    s.nList = "3";
    draw(s);
    EXPECT_TRUE(has(panel.ops, "5.223E-10"));
}

TEST_F(AnDiagramFixture, EngineWrittenFileDrawsEveryRecord)
{
    state.resultsView.anFile = fixture("short_v10.pro");
    drawAgain();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(redCurve().size(), 4u);
    EXPECT_EQ(state.growthLoop.cycles, 2250); // 2.2505 x 1000 in single precision, halves to even
    // The draw also writes crack values from the file into the state, not just onto the surface.
    EXPECT_DOUBLE_EQ(state.crack.depth, 1.25);
    EXPECT_DOUBLE_EQ(state.crack.aspect, 0.5);
    EXPECT_TRUE(has(diagram.ops, "a/c = 0.5 - 0.5"));
    EXPECT_TRUE(has(panel.ops, "R-R/C-C/MSE(+)"));
}

TEST_F(AnDiagramFixture, TooManyRecordsWarnOnceAndDrawFiveHundredAndOne)
{
    AnSpec s;
    s.records.clear();
    for (int i = 1; i <= 501; ++i)
        s.records.push_back(std::to_string(0.01 * i) + " " + std::to_string(i) + " 1 0 0");
    draw(s);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(redCurve().size(), 501u);

    s.records.push_back("6 502 1 0 0");
    // The warning is shown once per reset of this flag. Clearing it lets the draw below warn; the
    // redraw after that leaves it set, so the message count stays at 1.
    state.resultsView.tooManyWarned = 0;
    draw(s);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "The number of data too big.\r   Can't read all data...");
    EXPECT_EQ(desktop.messages[0].title, "Crack Growth Results");
    EXPECT_EQ(desktop.messages[0].icon, platform::Icon::Warning);
    EXPECT_EQ(redCurve().size(), 501u);
    drawAgain();
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(redCurve().size(), 501u);
}

// One final crack size, as text for the record, with the labels and the number of minor ticks its
// axis must have.
struct SizeAxisCase {
    const char *af;
    std::vector<std::string> labels;
    int minorTicks;
};

TEST_F(AnDiagramFixture, CrackSizeAxisFollowsTheFinalCrack)
{
    const SizeAxisCase cases[] = {
        {"12.5", {"0.0", "10.0", "20.0"}, 20}, // minor ticks every 1 mm up to 20
        {"5", {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0"}, 50},
        {".5", {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}, 50},
    };
    for (const SizeAxisCase &c : cases) {
        SCOPED_TRACE(c.af);
        AnSpec s;
        // The last record's size sets the axis range: 12.5 goes up to 20, while 5 and .5 already
        // sit on a round end and are kept.
        s.records = {".1 0 1 0 0", std::string(c.af) + " 10 2 0 0"};
        draw(s);
        for (const std::string &l : c.labels)
            EXPECT_TRUE(has(diagram.ops, l)) << l;
        EXPECT_EQ(static_cast<int>(minorSizeTicks().size()), c.minorTicks);
    }
}

TEST_F(AnDiagramFixture, CycleAxisTicks)
{
    AnSpec s;
    s.records = {".5 0 1 0 0", "2 12.345 2 0 0"};
    draw(s);
    // Nf 12,345: one major tick at 10000 and minor ticks every 1000 to 12000.
    const double xs = 960.0 / 12345;
    const auto major = cycleTicks(5);
    ASSERT_EQ(major.size(), 1u);
    EXPECT_NEAR(major[0], -30 + 10000 * xs, 1e-6);
    const auto minor = cycleTicks(3);
    ASSERT_EQ(minor.size(), 12u);
    EXPECT_NEAR(minor.back(), -30 + 12000 * xs, 1e-6);
    EXPECT_TRUE(has(diagram.ops, "Nf =  1.2345E+4 cyc"));

    s.records = {".5 0 1 0 0", "2 .1 2 0 0"};
    draw(s);
    const auto end = cycleTicks(5);
    // A life of .1 thousand is 100 cycles, itself a major mark, so the tick falls on the right end
    // of the axis: -30 + 960 = 930.
    ASSERT_EQ(end.size(), 1u);
    EXPECT_NEAR(end[0], -30 + 960, 1e-6);
}

TEST_F(AnDiagramFixture, AspectAxisRangeByTheLargestAspect)
{
    AnSpec s;
    // The ratio is the first number over the third: .5/1 = 0.5, then 1/1 = 1.0. Exactly 1.0 still
    // fits the axis ending at 1.0, while 1.01/1 in the second draw needs the one ending at 2.0.
    s.records = {".5 0 1 0 0", "1 5 1 0 0"}; // a/c 0.5 then 1.0
    draw(s);
    EXPECT_TRUE(has(diagram.ops, "a/c"));
    EXPECT_TRUE(has(diagram.ops, "1.0"));
    EXPECT_FALSE(has(diagram.ops, "2.0"));
    s.records = {".5 0 1 0 0", "1.01 5 1 0 0"};
    draw(s);
    EXPECT_TRUE(has(diagram.ops, "2.0"));
}

TEST_F(AnDiagramFixture, WeldedJointHasNoAspectAxisCurveOrFronts)
{
    for (int weld : {2, 3, 5}) {
        SCOPED_TRACE(weld);
        AnSpec s;
        s.component = 2;
        s.weldType = weld;
        s.twoDimensional = 0;
        s.kt = "2.5";
        // With twoDimensional at 0 a record has four numbers, without the third column that the
        // aspect ratio is taken from.
        s.records = {".5 0 0 0", "1 5 0 0", "2 12 0 0"};
        draw(s);
        EXPECT_TRUE(has(diagram.ops, "a/c = 1.0"));
        EXPECT_FALSE(has(diagram.ops, "a/c"));
        // Checks both ways: weld type 2 must not show the Kt text, types 3 and 5 must.
        EXPECT_EQ(has(diagram.ops, "Kt =  2.5  (C)"), weld >= 3);
        for (const DrawOp &op : diagram.ops) {
            // (the welded joint's own sketch fills in light grey too)
            EXPECT_FALSE(op.kind == Kind::Box && op.colour == 0xC0C0C0) << "no crack-front section";
            // Looks for thin, black, slanted lines within the frame. Frame edges and ticks are
            // horizontal or vertical, so the x1 != x2 and y1 != y2 tests leave them out.
            EXPECT_FALSE(op.kind == Kind::Line && op.colour == 0 && op.x1 >= -30 && op.y1 >= -180 &&
                         op.x1 < 930 && op.y2 < 160 && op.drawWidth == 1 && op.x1 != op.x2 && op.y1 != op.y2)
                << "no a/c curve";
        }
        EXPECT_TRUE(has(panel.ops, "Specimen Loading"));
        EXPECT_TRUE(has(panel.ops, "TENSION"));
    }
}

TEST_F(AnDiagramFixture, SpecimenShowsForcesAndTension)
{
    AnSpec s;
    s.component = 4;
    s.twoDimensional = 0;
    s.records = {"5 0 0 0", "6 5 0 0", "8 12 0 0"};
    draw(s);
    EXPECT_TRUE(has(panel.ops, "Fmax = 50.0 kN"));
    EXPECT_TRUE(has(panel.ops, "Fmin  = -50.0 kN"));
    EXPECT_TRUE(has(panel.ops, "Specimen Loading"));
    EXPECT_TRUE(has(panel.ops, "TENSION"));
}

TEST_F(AnDiagramFixture, CrackFrontsOfCornerAndEmbeddedCracks)
{
    AnSpec corner;
    corner.plateCase = 5;
    draw(corner);
    // The section ends at X0 + 700 for the corner crack; the fronts are
    // cut at the corner by a background box over the right half.
    bool halfSection = false, cut = false;
    for (const DrawOp &op : diagram.ops) {
        if (op.kind == Kind::Box && op.colour == 0xC0C0C0 && op.x2 == 670)
            halfSection = true;
        if (op.kind == Kind::Box && op.x1 == 670 && op.x2 == 870 && op.filledWithLineColour)
            cut = true;
    }
    EXPECT_TRUE(halfSection);
    EXPECT_TRUE(cut);

    AnSpec embedded;
    embedded.component = 5;
    draw(embedded);
    bool dotted = false;
    int fronts = 0;
    for (const DrawOp &op : diagram.ops) {
        if (op.kind == Kind::Box && op.drawStyle == platform::DrawStyle::Dot)
            dotted = true;
        if (op.kind == Kind::Circle && op.colour == 0xFF && op.x1 == 670)
            ++fronts;
    }
    EXPECT_TRUE(dotted);
    EXPECT_EQ(fronts, 3);
    EXPECT_TRUE(has(diagram.ops, "t = inf "));
}

TEST_F(AnDiagramFixture, NoGrowthDrawsFramesAndSaysSo)
{
    AnSpec s;
    s.records = {};
    draw(s);
    EXPECT_TRUE(has(diagram.ops, "load cycles"));
    EXPECT_TRUE(has(panel.ops, "Material: da/dN-data"));
    EXPECT_TRUE(redCurve().empty());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find("no crack growth"), std::string::npos);

    // A single record at 0 cycles gives no life to plot, so it is reported like an empty list and
    // the message total rises to 2.
    s.records = {".5 0 1 0 0"}; // life 0
    draw(s);
    EXPECT_TRUE(redCurve().empty());
    EXPECT_EQ(desktop.messages.size(), 2u);
}

TEST_F(AnDiagramFixture, BrokenFilesNameTheFileAndKeepTheWindow)
{
    diagram.ops.clear();
    state.resultsView.anFile = (dir / "missing.pro").string();
    results::DrawCrackGrowthDiagram(state, diagram, panel, view);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find("missing.pro"), std::string::npos);
    EXPECT_TRUE(diagram.ops.empty());

    std::string text = anText(AnSpec{});
    // Cuts the text just after "Ste", so the file opens but ends in the middle of the header.
    useText(text.substr(0, text.find("Steel") + 3)); // truncated in the header
    drawAgain();
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_NE(desktop.messages[1].text.find("t.pro"), std::string::npos);
}

TEST_F(AnDiagramFixture, PaperLayoutsFrameBothPanes)
{
    // A4 is 297 x 210 mm; 297 / 25.4 x 96 is about 1123 and 210 / 25.4 x 96 about 794.
    platform::RecordingSurface page{1123, 794}; // landscape A4 at 96 dpi
    page.setRole(platform::SurfaceRole::Printer);
    useText(anText(AnSpec{}));
    // The same page serves as both surfaces, so the operations of both panes end up in one list. A
    // clear by either pane would wipe the other's drawing, hence the check below.
    results::DrawCrackGrowthDiagram(state, page, page, view);
    EXPECT_TRUE(has(page.ops, "Crack Growth"));
    EXPECT_TRUE(has(page.ops, "Input Data"));
    EXPECT_EQ(state.diagramScale.lineWidth, 8);
    EXPECT_EQ(state.diagramScale.originY, -180.0f);
    bool cleared = false;
    for (const DrawOp &op : page.ops)
        cleared = cleared || op.kind == Kind::Clear;
    EXPECT_FALSE(cleared);
}

} // namespace

// The cycle axis keeps to the marks the surface can show: Nf 12,345 has the
// major row 1 .. 1 (10000) and the minor row 1 .. 12 (every 1000). A surface
// 10 pixels wide shows the major tick but not the 12 minor ones.
TEST_F(AnDiagramFixture, TickRowsKeepToTheMarksTheSurfaceShows)
{
    AnSpec s;
    s.records = {".5 0 1 0 0", "2 12.345 2 0 0"};
    useText(anText(s));
    // Uses its own surfaces because the fixture's diagram has a fixed size, and cycleTicks reads
    // only that one; the lambda below repeats its test on narrow.
    platform::RecordingSurface narrow{10, 560}, side{240, 560};
    results::DrawCrackGrowthDiagram(state, narrow, side, view);
    const auto count = [&](double depth) {
        std::size_t n = 0;
        for (const DrawOp &op : narrow.ops)
            if (op.kind == Kind::Line && op.y1 == -180 && std::abs(op.y2 - (-180 - depth)) < 1e-9 && op.x1 == op.x2)
                ++n;
        return n;
    };
    EXPECT_EQ(count(5), 1u);
    // The minor row is dropped as a whole, not thinned out to the marks that would fit.
    EXPECT_EQ(count(3), 0u);
}
