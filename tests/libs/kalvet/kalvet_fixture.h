#pragma once
// Shared material data and helpers of the residual-stress tests.
#include "kalvet/residual_stress.h"

namespace kalvet_test {

// A typical structural steel: E, Poisson's ratio, cyclic K' and n', cyclic yield
// stress Sy' (MPa) and the material length r (m).
struct Material {
    double E = 206000.0;
    double nu = 0.3;
    double kPrime = 1100.0;
    double nPrime = 0.15;
    double sy = 433.0;
    double r = 2e-5;
};

inline double step(zemlo::kalvet::Kalvet &k, double a, double kMax, double kMin, double kMaxPrev,
                   double kMinPrev, const Material &m = {})
{
    return k.ResidualSIF(a, kMax, kMin, kMaxPrev, kMinPrev, m.E, m.nu, m.kPrime, m.nPrime, m.sy,
                         m.r);
}

inline double nStress(zemlo::kalvet::Kalvet &o, zemlo::kalvet::Kalvet::CurveType curve, double k,
                      double x, const Material &m = {})
{
    return o.NStress(curve, k, x, m.E, m.nu, m.kPrime, m.nPrime, m.sy, m.r);
}

} // namespace kalvet_test
