// The desktop host's real dialogs answered by the test user of the window
// tests: a file dialog takes a name typed while its name box has the focus
// (a name set from outside then is not taken, and the dialog would wait for
// ever), and every way a dialog can go wrong fails the test within its
// bound instead of hanging it.
#include "platform/gui/qt_host.h"
#include "platform/files/host.h"
#include "support/test_user.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace zemlo::platform;
using namespace zemlo::platform::gui;
using zemlo::testing::TestUser;

namespace {

struct DialogAnswers : ::testing::Test {
    QTemporaryDir dir;
    QtHost host;
    std::string job;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        job = QDir(dir.path()).filePath("plate.prs").toStdString();
        QFile f(QString::fromStdString(job));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\r\n");
    }
    FileDialogRequest request() const
    {
        FileDialogRequest r;
        r.title = "Open";
        r.filter = "Zemlo Job (*.prs)|*.prs";
        r.folder = dir.path().toStdString();
        return r;
    }
};

// The open dialog's name box has the focus when the user answers.
zemlo::testing::Answer onceTheNameBoxHasTheFocus(zemlo::testing::Answer a)
{
    a.ready = [](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>("fileNameEdit");
        if (edit && !edit->hasFocus())
            edit->setFocus();
        return edit && edit->hasFocus();
    };
    return a;
}

} // namespace

TEST_F(DialogAnswers, AnOpenDialogTakesTheNameTypedWhileItsNameBoxHasTheFocus)
{
    for (int i = 0; i < 3; ++i) {
        TestUser user;
        user.expect(onceTheNameBoxHasTheFocus(zemlo::testing::fileName(QString::fromStdString(job))));
        EXPECT_EQ(host.openFileDialog(request()), job);
        EXPECT_TRUE(user.done());
        ASSERT_EQ(user.seen.size(), 1u);
        EXPECT_TRUE(user.seen[0].fileDialog);
        EXPECT_FALSE(user.seen[0].save);
        EXPECT_EQ(user.seen[0].title, "Open");
    }
}

// A file that is not there: the dialog says so in its own box (answered by
// the user), keeps the name and stays open; the test fails within the bound
// and the dialog is closed, so that the test goes on.
TEST_F(DialogAnswers, ADialogThatKeepsItsAnswerFailsTheTestWithinTheBound)
{
    std::string chosen = "unset";
    QElapsedTimer took;
    took.start();
    EXPECT_NONFATAL_FAILURE(
        {
            TestUser user(TestUser::Boxes::Default);
            user.boundMs = 1500;
            user.expect(zemlo::testing::fileName(QDir(dir.path()).filePath("missing.prs")));
            chosen = host.openFileDialog(request());
        },
        "still open 2 s after its answer: QFileDialog \"Open\"");
    EXPECT_EQ(chosen, "");
    EXPECT_LT(took.elapsed(), 8000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A modal window that the test does not expect, and an answer whose window
// never shows, each fail naming the window or the answer.
TEST_F(DialogAnswers, AnUnexpectedWindowAndAnAnswerNeverGivenFailNamingThem)
{
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            TestUser user(TestUser::Boxes::Fail, 0);
            answer = host.messageBox("Changes will be lost!", Buttons::YesNo, Icon::Question, "Exit Program",
                                     DefaultButton::First);
        },
        "a modal window that the test does not expect: QMessageBox \"Exit Program\": Changes will be lost!");
    EXPECT_EQ(answer, AnswerNo); // closed as a user closes it, by its Escape
    EXPECT_NONFATAL_FAILURE(
        {
            TestUser user;
            user.expect(zemlo::testing::message("Saved", "OK"));
            EXPECT_FALSE(user.waitDone(200));
        },
        "waited 1 s for a message box \"Saved\" answered OK");
}
