#pragma once
// The program's two windows as the window code of a subsystem is handed
// them. The code sees each window as its root widget and finds the
// controls, menus and menu items on it by name (and index in a control
// array); it never sees the classes that build the windows.
#include "platform/gui/controls.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QString>

namespace zemlo::model {
struct ProgramState;
}

namespace zemlo::platform::gui {

class ProgramWindows {
public:
    explicit ProgramWindows(model::ProgramState &s) : state(s) {}
    virtual ~ProgramWindows() = default;
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // The records the windows show.
    model::ProgramState &state;

    // form_main: always loaded.
    virtual QMainWindow &mainWindow() = 0;
    // form_show: loaded the first time it is referred to (its load event
    // runs then); its close box unloads it, and the next reference loads a
    // fresh one.
    virtual QMainWindow &showWindow() = 0;
    virtual bool showLoaded() const = 0;
};

// The control named `name` (or "name(index)") on `window`, as a T, or
// nullptr. Only the window's client area is searched: a window's controls
// live there, and the other window of the program may be its child.
template <class T = QWidget>
T *find(QWidget &window, const QString &name, int index = -1)
{
    QWidget *area = &window;
    if (auto *main = qobject_cast<QMainWindow *>(&window); main && main->centralWidget())
        area = main->centralWidget();
    return dynamic_cast<T *>(control(area, name, index));
}

// True when `object` belongs to `window` itself, not to another window that
// is the window's child (its menus, which are pop-up windows, belong to it).
inline bool ownedBy(const QObject *object, const QWidget &window)
{
    for (const QObject *p = object->parent(); p; p = p->parent()) {
        if (p == &window)
            return true;
        if (auto *w = qobject_cast<const QWidget *>(p); w && w->isWindow() && w->windowType() != Qt::Popup)
            return false;
    }
    return false;
}

// A menu item or a menu of a window's menu bar (or of its pop-up menus).
template <class T>
T *findOwn(QWidget &window, const QString &name)
{
    return ownChild<T>(window, name);
}
inline QAction *findAction(QWidget &window, const QString &name) { return findOwn<QAction>(window, name); }
inline QMenu *findMenu(QWidget &window, const QString &name) { return findOwn<QMenu>(window, name); }

} // namespace zemlo::platform::gui
