#pragma once
// One step of the growth loop: the stress intensity factors of the current
// crack under the current load cycle at the deepest point A and the surface
// point C, their ranges and ratios, the threshold tests and the increments of
// depth and half-length by the growth law; and the closed-form life estimate
// of the fast simulation.
#include "engine/context.h"

namespace zemlo::engine {

// A crack that grows in depth and in surface half-length.
bool IsTwoDimensionalCrack(const model::Geometry &geometry);

struct StepOutcome {
    // The crack is two-dimensional and point C failed a threshold test: the
    // loop takes the step without its acceptance checks.
    bool surfaceBelowThreshold = false;
    // The Forman rate is unbounded at this crack (its denominator is not
    // positive): the crack fails here; da and dc are not applied.
    bool unboundedRate = false;
};

// Evaluates GrowthStep for Crack.depth and the cycle in EquivalentCycle
// (sMin, sMax) over GrowthLoop.stepCycles cycles; sets RunResult.status to 1
// when a point has a positive total Kmax.
StepOutcome EvaluateGrowthStep(EngineContext &ctx);

// Closed-form estimate from the geometry factor of the initial crack. Final
// crack criterion: GrowthLoop.cycles = load cycles from the initial to the
// final crack; final life: Crack.depth = the crack at the target life. The
// estimate is the exact Paris integral of a crack whose geometry factor stays
// that of the initial crack.
void FastSimulationEstimate(EngineContext &ctx);

} // namespace zemlo::engine
