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

} // namespace zemlo::platform::gui
