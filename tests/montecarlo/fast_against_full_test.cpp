// The fast simulation against the full simulation on the same seed, pass by
// pass: every pass that follows the recorded path ends as the same pass
// grown in full does (the same status; its life to the final crack within
// 1 %, its crack at the final life within 2 %), and every other pass is
// reported as grown in full and is that pass to the last digit. The nominal
// pass is the full simulation's in both.
#include "montecarlo/driver.h"

#include "engine/per_cycle_reference.h"
#include "driver_on_engine.h"
#include "mcs_support.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zemlo::montecarlo {
namespace {

using namespace testing;
using engine::testing::Loading;
using engine::testing::Problem;
using engine::testing::Residual;
using engine::testing::Shape;
using model::GrowthLaw;
using model::GrowthMethod;
using model::ProgramState;
using model::RandomVariable;

constexpr double RunOutValue = 1e29; // values at or above it: 1E+30

// The engine's pass, noting for each pass of the sample whether it followed
// the recorded path (the recording itself is no pass of the sample).
class WalkNotingPass : public RunPass {
public:
    WalkNotingPass(engine::AnalysisPass &pass, const ProgramState &s) : inner_(pass), s_(s) {}
    PassOutcome run() override { return noted(inner_.run()); }
    PassOutcome resume() override { return noted(inner_.resume()); }
    std::vector<bool> walked;
    std::int32_t grownInFull = 0; // passes that came to the growth and grew in full
    // The value each pass gives the sample, as the results file has it
    // before it is sorted: the life to the final crack, or the crack at the
    // final life (1E+30 when the pass failed before it, -1 when the crack
    // did not grow).
    std::vector<double> values;

private:
    PassOutcome noted(PassOutcome outcome)
    {
        if (s_.fastSimulation.recording)
            return outcome;
        walked.push_back(s_.fastSimulation.walked);
        // The loop takes the word when the pass comes to the growth.
        grownInFull += !s_.fastSimulation.walked && s_.mcsOptions.fastSimulation == 1 &&
                               s_.mcsResults.sampleCount > 0 && !s_.fastSimulation.walk
                           ? 1
                           : 0;
        const auto &r = s_.runResult;
        if (s_.runSettings.endCriterion != model::EndCriterion::FinalLife) {
            values.push_back(r.lifeBlocks);
        } else {
            const auto &crack = s_.crack;
            double value = crack.depth;
            if ((r.lifeBlocks != 1e30f && s_.growthLoop.cycles < s_.runSettings.targetLife) ||
                crack.depth >= crack.maxSize)
                value = 1e30;
            else if (crack.depth == crack.initialDepth)
                value = -1.0;
            values.push_back(value);
        }
        return outcome;
    }
    EnginePass inner_;
    const ProgramState &s_;
};

struct PassByPassRun {
    std::vector<double> values; // the value of each pass, the nominal pass first
    std::vector<bool> walked;
    std::int32_t grownInFull = -1; // as the run reports it, with the passes along the path and those
    std::int32_t followedPath = -1; // stopped at their threshold before growing
    std::int32_t stoppedAtThreshold = -1;
    std::int32_t notedInFull = 0;
    std::vector<std::string> messages;
};

PassByPassRun simulatePassByPass(ProgramState s, bool fast)
{
    Scratch dir;
    s.dataPaths.workFolder = dir.folder();
    s.mcsOptions.randomStart = 0;
    s.mcsOptions.fastSimulation = fast ? 1 : 0;
    DriverOnEngine engine(s);
    WalkNotingPass pass(engine.enginePass, s);
    RunControl control;
    PassByPassRun out;
    out.messages = engine.calculate(s, pass, control);
    out.walked = pass.walked;
    out.notedInFull = pass.grownInFull;
    out.grownInFull = s.mcsResults.grownInFull;
    out.followedPath = s.mcsResults.followedPath;
    out.stoppedAtThreshold = s.mcsResults.stoppedAtThreshold;
    out.values = pass.values;
    return out;
}

// The crack growth problem of the per-cycle sum (an edge crack, 1 to 10 mm)
// as a Monte Carlo run with C log-normal (C.O.V. 20 %).
ProgramState edgeCrackRun(const Problem &p)
{
    ProgramState s = engine::testing::problemState(p);
    s.layoutScale.font = 1.0f;
    s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    montecarlo::testing::nominalOfTheRun(s, /*aspectOfTheCrack=*/true);
    s.mcsOptions.sampleSize = 200;
    s.mcsOptions.neglectKth = s.mcsOptions.neglectKthChoice = 1;
    s.mcsOptions.neglectKc = 1;
    setLogNormal(s, model::slot(RandomVariable::C), 0.2f);
    return s;
}

void toFinalLife(ProgramState &s, std::int32_t cycles)
{
    s.runSettings.endCriterion = model::EndCriterion::FinalLife;
    s.runSettings.targetLife = cycles;
}

// The load cycles at which the nominal pass breaks (grown on past the final
// crack to the largest crack, as a deterministic run).
std::int32_t nominalBreak(ProgramState s)
{
    s.analysisOptions.analysisKind = model::AnalysisKind::Deterministic;
    s.crack.finalDepth = s.crack.maxSize;
    engine::EngineContext ctx(s);
    engine::testing::RecordingHost host;
    engine::PassView view;
    engine::SetBlockCycles(s);
    engine::AnalysisPass pass(ctx, host, view);
    pass.run();
    return static_cast<std::int32_t>(static_cast<double>(s.runResult.lifeBlocks) * s.growthLoop.cyclesPerBlock);
}

struct PassByPassRow {
    const char *name;
    std::function<ProgramState()> build;
    // How many passes of the sample (after the nominal one) follow the
    // recorded path at least: a row that walks few tests the full
    // simulation, not the fast one.
    int alongThePath = 0;
};

class FastSimulationPassByPassTable : public ::testing::TestWithParam<PassByPassRow> {};

TEST_P(FastSimulationPassByPassTable, EveryPassAgreesOrIsGrownInFull)
{
    const ProgramState s = GetParam().build();
    const bool finalLife = s.runSettings.endCriterion == model::EndCriterion::FinalLife;
    const PassByPassRun full = simulatePassByPass(s, false);
    const PassByPassRun fast = simulatePassByPass(s, true);
    for (const std::string &m : full.messages)
        EXPECT_EQ(m.find("error"), std::string::npos) << "full: " << m;
    for (const std::string &m : fast.messages)
        EXPECT_EQ(m.find("error"), std::string::npos) << "fast: " << m;
    const std::size_t n = static_cast<std::size_t>(s.mcsOptions.sampleSize);
    ASSERT_EQ(full.values.size(), n);
    ASSERT_EQ(fast.values.size(), n);
    ASSERT_EQ(fast.walked.size(), n);
    EXPECT_EQ(full.grownInFull, -1);
    EXPECT_EQ(fast.values[0], full.values[0]) << "the nominal pass";

    int walked = 0;
    double worst = 0.0;
    for (std::size_t i = 1; i < n; ++i) {
        const double a = full.values[i], b = fast.values[i];
        if (!fast.walked[i]) {
            EXPECT_EQ(b, a) << "pass " << i << ", grown in full";
            continue;
        }
        ++walked;
        // The status: failed or run-out (a final crack), failed, not grown
        // or the crack at the target (a final life).
        const auto status = [&](double v) { return v >= RunOutValue ? 2 : (v < 0.0 ? 0 : 1); };
        ASSERT_EQ(status(b), status(a)) << "pass " << i << ": full " << a << ", fast " << b;
        if (status(a) != 1)
            continue;
        const double deviation = std::fabs(b / a - 1.0);
        worst = std::max(worst, deviation);
        EXPECT_LE(deviation, finalLife ? 0.02 : 0.01) << "pass " << i << ": full " << a << ", fast " << b;
    }
    EXPECT_GE(walked, GetParam().alongThePath) << "passes that followed the path";
    EXPECT_EQ(fast.grownInFull, fast.notedInFull);
    // What the results page names adds up to the passes run.
    EXPECT_EQ(fast.followedPath, walked);
    EXPECT_EQ(fast.followedPath + fast.grownInFull + fast.stoppedAtThreshold, static_cast<std::int32_t>(n - 1));
    EXPECT_LE(fast.grownInFull, static_cast<std::int32_t>(n - 1) - walked);
    RecordProperty("along_the_path", walked);
    RecordProperty("worst_deviation", std::to_string(worst));
}

PassByPassRow edgeCrackRow(const char *name, int alongThePath, std::function<void(Problem &)> problem,
                           std::function<void(ProgramState &)> run)
{
    return {name,
            [problem, run] {
                Problem p;
                problem(p);
                ProgramState s = edgeCrackRun(p);
                run(s);
                return s;
            },
            alongThePath};
}

void randomInitialCrack(ProgramState &s, float cov) { setLogNormal(s, model::slot(RandomVariable::CrackSize), cov); }
void randomStress(ProgramState &s, float cov) { setLogNormal(s, model::slot(RandomVariable::StressScale), cov); }
void keepThreshold(ProgramState &s, float kth, float cov)
{
    s.nominal.kth = s.runMaterial.kth = kth;
    engine::SetEffectiveGrowthConstants(s);
    s.mcsOptions.neglectKth = s.mcsOptions.neglectKthChoice = 0;
    setLogNormal(s, model::slot(RandomVariable::Kth), cov);
}
void keepToughness(ProgramState &s, float cov)
{
    s.mcsOptions.neglectKc = 0;
    setLogNormal(s, model::slot(RandomVariable::Kc), cov);
}

// A spectrum whose lower levels lie below the threshold at the initial crack
// and open it on the way, at a crack that differs from sample to sample
// (their loading scale or their threshold random): a pass's block growth
// then changes by more than one factor along the path.
PassByPassRow levelsOpeningRow(const char *name, int alongThePath, std::int16_t method, bool finalLife,
                               bool randomThreshold, float kth = 3.0f, double cFactor = 10.0)
{
    return {name,
            [=] {
                Problem p;
                p.loading = Loading::Spectrum;
                p.method = method;
                p.cFactor = cFactor;
                ProgramState s = edgeCrackRun(p);
                if (randomThreshold) {
                    keepThreshold(s, kth, 0.2f);
                } else {
                    s.nominal.kth = s.runMaterial.kth = kth;
                    engine::SetEffectiveGrowthConstants(s);
                    s.mcsOptions.neglectKth = s.mcsOptions.neglectKthChoice = 0;
                    randomStress(s, 0.3f);
                }
                if (finalLife)
                    toFinalLife(s, static_cast<std::int32_t>(0.7 * nominalBreak(s)));
                return s;
            },
            alongThePath};
}

INSTANTIATE_TEST_SUITE_P(
    SamplesOnAndOffTheNominalPath, FastSimulationPassByPassTable,
    ::testing::Values(
        edgeCrackRow("residual field varying with depth, initial crack random", 180,
                [](Problem &p) {
                    p.residual = Residual::VaryingWithDepth;
                    p.cFactor = 40.0;
                },
                [](ProgramState &s) {
                    randomStress(s, 0.1f);
                    randomInitialCrack(s, 0.3f);
                }),
        edgeCrackRow("residual field varying with depth, block repetition", 180,
                [](Problem &p) {
                    p.residual = Residual::VaryingWithDepth;
                    p.method = GrowthMethod::BlockRepetition;
                    p.cFactor = 40.0;
                },
                [](ProgramState &s) { randomInitialCrack(s, 0.3f); }),
        edgeCrackRow("tougher samples than the nominal, to a final life", 170, [](Problem &p) { p.cFactor = 4.0; },
                [](ProgramState &s) {
                    keepToughness(s, 0.15f);
                    randomStress(s, 0.1f);
                    toFinalLife(s, static_cast<std::int32_t>(0.95 * nominalBreak(s)));
                }),
        edgeCrackRow("final life at the nominal pass's break", 170, [](Problem &p) { p.cFactor = 4.0; },
                [](ProgramState &s) {
                    keepToughness(s, 0.15f);
                    randomStress(s, 0.1f);
                    toFinalLife(s, nominalBreak(s));
                }),
        edgeCrackRow("Forman, toughness random, to a final crack", 180,
                [](Problem &p) {
                    p.law = GrowthLaw::Forman;
                    p.cFactor = 4.0;
                },
                [](ProgramState &s) {
                    keepToughness(s, 0.15f);
                    s.nominal.finalCrack = s.crack.finalDepth = 40.0;
                }),
        edgeCrackRow("short target life, block repetition", 90,
                [](Problem &p) {
                    p.method = GrowthMethod::BlockRepetition;
                    p.cFactor = 1e-4;
                },
                [](ProgramState &s) {
                    s.mcsOptions.sampleSize = 100;
                    toFinalLife(s, 20000);
                }),
        edgeCrackRow("weight-function loading, initial crack and stress random", 180,
                [](Problem &p) {
                    p.shape = Shape::WeightFunction;
                    p.cFactor = 40.0;
                },
                [](ProgramState &s) {
                    randomStress(s, 0.1f);
                    randomInitialCrack(s, 0.3f);
                }),
        edgeCrackRow("centre crack, Walker, n random, spectrum", 180,
                [](Problem &p) {
                    p.shape = Shape::CentreCrack;
                    p.law = GrowthLaw::Walker;
                    p.loading = Loading::Spectrum;
                    p.cFactor = 4.0;
                },
                [](ProgramState &s) { setLogNormal(s, model::slot(RandomVariable::N), 0.02f); }),
        edgeCrackRow("surface crack started below the nominal depth", 180,
                [](Problem &p) {
                    p.shape = Shape::SurfaceCrack;
                    p.cFactor = 40.0;
                },
                [](ProgramState &s) { randomInitialCrack(s, 0.3f); }),
        edgeCrackRow("surface crack, crack and shape random, to a final life", 170,
                [](Problem &p) {
                    p.shape = Shape::SurfaceCrack;
                    p.cFactor = 40.0;
                },
                [](ProgramState &s) {
                    randomInitialCrack(s, 0.3f);
                    setLogNormal(s, model::slot(RandomVariable::AspectRatio), 0.1f);
                    toFinalLife(s, static_cast<std::int32_t>(0.7 * nominalBreak(s)));
                }),
        // A surface crack that breaks on the way, each pass at its own
        // toughness: along the path a pass breaks at the first crack of a
        // stretch where its Kmax reaches Kc, both tips taken along it (it
        // once broke at the stretch's end, beyond Kc).
        edgeCrackRow("surface crack, toughness random, to a final crack", 150,
                [](Problem &p) {
                    p.shape = Shape::SurfaceCrack;
                    p.cFactor = 40.0;
                    p.kc = 25.0;
                },
                [](ProgramState &s) { keepToughness(s, 0.1f); }),
        // A law of more than one power and a long block of few distinct
        // cycles: the walk takes each distinct cycle once.
        edgeCrackRow("Custom, spectrum, cycle by cycle, final crack, stress scale random", 140,
                [](Problem &p) {
                    p.law = GrowthLaw::Custom;
                    p.loading = Loading::Spectrum;
                    p.cFactor = 10.0;
                },
                [](ProgramState &s) { randomStress(s, 0.2f); }),
        edgeCrackRow("Forman, constant amplitude, 10000-cycle block, block repetition, final crack, C random", 180,
                [](Problem &p) {
                    p.law = GrowthLaw::Forman;
                    p.loading = Loading::Constant;
                    p.method = GrowthMethod::BlockRepetition;
                },
                [](ProgramState &) {}),
        levelsOpeningRow("Paris, spectrum, cycle by cycle, final crack, stress scale random", 45,
                         GrowthMethod::CycleByCycle, false, false),
        levelsOpeningRow("Paris, spectrum, cycle by cycle, final life, stress scale random", 75,
                         GrowthMethod::CycleByCycle, true, false),
        levelsOpeningRow("Paris, spectrum, cycle by cycle, final crack, Kth random", 50, GrowthMethod::CycleByCycle,
                         false, true),
        levelsOpeningRow("Paris, spectrum, cycle by cycle, final life, Kth random", 50, GrowthMethod::CycleByCycle,
                         true, true),
        levelsOpeningRow("Paris, spectrum, block repetition, final crack, stress scale random", 45,
                         GrowthMethod::BlockRepetition, false, false),
        levelsOpeningRow("Paris, spectrum, block repetition, final life, stress scale random", 75,
                         GrowthMethod::BlockRepetition, true, false),
        levelsOpeningRow("Paris, spectrum, block repetition, final crack, Kth random", 50,
                         GrowthMethod::BlockRepetition, false, true),
        levelsOpeningRow("Paris, spectrum, block repetition, final life, Kth random", 50,
                         GrowthMethod::BlockRepetition, true, true),
        // Every pass's lower levels open the crack on the way, at 2 to 4 mm:
        // followed along the path some passes came out up to 2 % long; each
        // is now grown in full.
        levelsOpeningRow("Paris, spectrum, cycle by cycle, final crack, stress scale random, Kth 8", 0,
                         GrowthMethod::CycleByCycle, false, false, 8.0f, 40.0)),
    [](const ::testing::TestParamInfo<PassByPassRow> &info) {
        std::string name;
        for (const char *ch = info.param.name; *ch; ++ch)
            name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
        return name;
    });

} // namespace
} // namespace zemlo::montecarlo

namespace zemlo::montecarlo {
namespace {

// A pass whose life goes beyond the cycles that can be counted is a run-out
// of the sample, named once at the end; the run goes on and keeps every
// other pass, fast or full (each its own test: a hundred passes of a
// thousand million cycles each way).
class LivesBeyondTheCount : public ::testing::TestWithParam<bool> {};

TEST_P(LivesBeyondTheCount, AreRunOuts)
{
    const bool fast = GetParam();
    Problem p;
    p.loading = Loading::Constant;
    p.method = GrowthMethod::BlockRepetition;
    p.cFactor = 4e-5; // the nominal life some 1E+9 cycles
    ProgramState s = edgeCrackRun(p);
    s.mcsOptions.sampleSize = 100;
    setLogNormal(s, model::slot(RandomVariable::C), 0.6f);
    const PassByPassRun run = simulatePassByPass(s, fast);
    ASSERT_EQ(run.values.size(), 100u);
    int runOuts = 0;
    for (double v : run.values)
        runOuts += v >= RunOutValue ? 1 : 0;
    EXPECT_GT(runOuts, 0);
    EXPECT_LT(runOuts, 100);
    int named = 0;
    for (const std::string &m : run.messages) {
        EXPECT_EQ(m.find("error"), std::string::npos) << m;
        named += m.find("2147483647") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(named, 1);
}

INSTANTIATE_TEST_SUITE_P(FastSimulationPassByPass, LivesBeyondTheCount, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Fast" : "Full");
                         });

} // namespace
} // namespace zemlo::montecarlo
