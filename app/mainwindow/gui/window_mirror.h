#pragma once
// Shows a main-window model on a real window: every write to the model is
// applied at once to the control or menu item of that name. A name that the
// window does not have is passed over.
#include "mainwindow/main_window_model.h"

class QAction;
class QWidget;

namespace zemlo::mainwindow::gui {

class WindowMirror {
public:
    // `window` holds the menus; `client` the controls.
    WindowMirror(MainWindowModel &model, QWidget *window, QWidget *client);
    ~WindowMirror();
    WindowMirror(const WindowMirror &) = delete;
    WindowMirror &operator=(const WindowMirror &) = delete;

    // Takes the state that every named control and menu item of the window
    // shows now into the model (its own enabled and visible states).
    void adoptWindow();
    // Applies the model's enabled, visible and checked states of one control
    // to the window again.
    void apply(const std::string &name);

    QWidget *widget(const std::string &name) const;
    QAction *action(const std::string &name) const;

private:
    void applyProperty(const std::string &name, ControlProperty property);
    void applyWindow(WindowProperty property);
    MainWindowModel &model_;
    QWidget *window_;
    QWidget *client_;
};

} // namespace zemlo::mainwindow::gui
