/*
 * Sorts the Monte Carlo results up to the cut value into classes and fits a distribution to result
 * / cutValue. FitLifeDistr does one fit and needs the sample in ascending order from element 1,
 * with cutValue, minValue and countBelowCut already set. FindLeftTail repeats a read, a fit and a
 * chi-square test while it moves upperCut down. Both share McsResults, and a negative
 * RunResult.status is how a failed read or fit ends the search.
 */
#include "montecarlo/fitting.h"

#include "montecarlo/distributions.h"
#include "montecarlo/resultsfile.h"
#include "montecarlo/statistics.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zemlo::montecarlo {

namespace {

using model::FitType;
using platform::ErrorCode;
using platform::RuntimeError;

float single(double v) { return static_cast<float>(v); }

// Reports the life in cycles, blocks times cycles per block, and sets the negative status that
// makes FindLeftTail stop after the fit.
void deterministicLife(model::ProgramState &s) {
    const double cycles = static_cast<double>(s.runResult.lifeBlocks) * s.loadingData.cyclesPerBlock;
    platform::messageBox("Deterministic Fatigue Life!\rT = " +
                             platform::formatNumber(cycles, "0.0##E+##  ") + "[cyc]",
                         platform::Buttons::OK, platform::Icon::Information, "MCS Simulation");
    s.runResult.status = model::RunStatus::ResultsFileError;
}

} // namespace

FitOutputs FitLifeDistr(model::ProgramState &s) {
    auto &r = s.mcsResults;
    FitOutputs out;
    const double cut = r.cutValue;
    const std::int32_t c = r.countBelowCut;
    // Results start at element 1, so a sample with c results needs at least c + 1 elements; c = 0
    // passes and leaves n at 0.
    if (c < 0 || static_cast<std::size_t>(c) >= r.sample.size()) {
        throw RuntimeError(ErrorCode::SubscriptOutOfRange);
    }
    const auto sample = [&](std::int32_t i) {
        return static_cast<double>(r.sample[static_cast<std::size_t>(i)]);
    };

    // 1. Moments of the positive results up to the cut.
    std::int32_t n = 0;
    double sum = 0.0;
    double sumLn = 0.0;
    for (std::int32_t i = 1; i <= c; ++i) {
        // Zero and negative results have no logarithm, so they stay out of the moments and n can
        // be smaller than c.
        if (sample(i) > 0.0) {
            ++n;
            sum += sample(i);
            sumLn += std::log(sample(i) / cut);
        }
    }
    const double mean = n > 0 ? sum / n : 0.0;
    const double meanLn = n > 0 ? sumLn / n : 0.0;
    double squares = 0.0;
    double squaresLn = 0.0;
    for (std::int32_t i = 1; i <= c; ++i) {
        if (sample(i) > 0.0) {
            squares += (sample(i) - mean) * (sample(i) - mean);
            const double l = std::log(sample(i) / cut) - meanLn;
            squaresLn += l * l;
        }
    }
    // The spread divides by n, not n - 1. The logarithmic pair describes ln(result / cut) and
    // becomes the log-normal parameters in step 8.
    const double sd = n > 0 ? std::sqrt(squares / n) : 0.0;
    const double sdLn = n > 0 ? std::sqrt(squaresLn / n) : 0.0;
    out.mean = single(mean);

    // 2. Number of classes from the bandwidth; a range without scatter has
    // no bandwidth and gets the most classes.
    const double h = 1.05 * sd * std::pow(static_cast<double>(n), -0.2);
    int k = 50;
    if (h > 0.0) {
        const float ratio = single(cut / h);
        // The limit is tested before the conversion because a tiny h gives a ratio too large for
        // an int.
        if (ratio < 50.0f) k = static_cast<int>(std::floor(ratio));
    }
    // The starting value of 50 ends up as 30 here.
    k = std::clamp(k, 15, 30);
    out.classCount = static_cast<std::int16_t>(k);

    // 3., 4. Class width and the upper value of each class (class 1 highest).
    float w = single((cut - r.minValue) / k);
    // When the smallest result lies closer to zero than one class width, the classes span from
    // zero instead. With cut = 100, minValue = 2 and k = 20 the width 4.9 becomes 5.
    if (w > r.minValue) w = single(cut / k);
    out.width = w;
    for (int l = 1; l <= k; ++l) {
        // With cut = 100, w = 5 and k = 20 the upper values run 100, 95, down to 5.
        r.classBounds[static_cast<std::size_t>(l)] = single(cut - static_cast<double>(w) * (l - 1));
    }

    // 5. Counting from the top of the sample, half a width below each upper
    // value; the last class takes every remaining positive value.
    std::array<std::int32_t, model::kHistogramSlots> cumulative{};
    // m moves down through the ascending sample and is not reset between classes, so no result is
    // counted twice.
    std::int32_t m = c;
    std::int32_t counted = 0;
    for (int l = 1; l <= k; ++l) {
        if (l < k) {
            // For an upper value of 100 and a width of 5, class 1 takes results above 97.5; a
            // result equal to that limit falls to the next class.
            const float lower = single(static_cast<double>(r.classBounds[static_cast<std::size_t>(l)]) -
                                       static_cast<double>(w) / 2.0);
            while (m >= 1 && r.sample[static_cast<std::size_t>(m)] > lower) {
                ++counted;
                --m;
            }
        } else {
            for (; m >= 1; --m) {
                if (r.sample[static_cast<std::size_t>(m)] > 0.0f) ++counted;
            }
        }
        cumulative[static_cast<std::size_t>(l)] = counted;
    }
    r.classCounts.fill(0.0f);
    for (int l = 1; l <= k; ++l) {
        // Element 0 of the cumulative counts stays 0, so class 1 needs no special case.
        const std::int32_t d = cumulative[static_cast<std::size_t>(l)] -
                               cumulative[static_cast<std::size_t>(l - 1)];
        r.classCounts[static_cast<std::size_t>(l)] = static_cast<float>(std::max(d, 0));
    }
    const std::int32_t total = counted;
    out.total = total;
    r.failureFraction = single(static_cast<double>(total) / r.sampleCount);

    // 6. Reliability at each class bound.
    r.classCounts[0] = 0.0f;
    r.classReliability[0] = 1.0f;
    for (int l = 1; l <= k; ++l) {
        const auto i = static_cast<std::size_t>(l);
        // Each bound loses the share of the class above it. With a total of 200 and first counts
        // of 10 and 20, the values are 1, 0.95 and 0.85; anything at or below zero becomes 1e-6.
        double rel = r.classReliability[i - 1];
        if (total > 0) rel -= static_cast<double>(r.classCounts[i - 1]) / total;
        r.classReliability[i] = rel > 0.0 ? single(rel) : 1e-6f;
        out.maxClassCount = std::max(out.maxClassCount, r.classCounts[i]);
    }

    // A range whose positive results are all equal cannot be fitted.
    if (n > 0 && sd == 0.0) {
        deterministicLife(s);
        return out;
    }

    // 7. Moment and regression sums.
    double m1 = 0.0, m2 = 0.0, sl = 0.0, sll = 0.0, sy = 0.0, sxy = 0.0;
    if (r.fitType == model::code(FitType::Weibull)) {
        for (std::int32_t j = 1; j <= c; ++j) {
            const double x = sample(j) / cut;
            // Median rank of result j: the first of 10 gets 0.7 / 10.4 = 0.0673, which gives y =
            // -2.66. The two limits below keep the nested logarithms finite.
            float f = single((j - 0.3) / (c + 0.4));
            if (f >= 1.0f) f = single(1.0 - 1e-6);
            if (f <= 0.0f) f = 1e-6f;
            // Weibull probability paper: ln(-ln(1 - F)) against ln x.
            const double y = std::log(-std::log(1.0 - static_cast<double>(f)));
            m1 += x / c;
            m2 += x * x / c;
            sy += y / c;
            if (x > 0.0) {
                const double lx = std::log(x);
                sl += lx / c;
                sll += lx * lx / c;
                sxy += lx * y / c;
            }
        }
    } else {
        double cum = 0.0;
        for (int l = 1; l <= k; ++l) {
            const auto i = static_cast<std::size_t>(l);
            const double x = r.classBounds[i] / cut;
            // Each class enters the moments at half a width below its upper value, weighted by its
            // share of the counted results.
            const double xm = (r.classBounds[i] - static_cast<double>(w) / 2.0) / cut;
            const double weight = total > 0 ? r.classCounts[i] / static_cast<double>(total) : 0.0;
            cum += r.classCounts[i];
            float f = single((cum - 0.3) / (total + 0.4));
            if (f >= 1.0f) f = single(1.0 - 1e-6);
            if (f <= 0.0f) f = 1e-7f;
            const double y = std::log(-std::log(static_cast<double>(f)));
            m1 += xm * weight;
            m2 += xm * xm * weight;
            if (x > 0.0) {
                const double lx = std::log(x);
                sl += lx / k;
                sll += lx * lx / k;
                sy += y / k;
                sxy += lx * y / k;
            }
        }
    }
    // Variances and covariance follow as the mean of products minus the product of means.
    const double v = m2 - m1 * m1;
    const double sllc = sll - sl * sl;
    const double sxyc = sxy - sl * sy;

    // 8. Parameters of the fit of value / cutValue.
    if (r.fitType == model::code(FitType::NoFit)) {
        if (v != 0.0) {
            // Moment estimates of the Beta parameters: m1 = 0.5 and v = 0.05 give 0.5 * (0.25 -
            // 0.05) / 0.05 = 2 for both. A zero variance would divide by zero, so it takes the
            // deterministic path.
            r.fitA = single(m1 * (m1 - m1 * m1 - v) / v);
            r.fitB = single(static_cast<double>(r.fitA) * (1.0 - m1) / m1);
        } else {
            deterministicLife(s);
        }
    } else if (r.fitType == model::code(FitType::LogNormal)) {
        r.fitA = single(meanLn);
        r.fitB = single(sdLn);
    } else if (r.fitType == model::code(FitType::Weibull)) {
        // The slope of the regression line is the shape.
        r.fitB = single(std::fabs(sxyc / sllc));
        const double shape = r.fitB; // the scale follows from the stored shape
        // The intercept sy - shape * sl equals -shape * ln(scale), so shape 2 and intercept 0.4
        // give a scale of exp(-0.2) = 0.819.
        r.fitA = single(std::exp(-(sy - shape * sl) / shape));
    }
    return out;
}

void FindLeftTail(model::ProgramState &s) {
    auto &r = s.mcsResults;
    platform::processEvents();
    if (r.upperCut > r.maxFinite) r.upperCut = r.maxFinite;
    // The first step is a tenth of the distance from the smallest result to the upper limit.
    float step = single((static_cast<double>(r.upperCut) - r.minValue) / 10.0);
    float previous = 0.0f;
    for (int i = 0; i < kMaxLeftTailSteps; ++i) {
        ReadMcsResults(s);
        if (s.runResult.status < 0) return;
        const FitOutputs fit = FitLifeDistr(s);
        if (s.runResult.status < 0) return;
        const std::int32_t count =
            r.fitType == model::code(FitType::LogNormal) ? fit.classCount : r.countBelowCut;
        const float chi = ChiSquareFit(r, r.sample, count, fit.mean);
        // The search ends once the cut is within 30 percent of the smallest result: minValue = 100
        // stops it at a cut of 125.
        if (single(1.3 * static_cast<double>(r.minValue)) > r.cutValue) {
            r.upperCut = r.cutValue;
            return;
        }
        // A previous value of 0 marks the first pass, which has nothing to compare with. The
        // negated test also stops on a chi-square that is not a number; upperCut stays at the
        // value just tested.
        if (previous != 0.0f && !(chi < previous)) return;
        r.upperCut = single(static_cast<double>(r.upperCut) - step);
        if (r.upperCut < 0.0f) r.upperCut = single(0.9 * static_cast<double>(step));
        // Near the smallest result the step shrinks tenfold on each pass. With minValue = 100 and
        // a step of 100, going from 300 to 200 gives a ratio of 2, so the step becomes 10 and
        // upperCut 190.
        if (std::fabs(single(static_cast<double>(r.upperCut) / r.minValue)) < 2.5f) {
            step = step / 10.0f;
            r.upperCut = single(static_cast<double>(r.upperCut) - step);
        }
        previous = chi;
    }
}

} // namespace zemlo::montecarlo
