#pragma once
// The extremes of a loading given by a range and a mean or minimum: with
// d the stress definition (1 range and minimum, 2 amplitude and mean) and
// a = range / d, the largest stress is meanOrMin + a and the smallest
// meanOrMin + a × (1 − d); when the first comes out below the second the
// two are exchanged, so that maxStress is never below minStress.
#include "model/loading.h"

namespace zemlo::model {

void setStressExtremes(LoadingData &loading);

} // namespace zemlo::model
