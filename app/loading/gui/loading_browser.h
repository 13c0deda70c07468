#pragma once
// The Loading Database frame on the window: its labels, batch box and
// buttons, the three preview frames with their pictures, and the binding of
// the buttons to the browser's routines.
#include "loading/databasefile.h"
#include "model/state.h"

namespace zemlo::mainwindow::gui {
class MainWindowContext;
}

namespace zemlo::loading::gui {

void buildLoadingBrowser(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);

// ShowLoadingRecord on the window's frame.
void showLoadingRecord(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, model::int16 batch);

// "&Select" of the frame on the window; true when the batch was taken.
bool selectLoadingBatch(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);
// The same for a job being opened: strain data that the job was saved with
// is taken without asking again.
bool selectLoadingBatchForJobOpen(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);

// The loading database read from the window (hourglass; an unlinked batch
// disables the Data Services "&Next ").
LoadingDatabaseRead readLoadingDatabase(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);

} // namespace zemlo::loading::gui
