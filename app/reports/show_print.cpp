#include "reports/show_print.h"


namespace zemlo::reports {

using namespace zemlo::model;

namespace {

void call(const ShowPrintRoutines::Draw &draw, platform::DrawSurface &surface)
{
    if (draw)
        draw(surface);
}

bool visible(const ShowPrintRoutines &r, const char *frame) { return r.mainFrameVisible && r.mainFrameVisible(frame); }

} // namespace

bool SifTableView(const ProgramState &s)
{
    return s.uiState.showMode == ShowMode::AkResults && !s.resultsView.fromANFile;
}

bool AsksForMainScreen(const ProgramState &s, bool summaryEnabled)
{
    return (summaryEnabled && s.uiState.showMode == ShowMode::McsResults) || SifTableView(s);
}

bool CarriesMainPicture(const ProgramState &s) { return SifTableView(s) || s.uiState.showMode == ShowMode::McsResults; }

void DrawShowView(ProgramState &s, platform::DrawSurface &surface, const ShowPrintRoutines &r)
{
    switch (s.uiState.showMode) {
    case ShowMode::AkResults:
        call(s.resultsView.fromANFile ? r.drawMaxSifDiagram : r.drawSifDiagram, surface);
        break;
    case ShowMode::AnResults:
        call(r.drawCrackGrowthDiagram, surface);
        break;
    case ShowMode::GeometryView:
        call(r.drawGeometry, surface);
        break;
    case ShowMode::TableEditor:
        call(r.drawDistributionTable, surface);
        break;
    case ShowMode::McsResults:
        call(r.drawMcsResults, surface);
        break;
    case ShowMode::Distribution:
        call(r.drawDistrPdf, surface);
        break;
    default:
        break;
    }
}

void DrawMainPicture(ProgramState &s, platform::DrawSurface &surface, const ShowPrintRoutines &r)
{
    if (s.uiState.showMode == ShowMode::AkResults) {
        call(visible(r, "frm_CLO") ? r.drawCrackLoading : r.drawLoadingSpectrum, surface);
        call(visible(r, "frm_dN") ? r.drawDaDnDiagram : r.drawCyclicCurve, surface);
    } else if (s.uiState.showMode == ShowMode::McsResults) {
        call(s.mcsResults.loadingKind <= 1 ? r.drawStressHistory : r.drawLoadingSpectrum, surface);
        call(r.drawDaDnDiagram, surface);
    }
    s.uiState.drawTarget = DrawTarget::MainWindow;
    call(r.drawGeometry, surface);
    call(r.printMiscellanea, surface);
}

bool PrintViewSummary(ProgramState &s, platform::DrawSurface &printer, const ShowPrintRoutines &r)
{
    auto run = [&](const std::function<void(platform::DrawSurface &)> &print, const std::function<void()> &show) {
        if (print)
            print(printer);
        if (show)
            show();
        return true;
    };
    switch (s.uiState.showMode) {
    case ShowMode::AkResults:
        return s.resultsView.fromANFile ? run(r.printMaxSif, r.showMaxSifList) : run(r.printSummary, {});
    case ShowMode::AnResults:
        return run(r.printCrackGrowth, r.showCrackGrowthList);
    case ShowMode::McsResults:
        return run(r.printSummary, {});
    default:
        return false;
    }
}

bool WriteViewSummary(ProgramState &s, const ShowPrintRoutines &r)
{
    auto run = [](const std::function<void()> &write) {
        if (write)
            write();
        return true;
    };
    switch (s.uiState.showMode) {
    case ShowMode::AkResults:
        return run(s.resultsView.fromANFile ? r.writeMaxSifReport : r.writeSummaryFile);
    case ShowMode::AnResults:
        return run(r.writeCrackGrowthReport);
    case ShowMode::McsResults:
        return run(r.writeSummaryFile);
    default:
        return false;
    }
}

std::string SummaryFileFilter(const ProgramState &s)
{
    return s.uiState.showMode == ShowMode::AkResults ? "ZEMLO Results a-K (*.txt)|*.txt"
                                                     : "ZEMLO Results a-N (*.txt)|*.txt";
}

} // namespace zemlo::reports
