#pragma once
// The program's colours are integers red + 256 * green + 65536 * blue.
#include <QColor>

namespace zemlo::platform::gui {

inline QColor toQColor(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline int fromQColor(const QColor &c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

} // namespace zemlo::platform::gui
