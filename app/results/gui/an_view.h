#pragma once
// The a-N results view of form_show: the a-N diagram and its input-data
// panel on pic_diag and pic_diag1.
#include "model/state.h"
#include "platform/drawing/surface.h"

namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::results::gui {

// Draws the diagram of ResultsView.anFile on form_show's two pictures.
void drawCrackGrowthView(platform::gui::ProgramWindows &forms);

// The same diagram on paper: the printer (landscape, page started by the
// caller) or the page image Printer2, as both surfaces.
void drawCrackGrowthPage(platform::gui::ProgramWindows &forms, platform::DrawSurface &page);

} // namespace zemlo::results::gui
