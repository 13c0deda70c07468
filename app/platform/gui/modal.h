#pragma once
// A window shown modally: the rest of the application is blocked and the
// call returns once the window is hidden or closed again (a minimise by the
// window manager is neither).
class QWidget;

namespace zemlo::platform::gui {

void showModalUntilHidden(QWidget *window);

} // namespace zemlo::platform::gui
