// Units and entry boxes on the real windows, offscreen, with real focus and
// keys: the unit switch after a result view, a box left as the program wrote
// it keeping the stored value in every window (one table over all of them, in
// SI and in US units), a dimension beyond a Double refused in its box, the
// job's distribution tags in the panel's heading, one (C, n) rule for the
// pane and the database grid, a reopened Monte Carlo results file, and the
// main window after the table editor.
#include "material_db_window.h"
#include "no_modal_wait.h"
#include "second_window_fixture.h"
#include "ui_fixture.h"

#include "commands/gui/data_services_frame.h"
#include "material/gui/material_panes.h"
#include "materialdb/segment_cells.h"
#include "platform/gui/controls.h"
#include "platform/files/textfile.h"
#include "run/gui/run_frames.h"
#include "shell/jobfile.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zemlo::ui::testing {
namespace {

using materialdb::kConstantRow;
using materialdb::kExponentRow;
using platform::gui::arrayName;
namespace fs = std::filesystem;

// The sample jobs copied into a scratch folder, which is the current folder.
struct Samples {
    ScratchFolder scratch;
    Samples()
    {
        EXPECT_TRUE(scratch.enter());
        for (const auto &entry : fs::directory_iterator(ZEMLO_DATA_DIR))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), scratch.path() / entry.path().filename());
    }
};

// A program on a scripted desktop whose windows take the real focus.
struct Desk {
    Samples samples;
    Program p{1280, 1024};
    FormMain &w = p.forms->main();
    NoModalWait wait{w};
    model::ProgramState &s = p.state;
    Desk()
    {
        w.load();
        w.show();
        activate(w);
    }
    FormShow &show() { return p.forms->show(); }
    static void activate(QWidget &window)
    {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    }
    void open(const char *job)
    {
        p.desktop.openAnswers = {samples.scratch.file(job)};
        w.action(arrayName("mnu_start", 0))->trigger();
        ASSERT_TRUE(p.desktop.messages.empty()) << p.desktop.messages[0].text;
        s.dataPaths.workFolder = samples.scratch.path().string() + "/";
    }
    void units(int i) { w.action(arrayName("mnu_units", i))->trigger(); }
    QLineEdit *box(const char *name, int index = -1) { return qobject_cast<QLineEdit *>(w.control(name, index)); }
    double calculate()
    {
        w.action("mnu_calculate")->trigger();
        QApplication::processEvents();
        return s.runResult.life[model::LifeUnit::Cycles];
    }
    // Analysis > Crack Loading... > Non-linear, `action` (Open a table or Edit) > OK,
    // a table file answering the file dialog.
    void crackLoadingTable(const char *action)
    {
        w.action("mnu_crack_load")->trigger();
        qobject_cast<QRadioButton *>(w.control("chk_nonlin"))->click();
        qobject_cast<QRadioButton *>(w.control(action))->click();
        p.desktop.openAnswers = {std::string(ZEMLO_TEST_DATA_DIR) + "/cracktables/short.clo"};
        w.dataServices().services().clickOk();
        QApplication::processEvents();
    }
    // The second window back to form_main, if a command left it shown.
    void back()
    {
        if (p.forms->showLoaded() && show().isVisible())
            show().action("mnu_back")->trigger();
        QApplication::processEvents();
        if (!w.isVisible())
            w.show();
        activate(w);
    }
};

// Typed as a user types: a click into the box, its text selected and replaced.
void type(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The box left with Tab, as a user leaves it.
void leave(QLineEdit *box)
{
    QTest::keyClick(box, Qt::Key_Tab);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// What a job file holds of the state: every stored value of the main panes
// and of the geometry, written as the program writes them.
std::string jobText(const model::ProgramState &s)
{
    platform::PrintWriter out;
    shell::writeJob(out, s);
    return out.bytes();
}

template <typename T> void append(std::string &out, const T &value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// ----- item: the unit switch after a result view

TEST(UnitsAfterAResultView, SettingsUnitsRewritesEveryPaneInTheNewUnits)
{
    Desk d;
    d.open("plate_surface_crack.prs");
    d.p.desktop.saveAnswers = {d.samples.scratch.file("run.pro")};
    d.w.action(arrayName("mnu_aN_write", 0))->trigger();
    const double si = d.calculate();
    ASSERT_GT(si, 1000.0);
    d.back();
    d.p.desktop.openAnswers = {d.samples.scratch.file("run.pro")};
    d.w.action("mnu_aN_op")->trigger();
    ASSERT_TRUE(d.show().isVisible()) << "no a-N view";
    d.back();
    ASSERT_TRUE(d.w.isVisible());
    d.p.desktop.messages.clear();

    d.units(1);
    ASSERT_EQ(d.s.units.system, model::UnitSystem::US);
    // The plate's C, 6.9E-12 m/cycle at n = 3, is 3.604E-10 in/cycle.
    EXPECT_EQ(d.box("dNCt")->text(), "3.604E-10");
    EXPECT_TRUE(textOf(d.w, "Crack_a", 0).contains("[in]")) << textOf(d.w, "Crack_a", 0).toStdString();
    EXPECT_NEAR(d.box("Crack_aT", 0)->text().toDouble(), 2.0 / 25.4, 0.0001);

    if (const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR"); wanted && *wanted) {
        EXPECT_TRUE(d.w.grab().toImage().save(QString::fromLocal8Bit(wanted) + "/main_us_after_an_view.png"));
    }

    // Passing the boxes keeps the plate's values, and the life is the SI life.
    const std::string before = jobText(d.s);
    for (const char *name : {"dNCt", "dNKct", "dNnt"}) {
        d.box(name)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        leave(d.box(name));
    }
    EXPECT_EQ(d.s.nominal.c, 6.9e-12);
    EXPECT_EQ(jobText(d.s), before);
    d.back();
    EXPECT_NEAR(d.calculate(), si, 0.5);
}

// ----- item: a dimension beyond a Double

TEST(GeometryViewBoxes, ANumberBeyondADoubleIsRefusedInItsBox)
{
    Desk d;
    d.w.action("mnu_geometry")->trigger();
    QTest::mouseClick(qobject_cast<QPushButton *>(d.w.control("cmd_geom_show")), Qt::LeftButton);
    FormShow &show = d.show();
    ASSERT_TRUE(show.isVisible());
    Desk::activate(show);
    const int cls = d.s.displayGeometry.componentClass;
    for (int b : {0, 1}) {
        SCOPED_TRACE(b);
        const double width = d.s.dimensions.width[cls], thickness = d.s.dimensions.thickness[cls];
        d.p.desktop.messages.clear();
        type(show.txt_geom[b], "1e400");
        leave(show.txt_geom[b]);
        ASSERT_EQ(d.p.desktop.messages.size(), 1u);
        EXPECT_EQ(d.p.desktop.messages[0].text, "Sorry, Data Incorrect!");
        EXPECT_EQ(d.p.desktop.messages[0].title, "Crack geometry");
        EXPECT_TRUE(show.txt_geom[b]->hasFocus());
        EXPECT_EQ(d.s.dimensions.width[cls], width);
        EXPECT_EQ(d.s.dimensions.thickness[cls], thickness);
        show.txt_geom[b]->setText(b == 0 ? "200" : "20");
    }
    QTest::mouseClick(show.cmd_cancel, Qt::LeftButton);
}

// ----- item: the job's tags in the panel's heading

TEST(DistributionTags, ThePanelHeadingShowsTheTagTheJobOpenedWith)
{
    Desk d;
    d.open("probabilistic_plate.prs");
    struct Tag {
        const char *label;
        int index;
    };
    for (const Tag &t : {Tag{"Crack_distr", 0}, Tag{"dN_distr", 0}}) {
        SCOPED_TRACE(t.label);
        QWidget *label = d.w.control(t.label, t.index);
        ASSERT_NE(label, nullptr);
        const QString tag = textOf(d.w, t.label, t.index);
        ASSERT_TRUE(tag.startsWith("{L")) << tag.toStdString();
        // The tag's Click, as a click of the user runs it.
        platform::gui::events(label).fireClick();
        QApplication::processEvents();
        ASSERT_TRUE(d.show().isVisible()) << "no panel";
        EXPECT_TRUE(d.show().Distr_Var->text().endsWith(tag)) << d.show().Distr_Var->text().toStdString();
        QTest::mouseClick(d.show().cmd_cancel, Qt::LeftButton);
        QApplication::processEvents();
        d.back();
    }
}

// ----- item: one (C, n) rule for the pane and the database grid

TEST(GrowthConstantInUsUnits, TheSameKeysGiveTheSameMaterialInThePaneAndInTheGrid)
{
    // The pane: C typed, then n.
    double paneC = 0;
    float paneN = 0;
    {
        ActiveMainWindow x;
        x.w.windowModel.setVisible("frm_dN", true);
        x.w.windowModel.setVisible("frm_Cyc", false);
        material::gui::drawMaterialPane(x.w, x.s);
        x.w.action(arrayName("mnu_units", 1))->trigger();
        auto *c = qobject_cast<QLineEdit *>(x.w.control("dNCt"));
        auto *n = qobject_cast<QLineEdit *>(x.w.control("dNnt"));
        type(c, "3.0E-10");
        leave(c);
        type(n, "3.2");
        leave(n);
        paneC = x.s.daDnSegments.c[1];
        paneN = x.s.daDnSegments.n[1];
        // The C box is not rewritten by the n entry: its number stands for
        // C at the new n.
        EXPECT_EQ(c->text(), "3.0E-10");
    }
    // The grid: the same keys in the C and n cells of the first set.
    DatabaseWindow g;
    g.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g.w, zemlo::testing::kWaitMs));
    g.w.action(arrayName("mnu_units", 1))->trigger();
    g.open("chk_Edit_Dbase");
    ASSERT_EQ(g.s.materialDatabase.n[1][1][1], 3.0f);
    type(g.cell(kConstantRow, 0), "3.0E-10");
    QTest::keyClick(g.cell(kConstantRow, 0), Qt::Key_Down);
    settleActive(g.w);
    type(g.cell(kExponentRow, 0), "3.2");
    QTest::keyClick(g.cell(kExponentRow, 0), Qt::Key_Up);
    settleActive(g.w);
    EXPECT_FLOAT_EQ(g.s.materialDatabase.n[1][1][1], paneN);
    EXPECT_EQ(g.s.materialDatabase.c[1][1][1], paneC);
    // 3.0E-10 in/cycle at n = 3.2 is 5.637E-12 m/cycle, the published pair.
    EXPECT_NEAR(paneC, 3.0e-10 / (1000.0 / 25.4 * std::pow(0.9101, -3.2)), 1e-16);
    EXPECT_EQ(g.text(kConstantRow, 0), "3.0E-10");
}

// ----- item: a reopened Monte Carlo results file

TEST(McsResultsFile, ASmallSampleReopensWithTheRunsReliabilityAndALife)
{
    Program p{1280, 1024};
    FormMain &w = p.forms->main();
    w.load();
    w.show();
    const ScratchFolder scratch;
    const std::string file = scratch.file("run.ppr");
    results::testing::FileSpec f;
    f.values = results::testing::spread(100);
    std::ofstream(file) << results::testing::fileText(f);
    p.state.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
    p.state.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    p.state.uiState.lifeUnit = model::LifeUnit::Cycles;
    p.desktop.openAnswers = {file};
    w.runFrames().session().openMcsResults();
    ASSERT_TRUE(p.forms->showLoaded() && p.forms->show().isVisible());
    FormShow &show = p.forms->show();
    // A sample of 100: the run's level is 1 - 1/100, and Tr is its first life.
    EXPECT_DOUBLE_EQ(p.state.mcsResults.reliability, 0.99);
    EXPECT_EQ(show.Res_probT[0]->text(), "1.00E-2");
    EXPECT_GT(p.state.mcsResults.referenceLife, 0.0f);
    EXPECT_NE(show.Res_probT[1]->text(), "0.0E+0");
}

// ----- item: the main window after the table editor

// The same keys in SI and in US units: the plate, Calculate, a stress table
// opened in Data Services and selected, then Calculate again. The life is one, the stored C
// the plate's, and the C box shows it in the current units.
TEST(TableEditorVisit, TheMainWindowComesBackWithItsValuesInTheCurrentUnits)
{
    double lives[2] = {0, 0};
    for (int system : {0, 1}) {
        SCOPED_TRACE(system ? "US" : "SI");
        Desk d;
        d.open("plate_surface_crack.prs");
        d.units(system);
        ASSERT_GT(d.calculate(), 1000.0);
        d.back();
        d.crackLoadingTable("chk_input");
        ASSERT_TRUE(d.show().isVisible()) << "no table editor";
        ASSERT_EQ(d.show().cmd_CLO_OK->text(), "&Select");
        QTest::mouseClick(d.show().cmd_CLO_OK, Qt::LeftButton);
        QApplication::processEvents();
        d.back();
        EXPECT_EQ(d.s.nominal.c, 6.9e-12);
        EXPECT_EQ(d.box("dNCt")->text(), system ? "3.604E-10" : "6.9E-12");
        lives[system] = d.calculate();
        EXPECT_EQ(d.s.nominal.c, 6.9e-12);
        EXPECT_EQ(d.s.daDnSegments.c[1], 6.9e-12);
    }
    EXPECT_GT(lives[0], 1000.0);
    EXPECT_NEAR(lives[1], lives[0], 0.5);
}

// ----- every box: passed unaltered, in SI and in US units

struct BoxWindow {
    const char *name;
    const char *job; // opened first, before the units are chosen (or none)
    // Opens the window in the program's current units.
    std::function<void(Desk &)> open;
    // The window whose boxes are passed.
    std::function<QWidget *(Desk &)> window;
    // The stored values the window's boxes show.
    std::function<std::string(Desk &)> stored;
    int least = 1; // at least this many boxes passed
};

// The stored values as they were; where they differ, the first differing
// line of the text (or the byte offset).
void expectSame(const std::string &now, const std::string &before)
{
    if (now == before)
        return;
    std::size_t at = 0;
    while (at < now.size() && at < before.size() && now[at] == before[at])
        ++at;
    const std::size_t from = before.rfind('\n', at) == std::string::npos ? 0 : before.rfind('\n', at) + 1;
    const auto line = [from](const std::string &t) { return t.substr(from, t.find('\n', from) - from); };
    ADD_FAILURE() << "a stored value changed at byte " << at << ": \"" << line(before) << "\" became \""
                  << line(now) << "\"";
}

// Every shown, enabled, editable box of `window`, each clicked into and left
// with Tab: no message, and the stored values as they were.
void passEveryBox(Desk &d, const BoxWindow &b)
{
    QWidget *window = b.window(d);
    ASSERT_NE(window, nullptr);
    Desk::activate(*window->window());
    int passed = 0;
    for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
        if (!e->isVisible() || !e->isEnabled() || e->isReadOnly() || e->text().isEmpty())
            continue;
        SCOPED_TRACE(e->objectName().toStdString() + " \"" + e->text().toStdString() + "\"");
        const QString shown = e->text();
        const std::string before = b.stored(d);
        d.p.desktop.messages.clear();
        // A box whose focus asks to leave a database batch is answered No.
        d.p.desktop.answers = {platform::AnswerNo};
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
        QApplication::processEvents();
        if (!e->hasFocus())
            continue; // a box that gives the focus on (a pane's own rule)
        ++passed;
        leave(e);
        for (const platform::ShownMessage &m : d.p.desktop.messages)
            EXPECT_EQ(m.buttons, platform::Buttons::YesNo) << m.text;
        expectSame(b.stored(d), before);
        EXPECT_EQ(e->text(), shown);
    }
    EXPECT_GE(passed, b.least);
}

// The bytes of the stored values, one after the other.
template <typename... T> std::string bytesOf(const T &...values)
{
    std::string out;
    (append(out, values), ...);
    return out;
}

std::string tableStored(Desk &d) { return bytesOf(d.s.tableEditor.x, d.s.tableEditor.value, d.s.tableEditor.count); }

std::string databaseStored(Desk &d)
{
    const model::MaterialDatabase &db = d.s.materialDatabase;
    return bytesOf(db.c, db.n, db.kthKtr, db.kc, db.stressRatio, db.gammaP, db.youngsModulus, db.cyclicCoefficient,
                   db.cyclicExponent, db.cyclicYieldStress, db.poissonRatio, db.blockSize);
}

std::string mcsStored(Desk &d)
{
    const model::McsResults &r = d.s.mcsResults;
    return bytesOf(r.reliability, r.referenceLife, r.upperCut, r.lifeToProbability);
}

std::vector<BoxWindow> boxWindows()
{
    const auto mainPanes = [](bool cyclic) {
        return [cyclic](Desk &d) {
            if (cyclic) {
                d.w.windowModel.setVisible("frm_dN", false);
                d.w.windowModel.setVisible("frm_Cyc", true);
                material::gui::drawMaterialPane(d.w, d.s);
            }
        };
    };
    const auto mainWindow = [](Desk &d) -> QWidget * { return &d.w; };
    const auto job = [](Desk &d) { return jobText(d.s); };
    const auto showWindow = [](Desk &d) -> QWidget * { return &d.show(); };
    // Analysis > Geometry... > Show; a box passed marks no dimension changed.
    const auto geometryView = [](Desk &d) {
        d.w.action("mnu_geometry")->trigger();
        QTest::mouseClick(qobject_cast<QPushButton *>(d.w.control("cmd_geom_show")), Qt::LeftButton);
    };
    const auto geometry = [](Desk &d) { return jobText(d.s) + std::to_string(d.s.geometryEdit.dimensionChanged); };
    return {
        {"main panes, plate", "plate_surface_crack.prs", mainPanes(false), mainWindow, job, 10},
        {"main panes, welded joint", "welded_joint_spectrum.prs", mainPanes(false), mainWindow, job, 5},
        {"main panes, cylinder", "cylinder_surface_crack.prs", mainPanes(false), mainWindow, job, 8},
        {"main panes, probabilistic plate", "probabilistic_plate.prs", mainPanes(false), mainWindow, job, 8},
        {"main panes, cyclic curve", "plate_surface_crack.prs", mainPanes(true), mainWindow, job, 5},
        {"geometry view, welded joint", "welded_joint_spectrum.prs", geometryView, showWindow, geometry, 3},
        {"geometry view, plate", "plate_surface_crack.prs", geometryView, showWindow, geometry, 2},
        {"table editor", "plate_surface_crack.prs", [](Desk &d) { d.crackLoadingTable("chk_edit"); }, showWindow,
         tableStored, 4},
        {"distribution panel", "probabilistic_plate.prs",
         [](Desk &d) {
             QWidget *label = d.w.control("dN_distr", 0);
             QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, label->height() / 2));
             QApplication::processEvents();
         },
         [](Desk &d) -> QWidget * { return d.show().frm_rand; },
         [](Desk &d) {
             return bytesOf(d.s.distrDialog.cov, d.s.distrDialog.xMin, d.s.distrDialog.xMax, d.s.cnCorrelation.a,
                            d.s.cnCorrelation.b);
         },
         3},
        {"material database grid", nullptr,
         [](Desk &d) {
             d.s.dataPaths.folder[model::DataKind::Material] = ZEMLO_DATA_DIR;
             commands::DataServices &ds = d.w.dataServices().services();
             ds.folderChanged(ZEMLO_DATA_DIR);
             ds.open(model::DataKind::Material);
             ds.choose("chk_Read_Dbase");
             ds.clickOk();
             ds.open(model::DataKind::Material);
             ds.choose("chk_Edit_Dbase");
             ds.clickOk();
         },
         [](Desk &d) -> QWidget * { return d.w.control("frm_Fatigue_Dbase"); }, databaseStored, 8},
        {"Monte Carlo page", nullptr,
         [](Desk &d) {
             const std::string file = d.samples.scratch.file("run.ppr");
             mcsResultsJob(d.s, file);
             d.p.desktop.openAnswers = {file};
             d.w.runFrames().session().openMcsResults();
         },
         showWindow, mcsStored, 3},
    };
}

// One case for each window and unit system (SI 0, US 1).
class EveryBox : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EveryBox, PassedUnalteredKeepsItsStoredValue)
{
    const auto [index, system] = GetParam();
    const BoxWindow b = boxWindows().at(index);
    SCOPED_TRACE(std::string(b.name) + (system ? ", US" : ", SI"));
    Desk d;
    if (b.job)
        d.open(b.job);
    d.units(system);
    ASSERT_EQ(d.s.units.system, system ? model::UnitSystem::US : model::UnitSystem::SI);
    b.open(d);
    passEveryBox(d, b);
}

INSTANTIATE_TEST_SUITE_P(InSiAndUs, EveryBox,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(boxWindows().size())),
                                            ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>> &info) {
                             std::string name = boxWindows().at(std::get<0>(info.param)).name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + (std::get<1>(info.param) ? "_US" : "_SI");
                         });

} // namespace
} // namespace zemlo::ui::testing
