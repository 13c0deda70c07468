/*
 * Finds a form's controls by name or array index, and walks an object tree depth first without
 * entering other windows.
 */
#include "platform/gui/controls.h"

#include <QWidget>

namespace zemlo::platform::gui {

QString arrayName(const QString &name, int index) { return QStringLiteral("%1(%2)").arg(name).arg(index); }

QWidget *control(QWidget *form, const QString &name, int index)
{
    return ownChild<QWidget>(*form, index < 0 ? name : arrayName(name, index));
}

namespace {

bool walkOwn(QObject &parent, const std::function<bool(QObject *)> &visit)
{
    for (QObject *o : parent.children()) {
        // A child window is skipped with its whole subtree, while pop-ups such as menus still
        // count as the root's own.
        if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow() && w->windowType() != Qt::Popup)
            continue;
        if (visit(o) || walkOwn(*o, visit))
            return true;
    }
    return false;
}

} // namespace

void visitOwn(QObject &root, const std::function<bool(QObject *)> &visit) { walkOwn(root, visit); }

} // namespace zemlo::platform::gui
