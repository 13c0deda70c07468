#include "platform/gui/controls.h"

#include "platform/gui/controls_internal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#if ZEMLO_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace zemlo::platform::gui {

using detail::applyGeometry;
using detail::expectedFrameOf;
using detail::frameOf;
using detail::toPixels;

namespace detail {

#if ZEMLO_HAS_XCB
namespace {

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// An atom that the server knows keeps its number while the connection
// lives: asked once. One it does not know yet (no window manager has named
// it so far) is asked again next time.
xcb_atom_t knownAtom(xcb_connection_t *c, const char *name, xcb_connection_t *&askedOf, xcb_atom_t &atom)
{
    if (askedOf != c || atom == XCB_ATOM_NONE) {
        askedOf = c;
        atom = atomNamed(c, name);
    }
    return atom;
}

} // namespace
#endif

// Asked of the X server each time, as it stands now: a window manager owns
// the screen's manager selection (WM_S0), or its check window, named on the
// root window, is there and names itself.
bool unframedDisplay()
{
#if ZEMLO_HAS_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    static xcb_connection_t *selectionOf = nullptr, *checkOf = nullptr;
    static xcb_atom_t selectionAtom = XCB_ATOM_NONE, checkAtom = XCB_ATOM_NONE;
    bool manager = false;
    if (const xcb_atom_t selection = knownAtom(c, "WM_S0", selectionOf, selectionAtom);
        selection != XCB_ATOM_NONE) {
        if (xcb_get_selection_owner_reply_t *owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr)) {
            manager = owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
        }
    }
    // The check window named on the root window names itself while its
    // window manager runs; one that quit leaves the name of a window gone.
    const auto checkWindowOf = [c](xcb_window_t w, xcb_atom_t check) -> xcb_window_t {
        xcb_window_t named = XCB_WINDOW_NONE;
        xcb_generic_error_t *gone = nullptr; // taken here, not reported as the program's error
        if (xcb_get_property_reply_t *reply =
                xcb_get_property_reply(c, xcb_get_property(c, 0, w, check, XCB_ATOM_WINDOW, 0, 1), &gone)) {
            if (xcb_get_property_value_length(reply) == static_cast<int>(sizeof(xcb_window_t)))
                std::memcpy(&named, xcb_get_property_value(reply), sizeof named);
            std::free(reply);
        }
        std::free(gone);
        return named;
    };
    if (const xcb_atom_t check =
            manager ? static_cast<xcb_atom_t>(XCB_ATOM_NONE) : knownAtom(c, "_NET_SUPPORTING_WM_CHECK", checkOf, checkAtom);
        check != XCB_ATOM_NONE) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_window_t named = checkWindowOf(root, check);
        manager = named != XCB_WINDOW_NONE && checkWindowOf(named, check) == named;
    }
    return !manager;
#else
    return false;
#endif
}

// The frame that a window manager draws round a window: its left, top,
// right and bottom widths in pixels (none before the window is framed, or
// without a window manager).
QMargins frameOf(const QWidget *w)
{
    // Without a window manager no window has a frame, whatever Qt makes of
    // a window's place in the window tree while its sizes are still on the
    // way (a size it asked and the one last reported differ for a moment),
    // or of the frame widths a window manager that quit left behind.
    if (unframedDisplay())
        return {};
    // The platform window knows the frame as the window manager drew it;
    // the widget's own account of it may lag, and after a hide and a show
    // it may say there is none while the window stands framed.
    if (const QWindow *window = w->windowHandle(); window && w->isVisible())
        return window->frameMargins();
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The frame last seen round a window with a fixed border (one that may
// since have been closed and deleted).
QMargins &lastFixedFrame()
{
    static QMargins frame;
    return frame;
}

// The frame that `w` has, or, before the window manager has framed it, the
// one it will have as far as can be told: that of another window of the
// program framed now or when last shown, which the same window manager
// draws alike (none without a window manager). A window manager draws a
// window the user may size with a grip along its bottom, and one with a
// fixed border without: that one's bottom is as wide as its sides.
QMargins expectedFrameOf(const QWidget *w)
{
    QMargins frame = frameOf(w);
    if (!frame.isNull())
        return frame;
    const auto titled = [](const QWidget *x) {
        const Qt::WindowType t = x->windowType();
        return (t == Qt::Window || t == Qt::Dialog || t == Qt::Tool) &&
               !(x->windowFlags() & Qt::FramelessWindowHint);
    };
    if (!titled(w))
        return {};
    const auto fixed = [](const QWidget *x) { return x->property("fixedBorder").toBool(); };
    if (fixed(w) && !lastFixedFrame().isNull())
        return lastFixedFrame();
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != w && titled(other) && !(frame = frameOf(other)).isNull()) {
            if (fixed(w) && !fixed(other))
                frame.setBottom(frame.left());
            return frame;
        }
    return {};
}

} // namespace detail

namespace {

// A window's place and size in twips are those of its outside, its frame
// included: its frame's corner goes to the place, and its client area is
// the size less the frame. The frame is known only once the window manager
// has framed the window, so the client area is fitted again then.
//
// What the window manager does with a window the program placed is put
// right, what the user does with it never is. The two are told apart by
// order, not by time: a window manager takes a window on (frames, places
// and sizes it) before it maps it, so until the window is first on the
// screen (framed and exposed) every place and size it reports is the window
// manager's, and the window is put where its view set it. From then on the
// window stands wherever it is put (the user's drop may well be a place it
// had before, a screen corner the window manager pulls it to, say): its
// place is never put right again until a view places it again. A window
// shown again (after a minimise, or hidden and shown without being placed
// anew) is taken on again, and goes back to where it stood: the user's place
// once the user has moved it, else the one its view set. Only the
// size its view set is kept: a size it had before, reported late by the
// window manager (on a loaded machine), is put right; any other size is the
// user's (or the window manager's own on the user's behalf, a maximise say),
// and from then on the window is left as it stands.
class FrameFit : public QObject {
public:
    explicit FrameFit(QWidget *window) : QObject(window)
    {
        setObjectName("frameFit");
        window->installEventFilter(this);
        // The window manager's framing is not always told by an event (it
        // may frame a window round where it stands): while the window is
        // being taken on, its frame is looked at a few times a second too.
        watch_.setInterval(100);
        connect(&watch_, &QTimer::timeout, this, [this, window] {
            if (takingOn_ && settling_ && !shown_.hasExpired(kFramingMs))
                fit(window);
            else
                watch_.stop();
        });
    }
    void apply(QWidget *w)
    {
        // The client area is sized at once for the frame to come, so that
        // what is laid out and drawn in it now stays whole once framed.
        const QMargins frame = expectedFrameOf(w);
        fitted_ = frame;
        // The place is the frame's corner. Qt takes it so for a window not
        // yet created, and for one created by the frame it knows; a window
        // created but shown before without a frame (or whose frame the
        // window manager took away when it was hidden) has its client area
        // placed instead, so that goes inside the frame to come.
        QPoint place(toPixels(twLeft(w)), toPixels(twTop(w)));
        if (frameOf(w).isNull() && w->testAttribute(Qt::WA_WState_Created))
            place += QPoint(frame.left(), frame.top());
        // A window shown that the window manager is still taking on is moved
        // once framed: a move asked in that moment may be dropped without
        // the program being told, which would then believe the window stood
        // at its place.
        if (!(w->isVisible() && frameOf(w).isNull() && !frame.isNull())) {
            const Own own(own_);
            moveCorner(w, place);
        }
        settling_ = true;
        userPlace_.reset();
        corrections_ = kCorrections;
        takingOn_ = !onScreen(w);
        const Own own(own_);
        const QSize size = client(w, frame);
        if (w->size() != size)
            remember(staleSizes_, w->size());
        staleSizes_.removeAll(size);
        size_(w, size);
        if (w->isVisible())
            watch(frame);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        auto *w = static_cast<QWidget *>(parent());
        if (watched == w && (t == QEvent::Move || t == QEvent::Resize) && !event->spontaneous() && !own_ &&
            settling_ && w->isVisible() && offAsked(w)) {
            // Placed or sized by the program itself, not through its twips:
            // that stands as a user's move does.
            settling_ = false;
        } else if (watched == w && (t == QEvent::Show || t == QEvent::Move || t == QEvent::Resize)) {
            if (t == QEvent::Show) {
                // The window is taken on again each time it is shown.
                if (settling_)
                    takingOn_ = true;
                if (QWindow *window = w->windowHandle(); window && window != handle_) {
                    handle_ = window;
                    window->installEventFilter(this);
                }
                if (settling_)
                    watch(expectedFrameOf(w));
            }
            fit(w);
        } else if (watched == w && t == QEvent::Hide && !event->spontaneous()) {
            // A window the program hides before it stands framed (a view left
            // by keys typed at once) is watched no more: it is taken on again
            // when it shows.
            watch_.stop();
        } else if (watched == handle_ && t == QEvent::Expose) {
            // The window is first on the screen: what the window manager did
            // in taking it on has been reported before.
            QTimer::singleShot(0, this, [this, w] { fit(w); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Watches a window shown while it is taken on, where a window manager
    // frames it: until it stands framed on the screen, kFramingMs at most,
    // and not at all where no window manager runs.
    void watch(const QMargins &expected)
    {
        if (expected.isNull() || watch_.isActive() || detail::unframedDisplay())
            return;
        shown_.start();
        watch_.start();
    }
    static QSize client(const QWidget *w, const QMargins &frame)
    {
        return {std::max(0, toPixels(twWidth(w)) - frame.left() - frame.right()),
                std::max(0, toPixels(twHeight(w)) - frame.top() - frame.bottom())};
    }
    // The place that the window's view set: its frame's corner.
    static QPoint asked(const QWidget *w) { return {toPixels(twLeft(w)), toPixels(twTop(w))}; }
    // Puts the frame's corner of `w` at `corner`. Qt's own move counts the
    // frame that the widget last learnt, at its last move or size: a window
    // that the window manager framed where it stood (one that it had moved
    // aside unframed, when it let it go at a hide, and takes on again at the
    // show) has had neither since, and Qt would still count it unframed,
    // which puts the frame's corner a title bar too high. A window shown is
    // placed by its client area, inside the frame the window system reports
    // now; one not shown as Qt has it (which it frames alike once shown).
    static void moveCorner(QWidget *w, const QPoint &corner)
    {
        if (!w->isVisible() || !w->testAttribute(Qt::WA_WState_Created)) {
            w->move(corner);
            return;
        }
        const QMargins frame = frameOf(w);
        w->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), w->size()));
    }
    static QPoint cornerOf(const QWidget *w, const QMargins &frame)
    {
        return w->geometry().topLeft() - QPoint(frame.left(), frame.top());
    }
    // The window stands elsewhere, or at another size, than its twips set
    // (or than the user's place, once the user has moved it).
    bool offAsked(const QWidget *w) const
    {
        const QMargins frame = frameOf(w).isNull() ? fitted_ : frameOf(w);
        return w->size() != client(w, frame) || cornerOf(w, frame) != userPlace_.value_or(asked(w));
    }
    // Marks the moves and sizes this fit makes itself while it lives.
    struct Own {
        explicit Own(bool &flag) : flag_(flag), was_(flag) { flag_ = true; }
        ~Own() { flag_ = was_; }
        Own(const Own &) = delete;
        Own &operator=(const Own &) = delete;
        bool &flag_;
        bool was_;
    };
    static bool onScreen(const QWidget *w)
    {
        const QWindow *window = w->windowHandle();
        return w->isVisible() && window && window->isExposed() && !frameOf(w).isNull();
    }
    template <class T>
    static void remember(QList<T> &list, const T &value)
    {
        if (list.contains(value))
            return;
        list.push_back(value);
        if (list.size() > kRemembered)
            list.pop_front();
    }
    // A window with a fixed border is sized by the program alone: its size
    // is its smallest and largest, so that the window manager offers no
    // resize (nor a maximise).
    static void size_(QWidget *w, const QSize &size)
    {
        if (w->property("fixedBorder").toBool())
            w->setFixedSize(size);
        else if (w->size() != size)
            w->resize(size);
    }
    void fit(QWidget *w)
    {
        const bool normal = !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        const QMargins frame = frameOf(w);
        // A window shown without a frame is one that no window manager
        // frames, or one that the window manager is still taking on (shown
        // again after a hide, say): its frame is still to come, and the
        // client area was sized for it, so nothing is fitted to its absence.
        if (!w->isVisible() || !normal || frame.isNull())
            return;
        if (w->property("fixedBorder").toBool())
            detail::lastFixedFrame() = frame;
        // When the frame is first known (or changes), the client area is
        // fitted inside the outside set: the frame is the window manager's.
        const QSize size = client(w, frame);
        const Own own(own_);
        if (frame != fitted_) {
            remember(staleSizes_, client(w, fitted_));
            staleSizes_.removeAll(size);
            fitted_ = frame;
            if (w->size() != size || (w->property("fixedBorder").toBool() && w->maximumSize() != size))
                size_(w, size);
        }
        if (!settling_)
            return;
        const QPoint corner = cornerOf(w, frame);
        const bool takingOn = takingOn_;
        // On the screen: wherever the window stands is the user's place, the
        // one it goes back to when it is shown again.
        if (!takingOn)
            userPlace_ = corner;
        const QPoint place = userPlace_.value_or(asked(w));
        const bool sizeOff = w->size() != size;
        bool placeOff = corner != place;
        // Once on the screen, the window is the user's.
        if (onScreen(w))
            takingOn_ = false;
        if (!sizeOff && !placeOff)
            return;
        if (!takingOn) {
            if (sizeOff && !staleSizes_.contains(w->size())) {
                // Sized by the user: left as it is.
                settling_ = false;
                return;
            }
            if (!sizeOff)
                return;
            placeOff = false;
        }
        // A size or place the window manager gave the window in taking it
        // on, or a size it reported late, is put right, a few times at most,
        // should the window manager keep the window elsewhere.
        if (corrections_ <= 0) {
            settling_ = false;
            return;
        }
        // What is put right now may be reported again, late, once more.
        --corrections_;
        if (sizeOff) {
            remember(staleSizes_, w->size());
            size_(w, size);
        }
        if (placeOff)
            moveCorner(w, place);
    }

    QMargins fitted_;         // the frame the client area was sized for
    QList<QSize> staleSizes_;  // sizes the window had before its view set its size
    static constexpr int kRemembered = 8;
    static constexpr int kCorrections = 5;
    bool settling_ = false; // the window manager's reports are still put right
    std::optional<QPoint> userPlace_; // where the user left the window since its view placed it
    bool takingOn_ = false; // the window manager is taking the window on (not yet on the screen)
    int corrections_ = 0;   // the corrections left
    bool own_ = false;      // a move or size of this fit's own is being made
    QPointer<QWindow> handle_;
    static constexpr int kFramingMs = 10000; // the longest wait for a frame
    QElapsedTimer shown_;
    QTimer watch_{this}; // a child: the window's running timers can be found from it
};

} // namespace

QSize outerSize(const QWidget *window)
{
    const QMargins frame = detail::frameOf(window);
    return window->size().grownBy(frame);
}

void detail::applyGeometry(QWidget *w)
{
    if (w->isWindow()) {
        auto *fit = dynamic_cast<FrameFit *>(w->findChild<QObject *>("frameFit", Qt::FindDirectChildrenOnly));
        (fit ? fit : new FrameFit(w))->apply(w);
        return;
    }
    w->setGeometry(toPixels(twLeft(w)), toPixels(twTop(w)), std::max(0, toPixels(twWidth(w))),
                   std::max(0, toPixels(twHeight(w))));
}

} // namespace zemlo::platform::gui
