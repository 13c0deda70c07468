/*
 * Fits a text into a given width on a surface, by breaking it at blanks over several lines or by
 * shrinking the font. Each trial size is set on the surface's own font and measured there, so the
 * functions put the caller's font back before they return. Widths and heights are compared without
 * their sign, since a scale axis may run backwards.
 */
#include "platform/drawing/surface_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zemlo::platform {

namespace {

// The text broken at blanks into lines no wider than `width` (a word wider
// than that stands alone on its line).
std::vector<std::string> brokenLines(DrawSurface &s, const std::string &text, double width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a further blank, find gives npos and the minimum makes the word run to the end
        // of the text; stepping past it then ends the loop.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && std::abs(s.textWidth(longer)) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    // An empty text still gives one empty line.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

void printWithin(DrawSurface &s, double left, double top, double width, double roomTop, double bottom,
                 const std::string &text, double smallest)
{
    s.currentX = left;
    s.currentY = top;
    if (std::abs(s.textWidth(text)) <= width) {
        s.print(text, true);
        return;
    }
    const SurfaceFont original = s.font;
    const double room = std::abs(roomTop - bottom);
    const double least = original.size * smallest;
    std::vector<std::string> lines;
    for (;;) {
        lines = brokenLines(s, text, width);
        double widest = 0;
        for (const std::string &l : lines)
            widest = std::max(widest, std::abs(s.textWidth(l)));
        // Both measures are taken anew at each size, since a smaller font also changes where the
        // lines break.
        const bool fits = widest <= width && static_cast<double>(lines.size()) * std::abs(s.textHeight(text)) <= room;
        if (fits || s.font.size <= least)
            break;
        // The last step is cut to the lower bound: from 8.25 at 0.6 the sizes run 7.75, 7.25 and
        // so on to 5.25, then 4.95.
        s.font.size = std::max(least, s.font.size - 0.5);
    }
    s.currentY = roomTop;
    for (const std::string &l : lines) {
        // Print moves the current point to the left edge of the next line, so each line needs its
        // x set again.
        s.currentX = left;
        s.print(l, true);
    }
    s.font = original;
}

double sizeToFit(DrawSurface &s, double width, const std::string &text)
{
    const double wide = std::abs(s.textWidth(text));
    // A width that is zero, negative or not a number leaves the size alone.
    if (wide <= width || !(width > 0))
        return s.font.size;
    // The size in proportion first, then down in small steps until the
    // measured text fits (a font's widths are not quite in proportion).
    const SurfaceFont original = s.font;
    constexpr double kSmallestSize = 1.0;
    s.font.size = std::max(kSmallestSize, original.size * width / wide);
    while (std::abs(s.textWidth(text)) > width && s.font.size > kSmallestSize)
        s.font.size = std::max(kSmallestSize, s.font.size - 0.25);
    const double size = s.font.size;
    s.font = original;
    return size;
}

void printOnOneLine(DrawSurface &s, double left, double top, double width, const std::string &text)
{
    const SurfaceFont original = s.font;
    s.font.size = sizeToFit(s, width, text);
    s.currentX = left;
    s.currentY = top;
    s.print(text, true);
    s.font = original;
}

} // namespace zemlo::platform
