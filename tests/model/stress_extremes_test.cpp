/*
 * Runs setStressExtremes on a table of stress ranges, each paired with a mean or a minimum, and
 * compares the maximum and minimum it leaves in the loading record.
 */
#include "model/stress_extremes.h"

#include <gtest/gtest.h>

using namespace zemlo;

TEST(StressExtremes, FromRangeAndMeanOrMinimum)
{
    struct Case {
        model::int16 definition;
        float range, meanOrMin, max, min;
    };
    // A mean takes half the range either side, 30 + 50 = 80 and 30 - 50 = -20; a minimum takes it
    // whole, -20 + 100 = 80.
    const Case cases[] = {
        {model::StressDefinition::AmplitudeAndMean, 100, 0, 50, -50},   // the start-up loading
        {model::StressDefinition::AmplitudeAndMean, 100, 30, 80, -20},
        {model::StressDefinition::RangeAndMinimum, 100, -20, 80, -20},
        {model::StressDefinition::RangeAndMinimum, -100, 10, 10, -90},  // reversed: exchanged
        {model::StressDefinition::AmplitudeAndMean, -100, 10, 60, -40}, // reversed: exchanged
    };
    for (const Case &c : cases) {
        model::LoadingData l;
        l.stressDefinition = c.definition;
        l.stressRange = c.range;
        l.meanOrMinStress = c.meanOrMin;
        model::setStressExtremes(l);
        // Exact comparison holds because these whole numbers and their halves have no rounding in
        // float.
        EXPECT_EQ(l.maxStress, c.max) << c.definition << " " << c.range << " " << c.meanOrMin;
        EXPECT_EQ(l.minStress, c.min) << c.definition << " " << c.range << " " << c.meanOrMin;
    }
}
