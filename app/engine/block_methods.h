#pragma once
// The two growth methods that do not integrate every load cycle:
// - block repetition integrates the first loading block cycle by cycle and
//   then advances the crack by whole blocks, each grown by the rule that
//   ChooseBlockStep below picks;
// - the crack increment fixes the growth of the controlling crack-front
//   point per step and solves the law for the equivalent cycles it takes.
#include "engine/equivalent_growth.h"
#include "engine/grow_crack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemlo::engine {

inline constexpr std::string_view CapMessageA = "The number of cycles exceeds 100M cycles...";
inline constexpr std::string_view CapMessageC = "The number of cycles exceeds 100M cycles.\nCan't continue...";
inline constexpr std::int32_t CycleCap = 100000000;
// The largest growth of a whole-block step of block repetition, as a part of
// the crack size; a block that would grow the crack more is taken in parts.
inline constexpr double BlockGrowthLimit = 0.01;
// The largest crack increment, as a part of the size of the controlling
// crack-front point, and how closely the growth at an increment's middle
// must follow a power of the crack through the growth at its ends before
// the increment is taken whole (it is halved otherwise).
inline constexpr double IncrementShare = 0.1;
inline constexpr double IncrementTolerance = 2e-3;
// Crack increments near fracture: the part of its way to Kc by which the
// block's largest Kmax, at either point of a crack that grows at two, may
// rise over the growth of one block before the block's average cycle no
// longer stands for its cycles. Beyond it (near a Forman pole the largest
// cycles' rate changes by much within a block, and the average grows the
// point near its pole on while its Kmax creeps just under Kc) the run goes
// on cycle by cycle in the block's order, to its end.
inline constexpr double NearFractureRise = 0.1;
// How near to a block's end (in cycles) a crack increment counts as ending
// there.
inline constexpr double BlockEndSlack = 1e-3;
// The growth of a block, as a part of the crack size at its start, above
// which block repetition takes the next block cycle by cycle too: a life of
// a few such blocks depends on where in the block its largest cycles fall,
// which no range for the whole block can tell (and the whole-block steps
// would be cut into parts anyway).
inline constexpr double ShortLifeBlockGrowth = 0.05;

// The life, in blocks of the loading, below which crack increments cannot
// stand for a block by its average cycle: over so few blocks the life
// depends on where in the block its largest cycles fall, and the crack
// increments, whose equivalent cycle knows no order, come out short of the
// life the block's cycles give in their order (conservative, by up to some
// 15 % on a spectrum of a few blocks). A run whose life is estimated below
// it says so before it grows the crack, and names the method to use.
inline constexpr double ShortLifeBlocks = 50.0;
// The message of such a run, with its estimated life in blocks.
std::string ShortLifeText(double blocks);

// How the whole-block steps of block repetition grow the crack. The choice
// is made in one place, ChooseBlockStep, at every block end.
enum class BlockStep {
    // One range per unit K for both points, solved backwards through the
    // law from the growth of the first block (with the K that stands for
    // that block's whole growth from its start), and again from a block
    // taken with the crack held whenever a cycle's range crosses the
    // threshold.
    SolvedRange,
    // Each point its own solved range: the threshold lets a different
    // number of the block's cycles grow the two points of the crack.
    PointRanges,
    // The block's own cycles, each with its own Kmin, Kmax and ratio, taken
    // at the crack each block end reaches.
    WalkedBlock,
};

// The rule of the whole-block steps: the walked block wherever one range
// cannot stand for the block's cycles as the crack grows (walked), else
// each point's own range where the threshold lets different cycles grow the
// two points (pointsApart), else the one solved range.
BlockStep ChooseBlockStep(bool walked, bool pointsApart);

// The finest crack increment of the crack-increment method (the one a step
// near fracture is halved down to) for a growth of `growth`
// mm from the initial to the final crack: growth / n with n from 1000 halved
// (halves to even) or doubled until it lies between 0.001 and 0.005 mm. The
// halving stops at n = 1 (a growth below 0.001 mm takes one step); a growth
// that is not positive gives 0.
float CrackIncrementFor(double growth);

// The growth loop with all three methods.
class GrowCrackAllMethods : public GrowCrack {
public:
    using GrowCrack::GrowCrack;

protected:
    void setUpCrackIncrement() override;
    Next crackIncrementStep() override;
    Next blockRepetitionBlockEnd() override;
    StepOutcome evaluateStep() override;
    void methodLeaves() override;
    void methodResumes() override;

private:
    // Block repetition: the range per unit K that grows the crack by (dA,
    // dC) over a block at the crack (depth, halfLength), solved at the
    // point with the larger Kmax; with eachPoint also each point's own
    // range from its own growth, which the whole-block steps then take.
    // With a start crack (startDepth > 0) the block grew the crack from it
    // to (depth, halfLength), and a law of one power takes the K that stands
    // for that whole growth (blockUnitK).
    void solveBlockRange(double dA, double dC, double depth, double halfLength, bool eachPoint,
                         double startDepth = 0.0, double startHalfLength = 0.0);

    // The growth of one block at the current crack taken cycle by cycle with
    // the crack held, and the cycles of the block that grow the crack at A
    // and at C (those whose range passes the threshold).
    struct HeldBlock {
        double dA = 0.0;
        double dC = 0.0;
        std::int64_t growingA = 0;
        std::int64_t growingC = 0;
        bool unbounded = false; // a cycle whose Forman rate has no bound
    };
    HeldBlock heldBlockGrowth();
    // Whether one solved range cannot stand for the block's cycles as the
    // crack grows, so that the whole-block steps walk the block: the Forman
    // and two-parameter laws and a Custom law of more than one segment,
    // whose growth over a block is no power of one range (the ratio, Kmax
    // and segment differ from cycle to cycle); and a residual stress field
    // that acts, uniform or not, whose K does not keep one ratio to the
    // load's K as the crack grows (it moves with the geometry, the crack
    // loading and the field itself), so that every cycle's ratio moves.
    bool walksBlock() const;
    // The K per unit load at one point that stands for the growth of a block
    // under a law of exponent n over the crack from (depth0, halfLength0)
    // to (depth1, halfLength1): ((x1 - x0) / integral of dx / k^n)^(1/n)
    // along the path, x the point's own size.
    double blockUnitK(bool atC, double n, double depth0, double halfLength0, double depth1, double halfLength1);
    // The growth of a whole-block step of stepCycles cycles at the K state
    // of the block end: by the solved range, or by the block's own cycles.
    StepOutcome blockStepGrowth();
    // Whether a cycle of the block can start or stop growing the crack as it
    // grows: thresholds in force, a block of cycles that differ (not
    // constant loading), and no crack-tip residual stress (which only a
    // cycle-by-cycle run can follow).
    bool thresholdsCanChange() const;
    // The cycles of the next whole-block step: the rest of the block, or a
    // part of it when the rest would grow the crack by more than
    // BlockGrowthLimit of its size or would pass a stop (fracture, the
    // final crack or the largest crack, the target life).
    std::int32_t cyclesOfBlockStep();
    // Whether the crack grown by (da, dc) from the current one breaks, or
    // has no K (a K-table that ends before it): either way the part of the
    // block that grows it so far is to be shortened. The look-ahead goes no
    // further than the crack at which the run ends, and leaves the crack
    // and the step's K state as they were, also when the K fails.
    // With a share below 1 the crack breaks where its Kmax reaches that
    // share of Kc.
    bool breaksAt(double da, double dc, double share = 1.0);
    bool blockGrowsAtCrack() override;
    // A whole-block step and a crack increment stand for the block's
    // cycles: the block's extremes are the largest of them.
    model::EquivalentCycle stepLargestCycle() override;
    bool stepIsOneCycle() const override { return walking_; }
    // Block repetition: whether a stop of the run (the target life, the
    // final or the largest crack, fracture) may fall within the next block,
    // from the growth (gA, gC) of the block just completed; that block is
    // then grown cycle by cycle from its start, and so is the rest of the
    // run, so that it stops where cycle by cycle stops.
    bool stopWithinNextBlock(double gA, double gC);
    // Goes on cycle by cycle to the end of the run, from the next block's
    // start; nothing when the counter of reversals would overflow.
    std::optional<Next> finishCycleByCycle();
    // The block's extremes as the cycle of the K state of its whole-block
    // steps (in the crack's direction).
    void setBlockExtremes();
    // The growth per cycle at a crack-front point whose K per unit load is
    // k, from the growth `rate` at kRef by the power p of the K ratio.
    static double rateAt(double rate, double kRef, double k, double p);
    // The exponent of a law of one power (the solved ranges).
    double lawPower() const;
    // The crack increments: the block's growth per cycle at both points of
    // the crack grown by (da, dc) from the current one, as the crack update
    // grows it; not known where the crack has no K.
    struct IncrementRates {
        BlockGrowthAtPoint a, c;
        bool known = false;
        double depth = 0.0, halfLength = 0.0; // the crack it was taken at
    };
    IncrementRates incrementRatesAt(double da, double dc);
    // The crack increments: one step's increment, and that increment taken
    // again to end at a target life that it passes.
    class IncrementSearch;
    void fitToTargetLife(IncrementSearch &search);
    // The crack increments: the life, in blocks, from the initial crack to
    // the crack at which the run ends, by the block's growth at the deepest
    // point at crack sizes spaced evenly in their logarithm (the aspect
    // kept); up to where the crack breaks or has no K (a target life does
    // not shorten it). Infinite where a size does not grow.
    double estimatedLifeBlocks();
    // The crack increments near fracture: whether the block's average no
    // longer holds over the next block at the crack (its largest Kmax at
    // either point rises over a block's growth by more than NearFractureRise
    // of its way to Kc, or the crack so grown breaks), and the step of one
    // load cycle of the block in its order, by which the run then goes on.
    bool averageFailsNearFracture(const BlockGrowthAtPoint &atA, const BlockGrowthAtPoint &atC);
    void startWalk();
    Next oneCycleStep();
    // The increment taken again, in proportion, until it takes `left`
    // cycles (within BlockEndSlack); whether it does.
    bool fitToCycles(IncrementSearch &search, double left);

    bool endAtOnce_ = false;
    // The crack increments: the cycles the crack has grown through (not
    // cut to whole cycles), and the growth at the end of the last increment.
    double cyclesGrown_ = 0.0;
    bool knownEnd_ = false;
    IncrementRates known_;
    // The crack increments near fracture: cycle by cycle from here on, the
    // block's cycles in their order, each as a block of its own.
    bool walking_ = false;
    std::vector<EquivalentBlock> walkCycles_;
    std::vector<double> walkEnds_; // the count within the block at which each ends
    // The crack increments: the block's cycles that the equivalent cycle
    // of each step stands for.
    std::optional<EquivalentBlock> block_;
    // Block repetition: whether the range has been solved (the blocks before
    // it ran cycle by cycle); cycles of the current block that its steps
    // have not taken yet (0 at a block end), and the load cycles before
    // that block.
    bool solved_ = false;
    std::int32_t blockLeft_ = 0;
    double blockBase_ = 0.0;
    // The cycles that grew the crack at A and at C when the range was solved.
    std::int64_t growingA_ = -1;
    std::int64_t growingC_ = -1;
    // The rule of the whole-block steps, chosen at each block end, and the
    // growth per cycle of the block walked there under WalkedBlock.
    BlockStep step_ = BlockStep::SolvedRange;
    double walkA_ = 0.0;
    double walkC_ = 0.0;
    bool walkUnbounded_ = false;
    // The K per unit load at both points where the block was walked, how the
    // walked growth follows it (the power of the K ratio between two walks),
    // and the walk before it.
    double walkKA_ = 0.0, walkKC_ = 0.0;
    double walkPowerA_ = 0.0, walkPowerC_ = 0.0;
    double lastWalkA_ = 0.0, lastWalkC_ = 0.0, lastWalkKA_ = 0.0, lastWalkKC_ = 0.0;
    // The crack at the last block end.
    double boundaryDepth_ = 0.0, boundaryHalfLength_ = 0.0;
    // Cycle by cycle from the block in which the run stops: the counts per
    // load cycle of the cycle-by-cycle steps, the loading kind they run with
    // and the one the whole-block steps left (put back when the loop
    // returns).
    bool finishing_ = false;
    std::int16_t cycleCounts_ = 2;
    std::int16_t sequenceKind_ = 0;
    std::int16_t blockKind_ = 0;
    // Each point's own range per unit K, in force under PointRanges.
    bool pointsApart_ = false;
    float rangeAtA_ = 0.0f;
    float rangeAtC_ = 0.0f;
};

} // namespace zemlo::engine
