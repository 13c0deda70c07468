/*
 * Ends a growth run by putting the loading back and turning the computed life or crack size into
 * the texts of the result line. FinishGrowthRun drives the sequence: it restores the loading,
 * leaves at once for a Monte Carlo sample or a pause, and otherwise calls ShowRunResult and then
 * replaces or adds to what that wrote. ShowRunResult fills the per-unit life values in the run
 * result, and LifeText only formats them, so the values must be filled before the text is built.
 * Everything passes through the shared ProgramState, while the view only receives finished texts
 * and switches.
 */
#include "engine/result_line.h"

#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <algorithm>

namespace zemlo::engine {

using model::AnalysisKind;
using model::EndCriterion;
using model::LifeUnit;
using model::LoadingKind;
using model::ProgramState;
using model::RunStatus;
using platform::formatNumber;

namespace {

// The batch is checked by at(): an index outside the table throws std::out_of_range, and so does a
// negative one, which the cast turns into a huge value.
float recordTime(const ProgramState &state)
{
    return state.loadingDatabase.recordTime.at(static_cast<std::size_t>(state.loadingData.batch));
}

} // namespace

std::string LifeText(const ProgramState &state)
{
    const auto &life = state.runResult.life;
    const char *pattern = "0.000E+##";
    // Constant loading returns before the record time is looked up, so this path does not depend
    // on the batch.
    if (state.analysisOptions.loadingKind == LoadingKind::Constant)
        return formatNumber(life[LifeUnit::Cycles], pattern) + " [cyc] ";
    std::string text = formatNumber(life[LifeUnit::Blocks], pattern) + " [blk] ";
    if (recordTime(state) > 0.0f)
        text += "  " + formatNumber(life[LifeUnit::Hours], pattern) + " [h]   ";
    text += formatNumber(life[LifeUnit::Cycles], pattern) + " [cyc] ";
    return text;
}

// The record time is read for every loading kind, constant included, so the batch must be a valid
// index whenever this is called.
void ShowRunResult(ProgramState &state, ResultLineView &view)
{
    auto &result = state.runResult;
    const bool probabilistic = state.analysisOptions.analysisKind == AnalysisKind::Probabilistic;
    // The nominal result overwrites lifeBlocks and stays there after the call. With a final-life
    // criterion it is printed below as a crack size times the length factor, not as a life.
    if (probabilistic)
        result.lifeBlocks = state.mcsResults.nominalResult;

    const double blocks = result.lifeBlocks;
    result.life[LifeUnit::Cycles] = platform::toSingle(blocks * state.growthLoop.cyclesPerBlock);
    result.life[LifeUnit::Blocks] = result.lifeBlocks;
    // Rounded to single in minutes and again in hours. For example, 200 blocks with a record time
    // of 30 give 6000 minutes, then 100 hours.
    const float blockMinutes = platform::toSingle(blocks * recordTime(state));
    result.life[LifeUnit::Hours] = platform::toSingle(static_cast<double>(blockMinutes) / 60.0);
    state.lifeUnitText.word = {"", "CYCLES", "BLOCKS", " HOURS"};

    const auto &crack = state.crack;
    const auto &units = state.units;
    const bool finalLife = state.runSettings.endCriterion == EndCriterion::FinalLife;
    const std::string bracket = "[" + units.lengthLabel + "]";
    if (probabilistic) {
        if (finalLife)
            view.setResultCaption("Final crack:      " + crack.sizeSymbol + "f  = " +
                                  formatNumber(static_cast<double>(result.lifeBlocks) * units.lengthFactor, "###0.0### ") +
                                  bracket);
        else
            view.setResultCaption("Reference Life:   To =    " + LifeText(state));
    } else if (finalLife) {
        const std::string head = "Final crack:    " + crack.sizeSymbol + "f =  " +
                                 formatNumber(crack.depth * units.lengthFactor, "###0.0### ") + bracket;
        // The equality is exact, so "(AL)" appears only when the depth was set to the very value
        // of maxSize; a depth just below it gets the plain caption.
        if (crack.depth < crack.maxSize)
            view.setResultCaption(head);
        else if (crack.depth == crack.maxSize)
            view.setResultCaption(head + "  (AL)");
    } else {
        // A crack that ended short of the final crack (Kc reached, growth
        // stopped, a Break) had its life to that crack: the line says which,
        // since the final box keeps the final crack the user entered.
        std::string reached;
        if (!result.endMarker.empty() || crack.depth < crack.finalDepth)
            reached = "  " + crack.sizeSymbol + "f = " + formatNumber(crack.depth * units.lengthFactor, "###0.0### ") +
                      bracket + result.endMarker;
        view.setResultCaption("Fatigue life:   " + LifeText(state) + reached);
    }

    view.enablePrintCommands();
    if (result.status != RunStatus::NoGrowth) {
        if (state.analysisOptions.loadingKind == LoadingKind::Constant) {
            view.setResultDefaultPointer();
            view.clearResultToolTip();
        }
        if (state.uiState.toolTipMode == model::ToolTipMode::Hide)
            view.clearResultToolTip();
    }
    platform::processEvents();
}

namespace {

// Copies elements 1..count of `from` over `to`, growing `to` when it is too
// short and stopping at the end of `from`.
void copyPoints(const std::vector<float> &from, std::vector<float> &to, std::int32_t count)
{
    // Index 0 is unused, so a source of size 4 holds three points: a count of 5 copies only
    // elements 1 to 3. A negative count or an empty source copies nothing.
    const std::size_t last = std::min<std::size_t>(count < 0 ? 0 : static_cast<std::size_t>(count),
                                                   from.empty() ? 0 : from.size() - 1);
    // The target only grows; elements beyond the last copied one keep their old values.
    if (to.size() < last + 1)
        to.resize(last + 1, 0.0f);
    for (std::size_t i = 1; i <= last; ++i)
        to[i] = from[i];
}

} // namespace

// The two steps are independent. The first also runs on a pause and tests the loading kind of the
// run, so it must come before the second, which may replace that kind.
void RestoreLoadingAfterRun(ProgramState &state)
{
    auto &opt = state.analysisOptions;
    auto &seq = state.loadSequence;
    const auto batch = static_cast<std::size_t>(state.loadingData.batch);
    const std::int32_t historyPoints = state.loadingDatabase.historyPointCount.at(batch);

    // Every run that counted the history's cycles (the rainflow count, the
    // equivalent stress, the crack increment) compacted it.
    if (opt.loadingKind == LoadingKind::History && (opt.loadingOption == model::LoadingOption::RainflowCycles ||
                                                     opt.loadingOption == model::LoadingOption::EquivalentStress ||
                                                     opt.growthMethod == model::GrowthMethod::CrackIncrement))
        copyPoints(seq.historyPoints, seq.points, historyPoints);

    const auto saved = state.runState.savedLoadingKind;
    // The less-than test relies on the numeric order of the GrowthMethod values; inserting or
    // renumbering a method changes which runs get their loading back.
    if (!state.runState.paused && (saved == LoadingKind::Spectrum || saved == LoadingKind::Constant) &&
        opt.growthMethod < model::GrowthMethod::CrackIncrement) {
        opt.loadingKind = saved;
        // cycleMeans serves here as the store of the saved points. CountRainflowCycles writes its
        // means into the same vector, so no count may run between the saving and this copy.
        // Without a history there is nothing to copy and the sequence stays as the run left it.
        if (historyPoints > 0)
            copyPoints(seq.cycleMeans, seq.points, seq.pointCount);
    }
}

void FinishGrowthRun(ProgramState &state, ResultLineView &view)
{
    // Must precede ShowRunResult: LifeText chooses between cycles alone and blocks with cycles by
    // the loading kind, which has to be the restored one.
    RestoreLoadingAfterRun(state);
    auto &opt = state.analysisOptions;
    if (state.mcsResults.sampleCount > 0 || state.runState.paused)
        return;

    if (state.runResult.status == RunStatus::Failed) {
        // The loop has told the user about the error; there is no result to
        // show, and the line keeps no life of an earlier run either.
        view.setResultCaption("");
        view.setResultVisible(false);
        view.hideProgressPanel();
        view.setBusyPointer(false);
        return;
    }

    ShowRunResult(state, view);
    view.focusProgressBox();

    const auto &crack = state.crack;
    const auto &units = state.units;
    auto &result = state.runResult;
    const bool finalLife = state.runSettings.endCriterion == EndCriterion::FinalLife;
    const bool noGrowth = result.status == RunStatus::NoGrowth;
    std::string suffix;
    // The a-N request lasts for one run that grew the crack, and flag and menu mark are cleared
    // together. A run without growth leaves both set.
    if (!noGrowth) {
        state.runSettings.writeAn = 0;
        view.uncheckWriteAn();
    } else {
        view.clearResultToolTip();
        view.setAspectLabel(false, "");
        if (finalLife)
            suffix = formatNumber(crack.initialDepth * units.lengthFactor, "###0.0## ") + "[" + units.lengthLabel +
                     "]  (NG)";
        else
            suffix = "  INFINITE...";
    }
    // Without growth the suffix replaces the caption ShowRunResult has just written: an initial
    // depth of 1 with a length factor of 1 and the label mm reads "1.0 [mm]  (NG)".
    if (opt.analysisKind == AnalysisKind::Probabilistic || noGrowth) {
        if (finalLife)
            view.setResultCaption("Final crack:    " + crack.sizeSymbol + "f =  " + suffix);
        else
            view.setResultCaption("Fatigue life:   " + suffix);
    }

    // A failed run hides the label, so a later run with a result has to show it again.
    view.setResultVisible(true);
    const auto &geo = state.geometry;
    const bool plateOrCylinder =
        geo.componentClass == model::GeometryClass::Plate || geo.componentClass == model::GeometryClass::Cylinder;
    // An embedded crack shows its aspect ratio whatever ellipticalCrack holds; a plate or cylinder
    // needs it to be 1. After a run without growth the label was hidden above, so it reappears
    // only for these shapes.
    if ((geo.ellipticalCrack == 1 && plateOrCylinder) || geo.componentClass == model::GeometryClass::EmbeddedCrack)
        view.setAspectLabel(true, crack.aspectSymbol + " =  " + formatNumber(crack.trueAspect, "#0.0##"));

    if (!noGrowth) {
        // The final box shows what it keeps: the final crack or target life
        // entered, which a switch of units converts and a save writes. What
        // the run reached is on the result line.
        const std::string text =
            finalLife ? platform::plainForm(state.runSettings.targetLife)
                      : formatNumber(static_cast<double>(units.lengthFactor) * crack.finalDepth, units.lengthFormat);
        // The width is 110 for each character plus 110 more, times the font scale: "12.5" at scale
        // 1 gives 550.
        view.setFinalValueBox(text, state.layoutScale.font * (110.0 * static_cast<double>(text.size()) + 110.0));
    }

    if (state.mcsResults.sampleCount == 0) {
        view.hideProgressPanel();
        platform::processEvents();
    }
    // The failure path clears the busy pointer too, but the early return for samples and pauses
    // leaves it as it was.
    view.setBusyPointer(false);
}

} // namespace zemlo::engine
