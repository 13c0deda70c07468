#pragma once
// The growth loop: integrates the growth of one crack from its initial size
// to the final crack or the target life, or until it stops growing, breaks or
// leaves the allowed shape. The loop is an object so that a Pause can return
// from it and Continue can resume it where it paused, with all its state.
#include "engine/context.h"
#include "engine/engine_host.h"
#include "engine/fast_simulation.h"
#include "engine/growth_rules.h"
#include "engine/growth_step.h"

#include <functional>
#include <string>

namespace zemlo::engine {

// Where the loop writes the a-N results file while it runs.
class GrowthResultsWriter {
public:
    virtual ~GrowthResultsWriter() = default;
    // Creates RunSettings.anOutputPath, writes its header and the start of
    // the first record.
    virtual void open(EngineContext &ctx) = 0;
    // Completes the start record with the Kmax pair of the first step.
    virtual void completeStartRecord(EngineContext &ctx, double kA, double kC) = 0;
    // A record of the current crack after GrowthRun.recordCount records; it
    // may clear RunSettings.writeAn (and tell the user) when the file is full.
    virtual void writeRecord(EngineContext &ctx, EngineHost &host) = 0;
    // The last record of the current crack and the end record.
    virtual void writeEnd(EngineContext &ctx) = 0;
    // Closes the file, and deletes it when remove is true.
    virtual void close(EngineContext &ctx, bool remove) = 0;
};

// The routines of the loading preparation and of the crack-size search that
// the loop calls, so that a test can put known behaviour in their place.
struct GrowthServices {
    // Sets RunResult.limitSize to the threshold crack (target TolerableCrack).
    std::function<void(EngineContext &)> findLimitCrackSize;
    // Counts the rainflow cycles of the history into LoadSequence.cycleMeans,
    // cycleRanges and GrowthLoop.cyclesPerBlock.
    std::function<void(EngineContext &)> countRainflowCycles;
    // Reduces the loading to the equivalent constant-amplitude cycle.
    std::function<void(EngineContext &)> computeEquivalentStress;
};

// The engine's own routines (the search runs as a growth run's).
GrowthServices defaultGrowthServices();

class GrowCrack {
public:
    enum class Outcome { NotRun, Ended, Paused, Failed };

    GrowCrack(EngineContext &ctx, EngineHost &host, GrowthResultsWriter *writer = nullptr,
              GrowthServices services = defaultGrowthServices());
    virtual ~GrowCrack() = default;
    GrowCrack(const GrowCrack &) = delete;
    GrowCrack &operator=(const GrowCrack &) = delete;

    // Runs the loop: a fresh run when RunState.paused is False, otherwise the
    // continuation of the paused run. Returns at the end of the run or at a
    // pause point.
    void run();
    Outcome outcome() const { return outcome_; }

protected:
    // The steps of the loop, by their place in it.
    enum class Next { Step, Evaluate, PausePoint, End, EndAfterRecords, Return };

    // Seams of the block-repetition and crack-increment methods. The crack
    // increment sets itself up after the equivalent stress (it returns what
    // follows), runs its own steps from the pause point, and block repetition
    // decides at each block end how to go on.
    virtual void setUpCrackIncrement();
    virtual Next crackIncrementStep();
    virtual Next blockRepetitionBlockEnd();
    // The evaluation of a step (F3): the full step of a load cycle; the
    // whole-block steps apply the growth law to the K state of their block.
    virtual StepOutcome evaluateStep() { return EvaluateGrowthStep(ctx_); }
    // A method that runs a part of the run with the loop's state set its
    // own way puts it back when the loop returns (at its end or a pause),
    // and sets it again when a paused run resumes.
    virtual void methodLeaves() {}
    virtual void methodResumes() {}

    // Whether some cycle of the block of the loading at the present crack
    // grows it (past its threshold): asked where a step that stands for the
    // whole block did not grow the crack. Without a method that knows the
    // block's cycles, the step stands for the block: it does not.
    virtual bool blockGrowsAtCrack() { return false; }

    // The cycle whose Kmax stands for the cycles of the step just taken,
    // the largest of them: a cycle-by-cycle step's own cycle; a step that
    // stands for a part of the block takes the block's extremes.
    virtual model::EquivalentCycle stepLargestCycle() { return s_.equivalentCycle; }
    // Whether the step just taken was one load cycle of the block in its
    // order, though the method's steps stand for many (crack increments go
    // cycle by cycle where the block's average no longer holds).
    virtual bool stepIsOneCycle() const { return false; }

    // Ends the run as StepEndsRun decided, alike for every method: the
    // status, the end marker, the message and, at a fracture, the crack
    // where Kmax reaches Kc within the step that crossed it.
    Next endRun(RunEnd how);

    // Parts of the cycle-by-cycle step that the other methods reuse.
    Next evaluateAndAccept();
    Next updateAndTest();
    Next progressAndRecords();
    void setHistoryStart();
    // The next block taken cycle by cycle from its first cycle, as a
    // cycle-by-cycle run goes on at a block end.
    Next nextBlockCycleByCycle();

    EngineContext &ctx_;
    model::ProgramState &s_;
    EngineHost &host_;
    GrowthResultsWriter *writer_;
    GrowthServices services_;

private:
    Next start();
    Next startTrapped();
    Next setUpByMethod();
    Next cycleStep();
    Next pausePoint();
    Next blockEnd();
    void endProcessing(bool skipRecords);
    void restoreLoading();
    // How a run ends that fails: on an error, or on a life beyond the
    // counts (a run-out for a Monte Carlo pass).
    enum class Failure { Error, LifeBeyondCount };
    void fail(const std::string &description, int number, Failure failure = Failure::Error);
    void yield() { host_.yield(s_.runState); }
    float pointAt(std::int32_t index) const;

    // The fracture: whether the crack at a part t (0 to 1) of the last
    // step's growth breaks under `cycle` (the crack, the cycle and the K
    // state put back), and the crack set to where it first breaks under the
    // cycle that broke it.
    bool breaksWithinStep(double t, const model::EquivalentCycle &cycle);
    void placeCrackAtFracture();
    void placeCrackAt(double t);
    // Whether `cycle`, taken whole at the crack of a part t of the last
    // step's growth, carries the crack to where it breaks (its rate without
    // bound, or its Kmax at Kc at the crack it grows to).
    // With `landing`, the growth (depth, half-length) of the cycle up to
    // where it first reaches Kc.
    bool largestCycleBreaksAt(double t, const model::EquivalentCycle &cycle, CrackFront *landing = nullptr);
    // The step just taken breaks the crack within it (StepMayBreakWithin):
    // the crack is put where its cycles first reach Kc, and its count keeps
    // that share of the step's cycles.
    bool endsWithinStep();
    bool placedWithinStep_ = false;
    // The crack before the last crack update (the start of the last step).
    struct StepStart {
        double depth = 0.0, halfLength = 0.0, trueDepth = 0.0, trueHalfLength = 0.0;
        bool set = false;
    };
    StepStart stepStart_;

    Outcome outcome_ = Outcome::NotRun;
    bool swapped_ = false;        // maximum and minimum stress are exchanged for the run
    bool entrySaved_ = false;     // the extremes at the start of the run are kept
    float entryMaxStress_ = 0.0f;
    float entryMinStress_ = 0.0f;
    bool fileOpened_ = false;     // this run created the a-N file
    bool equivalentRun_ = false;  // an "Equiv. Stress" run replaced the loading
    bool grown_ = false;          // a step of this run has passed the tests after the update
    bool fromHistory_ = false;    // a fast simulation's pass followed the recorded path
    FastHistoryRecorder history_; // counts the steps; a fast simulation's recording keeps its path
};

// The buttons of the progress panel. The Pause button reads "&Pause" or
// "&Continue"; pressing it returns its new caption. As "&Continue" it calls
// `resume`, which runs the paused loop again and then the end of the pass.
std::string PressPauseButton(model::RunState &runState, const std::string &caption,
                             const std::function<void()> &resume);
// Break: the loop ends at its next step; a pending pause is ended as by
// "&Continue". Returns the Pause button's new caption.
std::string PressBreakButton(model::RunState &runState, const std::string &pauseCaption,
                             const std::function<void()> &resume);

} // namespace zemlo::engine
