#include "results/mcs_page.h"
#include "results/mcs_page_fixture.h"

#include "geometry/sketch_recorder.h"
#include "materialdb/filetest_support.h"
#include "montecarlo/distributions.h"
#include "montecarlo/statistics.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/surface.h"
#include "units/units.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace zemlo;
using zemlo::testing::ScratchFolder;
using platform::DrawOp;
using platform::RecordingSurface;
using platform::SurfaceRole;
using Kind = platform::DrawOp::Kind;
using zemlo::results::testing::FileSpec;
using zemlo::results::testing::fileText;
using zemlo::results::testing::spread;

namespace {

std::string mcsFixture(const std::string &name) { return std::string(ZEMLO_TEST_DATA_DIR) + "/montecarlo/" + name; }

struct RecordingMcsView : results::McsPageView {
    geometry::testing::RecordingSketchView sketch;
    std::map<std::string, std::vector<float>> placed;
    std::map<std::string, bool> shown;
    std::map<std::string, std::pair<bool, bool>> menus;
    std::map<std::string, std::string> captions{{"frm_diag", "Life Distribution"}, {"frm_diag1", "Input Data"}};
    std::map<std::string, std::string> tips;
    std::map<std::string, bool> crosshair;
    std::map<std::string, std::pair<double, double>> inDiagram;
    std::map<int, std::pair<double, double>> lines;
    int busy = 0;

    void showWindow() override {}
    void matchMainWindow() override {}
    float innerWidth() override { return 14000; }
    float innerHeight() override { return 9000; }
    void place(const std::string &n, float l, float t, float w, float h) override { placed[n] = {l, t, w, h}; }
    void setVisible(const std::string &n, bool v) override { shown[n] = v; }
    void setMenu(const std::string &n, bool v, bool e) override { menus[n] = {v, e}; }
    std::string caption(const std::string &n) override { return captions[n]; }
    void setCaption(const std::string &n, const std::string &c) override { captions[n] = c; }
    void setToolTip(const std::string &n, const std::string &t) override { tips[n] = t; }
    void setCrosshair(const std::string &n, bool c) override { crosshair[n] = c; }
    void placeInDiagram(const std::string &n, double l, double t) override { inDiagram[n] = {l, t}; }
    double widthInDiagram(const std::string &) override { return 80; }
    void placePanelLine(int i, double x2, double y) override { lines[i] = {x2, y}; }
    void setBusy(bool b) override { busy += b ? 1 : -1; }
    geometry::SketchView &sketchView() override { return sketch; }
};

struct Page {
    ScratchFolder scratch;
    model::ProgramState s;
    platform::ScriptedHost host;
    platform::HostScope scope{host};
    RecordingMcsView view;
    RecordingSurface diagram{1000, 700}, panel{300, 700};

    explicit Page(const FileSpec &f, int target = model::AnalysisTarget::CrackGrowth)
    {
        s.analysisOptions.target = static_cast<model::int16>(target);
        s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
        s.layoutScale = {1, 1, 1};
        s.colours.barFill = 0x00FFFF;
        s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
        s.uiState.lifeUnit = model::LifeUnit::Cycles;
        write(f);
    }
    void write(const FileSpec &f)
    {
        s.mcsResults.fileName = scratch.file("zp4pl.res");
        std::ofstream(s.mcsResults.fileName) << fileText(f);
        s.mcsResults.sorted = 0;
        s.mcsResults.upperCut = 1e30f;
        if (s.mcsResults.fitType == 0)
            s.mcsResults.fitType = model::code(model::FitType::NoFit);
        montecarlo::ReadMcsResults(s);
        host.messages.clear(); // the evaluation's summary
    }
    void draw()
    {
        diagram.ops.clear();
        panel.ops.clear();
        results::DrawMcsResults(s, diagram, panel, view);
    }
    std::vector<std::string> texts(const RecordingSurface &r) const
    {
        std::vector<std::string> out;
        for (const DrawOp &op : r.ops)
            if (op.kind == Kind::Text)
                out.push_back(op.text);
        return out;
    }
    const DrawOp *text(const RecordingSurface &r, const std::string &t) const
    {
        for (const DrawOp &op : r.ops)
            if (op.kind == Kind::Text && op.text == t)
                return &op;
        return nullptr;
    }
    bool hasTextStarting(const RecordingSurface &r, const std::string &t) const
    {
        for (const DrawOp &op : r.ops)
            if (op.kind == Kind::Text && op.text.rfind(t, 0) == 0)
                return true;
        return false;
    }
    std::string textStarting(const RecordingSurface &r, const std::string &t) const
    {
        for (const DrawOp &op : r.ops)
            if (op.kind == Kind::Text && op.text.rfind(t, 0) == 0)
                return op.text;
        return "";
    }
    int count(const RecordingSurface &r, Kind k, int colour = -1) const
    {
        int n = 0;
        for (const DrawOp &op : r.ops)
            if (op.kind == k && (colour < 0 || op.colour == colour))
                ++n;
        return n;
    }
};

constexpr int kDarkBlue = 0xC00000;

} // namespace

// The old layouts: the fifth of eight records is the loading scaling factor.
TEST(McsPageHeader, OldAndCurrentLayoutsAndTheDerivedValues)
{
    model::ProgramState s;
    s.mcsResults.varType[9] = 7;
    platform::ListReader r1(platform::readFileText(mcsFixture("old_v1.res")));
    const auto h1 = montecarlo::ReadMcsFileHeader(r1);
    montecarlo::ApplyMcsFileHeader(h1, s);
    EXPECT_EQ(s.mcsResults.varType[9], 5);
    EXPECT_FLOAT_EQ(s.mcsResults.varCov[9], 0.5f);
    EXPECT_EQ(s.mcsResults.varType[5], 7);
    const auto d1 = results::DeriveMcsPageHeader(h1, s.units);
    EXPECT_EQ(d1.lawName, "Paris");
    EXPECT_EQ(d1.segments, 1);
    EXPECT_FLOAT_EQ(d1.c[1], 1e-11f);
    EXPECT_FLOAT_EQ(d1.n[1], 3.5f);
    EXPECT_FLOAT_EQ(d1.kth[1], 3.0f);
    EXPECT_EQ(d1.file.modelFlag, 0);
    EXPECT_EQ(d1.file.neglectKth, -1);
    EXPECT_EQ(d1.file.fastSimulation, -1);
    EXPECT_EQ(d1.file.sifMethod, 0);
    // Welded joint: a stress, letter S.
    EXPECT_EQ(d1.loadLetter, "S");
    EXPECT_EQ(d1.loadUnit, "MPa");

    // -6: nine records, none exchanged.
    platform::ListReader r6(platform::readFileText(mcsFixture("run_v6.res")));
    const auto h6 = montecarlo::ReadMcsFileHeader(r6);
    model::ProgramState s6;
    s6.mcsResults.varType[9] = 7;
    montecarlo::ApplyMcsFileHeader(h6, s6);
    EXPECT_EQ(s6.mcsResults.varType[1], 2);
    EXPECT_EQ(s6.mcsResults.varType[5], 0);
    EXPECT_EQ(s6.mcsResults.varType[9], 0);

    // The two-parameter law splits its lists; the load unit follows the load factor.
    montecarlo::McsFileHeader h = h6;
    h.law = model::GrowthLaw::TwoParam;
    h.thresholdList = "3/4/5";
    h.cList = "1E-11/2E-11/3E-11";
    h.nList = "3/3.5/4";
    h.loadFactor = 0.21f;
    const auto d = results::DeriveMcsPageHeader(h, s.units);
    EXPECT_EQ(d.segments, 3);
    EXPECT_FLOAT_EQ(d.kth[3], 5.0f);
    EXPECT_EQ(d.lawName, "2-Param");
    EXPECT_EQ(d.loadUnit, "\xC2\xB5str");
    EXPECT_FLOAT_EQ(d.loadFactor, 1.0f);
    h.componentClass = model::GeometryClass::StandardSpecimen;
    EXPECT_EQ(results::DeriveMcsPageHeader(h, s.units).loadLetter, "F");
    EXPECT_EQ(results::DeriveMcsPageHeader(h, s.units).loadUnit, "kN");
    h.componentClass = model::GeometryClass::EmbeddedCrack;
    EXPECT_EQ(results::DeriveMcsPageHeader(h, s.units).loadLetter, "S");
    // The plate rule: a corner crack on a plate is elliptical.
    h.componentClass = model::GeometryClass::Plate;
    h.crackCase = model::CrackCase::Corner;
    h.ellipticalCrack = 0;
    EXPECT_EQ(results::DeriveMcsPageHeader(h, s.units).ellipticalCrack, 1);
}

TEST(McsPage, AHeaderThatCannotBeReadDrawsNothingAndChangesNothing)
{
    FileSpec f;
    f.values = spread(50);
    Page p(f);
    // Cut the file inside its header.
    const std::string text = fileText(f);
    std::ofstream(p.s.mcsResults.fileName) << text.substr(0, text.find("R-R/"));
    p.s.displayGeometry.componentClass = 3;
    p.s.growthLoop.cyclesPerBlock = 77;
    const model::ProgramState before = p.s;
    p.draw();
    EXPECT_TRUE(p.diagram.ops.empty());
    EXPECT_TRUE(p.panel.ops.empty());
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_NE(p.host.messages[0].text.find(p.s.mcsResults.fileName), std::string::npos);
    EXPECT_EQ(p.s.displayGeometry, before.displayGeometry);
    EXPECT_EQ(p.s.growthLoop.cyclesPerBlock, 77);
    EXPECT_EQ(p.s.mcsResults.varType, before.mcsResults.varType);
}

// The page box on the printer by the ratio of the page.
TEST(McsPage, PrinterLayoutByPageRatio)
{
    struct Case {
        double w, h;
        double wd, u;
    };
    // Twips = pixels x 15. Widths 1000 px = 15000 twips.
    const Case cases[] = {
        {1000, 690, 0.62 * 15000, 0.62 * 15000 * 0.71 * 1.226 * 0 + 0.76 * 690 * 15}, // 0.69: wide
        {1000, 700, 0.62 * 15000, 0.76 * 700 * 15},                                   // 0.70: middle
        {1000, 720, 0.62 * 15000, 0.76 * 720 * 15},                                   // 0.72: middle
        {1000, 730, 0.62 * 15000, 0.62 * 15000 * 0.71 * 1.226},                       // 0.73: upright
    };
    for (const Case &c : cases) {
        FileSpec f;
        f.values = spread(50);
        Page p(f);
        RecordingSurface printer(c.w, c.h);
        printer.setRole(SurfaceRole::Printer);
        results::DrawMcsResults(p.s, printer, printer, p.view);
        ASSERT_FALSE(printer.ops.empty());
        const DrawOp &box = printer.ops.front();
        ASSERT_EQ(box.kind, Kind::Box);
        double wd = c.wd;
        if (c.h / c.w < 0.7)
            wd = c.u / 0.71 / 1.226;
        EXPECT_NEAR(box.x2 - box.x1, wd, 2) << c.h;
        EXPECT_NEAR(box.y2 - box.y1, c.u, 2) << c.h;
        // The origin is 0.1 of the page in from the left and up from the bottom.
        EXPECT_NEAR(box.dx1, 0.1 * c.w, 0.6) << c.h;
        EXPECT_NEAR(box.dy1, 0.9 * c.h, 0.6) << c.h;
        // The panel box stands at 1.016 wd.
        bool panelBox = false;
        for (const DrawOp &op : printer.ops)
            if (op.kind == Kind::Box && std::abs(op.x1 - 1.016 * wd) < 2)
                panelBox = true;
        EXPECT_TRUE(panelBox) << c.h;
        // The caption gap: a white line on the top edge.
        EXPECT_GE(p.count(printer, Kind::Line, 0xFFFFFF), 2);
    }
}

// On the screen the panel rows of a font factor below 1 stand 100 higher.
TEST(McsPage, ScreenPanelRowsByFontFactor)
{
    FileSpec f;
    f.values = spread(50);
    Page one(f);
    one.draw();
    Page small(f);
    small.s.layoutScale = {0.9f, 0.9f, 0.9f};
    small.draw();
    const DrawOp *a = one.text(one.panel, "Material: da/dN-data");
    const DrawOp *b = small.text(small.panel, "Material: da/dN-data");
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(b->y1 - a->y1, 100, 0.5);
    const DrawOp *ta = one.text(one.panel, "Job title"), *tb = small.text(small.panel, "Job title");
    ASSERT_TRUE(ta && tb);
    EXPECT_NEAR(tb->y1, ta->y1, 0.5); // the title keeps its place
    // Three separators at the panel's width and the fourth as designed, then one event pump.
    EXPECT_EQ(one.view.lines.size(), 4u);
    EXPECT_LT(one.view.lines[3].first, 0);
    EXPECT_EQ(one.host.eventPumps, 1);
    EXPECT_EQ(one.view.captions["frm_diag"], "Life Distribution");
}

TEST(McsPage, PanelRows)
{
    FileSpec f;
    f.values = spread(50);
    f.loadFactor = "0.21";
    Page p(f);
    p.draw();
    EXPECT_TRUE(p.text(p.panel, "SPEC"));
    EXPECT_TRUE(p.text(p.panel, "Smax = 50.0 \xC2\xB5str"));
    EXPECT_TRUE(p.text(p.panel, "Loading: Spectrum"));
    EXPECT_TRUE(p.text(p.panel, "( Paris - m/cyc,MPa )"));
    EXPECT_TRUE(p.hasTextStarting(p.panel, "E =  210000 MPa")); // a strain shows E
    EXPECT_TRUE(p.text(p.panel, "C  = 6.9E-12  {L10}"));
    EXPECT_TRUE(p.text(p.panel, "Scaling factor:  k  {W10}"));
    EXPECT_TRUE(p.text(p.panel, "LINEAR (1.0, 1.0)"));
    // Spectrum tag "1": no tag row, the max row 240 higher.
    FileSpec g = f;
    g.spectrumTag = "1";
    Page q(g);
    q.draw();
    const DrawOp *a = p.text(p.panel, "Smax = 50.0 \xC2\xB5str"), *b = q.text(q.panel, "Smax = 50.0 \xC2\xB5str");
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(b->y1 - a->y1, 240, 0.5);

    // Dependent C: one value from the correlation; US units scale C by its exponent.
    FileSpec d = f;
    d.varC = "-1,0.1";
    Page pd(d);
    pd.draw();
    EXPECT_TRUE(pd.hasTextStarting(pd.panel, "C  = " + platform::formatNumber(std::pow(10.0, -6.63 - 1.19 * 3),
                                                                               "0.0##E+##")));
    FileSpec us = f;
    us.c = "1E-11";
    Page pu(us);
    units::setUnitSystem(pu.s.units, model::UnitSystem::US);
    pu.draw();
    EXPECT_TRUE(pu.hasTextStarting(pu.panel, "C  = 5.22E-10")) << pu.textStarting(pu.panel, "C  =");

    // Tags by target: critical crack tags only Kc, tolerable crack not Kc.
    Page crit(f, model::AnalysisTarget::CriticalCrack);
    crit.draw();
    EXPECT_TRUE(crit.text(crit.panel, "C  = 6.9E-12"));
    EXPECT_TRUE(crit.hasTextStarting(crit.panel, "Kc =  80.0  {"));
    Page tol(f, model::AnalysisTarget::TolerableCrack);
    tol.draw();
    EXPECT_TRUE(tol.text(tol.panel, "Kc =  80.0  "));
    EXPECT_TRUE(tol.hasTextStarting(tol.panel, "Kth = 4.0  {"));

    // Crack-loading kinds and the reference stress row.
    FileSpec k = f;
    k.sif = 1;
    k.shape = 2;
    k.residual = 2;
    k.sref = "1";
    Page pk(k);
    pk.draw();
    EXPECT_TRUE(pk.text(pk.panel, "K - Table, F(a/W)"));
    EXPECT_TRUE(pk.text(pk.panel, "Tab"));
    EXPECT_TRUE(pk.text(pk.panel, "& ReStr: Res"));
    EXPECT_FALSE(pk.hasTextStarting(pk.panel, "Sref"));
    k.sif = 2;
    Page pk2(k);
    pk2.draw();
    EXPECT_FALSE(pk2.text(pk2.panel, "Crack Loading"));
    EXPECT_FALSE(pk2.text(pk2.panel, "K - Table, F(a/W)"));
}

// The decade rule of the life axis and the halving rule of crack sizes.
TEST(McsPageAxes, LifeTicks)
{
    const auto t = results::LifeAxisTicks(34567, false, 1000);
    std::vector<double> majors;
    std::vector<std::string> labels;
    int minors = 0;
    for (const auto &x : t) {
        if (!x.label.empty()) {
            majors.push_back(x.x);
            labels.push_back(x.label);
        } else
            ++minors;
    }
    ASSERT_EQ(majors.size(), 4u);
    EXPECT_NEAR(majors[1], 236.2, 0.05);
    EXPECT_NEAR(majors[2], 392.4, 0.05);
    EXPECT_NEAR(majors[3], 548.7, 0.05);
    EXPECT_EQ(labels, (std::vector<std::string>{" 0 ", " 1 ", " 2 ", "3.0E+04 "}));
    EXPECT_EQ(minors, 34);
    EXPECT_NEAR(t[5].x - t[4].x, 15.62, 0.01);
    EXPECT_EQ(results::LifeAxisTicks(34567, true, 1000)[3].label, "3.0E+04");
    for (float v : {1000.0f, 10000.0f, 1000000.0f}) {
        const auto p = results::LifeAxisTicks(v, false, 1000);
        ASSERT_GE(p.size(), 2u);
        EXPECT_EQ(p[0].x, 80);
        EXPECT_NEAR(p[1].x, 620, 1e-6) << v; // m = 1, K = 1
        EXPECT_EQ(p[1].label, platform::formatNumber(double(v), "0.0#E+00 "));
        EXPECT_EQ(p.size(), 12u) << v; // ten minor ticks
    }
    EXPECT_TRUE(results::LifeAxisTicks(0, false, 1000).empty());
    EXPECT_TRUE(results::LifeAxisTicks(INFINITY, false, 1000).empty());
}

TEST(McsPageAxes, CrackTicks)
{
    struct Case {
        float v;
        std::vector<std::string> labels;
        int unitTicks;
    };
    const Case cases[] = {
        {7.3f, {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0E+00"}, 0},
        {25.0f, {"0.0", "4.0", "8.0", "12.0", "16.0", "20.0", "2.4E+01"}, 26},
        {10.0f, {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "1.0E+01"}, 0},
        {0.073f, {"0.0", "10.0", "20.0", "30.0", "40.0", "50.0", "60.0", "7.0E-02"}, 0},
    };
    for (const Case &c : cases) {
        const auto t = results::CrackAxisTicks(c.v, false, 1000);
        std::vector<std::string> labels;
        int unit = 0;
        for (const auto &x : t)
            if (x.label.empty())
                ++unit;
            else
                labels.push_back(x.label);
        EXPECT_EQ(labels, c.labels) << c.v;
        EXPECT_EQ(unit, c.unitTicks) << c.v;
    }
    EXPECT_NEAR(results::CrackAxisTicks(10, false, 1000)[1].x, 134, 1e-9);
}

// The life axis keeps to the marks the surface can show as the crack axis
// does: 34567 has the major row 0 .. 3 (4 marks) and the minor row 1 .. 34
// (one every 1000); a surface of 20 pixels shows the first, not the second.
TEST(McsPageAxes, LifeTicksBoundedBySurface)
{
    const auto count = [](int limit, bool labelled) {
        int n = 0;
        for (const auto &t : results::LifeAxisTicks(34567, false, limit))
            n += t.label.empty() != labelled ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(1000, true), 4);
    EXPECT_EQ(count(1000, false), 34);
    EXPECT_EQ(count(20, true), 4);
    EXPECT_EQ(count(20, false), 0);
}

// A results file may hold any crack size: the unit ticks (one a millimetre
// of the range) are bounded by the marks the surface can show, never by the
// range. A range of 2E+07 mm once drew 2E+07 ticks (seconds of CPU and
// hundreds of MB), 5E+08 ran out of memory and 1E+29 overflowed an int.
TEST(McsPageAxes, CrackUnitTicksBoundedBySurface)
{
    const auto unitTicks = [](float v, int limit) {
        int n = 0;
        for (const auto &t : results::CrackAxisTicks(v, true, limit))
            n += t.label.empty() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(unitTicks(25.0f, 1000), 26);   // a normal range: every millimetre
    EXPECT_EQ(unitTicks(25.0f, 26), 26);     // as many as the surface shows
    EXPECT_EQ(unitTicks(25.0f, 25), 0);      // one more than it can show: none
    for (const float v : {2e7f, 5e8f, 1e29f, 3e38f}) {
        const auto t = results::CrackAxisTicks(v, false, 1000);
        EXPECT_EQ(unitTicks(v, 1000), 0) << v;
        ASSERT_FALSE(t.empty()) << v;
        EXPECT_LE(t.size(), 12u) << v;           // the labelled ticks stay
        EXPECT_NEAR(t.front().x, 80, 1e-9) << v; // and start at the origin
    }
}

TEST(SurfaceMarks, LoopEndBoundedBySurface)
{
    platform::RecordingSurface s{640, 480};
    EXPECT_EQ(platform::markLimit(s, platform::Axis::X), 640);
    EXPECT_EQ(platform::markLimit(s, platform::Axis::Y), 480);
    struct Case {
        int first;
        double last;
        int limit, end;
    };
    const Case cases[] = {
        {0, 25, 640, 25},        {1, 25, 640, 25},      {0, 639, 640, 639},  {0, 640, 640, -1},
        {1, 640, 640, 640},      {1, 641, 640, 0},      {0, 1e29, 640, -1},  {0, INFINITY, 640, -1},
        {0, NAN, 640, -1},       {1, -3, 640, 0},       {0, 7.9, 640, 7},    {0, -1e30, 640, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::markLoopEnd(c.first, c.last, c.limit), c.end) << c.first << " " << c.last;
}

// The distribution diagram: bars, steps and the fitted curves.
TEST(McsPage, DistributionDiagram)
{
    FileSpec f;
    f.values = spread(400);
    Page p(f);
    p.draw();
    EXPECT_EQ(p.count(p.diagram, Kind::Line, kDarkBlue), 0); // no fit, no blue curve
    const auto &r = p.s.mcsResults;
    EXPECT_FLOAT_EQ(r.failureFraction, 1.0f);
    // The staircase: the last step reaches down to x = 80 at the height of every result.
    int purple = 0;
    const DrawOp *last = nullptr;
    for (const DrawOp &op : p.diagram.ops)
        if (op.kind == Kind::Box && op.colour == 0x800080 && op.y1 == -190) {
            ++purple;
            last = &op;
        }
    ASSERT_TRUE(last);
    EXPECT_EQ(last->x2, 80);
    EXPECT_NEAR(last->y2, -190 + 110.0, 1e-6);

    // A new life unit changes the tick labels only.
    std::vector<DrawOp> boxes;
    for (const DrawOp &op : p.diagram.ops)
        if (op.kind == Kind::Box && op.colour == 0x800080)
            boxes.push_back(op);
    p.s.uiState.lifeUnit = model::LifeUnit::Blocks;
    p.draw();
    std::vector<DrawOp> again;
    for (const DrawOp &op : p.diagram.ops)
        if (op.kind == Kind::Box && op.colour == 0x800080)
            again.push_back(op);
    EXPECT_EQ(boxes, again);

    // A log-normal fit draws both blue curves.
    p.s.mcsResults.fitType = model::code(model::FitType::LogNormal);
    p.s.mcsResults.upperCut = p.s.mcsResults.maxFinite;
    p.s.mcsResults.sorted = 0;
    montecarlo::ReadMcsResults(p.s);
    p.draw();
    EXPECT_GT(p.count(p.diagram, Kind::Line, kDarkBlue), 1500);
}

TEST(McsPage, ProbabilityPlotPapersAndRanks)
{
    // Weibull paper without a fit: K by N.
    for (int n : {999, 1000}) {
        FileSpec f;
        f.values = spread(n);
        Page p(f);
        p.s.mcsView.plotKind = 1;
        p.s.mcsView.paper = 1;
        p.draw();
        EXPECT_EQ(p.view.captions["frm_diag"], "Probability Plot  {Weibull}");
        EXPECT_EQ(p.text(p.diagram, "0.0001") != nullptr, n == 1000) << n;
        EXPECT_EQ(p.text(p.diagram, "0.99") != nullptr, n == 1000) << n;
        EXPECT_TRUE(p.text(p.diagram, "0.001"));
        // 5 000 to 50 000 cycles: three decades.
        EXPECT_TRUE(p.text(p.diagram, "1E+3"));
        EXPECT_TRUE(p.text(p.diagram, "1E+5"));
        EXPECT_TRUE(p.text(p.diagram, " P(T)"));
    }
    // N = 10 on log-normal paper: the median ranks at i = 1, 5, 10.
    FileSpec f;
    f.values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Page p(f);
    p.s.mcsView.plotKind = 1;
    p.draw();
    std::vector<DrawOp> circles;
    for (const DrawOp &op : p.diagram.ops)
        if (op.kind == Kind::Circle)
            circles.push_back(op);
    ASSERT_EQ(circles.size(), 10u);
    const double z0 = montecarlo::NormalQuantile(0.0001f);
    for (auto [i, P] : {std::pair{1, 0.0673}, {5, 0.4519}, {10, 0.9327}}) {
        const double y = -220 + (montecarlo::NormalQuantile(float(P)) - z0) * 44;
        EXPECT_NEAR(circles[i - 1].y1, y, 0.2) << i;
    }
    // Values 1 .. 10 blocks at 500 cycles: decades from 1E+2 to 1E+4, Wd 495.
    EXPECT_NEAR(circles[0].x1, -25 + (std::log10(500.0) - 2) * 495, 1e-3);
}

TEST(McsPage, ProbabilityPlotExtremeRanks)
{
    // All failed, N = 10 000: rank 1 below the floor, rank 10 000 above 0.9999.
    FileSpec f;
    f.values = spread(10000);
    Page p(f);
    p.s.mcsView.plotKind = 1;
    p.draw();
    EXPECT_EQ(p.count(p.diagram, Kind::Circle), 9998);
    // N = 7 500: rank 1 (P = 0.7 / 7500.4) is drawn.
    FileSpec g;
    g.values = spread(7500);
    Page q(g);
    q.s.mcsView.plotKind = 1;
    q.draw();
    EXPECT_EQ(q.count(q.diagram, Kind::Circle), 7499);
}

// A Weibull fit on Weibull paper is a straight line of slope fitB S / Wd.
TEST(McsPage, WeibullFitIsAStraightLine)
{
    FileSpec f;
    f.values = spread(500);
    Page p(f);
    p.s.mcsView.plotKind = 1;
    p.s.mcsResults.fitType = model::code(model::FitType::Weibull);
    p.s.mcsResults.upperCut = p.s.mcsResults.maxFinite;
    p.s.mcsResults.sorted = 0;
    montecarlo::ReadMcsResults(p.s);
    p.draw();
    std::vector<DrawOp> blue;
    for (const DrawOp &op : p.diagram.ops)
        if (op.kind == Kind::Line && op.colour == kDarkBlue && op.drawStyle == platform::DrawStyle::Solid)
            blue.push_back(op);
    ASSERT_GT(blue.size(), 100u);
    EXPECT_TRUE(p.text(p.diagram, "0.0001")); // K = 4 with a fit
    const auto &r = p.s.mcsResults;
    const double hi = std::ceil(std::log10(r.maxFinite * 500.0)), lo = std::floor(std::log10(r.minValue * 500.0));
    const double Wd = 990 / (hi - lo), S = 330.0 / 5;
    const double slope = r.fitB * S / Wd;
    const DrawOp &a = blue.front(), &b = blue.back();
    for (const DrawOp *op : {&blue[blue.size() / 3], &blue[blue.size() / 2]}) {
        const double expected = a.y1 + slope * (op->x2 - a.x1);
        EXPECT_NEAR(op->y2, expected, 0.5) << op->x2;
    }
    EXPECT_NEAR(b.y2, a.y1 + slope * (b.x2 - a.x1), 0.5);
}

TEST(McsPage, StatisticsAndReference)
{
    FileSpec f;
    f.values = spread(200);
    Page p(f);
    auto &r = p.s.mcsResults;
    // NoFit, a reference life above the largest result: Pf > the failed share, no marker, no message.
    r.referenceLife = r.maxFinite * 2;
    r.lifeToProbability = 1;
    p.draw();
    EXPECT_EQ(r.reliability, 1 - 200.0 / 200);
    EXPECT_TRUE(p.host.messages.empty());
    EXPECT_EQ(p.count(p.diagram, Kind::Line, kDarkBlue), 0);
    RecordingSurface printer(1000, 730);
    printer.setRole(SurfaceRole::Printer);
    results::DrawMcsResults(p.s, printer, printer, p.view);
    EXPECT_TRUE(p.text(printer, "Pf  >  "));
    EXPECT_TRUE(p.text(printer, "1.00E+0"));
    EXPECT_TRUE(p.text(printer, "Fit:  No Fit  ")); // the label's caption at its place
    EXPECT_EQ(p.view.inDiagram["Res_prob(0)"], (std::pair<double, double>{710, 180}));
    EXPECT_EQ(p.view.inDiagram["Res_prob(1)"], (std::pair<double, double>{710, 90}));
    EXPECT_EQ(p.view.inDiagram["Res_probT(0)"], (std::pair<double, double>{780, 75}));
    EXPECT_EQ(p.view.inDiagram["Res_probT(1)"], (std::pair<double, double>{780, 60}));
    EXPECT_EQ(p.view.inDiagram["Res_probT(2)"].second, 105);
    EXPECT_EQ(p.view.captions["Res_prob(1)"], "Fit:  No Fit  ");
    EXPECT_EQ(p.view.captions["pop_dispR(0)"], "Firt:  No Fit  ");
    EXPECT_EQ(p.view.captions["Res_prob(0)"], "Life  T [cyc] ");
    EXPECT_EQ(p.view.menus["mnu_MCSres_LO(0)"], (std::pair<bool, bool>{true, true}));

    // R too close to 1: "Pf  <  " and 1.00E-6.
    r.reliability = 1 - 1e-7;
    r.lifeToProbability = 0;
    p.draw();
    EXPECT_EQ(p.view.captions["Res_probT(0)"], "1.00E-6");
    EXPECT_EQ(r.reliability, 0.999999);

    // A log-normal fit and a reference life beyond the cut value: one
    // message, corrected to 0.998 of the cut value, none at the next drawing.
    r.fitType = model::code(model::FitType::LogNormal);
    r.upperCut = r.maxFinite;
    r.sorted = 0;
    montecarlo::ReadMcsResults(p.s);
    r.referenceLife = r.cutValue * 1.5f;
    r.lifeToProbability = 1;
    p.host.messages.clear();
    p.draw();
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_EQ(p.host.messages[0].text, "Data out-of-range!\rInput corrected. ");
    EXPECT_EQ(p.host.messages[0].title, "MCS Simulation");
    EXPECT_FLOAT_EQ(r.referenceLife, platform::toSingle(0.998 * r.cutValue));
    // The corrected value lies inside what the reference box accepts.
    EXPECT_LE(r.referenceLife * r.displayFactor, 0.999f * r.cutValue * r.displayFactor);
    EXPECT_GT(p.count(p.diagram, Kind::Line, kDarkBlue), 1500 + 1); // the marker stands
    p.draw();
    EXPECT_EQ(p.host.messages.size(), 1u);
}

TEST(McsPage, MarkerOnLogNormalPaper)
{
    FileSpec f;
    f.values = spread(200);
    Page p(f);
    auto &r = p.s.mcsResults;
    p.s.mcsView.plotKind = 1;
    r.reliability = 0.5;
    r.lifeToProbability = 0;
    p.draw();
    const DrawOp *horizontal = nullptr;
    for (const DrawOp &op : p.diagram.ops)
        if (op.kind == Kind::Line && op.drawStyle == platform::DrawStyle::Dash && op.colour == kDarkBlue &&
            op.x2 == -25)
            horizontal = &op;
    ASSERT_TRUE(horizontal);
    EXPECT_NEAR(horizontal->y2, -220 + 3.71909 * 44, 1e-3);
    // R outside 0.0001 .. 0.9999: no marker.
    r.reliability = 0.99995;
    r.lifeToProbability = 0;
    p.draw();
    int dashed = 0;
    for (const DrawOp &op : p.diagram.ops)
        if (op.kind == Kind::Line && op.drawStyle == platform::DrawStyle::Dash && op.colour == kDarkBlue)
            ++dashed;
    EXPECT_EQ(dashed, 0);
}

// The unit of the values: hours need block minutes; constant loading counts cycles.
TEST(McsPage, ValueUnitAndLifeRow)
{
    struct Case {
        int loadingKind;
        std::string minutes;
        int unit, expected;
    };
    const Case cases[] = {
        {1, "0", model::LifeUnit::Hours, model::LifeUnit::Blocks}, // a history without block minutes
        {2, "0", model::LifeUnit::Hours, model::LifeUnit::Blocks},
        {2, "30", model::LifeUnit::Hours, model::LifeUnit::Hours},
        {3, "30", model::LifeUnit::Blocks, model::LifeUnit::Cycles},
    };
    for (const Case &c : cases) {
        FileSpec f;
        f.values = spread(50);
        f.loadingKind = c.loadingKind;
        f.minutes = c.minutes;
        Page p(f);
        p.s.uiState.lifeUnit = static_cast<model::int16>(c.unit);
        p.draw();
        EXPECT_EQ(p.s.uiState.lifeUnit, c.expected) << c.loadingKind;
        EXPECT_GT(p.s.mcsResults.displayFactor, 0) << c.loadingKind;
    }
    // The life row of a final-life run prints cycles.
    FileSpec f;
    f.values = spread(50);
    Page p(f);
    p.s.runSettings.endCriterion = model::EndCriterion::FinalLife;
    p.s.runSettings.targetLife = 100000;
    p.s.uiState.lifeUnit = model::LifeUnit::Blocks;
    p.draw();
    EXPECT_TRUE(p.text(p.diagram, "Life:   1.000E+5 [cyc] "));
    EXPECT_EQ(p.view.captions["frm_diag"], "Crack Distribution");
    EXPECT_EQ(p.view.captions["Res_prob(0)"], "Crack size, a [mm] ");
}

// While a run is running or paused the page leaves the run's shared values alone.
TEST(McsPage, ARunningRunKeepsItsSharedValues)
{
    FileSpec f;
    f.values = spread(50);
    f.component = 3;
    Page p(f);
    p.s.displayGeometry.componentClass = 1;
    p.s.growthLoop.cyclesPerBlock = 1234;
    p.s.units.loadFactor = 2.0f;
    p.s.runState.paused = true;
    p.draw();
    EXPECT_EQ(p.s.displayGeometry.componentClass, 1);
    EXPECT_EQ(p.s.growthLoop.cyclesPerBlock, 1234);
    EXPECT_EQ(p.s.units.loadFactor, 2.0f);
    EXPECT_TRUE(p.hasTextStarting(p.diagram, "Ri =  ")); // drawn from the header
    p.s.runState.paused = false;
    p.draw();
    EXPECT_EQ(p.s.displayGeometry.componentClass, 3);
    EXPECT_EQ(p.s.growthLoop.cyclesPerBlock, 500);
}

TEST(McsPage, ShowMcsResultsSetsUpTheWindow)
{
    FileSpec f;
    f.values = spread(50);
    Page p(f);
    p.s.uiState.toolTipMode = model::ToolTipMode::Hide;
    results::ShowMcsResults(p.s, p.diagram, p.panel, p.view);
    EXPECT_EQ(p.s.uiState.showMode, model::ShowMode::McsResults);
    EXPECT_FALSE(p.view.shown["form_main"]);
    EXPECT_TRUE(p.view.shown["form_show"]);
    EXPECT_TRUE(p.view.shown["pic_diag"]);
    EXPECT_FALSE(p.view.shown["frm_geom"]);
    EXPECT_EQ(p.view.captions["mnu_an_list"], "&Save to File...");
    EXPECT_EQ(p.view.captions["mnu_prt1"], "&Results");
    EXPECT_EQ(p.view.tips["pic_diag"], "");
    EXPECT_EQ(p.view.tips["Res_prob(0)"], "");
    EXPECT_EQ(p.view.tips["Res_prob(1)"], "");
    EXPECT_EQ(p.view.busy, 0);
    p.s.uiState.toolTipMode = model::ToolTipMode::Show;
    results::ShowMcsResults(p.s, p.diagram, p.panel, p.view);
    EXPECT_EQ(p.view.tips["pic_diag"], "Right click to change the display");
    EXPECT_EQ(p.view.tips["Res_prob(0)"], "Right click to change units");
    EXPECT_EQ(p.view.tips["Res_prob(1)"], "Right click to fit a PDF");
}

// A file read in part (a value that cannot be read): the page counts the
// values read, as the message of the read does. N, the failures, the
// suspensions and Pf follow the sample in memory, and drawing the page
// never puts the header's N back.
TEST(McsPage, APartialReadShowsTheCountOfTheValuesRead)
{
    FileSpec f;
    f.values = spread(100);
    Page p(f);
    auto &r = p.s.mcsResults;
    std::string text = fileText(f);
    std::ostringstream value;
    value << " " << f.values[49] << " \n";
    const std::size_t at = text.find(value.str());
    ASSERT_NE(at, std::string::npos);
    text.replace(at, value.str().size(), " abc \n");
    std::ofstream(r.fileName) << text;
    r.sorted = 0;
    montecarlo::ReadMcsResults(p.s);
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_NE(p.host.messages[0].text.find("uses the 99 results that can be read"), std::string::npos)
        << p.host.messages[0].text;
    ASSERT_EQ(r.sampleCount, 99);
    EXPECT_EQ(r.finiteCount, 99);

    RecordingSurface printer(1000, 730);
    printer.setRole(SurfaceRole::Printer);
    results::DrawMcsResults(p.s, printer, printer, p.view);
    EXPECT_EQ(r.sampleCount, 99) << "the page took N from the file's header";
    const std::vector<std::string> shown = p.texts(printer);
    const auto after = [&shown](const std::string &label) {
        const auto it = std::find(shown.begin(), shown.end(), label);
        return it == shown.end() || it + 1 == shown.end() ? std::string("(none)") : *(it + 1);
    };
    EXPECT_EQ(after("Failures = "), "9.9E+1");
    EXPECT_EQ(after("Suspens. = "), "0.0E+0");
    // All 99 failed: Pf over the 99 read, not 99 of 100.
    EXPECT_EQ(after("Pf  >  "), "1.00E+0");
}

// After a fast simulation the panel says how many passes after the nominal
// one were grown in full, on its own row below the option tags and above
// the crack loading; a sample read from a file does not say, so the row is
// gone once the page reads one.
TEST(McsPage, PassesGrownInFullAfterAFastSimulation)
{
    FileSpec f;
    f.values = spread(50);
    Page p(f);
    p.draw();
    EXPECT_FALSE(p.hasTextStarting(p.panel, "FSA:"));
    p.s.mcsResults.followedPath = 30;
    p.s.mcsResults.grownInFull = 12;
    p.s.mcsResults.stoppedAtThreshold = 7;
    p.draw();
    const DrawOp *row = p.text(p.panel, "FSA: 30 followed + 12 full + 7 at Kth = 49");
    const DrawOp *loading = p.text(p.panel, "LINEAR (1.0, 1.0)");
    ASSERT_TRUE(row && loading);
    EXPECT_GE(std::fabs(row->y1 - loading->y1), 200.0) << "a row of its own";
    for (const DrawOp &op : p.panel.ops)
        if (op.kind == Kind::Text && &op != row) {
            EXPECT_GE(std::fabs(op.y1 - row->y1), 200.0) << op.text;
        }
    p.write(f);
    p.draw();
    EXPECT_FALSE(p.hasTextStarting(p.panel, "FSA:"));
}
