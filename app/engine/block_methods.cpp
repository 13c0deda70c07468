#include "engine/block_methods.h"

#include "engine/growth_rules.h"
#include "engine/growthconstants.h"
#include "engine/helpers.h"
#include "engine/inverse_solvers.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace zemlo::engine {

using namespace zemlo::model;
using platform::divide;
using platform::power;
using platform::roundSingle;
using platform::toSingle;

namespace {

const std::string TitleAnalysis = "Crack Growth Analysis";
const std::string NoGrowthText = "The crack does not grow any more...";

// The stress that multiplies the crack-loading K: k x toStress.
double loadFactor(const ProgramState &s)
{
    return static_cast<double>(s.sampled.stressScale) * s.loadQuantity.toStress;
}

// The range of the whole loading at a point; with the mean stress
// neglected, a loading whose minimum K (with the residual term) is negative
// counts from zero.
double envelopeRange(const ProgramState &s, double unitK, double kRes)
{
    const double sf = loadFactor(s);
    const double ls = s.growthRun.loadingScale;
    const double maxS = s.loadingData.maxStress;
    const double minS = s.loadingData.minStress;
    if (divide(sf * minS * unitK, ls) + kRes < 0.0 && s.analysisOptions.meanStress == EffectOption::Neglect)
        return divide(sf * maxS * unitK, ls) + kRes;
    return divide(sf * unitK * (maxS - minS), ls);
}

// The loading kind of the run as entered (an expanded block runs as a
// history).
std::int16_t enteredLoadingKind(const ProgramState &s)
{
    return s.runState.savedLoadingKind != 0 ? s.runState.savedLoadingKind : s.analysisOptions.loadingKind;
}

// The crack's size and shape as they are when made, put back when it goes
// out of scope, however the scope ends (a K that fails at a trial crack
// leaves the crack of the run, not the trial one).
class CrackKept {
public:
    explicit CrackKept(Crack &crack)
        : crack_(crack), depth_(crack.depth), halfLength_(crack.halfLength), aspect_(crack.aspect)
    {
    }
    ~CrackKept()
    {
        crack_.depth = depth_;
        crack_.halfLength = halfLength_;
        crack_.aspect = aspect_;
    }
    CrackKept(const CrackKept &) = delete;
    CrackKept &operator=(const CrackKept &) = delete;

private:
    Crack &crack_;
    const double depth_, halfLength_, aspect_;
};

// The K state of the step, put back likewise.
class StepKept {
public:
    explicit StepKept(GrowthStep &step) : step_(step), kept_(step) {}
    ~StepKept() { step_ = kept_; }
    StepKept(const StepKept &) = delete;
    StepKept &operator=(const StepKept &) = delete;

private:
    GrowthStep &step_;
    const GrowthStep kept_;
};

} // namespace

float CrackIncrementFor(double growth)
{
    if (!(growth > 0.0))
        return 0.0f;
    double n = 1000.0;
    double d = growth / n;
    while (d < 0.001 && n > 1.0) {
        n = platform::toInt32(n / 2.0);
        d = growth / n;
    }
    while (d > 0.005) {
        n *= 2.0;
        d = growth / n;
    }
    return toSingle(d);
}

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

StepOutcome GrowCrackAllMethods::blockStepGrowth()
{
    StepOutcome outcome = ApplyGrowthLaws(ctx_);
    if (step_ != BlockStep::WalkedBlock)
        return outcome;
    ProgramState &s = s_;
    GrowthStep &st = s.growthStep;
    const double n = s.growthLoop.stepCycles;
    outcome.unboundedRate = walkUnbounded_;
    st.da = walkUnbounded_ ? 0.0 : walkA_ * n;
    st.dc = walkUnbounded_ || !IsTwoDimensionalCrack(s.geometry) ? 0.0 : walkC_ * n;
    return outcome;
}

// ------------------------------------------------------------ block repetition

void GrowCrackAllMethods::solveBlockRange(double dA, double dC, double depth, double halfLength, bool eachPoint,
                                          double startDepth, double startHalfLength)
{
    ProgramState &s = s_;
    AnalysisOptions &opt = s.analysisOptions;
    EquivalentCycle &cycle = s.equivalentCycle;
    GrowthStep &st = s.growthStep;
    GrowthLoop &loop = s.growthLoop;
    Crack &crack = s.crack;

    // a. The loading as entered, its extremes as the block's cycle.
    if (s.runState.savedLoadingKind != 0)
        opt.loadingKind = s.runState.savedLoadingKind;
    cycle.sMax = s.loadingData.maxStress;
    cycle.sMin = s.loadingData.minStress;
    if (cycle.sMax < cycle.sMin)
        SwapValues(cycle.sMax, cycle.sMin);
    if (loop.kSign < 0.0f && opt.loadingKind < LoadingKind::Constant)
        SwapValues(cycle.sMax, cycle.sMin);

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
        ~Kept()
        {
            s.equivalentCycle = cycle;
            s.runResult.status = status;
            s.growthLoop.stepCycles = stepCycles;
        }
    } kept{s, s.equivalentCycle, s.runResult.status, loop.stepCycles};
    const bool twoDimensional = IsTwoDimensionalCrack(s.geometry);

    HeldBlock held;
    ComputeUnitSifs(ctx_);
    loop.stepCycles = 1;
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

bool GrowCrackAllMethods::breaksAt(double da, double dc)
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
    return CrackBreaks(s, st.kMaxA + st.kResA, st.kMaxC + st.kResC);
}

std::int32_t GrowCrackAllMethods::cyclesOfBlockStep()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    GrowthStep &st = s.growthStep;
    const Crack &crack = s.crack;
    const StepKept keptStep(st);
    const bool twoDimensional = IsTwoDimensionalCrack(s.geometry);
    const bool toughness = !ToughnessNeglected(s);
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

    // 1. Growth over the block just completed.
    result.status = RunStatus::NoGrowth;
    const double dA = crack.depth - run.lastBlockDepth;
    const double dC = crack.halfLength - run.lastBlockHalfLength;
    run.lastBlockDepth = crack.depth;
    run.lastBlockHalfLength = crack.halfLength;
    loop.stepCycles = loop.cyclesPerBlock;
    if (loop.blocks == 0)
        solved_ = false;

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
    if (thresholdsCanChange() && !walked) {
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
    if (step_ == BlockStep::WalkedBlock) {
        const HeldBlock held = heldBlockGrowth();
        const double cycles = loop.cyclesPerBlock > 0 ? loop.cyclesPerBlock : 1;
        walkA_ = held.dA / cycles;
        walkC_ = held.dC / cycles;
        walkUnbounded_ = held.unbounded;
    }

    // 4. No positive Kmax at the crack reached.
    if (result.status == RunStatus::NoGrowth) {
        if (s.analysisOptions.analysisKind == AnalysisKind::Deterministic)
            result.status = RunStatus::Finished;
        if (s.mcsResults.sampleCount == 0)
            host_.messageBox(NoGrowthText, platform::Buttons::OK, platform::Icon::Information, TitleAnalysis);
        return Next::End;
    }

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

// ------------------------------------------------------------ crack increment

void GrowCrackAllMethods::setUpCrackIncrement()
{
    const Crack &crack = s_.crack;
    const double growth = crack.finalDepth - crack.initialDepth;
    // An initial crack at or above the final crack (it may be sampled per
    // pass) has nothing to grow: the run ends at its first step.
    endAtOnce_ = !(growth > 0.0);
    s_.growthLoop.daIncrement = CrackIncrementFor(growth);
    block_.emplace(s_);
    cyclesGrown_ = 0.0;
    knownEnd_ = false;
    // A life of a few blocks depends on the order of the block's cycles,
    // which the equivalent cycle does not keep: the run says so before it
    // grows the crack (a block of one cycle, or one cycle repeated, has no
    // order).
    if (!endAtOnce_ && s_.mcsResults.sampleCount == 0 && block_->cyclesDiffer()) {
        const double blocks = estimatedLifeBlocks();
        if (blocks < ShortLifeBlocks)
            host_.messageBox(ShortLifeText(blocks), platform::Buttons::OK, platform::Icon::Information,
                             TitleAnalysis);
    }
}

std::string ShortLifeText(double blocks)
{
    const long rounded = std::max(1L, std::lround(blocks));
    return "The crack reaches the end of its growth in about " + std::to_string(rounded) +
           (rounded == 1 ? " block" : " blocks") +
           " of the loading. \"da Increment\" stands for each block by its average cycle; over so few blocks the "
           "order of the block's cycles changes the life, and the life shown may be short of it.\nUse \"Cyc. by "
           "Cyc.\" for this problem.";
}

double GrowCrackAllMethods::estimatedLifeBlocks()
{
    ProgramState &s = s_;
    Crack &crack = s.crack;
    const CrackKept kept(crack);
    const StepKept keptStep(s.growthStep);
    constexpr double never = std::numeric_limits<double>::infinity();
    const double a0 = crack.initialDepth;
    const double reach = s.runSettings.endCriterion == EndCriterion::FinalLife ? crack.maxSize : crack.finalDepth;
    const double perBlock = s.growthLoop.cyclesPerBlock;
    if (!(a0 > 0.0) || !(reach > a0) || !(perBlock > 0.0))
        return never;
    // The initial crack, as the run starts from it.
    SetCrackFront(crack, s.geometry,
                  GrownCrackFront(s.geometry, a0, crack.initialAspect > 0.0 ? a0 / crack.initialAspect : 1e8, 0.0,
                                  0.0));
    const double aspect = IsTwoDimensionalCrack(s.geometry) && crack.initialAspect > 0.0 ? crack.initialAspect : 0.0;
    // The blocks the depth takes from size to size, by the rule of every
    // growth; up to the size near which the crack breaks or has no K.
    const GrowthIntegral life = CyclesOverGrowth(a0, reach, 32, [&](double a) -> std::optional<double> {
        const double da = a - crack.depth;
        const IncrementRates r = incrementRatesAt(da, aspect > 0.0 ? da / aspect : 0.0);
        if (!r.known || CrackBreaks(s, r.a.kMaxTotal, r.c.kMaxTotal, r.a.unbounded || r.c.unbounded))
            return std::nullopt; // the run ends about here
        if (!(r.a.perCycle > 0.0))
            return never;
        return 1.0 / (r.a.perCycle * perBlock);
    });
    if (life.reached == a0)
        return never; // it ends at its first step
    double blocks = life.cycles;
    if (s.runSettings.endCriterion == EndCriterion::FinalLife)
        blocks = std::min(blocks, static_cast<double>(s.runSettings.targetLife) / perBlock);
    return blocks;
}

GrowCrackAllMethods::IncrementRates GrowCrackAllMethods::incrementRatesAt(double da, double dc)
{
    ProgramState &s = s_;
    Crack &crack = s.crack;
    GrowthStep &st = s.growthStep;
    const CrackKept kept(crack);
    const StepKept keptStep(st);
    // The crack grown by (da, dc), as the crack update grows it.
    SetCrackFront(crack, s.geometry, GrownCrackFront(s.geometry, crack.depth, crack.halfLength, da, dc));
    IncrementRates r;
    r.depth = crack.depth;
    r.halfLength = crack.halfLength;
    try {
        ComputeStepSifs(ctx_, true);
    } catch (const platform::RuntimeError &) {
        // No K there (a K-table that ends before it): the increment is
        // taken in smaller parts.
        return r;
    }
    r.a = block_->growthAt(s, st, st.unitKA, st.kResA);
    if (st.unitKC != 0.0)
        r.c = block_->growthAt(s, st, st.unitKC, st.kResC);
    r.known = true;
    return r;
}

GrowCrack::Next GrowCrackAllMethods::endWithoutGrowth()
{
    s_.runResult.status = RunStatus::NoGrowth;
    if (s_.mcsResults.sampleCount == 0)
        host_.messageBox(NoGrowthText, platform::Buttons::OK, platform::Icon::Information, TitleAnalysis);
    return Next::End;
}

GrowCrack::Next GrowCrackAllMethods::crackIncrementStep()
{
    if (endAtOnce_)
        return Next::End;
    ProgramState &s = s_;
    GrowthStep &st = s.growthStep;
    GrowthLoop &loop = s.growthLoop;
    RunResult &result = s.runResult;
    const Crack &crack = s.crack;
    if (!block_)
        block_.emplace(s);

    // 2a. K per unit load at both points, and the K of the loading's extremes.
    ComputeStepSifs(ctx_, true);
    st.da = 0.0;
    st.dc = 0.0;
    result.status = RunStatus::NoGrowth;

    // 2b-d. The equivalent cycle of the step's crack: at each point the
    // block's cycles grow the crack by the law, each with its own Kmin, Kmax
    // (the residual K in both), ratio, mean-stress factor and threshold; the
    // equivalent cycle is the cycle of ratio 0 that grows the crack as much
    // per cycle. The crack increments then take as many equivalent cycles
    // as the block's cycles would take at this crack.
    // The growth at the crack where the last step ended is known already.
    const bool known = knownEnd_ && crack.depth == known_.depth && crack.halfLength == known_.halfLength;
    const BlockGrowthAtPoint atA = known ? known_.a : block_->growthAt(s, st, st.unitKA, st.kResA);
    BlockGrowthAtPoint atC = known ? known_.c : BlockGrowthAtPoint{};
    if (!known && st.unitKC != 0.0)
        atC = block_->growthAt(s, st, st.unitKC, st.kResC);
    knownEnd_ = false;
    st.kMaxTotalA = atA.kMaxTotal;
    st.kMaxTotalC = atC.kMaxTotal;
    st.rangeA = EquivalentDrivingValue(s, atA.perCycle);
    st.rangeC = EquivalentDrivingValue(s, atC.perCycle);
    st.ratioA = st.ratioC = 0.0;
    st.meanFactorA = st.meanFactorC = 1.0f;
    st.envelopeRangeA = envelopeRange(s, st.unitKA, st.kResA);
    st.envelopeRangeC = envelopeRange(s, st.unitKC, st.kResC);

    // 3a. No positive Kmax: the run ends without a message.
    result.status = (st.kMaxTotalA > 0.0 || st.kMaxTotalC > 0.0) ? RunStatus::Finished : RunStatus::NoGrowth;
    if (result.status == RunStatus::NoGrowth)
        return Next::End;

    // 3b. Fracture, by the toughness rule of every method; a cycle whose
    // Forman rate has no bound breaks the crack as a cycle-by-cycle step does.
    if (CrackBreaks(s, st.kMaxTotalA, st.kMaxTotalC, atA.unbounded || atC.unbounded)) {
        result.endMarker = " (BF)";
        return Next::End;
    }

    // 3c. The controlling point. When no cycle of the block grows either
    // point (all below the threshold), the crack does not grow.
    const bool aGrows = atA.perCycle > 0.0;
    const bool cGrows = atC.perCycle > 0.0;
    const bool pointA = atA.perCycle >= atC.perCycle && aGrows;
    if (!pointA && !cGrows)
        return endWithoutGrowth();

    // 3d-g. The controlling point grows by a share of its size (the other
    // point in proportion), no further than the crack at which the run ends;
    // the cycles that take it there come from the block's growth at the
    // start, the middle and the end of the increment (the rule of every
    // growth, CyclesOverGrowth), so that a small crack, whose growth rate changes
    // much over one increment, counts neither too many nor too few. An
    // increment is halved while the growth at its middle is not what a
    // power of the crack gives (a cycle crossing its threshold, a law near
    // fracture), while it takes more than the cap of cycles, down to a
    // sixteenth, and while its end breaks the crack, down to the finest
    // increment of the whole growth.
    const bool twoDimensional = IsTwoDimensionalCrack(s.geometry);
    const IncrementRates start{atA, atC, true, crack.depth, crack.halfLength};
    auto rate = [&](const IncrementRates &r) { return pointA ? r.a.perCycle : r.c.perCycle; };
    auto otherRate = [&](const IncrementRates &r) {
        if (pointA)
            return cGrows && twoDimensional ? r.c.perCycle : 0.0;
        return r.a.perCycle;
    };
    auto usable = [&](const IncrementRates &r) {
        return r.known && rate(r) > 0.0 && !r.a.unbounded && !r.c.unbounded;
    };
    auto breaks = [&](const IncrementRates &r) {
        return CrackBreaks(s, r.a.kMaxTotal, r.c.kMaxTotal, r.a.unbounded || r.c.unbounded);
    };
    const double size = pointA ? crack.depth : crack.halfLength;
    const double finest = IncrementShare / 16.0 * size;
    const double finestAtFracture = std::min(static_cast<double>(loop.daIncrement), finest);
    const double reach = s.runSettings.endCriterion == EndCriterion::FinalLife ? crack.maxSize : crack.finalDepth;
    const double q0 = otherRate(start) / rate(start);
    double d = IncrementShare * size;
    if (reach > crack.depth) {
        const double room = pointA ? reach - crack.depth : (q0 > 0.0 ? (reach - crack.depth) / q0 : d);
        d = std::min(d, room);
    }
    // Whether a value at the increment's middle is what a power of the
    // crack through its values at both ends gives there (the growth of a
    // law of one power is): a cycle that crosses its threshold inside the
    // increment, or a law near fracture, is not.
    // The growth of the controlling point to the middle of the increment.
    auto middle = [&] { return GrowthMiddle(size, size + d) - size; };
    auto smooth = [&](double v0, double vm, double ve) {
        if (v0 == 0.0 && vm == 0.0 && ve == 0.0)
            return true;
        if (!(v0 > 0.0 && vm > 0.0 && ve > 0.0))
            return false;
        const double power = std::log(ve / v0) / std::log1p(d / size);
        return std::fabs(vm / (v0 * std::pow(1.0 + middle() / size, power)) - 1.0) <= IncrementTolerance;
    };
    double cycles = 0.0, other = 0.0;
    IncrementRates end;
    // The increment from dMax, halved while it has to be.
    auto increment = [&](double dMax) {
        d = dMax;
        std::optional<IncrementRates> halfEnd; // the middle of an increment halved, the end of the half
        for (;;) {
            const double dm = middle();
            const IncrementRates mid = pointA ? incrementRatesAt(dm, dm * q0) : incrementRatesAt(dm * q0, dm);
            const double qm = usable(mid) ? otherRate(mid) / rate(mid) : q0;
            end = halfEnd ? *halfEnd : (pointA ? incrementRatesAt(d, d * qm) : incrementRatesAt(d * qm, d));
            const bool coarse = d > (breaks(end) ? finestAtFracture : finest);
            if (usable(mid) && usable(end)) {
                const double qe = otherRate(end) / rate(end);
                cycles = CyclesOverGrowth(size, size + d, 1.0 / rate(start), 1.0 / rate(mid), 1.0 / rate(end));
                other = CyclesOverGrowth(size, size + d, q0, qm, qe);
                const bool agree = smooth(rate(start), rate(mid), rate(end)) && smooth(q0, qm, qe);
                if (!coarse || (agree && !breaks(end) && cycles <= 1e8))
                    break;
            } else if (!coarse) {
                // The finest increment with no rate at its end (a crack that
                // stops growing or breaks within it): the rate at its middle,
                // or else at its start.
                const IncrementRates &r = usable(mid) ? mid : start;
                cycles = d / rate(r);
                other = d * otherRate(r) / rate(r);
                break;
            }
            // Halved on the rule's scale: the middle is the new end.
            halfEnd.reset();
            if (q0 == 0.0 && qm == 0.0)
                halfEnd = mid;
            d = dm;
        }
    };
    increment(d);

    // A step that passes a target life ends at it, with the crack of the
    // cycle before, as the cycle-by-cycle steps end there: the increment
    // is taken again, in proportion to the cycles left, until it takes them.
    const double left = static_cast<double>(s.runSettings.targetLife) - 1.0 - cyclesGrown_;
    bool atTarget = false;
    if (s.runSettings.endCriterion == EndCriterion::FinalLife && cycles >= left) {
        for (int k = 0; k < 6 && left > 0.0 && std::fabs(cycles - left) > 1e-3; ++k) {
            const double wanted = d * left / cycles;
            increment(wanted);
            if (d < wanted)
                break; // a shorter increment than the cycles left: an ordinary step
        }
        atTarget = cycles >= left - 1e-3;
        if (!(left > 0.0)) {
            d = cycles = other = 0.0;
            end = IncrementRates{};
        }
    }

    // 3e. The cap of cycles.
    if (cycles > 1e8) {
        loop.cycles = CycleCap;
        result.status = s.analysisOptions.analysisKind == AnalysisKind::Deterministic ? RunStatus::Finished
                                                                                       : RunStatus::NoGrowth;
        if (s.mcsResults.sampleCount == 0)
            host_.messageBox(std::string(pointA ? CapMessageA : CapMessageC), platform::Buttons::OK,
                             platform::Icon::Information, TitleAnalysis);
        return Next::End;
    }
    double dA = pointA ? d : other;
    double dC = pointA ? other : d;
    // A step that passes the crack at which the run ends goes only as far
    // as that crack.
    if (reach > crack.depth && crack.depth + dA > reach) {
        const double part = (reach - crack.depth) / dA;
        cycles *= part;
        dA = reach - crack.depth;
        dC *= part;
    }
    // The block's growth at the increment's end serves the next step when
    // the step ends at that very crack.
    known_ = end;
    knownEnd_ = end.known;

    // The exact cycles carry from step to step, and each step counts the
    // cycles begun, as the cycle-by-cycle steps count a cycle before it
    // grows the crack: the counts add up to the cycles the crack takes.
    cyclesGrown_ += cycles;
    const double begun = std::ceil(cyclesGrown_ - 1e-9);
    loop.stepCycles = static_cast<std::int32_t>(std::max(0.0, begun - static_cast<double>(loop.cycles)));
    if (atTarget)
        loop.stepCycles = static_cast<std::int32_t>(
            std::max(0.0, static_cast<double>(s.runSettings.targetLife) - static_cast<double>(loop.cycles)));
    st.da = dA;
    st.dc = twoDimensional ? dC : 0.0;

    // 3h. Counters; then the crack update, the tests, progress and records.
    loop.cycles = lifeCount(static_cast<double>(loop.cycles) + loop.stepCycles);
    loop.blocks = lifeCount(platform::intPart(
        divide(static_cast<double>(loop.cycles) / loop.countsPerCycle, static_cast<double>(loop.cyclesPerBlock))));
    const double offset = static_cast<double>(loop.cycles) - static_cast<double>(loop.blocks) * loop.cyclesPerBlock;
    loop.startOffset = static_cast<std::int16_t>(std::clamp(offset, -32768.0, 32767.0));
    Next next = updateAndTest();
    if (next == Next::Step)
        next = progressAndRecords();
    return next;
}

} // namespace zemlo::engine
