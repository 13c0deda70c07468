#pragma once
// A window shown modally: the rest of the application is blocked and the
// call returns once the window is hidden or closed again (a minimise by the
// window manager is neither).
#include <QPointer>

class QWidget;

namespace zemlo::platform::gui {

void showModalUntilHidden(QWidget *window);

// `closed` (a window of the program that has closed, kept a moment for the
// keys on their way to it) deleted `ms` later, or later still while a modal
// window opened since then waits for its answer: Qt may have opened it (a
// box's GotFocus asking a question on the activation of the window under
// `closed`) in the middle of handing the keyboard on from `closed`, and goes
// on with that window once the question is answered.
void deleteClosedWindowLater(QWidget *closed, int ms = 2000);

// A window shown modally without a wait (a list a command shows as its last
// step): the rest of the application is blocked while it is shown, it takes
// the keyboard, with or without a window manager, and it is modal no more
// once the program hides it.
void showModal(QWidget *window);

// Gives `window` the keyboard now, where no window manager does it: the
// window activated as the window system's focus.
void takeKeyboard(QWidget *window);

// The window that had the keyboard when a modal window (a message box, a
// dialog, a modal view) opened gets it back once that window has closed, as
// a window manager gives it back. Without one nothing gives it back: the
// window's keys still reach its focus control, but Tab and clicks then move
// the focus within an inactive window, where no control is told that it
// lost or got the focus (a value typed and left with Tab is never taken).
// Made before the modal window opens, it gives the keyboard back when it
// ends: once the handler that opened the modal window has returned to the
// event loop (as the window manager does), and only where no window of the
// program has the keyboard by then.
class KeyboardReturn {
public:
    // `fallback`: the window to give it to where no window had the keyboard
    // when the modal window opened (its own window counts).
    explicit KeyboardReturn(QWidget *fallback = nullptr);
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn &) = delete;
    KeyboardReturn &operator=(const KeyboardReturn &) = delete;

private:
    QPointer<QWidget> window_;
};

// Made just before the wait on a dialog (its exec) and ended once the wait
// has returned. The keys handed on to the window the user is back in after
// the dialog has given its answer (typed at once after its Enter) wait
// while the wait ends and the command that asked goes on (it may draw and
// read the window system's events before it asks its next question): they
// go in their order to the question the command asks next (see
// takeKeysTypedAhead), else, once the command has returned (see
// handOnKeysAfterAnswer; at once where no user's action asked), to the
// window the user is back in; never to a window behind the question while
// it is not up yet.
class KeysAfterAnswer {
public:
    explicit KeysAfterAnswer(QWidget *dialog);
    ~KeysAfterAnswer();
    KeysAfterAnswer(const KeysAfterAnswer &) = delete;
    KeysAfterAnswer &operator=(const KeysAfterAnswer &) = delete;

private:
    QPointer<QObject> watch_;
};

// Keys typed ahead while a command runs: the keys that the program reads
// before the command has returned (its run, its drawing, its nested event
// processing), typed at once after the key or click that started it and
// meant for the window it opens, reach none of the program's windows then
// (the window the command came from would take them, or a window it hides).
// They are held, and go on in their order once the command has returned
// (called then by the application, see GuardedApplication), to the window
// it opened, else to the window the user is in; to a modal window that the
// command opens meanwhile as it opens (see takeKeysTypedAhead). Keys typed
// once the command has shown a button of its own (a run's Break) reach the
// window at once.
void handOnKeysHeldForCommand();

// Called as the handling of the user's action `action` (a key, a click, a
// shortcut) ends, its command returned: the keys typed after the answer to
// a dialog that the command asked, which waited while it went on, go on
// (see KeysAfterAnswer).
void handOnKeysAfterAnswer(const QEvent *action);

// Called just before `modal` opens (a message box, a dialog, a modal view):
// the keys typed ahead that the program has not read yet (typed at once
// after the menu's item or the key that opens it) are read now and go to
// `modal` once it is up, in their order, after the keys held for the
// command that opens it; clicks and other input read meanwhile do nothing,
// as the modal window would block them. Keys that
// come after it has opened, before it has the keyboard, reach it too.
void takeKeysTypedAhead(QWidget *modal);

// The keys that reached `dialog` after the window manager was asked to
// close it (Alt+F4, the close of its title bar), typed on at once before
// the window manager had passed the close on, go on in their order to the
// window the user is back in, as the keys that reach it once closed do.
// Called as the dialog closes on such a request.
void handOnKeysTypedAfterClose(QWidget *dialog);

// Called as `window` (a window of the program with no window to outlive,
// deleted as it closes) closes: the keys that the window system gives its
// window once it has gone, typed at once after its close, go on in their
// order to the window the user is back in, where they would be dropped.
void handOnKeysOnceGone(QWidget *window);

// Gives `window` the keyboard where no window of the program has it and no
// other modal window is open (see KeyboardReturn).
void returnKeyboard(QWidget *window);

} // namespace zemlo::platform::gui
