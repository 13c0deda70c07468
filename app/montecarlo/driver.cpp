/*
 * Carries a calculation from the user's command to its result: one pass for a deterministic run, a
 * loop of passes for a probabilistic one. A short-lived Run object prepares the shared program
 * state, sets the inputs before each pass, hands the pass to RunPass and turns what it left in the
 * state into one file value. The functions after it are the commands of the windows; they steer a
 * run through RunControl's phase and the runState flags. Commands can arrive while a run lets the
 * view process events, so each one tests the phase before it acts.
 */
#include "montecarlo/driver.h"

#include "engine/analysis_pass.h"
#include "engine/fast_simulation.h"
#include "engine/growth_step.h"
#include "engine/growthconstants.h"
#include "montecarlo/fitting.h"
#include "montecarlo/reliability.h"
#include "montecarlo/resultsfile.h"
#include "montecarlo/sampler.h"
#include "montecarlo/statistics.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>
#include <optional>
#include <random>

namespace zemlo::montecarlo {

namespace {

using model::AnalysisTarget;
using model::DistributionType;
using model::EndCriterion;
using model::GeometryClass;
using model::LoadingKind;
using model::RandomVariable;
using platform::ErrorCode;
using platform::RuntimeError;

constexpr const char *kTitle = "MCS Simulation";

// Products of a factor and a nominal value are formed in double and rounded to float once, here,
// when the target field is a float.
float single(double v) { return static_cast<float>(v); }

// Checked indexing for tables whose index comes from the state, such as the loading batch or the
// weld type. A negative or too large index raises SubscriptOutOfRange, which Run::go turns into an
// ordered stop with a message. Index 0 passes the check, even in tables used from 1.
template <typename Array> auto at(const Array &a, long i) -> decltype(a[0]) {
    if (i < 0 || static_cast<unsigned long>(i) >= a.size()) {
        throw RuntimeError(ErrorCode::SubscriptOutOfRange);
    }
    return a[static_cast<std::size_t>(i)];
}

// The phase and uiState.idle have to change together, because the windows and the commands read
// different ones of the two. Every path that finishes a run comes through here; a pause does not.
void setIdle(model::ProgramState &s, RunControl &control) {
    control.phase = RunPhase::Idle;
    control.probabilistic = false;
    s.uiState.idle = 1;
}

// One run: the state it works on and what it keeps between passes.
class Run {
public:
    // Only references are stored, the options included, so a Run must not outlive the call that
    // created it.
    Run(model::ProgramState &s, RunControl &control, RunPass &pass, RunView &view,
        const RunDriverOptions &options)
        : s_(s), control_(control), pass_(pass), view_(view), options_(options) {}

    // Does the whole run and lets no std::exception out: an error in start, in a pass or in end
    // goes to fail.
    void go();

private:
    void start();
    // Sets the inputs of a pass; returns how many inputs counted as random.
    int setInputs(bool sampling);
    // Multiplier for input v: 1 in a pass that does not sample or for an input without a
    // distribution, so that the product is then the nominal value itself.
    float factor(std::int16_t v, bool sampling);
    void nominalPassResults();
    void restorePassSwitches();
    void writeValue();
    void end();
    void fail(const std::exception &e);

    model::ProgramState &s_;
    RunControl &control_;
    RunPass &pass_;
    RunView &view_;
    const RunDriverOptions &options_;
    bool probabilistic_ = false;
    // Sample size, copied at the start so that the loop, the progress display and the final test
    // agree on one number. The nominal pass is one of the n_ values: with 100, one nominal and 99
    // sampled passes follow each other.
    std::int32_t n_ = 0;
    // Holds a writer only in a probabilistic run, from the header until the file is committed. The
    // end and error paths reset it, and fail tests it to know whether there is a file to close.
    std::optional<platform::PrintWriter> file_;
    // Engaged only for a probabilistic crack-growth run with the fast simulation switched on;
    // empty means that every pass is run directly.
    std::optional<engine::FastSimulator> fast_;
    // The switches every pass starts with: as the run found them (the
    // nominal pass's results may put the threshold's back to the user's
    // choice).
    std::int16_t passNeglectKth_ = 0;
    std::int16_t passNeglectKc_ = 0;
};

void Run::go() {
    probabilistic_ = s_.analysisOptions.analysisKind == model::AnalysisKind::Probabilistic;
    control_.phase = RunPhase::Running;
    control_.probabilistic = probabilistic_;
    try {
        start();
        auto &r = s_.mcsResults;
        for (;;) {
            // sampleCount counts the values written so far, so 0 marks the first pass. A
            // deterministic run leaves the loop before the count is raised and therefore sees only
            // this case.
            const bool nominalPass = r.sampleCount == 0;
            restorePassSwitches();
            const int randomInputs = setInputs(probabilistic_ && !nominalPass);
            // Inputs are counted only when they are set without sampling, so this test has a
            // meaning in the nominal pass alone. The header is already written at this point; the
            // file is committed and closed before the run is given up.
            if (probabilistic_ && nominalPass && randomInputs == 0) {
                view_.hideMcsOptions();
                platform::messageBox("Sorry, Insufficient number of random variables.",
                                     platform::Buttons::OK, platform::Icon::Information, kTitle);
                file_->commit();
                file_.reset();
                view_.enableRunMenu();
                view_.setBusy(false);
                setIdle(s_, control_);
                return;
            }
            PassOutcome outcome = PassOutcome::Completed;
            // The outcome is captured by reference because the fast simulator takes the pass as a
            // callable and its own return value is ignored here. If it does not call runPass, the
            // outcome stays Completed.
            const auto runPass = [&] { outcome = pass_.run(); };
            if (fast_ && !nominalPass) {
                (void)fast_->pass(runPass);
            } else {
                runPass();
            }
            // The final crack depth goes back to its nominal value after each pass, so that the
            // next one does not start with a depth this one changed.
            s_.crack.finalDepth = s_.nominal.finalCrack;
            if (outcome == PassOutcome::Paused) {
                if (!probabilistic_) {
                    // Continue resumes the pass; until then the run holds.
                    control_.phase = RunPhase::Paused;
                    view_.setBusy(false);
                    return;
                }
                // A probabilistic run offers no pause: the pass is ended as
                // by "&Brake", and its value is not written.
                s_.runState.breakRequested = true;
                s_.runState.paused = false;
                // nominalPassResults has not run in this case, so the reference value that end
                // writes is set here rather than left from an earlier run.
                if (nominalPass) r.nominalResult = 0.0f;
                pass_.resume();
                s_.crack.finalDepth = s_.nominal.finalCrack;
                s_.runState.paused = false;
                break;
            }
            if (!probabilistic_) {
                view_.setBusy(false);
                setIdle(s_, control_);
                return;
            }
            // Progress: the passes still to run.
            std::int32_t every = 1;
            // Large runs with quick passes refresh the display only about a thousand times, since
            // handling events costs time. With n_ = 5000, every is 5: the first update comes after
            // the fifth pass and shows 4995. The bound of 2000 keeps the quotient at 2 or more.
            if (n_ > 2000 && (s_.mcsOptions.fastSimulation == 1 ||
                              s_.analysisOptions.target == AnalysisTarget::CriticalCrack)) {
                every = n_ / 1000;
            }
            if ((r.sampleCount + 1) % every == 0) {
                view_.showPassesToRun(n_ - r.sampleCount - 1);
                view_.processEvents(s_.runState);
            }
            // Has to come before writeValue, which replaces special results by codes such as
            // 1E+30: the reference result is taken from the values as the pass left them. Example
            // for the switch: started at 1 with the user's choice 0, it is put back to 0, and
            // min(1, 0) = 0 holds for all later passes.
            if (nominalPass) {
                nominalPassResults();
                // Only the nominal pass's results may put the threshold's
                // switch back (to the user's choice); what the pass itself
                // set stays with it.
                passNeglectKth_ = std::min(passNeglectKth_, s_.mcsOptions.neglectKth);
            }
            ++r.sampleCount;
            writeValue();
            // Done after writeValue because the simulator may run further passes through the
            // callable, and these would overwrite the nominal result in the state. It is told that
            // n_ - 1 sampled passes are still to come.
            if (nominalPass && fast_) {
                fast_->afterNominal([&] { (void)pass_.run(); }, n_ - 1);
                s_.crack.finalDepth = s_.nominal.finalCrack;
            }
            if (s_.runState.breakRequested || r.sampleCount >= n_) break;
        }
        end();
    } catch (const std::exception &e) {
        fail(e);
    }
}

// Brings the state, the seeds and the result counters to their starting values, then opens the
// results file of a probabilistic run. Everything that a previous run may have left and that the
// loop reads must be reset here, sampleCount above all, since it selects the nominal pass.
void Run::start() {
    auto &r = s_.mcsResults;
    n_ = s_.mcsOptions.sampleSize;
    view_.setBusy(true);
    view_.processEvents(s_.runState);
    s_.uiState.idle = 0;
    s_.runState.breakRequested = false;
    r.summaryShown = 0;
    r.sorted = 0;
    view_.clearLimitLabels();

    r.reliability = StartingReliability(n_);
    r.lifeToProbability = 0;
    r.fitType = model::code(model::FitType::NoFit);
    r.upperCut = kRunOut;
    view_.showFitCaption("Fit:  No Fit");

    // The offset is 0 when random start is off or when the options hold no function. It is fixed
    // before SeedStreams, which sets up the streams that factor draws from.
    const float offset =
        s_.mcsOptions.randomStart == 1 && options_.randomStartOffset ? options_.randomStartOffset() : 0.0f;
    for (int v = 1; v <= model::kSampledVariables; ++v) s_.randomVars.lastUniform[static_cast<std::size_t>(v)] = 0.0f;
    SeedStreams(s_.mcsSeeds, offset);

    s_.crack.finalDepth = s_.nominal.finalCrack;
    s_.runResult.status = 0;
    r.sampleCount = 0;
    s_.fastSimulation = {};
    r.finiteCount = n_;
    // -1 means that there are no counts from the fast simulation. It remains when that simulation
    // is not used and when the run stops early, because end fills the three in only after a
    // complete run.
    r.followedPath = r.grownInFull = r.stoppedAtThreshold = -1;
    r.beyondCount = 0;
    passNeglectKth_ = s_.mcsOptions.neglectKth;
    passNeglectKc_ = s_.mcsOptions.neglectKc;
    fast_.reset();
    // The fast simulation grows cracks: a crack-size search has none to follow.
    if (probabilistic_ && s_.mcsOptions.fastSimulation == 1 &&
        s_.analysisOptions.target == AnalysisTarget::CrackGrowth) {
        fast_.emplace(s_);
    }

    const DaDnTexts texts = MakeDaDnTexts(s_);
    // The unit chosen here also serves as the index into the life values and unit texts in
    // nominalPassResults.
    s_.uiState.lifeUnit = s_.analysisOptions.loadingKind == LoadingKind::Constant
                              ? model::LifeUnit::Cycles
                              : model::LifeUnit::Blocks;
    const std::int16_t batch = s_.loadingData.batch;
    // Cycles per block convert a life in blocks into cycles when the reference life is shown. A
    // loading kind not listed keeps the value already there.
    switch (s_.analysisOptions.loadingKind) {
    case LoadingKind::History:
        s_.loadingData.cyclesPerBlock = engine::HistoryBlockCycles(s_);
        break;
    case LoadingKind::Spectrum:
        s_.loadingData.cyclesPerBlock = at(s_.loadingDatabase.spectrumVolume, batch);
        break;
    case LoadingKind::Constant:
        s_.loadingData.cyclesPerBlock = s_.growthLoop.cyclesPerBlock;
        break;
    default:
        break;
    }

    r.fileName = s_.dataPaths.workFolder + kMcsResultsFileName;
    if (probabilistic_) {
        // The test and the building of the header come before the writer is created, so an error
        // in either leaves the results file unopened.
        if (n_ < 1) {
            throw RuntimeError(ErrorCode::InvalidArgument, "The sample size must be at least 100.");
        }
        const McsFileHeader header = MakeMcsFileHeader(s_, texts, n_);
        file_.emplace(r.fileName, platform::PrintWriter::Mode::Direct);
        WriteRunHeader(*file_, header);
    }
}

// Each variable draws from its own stream, selected by v. Sampling one input therefore does not
// use up numbers of another.
float Run::factor(std::int16_t v, bool sampling) {
    const std::int16_t type = s_.randomVars.type[static_cast<std::size_t>(v)];
    if (type == model::code(DistributionType::None) || !sampling) return 1.0f;
    return single(RandomSample(s_.randomVars, type, v, StreamState(s_.mcsSeeds, v)));
}

// The order matters: C can be derived from n, and the effective growth constants are set once n, C
// and Kth of this pass are in place. An input counts as random only if it has a distribution and
// matters for the chosen target; for example, n counts only in a crack-growth run. A sampling pass
// returns 0, whatever was drawn.
int Run::setInputs(bool sampling) {
    auto &vars = s_.randomVars;
    const auto type = [&](RandomVariable v) { return vars.type[static_cast<std::size_t>(model::slot(v))]; };
    const std::int16_t target = s_.analysisOptions.target;
    const bool growth = target == AnalysisTarget::CrackGrowth;
    int counted = 0;
    const auto counts = [&](bool yes) {
        if (yes && !sampling) ++counted;
    };
    const std::int16_t none = model::code(DistributionType::None);

    // 1. Growth exponent n.
    vars.current = model::slot(RandomVariable::N);
    s_.runMaterial.n = single(static_cast<double>(factor(vars.current, sampling)) * s_.nominal.n);
    counts(type(RandomVariable::N) != none && growth);

    // 2. Growth constant C, or C from n by the correlation.
    vars.current = model::slot(RandomVariable::C);
    const std::int16_t cType = type(RandomVariable::C);
    if (cType == model::code(DistributionType::Dependent)) {
        // C = 10^(a + b n) with the n just set for this pass, so C follows each sampled n. This
        // holds for the nominal pass of a probabilistic run too; a deterministic run takes the
        // nominal C. A dependent C is not counted, as it adds no randomness of its own.
        s_.runMaterial.c = probabilistic_
                               ? std::pow(10.0, static_cast<double>(s_.cnCorrelation.a) +
                                                    static_cast<double>(s_.cnCorrelation.b) * s_.runMaterial.n)
                               : s_.nominal.c;
    } else {
        // Only the codes from Normal to Uniform are drawn; any other type leaves the factor at 1
        // and C at its nominal value.
        const bool random = cType >= model::code(DistributionType::Normal) &&
                            cType <= model::code(DistributionType::Uniform);
        const float x = random ? factor(vars.current, sampling) : 1.0f;
        s_.runMaterial.c = static_cast<double>(x) * s_.nominal.c;
        counts(random && growth);
    }

    // 3. Threshold; the effective constants follow.
    vars.current = model::slot(RandomVariable::Kth);
    s_.runMaterial.kth = single(static_cast<double>(factor(vars.current, sampling)) * s_.nominal.kth);
    if (growth || target == AnalysisTarget::TolerableCrack) engine::SetEffectiveGrowthConstants(s_);

    // 4. Toughness.
    vars.current = model::slot(RandomVariable::Kc);
    s_.runMaterial.kc = single(static_cast<double>(factor(vars.current, sampling)) * s_.nominal.kc);
    counts(type(RandomVariable::Kc) != none);

    // 5. Kt of a weld toe.
    vars.current = model::slot(RandomVariable::Kt);
    const auto &g = s_.geometry;
    if (g.componentClass == GeometryClass::WeldedJoint && g.weldType >= model::WeldType::ButtWeld &&
        g.weldType <= model::WeldType::Gusset) {
        // The nominal Kt is taken afresh from the weld table in each pass. The sampled one is held
        // at 1 or above: a table value of 1.2 with a factor of 0.7 gives 0.84, which becomes 1.
        s_.nominal.kt = at(s_.weldGeometry.scf, g.weldType);
        float kt = single(static_cast<double>(factor(vars.current, sampling)) * s_.nominal.kt);
        if (kt < 1.0f) kt = 1.0f;
        s_.sampled.kt = kt;
        counts(type(RandomVariable::Kt) != none);
    }

    // 6. Loading scale.
    vars.current = model::slot(RandomVariable::StressScale);
    s_.sampled.stressScale =
        single(static_cast<double>(factor(vars.current, sampling)) * s_.nominal.stressScale);
    counts(type(RandomVariable::StressScale) != none);

    // 7. Cyclic strength coefficient of the two-parameter model.
    vars.current = model::slot(RandomVariable::KPrime);
    if (s_.analysisOptions.jxModel == 1) {
        s_.materialData.cyclicCoefficient =
            static_cast<double>(factor(vars.current, sampling)) * s_.materialData.cyclicCoefficientNominal;
        counts(type(RandomVariable::KPrime) != none);
    }

    // 8. Initial crack size.
    vars.current = model::slot(RandomVariable::CrackSize);
    s_.crack.initialDepth = static_cast<double>(factor(vars.current, sampling)) * s_.nominal.initialCrack;
    counts(type(RandomVariable::CrackSize) != none);

    // 9. Initial crack shape, for cracks that have one.
    vars.current = model::slot(RandomVariable::AspectRatio);
    const bool plateShape = g.componentClass == GeometryClass::Plate &&
                            (g.crackCase == model::CrackCase::SemiElliptical ||
                             g.crackCase == model::CrackCase::Corner);
    const bool cylinderShape = g.componentClass == GeometryClass::Cylinder && g.ellipticalCrack == 1;
    // For other geometries the factor is not drawn, and the initial aspect ratio stays as it was.
    if (plateShape || cylinderShape) {
        s_.crack.initialAspect = static_cast<double>(factor(vars.current, sampling)) * s_.nominal.aspectRatio;
        counts(type(RandomVariable::AspectRatio) != none &&
               (growth || target == AnalysisTarget::CriticalCrack));
    }
    vars.current = model::slot(RandomVariable::AspectRatio);
    return counted;
}

// Shows the reference result and stores it in nominalResult. It may also change the threshold
// switch and the life that enters the sample, so it has to run between the nominal pass and
// writeValue.
void Run::nominalPassResults() {
    auto &r = s_.mcsResults;
    auto &rr = s_.runResult;
    const std::int16_t target = s_.analysisOptions.target;
    const bool finalLife = s_.runSettings.endCriterion == EndCriterion::FinalLife;
    // Sizes are multiplied by lengthFactor to get the unit named by lengthLabel.
    const auto crackText = [&](double size) {
        return "Reference Crack:   " + s_.crack.sizeSymbol + "fo = " +
               platform::formatNumber(size * static_cast<double>(s_.units.lengthFactor), "###0.0## ") + "[" +
               s_.units.lengthLabel + "]";
    };
    if (target == AnalysisTarget::CrackGrowth && !finalLife) {
        // Kept before the life may be replaced by a run-out below: nominalResult then still holds
        // the computed life, while the sample gets the run-out.
        s_.fastSimulation.nominalLife = rr.lifeBlocks;
        if (s_.mcsOptions.neglectKthChoice < s_.mcsOptions.neglectKth) {
            // The pass ran with the threshold neglected against the user's
            // choice: the nominal result enters the sample as a run-out.
            s_.mcsOptions.neglectKth = s_.mcsOptions.neglectKthChoice;
            rr.lifeBlocks = kRunOut;
        }
        const double blocks = rr.lifeBlocks;
        // The same life in cycles, blocks and hours. The record time is divided by 60: 120 blocks
        // of a 30 minute record give 60 hours.
        rr.life[1] = single(blocks * s_.loadingData.cyclesPerBlock);
        rr.life[2] = rr.lifeBlocks;
        rr.life[3] = single(blocks * static_cast<double>(at(s_.loadingDatabase.recordTime, s_.loadingData.batch)) / 60.0);
        auto &bracketed = s_.lifeUnitText.bracketed;
        bracketed[1] = " [cyc] ";
        bracketed[2] = " [blk] ";
        bracketed[3] = " [h]   ";
        const std::int16_t unit = s_.uiState.lifeUnit;
        std::string text;
        if (rr.lifeBlocks == kRunOut) {
            text = "Reference Life:   To = Infinite...";
        } else {
            text = "Reference Life:   To = " + platform::formatNumber(at(rr.life, unit), "0.0###E+##") +
                   at(bracketed, unit);
        }
        view_.showReferenceResult(text, true);
        view_.processEvents(s_.runState);
    } else if (target == AnalysisTarget::CrackGrowth) {
        s_.fastSimulation.nominalCrackAtLife = single(s_.crack.depth);
        view_.showReferenceResult(crackText(s_.crack.depth), false);
    } else {
        view_.showReferenceResult(crackText(rr.limitSize), false);
    }
    view_.placeBreakButton();
    view_.processEvents(s_.runState);
    if (target == AnalysisTarget::CrackGrowth) {
        r.nominalResult = finalLife ? s_.fastSimulation.nominalCrackAtLife : s_.fastSimulation.nominalLife;
    } else {
        r.nominalResult = single(rr.limitSize);
        // The results are now crack sizes, so the first unit text carries the length unit in place
        // of cycles.
        s_.lifeUnitText.bracketed[1] = " [" + s_.units.lengthLabel + "] ";
    }
}

// What a pass changes for itself (the threshold and toughness switches)
// goes back before the next one, with and without the fast simulation.
void Run::restorePassSwitches() {
    s_.mcsOptions.neglectKth = passNeglectKth_;
    s_.mcsOptions.neglectKc = passNeglectKc_;
}

// Writes the one value of a pass, chosen by the target: the life in blocks, the crack depth at the
// target life, or the limit crack size. For the last two it changes the state itself, not a copy,
// before writing.
void Run::writeValue() {
    auto &rr = s_.runResult;
    auto &crack = s_.crack;
    const std::int16_t target = s_.analysisOptions.target;
    if (target == AnalysisTarget::CrackGrowth &&
        s_.runSettings.endCriterion != EndCriterion::FinalLife) {
        WriteRunValue(*file_, rr.lifeBlocks);
    } else if (target == AnalysisTarget::CrackGrowth) {
        // A pass fails before the target when it ended short of the target
        // in whole load cycles (not when it stopped growing), or at its
        // largest crack.
        const bool grewOn = rr.lifeBlocks != kRunOut;
        // With a target of 1000000 cycles, a pass that ended at 800000 while still growing counts
        // as failed. A run-out that also ended early does not, unless its crack reached the
        // largest size.
        if ((grewOn && s_.growthLoop.cycles < s_.runSettings.targetLife) || crack.depth >= crack.maxSize) {
            crack.depth = 1e30; // failed before the reference life
        }
        // Tested after the failure rule: a pass that failed with its depth still at the initial
        // value has 1E+30 by now and is not mistaken for one without growth.
        if (crack.depth == crack.initialDepth) crack.depth = -1.0; // did not grow
        WriteRunValue(*file_, crack.depth);
    } else {
        // Written as a negated comparison so that a limit size that is not a number also becomes
        // 0. Sizes at or above the largest crack are written as 1E+30.
        if (!(rr.limitSize > crack.minSize)) {
            rr.limitSize = 0.0;
        } else if (rr.limitSize >= crack.maxSize) {
            rr.limitSize = 1e30;
        }
        WriteRunValue(*file_, rr.limitSize);
    }
}

// Closes a probabilistic run, complete or stopped. The results file must be committed and its
// writer released before ReadMcsResults takes the values back.
void Run::end() {
    auto &r = s_.mcsResults;
    restorePassSwitches();
    view_.hideBreakButton();
    // The reference result follows the sample values as one more entry, also in a file cut short
    // by a break.
    WriteRunValue(*file_, r.nominalResult);
    file_->commit();
    file_.reset();
    view_.showPassesToRun(n_);
    view_.setBusy(false);
    setIdle(s_, control_);
    view_.hideMcsOptions();
    if (r.sampleCount < n_) {
        view_.enableShowLast(false); // stopped: the partial file is kept, not read
        return;
    }
    if (r.beyondCount > 0) {
        platform::messageBox(std::to_string(r.beyondCount) + " of the " + std::to_string(n_) +
                                 " passes had a life beyond the 2147483647 cycles that can be counted: "
                                 "each is written as a run-out (1E+30).",
                             platform::Buttons::OK, platform::Icon::Information, kTitle);
    }
    ReadMcsResults(s_);
    if (fast_) {
        r.followedPath = fast_->followedPath();
        r.grownInFull = fast_->grownInFull();
        r.stoppedAtThreshold = fast_->stoppedAtThreshold();
    }
    // A negative status after the read-back skips both the fit and the results page.
    if (s_.runResult.status >= 0) {
        (void)FitLifeDistr(s_);
        view_.showMcsResults();
    }
    s_.uiState.idle = 1;
    view_.setBusy(false);
}

// Leaves the program ready for the next command after an error. The message comes last, when the
// phase is idle and the controls are back, so nothing waits on it.
void Run::fail(const std::exception &e) {
    restorePassSwitches();
    if (file_) {
        // An error while closing is swallowed so that the message reports the first error, the one
        // that stopped the run.
        try {
            file_->commit();
        } catch (const std::exception &) {
            // The file is closed with what could be written.
        }
        file_.reset();
    }
    if (probabilistic_) {
        view_.hideBreakButton();
        view_.hideMcsOptions();
        view_.enableShowLast(false);
        view_.showPassesToRun(n_);
    }
    view_.enableRunMenu();
    view_.setBusy(false);
    s_.runState.paused = false;
    setIdle(s_, control_);
    platform::messageBox(std::string("The calculation has been stopped.\r") + e.what(),
                         platform::Buttons::OK, platform::Icon::Error,
                         probabilistic_ ? kTitle : "Calculation");
}

} // namespace

// The engine's pass returns no outcome of its own; whether it paused is asked of it afterwards.
PassOutcome EnginePass::run() {
    pass_.run();
    return pass_.paused() ? PassOutcome::Paused : PassOutcome::Completed;
}

PassOutcome EnginePass::resume() {
    pass_.resume();
    return pass_.paused() ? PassOutcome::Paused : PassOutcome::Completed;
}

// The generator is seeded once per process and moves on with each call. With r = 0.25 at 40
// seconds past the minute the offset is 100; in second 0 it is 0 whatever r is.
float RandomStartOffset() {
    static std::mt19937 generator{std::random_device{}()};
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return single(10.0 * r * local.tm_sec);
}

void RunCalculation(model::ProgramState &s, RunControl &control, RunPass &pass, RunView &view,
                    const RunDriverOptions &options) {
    if (!control.acceptsCommands()) return;
    Run(s, control, pass, view, options).go();
}

// Works without the Run object, which was gone once the paused pass returned. That suffices
// because only deterministic runs stay paused: there is one pass to finish and no file or sample
// to look after.
void ContinueRun(model::ProgramState &s, RunControl &control, RunPass &pass, RunView &view) {
    if (control.phase != RunPhase::Paused) return;
    control.phase = RunPhase::Running;
    view.setBusy(true);
    try {
        const PassOutcome outcome = pass.resume();
        s.crack.finalDepth = s.nominal.finalCrack;
        view.setBusy(false);
        if (outcome == PassOutcome::Paused) {
            control.phase = RunPhase::Paused;
            return;
        }
        setIdle(s, control);
    } catch (const std::exception &e) {
        s.runState.paused = false;
        view.enableRunMenu();
        view.setBusy(false);
        setIdle(s, control);
        platform::messageBox(std::string("The calculation has been stopped.\r") + e.what(),
                             platform::Buttons::OK, platform::Icon::Error, "Calculation");
    }
}

// Only raises the flag; the phase becomes Paused later, when the pass returns with that outcome.
bool RequestPause(model::ProgramState &s, const RunControl &control) {
    if (control.phase != RunPhase::Running || control.probabilistic) return false;
    s.runState.paused = true;
    return true;
}

// A running calculation needs only the flag. A paused one has nothing running that could see it,
// so it is resumed here in order to end.
void RequestBreak(model::ProgramState &s, RunControl &control, RunPass &pass, RunView &view) {
    if (control.idle()) return;
    s.runState.breakRequested = true;
    if (control.phase == RunPhase::Paused) ContinueRun(s, control, pass, view);
}

void McsOptionsOk(model::ProgramState &s, RunControl &control, RunPass &pass, RunView &view,
                  const RunDriverOptions &options) {
    if (!control.idle()) return; // a simulation is running
    RunCalculation(s, control, pass, view, options);
    // A paused pass still has to go on with the loading it started with, so level 1 is left alone
    // until then.
    if (s.runState.paused) return;
    s.loadingData.levelCycles[1] = platform::toInt32(s.runState.savedLevelCycles);
    s.loadingData.levelValues[1] = s.runState.savedLevelValue;
}

void McsOptionsBrakeOrCancel(model::ProgramState &s, RunControl &control, RunPass &pass,
                             RunView &view) {
    if (!control.idle()) {
        RequestBreak(s, control, pass, view);
        return;
    }
    view.hideMcsOptions();
    s.uiState.idle = 1;
}

} // namespace zemlo::montecarlo
