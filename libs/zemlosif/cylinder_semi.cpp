// Semi-elliptical surface cracks in the wall of a cylinder: axial and
// circumferential, from the inner or the outer surface. The coefficient set
// (one per ratio of wall thickness to inner radius) gives the reference
// geometry factors F0 and F1 at the deepest point A and the surface point C;
// the conversion rule of the set's linear reference turns them into the
// weight-function coefficients, and the integrators do the rest.
#include "zemlosif/cylinder_coefficients.h"
#include "zemlosif/cylinder_forms.h"
#include "zemlosif/sif_frame.h"
#include "zemlosif/zemlosif.h"

#include <cmath>

namespace zemlosif::cylinder {

double evaluate(const AlphaFunction &fn, double alpha)
{
    double value = fn.poly[0];
    double power = 1.0;
    for (int j = 1; j < 7; ++j) {
        power *= alpha;
        if (fn.poly[j] != 0.0)
            value += fn.poly[j] * power;
    }
    if (fn.recip[0] != 0.0)
        value += fn.recip[0] / (std::pow(alpha, fn.recip[1]) + fn.recip[2]);
    if (fn.exp[0] != 0.0 || fn.exp[1] != 0.0 || fn.exp[2] != 0.0)
        value += (fn.exp[0] + fn.exp[1] * alpha + fn.exp[2] * alpha * alpha) *
                 std::exp(fn.expC * alpha + fn.expD * alpha * alpha);
    return value;
}

double evaluate(const FactorFit &fit, double x, double alpha)
{
    double sum = evaluate(fit.coef[0], alpha);
    double power = 1.0;
    for (int k = 1; k < 7; ++k) {
        power *= x;
        sum += evaluate(fit.coef[k], alpha) * power;
    }
    switch (fit.pre) {
    case Prefactor::Alpha:
        return alpha * sum;
    case Prefactor::SqrtAlpha:
        return std::sqrt(alpha) * sum;
    case Prefactor::None:
        break;
    }
    return sum;
}

const CoefficientSet *intAxialSets() { return kIntAxSemSets; }
const CoefficientSet *extAxialSets() { return kExtAxSemSets; }
const CoefficientSet *intCircSets() { return kIntCircSemSets; }
const CoefficientSet *extCircSets() { return kExtCircSemSets; }

namespace {

bool finite(const WeightCoefficients &m)
{
    return std::isfinite(m.m1) && std::isfinite(m.m2) && std::isfinite(m.m3);
}

WeightCoefficients deepestPoint(const CoefficientSet &set, double x, double alpha, double q)
{
    const double f0 = evaluate(set.a.f0, x, alpha);
    const double f1 = evaluate(set.a.f1, x, alpha);
    return set.reference == Reference::Rising
               ? DeepestPointCoefficientsRising(f0, f1, q, RuleConstants::Double)
               : DeepestPointCoefficients(f0, f1, q);
}

WeightCoefficients surfacePoint(const CoefficientSet &set, double x, double alpha, double q)
{
    const double f0 = evaluate(set.c.f0, x, alpha);
    const double f1 = evaluate(set.c.f1, x, alpha);
    return set.reference == Reference::Rising ? SurfacePointCoefficientsRising(f0, f1, q)
                                              : SurfacePointCoefficients(f0, f1, q);
}

// One semi-elliptical cylinder crack. A set index outside the table, or
// coefficients that come out undefined for the crack given, leave K as it
// was and set F to 0 at both points.
void solveSemiElliptical(const SifArgs &s, const CoefficientSet *sets, std::int16_t tRiSet)
{
    const Frame frame{s.a / s.dim1, s.dim1, true, true};
    if (tRiSet < 0 || tRiSet >= kSetCount) {
        *s.fA = 0.0;
        *s.fC = 0.0;
        return;
    }
    const CoefficientSet &set = sets[tRiSet];
    const double x = frame.crackRatio;
    const double alpha = s.aspect;
    WeightCoefficients ma{};
    WeightCoefficients mc{};
    if (std::isfinite(x) && std::isfinite(alpha) && alpha >= 0.0) {
        const double q = ShapeFactor(alpha);
        ma = deepestPoint(set, x, alpha, q);
        if (alpha >= kSmallAspect)
            mc = surfacePoint(set, x, alpha, q);
        if (!finite(ma) || !finite(mc)) {
            *s.fA = 0.0;
            *s.fC = 0.0;
            return;
        }
    }
    solveBothPoints(s, frame, [&] { return ma; }, [&] { return mc; });
}

} // namespace
} // namespace zemlosif::cylinder

using zemlosif::cylinder::solveSemiElliptical;

ZEMLOSIF_API void IntAxSem(ZEMLOSIF_ARGS, std::int16_t tRiSet)
{
    solveSemiElliptical(ZEMLOSIF_PACK_ARGS, zemlosif::cylinder::intAxialSets(), tRiSet);
}

ZEMLOSIF_API void ExtAxSem(ZEMLOSIF_ARGS, std::int16_t tRiSet)
{
    solveSemiElliptical(ZEMLOSIF_PACK_ARGS, zemlosif::cylinder::extAxialSets(), tRiSet);
}

ZEMLOSIF_API void IntCircSem(ZEMLOSIF_ARGS, std::int16_t tRiSet)
{
    solveSemiElliptical(ZEMLOSIF_PACK_ARGS, zemlosif::cylinder::intCircSets(), tRiSet);
}

ZEMLOSIF_API void ExtCircSem(ZEMLOSIF_ARGS, std::int16_t tRiSet)
{
    solveSemiElliptical(ZEMLOSIF_PACK_ARGS, zemlosif::cylinder::extCircSets(), tRiSet);
}
