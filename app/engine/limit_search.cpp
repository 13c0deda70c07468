/*
 * Finds a limiting crack size by trial. Each trial computes unit K values for the current depth,
 * scales them by the stresses, and forms maximum, range and ratio of K at point A and, for some
 * geometries, point C. The critical branch then compares the larger maximum with Kc, the tolerable
 * branch the driving range with the threshold, and each either ends the search or sets the next
 * depth. The crack in the shared state is the loop variable, so it and the equivalent cycle keep
 * the values of the last trial.
 */
#include "engine/limit_search.h"

#include "engine/helpers.h"
#include "engine/sif.h"
#include "engine/tablesif.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <algorithm>
#include <cmath>

namespace zemlo::engine {

using namespace zemlo::model;

namespace {

// More trials than any search of a sound K(a) needs (a few hundred).
constexpr long MaxTrials = 200000;
// A step below this fraction of the crack size no longer moves the search:
// the limit lies at a jump of K(a).
constexpr double StepResolution = 1e-7;

// Stress intensity values of one point of the crack front.
struct PointK {
    double kMax = 0.0;
    double range = 0.0;
    double weight = 1.0; // mean-stress weight 1 / (1.5 - R)
};

// x / scale; a zero scale is a division by zero, a NaN passes on.
double perScale(double x, double scale)
{
    if (scale == 0.0)
        throw platform::RuntimeError(platform::ErrorCode::DivisionByZero);
    return x / scale;
}

// Puts the loading's extremes back when the search ends, also by an error.
class StressRestore {
public:
    StressRestore(LoadingData &ld, bool active) : ld_(ld), max_(ld.maxStress), min_(ld.minStress), active_(active) {}
    ~StressRestore()
    {
        if (active_) {
            ld_.maxStress = max_;
            ld_.minStress = min_;
        }
    }
    // A copy would write the stresses back at the end of its own life, possibly while the search
    // still needs them exchanged.
    StressRestore(const StressRestore &) = delete;
    StressRestore &operator=(const StressRestore &) = delete;

private:
    LoadingData &ld_;
    float max_;
    float min_;
    bool active_;
};

} // namespace

LimitSearchStatus FindLimitCrackSize(EngineContext &ctx, LimitSearchCaller caller)
{
    ProgramState &s = ctx.state;
    const AnalysisOptions &opt = s.analysisOptions;
    const Geometry &g = s.geometry;
    Crack &crack = s.crack;
    LoadingData &ld = s.loadingData;
    RunResult &result = s.runResult;

    if (opt.target != AnalysisTarget::TolerableCrack && opt.target != AnalysisTarget::CriticalCrack)
        return LimitSearchStatus::NotASearchTarget;
    const bool critical = opt.target == AnalysisTarget::CriticalCrack;
    // Has to be created before the loop, since it saves the extremes as they are now and a trial
    // may exchange them.
    StressRestore restore(ld, caller == LimitSearchCaller::AnalysisPass);

    const int cls = g.componentClass;
    const double loadFactor = critical && (cls == GeometryClass::Plate || cls == GeometryClass::Cylinder)
                                  ? 1.0
                                  : static_cast<double>(s.loadQuantity.toStress);
    // Sizes from 1 to 11 give a first step of 0.1.
    float limitStep = platform::toSingle(cls == GeometryClass::EmbeddedCrack ? (100.0 - crack.minSize) / 100.0
                                                                             : (crack.maxSize - crack.minSize) / 100.0);
    result.limitRelation = "=";
    result.limitMarker = critical ? " (BF)" : "";
    // Copied unchanged, so the exact comparisons of depth with minSize hold on the first trial.
    crack.depth = crack.minSize;

    const bool meanNeglected = opt.meanStress == EffectOption::Neglect;
    const bool meanAccounted = opt.meanStress == EffectOption::Account;
    // The two scales work in opposite directions: the residual K is multiplied by its reference
    // stress unless its table is absolute, while the loading K is divided by its own unless that
    // table is relative.
    const double residualScale =
        s.residualStress.valueMode == TableMode::Absolute ? 1.0 : static_cast<double>(s.residualStress.sref);
    const double loadingScale =
        s.crackLoading.valueMode == TableMode::Relative ? 1.0 : static_cast<double>(s.crackLoading.sref);
    const bool hasPointC = (cls == GeometryClass::Plate && (g.crackCase == CrackCase::SemiElliptical ||
                                                            g.crackCase == CrackCase::Corner)) ||
                           (cls == GeometryClass::Cylinder && g.ellipticalCrack == 1) ||
                           cls == GeometryClass::EmbeddedCrack;
    const double gamma = s.materialData.gamma;

    bool aboveLimit = false;
    bool stepRefined = false;
    double ratioA = 0.0;
    double ratioC = 0.0;
    double lastAboveDepth = -1.0; // the latest size at which the threshold was reached

    // The limit size found (or a size limit), then the end rule.
    auto finish = [&](double size, LimitSearchStatus status) {
        result.limitSize = size;
        // Only one side is clamped for each target. The opposite cases, a critical size below
        // minSize and a tolerable size at maxSize, get their relation and marker before finish is
        // called.
        if (critical && result.limitSize >= crack.maxSize) {
            result.limitSize = crack.maxSize;
            result.limitRelation = ">";
            result.limitMarker = " (AL)";
        } else if (!critical && result.limitSize < crack.minSize) {
            result.limitSize = crack.minSize;
            result.limitRelation = "<";
            result.limitMarker = " (AL)";
        }
        return status;
    };
    auto failed = [&](LimitSearchStatus status) {
        // Clears the "=" set at the start, so that the size 0 is not shown as a result.
        result.limitSize = 0.0;
        result.limitRelation.clear();
        result.limitMarker.clear();
        return status;
    };
    auto belowSmallest = [&] {
        result.limitRelation = "<";
        result.limitMarker = " (AL)";
        return finish(crack.minSize, LimitSearchStatus::Completed);
    };

    for (long trial = 0; trial < MaxTrials; ++trial) {
        const double depth = crack.depth;
        if (!(depth > 0.0)) // stepped back below any crack: the limit lies below the smallest size
            return belowSmallest();

        // Sizes are compared at the same initial shape, whatever the trial before left in the
        // crack.
        crack.aspect = crack.initialAspect;
        crack.sizeFactor = 1.0f;
        double resKA, kA, resKC, kC, fA, fC;
        ComputeSif(ctx, depth, resKA, kA, resKC, kC, fA, fC);
        // With jxModel 0 the factor is 1. With jxModel 1, a blockSize of 0.04 and a depth of 1 it
        // is 1 + 0.5 * 0.2 = 1.1, and it falls towards 1 as the crack deepens.
        const double z = platform::roundSingle(
            1.0 + 0.5 * opt.jxModel * std::sqrt(s.materialData.blockSize / depth));
        kA = kA * g.loadScale * z;
        kC = kC * z;

        // After the exchange the minimum is the larger value, so this test fails in later trials
        // and the stresses are not swapped back and forth.
        if (kA < 0.0 && ld.minStress < ld.maxStress)
            SwapValues(ld.maxStress, ld.minStress);
        const float sMax = platform::toSingle(static_cast<double>(s.sampled.stressScale) * loadFactor * ld.maxStress);
        const float sMin = platform::toSingle(static_cast<double>(s.sampled.stressScale) * loadFactor * ld.minStress);
        s.equivalentCycle.sMax = sMax;
        s.equivalentCycle.sMin = sMin;

        // Maximum, minimum and range of K at one point; the ratio keeps its
        // last value when this trial does not set it.
        auto evaluate = [&](double unitK, double unitResidualK, double &ratio, bool absoluteRange,
                            float tablePosition) {
            PointK p;
            const double kRes = residualScale * unitResidualK * z;
            const double kMax = perScale(sMax * unitK, loadingScale) + kRes;
            double kMin = perScale(sMin * unitK, loadingScale) + kRes;
            // With mean stress neglected only the positive part of the cycle counts: K from -10 to
            // 20 gives a range of 20, not 30.
            if (meanNeglected && kMin < 0.0)
                kMin = 0.0;
            p.kMax = kMax;
            p.range = absoluteRange ? std::fabs(kMax - kMin) : kMax - kMin;
            // Always the smaller over the larger, so exchanged extremes still give a ratio below
            // 1: a maximum of 10 and a minimum of 20 give 0.5.
            if (kMax > 0.0 && kMax > kMin)
                ratio = kMin / kMax;
            else if (kMin > 0.0 && kMin > kMax)
                ratio = kMax / kMin;
            // A ratio of 0.2 gives 1 / 1.3, about 0.77. At 0.5 the formula itself reaches 1, so
            // the weight has no jump there.
            p.weight = ratio < 0.5 && meanAccounted ? 1.0 / (1.5 - ratio) : 1.0;
            if (opt.jxModel == 1) {
                double kMinTip = kMin + kRes;
                if (kMinTip < 0.0)
                    ComputeTableSif(s, tablePosition, 10.0f,
                                    platform::toSingle(platform::divide(sMin, loadingScale)),
                                    platform::toSingle(residualScale), kMinTip);
                // Replaces the range set above and keeps its sign, for point A too.
                p.range = kMax + kRes - kMinTip;
            }
            return p;
        };
        PointK a = evaluate(kA, resKA, ratioA, true, static_cast<float>(depth));
        PointK c;
        // Without a point C its kMax stays 0, which keeps it from being chosen as the driving
        // point below.
        c.weight = 1.0;
        if (hasPointC)
            c = evaluate(kC, resKC, ratioC, false, 0.0f);

        if (critical) {
            const double kRef = std::max(a.kMax, c.kMax);
            if (std::isnan(kRef))
                return failed(LimitSearchStatus::NotANumber);
            const double kc = s.runMaterial.kc;
            // Already at Kc at the smallest size, so there is no smaller size to step back to.
            if (static_cast<float>(kRef) >= kc && depth == crack.minSize)
                return belowSmallest();
            // Once Kc has been passed the search walks back down, and the result is the first size
            // whose K lies under Kc again.
            if ((kRef < kc && aboveLimit) || depth >= crack.maxSize)
                return finish(depth, LimitSearchStatus::Completed);
            // Within 10 percent of Kc the step is cut once, so that the crossing is not overshot
            // by a full step. A trial already above Kc meets this test too, so the step back is
            // 1/500 of the first step in either case: 0.1 becomes 0.01, then -0.0002.
            if ((kc - kRef) / kc < 0.1 && !stepRefined) {
                limitStep = limitStep / 10.0f;
                stepRefined = true;
            }
            if (kRef >= kc && !aboveLimit) {
                limitStep = -limitStep / 50.0f;
                aboveLimit = true;
            }
            crack.depth = depth + limitStep;
            // Stopping exactly at maxSize gives that size a trial of its own, which then ends the
            // search.
            if (crack.depth > crack.maxSize) {
                crack.depth = crack.maxSize;
                result.limitRelation = ">";
                result.limitMarker = " (AL)";
            }
            continue;
        }

        // Tolerable crack.
        if (opt.law == GrowthLaw::Forman || opt.law == GrowthLaw::Walker || opt.law == GrowthLaw::TwoParam)
            a.weight = c.weight = 1.0;
        // The point with the larger weighted range drives the crack, and a tie goes to C. C needs
        // a positive maximum K of its own, while A gives way whenever its maximum is not positive.
        const bool useC = (c.weight * c.range >= a.weight * a.range || a.kMax <= 0.0) && c.kMax > 0.0;
        const PointK &p = useC ? c : a;
        const double ratio = useC ? ratioC : ratioA;
        double h;
        switch (opt.law) {
        case GrowthLaw::TwoParam:
            h = std::pow(p.range, gamma) * std::pow(p.kMax, 1.0 - gamma);
            break;
        case GrowthLaw::Walker:
            // A range of 10 with a ratio of 0.5 and a gamma of 0.5 gives 10 / 0.707, about 14.1;
            // at a ratio of 0 the range is unchanged.
            h = p.range / std::pow(1.0 - ratio, 1.0 - gamma);
            break;
        default:
            h = p.weight * p.range;
            break;
        }
        const float kth = s.runMaterial.effectiveKth;
        // Returns before the division by kth below. It also bypasses finish, which would raise the
        // size 0 to minSize and mark it "<".
        if (kth == 0.0f) {
            result.limitSize = 0.0;
            return LimitSearchStatus::Completed;
        }
        // std::pow gives NaN for a negative base with a fractional exponent, as a negative kMax
        // can under TwoParam.
        if (std::isnan(h))
            return failed(LimitSearchStatus::NotANumber);
        const double kRef = p.kMax;
        const float drive = static_cast<float>(h);
        if (drive < kth && depth == crack.maxSize) {
            result.limitRelation = ">";
            result.limitMarker = " (AL)";
            return finish(depth, LimitSearchStatus::Completed);
        }
        if (drive > kth && depth == crack.minSize)
            return belowSmallest();
        // The tolerance is one-sided: a threshold of 100 accepts a drive from 100 to just under
        // 101, so the size returned has reached the threshold.
        if (drive >= kth && kRef > 0.0 && std::fabs(static_cast<double>(drive) - kth) / kth < 0.01)
            return finish(depth, LimitSearchStatus::Completed);

        if (drive >= kth && kRef >= 0.0) {
            lastAboveDepth = depth;
            if (drive == kth) {
                limitStep = -limitStep / 10.0f;
            } else if (!aboveLimit) {
                aboveLimit = true;
                // Each crossing reverses the step and cuts it to a tenth: 0.1 upwards becomes
                // -0.01 downwards, then 0.001 upwards, closing in on the threshold.
                limitStep = -limitStep / 10.0f;
            }
        } else if (aboveLimit) {
            aboveLimit = false;
            limitStep = -limitStep / 10.0f;
        }
        // At a jump of K(a) no size meets the tolerance and the step would go on shrinking. From
        // 0.1 at a depth near 1 it takes about six crossings to get here.
        if (std::fabs(static_cast<double>(limitStep)) <= StepResolution * depth && lastAboveDepth > 0.0)
            return finish(lastAboveDepth, LimitSearchStatus::LimitAtJump);

        // The cap makes the exact comparison with maxSize above come true. There is no lower cap:
        // a step to 0 or below is caught at the top of the loop.
        crack.depth = std::min(depth + limitStep, crack.maxSize);
    }
    return failed(LimitSearchStatus::TrialLimit);
}

} // namespace zemlo::engine
