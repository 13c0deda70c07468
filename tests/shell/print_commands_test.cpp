// The screen, print and help commands without the windows: Copy Screen's
// placement, the copy count, what a page of the main window draws and in
// which order, and where the help file is looked for.
#include "shell/print_commands.h"

#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace zemlo;
using namespace zemlo::shell;
namespace fs = std::filesystem;

namespace {

// A landscape letter page at 300 dpi prints 3300 x 2550 pixels here; the
// client area is 800 x 580 pixels. By hand: f = 2550 * 0.8 / 580 =
// 3.5172414, m = 0.1: x = 330, y = 255, 2813.79 x 2040 -> 2814 x 2040. With
// the geometry pane: f = 3.1655172, m = 0.15: x = 495, y = 382.5 -> 382
// (half to even), 2532.41 x 1836 -> 2532 x 1836.
TEST(CopyScreen, ScaleMarginAndRectangle)
{
    struct Case {
        double pageW, pageH;
        int clientW, clientH;
        bool geometry;
        double f, m;
        int x, y, w, h;
    };
    const Case cases[] = {
        {3300, 2550, 800, 580, false, 3.5172414, 0.1, 330, 255, 2814, 2040},
        {3300, 2550, 800, 580, true, 3.1655172, 0.15, 495, 382, 2532, 1836},
        {1100, 850, 1024, 740, false, 0.9189189, 0.1, 110, 85, 941, 680},
    };
    for (const Case &c : cases) {
        const CopyScreenPlacement p = copyScreenPlacement(c.pageW, c.pageH, c.clientW, c.clientH, c.geometry);
        EXPECT_NEAR(p.f, c.f, 1e-6);
        EXPECT_DOUBLE_EQ(p.m, c.m);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.width, c.w);
        EXPECT_EQ(p.height, c.h);
    }
}

TEST(CopyScreen, ACopyCountOfZeroIsTakenAndKeptAsOne)
{
    int copies = 0;
    EXPECT_EQ(takeCopyCount(copies), 1);
    EXPECT_EQ(copies, 1);
    copies = 3;
    EXPECT_EQ(takeCopyCount(copies), 3);
}

// Stub panes that record what they draw; the shown frames are a set.
struct Page {
    std::set<std::string> shown;
    std::vector<std::string> drawn;
    model::ProgramState state;
    ScreenPage page;
    Page()
    {
        page.visible = [this](const std::string &f) { return shown.count(f) != 0; };
        auto rec = [this](const char *name) { return [this, name](platform::DrawSurface &) { drawn.emplace_back(name); }; };
        page.drawDaDnDiagram = rec("dadn");
        page.drawCyclicCurve = rec("cyclic");
        page.drawLoadingSpectrum = rec("spectrum");
        page.drawLoadingDistribution = rec("distribution");
        page.drawStressHistory = rec("history");
        page.drawCrackLoading = rec("crackLoading");
        page.drawGeometry = [this](platform::DrawSurface &) {
            drawn.push_back("geometry " + std::to_string(state.uiState.drawTarget));
        };
        page.printMiscellanea = rec("miscellanea");
    }
};

TEST(PrintScreen, PrinterPageDrawsItsItemsInOrder)
{
    struct Case {
        std::set<std::string> shown;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {{"frm_dN", "frm_Hist", "frm_Spectr", "frm_CLO"}, {"dadn", "spectrum", "geometry 1", "miscellanea"}},
        {{"frm_dN", "frm_Distr", "frm_Hist"}, {"dadn", "distribution", "geometry 1", "miscellanea"}},
        {{"frm_Hist", "frm_CLO"}, {"cyclic", "history", "geometry 1", "miscellanea"}},
        {{"frm_dN", "frm_CLO"}, {"dadn", "crackLoading", "geometry 1", "miscellanea"}},
        // No loading pane: the material pane, the sketch and the Miscellanea box only.
        {{"frm_dN"}, {"dadn", "geometry 1", "miscellanea"}},
    };
    for (const Case &c : cases) {
        Page p;
        p.shown = c.shown;
        platform::RecordingSurface paper(1100, 850);
        drawScreenPage(paper, p.state, p.page, printerLoadingPane(p.page));
        EXPECT_EQ(p.drawn, c.drawn);
    }
}

TEST(PrintScreen, PageImageLoadingPaneByCrackLoadingThenLoadingKind)
{
    struct Case {
        std::set<std::string> shown;
        model::int16 kind;
        LoadingPane pane;
    };
    using model::LoadingKind;
    const Case cases[] = {
        {{"frm_CLO", "frm_Spectr"}, LoadingKind::Spectrum, LoadingPane::CrackLoading},
        {{"frm_Spectr"}, LoadingKind::History, LoadingPane::History},
        {{"frm_Spectr"}, LoadingKind::Spectrum, LoadingPane::Spectrum},
        {{"frm_Spectr"}, LoadingKind::Constant, LoadingPane::Spectrum},
        {{}, LoadingKind::Constant, LoadingPane::Distribution},
        {{"frm_Distr"}, LoadingKind::Spectrum, LoadingPane::Distribution},
    };
    for (const Case &c : cases) {
        Page p;
        p.shown = c.shown;
        p.state.analysisOptions.loadingKind = c.kind;
        EXPECT_EQ(imageLoadingPane(p.page, p.state), c.pane);
    }
}

TEST(HelpContents, LookedForBesideTheProgram)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    const fs::path folder = fs::temp_directory_path() / ("zemlo_help_" + std::to_string(::getpid()));
    fs::create_directories(folder);

    showHelpContents(folder.string());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find("help/index.md"), std::string::npos);
    EXPECT_TRUE(desktop.helpRequests.empty());

    // A guide in the current folder is not the program's.
    const fs::path start = fs::current_path();
    fs::current_path(folder);
    fs::create_directories("help");
    std::ofstream("help/index.md") << "# Help";
    fs::current_path(start);
    const fs::path program = folder / "bin";
    fs::create_directories(program / "help");
    showHelpContents(program.string());
    EXPECT_EQ(desktop.messages.size(), 2u);

    std::ofstream(program / "help" / "index.md") << "# Help";
    showHelpContents(program.string());
    ASSERT_EQ(desktop.helpRequests.size(), 1u);
    EXPECT_EQ(desktop.helpRequests[0].first, (program / "help" / "index.md").string());
    EXPECT_EQ(desktop.helpRequests[0].second, 11);
    fs::remove_all(folder);
}

} // namespace
