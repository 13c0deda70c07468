// The window paths of the keyboard's return to form_main once a window over
// it has closed: a file dialog (its menu keys, a name and Enter typed at
// once at full speed, or chosen by the test user), a printer or colour
// dialog, a message box (closed by Enter, Esc or Alt+F4), About, the help
// window and a modal view of the second window. With nothing clicked after
// the close, form_main holds the keyboard again (as Qt and the X server
// count it) within the test user's bound, and the keys typed next through
// the X server at full speed reach it: the box that holds the focus takes a
// text, Alt+F opens its File menu. Under a window manager the program reads
// the activation asked for a dialog late, once the dialog has closed; each
// path runs a few tries, with and without one.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include "platform/gui/help_window.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zemlo::paths::focusreturn {

namespace {

using zemlo::testing::describe;
using zemlo::testing::waitFor;

constexpr int kTries = 5;

// Who holds the keyboard, for a failure's text.
std::string keyboardNow()
{
    QWidget *active = QApplication::activeWindow();
    QWindow *window = QGuiApplication::focusWindow();
    QWidget *focus = QApplication::focusWidget();
    return "focus control " + (focus ? focus->objectName().toStdString() : std::string("(none)")) +
           ", active window " + (active ? describe(active) : std::string("(none)")) + ", focus window " +
           (window ? window->objectName().toStdString() + (window->isVisible() ? "" : " (hidden)") : std::string("(none)")) +
           ", X focus " + xFocus().toStdString();
}

// form_main is the window the keyboard's keys go to: Qt counts it active and
// its window the focus window, and the X server gives it the keyboard.
bool mainHoldsKeyboard(Program &p)
{
    return zemlo::testing::holdsKeyboard(&p.main()) && holdsXKeyboard(&p.main());
}

// `after` has closed: form_main takes the keyboard back by itself.
bool keyboardBack(Program &p, const std::string &after)
{
    const bool back = waitFor([&] { return mainHoldsKeyboard(p); }, "form_main holding the keyboard again after " + after);
    if (!back)
        ADD_FAILURE() << "the keyboard after " << after << ": " << keyboardNow();
    return back;
}

// Alt+F typed through the X server opens form_main's File menu; Escape,
// typed the same way, closes it.
void altFOpensFileMenu(Program &p, const std::string &after)
{
    QMenu *file = p.main().findChild<QMenu *>("mnu_main(0)");
    ASSERT_NE(file, nullptr);
    typeOnKeyboard("--delay 0 alt+f");
    EXPECT_TRUE(waitFor([file] { return file->isVisible(); }, "Alt+F typed after " + after + " opening the File menu"))
        << keyboardNow();
    if (file->isVisible())
        typeOnKeyboard("Escape");
    EXPECT_TRUE(waitFor([file] { return !file->isVisible(); }, "Escape closing the File menu after " + after));
}

// `text` typed through the X server at full speed over the text of the box
// that holds the focus (`box`), and Tab: the box takes it (`taken`, else
// the box shows it).
void typedIntoBox(QLineEdit *box, const QString &text, const std::string &after,
                  std::function<bool()> taken = {})
{
    if (!taken)
        taken = [box, text] { return box->text() == text; };
    const std::string where = keyboardNow();
    typeOnKeyboard(("--delay 0 ctrl+a " + keysOf(text).join(' ') + " Tab").toUtf8().constData());
    EXPECT_TRUE(waitFor(taken, box->objectName().toStdString() + " taking " + text.toStdString() + " typed after " + after))
        << box->objectName().toStdString() << " shows \"" << box->text().toStdString() << "\"; before the keys: "
        << where << "; now: " << keyboardNow();
}

QLineEdit *subjectBox(Program &p) { return qobject_cast<QLineEdit *>(control(p, "Subjt")); }

// The subject box clicked into, as the user is in it when a window opens.
void inSubject(Program &p)
{
    QLineEdit *subject = subjectBox(p);
    ASSERT_NE(subject, nullptr);
    act([&] { click(subject); });
    ASSERT_TRUE(waitFor([&] { return p.main().focusWidget() == subject; }, "the subject box taking the focus"));
}

// Counts the modal windows (message boxes, dialogs) that show from its
// making on: keys typed through the X server may still be on their way to
// the program when its event loop has gone idle (Qt reads the server's
// events on a thread of its own), and "no modal window up" holds as well
// before the window the keys open has shown.
class ModalShows : public QObject {
public:
    ModalShows() { qApp->installEventFilter(this); }
    ~ModalShows() override { qApp->removeEventFilter(this); }
    int shown() const { return shown_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow() &&
            static_cast<QWidget *>(watched)->isModal())
            ++shown_;
        return false;
    }

private:
    int shown_ = 0;
};

// A try, `oneTry(i)`, run kTries times while none has failed (what a
// failed try leaves would fail the tries after it).
void tries(const std::function<void(int)> &oneTry)
{
    for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("try " + std::to_string(i));
        oneTry(i);
    }
}

// The user is in the subject box, `closed` opens a window over form_main
// and closes it; then the keys typed next reach form_main: its box that
// holds the focus takes a text (the subject box, unless the focus went to
// the Miscellanea pane, where a character goes nowhere), and Alt+F opens
// its File menu.
void typedAfter(Program &p, const std::string &after, const std::function<void(int)> &closed)
{
    tries([&](int i) {
        inSubject(p);
        if (::testing::Test::HasFailure())
            return;
        closed(i);
        if (::testing::Test::HasFailure() || !keyboardBack(p, after))
            return;
        if (auto *box = qobject_cast<QLineEdit *>(p.main().focusWidget()))
            typedIntoBox(box, QString("Return %1").arg(i), after);
        altFOpensFileMenu(p, after);
    });
}

// The refusal of abc typed into C, closed by `how` (xdotool's key words, or
// alt+F4 through the window manager); then the value typed into C (which
// holds the focus with its text selected) is stored, and Alt+F reaches
// form_main.
void refusalClosedBy(Program &p, const std::string &how, const std::string &after)
{
    auto *c = qobject_cast<QLineEdit *>(control(p, "dNCt"));
    ASSERT_NE(c, nullptr);
    tries([&](int i) {
        act([&] { click(c); });
        Answer refusal = message("Sorry, Data Incorrect!");
        refusal.answer = [how](QWidget *w) {
            if (how == "alt+F4")
                altF4(w);
            else
                typeOnKeyboard(how.c_str());
        };
        act([&] { typeOnKeyboard("--delay 0 ctrl+a a b c Tab"); }, {refusal});
        if (::testing::Test::HasFailure() || !keyboardBack(p, after))
            return;
        const QString value = QString::number(10 + i) + "E-12";
        const double wanted = (10 + i) * 1e-12;
        typedIntoBox(c, value, after, [&] { return std::abs(p.state().nominal.c - wanted) < 1e-18; });
        altFOpensFileMenu(p, after);
    });
}

std::vector<Path> focusReturnPaths()
{
    std::vector<Path> list;
    // The dialog opened by its menu keys, given a name and Enter, all typed
    // at once at full speed, as the user's fingers go.
    list.push_back({"File > Save...: Alt+F S, a name and Enter typed at once, then typing, 5 times", kPlate,
                    [](Program &p) {
                        typedAfter(p, "the Save dialog's Enter", [&p](int i) {
                            const std::string job = p.file("saved" + std::to_string(i) + ".prs");
                            act([&] {
                                typeOnKeyboard(("--delay 0 alt+f s ctrl+a " +
                                                keysOf(QString::fromStdString(job)).join(' ') + " Return")
                                                   .toUtf8()
                                                   .constData());
                            });
                            EXPECT_TRUE(waitFor(
                                [&] { return std::filesystem::exists(job) && !QApplication::activeModalWidget(); },
                                "Alt+F S, " + job + " and Enter saving the job"));
                        });
                    }});
    list.push_back({"File > Open...: Alt+F O, a job and Enter typed at once, then typing, 5 times", kPlate,
                    [](Program &p) {
                        const QString plate = subjectBox(p)->text();
                        typedAfter(p, "the Open dialog's Enter", [&](int i) {
                            const bool even = i % 2 == 0;
                            const std::string job = p.file(even ? kPlate : kWelded);
                            act([&] {
                                typeOnKeyboard(("--delay 0 alt+f o " + keysOf(QString::fromStdString(job)).join(' ') +
                                                " Return")
                                                   .toUtf8()
                                                   .constData());
                            });
                            EXPECT_TRUE(waitFor(
                                [&] { return (subjectBox(p)->text() == plate) == even && !QApplication::activeModalWidget(); },
                                "Alt+F O, " + job + " and Enter opening the job"));
                        });
                    }});
    list.push_back({"File > Save... > a name > Save, then typing, 5 times", kPlate, [](Program &p) {
                        typedAfter(p, "the Save dialog's Save", [&p](int i) {
                            const std::string job = p.file("chosen" + std::to_string(i) + ".prs");
                            command(&p.main(), {"mnu_main(0)"}, "mnu_start(1)", {chooseFile(job)});
                            EXPECT_TRUE(std::filesystem::exists(job)) << "File > Save wrote no " << job;
                        });
                    }});
    struct Way {
        const char *words;
        const char *keys;
        bool needsWindowManager;
    };
    static const Way ways[] = {{"Enter", "Return", false}, {"Esc", "Escape", false}, {"Alt+F4", "alt+F4", true}};
    for (const Way &w : ways)
        list.push_back({keep(std::string("C typed abc, Tab: the refusal closed by ") + w.words +
                             ", then C typed, 5 times"),
                        kPlate,
                        [w](Program &p) { refusalClosedBy(p, w.keys, std::string("the refusal's ") + w.words); },
                        false, w.needsWindowManager});
    list.push_back({"Help > About ZEMLO... > OK, then typing, 5 times", kPlate, [](Program &p) {
                        typedAfter(p, "About's OK", [&p](int) {
                            command(&p.main(), {"mnu_main(6)"}, "mnu_about");
                            ASSERT_TRUE(p.forms().aboutLoaded());
                            QPointer<QWidget> about = &p.forms().about();
                            act([&] { click(about->findChild<QWidget *>("cmd_about")); });
                            EXPECT_TRUE(waitFor([&] { return !about || !about->isVisible(); }, "About closing"));
                        });
                    }});
    list.push_back({"Help > Contents... > Close, then typing, 5 times", kPlate, [](Program &p) {
                        typedAfter(p, "the help window's Close", [&p](int) {
                            command(&p.main(), {"mnu_main(6)"}, "mnu_hlp_cont");
                            QPointer<QWidget> help = platform::gui::HelpWindow::current();
                            ASSERT_TRUE(help && zemlo::testing::onScreen(help, "the help window"));
                            act([&] { click(help->findChild<QWidget *>("cmd_help_close")); });
                            EXPECT_TRUE(waitFor([&] { return !help || !help->isVisible(); }, "the help window closing"));
                        });
                    }});
    list.push_back({"Result > Print Setup... > Cancel, then typing, 5 times", kPlate,
                    [](Program &p) {
                        typedAfter(p, "the printer dialog's Cancel", [&p](int) {
                            command(&p.main(), {"mnu_main(4)"}, "mnu_prnopt", {cancelDialog("the printer dialog")});
                        });
                    }});
    // The colour dialog opens from the Colors frame: the frame's Alt+C (its
    // Cancel) typed after the dialog's Cancel closes the frame.
    list.push_back({"Settings > Colors... > colour label > colour dialog > Cancel, then typing, 5 times", kPlate,
                    [](Program &p) {
                        QWidget *frame = control(p, "frm_settings");
                        ASSERT_NE(frame, nullptr);
                        tries([&](int) {
                            command(&p.main(), {"mnu_main(2)"}, "mnu_settings");
                            act([&] { click(control(p, "Graphics", 1)); }, {cancelDialog("the colour dialog")});
                            ASSERT_TRUE(frame->isVisible()) << "the colour dialog closed the frame";
                            if (!keyboardBack(p, "the colour dialog's Cancel"))
                                return;
                            act([&] { typeOnKeyboard("--delay 0 alt+c"); });
                            EXPECT_TRUE(waitFor([frame] { return !frame->isVisible(); },
                                                "Alt+C typed after the colour dialog's Cancel closing the frame"))
                                << keyboardNow();
                            if (!::testing::Test::HasFailure())
                                altFOpensFileMenu(p, "the Colors frame's Alt+C");
                        });
                    }});
    // A modal view of the second window, hidden and kept once it closes.
    list.push_back({"Random-variable panel > Cancel, then typing, 5 times", kProbabilistic,
                    [](Program &p) {
                        typedAfter(p, "the random-variable panel's Cancel", [&p](int) {
                            act([&] { click(control(p, "dN_distr", 0)); },
                                {modalWindow("form_show", [&p](QWidget *) { click(p.show().cmd_cancel); })});
                            EXPECT_FALSE(p.show().isVisible()) << "the panel stays shown";
                        });
                    }});
    // A window opened and closed by keys typed at once at full speed: the
    // window closes before the program has read the activation asked for it.
    struct AtOnce {
        const char *words;
        const char *keys; // xdotool's words, after the user is in the subject box or C
        bool inC;         // the keys start in C (a refusal), else in the subject box
        std::function<bool(Program &)> closed;
    };
    static const std::vector<AtOnce> atOnce{
        {"C typed abc, Tab, the refusal's Enter", "ctrl+a a b c Tab Return", true,
         [](Program &) { return !QApplication::activeModalWidget(); }},
        {"C typed abc, Tab, the refusal's Esc", "ctrl+a a b c Tab Escape", true,
         [](Program &) { return !QApplication::activeModalWidget(); }},
        {"Result > Print Setup... by Alt+T U, its Esc", "alt+t u Escape", false,
         [](Program &) { return !QApplication::activeModalWidget(); }},
    };
    for (const AtOnce &a : atOnce)
        list.push_back({keep(std::string(a.words) + " typed at once, then typing, 5 times"), kPlate, [&a](Program &p) {
                            const std::string after = std::string(a.words) + " typed at once";
                            auto *c = qobject_cast<QLineEdit *>(control(p, "dNCt"));
                            ASSERT_NE(c, nullptr);
                            tries([&](int i) {
                                if (a.inC)
                                    act([&] { click(c); });
                                else
                                    inSubject(p);
                                if (::testing::Test::HasFailure())
                                    return;
                                const ModalShows modal;
                                act([&] { typeOnKeyboard((std::string("--delay 0 ") + a.keys).c_str()); });
                                EXPECT_TRUE(waitFor([&] { return modal.shown() > 0 && a.closed(p); },
                                                    after + " opening the window and closing it"));
                                if (::testing::Test::HasFailure() || !keyboardBack(p, after))
                                    return;
                                if (a.inC) {
                                    const double wanted = (20 + i) * 1e-12;
                                    typedIntoBox(c, QString::number(20 + i) + "E-12", after,
                                                 [&] { return std::abs(p.state().nominal.c - wanted) < 1e-18; });
                                } else if (auto *box = qobject_cast<QLineEdit *>(p.main().focusWidget())) {
                                    typedIntoBox(box, QString("At once %1").arg(i), after);
                                }
                                altFOpensFileMenu(p, after);
                            });
                        }});
    return list;
}

class FocusReturnPaths : public ::testing::TestWithParam<Path> {};

TEST_P(FocusReturnPaths, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paths, FocusReturnPaths, ::testing::ValuesIn(focusReturnPaths()), testName);

} // namespace

} // namespace zemlo::paths::focusreturn
