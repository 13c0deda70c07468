#include "engine/fast_history.h"

#include "engine/growth_step.h"
#include "engine/loading_sequence.h"
#include "engine/sif.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zemlo::engine {

using namespace zemlo::model;

namespace {

// A point is kept once the crack has grown by this part since the last one:
// a few hundred points over a life, over which the growth ratio of two
// passes changes little.
constexpr double Spacing = 0.005;

// The rising pairs of a history's reversals, in the direction of the crack
// loading, as the steps take them.
std::vector<BlockCycle> reversalPairs(const ProgramState &s)
{
    std::vector<BlockCycle> cycles;
    const auto &points = s.loadSequence.points;
    const float scaling = s.loadingData.scalingFactor;
    const auto last = std::min<std::size_t>(static_cast<std::size_t>(std::max(s.loadSequence.pointCount, 0)),
                                            points.empty() ? 0 : points.size() - 1);
    for (std::size_t i = 2; i <= last; ++i)
        if (PairOpensCrack(s.growthLoop.kSign, scaling, points[i - 1], points[i]))
            cycles.push_back({scaling * points[i - 1], scaling * points[i], 1.0});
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
};

class Walk {
public:
    Walk(ProgramState &s) : s_(s), block_(FastSimulationBlock(s)), scratch_(s.growthStep) {}

    PassRate at(double unitK, double kRes, double nominalGrowth)
    {
        PassRate r;
        const BlockGrowthAtPoint g = block_.growthAt(s_, scratch_, unitK, kRes);
        r.breaks = g.unbounded ||
                   (!ToughnessNeglected(s_) && platform::roundSingle(g.kMaxTotal) >= s_.runMaterial.kc);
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
        r.breaks = r.breaks || g.unbounded ||
                   (!ToughnessNeglected(s_) && platform::roundSingle(g.kMaxTotal) >= s_.runMaterial.kc);
        if (g.perCycle > 0.0 && r.inverse > 0.0 && nominalGrowth > 0.0)
            r.surface = g.perCycle * r.inverse / nominalGrowth;
        return r;
    }

    // The pass's cycles from crack a to crack b (a < b) below the history,
    // from the pass's own growth of the block along the way (K per unit
    // load as the square root of the crack, from the history's first
    // point); infinite when the crack stops on the way.
    double cyclesBelow(double a, double b, const FastHistoryPoint &first)
    {
        const int parts = 8;
        double sum = 0.0;
        double previous = 0.0;
        for (int i = 0; i <= parts; ++i) {
            const double x = a * std::pow(b / a, static_cast<double>(i) / parts);
            const double unitK = first.unitK * std::sqrt(x / first.depth);
            const BlockGrowthAtPoint g = block_.growthAt(s_, scratch_, unitK, first.kRes);
            if (!(g.perCycle > 0.0))
                return std::numeric_limits<double>::infinity();
            const double inverse = 1.0 / g.perCycle;
            if (i > 0)
                sum += 0.5 * (previous + inverse) * (x - a * std::pow(b / a, static_cast<double>(i - 1) / parts));
            previous = inverse;
        }
        return sum;
    }

private:
    ProgramState &s_;
    EquivalentBlock block_;
    GrowthStep scratch_;
};

void setCycles(GrowthLoop &loop, double cycles)
{
    const double whole = std::nearbyint(cycles);
    if (!(whole <= std::numeric_limits<std::int32_t>::max()))
        throw platform::RuntimeError(platform::ErrorCode::Overflow);
    loop.cycles = static_cast<std::int32_t>(std::max(whole, 0.0));
    loop.countsPerCycle = 1;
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

void FastHistoryRecorder::start(const ProgramState &s)
{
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
    auto &history = ctx.state.fastSimulation.history;
    if (history.empty())
        record(ctx, 0.0);
}

void FastHistoryRecorder::afterUpdate(EngineContext &ctx, double cycles)
{
    if (!block_)
        return;
    const auto &history = ctx.state.fastSimulation.history;
    if (!history.empty() && ctx.state.crack.depth >= history.back().depth * (1.0 + Spacing) &&
        std::isfinite(ctx.state.crack.depth))
        record(ctx, cycles);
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
    if (s.crack.depth >= s.crack.maxSize || result.endMarker == " (BF)" || result.status < 0)
        s.fastSimulation.historyEnd = FastHistoryEnd::Failed;
    else if (result.status == RunStatus::NoGrowth)
        s.fastSimulation.historyEnd = FastHistoryEnd::Arrested;
    else
        s.fastSimulation.historyEnd = FastHistoryEnd::Reached;
    block_.reset();
}

bool FastSimulationFromHistory(EngineContext &ctx)
{
    ProgramState &s = ctx.state;
    const auto &history = s.fastSimulation.history;
    if (history.empty())
        return false;
    Crack &crack = s.crack;
    GrowthLoop &loop = s.growthLoop;
    const bool finalLife = s.runSettings.endCriterion == EndCriterion::FinalLife;
    const double target = s.runSettings.targetLife;
    Walk walk(s);

    const double a0 = initialLoopDepth(s);
    // A surface or corner crack grows its own shape from its own initial
    // one: its K at both points comes from its own crack at each depth of
    // the history, and its half-length grows by the ratio of the two
    // points' growth.
    const bool ownShape = IsTwoDimensionalCrack(s.geometry) &&
                          s.geometry.componentClass != GeometryClass::EmbeddedCrack && crack.initialAspect > 0.0;
    double halfLength = ownShape ? a0 / crack.initialAspect : 0.0;
    const double finalDepth = crack.finalDepth;
    double cycles = 0.0;
    auto arrest = [&](double depth) {
        crack.depth = crack.trueDepth = depth;
        s.runResult.status = RunStatus::NoGrowth;
        setCycles(loop, cycles);
        return true;
    };
    auto fail = [&](double depth) {
        crack.depth = crack.trueDepth = finalLife ? std::max(crack.maxSize, depth) : depth;
        s.runResult.status = RunStatus::Finished;
        setCycles(loop, cycles);
        return true;
    };
    auto reach = [&](double depth, double at) {
        crack.depth = crack.trueDepth = depth;
        s.runResult.status = RunStatus::Finished;
        setCycles(loop, at);
        return true;
    };

    // The start: on the history, or below its first crack.
    FastHistoryPoint from;
    std::size_t next = 0;
    if (a0 < history.front().depth) {
        cycles = walk.cyclesBelow(a0, history.front().depth, history.front());
        if (!std::isfinite(cycles)) {
            cycles = 0.0;
            return arrest(a0);
        }
        from = history.front();
        from.cycles = 0.0;
        next = 1;
        if (!finalLife && finalDepth <= from.depth)
            return reach(finalDepth, cycles * (finalDepth - a0) / (from.depth - a0));
        if (finalLife && cycles >= target) {
            // Within the stretch below the history: the crack as it grows
            // there, at the pass's rate taken as even.
            return reach(a0 + (from.depth - a0) * target / cycles, target);
        }
    } else {
        while (next < history.size() && history[next].depth <= a0)
            ++next;
        if (next == history.size()) {
            switch (s.fastSimulation.historyEnd) {
            case FastHistoryEnd::Failed:
                return fail(a0);
            case FastHistoryEnd::Arrested:
                return arrest(a0);
            case FastHistoryEnd::Reached:
                break;
            }
            return finalLife ? arrest(a0) : reach(a0, 0.0);
        }
        const FastHistoryPoint &lo = next > 0 ? history[next - 1] : history.front();
        const FastHistoryPoint &hi = history[next];
        const double t = hi.depth > lo.depth ? (a0 - lo.depth) / (hi.depth - lo.depth) : 0.0;
        from.depth = a0;
        from.cycles = lo.cycles + t * (hi.cycles - lo.cycles);
        from.unitK = lo.unitK + t * (hi.unitK - lo.unitK);
        from.kRes = lo.kRes + t * (hi.kRes - lo.kRes);
        from.growth = lo.growth + t * (hi.growth - lo.growth);
    }

    auto rateAt = [&](const FastHistoryPoint &p, double c) {
        if (!ownShape)
            return walk.at(p.unitK, p.kRes, p.growth);
        crack.aspect = p.depth / c;
        double unitKA = 0.0, kResA = 0.0, unitKC = 0.0, kResC = 0.0;
        unitSifsAt(ctx, p.depth, unitKA, kResA, unitKC, kResC);
        return walk.at(unitKA, kResA, unitKC, kResC, p.growth);
    };
    if (ownShape && a0 < history.front().depth)
        halfLength = from.depth / crack.initialAspect;
    PassRate rate = rateAt(from, halfLength);
    if (rate.breaks)
        return fail(from.depth);
    if (rate.arrested)
        return arrest(from.depth);
    for (; next < history.size(); ++next) {
        const FastHistoryPoint &to = history[next];
        const double grown = to.depth - from.depth;
        const double predicted = halfLength + grown * rate.surface;
        PassRate ahead = rateAt(to, predicted);
        if (ownShape && !ahead.arrested) {
            halfLength += grown * 0.5 * (rate.surface + ahead.surface);
            ahead = rateAt(to, halfLength);
        }
        if (ahead.arrested)
            return arrest(from.depth);
        const double stretch = (to.cycles - from.cycles) * 0.5 * (rate.inverse + ahead.inverse);
        if (!finalLife && to.depth >= finalDepth) {
            const double t = to.depth > from.depth ? (finalDepth - from.depth) / (to.depth - from.depth) : 1.0;
            return reach(finalDepth, cycles + std::clamp(t, 0.0, 1.0) * stretch);
        }
        if (finalLife && cycles + stretch >= target) {
            const double t = stretch > 0.0 ? (target - cycles) / stretch : 1.0;
            return reach(from.depth + t * (to.depth - from.depth), target);
        }
        cycles += stretch;
        if (ahead.breaks)
            return fail(to.depth);
        from = to;
        rate = ahead;
    }
    switch (s.fastSimulation.historyEnd) {
    case FastHistoryEnd::Failed:
        return fail(from.depth);
    case FastHistoryEnd::Arrested:
        return arrest(from.depth);
    case FastHistoryEnd::Reached:
        break;
    }
    // The nominal pass was stopped before its end: the pass stops where the
    // history does.
    return finalLife ? arrest(from.depth) : reach(from.depth, cycles);
}

} // namespace zemlo::engine
