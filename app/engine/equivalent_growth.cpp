#include "engine/equivalent_growth.h"

#include "engine/growth_step.h"
#include "platform/numbers/numeric.h"

#include <algorithm>

namespace zemlo::engine {

using namespace zemlo::model;
using platform::divide;
using platform::roundSingle;

BlockGrowthAtPoint MeanCycleGrowth(const ProgramState &s, const std::vector<BlockCycle> &cycles, GrowthStep &st,
                                   double unitK, double kRes)
{
    BlockGrowthAtPoint out;
    const GrowthRun &run = s.growthRun;
    const double sf = static_cast<double>(s.sampled.stressScale) * s.loadQuantity.toStress;
    const double ls = run.loadingScale;
    const bool neglectMean = s.analysisOptions.meanStress == EffectOption::Neglect;
    const bool neglectKth = ThresholdNeglected(s);
    const float kth = s.runMaterial.effectiveKth;
    // The threshold's first test takes the range of the whole loading, as a
    // single cycle's step does.
    const double envelope =
        divide(sf * unitK * (static_cast<double>(s.loadingData.maxStress) - run.clippedMinStress), ls);

    double sum = 0.0;
    double counted = 0.0;
    for (auto c = cycles.begin(); c != cycles.end(); ++c) {
        counted += c->count;
        const double kMax = divide(sf * c->sMax * unitK, ls);
        const double kMin = divide(sf * c->sMin * unitK, ls);
        const double kMaxTotal = kMax + kRes;
        out.kMaxTotal = std::max(out.kMaxTotal, kMaxTotal);
        double range = kMax - kMin;
        if (kMin + kRes < 0.0 && neglectMean)
            range = kMaxTotal;
        if (!(kMaxTotal > 0.0) || !(range > 0.0) || !(c->count > 0.0))
            continue;
        const double ratio = LawRatio(s, kMin, kRes, kMaxTotal);
        const double factor = MeanFactorOfRatio(s, ratio);
        range *= factor;
        if (!neglectKth && !(roundSingle(envelope * factor) >= kth && range >= kth))
            continue;
        double grown = 0.0;
        if (!GrowthLawIncrement(s, st, range, ratio, kMaxTotal, 1, grown)) {
            out.unbounded = true;
            continue;
        }
        sum += c->count * grown;
    }
    const double blockCycles = s.growthLoop.cyclesPerBlock > 0 ? s.growthLoop.cyclesPerBlock : counted;
    out.perCycle = divide(sum, blockCycles);
    return out;
}

double EquivalentDrivingValue(const ProgramState &s, double perCycle)
{
    const RunMaterial &m = s.runMaterial;
    if (!(perCycle > 0.0))
        return 0.0;
    return platform::power(divide(perCycle / 1000.0, m.effectiveC), 1.0 / static_cast<double>(m.n));
}

} // namespace zemlo::engine
