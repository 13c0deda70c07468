/*
 * Turns a range and a mean or minimum into the two extremes, written back into the same loading
 * record.
 */
#include "model/stress_extremes.h"

#include <utility>

namespace zemlo::model {

void setStressExtremes(LoadingData &l)
{
    if (l.stressDefinition != StressDefinition::RangeAndMinimum &&
        l.stressDefinition != StressDefinition::AmplitudeAndMean)
        return; // no definition to work from: the extremes stay
    const float d = static_cast<float>(l.stressDefinition);
    const float a = l.stressRange / d;
    l.maxStress = l.meanOrMinStress + a;
    l.minStress = l.meanOrMinStress + a * (1.0f - d);
    // Range -100 on minimum 50 first gives -50 and 50.
    if (l.maxStress < l.minStress)
        std::swap(l.maxStress, l.minStress);
}

} // namespace zemlo::model
