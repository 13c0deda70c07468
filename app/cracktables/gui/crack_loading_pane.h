#pragma once
// The crack-loading pane of form_main (frm_CLO): the value boxes and labels
// that lie on its picture pic_CLO, and the drawing of the picture on the
// screen and on paper. (The picture's Click and the boxes' entry belong to
// the loading entry, loading/gui/loading_entry.*.)
#include "model/state.h"
#include "platform/drawing/surface.h"

namespace zemlo::mainwindow::gui {
class MainWindowContext;
}

namespace zemlo::cracktables::gui {

// Moves CLO(0..2), CLOt(0..2) and load_distr(3) onto pic_CLO, adds the
// label SHscal(3) there.
void buildCrackLoadingPane(mainwindow::gui::MainWindowContext &form);

// The picture on pic_CLO.
void drawCrackLoadingPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);
// The picture on paper (the printer or Printer2).
void drawCrackLoadingPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state,
                          platform::DrawSurface &paper);

} // namespace zemlo::cracktables::gui
