#pragma once
// Preparation of the loading for the growth loop: one block of a spectrum or
// of constant-amplitude loading written out as peak/valley reversals, the
// rainflow count of a history, and the equivalent constant-amplitude cycle.
#include "model/state.h"

#include <cstdint>

namespace zemlo::engine {

// Writes one block of the current spectrum (or constant loading) into
// LoadSequence.points from index 1: highest level first, each cycle a peak
// followed by a valley, and a closing point equal to the first. Sets
// LoadingData.levelCountInUse, maxStress, minStress and
// LoadSequence.pointCount (2N + 1 for N cycles). The sequence grows to hold
// the block; a block of more than 2^31 - 1 points is an Overflow error.
void ExpandLoadingBlock(model::ProgramState &state);

// The most cycles a loading block may hold to be written out for the
// cycle-by-cycle and block-repetition methods: the run keeps about 16 bytes
// per cycle of the block (reversals and the saved history), so the bound
// keeps a run within some 160 MB.
inline constexpr std::int32_t kMaxExpandedBlockCycles = 10'000'000;

// Refuses, before anything is sized, a block that the cycle-by-cycle or
// block-repetition method cannot write out: one whose levels add up to more
// cycles than its volume, or one larger than kMaxExpandedBlockCycles. The
// InvalidArgument error names the batch, the volume and the growth method.
// Nothing to check for other loadings and methods.
void CheckBlockCanExpand(const model::ProgramState &state);

// Three-point rainflow count of the batch's history in LoadSequence.points
// (worked in place; the uncounted points are left compacted). Fills
// LoadSequence.cycleRanges / cycleMeans from index 1 (scaled by
// LoadingData.scalingFactor) and sets GrowthLoop.cyclesPerBlock to the number
// of cycles. Reads no point beyond the batch's history count nor beyond the
// sequence: the count ends at the last point.
void CountRainflowCycles(model::ProgramState &state);

// Reduces the loading to one equivalent constant-amplitude cycle
// (EquivalentCycle) and scales the threshold to it
// (RunMaterial.equivalentKth). A history is rainflow-counted first. With a
// negative GrowthLoop.kSign and a fractional exponent, a negative driving
// value contributes -(|S|^m).
void ComputeEquivalentStress(model::ProgramState &state);

// One kind of cycle of a loading block: its extremes in the direction that
// opens the crack (MPa) and how many of it the block holds.
struct BlockCycle {
    float sMin = 0.0f;
    float sMax = 0.0f;
    double count = 0.0;
};

// The block's cycles that the equivalent cycle stands for, as
// ComputeEquivalentStress leaves them: each spectrum level in use with its
// cycles, each rainflow cycle of a history (one each), or for constant
// loading (and a loading with no cycle counted) the equivalent cycle itself
// with the block's cycles.
std::vector<BlockCycle> EquivalentBlockCycles(const model::ProgramState &state);

// Spectrum levels in use: the batch's level count rounded (halves to even),
// at most 8 and not below 0; 1 for constant loading.
int levelsInUse(const model::ProgramState &state);

} // namespace zemlo::engine
