/*
 * Draws the batches of the material database as a grid with one column per set, and turns clicks
 * into a marked column, a picked set or a segment change. ShowMaterialBatch clears and refills the
 * whole grid, SelectMaterialSetColumn then marks or picks a column, and ShowMaterialSetColumn
 * redraws one column after a segment change. Grid columns count from 0 and database sets from 1,
 * so set = column + 1 throughout. The batch, the mark, the pick and each set's shown segment live
 * in materialDbState between calls. Metrics are measured before anything is placed, and unit
 * labels are placed before the tags aligned to them.
 */
#include "materialdb/browser.h"

#include "material/dadn_segments.h"
#include "material/growth_law.h"
#include "material/material_edit.h"
#include "materialdb/browser_internal.h"
#include "montecarlo/tags.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "units/units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zemlo::materialdb {

using namespace model;
using namespace detail;

namespace {

constexpr const char *kDesignCaptions[8] = {"Material  ",      "Fracture toughn.(Kc)", "Threshold   (Ktho)",
                                            "Stress ratio   (R)", "Constant   (C) ",    "Exponent   (n)",
                                            "Material's const. (gamma)", "Crack growth law"};
// Seven entries for rows 1 to 7, so row r takes entry r - 1; row 0 holds the set name in both
// views and keeps its caption.
constexpr const char *kDaDnCaptions[7] = {"Fracture Toughn.(KIc)", "Threshold (Ktho)", "Stress Ratio (R)",
                                          "Constant  (C)",         "Exponent  (n)",    "Material's Const.(gamma)",
                                          "Crack Growth Law"};
// The last entry is blank because the cyclic view leaves row 7 empty.
constexpr const char *kCyclicCaptions[7] = {"Cyc. Strength Coeff. (K')", "Cyc. Strain Harden.Exp. (n')",
                                            "Cyc. Yield Stress  (Sy')",  "Young's Modulus  (E)",
                                            "Poisson's Ratio  (v)",      "Material's Const. (r)", ""};
constexpr const char *kNext = "cmd_fatigue_Db_Next";
constexpr const char *kPrevious = "cmd_Fatigue_Db_Prev";
constexpr const char *kSelect = "cmd_fatigue_Db_OK";

} // namespace

// The law number comes from a stored float, so it can lie outside the name table; such a law reads
// as an empty caption instead of indexing past the names.
const char *lawCaption(int law) { return law >= 0 && law < material::kLawCount ? material::lawName(law) : ""; }

void MaterialDbBrowser::resetFrame()
{
    auto &w = grid_.w;
    for (int r = 0; r < kGridRows; ++r)
        grid_.setCaption("Label22", r, kDesignCaptions[r]);
    grid_.setCyclicView(false);
    for (int i = 0; i < 3; ++i)
        grid_.setCaption("Label28", i, "[MPaVm]");
    grid_.setVisible("Label28", 2, false);
    // Captions 5 to 9 are the tags of the database grid, for C, n, Kc, Kth and K' in that order;
    // the click handler takes label - 5 as the parameter.
    for (int i = 5; i <= 9; ++i) {
        grid_.setCaption("dN_distr", i, "{-}");
        grid_.setVisible("dN_distr", i, false);
    }
    grid_.setCaption("DB_CGlaw", 0, "1");
    grid_.setCaption("DB_CGlaw", 1, "of 4");
    for (int i = 0; i < 2; ++i)
        grid_.setVisible("DB_CGlaw", i, false);
    for (int c = 0; c < kGridColumns; ++c)
        grid_.setVisible("refer_pic", c, false);
    for (const char *hidden : {"refer_txt", "txt_Fatigue_Db", "Txt1_Fatigue_DB"})
        w.hide(hidden);
    // The label positions below are computed from the metrics, so these are refreshed first.
    measure();
    const auto &m = grid_.metrics;
    for (int i = 0; i < 2; ++i)
        grid_.setPlace(itemName("Label28", i), m.rowCaptionLeft + m.rowCaptionWidth - 650, m.rowCaptionTop[i + 1]);
}

void MaterialDbBrowser::measure()
{
    // The measuring callback is optional; without it the metrics keep the values they already
    // have.
    if (grid_.measure)
        grid_.measure(grid_.metrics);
}

// ----- placing

void MaterialDbBrowser::setUnitLabels(const ProgramState &s)
{
    const auto &m = grid_.metrics;
    const float font = s.layoutScale.font;
    if (!grid_.cyclicView()) {
        const std::string caption = units::databaseSifUnitCaption(s.units);
        // The offset grows with the font scale so the label stays clear of the row caption: at
        // scale 1 it starts 650 before the caption's right edge, at 1.5 it starts 975 before it.
        const float left = m.rowCaptionLeft + m.rowCaptionWidth - 650 * font;
        for (int i = 0; i < 2; ++i) {
            grid_.setCaption("Label28", i, caption);
            grid_.setVisible("Label28", i, true);
            grid_.setPlace(itemName("Label28", i), left, m.rowCaptionTop[i + 1]);
        }
        grid_.setVisible("Label28", 2, false);
    } else {
        const std::string caption = "[" + s.units.stressLabel + "]";
        const float left = m.rowCaptionLeft + m.rowCaptionWidth - 500 * font;
        // Rows of K', Sy' and E, the three cyclic values that fillColumn multiplies by the stress
        // factor. The exponent and Poisson's ratio have no unit and get no label.
        const int rows[3] = {1, 3, 4};
        for (int i = 0; i < 3; ++i) {
            grid_.setCaption("Label28", i, caption);
            grid_.setVisible("Label28", i, true);
            grid_.setPlace(itemName("Label28", i), left, m.rowCaptionTop[rows[i]]);
        }
    }
}

void MaterialDbBrowser::placeTags(const ProgramState &s)
{
    const auto &m = grid_.metrics;
    const float font = s.layoutScale.font;
    // The tags take their position from the unit labels, so setUnitLabels has to run first after a
    // view or font change, or the tags line up with the old places.
    const MaterialDbGrid::Place unit0 = grid_.place(itemName("Label28", 0));
    const MaterialDbGrid::Place unit1 = grid_.place(itemName("Label28", 1));
    const float left = unit0.left - m.tagWidth - 80 * font;
    grid_.setPlace(itemName("dN_distr", 7), left, unit0.top);
    grid_.setPlace(itemName("dN_distr", 8), left, unit1.top);
    grid_.setPlace(itemName("dN_distr", 5), left, m.rowCaptionTop[4]);
    grid_.setPlace(itemName("dN_distr", 6), left, m.rowCaptionTop[5]);
    // Tag 9 belongs to K', whose row in the cyclic view is the one that carries the first unit
    // label.
    grid_.setPlace(itemName("dN_distr", 9), left, unit0.top);
}

void MaterialDbBrowser::placeSegmentLabels(int column)
{
    const auto &m = grid_.metrics;
    // The pair starts a third of the way into the cell: with a cell at 3000 and a width of 900,
    // the first label stands at 3300 and the second directly to its right.
    const float left = m.cellLeft[column] + m.cellWidth / 3;
    grid_.setPlace(itemName("DB_CGlaw", 0), left, m.gridBottomRule);
    grid_.setPlace(itemName("DB_CGlaw", 1), left + m.segmentLabelWidth, m.gridBottomRule);
}

// The marked (Edit) or picked (Browse) column: its colour, reference
// button, distribution tags and unit labels.
void MaterialDbBrowser::showActiveColumn(ProgramState &s, int column, int colour)
{
    const auto &db = s.materialDatabase;
    const auto &m = grid_.metrics;
    const int b = s.materialDbState.batch;
    const int set = column + 1;
    grid_.setColumnColour(column, colour);
    // Aligns the button with the bottom of the name cell: top 600, height 300 and picture height
    // 200 give 700.
    grid_.setPlace(itemName("refer_pic", column), m.cellLeft[column],
                   m.cellTop[0] + m.cellHeight - m.referencePictureHeight);
    grid_.setVisible("refer_pic", column, true);
    auto tag = [](float type, float cov) { return montecarlo::DistrTag(platform::toInt16(type), cov); };
    grid_.setCaption("dN_distr", 5, tag(db.cDistrType[b][set], db.cDistrCov[b][set]));
    grid_.setCaption("dN_distr", 6, tag(db.nDistrType[b][set], db.nDistrCov[b][set]));
    grid_.setCaption("dN_distr", 7, tag(db.kcDistrType[b][set], db.kcDistrCov[b][set]));
    grid_.setCaption("dN_distr", 8, tag(db.kthDistrType[b][set], db.kthDistrCov[b][set]));
    setUnitLabels(s);
    // These four tags describe da/dN parameters, so they are hidden while the cyclic values are
    // shown.
    for (int i = 5; i <= 8; ++i)
        grid_.setVisible("dN_distr", i, !grid_.cyclicView());
    placeTags(s);
}

// Every column coloured: the active one with its reference text and
// segment labels (shown for the law of the clicked set), the others plain.
void MaterialDbBrowser::colourColumns(ProgramState &s, int active, int colour, int law)
{
    // An active index of -1 matches no column and leaves all of them plain.
    for (int k = 0; k < kGridColumns; ++k) {
        if (k == active) {
            showActiveColumn(s, k, colour);
            grid_.w.setCaption("refer_txt", s.materialDatabase.reference[s.materialDbState.batch][k + 1]);
            const bool segments = !grid_.cyclicView() && law >= GrowthLaw::TwoParam;
            grid_.setVisible("DB_CGlaw", 0, segments);
            grid_.setVisible("DB_CGlaw", 1, segments);
        } else {
            grid_.setColumnColour(k, kButtonFace);
            grid_.setVisible("refer_pic", k, false);
        }
    }
}

// ----- the batch display

void MaterialDbBrowser::ShowMaterialBatch(ProgramState &s, int16 &batch)
{
    auto &db = s.materialDatabase;
    auto &st = s.materialDbState;
    const bool browse = browseMode();
    const bool edit = editMode();
    measure();
    // 1
    for (int i = 0; i < material::kLawCount; ++i)
        grid_.setCaption("pop_res1", i, material::lawName(i));
    // 2
    if (edit) {
        // Edit mode needs a batch to write into, so an empty database starts with batch 1. The
        // batch argument is tested only after this, so a caller that passes the state's own batch
        // gets the raised number.
        if (st.batchCount == 0)
            st.batchCount = 1;
        if (st.batch == 0)
            st.batch = 1;
    }
    if (batch < 1 || batch > MaterialDatabase::MaxBatches)
        return;
    const int b = batch;
    // 3
    grid_.setCaption("Label20", 3, digits(b));
    grid_.setCaption("Label20", 1, digits(st.batchCount));
    // 4
    if (!db.setName[b][1].empty()) {
        // The name of the first set decides whether the batch counts as filled; an unfilled batch
        // 3 is titled "Batch 3" instead of its stored description.
        grid_.setCaption("Label21", -1, "Name:  " + db.batchDescription[b]);
        grid_.setCaption("Txt1_Fatigue_DB", -1, db.batchDescription[b]);
    } else {
        grid_.setCaption("Label21", -1, "Name:  Batch " + digits(b));
        grid_.setCaption("Txt1_Fatigue_DB", -1, "Batch " + digits(b));
        // The description is edited in Edit mode only.
        grid_.w.setLocked("Txt1_Fatigue_DB", browse);
        grid_.w.show("Txt1_Fatigue_DB");
    }
    // 5
    for (int c = 0; c < kGridColumns; ++c) {
        // All columns are emptied, not just those about to be filled, or a batch with two sets
        // would still show the later columns of a batch with five.
        for (int r = 0; r < kGridRows; ++r) {
            grid_.setCell(r, c, "");
            grid_.w.show(cellName(r, c));
            grid_.setCellColour(r, c, kButtonFace);
        }
        grid_.setVisible("refer_pic", c, false);
        for (int i = 5; i <= 9; ++i) {
            grid_.setCaption("dN_distr", i, "{-}");
            grid_.setVisible("dN_distr", i, false);
        }
        grid_.w.hide("refer_txt");
    }
    grid_.setVisible("DB_CGlaw", 0, false);
    grid_.setVisible("DB_CGlaw", 1, false);
    // 6
    if (db.setCount[b] > 6.0f)
        db.setCount[b] = 6.0f;
    // 7
    const int count = std::max(0, setCountOf(s, b));
    // The stored count was capped at 6 and raised to at least 0 for this loop: 9 fills six
    // columns, and -2 fills none.
    for (int set = 1; set <= count; ++set) {
        const int column = set - 1;
        // Showing a batch puts each of its sets back to segment 1, which is the segment fillColumn
        // displays.
        st.shownSegment[set] = 1;
        // The pick belongs to one batch, so the same column of another batch is not coloured. The
        // mark of Edit mode is not drawn here; SelectMaterialSetColumn does that afterwards.
        if (browse && b == st.selectedBatch && set == st.selectedSet + 1) {
            showActiveColumn(s, column, kPickedColour);
            if (!grid_.cyclicView() && lawOf(s, b, set) > GrowthLaw::Walker) {
                grid_.setCaption("DB_CGlaw", 0, "1");
                grid_.setCaption("DB_CGlaw", 1, "of " + digits(db.segmentCount[b][set]));
                placeSegmentLabels(column);
                grid_.setVisible("DB_CGlaw", 0, true);
                grid_.setVisible("DB_CGlaw", 1, true);
            }
        } else {
            grid_.setColumnColour(column, kButtonFace);
            grid_.setVisible("refer_pic", column, false);
        }
        placeTags(s);
        grid_.setCell(0, column, db.setName[b][set]);
        fillColumn(s, static_cast<int16>(b), set);
    }
    // 8, 9
    st.editSetCount = static_cast<int16>(count);
    // The set count stored just above is also the index of the first blank column, which is how
    // SelectMaterialSetColumn uses it.
    lockCells();
    grid_.w.hide("refer_txt");
    // 10
    auto &w = grid_.w;
    if (browse) {
        w.show(kSelect);
        w.hide(kDelete);
        w.setEnabled(kNext, st.batchCount != 1);
        w.setEnabled(kPrevious, st.batchCount != 1);
    } else {
        w.hide(kSelect);
        w.show(kDelete);
        w.setDefaultButton(kCancel);
        // Reads the grid, so it must follow the filling. On a last batch without a first set there
        // is nothing to delete, and Next stays off so that no further batch is opened behind an
        // empty one.
        const bool lastAndEmpty = b == st.batchCount && grid_.cell(0, 0).empty();
        w.setEnabled(kDelete, !lastAndEmpty);
        w.setEnabled(kNext, !lastAndEmpty);
        w.setEnabled(kPrevious, b != 1);
    }
}

// Rows 1 to 7 of a set's column in the current view, segment 1.
void MaterialDbBrowser::fillColumn(ProgramState &s, int16 batch, int set)
{
    const auto &db = s.materialDatabase;
    const auto &u = s.units;
    const int b = batch;
    const int c = set - 1;
    const int law = lawOf(s, b, set);
    if (grid_.cyclicView()) {
        grid_.setCell(1, c, platform::formatNumber(db.cyclicCoefficient[b][set] * u.stressFactor, "###0.0#"));
        grid_.setCell(2, c, platform::formatNumber(db.cyclicExponent[b][set], "#0.0#"));
        grid_.setCell(3, c, platform::formatNumber(db.cyclicYieldStress[b][set] * u.stressFactor, "###0.0#"));
        grid_.setCell(4, c, platform::formatNumber(db.youngsModulus[b][set] * u.stressFactor, "0.0##E+#0"));
        grid_.setCell(5, c, platform::formatNumber(db.poissonRatio[b][set], "#0.0#"));
        grid_.setCell(6, c, platform::formatNumber(db.blockSize[b][set] * u.lengthFactor, "#0.0#####"));
        grid_.setCell(7, c, "");
        // Selecting a later segment can switch this row's cell off, so each refill switches it on
        // again.
        grid_.setCellEnabled(2, c, true);
        return;
    }
    const int g = 1;
    // The grid receives the converted, rounded text together with the unrounded database value.
    grid_.setCellValue(1, c, platform::formatNumber(db.kc[b][set] * u.sifFactor, "###0.0#"), db.kc[b][set]);
    grid_.setCellValue(2, c, platform::formatNumber(db.kthKtr[b][set][g] * u.sifFactor, "#0.0#"),
                       db.kthKtr[b][set][g]);
    grid_.setCellEnabled(2, c, true);
    grid_.setCellValue(3, c, platform::formatNumber(db.stressRatio[b][set], "#0.0#"), db.stressRatio[b][set]);
    // The unit of C depends on the exponent n, so the factor is worked out for each set and
    // segment before C is formatted. It is kept in the shared units state and therefore holds the
    // value of the set handled last.
    s.units.growthConstantFactor = units::growthConstantFactor(u, db.n[b][set][g]);
    grid_.setCellValue(4, c, platform::formatNumber(db.c[b][set][g] * s.units.growthConstantFactor, "0.0##E+#0"),
                       db.c[b][set][g]);
    grid_.setCellValue(5, c, platform::formatNumber(db.n[b][set][g], "##0.0#"), db.n[b][set][g]);
    // Only these two laws display a third constant; the others show dashes in row 6.
    const bool third = law == GrowthLaw::Walker || law == GrowthLaw::TwoParam;
    if (third)
        grid_.setCellValue(6, c, platform::formatNumber(db.gammaP[b][set][g], "#0.0##"), db.gammaP[b][set][g]);
    else
        grid_.setCell(6, c, "----");
    grid_.setCell(7, c, lawCaption(law));
    // Row captions serve the whole grid, so the last set filled decides them until a column is
    // selected.
    if (law == GrowthLaw::TwoParam) {
        grid_.setCaption("Label22", 5, "Exponent (Gamma)");
        grid_.setCaption("Label22", 6, "Material's const. (p)");
    } else {
        grid_.setCaption("Label22", 5, "Exponent (n)");
        grid_.setCaption("Label22", 6, "Material's const. (Gamma)");
    }
}

// ----- marking and picking a column

void MaterialDbBrowser::SelectMaterialSetColumn(ProgramState &s, int16 &columnArg)
{
    const int column = columnArg;
    if (column < 0 || column >= kGridColumns)
        return;
    auto &db = s.materialDatabase;
    auto &st = s.materialDbState;
    const int set = column + 1;
    auto &w = grid_.w;
    measure();
    // In Edit mode a click moves the mark only after the column being left has passed its checks;
    // in Browse mode it just records the pick.
    if (editMode()) {
        // 2.1
        const bool leaving = st.set >= 0 && st.set != column;
        // Database number of the set being left. With no mark yet (-1) this is 0, which is used
        // only when leaving is true.
        const int left = st.set + 1;
        if (leaving) {
            checkBatch(s);
            if (held(s)) {
                // The mark has not moved yet, so returning here keeps the user on the column whose
                // entry was held.
                st.setCheck = 0;
                return;
            }
            // The redraw also resets the shown segments of the filled sets to 1 and clears the old
            // colours.
            int16 shown = st.batch;
            ShowMaterialBatch(s, shown);
        }
        const int b = st.batch;
        // 2.2
        if (st.shownSegment[set] == 0)
            st.shownSegment[set] = 1;
        if (db.segmentCount[b][set] == 0)
            db.segmentCount[b][set] = 1;
        // 2.3
        if (leaving && lawOf(s, b, left) > GrowthLaw::Walker) {
            // The check is an optional hook, and a missing one counts as passed. A result of 1
            // refuses the move and leaves the mark where it was.
            const int16 flag = seams_.checks.checkDaDn ? seams_.checks.checkDaDn(s, static_cast<int16>(left)) : 0;
            if (flag == 1)
                return;
            // The shown segment may not exceed the count: segment 3 of a set with two segments
            // becomes 2.
            if (db.segmentCount[b][left] < st.shownSegment[left])
                st.shownSegment[left] = db.segmentCount[b][left];
            grid_.setCaption("DB_CGlaw", 1, "of " + digits(db.segmentCount[b][left]));
        }
        // 2.4
        const int law = lawOf(s, b, set);
        // The filled columns and the first blank one can be marked. With three sets, columns 0 to
        // 2 are filled and column 3 accepts a new set, while column 4 leaves the mark unchanged.
        if (column <= st.editSetCount) {
            if (db.segmentCount[b][set] == 0)
                db.segmentCount[b][set] = 1;
            grid_.setCaption("DB_CGlaw", 0, digits(st.shownSegment[set]));
            grid_.setCaption("DB_CGlaw", 1, "of " + digits(db.segmentCount[b][set]));
            st.set = static_cast<int16>(column);
            // The blank column can be marked but holds no set to delete.
            w.setEnabled(kDelete, !db.setName[b][set].empty() && column < st.editSetCount);
            if (law == GrowthLaw::Walker)
                grid_.setCellEnabled(6, column, true);
            grid_.setCellEnabled(3, column, !(law >= GrowthLaw::Forman && law <= GrowthLaw::TwoParam));
            grid_.setVisible("DB_CGlaw", 0, law >= GrowthLaw::TwoParam);
            grid_.setVisible("DB_CGlaw", 1, law >= GrowthLaw::TwoParam);
            placeSegmentLabels(column);
        } else if (!db.setName[b][1].empty() && column >= 1 && db.setName[b][column].empty()) {
            // Reached for a click beyond the first blank column. Sets count from 1, so
            // setName[b][column] is the set to the left of the clicked one.
            w.disable(kDelete);
        }
        // 2.5
        colourColumns(s, st.set, kMarkedColour, law);
    } else {
        // 3
        const int b = st.batch;
        w.setFocus(kCancel);
        // Blank columns cannot be picked: with three sets only columns 0 to 2 respond, and a click
        // elsewhere keeps the earlier pick.
        if (column < setCountOf(s, b)) {
            st.selectedSet = static_cast<int16>(column);
            // A stored 0 means that no segment was set yet and is shown as 1.
            grid_.setCaption("DB_CGlaw", 0, digits(std::max<int>(1, st.shownSegment[set])));
            grid_.setCaption("DB_CGlaw", 1, "of " + digits(std::max<int>(1, db.segmentCount[b][set])));
            colourColumns(s, column, kPickedColour, lawOf(s, b, set));
            // Batch and set together identify the pick; ShowMaterialBatch and switchView compare
            // this batch before they use the set.
            st.selectedBatch = st.batch;
        }
    }
    // 4
    const int b = st.batch;
    placeSegmentLabels(column);
    if (db.segmentCount[b][set] == 0)
        db.segmentCount[b][set] = 1;
    // The captions and constants below belong to the da/dN view and would overwrite the cyclic
    // rows.
    if (grid_.cyclicView())
        return;
    const int law = lawOf(s, b, set);
    grid_.setCaption("Label22", 5, "Exponent (n)");
    grid_.setCaption("Label22", 6, "Material's const. (Gamma)");
    grid_.setCellEnabled(6, column, true);
    // Keeps the array index valid when no segment was shown yet: 0 reads segment 1.
    const int g = std::clamp<int>(st.shownSegment[set], 1, MaterialDatabase::MaxSegments);
    if (law == GrowthLaw::Walker || law == GrowthLaw::TwoParam)
        grid_.setCellValue(6, column, platform::formatNumber(db.gammaP[b][set][g], "#0.0##"), db.gammaP[b][set][g]);
    else
        grid_.setCell(6, column, "----");
    if (law == GrowthLaw::TwoParam) {
        grid_.setCaption("Label22", 5, "Exponent (Gamma)");
        grid_.setCaption("Label22", 6, "Material's const. (p)");
        // From the second segment on, row 2 holds a transition that segmentMouseDown derives from
        // the neighbouring segments, so it takes no entry.
        if (st.shownSegment[set] >= 2)
            grid_.setCellEnabled(2, column, false);
    }
}

void MaterialDbBrowser::ShowMaterialSetColumn(ProgramState &s, int16 &setArg)
{
    const int set = setArg;
    if (set < 1 || set > kGridColumns)
        return;
    auto &db = s.materialDatabase;
    auto &st = s.materialDbState;
    const int b = st.batch;
    const int c = set - 1;
    // With no mark or pick (-1) this is 0, which equals no set number, so the requested set falls
    // back to segment 1.
    const int active = (editMode() ? st.set : st.selectedSet) + 1;
    // 1, 2
    if (set != active)
        st.shownSegment[set] = 1;
    const int g = std::clamp<int>(st.shownSegment[set], 1, MaterialDatabase::MaxSegments);
    // Row 2 is open for the threshold of segment 1 and closed for the transitions of later
    // segments.
    grid_.setCellEnabled(2, c, g < 2);
    // 3
    grid_.setCell(0, c, db.setName[b][set]);
    // Records whether the set holds any value. A zero Kc, C or n leaves the present text of its
    // cell alone instead of printing 0.
    bool filled = false;
    const auto &u = s.units;
    // 4
    if (db.kc[b][set] > 0.0f) {
        grid_.setCellValue(1, c, platform::formatNumber(db.kc[b][set] * u.sifFactor, "###0.0#"), db.kc[b][set]);
        filled = true;
    }
    // 5
    grid_.setCaption("Label22", 2, g == 1 ? "Threshold   (Kth)" : "Transition  (Ktr)");
    // One array holds both quantities: the threshold at segment 1 and the transition into each
    // later segment.
    grid_.setCellValue(2, c, platform::formatNumber(db.kthKtr[b][set][g] * u.sifFactor, "#0.0#"),
                       db.kthKtr[b][set][g]);
    // 6
    if (!grid_.cell(3, c).empty()) {
        // A stress ratio of 0 is a meaningful value, so the text already in the cell, not the
        // number, tells whether one was given.
        grid_.setCellValue(3, c, platform::formatNumber(db.stressRatio[b][set], "#0.0#"), db.stressRatio[b][set]);
        filled = true;
    } else if (db.kthKtr[b][set][g] > 0.0f) {
        filled = true;
    }
    // 7
    s.units.growthConstantFactor = units::growthConstantFactor(u, db.n[b][set][g]);
    if (db.c[b][set][g] > 0.0) {
        grid_.setCellValue(4, c,
                           platform::formatNumber(db.c[b][set][g] * s.units.growthConstantFactor, "0.0##E+#0"),
                           db.c[b][set][g]);
        filled = true;
    }
    if (db.n[b][set][g] > 0.0f) {
        grid_.setCellValue(5, c, platform::formatNumber(db.n[b][set][g], "##0.0#"), db.n[b][set][g]);
        filled = true;
    }
    // 8
    grid_.setCaption("Label22", 5, "Exponent (n)");
    grid_.setCaption("Label22", 6, "Material's const. (gamma)");
    grid_.setCellEnabled(6, c, true);
    // 9
    const int law = lawOf(s, b, set);
    if (law == GrowthLaw::Walker || law == GrowthLaw::TwoParam) {
        grid_.setCellValue(6, c, platform::formatNumber(db.gammaP[b][set][1], "#0.0##"), db.gammaP[b][set][1]);
        if (law == GrowthLaw::TwoParam) {
            grid_.setCaption("Label22", 5, "Exponent (Gamma)");
            grid_.setCaption("Label22", 6, "Material's const. (p)");
            if (g > 1)
                grid_.setCellEnabled(2, c, false);
        }
    } else {
        grid_.setCell(6, c, "----");
    }
    // 10, 11
    grid_.setCell(7, c, lawCaption(law));
    // A set without any value is shown as blank, so the name, dashes and law written above are
    // taken out again.
    if (!filled) {
        grid_.setCell(0, c, "");
        grid_.setCell(6, c, "");
        grid_.setCell(7, c, "");
    }
}

// ----- the segment labels

void MaterialDbBrowser::segmentMouseDown(ProgramState &s, int label, int button)
{
    auto &db = s.materialDatabase;
    auto &st = s.materialDbState;
    // Label 0 is the shown segment and label 1 the number of segments. Both act on the marked
    // column in Edit mode and on the picked one in Browse mode.
    const int column = editMode() ? st.set : st.selectedSet;
    if (column < 0 || column >= kGridColumns || (label != 0 && label != 1))
        return;
    const int set = column + 1;
    const int b = st.batch;
    if (b < 1 || b > MaterialDatabase::MaxBatches)
        return;
    // 2: a pending entry is validated before the segment changes.
    grid_.w.setFocus(cellName(7, column));
    // Lets the handlers of the focus change run before the count, segment and law are read, so the
    // code below works with what they stored.
    platform::processEvents();
    // A reference into the database, so assigning to it changes the stored count directly.
    auto &count = db.segmentCount[b][set];
    const int shown = std::clamp<int>(st.shownSegment[set], 1, MaterialDatabase::MaxSegments);
    const int law = lawOf(s, b, set);
    const bool left = button == 1;
    if (editMode()) {
        if (label == 0) {
            // 3.1: the transitions after the shown segment, from their neighbours.
            if (left && law > GrowthLaw::Walker && count > 1) {
                // With segment 1 shown of 3, this forms the transition of segment 2 from segments
                // 1 and 2, then that of segment 3 from 2 and 3.
                for (int j = shown + 1; j <= std::min<int>(count, MaterialDatabase::MaxSegments); ++j) {
                    // A zero C marks a segment not entered yet; neither its own transition nor any
                    // later one can be formed.
                    if (db.c[b][set][j] == 0.0)
                        break;
                    // A pair that cannot be formed (equal exponents) keeps its stored transition.
                    const std::optional<float> ktr = material::segmentTransition(
                        law, db.c[b][set][j - 1], db.n[b][set][j - 1], db.c[b][set][j], db.n[b][set][j]);
                    // The changed flag is raised only when the value really differs, so paging
                    // through finished segments does not mark the database as edited.
                    if (ktr && *ktr != db.kthKtr[b][set][j]) {
                        db.kthKtr[b][set][j] = *ktr;
                        st.changed = 1;
                    }
                }
            }
            // 3.2, 3.3
            int now = shown;
            if (left && shown < count) {
                now = shown + 1;
                // A segment opened for the first time starts as a copy of the one before it, which
                // gives the user usable numbers to edit instead of zeros.
                if (db.c[b][set][now] == 0.0) {
                    db.c[b][set][now] = db.c[b][set][shown];
                    db.n[b][set][now] = db.n[b][set][shown];
                    db.kthKtr[b][set][now] = db.kthKtr[b][set][shown];
                    db.gammaP[b][set][now] = db.gammaP[b][set][shown];
                    st.changed = 1;
                }
            } else if (button == 2 && shown >= 2) {
                now = shown - 1;
            }
            st.shownSegment[set] = static_cast<int16>(now);
            grid_.setCaption("DB_CGlaw", 0, digits(now));
        } else if (law > GrowthLaw::Walker) {
            // A count of 0 is treated as one segment, so the first left click gives 2.
            const int v = std::max<int>(1, count);
            if (left && v < MaterialDatabase::MaxSegments) {
                count = static_cast<int16>(v + 1);
                grid_.setCaption("DB_CGlaw", 1, "of " + digits(v + 1));
                st.changed = 1;
            } else if (!left && v >= 2) {
                // Only the count drops; the constants of the removed segment stay in the arrays
                // and reappear if the count is raised again.
                count = static_cast<int16>(v - 1);
                grid_.setCaption("DB_CGlaw", 1, "of " + digits(v - 1));
                st.changed = 1;
                // The last segment was on display and no longer exists: going from 3 to 2 while
                // showing 3 moves the display to 2.
                if (shown == v) {
                    st.shownSegment[set] = static_cast<int16>(v - 1);
                    grid_.setCaption("DB_CGlaw", 0, digits(v - 1));
                }
            }
        }
    } else if (label == 0) {
        // Browse mode only pages through existing segments between 1 and the count; it never
        // creates or recalculates one, and a click on the count does nothing.
        int now = shown;
        if (left && shown < count)
            now = shown + 1;
        else if (button == 2 && shown >= 2)
            now = shown - 1;
        st.shownSegment[set] = static_cast<int16>(now);
        grid_.setCaption("DB_CGlaw", 0, digits(now));
    }
    // Redraws the set for the new segment. It is the active one, so its shown segment is kept and
    // not reset to 1.
    int16 setNumber = static_cast<int16>(set);
    ShowMaterialSetColumn(s, setNumber);
}

// ----- the view switch and the cells

void MaterialDbBrowser::switchView(ProgramState &s)
{
    const bool toCyclic = !grid_.cyclicView();
    for (int r = 1; r < kGridRows; ++r)
        grid_.setCaption("Label22", r, toCyclic ? kCyclicCaptions[r - 1] : kDaDnCaptions[r - 1]);
    // Set before the redraw, because filling, unit labels and cell locks all depend on the current
    // view.
    grid_.setCyclicView(toCyclic);
    auto &st = s.materialDbState;
    int16 batch = st.batch;
    ShowMaterialBatch(s, batch);
    // The redraw removed the column colours, so the column is selected again. In Edit mode it
    // equals the present mark, which means no leaving check runs. In Browse mode -1 is refused at
    // once when the pick lies in another batch.
    int16 column = editMode() ? st.set : (st.batch == st.selectedBatch ? st.selectedSet : int16(-1));
    SelectMaterialSetColumn(s, column);
}

// Depends on both mode and view, so it has to run again whenever either changes; ShowMaterialBatch
// does so on each full redraw.
void MaterialDbBrowser::lockCells()
{
    // Nothing typed is stored in Browse mode, nor in the rows that show the
    // cyclic values: those cells take no typing.
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            grid_.w.setLocked(cellName(r, c), browseMode() || (grid_.cyclicView() && r >= 1 && r <= 6));
}

void MaterialDbBrowser::clickCell(ProgramState &s, int row, int column)
{
    int16 copy = static_cast<int16>(column);
    SelectMaterialSetColumn(s, copy);
    // Taken after the selection, which may have refilled the cell, so the kept text is what the
    // cell shows now. It is also taken when the selection was refused.
    if (row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns)
        s.materialDbState.focusText = grid_.cell(row, column);
}

} // namespace zemlo::materialdb
