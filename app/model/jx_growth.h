#pragma once
// JX grows the crack cycle by cycle.
#include "model/analysis.h"
#include "model/offered_options.h"

#include <string>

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

// Why JX goes with no growth method but cycle by cycle.
inline constexpr const char *JxGrowsCycleByCycle = "JX grows the crack cycle by cycle";

// The refusal of a run that pairs JX with another growth method.
inline std::string JxMethodRefusal(int16 growthMethod)
{
    return std::string("The run pairs JX with \"") + GrowthMethodCaption(growthMethod) + "\". " +
           JxGrowsCycleByCycle + ":\nchoose \"" + GrowthMethodCaption(GrowthMethod::CycleByCycle) + "\".";
}

} // namespace zemlo::model
