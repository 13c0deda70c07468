#pragma once
// Defining the problem: opening the "Analysis Options" frame on the
// committed options, its Cancel, its OK (the commit of the pending options
// into the options that the whole program reads, with the menus, panes and
// Monte Carlo switches brought into line), the same refresh after a job file
// was read, and the input sequence that the Next buttons and Run >
// "Check/Change &Input Data..." lead through.
//
// Everything the routines set on the main window goes to the main-window
// model; the panes, diagrams and frames of other parts are reached through
// the seams.
#include "mainwindow/main_window_model.h"
#include "mainwindow/miscellanea.h"
#include "mainwindow/seams.h"
#include "model/state.h"
#include "problem/analysis_frame.h"
#include "problem/mcs_coupling.h"

namespace zemlo::problem {

inline constexpr const char *kMainCaption = "Zemlo  -  Fatigue Life Analysis Program";

class ProblemDefinition {
public:
    ProblemDefinition(model::ProgramState &state, mainwindow::MainWindowModel &window, mainwindow::ProblemSeams &seams);
    ProblemDefinition(const ProblemDefinition &) = delete;
    ProblemDefinition &operator=(const ProblemDefinition &) = delete;

    // Analysis > "Define &Problem..." (and the window's Problem_def).
    void ShowAnalysisOptions();
    // "&Cancel" of the frame.
    void CancelAnalysisOptions();
    // "&OK" of the frame.
    void CommitAnalysisOptions();
    // After a job file has been read: the menus, labels and pointers for the
    // committed options that the file supplied.
    void ApplyAnalysisOptions();

    // Whether the committed loading allows a run (InputState.loadingReady).
    void UpdateLoadingPresent();
    // Caption, tool tip and enabled state of the two Next buttons, from the
    // pending or from the committed options.
    void UpdatePendingNextButtons();
    void UpdateNextButtons();

    // "Next " of the frame: the commit, then the next step.
    void clickAnalysisNext();
    // The step that is missing, from the committed options: Data Services
    // for the residual-stress table or for the loading, Run > "&Calculate"
    // while the material pane is shown, else Check/Change Input Data.
    void nextStep();
    // Run > "Check/Change &Input Data...".
    void clickCalculations();

    AnalysisFrame frame;
    McsSwitchCoupling mcs;
    // The Miscellanea panel, whose result lines the opening and Check/Change
    // Input Data hide (none: nothing to hide).
    mainwindow::MiscellaneaPanel *miscellanea = nullptr;
    // Hides the result line, the final aspect ratio and the allowable crack size.
    void hideResults();

private:
    // The Monte Carlo boxes enabled for the committed target. For a new
    // target the switches that do not apply to it are cleared; for the same
    // target only those that a random input rules out (a random Kth or Kc is
    // not neglected): an untouched OK changes no switch.
    void armMcsBoxes(bool newTarget);
    void runMenu();
    void nextButtons(int target, int loadingKind, int residualStress);
    model::ProgramState &s_;
    mainwindow::MainWindowModel &w_;
    mainwindow::ProblemSeams &seams_;
};

} // namespace zemlo::problem
