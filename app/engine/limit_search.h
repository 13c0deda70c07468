#pragma once
// Search for the tolerable crack (the driving stress intensity range reaches
// the threshold) and the critical crack (the maximum K reaches the fracture
// toughness).
#include "engine/context.h"

namespace zemlo::engine {

// Who asks for the search. The growth run keeps the loading's maximum and
// minimum stress exchanged when the crack-loading K is negative (its later
// steps read them, and it puts them back at its end); the analysis pass of
// the TolerableCrack and CriticalCrack targets gets them back as they were.
enum class LimitSearchCaller { AnalysisPass, GrowthRun };

enum class LimitSearchStatus {
    // Ended by a stop rule: the limit size found, or a size limit with "<" or
    // ">" and " (AL)"; a threshold of 0 gives the size 0.
    Completed,
    // K(a) jumps across the limit by more than the stop tolerance: the step
    // shrank to the resolution of the crack size, and the limit size is the
    // smallest size tried at which the limit is reached.
    LimitAtJump,
    // A driving value that is not a number: no limit size (0, no relation).
    NotANumber,
    // The bound on the number of trials was reached: no limit size.
    TrialLimit,
    // AnalysisOptions.target is neither TolerableCrack nor CriticalCrack:
    // nothing was done.
    NotASearchTarget,
};

// Steps the crack up from Crack.minSize, reversing and shortening the step
// at every crossing of the limit, and writes RunResult.limitSize,
// limitRelation and limitMarker. Errors of the stress intensity factor
// dispatch go to the caller (the loading's stresses are put back first when
// the caller is the analysis pass).
LimitSearchStatus FindLimitCrackSize(EngineContext &ctx,
                                     LimitSearchCaller caller = LimitSearchCaller::AnalysisPass);

} // namespace zemlo::engine
