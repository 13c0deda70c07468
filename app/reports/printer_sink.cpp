/*
 * Prints ready-made text line by line, carrying the print position in the surface's own currentX
 * and currentY, so that page breaks fall between lines.
 */
#include "reports/printer_sink.h"

namespace zemlo::reports {

void PrintTextLines(platform::DrawSurface &printer, const std::string &text, const platform::SurfaceFont &font,
                    double startY)
{
    printer.font = font;
    printer.currentX = printer.scaleLeft();
    printer.currentY = startY;
    const double bottom = printer.scaleTop() + printer.scaleHeight();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t stop = text.find("\r\n", pos);
        // Text after the last CR LF is printed too, while a closing CR LF adds no empty line.
        const bool last = stop == std::string::npos;
        if (last)
            stop = text.size();
        const std::string lineText = text.substr(pos, stop - pos);
        pos = last ? text.size() : stop + 2;
        // An empty line is measured as one blank, so it counts at the page bottom.
        const double h = printer.textHeight(lineText.empty() ? std::string(" ") : lineText);
        if (printer.currentY + h > bottom) {
            printer.newPage();
            printer.currentY = printer.scaleTop();
        }
        printer.currentX = printer.scaleLeft();
        printer.print(lineText, true);
    }
}

} // namespace zemlo::reports
