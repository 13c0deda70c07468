// The Monte Carlo records keep the program's number widths and start empty:
// start-up, not construction, gives the defaults.
#include "model/montecarlo.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace zemlo::model {
namespace {

// Guards the Monte Carlo records in two stages. The assertions stop the build when an element type
// changes width, and the test then reads freshly constructed records and the numeric codes of
// three enumerators. The records are built directly, with no start-up code run first, so a value
// other than zero would have to come from a member initialiser.
static_assert(std::is_same_v<decltype(RandomVars::cov)::value_type, float>);
static_assert(std::is_same_v<decltype(RandomVars::type)::value_type, std::int16_t>);
static_assert(std::is_same_v<decltype(Nominal::c), double>);
static_assert(std::is_same_v<decltype(Nominal::n), float>);
static_assert(std::is_same_v<decltype(McsResults::reliability), double>);
static_assert(std::is_same_v<decltype(McsResults::sampleCount), std::int32_t>);
static_assert(std::is_same_v<decltype(McsOptions::sampleSize), std::int32_t>);

TEST(MonteCarloRecords, StartEmpty) {
    RandomVars vars;
    for (int i = 0; i < kRandomVarSlots; ++i) {
        EXPECT_EQ(vars.type[i], 0);
        EXPECT_EQ(vars.cov[i], 0.0f);
        EXPECT_EQ(vars.lastUniform[i], 0.0f);
    }
    McsResults results;
    EXPECT_EQ(results.sampleCount, 0);
    EXPECT_EQ(results.reliability, 0.0);
    EXPECT_TRUE(results.fileName.empty());
    EXPECT_EQ(results.classBounds.size(), 52u);
    EXPECT_EQ(results.classCounts[51], 0.0f);
    McsSeeds seeds;
    EXPECT_EQ(seeds.stressScale, 0.0);
    // The number serves as an array index, so renumbering the enumerator would silently address
    // another variable's element.
    EXPECT_EQ(slot(RandomVariable::StressScale), 9);
    EXPECT_EQ(code(DistributionType::Dependent), -1);
    EXPECT_EQ(code(FitType::Weibull), 3);
}

} // namespace
} // namespace zemlo::model
