#pragma once
// The main window's Print Summary commands bound to the summary of the
// reports: the date of today and the fit caption of the Monte Carlo page.
#include "reports/summary.h"

namespace zemlo::platform::gui {
class ProgramWindows;
}
namespace zemlo::commands::gui {
struct PrintWindowSeams;
}

namespace zemlo::reports::gui {

// Today's date and, in a probabilistic analysis, the caption of Res_prob(1).
SummaryValues currentSummaryValues(platform::gui::ProgramWindows &forms);

void installSummarySeams(commands::gui::PrintWindowSeams &seams, platform::gui::ProgramWindows &forms);

} // namespace zemlo::reports::gui
