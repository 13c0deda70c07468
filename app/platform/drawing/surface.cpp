/*
 * Turns drawing calls in user coordinates into DrawOp records and hands them to render, after the
 * recorder if one is set. A shape call copies the current colours, fill and pen settings into the
 * op, adds user and device coordinates and moves the pen (currentX, currentY), from which lineTo
 * and print continue. The remaining functions measure text in scale units, sort pages by shape and
 * limit the marks in a row.
 */
#include "platform/drawing/surface.h"

#include <cmath>

namespace zemlo::platform {

// The extents keep their sign: y1 above y2 gives a negative height and an axis that grows upward.
// An extent of zero becomes 1 because the conversions divide by it.
void DrawSurface::scale(double x1, double y1, double x2, double y2)
{
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
    if (scaleWidth_ == 0)
        scaleWidth_ = 1;
    if (scaleHeight_ == 0)
        scaleHeight_ = 1;
}

void DrawSurface::resetScale()
{
    double tpp = twipsPerPixel();
    scaleLeft_ = 0;
    scaleTop_ = 0;
    scaleWidth_ = deviceWidth() * tpp;
    scaleHeight_ = deviceHeight() * tpp;
    if (scaleWidth_ == 0)
        scaleWidth_ = 1;
    if (scaleHeight_ == 0)
        scaleHeight_ = 1;
}

double DrawSurface::toDeviceX(double x) const { return (x - scaleLeft_) / scaleWidth_ * deviceWidth(); }
// With top 6000, height -8000 and 400 device pixels, y = 0 gives (0 - 6000) / -8000 x 400 = 300,
// three quarters down.
double DrawSurface::toDeviceY(double y) const { return (y - scaleTop_) / scaleHeight_ * deviceHeight(); }

int DrawSurface::colourAt(double x, double y)
{
    const double px = std::floor(toDeviceX(x)), py = std::floor(toDeviceY(y));
    // Floor has made -0.5 into -1, which is outside, where a bare cast would give pixel 0. The
    // negated test also turns away a NaN before the cast.
    if (!(px >= 0 && py >= 0 && px < deviceWidth() && py < deviceHeight()))
        return backColour;
    return pixelColour(static_cast<int>(px), static_cast<int>(py));
}

// Scaled by the x axis only; fabs keeps the radius positive when that axis is reversed.
double DrawSurface::radiusToDevice(double r) const { return std::fabs(r / scaleWidth_ * deviceWidth()); }

DrawOp DrawSurface::makeOp(DrawOp::Kind kind, int colour) const
{
    DrawOp op;
    op.kind = kind;
    op.colour = colour < 0 ? foreColour : colour;
    op.fillColour = fillColour;
    op.fillStyle = fillStyle;
    op.drawWidth = drawWidth < 1 ? 1 : drawWidth;
    op.drawStyle = drawStyle;
    op.font = font;
    return op;
}

void DrawSurface::dispatch(const DrawOp &op)
{
    if (recorder_)
        recorder_->push_back(op);
    render(op);
}

void DrawSurface::clear()
{
    DrawOp op = makeOp(DrawOp::Kind::Clear, backColour);
    currentX = scaleLeft_;
    currentY = scaleTop_;
    dispatch(op);
}

void DrawSurface::line(double x1, double y1, double x2, double y2, int colour)
{
    DrawOp op = makeOp(DrawOp::Kind::Line, colour);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.dx1 = toDeviceX(x1), op.dy1 = toDeviceY(y1), op.dx2 = toDeviceX(x2), op.dy2 = toDeviceY(y2);
    currentX = x2;
    currentY = y2;
    dispatch(op);
}

void DrawSurface::lineTo(double x2, double y2, int colour) { line(currentX, currentY, x2, y2, colour); }

void DrawSurface::box(double x1, double y1, double x2, double y2, int colour, bool filled)
{
    DrawOp op = makeOp(DrawOp::Kind::Box, colour);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.dx1 = toDeviceX(x1), op.dy1 = toDeviceY(y1), op.dx2 = toDeviceX(x2), op.dy2 = toDeviceY(y2);
    op.filledWithLineColour = filled;
    currentX = x2;
    currentY = y2;
    dispatch(op);
}

void DrawSurface::circle(double x, double y, double r, int colour) { arc(x, y, r, colour, 0, 0, 1); }

void DrawSurface::ellipse(double x, double y, double r, int colour, double aspect)
{
    arc(x, y, r, colour, 0, 0, aspect);
}

void DrawSurface::arc(double x, double y, double r, int colour, double start, double end, double aspect)
{
    DrawOp op = makeOp(DrawOp::Kind::Circle, colour);
    op.x1 = x, op.y1 = y, op.r = r;
    op.dx1 = toDeviceX(x), op.dy1 = toDeviceY(y);
    if (aspect <= 0)
        aspect = 1;
    double rd = radiusToDevice(r);
    // The longer half-axis keeps the radius: for 100 pixels, aspect 0.5 gives 100 by 50 and aspect
    // 2 gives 50 by 100.
    if (aspect < 1) {
        op.rx = rd;
        op.ry = rd * aspect;
    } else {
        op.rx = rd / aspect;
        op.ry = rd;
    }
    op.aspect = aspect;
    op.arc = !(start == 0 && end == 0);
    // The signs are read before fabs drops them; an angle of 0 counts as unsigned, so it cannot
    // set a pie flag.
    op.pieStart = start < 0;
    op.pieEnd = end < 0;
    op.start = std::fabs(start);
    op.end = std::fabs(end);
    currentX = x;
    currentY = y;
    dispatch(op);
}

void DrawSurface::pset(double x, double y, int colour)
{
    DrawOp op = makeOp(DrawOp::Kind::Point, colour);
    op.x1 = x, op.y1 = y;
    op.dx1 = toDeviceX(x), op.dy1 = toDeviceY(y);
    currentX = x;
    currentY = y;
    dispatch(op);
}

void DrawSurface::print(const std::string &text, bool newLine)
{
    DrawOp op = makeOp(DrawOp::Kind::Text, -1);
    op.text = text;
    op.x1 = currentX, op.y1 = currentY;
    op.dx1 = toDeviceX(currentX), op.dy1 = toDeviceY(currentY);
    double w = 0, h = 0;
    // An empty text is measured as a space, so a bare line break still moves by a full line; its
    // width is then set back to 0.
    measure(text.empty() ? std::string(" ") : text, font, w, h);
    if (text.empty())
        w = 0;
    dispatch(op);
    if (newLine) {
        currentX = scaleLeft_;
        currentY += h / deviceHeight() * scaleHeight_;
    } else {
        currentX += w / deviceWidth() * scaleWidth_;
    }
}

double DrawSurface::textWidth(const std::string &text)
{
    double w = 0, h = 0;
    measure(text, font, w, h);
    return w / deviceWidth() * scaleWidth_;
}

double DrawSurface::averageCharPixels(const SurfaceFont &f)
{
    double w = 0, h = 0;
    measure("x", f, w, h);
    return w;
}

double DrawSurface::averageCharWidth() { return averageCharPixels(font) / deviceWidth() * scaleWidth_; }

void DrawSurface::tab(int column)
{
    if (column < 1)
        column = 1;
    // Columns count from x = 0, and the character width carries the sign of the scale, so column 3
    // lies two widths along the axis.
    const double x = (column - 1) * averageCharWidth();
    // Forward is the direction in which the x axis of the scale runs.
    const bool ahead = scaleWidth_ > 0 ? currentX < x : currentX > x;
    if (ahead)
        currentX = x;
}

double DrawSurface::textHeight(const std::string &text)
{
    double w = 0, h = 0;
    measure(text.empty() ? std::string(" ") : text, font, w, h);
    return h / deviceHeight() * scaleHeight_;
}

void DrawSurface::newPage() { dispatch(makeOp(DrawOp::Kind::NewPage, -1)); }

void DrawSurface::endDoc() { dispatch(makeOp(DrawOp::Kind::EndDoc, -1)); }

RecordingSurface::RecordingSurface(double widthPixels, double heightPixels, double twipsPerPixel)
    : width_(widthPixels), height_(heightPixels), twipsPerPixel_(twipsPerPixel)
{
    initScale();
}

void RecordingSurface::measure(const std::string &text, const SurfaceFont &f, double &width, double &height)
{
    double em = f.size * 96.0 / 72.0;
    width = 0.6 * em * static_cast<double>(text.size());
    height = 1.2 * em;
}

PageBand pageBandForRatio(float r) {
    // Ratios from 0.7 up to and including 0.72 are Middle: A4 landscape, 210 / 297 = 0.707, lands
    // there.
    if (r > 0.72f) return PageBand::Upright;
    if (r >= 0.7f) return PageBand::Middle;
    return PageBand::Wide;
}

PageBand pageBandOf(const DrawSurface &surface) {
    const double width = surface.deviceWidth();
    const float r = width > 0 ? static_cast<float>(surface.deviceHeight() / width) : 0.0f;
    return pageBandForRatio(r);
}

int markLimit(const DrawSurface &surface, Axis axis)
{
    const double pixels = axis == Axis::X ? surface.deviceWidth() : surface.deviceHeight();
    // The negated test also catches a NaN, and the cap below keeps the cast within int.
    if (!(pixels >= 1))
        return 1;
    return pixels < 1e9 ? static_cast<int>(pixels) : 1000000000;
}

int markLoopEnd(int first, double last, int limit)
{
    if (!(last >= double(first)))
        return first - 1; // not a number, or a row without marks
    // A row with more marks than the limit is dropped whole, not cut short, since a loop from
    // first to first - 1 never runs. With first 0 and limit 500, last 12.7 ends at 12 but last 600
    // gives -1.
    if (last - double(first) + 1 > double(limit))
        return first - 1;
    return static_cast<int>(last);
}

int markRowEnd(const DrawSurface &surface, Axis axis, int first, double last)
{
    return markLoopEnd(first, last, markLimit(surface, axis));
}

} // namespace zemlo::platform
