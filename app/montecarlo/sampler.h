#pragma once
// Random streams and the sampler of the random factors. Each of the nine
// random variables has a stream of its own: a multiplicative congruential
// generator (multiplier 16807, modulus 2^31) whose state is a non-negative
// double below 2^31, not necessarily an integer. Samples come in antithetic
// pairs (u, 1 - u), by inverse distribution functions with a fixed correction
// of the standard parameters, truncated by rejection.
#include "model/montecarlo.h"
#include "platform/numbers/errors.h"

#include <cstdint>
#include <vector>

namespace zemlo::montecarlo {

inline constexpr double kStreamModulus = 2147483648.0; // 2^31
inline constexpr double kStreamMultiplier = 16807.0;

// y reduced modulo 2^31: y - 2^31 * floor(y / 2^31).
double NextUniformMod(double y);

// Advances a stream state one step and returns its uniform number in [0, 1).
double NextUniform(double &state);

// The fixed seed of a variable's stream (variables 1 to 9).
double FixedSeed(std::int16_t variable);

// The state of a variable's stream (variables 1 to 9); SubscriptOutOfRange
// for any other index.
double &StreamState(model::McsSeeds &seeds, std::int16_t variable);

// Sets every stream to its fixed seed plus the random-start offset of a run
// (0 without random start, so that such a run repeats its sample exactly).
void SeedStreams(model::McsSeeds &seeds, float offset);

// The standard normal deviate of a uniform number by the sampler's rational
// approximation (absolute error below 4.5e-4).
double SamplerNormalDeviate(double u);

// Raised when the truncation limits of a variable admit no sample (a range no
// sample reaches, Xmin above Xmax, or limits outside the distribution's
// support). The run driver shows what() to the user.
class SamplingRangeError : public platform::RuntimeError {
public:
    SamplingRangeError(std::int16_t variable, const std::string &what);
    std::int16_t variable() const noexcept { return variable_; }

private:
    std::int16_t variable_;
};

// Number of candidates the sampler tries for one sample before it gives up
// with SamplingRangeError.
inline constexpr long kMaxSampleAttempts = 1000000;

// One factor of variable v of type Normal (1) to Uniform (5), from the
// definitions of vars (elements v of a, b, cov, xMin, xMax) and the stream
// state, which advances. Keeps the antithetic memory vars.lastUniform[v].
double RandomSample(model::RandomVars &vars, std::int16_t type, std::int16_t v, double &state);

// Sorts elements 1 to n of the sample into ascending order in place, in
// O(n log n) time whatever the order. SubscriptOutOfRange when the array has
// no element n.
void ShellSortSample(std::vector<float> &cycleRanges, std::int32_t n);

} // namespace zemlo::montecarlo
