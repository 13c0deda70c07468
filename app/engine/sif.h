#pragma once
// The stress intensity factor dispatcher: K and the geometry factor F at the
// deepest point A and the surface point C of the current crack, per unit of
// the stress distribution as the tables hold it.
#include "engine/context.h"

namespace zemlo::engine {

// Zeroes its six outputs, then evaluates the solution of the current component
// class and crack case for the crack loading and, when residual stress is
// accounted, for the residual-stress table (whose geometry factors then replace
// those of the crack loading).
void ComputeSif(EngineContext &ctx, double a, double &residualKA, double &kA, double &residualKC, double &kC,
                double &fA, double &fC);

// Geometry factor of the plate edge crack read from a K-table (F against crack
// size, positions in mm or relative to dim1 when relative is 1). Writes fA and
// kA only when a lies inside the table, and says whether it did (a at or
// beyond the last point is not inside); aspect and dim2 are not read.
// ComputeSif refuses a crack outside the table with a message instead of
// going on with K = 0.
bool InterpolateKTable(double a, double aspect, double dim1, double dim2, double &kA, double &fA, double &kC,
                       double &fC, const model::TableArray &positions, const model::TableArray &values,
                       std::int16_t pointCount, std::int16_t relative);

} // namespace zemlo::engine
