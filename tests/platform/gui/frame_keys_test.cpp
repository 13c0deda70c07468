// The keys of a window whose dialog frames lie over its panes: the Tab
// stays in the frame on top, no box behind a frame takes a key, a hidden
// menu of the menu bar answers no Alt+letter, and a refused box's text is
// selected so that the value typed next replaces it.
#include "platform/gui/controls.h"
#include "platform/files/host.h"
#include "support/test_user.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace zemlo::platform;
using namespace zemlo::platform::gui;

namespace {

// A window like the main window: a pane of three boxes (the Tab order's
// first controls) and, over it, two dialog frames, each with two boxes and a
// button; every box counts its GotFocus.
struct FramedWindow {
    QWidget window;
    QWidget *client = new QWidget(&window);
    QGroupBox *pane = new QGroupBox("Miscellanea", client);
    std::vector<QLineEdit *> paneBoxes;
    QGroupBox *colours = new QGroupBox("Colors", client);
    QGroupBox *options = new QGroupBox("MCS Options", client);
    std::vector<QWidget *> colourControls, optionControls;
    QLabel *quiet = new QLabel(client);
    std::map<QWidget *, int> gotFocus;

    FramedWindow()
    {
        window.resize(400, 300);
        client->setGeometry(0, 0, 400, 300);
        quiet->setFocusPolicy(Qt::ClickFocus);
        quiet->setGeometry(0, 0, 1, 1);
        pane->setGeometry(10, 10, 380, 280);
        for (int i = 0; i < 3; ++i) {
            auto *box = new QLineEdit(QString("pane %1").arg(i), pane);
            box->setGeometry(10, 20 + 40 * i, 200, 24);
            box->setObjectName(QString("pane%1").arg(i));
            paneBoxes.push_back(box);
        }
        // The Alt+letter of a label of the pane, its buddy the first box.
        auto *label = new QLabel("&Subject", pane);
        label->setGeometry(220, 20, 100, 24);
        label->setBuddy(paneBoxes[0]);
        auto fill = [this](QGroupBox *frame, std::vector<QWidget *> &controls, const char *name) {
            frame->setGeometry(40, 30, 300, 200);
            frame->setAutoFillBackground(true);
            for (int i = 0; i < 2; ++i) {
                auto *box = new QLineEdit(QString("%1 %2").arg(name).arg(i), frame);
                box->setGeometry(10, 30 + 40 * i, 150, 24);
                controls.push_back(box);
            }
            auto *ok = new QPushButton("OK", frame);
            ok->setGeometry(10, 120, 80, 30);
            controls.push_back(ok);
            frame->hide();
        };
        fill(colours, colourControls, "colour");
        fill(options, optionControls, "option");
        for (QWidget *w : client->findChildren<QLineEdit *>())
            events(w).gotFocus = [this, w] { ++gotFocus[w]; };
        keepKeysInFrames(client, {colours, options});
        for (QWidget *f : {static_cast<QWidget *>(colours), static_cast<QWidget *>(options)})
            keepFocusQuietOnHide(f, [this]() -> QWidget * { return quiet; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    }

    // A frame shown as a menu command shows it: shown, then raised.
    void open(QGroupBox *frame)
    {
        frame->show();
        frame->raise();
        QApplication::processEvents();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(window.windowHandle(), key, mods);
        QApplication::processEvents();
    }

    int paneGotFocus()
    {
        int n = 0;
        for (QLineEdit *box : paneBoxes)
            n += gotFocus[box];
        return n;
    }
};

} // namespace

// Tab and Shift+Tab go round the frame on top, whatever its place in the
// window's Tab order and wherever the focus was when it opened; no box
// behind it takes the focus or a typed key.
TEST(FrameKeys, TheTabGoesRoundTheFrameOnTopAndNoBoxBehindItTakesAKey)
{
    FramedWindow w;
    // The user was typing in the pane's first box, then opened the frame.
    w.paneBoxes[0]->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(w.paneGotFocus(), 1);
    w.open(w.colours);
    ASSERT_NE(w.window.focusWidget(), nullptr);
    EXPECT_EQ(w.window.focusWidget()->parentWidget(), w.colours) << "the focus stayed behind the frame";
    EXPECT_EQ(w.gotFocus[w.colourControls[0]], 0) << "the frame's first box took a GotFocus it was not asked for";
    w.press(Qt::Key_X);
    EXPECT_EQ(w.paneBoxes[0]->text(), "pane 0") << "a key typed reached the box behind the frame";

    // Forward: its two boxes, its button, then round to its first box.
    const std::vector<QWidget *> &c = w.colourControls;
    const std::vector<QWidget *> forward = {c[0], c[1], c[2], c[0], c[1], c[2], c[0]};
    for (std::size_t i = 0; i < forward.size(); ++i) {
        w.press(Qt::Key_Tab);
        EXPECT_EQ(w.window.focusWidget(), forward[i]) << "Tab " << i + 1;
    }
    // Back: from the first box round to the button.
    const std::vector<QWidget *> backward = {c[2], c[1], c[0], c[2]};
    for (std::size_t i = 0; i < backward.size(); ++i) {
        w.press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(w.window.focusWidget(), backward[i]) << "Shift+Tab " << i + 1;
    }
    EXPECT_EQ(w.paneGotFocus(), 1) << "a box behind the frame took the focus";
    // The Alt+letter of a label behind the frame moves nothing.
    w.press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(w.window.focusWidget(), c[2]) << "Alt+S took the focus behind the frame";
    EXPECT_EQ(w.paneGotFocus(), 1);

    // A second frame raised over the first takes the Tab.
    w.open(w.options);
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.window.focusWidget(), w.optionControls[0]);
    w.press(Qt::Key_Tab);
    w.press(Qt::Key_Tab);
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.window.focusWidget(), w.optionControls[0]);

    // With the frames closed the Tab goes through the panes again, and the
    // Alt+letter of the label reaches its box.
    w.options->hide();
    w.colours->hide();
    QApplication::processEvents();
    w.paneBoxes[1]->setFocus(Qt::MouseFocusReason);
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.window.focusWidget(), w.paneBoxes[2]);
    w.press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(w.window.focusWidget(), w.paneBoxes[0]);
}

// A frame shown with the focus already inside it (the command chose its
// box) keeps it there; a frame that holds nothing the Tab reaches leaves the
// Tab to the window.
TEST(FrameKeys, AFrameKeepsTheFocusItsCommandGaveAndAnEmptyFrameTakesNoTab)
{
    FramedWindow w;
    w.options->show();
    w.optionControls[1]->setFocus(Qt::OtherFocusReason);
    w.options->raise();
    QApplication::processEvents();
    EXPECT_EQ(w.window.focusWidget(), w.optionControls[1]);
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.window.focusWidget(), w.optionControls[2]);
    w.options->hide();

    auto *empty = new QGroupBox("Preview", w.client);
    empty->setGeometry(50, 50, 100, 100);
    keepKeysInFrames(w.client, {empty});
    empty->show();
    empty->raise();
    w.paneBoxes[0]->setFocus(Qt::MouseFocusReason);
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.window.focusWidget(), w.paneBoxes[1]);
}

// Alt with the letter of a hidden menu of the menu bar opens nothing, types
// nothing and leaves the box being edited with its typed text; the letter of
// a shown menu opens it.
TEST(FrameKeys, AHiddenMenuAnswersNoAltLetter)
{
    answerAltLetters();
    QMainWindow window;
    window.resize(400, 300);
    QMenu *shown = window.menuBar()->addMenu("&Back");
    shown->addAction("to &Main menu");
    QMenu *hidden = window.menuBar()->addMenu("a-N &Result");
    hidden->addAction("Open &File...");
    hidden->menuAction()->setVisible(false);
    auto *box = new QLineEdit("0.2", &window);
    window.setCentralWidget(box);
    int lostFocus = 0;
    events(box).lostFocus = [&lostFocus] { return ++lostFocus, true; };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, "0.38");
    QTest::keyClick(window.windowHandle(), Qt::Key_R, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Alt+R opened the hidden menu";
    EXPECT_TRUE(box->hasFocus()) << "Alt+R took the focus from the box";
    QTest::keyClick(window.windowHandle(), Qt::Key_5);
    EXPECT_EQ(box->text(), "0.385");
    EXPECT_EQ(lostFocus, 0);

    QTest::keyClick(window.windowHandle(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(zemlo::testing::waitFor([shown] { return shown->isVisible(); }, "the Back menu opening on Alt+B"));
    if (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    QApplication::processEvents();
}

// A shown menu whose letter a hidden menu shares (the second window's
// Results beside its hidden a-N Result) opens at every press of it, its
// first item lit, as a menu whose letter is its own; Qt took turns between
// the two, and every second press opened nothing and left the menu bar
// holding the keyboard.
TEST(FrameKeys, AShownMenuTakesTheLetterAHiddenMenuShares)
{
    answerAltLetters();
    QMainWindow window;
    window.resize(400, 300);
    QMenu *back = window.menuBar()->addMenu("&Back");
    back->addAction("to &Main menu");
    QMenu *results = window.menuBar()->addMenu("&Results");
    QAction *first = results->addAction("Print Set&up...");
    results->addAction("Print &Screen");
    QMenu *hidden = window.menuBar()->addMenu("a-N &Result");
    hidden->addAction("Open &File...");
    hidden->menuAction()->setVisible(false);
    auto *box = new QLineEdit("0.2", &window);
    window.setCentralWidget(box);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    box->setFocus(Qt::MouseFocusReason);
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        QTest::keyClick(window.windowHandle(), Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(zemlo::testing::waitFor([results] { return results->isVisible(); },
                                            "the Results menu opening on Alt+R"));
        EXPECT_EQ(results->activeAction(), first);
        EXPECT_FALSE(hidden->isVisible());
        // Escape closes the menu, its title still lit; a second one gives
        // the keyboard back to the box.
        QTest::keyClick(results, Qt::Key_Escape);
        ASSERT_TRUE(zemlo::testing::waitFor([results] { return !results->isVisible(); }, "the Results menu closing"));
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(window.menuBar()->activeAction(), nullptr);
    }
}

namespace {

// A box that refuses anything but a number of at least 100, puts the stored
// value back and, like the sample size, writes its text again at GotFocus.
struct RefusingBox {
    QWidget window;
    QLineEdit *size = new QLineEdit("100", &window);
    QLineEdit *next = new QLineEdit("x", &window);
    QPushButton *ok = new QPushButton("O&K", &window);
    int stored = 100;
    ScriptedHost scripted;
    HostScope scope{scripted};

    RefusingBox()
    {
        window.resize(300, 200);
        size->move(10, 10);
        next->move(10, 50);
        ok->move(10, 90);
        ControlEvents &ev = events(size);
        ev.keepTextOnRefusal = true;
        ev.gotFocus = [this] { size->setText(QString::number(stored)); };
        ev.lostFocus = [this] {
            bool isNumber = false;
            const int v = size->text().toInt(&isNumber);
            if (isNumber && v >= 100) {
                stored = v;
                return true;
            }
            messageBox("Sorry, Data is Incorrect! (No<100)", Buttons::OK, Icon::Error, "No of Simulations");
            size->setText(QString::number(stored));
            return false;
        };
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    }

    void type(const char *keys)
    {
        for (const char *k = keys; *k; ++k)
            QTest::keyClick(window.windowHandle(), *k);
    }
};

} // namespace

// After a refusal the refused box holds its text selected, whether the
// focus left it (Tab) or a command checked it where it stood (commitEntry):
// the value typed next replaces the text, and that value is the one taken.
TEST(FrameKeys, ARefusedBoxHasItsTextSelectedSoTheNextValueReplacesIt)
{
    for (bool byCommand : {false, true}) {
        SCOPED_TRACE(byCommand ? "checked by a command" : "left by Tab");
        RefusingBox w;
        w.size->setFocus(Qt::MouseFocusReason);
        w.size->selectAll();
        w.type("3");
        if (byCommand)
            EXPECT_FALSE(commitEntry(w.ok));
        else
            QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(w.scripted.messages.size(), 1u);
        ASSERT_TRUE(w.size->hasFocus());
        EXPECT_EQ(w.size->text(), "100");
        EXPECT_EQ(w.size->selectedText(), "100") << "the refused text is not selected";
        w.type("250");
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(w.stored, 250) << "the value shown was " << w.size->text().toStdString();
        EXPECT_EQ(w.size->text(), "250");
        EXPECT_EQ(w.scripted.messages.size(), 1u) << "the corrected value was refused";
    }
}
