#include "shell/startup_hooks.h"

namespace zemlo::shell {

StartupHooks &startupHooks()
{
    static StartupHooks hooks{
        [](model::ProgramState &state) { state.units.lengthFactor = 1.0f; },
        [](const model::ProgramState &) {},
        [](model::ProgramState &, bool) {},
    };
    return hooks;
}

} // namespace zemlo::shell
