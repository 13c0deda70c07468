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
    // The block's cycles that the threshold keeps from growing the crack
    // here: where this changes between two cracks, a cycle starts (or
    // stops) growing it somewhere between them.
    std::size_t belowThreshold = 0;
};

// The block's cycles (EquivalentBlockCycles) of one run, and their growth at
// a point of the crack front.
class EquivalentBlock {
public:
    // Takes the block's cycles as ComputeEquivalentStress left them, with
    // the law, the mean-stress option and the threshold of the run.
    explicit EquivalentBlock(const model::ProgramState &s);
    // The same for the given cycles of a block.
    EquivalentBlock(const model::ProgramState &s, std::vector<BlockCycle> cycles);

    // The mean growth per cycle of the block at a point whose K per unit
    // load (with the load scale and the zone factor) is unitK and whose
    // residual K is kRes. Each cycle takes its own Kmin and Kmax, the range
    // and ratio the mean-stress option gives them, the mean-stress factor,
    // the threshold tests of a single cycle and the growth law, as a
    // cycle-by-cycle step takes it; a cycle whose total Kmax or range is
    // not above zero grows nothing. The sum is divided by the block's cycles
    // (GrowthLoop.cyclesPerBlock). The segment constants of the last cycle
    // go into GrowthStep.
    BlockGrowthAtPoint growthAt(const model::ProgramState &s, model::GrowthStep &st, double unitK,
                                double kRes) const;

    // Whether the block's cycles differ from one another, so that their
    // order within the block can matter (a block of one cycle, or of one
    // cycle repeated, has none).
    bool cyclesDiffer() const;

    // The cycles a point's growth goes through.
    std::size_t cycleCount() const { return cycles_.size(); }
    // The block's cycles in the order the loading takes them (each with
    // how often it comes in a row).
    const std::vector<BlockCycle> &cycles() const { return cycles_; }

private:
    // Without a residual K, a law of one power n scales every cycle's growth
    // by (K per unit stress)^n and its threshold ranges by K per unit
    // stress: the cycles are kept by their threshold range at unit K,
    // largest first, with the sums of their growth at unit K, so that a
    // step finds the cycles above the threshold and their growth at once.
    struct Scaled {
        double thresholdRange; // the smaller of the two ranges the threshold tests
        double growthSum;      // growth at unit K of this cycle and all before it, mm per block
    };
    BlockGrowthAtPoint scaledGrowthAt(const model::ProgramState &s, double perStress) const;

    std::vector<BlockCycle> cycles_;
    std::vector<Scaled> scaled_;
    bool onePower_ = false;      // the law has one power: scaled_ holds the cycles
    double largestStress_ = 0.0; // the largest sMax of the block
    double counted_ = 0.0;       // the cycles of the block
    float exponent_ = 0.0f;
};

// The driving value of the equivalent cycle of ratio 0 whose growth by the
// Paris form C Y^n (C = RunMaterial.effectiveC, n = RunMaterial.n) is the
// mean growth per cycle `perCycle` (mm): (perCycle / 1000 / C)^(1/n).
double EquivalentDrivingValue(const model::ProgramState &s, double perCycle);

} // namespace zemlo::engine
