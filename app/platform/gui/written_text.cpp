#include "platform/gui/controls.h"

#include "platform/gui/controls_internal.h"

#include <QLineEdit>
#include <QVariant>

namespace zemlo::platform::gui {

namespace {

constexpr const char *kWrittenText = "zemloWrittenText";

} // namespace

// Keeps on a box the text that the program wrote last: a change of text that
// the user did not make (setText clears the box's modified flag) is the
// program's.
void detail::rememberWrittenText(QLineEdit *e)
{
    if (e->property("zemloWrittenWatch").toBool())
        return;
    e->setProperty("zemloWrittenWatch", true);
    if (!e->isModified())
        e->setProperty(kWrittenText, e->text());
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString &text) {
        if (!e->isModified())
            e->setProperty(kWrittenText, text);
    });
}

std::optional<QString> writtenText(const QWidget *w)
{
    const auto *e = qobject_cast<const QLineEdit *>(w);
    if (!e)
        return std::nullopt;
    if (!e->isModified())
        return e->text();
    const QVariant written = e->property(kWrittenText);
    if (written.isValid() && written.toString() == e->text())
        return e->text();
    return std::nullopt;
}

std::optional<std::string> writtenBoxText(const QWidget *w)
{
    const std::optional<QString> written = w ? writtenText(w) : std::nullopt;
    return written ? std::optional<std::string>(written->toStdString()) : std::nullopt;
}

} // namespace zemlo::platform::gui
