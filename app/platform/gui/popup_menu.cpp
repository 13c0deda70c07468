#include "platform/gui/popup_menu.h"

#include "platform/gui/controls.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace zemlo::platform::gui {

PopupMenu::PopupMenu(QWidget *owner, const QString &name, const QString &caption, const QString &itemName,
                     const QStringList &captions)
    : QObject(owner), menu_(new QMenu(caption, owner))
{
    setObjectName(name);
    menu_->setObjectName(name);
    for (int i = 0; i < captions.size(); ++i) {
        QAction *a = menu_->addAction(captions[i]);
        a->setObjectName(arrayName(itemName, i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i, a, owner] {
            // A tick is the program's to set, not the click's.
            a->setChecked(!a->isChecked());
            // Its commands show panes and rewrite boxes: the entry being
            // edited is taken first, as for the window's menu commands.
            if (!commitEntry(owner))
                return;
            if (clicked)
                clicked(i);
        });
        items_.push_back(a);
    }
}

void PopupMenu::setItem(int index, const QString &caption, bool visible, bool checked)
{
    QAction *a = item(index);
    if (visible)
        a->setText(caption);
    a->setVisible(visible);
    a->setChecked(checked);
}

void PopupMenu::setVisible(int index, bool visible) { item(index)->setVisible(visible); }
void PopupMenu::setChecked(int index, bool checked) { item(index)->setChecked(checked); }

void PopupMenu::popup() { popup(QCursor::pos()); }

void PopupMenu::popup(const QPoint &global) { menu_->popup(global); }

} // namespace zemlo::platform::gui
