#pragma once
// JX grows the crack cycle by cycle.
#include "model/analysis.h"

namespace zemlo::model {

// A set that pairs JX with another growth method (a job file of an older
// build) is brought back to cycle by cycle, with its tag; true when it was
// changed.
inline bool keepJxCycleByCycle(AnalysisOptions &a)
{
    if (a.jxModel != 1 || a.growthMethod == GrowthMethod::CycleByCycle)
        return false;
    a.growthMethod = GrowthMethod::CycleByCycle;
    a.growthMethodTag = "/C-C/JX";
    return true;
}

} // namespace zemlo::model
