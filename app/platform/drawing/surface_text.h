#pragma once
// Texts of any length on a drawing surface.
#include "platform/drawing/surface.h"

#include <string>

namespace zemlo::platform {

// Prints a text of any length (a job's subject, for example) whole within
// `width` from `left`: at `top` in the current font when one line holds it;
// else broken at its blanks over the lines that the room from `roomTop` to
// `bottom` (user co-ordinates, either direction) holds, from `roomTop` on,
// the font made smaller (down to `smallest` times its size) until the lines
// fit. A text that still does not fit is printed whole at the smallest size.
// The font is left as it was.
void printWithin(DrawSurface &s, double left, double top, double width, double roomTop, double bottom,
                 const std::string &text, double smallest = 0.6);

// Prints a text on one line at (`left`, `top`) within `width`: in the
// current font when it fits, else whole in a font made as much smaller as
// it needs (never cut at the edge). The font is left as it was.
void printOnOneLine(DrawSurface &s, double left, double top, double width, const std::string &text);
// The font size at which `text` fits within `width` on one line: the
// current size when it fits, else as much smaller as it needs.
double sizeToFit(DrawSurface &s, double width, const std::string &text);

} // namespace zemlo::platform
