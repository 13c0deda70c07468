// The "Analysis Options" frame and the input sequence on the real main
// window, offscreen, on a scripted desktop.
#include "ui/ui_fixture.h"

#include "platform/gui/controls.h"
#include "platform/gui/default_button.h"
#include "problem/problem_definition.h"
#include "ui/form_main.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::ui;
using namespace zemlo::platform::gui;
using zemlo::ui::testing::Program;

namespace {

QRadioButton *radio(FormMain &w, const char *name) { return qobject_cast<QRadioButton *>(w.control(name)); }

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
    problem::MainWindowModel expected;
    for (const auto &[name, state] : expected.controls()) {
        if (!s.w.windowModel.known(name))
            continue; // built by other parts of the window
        const problem::ControlState &got = s.w.windowModel.control(name);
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
    QTest::mouseClick(radio(s.w, "chk_life"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(s.nextUpdates, 1);
    EXPECT_TRUE(radio(s.w, "chk_life")->isChecked());
    EXPECT_TRUE(radio(s.w, "chk_cyc_cyc")->isChecked());
    EXPECT_FALSE(radio(s.w, "chk_da_incr")->isChecked());
    EXPECT_EQ(s.p.state.pendingOptions.growthMethod, model::GrowthMethod::CycleByCycle);
}
