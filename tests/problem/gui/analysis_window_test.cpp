// The "Analysis Options" frame and the input sequence on the real main
// window, offscreen, on a scripted desktop.
#include "support/test_user.h"
#include "ui/real_desktop.h"
#include "ui/ui_fixture.h"

#include "platform/gui/controls.h"
#include "platform/gui/default_button.h"
#include "problem/gui/miscellanea_frame.h"
#include "problem/problem_definition.h"
#include "commands/jobopen.h"
#include "montecarlo/driver.h"
#include "ui/form_main.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace zemlo;
using namespace zemlo::ui;
using namespace zemlo::platform::gui;
using zemlo::ui::testing::Program;
using zemlo::ui::testing::clickOption;
using zemlo::ui::testing::radio;

namespace {


// Saves a picture of the window into ZEMLO_SCREENSHOT_DIR when it is set.
void saveScreenshot(QWidget &window, const char *file)
{
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
    QImage image = window.grab().toImage();
    EXPECT_TRUE(image.save(dir.filePath(file)));
}

struct Started {
    Program p;
    FormMain &w = p.forms->main();
    problem::ProblemDefinition &routines = w.problem();
    int nextUpdates = 0;
    Started()
    {
        w.load();
        auto update = routines.frame.updatePendingNextButtons;
        routines.frame.updatePendingNextButtons = [this, update] {
            ++nextUpdates;
            update();
        };
    }
    void defineProblem() { w.action("mnu_target")->trigger(); }
};

} // namespace

TEST(AnalysisWindow, TheWindowAfterStartUpIsTheModelsStartUpState)
{
    Started s;
    mainwindow::MainWindowModel expected;
    for (const auto &[name, state] : expected.controls()) {
        if (!s.w.windowModel.known(name))
            continue; // built by other parts of the window
        const mainwindow::ControlState &got = s.w.windowModel.control(name);
        EXPECT_EQ(got.visible, state.visible) << name;
        EXPECT_EQ(got.enabled, state.enabled) << name;
        if (name.rfind("chk_", 0) == 0) {
            EXPECT_EQ(got.checked, state.checked) << name;
        }
    }
    // The frame's own controls exist and show the model.
    for (const char *name : {"chk_life", "chk_Ka_diagr", "chk_constant", "chk_rev_rev", "chk_da_incr",
                             "chk_resid_acc", "chk_account", "chk_law(4)", "chk_probabil(1)"})
        ASSERT_NE(radio(s.w, name), nullptr) << name;
    EXPECT_TRUE(radio(s.w, "chk_life")->isChecked());
    EXPECT_FALSE(radio(s.w, "chk_rnf_cyc")->isEnabled());
    EXPECT_EQ(qobject_cast<QCheckBox *>(s.w.control("Chk_JX"))->text(), "JX");
}

TEST(AnalysisWindow, AClickOnTheSelectedButtonRunsItsRuleOnce)
{
    Started s;
    s.defineProblem();
    ASSERT_TRUE(s.w.control("frm_analysis")->isVisible());
    // After the first opening "da Increment" is selected; "Crack Growth"'s
    // rule selects "Cyc. by Cyc." again.
    ASSERT_TRUE(radio(s.w, "chk_da_incr")->isChecked());
    ASSERT_TRUE(radio(s.w, "chk_life")->isChecked());
    s.nextUpdates = 0;
    clickOption(s.w, "chk_life");
    EXPECT_EQ(s.nextUpdates, 1);
    EXPECT_TRUE(radio(s.w, "chk_life")->isChecked());
    EXPECT_TRUE(radio(s.w, "chk_cyc_cyc")->isChecked());
    EXPECT_FALSE(radio(s.w, "chk_da_incr")->isChecked());
    EXPECT_EQ(s.p.state.pendingOptions.growthMethod, model::GrowthMethod::CycleByCycle);
}

TEST(AnalysisWindow, AClickInsideADisabledSubFrameChangesNothing)
{
    Started s;
    s.defineProblem();
    clickOption(s.w, "chk_Ka_diagr");
    ASSERT_FALSE(s.w.control("frm_anal_loading")->isEnabled());
    // The buttons keep their own enabled state inside the blocked frame.
    EXPECT_FALSE(s.w.control("chk_history")->testAttribute(Qt::WA_ForceDisabled));
    const model::PendingOptions before = s.p.state.pendingOptions;
    s.nextUpdates = 0;
    clickOption(s.w, "chk_history");
    EXPECT_FALSE(radio(s.w, "chk_history")->isChecked());
    EXPECT_TRUE(radio(s.w, "chk_constant")->isChecked());
    EXPECT_EQ(s.p.state.pendingOptions.loadingKind, before.loadingKind);
    EXPECT_EQ(s.nextUpdates, 0);
    // "K-a Diagram" selected "Deterministic" and disabled "Probabilistic".
    EXPECT_TRUE(radio(s.w, "chk_probabil(0)")->isChecked());
    EXPECT_FALSE(radio(s.w, "chk_probabil(1)")->isEnabled());
}

TEST(AnalysisWindow, TheKeyboardFocusOnResidualAccountSetsThePendingValue)
{
    Started s;
    s.defineProblem();
    s.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.w, zemlo::testing::kWaitMs));
    QRadioButton *neglect = radio(s.w, "chk_resid_negl");
    neglect->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(neglect->hasFocus());
    ASSERT_EQ(s.p.state.pendingOptions.residualStress, model::EffectOption::Neglect);
    QTest::keyClick(neglect, Qt::Key_Down);
    EXPECT_TRUE(radio(s.w, "chk_resid_acc")->hasFocus());
    EXPECT_EQ(s.p.state.pendingOptions.residualStress, model::EffectOption::Account);
    EXPECT_TRUE(radio(s.w, "chk_resid_acc")->isChecked());
    EXPECT_EQ(s.w.control("cmd_analysis_next")->toolTip(), "Input the Residual Stress");
}

TEST(AnalysisWindow, EnterPressesTheDefaultButton)
{
    // Without the material pane Enter is Next: the options are committed and
    // the input panes shown.
    {
        Started s;
        s.defineProblem();
        clickOption(s.w, "chk_toler_crack");
        QTest::keyClick(radio(s.w, "chk_toler_crack"), Qt::Key_Return);
        EXPECT_FALSE(s.w.control("frm_analysis")->isVisible());
        EXPECT_EQ(s.p.state.analysisOptions.target, model::AnalysisTarget::TolerableCrack);
        EXPECT_TRUE(s.w.control("frm_dN")->isVisible());
        EXPECT_TRUE(s.w.control("frm_DBox")->isVisible());
    }
    // With the material pane shown Enter is Cancel: nothing is committed.
    {
        Started s;
        s.w.windowModel.show("frm_dN");
        s.defineProblem();
        EXPECT_EQ(defaultButton(&s.w), s.w.control("cmd_analysis_cancel"));
        clickOption(s.w, "chk_crit_crack");
        QTest::keyClick(radio(s.w, "chk_crit_crack"), Qt::Key_Enter);
        EXPECT_FALSE(s.w.control("frm_analysis")->isVisible());
        EXPECT_EQ(s.p.state.analysisOptions.target, model::AnalysisTarget::CrackGrowth);
        EXPECT_EQ(s.p.state.pendingOptions.target, model::AnalysisTarget::CriticalCrack);
    }
}

TEST(AnalysisWindow, DefineProblemAndCheckInputDataOnlyBeepWhileARunIsPaused)
{
    Started s;
    montecarlo::RunControl control;
    montecarlo::FunctionPass pass([] { return montecarlo::PassOutcome::Paused; });
    montecarlo::RunView view;
    montecarlo::RunCalculation(s.p.state, control, pass, view);
    ASSERT_EQ(control.phase, montecarlo::RunPhase::Paused);
    ASSERT_EQ(s.p.state.uiState.idle, 0);
    const int beeps = s.p.desktop.beeps;
    s.w.windowModel.enable("mnu_calculations");
    s.defineProblem();
    s.w.action("mnu_calculations")->trigger();
    EXPECT_EQ(s.p.desktop.beeps, beeps + 2);
    EXPECT_FALSE(s.w.control("frm_analysis")->isVisible());
    EXPECT_FALSE(s.w.control("frm_dN")->isVisible());
    EXPECT_TRUE(s.p.desktop.messages.empty());
}

TEST(AnalysisWindow, ANewUsersWalkToTheInputPanes)
{
    Started s;
    // Each pane is drawn by its own routine where one is installed; the
    // walk records the order of the calls.
    std::vector<std::string> calls;
    auto wrap = [&calls](const char *name, mainwindow::ProblemSeams::Routine &routine) {
        routine = [&calls, name, inner = routine](model::ProgramState &st) {
            calls.emplace_back(name);
            if (inner)
                inner(st);
        };
    };
    wrap("geometry", s.w.seams.drawGeometry);
    wrap("da/dN", s.w.seams.drawDaDnDiagram);
    wrap("miscellanea", s.w.seams.refreshMiscellanea);
    s.w.seams.drawLoadingSpectrum = [&calls, inner = s.w.seams.drawLoadingSpectrum](model::ProgramState &st,
                                                                                     model::int16 record) {
        calls.emplace_back("spectrum");
        if (inner)
            inner(st, record);
    };

    // Start-up: the frame opened on the start values.
    s.defineProblem();
    EXPECT_EQ(s.w.control("cmd_analysis_next")->toolTip(), "Check the Input Parameters");
    EXPECT_FALSE(s.w.action("mnu_main(3)")->isEnabled());
    saveScreenshot(s.w, "analysis_options.png");

    // Choose: crack growth, constant loading, cycle by cycle with JX, custom law ...
    clickOption(s.w, "chk_life");
    QTest::mouseClick(s.w.control("Chk_JX"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(radio(s.w, "chk_law(3)")->isChecked());
    EXPECT_FALSE(s.w.control("chk_law(0)")->isEnabled());
    QTest::mouseClick(s.w.control("Chk_JX"), Qt::LeftButton, {}, QPoint(8, 8));
    clickOption(s.w, "chk_law(4)");
    clickOption(s.w, "chk_probabil(1)");
    EXPECT_FALSE(s.w.control("chk_Ka_diagr")->isEnabled());
    clickOption(s.w, "chk_probabil(0)");
    // ... and Next: committed, and on to Check/Change Input Data.
    QTest::mouseClick(s.w.control("cmd_analysis_next"), Qt::LeftButton);

    const auto &a = s.p.state.analysisOptions;
    EXPECT_EQ(a.law, model::GrowthLaw::Custom);
    EXPECT_EQ(a.growthMethodTag, "/C-C");
    EXPECT_EQ(s.p.state.materialData.lawName, "Custom");
    EXPECT_EQ(calls, (std::vector<std::string>{"geometry", "da/dN", "miscellanea", "miscellanea", "spectrum"}));
    EXPECT_FALSE(s.w.control("frm_analysis")->isVisible());
    for (const char *pane : {"frm_Geom", "frm_dN", "frm_DBox", "frm_Spectr"})
        EXPECT_TRUE(s.w.control(pane)->isVisible()) << pane;
    EXPECT_EQ(s.w.windowTitle(), "Zemlo  -  Fatigue Life Analysis Program");
    EXPECT_TRUE(s.w.action("mnu_main(3)")->isEnabled());
    EXPECT_TRUE(s.w.action("mnu_calculate")->isEnabled());
    EXPECT_FALSE(s.w.action("mnu_calculations")->isEnabled());
    EXPECT_TRUE(s.w.action("mnu_aN_wrt")->isVisible());
    EXPECT_EQ(qobject_cast<QLabel *>(s.w.control("dN_CGlaw", 1))->text(), "of  3");
    saveScreenshot(s.w, "after_walk.png");

    // A result line from a run; Define Problem again hides it. Now the
    // material pane is shown, so Enter cancels.
    s.w.miscellanea.Result.visible = true;
    s.w.miscellanea.changed();
    s.defineProblem();
    EXPECT_FALSE(s.w.miscellanea.Result.visible);
    EXPECT_FALSE(s.w.miscellaneaFrame().widget("Result")->isVisible());
    EXPECT_EQ(defaultButton(&s.w), s.w.control("cmd_analysis_cancel"));
    EXPECT_EQ(s.w.control("cmd_analysis_next")->toolTip(), "Perform calculations");
    EXPECT_EQ(qobject_cast<QPushButton *>(s.w.control("cmd_analysis_next"))->text(), "&Run");
}

TEST(AnalysisWindow, OpeningAJobEndsWithTheMenusOfTheReappliedOptions)
{
    Started s;
    QTemporaryDir dir;
    const std::filesystem::path start = std::filesystem::current_path();
    const std::string job = (std::filesystem::path(dir.path().toStdString()) / "job.prs").string();
    model::ProgramState &st = s.p.state;
    // A probabilistic critical-crack problem of a welded joint, saved.
    st.analysisOptions.target = model::AnalysisTarget::CriticalCrack;
    st.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    st.geometry.componentClass = model::GeometryClass::WeldedJoint;
    s.p.desktop.saveAnswers = {job};
    s.w.action("mnu_start(1)")->trigger();
    ASSERT_TRUE(std::filesystem::exists(job));
    // Back to the start values, then open it.
    st.analysisOptions = model::AnalysisOptions{};
    st.geometry.componentClass = model::GeometryClass::Plate;
    s.w.windowModel.enable("mnu_crack_load");
    s.p.desktop.openAnswers = {job};
    s.w.action("mnu_start(0)")->trigger();
    std::filesystem::current_path(start);
    ASSERT_EQ(st.analysisOptions.target, model::AnalysisTarget::CriticalCrack);
    ASSERT_EQ(st.geometry.componentClass, model::GeometryClass::WeldedJoint);

    EXPECT_TRUE(s.w.action("mnu_fatigue")->isEnabled());
    EXPECT_TRUE(s.w.action("mnu_loading")->isEnabled());
    EXPECT_FALSE(s.w.action("mnu_crack_load")->isEnabled());
    EXPECT_FALSE(s.w.action("mnu_aN_wrt")->isVisible());
    EXPECT_TRUE(s.w.action("mnu_MCSres_LO(0)")->isVisible());
    EXPECT_FALSE(s.w.action("mnu_MCSres_LO(0)")->isEnabled());
    EXPECT_FALSE(s.w.action("mnu_prnsum")->isVisible());
    EXPECT_FALSE(s.w.action("mnu_aN_op")->isVisible());
    // Check/Change Input Data showed the panes; the re-application then set the Run menu.
    EXPECT_TRUE(s.w.control("frm_dN")->isVisible());
    EXPECT_TRUE(s.w.action("mnu_main(3)")->isEnabled());
    EXPECT_TRUE(s.w.action("mnu_calculate")->isEnabled());
    EXPECT_FALSE(s.w.action("mnu_calculations")->isEnabled());
    // The window shows what the model holds.
    // (A hidden menu item keeps its own enabled state in the model; the
    // toolkit reports every hidden item as disabled.)
    for (const char *item : {"mnu_crack_load", "mnu_aN_wrt", "mnu_main(3)", "mnu_calculate", "mnu_calculations"}) {
        EXPECT_EQ(s.w.action(item)->isVisible(), s.w.windowModel.visible(item)) << item;
        if (s.w.windowModel.visible(item)) {
            EXPECT_EQ(s.w.action(item)->isEnabled(), s.w.windowModel.enabled(item)) << item;
        }
    }
}

// JX on grows the crack cycle by cycle: Spectrum, JX, Crack Growth and then a
// click on "Blk Repet." (whose rule the target's rule would have enabled)
// selects nothing, and OK commits cycle by cycle with JX.
TEST(AnalysisWindow, WhileJxIsCheckedBlockRepetitionCannotBeChosen)
{
    Started s;
    s.defineProblem();
    clickOption(s.w, "chk_spectrum");
    QTest::mouseClick(s.w.control("Chk_JX"), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(qobject_cast<QCheckBox *>(s.w.control("Chk_JX"))->isChecked());
    clickOption(s.w, "chk_life");
    EXPECT_FALSE(s.w.control("chk_blk_rep")->isEnabled());
    clickOption(s.w, "chk_rev_rev");
    clickOption(s.w, "chk_spectrum");
    ASSERT_TRUE(qobject_cast<QCheckBox *>(s.w.control("Chk_JX"))->isChecked());
    EXPECT_FALSE(s.w.control("chk_blk_rep")->isEnabled());
    clickOption(s.w, "chk_blk_rep");
    EXPECT_FALSE(radio(s.w, "chk_blk_rep")->isChecked());
    EXPECT_TRUE(radio(s.w, "chk_cyc_cyc")->isChecked());
    QTest::mouseClick(s.w.control("cmd_analysis_done"), Qt::LeftButton);
    const auto &a = s.p.state.analysisOptions;
    EXPECT_EQ(a.jxModel, 1);
    EXPECT_EQ(a.growthMethod, model::GrowthMethod::CycleByCycle);
    EXPECT_EQ(a.growthMethodTag, "/C-C/JX");

    // Unchecked, block repetition is offered again.
    s.defineProblem();
    QTest::mouseClick(s.w.control("Chk_JX"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(s.w.control("chk_blk_rep")->isEnabled());
    clickOption(s.w, "chk_blk_rep");
    QTest::mouseClick(s.w.control("cmd_analysis_done"), Qt::LeftButton);
    EXPECT_EQ(a.jxModel, 0);
    EXPECT_EQ(a.growthMethodTag, "/BLK");
}

// A job file of an older build that pairs JX with block repetition, opened
// by File > Open in Qt's own dialog: it opens cycle by cycle with JX, and a
// message says so.
TEST(AnalysisWindow, AJobPairingJxWithBlockRepetitionOpensCycleByCycle)
{
    ui::testing::RealDesktopProgram p;
    ui::testing::ScratchFolder scratch;
    ASSERT_TRUE(scratch.enter());
    {
        model::ProgramState job = p.state;
        auto &a = job.analysisOptions;
        a.loadingKind = model::LoadingKind::Spectrum;
        a.growthMethod = model::GrowthMethod::BlockRepetition;
        a.jxModel = 1;
        a.law = model::GrowthLaw::TwoParam;
        a.meanStress = model::EffectOption::Account;
        a.meanStressTag = "MSE(+)";
        a.loadingOptionTag = "R-R";
        a.growthMethodTag = "/BLK";
        job.materialData.lawName = "2-Param";
        job.daDnSegments.count = 2;
        ASSERT_TRUE(commands::saveJobFile(job, scratch.file("jx_blk.prs")));
    }
    p.user.typeFileName("jx_blk.prs", "jx_blk.prs");
    p.user.pressDefault();
    p.main.action("mnu_start(0)")->trigger();
    ASSERT_TRUE(p.user.done());
    ASSERT_EQ(p.user.messages.size(), 1u);
    EXPECT_NE(p.user.messages[0].find("Cyc. by Cyc."), std::string::npos) << p.user.messages[0];
    EXPECT_NE(p.user.messages[0].find("Blk Repet."), std::string::npos) << p.user.messages[0];
    const auto &a = p.state.analysisOptions;
    EXPECT_EQ(a.jxModel, 1);
    EXPECT_EQ(a.growthMethod, model::GrowthMethod::CycleByCycle);
    EXPECT_EQ(a.growthMethodTag, "/C-C/JX");
    EXPECT_EQ(p.main.miscellanea.AnalOpt.text, "Analysis Option:      2-Param/R-R/C-C/JX/MSE(+)");

    // The frame shows what was opened.
    p.main.action("mnu_target")->trigger();
    EXPECT_TRUE(qobject_cast<QCheckBox *>(p.main.control("Chk_JX"))->isChecked());
    EXPECT_TRUE(radio(p.main, "chk_cyc_cyc")->isChecked());
    EXPECT_FALSE(p.main.control("chk_blk_rep")->isEnabled());
}
