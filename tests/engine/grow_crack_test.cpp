#include "engine/grow_crack.h"
#include "engine/growth_step.h"
#include "engine/growthconstants.h"
#include "engine/helpers.h"
#include "engine/anfile_writer.h"
#include "growth_fixture.h"
#include "platform/numbers/numtext.h"
#include "results/anfile.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <limits>

using namespace zemlo::engine;
using namespace zemlo::engine::testing;
using namespace zemlo::model;
namespace platform = zemlo::platform;

namespace {

struct LoopRun {
    explicit LoopRun(ProgramState state, GrowthServices services = servicesWithLimit(0.0))
        : s(std::move(state)), ctx(s), loop(ctx, host, &writer, std::move(services))
    {
    }
    ProgramState s;
    EngineContext ctx;
    RecordingHost host;
    RecordingWriter writer;
    GrowCrack loop;
};

double loadCyclesOf(const ProgramState &s) { return s.growthLoop.cycles; }

} // namespace

// The cycle-by-cycle life of a crack with a constant geometry factor against
// the closed-form integral of each law.
TEST(GrowCrackClosedForm, ParisLifeCycleByCycle)
{
    LoopRun r(edgeCrackState(1.12));
    r.loop.run();
    ASSERT_EQ(r.loop.outcome(), GrowCrack::Outcome::Ended);
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    const double expected = parisLife(1.0, 10.0, r.s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
    EXPECT_NEAR(loadCyclesOf(r.s), expected, 0.005 * expected);
    EXPECT_GE(r.s.crack.depth, 10.0);
    EXPECT_LT(r.s.crack.depth, 10.01);
    EXPECT_FLOAT_EQ(r.s.runResult.lifeBlocks, static_cast<float>(r.s.growthLoop.cycles / 100.0));
    EXPECT_TRUE(r.host.messages.empty());
}

TEST(GrowCrackClosedForm, WalkerEqualsParisWithAdjustedConstant)
{
    // R = 0.5: Walker C ΔK^n / (1 - R)^((1 - γ) n) is Paris with that C.
    ProgramState walker = edgeCrackState(1.12);
    setConstantBlock(walker, 100.0f, 200.0f, 100);
    walker.analysisOptions.law = GrowthLaw::Walker;
    walker.daDnSegments.gamma[1] = 0.4f;
    LoopRun w(walker);
    w.loop.run();

    ProgramState paris = edgeCrackState(1.12);
    setConstantBlock(paris, 100.0f, 200.0f, 100);
    const double adjusted = 1e-11 / std::pow(0.5, (1.0 - 0.4f) * 3.0);
    paris.runMaterial.effectiveC = static_cast<float>(adjusted);
    LoopRun p(paris);
    p.loop.run();

    EXPECT_EQ(w.s.runResult.status, RunStatus::Finished);
    EXPECT_NEAR(w.s.growthLoop.cycles, p.s.growthLoop.cycles, 2);
    const double expected = parisLife(1.0, 10.0, adjusted, 3.0, 1.12f * 100.0);
    EXPECT_NEAR(w.s.growthLoop.cycles, expected, 0.005 * expected);
}

TEST(GrowCrackClosedForm, FormanAgainstQuadrature)
{
    ProgramState s = edgeCrackState(1.12);
    s.analysisOptions.law = GrowthLaw::Forman;
    s.runMaterial.kc = 60.0f;
    s.runMaterial.effectiveC = 1e-9f; // Forman C is larger: rate = C ΔK^n / ((1 - R) Kc - ΔK)
    LoopRun r(s);
    r.loop.run();

    // Simpson's rule on dN/da over a in m.
    const double c = r.s.runMaterial.effectiveC, kc = 60.0, fs = 1.12f * 200.0;
    auto dNda = [&](double a) {
        const double dk = fs * std::sqrt(3.14159265358979 * a);
        return (kc - dk) / (c * std::pow(dk, 3.0));
    };
    const int n = 20000;
    const double a0 = 0.001, af = 0.010, h = (af - a0) / n;
    double sum = dNda(a0) + dNda(af);
    for (int i = 1; i < n; ++i)
        sum += (i % 2 ? 4.0 : 2.0) * dNda(a0 + i * h);
    const double expected = sum * h / 3.0;
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_NEAR(r.s.growthLoop.cycles, expected, 0.005 * expected);
}

TEST(GrowCrackClosedForm, FastSimulationEstimateIsTheParisIntegral)
{
    for (float n : {3.0f, 2.0f, 12.0f}) {
        ProgramState s = edgeCrackState(1.12);
        s.runMaterial.n = n;
        s.growthRun.loadingScale = 1.0f;
        s.growthRun.residualScale = 1.0f;
        EngineContext ctx(s);
        FastSimulationEstimate(ctx);
        const double m = n == 2.0f ? 2.01 : (n > 10.0f ? 3.0 : n);
        const double expected = parisLife(1.0, 10.0, s.runMaterial.effectiveC, m, 1.12f * 200.0);
        EXPECT_NEAR(s.growthLoop.cycles, expected, 1.0 + 1e-6 * expected) << "n = " << n;

        // The crack at that life is the final crack.
        s.runSettings.endCriterion = EndCriterion::FinalLife;
        s.runSettings.targetLife = static_cast<std::int32_t>(expected);
        FastSimulationEstimate(ctx);
        EXPECT_NEAR(s.crack.depth, 10.0, 1e-3) << "n = " << n;
    }
}

// A closed-form life beyond the 32-bit count is the same end as the loop's
// count reaching its limit (a run-out in a Monte Carlo pass), not a plain
// overflow; a life within the count still comes back as cycles.
TEST(GrowCrackClosedForm, FastSimulationEstimateBeyondTheCountIsALifeBeyondCount)
{
    ProgramState s = edgeCrackState(1.12);
    s.runMaterial.effectiveC = 1e-16f; // about 6.9E+9 cycles from 1 to 10 mm at 224 MPa
    s.growthRun.loadingScale = 1.0f;
    s.growthRun.residualScale = 1.0f;
    EngineContext ctx(s);
    EXPECT_THROW(FastSimulationEstimate(ctx), LifeBeyondCount);

    s.runMaterial.effectiveC = 1e-15f; // about 6.9E+8 cycles
    EXPECT_NO_THROW(FastSimulationEstimate(ctx));
    const double expected = parisLife(1.0, 10.0, s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
    EXPECT_NEAR(s.growthLoop.cycles, expected, 1.0 + 1e-6 * expected);
}

// One test per way the run can end.
TEST(GrowCrackStops, FinalCrackEqualToInitialEndsAtOnce)
{
    ProgramState s = edgeCrackState();
    s.crack.finalDepth = s.crack.initialDepth;
    s.crack.aspect = 0.3;
    s.growthLoop.cycles = 77;
    LoopRun r(s);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_EQ(r.s.growthLoop.cycles, 0);
    EXPECT_EQ(r.s.crack.aspect, 1.0);
    EXPECT_EQ(r.s.runResult.endMarker, "");
    EXPECT_TRUE(r.host.messages.empty());
}

TEST(GrowCrackStops, ThresholdCrackAboveInitialDoesNotGrow)
{
    LoopRun r(edgeCrackState(), servicesWithLimit(5.0));
    r.s.runSettings.writeAn = 1;
    // The crack of an earlier run that grew; this one starts at a/c 0.5.
    r.s.crack.initialAspect = 0.5;
    r.s.crack.aspect = r.s.crack.trueAspect = 0.782;
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::NoGrowth);
    EXPECT_EQ(r.s.runResult.lifeBlocks, 1e30f);
    EXPECT_EQ(r.s.crack.depth, 1.0);
    EXPECT_EQ(r.s.crack.trueAspect, 0.5) << "the crack that does not grow shows the earlier run's a/c";
    EXPECT_EQ(r.s.crack.aspect, 0.5);
    EXPECT_EQ(r.s.analysisOptions.target, AnalysisTarget::CrackGrowth);
    EXPECT_TRUE(r.host.messages.empty());
    EXPECT_EQ(r.writer.opens, 0);
}

// A sampling pass of a fast simulation with no recorded path to follow is
// grown in full: the closed-form life of the constant factor 1.12.
TEST(GrowCrackStops, FastSimulationSamplingPassWithoutAPathGrowsInFull)
{
    ProgramState s = edgeCrackState();
    s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    s.mcsOptions.fastSimulation = 1;
    s.mcsOptions.neglectKth = 1;
    s.mcsResults.sampleCount = 3;
    s.fastSimulation.walk = true;
    LoopRun r(s);
    r.loop.run();
    const double expected = parisLife(1.0, 10.0, r.s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_FALSE(r.s.fastSimulation.walked);
    EXPECT_FALSE(r.s.fastSimulation.walk) << "the loop took the word";
    EXPECT_NEAR(r.s.growthLoop.cycles, expected, 0.005 * expected);
}

TEST(GrowCrackStops, FractureWhenKmaxReachesToughness)
{
    ProgramState s = edgeCrackState();
    s.runMaterial.kc = 30.0f; // F S sqrt(pi a) = 30 at a = 5.7 mm
    LoopRun r(s);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_EQ(r.s.runResult.endMarker, " (BF)");
    const double aCritical = std::pow(30.0 / (1.12 * 200.0), 2) / 3.141592654 * 1000.0;
    EXPECT_NEAR(r.s.crack.depth, aCritical, 0.01);
    EXPECT_LT(r.s.runResult.lifeBlocks, 1e30f);

    // The same with the toughness neglected in a Monte Carlo sampling pass
    // runs to the final crack.
    ProgramState n = s;
    n.mcsOptions.neglectKc = 1;
    n.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    n.mcsResults.sampleCount = 1;
    LoopRun rn(n);
    rn.loop.run();
    EXPECT_EQ(rn.s.runResult.endMarker, "");
    EXPECT_GE(rn.s.crack.depth, 10.0);
}

TEST(GrowCrackStops, FinalLifeAtTargetAndAtLargestCrack)
{
    ProgramState s = edgeCrackState();
    s.runSettings.endCriterion = EndCriterion::FinalLife;
    s.runSettings.targetLife = 20000;
    LoopRun r(s);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_EQ(r.s.growthLoop.cycles, 20000);
    EXPECT_GT(r.s.crack.depth, 1.0);
    EXPECT_FLOAT_EQ(r.s.runResult.lifeBlocks, 200.0f);

    ProgramState big = s;
    big.runSettings.targetLife = 10000000;
    big.crack.maxSize = 4.0;
    LoopRun rb(big);
    rb.loop.run();
    EXPECT_EQ(rb.s.runResult.status, RunStatus::NoGrowth);
    EXPECT_GE(rb.s.crack.depth, 4.0);
    EXPECT_EQ(rb.s.runResult.lifeBlocks, 1e30f);
}

TEST(GrowCrackStops, BreakEndsThroughTheEndProcessing)
{
    LoopRun r(edgeCrackState());
    r.s.runSettings.writeAn = 1;
    r.host.onYield = [](RunState &rs, int n) {
        if (n == 2001)
            rs.breakRequested = true;
    };
    r.loop.run();
    EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Ended);
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_EQ(r.writer.ends, 1);
    EXPECT_EQ(r.writer.closes, 1);
    EXPECT_GT(r.s.growthLoop.cycles, 0);
    EXPECT_LT(r.s.growthLoop.cycles, 2000);
    EXPECT_GT(r.s.crack.depth, 1.0);
    EXPECT_LT(r.s.crack.depth, 10.0);
    EXPECT_FLOAT_EQ(r.s.runResult.lifeBlocks, static_cast<float>(r.s.growthLoop.cycles / 100.0));
}

TEST(GrowCrackStops, BlockWithoutPositiveKmaxEndsWithoutMessage)
{
    ProgramState s = edgeCrackState();
    setConstantBlock(s, -200.0f, -50.0f, 10);
    s.loadingData.maxStress = 200.0f; // the envelope still opens the crack
    LoopRun r(s);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::NoGrowth);
    EXPECT_EQ(r.s.growthLoop.blocks, 1);
    EXPECT_EQ(r.s.runResult.lifeBlocks, 1e30f);
    EXPECT_TRUE(r.host.messages.empty());
}

TEST(GrowCrackStops, CrackUnchangedOverABlock)
{
    // Every cycle of the block is below the threshold, the envelope is not:
    // the crack stays; the run stops after the second block with the
    // message and the end marker of every method's arrest, only outside the
    // sampling passes.
    for (std::int32_t sample : {0, 5}) {
        ProgramState s = edgeCrackState();
        setConstantBlock(s, 0.0f, 10.0f, 10);
        s.loadingData.maxStress = 200.0f;
        s.runMaterial.effectiveKth = 5.0f;
        s.mcsResults.sampleCount = sample;
        s.analysisOptions.analysisKind = sample ? AnalysisKind::Probabilistic : AnalysisKind::Deterministic;
        LoopRun r(s);
        r.loop.run();
        EXPECT_EQ(r.s.runResult.status, RunStatus::NoGrowth);
        EXPECT_EQ(r.s.crack.depth, 1.0);
        EXPECT_EQ(r.s.growthLoop.blocks, 1);
        if (sample == 0) {
            ASSERT_EQ(r.host.messages.size(), 1u);
            EXPECT_EQ(r.host.messages[0].text, "The crack does not grow any more...");
            EXPECT_EQ(r.host.messages[0].title, "Crack Growth Analysis");
            EXPECT_EQ(r.host.messages[0].icon, platform::Icon::Information);
            EXPECT_EQ(r.s.runResult.endMarker, " (ST)");
        } else {
            EXPECT_TRUE(r.host.messages.empty());
            EXPECT_EQ(r.s.runResult.endMarker, "");
        }
    }
}

// A variable block whose small cycles are below the threshold keeps growing
// on its large ones.
TEST(GrowCrackStops, CyclesBelowThresholdInABlockDoNotStopTheRun)
{
    ProgramState s = edgeCrackState();
    setConstantBlock(s, 0.0f, 200.0f, 10);
    for (int i = 4; i <= 21; i += 2)
        s.loadSequence.points[static_cast<std::size_t>(i)] = 5.0f;
    s.runMaterial.effectiveKth = 3.0f;
    LoopRun r(s);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_GE(r.s.crack.depth, 10.0);
    EXPECT_TRUE(r.host.messages.empty());
}

namespace {
// Plate semi-elliptical crack with a stand-in solution whose K at the
// surface point is `ratio` times that at the deepest point.
double surfaceRatio = 1.0;
void standInSolution(double a, double, double, double, double *kA, double *fA, double *kC, double *fC, const double *,
                     const double *, std::int16_t, std::int16_t)
{
    const double k = 1.12 * std::sqrt(3.141592654 * a / 1000.0);
    *kA += k;
    *kC += surfaceRatio * k;
    *fA += 1.12;
    *fC += 1.12 * surfaceRatio;
}
void standInSetSolution(double a, double aspect, double d1, double d2, double *kA, double *fA, double *kC, double *fC,
                        const double *x, const double *v, std::int16_t n, std::int16_t rel, std::int16_t)
{
    standInSolution(a, aspect, d1, d2, kA, fA, kC, fC, x, v, n, rel);
}

ProgramState surfaceCrackState(std::int16_t componentClass, double aspect)
{
    ProgramState s = edgeCrackState();
    s.geometry.componentClass = componentClass;
    s.geometry.crackCase = CrackCase::SemiElliptical;
    s.geometry.ellipticalCrack = 1;
    s.geometry.cylinderCase = CylinderCrackCase::AxialSemiElliptical;
    s.crackLoading.sifMethod = SifMethod::WeightFunction;
    s.crack.initialAspect = aspect;
    s.crack.minAspect = 0.1;
    return s;
}
} // namespace

TEST(GrowCrackStops, ShapeOutOfRange)
{
    struct Case {
        const char *name;
        std::int16_t componentClass;
        double aspect;
        double ratio;
        std::int16_t analysisKind;
        std::int16_t status;
        std::string text;
    };
    const std::string text = "Sorry, Can't continue, crack shape out of range!";
    const Case cases[] = {
        {"plate a/c reaches 2", GeometryClass::Plate, 1.5, 0.5, AnalysisKind::Deterministic, RunStatus::AspectAboveMax,
         text},
        {"cylinder a/c above 1", GeometryClass::Cylinder, 0.9, 0.5, AnalysisKind::Deterministic,
         RunStatus::AspectAboveMax, text},
        {"plate a/c below minimum", GeometryClass::Plate, 0.2, 4.0, AnalysisKind::Deterministic,
         RunStatus::AspectBelowMin, text + "\na/c < 0.1"},
        {"probabilistic pass", GeometryClass::Plate, 0.2, 4.0, AnalysisKind::Probabilistic, RunStatus::AspectBelowMin,
         text + "\na/c < 0.1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        surfaceRatio = c.ratio;
        ProgramState s = surfaceCrackState(c.componentClass, c.aspect);
        s.analysisOptions.analysisKind = c.analysisKind;
        if (c.analysisKind == AnalysisKind::Probabilistic)
            s.mcsResults.sampleCount = 7; // shape messages show in every pass
        LoopRun r(s);
        r.ctx.libraries.substitute(SifExport::SemEllPlate, reinterpret_cast<void *>(&standInSolution));
        r.ctx.libraries.substitute(SifExport::IntAxSem, reinterpret_cast<void *>(&standInSetSolution));
        r.host.answers = {platform::AnswerCancel};
        r.loop.run();
        EXPECT_EQ(r.s.runResult.status, c.status);
        ASSERT_EQ(r.host.messages.size(), 1u);
        const auto &m = r.host.messages[0];
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.title, "Crack Growth");
        EXPECT_EQ(m.icon, platform::Icon::Information);
        if (c.analysisKind == AnalysisKind::Probabilistic) {
            EXPECT_EQ(m.buttons, platform::Buttons::OKCancel);
            EXPECT_EQ(m.defaultButton, platform::DefaultButton::Second);
            EXPECT_TRUE(r.s.runState.breakRequested);
        } else {
            EXPECT_EQ(m.buttons, platform::Buttons::OK);
            EXPECT_FALSE(r.s.runState.breakRequested);
        }
        if (c.status == RunStatus::AspectAboveMax && c.componentClass == GeometryClass::Plate) {
            EXPECT_GE(r.s.crack.aspect, 2.0);
        }
        EXPECT_LT(r.s.runResult.lifeBlocks, 1e30f);
    }
    surfaceRatio = 1.0;
}

TEST(GrowCrackStops, PauseReturnsWithoutEndProcessing)
{
    LoopRun r(edgeCrackState());
    r.s.runSettings.writeAn = 1;
    r.host.onYield = [](RunState &rs, int n) {
        if (n == 501)
            rs.paused = true;
    };
    r.loop.run();
    EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Paused);
    EXPECT_TRUE(r.s.runState.paused);
    EXPECT_EQ(r.writer.ends, 0);
    EXPECT_EQ(r.writer.closes, 0);
    EXPECT_GT(r.s.growthLoop.cycles, 0); // still counting reversals
}

// Pause and Continue give the same records and life as a run without pause;
// a negative crack-loading K runs with the extremes exchanged and puts them
// back at the end, never at a pause.
TEST(GrowCrackPause, ContinueEqualsAnUninterruptedRun)
{
    for (double f : {1.12, -1.12}) {
        SCOPED_TRACE(f);
        ProgramState base = edgeCrackState(f);
        if (f < 0.0)
            setConstantBlock(base, 0.0f, -200.0f, 100);
        base.runSettings.writeAn = 1;
        base.runSettings.writeFrequency = 5000;
        const float entryMax = base.loadingData.maxStress, entryMin = base.loadingData.minStress;

        LoopRun straight(base);
        straight.loop.run();

        LoopRun paused(base);
        int pauses = 0;
        paused.host.onYield = [&](RunState &rs, int n) {
            if (n % 7001 == 0 && pauses < 5) {
                rs.paused = true;
                ++pauses;
            }
        };
        int resumes = 0;
        while (true) {
            paused.loop.run();
            if (paused.loop.outcome() != GrowCrack::Outcome::Paused)
                break;
            ++resumes;
            if (f < 0.0) {
                EXPECT_EQ(paused.s.loadingData.maxStress, entryMin);
                EXPECT_EQ(paused.s.loadingData.minStress, entryMax);
            }
            // The Continue button resumes the loop.
            EXPECT_EQ(PressPauseButton(paused.s.runState, "&Continue", [] {}), "&Pause");
        }
        EXPECT_EQ(resumes, 5);
        EXPECT_EQ(paused.s.runResult.status, RunStatus::Finished);
        EXPECT_EQ(paused.s.growthLoop.cycles, straight.s.growthLoop.cycles);
        EXPECT_EQ(paused.s.crack.depth, straight.s.crack.depth);
        EXPECT_EQ(paused.s.runResult.lifeBlocks, straight.s.runResult.lifeBlocks);
        EXPECT_EQ(paused.writer.records, straight.writer.records);
        EXPECT_EQ(paused.writer.startPair, straight.writer.startPair);
        EXPECT_EQ(paused.writer.ends, 1);
        EXPECT_GT(straight.writer.records.size(), 5u);
        EXPECT_EQ(paused.s.loadingData.maxStress, entryMax);
        EXPECT_EQ(paused.s.loadingData.minStress, entryMin);
        EXPECT_EQ(straight.s.loadingData.maxStress, entryMax);
        // Both signs give the same life.
        const double expected = parisLife(1.0, 10.0, straight.s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
        EXPECT_NEAR(straight.s.growthLoop.cycles, expected, 0.005 * expected);
    }
}

TEST(GrowCrackPause, ExchangeIsRestoredWhenTheRunEndsEarly)
{
    ProgramState s = edgeCrackState(-1.12);
    setConstantBlock(s, 0.0f, -200.0f, 100);
    LoopRun r(s, servicesWithLimit(5.0)); // no growth: ends at the start check
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::NoGrowth);
    EXPECT_EQ(r.s.loadingData.maxStress, 0.0f);
    EXPECT_EQ(r.s.loadingData.minStress, -200.0f);
    EXPECT_EQ(r.s.growthLoop.kSign, -1.0f);
}

TEST(GrowCrackPause, ReversalsAreRoundedToCyclesHalfToEven)
{
    // Paused, the counter is set to an odd number of reversals; after one
    // more step (two reversals) Break ends the run.
    for (auto [reversals, cycles] : {std::pair{3, 2}, std::pair{5, 4}, std::pair{1, 2}}) {
        LoopRun r(edgeCrackState());
        r.host.onYield = [](RunState &rs, int n) {
            if (n == 3)
                rs.paused = true;
        };
        r.loop.run();
        ASSERT_EQ(r.loop.outcome(), GrowCrack::Outcome::Paused);
        r.s.growthLoop.cycles = reversals;
        r.s.runState.breakRequested = true;
        r.loop.run();
        EXPECT_EQ(r.s.growthLoop.cycles, cycles) << reversals + 2 << " reversals";
    }
}

TEST(GrowCrackPause, ButtonsSetTheRunFlags)
{
    RunState rs;
    int resumed = 0;
    auto resume = [&] { ++resumed; };
    EXPECT_EQ(PressPauseButton(rs, "&Pause", resume), "&Continue");
    EXPECT_TRUE(rs.paused);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(PressBreakButton(rs, "&Continue", resume), "&Pause");
    EXPECT_TRUE(rs.breakRequested);
    EXPECT_EQ(resumed, 1);
    RunState running;
    EXPECT_EQ(PressBreakButton(running, "&Pause", resume), "&Pause");
    EXPECT_TRUE(running.breakRequested);
    EXPECT_FALSE(running.paused);
    EXPECT_EQ(resumed, 1);
}

// Mends of the loop.
TEST(GrowCrackMends, OneCycleOvershootIsTheLastStep)
{
    ProgramState s = edgeCrackState();
    s.runMaterial.effectiveC = 1e-4f; // one cycle grows the crack by far more than the rest
    s.crack.finalDepth = 1.2;
    LoopRun r(s);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_EQ(r.s.growthLoop.cycles, 1);
    EXPECT_GT(r.s.crack.depth, 1.01 * 1.2);
}

TEST(GrowCrackMends, FormanBeyondToughnessFailsTheCrackInPlace)
{
    // At 8 mm the range (35.5) is beyond (1 - R) Kc = 30 with the toughness
    // neglected: the Forman rate has no bound there, so the crack fails at
    // that size instead of shrinking by a negative increment.
    ProgramState s = edgeCrackState();
    s.analysisOptions.law = GrowthLaw::Forman;
    s.runMaterial.kc = 30.0f;
    s.runMaterial.effectiveC = 1e-9f;
    s.mcsOptions.neglectKc = 1;
    s.crack.initialDepth = 8.0;
    LoopRun r(s);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_EQ(r.s.runResult.endMarker, " (BF)");
    EXPECT_EQ(r.s.crack.depth, 8.0);
    EXPECT_EQ(r.s.growthLoop.cycles, 1);
}

TEST(GrowCrackMends, AnUnhandledErrorFailsTheRun)
{
    struct Case {
        const char *name;
        std::function<void(LoopRun &)> breakIt;
        std::string fragment;
    };
    const Case cases[] = {
        {"missing library",
         [](LoopRun &r) {
             r.s = surfaceCrackState(GeometryClass::Plate, 0.5);
             r.ctx.libraries = Libraries::fromPaths("/nonexistent/zemlosif.so", "/nonexistent/kalvet.so");
         },
         "(error 48)"},
        {"load sequence shorter than its count",
         [](LoopRun &r) { r.s.loadSequence.pointCount = 400; }, "(error 9)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoopRun r(edgeCrackState(-1.12));
        setConstantBlock(r.s, 0.0f, -200.0f, 100);
        c.breakIt(r);
        const float entryMax = r.s.loadingData.maxStress, entryMin = r.s.loadingData.minStress;
        r.s.runSettings.writeAn = 1;
        r.loop.run();
        EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Failed);
        EXPECT_EQ(r.s.runResult.status, RunStatus::Failed);
        EXPECT_NE(r.s.runResult.lifeBlocks, 1e30f);
        EXPECT_EQ(r.s.loadingData.maxStress, entryMax);
        EXPECT_EQ(r.s.loadingData.minStress, entryMin);
        ASSERT_EQ(r.host.messages.size(), 1u);
        EXPECT_NE(r.host.messages[0].text.find(c.fragment), std::string::npos) << r.host.messages[0].text;
        EXPECT_EQ(r.host.messages[0].icon, platform::Icon::Error);
    }
}

TEST(GrowCrackFiles, DiskErrorsAtTheStart)
{
    using platform::ErrorCode;
    // Disk full: message, then the end processing without the last record.
    // Both messages name the results file.
    const std::string file = "/results/zp4pl.pro";
    {
        LoopRun r(edgeCrackState());
        r.s.runSettings.writeAn = 1;
        r.s.runSettings.anOutputPath = file;
        r.writer.openErrors = {ErrorCode::DiskFull};
        r.loop.run();
        ASSERT_EQ(r.host.messages.size(), 1u);
        EXPECT_EQ(r.host.messages[0].text, "Disk full\n" + file + "\nMust stop calculations...");
        EXPECT_EQ(r.host.messages[0].title, " Crack Growth Analysis");
        EXPECT_EQ(r.writer.ends, 0);
        EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
        EXPECT_EQ(r.s.growthLoop.cycles, 0);
    }
    // Disk not ready: Retry opens the file again; Cancel goes on without it.
    for (int answer : {platform::AnswerRetry, platform::AnswerCancel}) {
        LoopRun r(edgeCrackState());
        r.s.runSettings.writeAn = 1;
        r.s.runSettings.anOutputPath = file;
        r.writer.openErrors = {ErrorCode::DiskNotReady};
        r.host.answers = {answer};
        r.loop.run();
        ASSERT_EQ(r.host.messages.size(), 1u);
        EXPECT_EQ(r.host.messages[0].text, "Sorry, can't write the data to file! \n" +
                                               platform::errorDescription(ErrorCode::DiskNotReady) + "\n" + file);
        EXPECT_EQ(r.host.messages[0].buttons, platform::Buttons::RetryCancel);
        EXPECT_GE(r.s.crack.depth, 10.0);
        if (answer == platform::AnswerRetry) {
            EXPECT_EQ(r.writer.opens, 2);
            EXPECT_EQ(r.writer.ends, 1);
            EXPECT_EQ(r.s.runSettings.writeAn, 1);
        } else {
            EXPECT_EQ(r.writer.opens, 1);
            EXPECT_EQ(r.writer.ends, 0);
            EXPECT_EQ(r.s.runSettings.writeAn, 0);
            EXPECT_EQ(r.host.writeAnUnchecks, 1);
        }
    }
}

TEST(GrowCrackFiles, RecordsAndSmallGrowthRemovesTheFile)
{
    LoopRun r(edgeCrackState());
    r.s.runSettings.writeAn = 1;
    r.s.runSettings.writeFrequency = 10000;
    r.loop.run();
    ASSERT_TRUE(r.writer.startPair.has_value());
    EXPECT_NEAR(r.writer.startPair->first, 1.12 * 200.0 * std::sqrt(3.141592654 * 0.001), 0.01);
    ASSERT_FALSE(r.writer.records.empty());
    EXPECT_EQ(r.writer.records[0].cycles, 2 * 10000);
    EXPECT_FALSE(r.writer.removed);

    ProgramState small = edgeCrackState();
    small.crack.finalDepth = 1.05;
    small.runSettings.writeAn = 1;
    LoopRun rs(small);
    rs.loop.run();
    EXPECT_EQ(rs.writer.closes, 1);
    EXPECT_TRUE(rs.writer.removed);
}

TEST(GrowCrackProgress, RowsOfTheFirstBlockAndTheKcBar)
{
    ProgramState s = edgeCrackState();
    setConstantBlock(s, 0.0f, 200.0f, 5);
    s.runMaterial.kc = 100.0f;
    LoopRun r(s);
    r.loop.run();
    ASSERT_EQ(r.host.captions.size(), 1u);
    EXPECT_EQ(r.host.captions[0], "  BLK        cycle          a [mm]   ");
    ASSERT_GE(r.host.rows.size(), 7u);
    EXPECT_EQ(r.host.rows[0].cycles, 0.0);
    EXPECT_EQ(r.host.rows[0].size, 1.0);
    EXPECT_EQ(r.host.rows[1].cycles, 1.0); // first block: every step
    EXPECT_EQ(r.host.rows[5].cycles, 5.0);
    EXPECT_EQ(r.host.rows[6].cycles, 5.0); // the block's own row
    EXPECT_EQ(r.host.rows[7].blocks, 1);
    // Blocks of 5 cycles: the bar every 3 blocks, Kmax / Kc of the width.
    ASSERT_FALSE(r.host.barFills.empty());
    EXPECT_NEAR(r.host.barFills[0], 1.12 * 200.0 * std::sqrt(3.141592654 * 0.001) / 100.0 * 2000.0, 20.0);
    // " " and the block, then columns 13, 25 and 43.
    EXPECT_EQ(progressRowText({3, 500.0, 1.25, true, 0.5}),
              "  3" + std::string(9, ' ') + " 500 " + std::string(7, ' ') + "1.25" + std::string(14, ' ') + "0.500");
    // The row printed at the start: the text "0" in column 13, the tab to
    // column 42, and then the aspect ratio as printed after three blanks.
    EXPECT_EQ(progressRowText(r.host.rows[0]),
              "  0" + std::string(9, ' ') + "0" + std::string(11, ' ') + "1.0" + std::string(14, ' '));
    ProgressRow start = r.host.rows[0];
    start.showAspect = true;
    start.aspect = 0.5;
    EXPECT_EQ(progressRowText(start), "  0" + std::string(9, ' ') + "0" + std::string(11, ' ') + "1.0" +
                                          std::string(14, ' ') + "   " + " .5 ");
}

// The a-N file of a run, read back: the records follow the closed-form crack
// size against cycles.
TEST(GrowCrackFiles, AnFileRecordsFollowTheClosedForm)
{
    ProgramState s = edgeCrackState();
    s.runSettings.writeAn = 1;
    s.runSettings.writeFrequency = 10000;
    s.nominal.initialCrack = 1.0;
    EngineContext ctx(s);
    RecordingHost host;
    AnFileWriter writer(true);
    GrowCrack loop(ctx, host, &writer, servicesWithLimit(0.0));
    loop.run();
    ASSERT_EQ(s.runResult.status, RunStatus::Finished);

    zemlo::results::AnFileContents file;
    ASSERT_TRUE(zemlo::results::readAnText(writer.bytes(), 500, file));
    ASSERT_GE(file.records.size(), 8u);
    EXPECT_EQ(file.records.front().cycles, 0.0);
    EXPECT_DOUBLE_EQ(file.records.front().a, 1.0);
    const double c = s.runMaterial.effectiveC, fs = 1.12f * 200.0, pi = 3.14159265358979;
    for (std::size_t i = 1; i + 1 < file.records.size(); ++i) {
        const auto &r = file.records[i];
        EXPECT_EQ(r.cycles, 10000.0 * i);
        const double a = std::pow(std::pow(0.001, -0.5) - r.cycles * 0.5 * c * std::pow(fs, 3.0) * std::pow(pi, 1.5),
                                  -2.0) * 1000.0;
        EXPECT_NEAR(r.a, a, 0.005 * a) << "record " << i;
    }
    EXPECT_GE(file.records.back().a, 10.0);
    EXPECT_NEAR(file.records.back().cycles, s.growthLoop.cycles, 1.0);
}

namespace {
// Block repetition in its simplest form: after the first block every step
// is a whole block, and the threshold is raised so that nothing grows.
class WholeBlockSteps : public GrowCrack {
public:
    using GrowCrack::GrowCrack;

protected:
    Next blockRepetitionBlockEnd() override
    {
        s_.growthLoop.blockStepping = 1;
        s_.growthLoop.stepCycles = s_.growthLoop.cyclesPerBlock;
        s_.runMaterial.effectiveKth = 1e6f;
        setHistoryStart();
        return Next::Step;
    }
};
} // namespace

TEST(GrowCrackStops, WholeBlockStepThatDoesNotGrow)
{
    for (std::int32_t sample : {0, 4}) {
        ProgramState s = edgeCrackState();
        s.analysisOptions.growthMethod = GrowthMethod::BlockRepetition;
        s.mcsResults.sampleCount = sample;
        s.analysisOptions.analysisKind = sample ? AnalysisKind::Probabilistic : AnalysisKind::Deterministic;
        EngineContext ctx(s);
        RecordingHost host;
        WholeBlockSteps loop(ctx, host, nullptr, servicesWithLimit(0.0));
        loop.run();
        EXPECT_EQ(s.runResult.status, RunStatus::NoGrowth);
        EXPECT_EQ(s.runResult.lifeBlocks, 1e30f);
        EXPECT_GT(s.crack.depth, 1.0);
        if (sample == 0) {
            EXPECT_EQ(s.runResult.endMarker, " (ST)");
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, "The crack does not grow any more...");
            EXPECT_EQ(host.messages[0].title, "Crack Growth Analysis");
        } else {
            EXPECT_EQ(s.runResult.endMarker, "");
            EXPECT_TRUE(host.messages.empty());
        }
    }
}

TEST(GrowCrackPause, EquivalentStressRunPutsTheLoadingBack)
{
    ProgramState s = edgeCrackState();
    s.analysisOptions.loadingOption = LoadingOption::EquivalentStress;
    s.loadingData.levelValues[1] = 55.0f;
    s.loadingData.levelCycles[1] = 9;
    s.loadingData.levelCountInUse = 3;
    GrowthServices services = servicesWithLimit(0.0);
    services.computeEquivalentStress = [](EngineContext &ctx) {
        ProgramState &st = ctx.state;
        st.equivalentCycle = {200.0f, 0.0f, 200.0f};
        st.loadSequence.cycleMeans.assign(101, 100.0f);
        st.loadSequence.cycleRanges.assign(101, 200.0f);
        st.growthLoop.cyclesPerBlock = 100;
    };
    s.growthLoop.cyclesPerBlock = 77;
    for (bool failing : {false, true}) {
        ProgramState t = s;
        GrowthServices used = services;
        if (failing) // a count beyond the counted cycles fails the run after the set-up
            used.computeEquivalentStress = [&services](EngineContext &ctx) {
                services.computeEquivalentStress(ctx);
                ctx.state.growthLoop.cyclesPerBlock = 150;
            };
        EngineContext ctx(t);
        RecordingHost host;
        GrowCrack loop(ctx, host, nullptr, used);
        loop.run();
        EXPECT_EQ(t.runResult.status, failing ? RunStatus::Failed : RunStatus::Finished);
        EXPECT_EQ(t.analysisOptions.loadingKind, LoadingKind::History);
        EXPECT_EQ(t.loadingData.levelValues[1], 55.0f);
        EXPECT_EQ(t.loadingData.levelCycles[1], 9);
        EXPECT_EQ(t.loadingData.levelCountInUse, 3);
        if (!failing) {
            // Blocks of the counted cycles, as the run saw them.
            EXPECT_EQ(t.growthLoop.cyclesPerBlock, 100);
            EXPECT_GE(t.crack.depth, 10.0);
        }
    }
}

// The threshold crack from the engine's own search: ΔKth = 10 gives
// a_th = (10 / (1.12 × 200))² / π = 0.634 mm.
TEST(GrowCrackStops, ThresholdCrackFromTheSearch)
{
    for (double initial : {0.5, 1.0}) {
        ProgramState s = edgeCrackState();
        s.runMaterial.effectiveKth = 10.0f;
        s.crack.initialDepth = initial;
        EngineContext ctx(s);
        RecordingHost host;
        GrowCrack loop(ctx, host);
        loop.run();
        EXPECT_NEAR(s.runResult.limitSize, 0.634, 0.01) << initial;
        if (initial < 0.634) {
            EXPECT_EQ(s.runResult.status, RunStatus::NoGrowth);
            EXPECT_EQ(s.runResult.lifeBlocks, 1e30f);
        } else {
            EXPECT_EQ(s.runResult.status, RunStatus::Finished);
            const double expected = parisLife(1.0, 10.0, s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
            EXPECT_NEAR(s.growthLoop.cycles, expected, 0.005 * expected);
        }
        EXPECT_EQ(s.analysisOptions.target, AnalysisTarget::CrackGrowth);
        EXPECT_TRUE(host.messages.empty());
    }
}

// Counted by rainflow, a constant-amplitude history gives the same life,
// one count per cycle.
TEST(GrowCrackClosedForm, RainflowCountedHistory)
{
    ProgramState s = edgeCrackState();
    s.analysisOptions.loadingOption = LoadingOption::RainflowCycles;
    s.loadingData.batch = 1;
    s.loadingDatabase.historyPointCount[1] = s.loadSequence.pointCount;
    EngineContext ctx(s);
    RecordingHost host;
    GrowCrack loop(ctx, host);
    loop.run();
    ASSERT_EQ(s.runResult.status, RunStatus::Finished);
    EXPECT_EQ(s.growthLoop.countsPerCycle, 1);
    EXPECT_GT(s.growthLoop.cyclesPerBlock, 0);
    const double expected = parisLife(1.0, 10.0, s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
    EXPECT_NEAR(s.growthLoop.cycles, expected, 0.005 * expected);
}

TEST(GrowCrackMends, CounterOverflowFailsTheRun)
{
    LoopRun r(edgeCrackState());
    r.host.onYield = [](RunState &rs, int n) {
        if (n == 3)
            rs.paused = true;
    };
    r.loop.run();
    ASSERT_EQ(r.loop.outcome(), GrowCrack::Outcome::Paused);
    r.s.growthLoop.cycles = std::numeric_limits<std::int32_t>::max() - 1;
    r.loop.run();
    EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Failed);
    EXPECT_EQ(r.s.runResult.status, RunStatus::Failed);
    ASSERT_EQ(r.host.messages.size(), 1u);
    // The limit is named; a bare error number would not say what went wrong.
    EXPECT_NE(r.host.messages[0].text.find("exceeds the 2147483647 cycles"), std::string::npos)
        << r.host.messages[0].text;
    EXPECT_EQ(r.host.messages[0].text.find("(error 6)"), std::string::npos) << r.host.messages[0].text;
}

// A crack whose Kmax reaches Kc at the first cycle ends with a life of 0 and
// a message that says so; one that breaks later ends with no message. At
// a = 1 mm, K = 1.12 x 200 x sqrt(pi x 0.001) = 12.55 MPa sqrt(m).
TEST(GrowCrackStops, FractureAtTheFirstCycleIsTold)
{
    struct Case {
        float kc;
        bool told;
    };
    for (const Case c : {Case{0.0f, true}, Case{12.5f, true}, Case{12.6f, false}, Case{30.0f, false}}) {
        ProgramState s = edgeCrackState();
        s.runMaterial.kc = c.kc;
        LoopRun r(s);
        r.loop.run();
        EXPECT_EQ(r.s.runResult.endMarker, " (BF)") << c.kc;
        if (!c.told) {
            EXPECT_TRUE(r.host.messages.empty()) << c.kc;
            continue;
        }
        ASSERT_EQ(r.host.messages.size(), 1u) << c.kc;
        EXPECT_NE(r.host.messages[0].text.find("breaks at once"), std::string::npos) << r.host.messages[0].text;
        EXPECT_NE(r.host.messages[0].text.find("Kc = " + zemlo::platform::formatNumber(c.kc, "0.0##")),
                  std::string::npos)
            << r.host.messages[0].text;
        EXPECT_LT(r.s.runResult.lifeBlocks, 0.05f);
    }
}

// A history that starts with a falling pair: the loop starts one reversal
// earlier, so that every pair it uses rises; the reversal before each block
// is the last valley of the one before.
TEST(GrowCrackClosedForm, HistoryStartingWithAFallingPair)
{
    ProgramState s = edgeCrackState();
    setConstantBlock(s, 200.0f, 0.0f, 50); // peak, valley, ..., peak
    LoopRun r(s);
    r.host.onYield = [](RunState &rs, int n) {
        if (n == 3)
            rs.paused = true;
    };
    r.loop.run();
    EXPECT_EQ(r.s.growthLoop.startOffset, 1);
    EXPECT_EQ(r.s.growthLoop.reversalIndex, 1); // started at -1
    EXPECT_EQ(r.s.equivalentCycle.sMin, 0.0f);
    EXPECT_EQ(r.s.equivalentCycle.sMax, 200.0f);
    r.loop.run();
    ASSERT_EQ(r.s.runResult.status, RunStatus::Finished);
    const double expected = parisLife(1.0, 10.0, r.s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
    EXPECT_NEAR(r.s.growthLoop.cycles, expected, 0.005 * expected);
    EXPECT_NEAR(r.s.runResult.lifeBlocks, r.s.growthLoop.cycles / 50.0, 1e-3 * r.s.runResult.lifeBlocks);
}

// The nominal pass of a fast simulation is the full simulation's: it grows
// in full, and a crack below its threshold crack does not grow; neither
// changes a switch of the passes after it.
TEST(GrowCrackStops, FastSimulationNominalPass)
{
    for (double limit : {0.0, 5.0}) {
        ProgramState s = edgeCrackState();
        s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
        s.mcsOptions.fastSimulation = 1;
        s.mcsResults.sampleCount = 0;
        LoopRun r(s, servicesWithLimit(limit));
        r.loop.run();
        const double life = parisLife(1.0, 10.0, r.s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
        if (limit > 0.0) {
            EXPECT_EQ(r.s.runResult.status, RunStatus::NoGrowth);
            EXPECT_EQ(r.s.runResult.lifeBlocks, 1e30f);
        } else {
            EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
            EXPECT_NEAR(r.s.growthLoop.cycles, life, 0.005 * life);
        }
        EXPECT_EQ(r.s.mcsResults.nominalResult, r.s.runResult.lifeBlocks);
        EXPECT_EQ(r.s.mcsOptions.neglectKth, 0);
        EXPECT_EQ(r.s.mcsOptions.neglectKc, 0);
    }
}

// A sampling pass of a fast simulation follows the recorded path.
// Constant amplitude 0-200 MPa on an edge crack of constant factor 1.12,
// Paris n 3, the path recorded from 0.5 mm: a pass with twice the nominal C
// grows at twice its rate everywhere, so its life from any initial crack on
// the path is the closed-form life at 2 C, and its crack at a target life
// the closed-form crack there. A crack below the path is grown in full, and
// a threshold above every range of the loading stops the pass at its start.
TEST(GrowCrackStops, FastSimulationSamplingPassFollowsTheRecordedPath)
{
    ProgramState s = edgeCrackState();
    s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    s.mcsOptions.fastSimulation = 1;
    s.mcsOptions.neglectKth = s.mcsOptions.neglectKc = 1;
    ProgramState recording = s;
    recording.mcsResults.sampleCount = 1;
    recording.crack.initialDepth = 0.5;
    recording.fastSimulation.recording = true;
    recording.fastSimulation.recordBudget = 1'000'000'000;
    LoopRun path(recording);
    path.loop.run();
    ASSERT_EQ(path.s.runResult.status, RunStatus::Finished);
    ASSERT_EQ(path.s.fastSimulation.historyEnd, FastHistoryEnd::Reached);
    ASSERT_GT(path.s.fastSimulation.history.size(), 100u);
    EXPECT_EQ(path.s.fastSimulation.history.front().depth, 0.5);
    const double c0 = path.s.runMaterial.effectiveC;
    const double fs = 1.12f * 200.0;

    auto sample = [&](double a0, std::int32_t targetLife, float kth) {
        ProgramState p = s;
        p.fastSimulation.history = path.s.fastSimulation.history;
        p.fastSimulation.historyEnd = path.s.fastSimulation.historyEnd;
        p.fastSimulation.walk = true;
        p.mcsResults.sampleCount = 1;
        p.runMaterial.c = 2.0 * s.runMaterial.c;
        p.runMaterial.kth = kth;
        p.mcsOptions.neglectKth = kth > 0.0f ? 0 : 1;
        SetEffectiveGrowthConstants(p);
        p.crack.initialDepth = a0;
        if (targetLife > 0) {
            p.runSettings.endCriterion = EndCriterion::FinalLife;
            p.runSettings.targetLife = targetLife;
        }
        auto run = std::make_unique<LoopRun>(p);
        run->loop.run();
        return run;
    };
    for (const double a0 : {1.0, 2.0, 0.5, 0.4}) {
        SCOPED_TRACE(a0);
        const auto r = sample(a0, 0, 0.0f);
        const double expected = parisLife(a0, 10.0, 2.0 * c0, 3.0, fs);
        EXPECT_EQ(r->s.runResult.status, RunStatus::Finished);
        EXPECT_EQ(r->s.fastSimulation.walked, a0 >= 0.5) << "a crack below the path is grown in full";
        EXPECT_NEAR(r->s.growthLoop.cycles, expected, 0.005 * expected);
        EXPECT_NEAR(r->s.runResult.lifeBlocks, static_cast<double>(r->s.growthLoop.cycles) / r->s.growthLoop.cyclesPerBlock,
                    1e-3 * r->s.runResult.lifeBlocks);
    }

    // The crack at 40 % of the pass's own life to the final crack.
    const double life = parisLife(1.0, 10.0, 2.0 * c0, 3.0, fs);
    const auto target = static_cast<std::int32_t>(0.4 * life);
    double lo = 1.0, hi = 10.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (parisLife(1.0, mid, 2.0 * c0, 3.0, fs) < target ? lo : hi) = mid;
    }
    const auto atLife = sample(1.0, target, 0.0f);
    EXPECT_TRUE(atLife->s.fastSimulation.walked);
    EXPECT_EQ(atLife->s.runResult.status, RunStatus::Finished);
    EXPECT_EQ(atLife->s.growthLoop.cycles, target);
    EXPECT_NEAR(atLife->s.crack.depth, lo, 0.005 * lo);

    // Kth 60 MPa sqrt(m) lies above the range at every crack up to 10 mm
    // (1.12 x 200 x sqrt(pi 0.01) = 39.7).
    const auto below = sample(1.0, 0, 60.0f);
    EXPECT_EQ(below->s.runResult.status, RunStatus::NoGrowth);
    EXPECT_EQ(below->s.runResult.lifeBlocks, 1e30f);
}

// A deterministic run with the fast simulation left switched on (a job file
// may carry it): a crack below its threshold crack does not grow, as in any
// deterministic run, and the run leaves the Monte Carlo switches alone.
TEST(GrowCrackStops, FastSimulationLeftOnInADeterministicRun)
{
    ProgramState s = edgeCrackState();
    s.mcsOptions.fastSimulation = 1;
    LoopRun r(s, servicesWithLimit(2.0));
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::NoGrowth);
    EXPECT_EQ(r.s.runResult.lifeBlocks, 1e30f);
    EXPECT_EQ(r.s.crack.depth, 1.0);
    EXPECT_EQ(r.s.mcsOptions.neglectKth, 0);
    EXPECT_EQ(r.s.mcsOptions.neglectKc, 0);
    EXPECT_EQ(r.s.fastSimulation.nominalCycles, 0);
}

// A history of six points, 0, 100, 20, 80, 10, 0, closes on its first point
// and so ends at its fifth. Under a crack loading of positive sign the crack
// opens under the rises 0-100 and 20-80: 2 cycles a block; of negative sign
// (a K-table of factor -1.12) under the falls 100-20, 80-10 and 10-0 across
// the join: 3 cycles. The count that the driver and the results header take
// before the run is the run's own count in both directions.
TEST(GrowCrackClosedForm, BlockCyclesBeforeTheRunAreTheRunsOwn)
{
    for (const double f : {1.12, -1.12}) {
        SCOPED_TRACE(f);
        const std::int32_t byHand = f > 0.0 ? 2 : 3;
        ProgramState s = edgeCrackState(f);
        const std::vector<float> history = {0.0f, 0.0f, 100.0f, 20.0f, 80.0f, 10.0f, 0.0f, 0.0f};
        s.loadSequence.historyPoints = history;
        s.loadSequence.points = history;
        s.loadSequence.pointCount = 6;
        s.loadingData.batch = 1;
        s.loadingDatabase.historyPointCount[1] = 6;
        s.loadingData.maxStress = 100.0f;
        s.loadingData.minStress = 0.0f;
        s.growthLoop.cyclesPerBlock = 0;

        EngineContext ctx(s);
        EXPECT_EQ(HistoryBlockCycles(ctx), byHand);
        EXPECT_EQ(HistoryBlockCycles(s), byHand);
        EXPECT_EQ(s.crack.depth, edgeCrackState(f).crack.depth); // the crack is left as it was

        LoopRun r(s);
        r.host.onYield = [](RunState &rs, int n) {
            if (n == 3)
                rs.paused = true;
        };
        r.loop.run();
        ASSERT_EQ(r.loop.outcome(), GrowCrack::Outcome::Paused);
        EXPECT_EQ(r.s.growthLoop.kSign, f > 0.0 ? 1.0f : -1.0f);
        EXPECT_EQ(r.s.growthLoop.cyclesPerBlock, byHand);
    }
}
