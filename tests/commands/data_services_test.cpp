// Data Services on a program state and a main-window model: the choices that
// each kind of data offers, the Next and Cancel routes, and the OK's
// questions and database actions, with the calls into the subsystems
// recorded and the desktop scripted.
#include "commands/data_services.h"

#include "mainwindow/main_window_model.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace zemlo;
using namespace zemlo::model;
namespace fs = std::filesystem;

namespace {

// Each test builds its own instance, sets the program state, opens the frame through ds, and then
// reads the model, the state and the recorded calls. Member order matters: scope is built from
// desktop, and ds from s and w, so each is declared after what it uses and destroyed before it.
// The recorders capture this, so the object must stay at one address; the unique_ptr member
// already rules out copying.
struct Services {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    ProgramState s;
    mainwindow::MainWindowModel w;
    std::vector<std::string> calls;
    // Counted apart from calls, so the expected call lists in the tests need not mention the
    // hiding of the results.
    int resultsHidden = 0;
    // The process id keeps parallel runs apart. Two instances in one test share both folders:
    // create_directories accepts an existing folder, and the second remove_all finds nothing to
    // remove, which is not an error.
    fs::path dbFolder = fs::temp_directory_path() / ("zemlo_ds_db_" + std::to_string(::getpid()));
    fs::path otherFolder = fs::temp_directory_path() / ("zemlo_ds_other_" + std::to_string(::getpid()));
    std::unique_ptr<commands::DataServices> ds;

    Services()
    {
        fs::create_directories(dbFolder);
        fs::create_directories(otherFolder);
        // Opening needs idle to be nonzero. With 0 each of the three click handlers only beeps, so
        // a test for a refusal has to clear it first.
        s.uiState.idle = 1;
        s.uiState.beepOnError = 1;
        // The stored folders all name a directory that exists, because a stored folder that is
        // gone is not applied on opening. A test that wants another folder changes one entry or
        // calls folderChanged.
        s.dataPaths.currentFolder = s.dataPaths.folder[1] = s.dataPaths.folder[2] = dbFolder.string();
        s.dataPaths.folder[3] = s.dataPaths.crackLoadingFolder = s.dataPaths.residualStressFolder =
            dbFolder.string();
        commands::DataServicesSeams seams;
        // Builds a recorder for a seam that takes just the state. The returned lambda holds its
        // own copies of this and of the name pointer, so it outlives the constructor's locals; the
        // names are string literals and live as long as the program.
        auto record = [this](const char *name) { return [this, name](ProgramState &) { calls.emplace_back(name); }; };
        // As record, with the index appended after a space: deleting batch 3 is logged as
        // "deleteMaterialBatch 3", so the tests can check both the order and the argument.
        auto recordIndex = [this](const char *name) {
            return [this, name](ProgramState &, int16 i) { calls.push_back(std::string(name) + " " + std::to_string(i)); };
        };
        seams.readLoadingDatabase = record("readLoadingDatabase");
        // Reports success but leaves batchCount alone, so by default an Open of the material
        // database ends with the number of batches the test had set. Tests that need batches to
        // arrive replace this seam.
        seams.readMaterialDatabase = [this](ProgramState &) {
            calls.emplace_back("readMaterialDatabase");
            return material::ReadOutcome::Read;
        };
        seams.writeMaterialDatabase = record("writeMaterialDatabase");
        seams.showLoadingRecord = recordIndex("showLoadingRecord");
        seams.showMaterialBatch = recordIndex("showMaterialBatch");
        seams.deleteMaterialBatch = recordIndex("deleteMaterialBatch");
        seams.serveDistributionTables = record("serveDistributionTables");
        // Logs the bare file name, not the path, so the expected text does not depend on the
        // temporary folder: weld.clo with choice 3 gives "writeDistributionTable weld.clo 3
        // Residual Stress".
        seams.writeDistributionTable = [this](ProgramState &, const std::string &path, int16 choice,
                                              const std::string &title) {
            calls.push_back("writeDistributionTable " + fs::path(path).filename().string() + " " +
                            std::to_string(choice) + " " + title);
        };
        seams.drawCrackLoading = record("drawCrackLoading");
        seams.refreshMiscellanea = record("refreshMiscellanea");
        seams.drawDaDnDiagram = record("drawDaDnDiagram");
        seams.drawCyclicCurve = record("drawCyclicCurve");
        seams.showLoadingPanel = record("showLoadingPanel");
        seams.calculate = record("calculate");
        seams.checkInputData = record("checkInputData");
        seams.hideResults = [this](ProgramState &) { ++resultsHidden; };
        ds = std::make_unique<commands::DataServices>(s, w, seams);
    }
    // Removes the folders while the process must no longer be inside them; a test in which OK
    // changes the working directory has to go back before this runs.
    ~Services()
    {
        fs::remove_all(dbFolder);
        fs::remove_all(otherFolder);
    }
    bool on(const char *name) const { return w.enabled(name); }
    bool chosen(const char *name) const { return w.checked(name); }
};

// ----- opening: the choices of each kind

TEST(DataServicesOpen, DatabaseChoicesByKindAndBatches)
{
    // The flags are the expected state after opening. Browse stands for chk_Input_Dbase, open for
    // chk_Read_Dbase, and the rest for the check of the same name; "On" means enabled, "Chosen"
    // and "Checked" mean checked. The rows are filled by position, so a new field must go in at
    // the same place in each row.
    struct Case {
        int16 kind;
        int16 batches;
        bool browseOn, browseChosen, openChosen, newOn, newChecked, editOn, saveOn;
        const char *caption;
    };
    // An empty database cannot be browsed, so Open is chosen instead; one with batches opens on
    // Browse. New is checked and locked for an empty material database, and free but unchecked
    // when there are 2 batches. Loading data offers neither New nor Edit.
    const Case cases[] = {
        {DataKind::Loading, 0, false, false, true, false, false, false, false, "Loading Data"},
        {DataKind::Loading, 3, true, true, false, false, false, false, false, "Loading Data"},
        {DataKind::Material, 0, false, false, true, false, true, true, true, "Material Data"},
        {DataKind::Material, 2, true, true, false, true, false, true, true, "Material Data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " batches " + std::to_string(c.batches));
        Services t;
        // Just the counter of the kind being opened is set and the other stays 0, so a choice
        // taken from the wrong database would show up in the rows with batches.
        t.s.loadingDbState.batchCount = c.kind == DataKind::Loading ? c.batches : 0;
        t.s.materialDbState.batchCount = c.kind == DataKind::Material ? c.batches : 0;
        c.kind == DataKind::Loading ? t.ds->clickLoadingData() : t.ds->clickMaterialData();
        EXPECT_EQ(t.s.uiState.dataServicesKind, c.kind);
        EXPECT_TRUE(t.w.visible("frm_data_serv"));
        EXPECT_EQ(t.w.caption("frm_data_serv"), c.caption);
        EXPECT_TRUE(t.w.visible("frm_data_do"));
        EXPECT_FALSE(t.w.visible("frm_cr_type"));
        EXPECT_FALSE(t.w.visible("frm_cr_do"));
        EXPECT_EQ(t.on("chk_Input_Dbase"), c.browseOn);
        EXPECT_EQ(t.chosen("chk_Input_Dbase"), c.browseChosen);
        EXPECT_EQ(t.chosen("chk_Read_Dbase"), c.openChosen);
        EXPECT_EQ(t.on("chk_new_Dbase"), c.newOn);
        EXPECT_EQ(t.chosen("chk_new_Dbase"), c.newChecked);
        EXPECT_EQ(t.on("chk_Edit_Dbase"), c.editOn);
        if (c.kind == DataKind::Loading || c.batches > 0) {
            EXPECT_EQ(t.on("chk_Save_Dbase"), c.saveOn);
        }
        // While the frame is open these menus are off and Cancel is the default button. The routes
        // out of the frame are what turn mnu_main(3) on again.
        EXPECT_FALSE(t.on("mnu_main(3)"));
        EXPECT_FALSE(t.on("mnu_form"));
        EXPECT_FALSE(t.on("mnu_prnsum"));
        EXPECT_EQ(t.w.defaultButton(), "cmd_data_cancel");
        EXPECT_EQ(t.resultsHidden, 1);
    }
}

TEST(DataServicesOpen, TableKindsCaptionsAndTheLinearCrackLoading)
{
    struct Case {
        int16 sifMethod;
        int16 residual;
        int16 kind;
        const char *caption;
    };
    // The method for the stress intensity factor decides the kind. The residual stress option does
    // not change the kind here; it turns the K-table caption from "K-Table" into "CLO/K-Table" and
    // enables the Residual choice.
    const Case cases[] = {
        {SifMethod::WeightFunction, EffectOption::Neglect, DataKind::CrackLoadingTable, "Crack Loading"},
        {SifMethod::KTable, EffectOption::Neglect, DataKind::KTable, "K-Table"},
        {SifMethod::KTable, EffectOption::Account, DataKind::KTable, "CLO/K-Table"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        Services t;
        t.s.crackLoading.sifMethod = c.sifMethod;
        t.s.analysisOptions.residualStress = c.residual;
        // When residual stress is accounted for, Next also requires the residual table to be
        // given. Setting it in each row lets the last expectation, Next enabled, hold for all
        // three.
        t.s.inputState.residualGiven = true;
        t.ds->clickCrackLoading();
        EXPECT_EQ(t.s.uiState.dataServicesKind, c.kind);
        EXPECT_EQ(t.w.caption("frm_data_serv"), c.caption);
        EXPECT_FALSE(t.w.visible("frm_data_do"));
        EXPECT_TRUE(t.w.visible("frm_cr_type") && t.w.visible("frm_cr_do"));
        // The linear crack loading: Linear chosen, Action and Path disabled.
        EXPECT_TRUE(t.chosen("chk_linear"));
        EXPECT_FALSE(t.on("frm_cr_do"));
        EXPECT_FALSE(t.on("frm_data_path"));
        // Residual only while residual stress is accounted for.
        EXPECT_EQ(t.on("chk_resid"), c.residual == EffectOption::Account);
        EXPECT_TRUE(t.on("cmd_data_next"));
    }
}

TEST(DataServicesOpen, InnerFrameLefts)
{
    // A frame 7500 twips wide at the design scale and one 1.5 times as wide.
    const auto db = commands::innerFrameLefts(DataKind::Material, 7500, 1);
    EXPECT_FLOAT_EQ(db.dataDo, 740);
    EXPECT_FLOAT_EQ(db.dataPath, 4145);
    // A frame that the kind does not show gets NaN as its left. NaN is unequal even to itself, so
    // it has to be tested with isnan and not by comparison.
    EXPECT_TRUE(std::isnan(db.crType));
    const auto table = commands::innerFrameLefts(DataKind::KTable, 11250, 1.5f);
    EXPECT_FLOAT_EQ(table.crType, 735);
    EXPECT_FLOAT_EQ(table.crDo, 3840);
    EXPECT_FLOAT_EQ(table.dataPath, 6660);
}

TEST(DataServicesOpen, RefusedWithABeepWhileNotIdle)
{
    Services t;
    t.s.uiState.idle = 0;
    t.ds->clickLoadingData();
    t.ds->clickMaterialData();
    t.ds->clickCrackLoading();
    EXPECT_EQ(t.desktop.beeps, 3);
    // Fails only if the frame is both known to the model and visible, so a frame that was never
    // touched passes too.
    EXPECT_FALSE(t.w.visible("frm_data_serv") && t.w.known("frm_data_serv"));
}

TEST(DataServicesOpen, NextButtonRule)
{
    // Next is enabled when the loading is constant or ready, and residual stress is neglected or
    // given. Row 3 fails on the first condition (spectrum, not ready), row 4 on the second,
    // although its loading is ready. The caption is "&Run" with the material pane shown and
    // "&Next" without it; a null caption marks a disabled button whose texts are not compared.
    struct Case {
        int16 loadingKind;
        bool loadingReady, materialShown;
        int16 residual;
        bool residualGiven, enabled;
        const char *caption;
    };
    const Case cases[] = {
        {LoadingKind::Constant, false, true, EffectOption::Neglect, false, true, "&Run"},
        {LoadingKind::Spectrum, true, false, EffectOption::Neglect, false, true, "&Next"},
        {LoadingKind::Spectrum, false, true, EffectOption::Neglect, false, false, nullptr},
        {LoadingKind::Constant, true, true, EffectOption::Account, false, false, nullptr},
        {LoadingKind::Constant, true, true, EffectOption::Account, true, true, "&Run"},
    };
    for (const Case &c : cases) {
        Services t;
        t.s.analysisOptions.loadingKind = c.loadingKind;
        t.s.inputState.loadingReady = c.loadingReady;
        t.s.analysisOptions.residualStress = c.residual;
        t.s.inputState.residualGiven = c.residualGiven;
        // The visibility of frm_dN stands for the material pane being shown. It is set before the
        // click because the button's state and texts are settled while the frame opens.
        t.w.setVisible("frm_dN", c.materialShown);
        t.ds->clickLoadingData();
        EXPECT_EQ(t.on("cmd_data_next"), c.enabled);
        if (c.caption) {
            EXPECT_EQ(t.w.caption("cmd_data_next"), c.caption);
            EXPECT_EQ(t.w.toolTip("cmd_data_next"), c.materialShown ? "Perform calculations for the current data"
                                                                     : "Check the input parameters");
        }
    }
}

// ----- the folder boxes

TEST(DataServicesFolder, AnotherFolderTurnsBrowseOffAndOpenOn)
{
    Services t;
    // Two batches make the frame open on Browse, which gives the folder change something to turn
    // off.
    t.s.loadingDbState.batchCount = 2;
    t.ds->clickLoadingData();
    ASSERT_TRUE(t.chosen("chk_Input_Dbase"));
    t.ds->folderChanged(t.otherFolder.string());
    EXPECT_EQ(t.s.dataPaths.currentFolder, t.otherFolder.string());
    EXPECT_FALSE(t.chosen("chk_Input_Dbase"));
    EXPECT_TRUE(t.chosen("chk_Read_Dbase"));

    // Material with Edit chosen keeps Edit.
    Services m;
    m.s.materialDbState.batchCount = 2;
    m.ds->clickMaterialData();
    m.ds->click("chk_Edit_Dbase");
    // The two checks are set by hand, so that Edit is certain to be the single choice of the pair
    // when the folder changes, whatever the click itself did to them.
    m.w.setChecked("chk_Input_Dbase", false);
    m.w.setChecked("chk_Edit_Dbase", true);
    m.ds->folderChanged(m.otherFolder.string());
    EXPECT_TRUE(m.chosen("chk_Edit_Dbase"));
    EXPECT_FALSE(m.chosen("chk_Read_Dbase"));
}

TEST(DataServicesFolder, AStoredFolderThatNoLongerExistsIsNotApplied)
{
    Services t;
    t.s.materialDbState.batchCount = 1;
    // This path is never created. Opening the material data must then leave both the folder box
    // and currentFolder at the existing folder.
    t.s.dataPaths.folder[2] = (t.dbFolder / "gone").string();
    t.ds->clickMaterialData();
    EXPECT_EQ(t.ds->folder(), t.dbFolder.string());
    EXPECT_EQ(t.s.dataPaths.currentFolder, t.dbFolder.string());
}

// ----- Next and Cancel

TEST(DataServicesNext, ResidualMissingComesBackForCrackLoadingWithResidual)
{
    Services t;
    // With frm_dN hidden, Next would go to checkInputData and stop there. Loading is marked ready
    // below for a similar reason: otherwise the frame would come back for loading data, and the
    // missing residual stress would not be reached.
    t.w.show("frm_dN");
    t.s.analysisOptions.residualStress = EffectOption::Account;
    t.s.inputState.loadingReady = true;
    t.ds->clickMaterialData();
    t.ds->clickNext();
    EXPECT_TRUE(t.w.visible("frm_data_serv"));
    EXPECT_EQ(t.s.uiState.dataServicesKind, DataKind::CrackLoadingTable);
    EXPECT_TRUE(t.chosen("chk_resid"));
    EXPECT_FALSE(t.chosen("chk_linear"));
    EXPECT_FALSE(t.on("mnu_calculate"));
    EXPECT_TRUE(t.calls.empty());
}

TEST(DataServicesNext, Routes)
{
    // Input panes not shown yet: only Check/Change Input Data.
    {
        Services t;
        t.w.hide("frm_dN");
        t.ds->clickLoadingData();
        t.ds->clickNext();
        // Exactly one call: nothing is redrawn or calculated before the input panes have been
        // shown.
        EXPECT_EQ(t.calls, (std::vector<std::string>{"checkInputData"}));
        EXPECT_FALSE(t.w.visible("frm_data_serv"));
    }
    // Loading not ready: back for loading data.
    {
        Services t;
        t.w.show("frm_dN");
        // A spectrum with loadingReady left unset is not ready, so the frame opened for material
        // data changes over to loading data and the calculation menu stays off.
        t.s.analysisOptions.loadingKind = LoadingKind::Spectrum;
        t.ds->clickMaterialData();
        t.ds->clickNext();
        EXPECT_EQ(t.s.uiState.dataServicesKind, DataKind::Loading);
        EXPECT_TRUE(t.w.visible("frm_data_serv"));
        EXPECT_FALSE(t.on("mnu_calculate"));
    }
    // Everything there: the panes redrawn and the calculation.
    {
        Services t;
        t.w.show("frm_dN");
        t.s.inputState.loadingReady = true;
        t.ds->clickMaterialData();
        t.ds->clickNext();
        // The order is part of the check: the panes are refreshed before the calculation starts.
        // The middle call depends on the kind of data the frame was open for, the da/dN diagram
        // for material and the loading panel for loading, as the next block shows.
        EXPECT_EQ(t.calls, (std::vector<std::string>{"refreshMiscellanea", "drawDaDnDiagram", "calculate"}));
        EXPECT_EQ(t.w.focus(), "pic_DBox");
        EXPECT_TRUE(t.on("mnu_main(3)"));
    }
    {
        Services t;
        t.w.show("frm_dN");
        t.s.inputState.loadingReady = true;
        t.ds->clickLoadingData();
        t.ds->clickNext();
        EXPECT_EQ(t.calls, (std::vector<std::string>{"refreshMiscellanea", "showLoadingPanel", "calculate"}));
    }
}

TEST(DataServicesCancel, CriticalCrackTargetEnablesTheRunMenu)
{
    // The expected menu state comes from comparing the target with TolerableCrack, so this test
    // rests on the numeric order of the AnalysisTarget constants. Renumbering them changes what is
    // expected here.
    for (int16 target : {AnalysisTarget::CrackGrowth, AnalysisTarget::CriticalCrack, AnalysisTarget::KaDiagram}) {
        Services t;
        t.w.show("frm_dN");
        t.s.analysisOptions.target = target;
        // The spectrum is not ready, so the menus enabled after Cancel follow from the target and
        // not from complete input.
        t.s.analysisOptions.loadingKind = LoadingKind::Spectrum;
        t.ds->clickLoadingData();
        t.ds->clickCancel();
        EXPECT_FALSE(t.w.visible("frm_data_serv"));
        EXPECT_EQ(t.on("mnu_main(3)"), target > AnalysisTarget::TolerableCrack);
        EXPECT_EQ(t.on("mnu_calculate"), target > AnalysisTarget::TolerableCrack);
        EXPECT_FALSE(t.on("mnu_calculations"));
    }
}

// ----- OK: tables

TEST(DataServicesOk, LinearResetAndItsQuestion)
{
    Services t;
    t.w.show("frm_dN");
    auto &c = t.s.crackLoading;
    // A table that differs from the linear one in kind, count, name and value mode, and is marked
    // as changed. The mark is what brings up the question; the differences let the reset be seen.
    c.kind = CrackLoadingKind::Table;
    c.count = 5;
    c.name = "Weld residual";
    c.valueMode = TableMode::Absolute;
    t.s.tableEditor.crackLoadingState = TableChangeState::Changed;
    t.ds->clickCrackLoading();
    t.ds->click("chk_nonlin");
    // Leaves Linear as the choice that OK acts on, after Nonlinear had been clicked. Both checks
    // are set, since they exclude each other.
    t.w.setChecked("chk_nonlin", false);
    t.w.setChecked("chk_linear", true);

    // Cancel at the question: nothing changes.
    t.desktop.answers = {platform::AnswerCancel};
    // Answers for the questions of the next OK, in the order asked. Cancel keeps the table and the
    // open frame, so the second OK below starts from the same state.
    t.ds->clickOk();
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text, "Save the current Crack Loading to file?");
    EXPECT_EQ(t.desktop.messages[0].title, "Crack Loading");
    EXPECT_EQ(t.desktop.messages[0].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(t.desktop.messages[0].icon, platform::Icon::Question);
    EXPECT_EQ(t.desktop.messages[0].defaultButton, platform::DefaultButton::Second);
    EXPECT_EQ(c.count, 5);
    EXPECT_TRUE(t.w.visible("frm_data_serv"));

    // No: the reset, the frame closed.
    t.desktop.answers = {platform::AnswerNo};
    t.ds->clickOk();
    EXPECT_FALSE(t.w.visible("frm_data_serv"));
    // The Loading Database frame's button still reads as the frame names it.
    EXPECT_EQ(t.w.caption("Cmd_Load_Db_Cancel"), "&Close");
    EXPECT_EQ(c.kind, CrackLoadingKind::Linear);
    EXPECT_EQ(c.count, 2);
    EXPECT_EQ(c.name, "Linear");
    // The points count from 1. Linear is stored as two points, value 1 at position 0 and value 1
    // at position 1, which is a uniform distribution; with both modes relative it does not depend
    // on the actual dimensions.
    EXPECT_DOUBLE_EQ(c.x[1], 0.0);
    EXPECT_DOUBLE_EQ(c.value[1], 1.0);
    EXPECT_DOUBLE_EQ(c.x[2], 1.0);
    EXPECT_DOUBLE_EQ(c.value[2], 1.0);
    EXPECT_EQ(c.valueMode, TableMode::Relative);
    EXPECT_EQ(c.coordinateMode, TableMode::Relative);
    EXPECT_EQ(t.s.tableEditor.crackLoadingState, TableChangeState::Unchanged);
    EXPECT_EQ(t.s.tableEditor.display, CrackLoadingDisplay::Linear);
    // No writeDistributionTable in the list: answering No drops the old table without saving it.
    EXPECT_EQ(t.calls, (std::vector<std::string>{"drawCrackLoading", "refreshMiscellanea"}));
    EXPECT_TRUE(t.on("mnu_main(3)"));
}

TEST(DataServicesOk, TableOpenWithChanges)
{
    // K-table, Cancel: the table action does not run.
    {
        Services t;
        t.s.crackLoading.sifMethod = SifMethod::KTable;
        t.s.crackLoading.kind = CrackLoadingKind::Table;
        t.s.tableEditor.kTableState = TableChangeState::Changed;
        t.ds->clickCrackLoading();
        t.ds->click("chk_nonlin");
        t.w.setChecked("chk_input", true);
        t.desktop.answers = {platform::AnswerCancel};
        t.ds->clickOk();
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0].text, "Save the current K-Table to file?");
        EXPECT_EQ(t.desktop.messages[0].title, "K-Table");
        EXPECT_TRUE(t.calls.empty());
        // Cancel stops the table action, yet editCurrent is set by then, so it does not show that
        // the action has run.
        EXPECT_TRUE(t.s.tableEditor.editCurrent);
    }
    // Residual, Yes: the file chosen is written, then the table action.
    {
        Services t;
        t.s.analysisOptions.residualStress = EffectOption::Account;
        t.s.inputState.residualGiven = true;
        t.s.crackLoading.kind = CrackLoadingKind::Table;
        t.s.tableEditor.residualState = TableChangeState::Changed;
        t.ds->clickCrackLoading();
        t.w.setChecked("chk_resid", true);
        t.ds->click("chk_resid");
        EXPECT_TRUE(t.chosen("chk_save")); // changed: Save chosen
        // Opening on a changed table chose Save; this test needs Input, the route on which OK asks
        // about the unsaved table first.
        t.w.setChecked("chk_save", false);
        t.w.setChecked("chk_input", true);
        t.desktop.answers = {platform::AnswerYes};
        t.desktop.saveAnswers = {(t.otherFolder / "weld.clo").string()};
        // Saving makes the chosen file's folder the working directory. The old one is kept and
        // restored right after the check, since the destructor deletes that folder and later tests
        // would otherwise start in a directory that is gone. The check is an EXPECT, so the
        // restore runs even when it fails.
        const fs::path start = fs::current_path();
        t.ds->clickOk();
        EXPECT_EQ(fs::current_path(), t.otherFolder);
        fs::current_path(start);
        EXPECT_EQ(t.desktop.messages.at(0).text, "Save the current Residual Stress to file?");
        EXPECT_EQ(t.desktop.saveRequests.at(0).filter, "ZEMLO Residual Stress (*.clo)|*.clo");
        // The old table is written before the action that may replace it; the other order would
        // save the new data under the old table's question.
        EXPECT_EQ(t.calls, (std::vector<std::string>{"writeDistributionTable weld.clo 3 Residual Stress",
                                                     "serveDistributionTables"}));
    }
    // Residual, No: nothing written, the action runs.
    {
        Services t;
        t.s.analysisOptions.residualStress = EffectOption::Account;
        t.s.inputState.residualGiven = true;
        t.s.tableEditor.residualState = TableChangeState::Changed;
        t.ds->clickCrackLoading();
        // The checks are set without a click, so the choice at OK is known to be Residual with
        // Input. The residual table's own changed mark brings up the question.
        t.w.setChecked("chk_linear", false);
        t.w.setChecked("chk_resid", true);
        t.w.setChecked("chk_input", true);
        t.desktop.answers = {platform::AnswerNo};
        t.ds->clickOk();
        EXPECT_EQ(t.calls, (std::vector<std::string>{"serveDistributionTables"}));
    }
}

// ----- OK: the databases

TEST(DataServicesOk, MaterialOpenWithUnsavedChangesAndCancel)
{
    Services t;
    t.s.materialDbState.batchCount = 2;
    t.s.materialDbState.changed = 1;
    t.ds->clickMaterialData();
    // The new folder moves the choice from Browse to Open. Together with changed = 1 this makes OK
    // ask before the batches in memory are replaced.
    t.ds->folderChanged(t.otherFolder.string());
    ASSERT_TRUE(t.chosen("chk_Read_Dbase"));
    t.desktop.answers = {platform::AnswerCancel};
    t.ds->clickOk();
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text, "Changes in the Material Database will be lost.");
    EXPECT_EQ(t.desktop.messages[0].title, "Edit Material Database");
    EXPECT_EQ(t.desktop.messages[0].defaultButton, platform::DefaultButton::Second);
    EXPECT_EQ(t.desktop.beeps, 1);
    EXPECT_TRUE(t.calls.empty());
    // Cancel also takes back the folder change: the box shows the earlier folder again and Browse
    // is chosen, as before the change.
    EXPECT_EQ(t.ds->folder(), t.dbFolder.string());
    EXPECT_TRUE(t.chosen("chk_Input_Dbase"));
}

TEST(DataServicesOk, MaterialOpenThatReadsNothingLeavesTheFileNotKnown)
{
    Services t;
    // Starts at 1 so that the drop to 0 can be seen. The reader reports Read here, but with no
    // batches; a successful outcome alone does not make the file known.
    t.s.materialDbState.fileKnown = 1;
    t.ds->clickMaterialData();
    t.ds->clickOk(); // the reader finds nothing: the count stays 0
    EXPECT_EQ(t.calls, (std::vector<std::string>{"readMaterialDatabase"}));
    EXPECT_EQ(t.s.materialDbState.fileKnown, 0);
    EXPECT_FALSE(t.chosen("chk_Input_Dbase"));

    // Replaces the reader after construction, which works because seams() gives access to the set
    // that ds uses. Open is still chosen, so the second OK reads again without reopening the
    // frame.
    t.ds->seams().readMaterialDatabase = [](ProgramState &s) {
        s.materialDbState.batchCount = 2;
        return material::ReadOutcome::Read;
    };
    t.ds->clickOk();
    EXPECT_EQ(t.s.materialDbState.fileKnown, 1);
    EXPECT_TRUE(t.chosen("chk_Input_Dbase"));
    EXPECT_TRUE(t.on("chk_Save_Dbase"));
}

// A read that keeps batches but not the whole file (corrupted at a later
// batch, or failed with the earlier database still in memory) does not make
// the database the file's: the next save there asks before replacing it.
TEST(DataServicesOk, MaterialOpenInPartLeavesTheFileNotKnown)
{
    for (material::ReadOutcome outcome : {material::ReadOutcome::Corrupted, material::ReadOutcome::Failed}) {
        Services t;
        t.s.materialDbState.fileKnown = 1;
        t.ds->seams().readMaterialDatabase = [outcome](ProgramState &s) {
            s.materialDbState.batchCount = 2;
            return outcome;
        };
        t.ds->clickMaterialData();
        t.ds->clickOk();
        EXPECT_EQ(t.s.materialDbState.fileKnown, 0);
        // Browse depends on there being batches in memory, here 2, and not on the outcome of the
        // read. That is why it is chosen while fileKnown is 0.
        EXPECT_TRUE(t.chosen("chk_Input_Dbase"));
    }
}

TEST(DataServicesOk, EditNewOverAnExistingDatabase)
{
    Services t;
    // The existence of this file is what raises the overwrite question. The temporary stream is
    // closed at the end of the statement, so the file is on disk before OK looks for it.
    std::ofstream(t.dbFolder / "zemlo.dat") << "old\n";
    t.s.materialDbState.batchCount = 3;
    t.s.materialDbState.changed = 1;
    t.s.materialDbState.fileKnown = 1;
    t.ds->clickMaterialData();
    t.w.setChecked("chk_new_Dbase", true);
    t.ds->click("chk_new_Dbase"); // checking New chooses Edit
    ASSERT_TRUE(t.chosen("chk_Edit_Dbase"));

    // Cancel at the overwrite question: Edit off, Browse on.
    t.desktop.answers = {platform::AnswerCancel};
    t.ds->clickOk();
    EXPECT_EQ(t.desktop.messages.at(0).text, "Material Database already exists. Overwrite?  ");
    EXPECT_EQ(t.desktop.messages.at(0).title, "Material Database");
    EXPECT_FALSE(t.chosen("chk_Edit_Dbase"));
    EXPECT_TRUE(t.chosen("chk_Input_Dbase"));
    EXPECT_FALSE(t.chosen("chk_new_Dbase")); // Browse unchecks New
    EXPECT_EQ(t.s.materialDbState.batchCount, 3);

    // Both questions answered OK: every batch removed, last first, and an
    // empty first batch with the description box focused.
    t.desktop.messages.clear();
    t.w.setChecked("chk_new_Dbase", true);
    t.ds->click("chk_new_Dbase");
    ASSERT_TRUE(t.chosen("chk_Edit_Dbase"));
    t.desktop.answers = {platform::AnswerOK, platform::AnswerOK};
    t.ds->clickOk();
    ASSERT_EQ(t.desktop.messages.size(), 2u);
    EXPECT_EQ(t.desktop.messages[1].text, "Changes in Material Database will be lost.");
    // The recorder removes nothing, so the countdown 3, 2, 1 is made by the OK itself. The count
    // then ends at 1, for the new empty batch that is shown.
    EXPECT_EQ(t.calls, (std::vector<std::string>{"deleteMaterialBatch 3", "deleteMaterialBatch 2",
                                                 "deleteMaterialBatch 1", "showMaterialBatch 1"}));
    EXPECT_EQ(t.s.materialDbState.batchCount, 1);
    EXPECT_EQ(t.s.materialDbState.batch, 1);
    EXPECT_EQ(t.s.materialDbState.changed, 0);
    EXPECT_EQ(t.s.materialDbState.set, -1);
    EXPECT_EQ(t.s.materialDbState.fileKnown, 1);
    // Although the count is 1, Browse and Save are off while the only batch is the empty one just
    // created.
    EXPECT_FALSE(t.on("chk_Input_Dbase"));
    EXPECT_FALSE(t.on("chk_Save_Dbase"));
    EXPECT_TRUE(t.w.visible("frm_Fatigue_Dbase"));
    EXPECT_EQ(t.w.focus(), "Txt1_Fatigue_DB");
    EXPECT_EQ(t.w.caption("cmd_Fatigue_Db_Cancel"), " E&xit");
}

TEST(DataServicesOk, EditAfterAFolderChangeAsksToSaveFirst)
{
    Services t;
    t.s.materialDbState.batchCount = 2;
    t.ds->clickMaterialData();
    // The changed flag is not set in this test, so the request to save comes from the folder
    // change alone: the database in memory does not belong to the new folder.
    t.ds->folderChanged(t.otherFolder.string());
    t.w.setChecked("chk_Read_Dbase", false);
    t.w.setChecked("chk_Edit_Dbase", true);
    t.ds->clickOk();
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text, "Sorry, first you have to save the Database. ");
    EXPECT_EQ(t.desktop.messages[0].icon, platform::Icon::Information);
    // The OK does not save by itself. It moves the choice from Edit to Save and leaves the next
    // step to the user, so no call is recorded.
    EXPECT_TRUE(t.chosen("chk_Save_Dbase"));
    EXPECT_FALSE(t.chosen("chk_Edit_Dbase"));
    EXPECT_TRUE(t.calls.empty());
}

TEST(DataServicesOk, BrowseAndSave)
{
    Services t;
    t.s.loadingDbState.batchCount = 2;
    t.ds->clickLoadingData();
    t.ds->clickOk();
    EXPECT_EQ(t.calls, (std::vector<std::string>{"showLoadingRecord 1"}));
    EXPECT_TRUE(t.w.visible("frm_Load_Dbase"));

    Services m;
    m.s.materialDbState.batchCount = 2;
    // The batch and set in use by the material data become the selection, so browsing opens on
    // batch 2 and not on the first. The loading database above opens on record 1.
    m.s.materialData.dbBatch = 2;
    m.s.materialData.dbSet = 3;
    m.ds->clickMaterialData();
    m.ds->clickOk();
    EXPECT_EQ(m.s.materialDbState.selectedBatch, 2);
    EXPECT_EQ(m.s.materialDbState.selectedSet, 3);
    // The frame is still usable after Browse, so the same instance goes on to Save. Once the
    // database is written the choice returns to Browse.
    m.w.setChecked("chk_Input_Dbase", false);
    m.w.setChecked("chk_Save_Dbase", true);
    m.ds->clickOk();
    EXPECT_EQ(m.calls, (std::vector<std::string>{"showMaterialBatch 2", "writeMaterialDatabase"}));
    EXPECT_TRUE(m.chosen("chk_Input_Dbase"));
}

} // namespace
