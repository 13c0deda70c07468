#include "platform/gui/controls.h"
#include "platform/gui/qt_host.h"
#include "platform/files/host.h"
#include "support/test_user.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

using namespace zemlo::platform;
using namespace zemlo::platform::gui;

TEST(Controls, SettingAnOptionButtonOrCheckBoxFromCodeClicksOnce)
{
    QWidget frame;
    auto *a = new QRadioButton("Paris", &frame);
    auto *b = new QRadioButton("Forman", &frame);
    auto *check = new QCheckBox("RNF Cycles", &frame);
    int clicksA = 0, clicksB = 0, checkClicks = 0;
    events(a).click = [&] { ++clicksA; };
    events(b).click = [&] { ++clicksB; };
    events(check).click = [&] { ++checkClicks; };

    a->setChecked(true);
    EXPECT_EQ(clicksA, 1);
    a->setChecked(true); // already set: no change, no click
    EXPECT_EQ(clicksA, 1);
    b->setChecked(true); // clears a without a click of a
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
    EXPECT_FALSE(a->isChecked());

    check->setChecked(true);
    check->setChecked(false);
    check->setChecked(false);
    EXPECT_EQ(checkClicks, 2);

    // A user's click runs the same handler once.
    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_EQ(clicksA, 2);
}

namespace {

// A window with two entry boxes that refuse anything but a number below 100.
struct EntryWindow {
    QWidget window;
    QLineEdit *first = new QLineEdit("1", &window);
    QLineEdit *second = new QLineEdit("2", &window);
    QPushButton *button = new QPushButton("OK", &window);
    int firstChecks = 0, secondChecks = 0, secondGotFocus = 0;

    EntryWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(button);
        auto refuse = [](QLineEdit *box, int &checks) {
            return [box, &checks] {
                ++checks;
                bool ok = false;
                double v = box->text().toDouble(&ok);
                if (ok && v < 100)
                    return true;
                beep();
                messageBox("Sorry, Data Incorrect! (E <100)", Buttons::OK, Icon::Error, " Young's Modulus (E)");
                return false;
            };
        };
        events(first).lostFocus = refuse(first, firstChecks);
        events(second).lostFocus = refuse(second, secondChecks);
        events(second).gotFocus = [this] { ++secondGotFocus; };
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
        first->setFocus(Qt::MouseFocusReason);
    }
};

} // namespace

TEST(Controls, RefusedEntryShowsOneMessageRestoresTheTextAndKeepsTheFocus)
{
    ScriptedHost scripted;
    HostScope scope(scripted);
    EntryWindow w;
    ASSERT_TRUE(w.first->hasFocus());
    w.first->setText("5000");
    // The second box is also bad: it must not get to complain as well.
    w.second->setText("999");
    w.second->setFocus(Qt::TabFocusReason);

    EXPECT_TRUE(w.first->hasFocus());
    EXPECT_EQ(w.first->text(), "1");
    EXPECT_EQ(w.firstChecks, 1);
    EXPECT_EQ(w.secondChecks, 0);
    EXPECT_EQ(w.secondGotFocus, 0);
    ASSERT_EQ(scripted.messages.size(), 1u);
    EXPECT_EQ(scripted.messages[0].title, " Young's Modulus (E)");
    EXPECT_EQ(scripted.beeps, 1);

    // A good entry lets the focus go.
    w.first->setText("50");
    w.button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(w.button->hasFocus());
    EXPECT_EQ(w.first->text(), "50");
    EXPECT_EQ(scripted.messages.size(), 1u);
}

TEST(Controls, RefusalWithARealMessageBoxAsksOnce)
{
    QtHost desktop;
    HostScope scope(desktop);
    EntryWindow w;
    zemlo::testing::TestUser user(zemlo::testing::TestUser::Boxes::Default);
    w.first->setText("5000");
    w.second->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(w.firstChecks, 1);
    EXPECT_EQ(w.secondChecks, 0);
    EXPECT_EQ(w.first->text(), "1");
    // The window's focus is back on the refused box (offscreen, no window manager
    // re-activates the window after the message box).
    EXPECT_EQ(w.window.focusWidget(), w.first);
}

TEST(Controls, KeysAndMouseArriveWithTheOldCodes)
{
    QWidget window;
    auto *edit = new QLineEdit("abc", &window);
    auto *label = new QLabel("Material", &window);
    label->setGeometry(0, 40, 100, 20);
    std::vector<int> keys;
    events(edit).keyDown = [&](int &code, int shift) {
        keys.push_back(code * 10 + shift);
        if (code == key::Up)
            code = 0; // swallowed
    };
    int button = 0, shift = 0, clicks = 0, doubles = 0;
    double x = 0, y = 0;
    events(label).mouseDown = [&](int b, int s, double px, double py) { button = b, shift = s, x = px, y = py; };
    events(label).click = [&] { ++clicks; };
    events(label).dblClick = [&] { ++doubles; };
    // Shown, as a window the user types into is: keys that reach a window
    // that has closed go on to the window the user is back in.
    window.show();

    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Left);
    // The Shift key itself comes first, as it always did.
    EXPECT_EQ(keys, (std::vector<int>{380, 161, 401, 370}));

    QTest::mouseClick(label, Qt::RightButton, Qt::ControlModifier, QPoint(2, 3));
    EXPECT_EQ(button, 2);
    EXPECT_EQ(shift, 2);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 45);
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(doubles, 1);
}

TEST(Controls, TwipGeometryKeepsSingleValuesAndShowsWholePixels)
{
    QWidget form;
    auto *frame = new QWidget(&form);
    frame->setObjectName(arrayName("frm_corner", 1));
    setTwGeometry(frame, 240, 1320, 7290, 7065);
    EXPECT_EQ(frame->geometry(), QRect(16, 88, 486, 471));
    setTwWidth(frame, twWidth(frame) * 1.2288f);
    EXPECT_FLOAT_EQ(twWidth(frame), 7290 * 1.2288f);
    EXPECT_EQ(frame->width(), 597); // 8957.95 twips
    setFontSize(frame, 9.75f * 1.25f);
    EXPECT_FLOAT_EQ(fontSize(frame), 12.1875f);
    EXPECT_EQ(control(&form, "frm_corner", 1), frame);
    EXPECT_EQ(control(&form, "frm_corner", 0), nullptr);
}

TEST(Controls, RefusalCanKeepTheHandlersTextAndSendTheFocusElsewhere)
{
    ScriptedHost scripted;
    HostScope scope(scripted);
    EntryWindow w;
    ASSERT_TRUE(w.first->hasFocus());
    // The first box keeps what its handler leaves in it, and sends the focus
    // to the second box (which gets its GotFocus there).
    ControlEvents &ev = events(w.first);
    ev.keepTextOnRefusal = true;
    ev.lostFocus = [&w] {
        w.first->setText("stored 7");
        events(w.first).refusalFocus = w.second;
        return false;
    };
    w.first->setText("typed 5000");
    w.button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(w.second->hasFocus());
    EXPECT_EQ(w.first->text(), "stored 7");
    EXPECT_EQ(w.secondGotFocus, 1);

    // Without the option the text goes back to what it was at GotFocus.
    QLineEdit *third = new QLineEdit("30", &w.window);
    third->show();
    events(third).lostFocus = [third] {
        third->setText("handler");
        return false;
    };
    third->setFocus(Qt::MouseFocusReason);
    third->setText("typed");
    w.button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(third->hasFocus());
    EXPECT_EQ(third->text(), "30");
}

// A window activated again whose focus control was hidden while another
// window of the program was active: the focus does not fall to its first box
// (whose GotFocus may ask a question nobody asked for), but to its quiet
// control.
TEST(Controls, AWindowActivatedWithItsFocusControlGoneGivesNoGotFocus)
{
    QWidget window;
    window.resize(300, 200);
    auto *box = new QLineEdit("box", &window);
    auto *quiet = new QLabel("quiet", &window);
    auto *other = new QPushButton("other", &window);
    box->move(10, 10);
    quiet->move(10, 50);
    other->move(10, 90);
    int gotFocus = 0;
    events(box).gotFocus = [&gotFocus] { ++gotFocus; };
    keepFocusQuietOnHide(&window, [quiet]() -> QWidget * { return quiet; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    other->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(other->hasFocus());
    const int before = gotFocus;

    QWidget second;
    second.resize(100, 100);
    second.show();
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second, zemlo::testing::kWaitMs));
    other->hide(); // while the window is not active
    second.close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    QApplication::processEvents();
    EXPECT_EQ(gotFocus, before) << "the box took a GotFocus on the window's activation";
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(window.focusWidget(), quiet);
}

// The same once a list of another window (a file dialog's completions) has
// taken the keyboard, late, after its dialog closed: Qt goes on counting the
// window's quiet control as the program's focus control. A frame that shows
// and hides meanwhile (as a job's open shows and hides one) hands the focus
// back to that quiet control, which must become the window's focus control
// again: else the window comes back with its focus on a control that has gone,
// and the focus falls to its first box, GotFocus and all.
TEST(Controls, AWindowActivatedAfterAListTookTheKeyboardKeepsItsQuietControl)
{
    QWidget window;
    window.resize(300, 200);
    auto *box = new QLineEdit("box", &window);
    auto *quiet = new QLabel("quiet", &window);
    quiet->setFocusPolicy(Qt::ClickFocus);
    auto *frame = new QWidget(&window);
    auto *inFrame = new QPushButton("in the frame", frame);
    box->move(10, 10);
    quiet->move(10, 50);
    frame->setGeometry(10, 90, 200, 60);
    frame->hide();
    int gotFocus = 0;
    events(box).gotFocus = [&gotFocus] { ++gotFocus; };
    keepFocusQuietOnHide(&window, [quiet]() -> QWidget * { return quiet; });
    keepFocusQuietOnHide(frame, [quiet]() -> QWidget * { return quiet; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    quiet->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(quiet->hasFocus());
    const int before = gotFocus;

    // The list of a dialog's name box (its rows hand the focus to the box),
    // shown and hidden with the dialog, then told active late.
    QWidget dialog;
    auto *name = new QLineEdit(&dialog);
    QWidget list(nullptr, Qt::Popup);
    auto *row = new QWidget(&list);
    row->setFocusProxy(name);
    list.resize(80, 80);
    list.show();
    list.hide();
    QApplication::setActiveWindow(&list);
    QApplication::processEvents();
    if (QApplication::focusWidget() != quiet)
        GTEST_SKIP() << "Qt no longer counts the control of an inactive window as the focus control";

    frame->show();
    inFrame->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(window.focusWidget(), inFrame);
    frame->hide();
    EXPECT_EQ(window.focusWidget(), quiet) << "the frame's hide left the window's focus on a control that has gone";

    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    QApplication::processEvents();
    EXPECT_EQ(gotFocus, before) << "the box took a GotFocus on the window's activation";
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(window.focusWidget(), quiet);
}

// A window that its view placed and sized, once framed: a size it had
// before, told late by the window manager (one that took the window on at
// it, on a loaded machine), is put right; a size given to it afterwards, as
// a user's drag of its border gives it, is left as it is.
TEST(Controls, AFramedWindowIsPutRightFromALateReportOfItsOldSize)
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, zemlo::testing::kWaitMs));
    const QMargins frame = window.windowHandle()->frameMargins();
    if (frame.isNull())
        GTEST_SKIP() << "windows have no frame on this platform";
    placeWindow(&window, QRect(40, 30, 500, 400));
    const QSize asked(500 - frame.left() - frame.right(), 400 - frame.top() - frame.bottom());
    ASSERT_EQ(window.size(), asked);

    // Sizes reported by the window system (as a window manager reports
    // them), not set by the program.
    window.windowHandle()->resize(300, 200); // the old size, reported late
    QApplication::processEvents();
    EXPECT_EQ(window.size(), asked) << "the window keeps the size it had before its view sized it";

    window.windowHandle()->resize(450, 350);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(450, 350)) << "the user's size is put back";
    window.windowHandle()->resize(300, 200); // the old size again, now the user's
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(300, 200)) << "the user's size is put back";
}

// The program's own size for a window, set beside its twips (no view's
// placing), stands as it is set, also before the window is on the screen.
TEST(Controls, AWindowSizedByTheProgramKeepsThatSize)
{
    QWidget window;
    placeWindow(&window, QRect(40, 30, 500, 400));
    window.show();
    window.resize(320, 240);
    EXPECT_EQ(window.size(), QSize(320, 240));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, zemlo::testing::kWaitMs));
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(320, 240)) << "the program's size is put back";
}

// A box's written text follows what the program wrote last, also where a
// handler writes back the very text the user typed (a rewrite that the box
// reports as no change of text): typing the earlier text again is typing.
TEST(Controls, TheWrittenTextFollowsAHandlerThatWritesTheTypedTextBack)
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    events(box); // the controls' events keep the record
    window.show(); // as a window the user types into is
    setControlText(box, "3.0");
    ASSERT_EQ(writtenText(box), QString("3.0"));

    box->selectAll();
    QTest::keyClicks(box, "3.2");
    EXPECT_FALSE(writtenText(box).has_value()) << "the typing reads as the program's";
    setControlText(box, "3.2"); // the handler's rewrite of the value it took
    EXPECT_EQ(writtenText(box), QString("3.2"));

    box->selectAll();
    QTest::keyClicks(box, "3.0");
    EXPECT_FALSE(writtenText(box).has_value()) << "3.0 typed back reads as untouched";
    // A rewrite of a different text, then the user's keys that leave it as it was.
    setControlText(box, "4.0");
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_EQ(writtenText(box), QString("4.0"));
}

// A message box asked from a GotFocus: once it is answered, the window it
// came from has the keyboard again without the user's click, so the Tab
// that ends the typing runs the box's LostFocus (in a window that stays
// inactive the Tab moves the focus on without it).
TEST(Controls, AWindowGetsTheKeyboardBackAfterAMessageBox)
{
    QtHost desktop;
    HostScope scope(desktop);
    QWidget window;
    window.resize(300, 200);
    auto *box = new QLineEdit("1", &window);
    auto *next = new QLineEdit("2", &window);
    box->move(10, 10);
    next->move(10, 60);
    bool armed = false, asked = false;
    QStringList taken;
    events(box).gotFocus = [&armed, &asked] {
        if (armed && !asked) {
            asked = true;
            messageBox("Would you like to abandon the data batch?", Buttons::YesNo, Icon::Question, "Data");
        }
    };
    events(box).lostFocus = [&taken, box] {
        taken << box->text();
        return true;
    };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    next->setFocus(Qt::MouseFocusReason);
    taken.clear();

    zemlo::testing::TestUser user(zemlo::testing::TestUser::Boxes::Default);
    armed = true;
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(asked);
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_TRUE(zemlo::testing::waitFor([&window] { return window.isActiveWindow(); },
                                        "the window's keyboard after the question", 2000));
    box->selectAll();
    QTest::keyClicks(box, "6.6E-9");
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(taken, QStringList{"6.6E-9"}) << "the Tab did not run the box's LostFocus";
}

// A window hidden by the program, then activated by the window system (its
// activation told late): the focus that Qt hands on from the hidden focus
// control is no GotFocus, and the window shows again with a quiet control,
// where a key changes no box.
TEST(Controls, AHiddenWindowActivatedLateTakesNoGotFocusAndShowsQuiet)
{
    QWidget window;
    window.resize(300, 200);
    auto *quiet = new QLabel("quiet", &window);
    quiet->setFocusPolicy(Qt::ClickFocus);
    auto *box = new QLineEdit("6.9E-12", &window);
    auto *picture = new QLabel("picture", &window);
    picture->setFocusPolicy(Qt::ClickFocus);
    quiet->move(10, 10);
    box->move(10, 50);
    picture->move(10, 90);
    int gotFocus = 0, lostFocus = 0;
    events(box).gotFocus = [&gotFocus] { ++gotFocus; };
    events(box).lostFocus = [&lostFocus] { return ++lostFocus, true; };
    keepFocusQuietOnHide(&window, [quiet]() -> QWidget * { return quiet; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    picture->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(picture->hasFocus());

    QWidget second;
    second.resize(100, 100);
    second.show();
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second, zemlo::testing::kWaitMs));
    window.hide();
    QApplication::setActiveWindow(&window); // the late activation
    QApplication::processEvents();
    EXPECT_EQ(gotFocus, 0) << "the box took a GotFocus in the hidden window";

    second.close();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    QApplication::processEvents();
    EXPECT_EQ(gotFocus, 0) << "the box took a GotFocus when the window came back";
    EXPECT_EQ(lostFocus, 0);
    EXPECT_EQ(window.focusWidget(), quiet);
    QTest::keyClick(window.windowHandle(), Qt::Key_7);
    EXPECT_EQ(box->text(), "6.9E-12");
}
