#pragma once
// The material database file "zemlo.dat": the one layout written (-5) and
// every older layout read. Failures are reported through the host's message
// boxes (platform/files/host.h) and leave the program usable; the outcome tells the
// caller (Data Services, the job open) whether the end steps of a read ran,
// so that it can update its own controls.
#include "model/state.h"

#include <functional>
#include <string>

namespace zemlo::material {

// The file of a folder: "zemlo.dat" appended directly to a folder that ends
// with a separator ("\" or "/"), else after a "/".
std::string materialDatabasePath(const std::string &folder);

enum class ReadOutcome {
    Read,        // read whole; end steps done
    Corrupted,   // "The Material Database is corrupted!": the complete batches
                 // are kept; end steps done when at least one batch is
    Failed,      // any other failure: the record and the batch count stay
                 // as they were
};

// Reads zemlo.dat of DataPaths.currentFolder into MaterialDatabase and
// MaterialDbState.batchCount. The file is read into a fresh record, so no
// entry of an earlier database survives above the new counts; the record
// is replaced only by what was read (complete batches after a premature
// end). Counts beyond 20 batches, 6 sets or 4 segments, or below 0, refuse
// the file. End steps: changed := 0, the material folder := the folder read.
// The Data Services controls ("New" enabled and unchecked, "Browse the
// Data-Base" selected) are the caller's, when endStepsDone() is true.
ReadOutcome ReadMaterialDatabase(model::ProgramState &state);

// True when a read with this outcome ran the end steps.
bool endStepsDone(ReadOutcome outcome, const model::ProgramState &state);

enum class WriteOutcome { Written, Cancelled, Failed };

// Writes batches 1..batchCount in layout -5 to zemlo.dat of
// DataPaths.currentFolder, asking before it replaces a file that the record
// does not come from. The new file replaces the old one only once it has
// been written whole: a failure leaves the old file as it was. `fileOpen`,
// when given, is told when the file is opened (true) and when it is closed
// again and its messages are done (false), for the window's wait pointer.
WriteOutcome WriteMaterialDatabase(model::ProgramState &state, const std::function<void(bool)> &fileOpen = {});

} // namespace zemlo::material
