#pragma once
// The modal wait of the second window returns at once: the test drives the
// window that would be waited for.
#include "ui/geometry_view_window.h"

namespace zemlo::ui::testing {

struct NoModalWait {
    std::function<void(QWidget &)> saved = GeometryViewWindow::modalWait();
    NoModalWait() { GeometryViewWindow::modalWait() = [](QWidget &) {}; }
    ~NoModalWait() { GeometryViewWindow::modalWait() = saved; }
    NoModalWait(const NoModalWait &) = delete;
    NoModalWait &operator=(const NoModalWait &) = delete;
};

} // namespace zemlo::ui::testing
