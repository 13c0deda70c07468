#pragma once
// Closed-form stress intensity factors of the welded joints (weld toe and
// cruciform root) and of the standard specimens (C(T) and DC(T)). They give
// the deepest point A only: K per unit nominal stress (welds) or per newton
// (specimens), in MPa√m, and the geometry factor F.
#include "model/state.h"

namespace zemlo::engine {

// Weld-toe magnification-factor coefficients q and p of a weld type; the butt
// weld's exponent follows from its angle theta (degrees), its p is not used.
struct WeldToeCoefficients {
    float exponent = 0.0f;
    float divisor = 0.0f;
};
WeldToeCoefficients WeldToeCoefficientsFor(std::int16_t weldType, float theta);

// Weld-toe crack (weld types below Cruciform). Writes Crack.aspect and WeldToeMk.
void WeldToeSif(model::ProgramState &s, double a, double &kA, double &fA);
// Root crack of a cruciform joint. Sets Crack.aspect to 1.
void WeldRootSif(model::ProgramState &s, double a, double &kA, double &fA);
// Welded joint of the committed weld type.
void WeldedJointSif(model::ProgramState &s, double a, double &kA, double &fA);

// Geometry function f(a/W) of the compact tension (C(T)) and of the round
// (disk-shaped) compact tension specimen (DC(T)).
double CompactTensionFactor(double alpha);
double RoundCompactTensionFactor(double alpha);
// Standard specimen under force: kA for one newton with B and W in mm.
void SpecimenSif(const model::ProgramState &s, double a, double &kA, double &fA);

} // namespace zemlo::engine
