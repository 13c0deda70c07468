#pragma once
// The crack-loading pane of form_main (frm_CLO): the value boxes and labels
// that lie on its picture pic_CLO, the picture's Click, and the drawing of
// the picture on the screen and on paper.
#include "model/state.h"
#include "platform/surface.h"

namespace zemlo::ui {
class FormMain;
}

namespace zemlo::cracktables::gui {

// Moves CLO(0..2), CLOt(0..2) and load_distr(3) onto pic_CLO, adds the
// label SHscal(3) there, and binds the picture's Click.
void buildCrackLoadingPane(ui::FormMain &form, model::ProgramState &state);

// The picture on pic_CLO.
void drawCrackLoadingPane(ui::FormMain &form, model::ProgramState &state);
// The picture on paper (the printer or Printer2).
void drawCrackLoadingPane(ui::FormMain &form, model::ProgramState &state, platform::DrawSurface &paper);

// The Click of pic_CLO: the accepted kind is shown again and the temporary
// view after an S1 or S2 entry ends.
void clickCrackLoadingPicture(ui::FormMain &form, model::ProgramState &state);

} // namespace zemlo::cracktables::gui
