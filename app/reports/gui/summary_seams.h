#pragma once
// The main window's Print Summary commands bound to the summary of the
// reports: the date of today and the fit caption of the Monte Carlo page.
namespace zemlo::ui {
class Forms;
}
namespace zemlo::shell::gui {
struct PrintWindowSeams;
}

namespace zemlo::reports {
struct SummaryValues;
}

namespace zemlo::reports::gui {

// Today's date and the fit caption of the Monte Carlo page.
SummaryValues summaryValues(ui::Forms &forms);

void installSummarySeams(shell::gui::PrintWindowSeams &seams, ui::Forms &forms);

} // namespace zemlo::reports::gui
