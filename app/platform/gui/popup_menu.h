#pragma once
// A pop-up menu of a window (a menu that is not in the menu bar): an array
// of items named "name(i)" whose captions, visibility and ticks are set at
// run time before it pops up at the mouse. Showing it does not wait: the
// choice arrives later through `clicked`, so tests read the items and
// trigger one without a menu on the screen.
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace zemlo::platform::gui {

class PopupMenu : public QObject {
    Q_OBJECT
public:
    // `name` names the menu ("pop_disp"), `itemName` its items ("pop_disp1").
    PopupMenu(QWidget *owner, const QString &name, const QString &caption, const QString &itemName,
              const QStringList &captions);

    QMenu *menu() const { return menu_; }
    int count() const { return static_cast<int>(items_.size()); }
    QAction *item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // A hidden item keeps its caption.
    void setItem(int index, const QString &caption, bool visible, bool checked);
    void setVisible(int index, bool visible);
    void setChecked(int index, bool checked);

    // Pops up at the mouse (or at a point of the screen) and returns at once.
    void popup();
    void popup(const QPoint &global);

    std::function<void(int index)> clicked;

private:
    QMenu *menu_;
    std::vector<QAction *> items_;
};

} // namespace zemlo::platform::gui
