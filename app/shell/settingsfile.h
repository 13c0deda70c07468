#pragma once
// The settings file "Zemlor.cfg": one line of eight numbers that keeps the
// unit system, the five pane colours and the tool-tip choice from one run to
// the next. It lies in the start-up folder (DataPaths.workFolder), whatever
// folder the file dialogs have moved to since.
#include "model/state.h"

#include <string>

namespace zemlo::shell {

inline constexpr const char *kSettingsFileName = "Zemlor.cfg";
// Largest colour: red + 256 × green + 65536 × blue, each 0 to 255.
inline constexpr std::int32_t kMaxColour = 16777215;

// The settings file of the start-up folder.
std::string settingsFilePath(const model::DataPaths &paths);

// The line written: the integer part of Units.lengthFactor (1 in SI, 0 in
// US), the geometry, material, loading, miscellanea and diagrams colours,
// UiState.toolTipMode and a reserved 0, each with a blank before it (or a
// minus) and one after it; CR LF at the end.
std::string settingsLine(const model::ProgramState &state);

// Reads the items of a settings file's text into the records. A colour
// outside 0 to 16777215 or a tool-tip item other than 0 or 1 is passed over
// and its value kept. A missing item, an item that is not a number or a
// length factor beyond the Single range stops the reading there and sets
// Units.lengthFactor to 1 (SI); the items read before keep their values.
// No message is shown.
void readSettingsText(const std::string &text, model::ProgramState &state);

// Start-up: reads the settings file of the start-up folder; a missing or
// unreadable file gives Units.lengthFactor = 1 and changes nothing else.
void readSettings(model::ProgramState &state);

// Settings > Save Settings: writes the file of the start-up folder. The new
// file replaces the old one only once it is written whole; a failure is
// shown in a message box and returns false.
bool writeSettings(const model::ProgramState &state);

} // namespace zemlo::shell
