// Effective growth constants and the da/dN segment of a stress intensity range.
#include "engine/growthconstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zemlo::engine {
namespace {

using namespace zemlo::model;

// The da/dN segments are left as ProgramState constructs them, so the bounds, C, n and gamma of
// each segment that the tests below rely on are its defaults. Changing those defaults breaks the
// segment tests.
ProgramState material(std::int16_t law, std::int16_t meanStress, float r)
{
    ProgramState s;
    s.analysisOptions.law = law;
    s.analysisOptions.meanStress = meanStress;
    s.materialData.stressRatio = r;
    s.runMaterial.c = 1.0e-11;
    s.runMaterial.n = 3.0f;
    s.runMaterial.kth = 6.0f;
    return s;
}

TEST(SetEffectiveGrowthConstants, MeanStressFactorByLawAndRatio)
{
    struct Case {
        std::int16_t law, meanStress;
        float r;
        double e;
    };
    // For Paris and Custom the factor is 1.5 - R: R = -1 gives 2.5 and R = 0 gives 1.5. Without
    // the cap, R = 0.7 would give 0.8. The other laws stay at 1 whatever the ratio.
    const Case cases[] = {
        {GrowthLaw::Paris, EffectOption::Account, 0.5f, 1.0},  // R capped at 0.5
        {GrowthLaw::Paris, EffectOption::Account, 0.7f, 1.0},
        {GrowthLaw::Paris, EffectOption::Account, 0.0f, 1.5},
        {GrowthLaw::Paris, EffectOption::Account, -1.0f, 2.5},
        {GrowthLaw::Custom, EffectOption::Account, 0.0f, 1.5},
        {GrowthLaw::Forman, EffectOption::Account, 0.0f, 1.0},
        {GrowthLaw::Walker, EffectOption::Account, 0.0f, 1.0},
        {GrowthLaw::TwoParam, EffectOption::Account, 0.0f, 1.0},
        {GrowthLaw::Paris, EffectOption::Neglect, 0.0f, 1.0},
    };
    for (const Case &c : cases) {
        ProgramState s = material(c.law, c.meanStress, c.r);
        EXPECT_EQ(MeanStressFactor(s), static_cast<float>(c.e)) << c.law << " " << c.r;
        SetEffectiveGrowthConstants(s);
        // The factor moves from the range into the constants: C (e ΔK)^n = (C e^n) ΔK^n. With e =
        // 1.5, C becomes 3.375e-11 and the threshold 6 / 1.5 = 4. Both comparisons are exact, so
        // the result must be computed in double and narrowed to float once.
        EXPECT_EQ(s.runMaterial.effectiveC, static_cast<float>(std::pow(c.e, 3.0) * 1.0e-11)) << c.law << " " << c.r;
        EXPECT_EQ(s.runMaterial.effectiveKth, static_cast<float>(6.0 / c.e)) << c.law << " " << c.r;
    }
}

TEST(GetDaDnSegmentConstants, SegmentBoundsWithoutCorrection)
{
    // Segments from 4, 14 and 24 MPa√m; the run's C and n are twice and 1.1
    // times segment 1's, so every segment moves in proportion.
    ProgramState s = material(GrowthLaw::Custom, EffectOption::Neglect, 0.0f);
    s.runMaterial.c = 2.0 * 6.9e-12;
    s.runMaterial.n = 3.3f;
    s.materialData.gamma = 0.5f;
    struct Case {
        float deltaK;
        int segment;
    };
    // A bound belongs to the segment below it: 14 is still in segment 1, the next float up in
    // segment 2. A range under the first start of 4 also takes segment 1.
    const Case cases[] = {{2.0f, 1}, {4.0f, 1}, {14.0f, 1}, {std::nextafter(14.0f, 20.0f), 2}, {24.0f, 2}, {30.0f, 3}};
    for (const Case &c : cases) {
        double cOut = 0.0;
        float n = 0.0f, third = 0.0f;
        GetDaDnSegmentConstants(s, c.deltaK, cOut, n, third);
        const int i = c.segment;
        // For segment 2, C is 2 x 4.07e-12 = 8.14e-12 and n is 3.3 x 3.2 / 3 = 3.52.
        EXPECT_DOUBLE_EQ(cOut, 2.0 * 6.9e-12 * s.daDnSegments.c[i] / 6.9e-12) << c.deltaK;
        EXPECT_FLOAT_EQ(n, 3.3f * s.daDnSegments.n[i] / 3.0f) << c.deltaK;
        EXPECT_FLOAT_EQ(third, 0.5f * s.daDnSegments.gamma[i] / 0.5f) << c.deltaK;
    }
}

TEST(GetDaDnSegmentConstants, BoundsScaledByTheMeanStressFactor)
{
    // e = 1.5: the bound 14 becomes 14 / 1.5 in single precision, and C takes e^n
    // with the n of the chosen segment.
    ProgramState s = material(GrowthLaw::Custom, EffectOption::Account, 0.0f);
    // Equal to segment 1's C, as n = 3 is to its n, so the proportion is one and segment 2 returns
    // its own constants.
    s.runMaterial.c = 6.9e-12;
    const float bound = static_cast<float>(14.0 / 1.5);
    double c = 0.0;
    float n = 0.0f, third = 0.0f;
    GetDaDnSegmentConstants(s, bound, c, n, third);
    EXPECT_EQ(n, 3.0f);
    EXPECT_DOUBLE_EQ(c, std::pow(1.5, 3.0) * 6.9e-12);
    GetDaDnSegmentConstants(s, std::nextafter(bound, 20.0f), c, n, third);
    EXPECT_FLOAT_EQ(n, 3.2f);
    // The exponent is the returned float n, widened, because a double 3.2 would differ by more
    // than the tolerance.
    EXPECT_NEAR(c, std::pow(1.5, static_cast<double>(n)) * 4.07e-12, 1e-24);
}

TEST(GetDaDnSegmentConstants, OneSegmentGivesTheRunValues)
{
    ProgramState s = material(GrowthLaw::Paris, EffectOption::Account, -1.0f);
    // With the count at 1, even 100, far above the default bound of 24, must not select another
    // segment.
    s.daDnSegments.count = 1;
    for (float deltaK : {1.0f, 10.0f, 100.0f}) {
        double c = 0.0;
        float n = 0.0f, third = 0.0f;
        GetDaDnSegmentConstants(s, deltaK, c, n, third);
        EXPECT_EQ(n, 3.0f);
        EXPECT_DOUBLE_EQ(c, std::pow(2.5, 3.0) * 1.0e-11);
    }
}

TEST(GetDaDnSegmentConstants, LawWithoutThirdConstant)
{
    // A custom curve whose gamma column is empty must not fail on 0 / 0.
    ProgramState s = material(GrowthLaw::Custom, EffectOption::Neglect, 0.0f);
    s.daDnSegments.gamma = {};
    s.materialData.gamma = 0.0f;
    double c = 0.0;
    // Starting at 1 proves that the call itself writes the 0.
    float n = 0.0f, third = 1.0f;
    ASSERT_NO_THROW(GetDaDnSegmentConstants(s, 20.0f, c, n, third));
    EXPECT_EQ(third, 0.0f);
    EXPECT_FLOAT_EQ(n, 3.2f);
}

} // namespace
} // namespace zemlo::engine
