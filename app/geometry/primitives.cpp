/*
 * Builds arrowheads, small arrows and rows of arcs from the surface's line and arc calls, in user
 * units. The four arrowheads differ only in the barb points they hand to one shared triangle
 * helper. Nothing is kept between calls except the current point on the surface.
 */
#include "geometry/primitives.h"

namespace zemlo::geometry {

namespace {

void triangle(platform::DrawSurface &s, double x, double y, double bx1, double by1, double bx2, double by2,
              int colour)
{
    s.line(x, y, bx1, by1, colour);
    s.line(bx1, by1, bx2, by2, colour);
    s.line(bx2, by2, x, y, colour);
}

} // namespace

void DrawArrowXPos(platform::DrawSurface &s, double x, double y, int colour, double size)
{
    // With the tip at (170, 105) and size 1.2 the barbs lie at (166.4, 104.4) and (166.4, 105.6).
    triangle(s, x, y, x - 3 * size, y - 0.5 * size, x - 3 * size, y + 0.5 * size, colour);
}

void DrawArrowXNeg(platform::DrawSurface &s, double x, double y, int colour, double size)
{
    triangle(s, x, y, x + 3 * size, y - 0.5 * size, x + 3 * size, y + 0.5 * size, colour);
}

void DrawArrowYNeg(platform::DrawSurface &s, double x, double y, int colour, double size)
{
    triangle(s, x, y, x - size, y + 1.5 * size, x + size, y + 1.5 * size, colour);
}

void DrawArrowYPos(platform::DrawSurface &s, double x, double y, int colour, double size)
{
    triangle(s, x, y, x - size, y - 1.5 * size, x + size, y - 1.5 * size, colour);
}

void DrawSmallArrowYPos(platform::DrawSurface &s, int colour, double x, double y)
{
    // From (10, 20) the stem ends at (10, 25) and the barbs lie at (9, 23) and (11, 23).
    s.line(x, y, x, y + 5, colour);
    s.lineTo(x - 1, y + 3, colour);
    s.lineTo(x + 1, y + 3, colour);
    s.lineTo(x, y + 5, colour);
}

void DrawSmallArrowYNeg(platform::DrawSurface &s, int colour, double x, double y)
{
    s.line(x, y, x, y - 5, colour);
    s.lineTo(x - 1, y - 3, colour);
    s.lineTo(x + 1, y - 3, colour);
    s.lineTo(x, y - 5, colour);
}

void DrawArcColumn(platform::DrawSurface &s, double x, double yFrom, double yTo, double radius, int colour)
{
    // The limit is rounded to float like the counter, so both sides of the comparison have the
    // same precision. From 0 to 5 the arcs stand at 0, 2 and 4.
    const float last = static_cast<float>(yTo);
    for (float y = static_cast<float>(yFrom); y <= last; y += 2.0f)
        s.arc(x, y, radius, colour, 4.3, 5.1, 1.05);
}

void DrawArcRow(platform::DrawSurface &s, double xFrom, double xTo, double y, double radius, int colour)
{
    const float last = static_cast<float>(xTo);
    for (float x = static_cast<float>(xFrom); x <= last; x += 5.0f)
        s.arc(x, y, radius, colour, 2.2, 4.1);
}

} // namespace zemlo::geometry
