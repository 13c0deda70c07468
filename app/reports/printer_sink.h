#pragma once
// The printer sink of the text reports: the report is built as lines in an
// in-memory PrintWriter and then printed line by line in a fixed-pitch font.
#include "platform/surface.h"

#include <string>

namespace zemlo::reports {

// Prints lines of text (CR LF ended) on the printer in `font`, from
// `startY` down in the printer's scale; a line that does not fit the page
// goes to the top of a new one. Ends no document.
void PrintTextLines(platform::DrawSurface &printer, const std::string &text, const platform::SurfaceFont &font,
                    double startY);

} // namespace zemlo::reports
