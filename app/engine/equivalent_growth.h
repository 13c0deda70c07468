#pragma once
// The growth that the block's cycles give at one crack-front point, cycle by
// cycle at a crack held where it is: what the crack increments grow the
// crack by, and what the fast simulation's equivalent cycle stands for.
#include "engine/context.h"
#include "engine/loading_sequence.h"

#include <vector>

namespace zemlo::engine {

struct BlockGrowthAtPoint {
    // Mean growth per load cycle of the block, mm.
    double perCycle = 0.0;
    // The largest total Kmax of the block's cycles (0 when no cycle loads
    // the point).
    double kMaxTotal = 0.0;
    // The Forman rate of a cycle has no bound at this crack: it breaks.
    bool unbounded = false;
};

// The mean growth per cycle of the block at a point whose K per unit load
// (with the load scale and the zone factor) is unitK and whose residual K is
// kRes. Each of the block's cycles takes its own Kmin and Kmax, the range and
// ratio the mean-stress option gives them, the mean-stress factor, the
// threshold tests of a single cycle and the growth law, as a cycle-by-cycle
// step takes it; a cycle whose total Kmax or range is not above zero grows
// nothing. The sum is divided by the block's cycles (GrowthLoop.cyclesPerBlock).
// The segment constants of the last cycle go into GrowthStep.
BlockGrowthAtPoint MeanCycleGrowth(const model::ProgramState &s, const std::vector<BlockCycle> &cycles,
                                   model::GrowthStep &st, double unitK, double kRes);

// The driving value of the equivalent cycle of ratio 0 whose growth by the
// Paris form C Y^n (C = RunMaterial.effectiveC, n = RunMaterial.n) is the
// mean growth per cycle `perCycle` (mm): (perCycle / 1000 / C)^(1/n).
double EquivalentDrivingValue(const model::ProgramState &s, double perCycle);

} // namespace zemlo::engine
