#pragma once
// Reliability level and reference value of the Monte Carlo results: the
// results page gives one of the two and this finds the other, with the
// fitted distribution of value / cutValue or, without a fit, with the sorted
// sample itself.
#include "model/montecarlo.h"

#include <cstdint>
#include <vector>

namespace zemlo::montecarlo {

// Updates results.referenceLife from results.reliability when
// results.lifeToProbability is 0 (a reference value of 0 always converts this
// way), else results.reliability from results.referenceLife. Reads the fit
// and the shares of McsResults as the fit leaves them, and the sorted sample
// (elements 1 to N; element 0 is 0).
void ReliabilityLife(model::McsResults &results, const std::vector<float> &sample);

// The reliability the results page starts from for a sample of N: 0.999, or
// 1 - 1/N where the sample is too small to hold a failure share of 0.001.
double StartingReliability(std::int32_t sampleCount);

} // namespace zemlo::montecarlo
