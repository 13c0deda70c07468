/*
 * Turns the events of the grid's cells and of the batch jump box into changes of the database and
 * the grid model. A click or an arrow key ends in setFocus() on a cell chosen by row, while
 * leaving a cell parses its text, stores it and writes the cell again. The routines share the
 * batch, marked set, focus text and change flag in materialDbState. Columns count from 0 but
 * batches and sets from 1, so column c holds set c + 1.
 */
#include "materialdb/grid_cells.h"

#include "material/material_edit.h"
#include "materialdb/cell_entry.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zemlo::materialdb {

using namespace model;

namespace {

// An empty text is blank too; a tab is not, since only spaces are skipped.
bool blank(const std::string &text) { return text.find_first_not_of(' ') == std::string::npos; }

} // namespace

void ClickCell(MaterialDbBrowser &browser, ProgramState &s, int row, int column)
{
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns)
        return;
    // The browser takes the click first, so the batch, marked set and check result used below are
    // those after its handling.
    browser.clickCell(s, row, column);
    if (!browser.editMode())
        return;
    const auto &st = s.materialDbState;
    const MaterialDbGrid &grid = browser.grid();
    const int b = st.batch;
    // The first free column counts as within: with 3 sets, columns 0 to 3 pass, and column 3 would
    // become set 4. The batch range is tested first because it guards the index into setCount.
    const bool within = b >= 1 && b <= MaterialDatabase::MaxBatches &&
                        static_cast<float>(column) <= s.materialDatabase.setCount[b];
    const bool marked = st.set >= 0 && st.set < kGridColumns;
    int target = -1;
    switch (row) {
    case 2:
        // A positive setCheck sends the focus to the clicked column without asking whether the
        // cell is enabled; otherwise the marked column takes it if its cell is enabled.
        if (within && st.setCheck > 0)
            target = column;
        else if (marked && grid.cellEnabled(row, st.set))
            target = st.set;
        break;
    case 3:
        // Unlike rows 2 and 6, this row has no fallback to the marked column, so the focus may
        // stay where it is.
        if (within && grid.cellEnabled(row, column))
            target = column;
        break;
    case 6:
        if (within && grid.cellEnabled(row, column))
            target = column;
        else if (marked && grid.cellEnabled(row, st.set))
            target = st.set;
        break;
    default:
        target = within ? column : marked ? st.set : -1;
        break;
    }
    if (target >= 0)
        browser.grid().w.setFocus(cellName(row, target));
}

void KeyDownCell(MaterialDbBrowser &browser, ProgramState &s, int row, int column, int &keyCode)
{
    constexpr int kUp = 38, kDown = 40;
    if ((keyCode != kUp && keyCode != kDown) || row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns)
        return;
    const int b = s.materialDbState.batch;
    const int law =
        b >= 1 && b <= MaterialDatabase::MaxBatches ? platform::toInt16(s.materialDatabase.law[b][column + 1]) : 0;
    int target;
    if (keyCode == kDown) {
        // Indexed by the current row; row 7 wraps to 0. The table holds the common way and the law
        // corrects it: from row 2 Down goes to 3 under Paris but to 4 otherwise, and from row 5 it
        // reaches row 6 only under Walker.
        constexpr int next[8] = {1, 2, 3, 4, 5, 7, 7, 0};
        target = next[row];
        if (row == 2 && law != GrowthLaw::Paris)
            target = 4;
        if (row == 5 && law == GrowthLaw::Walker)
            target = 6;
    } else {
        // The same ring upwards: row 0 wraps to 7, and row 4 goes to 2 unless the law is Paris,
        // which has row 3 in between.
        constexpr int previous[8] = {7, 0, 1, 2, 2, 4, 5, 5};
        target = previous[row];
        if (row == 4 && law == GrowthLaw::Paris)
            target = 3;
        if (row == 7 && law >= GrowthLaw::Walker)
            target = 6;
    }
    // Taken before the target is tested, so with a disabled target the focus stays and the key has
    // no further effect.
    keyCode = 0;
    if (browser.grid().cellEnabled(target, column))
        browser.grid().w.setFocus(cellName(target, column));
}

void KeyDownDescriptionBox(MaterialDbBrowser &browser, int &keyCode)
{
    if (keyCode != 40)
        return;
    keyCode = 0;
    browser.grid().w.setFocus(cellName(0, 0));
}

bool LawCellMouseDown(MaterialDbBrowser &browser, ProgramState &s, int column, int button, material::LawMenu &menu)
{
    // 1
    if (button == 2 || browser.browseMode() || column < 0 || column >= kGridColumns)
        return false;
    // 2, 3
    ClickCell(browser, s, 7, column);
    auto &st = s.materialDbState;
    if (st.set < 0 || st.set >= kGridColumns)
        return false;
    // From here on the marked column counts, not the clicked one, because ClickCell() may have
    // left another column marked.
    const int marked = st.set;
    const int b = st.batch;
    if (b < 1 || b > MaterialDatabase::MaxBatches)
        return false;
    // 4 to 7
    st.focusText = browser.grid().cell(7, marked);
    const int law = platform::toInt16(s.materialDatabase.law[b][marked + 1]);
    material::fillLawMenu(menu, law);
    browser.grid().setCell(7, marked, lawCaption(law));
    // Column and purpose are stored before popup(), so they are in place as soon as a law can be
    // chosen.
    s.popupContext.lawMenuColumn = static_cast<float>(marked);
    s.popupContext.lawMenuPurpose = LawMenuPurpose::DatabaseSetLaw;
    menu.popup();
    return true;
}

void LeaveNameCell(MaterialDbBrowser &browser, ProgramState &s, int column)
{
    auto &st = s.materialDbState;
    auto &db = s.materialDatabase;
    MaterialDbGrid &grid = browser.grid();
    const int b = st.batch;
    // 1
    if (browser.browseMode() || column < 0 || column >= kGridColumns || column > st.set)
        return;
    if (b < 1 || b > MaterialDatabase::MaxBatches)
        return;
    const int set = column + 1;
    // 2, 3
    std::string &name = db.setName[b][set];
    name = singleLine(grid.cell(0, column));
    // Only an existing set gets a default name: with 3 sets, a blank column 1 becomes "Set 2",
    // while a blank column 3 stays blank.
    if (blank(name) && static_cast<float>(column) < db.setCount[b])
        name = "Set " + std::to_string(set);
    if (name != grid.cell(0, column))
        grid.setCell(0, column, name);
    // 4
    if (grid.cell(7, column).empty() && !grid.cell(0, column).empty()) {
        grid.setCell(7, column, "Paris");
        grid.setCell(6, column, "----");
        grid.setCellEnabled(6, column, false);
    }
    // 5
    if (name != st.focusText)
        st.changed = 1;
}

bool LeaveSetValueCell(MaterialDbBrowser &browser, ProgramState &s, int row, int column)
{
    auto &st = s.materialDbState;
    auto &db = s.materialDatabase;
    MaterialDbGrid &grid = browser.grid();
    const int b = st.batch;
    const bool kc = row == 1;
    // 1: nothing is stored in Browse mode nor from the cyclic rows.
    if (browser.browseMode() || grid.cyclicView() || (row != 1 && row != 3))
        return true;
    if (column < 0 || column >= kGridColumns || b < 1 || b > MaterialDatabase::MaxBatches)
        return true;
    const int set = column + 1;
    float &field = kc ? db.kc[b][set] : db.stressRatio[b][set];
    const float x = field;
    const std::string text = grid.cell(row, column);
    // 2
    if (x == 0.0f && text.empty())
        return true;
    // 3
    const float sif = s.units.sifFactor;
    const std::string previous = x == 0.0f ? "" : platform::strForm(kc ? x * sif : x);
    // 4, 5: a number beyond single range is out of range, never 0. A cell
    // left with the text it was written with keeps the value it was written
    // from.
    const std::optional<double> kept = grid.writtenValue(row, column);
    const double typed = entryNumber(text);
    // Kc is typed in display units and stored divided by the factor: with a factor of 10, 50 is
    // stored as 5. A kept value is already internal and skips the division.
    const double value = kept ? *kept : kc ? typed / sif : typed;
    const bool fits = platform::fitsSingle(value);
    const float v = fits ? static_cast<float>(value) : 0.0f;
    std::string message;
    if (kc) {
        if (!fits || v <= 0.0f)
            message = "Sorry, Data Incorrect! (Kc <= 0)";
    } else if (typed < -1.0 || (!fits && typed < 0.0)) {
        message = "Sorry, Data Incorrect! (R < -1)";
    } else if (!fits || v >= 1.0f) {
        message = "Sorry, Data Incorrect! (R > 1)";
    }
    if (message.empty()) {
        // 6
        field = v;
        // The text is in display units but the value kept with it is internal, so a later visit
        // that alters nothing loses no digits to the format.
        grid.setCellValue(row, column,
                          kept  ? text
                          : kc ? platform::formatNumber(v * sif, "###0.0#")
                               : platform::formatNumber(v, "#0.0##"),
                          v);
        const double before = entryNumber(st.focusText);
        if (!kept && (!platform::fitsSingle(before) || static_cast<float>(before) != v))
            st.changed = 1;
        return true;
    }
    // 7
    reportEntry(s, message, kc ? "Fracture Toughness (Kc)" : "Stress Ratio (R)");
    // The database field is still untouched here. An empty text goes through setCell(), which
    // keeps no value for it; any other is tied to the stored x again.
    if (previous.empty())
        grid.setCell(row, column, previous);
    else
        grid.setCellValue(row, column, previous, x);
    grid.w.setFocus(cellName(row, column));
    st.setCheck = -1;
    st.changed = 1;
    return false;
}

void LeaveBatchJumpBox(MaterialDbBrowser &browser, ProgramState &s)
{
    auto &st = s.materialDbState;
    mainwindow::MainWindowModel &w = browser.grid().w;
    const bool edit = browser.editMode();
    // 1
    if (edit) {
        if (browser.seams().checks.checkBatch)
            browser.seams().checks.checkBatch(s, 6);
        if (st.setCheck == 7)
            return;
    }
    // 2
    const int16 old = st.batch;
    int n = 0;
    bool inRange = true;
    try {
        n = platform::toInt16(platform::val(w.caption("txt_Fatigue_Db")));
    } catch (const std::exception &) {
        inRange = false;
    }
    // 3, 4
    const bool accepted =
        inRange && n >= 1 &&
        (edit ? n <= st.batchCount + 1 && n <= MaterialDatabase::MaxBatches && st.editSetCount > 0
              : n <= st.batchCount);
    if (accepted) {
        st.batch = static_cast<int16>(n);
        if (edit && n > st.batchCount)
            st.batchCount = static_cast<int16>(n);
    } else {
        material::beepIfSet(s);
        w.setCaption("txt_Fatigue_Db", std::to_string(st.batch));
    }
    // 5
    if (st.batch != old) {
        int16 batch = st.batch;
        browser.ShowMaterialBatch(s, batch);
    }
    w.hide("txt_Fatigue_Db");
}

} // namespace zemlo::materialdb
