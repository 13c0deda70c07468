// The loading panes on the real window, offscreen: the history and spectrum
// panes shown through the loading-pane seam, the entry box that takes the
// colour of the bar beneath it (read from the picture's pixels), and
// screenshots of both panes with a printed page (into ZEMLO_SCREENSHOT_DIR
// when it is set).
#include "support/test_user.h"
#include "ui_fixture.h"

#include "loading/gui/loading_panes.h"
#include "loading/spectrum_diagram.h"
#include "platform/drawing/control_view.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "ui/form_main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::ui;
using zemlo::ui::testing::Program;
using zemlo::ui::testing::textOf;

namespace {

struct LoadingPanesWindow {
    zemlo::ui::testing::LoadedMainWindow p;
    FormMain &w = p.main;
    LoadingPanesWindow()
    {
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, zemlo::testing::kWaitMs));
    }
    // Batch 1: a 400-point history between -60 and 180 MPa; batch 2: a
    // four-level spectrum of 1000 cycles.
    void database()
    {
        model::ProgramState &s = p.state;
        auto &db = s.loadingDatabase;
        const int n = 400;
        auto &pts = s.loadSequence.historyPoints;
        pts.assign(n + 2, 0.0f);
        for (int i = 1; i <= n; ++i)
            pts[i] = i % 2 ? 60.0f * std::sin(i * 0.05f) + 120.0f * (i % 6 == 1) : -60.0f * (i % 4 == 0);
        db.historyPointCount[1] = n;
        db.historyMax[1] = *std::max_element(pts.begin() + 1, pts.begin() + n + 1);
        db.historyMin[1] = *std::min_element(pts.begin() + 1, pts.begin() + n + 1);
        const float ranges[5] = {0, 200, 150, 90, 40}, cycles[5] = {0, 20, 80, 300, 600};
        db.levelCount[2] = 4;
        for (int j = 1; j <= 4; ++j) {
            db.levelRange[2][j] = ranges[j];
            db.levelCycles[2][j] = cycles[j];
        }
        db.spectrumMaxRange[2] = 200;
        db.spectrumVolume[2] = 1000;
        db.historyPointCount[2] = 0;
    }
};

TEST(LoadingPanes, HistoryAndSpectrumPanesThroughTheSeam)
{
    LoadingPanesWindow win;
    win.database();
    model::ProgramState &s = win.p.state;
    FormMain &w = win.w;

    s.analysisOptions.loadingKind = model::LoadingKind::History;
    s.loadingData.batch = 1;
    w.seams.showLoadingPanel(s);
    EXPECT_TRUE(w.windowModel.visible("frm_Hist"));
    EXPECT_FALSE(w.windowModel.visible("frm_Spectr"));
    EXPECT_EQ(w.control("SHSmax")->parentWidget(), w.control("Pic_Hist"));
    EXPECT_TRUE(textOf(w, "SHSmax").startsWith("Smax = "));
    EXPECT_EQ(QString::fromStdString(s.loadingData.historyRangeText), textOf(w, "SHSmax"));
    // The pane takes the upper right quarter.
    EXPECT_NEAR(w.control("frm_Hist")->x(), w.centralWidget()->width() / 2, 2);

    s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    s.loadingData.batch = 2;
    s.loadingData.constantRange = 200;
    s.loadingData.stressDefinition = model::StressDefinition::RangeAndMinimum;
    w.seams.showLoadingPanel(s);
    EXPECT_TRUE(w.windowModel.visible("frm_Spectr"));
    EXPECT_FALSE(w.windowModel.visible("frm_Hist"));
    EXPECT_EQ(textOf(w, "SSmaxt", 0), "200.0");
    EXPECT_EQ(textOf(w, "SSNt"), "1000");
    EXPECT_TRUE(s.inputState.spectrumDescending);
}

// The numbers in the spectrum pane's boxes are shown whole, however narrow
// the count of their characters sizes them: four nines of block cycles, a
// mean of 0.0, at a small and a large screen.
TEST(LoadingPanes, SpectrumBoxesShowTheirWholeNumbers)
{
    for (auto [px, py] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(px) + "x" + std::to_string(py));
        Program p{px, py};
        FormMain &w = p.forms->main();
        w.load();
        model::ProgramState &s = p.state;
        auto &db = s.loadingDatabase;
        const float ranges[5] = {0, 200, 150, 90, 40}, cycles[5] = {0, 20, 80, 300, 9599};
        db.levelCount[2] = 4;
        for (int j = 1; j <= 4; ++j) {
            db.levelRange[2][j] = ranges[j];
            db.levelCycles[2][j] = cycles[j];
        }
        db.spectrumMaxRange[2] = 200;
        db.spectrumVolume[2] = 9999;
        s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
        s.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
        s.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
        s.loadingData.batch = 2;
        s.loadingData.constantRange = 200;
        s.loadingData.meanOrMinStress = 0;
        s.loadingData.stressDefinition = model::StressDefinition::RangeAndMinimum;
        w.show();
        w.seams.showLoadingPanel(s);
        QApplication::processEvents();
        ASSERT_EQ(textOf(w, "SSNt"), "9999");
        for (auto [name, index] : {std::pair{"SSNt", -1}, std::pair{"SSmaxt", 0}, std::pair{"SSmeant", 0}}) {
            auto *e = qobject_cast<QLineEdit *>(w.control(name, index));
            ASSERT_NE(e, nullptr) << name;
            EXPECT_LE(platform::gui::textFittingWidth(e), e->width())
                << name << " shows \"" << e->text().toStdString() << "\" cut";
        }
    }
}

// The maximum's box stands over a bar in a short picture and must take the
// bar's colour, read from the picture's pixels.
TEST(LoadingPanes, MaximumBoxTakesTheColourBeneathIt)
{
    Program p{1280, 1024};
    model::ProgramState &s = p.state;
    s.layoutScale = {1, 1, 1};
    s.analysisOptions.loadingKind = model::LoadingKind::Constant;
    s.colours.barFill = 0x40C0F0;
    platform::RecordingControlView view;
    view.scaleHeight = 1200; // the box corner, 200 below the top, lies inside the bar
    view.scaleWidth = 12000;
    platform::gui::ImageSurface picture(384, 37, 0xFFFFFF);
    loading::drawLoadingSpectrum(s, picture, view, 0);
    EXPECT_EQ(view.at("SSmaxt", 0).backColour, 0x40C0F0);
    view.scaleHeight = 8400; // a tall pane: the corner lies above the bar, on the back colour
    platform::gui::ImageSurface tall(384, 258, 0xFFFFFF);
    loading::drawLoadingSpectrum(s, tall, view, 0);
    EXPECT_EQ(view.at("SSmaxt", 0).backColour, 0xFFFFFF);
}

TEST(Screenshot, LoadingPanesAndAPrintedPage)
{
    LoadingPanesWindow win;
    win.database();
    model::ProgramState &s = win.p.state;
    FormMain &w = win.w;
    w.show();
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));

    s.analysisOptions.loadingKind = model::LoadingKind::History;
    s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    s.loadingData.batch = 1;
    w.seams.showLoadingPanel(s);
    ASSERT_TRUE(w.control("frm_Hist")->grab().toImage().save(dir.filePath("pane_history.png")));
    auto printPage = [&](const QString &name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name + ".pdf"));
        {
            platform::gui::PrinterSurface paper(printer);
            loading::gui::drawLoadingPane(w, s, paper);
            paper.endDoc();
        }
        EXPECT_GT(QFileInfo(dir.filePath(name + ".pdf")).size(), 1000);
        platform::gui::ImageSurface page(850, 1100);
        page.setRole(platform::SurfaceRole::Printer);
        loading::gui::drawLoadingPane(w, s, page);
        ASSERT_TRUE(page.image().save(dir.filePath(name + ".png")));
    };
    printPage("history_page");

    s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    s.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
    s.loadingData.batch = 2;
    s.loadingData.constantRange = 200;
    s.loadingData.meanOrMinStress = 20;
    w.seams.showLoadingPanel(s);
    ASSERT_TRUE(w.control("frm_Spectr")->grab().toImage().save(dir.filePath("pane_spectrum.png")));
    ASSERT_TRUE(w.grab().toImage().save(dir.filePath("form_main_loading.png")));
    printPage("spectrum_page");
}

} // namespace

#include "loading/databasefile.h"
#include "platform/gui/controls.h"

namespace {

// The browser on the sample database: stepping, the batch box, Show with the
// previews (history and spectrum), Next hiding them, Close; and a screenshot
// of the browser with its previews.
TEST(LoadingBrowser, BrowseTheSampleDatabase)
{
    LoadingPanesWindow win;
    model::ProgramState &s = win.p.state;
    FormMain &w = win.w;
    w.show();
    s.dataPaths.currentFolder = ZEMLO_DATA_DIR;
    loading::ReadLoadingDatabase(s);
    ASSERT_GE(s.loadingDbState.batchCount, 3);
    s.loadingDbState.batch = 2;
    w.windowModel.setVisible("frm_Load_Dbase", true);
    w.seams.showLoadingRecord(s, 2);
    EXPECT_EQ(textOf(w, "txt_Load_Db"), "2");
    EXPECT_EQ(textOf(w, "Label5", 1), QString::number(s.loadingDbState.batchCount));

    auto click = [&](const char *name) { platform::gui::events(w.control(name)).fireClick(); };
    click("Cmd_Load_Db_Show");
    ASSERT_EQ(s.loadingDbState.previewShown, 1) << "history file of batch 2";
    EXPECT_TRUE(w.control("frm_HistSH")->isVisible());
    EXPECT_TRUE(w.control("Pic_HistSH")->isVisible());
    EXPECT_EQ(qobject_cast<QPushButton *>(w.control("Cmd_Load_Db_Show"))->text(), "&Hide");
    // The preview drew the history into the buffer's picture, not the working sequence.
    EXPECT_TRUE(s.loadSequence.historyPoints.empty());
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
    ASSERT_TRUE(w.grab().toImage().save(dir.filePath("loading_browser.png")));

    click("Cmd_Load_Db_Next");
    EXPECT_EQ(s.loadingDbState.batch, 3);
    EXPECT_FALSE(w.control("frm_HistSH")->isVisible());
    EXPECT_EQ(qobject_cast<QPushButton *>(w.control("Cmd_Load_Db_Show"))->text(), "S&how");
    click("Cmd_Load_Db_Cancel");
    EXPECT_FALSE(w.control("frm_Load_Dbase")->isVisible());
    EXPECT_TRUE(w.windowModel.visible("frm_data_serv"));
}

} // namespace
