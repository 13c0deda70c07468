// The da/dN segment cells of the Material Database grid (threshold or
// transition, C, n, gamma or p), without the window: what they store, the
// segments that follow, the messages of refused entries, in SI and US units.
#include "browser_fixture.h"

#include "filetest_support.h"
#include "material/databasefile.h"
#include "materialdb/grid_cells.h"
#include "materialdb/segment_cells.h"

#include <cmath>

namespace zemlo::test {
namespace {

using materialdb::kConstantRow;
using materialdb::kExponentRow;
using materialdb::kGammaRow;
using materialdb::kThresholdRow;
using model::GrowthLaw;

class SegmentCells : public BrowserFixture {
protected:
    model::MaterialDatabase &db = s.materialDatabase;

    SegmentCells()
    {
        edit();
        s.uiState.beepOnError = 1;
    }
    void us()
    {
        units::setUnitSystem(s.units, model::UnitSystem::US);
    }
    // Batch 1 with set 1 as given, shown, column 0 marked, segment k shown.
    void start(const SetValues &v, int segments = 1)
    {
        addSet(1, 1, v);
        db.segmentCount[1][1] = static_cast<model::int16>(segments);
        show(1);
        s.materialDbState.set = -1;
        mark(0);
    }
    void segment(int i, double c, float n, float kth, float g = 0)
    {
        db.c[1][1][i] = c;
        db.n[1][1][i] = n;
        db.kthKtr[1][1][i] = kth;
        db.gammaP[1][1][i] = g;
    }
    // A continuous curve of three segments: 1E-16 K^8 to K = 10, then
    // 1E-11 K^3 to K = 30, then 3E-10 K^2; threshold 3.
    void threeSegments(int law)
    {
        start({.law = law, .c = 1e-16, .n = 8.0f, .kth = 3.0f}, 3);
        segment(2, 1e-11, 3.0f, 10.0f);
        segment(3, 3e-10, 2.0f, 30.0f);
    }
    void showSegment(int k)
    {
        s.materialDbState.shownSegment[1] = static_cast<model::int16>(k);
        model::int16 set = 1;
        b.ShowMaterialSetColumn(s, set);
    }
    // The user clicks the cell of column 0, types and leaves it.
    bool enter(int row, const std::string &text)
    {
        b.clickCell(s, row, 0);
        b.grid().setCell(row, 0, text);
        return materialdb::LeaveSegmentCell(b, s, row, 0);
    }
    // The user clicks the cell and leaves it as it is.
    bool pass(int row)
    {
        b.clickCell(s, row, 0);
        return materialdb::LeaveSegmentCell(b, s, row, 0);
    }
    // C(i - 1) Ktr(i)^n(i - 1) = C(i) Ktr(i)^n(i) at every transition.
    void expectContinuous(const std::string &what)
    {
        for (int i = 2; i <= db.segmentCount[1][1]; ++i) {
            const double k = db.kthKtr[1][1][i];
            const double below = db.c[1][1][i - 1] * std::pow(k, db.n[1][1][i - 1]);
            const double above = db.c[1][1][i] * std::pow(k, db.n[1][1][i]);
            EXPECT_NEAR(below / above, 1.0, 1e-5) << what << ", transition " << i;
        }
    }
};

// Published values of C in US units (ksi, inches): ferrite-pearlite steels
// 3.6E-10 (n = 3) and martensitic steels 0.66E-8 (n = 2.25), from the SI
// values 6.9E-12 and 1.35E-10.
TEST_F(SegmentCells, ConstantsShowInUsUnitsAsPublished)
{
    us();
    addSet(1, 1, {.c = 6.9e-12, .n = 3.0f});
    addSet(1, 2, {.c = 1.35e-10, .n = 2.25f});
    show(1);
    EXPECT_EQ(cell(kConstantRow, 0), "3.604E-10");
    EXPECT_EQ(cell(kConstantRow, 1), "6.57E-9");

    // Typing the published value stores the SI constant.
    s.materialDbState.set = -1;
    mark(0);
    ASSERT_TRUE(enter(kConstantRow, "3.6E-10"));
    EXPECT_NEAR(db.c[1][1][1], 6.9e-12, 0.01e-12);
    EXPECT_EQ(cell(kConstantRow, 0), "3.6E-10");
}

// US units: an entry of n rescales C by f(n old) / f(n new), so that the C
// cell goes on showing the same number, which now stands for C at the new n.
TEST_F(SegmentCells, ExponentInUsUnitsRescalesTheConstantAndKeepsItsText)
{
    us();
    start({.c = 6.9e-12, .n = 3.0f});
    ASSERT_TRUE(enter(kExponentRow, "3.5"));
    EXPECT_EQ(db.n[1][1][1], 3.5f);
    // f(3) / f(3.5) = sqrt(0.9101)
    EXPECT_NEAR(db.c[1][1][1] / 6.9e-12, 0.95399, 0.00001);
    EXPECT_EQ(cell(kConstantRow, 0), "3.604E-10");
    EXPECT_FLOAT_EQ(s.units.growthConstantFactor, units::growthConstantFactor(s.units, 3.5f));
    // Refused: nothing is rescaled.
    const double c = db.c[1][1][1];
    EXPECT_FALSE(enter(kExponentRow, "0.5"));
    EXPECT_EQ(db.c[1][1][1], c);
    EXPECT_EQ(cell(kExponentRow, 0), "3.5");
}

// A published US pair, C = 3.0E-10 in/cycle with n = 3.2 for K in ksi.in^0.5,
// gives the same material whichever cell is typed first. By hand:
// 3.0E-10 / (39.370 x 0.9101^-3.2) = 5.6369E-12 m/cycle.
TEST_F(SegmentCells, AUsPairGivesTheSameConstantInEitherOrder)
{
    const double hand = 3.0e-10 / (1000.0 / 25.4 * std::pow(0.9101, -3.2));
    EXPECT_NEAR(hand, 5.6369e-12, 0.0001e-12);
    for (const bool constantFirst : {true, false}) {
        SCOPED_TRACE(constantFirst ? "C first" : "n first");
        us();
        start({.c = 6.9e-12, .n = 3.0f});
        if (constantFirst) {
            ASSERT_TRUE(enter(kConstantRow, "3.0E-10"));
            ASSERT_TRUE(enter(kExponentRow, "3.2"));
        } else {
            ASSERT_TRUE(enter(kExponentRow, "3.2"));
            ASSERT_TRUE(enter(kConstantRow, "3.0E-10"));
        }
        EXPECT_EQ(db.n[1][1][1], 3.2f);
        EXPECT_NEAR(db.c[1][1][1], hand, 1e-5 * hand);
        EXPECT_EQ(cell(kConstantRow, 0), "3.0E-10");
    }
}

// By hand: with C(1) = 1E-16, n(1) = 8 and n(2) = 3 the segments meet where
// 1E-16 K^8 = C(2) K^3, K = (C(2) / 1E-16)^(1/5): C(2) = 1E-11 gives 10, and
// Ktr(2) = 20 gives C(2) = 1E-16 * 20^5 = 3.2E-10.
TEST_F(SegmentCells, CustomSetByHand)
{
    start({.law = GrowthLaw::Custom, .c = 1e-16, .n = 8.0f, .kth = 5.0f}, 2);
    segment(2, 2e-11, 3.0f, 11.0f);
    showSegment(2);
    ASSERT_TRUE(enter(kConstantRow, "1E-11"));
    EXPECT_FLOAT_EQ(db.kthKtr[1][1][2], 10.0f);
    EXPECT_EQ(cell(kThresholdRow, 0), "10.0");
    expectContinuous("C(2)");
    ASSERT_TRUE(enter(kThresholdRow, "20"));
    EXPECT_NEAR(db.c[1][1][2], 3.2e-10, 3.2e-10 * 1e-6);
    EXPECT_EQ(cell(kConstantRow, 0), "3.2E-10");
    EXPECT_EQ(cell(kThresholdRow, 0), "20.0");
    expectContinuous("Ktr(2)");
    EXPECT_EQ(s.materialDbState.changed, 1);
}

TEST_F(SegmentCells, EveryAcceptedEntryKeepsTheCurveContinuous)
{
    struct Step {
        int segment, row;
        const char *typed;
    };
    const Step steps[] = {
        {2, kConstantRow, "2E-11"}, {2, kExponentRow, "3.5"}, {3, kExponentRow, "1.5"}, {3, kConstantRow, "1E-9"},
        {2, kThresholdRow, "12"},   {1, kThresholdRow, "4"},  {3, kThresholdRow, "40"}, {2, kConstantRow, "5E-11"},
    };
    for (bool usUnits : {false, true}) {
        SCOPED_TRACE(usUnits ? "US" : "SI");
        s = model::ProgramState{};
        s.layoutScale.font = 1.0f;
        s.uiState.beepOnError = 1;
        if (usUnits)
            us();
        threeSegments(GrowthLaw::Custom);
        expectContinuous("start");
        for (const Step &st : steps) {
            showSegment(st.segment);
            ASSERT_TRUE(enter(st.row, st.typed)) << st.typed;
            expectContinuous(std::string("after ") + st.typed);
        }
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST_F(SegmentCells, RefusedEntries)
{
    struct Case {
        bool usUnits;
        int segment, row;
        const char *typed;
        const char *message, *title, *putBack;
    };
    const Case cases[] = {
        {false, 1, kThresholdRow, "-1", "Sorry, Data Incorrect! Kth(1) <= Kth(0) = 0", "Threshold Value (Kth)", "6.0"},
        {false, 1, kThresholdRow, "1E+39", "Sorry, Data Incorrect! Kth(1) <= Kth(0) = 0", "Threshold Value (Kth)",
         "6.0"},
        {false, 2, kThresholdRow, "6", "Sorry, Data Incorrect! Kth(2) <= Kth(1) = 6", "Threshold Value (Kth)", "10.0"},
        // US: the grid shows ksi*sqrt(in), the message the stored MPa*sqrt(m).
        {true, 2, kThresholdRow, "5", "Sorry, Data Incorrect! Kth(2) <= Kth(1) = 6", "Threshold Value (Kth)", "9.101"},
        {false, 1, kConstantRow, "1E-5", "Sorry, Data Incorrect! (C >= 1E-5)", "Crack Growth Constant (C)", "6.9E-12"},
        {false, 1, kConstantRow, "1E-100", "Sorry, Data Incorrect! (C >= 1E-5)", "Crack Growth Constant (C)",
         "6.9E-12"},
        {false, 1, kConstantRow, "0", "Sorry, Data Incorrect! (C <= 1E-100)", "Crack Growth Constant (C)", "6.9E-12"},
        {false, 1, kConstantRow, "", "Sorry, Data Incorrect! (C <= 1E-100)", "Crack Growth Constant (C)", "6.9E-12"},
        {false, 1, kConstantRow, "-1E-12", "Sorry, Data Incorrect! (C <= 1E-100)", "Crack Growth Constant (C)",
         "6.9E-12"},
        {false, 1, kConstantRow, "1E+400", "Sorry, Data Incorrect! (C >= 1E-5)", "Crack Growth Constant (C)",
         "6.9E-12"},
        {true, 1, kConstantRow, "1E-3", "Sorry, Data Incorrect! (C >= 1E-5)", "Crack Growth Constant (C)",
         "3.646E-10"},
        {false, 1, kExponentRow, "1", "Sorry, Data Incorrect! (n <= 1)", "Crack Growth Exponent (n)", "3.125"},
        {false, 1, kExponentRow, "0.5", "Sorry, Data Incorrect! (n <= 1)", "Crack Growth Exponent (n)", "3.125"},
        {false, 1, kExponentRow, "1E+39", "Sorry, Data Incorrect! ", "Crack Growth Exponent (n)", "3.125"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        s = model::ProgramState{};
        s.layoutScale.font = 1.0f;
        s.uiState.beepOnError = 1;
        if (c.usUnits)
            us();
        host.messages.clear();
        host.beeps = 0;
        start({.law = GrowthLaw::Custom, .c = 6.9e-12, .n = 3.125f, .kth = 6.0f}, 2);
        segment(2, 1e-11, 2.5f, 10.0f);
        showSegment(c.segment);
        const model::MaterialDatabase before = db;
        EXPECT_FALSE(enter(c.row, c.typed));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].title, c.title);
        EXPECT_EQ(host.messages[0].icon, platform::Icon::Error);
        EXPECT_EQ(host.beeps, 1);
        EXPECT_EQ(cell(c.row, 0), c.putBack);
        EXPECT_EQ(w.focus(), materialdb::cellName(c.row, 0));
        EXPECT_EQ(s.materialDbState.setCheck, -1);
        EXPECT_EQ(db.c, before.c);
        EXPECT_EQ(db.n, before.n);
        EXPECT_EQ(db.kthKtr, before.kthKtr);
        // Left again as put back: the stored value stays exactly.
        host.messages.clear();
        EXPECT_TRUE(materialdb::LeaveSegmentCell(b, s, c.row, 0));
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(db.c, before.c);
        EXPECT_EQ(db.n, before.n);
        EXPECT_EQ(db.kthKtr, before.kthKtr);
    }
}

TEST_F(SegmentCells, AcceptedBoundsAndDisplayForms)
{
    start({.law = GrowthLaw::Custom, .c = 6.9e-12, .n = 3.0f, .kth = 6.0f}, 3);
    segment(2, 1e-11, 2.5f, 10.0f);
    segment(3, 1e-10, 2.0f, 20.0f);
    EXPECT_TRUE(enter(kThresholdRow, "0"));
    EXPECT_EQ(cell(kThresholdRow, 0), "0.0");
    EXPECT_TRUE(enter(kThresholdRow, "6.1234"));
    EXPECT_EQ(cell(kThresholdRow, 0), "6.123");
    EXPECT_TRUE(enter(kConstantRow, "9.99E-6"));
    EXPECT_EQ(db.c[1][1][1], 9.99e-6);
    EXPECT_EQ(cell(kConstantRow, 0), "9.99E-6");
    EXPECT_TRUE(enter(kExponentRow, "1.01"));
    EXPECT_EQ(db.n[1][1][1], 1.01f);
    EXPECT_EQ(cell(kExponentRow, 0), "1.01");
    // Only the lower neighbour bounds a transition.
    showSegment(2);
    EXPECT_TRUE(enter(kThresholdRow, "25"));
    EXPECT_EQ(db.kthKtr[1][1][2], 25.0f);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SegmentCells, GammaOrPByLaw)
{
    struct Case {
        int law;
        const char *typed;
        bool accepted, stored;
        const char *title;
    };
    const Case cases[] = {
        {GrowthLaw::Walker, "1", false, false, "Material's Constant (Ga)"},
        {GrowthLaw::TwoParam, "0", false, false, "Material's Constant (p)"},
        {GrowthLaw::TwoParam, "1E+39", false, false, "Material's Constant (p)"},
        {GrowthLaw::Walker, "0.5", true, true, nullptr},
        {GrowthLaw::Paris, "0.5", true, true, nullptr},
        {GrowthLaw::Forman, "5", true, false, nullptr}, // ignored: the text stays
        {GrowthLaw::Custom, "-1", true, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.law) + " " + c.typed);
        s = model::ProgramState{};
        s.layoutScale.font = 1.0f;
        host.messages.clear();
        start({.law = c.law, .gamma = 0.68f}, 2);
        segment(2, 1e-11, 2.5f, 10.0f, 0.25f);
        showSegment(2);
        EXPECT_EQ(enter(kGammaRow, c.typed), c.accepted);
        if (c.title) {
            ASSERT_EQ(host.messages.size(), 1u);
            const std::string symbol = c.law == GrowthLaw::Walker ? "Ga" : "p";
            EXPECT_EQ(host.messages[0].text, "Sorry, Data Incorrect!\r0 < " + symbol + " < 1");
            EXPECT_EQ(host.messages[0].title, c.title);
            EXPECT_EQ(cell(kGammaRow, 0), "0.25");
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
        if (c.stored) {
            EXPECT_EQ(db.gammaP[1][1][2], 0.5f);
            EXPECT_EQ(db.gammaP[1][1][1], 0.5f);
            EXPECT_EQ(cell(kGammaRow, 0), "0.5");
        } else {
            EXPECT_EQ(db.gammaP[1][1][2], 0.25f);
            EXPECT_EQ(db.gammaP[1][1][1], 0.68f);
        }
        if (c.accepted && !c.stored) {
            EXPECT_EQ(cell(kGammaRow, 0), c.typed);
        }
    }
}

TEST_F(SegmentCells, ParisGammaCellShowingDashesChangesNothing)
{
    start({.law = GrowthLaw::Paris});
    ASSERT_EQ(cell(kGammaRow, 0), "----");
    s.materialDbState.changed = 0;
    EXPECT_TRUE(pass(kGammaRow));
    EXPECT_EQ(s.materialDbState.changed, 0);
    EXPECT_EQ(db.gammaP[1][1][1], 0.0f);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SegmentCells, TransitionsFollowCAndN)
{
    // Two-parameter set of three segments shown at segment 2.
    threeSegments(GrowthLaw::TwoParam);
    showSegment(2);
    ASSERT_TRUE(enter(kConstantRow, "3.2E-10"));
    EXPECT_FLOAT_EQ(db.kthKtr[1][1][2], 20.0f);                // (3.2E-10 / 1E-16)^(1/5)
    EXPECT_NEAR(db.kthKtr[1][1][3], 0.9375f, 1e-6f);           // 3E-10 / 3.2E-10
    EXPECT_EQ(cell(kThresholdRow, 0), "20.0");
    ASSERT_TRUE(enter(kExponentRow, "2.5"));
    EXPECT_NEAR(db.kthKtr[1][1][3], std::pow(3e-10 / 3.2e-10, 1 / 0.5), 1e-6);

    // Segment 1: no transition moves.
    const auto kth = db.kthKtr;
    showSegment(1);
    ASSERT_TRUE(enter(kConstantRow, "2E-16"));
    ASSERT_TRUE(enter(kExponentRow, "7"));
    EXPECT_EQ(db.kthKtr, kth);

    // A segment whose C is 0 ends the recomputation there.
    db.c[1][1][3] = 0;
    showSegment(2);
    ASSERT_TRUE(enter(kConstantRow, "1E-11"));
    EXPECT_EQ(db.kthKtr[1][1][3], kth[1][1][3]);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SegmentCells, EqualExponentsReportEachFailedTransitionAndKeepIt)
{
    // Custom, n(1) = n(2) = 3 and n(3) = 3: both transitions fail.
    start({.law = GrowthLaw::Custom, .c = 1e-12, .n = 3.0f, .kth = 3.0f}, 3);
    segment(2, 2e-12, 3.0f, 10.0f);
    segment(3, 4e-12, 3.0f, 30.0f);
    showSegment(2);
    EXPECT_TRUE(enter(kConstantRow, "3E-12"));
    EXPECT_EQ(db.c[1][1][2], 3e-12);
    ASSERT_EQ(host.messages.size(), 2u);
    for (const auto &m : host.messages) {
        EXPECT_EQ(m.text, "Sorry, Data Incorrect! (C >= 1E-5)"); // the detail of the entry as read
        EXPECT_EQ(m.title, "Crack Growth Constant (C)");
    }
    EXPECT_EQ(db.kthKtr[1][1][2], 10.0f);
    EXPECT_EQ(db.kthKtr[1][1][3], 30.0f);
    // The refusal state is not set by a failed transition.
    EXPECT_NE(s.materialDbState.setCheck, -1);
    host.messages.clear();
    EXPECT_TRUE(enter(kExponentRow, "3"));
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "Sorry, Data Incorrect! ");
}

TEST_F(SegmentCells, CustomThresholdOfSegmentOneKeepsAContinuousCurve)
{
    threeSegments(GrowthLaw::Custom);
    ASSERT_TRUE(enter(kThresholdRow, "4"));
    EXPECT_NEAR(db.c[1][1][2], 1e-11, 1e-17);
    EXPECT_NEAR(db.c[1][1][3], 3e-10, 1e-16);
    // The C cell shows segment 1, which did not move.
    EXPECT_EQ(cell(kConstantRow, 0), "1.0E-16");
}

TEST_F(SegmentCells, UntouchedAndEmptyCells)
{
    start({.c = 6.9e-12, .n = 3.0f, .kth = 0.0f});
    s.materialDbState.changed = 0;
    // The threshold of 0 left empty: nothing happens.
    b.clickCell(s, kThresholdRow, 0);
    b.grid().setCell(kThresholdRow, 0, "");
    EXPECT_TRUE(materialdb::LeaveSegmentCell(b, s, kThresholdRow, 0));
    EXPECT_EQ(s.materialDbState.changed, 0);
    // An empty C whose stored value is not 0 reads 0 and is refused.
    EXPECT_FALSE(enter(kConstantRow, ""));
    EXPECT_EQ(host.messages.at(0).text, "Sorry, Data Incorrect! (C <= 1E-100)");
    // The threshold's previous value of 0 puts back an empty text.
    EXPECT_FALSE(enter(kThresholdRow, "-2"));
    EXPECT_EQ(cell(kThresholdRow, 0), "");
    EXPECT_EQ(db.kthKtr[1][1][0], 0.0f);
}

TEST_F(SegmentCells, BrowseModeAndTheCyclicViewStoreNothing)
{
    start({.c = 6.9e-12, .n = 3.0f});
    b.switchView(s);
    EXPECT_TRUE(enter(kExponentRow, "0"));
    b.switchView(s);
    browse();
    for (int row : {kThresholdRow, kConstantRow, kExponentRow, kGammaRow})
        EXPECT_TRUE(enter(row, "-5"));
    EXPECT_EQ(db.n[1][1][1], 3.0f);
    EXPECT_EQ(db.c[1][1][1], 6.9e-12);
    EXPECT_EQ(db.kthKtr[1][1][1], 6.0f);
    EXPECT_TRUE(host.messages.empty());
}

// A value read from the file keeps all its digits when its cell is left
// unaltered, in SI and US units, and marks nothing as changed.
TEST_F(SegmentCells, UnalteredCellsKeepTheStoredValue)
{
    for (bool usUnits : {false, true}) {
        SCOPED_TRACE(usUnits ? "US" : "SI");
        s = model::ProgramState{};
        s.layoutScale.font = 1.0f;
        if (usUnits)
            us();
        // The set goes through the database file first.
        addSet(1, 1, {.law = GrowthLaw::Walker, .kc = 87.654f, .r = 0.123f, .c = 6.93456e-12, .n = 3.125f,
                      .kth = 5.4321f, .gamma = 0.6789f});
        testing::ScratchFolder scratch;
        s.dataPaths.currentFolder = scratch.folder();
        s.dataPaths.folder[model::DataKind::Material] = scratch.folder();
        ASSERT_EQ(material::WriteMaterialDatabase(s), material::WriteOutcome::Written);
        db = model::MaterialDatabase{};
        ASSERT_EQ(material::ReadMaterialDatabase(s), material::ReadOutcome::Read);
        ASSERT_EQ(db.c[1][1][1], 6.93456e-12);
        show(1);
        s.materialDbState.set = -1;
        mark(0);
        const model::MaterialDatabase before = db;
        const std::string painted = cell(kExponentRow, 0);
        EXPECT_EQ(painted, "3.13");
        s.materialDbState.changed = 0;
        for (int row : {kThresholdRow, kConstantRow, kExponentRow, kGammaRow})
            EXPECT_TRUE(pass(row)) << row;
        for (int row : {1, 3}) {
            b.clickCell(s, row, 0);
            EXPECT_TRUE(materialdb::LeaveSetValueCell(b, s, row, 0)) << row;
        }
        EXPECT_EQ(db.c[1][1][1], 6.93456e-12);
        EXPECT_EQ(db.n[1][1][1], 3.125f);
        EXPECT_EQ(db.kthKtr, before.kthKtr);
        EXPECT_EQ(db.gammaP, before.gammaP);
        EXPECT_EQ(db.kc, before.kc);
        EXPECT_EQ(db.stressRatio, before.stressRatio);
        EXPECT_EQ(s.materialDbState.changed, 0);
        EXPECT_TRUE(host.messages.empty());
        // The same text typed in again is an entry: stored as read.
        ASSERT_TRUE(enter(kExponentRow, painted));
        EXPECT_EQ(db.n[1][1][1], 3.13f);
    }
}

TEST_F(SegmentCells, ChangeFlagComparesWithTheClickedText)
{
    start({.c = 6.9e-12, .n = 3.0f});
    s.materialDbState.changed = 0;
    ASSERT_TRUE(enter(kExponentRow, "3.0"));
    EXPECT_EQ(s.materialDbState.changed, 0);
    ASSERT_TRUE(enter(kExponentRow, "3.2"));
    EXPECT_EQ(s.materialDbState.changed, 1);
    // A refused entry whose number differs from the clicked text raises it too.
    s.materialDbState.changed = 0;
    EXPECT_FALSE(enter(kConstantRow, "1"));
    EXPECT_EQ(s.materialDbState.changed, 1);
    // In US units the clicked text is compared without conversion.
    us();
    show(1);
    s.materialDbState.set = -1;
    mark(0);
    s.materialDbState.changed = 0;
    ASSERT_TRUE(enter(kThresholdRow, cell(kThresholdRow, 0)));
    EXPECT_EQ(s.materialDbState.changed, 1);
}

} // namespace
} // namespace zemlo::test
