// Straight-fronted cracks in the wall of a cylinder: an axial crack from the
// outer surface, two axial cracks from the inner surface and a
// circumferential crack from the inner surface. Only the deepest point is
// computed; fits in x = a/t give the reference geometry factors.
#include "zemlosif/sif_frame.h"
#include "zemlosif/zemlosif.h"

#include <cmath>

namespace zemlosif::cylinder {
namespace {

// sum_k c[k] x^k with the powers from pow.
template <std::size_t N> double powerSeries(const double (&c)[N], double x)
{
    double sum = c[0];
    for (std::size_t k = 1; k < N; ++k)
        sum += c[k] * std::pow(x, static_cast<double>(k));
    return sum;
}

// Reference factors of the two axial cracks: F0 for a uniform stress, F1 for
// sigma0 x/t, F2 for sigma0 (x/t)^2; one fit for x <= 0.1, one above.
struct AxialFit {
    double f0[11];
    double f1[6];
    double f2[6];
};

constexpr AxialFit kExtAxialShallow{
    {1.11201, 1.67679, 7.38413, -3534.83, 105340.0, -733000.0, -10186500.0, 0.0, 0.0, 0.0, 0.0},
    {9.07986e-05, 0.676241, 0.310302, 0.0, 0.0, 0.0},
    {8.69582e-06, -0.00098064, 0.54827, 0.0, 0.0, 0.0}};
constexpr AxialFit kExtAxialDeep{
    {1.64, -12.2614, 121.488, -574.313, 1542.3, -2349.04, 1895.84, -628.971, 0.0, 0.0, 0.0},
    {0.0243751, 0.200288, 3.42782, -8.87021, 12.4676, -5.89425},
    {-0.00172167, 0.0261316, 0.421269, 0.230129, 0.342948, 0.0}};
constexpr AxialFit kDblIntAxialShallow{
    {1.11198, -0.978998, 360.49, -42949.2, 2619450.0, -95658000.0, 2190140000.0, -31481000000.0,
     274822000000.0, -1328880000000.0, 2727111000000.0},
    {0.0002291, 0.66207, 0.224015, 0.0, 0.0, 0.0},
    {8.01761e-06, -0.000774379, 0.534838, 0.0, 0.0, 0.0}};
constexpr AxialFit kDblIntAxialDeep{
    {1.071, 0.424314, 1.20826, 5.11629, -9.74362, 6.08975, 0.0, 0.0, 0.0, 0.0, 0.0},
    {-0.009535, 0.866583, -1.35905, 5.89469, -7.68059, 4.2599},
    {-0.007826, 0.161374, -0.63532, 3.75368, -4.85997, 2.85235}};

// The shallow fit of the external crack carries its powers 7 and 8 as
// (168865000 / x - 652672000) x^8.
double extAxialShallowF0(double x)
{
    return powerSeries(kExtAxialShallow.f0, x) + (168865000.0 / x - 652672000.0) * std::pow(x, 8.0);
}

WeightCoefficients axialCoefficients(double x, bool external)
{
    const bool shallow = x <= 0.1;
    const AxialFit &fit = external ? (shallow ? kExtAxialShallow : kExtAxialDeep)
                                   : (shallow ? kDblIntAxialShallow : kDblIntAxialDeep);
    const double f0 = external && shallow ? extAxialShallowF0(x) : powerSeries(fit.f0, x);
    const double f1 = powerSeries(fit.f1, x);
    const double f2 = powerSeries(fit.f2, x);
    return ThroughCrackCoefficients(f0, f1 / x, f2 / (x * x),
                                    external ? RuleConstants::Double : RuleConstants::Single);
}

// Internal circumferential crack: F0 for a uniform stress, F1 for sigma0 x/t.
WeightCoefficients circumferentialCoefficients(double x)
{
    const double x2 = x * x;
    const double x3 = x2 * x;
    const double x4 = x3 * x;
    const double x5 = x4 * x;
    const double e = -2.41397 - 15.34436 * x + 46.42214 * x2 - 22.49592 * x3 - 31.75198 * x4 + 26.94214 * x5;
    const double f0 = 1.033505 + std::exp(e);
    const double g = 5.6808813 - 10.7373892 * x + 9.3205949 * x2 + 0.8354148 * x3 - 7.1204387 * x4 +
                     3.5741891 * x5;
    const double f1 = 0.1322854 * std::tan(x * g);
    return DeepestPointCoefficientsRisingPi(f0, f1 / x, 1.0, RuleConstants::Single);
}

bool finite(const WeightCoefficients &m)
{
    return std::isfinite(m.m1) && std::isfinite(m.m2) && std::isfinite(m.m3);
}

// Coefficients that come out undefined (a crack of size 0, a fit pushed
// past its range until it overflows) leave K as it was and set F to 0.
template <typename Fit> void solveStraight(const SifArgs &s, Fit &&fit)
{
    const Frame frame{s.a / s.dim1, s.dim1, false, false};
    const double x = frame.crackRatio;
    WeightCoefficients m{};
    if (std::isfinite(x) && x > 0.0) {
        m = fit(x);
        if (!finite(m)) {
            *s.fA = 0.0;
            return;
        }
    }
    solveDeepestPoint(s, frame, [&] { return m; });
}

} // namespace
} // namespace zemlosif::cylinder

ZEMLOSIF_API void ExtAxial(ZEMLOSIF_ARGS)
{
    zemlosif::cylinder::solveStraight(ZEMLOSIF_PACK_ARGS,
                                      [](double x) { return zemlosif::cylinder::axialCoefficients(x, true); });
}

ZEMLOSIF_API void DblIntAxial(ZEMLOSIF_ARGS)
{
    zemlosif::cylinder::solveStraight(ZEMLOSIF_PACK_ARGS,
                                      [](double x) { return zemlosif::cylinder::axialCoefficients(x, false); });
}

ZEMLOSIF_API void IntCircumf(ZEMLOSIF_ARGS)
{
    zemlosif::cylinder::solveStraight(ZEMLOSIF_PACK_ARGS, zemlosif::cylinder::circumferentialCoefficients);
}
