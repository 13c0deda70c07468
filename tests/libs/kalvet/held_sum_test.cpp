// The residual K of a step is kept up to date block by block: blocks of
// segments far behind the tip are held as polynomials in the tip position and
// formed again only now and then. Over long, irregular histories the step's
// value must equal a fresh walk over the whole table (Kr()) at every step, to
// the digits the reference table is checked to (1e-12 relative).
#include "kalvet_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

using zemlo::kalvet::Kalvet;
using namespace kalvet_test;

namespace held_sum {

struct Random {
    std::uint32_t state;
    double operator()(double lo, double hi)
    {
        state = state * 1664525u + 1013904223u; // a fixed linear congruential sequence
        return lo + (hi - lo) * static_cast<double>(state >> 8) / 16777216.0;
    }
};

double edgeCrackK(double stress, double a) { return stress * 1.12 * std::sqrt(3.141592654 * a); }

struct Tally {
    int compared = 0;
    int heldSteps = 0;         // steps that took shares from held blocks
    std::int32_t mostHeld = 0; // the most segments held at one step
    int backwards = 0;         // steps whose tip lay behind the one before
    int compactions = 0;
    double worst = 0;          // largest difference over the fresh walk, relative
};

// Runs `steps` steps of an irregular history and checks every step that
// cannot have compacted the table (a compaction changes the table after the sum).
Tally run(int steps, std::int32_t capacity, std::uint32_t seed)
{
    Tally t;
    Kalvet k(capacity);
    Random random{seed};
    Material m;
    const Material other{195000.0, 0.29, 950.0, 0.12, 380.0, 3e-5};
    double a = 0.005, prevMax = 0, prevMin = 0;
    double previousTip = -1;
    for (int i = 0; i < steps; ++i) {
        // The material changes now and then between calls.
        if (i % 7000 == 3500)
            m = other;
        else if (i % 7000 == 0)
            m = Material{};

        double kMax = edgeCrackK(random(60, 140), a);
        double kMin = random(-0.2, 0.6) * kMax;
        const double pick = random(0, 1);
        if (pick < 0.01)
            kMax *= 1.8; // an overload
        else if (pick < 0.02)
            kMin = kMax; // no range: no point
        else if (pick < 0.025)
            kMax = -kMax; // compressive: no point
        else if (pick < 0.03)
            kMin = 0.97 * kMax; // a small range at a high mean
        // A step adds at most two entries; only past the threshold does it
        // compact the table, after its sum.
        const bool mayCompact = k.pointCount + 2 > k.growThreshold;
        const std::int32_t before = k.pointCount;
        const std::int32_t capacityBefore = k.capacity;
        const double kr = step(k, a, kMax, kMin, prevMax, prevMin, m);
        if (k.pointCount < before || k.capacity != capacityBefore)
            ++t.compactions;
        if (!mayCompact) {
            const double fresh = k.Kr();
            const double difference = std::abs(kr - fresh);
            EXPECT_LE(difference, std::max(1e-12, 1e-12 * std::abs(fresh)))
                << "step " << i << ": " << kr << " against " << fresh;
            if (fresh != 0)
                t.worst = std::max(t.worst, difference / std::abs(fresh));
            ++t.compared;
            const double tip = k.segments[k.pointCount - 1].position;
            if (tip < previousTip)
                ++t.backwards;
            previousTip = tip;
        }
        if (mayCompact)
            previousTip = k.segments[k.pointCount - 1].position;
        if (k.heldSegments() > 0)
            ++t.heldSteps;
        t.mostHeld = std::max(t.mostHeld, k.heldSegments());
        if (::testing::Test::HasFailure())
            return t;

        prevMax = kMax;
        prevMin = kMin;
        // Growth by a Paris law on the effective range, now and then a step
        // without growth, a jump, or a shorter length (taken as the current one).
        const double dk = std::max(kMax + kr, 0.0) - std::max(kMin + kr, 0.0);
        double da = 5e-12 * dk * dk * dk;
        const double move = random(0, 1);
        if (move < 0.05)
            da = 0;
        else if (move < 0.06)
            da *= 200;
        else if (move < 0.065)
            da = -1e-7;
        a += da;
    }
    return t;
}

} // namespace held_sum

using held_sum::Tally;
using held_sum::run;

TEST(KalvetHeldSum, EveryStepEqualsAFreshWalkOverTheTable)
{
    // A table of 4000 entries compacts every few thousand steps.
    const Tally t = run(40000, 4000, 20261217u);
    ASSERT_FALSE(HasFailure());
    RecordProperty("worst relative difference", std::to_string(t.worst));
    // The history used what it is meant to check: most steps took most of
    // their sum from held blocks, and the table was compacted.
    EXPECT_GT(t.heldSteps, 30000);
    EXPECT_GT(t.mostHeld, 1000);
    EXPECT_GT(t.compactions, 3);
    EXPECT_GT(t.compared, 39000);
}

TEST(KalvetHeldSum, TipThatMovesBackAfterACompaction)
{
    // A step's sum is taken at the last entry of the table. A compaction drops
    // the entries at the tip whose zone no longer reaches it (an entry added
    // alone takes the zone of the one before, left behind by a long jump of
    // the crack); a step that then adds no point sums at the last entry kept,
    // behind the tip of the step before.
    Kalvet k(2000);
    const Material m;
    double a = 0.005, prevMax = 0, prevMin = 0;
    int backwards = 0;
    bool anyHeld = false;
    const auto check = [&](double kr, const char *what) {
        EXPECT_LE(std::abs(kr - k.Kr()), std::max(1e-12, 1e-12 * std::abs(k.Kr()))) << what;
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Constant amplitude until the table is one entry short of compacting.
        while (k.pointCount < k.growThreshold) {
            const double kMax = held_sum::edgeCrackK(100, a);
            const bool mayCompact = k.pointCount + 2 > k.growThreshold;
            const double kr = step(k, a, kMax, 0.1 * kMax, prevMax, prevMin, m);
            if (!mayCompact)
                check(kr, "constant amplitude");
            anyHeld = anyHeld || k.heldSegments() > 0;
            prevMax = kMax;
            prevMin = 0.1 * kMax;
            const double dk = std::max(kMax + kr, 0.0) - std::max(0.1 * kMax + kr, 0.0);
            a += 5e-12 * dk * dk * dk;
        }
        // A long jump past every zone, with a small range at a high mean: one
        // entry, and the table compacts after the sum.
        a += 5e-4;
        const double kMax = held_sum::edgeCrackK(100, a);
        step(k, a, kMax, 0.97 * kMax, prevMax, prevMin, m);
        const double tipBefore = a;
        // No range: no point; the sum is taken at the last entry kept.
        const double kr = step(k, a, kMax, kMax, kMax, 0.97 * kMax, m);
        check(kr, "after the compaction");
        if (k.segments[k.pointCount - 1].position < tipBefore)
            ++backwards;
        prevMax = kMax;
        prevMin = kMax;
    }
    EXPECT_TRUE(anyHeld);
    EXPECT_GT(backwards, 0);
}
