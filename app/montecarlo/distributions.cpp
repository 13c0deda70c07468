/*
 * Computes the parameters, plot range and density of the factor distributions, normal quantiles,
 * and a chi-square measure of a fitted distribution. StdDistrParams turns a C.O.V. into a and b in
 * the dialog; DistrPlotRange reads those two fields, so it has to run after it. DistrPdf takes its
 * parameters as arguments and is the common base: FitPdf chooses one of its densities by fit type,
 * and ChiSquareFit sums over FitPdf. NormalQuantile stands apart, with its own table and tail
 * search.
 */
#include "montecarlo/distributions.h"

#include "platform/numbers/errors.h"

#include <array>
#include <cmath>
#include <limits>

namespace zemlo::montecarlo {

namespace {

constexpr double kPi = 3.141592654;
constexpr double kE = 2.7182818285;

using platform::ErrorCode;
using platform::RuntimeError;

// Rounds an intermediate result to single precision. Moving or dropping one of these calls changes
// the last digits of the results.
float single(double v) { return static_cast<float>(v); }

// The shape search moves B by step * diff; it settles within a few thousand
// steps for every C.O.V. from 0.01 to 1.0. A C.O.V. outside that range can
// drive it astray; this bound turns that into an error instead of a hang.
constexpr int kMaxShapeSteps = 1000000;

} // namespace

// Chooses a and b from the C.O.V. For the normal, uniform, exponential and Weibull types they give
// a mean of 1, so the factor scales a nominal value. Codes below 1 give the fixed value 1 with no
// spread.
void StdDistrParams(model::DistrDialog &dialog, std::int16_t type, float cov) {
    using model::DistributionType;
    if (type < 1) {
        dialog.b = 0.0f;
        dialog.a = 1.0f;
        return;
    }
    switch (static_cast<DistributionType>(type)) {
    case DistributionType::Normal:
    case DistributionType::Uniform:
        dialog.b = cov;
        dialog.a = 1.0f;
        return;
    case DistributionType::LogNormal: {
        // Both parameters belong to ln x, not x: a C.O.V. of 0.1 gives b = 0.09975 and a = -0.005.
        const double c = cov;
        dialog.b = single(std::sqrt(std::log(c * c + 1.0)));
        dialog.a = single(-0.5 * c * c);
        return;
    }
    case DistributionType::Exponential:
        // An exponential shifted to start at a = 1 - C.O.V., so that its mean a + 1/b is 1: a
        // C.O.V. of 0.25 gives b = 4 and a = 0.75.
        dialog.b = single(1.0 / static_cast<double>(cov));
        dialog.a = single(1.0 - 1.0 / static_cast<double>(dialog.b));
        return;
    default:
        break;
    }
    // Weibull (and any other code): search the shape B whose C.O.V. is cov.
    float b = 1.0f;
    // A larger shape gives a smaller C.O.V., so b rises while the C.O.V. it yields is too large.
    // For 0.5 the step is 2; shape 1 has a C.O.V. of about 1, diff is about -0.5 and b moves to
    // about 2.
    float step = single(1.0 / static_cast<double>(cov));
    bool refined = false;
    float g1 = 0.0f;
    for (int i = 0;; ++i) {
        if (i >= kMaxShapeSteps || !std::isfinite(b)) {
            throw RuntimeError(ErrorCode::InvalidArgument,
                               "The Weibull shape for this C.O.V. cannot be found.");
        }
        g1 = single(GammaFn(single(1.0 / static_cast<double>(b) + 1.0)));
        const float g2 = single(GammaFn(single(2.0 / static_cast<double>(b) + 1.0)));
        const double g1d = g1;
        const float diff = single(static_cast<double>(cov) -
                                  std::sqrt(static_cast<double>(g2) - g1d * g1d) / g1d);
        const float absDiff = std::fabs(diff);
        if (absDiff <= 0.001f) break;
        // The step is cut once only, near the goal, so that the search does not jump back and
        // forth across the 0.001 tolerance.
        if (absDiff < 0.01f && !refined) {
            step = step / 10.0f;
            refined = true;
        }
        b = single(static_cast<double>(b) - static_cast<double>(step) * diff);
    }
    dialog.b = b;
    // The loop breaks before b moves again, so g1 still belongs to this b. The Weibull mean is a
    // times g1, hence this scale brings it to 1.
    dialog.a = single(1.0 / static_cast<double>(g1));
}

void DistrPlotRange(model::DistrDialog &dialog, std::int16_t type) {
    const double a = dialog.a;
    const double b = dialog.b;
    float xMax;
    float xMin;
    if (type < 2) {
        xMax = single(a + 4.0 * b);
        xMin = single(a - 4.0 * b);
    } else if (type == model::code(model::DistributionType::LogNormal)) {
        // m is the mean of the log-normal, and the range spreads from it by a factor of exp(4b)
        // each way: b = 0.25 multiplies and divides it by 2.718.
        const double m = single(std::exp(a + b * b / 2.0));
        xMax = single(std::exp(std::log(m) + 4.0 * b));
        xMin = single(std::exp(std::log(m) - 4.0 * b));
    } else if (type == model::code(model::DistributionType::Weibull)) {
        const double mean = single(a * GammaFn(single(1.0 / b + 1.0)));
        const double g2 = single(GammaFn(single(2.0 / b + 1.0)));
        const double sd = std::sqrt(a * a * g2 - mean * mean);
        const double centre = mean - a + 1.0;
        xMax = single(centre + 4.0 * sd);
        xMin = single(centre - 4.0 * sd);
    } else if (type == model::code(model::DistributionType::Uniform)) {
        // 1.732 is the square root of 3 rounded, the half width of a uniform distribution in
        // standard deviations. DistrPdf uses the same figure, so both must change together.
        xMax = single(a + 1.732 * b);
        xMin = single(a - 1.732 * b);
    } else {
        // Starts at the shift a and ends four standard deviations (1/b each) above the mean: b = 4
        // and a = 0.75 give 0.75 to 2.
        xMax = single(1.0 / b + a + 4.0 / b);
        xMin = single(a);
    }
    // Keeps the range on the positive side and bounded: a normal with b = 0.3 gives -0.2 to 2.2,
    // which becomes 0.01 to 2.2.
    if (xMin < 0.0f) xMin = 0.01f;
    if (xMax > 3.5f) xMax = 3.5f;
    dialog.xMax = xMax;
    dialog.xMin = xMin;
}

// Gamma function by Stirling's series, taken at x + 2 where it is more accurate, then divided by
// x(x + 1) to come back to x. x must be above 0; the callers here pass 1 plus a positive term for
// any positive shape.
double GammaFn(float xs) {
    const double x = xs;
    const double z = x + 2.0;
    return std::sqrt(2.0 * kPi / kE) / (kE * kE) * (z * z / (x * (x + 1.0))) *
           std::pow(z / kE, x - 0.5) * (1.0 + 1.0 / (12.0 * z) + 1.0 / (463.0 * z * z));
}

// Density of the given type at x. Arguments outside the support, and parameters that would divide
// by 0, return 0 rather than raising an error, so callers can run a grid across any range.
double DistrPdf(std::int16_t type, float af, float bf, float xf) {
    const double a = af;
    const double b = bf;
    const double x = xf;
    const double sqrt2Pi = std::sqrt(2.0 * kPi);
    double pdf = 0.0;
    switch (type) {
    case -1:
    case 0:
        // A fixed value has no density; 1 marks the point itself, within 0.0001.
        return single(std::fabs(x - a)) < 0.0001f ? 1.0 : 0.0;
    case 1:
        if (b == 0.0) return 0.0;
        pdf = std::exp(-((x - a) * (x - a)) / 2.0 / (b * b)) / b / sqrt2Pi;
        break;
    case 2: {
        if (x <= 0.0 || b == 0.0) return 0.0;
        const double l = std::log(x) - a;
        pdf = std::exp(-(l * l) / 2.0 / (b * b)) / x / b / sqrt2Pi;
        break;
    }
    case 3: {
        if (a <= 0.0) return 0.0;
        if (x < 0.0 && b != std::floor(b)) return 0.0;
        if (x == 0.0 && b < 1.0) return 0.0; // 0 to a negative power
        // a is the scale and b the shape: a = 1, b = 2 and x = 1 give 2 × exp(-1) = 0.736.
        const double aB = std::pow(a, b);
        pdf = b * std::pow(x, b - 1.0) / aB * std::exp(-std::pow(x, b) / aB);
        break;
    }
    case 4:
        if (x < a) return 0.0;
        pdf = b * std::exp(-b * (x - a));
        break;
    case 5: {
        // The limits are rounded to single precision before the comparison with the
        // single-precision x, so an x computed the same way, as in DistrPlotRange, counts as
        // inside.
        const float lo = single(a - 1.732 * b);
        const float hi = single(a + 1.732 * b);
        if (xf < lo || xf > hi) return 0.0;
        if (hi == lo) return 0.0;
        pdf = 1.0 / (static_cast<double>(hi) - static_cast<double>(lo));
        break;
    }
    case kBetaDensity: {
        if (!(a > 0.0) || !(b > 0.0) || x < 0.0 || x > 1.0) return 0.0;
        if ((x == 0.0 && a < 1.0) || (x == 1.0 && b < 1.0)) return 0.0; // unbounded there
        // Worked in logarithms because the gamma functions themselves overflow for large shapes.
        const double lnBeta = std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
        // At x = 0 the logarithm is infinite: shape 1 makes the factor 1 (log 0), and a larger
        // shape makes it 0. The next line does the same at x = 1.
        const double lx = x > 0.0 ? (a - 1.0) * std::log(x) : (a == 1.0 ? 0.0 : -HUGE_VAL);
        const double l1x = x < 1.0 ? (b - 1.0) * std::log1p(-x) : (b == 1.0 ? 0.0 : -HUGE_VAL);
        pdf = std::exp(lx + l1x - lnBeta);
        break;
    }
    default:
        return 0.0;
    }
    return std::isfinite(pdf) ? pdf : 0.0;
}

// With NoFit, a and b are read as the two shapes of a beta density. An unlisted fit type gives 0
// everywhere.
double FitPdf(std::int16_t fitType, float a, float b, float x) {
    switch (fitType) {
    case model::code(model::FitType::NoFit):
        return DistrPdf(kBetaDensity, a, b, x);
    case model::code(model::FitType::LogNormal):
        return DistrPdf(model::code(model::DistributionType::LogNormal), a, b, x);
    case model::code(model::FitType::Weibull):
        return DistrPdf(model::code(model::DistributionType::Weibull), a, b, x);
    default:
        return 0.0;
    }
}

namespace {

struct QuantilePoint {
    float p;
    float z;
};

// The table of the probability plots, in ascending P.
constexpr std::array<QuantilePoint, 51> kQuantileTable{{
    {0.0001f, -3.7190902f}, {0.0002f, -3.5401385f}, {0.0003f, -3.431659f},
    {0.0004f, -3.3528328f}, {0.0005f, -3.29056f},   {0.0006f, -3.2389097f},
    {0.0007f, -3.1946776f}, {0.0008f, -3.1559308f}, {0.0009f, -3.121411f},
    {0.001f, -3.0902526f},  {0.002f, -2.8781722f},  {0.003f, -2.7477875f},
    {0.004f, -2.6520734f},  {0.005f, -2.5758314f},  {0.006f, -2.5121453f},
    {0.007f, -2.4572637f},  {0.008f, -2.4089153f},  {0.009f, -2.3656175f},
    {0.01f, -2.326347f},    {0.02f, -2.0537474f},   {0.03f, -1.8807926f},
    {0.04f, -1.7506856f},   {0.05f, -1.6448535f},   {0.06f, -1.5547737f},
    {0.07f, -1.4757913f},   {0.08f, -1.4050719f},   {0.09f, -1.3407555f},
    {0.1f, -1.281552f},     {0.2f, -0.84162104f},   {0.3f, -0.5244005f},
    {0.4f, -0.25334725f},   {0.5f, 0.0f},           {0.6f, 0.25334725f},
    {0.65f, 0.3853206f},    {0.7f, 0.5244005f},     {0.8f, 0.84162104f},
    {0.86f, 1.0803195f},    {0.91f, 1.3407555f},    {0.93f, 1.4757913f},
    {0.95f, 1.6448535f},    {0.97f, 1.8807926f},    {0.99f, 2.326347f},
    {0.993f, 2.4572637f},   {0.996f, 2.6520734f},   {0.999f, 3.0902526f},
    {0.9993f, 3.1946776f},  {0.9996f, 3.3528328f},  {0.9999f, 3.7190902f},
    {0.99993f, 3.8082528f}, {0.99996f, 3.9445026f}, {0.99999f, 4.2650433f},
}};

// erfc keeps its relative accuracy far down the lower tail, where 0.5 × (1 + erf) would cancel to
// 0.
double standardNormalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// Exact lower-tail quantile (q below 0.5): a rational first guess refined by
// Newton steps on the normal distribution function.
double lowerTailQuantile(double q) {
    const double t = std::sqrt(-2.0 * std::log(q));
    double x = -t + (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                        (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    for (int i = 0; i < 20; ++i) {
        const double density = std::exp(-0.5 * x * x) / std::sqrt(2.0 * kPi);
        // Far out the density underflows to 0, and the Newton step would divide by it.
        if (density == 0.0) break;
        const double dx = (standardNormalCdf(x) - q) / density;
        x -= dx;
        if (std::fabs(dx) <= 1e-13 * (1.0 + std::fabs(x))) break;
    }
    return x;
}

} // namespace

// Inside the table the quantile is a straight line between neighbouring entries, not the exact
// value: p = 0.15 lies halfway between -1.281552 and -0.841621 and gives -1.0616. Beyond either
// end the tail search is used, the upper tail by symmetry.
double NormalQuantile(float pf) {
    const double p = pf;
    if (std::isnan(p)) return p;
    if (p <= 0.0) return -std::numeric_limits<double>::infinity();
    if (p >= 1.0) return std::numeric_limits<double>::infinity();
    const auto &first = kQuantileTable.front();
    const auto &last = kQuantileTable.back();
    // Has to come before the scan below, which looks for an entry strictly greater than pf and
    // would run off the end here.
    if (pf == last.p) return last.z;
    if (pf < first.p) return lowerTailQuantile(p);
    if (pf > last.p) return -lowerTailQuantile(1.0 - p);
    // The checks above leave pf at or above the first entry and below the last, so the scan stops
    // inside the table with next at least 1. A pf equal to an entry gives that entry's z exactly.
    std::size_t next = 0;
    while (!(kQuantileTable[next].p > pf)) ++next;
    const auto &k0 = kQuantileTable[next - 1];
    const auto &k1 = kQuantileTable[next];
    return static_cast<double>(k0.z) +
           (p - static_cast<double>(k0.p)) * (static_cast<double>(k1.z) - k0.z) /
               (static_cast<double>(k1.p) - k0.p);
}

// Works in two passes: the first sums the fitted densities into s, the second compares observed
// with fitted values. Elements 1 to count are read, so the array needs count + 1 of them. Fit
// types other than log-normal read `sample` instead of the class bounds.
float ChiSquareFit(const model::McsResults &results, const std::vector<float> &sample,
                   std::int32_t count, float limit) {
    const bool logNormal = results.fitType == model::code(model::FitType::LogNormal);
    const auto checkIndex = [&](int i) {
        const std::size_t size =
            logNormal ? results.classBounds.size() : sample.size();
        if (i < 0 || static_cast<std::size_t>(i) >= size) {
            throw RuntimeError(ErrorCode::SubscriptOutOfRange);
        }
    };
    const auto value = [&](int i) {
        return logNormal ? results.classBounds[static_cast<std::size_t>(i)]
                         : sample[static_cast<std::size_t>(i)];
    };
    // Element 0 stays unused; a count of 0 or less skips both loops and returns 0.
    std::vector<double> p(static_cast<std::size_t>(count > 0 ? count : 0) + 1, 0.0);
    float s = 0.0f;
    for (int i = 1; i <= count; ++i) {
        checkIndex(i);
        const float x = single(static_cast<double>(value(i)) / results.cutValue);
        p[static_cast<std::size_t>(i)] =
            FitPdf(results.fitType, results.fitA, results.fitB, x);
        s = single(static_cast<double>(s) + p[static_cast<std::size_t>(i)]);
    }
    const double n = results.countBelowCut;
    float chi = 0.0f;
    for (int i = 1; i <= count; ++i) {
        // Values at or above the limit add no term, though their density is already part of s.
        if (!(value(i) < limit)) continue;
        // Dividing by s makes the expected values sum to n: p = 0.2, s = 2 and n = 50 give 5.
        const double expected = p[static_cast<std::size_t>(i)] * n / s;
        const double observed = logNormal ? results.classCounts[static_cast<std::size_t>(i)]
                                          : static_cast<double>(i) / n;
        const double fitted = logNormal ? expected : n * p[static_cast<std::size_t>(i)] / s;
        // Also catches s = 0, where 0/0 is not a number. Something observed where the fit expects
        // nothing returns 1e30, a very poor fit, instead of a division by 0.
        if (!(expected > 0.0) || !std::isfinite(expected)) {
            if (observed == 0.0) continue; // nothing expected, nothing seen
            return 1e30f;
        }
        const double d = observed - fitted;
        chi = single(static_cast<double>(chi) + d * d / expected);
    }
    return chi;
}

} // namespace zemlo::montecarlo
