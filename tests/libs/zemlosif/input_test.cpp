// What the solutions do with input they cannot use, and with the arguments
// they do not read: unusable input adds nothing to K, sets F to 0 and never
// reads outside the arrays or produces NaN.
#include "libs/zemlosif/sif_call.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace zemlosif_test;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const char *const kOnePoint[] = {"CenThrgh", "EdgeCrack", "DblEdgeCrack"};
const char *const kTwoPoints[] = {"SemEllPlate", "CornCrackOutPlane", "CornCrackInPlane", "Embeded"};

struct BadCall {
    const char *what;
    double a;
    double aspect;
    double dim1;
    double dim2;
    Distribution d;
    bool aspectOnly = false; // unusable only for the solutions that read aspect
};

} // namespace

TEST(UnusableInput, AddsNothingToKAndSetsFToZero)
{
    const Distribution good = uniform();
    const BadCall cases[] = {
        {"no point", 1.0, 0.5, 10.0, 50.0, {{}, {}, 1}},
        {"one point", 1.0, 0.5, 10.0, 50.0, {{0.0}, {1.0}, 1}},
        {"negative position", 1.0, 0.5, 10.0, 50.0, {{-0.1, 1.0}, {1.0, 1.0}, 1}},
        {"negative position past the crack", 1.0, 0.5, 10.0, 50.0, {{0.0, 0.5, -1.0}, {1.0, 1.0, 1.0}, 1}},
        {"crack size zero", 0.0, 0.5, 10.0, 50.0, good},
        {"negative crack size", -1.0, 0.5, 10.0, 50.0, good},
        {"crack size NaN", kNaN, 0.5, 10.0, 50.0, good},
        {"crack size infinite", kInf, 0.5, 10.0, 50.0, good},
        {"dimension zero", 1.0, 0.5, 0.0, 50.0, good},
        {"dimension NaN", 1.0, 0.5, kNaN, 50.0, good},
        {"stress NaN", 1.0, 0.5, 10.0, 50.0, {{0.0, 1.0}, {1.0, kNaN}, 1}},
        {"stress infinite", 1.0, 0.5, 10.0, 50.0, {{0.0, 1.0}, {-kInf, 1.0}, 1}},
        {"position infinite", 1.0, 0.5, 10.0, 50.0, {{0.0, kInf}, {1.0, 1.0}, 1}},
        {"aspect NaN", 1.0, kNaN, 10.0, 50.0, good, true},
        {"aspect negative", 1.0, -0.5, 10.0, 50.0, good, true},
    };
    for (const BadCall &c : cases) {
        for (const char *name : kOnePoint) {
            if (c.aspectOnly) // the through cracks do not read aspect
                continue;
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            const Points p = call(name, c.a, c.aspect, c.dim1, c.dim2, c.d, {2.5, 7.0, -3.0, 9.0});
            EXPECT_EQ(p.kA, 2.5);
            EXPECT_EQ(p.fA, 0.0);
            EXPECT_EQ(p.kC, -3.0);
            EXPECT_EQ(p.fC, 9.0);
        }
        for (const char *name : kTwoPoints) {
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            const Points p = call(name, c.a, c.aspect, c.dim1, c.dim2, c.d, {2.5, 7.0, -3.0, 9.0});
            if (c.aspectOnly && std::string(name) == "Embeded") {
                EXPECT_TRUE(std::isfinite(p.kA) && std::isfinite(p.kC));
                continue;
            }
            EXPECT_EQ(p.kA, 2.5);
            EXPECT_EQ(p.fA, 0.0);
            EXPECT_EQ(p.kC, -3.0);
            EXPECT_EQ(p.fC, 0.0);
        }
    }
    // The width of the corner crack along the width is its own dimension.
    const Points p = call("CornCrackInPlane", 1.0, 0.5, 10.0, 0.0, good, {2.5, 7.0, -3.0, 9.0});
    EXPECT_EQ(p.kA, 2.5);
    EXPECT_EQ(p.fA, 0.0);
    EXPECT_EQ(p.fC, 0.0);
}

TEST(UnusableInput, AFirstPointPastTheCrackLeavesKAsItWas)
{
    // a/t = 0.1, first position 0.2 t: no segment lies within the crack.
    const Distribution d{{0.2, 1.0}, {1.0, 1.0}, 1};
    const Points fresh = call("SemEllPlate", 1.0, 1.0, 10.0, 0.0, d);
    EXPECT_EQ(fresh.kA, 0.0);
    EXPECT_EQ(fresh.fA, 0.0);
    const Points held = call("SemEllPlate", 1.0, 1.0, 10.0, 0.0, d, {0.5, 0.0, 0.0, 0.0});
    EXPECT_EQ(held.kA, 0.5);
    EXPECT_DOUBLE_EQ(held.fA, 0.5 / std::sqrt(3.141592654 * 0.001));
}

TEST(SmallAspect, SetsPointCToZeroWhereTheRuleApplies)
{
    for (const char *name : {"SemEllPlate", "CornCrackOutPlane"}) {
        for (double aspect : {0.0, 9e-10}) {
            SCOPED_TRACE(::testing::Message() << name << " aspect " << aspect);
            const Points p = call(name, 1.0, aspect, 10.0, 0.0, uniform(), {0.0, 0.0, 5.0, 6.0});
            EXPECT_EQ(p.kC, 0.0);
            EXPECT_EQ(p.fC, 0.0);
            EXPECT_GT(p.fA, 0.5);
        }
    }
    // Point A of the surface crack with aspect 0 uses Q = 1: F0 = c0 + c1 (a/t)^2 + ...
    // at alpha = 0, evaluated from the published fit.
    const double x2 = 0.01;
    const double f0 = 1.0929 + (0.456 + 1.0 / 0.147) * x2 + (0.995 - 1.0 / 0.027 + 22.0) * x2 * x2 +
                      (-1.459 + 1.0 / 0.014 - 24.211) * x2 * x2 * x2;
    EXPECT_NEAR(call("SemEllPlate", 1.0, 0.0, 10.0, 0.0, uniform()).fA, f0, 1e-12);
    // Just above the limit point C is computed.
    EXPECT_NE(call("SemEllPlate", 1.0, 1e-9, 10.0, 0.0, uniform()).fC, 0.0);
    // The corner crack along the width and the embedded crack always compute point C.
    EXPECT_GT(call("CornCrackInPlane", 1.0, 0.0, 10.0, 100.0, uniform(), {0.0, 0.0, 5.0, 6.0}).fC, 0.5);
    EXPECT_GT(call("Embeded", 1.0, 0.0, 10.0, 0.0, uniform(), {0.0, 0.0, 5.0, 6.0}).fC, 0.5);
}

TEST(UnreadArguments, DoNotChangeTheResult)
{
    // aspect and dim2 are not read by the through cracks nor (aspect) by the
    // embedded crack; dim2 is read only by the corner crack along the width.
    const Distribution d{{0.0, 0.3, 1.0}, {1.0, 0.4, 0.2}, 1};
    for (const char *name : {"CenThrgh", "EdgeCrack", "DblEdgeCrack", "Embeded"}) {
        SCOPED_TRACE(name);
        const Points p = call(name, 3.0, 0.0, 10.0, 0.0, d);
        const Points q = call(name, 3.0, kNaN, 10.0, -kInf, d);
        EXPECT_EQ(p.kA, q.kA);
        EXPECT_EQ(p.kC, q.kC);
    }
    for (const char *name : {"SemEllPlate", "CornCrackOutPlane"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(call(name, 3.0, 0.7, 10.0, 0.0, d).kA, call(name, 3.0, 0.7, 10.0, kNaN, d).kA);
    }
}

TEST(AspectOne, BelongsToTheFitsUpToOne)
{
    // At alpha = 1 the surface crack is continuous from below (the (1 - alpha)
    // terms vanish) and jumps to the other fit just above.
    const Points at = call("SemEllPlate", 5.0, 1.0, 10.0, 0.0, uniform());
    const Points below = call("SemEllPlate", 5.0, 1.0 - 1e-12, 10.0, 0.0, uniform());
    EXPECT_NEAR(at.fA, below.fA, 1e-9);
    EXPECT_NEAR(at.fC, below.fC, 1e-9);
    const Points cornerAt = call("CornCrackInPlane", 1.0, 1.0, 10.0, 100.0, uniform());
    const Points cornerBelow = call("CornCrackInPlane", 1.0, 1.0 - 1e-12, 10.0, 100.0, uniform());
    EXPECT_NEAR(cornerAt.fA, cornerBelow.fA, 1e-9);
}
