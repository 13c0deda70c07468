#pragma once
// The Loading Database frame (frm_Load_Dbase): one batch of the loading
// database shown at a time in the display units of the problem, stepping
// through the batches, the batch box, Close, and the previews of the
// batch's history and spectrum beside it.
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

#include <functional>

namespace zemlo::loading {

// Fills the frame with batch n (E below 2 becomes 210000 first); the previews
// count as hidden again (caption "&Show", Close the default button).
void ShowLoadingRecord(model::ProgramState &state, platform::ControlView &view, model::int16 n);

// Next and Previous, wrapping at the ends; they hide the preview frames.
void NextLoadingRecord(model::ProgramState &state, platform::ControlView &view);
void PreviousLoadingRecord(model::ProgramState &state, platform::ControlView &view);

// The batch box lost the focus: the number at the start of its text, to the
// nearest integer (halves to even). Out of 1..batchCount: a beep and the
// shown batch again. The preview frames stay.
void LeaveLoadingRecordBox(model::ProgramState &state, platform::ControlView &view);

// Close: back to Data Services (Run > Calculate enabled when the problem is
// ready and the fatigue pane is shown).
void CloseLoadingDatabase(model::ProgramState &state, platform::ControlView &view);

// The preview pictures (Show sizes them to their frames).
struct PreviewSurfaces {
    platform::DrawSurface *history = nullptr;
    platform::DrawSurface *spectrum = nullptr;
    platform::DrawSurface *distribution = nullptr;
    // Draws the distribution preview.
    std::function<void(model::ProgramState &, platform::DrawSurface &, model::int16)> drawDistribution;
};

// Show / Hide: hides shown previews, or reads the batch's history (a refused
// file stops here with the reader's message, nothing else changes), places
// the three frames and draws the previews that apply.
void ToggleLoadingPreviews(model::ProgramState &state, platform::ControlView &view, PreviewSurfaces &pictures);

} // namespace zemlo::loading
