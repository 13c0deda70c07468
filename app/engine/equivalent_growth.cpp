/*
 * Works out the mean growth per cycle that one block of load cycles gives at a crack-front point.
 * The constructor takes the block once and, for a law of a single power, builds a sorted table of
 * running growth sums at unit K per stress. growthAt answers from that table when there is no
 * residual K and otherwise sums cycle by cycle. The table keeps the law's constants as they stood
 * at construction, while threshold and stress scales are read at each call, so changed constants
 * need a new object.
 */
#include "engine/equivalent_growth.h"

#include "engine/growth_step.h"
#include "platform/numbers/numeric.h"

#include <algorithm>
#include <utility>

namespace zemlo::engine {

using namespace zemlo::model;
using platform::divide;
using platform::roundSingle;

namespace {

// A segmented law with at most one segment has the same power at every range; with more, the power
// depends on where the range falls, and one factor cannot scale the growth.
bool onePowerLaw(const ProgramState &s)
{
    const auto law = s.analysisOptions.law;
    return law == GrowthLaw::Paris || law == GrowthLaw::Walker ||
           ((law == GrowthLaw::TwoParam || law == GrowthLaw::Custom) && s.daDnSegments.count <= 1);
}

double blockCyclesOf(const ProgramState &s, double counted)
{
    return s.growthLoop.cyclesPerBlock > 0 ? s.growthLoop.cyclesPerBlock : counted;
}

} // namespace

bool EquivalentBlock::cyclesDiffer() const
{
    const BlockCycle *first = nullptr;
    for (const BlockCycle &c : cycles_) {
        if (!(c.count > 0.0))
            continue;
        if (!first)
            first = &c;
        else if (c.sMin != first->sMin || c.sMax != first->sMax)
            return true;
    }
    return false;
}

EquivalentBlock::EquivalentBlock(const ProgramState &s) : EquivalentBlock(s, EquivalentBlockCycles(s)) {}

EquivalentBlock::EquivalentBlock(const ProgramState &s, std::vector<BlockCycle> cycles) : cycles_(std::move(cycles))
{
    // Done before the early return because the cycle-by-cycle sum may divide by counted_ too.
    // Cycles that grow nothing are counted as well.
    for (const BlockCycle &c : cycles_) {
        largestStress_ = std::max(largestStress_, static_cast<double>(c.sMax));
        counted_ += c.count;
    }
    if (!onePowerLaw(s))
        return;
    exponent_ = s.runMaterial.n;
    const bool neglectMean = s.analysisOptions.meanStress == EffectOption::Neglect;
    const double envelope = static_cast<double>(s.loadingData.maxStress) - s.growthRun.clippedMinStress;
    GrowthStep scratch = s.growthStep;
    std::vector<Scaled> terms;
    terms.reserve(cycles_.size());
    for (const BlockCycle &c : cycles_) {
        // The cycle at one unit of K per unit stress, without a residual K.
        const double kMax = c.sMax;
        const double kMin = c.sMin;
        double range = kMax - kMin;
        if (kMin < 0.0 && neglectMean)
            range = kMax;
        if (!(kMax > 0.0) || !(range > 0.0) || !(c.count > 0.0))
            continue;
        const double ratio = LawRatio(s, kMin, 0.0, kMax);
        const double factor = MeanFactorOfRatio(s, ratio);
        range *= factor;
        double grown = 0.0;
        GrowthLawIncrement(s, scratch, range, ratio, kMax, 1, grown);
        // Both ranges must reach Kth, so the smaller decides: envelope 120, factor 0.5 and range
        // 40 give min(60, 40) = 40.
        terms.push_back({std::min(envelope * factor, range), c.count * grown});
    }
    std::sort(terms.begin(), terms.end(),
              [](const Scaled &a, const Scaled &b) { return a.thresholdRange > b.thresholdRange; });
    double sum = 0.0;
    // Growths 5, 3 and 2 become 5, 8 and 10, so one entry gives the growth of all cycles up to it.
    for (Scaled &t : terms) {
        sum += t.growthSum;
        t.growthSum = sum;
    }
    scaled_ = std::move(terms);
    onePower_ = true;
}

BlockGrowthAtPoint EquivalentBlock::scaledGrowthAt(const ProgramState &s, double perStress) const
{
    BlockGrowthAtPoint out;
    out.kMaxTotal = std::max(perStress * largestStress_, 0.0);
    if (scaled_.empty())
        return out;
    // The cycles whose threshold ranges reach Kth, largest first.
    std::size_t growing = scaled_.size();
    if (!ThresholdNeglected(s)) {
        const double kth = s.runMaterial.effectiveKth;
        // The binary search relies on the descending order. With perStress 2, kth 100 and ranges
        // 80, 60 and 40, the products 160 and 120 pass and 80 does not, so growing is 2.
        const auto end = std::partition_point(scaled_.begin(), scaled_.end(), [&](const Scaled &t) {
            return perStress * t.thresholdRange >= kth;
        });
        growing = static_cast<std::size_t>(end - scaled_.begin());
    }
    out.belowThreshold = scaled_.size() - growing;
    if (growing == 0)
        return out;
    const double perBlock = platform::power(perStress, exponent_) * scaled_[growing - 1].growthSum;
    out.perCycle = divide(perBlock, blockCyclesOf(s, counted_));
    return out;
}

BlockGrowthAtPoint EquivalentBlock::growthAt(const ProgramState &s, GrowthStep &st, double unitK, double kRes) const
{
    const GrowthRun &run = s.growthRun;
    const double sf = static_cast<double>(s.sampled.stressScale) * s.loadQuantity.toStress;
    const double ls = run.loadingScale;
    const double perStress = divide(sf * unitK, ls);
    // A residual K is added rather than multiplied, so growth no longer scales with perStress and
    // the table cannot be used.
    if (onePower_ && kRes == 0.0 && perStress > 0.0)
        return scaledGrowthAt(s, perStress);

    BlockGrowthAtPoint out;
    const bool neglectMean = s.analysisOptions.meanStress == EffectOption::Neglect;
    const bool neglectKth = ThresholdNeglected(s);
    const float kth = s.runMaterial.effectiveKth;
    // The threshold's first test takes the range of the whole loading, as a
    // single cycle's step does.
    const double envelope =
        divide(sf * unitK * (static_cast<double>(s.loadingData.maxStress) - run.clippedMinStress), ls);

    double sum = 0.0;
    for (const BlockCycle &c : cycles_) {
        const double kMax = divide(sf * c.sMax * unitK, ls);
        const double kMin = divide(sf * c.sMin * unitK, ls);
        const double kMaxTotal = kMax + kRes;
        // Taken before the skips below, so a cycle that grows nothing still counts toward the
        // peak.
        out.kMaxTotal = std::max(out.kMaxTotal, kMaxTotal);
        double range = kMax - kMin;
        // Only the part above zero total K counts: kMax 10, kMin -4 and kRes 2 give 12 instead of
        // 14.
        if (kMin + kRes < 0.0 && neglectMean)
            range = kMaxTotal;
        if (!(kMaxTotal > 0.0) || !(range > 0.0) || !(c.count > 0.0))
            continue;
        const double ratio = LawRatio(s, kMin, kRes, kMaxTotal);
        const double factor = MeanFactorOfRatio(s, ratio);
        range *= factor;
        if (!neglectKth && !(roundSingle(envelope * factor) >= kth && range >= kth)) {
            ++out.belowThreshold;
            continue;
        }
        double grown = 0.0;
        if (!GrowthLawIncrement(s, st, range, ratio, kMaxTotal, 1, grown)) {
            // The loop goes on so that the peak K and the threshold count still cover the
            // remaining cycles; this cycle adds nothing to the sum.
            out.unbounded = true;
            continue;
        }
        sum += c.count * grown;
    }
    out.perCycle = divide(sum, blockCyclesOf(s, counted_));
    return out;
}

double EquivalentDrivingValue(const ProgramState &s, double perCycle)
{
    const RunMaterial &m = s.runMaterial;
    // No growth, or constants that cannot be inverted, give 0. Otherwise 0.008 mm with C = 1e-9
    // and n = 3 gives 8000^(1/3) = 20.
    if (!(perCycle > 0.0) || !(m.effectiveC > 0.0f) || !(m.n > 0.0f))
        return 0.0;
    return platform::power(divide(perCycle / 1000.0, m.effectiveC), 1.0 / static_cast<double>(m.n));
}

} // namespace zemlo::engine
