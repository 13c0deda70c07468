// Keys typed at once after a command, read by the command itself before the
// window it opens is up (its run or drawing reads the events meanwhile):
// they reach the window it opens, in their order, once it has returned,
// not the window the command came from. Keys typed once the command has
// shown a button of its own (a run's Break) reach that window at once.
// The keys are the window system's (spontaneous), typed from within the
// command as the user's keys arrive while it runs.
#include "platform/gui/controls.h"
#include "platform/files/host.h"
#include "platform/gui/qt_host.h"
#include "support/test_user.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace zemlo::platform;
using namespace zemlo::platform::gui;

namespace {

// A window of the program (a main window, a view): a box with the focus
// and a quiet control.
struct ProgramWindow {
    QWidget window;
    QLineEdit *box = new QLineEdit(&window);
    QLabel *quiet = new QLabel(&window);

    explicit ProgramWindow(const char *name)
    {
        window.setObjectName(name);
        window.resize(300, 200);
        box->setGeometry(10, 10, 200, 24);
        quiet->setGeometry(0, 0, 1, 1);
        quiet->setFocusPolicy(Qt::ClickFocus);
        keepFocusQuietOnHide(&window, [this] { return quiet; });
        box->setFocus();
    }
};

class KeysTypedAhead : public ::testing::Test {
protected:
    QtHost desktop;
    HostScope scope{desktop};
    ProgramWindow main{"main"};
    ProgramWindow view{"view"};
    QPushButton *run = new QPushButton("&Run", &main.window);
    QPushButton *brk = new QPushButton("&Break", &main.window);
    std::function<void()> command;

    void SetUp() override
    {
        keepKeyboardInProgram();
        run->setGeometry(10, 50, 80, 30);
        run->setFocusPolicy(Qt::NoFocus); // the box keeps the focus, as under a menu's command
        brk->setGeometry(100, 50, 80, 30);
        brk->hide();
        QObject::connect(run, &QPushButton::clicked, [this] { command(); });
        main.window.show();
        ASSERT_TRUE(zemlo::testing::activate(&main.window, "the main window"));
        main.box->setFocus();
    }

    // `text` typed as the user's keys into the window that holds the
    // keyboard (the main window, while the command runs), as the window
    // system gives them: each press's shortcut check first, then the key.
    void typeWhileRunning(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(main.window.windowHandle(), c.toLatin1());
        QApplication::processEvents();
    }

    // Alt+B typed so, while the command runs.
    void typeAltB() { QTest::keyClick(main.window.windowHandle(), Qt::Key_B, Qt::AltModifier); }
};

TEST_F(KeysTypedAhead, ReachTheViewTheCommandOpensInTheirOrder)
{
    command = [this] {
        typeWhileRunning("abc");
        EXPECT_EQ(main.box->text(), "") << "a key typed ahead reached the window the command came from";
        main.window.hide();
        view.window.show();
    };
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_TRUE(zemlo::testing::waitFor([this] { return view.box->text() == "abc"; }, "the keys reaching the view"))
        << "the view's box shows \"" << view.box->text().toStdString() << "\"";
    EXPECT_EQ(main.box->text(), "");
}

TEST_F(KeysTypedAhead, ReachTheWindowTheUserIsInWhereNoWindowOpens)
{
    command = [this] { typeWhileRunning("xy"); };
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_TRUE(zemlo::testing::waitFor([this] { return main.box->text() == "xy"; }, "the keys reaching the box"))
        << "the box shows \"" << main.box->text().toStdString() << "\"";
}

// A run's Break answers its Alt+letter while the run goes on; any other key
// typed meanwhile waits for the command's end.
TEST_F(KeysTypedAhead, TheButtonTheCommandShowsAnswersItsLetterAtOnce)
{
    int breaks = 0;
    QObject::connect(brk, &QPushButton::clicked, [&breaks] { ++breaks; });
    command = [&] {
        brk->show();
        typeAltB();
        // A button clicks by its letter a moment later, drawn pressed.
        EXPECT_TRUE(zemlo::testing::waitFor([&] { return breaks == 1; }, "Alt+B breaking the run while it goes on"));
        typeWhileRunning("x");
        EXPECT_EQ(main.box->text(), "");
        brk->hide();
    };
    QTest::mouseClick(run, Qt::LeftButton);
    zemlo::testing::waitIdle("the keys held handed on");
    EXPECT_EQ(main.box->text(), "x");
    EXPECT_EQ(breaks, 1);
}

// Its letter typed after a key typed ahead keeps its place behind that key:
// typed at once, both were meant for the window the command opens.
TEST_F(KeysTypedAhead, TheButtonsLetterTypedAfterAKeyTypedAheadWaitsBehindIt)
{
    int breaks = 0;
    QObject::connect(brk, &QPushButton::clicked, [&breaks] { ++breaks; });
    command = [&] {
        typeWhileRunning("a");
        brk->show();
        typeAltB();
        zemlo::testing::waitIdle("Alt+B typed at once after a key typed ahead");
        // A button its letter reached is drawn pressed at once and clicks a
        // moment later, whatever the wait.
        EXPECT_FALSE(brk->isDown()) << "Alt+B typed at once after a key typed ahead is breaking the run";
        EXPECT_EQ(breaks, 0) << "Alt+B typed at once after a key typed ahead broke the run";
        brk->hide();
        main.window.hide();
        view.window.show();
    };
    // The keys the view gets, in their order (a key's shortcut check, or
    // the key), whatever then takes them: the view has no button of that
    // letter, and what its box makes of an Alt+letter is not asked here.
    struct KeysSeen : QObject {
        QWidget *window;
        std::vector<int> keys;
        explicit KeysSeen(QWidget *w) : window(w) { qApp->installEventFilter(this); }
        ~KeysSeen() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && o->isWidgetType() &&
                static_cast<QWidget *>(o)->window() == window) {
                const int key = static_cast<QKeyEvent *>(e)->key();
                if (keys.empty() || keys.back() != key)
                    keys.push_back(key);
            }
            return false;
        }
    } seen(&view.window);
    QTest::mouseClick(run, Qt::LeftButton);
    const auto at = [&seen](int key) { return std::find(seen.keys.begin(), seen.keys.end(), key); };
    EXPECT_TRUE(zemlo::testing::waitFor([&] { return at(Qt::Key_B) != seen.keys.end(); }, "Alt+B reaching the view"));
    EXPECT_LT(at(Qt::Key_A), at(Qt::Key_B)) << "Alt+B reached the view before the key typed ahead of it";
    EXPECT_TRUE(view.box->text().startsWith("a")) << "the view's box shows \"" << view.box->text().toStdString() << "\"";
    zemlo::testing::waitIdle("the keys held handed on");
    EXPECT_FALSE(brk->isDown());
    EXPECT_EQ(breaks, 0);
}

// A modifier key typed ahead reaches the view as the window system gave it:
// Alt's press with Alt down, its release with Alt up. Given again with the
// modifiers its event tells (after the key), the press came with Alt up and
// the release with Alt still down, so that the menu bar took an Alt+letter
// typed ahead for a lone Alt.
TEST_F(KeysTypedAhead, AModifierKeyReachesTheViewAsItWasTyped)
{
    struct AltSeen : QObject {
        std::vector<std::pair<QEvent::Type, Qt::KeyboardModifiers>> keys;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
                static_cast<QKeyEvent *>(e)->key() == Qt::Key_Alt)
                keys.emplace_back(e->type(), static_cast<QKeyEvent *>(e)->modifiers());
            return false;
        }
    } seen;
    view.box->installEventFilter(&seen);
    command = [this] {
        // As the window system gives them: the press before Alt is down,
        // the release while it still is.
        QTest::keyPress(main.box, Qt::Key_Alt, Qt::NoModifier);
        QTest::keyRelease(main.box, Qt::Key_Alt, Qt::AltModifier);
        QApplication::processEvents();
        main.window.hide();
        view.window.show();
    };
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_TRUE(zemlo::testing::waitFor([&] { return seen.keys.size() >= 2; }, "Alt's press and release reaching the view"));
    // (QTest releases the Alt it was told is down once more after the key.)
    ASSERT_GE(seen.keys.size(), 2u);
    EXPECT_EQ(seen.keys[0].first, QEvent::KeyPress);
    EXPECT_EQ(seen.keys[0].second, Qt::AltModifier) << "Alt's press came with Alt up";
    EXPECT_EQ(seen.keys[1].first, QEvent::KeyRelease);
    EXPECT_EQ(seen.keys[1].second, Qt::NoModifier) << "Alt's release came with Alt still down";
}

} // namespace
