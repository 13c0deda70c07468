#pragma once
// Start-up of the program without the windows: the size and place of the
// main window for a screen, the layout factors of a window size, and the
// default of every problem variable. The load event of the main window calls
// these and then writes the control texts that show the defaults.
#include "model/state.h"

#include <string>

namespace zemlo::shell {

// Size and place of the main window in twips, single precision.
struct MainWindowPlacement {
    float width = 0;
    float height = 0;
    float top = 0;
    float left = 0;
};

// The window for a screen of SW x SH twips.
MainWindowPlacement mainWindowPlacement(float screenWidth, float screenHeight);

// The layout factors of a main window of W x H twips (outer size).
model::LayoutScale layoutScale(float windowWidth, float windowHeight);

// True when the eight scaling procedures run: neither factor exactly 1.
inline bool scalingRuns(const model::LayoutScale &s) { return s.x != 1.0f && s.y != 1.0f; }

// What start-up reads of its surroundings.
struct StartupEnvironment {
    std::string folderListPath; // the path the Data Services folder list shows (the current folder)
    std::string currentFolder;  // the process's current folder
    int displayColourCount = -1;
};

// "C:\work" -> "C:\work\", "C:\" stays; the same for a "/" path.
std::string withTrailingSeparator(const std::string &folder);

// Steps before the settings file: the interface flags, the analysis options,
// the folders, the colours by the display, and every default of the records.
void applyStartupDefaults(model::ProgramState &state, const StartupEnvironment &env);

// The defaults that follow the unit system, once the settings file has been
// read and the units set up.
void applyUnitDependentDefaults(model::ProgramState &state);

// The no-distribution mark of the distribution labels: "{", an en dash, "}".
std::string noDistributionMark();

} // namespace zemlo::shell
