#include "platform/gui/controls.h"

#include <QEvent>
#include <QWidget>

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

class QuietFocus : public QObject {
public:
    QuietFocus(QWidget *area, std::function<QWidget *()> quiet) : QObject(area), quiet_(std::move(quiet))
    {
        area->installEventFilter(this);
    }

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

} // namespace

void keepFocusQuietOnHide(QWidget *area, std::function<QWidget *()> quiet)
{
    if (area)
        new QuietFocus(area, std::move(quiet));
}

} // namespace zemlo::platform::gui
