/*
 * Applies the rules of the Data Services frame to the shared program state and to the window
 * model, where controls are found by name. A menu click that passes the idle check reaches open(),
 * which stores the kind of data in uiState.dataServicesKind; the option clicks, OK and Next read
 * it back from there, so open() has to come first. The checked options record the chosen action:
 * select() marks one and click() applies its consequences, which may select a further option. OK
 * then branches by kind and by checked option, asks before unsaved data are replaced, and does the
 * work through the seams. Next and Cancel hide the frame and set the menus for what follows.
 */
#include "commands/data_services.h"

#include "cracktables/tablefile.h"
#include "loading/databasefile.h"
#include "material/databasefile.h"
#include "material/material_edit.h"
#include "platform/files/host.h"
#include "shell/file_dialogs.h"

#include <filesystem>
#include <unistd.h>
#include <limits>

namespace zemlo::commands {

using namespace model;

namespace {

constexpr const char *kFrame = "frm_data_serv";
constexpr const char *kNext = "cmd_data_next";
constexpr const char *kRunMenu = "mnu_main(3)";
// The three lists are the groups within which select() keeps a single option checked. The box
// chk_new_Dbase is in none of them, because it combines with the database options.
constexpr const char *kDbOptions[] = {"chk_Input_Dbase", "chk_Read_Dbase", "chk_Edit_Dbase", "chk_Save_Dbase"};
constexpr const char *kTypeOptions[] = {"chk_linear", "chk_nonlin", "chk_resid"};
constexpr const char *kTableOptions[] = {"chk_input", "chk_edit", "chk_save"};

// Invoking an empty std::function throws std::bad_function_call, so this test is what makes a seam
// optional.
void call(const DataServicesSeams::Routine &r, ProgramState &s)
{
    if (r)
        r(s);
}
void call(const DataServicesSeams::IndexRoutine &r, ProgramState &s, int16 i)
{
    if (r)
        r(s, i);
}

// The array is taken by reference so that its length is deduced, and an option added to a list
// needs no count changed. Comparing through std::string compares the text, not the pointers.
template <std::size_t N>
bool inGroup(const char *const (&group)[N], const std::string &name)
{
    for (const char *g : group)
        if (name == g)
            return true;
    return false;
}

} // namespace

// The offsets are taken from the middle of the frame and scaled by lsx. With W = 7000 and lsx = 1
// a database kind gives 3500 - 3010 = 490 and 3500 + 395 = 3895, and a table kind gives 240, 2310
// and 4190.
InnerFrameLefts innerFrameLefts(int16 kind, float W, float lsx)
{
    // NaN marks a frame that is not to be moved. It compares unequal even to itself, so a caller
    // has to test it with isnan.
    const float none = std::numeric_limits<float>::quiet_NaN();
    if (kind <= DataKind::Material)
        return {W / 2 - 3010 * lsx, none, none, W / 2 + 395 * lsx};
    return {none, W / 2 - 3260 * lsx, W / 2 - 1190 * lsx, W / 2 + 690 * lsx};
}

// Fills just the readers and writers; the other members stay empty, and the code that uses them
// skips an empty one.
DataServicesSeams defaultDataServicesSeams()
{
    DataServicesSeams d;
    d.readLoadingDatabase = [](ProgramState &s) { loading::ReadLoadingDatabase(s); };
    // The outcome is handed back, not dropped, because okMaterial() sets fileKnown from it.
    d.readMaterialDatabase = [](ProgramState &s) { return material::ReadMaterialDatabase(s); };
    d.writeMaterialDatabase = [](ProgramState &s) { material::WriteMaterialDatabase(s); };
    d.writeDistributionTable = [](ProgramState &s, const std::string &path, int16 choice, const std::string &title) {
        cracktables::WriteDistributionTable(s, path, choice, title);
    };
    return d;
}

// State and window are held by reference and must outlive this object. The starting folder is
// taken as stored, without the existence check and the display that setFolder() adds.
DataServices::DataServices(ProgramState &state, mainwindow::MainWindowModel &window, DataServicesSeams seams)
    : s_(state), w_(window), seams_(std::move(seams)), folder_(state.dataPaths.currentFolder)
{
}

// ----- opening

void DataServices::clickLoadingData()
{
    if (s_.uiState.idle != 1)
        return material::beepIfSet(s_);
    open(DataKind::Loading);
}

void DataServices::clickMaterialData()
{
    if (s_.uiState.idle != 1)
        return material::beepIfSet(s_);
    open(DataKind::Material);
}

// Asks for the crack-loading table whatever the method in use; open() turns the request into a
// K-table where that applies.
void DataServices::clickCrackLoading()
{
    if (s_.uiState.idle != 1)
        return material::beepIfSet(s_);
    open(DataKind::CrackLoadingTable);
}

// Any kind other than Loading is answered from the material database, so a caller has to rule out
// the table kinds first, as folderChanged() does.
bool DataServices::databaseInMemory() const
{
    return s_.uiState.dataServicesKind == DataKind::Loading ? s_.loadingDbState.batchCount > 0
                                                            : s_.materialDbState.batchCount > 0;
}

// The member, the program state and the window's display change together or not at all. The
// argument may be the stored current folder itself, in which case the assignment changes nothing
// and the call just checks and shows it.
void DataServices::setFolder(const std::string &folder)
{
    const bool exists = seams_.folderExists ? seams_.folderExists(folder) : std::filesystem::is_directory(folder);
    if (folder.empty() || !exists)
        return;
    folder_ = folder;
    s_.dataPaths.currentFolder = folder;
    if (seams_.showFolder)
        seams_.showFolder(folder);
}

// Marks the option and clears the rest of its group before click() runs, since click() and what it
// calls read the marks. The call can nest: selecting chk_nonlin with no table in memory leads
// click() to select chk_input as well.
void DataServices::select(const std::string &name)
{
    if (inGroup(kDbOptions, name))
        for (const char *o : kDbOptions)
            w_.setChecked(o, name == o);
    if (inGroup(kTableOptions, name))
        for (const char *o : kTableOptions)
            w_.setChecked(o, name == o);
    if (inGroup(kTypeOptions, name))
        for (const char *o : kTypeOptions)
            w_.setChecked(o, name == o);
    click(name);
}

void DataServices::showFrames()
{
    const bool database = s_.uiState.dataServicesKind <= DataKind::Material;
    w_.setVisible("frm_data_do", database);
    w_.setVisible("frm_cr_type", !database);
    w_.setVisible("frm_cr_do", !database);
    // An earlier opening for tables may have left the folder frame disabled through the Linear
    // option. For tables the frame's state is left to open() and click().
    if (database)
        w_.enable("frm_data_path");
}

void DataServices::open(int16 kind)
{
    auto &paths = s_.dataPaths;
    // Taken from the requested kind before that may become KTable, so the later tests of this flag
    // cover both table kinds.
    const bool table = kind >= DataKind::CrackLoadingTable;
    if (table && s_.crackLoading.sifMethod == SifMethod::KTable)
        kind = DataKind::KTable;
    // 1 to 4
    if (table && seams_.showMainWindowOnly)
        seams_.showMainWindowOnly();
    // Has to be stored before showFrames() and the first select(), because both work from the kind
    // in the state, not from the local variable.
    s_.uiState.dataServicesKind = kind;
    showFrames();
    call(seams_.hideResults, s_);
    w_.setDefaultButton("cmd_data_cancel");

    if (kind == DataKind::Loading) {
        setFolder(paths.currentFolder);
        setNew(false);
        for (const char *name : {"chk_new_Dbase", "chk_Edit_Dbase", "chk_Save_Dbase"})
            w_.disable(name);
        w_.enable("chk_Read_Dbase");
        // Without a batch there is nothing to browse, so Open is the one choice left. With batches
        // Browse is selected, and its click moves the folder to the one stored for the loading
        // database.
        if (s_.loadingDbState.batchCount < 1) {
            w_.disable("chk_Input_Dbase");
            select("chk_Read_Dbase");
        } else {
            w_.enable("chk_Input_Dbase");
            select("chk_Input_Dbase");
        }
    } else if (kind == DataKind::Material) {
        // The controls are first set as for an empty memory: New is checked and locked, so that
        // Edit can only start a new database, and Open is selected. The block for one or more
        // batches below then relaxes this.
        w_.enable("chk_Edit_Dbase");
        setNew(true);
        w_.disable("chk_new_Dbase");
        w_.enable("chk_Read_Dbase");
        select("chk_Read_Dbase");
        w_.disable("chk_Input_Dbase");
        w_.enable(kNext);
        // With a database in memory New becomes a free choice and starts cleared, and Browse and
        // Save have something to work on.
        if (s_.materialDbState.batchCount >= 1) {
            w_.enable("chk_new_Dbase");
            setNew(false);
            w_.enable("chk_Input_Dbase");
            select("chk_Input_Dbase");
            w_.enable("chk_Save_Dbase");
            setFolder(paths.folder[DataKind::Material]);
        }
    } else {
        // The options keep their marks while the frame is hidden, so the type checked last time
        // decides which folder is taken up. Under Linear neither branch runs and the stored folder
        // stays as it was.
        if (isChecked("chk_nonlin"))
            paths.folder[DataKind::CrackLoadingTable] = paths.crackLoadingFolder;
        else if (isChecked("chk_resid"))
            paths.folder[DataKind::CrackLoadingTable] = paths.residualStressFolder;
        setFolder(paths.folder[DataKind::CrackLoadingTable]);
        w_.enable(kNext);
        // Selecting Linear runs its click, which disables the action options and the folder frame;
        // the other branch has to enable the two frames itself.
        if (s_.crackLoading.kind == CrackLoadingKind::Linear) {
            select("chk_linear");
        } else {
            w_.enable("frm_cr_do");
            w_.enable("frm_data_path");
            if (isChecked("chk_nonlin") || isChecked("chk_resid")) {
                w_.enable("chk_save");
                // Crack loading and residual stress carry separate change states, and the one that
                // belongs to the checked type counts. A changed table brings up Save as the
                // proposed action.
                const bool changed = isChecked("chk_nonlin")
                                         ? s_.tableEditor.crackLoadingState == TableChangeState::Changed
                                         : s_.tableEditor.residualState == TableChangeState::Changed;
                if (changed)
                    select("chk_save");
            } else {
                w_.disable("chk_save");
            }
        }
        // Comes after the selections above, so the analysis option has the last word on whether
        // Residual can be chosen.
        w_.setEnabled("chk_resid", s_.analysisOptions.residualStress != EffectOption::Neglect);
    }
    // 5, 6
    updateNextButton();
    // The Run menu stays off while the frame is open; clickNext(), clickCancel() and
    // resetToLinear() can turn it on again.
    for (const char *name : {kRunMenu, "mnu_form", "mnu_prnsum"})
        w_.disable(name);
    // 7
    const char *caption = "Loading Data";
    // For tables the caption follows the method and the residual-stress option, not the kind. The
    // weight-function method gives "Crack Loading" whatever the residual setting; otherwise
    // neglected residual stress gives "K-Table" and any other setting "CLO/K-Table".
    if (kind == DataKind::Material)
        caption = "Material Data";
    else if (table)
        caption = s_.crackLoading.sifMethod == SifMethod::WeightFunction ? "Crack Loading"
                  : s_.analysisOptions.residualStress == EffectOption::Neglect ? "K-Table"
                                                                                : "CLO/K-Table";
    w_.setCaption(kFrame, caption);
    // 8
    for (const char *name : {"frm_settings", "frm_analysis", "frm_Load_Dbase", "frm_Fatigue_Dbase"})
        w_.hide(name);
    platform::processEvents();
    w_.show(kFrame);
    if (w_.visible("frm_dN"))
        w_.setFocus("pic_DBox");
}

void DataServices::updateNextButton()
{
    const auto &a = s_.analysisOptions;
    // Constant loading can go on without loading data marked as ready; other kinds of loading have
    // to wait for them.
    if (a.loadingKind == LoadingKind::Constant || s_.inputState.loadingReady) {
        w_.enable(kNext);
        // The same control decides in clickNext() what the button does: with frm_dN visible it
        // goes on to the calculation, otherwise to the check of the input data. Caption and action
        // therefore agree.
        const bool run = w_.visible("frm_dN");
        w_.setCaption(kNext, run ? "&Run" : "&Next");
        w_.setToolTip(kNext, s_.uiState.toolTipMode == ToolTipMode::Hide ? ""
                             : run ? "Perform calculations for the current data"
                                   : "Check the input parameters");
    } else {
        w_.disable(kNext);
    }
    // Has to follow the test above, since it takes back an enable given there: residual stress
    // that is to be accounted for but is not given blocks the button even when the loading is
    // ready.
    if (a.residualStress == EffectOption::Account && !s_.inputState.residualGiven)
        w_.disable(kNext);
}

// ----- the choices and the folder

void DataServices::click(const std::string &name)
{
    auto &paths = s_.dataPaths;
    // The caller has already set the mark of the named control; this method works out what follows
    // from it for the folder and the other controls.
    const int16 kind = s_.uiState.dataServicesKind;
    const bool material = kind == DataKind::Material;
    if (name == "chk_Input_Dbase") {
        // The test also guards the index, because it limits this use of the folder array to the
        // two database kinds.
        if (kind <= DataKind::Material)
            setFolder(paths.folder[kind]);
        if (material && s_.materialDbState.batchCount > 0)
            setNew(false);
    } else if (name == "chk_new_Dbase") {
        // Clearing New returns to the folder of the database in memory, while checking it selects
        // Edit, the action that creates a database. Clearing it with no batches in memory does
        // nothing.
        if (!isChecked(name) && material && s_.materialDbState.batchCount > 0)
            setFolder(paths.folder[kind]);
        else if (isChecked(name))
            select("chk_Edit_Dbase");
    } else if (name == "chk_Read_Dbase") {
        // With batches in memory, opening a file and starting a new database exclude each other.
        // With none, New keeps the mark that open() gave it.
        if (material && s_.materialDbState.batchCount > 0)
            setNew(false);
    } else if (name == "chk_Save_Dbase") {
        setNew(false);
    } else if (name == "chk_linear") {
        // A linear crack loading has no table file behind it, so there is neither an action nor a
        // folder to choose.
        for (const char *c : {"chk_input", "chk_edit", "chk_save", "frm_cr_do", "frm_data_path"})
            w_.disable(c);
    } else if (name == "chk_nonlin" || name == "chk_resid") {
        for (const char *c : {"chk_input", "chk_edit", "frm_cr_do", "frm_data_path"})
            w_.enable(c);
        const bool nonlin = name == "chk_nonlin";
        // Whether a table is in memory is told by different fields for the two types: the kind of
        // the crack loading, or the flag for residual stress.
        const bool given = nonlin ? s_.crackLoading.kind == CrackLoadingKind::Table : s_.inputState.residualGiven;
        if (given) {
            setFolder(nonlin ? paths.crackLoadingFolder : paths.residualStressFolder);
            w_.enable("chk_save");
            const int16 state = nonlin ? s_.tableEditor.crackLoadingState : s_.tableEditor.residualState;
            if (state == TableChangeState::Changed)
                select("chk_save");
        } else {
            // Nothing is in memory to save. For crack loading Open is proposed instead; for
            // residual stress the marked action stays as it is.
            w_.disable("chk_save");
            if (nonlin)
                select("chk_input");
        }
    } else if (inGroup(kDbOptions, name) || inGroup(kTableOptions, name)) {
        // Edit, Open and Save of a table have no handling of their own.
    }
}

void DataServices::folderChanged(const std::string &folder)
{
    // The user's folder is stored without the check in setFolder() and without calling showFolder,
    // so the window has to update its own list afterwards.
    folder_ = folder;
    s_.dataPaths.currentFolder = folder;
    const int16 kind = s_.uiState.dataServicesKind;
    // The kind is tested first because databaseInMemory() would answer for the material database
    // under a table kind. A return to the database's own folder leaves the options alone.
    if (kind > DataKind::Material || !databaseInMemory() || folder == s_.dataPaths.folder[kind])
        return;
    // Browse goes off; Open comes on, except over a material database being edited.
    deselect("chk_Input_Dbase");
    // Edit stays checked here, and editMaterial() compares the two folders when OK is pressed.
    if (kind == DataKind::Material && isChecked("chk_Edit_Dbase"))
        return;
    select("chk_Read_Dbase");
}

// ----- Next and Cancel

void DataServices::clickNext()
{
    const auto &a = s_.analysisOptions;
    // 1
    w_.enable("mnu_calculate");
    // Read once, so that enabling the Run menu and choosing the path below rest on the same
    // answer.
    const bool materialShown = w_.visible("frm_dN");
    if (materialShown)
        w_.enable(kRunMenu);
    // Hidden before any routine runs; if data are still missing, open() shows the frame again for
    // the kind that is needed.
    w_.hide(kFrame);
    // 2
    if (!materialShown) {
        call(seams_.checkInputData, s_);
        return;
    }
    // 3
    const bool residualMissing = a.residualStress == EffectOption::Account && !s_.inputState.residualGiven;
    if (residualMissing || !s_.inputState.loadingReady) {
        // When both are missing, residual stress goes first. The loading is asked for by a later
        // Next, once the residual stress is given.
        if (residualMissing) {
            open(DataKind::CrackLoadingTable);
            w_.enable("chk_resid");
            // The click behind this selection enables the action options and the folder frame
            // again, which open() has disabled if the crack loading is linear.
            select("chk_resid");
        } else {
            open(DataKind::Loading);
        }
        // Takes back the enable from step 1, since the calculation cannot start yet.
        w_.disable("mnu_calculate");
        return;
    }
    // 4
    call(seams_.refreshMiscellanea, s_);
    const int16 kind = s_.uiState.dataServicesKind;
    if (kind == DataKind::Material)
        call(w_.visible("frm_dN") ? seams_.drawDaDnDiagram : seams_.drawCyclicCurve, s_);
    else if (kind == DataKind::Loading && a.target < AnalysisTarget::CriticalCrack)
        call(seams_.showLoadingPanel, s_);
    w_.setFocus("pic_DBox");
    // Comes last, after the panels and the diagram have been brought up to date with the new data.
    call(seams_.calculate, s_);
}

// Leaves the frame without undoing anything: the folder, the options and data already read stay as
// they are. The menus come back on only if the target lies beyond TolerableCrack or the loading is
// ready, and frm_dN decides which of the two calculation commands is enabled.
void DataServices::clickCancel()
{
    w_.hide(kFrame);
    w_.disable("mnu_calculations");
    if (s_.analysisOptions.target > AnalysisTarget::TolerableCrack || s_.inputState.loadingReady) {
        w_.enable(kRunMenu);
        w_.enable(w_.visible("frm_dN") ? "mnu_calculate" : "mnu_calculations");
    }
}

// ----- OK

void DataServices::clickOk()
{
    // The Loading Database frame's button closes the frame and undoes
    // nothing: it keeps the frame's own caption.
    w_.setCaption("Cmd_Load_Db_Cancel", "&Close");
    w_.setFocus("cmd_data_cancel");
    // Both table kinds go to okTables(), which tells them apart itself.
    switch (s_.uiState.dataServicesKind) {
    case DataKind::Loading: okLoading(); break;
    case DataKind::Material: okMaterial(); break;
    default: okTables(); break;
    }
}

// Yes writes the table to a chosen file, No writes nothing; false on Cancel.
bool DataServices::askSaveTable(const char *question, const char *title, const char *filter, int16 choice)
{
    // The second button, No, is the default, so confirming without a choice writes no file.
    material::beepIfSet(s_);
    const int answer = platform::messageBox(question, platform::Buttons::YesNoCancel, platform::Icon::Question,
                                            title, platform::DefaultButton::Second);
    if (answer == platform::AnswerCancel)
        return false;
    if (answer == platform::AnswerYes) {
        // An empty path means that no file was chosen, and then nothing is written.
        const std::string path = shell::saveFileDialogHere(filter);
        if (!path.empty() && seams_.writeDistributionTable)
            seams_.writeDistributionTable(s_, path, choice, title);
    }
    return true;
}

// Settles what happens to unsaved tables and then hands the action to serveDistributionTables,
// except under Linear, which is carried out here. A Cancel in any question returns at once and
// leaves the frame open.
void DataServices::okTables()
{
    auto &t = s_.tableEditor;
    t.editCurrent = true;
    const bool open = isChecked("chk_input");
    if (s_.uiState.dataServicesKind == DataKind::KTable) {
        // The order of the conditions matters: the question appears only when Open would replace a
        // table that has changed.
        if (open && t.kTableState == TableChangeState::Changed &&
            !askSaveTable("Save the current K-Table to file?", "K-Table", "ZEMLO K-Table (*.sif)|*.sif",
                          CrackLoadingDisplay::Table))
            return;
        call(seams_.serveDistributionTables, s_);
        return;
    }
    // Shared by the two cases that would lose a changed crack loading: opening another table over
    // it and going back to Linear.
    auto askCrackLoading = [&] {
        return askSaveTable("Save the current Crack Loading to file?", "Crack Loading",
                            "ZEMLO Crack Loading (*.clo)|*.clo", CrackLoadingDisplay::Table);
    };
    if (open) {
        // Open replaces the table of the checked type alone, so a change in the other type raises
        // no question.
        if (isChecked("chk_nonlin") && t.crackLoadingState == TableChangeState::Changed) {
            if (!askCrackLoading())
                return;
        } else if (isChecked("chk_resid") && t.residualState == TableChangeState::Changed) {
            if (!askSaveTable("Save the current Residual Stress to file?", "Residual Stress",
                              "ZEMLO Residual Stress (*.clo)|*.clo", CrackLoadingDisplay::Residual))
                return;
        }
    }
    if (!isChecked("chk_linear")) {
        call(seams_.serveDistributionTables, s_);
        return;
    }
    // Linear overwrites the points of the table in memory, so a changed table is asked about
    // whichever action is checked.
    if (t.crackLoadingState == TableChangeState::Changed && !askCrackLoading())
        return;
    resetToLinear();
}

void DataServices::resetToLinear()
{
    // 1
    w_.hide(kFrame);
    const bool materialShown = w_.visible("frm_dN");
    if (materialShown)
        w_.enable(kRunMenu);
    // The target and loading test is the one clickCancel() uses, here with the added condition
    // that frm_dN is visible.
    if ((s_.analysisOptions.target > AnalysisTarget::TolerableCrack || s_.inputState.loadingReady) &&
        materialShown)
        w_.enable("mnu_calculate");
    // 2
    auto &t = s_.tableEditor;
    auto &c = s_.crackLoading;
    // The points set below run from 0 to 1, so both coordinates and values have to be read as
    // relative, in the editor as well as in the crack loading itself.
    t.valueMode = t.coordinateMode = TableMode::Relative;
    c.coordinateMode = c.valueMode = TableMode::Relative;
    // Without this the next Open or Linear would ask to save a table that no longer exists.
    t.crackLoadingState = TableChangeState::Unchanged;
    t.display = CrackLoadingDisplay::Linear;
    c.kind = CrackLoadingKind::Linear;
    // 3
    c.x[1] = 0.0;
    c.value[1] = 1.0;
    c.x[2] = 1.0;
    c.value[2] = 1.0;
    // The points sit in slots 1 and 2, not from 0: (0, 1) and (1, 1), a constant value of 1 over
    // the whole range. Later slots keep their old contents and are excluded by this count.
    c.count = 2;
    c.name = "Linear";
    // 4
    call(seams_.drawCrackLoading, s_);
    // Both routines run after the whole state is set, so that they find the new points and the new
    // kind together.
    call(seams_.refreshMiscellanea, s_);
}

void DataServices::okLoading()
{
    if (isChecked("chk_Input_Dbase")) {
        setFolder(s_.dataPaths.currentFolder);
        auto &db = s_.loadingDbState;
        // Opens at the batch the current loading data came from. Batches count from 1, so a stored
        // 0 falls back to the first.
        db.batch = s_.loadingData.batch != 0 ? s_.loadingData.batch : 1;
        call(seams_.showLoadingRecord, s_, db.batch);
        w_.show("frm_Load_Dbase");
        w_.setFocus("Cmd_Load_Db_Cancel");
    } else if (isChecked("chk_Read_Dbase")) {
        call(seams_.readLoadingDatabase, s_);
        // The reader returns nothing, so the batch count is what shows that there is a database.
        // Browse is then selected, and the next OK displays it.
        if (s_.loadingDbState.batchCount >= 1) {
            w_.enable("chk_Input_Dbase");
            select("chk_Input_Dbase");
        }
    }
}

void DataServices::okMaterial()
{
    auto &db = s_.materialDbState;
    auto &paths = s_.dataPaths;
    if (isChecked("chk_Input_Dbase")) {
        w_.setCaption("cmd_Fatigue_Db_Cancel", "&Cancel");
        auto &m = s_.materialData;
        // A batch number of 0 means that no batch is recorded for the current material. The first
        // batch is shown then, and the set number is cleared so that it is not paired with a batch
        // it was not stored with.
        if (m.dbBatch != 0) {
            db.batch = m.dbBatch;
        } else {
            m.dbSet = 0;
            db.batch = 1;
        }
        db.selectedBatch = db.batch;
        db.selectedSet = m.dbSet;
        call(seams_.showMaterialBatch, s_, db.batch);
        w_.show("frm_Fatigue_Dbase");
        w_.setFocus("cmd_Fatigue_Db_Cancel");
        w_.enable("cmd_Fatigue_Db_Del");
    } else if (isChecked("chk_Read_Dbase")) {
        // Reading replaces the database in memory, so unsaved changes need a confirmation; the
        // default button is Cancel. Cancelling returns to the database's own folder and to Browse,
        // with the batches untouched.
        if (db.changed == 1 && db.batchCount > 0) {
            material::beepIfSet(s_);
            if (platform::messageBox("Changes in the Material Database will be lost.", platform::Buttons::OKCancel,
                                     platform::Icon::Warning, kEditMaterialDbTitle,
                                     platform::DefaultButton::Second) == platform::AnswerCancel) {
                setFolder(paths.folder[DataKind::Material]);
                select("chk_Input_Dbase");
                return;
            }
        }
        // An empty reader counts as a failed read, which below leaves fileKnown at 0.
        const material::ReadOutcome outcome = seams_.readMaterialDatabase
                                                    ? seams_.readMaterialDatabase(s_)
                                                    : material::ReadOutcome::Failed;
        // Tests the batches, not the outcome, because a read that stopped part of the way can
        // still leave complete batches to browse and save.
        if (db.batchCount > 0) {
            w_.enable("chk_Input_Dbase");
            select("chk_Input_Dbase");
            w_.enable("chk_Save_Dbase");
        }
        // Only a whole file makes the database in memory that file's. After
        // a read that loaded nothing, failed or stopped at a corrupted batch
        // (the complete batches kept), a later Save into this folder asks
        // before it replaces the file with what is in memory.
        db.fileKnown = db.batchCount > 0 && outcome == material::ReadOutcome::Read ? 1 : 0;
    } else if (isChecked("chk_Edit_Dbase")) {
        editMaterial();
    } else if (isChecked("chk_Save_Dbase")) {
        call(seams_.writeMaterialDatabase, s_);
        // Selecting Browse also returns the folder to the one stored for the material database.
        select("chk_Input_Dbase");
    }
}

// Settles where the edited database belongs and what it may replace before the editing frame
// appears. The order keeps a refusal harmless: each question comes before the batches are deleted
// in step 6.
void DataServices::editMaterial()
{
    auto &db = s_.materialDbState;
    auto &paths = s_.dataPaths;
    // A reference, not a copy: the assignment in step 6 changes this value too, so the comparisons
    // with it have to come earlier.
    const std::string &dbFolder = paths.folder[DataKind::Material];
    // 1
    w_.setCaption("cmd_Fatigue_Db_Cancel", " E&xit");
    // Kept in a variable because the selections made below can clear the New box through click().
    const bool isNew = isChecked("chk_new_Dbase");
    // 2
    if (!isNew && db.batchCount > 0 && paths.currentFolder != dbFolder) {
        // A database in memory cannot be edited under a folder other than its own. The user is
        // sent to Save, which first gives it a place there.
        platform::messageBox("Sorry, first you have to save the Database. ", platform::Buttons::OK,
                             platform::Icon::Information, kMaterialDbTitle);
        select("chk_Save_Dbase");
        deselect("chk_Edit_Dbase");
        return;
    }
    // 3
    if (paths.currentFolder != dbFolder || isNew)
        db.fileKnown = 0;
    // 4: a file that cannot be opened for reading counts as absent.
    while (db.fileKnown == 0) {
        // Looked up, not opened: opening a named pipe would wait for a writer.
        if (::access(material::materialDatabasePath(paths.currentFolder).c_str(), R_OK) != 0)
            break;
        // OK sets fileKnown and so ends the loop, a missing file breaks out of it and a refusal
        // returns, so the body runs at most once. Cancel is the default button.
        if (platform::messageBox("Material Database already exists. Overwrite?  ", platform::Buttons::OKCancel,
                                 platform::Icon::Warning, kMaterialDbTitle,
                                 platform::DefaultButton::Second) == platform::AnswerOK) {
            db.fileKnown = 1;
        } else {
            deselect("chk_Edit_Dbase");
            // After a refusal the proposed action depends on memory: Browse if there are batches,
            // otherwise Open.
            select(db.batchCount > 0 ? "chk_Input_Dbase" : "chk_Read_Dbase");
            setFolder(dbFolder);
            return;
        }
    }
    // 5
    if (isNew && db.changed == 1 && db.batchCount > 0 &&
        platform::messageBox("Changes in Material Database will be lost.", platform::Buttons::OKCancel,
                             platform::Icon::Warning, kEditMaterialDbTitle,
                             platform::DefaultButton::Second) == platform::AnswerCancel) {
        // No batch has been deleted at this point, so cancelling just goes back to the database's
        // folder. New and Edit stay checked.
        setFolder(dbFolder);
        return;
    }
    // 6
    if (isNew && db.batchCount > 0) {
        // Runs from the last batch to the first, so a deletion cannot shift the number of a batch
        // still to come. The start is read once, so a routine that lowers batchCount does not
        // shorten the loop: with 3 batches it is called for 3, 2 and 1.
        for (int16 b = db.batchCount; b >= 1; --b) {
            int16 batch = b;
            call(seams_.deleteMaterialBatch, s_, batch);
        }
        // Set here as well, so the database counts as empty even if the deletion routine is absent
        // or leaves the counters alone.
        db.batchCount = 0;
        db.changed = 0;
        db.batch = 0;
        // The new database now belongs to the current folder. Step 4 has already dealt with a file
        // found there, so fileKnown may be set.
        paths.folder[DataKind::Material] = paths.currentFolder;
        db.fileKnown = 1;
        w_.disable("chk_Input_Dbase");
        w_.disable("chk_Save_Dbase");
    }
    // 7
    if (db.batchCount == 0)
        db.batchCount = 1;
    // Batches count from 1, so an empty database gets a first batch here. Step 9 relies on this
    // when it uses the number as an index.
    if (db.batch == 0)
        db.batch = 1;
    // 8
    w_.show("frm_Fatigue_Dbase");
    call(seams_.showMaterialBatch, s_, db.batch);
    db.set = -1;
    // 9
    if (s_.materialDatabase.setCount[db.batch] != 0) {
        w_.setFocus("cmd_Fatigue_Db_Cancel");
    } else {
        // A batch without sets has nothing to look through, so the text box is shown and takes the
        // focus for the first entry.
        w_.show("Txt1_Fatigue_DB");
        w_.setFocus("Txt1_Fatigue_DB");
    }
}

} // namespace zemlo::commands
