#include "platform/gui/controls.h"
#include "platform/gui/controls_internal.h"
#include "platform/gui/guarded_application.h"
#include "platform/gui/modal.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#if ZEMLO_HAS_XCB
#include <xcb/xcb.h>
#endif

// Qt's own way in for a key as the window system gives it (its shortcut
// check, then the key to the window's focus control), as Qt's test library
// types keys.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString &text, bool autoRepeat, ushort count);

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
                    giveWindowFocus(to);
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
                    giveWindowFocus(to);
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
                giveWindowFocus(to);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QWidget *()> quiet_;
    QPointer<QWidget> before_;
};

// A window of the program that may hold the keyboard: no pop-up, tip or
// window that takes no focus.
// The modifiers of a key as the window system gave them, to give the key
// again: a key event tells the modifiers of a modifier key (Alt, Shift, ...)
// as they are after it, its press with the modifier, its release without;
// given so again, an Alt pressed would come as if Alt were up already, and
// its release as if Alt stayed down (a menu that Alt+letter opened then
// closed at once, or never opened).
Qt::KeyboardModifiers givenModifiers(const QKeyEvent &key)
{
    return static_cast<const QInputEvent &>(key).modifiers();
}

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
    return QGuiApplication::platformName() == QLatin1String("xcb") && !detail::unframedDisplay();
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

#if ZEMLO_HAS_XCB
// The window that holds the X keyboard now, as the server says (none where
// the server does not answer).
std::optional<xcb_window_t> xFocus(xcb_connection_t *c)
{
    xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!focus)
        return std::nullopt;
    const xcb_window_t id = focus->focus;
    std::free(focus);
    return id;
}
#endif

// The window that holds the X keyboard now, as the server says (not as Qt
// was last told): a window of the program, or none (the root window,
// another program's window). Off X, the window Qt counts active.
QWidget *xKeyboardWindow()
{
#if ZEMLO_HAS_XCB
    xcb_connection_t *c = xConnection();
    if (!c)
        return QApplication::activeWindow();
    const std::optional<xcb_window_t> id = xFocus(c);
    if (!id)
        return nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->testAttribute(Qt::WA_WState_Created) && top->internalWinId() == static_cast<WId>(*id))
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

bool keyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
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

// The program's own reading of the window system's events:
// - keys that the window system gives while a modal window is up but has
//   not yet taken the keyboard (a dialog opened by a menu's item, the keys
//   typed at once after it) go to a window the modal one blocks, and Qt
//   drops them before they become key events. Such keys, and every key
//   after them, are sent again, in their order, to the modal window, until
//   it holds the keyboard: they reach it as typed, each with its own
//   modifiers. A key goes round at most a bounded number of times (a modal
//   window that never takes the keyboard), then Qt has it as it came.
// - the time of the window manager's last request to close each window of
//   the program (Alt+F4, the close of a title bar): the time of the user's
//   key or click that asked for it, on the window system's clock.
class WindowSystemEvents : public QAbstractNativeEventFilter {
public:
    WindowSystemEvents()
    {
#if ZEMLO_HAS_XCB
        if (xcb_connection_t *c = xConnection()) {
            protocols_ = atom(c, "WM_PROTOCOLS");
            deleteWindow_ = atom(c, "WM_DELETE_WINDOW");
            activeWindow_ = atom(c, "_NET_ACTIVE_WINDOW");
            timeAsked_ = atom(c, "_ZEMLO_TIME");
            const char input[] = "XInputExtension";
            if (xcb_query_extension_reply_t *ext = xcb_query_extension_reply(
                    c, xcb_query_extension(c, sizeof input - 1, input), nullptr)) {
                inputOpcode_ = ext->present ? ext->major_opcode : 0;
                std::free(ext);
            }
        }
#endif
    }

    // The window system's clock read at this moment, by way of `window` (a
    // window of the program): from then on, timeReached() tells whether a
    // key was typed after it. Asked once a command shows a control of its
    // own: keys typed before it was up are typed ahead.
    void askTime(QWidget *window)
    {
        // Without the window system's clock, every key from now on counts
        // as typed after it.
        askedAt_ = 0;
        anyTime_ = true;
        timeOnItsWay_ = false;
#if ZEMLO_HAS_XCB
        xcb_connection_t *c = xConnection();
        if (!c || !timeAsked_ || !window || !window->testAttribute(Qt::WA_WState_Created))
            return;
        anyTime_ = false;
        // The change of a property tells its time (an empty append changes
        // nothing): it comes back among the window's events, after every key
        // typed before it.
        xcb_change_property(c, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window->internalWinId()), timeAsked_,
                            XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(c);
        askedAt_ = 0;
        timeOnItsWay_ = true;
#else
        (void)window;
#endif
    }

    // `time` (a key's, on the window system's clock) comes at or after the
    // time last asked, which has come back.
    bool timeReached(std::uint32_t time) const
    {
        return askedAt_ && !timeOnItsWay_ && (anyTime_ || static_cast<std::int32_t>(time - *askedAt_) >= 0);
    }

    void forgetTime()
    {
        askedAt_.reset();
        timeOnItsWay_ = false;
        anyTime_ = false;
    }

    // `time` (a click's) is that of a press the window system gave: a click
    // of the user's, not one the program made up.
    bool pressedAt(std::uint32_t time) const
    {
        return std::find(pressTimes_.begin(), pressTimes_.end(), time) != pressTimes_.end();
    }

    // `window` (a window of the program that has closed) is about to go:
    // the keys the window system gives it from then on, typed at once after
    // its close, go to the window the user is back in.
    void windowGoing(WId window)
    {
        if (!window)
            return;
        gone_.push_back(window);
        while (gone_.size() > 16)
            gone_.pop_front();
    }

    // The time of the last request to close `window`, if one came.
    bool closeRequested(WId window, std::uint32_t &time) const
    {
        const auto at = times_.find(window);
        if (at == times_.end())
            return false;
        time = at->second;
        return true;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
#if ZEMLO_HAS_XCB
        if (type != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            auto *p = reinterpret_cast<xcb_property_notify_event_t *>(event);
            if (timeAsked_ && p->atom == timeAsked_ && timeOnItsWay_ && askedAt_) {
                askedAt_ = p->time;
                timeOnItsWay_ = false;
            }
            return false;
        }
        case XCB_CLIENT_MESSAGE: {
            auto *m = reinterpret_cast<xcb_client_message_event_t *>(event);
            // Qt takes a _NET_ACTIVE_WINDOW message naming one of the
            // program's windows (the activations asked of the window
            // manager reach the program too) as the keyboard coming to that
            // window. Read late, for a dialog, box or window
            // the program has hidden since (or that is going), it would make
            // the hidden window Qt's active one after the window the user is
            // back in got the keyboard: then no window is active, none is
            // made active again, and the keys typed next go nowhere. Such a
            // message is dropped; any other goes to Qt as it came.
            if (activeWindow_ && m->type == activeWindow_ && hiddenOrGoing(m->window))
                return true;
            if (deleteWindow_ && m->format == 32 && m->type == protocols_ && m->data.data32[0] == deleteWindow_ &&
                m->data.data32[1])
                times_[static_cast<WId>(m->window)] = m->data.data32[1];
            return false;
        }
        case XCB_FOCUS_IN: {
            // As Qt takes it: the window that gets the keyboard's keys,
            // unless a modal window blocks it.
            auto *f = reinterpret_cast<xcb_focus_in_event_t *>(event);
            if (f->detail != XCB_NOTIFY_DETAIL_POINTER && !outsideModal(f->event))
                focus_ = f->event;
            return false;
        }
        case XCB_FOCUS_OUT: {
            auto *f = reinterpret_cast<xcb_focus_out_event_t *>(event);
            if (f->detail != XCB_NOTIFY_DETAIL_POINTER)
                focus_ = 0;
            return false;
        }
        case XCB_BUTTON_PRESS:
            pressTimes_.push_back(reinterpret_cast<xcb_button_press_event_t *>(event)->time);
            keepFewPresses();
            return false;
        case XCB_GE_GENERIC: {
            // The input extension's press (Qt reads the pointer by it): its
            // time follows the extension's header, the device's number.
            auto *ge = reinterpret_cast<xcb_ge_generic_event_t *>(event);
            constexpr std::uint16_t kButtonPress = 4;
            if (inputOpcode_ && ge->extension == inputOpcode_ && ge->event_type == kButtonPress) {
                std::uint32_t time = 0;
                std::memcpy(&time, reinterpret_cast<const char *>(event) + 12, sizeof time);
                pressTimes_.push_back(time);
                keepFewPresses();
            }
            return false;
        }
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
            keyOfGoneWindow(key);
            return divertedKey(key);
        }
        default:
            return false;
        }
#else
        (void)type;
        (void)message;
        return false;
#endif
    }

private:
#if ZEMLO_HAS_XCB
    static constexpr std::uint8_t kSentAgain = 0xA5; // in the key's padding: a key this filter sent
    static constexpr std::int16_t kMostRounds = 2000;

    static std::uint32_t atom(xcb_connection_t *c, const char *name)
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const std::uint32_t a = reply ? reply->atom : 0;
        std::free(reply);
        return a;
    }

    // `id` is a window of the program that the program has hidden or that
    // is going (closed and kept a moment, being destroyed, or gone); a
    // window shown, minimised or not, and a window not of the program are
    // none.
    bool hiddenOrGoing(xcb_window_t id) const
    {
        for (QWindow *window : QGuiApplication::allWindows()) {
            if (!window->handle() || window->winId() != static_cast<WId>(id))
                continue;
            if (!window->isVisible())
                return true;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->windowHandle() == window)
                    return top->isHidden() || top->property(kDestroying).toBool();
            return false;
        }
        return std::find(gone_.begin(), gone_.end(), static_cast<WId>(id)) != gone_.end();
    }

    // The modal window open and shown, if any.
    static QWidget *shownModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        return modal && modal->isVisible() && !modal->isMinimized() && modal->testAttribute(Qt::WA_WState_Created)
                   ? modal : nullptr;
    }

    // `id` is a window of the program outside the modal window shown (one
    // that it blocks), or no window of the program.
    static bool outsideModal(xcb_window_t id)
    {
        QWidget *modal = shownModal();
        if (!modal)
            return false;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->testAttribute(Qt::WA_WState_Created) && top->internalWinId() == static_cast<WId>(id))
                return top != modal && !modal->isAncestorOf(top);
        return true;
    }

    // A key the window system gave a window of the program that has gone
    // (Qt would drop it: no window of its own is named so) is given to the
    // window the user is back in: a modal window open, else the window that
    // holds the keyboard, else a window of the program shown.
    void keyOfGoneWindow(xcb_key_press_event_t *key)
    {
        if (std::find(gone_.begin(), gone_.end(), static_cast<WId>(key->event)) == gone_.end())
            return;
        QWidget *to = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->testAttribute(Qt::WA_WState_Created) && top->internalWinId() == static_cast<WId>(key->event))
                return; // still there: Qt takes the key
            if (!to && takesKeyboard(top) && programWindow(top))
                to = top;
        }
        if (QWidget *modal = shownModal())
            to = modal;
        else if (QWidget *holder = keyboardHolder())
            to = holder;
        if (!to)
            return;
        key->event = static_cast<xcb_window_t>(to->internalWinId());
        key->child = XCB_WINDOW_NONE;
    }

    bool divertedKey(xcb_key_press_event_t *key)
    {
        const bool sentAgain = (key->response_type & 0x80) && key->pad0 == kSentAgain;
        if (sentAgain)
            --onTheirWay_;
        QWidget *modal = shownModal();
        // Qt gives a key to the window that has the keyboard, else to the
        // window it came to.
        const bool blocked = modal && outsideModal(focus_ ? focus_ : key->event);
        const std::int16_t rounds = sentAgain ? key->event_x : 0;
        if (sentAgain ? !blocked || rounds >= kMostRounds : !blocked && onTheirWay_ == 0)
            return false;
        xcb_connection_t *c = xConnection();
        if (!c || !modal) {
            onTheirWay_ = 0;
            return false;
        }
        xcb_key_press_event_t again = *key;
        again.response_type = key->response_type & 0x7f;
        again.event = static_cast<xcb_window_t>(modal->internalWinId());
        again.pad0 = kSentAgain;
        again.event_x = static_cast<std::int16_t>(rounds + 1);
        xcb_send_event(c, 0, again.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&again));
        xcb_flush(c);
        ++onTheirWay_;
        return true;
    }

    void keepFewPresses()
    {
        while (pressTimes_.size() > 8)
            pressTimes_.pop_front();
    }

    xcb_window_t focus_ = 0;
    int onTheirWay_ = 0; // keys sent again, not yet back
    std::uint8_t inputOpcode_ = 0;
#endif
    std::deque<std::uint32_t> pressTimes_; // the window system's last presses
    std::deque<WId> gone_; // windows of the program closed and gone (see windowGoing)
    std::uint32_t protocols_ = 0;
    std::uint32_t deleteWindow_ = 0;
    std::uint32_t activeWindow_ = 0;
    std::uint32_t timeAsked_ = 0;
    std::optional<std::uint32_t> askedAt_; // the time asked (see askTime)
    bool timeOnItsWay_ = false;
    bool anyTime_ = false; // no clock to ask: any key counts as after
    std::map<WId, std::uint32_t> times_;
};

// A key as it reached a window, kept to be handed on.
struct KeptKey {
    QPointer<QWidget> window;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat;
    int count;
    std::uint32_t time;
};

// A key on its way to the window it is meant for (none: the window the
// user types into), from the window it reached (`under`: the window that
// one stood over).
struct HandedKey {
    QEvent::Type type;
    int code;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool repeat;
    int count;
    QPointer<QWidget> under;
    QPointer<QWidget> target;
};

// Watches every window of the program show and hide (see keepKeyboardInProgram).
class KeyboardKeeper : public QObject {
public:
    explicit KeyboardKeeper(QObject *parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(&windowSystem_);
    }
    ~KeyboardKeeper() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(&windowSystem_);
    }

    // See takeKeysTypedAhead().
    void takeKeysTypedAhead(QWidget *modal)
    {
        if (!modal || capturing_)
            return;
        // The keys typed after an answer go to the question asked next.
        afterAnswerOf_ = nullptr;
        handOnHeldKeys(modal);
        capturing_ = modal;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        capturing_ = nullptr;
        // The keys handed on meanwhile waited for it (see handOn()): they go
        // once it is up, as the caller shows it and waits.
        for (std::size_t i = 0; i < handed_.size(); ++i)
            QMetaObject::invokeMethod(this, [this] { handOn(); }, Qt::QueuedConnection);
    }

    // See KeysAfterAnswer: `watch` (a child of the dialog, or none) tells
    // whether the dialog has answered.
    void waitBegins(QObject *watch) { waits_.emplace_back(watch); }
    void waitEnds(QObject *watch)
    {
        waits_.erase(std::remove_if(waits_.begin(), waits_.end(),
                                    [watch](const QPointer<QObject> &w) { return !w || w == watch; }),
                     waits_.end());
        if (answered())
            return;
        // The command that asked goes on: the keys typed after the answer,
        // also those the window system has not given yet, wait for the
        // question it asks next or for its return (see KeysAfterAnswer).
        if (!afterAnswerOf_)
            afterAnswerOf_ = GuardedApplication::actionEvent();
        if (afterAnswerOf_)
            return;
        for (std::size_t i = 0; i < handed_.size(); ++i)
            QMetaObject::invokeMethod(this, [this] { handOn(); }, Qt::QueuedConnection);
    }

    // See handOnKeysAfterAnswer().
    void actionEnds(const QEvent *action)
    {
        if (!action || action != afterAnswerOf_)
            return;
        afterAnswerOf_ = nullptr;
        if (answered())
            return;
        for (std::size_t i = 0; i < handed_.size(); ++i)
            QMetaObject::invokeMethod(this, [this] { handOn(); }, Qt::QueuedConnection);
    }

    // See handOnKeysHeldForCommand(): the keys held go on, to `to` (a
    // modal window about to open) or else to the window the command opened.
    void handOnHeldKeys(QWidget *to = nullptr)
    {
        if (!to) {
            windowSystem_.forgetTime();
            commandButtons_.clear();
            QWidget *opened = opening_.data();
            if (takesKeyboard(opened) && !opened->isMinimized())
                to = opened;
        }
        std::deque<KeptKey> keys;
        keys.swap(held_);
        for (const KeptKey &k : keys)
            passKeyOn(k.type, k.key, k.modifiers, k.text, k.autoRepeat, k.count, k.window.data(), to);
    }

    // See handOnKeysOnceGone().
    void handOnKeysOnceGone(QWidget *window)
    {
        if (window && window->testAttribute(Qt::WA_WState_Created))
            windowSystem_.windowGoing(window->internalWinId());
    }

    // See handOnKeysTypedAfterClose().
    void handOnKeysTypedAfterClose(QWidget *dialog)
    {
        std::uint32_t since = 0;
        if (!dialog || !dialog->testAttribute(Qt::WA_WState_Created) ||
            !windowSystem_.closeRequested(dialog->internalWinId(), since))
            return;
        handOnKeysTypedSince(dialog, since);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // A window the program hid is inert, though something maps it: no
        // click or menu reaches it, so that no box of it changes unseen
        // while the view it waits for is shown; the keyboard goes back to
        // the window the user is in, and the keys it got go there (below).
        if (type == QEvent::MouseButtonPress && event->spontaneous()) {
            opening_ = nullptr; // the user chose where to go on
            const auto time = static_cast<std::uint32_t>(static_cast<QMouseEvent *>(event)->timestamp());
            lastPress_ = {};
            if (watched->isWidgetType() && windowSystem_.pressedAt(time))
                lastPress_ = {static_cast<QWidget *>(watched)->window(), time};
        }
        // While the program reads the events that came before a modal
        // window opens (see takeKeysTypedAhead), the keys go to it and no
        // other input acts: the modal window would block it.
        if (capturing_ && userInput(type) && watched->isWidgetType()) {
            QWidget *top = static_cast<QWidget *>(watched)->window();
            if (top != capturing_ && !capturing_->isAncestorOf(top)) {
                if (keyEvent(type)) {
                    auto *key = static_cast<QKeyEvent *>(event);
                    if (type == QEvent::ShortcutOverride) {
                        event->accept();
                        passKeyOn(QEvent::KeyPress, key->key(), givenModifiers(*key), key->text(), key->isAutoRepeat(),
                                  key->count(), top, capturing_);
                    } else if (type == QEvent::KeyRelease) {
                        passKeyOn(QEvent::KeyRelease, key->key(), givenModifiers(*key), key->text(), key->isAutoRepeat(),
                                  key->count(), top, capturing_);
                    }
                }
                return true;
            }
        }
        if (keyEvent(type) && watched->isWidgetType() && holdForCommand(static_cast<QWidget *>(watched)->window(),
                                                                      *static_cast<QKeyEvent *>(event)))
            return true;
        // A button that a running command shows (a run's Break): the keys
        // typed from then on are for it.
        if (type == QEvent::Show && GuardedApplication::commandEvent() && qobject_cast<QAbstractButton *>(watched) &&
            !static_cast<QWidget *>(watched)->isWindow() && programWindow(static_cast<QWidget *>(watched)->window())) {
            commandButtons_.emplace_back(static_cast<QAbstractButton *>(watched));
            windowSystem_.askTime(static_cast<QWidget *>(watched)->window());
        }
        if (watched->isWidgetType()) {
            QWidget *top = static_cast<QWidget *>(watched)->window();
            if (userInput(type) && !keyEvent(type) && hiddenByProgram(top))
                return true;
            // Keys typed on at once after a command, which the window system
            // gave a window other than the one they are meant for, go to that
            // window in their order, as if typed a moment later (see
            // keyGoesTo): a closed box or menu would swallow them or act on
            // them (a closed menu runs the item of its letter), a hidden
            // window would take them unseen. The key goes on at its shortcut
            // check, which comes first: no shortcut of the window it reached
            // runs for it.
            if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
                if (const KeyRoute route = keyGoesTo(top); route.handedOn) {
                    auto *key = static_cast<QKeyEvent *>(event);
                    if (type == QEvent::ShortcutOverride) {
                        event->accept();
                        passKeyOn(QEvent::KeyPress, key->key(), givenModifiers(*key), key->text(), key->isAutoRepeat(),
                                  key->count(), top, route.to);
                    } else if (type == QEvent::KeyRelease) {
                        passKeyOn(QEvent::KeyRelease, key->key(), givenModifiers(*key), key->text(), key->isAutoRepeat(),
                                  key->count(), top, route.to);
                    }
                    return true;
                }
            }
            // A key the window system gave a window that Qt does not count
            // active yet (a window manager gives the keyboard back after a
            // dialog closes before Qt has taken its word for it): the window
            // is made active first, so that its menu letters and shortcuts
            // answer the key.
            if (type == QEvent::ShortcutOverride && !top->isActiveWindow() && takesKeyboard(top) &&
                !top->isMinimized() && !QApplication::activePopupWidget() && !hiddenByProgram(top)) {
                QWidget *modal = QApplication::activeModalWidget();
                if (!modal || modal == top || modal->isAncestorOf(top))
                    QApplication::setActiveWindow(top);
            }
            if (keyEvent(type) && watched == (top->focusWidget() ? top->focusWidget() : top) && !programWindow(top))
                keep(top, *static_cast<QKeyEvent *>(event));
            if (type == QEvent::WindowActivate && watched == top && top == opening_)
                opening_ = nullptr;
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
        if (type == QEvent::Show && takesKeyboard(w))
            opening_ = w;
        else if (type == QEvent::Hide && w == opening_)
            opening_ = nullptr;
        // A dialog, box or help window closed by the user's click on it (its
        // Close, OK or No): the keys typed after the click that a window
        // manager let reach it first, while it held the click back a moment,
        // go on to the window the user is back in.
        if (std::uint32_t since = 0; type == QEvent::Hide && !programWindow(w) && closedByItsClick(w, since))
            handOnKeysTypedSince(w, since);
        QPointer<QWidget> returnTo = type == QEvent::Hide && w->parentWidget() ? w->parentWidget()->window() : nullptr;
        QTimer::singleShot(0, this, [shown, returnTo] { giveKeyboard(shown, returnTo); });
        return QObject::eventFilter(watched, event);
    }

private:
    // A key typed ahead while a command runs (see handOnKeysHeldForCommand),
    // read by the command, that the window of the program it reached (`top`)
    // would take: it is held. A key for a modal window, a dialog, a box or a
    // menu is none, nor a key typed once the command has shown a button of
    // its own.
    bool holdForCommand(QWidget *top, const QKeyEvent &key)
    {
        // A key handed on by this keeper has found its window already: held
        // again, it would go after the keys typed after it.
        if (handingOn_)
            return false;
        const auto time = static_cast<std::uint32_t>(key.timestamp());
        if (key.type() == QEvent::KeyPress && pressHeld_ && pressHeld_->key == key.key() && pressHeld_->time == time) {
            pressHeld_.reset(); // the press whose shortcut check was held
            return true;
        }
        const QEvent *command = GuardedApplication::commandEvent();
        if (!command || command == &key || !key.spontaneous() || !programWindow(top) ||
            top->property(kDestroying).toBool() || QApplication::activePopupWidget())
            return false;
        // A modal window's own keys go to it; the keys it blocks are sent to
        // it (see WindowSystemEvents).
        if (QApplication::activeModalWidget())
            return false;
        // Typed once the command has shown a button of its own, with no key
        // typed ahead before it: a modifier, a release, and the Alt+letter
        // of such a button (a run's Break) act at once; any other key waits
        // for the window the command opens, as do the keys typed after a key
        // typed ahead, in their order.
        if (windowSystem_.timeReached(time) && !pressHeld()) {
            if (key.type() == QEvent::KeyRelease || modifierOnly(key) || answersCommandButton(top, key))
                return false;
        }
        const QEvent::Type type = key.type() == QEvent::KeyRelease ? QEvent::KeyRelease : QEvent::KeyPress;
        held_.push_back({top, type, key.key(), givenModifiers(key), key.text(), key.isAutoRepeat(), key.count(), time});
        if (key.type() == QEvent::ShortcutOverride) {
            const_cast<QKeyEvent &>(key).accept(); // no shortcut of the window runs for it
            pressHeld_ = HeldPress{key.key(), time};
        }
        return true;
    }

    bool pressHeld() const
    {
        return std::any_of(held_.begin(), held_.end(), [](const KeptKey &k) { return k.type == QEvent::KeyPress; });
    }

    static bool modifierOnly(const QKeyEvent &key)
    {
        switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
            return true;
        default:
            return false;
        }
    }

    // `key` is the Alt+letter of a button that the running command has shown
    // on `top` and that takes it now.
    bool answersCommandButton(const QWidget *top, const QKeyEvent &key) const
    {
        if (!(key.modifiers() & Qt::AltModifier) || key.key() < Qt::Key_A || key.key() > Qt::Key_Z)
            return false;
        const QChar letter(static_cast<char16_t>(key.key()));
        return std::any_of(commandButtons_.begin(), commandButtons_.end(), [&](const QPointer<QAbstractButton> &b) {
            return b && b->window() == top && b->isVisible() && b->isEnabled() && captionLetter(b->text()) == letter;
        });
    }

    // The keys that reached `window` (closed) typed at or after `since` go
    // on in their order to the window the user is back in.
    void handOnKeysTypedSince(QWidget *window, std::uint32_t since)
    {
        std::deque<KeptKey> later;
        for (auto it = recent_.begin(); it != recent_.end();) {
            if (it->window == window && static_cast<std::int32_t>(it->time - since) >= 0) {
                later.push_back(*it);
                it = recent_.erase(it);
            } else {
                ++it;
            }
        }
        for (const KeptKey &k : later)
            passKeyOn(k.type, k.key, k.modifiers, k.text, k.autoRepeat, k.count, window, nullptr);
    }

    // `window` closes by the user's click on it (its Close button) whose
    // press came at `since`. A window manager may hold a click back a moment
    // (it gives the window the keyboard on a click) while the keys typed
    // after it reach the window first.
    bool closedByItsClick(const QWidget *window, std::uint32_t &since) const
    {
        const QEvent *action = GuardedApplication::actionEvent();
        if (!action || (action->type() != QEvent::MouseButtonRelease && action->type() != QEvent::MouseButtonPress) ||
            !lastPress_.window || lastPress_.window != window)
            return false;
        since = lastPress_.time;
        return true;
    }

    // A window of the program's dialogs, message boxes or menus that has
    // closed (no completer's list: it hands its keys on itself).
    static bool closedWithKeysOnTheirWay(const QWidget *top)
    {
        if (!top || !top->isWindow() || !top->isHidden() || programWindow(top) ||
            top->property(kDestroying).toBool())
            return false;
        return top->windowType() != Qt::Popup || qobject_cast<const QMenu *>(top);
    }

    // A window that a modal window of the program blocks: Qt gives it no
    // key.
    static bool blockedByModal(const QWidget *top)
    {
        const QWidget *modal = QApplication::activeModalWidget();
        return modal && top != modal && !modal->isAncestorOf(top) && top->windowType() != Qt::Popup &&
               top->windowType() != Qt::ToolTip;
    }

    struct KeyRoute {
        bool handedOn = false;
        QPointer<QWidget> to; // else the window the user types into
    };

    // Where a key the window system gave `top` goes. Keys reach a window
    // that is no longer the one they were typed for, typed on at once:
    // - after Enter on a box, a file dialog, a menu's item: the closed
    //   window (kept a moment after it closes) gets them; they go to the
    //   window the user is back in;
    // - after Back or a command that hides its window for a view: the
    //   hidden window gets them; they go to the window shown;
    // - after a command that opens a window (a dialog, a box, About, a
    //   view), before the window system has given it the keyboard: the
    //   window the command came from gets them; they go to the window
    //   opened, until it is active or the user clicks elsewhere.
    // (Keys for a window that a modal window blocks are sent on before they
    // become key events: see WindowSystemEvents.)
    KeyRoute keyGoesTo(QWidget *top) const
    {
        if (!top || top->property(kDestroying).toBool())
            return {};
        if (closedWithKeysOnTheirWay(top) || hiddenByProgram(top))
            return {true, nullptr};
        // A key handed on waits for the keyboard (see waitForKeyboard): the
        // keys typed after it go behind it.
        if (keyboardWait_.pending && programWindow(top))
            return {true, nullptr};
        if (top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
            return {};
        if (QWidget *opening = opening_.data(); opening && opening != top && !opening->isAncestorOf(top) &&
                                              takesKeyboard(opening) && !opening->isActiveWindow() &&
                                              !opening->testAttribute(Qt::WA_ShowWithoutActivating) &&
                                              !opening->isMinimized() && !blockedByModal(opening))
            return {true, opening};
        return {};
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

    // Once the command that the key came after has returned (a refused
    // entry has its box back, a question's answer has acted), in the order
    // the keys came: the window is made the active one, as the keyboard
    // coming to it makes it, and the key goes to it as the window system
    // gives a key, its shortcuts and menu letters first.
    void passKeyOn(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers, const QString &text, bool repeat,
                   int count, QWidget *reached, QWidget *meantFor)
    {
        QPointer<QWidget> under = reached && reached->parentWidget() ? reached->parentWidget()->window() : nullptr;
        handed_.push_back({type, code, modifiers, text, repeat, count, under, meantFor});
        QMetaObject::invokeMethod(this, [this] { handOn(); }, Qt::QueuedConnection);
    }

    // The keys handed on go in their order, each on a pass of the event
    // loop of its own, as the window system gives keys. While a modal
    // window is about to open (a question that follows a dialog's Enter,
    // see takeKeysTypedAhead) they wait for it: the command still runs and
    // the dialog has gone, and the window behind would take the answer
    // typed for the question.
    void handOn()
    {
        if (capturing_ || answered() || afterAnswerOf_ || handed_.empty())
            return;
        if (keyboardWait_.pending) {
            ++keyboardWait_.calls; // the key goes once the keyboard has come
            return;
        }
        if (waitForKeyboard(handed_.front()))
            return;
        const HandedKey k = handed_.front();
        handed_.pop_front();
        handOnKey(k);
        for (; keyboardWait_.calls > 0; --keyboardWait_.calls)
            QMetaObject::invokeMethod(this, [this] { handOn(); }, Qt::QueuedConnection);
    }

    // The window a key handed on goes to.
    static QWidget *keyWindow(const HandedKey &k)
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return takesKeyboard(modal) ? modal : nullptr;
        if (takesKeyboard(k.target.data()))
            return k.target.data();
        return typingWindow(k.under.data());
    }

    // A key pressed for a window that the X server has not given the
    // keyboard yet (a window the user is back in after a question that
    // closed while the command went on) waits until the server has given
    // it (the program asks for it, or the window manager, as it gives it)
    // and Qt has taken its word for it. Handed on at once, the key's menu
    // would open and close again as Qt read the older word that the
    // keyboard had left the program (the question's window gone). A bounded
    // wait: then the key goes as it is. True while the key waits.
    bool waitForKeyboard(const HandedKey &k)
    {
        if (k.type != QEvent::KeyPress || QGuiApplication::platformName() != QLatin1String("xcb")) {
            keyboardWait_.rounds = 0;
            return false;
        }
        // A modal window has the keys sent to it whatever holds the keyboard
        // (see WindowSystemEvents).
        QWidget *to = QApplication::activeModalWidget() ? nullptr : keyWindow(k);
        if (!to || !to->windowHandle() || to->isMinimized() ||
            (xKeyboardWindow() == to && QGuiApplication::focusWindow() == to->windowHandle()) ||
            keyboardWait_.rounds >= kKeyboardRounds) {
            keyboardWait_.rounds = 0;
            return false;
        }
        if (keyboardWait_.rounds++ == 0) {
            to->activateWindow();
            takeXKeyboard(to);
        }
        keyboardWait_.pending = true;
        QTimer::singleShot(kKeyboardRoundMs, this, [this] {
            keyboardWait_.pending = false;
            handOn();
        });
        return true;
    }

    void handOnKey(const HandedKey &k)
    {
        QWidget *to = keyWindow(k);
        if (!to || !to->windowHandle())
            return; // no window the user can type into: the key goes nowhere
        if (k.type == QEvent::KeyPress && !to->isActiveWindow()) {
            to->activateWindow();
            takeXKeyboard(to);
            QApplication::setActiveWindow(to);
            // Its focus control's GotFocus may have asked a question: the
            // key, typed before it, goes no further.
            if (!to->isActiveWindow())
                return;
        }
        handingOn_ = true;
        qt_handleKeyEvent(to->windowHandle(), k.type, k.code, k.modifiers, k.text, k.repeat,
                          static_cast<ushort>(k.count));
        handingOn_ = false;
    }

    // A key that reached a dialog or a box, kept a moment: the window
    // manager's close may come after keys typed after the request.
    // A pressed key is kept at its shortcut check, which comes first: a
    // letter of the window's own (a button's Alt+letter) ends the key there.
    // The press that follows the check is the same key.
    void keep(QWidget *top, const QKeyEvent &key)
    {
        const auto time = static_cast<std::uint32_t>(key.timestamp());
        if (key.type() == QEvent::KeyPress && !recent_.empty() && recent_.back().window == top &&
            recent_.back().type == QEvent::KeyPress && recent_.back().key == key.key() &&
            recent_.back().modifiers == givenModifiers(key) && recent_.back().time == time)
            return;
        const QEvent::Type type = key.type() == QEvent::KeyRelease ? QEvent::KeyRelease : QEvent::KeyPress;
        recent_.push_back({top, type, key.key(), givenModifiers(key), key.text(), key.isAutoRepeat(), key.count(), time});
        // Every key of the last moments, however many: a name typed at full
        // speed after Alt+F4 may reach the window whole before the window
        // manager's close does.
        while (recent_.size() > kKeptMost || (!recent_.empty() && !recent_.front().window) ||
               (!recent_.empty() && time - recent_.front().time > kKeptMs))
            recent_.pop_front();
    }

    static constexpr std::size_t kKeptMost = 2048;
    static constexpr std::uint32_t kKeptMs = 10000;
    // The window a command has just shown, not yet active.
    QPointer<QWidget> opening_;
    // The modal window about to open that takes the keys read meanwhile.
    QPointer<QWidget> capturing_;
    // The window of the user's last click and the time of its press.
    struct Press {
        QPointer<QWidget> window;
        std::uint32_t time = 0;
    } lastPress_;
    // The keys handed on, not yet gone (see handOn()).
    std::deque<HandedKey> handed_;
    // The waits on dialogs still running (see KeysAfterAnswer).
    std::vector<QPointer<QObject>> waits_;
    // A key handed on is being delivered (see handOnKey()).
    bool handingOn_ = false;
    // The user's action whose command asked a dialog that has answered: the
    // keys handed on wait until it returns or asks its next question (see
    // KeysAfterAnswer).
    const QEvent *afterAnswerOf_ = nullptr;
    // A key handed on that waits for the X keyboard (see waitForKeyboard):
    // its rounds, a round to come, and the calls of handOn() it held back.
    struct KeyboardWait {
        int rounds = 0;
        bool pending = false;
        int calls = 0;
    } keyboardWait_;
    static constexpr int kKeyboardRounds = 100;
    static constexpr int kKeyboardRoundMs = 10;

    // A dialog waited on has given its answer (or gone) while its wait still
    // runs.
    bool answered() const
    {
        return std::any_of(waits_.begin(), waits_.end(),
                           [](const QPointer<QObject> &w) { return !w || w->property("answered").toBool(); });
    }
    WindowSystemEvents windowSystem_;
    std::deque<KeptKey> recent_;
    // The keys held while a command runs, and the press whose shortcut check
    // was held (its key event follows).
    std::deque<KeptKey> held_;
    struct HeldPress {
        int key;
        std::uint32_t time;
    };
    std::optional<HeldPress> pressHeld_;
    // The buttons the running command has shown.
    std::vector<QPointer<QAbstractButton>> commandButtons_;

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
        // Qt's focus window is that of a window of the program while no
        // window counts active (a window made active in between, the help
        // window closed by a key typed at once, went before the window
        // system told of it): the window system has nothing more to tell,
        // and the keys typed next would go nowhere. That window is made the
        // active one, and takes the keyboard of the window system too
        // (below): without a window manager the keyboard may have gone to
        // the root window with the window that closed, and Qt, told of it
        // late, would take the activation back (closing a menu opened by a
        // key typed meanwhile).
        if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && QGuiApplication::focusWindow())
            for (QWidget *top : QApplication::topLevelWidgets())
                if (takesKeyboard(top) && !top->isMinimized() && !hiddenByProgram(top) &&
                    top->windowHandle() == QGuiApplication::focusWindow()) {
                    QApplication::setActiveWindow(top);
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

bool detail::keyboardWithNoOtherProgram()
{
#if ZEMLO_HAS_XCB
    xcb_connection_t *c = xConnection();
    if (!c)
        return false;
    const std::optional<xcb_window_t> focus = xFocus(c);
    if (!focus)
        return false;
    const xcb_window_t id = *focus;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (id == XCB_NONE || id == XCB_INPUT_FOCUS_POINTER_ROOT || (screen && id == screen->root))
        return true;
    for (QWindow *window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == static_cast<WId>(id))
            return true;
    // A window of the window manager's own is not one it manages: it sets
    // itself no window manager's say (override-redirect), as a menu does.
    xcb_generic_error_t *gone = nullptr; // the window may have gone since
    xcb_get_window_attributes_reply_t *a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), &gone);
    const bool own = a && a->override_redirect;
    std::free(a);
    std::free(gone);
    return own;
#else
    return false;
#endif
}

void giveWindowFocus(QWidget *to, Qt::FocusReason reason)
{
    if (!to)
        return;
    // The program's focus control, left so while its window lost the
    // keyboard, is let go first (it hears of the focus it lost then).
    if (QApplication::focusWidget() == to && to->window()->focusWidget() != to)
        to->clearFocus();
    to->setFocus(reason);
}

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
        giveWindowFocus(quiet);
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

namespace {
QPointer<KeyboardKeeper> &keeper()
{
    static QPointer<KeyboardKeeper> kept;
    return kept;
}
} // namespace

void keepKeyboardInProgram()
{
    if (!keeper() && qApp)
        keeper() = new KeyboardKeeper(qApp);
}

namespace {

// Marks its dialog answered as the program hides it (a minimise is no such
// hide).
class AnswerWatch : public QObject {
public:
    explicit AnswerWatch(QWidget *dialog) : QObject(dialog) { dialog->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous())
            setProperty("answered", true);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

KeysAfterAnswer::KeysAfterAnswer(QWidget *dialog)
{
    if (!dialog || !keeper())
        return;
    watch_ = new AnswerWatch(dialog);
    keeper()->waitBegins(watch_);
}

KeysAfterAnswer::~KeysAfterAnswer()
{
    QObject *watch = watch_.data();
    if (keeper())
        keeper()->waitEnds(watch);
    delete watch;
}

void takeKeysTypedAhead(QWidget *modal)
{
    if (keeper())
        keeper()->takeKeysTypedAhead(modal);
}

void handOnKeysHeldForCommand()
{
    if (keeper())
        keeper()->handOnHeldKeys();
}

void handOnKeysAfterAnswer(const QEvent *action)
{
    if (keeper())
        keeper()->actionEnds(action);
}

void handOnKeysTypedAfterClose(QWidget *dialog)
{
    if (keeper())
        keeper()->handOnKeysTypedAfterClose(dialog);
}

void handOnKeysOnceGone(QWidget *window)
{
    if (keeper())
        keeper()->handOnKeysOnceGone(window);
}

} // namespace zemlo::platform::gui
