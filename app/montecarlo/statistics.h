#pragma once
// Read-back and evaluation of the Monte Carlo results: the values of a
// results file are classified (failures, suspensions, run-outs), summarised
// once, checked for what an evaluation needs, sorted (the file is rewritten
// sorted) and cut at the upper cut of the fitted range, whose mean and
// standard deviation follow.
#include "model/state.h"

#include <cstdint>

namespace zemlo::montecarlo {

// Most times the upper cut is enlarged by a tenth before the evaluation
// gives up for want of results below it.
inline constexpr int kMaxUpperCutRetries = 100000;

// Reads McsResults.fileName into McsResults (unless the sample is already in
// memory: McsResults.sorted 1 with N above 0) and evaluates it with the
// current McsResults.upperCut. A refusal shows its message and sets
// RunResult.status to ResultsFileError (-3); otherwise the status is left as
// it was (0 after a fresh read). A file that cannot be read or is not a
// results file is refused with a message that says why.
void ReadMcsResults(model::ProgramState &s);

// True for the crack growth target with the final-life criterion, whose
// results are crack sizes at the reference life.
bool FinalLifeResults(const model::ProgramState &s);

} // namespace zemlo::montecarlo
