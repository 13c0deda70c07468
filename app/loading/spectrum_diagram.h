#pragma once
// The block spectrum (or constant-amplitude loading) of the current loading:
// the levels of one block as bars over the cumulative cycle count, drawn
// from the database batch normalised to its maximum range, on Pic_Spectr,
// the printer or the page image Printer2. On the screen it also lays out
// frm_Spectr and places and fills the pane's labels and boxes; on paper it
// prints the captions those controls hold.
#include "platform/drawing/diagram_support.h"

namespace zemlo::loading {

// Nothing happens for a batch without levels unless the loading is
// Constant. Rewrites InputState.spectrumDescending.
void drawLoadingSpectrum(model::ProgramState &state, platform::DrawSurface &surface, platform::ControlView &view,
                         model::int16 batch);

// The browser's outline preview of batch b on `picture`, which the window
// has sized (0.96 by 0.9 of frm_SpectrSH).
void drawSpectrumPreview(model::ProgramState &state, platform::DrawSurface &picture, model::int16 batch);

} // namespace zemlo::loading
