/*
 * Checks how engine::SetCrackLimits derives the allowed crack sizes and aspect ratios from the
 * geometry, and how it then corrects the sizes the user entered. Both tests are table-driven: each
 * row fills a fresh ProgramState, makes one call and reads the results back from the same state.
 * The first table covers the limits by component class and crack case, the second the correction
 * of entered values on one fixed plate.
 */
#include "engine/crack_limits.h"

#include <gtest/gtest.h>

using namespace zemlo;
using model::CornerPlane;
using model::CrackCase;
using model::GeometryClass;
using model::ProgramState;
using model::WeldType;

namespace {

struct Limits {
    // The table rows fill these by position, so the order matters: largest size before smallest,
    // then largest aspect before smallest.
    double maxSize, minSize, maxAspect, minAspect;
};

} // namespace

TEST(SetCrackLimits, TableOfEveryClassAndCase)
{
    struct Case {
        const char *name;
        int componentClass, crackCase, cornerPlane, weldType;
        double t, w;
        Limits expected;
    };
    // Start values of the aspect limits, kept where the class leaves them.
    const double keepMax = 3.5, keepMin = 0.05;
    // Most plate and cylinder rows follow one pattern: the largest size is 0.8 of the governing
    // thickness or width (0.8 x 200 = 160) and the smallest a millionth of it, but at least
    // 0.0001. Width 1000 gives 0.001, while width 50 would give 0.00005 and is raised to 0.0001.
    const Case cases[] = {
        {"plate semi-elliptical t=10", GeometryClass::Plate, CrackCase::SemiElliptical, 1, 2, 10, 100,
         {8.0, 0.0001, 2.0, 0.0}},
        {"plate corner out-of-plane", GeometryClass::Plate, CrackCase::Corner, CornerPlane::OutOfPlane, 2, 20, 100,
         {16.0, 0.0001, 1.0, 0.2}},
        {"plate corner in-plane", GeometryClass::Plate, CrackCase::Corner, CornerPlane::InPlane, 2, 20, 100,
         {16.0, 0.0001, 2.0, 0.2}},
        {"plate edge W=200", GeometryClass::Plate, CrackCase::Edge, 1, 2, 10, 200, {160.0, 0.0002, keepMax, keepMin}},
        {"plate central W=1000", GeometryClass::Plate, CrackCase::Central, 1, 2, 10, 1000,
         {800.0, 0.001, keepMax, keepMin}},
        {"plate double edge", GeometryClass::Plate, CrackCase::DoubleEdge, 1, 2, 10, 50, {40.0, 0.0001, keepMax, keepMin}},
        {"cruciform t=10 s=6", GeometryClass::WeldedJoint, CrackCase::SemiElliptical, 1, WeldType::Cruciform, 10, 100,
         {8.8, 0.0001, 1.0, 0.0}},
        {"butt weld t=10", GeometryClass::WeldedJoint, CrackCase::Edge, 1, WeldType::ButtWeld, 10, 100,
         {8.0, 0.0001, 1.0, 0.0}},
        {"cylinder t=200", GeometryClass::Cylinder, 1, 1, 2, 200, 500, {160.0, 0.0002, 1.0, 0.0}},
        {"compact tension W=50", GeometryClass::StandardSpecimen, 1, 1, 2, 25, 50, {40.0, 10.0, keepMax, keepMin}},
        {"embedded", GeometryClass::EmbeddedCrack, CrackCase::Embedded, 1, 2, 100, 1e6, {100000.0, 0.01, 1.0, 0.1}},
        {"class out of range is a plate", 9, CrackCase::Edge, 1, 2, 10, 200, {160.0, 0.0002, keepMax, keepMin}},
    };
    for (const Case &c : cases) {
        ProgramState s;
        s.geometry.componentClass = static_cast<model::int16>(c.componentClass);
        s.geometry.crackCase = static_cast<model::int16>(c.crackCase);
        s.geometry.cornerPlane = static_cast<model::int16>(c.cornerPlane);
        s.geometry.weldType = static_cast<model::int16>(c.weldType);
        s.geometry.thickness = c.t;
        s.geometry.width = c.w;
        s.weldGeometry.s = 6.0f;
        // Seeded before the call with values that no class sets itself, so a row expecting them
        // proves the limit was left alone.
        s.crack.maxAspect = keepMax;
        s.crack.minAspect = keepMin;
        engine::SetCrackLimits(s);
        EXPECT_NEAR(s.crack.maxSize, c.expected.maxSize, 1e-12 * c.expected.maxSize) << c.name;
        // The tolerance is absolute because these sizes go down to 0.0001; at 10.0 it is finer
        // than the spacing of doubles, so that row must match exactly.
        EXPECT_NEAR(s.crack.minSize, c.expected.minSize, 1e-15) << c.name;
        EXPECT_EQ(s.crack.maxAspect, c.expected.maxAspect) << c.name;
        EXPECT_EQ(s.crack.minAspect, c.expected.minAspect) << c.name;
    }
}

TEST(SetCrackLimits, EnteredSizesArePulledIntoTheRange)
{
    struct Case {
        double initial, finalDepth, aspect;
        double initialAfter, finalAfter, aspectAfter;
    };
    // Plate 10 mm thick, semi-elliptical: sizes 0.0001 to 8, a/c 0 to 2.
    const Case cases[] = {
        {1.0, 5.0, 1.0, 1.0, 5.0, 1.0},              // inside: unchanged
        {0.00001, 5.0, 1.0, 0.0001, 5.0, 1.0},       // initial raised to the smallest size
        {12.0, 5.0, 1.0, 12.0, 5.0, 1.0},            // initial above the largest: left as entered
        {1.0, 9.0, 1.0, 1.0, 8.0, 1.0},              // final above: the largest size
        {1.0, 0.00005, 1.0, 1.0, 8.0, 1.0},          // final below the smallest: also the largest
        {1.0, 5.0, 3.0, 1.0, 5.0, 2.0},              // a/c capped
        {1.0, 5.0, -0.5, 1.0, 5.0, 0.0},             // a/c raised
    };
    for (const Case &c : cases) {
        ProgramState s;
        s.geometry.componentClass = GeometryClass::Plate;
        s.geometry.crackCase = CrackCase::SemiElliptical;
        s.geometry.thickness = 10.0;
        s.nominal.initialCrack = c.initial;
        s.nominal.finalCrack = c.finalDepth;
        // The final size is held in two fields. Both start equal here and must still agree after
        // the call: 9.0 becomes 8.0 in each.
        s.crack.finalDepth = c.finalDepth;
        s.nominal.aspectRatio = c.aspect;
        // One call both computes the limits and applies them, so no limits are set beforehand.
        engine::SetCrackLimits(s);
        EXPECT_DOUBLE_EQ(s.nominal.initialCrack, c.initialAfter) << c.initial;
        EXPECT_DOUBLE_EQ(s.crack.finalDepth, c.finalAfter) << c.finalDepth;
        EXPECT_DOUBLE_EQ(s.nominal.finalCrack, c.finalAfter) << c.finalDepth;
        EXPECT_DOUBLE_EQ(s.nominal.aspectRatio, c.aspectAfter) << c.aspect;
    }
}
