#include "engine/analysis_pass.h"
#include "engine/loading_sequence.h"

#include "growth_fixture.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "results/anfile.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zemlo::engine;
using namespace zemlo::engine::testing;
using namespace zemlo::model;
namespace platform = zemlo::platform;
namespace fs = std::filesystem;

namespace {

// What the windows were last given.
struct RecordingPassView : PassView {
    std::string caption;
    bool resultVisible = false;
    std::string boxText;
    bool busy = false;
    int busyCalls = 0;
    bool panelShown = false;
    bool panelButtons = false;
    bool panelHidden = false;
    bool writeAnUnchecked = false;
    bool limitLabels = false;
    std::string limitHeading, limitValue;
    int sifTables = 0;

    void setResultCaption(const std::string &c) override { caption = c; }
    void setResultVisible(bool v) override { resultVisible = v; }
    void clearResultToolTip() override {}
    void setResultDefaultPointer() override {}
    void setAspectLabel(bool, const std::string &) override {}
    void setFinalValueBox(const std::string &t, double) override { boxText = t; }
    void enablePrintCommands() override {}
    void uncheckWriteAn() override { writeAnUnchecked = true; }
    void hideProgressPanel() override { panelHidden = true; }
    void focusProgressBox() override {}
    void setBusyPointer(bool b) override
    {
        busy = b;
        ++busyCalls;
    }
    void showProgressPanel(bool withButtons) override
    {
        panelShown = true;
        panelButtons = withButtons;
    }
    void showLimitCrackLabels() override { limitLabels = true; }
    void setLimitCrackCaptions(const std::string &h, const std::string &v) override
    {
        limitHeading = h;
        limitValue = v;
    }
    void showSifTable() override { ++sifTables; }
};

// The edge crack of the growth tests under constant loading entered from the
// keyboard: 100 cycles a block from 0 to 200 MPa.
ProgramState constantLoading()
{
    ProgramState s = edgeCrackState(1.12);
    s.analysisOptions.loadingKind = LoadingKind::Constant;
    s.loadingData.batch = 0;
    s.loadingData.blockVolume = 100;
    s.loadingData.constantRange = 200.0f;
    s.loadingData.stressDefinition = StressDefinition::RangeAndMinimum;
    s.loadingData.stressRange = 200.0f;
    s.loadingData.meanOrMinStress = 0.0f;
    s.loadSequence.points.clear();
    s.loadSequence.pointCount = 0;
    s.layoutScale.font = 1.0f;
    return s;
}

struct Pass {
    explicit Pass(ProgramState state, PassServices services = defaultPassServices())
        : s(std::move(state)), ctx(s), pass(ctx, host, view, std::move(services))
    {
    }
    ProgramState s;
    EngineContext ctx;
    RecordingHost host;
    RecordingPassView view;
    AnalysisPass pass;
};

} // namespace

// A history's cycles a block are the rising pairs that its reversal steps
// take, the pair across the join included: half its points when it neither
// closes nor ends on a reversal of its first point's kind (12 and 14 points,
// where the count from the points, (H - 1) / 2 rounded half to even, says 6
// for both), one pair fewer when its last point repeats its first.
TEST(AnalysisPass, CyclesPerBlock)
{
    struct Case {
        std::int16_t kind;
        std::int32_t historyPoints;
        bool closes; // the last point repeats the first
        std::int32_t expected;
    };
    const Case cases[] = {
        {LoadingKind::History, 11, true, 5},
        {LoadingKind::History, 12, false, 6},
        {LoadingKind::History, 14, false, 7},
        {LoadingKind::History, 14, true, 6},
        {LoadingKind::Spectrum, 0, false, 750},
        {LoadingKind::Constant, 0, false, 500},
    };
    for (const Case &c : cases) {
        ProgramState s;
        s.analysisOptions.loadingKind = c.kind;
        s.loadingData.batch = 2;
        s.loadingDatabase.historyPointCount[2] = c.historyPoints;
        // Valley, peak, ...: 0, 200, 0, 200, ...
        auto &points = s.loadSequence.historyPoints;
        points.assign(static_cast<std::size_t>(c.historyPoints) + 2, 0.0f);
        for (std::int32_t i = 2; i <= c.historyPoints; i += 2)
            points[static_cast<std::size_t>(i)] = 200.0f;
        if (c.closes)
            points[static_cast<std::size_t>(c.historyPoints)] = points[1];
        s.loadingDatabase.spectrumVolume[2] = 750;
        s.loadingDatabase.levelCount[2] = 4.0f;
        s.loadingData.blockVolume = 500;
        s.loadingData.constantRange = 120.0f;
        SetBlockCycles(s);
        EXPECT_EQ(s.growthLoop.cyclesPerBlock, c.expected) << c.kind << " " << c.historyPoints;
        if (c.kind == LoadingKind::Spectrum) {
            EXPECT_EQ(s.loadingData.levelCount, 4);
        }
        if (c.kind == LoadingKind::Constant) {
            EXPECT_EQ(s.loadingData.levelCount, 1);
            EXPECT_EQ(s.loadingData.levelCycles[1], 500);
            EXPECT_FLOAT_EQ(s.loadingData.levelValues[1], 120.0f);
        }
    }
}

TEST(AnalysisPass, LifeUnitAfterTheRun)
{
    struct Case {
        std::int16_t kind;
        float recordTime;
        std::int16_t unit;
        std::int16_t expected;
    };
    const Case cases[] = {
        {LoadingKind::Spectrum, 0.0f, LifeUnit::Hours, LifeUnit::Blocks}, // no hours without a record time
        {LoadingKind::Spectrum, 30.0f, LifeUnit::Hours, LifeUnit::Hours},
        {LoadingKind::Spectrum, 0.0f, LifeUnit::Cycles, LifeUnit::Cycles},
        {LoadingKind::Constant, 0.0f, LifeUnit::Blocks, LifeUnit::Cycles},
        {LoadingKind::History, 0.0f, LifeUnit::Hours, LifeUnit::Hours}, // an expanded block still in place
    };
    for (const Case &c : cases) {
        ProgramState s;
        s.analysisOptions.loadingKind = c.kind;
        s.loadingData.batch = 1;
        s.loadingDatabase.recordTime[1] = c.recordTime;
        s.uiState.lifeUnit = c.unit;
        ChooseLifeUnit(s);
        EXPECT_EQ(s.uiState.lifeUnit, c.expected) << c.kind << " " << c.recordTime << " " << c.unit;
    }
}

TEST(AnalysisPass, ProgressPanelLayout)
{
    const ProgressPanelLayout l = LayoutProgressPanel(1000.0, 600.0, 200.0, 50.0, 100.0, 120.0, 60.0, 70.0);
    EXPECT_DOUBLE_EQ(l.table.top, 400.0);
    EXPECT_DOUBLE_EQ(l.heading.top, 350.0);
    EXPECT_DOUBLE_EQ(l.bar.top, 250.0);
    EXPECT_DOUBLE_EQ(l.bar.left, 100.0);
    EXPECT_DOUBLE_EQ(l.bar.width, 770.0);
    EXPECT_DOUBLE_EQ(l.breakButton.top, 540.0);
    EXPECT_DOUBLE_EQ(l.pauseButton.top, 470.0);
    EXPECT_DOUBLE_EQ(l.pauseButton.left, 750.0);
}

// Constant loading with the cycle-by-cycle method: the block is expanded to
// 2N + 1 points and runs as a history; the run ends with the loading kind
// Constant again, the life of the closed form, its line and its file.
TEST(AnalysisPass, ConstantLoadingRunsAsAnExpandedBlock)
{
    const fs::path file = fs::temp_directory_path() / ("zemlo_pass_" + std::to_string(::getpid()) + ".pro");
    ProgramState s = constantLoading();
    s.runSettings.writeAn = 1;
    s.runSettings.anOutputPath = file.string();
    s.nominal.initialCrack = 1.0;
    Pass p(s);
    p.pass.run();
    ASSERT_FALSE(p.pass.failed());
    EXPECT_EQ(p.s.analysisOptions.loadingKind, LoadingKind::Constant);
    EXPECT_EQ(p.s.loadSequence.pointCount, 201);
    EXPECT_EQ(p.s.growthLoop.cyclesPerBlock, 100);
    EXPECT_EQ(p.s.runResult.status, RunStatus::Finished);
    const double expected = parisLife(1.0, 10.0, p.s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
    EXPECT_NEAR(p.s.growthLoop.cycles, expected, 0.005 * expected);
    // The unit test sees the kind the loop left (History): the unit stays.
    EXPECT_EQ(p.s.uiState.lifeUnit, LifeUnit::Blocks);
    EXPECT_EQ(p.view.caption, "Fatigue life:   " +
                                  platform::formatNumber(p.s.runResult.life[LifeUnit::Cycles], "0.000E+##") +
                                  " [cyc] ");
    EXPECT_TRUE(p.view.panelShown);
    EXPECT_TRUE(p.view.panelButtons);
    EXPECT_TRUE(p.view.panelHidden);
    EXPECT_FALSE(p.view.busy);
    // The a-N file is complete and the writing switched off.
    EXPECT_EQ(p.s.runSettings.writeAn, 0);
    EXPECT_TRUE(p.view.writeAnUnchecked);
    zemlo::results::AnFileContents f;
    ASSERT_TRUE(zemlo::results::readAnFile(file.string(), 500, f));
    EXPECT_FLOAT_EQ(f.header.loadingKind, LoadingKind::History); // as the run saw it
    EXPECT_GE(f.records.back().a, 10.0);
    fs::remove(file);
}

// A block that the cycle-by-cycle and block-repetition methods would write
// out is refused, before anything is sized, when its levels overfill its
// volume or it is larger than the bound; the message names the loading, the
// volume and the method. Levels short of the volume stay allowed, and the
// crack-increment method, which writes no block, takes any volume.
TEST(AnalysisPass, BlocksThatCannotBeWrittenOutAreRefused)
{
    constexpr std::int32_t bound = kMaxExpandedBlockCycles;
    static_assert(bound == 10'000'000); // some 160 MB of reversals and saved history
    struct Case {
        const char *what;
        std::int16_t kind;
        std::int16_t method;
        std::int32_t volume;   // the batch's, or the constant loading's block
        std::int32_t level1;   // spectrum levels 1 and 2
        std::int32_t level2;
        std::vector<std::string> says; // empty: accepted
    };
    const Case cases[] = {
        {"levels filling the volume", LoadingKind::Spectrum, GrowthMethod::CycleByCycle, 1000, 600, 400, {}},
        {"levels short of the volume", LoadingKind::Spectrum, GrowthMethod::CycleByCycle, 1000, 600, 300, {}},
        {"the largest block allowed", LoadingKind::Spectrum, GrowthMethod::BlockRepetition, bound, bound - 1, 1, {}},
        {"levels beyond the volume", LoadingKind::Spectrum, GrowthMethod::BlockRepetition, 1000, 800, 400,
         {"Loading batch 3", "1200 cycles", "volume of 1000 cycles", "\"Blk Repet.\""}},
        {"one cycle beyond the bound", LoadingKind::Spectrum, GrowthMethod::CycleByCycle, bound + 1, bound, 1,
         {"Loading batch 3", "10000001 cycles", "\"Cyc. by Cyc.\"", "\"da Increment\""}},
        {"5e7 cycles", LoadingKind::Spectrum, GrowthMethod::CycleByCycle, 50'000'000, 30'000'000, 20'000'000,
         {"50000000 cycles", "too large"}},
        {"1e8 cycles over levels of 9,999", LoadingKind::Spectrum, GrowthMethod::CycleByCycle, 100'000'000, 9'000,
         999, {"100000000 cycles", "too large", "\"da Increment\""}},
        {"1e9 cycles", LoadingKind::Spectrum, GrowthMethod::BlockRepetition, 1'000'000'000, 600'000'000, 400'000'000,
         {"1000000000 cycles", "\"Blk Repet.\""}},
        {"1e9 cycles by crack increments", LoadingKind::Spectrum, GrowthMethod::CrackIncrement, 1'000'000'000,
         600'000'000, 400'000'000, {}},
        {"constant loading beyond the bound", LoadingKind::Constant, GrowthMethod::CycleByCycle, 20'000'000, 0, 0,
         {"The constant loading", "20000000 cycles", "\"da Increment\""}},
        {"constant loading by crack increments", LoadingKind::Constant, GrowthMethod::CrackIncrement, 20'000'000, 0,
         0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramState s = constantLoading();
        s.analysisOptions.loadingKind = c.kind;
        s.analysisOptions.growthMethod = c.method;
        if (c.kind == LoadingKind::Spectrum) {
            s.loadingData.batch = 3;
            s.loadingDatabase.levelCount[3] = 2.0f;
            s.loadingDatabase.spectrumVolume[3] = c.volume;
            s.loadingData.levelCycles[1] = c.level1;
            s.loadingData.levelCycles[2] = c.level2;
            s.loadingData.levelValues[1] = 200.0f;
            s.loadingData.levelValues[2] = 100.0f;
        } else {
            s.loadingData.blockVolume = c.volume;
        }
        if (c.says.empty()) {
            EXPECT_NO_THROW(CheckBlockCanExpand(s));
            continue;
        }
        // Through the pass: refused before the progress panel or any sizing.
        Pass p(s);
        try {
            p.pass.run();
            ADD_FAILURE() << "not refused";
        } catch (const platform::RuntimeError &e) {
            for (const std::string &part : c.says)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        EXPECT_FALSE(p.view.panelShown);
        EXPECT_EQ(p.s.analysisOptions.loadingKind, c.kind);
        EXPECT_EQ(p.s.loadSequence.points.capacity(), 0u);
    }
}

// A Pause keeps the expanded block and writes no result line; Continue runs
// to the same end as an uninterrupted pass.
TEST(AnalysisPass, PauseAndContinue)
{
    Pass whole(constantLoading());
    whole.pass.run();

    Pass p(constantLoading());
    p.host.onYield = [](RunState &rs, int n) {
        if (n == 500)
            rs.paused = true;
    };
    p.pass.run();
    ASSERT_TRUE(p.pass.paused());
    EXPECT_EQ(p.s.analysisOptions.loadingKind, LoadingKind::History);
    EXPECT_TRUE(p.view.caption.empty());
    EXPECT_FALSE(p.view.panelHidden);
    p.host.onYield = nullptr;
    p.pass.resume();
    EXPECT_FALSE(p.pass.paused());
    EXPECT_EQ(p.s.analysisOptions.loadingKind, LoadingKind::Constant);
    EXPECT_EQ(p.s.growthLoop.cycles, whole.s.growthLoop.cycles);
    EXPECT_EQ(p.view.caption, whole.view.caption);
    EXPECT_TRUE(p.view.panelHidden);
}

// Block repetition paused in the block in which it stops, which it runs
// cycle by cycle: Continue runs to the end of the uninterrupted pass, and the
// loading kind is the one the whole blocks leave, paused and at the end.
TEST(AnalysisPass, BlockRepetitionPausedInItsLastBlock)
{
    ProgramState s = constantLoading();
    s.analysisOptions.growthMethod = GrowthMethod::BlockRepetition;
    Pass whole(s);
    whole.pass.run();
    ASSERT_EQ(whole.s.runResult.status, RunStatus::Finished);

    Pass p(s);
    bool pausedThere = false;
    p.host.onYield = [&](RunState &rs, int) {
        const GrowthLoop &loop = p.s.growthLoop;
        if (!pausedThere && loop.blocks >= 2 && loop.blockStepping == 0) {
            pausedThere = true;
            rs.paused = true;
        }
    };
    p.pass.run();
    ASSERT_TRUE(p.pass.paused());
    EXPECT_EQ(p.s.analysisOptions.loadingKind, LoadingKind::Constant);
    p.host.onYield = nullptr;
    p.pass.resume();
    EXPECT_FALSE(p.pass.paused());
    EXPECT_EQ(p.s.analysisOptions.loadingKind, LoadingKind::Constant);
    EXPECT_EQ(p.s.growthLoop.cycles, whole.s.growthLoop.cycles);
    EXPECT_EQ(p.s.crack.depth, whole.s.crack.depth);
}

TEST(AnalysisPass, SamplingPassChangesNothingOnTheScreen)
{
    ProgramState s = constantLoading();
    s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    s.mcsResults.sampleCount = 4;
    SetBlockCycles(s); // as the nominal pass left it
    Pass p(s);
    p.pass.run();
    EXPECT_EQ(p.s.runResult.status, RunStatus::Finished);
    EXPECT_FALSE(p.view.panelShown);
    EXPECT_TRUE(p.view.caption.empty());
    EXPECT_FALSE(p.view.panelHidden);
    EXPECT_TRUE(p.host.messages.empty());
}

TEST(AnalysisPass, LimitCrackCaptions)
{
    struct Case {
        std::int16_t target;
        std::int16_t kind;
        const char *heading;
        const char *value;
    };
    const Case cases[] = {
        {AnalysisTarget::TolerableCrack, AnalysisKind::Deterministic, "Acceptable Crack Size:   a [mm] ", "= 12.5"},
        {AnalysisTarget::CriticalCrack, AnalysisKind::Deterministic, "Critical Crack Size:   a [mm] ", "= 12.5"},
        {AnalysisTarget::CriticalCrack, AnalysisKind::Probabilistic, "", ""},
    };
    for (const Case &c : cases) {
        PassServices services = defaultPassServices();
        services.findLimitCrackSize = [](EngineContext &ctx) {
            ctx.state.runResult.limitSize = 12.5;
            ctx.state.runResult.limitRelation = "=";
        };
        ProgramState s;
        s.analysisOptions.target = c.target;
        s.analysisOptions.analysisKind = c.kind;
        Pass p(s, services);
        p.pass.run();
        EXPECT_TRUE(p.view.limitLabels);
        EXPECT_EQ(p.view.limitHeading, c.heading);
        EXPECT_EQ(p.view.limitValue, c.value);
    }

    // With a size limit reached, in inches.
    PassServices services = defaultPassServices();
    services.findLimitCrackSize = [](EngineContext &ctx) {
        ctx.state.runResult.limitSize = 25.4;
        ctx.state.runResult.limitRelation = ">";
        ctx.state.runResult.limitMarker = " (AL)";
    };
    ProgramState s;
    s.analysisOptions.target = AnalysisTarget::TolerableCrack;
    s.units.lengthFactor = 1.0f / 25.4f;
    s.units.lengthLabel = "in";
    s.units.lengthFormat = "###0.0###";
    Pass p(s, services);
    p.pass.run();
    EXPECT_EQ(p.view.limitHeading, "Acceptable Crack Size:   a [in] ");
    EXPECT_EQ(p.view.limitValue, "> 1.0 (AL)");
}

TEST(AnalysisPass, SifTableShownOnlyWhenWritten)
{
    for (bool written : {true, false}) {
        PassServices services = defaultPassServices();
        services.computeSifVersusCrack = [written](EngineContext &) { return written; };
        ProgramState s;
        s.analysisOptions.target = AnalysisTarget::KaDiagram;
        Pass p(s, services);
        p.pass.run();
        EXPECT_EQ(p.view.sifTables, written ? 1 : 0);
        EXPECT_EQ(p.s.uiState.showMode, written ? ShowMode::AkResults : 0);
    }
}

// With the two-parameter model on, every pass gets a new pair of residual
// stress objects from the library.
TEST(AnalysisPass, ResidualStressObjectsRenewedWithTheModel)
{
    for (std::int16_t jx : {0, 1}) {
        ProgramState s = constantLoading();
        s.analysisOptions.jxModel = jx;
        s.crack.finalDepth = s.crack.initialDepth; // the loop ends at once
        Pass p(s);
        p.pass.run();
        EXPECT_EQ(p.s.runState.kalvetA != nullptr, jx == 1);
        EXPECT_EQ(p.s.runState.kalvetB != nullptr, jx == 1);
        if (jx == 1) {
            EXPECT_NE(p.s.runState.kalvetA, p.s.runState.kalvetB);
        }
        p.pass.run(); // the previous pair is released first
        EXPECT_EQ(p.s.runState.kalvetA != nullptr, jx == 1);
        if (jx == 1) {
            auto destroy = p.ctx.libraries.destroyKalvet();
            destroy(p.s.runState.kalvetA);
            destroy(p.s.runState.kalvetB);
        }
    }
}
