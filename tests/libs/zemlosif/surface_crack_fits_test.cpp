// The semi-elliptical surface crack of a plate against its fits evaluated
// here term by term with plain pow: the library takes each power of alpha
// and of 1 - alpha from one logarithm per base, which must not move K beyond
// the last digits.
#include "libs/zemlosif/sif_call.h"
#include "support/program_pi.h"
#include "zemlosif/sif_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace zemlosif_test;

namespace {

using zemlo::testing::kPi;

// The fits of the surface crack, written out with pow (alpha <= 1 and
// alpha > 1 as in the published tables).
struct Fits {
    double q, c[4], d[4], e[3], g[3];
};

Fits fitsWithPow(double al)
{
    Fits f{};
    const double a2 = al * al;
    if (al <= 1.0) {
        const double b = 1.0 - al;
        f.q = 1.0 + 1.464 * std::pow(al, 1.65);
        f.c[0] = 1.0929 + 0.2581 * al + -0.7703 * a2 + 0.4394 * a2 * al;
        f.c[1] = 0.456 + -3.045 * al + 2.007 * a2 + 1.0 / (std::pow(al, 0.688) + 0.147);
        f.c[2] = 0.995 + -1.0 / (al + 0.027) + 22.0 * std::pow(b, 9.953);
        f.c[3] = -1.459 + 1.0 / (al + 0.014) + -24.211 * std::pow(b, 8.071);
        f.d[0] = 0.4537 + 0.1231 * al + -0.7412 * a2 + 0.46 * a2 * al;
        f.d[1] = -1.652 + 1.665 * al + -0.534 * a2 + 1.0 / (std::pow(al, 0.846) + 0.198);
        f.d[2] = 3.418 + -3.126 * al + -1.0 / (al + 0.041) + 17.259 * std::pow(b, 9.286);
        f.d[3] = -4.228 + 3.643 * al + 1.0 / (al + 0.02) + -21.924 * std::pow(b, 9.203);
        f.e[0] = 1.2972 + -0.1548 * al + -0.0185 * a2;
        f.e[1] = 1.5083 + -1.3219 * al + 0.5128 * a2;
        f.e[2] = -1.101 + 0.879 / (al + 0.157);
        f.g[0] = 1.2687 + -1.0642 * al + 1.4646 * a2 + -0.725 * a2 * al;
        f.g[1] = 1.1207 + -1.2289 * al + 0.5876 * a2;
        f.g[2] = 0.19 + -0.608 * al + 0.199 / (al + 0.035);
    } else {
        f.q = a2 * (1.0 + 1.464 * std::pow(1.0 / al, 1.65));
        f.c[0] = 1.12 + -0.09923 * al + 0.02954 * a2;
        f.c[1] = 1.138 + -1.134 * al + 0.3073 * a2;
        f.c[2] = -0.9502 + 0.8832 * al + -0.2259 * a2;
        f.d[0] = 0.4735 + -0.2053 * al + 0.03662 * a2;
        f.d[1] = 0.7723 + -0.7265 * al + 0.1837 * a2;
        f.d[2] = -0.2006 + -0.9829 * al + 1.237 * a2 + -0.3554 * a2 * al;
        f.e[0] = 1.34 + -0.2872 * al + 0.06611 * a2;
        f.e[1] = 1.882 + -1.7569 * al + 0.4423 * a2;
        f.e[2] = -0.1493 + 0.01208 * al + 0.02215 * a2;
        f.g[0] = 1.12 + -0.2442 * al + 0.06708 * a2;
        f.g[1] = 1.251 + -1.173 * al + 0.2973 * a2;
        f.g[2] = 0.04706 + -0.1214 * al + 0.04406 * a2;
    }
    return f;
}

// K at both points from the pow fits, the conversion rules (falling linear
// reference) and the closed-form integrals.
Points referenceK(double a, double al, double t, const Distribution &d)
{
    const Fits f = fitsWithPow(al);
    const double xx = (a / t) * (a / t);
    const double xx2 = xx * xx;
    const double xx3 = xx2 * xx;
    const double f0A = f.c[0] + f.c[1] * xx + f.c[2] * xx2 + f.c[3] * xx3;
    const double f1A = f.d[0] + f.d[1] * xx + f.d[2] * xx2 + f.d[3] * xx3;
    const double k = kPi / std::sqrt(2.0 * f.q);
    const double m1A = k * (4.0 * f0A - 6.0 * f1A) - 4.8;
    const double m3A = 2.0 * (k * f0A - m1A - 4.0);
    const double root = std::sqrt(al);
    const double f0C = root * (f.e[0] + f.e[1] * xx + f.e[2] * xx2);
    const double f1C = root * (f.g[0] + f.g[1] * xx + f.g[2] * xx2);
    const double kc = kPi / (2.0 * std::sqrt(f.q));
    const double m1C = kc * (30.0 * f1C - 18.0 * f0C) - 8.0;
    const double m2C = kc * (60.0 * f0C - 90.0 * f1C) + 15.0;
    Points p;
    const auto n = static_cast<std::int16_t>(d.positions.size());
    zemlosif::WfDeepestPoint(m1A, 3.0, m3A, p.kA, p.fA, a / t, t, d.positions.data(), d.stresses.data(), n,
                             d.relative, a);
    zemlosif::WfSurfacePoint(m1C, m2C, -(1.0 + m1C + m2C), p.kC, p.fC, a / t, t, d.positions.data(),
                             d.stresses.data(), n, d.relative, a);
    return p;
}

double relativeDifference(double value, double reference)
{
    return std::fabs(value - reference) / std::max(std::fabs(reference), 1e-300);
}

TEST(SurfaceCrackFits, KAgreesWithFitsEvaluatedByPowOnAGridOfShapesAndDepths)
{
    // A falling stress with a step, so that constant and sloping segments
    // both enter; the plate is 20 mm thick.
    const Distribution d{{0.0, 0.1, 0.3, 1.0}, {180.0, 180.0, 60.0, -40.0}, 1};
    const double t = 20.0;
    double worstA = 0.0, worstC = 0.0;
    for (int i = 1; i <= 400; ++i) {
        const double aspect = 0.005 * i; // 0.005 to 2: both fits, and alpha = 1 itself
        for (int j = 1; j <= 40; ++j) {
            const double a = t * 0.02 * j; // a/t from 0.02 to 0.8
            const Points got = call("SemEllPlate", a, aspect, t, 0.0, d);
            const Points want = referenceK(a, aspect, t, d);
            worstA = std::max(worstA, relativeDifference(got.kA, want.kA));
            worstC = std::max(worstC, relativeDifference(got.kC, want.kC));
        }
    }
    EXPECT_LE(worstA, 1e-14);
    EXPECT_LE(worstC, 1e-14);
    RecordProperty("worstRelativeDifferenceA", std::to_string(worstA));
    RecordProperty("worstRelativeDifferenceC", std::to_string(worstC));
}

// Where a base of the powers is 0 or 1 the powers are exact, as pow gives
// them: alpha = 1 (the terms in 1 - alpha vanish, alpha^e = 1) and alpha = 0
// (alpha^e = 0; point C is 0 by the small-aspect rule).
TEST(SurfaceCrackFits, PowersOfBaseZeroAndOneAreExact)
{
    const Distribution d{{0.0, 0.5, 1.0}, {100.0, 40.0, 0.0}, 1};
    for (double a : {0.5, 2.0, 7.0}) {
        const Points one = call("SemEllPlate", a, 1.0, 10.0, 0.0, d);
        const Points oneWant = referenceK(a, 1.0, 10.0, d);
        EXPECT_EQ(one.kA, oneWant.kA) << a;
        EXPECT_EQ(one.kC, oneWant.kC) << a;
        const Points zero = call("SemEllPlate", a, 0.0, 10.0, 0.0, d);
        EXPECT_EQ(zero.kA, referenceK(a, 0.0, 10.0, d).kA) << a;
        EXPECT_EQ(zero.kC, 0.0) << a;
    }
}

} // namespace
