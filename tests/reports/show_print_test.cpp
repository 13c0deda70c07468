#include "model/state.h"
#include "platform/surface.h"
#include "reports/show_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zemlo::reports {
namespace {

using namespace zemlo::model;

// Routines that only note their names.
struct Calls {
    std::vector<std::string> names;
    ShowPrintRoutines routines;
    std::vector<std::string> visibleFrames;

    Calls()
    {
        auto note = [this](const char *name) {
            return [this, name](platform::DrawSurface &) { names.push_back(name); };
        };
        routines.drawSifDiagram = note("sif");
        routines.drawMaxSifDiagram = note("maxsif");
        routines.drawCrackGrowthDiagram = note("an");
        routines.drawGeometry = note("geometry");
        routines.drawDistributionTable = note("table");
        routines.drawMcsResults = note("mcs");
        routines.drawDistrPdf = note("pdf");
        routines.drawCrackLoading = note("crackloading");
        routines.drawLoadingSpectrum = note("spectrum");
        routines.drawStressHistory = note("history");
        routines.drawDaDnDiagram = note("dadn");
        routines.drawCyclicCurve = note("cyclic");
        routines.printMiscellanea = note("misc");
        routines.mainFrameVisible = [this](const std::string &f) {
            return std::find(visibleFrames.begin(), visibleFrames.end(), f) != visibleFrames.end();
        };
        routines.printSummary = note("printSummary");
        routines.printMaxSif = note("printMaxSif");
        routines.printCrackGrowth = note("printAn");
        routines.showMaxSifList = [this] { names.push_back("listMaxSif"); };
        routines.showCrackGrowthList = [this] { names.push_back("listAn"); };
        routines.writeSummaryFile = [this] { names.push_back("writeSummary"); };
        routines.writeMaxSifReport = [this] { names.push_back("writeMaxSif"); };
        routines.writeCrackGrowthReport = [this] { names.push_back("writeAn"); };
    }
};

ProgramState viewing(int16 mode, bool fromAn = false)
{
    ProgramState s;
    s.uiState.showMode = mode;
    s.resultsView.fromANFile = fromAn;
    return s;
}

TEST(ShowPrint, EachViewDrawsItsOwnPicture)
{
    struct Case {
        int16 mode;
        bool fromAn;
        const char *drawn;
    };
    for (const Case c : {Case{ShowMode::AkResults, false, "sif"}, Case{ShowMode::AkResults, true, "maxsif"},
                         Case{ShowMode::AnResults, false, "an"}, Case{ShowMode::GeometryView, false, "geometry"},
                         Case{ShowMode::TableEditor, false, "table"}, Case{ShowMode::McsResults, false, "mcs"},
                         Case{ShowMode::Distribution, false, "pdf"}}) {
        Calls calls;
        ProgramState s = viewing(c.mode, c.fromAn);
        platform::RecordingSurface paper(100, 100);
        DrawShowView(s, paper, calls.routines);
        EXPECT_EQ(calls.names, std::vector<std::string>{c.drawn}) << c.mode;
    }
}

TEST(ShowPrint, MainPictureFollowsTheViewAndTheMainWindowPanes)
{
    struct Case {
        int16 mode;
        int16 mcsLoading;
        std::vector<std::string> frames;
        std::vector<std::string> drawn;
    };
    const std::vector<Case> cases{
        {ShowMode::AkResults, 0, {"frm_CLO", "frm_dN"}, {"crackloading", "dadn", "geometry", "misc"}},
        {ShowMode::AkResults, 0, {}, {"spectrum", "cyclic", "geometry", "misc"}},
        {ShowMode::McsResults, 1, {"frm_CLO"}, {"history", "dadn", "geometry", "misc"}},
        {ShowMode::McsResults, 2, {}, {"spectrum", "dadn", "geometry", "misc"}},
    };
    for (const Case &c : cases) {
        Calls calls;
        calls.visibleFrames = c.frames;
        ProgramState s = viewing(c.mode);
        s.mcsResults.loadingKind = c.mcsLoading;
        platform::RecordingSurface paper(100, 100);
        DrawMainPicture(s, paper, calls.routines);
        EXPECT_EQ(calls.names, c.drawn);
        EXPECT_EQ(s.uiState.drawTarget, DrawTarget::MainWindow);
    }
}

TEST(ShowPrint, MainScreenQuestionOnlyForSifTableAndLiveMonteCarloResults)
{
    EXPECT_TRUE(AsksForMainScreen(viewing(ShowMode::AkResults, false), false));
    EXPECT_FALSE(AsksForMainScreen(viewing(ShowMode::AkResults, true), true));
    EXPECT_TRUE(AsksForMainScreen(viewing(ShowMode::McsResults), true));
    EXPECT_FALSE(AsksForMainScreen(viewing(ShowMode::McsResults), false)); // opened from a saved file
    EXPECT_FALSE(AsksForMainScreen(viewing(ShowMode::AnResults), true));
}

TEST(ShowPrint, SummaryOfEachView)
{
    struct Case {
        int16 mode;
        bool fromAn;
        std::vector<std::string> printed;
        std::vector<std::string> written;
        const char *filter;
    };
    const std::vector<Case> cases{
        {ShowMode::AkResults, false, {"printSummary"}, {"writeSummary"}, "ZEMLO Results a-K (*.txt)|*.txt"},
        {ShowMode::AkResults, true, {"printMaxSif", "listMaxSif"}, {"writeMaxSif"}, "ZEMLO Results a-K (*.txt)|*.txt"},
        {ShowMode::AnResults, false, {"printAn", "listAn"}, {"writeAn"}, "ZEMLO Results a-N (*.txt)|*.txt"},
        {ShowMode::McsResults, false, {"printSummary"}, {"writeSummary"}, "ZEMLO Results a-N (*.txt)|*.txt"},
    };
    for (const Case &c : cases) {
        Calls calls;
        ProgramState s = viewing(c.mode, c.fromAn);
        platform::RecordingSurface printer(100, 100);
        EXPECT_TRUE(PrintViewSummary(s, printer, calls.routines));
        EXPECT_EQ(calls.names, c.printed);
        calls.names.clear();
        EXPECT_TRUE(WriteViewSummary(s, calls.routines));
        EXPECT_EQ(calls.names, c.written);
        EXPECT_EQ(SummaryFileFilter(s), c.filter);
    }
    Calls calls;
    ProgramState geometry = viewing(ShowMode::GeometryView);
    platform::RecordingSurface printer(100, 100);
    EXPECT_FALSE(PrintViewSummary(geometry, printer, calls.routines));
    EXPECT_FALSE(WriteViewSummary(geometry, calls.routines));
    EXPECT_TRUE(calls.names.empty());
}

} // namespace
} // namespace zemlo::reports
