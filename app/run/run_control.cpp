/*
 * Checks typed entries and the stored problem, prepares the state a run reads, and passes the
 * window's run commands to the Monte Carlo driver. A run begins in calculate(), which goes through
 * PrepareCalculate and then either runs at once or opens the options frame, where mcsOk() starts
 * the simulation. What a command may do depends on the phase held in control_. Level 1 of the
 * loading is saved beforehand and put back by afterRunCall() once the driver is idle, so a paused
 * run keeps its level and its pass.
 */
#include "run/run_control.h"

#include "material/material_edit.h"
#include "mainwindow/miscellanea.h"
#include "problem/miscellanea_entries.h"
#include "engine/analysis_pass.h"
#include "engine/growthconstants.h"
#include "montecarlo/reliability.h"
#include "montecarlo/resultsfile.h"
#include "montecarlo/sample_size.h"
#include "montecarlo/statistics.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "shell/file_dialogs.h"
#include "platform/files/textfile.h"
#include "results/anfile.h"
#include "results/mcs_page.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace zemlo::run {

using mainwindow::finalBoxText;

using namespace zemlo::model;
namespace mc = zemlo::montecarlo;

namespace {

// A whole text that is a number (blanks around it allowed); an empty text
// is not one.
std::optional<double> numericText(const std::string &text)
{
    if (text.find_first_not_of(" \t") == std::string::npos)
        return std::nullopt;
    try {
        double v = 0.0;
        if (!platform::parseNumber(text, v) || !std::isfinite(v))
            return std::nullopt;
        return v;
    } catch (const std::exception &) {
        return std::nullopt; // beyond the range of a Double
    }
}

// The upper bound is strict because 2147483647.5 is a tie that goes to the even 2147483648, one
// past the range.
bool fitsInt32(double v)
{
    // The nearest integer, halves to even, must lie in the 32-bit range.
    return v > -2147483648.5 && v < 2147483647.5;
}

} // namespace

void MatchMcsTags(McsOptions &o)
{
    o.neglectKthChoice = o.neglectKth;
    o.kthTag = o.neglectKth == 1 ? "/NoKth" : "/Kth";
    o.fastTag = o.fastSimulation == 1 ? "/FSA" : "/SSA";
    o.kcTag = o.neglectKc == 1 ? "/NoKc" : "/Kc";
}

EntryCheck CheckSampleSize(const std::string &text)
{
    EntryCheck c;
    const auto v = numericText(text);
    if (!v) {
        c.message = "Sorry, Data is Incorrect! ";
        return c;
    }
    // Beyond the 32-bit range: too large or too small, as the rule says.
    const std::int64_t n = fitsInt32(*v) ? platform::toInt32(*v) : (*v > 0 ? INT64_MAX : INT64_MIN);
    // The limits are tested on the rounded integer, not on the text: 99.5 is a tie that goes to
    // the even 100, so 100 is judged.
    if (auto m = mc::SampleSizeRefusal(n)) {
        c.message = *m;
        return c;
    }
    c.accepted = true;
    c.value = static_cast<std::int32_t>(n);
    return c;
}

EntryCheck CheckWriteFrequency(const std::string &text)
{
    EntryCheck c;
    // The lower-bound text is set first, so an early return carries it unless the too-large text
    // replaces it; acceptance clears it.
    c.message = "Sorry, Data Incorrect!(n<50)";
    const auto v = numericText(text);
    if (!v)
        return c;
    // Converting a double beyond the float range is undefined in C++, so this test must come
    // before the cast. A huge negative entry keeps the n<50 text.
    if (std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) {
        if (*v > 0)
            c.message = kWriteFrequencyTooLarge;
        return c;
    }
    const double single = static_cast<double>(static_cast<float>(*v));
    // The limit applies after rounding to single precision: 49.9999999 has become 50 and passes,
    // 49.9 is refused.
    if (single < 50.0)
        return c;
    // Floats lie 128 apart just below 2^31, so an entry of 2147483647 has become 2147483648 here
    // and is refused.
    if (!fitsInt32(single)) {
        c.message = kWriteFrequencyTooLarge;
        return c;
    }
    c.accepted = true;
    c.value = platform::toInt32(single);
    c.message.clear();
    return c;
}

// The tests run in a fixed order and the first failure is reported; the state is only read. Sizes
// are tested as !(x > 0) so that a NaN is refused along with zero and negatives.
std::string RunInputProblem(const ProgramState &s)
{
    using platform::fitsSingle;
    using platform::plainForm;
    const int T = s.analysisOptions.target;
    const bool growth = T == AnalysisTarget::CrackGrowth;
    const auto &ld = s.loadingData;
    // A negative record number becomes a huge index here, so the batch < size() tests below also
    // keep it away from the arrays.
    const auto batch = static_cast<std::size_t>(ld.batch);
    const auto &db = s.loadingDatabase;

    // C as the run holds it: in single precision, with the mean-stress
    // correction where it applies.
    for (const double c : {s.nominal.c, s.runMaterial.c}) {
        // Both C and its corrected value must fit. The && skips the power when C itself is too
        // large, and a power that throws counts as not held.
        bool held = fitsSingle(c);
        try {
            held = held && fitsSingle(platform::power(engine::MeanStressFactor(s), s.runMaterial.n) * c);
        } catch (const platform::RuntimeError &) {
            held = false;
        }
        if (!held)
            return "The growth constant C = " + plainForm(c) +
                   " is beyond the largest value the calculation can hold (3.4E+38).";
    }
    // Sizes in the units shown.
    auto length = [&](double mm) { return plainForm(mm * s.units.lengthFactor) + " " + s.units.lengthLabel; };
    if (s.analysisOptions.analysisKind == AnalysisKind::Probabilistic && s.mcsOptions.sampleSize > mc::kMaxSampleSize)
        return "The number of simulations " + plainForm(s.mcsOptions.sampleSize) + " is above " +
               plainForm(mc::kMaxSampleSize) + ", the most whose results the Monte Carlo page can read back.";
    const double t = s.geometry.thickness;
    if (!(t > 0.0) || !fitsSingle(t))
        return "The thickness t = " + length(t) + " is not a size above 0.";
    if ((growth || T == AnalysisTarget::KaDiagram) &&
        (!(s.nominal.initialCrack > 0.0) || !fitsSingle(s.nominal.initialCrack)))
        return "The initial crack " + s.crack.sizeSymbol + "i = " + length(s.nominal.initialCrack) +
               " is not a size above 0.";
    const bool kcUsed = growth || T == AnalysisTarget::CriticalCrack;
    const bool kcNeglected =
        s.analysisOptions.analysisKind == AnalysisKind::Probabilistic && s.mcsOptions.neglectKc == 1;
    // Kc is waived only when the analysis is probabilistic and neglectKc is 1; a neglectKc left at
    // 1 has no effect on other analyses.
    if (kcUsed && !kcNeglected && !(s.nominal.kc > 0.0f))
        return "The fracture toughness Kc = " + plainForm(s.nominal.kc) + " is not above 0.";

    const int kind = s.analysisOptions.loadingKind;
    if (kind == LoadingKind::Constant || kind == LoadingKind::Spectrum) {
        const float range = kind == LoadingKind::Constant ? ld.constantRange : ld.stressRange;
        if (range == 0.0f)
            return "The stress range of the loading is 0.";
        // The difference is taken in double so that an overflow shows: 3E+38 minus -3E+38 is
        // 6E+38, more than a float holds although both stresses fit.
        if (!fitsSingle(ld.maxStress) || !fitsSingle(ld.minStress) ||
            !fitsSingle(static_cast<double>(ld.maxStress) - ld.minStress))
            return "The stress range " + plainForm(range) + " with the " +
                   (ld.stressDefinition == StressDefinition::AmplitudeAndMean ? "mean" : "minimum") + " stress " +
                   plainForm(ld.meanOrMinStress) +
                   " gives stresses beyond the largest value the calculation can hold.";
    }
    if (kind == LoadingKind::Spectrum && batch < db.levelCount.size()) {
        const float levels = db.levelCount[batch];
        // A levelCount outside 1 to 8, or a NaN, gives 0, which skips both level checks below.
        const int count = levels >= 1.0f && levels <= 8.0f ? static_cast<int>(std::nearbyint(levels)) : 0;
        if (ld.levelValues[1] == 0.0f && count > 0)
            return "Level 1 of the loading spectrum of record " + std::to_string(ld.batch) +
                   " has the value 0; the other levels are taken relative to it.";
        for (int k = 1; k <= count; ++k)
            if (ld.levelCycles[k] < 0)
                return "Level " + std::to_string(k) + " of the loading spectrum of record " +
                       std::to_string(ld.batch) + " has a negative number of cycles (" +
                       std::to_string(ld.levelCycles[k]) + ").";
    }
    if (growth) {
        if (kind == LoadingKind::Constant && ld.blockVolume <= 0)
            return "The block volume is " + std::to_string(ld.blockVolume) + " cycles; a block holds at least one.";
        if (kind == LoadingKind::Spectrum && batch < db.spectrumVolume.size() && db.spectrumVolume[batch] <= 0)
            return "The spectrum of loading record " + std::to_string(ld.batch) + " holds " +
                   std::to_string(db.spectrumVolume[batch]) + " cycles a block; a block holds at least one.";
    }
    return {};
}

// Returns at the first stop and fills `saved` only when stop is None, so a caller must not restore
// from it after a refusal. Changes made by earlier steps, such as a reduced number of segments,
// stay even when a later check stops the run.
CalculateReport PrepareCalculate(ProgramState &s, RunCommandView &view, SavedLevel &saved)
{
    CalculateReport r;
    // 1.
    if (s.uiState.idle != 1) {
        material::beepIfSet(s);
        r.stop = CalculateReport::Stop::Busy;
        return r;
    }
    // 2. A temporary view of the crack loading is replaced by the real one.
    if (s.inputState.crackLoadingStale) {
        s.tableEditor.display = s.crackLoading.kind;
        view.drawCrackLoading();
        s.inputState.crackLoadingStale = false;
        r.crackLoadingRedrawn = true;
    }
    // 3. The segments of the multi-segment laws.
    auto &seg = s.daDnSegments;
    if (s.analysisOptions.law > GrowthLaw::Walker) {
        r.segmentsChecked = true;
        // This call must come before shown is compared with count, because it may lower count.
        // With 4 shown and count brought down to 3, shown becomes 3 and the engineer is told.
        if (view.checkDaDnSegments(s) == 1) {
            view.focusGrowthConstant();
            r.stop = CalculateReport::Stop::SegmentError;
            return r;
        }
        if (seg.shown > seg.count) {
            seg.shown = seg.count;
            r.segmentsReduced = true;
            view.setSegmentLabels(platform::plainForm(seg.count), "");
            platform::messageBox("Reuced number of segments of da/dN curve.", platform::Buttons::OK,
                                 platform::Icon::Information, "da/dN data");
        }
        view.setSegmentCountLabel("of " + platform::strForm(seg.count));
        view.drawDaDnDiagram();
    }
    // The input that the run divides by or holds in single precision and
    // 32-bit counts: a value it cannot use stops here, named.
    if (const std::string problem = RunInputProblem(s); !problem.empty()) {
        material::beepIfSet(s);
        platform::messageBox("Sorry, the calculation can't start:\r" + problem, platform::Buttons::OK,
                             platform::Icon::Error, kCalculateTitle);
        r.stop = CalculateReport::Stop::InputError;
        return r;
    }
    // Every rule of a box that the run relies on, tested again on the values
    // stored: a value that another box or a job file has since put out of
    // its rule stops here with the box's own message, and the box takes
    // the focus.
    if (const std::optional<problem::BoxRefusal> refusal = problem::RunBoxRefusal(s)) {
        material::beepIfSet(s);
        platform::messageBox(refusal->message, platform::Buttons::OK, platform::Icon::Error, refusal->title);
        view.focusBox(refusal->box);
        r.stop = CalculateReport::Stop::InputError;
        return r;
    }
    // The a-N file's frequency (a job may hold one below the box's least):
    // its box opens with the stored value.
    if (s.analysisOptions.target == AnalysisTarget::CrackGrowth && s.runSettings.writeAn == 1 &&
        !CheckWriteFrequency(platform::plainForm(s.runSettings.writeFrequency)).accepted) {
        material::beepIfSet(s);
        // An empty entry is always refused with the n<50 text, so this call just fetches that
        // message.
        platform::messageBox(CheckWriteFrequency("").message, platform::Buttons::OK, platform::Icon::Error,
                             kWriteFrequencyTitle);
        view.showWriteFrequency(platform::plainForm(s.runSettings.writeFrequency));
        r.stop = CalculateReport::Stop::InputError;
        return r;
    }
    // 4.-6.
    s.resultsView.fromANFile = false;
    view.hideResultLabels();
    r.finalBoxText = finalBoxText(s);
    view.setFinalBox(r.finalBoxText);
    // 7.-10.
    platform::processEvents();
    engine::SetEffectiveGrowthConstants(s);
    // Both copies of the final size are cut together: a depth of 12 with a maxSize of 10 leaves 10
    // in each.
    if (s.crack.finalDepth > s.crack.maxSize) {
        s.crack.finalDepth = s.crack.maxSize;
        s.nominal.finalCrack = s.crack.maxSize;
        r.finalClamped = true;
    }
    s.runResult.status = 0;
    // 11. Level 1 of the loading as it was; the exact count is kept beside
    // the single-precision copy, which cannot hold every 32-bit count.
    saved.cycles = s.loadingData.levelCycles[1];
    saved.value = s.loadingData.levelValues[1];
    // A float turns 16777217 cycles into 16777216, so afterRunCall() restores from `saved` and not
    // from these copies.
    s.runState.savedLevelCycles = static_cast<float>(saved.cycles);
    s.runState.savedLevelValue = saved.value;
    // 12.
    engine::SetBlockCycles(s);
    r.cyclesPerBlock = s.growthLoop.cyclesPerBlock;
    // 13.
    view.focusPanel();
    r.probabilistic = s.analysisOptions.analysisKind == AnalysisKind::Probabilistic;
    return r;
}

// The state and both views are held by reference, so they must outlive the session. The factory is
// not called here but when a pass is first needed.
RunSession::RunSession(ProgramState &s, RunCommandView &view, mc::RunView &runView, PassFactory newPass,
                       mc::RunDriverOptions options)
    : s_(s), view_(view), runView_(runView), newPass_(std::move(newPass)), options_(std::move(options))
{
}

// Returns true, after a beep, when the command must be dropped. Both the window's flag and the
// driver's phase have to say idle.
bool RunSession::refuseUnlessIdle()
{
    if (s_.uiState.idle == 1 && control_.idle())
        return false;
    material::beepIfSet(s_);
    return true;
}

// Hands back the pass of the current run, so Continue and Break act on the one that was started.
// The factory is asked only when there is no pass yet; calculate() and mcsOk() replace the pointer
// at each start.
mc::RunPass &RunSession::pass()
{
    if (!pass_)
        pass_ = &newPass_();
    return *pass_;
}

void RunSession::afterRunCall()
{
    if (!control_.idle())
        return; // paused: level 1 stays as the run set it until the run ends
    view_.setPauseCaption("&Pause");
    view_.setBusy(false);
    // The flag makes the restore happen once per preparation. Without it a later call, such as a
    // second Cancel, would overwrite a level 1 edited since.
    if (levelPending_) {
        s_.loadingData.levelCycles[1] = saved_.cycles;
        s_.loadingData.levelValues[1] = saved_.value;
        levelPending_ = false;
    }
}

CalculateReport RunSession::calculate()
{
    // This test must come before PrepareCalculate, which could otherwise overwrite saved_ with the
    // level 1 of a paused run and lose the original.
    if (!control_.idle()) {
        material::beepIfSet(s_);
        CalculateReport r;
        r.stop = CalculateReport::Stop::Busy;
        return r;
    }
    CalculateReport r = PrepareCalculate(s_, view_, saved_);
    if (r.stop != CalculateReport::Stop::None)
        return r;
    // Set only after a successful preparation, when saved_ is filled. In the probabilistic case it
    // stays set while the options frame is open, until OK or Cancel leads to afterRunCall().
    levelPending_ = true;
    if (r.probabilistic) {
        MatchMcsTags(s_.mcsOptions);
        view_.showMcsSwitches(s_.mcsOptions);
        view_.showMcsOptions("&Cancel");
        return r;
    }
    runView_.hideMcsOptions();
    pass_ = &newPass_();
    mc::RunCalculation(s_, control_, *pass_, runView_, options_);
    afterRunCall();
    return r;
}

void RunSession::mcsOk()
{
    if (!control_.idle())
        return; // a simulation is running
    view_.setMcsSecondButton("&Brake");
    pass_ = &newPass_();
    mc::McsOptionsOk(s_, control_, *pass_, runView_, options_);
    afterRunCall();
}

void RunSession::mcsSecondButton()
{
    if (!control_.idle()) {
        mc::RequestBreak(s_, control_, pass(), runView_);
        afterRunCall();
        return;
    }
    // Cancelling needs no calculation, so a pass that only reports Completed fills the parameter
    // and the factory is not called.
    mc::FunctionPass none([] { return mc::PassOutcome::Completed; });
    mc::McsOptionsBrakeOrCancel(s_, control_, none, runView_);
    // Level 1 was saved when Calculate opened the frame, so a cancel has to put it back too.
    afterRunCall();
}

bool RunSession::acceptSwitchClick()
{
    if (control_.idle())
        return true;
    material::beepIfSet(s_);
    return false;
}

void RunSession::sampleSizeGotFocus()
{
    if (!control_.idle())
        return; // the box shows the passes still to run; a Brake stays asked for
    // Run stays disabled while the box is edited; sampleSizeLostFocus() enables it again if the
    // loading is ready.
    view_.setRunMenuEnabled(false);
    view_.setSampleSizeText(platform::plainForm(s_.mcsOptions.sampleSize));
    s_.runState.breakRequested = false;
}

bool RunSession::sampleSizeLostFocus(const std::string &text)
{
    if (!control_.idle()) {
        material::beepIfSet(s_);
        return false;
    }
    const EntryCheck c = CheckSampleSize(text);
    if (c.accepted) {
        s_.mcsOptions.sampleSize = c.value;
        if (s_.inputState.loadingReady)
            view_.setRunMenuEnabled(true);
        return true;
    }
    material::beepIfSet(s_);
    platform::messageBox(c.message, platform::Buttons::OK, platform::Icon::Error, kSampleSizeTitle);
    view_.setSampleSizeText(platform::plainForm(s_.mcsOptions.sampleSize));
    // The box shows the stored size again, which runs: Run is back as after
    // an accepted entry, so that no refusal leaves the menu grey for good.
    if (s_.inputState.loadingReady)
        view_.setRunMenuEnabled(true);
    return false;
}

void RunSession::pauseClick()
{
    if (control_.phase == mc::RunPhase::Paused) {
        // Set before ContinueRun so the window looks busy while the run goes on. If the run is
        // paused again on return, both are turned back below; if it has ended, afterRunCall()
        // resets them.
        view_.setBusy(true);
        view_.setPauseCaption("&Pause");
        mc::ContinueRun(s_, control_, pass(), runView_);
        if (control_.phase == mc::RunPhase::Paused) {
            view_.setPauseCaption("&Continue");
            view_.setBusy(false);
        }
        afterRunCall();
        return;
    }
    if (mc::RequestPause(s_, control_)) {
        view_.setPauseCaption("&Continue");
        view_.setBusy(false);
    }
}

void RunSession::breakClick()
{
    if (control_.idle())
        return;
    if (control_.phase == mc::RunPhase::Paused) {
        // A paused run is ended by resuming it: the request is set first, then pauseClick() takes
        // its Paused branch, so the run continues with the request in place and the usual clean-up
        // follows.
        s_.runState.breakRequested = true;
        pauseClick();
        return;
    }
    mc::RequestBreak(s_, control_, pass(), runView_);
}

// An idle session lets the window close. A paused run is broken off on the spot and holds the
// window only if the driver is still not idle; a run in progress gets a break request and the
// window waits.
bool RunSession::holdCloseForRun()
{
    if (control_.idle())
        return false;
    if (control_.phase == mc::RunPhase::Paused) {
        breakClick();
        return !control_.idle();
    }
    s_.runState.breakRequested = true;
    return true;
}

// A chosen name always turns writing on. A cancel leaves writing on if `checked` was true and off
// if not, and the stored path is untouched either way.
void RunSession::writeAnToFile(bool checked)
{
    if (refuseUnlessIdle())
        return;
    platform::FileDialogRequest request;
    request.filter = kAnFilter;
    request.fileName = checked ? s_.runSettings.anOutputPath : std::string();
    // A new name is offered in the job's folder: the one that File > Open
    // and Save left current.
    request.folder = shell::currentFolder();
    const std::string name = platform::host().saveFileDialog(request);
    if (!name.empty()) {
        s_.runSettings.writeAn = 1;
        s_.runSettings.anOutputPath = name;
        view_.setWriteAnChecked(true);
    } else if (checked) {
        // Cancelled: the file chosen before stays.
        s_.runSettings.writeAn = 1;
        view_.setWriteAnChecked(true);
    } else {
        s_.runSettings.writeAn = 0;
        view_.setWriteAnChecked(false);
    }
}

bool RunSession::openWriteFrequency()
{
    if (refuseUnlessIdle())
        return false;
    view_.showWriteFrequency(platform::plainForm(s_.runSettings.writeFrequency));
    return true;
}

bool RunSession::writeFrequencyLostFocus(const std::string &text)
{
    // Only tests the text; the frequency is not stored until writeFrequencyOk().
    const EntryCheck c = CheckWriteFrequency(text);
    if (c.accepted)
        return true;
    material::beepIfSet(s_);
    platform::messageBox(c.message, platform::Buttons::OK, platform::Icon::Error, kWriteFrequencyTitle);
    view_.setWriteFrequencyText(platform::plainForm(s_.runSettings.writeFrequency));
    return false;
}

bool RunSession::writeFrequencyOk(const std::string &text)
{
    if (!control_.idle()) {
        material::beepIfSet(s_);
        return false;
    }
    const EntryCheck c = CheckWriteFrequency(text);
    if (c.accepted)
        s_.runSettings.writeFrequency = c.value;
    // The frame closes on a refusal as well, with the old frequency kept.
    view_.hideWriteFrequency();
    return c.accepted;
}

void RunSession::writeFrequencyCancel() { view_.hideWriteFrequency(); }

void RunSession::openAnResults()
{
    if (refuseUnlessIdle())
        return;
    view_.showMainWindow();
    platform::FileDialogRequest request;
    request.folder = s_.resultsView.anFolder;
    request.filter = kAnFilter;
    const std::string name = platform::host().openFileDialog(request);
    // Nothing in resultsView changes until the choice is accepted, so a refused one leaves the
    // previous a-N file in place.
    if (!platform::readableChoice(name, platform::kAnResultsFile, std::string(results::AnRefusedTitle)))
        return;
    auto &rv = s_.resultsView;
    rv.anFile = name;
    rv.anFolder = std::filesystem::path(name).parent_path().string();
    rv.tooManyWarned = 0;
    view_.showCrackGrowthResults();
}

void RunSession::showLastMcs()
{
    if (refuseUnlessIdle())
        return;
    view_.showMcsResults();
}

void RunSession::openMcsResults()
{
    if (refuseUnlessIdle())
        return;
    view_.showMainWindow();
    platform::FileDialogRequest request;
    request.filter = s_.analysisOptions.target == AnalysisTarget::CrackGrowth ? "MCS-Results(*.ppr)|*.ppr"
                                                                              : "MCS-Results(*.kpr)|*.kpr";
    const std::string name = platform::host().openFileDialog(request);
    if (!platform::readableChoice(name, mc::kMcsResultsFile, results::kMcsTitle))
        return;
    // The fields of the former sample are reset before the read, so its fit, cut and count do not
    // carry over. The reliability of 0.999 is provisional and is replaced once sampleCount is
    // known.
    auto &r = s_.mcsResults;
    r.fileName = name;
    r.reliability = 0.999;
    r.lifeToProbability = 0;
    r.fitType = code(FitType::NoFit);
    r.upperCut = 1.0e30f;
    r.summaryShown = 0;
    view_.setFitCaption("Fit:  No Fit");
    r.sorted = 1;
    r.sampleCount = 0;
    mc::ReadMcsResults(s_);
    // The run's starting level for the sample read: a sample of fewer than 1000
    // cannot resolve a failure share of 0.001.
    r.reliability = mc::StartingReliability(r.sampleCount);
    // A negative status keeps the results page closed; the new file name and the reset fields are
    // already in the state by then.
    if (s_.runResult.status >= 0) {
        view_.showMcsResults();
        view_.disablePrintSummaryOfResults();
    }
}

void RunSession::crackDistrClick(int index)
{
    if (refuseUnlessIdle())
        return;
    view_.showDistrDialog("Crack Geometry", index);
}

} // namespace zemlo::run
