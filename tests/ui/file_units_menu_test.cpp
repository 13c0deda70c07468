// File > Open, Save and Exit and Settings > Units, driven through the menus
// of the main window on a scripted desktop.
#include "ui_fixture.h"

#include "platform/gui/controls.h"
#include "ui/form_main.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

using namespace zemlo;
using namespace zemlo::ui;
using namespace zemlo::platform::gui;
using zemlo::ui::testing::Program;
using zemlo::ui::testing::ScratchFolder;
namespace fs = std::filesystem;

namespace {

// A loaded main window and a scratch folder; the dialogs move the process's
// current folder, so it is put back afterwards.
class FileMenu : public ::testing::Test {
protected:
    Program p;
    FormMain &w = p.forms->main();
    ScratchFolder folder;

    void SetUp() override
    {
        w.load();
        ASSERT_TRUE(folder.enter());
    }

    std::string job(const char *name) const { return folder.file(name); }
    void click(const char *menu, int index) { w.action(arrayName(menu, index))->trigger(); }
    QString text(const char *name, int index = -1) const
    {
        QWidget *c = w.control(name, index);
        if (auto *e = qobject_cast<QLineEdit *>(c))
            return e->text();
        return qobject_cast<QLabel *>(c)->text();
    }
    bool checked(int index) const { return w.action(arrayName("mnu_units", index))->isChecked(); }
    std::size_t filesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder.path()), {}));
    }
};

TEST_F(FileMenu, SaveThenOpenBringsBackTheSavedRecordsCaptionsAndUnits)
{
    model::ProgramState &s = p.state;
    s.nominal.c = 6.9e-12f;
    s.nominal.n = 3.0f;
    s.mcsOptions.sampleSize = 250;
    click("mnu_units", 1); // US
    ASSERT_EQ(s.units.system, model::UnitSystem::US);

    p.desktop.saveAnswers = {job("first.prs")};
    click("mnu_start", 1);
    ASSERT_EQ(p.desktop.saveRequests.size(), 1u);
    EXPECT_EQ(p.desktop.saveRequests[0].filter, "Zemlo Job (*.prs)|*.prs");
    EXPECT_EQ(p.desktop.saveRequests[0].fileName, "");
    ASSERT_TRUE(fs::exists(job("first.prs")));

    // Change what was saved, in the records and on the screen.
    s.nominal.c = 1.0e-11f;
    s.runMaterial.c = 1.0e-11f;
    s.mcsOptions.sampleSize = 99;
    click("mnu_units", 0); // SI
    qobject_cast<QLineEdit *>(w.control("No_simult"))->selectAll();
    qobject_cast<QLineEdit *>(w.control("No_simult"))->insert("99");

    p.desktop.openAnswers = {job("first.prs")};
    click("mnu_start", 0);
    ASSERT_EQ(p.desktop.openRequests.size(), 1u);
    EXPECT_EQ(p.desktop.openRequests[0].filter, "Zemlo Job (*.prs)|*.prs");
    EXPECT_TRUE(p.desktop.messages.empty());
    EXPECT_FLOAT_EQ(s.nominal.c, 6.9e-12f);
    EXPECT_FLOAT_EQ(s.runMaterial.c, 6.9e-12f); // the run's material from the nominal constants
    EXPECT_EQ(s.mcsOptions.sampleSize, 250);
    EXPECT_EQ(text("No_simult"), "250");
    EXPECT_EQ(text("dN_CGlaw", 1), QString("of %1").arg(s.daDnSegments.count));
    // Saved in US: it opens in US, with the mark on "&US" alone.
    EXPECT_EQ(s.units.system, model::UnitSystem::US);
    EXPECT_FLOAT_EQ(s.units.lengthFactor, static_cast<float>(1.0 / 25.4));
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(0));
    EXPECT_EQ(fs::current_path(), folder.path());
}

TEST_F(FileMenu, OpeningAnSiJobWhileUsIsShownSwitchesTheMarksToSi)
{
    p.desktop.saveAnswers = {job("si.prs")};
    click("mnu_start", 1);
    click("mnu_units", 1);
    ASSERT_TRUE(checked(1));
    p.desktop.openAnswers = {job("si.prs")};
    click("mnu_start", 0);
    EXPECT_EQ(p.state.units.system, model::UnitSystem::SI);
    EXPECT_EQ(p.state.units.lengthLabel, "mm");
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(1));
}

TEST_F(FileMenu, CancelledOrRefusedCommandsChangeNothing)
{
    model::ProgramState &s = p.state;
    s.nominal.c = 2.5e-12f;
    p.desktop.saveAnswers = {job("kept.prs")};
    click("mnu_start", 1);
    s.nominal.c = 4.0e-12f;
    const std::size_t files = filesInFolder();

    // Cancel in either dialog (an empty name): no file, no change, no message.
    click("mnu_start", 1);
    click("mnu_start", 0);
    EXPECT_EQ(p.desktop.saveRequests.size(), 2u);
    EXPECT_EQ(p.desktop.openRequests.size(), 1u);
    EXPECT_EQ(filesInFolder(), files);
    EXPECT_FLOAT_EQ(s.nominal.c, 4.0e-12f);
    EXPECT_TRUE(p.desktop.messages.empty());

    // A job that is not a job file: reported, the data stay.
    {
        std::FILE *f = std::fopen(job("junk.prs").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("not a job\n", f);
        std::fclose(f);
    }
    p.desktop.openAnswers = {job("junk.prs")};
    click("mnu_start", 0);
    EXPECT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_FLOAT_EQ(s.nominal.c, 4.0e-12f);
    EXPECT_TRUE(w.isVisible());

    // While a calculation runs (or is paused) the open and the save are
    // refused before their dialogs, with the beep: the run holds its own
    // loading kind and target in the committed options.
    s.uiState.idle = 0;
    s.uiState.beepOnError = 1;
    const int beeps = p.desktop.beeps;
    p.desktop.openAnswers = {job("kept.prs")};
    click("mnu_start", 0);
    EXPECT_EQ(p.desktop.openRequests.size(), 2u);
    EXPECT_EQ(p.desktop.beeps, beeps + 1);
    EXPECT_FLOAT_EQ(s.nominal.c, 4.0e-12f);
    p.desktop.saveAnswers = {job("running")};
    click("mnu_start", 1);
    EXPECT_EQ(p.desktop.beeps, beeps + 2);
    EXPECT_FALSE(fs::exists(job("running")));
    // Once idle again the save acts, under the name as typed (no extension added).
    s.uiState.idle = 1;
    click("mnu_start", 1);
    EXPECT_TRUE(fs::exists(job("running")));
}

// File > Save over a link to a job in another folder saves into that job:
// the link stays, and a job subject the code page cannot hold is saved with
// "?" and one warning naming the file and the field.
TEST_F(FileMenu, SaveOverALinkWritesTheLinkedJobAndWarnsOfLostCharacters)
{
    ScratchFolder elsewhere;
    const std::string real = elsewhere.file("real.prs");
    {
        std::FILE *f = std::fopen(real.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("old job\n", f);
        std::fclose(f);
    }
    fs::create_symlink(real, job("link.prs"));
    p.state.jobInfo.subject = "Weld \u03B1 \u2264 4 mm";
    p.desktop.saveAnswers = {job("link.prs")};
    click("mnu_start", 1);
    EXPECT_TRUE(fs::is_symlink(job("link.prs")));
    EXPECT_GT(fs::file_size(real), 100u);
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].icon, platform::Icon::Warning);
    EXPECT_NE(p.desktop.messages[0].text.find(job("link.prs")), std::string::npos) << p.desktop.messages[0].text;
    EXPECT_NE(p.desktop.messages[0].text.find("Job subject"), std::string::npos) << p.desktop.messages[0].text;

    // Opened again, the subject reads as saved and the job is the same.
    p.state.jobInfo.subject = "something else";
    p.desktop.openAnswers = {job("link.prs")};
    click("mnu_start", 0);
    EXPECT_EQ(p.state.jobInfo.subject, "Weld ? ? 4 mm");
    EXPECT_EQ(p.desktop.messages.size(), 1u);
}

TEST_F(FileMenu, ExitAsksAboutUnsavedChangesLikeTheCloseBox)
{
    p.state.tableEditor.kTableState = 1;
    p.desktop.answers = {platform::AnswerCancel};
    click("mnu_start", 2);
    EXPECT_EQ(p.ended, 0);
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].text, "Changes in the K-Table will be lost!  ");
    EXPECT_TRUE(w.isVisible());
    p.desktop.answers = {platform::AnswerOK};
    click("mnu_start", 2);
    EXPECT_EQ(p.ended, 1);
}

TEST(UnitsMenu, UsThenSiSwitchesTheUnitsAndTheMarks)
{
    Program p;
    FormMain &w = p.forms->main();
    w.load();
    model::Units &u = p.state.units;
    auto mark = [&](int i) { return w.action(arrayName("mnu_units", i))->isChecked(); };
    ASSERT_TRUE(mark(0));

    w.action(arrayName("mnu_units", 1))->trigger();
    EXPECT_EQ(u.system, model::UnitSystem::US);
    EXPECT_FLOAT_EQ(u.lengthFactor, 0.03937008f);
    EXPECT_FLOAT_EQ(u.stressFactor, 0.14503263f);
    EXPECT_EQ(u.lengthLabel, "in");
    EXPECT_FALSE(mark(0));
    EXPECT_TRUE(mark(1));
    // A second click on the checked item keeps it checked.
    w.action(arrayName("mnu_units", 1))->trigger();
    EXPECT_TRUE(mark(1));
    EXPECT_FALSE(mark(0));

    w.action(arrayName("mnu_units", 0))->trigger();
    EXPECT_EQ(u.system, model::UnitSystem::SI);
    EXPECT_EQ(u.lengthFactor, 1.0f);
    EXPECT_EQ(u.stressFactor, 1.0f);
    EXPECT_EQ(u.growthConstantFactor, 1.0f);
    EXPECT_EQ(u.lengthLabel, "mm");
    EXPECT_TRUE(mark(0));
    EXPECT_FALSE(mark(1));
    EXPECT_EQ(p.desktop.beeps, 0);
}

TEST(UnitsMenu, RefusedWhileADatabaseOrTheColorsFrameIsOpen)
{
    for (const char *frame : {"frm_Load_Dbase", "frm_Fatigue_Dbase", "colours"}) {
        Program p;
        FormMain &w = p.forms->main();
        w.load();
        p.state.uiState.beepOnError = 1;
        if (std::string(frame) == "colours")
            w.openColours();
        else
            w.control(frame)->show();
        w.action(arrayName("mnu_units", 1))->trigger();
        EXPECT_EQ(p.state.units.system, model::UnitSystem::SI) << frame;
        EXPECT_EQ(p.state.units.lengthFactor, 1.0f) << frame;
        EXPECT_TRUE(w.action(arrayName("mnu_units", 0))->isChecked()) << frame;
        EXPECT_FALSE(w.action(arrayName("mnu_units", 1))->isChecked()) << frame;
        EXPECT_EQ(p.desktop.beeps, 1) << frame;
    }
}

TEST(UnitsMenu, ACrackSizeTargetDisablesThePrintCommands)
{
    for (int target : {1, 3}) {
        Program p;
        FormMain &w = p.forms->main();
        w.load();
        p.state.analysisOptions.target = static_cast<model::int16>(target);
        w.action("mnu_prnsum")->setEnabled(true);
        w.action("mnu_form")->setEnabled(true);
        w.action(arrayName("mnu_units", 1))->trigger();
        EXPECT_EQ(w.action("mnu_prnsum")->isEnabled(), target == 1) << target;
        EXPECT_EQ(w.action("mnu_form")->isEnabled(), target == 1) << target;
    }
}

} // namespace
