#pragma once
// Checks of a window as an X server shows it: every visible control inside
// its container, no two visible siblings over each other (except the
// overlays the design places on purpose), every caption wide and high enough
// for its font, and every control where its twip geometry says.
#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zemlo::screens {

// Sibling pairs that lie over each other by design, by object name.
using Overlays = std::set<std::pair<std::string, std::string>>;

// What the design lets lie over each other, and how far.
struct DesignedLayout {
    // Pairs that may lie over each other anywhere.
    Overlays overlays;
    // Pairs that share a border: they may overlap by no more than the
    // design's 15-twip border times the layout factor, which the screen
    // rounds to at most two pixels.
    Overlays sharedBorders;
    // (label, control): the control lies over the blank end of the label,
    // which it may cover as long as the label's text ends before it.
    Overlays overBlankEnd;
    // Labels whose caption is the user's text (a description): they cut it at
    // their designed width, so only their height has to hold their font.
    std::set<std::string> userText;
};

struct LayoutFault {
    std::string what;
};

// All faults of the visible controls under `top` (its own frame excluded).
std::vector<LayoutFault> layoutFaults(QWidget *top, const DesignedLayout &design);

// A numeric list under its heading, measured in pixels of the screen: the
// heading's titles (parted by two blanks or more) and each row's numbers
// (parted by blanks) at the places their fonts draw them. Every number
// stands under its own title: it starts no further left than its title and
// ends before the next title starts, and each column's leftmost number
// starts where its title starts. The places measured are checked against
// the ink of the first title and the first number on `screen` (the window
// of both as grabbed from the screen).
std::vector<LayoutFault> columnFaults(QLabel *heading, QListWidget *rows, const QImage &screen);

// The window as the screen shows it, saved as `file` in the suite's folder
// (ZEMLO_SCREENSHOT_DIR, else a folder under the system's temporary folder
// named after the screen size); returns the image.
QImage saveScreenshot(QWidget *window, const QString &file);

// The folder the screenshots go to.
QString screenshotFolder();

} // namespace zemlo::screens
