// The loading database on the real window, offscreen: Data Services opens
// and browses the sample database, Show draws the previews, Select takes a
// history batch (the pane redrawn, Data Services closed); a folder change in
// Dir1 switches the action back to "Open the Data-Base"; and a job saved with
// that batch opens with its history restored.
#include "ui_fixture.h"

#include "commands/gui/data_services_frame.h"
#include "commands/jobopen.h"
#include "loading/batch_selection.h"
#include "platform/gui/controls.h"
#include "ui/form_main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace zemlo;
using namespace zemlo::ui;
using platform::gui::arrayName;
using zemlo::ui::testing::textOf;
namespace fs = std::filesystem;

namespace {

struct LoadingWindow : ::testing::Test {
    zemlo::ui::testing::LoadedMainWindow p;
    zemlo::ui::testing::ScratchFolder scratch;
    FormMain &w = p.main;
    model::ProgramState &s = p.state;

    void SetUp() override
    {
        ASSERT_TRUE(scratch.dir.isValid());
        for (const auto &entry : fs::directory_iterator(ZEMLO_DATA_DIR))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), scratch.path() / entry.path().filename());
        w.show();
        QApplication::setActiveWindow(&w);
        // A defined problem with its panes shown: the plate job.
        p.desktop.openAnswers = {scratch.file("plate_surface_crack.prs")};
        w.action(arrayName("mnu_start", 0))->trigger();
        ASSERT_TRUE(p.desktop.messages.empty());
        ASSERT_TRUE(shown("frm_dN"));
    }
    void click(const char *name) { platform::gui::events(w.control(name)).fireClick(); }
    bool shown(const char *name) { return w.control(name)->isVisibleTo(&w); }
    bool checked(const char *name) { return w.windowModel.checked(name); }
    // Dir1 moved to a folder, as the user's double click on it does.
    void changeFolder(const std::string &folder)
    {
        auto *dir = qobject_cast<QListWidget *>(w.control("Dir1"));
        w.dataServices().showFolder(fs::path(folder).parent_path().string());
        for (int i = 0; i < dir->count(); ++i)
            if (dir->item(i)->data(Qt::UserRole).toString() == QString::fromStdString(folder)) {
                emit dir->itemActivated(dir->item(i));
                return;
            }
        ADD_FAILURE() << "Dir1 does not list " << folder;
    }
    // A history loading committed, then Analysis > Loading Data on the scratch folder.
    void browse()
    {
        s.analysisOptions.loadingKind = model::LoadingKind::History;
        w.action("mnu_loading")->trigger();
        ASSERT_TRUE(shown("frm_data_serv"));
        changeFolder(scratch.path().string());
        ASSERT_TRUE(checked("chk_Read_Dbase"));
        click("cmd_data_do"); // open the database
        ASSERT_EQ(s.loadingDbState.batchCount, 3);
        ASSERT_TRUE(checked("chk_Input_Dbase"));
        click("cmd_data_do"); // browse it
        ASSERT_TRUE(shown("frm_Load_Dbase"));
    }
};

TEST_F(LoadingWindow, BrowseShowAndSelectAHistoryBatch)
{
    browse();
    EXPECT_EQ(textOf(w, "txt_Load_Db"), "1");
    click("Cmd_Load_Db_Next");
    ASSERT_EQ(s.loadingDbState.batch, 2);
    click("Cmd_Load_Db_Show");
    ASSERT_TRUE(shown("frm_HistSH"));
    EXPECT_TRUE(s.loadSequence.historyPoints.empty()) << "the preview took the working sequence";

    ASSERT_TRUE(w.control("Cmd_Load_Db_OK")->isEnabled());
    click("Cmd_Load_Db_OK");
    for (const auto &m : p.desktop.messages)
        ADD_FAILURE() << "message: " << m.text;
    EXPECT_EQ(s.loadingData.batch, 2);
    EXPECT_EQ(s.loadingData.source, model::DataSource::Database);
    EXPECT_EQ(s.loadSequence.historyPoints.size(), 202u);
    EXPECT_EQ(s.loadSequence.historyPoints[1], 181.4f);
    EXPECT_EQ(s.loadSequence.pointCount, 200);
    EXPECT_TRUE(s.inputState.loadingReady);
    for (const char *closed : {"frm_Load_Dbase", "frm_HistSH", "frm_data_serv", "frm_Spectr"})
        EXPECT_FALSE(shown(closed)) << closed;
    EXPECT_TRUE(shown("frm_Hist"));
    EXPECT_TRUE(shown("SHSmax"));
    EXPECT_FALSE(textOf(w, "SHSmax").isEmpty());
    EXPECT_TRUE(w.action("mnu_calculate")->isEnabled());
    EXPECT_EQ(w.windowModel.windowPointer(), mainwindow::MousePointer::Default);
    EXPECT_EQ(w.miscellanea.find("Loadt")->text, "Random stress history 200 points");
    if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR")) {
        ASSERT_TRUE(w.grab().toImage().save(QDir(dir).filePath("loading_selected.png")));
    }

    // Settings > Units > US: the pane's range follows in ksi.
    w.action(arrayName("mnu_units", 1))->trigger();
    EXPECT_EQ(textOf(w, "SHSmax"), QString::fromStdString(s.loadingData.historyRangeText));
    EXPECT_TRUE(textOf(w, "SHSmax").contains("ksi")) << textOf(w, "SHSmax").toStdString();
}

TEST_F(LoadingWindow, FolderChangeSwitchesBackToOpenTheDatabase)
{
    browse();
    click("Cmd_Load_Db_Cancel");
    ASSERT_TRUE(shown("frm_data_serv"));
    ASSERT_TRUE(checked("chk_Input_Dbase"));
    // The same folder again leaves the choice; another one switches it.
    changeFolder(scratch.path().string());
    EXPECT_TRUE(checked("chk_Input_Dbase"));
    zemlo::ui::testing::ScratchFolder other;
    changeFolder(other.path().string());
    EXPECT_FALSE(checked("chk_Input_Dbase"));
    EXPECT_TRUE(checked("chk_Read_Dbase"));
    EXPECT_EQ(s.dataPaths.currentFolder, other.path().string());
}

TEST_F(LoadingWindow, JobOpenRestoresTheHistoryBatch)
{
    browse();
    click("Cmd_Load_Db_Next");
    click("Cmd_Load_Db_OK");
    ASSERT_EQ(s.loadingData.batch, 2);
    // A history is grown cycle by cycle, as the Analysis Options frame pairs it.
    s.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
    const std::string job = scratch.file("history.prs");
    ASSERT_TRUE(commands::saveJobFile(s, job));

    // Another loading in between: typed in, no history.
    s.loadingData.source = model::DataSource::Keyboard;
    s.loadingData.batch = 0;
    s.loadSequence.historyPoints.assign(3, 0.0f);

    p.desktop.openAnswers = {job};
    w.action(arrayName("mnu_start", 0))->trigger();
    for (const auto &m : p.desktop.messages)
        ADD_FAILURE() << "message on open: " << m.text;
    EXPECT_EQ(s.loadingData.source, model::DataSource::Database);
    EXPECT_EQ(s.loadingData.batch, 2);
    EXPECT_EQ(s.analysisOptions.loadingKind, model::LoadingKind::History);
    ASSERT_EQ(s.loadSequence.historyPoints.size(), 202u);
    EXPECT_EQ(s.loadSequence.historyPoints[1], 181.4f);
    EXPECT_TRUE(s.inputState.loadingReady);
    EXPECT_TRUE(shown("frm_Hist"));
}

// The strain history of the database, taken with Yes to the strain
// question: the job saved with it opens asking nothing again, with its strain
// history restored.
TEST_F(LoadingWindow, JobOpenRestoresTheStrainBatchWithoutAskingAgain)
{
    browse();
    click("Cmd_Load_Db_Next");
    click("Cmd_Load_Db_Next");
    ASSERT_EQ(s.loadingDbState.batch, 3);
    p.desktop.answers = {platform::AnswerYes};
    click("Cmd_Load_Db_OK");
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    ASSERT_EQ(p.desktop.messages[0].text, loading::kStrainQuestion);
    ASSERT_EQ(s.loadingData.batch, 3);
    ASSERT_EQ(s.loadQuantity.name, "Strain ");
    s.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
    const std::vector<float> history = s.loadSequence.historyPoints;
    const std::string job = scratch.file("strain.prs");
    ASSERT_TRUE(commands::saveJobFile(s, job));

    s.loadingData.source = model::DataSource::Keyboard;
    s.loadingData.batch = 0;
    s.loadSequence.historyPoints.assign(3, 0.0f);
    p.desktop.messages.clear();
    p.desktop.answers.clear(); // the question would be answered No

    p.desktop.openAnswers = {job};
    w.action(arrayName("mnu_start", 0))->trigger();
    for (const auto &m : p.desktop.messages)
        ADD_FAILURE() << "message on open: " << m.text;
    EXPECT_EQ(s.loadingData.source, model::DataSource::Database);
    EXPECT_EQ(s.loadingData.batch, 3);
    EXPECT_EQ(s.loadQuantity.name, "Strain ");
    EXPECT_EQ(s.loadSequence.historyPoints, history);
    EXPECT_TRUE(s.inputState.loadingReady);
}

} // namespace
