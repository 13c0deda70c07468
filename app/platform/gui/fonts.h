#pragma once
// The fonts the windows were designed with, mapped to installed fonts of
// similar metrics. Only the DejaVu families are sure to be installed:
//   "MS Sans Serif", "Microsoft Sans Serif", "Arial", "Helvetica"
//                                 -> DejaVu Sans, condensed (closest widths)
//   "Times New Roman"             -> DejaVu Serif, condensed
//   "Courier New", "Courier"      -> DejaVu Sans Mono
//   "Symbol"                      -> DejaVu Sans, with the Symbol letters
//                                    turned into Greek (symbolText)
#include "platform/drawing/surface.h"

#include <QFont>
#include <QString>

namespace zemlo::platform::gui {

// A font of the given design name, size in points and style.
QFont designFont(const QString &name, double points, bool bold = false, bool italic = false);
QFont designFont(const SurfaceFont &font);
// Letters typed in the Symbol font shown as the Greek letters it draws
// ("Q" is a capital theta, "q" a small theta, "s" sigma, "D" Delta, ...).
QString symbolText(const QString &text);

} // namespace zemlo::platform::gui
