// The shared records: widths, start values and the independence of copies.
#include "model/state.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace zemlo::model {
namespace {

// Stored widths that files and the engine rely on.
static_assert(std::is_same_v<decltype(Crack::step), float>);
static_assert(std::is_same_v<decltype(Crack::depth), double>);
static_assert(std::is_same_v<decltype(RunMaterial::c), double>);
static_assert(std::is_same_v<decltype(RunMaterial::effectiveC), float>);
static_assert(std::is_same_v<decltype(Geometry::loadScale), std::int16_t>);
static_assert(std::is_same_v<decltype(LoadingData::blockVolume), std::int32_t>);
static_assert(std::is_same_v<decltype(DaDnSegments::c)::value_type, double>);
static_assert(std::is_same_v<decltype(DaDnSegments::ktr)::value_type, float>);
static_assert(std::tuple_size_v<decltype(CrackLoading::x)> == 152);
static_assert(std::tuple_size_v<decltype(LoadingData::levelValues)> == 9);
static_assert(std::tuple_size_v<decltype(Dimensions::thickness)> == 7);

TEST(ProgramState, StartsWithTheDefinedStartValues)
{
    ProgramState s;
    // Committed and pending options differ in the growth method.
    EXPECT_EQ(s.analysisOptions.growthMethod, GrowthMethod::CrackIncrement);
    EXPECT_EQ(s.pendingOptions.growthMethod, GrowthMethod::CycleByCycle);
    EXPECT_EQ(s.analysisOptions.meanStress, EffectOption::Account);
    // The crack-loading table starts as the linear loading (points 1 and 2).
    EXPECT_EQ(s.crackLoading.count, 2);
    EXPECT_EQ(s.crackLoading.x[1], 0.0);
    EXPECT_EQ(s.crackLoading.x[2], 1.0);
    EXPECT_EQ(s.crackLoading.value[1], 1.0);
    EXPECT_EQ(s.crackLoading.value[2], 1.0);
    EXPECT_EQ(s.crackLoading.name, "Linear");
    EXPECT_EQ(s.crackLoading.sref, 50.0f);
    EXPECT_EQ(s.residualStress.count, 0);
    EXPECT_EQ(s.residualStress.sref, 100.0f);
    // The embedded crack keeps its own dimensions; element 0 holds nothing.
    EXPECT_EQ(s.dimensions.thickness[GeometryClass::EmbeddedCrack], 100.0);
    EXPECT_EQ(s.dimensions.width[GeometryClass::EmbeddedCrack], 1.0e6);
    EXPECT_EQ(s.dimensions.thickness[0], 0.0);
    // Three da/dN segments; element 0 stays 0.
    EXPECT_EQ(s.daDnSegments.count, 3);
    EXPECT_EQ(s.daDnSegments.c[2], 4.07e-12);
    EXPECT_EQ(s.daDnSegments.ktr[3], 24.0f);
    EXPECT_EQ(s.daDnSegments.ktr[0], 0.0f);
    // A symmetric constant-amplitude loading of range 100 MPa.
    EXPECT_EQ(s.loadingData.maxStress, 50.0f);
    EXPECT_EQ(s.loadingData.minStress, -50.0f);
    EXPECT_EQ(s.loadingData.blockVolume, 500);
    EXPECT_EQ(s.geometryNames.weldUpper[WeldType::Cruciform], "CRUCIFORM JOINT");
    EXPECT_EQ(s.geometryNames.cylinderSideUpper[CylinderSide::Internal], "INTERNAL ");
    // Records without a start value of their own hold zero until start-up.
    EXPECT_EQ(s.runMaterial.c, 0.0);
    EXPECT_EQ(s.runState.kalvetA, nullptr);
    EXPECT_EQ(s.mcsResults.sampleCount, 0);
}

TEST(ProgramState, CopiesAreIndependent)
{
    ProgramState original;
    ProgramState pass = original;
    pass.crackLoading.x[3] = 5.0;
    pass.loadSequence.points.assign(10, 1.0f);
    pass.geometry.width = 1.0;
    pass.materialDatabase.c[20][10][4] = 1.0;
    EXPECT_EQ(original.crackLoading.x[3], 0.0);
    EXPECT_TRUE(original.loadSequence.points.empty());
    EXPECT_EQ(original.geometry.width, 100.0);
    EXPECT_EQ(original.materialDatabase.c[20][10][4], 0.0);
}

} // namespace
} // namespace zemlo::model
