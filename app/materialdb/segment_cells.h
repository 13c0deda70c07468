#pragma once
// The four da/dN segment cells of the Material Database grid, without the
// window: what leaving the threshold or transition cell (Text4), the
// constant C (Text6), the exponent n (Text7) and the gamma or p cell
// (Text8) stores, how the set's other segments follow so that a curve of
// several segments stays continuous, and the message of a refused entry.
//
// The cells edit the segment that their column shows. Values are stored in
// SI units and shown times Units.sifFactor (Kth, Ktr) or the growth-constant
// factor of the segment's n (C). A cell left with the text it was written
// with keeps the stored value itself and marks nothing as changed.
#include "materialdb/browser.h"
#include "model/state.h"

namespace zemlo::materialdb {

// Rows of the segment cells in the grid model (row 0 is Text2).
inline constexpr int kThresholdRow = 2; // Text4
inline constexpr int kConstantRow = 4;  // Text6
inline constexpr int kExponentRow = 5;  // Text7
inline constexpr int kGammaRow = 6;     // Text8

// LostFocus of the segment cell of `row` in `column`. False when the entry
// is refused: its message has been shown, the cell holds the previous value
// again and takes the focus back, and MaterialDbState.setCheck is -1. In
// Browse mode and in the cyclic view nothing is stored.
bool LeaveSegmentCell(MaterialDbBrowser &browser, model::ProgramState &s, int row, int column);

} // namespace zemlo::materialdb
