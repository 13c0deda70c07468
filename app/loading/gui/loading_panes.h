#pragma once
// The loading panes of form_main on the window: the labels and boxes that
// lie on Pic_Hist (history) and Pic_Spectr (spectrum), and the drawing of
// those panes through the form's control view.
#include "model/state.h"
#include "platform/drawing/surface.h"

namespace zemlo::mainwindow::gui {
class MainWindowContext;
}

namespace zemlo::loading::gui {

// Builds the pane controls at their design places (the scaling-factor tags
// load_distr(0) and (1) and the block count SSNt move onto the pictures).
void buildLoadingPanes(mainwindow::gui::MainWindowContext &form);

// The history diagram of batch b on Pic_Hist; the spectrum on Pic_Spectr.
void drawHistoryPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, model::int16 batch);
void drawSpectrumPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, model::int16 batch);
// The pane of the loading kind, shown (the history or the spectrum); the
// job open's redraw leaves the two-value bound out.
void showLoadingPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state,
                     bool boundSecondValue = true);
// The visible loading pane on paper (the printer or Printer2).
void drawLoadingPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, platform::DrawSurface &paper);

} // namespace zemlo::loading::gui
