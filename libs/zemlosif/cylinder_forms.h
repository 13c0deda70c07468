#pragma once
// Coefficient forms of the semi-elliptical cylinder cracks (internal to the
// library). Each operation has four coefficient sets, one per ratio of wall
// thickness to inner radius; a set gives the reference geometry factors F0
// (uniform stress) and F1 (linear stress) at the deepest point A and the
// surface point C as
//
//   F(x, alpha) = pre(alpha) * sum_{k=0..6} c_k(alpha) x^k,   x = a/t, alpha = a/c,
//
// where pre is 1, alpha or sqrt(alpha) and every c_k is an AlphaFunction:
//
//   c(alpha) = sum_{j=0..6} poly[j] alpha^j
//            + recip[0] / (alpha^recip[1] + recip[2])                  (recip[0] != 0)
//            + (exp[0] + exp[1] alpha + exp[2] alpha^2) e^(c alpha + d alpha^2)   (exp != 0)
//
// That one shape holds every form the sets use: polynomials in alpha, the
// reciprocal term of the t/Ri = 0.1 axial sets (whose powers of X = x^2 sit at
// x^0, x^2, x^4), A + B e^(C alpha [+ D alpha^2]), and
// (1 - e^(r alpha)) (b0 + b1 alpha + b2 alpha^2).
#include <cstdint>

namespace zemlosif::cylinder {

enum class Prefactor { None, Alpha, SqrtAlpha };

// The linear reference stress F1 belongs to: sigma0 (1 - x/a) or sigma0 x/a.
enum class Reference { Falling, Rising };

struct AlphaFunction {
    double poly[7];
    double recip[3];
    double exp[3];
    double expC;
    double expD;
};

struct FactorFit {
    Prefactor pre;
    AlphaFunction coef[7];
};

struct PointFit {
    FactorFit f0;
    FactorFit f1;
};

struct CoefficientSet {
    Reference reference;
    PointFit a;
    PointFit c;
};

double evaluate(const AlphaFunction &fn, double alpha);
double evaluate(const FactorFit &fit, double x, double alpha);

// The four sets of each operation (index = tRiSet).
const CoefficientSet *intAxialSets();
const CoefficientSet *extAxialSets();
const CoefficientSet *intCircSets();
const CoefficientSet *extCircSets();
inline constexpr int kSetCount = 4;

} // namespace zemlosif::cylinder
