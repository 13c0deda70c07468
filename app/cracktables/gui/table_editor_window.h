#pragma once
// The table editor on form_show: the view through which the editor's
// diagram reaches the window, and the drawing of the editor on the screen
// and on paper.
#include "cracktables/table_editor.h"
#include "model/state.h"
#include "platform/drawing/surface.h"

#include <memory>

namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::cracktables::gui {

// form_show's controls by name for the editor routines, and the window
// parts they use (the Data Services options of form_main, the pictures).
std::unique_ptr<TableEditorWindow> makeTableEditorView(platform::gui::ProgramWindows &forms);

// Binds the tab strip and the two mode options of the editor (once).
void bindTableEditor(platform::gui::ProgramWindows &forms);

// Data Services OK for a distribution table: the action chosen.
void serveDistributionTables(platform::gui::ProgramWindows &forms);

// Back, the close box or Alt+F4 while the editor shows (LeaveTableEditor):
// false while the editor stays.
bool leaveTableEditor(platform::gui::ProgramWindows &forms);

// Draws the editor with its diagram on pic_diag.
void drawTableEditor(platform::gui::ProgramWindows &forms);
// The same on paper: the printer (landscape, page started by the caller)
// or the page image Printer2.
void drawTableEditorPage(platform::gui::ProgramWindows &forms, platform::DrawSurface &page);

} // namespace zemlo::cracktables::gui
