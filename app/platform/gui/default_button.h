#pragma once
// The default button of a window: Enter pressed anywhere in the window,
// where the focused control does not take the key itself, presses it (as
// long as it is visible and enabled). A window has at most one.
class QPushButton;
class QWidget;

namespace zemlo::platform::gui {

// Makes `button` (nullptr: none) the default button of `window`.
void setDefaultButton(QWidget *window, QPushButton *button);
QPushButton *defaultButton(const QWidget *window);
// Makes `button` the cancel button of `window`: Escape pressed anywhere in
// the window, where the focused control does not take the key itself,
// presses it (while it is visible and enabled).
void setCancelButton(QWidget *window, QPushButton *button);

} // namespace zemlo::platform::gui
