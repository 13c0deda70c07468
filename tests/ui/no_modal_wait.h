#pragma once
// The modal wait of the second window returns at once: the test drives the
// window that would be waited for.
#include "ui/form_main.h"
#include "ui/geometry_view_window.h"

namespace zemlo::ui::testing {

struct NoModalWait {
    explicit NoModalWait(FormMain &main) { main.geometryView().modalWait = [](QWidget &) {}; }
};

} // namespace zemlo::ui::testing
