#pragma once
// The test user of every test that runs the program's modal waits for real
// (its message boxes, file dialogs and modal windows): it answers them as a
// user does, in the order the test queued the answers, and keeps what it
// saw and did.
//
// Every wait is bounded. A modal window that does not take its answer (a
// file dialog that keeps its name, a box whose click got lost), a modal
// window that no answer expects, and an answer whose window never shows fail
// the test within seconds, naming the test, the window and what was waited
// for (the window tests' main saves the screen at a test's first failure,
// see savedScreen()). The window is then closed, so that the test goes on
// instead of hanging.
//
// The user answers from a timer of the event loop, so it answers the modal
// loops that the program runs (QDialog::exec, the modal views) and those
// opened from within an answer. Of several live users only the last made
// answers: a user made inside a test's step takes over from the test's own
// and hands back when it ends.
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QWidget;

namespace zemlo::testing {

// A bound on every wait, long enough for a loaded two-core machine.
constexpr int kWaitMs = 10000;
// The bound on a wait for the program to be idle: what a user on a loaded
// machine waits for a window to settle, well above the longest that the
// program itself keeps watching a window (a window manager's frame, 10 s).
constexpr int kIdleMs = 30000;

// One modal window as the user found it before answering.
struct Seen {
    std::string answer;          // what the user did (the answer's words)
    QString className, title;    // the window
    QString text;                // a message box's text
    bool fileDialog = false;     // a file dialog: what it showed
    bool save = false;
    QString nameFilter, directory;
    QStringList listed;          // the names in its file list
};

// An answer to one modal window.
struct Answer {
    std::string expected;                  // what the window should be (for the failure text)
    std::function<bool(QWidget *)> matches; // is it that window?
    std::function<void(QWidget *)> answer;  // what the user does in it
    // Is the window ready for the answer? (Asked until it is, for kWaitMs at
    // most; the answer is then given all the same.)
    std::function<bool(QWidget *)> ready = {};
    // The window must hold the keyboard before it is answered, as a user
    // answers a message box (Enter, Escape, its letters) only once it has
    // the keyboard: a window that does not take it within the bound fails
    // the test, naming it, and is answered all the same.
    bool needsKeyboard = false;
};

// A message box holds the keyboard: the window that Qt counts active and
// its window the focus window.
bool holdsKeyboard(QWidget *w);

// A message box whose text holds `text`, closed with its button captioned
// `button` (without its "&"), once the box holds the keyboard.
Answer message(const std::string &text, const std::string &button = "OK");
// Any message box, closed with its default button (else its first), once
// the box holds the keyboard.
Answer defaultButton();
// A file dialog (open or save) given `name` typed into its name box and
// Enter. With `listed`, the user first waits until that name shows in the
// dialog's file list; with `folder`, the dialog first goes to that folder.
Answer fileName(const QString &name, const QString &listed = {}, const QString &folder = {});
// A file dialog left with Cancel.
Answer cancelFileDialog();
// Any other dialog (the printer and colour dialogs) left with Cancel.
Answer cancelDialog(const std::string &expected);
// A modal window of the program whose object name is `name`: `inside` runs
// with it and must close it.
Answer modalWindow(const std::string &name, std::function<void(QWidget *)> inside);

// A window named for a failure text: class, title, object name, a box's text.
std::string describe(QWidget *w);
// Closes a window as a user gets rid of it (Escape, else hidden).
void dismiss(QWidget *w);
// Waits until the window of `w` is on the screen: shown, exposed and, under
// a window manager, framed by it (a pop-up menu has no frame), `ms` at most.
// When the time is up, fails naming `what` and the window, closes the window
// where it is a pop-up menu or a modal window (either would take every click
// of the test that goes on) and returns false.
bool onScreen(QWidget *w, const std::string &what, int ms = kWaitMs);
// A click of the user's mouse on `w` at `at` (its centre when `at` is
// (-1, -1)), through the window system, so that a modal window blocks it.
// As a user, it aims once the window is on the screen (see onScreen()) with
// the target inside the window as the window manager left it: a window just
// framed may still be resized. Waits for that `ms` at most; then fails,
// naming the target and the window's size, and clicks nothing. False (and a
// failure) when `w` is not on the screen.
bool click(QWidget *w, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(-1, -1), int ms = kWaitMs);
// A double click, aimed as click() aims.
bool doubleClick(QWidget *w, QPoint at = QPoint(-1, -1), int ms = kWaitMs);
// The whole screen saved as a picture under the build folder (or the folder
// in ZEMLO_SCREENSHOT_DIR), named after the running test (else `test`) and
// `what`; the file's name, or empty where nothing could be saved. A gtest
// listener passes `test`: it runs under gtest's lock, which asking gtest for
// the running test takes again (the test would hang there).
std::string savedScreen(const std::string &what, const std::string &test = {});
// Waits until the program is idle: its requests to the X server answered
// and every event that came of them handled, its event loop left with
// nothing queued, posted or due (a check that something did not happen
// comes after it). `ms` at most; then fails naming `what` and what kept the
// program busy (a timer still running, with its owner and window, or events
// that kept coming) and returns false.
bool waitIdle(const std::string &what, int ms = kIdleMs);
// Waits (with the events running) until `done` holds, `ms` at most; when
// the time is up, fails naming `what` and returns false.
bool waitFor(const std::function<bool()> &done, const std::string &what, int ms = kWaitMs);
// Called each time a wait above (waitFor, waitIdle) reaches its state: a
// suite that bounds a hang by the time without progress (the window-paths
// suite's alarm) sets it; none by default.
extern void (*onStateReached)();
// Gives the window of `w` the keyboard as a user's click on it gives it, and
// waits until it has it, `ms` at most; when the time is up, fails naming
// `what` and returns false.
bool activate(QWidget *w, const std::string &what, int ms = kWaitMs);
// As activate(), and waits also until the window manager holds the window
// active (its keys, Alt+F4 among them, go to that window); asked of the
// window manager only, as a click on the window asks.
bool activateInWindowManager(QWidget *w, const std::string &what, int ms = kWaitMs);
// True when a window manager runs on the display (run_on_xvfb.sh --wm).
bool windowManagerRuns();
// Runs one of the X server's tools (xdotool, xprop) to its end, 5 s at
// most; its output in `output`. False, with the reason in `error`, where it
// did not end or failed.
bool runXTool(const QString &program, const QStringList &arguments, QString *output = nullptr,
              std::string *error = nullptr);
// Lets the event loop run for `ms`, as time passes for a user: unlike
// QTest::qWait it deletes no window whose deletion waits for an outer loop
// (a window closed inside a modal wait is deleted once its command returns).
void pause(int ms);

class TestUser {
public:
    // What the user does with a message box that no queued answer expects.
    enum class Boxes {
        Fail,    // a failure, and the box is closed
        Default, // its default button (else its first)
        Ok,      // its OK button (else its default)
    };
    explicit TestUser(Boxes boxes = Boxes::Fail, int unexpectedMs = kWaitMs);
    virtual ~TestUser();
    TestUser(const TestUser &) = delete;
    TestUser &operator=(const TestUser &) = delete;

    // The next modal window that shows gets `a` (after those queued before).
    void expect(Answer a);
    // Answers not yet given.
    bool done() const { return queue_.empty(); }
    // Waits until every queued answer was given; fails naming each that was
    // not (and drops it) when the time is up.
    bool waitDone(int ms = kWaitMs);
    // Does `action` (a user's click or key) with `answers` queued, then
    // waits for them as waitDone() does.
    void act(const std::function<void()> &action, std::vector<Answer> answers = {});

    std::vector<Seen> seen; // the windows answered, in order
    // The titles and texts of the message boxes answered.
    QStringList titles() const { return ofBoxes(&Seen::title); }
    QStringList texts() const { return ofBoxes(&Seen::text); }
    // The next message box answered is saved under this name (in
    // ZEMLO_SCREENSHOT_DIR, else the build folder).
    QString pictureName;
    // How long a window may stay open after its answer, and wait to be ready.
    int boundMs = kWaitMs;

protected:
    // Told of every window answered (after it is added to `seen`).
    virtual void answered(const Seen &) {}

private:
    struct Answered {
        QPointer<QWidget> window;
        QElapsedTimer since; // since its answer returned
        bool running = false;
    };
    QStringList ofBoxes(QString Seen::*field) const;
    void poll();
    void respond(QWidget *w);
    Seen look(QWidget *w, const std::string &answer);
    Answered *answeredEntry(QWidget *w);
    void fail(QWidget *w, const std::string &why);

    Boxes boxes_;
    int unexpectedMs_;
    std::deque<Answer> queue_;
    std::vector<Answered> answered_;
    QPointer<QWidget> waiting_; // the modal window shown and not yet answered
    QElapsedTimer waitingSince_;
    std::unique_ptr<QObject> hideWatch_; // forgets the waits of a window hidden
    QTimer timer_;
    TestUser *outer_ = nullptr;
};

// A button pressed with the mouse, as a user presses it.
void press(QAbstractButton *b);

} // namespace zemlo::testing
