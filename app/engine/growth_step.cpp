#include "engine/growth_step.h"

#include "engine/equivalent_growth.h"
#include "engine/growthconstants.h"
#include "engine/helpers.h"
#include "engine/sif.h"
#include "engine/tablesif.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <cmath>
#include <exception>
#include <limits>

namespace zemlo::engine {

using namespace zemlo::model;
using platform::divide;
using platform::power;
using platform::productPower;
using platform::roundSingle;
using platform::squareRoot;
using platform::toSingle;

namespace {

// The stress that multiplies the crack-loading K: k × toStress (Single).
float loadFactor(const ProgramState &s) { return s.sampled.stressScale * s.loadQuantity.toStress; }

float zoneFactorAt(const ProgramState &s, double depth)
{
    const double jx = s.analysisOptions.jxModel;
    const double blockSize = s.materialData.blockSize;
    // Without the two-parameter model the factor is 1 wherever its root is
    // defined (and finite); the division and the root are left out then.
    if (jx == 0.0 && depth > 0.0 && blockSize >= 0.0 && blockSize <= depth * 1e300)
        return 1.0f;
    return toSingle(1.0 + 0.5 * jx * squareRoot(divide(blockSize, depth)));
}

} // namespace

double LawRatio(const ProgramState &s, double kMin, double kRes, double kMaxTotal)
{
    const double kMinTotal = kMin + kRes;
    if (kMinTotal < 0.0 && s.analysisOptions.meanStress == EffectOption::Neglect)
        return 0.0;
    return kMinTotal / kMaxTotal;
}

float MeanFactorOfRatio(const ProgramState &s, double ratio)
{
    const auto law = s.analysisOptions.law;
    if (s.analysisOptions.meanStress == EffectOption::Account && ratio <= 0.5 &&
        (law == GrowthLaw::Paris || law == GrowthLaw::Custom))
        return toSingle(1.0 / (1.5 - ratio));
    return 1.0f;
}

bool GrowthLawIncrement(const ProgramState &s, GrowthStep &st, double range, double ratio, double kMaxTotal,
                        std::int32_t cycles, double &out)
{
    const RunMaterial &m = s.runMaterial;
    const double g1 = s.daDnSegments.gamma[1];
    const double scale = static_cast<double>(cycles) * 1000.0;
    // A crack closed all through the cycle grows nothing, whatever the law.
    if (!(kMaxTotal > 0.0)) {
        out = 0.0;
        return true;
    }
    switch (s.analysisOptions.law) {
    case GrowthLaw::Forman: {
        const double c = m.effectiveC;
        if (ratio >= 0.0) {
            const double denominator = (1.0 - ratio) * m.kc - range;
            if (!(denominator > 0.0))
                return false;
            out = c * scale * productPower(range, m.n) / denominator;
        } else {
            const double denominator = static_cast<double>(m.kc) - kMaxTotal;
            if (!(denominator > 0.0))
                return false;
            out = c * scale * productPower(kMaxTotal, m.n) / denominator;
        }
        return true;
    }
    case GrowthLaw::Walker:
        st.segThird = static_cast<float>(g1);
        out = divide(static_cast<double>(m.effectiveC) * scale * productPower(range, m.n),
                     power(1.0 - ratio, (1.0 - g1) * m.n));
        return true;
    case GrowthLaw::TwoParam:
        GetDaDnSegmentConstants(s, toSingle(range), st.segC, st.segN, st.segThird);
        out = st.segC * scale * productPower(power(kMaxTotal, g1) * power(range, 1.0 - g1), st.segN);
        return true;
    case GrowthLaw::Custom:
        GetDaDnSegmentConstants(s, toSingle(range), st.segC, st.segN, st.segThird);
        out = st.segC * scale * productPower(range, st.segN);
        return true;
    default: // Paris
        st.segC = m.effectiveC;
        st.segN = m.n;
        out = st.segC * scale * productPower(range, st.segN);
        return true;
    }
}

namespace {

// The threshold tests of one point: the range of the whole loading must
// reach the threshold, and so must the cycle's own range unless the step is
// not a single cycle of a varying loading. A whole-block step of one cycle
// (the last part of a block) stands for the block's cycles as any other:
// its range is the block's, not a cycle's.
bool aboveThreshold(const ProgramState &s, double envelopeRange, double range)
{
    const float kth = s.runMaterial.effectiveKth;
    const bool neglect = ThresholdNeglected(s);
    if (!(roundSingle(envelopeRange) >= kth || neglect))
        return false;
    return range >= kth || neglect || s.growthLoop.stepCycles != 1 || s.growthLoop.blockStepping == 1 ||
           s.analysisOptions.loadingOption == LoadingOption::EquivalentStress ||
           s.analysisOptions.loadingKind == LoadingKind::Constant;
}

} // namespace

void ComputeUnitSifs(EngineContext &ctx)
{
    ProgramState &s = ctx.state;
    GrowthStep &st = s.growthStep;
    const double depth = s.crack.depth;
    double fA = 0.0, fC = 0.0;
    ComputeSif(ctx, depth, st.unitKResA, st.unitKA, st.unitKResC, st.unitKC, fA, fC);
    st.zoneFactor = zoneFactorAt(s, depth);
    st.unitKA *= static_cast<double>(s.geometry.loadScale) * st.zoneFactor;
    st.unitKC *= st.zoneFactor;
}

void ComputeLoadTerms(ProgramState &s, bool surfaceAlways)
{
    GrowthStep &st = s.growthStep;
    const GrowthRun &run = s.growthRun;
    const double sf = loadFactor(s);
    const double sMax = s.equivalentCycle.sMax;
    const double sMin = s.equivalentCycle.sMin;
    const double ls = run.loadingScale;
    st.kMaxA = divide(sf * sMax * st.unitKA, ls);
    st.kMinA = divide(sf * sMin * st.unitKA, ls);
    st.kResA = run.residualScale * st.unitKResA * st.zoneFactor;
    // A cycle that does not load the surface point grows it by its own K
    // (nothing, unless a residual stress opens it), not by the K of the
    // cycle before; only the crack-tip residual stress model, which follows
    // the surface point's own reversals, keeps them.
    if (surfaceAlways || sMax * st.unitKC > 0.0 || s.analysisOptions.jxModel != 1) {
        st.kMaxC = divide(sf * sMax * st.unitKC, ls);
        st.kMinC = divide(sf * sMin * st.unitKC, ls);
        st.kResC = run.residualScale * st.unitKResC * st.zoneFactor;
    }
}

void ComputeStepSifs(EngineContext &ctx, bool surfaceAlways)
{
    ComputeUnitSifs(ctx);
    ComputeLoadTerms(ctx.state, surfaceAlways);
}

bool PairOpensCrack(float kSign, float scaling, float previous, float current)
{
    return kSign * scaling * (static_cast<double>(current) - previous) > 0.0;
}

bool FastSimulationRun(const ProgramState &s)
{
    return s.mcsOptions.fastSimulation == 1 && s.analysisOptions.analysisKind == AnalysisKind::Probabilistic;
}


std::int32_t BlockLastPoint(const model::LoadSequence &seq)
{
    return BlockLastPoint(seq.points, seq.pointCount);
}

std::int32_t BlockLastPoint(const std::vector<float> &points, std::int32_t count)
{
    if (count >= 2 && count % 2 == 0 && static_cast<std::size_t>(count) < points.size() &&
        points[static_cast<std::size_t>(count)] != points[1])
        return count;
    return count - 1;
}

std::int32_t HistoryBlockCycles(const std::vector<float> &points, std::int32_t pointCount, double direction)
{
    if (pointCount < 2)
        return 0;
    // The steps go two reversals at a time up to the block's last point:
    // from the first pair when it rises, else from the pair before it (the
    // one across the join).
    const std::int32_t last = BlockLastPoint(points, pointCount);
    const bool fallsFirst = points.size() > 2 && direction * (static_cast<double>(points[1]) - points[2]) > 0.0;
    return (last + (fallsFirst ? 1 : 0)) / 2;
}

float CrackLoadingSign(double unitKA, double unitKC)
{
    const auto sign = [](double v) { return v > 0.0 ? 1.0f : (v < 0.0 ? -1.0f : 0.0f); };
    return (std::fabs(unitKA) >= std::fabs(unitKC) && unitKC != 0.0) ? sign(unitKC) : sign(unitKA);
}

void InitialUnitSifs(EngineContext &ctx, double &unitKResA, double &unitKA, double &unitKResC, double &unitKC)
{
    // The library cannot resolve a crack below 1e-7 of its dimension and
    // leaves every K of it at 0 (a small crack in a large part, or a crack
    // below the first point of a K-table); the direction is then taken from
    // the initial crack itself.
    Crack &crack = ctx.state.crack;
    crack.aspect = crack.initialAspect;
    crack.depth = crack.initialDepth / 1000.0;
    double fA = 0.0, fC = 0.0;
    ComputeSif(ctx, crack.depth, unitKResA, unitKA, unitKResC, unitKC, fA, fC);
    if (unitKA == 0.0 && unitKC == 0.0 && unitKResA == 0.0 && unitKResC == 0.0) {
        crack.depth = crack.initialDepth;
        ComputeSif(ctx, crack.depth, unitKResA, unitKA, unitKResC, unitKC, fA, fC);
    }
}

float InitialCrackLoadingSign(EngineContext &ctx)
{
    ProgramState &s = ctx.state;
    const Crack crack = s.crack;
    const Geometry geometry = s.geometry;
    const WeldToeMk weldToeMk = s.weldToeMk;
    float sign = 1.0f;
    try {
        double uKResA = 0.0, uKA = 0.0, uKResC = 0.0, uKC = 0.0;
        InitialUnitSifs(ctx, uKResA, uKA, uKResC, uKC);
        sign = CrackLoadingSign(uKA, uKC);
    } catch (const std::exception &) {
        // No K at the initial crack: the run stops on it with its own message.
    }
    s.crack = crack;
    s.geometry = geometry;
    s.weldToeMk = weldToeMk;
    return sign;
}

std::int32_t HistoryBlockCycles(EngineContext &ctx)
{
    const ProgramState &s = ctx.state;
    const auto batch = static_cast<std::size_t>(s.loadingData.batch);
    const std::int32_t count = s.loadingDatabase.historyPointCount.at(batch);
    const std::vector<float> &points = s.loadSequence.historyPoints;
    // Only the direction of a block that ends on an odd point decides its
    // count; every other block needs no K.
    const double scaling = s.loadingData.scalingFactor;
    const bool directionCounts = count >= 2 && BlockLastPoint(points, count) % 2 == 1;
    const double direction = directionCounts ? InitialCrackLoadingSign(ctx) * scaling : scaling;
    return HistoryBlockCycles(points, count, direction);
}

std::int32_t HistoryBlockCycles(ProgramState &s)
{
    EngineContext ctx(s);
    return HistoryBlockCycles(ctx);
}

void CountedCycleExtremes(float kSign, float mean, float range, float &sMin, float &sMax)
{
    sMin = mean - range / 2.0f;
    sMax = mean + range / 2.0f;
    if (kSign < 0.0f)
        SwapValues(sMin, sMax);
}

void ComputeCycleRanges(ProgramState &s)
{
    GrowthStep &st = s.growthStep;
    const GrowthRun &run = s.growthRun;
    const bool jx = s.analysisOptions.jxModel == 1;
    const bool neglectMean = s.analysisOptions.meanStress == EffectOption::Neglect;
    const double sf = loadFactor(s);
    const double ls = run.loadingScale;

    // 4. Ranges.
    const double envelopeStress = static_cast<double>(s.loadingData.maxStress) - run.clippedMinStress;
    const bool equivalent = s.analysisOptions.loadingOption == LoadingOption::EquivalentStress;
    st.rangeA = jx ? (st.kMaxA + st.kResA) - st.prevKMinA + st.kJxA : st.kMaxA - st.kMinA;
    if (st.kMinA + st.kResA < 0.0 && neglectMean)
        st.rangeA = st.kMaxA + st.kResA;
    st.envelopeRangeA = divide(sf * st.unitKA * envelopeStress, ls);
    if (equivalent)
        st.rangeA = divide(sf * s.equivalentCycle.range * st.unitKA, ls);
    st.rangeC = jx ? (st.kMaxC + st.kResC) - st.prevKMinC + st.kJxC : st.kMaxC - st.kMinC;
    if (st.kMinC + st.kResC < 0.0 && neglectMean)
        st.rangeC = st.kMaxC + st.kResC;
    st.envelopeRangeC = divide(sf * st.unitKC * envelopeStress, ls);
    if (equivalent)
        st.rangeC = divide(sf * s.equivalentCycle.range * st.unitKC, ls);

    // 5. Totals.
    st.kMaxTotalA = st.kMaxA + st.kResA + st.kJxA;
    st.kMaxTotalC = st.kMaxC + st.kResC + st.kJxC;

    // 6. Ratios and mean-stress factors.
    if (st.kMaxTotalA > 0.0) {
        s.runResult.status = RunStatus::Finished;
        st.ratioA = LawRatio(s, st.kMinA, st.kResA, st.kMaxTotalA);
        st.meanFactorA = MeanFactorOfRatio(s, st.ratioA);
        st.rangeA *= st.meanFactorA;
        st.envelopeRangeA *= st.meanFactorA;
    } else {
        st.rangeA = 0.0;
    }
    if (st.kMaxTotalC > 0.0) {
        s.runResult.status = RunStatus::Finished;
        if (st.unitKC != 0.0) {
            st.ratioC = LawRatio(s, st.kMinC, st.kResC, st.kMaxTotalC);
            st.meanFactorC = MeanFactorOfRatio(s, st.ratioC);
            st.rangeC *= st.meanFactorC;
            st.envelopeRangeC *= st.meanFactorC;
        }
    } else {
        st.rangeC = 0.0;
    }
}

StepOutcome EvaluateGrowthStep(EngineContext &ctx)
{
    ProgramState &s = ctx.state;
    GrowthStep &st = s.growthStep;
    const GrowthRun &run = s.growthRun;
    const double depth = s.crack.depth;
    const bool jx = s.analysisOptions.jxModel == 1;

    // 1.-2. SIFs per unit load and load terms.
    ComputeStepSifs(ctx, false);
    const double sMin = s.equivalentCycle.sMin;
    const double ls = run.loadingScale;
    const bool surfaceLoaded = s.equivalentCycle.sMax * st.unitKC > 0.0;

    // 3. Crack-tip residual stress of the two-parameter model, reversal by reversal.
    if (jx && s.analysisOptions.loadingOption == LoadingOption::ReversalToReversal) {
        const MaterialData &md = s.materialData;
        const float tableStress = toSingle(divide(s.loadQuantity.toStress * sMin, ls));
        double kMinTotal = st.kMinA + st.kResA;
        if (kMinTotal < 0.0)
            ComputeTableSif(s, static_cast<float>(depth), 10.0f, tableStress, run.residualScale, kMinTotal);
        ComputeResidualSif(ctx, s.runState.kalvetA, depth, st.kMaxA + st.kResA, kMinTotal, st.prevKMaxA,
                           st.prevKMinA, md.youngsModulus, md.poissonRatio, md.cyclicCoefficient, md.cyclicExponent,
                           md.cyclicYieldStress, md.blockSize, st.kJxA);
        st.prevKMinA = kMinTotal;
        st.prevKMaxA = st.kMaxA + st.kResA;
        if (surfaceLoaded) {
            double kMinTotalC = st.kMinC + st.kResC;
            if (kMinTotalC < 0.0)
                ComputeTableSif(s, 0.0f, 10.0f, tableStress, run.residualScale, kMinTotalC);
            ComputeResidualSif(ctx, s.runState.kalvetB, divide(depth, s.crack.aspect), st.kMaxC + st.kResC,
                               kMinTotalC, st.prevKMaxC, st.prevKMinC, md.youngsModulus, md.poissonRatio,
                               md.cyclicCoefficient, md.cyclicExponent, md.cyclicYieldStress, md.blockSize,
                               st.kJxC);
            st.prevKMinC = kMinTotalC;
            st.prevKMaxC = st.kMaxC + st.kResC;
        }
    }

    // 4.-6. Ranges, totals, ratios and mean-stress factors.
    ComputeCycleRanges(s);
    return ApplyGrowthLaws(ctx);
}

StepOutcome ApplyGrowthLaws(EngineContext &ctx)
{
    ProgramState &s = ctx.state;
    GrowthStep &st = s.growthStep;
    StepOutcome outcome;
    // 7. Growth at A.
    st.da = 0.0;
    st.dc = 0.0;
    const std::int32_t cycles = s.growthLoop.stepCycles;
    double da = 0.0;
    if (aboveThreshold(s, st.envelopeRangeA, st.rangeA)) {
        if (!GrowthLawIncrement(s, st, st.rangeA, st.ratioA, st.kMaxTotalA, cycles, da))
            outcome.unboundedRate = true;
    }

    // 8. Growth at C.
    double dc = 0.0;
    if (IsTwoDimensionalCrack(s.geometry)) {
        if (aboveThreshold(s, st.envelopeRangeC, st.rangeC)) {
            if (!GrowthLawIncrement(s, st, st.rangeC, st.ratioC, st.kMaxTotalC, cycles, dc))
                outcome.unboundedRate = true;
        } else {
            outcome.surfaceBelowThreshold = true;
        }
    }
    if (!outcome.unboundedRate) {
        st.da = da;
        st.dc = dc;
    }
    return outcome;
}

void FastSimulationEstimate(EngineContext &ctx)
{
    ProgramState &s = ctx.state;
    GrowthStep &st = s.growthStep;
    const GrowthRun &run = s.growthRun;
    Crack &crack = s.crack;
    const RunMaterial &m = s.runMaterial;

    // 1. The initial crack under the extremes of the loading.
    crack.depth = crack.trueDepth = crack.initialDepth;
    if (s.geometry.componentClass == GeometryClass::EmbeddedCrack)
        crack.depth = crack.halfLength = squareRoot(divide(crack.depth * crack.depth, crack.initialAspect));
    const double a = crack.depth;
    double fA = 0.0, fC = 0.0;
    ComputeSif(ctx, a, st.unitKResA, st.unitKA, st.unitKResC, st.unitKC, fA, fC);
    st.zoneFactor = zoneFactorAt(s, a);
    st.unitKA *= static_cast<double>(s.geometry.loadScale) * st.zoneFactor;
    st.unitKC *= st.zoneFactor;
    const double sf = loadFactor(s);
    const double sMax = s.loadingData.maxStress;
    const double sMin = s.loadingData.minStress;
    const double ls = run.loadingScale;
    const bool neglectMean = s.analysisOptions.meanStress == EffectOption::Neglect;
    const bool equivalent = s.analysisOptions.loadingOption == LoadingOption::EquivalentStress;

    struct Point {
        double kMax, kMin, kRes, range, envelope, kMaxTotal, ratio = 0.0;
    };
    auto point = [&](double unitK, double unitKRes) {
        Point p{};
        p.kMax = divide(sf * sMax * unitK, ls);
        p.kMin = divide(sf * sMin * unitK, ls);
        p.kRes = run.residualScale * unitKRes * st.zoneFactor;
        p.range = p.kMax - p.kMin;
        if (p.kMin + p.kRes < 0.0 && neglectMean)
            p.range = p.kMax + p.kRes;
        p.envelope = divide(sf * unitK * (sMax - sMin), ls);
        p.kMaxTotal = p.kMax + p.kRes;
        return p;
    };
    auto factors = [&](Point &p) {
        if (p.kMaxTotal > 0.0) {
            s.runResult.status = RunStatus::Finished;
            p.ratio = LawRatio(s, p.kMin, p.kRes, p.kMaxTotal);
            const float f = MeanFactorOfRatio(s, p.ratio);
            p.range *= f;
            p.envelope *= f;
        } else {
            p.range = 0.0;
        }
    };

    // 2. The driving point.
    Point drive = point(st.unitKA, st.unitKResA);
    factors(drive);
    Point pc = point(st.unitKC, st.unitKResC);
    bool cDrives = false;
    if (pc.kMaxTotal > drive.kMaxTotal) {
        s.runResult.status = RunStatus::Finished;
        if (st.unitKC != 0.0) {
            factors(pc);
            drive = pc;
            cDrives = true;
        }
    }

    // A loading that never opens the crack grows nothing.
    if (!(drive.kMaxTotal > 0.0)) {
        s.runResult.status = RunStatus::NoGrowth;
        s.growthLoop.cycles = 0;
        return;
    }

    // 3. Driving value and constants.
    double c = m.effectiveC;
    float n = m.n;
    const double g1 = s.daDnSegments.gamma[1];
    double y = drive.range;
    if (equivalent) {
        // The equivalent cycle of ratio 0 that grows the initial crack as
        // the block's cycles do, each with its own K, at the driving point.
        const BlockGrowthAtPoint growth =
            EquivalentBlock(s).growthAt(s, st, cDrives ? st.unitKC : st.unitKA, drive.kRes);
        y = EquivalentDrivingValue(s, growth.perCycle);
    } else switch (s.analysisOptions.law) {
    case GrowthLaw::Forman:
        if (drive.ratio >= 0.0)
            y = divide(drive.range, power((1.0 - drive.ratio) * m.kc - drive.range, 1.0 / n));
        else
            y = divide(drive.kMaxTotal, power(m.kc - drive.kMaxTotal, 1.0 / n));
        break;
    case GrowthLaw::Walker:
        y = power(1.0 - drive.ratio, g1) * drive.kMaxTotal;
        break;
    case GrowthLaw::TwoParam:
        GetDaDnSegmentConstants(s, toSingle(drive.range), c, n, st.segThird);
        y = power(drive.kMaxTotal, g1) * power(drive.range, 1.0 - g1);
        break;
    case GrowthLaw::Custom:
        GetDaDnSegmentConstants(s, toSingle(drive.range), c, n, st.segThird);
        break;
    default:
        break;
    }

    // 4.-5. The Paris integral with a constant geometry factor:
    // da/dN = C (F Δσ)^m π^(m/2) a^(m/2), F Δσ √π = Y / √a (a in m).
    double mExp = n;
    if (mExp == 2.0)
        mExp = 2.01;
    else if (mExp > 10.0)
        mExp = 3.0;
    const double am = a / 1000.0;
    const double q = (mExp - 2.0) * c * power(divide(y * y, am), mExp / 2.0);
    if (!(q > 0.0)) {
        // No cycle grows the initial crack (none opens it, or none reaches
        // the threshold): the estimate has no life to give.
        s.runResult.status = RunStatus::NoGrowth;
        s.growthLoop.cycles = 0;
        return;
    }
    if (s.runSettings.endCriterion == EndCriterion::FinalLife) {
        const double base = power(am, -(mExp - 2.0) / 2.0) - q * s.runSettings.targetLife / 2.0;
        // A crack whose estimate grows without bound before the target life
        // is at its largest allowed size.
        crack.depth = base > 0.0 ? 1000.0 * power(base, -2.0 / (mExp - 2.0)) : crack.maxSize;
    } else {
        const double af = crack.finalDepth / 1000.0;
        const double cycles =
            platform::fixPart(divide(2.0 * (power(am, 1.0 - mExp / 2.0) - power(af, 1.0 - mExp / 2.0)), q));
        // A life beyond the count ends the run as the loop's count would: a
        // run-out in a Monte Carlo pass, a limit of the program otherwise.
        if (cycles > std::numeric_limits<std::int32_t>::max())
            throw LifeBeyondCount();
        if (!(cycles >= std::numeric_limits<std::int32_t>::min()))
            throw platform::RuntimeError(platform::ErrorCode::Overflow);
        s.growthLoop.cycles = static_cast<std::int32_t>(cycles);
    }
}

} // namespace zemlo::engine
