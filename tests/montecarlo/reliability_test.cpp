// Conversions between the reliability level and the reference value, with a
// fitted distribution and with the sorted sample itself.
#include "montecarlo/reliability.h"
#include "normal_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zemlo::montecarlo {
namespace {

using model::FitType;
using model::McsResults;

using zemlo::montecarlo::testing::exactQuantile;
using zemlo::montecarlo::testing::normalCdf;

McsResults fitted(FitType type, float a, float b, float f, float p, float cut) {
    McsResults r;
    r.fitType = model::code(type);
    r.fitA = a;
    r.fitB = b;
    r.failureFraction = f;
    r.nonPositiveFraction = p;
    r.cutValue = cut;
    r.maxFinite = cut;
    r.sampleCount = 1000;
    return r;
}

TEST(ReliabilityLife, WeibullFitBothWays) {
    // Scale 1, shape 2: the density's total on [0, 1] is about 0.63204
    // (exactly 1 - 1/e = 0.63212); R = 0.9 gives S = 1 - T x 0.1 and
    // x = sqrt(-ln S) = 0.25552.
    McsResults r = fitted(FitType::Weibull, 1.0f, 2.0f, 1.0f, 0.0f, 1000.0f);
    r.reliability = 0.9;
    r.lifeToProbability = 0;
    r.referenceLife = 0.0f;
    ReliabilityLife(r, {});
    EXPECT_NEAR(r.referenceLife, 255.52f, 0.05f);

    r.lifeToProbability = 1;
    r.reliability = 0.0;
    ReliabilityLife(r, {});
    EXPECT_NEAR(r.reliability, 0.9, 1e-6);

    // With shares of non-positive results and of results beyond the cut.
    r = fitted(FitType::Weibull, 0.8f, 3.5f, 0.5f, 0.02f, 40.0f);
    r.reliability = 0.95;
    r.referenceLife = 0.0f;
    ReliabilityLife(r, {});
    const float life = r.referenceLife;
    EXPECT_GT(life, 0.0f);
    r.lifeToProbability = 1;
    r.reliability = 0.0;
    ReliabilityLife(r, {});
    EXPECT_NEAR(r.reliability, 0.95, 1e-6);

    // A failure probability the non-positive results already exceed.
    r.lifeToProbability = 0;
    r.reliability = 0.99; // (1 - R) / F = 0.02, not above P
    ReliabilityLife(r, {});
    EXPECT_EQ(r.referenceLife, 0.0f);
}

TEST(ReliabilityLife, LogNormalFitBothWays) {
    // ln x normal with mean -0.3 and sd 0.25; its probability on [0, 1] is
    // Phi(1.2). The failure probability 1 - R = P + F x Phi(z(x)) / Phi(1.2).
    McsResults r = fitted(FitType::LogNormal, -0.3f, 0.25f, 0.9f, 0.002f, 500.0f);
    r.reliability = 0.99;
    r.referenceLife = 0.0f;
    ReliabilityLife(r, {});
    const double x = std::exp(-0.3 + 0.25 * exactQuantile(0.008 / 0.9 * normalCdf(1.2)));
    EXPECT_NEAR(r.referenceLife, x * 500.0, 0.001 * x * 500.0);

    r.lifeToProbability = 1;
    r.reliability = 0.0;
    ReliabilityLife(r, {});
    EXPECT_NEAR(r.reliability, 0.99, 5e-5);

    // A reference value in the steep part of the density, given directly.
    r.referenceLife = 400.0f;
    ReliabilityLife(r, {});
    const double expected = 1.0 - 0.002 - 0.9 * normalCdf((std::log(0.8) + 0.3) / 0.25) / normalCdf(1.2);
    EXPECT_NEAR(r.reliability, expected, 2e-4);

    // Failure probability within the non-positive share: reference 0.
    r = fitted(FitType::LogNormal, -0.3f, 0.25f, 0.9f, 0.02f, 500.0f);
    r.reliability = 0.99;
    r.referenceLife = 0.0f;
    ReliabilityLife(r, {});
    EXPECT_EQ(r.referenceLife, 0.0f);
}

TEST(ReliabilityLife, NoFitUsesTheSortedSample) {
    const int n = 10000;
    std::vector<float> sample(n + 1, 0.0f);
    for (int i = 1; i <= n; ++i) sample[i] = 100.0f + static_cast<float>(i);
    McsResults r = fitted(FitType::NoFit, 0.5f, 0.5f, 1.0f, 0.0f, 0.0f);
    r.sampleCount = n;
    r.failureCount = n;
    r.maxFinite = sample[n];
    r.minValue = sample[1];

    struct Case {
        double reliability;
        float life;
        int k;
    };
    const Case cases[] = {
        {0.999, 110.0f, 10},  // the 10th smallest result
        {0.9995, 105.0f, 5},  // the 5th
        {0.99975, 102.0f, 2}, // 2.5 rounds to the even 2
    };
    for (const auto &c : cases) {
        r.lifeToProbability = 0;
        r.reliability = c.reliability;
        r.referenceLife = 0.0f;
        ReliabilityLife(r, sample);
        EXPECT_EQ(r.referenceLife, c.life) << "R = " << c.reliability;
        // And back: the k-th value gives 1 - (k - 1)/N, that is R + 1/N where
        // (1 - R) N is whole.
        r.lifeToProbability = 1;
        ReliabilityLife(r, sample);
        EXPECT_NEAR(r.reliability, 1.0 - (c.k - 1.0) / n, 1e-12) << "R = " << c.reliability;
    }

    r.lifeToProbability = 1;
    r.referenceLife = sample[n] + 1.0f; // above the largest finite result
    ReliabilityLife(r, sample);
    EXPECT_EQ(r.reliability, 0.0);
    r.nonPositiveFraction = 0.25f;
    r.referenceLife = 50.0f;            // below the smallest positive result
    ReliabilityLife(r, sample);
    EXPECT_EQ(r.reliability, 0.75);

    // A reference value of 0 converts from the reliability.
    r.reliability = 0.999;
    r.referenceLife = 0.0f;
    ReliabilityLife(r, sample);
    EXPECT_EQ(r.lifeToProbability, 0);
    EXPECT_EQ(r.referenceLife, 110.0f);
}

} // namespace
} // namespace zemlo::montecarlo
