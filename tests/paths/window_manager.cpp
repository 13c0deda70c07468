#include "paths/window_manager.h"

#include "support/test_user.h"

#include "paths/user.h"

#include "platform/gui/controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace zemlo::paths {

namespace {

std::string named(QWidget *w) { return w ? w->objectName().toStdString() : "(none)"; }

// xdotool with `arguments`, ended after 5 s; a failure names `what`.
bool xdotool(const QStringList &arguments, const std::string &what)
{
    std::string error;
    if (zemlo::testing::runXTool("xdotool", arguments, nullptr, &error))
        return true;
    ADD_FAILURE() << error << " (" << what << ")";
    return false;
}

QString id(QWidget *w) { return QString::number(w->winId()); }

using zemlo::testing::waitFor;

// Activates `window` through the window manager, as a user's click on it:
// the window manager's keys (Alt+F4) go to the window it holds active, and
// the program may still believe a window active that the window manager has
// left (told late on a loaded machine).
bool activate(QWidget *window) { return zemlo::testing::activateInWindowManager(window, named(window)); }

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

void minimise(QWidget *window)
{
    ASSERT_TRUE(window && window->isVisible()) << "not shown: " << named(window);
    settle();
    if (xdotool({"windowminimize", id(window)}, "minimise " + named(window)))
        waitFor([window] { return minimised(window); }, "the minimise of " + named(window));
    settle();
}

void askMinimise(QWidget *window)
{
    ASSERT_TRUE(window && window->isVisible()) << "not shown: " << named(window);
    settle();
    if (!xdotool({"windowminimize", id(window)}, "minimise " + named(window)))
        return;
    // The window manager answers in its own time: a moment for it to
    // minimise the window, should it, then the window is back.
    QDeadlineTimer answer(1500);
    while (!minimised(window) && !answer.hasExpired())
        zemlo::testing::pause(20);
    waitFor([window] { return window->isVisible() && !minimised(window); },
            named(window) + " on the screen after a minimise asked");
    settle();
}

void restore(QWidget *window)
{
    ASSERT_NE(window, nullptr);
    if (xdotool({"windowactivate", id(window)}, "restore " + named(window)))
        waitFor([window] { return window->isVisible() && !minimised(window); }, "the restore of " + named(window));
    settle();
}

QPoint titleBarCloseBox(QWidget *window)
{
    if (!window || !window->isVisible()) {
        ADD_FAILURE() << "not shown: " << named(window);
        return {-1, -1};
    }
    settle();
    // As a user aims at the close box only once the window stands framed and
    // active: on a loaded machine the window manager may still be placing it.
    if (!activate(window) || !waitFor([window] { return frame(window).top() > 0; }, "a title bar on " + named(window)))
        return {-1, -1};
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
                zemlo::testing::pause(100);
            return still;
        },
        "the frame of " + named(window) + " to stand still");
    const QMargins m = frame(window);
    if (m.top() <= 0) {
        ADD_FAILURE() << "no title bar on " << named(window);
        return {-1, -1};
    }
    // The close box is the last of the title bar's buttons, square, as high
    // as the title bar.
    const QRect outer = outerGeometry(window);
    return {outer.right() - m.top() / 2, outer.top() + m.top() / 2};
}

void closeByTitleBar(QWidget *window)
{
    const QPoint box = titleBarCloseBox(window);
    if (box.x() < 0)
        return;
    xdotool({"mousemove", QString::number(box.x()), QString::number(box.y()), "click", "1"},
            "click the close box of " + named(window));
    settle();
}

void pressKeys(QWidget *window, const char *keys)
{
    ASSERT_TRUE(window && window->isVisible()) << "not shown: " << named(window);
    settle();
    if (!activate(window))
        return;
    xdotool({"key", keys}, std::string(keys) + " on " + named(window));
    settle();
}

void altF4(QWidget *window) { pressKeys(window, "alt+F4"); }

void typeOnKeyboard(const char *keys)
{
    settle();
    xdotool(QStringList{"key"} + QString::fromLatin1(keys).split(' ', Qt::SkipEmptyParts),
            std::string("the keys ") + keys);
    settle();
}

void mapHidden(QWidget *window)
{
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->isVisible()) << named(window) << " is shown already";
    QString state;
    xdotool({"windowmap", "--sync", id(window)}, "map " + named(window));
    // The X server's word that the window is viewable (xwininfo), as the
    // program itself is not told: it keeps the window hidden.
    waitFor(
        [window, &state] {
            zemlo::testing::runXTool("xwininfo", {"-id", id(window)}, &state);
            return state.contains("IsViewable");
        },
        named(window) + " mapped on the screen");
    settle();
}

void unmapHidden(QWidget *window)
{
    ASSERT_NE(window, nullptr);
    xdotool({"windowunmap", "--sync", id(window)}, "unmap " + named(window));
    settle();
}

void focusHidden(QWidget *window)
{
    ASSERT_NE(window, nullptr);
    xdotool({"windowfocus", id(window)}, "give the keyboard to " + named(window));
    settle();
}

namespace {

std::string text(const QRect &r)
{
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x " +
           std::to_string(r.height()) + ")";
}

// The frame round `window` as the window manager has drawn it, read from the
// X server (its _NET_FRAME_EXTENTS) as a user's tools measure it: Qt's own
// reading may lag behind a frame taken away and drawn again. False while
// the window has none (or xprop did not answer within 5 s).
bool readDrawnFrame(QWidget *window, QMargins &frame)
{
    QString out;
    if (!zemlo::testing::runXTool("xprop", {"-id", id(window), "_NET_FRAME_EXTENTS"}, &out))
        return false;
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QStringList n = out.section('=', 1).split(',');
    if (n.size() != 4)
        return false;
    frame = {n[0].trimmed().toInt(), n[2].trimmed().toInt(), n[1].trimmed().toInt(), n[3].trimmed().toInt()};
    return frame.top() > 0;
}

QMargins drawnFrame(QWidget *window)
{
    QMargins frame;
    if (windowManagerRuns() && !readDrawnFrame(window, frame))
        ADD_FAILURE() << "no frame drawn round " << named(window);
    return frame;
}

// Waits until the window manager has framed `window` (at once without one)
// and its place and size have stood still for a moment, so that what the
// framing does to it has been done.
bool framed(QWidget *window, const std::string &view)
{
    if (!waitFor([window] { return window->isVisible() && window->windowHandle()->isExposed(); }, view + " shown"))
        return false;
    QMargins drawn;
    if (windowManagerRuns() &&
        !waitFor([window, &drawn] { return readDrawnFrame(window, drawn); }, "a frame drawn round " + view))
        return false;
    QRect last = window->geometry();
    QDeadlineTimer still(300);
    return waitFor(
        [&] {
            if (window->geometry() != last) {
                last = window->geometry();
                still.setRemainingTime(300);
            }
            return still.hasExpired();
        },
        "the size of " + view + " to settle");
}

// `window`'s outside as the user sees it: its client area and the frame drawn round it.
QRect outside(QWidget *window) { return window->geometry().marginsAdded(drawnFrame(window)); }

bool near(const QRect &a, const QRect &b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

} // namespace

void expectFrameOnScreen(QWidget *window)
{
    ASSERT_TRUE(window && window->isVisible()) << "not shown: " << named(window);
    // The window manager frames a window shortly after it maps it.
    if (!framed(window, named(window)))
        return;
    const QRect screen = window->screen()->geometry(), outer = outside(window);
    EXPECT_TRUE(screen.contains(outer)) << named(window) << "'s frame " << text(outer) << " is not all on the "
                                        << screen.width() << " x " << screen.height() << " screen";
}

void expectWholeOnScreen(QWidget *window)
{
    expectFrameOnScreen(window);
    // The controls a user clicks, types into or reads from: each whole in
    // sight, inside the client area and inside each frame that holds it.
    platform::gui::visitOwn(*window, [window](QObject *o) {
        auto *w = qobject_cast<QWidget *>(o);
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                             qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w) ||
                             qobject_cast<QScrollBar *>(w);
        if (!control || !w->isVisibleTo(window) || w->isWindow())
            return false;
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        QRect seen = at & window->rect();
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        EXPECT_TRUE(seen == at) << named(w) << " " << text(at) << " is not whole in sight on " << named(window)
                                << " (only " << text(seen) << " of it, in a client area of "
                                << text(window->rect()) << ")";
        return false;
    });
}

void expectCoversMain(QWidget *window, QWidget *main, const std::string &view)
{
    ASSERT_TRUE(window && main);
    if (!framed(window, view))
        return;
    EXPECT_TRUE(window->geometry().contains(main->geometry()))
        << view << ": its client area " << text(window->geometry()) << " does not cover the main window's "
        << text(main->geometry());
}

void expectOutside(QWidget *window, const QRect &outer, const std::string &view)
{
    ASSERT_NE(window, nullptr);
    if (!framed(window, view))
        return;
    const QRect seen = outside(window);
    EXPECT_TRUE(near(seen, outer)) << view << ": its outside is " << text(seen) << ", its view asks " << text(outer);
}

void expectStoredOutside(QWidget *window, const std::string &view)
{
    using namespace platform::gui;
    const auto px = [](float twips) { return static_cast<int>(std::lround(twips / designTwipsPerPixel)); };
    const QRect stored(px(twLeft(window)), px(twTop(window)), px(outerWidthTwips(window)),
                       px(outerHeightTwips(window)));
    expectOutside(window, stored, view);
}

} // namespace zemlo::paths
