// A button pressed by its letter clicks at once, within the key's own
// event, so that the keys typed after it go where the click leads: a
// button's Alt+letter, and a message box's button letter typed without Alt.
// The entry being edited is taken first; a refused one keeps its box and the
// button does nothing.
#include "platform/gui/controls.h"
#include "platform/files/host.h"
#include "support/test_user.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace zemlo::platform;
using namespace zemlo::platform::gui;

namespace {

// A window with a box whose entry is refused unless it is a number, and the
// buttons "O&K" and "&Cancel" that count their clicks.
struct ButtonWindow {
    QWidget window;
    QLineEdit *box = new QLineEdit("1", &window);
    QPushButton *ok = new QPushButton("O&K", &window);
    QPushButton *cancel = new QPushButton("&Cancel", &window);
    int oks = 0, cancels = 0;
    std::string stored = "1";
    ScriptedHost scripted;
    HostScope scope{scripted};

    ButtonWindow()
    {
        answerAltLetters();
        keepKeyboardInProgram();
        window.resize(300, 200);
        box->move(10, 10);
        ok->move(10, 60);
        cancel->move(120, 60);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++oks; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancels; });
        events(box).lostFocus = [this] {
            bool number = false;
            box->text().toDouble(&number);
            if (!number) {
                messageBox("Sorry, Data Incorrect!", Buttons::OK, Icon::Error, "Data");
                return false;
            }
            stored = box->text().toStdString();
            return true;
        };
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    }

    // A value typed over the box's text, the focus left in it.
    void typeIntoBox(const char *text)
    {
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

} // namespace

// The click has run when the key's event returns: no moment of the button
// shown pressed in which the next keys would reach the window still as it
// was. The value typed in the box is taken first.
TEST(ButtonLetters, AButtonsAltLetterClicksItWithinTheKeysEvent)
{
    ButtonWindow w;
    w.typeIntoBox("2.5");
    QTest::keyClick(w.window.windowHandle(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(w.oks, 1) << "Alt+K did not click O&K at once";
    EXPECT_EQ(w.stored, "2.5") << "the value being typed was not taken before the click";
    QTest::keyClick(w.window.windowHandle(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(w.cancels, 1) << "Alt+C did not click Cancel at once";
    // Nothing clicks again later.
    zemlo::testing::pause(150);
    EXPECT_EQ(w.oks, 1);
    EXPECT_EQ(w.cancels, 1);
}

// A refused entry keeps its box, with its message, and the button does
// nothing, at once or later.
TEST(ButtonLetters, ARefusedEntryStopsTheButtonsAltLetter)
{
    ButtonWindow w;
    w.scripted.answers.push_back(AnswerOK);
    w.typeIntoBox("abc");
    QTest::keyClick(w.window.windowHandle(), Qt::Key_K, Qt::AltModifier);
    zemlo::testing::pause(150);
    EXPECT_EQ(w.oks, 0) << "O&K clicked past a refused entry";
    EXPECT_EQ(w.window.focusWidget(), w.box) << "the refused box does not keep the focus";
    ASSERT_EQ(w.scripted.messages.size(), 1u);
    EXPECT_EQ(w.stored, "1");
}

// A message box's letters: y and n without Alt, as Alt+Y and Alt+N, give
// their answer within the key's event.
TEST(ButtonLetters, AMessageBoxsLetterAnswersWithinTheKeysEvent)
{
    answerAltLetters();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QMessageBox::StandardButton answer;
    };
    for (const Case &c : {Case{Qt::Key_N, Qt::NoModifier, QMessageBox::No},
                          Case{Qt::Key_Y, Qt::NoModifier, QMessageBox::Yes},
                          Case{Qt::Key_N, Qt::AltModifier, QMessageBox::No},
                          Case{Qt::Key_Y, Qt::AltModifier, QMessageBox::Yes}}) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        QMessageBox box(QMessageBox::Warning, "Save As", "job.prs already exists.\nDo you want to replace it?",
                        QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        int clicks = 0;
        QObject::connect(&box, &QMessageBox::buttonClicked, [&clicks] { ++clicks; });
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box, zemlo::testing::kWaitMs));
        QTest::keyClick(box.windowHandle(), c.key, c.modifiers);
        EXPECT_EQ(clicks, 1) << "the letter did not answer at once";
        EXPECT_EQ(box.clickedButton(), box.button(c.answer));
        zemlo::testing::pause(150);
        EXPECT_EQ(clicks, 1);
    }
}
