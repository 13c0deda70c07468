// The printing commands of the real second window, on the Monte Carlo page:
// Print Screen to a PDF printer and to bitmap files, Print Summary to a file.
#include "../../ui/ui_fixture.h"
#include "../../results/mcs_page_fixture.h"

#include "run/gui/run_frames.h"
#include "support/small_filesystem.h"
#include "reports/gui/show_print_window.h"
#include "commands/gui/print_window.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace zemlo;
using zemlo::ui::testing::Program;

namespace {

// The Monte Carlo page of a results file of 500 samples written in `dir`,
// opened by Result > Monte Carlo Results > Open File, its printing enabled
// as after a run, and no message left.
ui::FormShow &openMcsPage(Program &p, const std::string &dir)
{
    results::testing::FileSpec f;
    f.values = results::testing::spread(500);
    const std::string file = dir + "/run.ppr";
    std::ofstream(file) << results::testing::fileText(f);
    p.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    p.state.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    p.desktop.openAnswers = {file};
    p.forms->main().runFrames().session().openMcsResults();
    ui::FormShow &show = p.forms->show();
    show.action("mnu_prt_res")->setEnabled(true);
    p.desktop.messages.clear();
    return show;
}

TEST(ShowPrintWindow, PrintScreenAndSummaryFromTheMonteCarloPage)
{
    Program p{1280, 1024};
    ui::FormMain &w = p.forms->main();
    w.load();
    w.show();
    const ui::testing::ScratchFolder scratch;
    const std::string dir = scratch.path().string();
    ui::FormShow &show = openMcsPage(p, dir);
    ASSERT_EQ(p.state.uiState.showMode, model::ShowMode::McsResults);

    // Print Setup to a PDF file; Print Screen with the main screen.
    w.printWindow().setup() = platform::PrintSetup{true, 1, "", dir + "/page.pdf"};
    p.desktop.answers = {6};
    show.action("mnu_prt_form")->trigger();
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].text, "Would you like to print also the main screen?  ");
    EXPECT_GT(QFileInfo(QString::fromStdString(dir + "/page.pdf")).size(), 1000);

    // Print Screen to File: the view and the main window as bitmaps of their windows' sizes.
    p.desktop.answers = {6, 1};
    p.desktop.saveAnswers = {dir + "/pl1.bmp"};
    show.action("mnu_snap")->trigger();
    const QImage view(QString::fromStdString(dir + "/pl1.bmp"));
    const QImage mainPicture(QString::fromStdString(dir + "/pl1_m.bmp"));
    EXPECT_EQ(view.size(), show.frameGeometry().size());
    EXPECT_EQ(mainPicture.size(), w.frameGeometry().size());

    // Print Summary to File: the summary of input data and results.
    p.desktop.saveAnswers = {dir + "/summary.txt"};
    show.action("mnu_prt_file")->trigger();
    EXPECT_EQ(p.desktop.saveRequests.back().filter, "ZEMLO Results a-N (*.txt)|*.txt");
    std::ifstream in(dir + "/summary.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Sampling:    n = 500 "), std::string::npos);
    EXPECT_NE(text.find("Fit:  No Fit"), std::string::npos);
}

// The Monte Carlo page and its summary printed to a PDF on a disk without
// any room left: each document tells the user, under the window's title,
// and the old file stays whole.
TEST(ShowPrintWindow, PrintsToAPdfOnACompletelyFullDiskAreReported)
{
    test::SmallFilesystem disk(64);
    if (!disk.available())
        GTEST_SKIP() << "no small file system can be mounted here";
    Program p{1280, 1024};
    ui::FormMain &w = p.forms->main();
    w.load();
    w.show();
    const ui::testing::ScratchFolder scratch;
    ui::FormShow &show = openMcsPage(p, scratch.path().string());
    ASSERT_EQ(p.state.uiState.showMode, model::ShowMode::McsResults);

    const std::string pdf = disk.path("page.pdf");
    std::ofstream(pdf, std::ios::binary) << "old page";
    disk.fillLeaving(0);
    w.printWindow().setup() = platform::PrintSetup{true, 1, "", pdf};
    p.desktop.answers = {6}; // the main screen too: a second document
    show.action("mnu_prt_form")->trigger();
    show.action("mnu_prt_doc")->trigger();
    const std::string full = "Can't write the file " + pdf +
                             ":\nThe file written holds 0 bytes and breaks off before its end; the disk may be "
                             "full.\nThe old file is kept.";
    ASSERT_EQ(p.desktop.messages.size(), 4u);
    EXPECT_EQ(p.desktop.messages[0].text, "Would you like to print also the main screen?  ");
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(p.desktop.messages[i].text, full) << i;
        EXPECT_EQ(p.desktop.messages[i].title, "Printing Results") << i;
        EXPECT_EQ(p.desktop.messages[i].icon, platform::Icon::Warning) << i;
    }
    std::ifstream in(pdf, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "old page");
}

} // namespace
