#pragma once
// Inverse growth laws for the whole-block steps, and the K/Kc bar of the
// progress panel.
#include "engine/engine_host.h"
#include "model/state.h"

namespace zemlo::engine {

// The stress range per unit K that grows the crack by d mm over n cycles
// under the Forman law (C, n and Kc of RunMaterial): the first of x0, 0.995 x0,
// 0.995^2 x0, ... from the Paris-type start x0 that gives at least that growth.
float SolveFormanRange(const model::ProgramState &state, double r, double d, float cycles, float k);

// The same for the two-parameter law with the residual-stress K kRes and the
// constants C and n of the current segment; the segment follows the driving
// value (the range when r is not 0) until its exponent stops falling. r is
// the ratio Kmin/Kmax of the load K (without kRes) that the range goes with:
// the cycle's total Kmax is range / (1 - r) + kRes. R of 1 or above raises
// an arithmetic error.
float SolveTwoParamRange(const model::ProgramState &state, double r, double d, float cycles, float k, float kRes,
                         float g, double c, float n);

// Draws how close the larger of the two crack-front Kmax is to Kc.
void DrawKcProgressBar(EngineHost &host, const model::ProgramState &state, double &kA, double &kC);

} // namespace zemlo::engine
