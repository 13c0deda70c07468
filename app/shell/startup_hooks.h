#pragma once
// Seams of start-up and of the Settings menu towards the settings file and
// the unit system (settingsfile.h, units.h), which the hooks call by
// default; the main window holds its own, and a test may put its own in.
#include "model/state.h"

#include <functional>

namespace zemlo::shell {

struct StartupHooks {
    // Reads the settings file into the state; on any failure it sets
    // Units.lengthFactor to 1 and keeps what was read before the failure.
    std::function<void(model::ProgramState &)> readSettings;
    // Settings > Save Settings.
    std::function<void(const model::ProgramState &)> writeSettings;
    // Sets up US (true) or SI (false) units: display factors and labels.
    std::function<void(model::ProgramState &, bool us)> setUpUnits;
};

// The hooks that call the settings file and the unit system.
StartupHooks defaultStartupHooks();

} // namespace zemlo::shell
