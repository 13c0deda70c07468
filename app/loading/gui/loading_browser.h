#pragma once
// The Loading Database frame on the window: its labels, batch box and
// buttons, the three preview frames with their pictures, and the binding of
// the buttons to the browser's routines.
#include "model/state.h"

namespace zemlo::ui {
class FormMain;
}

namespace zemlo::loading::gui {

void buildLoadingBrowser(ui::FormMain &form, model::ProgramState &state);

// ShowLoadingRecord on the window's frame.
void showLoadingRecord(ui::FormMain &form, model::ProgramState &state, model::int16 batch);

} // namespace zemlo::loading::gui
