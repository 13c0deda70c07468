#pragma once
// What the numeric cells of the Material Database grid share: reading an
// entry, and the beep and error message of a
// refused entry.
#include "model/state.h"

#include <string>

namespace zemlo::materialdb {

// The number the text begins with (0 when it begins with none); a number
// beyond the range of a double reads as an infinity of its sign.
double entryNumber(const std::string &text);

// The beep (when the sound flag is on) and the message with the error icon
// and the OK button.
void reportEntry(const model::ProgramState &s, const std::string &text, const std::string &title);

} // namespace zemlo::materialdb
