/*
 * Draws the random factors for a Monte Carlo run and sorts samples. SeedStreams has to set the
 * stream states before the first draw; RandomSample then advances the state it is handed through
 * NextUniform, turns the uniform number into a value of the chosen distribution and repeats until
 * that value lies within the limits. All that carries over from one call to the next, the state
 * and vars.lastUniform, belongs to the caller. An extra draw therefore shifts the later samples of
 * that variable.
 */
#include "montecarlo/sampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace zemlo::montecarlo {

using platform::ErrorCode;
using platform::RuntimeError;

namespace {

float single(double v) { return static_cast<float>(v); }

// Element 0 is a filler so that the variable number indexes the table directly.
constexpr std::array<double, 10> kFixedSeeds{
    0.0,                                      // no variable
    12665343.453546, 3413432.0,  421343.0,    // C, n, Kc
    3211233.55,      16147783.22223, 1033522.45346, // Kth, K', Kt
    1476783.23,      6147783.22223,  17423431.453546, // crack size, a/c, k
};

const char *variableName(std::int16_t v) {
    static constexpr std::array<const char *, 10> kNames{
        "",
        "growth constant C",
        "growth exponent n",
        "fracture toughness KIc",
        "threshold DKth",
        "cyclic strength coefficient K'",
        "stress concentration factor Kt",
        "initial crack size",
        "crack shape a/c",
        "loading scaling factor k",
    };
    return v >= 1 && v <= 9 ? kNames[static_cast<std::size_t>(v)] : "random variable";
}

// Seven significant digits show a Single as it was typed: 0.05 prints as 0.05, without the digits
// its conversion to double adds.
std::string plain(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

[[noreturn]] void rangeHoldsNoSample(std::int16_t v, float xMin, float xMax) {
    throw SamplingRangeError(
        v, std::string("No sample of the ") + variableName(v) +
               " lies within its truncation limits (Xmin = " + plain(xMin) +
               ", Xmax = " + plain(xMax) + "). Please widen the limits.");
}

} // namespace

SamplingRangeError::SamplingRangeError(std::int16_t variable, const std::string &what)
    : RuntimeError(ErrorCode::InvalidArgument, what), variable_(variable) {}

// floor, unlike a truncating remainder, keeps the result non-negative for a negative y too.
double NextUniformMod(double y) {
    return y - kStreamModulus * std::floor(y / kStreamModulus);
}

// With offset 0 the Kc stream goes from 421343 to 421343 * 16807 = 7081511801, less 3 * 2^31 =
// 639060857, which returns about 0.2976.
double NextUniform(double &state) {
    state = NextUniformMod(kStreamMultiplier * state);
    return state / kStreamModulus;
}

double FixedSeed(std::int16_t variable) {
    if (variable < 1 || variable > 9) throw RuntimeError(ErrorCode::SubscriptOutOfRange);
    return kFixedSeeds[static_cast<std::size_t>(variable)];
}

double &StreamState(model::McsSeeds &seeds, std::int16_t variable) {
    switch (variable) {
    case 1: return seeds.c;
    case 2: return seeds.n;
    case 3: return seeds.kc;
    case 4: return seeds.kth;
    case 5: return seeds.kPrime;
    case 6: return seeds.kt;
    case 7: return seeds.crackSize;
    case 8: return seeds.aspectRatio;
    case 9: return seeds.stressScale;
    default: throw RuntimeError(ErrorCode::SubscriptOutOfRange);
    }
}

// The sum is not reduced here; the first NextUniform does that. The antithetic memory lives in
// RandomVars and is not reset, so an exact repeat also needs lastUniform back at 0.
void SeedStreams(model::McsSeeds &seeds, float offset) {
    for (std::int16_t v = 1; v <= 9; ++v) {
        StreamState(seeds, v) = FixedSeed(v) + static_cast<double>(offset);
    }
}

// Each half works from its nearer tail, so u and 1 - u give deviates of opposite sign: 0.975 gives
// about 1.96, 0.025 about -1.96.
double SamplerNormalDeviate(double u) {
    if (u > 0.5) {
        const double t = std::sqrt(-2.0 * std::log(1.0 - u));
        return t - (2.30753 + 0.27061 * t) / (1.0 + 0.99229 * t + 0.04481 * t * t);
    }
    const double t = std::sqrt(-2.0 * std::log(u));
    return -t + (2.30753 + 0.27061 * t) / (1.0 + 0.99229 * t + 0.04481 * t * t);
}

double RandomSample(model::RandomVars &vars, std::int16_t type, std::int16_t v, double &state) {
    if (v < 0 || v >= model::kRandomVarSlots) throw RuntimeError(ErrorCode::SubscriptOutOfRange);
    const auto i = static_cast<std::size_t>(v);
    // A reference, so the memory outlasts the call; 0 means that no partner is waiting.
    float &last = vars.lastUniform[i];
    {
        const float xMin = vars.xMin[i];
        const float xMax = vars.xMax[i];
        // Written as a negation so that a limit that is not a number is refused too, before the
        // stream moves.
        if (!(xMin <= xMax)) rangeHoldsNoSample(v, xMin, xMax);
    }
    double u = 0.0;
    for (long attempt = 0; attempt < kMaxSampleAttempts; ++attempt) {
        // 1. The uniform number: a new pair, or the partner 1 - u.
        if (single(u) == last || !(last > 0.0f)) u = NextUniform(state);
        // After a first candidate is rejected, single(u) equals last, so the stream has just
        // advanced although the partner replaces that number here. The partner comes from the
        // rounded Single, not from the double u.
        if (last > 0.0f) {
            u = 1.0 - static_cast<double>(last);
            last = 0.0f;
        } else {
            last = single(u);
        }
        // 2. Standard parameters with the sampler's correction.
        const double a = vars.a[i];
        const double b = vars.b[i];
        const double c = vars.cov[i];
        const float xMin = vars.xMin[i];
        const float xMax = vars.xMax[i];
        double x;
        switch (type) {
        case 1: { // Normal
            // With a = 1, b = 0.1, cov = 0.1 and u = 0.5, a1 is 0.9828, the deviate about 0 and x
            // about 0.9828 * 1.1 = 1.081.
            const double a1 = single(a / (1.0 + 0.175 * c));
            const double b1 = single(b * (1.0 - 0.15 * c));
            const double d = single(a1 + b1 * SamplerNormalDeviate(u));
            x = single(d * (1.0 + b));
            break;
        }
        case 2: { // LogNormal
            const double a1 = single(a - 0.1 * c);
            const double b1 = single(b / (1.0 - 0.2 * c));
            const double d = single(a1 + b1 * SamplerNormalDeviate(u));
            x = std::exp(static_cast<double>(single(d + b)));
            break;
        }
        case 3: { // Weibull
            const double b1 = single(b * (1.0 - 0.15 * c));
            // Equals a * (-ln u)^(1 / b1), so x falls as u grows, the reverse of the other types.
            x = std::exp((1.0 / b1) * std::log(-std::pow(a, b1) * std::log(u)));
            break;
        }
        case 4: { // Exponential
            const double a1 = single(a - 0.2 * c);
            const double b1 = single(b * (1.0 - 0.5 * c));
            x = a1 - std::log(1.0 - u) / b1;
            break;
        }
        case 5: // Uniform
            x = xMin + u * (static_cast<double>(xMax) - xMin);
            break;
        default:
            // Reached after the uniform number is taken, so the stream or the antithetic memory
            // has already changed.
            throw RuntimeError(ErrorCode::InvalidArgument,
                               std::string("The ") + variableName(v) +
                                   " has no distribution to sample.");
        }
        // 4. Truncation; a value equal to a limit is accepted. A candidate
        // that is not a number (a logarithm of 0) lies within no limits.
        if (x >= xMin && x <= xMax) return x;
    }
    rangeHoldsNoSample(v, vars.xMin[i], vars.xMax[i]);
}

// Element 0 stays in place, so n elements need a vector of at least n + 1.
void ShellSortSample(std::vector<float> &a, std::int32_t n) {
    if (n > 0 && static_cast<std::size_t>(n) >= a.size()) {
        throw RuntimeError(ErrorCode::SubscriptOutOfRange);
    }
    if (n < 2) return;
    // O(N log N) whatever the order of the file: a gap sequence halved down to
    // one degrades to exchange passes on some orders. The order is total, so
    // the result does not depend on the algorithm: -0 before +0, and a value
    // that is not a number (which no reader lets in) last.
    const auto before = [](float x, float y) {
        // Two values that are not numbers compare as equal, which keeps the strict ordering
        // std::sort requires.
        if (std::isnan(y)) return !std::isnan(x);
        if (std::isnan(x)) return false;
        if (x == y) return std::signbit(x) && !std::signbit(y);
        return x < y;
    };
    std::sort(a.begin() + 1, a.begin() + 1 + n, before);
}

} // namespace zemlo::montecarlo
