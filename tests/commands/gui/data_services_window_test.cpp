// The Data Services frame on the main window, offscreen with a scripted
// desktop: the three Analysis menu items, the option buttons and folder
// lists as the user works them, and the material database opened by OK.
#include "ui/ui_fixture.h"

#include "commands/gui/data_services_frame.h"
#include "platform/gui/controls.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace zemlo;
namespace fs = std::filesystem;
using platform::gui::controlText;

namespace {

// Each test gets its own program, main window and scratch folder, so state set in one test does
// not reach the next. The helpers look controls up by name and use the cast result directly, so
// checked() needs the name of a button and title() relies on frm_data_serv being a group box.
class DataServicesWindow : public ::testing::Test {
protected:
    ui::testing::Program program{800, 600};
    ui::testing::ScratchFolder scratch;
    // Points into `program`, which owns the window; null until SetUp runs.
    ui::FormMain *w = nullptr;

    void SetUp() override
    {
        w = &program.forms->main();
        w->load();
        // As the Analysis Options' OK leaves them.
        for (const char *item : {"mnu_loading", "mnu_fatigue", "mnu_crack_load"})
            w->windowModel.enable(item);
    }
    bool checked(const char *name) const { return qobject_cast<QAbstractButton *>(w->control(name))->isChecked(); }
    // False also when a parent is disabled, as Qt passes that state down to the children.
    bool enabled(const char *name) const { return w->control(name)->isEnabled(); }
    // Relative to the window, so the answer does not depend on the window itself being on screen.
    bool shown(const char *name) const { return w->control(name)->isVisibleTo(w); }
    QString title() const { return qobject_cast<QGroupBox *>(w->control("frm_data_serv"))->title(); }
    // Writes a picture only when the environment variable names a folder. The assertion leaves
    // this helper alone: the calling test is marked failed but runs on.
    void save(const char *file)
    {
        const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR");
        if (dir) {
            ASSERT_TRUE(w->grab().toImage().save(QDir(dir).filePath(file)));
        }
    }
};

TEST_F(DataServicesWindow, EachMenuItemOpensItsKind)
{
    // With no batches in the loading database, Read is the choice expected, with Input and Edit
    // greyed.
    program.state.loadingDbState.batchCount = 0;
    w->action("mnu_loading")->trigger();
    ASSERT_TRUE(shown("frm_data_serv"));
    EXPECT_EQ(title(), "Loading Data");
    EXPECT_TRUE(shown("frm_data_do"));
    EXPECT_FALSE(shown("frm_cr_type"));
    EXPECT_TRUE(checked("chk_Read_Dbase"));
    EXPECT_FALSE(enabled("chk_Input_Dbase"));
    EXPECT_FALSE(enabled("chk_Edit_Dbase"));
    EXPECT_FALSE(w->action(platform::gui::arrayName("mnu_main", 3))->isEnabled());
    save("data_services_loading.png");

    // Triggered with the frame still open on Loading Data, so the switch from one kind to the next
    // is checked too.
    w->action("mnu_fatigue")->trigger();
    EXPECT_EQ(title(), "Material Data");
    EXPECT_TRUE(checked("chk_new_Dbase"));
    EXPECT_FALSE(enabled("chk_new_Dbase"));
    EXPECT_TRUE(checked("chk_Read_Dbase"));
    EXPECT_FALSE(checked("chk_Input_Dbase"));
    save("data_services_material.png");

    // Shown first, so that the check after the trigger proves that the menu item hides it.
    program.forms->show().show();
    w->action("mnu_crack_load")->trigger();
    EXPECT_FALSE(program.forms->show().isVisible()); // the main window alone
    EXPECT_EQ(title(), "Crack Loading");
    EXPECT_FALSE(shown("frm_data_do"));
    EXPECT_TRUE(shown("frm_cr_type") && shown("frm_cr_do"));
    EXPECT_TRUE(checked("chk_linear"));
    EXPECT_FALSE(enabled("frm_cr_do"));
    EXPECT_FALSE(enabled("chk_resid"));
    // The inner frames side by side, inside the frame.
    const int width = w->control("frm_data_serv")->width();
    // right() is x + width - 1, so frames may touch but not overlap: one at x 10 and 100 wide ends
    // at 109, and a neighbour at 110 passes.
    EXPECT_LT(w->control("frm_cr_type")->geometry().right(), w->control("frm_cr_do")->x());
    EXPECT_LT(w->control("frm_cr_do")->geometry().right(), w->control("frm_data_path")->x());
    EXPECT_LT(w->control("frm_data_path")->geometry().right(), width);
    save("data_services_crack_loading.png");

    // The same menu item serves both titles; the method has to be in the state before the trigger.
    program.state.crackLoading.sifMethod = model::SifMethod::KTable;
    w->action("mnu_crack_load")->trigger();
    EXPECT_EQ(title(), "K-Table");
    save("data_services_ktable.png");

    w->control("cmd_data_cancel")->setFocus();
    platform::gui::events(w->control("cmd_data_cancel")).fireClick();
    EXPECT_FALSE(shown("frm_data_serv"));
}

// The user's clicks on the option buttons run the frame's rules.
TEST_F(DataServicesWindow, ClicksOnTheOptionsRunTheRules)
{
    program.state.analysisOptions.residualStress = model::EffectOption::Account;
    program.state.crackLoading.kind = model::CrackLoadingKind::Table;
    w->action("mnu_crack_load")->trigger();
    qobject_cast<QRadioButton *>(w->control("chk_nonlin"))->click();
    EXPECT_TRUE(checked("chk_nonlin"));
    EXPECT_FALSE(checked("chk_linear"));
    EXPECT_TRUE(enabled("frm_cr_do"));
    // Going back to linear must undo what the nonlinear click enabled.
    qobject_cast<QRadioButton *>(w->control("chk_linear"))->click();
    EXPECT_FALSE(checked("chk_nonlin"));
    EXPECT_FALSE(enabled("chk_input"));
    EXPECT_FALSE(enabled("frm_data_path"));
}

// The material database of data/ opened by OK in the folder chosen in the
// folder list: Browse chosen, Save enabled, the database known.
TEST_F(DataServicesWindow, MaterialDatabaseOpenedFromTheChosenFolder)
{
    ASSERT_TRUE(scratch.dir.isValid());
    fs::copy_file(fs::path(ZEMLO_DATA_DIR) / "zemlo.dat", scratch.path() / "zemlo.dat");
    w->action("mnu_fatigue")->trigger();
    auto *dir = qobject_cast<QListWidget *>(w->control("Dir1"));
    // Lists the parent, so that the scratch folder appears as an entry to pick.
    w->dataServices().showFolder(scratch.path().parent_path().string());
    // Matched on the path kept in the item's data, not on its text; stays null when the folder is
    // not listed, and the assertion then stops the test before the signal is sent.
    QListWidgetItem *target = nullptr;
    for (int i = 0; i < dir->count(); ++i)
        if (dir->item(i)->data(Qt::UserRole).toString() == QString::fromStdString(scratch.path().string()))
            target = dir->item(i);
    ASSERT_NE(target, nullptr);
    // Stands in for the user's activation of the row; afterwards row 0 shows the chosen folder by
    // its full path.
    emit dir->itemActivated(target);
    EXPECT_EQ(program.state.dataPaths.currentFolder, scratch.path().string());
    EXPECT_EQ(dir->item(0)->text().toStdString(), scratch.path().string());

    platform::gui::events(w->control("cmd_data_do")).fireClick();
    EXPECT_EQ(program.state.materialDbState.batchCount, 2);
    EXPECT_EQ(program.state.materialDbState.fileKnown, 1);
    EXPECT_TRUE(checked("chk_Input_Dbase"));
    EXPECT_TRUE(enabled("chk_Save_Dbase"));
    // The menu item had checked New; opening an existing database must clear it.
    EXPECT_FALSE(checked("chk_new_Dbase"));
    // Any message the scripted desktop recorded fails the test, with its text in the report.
    for (const auto &m : program.desktop.messages)
        ADD_FAILURE() << m.text;
}

} // namespace
