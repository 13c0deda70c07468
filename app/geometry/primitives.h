#pragma once
// The small marks that every sketch shares: four arrowheads (one per axis
// direction), two small arrows with a stem, and a column and a row of equal
// circle arcs. They draw on any surface in the user units its Scale has set,
// set no drawing property (line width, style and font are the caller's) and
// fill nothing. Directions are those of the user axes.
//
// The argument orders differ and are kept as they are: the colour follows the
// point in the arrowheads, precedes it in the small arrows and comes last in
// the arc procedures.
#include "platform/drawing/surface.h"

namespace zemlo::geometry {

// Arrowheads: a triangle outline of three lines, from the tip (x, y) to the
// first barb, to the second barb and back to the tip, which is left as the
// current point. The x heads are 3·size long and 1·size wide, the y heads
// 1.5·size long and 2·size wide. A negative size turns the head round.
void DrawArrowXPos(platform::DrawSurface &surface, double x, double y, int colour, double size);
void DrawArrowXNeg(platform::DrawSurface &surface, double x, double y, int colour, double size);
void DrawArrowYNeg(platform::DrawSurface &surface, double x, double y, int colour, double size);
void DrawArrowYPos(platform::DrawSurface &surface, double x, double y, int colour, double size);

// A stem of 5 units from (x, y) toward -y (+y) and a closed head 2 units long
// and 2 wide at its far end; the current point is left at the head's tip.
void DrawSmallArrowYNeg(platform::DrawSurface &surface, int colour, double x, double y);
void DrawSmallArrowYPos(platform::DrawSurface &surface, int colour, double x, double y);

// Arcs centred at (x, y) for y = yFrom, yFrom + 2, ... up to yTo inclusive
// (single-precision counter): the lowest part of each circle, 4.3 to 5.1 rad,
// aspect 1.05 (radius is the vertical one). Nothing when yFrom > yTo.
void DrawArcColumn(platform::DrawSurface &surface, double x, double yFrom, double yTo, double radius, int colour);
// Arcs centred at (x, y) for x = xFrom, xFrom + 5, ... up to xTo inclusive
// (single-precision counter): the left-hand part of each circle, 2.2 to 4.1 rad.
void DrawArcRow(platform::DrawSurface &surface, double xFrom, double xTo, double y, double radius, int colour);

} // namespace zemlo::geometry
