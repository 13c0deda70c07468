#pragma once
// The histogram of the fitted range of the sorted results and the fit of a
// distribution to value / cutValue: the Beta distribution of the moment
// estimates (NoFit), the log-normal or the Weibull distribution.
#include "model/state.h"

#include <cstdint>

namespace zemlo::montecarlo {

// What FitLifeDistr reports besides the fields of McsResults it writes.
struct FitOutputs {
    float maxClassCount = 0.0f; // largest count of a class
    std::int16_t classCount = 0; // number of classes, 15 to 30
    std::int32_t total = 0;      // results counted in the classes
    float width = 0.0f;          // class width
    float mean = 0.0f;           // mean of the positive results up to the cut
};

// Builds the histogram of the results up to McsResults.cutValue
// (McsResults.classBounds, classCounts, classReliability, failureFraction)
// and fits McsResults.fitType (McsResults.fitA, fitB). A range without
// scatter cannot be fitted: "Deterministic Fatigue Life!" and RunResult.status
// ResultsFileError (-3).
FitOutputs FitLifeDistr(model::ProgramState &s);

// Most steps FindLeftTail takes before it stops where it stands.
inline constexpr int kMaxLeftTailSteps = 1000;

// Lowers McsResults.upperCut step by step while the chi-square of the fit
// below the mean improves, re-evaluating the results at every step.
void FindLeftTail(model::ProgramState &s);

} // namespace zemlo::montecarlo
