#pragma once
// Preparation of the loading for the growth loop: one block of a spectrum or
// of constant-amplitude loading written out as peak/valley reversals, the
// rainflow count of a history, and the equivalent constant-amplitude cycle.
#include "model/state.h"

namespace zemlo::engine {

// Writes one block of the current spectrum (or constant loading) into
// LoadSequence.points from index 1: highest level first, each cycle a peak
// followed by a valley, and a closing point equal to the first. Sets
// LoadingData.levelCountInUse, maxStress, minStress and
// LoadSequence.pointCount (2N + 1 for N cycles). The sequence grows to hold
// the block; a block of more than 2^31 - 1 points is an Overflow error.
void ExpandLoadingBlock(model::ProgramState &state);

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

// Spectrum levels in use: the batch's level count rounded (halves to even),
// at most 8 and not below 0; 1 for constant loading.
int levelsInUse(const model::ProgramState &state);

} // namespace zemlo::engine
