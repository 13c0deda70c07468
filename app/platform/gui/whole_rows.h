#pragma once
// A list box that shows whole rows: its height is cut down to the rows that
// fit in it, so that no row shows half at its foot (the list box of the old
// platform kept to whole rows so).
class QListWidget;

namespace zemlo::platform::gui {

// `list` keeps to whole rows while it lives, whatever size it is given.
void showWholeRows(QListWidget *list);

} // namespace zemlo::platform::gui
