#pragma once
// The window side of the reports: Print Summary of the main window (to the
// printer and to a file) and the SIF-against-crack list of form_show.
#include "reports/summary.h"

#include <functional>

namespace zemlo::ui {
class Forms;
class FormMain;
} // namespace zemlo::ui

namespace zemlo::reports::gui {

// The reader of the rows of "kvera.res" that the reports use; throws a
// RuntimeError (with its message) when the file cannot be read.
using SifRowsReader = std::function<SifRows(const model::ProgramState &)>;
void setSifRowsReader(SifRowsReader reader);

// The summary's outside values: today's date, the fit caption of the
// results page (the window is created first) and the table reader.
SummaryInputs summaryInputs(ui::Forms &forms);

// The SIF-against-crack list in form_show (the end of a K-a diagram run).
// A table that cannot be read shows its message and leaves the window alone.
void showSifTable(ui::Forms &forms);

// The max-SIF list of ResultsView.anFile in form_show (the Numeric command
// of the a-K view, and after its printout). A refused or unreadable file
// shows its message and leaves the window alone.
void showMaxSifList(ui::Forms &forms);

class ShowPrintWindow;
// The printing commands of form_show that bindReports made.
ShowPrintWindow &showPrintWindow(ui::FormMain &main);

// Fills the print and run seams of the main window with the reports.
void bindReports(ui::FormMain &main, ui::Forms &forms);

} // namespace zemlo::reports::gui
