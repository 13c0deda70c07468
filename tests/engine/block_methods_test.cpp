#include "engine/block_methods.h"

#include "engine/growth_step.h"
#include "growth_fixture.h"
#include "model/jx_growth.h"
#include "platform/numbers/numeric.h"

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

// Uniform unit stress over the section, for the stress intensity library.
void uniformCrackLoading(ProgramState &s)
{
    auto &cl = s.crackLoading;
    cl.sifMethod = SifMethod::WeightFunction;
    cl.coordinateMode = TableMode::Relative;
    cl.x[1] = 0.0;
    cl.x[2] = 1.0;
    cl.value[1] = cl.value[2] = 1.0f;
}

// A block of 10 cycles from 0 to 200 MPa followed by `small` cycles from 0
// to 100 MPa, as reversals from index 1.
void twoLevelBlock(ProgramState &s, int small)
{
    const int cycles = 10 + small;
    auto &seq = s.loadSequence;
    seq.points.assign(static_cast<std::size_t>(2 * cycles + 2), 0.0f);
    for (int i = 1; i <= 2 * cycles; i += 2)
        seq.points[static_cast<std::size_t>(i + 1)] = i < 20 ? 200.0f : 100.0f;
    seq.pointCount = 2 * cycles + 1;
    s.growthLoop.cyclesPerBlock = cycles;
    s.loadingData.maxStress = 200.0f;
    s.loadingData.minStress = 0.0f;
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

// A whole-block step counts the cycles it takes, also when the block is
// taken in parts: with a life of about four blocks of 500 cycles, one block
// left out would be 24 % short. Each whole block would grow 2 % of the
// crack, so the blocks go in parts of at most 1 %, and the last part ends
// within 1 % above the final crack.
TEST(BlockRepetition, CountsTheBlockOfItsLastStep)
{
    ProgramState s = edgeCrackState(1.12);
    setConstantBlock(s, 0.0f, 200.0f, 500);
    s.crack.initialDepth = 5.0;
    s.crack.finalDepth = 5.5;
    MethodRun r(s, GrowthMethod::BlockRepetition);
    r.s.runState.savedLoadingKind = LoadingKind::Constant;
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_GE(r.s.crack.depth, 5.5);
    EXPECT_LE(r.s.crack.depth, 5.555);
    // The life to the crack reached (about 2330 cycles) is the measure.
    const double expected = parisLife(5.0, r.s.crack.depth, s.runMaterial.effectiveC, 3.0, 1.12f * 200.0);
    EXPECT_NEAR(r.s.growthLoop.cycles, expected, 0.01 * expected);
}

namespace {

// A centre crack of half-length a in a plate of half-width w: K = S sqrt(pi a)
// sqrt(sec(pi a / 2w)), a in mm.
double secantK(double stress, double a, double w)
{
    const double pi = 3.14159265358979323846;
    return stress * std::sqrt(pi * a / 1000.0 / std::cos(pi * a / (2.0 * w)));
}

// The critical crack where that K reaches kc, by bisection.
double secantCriticalCrack(double stress, double w, double kc)
{
    double lo = 0.0, hi = w * 0.999;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (secantK(stress, mid, w) >= kc ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

// Paris cycles from a0 to af (mm) under that K, by Simpson's rule.
double secantLife(double a0, double af, double w, double stress, double c, double n)
{
    const int intervals = 2000;
    const double h = (af - a0) / intervals;
    auto rate = [&](double a) { return 1.0 / (1000.0 * c * std::pow(secantK(stress, a, w), n)); };
    double sum = rate(a0) + rate(af);
    for (int i = 1; i < intervals; ++i)
        sum += (i % 2 == 1 ? 4.0 : 2.0) * rate(a0 + i * h);
    return sum * h / 3.0;
}

} // namespace

// A centre crack (a0 = 10 mm, plate half-width 200 mm, 0 to 150 MPa, Kc = 100,
// Paris C = 6.9e-12, n = 3) grown towards 120 mm breaks at the critical crack
// of the secant formula, 100.0 mm, after 98,500 cycles. Blocks of 10,000 or
// 1,000 cycles are far too coarse for one step each: taken whole, the crack
// lagged behind and the run passed the critical crack to the final one
// without breaking. Taken in parts, each at most 1 % of the crack, and with
// the block that breaks the crack found cycle by cycle, the run breaks where
// the closed form does.
TEST(BlockRepetition, CoarseBlocksBreakAtTheCriticalCrack)
{
    const double width = 200.0;
    const double critical = secantCriticalCrack(150.0, width, 100.0);
    ASSERT_NEAR(critical, 100.0, 0.1);
    const double life = secantLife(10.0, critical, width, 150.0, 6.9e-12, 3.0);
    for (const int block : {10000, 1000}) {
        ProgramState s = edgeCrackState();
        s.geometry.crackCase = CrackCase::Central;
        s.geometry.width = width;
        s.dimensions.width[GeometryClass::Plate] = width;
        uniformCrackLoading(s);
        setConstantBlock(s, 0.0f, 150.0f, block);
        s.runMaterial.effectiveC = 6.9e-12f;
        s.runMaterial.kc = 100.0f;
        s.crack.initialDepth = 10.0;
        s.crack.finalDepth = 120.0;
        s.crack.maxSize = 160.0;
        MethodRun r(s, GrowthMethod::BlockRepetition);
        r.s.runState.savedLoadingKind = LoadingKind::Constant;
        r.loop.run();
        EXPECT_EQ(r.s.runResult.endMarker, " (BF)") << block;
        EXPECT_NEAR(r.s.crack.depth, critical, 0.01 * critical) << block;
        EXPECT_NEAR(r.s.growthLoop.cycles, life, 0.02 * life) << block;
    }
}

// A block of 10 cycles from 0 to 200 MPa and 90 from 0 to 100 MPa on the edge
// crack (K = 1.12 S sqrt(pi a)), threshold 10: the small cycles start to grow
// the crack only at a = 1000 (10 / 112)^2 / pi = 2.538 mm. By hand, the life
// is the Paris life from 1 to 2.538 mm under the large cycles alone plus the
// life from 2.538 to 10 mm under both, 5243 blocks; a range per unit K kept
// from the first block never counts the small cycles and gives 32 % more.
TEST(BlockRepetition, RangeIsSolvedAgainWhenACycleCrossesTheThreshold)
{
    ProgramState s = edgeCrackState(1.12);
    twoLevelBlock(s, 90);
    s.runMaterial.kth = s.runMaterial.effectiveKth = 10.0f;
    MethodRun r(s, GrowthMethod::BlockRepetition);
    r.s.runState.savedLoadingKind = LoadingKind::Spectrum;
    r.loop.run();
    ASSERT_EQ(r.s.runResult.status, RunStatus::Finished);
    EXPECT_GE(r.s.crack.depth, 10.0);

    const double c = s.runMaterial.effectiveC;
    const double crossing = 1000.0 * std::pow(10.0 / 112.0, 2.0) / 3.14159265358979323846;
    const double large = 10.0 * std::pow(200.0, 3.0);
    const double both = large + 90.0 * std::pow(100.0, 3.0);
    const double blocks = parisLife(1.0, crossing, c, 3.0, 1.12 * std::cbrt(large)) +
                          parisLife(crossing, 10.0, c, 3.0, 1.12 * std::cbrt(both));
    EXPECT_NEAR(r.s.growthLoop.cycles, 100.0 * blocks, 0.01 * 100.0 * blocks);
}

// With a target life the parts of a coarse block stop at the run's own
// stops: the step whose count reaches the target is not taken, so the run
// ends at the target with the crack one cycle short of it (the Paris crack
// after 24,999 cycles, from a^-1/2 = a0^-1/2 - N C (F S)^3 pi^1.5 / 2), and
// a crack that reaches the largest size ends there, not a block later.
// Blocks of 10,000 cycles grow this crack by 20 % and more.
TEST(BlockRepetition, CoarseBlocksStopAtTheTargetLifeAndTheLargestCrack)
{
    ProgramState s = edgeCrackState(1.12);
    setConstantBlock(s, 0.0f, 200.0f, 10000);
    s.runSettings.endCriterion = EndCriterion::FinalLife;
    s.runSettings.targetLife = 25000;
    {
        MethodRun r(s, GrowthMethod::BlockRepetition);
        r.s.runState.savedLoadingKind = LoadingKind::Constant;
        r.loop.run();
        EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
        EXPECT_EQ(r.s.growthLoop.cycles, 25000);
        const double pi = 3.14159265358979323846;
        const double fs = 1.12f * 200.0;
        const double root = 1.0 / std::sqrt(1.0 / 1000.0) -
                            24999.0 * s.runMaterial.effectiveC * fs * fs * fs * std::pow(pi, 1.5) / 2.0;
        const double expected = 1000.0 / (root * root);
        EXPECT_NEAR(r.s.crack.depth, expected, 0.01 * expected);
    }
    {
        ProgramState big = s;
        big.runSettings.targetLife = 10000000;
        big.crack.maxSize = 4.0;
        MethodRun r(big, GrowthMethod::BlockRepetition);
        r.s.runState.savedLoadingKind = LoadingKind::Constant;
        r.loop.run();
        EXPECT_EQ(r.s.runResult.status, RunStatus::NoGrowth);
        EXPECT_GE(r.s.crack.depth, 4.0);
        EXPECT_LE(r.s.crack.depth, 4.001);
    }
}

namespace {

// A surface crack (a = 2 mm, a/c = 0.5, grown to 6 mm) in a plate 200 mm
// wide and 20 mm thick under uniform crack loading and blocks of 10 cycles
// from 0 to 200 MPa and `smallCycles` from 0 to 100 MPa.
ProgramState plateSurfaceCrackUnderTwoLevels(int smallCycles)
{
    ProgramState s = edgeCrackState();
    auto &g = s.geometry;
    g.crackCase = CrackCase::SemiElliptical;
    g.ellipticalCrack = 1;
    g.width = 200.0;
    g.thickness = 20.0;
    s.dimensions.width[GeometryClass::Plate] = 200.0;
    s.dimensions.thickness[GeometryClass::Plate] = 20.0;
    uniformCrackLoading(s);
    twoLevelBlock(s, smallCycles);
    s.crack.initialDepth = 2.0;
    s.crack.initialAspect = 0.5;
    s.crack.finalDepth = 6.0;
    s.crack.maxSize = 16.0;
    return s;
}

// Block repetition reaches the final crack in the cycles of cycle by cycle
// (1 %) with its shape (a/c within 0.002).
void expectBlocksGrowAsCycleByCycle(const ProgramState &s)
{
    MethodRun c(s, GrowthMethod::CycleByCycle);
    c.loop.run();
    ASSERT_EQ(c.s.runResult.status, RunStatus::Finished);
    MethodRun b(s, GrowthMethod::BlockRepetition);
    b.s.runState.savedLoadingKind = LoadingKind::Spectrum;
    b.loop.run();
    ASSERT_EQ(b.s.runResult.status, RunStatus::Finished);
    EXPECT_NEAR(b.s.growthLoop.cycles, c.s.growthLoop.cycles, 0.01 * c.s.growthLoop.cycles);
    EXPECT_NEAR(b.s.crack.aspect, c.s.crack.aspect, 0.002);
}

} // namespace

// A surface crack (a = 2 mm, a/c = 0.5) in a plate 200 mm wide and 20 mm
// thick under blocks of 10 cycles from 0 to 200 MPa and 990 from 0 to 100 MPa,
// threshold 6.5: the small cycles grow the deepest point (K = 7.1) but not
// yet the surface point (K = 5.7), until the surface point's K passes the
// threshold later on. One range for both points grew the surface as if the
// small cycles counted there too: the crack came out flatter (a/c 0.794
// against 0.805 at 6 mm) and the life 4.6 % short. Each point's own range
// follows the cycle-by-cycle run.
TEST(BlockRepetition, EachPointTakesItsOwnRangeWhenTheThresholdSeparatesThem)
{
    ProgramState s = plateSurfaceCrackUnderTwoLevels(990);
    s.runMaterial.effectiveC = 6.9e-12f;
    s.runMaterial.kth = s.runMaterial.effectiveKth = 6.5f;
    expectBlocksGrowAsCycleByCycle(s);
}

// The laws whose whole-block steps walk the block's cycles grow both points
// of a surface crack as cycle by cycle does: the semi-elliptical crack above
// under blocks of 10 cycles from -100 to 200 MPa and 90 from 0 to 100 MPa,
// by the Forman law and by a Custom law whose second segment (from dK 10)
// the large cycles reach at the deepest point first.
TEST(BlockRepetition, WalkedBlocksGrowBothPointsOfASurfaceCrack)
{
    for (const std::int16_t law : {GrowthLaw::Forman, GrowthLaw::Custom}) {
        SCOPED_TRACE(law);
        ProgramState s = plateSurfaceCrackUnderTwoLevels(90);
        for (int i = 1; i < 20; i += 2)
            s.loadSequence.points[static_cast<std::size_t>(i)] = -100.0f;
        s.loadingData.minStress = -100.0f;
        s.analysisOptions.law = law;
        s.analysisOptions.meanStress = EffectOption::Account;
        s.runMaterial.kc = 60.0f;
        s.runMaterial.c = law == GrowthLaw::Forman ? 1e-9 : 1e-11;
        s.runMaterial.effectiveC = static_cast<float>(s.runMaterial.c);
        auto &seg = s.daDnSegments;
        seg.count = law == GrowthLaw::Custom ? 2 : 1;
        seg.ktr = {0.0f, 0.0f, 10.0f, 0.0f, 0.0f};
        seg.c = {0.0, s.runMaterial.c, 1e-10, 0.0, 0.0};
        seg.n = {0.0f, 3.0f, 2.0f, 0.0f, 0.0f};
        expectBlocksGrowAsCycleByCycle(s);
    }
}

TEST(BlockRepetition, SwitchesToWholeBlocksAfterTheFirst)
{
    ProgramState s = edgeCrackState(1.12);
    s.runSettings.writeAn = 1;
    s.runSettings.writeFrequency = 1;
    MethodRun r(s, GrowthMethod::BlockRepetition);
    r.loop.run();
    // Records of the first block come every cycle (reversals counted two by
    // two), then one per whole block; the block in which the crack reaches
    // the final crack runs cycle by cycle again, a record every cycle, and
    // the run ends counting reversals.
    EXPECT_EQ(r.s.growthLoop.blockStepping, 0);
    EXPECT_EQ(r.s.growthLoop.countsPerCycle, 2);
    const auto &records = r.writer.records;
    ASSERT_GT(records.size(), 110u);
    EXPECT_EQ(records[0].cycles, 2);
    EXPECT_EQ(records[99].cycles, 200);
    std::size_t i = 101;
    for (; i < records.size() && records[i].cycles - records[i - 1].cycles == 100; ++i) {
    }
    EXPECT_GT(i, 150u) << "whole blocks end at record " << i;
    ASSERT_LT(i, records.size());
    // The counter counts reversals from there on (the records here hold the
    // counter as it stands).
    EXPECT_EQ(records[i].cycles, 2 * records[i - 1].cycles + 2);
    for (++i; i < records.size(); ++i)
        EXPECT_EQ(records[i].cycles - records[i - 1].cycles, 2) << i;
}

// The first block's range is solved with the K that stands for its whole
// growth from the block's start to its end, for constant loading and for a
// block run expanded alike: the range per unit K that reproduces the
// block's growth is then the true stress range.
TEST(BlockRepetition, RangeOfTheFirstBlock)
{
    for (std::int16_t saved : {LoadingKind::Constant, LoadingKind::History}) {
        ProgramState s = edgeCrackState(1.12);
        s.crack.finalDepth = 1.5;
        MethodRun r(s, GrowthMethod::BlockRepetition);
        r.s.runState.savedLoadingKind = saved; // the block runs expanded, as a history
        r.loop.run();
        // The range is the loading's own 200 MPa, solved with the K that
        // stands for the block's growth from its start (the K at its end
        // alone would make it 0.05 % low).
        EXPECT_NEAR(r.s.growthLoop.solvedRange, 200.0, 0.002);
        if (saved == LoadingKind::Constant) {
            EXPECT_EQ(r.s.analysisOptions.loadingKind, LoadingKind::Constant);
        }
    }
}

// With the Forman law the whole-block steps take each cycle with its own
// ratio, so a block at R = 0.5 does not grow twice as fast as its first
// block.
TEST(BlockRepetition, FormanBlocksGrowAtTheBlockRatio)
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
    EXPECT_NEAR(b.s.growthLoop.cycles, c.s.growthLoop.cycles, 0.01 * c.s.growthLoop.cycles);
}

// The two-parameter law grows by Kmax^g (range)^(1 - g): the whole-block
// steps take each cycle's own Kmax with its range (a Kmax equal to the range
// made R = 0.5 43 % short, R = -0.5 39 % long and R = -2 more than twice as
// long). The stock material has three segments, which the R = -0.5 and -2
// cases cross.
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

TEST(CrackIncrement, IncrementsOfLessThanOneCycleAddUp)
{
    // Delta K about 126 MPa sqrt(m) at the initial crack: a cycle grows it
    // by 0.02 mm, and the finest increment takes a fraction of a cycle. The
    // fractions add up to the closed-form life, about 69 cycles (the rate
    // at each increment's start and its count cut to a whole number gave
    // 74).
    ProgramState s = edgeCrackState(1.12);
    setConstantBlock(s, 0.0f, 2000.0f, 100);
    s.runMaterial.kc = 100000.0f;
    MethodRun r(s, GrowthMethod::CrackIncrement);
    r.loop.run();
    EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
    const double expected = parisLife(1.0, 10.0, 1e-11, 3.0, 1.12 * 2000.0);
    EXPECT_NEAR(r.s.growthLoop.cycles, expected, 1.0);
    EXPECT_GE(r.s.crack.depth, 10.0);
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
// range of the run: the whole blocks grow each cycle by that segment's C, as
// the first block did (with the first segment's C they would grow twice as
// fast and halve the life). Each block grows twice as much as in the
// closed-form test, and so does the method's own error.
TEST(BlockRepetition, CustomLawGrowsInTheSegmentOfTheRange)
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

// A history that neither closes on its first point nor ends on a reversal of
// the first point's kind: 200, 0, 150, 0, 180, 50 starts by falling and
// ends on a valley. Its rising pairs, repeated block after block, are 0-150,
// 0-180 and, across the join, 50-200: three cycles per block (the count
// from the points, (6 - 1) / 2 rounded half to even, says 2). The life in
// blocks is the Paris life at unit stress over the hand sum of S^3 of the
// three pairs; the very first pair of the run (from rest to 200) differs
// from the join's by a few cycles in some 44,000 blocks.
TEST(BlockMethods, HistoryThatDoesNotCloseTakesEveryRisingPairOncePerBlock)
{
    const double c = 1e-11;
    const double hand = 150.0 * 150.0 * 150.0 + 180.0 * 180.0 * 180.0 + 150.0 * 150.0 * 150.0;
    const double expectedBlocks = parisLife(1.0, 10.0, c, 3.0, 1.12f) / hand;
    for (std::int16_t method : {GrowthMethod::CycleByCycle, GrowthMethod::BlockRepetition}) {
        SCOPED_TRACE(method);
        ProgramState s = edgeCrackState(1.12);
        auto &seq = s.loadSequence;
        seq.points = {0.0f, 200.0f, 0.0f, 150.0f, 0.0f, 180.0f, 50.0f, 0.0f};
        seq.pointCount = 6;
        s.growthLoop.cyclesPerBlock = 2;
        s.loadingData.maxStress = 200.0f;
        s.loadingData.minStress = 0.0f;
        MethodRun r(s, method);
        r.loop.run();
        ASSERT_EQ(r.s.runResult.status, RunStatus::Finished);
        EXPECT_EQ(r.s.growthLoop.cyclesPerBlock, 3);
        EXPECT_NEAR(r.s.runResult.lifeBlocks, expectedBlocks, 0.005 * expectedBlocks);
        EXPECT_NEAR(r.s.growthLoop.cycles, 3.0 * expectedBlocks, 0.005 * 3.0 * expectedBlocks);
    }
}

// The Monte Carlo switches left set in a deterministic run (a job file may
// carry them) change nothing: with Kc = 20 the edge crack breaks where
// 1.12 x 200 x sqrt(pi a) reaches 20, at a = 2.537 mm, after the Paris life
// to that crack; with a threshold of 300 above every range it does not grow
// at all. In a sampling pass of a probabilistic run the switches hold: the
// crack grows through Kc, and past the threshold, to the final crack.
TEST(BlockMethods, MonteCarloSwitchesHoldOnlyInProbabilisticRuns)
{
    const double c = 1e-11;
    const double critical = 1000.0 * std::pow(20.0 / (1.12 * 200.0), 2.0) / 3.14159265358979323846;
    const double toFracture = parisLife(1.0, critical, c, 3.0, 1.12 * 200.0);
    const double toFinal = parisLife(1.0, 10.0, c, 3.0, 1.12f * 200.0);
    for (std::int16_t method :
         {GrowthMethod::CycleByCycle, GrowthMethod::BlockRepetition, GrowthMethod::CrackIncrement}) {
        SCOPED_TRACE(method);
        ProgramState s = edgeCrackState(1.12);
        s.mcsOptions.neglectKth = 1;
        s.mcsOptions.neglectKc = 1;
        {
            ProgramState d = s;
            d.runMaterial.kc = 20.0f;
            MethodRun r(d, method);
            r.loop.run();
            EXPECT_EQ(r.s.runResult.endMarker, " (BF)");
            EXPECT_NEAR(r.s.crack.depth, critical, 0.01 * critical);
            EXPECT_NEAR(r.s.growthLoop.cycles, toFracture, 0.01 * toFracture);
        }
        {
            ProgramState d = s;
            d.runMaterial.kth = d.runMaterial.effectiveKth = 300.0f;
            MethodRun r(d, method);
            r.loop.run();
            EXPECT_EQ(r.s.runResult.status, RunStatus::NoGrowth);
            EXPECT_EQ(r.s.crack.depth, 1.0);
        }
        {
            ProgramState p = s;
            p.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
            p.mcsResults.sampleCount = 1;
            p.runMaterial.kc = 20.0f;
            p.runMaterial.kth = p.runMaterial.effectiveKth = 300.0f;
            MethodRun r(p, method);
            r.loop.run();
            EXPECT_GE(r.s.crack.depth, 10.0);
            EXPECT_NEAR(r.s.growthLoop.cycles, toFinal, 0.01 * toFinal);
        }
    }
}

// A K-table that ends at the final crack (or a little beyond it) serves the
// whole run: block repetition, with blocks of 100 or of 20,000 cycles, ends
// at the final crack with the life it has under a table that reaches far
// beyond (with blocks of 100 cycles the closed-form life), as cycle by cycle
// does. A table that ends half way fails the run at the crack the run
// reached, not at the crack a whole-block step looked ahead to.
TEST(BlockRepetition, LooksAheadNoFurtherThanTheRunGoes)
{
    const double expected = parisLife(1.0, 10.0, 1e-11, 3.0, 1.12f * 200.0);
    for (std::int16_t method : {GrowthMethod::CycleByCycle, GrowthMethod::BlockRepetition})
        for (int cycles : {100, 20000}) {
            auto run = [&](double tableEnd) {
                SCOPED_TRACE(std::to_string(tableEnd) + " mm, method " + std::to_string(method) + ", " +
                             std::to_string(cycles) + " cycles");
                ProgramState s = edgeCrackState(1.12);
                s.crackLoading.x[2] = tableEnd;
                setConstantBlock(s, 0.0f, 200.0f, cycles);
                MethodRun r(s, method);
                r.loop.run();
                EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Ended)
                    << (r.host.messages.empty() ? "" : r.host.messages.back().text);
                EXPECT_GE(r.s.crack.depth, 10.0);
                return static_cast<double>(r.s.growthLoop.cycles);
            };
            const double unbounded = run(1000.0);
            if (cycles == 100 || method == GrowthMethod::CycleByCycle) {
                EXPECT_NEAR(unbounded, expected, 0.01 * expected);
            }
            EXPECT_EQ(run(10.0), unbounded);
            EXPECT_EQ(run(12.0), unbounded);
        }
    for (int cycles : {100, 20000}) {
        ProgramState s = edgeCrackState(1.12);
        s.crackLoading.x[2] = 5.0;
        setConstantBlock(s, 0.0f, 200.0f, cycles);
        MethodRun r(s, GrowthMethod::BlockRepetition);
        r.loop.run();
        EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Failed);
        ASSERT_FALSE(r.host.messages.empty());
        EXPECT_NE(r.host.messages.back().text.find("outside the K-table"), std::string::npos);
        // A cycle grows this crack by about 0.0003 mm.
        EXPECT_GE(r.s.crack.depth, 5.0);
        EXPECT_LT(r.s.crack.depth, 5.001);
    }
}

// A spectrum grown by crack increments with the loading option left at
// "Rev. - Rev." (a job file may hold it): the increments take the
// equivalent cycle, not the extremes of the largest level. Ten cycles of
// 200 MPa and ninety of 100 MPa: by hand sum n S^3 = 1.7E+8 MPa^3 per block,
// so the life in blocks is the Paris life at unit stress over that sum
// (every cycle taken as the largest would give 8E+8, 4.7 times shorter).
TEST(CrackIncrement, SpectrumGrowsByItsEquivalentCycleWhateverTheLoadingOption)
{
    const double hand = 10.0 * std::pow(200.0, 3.0) + 90.0 * std::pow(100.0, 3.0);
    const double expectedBlocks = parisLife(1.0, 10.0, 1e-11, 3.0, 1.12f) / hand;
    for (std::int16_t option : {LoadingOption::ReversalToReversal, LoadingOption::EquivalentStress}) {
        SCOPED_TRACE(option);
        ProgramState s = edgeCrackState(1.12);
        s.analysisOptions.loadingKind = LoadingKind::Spectrum;
        s.analysisOptions.loadingOption = option;
        auto &ld = s.loadingData;
        ld.batch = 1;
        s.loadingDatabase.levelCount[1] = 2.0f;
        ld.stressDefinition = StressDefinition::RangeAndMinimum;
        ld.stressRange = 200.0f;
        ld.meanOrMinStress = 0.0f;
        ld.levelValues = {0.0f, 2.0f, 1.0f};
        ld.levelCycles = {0, 10, 90};
        ld.levelCountInUse = 2;
        ld.maxStress = 200.0f;
        ld.minStress = 0.0f;
        s.growthLoop.cyclesPerBlock = 100;
        MethodRun r(s, GrowthMethod::CrackIncrement, servicesWithLimit(0.0));
        r.loop.run();
        ASSERT_EQ(r.s.runResult.status, RunStatus::Finished);
        EXPECT_NEAR(r.s.runResult.lifeBlocks, expectedBlocks, 0.01 * expectedBlocks);
    }
}

// "RNF Cycles" and "Equiv. Stress" have no history to count in a spectrum or
// a constant loading written out as a block for the cycle-by-cycle steps:
// the run stops with a message that says so, not with an infinite life or a
// division by zero.
TEST(BlockMethods, ExpandedBlockWithACountingOptionIsRefused)
{
    struct Case { std::int16_t option, method, entered; const char *text; };
    for (const Case &c : {Case{LoadingOption::RainflowCycles, GrowthMethod::CycleByCycle, LoadingKind::Constant,
                               "\"RNF Cycles\" counts the cycles of a history"},
                          Case{LoadingOption::RainflowCycles, GrowthMethod::BlockRepetition, LoadingKind::Spectrum,
                               "\"RNF Cycles\" counts the cycles of a history"},
                          Case{LoadingOption::EquivalentStress, GrowthMethod::CycleByCycle, LoadingKind::Spectrum,
                               "\"Equiv. Stress\" grows the crack by crack increments"},
                          Case{LoadingOption::EquivalentStress, GrowthMethod::BlockRepetition,
                               LoadingKind::Constant, "\"Equiv. Stress\" grows the crack by crack increments"}}) {
        ProgramState s = edgeCrackState(1.12);
        s.analysisOptions.loadingOption = c.option;
        MethodRun r(s, c.method);
        r.s.runState.savedLoadingKind = c.entered;
        r.loop.run();
        EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Failed);
        EXPECT_EQ(r.s.runResult.status, RunStatus::Failed);
        ASSERT_EQ(r.host.messages.size(), 1u);
        EXPECT_NE(r.host.messages[0].text.find(c.text), std::string::npos) << r.host.messages[0].text;
    }
}

// JX follows the loading reversal by reversal: the engine refuses it with
// block repetition and crack increments (the problem frame and the open of a
// job never pair them), rather than give a life of a part of cycle by
// cycle's.
TEST(BlockMethods, JxWithAnotherMethodIsRefused)
{
    for (const std::int16_t method : {GrowthMethod::BlockRepetition, GrowthMethod::CrackIncrement}) {
        ProgramState s = edgeCrackState(1.12);
        s.analysisOptions.jxModel = 1;
        s.analysisOptions.law = GrowthLaw::TwoParam;
        s.analysisOptions.meanStress = EffectOption::Account;
        MethodRun r(s, method);
        r.loop.run();
        EXPECT_EQ(r.loop.outcome(), GrowCrack::Outcome::Failed);
        EXPECT_EQ(r.s.runResult.status, RunStatus::Failed);
        ASSERT_EQ(r.host.messages.size(), 1u);
        EXPECT_NE(r.host.messages[0].text.find(JxMethodRefusal(method)), std::string::npos)
            << r.host.messages[0].text;
        EXPECT_NE(r.host.messages[0].text.find("JX grows the crack cycle by cycle"), std::string::npos);
    }
}

// The same for a history: 100, 0, 60, 20, 100 counts the rainflow cycles
// 60-20 and 100-0, so by hand sum S^3 = 40^3 + 100^3 per block of two
// cycles; crack increments give that life whatever the loading option
// (taking both cycles at the history's extremes would be 47 % shorter).
TEST(CrackIncrement, HistoryGrowsByItsEquivalentCycleWhateverTheLoadingOption)
{
    const double hand = std::pow(40.0, 3.0) + std::pow(100.0, 3.0);
    const double expectedBlocks = parisLife(1.0, 10.0, 1e-11, 3.0, 1.12f) / hand;
    for (std::int16_t option :
         {LoadingOption::ReversalToReversal, LoadingOption::RainflowCycles, LoadingOption::EquivalentStress}) {
        SCOPED_TRACE(option);
        ProgramState s = edgeCrackState(1.12);
        s.analysisOptions.loadingKind = LoadingKind::History;
        s.analysisOptions.loadingOption = option;
        s.loadingData.batch = 1;
        s.loadingDatabase.historyPointCount[1] = 5;
        s.loadSequence.points = {0.0f, 100.0f, 0.0f, 60.0f, 20.0f, 100.0f};
        s.loadSequence.pointCount = 5;
        s.loadingData.maxStress = 100.0f;
        s.loadingData.minStress = 0.0f;
        s.growthLoop.cyclesPerBlock = 2;
        MethodRun r(s, GrowthMethod::CrackIncrement, servicesWithLimit(0.0));
        r.loop.run();
        ASSERT_EQ(r.s.runResult.status, RunStatus::Finished);
        EXPECT_NEAR(r.s.runResult.lifeBlocks, expectedBlocks, 0.01 * expectedBlocks);
    }
}

// The Walker law, gamma 0.5 and n 3, on the edge crack (K = 1.12 S sqrt(pi a))
// from 1 to 10 mm. At 0/+100 MPa (R = 0) it is the Paris law: the closed-form
// life. With the mean stress neglected, -100/+100 MPa counts from zero, its
// range cut to Kmax with R = 0: the same life in every method (the Walker
// divisor (1 - R)^((1 - gamma) n) with R = -1 counted the compressive part a
// second time and gave 2.83 times the life). With the mean stress accounted
// for (as a job file that pairs Walker with "Neglect" is opened), the range
// is 200 MPa at R = -1: da/dN = C (2 dK)^3 / 2^1.5, so the life is 2^1.5 / 8
// = 0.35355 of the 0/+100 life.
TEST(BlockMethods, WalkerBelowZeroCountsTheCompressivePartOnce)
{
    const double life0 = parisLife(1.0, 10.0, 1e-11, 3.0, 1.12f * 100.0);
    const double accounted = life0 * std::pow(2.0, 1.5) / 8.0;
    ASSERT_NEAR(accounted / life0, 0.35355, 1e-5);
    for (std::int16_t method :
         {GrowthMethod::CycleByCycle, GrowthMethod::BlockRepetition, GrowthMethod::CrackIncrement}) {
        SCOPED_TRACE(method);
        auto walker = [&](float lo, std::int16_t meanStress) {
            ProgramState s = edgeCrackState(1.12);
            setConstantBlock(s, lo, 100.0f, 100);
            s.analysisOptions.law = GrowthLaw::Walker;
            s.analysisOptions.meanStress = meanStress;
            s.daDnSegments.gamma[1] = 0.5f;
            MethodRun r(s, method);
            r.s.runState.savedLoadingKind = LoadingKind::Constant;
            r.loop.run();
            EXPECT_EQ(r.s.runResult.status, RunStatus::Finished);
            EXPECT_GE(r.s.crack.depth, 10.0);
            return static_cast<double>(r.s.growthLoop.cycles);
        };
        const double zeroTo100 = walker(0.0f, EffectOption::Neglect);
        EXPECT_NEAR(zeroTo100, life0, 0.01 * life0);
        EXPECT_NEAR(walker(-100.0f, EffectOption::Neglect), life0, 0.01 * life0);
        EXPECT_NEAR(walker(0.0f, EffectOption::Account), life0, 0.01 * life0);
        EXPECT_NEAR(walker(-100.0f, EffectOption::Account), accounted, 0.01 * accounted);
    }
}

// The fast simulation's estimate takes the same ratio: with the mean stress
// neglected, -100/+100 MPa drives the Walker law as 0/+100 MPa does.
TEST(BlockMethods, WalkerEstimateBelowZeroWithTheMeanStressNeglected)
{
    double cycles[2] = {};
    const float lows[2] = {0.0f, -100.0f};
    for (int i = 0; i < 2; ++i) {
        ProgramState s = edgeCrackState(1.12);
        setConstantBlock(s, lows[i], 100.0f, 100);
        s.analysisOptions.law = GrowthLaw::Walker;
        s.growthRun.loadingScale = 1.0f;
        s.growthRun.residualScale = 1.0f;
        EngineContext ctx(s);
        FastSimulationEstimate(ctx);
        cycles[i] = s.growthLoop.cycles;
    }
    const double life0 = parisLife(1.0, 10.0, 1e-11, 3.0, 1.12f * 100.0);
    EXPECT_NEAR(cycles[0], life0, 0.001 * life0);
    EXPECT_EQ(cycles[1], cycles[0]);
}

// One toughness rule in every method: with "Neglect the Toughness (KIc)" in
// a probabilistic run, Kc 20 (reached at a = 1000 (20 / 224)^2 / pi = 2.54 mm)
// and Kc 100 give the same life, the closed-form life to the final crack,
// in the nominal pass with and without the fast simulation and in a
// sampling pass; a deterministic run breaks at the critical crack whatever
// the switch holds.
TEST(BlockMethods, NeglectedToughnessChangesNoLifeInAnyMethod)
{
    const double critical = 1000.0 * std::pow(20.0 / (1.12 * 200.0), 2.0) / 3.14159265358979323846;
    const double toFracture = parisLife(1.0, critical, 1e-11, 3.0, 1.12 * 200.0);
    const double toFinal = parisLife(1.0, 10.0, 1e-11, 3.0, 1.12f * 200.0);
    struct Pass {
        const char *name;
        std::int32_t sampleCount;
        std::int16_t fast;
    };
    const Pass passes[] = {{"nominal", 0, 0}, {"nominal of a fast simulation", 0, 1}, {"sampling", 1, 0}};
    for (std::int16_t method :
         {GrowthMethod::CycleByCycle, GrowthMethod::BlockRepetition, GrowthMethod::CrackIncrement}) {
        for (const Pass &pass : passes) {
            SCOPED_TRACE(std::to_string(method) + " " + pass.name);
            for (float kc : {20.0f, 100.0f}) {
                ProgramState s = edgeCrackState(1.12);
                s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
                s.mcsOptions.neglectKc = 1;
                s.mcsOptions.fastSimulation = pass.fast;
                s.mcsResults.sampleCount = pass.sampleCount;
                s.runMaterial.kc = kc;
                MethodRun r(s, method);
                r.s.runState.savedLoadingKind = LoadingKind::Constant;
                r.loop.run();
                EXPECT_EQ(r.s.runResult.endMarker, "") << kc;
                EXPECT_GE(r.s.crack.depth, 10.0) << kc;
                EXPECT_NEAR(r.s.growthLoop.cycles, toFinal, 0.01 * toFinal) << kc;
            }
        }
        ProgramState d = edgeCrackState(1.12);
        d.mcsOptions.neglectKc = 1;
        d.runMaterial.kc = 20.0f;
        MethodRun r(d, method);
        r.s.runState.savedLoadingKind = LoadingKind::Constant;
        r.loop.run();
        EXPECT_EQ(r.s.runResult.endMarker, " (BF)") << method;
        EXPECT_NEAR(r.s.crack.depth, critical, 0.01 * critical) << method;
        EXPECT_NEAR(r.s.growthLoop.cycles, toFracture, 0.01 * toFracture) << method;
    }
}
