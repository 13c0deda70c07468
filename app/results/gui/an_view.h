#pragma once
// The a-N results view of form_show: the a-N diagram and its input-data
// panel on pic_diag and pic_diag1.
#include "model/state.h"
#include "platform/surface.h"

namespace zemlo::ui {
class Forms;
}

namespace zemlo::results::gui {

// Shows form_show with the a-N diagram of ResultsView.anFile (the a-N Open
// File command of form_main and the end of a run that wrote an a-N file).
void showCrackGrowthResults(ui::Forms &forms);

// Draws the diagram of ResultsView.anFile on form_show's two pictures.
void drawCrackGrowthView(ui::Forms &forms);

// The same diagram on paper: the printer (landscape, page started by the
// caller) or the page image Printer2, as both surfaces.
void drawCrackGrowthPage(ui::Forms &forms, platform::DrawSurface &page);

} // namespace zemlo::results::gui
