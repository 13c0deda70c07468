#include "engine/grow_crack.h"

#include "engine/grow_crack_internal.h"
#include "engine/helpers.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <cmath>

namespace zemlo::engine {

using namespace zemlo::model;
using platform::Buttons;
using platform::DefaultButton;
using platform::ErrorCode;
using platform::Icon;
using platform::RuntimeError;

namespace {

constexpr float NoFailure = 1e30f;

} // namespace

using detail::TitleAnalysis;

// N.
void GrowCrack::endProcessing(bool skipRecords)
{
    ProgramState &s = s_;
    Crack &crack = s.crack;
    GrowthLoop &loop = s.growthLoop;
    RunResult &result = s.runResult;
    outcome_ = Outcome::Ended;

    // N1.
    if (crack.finalDepth != crack.initialDepth) {
        const bool writing = s.runSettings.writeAn == 1 && fileOpened_ && writer_;
        if (writing && !skipRecords)
            writer_->writeEnd(ctx_);
        loop.cycles = platform::toInt32(static_cast<double>(loop.cycles) / loop.countsPerCycle);
        if (fileOpened_ && writer_) {
            const bool remove = crack.depth - crack.initialDepth < 0.1 &&
                                std::fabs(crack.aspect - crack.initialAspect) < 0.1;
            fileOpened_ = false;
            writer_->close(ctx_, remove);
        }
    } else {
        crack.aspect = crack.initialAspect;
        crack.sizeFactor = 1.0f;
        loop.cycles = 0;
    }

    history_.finish(ctx_, loop.cycles);

    // N2. Results. A pass of a fast simulation that followed the recorded
    // path ends as a pass grown in full does.
    result.lifeBlocks = result.status == RunStatus::NoGrowth
                            ? NoFailure
                            : platform::toSingle(platform::divide(loop.cycles, loop.cyclesPerBlock));
    if (s.mcsResults.sampleCount == 0)
        s.mcsResults.nominalResult = result.lifeBlocks;

    // N3-N4.
    restoreLoading();
}

void GrowCrack::restoreLoading()
{
    ProgramState &s = s_;
    if (equivalentRun_) {
        const GrowthRun &run = s.growthRun;
        s.analysisOptions.loadingKind = run.entryLoadingKind;
        s.loadingData.levelValues[1] = run.savedLevelValue;
        s.loadingData.levelCycles[1] = run.savedLevelCycles;
        s.loadingData.levelCountInUse = run.savedLevelCount;
        s.growthLoop.cyclesPerBlock = run.savedBlockCycles;
        equivalentRun_ = false;
    }
    // The extremes go back as the run found them, whichever step of the run
    // (the start check or the threshold crack search) exchanged them.
    if (swapped_ || entrySaved_) {
        if (s.loadingData.maxStress == entryMinStress_ && s.loadingData.minStress == entryMaxStress_)
            SwapValues(s.loadingData.maxStress, s.loadingData.minStress);
        swapped_ = false;
        entrySaved_ = false;
    }
}

// An error that the loop does not handle ends the run as failed: the user is
// told which error, the loading is put back and the result means nothing.
void GrowCrack::fail(const std::string &description, int number, Failure failure)
{
    ProgramState &s = s_;
    outcome_ = Outcome::Failed;
    restoreLoading();
    if (fileOpened_ && writer_) {
        fileOpened_ = false;
        try {
            writer_->close(ctx_, false);
        } catch (const std::exception &) {
        }
    }
    // A pass of a Monte Carlo run whose life goes beyond the counts ends as
    // a run-out; the run goes on and names such passes once at its end.
    if (failure == Failure::LifeBeyondCount && !s.fastSimulation.recording &&
        s.analysisOptions.analysisKind == AnalysisKind::Probabilistic) {
        s.runResult.status = RunStatus::NoGrowth;
        s.runResult.lifeBlocks = 1e30f;
        s.runState.paused = false;
        ++s.mcsResults.beyondCount;
        return;
    }
    s.runResult.status = RunStatus::Failed;
    s.runResult.lifeBlocks = 0.0f;
    s.runState.paused = false;
    s.runState.breakRequested = true;
    // The fast simulation's recording is quiet: its caller grows the passes
    // in full instead.
    if (s.fastSimulation.recording)
        return;
    if (s.uiState.beepOnError == 1)
        host_.beep();
    std::string text = "The crack growth calculation stopped on an error:\n" + description;
    // The end of the counts is a limit of the program, not an error: it
    // says so, without an error number.
    if (number != 0 && failure != Failure::LifeBeyondCount)
        text += " (error " + std::to_string(number) + ")";
    host_.messageBox(text, Buttons::OK, Icon::Error, TitleAnalysis);
}

} // namespace zemlo::engine
