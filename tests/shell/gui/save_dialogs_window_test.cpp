// The save dialogs of the main window as a user answers them: Qt's own file
// dialog, a name typed into it without an extension. Each file is written
// under the name plus the extension of the dialog's filter, so that the open
// dialogs list it; a name typed with an extension is written as typed.
#include "ui/real_desktop.h"
#include "ui/ui_fixture.h"

#include "platform/gui/controls.h"
#include "ui/form_main.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

using namespace zemlo;
namespace fs = std::filesystem;
using platform::gui::arrayName;

namespace {

class SaveDialogs : public ::testing::Test {
protected:
    ui::testing::RealDesktopProgram program;
    ui::testing::ScratchFolder scratch;
    ui::FormMain &w = program.main;
    ui::testing::DialogUser &user = program.user;

    void SetUp() override { ASSERT_TRUE(scratch.enter()); }
    void TearDown() override
    {
        EXPECT_TRUE(user.done()) << "a dialog the test expected did not show";
        for (const auto &m : user.messages)
            ADD_FAILURE() << "message: " << m;
    }
    bool written(const char *name) const { return fs::exists(scratch.file(name)); }
    // The options as the frame's OK commits the start values.
    void commitOptions()
    {
        w.action("mnu_target")->trigger();
        QTest::mouseClick(qobject_cast<QPushButton *>(w.control("cmd_analysis_done")), Qt::LeftButton);
    }
};

// File > Save "myjob" writes myjob.prs; File > Open then lists it and opens it.
TEST_F(SaveDialogs, AJobSavedWithoutAnExtensionIsListedByFileOpen)
{
    program.state.jobInfo.subject = "Saved by name only";
    user.typeFileName("myjob");
    w.action(arrayName("mnu_start", 1))->trigger();
    ASSERT_EQ(user.fileDialogs.size(), 1u);
    EXPECT_TRUE(user.fileDialogs[0].save);
    EXPECT_EQ(user.fileDialogs[0].nameFilter, "Zemlo Job (*.prs)");
    EXPECT_TRUE(written("myjob.prs"));
    EXPECT_FALSE(written("myjob"));

    program.state.jobInfo.subject.clear();
    user.typeFileName("myjob.prs", "myjob.prs");
    w.action(arrayName("mnu_start", 0))->trigger();
    ASSERT_EQ(user.fileDialogs.size(), 2u);
    EXPECT_FALSE(user.fileDialogs[1].save);
    EXPECT_TRUE(user.fileDialogs[1].listed.contains("myjob.prs")) << user.fileDialogs[1].listed.join(", ").toStdString();
    EXPECT_EQ(program.state.jobInfo.subject, "Saved by name only");
}

// A name with an extension stays as typed, also one that is not the filter's.
TEST_F(SaveDialogs, ANameTypedWithAnExtensionStaysAsTyped)
{
    for (const char *name : {"plate.prs", "plate.v2"}) {
        SCOPED_TRACE(name);
        user.typeFileName(name);
        w.action(arrayName("mnu_start", 1))->trigger();
        EXPECT_TRUE(written(name));
    }
    EXPECT_FALSE(written("plate.v2.prs"));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator{}), 2);
}

// Run > Write a-N > to File "plate_an": the next run writes plate_an.pro.
TEST_F(SaveDialogs, TheANFileTakesItsExtension)
{
    commitOptions();
    // This dialog opens where the last one was left: the user goes to the folder first.
    user.typeFileNameIn(QString::fromStdString(scratch.path().string()), "plate_an");
    w.action(arrayName("mnu_aN_write", 0))->trigger();
    ASSERT_EQ(user.fileDialogs.size(), 1u);
    EXPECT_EQ(user.fileDialogs[0].nameFilter, "a-N Results(*.pro)");
    EXPECT_EQ(program.state.runSettings.anOutputPath, scratch.file("plate_an.pro"));
    EXPECT_EQ(program.state.runSettings.writeAn, 1);
}

// Print Screen to a bitmap file and Print Summary to a text file.
TEST_F(SaveDialogs, BitmapAndSummaryFilesTakeTheirExtensions)
{
    commitOptions();
    for (const char *pane : {"frm_dN", "frm_Geom", "frm_DBox"})
        w.windowModel.show(pane);
    w.refreshMiscellanea();
    user.typeFileName("screen");
    w.action(arrayName("mnu_snap", 1))->trigger();
    EXPECT_TRUE(written("screen.bmp"));
    user.typeFileName("summary");
    w.action(arrayName("mnu_pdoc", 1))->trigger();
    EXPECT_TRUE(written("summary.txt"));
    EXPECT_FALSE(written("screen"));
    EXPECT_FALSE(written("summary"));
}

} // namespace
