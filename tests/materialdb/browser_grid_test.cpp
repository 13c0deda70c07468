// The batch display, marking and picking a set column, the segment labels
// and the view switch of the Material Database frame, without the window.
#include "browser_fixture.h"

#include "montecarlo/tags.h"
#include "platform/numbers/numtext.h"

namespace zemlo::test {
namespace {

using materialdb::kButtonFace;
using materialdb::kMarkedColour;
using materialdb::kPickedColour;
using model::GrowthLaw;

// Checks what the Material Database frame shows and how it answers to the mouse, read from the
// grid and window models instead of a real window. Showing a batch fills eight rows by six columns
// and sets buttons, tags and unit labels; marking a column, stepping segments and switching the
// view then work on that display. In Edit mode the marked column is held in materialDbState.set,
// with -1 for none; in Browse mode the pick is held in selectedBatch and selectedSet. Columns
// count from 0, database sets and segments from 1.
class BatchDisplay : public BrowserFixture {};

TEST_F(BatchDisplay, BatchWithoutSetsShowsEmptyGridAndOpensTheDescription)
{
    edit();
    addSet(1, 1);
    // The count is raised by hand, so batches 2 and 3 exist without any set.
    s.materialDbState.batchCount = 3;
    show(3);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(cell(r, c), "") << r << "," << c;
            EXPECT_EQ(b.grid().cellColour(r, c), kButtonFace);
        }
    // No description is stored for batch 3, so the display makes up "Batch " and the number, both
    // in the label and in the box it opens for typing.
    EXPECT_EQ(caption("Label21"), "Name:  Batch 3");
    EXPECT_EQ(caption("Txt1_Fatigue_DB"), "Batch 3");
    EXPECT_TRUE(visible("Txt1_Fatigue_DB"));
    EXPECT_EQ(s.materialDbState.editSetCount, 0);
    // Label 3 carries the number of the batch on show and label 1 the number of batches; both are
    // 3 here.
    EXPECT_EQ(caption("Label20", 3), "3");
    EXPECT_EQ(caption("Label20", 1), "3");
}

TEST_F(BatchDisplay, NamedBatchShowsItsDescriptionAndSetCountIsClampedToSix)
{
    browse();
    for (int set = 1; set <= 6; ++set)
        addSet(1, set, {.name = "S" + std::to_string(set)});
    // The grid has six columns, so a stored count of 9 would lead past the last one. Showing the
    // batch writes the corrected 6 back into the database as well as into editSetCount.
    s.materialDatabase.setCount[1] = 9.0f;
    s.materialDatabase.batchDescription[1] = "Steels";
    show(1);
    EXPECT_EQ(s.materialDatabase.setCount[1], 6.0f);
    EXPECT_EQ(s.materialDbState.editSetCount, 6);
    EXPECT_EQ(caption("Label21"), "Name:  Steels");
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(cell(0, c), "S" + std::to_string(c + 1));
}

TEST_F(BatchDisplay, ZeroValuesAreShownInTheirPatterns)
{
    browse();
    // Zero is a value and has to be shown as a number; only cells without meaning for the law are
    // dashed. The rows run name, Kc, Kth, stress ratio, C, n, third constant, law.
    addSet(1, 1, {.name = "Zero", .kc = 0, .r = 0, .c = 0, .n = 0, .kth = 0});
    show(1);
    EXPECT_EQ(cell(1, 0), platform::formatNumber(0.0f, "###0.0#"));
    EXPECT_EQ(cell(1, 0), "0.0");
    EXPECT_EQ(cell(2, 0), "0.0");
    EXPECT_EQ(cell(3, 0), "0.0");
    EXPECT_EQ(cell(4, 0), platform::formatNumber(0.0, "0.0##E+#0"));
    // The comparison before this takes its expected text from the same formatter, so two empty
    // texts would pass it. This check rules that out.
    EXPECT_FALSE(cell(4, 0).empty());
    EXPECT_EQ(cell(5, 0), "0.0");
    // A Paris set has no third constant, so the cell gets dashes whatever is stored.
    EXPECT_EQ(cell(6, 0), "----");
    EXPECT_EQ(cell(7, 0), "Paris");
}

TEST_F(BatchDisplay, ButtonStatesByModeAndBatch)
{
    struct Case {
        bool editMode;
        int batchCount, shown;
        bool firstSetNamed;
        bool previous, next, del;
    };
    // Browse mode wraps around, so both moves are enabled as soon as there is more than one batch.
    // Edit mode stops at batch 1, and at a last batch without sets, where Delete has nothing to
    // remove either. A filled last batch allows Next, which opens a new one.
    const Case cases[] = {
        {false, 1, 1, true, false, false, false}, // browse, one batch
        {false, 3, 1, true, true, true, false},   {false, 3, 3, true, true, true, false},
        {true, 3, 1, true, false, true, true},    // edit, batch 1
        {true, 3, 3, false, true, false, false},  // edit, last batch without sets
        {true, 3, 3, true, true, true, true},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty database. The fresh state also loses the font scale set
        // by the fixture, so it is set again.
        model::ProgramState fresh;
        s = fresh;
        s.layoutScale.font = 1.0f;
        c.editMode ? edit() : browse();
        for (int batch = 1; batch <= c.batchCount; ++batch)
            if (batch != c.shown || c.firstSetNamed)
                addSet(batch, 1);
        // When the last batch is skipped, addSet has counted only to 2, so the count is set here
        // for all cases alike.
        s.materialDbState.batchCount = static_cast<model::int16>(c.batchCount);
        show(c.shown);
        const std::string at = std::to_string(c.editMode) + " " + std::to_string(c.shown);
        EXPECT_EQ(w.enabled("cmd_Fatigue_Db_Prev"), c.previous) << at;
        EXPECT_EQ(w.enabled("cmd_fatigue_Db_Next"), c.next) << at;
        EXPECT_EQ(w.visible("cmd_fatigue_Db_OK"), !c.editMode) << at;
        EXPECT_EQ(w.visible("cmd_Fatigue_Db_Del"), c.editMode) << at;
        // Delete is shown in Edit mode alone, so the del value of the Browse cases is not looked
        // at.
        if (c.editMode) {
            EXPECT_EQ(w.enabled("cmd_Fatigue_Db_Del"), c.del) << at;
            EXPECT_EQ(w.defaultButton(), "cmd_Fatigue_Db_Cancel");
        }
    }
}

TEST_F(BatchDisplay, GrowthConstantInUsUnits)
{
    // 1E-11 m per cycle for MPa√m: times 1000/25.4 in/m and 0.9101^-3 for ksi√in.
    browse();
    // The unit system is set before the batch is shown, since the conversion is made for the
    // display; the database keeps the metric value 1E-11.
    units::setUnitSystem(s.units, model::UnitSystem::US);
    addSet(1, 1, {.c = 1e-11, .n = 3});
    show(1);
    EXPECT_EQ(cell(4, 0), "5.223E-10");
    // The factor depends on the exponent of the set, here 3: 39.370 / 0.7538 = 52.23, which turns
    // 1E-11 into the 5.223E-10 of the cell. The tolerance tests more digits than the cell shows.
    EXPECT_NEAR(s.units.growthConstantFactor, 1000 / 25.4 / (0.9101 * 0.9101 * 0.9101), 1e-4);
}

TEST_F(BatchDisplay, LastSetLawCaptionsRowsFiveAndSix)
{
    browse();
    // Rows 5 and 6 have one caption each for all columns, so the law of the last set decides. Here
    // that is Paris, although set 1 follows the two-parameter law.
    addSet(1, 1, {.law = GrowthLaw::TwoParam, .gamma = 0.5f});
    addSet(1, 2, {.law = GrowthLaw::Paris});
    show(1);
    EXPECT_EQ(caption("Label22", 5), "Exponent (n)");
    EXPECT_EQ(caption("Label22", 6), "Material's const. (Gamma)");
    // A third set of the two-parameter law becomes the last and changes both captions. The dashes
    // of the Paris set beside it stay, because the cells follow the law of their own column.
    addSet(1, 3, {.law = GrowthLaw::TwoParam, .gamma = 0.25f});
    show(1);
    EXPECT_EQ(caption("Label22", 5), "Exponent (Gamma)");
    EXPECT_EQ(caption("Label22", 6), "Material's const. (p)");
    EXPECT_EQ(cell(6, 2), "0.25");
    EXPECT_EQ(cell(6, 1), "----");
}

TEST_F(BatchDisplay, PickedSetIsColouredWithItsTagsUnitLabelsAndSegmentLabels)
{
    browse();
    addSet(2, 1);
    addSet(2, 2, {.law = GrowthLaw::Custom});
    // Only the count is raised, since the labels show "1" and "of 3" without needing the values of
    // the further segments.
    s.materialDatabase.segmentCount[2][2] = 3;
    s.materialDatabase.cDistrType[2][2] = 1;
    s.materialDatabase.cDistrCov[2][2] = 0.1f;
    s.materialDatabase.kthDistrType[2][2] = -1;
    s.materialDbState.selectedBatch = 2;
    s.materialDbState.selectedSet = 1;
    show(2);
    // The picked colour covers the column from the name in row 0 to the law in row 7, while the
    // column beside it keeps the plain colour.
    EXPECT_EQ(b.grid().cellColour(0, 1), kPickedColour);
    EXPECT_EQ(b.grid().cellColour(7, 1), kPickedColour);
    EXPECT_EQ(b.grid().cellColour(0, 0), kButtonFace);
    EXPECT_TRUE(visible("refer_pic", 1));
    EXPECT_FALSE(visible("refer_pic", 0));
    // Tags 5 to 9 stand for C, n, Kc, Kth and K'. For C, type 1 with 0.1 gives {N10}. n has no
    // distribution and gets a dash from the tags header, while the hidden K' tag holds a plain
    // hyphen.
    EXPECT_EQ(caption("dN_distr", 5), "{N10}");
    EXPECT_EQ(caption("dN_distr", 8), "{C}");
    EXPECT_EQ(caption("dN_distr", 6), std::string("{") + montecarlo::kEnDash + "}");
    for (int i = 5; i <= 8; ++i)
        EXPECT_TRUE(visible("dN_distr", i));
    EXPECT_FALSE(visible("dN_distr", 9));
    EXPECT_EQ(caption("dN_distr", 9), "{-}");
    EXPECT_EQ(caption("Label28", 0), "[MPaVm]");
    // The third unit label is needed in the cyclic view only.
    EXPECT_FALSE(visible("Label28", 2));
    EXPECT_EQ(caption("DB_CGlaw", 0), "1");
    EXPECT_EQ(caption("DB_CGlaw", 1), "of 3");
    EXPECT_TRUE(visible("DB_CGlaw", 0));
    // Places: the unit labels 650 twips left of the row captions' right edge,
    // the tags 80 twips left of them, the segment labels under the column.
    const auto &m = b.grid().metrics;
    const float unitLeft = m.rowCaptionLeft + m.rowCaptionWidth - 650;
    EXPECT_FLOAT_EQ(b.grid().place("Label28(0)").left, unitLeft);
    // The second unit label stands at row 2, Kth, and the first tag at row 4, C: labels and tags
    // take their heights from the row captions.
    EXPECT_FLOAT_EQ(b.grid().place("Label28(1)").top, m.rowCaptionTop[2]);
    EXPECT_FLOAT_EQ(b.grid().place("dN_distr(5)").left, unitLeft - 240 - 80);
    EXPECT_FLOAT_EQ(b.grid().place("dN_distr(5)").top, m.rowCaptionTop[4]);
    // The first segment label is a third of the column width in from the column's left edge, 3960
    // + 365 = 4325, and the second is 165 further on.
    EXPECT_FLOAT_EQ(b.grid().place("DB_CGlaw(0)").left, 3960 + 1095.0f / 3);
    EXPECT_FLOAT_EQ(b.grid().place("DB_CGlaw(1)").left, 3960 + 1095.0f / 3 + 165);
    EXPECT_FLOAT_EQ(b.grid().place("DB_CGlaw(0)").top, 4200);
    EXPECT_FLOAT_EQ(b.grid().place("refer_pic(1)").top, 1320 + 375 - 135);
}

// ----- marking and picking

class ColumnMarking : public BrowserFixture {
protected:
    // Three sets leave column 3 as the first empty one and columns 4 and 5 out of reach. The mark
    // is cleared at the end so that each test makes its own first mark.
    void threeSets()
    {
        edit();
        addSet(1, 1, {.name = "A"});
        addSet(1, 2, {.name = "B", .law = GrowthLaw::Forman});
        addSet(1, 3, {.name = "C", .law = GrowthLaw::Walker, .gamma = 0.6f});
        addSet(2, 1);
        show(1);
        s.materialDbState.set = -1;
    }
};

TEST_F(ColumnMarking, ColumnsWithinTheBatchAndTheFirstEmptyOneCanBeMarked)
{
    threeSets();
    // Column 3 is included on purpose: marking the first empty column is how a new set is begun.
    // Only one column at a time may carry the marked colour.
    for (int column = 0; column <= 3; ++column) {
        mark(column);
        EXPECT_EQ(s.materialDbState.set, column);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(b.grid().cellColour(2, k), k == column ? kMarkedColour : kButtonFace) << column << " " << k;
        EXPECT_TRUE(visible("refer_pic", column));
    }
    // The first empty column: a new set, Paris by default.
    EXPECT_FALSE(w.enabled("cmd_Fatigue_Db_Del"));
    // The stress ratio can be typed because the new set counts as Paris. Delete stays disabled, as
    // the set does not exist yet.
    EXPECT_TRUE(cellEnabled(3, 3));
    EXPECT_EQ(cell(6, 3), "----");
    mark(2);
    EXPECT_TRUE(w.enabled("cmd_Fatigue_Db_Del"));
    // Beyond: the mark stays on column 2 and Delete is disabled.
    mark(4);
    EXPECT_EQ(s.materialDbState.set, 2);
    EXPECT_EQ(b.grid().cellColour(0, 2), kMarkedColour);
    EXPECT_FALSE(w.enabled("cmd_Fatigue_Db_Del"));
    // Six marks were made, but the check ran only five times.
    EXPECT_EQ(calls, (std::vector<std::string>{"check", "check", "check", "check", "check"}));
}

TEST_F(ColumnMarking, CellStatesByLaw)
{
    edit();
    struct Case {
        int law;
        bool rEnabled;
        const char *third;
        bool segmentLabels;
        const char *row5, *row6;
    };
    // The stress ratio can be typed for Paris and Custom, the third constant is shown for Walker
    // and the two-parameter law, and the segment labels appear for the two-parameter law and
    // Custom.
    const Case cases[] = {
        {GrowthLaw::Paris, true, "----", false, "Exponent (n)", "Material's const. (Gamma)"},
        {GrowthLaw::Forman, false, "----", false, "Exponent (n)", "Material's const. (Gamma)"},
        {GrowthLaw::Walker, false, "0.6", false, "Exponent (n)", "Material's const. (Gamma)"},
        {GrowthLaw::TwoParam, false, "0.6", true, "Exponent (Gamma)", "Material's const. (p)"},
        {GrowthLaw::Custom, true, "----", true, "Exponent (n)", "Material's const. (Gamma)"},
    };
    for (const Case &c : cases) {
        // The same set is written again for each law, with 0.6 as third constant throughout.
        // Dashes therefore come from the law and not from a missing value.
        addSet(1, 1, {.law = c.law, .gamma = 0.6f});
        show(1);
        s.materialDbState.set = -1;
        mark(0);
        EXPECT_EQ(cellEnabled(3, 0), c.rEnabled) << c.law;
        EXPECT_TRUE(cellEnabled(6, 0)) << c.law;
        EXPECT_EQ(cell(6, 0), c.third) << c.law;
        EXPECT_EQ(visible("DB_CGlaw", 0), c.segmentLabels) << c.law;
        EXPECT_EQ(caption("Label22", 5), c.row5) << c.law;
        EXPECT_EQ(caption("Label22", 6), c.row6) << c.law;
    }
}

TEST_F(ColumnMarking, RefusedCheckKeepsTheMarkAndClearsTheHold)
{
    threeSets();
    mark(0);
    // The check is replaced after the first mark, so that column 0 is marked before the refusal
    // begins.
    b.seams().checks.checkBatch = [](model::ProgramState &st, model::int16) { st.materialDbState.setCheck = 7; };
    mark(1);
    EXPECT_EQ(s.materialDbState.set, 0);
    // The refusal has to be cleared once it has been acted on, or it would still stand at the next
    // command.
    EXPECT_EQ(s.materialDbState.setCheck, 0);
    EXPECT_EQ(b.grid().cellColour(0, 0), kMarkedColour);
}

TEST_F(ColumnMarking, DaDnCheckOfTheSetLeftRunsForTwoParamAndCustomOnly)
{
    edit();
    addSet(1, 1, {.law = GrowthLaw::Custom});
    addSet(1, 2, {.law = GrowthLaw::Paris});
    show(1);
    std::vector<int> checked;
    model::int16 flag = 1;
    // The flag is captured by reference, so the test can turn the fault off between two marks. Any
    // value other than 0 is a fault.
    b.seams().checks.checkDaDn = [&](model::ProgramState &st, model::int16 set) {
        checked.push_back(set);
        st.materialDatabase.segmentCount[1][set] = 1;
        return flag;
    };
    s.materialDbState.set = -1;
    mark(0);
    // The replaced check cuts the set to one segment while segment 2 is on show, so the move is
    // tried with the shown segment beyond the count.
    s.materialDbState.shownSegment[1] = 2;
    mark(1); // a fault: the mark stays
    EXPECT_EQ(s.materialDbState.set, 0);
    flag = 0;
    mark(1);
    EXPECT_EQ(s.materialDbState.set, 1);
    mark(0); // leaving a Paris set: no curve check
    // The check gets the set being left, counted from 1. It ran for the refused and for the
    // accepted move away from set 1, but not for the first mark, when no set was left, nor for
    // leaving the Paris set.
    EXPECT_EQ(checked, (std::vector<int>{1, 1}));
}

TEST_F(ColumnMarking, BrowseModePicksSetsOnlyWithinTheSetCount)
{
    browse();
    addSet(1, 1);
    addSet(1, 2);
    addSet(2, 1);
    // The old pick lies in another batch, so a mark that changed only the column would leave
    // selectedBatch at 2.
    s.materialDbState.selectedBatch = 2;
    s.materialDbState.selectedSet = 0;
    show(1);
    mark(1);
    EXPECT_EQ(s.materialDbState.selectedSet, 1);
    EXPECT_EQ(s.materialDbState.selectedBatch, 1);
    EXPECT_EQ(b.grid().cellColour(0, 1), kPickedColour);
    EXPECT_EQ(w.focus(), "cmd_Fatigue_Db_Cancel");
    // Column 4 is beyond the two sets of the batch, so the click is ignored and the pick and its
    // colour stay.
    mark(4);
    EXPECT_EQ(s.materialDbState.selectedSet, 1);
    EXPECT_EQ(b.grid().cellColour(0, 1), kPickedColour);
}

// ----- the segment labels

class SegmentLabels : public BrowserFixture {
protected:
    // Only segment 1 gets values; a count above 1 adds empty segments, which the tests fill by
    // stepping or by hand.
    void customSet(int count)
    {
        edit();
        addSet(1, 1, {.law = GrowthLaw::Custom, .c = 1e-11, .n = 4, .kth = 3});
        s.materialDatabase.segmentCount[1][1] = static_cast<model::int16>(count);
        show(1);
        s.materialDbState.set = -1;
        mark(0);
    }
};

TEST_F(SegmentLabels, SteppingOntoAnEmptySegmentCopiesThePreviousOne)
{
    customSet(2);
    s.materialDbState.changed = 0;
    // The arguments are the label, 0 for the segment shown and 1 for the count, and the mouse
    // button: 1 steps up and 2 steps down.
    b.segmentMouseDown(s, 0, 1);
    const auto &db = s.materialDatabase;
    EXPECT_EQ(s.materialDbState.shownSegment[1], 2);
    EXPECT_EQ(caption("DB_CGlaw", 0), "2");
    EXPECT_EQ(db.c[1][1][2], 1e-11);
    EXPECT_EQ(db.n[1][1][2], 4.0f);
    // The copy has the same exponent as segment 1, so no transition can be worked out and the
    // copied 3 stays.
    EXPECT_EQ(db.kthKtr[1][1][2], 3.0f);
    EXPECT_EQ(caption("Label22", 2), "Transition  (Ktr)");
    EXPECT_EQ(cell(4, 0), "1.0E-11");
    // From segment 2 on, row 2 holds the transition. It is worked out from the neighbouring
    // segments, so it cannot be typed.
    EXPECT_FALSE(cellEnabled(2, 0));
    EXPECT_EQ(s.materialDbState.changed, 1); // the copy is an edit of the database
    EXPECT_EQ(w.focus(), "Text9(0)");
    // Right button back to segment 1; not below it.
    b.segmentMouseDown(s, 0, 2);
    // The second step down finds segment 1 already on show and changes nothing.
    b.segmentMouseDown(s, 0, 2);
    EXPECT_EQ(s.materialDbState.shownSegment[1], 1);
    EXPECT_EQ(caption("Label22", 2), "Threshold   (Kth)");
    EXPECT_TRUE(cellEnabled(2, 0));
}

TEST_F(SegmentLabels, CountStaysWithinOneAndFour)
{
    customSet(1);
    s.materialDbState.changed = 0;
    // The count is already 1, so lowering it is refused and is no edit of the database.
    b.segmentMouseDown(s, 1, 2);
    EXPECT_EQ(caption("DB_CGlaw", 1), "of 1");
    EXPECT_EQ(s.materialDbState.changed, 0);
    for (int i = 0; i < 5; ++i)
        b.segmentMouseDown(s, 1, 1);
    // The first three of the five clicks raise the count from 1 to 4; the last two have no effect.
    EXPECT_EQ(caption("DB_CGlaw", 1), "of 4");
    EXPECT_EQ(s.materialDatabase.segmentCount[1][1], 4);
    EXPECT_EQ(s.materialDbState.changed, 1);
    // Lowering the count while its last segment is shown steps back with it.
    for (int i = 0; i < 3; ++i)
        b.segmentMouseDown(s, 0, 1);
    EXPECT_EQ(s.materialDbState.shownSegment[1], 4);
    // Segment 4 is on show when the count falls to 3, so the shown segment must follow, or it
    // would lie beyond the count.
    b.segmentMouseDown(s, 1, 2);
    EXPECT_EQ(s.materialDatabase.segmentCount[1][1], 3);
    EXPECT_EQ(s.materialDbState.shownSegment[1], 3);
    EXPECT_EQ(caption("DB_CGlaw", 0), "3");
    // The removed segment keeps its values.
    EXPECT_EQ(s.materialDatabase.c[1][1][4], 1e-11);
}

TEST_F(SegmentLabels, TransitionsAreRecomputedFromTheNeighbours)
{
    // 1E-11 ΔK^4 = 1E-9 ΔK^2 at ΔK = (1E-9 / 1E-11)^(1/2) = 10.
    customSet(2);
    auto &db = s.materialDatabase;
    db.c[1][1][2] = 1e-9;
    db.n[1][1][2] = 2;
    // The 7 is wrong on purpose: stepping onto the segment must replace it. As segment 2 has
    // values of its own, they are not overwritten by a copy of segment 1.
    db.kthKtr[1][1][2] = 7;
    s.materialDbState.changed = 0;
    b.segmentMouseDown(s, 0, 1);
    EXPECT_FLOAT_EQ(db.kthKtr[1][1][2], 10.0f);
    EXPECT_EQ(cell(2, 0), "10.0");
    EXPECT_EQ(s.materialDbState.changed, 1);
    // Equal exponents have no transition: the stored one stays.
    b.segmentMouseDown(s, 0, 2);
    // With both exponents at 4 the formula would divide by zero, so the recomputation is left out.
    // The 7 is set again to show that nothing is written.
    db.n[1][1][2] = 4;
    db.kthKtr[1][1][2] = 7;
    b.segmentMouseDown(s, 0, 1);
    EXPECT_EQ(db.kthKtr[1][1][2], 7.0f);
    // The two-parameter law takes the power form: the same value.
    db.law[1][1] = GrowthLaw::TwoParam;
    // The exponents differ again, so the 7 has to give way to 10. Stepping down and up again is
    // what starts the computation.
    db.n[1][1][2] = 2;
    b.segmentMouseDown(s, 0, 2);
    b.segmentMouseDown(s, 0, 1);
    EXPECT_NEAR(db.kthKtr[1][1][2], 10.0f, 1e-5);
}

TEST_F(SegmentLabels, BrowseModeStepsThePickedSetOnly)
{
    browse();
    // Set 1 could be stepped as well by its law, so a step taken on the wrong column would be
    // noticed.
    addSet(1, 1, {.law = GrowthLaw::TwoParam, .c = 1e-11, .n = 4});
    addSet(1, 2, {.law = GrowthLaw::Custom, .c = 2e-11, .n = 3, .kth = 5});
    addSegment(1, 2, {.c = 4e-11, .n = 2.5f, .ktr = 20});
    auto &db = s.materialDatabase;
    s.materialDbState.selectedBatch = 1;
    s.materialDbState.selectedSet = 1;
    show(1);
    b.segmentMouseDown(s, 0, 1);
    // shownSegment is indexed by the set number, so the picked column 1 is entry 2.
    EXPECT_EQ(s.materialDbState.shownSegment[2], 2);
    EXPECT_EQ(cell(2, 1), "20.0");
    EXPECT_EQ(cell(4, 1), "4.0E-11");
    b.segmentMouseDown(s, 0, 1); // already the last
    EXPECT_EQ(s.materialDbState.shownSegment[2], 2);
    b.segmentMouseDown(s, 1, 1); // the count does nothing
    EXPECT_EQ(db.segmentCount[1][2], 2);
    // The two curves meet at (4E-11 / 2E-11)^(1 / 0.5) = 4, not at 20. The stored 20 therefore
    // proves that browsing leaves the database as it is.
    EXPECT_EQ(db.kthKtr[1][2][2], 20.0f); // nothing recomputed
    EXPECT_EQ(s.materialDbState.changed, 0);
    EXPECT_EQ(w.focus(), "Text9(1)");
}

TEST_F(SegmentLabels, RefreshOfAnEmptySetLeavesNameThirdConstantAndLawEmpty)
{
    edit();
    addSet(1, 1);
    show(1);
    // A name alone does not make a set: this one has no law and no segment, and the batch counts
    // one set only. Its name must not be shown.
    s.materialDatabase.setName[1][2] = "half";
    model::int16 set = 2;
    b.ShowMaterialSetColumn(s, set);
    EXPECT_EQ(cell(0, 1), "");
    EXPECT_EQ(cell(6, 1), "");
    EXPECT_EQ(cell(7, 1), "");
}

// ----- the view switch

TEST_F(ColumnMarking, ViewSwitchWithAMarkedColumn)
{
    threeSets();
    s.materialDatabase.cyclicCoefficient[1][1] = 1000;
    s.materialDatabase.youngsModulus[1][1] = 210000;
    // Column 0 is marked before the switch, because only then do the unit labels change with the
    // view.
    mark(0);
    b.switchView(s);
    // The button is named after the view it leads to, so it reads "d&a/dN" while the cyclic view
    // is on show.
    EXPECT_EQ(w.caption("cmd_Fatigue_Db_More"), "d&a/dN");
    EXPECT_TRUE(b.grid().cyclicView());
    EXPECT_EQ(caption("Label22", 1), "Cyc. Strength Coeff. (K')");
    // The cyclic view does not use row 7, so its caption and the law in the cell have to be
    // cleared.
    EXPECT_EQ(caption("Label22", 7), "");
    EXPECT_EQ(cell(1, 0), "1000.0");
    EXPECT_EQ(cell(4, 0), "2.1E+5");
    EXPECT_EQ(cell(7, 0), "");
    EXPECT_EQ(s.materialDbState.set, 0);
    for (int i = 5; i <= 8; ++i)
        EXPECT_FALSE(visible("dN_distr", i));
    // The cyclic view has its stresses in rows 1, 3 and 4, so all three unit labels show and are
    // moved to those rows. The other view uses only two of them.
    const int rows[3] = {1, 3, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(caption("Label28", i), "[MPa]");
        EXPECT_TRUE(visible("Label28", i));
        EXPECT_FLOAT_EQ(b.grid().place("Label28(" + std::to_string(i) + ")").top,
                        b.grid().metrics.rowCaptionTop[rows[i]]);
    }
    // Switching back has to restore captions, units and tags and to hide the third unit label
    // again.
    b.switchView(s);
    EXPECT_EQ(w.caption("cmd_Fatigue_Db_More"), "C&yclic");
    EXPECT_EQ(caption("Label22", 1), "Fracture Toughn.(KIc)");
    EXPECT_EQ(caption("Label28", 0), "[MPaVm]");
    EXPECT_FALSE(visible("Label28", 2));
    for (int i = 5; i <= 8; ++i)
        EXPECT_TRUE(visible("dN_distr", i));
}

TEST_F(ColumnMarking, ViewSwitchWithoutAMarkKeepsTheUnitLabels)
{
    threeSets();
    const auto before = b.grid().place("Label28(0)");
    b.switchView(s);
    // With no column marked the switch leaves the unit labels alone, in text and in place, and the
    // tags stay hidden.
    EXPECT_EQ(caption("Label28", 0), "[MPaVm]");
    EXPECT_FLOAT_EQ(b.grid().place("Label28(0)").left, before.left);
    for (int i = 5; i <= 8; ++i)
        EXPECT_FALSE(visible("dN_distr", i));
    EXPECT_EQ(s.materialDbState.set, -1);
}

} // namespace
} // namespace zemlo::test
