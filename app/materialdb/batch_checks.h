#pragma once
// The checks of the material database frame in Edit mode and the deletion
// of batches and sets from the database in memory.
//
// CheckMaterialBatch runs before the browser leaves a batch or a set
// column: it decides which sets of the shown batch are complete, counts
// and names them, repairs a two-parameter threshold above its transition,
// asks whether a half-entered new set is to be abandoned, and leaves
// MaterialDbState.setCheck at 7 when the caller must stay. Check_dNDB
// checks the da/dN curve of a set of the shown batch, CheckCont_dNDB its
// continuity at the transitions. Every check that changes a stored value
// sets MaterialDbState.changed.
#include "materialdb/browser.h"
#include "model/state.h"

namespace zemlo::materialdb {

void CheckMaterialBatch(MaterialDbBrowser &browser, model::ProgramState &s, model::int16 limit);

// The curve of set `set` of the shown batch: degenerate segments (equal
// exponents, or a later segment without C or n) removed first, then every
// transition computed from its remaining neighbours, then their order
// tested. Returns the error flag: 1 when a transition is out of order.
model::int16 Check_dNDB(model::ProgramState &s, model::int16 set);

// Continuity of a Custom set's curve at its transitions; `faults` counts
// the faults found (the first one shows its segment).
void CheckCont_dNDB(MaterialDbBrowser &browser, model::ProgramState &s, model::int16 set, model::int16 &faults);

// Batch n out of the database, the later batches moving down.
void DeleteMaterialBatch(mainwindow::MainWindowModel &window, model::ProgramState &s, model::int16 n);
// Set n of the shown batch out of it, the later sets moving down.
void DeleteMaterialSet(mainwindow::MainWindowModel &window, model::ProgramState &s, model::int16 n);

// These routines as the browser's checks.
BatchChecks batchChecks(MaterialDbBrowser &browser);

} // namespace zemlo::materialdb
