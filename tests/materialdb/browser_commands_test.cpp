// The browser's commands: Close, Delete, Next, Previous, Select, the
// reference box and the labels, with scripted questions.
#include "browser_fixture.h"

#include "material/databasefile.h"
#include "montecarlo/tags.h"

#include <filesystem>

namespace zemlo::test {
namespace {

using model::GrowthLaw;
using platform::AnswerCancel;
using platform::AnswerNo;
using platform::AnswerOK;
using platform::AnswerYes;

// Runs the browser's commands on a database held in memory and checks what they leave in the
// program state, the window model and the grid. A test first chooses Browse or Edit mode, then
// adds sets and shows a batch, because a command acts on the batch shown and on the mode set.
// Questions take their answers from host.answers, and the fixture's replaced checks and deletions
// write into calls, which therefore shows what ran and in which order. Batches and sets count from
// 1 in the database, but marked and picked columns count from 0.
class BrowserCommands : public BrowserFixture {
protected:
    // Only batch 3 has a second set, so column 1 is filled there and nowhere else. A pick that
    // wrongly followed the batch on show would land on an empty column.
    void fiveBatches()
    {
        browse();
        for (int batch = 1; batch <= 5; ++batch)
            addSet(batch, 1, {.name = "B" + std::to_string(batch)});
        addSet(3, 2, {.name = "picked"});
    }
};

TEST_F(BrowserCommands, BrowseNextAndPreviousWrapAroundAndKeepThePick)
{
    fiveBatches();
    // The pick is batch 3, column 1, which is database set 2, the one named "picked". It is
    // written straight into the state, so the moves below start without any mark having been made.
    s.materialDbState.selectedBatch = 3;
    s.materialDbState.selectedSet = 1;
    show(5);
    // Batch 5 is the last, so Next goes on to batch 1. The Previous calls then run 5, 4, 3 and end
    // on the batch that holds the pick.
    b.next(s);
    EXPECT_EQ(s.materialDbState.batch, 1);
    EXPECT_EQ(cell(0, 0), "B1");
    b.previous(s);
    EXPECT_EQ(s.materialDbState.batch, 5);
    b.previous(s);
    b.previous(s);
    EXPECT_EQ(s.materialDbState.batch, 3);
    // The colour belongs to the batch display and has to come back when the picked batch is shown
    // again. The pick itself must survive the whole round trip unaltered.
    EXPECT_EQ(b.grid().cellColour(0, 1), materialdb::kPickedColour);
    EXPECT_EQ(s.materialDbState.selectedBatch, 3);
    EXPECT_EQ(s.materialDbState.selectedSet, 1);
    EXPECT_EQ(w.focus(), "cmd_Fatigue_Db_Cancel");
    // In Browse mode passing either end is an ordinary move, so it gives no beep, unlike the
    // refused moves of Edit mode.
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(BrowserCommands, SelectFromAnotherBatchReturnsToThePickFirst)
{
    // Select takes two calls here: the first only brings the picked batch back on show, and the
    // second copies the set.
    fiveBatches();
    show(3);
    mark(1);
    // Next leaves batch 4 on show while the pick stays in batch 3, the state in which Select must
    // not copy at once.
    b.next(s);
    const model::MaterialData before = s.materialData;
    b.select(s);
    EXPECT_EQ(s.materialDbState.batch, 3);
    EXPECT_EQ(b.grid().cellColour(0, 1), materialdb::kPickedColour);
    EXPECT_EQ(s.materialData.name, before.name);
    // The empty list shows that the first Select did not close the frame through
    // dataServicesCancel. It also shows that marking and moving in Browse mode ran no batch check.
    EXPECT_TRUE(calls.empty());
    b.select(s);
    EXPECT_EQ(s.materialData.name, "picked");
    EXPECT_EQ(s.materialData.dbBatch, 3);
    // dbSet holds the column counted from 0, so set 2 is recorded as 1, while dbBatch keeps the
    // database number 3.
    EXPECT_EQ(s.materialData.dbSet, 1);
    EXPECT_EQ(s.materialData.source, model::DataSource::Database);
    EXPECT_EQ(calls, std::vector<std::string>{"dataCancel"});
    EXPECT_FALSE(w.visible("frm_Fatigue_Dbase"));
}

TEST_F(BrowserCommands, SelectOfAnotherLawAsksFirst)
{
    browse();
    addSet(1, 1, {.name = "2024-T3", .law = GrowthLaw::Walker, .gamma = 0.68f});
    // The job's law is Paris and the picked set's is Walker, which is what raises the question.
    // The mean stress starts as neglected so that the change made by the accepted Select can be
    // seen.
    s.analysisOptions.law = GrowthLaw::Paris;
    s.analysisOptions.meanStress = model::EffectOption::Neglect;
    s.analysisOptions.meanStressTag = "MSE(-)";
    w.show("frm_Fatigue_Dbase");
    s.materialDbState.selectedBatch = 1;
    s.materialDbState.selectedSet = 0;
    show(1);
    // Cancel has to leave law, frame and data services alone, so that the same pick can be
    // selected again below without setting it up anew.
    host.answers = {AnswerCancel};
    b.select(s);
    ASSERT_EQ(host.messages.size(), 1u);
    const auto &q = host.messages[0];
    EXPECT_EQ(q.text, "The selected data does not match \rthe current analysis option.");
    EXPECT_EQ(q.title, "FCG Equation");
    EXPECT_EQ(q.buttons, platform::Buttons::OKCancel);
    EXPECT_EQ(q.icon, platform::Icon::Warning);
    // The second button is Cancel, so pressing Enter without reading the question keeps the job's
    // law.
    EXPECT_EQ(q.defaultButton, platform::DefaultButton::Second);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(s.analysisOptions.law, GrowthLaw::Paris);
    EXPECT_TRUE(w.visible("frm_Fatigue_Dbase"));
    EXPECT_TRUE(calls.empty());

    host.answers = {AnswerOK};
    b.select(s);
    EXPECT_EQ(s.analysisOptions.law, GrowthLaw::Walker);
    EXPECT_EQ(s.materialData.lawName, "Walker");
    EXPECT_FLOAT_EQ(s.materialData.gamma, 0.68f);
    // The Walker law takes the stress ratio: the mean stress is accounted
    // for, as choosing the law on the material pane makes it.
    EXPECT_EQ(s.analysisOptions.meanStress, model::EffectOption::Account);
    EXPECT_EQ(s.analysisOptions.meanStressTag, "MSE(+)");
    EXPECT_FALSE(w.visible("frm_Fatigue_Dbase"));
    EXPECT_EQ(calls, std::vector<std::string>{"dataCancel"});
}

// A Paris set taken by the user's Select on a welded joint neglects the
// mean stress, as choosing Paris there does. The open's Select asks nothing:
// a set of the job's law is taken and the job's mean stress kept; a set of
// another law leaves the job's own material and law.
TEST_F(BrowserCommands, SelectOfTheUserSetsTheMeanStressByTheComponentTheOpenAsksNothing)
{
    browse();
    addSet(1, 1, {.name = "steel", .law = GrowthLaw::Paris});
    addSet(1, 2, {.name = "2024-T3", .law = GrowthLaw::Walker, .gamma = 0.68f});
    s.geometry.componentClass = model::GeometryClass::WeldedJoint;
    s.materialDbState.selectedBatch = 1;
    // Puts the job back to a known state before each part, since a Select changes the law, the
    // mean stress and the material name and can hide the frame. Messages and calls are cleared
    // last, so that the checks see only the command that follows.
    const auto start = [&](int set, int law) {
        s.analysisOptions.law = static_cast<model::int16>(law);
        s.analysisOptions.meanStress = model::EffectOption::Account;
        s.analysisOptions.meanStressTag = "MSE(+)";
        s.materialData.name = "the job's";
        s.materialDbState.selectedSet = static_cast<model::int16>(set);
        w.show("frm_Fatigue_Dbase");
        show(1);
        host.messages.clear();
        calls.clear();
    };

    // Column 0 is the Paris set and the job's law is Walker, so the user is asked. After OK the
    // welded joint decides the mean stress: it goes from Account to Neglect, and the tag must
    // change with it.
    start(0, GrowthLaw::Walker);
    host.answers = {AnswerOK};
    b.select(s);
    EXPECT_EQ(s.materialData.name, "steel");
    EXPECT_EQ(s.analysisOptions.law, GrowthLaw::Paris);
    EXPECT_EQ(s.analysisOptions.meanStress, model::EffectOption::Neglect);
    EXPECT_EQ(s.analysisOptions.meanStressTag, "MSE(-)");

    // The open: the job saved Paris with the mean stress accounted for.
    start(0, GrowthLaw::Paris);
    // The laws agree, so the set is taken without a question. This is the same set on the same
    // welded joint as above, yet the mean stress stays at Account: only the user's own Select
    // derives it from the component.
    b.selectForJobOpen(s);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(s.materialData.name, "steel");
    EXPECT_EQ(s.analysisOptions.meanStress, model::EffectOption::Account);
    EXPECT_EQ(s.analysisOptions.meanStressTag, "MSE(+)");

    // The open: the job saved Paris on the Walker set.
    start(1, GrowthLaw::Paris);
    // Column 1 holds the Walker set and the job's law is Paris. Where the user's Select would ask,
    // the open gives up the copy without a message, and the job's name, law and mean stress stay
    // as they were.
    b.selectForJobOpen(s);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(s.materialData.name, "the job's");
    EXPECT_EQ(s.analysisOptions.law, GrowthLaw::Paris);
    EXPECT_EQ(s.analysisOptions.meanStress, model::EffectOption::Account);
    // No dataCancel is recorded, so a set that is not taken does not end the data services either.
    EXPECT_TRUE(calls.empty());
}

TEST_F(BrowserCommands, SelectCopiesEveryFieldOfTheSet)
{
    browse();
    // A plain first set stands before the one picked, so reading the wrong column would bring in
    // its default values and fail the checks below.
    addSet(2, 1);
    addSet(2, 2, {.name = "Two-stage", .law = GrowthLaw::TwoParam, .kc = 80, .r = 0.1f, .c = 2e-12, .n = 3.5f,
                  .kth = 4.5f, .gamma = 0.4f});
    addSegment(2, 2, {.c = 5e-11, .n = 2.5f, .ktr = 25, .gamma = 0.3f});
    auto &db = s.materialDatabase;
    // addSet fills no cyclic data, so it is written here by hand. The coefficient K' must not be
    // zero: a set without it leaves the job's cyclic curve alone, and the cyclic checks below
    // would fail.
    db.cyclicCoefficient[2][2] = 1100;
    db.cyclicExponent[2][2] = 0.15f;
    db.youngsModulus[2][2] = 205000;
    db.cyclicYieldStress[2][2] = 350;
    db.poissonRatio[2][2] = 0.29f;
    db.blockSize[2][2] = 0.004f;
    // Each distribution with its own values; the type is rounded.
    db.cDistrType[2][2] = 1.4f, db.cDistrCov[2][2] = 0.2f, db.cDistrA[2][2] = 1, db.cDistrB[2][2] = 2;
    db.cDistrXmin[2][2] = 0.5f, db.cDistrXmax[2][2] = 1.5f;
    db.nDistrType[2][2] = 2, db.nDistrCov[2][2] = 0.05f, db.nDistrA[2][2] = 3, db.nDistrB[2][2] = 4;
    db.nDistrXmin[2][2] = 0.6f, db.nDistrXmax[2][2] = 1.6f;
    db.kcDistrType[2][2] = 3, db.kcDistrCov[2][2] = 0.15f, db.kcDistrA[2][2] = 5, db.kcDistrB[2][2] = 6;
    db.kcDistrXmin[2][2] = 0.7f, db.kcDistrXmax[2][2] = 1.7f;
    db.kthDistrType[2][2] = -1, db.kthDistrCov[2][2] = 0.25f, db.kthDistrA[2][2] = 7, db.kthDistrB[2][2] = 8;
    db.kthDistrXmin[2][2] = 0.8f, db.kthDistrXmax[2][2] = 1.8f;
    db.kPrimeDistrType[2][2] = 5, db.kPrimeDistrCov[2][2] = 0.3f, db.kPrimeDistrA[2][2] = 9;
    db.kPrimeDistrB[2][2] = 10, db.kPrimeDistrXmin[2][2] = 0.9f, db.kPrimeDistrXmax[2][2] = 1.9f;
    // The job already has the set's law, so Select copies at once and no scripted answer is
    // needed.
    s.analysisOptions.law = GrowthLaw::TwoParam;
    s.materialDbState.selectedBatch = 2;
    s.materialDbState.selectedSet = 1;
    show(2);
    b.select(s);

    const auto &m = s.materialData;
    const auto &seg = s.daDnSegments;
    EXPECT_EQ(m.dbBatch, 2);
    EXPECT_EQ(m.dbSet, 1);
    EXPECT_EQ(m.source, model::DataSource::Database);
    EXPECT_EQ(m.lawName, "2-Param");
    EXPECT_EQ(m.name, "Two-stage");
    EXPECT_FLOAT_EQ(m.stressRatio, 0.1f);
    EXPECT_FLOAT_EQ(s.nominal.kc, 80);
    EXPECT_EQ(seg.count, 2);
    // Both segments are copied, but the material pane starts on the first one. The nominal C, n
    // and Kth below are therefore those of segment 1, while index 2 of the segment arrays holds
    // the second.
    EXPECT_EQ(seg.shown, 1);
    EXPECT_EQ(seg.c[2], 5e-11);
    EXPECT_FLOAT_EQ(seg.n[2], 2.5f);
    EXPECT_FLOAT_EQ(seg.ktr[2], 25);
    EXPECT_FLOAT_EQ(seg.gamma[2], 0.3f);
    // C is a double on both sides and must arrive bit for bit, so it is compared exactly; the
    // single values are compared with a float tolerance.
    EXPECT_EQ(s.nominal.c, 2e-12);
    EXPECT_FLOAT_EQ(s.nominal.n, 3.5f);
    EXPECT_FLOAT_EQ(s.nominal.kth, 4.5f);
    EXPECT_FLOAT_EQ(m.gamma, 0.4f);
    // Singles widened to doubles.
    EXPECT_EQ(m.cyclicCoefficientNominal, static_cast<double>(1100.0f));
    // The database holds singles. 0.15f widened to a double is not the double 0.15, so the
    // expected value has to be widened in the same way for an exact comparison.
    EXPECT_EQ(m.cyclicExponent, static_cast<double>(0.15f));
    EXPECT_FLOAT_EQ(m.youngsModulus, 205000);
    EXPECT_FLOAT_EQ(m.cyclicYieldStress, 350);
    EXPECT_EQ(m.poissonRatio, static_cast<double>(0.29f));
    EXPECT_EQ(m.blockSize, static_cast<double>(0.004f));
    const auto &rv = s.randomVars;
    struct Slot {
        int i, type;
        float cov, a, b, xMin, xMax;
    };
    // The slots run C, n, Kc, Kth, K' from 1 to 5. The stored type 1.4 of C arrives as 1, and the
    // -1 of Kth has to pass through the rounding unchanged.
    const Slot slots[] = {{1, 1, 0.2f, 1, 2, 0.5f, 1.5f},
                          {2, 2, 0.05f, 3, 4, 0.6f, 1.6f},
                          {3, 3, 0.15f, 5, 6, 0.7f, 1.7f},
                          {4, -1, 0.25f, 7, 8, 0.8f, 1.8f},
                          {5, 5, 0.3f, 9, 10, 0.9f, 1.9f}};
    // The values differ from slot to slot, so two distributions exchanged in the copy would show.
    // The slot number is printed with a failure.
    for (const Slot &x : slots) {
        EXPECT_EQ(rv.type[x.i], x.type) << x.i;
        EXPECT_FLOAT_EQ(rv.cov[x.i], x.cov) << x.i;
        EXPECT_FLOAT_EQ(rv.a[x.i], x.a) << x.i;
        EXPECT_FLOAT_EQ(rv.b[x.i], x.b) << x.i;
        EXPECT_FLOAT_EQ(rv.xMin[x.i], x.xMin) << x.i;
        EXPECT_FLOAT_EQ(rv.xMax[x.i], x.xMax) << x.i;
    }
    // The tags and the segment labels of the material pane.
    EXPECT_EQ(w.caption("dN_distr(0)"), "{N20}");
    EXPECT_EQ(w.caption("dN_distr(1)"), "{L5}");
    EXPECT_EQ(w.caption("dN_distr(2)"), "{W15}");
    EXPECT_EQ(w.caption("dN_distr(3)"), "{C}");
    EXPECT_EQ(w.caption("dN_distr(4)"), "{U30}"); // K' as the run will use it, not the grid's hidden tag
    EXPECT_EQ(w.caption("dN_CGlaw(0)"), "1");
    EXPECT_EQ(w.caption("dN_CGlaw(1)"), "of 2");
    EXPECT_TRUE(w.visible("dN_CGlaw(0)"));
    EXPECT_TRUE(w.visible("dN_CGlaw(1)"));
}

TEST_F(BrowserCommands, SelectOfASetWithoutCyclicDataKeepsTheCyclicCurve)
{
    browse();
    addSet(1, 1, {.name = "no K'"});
    // The set has a distribution for K' but no K' itself. The distribution must not be taken on
    // its own, or it would be applied to the job's old coefficient 777.
    s.materialDatabase.kPrimeDistrType[1][1] = 1;
    s.materialData.cyclicCoefficientNominal = 777;
    s.materialData.youngsModulus = 70000;
    s.randomVars.type[5] = 2;
    s.randomVars.cov[5] = 0.07f;
    // The label is given a text that matches slot 5, type 2 and 0.07, so a Select that rewrote it
    // from the database would be noticed.
    w.setCaption("dN_distr(4)", "{L7}");
    s.materialDbState.selectedBatch = 1;
    show(1);
    b.select(s);
    EXPECT_EQ(s.materialData.name, "no K'");
    EXPECT_EQ(s.materialData.cyclicCoefficientNominal, 777);
    EXPECT_EQ(s.materialData.youngsModulus, 70000);
    EXPECT_EQ(s.randomVars.type[5], 2);
    EXPECT_FLOAT_EQ(s.randomVars.cov[5], 0.07f);
    EXPECT_EQ(w.caption("dN_distr(4)"), "{L7}");
    // A Paris set has no segments to step through, so the segment labels of the material pane stay
    // hidden.
    EXPECT_FALSE(w.visible("dN_CGlaw(0)"));
}

TEST_F(BrowserCommands, SelectRedrawsWhenTheMaterialPaneShowsAndTheLoadingIsReady)
{
    browse();
    addSet(1, 1);
    s.materialDbState.selectedBatch = 1;
    show(1);
    // These two seams are set after the fixture's own and write into the same list, so the order
    // between the redraw and the closing of data services can be checked.
    b.seams().drawDaDnDiagram = [this](model::ProgramState &) { calls.push_back("draw"); };
    b.seams().refreshMiscellanea = [this](model::ProgramState &) { calls.push_back("misc"); };
    w.show("frm_dN");
    // The menu entry starts disabled and the loading is marked ready; a finished Select then has
    // to enable the calculation.
    w.disable("mnu_calculate");
    s.inputState.loadingReady = true;
    b.select(s);
    // The diagram and the other outputs are redrawn before data services are closed.
    EXPECT_EQ(calls, (std::vector<std::string>{"draw", "misc", "dataCancel"}));
    EXPECT_TRUE(w.enabled("mnu_calculate"));
}

TEST_F(BrowserCommands, SelectDuringARunBeepsAndChangesNothing)
{
    browse();
    addSet(1, 1, {.name = "new"});
    s.materialDbState.selectedBatch = 1;
    show(1);
    // An idle value of 0 stands for a run in progress. Pausing the run does not lift the block:
    // Select still refuses with one beep and copies nothing.
    s.uiState.idle = 0;
    s.runState.paused = true;
    const std::string before = s.materialData.name;
    b.select(s);
    EXPECT_EQ(s.materialData.name, before);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BrowserCommands, EditModeGrowsAndShrinksTheDatabaseAtItsEnd)
{
    edit();
    for (int batch = 1; batch <= 3; ++batch)
        addSet(batch, 1);
    show(3);
    // Next on the last filled batch opens a new one: the count goes from 3 to 4 at once, and the
    // new batch starts with no column marked and nothing to delete.
    b.next(s);
    EXPECT_EQ(s.materialDbState.batch, 4);
    EXPECT_EQ(s.materialDbState.batchCount, 4);
    EXPECT_EQ(caption("Label20", 1), "4");
    EXPECT_FALSE(w.enabled("cmd_Fatigue_Db_Del"));
    EXPECT_EQ(s.materialDbState.set, -1);
    EXPECT_EQ(cell(0, 0), "");
    // An empty batch cannot be left forwards.
    b.next(s);
    EXPECT_EQ(s.materialDbState.batch, 4);
    EXPECT_EQ(host.beeps, 1);
    // Going back from the empty last batch drops it, so the count returns to 3. Without this an
    // unused batch would stay in the database.
    b.previous(s);
    EXPECT_EQ(s.materialDbState.batch, 3);
    EXPECT_EQ(s.materialDbState.batchCount, 3);
    EXPECT_TRUE(w.enabled("cmd_Fatigue_Db_Del"));
    EXPECT_FALSE(visible("DB_CGlaw", 0));
    // Three moves give three checks: the refused Next on the empty batch also ran the check.
    EXPECT_EQ(calls, (std::vector<std::string>{"check", "check", "check"}));
    // Batch 1 cannot be left backwards.
    show(1);
    b.previous(s);
    EXPECT_EQ(s.materialDbState.batch, 1);
    EXPECT_EQ(host.beeps, 2);
}

TEST_F(BrowserCommands, EditModeHoldsAtTwentyBatchesAndWhenTheCheckRefuses)
{
    edit();
    for (int batch = 1; batch <= 20; ++batch)
        addSet(batch, 1);
    // With 20 batches stored Next is refused from batch 5 as well as from the last one, with one
    // beep each, and the count stays at 20.
    for (int batch : {5, 20}) {
        show(batch);
        b.next(s);
        EXPECT_EQ(s.materialDbState.batch, batch);
    }
    EXPECT_EQ(host.beeps, 2);
    EXPECT_EQ(s.materialDbState.batchCount, 20);
    // A setCheck other than 0 is a refusal. It stops Next, Previous and Close without a further
    // beep and leaves the focus in the cell, where the user can correct the entry.
    b.seams().checks.checkBatch = [](model::ProgramState &st, model::int16) { st.materialDbState.setCheck = 7; };
    show(5);
    w.setFocus("Text2(0)");
    b.next(s);
    b.previous(s);
    b.close(s);
    EXPECT_EQ(s.materialDbState.batch, 5);
    EXPECT_EQ(host.beeps, 2);
    EXPECT_EQ(w.focus(), "Text2(0)");
}

TEST_F(BrowserCommands, DeleteAnsweredNoDeletesNothing)
{
    edit();
    addSet(1, 1);
    addSet(1, 2);
    show(1);
    // Without a marked column the command is about the whole batch, so the question names the
    // batch. With column 1 marked below, it names the set.
    s.materialDbState.set = -1;
    host.answers = {AnswerNo};
    b.deleteCommand(s);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Delete the current data batch?");
    EXPECT_EQ(host.messages[0].title, "Material Database");
    EXPECT_EQ(host.messages[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(host.messages[0].icon, platform::Icon::Question);
    EXPECT_EQ(host.messages[0].defaultButton, platform::DefaultButton::Second);
    EXPECT_EQ(host.beeps, 1);
    // The check runs even though nothing was deleted. After Yes it comes behind the deletion, as
    // the second list shows.
    EXPECT_EQ(calls, std::vector<std::string>{"check"});
    EXPECT_EQ(s.materialDbState.changed, 0);
    EXPECT_EQ(cell(0, 1), "Steel");

    mark(1);
    calls.clear();
    host.answers = {AnswerYes};
    b.deleteCommand(s);
    EXPECT_EQ(host.messages.back().text, "Delete the marked data set?");
    // Column 1 is passed on as database set 2. The replaced deletion removes nothing, so the
    // changed flag and the lifted mark are the work of the command itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"deleteSet 2", "check"}));
    EXPECT_EQ(s.materialDbState.changed, 1);
    EXPECT_EQ(s.materialDbState.set, -1);
}

TEST_F(BrowserCommands, CloseInBothModes)
{
    browse();
    addSet(1, 1);
    w.show("frm_Fatigue_Dbase");
    w.hide("frm_data_serv");
    show(1);
    // In Browse mode Close leads back to the data services frame, so that another choice can be
    // made there.
    b.close(s);
    EXPECT_FALSE(w.visible("frm_Fatigue_Dbase"));
    EXPECT_TRUE(w.visible("frm_data_serv"));
    for (int i = 4; i <= 7; ++i)
        EXPECT_FALSE(w.visible("dN_distr(" + std::to_string(i) + ")"));

    edit();
    w.show("frm_Fatigue_Dbase");
    w.hide("frm_data_serv");
    w.disable("chk_Save_Dbase");
    addSet(2, 1);
    // addSet has raised the count to 2, so it is put back to 1 to stand for a batch filled but not
    // counted. Close must count it.
    s.materialDbState.batchCount = 1; // a new batch filled, not yet counted
    show(2);
    b.close(s);
    EXPECT_EQ(s.materialDbState.batchCount, 2);
    // Closing the editor offers the save by enabling and ticking its box, and it ends Edit mode.
    // The data services frame stays hidden here, unlike after browsing.
    EXPECT_TRUE(w.enabled("chk_Save_Dbase"));
    EXPECT_TRUE(w.checked("chk_Save_Dbase"));
    EXPECT_FALSE(w.checked("chk_Edit_Dbase"));
    EXPECT_FALSE(w.visible("frm_Fatigue_Dbase"));
    EXPECT_FALSE(w.visible("frm_data_serv"));
}

TEST_F(BrowserCommands, ReferenceBoxInBrowseMode)
{
    browse();
    addSet(1, 1);
    s.materialDbState.selectedBatch = 1;
    show(1);
    b.clickReferencePicture(s, 0);
    const std::string padded = w.caption("refer_txt");
    // A set without a reference shows the heading filled up with blanks: 24 characters and 41
    // blanks make the 65 checked next.
    EXPECT_EQ(padded, "Description & Reference:" + std::string(41, ' '));
    EXPECT_EQ(padded.size(), 65u);
    EXPECT_TRUE(w.visible("refer_txt"));
    EXPECT_TRUE(w.control("refer_txt").locked);
    // The box is centred across the frame, so its left edge is at 2050, and its top is at 300.
    EXPECT_FLOAT_EQ(b.grid().place("refer_txt").left, (9500 - 5400) / 2.0f);
    EXPECT_FLOAT_EQ(b.grid().place("refer_txt").top, 1260 - 960);
    // The box is locked, but its caption can still be set from code. The typed text must not reach
    // the database when the box is left, and the second click on the picture must close the box.
    w.setCaption("refer_txt", "typed");
    b.leaveReferenceBox(s);
    b.clickReferencePicture(s, 0);
    EXPECT_FALSE(w.visible("refer_txt"));
    EXPECT_EQ(s.materialDatabase.reference[1][1], "");
    EXPECT_EQ(s.materialDbState.changed, 0);
}

TEST_F(BrowserCommands, ReferenceBoxInEditModeStoresIntoTheMarkedSet)
{
    edit();
    addSet(1, 1);
    addSet(1, 2);
    s.materialDatabase.reference[1][2] = "Handbook";
    show(1);
    s.materialDbState.set = -1;
    mark(1);
    b.clickReferencePicture(s, 1);
    EXPECT_EQ(w.caption("refer_txt"), "Handbook");
    EXPECT_FALSE(w.control("refer_txt").locked);
    // The caret goes to 64 even for this text of eight characters.
    EXPECT_EQ(b.referenceCaret, 64);
    EXPECT_EQ(w.focus(), "refer_txt");
    // Opened and closed unaltered: no change.
    b.clickReferencePicture(s, 1);
    EXPECT_EQ(s.materialDbState.changed, 0);
    // A pasted text of two lines is kept on one line.
    b.clickReferencePicture(s, 1);
    w.setCaption("refer_txt", "Handbook\r\nsecond line\nthird");
    b.leaveReferenceBox(s);
    // A carriage return with its line feed becomes one blank, and so does a line feed alone.
    EXPECT_EQ(s.materialDatabase.reference[1][2], "Handbook second line third");
    EXPECT_EQ(s.materialDbState.changed, 1);
    // The heading alone is no reference.
    s.materialDbState.changed = 0;
    // Set 1 has no reference, so its box opens with the padded heading. Storing that would give
    // each set merely looked at a reference and set the changed flag.
    mark(0);
    b.clickReferencePicture(s, 0);
    b.leaveReferenceBox(s);
    b.clickReferencePicture(s, 0);
    EXPECT_EQ(s.materialDatabase.reference[1][1], "");
    EXPECT_EQ(s.materialDbState.changed, 0);
}

TEST_F(BrowserCommands, ReferenceWithLineBreaksSurvivesSaveAndRead)
{
    edit();
    addSet(1, 1, {.name = "First"});
    addSet(1, 2, {.name = "Second"});
    show(1);
    s.materialDbState.set = -1;
    mark(0);
    b.clickReferencePicture(s, 0);
    // Here text follows the heading, so the heading is kept as part of the reference; only a
    // heading by itself counts as empty.
    w.setCaption("refer_txt", "Description & Reference: line one\r\nline two");
    b.leaveReferenceBox(s);
    const auto dir = std::filesystem::temp_directory_path() / "zemlo_browser_reference";
    std::filesystem::create_directories(dir);
    // A failed ASSERT leaves the test before the folder is removed at the end, so an old file may
    // still be there. It must not be taken for the one written now.
    std::filesystem::remove(dir / "zemlo.dat");
    s.dataPaths.currentFolder = dir.string() + "/";
    s.materialDbState.fileKnown = 1;
    ASSERT_EQ(material::WriteMaterialDatabase(s), material::WriteOutcome::Written);
    // The file is read into a fresh state, so the values compared can only have come from the
    // file.
    model::ProgramState back;
    back.dataPaths.currentFolder = s.dataPaths.currentFolder;
    ASSERT_EQ(material::ReadMaterialDatabase(back), material::ReadOutcome::Read);
    EXPECT_EQ(back.materialDatabase.reference[1][1], "Description & Reference: line one line two");
    // The set after the long reference is checked too, since its data must still be read in the
    // right place.
    EXPECT_EQ(back.materialDatabase.setName[1][2], "Second");
    std::filesystem::remove_all(dir);
}

TEST_F(BrowserCommands, LabelClicks)
{
    edit();
    addSet(1, 1);
    addSet(2, 1);
    show(2);
    for (int i : {0, 1, 2})
        b.clickBatchLabel(s, i);
    // Labels 0 to 2 do nothing. Only label 3, which shows the batch number, opens the box for
    // typing another one, filled with the current number 2.
    EXPECT_FALSE(w.visible("txt_Fatigue_Db"));
    b.clickBatchLabel(s, 3);
    EXPECT_TRUE(w.visible("txt_Fatigue_Db"));
    EXPECT_EQ(w.caption("txt_Fatigue_Db"), "2");
    EXPECT_EQ(w.focus(), "txt_Fatigue_Db");

    mark(0);
    // The box is hidden first so that its opening can be seen. Opening it also lifts the mark on
    // column 0, so the description is edited with no set marked.
    w.hide("Txt1_Fatigue_DB");
    b.clickDescriptionLabel(s);
    EXPECT_EQ(s.materialDbState.set, -1);
    EXPECT_EQ(b.grid().cellColour(0, 0), materialdb::kButtonFace);
    EXPECT_TRUE(w.visible("Txt1_Fatigue_DB"));
    EXPECT_EQ(w.focus(), "Txt1_Fatigue_DB");

    browse();
    w.hide("Txt1_Fatigue_DB");
    b.clickDescriptionLabel(s);
    EXPECT_FALSE(w.visible("Txt1_Fatigue_DB"));
    // The box was unlocked by the click in Edit mode, and the ignored click in Browse mode does
    // not touch the lock.
    EXPECT_FALSE(w.control("Txt1_Fatigue_DB").locked);
}

TEST_F(BrowserCommands, DescriptionBox)
{
    // A batch without a named first set opens its box: read only in Browse mode.
    browse();
    addSet(1, 1);
    // Batch 2 exists by the count alone and has no set, so showing it opens the description box
    // without a click.
    s.materialDbState.batchCount = 2;
    show(2);
    EXPECT_TRUE(w.visible("Txt1_Fatigue_DB"));
    EXPECT_TRUE(w.control("Txt1_Fatigue_DB").locked);
    w.setCaption("Txt1_Fatigue_DB", "typed");
    b.leaveDescriptionBox(s);
    EXPECT_EQ(s.materialDatabase.batchDescription[2], "");
    EXPECT_EQ(s.materialDbState.changed, 0);
    // Edit mode: blanks give "Batch " and the number; a changed text sets the flag.
    edit();
    b.clickDescriptionLabel(s);
    EXPECT_FALSE(w.control("Txt1_Fatigue_DB").locked);
    w.setCaption("Txt1_Fatigue_DB", "   ");
    b.leaveDescriptionBox(s);
    EXPECT_EQ(s.materialDatabase.batchDescription[2], "Batch 2");
    // The caption written on leaving the box starts with "Description:", while showing a batch
    // starts it with "Name:".
    EXPECT_EQ(caption("Label21"), "Description:  Batch 2");
    EXPECT_FALSE(w.visible("Txt1_Fatigue_DB"));
    EXPECT_EQ(s.materialDbState.changed, 1);
    s.materialDbState.changed = 0;
    b.clickDescriptionLabel(s);
    // The text equals the stored one, so leaving the box is no edit and the changed flag stays at
    // 0.
    w.setCaption("Txt1_Fatigue_DB", "Batch 2");
    b.leaveDescriptionBox(s);
    EXPECT_EQ(s.materialDbState.changed, 0);
}

} // namespace
} // namespace zemlo::test
