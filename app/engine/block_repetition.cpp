// Block repetition: the first block cycle by cycle, then whole blocks,
// each grown by the rule ChooseBlockStep picks at its start, and the
// block in which the run stops cycle by cycle again.
#include "engine/block_methods.h"
#include "engine/block_methods_internal.h"
#include "engine/growth_rules.h"
#include "engine/growthconstants.h"
#include "engine/helpers.h"
#include "engine/inverse_solvers.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace zemlo::engine {

using namespace zemlo::model;
using namespace zemlo::engine::methods;
using platform::divide;
using platform::power;
using platform::roundSingle;
using platform::toSingle;

StepOutcome GrowCrackAllMethods::evaluateStep()
{
    // A whole-block step applies the law to the K state that the block end
    // left; every other step evaluates its load cycle.
    if (s_.growthLoop.blockStepping == 1)
        return blockStepGrowth();
    return EvaluateGrowthStep(ctx_);
}

BlockStep ChooseBlockStep(bool walked, bool pointsApart)
{
    if (walked)
        return BlockStep::WalkedBlock;
    return pointsApart ? BlockStep::PointRanges : BlockStep::SolvedRange;
}

bool GrowCrackAllMethods::walksBlock() const
{
    const ProgramState &s = s_;
    const auto law = s.analysisOptions.law;
    if (law == GrowthLaw::Forman || law == GrowthLaw::TwoParam || (law == GrowthLaw::Custom && s.daDnSegments.count > 1))
        return true;
    const ResidualStress &field = s.residualStress;
    if (s.analysisOptions.residualStress == EffectOption::Neglect || field.count < 1 ||
        field.count >= TablePointCapacity)
        return false;
    const auto last = static_cast<std::size_t>(field.count);
    return std::any_of(field.value.begin() + 1, field.value.begin() + last + 1, [](double v) { return v != 0.0; });
}

double GrowCrackAllMethods::blockUnitK(bool atC, double n, double depth0, double halfLength0, double depth1,
                                       double halfLength1)
{
    ProgramState &s = s_;
    Crack &crack = s.crack;
    GrowthStep &st = s.growthStep;
    const CrackKept kept(crack);
    const StepKept keptStep(st);
    const double x0 = atC ? halfLength0 : depth0;
    const double x1 = atC ? halfLength1 : depth1;
    // K at the crack whose point has grown to x, the other point in step.
    auto unitK = [&](double x) {
        const double t = x1 > x0 ? (x - x0) / (x1 - x0) : 1.0;
        SetCrackFront(crack, s.geometry,
                      {depth0 + t * (depth1 - depth0), halfLength0 + t * (halfLength1 - halfLength0)});
        ComputeUnitSifs(ctx_);
        return atC ? st.unitKC : st.unitKA;
    };
    const double kEnd = unitK(x1);
    if (!(x1 > x0) || !(x0 > 0.0) || !(n > 0.0))
        return kEnd;
    // The growth at a rate k^n over the path, by the rule of every growth.
    bool opens = true;
    const GrowthIntegral integral = CyclesOverGrowth(x0, x1, 8, [&](double x) -> std::optional<double> {
        const double k = std::fabs(unitK(x));
        if (!(k > 0.0)) {
            opens = false; // a point the load does not open somewhere on the way
            return std::nullopt;
        }
        return std::pow(k, -n);
    });
    if (!opens || !integral.complete || !(integral.cycles > 0.0))
        return kEnd;
    return std::copysign(std::pow((x1 - x0) / integral.cycles, 1.0 / n), kEnd);
}

double GrowCrackAllMethods::rateAt(double rate, double kRef, double k, double p)
{
    if (!(std::fabs(kRef) > 0.0) || rate == 0.0)
        return rate;
    return rate * std::pow(std::fabs(k / kRef), p);
}

double GrowCrackAllMethods::lawPower() const
{
    const ProgramState &s = s_;
    return s.analysisOptions.law == GrowthLaw::Custom ? static_cast<double>(s.growthStep.segN)
                                                      : static_cast<double>(s.runMaterial.n);
}

StepOutcome GrowCrackAllMethods::blockStepGrowth()
{
    ProgramState &s = s_;
    GrowthStep &st = s.growthStep;
    Crack &crack = s.crack;
    const bool twoDimensional = IsTwoDimensionalCrack(s.geometry);
    const double n = s.growthLoop.stepCycles;
    StepOutcome outcome = ApplyGrowthLaws(ctx_);
    // The growth per cycle at each point as the point's K per unit load
    // moves from where it was found: the walked block's, or the law's at the
    // K state of the step's start.
    double rateA = 0.0, rateC = 0.0, kRefA = st.unitKA, kRefC = st.unitKC, powerA = 0.0, powerC = 0.0;
    if (step_ == BlockStep::WalkedBlock) {
        outcome.unboundedRate = walkUnbounded_;
        if (walkUnbounded_) {
            st.da = st.dc = 0.0;
            return outcome;
        }
        rateA = walkA_;
        rateC = twoDimensional ? walkC_ : 0.0;
        kRefA = walkKA_;
        kRefC = walkKC_;
        powerA = walkPowerA_;
        powerC = walkPowerC_;
    } else {
        if (outcome.unboundedRate || !(n > 0.0))
            return outcome;
        rateA = st.da / n;
        rateC = twoDimensional ? st.dc / n : 0.0;
        powerA = powerC = lawPower();
    }
    // The step grows the crack at the rate of the middle of its growth
    // (the rate at its start would count too many cycles for the growth of
    // a step, the more the larger it is): the growth at the start's rate
    // finds the middle, where the step's rate is taken.
    double da = n * rateAt(rateA, kRefA, st.unitKA, powerA);
    double dc = n * rateAt(rateC, kRefC, st.unitKC, powerC);
    if (da > 0.0 || dc > 0.0) {
        double kA = st.unitKA, kC = st.unitKC;
        {
            const CrackKept kept(crack);
            const StepKept keptStep(st);
            SetCrackFront(crack, s.geometry, GrownCrackFront(s.geometry, crack.depth, crack.halfLength, da / 2.0, dc / 2.0));
            try {
                ComputeUnitSifs(ctx_);
                kA = st.unitKA;
                kC = st.unitKC;
            } catch (const platform::RuntimeError &) {
                // No K there (beyond a K-table): the start's rate.
            }
        }
        da = n * rateAt(rateA, kRefA, kA, powerA);
        dc = n * rateAt(rateC, kRefC, kC, powerC);
    }
    st.da = da;
    st.dc = twoDimensional ? dc : 0.0;
    return outcome;
}

// ------------------------------------------------------------ block repetition

void GrowCrackAllMethods::solveBlockRange(double dA, double dC, double depth, double halfLength, bool eachPoint,
                                          double startDepth, double startHalfLength)
{
    ProgramState &s = s_;
    AnalysisOptions &opt = s.analysisOptions;
    GrowthStep &st = s.growthStep;
    GrowthLoop &loop = s.growthLoop;
    Crack &crack = s.crack;

    // a. The loading as entered, its extremes as the block's cycle.
    if (s.runState.savedLoadingKind != 0)
        opt.loadingKind = s.runState.savedLoadingKind;
    setBlockExtremes();

    // b. The crack of the evaluation, with its own shape.
    const CrackKept kept(crack);
    crack.depth = depth;
    crack.halfLength = halfLength;
    if (IsTwoDimensionalCrack(s.geometry))
        crack.aspect = depth / halfLength;

    // c. K, range, ratio and mean-stress factor at both points.
    ComputeStepSifs(ctx_, true);
    const bool neglectMean = opt.meanStress == EffectOption::Neglect;
    const double kA = st.kMaxA + st.kResA;
    const double kC = st.kMaxC + st.kResC;
    if (kA > 0.0) {
        st.rangeA = (st.kMinA + st.kResA < 0.0 && neglectMean) ? kA : st.kMaxA - st.kMinA;
        st.ratioA = LawRatio(s, st.kMinA, st.kResA, st.kResA + st.kMaxA);
        st.meanFactorA = MeanFactorOfRatio(s, st.ratioA);
        st.rangeA *= st.meanFactorA;
    }
    if (kC > 0.0 && st.unitKC != 0.0) {
        st.rangeC = (st.kMinC + st.kResC < 0.0 && neglectMean) ? kC : st.kMaxC - st.kMinC;
        st.ratioC = LawRatio(s, st.kMinC, st.kResC, st.kResC + st.kMaxC);
        st.meanFactorC = MeanFactorOfRatio(s, st.ratioC);
        st.rangeC *= st.meanFactorC;
    }

    // d. The reference point and the range per unit K that grows it by what
    // it grew over the block; with eachPoint, each point's own range too.
    const bool reference = kC > kA && kC > 0.0;
    auto solveAt = [&](bool atC) {
        const double d = atC ? dC : dA;
        if (!(d > 0.0))
            return 0.0; // a point that did not grow has no range
        // The K that stands for the block: at the crack, or over the
        // block's growth from its start.
        const double kHere = atC ? st.unitKC : st.unitKA;
        auto unitK = [&](double exponent) {
            return startDepth > 0.0 ? blockUnitK(atC, exponent, startDepth, startHalfLength, depth, halfLength) : kHere;
        };
        const double k = kHere;
        const double ratio = atC ? st.ratioC : st.ratioA;
        const double factor = atC ? st.meanFactorC : st.meanFactorA;
        const double kRes = atC ? st.kResC : st.kResA;
        const double range = atC ? st.rangeC : st.rangeA;
        const double cycles = toSingle(static_cast<double>(loop.stepCycles));
        const double n = s.runMaterial.n;
        const double g1 = s.daDnSegments.gamma[1];
        double x = 0.0;
        switch (opt.law) {
        case GrowthLaw::Forman:
            // The range that grows the reference point at its ratio (the
            // whole-block steps of this law walk the block's cycles).
            x = SolveFormanRange(s, ratio, d, static_cast<float>(cycles), static_cast<float>(k));
            break;
        case GrowthLaw::Walker:
            x = divide(power(divide(power(1.0 - ratio, (1.0 - g1) * n) * d / 1000.0,
                                    cycles * static_cast<double>(s.runMaterial.effectiveC)),
                             1.0 / n),
                       unitK(n));
            break;
        case GrowthLaw::TwoParam: {
            // The range solved with the Kmax that goes with it: the load
            // K's ratio and the residual K. A range counted from zero (the
            // mean stress neglected) is the total Kmax itself (the
            // whole-block steps of this law walk the block's cycles).
            const double kMax = atC ? st.kMaxC : st.kMaxA;
            const double kMin = atC ? st.kMinC : st.kMinA;
            const bool fromZero = kMin + kRes < 0.0 && neglectMean;
            const double loadRatio = fromZero ? 0.0 : divide(kMin, kMax);
            GetDaDnSegmentConstants(s, toSingle(range), st.segC, st.segN, st.segThird);
            x = SolveTwoParamRange(s, loadRatio, d, static_cast<float>(cycles), toSingle(factor * k),
                                   fromZero ? 0.0f : static_cast<float>(kRes), st.segThird, st.segC, st.segN);
            break;
        }
        default: { // Paris, Custom
            double segC = s.runMaterial.effectiveC;
            double segN = n;
            if (opt.law == GrowthLaw::Custom) {
                // The segment that holds the range, its own C with its own n.
                GetDaDnSegmentConstants(s, toSingle(range), st.segC, st.segN, st.segThird);
                segC = st.segC;
                segN = st.segN;
            }
            x = divide(divide(power(divide(d / 1000.0, cycles * segC), 1.0 / segN), unitK(segN)), factor);
            break;
        }
        }
        return x;
    };
    if (reference || kA > 0.0)
        loop.solvedRange = toSingle(solveAt(reference));
    pointsApart_ = eachPoint;
    if (eachPoint) {
        rangeAtA_ = kA > 0.0 ? toSingle(solveAt(false)) : 0.0f;
        rangeAtC_ = kC > 0.0 && st.unitKC != 0.0 ? toSingle(solveAt(true)) : 0.0f;
    }
}

namespace {
// The part of Kc that the largest Kmax of a block reaches where a Forman
// law's block repetition goes on cycle by cycle.
constexpr double FormanNearToughness = 0.9;
} // namespace

void GrowCrackAllMethods::setBlockExtremes()
{
    ProgramState &s = s_;
    EquivalentCycle &cycle = s.equivalentCycle;
    cycle.sMax = s.loadingData.maxStress;
    cycle.sMin = s.loadingData.minStress;
    if (cycle.sMax < cycle.sMin)
        SwapValues(cycle.sMax, cycle.sMin);
    if (s.growthLoop.kSign < 0.0f && enteredLoadingKind(s) < LoadingKind::Constant)
        SwapValues(cycle.sMax, cycle.sMin);
}

EquivalentCycle GrowCrackAllMethods::stepLargestCycle()
{
    ProgramState &s = s_;
    if (walking_ ||
        (s.growthLoop.blockStepping != 1 && s.analysisOptions.growthMethod != GrowthMethod::CrackIncrement))
        return s.equivalentCycle;
    const CycleKept kept(s.equivalentCycle);
    setBlockExtremes();
    return s.equivalentCycle;
}

bool GrowCrackAllMethods::stopWithinNextBlock(double gA, double gC)
{
    ProgramState &s = s_;
    const GrowthLoop &loop = s.growthLoop;
    const Crack &crack = s.crack;
    // The next block grows the crack faster than the last one did: a stop
    // that the last block's growth, taken this many times, reaches may fall
    // within it.
    constexpr double Reach = 3.0;
    const double ahead = Reach * std::max(gA, 0.0);
    if (s.runSettings.endCriterion == EndCriterion::FinalLife) {
        const double counted = static_cast<double>(loop.cycles) / loop.countsPerCycle;
        if (counted + loop.cyclesPerBlock >= s.runSettings.targetLife || crack.depth + ahead >= crack.maxSize)
            return true;
    } else if (crack.depth + ahead >= crack.finalDepth) {
        return true;
    }
    if (!FractureEndsRun(s) || !(gA > 0.0 || gC > 0.0))
        return false;
    // Forman's rate has no bound as the range nears the toughness: the
    // crack may pass from well below Kc to Kc within one block.
    const double share = s.analysisOptions.law == GrowthLaw::Forman ? FormanNearToughness : 1.0;
    const CycleKept kept(s.equivalentCycle);
    setBlockExtremes();
    return breaksAt(ahead, Reach * std::max(gC, 0.0), share);
}

std::optional<GrowCrack::Next> GrowCrackAllMethods::finishCycleByCycle()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    std::int16_t kind = s.analysisOptions.loadingKind;
    if (solved_) {
        // The counter counts reversals again, as the cycle-by-cycle steps
        // count them; a run that long goes on by whole blocks.
        const double counts = static_cast<double>(loop.cycles) * cycleCounts_;
        const double room = 4.0 * cycleCounts_ * static_cast<double>(loop.cyclesPerBlock);
        if (counts + room > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        loop.cycles = lifeCount(counts);
        loop.countsPerCycle = cycleCounts_;
        s.analysisOptions.loadingKind = sequenceKind_;
    }
    finishing_ = true;
    blockKind_ = kind;
    blockLeft_ = 0;
    loop.blockStepping = 0;
    loop.stepCycles = 1;
    s.growthRun.partialStep = false;
    return nextBlockCycleByCycle();
}

void GrowCrackAllMethods::methodLeaves()
{
    if (finishing_)
        s_.analysisOptions.loadingKind = blockKind_;
}

void GrowCrackAllMethods::methodResumes()
{
    if (finishing_)
        s_.analysisOptions.loadingKind = sequenceKind_;
}

bool GrowCrackAllMethods::thresholdsCanChange() const
{
    const ProgramState &s = s_;
    return s.runMaterial.effectiveKth > 0.0f && !ThresholdNeglected(s) && s.analysisOptions.jxModel == 0 &&
           s.analysisOptions.loadingOption != LoadingOption::EquivalentStress &&
           enteredLoadingKind(s) != LoadingKind::Constant;
}

GrowCrackAllMethods::HeldBlock GrowCrackAllMethods::heldBlockGrowth()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    GrowthStep &st = s.growthStep;
    // The walk leaves the step, its cycle, the status and the step's cycles
    // as it found them, also when a K fails.
    const StepKept keptStep(st);
    struct Kept {
        ProgramState &s;
        const EquivalentCycle cycle;
        const std::int16_t status;
        const std::int32_t stepCycles;
        const std::int16_t blockStepping;
        ~Kept()
        {
            s.equivalentCycle = cycle;
            s.runResult.status = status;
            s.growthLoop.stepCycles = stepCycles;
            s.growthLoop.blockStepping = blockStepping;
        }
    } kept{s, s.equivalentCycle, s.runResult.status, loop.stepCycles, loop.blockStepping};
    const bool twoDimensional = IsTwoDimensionalCrack(s.geometry);

    HeldBlock held;
    ComputeUnitSifs(ctx_);
    // Each cycle by itself, with its own threshold test.
    loop.stepCycles = 1;
    loop.blockStepping = 0;
    float lastMin = 0.0f, lastMax = 0.0f;
    double lastDa = 0.0, lastDc = 0.0;
    bool first = true;
    // One cycle of the block; a cycle equal to the one before grows as much.
    auto cycle = [&](float sMin, float sMax) {
        if (first || sMin != lastMin || sMax != lastMax) {
            s.equivalentCycle.sMin = sMin;
            s.equivalentCycle.sMax = sMax;
            ComputeLoadTerms(s, false);
            ComputeCycleRanges(s);
            const StepOutcome outcome = ApplyGrowthLaws(ctx_);
            held.unbounded = held.unbounded || outcome.unboundedRate;
            lastDa = outcome.unboundedRate ? 0.0 : st.da;
            lastDc = outcome.unboundedRate || !twoDimensional ? 0.0 : st.dc;
            lastMin = sMin;
            lastMax = sMax;
            first = false;
        }
        held.dA += lastDa;
        held.dC += lastDc;
        held.growingA += lastDa > 0.0 ? 1 : 0;
        held.growingC += lastDc > 0.0 ? 1 : 0;
    };

    // The cycles as the cycle-by-cycle steps take them: the rising reversal
    // pairs of the sequence (the pair across the join of two blocks from the
    // block's last point), or the counted cycles.
    const auto &points = s.loadSequence.points;
    const std::int32_t count = s.loadSequence.pointCount;
    if (s.analysisOptions.loadingOption == LoadingOption::ReversalToReversal && count >= 2 &&
        static_cast<std::size_t>(count) < points.size()) {
        const float scaling = s.loadingData.scalingFactor;
        const bool fallsFirst = loop.kSign * scaling * (static_cast<double>(points[1]) - points[2]) > 0.0;
        const std::int32_t last = BlockLastPoint(s.loadSequence);
        auto point = [&](std::int32_t i) { return points[static_cast<std::size_t>(i > 0 ? i : last)]; };
        std::int32_t i = fallsFirst ? -1 : 0;
        for (;;) {
            i += 2;
            if (i > count)
                break;
            const float previous = point(i - 1);
            const float current = point(i);
            if (PairOpensCrack(loop.kSign, scaling, previous, current))
                cycle(scaling * previous, scaling * current);
            if (i >= last - 1)
                break;
        }
    } else {
        const auto &means = s.loadSequence.cycleMeans;
        const auto &ranges = s.loadSequence.cycleRanges;
        for (std::int32_t i = 1; i <= loop.cyclesPerBlock; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (k >= means.size() || k >= ranges.size())
                break;
            float sMin = 0.0f, sMax = 0.0f;
            CountedCycleExtremes(loop.kSign, means[k], ranges[k], sMin, sMax);
            cycle(sMin, sMax);
        }
    }
    return held;
}

bool GrowCrackAllMethods::blockGrowsAtCrack()
{
    // The block's own cycles at the present crack, each with its own range
    // and threshold.
    const HeldBlock held = heldBlockGrowth();
    return held.growingA > 0 || held.growingC > 0 || held.unbounded;
}

bool GrowCrackAllMethods::breaksAt(double da, double dc, double share)
{
    ProgramState &s = s_;
    Crack &crack = s.crack;
    GrowthStep &st = s.growthStep;
    const double depth = crack.depth;
    const double halfLength = crack.halfLength;
    // The run ends at the final crack (the largest crack with a target
    // life) whatever its K there: the look-ahead goes no further, so that it
    // asks for no K the run never needs (a K-table may end there).
    const double reach = s.runSettings.endCriterion == EndCriterion::FinalLife ? crack.maxSize : crack.finalDepth;
    if (da > 0.0 && depth + da > reach) {
        const double part = std::max(0.0, reach - depth) / da;
        da *= part;
        dc *= part;
    }
    // The crack and the step's K state go back as they were however the
    // look-ahead ends.
    const CrackKept kept(crack);
    const StepKept keptStep(st);
    SetCrackFront(crack, s.geometry, GrownCrackFront(s.geometry, depth, halfLength, da, dc));
    try {
        ComputeStepSifs(ctx_, false);
    } catch (const platform::RuntimeError &) {
        // No K at the crack the part would reach (beyond a K-table, say):
        // the part is shortened as if it broke there. A crack the run does
        // reach meets the error in its own step.
        return true;
    }
    return CrackBreaks(s, (st.kMaxA + st.kResA) / share, (st.kMaxC + st.kResC) / share);
}

std::int32_t GrowCrackAllMethods::cyclesOfBlockStep()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    GrowthStep &st = s.growthStep;
    const Crack &crack = s.crack;
    const StepKept keptStep(st);
    const bool twoDimensional = IsTwoDimensionalCrack(s.geometry);
    const bool toughness = FractureEndsRun(s);
    const bool finalLife = s.runSettings.endCriterion == EndCriterion::FinalLife;

    // The growth of n cycles at the K of the step's start; it is
    // proportional to n.
    double da = 0.0, dc = 0.0;
    auto grow = [&](std::int32_t n) {
        loop.stepCycles = n;
        const StepOutcome outcome = blockStepGrowth();
        da = st.da;
        dc = twoDimensional ? st.dc : 0.0;
        return !outcome.unboundedRate;
    };
    auto part = [](std::int32_t n, double wanted, double grown) {
        return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::min<double>(n, std::floor(n * wanted / grown))));
    };

    std::int32_t n = blockLeft_;
    const bool bounded = grow(n);
    const double limitA = BlockGrowthLimit * crack.depth;
    const double limitC = BlockGrowthLimit * crack.halfLength;
    const bool tooLarge = da > limitA || (twoDimensional && dc > limitC);
    const bool passesStop =
        (finalLife && crack.depth + da >= crack.maxSize) || (toughness && (da > 0.0 || dc > 0.0) && breaksAt(da, dc));
    if (!bounded || !(tooLarge || passesStop))
        return n;

    // A part of the block that grows the crack by no more than the limit.
    if (da > limitA)
        n = part(n, limitA, da);
    if (twoDimensional && dc > limitC)
        n = std::min(n, part(n, limitC, dc));
    grow(n);
    // The stops of the run inside it: the final crack (within 1 % above it,
    // as a shortened last step ends), the largest crack and the target life.
    if (!finalLife && n > 1 && crack.depth + da > 1.01 * crack.finalDepth) {
        n = part(n, 1.01 * crack.finalDepth - crack.depth, da);
        for (grow(n); n > 1 && crack.depth + da > 1.01 * crack.finalDepth; grow(n))
            --n;
    }
    if (finalLife && n > 1 && crack.depth + da > crack.maxSize) {
        n = std::clamp<std::int32_t>(static_cast<std::int32_t>(std::ceil(n * (crack.maxSize - crack.depth) / da)), 1, n);
        grow(n);
    }
    if (finalLife) {
        // The step whose count reaches the target life is not taken, so the
        // step before it ends one cycle short of it.
        const double counted = blockBase_ + (loop.cyclesPerBlock - blockLeft_);
        const double room = std::ceil(static_cast<double>(s.runSettings.targetLife)) - 1.0 - counted;
        if (counted + n >= s.runSettings.targetLife && n > 1)
            n = static_cast<std::int32_t>(std::clamp<double>(room, 1.0, n));
        grow(n);
    }
    // Fracture: halve the part while its end breaks; the crack reaches the
    // critical size in steps that end short of it, and breaks in the single
    // cycle that passes it, as it does cycle by cycle.
    if (toughness)
        while (n > 1 && breaksAt(da, dc)) {
            n /= 2;
            grow(n);
        }
    return n;
}

GrowCrack::Next GrowCrackAllMethods::blockRepetitionBlockEnd()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    GrowthRun &run = s.growthRun;
    GrowthStep &st = s.growthStep;
    Crack &crack = s.crack;
    RunResult &result = s.runResult;

    // The law and the residual field stay as they are for the whole run.
    const bool walked = walksBlock();
    // A block end proper, not the end of a part of a block.
    const bool boundary = blockLeft_ <= 0;
    if (loop.blocks == 0) {
        // The first block, cycle by cycle, has ended: a fresh run.
        solved_ = false;
        finishing_ = false;
        cycleCounts_ = loop.countsPerCycle;
        sequenceKind_ = s.analysisOptions.loadingKind;
        boundaryDepth_ = run.lastBlockDepth;
        boundaryHalfLength_ = run.lastBlockHalfLength;
        lastWalkA_ = lastWalkC_ = lastWalkKA_ = lastWalkKC_ = 0.0;
    }

    // 1. Growth over the block just completed.
    result.status = RunStatus::NoGrowth;
    const double dA = crack.depth - run.lastBlockDepth;
    const double dC = crack.halfLength - run.lastBlockHalfLength;
    run.lastBlockDepth = crack.depth;
    run.lastBlockHalfLength = crack.halfLength;
    loop.stepCycles = loop.cyclesPerBlock;

    // The block in which the run stops, and every block after it, cycle by
    // cycle from its start.
    if (finishing_) {
        loop.stepCycles = 1;
        return nextBlockCycleByCycle();
    }
    if (boundary) {
        const double gA = crack.depth - boundaryDepth_;
        const double gC = crack.halfLength - boundaryHalfLength_;
        boundaryDepth_ = crack.depth;
        boundaryHalfLength_ = crack.halfLength;
        if (stopWithinNextBlock(gA, gC))
            if (const std::optional<Next> next = finishCycleByCycle())
                return *next;
    }

    // A short life: while a block grows the crack by more than
    // ShortLifeBlockGrowth, the next block runs cycle by cycle as well.
    if (!solved_ && (dA > ShortLifeBlockGrowth * run.blockStartDepth ||
                     (IsTwoDimensionalCrack(s.geometry) && dC > ShortLifeBlockGrowth * run.blockStartHalfLength))) {
        run.blockStartDepth = crack.depth;
        run.blockStartHalfLength = crack.halfLength;
        loop.stepCycles = 1;
        return nextBlockCycleByCycle();
    }

    // 2. The range per unit K, from the first block: the ratio at its end,
    // the K that stands for its growth from its start to its end (a short
    // life grows the crack much over its first block).
    const bool firstSolve = !solved_;
    if (firstSolve) {
        solved_ = true;
        blockLeft_ = 0;
        growingA_ = growingC_ = -1;
        solveBlockRange(dA, dC, run.lastBlockDepth, run.lastBlockHalfLength, false, run.blockStartDepth,
                        run.blockStartHalfLength);
        if (thresholdsCanChange() && !walked) {
            // The cycles that grew the crack at the start of the block.
            const CrackKept kept(crack);
            crack.depth = run.blockStartDepth;
            crack.halfLength = run.blockStartHalfLength;
            if (IsTwoDimensionalCrack(s.geometry))
                crack.aspect = crack.depth / crack.halfLength;
            const HeldBlock held = heldBlockGrowth();
            growingA_ = held.growingA;
            growingC_ = held.growingC;
        }
    }

    // The range holds while the same cycles of the block grow the crack.
    // Once a cycle's range crosses the threshold it is solved again, from
    // the growth of a block taken cycle by cycle at the crack reached. When
    // the threshold lets fewer cycles grow the crack at one point than at
    // the other, one range cannot serve both: each point takes its own.
    if (boundary && thresholdsCanChange() && !walked) {
        const HeldBlock held = heldBlockGrowth();
        const bool crossed = held.growingA != growingA_ || held.growingC != growingC_;
        const bool eachPoint = IsTwoDimensionalCrack(s.geometry) && held.growingA != held.growingC;
        if (crossed || (firstSolve && eachPoint)) {
            growingA_ = held.growingA;
            growingC_ = held.growingC;
            solveBlockRange(held.dA, held.dC, crack.depth, crack.halfLength, eachPoint);
            if (!(held.dA > 0.0 || held.dC > 0.0))
                loop.solvedRange = 0.0f;
        }
    }

    // The rule of the whole-block steps from here to the next block end.
    step_ = ChooseBlockStep(walked, pointsApart_);

    // 3. The K state of the next whole-block step at the crack reached.
    crack.depth = run.lastBlockDepth;
    crack.halfLength = run.lastBlockHalfLength;
    loop.blockStepping = 1;
    ComputeStepSifs(ctx_, false);
    const bool ownRanges = step_ == BlockStep::PointRanges;
    st.rangeA = (ownRanges ? rangeAtA_ : loop.solvedRange) * st.unitKA;
    st.rangeC = (ownRanges ? rangeAtC_ : loop.solvedRange) * st.unitKC;
    st.envelopeRangeA = envelopeRange(s, st.unitKA, st.kResA);
    st.envelopeRangeC = envelopeRange(s, st.unitKC, st.kResC);
    st.kMaxTotalA = st.kMaxA + st.kResA;
    st.kMaxTotalC = st.kMaxC + st.kResC;
    // The block's own ratio gives the mean-stress factors; the laws keep the
    // ratios found at the end of the first block.
    if (st.kMaxTotalA > 0.0) {
        result.status = RunStatus::Finished;
        st.meanFactorA = MeanFactorOfRatio(s, LawRatio(s, st.kMinA, st.kResA, st.kMaxTotalA));
        st.rangeA *= st.meanFactorA;
        st.envelopeRangeA *= st.meanFactorA;
    } else {
        st.rangeA = 0.0;
    }
    if (st.unitKC != 0.0) {
        if (st.kMaxTotalC > 0.0) {
            result.status = RunStatus::Finished;
            st.meanFactorC = MeanFactorOfRatio(s, LawRatio(s, st.kMinC, st.kResC, st.kMaxTotalC));
            st.rangeC *= st.meanFactorC;
            st.envelopeRangeC *= st.meanFactorC;
        } else {
            st.rangeC = 0.0;
        }
    }

    // The block's own cycles at the crack reached, for the laws and fields
    // that one range cannot stand for.
    // Walked once a block, at its start: the parts of a block take the
    // walk's growth as their K moves from it.
    if (step_ == BlockStep::WalkedBlock && boundary) {
        const HeldBlock held = heldBlockGrowth();
        const double cycles = loop.cyclesPerBlock > 0 ? loop.cyclesPerBlock : 1;
        walkA_ = held.dA / cycles;
        walkC_ = held.dC / cycles;
        walkUnbounded_ = held.unbounded;
        walkKA_ = st.unitKA;
        walkKC_ = st.unitKC;
        // How the walked growth follows K, from this walk and the one
        // before; the law's own power until there are two.
        auto power = [&](double w, double k, double lastW, double lastK) {
            const double n = s.runMaterial.n;
            if (!(w > 0.0 && lastW > 0.0 && std::fabs(k) > 0.0 && std::fabs(lastK) > 0.0))
                return n;
            const double kRatio = std::log(std::fabs(k / lastK));
            if (!(std::fabs(kRatio) > 1e-6))
                return n;
            return std::clamp(std::log(w / lastW) / kRatio, 0.0, 20.0);
        };
        walkPowerA_ = power(walkA_, walkKA_, lastWalkA_, lastWalkKA_);
        walkPowerC_ = power(walkC_, walkKC_, lastWalkC_, lastWalkKC_);
        lastWalkA_ = walkA_;
        lastWalkC_ = walkC_;
        lastWalkKA_ = walkKA_;
        lastWalkKC_ = walkKC_;
    }

    // 4. No positive Kmax at the crack reached: no cycle of the block opens
    // the crack there, and it stops growing, as every method stops (a life
    // of the crack that stopped would be no life).
    if (result.status == RunStatus::NoGrowth)
        return endRun(RunEnd::StopsGrowing);

    // 5. Whole blocks from here on: the counter holds load cycles, and it
    // counts the cycles that the coming step takes, as a cycle-by-cycle step
    // counts its cycle before it grows the crack.
    if (firstSolve)
        loop.cycles = platform::toInt32(static_cast<double>(loop.cycles) / loop.countsPerCycle);
    loop.countsPerCycle = 1;
    if (blockLeft_ <= 0) {
        loop.blocks = lifeCount(static_cast<double>(loop.blocks) + 1.0);
        blockBase_ = static_cast<double>(loop.blocks) * loop.cyclesPerBlock;
        blockLeft_ = loop.cyclesPerBlock;
    }
    const CrackFront front = GrownCrackFront(s.geometry, crack.depth, crack.halfLength, 0.0, 0.0);
    crack.depth = front.depth;
    crack.halfLength = front.halfLength;
    run.blockStartDepth = crack.depth;
    run.blockStartHalfLength = crack.halfLength;
    run.partialStep = false; // a fresh step; it may be shortened on its own
    const std::int32_t n = cyclesOfBlockStep();
    loop.stepCycles = n;
    loop.cycles = lifeCount(blockBase_ + (loop.cyclesPerBlock - blockLeft_) + n);
    blockLeft_ -= n;
    return Next::Evaluate;
}

} // namespace zemlo::engine
