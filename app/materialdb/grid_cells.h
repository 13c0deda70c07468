#pragma once
// The set cells of the Material Database grid and its batch jump box,
// without the window: what leaving the name, Kc and R cells stores, and
// where the jump box moves.
#include "materialdb/browser.h"
#include "model/state.h"

namespace zemlo::materialdb {

// LostFocus of the name cell Text2(column).
void LeaveNameCell(MaterialDbBrowser &browser, model::ProgramState &s, int column);

// LostFocus of Text3(column) (Kc, row 1) or Text5(column) (R, row 3).
// False when the entry is refused: the message has been shown, the cell
// holds the previous text again and takes the focus back.
bool LeaveSetValueCell(MaterialDbBrowser &browser, model::ProgramState &s, int row, int column);

// LostFocus of the batch jump box txt_Fatigue_Db.
void LeaveBatchJumpBox(MaterialDbBrowser &browser, model::ProgramState &s);

} // namespace zemlo::materialdb
