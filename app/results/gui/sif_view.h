#pragma once
// The K diagrams of form_show's geometry frame on pic_geom: K and F against
// crack size from the a-K table, and the maximum K of an a-N results file.
#include "platform/drawing/surface.h"

namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::results::gui {

// On pic_geom (the window laid out for the diagram).
void drawSifView(platform::gui::ProgramWindows &forms);
void drawMaxSifView(platform::gui::ProgramWindows &forms);

// On paper: the printer (landscape, page started by the caller) or the page
// image Printer2.
void drawSifPage(platform::gui::ProgramWindows &forms, platform::DrawSurface &page);
void drawMaxSifPage(platform::gui::ProgramWindows &forms, platform::DrawSurface &page);

} // namespace zemlo::results::gui
