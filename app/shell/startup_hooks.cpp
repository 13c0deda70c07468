#include "shell/startup_hooks.h"

#include "shell/settingsfile.h"
#include "shell/units.h"

namespace zemlo::shell {

StartupHooks &startupHooks()
{
    static StartupHooks hooks{
        [](model::ProgramState &state) { readSettings(state); },
        [](const model::ProgramState &state) { writeSettings(state); },
        [](model::ProgramState &state, bool us) { setUpUnits(state, us); },
    };
    return hooks;
}

} // namespace zemlo::shell
