#include "platform/gui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace zemlo::platform::gui {

namespace {

// See keepKeysInFrames().
class FrameKeys : public QObject {
public:
    FrameKeys(QWidget *area, std::vector<QWidget *> frames) : QObject(area), area_(area)
    {
        setObjectName(kName);
        for (QWidget *f : frames)
            if (f) {
                frames_.emplace_back(f);
                new FrameShown(f, this);
            }
        qApp->installEventFilter(this);
    }

    static constexpr const char *kName = "zemloFrameKeys";

    // The frame on top of the window's frames that holds a control the Tab
    // reaches, or none.
    QWidget *top() const
    {
        QWidget *best = nullptr;
        int bestPlace = -1;
        for (const QPointer<QWidget> &f : frames_) {
            if (!f || !f->isVisible() || !takesTab(f, f))
                continue;
            // Siblings lie in their parent's order, the last on top (raise()
            // moves a frame to the end).
            const QWidget *p = f->parentWidget();
            const int place = p ? static_cast<int>(p->children().indexOf(f.data())) : 0;
            if (place >= bestPlace) {
                best = f.data();
                bestPlace = place;
            }
        }
        return best;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::Shortcut) || !watched->isWidgetType() || !area_)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (w->window() != area_->window() || !area_->isVisible())
            return false;
        QWidget *frame = top();
        if (!frame)
            return false;
        if (type == QEvent::Shortcut) {
            // The Alt+letter of a control that the frame covers (a box's
            // label, a check box of a pane) moves nothing behind the frame.
            return covered(w, frame);
        }
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || mods != Qt::NoModifier)
            return false;
        // A list that walks its own cells with the Tab keeps doing so.
        if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->tabKeyNavigation() && frame->isAncestorOf(w))
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        QWidget *from = w->window()->focusWidget();
        if (!from || !(from == frame || frame->isAncestorOf(from)))
            from = frame;
        if (QWidget *to = next(frame, from, forward); to && to != from)
            to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    static bool takesTab(const QWidget *w, const QWidget *frame)
    {
        if (w != frame)
            return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(frame->window()) &&
                   w->isEnabled() && !w->focusProxy();
        for (const QWidget *c : frame->findChildren<QWidget *>())
            if (takesTab(c, frame))
                return true;
        return false;
    }

    // The control after (before) `from` in the window's Tab order that lies
    // in `frame`, round from its last (first) control to its first (last);
    // from a control outside the frame's Tab order, its first (last).
    static QWidget *next(QWidget *frame, QWidget *from, bool forward)
    {
        // The frame's controls in the Tab order, walked forward once round
        // the window's chain (which holds every widget of the window once).
        std::vector<QWidget *> order;
        int steps = 0;
        for (QWidget *w = frame->nextInFocusChain(); w && w != frame && ++steps < 100000; w = w->nextInFocusChain())
            if (frame->isAncestorOf(w) && takesTab(w, frame))
                order.push_back(w);
        if (order.empty())
            return nullptr;
        const auto at = std::find(order.begin(), order.end(), from);
        if (at == order.end())
            return forward ? order.front() : order.back();
        const std::size_t i = static_cast<std::size_t>(at - order.begin());
        return forward ? order[(i + 1) % order.size()] : order[(i + order.size() - 1) % order.size()];
    }

    // `w` (a control outside `frame`) lies under the frame, in part at least.
    static bool covered(const QWidget *w, const QWidget *frame)
    {
        if (w == frame || frame->isAncestorOf(w) || !frame->parentWidget())
            return false;
        const QWidget *parent = frame->parentWidget();
        if (!parent->isAncestorOf(w))
            return false;
        // Only what lies beneath the frame (a preview raised over it is not
        // covered).
        const QWidget *sibling = w;
        while (sibling->parentWidget() != parent)
            sibling = sibling->parentWidget();
        const QObjectList &order = parent->children();
        if (order.indexOf(const_cast<QWidget *>(sibling)) > order.indexOf(const_cast<QWidget *>(frame)))
            return false;
        const QRect rect(w->mapTo(parent, QPoint(0, 0)), w->size());
        return rect.intersects(frame->geometry());
    }

    // A frame that shows with the focus outside it takes the focus itself
    // (it asks nothing on taking it): the keys typed next go to the frame,
    // not to a box beside or behind it; a control of the frame that the
    // command showing it chooses takes it from there. Watched on the frame
    // itself, after the frame's other rules have seen the focus it had (the
    // control it goes back to when the frame hides): a filter installed
    // later runs first.
    class FrameShown : public QObject {
    public:
        FrameShown(QWidget *frame, QObject *parent) : QObject(parent), frame_(frame)
        {
            // The frame's own quiet control: a frame given the focus hands it
            // on to its first control (whose GotFocus would run), this
            // control of no size takes it and asks nothing; the Tab passes it
            // by.
            // It has no name: no routine of the window looks it up.
            holder_ = new QWidget(frame);
            holder_->setFocusPolicy(Qt::NoFocus);
            holder_->setGeometry(0, 0, 0, 0);
            frame->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched != frame_ || event->type() != QEvent::Show || event->spontaneous())
                return false;
            QWidget *has = frame_->window()->focusWidget();
            // A frame shown beneath another is disabled: it takes no focus.
            if ((has && (has == frame_ || frame_->isAncestorOf(has))) || !frame_->isEnabled() ||
                !takesTab(frame_, frame_))
                return false;
            giveWindowFocus(holder_);
            return false;
        }

    private:
        QPointer<QWidget> frame_;
        QWidget *holder_;
    };

    QPointer<QWidget> area_;
    std::vector<QPointer<QWidget>> frames_;
};

} // namespace

void keepKeysInFrames(QWidget *area, std::vector<QWidget *> frames)
{
    if (area)
        new FrameKeys(area, std::move(frames));
}

} // namespace zemlo::platform::gui
