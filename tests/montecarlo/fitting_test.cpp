// The histogram and the three fits of the results, on samples whose
// distribution is known, and the search of the left tail.
#include "montecarlo/fitting.h"

#include "mcs_support.h"
#include "montecarlo/distributions.h"
#include "montecarlo/statistics.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zemlo::montecarlo {
namespace {

using namespace testing;
using model::FitType;
using model::ProgramState;

// Standard normal quantile to 1e-12, by bisection on the distribution.
double normalQuantile(double p) {
    double lo = -10.0, hi = 10.0;
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// n results at the plotting positions (i - 0.5) / n of a distribution given
// by its quantile function.
template <typename Quantile> std::vector<double> atPositions(int n, Quantile q) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(q((i - 0.5) / n));
    return v;
}

struct Fitted {
    ProgramState s;
    platform::ScriptedHost host;
    FitOutputs out;
};

void readAndFit(Fitted &f, const std::vector<double> &values, std::int16_t fitType) {
    Scratch dir;
    const std::string file = dir.file("zp4pl.res");
    writeResults(file, f.s, values, 1.0f);
    freshEvaluation(f.s, file, 0.999);
    f.s.mcsResults.fitType = fitType;
    platform::HostScope scope(f.host);
    ReadMcsResults(f.s);
    ASSERT_EQ(f.s.runResult.status, 0);
    f.out = FitLifeDistr(f.s);
}

TEST(FitLifeDistr, LogNormalSampleGivesBackItsParameters) {
    const double mu = std::log(2.0e5);
    const double sigma = 0.35;
    Fitted f;
    readAndFit(f, atPositions(10000, [&](double p) { return std::exp(mu + sigma * normalQuantile(p)); }),
               model::code(FitType::LogNormal));
    const auto &r = f.s.mcsResults;
    EXPECT_EQ(f.s.runResult.status, 0);
    EXPECT_NEAR(r.fitA + std::log(r.cutValue), mu, 0.05 * mu);
    EXPECT_NEAR(std::exp(r.fitA) * r.cutValue, 2.0e5, 0.05 * 2.0e5); // the median
    EXPECT_NEAR(r.fitB, sigma, 0.05 * sigma);
    EXPECT_EQ(f.out.total, 10000);
    EXPECT_FLOAT_EQ(r.failureFraction, 1.0f);
}

TEST(FitLifeDistr, WeibullSampleGivesBackItsShapeAndScale) {
    const double scale = 3.0e5;
    const double shape = 2.5;
    Fitted f;
    readAndFit(f, atPositions(10000, [&](double p) { return scale * std::pow(-std::log(1.0 - p), 1.0 / shape); }),
               model::code(FitType::Weibull));
    const auto &r = f.s.mcsResults;
    EXPECT_NEAR(r.fitA * r.cutValue, scale, 0.05 * scale);
    EXPECT_NEAR(r.fitB, shape, 0.05 * shape);
}

// The Weibull fit by hand on small samples: median ranks (j - 0.3) / (C + 0.4)
// held as singles, the probability paper ln(-ln(1 - F)) against ln x, the
// shape stored as a single and the scale computed from that stored shape.
TEST(FitLifeDistr, WeibullParametersByHand) {
    for (const double shape : {1.3, 1.5, 2.5, 3.21, 4.38}) {
        Fitted f;
        readAndFit(f, atPositions(12, [&](double p) { return 5.0e4 * std::pow(-std::log(1.0 - p), 1.0 / shape); }),
                   model::code(FitType::Weibull));
        const auto &r = f.s.mcsResults;
        ASSERT_EQ(r.countBelowCut, 12);
        const double cut = r.cutValue;
        double sy = 0.0, sl = 0.0, sll = 0.0, sxy = 0.0;
        for (int j = 1; j <= 12; ++j) {
            const double x = r.sample[static_cast<std::size_t>(j)] / cut;
            const float rank = static_cast<float>((j - 0.3) / 12.4);
            const double y = std::log(-std::log(1.0 - rank));
            sy += y / 12;
            sl += std::log(x) / 12;
            sll += std::log(x) * std::log(x) / 12;
            sxy += std::log(x) * y / 12;
        }
        const float fitB = static_cast<float>(std::fabs((sxy - sl * sy) / (sll - sl * sl)));
        const float fitA = static_cast<float>(std::exp(-(sy - fitB * sl) / fitB));
        EXPECT_EQ(r.fitB, fitB) << "shape " << shape;
        EXPECT_EQ(r.fitA, fitA) << "shape " << shape;
    }
}

// Without a named distribution the fit is the Beta distribution of the
// moments of value / cutValue; results spread evenly up to the cut are
// Beta(1, 1), whose density is 1.
TEST(FitLifeDistr, NoFitIsTheBetaDistributionOfTheMoments) {
    Fitted f;
    readAndFit(f, atPositions(5000, [](double p) { return 1000.0 * p; }), model::code(FitType::NoFit));
    const auto &r = f.s.mcsResults;
    // (The class values sit half a width below the middle of each class, so
    // the estimate leans a little to the left.)
    EXPECT_NEAR(r.fitA, 1.0, 0.1);
    EXPECT_NEAR(r.fitB, 1.0, 0.1);
    EXPECT_NEAR(FitPdf(r.fitType, r.fitA, r.fitB, 0.5f), 1.0, 0.05);
    EXPECT_NEAR(DistrPdf(1, 1.0f, 0.1f, 1.0f), 10.0 / std::sqrt(2.0 * 3.141592654), 1e-6); // still normal
    // A rating of the fit exists: the Beta density is not read as a normal one.
    const float chi = ChiSquareFit(r, r.sample, r.countBelowCut, f.out.mean);
    EXPECT_GT(chi, 0.0f);
    EXPECT_LT(chi, 1e30f);
}

// The densities of the fits: NoFit is a Beta density on [0, 1].
TEST(FitPdf, DensitiesOfTheThreeFits) {
    struct Case {
        std::int16_t fit;
        float a, b, x;
        double pdf;
    };
    const Case cases[] = {
        {1, 2.0f, 3.0f, 0.5f, 1.5},  // 12 x 0.5 x 0.25
        {1, 2.0f, 3.0f, 0.25f, 12.0 * 0.25 * 0.5625},
        {1, 1.0f, 1.0f, 1.0f, 1.0},
        {1, 2.0f, 3.0f, 1.2f, 0.0},  // outside [0, 1]
        {1, 0.5f, 2.0f, 0.0f, 0.0},  // unbounded at 0
        {1, -1.0f, 2.0f, 0.5f, 0.0}, // no Beta distribution
        {2, 0.0f, 1.0f, 1.0f, DistrPdf(2, 0.0f, 1.0f, 1.0f)},
        {3, 1.0f, 2.0f, 1.0f, 2.0 * std::exp(-1.0)},
        {4, 1.0f, 2.0f, 1.0f, 0.0},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(FitPdf(c.fit, c.a, c.b, c.x), c.pdf, 1e-6 * (1.0 + c.pdf)) << c.fit << " " << c.x;
    }
}

// Counts above 32767 (a sample size the options accept) rate a fit whole.
TEST(ChiSquareFit, CountsBeyondSixteenBits) {
    model::McsResults r;
    r.fitType = model::code(FitType::Weibull);
    r.fitA = 1.0f;
    r.fitB = 1.0f;
    r.cutValue = 1.0f;
    r.countBelowCut = 40000;
    std::vector<float> sample(40001, 0.0f);
    for (int i = 1; i <= 40000; ++i) sample[i] = static_cast<float>(i) / 40000.0f;
    const float below = ChiSquareFit(r, sample, 40000, 0.9f);
    const float more = ChiSquareFit(r, sample, 40000, 2.0f);
    EXPECT_GT(below, 0.0f);
    EXPECT_GT(more, below); // the terms above 32767 count
}

// Histogram: class count from the bandwidth 1.05 sd n^-0.2, the width,
// the class bounds and the counts from the top, half a width below each
// bound.
TEST(FitLifeDistr, ClassesOfTheHistogram) {
    struct Case {
        double low, high; // 500 results at each
        int classes;
    };
    // sd 0.2, X = 3: X / h = 56.87, capped to 30; sd 0.5: X / h = 22.7.
    for (const Case &c : {Case{2.6, 3.0, 30}, Case{2.0, 3.0, 22}}) {
        Fitted f;
        std::vector<double> values(500, c.low);
        values.insert(values.end(), 500, c.high);
        readAndFit(f, values, model::code(FitType::LogNormal));
        const auto &r = f.s.mcsResults;
        EXPECT_EQ(f.out.classCount, c.classes);
        EXPECT_FLOAT_EQ(f.out.mean, static_cast<float>((c.low + c.high) / 2));
        const float w = static_cast<float>((3.0 - c.low) / c.classes);
        EXPECT_NEAR(f.out.width, w, 1e-6);
        EXPECT_FLOAT_EQ(r.classBounds[1], 3.0f);
        EXPECT_NEAR(r.classBounds[c.classes], 3.0f - w * (c.classes - 1), 1e-5);
        EXPECT_EQ(r.classCounts[1], 500.0f);          // the results at X
        EXPECT_EQ(r.classCounts[c.classes], 500.0f);  // the lowest class takes the rest
        EXPECT_EQ(f.out.maxClassCount, 500.0f);
        EXPECT_EQ(f.out.total, 1000);
        EXPECT_FLOAT_EQ(r.classReliability[1], 1.0f);
        EXPECT_FLOAT_EQ(r.classReliability[2], 0.5f);
        EXPECT_FLOAT_EQ(r.classReliability[c.classes], 0.5f);
    }
}

// Identical positive results among non-positive ones: the results scatter
// (the zeros count), but the fitted range does not.
TEST(FitLifeDistr, ARangeWithoutScatterIsADeterministicLife) {
    for (std::int16_t fit : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
        Fitted f;
        f.s.runResult.lifeBlocks = 1000.0f;
        f.s.loadingData.cyclesPerBlock = 500;
        std::vector<double> values(20, 1000.0);
        values.insert(values.end(), 10, 0.0);
        readAndFit(f, values, fit);
        EXPECT_EQ(f.s.runResult.status, model::RunStatus::ResultsFileError);
        EXPECT_EQ(f.out.classCount, 30);
        EXPECT_EQ(f.host.messages.back().text, "Deterministic Fatigue Life!\rT = 5.0E+5  [cyc]");
    }
}

// The left tail: the upper cut comes down from the largest result and stops
// where the fit below the mean no longer improves.
TEST(FindLeftTail, LowersTheUpperCutAndStops) {
    Fitted f;
    const double mu = std::log(1.0e5);
    auto values = atPositions(2000, [&](double p) { return std::exp(mu + 0.3 * normalQuantile(p)); });
    readAndFit(f, values, model::code(FitType::Weibull));
    auto &r = f.s.mcsResults;
    const float largest = r.maxFinite;
    {
        platform::HostScope scope(f.host);
        FindLeftTail(f.s);
    }
    EXPECT_EQ(f.s.runResult.status, 0);
    EXPECT_LT(r.upperCut, largest);
    EXPECT_GT(r.upperCut, r.minValue);
    EXPECT_LE(r.cutValue, r.upperCut);
}

} // namespace
} // namespace zemlo::montecarlo
