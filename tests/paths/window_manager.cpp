#include "paths/window_manager.h"

#include "support/test_user.h"

#include "paths/user.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace zemlo::paths {

namespace {

std::string named(QWidget *w) { return w ? w->objectName().toStdString() : "(none)"; }

// xdotool with `arguments`, ended after 5 s.
bool xdotool(const QStringList &arguments, const std::string &what)
{
    QProcess x;
    x.start("xdotool", arguments);
    if (!x.waitForFinished(5000)) {
        x.kill();
        x.waitForFinished(1000);
        ADD_FAILURE() << "xdotool did not end: " << what;
        return false;
    }
    if (x.exitStatus() != QProcess::NormalExit || x.exitCode() != 0) {
        ADD_FAILURE() << "xdotool failed (" << what << "): " << x.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

QString id(QWidget *w) { return QString::number(w->winId()); }

using zemlo::testing::waitFor;

// Activates `window` through the window manager, as a user's click on it,
// and waits until it has the keyboard.
bool activate(QWidget *window)
{
    if (!window->isActiveWindow() && !xdotool({"windowactivate", id(window)}, "activate " + named(window)))
        return false;
    return waitFor([window] { return window->isActiveWindow(); }, "the activation of " + named(window));
}

bool minimised(QWidget *w)
{
    return (w->windowState() & Qt::WindowMinimized) || !w->windowHandle() || !w->windowHandle()->isExposed();
}

// The frame round `window` (left, top, right, bottom widths), as the window
// system tells it: the widget's own frame geometry keeps the frame it had
// before a hide (none) once the window is shown and framed again.
QMargins frame(QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

// The window with its frame, in the screen's pixels.
QRect outerGeometry(QWidget *window) { return window->geometry().marginsAdded(frame(window)); }

} // namespace

bool windowManager()
{
    const char *wm = std::getenv("ZEMLO_WINDOW_MANAGER");
    return wm && *wm;
}

void minimise(QWidget *window)
{
    ASSERT_TRUE(window && window->isVisible()) << "not shown: " << named(window);
    settle();
    if (xdotool({"windowminimize", id(window)}, "minimise " + named(window)))
        waitFor([window] { return minimised(window); }, "the minimise of " + named(window));
    settle(100);
}

void restore(QWidget *window)
{
    ASSERT_NE(window, nullptr);
    if (xdotool({"windowactivate", id(window)}, "restore " + named(window)))
        waitFor([window] { return window->isVisible() && !minimised(window); }, "the restore of " + named(window));
    settle(100);
}

void closeByTitleBar(QWidget *window)
{
    ASSERT_TRUE(window && window->isVisible()) << "not shown: " << named(window);
    settle();
    // As a user aims at the close box only once the window stands framed and
    // active: on a loaded machine the window manager may still be placing it.
    if (!activate(window) || !waitFor([window] { return frame(window).top() > 0; }, "a title bar on " + named(window)))
        return;
    // The window manager may still resize a window it has just framed (the
    // close box moves with its right edge): the user aims once the frame
    // has stood still for a moment.
    QRect last;
    waitFor(
        [window, &last] {
            const QRect now = outerGeometry(window);
            const bool still = now == last;
            last = now;
            if (!still)
                settle(100);
            return still;
        },
        "the frame of " + named(window) + " to stand still");
    const QMargins m = frame(window);
    ASSERT_GT(m.top(), 0) << "no title bar on " << named(window);
    // The close box is the last of the title bar's buttons, square, as high
    // as the title bar.
    const QRect outer = outerGeometry(window);
    const int x = outer.right() - m.top() / 2, y = outer.top() + m.top() / 2;
    xdotool({"mousemove", QString::number(x), QString::number(y), "click", "1"},
            "click the close box of " + named(window));
    settle(100);
}

void pressKeys(QWidget *window, const char *keys)
{
    ASSERT_TRUE(window && window->isVisible()) << "not shown: " << named(window);
    settle();
    if (!activate(window))
        return;
    xdotool({"key", keys}, std::string(keys) + " on " + named(window));
    settle(100);
}

void altF4(QWidget *window) { pressKeys(window, "alt+F4"); }

void expectFrameOnScreen(QWidget *window)
{
    ASSERT_TRUE(window && window->isVisible()) << "not shown: " << named(window);
    // The window manager frames a window shortly after it maps it.
    waitFor([window] { return frame(window).top() > 0; }, "a title bar on " + named(window));
    const QRect screen = window->screen()->geometry(), outer = outerGeometry(window);
    EXPECT_TRUE(screen.contains(outer)) << named(window) << "'s frame (" << outer.x() << ", " << outer.y() << ", "
                                        << outer.width() << " x " << outer.height() << ") is not all on the "
                                        << screen.width() << " x " << screen.height() << " screen";
}

} // namespace zemlo::paths
