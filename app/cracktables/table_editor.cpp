/*
 * Runs the table editor: it opens, saves and edits a table of points, serves the ten-row grid over
 * it, and hands the accepted result to the crack loading or the residual stress. The handlers
 * share one working table, s.tableEditor, with points from index 1 and coordFactor and valueFactor
 * standing between stored numbers and cell texts. The phase gives the four buttons their meaning,
 * so a handler tests it first. ServeDistributionTables dispatches on the action chosen in the main
 * window, which is why buttons call chooseAction before it. A cell's got-focus handler sets the
 * row that Insert and Delete act on, and its lost-focus handler checks and stores what was typed.
 */
#include "cracktables/table_editor.h"

#include "cracktables/tablefile.h"
#include "geometry/primitives.h"
#include "material/material_edit.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"

#include <cmath>
#include <string>

namespace zemlo::cracktables {

using model::CrackLoadingDisplay;
using model::ProgramState;
using model::TableChangeState;
using model::TableEditorPhase;
using model::TableMode;

namespace {

using namespace platform::palette;

// Text colour of the box being edited. The lost-focus handlers return it to black once the entry
// is accepted, so a refused cell keeps this colour.
constexpr int kFocusText = 0x000FFF;

const char *columnName(GridColumn c) { return c == GridColumn::Coordinate ? "txt_CLOx" : "txt_CLOs"; }

// The title of the diagram frame, which also serves as the title of the editor's error messages
// and is passed to the file routines.
std::string caption(TableEditorView &w) { return w.controls().text("frm_diag"); }

// While this action is chosen the table is just browsed: the focus handlers of the grid, the name
// and the count return early on it.
bool opening(TableEditorWindow &w) { return w.mainChosen("chk_input"); }
bool nonLinear(TableEditorWindow &w) { return w.mainChosen("chk_nonlin"); }
bool residual(TableEditorWindow &w) { return w.mainChosen("chk_resid"); }

// The change state of the table chosen in Data Services: the K-table's in
// K-table mode, else the crack loading's, or the residual stress's.
model::int16 *changeState(ProgramState &s, TableEditorWindow &w)
{
    // Returns a pointer into the program state, so callers can set the state through it. The
    // non-linear option is tested before the residual one, and the result is null when neither is
    // chosen; callers must check for that.
    model::TableEditor &t = s.tableEditor;
    if (nonLinear(w))
        return IsKTable(s) ? &t.kTableState : &t.crackLoadingState;
    if (residual(w))
        return &t.residualState;
    return nullptr;
}

// Does nothing when changeState finds no table chosen.
void markChanged(ProgramState &s, TableEditorWindow &w)
{
    if (model::int16 *state = changeState(s, w))
        *state = TableChangeState::Changed;
}

// The scroll value is the number of rows hidden above the grid. With 25 points the maximum is 15,
// which shows rows 16 to 25; with 10 points or fewer it is 0.
int scrollMaximumFor(int count) { return count - 10 > 0 ? count - 10 : 0; }

// Insert and Delete act on a row the user can see: one of the ten rows shown.
bool rowShown(const model::TableEditor &t, int row) { return row >= t.firstRow && row <= t.firstRow + 9; }

// The scroll maximum for the count; a value beyond it follows it down.
void fitScroll(ProgramState &s, TableEditorWindow &w)
{
    // Needed after the count has changed. With 25 points scrolled to 15, deleting one lowers the
    // maximum to 14 and the value follows to 14, so the last row stays in the tenth box.
    const int maximum = scrollMaximumFor(s.tableEditor.count);
    int value = w.scrollValue();
    if (value > maximum)
        value = maximum;
    // The scroll is set before the rows are filled, because FillTableRows reads the scroll value
    // to find its first row.
    w.setScroll(value, maximum);
    FillTableRows(s, w);
}

// The formats for a cell rewritten after an entry. Co-ordinates show up to seven decimals here
// against five in FillTableRows; the shown text may therefore be rounded, which is why untouched
// cells are not read back.
std::string coordinateText(double x) { return platform::formatNumber(x, "###0.0######"); }
std::string valueText(double v) { return platform::formatNumber(v, "###0.0###"); }

// The bar of the current row drawn over the diagram in `colour`.
void drawBar(ProgramState &s, TableEditorWindow &w, int colour)
{
    // Got-focus draws the bar in blue and lost-focus in red, so the diagram shows which row is
    // being edited. A current row outside the arrays draws nothing.
    const model::TableEditor &t = s.tableEditor;
    if (t.currentRow < 1 || t.currentRow >= model::TablePointCapacity)
        return;
    const model::DiagramScale &d = s.diagramScale;
    const auto r = static_cast<std::size_t>(t.currentRow);
    platform::DrawSurface &pic = w.diagram();
    pic.drawWidth = 2;
    // Uses the scale in s.diagramScale, so the bar falls on the one already drawn only while that
    // scale belongs to the present table.
    const double X = d.originX + d.scaleX * t.x[r], Y = d.originY + d.scaleY * t.value[r];
    pic.line(X, d.originY, X, Y, colour);
    // A bar of 2 units or less on the surface gets no arrowhead. The sign of the value decides
    // which way the head points.
    if (std::fabs(d.scaleY * t.value[r]) > 2) {
        if (t.value[r] > 0)
            geometry::DrawArrowYPos(pic, X, Y, colour, 2);
        else
            geometry::DrawArrowYNeg(pic, X, Y, colour, 2);
    }
}

// The filter of the table chosen.
const char *filterFor(ProgramState &s, TableEditorWindow &w)
{
    // Falls back to the residual stress filter when the non-linear option is not chosen, whether
    // or not the residual one is.
    if (nonLinear(w))
        return IsKTable(s) ? kKTableFilter : kCrackLoadingFilter;
    return kResidualFilter;
}

// The co-ordinates a table read from a file can mean. A K-table is indexed
// by a / W, which ends below 1, or by crack sizes in mm, which seldom do: its
// co-ordinates are relative when all of them lie within 0 to 1. A stress
// table is relative when its last stored co-ordinate is exactly 1 (whatever
// unit the grid shows).
model::int16 openedCoordinateMode(const ProgramState &s)
{
    // An absolute mode already set is kept without looking at the numbers, so the caller has to
    // set the mode to relative first to have them judged. An empty table counts as absolute.
    const model::TableEditor &t = s.tableEditor;
    if (t.coordinateMode == TableMode::Absolute || t.count < 1)
        return TableMode::Absolute;
    // Keeps the index inside the arrays if the count is larger than they hold.
    const int count = std::min<int>(t.count, model::TablePointCapacity - 1);
    if (IsKTable(s)) {
        for (int i = 1; i <= count; ++i) {
            const double x = t.x[static_cast<std::size_t>(i)];
            // Written as a negated range test so that a value that is not a number also makes the
            // table absolute. Co-ordinates 0.1, 0.5, 0.9 give relative; 0.1, 0.5, 2.5 give
            // absolute.
            if (!(x >= 0.0 && x <= 1.0))
                return TableMode::Absolute;
        }
        return TableMode::Relative;
    }
    // The comparison is exact: a stress table ending at 1.0 is relative, one ending at 0.8 or 12.5
    // is absolute.
    return t.x[static_cast<std::size_t>(count)] != 1.0 ? TableMode::Absolute : TableMode::Relative;
}

void selectCoordinateOption(ProgramState &s, TableEditorWindow &w, model::int16 m)
{
    // showSelected changes the marks without running the option's handling, so
    // SelectCoordinateMode is called explicitly after it.
    w.showSelected("chk_Coor", m);
    SelectCoordinateMode(s, w, m);
}

void selectValueOption(ProgramState &s, TableEditorWindow &w)
{
    const TableRange r = GetDistributionTableRange(s);
    // Option 1 of the value mode can be chosen only while both extremes lie within -20 to 20. A
    // table reaching 35 has it disabled.
    w.controls().setEnabled("chk_Strs", 1, r.max >= -20 && r.max <= 20 && r.min >= -20 && r.min <= 20);
    w.showSelected("chk_Strs", s.tableEditor.valueMode);
    SelectValueMode(s, w, s.tableEditor.valueMode);
}

void showButtons(TableEditorWindow &w)
{
    // Index -1 addresses a control that is not part of an array; the grid boxes use 0 to 9.
    for (const char *b : {"cmd_CLO_Insert", "cmd_CLO_del", "cmd_CLO_OK", "cmd_CLO_canc"})
        w.controls().setVisible(b, -1, true);
}

// A table of fewer than 2 points cannot be accepted.
void guardSelect(ProgramState &s, TableEditorWindow &w)
{
    // In phase Edit the same button is "&New", which needs no points, so it is left alone there.
    if (s.tableEditor.phase != TableEditorPhase::Edit && s.tableEditor.count < 2)
        w.controls().setEnabled("cmd_CLO_OK", -1, false);
}

void openTable(ProgramState &s, TableEditorWindow &w, const std::string &filter)
{
    // Reads a file into the working table and shows it for browsing. The accepted tables are not
    // touched here; that waits for "&Select" in ClickEditorOk.
    model::TableEditor &t = s.tableEditor;
    platform::FileDialogRequest request;
    request.filter = filter;
    request.folder = w.folderShown();
    const std::string file = platform::host().openFileDialog(request);
    // On a cancelled dialog the folder control goes back to the folder of the last table opened,
    // and the working table stays as it was.
    if (file.empty()) {
        w.showFolder(s.dataPaths.lastTableFolder);
        return;
    }
    const std::optional<TableModes> saved = ReadDistributionTable(s, file, caption(w));
    // A read that leaves no points ends here, before the editor is shown or a folder is
    // remembered.
    if (t.count <= 0)
        return;
    // The folder keeps its trailing separator, and either kind of slash ends it: "tables/a.txt"
    // gives "tables/". A bare file name gives an empty folder.
    const std::size_t cut = file.find_last_of("\\/");
    s.dataPaths.tableFolder = cut == std::string::npos ? std::string() : file.substr(0, cut + 1);
    s.dataPaths.lastTableFolder = s.dataPaths.tableFolder;
    w.showEditor();
    for (int i = 0; i <= 2; ++i)
        w.controls().setVisible("Res_probT", i, false);
    for (int i = 0; i <= 1; ++i)
        w.controls().setVisible("Res_prob", i, false);
    showButtons(w);
    // In the browsing phases these two buttons are "O&pen" and "&Edit". Both may still be disabled
    // from an earlier edit, where they are Insert and Delete.
    w.controls().setEnabled("cmd_CLO_Insert", -1, true);
    w.controls().setEnabled("cmd_CLO_del", -1, true);
    SetEditorPhase(s, w, TableEditorPhase::Browse);
    w.setGridReadOnly(true);
    s.uiState.showMode = model::ShowMode::TableEditor;
    w.hideMainWindow();
    // firstRow is the scroll value plus one, so 1 and 0 are set together.
    t.firstRow = 1;
    w.setScroll(0, scrollMaximumFor(t.count));
    // A table the program saved reopens in its modes; a file that states
    // none has them guessed from its numbers.
    t.valueMode = saved ? saved->value : model::int16{TableMode::Relative};
    // Start value for openedCoordinateMode, which would return absolute at once if the mode of the
    // previous table were still absolute.
    t.coordinateMode = TableMode::Relative;
    // A function and not a stored value: for a file that states no modes, a second call judges
    // again from the mode the first selection left behind.
    const auto coordinateMode = [&] { return saved ? saved->coordinate : openedCoordinateMode(s); };
    selectCoordinateOption(s, w, coordinateMode());
    DrawDistributionTable(s, w.diagram(), w);
    w.controls().setFocus("cmd_CLO_canc", -1);
    // A table just read equals its file, so a change mark left by the previous table is cleared.
    if (model::int16 *state = changeState(s, w))
        *state = TableChangeState::Unchanged;
    selectCoordinateOption(s, w, coordinateMode());
    selectValueOption(s, w);
    t.tab = 1;
    w.selectTab(1);
    ShowTableEditorPage(s, w, 1);
    // A file with a single point can be browsed but not accepted.
    guardSelect(s, w);
    w.processEvents();
}

void saveTable(ProgramState &s, TableEditorWindow &w, const std::string &filter)
{
    // An empty name from the dialog means it was cancelled, and nothing is written. The display
    // kind passed on tells the writer whether the residual stress or the crack loading table is
    // meant.
    platform::FileDialogRequest request;
    request.filter = filter;
    request.folder = w.folderShown();
    const std::string file = platform::host().saveFileDialog(request);
    if (file.empty())
        return;
    WriteDistributionTable(s, file, residual(w) ? CrackLoadingDisplay::Residual : CrackLoadingDisplay::Table,
                           caption(w));
}

void editTable(ProgramState &s, TableEditorWindow &w)
{
    // With editCurrent set, the accepted table is copied into the editor first; without it, the
    // working table is edited as it stands, which is how a browsed or new table gets here.
    model::TableEditor &t = s.tableEditor;
    const bool resid = residual(w);
    // The casts give both branches of the conditional the common type StressTable, so the rest of
    // the function need not know which table it has.
    model::StressTable &accepted = resid ? static_cast<model::StressTable &>(s.residualStress)
                                         : static_cast<model::StressTable &>(s.crackLoading);
    t.coordinateMode = accepted.coordinateMode;
    t.valueMode = accepted.valueMode;
    if (t.editCurrent) {
        // An empty residual stress starts as a constant 1.0 from 0 to 1, the two points a table
        // needs at least. They are written into s.residualStress itself and then copied to the
        // editor with the rest.
        if (resid && s.residualStress.count == 0) {
            s.residualStress.x[1] = 0;
            s.residualStress.x[2] = 1.0;
            s.residualStress.value[1] = 1.0;
            s.residualStress.value[2] = 1.0;
            s.residualStress.count = 2;
        }
        // The clamp keeps the copy inside the arrays whatever the accepted count says.
        const int n = std::clamp<int>(accepted.count, 0, MaxTablePoints);
        for (int i = 1; i <= n; ++i) {
            t.x[static_cast<std::size_t>(i)] = accepted.x[static_cast<std::size_t>(i)];
            t.value[static_cast<std::size_t>(i)] = accepted.value[static_cast<std::size_t>(i)];
        }
        t.count = static_cast<model::int16>(n);
        t.name = accepted.name;
    }
    w.showEditor();
    s.uiState.showMode = model::ShowMode::TableEditor;
    t.firstRow = 1;
    w.setScroll(0, scrollMaximumFor(t.count));
    showButtons(w);
    // Insert and Delete need a current row, so they start disabled until GridGotFocus enables
    // them.
    w.controls().setEnabled("cmd_CLO_Insert", -1, false);
    w.controls().setEnabled("cmd_CLO_del", -1, false);
    SetEditorPhase(s, w, TableEditorPhase::Edit);
    w.setGridReadOnly(false);
    w.hideMainWindow();
    if (accepted.count >= 2) {
        // A last co-ordinate above 1 forces the absolute mode, since relative ones end at 1. A
        // table ending at 12.5 is thus shown as absolute even if its stored mode says relative.
        const double last = t.count >= 1 ? t.x[static_cast<std::size_t>(t.count)] : 0.0;
        selectCoordinateOption(s, w,
                               t.coordinateMode == TableMode::Absolute || last > 1 ? TableMode::Absolute
                                                                                  : TableMode::Relative);
        selectValueOption(s, w);
    }
    DrawDistributionTable(s, w.diagram(), w);
}

// The name of the table chosen, as the editor's questions give it.
std::string tableTitle(ProgramState &s, TableEditorWindow &w)
{
    if (nonLinear(w))
        return IsKTable(s) ? "K-Table" : "Crack Loading";
    return "Residual Stress";
}

// The question before another table replaces the one shown. Yes writes the
// table shown and ends the command; false for Yes or Cancel.
bool askSaveShownTable(ProgramState &s, TableEditorWindow &w)
{
    // With no table chosen, or one that is not marked as changed, there is nothing to ask and the
    // command goes on.
    model::int16 *state = changeState(s, w);
    if (!state || *state != TableChangeState::Changed)
        return true;
    const std::string title = tableTitle(s, w);
    const std::string question = "Save the current " + title + " to file?";
    material::beepIfSet(s);
    // The second button, No, is the default, so confirming without a choice goes on without
    // saving.
    const int answer = platform::messageBox(question, platform::Buttons::YesNoCancel, platform::Icon::Question,
                                            title, platform::DefaultButton::Second);
    if (answer == platform::AnswerNo)
        return true;
    if (answer == platform::AnswerYes) {
        // Writes the working arrays with their own modes, so edits not yet accepted are included.
        // The command ends after Yes even if the file dialog is cancelled, and the user has to
        // press the button again.
        platform::FileDialogRequest request;
        request.filter = filterFor(s, w);
        const std::string file = platform::host().saveFileDialog(request);
        if (!file.empty()) {
            const model::TableEditor &t = s.tableEditor;
            WriteDistributionTable(s, file, t.x, t.value, t.count, t.name,
                                   TableModes{t.coordinateMode, t.valueMode}, nonLinear(w) ? CrackLoadingDisplay::Table : CrackLoadingDisplay::Residual,
                                   caption(w));
        }
    }
    return false;
}

} // namespace

void SetEditorPhase(ProgramState &s, TableEditorWindow &w, model::int16 phase)
{
    // Sets the phase and the captions together, because the click handlers choose their meaning by
    // the phase. Enabling the buttons and making the grid read-only stay with the caller.
    s.tableEditor.phase = phase;
    platform::ControlView &c = w.controls();
    const bool edit = phase == TableEditorPhase::Edit;
    c.setText("cmd_CLO_Insert", -1, edit ? "&Insert" : "O&pen");
    c.setText("cmd_CLO_del", -1, edit ? "&Delete" : "&Edit");
    c.setText("cmd_CLO_OK", -1, edit ? "&New" : "&Select");
    c.setText("cmd_CLO_canc", -1,
              edit ? "&Close" : (phase == TableEditorPhase::Browse ? "&Cancel" : "E&xit"));
}

void ServeDistributionTables(ProgramState &s, TableEditorWindow &w)
{
    // Starts the action chosen in Data Services for the kind of table chosen there. When several
    // actions are marked, opening goes before saving and saving before editing.
    const std::string filter = filterFor(s, w);
    const bool open = w.mainChosen("chk_input");
    // Linear loading has no table: opening just puts both modes back to relative, and the other
    // actions do nothing.
    if (w.mainChosen("chk_linear")) {
        if (open)
            s.tableEditor.coordinateMode = s.tableEditor.valueMode = TableMode::Relative;
        return;
    }
    if (open)
        openTable(s, w, filter);
    else if (w.mainChosen("chk_save"))
        saveTable(s, w, filter);
    else if (w.mainChosen("chk_edit"))
        editTable(s, w);
}

// ----- the grid

void FillTableRows(ProgramState &s, TableEditorWindow &w)
{
    // Box k shows row scroll value + 1 + k: at scroll 5, box 0 shows row 6 and box 9 row 15. The
    // array capacity, not the count, stops the loop, so boxes past the last point are written too.
    model::TableEditor &t = s.tableEditor;
    const int v = w.scrollValue();
    platform::ControlView &c = w.controls();
    for (int k = 0; k <= 9; ++k) {
        const int r = v + 1 + k;
        if (r >= model::TablePointCapacity)
            break;
        const auto p = static_cast<std::size_t>(r);
        c.setText("lbl_CLOn", k, std::to_string(r));
        c.setText("txt_CLOx", k, platform::formatNumber(t.coordFactor * t.x[p], "###0.0####"));
        c.setText("txt_CLOs", k, platform::formatNumber(t.valueFactor * t.value[p], "###0.0###"));
    }
    // Kept in step with the scroll value here, since the focus handlers turn a box into a row
    // through firstRow.
    t.firstRow = static_cast<model::int16>(v + 1);
}

void ScrollTable(ProgramState &s, TableEditorWindow &w, int value)
{
    // A value out of range is moved to the nearest end, so callers may pass one step too far.
    w.setScroll(std::clamp(value, 0, w.scrollMaximum()), w.scrollMaximum());
    FillTableRows(s, w);
}

void GridGotFocus(ProgramState &s, TableEditorWindow &w, GridColumn column, int box)
{
    // No editing while a table is being browsed: no current row is set and no change marked.
    if (opening(w))
        return;
    model::TableEditor &t = s.tableEditor;
    platform::ControlView &c = w.controls();
    // The limits match those of the commands: Insert stops at 51 points and Delete keeps at least
    // 2.
    if (t.count <= 50)
        c.setEnabled("cmd_CLO_Insert", -1, true);
    if (t.count > 2)
        c.setEnabled("cmd_CLO_del", -1, true);
    c.setForeColour(columnName(column), box, kFocusText);
    // The row that Insert and Delete will act on. With firstRow 6, box 3 is row 9.
    t.currentRow = static_cast<model::int16>(t.firstRow + box);
    drawBar(s, w, kBlue);
    // Entering a cell is enough to mark the table as changed, before anything is typed, so the
    // save and keep questions can follow from it.
    markChanged(s, w);
}

void GridKeyDown(ProgramState &s, TableEditorWindow &w, GridColumn column, int box, int keyCode)
{
    // Key code 38 moves one row up and 40 one row down. Inside the grid the focus moves to the
    // neighbouring box; at its edge the box stays the same and the rows scroll under it.
    const model::TableEditor &t = s.tableEditor;
    if (keyCode == 38) {
        if (box > 0) {
            w.controls().setFocus(columnName(column), box - 1);
            return;
        }
        // The focus does not leave the box here, so lost-focus and got-focus are called by hand
        // around the scroll. The entry must be stored before scrolling, because firstRow decides
        // which row it belongs to; a refused entry stops the move.
        if (!GridLostFocus(s, w, column, box))
            return;
        if (w.scrollValue() > 0)
            ScrollTable(s, w, w.scrollValue() - 1);
        GridGotFocus(s, w, column, box);
    } else if (keyCode == 40) {
        // The next box must exist and hold a point. With 5 points, box 4 shows the last row, so
        // the focus stays there, and the scroll maximum of 0 keeps the rows in place.
        if (box < 9 && box < t.count - 1 && t.firstRow + box < t.count) {
            w.controls().setFocus(columnName(column), box + 1);
            return;
        }
        if (!GridLostFocus(s, w, column, box))
            return;
        if (w.scrollValue() < w.scrollMaximum())
            ScrollTable(s, w, w.scrollValue() + 1);
        GridGotFocus(s, w, column, box);
    }
}

namespace {

// True while a cell shows the text the editor wrote into it.
bool untouched(platform::ControlView &c, const char *name, int box)
{
    // False also when the editor has written nothing into the cell, in which case its text is read
    // as an entry. Keeping untouched cells apart protects stored numbers from the rounding of
    // their displayed text.
    const std::optional<std::string> written = c.writtenText(name, box);
    return written && *written == c.text(name, box);
}

bool valueLostFocus(ProgramState &s, TableEditorWindow &w, int box)
{
    model::TableEditor &t = s.tableEditor;
    platform::ControlView &c = w.controls();
    const int r = t.firstRow + box;
    // A box without a row in the arrays has nothing to store, and the focus may leave it.
    if (r < 1 || r >= model::TablePointCapacity)
        return true;
    const auto p = static_cast<std::size_t>(r);
    // A factor of 0 is taken as 1, since the entry is divided by it. With a factor of 10, a typed
    // 25 is stored as 2.5.
    const float vf = t.valueFactor != 0 ? t.valueFactor : 1.0f;
    const double typed = platform::entryValue(c.text("txt_CLOs", box)) / vf;
    // A number beyond single precision is taken as 0, like a text that is no number;
    // a cell that still shows what the editor wrote holds the stored value.
    const float v = untouched(c, "txt_CLOs", box) ? static_cast<float>(t.value[p])
                    : std::fabs(typed) < 1e30     ? static_cast<float>(typed)
                                                  : 0.0f;
    const bool kTable = IsKTable(s);
    // An upper limit for the relative mode alone: stored values above 100 for a K-table, or 50 for
    // a stress table, are refused. Negative values are not limited here.
    if (t.valueMode == TableMode::Relative && v > (kTable ? 100.0f : 50.0f)) {
        w.showWindow();
        platform::messageBox(std::string("Sorry, Data incorrect\r") +
                                 (kTable ? "Relative K values must not exceed 100."
                                         : "Relative stress values must not exceed 50."),
                             platform::Buttons::OK, platform::Icon::Error, caption(w));
        // The stored value is shown again and the focus returns to the cell; false tells
        // GridKeyDown not to scroll.
        c.setText("txt_CLOs", box, valueText(t.value[p] * vf));
        c.setFocus("txt_CLOs", box);
        return false;
    }
    c.setForeColour("txt_CLOs", box, kBlack);
    c.setText("txt_CLOs", box, valueText(static_cast<double>(v) * vf));
    // Compared in single precision, the precision of the entry, so a stored double with more
    // digits does not count as an edit.
    if (v != static_cast<float>(t.value[p])) {
        t.value[p] = static_cast<double>(v);
        DrawDistributionTable(s, w.diagram(), w);
        markChanged(s, w);
        // The new value may have moved an extreme across the limit, so option 1 of the value mode
        // is enabled or disabled again, this time from the displayed, scaled extremes.
        const TableRange range = GetDistributionTableRange(s);
        const float hi = range.max * t.valueFactor, lo = range.min * t.valueFactor;
        c.setEnabled("chk_Strs", 1, hi >= -20 && hi <= 20 && lo >= -20 && lo <= 20);
    } else {
        // Nothing has changed, so a full redraw is spared and the blue bar is just painted over in
        // red.
        drawBar(s, w, kRed);
    }
    return true;
}

// The whole text as a number; false for an empty text or one that is not a number.
bool wholeNumber(const std::string &text, double &number)
{
    // Blanks and tabs around the number are accepted; a text made of nothing else counts as empty.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const std::size_t last = text.find_last_not_of(" \t");
    const std::string body = text.substr(first, last - first + 1);
    try {
        std::size_t used = 0;
        number = std::stod(body, &used);
        // stod stops at the first character it cannot use, so "1.5x" is caught by comparing
        // lengths. It also reads "inf" and "nan", which isfinite turns away. number may have been
        // set even when the result is false.
        return used == body.size() && std::isfinite(number);
    } catch (const std::exception &) {
        return false;
    }
}

bool coordinateLostFocus(ProgramState &s, TableEditorWindow &w, int box)
{
    model::TableEditor &t = s.tableEditor;
    platform::ControlView &c = w.controls();
    const int r = t.firstRow + box;
    // One row less than for values, because the row after this one is read for the order test.
    if (r < 1 || r + 1 >= model::TablePointCapacity)
        return true;
    const auto p = static_cast<std::size_t>(r);
    const float cf = t.coordFactor != 0 ? t.coordFactor : 1.0f;
    // Shared way out for a refused entry: message, stored co-ordinate shown again, focus back in
    // the cell, and false so that the caller does not scroll.
    auto refuse = [&](const std::string &text) {
        material::beepIfSet(s);
        w.showWindow();
        platform::messageBox("Sorry, Data Incorrect!" + std::string(text.empty() ? "" : "\r" + text),
                             platform::Buttons::OK, platform::Icon::Error, caption(w));
        c.setText("txt_CLOx", box, coordinateText(t.x[p] * cf));
        c.setFocus("txt_CLOx", box);
        return false;
    };
    double typed = 0;
    // An untouched cell skips the parsing and keeps its stored number, but still goes through the
    // range and order tests. An unreadable entry is refused here, unlike in the value column,
    // where it becomes 0.
    const bool kept = untouched(c, "txt_CLOx", box);
    if (!kept && (!wholeNumber(c.text("txt_CLOx", box), typed) || !(std::fabs(typed / cf) < 1e30)))
        return refuse("");
    const float g = kept ? static_cast<float>(t.x[p]) : static_cast<float>(typed / cf);
    if (t.coordinateMode == TableMode::Relative && g > 1)
        return refuse("Relative coordinate values must not exceed 1.");
    // Every row against the row before it (element 0, which is 0, for row 1)
    // and the row after it, whichever box shows it.
    const float prev = static_cast<float>(t.x[p - 1]), next = static_cast<float>(t.x[p + 1]);
    // Equal neighbours are allowed. Between rows at 0 and 10 an entry of 0 to 10 passes and 12 is
    // refused. The last row has no following point; instead its displayed co-ordinate must reach a
    // small positive minimum, so the table cannot end at 0.
    bool ordered = prev <= g;
    if (r < t.count)
        ordered = ordered && g <= next;
    else if (r == t.count)
        ordered = ordered && g * cf >= (t.coordinateMode == TableMode::Relative ? 0.001f : 0.00001f);
    if (!ordered)
        return refuse(kOrderText);
    c.setForeColour("txt_CLOx", box, kBlack);
    c.setText("txt_CLOx", box, coordinateText(static_cast<double>(g) * cf));
    if (g != static_cast<float>(t.x[p])) {
        t.x[p] = static_cast<double>(g);
        // Once the last co-ordinate is 1 or less, option 1 of the co-ordinate mode becomes
        // available. This place does not disable it again.
        if (t.count >= 1 && t.x[static_cast<std::size_t>(t.count)] <= 1)
            c.setEnabled("chk_Coor", 1, true);
        DrawDistributionTable(s, w.diagram(), w);
        markChanged(s, w);
    } else {
        drawBar(s, w, kRed);
    }
    return true;
}

void nameOrCountGotFocus(ProgramState &s, TableEditorWindow &w, const char *box)
{
    if (opening(w))
        return;
    // The focus has left the grid, so there is no row for Insert and Delete to act on.
    DisableRowCommands(s, w);
    w.controls().setForeColour(box, -1, kFocusText);
}

// Half to the even neighbour.
int roundHalfEven(float n) { return static_cast<int>(std::nearbyint(n)); }

} // namespace

bool GridLostFocus(ProgramState &s, TableEditorWindow &w, GridColumn column, int box)
{
    // True lets the focus go on, false means the entry was refused and the focus put back. While
    // browsing, nothing is read from the cell.
    if (opening(w))
        return true;
    return column == GridColumn::Value ? valueLostFocus(s, w, box) : coordinateLostFocus(s, w, box);
}

void NameGotFocus(ProgramState &s, TableEditorWindow &w) { nameOrCountGotFocus(s, w, "txt_Name"); }
void CountGotFocus(ProgramState &s, TableEditorWindow &w) { nameOrCountGotFocus(s, w, "txt_points"); }

void NameLostFocus(ProgramState &s, TableEditorWindow &w)
{
    platform::ControlView &c = w.controls();
    std::string text = c.text("txt_Name", -1);
    // A typed line break is kept as a blank: the file holds one line of name.
    for (char &ch : text)
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    // An emptied name box is not taken as a new name; the old one is written back.
    if (text.empty()) {
        c.setText("txt_Name", -1, s.tableEditor.name);
    } else if (text != s.tableEditor.name) {
        // A renamed table is a changed one: its file would differ.
        s.tableEditor.name = text;
        if (s.tableEditor.phase == TableEditorPhase::Edit)
            markChanged(s, w);
    }
    c.setForeColour("txt_Name", -1, kBlack);
}

void CountLostFocus(ProgramState &s, TableEditorWindow &w)
{
    // A count at or above the present one extends the table, a smaller one of at least 2 deletes
    // points from the end after a question, and anything else is refused with a message and the
    // old count written back.
    model::TableEditor &t = s.tableEditor;
    platform::ControlView &c = w.controls();
    // Left as the editor wrote it: the count stays, and no point is copied past it.
    if (untouched(c, "txt_points", -1)) {
        c.setForeColour("txt_points", -1, kBlack);
        return;
    }
    const float n = static_cast<float>(platform::entryValue(c.text("txt_points", -1)));
    // The count before the change, kept so that redrawAfterCount can tell whether points were
    // really added or deleted.
    const int count = t.count;
    auto redrawAfterCount = [&] {
        // Points added or deleted change the table.
        if (t.count != count)
            markChanged(s, w);
        c.setText("txt_points", -1, std::to_string(t.count));
        fitScroll(s, w);
        DrawDistributionTable(s, w.diagram(), w);
        c.setEnabled("cmd_CLO_del", -1, true);
        if (t.count == 51)
            c.setEnabled("cmd_CLO_Insert", -1, false);
    };
    // The test against 151 comes before the rounding, so a huge entry is not converted to int. As
    // the present count is whole, rounding cannot fall below it: with 12 points, 12.5 gives 12 and
    // 13.5 gives 14.
    if (static_cast<float>(count) <= n && n < 151 && roundHalfEven(n) <= MaxTablePoints) {
        const int N = roundHalfEven(n);
        const auto last = static_cast<std::size_t>(count);
        // New rows repeat the last point, which keeps the co-ordinates in order because equal
        // neighbours are allowed. The row after the new count is filled as well: going from 3 to 5
        // points writes rows 4, 5 and 6.
        for (int i = count + 1; i <= N + 1 && i < model::TablePointCapacity; ++i) {
            t.x[static_cast<std::size_t>(i)] = t.x[last];
            t.value[static_cast<std::size_t>(i)] = t.value[last];
        }
        t.count = static_cast<model::int16>(N);
        if (N - 10 < 0)
            w.setScroll(0, 0);
        redrawAfterCount();
    } else if (n >= static_cast<float>(count)) {
        // Reached when the entry is not below the present count but above the maximum; the table
        // is left unchanged.
        w.showWindow();
        platform::messageBox("Max. number of data points is 150.", platform::Buttons::OK,
                             platform::Icon::Information, kCountTitle);
        c.setText("txt_points", -1, std::to_string(count));
    } else {
        material::beepIfSet(s);
        if (n >= 2) {
            w.showWindow();
            // With 10 points, an entry of 7 asks about the last 3.
            const std::string question =
                "Delete the last " + platform::plainForm(static_cast<float>(count) - n) + " data points?";
            if (platform::messageBox(question, platform::Buttons::YesNo, platform::Icon::Question, kCountTitle) ==
                platform::AnswerYes)
                t.count = static_cast<model::int16>(roundHalfEven(n));
            // Runs for No as well: the count is then unchanged, so nothing is marked, but the old
            // number is written back into the box.
            redrawAfterCount();
        } else {
            w.showWindow();
            platform::messageBox("Min. No of data points is 2.", platform::Buttons::OK, platform::Icon::Information,
                                 kCountTitle);
            c.setText("txt_points", -1, std::to_string(count));
        }
        // Puts the focus on the last point shown: with 7 points that is box 6. From 10 points on
        // it is the tenth box. At 2 points Delete is disabled, after redrawAfterCount had enabled
        // it.
        if (t.count < 10) {
            if (t.count == 2)
                c.setEnabled("cmd_CLO_del", -1, false);
            c.setFocus("txt_CLOx", t.count - t.firstRow);
        } else {
            c.setFocus("txt_CLOx", 9);
        }
    }
    c.setForeColour("txt_points", -1, kBlack);
}

void LeaveGrid(ProgramState &s, TableEditorWindow &w) { DisableRowCommands(s, w); }

void ClickTableTab(ProgramState &s, TableEditorWindow &w, model::int16 tab)
{
    // Changing the page takes the focus out of the grid, so Insert and Delete lose their row.
    DisableRowCommands(s, w);
    s.tableEditor.tab = tab;
    ShowTableEditorPage(s, w, tab);
}

// ----- the commands

void ClickEditorCancel(ProgramState &s, TableEditorWindow &w)
{
    model::TableEditor &t = s.tableEditor;
    platform::ControlView &c = w.controls();
    if (t.phase == TableEditorPhase::Edit) {
        // "&Close": the edited table stays in the editor for browsing.
        w.chooseAction("chk_input");
        // The phase changes before guardSelect runs, since that does nothing in phase Edit.
        SetEditorPhase(s, w, TableEditorPhase::BrowseAfterEdit);
        c.setEnabled("cmd_CLO_del", -1, true);
        c.setEnabled("cmd_CLO_Insert", -1, true);
        // A negative state blocks "&Select", as the table cannot be accepted. A changed table gets
        // the save action chosen in advance.
        const model::int16 *state = changeState(s, w);
        if (state && *state < 0)
            c.setEnabled("cmd_CLO_OK", -1, false);
        else if (state && *state == TableChangeState::Changed)
            w.chooseAction("chk_save");
        guardSelect(s, w);
        w.setGridReadOnly(true);
        return;
    }
    // Browse means a table was opened and not edited; it leaves Data Services in every case, while
    // after an edit that depends on the change state.
    const bool cancel = t.phase == TableEditorPhase::Browse;
    w.showMainWindow();
    model::int16 *state = changeState(s, w);
    // Leaving gives up the change mark, so the test below also holds for a table that was edited.
    // A state other than these two keeps Data Services open unless the phase was Browse.
    if (state && *state == TableChangeState::Changed)
        *state = TableChangeState::Unchanged;
    if (cancel || (state && *state == TableChangeState::Unchanged))
        w.closeDataServices();
    w.hideEditor();
    w.showMainWindow();
    // Opening a file moved tableFolder to that file's folder. folder[3], set when a table is
    // accepted, brings back the earlier one.
    s.dataPaths.tableFolder = s.dataPaths.folder[3];
    w.processEvents();
}

void ClickEditorDelete(ProgramState &s, TableEditorWindow &w)
{
    model::TableEditor &t = s.tableEditor;
    platform::ControlView &c = w.controls();
    if (t.phase != TableEditorPhase::Edit) {
        // "&Edit": the browsed table in the editor.
        w.chooseAction("chk_edit");
        // Keeps editTable from copying the accepted table over the one being browsed.
        t.editCurrent = false;
        ServeDistributionTables(s, w);
        w.processEvents();
        return;
    }
    // Disabled at once; GridGotFocus enables it again when a cell gets the focus and more than 2
    // points remain.
    c.setEnabled("cmd_CLO_del", -1, false);
    if (t.count < 3) {
        material::beepIfSet(s);
        platform::messageBox("Sorry, can't delete more data points...", platform::Buttons::OK,
                             platform::Icon::Information, kCountTitle);
        return;
    }
    const int r = t.currentRow;
    // currentRow can be out of date after scrolling or a change of the count, so a row outside the
    // points or out of sight is not deleted.
    if (r < 1 || r > t.count || !rowShown(t, r))
        return;
    if (r == t.count) {
        t.x[static_cast<std::size_t>(r)] = 0;
        t.value[static_cast<std::size_t>(r)] = 0;
    } else {
        // Rows after the deleted one move up: deleting row 2 of 4 copies row 3 to 2 and row 4 to
        // 3. The old row 4 stays in the arrays, outside the count.
        for (int i = r; i < t.count; ++i) {
            t.x[static_cast<std::size_t>(i)] = t.x[static_cast<std::size_t>(i + 1)];
            t.value[static_cast<std::size_t>(i)] = t.value[static_cast<std::size_t>(i + 1)];
        }
    }
    --t.count;
    c.setText("txt_points", -1, std::to_string(t.count));
    fitScroll(s, w);
    DrawDistributionTable(s, w.diagram(), w);
    if (t.count == 2)
        c.setEnabled("cmd_CLO_del", -1, false);
    // These three steps bring the current row back to an existing point in a visible box. Deleting
    // row 12 of 12 lowers firstRow from 3 to 2, which would put row 12 in box 10; the second step
    // makes it row 11, in box 9.
    if (r - t.firstRow > t.count - 1)
        t.currentRow = static_cast<model::int16>(t.firstRow + t.count - 1);
    if (t.currentRow - t.firstRow > 9)
        t.currentRow = static_cast<model::int16>(t.firstRow + 9);
    if (t.currentRow > t.count)
        t.currentRow = t.count;
    c.setFocus("txt_CLOx", t.currentRow - t.firstRow);
    markChanged(s, w);
    w.processEvents();
}

void ClickEditorInsert(ProgramState &s, TableEditorWindow &w)
{
    model::TableEditor &t = s.tableEditor;
    platform::ControlView &c = w.controls();
    if (t.phase != TableEditorPhase::Edit) {
        // "O&pen": another file, after the question for a changed table.
        if (!askSaveShownTable(s, w))
            return;
        w.chooseAction("chk_input");
        ServeDistributionTables(s, w);
        return;
    }
    // The limit holds for inserting; the count box can make a longer table.
    if (t.count >= 51) {
        material::beepIfSet(s);
        platform::messageBox("Sorry, Can't edit more than 51 Data Points...", platform::Buttons::OK,
                             platform::Icon::Information, "Crack Loading");
        return;
    }
    const int r = t.currentRow;
    if (r < 1 || r > t.count || !rowShown(t, r))
        return;
    // Runs from the last row down, so that a row is copied before it is overwritten.
    for (int i = t.count; i >= r; --i) {
        t.x[static_cast<std::size_t>(i + 1)] = t.x[static_cast<std::size_t>(i)];
        t.value[static_cast<std::size_t>(i + 1)] = t.value[static_cast<std::size_t>(i)];
    }
    const auto p = static_cast<std::size_t>(r);
    // Row 1 has no point before it, so the new point gets half the old first co-ordinate and the
    // same value: an old first co-ordinate of 4 gives 2.
    if (r == 1) {
        t.x[1] = t.x[2] / 2;
        t.value[1] = t.value[2];
    } else {
        // The new point lies midway between its neighbours, which keeps the order. After the
        // shift, p + 1 is the former current row: 0.2 and 0.6 give 0.4.
        t.x[p] = (t.x[p - 1] + t.x[p + 1]) / 2;
        t.value[p] = (t.value[p - 1] + t.value[p + 1]) / 2;
    }
    ++t.count;
    c.setText("txt_points", -1, std::to_string(t.count));
    if (t.count - 10 < 0)
        w.setScroll(0, 0);
    fitScroll(s, w);
    DrawDistributionTable(s, w.diagram(), w);
    if (t.count == 51)
        c.setEnabled("cmd_CLO_Insert", -1, false);
    // The new point has taken the number of the current row, so the focus returns to the same row
    // for its entry.
    const int box = r - t.firstRow;
    if (box >= 0 && box <= 9)
        c.setFocus("txt_CLOx", box);
    markChanged(s, w);
}

void ClickEditorOk(ProgramState &s, TableEditorWindow &w)
{
    model::TableEditor &t = s.tableEditor;
    mainwindow::MainWindowModel &m = w.mainWindow();
    if (t.phase == TableEditorPhase::Edit) {
        // "&New".
        if (!askSaveShownTable(s, w))
            return;
        t.coordinateMode = t.valueMode = TableMode::Relative;
        // Stress tables run over "x / t" and the others over "a / W". A residual stress display
        // counts as stress even when the K-table is in use.
        const bool stress = (!IsKTable(s) && (t.display == CrackLoadingDisplay::Linear ||
                                              t.display == CrackLoadingDisplay::Table)) ||
                            t.display == CrackLoadingDisplay::Residual;
        t.xHeading = stress ? "x / t" : "a / W";
        t.valueHeading = "S / Sref";
        t.name = "???";
        t.firstRow = 1;
        t.x[1] = 0;
        t.value[1] = 1.0;
        t.x[2] = 1.0;
        t.value[2] = 1.0;
        t.count = 2;
        // The two points just set are the table to edit; copying the accepted table would
        // overwrite them.
        t.editCurrent = false;
        ServeDistributionTables(s, w);
        return;
    }
    // "&Select": a table of at least 2 points is accepted.
    if (t.count < 2)
        return;
    w.showFolder(s.dataPaths.tableFolder);
    // The folder is read back from the control, so folder[3] holds what the control shows.
    // ClickEditorCancel later restores tableFolder from it.
    s.dataPaths.folder[3] = w.folderShown();
    const int n = std::clamp<int>(t.count, 0, MaxTablePoints);
    // Takes the name and modes along with the points, as the numbers have no meaning without their
    // modes. Points of the target beyond n are left as they were.
    auto copyInto = [&](model::StressTable &into) {
        for (int i = 1; i <= n; ++i) {
            into.x[static_cast<std::size_t>(i)] = t.x[static_cast<std::size_t>(i)];
            into.value[static_cast<std::size_t>(i)] = t.value[static_cast<std::size_t>(i)];
        }
        into.count = static_cast<model::int16>(n);
        into.name = t.name;
        into.coordinateMode = t.coordinateMode;
        into.valueMode = t.valueMode;
    };
    if (residual(w)) {
        t.display = CrackLoadingDisplay::Residual;
        copyInto(s.residualStress);
        s.inputState.residualGiven = true;
        m.setPointer("pic_CLO", mainwindow::MousePointer::Crosshair);
        // Accepting a residual stress table also turns its effect on in the analysis.
        s.analysisOptions.residualStress = model::EffectOption::Account;
        s.dataPaths.residualStressFolder = s.dataPaths.tableFolder;
        w.updateLoadingPresent();
        if (t.residualState == TableChangeState::Changed)
            w.chooseAction("chk_save");
        // The button becomes "&Run" when the frm_dN frame is visible, otherwise "&Next". The tool
        // tip follows, or is empty when tips are hidden.
        if (s.analysisOptions.target > model::AnalysisTarget::TolerableCrack || s.inputState.loadingReady) {
            const bool material = m.visible("frm_dN");
            m.setCaption("cmd_data_next", material ? "&Run" : "&Next");
            m.setToolTip("cmd_data_next", s.uiState.toolTipMode == model::ToolTipMode::Hide
                                              ? ""
                                              : (material ? "Perform Calculations" : "Check the Input Parameters"));
        }
        m.enable("cmd_data_next");
        // The button enabled just above stays enabled only when the loading is ready; until then a
        // residual stress alone does not let the user go on.
        if (s.inputState.loadingReady)
            m.enable("mnu_calculations");
        else
            m.disable("cmd_data_next");
    } else if (nonLinear(w)) {
        // Read before the table is copied; a changed table gets the save action chosen, so that it
        // can still be written to a file.
        if (const model::int16 *state = changeState(s, w); state && *state == TableChangeState::Changed)
            w.chooseAction("chk_save");
        t.display = CrackLoadingDisplay::Table;
        s.crackLoading.kind = model::CrackLoadingKind::Table;
        copyInto(s.crackLoading);
        s.dataPaths.crackLoadingFolder = s.dataPaths.tableFolder;
    }
    w.drawCrackLoading();
    w.refreshMiscellanea();
    w.showMainWindow();
    w.hideEditor();
    w.processEvents();
    w.updateNextButtons();
    // The caption is read after updateNextButtons, which may have changed it. Without "&Run" the
    // cancel button becomes the default and takes the focus.
    if (m.caption("cmd_data_next") != "&Run") {
        m.setDefaultButton("cmd_data_cancel");
        m.setFocus("cmd_data_cancel");
    } else {
        // The Data Services frame stays visible while saving is chosen, so the user can still
        // write the accepted table.
        if (!m.checked("chk_save"))
            m.hide("frm_data_serv");
        if (s.analysisOptions.target > model::AnalysisTarget::TolerableCrack || s.inputState.loadingReady) {
            m.enable("mnu_main(3)");
            m.enable(m.visible("frm_dN") ? "mnu_calculate" : "mnu_calculations");
        }
    }
}

bool LeaveTableEditor(ProgramState &s, TableEditorWindow &w)
{
    // Returns false when the editor has to stay open. The question is asked just for a table being
    // edited whose state is changed or invalid.
    model::TableEditor &t = s.tableEditor;
    const model::int16 *state = changeState(s, w);
    const bool edited = t.phase == TableEditorPhase::Edit && state &&
                        (*state == TableChangeState::Changed || *state == TableChangeState::Invalid);
    if (edited) {
        material::beepIfSet(s);
        const std::string title = tableTitle(s, w);
        const int answer =
            platform::messageBox("Keep the changes to the current " + title + "?", platform::Buttons::YesNoCancel,
                                 platform::Icon::Question, title, platform::DefaultButton::First);
        // An answer other than Yes or No keeps the editor open with the edits in place.
        if (answer != platform::AnswerYes && answer != platform::AnswerNo)
            return false;
        if (answer == platform::AnswerYes) {
            // Closing must come first: it ends phase Edit, in which ClickEditorOk would start a
            // new table instead of accepting this one.
            ClickEditorCancel(s, w); // "&Close"
            // A table that cannot be accepted (all values 0, fewer than two
            // points) stays in the editor for browsing.
            if (!w.controls().enabled("cmd_CLO_OK", -1) || t.count < 2)
                return false;
            ClickEditorOk(s, w); // "&Select"
            return true;
        }
    }
    // Left without accepting, as "&Cancel" or "E&xit" leaves.
    if (t.phase == TableEditorPhase::Edit)
        SetEditorPhase(s, w, TableEditorPhase::BrowseAfterEdit);
    // With the phase no longer Edit, this call leaves the editor instead of closing the edit. The
    // working table is not copied, so the accepted table stays as it was.
    ClickEditorCancel(s, w);
    return true;
}

} // namespace zemlo::cracktables
