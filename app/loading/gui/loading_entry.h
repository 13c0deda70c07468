#pragma once
// The entry side of the loading panes on form_main: the labels and boxes of
// the distribution pane, the handlers of the history, spectrum and
// distribution boxes and of the crack-loading boxes, the right-click
// display menu of the six pane pictures, and the distribution pane's
// drawing for the window's other commands.
#include "model/state.h"
#include "platform/drawing/surface.h"

namespace zemlo::mainwindow::gui {
class MainWindowContext;
}

namespace zemlo::loading::gui {

// Builds the distribution pane's controls and binds every handler; runs
// once the Miscellanea frame (which owns the display menu) exists.
void bindLoadingEntry(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);

// The distribution histogram of batch b on Pic_Distr.
void drawDistributionPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, model::int16 batch);
// The distribution on paper (the printer or Printer2).
void drawDistributionOnPaper(mainwindow::gui::MainWindowContext &form, model::ProgramState &state,
                             platform::DrawSurface &paper);

} // namespace zemlo::loading::gui
