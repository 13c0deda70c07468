// The run driver with a stand-in life computation: a closed-form life
// L0 x C0 / C, so that the sampled inputs, the results file and the fit can
// be checked against numbers worked out by hand.
#include "montecarlo/driver.h"

#include "engine/analysis_pass.h"
#include "engine/growth_fixture.h"
#include "mcs_support.h"
#include "montecarlo/distributions.h"
#include "montecarlo/fitting.h"
#include "montecarlo/statistics.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace zemlo::montecarlo {
namespace {

using namespace testing;
using model::AnalysisTarget;
using model::DistributionType;
using model::ProgramState;

// Records what the run does to the windows.
struct RecordingView : RunView {
    std::vector<std::int32_t> passesToRun;
    std::vector<std::string> results;
    std::vector<std::string> fitCaptions;
    int showLastDisabled = 0;
    int resultsShown = 0;
    int optionsHidden = 0;
    int runMenuEnabled = 0;
    int breakHidden = 0;
    int busy = 0;
    void setBusy(bool b) override { busy = b ? 1 : 0; }
    void showFitCaption(const std::string &t) override { fitCaptions.push_back(t); }
    void showPassesToRun(std::int32_t n) override { passesToRun.push_back(n); }
    void showReferenceResult(const std::string &t, bool) override { results.push_back(t); }
    void hideBreakButton() override { ++breakHidden; }
    void hideMcsOptions() override { ++optionsHidden; }
    void enableRunMenu() override { ++runMenuEnabled; }
    void enableShowLast(bool on) override {
        if (!on) ++showLastDisabled;
    }
    void showMcsResults() override { ++resultsShown; }
};

constexpr float kL0 = 1.0e5f; // nominal life in blocks

// A plate with a through crack (no crack shape), constant loading, C
// log-normal with a C.O.V. of 0.1.
ProgramState closedFormProblem(const std::string &folder, std::int32_t n) {
    ProgramState s;
    s.dataPaths.workFolder = folder;
    s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    s.analysisOptions.target = AnalysisTarget::CrackGrowth;
    s.geometry.crackCase = model::CrackCase::Edge;
    s.nominal.c = 6.9e-12;
    s.nominal.n = 3.0f;
    s.nominal.kc = 80.0f;
    s.nominal.kth = 4.0f;
    s.nominal.stressScale = 1.0f;
    s.nominal.initialCrack = 0.5;
    s.nominal.aspectRatio = 1.0;
    s.nominal.finalCrack = 8.0;
    s.mcsOptions.sampleSize = n;
    s.mcsOptions.randomStart = 0;
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.neglectKthChoice = 1;
    s.growthLoop.cyclesPerBlock = 1000;
    for (int v = 1; v <= 9; ++v) s.randomVars.cov[v] = 0.1f;
    setLogNormal(s, 1, 0.1f);
    return s;
}

// The closed-form life of the stand-in pass: proportional to 1 / C.
FunctionPass closedFormPass(ProgramState &s, std::vector<double> *cs = nullptr) {
    return FunctionPass([&s, cs] {
        if (cs) cs->push_back(s.runMaterial.c);
        s.runResult.lifeBlocks = static_cast<float>(kL0 * s.nominal.c / s.runMaterial.c);
        return PassOutcome::Completed;
    });
}

struct Driven {
    Scratch dir;
    ProgramState s;
    RecordingView view;
    RunControl control;
    platform::ScriptedHost host;
    std::string file() const { return dir.file("zp4pl.res"); }
};

TEST(RunCalculation, LogNormalCGivesTheMedianLifeOfTheSamplersCorrection) {
    Driven d;
    d.s = closedFormProblem(d.dir.folder(), 2000);
    FunctionPass pass = closedFormPass(d.s);
    platform::HostScope scope(d.host);
    RunCalculation(d.s, d.control, pass, d.view);
    EXPECT_TRUE(d.control.idle());
    EXPECT_EQ(d.s.uiState.idle, 1);
    ASSERT_EQ(d.s.runResult.status, 0);
    EXPECT_EQ(d.view.resultsShown, 1);
    EXPECT_EQ(d.view.results.at(0), "Reference Life:   To = 1.0E+8 [cyc] ");
    EXPECT_EQ(d.s.mcsResults.sampleCount, 2000);
    EXPECT_EQ(d.s.mcsResults.nominalResult, kL0);
    EXPECT_DOUBLE_EQ(d.s.mcsResults.reliability, 0.999);

    // The median of the sampled factor is exp(A - 0.1 c + B) = 1.0884; the
    // life is L0 divided by it.
    d.s.mcsResults.fitType = model::code(model::FitType::LogNormal);
    (void)FitLifeDistr(d.s);
    const double median = std::exp(d.s.mcsResults.fitA) * d.s.mcsResults.cutValue;
    const double factor = std::exp(-0.005 - 0.01 + 0.0997513);
    EXPECT_NEAR(factor, 1.0884, 1e-4);
    EXPECT_NEAR(median, kL0 / factor, 0.01 * kL0);
    EXPECT_NEAR(d.s.mcsResults.fitB, 0.0997513 / 0.98, 0.01);
    EXPECT_EQ(d.s.randomVars.current, 8);
}


// The same through the engine's life computation: a plate edge crack under a
// K-table of constant geometry factor and constant loading, whose Paris life
// has a closed form.
TEST(RunCalculation, EngineRunGivesTheClosedFormLifeOverTheCorrection) {
    Scratch dir;
    ProgramState s = engine::testing::edgeCrackState(1.12);
    s.analysisOptions.loadingKind = model::LoadingKind::Constant;
    s.loadingData.batch = 0;
    s.loadingData.blockVolume = 100;
    s.loadingData.constantRange = 600.0f;
    s.loadingData.stressDefinition = model::StressDefinition::RangeAndMinimum;
    s.loadingData.stressRange = 600.0f;
    s.loadingData.meanOrMinStress = 0.0f;
    s.loadSequence.points.clear();
    s.loadSequence.pointCount = 0;
    s.layoutScale.font = 1.0f;
    s.growthLoop.cyclesPerBlock = 100;
    s.dataPaths.workFolder = dir.folder();
    s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    s.nominal.c = 1e-11;
    s.nominal.n = 3.0f;
    s.nominal.kc = 1000.0f;
    s.nominal.kth = 0.0f;
    s.nominal.stressScale = 1.0f;
    s.nominal.initialCrack = 1.0;
    s.nominal.aspectRatio = 1.0;
    s.nominal.finalCrack = 10.0;
    s.mcsOptions.sampleSize = 300;
    s.mcsOptions.randomStart = 0;
    s.mcsOptions.fastSimulation = 0;
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.neglectKthChoice = 1;
    setLogNormal(s, 1, 0.1f);

    engine::EngineContext ctx(s);
    engine::testing::RecordingHost engineHost;
    engine::PassView passView; // shows nothing
    engine::AnalysisPass enginePass(ctx, engineHost, passView);
    EnginePass pass(enginePass);
    RecordingView view;
    RunControl control;
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    RunCalculation(s, control, pass, view);
    ASSERT_EQ(s.runResult.status, 0);
    EXPECT_TRUE(control.idle());
    EXPECT_EQ(s.mcsResults.sampleCount, 300);
    const double l0 = engine::testing::parisLife(1.0, 10.0, 1e-11, 3.0, 1.12f * 600.0) / 100.0;
    EXPECT_NEAR(s.mcsResults.nominalResult, l0, 0.005 * l0);

    s.mcsResults.fitType = model::code(model::FitType::LogNormal);
    (void)FitLifeDistr(s);
    const double median = std::exp(s.mcsResults.fitA) * s.mcsResults.cutValue;
    EXPECT_NEAR(median, l0 / 1.0884, 0.015 * l0);
}

// A batch's history of six reversals, 200, 0, 120, 40, 160, 20 MPa, that
// neither closes nor ends on a peak, stepped reversal to reversal cycle by
// cycle on the edge crack of constant geometry factor 1.12. Its rising pairs,
// block after block, are 0-120, 40-160 and, across the join, 20-200: three
// cycles a block (the count from the points, (6 - 1) / 2 rounded half to
// even, says two). By hand: the Paris life at unit stress over the sum of
// S^3 of the three pairs. The Monte Carlo run, its results file and the Final
// Life test all count the three.
ProgramState sixPointHistoryProblem(const std::string &folder, std::int32_t passes) {
    ProgramState s = engine::testing::edgeCrackState(1.12);
    s.loadingData.batch = 1;
    s.loadingDatabase.historyPointCount[1] = 6;
    s.loadingDatabase.historyMax[1] = 200.0f;
    s.loadingDatabase.historyMin[1] = 0.0f;
    auto &seq = s.loadSequence;
    seq.points = {0.0f, 200.0f, 0.0f, 120.0f, 40.0f, 160.0f, 20.0f, 0.0f};
    seq.historyPoints = seq.points;
    seq.cycleMeans.assign(seq.points.size(), 0.0f);
    seq.cycleRanges.assign(seq.points.size(), 0.0f);
    seq.pointCount = 6;
    s.loadingData.maxStress = 200.0f;
    s.loadingData.minStress = 0.0f;
    s.growthLoop.cyclesPerBlock = 0;
    s.layoutScale.font = 1.0f;
    s.dataPaths.workFolder = folder;
    s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    s.nominal.c = 1e-11;
    s.nominal.n = 3.0f;
    s.nominal.kc = 1000.0f;
    s.nominal.kth = 0.0f;
    s.nominal.stressScale = 1.0f;
    s.nominal.initialCrack = 1.0;
    s.nominal.aspectRatio = 1.0;
    s.nominal.finalCrack = 10.0;
    s.mcsOptions.sampleSize = passes;
    s.mcsOptions.randomStart = 0;
    s.mcsOptions.fastSimulation = 0;
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.neglectKthChoice = 1;
    setLogNormal(s, 1, 0.1f);
    return s;
}

double sixPointHistoryBlocks() {
    const double sum = 180.0 * 180.0 * 180.0 + 120.0 * 120.0 * 120.0 + 120.0 * 120.0 * 120.0;
    return engine::testing::parisLife(1.0, 10.0, 1e-11, 3.0, 1.12f) / sum; // 59,517 blocks
}

struct EngineDriven {
    Scratch dir;
    ProgramState s;
    engine::EngineContext ctx{s};
    engine::testing::RecordingHost engineHost;
    engine::PassView passView; // shows nothing
    engine::AnalysisPass enginePass{ctx, engineHost, passView};
    EnginePass pass{enginePass};
    RecordingView view;
    RunControl control;
    platform::ScriptedHost host;
    std::string file() const { return dir.file("zp4pl.res"); }
    void run() {
        engine::SetBlockCycles(s); // as Run > Calculate leaves it
        platform::HostScope scope(host);
        RunCalculation(s, control, pass, view);
    }
};

TEST(RunCalculation, AHistoryThatDoesNotCloseCountsItsRisingPairsEverywhere) {
    const double blocks = sixPointHistoryBlocks();
    EXPECT_NEAR(blocks, 59517.0, 1.0);
    EngineDriven d;
    d.s = sixPointHistoryProblem(d.dir.folder(), 20);
    d.run();
    ASSERT_EQ(d.s.runResult.status, 0);
    EXPECT_EQ(d.s.mcsResults.sampleCount, 20);
    EXPECT_EQ(d.s.loadingData.cyclesPerBlock, 3);
    EXPECT_EQ(d.s.growthLoop.cyclesPerBlock, 3);
    // The nominal pass: blocks as by hand, three cycles each.
    EXPECT_NEAR(d.s.mcsResults.nominalResult, blocks, 0.005 * blocks);
    EXPECT_NEAR(d.s.runResult.life[1], 3.0 * d.s.mcsResults.nominalResult, 1.0);
    // The results file's header, which the page, the summary and the
    // reports read.
    platform::ListReader r = platform::ListReader::openFile(d.file());
    EXPECT_EQ(ReadMcsFileHeader(r).cyclesPerBlock, 3);
}

// Final Life with a target of 60,000 cycles (about a third of the nominal
// life of 178,555 cycles): a pass ends at the target and its crack is
// written, not a failure before the target.
TEST(RunCalculation, FinalLifeOfAHistoryThatDoesNotCloseFailsNoPassBeforeItsTarget) {
    EngineDriven d;
    d.s = sixPointHistoryProblem(d.dir.folder(), 20);
    d.s.runSettings.endCriterion = model::EndCriterion::FinalLife;
    d.s.runSettings.targetLife = 60000;
    d.run();
    ASSERT_EQ(d.s.runResult.status, 0);
    platform::ListReader r = platform::ListReader::openFile(d.file());
    (void)ReadMcsFileHeader(r);
    int failures = 0, grown = 0;
    for (int i = 0; i < 21; ++i) { // the passes, the nominal one first, then the nominal value
        const double value = r.inputNumber();
        if (value >= 1e29) ++failures;
        else if (value > 1.0 && value < 10.0) ++grown;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(grown, 21);
    // The nominal crack at 60,000 cycles, 20,000 blocks, by hand:
    // 1/sqrt(a) = 1/sqrt(a0) - N (m - 2)/2 C (F sqrt(pi))^3 sum S^3, a in m.
    const double pi = 3.14159265358979323846;
    const double sum = 180.0 * 180.0 * 180.0 + 2.0 * 120.0 * 120.0 * 120.0;
    const double f = 1.12f * std::sqrt(pi);
    const double inverseRoot = 1.0 / std::sqrt(0.001) - 20000.0 * 0.5 * 1e-11 * f * f * f * sum;
    const double hand = 1000.0 / (inverseRoot * inverseRoot);
    EXPECT_NEAR(d.s.mcsResults.nominalResult, hand, 0.01 * hand);
}

TEST(RunCalculation, TheSameSeedsWriteTheSameFile) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Driven d;
        d.s = closedFormProblem(d.dir.folder(), 200);
        d.s.randomVars.type[9] = model::code(DistributionType::Normal); // a second stream
        d.s.randomVars.a[9] = 1.0f;
        d.s.randomVars.b[9] = 0.1f;
        d.s.randomVars.xMin[9] = 0.6f;
        d.s.randomVars.xMax[9] = 1.4f;
        FunctionPass pass = closedFormPass(d.s);
        platform::HostScope scope(d.host);
        // Stop before the read-back rewrites the file: Brake in the last pass.
        FunctionPass stopping([&] {
            if (d.s.mcsResults.sampleCount == 198) d.s.runState.breakRequested = true;
            return pass.run();
        });
        RunCalculation(d.s, d.control, stopping, d.view);
        const std::string bytes = readBytes(d.file());
        if (run == 0) {
            first = bytes;
        } else {
            EXPECT_EQ(bytes, first);
        }
    }
    EXPECT_GT(first.size(), 200u * 5);
}

// "&Brake" during the nominal pass and during a later pass: the file keeps
// the header, the values written and the nominal value; nothing is read and
// "Show Last" is disabled.
TEST(RunCalculation, BrakeLeavesThePartialFile) {
    for (int stopAt : {0, 4}) {
        Driven d;
        d.s = closedFormProblem(d.dir.folder(), 100);
        FunctionPass inner = closedFormPass(d.s);
        FunctionPass pass([&] {
            const auto outcome = inner.run();
            if (d.s.mcsResults.sampleCount == stopAt) {
                McsOptionsBrakeOrCancel(d.s, d.control, inner, d.view); // "&Brake"
            }
            return outcome;
        });
        platform::HostScope scope(d.host);
        RunCalculation(d.s, d.control, pass, d.view);
        EXPECT_TRUE(d.control.idle());
        EXPECT_EQ(d.view.showLastDisabled, 1);
        EXPECT_EQ(d.view.resultsShown, 0);
        EXPECT_EQ(d.view.optionsHidden, 1);
        EXPECT_TRUE(d.host.messages.empty());
        platform::ListReader r = platform::ListReader::openFile(d.file());
        const McsFileHeader h = ReadMcsFileHeader(r);
        EXPECT_EQ(h.sampleCount, 100);
        for (int i = 0; i <= stopAt; ++i) EXPECT_GT(r.inputSingle(), 0.0f);
        EXPECT_EQ(r.inputSingle(), kL0); // the nominal value
        EXPECT_TRUE(r.eof());
        EXPECT_EQ(d.view.passesToRun.back(), 100); // the box shows N again
    }
}

// The largest number of simulations is taken as it stands: nothing is sized
// by it before the passes run, so a run stopped after a few passes has
// claimed storage for those passes only.
TEST(RunCalculation, TheLargestSampleSizeClaimsNothingAhead) {
    Driven d;
    const std::int32_t n = std::numeric_limits<std::int32_t>::max();
    d.s = closedFormProblem(d.dir.folder(), n);
    FunctionPass inner = closedFormPass(d.s);
    FunctionPass pass([&] {
        const auto outcome = inner.run();
        if (d.s.mcsResults.sampleCount == 3) McsOptionsBrakeOrCancel(d.s, d.control, inner, d.view);
        return outcome;
    });
    platform::HostScope scope(d.host);
    RunCalculation(d.s, d.control, pass, d.view);
    EXPECT_TRUE(d.control.idle());
    EXPECT_TRUE(d.host.messages.empty());
    EXPECT_LT(d.s.mcsResults.sample.capacity(), 1000u);
    EXPECT_LT(d.s.loadSequence.cycleRanges.capacity(), 10000u);
    platform::ListReader r = platform::ListReader::openFile(d.file());
    EXPECT_EQ(ReadMcsFileHeader(r).sampleCount, n);
    for (int i = 0; i <= 3; ++i) EXPECT_GT(r.inputSingle(), 0.0f);
    EXPECT_EQ(r.inputSingle(), kL0);
    EXPECT_TRUE(r.eof());
}

TEST(RunCalculation, ReliabilityLevelBySampleSize) {
    for (auto [n, level] : {std::pair{100, 0.99}, std::pair{1000, 0.999}, std::pair{10000, 0.999}}) {
        Driven d;
        d.s = closedFormProblem(d.dir.folder(), n);
        d.s.randomVars.type[1] = 0; // nothing random: the run ends after its nominal pass
        FunctionPass pass = closedFormPass(d.s);
        platform::HostScope scope(d.host);
        RunCalculation(d.s, d.control, pass, d.view);
        EXPECT_DOUBLE_EQ(d.s.mcsResults.reliability, level) << n;
    }
}

// A nominal pass in which no input counts as random ends the run with a
// message and a file that holds only its header.
TEST(RunCalculation, TooFewRandomInputs) {
    struct Case {
        const char *name;
        std::int16_t target;
        std::vector<int> randomVariables;
        bool refused;
    };
    const Case cases[] = {
        {"only Kth", AnalysisTarget::CrackGrowth, {4}, true},
        {"n and C for a tolerable crack", AnalysisTarget::TolerableCrack, {1, 2}, true},
        {"the crack shape for a tolerable crack", AnalysisTarget::TolerableCrack, {8}, true},
        {"the crack shape for a critical crack", AnalysisTarget::CriticalCrack, {8}, false},
        {"Kc for a tolerable crack", AnalysisTarget::TolerableCrack, {3}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Driven d;
        d.s = closedFormProblem(d.dir.folder(), 100);
        d.s.analysisOptions.target = c.target;
        d.s.geometry.crackCase = model::CrackCase::SemiElliptical; // a crack with a shape
        d.s.randomVars.type[1] = 0;
        for (int v : c.randomVariables) {
            d.s.randomVars.type[v] = model::code(DistributionType::Uniform);
            d.s.randomVars.xMin[v] = 0.9f;
            d.s.randomVars.xMax[v] = 1.1f;
        }
        int passes = 0;
        FunctionPass pass([&] {
            ++passes;
            d.s.runResult.limitSize = 2.0 + 0.01 * passes;
            return PassOutcome::Completed;
        });
        platform::HostScope scope(d.host);
        RunCalculation(d.s, d.control, pass, d.view);
        EXPECT_TRUE(d.control.idle());
        if (c.refused) {
            EXPECT_EQ(passes, 0);
            ASSERT_EQ(d.host.messages.size(), 1u);
            EXPECT_EQ(d.host.messages[0].text, "Sorry, Insufficient number of random variables.");
            EXPECT_EQ(d.host.messages[0].title, "MCS Simulation");
            EXPECT_EQ(d.view.runMenuEnabled, 1);
            const std::string bytes = readBytes(d.file());
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 23); // the header alone
        } else {
            EXPECT_EQ(passes, 100);
        }
    }
}

TEST(RunCalculation, ProgressEveryXthPass) {
    for (auto [n, every] : {std::pair{5000, 5}, std::pair{2000, 1}}) {
        Driven d;
        d.s = closedFormProblem(d.dir.folder(), n);
        d.s.mcsOptions.fastSimulation = 1;
        FunctionPass pass = closedFormPass(d.s);
        platform::HostScope scope(d.host);
        RunCalculation(d.s, d.control, pass, d.view);
        ASSERT_GE(d.view.passesToRun.size(), 2u);
        EXPECT_EQ(d.view.passesToRun[0], n - every);
        EXPECT_EQ(d.view.passesToRun[1], n - 2 * every);
        EXPECT_EQ(static_cast<int>(d.view.passesToRun.size()), n / every + 1);
    }
}

// A pass never inherits the switches of another: a nominal pass that sets
// both neglect switches for itself (as a crack below its threshold crack
// once made it) leaves every later pass the run's own switches, with and
// without the fast simulation, and the run ends with them. A crack-size
// search with the fast simulation left on has no path to record: its passes
// run once each and the results say nothing of passes grown in full.
TEST(RunCalculation, EveryPassStartsWithTheRunsSwitches) {
    for (const bool fast : {false, true})
        for (const std::int16_t target : {AnalysisTarget::CrackGrowth, AnalysisTarget::TolerableCrack}) {
            SCOPED_TRACE(std::string(fast ? "fast" : "full") + (target == AnalysisTarget::CrackGrowth ? ", growth" : ", limit"));
            Driven d;
            d.s = closedFormProblem(d.dir.folder(), 100);
            d.s.analysisOptions.target = target;
            d.s.mcsOptions.fastSimulation = fast ? 1 : 0;
            d.s.mcsOptions.neglectKth = d.s.mcsOptions.neglectKthChoice = 0;
            d.s.mcsOptions.neglectKc = 0;
            setLogNormal(d.s, 3, 0.1f); // Kc counts for every target
            std::vector<std::pair<int, int>> seen;
            int runs = 0;
            FunctionPass pass([&] {
                ++runs;
                if (d.s.fastSimulation.recording) return PassOutcome::Completed;
                seen.emplace_back(d.s.mcsOptions.neglectKth, d.s.mcsOptions.neglectKc);
                if (d.s.mcsResults.sampleCount == 0) d.s.mcsOptions.neglectKth = d.s.mcsOptions.neglectKc = 1;
                d.s.runResult.lifeBlocks = 100.0f;
                d.s.runResult.limitSize = 3.0;
                return PassOutcome::Completed;
            });
            platform::HostScope scope(d.host);
            RunCalculation(d.s, d.control, pass, d.view);
            ASSERT_EQ(seen.size(), 100u);
            for (std::size_t i = 0; i < seen.size(); ++i) {
                EXPECT_EQ(seen[i].first, 0) << "pass " << i;
                EXPECT_EQ(seen[i].second, 0) << "pass " << i;
            }
            EXPECT_EQ(d.s.mcsOptions.neglectKth, 0);
            EXPECT_EQ(d.s.mcsOptions.neglectKc, 0);
            if (target != AnalysisTarget::CrackGrowth || !fast) {
                EXPECT_EQ(runs, 100);
                EXPECT_EQ(d.s.mcsResults.grownInFull, -1);
            }
        }
}

// The value of a pass by target and criterion.
TEST(RunCalculation, ValuesOfThePasses) {
    struct Case {
        const char *name;
        std::int16_t target, criterion;
        float lifeBlocks;
        double depth, limitSize;
        double written;
        std::int32_t cycles = 0; // the pass's load cycles, when not lifeBlocks x 1000
    };
    const Case cases[] = {
        {"final life, no growth", AnalysisTarget::CrackGrowth, 1, 500, 0.5, 0, -1},
        {"final life, failed before the reference life", AnalysisTarget::CrackGrowth, 1, 50, 3.0, 0, 1e30},
        {"final life, at the largest crack", AnalysisTarget::CrackGrowth, 1, 500, 8.0, 0, 1e30},
        {"final life, grown", AnalysisTarget::CrackGrowth, 1, 500, 1.25, 0, 1.25},
        // Stopped at the target, 100,000 cycles, whose life in blocks as a
        // single is just below 100 blocks: it reached the target.
        {"final life, at the target", AnalysisTarget::CrackGrowth, 1, 99.999992f, 1.25, 0, 1.25, 100000},
        {"final life, one cycle short", AnalysisTarget::CrackGrowth, 1, 99.999f, 1.25, 0, 1e30, 99999},
        {"limit size at the minimum", AnalysisTarget::CriticalCrack, 0, 0, 0, 0.002, 0},
        {"limit size at the maximum", AnalysisTarget::TolerableCrack, 0, 0, 0, 8.0, 1e30},
        {"limit size between", AnalysisTarget::CriticalCrack, 0, 0, 0, 3.5, 3.5},
        {"a run-out", AnalysisTarget::CrackGrowth, 0, 1e30f, 0, 0, 1e30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Driven d;
        d.s = closedFormProblem(d.dir.folder(), 100);
        d.s.analysisOptions.target = c.target;
        d.s.runSettings.endCriterion = c.criterion;
        d.s.runSettings.targetLife = 100000; // 100 blocks of 1000 cycles
        d.s.randomVars.type[3] = model::code(DistributionType::Uniform); // Kc counts for every target
        d.s.randomVars.xMin[3] = 0.9f;
        d.s.randomVars.xMax[3] = 1.1f;
        FunctionPass pass([&] {
            d.s.runResult.lifeBlocks = c.lifeBlocks;
            d.s.growthLoop.cycles =
                c.cycles != 0 ? c.cycles : static_cast<std::int32_t>(std::min(c.lifeBlocks, 1e6f) * 1000.0f);
            d.s.crack.depth = c.depth;
            d.s.runResult.limitSize = c.limitSize;
            if (d.s.mcsResults.sampleCount == 1) d.s.runState.breakRequested = true;
            return PassOutcome::Completed;
        });
        platform::HostScope scope(d.host);
        RunCalculation(d.s, d.control, pass, d.view);
        platform::ListReader r = platform::ListReader::openFile(d.file());
        (void)ReadMcsFileHeader(r);
        (void)r.inputNumber(); // the nominal pass
        EXPECT_EQ(r.inputNumber(), c.written);
    }
}

TEST(RunCalculation, DependentCFollowsNInEveryPass) {
    Driven d;
    d.s = closedFormProblem(d.dir.folder(), 100);
    d.s.randomVars.type[1] = model::code(DistributionType::Dependent);
    d.s.randomVars.type[3] = model::code(DistributionType::Uniform);
    d.s.randomVars.xMin[3] = 0.9f;
    d.s.randomVars.xMax[3] = 1.1f;
    d.s.cnCorrelation = {-6.63f, -1.19f};
    std::vector<double> cs;
    FunctionPass pass = closedFormPass(d.s, &cs);
    platform::HostScope scope(d.host);
    RunCalculation(d.s, d.control, pass, d.view);
    ASSERT_EQ(cs.size(), 100u);
    const double expected = std::pow(10.0, -6.63 + -1.19 * 3.0); // with n fixed at 3
    for (double c : cs) EXPECT_NEAR(c, expected, 1e-6 * expected);

    // Without another random input the dependent C does not count.
    Driven e;
    e.s = closedFormProblem(e.dir.folder(), 100);
    e.s.randomVars.type[1] = model::code(DistributionType::Dependent);
    FunctionPass other = closedFormPass(e.s);
    platform::HostScope scope2(e.host);
    RunCalculation(e.s, e.control, other, e.view);
    ASSERT_EQ(e.host.messages.size(), 1u);
    EXPECT_EQ(e.host.messages[0].text, "Sorry, Insufficient number of random variables.");
}

// A deterministic run pauses and continues; while paused, no other run
// starts and the program is not idle.
TEST(RunCalculation, DeterministicPauseAndContinue) {
    Driven d;
    d.s = closedFormProblem(d.dir.folder(), 100);
    d.s.analysisOptions.analysisKind = model::AnalysisKind::Deterministic;
    int runs = 0, resumes = 0;
    FunctionPass pass(
        [&] {
            ++runs;
            EXPECT_TRUE(RequestPause(d.s, d.control)); // "&Pause" during the pass
            EXPECT_EQ(d.s.runMaterial.c, d.s.nominal.c);
            return PassOutcome::Paused;
        },
        [&] {
            ++resumes;
            d.s.runState.paused = false;
            return PassOutcome::Completed;
        });
    platform::HostScope scope(d.host);
    RunCalculation(d.s, d.control, pass, d.view);
    EXPECT_EQ(d.control.phase, RunPhase::Paused);
    EXPECT_FALSE(d.control.acceptsCommands());
    EXPECT_EQ(d.s.uiState.idle, 0);
    RunCalculation(d.s, d.control, pass, d.view); // refused
    McsOptionsOk(d.s, d.control, pass, d.view);   // refused
    EXPECT_EQ(runs, 1);
    ContinueRun(d.s, d.control, pass, d.view);
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(d.control.idle());
    EXPECT_EQ(d.s.uiState.idle, 1);
    EXPECT_FALSE(std::filesystem::exists(d.file())); // a deterministic run writes no results file

    // Break of a paused run continues it, so that it ends.
    RunCalculation(d.s, d.control, pass, d.view);
    ASSERT_EQ(d.control.phase, RunPhase::Paused);
    RequestBreak(d.s, d.control, pass, d.view);
    EXPECT_TRUE(d.s.runState.breakRequested);
    EXPECT_EQ(resumes, 2);
    EXPECT_TRUE(d.control.idle());
}

// A probabilistic run offers no pause; a pass that pauses anyway ends the
// run as "&Brake" does and writes no value.
TEST(RunCalculation, AProbabilisticPassThatPausesEndsTheRun) {
    Driven d;
    d.s = closedFormProblem(d.dir.folder(), 100);
    FunctionPass inner = closedFormPass(d.s);
    int resumes = 0;
    FunctionPass pass(
        [&] {
            EXPECT_FALSE(RequestPause(d.s, d.control));
            inner.run();
            if (d.s.mcsResults.sampleCount == 3) {
                d.s.runState.paused = true;
                return PassOutcome::Paused;
            }
            return PassOutcome::Completed;
        },
        [&] {
            ++resumes;
            EXPECT_TRUE(d.s.runState.breakRequested);
            return PassOutcome::Completed;
        });
    platform::HostScope scope(d.host);
    d.s.runState.savedLevelCycles = 2500.5f;
    d.s.runState.savedLevelValue = 120.0f;
    McsOptionsOk(d.s, d.control, pass, d.view);
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(d.control.idle());
    EXPECT_FALSE(d.s.runState.paused);
    EXPECT_EQ(d.view.showLastDisabled, 1);
    EXPECT_EQ(d.s.loadingData.levelCycles[1], 2500); // put back, rounded half to even
    EXPECT_EQ(d.s.loadingData.levelValues[1], 120.0f);
    platform::ListReader r = platform::ListReader::openFile(d.file());
    (void)ReadMcsFileHeader(r);
    for (int i = 0; i < 3; ++i) (void)r.inputSingle();
    EXPECT_EQ(r.inputSingle(), kL0); // the nominal value follows the third
    EXPECT_TRUE(r.eof());
}

TEST(RunCalculation, ErrorsEndTheRunInOrder) {
    // A results file that cannot be written.
    {
        Driven d;
        d.s = closedFormProblem(d.dir.folder() + "missing/", 100);
        FunctionPass pass = closedFormPass(d.s);
        platform::HostScope scope(d.host);
        RunCalculation(d.s, d.control, pass, d.view);
        EXPECT_TRUE(d.control.idle());
        EXPECT_EQ(d.s.uiState.idle, 1);
        EXPECT_EQ(d.view.showLastDisabled, 1);
        ASSERT_EQ(d.host.messages.size(), 1u);
        EXPECT_EQ(d.host.messages[0].icon, platform::Icon::Error);
    }
    // A pass that fails: the file keeps what was written.
    {
        Driven d;
        d.s = closedFormProblem(d.dir.folder(), 100);
        FunctionPass inner = closedFormPass(d.s);
        FunctionPass pass([&] {
            if (d.s.mcsResults.sampleCount == 2) throw platform::RuntimeError(platform::ErrorCode::Overflow);
            return inner.run();
        });
        platform::HostScope scope(d.host);
        RunCalculation(d.s, d.control, pass, d.view);
        EXPECT_TRUE(d.control.idle());
        EXPECT_EQ(d.view.showLastDisabled, 1);
        EXPECT_EQ(d.view.busy, 0);
        ASSERT_EQ(d.host.messages.size(), 1u);
        EXPECT_NE(d.host.messages[0].text.find(platform::errorDescription(platform::ErrorCode::Overflow)),
                  std::string::npos);
        platform::ListReader r = platform::ListReader::openFile(d.file());
        (void)ReadMcsFileHeader(r);
        EXPECT_EQ(r.inputSingle(), kL0);
        (void)r.inputSingle();
        EXPECT_TRUE(r.eof());
    }
}

TEST(McsOptionsFrame, CancelHidesTheFrameAndRunsNothing) {
    Driven d;
    d.s = closedFormProblem(d.dir.folder(), 100);
    d.s.uiState.idle = 0;
    int runs = 0;
    FunctionPass pass([&] {
        ++runs;
        return PassOutcome::Completed;
    });
    McsOptionsBrakeOrCancel(d.s, d.control, pass, d.view);
    EXPECT_EQ(d.view.optionsHidden, 1);
    EXPECT_EQ(d.s.uiState.idle, 1);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(d.s.runState.breakRequested);
}

} // namespace
} // namespace zemlo::montecarlo
