#pragma once
// File > Open and File > Save of a job, without the windows.
//
// Opening reads the job file twice. The first reading goes into a scratch
// copy of the records and checks the whole file; a file that fails (cannot
// be opened, ends early, holds an item that is not a number where a number
// is due, or a code, count, batch or index out of its range, or a value
// that its input box refuses, named by the box's own message) is reported
// in one message and leaves the open problem untouched. The second reading
// goes into a working copy, section by section, with the steps of the open
// between the sections: the material and loading databases are read again
// and their Selects run between the sections that precede and follow them,
// so a later section (the random-variable definitions, for example)
// overrides what a Select wrote. The working copy becomes the program's
// state when all of it has run.
//
// The windows take part through JobOpenView: the database frames, the
// Selects, the captions, the option buttons of the geometry frame and the
// redraws. Every one of them is optional. Until the open completes they are
// given the working copy: they read and change that state, never the
// program's own. The last two (Check/Change Input Data and the analysis
// options) run on the program's state once the job has become it.
#include "geometry/geometry_buttons.h"
#include "material/databasefile.h"
#include "model/state.h"

#include <functional>
#include <string>

namespace zemlo::commands {

// Title of the messages of an open.
inline constexpr const char *kOpenJobTitle = " Opening an Existing Job";
// File filter of both job dialogs.
inline constexpr const char *kJobFileFilter = "Zemlo Job (*.prs)|*.prs";

// The option-button arrays of the geometry frame that an open chooses.
using GeometryButtons = geometry::GeometryButtons;

struct JobOpenView {
    // The material database of DataPaths.currentFolder; sets
    // MaterialDbState.batchCount (0 when nothing could be read).
    std::function<material::ReadOutcome(model::ProgramState &)> readMaterialDatabase;
    // The batch shown in the Material Database frame.
    std::function<void(model::ProgramState &, std::int16_t batch)> showMaterialBatch;
    // Material Database "&Select" as an open makes it, asking nothing: set
    // MaterialDbState.selectedSet of the batch shown, when its law is the job's.
    std::function<void(model::ProgramState &)> selectMaterial;
    // The loading database of DataPaths.currentFolder; sets LoadingDbState.batchCount.
    std::function<void(model::ProgramState &)> readLoadingDatabase;
    // The record shown in the Loading Database frame.
    std::function<void(model::ProgramState &, std::int16_t record)> showLoadingRecord;
    // Loading Database "&Select" as an open makes it: record
    // LoadingDbState.batch, strain data taken without the question when the
    // job was saved with strain.
    std::function<void(model::ProgramState &)> selectLoading;

    // Caption or text of a control, by its name: "dN_CGlaw(1)", "No_simult",
    // "dN_distr(0)" to "dN_distr(4)", "geom_distr", "load_distr(0)" to
    // "load_distr(2)", "Crack_distr(0)", "Crack_distr(1)".
    std::function<void(const std::string &control, const std::string &caption)> setCaption;
    // The loading pane: the stress history of record LoadingData.batch
    // (loading kind History, frm_Hist shown, frm_Spectr hidden) or else its
    // spectrum (frm_Spectr shown, frm_Hist hidden).
    std::function<void(model::ProgramState &)> drawLoading;
    std::function<void(model::ProgramState &)> drawCrackLoading;
    // Chooses a button of the geometry frame; its click handling runs, also
    // on a button already chosen.
    std::function<void(model::ProgramState &, GeometryButtons, int index)> selectGeometryButton;
    std::function<void(model::ProgramState &)> drawGeometry;
    // The check marks of the unit menu ("S&I" for SI, "&US" for US).
    std::function<void(std::int16_t system)> setUnitCheckMarks;
    // After the open: Run > "Check/Change &Input Data..." and the analysis
    // options applied to the menus and panes.
    std::function<void(model::ProgramState &)> checkInputData;
    std::function<void(model::ProgramState &)> applyAnalysisOptions;
};

// The databases read by their own readers; no window.
JobOpenView defaultJobOpenView();

// Opens a job file chosen by the user. Returns true when the job became the
// program's state; false after a message (the state unchanged).
bool openJobFile(model::ProgramState &state, const std::string &path, const JobOpenView &view = defaultJobOpenView());

// Writes the job; the new file replaces an old one only when written whole.
// A failure is shown in a message box and returns false.
bool saveJobFile(const model::ProgramState &state, const std::string &path);

// File > Open: the Open dialog in the process's current folder, then
// openJobFile; the current folder moves to the folder of the chosen file.
// Refused with a beep (sound flag set) while the program is not idle, since
// a running calculation uses the records that an open replaces.
void OpenJob(model::ProgramState &state, const JobOpenView &view = defaultJobOpenView());
// File > Save: the Save dialog (it asks before replacing a file), then
// saveJobFile under the name as typed. Refused with a beep while the
// program is not idle: a run changes the committed options it saves.
void SaveJob(const model::ProgramState &state);

} // namespace zemlo::commands
