#include "engine/fast_simulation.h"

#include "engine/growth_rules.h"
#include "engine/growth_step.h"
#include "engine/helpers.h"
#include "engine/loading_sequence.h"
#include "engine/sif.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace zemlo::engine {

using namespace zemlo::model;

namespace {

// A point is kept once the crack has grown by this part since the last one:
// a few hundred points over a life, over which the growth ratio of two
// passes changes little.
constexpr double Spacing = 0.005;

// A pass to a final life that breaks within this part of the target life of
// it, on either side, is grown in full: there a cycle decides whether it
// fails before the target, and the crack at the target moves fast.
constexpr double LifeMargin = 0.02;

// A pass of a block of differing cycles that ends within this many blocks
// is grown in full (its last block may end anywhere within it).
constexpr double ShortestLifeInBlocks = 100.0;

// The path is recorded only where growing one pass costs this many times
// what following the path costs it.
constexpr double CostFactor = 2.0;

// The rising pairs of a history's reversals, in the direction of the crack
// loading, as the steps take them; equal pairs are one cycle counted as
// often as it comes (a block's growth is their sum, in any order), so that
// a long history of few distinct pairs (a constant amplitude, a spectrum's
// levels) costs each point of the path its distinct pairs only.
std::vector<BlockCycle> reversalPairs(const ProgramState &s)
{
    std::vector<BlockCycle> cycles;
    std::map<std::pair<float, float>, std::size_t> seen;
    const auto &points = s.loadSequence.points;
    const float scaling = s.loadingData.scalingFactor;
    const auto last = std::min<std::size_t>(static_cast<std::size_t>(std::max(s.loadSequence.pointCount, 0)),
                                            points.empty() ? 0 : points.size() - 1);
    for (std::size_t i = 2; i <= last; ++i)
        if (PairOpensCrack(s.growthLoop.kSign, scaling, points[i - 1], points[i])) {
            const BlockCycle c{scaling * points[i - 1], scaling * points[i], 1.0};
            const auto [at, added] = seen.try_emplace({c.sMin, c.sMax}, cycles.size());
            if (added)
                cycles.push_back(c);
            else
                cycles[at->second].count += 1.0;
        }
    return cycles;
}

// The K per unit load (with the load scale and the zone factor) and the
// residual K at both points of a crack of depth a of the current shape (the
// surface point takes no load scale: no class with a surface point has one).
void unitSifsAt(EngineContext &ctx, double a, double &unitKA, double &kResA, double &unitKC, double &kResC)
{
    const ProgramState &s = ctx.state;
    double resA = 0.0, kA = 0.0, resC = 0.0, kC = 0.0, fA = 0.0, fC = 0.0;
    ComputeSif(ctx, a, resA, kA, resC, kC, fA, fC);
    double zone = 1.0;
    if (s.analysisOptions.jxModel != 0 && a > 0.0)
        zone = platform::toSingle(1.0 + 0.5 * s.analysisOptions.jxModel * std::sqrt(s.materialData.blockSize / a));
    unitKA = kA * static_cast<double>(s.geometry.loadScale) * zone;
    kResA = s.growthRun.residualScale * resA * zone;
    unitKC = kC * zone;
    kResC = s.growthRun.residualScale * resC * zone;
}

// The same at the deepest point only.
void unitSifAt(EngineContext &ctx, double a, double &unitK, double &kRes)
{
    double unitKC = 0.0, kResC = 0.0;
    unitSifsAt(ctx, a, unitK, kRes, unitKC, kResC);
}

// The depth of the initial crack as the loop grows it.
double initialLoopDepth(const ProgramState &s)
{
    const Crack &crack = s.crack;
    if (crack.initialAspect > 0.0 && s.geometry.componentClass == GeometryClass::EmbeddedCrack)
        return std::sqrt(crack.initialDepth * crack.initialDepth / crack.initialAspect);
    return crack.initialDepth;
}

// The pass's growth at one point of the history.
struct PassRate {
    double inverse = 1.0; // nominal growth / the pass's growth
    double surface = 0.0; // growth of the half-length / growth of the depth
    bool arrested = false;
    bool breaks = false;
    // The largest Kmax of the block's cycles at each point, and a rate
    // without bound among them.
    double kMaxA = 0.0;
    double kMaxC = 0.0;
    bool unbounded = false;
    std::size_t belowThreshold = 0;        // the block's cycles the threshold holds at the deepest point
    std::size_t belowThresholdSurface = 0; // the same at the surface point
};

class Walk {
public:
    Walk(ProgramState &s) : s_(s), block_(FastSimulationBlock(s)), scratch_(s.growthStep) {}

    PassRate at(double unitK, double kRes, double nominalGrowth)
    {
        PassRate r;
        const BlockGrowthAtPoint g = block_.growthAt(s_, scratch_, unitK, kRes);
        r.belowThreshold = g.belowThreshold;
        r.kMaxA = g.kMaxTotal;
        r.unbounded = g.unbounded;
        r.breaks = CrackBreaks(s_, g.kMaxTotal, 0.0, g.unbounded);
        if (!(g.perCycle > 0.0)) {
            r.arrested = !g.unbounded;
            return r;
        }
        r.inverse = nominalGrowth > 0.0 ? nominalGrowth / g.perCycle : 1.0;
        return r;
    }

    // The same with the surface point of a two-dimensional crack: it breaks
    // there too, and its half-length grows by the surface ratio.
    PassRate at(double unitK, double kRes, double unitKC, double kResC, double nominalGrowth)
    {
        PassRate r = at(unitK, kRes, nominalGrowth);
        if (r.arrested)
            return r;
        const BlockGrowthAtPoint g = block_.growthAt(s_, scratch_, unitKC, kResC);
        r.belowThresholdSurface = g.belowThreshold;
        r.kMaxC = g.kMaxTotal;
        r.unbounded = r.unbounded || g.unbounded;
        r.breaks = r.breaks || CrackBreaks(s_, 0.0, g.kMaxTotal, g.unbounded);
        if (g.perCycle > 0.0 && r.inverse > 0.0 && nominalGrowth > 0.0)
            r.surface = g.perCycle * r.inverse / nominalGrowth;
        return r;
    }

    // Whether the order of the block's cycles can matter.
    bool cyclesDiffer() const { return block_.cyclesDiffer(); }
    // The cycles each point's growth goes through.
    std::size_t cycleCount() const { return block_.cycleCount(); }

private:
    ProgramState &s_;
    EquivalentBlock block_;
    GrowthStep scratch_;
};

// Whether a crack of this shape may grow on, as the loop's shape test has
// it.
bool shapeAllowed(const ProgramState &s, double aspect)
{
    if (aspect > 1.0)
        return s.geometry.componentClass == GeometryClass::Plate && aspect < 2.0;
    return !(aspect < s.crack.minAspect);
}

// The sampled factor of a random variable at its lower or upper truncation
// limit (1 for a variable that is not random).
float limitFactor(const ProgramState &s, RandomVariable v, bool upper)
{
    const auto i = static_cast<std::size_t>(slot(v));
    const std::int16_t type = s.randomVars.type[i];
    if (type == code(DistributionType::None) || type == code(DistributionType::Dependent))
        return 1.0f;
    return upper ? s.randomVars.xMax[i] : s.randomVars.xMin[i];
}

} // namespace

EquivalentBlock FastSimulationBlock(const ProgramState &s)
{
    const auto &opt = s.analysisOptions;
    if (opt.loadingOption != LoadingOption::EquivalentStress && opt.growthMethod != GrowthMethod::CrackIncrement &&
        opt.loadingKind == LoadingKind::History) {
        std::vector<BlockCycle> pairs = reversalPairs(s);
        if (!pairs.empty())
            return EquivalentBlock(s, std::move(pairs));
    }
    if (opt.loadingKind == LoadingKind::Constant && opt.loadingOption != LoadingOption::EquivalentStress &&
        opt.growthMethod != GrowthMethod::CrackIncrement)
        return EquivalentBlock(s, {{s.loadingData.minStress, s.loadingData.maxStress, 1.0}});
    return EquivalentBlock(s);
}

void FastHistoryRecorder::start(ProgramState &s)
{
    s.fastSimulation.passSteps = 0;
    if (!s.fastSimulation.recording) {
        block_.reset();
        return;
    }
    s.fastSimulation.history.clear();
    s.fastSimulation.historyEnd = FastHistoryEnd::Reached;
    block_.emplace(FastSimulationBlock(s));
}

void FastHistoryRecorder::record(EngineContext &ctx, double cycles)
{
    ProgramState &s = ctx.state;
    FastHistoryPoint p;
    p.cycles = cycles;
    p.depth = s.crack.depth;
    unitSifAt(ctx, p.depth, p.unitK, p.kRes);
    GrowthStep scratch = s.growthStep;
    p.growth = block_->growthAt(s, scratch, p.unitK, p.kRes).perCycle;
    s.fastSimulation.history.push_back(p);
}

void FastHistoryRecorder::beforeUpdate(EngineContext &ctx)
{
    if (!block_)
        return;
    if (ctx.state.fastSimulation.history.empty())
        record(ctx, 0.0);
}

void FastHistoryRecorder::afterUpdate(EngineContext &ctx, double cycles)
{
    ProgramState &s = ctx.state;
    ++s.fastSimulation.passSteps;
    if (!block_)
        return;
    const auto &history = s.fastSimulation.history;
    if (!history.empty() && s.crack.depth >= history.back().depth * (1.0 + Spacing) && std::isfinite(s.crack.depth))
        record(ctx, cycles);
    // The budget taken, the recording ends as by Break, at its next step.
    if (s.fastSimulation.passSteps > s.fastSimulation.recordBudget) {
        s.fastSimulation.historyEnd = FastHistoryEnd::Cut;
        s.runState.breakRequested = true;
    }
}

void FastHistoryRecorder::finish(EngineContext &ctx, double cycles)
{
    if (!block_)
        return;
    ProgramState &s = ctx.state;
    auto &history = s.fastSimulation.history;
    if (history.empty() && std::isfinite(s.crack.depth))
        record(ctx, cycles);
    else if (!history.empty() && s.crack.depth > history.back().depth && cycles > history.back().cycles &&
             std::isfinite(s.crack.depth))
        record(ctx, cycles);
    const RunResult &result = s.runResult;
    if (s.fastSimulation.historyEnd == FastHistoryEnd::Cut || s.runState.breakRequested)
        s.fastSimulation.historyEnd = FastHistoryEnd::Cut;
    else if (s.crack.depth >= s.crack.maxSize || result.endMarker == " (BF)" || result.status < 0)
        s.fastSimulation.historyEnd = s.crack.depth >= s.crack.finalDepth && result.status >= 0
                                          ? FastHistoryEnd::Reached
                                          : FastHistoryEnd::Failed;
    else if (result.status == RunStatus::NoGrowth)
        s.fastSimulation.historyEnd = FastHistoryEnd::Arrested;
    else if (s.crack.depth >= s.crack.finalDepth)
        s.fastSimulation.historyEnd = FastHistoryEnd::Reached;
    else
        s.fastSimulation.historyEnd = FastHistoryEnd::Cut;
    block_.reset();
}

bool FastSimulationFromHistory(EngineContext &ctx)
{
    ProgramState &s = ctx.state;
    const auto &history = s.fastSimulation.history;
    if (history.empty())
        return false;
    // Whatever the walk touches goes back as it was when the pass is grown
    // in full after all.
    const Crack keptCrack = s.crack;
    const GrowthStep keptStep = s.growthStep;
    const GrowthLoop keptLoop = s.growthLoop;
    const std::int16_t keptStatus = s.runResult.status;
    const auto inFull = [&] {
        s.crack = keptCrack;
        s.growthStep = keptStep;
        s.growthLoop = keptLoop;
        s.runResult.status = keptStatus;
        return false;
    };

    Crack &crack = s.crack;
    GrowthLoop &loop = s.growthLoop;
    const bool finalLife = s.runSettings.endCriterion == EndCriterion::FinalLife;
    const double target = s.runSettings.targetLife;
    const double a0 = initialLoopDepth(s);
    // The path begins at the smallest initial crack a pass may hold; a crack
    // below it (or a path that has no stretch) has nothing to follow.
    if (a0 < history.front().depth * (1.0 - 1e-9) || history.size() < 2)
        return inFull();
    // A pass that runs past the end of the path before its own end is grown
    // in full; for a final life the path ends at the largest crack, where a
    // pass fails.
    const double endDepth = finalLife ? crack.maxSize : crack.finalDepth;

    Walk walk(s);
    // A surface or corner crack grows its own shape from its own initial
    // one: its K at both points comes from its own crack at each depth of
    // the path, and its half-length grows by the ratio of the two points'
    // growth. A weld toe of another Kt than the path's takes its own K too.
    const bool ownShape = IsTwoDimensionalCrack(s.geometry) &&
                          s.geometry.componentClass != GeometryClass::EmbeddedCrack && crack.initialAspect > 0.0;
    const bool ownSif = ownShape || s.sampled.kt != s.fastSimulation.recordKt;
    double halfLength = ownShape ? a0 / crack.initialAspect : 0.0;
    const double finalDepth = crack.finalDepth;

    // The start, on the path.
    std::size_t next = 0;
    while (next < history.size() && history[next].depth <= a0)
        ++next;
    if (next == history.size() || next == 0)
        return inFull();
    FastHistoryPoint from;
    {
        const FastHistoryPoint &lo = history[next - 1];
        const FastHistoryPoint &hi = history[next];
        const double t = hi.depth > lo.depth ? (a0 - lo.depth) / (hi.depth - lo.depth) : 0.0;
        from.depth = a0;
        from.cycles = lo.cycles + t * (hi.cycles - lo.cycles);
        from.unitK = lo.unitK + t * (hi.unitK - lo.unitK);
        from.kRes = lo.kRes + t * (hi.kRes - lo.kRes);
        from.growth = lo.growth + t * (hi.growth - lo.growth);
    }

    bool shapeLeft = false;
    auto rateAt = [&](const FastHistoryPoint &p, double c) {
        if (ownShape) {
            crack.aspect = p.depth / c;
            crack.halfLength = c;
            if (!shapeAllowed(s, crack.aspect))
                shapeLeft = true;
            double unitKA = 0.0, kResA = 0.0, unitKC = 0.0, kResC = 0.0;
            unitSifsAt(ctx, p.depth, unitKA, kResA, unitKC, kResC);
            return walk.at(unitKA, kResA, unitKC, kResC, p.growth);
        }
        if (ownSif) {
            double unitK = 0.0, kRes = 0.0;
            unitSifAt(ctx, p.depth, unitK, kRes);
            return walk.at(unitK, kRes, p.growth);
        }
        return walk.at(p.unitK, p.kRes, p.growth);
    };

    // The walk's cost, judged before it is paid, against growing the pass
    // in full (the nominal pass's cost): the points ahead, each the block's
    // cycles at one or two points of the front and the pass's own K there.
    if (s.fastSimulation.fullPassCost > 0.0) {
        const double points = static_cast<double>(history.size() - next + 1);
        const double perPoint = static_cast<double>(std::max<std::size_t>(walk.cycleCount(), 1)) *
                                    (ownShape ? 2.0 : 1.0) +
                                (ownSif ? 3.0 * (ownShape ? 2.0 : 1.0) : 0.0);
        if (points * perPoint > s.fastSimulation.fullPassCost)
            return inFull();
    }

    PassRate rate = rateAt(from, halfLength);
    // A crack that breaks at once, or does not grow from the start, is left
    // to the loop, which decides it step by step.
    if (rate.breaks || rate.arrested || shapeLeft)
        return inFull();

    double cycles = 0.0;
    // Where the pass ends along the path: its crack and its cycles.
    bool ended = false;
    bool failed = false;
    double endCycles = 0.0;
    double endCrack = 0.0;
    // For a final life, where it fails once past the target (the margin).
    bool reachedTarget = false;
    for (; next < history.size(); ++next) {
        const FastHistoryPoint &to = history[next];
        const double grown = to.depth - from.depth;
        const double predicted = halfLength + grown * rate.surface;
        PassRate ahead = rateAt(to, predicted);
        if (ownShape && !ahead.arrested) {
            halfLength += grown * 0.5 * (rate.surface + ahead.surface);
            ahead = rateAt(to, halfLength);
        }
        if (ahead.arrested || shapeLeft)
            return inFull();
        // A cycle of the block that starts or stops growing the crack
        // between two points of the path changes the pass's growth by more
        // than the path's ratio follows: such a pass is grown in full.
        if (ahead.belowThreshold != rate.belowThreshold ||
            ahead.belowThresholdSurface != rate.belowThresholdSurface)
            return inFull();
        const double stretch = (to.cycles - from.cycles) * 0.5 * (rate.inverse + ahead.inverse);
        const auto within = [&](double depth) {
            const double t = to.depth > from.depth ? (depth - from.depth) / (to.depth - from.depth) : 1.0;
            return cycles + std::clamp(t, 0.0, 1.0) * stretch;
        };
        // The stretch is the pass's step: its cycles at the crack it grows
        // to may break the crack within it (the rule of every method), where
        // it breaks at the first crack of the stretch at which its Kmax
        // reaches Kc, not at the path's next point beyond it; a pass that
        // breaks there breaks, though the stretch reaches the final or the
        // largest crack. A crack of its own shape takes its half-length
        // along the stretch too.
        ahead.breaks = ahead.unbounded || StepMayBreakWithin(s, grown > 0.0, ahead.kMaxA, ahead.kMaxC) ||
                       (!(grown > 0.0) && ahead.breaks);
        double breakDepth = to.depth;
        double breakHalfLength = halfLength;
        if (ahead.breaks && to.depth > from.depth) {
            const double startHalfLength = halfLength - (ownShape ? grown * 0.5 * (rate.surface + ahead.surface) : 0.0);
            auto atShare = [&](double t) {
                FastHistoryPoint p = from;
                p.depth = from.depth + t * (to.depth - from.depth);
                p.unitK = from.unitK + t * (to.unitK - from.unitK);
                p.kRes = from.kRes + t * (to.kRes - from.kRes);
                p.growth = from.growth + t * (to.growth - from.growth);
                return p;
            };
            const double share = StepFractureShare([&](double t) {
                const double c = startHalfLength + t * (halfLength - startHalfLength);
                return rateAt(atShare(t), c).breaks;
            });
            breakDepth = atShare(share).depth;
            breakHalfLength = startHalfLength + share * (halfLength - startHalfLength);
        }
        const bool breaksFirst = ahead.breaks && breakDepth < (finalLife ? endDepth : finalDepth);
        if (!finalLife && to.depth >= finalDepth && !breaksFirst) {
            ended = true;
            endCrack = finalDepth;
            endCycles = within(finalDepth);
            break;
        }
        if (finalLife && !reachedTarget && cycles + stretch >= target) {
            const double t = stretch > 0.0 ? (target - cycles) / stretch : 1.0;
            reachedTarget = true;
            endCrack = from.depth + t * (to.depth - from.depth);
            endCycles = target;
        }
        if (finalLife && to.depth >= endDepth && !breaksFirst) {
            // The largest crack: the pass fails there.
            failed = true;
            const double at = within(endDepth);
            if (!reachedTarget) {
                endCrack = endDepth;
                endCycles = at;
            }
            cycles = at;
            break;
        }
        if (ahead.breaks) {
            failed = true;
            halfLength = breakHalfLength;
            cycles = within(breakDepth);
            if (!reachedTarget) {
                endCrack = breakDepth;
                endCycles = cycles;
            }
            break;
        }
        cycles += stretch;
        if (reachedTarget && cycles > (1.0 + LifeMargin) * target)
            break;
        from = to;
        rate = ahead;
    }

    if (finalLife) {
        if (reachedTarget) {
            // A pass that breaks just past the target is grown in full, as is
            // one whose path ends before it could tell.
            if (failed && cycles <= (1.0 + LifeMargin) * target)
                return inFull();
            if (!failed && cycles <= (1.0 + LifeMargin) * target && !(next < history.size()))
                return inFull();
        } else {
            if (!failed)
                return inFull(); // the path ended before the target
            if (endCycles >= (1.0 - LifeMargin) * target)
                return inFull();
        }
    } else if (!ended && !failed) {
        return inFull(); // the path ended before the final crack
    }
    // The path gives a block's growth as its mean over the block; where the
    // order of the block's cycles matters, a pass ends anywhere within its
    // last block, by up to about half a block: a life of fewer blocks than
    // this is grown in full.
    if (walk.cyclesDiffer() && endCycles < ShortestLifeInBlocks * std::max(loop.cyclesPerBlock, 1))
        return inFull();
    const double whole = std::nearbyint(endCycles);
    if (!(whole <= std::numeric_limits<std::int32_t>::max())) {
        // A life beyond the count ends the pass as the loop's count would,
        // without growing it there in full.
        s.crack = keptCrack;
        s.growthStep = keptStep;
        s.growthLoop = keptLoop;
        s.fastSimulation.walked = true;
        throw LifeBeyondCount();
    }
    crack = keptCrack;
    crack.depth = crack.trueDepth = (finalLife && failed && !reachedTarget) ? std::max(crack.maxSize, endCrack)
                                                                            : endCrack;
    if (ownShape) {
        crack.halfLength = crack.trueHalfLength = halfLength;
        crack.aspect = crack.trueAspect = halfLength > 0.0 ? crack.depth / halfLength : keptCrack.aspect;
    }
    s.growthStep = keptStep;
    s.runResult.status = RunStatus::Finished;
    loop.cycles = static_cast<std::int32_t>(std::max(whole, 0.0));
    loop.countsPerCycle = 1;
    return true;
}

void FastSimulator::afterNominal(const PassRunner &run, std::int32_t passes)
{
    ProgramState &s = s_;
    s.fastSimulation.history.clear();
    s.fastSimulation.fullPassCost = 0.0;
    followedPath_ = grownInFull_ = stoppedAtThreshold_ = 0;
    if (passes < 1 || s.runState.breakRequested || !run || s.analysisOptions.target != AnalysisTarget::CrackGrowth)
        return;
    // The two-parameter model's crack-tip residual K depends on the history
    // of each pass: no recorded path stands for it.
    if (s.analysisOptions.jxModel != 0)
        return;

    const bool finalLife = s.runSettings.endCriterion == EndCriterion::FinalLife;
    const double from = static_cast<double>(limitFactor(s, RandomVariable::CrackSize, false)) * s.nominal.initialCrack;
    const double to = finalLife ? s.crack.maxSize : s.nominal.finalCrack;
    if (!(from > 0.0) || !(to > from))
        return;

    // What following the path costs a pass against what growing it does,
    // in growth-law evaluations (a K of the crack counting as three): a
    // point of the path every small part of the crack, each the block's
    // cycles at one or two points of the front (and the pass's own K
    // there); a step of the loop one K and its cycle, or for whole-block
    // steps and crack increments one K and the block's cycles.
    const EquivalentBlock block = FastSimulationBlock(s);
    const double blockCycles = static_cast<double>(std::max<std::size_t>(block.cycleCount(), 1));
    const bool twoPoints = IsTwoDimensionalCrack(s.geometry);
    const double perPoint = blockCycles * (twoPoints ? 2.0 : 1.0) + (twoPoints ? 3.0 : 0.0);
    // To a final life a pass follows the path about as far as the nominal
    // pass's crack at the target.
    const double atLife = s.fastSimulation.nominalCrackAtLife;
    const double reach = finalLife && atLife > from && atLife < to ? atLife : to;
    const double walkCost = std::log(reach / from) / std::log1p(Spacing) * perPoint;
    const double perStep =
        3.0 + (s.analysisOptions.growthMethod == GrowthMethod::CycleByCycle ? 1.0 : blockCycles);
    // A nominal pass that stopped growing says nothing of what the passes
    // cost: the path is recorded (within its budget) all the same.
    const double nominalCost = s.runResult.status == RunStatus::Finished
                                   ? static_cast<double>(s.fastSimulation.passSteps) * perStep
                                   : 0.0;
    if (nominalCost > 0.0 && nominalCost < CostFactor * walkCost)
        return;
    // The recording may cost a tenth of the passes (at least four), so that
    // a fast simulation whose path runs out costs at most that much more
    // than the full one.
    const double unit = std::max(nominalCost, CostFactor * walkCost) / perStep;
    const double budget = unit * std::max(4.0, passes / 10.0);

    const ProgramState kept = s;
    s.mcsResults.sampleCount = std::max(s.mcsResults.sampleCount, 1); // a pass that shows nothing
    s.runSettings.writeAn = 0;
    s.runSettings.endCriterion = EndCriterion::FinalCrack;
    s.crack.initialDepth = from;
    s.crack.finalDepth = to;
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.neglectKc = 1;
    // The Forman rate holds the toughness: the path takes the largest a
    // pass may hold, so that it runs on as far as any pass grows.
    s.runMaterial.kc = static_cast<float>(static_cast<double>(limitFactor(s, RandomVariable::Kc, true)) * s.nominal.kc);
    s.runState.breakRequested = false;
    s.runState.paused = false;
    s.fastSimulation.recording = true;
    s.fastSimulation.recordBudget = static_cast<std::int64_t>(std::min(budget, 9e18));
    s.fastSimulation.historyEnd = FastHistoryEnd::Reached;
    bool recorded = true;
    try {
        run();
    } catch (const std::exception &) {
        recorded = false;
    }
    FastSimulation &fast = s.fastSimulation;
    recorded = recorded && s.runResult.status != RunStatus::Failed && !s.runState.paused;
    const bool budgetTaken = fast.passSteps > fast.recordBudget;
    const bool userBreak = s.runState.breakRequested && !budgetTaken && s.runResult.status != RunStatus::Failed;
    std::vector<FastHistoryPoint> history = recorded ? std::move(fast.history) : std::vector<FastHistoryPoint>{};
    const FastHistoryEnd end = fast.historyEnd;
    s = kept;
    s.fastSimulation.history = std::move(history);
    s.fastSimulation.historyEnd = end;
    s.fastSimulation.recordKt = kept.sampled.kt;
    s.fastSimulation.fullPassCost = nominalCost;
    s.fastSimulation.recording = false;
    if (userBreak)
        s.runState.breakRequested = true;
}

bool FastSimulator::pass(const PassRunner &run)
{
    ProgramState &s = s_;
    s.fastSimulation.walked = false;
    // Without a path the pass is grown in full whenever it grows.
    s.fastSimulation.walk = true;
    run();
    // The loop takes the word when it comes to the growth: a pass that
    // ended before it (its crack below its threshold crack) grew nothing.
    const bool reachedGrowth = !s.fastSimulation.walk;
    s.fastSimulation.walk = false;
    const bool walked = s.fastSimulation.walked;
    if (walked)
        ++followedPath_;
    else if (reachedGrowth)
        ++grownInFull_;
    else
        ++stoppedAtThreshold_;
    return walked;
}

} // namespace zemlo::engine
