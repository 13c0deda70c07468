#pragma once
// The range of crack sizes and aspect ratios that a computation accepts for
// the committed geometry.
#include "model/state.h"

namespace zemlo::engine {

// Sets Crack.minSize / maxSize / minAspect / maxAspect for the committed
// geometry and pulls the entered initial crack (up to the smallest size), the
// final crack (to the largest size when outside the range) and the aspect
// ratio into them.
void SetCrackLimits(model::ProgramState &state);

} // namespace zemlo::engine
