#include "results/sif_diagram.h"

#include "../geometry/sketch_recorder.h"
#include "platform/files/host.h"
#include "results/an_text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

using namespace zemlo;
using platform::DrawOp;
using results::testing::AnSpec;
using results::testing::anText;
using Kind = platform::DrawOp::Kind;
namespace fs = std::filesystem;

namespace {

struct RecordingSifView : results::SifDiagramView {
    geometry::testing::RecordingSketchView sketch;
    std::map<std::string, std::vector<float>> placed;
    std::map<std::string, bool> shown;
    std::map<std::string, int> back;
    std::map<std::string, std::string> captions{{"frm_geom", "Component & Crack Geometry"}};
    std::vector<float> form;
    bool crosshair = false;
    std::string toolTip = "unset";
    int defaultPointers = 0;
    std::function<void()> onPointer; // runs when the a-K diagram sets pic_geom's pointer

    float mainWidth() override { return 12000; }
    float mainHeight() override { return 9000; }
    void placeForm(float l, float t, float w, float h) override { form = {l, t, w, h}; }
    float formWidth() override { return form.empty() ? 0 : form[2]; }
    float innerWidth() override { return form.empty() ? 0 : form[2] - 120; }
    float innerHeight() override { return form.empty() ? 0 : form[3] - 600; }
    void place(const std::string &n, float l, float t, float w, float h) override { placed[n] = {l, t, w, h}; }
    void setLeft(const std::string &n, float l) override { placed[n] = {l}; }
    void setVisible(const std::string &n, bool v) override { shown[n] = v; }
    void setBackColour(const std::string &n, int c) override { back[n] = c; }
    std::string caption(const std::string &n) override { return captions[n]; }
    void setCaption(const std::string &n, const std::string &c) override { captions[n] = c; }
    void setGeomPointer(bool cross, const std::string &tip) override
    {
        crosshair = cross;
        toolTip = tip;
        if (onPointer)
            onPointer();
    }
    void setDefaultPointer() override { ++defaultPointers; }
    void enablePrintForm() override {}
    geometry::SketchView &sketchView() override { return sketch; }
};

// Screen layout of both diagrams: box (-20, -95) 910 by 285.
constexpr double X0 = -20, Y0 = -95, W = 910, YT = 190;

struct SifFixture : ::testing::Test {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    RecordingSifView view;
    platform::RecordingSurface surface{900, 400};
    fs::path dir;

    SifFixture()
    {
        state.layoutScale = {1.0f, 1.0f, 1.0f};
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("sif_diagram_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        state.dataPaths.workFolder = dir.string() + "/";
        // An edge crack in a plate, one point, residual stress neglected.
        state.geometry.componentClass = model::GeometryClass::Plate;
        state.geometry.crackCase = model::CrackCase::Edge;
        state.geometry.ellipticalCrack = 0;
        state.analysisOptions.residualStress = model::EffectOption::Neglect;
        state.nominal.initialCrack = 1;
        state.crack.finalDepth = 5;
        state.akTable = {10, 0, 1.2f, 0};
    }
    ~SifFixture() override { fs::remove_all(dir); }

    // kvera.res with rows of three (or five) numbers.
    void table(const std::vector<std::string> &rows)
    {
        std::ofstream out(dir / "kvera.res", std::ios::binary);
        out << "\"Job\"\r\nPLATE\r\nEDGE CRACK\r\nCRACK LOADING: Linear\r\nSTRESS [MPa] = 50 \r\n";
        for (const std::string &r : rows)
            out << r << "\r\n";
    }
    void drawSif()
    {
        surface.ops.clear();
        results::DrawSifDiagram(state, surface, view);
    }
    void drawAk(const AnSpec &spec)
    {
        std::ofstream(dir / "t.pro") << anText(spec);
        state.resultsView.anFile = (dir / "t.pro").string();
        surface.ops.clear();
        results::DrawMaxSifDiagram(state, surface, view);
    }

    bool has(const std::string &text) const
    {
        return std::any_of(surface.ops.begin(), surface.ops.end(),
                           [&](const DrawOp &op) { return op.kind == Kind::Text && op.text == text; });
    }
    const DrawOp *textOp(const std::string &text) const
    {
        for (const DrawOp &op : surface.ops)
            if (op.kind == Kind::Text && op.text == text)
                return &op;
        return nullptr;
    }
    // The numbers printed right of the box (the K axis), bottom to top.
    std::vector<std::string> kLabels() const
    {
        std::vector<std::pair<double, std::string>> found;
        for (const DrawOp &op : surface.ops)
            if (op.kind == Kind::Text && op.x1 > X0 + W && op.font.size == 8)
                found.emplace_back(op.y1, op.text);
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (const auto &f : found)
            out.push_back(f.second);
        return out;
    }
    std::vector<std::string> fLabels() const
    {
        std::vector<std::pair<double, std::string>> found;
        for (const DrawOp &op : surface.ops)
            if (op.kind == Kind::Text && op.x1 < X0 && op.font.size == 8)
                found.emplace_back(op.y1, op.text);
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (const auto &f : found)
            out.push_back(f.second);
        return out;
    }
    // Horizontal ticks leaving an edge at x to the given length.
    std::vector<double> ticks(double x, double length) const
    {
        std::vector<double> ys;
        for (const DrawOp &op : surface.ops)
            if (op.kind == Kind::Line && op.y1 == op.y2 && std::abs(op.x1 - x) < 1e-9 &&
                std::abs(op.x2 - (x + length)) < 1e-9)
                ys.push_back(op.y1);
        std::sort(ys.begin(), ys.end());
        return ys;
    }
    // x of the vertical ticks hanging `depth` below y.
    std::vector<double> crackTicks(double y, double depth) const
    {
        std::vector<double> xs;
        for (const DrawOp &op : surface.ops)
            if (op.kind == Kind::Line && op.x1 == op.x2 && std::abs(op.y1 - y) < 1e-9 &&
                std::abs(op.y2 - (y - depth)) < 1e-9)
                xs.push_back(op.x1);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // A curve: the chain of lines of a colour and width from the box's left
    // edge, each starting where the last one ended.
    std::vector<const DrawOp *> curve(int colour, int width) const
    {
        std::vector<const DrawOp *> out;
        for (const DrawOp &op : surface.ops) {
            if (op.kind != Kind::Line || op.colour != colour || op.drawWidth != width)
                continue;
            const bool next = out.empty() ? op.x1 == X0 : op.x1 == out.back()->x2 && op.y1 == out.back()->y2;
            if (next)
                out.push_back(&op);
        }
        return out;
    }
    bool dottedZeroLine(double y) const
    {
        return std::any_of(surface.ops.begin(), surface.ops.end(), [&](const DrawOp &op) {
            return op.kind == Kind::Line && op.drawStyle == platform::DrawStyle::Dot && op.colour == 0x808080 &&
                   op.x1 == X0 && op.x2 == X0 + W && std::abs(op.y1 - y) < 1e-3;
        });
    }
};

std::vector<double> expectedXs(std::initializer_list<double> lengths, double a0, double af)
{
    std::vector<double> xs;
    for (double v : lengths)
        xs.push_back(X0 + W * (v - a0) / (af - a0));
    return xs;
}

void expectNear(const std::vector<double> &got, const std::vector<double> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

} // namespace

// The K axis from the table's extremes: steps, counts and minor ticks.
TEST_F(SifFixture, KAxisStepsFromTheTableExtremes)
{
    table({" 1 1 1", " 5 2 1"});
    struct Case {
        float kMax, kMin;
        std::vector<std::string> labels;
        int minorTicks;
    };
    const std::vector<Case> cases = {
        {0, 0, {"0", "1"}, 10},
        {20, -50, {"-50", "-40", "-30", "-20", "-10", "0", "10", "20"}, 14}, // every 5
        {100, 0, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}, 0},
        {450, 0, {"0", "100", "200", "300", "400", "500"}, 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kMax);
        state.akTable = {c.kMax, c.kMin, 1.2f, 0};
        drawSif();
        EXPECT_EQ(kLabels(), c.labels);
        EXPECT_EQ(ticks(X0 + W, 3).size(), static_cast<std::size_t>(c.minorTicks));
        // The table is as it was.
        EXPECT_EQ(state.akTable.kMax, c.kMax);
        EXPECT_EQ(state.akTable.kMin, c.kMin);
        EXPECT_EQ(state.akTable.fMax, 1.2f);
    }
    // kMax 20, kMin -50: yTopK 100, seven steps of 10; zero line five up.
    state.akTable = {20, -50, 1.2f, 0};
    drawSif();
    const double sK = (100 - Y0) / 7 / 10;
    EXPECT_NEAR(state.diagramScale.originY, Y0 + 50 * sK, 1e-4);
    const auto minors = ticks(X0 + W, 3);
    EXPECT_NEAR(minors[1] - minors[0], 5 * sK, 1e-9);
}

// A K point lies at yZ + kA * sf * sK, in SI and in US units; the F point at
// yZ + fA * sF.
TEST_F(SifFixture, CurvePointsInSiAndUsUnits)
{
    table({" 1 10 0.6", " 3 20 0.9", " 5 30 1.2"});
    state.akTable = {30, 0, 1.2f, 0};
    for (float sf : {1.0f, 0.9101f}) {
        SCOPED_TRACE(sf);
        state.units.sifFactor = sf;
        drawSif();
        const auto k = curve(0xFF, 2);
        ASSERT_EQ(k.size(), 3u);
        // |K| 30 sf: dK 10, three (US: three) steps up to yTopK 130.
        const double pK = std::ceil(30 * sf / 10);
        const double sK = (130 - Y0) / pK / 10;
        EXPECT_NEAR(k[1]->y2, Y0 + 20 * sf * sK, 1e-3);
        EXPECT_NEAR(k[2]->x2, X0 + W, 1e-9);
        EXPECT_EQ(k[0]->x1, X0); // from the left edge
    }
    // The F curve in a colour of its own, not the K curve's red.
    EXPECT_TRUE(curve(0xFF, 1).empty()) << "F drawn in K's colour";
    const auto f = curve(0x008000, 1);
    ASSERT_EQ(f.size(), 3u);
    // F: dF 1, two steps (1.2 rounded up) from the zero line to 110.
    EXPECT_NEAR(f[2]->y2, Y0 + 1.2 * (110 - Y0) / 2, 1e-3);
}

TEST_F(SifFixture, CrackAxisTicksFromTheCrackRange)
{
    table({" 1 1 1"});
    state.nominal.initialCrack = 0.5;
    state.crack.finalDepth = 5;
    drawSif();
    const double yZ = state.diagramScale.originY;
    expectNear(crackTicks(yZ, 4), expectedXs({1, 2, 3, 4, 5}, 0.5, 5));
    EXPECT_EQ(crackTicks(yZ, 2).size(), 46u); // every 0.1 mm from 0.5 on
    state.nominal.initialCrack = 1;
    state.crack.finalDepth = 25;
    drawSif();
    expectNear(crackTicks(yZ, 4), expectedXs({10, 20}, 1, 25));
    expectNear(crackTicks(yZ, 2), expectedXs({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 1, 25));
}

// The legend's long names (a crack-loading table's, a residual stress
// table's) stay whole inside the plot box, in smaller type where they are
// too long for it, clear of the K axis numbers beside it.
TEST_F(SifFixture, LongTableNamesStayInsideThePlotBox)
{
    table({" 1 1 1", " 5 2 1.1"});
    state.crackLoading.kind = model::CrackLoadingKind::Table;
    state.crackLoading.name = "Weld toe stress from the shell model, load case 3";
    state.analysisOptions.residualStress = model::EffectOption::Account;
    state.residualStress.name = "As-welded residual stress, BS 7910 profile";
    state.akTable = {20, 0, 1.2f, 0};
    drawSif();
    for (const std::string &text :
         {state.crackLoading.name, "Resid. Stress: " + state.residualStress.name}) {
        SCOPED_TRACE(text);
        const DrawOp *op = textOp(text);
        ASSERT_NE(op, nullptr) << "not drawn whole";
        const platform::SurfaceFont keep = surface.font;
        surface.font = op->font;
        const double right = op->x1 + std::abs(surface.textWidth(text));
        surface.font = keep;
        EXPECT_LE(right, X0 + W) << "past the plot box";
        EXPECT_LT(op->font.size, 9.0) << "not made smaller";
    }
}

TEST_F(SifFixture, FAxisStepsAndPatterns)
{
    table({" 1 1 0.01"});
    struct Case {
        float fMax;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {0.04f, {"0.0", "0.02"}},
        {0.08f, {"0.0", "0.1"}},
        {0.5f, {"0.0", "1.0"}},
        {12.0f, {"0.0", "10.0", "20.0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fMax);
        state.akTable = {10, 0, c.fMax, 0};
        drawSif();
        EXPECT_EQ(fLabels(), c.labels);
    }
}

TEST_F(SifFixture, LegendsByPointsGeometryAndResidualStress)
{
    table({" 1 1 1 1 1", " 5 2 1 1 1"});
    // One point: "K" and " F", one sample line each.
    table({" 1 1 1", " 5 2 1"});
    drawSif();
    EXPECT_TRUE(has("K") && has(" F"));
    EXPECT_FALSE(has("Kb") || has("Fb") || has("Ka"));
    EXPECT_TRUE(has("[MPaVm]"));
    EXPECT_TRUE(has("W =  100.0 mm"));
    EXPECT_TRUE(has("Crack Loading: "));
    EXPECT_TRUE(has("Linear (1.0,1.0)"));
    EXPECT_TRUE(has("Sref = 50.0 MPa"));

    // Two points (a semi-elliptical crack): "Ka", "Kb", "Fa", "Fb", the blue
    // curves while a/c is above 0.00001; rows of five numbers.
    state.geometry.crackCase = model::CrackCase::SemiElliptical;
    state.geometry.ellipticalCrack = 1;
    state.crack.initialAspect = 0.5;
    table({" 1 1 1 2 0.5", " 5 2 1 3 0.6"});
    drawSif();
    EXPECT_TRUE(has("Ka") && has("Kb") && has("Fa") && has("Fb"));
    EXPECT_TRUE(has("a/c = 0.5"));
    EXPECT_TRUE(has("t   =   10.0 mm"));
    EXPECT_EQ(curve(0xFF0000, 2).size(), 2u);
    state.crack.initialAspect = 0.00001;
    drawSif();
    EXPECT_TRUE(has("Kb"));
    EXPECT_TRUE(curve(0xFF0000, 2).empty());

    // Residual stress accounted: no F axis, " K" top left, K ticks on both
    // edges, the dotted zero line when kMin < 0.
    state.analysisOptions.residualStress = model::EffectOption::Account;
    state.residualStress.name = "Weld";
    state.akTable = {20, -50, 1.2f, -0.2f};
    drawSif();
    EXPECT_TRUE(has(" K"));
    EXPECT_FALSE(has("Fa"));
    EXPECT_TRUE(fLabels().empty());
    EXPECT_EQ(ticks(X0, -7).size(), 8u);
    EXPECT_TRUE(dottedZeroLine(state.diagramScale.originY));
    EXPECT_TRUE(has("Resid. Stress: Weld"));
    EXPECT_TRUE(has("Sref = 100 MPa"));

    // Embedded crack, cylinder and specimen rows.
    state.analysisOptions.residualStress = model::EffectOption::Neglect;
    state.geometry.componentClass = model::GeometryClass::EmbeddedCrack;
    drawSif();
    EXPECT_TRUE(has("t   =  inf ") && has("W  = inf"));
    state.geometry.componentClass = model::GeometryClass::Cylinder;
    state.dimensions.width[model::GeometryClass::Cylinder] = 250;
    drawSif();
    EXPECT_TRUE(has("Ri  =   250.0 mm"));
    state.geometry.componentClass = model::GeometryClass::StandardSpecimen;
    state.geometry.ellipticalCrack = 0;
    table({" 1 1 1", " 5 2 1"});
    drawSif();
    EXPECT_TRUE(has("W =  100.0 mm") && has("t   =   10.0 mm"));
    EXPECT_TRUE(has("Force = 50.0 kN"));
    EXPECT_FALSE(has("Crack Loading: "));
}

// A plate corner crack with the flag 0 has five-number rows.
TEST_F(SifFixture, PlateCornerCrackWithFlagZeroReadsFiveNumbers)
{
    state.geometry.crackCase = model::CrackCase::Corner;
    table({" 1 1 1 1 1", " 5 2 1 1 1"});
    drawSif();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(curve(0xFF, 2).size(), 2u);
}

// A table that fails to read: the message names it; frame, legend and axes
// stay; the pointer comes back. A zero crack range: no ticks, no curves, no
// division.
TEST_F(SifFixture, FailingTableAndZeroRange)
{
    drawSif(); // no kvera.res
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find((dir / "kvera.res").string()), std::string::npos);
    EXPECT_EQ(desktop.messages[0].title, results::kSifTableTitle);
    EXPECT_TRUE(has("K") && has("Crack DEPTH"));
    EXPECT_FALSE(kLabels().empty());
    EXPECT_GE(view.defaultPointers, 1);

    desktop.messages.clear();
    table({" 1 1 1", " 5 x 1"});
    drawSif();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find("Line 7"), std::string::npos) << desktop.messages[0].text;
    EXPECT_NE(desktop.messages[0].text.find("kvera.res"), std::string::npos);
    EXPECT_TRUE(curve(0xFF, 2).empty()); // a damaged table draws no curve

    desktop.messages.clear();
    state.crack.finalDepth = state.nominal.initialCrack;
    drawSif();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(crackTicks(state.diagramScale.originY, 4).empty());
    EXPECT_TRUE(curve(0xFF, 2).empty());
    EXPECT_FALSE(kLabels().empty());
}

TEST_F(SifFixture, ScreenLayoutAndPaperFrames)
{
    table({" 1 1 1"});
    state.colours.diagrams = 0x123456;
    drawSif();
    EXPECT_EQ(view.form, (std::vector<float>{1200, 900, 9600, 7200}));
    EXPECT_FALSE(view.shown["frm_diag"] || view.shown["frm_rand"] || view.shown["cmd_ok"] || view.shown["List1"] ||
                 view.shown["txt_geom(6)"]);
    EXPECT_TRUE(view.shown["frm_geom"] && view.shown["pic_geom"]);
    EXPECT_EQ(view.back["pic_geom"], 0x123456);
    EXPECT_FLOAT_EQ(view.placed["cmd_ok"][0], 0.34f * 9600);
    EXPECT_FLOAT_EQ(view.placed["pic_geom"][2], 0.975f * 9480);

    // A landscape A4 page (ratio 0.707): the frame is 0.85 of the width by
    // 0.75 of the height, the frm_geom caption over its top edge.
    platform::RecordingSurface page{1123, 794};
    page.setRole(platform::SurfaceRole::Printer);
    view.captions["frm_geom"] = "SIF versus Crack DEPTH";
    results::DrawSifDiagram(state, page, view);
    const float pw = 1123 * 15.0f, ph = 794 * 15.0f;
    const auto frame = std::find_if(page.ops.begin(), page.ops.end(), [](const DrawOp &op) {
        return op.kind == Kind::Box && op.x1 == 0 && op.y1 == 0;
    });
    ASSERT_NE(frame, page.ops.end());
    EXPECT_NEAR(frame->x2, 0.85f * pw, 0.01);
    EXPECT_NEAR(frame->y2, 0.75f * ph, 0.01);
    int titles = 0;
    for (const DrawOp &op : page.ops)
        titles += op.kind == Kind::Text && op.text == "SIF versus Crack DEPTH" && op.font.bold && op.font.italic;
    EXPECT_EQ(titles, 2);
}

// ---------------------------------------------------------------- a-K diagram

namespace {
std::vector<std::string> records(int n, double a0, double da, double k0, double dk)
{
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i) {
        const double a = a0 + i * da;
        r.push_back(std::to_string(a) + " " + std::to_string(i) + " " + std::to_string(2 * a) + " " +
                    std::to_string(k0 + i * dk) + " " + std::to_string(0.5 * (k0 + i * dk)));
    }
    return r;
}
} // namespace

TEST_F(SifFixture, AkRefusesEqualSizesWithTheDefaultPointer)
{
    AnSpec s;
    s.records = {"1 0 2 10 5"};
    drawAk(s);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Sorry, can't draw a-K diagram (af = ao).\rSee the numeric results...");
    EXPECT_EQ(desktop.messages[0].title, " a-K Diagram");
    EXPECT_EQ(desktop.messages[0].icon, platform::Icon::Information);
    EXPECT_EQ(view.defaultPointers, 1);
    EXPECT_TRUE(std::none_of(surface.ops.begin(), surface.ops.end(),
                             [](const DrawOp &op) { return op.kind == Kind::Box && op.x1 == X0; }));
    EXPECT_EQ(state.uiState.showMode, model::ShowMode::AkResults);
    s.records = {"2 0 4 10 5", "2 1 4 11 5"};
    drawAk(s);
    EXPECT_EQ(desktop.messages.size(), 2u);
}

TEST_F(SifFixture, AkCountsAtMost500RecordsAndLeavesTheRange)
{
    AnSpec s;
    s.records = records(501, 1, 0.01, 5, 0.1);
    drawAk(s);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(state.resultsView.rowCount, 500);
    EXPECT_EQ(curve(0xFF, 2).size(), 500u);
    EXPECT_FLOAT_EQ(state.akTable.kMax, 5 + 499 * 0.1f);
    EXPECT_EQ(state.akTable.kMin, 0.0f);
    EXPECT_EQ(view.captions["frm_geom"], "Max SIF versus Crack  Depth");
    EXPECT_TRUE(view.crosshair);
    EXPECT_EQ(view.toolTip, "Right click to change the display");
    EXPECT_EQ(state.diagramScale.originY, Y0); // zero at the bottom
    // Version -3: no K columns, every K 0: labels 0 and 1, no zero line, no tool tip.
    AnSpec old;
    old.version = "-3";
    old.records = {"1 0 2", "2 1 4"};
    drawAk(old);
    EXPECT_EQ(kLabels(), (std::vector<std::string>{"0", "1"}));
    EXPECT_FALSE(dottedZeroLine(Y0));
    EXPECT_FALSE(view.crosshair);
    EXPECT_EQ(view.toolTip, "");
}

TEST_F(SifFixture, AkKAxisCases)
{
    struct Case {
        const char *name;
        std::vector<std::string> recs;
        std::vector<std::string> labels;
        std::size_t rightMinors;
        bool zeroLine;
    };
    const std::vector<Case> cases = {
        {"0 to 450", {"1 0 2 0 0", "5 1 10 450 300"}, {"0", "100", "200", "300", "400", "500"}, 25, false},
        {"20 and -50",
         {"1 0 2 20 -50", "5 1 10 10 -10"},
         {"-50", "-40", "-30", "-20", "-10", "0", "10", "20"},
         14,
         true},
        {"below 1", {"1 0 2 .5 .2", "5 1 10 .8 .3"}, {"0", "1"}, 10, false},
        {"exactly 10", {"1 0 2 1 1", "5 1 10 10 5"}, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 0,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnSpec s;
        s.records = c.recs;
        drawAk(s);
        EXPECT_EQ(kLabels(), c.labels);
        EXPECT_EQ(ticks(X0 + W, 3).size(), c.rightMinors);
        EXPECT_EQ(dottedZeroLine(state.diagramScale.originY), c.zeroLine);
    }
    // Exactly 10 with kMin 0: the minor step stays 0, no minor crack ticks.
    EXPECT_TRUE(crackTicks(Y0, 2).empty());
    // 20 and -50: p 10, nUp 2, nDown 5, yTop 100.
    AnSpec s;
    s.records = cases[1].recs;
    drawAk(s);
    EXPECT_NEAR(state.diagramScale.originY, Y0 + 50 * (100 - Y0) / 7 / 10, 1e-4);
    EXPECT_EQ(state.akTable.kMax, 20.0f);
    EXPECT_EQ(state.akTable.kMin, -50.0f);
}

TEST_F(SifFixture, AkCrackTicks)
{
    AnSpec s;
    s.records = {"1 0 2 1 1", "5 1 10 2 1"};
    drawAk(s);
    expectNear(crackTicks(Y0, 4), expectedXs({1, 2, 3, 4, 5}, 1, 5));
    s.records = {"2 0 4 1 1", "25 1 50 2 1"};
    drawAk(s);
    expectNear(crackTicks(Y0, 4), expectedXs({10, 20}, 2, 25));
}

TEST_F(SifFixture, AkGeometryVariants)
{
    // A standard specimen: one curve, "Specimen Loading: ", "TENSION", "Fmax" in kN.
    AnSpec spec;
    spec.component = model::GeometryClass::StandardSpecimen;
    spec.twoDimensional = 0;
    spec.plateCase = 2;
    spec.records = {"1 0 1 1", "5 1 2 1"};
    drawAk(spec);
    EXPECT_TRUE(has("Specimen Loading: ") && has("TENSION") && has("Fmax = 50.0 kN"));
    EXPECT_TRUE(has("K") && !has("Kb"));
    EXPECT_TRUE(has("W =  100.0 mm") && has("t   =   10.0 mm"));
    EXPECT_EQ(view.captions["frm_geom"], "Max SIF versus Crack  Length");

    // A welded joint with crack case 1: the 2-D flag forced, no c in the
    // records, no surface curve; a/c reads 1.0 first.
    AnSpec weld;
    weld.component = model::GeometryClass::WeldedJoint;
    weld.twoDimensional = 0;
    weld.weldType = 4;
    weld.kt = "2.5";
    weld.records = {"1 0 10 5", "5 1 20 10"};
    drawAk(weld);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(has("Ka") && has("Kb"));
    EXPECT_EQ(state.displayGeometry.ellipticalCrack, 1);
    EXPECT_TRUE(curve(0xFF0000, 2).empty());
    EXPECT_EQ(curve(0xFF, 2).size(), 2u);
    EXPECT_TRUE(has("Kt = 2.5 (C)"));
    EXPECT_EQ(textOp("a/c = 1.0 - ")->x1, X0 + 400);

    // A plate corner crack in plane: the curve plotted at c, the axis from a.
    AnSpec corner;
    corner.plateCase = model::CrackCase::Corner;
    corner.twoDimensional = 0; // the records carry c all the same
    state.displayGeometry.cornerPlane = model::CornerPlane::InPlane;
    corner.version = "-2"; // no corner variant: the display keeps in-plane
    corner.records = {"1 0 1.2", "3 1 2.5"};
    drawAk(corner);
    const auto red = curve(0xFF, 2);
    ASSERT_EQ(red.size(), 2u);
    EXPECT_NEAR(red[1]->x2, X0 + (2.5 - 1) * W / 2, 1e-6);
    EXPECT_TRUE(has("ai =  1.0 mm") && has("af =  3.0 mm"));
    EXPECT_EQ(state.crack.halfLength, 3.0);

    // Tool tips hidden: the cross-hair stays.
    state.uiState.toolTipMode = model::ToolTipMode::Hide;
    drawAk(AnSpec{});
    EXPECT_TRUE(view.crosshair);
    EXPECT_EQ(view.toolTip, "");
}

// A file missing, cut short, or changed between the two passes: a message
// naming it, what was drawn stays, the default pointer.
TEST_F(SifFixture, AkFailingFiles)
{
    state.resultsView.anFile = (dir / "none.pro").string();
    results::DrawMaxSifDiagram(state, surface, view);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find("none.pro"), std::string::npos);
    EXPECT_EQ(view.defaultPointers, 1);

    AnSpec s;
    std::string text = anText(s);
    std::ofstream(dir / "cut.pro") << text.substr(0, text.size() - 20);
    state.resultsView.anFile = (dir / "cut.pro").string();
    results::DrawMaxSifDiagram(state, surface, view);
    EXPECT_EQ(desktop.messages.size(), 2u);

    // Changed between the passes: the second pass finds fewer records.
    AnSpec shorter = s;
    shorter.records.resize(1);
    view.onPointer = [&] { std::ofstream(dir / "t.pro") << anText(shorter); };
    drawAk(s);
    view.onPointer = nullptr;
    ASSERT_EQ(desktop.messages.size(), 3u);
    EXPECT_NE(desktop.messages[2].text.find("t.pro"), std::string::npos);
    EXPECT_NE(desktop.messages[2].text.find("changed"), std::string::npos);
    EXPECT_EQ(curve(0xFF, 2).size(), 1u); // the first record drawn stays
    EXPECT_EQ(view.defaultPointers, 3);

    // A header size beyond a Single (the legend shows it as one) refuses the
    // file with the a-N diagram's words; it once ended the drawing in an
    // overflow error that no one caught.
    AnSpec thick = s;
    thick.thickness = 1e308;
    drawAk(thick);
    ASSERT_EQ(desktop.messages.size(), 4u);
    EXPECT_EQ(desktop.messages[3].text, "Can't read the a-N results file " + (dir / "t.pro").string() +
                                            ":\rThe header: the thickness 1E+308 is beyond what the results views "
                                            "can show");
    EXPECT_EQ(desktop.messages[3].icon, platform::Icon::Error);
}

// Every row of ticks keeps to the marks the surface can show: on a surface
// 40 pixels wide the crack axis from 0.5 to 5 mm takes its major ticks (the
// row 0 .. 5, 6 marks) but not the minor row 0 .. 50 (51 marks, one every
// 0.1 mm), which it cannot show; 900 pixels show both.
TEST_F(SifFixture, TickRowsKeepToTheMarksTheSurfaceShows)
{
    table({" 1 1 1"});
    state.nominal.initialCrack = 0.5;
    state.crack.finalDepth = 5;
    const auto ticksOn = [&](platform::RecordingSurface &s, double depth) {
        s.ops.clear();
        results::DrawSifDiagram(state, s, view);
        const double y = state.diagramScale.originY;
        std::size_t n = 0;
        for (const DrawOp &op : s.ops)
            if (op.kind == Kind::Line && op.x1 == op.x2 && std::abs(op.y1 - y) < 1e-9 &&
                std::abs(op.y2 - (y - depth)) < 1e-9)
                ++n;
        return n;
    };
    platform::RecordingSurface wide{900, 400}, narrow{40, 400};
    EXPECT_EQ(ticksOn(wide, 4), 5u);
    EXPECT_EQ(ticksOn(wide, 2), 46u);
    EXPECT_EQ(ticksOn(narrow, 4), 5u);
    EXPECT_EQ(ticksOn(narrow, 2), 0u);
}
