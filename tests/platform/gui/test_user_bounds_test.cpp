// The shared test user's own bounds: a modal window that never comes on the
// screen, a pop-up menu that never shows and a click whose target lies
// outside its window each fail the test within the bound, naming what they
// waited for, and leave nothing open that would stop the tests after them.
// A window that grows under the user's aim (as a window manager resizes a
// window it has just framed) takes the click.
#include "support/test_user.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

using zemlo::testing::TestUser;

namespace {

// A window of 200 x 100 pixels with a button that lies half outside it, its
// centre at (219, 49).
struct SmallWindow : ::testing::Test {
    QWidget window;
    QPushButton *button = new QPushButton("Select", &window);
    int clicks = 0;

    void SetUp() override
    {
        window.setWindowTitle("Small");
        window.setFixedSize(200, 100);
        button->setGeometry(180, 40, 80, 20);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        ASSERT_TRUE(zemlo::testing::onScreen(&window, "the small window"));
    }
};

TEST_F(SmallWindow, AClickOutsideItsWindowFailsNamingTheTargetAndTheWindowsSize)
{
    QElapsedTimer took;
    took.start();
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(zemlo::testing::click(button, Qt::LeftButton, QPoint(-1, -1), 500)),
                            "a click at 219, 49 on QPushButton \"Select\" lies outside its window QWidget \"Small\" "
                            "(200x100) after 1 s");
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_EQ(clicks, 0);
    // A mouse event sent there past the test user fails the test all the same.
    EXPECT_NONFATAL_FAILURE(QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(219, 49)),
                            "Mouse event at 219, 49 occurs outside target window (200x100)");
}

TEST_F(SmallWindow, AWindowThatGrowsUnderTheAimTakesTheClick)
{
    QTimer::singleShot(300, &window, [this] { window.setFixedSize(300, 100); });
    EXPECT_TRUE(zemlo::testing::click(button));
    EXPECT_EQ(clicks, 1);
}

// A modal window that is shown but never exposed (as one that the window
// system never maps) blocks every other window: the test user fails the
// test within its bound and closes it. The guard ends the wait where the
// user would not.
TEST(TestUserBounds, AModalWindowNeverOnTheScreenFailsWithinTheBoundAndIsClosed)
{
    QDialog dialog;
    dialog.setWindowTitle("Never shown");
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    QTimer::singleShot(15000, &dialog, &QDialog::reject);
    QElapsedTimer took;
    took.start();
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            TestUser user;
            user.boundMs = 1000;
            result = dialog.exec();
        },
        "a modal window not exposed 1 s after it was shown: QDialog \"Never shown\"");
    EXPECT_LT(took.elapsed(), 8000);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A modal window that the program hides and shows again (a list that each
// try of a path shows anew, a dialog kept for the next question) is a new
// wait each time: its time to be answered starts with each showing, and a
// showing answered before leaves nothing that keeps the next one from its
// answer, however soon it comes back.
TEST(TestUserBounds, AModalWindowShownAgainIsANewWaitEachTime)
{
    using zemlo::testing::pause;
    QWidget list;
    list.setObjectName("again");
    list.setWindowTitle("Shown again");
    list.setWindowModality(Qt::ApplicationModal);
    {
        // Each showing well within the bound, all of them together past it,
        // shown again at once.
        TestUser user(TestUser::Boxes::Fail, 4000);
        for (int i = 0; i < 5; ++i) {
            list.show();
            pause(1000);
            list.hide();
        }
    }
    TestUser user;
    int answers = 0;
    for (int i = 0; i < 3; ++i) {
        user.expect(zemlo::testing::modalWindow("again", [&answers](QWidget *w) {
            ++answers;
            w->hide();
        }));
        list.show();
        EXPECT_TRUE(user.waitDone()) << "showing " << i + 1;
        ASSERT_TRUE(zemlo::testing::waitFor([&list] { return !list.isVisible(); }, "the answer hiding the window"))
            << "showing " << i + 1;
    }
    EXPECT_EQ(answers, 3);
    EXPECT_FALSE(list.isVisible());
}

// A pop-up menu that never comes on the screen: the wait for it fails
// naming it, and the menu is closed (an open pop-up takes every click).
TEST(TestUserBounds, APopUpMenuNeverOnTheScreenFailsAndIsClosed)
{
    QMenu menu;
    menu.addAction("Results");
    menu.setAttribute(Qt::WA_DontShowOnScreen);
    menu.popup(QPoint(10, 10));
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(zemlo::testing::onScreen(&menu, "the Results menu", 500)),
                            "waited 1 s for the Results menu on the screen (not exposed)");
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A window test that fails where the test below runs it, in a program of
// its own (and passes elsewhere).
TEST(TestUserBounds, FailsInTheProgramOfTheTestBelow)
{
    if (qEnvironmentVariableIsSet("ZEMLO_FAILING_WINDOW_TEST"))
        ADD_FAILURE() << "the failure of a window test";
}

// A window test that fails ends (its screen saved and named) and the
// program goes on to the next test: the failure does not hang it.
TEST(TestUserBounds, AFailureEndsItsTestWithTheScreenSavedAndTheRunGoesOn)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZEMLO_SCREENSHOT_DIR", pictures.path());
    env.insert("ZEMLO_FAILING_WINDOW_TEST", "1");
    // The child runs the two tests named, whatever part of this program's
    // tests this run is.
    env.remove("GTEST_TOTAL_SHARDS");
    env.remove("GTEST_SHARD_INDEX");
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=TestUserBounds.FailsInTheProgramOfTheTestBelow:SmallWindow.AWindowThatGrows*"});
    const bool ended = run.waitForFinished(zemlo::testing::kWaitMs * 2);
    if (!ended) {
        run.kill();
        run.waitForFinished(1000);
    }
    const std::string out = run.readAll().toStdString();
    ASSERT_TRUE(ended) << "a failing window test hung its program:\n" << out;
    EXPECT_EQ(run.exitCode(), 1) << out;
    EXPECT_NE(out.find("the failure of a window test"), std::string::npos) << out;
    EXPECT_NE(out.find("The screen at the failure: " + pictures.path().toStdString() +
                       "/TestUserBounds.FailsInTheProgramOfTheTestBelow-1-failed.png"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("[       OK ] SmallWindow.AWindowThatGrowsUnderTheAimTakesTheClick"), std::string::npos)
        << out;
}

} // namespace

// Idle is the program with nothing left to do: what it posted and a chain
// of deferred calls have run, and a timer of a window (the frame's watch of a
// window being framed, say) has ended, however long it runs; a timer that
// never ends fails the wait within its bound, naming the timer's owner.
TEST(TestUserIdle, WaitsForPostedCallsAndTheTimersOfTheWindows)
{
    QWidget window;
    window.setObjectName("idleWindow");
    window.show();
    ASSERT_TRUE(zemlo::testing::onScreen(&window, "the window"));
    int chain = 0;
    std::function<void()> next = [&] {
        if (++chain < 20)
            QTimer::singleShot(0, &window, next);
    };
    QTimer::singleShot(0, &window, next);
    bool fired = false;
    auto *watch = new QTimer(&window);
    watch->setSingleShot(true);
    QObject::connect(watch, &QTimer::timeout, [&] { fired = true; });
    watch->start(300);
    QElapsedTimer since;
    since.start();
    EXPECT_TRUE(zemlo::testing::waitIdle("after the deferred calls"));
    EXPECT_EQ(chain, 20);
    EXPECT_TRUE(fired);
    EXPECT_GE(since.elapsed(), 250);

    auto *ticking = new QTimer(&window);
    ticking->setObjectName("ticking");
    ticking->start(50);
    EXPECT_NONFATAL_FAILURE(zemlo::testing::waitIdle("with a timer that never ends", 500),
                            "for the program to be idle with a timer that never ends (a timer of QWidget idleWindow runs)");
    ticking->stop();
    EXPECT_TRUE(zemlo::testing::waitIdle("once the timer stopped"));

    // A timer of a window's helper object (its frame fit, say) is named with
    // the window it belongs to; and events that never stop are named too.
    window.setWindowTitle("Idle");
    auto *helper = new QObject(&window);
    helper->setObjectName("helper");
    auto *helperTicking = new QTimer(helper);
    helperTicking->start(50);
    EXPECT_NONFATAL_FAILURE(zemlo::testing::waitIdle("with a helper's timer", 500),
                            "(a timer of QObject helper of QWidget \"Idle\" (idleWindow) runs)");
    helperTicking->stop();
    bool stopped = false;
    std::function<void()> posting = [&] {
        if (!stopped)
            QMetaObject::invokeMethod(&window, posting, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&window, posting, Qt::QueuedConnection);
    EXPECT_NONFATAL_FAILURE(zemlo::testing::waitIdle("with events posted without end", 500),
                            "for the program to be idle with events posted without end (events kept coming)");
    stopped = true;
    EXPECT_TRUE(zemlo::testing::waitIdle("once the events stopped"));
}
