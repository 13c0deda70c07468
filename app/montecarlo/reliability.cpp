/*
 * Converts a reliability into a reference value or the reverse, as lifeToProbability selects.
 * Without a fit it looks the answer up in the sorted sample; the log-normal case integrates the
 * density step by step, and the Weibull case uses the closed form. Fitted shares are divided by
 * the area of the density on [0, 1] and scaled by failureFraction, with nonPositiveFraction
 * accounted for separately. The fit therefore has to be complete, and fitA, fitB and cutValue must
 * belong together.
 */
#include "montecarlo/reliability.h"

#include "montecarlo/distributions.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <cmath>

namespace zemlo::montecarlo {

namespace {

using platform::ErrorCode;
using platform::RuntimeError;

float single(double v) { return static_cast<float>(v); }

float sampleAt(const std::vector<float> &sample, std::int64_t k) {
    if (k < 0 || static_cast<std::uint64_t>(k) >= sample.size()) {
        throw RuntimeError(ErrorCode::SubscriptOutOfRange);
    }
    return sample[static_cast<std::size_t>(k)];
}

// One step of the marching integration: the trapezoid of the density between
// the previous and the current point.
struct March {
    double sum = 0.0;
    // Starting at 0 takes the density at x = 0 as zero, so pdf is not evaluated there.
    double previous = 0.0;
    void add(double density, float h) {
        // h carries a sign: a step backwards subtracts its area, which keeps sum equal to the
        // integral up to the current x after a reversal.
        sum += (density + previous) * static_cast<double>(h) / 2.0;
        previous = density;
    }
};

// The march cannot move once the step is below the resolution of x; it then
// ends where it stands rather than run on without end.
bool stuck(float x, float h) { return single(static_cast<double>(x) + h) == x; }

} // namespace

double StartingReliability(std::int32_t sampleCount)
{
    double reliability = 0.999;
    // A sample of 500 gives 1 / 500 = 0.002 and so 0.998, while 1000 or more results give 0.999. A
    // count of zero or less also gives 0.999.
    if (sampleCount > 0 && 1.0 / sampleCount > 1.0 - 0.999)
        reliability = 1.0 - 1.0 / sampleCount;
    return reliability;
}

void ReliabilityLife(model::McsResults &r, const std::vector<float> &sample) {
    using model::FitType;
    const auto pdf = [&](float x) { return FitPdf(r.fitType, r.fitA, r.fitB, x); };

    // 1. Total of the fitted density on [0, 1].
    double total = 0.0;
    {
        double previous = 0.0;
        for (float x = 0.0001f; x <= 1.0f; x += 0.0001f) {
            const double d = pdf(x);
            total += (d + previous) * 0.0001 / 2.0;
            previous = d;
        }
    }

    const double f = r.failureFraction;
    const double p = r.nonPositiveFraction;
    const double n = r.sampleCount;
    const bool noFit = r.fitType == model::code(FitType::NoFit);
    // Fitted x is value / cutValue, so multiplying by this scale turns x back into a value.
    const double scale = noFit ? r.maxFinite : r.cutValue;

    // 2. A reference value of 0 converts from the reliability.
    if (r.referenceLife == 0.0f) r.lifeToProbability = 0;

    if (r.lifeToProbability == 0) {
        // 3. Reliability given.
        const double q = 1.0 - r.reliability;
        if (noFit) {
            // The failure share picks the rank: a reliability of 0.75 with 1000 results reads
            // element 250. A reliability of 1 reads element 0.
            const std::int32_t k = platform::toInt32(q * n);
            r.referenceLife = sampleAt(sample, k);
        } else if (r.fitType == model::code(FitType::LogNormal)) {
            if (!(single(q / f) > p)) {
                r.referenceLife = 0.0f;
                return;
            }
            float h = q > 0.0001 ? 0.0001f : 0.00001f;
            float x = h;
            March m;
            for (;;) {
                m.add(pdf(x), h);
                // e is the share still to be covered; the march ends when it is within 0.01
                // percent of q.
                const double e = q - m.sum / total * f - p;
                if (std::fabs(e / q) <= 0.0001) break;
                // Passing the target turns the march round with a tenth of the step, so 0.0001 is
                // followed by -0.00001 and then 0.000001.
                if (e * h <= 0.0) h = -h / 10.0f;
                if (x >= 1.0f || single(static_cast<double>(x) + h) <= 0.0f || stuck(x, h)) break;
                x = single(static_cast<double>(x) + h);
            }
            r.referenceLife = single(static_cast<double>(x) * scale);
        } else if (r.fitType == model::code(FitType::Weibull)) {
            double x = 0.0;
            if (single(q / f) > p) {
                // s is the Weibull survival share, inverted as x = fitA * (-ln s)^(1 / fitB). With
                // q = 0.1, p = 0, f = 0.5 and total = 1, s is 0.8; fitA = 0.8 and fitB = 2 then
                // give x = 0.378. The limits keep s from being negative or above 1, where the
                // power would fail.
                double s = 1.0 - total * (q - p) / f;
                if (s < 0.0) s = std::exp(-6.0);
                if (s > 1.0) s = 1.0;
                x = static_cast<double>(r.fitA) *
                    std::pow(-std::log(s), 1.0 / static_cast<double>(r.fitB));
            }
            r.referenceLife = single(x * scale);
        }
        return;
    }

    // 4. Reference value given.
    const double life = r.referenceLife;
    if (noFit) {
        if (r.referenceLife > r.maxFinite) {
            r.reliability = 0.0;
        } else if (r.referenceLife < r.minValue) {
            r.reliability = 1.0 - p;
        } else {
            for (std::int32_t d = 1; d <= r.failureCount; ++d) {
                if (sampleAt(sample, d) >= r.referenceLife) {
                    // The first result at or above the reference value has d - 1 results before
                    // it: d = 26 of 1000 gives 0.975.
                    r.reliability = 1.0 - static_cast<double>(d - 1) / n;
                    break;
                }
            }
        }
    } else if (r.fitType == model::code(FitType::LogNormal)) {
        const double target = life / scale;
        // Targets up to 0.1 use the finer step because the tolerance below is relative to the
        // target.
        float h = single(0.1) >= single(target) ? 0.00001f : 0.0001f;
        float x = h;
        March m;
        for (;;) {
            m.add(pdf(x), h);
            if (single(std::fabs(1.0 - static_cast<double>(x) * scale / life)) <= 0.0001f) break;
            // The march turns when x has passed the target in the direction of travel, from either
            // side.
            if (single((static_cast<double>(x) - target) * h) >= 0.0f) h = -h / 10.0f;
            if (x >= 1.0f || single(static_cast<double>(x) + h) <= 0.0f || stuck(x, h)) break;
            x = single(static_cast<double>(x) + h);
        }
        r.reliability = 1.0 - m.sum / total * f - p;
    } else if (r.fitType == model::code(FitType::Weibull)) {
        const double s = std::exp(-std::pow(life / scale / static_cast<double>(r.fitA),
                                            static_cast<double>(r.fitB)));
        // Reverses the Weibull conversion above: s = 0.8 with f = 0.5, total = 1 and p = 0 gives
        // back 0.9.
        r.reliability = 1.0 - (1.0 - s) * f / total - p;
    }
}

} // namespace zemlo::montecarlo
