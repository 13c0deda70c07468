#pragma once
// The table editor: opening a table from Data Services (browse a file, edit
// the accepted table, save it), the grid of ten rows with its entry checks,
// and the four command buttons whose meaning follows the editor's phase
// (TableEditor.phase: Browse, BrowseAfterEdit, Edit).
//
// The editor reaches form_show and the Data Services frame of form_main
// through TableEditorWindow; tests drive it with a recording one.
#include "cracktables/table_diagram.h"
#include "mainwindow/main_window_model.h"

#include <string>

namespace zemlo::cracktables {

inline constexpr const char *kKTableFilter = "ZEMLO K-Table (*.sif)|*.sif";
inline constexpr const char *kCrackLoadingFilter = "ZEMLO Crack Loading (*.clo)|*.clo";
inline constexpr const char *kResidualFilter = "ZEMLO Residual Stress (*.clo)|*.clo";
inline constexpr const char *kCountTitle = "Number of Data Points";
inline constexpr const char *kOrderText = "Input the stress data in descending order of co-ordinate 'x'.\r"
                                          "Start from the last row, i.e. input the largest 'x' value first.";

// The grid's two columns: txt_CLOx and txt_CLOs.
enum class GridColumn { Coordinate, Value };

class TableEditorWindow : public TableEditorView {
public:
    // scroll_CLO: value (first visible row - 1) and maximum. Setting them
    // runs no handler; the editor refills the rows itself.
    virtual int scrollValue() = 0;
    virtual int scrollMaximum() = 0;
    virtual void setScroll(int value, int maximum) = 0;
    // The twenty grid boxes, txt_Name and txt_points read-only or editable.
    virtual void setGridReadOnly(bool readOnly) = 0;
    // form_show in its normal state and shown (not modal), or hidden.
    virtual void showEditor() = 0;
    virtual void hideEditor() = 0;
    // form_main shown or hidden.
    virtual void showMainWindow() = 0;
    virtual void hideMainWindow() = 0;
    // The Data Services frame: an action option chosen with its handling
    // ("chk_input", "chk_edit", "chk_save"), the folder shown in Dir1, the
    // folder lists pointed at a folder, the frame hidden.
    virtual void chooseAction(const std::string &option) = 0;
    virtual std::string folderShown() = 0;
    virtual void showFolder(const std::string &folder) = 0;
    // The main window's state (captions, menus, pointer, default button).
    virtual mainwindow::MainWindowModel &mainWindow() = 0;
    // The main window's routines.
    virtual void drawCrackLoading() = 0;
    virtual void refreshMiscellanea() = 0;
    virtual void updateLoadingPresent() = 0;
    virtual void updateNextButtons() = 0;
    virtual void processEvents() {}
    // TabStrip1 shows tab 1..3 selected (no handler runs).
    virtual void selectTab(int tab) { (void)tab; }

    // The Data Services frame closed as its own Cancel closes it (the Run
    // menu back for a problem ready to run).
    virtual void closeDataServices() { mainWindow().hide("frm_data_serv"); }

    bool mainChosen(const std::string &option) override { return mainWindow().checked(option); }
    void enableMainSave() override { mainWindow().enable("chk_save"); }
};

// Data Services OK (and the editor's Open, Edit and New): the action chosen
// for the table chosen.
void ServeDistributionTables(model::ProgramState &state, TableEditorWindow &window);

// The phase and the captions of the four buttons that show it.
void SetEditorPhase(model::ProgramState &state, TableEditorWindow &window, model::int16 phase);

// ----- the grid
// Fills the ten rows from the scroll value; TableEditor.firstRow follows it.
void FillTableRows(model::ProgramState &state, TableEditorWindow &window);
// The scroll bar moved by the user (Change or Scroll).
void ScrollTable(model::ProgramState &state, TableEditorWindow &window, int value);
void GridGotFocus(model::ProgramState &state, TableEditorWindow &window, GridColumn column, int box);
// Arrow keys 38 (up) and 40 (down); others pass.
void GridKeyDown(model::ProgramState &state, TableEditorWindow &window, GridColumn column, int box, int keyCode);
// False: the entry is refused, the stored number is back and the box keeps the focus.
bool GridLostFocus(model::ProgramState &state, TableEditorWindow &window, GridColumn column, int box);
void NameGotFocus(model::ProgramState &state, TableEditorWindow &window);
void NameLostFocus(model::ProgramState &state, TableEditorWindow &window);
void CountGotFocus(model::ProgramState &state, TableEditorWindow &window);
void CountLostFocus(model::ProgramState &state, TableEditorWindow &window);
// A Click on pic_CLO or pic_diag, the focus on scroll_CLO: Insert and
// Delete act only right after a grid box had the focus.
void LeaveGrid(model::ProgramState &state, TableEditorWindow &window);
// Click of TabStrip1 (tab 1..3).
void ClickTableTab(model::ProgramState &state, TableEditorWindow &window, model::int16 tab);

// ----- the commands, by phase
void ClickEditorCancel(model::ProgramState &state, TableEditorWindow &window); // "&Close", "&Cancel", "E&xit"
void ClickEditorDelete(model::ProgramState &state, TableEditorWindow &window); // "&Delete", "&Edit"
void ClickEditorInsert(model::ProgramState &state, TableEditorWindow &window); // "&Insert", "O&pen"
void ClickEditorOk(model::ProgramState &state, TableEditorWindow &window);     // "&New", "&Select"

// Back, the close box or Alt+F4 of form_show while the editor shows: the
// editor ends as its "&Cancel" or "E&xit" ends it. Edits of the Edit phase
// not yet ended by "&Close" are first kept or dropped as the user answers:
// Yes ends the editing as "&Close" does and accepts the table as "&Select"
// does, No drops them, Cancel stays in the editor. False while the editor
// stays (Cancel, or a table that cannot be accepted).
bool LeaveTableEditor(model::ProgramState &state, TableEditorWindow &window);

} // namespace zemlo::cracktables
