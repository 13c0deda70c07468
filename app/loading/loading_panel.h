#pragma once
// The loading pane of the current loading kind: the history pane for a
// history, the spectrum pane for any other kind.
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

namespace zemlo::loading {

// Draws the pane of LoadingData.batch on its picture (history on `history`,
// else the spectrum on `spectrum`), shows it and hides the other two loading
// panes (frm_CLO is left as it is); then, in the two-value entry mode and
// when `boundSecondValue`, bounds the second value by the first (the drawing
// shows the values before). The job open redraws without the bound.
void showLoadingPanel(model::ProgramState &state, platform::ControlView &view, platform::DrawSurface &history,
                      platform::DrawSurface &spectrum, bool boundSecondValue = true);

} // namespace zemlo::loading
