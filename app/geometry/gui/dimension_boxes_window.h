#pragma once
// The dimension boxes txt_geom(0..6) of the second window bound to their
// controller: GotFocus, the arrow keys and LostFocus with its refusal, which
// keeps the typed text in the box.
#include "geometry/dimension_boxes.h"

#include <QObject>

class QMainWindow;

namespace zemlo::geometry::gui {

class DimensionBoxesWindow : public QObject {
public:
    // Owned by the window.
    DimensionBoxesWindow(QMainWindow &show, model::ProgramState &state);
    DimensionBoxes &boxes() { return boxes_; }

private:
    bool leaving_ = false; // inside LostFocus: a refusal takes the focus back itself
    DimensionBoxView view_;
    DimensionBoxes boxes_;
};

} // namespace zemlo::geometry::gui
