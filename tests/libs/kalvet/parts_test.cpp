// The building blocks of the residual-stress object: the local stress rule, the
// weight-function integral over the point table, compaction and growth.
#include "kalvet_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using zemlo::kalvet::Kalvet;
using zemlo::kalvet::ResidualStressPoint;
using namespace kalvet_test;

namespace {

void setTable(Kalvet &k, std::initializer_list<ResidualStressPoint> entries)
{
    std::int32_t i = 0;
    for (const ResidualStressPoint &e : entries)
        k.segments[i++] = e;
    k.pointCount = i;
}

} // namespace

TEST(KalvetLocalStress, ZeroSifGivesZeroStress)
{
    Kalvet k;
    EXPECT_EQ(nStress(k, Kalvet::Monotonic, 0.0, 1e-4), 0.0);
    EXPECT_EQ(nStress(k, Kalvet::Cyclic, 0.0, 0.0), 0.0);
}

TEST(KalvetLocalStress, ElasticTipFollowsTheBluntCrackFormula)
{
    // K = 10 MPa m^0.5 on r = 0.1 mm: K/sqrt(3.14 r) = 564 MPa stays below Sy' = 600.
    // Hand values: 10/sqrt(6.28 r) x 1.5 at the tip; 1 mm ahead,
    // 10/sqrt(6.28 x 1.1 mm) x (1 + 0.05/1.1).
    Kalvet k;
    Material m;
    m.sy = 600.0;
    m.r = 1e-4;
    EXPECT_NEAR(nStress(k, Kalvet::Monotonic, 10.0, 0.0, m), 598.5651633507166, 1e-10);
    EXPECT_NEAR(nStress(k, Kalvet::Cyclic, 10.0, 1e-3, m), 125.7850395770762, 1e-10);
}

TEST(KalvetLocalStress, YieldBoundaryBelongsToTheElasticFormula)
{
    Kalvet k;
    Material m;
    m.r = 1e-4;
    const double kTip = 10.0;
    m.sy = kTip / std::sqrt(3.14 * m.r); // exactly at the elastic limit
    const double elastic = 598.5651633507166;
    EXPECT_NEAR(nStress(k, Kalvet::Monotonic, kTip, 0.0, m), elastic, 1e-10);
    // One step below the limit the plastic rule takes over and the stress drops.
    m.sy = std::nextafter(m.sy, 0.0);
    EXPECT_LT(nStress(k, Kalvet::Monotonic, kTip, 0.0, m), elastic - 1.0);
}

TEST(KalvetLocalStress, PlasticTipMatchesReferenceValues)
{
    // Reference values from a separate transcription of the stress rule, for a
    // typical steel (K' 1100 MPa, n' 0.15, Sy' 433 MPa, r 0.02 mm).
    struct Case { Kalvet::CurveType curve; double k, x, expected; };
    Kalvet k;
    for (const Case c : {Case{Kalvet::Monotonic, 14.0, 0.0, 673.3734275476046},
                         Case{Kalvet::Monotonic, 14.0, 1e-4, 534.0445533780266},
                         Case{Kalvet::Cyclic, 12.6, 0.0, 1087.8222188484115},
                         Case{Kalvet::Cyclic, 12.6, 3e-5, 934.3512914877379},
                         Case{Kalvet::Monotonic, 25.0, 5e-4, 492.7393843515131},
                         Case{Kalvet::Cyclic, 2.0, 1e-5, 194.2800842097493}}) {
        EXPECT_NEAR(nStress(k, c.curve, c.k, c.x), c.expected, 1e-9 * c.expected)
            << c.curve << " K=" << c.k << " x=" << c.x;
    }
    // The cyclic curve doubles the stress scale: the same K gives a higher
    // cyclic stress than a monotonic one, but well below twice the elastic value.
    const double mono = nStress(k, Kalvet::Monotonic, 14.0, 0.0);
    const double cyc = nStress(k, Kalvet::Cyclic, 14.0, 0.0);
    EXPECT_GT(cyc, mono);
    EXPECT_LT(cyc, 2 * mono);
}

TEST(KalvetWeightFunction, IntegratesALinearStressOverTheCrack)
{
    // Closed form: integral over 0..a of (m x + b) 1.5 sqrt(2 / (3.14 (a - x))) dx
    // = 1.5 sqrt(2/3.14) [2 (m a + b) sqrt(a) - 2/3 m a^1.5].
    const double a = 0.01, m = 2000.0, b = -100.0;
    EXPECT_NEAR(Kalvet::Wfunction(m, b, a, a) - Kalvet::Wfunction(m, b, a, 0.0),
                -20.75025899615817, 1e-12);
    // Uniform -100 MPa over the last 2 mm before the tip.
    EXPECT_NEAR(Kalvet::Wfunction(0.0, -100.0, a, a) - Kalvet::Wfunction(0.0, -100.0, a, 0.008),
                -10.707459153723743, 1e-12);
    // Beyond the tip there is nothing to integrate; at the tip the value is 0.
    EXPECT_EQ(Kalvet::Wfunction(m, b, a, a + 1e-9), 0.0);
    EXPECT_EQ(Kalvet::Wfunction(m, b, a, 1.0), 0.0);
    EXPECT_EQ(Kalvet::Wfunction(m, b, a, a), 0.0);
}

TEST(KalvetWeightFunction, ResidualSifCountsOnlyOpenSegmentsWithinTheirZone)
{
    Kalvet k;
    setTable(k, {{0.0, 0.008, 0.020},     // jump at 8 mm (zero-length segment)
                 {-100.0, 0.008, 0.020},  // -100 rising to -50 over 8..9 mm: counts
                 {-50.0, 0.009, 0.0095},  // its zone ends before the tip: skipped
                 {-50.0, 0.010, 0.020},   // jump at the tip
                 {-100.0, 0.010, 0.020}});
    // Hand value: Simpson's rule on the kernel after substituting x = aTip - u^2.
    EXPECT_NEAR(k.Kr(), -2.307266888428576, 1e-9);

    // A zone that ends exactly at the tip does not count either.
    k.segments[1].zoneEnd = 0.010;
    EXPECT_EQ(k.Kr(), 0.0);
    // A single entry has no segment.
    k.pointCount = 1;
    EXPECT_EQ(k.Kr(), 0.0);
}

TEST(KalvetWeightFunction, ShortSteepSegmentFarBehindTheTipKeepsItsDigits)
{
    // One segment of 1 nm whose stress rises from -300 to -10 MPa, 0.1 mm behind
    // the tip: the antiderivative at its two ends is about 10^5 times their
    // difference. Against a three-point Gauss rule in long double over the
    // stored positions, exact here to far below double rounding (the kernel
    // hardly varies over 1 nm).
    const double xLo = 0.005, xHi = 0.005 + 1e-9, tip = 0.0051;
    const double sLo = -300, sHi = -10;
    long double expected = 0;
    const long double node = std::sqrt(0.6L);
    for (const auto &[t, w] : {std::pair{-node, 5.0L / 9}, std::pair{0.0L, 8.0L / 9},
                               std::pair{node, 5.0L / 9}}) {
        const long double x = xLo + (static_cast<long double>(xHi) - xLo) * (1 + t) / 2;
        const long double stress = sLo + (static_cast<long double>(sHi) - sLo) * (1 + t) / 2;
        expected += w * (static_cast<long double>(xHi) - xLo) / 2 * 1.5L * 0.7980868844676221L *
                    stress / std::sqrt(tip - x);
    }
    Kalvet k;
    setTable(k, {{sLo, xLo, 0.02}, {sHi, xHi, xHi}, {0.0, tip, 0.02}}); // the second segment is closed
    const double want = static_cast<double>(expected);
    EXPECT_NEAR(k.Kr(), want, 1e-13 * std::abs(want));
}

TEST(KalvetTable, CompactionKeepsOpenCompressiveEntriesInOrder)
{
    Kalvet k;
    k.aCurrent = 0.010;
    setTable(k, {{0.0, 0.005, 0.020},      // stress not below -10: dropped
                 {-50.0, 0.006, 0.011},    // kept
                 {-10.0, 0.007, 0.020},    // exactly -10: dropped
                 {-80.0, 0.008, 0.010},    // zone ends at the tip: dropped
                 {-20.0, 0.009, 0.012},    // kept
                 {-10.5, 0.010, 0.0101}}); // kept
    k.clear();
    ASSERT_EQ(k.pointCount, 3);
    EXPECT_EQ(k.segments[0].stress, -50.0);
    EXPECT_EQ(k.segments[1].position, 0.009);
    EXPECT_EQ(k.segments[2].zoneEnd, 0.0101);
}

TEST(KalvetTable, CompactionWithNothingToKeepLeavesEntryZero)
{
    Kalvet k;
    k.aCurrent = 0.010;
    setTable(k, {{-5.0, 0.004, 0.030}, {-90.0, 0.006, 0.009}, {-90.0, 0.007, 0.008}});
    k.clear();
    ASSERT_EQ(k.pointCount, 1);
    EXPECT_EQ(k.segments[0].stress, -5.0);
    EXPECT_EQ(k.segments[0].position, 0.004);
    EXPECT_EQ(k.segments[0].zoneEnd, 0.030);
}

TEST(KalvetTable, GrowsByHalfAndKeepsEveryEntry)
{
    Kalvet k;
    EXPECT_EQ(k.capacity, 20000);
    EXPECT_EQ(k.growThreshold, 19996);
    for (std::int32_t i = 0; i < k.capacity; ++i)
        k.segments[i] = {-static_cast<double>(i), i * 1e-6, i * 2e-6};
    for (const std::int32_t expected : {30000, 45000, 67500, 101250}) {
        k.increase();
        EXPECT_EQ(k.capacity, expected);
        EXPECT_EQ(k.growThreshold, expected - 4);
    }
    for (std::int32_t i : {0, 1, 12345, 19999}) {
        EXPECT_EQ(k.segments[i].stress, -static_cast<double>(i));
        EXPECT_EQ(k.segments[i].position, i * 1e-6);
        EXPECT_EQ(k.segments[i].zoneEnd, i * 2e-6);
    }
    // An odd capacity rounds its half down.
    Kalvet small(7);
    small.increase();
    EXPECT_EQ(small.capacity, 9);
}

TEST(KalvetTable, ConstructionAndRelease)
{
    Kalvet k;
    EXPECT_EQ(k.pointCount, 1);
    EXPECT_EQ(k.stepCount, 0);
    EXPECT_EQ(k.segments[0].stress, 0.0);
    EXPECT_EQ(k.kResidual, 0.0);
    EXPECT_EQ(k.kPeak, 0.0);
    EXPECT_THROW(Kalvet(Kalvet::kMinimumCapacity - 1), std::invalid_argument);
}
