// Plate cracks with a two-dimensional front: the semi-elliptical surface
// crack, the embedded crack and the two corner cracks. Fitted reference
// geometry factors (uniform and falling linear stress) are turned into
// weight-function coefficients at the deepest point A and the surface
// point C.
#include "zemlosif/sif_frame.h"
#include "zemlosif/zemlosif.h"

namespace zemlosif {
namespace {

// ---------------------------------------------------------------------------
// Semi-elliptical surface crack
// ---------------------------------------------------------------------------

// One fitted coefficient as a function of the aspect ratio alpha:
//   p0 + p1 alpha + p2 alpha^2 + p3 alpha^3
//     + r / (alpha^e + h)            (when r != 0)
//     + w (1 - alpha)^z              (when w != 0)
struct AspectFit {
    double p[4];
    double r = 0.0;
    double e = 1.0;
    double h = 0.0;
    double w = 0.0;
    double z = 0.0;
};

// The logarithms of the two bases of the fits' powers, alpha and 1 - alpha:
// every power alpha^e and (1 - alpha)^z of one call is then one exponential
// (exp(e ln alpha), exp(z ln(1 - alpha))), which agrees with pow to a few
// units in the last place and costs a fraction of it. Only the fits up to
// alpha = 1 have powers; alpha = 0 and alpha = 1 give ln = -inf and the
// powers 0, as pow does.
struct AspectLogs {
    double alpha;
    double oneMinusAlpha;
};

AspectLogs aspectLogs(double alpha) { return {std::log(alpha), std::log(1.0 - alpha)}; }

inline double evaluate(const AspectFit &f, double alpha, double alpha2, const AspectLogs &logs)
{
    double v = f.p[0] + f.p[1] * alpha + f.p[2] * alpha2 + f.p[3] * alpha2 * alpha;
    if (f.r != 0.0)
        v += f.r / ((f.e == 1.0 ? alpha : std::exp(f.e * logs.alpha)) + f.h);
    if (f.w != 0.0)
        v += f.w * std::exp(f.z * logs.oneMinusAlpha);
    return v;
}

// Coefficients of X^0..X^3 (X = (a/t)^2) of F0 and F1 at point A, and of
// X^0..X^2 of F0 and F1 at point C, for alpha <= 1 and alpha > 1.
struct SurfaceCrackFits {
    AspectFit c[4]; // F0 at A
    AspectFit d[4]; // F1 at A (falling linear stress)
    AspectFit e[3]; // F0 at C, before the factor sqrt(alpha)
    AspectFit g[3]; // F1 at C, before the factor sqrt(alpha)
};

constexpr SurfaceCrackFits kSurfaceCrackUpToOne = {
    {{{1.0929, 0.2581, -0.7703, 0.4394}},
     {{0.456, -3.045, 2.007, 0.0}, 1.0, 0.688, 0.147},
     {{0.995, 0.0, 0.0, 0.0}, -1.0, 1.0, 0.027, 22.0, 9.953},
     {{-1.459, 0.0, 0.0, 0.0}, 1.0, 1.0, 0.014, -24.211, 8.071}},
    {{{0.4537, 0.1231, -0.7412, 0.46}},
     {{-1.652, 1.665, -0.534, 0.0}, 1.0, 0.846, 0.198},
     {{3.418, -3.126, 0.0, 0.0}, -1.0, 1.0, 0.041, 17.259, 9.286},
     {{-4.228, 3.643, 0.0, 0.0}, 1.0, 1.0, 0.02, -21.924, 9.203}},
    {{{1.2972, -0.1548, -0.0185, 0.0}},
     {{1.5083, -1.3219, 0.5128, 0.0}},
     {{-1.101, 0.0, 0.0, 0.0}, 0.879, 1.0, 0.157}},
    {{{1.2687, -1.0642, 1.4646, -0.725}},
     {{1.1207, -1.2289, 0.5876, 0.0}},
     {{0.19, -0.608, 0.0, 0.0}, 0.199, 1.0, 0.035}},
};

constexpr SurfaceCrackFits kSurfaceCrackAboveOne = {
    {{{1.12, -0.09923, 0.02954, 0.0}},
     {{1.138, -1.134, 0.3073, 0.0}},
     {{-0.9502, 0.8832, -0.2259, 0.0}},
     {{0.0, 0.0, 0.0, 0.0}}},
    {{{0.4735, -0.2053, 0.03662, 0.0}},
     {{0.7723, -0.7265, 0.1837, 0.0}},
     {{-0.2006, -0.9829, 1.237, -0.3554}},
     {{0.0, 0.0, 0.0, 0.0}}},
    {{{1.34, -0.2872, 0.06611, 0.0}},
     {{1.882, -1.7569, 0.4423, 0.0}},
     {{-0.1493, 0.01208, 0.02215, 0.0}}},
    {{{1.12, -0.2442, 0.06708, 0.0}},
     {{1.251, -1.173, 0.2973, 0.0}},
     {{0.04706, -0.1214, 0.04406, 0.0}}},
};

// ---------------------------------------------------------------------------
// Corner crack, stress through the thickness
// ---------------------------------------------------------------------------

// Row k: coefficients of alpha^0..alpha^3 of the coefficient of (a/t)^k.
constexpr double kCornerOutF0A[5][4] = {
    {1.041, 0.016, 0.186, -0.111},   {-0.599, 1.953, -1.31, -0.028},   {4.972, -13.216, 6.747, 1.918},
    {-1.293, 1.857, 12.906, -13.441}, {-0.572, 3.073, -10.797, 8.393},
};
constexpr double kCornerOutF1A[5][4] = {
    {0.5, -0.323, 0.213, -0.052},   {-0.507, 1.373, -0.74, -0.184}, {3.468, -9.028, 6.349, -0.135},
    {-1.359, 1.731, 5.357, -6.37}, {-0.162, 2.977, -8.25, 5.804},
};
// Point C, before the factor alpha.
constexpr double kCornerOutF0C[5][4] = {
    {3.34, -4.495, 3.016, -0.7278},   {0.2318, -0.2261, -1.658, 1.504}, {22.95, -100.9, 152.2, -72.92},
    {-39.16, 194.1, -302.0, 145.9}, {30.8, -142.9, 212.6, -99.92},
};
constexpr double kCornerOutF1C[5][4] = {
    {2.831, -3.84, 2.477, -0.511},     {4.6, -20.498, 29.001, -13.226},  {-4.019, 15.057, -12.624, 2.677},
    {9.682, -15.932, -8.848, 13.91}, {-1.141, -9.176, 30.228, -19.195},
};

// ---------------------------------------------------------------------------
// Corner crack, stress along the width
// ---------------------------------------------------------------------------

// Row k: coefficients of alpha^0..alpha^3 (alpha <= 1) or alpha^0..alpha^2
// (alpha > 1) of the coefficient of xi^k, xi = a alpha / t.
constexpr double kCornerInF0A[7][4] = {
    {-0.2467, 4.8202684, -6.8144933, 3.379003},
    {0.81259005, -6.2969663, 12.785456, -7.4094088},
    {33.262817, -194.64515, 355.06904, -193.49111},
    {-209.23809, 1334.795, -2528.4284, 1408.0447},
    {493.57043, -3259.6457, 6299.7938, -3546.5322},
    {-498.64383, 3383.8022, -6632.3014, 3759.6291},
    {181.82106, -1260.7317, 2496.977, -1422.2859},
};
constexpr double kCornerInF1A[7][4] = {
    {0.079430144, -0.09683868, 0.9577286, -0.59916206},
    {-0.84836752, 5.6893714, -12.009058, 7.0986097},
    {6.5949083, -46.801361, 109.80517, -69.728077},
    {-17.145647, 157.027041, -418.47314, 283.4207},
    {5.537179, -150.80121, 585.94594, -451.93356},
    {27.181698, -59.383139, -208.0805, 250.4235},
    {-21.850685, 104.99834, -79.778191, -6.4445177},
};
constexpr double kCornerInF0AWide[7][3] = {
    {-0.59013282, 3.0387431, -1.2540883}, {16.680142, -29.961001, 11.965051},
    {-109.55879, 196.40711, -77.529303},  {331.29058, -588.20972, 229.90056},
    {-496.23664, 885.99715, -345.01911},  {364.59691, -659.27128, 256.57682},
    {-104.79136, 193.38664, -75.453201},
};
constexpr double kCornerInF1AWide[7][3] = {
    {-0.58063961, 1.5728675, -0.61777545}, {10.136937, -18.276085, 7.3671274},
    {-67.536299, 120.91462, -48.342422},   {207.52877, -364.28119, 144.29712},
    {-316.41641, 550.68262, -217.05203},   {236.94589, -409.94109, 160.95842},
    {-69.524845, 119.88233, -46.931291},
};
constexpr double kCornerInF0C[7][4] = {
    {1.0119634, 0.1145979, -0.018466325, 0.032869211},
    {0.37960706, -1.9322719, 3.8184816, -2.3426673},
    {4.2446332, -17.170067, 34.34393, -21.713787},
    {-39.129982, 200.66999, -395.75525, 241.89536},
    {156.9903, -753.97639, 1357.7359, -781.77385},
    {-218.82889, 1003.0098, -1707.4558, 946.07452},
    {100.38696, -440.12502, 716.41405, -385.10624},
};
constexpr double kCornerInF1C[7][4] = {
    {0.99111122, -0.23939911, 0.26944059, -0.058220005},
    {0.33216819, -1.579304, 3.1540856, -1.9617615},
    {2.522848, -8.9355433, 21.131751, -15.008225},
    {-35.854066, 173.65531, -343.16913, 211.32155},
    {159.1566, -759.16086, 1352.3938, -769.38183},
    {-236.69803, 1114.2709, -1887.5428, 1029.5334},
    {115.49157, -535.46539, 876.92943, -464.75288},
};
constexpr double kCornerInF0CWide[7][3] = {
    {0.42463433, 1.5578114, -0.75024881}, {5.6396, -12.368212, 4.7102203},
    {-27.604451, 64.426603, -22.627803},  {53.573853, -134.48373, 38.898804},
    {-23.764611, 95.795937, -8.1134797},  {-28.604706, 16.271732, -34.995541},
    {22.61986, -31.643851, 22.786512},
};
constexpr double kCornerInF1CWide[7][3] = {
    {0.56441112, 0.8517671, -0.43819333}, {1.8277401, -2.7193263, 0.53310312},
    {-0.24905121, -4.65349, 6.8556266},   {-37.075193, 90.689038, -55.612668},
    {121.51047, -265.0853, 141.25177},    {-140.54542, 295.11455, -148.5321},
    {55.817553, -114.48243, 55.784898},
};

// ---------------------------------------------------------------------------
// Embedded crack: constant coefficients.
// ---------------------------------------------------------------------------

constexpr WeightCoefficients kEmbeddedA = {-0.646714, -0.303783, 0.527654};
constexpr WeightCoefficients kEmbeddedC = {-1.0, 0.0, 0.0};

} // namespace
} // namespace zemlosif

using namespace zemlosif;

ZEMLOSIF_API void SemEllPlate(ZEMLOSIF_ARGS)
{
    const SifArgs s = ZEMLOSIF_PACK_ARGS;
    const Frame frame{a / dim1, dim1, true, true};
    const double alpha = aspect;
    const bool upToOne = alpha <= 1.0;
    const SurfaceCrackFits &fits = upToOne ? kSurfaceCrackUpToOne : kSurfaceCrackAboveOne;
    const double x = frame.crackRatio;
    const double bigX = x * x;
    const double alpha2 = alpha * alpha;
    AspectLogs logs{};
    double q = 0.0;
    solveBothPoints(
        s, frame,
        [&] {
            if (upToOne) {
                logs = aspectLogs(alpha);
                q = 1.0 + 1.464 * std::exp(1.65 * logs.alpha);
            } else {
                q = alpha * alpha * (1.0 + 1.464 * std::pow(1.0 / alpha, 1.65));
            }
            const double bigX2 = bigX * bigX;
            const double bigX3 = bigX2 * bigX;
            auto fit = [&](const AspectFit &f) { return evaluate(f, alpha, alpha2, logs); };
            const double f0 = fit(fits.c[0]) + fit(fits.c[1]) * bigX + fit(fits.c[2]) * bigX2 + fit(fits.c[3]) * bigX3;
            const double f1 = fit(fits.d[0]) + fit(fits.d[1]) * bigX + fit(fits.d[2]) * bigX2 + fit(fits.d[3]) * bigX3;
            return DeepestPointCoefficients(f0, f1, q);
        },
        [&] {
            const double bigX2 = bigX * bigX;
            const double root = std::sqrt(alpha);
            auto fit = [&](const AspectFit &f) { return evaluate(f, alpha, alpha2, logs); };
            const double f0 = root * (fit(fits.e[0]) + fit(fits.e[1]) * bigX + fit(fits.e[2]) * bigX2);
            const double f1 = root * (fit(fits.g[0]) + fit(fits.g[1]) * bigX + fit(fits.g[2]) * bigX2);
            return SurfacePointCoefficients(f0, f1, q);
        });
}

ZEMLOSIF_API void CornCrackOutPlane(ZEMLOSIF_ARGS)
{
    const SifArgs s = ZEMLOSIF_PACK_ARGS;
    const Frame frame{a / dim1, dim1, true, true};
    const double alpha = aspect;
    const double x = frame.crackRatio;
    double q = 0.0;
    solveBothPoints(
        s, frame,
        [&] {
            q = ShapeFactor(alpha);
            const double f0 = polynomialOfPolynomials(kCornerOutF0A, x, alpha);
            const double f1 = polynomialOfPolynomials(kCornerOutF1A, x, alpha);
            return DeepestPointCoefficientsPi(f0, f1, q, RuleConstants::Single);
        },
        [&] {
            const double f0 = alpha * polynomialOfPolynomials(kCornerOutF0C, x, alpha);
            const double f1 = alpha * polynomialOfPolynomials(kCornerOutF1C, x, alpha);
            return SurfacePointCoefficientsPi(f0, f1, q);
        });
}

ZEMLOSIF_API void CornCrackInPlane(ZEMLOSIF_ARGS)
{
    const SifArgs s = ZEMLOSIF_PACK_ARGS;
    // The integrals run along the width: positions and crack ratio relate to W.
    const Frame frame{a / dim2, dim2, true, false};
    const double alpha = aspect;
    const bool upToOne = alpha <= 1.0;
    const double xi = a * alpha / dim1;
    double q = 0.0;
    solveBothPoints(
        s, frame,
        [&] {
            q = upToOne ? ShapeFactor(alpha) : 1.0 + 1.464 * std::pow(1.0 / alpha, 1.65);
            const double f0 = upToOne ? polynomialOfPolynomials(kCornerInF0A, xi, alpha)
                                      : polynomialOfPolynomials(kCornerInF0AWide, xi, alpha);
            const double f1 = upToOne ? polynomialOfPolynomials(kCornerInF1A, xi, alpha)
                                      : polynomialOfPolynomials(kCornerInF1AWide, xi, alpha);
            return DeepestPointCoefficientsDirect(f0, f1, q, RuleConstants::Double);
        },
        [&] {
            const double f0 = upToOne ? polynomialOfPolynomials(kCornerInF0C, xi, alpha)
                                      : polynomialOfPolynomials(kCornerInF0CWide, xi, alpha);
            const double f1 = upToOne ? polynomialOfPolynomials(kCornerInF1C, xi, alpha)
                                      : polynomialOfPolynomials(kCornerInF1CWide, xi, alpha);
            return SurfacePointCoefficientsPi(f0, f1, q);
        });
}

ZEMLOSIF_API void Embeded(ZEMLOSIF_ARGS)
{
    const SifArgs s = ZEMLOSIF_PACK_ARGS;
    const Frame frame{a / dim1, dim1, false, false};
    solveBothPoints(
        s, frame, [] { return kEmbeddedA; }, [] { return kEmbeddedC; });
}
