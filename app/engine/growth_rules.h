#pragma once
// The rules of crack growth that every growth method keeps, each written
// once: when the crack breaks, how a step's growth moves the crack, and how
// many cycles a growth takes at a rate that changes along it. Cycle by
// cycle, block repetition, the crack increments and the fast simulation all
// call these.
#include "model/state.h"

#include <functional>
#include <optional>

namespace zemlo::engine {

// The Monte Carlo switches, read here and nowhere else. They hold only in
// the passes of a probabilistic run: a deterministic run tests the
// threshold and the toughness whatever a job file left in them. Each is
// neglected in every pass of such a run, the nominal pass included, with or
// without the fast simulation, and by every growth method alike (the start
// of the run skips the threshold crack search alike).
bool ThresholdNeglected(const model::ProgramState &s);
bool ToughnessNeglected(const model::ProgramState &s);

// Whether a Kmax that reaches Kc ends the run: the toughness is kept, or
// the law is Forman's, whose rate has its pole where Kmax reaches Kc
// whatever the toughness option (the crack breaks there all the same).
// Every look-ahead for a fracture asks this, never the option itself.
bool FractureEndsRun(const model::ProgramState &s);

// The crack breaks: the total Kmax at the deepest point or at the surface
// point (each rounded to Single) reaches Kc where FractureEndsRun; or a
// Forman rate has no bound at the crack (unboundedRate).
bool CrackBreaks(const model::ProgramState &s, double kMaxTotalA, double kMaxTotalC, bool unboundedRate = false);

// Whether a step may break the crack within it. A step stands for its
// cycles taken in turn as the crack grows: the crack it starts from is
// tested before it grows (CrackBreaks), and its own cycles meet the crack
// it grew to as well. Where a Kmax that reaches Kc ends the run and the
// step grew the crack, the step breaks within it when its cycles (the
// largest Kmax among them, at each point) break the crack it grew to; the
// run then ends inside the step, at the first crack of its growth where
// Kmax reaches Kc (StepFractureShare), with that share of its cycles,
// never past it. Every method asks this of every step it takes.
bool StepMayBreakWithin(const model::ProgramState &s, bool grew, double kMaxTotalA, double kMaxTotalC);
// Whether a step's growth is large enough for its cycles to reach Kc
// within it, from the largest Kmax of its cycles at the crack it starts
// from and its growth as a part of the crack's size: a step that grows the
// crack by no more than a tenth cannot where its Kmax starts below a
// quarter of Kc (no K of the program rises fourfold over so little), nor a
// single cycle whose Kmax times (1 + 50 x its growth) stays below Kc (K
// rises by far less than 50 times the crack's growth over a small growth);
// such a step need not be tested at the crack it grew to.
bool StepMayReachToughness(const model::ProgramState &s, double kMaxTotalA, double kMaxTotalC, double relativeGrowth,
                           bool singleCycle);
// The share (0 to 1) of a step's growth at which its cycles first break
// the crack; `breaksAt(t)` says whether the crack grown by the share t of
// the step breaks. A Kmax need not rise steadily along a step (a surface
// point's K may fall as the crack lengthens), so the growth is scanned for
// the first share that breaks, which bisection then narrows.
double StepFractureShare(const std::function<bool(double)> &breaksAt);

// How a step ends the run, decided in one place for every method
// (StepEndsRun): in this order, the crack breaks (at the crack the step
// starts from, or within the step), it has stopped growing (no cycle of the
// block of the loading at the present crack opens it past its threshold:
// judged on the whole block, never on one cycle or one level), or it has
// reached the end the run was set to: the target life, the largest crack
// (with a target life) or the final crack.
enum class RunEnd { GoesOn, Breaks, StopsGrowing, TargetLife, LargestCrack, FinalCrack };

// The end of the run at a crack of `depth` after `loadCycles` load cycles:
// the target life, the largest crack, the final crack, or none.
RunEnd RunEndAtCrack(const model::ProgramState &s, double depth, double loadCycles);

// What a step tells the decision. The K state is that of the crack the
// step starts from; `grew` whether the step grew the crack at all; `depth`
// and `loadCycles` the crack and the count after it. Where the step did not
// grow the crack, `blockGrows` (when given) says whether some cycle of the
// block at the present crack still grows it: a step that stands for the
// whole block (a whole-block step, a crack increment) asks it; a single
// cycle does not stop the run (the block end judges the block).
struct StepFacts {
    double kMaxTotalA = 0.0;
    double kMaxTotalC = 0.0;
    bool unboundedRate = false;
    bool grew = true;
    double depth = 0.0;
    double loadCycles = 0.0;
    std::function<bool()> blockGrows;
};
RunEnd StepEndsRun(const model::ProgramState &s, const StepFacts &step);

// Whether a crack that grows at two points has taken a shape (aspect ratio
// a/c) outside the range its K covers, where the run ends: above 1 (on a
// plate from 2), or below the crack's smallest aspect ratio.
bool ShapeOutOfRange(const model::ProgramState &s, double aspect);

// The size of a crack front of depth and half-length grown by (da, dc): a
// welded joint keeps its half-length, an embedded crack is the circle of
// the same area, sqrt(depth x halfLength), at both points.
struct CrackFront {
    double depth = 0.0;
    double halfLength = 0.0;
};
CrackFront GrownCrackFront(const model::Geometry &g, double depth, double halfLength, double da, double dc);

// The crack update of a step: the true depth, half-length and aspect ratio
// grow by (da, dc), and the crack front as GrownCrackFront grows it.
void UpdateCrack(model::Crack &crack, const model::Geometry &g, double da, double dc);
// The crack front (depth, half-length and, for a crack that grows in two
// directions, its aspect ratio) set to a front: a trial crack of a look-ahead.
void SetCrackFront(model::Crack &crack, const model::Geometry &g, const CrackFront &front);

// The cycles a growth takes: the integral of dx / rate(x) from x0 to x1, x
// the size of the point that grows. The value asked of `cyclesPerSize` at x
// is 1 / rate(x) (cycles per mm, +infinity where the crack does not grow);
// no value means the growth ends at x (the crack breaks, or has no K
// there). Simpson's rule over ln x with `intervals` intervals (even, at
// least 2), where the integrand of a rate that is a power of the crack is
// smooth even from a small crack.
struct GrowthIntegral {
    double cycles = 0.0;  // cycles from x0 to `reached`
    double reached = 0.0; // x0, x1, or the last size with a value
    bool complete = false; // reached x1
};
GrowthIntegral CyclesOverGrowth(double x0, double x1, int intervals,
                                const std::function<std::optional<double>(double)> &cyclesPerSize);
// The same rule on values already known at x0, at the middle
// GrowthMiddle(x0, x1) and at x1 (two intervals).
double CyclesOverGrowth(double x0, double x1, double atStart, double atMiddle, double atEnd);
// The middle of a growth from x0 to x1 on the rule's scale (over ln x).
double GrowthMiddle(double x0, double x1);

} // namespace zemlo::engine
