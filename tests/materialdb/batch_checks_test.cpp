// The batch check, the da/dN checks of a set and the deletion of batches and
// sets, on the database in memory with scripted questions.
#include "browser_fixture.h"

#include "materialdb/batch_checks.h"

namespace zemlo::test {
namespace {

using model::GrowthLaw;
using platform::AnswerNo;
using platform::AnswerYes;

// Runs the batch check, the da/dN checks of a set and the deletions on a database built in memory,
// with the user's answers scripted through the host. CheckMaterialBatch scans the sets of the
// shown batch and leaves its verdict in materialDbState.setCheck: 0 lets the user go on, 7 holds
// the batch. Set numbers count from 1 in the database arrays and grid columns from 0, so set 2 is
// column 1. The curve and deletion fixtures build on the batch fixture and call their functions
// directly.
class BatchCheck : public BrowserFixture {
protected:
    // The checks are hooked into the browser's seams before edit() is called, so that editing
    // starts with them in place.
    BatchCheck()
    {
        b.seams().checks = materialdb::batchChecks(b);
        edit();
    }
    void check() { materialdb::CheckMaterialBatch(b, s, 6); }
    // Builds the common start: sets S1 to S3 stored in batch 1, one set in batch 2, batch 1 on
    // show and, with set at -1, no set marked.
    void threeStored()
    {
        for (int set = 1; set <= 3; ++set)
            addSet(1, set, {.name = "S" + std::to_string(set)});
        addSet(2, 1);
        show(1);
        s.materialDbState.set = -1;
    }
    // A new set typed into place `set` beyond the stored count.
    void typeNew(int set, const SetValues &v)
    {
        // addSet counts the set it adds. Putting the old count back leaves the values in place but
        // the set uncounted, which is how the check tells a new set from a stored one.
        const float stored = s.materialDatabase.setCount[1];
        addSet(1, set, v);
        s.materialDatabase.setCount[1] = stored;
    }
};

// Three complete sets pass without a question, and the check alone must not raise the changed
// flag.
TEST_F(BatchCheck, StoredSetsPassAndTheFirstEmptyPlaceEndsTheScan)
{
    threeStored();
    s.materialDatabase.setName[1][5] = "stray"; // beyond an empty set 4: never reached
    check();
    EXPECT_EQ(s.materialDbState.setCheck, 0);
    EXPECT_EQ(s.materialDbState.editSetCount, 3);
    EXPECT_EQ(s.materialDatabase.setCount[1], 3.0f);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(s.materialDbState.changed, 0);
}

// Covers what can happen to a set typed after the stored ones: a complete one is counted, one with
// some data is asked about, and one with nothing but a name is dropped without a question.
TEST_F(BatchCheck, NewSetsAfterTheStoredOnes)
{
    struct Case {
        const char *what;
        SetValues typed;
        std::deque<int> answers;
        int questions, setCheck, setCount;
        bool nameKept;
    };
    // In the half-filled cases C keeps its default while Kc, n and Kth are 0. The answer No keeps
    // the data and holds the batch with 7; Yes clears the place and passes. The count stays at 3
    // either way, and only the complete set makes it 4.
    const Case cases[] = {
        {"complete", {.name = "New"}, {}, 0, 0, 4, true},
        {"name and C, No", {.name = "Half", .kc = 0, .n = 0, .kth = 0}, {AnswerNo}, 1, 7, 3, true},
        {"name and C, Yes", {.name = "Half", .kc = 0, .n = 0, .kth = 0}, {AnswerYes}, 1, 0, 3, false},
        {"name only", {.name = "Only", .kc = 0, .c = 0, .n = 0, .kth = 0}, {}, 0, 0, 3, false},
    };
    for (const Case &c : cases) {
        // The fixture lives through all the cases, so the state, the messages and the answers are
        // replaced each time; otherwise data of one case would reach the next.
        model::ProgramState fresh;
        s = fresh;
        host.messages.clear();
        threeStored();
        typeNew(4, c.typed);
        host.answers = c.answers;
        // The No case moves the focus, so it is emptied first to make sure that the focus seen
        // later comes from this check.
        w.setFocus("");
        check();
        ASSERT_EQ(static_cast<int>(host.messages.size()), c.questions) << c.what;
        if (c.questions) {
            EXPECT_EQ(host.messages[0].text, "Wuold you like to abandon the new data set?");
            EXPECT_EQ(host.messages[0].title, "Fatigue Data");
            EXPECT_EQ(host.messages[0].buttons, platform::Buttons::YesNo);
            EXPECT_EQ(host.messages[0].icon, platform::Icon::Question);
        }
        EXPECT_EQ(host.beeps, 0) << c.what;
        EXPECT_EQ(s.materialDbState.setCheck, c.setCheck) << c.what;
        EXPECT_EQ(s.materialDatabase.setCount[1], static_cast<float>(c.setCount)) << c.what;
        EXPECT_EQ(!s.materialDatabase.setName[1][4].empty(), c.nameKept) << c.what;
        if (c.setCheck == 7) {
            // Column 3 is set 4, the one being typed.
            EXPECT_EQ(w.focus(), "Text2(3)") << c.what;
        }
        if (!c.nameKept) {
            // Clearing must reach the numbers too, not just the name: C of segment 1 is back at
            // exactly 0.
            EXPECT_EQ(s.materialDatabase.c[1][4][1], 0.0) << c.what;
        }
    }
}

// Place 4 is empty, so the scan ends there and the complete set at place 5 is neither counted nor
// a reason to hold the batch.
TEST_F(BatchCheck, NewSetAfterAnEmptyOneIsNotCounted)
{
    threeStored();
    typeNew(5, {.name = "Five"});
    check();
    EXPECT_EQ(s.materialDatabase.setCount[1], 3.0f);
    EXPECT_EQ(s.materialDbState.setCheck, 0);
}

// Damages stored set 2 in one way per case. Unlike a new set, a stored one is not offered for
// abandoning: an error names the missing value, the focus goes to its cell and setCheck becomes 7.
TEST_F(BatchCheck, StoredSetMissingAValueIsNamedAndHolds)
{
    struct Case {
        const char *what;
        std::function<void(model::MaterialDatabase &)> damage;
        const char *message;
        const char *focus;
        // The segment the grid should show afterwards; 0 skips that test, as for Kc, which belongs
        // to the whole set and not to a segment.
        int shown;
    };
    // The 2-Param case fills gamma of segment 1 so that the scan gets past it. The check then
    // raises the set to two segments and stops at the empty Ktr of the second. This case has to
    // stay last, because the lines after the loop look at the state it leaves.
    const Case cases[] = {
        {"n cleared", [](auto &db) { db.n[1][2][1] = 0; }, "Set 2: n of segment 1 is missing.", "Text7(1)", 1},
        {"Walker without gamma", [](auto &db) { db.law[1][2] = GrowthLaw::Walker; },
         "Set 2: gamma of segment 1 is missing.", "Text8(1)", 1},
        {"Kc cleared", [](auto &db) { db.kc[1][2] = 0; }, "Set 2: Kc is missing.", "Text3(1)", 0},
        {"2-Param of one segment", [](auto &db) { db.law[1][2] = GrowthLaw::TwoParam, db.gammaP[1][2][1] = 0.5f; },
         "Set 2: Ktr of segment 2 is missing.", "Text4(1)", 2},
    };
    for (const Case &c : cases) {
        model::ProgramState fresh;
        s = fresh;
        host.messages.clear();
        threeStored();
        c.damage(s.materialDatabase);
        mark(1);
        check();
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        // The message names the set, the parameter and its segment.
        EXPECT_EQ(host.messages[0].text, c.message) << c.what;
        EXPECT_EQ(host.messages[0].title, "Fatigue Data");
        EXPECT_EQ(host.messages[0].icon, platform::Icon::Error);
        EXPECT_EQ(s.materialDbState.setCheck, 7) << c.what;
        EXPECT_EQ(w.focus(), c.focus) << c.what;
        if (c.shown) {
            EXPECT_EQ(s.materialDbState.shownSegment[2], c.shown) << c.what;
        }
    }
    // The two-parameter set was given two segments, a stored change.
    EXPECT_EQ(s.materialDatabase.segmentCount[1][2], 2);
    // The added segment is also the one on show, since its Ktr is what the user has to enter.
    EXPECT_EQ(caption("DB_CGlaw", 0), "2");
    EXPECT_EQ(s.materialDbState.changed, 1);
}

// An empty name and one of blanks alone both count as unnamed. The name given is "Set" with the
// set's number, it appears in the grid at once, and it marks the database as changed.
TEST_F(BatchCheck, UnnamedCompleteSetsAreNamed)
{
    threeStored();
    s.materialDatabase.setName[1][2] = "";
    s.materialDatabase.setName[1][3] = "   ";
    check();
    EXPECT_EQ(s.materialDatabase.setName[1][2], "Set 2");
    EXPECT_EQ(s.materialDatabase.setName[1][3], "Set 3");
    EXPECT_EQ(cell(0, 1), "Set 2");
    EXPECT_EQ(s.materialDbState.changed, 1);
}

// A threshold above its transition is repaired, not held: the check reports it, sets Kth to 0 and
// goes on to the sets after it.
TEST_F(BatchCheck, TwoParamThresholdAboveItsTransitionIsRepairedAndTheScanGoesOn)
{
    threeStored();
    auto &db = s.materialDatabase;
    // Kth 5 against the Ktr 4 of segment 2 is the fault: 5 > 4.
    addSet(1, 2, {.name = "TP", .law = GrowthLaw::TwoParam, .c = 1e-11, .n = 4, .kth = 5, .gamma = 0.5f});
    addSegment(1, 2, {.c = 1e-9, .n = 2, .ktr = 4, .gamma = 0.5f});
    show(1);
    typeNew(4, {.name = "Later"});
    check();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "The parameters are  incorrect.\rThe threshold Kth is greater than the transition Ktr.");
    EXPECT_EQ(host.messages[0].title, "Fatigue Data - da/dN");
    EXPECT_EQ(db.kthKtr[1][2][1], 0.0f);
    EXPECT_EQ(s.materialDatabase.setCount[1], 4.0f); // the later set is counted
    // Column 1 is set 2, so the user sees which set was altered although the check passed.
    EXPECT_EQ(s.materialDbState.set, 1);           // the repaired set shown marked
    EXPECT_EQ(b.grid().cellColour(0, 1), materialdb::kMarkedColour);
    EXPECT_EQ(s.materialDbState.setCheck, 0);
    EXPECT_EQ(s.materialDbState.changed, 1);
}

// First a batch without sets is checked, then a shown batch number that lies beyond the batch
// count.
TEST_F(BatchCheck, EmptiedDatabaseAndBatchRemovedFromTheEnd)
{
    show(1);
    // The count claims one batch that holds no set. The check brings it down to 0, drops the
    // pending change and disables the three options, as nothing is left to save.
    s.materialDbState.batchCount = 1;
    s.materialDbState.changed = 1;
    check();
    EXPECT_EQ(s.materialDbState.batchCount, 0);
    EXPECT_EQ(s.materialDbState.changed, 0);
    for (const char *o : {"chk_Save_Dbase", "chk_Input_Dbase", "chk_new_Dbase"})
        EXPECT_FALSE(w.enabled(o)) << o;

    addSet(1, 1, {.name = "One"});
    s.materialDbState.batchCount = 1;
    // The check has to bring the shown batch back into range, 2 to 1, and load its sets into the
    // grid.
    s.materialDbState.batch = 2; // batch 2 of 2 was deleted
    check();
    EXPECT_EQ(s.materialDbState.batch, 1);
    EXPECT_EQ(caption("Label20", 3), "1");
    EXPECT_EQ(cell(0, 0), "One");
}

// The value -1 stands for a cell entry that was refused. The first check turns it into 7 and so
// holds the batch; the second starts from 7, finds the sets in order and gives 0.
TEST_F(BatchCheck, ARefusedCellHoldsTheNextCheckOnce)
{
    threeStored();
    s.materialDbState.setCheck = -1;
    check();
    EXPECT_EQ(s.materialDbState.setCheck, 7);
    check();
    EXPECT_EQ(s.materialDbState.setCheck, 0);
}

// ----- the curve of a set

class CurveCheck : public BatchCheck {
protected:
    // The stored Ktr of 7 is deliberately not where the two lines meet, so a test can see whether
    // the check computed the transition or just kept it.
    void twoSegments(int law)
    {
        addSet(1, 1, {.name = "Curve", .law = law, .c = 1e-11, .n = 4, .kth = 3, .gamma = 0.5f});
        addSegment(1, 1, {.c = 1e-9, .n = 2, .ktr = 7, .gamma = 0.5f});
        show(1);
    }
};

// Check_dNDB returns 0 when the transitions rise from segment to segment and 1 when they do not;
// on the way it replaces each stored transition by the computed one.
TEST_F(CurveCheck, TransitionFromBothFormsAndItsOrder)
{
    // 1E-11 ΔK^4 = 1E-9 ΔK^2 at ΔK = 100^(1/2) = 10.
    for (int law : {GrowthLaw::Custom, GrowthLaw::TwoParam}) {
        twoSegments(law);
        // Cleared after the set-up, so that the flag seen below can come only from the correction
        // of Ktr from 7 to 10.
        s.materialDbState.changed = 0;
        EXPECT_EQ(materialdb::Check_dNDB(s, 1), 0) << law;
        EXPECT_NEAR(s.materialDatabase.kthKtr[1][1][2], 10.0f, 1e-5f) << law;
        EXPECT_EQ(s.materialDbState.changed, 1);
    }
    // Index 1 holds Kth and index 2 the transition into segment 2. With Kth at 12 the computed 10
    // comes too early, so the order fails.
    s.materialDatabase.kthKtr[1][1][1] = 12;
    EXPECT_EQ(materialdb::Check_dNDB(s, 1), 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Check/change parameters C & n for all segments in set #1.\rNext transition Ktr "
                                     "should be greater than the previous Ktr (or Kth).");
    EXPECT_EQ(host.messages[0].title, "da/dN Data");
}

// Segments 1 and 2 share the exponent 4, and lines of equal slope have no crossing: the formula
// would divide by 4 - 4 = 0. The parallel segment must therefore go before the transitions are
// worked out.
TEST_F(CurveCheck, ParallelSegmentIsRemovedBeforeTheTransitionsAreComputed)
{
    twoSegments(GrowthLaw::Custom);
    auto &db = s.materialDatabase;
    db.segmentCount[1][1] = 3;
    db.c[1][1][2] = 2e-11; // parallel to segment 1: degenerate
    db.n[1][1][2] = 4;
    db.kthKtr[1][1][2] = 5;
    db.c[1][1][3] = 1e-9;
    db.n[1][1][3] = 2;
    db.kthKtr[1][1][3] = 8;
    EXPECT_EQ(materialdb::Check_dNDB(s, 1), 0);
    EXPECT_EQ(db.segmentCount[1][1], 2);
    EXPECT_NEAR(db.kthKtr[1][1][2], 10.0f, 1e-5f); // from segment 1 and the one that moved down
    // After the shift the freed third place is zeroed, so it holds no second copy of the segment
    // that moved down.
    EXPECT_EQ(db.c[1][1][3], 0.0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "The da/dN-curve consists of 2 segments.");
    EXPECT_EQ(host.messages[0].title, "da/dN Data - Set1");
    EXPECT_EQ(host.messages[0].icon, platform::Icon::Information);
    model::int16 faults = 0;
    // The continuity check agrees with the repaired curve: no fault is counted and no message is
    // added to the one above.
    materialdb::CheckCont_dNDB(b, s, 1, faults);
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(host.messages.size(), 1u);
}

// Evaluates both neighbouring segments at the transition and compares them. The fault counter is
// passed by reference and added to, never reset by the check, so the expected numbers run on from
// call to call.
TEST_F(CurveCheck, ContinuityAtTheTransitions)
{
    twoSegments(GrowthLaw::Custom);
    auto &db = s.materialDatabase;
    // Both sides give the same rate here: 1E-11 * 10^4 = 1E-7 and 1E-9 * 10^2 = 1E-7.
    db.kthKtr[1][1][2] = 10;
    model::int16 faults = 0;
    materialdb::CheckCont_dNDB(b, s, 1, faults);
    EXPECT_EQ(faults, 0);
    // Now the sides differ: 1E-11 * 11^4 is about 1.46E-7 and 1E-9 * 11^2 is 1.21E-7, which is
    // enough to count as a break.
    db.kthKtr[1][1][2] = 11;
    materialdb::CheckCont_dNDB(b, s, 1, faults);
    EXPECT_EQ(faults, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "The da/dN-curve is not continuous at segment No. 2.\rCheck values of C and n.");
    EXPECT_EQ(host.messages[0].title, "da/dN Data - Set1");
    // The segment at fault is brought on show, so the user finds its C and n in the cells.
    EXPECT_EQ(s.materialDbState.shownSegment[1], 2);
    EXPECT_EQ(caption("DB_CGlaw", 0), "2");
    // A break on the other side of the crossing: 1E-11 against 1E-9 at a transition of 1.
    db.kthKtr[1][1][2] = 1;
    materialdb::CheckCont_dNDB(b, s, 1, faults);
    EXPECT_EQ(faults, 2);
    // Laws other than Custom are not tested.
    db.law[1][1] = GrowthLaw::TwoParam;
    materialdb::CheckCont_dNDB(b, s, 1, faults);
    EXPECT_EQ(faults, 2);
}

// ----- deleting

class Deletion : public BatchCheck {
protected:
    // Every field of a set from one number, so that a moved set is known by it.
    void fullSet(int batch, int set, float v, int segments = 4)
    {
        auto &db = s.materialDatabase;
        addSet(batch, set, {.name = "N" + std::to_string(int(v)), .law = GrowthLaw::Custom, .kc = v});
        db.reference[batch][set] = "R" + std::to_string(int(v));
        db.batchDescription[batch] = "D" + std::to_string(batch);
        // Set after addSet, because the segments are written straight into the arrays below and
        // not through addSegment.
        db.segmentCount[batch][set] = static_cast<model::int16>(segments);
        for (int k = 1; k <= segments; ++k) {
            db.c[batch][set][k] = v * 1e-12 * k;
            db.n[batch][set][k] = v + k;
            db.kthKtr[batch][set][k] = v + 10 * k;
            db.gammaP[batch][set][k] = 0.1f * k;
        }
        db.cyclicCoefficient[batch][set] = v;
        db.blockSize[batch][set] = v;
        db.kPrimeDistrType[batch][set] = 2;
        db.kPrimeDistrCov[batch][set] = 0.3f;
        db.cDistrXmax[batch][set] = 2.0f;
    }
    // Recognises a set by the number it was filled from: for 41 the name is "N41" and n of segment
    // 4 is 45. It needs a set filled with all four segments, since it reads the fourth.
    void expectSet(int batch, int set, float v)
    {
        const auto &db = s.materialDatabase;
        EXPECT_EQ(db.setName[batch][set], "N" + std::to_string(int(v))) << batch << "," << set;
        EXPECT_EQ(db.reference[batch][set], "R" + std::to_string(int(v)));
        EXPECT_EQ(db.kc[batch][set], v);
        EXPECT_EQ(db.n[batch][set][4], v + 4);
        // 0.1f * 3 rounds to 0.3f in float, so the exact comparison holds.
        EXPECT_EQ(db.gammaP[batch][set][3], 0.3f);
        EXPECT_EQ(db.cyclicCoefficient[batch][set], v);
        EXPECT_EQ(db.kPrimeDistrType[batch][set], 2.0f);
        EXPECT_EQ(db.cDistrXmax[batch][set], 2.0f);
    }
    // An empty place is not all zeros: the Cov and Xmax fields of the distributions go back to 1,
    // and a deletion that only zeroed the memory would fail here.
    void expectCleared(int batch, int set)
    {
        const auto &db = s.materialDatabase;
        EXPECT_EQ(db.setName[batch][set], "") << batch << "," << set;
        EXPECT_EQ(db.reference[batch][set], "");
        EXPECT_EQ(db.kc[batch][set], 0.0f);
        EXPECT_EQ(db.law[batch][set], 0.0f);
        EXPECT_EQ(db.segmentCount[batch][set], 0);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(db.c[batch][set][k], 0.0) << k;
        EXPECT_EQ(db.cyclicCoefficient[batch][set], 0.0f);
        EXPECT_EQ(db.kPrimeDistrType[batch][set], 0.0f);
        EXPECT_EQ(db.kPrimeDistrCov[batch][set], 1.0f);
        EXPECT_EQ(db.cDistrXmax[batch][set], 1.0f);
        EXPECT_EQ(db.cDistrA[batch][set], 0.0f);
    }
};

// Sets are filled from 10 * batch + set, so 41 is set 1 of batch 4. After batch 3 is deleted,
// batch 4 is found at 3 and batch 5 at 4, and the last place is emptied.
TEST_F(Deletion, BatchThreeOfFiveMovesTheLaterBatchesDown)
{
    for (int batch = 1; batch <= 5; ++batch)
        for (int set = 1; set <= (batch == 5 ? 1 : 2); ++set)
            fullSet(batch, set, 10.0f * batch + set);
    materialdb::DeleteMaterialBatch(w, s, 3);
    EXPECT_EQ(s.materialDbState.batchCount, 4);
    EXPECT_EQ(w.caption("cmd_Fatigue_Db_Cancel"), "E&xit");
    expectSet(3, 1, 41);
    expectSet(3, 2, 42);
    expectSet(4, 1, 51);
    expectCleared(4, 2); // batch 5 had one set
    EXPECT_EQ(s.materialDatabase.batchDescription[3], "D4");
    // The set count moves with its batch: place 4 had two sets and now has the one of old batch 5.
    EXPECT_EQ(s.materialDatabase.setCount[4], 1.0f);
    expectCleared(5, 1);
    EXPECT_EQ(s.materialDatabase.batchDescription[5], "");
    EXPECT_EQ(s.materialDatabase.setCount[5], 0.0f);
    EXPECT_EQ(s.materialDbState.changed, 0);
}

// Deleting from the end leaves no later batch to move, so each step has only to clear its own
// place and lower the count, down to an empty database.
TEST_F(Deletion, EveryBatchFromTheLastDown)
{
    for (int batch = 1; batch <= 3; ++batch)
        fullSet(batch, 1, 10.0f * batch);
    for (model::int16 n = 3; n >= 1; --n)
        materialdb::DeleteMaterialBatch(w, s, n);
    EXPECT_EQ(s.materialDbState.batchCount, 0);
    for (int batch = 1; batch <= 3; ++batch)
        expectCleared(batch, 1);
}

// Deleting set 2 moves set 3 to place 2 and set 4 to place 3, then clears place 4. All four
// segment places have to be copied, whatever the segment count of the moved set.
TEST_F(Deletion, SetsMoveDownWithAllTheirSegmentPlaces)
{
    fullSet(1, 1, 1);
    fullSet(1, 2, 2);
    fullSet(1, 3, 3, 1); // one segment: the place it moves into keeps nothing foreign
    fullSet(1, 4, 4);
    // DeleteMaterialSet is given the set number alone and takes the batch from the state, so the
    // batch must be chosen first.
    s.materialDbState.batch = 1;
    materialdb::DeleteMaterialSet(w, s, 2);
    EXPECT_EQ(s.materialDatabase.setCount[1], 3.0f);
    EXPECT_EQ(s.materialDatabase.setName[1][2], "N3");
    EXPECT_EQ(s.materialDatabase.segmentCount[1][2], 1);
    // Had only the one counted segment been copied, C of the deleted set, 2 * 1E-12 * 2 = 4E-12,
    // would still be here.
    EXPECT_EQ(s.materialDatabase.c[1][2][2], 0.0);
    expectSet(1, 3, 4);
    expectCleared(1, 4);
    // The moved set's count raised again shows no data of the set it replaced.
    s.materialDatabase.segmentCount[1][2] = 2;
    EXPECT_EQ(s.materialDatabase.n[1][2][2], 0.0f);
}

// A set beyond the stored count is cleared without lowering the count; a counted one lowers it,
// here from 1 to 0.
TEST_F(Deletion, OnlySetAndUncountedSet)
{
    fullSet(1, 1, 1);
    s.materialDbState.batch = 1;
    fullSet(1, 2, 2);
    s.materialDatabase.setCount[1] = 1; // set 2 still being entered
    materialdb::DeleteMaterialSet(w, s, 2);
    expectCleared(1, 2);
    EXPECT_EQ(s.materialDatabase.setCount[1], 1.0f);
    materialdb::DeleteMaterialSet(w, s, 1);
    EXPECT_EQ(s.materialDatabase.setCount[1], 0.0f);
    expectCleared(1, 1);
}

} // namespace
} // namespace zemlo::test
