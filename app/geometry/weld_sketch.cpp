#include "geometry/weld_sketch.h"

namespace zemlo::geometry {

// The weld itself is not drawn yet: the plate, its dimensions and loads stand
// alone until the welded-joint sketch is built here.
void DrawWeldJoint(platform::DrawSurface &, model::ProgramState &, SketchView &, int, int, int) {}

} // namespace zemlo::geometry
