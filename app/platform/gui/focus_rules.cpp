#include "platform/gui/controls.h"
#include "platform/gui/modal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>

#if ZEMLO_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace zemlo::platform::gui {

bool hasGotFocus(const QWidget *w)
{
    auto *ev = w ? w->findChild<ControlEvents *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return ev && ev->gotFocus;
}

bool gotFocusPending(const QWidget *w)
{
    auto *ev = w ? w->findChild<ControlEvents *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return ev && ev->gotFocus && !ev->entered();
}

namespace {

// Found by its name: the class has no meta-object of its own, so a search by
// type alone would take any child.
class QuietFocus : public QObject {
public:
    static constexpr const char *kName = "zemloQuietFocus";

    QuietFocus(QWidget *area, std::function<QWidget *()> quiet) : QObject(area), quiet_(std::move(quiet))
    {
        setObjectName(kName);
        area->installEventFilter(this);
    }

    QWidget *quiet() const { return quiet_ ? quiet_() : nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *area = static_cast<QWidget *>(parent());
        // A window being destroyed hides (its frames with it) from its base
        // class's destructor: no control of it is looked up then.
        if (watched != area || area->window()->property(kDestroying).toBool())
            return QObject::eventFilter(watched, event);
        // A window activated again (another window of the program closed, a
        // dialog ended) whose focus control has gone, hidden or disabled
        // while it was not active would give the focus to its first control
        // that takes the Tab, GotFocus and all: a question the user did not
        // ask for. It takes `quiet()` before the activation moves the focus.
        if (event->type() == QEvent::WindowActivate && area->isWindow()) {
            QWidget *has = area->focusWidget();
            if (!has || !has->isVisibleTo(area) || !has->isEnabled())
                if (QWidget *to = quiet_ ? quiet_() : nullptr; to && to->isVisibleTo(area) && to->isEnabled())
                    to->setFocus(Qt::OtherFocusReason);
            return QObject::eventFilter(watched, event);
        }
        if (event->spontaneous())
            return QObject::eventFilter(watched, event);
        auto inside = [area](const QWidget *w) { return w && (w == area || area->isAncestorOf(w)); };
        if (event->type() == QEvent::Show && !area->isWindow()) {
            QWidget *had = area->window()->focusWidget();
            before_ = inside(had) ? nullptr : had;
        } else if (event->type() == QEvent::Show) {
            // A window whose focus control is gone (or that never had one)
            // would give the focus to its first control when it is
            // activated, GotFocus and all; so would one whose focus moved on
            // while it was hidden (the window system activating it late,
            // after the program hid it) to a control whose GotFocus has not
            // run.
            QWidget *has = area->focusWidget();
            if (!has || !has->isVisibleTo(area) || !has->isEnabled() || gotFocusPending(has))
                if (QWidget *to = quiet_ ? quiet_() : nullptr)
                    to->setFocus(Qt::OtherFocusReason);
        } else if (event->type() == QEvent::Hide) {
            // Qt moves the focus on to the next control after the hide
            // event, unless it has left the area by then.
            QWidget *has = area->window()->focusWidget();
            if (!inside(has) || (area->isWindow() && !hasGotFocus(has)))
                return QObject::eventFilter(watched, event);
            auto takes = [&](const QWidget *w) {
                return w && w->isVisible() && w->isEnabled() && !inside(w) && !hasGotFocus(w);
            };
            QWidget *to = nullptr;
            if (area->isWindow()) {
                to = quiet_ ? quiet_() : nullptr;
            } else {
                to = before_.data();
                if (!takes(to))
                    to = quiet_ ? quiet_() : nullptr;
                if (!takes(to))
                    to = area->parentWidget();
            }
            if (to)
                to->setFocus(Qt::OtherFocusReason);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QWidget *()> quiet_;
    QPointer<QWidget> before_;
};

// A window of the program that may hold the keyboard: no pop-up, tip or
// window that takes no focus.
bool takesKeyboard(const QWidget *w)
{
    if (!w || !w->isWindow() || !w->isVisible() || w->property(kDestroying).toBool())
        return false;
    const Qt::WindowType type = w->windowType();
    return (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) &&
           !w->testAttribute(Qt::WA_DontShowOnScreen) && !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

#if ZEMLO_HAS_XCB
xcb_connection_t *xConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
#endif

// A window manager runs on the X display (it gives the keyboard by its own
// rule); false elsewhere.
bool windowManagerOnDisplay()
{
#if ZEMLO_HAS_XCB
    xcb_connection_t *c = xConnection();
    if (!c)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    static const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    bool windowManager = false;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        if (xcb_get_property_reply_t *check = xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr)) {
            windowManager = xcb_get_property_value_length(check) > 0;
            std::free(check);
        }
    }
    std::free(atom);
    return windowManager;
#else
    return false;
#endif
}

// Where no window manager runs, Qt asks the X server for the keyboard with
// the time of the last event the program saw; the server ignores the ask
// once the focus has moved since (it went back to the root window when the
// window that had it was hidden). The window takes it at the present time.
// A window manager gives the keyboard itself, as Qt asks it.
void takeXKeyboard(QWidget *top)
{
#if ZEMLO_HAS_XCB
    xcb_connection_t *c = xConnection();
    if (!c || !top->windowHandle() || windowManagerOnDisplay())
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(top->winId()), XCB_CURRENT_TIME);
    xcb_flush(c);
#else
    (void)top;
#endif
}

// The window that holds the X keyboard now, as the server says (not as Qt
// was last told): a window of the program, or none (the root window,
// another program's window). Off X, the window Qt counts active.
QWidget *xKeyboardWindow()
{
#if ZEMLO_HAS_XCB
    xcb_connection_t *c = xConnection();
    if (!c)
        return QApplication::activeWindow();
    xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!focus)
        return nullptr;
    const xcb_window_t id = focus->focus;
    std::free(focus);
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->testAttribute(Qt::WA_WState_Created) && top->internalWinId() == static_cast<WId>(id))
            return top;
    return nullptr;
#else
    return QApplication::activeWindow();
#endif
}

// A window of the program that hides for a view or a frame (the main
// window, the second window): the windows that keep the focus quiet.
// Pop-ups, completers, menus, tips, message boxes and dialogs are none.
bool programWindow(const QWidget *top)
{
    return top && top->isWindow() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip &&
           top->findChild<QuietFocus *>(QuietFocus::kName, Qt::FindDirectChildrenOnly);
}

// A window of the program that the program has hidden (a main window that
// waits for a view), as Qt keeps it, whatever maps it on the screen (a tool
// of the desktop, a task list): a window never shown is no such window.
bool hiddenByProgram(const QWidget *top)
{
    return programWindow(top) && top->testAttribute(Qt::WA_WState_ExplicitShowHide) && top->isHidden();
}

// The window of the program that holds the keyboard, by the rule of the
// window system: where a window manager runs, the window it made active
// (Qt is told by it); without one, the window that holds the X keyboard at
// this moment, whatever Qt was last told. None where the keyboard is in no
// window of the program that the user can type into (the root window, a
// window since hidden, a window that a modal window blocks).
QWidget *keyboardHolder()
{
    QWidget *holder = windowManagerOnDisplay() ? QApplication::activeWindow() : xKeyboardWindow();
    if (!takesKeyboard(holder) || holder->isMinimized() || hiddenByProgram(holder))
        return nullptr;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != holder && !modal->isAncestorOf(holder))
        return nullptr;
    return holder;
}

// The events by which a user acts on a window: keys, shortcuts, clicks.
bool userInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// Watches every window of the program show and hide (see keepKeyboardInProgram).
class KeyboardKeeper : public QObject {
public:
    explicit KeyboardKeeper(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // A window the program hid is inert, though something maps it: no
        // key, click or menu reaches it, so that no box of it changes unseen
        // while the view it waits for is shown; the keyboard goes back to
        // the window the user is in.
        if (watched->isWidgetType()) {
            QWidget *top = static_cast<QWidget *>(watched)->window();
            if (userInput(type) && hiddenByProgram(top)) {
                if (type == QEvent::ShortcutOverride)
                    event->accept(); // no shortcut of any window runs for the key
                return true;
            }
            // A key that the window system gave a window before it closed
            // reaches it after it has closed: keys typed on at once after
            // Enter on a message box or a file dialog, or after a menu's
            // item, are still on their way to it. They go to the window the
            // user is back in, in their order, as if typed a moment later:
            // a closed box or menu would swallow them or act on them (a
            // closed menu runs the item of its letter). A completer's list
            // hands such keys on to its box itself.
            if ((type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) &&
                closedWithKeysOnTheirWay(top)) {
                if (type == QEvent::ShortcutOverride)
                    event->accept(); // no shortcut runs for a closed window
                else
                    passKeyOn(*static_cast<QKeyEvent *>(event), top);
                return true;
            }
            // A button's Alt+letter clicks it without moving the focus: the
            // entry being edited in its window is taken first, as a click
            // with the mouse takes it by moving the focus; a refused entry
            // keeps its box, with its message, and the button does nothing.
            if (type == QEvent::Shortcut && qobject_cast<QAbstractButton *>(watched) &&
                top->focusWidget() != watched && !commitEntry(static_cast<QWidget *>(watched)))
                return true;
            if (type == QEvent::WindowActivate && watched == top && hiddenByProgram(top)) {
                QTimer::singleShot(0, this, [] { giveKeyboard(nullptr, nullptr); });
                return QObject::eventFilter(watched, event);
            }
        }
        if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType() || event->spontaneous())
            return QObject::eventFilter(watched, event);
        auto *w = static_cast<QWidget *>(watched);
        if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return QObject::eventFilter(watched, event);
        // Looked at once the program's command has done its showing and
        // hiding (Back hides the view, then shows the main window).
        QPointer<QWidget> shown = type == QEvent::Show ? w : nullptr;
        QPointer<QWidget> returnTo = type == QEvent::Hide && w->parentWidget() ? w->parentWidget()->window() : nullptr;
        QTimer::singleShot(0, this, [shown, returnTo] { giveKeyboard(shown, returnTo); });
        return QObject::eventFilter(watched, event);
    }

private:
    // A window of the program's dialogs, message boxes or menus that has
    // closed (no completer's list: it hands its keys on itself).
    static bool closedWithKeysOnTheirWay(const QWidget *top)
    {
        if (!top || !top->isWindow() || !top->isHidden() || programWindow(top) ||
            top->property(kDestroying).toBool())
            return false;
        return top->windowType() != Qt::Popup || qobject_cast<const QMenu *>(top);
    }

    // The window the user types into once a window has closed: a modal
    // window still open, else the window that holds the keyboard, else
    // `under` (the window the closed one stood over), else a window of the
    // program.
    static QWidget *typingWindow(QWidget *under)
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (takesKeyboard(modal))
            return modal;
        if (modal)
            return nullptr;
        if (QWidget *holder = keyboardHolder())
            return holder;
        if (takesKeyboard(under) && !hiddenByProgram(under))
            return under;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (takesKeyboard(top) && programWindow(top))
                return top;
        return nullptr;
    }

    // Once the command that the closed window ended has returned (a refused
    // entry has its box back, a question's answer has acted), in the order
    // the keys came: the window is made the active one, as the keyboard
    // coming to it makes it, and the key goes to its focus control.
    void passKeyOn(const QKeyEvent &key, QWidget *closed)
    {
        QPointer<QWidget> under = closed->parentWidget() ? closed->parentWidget()->window() : nullptr;
        auto copy = std::make_shared<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                                key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                                key.isAutoRepeat(), key.count());
        QMetaObject::invokeMethod(
            this,
            [copy, under] {
                QWidget *to = typingWindow(under.data());
                if (!to || !to->windowHandle())
                    return; // no window the user can type into: the key goes nowhere
                if (copy->type() == QEvent::KeyPress && !to->isActiveWindow()) {
                    to->activateWindow();
                    takeXKeyboard(to);
                    QApplication::setActiveWindow(to);
                    // Its focus control's GotFocus may have asked a question:
                    // the key, typed before it, goes no further.
                    if (!to->isActiveWindow())
                        return;
                }
                QCoreApplication::sendEvent(to->windowHandle(), copy.get());
            },
            Qt::QueuedConnection);
    }

    static void giveKeyboard(QWidget *shown, QWidget *returnTo)
    {
        QWidget *to = nullptr;
        if (QWidget *modal = QApplication::activeModalWidget(); takesKeyboard(modal))
            to = modal;
        else if (takesKeyboard(shown))
            to = shown;
        else if (takesKeyboard(returnTo))
            to = returnTo;
        else
            for (QWidget *top : QApplication::topLevelWidgets())
                if (takesKeyboard(top) && programWindow(top)) {
                    to = top;
                    break;
                }
        // Asked of the window system, not of Qt: without a window manager Qt
        // may still count a window active whose keyboard went to the root
        // window when the window over it closed, and the keys typed next
        // would be lost.
        if (!to || keyboardHolder())
            return;
        to->activateWindow();
        takeXKeyboard(to);
    }
};

// The window whose menu holds `action`.
QWidget *windowOf(const QAction *action)
{
    QObject *o = action->parent();
    while (auto *menu = qobject_cast<QMenu *>(o))
        o = menu->parent();
    auto *w = qobject_cast<QWidget *>(o);
    return w ? w->window() : nullptr;
}

} // namespace

void keepFocusQuietOnHide(QWidget *area, std::function<QWidget *()> quiet)
{
    if (area)
        new QuietFocus(area, std::move(quiet));
}

bool commitEntry(QWidget *w)
{
    QWidget *window = w ? w->window() : nullptr;
    QWidget *editing = window ? window->focusWidget() : nullptr;
    auto *ev = editing ? editing->findChild<ControlEvents *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!ev || !ev->entered())
        return true;
    if (!ev->checkEntry())
        return false;
    if (window->focusWidget() != editing)
        return true;
    auto *rules = window->findChild<QuietFocus *>(QuietFocus::kName, Qt::FindDirectChildrenOnly);
    QWidget *quiet = rules ? rules->quiet() : nullptr;
    if (quiet && quiet->isVisibleTo(window) && quiet->isEnabled())
        quiet->setFocus(Qt::OtherFocusReason);
    else
        editing->clearFocus();
    return true;
}

void onCommand(QAction *action, QObject *context, std::function<void()> command)
{
    if (!action)
        return;
    QObject::connect(action, &QAction::triggered, context, [action, command = std::move(command)] {
        if (commitEntry(windowOf(action))) {
            command();
            return;
        }
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
    });
}

void takeKeyboard(QWidget *window)
{
    if (!window || !window->isVisible())
        return;
    QWidget *top = window->window();
    top->activateWindow();
    takeXKeyboard(top);
}

void keepKeyboardInProgram()
{
    static QPointer<KeyboardKeeper> keeper;
    if (!keeper && qApp)
        keeper = new KeyboardKeeper(qApp);
}

} // namespace zemlo::platform::gui
