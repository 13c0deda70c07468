#pragma once
// What the files of the controls share among themselves: the rounding of
// twips to pixels, the frame that a window manager draws round a window, the
// placing of a control or a window by its twips, and the watch a one-line
// box keeps on the text the program wrote into it.
#include <QMargins>

class QLineEdit;
class QWidget;

namespace zemlo::platform::gui::detail {

int toPixels(float twips);
// An X display on which no window manager runs: no window of the program is
// ever framed there (false off X, where the platform says what it frames).
bool unframedDisplay();
QMargins frameOf(const QWidget *w);
QMargins expectedFrameOf(const QWidget *w);
// Places and sizes `w` by its twips; a window through its frame fit.
void applyGeometry(QWidget *w);
void rememberWrittenText(QLineEdit *e);
// No other program holds the X keyboard: it is in a window of this one, in
// none (the window that had it closed and the window manager has not given
// it on yet) or in the window manager's own. False off X.
bool keyboardWithNoOtherProgram();

} // namespace zemlo::platform::gui::detail
