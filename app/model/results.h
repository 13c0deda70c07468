#pragma once
// Result views: what the Monte Carlo result page shows.
#include "model/common.h"

namespace zemlo::model {

struct McsView {
    int16 plotKind = 0; // 0 = distribution
};

} // namespace zemlo::model
