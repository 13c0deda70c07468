// The window paths of keys typed ahead: a menu key and what the user means
// to type into the window it opens, sent through the X server at full
// speed in one run of xdotool, with no wait for the window to be up (the
// keys reach the program before the window is shown or framed). Each runs
// 20 times; a try that loses a key fails the path.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include "platform/gui/help_window.h"
#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define ZEMLO_PATHS_HOLD_CLICKS 1
#endif

namespace zemlo::paths::typeahead {

namespace {

using zemlo::testing::describe;
using zemlo::testing::waitFor;

constexpr int kTries = 20;

// Keys sent through the X server at full speed (xdotool's key names), into
// whatever window holds the keyboard.
void xKeys(const QStringList &keys, const std::string &what)
{
    std::string error;
    if (!zemlo::testing::runXTool("xdotool", QStringList{"key", "--delay", "0"} + keys, nullptr, &error))
        ADD_FAILURE() << error << " (" << what << ")";
}

// form_main holds the keyboard (as the X server says) before a try starts.
void mainHoldsKeyboard(Program &p)
{
    takeKeyboard(p);
    EXPECT_TRUE(waitFor([&] { return holdsXKeyboard(&p.main()); }, "form_main holding the X keyboard"));
}

// No window that has closed is left drawn: no list of a closed dialog is
// still shown, and the screen over `w` shows `w` as it draws itself (no
// part of a window that stood over it is left), within a bound.
void expectNothingLeftDrawn(QWidget *w, const std::string &after)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() == Qt::Popup && !QApplication::activeModalWidget())
            ADD_FAILURE() << "a list is left drawn after " << after << ": " << describe(top);
    const QRect area(w->mapToGlobal(QPoint(0, 0)), w->size());
    QScreen *screen = w->screen();
    ASSERT_NE(screen, nullptr);
    int differing = 0;
    const bool same = waitFor(
        [&] {
            const QImage shown = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            const QImage own = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (shown.size() != own.size())
                return false;
            differing = 0;
            for (int y = 0; y < own.height(); ++y)
                for (int x = 0; x < own.width(); ++x)
                    differing += shown.pixel(x, y) != own.pixel(x, y);
            return differing == 0;
        },
        "the screen over " + describe(w) + " showing it as it draws itself after " + after, 3000);
    if (!same)
        ADD_FAILURE() << differing << " pixels of the screen over " << describe(w) << " are not its own after "
                      << after << ": " << zemlo::testing::savedScreen("left drawn");
}

// Keys typed ahead through the X server, then a wait for what they do
// (`done`, named `what`): the modal windows they open close by the keys
// themselves. A file dialog still open then has lost keys: the try fails,
// naming what its name box holds, and the dialog is left with Escape.
// `before`: xdotool's words for what the user does first in the same run
// (a click), the keys following at once.
void typeAhead(const QStringList &keys, const std::function<bool()> &done, const std::string &what,
               const QStringList &before = {})
{
    std::string error;
    if (!zemlo::testing::runXTool("xdotool", before + QStringList{"key", "--delay", "0"} + keys, nullptr, &error))
        ADD_FAILURE() << error << " (" << what << ")";
    const bool happened = waitFor(done, what);
    // The dialog's lists close with it.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() == Qt::Popup && !QApplication::activeModalWidget())
            ADD_FAILURE() << "a list is left drawn after " << what << ": " << describe(top);
    if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
        auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
        ADD_FAILURE() << "keys typed ahead were lost: the file dialog stays open, its name box holding \""
                      << (edit ? edit->text().toStdString() : std::string("(none)")) << "\"";
        if (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        zemlo::testing::dismiss(dialog);
    }
    settle();
    EXPECT_TRUE(happened) << what;
}

std::string subjectShown(Program &p)
{
    auto *box = qobject_cast<QLineEdit *>(control(p, "Subjt"));
    return box ? box->text().toStdString() : std::string();
}

// `job` opened by Alt+F O, its name and Enter typed at once: the main
// window shows its subject.
void openTypedAhead(Program &p, const QString &name, const std::string &subject)
{
    mainHoldsKeyboard(p);
    typeAhead(QStringList{"alt+f", "o"} + keysOf(name) + QStringList{"Return"},
              [&] { return subjectShown(p) == subject && !QApplication::activeModalWidget(); },
              "Alt+F O, " + name.toStdString() + " and Enter opening the job");
    EXPECT_EQ(subjectShown(p), subject) << name.toStdString() << " did not open";
    expectNothingLeftDrawn(&p.main(), "the Open dialog's Enter");
}

// A way the user closes the help window: the xdotool words that close it,
// the keys typed next following at once in the same run.
struct HelpClose {
    const char *words;
    bool needsWindowManager;
    std::function<QStringList(QWidget *help)> close;
};

QStringList clickAt(const QPoint &at)
{
    return {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"};
}

const std::vector<HelpClose> &helpCloses()
{
    static const std::vector<HelpClose> ways{
        {"its Close clicked", false,
         [](QWidget *help) {
             QWidget *close = help->findChild<QWidget *>("cmd_help_close");
             return close ? clickAt(close->mapToGlobal(close->rect().center())) : QStringList();
         }},
        {"Alt+L (its Close)", false, [](QWidget *) { return QStringList{"key", "alt+l"}; }},
        {"Escape", false, [](QWidget *) { return QStringList{"key", "Escape"}; }},
        {"Alt+F4", true, [](QWidget *) { return QStringList{"key", "alt+F4"}; }},
        {"the close box of its title bar", true,
         [](QWidget *help) {
             const QPoint box = titleBarCloseBox(help);
             return box.x() < 0 ? QStringList() : clickAt(box);
         }},
    };
    return ways;
}

// Help > Contents... of `from` (a window of the program, its Help menu
// `helpMenu`): the help window shown and holding the keyboard, as the
// window manager gives it to a window opened (Alt+F4 goes to it).
QWidget *openHelpHoldingKeyboard(QWidget *from, const char *helpMenu)
{
    command(from, {helpMenu}, "mnu_hlp_cont");
    QWidget *help = platform::gui::HelpWindow::current();
    if (!help) {
        ADD_FAILURE() << "no help window";
        return nullptr;
    }
    const bool holds = windowManagerRuns() ? zemlo::testing::activateInWindowManager(help, "the help window")
                                           : zemlo::testing::activate(help, "the help window");
    EXPECT_TRUE(holds && waitFor([help] { return holdsXKeyboard(help); }, "the help window holding the X keyboard"));
    return help;
}

// The help window is closed (none is current and none shows) once keys
// typed after its close have done their work.
void expectHelpClosed(const std::string &after)
{
    QWidget *help = platform::gui::HelpWindow::current();
    EXPECT_FALSE(help && help->isVisible()) << "the help window stays open after " << after;
}

// Once the help window has closed, a view opens framed as it asks: the view
// that `open` shows (the a-N view, the Monte Carlo page) covers the main
// window, whole on the screen.
void expectViewFramedAfterHelp(Program &p, const std::function<void(Program &)> &open, const std::string &view)
{
    open(p);
    ASSERT_TRUE(p.show().isVisible()) << "no " << view;
    expectCoversMain(&p.show(), &p.main(), view + " after the help window closed");
    if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"); dir && *dir)
        zemlo::testing::savedScreen(view + " after the help window closed");
    if (windowManagerRuns())
        expectWholeOnScreen(&p.show());
    back(p);
    EXPECT_TRUE(zemlo::testing::activate(&p.main(), "form_main"));
    if (windowManagerRuns())
        expectFrameOnScreen(&p.main());
}

// The plate's and the welded joint's jobs in turn, kTries times, from the
// plate's job shown: `each` is given the full path of the job to open and
// the subject that shows once it is open.
void alternateJobs(Program &p, const std::function<void(const QString &job, const std::string &subject)> &each)
{
    const std::string plate = subjectShown(p);
    openJob(p, kWelded);
    const std::string welded = subjectShown(p);
    ASSERT_NE(plate, welded);
    for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("try " + std::to_string(i));
        const bool even = i % 2 == 0;
        each(QString::fromStdString(p.file(even ? kWelded : kPlate)), even ? welded : plate);
    }
}

#if ZEMLO_PATHS_HOLD_CLICKS
// A window manager's hold on a click, as openbox holds a click on a window
// to give it the keyboard: another client of the X server grabs the first
// button on `window`, so that a click there waits while the keys typed after
// it go on to the window, until pass() passes the click on to the window.
class HeldClick {
public:
    explicit HeldClick(QWidget *window)
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_))
            return;
        xcb_generic_error_t *error = xcb_request_check(
            c_, xcb_grab_button_checked(c_, 0, static_cast<xcb_window_t>(window->winId()),
                                        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                                        XCB_GRAB_MODE_SYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, 1,
                                        XCB_MOD_MASK_ANY));
        grabbed_ = !error;
        std::free(error);
    }
    ~HeldClick()
    {
        if (!xcb_connection_has_error(c_))
            pass();
        xcb_disconnect(c_);
    }
    HeldClick(const HeldClick &) = delete;
    HeldClick &operator=(const HeldClick &) = delete;

    bool grabbed() const { return grabbed_; }

    // The click has come and waits.
    bool holding()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c_)) {
            held_ = held_ || (e->response_type & 0x7f) == XCB_BUTTON_PRESS;
            std::free(e);
        }
        return held_;
    }

    // The click goes on to the window, as if it had never been held.
    void pass()
    {
        xcb_allow_events(c_, XCB_ALLOW_REPLAY_POINTER, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }

private:
    xcb_connection_t *c_ = nullptr;
    bool grabbed_ = false;
    bool held_ = false;
};
#endif

#if ZEMLO_PATHS_HOLD_CLICKS
// The X keyboard given to no window by another client of the X server, as
// it is between a window's close and the window manager giving it on.
void keyboardToNoWindow()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    xcb_disconnect(c);
}

// Another program's window, shown, that takes the X keyboard.
class OtherProgram {
public:
    OtherProgram()
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(c_, window_);
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_NONE, window_, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

private:
    xcb_connection_t *c_ = nullptr;
    xcb_window_t window_ = 0;
};
#endif

// The help window opened from form_main and closed each way, with Alt+F O,
// a job's path and Enter typed at once: the job opens.
void helpCloseTypeAheadPaths(std::vector<Path> &list)
{
#if ZEMLO_PATHS_HOLD_CLICKS
    // A window manager slow to give the keyboard on after a window closed:
    // a menu opened meanwhile stays open once Qt counts the program left
    // (no window of it has had the keyboard for a moment), and takes its
    // item. Without a window manager, which would give the keyboard on at
    // once.
    list.push_back({"File menu opened while the keyboard is in no window: it stays open once the program counts as "
                    "left, and its Open... opens; another program taking the keyboard closes it",
                    kPlate, [](Program &p) {
                        if (windowManagerRuns())
                            GTEST_SKIP() << "the window manager gives the keyboard on at once";
                        mainHoldsKeyboard(p);
                        keyboardToNoWindow();
                        QMenuBar *bar = p.main().menuBar();
                        auto *file = p.main().findChild<QMenu *>("mnu_main(0)");
                        ASSERT_NE(file, nullptr);
                        zemlo::testing::click(bar, Qt::LeftButton, bar->actionGeometry(file->menuAction()).center());
                        ASSERT_TRUE(waitFor([&] { return file->isVisible(); }, "the File menu opening"));
                        EXPECT_TRUE(waitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; },
                                            "the program counted as left"));
                        settle();
                        EXPECT_TRUE(file->isVisible()) << "the File menu closed as the program counted as left";
                        auto *open = p.main().findChild<QAction *>("mnu_start(0)");
                        ASSERT_NE(open, nullptr);
                        if (file->isVisible())
                            act([&] { zemlo::testing::click(file, Qt::LeftButton, file->actionGeometry(open).center()); },
                                {zemlo::testing::cancelFileDialog()});
                        mainHoldsKeyboard(p);
                        // Another program taking the keyboard leaves the
                        // program: its menu closes.
                        zemlo::testing::click(bar, Qt::LeftButton, bar->actionGeometry(file->menuAction()).center());
                        ASSERT_TRUE(waitFor([&] { return file->isVisible(); }, "the File menu opening again"));
                        {
                            OtherProgram other;
                            EXPECT_TRUE(waitFor([&] { return !file->isVisible(); },
                                                "the File menu closing as another program takes the keyboard"));
                        }
                        if (QWidget *popup = QApplication::activePopupWidget())
                            QTest::keyClick(popup, Qt::Key_Escape);
                        mainHoldsKeyboard(p);
                    }});
#endif
#if ZEMLO_PATHS_HOLD_CLICKS
    // Its Close clicked where a window manager holds the click back a moment
    // (it gives the window the keyboard on a click) while the keys typed
    // after it reach the help window first: they go on to form_main once the
    // click has closed the help window, as the keys typed after it do.
    // Without a window manager, whose own hold would take the click first.
    list.push_back({"Help > Contents... closed by its Close clicked, the click held back while Alt+F O, a job's path and "
                    "Enter come, 20 times",
                    kPlate, [](Program &p) {
                        if (windowManagerRuns())
                            GTEST_SKIP() << "the window manager holds clicks itself";
                        alternateJobs(p, [&](const QString &job, const std::string &subject) {
                            QWidget *help = openHelpHoldingKeyboard(&p.main(), "mnu_main(6)");
                            ASSERT_NE(help, nullptr);
                            const QStringList close = helpCloses().front().close(help);
                            ASSERT_FALSE(close.isEmpty());
                            const std::string before = subjectShown(p);
                            HeldClick hold(help);
                            ASSERT_TRUE(hold.grabbed()) << "the click could not be held";
                            std::string error;
                            EXPECT_TRUE(zemlo::testing::runXTool(
                                "xdotool",
                                close + QStringList{"key", "--delay", "0", "alt+f", "o"} + keysOf(job) +
                                    QStringList{"Return"},
                                nullptr, &error))
                                << error;
                            ASSERT_TRUE(waitFor([&] { return hold.holding(); }, "the click held"));
                            settle(); // the keys have reached the help window
                            EXPECT_TRUE(help->isVisible()) << "the held click closed the help window";
                            EXPECT_EQ(subjectShown(p), before);
                            hold.pass();
                            EXPECT_TRUE(waitFor(
                                [&] { return subjectShown(p) == subject && !QApplication::activeModalWidget(); },
                                "the job opened by the keys typed after the held click"))
                                << "keys typed after a held click on the help window's Close were lost";
                            settle();
                            expectHelpClosed("its Close clicked");
                        });
                    }});
#endif
    for (const HelpClose &way : helpCloses())
        list.push_back({keep(std::string("Help > Contents... closed by ") + way.words +
                             ", Alt+F O, a job's path and Enter at once, 20 times; then a view framed"),
                        kPlate,
                        [&way](Program &p) {
                            alternateJobs(p, [&](const QString &job, const std::string &subject) {
                                QWidget *help = openHelpHoldingKeyboard(&p.main(), "mnu_main(6)");
                                ASSERT_NE(help, nullptr);
                                const QStringList close = way.close(help);
                                ASSERT_FALSE(close.isEmpty()) << "no way to " << way.words;
                                const std::string what = std::string("the help window closed by ") + way.words +
                                                         ", Alt+F O, " + job.toStdString() + " and Enter";
                                typeAhead(QStringList{"alt+f", "o"} + keysOf(job) + QStringList{"Return"},
                                          [&] {
                                              return subjectShown(p) == subject && !QApplication::activeModalWidget();
                                          },
                                          what, close);
                                EXPECT_EQ(subjectShown(p), subject) << "keys typed at once after " << what
                                                                    << " were lost";
                                expectHelpClosed(way.words);
                            });
                            if (!::testing::Test::HasFailure())
                                expectViewFramedAfterHelp(p, openAnView, "the a-N view");
                        },
                        false, way.needsWindowManager});
    // From the Monte Carlo page: the keys go back to it, Back by its menu
    // letters and Define Problem of form_main at once; each try closes the
    // help window another way.
    list.push_back({"Monte Carlo page: Help > Contents... closed each way, Alt+B M Alt+A P at once opens Define "
                    "Problem, 20 times; then a view framed",
                    kProbabilistic, [](Program &p) {
                        openMcsPage(p);
                        QWidget *frame = control(p, "frm_analysis");
                        ASSERT_NE(frame, nullptr);
                        std::vector<const HelpClose *> ways;
                        for (const HelpClose &way : helpCloses())
                            if (!way.needsWindowManager || windowManagerRuns())
                                ways.push_back(&way);
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            const HelpClose &way = *ways[static_cast<std::size_t>(i) % ways.size()];
                            SCOPED_TRACE("try " + std::to_string(i) + ", closed by " + way.words);
                            if (!p.show().isVisible())
                                command(&p.main(), {"mnu_main(4)", "mnu_MCSres"}, "mnu_MCSres_LO(0)");
                            ASSERT_TRUE(p.show().isVisible()) << "no Monte Carlo page";
                            QWidget *help = openHelpHoldingKeyboard(&p.show(), "mnu_help");
                            ASSERT_NE(help, nullptr);
                            const QStringList close = way.close(help);
                            ASSERT_FALSE(close.isEmpty()) << "no way to " << way.words;
                            act([&] {
                                typeAhead({"alt+b", "m", "alt+a", "p"}, [&] { return frame->isVisible(); },
                                          std::string("the help window closed by ") + way.words +
                                              ", Alt+B M Alt+A P opening Define Problem",
                                          close);
                            });
                            EXPECT_TRUE(frame->isVisible()) << "Alt+B M Alt+A P typed at once after the help "
                                                               "window's close was lost";
                            expectHelpClosed(way.words);
                            if (frame->isVisible())
                                act([&] { click(control(p, "cmd_analysis_cancel")); });
                            settle();
                        }
                        if (!::testing::Test::HasFailure() && !p.show().isVisible())
                            expectViewFramedAfterHelp(
                                p,
                                [](Program &q) {
                                    command(&q.main(), {"mnu_main(4)", "mnu_MCSres"}, "mnu_MCSres_LO(0)");
                                },
                                "the Monte Carlo page");
                    }});
}

// The times a window named `name` shows, counted from the program's own
// events (a window opened and closed by keys typed at once may never be
// seen up by a wait).
class ShowCount : public QObject {
public:
    explicit ShowCount(const char *name) : name_(name) { qApp->installEventFilter(this); }
    ~ShowCount() override { qApp->removeEventFilter(this); }
    int shown() const { return shown_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == name_ &&
            static_cast<QWidget *>(watched)->isWindow())
            ++shown_;
        return false;
    }

private:
    QString name_;
    int shown_ = 0;
};

// Define Problem (opened by Alt+A P) shows, no view and no modal window
// is up: the keys typed ahead reached the windows they were meant for.
bool defineProblemShown(Program &p, QWidget *frame)
{
    return frame->isVisible() && !(p.forms().showLoaded() && p.show().isVisible()) &&
           !QApplication::activeModalWidget();
}

// Define Problem closed by its Cancel, for the next try.
void closeDefineProblem(Program &p, QWidget *frame)
{
    if (frame->isVisible())
        act([&] { click(control(p, "cmd_analysis_cancel")); });
    settle();
}

// Define Problem > K-a Diagram > OK: Run > Calculate then lists the SIF table.
void chooseKaDiagram(Program &p)
{
    command(&p.main(), {"mnu_main(1)"}, "mnu_target");
    choose(p, "chk_Ka_diagr");
    act([&] { click(control(p, "cmd_analysis_done")); });
    ASSERT_FALSE(control(p, "frm_analysis")->isVisible());
}

// Keys typed at once after a command that reads events before the window
// it opens is up: the Back of that window and Define Problem of form_main.
const QStringList kBackAndDefine{"alt+b", "m", "alt+a", "p"};

void viewTypeAheadPaths(std::vector<Path> &list)
{
    // The run of a K-a diagram reads events while it computes, before its
    // list shows.
    list.push_back({"K-a diagram: Alt+R C, then Alt+B M Alt+A P at once leave the SIF list and open Define Problem, "
                    "20 times",
                    kPlate, [](Program &p) {
                        chooseKaDiagram(p);
                        QWidget *frame = control(p, "frm_analysis");
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            mainHoldsKeyboard(p);
                            typeAhead(QStringList{"alt+r", "c"} + kBackAndDefine,
                                      [&] { return defineProblemShown(p, frame); },
                                      "Alt+R C Alt+B M Alt+A P: the SIF list shown and left, Define Problem open");
                            EXPECT_TRUE(defineProblemShown(p, frame))
                                << "keys typed at once after Run > Calculate of a K-a diagram were lost";
                            closeDefineProblem(p, frame);
                        }
                    }});
    // Draw of the SIF list reads events before its diagram shows.
    list.push_back({"K-a diagram: the SIF list's Draw clicked, Alt+B M Alt+A P at once leave the diagram and open "
                    "Define Problem, 20 times",
                    kPlate, [](Program &p) {
                        chooseKaDiagram(p);
                        QWidget *frame = control(p, "frm_analysis");
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            mainHoldsKeyboard(p);
                            xKeys({"alt+r", "c"}, "Alt+R C");
                            ASSERT_TRUE(waitFor(
                                [&] {
                                    return p.forms().showLoaded() && p.show().List1->isVisible() &&
                                           p.show().cmd_draw->isVisible() && holdsXKeyboard(&p.show());
                                },
                                "the SIF list shown, holding the keyboard"));
                            QWidget *draw = p.show().cmd_draw;
                            typeAhead(kBackAndDefine, [&] { return defineProblemShown(p, frame); },
                                      "Draw clicked, Alt+B M Alt+A P: the diagram shown and left, Define Problem open",
                                      clickAt(draw->mapToGlobal(draw->rect().center())));
                            EXPECT_TRUE(defineProblemShown(p, frame))
                                << "keys typed at once after the SIF list's Draw were lost";
                            closeDefineProblem(p, frame);
                        }
                    }});
    // OK of the MCS Options frame runs the simulation, reading events,
    // before its message and the Monte Carlo page show.
    list.push_back({"MCS Options: OK clicked, Enter, Alt+B M Alt+A P at once close the message, leave the Monte "
                    "Carlo page and open Define Problem, 20 times",
                    kProbabilistic, [](Program &p) {
                        QWidget *frame = control(p, "frm_analysis");
                        QWidget *options = control(p, "Frm_MCS_opt");
                        ASSERT_NE(options, nullptr);
                        ShowCount pages("form_show");
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                            ASSERT_TRUE(options->isVisible()) << "no MCS Options frame";
                            mainHoldsKeyboard(p);
                            QWidget *ok = control(p, "cmd_MCS_opt(0)");
                            const int before = pages.shown();
                            typeAhead(QStringList{"Return"} + kBackAndDefine,
                                      [&] { return defineProblemShown(p, frame) && pages.shown() > before; },
                                      "OK clicked, Enter Alt+B M Alt+A P: the simulation run, its message closed, "
                                      "the page shown and left, Define Problem open",
                                      clickAt(ok->mapToGlobal(ok->rect().center())));
                            EXPECT_TRUE(defineProblemShown(p, frame) && pages.shown() > before)
                                << "keys typed at once after the MCS Options' OK were lost";
                            closeDefineProblem(p, frame);
                        }
                    }});
    // The help window opened and closed by keys typed in one go: the main
    // window is active again, its menu letters answer.
    list.push_back({"Help > Contents: Alt+H C Esc and Alt+F at once, 20 times", kPlate, [](Program &p) {
                        QMenu *file = p.main().findChild<QMenu *>("mnu_main(0)");
                        ASSERT_NE(file, nullptr);
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            mainHoldsKeyboard(p);
                            xKeys({"alt+h", "c", "Escape", "alt+f"}, "Alt+H C Esc Alt+F");
                            EXPECT_TRUE(waitFor([&] { return file->isVisible(); }, "the File menu opening"))
                                << "Alt+F typed at once after the help window's Esc was lost";
                            expectHelpClosed("Esc typed at once");
                            if (QWidget *popup = QApplication::activePopupWidget())
                                QTest::keyClick(popup, Qt::Key_Escape);
                            settle();
                            EXPECT_EQ(QApplication::activeWindow(), &p.main()) << "no window is active";
                            xKeys({"alt+f"}, "Alt+F");
                            EXPECT_TRUE(waitFor([&] { return file->isVisible(); }, "the File menu opening again"))
                                << "Alt+F typed after the help window closed went nowhere";
                            if (QWidget *popup = QApplication::activePopupWidget())
                                QTest::keyClick(popup, Qt::Key_Escape);
                            settle();
                        }
                    }});
    // About opened from a box of the main window being edited.
    list.push_back({"Help > About from the SUBJECT box: Alt+H A Return and Alt+F at once, 20 times", kPlate,
                    [](Program &p) {
                        QMenu *file = p.main().findChild<QMenu *>("mnu_main(0)");
                        auto *subject = qobject_cast<QLineEdit *>(control(p, "Subjt"));
                        ASSERT_TRUE(file && subject);
                        const QString text = subject->text();
                        ShowCount abouts("form_about");
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            mainHoldsKeyboard(p);
                            act([&] { click(subject); });
                            ASSERT_TRUE(waitFor([&] { return subject->hasFocus(); }, "the SUBJECT box taking the focus"));
                            const int before = abouts.shown();
                            xKeys({"alt+h", "a", "Return", "alt+f"}, "Alt+H A Return Alt+F");
                            EXPECT_TRUE(waitFor([&] { return file->isVisible(); }, "the File menu opening"))
                                << "Alt+F typed at once after About's Return was lost";
                            settle();
                            EXPECT_GT(abouts.shown(), before) << "About did not open";
                            EXPECT_FALSE(p.forms().aboutLoaded() && p.forms().about().isVisible())
                                << "About stays open after Return typed at once";
                            EXPECT_EQ(subject->text(), text) << "keys typed at once reached the SUBJECT box";
                            if (QWidget *popup = QApplication::activePopupWidget())
                                QTest::keyClick(popup, Qt::Key_Escape);
                            settle();
                            if (p.forms().aboutLoaded())
                                p.forms().about().close();
                            settle();
                        }
                    }});
}

std::vector<Path> typeAheadPaths()
{
    std::vector<Path> list;
    list.push_back({"File > Open: Alt+F O, a full path and Enter at once, 20 times", kPlate, [](Program &p) {
                        alternateJobs(p, [&](const QString &job, const std::string &subject) {
                            openTypedAhead(p, job, subject);
                        });
                    }});
    // A name with a folder part, taken from the folder the dialog shows
    // (that of the job last opened).
    list.push_back({"File > Open: Alt+F O, ../folder/name and Enter at once, 20 times", kPlate, [](Program &p) {
                        // The plate's job in two folders beside the job's, each
                        // with a subject of its own.
                        const std::string plate = subjectShown(p);
                        std::ifstream in(p.file(kPlate), std::ios::binary);
                        const std::string job((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                        ASSERT_NE(job.find(plate), std::string::npos);
                        for (const char *folder : {"sv", "data"}) {
                            std::filesystem::create_directory(p.folder() / folder);
                            std::string copy = job;
                            copy.replace(copy.find(plate), plate.size(), std::string("Plate one of ") + folder);
                            std::ofstream(p.folder() / folder / "plate_one.prs", std::ios::binary) << copy;
                        }
                        openJob(p, "sv/plate_one.prs");
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            const char *folder = i % 2 == 0 ? "sv" : "data";
                            openTypedAhead(p, QString("../") + folder + "/plate_one.prs",
                                           std::string("Plate one of ") + folder);
                        }
                    }});
    list.push_back({"File > Save: Alt+F S, a new name and Enter at once, 20 times", kPlate, [](Program &p) {
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            const std::string job = p.file("saved" + std::to_string(i) + ".prs");
                            mainHoldsKeyboard(p);
                            typeAhead(QStringList{"alt+f", "s", "ctrl+a"} + keysOf(QString::fromStdString(job)) +
                                          QStringList{"Return"},
                                      [&] { return std::filesystem::exists(job) && !QApplication::activeModalWidget(); },
                                      "Alt+F S, a new name and Enter saving the job");
                        }
                    }});
    list.push_back({"Run > Write a-N > to File: Alt+R W F, a name and Enter at once, 20 times", kPlate, [](Program &p) {
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            const std::string an = p.file("w" + std::to_string(i) + ".pro");
                            mainHoldsKeyboard(p);
                            typeAhead(QStringList{"alt+r", "w", "f", "ctrl+a"} + keysOf(QString::fromStdString(an)) +
                                          QStringList{"Return"},
                                      [&] {
                                          return p.state().runSettings.anOutputPath == an &&
                                                 !QApplication::activeModalWidget();
                                      },
                                      "Alt+R W F, a name and Enter choosing the a-N file");
                            EXPECT_EQ(p.state().runSettings.anOutputPath, an);
                        }
                    }});
    // Back to the main window and a menu of it at once: the Monte Carlo
    // page shown again each time by Result > Monte Carlo Results > Show Last.
    list.push_back({"Monte Carlo page: Alt+B M Alt+A P at once opens Define Problem, 20 times", kProbabilistic,
                    [](Program &p) {
                        openMcsPage(p);
                        QWidget *frame = control(p, "frm_analysis");
                        ASSERT_NE(frame, nullptr);
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            if (i > 1)
                                command(&p.main(), {"mnu_main(4)", "mnu_MCSres"}, "mnu_MCSres_LO(0)");
                            ASSERT_TRUE(p.show().isVisible()) << "no Monte Carlo page";
                            EXPECT_TRUE(waitFor([&] { return holdsXKeyboard(&p.show()); }, "the page holding the keyboard"));
                            act([&] { xKeys({"alt+b", "m", "alt+a", "p"}, "Alt+B M Alt+A P"); });
                            EXPECT_TRUE(waitFor([&] { return frame->isVisible(); }, "Define Problem opening"))
                                << "Alt+A P typed at once after Back was lost";
                            if (frame->isVisible())
                                act([&] { click(control(p, "cmd_analysis_cancel")); });
                            settle();
                        }
                    }});
    // Return typed at once after Help > About closes the box; the key typed
    // right after it (Alt+F) reaches the main window.
    list.push_back({"Help > About: Alt+H A Return and Alt+F at once, 20 times", kPlate, [](Program &p) {
                        QMenu *file = p.main().findChild<QMenu *>("mnu_main(0)");
                        ASSERT_NE(file, nullptr);
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            mainHoldsKeyboard(p);
                            act([&] { xKeys({"alt+h", "a", "Return", "alt+f"}, "Alt+H A Return Alt+F"); });
                            EXPECT_TRUE(waitFor([&] { return file->isVisible(); }, "the File menu opening"))
                                << "Alt+F typed at once after About's Return was lost";
                            settle();
                            EXPECT_FALSE(p.forms().aboutLoaded() && p.forms().about().isVisible())
                                << "About stays open after Return typed at once";
                            if (QWidget *popup = QApplication::activePopupWidget())
                                QTest::keyClick(popup, Qt::Key_Escape);
                            settle();
                            expectNothingLeftDrawn(&p.main(), "About's Return");
                            if (p.forms().aboutLoaded())
                                p.forms().about().close();
                            settle();
                        }
                    }});
    // The list of names that the Open dialog's name box offers, up when
    // Enter is pressed, closes with the dialog: none is left drawn over
    // the main window.
    list.push_back({"File > Open: a name typed while its list of names shows, and Enter: the list closes with the dialog",
                    kPlate, [](Program &p) {
                        const QString name = QString::fromStdString(p.file(kWelded));
                        QPointer<QWidget> list;
                        Answer a{"an open dialog given a name while its list of names shows",
                                 [](QWidget *w) { return qobject_cast<QFileDialog *>(w) != nullptr; },
                                 [&](QWidget *) {
                                     xKeys(QStringList{"ctrl+a", "BackSpace"} + keysOf(name.chopped(4)),
                                           "the name without its extension");
                                     ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; },
                                                         "the list of names offering the job"));
                                     list = QApplication::activePopupWidget();
                                     xKeys(keysOf(".prs") + QStringList{"Return"}, "the extension and Enter");
                                 }};
                        a.ready = [](QWidget *w) {
                            auto *edit = w->findChild<QLineEdit *>("fileNameEdit");
                            return edit && edit->hasFocus() && holdsXKeyboard(w);
                        };
                        const std::string plate = subjectShown(p);
                        command(&p.main(), {"mnu_main(0)"}, "mnu_start(0)", {a});
                        EXPECT_NE(subjectShown(p), plate) << "the job did not open";
                        EXPECT_FALSE(list && list->isVisible()) << "the list of names is left drawn: " << describe(list);
                        expectNothingLeftDrawn(&p.main(), "the Open dialog's Enter");
                    }});
    // Under a window manager, Alt+F4 on the refusal of a typed C and the
    // value typed at once after it: the window manager closes the box only
    // once it has read Alt+F4 itself, so the keys typed next may reach the
    // box while it is still up; they reach C all the same.
    list.push_back({"C typed abc and Tab, refused: Alt+F4, then C typed and Tab at once, 20 times", kPlate,
                    [](Program &p) {
                        auto *c = qobject_cast<QLineEdit *>(control(p, "dNCt"));
                        for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            const double wanted = (10 + i) * 1e-12;
                            const QString typed = QString::number(10 + i) + "E-12";
                            act([&] { click(c); });
                            Answer refusal{"the refusal of abc closed by Alt+F4, the value typed at once",
                                           [](QWidget *w) {
                                               auto *box = qobject_cast<QMessageBox *>(w);
                                               return box && box->text().contains("Sorry");
                                           },
                                           [typed](QWidget *) {
                                               xKeys(QStringList{"alt+F4", "ctrl+a"} + keysOf(typed) + QStringList{"Tab"},
                                                     "Alt+F4 and the value");
                                           }};
                            refusal.ready = [](QWidget *w) { return w->isActiveWindow() && holdsXKeyboard(w); };
                            act([&] { xKeys({"ctrl+a", "a", "b", "c", "Tab"}, "abc"); }, {refusal});
                            waitFor([&] { return std::abs(p.state().nominal.c - wanted) < 1e-18; }, "C taken", 3000);
                            EXPECT_NEAR(p.state().nominal.c, wanted, 1e-18) << "C shows " << c->text().toStdString();
                            EXPECT_EQ(p.main().focusWidget(), control(p, "dNnt"));
                        }
                        act([&] { click(control(p, "Pic_dN")); });
                    },
                    false, true});
    helpCloseTypeAheadPaths(list);
    viewTypeAheadPaths(list);
    return list;
}

class TypeAheadPaths : public ::testing::TestWithParam<Path> {};

TEST_P(TypeAheadPaths, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paths, TypeAheadPaths, ::testing::ValuesIn(typeAheadPaths()), testName);

} // namespace

} // namespace zemlo::paths::typeahead
