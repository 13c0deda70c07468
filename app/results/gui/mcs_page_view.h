#pragma once
// The Monte Carlo results page of form_show: the page on pic_diag and
// pic_diag1, its labels and boxes inside pic_diag, and the page on paper.
#include "model/state.h"
#include "platform/drawing/surface.h"

class QMainWindow;
namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::results::gui {

// Turns form_show into the Monte Carlo results page of McsResults.fileName
// (read by ReadMcsResults) and draws it.
void showMcsResults(platform::gui::ProgramWindows &forms);

// The page on paper: the printer (page started by the caller) or the page
// image Printer2, as both surfaces.
void drawMcsPage(platform::gui::ProgramWindows &forms, platform::DrawSurface &page);

// form_show's load: the result labels and boxes follow the layout factors.
void scaleResultLabels(QMainWindow &show, const model::LayoutScale &scale);

} // namespace zemlo::results::gui
