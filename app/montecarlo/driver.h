#pragma once
// The run driver behind every Calculate: one pass of the life computation for
// a deterministic run; for a probabilistic run a nominal pass and one pass
// per sample with the random inputs sampled, one result value per pass in the
// results file "zp4pl.res", and at the end the read-back, the fit and the
// results page.
//
// The driver knows the life computation and the windows only through two
// small interfaces: RunPass (one pass, and the continuation of a paused
// one) and RunView (the few controls a run touches). Messages go to the
// platform host.
#include "model/state.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zemlo::engine {
class AnalysisPass;
}

namespace zemlo::montecarlo {

// Where a run stands. While a run is running or paused the commands that
// would change its data or start another run are refused; UiState.idle is 1
// exactly when the phase is Idle.
enum class RunPhase { Idle, Running, Paused };

struct RunControl {
    RunPhase phase = RunPhase::Idle;
    bool probabilistic = false; // the run going (or paused) is a probabilistic one

    bool idle() const { return phase == RunPhase::Idle; }
    // Commands that change the problem, open or save jobs, or start a run.
    bool acceptsCommands() const { return phase == RunPhase::Idle; }
};

// What a pass of the life computation reports when it returns.
enum class PassOutcome {
    Completed, // the pass ended (normally, by Break, or by its own stop rules)
    Paused,    // the growth loop paused and waits to be continued
};

// One pass of the life computation on the program's state.
class RunPass {
public:
    virtual ~RunPass() = default;
    // A pass of the current input for the committed target.
    virtual PassOutcome run() = 0;
    // Continues a paused pass (the growth loop from its pause point, then the
    // end of the growth run).
    virtual PassOutcome resume() = 0;
};

// A pass made of two callables (tests, benchmarks, adapters).
class FunctionPass : public RunPass {
public:
    FunctionPass(std::function<PassOutcome()> run, std::function<PassOutcome()> resume = {})
        : run_(std::move(run)), resume_(std::move(resume)) {}
    PassOutcome run() override { return run_(); }
    PassOutcome resume() override { return resume_ ? resume_() : PassOutcome::Completed; }

private:
    std::function<PassOutcome()> run_;
    std::function<PassOutcome()> resume_;
};

// The engine's life computation pass behind the driver's interface.
class EnginePass : public RunPass {
public:
    explicit EnginePass(engine::AnalysisPass &pass) : pass_(pass) {}
    PassOutcome run() override;
    PassOutcome resume() override;

private:
    engine::AnalysisPass &pass_;
};

// The controls of the two windows that a run touches. Every call has a do-
// nothing default, so a host without windows needs to implement nothing.
class RunView {
public:
    virtual ~RunView() = default;
    // Hourglass (true) or default mouse pointer.
    virtual void setBusy(bool) {}
    // Lets the desktop handle pending events; Break and "&Brake" set
    // runState.breakRequested while it does.
    virtual void processEvents(model::RunState &) {}
    // The two labels of the limit crack size lose their captions.
    virtual void clearLimitLabels() {}
    // The fit caption of the results page ("Fit:  No Fit").
    virtual void showFitCaption(const std::string &) {}
    // The sample-size box shows the passes still to run (N at the end).
    virtual void showPassesToRun(std::int32_t) {}
    // The result line shows the reference result of the nominal pass; the
    // Miscellanea picture is cleared first when clearPanel is true.
    virtual void showReferenceResult(const std::string &, bool /*clearPanel*/) {}
    // The Break button moves beside the progress panel, or is hidden.
    virtual void placeBreakButton() {}
    virtual void hideBreakButton() {}
    // The Monte Carlo options frame is hidden.
    virtual void hideMcsOptions() {}
    // The Run menu is enabled.
    virtual void enableRunMenu() {}
    // "Show &Last" of the results menu.
    virtual void enableShowLast(bool) {}
    // The results page of the second window, with Print Summary.
    virtual void showMcsResults() {}
};

// Random-start offset of a run: 10 x r x s with r from the platform's
// general random function and s the seconds of the current time.
float RandomStartOffset();

struct RunDriverOptions {
    // The random-start offset when "Random Start" is on (tests fix it).
    std::function<float()> randomStartOffset = RandomStartOffset;
};

// Runs the calculation of the current problem. Called with the control idle;
// refuses (returns at once) otherwise. Leaves the phase Paused when a
// deterministic pass paused, otherwise Idle. Errors of the results file and
// of a pass end the run in order with a message.
void RunCalculation(model::ProgramState &s, RunControl &control, RunPass &pass, RunView &view,
                    const RunDriverOptions &options = {});

// "&Continue" of a paused deterministic run: the pass goes on from its pause
// point. Leaves the phase Paused when it pauses again, otherwise Idle.
void ContinueRun(model::ProgramState &s, RunControl &control, RunPass &pass, RunView &view);

// "&Pause" of the progress panel: only a running deterministic run pauses.
// Returns whether the request was taken.
bool RequestPause(model::ProgramState &s, const RunControl &control);

// "&Break" of the progress panel and "&Brake" of the options frame: the run
// stops at its next test. A paused run is continued so that it ends.
void RequestBreak(model::ProgramState &s, RunControl &control, RunPass &pass, RunView &view);

// OK of the Monte Carlo options frame: starts the probabilistic run (nothing
// while one runs) and afterwards, unless the run paused, puts back level 1 of
// the loading that Calculate saved.
void McsOptionsOk(model::ProgramState &s, RunControl &control, RunPass &pass, RunView &view,
                  const RunDriverOptions &options = {});

// The second button of the options frame: "&Brake" while a run goes,
// "&Cancel" (frame hidden, no run) otherwise.
void McsOptionsBrakeOrCancel(model::ProgramState &s, RunControl &control, RunPass &pass,
                             RunView &view);

} // namespace zemlo::montecarlo
