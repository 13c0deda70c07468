#pragma once
// One step of the growth loop: the stress intensity factors of the current
// crack under the current load cycle at the deepest point A and the surface
// point C, their ranges and ratios, the threshold tests and the increments of
// depth and half-length by the growth law; and the closed-form life estimate
// of the fast simulation.
#include "engine/context.h"
#include "engine/growth_rules.h"

namespace zemlo::engine {

// A crack that grows in depth and in surface half-length.
inline bool IsTwoDimensionalCrack(const model::Geometry &g)
{
    return model::TwoDimensionalCrack(g.componentClass, g.crackCase, g.ellipticalCrack);
}

struct StepOutcome {
    // The crack is two-dimensional and point C failed a threshold test: the
    // loop takes the step without its acceptance checks.
    bool surfaceBelowThreshold = false;
    // The Forman rate is unbounded at this crack (its denominator is not
    // positive): the crack fails here; da and dc are not applied.
    bool unboundedRate = false;
};

// Steps 1-2 of the evaluation: the SIFs per unit load at Crack.depth (with
// the load scale and the zone factor), and kMax, kMin and kRes at both points
// for the cycle in EquivalentCycle. Under the crack-tip residual stress
// model the surface point takes its values only when sMax x unitKC > 0 (it
// keeps those of the previous step otherwise), unless surfaceAlways.
void ComputeStepSifs(EngineContext &ctx, bool surfaceAlways);
// The two halves of it: the SIFs per unit load at Crack.depth, and the load
// terms of the cycle in EquivalentCycle from the SIFs per unit load already
// in GrowthStep (no library call).
void ComputeUnitSifs(EngineContext &ctx);
void ComputeLoadTerms(model::ProgramState &s, bool surfaceAlways);

// Steps 4-6 of the evaluation on the load terms (and the two-parameter
// terms) in GrowthStep: the cycle's ranges and envelope ranges, the total
// Kmax, the ratios and the mean-stress factors; sets RunResult.status to 1
// when a point has a positive total Kmax.
void ComputeCycleRanges(model::ProgramState &s);

// The cycles of a block as the cycle-by-cycle steps take them. A pair of
// reversals of the load sequence (scaled by the loading's factor) is a cycle
// when it rises in the direction of the crack loading, of sign kSign.
bool PairOpensCrack(float kSign, float scaling, float previous, float current);
// The point of the reversal sequence that ends a block and precedes the
// first point of the next one. A block that closes on its first point, or
// whose last point is a reversal of the same kind as its first one, ends at
// the point before its last; a block of an even number of points that does
// not close ends at its last point, so that the rising pair across the join
// (last point to first point) is taken once per block like every other.
std::int32_t BlockLastPoint(const model::LoadSequence &seq);
std::int32_t BlockLastPoint(const std::vector<float> &points, std::int32_t pointCount);
// The cycles of one block of a history stepped reversal to reversal: the
// rising pairs that the steps take, the pair across the join included. The
// steps start with the first pair when it rises in the crack's direction
// (direction = the crack loading's sign times the loading's factor), else one
// reversal earlier. Every count of a history's cycles per block (the runs,
// the results files, the pages and the reports) is this one.
std::int32_t HistoryBlockCycles(const std::vector<float> &points, std::int32_t pointCount, double direction);
// The same ahead of a run (for the driver, the results header and the
// progress rows): the history as the batch holds it, in the direction the
// run will find, from the crack loading's sign at the initial crack
// (InitialCrackLoadingSign). The run counts its block by the same rule.
std::int32_t HistoryBlockCycles(EngineContext &ctx);
std::int32_t HistoryBlockCycles(model::ProgramState &s);
// The sign (+1, 0, -1) of the crack loading at the initial crack, as the
// start of a run finds it (GrowthLoop.kSign): that of the surface point's K
// per unit load when it is not below the deepest point's and not 0, else
// that of the deepest point's.
float CrackLoadingSign(double unitKA, double unitKC);
// The SIFs per unit load of a crack of the initial shape and a thousandth of
// the initial depth (the initial crack itself when the library resolves no
// K there), as the start of a run takes them; leaves Crack.depth and
// Crack.aspect at that crack.
void InitialUnitSifs(EngineContext &ctx, double &unitKResA, double &unitKA, double &unitKResC, double &unitKC);
// The sign of the crack loading ahead of a run, with the crack and the
// geometry left as they were; +1 (a rising load opens the crack) when no K
// can be found there (the run then meets that error itself).
float InitialCrackLoadingSign(EngineContext &ctx);
// A counted cycle of mean and range: its minimum and maximum, swapped for a
// crack loading of negative sign.
void CountedCycleExtremes(float kSign, float mean, float range, float &sMin, float &sMax);

// The fast simulation: a deterministic run neither estimates nor forces
// the Monte Carlo switches, whatever a job file left in it. (The switches
// themselves are read in the growth rules.)
bool FastSimulationRun(const model::ProgramState &s);

// The stress intensity ratio that the growth laws take, of a point's
// minimum K, residual K and total Kmax. With the mean stress neglected a
// cycle whose minimum K (with the residual term) is negative counts from
// zero: its range is cut to Kmax and its ratio is 0, so that the Walker law
// does not count the compressive part a second time.
double LawRatio(const model::ProgramState &s, double kMin, double kRes, double kMaxTotal);

// The mean-stress factor of a stress intensity ratio: 1 / (1.5 - R) for
// R <= 0.5 with the mean stress accounted for, under the Paris and Custom
// laws; 1 otherwise.
float MeanFactorOfRatio(const model::ProgramState &s, double ratio);

// The increment in mm of one point by the growth law over `cycles` cycles
// for its range, ratio and total Kmax (the segment constants go into
// GrowthStep); 0 when the total Kmax is not above zero (the crack is closed
// all through the cycle); false when the Forman rate is unbounded there.
bool GrowthLawIncrement(const model::ProgramState &s, model::GrowthStep &st, double range, double ratio,
                        double kMaxTotal, std::int32_t cycles, double &out);

// Steps 7-8 of the evaluation on the ranges already in GrowthStep: the
// threshold tests and GrowthStep.da, GrowthStep.dc for GrowthLoop.stepCycles
// cycles.
StepOutcome ApplyGrowthLaws(EngineContext &ctx);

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
