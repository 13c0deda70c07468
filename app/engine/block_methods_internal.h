#pragma once
// What the two growth methods beside cycle by cycle share: the title and
// the text of their messages, the stresses of the loading that they take
// K from, and the guards that put the crack and the step's K state back
// after a look-ahead.
#include "engine/growth_step.h"
#include "model/state.h"
#include "platform/numbers/numeric.h"

#include <string>

namespace zemlo::engine::methods {

using namespace zemlo::model;
using platform::divide;

inline const std::string TitleAnalysis = "Crack Growth Analysis";

// The stress that multiplies the crack-loading K: k x toStress.
inline double loadFactor(const ProgramState &s)
{
    return static_cast<double>(s.sampled.stressScale) * s.loadQuantity.toStress;
}

// The range of the whole loading at a point; with the mean stress
// neglected, a loading whose minimum K (with the residual term) is negative
// counts from zero.
inline double envelopeRange(const ProgramState &s, double unitK, double kRes)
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
inline std::int16_t enteredLoadingKind(const ProgramState &s)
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

// A value of the run kept as it is and put back at the end of the scope,
// whatever the look in between changed (or threw).
template <class T>
class ValueKept {
public:
    explicit ValueKept(T &value) : value_(value), kept_(value) {}
    ~ValueKept() { value_ = kept_; }
    ValueKept(const ValueKept &) = delete;
    ValueKept &operator=(const ValueKept &) = delete;

private:
    T &value_;
    const T kept_;
};

// The K state of the step, put back likewise.
using StepKept = ValueKept<GrowthStep>;

// The equivalent cycle of the step (set for a look at another cycle, the
// block's extremes or one cycle of the block), put back likewise.
using CycleKept = ValueKept<EquivalentCycle>;


} // namespace zemlo::engine::methods
