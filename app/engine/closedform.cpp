/*
 * Turns a crack depth a in mm into a stress intensity factor kA and a geometry factor fA by fitted
 * formulas. WeldedJointSif picks the toe or the root solution from the weld type in the state;
 * both scale their factor through kFromF, while SpecimenSif has its own scaling and leaves the
 * state unchanged. The weld routines also write the crack's aspect back into the state, and the
 * toe routine reads the sampled kt and, in some targets, the initial aspect, so these must be set
 * beforehand.
 */
#include "engine/closedform.h"

#include "platform/numbers/numeric.h"

#include <cmath>

namespace zemlo::engine {

using namespace zemlo::model;
using platform::divide;
using platform::power;
using platform::squareRoot;
using platform::toSingle;

namespace {
constexpr double Pi = 3.141592654;

// K in MPa√m of a crack of a mm with geometry factor F.
double kFromF(double a, double f) { return squareRoot(Pi * a / 1000.0) * f; }
} // namespace

// For a butt weld the exponent grows with theta: 45 degrees gives ln(3.646) / 2.3, about 0.56. An
// unlisted type gets two zeros.
WeldToeCoefficients WeldToeCoefficientsFor(std::int16_t weldType, float theta)
{
    switch (weldType) {
    case WeldType::ButtWeld:
        return {toSingle(platform::naturalLog(1.0 + 0.0588 * theta) / 2.3), 0.0f};
    case WeldType::CoverPlate:
        return {0.1473f, 0.4348f};
    case WeldType::Stiffener:
        return {0.3602f, 0.2487f};
    case WeldType::Gusset:
        return {1.158f, 0.6051f};
    default:
        return {};
    }
}

void WeldToeSif(ProgramState &s, double a, double &kA, double &fA)
{
    const std::int16_t weld = s.geometry.weldType;
    const double t = s.geometry.thickness;

    // The coefficients belong to the weld type of the computation.
    const WeldToeCoefficients coefficients = WeldToeCoefficientsFor(weld, s.weldGeometry.theta);
    s.weldToeMk.exponent = coefficients.exponent;
    // A butt weld leaves the divisor already in the state as it is; its branch for mk below never
    // reads p.
    if (weld != WeldType::ButtWeld)
        s.weldToeMk.divisor = coefficients.divisor;
    const double q = s.weldToeMk.exponent;
    const double p = s.weldToeMk.divisor;

    // 1. Surface length 2c.
    double twoC;
    if (weld == WeldType::ButtWeld) {
        twoC = 2.0 * a;
    } else if (weld == WeldType::Gusset) {
        twoC = 2.58 * a + 6.71;
    } else {
        // The line falls below 2a for depths under about 0.062 mm and turns negative under about
        // 0.043 mm. The floor of 2a keeps the shape ratio at or below 0.5: a = 0.05 gives 0.047,
        // so 2c becomes 0.1.
        twoC = 6.34 * a - 0.27;
        if (platform::roundSingle(2.0 * a) > twoC)
            twoC = 2.0 * a;
    }
    if (s.geometry.crackCase == CrackCase::Edge)
        twoC = 1000000.0;

    // 2. Shape ratio a/2c. The searches and the a-K table keep a surface
    // crack at its initial shape; an edge crack runs along the whole toe in
    // every target, as in its growth run (its initial aspect belongs to no
    // surface crack: taking it would give the edge crack a surface crack's K).
    const bool keepInitialShape =
        s.analysisOptions.target > AnalysisTarget::CrackGrowth && s.geometry.crackCase != CrackCase::Edge;
    // The stored initial aspect is a/c, hence the halving to a/2c. The state holds a/2c only until
    // the end of this function, where it is doubled back to a/c.
    const double alpha = keepInitialShape ? s.crack.initialAspect / 2.0 : divide(a, twoC);
    s.crack.aspect = alpha;

    // 3.-5. Shape, front and thickness factors.
    const float shape = toSingle(squareRoot(1.0 / (1.0 + 4.5945 * power(alpha, 1.65))));
    const float front = toSingle(1.0 - 0.16 * alpha);
    const double e1 = std::exp(-45.67952 * alpha);
    const double e2 = std::exp(-13.84068 * alpha);
    const float m1 = toSingle(0.9893 - 0.005 * alpha);
    // For alpha near 0, as with an edge crack, e1 and e2 approach 1 and m2 vanishes, so fw tends
    // to 0.9893 + 2.628 (a/t)².
    const float m2 = toSingle(0.784327 * ((1.0 - e1) - (10.14107 / 13.84068) *
                                                           (1.0 + (45.67952 * e2 - 13.84068 * e1) /
                                                                      (13.84068 - 45.67952))));
    const float m3 = toSingle(2.4407 * std::exp(-alpha / 0.0506) + 0.18705);
    const double at = divide(a, t);
    const float fw = toSingle(m1 + m2 * at + m3 * at * at);

    // 6. Magnification factor.
    float mk;
    // The butt weld's mk is 1 at a/t = 0.2, larger for shallower cracks and smaller for deeper
    // ones. The other types start from kt at zero depth and fall to kt/2 where (a/t)^q equals p,
    // for a stiffener near a/t = 0.021.
    if (weld == WeldType::ButtWeld)
        mk = toSingle(power(5.0 * at, -q));
    else
        mk = toSingle(divide(s.sampled.kt, 1.0 + divide(power(at, q), p)));

    // 7.-9.
    const float f = toSingle(static_cast<double>(shape) * front * fw * mk);
    s.crack.aspect = 2.0 * alpha;
    kA = kFromF(a, f);
    fA = f;
}

void WeldRootSif(ProgramState &s, double a, double &kA, double &fA)
{
    const double t = s.geometry.thickness;
    const double weldSize = s.weldGeometry.s;
    // Half the plate thickness plus the weld size is the reference length for the crack: s = 8 and
    // t = 12 give w = 14, so a = 7 means lambda = 0.5.
    const float w = toSingle(weldSize + t / 2.0);
    const float lambda = toSingle(divide(a, w));
    const double h = toSingle(divide(weldSize, t));
    const double h2 = h * h, h3 = h2 * h, h4 = h3 * h, h5 = h4 * h;
    const float a1 = toSingle(0.528 + 3.287 * h - 4.361 * h2 + 3.695 * h3 - 1.874 * h4 + 0.415 * h5);
    const float a2 = toSingle(0.281 + 2.7717 * h - 10.171 * h2 + 13.122 * h3 - 7.754 * h4 + 1.782 * h5);
    // The cosine reaches zero at a = w, where f grows without bound, so the formula holds only for
    // a below w.
    const double cosine = std::cos(Pi * lambda / 2.0);
    const float f = toSingle(divide(divide(a1 + static_cast<double>(a2) * lambda, 1.0 + 2.0 * h),
                                    squareRoot(cosine)));
    s.crack.aspect = 1.0;
    kA = kFromF(a, f);
    fA = f;
}

void WeldedJointSif(ProgramState &s, double a, double &kA, double &fA)
{
    // The choice rests on the numeric order of the weld types: a new toe type must be numbered
    // below Cruciform to reach the toe solution.
    if (s.geometry.weldType < WeldType::Cruciform)
        WeldToeSif(s, a, kA, fA);
    else
        WeldRootSif(s, a, kA, fA);
}

// Needs alpha below 1, since the denominator vanishes there. At alpha = 0.5 the result is about
// 9.69; the round specimen gives about 10.17.
double CompactTensionFactor(double alpha)
{
    const double a2 = alpha * alpha, a3 = a2 * alpha, a4 = a3 * alpha;
    return divide((2.0 + alpha) * (0.886 + 4.648 * alpha - 13.32 * a2 + 14.72 * a3 - 5.6 * a4),
                  power(1.0 - alpha, 1.5));
}

double RoundCompactTensionFactor(double alpha)
{
    const double a2 = alpha * alpha, a3 = a2 * alpha, a4 = a3 * alpha;
    return divide((2.0 + alpha) * (0.76 + 4.8 * alpha - 11.58 * a2 + 11.43 * a3 - 4.08 * a4),
                  power(1.0 - alpha, 1.5));
}

void SpecimenSif(const ProgramState &s, double a, double &kA, double &fA)
{
    const double alpha = divide(a, s.geometry.width);
    const double bw = s.geometry.thickness * squareRoot(s.geometry.width);
    // Every specimen type other than CompactTension is treated as the round one.
    const double f = s.geometry.specimenType == SpecimenType::CompactTension ? CompactTensionFactor(alpha)
                                                                             : RoundCompactTensionFactor(alpha);
    // Dividing by 10 and by √10 is dividing by √1000, which takes N/mm^1.5 to MPa√m. With B = 25,
    // W = 50 and a = 25, kA is about 0.00173 per newton. Here fA is f(a/W), so kFromF must not be
    // applied to it.
    kA = divide(f, bw) / 10.0 / squareRoot(10.0);
    fA = f;
}

} // namespace zemlo::engine
