// The batch check and the deletions driven through the Material Database
// frame's buttons on the real window, offscreen, with scripted questions.
#include "material_db_window.h"

#include "materialdb/gui/material_db_frame.h"
#include "no_modal_wait.h"
#include "ui/distribution_panel_window.h"
#include "ui/form_show.h"
#include "ui/forms.h"
#include "platform/gui/controls.h"
#include "run/gui/run_frames.h"
#include "commands/gui/data_services_frame.h"

#include <QGroupBox>
#include <QPushButton>
#include <vector>

namespace zemlo::ui::testing {
namespace {

// The sample database opened in Edit mode.
struct EditWindow : DatabaseWindow {
    EditWindow()
    {
        s.materialDbState.fileKnown = 1;
        open("chk_Edit_Dbase");
    }
};

TEST(MaterialDbChecks, NextWithAHalfEnteredNewSetAsksOnce)
{
    EditWindow e;
    ASSERT_TRUE(e.w.control("frm_Fatigue_Dbase")->isVisible());
    ASSERT_EQ(e.s.materialDatabase.setCount[1], 4.0f);
    // A name and a C typed into the first free column, marked by a click
    // (the cells' own handlers store them; here the record is written as they would).
    QTest::mouseClick(e.cell(0, 4), Qt::LeftButton);
    ASSERT_EQ(e.s.materialDbState.set, 4);
    e.s.materialDatabase.setName[1][5] = "Half";
    e.s.materialDatabase.c[1][5][1] = 1e-11;
    e.desktop.answers = {platform::AnswerNo};
    e.click("cmd_fatigue_Db_Next");
    ASSERT_EQ(e.desktop.messages.size(), 1u);
    EXPECT_EQ(e.desktop.messages[0].text, "Wuold you like to abandon the new data set?");
    EXPECT_EQ(e.s.materialDbState.batch, 1);
    EXPECT_EQ(e.w.focusWidget(), e.cell(0, 4));
}

TEST(MaterialDbChecks, DeleteTheOnlySetOfABatchAmongOthers)
{
    EditWindow e;
    ASSERT_EQ(e.s.materialDbState.batchCount, 2);
    e.click("cmd_fatigue_Db_Next");
    ASSERT_EQ(e.s.materialDbState.batch, 2);
    ASSERT_EQ(e.s.materialDatabase.setCount[2], 1.0f);
    QTest::mouseClick(e.cell(0, 0), Qt::LeftButton);
    ASSERT_EQ(e.s.materialDbState.set, 0);
    e.desktop.answers = {platform::AnswerYes};
    e.click("cmd_Fatigue_Db_Del");
    EXPECT_EQ(e.desktop.messages.back().text, "Delete the marked data set?");
    EXPECT_EQ(e.s.materialDbState.batchCount, 1);
    EXPECT_EQ(e.s.materialDbState.batch, 1);
    EXPECT_EQ(e.s.materialDbState.changed, 1);
    EXPECT_EQ(e.cell(0, 0)->text(), "Ferrite-pearlite steel");
    EXPECT_EQ(textOf(e.w, "Label20", 1), "1");
    EXPECT_EQ(qobject_cast<QPushButton *>(e.w.control("cmd_Fatigue_Db_Cancel"))->text(), "E&xit");
}

TEST(MaterialDbChecks, DeleteTheOnlyBatchLeavesAnEmptyDatabase)
{
    EditWindow e;
    e.desktop.answers = {platform::AnswerYes};
    e.click("cmd_fatigue_Db_Next");
    e.click("cmd_Fatigue_Db_Del"); // batch 2 (no set marked)
    ASSERT_EQ(e.s.materialDbState.batchCount, 1);
    e.desktop.answers = {platform::AnswerYes};
    e.click("cmd_Fatigue_Db_Del"); // batch 1, the only one
    EXPECT_EQ(e.s.materialDbState.batch, 1);
    EXPECT_EQ(textOf(e.w, "Label20", 3), "1");
    EXPECT_EQ(textOf(e.w, "Label20", 1), "1");
    EXPECT_EQ(e.cell(0, 0)->text(), "");
    EXPECT_EQ(e.s.materialDbState.changed, 0);
    e.click("cmd_Fatigue_Db_Cancel");
    EXPECT_FALSE(e.w.control("frm_Fatigue_Dbase")->isVisible());
    EXPECT_FALSE(e.w.windowModel.enabled("chk_Save_Dbase"));
    EXPECT_FALSE(e.w.windowModel.enabled("chk_Input_Dbase"));
}

TEST(MaterialDbChecks, ClickingTheCTagOfAMarkedSetOpensThePanelAndOkShowsTheNewTag)
{
    EditWindow e;
    materialdb::gui::MaterialDbFrame &frame = e.w.materialDatabase();
    std::vector<std::pair<std::string, int>> opened;
    // The panel as its OK leaves it: a normal distribution of COV 0.2 in the slot.
    e.w.runFrames().seams.showDistrDialog = [&](const std::string &category, int index) {
        opened.emplace_back(category, index);
        e.s.randomVars.type[11] = 1;
        e.s.randomVars.cov[11] = 0.2f;
        frame.distributionPanelClosed(true);
    };
    QTest::mouseClick(e.cell(4, 1), Qt::LeftButton);
    QWidget *tag = e.w.control("dN_distr", 5);
    ASSERT_TRUE(tag->isVisible());
    platform::gui::events(tag).fireClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "Material Data");
    EXPECT_EQ(opened[0].second, 5);
    EXPECT_EQ(textOf(e.w, "dN_distr", 5), "{N20}");
    EXPECT_EQ(e.s.materialDatabase.cDistrType[1][2], 1.0f);
    EXPECT_EQ(e.s.materialDbState.changed, 1);
}

TEST(MaterialDbChecks, TheRealPanelsOkWritesTheTagBackAndCancelLeavesTheSet)
{
    EditWindow e;
    NoModalWait noWait{e.w};
    QTest::mouseClick(e.cell(4, 1), Qt::LeftButton);
    QWidget *tag = e.w.control("dN_distr", 5);
    ASSERT_TRUE(tag->isVisible());
    problem::DistributionPanel &panel = e.w.distributionPanel().panel();
    ui::FormShow &second = e.w.forms().show();

    // Cancel: nothing of the set changes.
    platform::gui::events(tag).fireClick();
    ASSERT_FALSE(second.frm_rand->isHidden());
    panel.clickOption(2); // normal
    panel.controls.box[0] = "0.2";
    ASSERT_TRUE(panel.lostFocus(0));
    platform::gui::events(second.cmd_cancel).fireClick();
    EXPECT_EQ(e.s.materialDatabase.cDistrType[1][2], 0.0f);

    // OK: the normal distribution of C.O.V. 0.2 goes into the marked set.
    platform::gui::events(tag).fireClick();
    panel.clickOption(2);
    panel.controls.box[0] = "0.2";
    ASSERT_TRUE(panel.lostFocus(0));
    platform::gui::events(second.cmd_ok).fireClick();
    EXPECT_EQ(e.s.materialDatabase.cDistrType[1][2], 1.0f);
    EXPECT_EQ(textOf(e.w, "dN_distr", 5), "{N20}");
    EXPECT_EQ(e.s.materialDbState.changed, 1);
}

} // namespace
} // namespace zemlo::ui::testing
