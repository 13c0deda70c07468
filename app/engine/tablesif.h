#pragma once
// Stress intensity factors of the two-parameter cycle-by-cycle model: the
// value that the crack-loading (or K-) table and the residual-stress table
// give over one material block at the crack tip, and the residual stress
// intensity factor of a kalvet residual-stress object.
#include "engine/context.h"

namespace zemlo::engine {

// a: crack-tip position in mm; b: replaced by the geometry's reference length;
// s: stress that multiplies the crack-loading value; sRes: factor of the
// residual-stress value; k: read (K-table) and written.
void ComputeTableSif(const model::ProgramState &state, float a, float b, float s, float sRes, double &k);

// One step of the residual-stress object behind handle; a and r in mm.
void ComputeResidualSif(EngineContext &ctx, model::KalvetHandle handle, double a, double kMax, double kMin,
                        double prevKMax, double prevKMin, double youngsModulus, double poissonRatio,
                        double cyclicCoefficient, double cyclicExponent, double cyclicYieldStress, double r,
                        double &k);

} // namespace zemlo::engine
