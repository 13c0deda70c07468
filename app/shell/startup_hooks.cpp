/*
 * Joins the start-up hooks to the real settings and unit routines; the save hook drops
 * writeSettings()'s result, as failures already show a message.
 */
#include "shell/startup_hooks.h"

#include "shell/settingsfile.h"
#include "units/units.h"

namespace zemlo::shell {

StartupHooks defaultStartupHooks()
{
    return StartupHooks{
        [](model::ProgramState &state) { readSettings(state); },
        [](const model::ProgramState &state) { writeSettings(state); },
        [](model::ProgramState &state, bool us) { units::setUpUnits(state, us); },
    };
}

} // namespace zemlo::shell
