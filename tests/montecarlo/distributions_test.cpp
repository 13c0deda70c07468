// Standard parameters, ranges, densities, the Gamma function, the normal
// quantile table and the chi-square rating of a fit.
#include "montecarlo/distributions.h"
#include "normal_reference.h"

#include "platform/numbers/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zemlo::montecarlo {
namespace {

using model::DistrDialog;

using zemlo::montecarlo::testing::exactQuantile;

TEST(StdDistrParams, ClosedFormTypes) {
    struct Case {
        std::int16_t type;
        float cov;
        float a;
        float b;
    };
    const Case cases[] = {
        {1, 0.1f, 1.0f, 0.1f},         // normal: mean 1, sd = cov
        {2, 0.1f, -0.005f, 0.0997513f}, // log-normal: -cov^2/2, sqrt(ln(1 + cov^2))
        {4, 0.2f, 0.8f, 5.0f},          // exponential: shift and rate
        {5, 0.3f, 1.0f, 0.3f},          // uniform
        {0, 0.7f, 1.0f, 0.0f},          // none, whatever the C.O.V.
        {-1, 0.3f, 1.0f, 0.0f},         // dependent
    };
    for (const auto &c : cases) {
        DistrDialog d;
        StdDistrParams(d, c.type, c.cov);
        EXPECT_NEAR(d.a, c.a, 1e-6f) << "type " << c.type;
        EXPECT_NEAR(d.b, c.b, 1e-6f) << "type " << c.type;
    }
}

TEST(StdDistrParams, WeibullShapeSearch) {
    DistrDialog d;
    StdDistrParams(d, 3, 1.0f); // shape 1 is the exponential: C.O.V. 1 at once
    EXPECT_EQ(d.b, 1.0f);
    EXPECT_NEAR(d.a, 1.0000392f, 2e-7f);

    StdDistrParams(d, 3, 0.1f);
    EXPECT_NEAR(d.b, 12.06f, 0.05f);
    EXPECT_NEAR(d.a, 1.0434f, 5e-4f);
    // The mean of the factor is 1 by the series' own Gamma function.
    EXPECT_NEAR(d.a * GammaFn(static_cast<float>(1.0 / d.b + 1.0)), 1.0, 1e-6);

    // The series' own error sets the shape at small C.O.V.s (the exact
    // Gamma function would give about 128).
    StdDistrParams(d, 3, 0.01f);
    EXPECT_NEAR(d.b, 147.0f, 2.0f);
    EXPECT_NEAR(d.a * GammaFn(static_cast<float>(1.0 / d.b + 1.0)), 1.0, 1e-6);
}

TEST(DistrPlotRange, DefaultRanges) {
    struct Case {
        std::int16_t type;
        float cov;
        float xMin;
        float xMax;
        float tolerance;
    };
    const Case cases[] = {
        {1, 0.3f, 0.01f, 2.2f, 1e-6f},  // 1 - 1.2 is negative: 0.01
        {1, 0.7f, 0.01f, 3.5f, 1e-6f},  // 3.8 is cut to 3.5
        {2, 0.1f, 0.67f, 1.49f, 0.005f},
        {3, 0.1f, 0.553f, 1.361f, 0.003f}, // centred below the mean
        {4, 0.2f, 0.8f, 1.8f, 1e-6f},
        {5, 0.1f, 0.8268f, 1.1732f, 1e-6f},
        {0, 0.1f, 1.0f, 1.0f, 0.0f},
    };
    for (const auto &c : cases) {
        DistrDialog d;
        StdDistrParams(d, c.type, c.cov);
        DistrPlotRange(d, c.type);
        EXPECT_NEAR(d.xMin, c.xMin, c.tolerance) << "type " << c.type << " cov " << c.cov;
        EXPECT_NEAR(d.xMax, c.xMax, c.tolerance) << "type " << c.type << " cov " << c.cov;
    }
    // An Xmin of exactly 0 stays 0.
    DistrDialog d;
    d.a = 0.4f;
    d.b = 0.1f;
    DistrPlotRange(d, 1);
    EXPECT_EQ(d.xMin, 0.0f);
}

TEST(GammaFn, SeriesValues) {
    EXPECT_NEAR(GammaFn(1.0f), 0.9999545, 1e-7);
    EXPECT_NEAR(GammaFn(0.5f), 1.772385, 1e-6);
    // Within the series' accuracy over the range the Weibull formulas use.
    for (float x = 0.5f; x <= 3.0f; x += 0.01f) {
        const double exact = std::tgamma(static_cast<double>(x));
        EXPECT_LT(std::fabs(GammaFn(x) / exact - 1.0), 5e-5) << "x = " << x;
    }
}

TEST(DistrPdf, Densities) {
    struct Case {
        std::int16_t type;
        float a, b, x;
        double pdf;
    };
    const double invSqrt2Pi = 1.0 / std::sqrt(2.0 * 3.141592654);
    const Case cases[] = {
        {0, 1.0f, 0.0f, 1.00005f, 1.0},   // none: a spike at A
        {0, 1.0f, 0.0f, 1.0002f, 0.0},
        {-1, 1.0f, 0.0f, 1.0f, 1.0},
        {5, 1.0f, 0.1f, 1.0f, 2.886836},  // 1 / (2 x 1.732 x 0.1)
        {5, 1.0f, 0.1f, 0.8268f, 2.886836},
        {5, 1.0f, 0.1f, 0.82f, 0.0},
        {5, 1.0f, 0.1f, 1.18f, 0.0},
        {4, 0.8f, 5.0f, 0.7f, 0.0},       // exponential below its shift
        {4, 0.8f, 5.0f, 0.8f, 5.0},
        {2, 0.0f, 1.0f, 0.0f, 0.0},       // log-normal at 0
        {2, 0.0f, 1.0f, 1.0f, invSqrt2Pi},
        {1, 1.0f, 0.1f, 1.0f, 10.0 * invSqrt2Pi},
        {3, 1.0f, 2.0f, 1.0f, 2.0 * std::exp(-1.0)},
        {3, 1.0f, 0.5f, 0.0f, 0.0},       // 0 to a negative power
        {6, 1.0f, 1.0f, 1.0f, 0.0},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(DistrPdf(c.type, c.a, c.b, c.x), c.pdf, 2e-6 * (1.0 + c.pdf))
            << "type " << c.type << " x " << c.x;
    }
}

TEST(NormalQuantile, TableValues) {
    EXPECT_EQ(NormalQuantile(0.5f), 0.0);
    EXPECT_NEAR(NormalQuantile(0.975f), 1.992181, 1e-6); // interpolated, not 1.95996
    EXPECT_NEAR(NormalQuantile(0.0001f), -3.7190902, 1e-7);
    EXPECT_NEAR(NormalQuantile(0.99999f), 4.2650433, 1e-7);
    EXPECT_NEAR(NormalQuantile(0.25f), (-0.84162104 - 0.5244005) / 2.0, 1e-6);
}

TEST(NormalQuantile, TablePointsAreExactQuantiles) {
    const double points[] = {
        0.0001, 0.0002, 0.0003, 0.0004, 0.0005, 0.0006, 0.0007, 0.0008, 0.0009,
        0.001,  0.002,  0.003,  0.004,  0.005,  0.006,  0.007,  0.008,  0.009,
        0.01,   0.02,   0.03,   0.04,   0.05,   0.06,   0.07,   0.08,   0.09,
        0.1,    0.2,    0.3,    0.4,    0.5,    0.6,    0.65,   0.7,    0.8,
        0.86,   0.91,   0.93,   0.95,   0.97,   0.99,   0.993,  0.996,  0.999,
        0.9993, 0.9996, 0.9999, 0.99993, 0.99996, 0.99999};
    for (double p : points) {
        EXPECT_NEAR(NormalQuantile(static_cast<float>(p)), exactQuantile(p), 2e-4) << "p = " << p;
    }
    // Between the points it is monotonic.
    double previous = NormalQuantile(0.0001f);
    for (double p = 0.0001; p <= 0.99999; p += 1e-5) {
        const double z = NormalQuantile(static_cast<float>(p));
        ASSERT_GE(z, previous) << "p = " << p;
        previous = z;
    }
}

TEST(NormalQuantile, TailsRunTowardsInfinity) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NormalQuantile(0.0f), -inf);
    EXPECT_EQ(NormalQuantile(-0.5f), -inf);
    EXPECT_EQ(NormalQuantile(1.0f), inf);
    const float tails[] = {1e-30f, 1e-9f, 5e-5f, 0.99999f + 2e-6f, 0.9999999f};
    for (float p : tails) {
        EXPECT_NEAR(NormalQuantile(p), exactQuantile(p), 1e-9) << "p = " << p;
    }
    // Falling further from the first point and rising past the last.
    EXPECT_LT(NormalQuantile(9e-5f), NormalQuantile(0.0001f));
    EXPECT_LT(NormalQuantile(1e-6f), -4.7);
    EXPECT_GT(NormalQuantile(0.999995f), NormalQuantile(0.99999f));
}

// A Weibull fit of four sorted values, cut at 2: x = 0.25, 0.5, 0.75, 1.
TEST(ChiSquareFit, SampleTermsBelowTheLimit) {
    model::McsResults r;
    r.fitType = model::code(model::FitType::Weibull);
    r.fitA = 1.0f;
    r.fitB = 2.0f;
    r.cutValue = 2.0f;
    r.countBelowCut = 4;
    const std::vector<float> sample{0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    double p[5];
    double s = 0.0;
    for (int i = 1; i <= 4; ++i) {
        const double x = sample[i] / 2.0;
        p[i] = 2.0 * x * std::exp(-x * x);
        s += p[i];
    }
    double chi = 0.0;
    for (int i = 1; i <= 2; ++i) { // values below the limit 1.2
        const double e = p[i] * 4.0 / s;
        chi += (i / 4.0 - e) * (i / 4.0 - e) / e;
    }
    EXPECT_NEAR(ChiSquareFit(r, sample, 4, 1.2f), chi, 1e-5 * chi);
    EXPECT_EQ(ChiSquareFit(r, sample, 4, 0.5f), 0.0f); // nothing below the limit
}

TEST(ChiSquareFit, ClassTermsOfALogNormalFit) {
    model::McsResults r;
    r.fitType = model::code(model::FitType::LogNormal);
    r.fitA = -0.5f;
    r.fitB = 0.3f;
    r.cutValue = 10.0f;
    r.countBelowCut = 20;
    const float bounds[] = {10.0f, 8.0f, 6.0f, 4.0f};
    const float counts[] = {2.0f, 7.0f, 8.0f, 3.0f};
    double p[4];
    double s = 0.0;
    for (int l = 0; l < 4; ++l) {
        r.classBounds[l + 1] = bounds[l];
        r.classCounts[l + 1] = counts[l];
        p[l] = DistrPdf(2, -0.5f, 0.3f, bounds[l] / 10.0f);
        s += p[l];
    }
    double chi = 0.0;
    for (int l = 0; l < 4; ++l) {
        if (bounds[l] >= 7.0f) continue;
        const double e = p[l] * 20.0 / s;
        chi += (counts[l] - e) * (counts[l] - e) / e;
    }
    EXPECT_NEAR(ChiSquareFit(r, {}, 4, 7.0f), chi, 1e-5 * chi);
}

TEST(ChiSquareFit, ZeroDensityAgainstResultsIsTheWorstFit) {
    model::McsResults r;
    r.fitType = model::code(model::FitType::Weibull);
    r.fitA = 1.0f;
    r.fitB = 2.0f;
    r.cutValue = 1.0f;
    r.countBelowCut = 2;
    const std::vector<float> sample{0.0f, 0.0f, 0.5f}; // density 0 at x = 0
    EXPECT_EQ(ChiSquareFit(r, sample, 2, 1.0f), 1e30f);
    EXPECT_THROW(ChiSquareFit(r, sample, 3, 1.0f), platform::RuntimeError);
}

} // namespace
} // namespace zemlo::montecarlo
