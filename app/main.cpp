/*
 * Starts the Qt program, runs its event loop over the main form and returns the exit code.
 */
#include "model/state.h"
#include "platform/gui/guarded_application.h"
#include "platform/gui/qt_host.h"
#include "platform/files/host.h"
#include "ui/form_main.h"
#include "ui/forms.h"

int main(int argc, char *argv[])
{
    zemlo::platform::gui::GuardedApplication app(argc, argv);
    zemlo::platform::gui::QtHost desktop;
    zemlo::platform::setHost(&desktop);
    zemlo::model::ProgramState state;
    int code = 0;
    {
        zemlo::ui::Forms forms(state);
        desktop.setParentWidget(&forms.main());
        forms.main().load();
        code = app.exec();
    }
    // The forms are destroyed at the end of the block above, while the host is still set.
    zemlo::platform::setHost(nullptr);
    return code;
}
