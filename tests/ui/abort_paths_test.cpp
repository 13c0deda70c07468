// Files that the readers accept but whose values the program cannot hold,
// taken through the window paths a user takes: File > Open, Run > Calculate
// and Result > Open File (the a-N diagram). Each ends in the program's own
// message, with the program alive and its records as they were. The desktop
// is the real one: the menus are chosen with the mouse and the file dialogs
// and message boxes are real, answered by the test user.
#include "support/test_user.h"
#include "ui/ui_fixture.h"

#include "platform/gui/guarded_application.h"
#include "platform/gui/qt_host.h"
#include "platform/files/textfile.h"
#include "shell/jobfile.h"
#include "ui/form_show.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <fstream>
#include <sstream>

using namespace zemlo;
using zemlo::ui::testing::ScratchFolder;

namespace {

std::string fileText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The sample job with one item changed.
std::string sampleJobWith(const std::string &from, const std::string &to)
{
    std::string text = fileText(std::string(ZEMLO_DATA_DIR) + "/plate_surface_crack.prs");
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string jobText(const model::ProgramState &s)
{
    platform::PrintWriter out;
    shell::writeJob(out, s);
    return out.text();
}

class AbortPaths : public ::testing::Test {
protected:
    platform::gui::QtHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    std::unique_ptr<ui::Forms> forms;
    ScratchFolder scratch;
    // The dialogs as a user answers them: a message box by its default
    // button, a file dialog with the file queued for it.
    zemlo::testing::TestUser user{zemlo::testing::TestUser::Boxes::Default};

    void SetUp() override
    {
        ASSERT_NE(dynamic_cast<platform::gui::GuardedApplication *>(QCoreApplication::instance()), nullptr);
        ASSERT_TRUE(scratch.enter());
        forms = std::make_unique<ui::Forms>(state);
        forms->endProgram = [] {};
        desktop.setParentWidget(&forms->main());
        forms->main().load();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&forms->main(), zemlo::testing::kWaitMs));
        user.seen.clear();
    }
    void TearDown() override
    {
        if (forms && forms->showLoaded())
            forms->show().hide();
        forms.reset();
    }

    // Back from the result window by its close box, as a user goes back:
    // the main window comes up again.
    void closeResultWindow()
    {
        zemlo::testing::waitFor([this] { return forms->showLoaded() && forms->show().isVisible(); },
                                "the result window");
        if (forms->showLoaded())
            forms->show().close();
        zemlo::testing::waitFor([this] { return forms->main().isVisible(); }, "the main window back");
    }

    // A menu item chosen with the mouse: its menu opened, the item clicked.
    void choose(const char *menuName, const QString &itemName)
    {
        ui::FormMain &w = forms->main();
        QMenu *menu = w.findChild<QMenu *>(menuName);
        QAction *item = w.action(itemName);
        ASSERT_NE(menu, nullptr) << menuName;
        ASSERT_NE(item, nullptr) << itemName.toStdString();
        ASSERT_TRUE(item->isEnabled()) << itemName.toStdString();
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(zemlo::testing::onScreen(menu, "the menu " + std::string(menuName)));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        user.waitDone();
        zemlo::testing::waitIdle("after the command");
    }

    std::string write(const char *name, const std::string &text)
    {
        const std::string path = scratch.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    void openFile(const std::string &path) { user.expect(zemlo::testing::fileName(QString::fromStdString(path))); }
    void open(const std::string &path)
    {
        openFile(path);
        choose("mnu_main(0)", "mnu_start(0)");
    }

    // No error reached the guard: every message was the program's own.
    void expectNoGuardMessage()
    {
        for (const QString &t : user.titles())
            EXPECT_NE(t, platform::gui::GuardedApplication::kTitle) << allTexts();
    }
    int messagesTitled(const QString &title) const { return static_cast<int>(user.titles().count(title)); }
    QString lastText() const { return user.texts().isEmpty() ? QString() : user.texts().back(); }
    std::string allTexts() const { return user.texts().join("\n").toStdString(); }
};

} // namespace

// A job whose final crack is 1E+40 or whose initial crack is -1E+100 is
// refused at the open, naming the file and the item; the open problem stays.
TEST_F(AbortPaths, JobWithACrackBeyondTheRangeIsRefusedAtTheOpen)
{
    struct Case {
        const char *file, *from, *to, *named;
    };
    for (const Case c : {Case{"final.prs", " 2  12  .5", " 2  1E+40  .5", "Final crack 1E+40"},
                         Case{"initial.prs", " 2  12  .5", "-1E+100  12  .5", "Initial crack -1E+100"}}) {
        const std::string path = write(c.file, sampleJobWith(c.from, c.to));
        const std::string before = jobText(state);
        user.seen.clear();
        open(path);
        ASSERT_EQ(messagesTitled(" Opening an Existing Job"), 1) << allTexts();
        EXPECT_TRUE(lastText().contains(QString::fromStdString(path))) << lastText().toStdString();
        EXPECT_TRUE(lastText().contains(c.named)) << lastText().toStdString();
        expectNoGuardMessage();
        EXPECT_EQ(jobText(state), before) << c.file;
    }
    // The program goes on: the sample job opens.
    open(write("good.prs", sampleJobWith("", "")));
    EXPECT_DOUBLE_EQ(state.nominal.finalCrack, 12.0);
    EXPECT_TRUE(forms->main().isVisible());
}

// A job whose C is 1E+39 (the file holds a double), beyond what the C box
// takes, is refused at the open with the box's message naming the growth
// constant; the open problem stays and no run can start on the value. The
// same job with C mended opens and runs.
TEST_F(AbortPaths, GrowthConstantBeyondTheRangeIsRefusedAtTheOpen)
{
    const std::string path = write("c.prs", sampleJobWith("6.9E-12  3  6  100", "1E+39  3  6  100"));
    const std::string before = jobText(state);
    user.seen.clear();
    open(path);
    ASSERT_EQ(messagesTitled(" Opening an Existing Job"), 1) << allTexts();
    EXPECT_TRUE(lastText().contains(QString::fromStdString(path))) << lastText().toStdString();
    EXPECT_TRUE(lastText().contains("Crack Growth Constant: Sorry, Data Incorrect!")) << lastText().toStdString();
    expectNoGuardMessage();
    EXPECT_EQ(jobText(state), before);
    EXPECT_NE(state.nominal.c, 1e39);
    EXPECT_EQ(state.uiState.idle, 1);

    // With C mended the same job runs.
    open(write("good.prs", sampleJobWith("", "")));
    user.seen.clear();
    choose("mnu_main(3)", "mnu_calculate");
    expectNoGuardMessage();
    EXPECT_EQ(messagesTitled("Calculation"), 0) << allTexts();
    EXPECT_GT(state.runResult.lifeBlocks, 0.0f);
}

// An a-N results file with a record of 1E+308 gives the reader's message,
// naming the file and the record, and the program goes on.
TEST_F(AbortPaths, AnFileWithARecordBeyondTheRangeGivesAMessage)
{
    const std::string good = fileText(std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro");
    std::string bad = good;
    const std::size_t at = bad.find(" 1  2.1  1.6 ");
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, 13, " 1E+308  2.1  1.6 ");
    const std::string path = write("big.pro", bad);
    const std::string before = jobText(state);
    openFile(path);
    choose("mnu_main(4)", "mnu_aN_op");
    ASSERT_GE(messagesTitled("  a-N Results"), 1) << allTexts();
    EXPECT_TRUE(user.texts().filter("Record 3: the crack size 1E+308").size() >= 1) << allTexts();
    EXPECT_TRUE(user.texts().filter(QString::fromStdString(path)).size() >= 1) << allTexts();
    expectNoGuardMessage();
    EXPECT_EQ(jobText(state), before);
    closeResultWindow();

    // The program goes on: the good file shows without a message.
    user.seen.clear();
    openFile(write("good.pro", good));
    choose("mnu_main(4)", "mnu_aN_op");
    EXPECT_EQ(messagesTitled("  a-N Results"), 0) << allTexts();
    expectNoGuardMessage();
    EXPECT_EQ(state.resultsView.anFile, scratch.file("good.pro"));
    closeResultWindow();
}
