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

// The crack breaks: the total Kmax at the deepest point or at the surface
// point (each rounded to Single) reaches Kc, unless the run neglects the
// toughness; or a Forman rate has no bound at the crack (unboundedRate),
// which breaks it whatever the toughness option.
bool CrackBreaks(const model::ProgramState &s, double kMaxTotalA, double kMaxTotalC, bool unboundedRate = false);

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
