#pragma once
// The fast simulation's passes from the nominal pass's growth history.
//
// The nominal pass grows its crack in full and keeps its history: the load
// cycles at each crack and the mean growth per cycle of the block there by
// the nominal constants. A sampling pass then grows its crack along that
// history: at each crack its growth per cycle is the nominal pass's times
// the ratio of the block's growth by the pass's own constants (C, n, the
// threshold, the toughness, the loading scale) to the block's growth by the
// nominal ones, each cycle of the block with its own K. So the pass's
// cycles over a stretch of the history are the nominal cycles over it times
// the inverse ratio; a crack below the pass's threshold stops growing, and a
// crack whose Kmax reaches the pass's toughness breaks.
#include "engine/context.h"
#include "engine/equivalent_growth.h"

#include <optional>

namespace zemlo::engine {

// The block of cycles whose growth the passes of a fast simulation compare:
// the block's equivalent cycles for crack increments and "Equiv. Stress",
// otherwise the cycles that the steps take (the rising pairs of a history's
// reversals, a spectrum's levels, the constant cycle). Taken at the start of
// a pass, before the run replaces its loading.
EquivalentBlock FastSimulationBlock(const model::ProgramState &s);

// Keeps the growth history of the nominal pass of a fast simulation.
class FastHistoryRecorder {
public:
    // A new history, taken by the block of the pass's loading as it starts.
    void start(const model::ProgramState &s);
    bool active() const { return block_.has_value(); }
    // Before a step's update: the first point, at the initial crack.
    void beforeUpdate(EngineContext &ctx);
    // After a step's update, at the pass's load cycles: a point once the
    // crack has grown by a small part since the last one.
    void afterUpdate(EngineContext &ctx, double cycles);
    // The end of the pass, with its load cycles.
    void finish(EngineContext &ctx, double cycles);

private:
    void record(EngineContext &ctx, double cycles);
    std::optional<EquivalentBlock> block_;
};

// A sampling pass of a fast simulation from the nominal pass's history: sets
// Crack.depth, GrowthLoop.cycles (load cycles, GrowthLoop.countsPerCycle 1)
// and RunResult.status as the pass's end would, for a final crack (the life
// to it) or a final life (the crack at it; a crack that fails first is at
// its largest size). False when there is no history to go by.
bool FastSimulationFromHistory(EngineContext &ctx);

} // namespace zemlo::engine
