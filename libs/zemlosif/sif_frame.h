#pragma once
// Shared machinery of the stress intensity factor solutions: the constants,
// the two closed-form weight-function integrators, the input checks, the
// conversion of reference geometry factors into weight-function
// coefficients, the shape factor of the elliptical crack front, and the call
// frame that every exported solution runs through.
//
// Every solution works in two steps: fitted expressions give the three
// coefficients M1..M3 of the universal weight function at the deepest point A
// (and at the surface point C for a two-dimensional crack front), and the
// weight function is integrated in closed form against the piecewise-linear
// stress distribution of the call. K is added to the value held on entry and
// F is set to K / sqrt(pi * a), a in metres.
//
// Internal to the library: nothing here is exported.
#include <cmath>
#include <cstdint>

namespace zemlosif {

// pi and its multiples, as the decimals the solutions are fitted with.
inline constexpr double kPi = 3.141592654;
inline constexpr double kTwoPi = 6.283185308;
inline constexpr double kThreePi = 9.424777962;
inline constexpr double kSixPi = 18.849555924;
inline constexpr double kTwelvePi = 37.699111848;
inline constexpr double kFifteenPi = 47.12388981;

// Which width the constants 4.8, 1.6, 9.6 and 12.8 of the conversion rules
// enter with: some solutions carry them rounded to single precision.
enum class RuleConstants { Double, Single };

inline constexpr double ruleConstant(double value, RuleConstants width)
{
    return width == RuleConstants::Single ? static_cast<double>(static_cast<float>(value)) : value;
}

// Weight-function coefficients of one crack-front point.
struct WeightCoefficients {
    double m1;
    double m2;
    double m3;
};

// The argument list shared by every export, gathered in one place.
struct SifArgs {
    double a;
    double aspect;
    double dim1;
    double dim2;
    double *kA;
    double *fA;
    double *kC;
    double *fC;
    const double *positions;
    const double *stresses;
    std::int16_t pointCount;
    std::int16_t relative;
};

// Builds a SifArgs from the parameters named by ZEMLOSIF_ARGS.
#define ZEMLOSIF_PACK_ARGS                                                                         \
    ::zemlosif::SifArgs                                                                            \
    {                                                                                              \
        a, aspect, dim1, dim2, kA, fA, kC, fC, positions, stresses, pointCount, relative           \
    }

// ---------------------------------------------------------------------------
// Integrators
// ---------------------------------------------------------------------------

namespace detail {

// Walks the distribution from its first point up to the crack tip and hands
// every segment (start and end as fractions of the dimension, with their
// stresses) to `segment`. Points are used in order while they lie at or
// before the crack ratio; the crack tip closes the walk with the stress
// interpolated between the last point used and the first point past the
// crack, or with the last stress when the crack lies past the last point.
// Any number of points works; nothing is copied.
template <typename Segment>
inline void walkSegments(double crackRatio, double dimension, const double *positions,
                         const double *stresses, std::int16_t pointCount, std::int16_t relative,
                         Segment &&segment)
{
    const double divisor = relative == 0 ? dimension : 1.0;
    double pPrev = positions[0];
    double rPrev = pPrev / divisor;
    double sPrev = stresses[0];
    for (int i = 1;; ++i) {
        if (i < pointCount) {
            const double rNext = positions[i] / divisor;
            if (!(rNext > crackRatio)) {
                segment(rPrev, sPrev, rNext, stresses[i]);
                pPrev = positions[i];
                rPrev = rNext;
                sPrev = stresses[i];
                continue;
            }
            const double span = positions[i] - pPrev;
            const double sTip = span > 0.0
                                    ? sPrev + (crackRatio - rPrev) * (stresses[i] - sPrev) * divisor / span
                                    : sPrev;
            segment(rPrev, sPrev, crackRatio, sTip);
        } else {
            segment(rPrev, sPrev, crackRatio, sPrev);
        }
        return;
    }
}

// Segments shorter than this (in fractions of the dimension) contribute
// nothing: repeated positions describe a step in the stress.
inline constexpr double kShortestSegment = 1e-7;

// The line of one segment: gradient m in MPa per metre and intercept b at
// x = 0. A segment of constant stress has m = 0 and b = its stress, the very
// numbers the two divisions give, so it skips them.
struct SegmentLine {
    double m;
    double b;
};

inline SegmentLine segmentLine(double r0, double s0, double r1, double s1, double dimension)
{
    if (s1 == s0)
        return {0.0, s0};
    const double m = (s1 - s0) / (r1 - r0) / dimension * 1000.0;
    return {m, s0 - m * r0 * dimension / 1000.0};
}

} // namespace detail

// Deepest point A: weight function
//   m_A(x, a) = 2 / sqrt(2 pi (a - x)) [1 + M1 v^0.5 + M2 v + M3 v^1.5],  v = 1 - x/a.
// The integral is added to k; f is set from the sum. The caller has checked
// the input (see inputUsable).
inline void WfDeepestPoint(double m1, double m2, double m3, double &k, double &f, double crackRatio,
                           double dimension, const double *positions, const double *stresses,
                           std::int16_t pointCount, std::int16_t relative, double a)
{
    const double am = a / 1000.0;
    const double factor = -am / std::sqrt(kTwoPi * am);
    double sum = k;
    auto antiderivative = [&](double v, double c, double mp) {
        if (v < 0.0)
            v = 0.0;
        const double sv = std::sqrt(v);
        const double v2 = v * v;
        return 4.0 * c * sv + 2.0 * m1 * c * v + (4.0 / 3.0) * (m2 * c - mp) * (v * sv) +
               (m3 * c - m1 * mp) * v2 - 0.8 * m2 * mp * (v2 * sv) - (2.0 / 3.0) * m3 * mp * (v2 * v);
    };
    detail::walkSegments(crackRatio, dimension, positions, stresses, pointCount, relative,
                         [&](double r0, double s0, double r1, double s1) {
                             if (r1 - r0 < detail::kShortestSegment)
                                 return;
                             const auto [m, b] = detail::segmentLine(r0, s0, r1, s1, dimension);
                             const double mp = m * am;
                             const double c = b + mp;
                             const double hEnd = antiderivative(1.0 - r1 / crackRatio, c, mp);
                             const double hStart = antiderivative(1.0 - r0 / crackRatio, c, mp);
                             sum += factor * (hEnd - hStart);
                         });
    k = sum;
    f = sum / std::sqrt(kPi * am);
}

// Surface point C: weight function
//   m_C(x, a) = 2 / sqrt(pi x) [1 + M1 u^0.5 + M2 u + M3 u^1.5],  u = x/a.
// The integral is added to k; f is set from the sum.
inline void WfSurfacePoint(double m1, double m2, double m3, double &k, double &f, double crackRatio,
                           double dimension, const double *positions, const double *stresses,
                           std::int16_t pointCount, std::int16_t relative, double a)
{
    const double am = a / 1000.0;
    const double factor = 2.0 * am / std::sqrt(kPi * am);
    double sum = k;
    auto antiderivative = [&](double u, double b, double mp) {
        const double su = std::sqrt(u);
        const double u2 = u * u;
        return 2.0 * b * su + m1 * b * u + (2.0 / 3.0) * (m2 * b + mp) * (u * su) +
               0.5 * (m3 * b + m1 * mp) * u2 + 0.4 * m2 * mp * (u2 * su) + (1.0 / 3.0) * m3 * mp * (u2 * u);
    };
    detail::walkSegments(crackRatio, dimension, positions, stresses, pointCount, relative,
                         [&](double r0, double s0, double r1, double s1) {
                             if (r1 - r0 < detail::kShortestSegment)
                                 return;
                             const auto [m, b] = detail::segmentLine(r0, s0, r1, s1, dimension);
                             const double mp = m * am;
                             const double sEnd = antiderivative(r1 / crackRatio, b, mp);
                             const double sStart = antiderivative(r0 / crackRatio, b, mp);
                             sum += factor * (sEnd - sStart);
                         });
    k = sum;
    f = sum / std::sqrt(kPi * am);
}

// ---------------------------------------------------------------------------
// Input checks
// ---------------------------------------------------------------------------

// True when the crack size and the dimension are positive and finite and the
// distribution has at least two points, all finite, none at a negative
// position. A call that fails this adds nothing to K and sets F to 0.
inline bool inputUsable(double a, double dimension, const double *positions, const double *stresses,
                        std::int16_t pointCount)
{
    if (!(a > 0.0) || !std::isfinite(a) || !(dimension > 0.0) || !std::isfinite(dimension))
        return false;
    if (pointCount < 2 || positions == nullptr || stresses == nullptr)
        return false;
    for (int i = 0; i < pointCount; ++i) {
        if (!std::isfinite(positions[i]) || !std::isfinite(stresses[i]) || positions[i] < 0.0)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Shape factor and conversion rules
// ---------------------------------------------------------------------------

// Q(alpha) = 1 + 1.464 alpha^1.65, the shape factor of an elliptical crack
// front with alpha = a/c <= 1.
inline double ShapeFactor(double alpha) { return 1.0 + 1.464 * std::pow(alpha, 1.65); }

// The rules below turn the reference geometry factors of a point (F0 for a
// uniform unit stress, F1 for a linear stress; both K / (sigma0 sqrt(pi a / Q)))
// into weight-function coefficients that reproduce both references exactly.
// k = pi / sqrt(2 Q), kc = pi / (2 sqrt Q). The variants differ only in the
// arithmetic form (rounding) each solution was fitted with.

// Point A, falling reference sigma0 (1 - x/a):
//   M1 = k (4 F0 - 6 F1) - 4.8, M2 = 3, M3 = 2 (k F0 - M1 - 4).
// pi / sqrt(2Q) and pi / (2 sqrt Q).
inline double deepestFactor(double q) { return kPi / std::sqrt(2.0 * q); }
inline double surfaceFactor(double q) { return kPi / (2.0 * std::sqrt(q)); }

inline WeightCoefficients DeepestPointCoefficients(double f0, double f1, double q)
{
    const double k = deepestFactor(q);
    const double m1 = k * (4.0 * f0 - 6.0 * f1) - 4.8;
    const double m3 = 2.0 * (k * f0 - m1 - 4.0);
    return {m1, 3.0, m3};
}
// Point A, falling reference, M3 computed directly:
//   M1 = k (4 F0 - 6 F1) - 4.8, M2 = 3, M3 = 6k (2 F1 - F0) + 1.6.
WeightCoefficients DeepestPointCoefficientsDirect(double f0, double f1, double q, RuleConstants width);
// Point A, falling reference, with the multiples of pi over sqrt(2Q):
//   M1 = (2pi / sqrt(2Q)) (2 F0 - 3 F1) - 4.8, M2 = 3, M3 = (6pi / sqrt(2Q)) (2 F1 - F0) + 1.6.
WeightCoefficients DeepestPointCoefficientsPi(double f0, double f1, double q, RuleConstants width);
// Point A, rising reference sigma0 x/a:
//   M1 = 2k (3 F1 - F0) - 4.8, M2 = 3, M3 = 6k (F0 - 2 F1) + 1.6.
WeightCoefficients DeepestPointCoefficientsRising(double f0, double f1, double q, RuleConstants width);
// Point A, rising reference, with the multiples of pi over sqrt(2Q):
//   M1 = (2pi / sqrt(2Q)) (3 F1 - F0) - 4.8, M2 = 3, M3 = (6pi / sqrt(2Q)) (F0 - 2 F1) + 1.6.
WeightCoefficients DeepestPointCoefficientsRisingPi(double f0, double f1, double q, RuleConstants width);
// Point C, falling reference:
//   M1 = kc (30 F1 - 18 F0) - 8, M2 = kc (60 F0 - 90 F1) + 15, M3 = -(1 + M1 + M2).
inline WeightCoefficients SurfacePointCoefficients(double f0, double f1, double q)
{
    const double kc = surfaceFactor(q);
    const double m1 = kc * (30.0 * f1 - 18.0 * f0) - 8.0;
    const double m2 = kc * (60.0 * f0 - 90.0 * f1) + 15.0;
    return {m1, m2, -(1.0 + m1 + m2)};
}
// Point C, falling reference, with the multiples of pi over sqrt(Q):
//   M1 = (3pi / sqrt Q)(5 F1 - 3 F0) - 8, M2 = (15pi / sqrt Q)(2 F0 - 3 F1) + 15,
//   M3 = (3pi / sqrt Q)(10 F1 - 7 F0) - 8.
WeightCoefficients SurfacePointCoefficientsPi(double f0, double f1, double q);
// Point C, rising reference:
//   M1 = 6kc (2 F0 - 5 F1) - 8, M2 = 30kc (3 F1 - F0) + 15, M3 = 6kc (3 F0 - 10 F1) - 8.
WeightCoefficients SurfacePointCoefficientsRising(double f0, double f1, double q);
// Point A of a straight-fronted crack from three references: G0 uniform,
// G1 for sigma0 x/a, G2 for sigma0 (x/a)^2; p = pi / sqrt 2:
//   M1 = p (12 G0 - 78 G1 + 84 G2) - 9.6, M2 = p (-52.5 G0 + 315 G1 - 315 G2) + 21,
//   M3 = p (48 G0 - 264 G1 + 252 G2) - 12.8.
WeightCoefficients ThroughCrackCoefficients(double g0, double g1, double g2, RuleConstants width);

// ---------------------------------------------------------------------------
// Call frame
// ---------------------------------------------------------------------------

// How a solution relates its integrals and which arguments it reads.
struct Frame {
    double crackRatio;       // crack size over the dimension, as passed to the integrators
    double dimension;        // mm; the dimension the positions are related to
    bool readsAspect;        // aspect must be finite and not negative
    bool smallAspectRule;    // point C is set to 0 when aspect < 1e-9
};

// Aspect ratios below this have no surface point.
inline constexpr double kSmallAspect = 1e-9;

// Answers a call that cannot be computed (for example a coefficient set out
// of range): K is left as it was and F is set to 0 at the points the
// solution computes.
inline void refuseCall(const SifArgs &s, bool twoPoints)
{
    *s.fA = 0.0;
    if (twoPoints)
        *s.fC = 0.0;
}

// True when every argument the frame reads is usable (dim1, which every
// solution's fit reads, included); otherwise writes F = 0
// at the points the solution computes (K untouched) and returns false.
inline bool checkCall(const SifArgs &s, const Frame &frame, bool twoPoints)
{
    bool usable = inputUsable(s.a, frame.dimension, s.positions, s.stresses, s.pointCount) && s.dim1 > 0.0 &&
                  std::isfinite(s.dim1) && std::isfinite(frame.crackRatio) && frame.crackRatio > 0.0;
    if (usable && frame.readsAspect)
        usable = std::isfinite(s.aspect) && s.aspect >= 0.0;
    if (usable)
        return true;
    refuseCall(s, twoPoints);
    return false;
}

// A solution with the deepest point only: fitA() returns the coefficients of
// point A; kC and fC are neither read nor written.
template <typename FitA> inline void solveDeepestPoint(const SifArgs &s, const Frame &frame, FitA &&fitA)
{
    if (!checkCall(s, frame, false))
        return;
    const WeightCoefficients ma = fitA();
    WfDeepestPoint(ma.m1, ma.m2, ma.m3, *s.kA, *s.fA, frame.crackRatio, frame.dimension, s.positions,
                   s.stresses, s.pointCount, s.relative, s.a);
}

// A solution with points A and C: fitA() and fitC() return the coefficients
// of each point; fitC is not called when the small-aspect rule applies.
template <typename FitA, typename FitC>
inline void solveBothPoints(const SifArgs &s, const Frame &frame, FitA &&fitA, FitC &&fitC)
{
    if (!checkCall(s, frame, true))
        return;
    const WeightCoefficients ma = fitA();
    WfDeepestPoint(ma.m1, ma.m2, ma.m3, *s.kA, *s.fA, frame.crackRatio, frame.dimension, s.positions,
                   s.stresses, s.pointCount, s.relative, s.a);
    if (frame.smallAspectRule && s.aspect < kSmallAspect) {
        *s.kC = 0.0;
        *s.fC = 0.0;
        return;
    }
    const WeightCoefficients mc = fitC();
    WfSurfacePoint(mc.m1, mc.m2, mc.m3, *s.kC, *s.fC, frame.crackRatio, frame.dimension, s.positions,
                   s.stresses, s.pointCount, s.relative, s.a);
}

// ---------------------------------------------------------------------------
// Fitted-expression helpers
// ---------------------------------------------------------------------------

// sum_k c[k] x^k, term by term in ascending powers.
template <std::size_t N> inline double polynomial(const double (&c)[N], double x)
{
    double sum = c[0];
    double power = 1.0;
    for (std::size_t k = 1; k < N; ++k) {
        power *= x;
        sum += c[k] * power;
    }
    return sum;
}

// sum_k P_k(inner) outer^k, where row k of the table holds the coefficients
// of the polynomial P_k in ascending powers of inner.
template <std::size_t Rows, std::size_t Cols>
inline double polynomialOfPolynomials(const double (&rows)[Rows][Cols], double outer, double inner)
{
    double sum = polynomial(rows[0], inner);
    double power = 1.0;
    for (std::size_t k = 1; k < Rows; ++k) {
        power *= outer;
        sum += polynomial(rows[k], inner) * power;
    }
    return sum;
}

} // namespace zemlosif
