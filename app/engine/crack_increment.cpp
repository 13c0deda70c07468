// The crack increments: the controlling crack-front point grows by a
// share of its size per step, and the cycles the step takes come from
// the block's growth along it.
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
    walking_ = false;
    walkCycles_.clear();
    walkEnds_.clear();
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
    // The life the run's crack has, whatever a target life cuts it to: a
    // target far short of it grows the crack by too little for the order of
    // the cycles to matter.
    return life.cycles;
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


// One step's increment of the controlling point: its length, the cycles it
// takes and the growth of the other point over it, from the block's growth
// at its start, its middle and its end (the rule of every growth,
// CyclesOverGrowth), so that a small crack, whose growth rate changes much
// over one increment, counts neither too many nor too few. An increment is
// halved while the growth at its middle is not what a power of the crack
// gives (a cycle crossing its threshold, a point that starts or stops
// growing within it, a law near fracture), while it
// takes more than the cap of cycles, down to a sixteenth of the largest,
// and while its end breaks the crack, down to the finest increment of the
// whole growth.
class GrowCrackAllMethods::IncrementSearch {
public:
    IncrementSearch(GrowCrackAllMethods &owner, const IncrementRates &start, bool pointA)
        : owner_(owner), s_(owner.s_), start_(start), pointA_(pointA),
          twoDimensional_(IsTwoDimensionalCrack(s_.geometry)),
          size_(pointA ? s_.crack.depth : s_.crack.halfLength), finest_(IncrementShare / 16.0 * size_),
          finestAtFracture_(std::min(static_cast<double>(s_.growthLoop.daIncrement), finest_)),
          q0_(otherRate(start) / rate(start))
    {
    }

    // The largest increment: a share of the controlling point's size, no
    // further than the crack at which the run ends.
    double firstIncrement() const
    {
        const Crack &crack = s_.crack;
        const double reach =
            s_.runSettings.endCriterion == EndCriterion::FinalLife ? crack.maxSize : crack.finalDepth;
        double first = IncrementShare * size_;
        if (reach > crack.depth) {
            const double room = pointA_ ? reach - crack.depth : (q0_ > 0.0 ? (reach - crack.depth) / q0_ : first);
            first = std::min(first, room);
        }
        return first;
    }

    // The increment from dMax, halved while it has to be.
    void take(double dMax)
    {
        d = dMax;
        std::optional<IncrementRates> halfEnd; // the middle of an increment halved, the end of the half
        for (;;) {
            const double dm = middle();
            const IncrementRates mid = ratesAt(dm, q0_);
            const double qm = usable(mid) ? otherRate(mid) / rate(mid) : q0_;
            end = halfEnd ? *halfEnd : ratesAt(d, qm);
            const bool coarse = d > (breaks(end) ? finestAtFracture_ : finest_);
            if (usable(mid) && usable(end)) {
                const double qe = otherRate(end) / rate(end);
                cycles = CyclesOverGrowth(size_, size_ + d, 1.0 / rate(start_), 1.0 / rate(mid), 1.0 / rate(end));
                other = CyclesOverGrowth(size_, size_ + d, q0_, qm, qe);
                const bool agree = smooth(rate(start_), rate(mid), rate(end)) && smooth(q0_, qm, qe);
                if (!coarse || (agree && !breaks(end) && cycles <= 1e8))
                    return;
            } else if (!coarse) {
                // The finest increment with no rate at its end (a crack that
                // stops growing or breaks within it): the rate at its middle,
                // or else at its start.
                const IncrementRates &r = usable(mid) ? mid : start_;
                if (stopsAt(end)) {
                    // The crack stops growing within it: the increment goes as
                    // far as the first crack the block no longer grows, where
                    // the next step ends the run, as the cycles would.
                    double lo = 0.0, hi = d;
                    for (int i = 0; i < 40; ++i) {
                        const double m = 0.5 * (lo + hi);
                        (usable(ratesAt(m, q0_)) ? lo : hi) = m;
                    }
                    d = hi;
                    end = ratesAt(d, q0_);
                }
                cycles = d / rate(r);
                other = d * otherRate(r) / rate(r);
                return;
            }
            // Halved on the rule's scale: the middle is the new end.
            halfEnd.reset();
            if (q0_ == 0.0 && qm == 0.0)
                halfEnd = mid;
            d = dm;
        }
    }

    // An increment that carries the crack's shape out of the range its K
    // covers goes only as far as the first crack out of it, where the run
    // ends as the cycles would end it (not a whole increment beyond).
    void stopAtShapeLimit()
    {
        if (!twoDimensional_ || !leavesShape())
            return;
        double lo = 0.0, hi = d;
        for (int i = 0; i < 60 && hi - lo > 1e-12 * size_; ++i) {
            const double m = 0.5 * (lo + hi);
            take(m);
            (leavesShape() ? hi : lo) = m;
        }
        take(hi);
    }

    double d = 0.0;      // the controlling point's increment
    double cycles = 0.0; // the cycles it takes
    double other = 0.0;  // the other point's growth over it
    IncrementRates end;  // the block's growth at its end
    bool atTarget = false; // it ends at a target life

private:
    double rate(const IncrementRates &r) const { return pointA_ ? r.a.perCycle : r.c.perCycle; }
    // The other point's growth per cycle where the increment takes it: at
    // each crack along the increment, whether or not it grew at the start
    // (a surface point that reaches its threshold as the deepest point
    // grows starts growing within the increment).
    double otherRate(const IncrementRates &r) const
    {
        if (pointA_)
            return twoDimensional_ ? r.c.perCycle : 0.0;
        return r.a.perCycle;
    }
    bool usable(const IncrementRates &r) const
    {
        return r.known && rate(r) > 0.0 && !r.a.unbounded && !r.c.unbounded;
    }
    // The block grows neither point there (below the threshold, or closed).
    bool stopsAt(const IncrementRates &r) const
    {
        return r.known && !r.a.unbounded && !r.c.unbounded && !breaks(r) && !(r.a.perCycle > 0.0) &&
               !(r.c.perCycle > 0.0);
    }
    bool breaks(const IncrementRates &r) const
    {
        return CrackBreaks(s_, r.a.kMaxTotal, r.c.kMaxTotal, r.a.unbounded || r.c.unbounded);
    }
    // Whether the crack grown by this increment has left the range of shapes.
    bool leavesShape() const
    {
        const Crack &crack = s_.crack;
        const CrackFront front = GrownCrackFront(s_.geometry, crack.depth, crack.halfLength, pointA_ ? d : other,
                                                 pointA_ ? other : d);
        return ShapeOutOfRange(s_, front.depth / front.halfLength);
    }
    // The crack grown by dControl at the controlling point, q times that at
    // the other.
    IncrementRates ratesAt(double dControl, double q)
    {
        return pointA_ ? owner_.incrementRatesAt(dControl, dControl * q)
                       : owner_.incrementRatesAt(dControl * q, dControl);
    }
    // The growth of the controlling point to the middle of the increment.
    double middle() const { return GrowthMiddle(size_, size_ + d) - size_; }
    // Whether a value at the increment's middle is what a power of the
    // crack through its values at both ends gives there (the growth of a
    // law of one power is): a cycle that crosses its threshold inside the
    // increment, or a law near fracture, is not.
    bool smooth(double v0, double vm, double ve) const
    {
        if (v0 == 0.0 && vm == 0.0 && ve == 0.0)
            return true;
        if (!(v0 > 0.0 && vm > 0.0 && ve > 0.0))
            return false;
        const double power = std::log(ve / v0) / std::log1p(d / size_);
        return std::fabs(vm / (v0 * std::pow(1.0 + middle() / size_, power)) - 1.0) <= IncrementTolerance;
    }

    GrowCrackAllMethods &owner_;
    const ProgramState &s_;
    const IncrementRates start_;
    const bool pointA_;
    const bool twoDimensional_;
    const double size_;
    const double finest_;
    const double finestAtFracture_;
    const double q0_;
};

bool GrowCrackAllMethods::fitToCycles(IncrementSearch &search, double left)
{
    for (int k = 0; k < 6 && left > 0.0 && std::fabs(search.cycles - left) > BlockEndSlack; ++k) {
        const double wanted = search.d * left / search.cycles;
        search.take(wanted);
        if (search.d < wanted)
            break; // a shorter increment than the cycles left: an ordinary step
    }
    return std::fabs(search.cycles - left) <= BlockEndSlack;
}

void GrowCrackAllMethods::startWalk()
{
    const ProgramState &s = s_;
    walking_ = true;
    knownEnd_ = false;
    walkCycles_.clear();
    walkEnds_.clear();
    double ends = 0.0;
    for (const BlockCycle &c : block_->cycles()) {
        walkCycles_.emplace_back(s, std::vector<BlockCycle>{BlockCycle{c.sMin, c.sMax, 1.0}});
        ends += std::max(1.0, std::round(c.count));
        walkEnds_.push_back(ends);
    }
    // The cycles counted so far are whole cycles begun: the walk goes on
    // from the next one.
    cyclesGrown_ = static_cast<double>(s.growthLoop.cycles);
}

void GrowCrackAllMethods::fitToTargetLife(IncrementSearch &search)
{
    // A step that passes a target life ends at it, with the crack of the
    // cycle before, as the cycle-by-cycle steps end there: the increment
    // is taken again, in proportion to the cycles left, until it takes them.
    const ProgramState &s = s_;
    const double left = static_cast<double>(s.runSettings.targetLife) - 1.0 - cyclesGrown_;
    if (s.runSettings.endCriterion != EndCriterion::FinalLife || search.cycles < left)
        return;
    fitToCycles(search, left);
    search.atTarget = search.cycles >= left - 1e-3;
    if (!(left > 0.0)) {
        search.d = search.cycles = search.other = 0.0;
        search.end = IncrementRates{};
    }
}

bool GrowCrackAllMethods::averageFailsNearFracture(const BlockGrowthAtPoint &atA, const BlockGrowthAtPoint &atC)
{
    const ProgramState &s = s_;
    // Only a rate with a pole at Kc (Forman's) changes so within a block;
    // any other law's average holds up to where the block's largest Kmax
    // reaches Kc. And only a crack that grows at two points is carried
    // astray: near the pole of one of them the average grows that point
    // on and on while its Kmax creeps just under Kc, and the crack takes a
    // shape the cycles never give it. A crack of one point ends where the
    // block's largest Kmax reaches Kc, whatever the order of its cycles.
    if (s.analysisOptions.law != GrowthLaw::Forman || !IsTwoDimensionalCrack(s.geometry) ||
        !FractureEndsRun(s) || !block_)
        return false;
    // The growth of one block (of one cycle, where the block's cycles are
    // all alike and their order is none).
    const double cycles = block_->cyclesDiffer() ? static_cast<double>(s.growthLoop.cyclesPerBlock) : 1.0;
    if (!(cycles > 0.0))
        return false;
    const IncrementRates grown = incrementRatesAt(atA.perCycle * cycles, atC.perCycle * cycles);
    if (!grown.known)
        return false; // no K there: the increments take it in parts
    if (CrackBreaks(s, grown.a.kMaxTotal, grown.c.kMaxTotal, grown.a.unbounded || grown.c.unbounded))
        return true;
    const double kc = s.runMaterial.kc;
    auto rises = [&](double k0, double k1) { return k0 > 0.0 && k0 < kc && k1 - k0 > NearFractureRise * (kc - k0); };
    return rises(atA.kMaxTotal, grown.a.kMaxTotal) || rises(atC.kMaxTotal, grown.c.kMaxTotal);
}

GrowCrack::Next GrowCrackAllMethods::oneCycleStep()
{
    ProgramState &s = s_;
    GrowthStep &st = s.growthStep;
    GrowthLoop &loop = s.growthLoop;
    const Crack &crack = s.crack;
    const bool twoDimensional = IsTwoDimensionalCrack(s.geometry);
    const double blockLength = walkEnds_.empty() ? 0.0 : walkEnds_.back();
    if (!(blockLength > 0.0))
        return Next::End;
    const double position = std::fmod(static_cast<double>(loop.cycles), blockLength);

    // At the start of each block: a block none of whose cycles grows the
    // crack any more ends the run, as the whole block is judged.
    if (position == 0.0) {
        ComputeStepSifs(ctx_, true);
        const BlockGrowthAtPoint a = block_->growthAt(s, st, st.unitKA, st.kResA);
        const BlockGrowthAtPoint c = st.unitKC != 0.0 ? block_->growthAt(s, st, st.unitKC, st.kResC) : BlockGrowthAtPoint{};
        StepFacts facts;
        facts.grew = false;
        facts.depth = crack.depth;
        facts.loadCycles = static_cast<double>(loop.cycles) / loop.countsPerCycle;
        facts.blockGrows = [&] { return a.perCycle > 0.0 || c.perCycle > 0.0 || a.unbounded || c.unbounded; };
        if (StepEndsRun(s, facts) == RunEnd::StopsGrowing)
            return endRun(RunEnd::StopsGrowing);
    }

    // The cycle of the block at this count is the step's cycle: its K
    // state, and the cycle by which a fracture within its growth is placed.
    const auto index = static_cast<std::size_t>(
        std::upper_bound(walkEnds_.begin(), walkEnds_.end(), position) - walkEnds_.begin());
    const BlockCycle &cycle = block_->cycles()[std::min(index, walkEnds_.size() - 1)];
    const CycleKept cycleKept(s.equivalentCycle);
    s.equivalentCycle.sMin = cycle.sMin;
    s.equivalentCycle.sMax = cycle.sMax;
    s.equivalentCycle.range = static_cast<float>(static_cast<double>(cycle.sMax) - cycle.sMin);
    ComputeStepSifs(ctx_, true);
    st.da = 0.0;
    st.dc = 0.0;
    const EquivalentBlock &one = walkCycles_[std::min(index, walkCycles_.size() - 1)];
    const BlockGrowthAtPoint atA = one.growthAt(s, st, st.unitKA, st.kResA);
    const BlockGrowthAtPoint atC = st.unitKC != 0.0 ? one.growthAt(s, st, st.unitKC, st.kResC) : BlockGrowthAtPoint{};
    // The growth of a block of one cycle is given per cycle of the run's block.
    const double perBlock = loop.cyclesPerBlock > 0 ? static_cast<double>(loop.cyclesPerBlock) : 1.0;
    st.kMaxTotalA = atA.kMaxTotal;
    st.kMaxTotalC = atC.kMaxTotal;
    st.rangeA = EquivalentDrivingValue(s, atA.perCycle * perBlock);
    st.rangeC = EquivalentDrivingValue(s, atC.perCycle * perBlock);
    st.ratioA = st.ratioC = 0.0;
    st.meanFactorA = st.meanFactorC = 1.0f;
    s.runResult.status = RunStatus::Finished;

    // The cycle is counted as it begins, as a cycle-by-cycle step counts it.
    loop.stepCycles = 1;
    loop.cycles = lifeCount(static_cast<double>(loop.cycles) + 1.0);
    cyclesGrown_ = static_cast<double>(loop.cycles);
    loop.blocks = lifeCount(platform::intPart(
        divide(static_cast<double>(loop.cycles) / loop.countsPerCycle, static_cast<double>(loop.cyclesPerBlock))));
    const double offset = static_cast<double>(loop.cycles) - static_cast<double>(loop.blocks) * loop.cyclesPerBlock;
    loop.startOffset = static_cast<std::int16_t>(std::clamp(offset, -32768.0, 32767.0));

    // Its Kmax at the crack it meets breaks the crack (or its Forman rate
    // has no bound there); else the cycle that reaches the target life, or
    // a target life's largest crack, is not taken.
    if (CrackBreaks(s, atA.kMaxTotal, atC.kMaxTotal, atA.unbounded || atC.unbounded))
        return endRun(RunEnd::Breaks);
    if (s.runSettings.endCriterion == EndCriterion::FinalLife) {
        const RunEnd at = RunEndAtCrack(s, crack.depth, static_cast<double>(loop.cycles) / loop.countsPerCycle);
        if (at != RunEnd::GoesOn)
            return endRun(at);
    }
    st.da = atA.perCycle * perBlock;
    st.dc = twoDimensional ? atC.perCycle * perBlock : 0.0;
    Next next = updateAndTest();
    if (next == Next::Step)
        next = progressAndRecords();
    return next;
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
    if (walking_)
        return oneCycleStep();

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

    // 3b-c. How the run ends here, by the decision of every method: the
    // crack breaks (a cycle whose Forman rate has no bound, too), or no
    // cycle of the block grows either point (all below the threshold).
    const bool aGrows = atA.perCycle > 0.0;
    const bool cGrows = atC.perCycle > 0.0;
    StepFacts facts;
    facts.kMaxTotalA = st.kMaxTotalA;
    facts.kMaxTotalC = st.kMaxTotalC;
    facts.unboundedRate = atA.unbounded || atC.unbounded;
    facts.grew = false;
    facts.depth = crack.depth;
    facts.loadCycles = static_cast<double>(loop.cycles) / loop.countsPerCycle;
    facts.blockGrows = [&] { return aGrows || cGrows; };
    if (const RunEnd how = StepEndsRun(s, facts); how != RunEnd::GoesOn)
        return endRun(how);

    // Near fracture the block's average no longer stands for its cycles:
    // the rest of the run goes cycle by cycle, in the block's order.
    // It goes so from the start of a block, where the average of the blocks
    // before has grown the crack as their cycles in order have; a step in
    // the middle of a block first takes the rest of the block on average.
    double toBlockEnd = 0.0;
    if (averageFailsNearFracture(atA, atC)) {
        const double perBlock = static_cast<double>(loop.cyclesPerBlock);
        const double into = perBlock > 0.0 ? std::fmod(cyclesGrown_, perBlock) : 0.0;
        if (into < BlockEndSlack || perBlock - into < BlockEndSlack || !block_->cyclesDiffer()) {
            startWalk();
            return oneCycleStep();
        }
        toBlockEnd = perBlock - into;
    }

    // The controlling point.
    const bool pointA = atA.perCycle >= atC.perCycle && aGrows;

    // 3d-g. The controlling point grows by a share of its size (the other
    // point in proportion), no further than the crack at which the run ends;
    // IncrementSearch finds the increment and the cycles it takes.
    const bool twoDimensional = IsTwoDimensionalCrack(s.geometry);
    IncrementSearch search(*this, IncrementRates{atA, atC, true, crack.depth, crack.halfLength}, pointA);
    search.take(search.firstIncrement());
    search.stopAtShapeLimit();
    const bool atBlockEnd = toBlockEnd > 0.0 && search.cycles >= toBlockEnd - BlockEndSlack &&
                            fitToCycles(search, toBlockEnd);
    fitToTargetLife(search);
    double d = search.d, cycles = search.cycles, other = search.other;
    const IncrementRates &end = search.end;
    const bool atTarget = search.atTarget;
    const double reach = s.runSettings.endCriterion == EndCriterion::FinalLife ? crack.maxSize : crack.finalDepth;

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
    if (atBlockEnd) {
        // At the block's end (unless the step was cut short of it, at the
        // final crack or a target life): the next step starts the walk there.
        const double perBlock = static_cast<double>(loop.cyclesPerBlock);
        const double boundary = perBlock * std::round(cyclesGrown_ / perBlock);
        if (std::fabs(cyclesGrown_ - boundary) <= BlockEndSlack)
            cyclesGrown_ = boundary;
    }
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
