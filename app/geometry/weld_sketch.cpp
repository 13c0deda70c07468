#include "geometry/weld_sketch.h"

#include "geometry/weld_scf.h"

namespace zemlo::geometry {

// The weld itself is not drawn yet: the plate, its dimensions and loads stand
// alone until the welded-joint sketch is built here.
// The Mk coefficients and the calculated Kt of the joint drawn are kept up to
// date on every draw: the computation reads them.
void DrawWeldJoint(platform::DrawSurface &, model::ProgramState &state, SketchView &, int, int, int)
{
    UpdateWeldScf(state, state.displayGeometry.weldType);
}

} // namespace zemlo::geometry
