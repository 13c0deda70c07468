#pragma once
// The fast simulation of a Monte Carlo run.
//
// The nominal pass grows in full, as in the full simulation. Then one quiet
// pass records the growth path over the whole range any later pass can
// reach: from the smallest initial crack a sample may hold to the largest
// crack, with the threshold and the toughness neglected. It keeps the load
// cycles at each crack and the mean growth per cycle of the block there.
// A later pass then follows that path: at each crack its growth per cycle
// is the recording's times the ratio of the block's growth by the pass's
// own constants (C, n, the loading scale, its threshold and toughness) to
// the block's growth by the recording's, each cycle of the block with its
// own K. So the pass's cycles over a stretch of the path are the recorded
// cycles over it times the inverse ratio; its threshold and toughness are
// tested along the way.
//
// A pass the path cannot stand for is grown in full: one that starts below
// the path, stops growing on the way, leaves the allowed crack shape, runs
// past the end of the path, or ends within a small margin of its target
// (breaking close to the target life, where a cycle decides the status).
// Where the path would cost more than growing the passes, none is recorded
// and every pass is grown in full.
#include "engine/context.h"
#include "engine/equivalent_growth.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace zemlo::engine {

// The block of cycles whose growth the passes of a fast simulation compare:
// the block's equivalent cycles for crack increments and "Equiv. Stress",
// otherwise the cycles that the steps take (the rising pairs of a history's
// reversals, a spectrum's levels, the constant cycle). Taken at the start of
// a pass, before the run replaces its loading.
EquivalentBlock FastSimulationBlock(const model::ProgramState &s);

// Keeps the recorded path while the recording pass grows, and counts the
// steps of every pass grown.
class FastHistoryRecorder {
public:
    // A fresh pass: a new path when the pass records one.
    void start(model::ProgramState &s);
    // Before a step's update: the first point, at the initial crack.
    void beforeUpdate(EngineContext &ctx);
    // After a step's update, at the pass's load cycles: a point once the
    // crack has grown by a small part since the last one. A recording that
    // has taken its budget of steps is stopped.
    void afterUpdate(EngineContext &ctx, double cycles);
    // The end of the pass, with its load cycles.
    void finish(EngineContext &ctx, double cycles);

private:
    void record(EngineContext &ctx, double cycles);
    std::optional<EquivalentBlock> block_;
};

// A pass of a fast simulation along the recorded path: sets Crack.depth,
// GrowthLoop.cycles (load cycles, GrowthLoop.countsPerCycle 1) and
// RunResult.status as the pass's end would, for a final crack (the life to
// it) or a final life (the crack at it; a crack that fails first is at its
// largest size). False, with the state as it found it, when the path cannot
// stand for the pass: it is then grown in full.
bool FastSimulationFromHistory(EngineContext &ctx);

// The fast simulation as the run driver sees it: once after the nominal
// pass, then once for each later pass.
class FastSimulator {
public:
    // Runs one pass of the engine (the same call the full simulation makes).
    using PassRunner = std::function<void()>;

    explicit FastSimulator(model::ProgramState &s) : s_(s) {}

    // After the nominal pass: records the path for the `passes` passes to
    // come, unless growing them costs less. Every field the recording
    // changes is put back; a Break pressed meanwhile is kept.
    void afterNominal(const PassRunner &run, std::int32_t passes);
    // One later pass: along the path where it holds, else grown in full
    // (counted when it comes to the growth: a crack below its threshold
    // crack ends before). True when the pass followed the path.
    bool pass(const PassRunner &run);
    // The later passes so far: along the path, grown in full, and ended
    // before any growth (their crack below their threshold crack).
    std::int32_t followedPath() const { return followedPath_; }
    std::int32_t grownInFull() const { return grownInFull_; }
    std::int32_t stoppedAtThreshold() const { return stoppedAtThreshold_; }

private:
    model::ProgramState &s_;
    std::int32_t followedPath_ = 0;
    std::int32_t grownInFull_ = 0;
    std::int32_t stoppedAtThreshold_ = 0;
};

} // namespace zemlo::engine
