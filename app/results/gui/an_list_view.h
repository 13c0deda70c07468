#pragma once
// The a-N list and printout on form_show: List1 under its heading Label1 in
// frm_geom, the window shown modally.
#include "platform/drawing/surface.h"

namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::results::gui {

// Mode 0: the list. Mode 1: the printout on `printer` (the caller's printer
// surface, page started), then the window.
void listCrackGrowthResults(platform::gui::ProgramWindows &forms, int mode, platform::DrawSurface *printer = nullptr);

} // namespace zemlo::results::gui
