#pragma once
// Data Services, without the window: the frame that serves the stored form
// of one kind of input data at a time (the loading database, the material
// database, a crack-loading or residual-stress table, a K-table), its
// choices and folder, the OK that runs the chosen action, and the Next and
// Cancel buttons that continue or leave the input sequence.
//
// The frame's controls live in the main-window model under their names
// (frames "frm_data_do", "frm_cr_type", "frm_cr_do", "frm_data_path"; options
// "chk_Input_Dbase", "chk_Read_Dbase", "chk_Edit_Dbase", "chk_Save_Dbase",
// "chk_linear", "chk_nonlin", "chk_resid", "chk_input", "chk_edit",
// "chk_save"; the check box "chk_new_Dbase"; the buttons "cmd_data_next",
// "cmd_data_do", "cmd_data_cancel"). Selecting an option from code runs the
// same handling as the user's click. The folder boxes are the folder held
// here; the window shows it and reports the user's changes.
#include "mainwindow/main_window_model.h"
#include "material/databasefile.h"
#include "model/state.h"

#include <functional>
#include <string>

namespace zemlo::commands {

// Texts of the frame's questions and messages.
inline constexpr const char *kMaterialDbTitle = "Material Database";
inline constexpr const char *kEditMaterialDbTitle = "Edit Material Database";

// The calls of Data Services into the subsystems that read, write, show and
// draw the data. An empty member does nothing (the databases' readers and
// writers are filled by default).
struct DataServicesSeams {
    using Routine = std::function<void(model::ProgramState &)>;
    using IndexRoutine = std::function<void(model::ProgramState &, model::int16)>;
    Routine readLoadingDatabase;
    // Sets MaterialDbState.batchCount; the outcome tells whether the
    // database in memory is now the file's.
    std::function<material::ReadOutcome(model::ProgramState &)> readMaterialDatabase;
    Routine writeMaterialDatabase;
    IndexRoutine showLoadingRecord;   // the Loading Database frame
    IndexRoutine showMaterialBatch;   // the Material Database frame
    IndexRoutine deleteMaterialBatch; // one batch out of the database in memory
    Routine serveDistributionTables;  // the table action chosen in the frame
    // The table being edited written to a file; `choice` is a CrackLoadingDisplay code, `title` the
    // title of a message on failure.
    std::function<void(model::ProgramState &, const std::string &path, model::int16 choice, const std::string &title)>
        writeDistributionTable;
    Routine drawCrackLoading;   // on pic_CLO
    Routine refreshMiscellanea;
    Routine drawDaDnDiagram;    // on Pic_dN
    Routine drawCyclicCurve;    // on Pic_Cyc
    Routine showLoadingPanel;
    Routine calculate;          // Run > "&Calculate"
    Routine checkInputData;     // Run > "Check/Change &Input Data..."
    Routine hideResults;        // the result line and the allowable-crack lines of the Miscellanea panel
    // Crack loading: the second window hidden and the main window shown.
    std::function<void()> showMainWindowOnly;
    // The folder boxes now show this folder (the window's part).
    std::function<void(const std::string &)> showFolder;
    std::function<bool(const std::string &)> folderExists; // default: the file system
};

// Left edges (twips) of the inner frames for a kind, in a frame W twips
// wide with the layout factor LSx; a frame the kind hides keeps its place (NaN).
struct InnerFrameLefts {
    float dataDo, crType, crDo, dataPath;
};
InnerFrameLefts innerFrameLefts(model::int16 kind, float frameWidth, float layoutX);

// The database readers and writers of the program; no window.
DataServicesSeams defaultDataServicesSeams();

class DataServices {
public:
    DataServices(model::ProgramState &state, mainwindow::MainWindowModel &window, DataServicesSeams seams);

    DataServicesSeams &seams() { return seams_; }

    // Analysis > "&Loading Data...", "&Material Data...", "&Crack Loading...":
    // refused with a beep while the program is not idle.
    void clickLoadingData();
    void clickMaterialData();
    void clickCrackLoading();
    // Opens the frame for a kind (CrackLoadingTable opens as KTable under the
    // K-table method), without the idle gate: the input sequence's step.
    void open(model::int16 kind);

    // An option chosen or the New box clicked, by the control's name; its
    // handling runs as for the user's click.
    void click(const std::string &name);
    // An option selected from code (the others of its group cleared), with
    // its click handling.
    void choose(const std::string &name) { select(name); }
    // The folder boxes changed by the user.
    void folderChanged(const std::string &folder);
    const std::string &folder() const { return folder_; }

    void clickNext();
    void clickCancel();
    void clickOk();

    // Caption, tool tip and enabled state of "cmd_data_next".
    void updateNextButton();

private:
    bool isChecked(const std::string &name) const { return w_.checked(name); }
    void select(const std::string &name);
    void deselect(const std::string &name) { w_.setChecked(name, false); }
    void setNew(bool on) { w_.setChecked("chk_new_Dbase", on); }
    // A stored folder that no longer exists is not applied.
    void setFolder(const std::string &folder);
    bool databaseInMemory() const;
    void showFrames();
    void okTables();
    bool askSaveTable(const char *question, const char *title, const char *filter, model::int16 choice);
    void resetToLinear();
    void okLoading();
    void okMaterial();
    void editMaterial();

    model::ProgramState &s_;
    mainwindow::MainWindowModel &w_;
    DataServicesSeams seams_;
    std::string folder_;
};

} // namespace zemlo::commands
