#pragma once
// The pane colours: the start-up set chosen by the display's colour count,
// the factory set of Restore Factory Colors, and the copies the Colors frame
// keeps for Cancel.
#include "model/shell.h"

namespace zemlo::shell {

// True for a display of more than 256 colours (the count -1).
inline bool manyColours(int displayColourCount) { return displayColourCount == -1; }

// The five pane colours and the bar fill colour of start-up.
void setStartupColours(model::Colours &colours);
// The factory set: as start-up, but a diagrams colour of its own.
void setFactoryColours(model::Colours &colours);
// Copies of the five pane colours (opening the Colors frame) and back (Cancel).
void saveColours(model::Colours &colours);
void restoreSavedColours(model::Colours &colours);

} // namespace zemlo::shell
