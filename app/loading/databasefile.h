#pragma once
// The loading database "zemdt.dat" and the stress history files
// "zemhs.<n>", read only. Failures are shown through the host's message
// boxes (platform/files/host.h); the outcome and the state's counts tell the
// caller what was read.
#include "model/state.h"
#include "platform/drawing/control_view.h"

#include <string>
#include <vector>

namespace zemlo::loading {

// "zemdt.dat" of a folder: appended directly to a folder that ends with a
// separator ("\" or "/"), else after a "/".
std::string loadingDatabasePath(const std::string &folder);
// "zemhs.<n>" of a folder by the same rule.
std::string stressHistoryPath(const std::string &folder, int batch);

enum class ReadOutcome {
    Read,       // read whole
    Corrupted,  // "The Loading Database is corrupted!": the complete batches kept
    Failed,     // any other failure: batch count 0
};

struct LoadingDatabaseRead {
    ReadOutcome outcome = ReadOutcome::Failed;
    // The current loading was linked to a batch and no longer is: the caller
    // disables the Data Services button "&Next ".
    bool batchUnlinked = false;
};

// Reads zemdt.dat of DataPaths.currentFolder into LoadingDatabase and
// LoadingDbState.batchCount. The file is read into a fresh record that
// replaces the old one, so nothing of an earlier database is left above the
// new count; after a premature end the complete batches are kept. More than
// 20 batches or 8 levels refuse the file.
LoadingDatabaseRead ReadLoadingDatabase(model::ProgramState &state);

// Reads zemhs.<batch> of the folder of the last database read
// (DataPaths.folder of Loading) into LoadingDbState.historyBuffer, never into
// the working load sequence. LoadingDbState.pointsRead is the point count
// when the history was accepted, else 0 (the reader has shown why). A count
// below 3 also clears the batch's history point count. The count is checked
// (3 to 1000, equal to the batch's) before the points are read, so nothing
// is sized by a number of the file. A file that cannot be read is reported
// with its path.
void ReadStressHistory(model::ProgramState &state, int batch);

// The readers as a window calls them: the window's pointer is the hourglass
// while the file is read. A database read that unlinks the current loading
// also disables the Data Services button "cmd_data_next".
LoadingDatabaseRead ReadLoadingDatabase(model::ProgramState &state, platform::ControlView &window);
void ReadStressHistory(model::ProgramState &state, platform::ControlView &window, int batch);

} // namespace zemlo::loading
