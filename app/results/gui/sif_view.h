#pragma once
// The K diagrams of form_show's geometry frame on pic_geom: K and F against
// crack size from the a-K table, and the maximum K of an a-N results file.
#include "platform/surface.h"

namespace zemlo::ui {
class Forms;
}

namespace zemlo::results::gui {

// On pic_geom (the window laid out for the diagram).
void drawSifView(ui::Forms &forms);
void drawMaxSifView(ui::Forms &forms);

// On paper: the printer (landscape, page started by the caller) or the page
// image Printer2.
void drawSifPage(ui::Forms &forms, platform::DrawSurface &page);
void drawMaxSifPage(ui::Forms &forms, platform::DrawSurface &page);

} // namespace zemlo::results::gui
