#pragma once
// The printing commands of form_show: Print Setup, Print Screen to the
// printer or to bitmap files (with the main window's picture on request),
// Print Summary to the printer or to a text report, and Copy Screen. What
// the current view draws and prints is chosen by UiState.showMode. None of
// them tests the idle flag. The window side supplies the printer documents,
// the page image Printer2 and the views' routines.
#include "model/state.h"
#include "platform/files/host.h"
#include "platform/drawing/surface.h"
#include "shell/print_commands.h"

#include <functional>
#include <string>

namespace zemlo::reports {

inline constexpr const char *kPrintingResultsTitle = "Printing Results";
inline constexpr const char *kMainScreenQuestion = "Would you like to print also the main screen?  ";
inline constexpr const char *kMainScreenToFile = "The main screen will be printed to file: ";

// The drawing of each view and its summary or list; an empty one does nothing.
struct ShowViewRoutines {
    using Draw = std::function<void(platform::DrawSurface &)>;
    Draw drawSifDiagram, drawMaxSifDiagram, drawCrackGrowthDiagram, drawGeometry, drawDistributionTable,
        drawMcsResults, drawDistrPdf;
    Draw printSummary;                            // the summary on a printer document
    std::function<void(const std::string &)> writeSummaryFile;
    Draw printMaxSif;                             // ListMaxSifResults(1)
    std::function<void()> listMaxSif;             // ListMaxSifResults(0)
    std::function<void()> writeMaxSifReport;
    Draw printCrackGrowthList;                    // ListCrackGrowthResults(1)
    std::function<void()> listCrackGrowth;        // ListCrackGrowthResults(0)
    std::function<void()> writeCrackGrowthReport;
};

// The window side of the commands.
class ShowPrintWindow {
public:
    virtual ~ShowPrintWindow() = default;
    virtual bool printSummaryEnabled() = 0;
    // form_show shown, owned by form_main.
    virtual void showOverMain() = 0;
    // One printed document in the orientation asked; null when no printer
    // can be used (the reason has been shown). endDocument ends it.
    virtual platform::DrawSurface *beginDocument(bool landscape) = 0;
    virtual void endDocument() = 0;
    virtual platform::PrintSetup &setup() = 0;
    // Printer2 sized to width x height pixels and cleared.
    virtual platform::DrawSurface &pageImage(int width, int height) = 0;
    // Saves Printer2's image; false, or a RuntimeError naming the path and
    // the reason, when the file cannot be written (the caller tells why).
    virtual bool savePageImage(const std::string &path) = 0;
    virtual bool fileExists(const std::string &path) = 0;
    virtual int showWidth() = 0;
    virtual int showHeight() = 0;
    virtual int mainWidth() = 0;
    virtual int mainHeight() = 0;
    virtual void setBusy(bool busy) = 0;
    // The client area of form_show on a landscape page at the placement given.
    virtual void copyScreen(const std::function<shell::CopyScreenPlacement(double pageWidth, double pageHeight,
                                                                            int clientWidth, int clientHeight)> &at) = 0;
};

// The current view on a surface, by UiState.showMode.
void DrawShowView(const model::ProgramState &state, const ShowViewRoutines &views, platform::DrawSurface &surface);

// The main window's picture after the AkResults or McsResults view.
void DrawMainScreenPicture(model::ProgramState &state, const shell::ScreenPage &page, platform::DrawSurface &surface);

void ShowPrintSetup(ShowPrintWindow &window);
void ShowPrintScreenToPrinter(model::ProgramState &state, const ShowViewRoutines &views,
                              const shell::ScreenPage &page, ShowPrintWindow &window);
void ShowPrintScreenToFile(model::ProgramState &state, const ShowViewRoutines &views, const shell::ScreenPage &page,
                           ShowPrintWindow &window);
void ShowPrintSummaryToPrinter(model::ProgramState &state, const ShowViewRoutines &views, ShowPrintWindow &window);
void ShowPrintSummaryToFile(model::ProgramState &state, const ShowViewRoutines &views);
void ShowCopyScreen(ShowPrintWindow &window);

} // namespace zemlo::reports
