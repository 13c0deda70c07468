#include "platform/gui/default_button.h"
#include "platform/gui/controls.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace zemlo::platform::gui {

namespace {

// Watches the window for the Enter keys that no control took.
class DefaultButtonFilter : public QObject {
public:
    explicit DefaultButtonFilter(QWidget *window) : QObject(window)
    {
        setObjectName(kName);
        window->installEventFilter(this);
    }
    static constexpr const char *kName = "zemlo_default_button";
    QPointer<QPushButton> button;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        (void)watched;
        // A command button with the focus takes Enter itself.
        QPushButton *target = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (!target || !static_cast<QWidget *>(parent())->isAncestorOf(target))
            target = button;
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        // Enter clicks the default button from the box being edited: its
        // entry is taken first, and a refused one stops the click.
        if (target != QApplication::focusWidget() && !commitEntry(target))
            return true;
        target->click();
        return true;
    }
};

DefaultButtonFilter *filterOf(const QWidget *window)
{
    return dynamic_cast<DefaultButtonFilter *>(
        window->findChild<QObject *>(DefaultButtonFilter::kName, Qt::FindDirectChildrenOnly));
}

// Watches the window for the Escape keys that no control took.
class CancelButtonFilter : public QObject {
public:
    CancelButtonFilter(QWidget *window, QPushButton *button) : QObject(window), button_(button)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape ||
            static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier)
            return false;
        if (!button_ || !button_->isVisible() || !button_->isEnabled())
            return false;
        button_->click();
        return true;
    }

private:
    QPointer<QPushButton> button_;
};

} // namespace

void setCancelButton(QWidget *window, QPushButton *button)
{
    if (window && button)
        new CancelButtonFilter(window, button);
}

void setDefaultButton(QWidget *window, QPushButton *button)
{
    DefaultButtonFilter *filter = filterOf(window);
    if (!filter)
        filter = new DefaultButtonFilter(window);
    if (filter->button && filter->button != button)
        filter->button->setDefault(false);
    filter->button = button;
    if (button)
        button->setDefault(true); // drawn as the default
}

QPushButton *defaultButton(const QWidget *window)
{
    const DefaultButtonFilter *filter = filterOf(window);
    return filter ? filter->button.data() : nullptr;
}

} // namespace zemlo::platform::gui
