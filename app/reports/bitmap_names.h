#pragma once
// The name of the main-window picture that Print Screen to File saves beside
// the view's bitmap.
#include <string>

namespace zemlo::reports {

// The chosen name less ".bmp" (in any case) followed by "_m.bmp": "pl1.bmp"
// gives "pl1_m.bmp", and a name typed without the extension, "pl1", gives
// "pl1_m.bmp" too; the folder stays whatever the name's length.
std::string MainScreenBitmapName(const std::string &chosen);

} // namespace zemlo::reports
