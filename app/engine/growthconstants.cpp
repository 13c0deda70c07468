/*
 * Applies the mean-stress correction to the growth constants. One predicate decides whether it
 * applies, and the factor, the effective run constants and the segment constants all depend on it,
 * so they agree on when the material is corrected. Both setters start from the uncorrected c, n
 * and kth of the run material, which must be filled in first.
 */
#include "engine/growthconstants.h"

#include "platform/numbers/numeric.h"

namespace zemlo::engine {

using namespace zemlo::model;
using platform::divide;
using platform::power;
using platform::toSingle;

namespace {
bool correctionApplies(const ProgramState &s)
{
    const auto law = s.analysisOptions.law;
    return s.analysisOptions.meanStress == EffectOption::Account &&
           (law == GrowthLaw::Paris || law > GrowthLaw::TwoParam);
}
} // namespace

float MeanStressFactor(const ProgramState &s)
{
    if (!correctionApplies(s))
        return 1.0f;
    const float r = s.materialData.stressRatio;
    // R = 0.2 gives a factor of 1.3; any R from 0.5 up gives 1, so the factor never falls below 1.
    const float capped = 0.5f > r ? r : 0.5f;
    return toSingle(1.5 - static_cast<double>(capped));
}

void SetEffectiveGrowthConstants(ProgramState &s)
{
    RunMaterial &m = s.runMaterial;
    if (correctionApplies(s)) {
        const double e = MeanStressFactor(s);
        // C (e dK)^n equals (e^n C) dK^n, so the factor can move into the coefficient: e = 1.3
        // with n = 3 multiplies C by 2.197.
        m.effectiveC = toSingle(power(e, m.n) * m.c);
        m.effectiveKth = toSingle(m.kth / e);
    } else {
        m.effectiveC = toSingle(m.c);
        m.effectiveKth = m.kth;
    }
}

void GetDaDnSegmentConstants(const ProgramState &s, float deltaK, double &c, float &n, float &third)
{
    const double e = MeanStressFactor(s);
    const RunMaterial &m = s.runMaterial;
    const DaDnSegments &seg = s.daDnSegments;
    const float gamma = s.materialData.gamma;

    c = m.c;
    n = m.n;
    third = gamma;
    const int count = seg.count < 0 ? 0 : (seg.count > 4 ? 4 : seg.count);
    // Runs from the top segment down so that the highest transition below deltaK wins; without a
    // match the base constants stand.
    for (int i = count; i >= 1; --i) {
        if (platform::roundSingle(seg.ktr[i] / e) < deltaK) {
            c = divide(m.c * seg.c[i], seg.c[1]);
            n = toSingle(divide(static_cast<double>(m.n) * seg.n[i], seg.n[1]));
            // A law without a third constant may leave it 0 in every segment;
            // the base value then stands instead of a 0 / 0.
            if (seg.gamma[1] != 0.0f)
                third = toSingle(static_cast<double>(gamma) * seg.gamma[i] / seg.gamma[1]);
            break;
        }
    }
    // Must follow the loop, because the power takes the exponent of the chosen segment.
    if (correctionApplies(s))
        c = power(e, n) * c;
}

} // namespace zemlo::engine
