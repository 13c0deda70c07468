#include "engine/block_methods.h"

#include "growth_fixture.h"
#include "platform/numeric.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zemlo::engine;
using namespace zemlo::engine::testing;
using namespace zemlo::model;
namespace platform = zemlo::platform;

namespace {

// The equivalent cycle of a constant block: its extremes and range, and the
// threshold as it stands.
GrowthServices incrementServices(double limitSize = 0.0)
{
    GrowthServices services = servicesWithLimit(limitSize);
    services.computeEquivalentStress = [](EngineContext &ctx) {
        auto &s = ctx.state;
        s.equivalentCycle.sMax = s.loadingData.maxStress;
        s.equivalentCycle.sMin = s.loadingData.minStress;
        s.equivalentCycle.range = s.loadingData.maxStress - s.loadingData.minStress;
        s.runMaterial.equivalentKth = s.runMaterial.effectiveKth;
    };
    return services;
}

struct MethodRun {
    explicit MethodRun(ProgramState state, std::int16_t method, GrowthServices services = incrementServices())
        : s(std::move(state)), ctx(s), loop(ctx, host, &writer, std::move(services))
    {
        s.analysisOptions.growthMethod = method;
        s.runState.savedLoadingKind = s.analysisOptions.loadingKind;
    }
    ProgramState s;
    EngineContext ctx;
    RecordingHost host;
    RecordingWriter writer;
    GrowCrackAllMethods loop;
};

double lifeOf(std::int16_t method, ProgramState state)
{
    MethodRun r(std::move(state), method);
    r.loop.run();
    EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Ended);
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_GE(r.s.crack.depth, 10.0);
    EXPECT_TRUE(r.host.messages.empty());
    return r.s.growthLoop.cycles;
}

} // namespace

// The edge crack with a constant geometry factor has the closed-form Paris
// life; both methods come within 1 % of it and of the cycle-by-cycle life.
TEST(BlockMethods, AgreeWithTheClosedFormLife)
{
    {
        ProgramState s = edgeCrackState(1.12);
        const double expected = parisLife(1.0, 10.0, s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
        const double cycleByCycle = lifeOf(GrowthMethod::CycleByCycle, s);
        const double blocks = lifeOf(GrowthMethod::BlockRepetition, s);
        const double increments = lifeOf(GrowthMethod::CrackIncrement, s);
        EXPECT_NEAR(blocks, expected, 0.01 * expected);
        EXPECT_NEAR(blocks, cycleByCycle, 0.01 * cycleByCycle);
        EXPECT_NEAR(increments, expected, 0.01 * expected);
        EXPECT_NEAR(increments, cycleByCycle, 0.01 * cycleByCycle);
    }
}

// A whole-block step counts the cycles of the block it takes, and a last step
// shortened to end near the final crack counts the shortened block: with a
// life of about four blocks of 500 cycles, one block left out would be 24 %
// short. (Each whole block grows 2 % of the crack, which the 1 % margin of the
// final crack cannot take, so the last step is shortened.)
TEST(BlockRepetition, CountsTheBlockOfItsLastStep)
{
    ProgramState s = edgeCrackState(1.12);
    setConstantBlock(s, 0.0f, 200.0f, 500);
    s.crack.initialDepth = 5.0;
    s.crack.finalDepth = 5.5;
    MethodRun r(s, GrowthMethod::BlockRepetition);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_TRUE(r.s.growthRun.partialStep);
    // The shortened step ends within 1 % above the final crack; the life to
    // the crack reached (about 2330 cycles) is the measure.
    EXPECT_GE(r.s.crack.depth, 5.5);
    EXPECT_LE(r.s.crack.depth, 5.555);
    const double expected = parisLife(5.0, r.s.crack.depth, s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
    EXPECT_NEAR(r.s.growthLoop.cycles, expected, 0.03 * expected);
}

TEST(BlockRepetition, SwitchesToWholeBlocksAfterTheFirst)
{
    ProgramState s = edgeCrackState(1.12);
    s.runSettings.writeAn = 1;
    s.runSettings.writeFrequency = 1;
    MethodRun r(s, GrowthMethod::BlockRepetition);
    r.loop.run();
    EXPECT_EQ(r.s.growthLoop.blockStepping, 1);
    EXPECT_EQ(r.s.growthLoop.countsPerCycle, 1);
    // Records of the first block come every cycle (reversals counted two by
    // two), then one per whole block.
    ASSERT_GT(r.writer.records.size(), 110u);
    EXPECT_EQ(r.writer.records[0].cycles, 2);
    EXPECT_EQ(r.writer.records[99].cycles, 200);
    for (std::size_t i = 101; i < r.writer.records.size(); ++i)
        EXPECT_EQ(r.writer.records[i].cycles - r.writer.records[i - 1].cycles, 100) << i;
}

// Constant loading takes the block's K at the crack half way through the
// first block, a spectrum or history at its end: the range per unit K that
// reproduces the block's growth is then the true stress range, or a little
// below it.
TEST(BlockRepetition, RangeOfTheFirstBlock)
{
    for (std::int16_t saved : {LoadingKind::Constant, LoadingKind::History}) {
        ProgramState s = edgeCrackState(1.12);
        s.crack.finalDepth = 1.5;
        MethodRun r(s, GrowthMethod::BlockRepetition);
        r.s.runState.savedLoadingKind = saved; // the block runs expanded, as a history
        r.loop.run();
        const double range = r.s.growthLoop.solvedRange;
        if (saved == LoadingKind::Constant) {
            EXPECT_NEAR(range, 200.0, 0.002);
            EXPECT_EQ(r.s.analysisOptions.loadingKind, LoadingKind::Constant);
        } else {
            // Growth 0.00198 mm over the block: K at the end is sqrt(1.00198 /
            // 1.00099) times the mean K, so the range is 0.05 % low.
            EXPECT_NEAR(range, 200.0 / std::sqrt(1.00198 / 1.00099), 0.01);
        }
    }
}

// With the Forman law the whole-block steps grow by the reference point's
// ratio; the range is solved with the same ratio, so a block at R = 0.5 does
// not grow twice as fast as its first block.
TEST(BlockRepetition, FormanRangeUsesTheBlockRatio)
{
    ProgramState s = edgeCrackState(1.12);
    setConstantBlock(s, 100.0f, 200.0f, 100);
    s.analysisOptions.law = GrowthLaw::Forman;
    s.runMaterial.kc = 60.0f;
    s.runMaterial.effectiveC = 1e-9f;
    s.crack.finalDepth = 5.0;
    MethodRun c(s, GrowthMethod::CycleByCycle);
    c.loop.run();
    MethodRun b(s, GrowthMethod::BlockRepetition);
    b.loop.run();
    ASSERT_EQ(b.s.runResult.status, RunStatus::Finished);
    // The solver stops within 0.5 % below the exact range, a little slower growth.
    EXPECT_NEAR(b.s.growthLoop.cycles, c.s.growthLoop.cycles, 0.02 * c.s.growthLoop.cycles);
}

// The two-parameter law grows by Kmax^g (range)^(1 - g): the whole-block
// steps take the block's Kmax, so the range solved from the first block must
// go with that Kmax, not with a Kmax equal to the range (which made R = 0.5
// 43 % short, R = -0.5 39 % long and R = -2 more than twice as long). The
// stock material has three segments, which the R = -0.5 and -2 cases cross.
// The solver stops within 0.5 % below the exact range (up to 1.6 % longer at
// n = 3.2) and whole blocks add about 0.4 %.
TEST(BlockRepetition, TwoParameterLawFollowsTheBlockRatio)
{
    struct Case {
        const char *name;
        float lo, hi;
        std::int16_t meanStress;
    };
    const Case cases[] = {
        {"R = 0", 0.0f, 200.0f, EffectOption::Neglect},
        {"R = 0.5", 200.0f, 400.0f, EffectOption::Neglect},
        {"R = -0.5, mean stress accounted", -100.0f, 200.0f, EffectOption::Account},
        {"R = -0.5, mean stress neglected (range from zero)", -100.0f, 200.0f, EffectOption::Neglect},
        {"R = -2, mean stress accounted", -200.0f, 100.0f, EffectOption::Account},
    };
    for (const Case &c : cases) {
        ProgramState s = edgeCrackState(1.12);
        setConstantBlock(s, c.lo, c.hi, 100);
        s.analysisOptions.law = GrowthLaw::TwoParam;
        s.analysisOptions.meanStress = c.meanStress;
        s.daDnSegments.gamma[1] = 0.5f;
        const double cycleByCycle = lifeOf(GrowthMethod::CycleByCycle, s);
        const double blocks = lifeOf(GrowthMethod::BlockRepetition, s);
        EXPECT_NEAR(blocks, cycleByCycle, 0.025 * cycleByCycle) << c.name;
    }
}

TEST(CrackIncrement, ChoiceOfTheIncrement)
{
    struct Case {
        double growth;
        float increment;
    };
    const Case cases[] = {
        {0.3, 0.3f / 250},     // 1000, 500, 250
        {10.0, 0.005f},        // 1000, 2000: the upper bound holds
        {1.0, 0.001f},         // the lower bound holds
        {5.5, 5.5f / 2000},
        {0.124, 0.002f},       // 125 halves to 62, not 63
        {0.0155, 0.0155f / 8}, // ... 31, 16, 8
        {0.0005, 0.0005f},     // the halving stops at one step
        {0.0, 0.0f},
        {-1.0, 0.0f},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(CrackIncrementFor(c.growth), c.increment) << c.growth;
}

TEST(CrackIncrement, InitialCrackAboveTheFinalEndsAtOnce)
{
    ProgramState s = edgeCrackState(1.12);
    s.crack.initialDepth = 12.0; // a sampled initial crack beyond the final one
    MethodRun r(s, GrowthMethod::CrackIncrement);
    r.loop.run();
    EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Ended);
    EXPECT_EQ(r.s.growthLoop.cycles, 0);
    EXPECT_DOUBLE_EQ(r.s.crack.depth, 12.0);
}

TEST(CrackIncrement, IncrementBelowOneCycleIsDoubled)
{
    // Delta K about 126 MPa sqrt(m) at the initial crack: the increment of a
    // 9 mm growth, 0.0045 mm, takes 0.23 + 0.3 cycles, 0.009 mm 0.75 and
    // 0.018 mm 1.2.
    ProgramState s = edgeCrackState(1.12);
    setConstantBlock(s, 0.0f, 2000.0f, 100);
    s.runMaterial.kc = 100000.0f;
    MethodRun r(s, GrowthMethod::CrackIncrement);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    ASSERT_GE(r.host.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(r.host.rows[0].size, 1.0);
    EXPECT_NEAR(r.host.rows[1].size, 1.018, 1e-6);
    EXPECT_GE(r.s.growthLoop.daIncrement, 0.018f); // the doubled increment stays
    EXPECT_LT(r.s.growthLoop.daIncrement, 1.0f);  // below a tenth of the final crack
}

TEST(CrackIncrement, CycleCapEndsTheRun)
{
    ProgramState s = edgeCrackState(1.12);
    setConstantBlock(s, 0.0f, 0.001f, 100);
    MethodRun r(s, GrowthMethod::CrackIncrement);
    r.loop.run();
    EXPECT_EQ(r.s.growthLoop.cycles, 100000000);
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(r.host.messages[0].text, "The number of cycles exceeds 100M cycles...");
    EXPECT_EQ(r.host.messages[0].title, "Crack Growth Analysis");
    EXPECT_EQ(r.host.messages[0].icon, platform::Icon::Information);

    // In a Monte Carlo sampling pass: status 0 and no message.
    ProgramState p = edgeCrackState(1.12);
    setConstantBlock(p, 0.0f, 0.001f, 100);
    p.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    p.mcsResults.sampleCount = 3;
    MethodRun q(p, GrowthMethod::CrackIncrement);
    q.loop.run();
    EXPECT_EQ(q.s.runResult.status, RunStatus::NoGrowth);
    EXPECT_TRUE(q.host.messages.empty());
}

TEST(CrackIncrement, ToughnessCountsOutsideSamplingEvenWhenNeglected)
{
    ProgramState s = edgeCrackState(1.12);
    s.runMaterial.kc = 30.0f; // reached near a = 5.7 mm
    s.mcsOptions.neglectKc = 1;
    MethodRun r(s, GrowthMethod::CrackIncrement);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.endMarker, " (BF)");
    EXPECT_LT(r.s.crack.depth, 10.0);
}

// A step whose controlling point is the surface point below the threshold
// would grow neither point and repeat for ever: it ends the run as a crack
// that does not grow.
TEST(CrackIncrement, StepThatGrowsNothingEndsTheRun)
{
    ProgramState s = edgeCrackState(1.12);
    // Find a load factor whose envelope range at the initial crack rounds up
    // to single precision, and put the threshold on that rounded value: the
    // threshold test of the step passes, the control test (strictly above)
    // fails at point A, and the through crack has no surface point.
    bool found = false;
    for (int i = 0; i < 200 && !found; ++i) {
        s.sampled.stressScale = std::nextafter(s.sampled.stressScale, 2.0f);
        ProgramState probe = s;
        probe.growthRun.loadingScale = 1.0f;
        probe.growthRun.residualScale = 1.0f;
        probe.crack.depth = probe.crack.initialDepth;
        probe.crack.aspect = probe.crack.initialAspect;
        probe.equivalentCycle.sMax = 200.0f;
        probe.equivalentCycle.sMin = 0.0f;
        EngineContext ctx(probe);
        ComputeStepSifs(ctx, true);
        const double envelope = static_cast<double>(probe.sampled.stressScale) * probe.growthStep.unitKA * 200.0;
        const float rounded = platform::toSingle(envelope);
        if (static_cast<double>(rounded) > envelope) {
            s.runMaterial.effectiveKth = rounded;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    MethodRun r(s, GrowthMethod::CrackIncrement, incrementServices(0.0));
    r.loop.run();
    EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Ended);
    EXPECT_EQ(r.s.runResult.status, RunStatus::NoGrowth);
    EXPECT_EQ(r.s.growthLoop.cycles, 0);
    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(r.host.messages[0].text, "The crack does not grow any more...");
}

// A semicircular surface crack in a plate: the surface point has the larger
// range and controls the increment; under a vanishing load its cycle count
// passes the cap with the surface point's message.
TEST(CrackIncrement, CycleCapAtTheSurfacePoint)
{
    ProgramState s = edgeCrackState(1.12);
    s.geometry.crackCase = CrackCase::SemiElliptical;
    s.geometry.ellipticalCrack = 1;
    s.geometry.thickness = 20.0;
    s.geometry.width = 200.0;
    s.crackLoading = CrackLoading{};
    s.crackLoading.valueMode = TableMode::Relative;
    s.crack.initialAspect = 1.0;
    s.crack.minAspect = 0.05;
    setConstantBlock(s, 0.0f, 0.001f, 100);
    MethodRun r(s, GrowthMethod::CrackIncrement);
    r.loop.run();
    EXPECT_GT(r.s.growthStep.rangeC, r.s.growthStep.rangeA);
    EXPECT_EQ(r.s.growthLoop.cycles, 100000000);
    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(r.host.messages[0].text, "The number of cycles exceeds 100M cycles.\nCan't continue...");
}

// A custom law whose second segment (C twice that of the first) holds every
// range of the run: the range per unit K is solved with that segment's C, so
// the whole blocks grow as the first block did (solved with the first
// segment's C they would grow twice as fast and halve the life). Each block
// grows twice as much as in the closed-form test, and so does the method's
// own error.
TEST(BlockRepetition, CustomLawSolvesWithTheSegmentOfTheRange)
{
    ProgramState s = edgeCrackState(1.12);
    s.analysisOptions.law = GrowthLaw::Custom;
    auto &seg = s.daDnSegments;
    seg.count = 2;
    seg.ktr = {0.0f, 1.0f, 5.0f, 0.0f, 0.0f};
    seg.c = {0.0, 1e-11, 2e-11, 0.0, 0.0};
    seg.n = {0.0f, 3.0f, 3.0f, 0.0f, 0.0f};
    seg.gamma = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    const double expected = parisLife(1.0, 10.0, 2e-11, 3.0, 1.12f * 200.0);
    EXPECT_NEAR(lifeOf(GrowthMethod::CycleByCycle, s), expected, 0.01 * expected);
    EXPECT_NEAR(lifeOf(GrowthMethod::BlockRepetition, s), expected, 0.02 * expected);
}

// A life beyond the 32-bit cycle counter (the closed-form Paris life set to
// 1e10 cycles by the constant C) ends the run with a message that names the
// limit, not a bare overflow.
TEST(CrackIncrement, LifeBeyondTheCounterNamesTheLimit)
{
    ProgramState s = edgeCrackState(1.12);
    const double life = parisLife(1.0, 10.0, s.runMaterial.c, 3.0, 1.12f * 200.0);
    s.runMaterial.c *= life / 1e10;
    s.runMaterial.effectiveC = static_cast<float>(s.runMaterial.c);
    ASSERT_NEAR(parisLife(1.0, 10.0, s.runMaterial.effectiveC, 3.0, 1.12f * 200.0), 1e10, 1e7);
    MethodRun r(s, GrowthMethod::CrackIncrement);
    r.loop.run();
    EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Failed);
    ASSERT_EQ(r.host.messages.size(), 1u);
    const std::string &text = r.host.messages[0].text;
    EXPECT_NE(text.find("The life exceeds the 2147483647 cycles"), std::string::npos) << text;
    EXPECT_EQ(text.find("error 6"), std::string::npos) << text;
}
