// Straight-fronted cylinder cracks through the library loaded at run time:
// published geometry factors, the reference stresses the fits are made for,
// and calls whose coefficients are undefined.
#include "libs/zemlosif/cylinder_call.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace zemlosif_test;

namespace {

Points straight(const char *name, double x, const Distribution &d, Points entry = {})
{
    return call(name, x * kT, 0.0, kT, 0.0, d, entry);
}

} // namespace

TEST(StraightFrontedCylinderCracks, ReproduceThePublishedGeometryFactors)
{
    struct Row {
        double x, extAxial, dblIntAxial, intCircumf, intCircumfRising;
    };
    const Row rows[] = {
        {0.05, 1.14904, 1.10653, 1.08001, 0.03496}, {0.1, 1.19598, 1.12588, 1.06341, 0.06720},
        {0.3, 1.41802, 1.38105, 1.05980, 0.19793},  {0.5, 1.78709, 1.80609, 1.12109, 0.34714},
        {0.8, 2.60590, 2.80778, 1.54296, 0.72712},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE("a/t = " + std::to_string(r.x));
        EXPECT_TRUE(printsAs(straight("ExtAxial", r.x, uniform()).fA, r.extAxial, 5));
        EXPECT_TRUE(printsAs(straight("DblIntAxial", r.x, uniform()).fA, r.dblIntAxial, 5));
        EXPECT_TRUE(printsAs(straight("IntCircumf", r.x, uniform()).fA, r.intCircumf, 5));
        EXPECT_TRUE(printsAs(straight("IntCircumf", r.x, risingThroughWall()).fA, r.intCircumfRising, 5));
    }
}

TEST(StraightFrontedCylinderCracks, TheTwoAxialFitsJumpAtOneTenth)
{
    // x = 0.1 belongs to the shallow fit; just above it the deep fit takes over.
    const double above = 0.1 * (1.0 + 1e-12);
    EXPECT_TRUE(printsAs(straight("ExtAxial", 0.1, uniform()).fA, 1.19598, 5));
    EXPECT_TRUE(printsAs(straight("ExtAxial", above, uniform()).fA, 1.18700, 5));
    EXPECT_TRUE(printsAs(straight("DblIntAxial", 0.1, uniform()).fA, 1.12588, 5));
    EXPECT_TRUE(printsAs(straight("DblIntAxial", above, uniform()).fA, 1.12972, 5));
}

TEST(StraightFrontedCylinderCracks, StressRisingThroughTheWallGivesTheLinearFactor)
{
    // F1 of the axial fits (stress sigma0 x/t), written out here from the
    // published coefficients: shallow (x <= 0.1) and deep.
    auto extF1 = [](double x) {
        return x <= 0.1 ? 9.07986e-05 + 0.676241 * x + 0.310302 * x * x
                        : 0.0243751 + x * (0.200288 + x * (3.42782 + x * (-8.87021 + x * (12.4676 + x * -5.89425))));
    };
    auto dblF1 = [](double x) {
        return x <= 0.1 ? 0.0002291 + 0.66207 * x + 0.224015 * x * x
                        : -0.009535 + x * (0.866583 + x * (-1.35905 + x * (5.89469 + x * (-7.68059 + x * 4.2599))));
    };
    for (double x : {0.02, 0.07, 0.1, 0.15, 0.35, 0.6, 0.85}) {
        SCOPED_TRACE("a/t = " + std::to_string(x));
        EXPECT_NEAR(straight("ExtAxial", x, risingThroughWall()).fA, extF1(x), 1e-9);
        // The double crack carries 9.6 and 12.8 in single precision: a few 1e-8.
        EXPECT_NEAR(straight("DblIntAxial", x, risingThroughWall()).fA, dblF1(x), 1e-6);
    }
}

TEST(StraightFrontedCylinderCracks, UndefinedCoefficientsAddNothingAndSetFToZero)
{
    // a = 0 makes the coefficients undefined (divisions by x); so does a
    // zero wall. K keeps its entry value, F is 0, point C is not touched.
    for (const char *name : {"ExtAxial", "DblIntAxial", "IntCircumf"}) {
        SCOPED_TRACE(name);
        for (double t : {kT, 0.0}) {
            const Points entry{0.25, 7.0, 3.0, 4.0};
            const Points p = call(name, t > 0.0 ? 0.0 : 1.0, 0.0, t, 0.0, uniform(), entry);
            EXPECT_EQ(p.kA, 0.25);
            EXPECT_EQ(p.fA, 0.0);
            EXPECT_EQ(p.kC, 3.0);
            EXPECT_EQ(p.fC, 4.0);
        }
    }
}
