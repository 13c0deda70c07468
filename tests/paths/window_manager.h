#pragma once
// The user's steps that only a window manager offers: the title bar's
// minimise and close, the restore from the task list, Alt+F4. They go
// through the X server to the window manager (openbox, started by
// run_on_xvfb.sh --wm), as a user's do, by xdotool; each wait is bounded and
// fails naming the window.
#include "support/test_user.h"

#include <QPoint>
#include <QRect>

#include <string>

class QWidget;

namespace zemlo::paths {

// True when the suite runs with a window manager on its display.
using zemlo::testing::windowManagerRuns;

// Minimises `window` as the window manager's minimise does (the iconify
// request of a task bar or title bar) and waits until it is minimised.
void minimise(QWidget *window);
// Asks the window manager to minimise `window` (as a task bar asks it, also
// of a window that offers no minimise) and waits until the window shows
// again, failing where it stays minimised.
void askMinimise(QWidget *window);
// Restores a minimised `window` as a click on it in the task list does and
// waits until it shows again.
void restore(QWidget *window);
// A click on the close box of `window`'s title bar.
void closeByTitleBar(QWidget *window);
// Where that click goes, on the screen, once the window stands framed and
// active; (-1, -1), failing the path, where it has no title bar.
QPoint titleBarCloseBox(QWidget *window);
// Alt+F4 with `window` active.
void altF4(QWidget *window);
// `keys` (in xdotool's words, e.g. "alt+a") pressed on the keyboard with
// `window` active, through the X server.
void pressKeys(QWidget *window, const char *keys);
// `keys` (in xdotool's words, e.g. "Tab 5 Tab") typed on the keyboard as it
// is, into whatever window the X server gives the keys: nothing is activated
// first, so that they go where the program left the keyboard.
void typeOnKeyboard(const char *keys);
// Maps `window` on the screen behind the program's back, as a tool of the
// desktop may (xdotool windowmap), and waits until the X server shows it;
// unmapHidden() takes it off again.
void mapHidden(QWidget *window);
void unmapHidden(QWidget *window);
// Gives `window` the X keyboard (xdotool windowfocus), as a desktop's tool
// may give it to a window the program hid.
void focusHidden(QWidget *window);
// `window` has a frame (a title bar) and the whole frame lies on the screen,
// measured once the frame has settled as the X server has it.
void expectFrameOnScreen(QWidget *window);
// Besides, every control shown on `window` that a user clicks, types into
// or reads (a button, a box, a list, a scroll bar) lies whole in sight,
// inside its client area and each frame that holds it.
void expectWholeOnScreen(QWidget *window);

// The sizes that the views of a window ask, checked once the window manager
// has framed the window and its size has settled (at once without a window
// manager); each wait is bounded and fails naming `view`.
// `window`'s client area covers that of `main` (the views that cover the main
// window: their frame on its frame).
void expectCoversMain(QWidget *window, QWidget *main, const std::string &view);
// `window`'s outside (its frame included) is `outer` (to a pixel).
void expectOutside(QWidget *window, const QRect &outer, const std::string &view);
// `window`'s outside is the place and size it was given in twips.
void expectStoredOutside(QWidget *window, const std::string &view);

} // namespace zemlo::paths
