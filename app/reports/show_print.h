#pragma once
// The printing commands of the second window without the window: which
// routine draws the current view and the main-window picture, which report
// belongs to a view, when the main-window question is asked, and the name
// of the main-window bitmap.
#include "model/state.h"
#include "platform/surface.h"

#include <functional>
#include <string>

namespace zemlo::reports {

// The drawing and report routines the commands call; an empty one does
// nothing (a view whose routine is not there prints an empty page).
struct ShowPrintRoutines {
    using Draw = std::function<void(platform::DrawSurface &)>;
    // The views.
    Draw drawSifDiagram, drawMaxSifDiagram, drawCrackGrowthDiagram, drawGeometry, drawDistributionTable,
        drawMcsResults, drawDistrPdf;
    // The main-window picture.
    Draw drawCrackLoading, drawLoadingSpectrum, drawStressHistory, drawDaDnDiagram, drawCyclicCurve,
        printMiscellanea;
    std::function<bool(const std::string &frame)> mainFrameVisible; // "frm_CLO", "frm_dN"
    // The reports: to the printer (each ends its print job) and to
    // ResultsView.reportFile.
    std::function<void(platform::DrawSurface &printer)> printSummary, printMaxSif, printCrackGrowth;
    std::function<void()> writeSummaryFile, writeMaxSifReport, writeCrackGrowthReport;
    // The lists shown again after their printout.
    std::function<void()> showMaxSifList, showCrackGrowthList;
};

// The view of a-K results from "kvera.res" (not from an a-N file).
bool SifTableView(const model::ProgramState &state);

// Print Screen asks whether to print the main screen too: a-K results from
// "kvera.res", or Monte Carlo results with Print Summary enabled.
bool AsksForMainScreen(const model::ProgramState &state, bool summaryEnabled);

// The views whose printout can carry the main-window picture.
bool CarriesMainPicture(const model::ProgramState &state);

// Draws the current view (UiState.showMode) on the surface.
void DrawShowView(model::ProgramState &state, platform::DrawSurface &surface, const ShowPrintRoutines &routines);

// Draws the picture of the main window's panes after the view: loading and
// material pane by the view, then the geometry (UiState.drawTarget
// MainWindow) and the Miscellanea box.
void DrawMainPicture(model::ProgramState &state, platform::DrawSurface &surface, const ShowPrintRoutines &routines);

// Print Summary of the view to the printer or to the report file; false for
// a view that has none.
bool PrintViewSummary(model::ProgramState &state, platform::DrawSurface &printer, const ShowPrintRoutines &routines);
bool WriteViewSummary(model::ProgramState &state, const ShowPrintRoutines &routines);

// The filter of Print Summary to File.
std::string SummaryFileFilter(const model::ProgramState &state);

} // namespace zemlo::reports
