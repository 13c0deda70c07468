#pragma once
// A box or label narrower than its text shows the whole text as its tool
// tip; one that shows its text whole shows no tip of its own making.
class QWidget;

namespace zemlo::platform::gui {

// Gives `w` (a QLineEdit or a QLabel) that tip while it lives.
void showWholeTextWhenCut(QWidget *w);

// Whether `w` shows its text cut (wider than the room the control gives it).
bool textIsCut(const QWidget *w);

} // namespace zemlo::platform::gui
