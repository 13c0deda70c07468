// Published values of the plate, corner and embedded crack solutions,
// reproduced through the library loaded at run time.
#include "libs/zemlosif/sif_call.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace zemlosif_test;

namespace {

// True when `value` rounds to `printed` at `decimals` decimals.
::testing::AssertionResult matchesPrinted(double value, double printed, int decimals)
{
    // Half a unit in the last printed place is the most that rounding can have moved the value: 4
    // decimals give 0.00005, so 1.0061 stands for 1.00605 to 1.00615.
    const double halfUnit = 0.5 * std::pow(10.0, -decimals);
    // The factor 1 + 1e-9 admits a value lying on the rounding boundary that floating point puts
    // just outside it. A NaN value makes the comparison false and so ends as a failure.
    if (std::fabs(value - printed) <= halfUnit * (1.0 + 1e-9))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " does not print as " << printed << " at " << decimals
                                         << " decimals";
}

// One line of a printed table: the arguments of a call and the factors expected from it. The
// aspect stands before the depth here, while call takes the depth first.
struct Row {
    const char *name;
    double aspect;
    double a;
    double dim1;
    double dim2;
    double fA;
    double fC; // NaN: one-point solution
    int decimals;
};

// Evaluates each row under the same stress distribution. The checks are EXPECT, so one wrong row
// doesn't hide the rows after it.
void checkRows(std::initializer_list<Row> rows, const Distribution &d)
{
    for (const Row &r : rows) {
        // The trace names the row in a failure message, since the check itself prints only the two
        // numbers. std::to_string gives six decimals, so a depth of 1e-4 still shows, as 0.000100.
        SCOPED_TRACE(std::string(r.name) + " aspect " + std::to_string(r.aspect) + " a " + std::to_string(r.a) +
                     " dim1 " + std::to_string(r.dim1));
        // No entry values are passed, so both factors start from 0 and an output that the solution
        // leaves alone is compared as 0.
        const Points p = call(r.name, r.a, r.aspect, r.dim1, r.dim2, d);
        EXPECT_TRUE(matchesPrinted(p.fA, r.fA, r.decimals));
        // NaN compares unequal even to itself, so the marker for a missing C tip has to be found
        // with isnan.
        if (!std::isnan(r.fC)) {
            EXPECT_TRUE(matchesPrinted(p.fC, r.fC, r.decimals));
        }
    }
}

// A one-point crack has no value at its C tip.
constexpr double kNoCTip = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Aspect and dim2 are passed as 0 for these cracks, and dim1 is the width. The depths 10 to 70
// thus give x = 0.1 to 0.7, and the last six rows follow the factors down towards zero depth.
TEST(WorkedValues, ThroughCracksUnderUniformStress)
{
    // W = 100 mm; x = a/W.
    checkRows({{"CenThrgh", 0, 10, 100, 0, 1.0061, kNoCTip, 4},
               {"CenThrgh", 0, 30, 100, 0, 1.0656, kNoCTip, 4},
               {"CenThrgh", 0, 50, 100, 0, 1.1930, kNoCTip, 4},
               {"CenThrgh", 0, 70, 100, 0, 1.4847, kNoCTip, 4},
               {"EdgeCrack", 0, 10, 100, 0, 1.2105, kNoCTip, 4},
               {"EdgeCrack", 0, 30, 100, 0, 1.6658, kNoCTip, 4},
               {"EdgeCrack", 0, 50, 100, 0, 2.8551, kNoCTip, 4},
               {"EdgeCrack", 0, 70, 100, 0, 6.5456, kNoCTip, 4},
               {"DblEdgeCrack", 0, 10, 100, 0, 1.1166, kNoCTip, 4},
               {"DblEdgeCrack", 0, 30, 100, 0, 1.1273, kNoCTip, 4},
               {"DblEdgeCrack", 0, 50, 100, 0, 1.1856, kNoCTip, 4},
               {"DblEdgeCrack", 0, 70, 100, 0, 1.3630, kNoCTip, 4},
               // Short cracks: x = 1e-6 and x = 0.001.
               {"CenThrgh", 0, 1e-4, 100, 0, 1.0008, kNoCTip, 4},
               {"EdgeCrack", 0, 1e-4, 100, 0, 1.1187, kNoCTip, 4},
               {"DblEdgeCrack", 0, 1e-4, 100, 0, 1.1178, kNoCTip, 4},
               {"CenThrgh", 0, 0.1, 100, 0, 1.00088, kNoCTip, 5},
               {"EdgeCrack", 0, 0.1, 100, 0, 1.11930, kNoCTip, 5},
               {"DblEdgeCrack", 0, 0.1, 100, 0, 1.11776, kNoCTip, 5}},
              uniform());
}

// The positions are relative, so 0 and 1 span the width, and at the tip, x = 0.1, the stress has
// fallen to 0.9. The factors are accordingly below those of uniform stress at the same depth:
// 0.94219 against 1.0061 for CenThrgh.
TEST(WorkedValues, ThroughCracksUnderStressFallingAcrossTheWidth)
{
    // Stress 1 at the edge falling to 0 at x = W; a/W = 0.1.
    checkRows({{"CenThrgh", 0, 10, 100, 0, 0.94219, kNoCTip, 5},
               {"EdgeCrack", 0, 10, 100, 0, 1.13854, kNoCTip, 5},
               {"DblEdgeCrack", 0, 10, 100, 0, 1.04838, kNoCTip, 5}},
              {{0.0, 1.0}, {1.0, 0.0}, 1});
}

TEST(WorkedValues, CentreCrackInAWidePlateGivesKAndF)
{
    // a/W = 1/1000 is the ratio of the row with a = 0.1 and W = 100, so F is 1.00088 again. K
    // depends on the size itself: F sqrt(pi a) with a in metres is 1.00088 sqrt(0.001 pi) =
    // 0.056099.
    const Points p = call("CenThrgh", 1.0, 0.0, 1000.0, 0.0, uniform());
    EXPECT_TRUE(matchesPrinted(p.fA, 1.00088, 5));
    EXPECT_TRUE(matchesPrinted(p.kA, 0.056099, 6));
}

// Depths 1 and 5 give a/t = 0.1 and 0.5, and the aspects lie on both sides of 1. Only the
// CornCrackInPlane rows pass a second dimension, 100.
TEST(WorkedValues, TwoPointCracksUnderUniformStress)
{
    // t = 10 mm.
    checkRows({{"SemEllPlate", 1, 1, 10, 0, 0.65171, 0.72042, 5},
               {"SemEllPlate", 1, 5, 10, 0, 0.69217, 0.81376, 5},
               {"SemEllPlate", 0.2, 5, 10, 0, 1.47258, 0.70975, 5},
               {"SemEllPlate", 2, 1, 10, 0, 0.42968, 0.60225, 5},
               {"CornCrackOutPlane", 0.2, 1, 10, 0, 1.00007, 0.50307, 5},
               {"CornCrackOutPlane", 1, 1, 10, 0, 0.72488, 0.72024, 5},
               {"CornCrackInPlane", 0.5, 1, 10, 100, 0.72704, 0.88815, 5},
               {"CornCrackInPlane", 1, 1, 10, 100, 0.72192, 0.72378, 5},
               {"CornCrackInPlane", 2, 1, 10, 100, 0.63664, 0.50825, 5}},
              uniform());
}

TEST(WorkedValues, EmbeddedCrackIsIndependentOfSizeAndThickness)
{
    // The expected factors stay the same over all eight pairs, including a = 30 in t = 10, where
    // the depth exceeds the thickness. This solution must therefore neither scale with a/t nor
    // refuse such a depth.
    for (double a : {0.01, 1.0, 4.0, 30.0}) {
        for (double t : {10.0, 100.0}) {
            SCOPED_TRACE(::testing::Message() << "a " << a << " t " << t);
            const Points p = call("Embeded", a, 0.3, t, 0.0, uniform());
            EXPECT_TRUE(matchesPrinted(p.fA, 0.63679, 5));
            EXPECT_TRUE(matchesPrinted(p.fC, 0.63662, 5));
        }
    }
}

TEST(WorkedValues, SurfaceCrackGivesTheSameInMillimetresAndRelativePositions)
{
    // With the relative flag 0 the positions are lengths, and 0 to 10 covers the 10 mm thickness
    // just as 0 to 1 does in relative form. The expected values are those of the uniform row with
    // aspect 1 and a = 1.
    const Points p = call("SemEllPlate", 1.0, 1.0, 10.0, 0.0, {{0.0, 10.0}, {1.0, 1.0}, 0});
    EXPECT_TRUE(matchesPrinted(p.fA, 0.65171, 5));
    EXPECT_TRUE(matchesPrinted(p.fC, 0.72042, 5));
}

TEST(WorkedValues, StepInTheStressSkipsTheZeroLengthSegment)
{
    // The position 0.05 occurs twice, first with stress 1 and then with 0, which makes the step. A
    // slope taken between these two points would divide by zero. With a/t = 0.1 the step lies
    // halfway down the crack, so fA drops from 0.65171 to 0.15790, while fC at the loaded surface
    // only drops from 0.72042 to 0.66815.
    const Points p = call("SemEllPlate", 1.0, 1.0, 10.0, 0.0, {{0.0, 0.05, 0.05, 1.0}, {1.0, 1.0, 0.0, 0.0}, 1});
    EXPECT_TRUE(matchesPrinted(p.fA, 0.15790, 5));
    EXPECT_TRUE(matchesPrinted(p.fC, 0.66815, 5));
}

// The conversion rules reproduce both reference factors exactly: under a
// uniform unit stress F = F0/sqrt(Q), under sigma0 (1 - x/a) F = sigma0 F1/sqrt(Q).
// The reference factors are evaluated here from the published fit of the
// semi-elliptical surface crack (alpha <= 1).
TEST(WorkedValues, SurfaceCrackReproducesItsReferenceFactors)
{
    // Returns the uniform (f0) and linear (f1) reference factors at both points through its
    // reference arguments. It holds for alpha up to 1 only: beyond that 1 - alpha is negative and
    // its fractional powers are NaN.
    const auto fits = [](double alpha, double x, double &f0A, double &f1A, double &f0C, double &f1C,
                         double &q) {
        // The fits are polynomials in the square of a/t, so a/t = 0.1 enters as 0.01.
        const double X = x * x;
        q = 1.0 + 1.464 * std::pow(alpha, 1.65);
        const double c0 = 1.0929 + 0.2581 * alpha - 0.7703 * alpha * alpha + 0.4394 * std::pow(alpha, 3);
        const double c1 = 0.456 - 3.045 * alpha + 2.007 * alpha * alpha + 1.0 / (std::pow(alpha, 0.688) + 0.147);
        const double c2 = 0.995 - 1.0 / (alpha + 0.027) + 22.0 * std::pow(1.0 - alpha, 9.953);
        const double c3 = -1.459 + 1.0 / (alpha + 0.014) - 24.211 * std::pow(1.0 - alpha, 8.071);
        const double d0 = 0.4537 + 0.1231 * alpha - 0.7412 * alpha * alpha + 0.46 * std::pow(alpha, 3);
        const double d1 = -1.652 + 1.665 * alpha - 0.534 * alpha * alpha + 1.0 / (std::pow(alpha, 0.846) + 0.198);
        const double d2 = 3.418 - 3.126 * alpha - 1.0 / (alpha + 0.041) + 17.259 * std::pow(1.0 - alpha, 9.286);
        const double d3 = -4.228 + 3.643 * alpha + 1.0 / (alpha + 0.02) - 21.924 * std::pow(1.0 - alpha, 9.203);
        const double e0 = 1.2972 - 0.1548 * alpha - 0.0185 * alpha * alpha;
        const double e1 = 1.5083 - 1.3219 * alpha + 0.5128 * alpha * alpha;
        const double e2 = -1.101 + 0.879 / (alpha + 0.157);
        const double g0 = 1.2687 - 1.0642 * alpha + 1.4646 * alpha * alpha - 0.725 * std::pow(alpha, 3);
        const double g1 = 1.1207 - 1.2289 * alpha + 0.5876 * alpha * alpha;
        const double g2 = 0.19 - 0.608 * alpha + 0.199 / (alpha + 0.035);
        f0A = c0 + c1 * X + c2 * X * X + c3 * X * X * X;
        f1A = d0 + d1 * X + d2 * X * X + d3 * X * X * X;
        f0C = std::sqrt(alpha) * (e0 + e1 * X + e2 * X * X);
        f1C = std::sqrt(alpha) * (g0 + g1 * X + g2 * X * X);
    };
    double f0A, f1A, f0C, f1C, q;

    // alpha = 1, a/t = 0.1: F0 = 1.0230, Q = 2.464.
    fits(1.0, 0.1, f0A, f1A, f0C, f1C, q);
    // At alpha = 1 the terms in 1 - alpha vanish, leaving c0 = 1.0201 and c1 = 0.2898. With X =
    // 0.01 the sum is 1.0201 + 0.0029 = 1.0230.
    EXPECT_TRUE(matchesPrinted(f0A, 1.0230, 4));
    EXPECT_DOUBLE_EQ(q, 2.464);
    Points p = call("SemEllPlate", 1.0, 1.0, 10.0, 0.0, uniform());
    // 1.0230 / sqrt(2.464) = 0.65171, the printed value for this crack; here the agreement is
    // asked to 1e-12.
    EXPECT_NEAR(p.fA, f0A / std::sqrt(q), 1e-12);
    EXPECT_NEAR(p.fC, f0C / std::sqrt(q), 1e-12);

    // Falling linear stress 100 (1 - x/a): a = 5 mm, t = 10 mm, alpha = 0.5.
    fits(0.5, 0.5, f0A, f1A, f0C, f1C, q);
    // The three points lie on one straight line through the thickness. The crack tip at a/t = 0.5
    // is where the stress passes through 0, so the crack sees exactly 100 (1 - x/a).
    p = call("SemEllPlate", 5.0, 0.5, 10.0, 0.0, {{0.0, 0.5, 1.0}, {100.0, 0.0, -100.0}, 1});
    // F carries the size of the stress, so it is divided by 100 before it is compared with the
    // factor for unit stress.
    EXPECT_NEAR(p.fA / 100.0, f1A / std::sqrt(q), 1e-12);
    EXPECT_NEAR(p.fC / 100.0, f1C / std::sqrt(q), 1e-12);
}
