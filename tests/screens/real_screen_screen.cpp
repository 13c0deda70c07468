// The windows on a real X server, the main window sized from the server's
// screen (run once per screen size by run_on_xvfb.sh): form_main with each
// dialog frame, the panes and Miscellanea, the Colors frame, the database
// frames and a run's progress display; form_show in its views; the about
// box. Each is saved as a PNG and checked: no control outside its container,
// no two controls over each other but the designed overlays, every caption
// fits its font, every control where its twip geometry says, and the title
// labels of the window background never drawn over a frame.
#include "screens/layout_checks.h"
#include "screens/screen_program.h"
#include "ui/ui_fixture.h"

#include "ui/no_modal_wait.h"
#include "ui/second_window_fixture.h"

#include "geometry/gui/geometry_frame_window.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "run/gui/run_frames.h"
#include "reports/gui/sif_list.h"
#include "results/gui/sif_view.h"
#include "commands/gui/data_services_frame.h"
#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "model/state.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace zemlo;
using namespace zemlo::screens;
using platform::gui::arrayName;
namespace fs = std::filesystem;

namespace {

// Controls that lie over each other by design.
DesignedLayout designed()
{
    DesignedLayout d;
    Overlays &o = d.overlays;
    o = {
    // The batch-number boxes over their captions.
    {"txt_Load_Db", "Label5(0)"},
    {"txt_Fatigue_Db", "Label20(3)"},
    {"Txt1_Fatigue_DB", "Label21"},
    // "&Delete" and "&Select" of the material database at one place.
    {"cmd_Fatigue_Db_Del", "cmd_fatigue_Db_OK"},
    // The reference box of the material database stands on the grid's top
    // rule, over the batch line.
    {"refer_txt", "Text2(0)"}, {"refer_txt", "Label21"}, {"refer_txt", "Txt1_Fatigue_DB"},
    {"refer_txt", "txt_Fatigue_Db"},
    // The geometry frame's second frames start above the foot of the first.
    {"frm_cyl", "frm_cyl1"},
    {"frm_weld", "frm_weld1"},
    // The about box's labels as designed: each 15 twips into the next.
    {"info_about(0)", "info_about(5)"}, {"info_about(1)", "info_about(2)"},
    // The progress display runs on beneath Pause and Break.
    {"pic_CRshow(0)", "cmd_CRbreak"}, {"pic_CRshow(0)", "cmd_CRpause"}, {"pic_CRshow(1)", "cmd_CRpause"},
    {"pic_CRshow(1)", "cmd_CRbreak"}, {"CRshow", "cmd_CRpause"}, {"CRshow", "cmd_CRbreak"},
    // The loading database over Data Services, its previews over both and
    // over each other (each a third of the window, staggered).
    {"frm_Load_Dbase", "frm_data_serv"},
    {"frm_HistSH", "frm_SpectrSH"}, {"frm_HistSH", "frm_DistrSH"}, {"frm_SpectrSH", "frm_DistrSH"},
    };
    // The dialog frames take the place of the panes, above them.
    const char *panes[] = {"frm_dN", "frm_Cyc", "frm_Hist", "frm_Spectr", "frm_Distr", "frm_Geom", "frm_DBox", "frm_CLO"};
    const char *dialogs[] = {"frm_analysis", "frm_geometry", "frm_data_serv", "frm_Load_Dbase", "frm_Fatigue_Dbase",
                             "frm_settings", "Frm_MCS_opt", "frm_wrt_freq", "frm_HistSH", "frm_SpectrSH", "frm_DistrSH"};
    for (const char *pane : panes)
        for (const char *dialog : dialogs)
            o.insert({pane, dialog});
    for (const char *preview : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"})
        for (const char *under : {"frm_Load_Dbase", "frm_data_serv"})
            o.insert({preview, under});
    o.insert({"frm_Fatigue_Dbase", "frm_data_serv"});

    // The material database grid: each box shares its border with the next
    // (1095 wide at a pitch of 1080, 375 high at 360); the reference button
    // sits in the foot of its name cell and the segment counter on the rule
    // 15 twips above the foot of the last row.
    const char *rows[] = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};
    std::vector<std::string> cells;
    for (const char *row : rows)
        for (int c = 0; c < 6; ++c)
            cells.push_back(arrayName(row, c).toStdString());
    for (const std::string &a : cells)
        for (const std::string &b : cells)
            if (a < b)
                d.sharedBorders.insert({a, b});
    for (int c = 0; c < 6; ++c) {
        const std::string picture = arrayName("refer_pic", c).toStdString();
        o.insert({picture, arrayName("Text2", c).toStdString()});
        for (const std::string &cell : cells)
            d.sharedBorders.insert({picture, cell});
        for (int i = 0; i < 2; ++i)
            d.sharedBorders.insert({arrayName("DB_CGlaw", i).toStdString(), arrayName("Text9", c).toStdString()});
    }
    for (int i = 0; i < 4; ++i)
        o.insert({"refer_txt", arrayName("Label20", i).toStdString()});
    // The unit labels and distribution tags stand in the blank end of the row
    // captions, and the unit labels end under the first grid column.
    for (int r = 0; r < 8; ++r) {
        const std::string caption = arrayName("Label22", r).toStdString();
        for (int i = 0; i < 3; ++i)
            d.overBlankEnd.insert({caption, arrayName("Label28", i).toStdString()});
        for (int i = 5; i <= 9; ++i)
            d.overBlankEnd.insert({caption, arrayName("dN_distr", i).toStdString()});
    }
    for (int i = 0; i < 3; ++i)
        for (const char *row : rows)
            d.overBlankEnd.insert({arrayName("Label28", i).toStdString(), arrayName(row, 0).toStdString()});
    // The table editor: the boxes and options of a page lie on the tab strip;
    // the rows of the grid share their borders (330 high at a pitch of 315),
    // and the first row the foot of the heading picture.
    for (const char *onPage : {"txt_label(0)", "txt_label(1)", "txt_Name", "txt_points", "chk_Coor(0)", "chk_Coor(1)",
                               "chk_Strs(0)", "chk_Strs(1)"})
        o.insert({"TabStrip1", onPage});
    std::vector<std::string> tableRows{"pic_CLO", "scroll_CLO"};
    for (const char *row : {"lbl_CLOn", "txt_CLOx", "txt_CLOs"})
        for (int i = 0; i < 10; ++i)
            tableRows.push_back(arrayName(row, i).toStdString());
    for (const std::string &a : tableRows)
        for (const std::string &b : tableRows)
            if (a < b)
                d.sharedBorders.insert({a, b});

    // The dimension labels of the geometry view stand a line apart, less
    // than their own height: the blank foot of each meets the next.
    for (int i = 0; i < 6; ++i)
        d.sharedBorders.insert({arrayName("lab_geom", i).toStdString(), arrayName("lab_geom", i + 1).toStdString()});

    // The batch description is the user's text, cut at the label's width.
    d.userText.insert("Label21");
    return d;
}
const DesignedLayout kDesigned = designed();

// The dialog frames stand above every pane (a frame beneath a pane would be
// hidden on the screen while the program takes it as shown).
void expectDialogsAbovePanes(ui::FormMain &w)
{
    const QObjectList &stack = w.client()->children();
    for (const char *pane : {"frm_dN", "frm_Cyc", "frm_Hist", "frm_Spectr", "frm_Distr", "frm_Geom", "frm_DBox"})
        for (const char *dialog : {"frm_analysis", "frm_geometry", "frm_data_serv", "frm_Load_Dbase", "frm_settings",
                                   "Frm_MCS_opt", "frm_wrt_freq"}) {
            QWidget *p = w.control(pane), *d = w.control(dialog);
            if (p && d && p->parentWidget() == d->parentWidget()) {
                EXPECT_LT(stack.indexOf(p), stack.indexOf(d)) << dialog << " beneath " << pane;
            }
        }
}

class RealScreen : public ScreenProgram {
protected:
    // Saves the window and checks its controls.
    void check(QWidget *window, const char *name)
    {
        saveScreenshot(window, QString::fromStdString(std::string(name) + ".png"));
        for (const LayoutFault &f : layoutFaults(window, kDesigned))
            ADD_FAILURE() << name << " at " << size() << ": " << f.what;
    }
    void click(const char *name, int index = -1) { platform::gui::events(w.control(name, index)).fireClick(); }
    // Result > Open File ... of an a-N results file: its diagram on the second window.
    ui::FormShow &openAnResults(const std::string &file)
    {
        p.desktop.openAnswers = {file};
        w.windowModel.enable("mnu_aN_op");
        w.action("mnu_aN_op")->trigger();
        for (const auto &m : p.desktop.messages)
            ADD_FAILURE() << "message: " << m.text;
        ui::FormShow &second = p.forms->show();
        EXPECT_TRUE(second.isVisible());
        return second;
    }
    // The accepted crack loading opened in the table editor from Data Services.
    ui::FormShow &editCrackLoading()
    {
        commands::DataServices &ds = w.dataServices().services();
        ds.open(model::DataKind::CrackLoadingTable);
        ds.choose("chk_nonlin");
        ds.choose("chk_edit");
        ds.clickOk();
        QCoreApplication::processEvents();
        return p.forms->show();
    }
    bool shown(const char *name) { return w.control(name)->isVisibleTo(&w); }
};

TEST_F(RealScreen, MainWindowSizedFromTheScreen)
{
    // Wide screens: 3/4 of the screen width (the tall-screen rule aside),
    // never wider than the screen.
    EXPECT_LE(w.frameGeometry().width(), serverScreen().width());
    EXPECT_LE(w.frameGeometry().height(), serverScreen().height());
    EXPECT_GT(w.width(), serverScreen().width() / 2);
    check(&w, "main_startup");
    expectDialogsAbovePanes(w);
}

TEST_F(RealScreen, PanesAndMiscellanea)
{
    open("plate_surface_crack.prs");
    ASSERT_TRUE(shown("frm_dN"));
    check(&w, "main_panes");
}

TEST_F(RealScreen, AnalysisOptionsFrame)
{
    w.action("mnu_target")->trigger();
    ASSERT_TRUE(shown("frm_analysis"));
    check(&w, "main_analysis_options");
}

TEST_F(RealScreen, GeometryFrame)
{
    open("plate_surface_crack.prs");
    w.action("mnu_geometry")->trigger();
    ASSERT_TRUE(shown("frm_geometry"));
    check(&w, "main_geometry");
}

// The a-N diagram of a results file on the second window.
TEST_F(RealScreen, CrackGrowthResultsOnTheSecondWindow)
{
    check(&openAnResults(std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro"), "show_crack_growth");
}

TEST_F(RealScreen, DataServicesAndTheLoadingDatabase)
{
    open("plate_surface_crack.prs");
    w.action("mnu_fatigue")->trigger();
    ASSERT_TRUE(shown("frm_data_serv"));
    check(&w, "main_data_services_material");
    w.action("mnu_crack_load")->trigger();
    check(&w, "main_data_services_crack_loading");
    w.action("mnu_loading")->trigger();
    w.dataServices().services().folderChanged(scratch.path().string());
    w.dataServices().showFolder(scratch.path().string());
    check(&w, "main_data_services_loading");
    click("cmd_data_do"); // the database of the job's folder
    ASSERT_GE(p.state.loadingDbState.batchCount, 3);
    click("cmd_data_do");
    ASSERT_TRUE(shown("frm_Load_Dbase"));
    click("Cmd_Load_Db_Next");
    check(&w, "main_loading_database");
    click("Cmd_Load_Db_Show");
    ASSERT_TRUE(shown("frm_HistSH"));
    check(&w, "main_loading_database_previews");
}

// The Colors frame, and the four title labels of the window background
// beneath it: the frame looks the same with the labels shown and hidden.
TEST_F(RealScreen, ColoursFrameAboveTheTitleLabels)
{
    open("plate_surface_crack.prs");
    w.action("mnu_settings")->trigger();
    QWidget *frame = w.control("frm_settings");
    ASSERT_TRUE(frame->isVisible());
    check(&w, "main_colours");
    const QImage with = saveScreenshot(frame, "colours_frame_with_titles.png");
    std::vector<QLabel *> titles;
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"})
        if (auto *l = qobject_cast<QLabel *>(w.control(name)); l && l->isVisible())
            titles.push_back(l);
    ASSERT_FALSE(titles.empty());
    for (QLabel *l : titles)
        l->hide();
    const QImage without = saveScreenshot(frame, "colours_frame_without_titles.png");
    for (QLabel *l : titles)
        l->show();
    EXPECT_EQ(with, without) << "a title label draws over the Colors frame";
}

TEST_F(RealScreen, RunProgressDisplayAndMcsOptions)
{
    ui::testing::PumpingDesktop desktop;
    desktop.screenWidth = p.desktop.screenWidth;
    desktop.screenHeight = p.desktop.screenHeight;
    desktop.openAnswers = {scratch.file("plate_surface_crack.prs")};
    platform::HostScope scope(desktop);
    w.action(arrayName("mnu_start", 0))->trigger();
    p.state.dataPaths.workFolder = scratch.path().string() + "/";
    p.state.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
    w.runFrames().setYieldInterval(std::chrono::milliseconds(0));
    desktop.onPump = [&](int n) {
        if (n == 20)
            platform::gui::events(w.control("cmd_CRpause")).fireClick();
    };
    ASSERT_TRUE(w.action("mnu_calculate")->isEnabled());
    w.action("mnu_calculate")->trigger(); // returns paused
    desktop.onPump = nullptr;
    ASSERT_TRUE(p.state.runState.paused) << "the run ended before it could be paused";
    check(&w, "main_run_paused");
    click("cmd_CRbreak");

    // The Monte Carlo options frame of a probabilistic job.
    desktop.openAnswers = {scratch.file("probabilistic_plate.prs")};
    w.action(arrayName("mnu_start", 0))->trigger();
    w.action("mnu_calculate")->trigger();
    for (const auto &m : desktop.messages)
        ADD_FAILURE() << "message: " << m.text;
    ASSERT_TRUE(shown("Frm_MCS_opt"));
    check(&w, "main_mcs_options");
    click("cmd_MCS_opt", 1);
}

// The a-N list (Numeric) and the a-K diagram of a results file, and the
// maximum-SIF diagram drawn from it.
TEST_F(RealScreen, SecondWindowListAndSifViews)
{
    p.desktop.openAnswers = {std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro"};
    w.runFrames().session().openAnResults();
    ui::FormShow &second = p.forms->show();
    ASSERT_TRUE(second.isVisible());
    int modal = 0;
    ui::testing::whileModal(
        second,
        [&] {
            EXPECT_TRUE(second.List1->isVisible());
            check(&second, "show_an_list");
        },
        &modal);
    second.action("mnu_an_list")->trigger();
    EXPECT_EQ(modal, 1);
    second.cmd_draw->click();
    // "Display a-K" from the diagram's pop-up.
    platform::gui::events(second.pic_diag).mouseDown(2, 0, 0, 0);
    second.action("pop_aNK(1)")->trigger();
    ASSERT_TRUE(second.pic_geom->isVisible());
    check(&second, "show_ak_diagram");
    for (const auto &m : p.desktop.messages)
        ADD_FAILURE() << "message: " << m.text;

    // The maximum SIF against crack size of the same file.
    p.state.resultsView.anFile = std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro";
    results::gui::drawMaxSifView(*p.forms);
    ASSERT_TRUE(second.pic_geom->isVisible());
    check(&second, "show_max_sif_diagram");
    // ... and its list.
    reports::gui::listMaxSifResults(*p.forms);
    ASSERT_TRUE(second.List1->isVisible());
    check(&second, "show_max_sif_list");
    for (const auto &m : p.desktop.messages)
        ADD_FAILURE() << "message: " << m.text;
}

// The SIF diagram of a plate's semi-elliptical crack from its SIF results.
TEST_F(RealScreen, SecondWindowSifDiagram)
{
    model::ProgramState &s = p.state;
    ui::testing::plateSifResults(s, scratch.path().string() + "/");
    s.akTable = {15.0f, 0.0f, 1.02f, 0.0f};
    ui::FormShow &second = p.forms->show();
    second.show();
    second.frm_geom->setTitle("SIF versus Crack DEPTH");
    results::gui::drawSifView(*p.forms);
    ASSERT_TRUE(second.frm_geom->isVisible());
    check(&second, "show_sif_diagram");
    // The same results as a list.
    reports::gui::showSifTable(*p.forms);
    ASSERT_TRUE(second.List1->isVisible());
    check(&second, "show_sif_list");
    for (const auto &m : p.desktop.messages)
        ADD_FAILURE() << "message: " << m.text;
}

// The crack-loading table editor, opened from Data Services.
TEST_F(RealScreen, SecondWindowTableEditor)
{
    ui::testing::bendingTable(p.state.crackLoading);
    ui::FormShow &second = editCrackLoading();
    ASSERT_TRUE(second.isVisible());
    ASSERT_EQ(p.state.tableEditor.phase, model::TableEditorPhase::Edit);
    check(&second, "show_table_editor");
}

// The table editor on a new table (S / Sref = 1.0 from 0 to 1).
TEST_F(RealScreen, SecondWindowTableEditorNewTable)
{
    auto &c = p.state.crackLoading;
    c.count = 2;
    c.x[1] = 0, c.x[2] = 1.0;
    c.value[1] = c.value[2] = 1.0;
    c.name = "???";
    ui::FormShow &second = editCrackLoading();
    ASSERT_TRUE(second.isVisible());
    check(&second, "show_table_editor_new");
    saveScreenshot(second.pic_diag, "show_table_editor_new_diagram.png");
}

// The geometry view: the sketch of a cover-plate weld toe and its boxes.
TEST_F(RealScreen, SecondWindowGeometryView)
{
    ui::testing::NoModalWait wait{w};
    w.action("mnu_geometry")->trigger();
    ui::testing::clickOption(w, "chk_der1(1)");
    ui::testing::clickOption(w, "chk_der(1)"); // cover plate
    QTest::mouseClick(qobject_cast<QPushButton *>(w.control("cmd_geom_show")), Qt::LeftButton);
    ui::FormShow &second = p.forms->show();
    ASSERT_TRUE(second.isVisible());
    ASSERT_EQ(p.state.uiState.showMode, model::ShowMode::GeometryView);
    check(&second, "show_geometry_view");
    for (const auto &m : p.desktop.messages)
        ADD_FAILURE() << "message: " << m.text;
}

// The geometry view of the cases whose W means different things: the half
// width of a plate with a centre crack, the whole width of a plate with an
// edge crack, the load line to the back edge of a compact tension specimen.
TEST_F(RealScreen, SecondWindowGeometryViewWidths)
{
    struct Case {
        const char *component, *crack, *shot;
    };
    for (const Case c : {Case{"chk_der1(0)", "chk_szc(2)", "show_geometry_view_central"},
                         Case{"chk_der1(0)", "chk_szc(1)", "show_geometry_view_edge"},
                         Case{"chk_der1(3)", "chk_ct(0)", "show_geometry_view_specimen"}}) {
        ui::testing::NoModalWait wait{w};
        w.action("mnu_geometry")->trigger();
        ui::testing::clickOption(w, c.component);
        ui::testing::clickOption(w, c.crack);
        QTest::mouseClick(qobject_cast<QPushButton *>(w.control("cmd_geom_show")), Qt::LeftButton);
        ui::FormShow &second = p.forms->show();
        ASSERT_TRUE(second.isVisible()) << c.shot;
        check(&second, c.shot);
        for (const auto &m : p.desktop.messages)
            ADD_FAILURE() << c.shot << ": message: " << m.text;
        QTest::mouseClick(second.cmd_cancel, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
}

// The random-variable panel with its density plot (a Weibull variable).
TEST_F(RealScreen, SecondWindowDensityPlot)
{
    ui::testing::NoModalWait wait{w};
    p.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    for (int i = 1; i <= 15; ++i) {
        p.state.randomVars.cov[i] = 0.1f;
        p.state.randomVars.xMin[i] = 1.0f;
        p.state.randomVars.xMax[i] = 1.0f;
    }
    w.runFrames().seams.showDistrDialog("Crack Geometry", 0);
    ui::FormShow &second = p.forms->show();
    ASSERT_TRUE(second.isVisible());
    check(&second, "show_density_normal");
    QTest::mouseClick(second.chk_distr[4], Qt::LeftButton, {}, QPoint(8, second.chk_distr[4]->height() / 2));
    check(&second, "show_density_weibull");
    QTest::mouseClick(second.cmd_cancel, Qt::LeftButton);
}

// The Monte Carlo results page of a results file.
TEST_F(RealScreen, SecondWindowMonteCarloPage)
{
    const std::string file = scratch.file("results.ppr");
    ui::testing::mcsResultsJob(p.state, file);
    p.desktop.openAnswers = {file};
    w.runFrames().session().openMcsResults();
    for (const auto &m : p.desktop.messages)
        ADD_FAILURE() << "message: " << m.text;
    ui::FormShow &second = p.forms->show();
    ASSERT_TRUE(second.isVisible());
    ASSERT_EQ(p.state.uiState.showMode, model::ShowMode::McsResults);
    check(&second, "show_monte_carlo");
}

// The Material Database frame on the sample database, in both modes and
// both views: the grid, its row captions, unit labels, tags and segment
// counter as the batch display and the column marking place them.
TEST_F(RealScreen, MaterialDatabaseFrame)
{
    commands::DataServices &ds = w.dataServices().services();
    open("plate_surface_crack.prs");
    auto openAs = [&](const char *option) {
        w.action("mnu_fatigue")->trigger();
        ds.choose(option);
        ds.clickOk();
    };
    // The database of the job's folder.
    w.action("mnu_fatigue")->trigger();
    ds.folderChanged(scratch.path().string());
    w.dataServices().showFolder(scratch.path().string());
    ds.choose("chk_Read_Dbase");
    ds.clickOk();
    ASSERT_GE(p.state.materialDbState.batchCount, 2);
    for (const auto &m : p.desktop.messages)
        ADD_FAILURE() << "message: " << m.text;

    openAs("chk_Input_Dbase");
    ASSERT_TRUE(shown("frm_Fatigue_Dbase"));
    ASSERT_TRUE(w.control("cmd_fatigue_Db_OK")->isVisible());
    check(&w, "material_db_browse_dadn");
    click("cmd_Fatigue_Db_More");
    check(&w, "material_db_browse_cyclic");
    click("cmd_Fatigue_Db_More");
    click("cmd_Fatigue_Db_Cancel");
    ASSERT_FALSE(shown("frm_Fatigue_Dbase"));

    // Edit: a Custom set of two segments marked, with its segment counter shown.
    p.state.materialDatabase.law[1][2] = model::GrowthLaw::Custom;
    p.state.materialDatabase.segmentCount[1][2] = 2;
    openAs("chk_Edit_Dbase");
    ASSERT_TRUE(shown("frm_Fatigue_Dbase"));
    ASSERT_TRUE(w.control("cmd_Fatigue_Db_Del")->isVisible());
    QTest::mouseClick(w.control("Text3", 1), Qt::LeftButton);
    ASSERT_TRUE(w.control("DB_CGlaw", 0)->isVisible());
    check(&w, "material_db_edit_dadn");
    click("refer_pic", 1);
    ASSERT_TRUE(w.control("refer_txt")->isVisible());
    check(&w, "material_db_edit_reference");
    click("refer_pic", 1);
    click("cmd_Fatigue_Db_More");
    check(&w, "material_db_edit_cyclic");
    click("cmd_Fatigue_Db_More");

    // The description box over the description, the batch-number box over
    // the batch number.
    click("Label21");
    ASSERT_TRUE(w.control("Txt1_Fatigue_DB")->isVisible());
    check(&w, "material_db_edit_description_box");
    click("Label20", 3);
    ASSERT_TRUE(w.control("txt_Fatigue_Db")->isVisible());
    check(&w, "material_db_edit_batch_box");
}

TEST_F(RealScreen, AboutBox)
{
    w.action("mnu_about")->trigger();
    ui::FormAbout &about = p.forms->about();
    ASSERT_TRUE(about.isVisible());
    check(&about, "about");
}

} // namespace

// The two pictures of the user's guide's first run (and of the README): the
// main window after the plate sample's run, and the a-N diagram of that run,
// drawn from the results file the run wrote (Run > Write a-N > to File...).
TEST_F(RealScreen, FirstRunOfTheGuide)
{
    open("plate_surface_crack.prs");
    const std::string results = scratch.file("plate_an.pro");
    p.desktop.saveAnswers = {results};
    w.action(arrayName("mnu_aN_write", 0))->trigger();
    ASSERT_TRUE(w.action("mnu_calculate")->isEnabled());
    w.action("mnu_calculate")->trigger();
    for (const auto &m : p.desktop.messages)
        ADD_FAILURE() << "message: " << m.text;
    ASSERT_TRUE(fs::exists(results));
    check(&w, "first_run_main");

    check(&openAnResults(results), "first_run_an_diagram");
}
