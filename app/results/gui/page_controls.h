#pragma once
// What the result pages of form_show do alike to the window: take the main
// window's size and place, place a frame or picture in twips, and put a
// panel separator DMline(i) at a height of pic_diag1's user scale.
#include <string>

class QRect;
class QWidget;

namespace zemlo::model {
struct ResultsMenuState;
} // namespace zemlo::model

class QMainWindow;
namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::results::gui {

// form_show over the main window, its client area on the main window's.
void matchMainWindow(platform::gui::ProgramWindows &forms, int backColour);
// form_show at `outer` (its outer place and size, the frame included), its
// client area laid out to it at once, also while the window is hidden: the
// drawing that follows reads the client's size. Both keep that size when the
// window manager frames the window.
void placeShowWindow(QMainWindow &show, const QRect &outer);
// The items of the Print menu of form_show as the menu state sets them
// (a value below 0 leaves an item as it is).
void applyResultsMenu(QMainWindow &show, const model::ResultsMenuState &menu);
// A control of form_show by its name ("lab_geom(2)"); "form_show" is the window.
QWidget *showControl(QMainWindow &show, const std::string &name);
// The caption of a frame (group box); empty for another control.
std::string frameCaption(QWidget *frame);
void setFrameCaption(QWidget *frame, const std::string &caption);
// The cross-hair pointer or the default one, with the picture's tool tip.
void setDiagramPointer(QWidget *picture, bool crosshair, const std::string &toolTip);
// Print > Print Screen > "to &Printer" of form_show.
void enablePrintForm(QMainWindow &show);
// A picture box placed this way resizes its page at once.
void placeInTwips(QWidget *w, float left, float top, float width, float height);
// x2 < 0 keeps the designed right end.
void placePanelLine(QMainWindow &show, int index, double x2, double y);
// The numeric lists of form_show: the heading Label1 and the rows of List1
// in one fixed-pitch font of the heading's size (`points` when the heading's
// font is unreadably small), the heading's text starting where the rows'
// text starts, so that the columns of the rows stand under their titles.
void alignListHeading(QMainWindow &show, float points);

} // namespace zemlo::results::gui
