#pragma once
// The screen, print and help commands of the main window, without the
// windows: where Copy Screen puts the window's image on the page, what a
// printed or saved page of the main window holds and in which order, the
// copy count, and the help file's place. The window side
// (shell/gui/print_window.*) supplies the printer, the page image and the
// panes' drawing routines.
#include "model/state.h"
#include "platform/drawing/surface.h"

#include <functional>
#include <string>

namespace zemlo::shell {

// Copy Screen: the scale f and margin m (0.9 f and 0.15 while the geometry
// pane is shown) and the destination rectangle on a printable page of
// pageWidth x pageHeight pixels for a client area of clientWidth x
// clientHeight pixels; positions and sizes rounded to whole pixels.
struct CopyScreenPlacement {
    double f = 0;
    double m = 0;
    int x = 0, y = 0, width = 0, height = 0;
};
CopyScreenPlacement copyScreenPlacement(double pageWidth, double pageHeight, int clientWidth, int clientHeight,
                                        bool geometryShown);

// The copy count of the print commands: a count of 0 is taken, and kept, as 1.
int takeCopyCount(int &copies);

// The loading panes of the main window, in the order a printed page looks
// for the first one shown.
enum class LoadingPane { None, Spectrum, Distribution, History, CrackLoading };

// What a page of the main window draws, each on the page's surface.
struct ScreenPage {
    using Draw = std::function<void(platform::DrawSurface &)>;
    std::function<bool(const std::string &frame)> visible; // "frm_dN", "frm_Spectr", ...
    Draw drawDaDnDiagram;
    Draw drawCyclicCurve;
    Draw drawLoadingSpectrum; // record LoadingData.batch
    Draw drawLoadingDistribution;
    Draw drawStressHistory;
    Draw drawCrackLoading;
    Draw drawGeometry;        // UiState.drawTarget set to MainWindow first
    Draw printMiscellanea;
};

// The loading pane of a printed page: the first of frm_Spectr, frm_Distr,
// frm_Hist, frm_CLO shown.
LoadingPane printerLoadingPane(const ScreenPage &page);
// The loading pane of the page image: the crack loading when frm_CLO is
// shown, else by the loading kind (History: the history; otherwise the
// spectrum when frm_Spectr is shown, else the distribution).
LoadingPane imageLoadingPane(const ScreenPage &page, const model::ProgramState &state);

// One page: the material pane (da/dN diagram when frm_dN is shown, else the
// cyclic curve), the loading pane, the geometry sketch and the Miscellanea
// box. The caller starts and ends the page.
void drawScreenPage(platform::DrawSurface &surface, model::ProgramState &state, const ScreenPage &page,
                    LoadingPane loading);

// Help > Contents of either window: the contents page of the user's guide,
// which ships in the folder "help" beside the program, handed to the help
// viewer at its contents (help command 11); a clear message when it is not there.
inline constexpr const char *kHelpFile = "help/index.md";
void showHelpContents(const std::string &programFolder);

} // namespace zemlo::shell
