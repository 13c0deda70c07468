#pragma once
// The welded-joint sketch: the attachment, the welds, the crack and their
// dimensions, drawn over the plate that DrawGeometry has drawn, as its last
// step. The weld dimensions and Kt are printed beside the sketch in the main
// window and on paper, and go into the labelled boxes of the geometry view on
// the screen. Drawing a cover plate, stiffener or gusset also brings the
// joint's calculated Kt and the weld-toe Mk coefficients up to date; in the
// geometry view the Kt kept is the one its box shows.
#include "geometry/sketch_view.h"
#include "model/state.h"
#include "platform/drawing/surface.h"

namespace zemlo::geometry {

void DrawWeldJoint(platform::DrawSurface &surface, model::ProgramState &state, SketchView &view, int crackColour,
                   int lineColour, int fillColour);

} // namespace zemlo::geometry
