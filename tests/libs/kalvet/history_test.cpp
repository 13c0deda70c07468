// Long growth histories: 100 000 steps of constant-amplitude, overload and
// variable-amplitude loading on a typical steel, the crack grown between steps
// by a Paris law on the effective range. Whatever the loading, the residual
// field stays compressive and ordered, and the table stays within its bounds.
#include "kalvet_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

using zemlo::kalvet::Kalvet;
using namespace kalvet_test;

namespace {

constexpr int kSteps = 100000;
constexpr double kStart = 0.005;     // 5 mm
constexpr double kStressRange = 100; // MPa, maximum stress of the basic cycle
constexpr double kParisC = 5e-12;    // m per cycle, for dK in MPa m^0.5
constexpr double kParisM = 3.0;

struct Load {
    double kMax;
    double kMin;
};

// Applied K at the crack length a (m) and step i.
using Loading = std::function<Load(double a, int i)>;

double edgeCrackK(double stress, double a) { return stress * 1.12 * std::sqrt(3.141592654 * a); }

Load constantAmplitude(double a, int)
{
    const double kMax = edgeCrackK(kStressRange, a);
    return {kMax, 0.1 * kMax};
}

struct History {
    std::vector<double> kr;
    std::vector<double> a;
    int compactions = 0;
    int growths = 0;
};

void checkWholeTable(const Kalvet &k, int step)
{
    for (std::int32_t j = 0; j < k.pointCount; ++j) {
        ASSERT_LE(k.segments[j].stress, 0.0) << "step " << step << " entry " << j;
        if (j > 0) {
            ASSERT_GE(k.segments[j].position, k.segments[j - 1].position)
                << "step " << step << " entry " << j;
        }
    }
}

// Runs the loading for n steps on one object and checks the invariants of
// every step.
History run(const Loading &loading, int n = kSteps)
{
    History h;
    h.kr.reserve(n);
    h.a.reserve(n);
    Kalvet k;
    const Material m;
    double a = kStart, prevMax = 0, prevMin = 0, lastPosition = kStart;
    for (int i = 0; i < n; ++i) {
        const Load load = loading(a, i);
        const std::int32_t before = k.pointCount;
        const std::int32_t capacityBefore = k.capacity;
        const double kr = step(k, a, load.kMax, load.kMin, prevMax, prevMin, m);
        h.kr.push_back(kr);
        h.a.push_back(a);

        EXPECT_TRUE(std::isfinite(kr)) << "step " << i;
        EXPECT_LE(kr, 0.0) << "step " << i;
        EXPECT_LE(k.pointCount, k.growThreshold) << "step " << i;
        if (k.capacity != capacityBefore)
            ++h.growths;
        const bool compacted = k.pointCount < before || k.capacity != capacityBefore;
        if (compacted) {
            ++h.compactions;
            checkWholeTable(k, i);
        } else {
            // Only new entries: compressive, at the tip, never behind the last one.
            for (std::int32_t j = before; j < k.pointCount; ++j) {
                EXPECT_LE(k.segments[j].stress, 0.0) << "step " << i;
                EXPECT_GE(k.segments[j].position, lastPosition) << "step " << i;
                EXPECT_EQ(k.segments[j].position, a) << "step " << i;
            }
        }
        if (i % 10000 == 9999)
            checkWholeTable(k, i);
        // The step's own sum skips segments it knows to be closed for good and
        // adds its terms in eight running sums; a walk over the whole table must
        // give the same value to the rounding of a sum.
        if (!compacted && i % 250 == 0) {
            EXPECT_NEAR(kr, k.Kr(), 1e-12 * std::abs(k.Kr())) << "step " << i;
        }
        if (::testing::Test::HasFailure())
            return h;
        lastPosition = k.segments[k.pointCount - 1].position;

        prevMax = load.kMax;
        prevMin = load.kMin;
        const double dk = std::max(load.kMax + kr, 0.0) - std::max(load.kMin + kr, 0.0);
        a += kParisC * std::pow(dk, kParisM);
    }
    return h;
}

} // namespace

TEST(KalvetHistory, ConstantAmplitude)
{
    const History h = run(constantAmplitude);
    ASSERT_FALSE(HasFailure());
    // The table filled and was compacted along the way.
    EXPECT_GT(h.compactions, 0);
    // The field builds up: well into the history the tip sits in compression,
    // and the effective range is below the applied one.
    EXPECT_LT(h.kr[kSteps / 2], -1.0);
    EXPECT_GT(h.a.back(), kStart);
}

TEST(KalvetHistory, OverloadsDeepenTheCompression)
{
    constexpr int kFirst = 20000;
    const auto overloads = [](double a, int i) {
        Load load = constantAmplitude(a, i);
        if (i == kFirst || i == 50000 || i == 80000)
            load.kMax *= 1.8;
        return load;
    };
    const History over = run(overloads);
    ASSERT_FALSE(HasFailure());
    const History base = run(constantAmplitude, kFirst + 10000);
    ASSERT_FALSE(HasFailure());

    // Up to and including the overload step the two histories are the same.
    for (int i = 0; i <= kFirst; ++i)
        ASSERT_EQ(over.kr[i], base.kr[i]) << i;
    // From the next step on, the overload's residual K is the more negative one,
    for (int i = kFirst + 1; i < kFirst + 10000; ++i)
        ASSERT_LT(over.kr[i], base.kr[i]) << i;
    // and the crack grows more slowly behind it.
    EXPECT_LT(over.a[kFirst + 9999] - over.a[kFirst], base.a[kFirst + 9999] - base.a[kFirst]);
}

TEST(KalvetHistory, VariableAmplitude)
{
    // A fixed pseudo-random sequence: maxima 0.5 to 1.5 times the basic cycle,
    // load ratios -0.3 to 0.5, now and then a compressive cycle or no range at all.
    std::uint32_t seed = 20240611u;
    const auto random = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((seed >> 8) / 16777216.0);
    };
    const auto loading = [&](double a, int i) {
        const double kMax = edgeCrackK(kStressRange * random(0.5, 1.5), a);
        if (i % 997 == 0)
            return Load{-0.5 * kMax, -kMax};
        if (i % 1499 == 0)
            return Load{kMax, kMax};
        return Load{kMax, random(-0.3, 0.5) * kMax};
    };
    const History h = run(loading);
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(h.compactions, 0);
    EXPECT_LT(*std::min_element(h.kr.begin(), h.kr.end()), -1.0);
}
