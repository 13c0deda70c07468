/*
 * Decides from the K values and size of a crack whether a run goes on or how it ends, moves the
 * crack front by a step's growth, and sums cycles over a range of growth. StepEndsRun puts the
 * fracture test ahead of the size and life limits of RunEndAtCrack, while StepFractureShare
 * narrows down where inside a step the break comes. Nothing is kept between calls; UpdateCrack and
 * SetCrackFront write their results into the Crack they are given.
 */
#include "engine/growth_rules.h"

#include "engine/growth_step.h"
#include "platform/numbers/numeric.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zemlo::engine {

using namespace zemlo::model;

bool ThresholdNeglected(const ProgramState &s)
{
    return s.mcsOptions.neglectKth != 0 && s.analysisOptions.analysisKind == AnalysisKind::Probabilistic;
}

bool ToughnessNeglected(const ProgramState &s)
{
    return s.mcsOptions.neglectKc != 0 && s.analysisOptions.analysisKind == AnalysisKind::Probabilistic;
}

// Neglecting Kc does not lift the limit under the Forman law, whose rate itself grows without
// bound as Kmax nears Kc.
bool FractureEndsRun(const ProgramState &s)
{
    return !ToughnessNeglected(s) || s.analysisOptions.law == GrowthLaw::Forman;
}

bool CrackBreaks(const ProgramState &s, double kMaxTotalA, double kMaxTotalC, bool unboundedRate)
{
    if (unboundedRate)
        return true;
    if (!FractureEndsRun(s))
        return false;
    const float kc = s.runMaterial.kc;
    // Both sides are compared in single precision, so a Kmax that rounds to kc already counts as a
    // break.
    return platform::roundSingle(kMaxTotalA) >= kc || platform::roundSingle(kMaxTotalC) >= kc;
}

bool StepMayBreakWithin(const ProgramState &s, bool grew, double kMaxTotalA, double kMaxTotalC)
{
    return grew && FractureEndsRun(s) && CrackBreaks(s, kMaxTotalA, kMaxTotalC);
}

bool StepMayReachToughness(const ProgramState &s, double kMaxTotalA, double kMaxTotalC, double relativeGrowth,
                           bool singleCycle)
{
    if (!FractureEndsRun(s))
        return false;
    if (relativeGrowth > 0.1)
        return true;
    const double largest = std::max(kMaxTotalA, kMaxTotalC);
    const double kc = s.runMaterial.kc;
    // A single cycle with relative growth 0.01 gets a factor of 1.5, so the answer turns to yes
    // from about two thirds of kc. The negated comparison also answers yes when the product is not
    // a number.
    if (singleCycle)
        return !(largest * (1.0 + 50.0 * relativeGrowth) < kc);
    return !(largest < 0.25 * kc);
}

double StepFractureShare(const std::function<bool(double)> &breaksAt)
{
    if (breaksAt(0.0))
        return 0.0;
    // The scan brackets the first sixteenth at which a break shows, even if later shares do not
    // break. With a break from 0.3 on, 4/16 holds and 5/16 breaks, so the halving works between
    // them. Throughout it, lo does not break and hi does, which is why hi is returned.
    constexpr int Scan = 16;
    double lo = 0.0, hi = 1.0;
    for (int i = 1; i <= Scan; ++i) {
        const double t = static_cast<double>(i) / Scan;
        if (breaksAt(t)) {
            hi = t;
            break;
        }
        lo = t;
    }
    if (lo >= 1.0)
        return 1.0; // no share of the step breaks the crack
    for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        (breaksAt(mid) ? hi : lo) = mid;
    }
    return hi;
}

RunEnd RunEndAtCrack(const ProgramState &s, double depth, double loadCycles)
{
    if (s.runSettings.endCriterion == EndCriterion::FinalLife) {
        // Size is tested before life, so a step that reaches both limits reports the largest
        // crack.
        if (depth >= s.crack.maxSize)
            return RunEnd::LargestCrack;
        if (loadCycles >= s.runSettings.targetLife)
            return RunEnd::TargetLife;
        return RunEnd::GoesOn;
    }
    return depth >= s.crack.finalDepth ? RunEnd::FinalCrack : RunEnd::GoesOn;
}

RunEnd StepEndsRun(const ProgramState &s, const StepFacts &step)
{
    if (CrackBreaks(s, step.kMaxTotalA, step.kMaxTotalC, step.unboundedRate))
        return RunEnd::Breaks;
    // The costlier question about the whole block is asked only after a step without growth; with
    // no callback set, the run is not stopped here.
    if (!step.grew && step.blockGrows && !step.blockGrows())
        return RunEnd::StopsGrowing;
    return RunEndAtCrack(s, step.depth, step.loadCycles);
}

bool ShapeOutOfRange(const ProgramState &s, double aspect)
{
    // Only a plate may exceed 1: an aspect of 1.5 passes there, 2.0 does not.
    if (aspect > 1.0)
        return !(s.geometry.componentClass == GeometryClass::Plate && aspect < 2.0);
    return aspect < s.crack.minAspect;
}

CrackFront GrownCrackFront(const Geometry &g, double depth, double halfLength, double da, double dc)
{
    CrackFront front{depth + da, halfLength};
    if (g.componentClass != GeometryClass::WeldedJoint)
        front.halfLength += dc;
    // An embedded crack is kept circular with the same product of its axes: 4 and 9 both become 6.
    if (g.componentClass == GeometryClass::EmbeddedCrack)
        front.depth = front.halfLength = platform::squareRoot(front.depth * front.halfLength);
    return front;
}

void UpdateCrack(Crack &crack, const Geometry &g, double da, double dc)
{
    // The true sizes add up the plain increments, without the rounding to a circle that
    // GrownCrackFront applies. crack.aspect is left as it was.
    crack.trueDepth += da;
    if (g.componentClass == GeometryClass::WeldedJoint) {
        crack.trueAspect = crack.aspect;
    } else {
        crack.trueHalfLength += dc;
        crack.trueAspect = crack.trueDepth / crack.trueHalfLength;
    }
    const CrackFront front = GrownCrackFront(g, crack.depth, crack.halfLength, da, dc);
    crack.depth = front.depth;
    crack.halfLength = front.halfLength;
}

void SetCrackFront(Crack &crack, const Geometry &g, const CrackFront &front)
{
    crack.depth = front.depth;
    crack.halfLength = front.halfLength;
    if (IsTwoDimensionalCrack(g))
        crack.aspect = crack.depth / crack.halfLength;
}

double GrowthMiddle(double x0, double x1) { return std::sqrt(x0 * x1); }

namespace {

// Simpson's rule over ln x on the values at x_i, i = 0..last, of step h in
// ln x; an odd interval left at the end is taken by the trapezoid rule.
double simpsonOverLog(const std::vector<double> &x, const std::vector<double> &f, std::size_t last, double h)
{
    double sum = 0.0;
    std::size_t i = 0;
    // Each value is weighted by x because dx = x d(ln x).
    for (; i + 2 <= last; i += 2)
        sum += h / 3.0 * (x[i] * f[i] + 4.0 * x[i + 1] * f[i + 1] + x[i + 2] * f[i + 2]);
    if (i < last)
        sum += h / 2.0 * (x[i] * f[i] + x[i + 1] * f[i + 1]);
    return sum;
}

} // namespace

GrowthIntegral CyclesOverGrowth(double x0, double x1, int intervals,
                                const std::function<std::optional<double>(double)> &cyclesPerSize)
{
    GrowthIntegral result;
    result.reached = x0;
    if (!(x0 > 0.0) || !(x1 > x0)) {
        // An empty range counts as complete with nothing to sum; a reversed one does not.
        result.complete = x1 == x0;
        return result;
    }
    if (intervals < 2)
        intervals = 2;
    // Simpson's rule needs pairs of intervals, so 5 becomes 6.
    if (intervals % 2 != 0)
        ++intervals;
    const double h = std::log(x1 / x0) / intervals;
    std::vector<double> xs, fs;
    xs.reserve(static_cast<std::size_t>(intervals) + 1);
    fs.reserve(static_cast<std::size_t>(intervals) + 1);
    for (int i = 0; i <= intervals; ++i) {
        // The last point is x1 itself, so rounding in exp cannot move the end of the range.
        const double x = i == intervals ? x1 : x0 * std::exp(i * h);
        const std::optional<double> f = cyclesPerSize(x);
        if (!f)
            break;
        xs.push_back(x);
        fs.push_back(*f);
    }
    if (xs.empty())
        return result;
    // If the callback gave no value part way, the sum covers the points before it, and reached
    // tells the caller where it stopped.
    const std::size_t last = xs.size() - 1;
    result.cycles = simpsonOverLog(xs, fs, last, h);
    result.reached = xs[last];
    result.complete = last == static_cast<std::size_t>(intervals);
    return result;
}

// atMiddle must be the value at GrowthMiddle(x0, x1), not at the arithmetic mean. For values of 1
// from 1 to 4 the middle is 2 and the sum about 3.004, against an exact 3.
double CyclesOverGrowth(double x0, double x1, double atStart, double atMiddle, double atEnd)
{
    if (!(x0 > 0.0) || !(x1 > x0))
        return 0.0;
    const double h = std::log(x1 / x0) / 2.0;
    return simpsonOverLog({x0, GrowthMiddle(x0, x1), x1}, {atStart, atMiddle, atEnd}, 2, h);
}

} // namespace zemlo::engine
