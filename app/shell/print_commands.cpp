/*
 * Places and draws the picture of the main screen for print or image output. A chooser picks the
 * loading pane, and drawScreenPage runs the page's callbacks for it and for the other panes; a
 * callback that is not set is skipped. The copy count and the help contents are handled here as
 * well.
 */
#include "shell/print_commands.h"

#include "platform/files/host.h"

#include <cmath>
#include <filesystem>

namespace zemlo::shell {

namespace {

// Rounds in the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4.
int whole(double v) { return static_cast<int>(std::nearbyint(v)); }

void draw(const ScreenPage::Draw &d, platform::DrawSurface &surface)
{
    if (d)
        d(surface);
}

bool shown(const ScreenPage &page, const char *frame) { return page.visible && page.visible(frame); }

} // namespace

// With page height 1000 and a client area of 500 by 400, f is 2; with the geometry shown it is
// 1.8, giving 900 by 720 at y 150. A client height of 0 gives an empty size.
CopyScreenPlacement copyScreenPlacement(double pageWidth, double pageHeight, int clientWidth, int clientHeight,
                                        bool geometryShown)
{
    CopyScreenPlacement p;
    p.f = clientHeight > 0 ? pageHeight * 0.8 / clientHeight : 0.0;
    p.m = 0.1;
    if (geometryShown) {
        p.f *= 0.9;
        p.m = 0.15;
    }
    p.x = whole(p.m * pageWidth);
    p.y = whole(p.m * pageHeight);
    p.width = whole(p.f * clientWidth);
    p.height = whole(p.f * clientHeight);
    return p;
}

// Corrects the caller's variable too.
int takeCopyCount(int &copies)
{
    if (copies <= 0)
        copies = 1;
    return copies;
}

// The first visible frame in this order wins.
LoadingPane printerLoadingPane(const ScreenPage &page)
{
    if (shown(page, "frm_Spectr"))
        return LoadingPane::Spectrum;
    if (shown(page, "frm_Distr"))
        return LoadingPane::Distribution;
    if (shown(page, "frm_Hist"))
        return LoadingPane::History;
    if (shown(page, "frm_CLO"))
        return LoadingPane::CrackLoading;
    return LoadingPane::None;
}

// Unlike the printer's choice, this asks the state about the history and falls back to the
// distribution, never to None.
LoadingPane imageLoadingPane(const ScreenPage &page, const model::ProgramState &state)
{
    if (shown(page, "frm_CLO"))
        return LoadingPane::CrackLoading;
    if (state.analysisOptions.loadingKind == model::LoadingKind::History)
        return LoadingPane::History;
    return shown(page, "frm_Spectr") ? LoadingPane::Spectrum : LoadingPane::Distribution;
}

void drawScreenPage(platform::DrawSurface &surface, model::ProgramState &state, const ScreenPage &page,
                    LoadingPane loading)
{
    draw(shown(page, "frm_dN") ? page.drawDaDnDiagram : page.drawCyclicCurve, surface);
    switch (loading) {
    case LoadingPane::Spectrum: draw(page.drawLoadingSpectrum, surface); break;
    case LoadingPane::Distribution: draw(page.drawLoadingDistribution, surface); break;
    case LoadingPane::History: draw(page.drawStressHistory, surface); break;
    case LoadingPane::CrackLoading: draw(page.drawCrackLoading, surface); break;
    case LoadingPane::None: break;
    }
    // Set before drawGeometry runs and not restored afterwards.
    state.uiState.drawTarget = model::DrawTarget::MainWindow;
    draw(page.drawGeometry, surface);
    draw(page.printMiscellanea, surface);
}

void showHelpContents(const std::string &programFolder)
{
    const std::filesystem::path file = std::filesystem::path(programFolder) / kHelpFile;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        platform::messageBox("The help file \"" + std::string(kHelpFile) + "\" is not installed beside the program:\n" +
                                 programFolder + "\nNo help contents ship with this version of Zemlo.",
                             platform::Buttons::OK, platform::Icon::Information, "Help");
        return;
    }
    platform::host().showHelp(file.string(), 11);
}

} // namespace zemlo::shell
