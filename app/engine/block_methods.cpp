#include "engine/block_methods.h"

#include "engine/growthconstants.h"
#include "engine/helpers.h"
#include "engine/inverse_solvers.h"
#include "platform/errors.h"
#include "platform/numeric.h"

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
        return ApplyGrowthLaws(ctx_);
    return EvaluateGrowthStep(ctx_);
}

// ------------------------------------------------------------ block repetition

void GrowCrackAllMethods::solveBlockRange(double dA, double dC)
{
    ProgramState &s = s_;
    AnalysisOptions &opt = s.analysisOptions;
    EquivalentCycle &cycle = s.equivalentCycle;
    GrowthStep &st = s.growthStep;
    GrowthLoop &loop = s.growthLoop;
    const GrowthRun &run = s.growthRun;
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

    // b. Constant loading: the crack half way through the block; otherwise
    // the crack at its end.
    const double w = opt.loadingKind == LoadingKind::Constant ? 0.5 : 1.0;
    const double endDepth = crack.depth;
    const double endHalfLength = crack.halfLength;
    crack.depth = w * run.lastBlockDepth + (1.0 - w) * run.blockStartDepth;
    crack.halfLength = w * run.lastBlockHalfLength + (1.0 - w) * run.blockStartHalfLength;

    // c. K, range, ratio and mean-stress factor at both points.
    ComputeStepSifs(ctx_, true);
    const bool neglectMean = opt.meanStress == EffectOption::Neglect;
    const double kA = st.kMaxA + st.kResA;
    const double kC = st.kMaxC + st.kResC;
    if (kA > 0.0) {
        st.rangeA = (st.kMinA + st.kResA < 0.0 && neglectMean) ? kA : st.kMaxA - st.kMinA;
        st.ratioA = (st.kMinA + st.kResA) / (st.kResA + st.kMaxA);
        st.meanFactorA = MeanFactorOfRatio(s, st.ratioA);
        st.rangeA *= st.meanFactorA;
    }
    if (kC > 0.0 && st.unitKC != 0.0) {
        st.rangeC = (st.kMinC + st.kResC < 0.0 && neglectMean) ? kC : st.kMaxC - st.kMinC;
        st.ratioC = (st.kMinC + st.kResC) / (st.kResC + st.kMaxC);
        st.meanFactorC = MeanFactorOfRatio(s, st.ratioC);
        st.rangeC *= st.meanFactorC;
    }

    // d. The reference point and the range per unit K that grows it by what
    // it grew over the block.
    const bool atC = kC > kA && kC > 0.0;
    if (atC || kA > 0.0) {
        const double d = atC ? dC : dA;
        const double k = atC ? st.unitKC : st.unitKA;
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
            // The whole-block steps grow by the Forman law with the
            // reference point's ratio, so the range is solved with it too.
            x = SolveFormanRange(s, ratio, d, static_cast<float>(cycles), static_cast<float>(k));
            break;
        case GrowthLaw::Walker:
            x = divide(power(divide(power(1.0 - ratio, (1.0 - g1) * n) * d / 1000.0,
                                    cycles * static_cast<double>(s.runMaterial.effectiveC)),
                             1.0 / n),
                       k);
            break;
        case GrowthLaw::TwoParam: {
            // The whole-block steps grow by the block's own Kmax, so the
            // range is solved with the Kmax that goes with it: the load K's
            // ratio and the residual K. A range counted from zero (the mean
            // stress neglected) is the total Kmax itself.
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
            x = divide(divide(power(divide(d / 1000.0, cycles * segC), 1.0 / segN), k), factor);
            break;
        }
        }
        loop.solvedRange = toSingle(x);
    }
    crack.depth = endDepth;
    crack.halfLength = endHalfLength;
}

GrowCrack::Next GrowCrackAllMethods::blockRepetitionBlockEnd()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    GrowthRun &run = s.growthRun;
    GrowthStep &st = s.growthStep;
    Crack &crack = s.crack;
    RunResult &result = s.runResult;

    // 1. Growth over the block just completed.
    result.status = RunStatus::NoGrowth;
    const double dA = crack.depth - run.lastBlockDepth;
    const double dC = crack.halfLength - run.lastBlockHalfLength;
    run.lastBlockDepth = crack.depth;
    run.lastBlockHalfLength = crack.halfLength;
    loop.stepCycles = loop.cyclesPerBlock;

    // 2. The range per unit K, from the first block.
    if (loop.blocks == 0)
        solveBlockRange(dA, dC);

    // 3. The K state of the next whole-block step at the crack reached.
    crack.depth = run.lastBlockDepth;
    crack.halfLength = run.lastBlockHalfLength;
    loop.blockStepping = 1;
    ComputeStepSifs(ctx_, false);
    st.rangeA = loop.solvedRange * st.unitKA;
    st.rangeC = loop.solvedRange * st.unitKC;
    st.envelopeRangeA = envelopeRange(s, st.unitKA, st.kResA);
    st.envelopeRangeC = envelopeRange(s, st.unitKC, st.kResC);
    st.kMaxTotalA = st.kMaxA + st.kResA;
    st.kMaxTotalC = st.kMaxC + st.kResC;
    // The block's own ratio gives the mean-stress factors; the laws keep the
    // ratios found at the end of the first block.
    if (st.kMaxTotalA > 0.0) {
        result.status = RunStatus::Finished;
        st.meanFactorA = MeanFactorOfRatio(s, (st.kMinA + st.kResA) / st.kMaxTotalA);
        st.rangeA *= st.meanFactorA;
        st.envelopeRangeA *= st.meanFactorA;
    } else {
        st.rangeA = 0.0;
    }
    if (st.unitKC != 0.0) {
        if (st.kMaxTotalC > 0.0) {
            result.status = RunStatus::Finished;
            st.meanFactorC = MeanFactorOfRatio(s, (st.kMinC + st.kResC) / st.kMaxTotalC);
            st.rangeC *= st.meanFactorC;
            st.envelopeRangeC *= st.meanFactorC;
        } else {
            st.rangeC = 0.0;
        }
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
    // counts the block that the coming step takes, as a cycle-by-cycle step
    // counts its cycle before it grows the crack.
    if (loop.blocks == 0)
        loop.cycles = platform::toInt32(static_cast<double>(loop.cycles) / loop.countsPerCycle);
    loop.countsPerCycle = 1;
    loop.blocks = lifeCount(static_cast<double>(loop.blocks) + 1.0);
    loop.cycles = lifeCount((static_cast<double>(loop.blocks) + 1.0) * loop.cyclesPerBlock);
    if (s.geometry.componentClass == GeometryClass::EmbeddedCrack)
        crack.depth = crack.halfLength = platform::squareRoot(crack.depth * crack.halfLength);
    run.blockStartDepth = crack.depth;
    run.blockStartHalfLength = crack.halfLength;
    run.partialStep = false; // a fresh step; it may be shortened on its own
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
}

double GrowCrackAllMethods::incrementCycles(bool pointA, double d)
{
    ProgramState &s = s_;
    GrowthStep &st = s.growthStep;
    const RunMaterial &m = s.runMaterial;
    const double range = pointA ? st.rangeA : st.rangeC;
    const double ratio = pointA ? st.ratioA : st.ratioC;
    const double kMaxTotal = pointA ? st.kMaxTotalA : st.kMaxTotalC;
    const double c = m.effectiveC;
    const double n = m.n;
    const double kc = m.kc;
    const double g1 = s.daDnSegments.gamma[1];
    switch (s.analysisOptions.law) {
    case GrowthLaw::Forman:
        if (ratio >= 0.0)
            return divide(divide(d * ((1.0 - ratio) * kc - range) / 1000.0, c), power(range, n)) + 0.3;
        return divide(divide(d * (kc - kMaxTotal) / 1000.0, c), power(kMaxTotal, n)) + 0.3;
    case GrowthLaw::Walker:
        return divide(divide(power(1.0 - ratio, (1.0 - g1) * n) * d / 1000.0, c), power(range, n)) + 0.3;
    case GrowthLaw::TwoParam:
        GetDaDnSegmentConstants(s, toSingle(range), st.segC, st.segN, st.segThird);
        return divide(divide(d / 1000.0, st.segC), power(power(kMaxTotal, g1) * power(range, 1.0 - g1), st.segN)) +
               0.3;
    case GrowthLaw::Custom:
        GetDaDnSegmentConstants(s, toSingle(range), st.segC, st.segN, st.segThird);
        break;
    default:
        st.segC = m.effectiveC;
        st.segN = m.n;
        break;
    }
    return divide(divide(d / 1000.0, st.segC), power(range, st.segN)) + 0.3;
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
    const bool neglectMean = s.analysisOptions.meanStress == EffectOption::Neglect;
    const float kth = s.runMaterial.equivalentKth;
    const bool neglectKth = s.mcsOptions.neglectKth == 1;

    // 2a. K of the equivalent cycle at both points.
    ComputeStepSifs(ctx_, true);
    st.da = 0.0;
    st.dc = 0.0;
    result.status = RunStatus::NoGrowth;

    // 2b-c. Envelope ranges, totals and ranges.
    st.envelopeRangeA = envelopeRange(s, st.unitKA, st.kResA);
    st.envelopeRangeC = envelopeRange(s, st.unitKC, st.kResC);
    st.kMaxTotalA = st.kMaxA + st.kResA;
    st.kMaxTotalC = st.kMaxC + st.kResC;
    st.rangeA = (st.kMinA + st.kResA < 0.0 && neglectMean) ? st.kMaxTotalA : st.kMaxA - st.kMinA;
    st.rangeC = (st.kMinC + st.kResC < 0.0 && neglectMean) ? st.kMaxTotalC : st.kMaxC - st.kMinC;
    if (s.analysisOptions.loadingOption == LoadingOption::EquivalentStress) {
        const double sf = loadFactor(s);
        st.rangeA = divide(sf * s.equivalentCycle.range * st.unitKA, s.growthRun.loadingScale);
        st.rangeC = divide(sf * s.equivalentCycle.range * st.unitKC, s.growthRun.loadingScale);
    }

    // 2d. Ratios and mean-stress factors; the factored range as a magnitude.
    if (st.kMaxTotalA > 0.0) {
        result.status = RunStatus::Finished;
        st.ratioA = (st.kMinA + st.kResA) / st.kMaxTotalA;
        st.meanFactorA = MeanFactorOfRatio(s, st.ratioA);
        st.rangeA = std::fabs(st.meanFactorA * st.rangeA);
        st.envelopeRangeA *= st.meanFactorA;
    } else {
        st.rangeA = 0.0;
    }
    if (st.unitKC != 0.0) {
        if (st.kMaxTotalC > 0.0) {
            result.status = RunStatus::Finished;
            st.ratioC = (st.kMinC + st.kResC) / st.kMaxTotalC;
            st.meanFactorC = MeanFactorOfRatio(s, st.ratioC);
            st.rangeC = std::fabs(st.meanFactorC * st.rangeC);
            st.envelopeRangeC *= st.meanFactorC;
        } else {
            st.rangeC = 0.0;
        }
    }

    // 2e. Neither point reaches the threshold.
    if (roundSingle(st.envelopeRangeA) < kth && roundSingle(st.envelopeRangeC) < kth && !neglectKth) {
        result.status = RunStatus::NoGrowth;
        if (s.mcsResults.sampleCount == 0)
            host_.messageBox(NoGrowthText, platform::Buttons::OK, platform::Icon::Information, TitleAnalysis);
        return Next::End;
    }

    // 3a. No positive Kmax: the run ends without a message.
    result.status = (st.kMaxTotalA > 0.0 || st.kMaxTotalC > 0.0) ? RunStatus::Finished : RunStatus::NoGrowth;
    if (result.status == RunStatus::NoGrowth)
        return Next::End;

    // 3b. Fracture; the toughness is neglected only in Monte Carlo sampling passes.
    const float kc = s.runMaterial.kc;
    if ((roundSingle(st.kMaxTotalA) >= kc || roundSingle(st.kMaxTotalC) >= kc) &&
        (s.mcsOptions.neglectKc == 0 || s.mcsResults.sampleCount == 0)) {
        result.endMarker = " (BF)";
        return Next::End;
    }

    // 3c. The controlling point. A surface point below the threshold grows
    // nothing, and neither would the step: the crack does not grow.
    const bool aGrows = st.envelopeRangeA > kth || neglectKth;
    const bool cGrows = st.envelopeRangeC > kth || neglectKth;
    const bool pointA = st.rangeA >= st.rangeC && aGrows;
    if (!pointA && !cGrows)
        return endWithoutGrowth();

    // 3d-f. Cycles for the controlling point to grow by the increment; an
    // increment that takes less than one cycle is doubled while it stays
    // below a tenth of the final crack.
    for (;;) {
        const double cycles = incrementCycles(pointA, loop.daIncrement);
        if (s.analysisOptions.law == GrowthLaw::Forman && !(cycles > 0.3)) {
            // The Forman rate has no bound here: the crack fails.
            result.endMarker = " (BF)";
            return Next::End;
        }
        if (cycles > 1e8) {
            loop.cycles = CycleCap;
            result.status = s.analysisOptions.analysisKind == AnalysisKind::Deterministic ? RunStatus::Finished
                                                                                           : RunStatus::NoGrowth;
            if (s.mcsResults.sampleCount == 0)
                host_.messageBox(std::string(pointA ? CapMessageA : CapMessageC), platform::Buttons::OK,
                                 platform::Icon::Information, TitleAnalysis);
            return Next::End;
        }
        loop.stepCycles = static_cast<std::int32_t>(platform::fixPart(cycles));
        if (loop.stepCycles != 0)
            break;
        loop.daIncrement = toSingle(2.0 * loop.daIncrement);
        if (crack.finalDepth / 10.0 > loop.daIncrement)
            continue;
        loop.daIncrement = toSingle(loop.daIncrement / 2.0);
        loop.stepCycles = 0;
        break;
    }

    // 3g. The controlling point grows by the increment, the other one by its
    // law over the same cycles.
    double other = 0.0;
    bool bounded = true;
    if (pointA) {
        st.da = loop.daIncrement;
        if (cGrows && IsTwoDimensionalCrack(s.geometry))
            bounded = GrowthLawIncrement(s, st, st.rangeC, st.ratioC, st.kMaxTotalC, loop.stepCycles, other);
        st.dc = other;
    } else {
        st.dc = loop.daIncrement;
        if (aGrows)
            bounded = GrowthLawIncrement(s, st, st.rangeA, st.ratioA, st.kMaxTotalA, loop.stepCycles, other);
        st.da = other;
    }
    if (!bounded) {
        st.da = st.dc = 0.0;
        result.endMarker = " (BF)";
        return Next::End;
    }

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
