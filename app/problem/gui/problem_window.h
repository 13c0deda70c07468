#pragma once
// The problem-definition routines on the main window: the "Analysis Options"
// frame with its option buttons, JX box, prompt and buttons, built into the
// frame that the window provides; the window's mirror of the main-window
// model; and the commands Analysis > "Define &Problem..." and Run >
// "Check/Change &Input Data...".
#include "mainwindow/gui/window_mirror.h"
#include "mainwindow/main_window_model.h"
#include "mainwindow/seams.h"
#include "model/state.h"
#include "problem/problem_definition.h"

#include <memory>

class QWidget;

namespace zemlo::problem::gui {

class ProblemWindow {
public:
    ProblemWindow(model::ProgramState &state, mainwindow::MainWindowModel &model, mainwindow::ProblemSeams &seams,
                  QWidget *window, QWidget *client);

    // After the window's load event: the model takes over what it shows.
    void adoptWindow() { mirror_.adoptWindow(); }

    ProblemDefinition &routines() { return routines_; }
    mainwindow::gui::WindowMirror &mirror() { return mirror_; }

private:
    void buildAnalysisFrame();
    void bind();
    void applyFrame();
    model::ProgramState &state_;
    mainwindow::MainWindowModel &model_;
    QWidget *window_;
    QWidget *client_;
    mainwindow::gui::WindowMirror mirror_;
    ProblemDefinition routines_;
};

} // namespace zemlo::problem::gui
