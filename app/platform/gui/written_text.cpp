#include "platform/gui/controls.h"

#include "platform/gui/controls_internal.h"

#include <QEvent>
#include <QLineEdit>

namespace zemlo::platform::gui {

namespace {

// Keeps on a box the text that the program wrote last. A box whose modified
// flag is clear shows what the program wrote (setText clears the flag, the
// user's typing sets it). A text that differs from the one shown comes with
// textChanged; a handler that writes the box's own text back (the typed
// "3.2" rewritten as "3.2") sends no signal, only clears the flag: so the
// record is also taken from the box as it stands just before every event
// through which the user can change its text.
class WrittenTextWatch : public QObject {
public:
    explicit WrittenTextWatch(QLineEdit *e) : QObject(e)
    {
        setObjectName("zemloWrittenText");
        take();
        connect(e, &QLineEdit::textChanged, this, [this] { take(); });
        e->installEventFilter(this);
    }

    const QString &written() const { return written_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent()) {
            switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::InputMethod:
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
            case QEvent::Drop:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::FocusIn:
            case QEvent::FocusOut: take(); break;
            default: break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void take()
    {
        // A box being destroyed is a box no longer (its focus leaves it
        // from the widget's own destructor): nothing to take then.
        const auto *box = qobject_cast<const QLineEdit *>(parent());
        if (box && !box->isModified())
            written_ = box->text();
    }
    QString written_;
};

const WrittenTextWatch *watchOf(const QLineEdit *e)
{
    return e->findChild<WrittenTextWatch *>("zemloWrittenText", Qt::FindDirectChildrenOnly);
}

} // namespace

void detail::rememberWrittenText(QLineEdit *e)
{
    if (!watchOf(e))
        new WrittenTextWatch(e);
}

std::optional<QString> writtenText(const QWidget *w)
{
    const auto *e = qobject_cast<const QLineEdit *>(w);
    if (!e)
        return std::nullopt;
    if (!e->isModified())
        return e->text();
    const WrittenTextWatch *watch = watchOf(e);
    if (watch && watch->written() == e->text())
        return e->text();
    return std::nullopt;
}

std::optional<std::string> writtenBoxText(const QWidget *w)
{
    const std::optional<QString> written = w ? writtenText(w) : std::nullopt;
    return written ? std::optional<std::string>(written->toStdString()) : std::nullopt;
}

} // namespace zemlo::platform::gui
