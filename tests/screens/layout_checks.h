#pragma once
// Checks of a window as an X server shows it: every visible control inside
// its container, no two visible siblings over each other (except the
// overlays the design places on purpose), every caption wide and high enough
// for its font, and every control where its twip geometry says.
#include <QImage>
#include <QString>
#include <QWidget>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zemlo::screens {

// Sibling pairs that lie over each other by design, by object name.
using Overlays = std::set<std::pair<std::string, std::string>>;

struct LayoutFault {
    std::string what;
};

// All faults of the visible controls under `top` (its own frame excluded).
std::vector<LayoutFault> layoutFaults(QWidget *top, const Overlays &overlays);

// The window as the screen shows it, saved as `file` in the suite's folder
// (ZEMLO_SCREENSHOT_DIR, else a folder under the system's temporary folder
// named after the screen size); returns the image.
QImage saveScreenshot(QWidget *window, const QString &file);

// The folder the screenshots go to.
QString screenshotFolder();

} // namespace zemlo::screens
