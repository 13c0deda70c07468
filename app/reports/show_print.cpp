/*
 * Carries out the print, file and copy commands of the results window by choosing, from
 * UiState.showMode, which of the caller's routines run and on which surface. Both forms of Print
 * Screen take the same path: ask about the main window's picture, draw the view, then add that
 * picture if wanted. AkResults covers two kinds of data, told apart by ResultsView.fromANFile, and
 * the choice of drawing, summary and report follows that flag. The window object supplies the
 * documents and the page image that this code fills.
 */
#include "reports/show_print.h"

#include "reports/bitmap_names.h"
#include "platform/files/textfile.h"

#include <exception>

namespace zemlo::reports {

using model::ShowMode;

namespace {

// A routine the window side left empty is skipped, and the surface stays as it was.
void call(const ShowViewRoutines::Draw &draw, platform::DrawSurface &s)
{
    if (draw)
        draw(s);
}
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

// True when the K values come from the a-K table rather than an a-N results file; only this kind
// of AkResults can bring the main window's picture along.
bool akFromTable(const model::ProgramState &s)
{
    return s.uiState.showMode == ShowMode::AkResults && !s.resultsView.fromANFile;
}

// Views that can add the main window's picture.
bool withMainPicture(const model::ProgramState &s)
{
    return akFromTable(s) || s.uiState.showMode == ShowMode::McsResults;
}

// The main-window question, or No when the view does not ask it.
bool askMainScreen(const model::ProgramState &s, ShowPrintWindow &window)
{
    const bool mcs = s.uiState.showMode == ShowMode::McsResults;
    // The a-K table view asks whatever printSummaryEnabled says; McsResults asks only while it is
    // true.
    if (!((window.printSummaryEnabled() && mcs) || akFromTable(s)))
        return false;
    if (mcs)
        window.showOverMain();
    // 6 is the message box's answer for Yes.
    return platform::messageBox(kMainScreenQuestion, platform::Buttons::YesNo, platform::Icon::Question,
                                kPrintingResultsTitle) == 6;
}

} // namespace

void DrawShowView(const model::ProgramState &s, const ShowViewRoutines &v, platform::DrawSurface &surface)
{
    switch (s.uiState.showMode) {
    case ShowMode::AkResults:
        call(s.resultsView.fromANFile ? v.drawMaxSifDiagram : v.drawSifDiagram, surface);
        break;
    case ShowMode::AnResults:
        call(v.drawCrackGrowthDiagram, surface);
        break;
    case ShowMode::GeometryView:
        call(v.drawGeometry, surface);
        break;
    case ShowMode::TableEditor:
        call(v.drawDistributionTable, surface);
        break;
    case ShowMode::McsResults:
        call(v.drawMcsResults, surface);
        break;
    case ShowMode::Distribution:
        call(v.drawDistrPdf, surface);
        break;
    default:
        break;
    }
}

void DrawMainScreenPicture(model::ProgramState &s, const shell::ScreenPage &page, platform::DrawSurface &surface)
{
    // Without a visible routine each frame counts as hidden, so AkResults then draws the loading
    // spectrum and the cyclic curve.
    const auto visible = [&](const char *frame) { return page.visible && page.visible(frame); };
    if (s.uiState.showMode == ShowMode::AkResults) {
        call(visible("frm_CLO") ? page.drawCrackLoading : page.drawLoadingSpectrum, surface);
        call(visible("frm_dN") ? page.drawDaDnDiagram : page.drawCyclicCurve, surface);
    } else {
        call(s.mcsResults.loadingKind <= 1 ? page.drawStressHistory : page.drawLoadingSpectrum, surface);
        call(page.drawDaDnDiagram, surface);
    }
    // The draw target stays on MainWindow after the return.
    s.uiState.drawTarget = model::DrawTarget::MainWindow;
    call(page.drawGeometry, surface);
    call(page.printMiscellanea, surface);
}

void ShowPrintSetup(ShowPrintWindow &window)
{
    const platform::PrintSetup chosen = platform::host().printSetup();
    if (!chosen.accepted)
        return; // Cancel changes nothing
    window.setup() = chosen;
    // Has to follow the assignment, so that the count comes from the setup just chosen.
    shell::takeCopyCount(window.setup().copies);
}

void ShowPrintScreenToPrinter(model::ProgramState &s, const ShowViewRoutines &views, const shell::ScreenPage &page,
                              ShowPrintWindow &window)
{
    // Asked once, ahead of the loop, so each copy follows the same answer.
    const bool yes = askMainScreen(s, window);
    const int copies = shell::takeCopyCount(window.setup().copies);
    for (int c = 0; c < copies; ++c) {
        platform::DrawSurface *doc = window.beginDocument(true);
        // Without a document the remaining copies are dropped; beginDocument has already shown the
        // reason.
        if (!doc)
            return;
        DrawShowView(s, views, *doc);
        // The main picture is a document of its own: the view's document ends first, and the
        // endDocument after this block closes whichever one is open.
        if (yes && withMainPicture(s)) {
            window.endDocument();
            doc = window.beginDocument(true);
            if (!doc)
                return;
            DrawMainScreenPicture(s, page, *doc);
        }
        window.endDocument();
    }
}

void ShowPrintScreenToFile(model::ProgramState &s, const ShowViewRoutines &views, const shell::ScreenPage &page,
                           ShowPrintWindow &window)
{
    const bool yes = askMainScreen(s, window);
    platform::FileDialogRequest request;
    request.filter = "Bitmap (*.bmp)|*.bmp";
    const std::string path = platform::host().saveFileDialog(request);
    if (path.empty())
        return;
    window.setBusy(true);
    platform::processEvents();
    // True when the file was written. A false result and a standard exception both end in one
    // message and a false return, but only the exception adds a reason after the name.
    const auto save = [&](const std::string &name) {
        std::string reason;
        try {
            if (window.savePageImage(name))
                return true;
        } catch (const platform::RuntimeError &e) {
            reason = "\n" + platform::fileErrorReason(e, name);
        } catch (const std::exception &e) {
            reason = "\n" + platform::errorTextWithoutPath(e, name);
        }
        platform::messageBox("Can't write the bitmap file " + name + "." + reason, platform::Buttons::OK,
                             platform::Icon::Warning, kPrintingResultsTitle);
        return false;
    };
    // There is one page image, and pageImage clears it, so the view must be saved before the main
    // picture is drawn. A failed first save skips the main picture as well.
    DrawShowView(s, views, window.pageImage(window.showWidth(), window.showHeight()));
    if (save(path) && yes && withMainPicture(s)) {
        const std::string name = MainScreenBitmapName(path);
        // An existing picture is replaced only when the user agrees.
        const bool replace = !window.fileExists(name) ||
                             platform::messageBox(name + " already exists.\rDo you want to replace it?",
                                                  platform::Buttons::YesNo, platform::Icon::Warning,
                                                  kPrintingResultsTitle) == 6;
        if (replace) {
            if (s.uiState.showMode == ShowMode::McsResults)
                window.showOverMain();
            platform::messageBox(kMainScreenToFile + name, platform::Buttons::OK, platform::Icon::Information,
                                 kPrintingResultsTitle);
            DrawMainScreenPicture(s, page, window.pageImage(window.mainWidth(), window.mainHeight()));
            save(name);
        }
    }
    // A failed write gets here too, because save turns standard exceptions into messages, and the
    // busy state ends.
    window.setBusy(false);
}

void ShowPrintSummaryToPrinter(model::ProgramState &s, const ShowViewRoutines &v, ShowPrintWindow &window)
{
    shell::takeCopyCount(window.setup().copies);
    const int mode = s.uiState.showMode;
    // These point into v, so the chosen routine is not copied; list stays null for a view that has
    // no list to run afterwards.
    const ShowViewRoutines::Draw *print = nullptr;
    const std::function<void()> *list = nullptr;
    if (mode == ShowMode::McsResults || akFromTable(s))
        print = &v.printSummary;
    else if (mode == ShowMode::AkResults) {
        print = &v.printMaxSif;
        list = &v.listMaxSif;
    } else if (mode == ShowMode::AnResults) {
        print = &v.printCrackGrowthList;
        list = &v.listCrackGrowth;
    } else {
        return; // the other views offer no summary
    }
    if (platform::DrawSurface *doc = window.beginDocument(false)) {
        call(*print, *doc);
        window.endDocument();
    }
    // Runs after the document has ended, and also when none could be opened.
    if (list)
        call(*list);
}

void ShowPrintSummaryToFile(model::ProgramState &s, const ShowViewRoutines &v)
{
    const int mode = s.uiState.showMode;
    if (mode != ShowMode::McsResults && mode != ShowMode::AkResults && mode != ShowMode::AnResults)
        return;
    platform::FileDialogRequest request;
    request.filter = mode == ShowMode::AkResults ? "ZEMLO Results a-K (*.txt)|*.txt" : "ZEMLO Results a-N (*.txt)|*.txt";
    const std::string path = platform::host().saveFileDialog(request);
    if (path.empty())
        return;
    // Stored before the writers run, because the two report routines take no path and the maximum
    // SIF report is written to ResultsView.reportFile.
    s.resultsView.reportFile = path;
    if (mode == ShowMode::McsResults || akFromTable(s)) {
        if (v.writeSummaryFile)
            v.writeSummaryFile(path);
    } else if (mode == ShowMode::AkResults) {
        call(v.writeMaxSifReport);
    } else {
        call(v.writeCrackGrowthReport);
    }
}

void ShowCopyScreen(ShowPrintWindow &window)
{
    shell::takeCopyCount(window.setup().copies);
    // The placement is worked out in a callback because the page and client sizes come from the
    // window side.
    window.copyScreen([](double pw, double ph, int cw, int ch) {
        return shell::copyScreenPlacement(pw, ph, cw, ch, false);
    });
}

} // namespace zemlo::reports
