#pragma once
// The set cells of the Material Database grid and its batch jump box,
// without the window: what leaving the name, Kc and R cells stores, and
// where the jump box moves.
#include "material/growth_law.h"
#include "materialdb/browser.h"
#include "model/state.h"

namespace zemlo::materialdb {

// Click of a cell: the column marked or picked, then in Edit mode the focus
// moved by the rule of the row; the clicked cell's text is the focus text.
void ClickCell(MaterialDbBrowser &browser, model::ProgramState &s, int row, int column);

// KeyDown of a cell: Up (38) and Down (40) move the focus round the rows of
// the column by the set's law, never onto a disabled cell; the key is taken.
void KeyDownCell(MaterialDbBrowser &browser, model::ProgramState &s, int row, int column, int &keyCode);
// KeyDown of the description box: Down goes to the first name cell.
void KeyDownDescriptionBox(MaterialDbBrowser &browser, int &keyCode);

// MouseDown of the law cell Text9(column): in Edit mode and for any button
// but the right one, the column is marked and the law menu opens for the
// marked column (the one the check left marked, when it refused the move),
// with its law ticked. With no column marked the menu does not open. True
// when it opened.
bool LawCellMouseDown(MaterialDbBrowser &browser, model::ProgramState &s, int column, int button,
                      material::LawMenu &menu);

// LostFocus of the name cell Text2(column).
void LeaveNameCell(MaterialDbBrowser &browser, model::ProgramState &s, int column);

// LostFocus of Text3(column) (Kc, row 1) or Text5(column) (R, row 3).
// False when the entry is refused: the message has been shown, the cell
// holds the previous text again and takes the focus back.
bool LeaveSetValueCell(MaterialDbBrowser &browser, model::ProgramState &s, int row, int column);

// LostFocus of the batch jump box txt_Fatigue_Db.
void LeaveBatchJumpBox(MaterialDbBrowser &browser, model::ProgramState &s);

} // namespace zemlo::materialdb
