#pragma once
// The welded-joint sketch: the weld, the crack and their dimensions, drawn
// over the plate that DrawGeometry has drawn.
#include "geometry/sketch_view.h"
#include "model/state.h"
#include "platform/surface.h"

namespace zemlo::geometry {

void DrawWeldJoint(platform::DrawSurface &surface, model::ProgramState &state, SketchView &view, int crackColour,
                   int outlineColour, int fillColour);

} // namespace zemlo::geometry
