#include "platform/gui/controls.h"

#include "platform/gui/controls_internal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMargins>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace zemlo::platform::gui {

using detail::applyGeometry;
using detail::expectedFrameOf;
using detail::frameOf;
using detail::toPixels;

namespace detail {

// The frame that a window manager draws round a window: its left, top,
// right and bottom widths in pixels (none before the window is framed, or
// without a window manager).
QMargins frameOf(const QWidget *w)
{
    // The platform window knows the frame as the window manager drew it;
    // the widget's own account of it may lag, and after a hide and a show
    // it may say there is none while the window stands framed.
    if (const QWindow *window = w->windowHandle(); window && w->isVisible())
        return window->frameMargins();
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The frame that `w` has, or, before the window manager has framed it, the
// one it will have as far as can be told: that of another window of the
// program framed now or when last shown, which the same window manager
// draws alike (none without a window manager).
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
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != w && titled(other) && !(frame = frameOf(other)).isNull())
            return frame;
    return {};
}

} // namespace detail

namespace {

// A window's place and size in twips are those of its outside, its frame
// included: its frame's corner goes to the place, and its client area is
// the size less the frame. The frame is known only once the window manager
// has framed the window, so the client area is fitted again then.
class FrameFit : public QObject {
public:
    explicit FrameFit(QWidget *window) : QObject(window)
    {
        setObjectName("frameFit");
        window->installEventFilter(this);
        // The window manager's framing is not always told by an event (it
        // may frame a window round where it stands): while the window is
        // settling, its frame is looked at a few times a second too.
        watch_.setInterval(100);
        connect(&watch_, &QTimer::timeout, this, [this, window] {
            if (settling_ > 0 && !shown_.hasExpired(kFramingMs))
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
        if (!(w->isVisible() && frameOf(w).isNull() && !frame.isNull()))
            w->move(place);
        settling_ = kSettlingMoves;
        placed_.invalidate();
        stale_.clear();
        const QSize size = client(w, frame);
        if (w->size() != size)
            stale_.push_back(w->size());
        w->resize(size);
        if (w->isVisible())
            watch(frame);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (watched == parent() && (t == QEvent::Show || t == QEvent::Move || t == QEvent::Resize)) {
            auto *w = static_cast<QWidget *>(watched);
            if (t == QEvent::Show && settling_ > 0)
                watch(expectedFrameOf(w));
            fit(w);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Watches a window shown while settling, where a window manager frames it.
    void watch(const QMargins &expected)
    {
        if (expected.isNull() || watch_.isActive())
            return;
        shown_.start();
        watch_.start();
    }
    static QSize client(const QWidget *w, const QMargins &frame)
    {
        return {std::max(0, toPixels(twWidth(w)) - frame.left() - frame.right()),
                std::max(0, toPixels(twHeight(w)) - frame.top() - frame.bottom())};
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
        // The moment of settling runs from the window's first framing after
        // its place and size were set: a window placed before it is shown
        // (the Monte Carlo page before its run) may be framed much later.
        if (settling_ > 0 && !placed_.isValid())
            placed_.start();
        if (settling_ > 0 && placed_.hasExpired(kSettlingMs))
            settling_ = 0;
        // Once, when the frame is first known (or changes): the user's own
        // moves and sizes of the window are left as they are.
        const QSize size = client(w, frame);
        if (frame != fitted_) {
            stale_.push_back(client(w, fitted_));
            fitted_ = frame;
            if (w->size() != size)
                w->resize(size);
        } else if (settling_ > 0 && w->size() != size && stale_.contains(w->size())) {
            // For a moment after the size was set, a size the window had
            // before (reported late by the window manager on a loaded
            // machine, which took the window on at it) is put right again.
            --settling_;
            w->resize(size);
        }
        // Likewise the place: a move asked while the window manager was
        // taking the window on may be lost, and its account of where the
        // window stood when it last took it away may come after the place
        // was set, so the frame's corner is put at the place again.
        const QPoint place(toPixels(twLeft(w)), toPixels(twTop(w)));
        if (settling_ > 0 && w->geometry().topLeft() - QPoint(frame.left(), frame.top()) != place) {
            --settling_;
            w->move(place);
        }
    }

    QMargins fitted_;   // the frame the client area was sized for
    QList<QSize> stale_; // the sizes it had before, since the size was set
    static constexpr int kSettlingMs = 5000;
    static constexpr int kSettlingMoves = 5;
    int settling_ = 0; // the corrections left to put the window where it was set
    QElapsedTimer placed_; // since the first framing after the place was set
    static constexpr int kFramingMs = 10000; // the longest wait for a frame
    QElapsedTimer shown_;
    QTimer watch_;
};

} // namespace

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
