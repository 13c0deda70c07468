/*
 * Gathers the values the summary can't take from the program state and wires the main window's two
 * summary commands to them. The values are collected anew at each command, so date and caption
 * match the moment of printing; forms is captured by reference and must outlive the seams.
 */
#include "reports/gui/summary_seams.h"

#include "commands/gui/print_window.h"
#include "platform/gui/program_windows.h"
#include "platform/numbers/numtext.h"
#include "reports/sif_table.h"
#include "reports/summary.h"

#include <QLabel>

namespace zemlo::reports::gui {

using platform::gui::find;

SummaryValues currentSummaryValues(platform::gui::ProgramWindows &forms)
{
    SummaryValues v;
    v.date = platform::dateText();
    // The fit caption stands on the Monte Carlo page (the window is made
    // when it does not exist yet).
    if (forms.state.analysisOptions.analysisKind == model::AnalysisKind::Probabilistic) {
        QMainWindow &show = forms.showWindow();
        // Without this label fitCaption keeps the default of SummaryValues.
        if (auto *label = find<QLabel>(show, "Res_prob", 1))
            v.fitCaption = label->text().toStdString();
    }
    return v;
}

void installSummarySeams(commands::gui::PrintWindowSeams &seams, platform::gui::ProgramWindows &forms)
{
    seams.printSummary = [&forms](model::ProgramState &s, platform::DrawSurface &printer) {
        PrintSummary(s, printer, currentSummaryValues(forms), SifTableSection);
    };
    seams.writeSummaryFile = [&forms](model::ProgramState &s, const std::string &path) {
        WriteSummaryFile(s, path, currentSummaryValues(forms), SifTableSection);
    };
}

} // namespace zemlo::reports::gui
