#include "engine/growth_step.h"
#include "engine/inverse_solvers.h"
#include "growth_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace zemlo::engine;
using namespace zemlo::engine::testing;
using namespace zemlo::model;
namespace platform = zemlo::platform;

namespace {

// K per MPa of the K-table crack at 1 mm: 1.12 sqrt(pi 0.001).
const double UnitK = 1.12f * std::sqrt(3.141592654 * 0.001);

struct Step {
    explicit Step(ProgramState state) : s(std::move(state)), ctx(s)
    {
        s.crack.depth = 1.0;
        s.growthRun.loadingScale = 1.0f;
        s.growthRun.residualScale = 1.0f;
        s.growthRun.clippedMinStress = s.loadingData.minStress;
        s.growthLoop.stepCycles = 1;
    }
    StepOutcome at(float sMin, float sMax)
    {
        s.equivalentCycle.sMin = sMin;
        s.equivalentCycle.sMax = sMax;
        return EvaluateGrowthStep(ctx);
    }
    ProgramState s;
    EngineContext ctx;
};

} // namespace

TEST(GrowthStep, LawsAgainstHandCalculation)
{
    const double c = 1e-11f, n = 3.0, kc = 60.0, g1 = 0.4f;
    struct Case {
        const char *name;
        std::int16_t law;
        float sMin, sMax;
        double expected; // mm per cycle, from the law with K = 1.12 S sqrt(pi a)
    };
    const double kMax = 200.0 * UnitK, kMin100 = 100.0 * UnitK, kMinNeg = -100.0 * UnitK;
    const Case cases[] = {
        {"Paris", GrowthLaw::Paris, 0.0f, 200.0f, c * 1000.0 * std::pow(kMax, n)},
        {"Forman R = 0.5", GrowthLaw::Forman, 100.0f, 200.0f,
         c * 1000.0 * std::pow(kMax - kMin100, n) / (0.5 * kc - (kMax - kMin100))},
        {"Forman R = -0.5 uses Kmax", GrowthLaw::Forman, -100.0f, 200.0f,
         c * 1000.0 * std::pow(kMax, n) / (kc - kMax)},
        {"Walker R = 0.5", GrowthLaw::Walker, 100.0f, 200.0f,
         c * 1000.0 * std::pow(kMax - kMin100, n) / std::pow(0.5, (1.0 - g1) * n)},
        {"two-parameter", GrowthLaw::TwoParam, 100.0f, 200.0f,
         c * 1000.0 * std::pow(std::pow(kMax, g1) * std::pow(kMax - kMin100, 1.0 - g1), n)},
        {"Paris with the minimum K negative, mean stress neglected", GrowthLaw::Paris, -100.0f, 200.0f,
         c * 1000.0 * std::pow(kMax, n)},
    };
    (void)kMinNeg;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ProgramState s = edgeCrackState();
        s.analysisOptions.law = k.law;
        s.runMaterial.kc = static_cast<float>(kc);
        s.daDnSegments.gamma[1] = static_cast<float>(g1);
        s.daDnSegments.count = 1;
        s.daDnSegments.c[1] = c;
        s.daDnSegments.n[1] = 3.0f;
        s.daDnSegments.ktr[1] = 1.0f;
        s.runMaterial.c = c;
        Step st(s);
        const StepOutcome out = st.at(k.sMin, k.sMax);
        EXPECT_FALSE(out.surfaceBelowThreshold);
        EXPECT_NEAR(st.s.growthStep.da, k.expected, 1e-6 * k.expected);
        EXPECT_EQ(st.s.growthStep.dc, 0.0); // a through crack grows in depth only
        EXPECT_EQ(st.s.growthStep.kMaxC, 0.0);
        EXPECT_EQ(st.s.runResult.status, RunStatus::Finished);
    }
}

// A cycle whose total Kmax is not above zero (a rising pair wholly below
// zero, or one that only reaches zero) grows nothing in any law, after a
// cycle that did grow the crack (whose ratio a law might take up).
TEST(GrowthStep, ACycleWithoutPositiveKmaxGrowsNothing)
{
    for (const std::int16_t law :
         {GrowthLaw::Paris, GrowthLaw::Forman, GrowthLaw::Walker, GrowthLaw::TwoParam, GrowthLaw::Custom})
        for (const std::int16_t mean : {EffectOption::Neglect, EffectOption::Account})
            for (const std::pair<float, float> &below : {std::pair{-29.0f, -18.0f}, std::pair{-80.0f, 0.0f}}) {
                SCOPED_TRACE(std::to_string(law) + " " + std::to_string(mean) + " " + std::to_string(below.first));
                ProgramState state = edgeCrackState(1.12);
                state.analysisOptions.law = law;
                state.analysisOptions.meanStress = mean;
                state.runMaterial.kc = 60.0f;
                state.daDnSegments.count = 1;
                state.daDnSegments.ktr[1] = 0.0f;
                state.daDnSegments.c[1] = state.runMaterial.c;
                state.daDnSegments.n[1] = state.runMaterial.n;
                Step step(state);
                step.s.loadingData.minStress = -80.0f;
                step.s.loadingData.maxStress = 200.0f;
                step.at(-80.0f, 150.0f);
                EXPECT_GT(step.s.growthStep.da, 0.0);
                StepOutcome outcome;
                EXPECT_NO_THROW(outcome = step.at(below.first, below.second));
                EXPECT_FALSE(outcome.unboundedRate);
                EXPECT_EQ(step.s.growthStep.da, 0.0);
            }
}

TEST(GrowthStep, CustomLawTakesTheSegmentOfTheRange)
{
    ProgramState s = edgeCrackState();
    s.analysisOptions.law = GrowthLaw::Custom;
    s.runMaterial.c = 1e-11;
    auto &seg = s.daDnSegments;
    seg.count = 2;
    seg.c = {0.0, 1e-11, 4e-11, 0.0, 0.0};
    seg.n = {0.0f, 3.0f, 2.0f, 0.0f, 0.0f};
    seg.ktr = {0.0f, 1.0f, 10.0f, 0.0f, 0.0f};
    seg.gamma = {0.0f, 0.5f, 0.5f, 0.0f, 0.0f};
    Step st(s);
    st.at(0.0f, 200.0f); // ΔK = 12.55, in the second segment
    const double dk = 200.0 * UnitK;
    EXPECT_NEAR(st.s.growthStep.da, 4e-11 * 1000.0 * dk * dk, 1e-9 * st.s.growthStep.da);
    st.at(0.0f, 100.0f); // ΔK = 6.28, in the first
    EXPECT_NEAR(st.s.growthStep.da, 1e-11 * 1000.0 * std::pow(dk / 2.0, 3.0), 1e-6 * st.s.growthStep.da);
}

TEST(GrowthStep, MeanStressFactorOfTheRatio)
{
    struct Case {
        std::int16_t law;
        float sMin;
        double factor;
    };
    // R = -1, 0, 0.5, 0.6 for Paris; the other laws are never scaled.
    const Case cases[] = {
        {GrowthLaw::Paris, -200.0f, 0.4},        {GrowthLaw::Paris, 0.0f, 2.0 / 3.0},
        {GrowthLaw::Paris, 100.0f, 1.0},         {GrowthLaw::Paris, 120.0f, 1.0},
        {GrowthLaw::Walker, 0.0f, 1.0},          {GrowthLaw::Forman, -200.0f, 1.0},
        {GrowthLaw::TwoParam, 0.0f, 1.0},
    };
    for (const Case &k : cases) {
        ProgramState s = edgeCrackState();
        s.analysisOptions.meanStress = EffectOption::Account;
        s.analysisOptions.law = k.law;
        s.loadingData.minStress = k.sMin;
        Step st(s);
        st.at(k.sMin, 200.0f);
        EXPECT_NEAR(st.s.growthStep.meanFactorA, k.factor, 1e-7) << k.law << " " << k.sMin;
        EXPECT_NEAR(st.s.growthStep.rangeA, k.factor * (200.0 - k.sMin) * UnitK, 1e-5);
        EXPECT_NEAR(st.s.growthStep.envelopeRangeA, k.factor * (200.0 - k.sMin) * UnitK, 1e-5);
    }
}

TEST(GrowthStep, ThresholdTests)
{
    // Kth = 5: the envelope (12.5) passes; a 0 to 50 MPa cycle (3.1) fails
    // alone, but not as a whole-block step or a constant cycle.
    struct Case {
        const char *name;
        float envelopeMax;
        std::int32_t stepCycles;
        std::int16_t loadingKind;
        bool grows;
    };
    const Case cases[] = {
        {"small cycle of a history", 200.0f, 1, LoadingKind::History, false},
        {"whole-block step", 200.0f, 100, LoadingKind::History, true},
        {"constant cycle", 200.0f, 1, LoadingKind::Constant, true},
        {"envelope below the threshold", 60.0f, 100, LoadingKind::History, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ProgramState s = edgeCrackState();
        s.runMaterial.effectiveKth = 5.0f;
        s.loadingData.maxStress = k.envelopeMax;
        s.analysisOptions.loadingKind = k.loadingKind;
        Step st(s);
        st.s.growthLoop.stepCycles = k.stepCycles;
        st.at(0.0f, 50.0f);
        EXPECT_EQ(st.s.growthStep.da > 0.0, k.grows);
        if (k.grows) {
            EXPECT_NEAR(st.s.growthStep.da, 1e-11f * 1000.0 * k.stepCycles * std::pow(50.0 * UnitK, 3.0),
                        1e-6 * st.s.growthStep.da);
        }
    }
    // With the threshold neglected in a probabilistic run every cycle grows
    // the crack.
    ProgramState s = edgeCrackState();
    s.runMaterial.effectiveKth = 5.0f;
    s.mcsOptions.neglectKth = 1;
    s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    Step st(s);
    st.at(0.0f, 50.0f);
    EXPECT_GT(st.s.growthStep.da, 0.0);
}

TEST(GrowthStep, TwoParameterCycleByCycleTerms)
{
    // The crack-tip residual K comes from the residual-stress object; the
    // range runs from the previous total minimum and the zone factor scales K.
    static std::vector<std::array<double, 6>> calls;
    calls.clear();
    auto stand = +[](void *, double a, double kMax, double kMin, double prevMax, double prevMin, double, double, double,
                     double, double, double r) {
        calls.push_back({a, kMax, kMin, prevMax, prevMin, r});
        return -2.0;
    };
    ProgramState s = edgeCrackState();
    s.analysisOptions.jxModel = 1;
    s.materialData.blockSize = 0.01;
    Step st(s);
    st.ctx.libraries.substituteResidualSif(stand);
    st.at(0.0f, 200.0f);
    const double z = static_cast<float>(1.0 + 0.5 * std::sqrt(0.01 / 1.0));
    const auto &g = st.s.growthStep;
    EXPECT_FLOAT_EQ(g.zoneFactor, static_cast<float>(z));
    EXPECT_NEAR(g.kMaxA, 200.0 * UnitK * z, 1e-9);
    EXPECT_EQ(g.kJxA, -2.0);
    EXPECT_NEAR(g.rangeA, 200.0 * UnitK * z - 2.0, 1e-9);
    EXPECT_NEAR(g.kMaxTotalA, 200.0 * UnitK * z - 2.0, 1e-9);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0][0], 0.001, 1e-15); // a and r in m
    EXPECT_NEAR(calls[0][5], 0.00001, 1e-15);
    EXPECT_EQ(calls[0][3], 0.0); // no previous step
    EXPECT_NEAR(g.prevKMaxA, 200.0 * UnitK * z, 1e-9);
    EXPECT_EQ(g.prevKMinA, 0.0);
    st.at(50.0f, 150.0f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1][3], 200.0 * UnitK * z, 1e-9);
    EXPECT_NEAR(g.rangeA, 150.0 * UnitK * z - 50.0 * UnitK * z - 2.0, 1e-9);
}

TEST(InverseSolvers, FormanRangeIsWithinHalfAPercentBelowTheRoot)
{
    ProgramState s;
    s.runMaterial.effectiveC = 1e-9f;
    s.runMaterial.n = 3.0f;
    s.runMaterial.kc = 60.0f;
    const double c = s.runMaterial.effectiveC;
    for (double r : {0.0, 0.3}) {
        const double d = 0.05, cycles = 1000.0, k = 0.06;
        const float x = SolveFormanRange(s, r, d, static_cast<float>(cycles), static_cast<float>(k));
        auto f = [&](double v) {
            const double xk = v * static_cast<float>(k);
            return (1.0 - r) * d / 1000.0 * 60.0 - d / 1000.0 * xk - cycles * c * std::pow(xk, 3.0);
        };
        EXPECT_GE(f(x), 0.0);
        EXPECT_LT(f(x / 0.995), 0.0);
        double lo = 0.0, hi = x / 0.99; // the exact root of f
        for (int i = 0; i < 200; ++i)
            (f((lo + hi) / 2) >= 0.0 ? lo : hi) = (lo + hi) / 2;
        EXPECT_LE(x, lo * (1.0 + 1e-6));
        EXPECT_GE(x, lo * 0.995 * (1.0 - 1e-6));
    }
    EXPECT_EQ(SolveFormanRange(s, 0.0, 0.0, 1000.0f, 0.06f), 0.0f);
}

TEST(InverseSolvers, TwoParamRange)
{
    ProgramState s;
    s.daDnSegments.count = 1;
    s.daDnSegments.gamma[1] = 0.0f;
    s.runMaterial.c = 1e-11;
    s.runMaterial.n = 3.0f;
    const double d = 0.05, cycles = 1000.0, k = 0.06, c = 1e-11;
    const double x0 = std::pow(d / 1000.0 / cycles / c, 1.0 / 3.0) / static_cast<float>(k);
    // Without residual K and with g1 = 0 the driving value is x k: the start.
    EXPECT_NEAR(SolveTwoParamRange(s, 0.0, d, 1000.0f, 0.06f, 0.0f, 0.0f, c, 3.0f), x0, 1e-6 * x0);
    // A negative residual K that closes the crack is dropped.
    s.daDnSegments.gamma[1] = 0.5f;
    EXPECT_EQ(SolveTwoParamRange(s, 0.0, d, 1000.0f, 0.06f, -1e6f, 0.0f, c, 3.0f),
              SolveTwoParamRange(s, 0.0, d, 1000.0f, 0.06f, 0.0f, 0.0f, c, 3.0f));
    // A positive residual K raises the driving value: a smaller range does.
    EXPECT_LT(SolveTwoParamRange(s, 0.0, d, 1000.0f, 0.06f, 5.0f, 0.0f, c, 3.0f), x0);
    EXPECT_EQ(SolveTwoParamRange(s, 0.0, 0.0, 1000.0f, 0.06f, 0.0f, 0.0f, c, 3.0f), 0.0f);
}

TEST(InverseSolvers, TwoParamRangeTakesTheKmaxOfTheRatio)
{
    // With Kmax = range / (1 - R), no residual K and g1 = 0.5 the driving
    // value is range / sqrt(1 - R): the exact range is x0 sqrt(1 - R), above
    // the Paris-type start x0 for R < 0. The solver lands within 0.5 % below.
    ProgramState s;
    s.daDnSegments.count = 1;
    s.daDnSegments.gamma[1] = 0.5f;
    s.runMaterial.c = 1e-11;
    s.runMaterial.n = 3.0f;
    const double d = 0.05, c = 1e-11;
    const double x0 = std::pow(d / 1000.0 / 1000.0 / c, 1.0 / 3.0) / static_cast<double>(0.06f);
    for (double r : {0.5, -0.5, -2.0}) {
        const double exact = x0 * std::sqrt(1.0 - r);
        const float x = SolveTwoParamRange(s, r, d, 1000.0f, 0.06f, 0.0f, 0.0f, c, 3.0f);
        EXPECT_LE(x, exact * (1.0 + 1e-6)) << r;
        EXPECT_GE(x, exact * 0.995 * (1.0 - 1e-6)) << r;
    }
    // A residual K adds to the load's Kmax: at R = 0.5 a kRes equal to the
    // load Kmax doubles it, the same as R = 0.75 without residual K.
    const float load = SolveTwoParamRange(s, 0.75, d, 1000.0f, 0.06f, 0.0f, 0.0f, c, 3.0f);
    const float withRes = SolveTwoParamRange(s, 0.5, d, 1000.0f, 0.06f,
                                             static_cast<float>(2.0 * x0 * std::sqrt(0.25) * 0.06f), 0.0f, c, 3.0f);
    EXPECT_NEAR(withRes, load, 0.006 * load);
    // R of 1 or above has no range under a positive Kmax.
    for (auto [r, code] : {std::pair{1.0, platform::ErrorCode::DivisionByZero},
                           std::pair{1.5, platform::ErrorCode::InvalidArgument}}) {
        try {
            SolveTwoParamRange(s, r, d, 1000.0f, 0.06f, 0.0f, 0.0f, c, 3.0f);
            ADD_FAILURE() << r;
        } catch (const platform::RuntimeError &e) {
            EXPECT_EQ(e.code(), code) << r;
        }
    }
}

TEST(InverseSolvers, KcBarShowsTheLargerKmax)
{
    ProgramState s;
    s.runMaterial.kc = 80.0f;
    RecordingHost host;
    double kA = 40.0, kC = 60.0;
    DrawKcProgressBar(host, s, kA, kC);
    ASSERT_EQ(host.barFills.size(), 1u);
    EXPECT_DOUBLE_EQ(host.barFills[0], 1500.0);
    kA = -5.0;
    kC = 0.0;
    DrawKcProgressBar(host, s, kA, kC);
    EXPECT_EQ(host.barFills.size(), 1u);
}
