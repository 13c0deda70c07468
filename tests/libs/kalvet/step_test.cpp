// One growth step of the residual-stress object: when points are added, the
// clamps on the applied K, the residual K over the table, compaction and growth,
// and arguments the model cannot use.
#include "kalvet_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using zemlo::kalvet::Kalvet;
using namespace kalvet_test;

namespace {

constexpr double kA0 = 0.005; // 5 mm

} // namespace

TEST(KalvetStep, FollowsReferenceSequence)
{
    // Variable amplitude with an overload, zero and negative loads, a zero range
    // and a rising minimum; crack length +2 um a step. Expected values and
    // table lengths from a separate transcription of the model.
    struct Row { double kMax, kMin, kr; int points; };
    const Row rows[] = {
        {14, 1.4, 0.0, 1},
        {14, 1.4, 0.0, 3},
        {14, 1.4, -1.388663286840826, 5},
        {21, 2.1, -1.9651239642883829, 7},
        {14, 1.4, -2.5502617865141026, 8},
        {14, 1.4, -2.9679855503471266, 9},
        {10, 5, -3.322588152143634, 10},
        {16, 0.5, -3.6342315849331244, 11},
        {12, 3, -3.9133813405192797, 12},
        {14, 1.4, -4.1665306523639565, 13},
        {14, 1.4, -4.159271960077949, 14},
        {0, 0, -4.159271960077949, 14},
        {-3, -5, -4.159271960077949, 14},
        {14, 1.4, -4.159271960077949, 14},
        {14, 1.4, -4.763601100488821, 15},
        {9, 9, -4.763601100488821, 15},
        {9, 2, -5.107183719596509, 16},
        {18, 1, -5.263330808333308, 18},
        {11, 4, -5.1564346328311235, 19},
        {14, 1.4, -5.203415320823183, 21},
    };
    Kalvet k;
    double a = kA0, prevMax = 0, prevMin = 0;
    int i = 0;
    for (const Row &row : rows) {
        const double kr = step(k, a, row.kMax, row.kMin, prevMax, prevMin);
        EXPECT_NEAR(kr, row.kr, 1e-11) << "step " << i;
        EXPECT_EQ(k.pointCount, row.points) << "step " << i;
        EXPECT_EQ(k.stepCount, i + 1);
        prevMax = row.kMax;
        prevMin = row.kMin;
        a = a + 2e-6;
        ++i;
    }
}

TEST(KalvetStep, FirstCallWithoutAPointAnswersZero)
{
    Kalvet k;
    // Previous K of 0: (0 - 1.4) / (14 - 0) is negative, so no point.
    EXPECT_EQ(step(k, kA0, 14.0, 1.4, 0.0, 0.0), 0.0);
    EXPECT_EQ(k.pointCount, 1);
    EXPECT_EQ(k.segments[0].position, kA0);
    EXPECT_EQ(k.segments[0].zoneEnd, kA0);
    EXPECT_EQ(k.segments[0].stress, 0.0);
    EXPECT_EQ(k.aCurrent, kA0);
    EXPECT_EQ(k.aAtPoint, kA0);
    EXPECT_EQ(k.aPeak, kA0);
}

TEST(KalvetStep, ConstantAmplitudeAddsOneOrTwoEntriesEveryStep)
{
    Kalvet k;
    double a = kA0;
    for (int i = 0; i < 60; ++i) {
        const std::int32_t before = k.pointCount;
        const double kr = step(k, a, 14.0, 1.4, 14.0, 1.4);
        const std::int32_t added = k.pointCount - before;
        ASSERT_TRUE(added == 1 || added == 2) << "step " << i;
        // A pair marks a jump of the stress: both entries sit at the tip.
        EXPECT_EQ(k.segments[k.pointCount - 1].position, a);
        if (added == 2) {
            EXPECT_EQ(k.segments[k.pointCount - 2].position, a);
        }
        EXPECT_LE(kr, 0.0);
        a += 1e-6;
    }
    // Once the field has built up it holds the tip in compression.
    EXPECT_LT(k.kResidual, -1.0);
}

TEST(KalvetStep, PairAtOnePositionAddsNoSifOfItsOwn)
{
    // At a fixed crack length every entry shares one position: no segment has a
    // length, so the residual K stays 0 however many entries pile up.
    Kalvet k;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(step(k, kA0, 14.0, 1.4, 14.0, 1.4), 0.0);
    EXPECT_GT(k.pointCount, 20);
}

TEST(KalvetStep, LoadsThatCannotOpenTheTipAddNothing)
{
    struct Case { const char *what; double kMax, kMin, kMaxPrev, kMinPrev; };
    const Case cases[] = {
        // The quotient passes in each case; the clamped K stops the point.
        {"negative maximum", -3.0, -5.0, 0.0, -10.0},
        {"zero maximum", 0.0, -5.0, 0.0, -10.0},
        {"zero range", 9.0, 9.0, 14.0, 1.4},
        // Built-up residual K of about -3.9: Kmax + Kr <= 0, then range + Kr <= 0.
        {"maximum below residual", 3.0, 0.0, 3.0, 0.0},
        {"range below residual", 14.0, 11.0, 14.0, 1.4},
    };
    for (const Case &c : cases) {
        Kalvet k;
        double a = kA0;
        for (int i = 0; i < 12; ++i, a += 2e-6)
            step(k, a, 14.0, 1.4, 14.0, 1.4);
        const std::int32_t before = k.pointCount;
        const double krBefore = k.kResidual;
        ASSERT_LT(krBefore, -3.0);
        const double kr = step(k, a, c.kMax, c.kMin, c.kMaxPrev, c.kMinPrev);
        EXPECT_EQ(k.pointCount, before) << c.what;
        // The residual K is still worked out over the table as it stands.
        EXPECT_EQ(kr, krBefore) << c.what;
        EXPECT_NEAR(kr, k.Kr(), 1e-12 * std::abs(k.Kr())) << c.what;
        EXPECT_EQ(k.aCurrent, a) << c.what;
    }
}

TEST(KalvetStep, ClampsOfTheAppliedSif)
{
    // Each clamp that fires clears the residual K before the next one looks at it.
    struct Case { double kMax, kMin, kMinPrev, kResidualBefore, kMaxAfter, kRangeAfter, kMinDropAfter; };
    const Case cases[] = {
        {14, 1.4, 3.0, 0.0, 14, 12.6, 1.6},   // minimum fell by 1.6
        {14, 4.0, 3.0, 0.0, 14, 10.0, 0.0},   // minimum rose: no drop
        {-2, -6, 0.0, -10.0, 0, 4.0, 6.0},    // negative maximum; range kept
        {3, 0, 0.0, -4.0, 0, 3.0, 0.0},       // Kmax + Kres <= 0; range kept
        {14, 11, 11.0, -4.0, 14, 0.0, 0.0},   // range + Kres <= 0
        {14, 10, 10.0, -4.0, 14, 0.0, 0.0},   // range + Kres = 0
        {14, 9.9, 10.0, -4.0, 14, 4.1, 0.1},  // range + Kres just positive
    };
    for (const Case &c : cases) {
        Kalvet k;
        step(k, kA0, 1.0, 0.0, 0.0, 0.0); // fixes the start; adds nothing
        k.kResidual = c.kResidualBefore;
        // A previous maximum of -100 keeps the quotient negative whenever the
        // maximum is positive: only the clamps act.
        step(k, kA0, c.kMax, c.kMin, -100.0, c.kMinPrev);
        EXPECT_EQ(k.kMax, c.kMaxAfter) << c.kMax << "/" << c.kMin;
        EXPECT_NEAR(k.kRange, c.kRangeAfter, 1e-12) << c.kMax << "/" << c.kMin;
        EXPECT_NEAR(k.kMinDrop, c.kMinDropAfter, 1e-12) << c.kMax << "/" << c.kMin;
        EXPECT_EQ(k.kMin, c.kMin);
        EXPECT_EQ(k.pointCount, 1);
    }
}

TEST(KalvetStep, QuotientDecidesWhetherAPointIsAdded)
{
    // (kMaxPrev - kMinIn) / (kMaxIn - kMinPrev) x 100 >= 5, from the arguments.
    struct Case { const char *what; double kMaxIn, kMinIn, kMaxPrev, kMinPrev; bool adds; };
    const Case cases[] = {
        {"exactly 5 %", 101.0, 1.0, 6.0, 1.0, true},
        {"just below 5 %", 101.0, 1.0, 5.9999, 1.0, false},
        {"constant amplitude, 100 %", 14.0, 1.4, 14.0, 1.4, true},
        {"positive over zero", 10.0, 2.0, 12.0, 10.0, true},
        {"zero over zero", 10.0, 2.0, 2.0, 10.0, false},
        {"negative over zero", 10.0, 2.0, 1.0, 10.0, false},
        {"negative over negative", 10.0, 2.0, 1.0, 12.0, true},
        {"negative over positive", 10.0, 2.0, 1.0, 0.0, false},
    };
    for (const Case &c : cases) {
        Kalvet k;
        step(k, kA0, c.kMaxIn, c.kMinIn, c.kMaxPrev, c.kMinPrev);
        EXPECT_EQ(k.pointCount > 1, c.adds) << c.what;
        if (c.adds) { // the first pair: the carried stress is 0, the tip stress compressive
            EXPECT_EQ(k.pointCount, 3) << c.what;
        }
    }
}

TEST(KalvetStep, CompactsBeforeItGrows)
{
    // At a fixed crack length every step adds one entry that stays compressive
    // and open, after the first pair whose two entries carry no stress. A table
    // of 40 (threshold 36): the step that reaches 37 drops the two, the one that
    // reaches 37 again finds nothing to drop and grows the table to 60.
    Kalvet k(40);
    std::vector<std::int32_t> counts;
    std::int32_t grownAt = -1;
    for (int i = 0; i < 40; ++i) {
        step(k, kA0, 14.0, 1.4, 14.0, 1.4);
        counts.push_back(k.pointCount);
        ASSERT_LE(k.pointCount, k.growThreshold) << "step " << i;
        if (k.capacity != 40 && grownAt < 0)
            grownAt = i;
    }
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[33], 36);
    EXPECT_EQ(counts[34], 35); // compacted: the two zero entries are gone
    EXPECT_EQ(counts[35], 36);
    EXPECT_EQ(grownAt, 36);
    EXPECT_EQ(counts[36], 37);
    EXPECT_EQ(k.capacity, 60);
    EXPECT_EQ(k.growThreshold, 56);
    for (std::int32_t i = 0; i < k.pointCount; ++i)
        ASSERT_LT(k.segments[i].stress, -10.0);
}

TEST(KalvetStep, FullSizeTableGrowsTo30000)
{
    // The same at the program's table size: 19996 entries fit, the compaction at
    // 19997 keeps 19995, and the next overflow keeps everything and grows.
    Kalvet k;
    int i = 0;
    for (; k.capacity == 20000 && i < 25000; ++i) {
        step(k, kA0, 14.0, 1.4, 14.0, 1.4);
        ASSERT_LE(k.pointCount, k.growThreshold);
    }
    EXPECT_EQ(i, 19997);
    EXPECT_EQ(k.capacity, 30000);
    EXPECT_EQ(k.growThreshold, 29996);
    EXPECT_EQ(k.pointCount, 19997);
    step(k, kA0, 14.0, 1.4, 14.0, 1.4);
    EXPECT_EQ(k.pointCount, 19998);
}

TEST(KalvetStep, UnusableArgumentsGiveZeroAndChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { const char *what; double a, kMax, E, nu, kPrime, nPrime, sy, r; };
    const Material m;
    const Case cases[] = {
        {"r = 0", kA0, 14, m.E, m.nu, m.kPrime, m.nPrime, m.sy, 0.0},
        {"r < 0", kA0, 14, m.E, m.nu, m.kPrime, m.nPrime, m.sy, -1e-5},
        {"Sy' = 0", kA0, 14, m.E, m.nu, m.kPrime, m.nPrime, 0.0, m.r},
        {"E = 0", kA0, 14, 0.0, m.nu, m.kPrime, m.nPrime, m.sy, m.r},
        {"K' = 0", kA0, 14, m.E, m.nu, 0.0, m.nPrime, m.sy, m.r},
        {"n' = 0", kA0, 14, m.E, m.nu, m.kPrime, 0.0, m.sy, m.r},
        {"a not a number", nan, 14, m.E, m.nu, m.kPrime, m.nPrime, m.sy, m.r},
        {"Kmax infinite", kA0, inf, m.E, m.nu, m.kPrime, m.nPrime, m.sy, m.r},
        {"nu not a number", kA0, 14, m.E, nan, m.kPrime, m.nPrime, m.sy, m.r},
    };
    for (const Case &c : cases) {
        // Two objects with the same history; one also sees the unusable step.
        Kalvet k, twin;
        double a = kA0;
        for (int i = 0; i < 8; ++i, a += 2e-6) {
            step(k, a, 14.0, 1.4, 14.0, 1.4);
            step(twin, a, 14.0, 1.4, 14.0, 1.4);
        }
        const std::int32_t points = k.pointCount;
        const double kr = k.ResidualSIF(c.a, c.kMax, 1.4, 14.0, 1.4, c.E, c.nu, c.kPrime, c.nPrime,
                                        c.sy, c.r);
        EXPECT_EQ(kr, 0.0) << c.what;
        EXPECT_EQ(k.pointCount, points) << c.what;
        EXPECT_EQ(k.stepCount, 8) << c.what;
        EXPECT_EQ(step(k, a, 14.0, 1.4, 14.0, 1.4), step(twin, a, 14.0, 1.4, 14.0, 1.4)) << c.what;
    }
    // An object whose first call is unusable starts at its first usable call.
    Kalvet k;
    EXPECT_EQ(k.ResidualSIF(kA0, 14, 1.4, 14, 1.4, m.E, m.nu, m.kPrime, m.nPrime, m.sy, 0.0), 0.0);
    EXPECT_EQ(k.stepCount, 0);
    step(k, 0.006, 14.0, 1.4, 14.0, 1.4);
    EXPECT_EQ(k.segments[0].position, 0.006);
}

TEST(KalvetStep, ShorterCrackIsTakenAsTheCurrentLength)
{
    Kalvet k, twin;
    double a = kA0;
    for (int i = 0; i < 10; ++i, a += 5e-6) {
        step(k, a, 14.0, 1.4, 14.0, 1.4);
        step(twin, a, 14.0, 1.4, 14.0, 1.4);
    }
    const double last = a - 5e-6;
    // 1 mm back, far beyond r/2: without the guard the stress rule takes roots of
    // negative distances.
    const double kr = step(k, last - 1e-3, 14.0, 1.4, 14.0, 1.4);
    EXPECT_TRUE(std::isfinite(kr));
    EXPECT_EQ(kr, step(twin, last, 14.0, 1.4, 14.0, 1.4));
    EXPECT_EQ(k.aCurrent, last);
    for (std::int32_t i = 1; i < k.pointCount; ++i)
        ASSERT_GE(k.segments[i].position, k.segments[i - 1].position);
}
