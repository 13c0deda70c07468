/*
 * Tests the run commands behind the main window: the checks and preparation of Calculate, Pause,
 * Continue and Break, the Monte Carlo options, and the opening and choosing of result files. A
 * Fixture joins a real RunSession to a recording view, a scripted desktop and a pass whose outcome
 * the test supplies, so no crack growth is computed. The session, the pass and the test share one
 * ProgramState; code placed in onRun sees that state as a run in progress sees it, and may press
 * buttons from there. The tests then compare the view's records, the desktop's messages and beeps,
 * and the state after the run.
 */
#include "run/run_control.h"

#include "montecarlo/mcs_support.h"
#include "montecarlo/resultsfile.h"
#include "platform/files/host.h"
#include "platform/files/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <tuple>

using namespace zemlo;
using namespace zemlo::model;
using zemlo::run::CalculateReport;
using zemlo::run::RunCommandView;
using zemlo::run::RunSession;
namespace mc = zemlo::montecarlo;

namespace {

// Stands in for the window: each call is counted or its last argument kept, and nothing is shown.
// Start values are chosen so that a call that never came can be told from one that did, such as
// "unchanged" for the labels and an empty optional for the switches that are on or off.
struct RecordingCommandView : RunCommandView {
    int crackLoadingDraws = 0;
    int checks = 0;
    int checkResult = 0;
    // Segment count that the scripted check leaves behind; a negative value means the check leaves
    // the count alone.
    std::int16_t countAfterCheck = -1;
    int growthConstantFocus = 0;
    std::string shownLabel = "unchanged", countLabel = "unchanged";
    int daDnDraws = 0;
    int resultHidden = 0;
    std::vector<std::string> finalBoxes;
    int panelFocus = 0;
    int mcsShown = 0;
    std::string secondButton;
    McsOptions switches;
    std::string sampleText, frequencyText;
    int frequencyShown = 0, frequencyHidden = 0;
    std::optional<bool> runMenu;
    std::string pauseCaption;
    std::optional<bool> writeAnChecked;
    int mainShown = 0, growthResults = 0, mcsResults = 0, prtResDisabled = 0;
    std::string fitCaption;
    std::vector<std::pair<std::string, int>> distrDialogs;

    void drawCrackLoading() override { ++crackLoadingDraws; }
    // Plays the segment check of the window. It may lower the count as the real check can, and its
    // result decides the run: 0 lets Calculate go on, while the 1 used in a test below stops it.
    int checkDaDnSegments(ProgramState &s) override
    {
        ++checks;
        if (countAfterCheck >= 0)
            s.daDnSegments.count = countAfterCheck;
        return checkResult;
    }
    void focusGrowthConstant() override { ++growthConstantFocus; }
    // The second label is dropped; the tests look at the number of the shown segment alone.
    void setSegmentLabels(const std::string &shown, const std::string &) override { shownLabel = shown; }
    void setSegmentCountLabel(const std::string &c) override { countLabel = c; }
    void drawDaDnDiagram() override { ++daDnDraws; }
    void hideResultLabels() override { ++resultHidden; }
    void setFinalBox(const std::string &t) override { finalBoxes.push_back(t); }
    void focusPanel() override { ++panelFocus; }
    std::vector<std::string> focusedBoxes;
    void focusBox(const std::string &name) override { focusedBoxes.push_back(name); }
    void showMcsOptions(const std::string &b) override
    {
        ++mcsShown;
        secondButton = b;
    }
    void setMcsSecondButton(const std::string &b) override { secondButton = b; }
    void showMcsSwitches(const McsOptions &o) override { switches = o; }
    void setSampleSizeText(const std::string &t) override { sampleText = t; }
    void setRunMenuEnabled(bool e) override { runMenu = e; }
    void showWriteFrequency(const std::string &t) override
    {
        ++frequencyShown;
        frequencyText = t;
    }
    // Writes to the same text as showWriteFrequency, so a test reads what the box holds now,
    // whether it was filled on opening or put back after a refused entry.
    void setWriteFrequencyText(const std::string &t) override { frequencyText = t; }
    void hideWriteFrequency() override { ++frequencyHidden; }
    void setPauseCaption(const std::string &c) override { pauseCaption = c; }
    void setWriteAnChecked(bool c) override { writeAnChecked = c; }
    void showMainWindow() override { ++mainShown; }
    void showCrackGrowthResults() override { ++growthResults; }
    void showMcsResults() override { ++mcsResults; }
    void setFitCaption(const std::string &c) override { fitCaption = c; }
    void disablePrintSummaryOfResults() override { ++prtResDisabled; }
    void showDistrDialog(const std::string &c, int i) override { distrDialogs.emplace_back(c, i); }
};

// A program with a recording window and a pass whose behaviour the test
// scripts; the pass notes level 1 of the loading as the run sees it.
struct Fixture {
    platform::ScriptedHost desktop;
    // Installs the scripted desktop for as long as the fixture lives. It is declared after the
    // desktop so that it is released before the desktop is destroyed.
    platform::HostScope scope{desktop};
    ProgramState s;
    RecordingCommandView view;
    mc::RunView runView;
    // What one run of the pass does. A test replaces it to look at the state in mid-run, to press
    // a button from inside the run, or to end it as paused.
    std::function<mc::PassOutcome()> onRun = [] { return mc::PassOutcome::Completed; };
    // Continuing clears the paused flag itself, because no real growth loop is there to do it, and
    // then reports the pass as completed.
    std::function<mc::PassOutcome()> onResume = [this] {
        s.runState.paused = false;
        return mc::PassOutcome::Completed;
    };
    std::vector<std::pair<std::int32_t, float>> levelSeen;
    // Counts how often the session asks for a pass, not how often the pass runs. Continuing a
    // paused run, or a Monte Carlo run of many simulations, must leave it at 1.
    int passesMade = 0;
    // Level 1 is noted before onRun is called, so the record shows what the session had put there
    // for the run and not what the test's own code made of it.
    mc::FunctionPass pass{[this] {
                              levelSeen.emplace_back(s.loadingData.levelCycles[1], s.loadingData.levelValues[1]);
                              return onRun();
                          },
                          [this] { return onResume(); }};
    // Declared last: it works on the state, the view and the pass above, so these are built before
    // it and destroyed after it.
    RunSession session{s, view, runView, [this]() -> mc::RunPass & {
                           ++passesMade;
                           return pass;
                       }};

    // The least input that Calculate accepts with constant loading. Level 1 holds 7 cycles at 3.5,
    // far from the block's 500 cycles at 100, so a test can tell the level of the run from the one
    // put back. The final crack equals the largest crack, 8.0, so nothing is clamped unless a test
    // changes it.
    Fixture()
    {
        s.analysisOptions.loadingKind = LoadingKind::Constant;
        s.loadingData.blockVolume = 500;
        s.loadingData.constantRange = 100.0f;
        s.loadingData.levelCycles[1] = 7;
        s.loadingData.levelValues[1] = 3.5f;
        s.crack.finalDepth = 8.0;
        s.nominal.finalCrack = 8.0; // as the final crack box stores it
        s.crack.maxSize = 8.0;
        s.nominal.initialCrack = 1.0;
        s.nominal.kc = 60.0f;
    }
};

TEST(Calculate, SegmentCheckOnlyForTheMultiSegmentLaws)
{
    for (std::int16_t law : {GrowthLaw::Paris, GrowthLaw::Forman, GrowthLaw::Walker}) {
        Fixture f;
        f.s.analysisOptions.law = law;
        f.s.daDnSegments.shown = 3;
        // Would lower the count below the shown segment 3 if the check were called, so a check
        // made by mistake for these laws would also show in the labels and the diagram.
        f.view.countAfterCheck = 1;
        f.session.calculate();
        EXPECT_EQ(f.view.checks, 0) << law;
        EXPECT_EQ(f.view.shownLabel, "unchanged");
        EXPECT_EQ(f.view.countLabel, "unchanged");
        EXPECT_EQ(f.view.daDnDraws, 0);
        EXPECT_EQ(f.passesMade, 1);
    }
}

TEST(Calculate, SegmentCountLoweredBelowTheShownSegment)
{
    for (std::int16_t law : {GrowthLaw::TwoParam, GrowthLaw::Custom}) {
        Fixture f;
        f.s.analysisOptions.law = law;
        f.s.daDnSegments.count = 3;
        f.s.daDnSegments.shown = 3;
        // The check lowers the count from 3 to 2 while segment 3 is on show. That segment is gone,
        // so the shown one has to follow to 2 before the diagram is drawn again.
        f.view.countAfterCheck = 2;
        f.session.calculate();
        EXPECT_EQ(f.view.checks, 1);
        EXPECT_EQ(f.s.daDnSegments.shown, 2);
        EXPECT_EQ(f.view.shownLabel, "2");
        EXPECT_EQ(f.view.countLabel, "of  2");
        ASSERT_EQ(f.desktop.messages.size(), 1u);
        EXPECT_EQ(f.desktop.messages[0].text, "Reuced number of segments of da/dN curve.");
        EXPECT_EQ(f.desktop.messages[0].title, "da/dN data");
        EXPECT_EQ(f.desktop.messages[0].icon, platform::Icon::Information);
        EXPECT_EQ(f.view.daDnDraws, 1);
        EXPECT_EQ(f.passesMade, 1);
    }
    // A count still at or above the shown segment: no message, the labels of
    // the count and the diagram all the same.
    Fixture f;
    f.s.analysisOptions.law = GrowthLaw::TwoParam;
    f.s.daDnSegments.count = 3;
    f.s.daDnSegments.shown = 2;
    // countAfterCheck is still -1 here, so the count stays at 3 and the shown segment 2 remains
    // valid.
    f.session.calculate();
    EXPECT_TRUE(f.desktop.messages.empty());
    EXPECT_EQ(f.view.shownLabel, "unchanged");
    EXPECT_EQ(f.view.countLabel, "of  3");
    EXPECT_EQ(f.view.daDnDraws, 1);
}

TEST(Calculate, SegmentErrorStopsBeforeAnythingElse)
{
    // Every value set here would be altered by a later step of Calculate: the status 5 would
    // become 0, the flag for the a-N file would be cleared, and the final depth 9.0 would be
    // clamped to 8.0. Finding them as they were proves that the segment error stopped the command
    // before those steps.
    Fixture f;
    f.s.analysisOptions.law = GrowthLaw::Custom;
    f.s.inputState.crackLoadingStale = true;
    f.s.crackLoading.kind = 2;
    f.s.runResult.status = 5;
    f.s.resultsView.fromANFile = true;
    f.s.crack.finalDepth = 9.0;
    f.view.checkResult = 1;
    const CalculateReport r = f.session.calculate();
    EXPECT_EQ(r.stop, CalculateReport::Stop::SegmentError);
    EXPECT_EQ(f.view.crackLoadingDraws, 1); // the redraw of step 2 has happened
    EXPECT_EQ(f.s.tableEditor.display, 2);
    EXPECT_FALSE(f.s.inputState.crackLoadingStale);
    EXPECT_EQ(f.view.growthConstantFocus, 1);
    EXPECT_EQ(f.s.runResult.status, 5);
    EXPECT_TRUE(f.s.resultsView.fromANFile);
    EXPECT_EQ(f.s.crack.finalDepth, 9.0);
    EXPECT_TRUE(f.view.finalBoxes.empty());
    EXPECT_EQ(f.view.resultHidden, 0);
    EXPECT_EQ(f.passesMade, 0);
}

TEST(Calculate, RefusedWhileNotIdle)
{
    Fixture f;
    f.s.uiState.idle = 0;
    EXPECT_EQ(f.session.calculate().stop, CalculateReport::Stop::Busy);
    EXPECT_EQ(f.desktop.beeps, 1);
    EXPECT_EQ(f.passesMade, 0);
    // With the beep switched off a further refusal is silent, so the count stays at 1.
    f.s.uiState.beepOnError = 0;
    f.session.calculate();
    EXPECT_EQ(f.desktop.beeps, 1);
}

TEST(Calculate, FinalCrackShownThenClampedToTheLargestCrack)
{
    Fixture f;
    // The final crack of 9.0 is above the largest crack of 8.0. The box is filled first and so
    // shows "9.0", and then both the working depth and the stored entry are lowered to 8.0.
    f.s.crack.finalDepth = 9.0;
    f.s.nominal.finalCrack = 9.0;
    f.s.crack.maxSize = 8.0;
    f.s.units.lengthFormat = "0.0";
    double depthSeen = 0.0;
    f.onRun = [&] {
        // Read from inside the pass, to show that the clamp comes before the run and not after it.
        depthSeen = f.s.crack.finalDepth;
        return mc::PassOutcome::Completed;
    };
    const CalculateReport r = f.session.calculate();
    ASSERT_EQ(f.view.finalBoxes.size(), 1u);
    EXPECT_EQ(f.view.finalBoxes[0], "9.0");
    EXPECT_TRUE(r.finalClamped);
    EXPECT_EQ(f.s.crack.finalDepth, 8.0);
    EXPECT_EQ(f.s.nominal.finalCrack, 8.0);
    EXPECT_EQ(depthSeen, 8.0);

    // A final crack equal to the limit stays; a final life shows the life.
    Fixture g;
    // The stored final crack is set to 7.0, different from the depth, so that a clamp made at
    // equality would be seen as a change to 8.0.
    g.s.crack.finalDepth = 8.0;
    g.s.nominal.finalCrack = 7.0;
    g.s.runSettings.endCriterion = EndCriterion::FinalLife;
    g.s.runSettings.targetLife = 123456;
    EXPECT_FALSE(g.session.calculate().finalClamped);
    EXPECT_EQ(g.s.nominal.finalCrack, 7.0);
    EXPECT_EQ(g.view.finalBoxes.at(0), "123456");
}

// A history of reversals that starts on a peak (200, 0, 200, ...): its
// rising pairs, the one across the join from its last point included when
// that point is a valley. 998 and 6 points, where (H - 1) / 2 rounded half
// to even says 498 and 2, have 499 and 3.
TEST(Calculate, CyclesPerBlockOfAHistoryAreItsRisingPairs)
{
    // Two of the pairs worked out: with 1001 points the last is a peak, so the join from 200 to
    // 200 does not rise and the 500 valleys give 500 cycles. With 998 points the last is a valley;
    // 498 pairs rise inside the history and one more across the join, which makes 499.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1001, 500}, {1000, 500}, {998, 499},
                                                           {4, 2},      {6, 3},      {8, 4}};
    for (auto [points, cycles] : cases) {
        Fixture f;
        f.s.analysisOptions.loadingKind = LoadingKind::History;
        f.s.loadingData.batch = 3;
        f.s.loadingDatabase.historyPointCount[3] = points;
        auto &history = f.s.loadSequence.historyPoints;
        // Points are numbered from 1, so slot 0 stays unused. The loop sets the odd points to 200
        // and the even ones keep their 0, which makes the history start on a peak.
        history.assign(static_cast<std::size_t>(points) + 2, 0.0f);
        for (std::int32_t i = 1; i <= points; i += 2)
            history[static_cast<std::size_t>(i)] = 200.0f;
        EXPECT_EQ(f.session.calculate().cyclesPerBlock, cycles) << points;
        // The count is given twice, in the report for the caller and in the state for the growth
        // loop, and the two must agree.
        EXPECT_EQ(f.s.growthLoop.cyclesPerBlock, cycles);
    }
}

TEST(Calculate, PreparesWhatEveryRunReads)
{
    Fixture f;
    f.s.resultsView.fromANFile = true;
    f.s.runResult.status = 4;
    f.s.analysisOptions.meanStress = EffectOption::Account;
    f.s.analysisOptions.law = GrowthLaw::Paris;
    // Starts at -1 so that the 0 expected below can only have been read by the pass, after
    // Calculate had cleared the status 4 left by an earlier result.
    std::int16_t statusSeen = -1;
    f.onRun = [&] {
        statusSeen = f.s.runResult.status;
        return mc::PassOutcome::Completed;
    };
    const int pumps = f.desktop.eventPumps;
    f.session.calculate();
    EXPECT_FALSE(f.s.resultsView.fromANFile);
    EXPECT_EQ(statusSeen, 0);
    EXPECT_EQ(f.view.resultHidden, 1);
    EXPECT_EQ(f.view.panelFocus, 1);
    EXPECT_GT(f.desktop.eventPumps, pumps);

    // The effective constants every pass starts from, with R = 0.3:
    // C (1.5 - R)^n and Kth / (1.5 - R).
    ProgramState s = f.s;
    s.uiState.idle = 1;
    s.materialData.stressRatio = 0.3f;
    s.runMaterial.c = 1e-11;
    s.runMaterial.n = 3.0f;
    s.runMaterial.kth = 2.4f;
    run::SavedLevel saved;
    RecordingCommandView view;
    run::PrepareCalculate(s, view, saved);
    // With 1.5 - 0.3 = 1.2, C becomes 1.2^3 x 1E-11 = 1.728E-11 and Kth becomes 2.4 / 1.2 = 2.0.
    // The tolerances leave room for values held in single precision.
    EXPECT_NEAR(s.runMaterial.effectiveC, 1.728e-11, 1e-17);
    EXPECT_NEAR(s.runMaterial.effectiveKth, 2.0f, 1e-6);
}

// A rule of a crack box that the stored values break by the time the run
// starts: a step accepted for one initial crack and left while a smaller
// one was typed (ai = 11.9 mm, step 1E-5 mm, then ai = 0.5 mm: the least step
// is (12 - 0.5) / 20000 = 5.75E-4 mm, and the a-K table would hold over a
// million rows), or values from a job file. Calculate refuses with the
// box's own message and title, gives the box the focus and runs nothing.
TEST(Calculate, ABoxRuleThatTheStoredValuesBreakStopsTheRunAtTheBox)
{
    struct Case {
        const char *what;
        std::function<void(ProgramState &)> set;
        const char *box, *message, *title;
    };
    // Common ground of the K-a cases: the table runs up to a final crack of 12 mm, and the largest
    // crack of 20 mm keeps that from being clamped. The least step is then (12 - ai) / 20000, or
    // 5.5E-4 mm for the fixture's ai of 1.0 mm.
    const auto ka = [](ProgramState &s) {
        s.analysisOptions.target = AnalysisTarget::KaDiagram;
        s.crack.maxSize = 20.0;
        s.crack.finalDepth = 12.0;
        s.nominal.finalCrack = 12.0;
    };
    const Case cases[] = {
        {"a K-a step below the least after a smaller initial crack",
         [&](ProgramState &s) {
             ka(s);
             s.nominal.initialCrack = 0.5;
             s.crack.step = 1e-5f;
         },
         "CrackStT", "Sorry, Data Incorrect!", "Crack Size Step"},
        {"a K-a step of 0 from a job", [&](ProgramState &s) { ka(s), s.crack.step = 0.0f; }, "CrackStT",
         "Sorry, Data Incorrect!", "Crack Size Step"},
        {"a K-a table from a final crack below the initial one",
         [&](ProgramState &s) {
             // A final depth of 0.5 below the initial 1.0 is reported at the initial crack box in
             // a later case. Here, for a K-a table with a final life as the end criterion, it is
             // the step box that stops the run.
             ka(s);
             s.runSettings.endCriterion = EndCriterion::FinalLife;
             s.crack.finalDepth = 0.5;
             s.crack.step = 0.1f;
         },
         "CrackStT", "Sorry, Data Incorrect!", "Crack Size Step"},
        {"an initial crack at the largest crack of a thinner geometry",
         [](ProgramState &s) {
             // The fixture's initial crack of 1.0 is above both values. It also exceeds the final
             // crack of 0.8, yet the message is the one of the crack size, so that rule is tested
             // before the comparison with the final crack.
             s.crack.maxSize = 0.8;
             s.crack.finalDepth = 0.8;
         },
         "Crack_aT(0)", "Sorry, Data Incorrect! (a < 0.002mm)", "Crack Size"},
        {"an initial crack beyond the final crack",
         [](ProgramState &s) { s.crack.finalDepth = 0.5; }, "Crack_aT(0)",
         "Sorry, Data Incorrect! (ai > af = 0.5mm)", "Crack Size"},
        {"a final life of 0 cycles from a job",
         [](ProgramState &s) {
             s.runSettings.endCriterion = EndCriterion::FinalLife;
             s.runSettings.targetLife = 0;
         },
         "Crack_aT(1)", "Sorry, Data Incorrect! (Nf < 1)", "Crack Size"},
        {"an aspect ratio above the largest",
         [](ProgramState &s) {
             // The aspect ratio is set together with an elliptical crack and its symbol; the
             // symbol is what the message puts before "> 2.0".
             s.geometry.ellipticalCrack = 1;
             s.crack.aspectSymbol = "a/c";
             s.nominal.aspectRatio = 2.5;
         },
         "Crack_acT", "Sorry, Data Incorrect! (a/c > 2.0)", "Crack Aspect Ratio"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.s.crack.sizeSymbol = "a";
        f.s.uiState.beepOnError = 1;
        c.set(f.s);
        // Taken after the case has made its change, so the checks at the end compare with the
        // broken values themselves: a refusal must not repair what was entered.
        const double step = f.s.crack.step, ai = f.s.nominal.initialCrack, af = f.s.crack.finalDepth;
        const CalculateReport r = f.session.calculate();
        EXPECT_EQ(r.stop, CalculateReport::Stop::InputError);
        ASSERT_EQ(f.desktop.messages.size(), 1u);
        EXPECT_EQ(f.desktop.messages[0].text, c.message);
        EXPECT_EQ(f.desktop.messages[0].title, c.title);
        EXPECT_EQ(f.desktop.messages[0].icon, platform::Icon::Error);
        // The whole list is compared, so exactly one box may take the focus even where the values
        // break more than one rule.
        EXPECT_EQ(f.view.focusedBoxes, std::vector<std::string>{c.box});
        EXPECT_EQ(f.desktop.beeps, 1);
        EXPECT_EQ(f.passesMade, 0);
        EXPECT_EQ(f.view.resultHidden, 0);
        // Nothing entered is changed.
        EXPECT_EQ(f.s.crack.step, step);
        EXPECT_EQ(f.s.nominal.initialCrack, ai);
        EXPECT_EQ(f.s.crack.finalDepth, af);
    }

    // An a-N frequency below the box's least from a job: its box opens with
    // the stored value.
    {
        Fixture f;
        // Set together with the frequency, as a frequency matters when the a-N file is to be
        // written. The 0 then lies below the least value of 50.
        f.s.runSettings.writeAn = 1;
        f.s.runSettings.writeFrequency = 0;
        EXPECT_EQ(f.session.calculate().stop, CalculateReport::Stop::InputError);
        ASSERT_EQ(f.desktop.messages.size(), 1u);
        EXPECT_EQ(f.desktop.messages[0].text, "Sorry, Data Incorrect!(n<50)");
        EXPECT_EQ(f.desktop.messages[0].title, "Write Frequency");
        EXPECT_EQ(f.view.frequencyShown, 1);
        EXPECT_EQ(f.view.frequencyText, "0");
        EXPECT_EQ(f.passesMade, 0);
    }

    // The least step itself runs.
    Fixture f;
    // The same crack sizes as in the first case above, with the step at (12 - 0.5) / 20000 =
    // 5.75E-4 mm: the limit itself belongs to the accepted range.
    f.s.analysisOptions.target = AnalysisTarget::KaDiagram;
    f.s.crack.maxSize = 20.0;
    f.s.crack.finalDepth = 12.0;
    f.s.nominal.initialCrack = 0.5;
    f.s.crack.step = 5.75e-4f;
    EXPECT_EQ(f.session.calculate().stop, CalculateReport::Stop::None);
    EXPECT_TRUE(f.desktop.messages.empty());
}

// Input that the run would divide by, hold beyond the single range or count
// wrong is refused at Calculate with a message naming it; nothing of the run
// is set up and no pass is made.
TEST(Calculate, InputTheRunCannotUseIsRefusedByName)
{
    // The last field is a part of the message and not the whole of it; the test asks that the
    // offending quantity appears with its value.
    struct Case {
        const char *what;
        std::function<void(ProgramState &)> set;
        const char *named;
    };
    const Case cases[] = {
        {"C beyond single", [](ProgramState &s) { s.nominal.c = s.runMaterial.c = 1e39; }, "growth constant C = 1E+39"},
        {"C beyond single once corrected",
         [](ProgramState &s) {
             // C fits in single precision here, whose largest value is about 3.4E+38. Only the
             // product with the mean stress correction goes beyond it, so testing C as entered
             // would not be enough.
             s.nominal.c = s.runMaterial.c = 3e38;
             s.runMaterial.n = 3.0f;
             s.materialData.stressRatio = 0.0f; // (1.5 - 0)^3 x 3E+38 = 1.0E+39
             s.analysisOptions.meanStress = EffectOption::Account;
             s.analysisOptions.law = GrowthLaw::Paris;
         },
         "growth constant C = 3E+38"},
        {"thickness 0", [](ProgramState &s) { s.geometry.thickness = 0.0; }, "thickness t = 0 mm"},
        {"stress range 0", [](ProgramState &s) { s.loadingData.constantRange = 0.0f; }, "stress range of the loading is 0"},
        {"stresses beyond single",
         [](ProgramState &s) {
             // The range of 3E+38 can still be held, but the largest stress is already infinite.
             // The message names the range, which is what the user entered.
             s.loadingData.constantRange = 3e38f;
             s.loadingData.maxStress = std::numeric_limits<float>::infinity();
         },
         "stress range 3E+38"},
        {"block of 0 cycles", [](ProgramState &s) { s.loadingData.blockVolume = 0; }, "block volume is 0 cycles"},
        {"Kc 0", [](ProgramState &s) { s.nominal.kc = 0.0f; }, "fracture toughness Kc = 0"},
        {"initial crack -2", [](ProgramState &s) { s.nominal.initialCrack = -2.0; }, "initial crack ai = -2 mm"},
        {"negative level cycles",
         [](ProgramState &s) {
             // The two levels add up to 12 - 2 = 10 cycles, just the volume of the record. A check
             // of the sum alone would let this spectrum pass, so the sign of each level has to be
             // looked at.
             s.analysisOptions.loadingKind = LoadingKind::Spectrum;
             s.loadingData.batch = 1;
             s.loadingData.stressRange = 100.0f;
             s.loadingDatabase.levelCount[1] = 2.0f;
             s.loadingDatabase.spectrumVolume[1] = 10;
             s.loadingData.levelValues[1] = 1.0f;
             s.loadingData.levelCycles[1] = 12;
             s.loadingData.levelCycles[2] = -2;
         },
         "Level 2 of the loading spectrum of record 1 has a negative number of cycles (-2)"},
        // A job may hold a sample size saved before the bound.
        {"more simulations than the results page reads back",
         [](ProgramState &s) {
             // The largest 32-bit count, which the entry box refuses but a job file can still
             // carry. It is accepted nowhere in a Monte Carlo run, where the bound is 10000000.
             s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
             s.mcsOptions.sampleSize = 2147483647;
         },
         "number of simulations 2147483647 is above 10000000"},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.s.crack.sizeSymbol = "a";
        f.s.uiState.beepOnError = 1;
        c.set(f.s);
        // Copied after the case has made its change. The effective C is worked out while a run is
        // prepared, so finding it unaltered shows that the refusal came before that step.
        const RunMaterial before = f.s.runMaterial;
        const CalculateReport r = f.session.calculate();
        EXPECT_EQ(r.stop, CalculateReport::Stop::InputError) << c.what;
        ASSERT_EQ(f.desktop.messages.size(), 1u) << c.what;
        EXPECT_EQ(f.desktop.messages[0].title, "Calculation");
        EXPECT_NE(f.desktop.messages[0].text.find(c.named), std::string::npos)
            << c.what << ": " << f.desktop.messages[0].text;
        EXPECT_EQ(f.desktop.beeps, 1) << c.what;
        EXPECT_EQ(f.passesMade, 0) << c.what;
        EXPECT_EQ(f.view.resultHidden, 0) << c.what;
        EXPECT_EQ(f.s.runMaterial.effectiveC, before.effectiveC) << c.what;
    }

    // Kc 0 does not matter where the target does not use it, nor where the
    // probabilistic run neglects it.
    for (const auto &[target, kind, neglect] :
         {std::tuple{AnalysisTarget::TolerableCrack, AnalysisKind::Deterministic, 0},
          std::tuple{AnalysisTarget::CrackGrowth, AnalysisKind::Probabilistic, 1}}) {
        // Asks the input check directly, without a session; an empty text means that nothing is
        // wrong. The other quantities needed are filled in, so that Kc is the one value that could
        // be refused.
        ProgramState s;
        s.nominal.initialCrack = 1.0;
        s.analysisOptions.target = target;
        s.analysisOptions.analysisKind = kind;
        s.mcsOptions.neglectKc = static_cast<std::int16_t>(neglect);
        s.analysisOptions.loadingKind = LoadingKind::Constant;
        s.loadingData.blockVolume = 500;
        s.loadingData.constantRange = 100.0f;
        EXPECT_EQ(run::RunInputProblem(s), "") << target;
    }
}

// Constant loading runs as a one-level spectrum of the block; the level that
// was there before comes back once the run has ended, however it ended.
TEST(Calculate, FirstLevelHeldDuringTheRunAndPutBackAtItsEnd)
{
    enum class End { Completed, Broken, PausedThenContinued, PausedThenBroken, Paused };
    for (End end : {End::Completed, End::Broken, End::PausedThenContinued, End::PausedThenBroken, End::Paused}) {
        Fixture f;
        // Plays the run that the buttons interrupt. A break ends the loop, which then reports
        // completion like an undisturbed run, and breakRequested is what tells the two apart. A
        // pause makes the pass return Paused, with its work still to be taken up.
        f.onRun = [&] {
            if (end == End::Broken)
                f.session.breakClick(); // pressed while the loop yields
            if (end == End::Completed || end == End::Broken)
                return mc::PassOutcome::Completed;
            f.session.pauseClick();
            return mc::PassOutcome::Paused;
        };
        f.session.calculate();
        // One entry for each start of the pass, noted before any button is pressed: the block of
        // 500 cycles at the range of 100 had replaced the 7 cycles at 3.5 in time for the run.
        ASSERT_EQ(f.levelSeen.size(), 1u);
        EXPECT_EQ(f.levelSeen[0].first, 500);
        EXPECT_EQ(f.levelSeen[0].second, 100.0f);
        EXPECT_EQ(f.s.loadingData.levelCount, 1);
        if (end == End::Broken) {
            EXPECT_TRUE(f.s.runState.breakRequested);
        }
        if (end == End::Completed || end == End::Broken) {
            EXPECT_EQ(f.s.loadingData.levelCycles[1], 7);
            EXPECT_EQ(f.s.loadingData.levelValues[1], 3.5f);
            EXPECT_EQ(f.s.uiState.idle, 1);
            continue;
        }
        // Paused: the run's level stays, the commands wait.
        EXPECT_EQ(f.view.pauseCaption, "&Continue");
        EXPECT_EQ(f.s.loadingData.levelCycles[1], 500);
        EXPECT_EQ(f.s.loadingData.levelValues[1], 100.0f);
        EXPECT_EQ(f.s.uiState.idle, 0);
        // This case ends while still paused, after checking that the level of the run is kept;
        // putting the old one back early would change the loading under a run that may yet
        // continue.
        if (end == End::Paused)
            continue;
        if (end == End::PausedThenBroken)
            f.session.breakClick();
        else
            f.session.pauseClick();
        EXPECT_EQ(f.view.pauseCaption, "&Pause");
        EXPECT_EQ(f.s.runState.breakRequested, end == End::PausedThenBroken);
        EXPECT_EQ(f.s.uiState.idle, 1);
        EXPECT_EQ(f.s.loadingData.levelCycles[1], 7);
        EXPECT_EQ(f.s.loadingData.levelValues[1], 3.5f);
        EXPECT_EQ(f.passesMade, 1); // the paused pass itself was continued
    }
}

TEST(Calculate, SavedCycleCountHeldExactly)
{
    // 2^24 + 1 cycles cannot be held in single precision.
    Fixture f;
    f.s.loadingData.levelCycles[1] = 16777217;
    f.session.calculate();
    // The copy in the run state is a single and has rounded 16777217 to 16777216. The level below
    // gets its last cycle back, so it cannot have been restored from this copy.
    EXPECT_EQ(f.s.runState.savedLevelCycles, 16777216.0f);
    EXPECT_EQ(f.s.loadingData.levelCycles[1], 16777217);
}

TEST(Calculate, ProbabilisticShowsTheOptionsFrameAndComputesNothing)
{
    Fixture f;
    // Values and tags are made to disagree on purpose, for instance a neglectKth of 0 beside the
    // tag "/NoKth". Opening the frame must take the values as the truth and rewrite the tags and
    // the choice from them, or the frame would show one thing and the run do another.
    f.s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    auto &o = f.s.mcsOptions;
    // As a job open or a commit may leave them: values without their tags.
    o.neglectKth = 0;
    o.neglectKthChoice = 1;
    o.fastSimulation = 0;
    o.neglectKc = 1;
    o.kthTag = "/NoKth";
    o.fastTag = "/FSA";
    o.kcTag.clear();
    f.session.calculate();
    EXPECT_EQ(f.passesMade, 0);
    EXPECT_EQ(f.view.mcsShown, 1);
    EXPECT_EQ(f.view.secondButton, "&Cancel");
    EXPECT_EQ(f.view.switches.neglectKth, 0);
    EXPECT_EQ(f.view.switches.neglectKc, 1);
    EXPECT_EQ(o.neglectKthChoice, 0);
    EXPECT_EQ(o.kthTag, "/Kth");
    EXPECT_EQ(o.fastTag, "/SSA");
    EXPECT_EQ(o.kcTag, "/NoKc");
    // The level of the run is in place until the frame goes.
    EXPECT_EQ(f.s.loadingData.levelCycles[1], 500);
    // Cancel leaves the frame without a run, so it has to put level 1 back itself; no end of a run
    // will come to do it.
    f.session.mcsSecondButton(); // "&Cancel"
    EXPECT_EQ(f.passesMade, 0);
    EXPECT_EQ(f.s.uiState.idle, 1);
    EXPECT_EQ(f.s.loadingData.levelCycles[1], 7);
    EXPECT_EQ(f.s.loadingData.levelValues[1], 3.5f);
}

TEST(McsOptions, OkRunsOnceAndBrakeStopsTheRun)
{
    mc::testing::Scratch dir;
    Fixture f;
    f.s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    // The OK below makes a real Monte Carlo run around the scripted pass, and that run writes its
    // results file, so it is sent to a scratch folder.
    f.s.dataPaths.workFolder = dir.folder();
    f.s.mcsOptions.sampleSize = 100;
    f.s.nominal.stressScale = 1.0f;
    mc::testing::setLogNormal(f.s, 1, 0.1f);
    // For a probabilistic analysis this opens the frame and runs nothing, which is why onRun can
    // still be set afterwards, before the OK.
    f.session.calculate();
    int runs = 0;
    f.onRun = [&] {
        ++runs;
        if (runs == 1) {
            EXPECT_EQ(f.view.secondButton, "&Brake");
            // Called from inside the first simulation. Were it accepted, a second run would start
            // within the first one and the counts of simulations and passes below would not hold.
            f.session.mcsOk(); // a second OK during the run does nothing
        }
        if (runs == 3)
            f.session.mcsSecondButton(); // "&Brake"
        return mc::PassOutcome::Completed;
    };
    f.session.mcsOk();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(f.passesMade, 1);
    // 100 simulations were asked for. The break pressed during the third takes effect once that
    // one is done, so its result still counts and three are kept.
    EXPECT_EQ(f.s.mcsResults.sampleCount, 3);
    EXPECT_EQ(f.s.uiState.idle, 1);
    EXPECT_EQ(f.s.loadingData.levelCycles[1], 7);
}

TEST(McsOptions, EntriesAndSwitchesRefusedWhileARunGoes)
{
    Fixture f;
    f.s.mcsOptions.sampleSize = 300;
    f.s.runSettings.writeFrequency = 1000;
    f.onRun = [&] {
        // As if Brake had been pressed already, so that the focus call below can show whether it
        // wipes out the request of a run in progress.
        f.s.runState.breakRequested = true;
        EXPECT_FALSE(f.session.acceptSwitchClick());
        f.session.sampleSizeGotFocus(); // keeps the Brake request
        EXPECT_TRUE(f.s.runState.breakRequested);
        // Both 500 here and 60 below are valid entries. They can be refused for no other reason
        // than the run that is going on.
        EXPECT_FALSE(f.session.sampleSizeLostFocus("500"));
        EXPECT_FALSE(f.session.writeFrequencyOk("60"));
        EXPECT_FALSE(f.session.openWriteFrequency());
        f.session.writeAnToFile(false);
        f.session.openAnResults();
        f.session.showLastMcs();
        f.session.openMcsResults();
        f.session.crackDistrClick(0);
        EXPECT_EQ(f.session.calculate().stop, CalculateReport::Stop::Busy);
        return mc::PassOutcome::Completed;
    };
    f.session.calculate();
    // One beep for each refused command from acceptSwitchClick to calculate. Of the eleven calls,
    // sampleSizeGotFocus alone is silent, since taking the focus is not a refusal.
    EXPECT_EQ(f.desktop.beeps, 10);
    EXPECT_EQ(f.s.mcsOptions.sampleSize, 300);
    EXPECT_EQ(f.s.runSettings.writeFrequency, 1000);
    EXPECT_TRUE(f.desktop.saveRequests.empty());
    EXPECT_TRUE(f.desktop.openRequests.empty());
    EXPECT_EQ(f.view.mcsResults + f.view.growthResults + f.view.mainShown, 0);
    EXPECT_TRUE(f.view.distrDialogs.empty());
    EXPECT_EQ(f.passesMade, 1);
    // Idle again: all of them act.
    EXPECT_TRUE(f.session.acceptSwitchClick());
    f.session.crackDistrClick(1);
    ASSERT_EQ(f.view.distrDialogs.size(), 1u);
    EXPECT_EQ(f.view.distrDialogs[0], std::make_pair(std::string("Crack Geometry"), 1));
}

TEST(McsOptions, SampleSizeEntry)
{
    struct Case {
        const char *text;
        bool accepted;
        std::int32_t value;
        const char *message;
    };
    // The entry is rounded first, halves to the even number, and then compared with 100: 99.5
    // gives 100 and passes, 100.5 gives 100 as well, while 99.4 gives 99 and fails. Text with
    // anything but a number in it, or with nothing at all, gets the message without a reason.
    const Case cases[] = {
        {"99.5", true, 100, ""},
        {"100.5", true, 100, ""},
        {" 2500 ", true, 2500, ""},
        {"99.4", false, 0, "Sorry, Data is Incorrect! (No<100)"},
        {"-5", false, 0, "Sorry, Data is Incorrect! (No<100)"},
        {"-1e12", false, 0, "Sorry, Data is Incorrect! (No<100)"},
        // Beyond the 32-bit count: too large, not too small.
        {"1e12", false, 0, run::kSampleSizeTooLarge},
        {"1E+300", false, 0, run::kSampleSizeTooLarge},
        {"2147483648", false, 0, run::kSampleSizeTooLarge},
        {"3000000000", false, 0, run::kSampleSizeTooLarge},
        // The results page reads the whole file back: no run larger than it
        // can read.
        {"10000000", true, 10000000, ""},
        {"10000001", false, 0, run::kSampleSizeTooLarge},
        {"2147483647", false, 0, run::kSampleSizeTooLarge},
        {"abc", false, 0, "Sorry, Data is Incorrect! "},
        {"12 runs", false, 0, "Sorry, Data is Incorrect! "},
        {"", false, 0, "Sorry, Data is Incorrect! "},
    };
    for (const Case &c : cases) {
        const auto r = run::CheckSampleSize(c.text);
        EXPECT_EQ(r.accepted, c.accepted) << c.text;
        // A refused entry carries no value worth comparing and an accepted one no message, so just
        // one of the two is checked.
        if (c.accepted)
            EXPECT_EQ(r.value, c.value) << c.text;
        else
            EXPECT_EQ(r.message, c.message) << c.text;
    }

    Fixture f;
    f.s.mcsOptions.sampleSize = 300;
    // Entering the box turns the Run menu off, since the size is now in doubt, and shows the
    // stored one.
    f.session.sampleSizeGotFocus();
    EXPECT_EQ(f.view.runMenu, std::optional<bool>(false));
    EXPECT_EQ(f.view.sampleText, "300");
    // No run is going here, so a break request left over from earlier is cleared; during a run the
    // same call has to keep it, as tested above.
    f.s.runState.breakRequested = true;
    f.session.sampleSizeGotFocus();
    EXPECT_FALSE(f.s.runState.breakRequested);

    // The recording view does not follow typing, so the typed text is put in by hand. Otherwise
    // the 300 expected below would be there already and would prove nothing about its being put
    // back.
    f.view.sampleText = "99.4";
    EXPECT_FALSE(f.session.sampleSizeLostFocus("99.4"));
    ASSERT_EQ(f.desktop.messages.size(), 1u);
    EXPECT_EQ(f.desktop.messages[0].title, "Number of Simulations");
    EXPECT_EQ(f.desktop.messages[0].icon, platform::Icon::Error);
    EXPECT_EQ(f.desktop.beeps, 1);
    EXPECT_EQ(f.view.sampleText, "300");
    EXPECT_EQ(f.view.runMenu, std::optional<bool>(false)); // stays off
    EXPECT_EQ(f.s.mcsOptions.sampleSize, 300);
    // With the loading ready, the stored size shown again runs: "&Run" is
    // back, so that no refusal leaves it grey until a job is opened.
    f.s.inputState.loadingReady = true;
    f.session.sampleSizeGotFocus();
    EXPECT_FALSE(f.session.sampleSizeLostFocus("5x"));
    EXPECT_EQ(f.view.sampleText, "300");
    EXPECT_EQ(f.view.runMenu, std::optional<bool>(true));
    // Withdraws the loading again and enters the box anew, so that the next valid entry finds the
    // menu off and must not turn it on.
    f.s.inputState.loadingReady = false;
    f.session.sampleSizeGotFocus();

    // A valid entry enables "&Run" only when the loading is ready.
    EXPECT_TRUE(f.session.sampleSizeLostFocus("99.5"));
    EXPECT_EQ(f.s.mcsOptions.sampleSize, 100);
    EXPECT_EQ(f.view.runMenu, std::optional<bool>(false));
    f.s.inputState.loadingReady = true;
    EXPECT_TRUE(f.session.sampleSizeLostFocus("400"));
    EXPECT_EQ(f.view.runMenu, std::optional<bool>(true));
}

TEST(WriteAn, FrequencyEntry)
{
    struct Case {
        const char *text;
        bool accepted;
        std::int32_t value;
        // Default for the cases that name no message of their own: entries that are too small and
        // entries that are not numbers share this one.
        const char *message = "Sorry, Data Incorrect!(n<50)";
    };
    // Unlike the sample size, the limit applies to the number as typed: 49.9 would round to 50 and
    // is refused all the same. Accepted entries are then rounded with halves to the even number,
    // 50.5 to 50 and 51.5 to 52. The last case, 2147483520, is 2^31 - 128, the largest single
    // below 2^31.
    const Case cases[] = {
        {"50", true, 50},          {"49.9", false, 0},      {"50.5", true, 50},
        {"51.5", true, 52},        {"abc", false, 0},       {"", false, 0},
        {"-1e12", false, 0},       {"-1E+300", false, 0},
        // Beyond the 32-bit count: too large, not too small.
        {"1e12", false, 0, run::kWriteFrequencyTooLarge},
        {"1E+300", false, 0, run::kWriteFrequencyTooLarge},
        {"2147483647", false, 0, run::kWriteFrequencyTooLarge}, // 2^31 as a single
        {"2147483520", true, 2147483520},
    };
    for (const Case &c : cases) {
        const auto r = run::CheckWriteFrequency(c.text);
        EXPECT_EQ(r.accepted, c.accepted) << c.text;
        if (c.accepted)
            EXPECT_EQ(r.value, c.value) << c.text;
        else
            EXPECT_EQ(r.message, c.message) << c.text;
    }

    Fixture f;
    f.s.runSettings.writeFrequency = 1000;
    EXPECT_TRUE(f.session.openWriteFrequency());
    EXPECT_EQ(f.view.frequencyText, "1000");
    // Leaving the box with a bad entry puts the stored 1000 back into it, besides the message.
    EXPECT_FALSE(f.session.writeFrequencyLostFocus("49.9"));
    ASSERT_EQ(f.desktop.messages.size(), 1u);
    EXPECT_EQ(f.desktop.messages[0].title, "Write Frequency");
    EXPECT_EQ(f.desktop.messages[0].icon, platform::Icon::Error);
    EXPECT_EQ(f.view.frequencyText, "1000");
    EXPECT_FALSE(f.session.writeFrequencyOk("abc"));
    EXPECT_EQ(f.s.runSettings.writeFrequency, 1000);
    EXPECT_TRUE(f.session.writeFrequencyOk("51.5"));
    EXPECT_EQ(f.s.runSettings.writeFrequency, 52);
    // Three entries were made and just the last was taken, yet the frame was hidden twice. Its
    // closing is therefore no sign that a value was stored; the return value is.
    EXPECT_EQ(f.view.frequencyHidden, 2);
}

TEST(WriteAn, ChoosingTheFile)
{
    Fixture f;
    // Off, cancelled: stays off.
    f.session.writeAnToFile(false);
    ASSERT_EQ(f.desktop.saveRequests.size(), 1u);
    EXPECT_EQ(f.desktop.saveRequests[0].filter, "a-N Results(*.pro)|*.pro");
    EXPECT_EQ(f.desktop.saveRequests[0].fileName, "");
    // It starts in the job's folder, the current one.
    EXPECT_EQ(f.desktop.saveRequests[0].folder, std::filesystem::current_path().string());
    EXPECT_EQ(f.s.runSettings.writeAn, 0);
    // The check mark is set even after a cancel, because the click on the menu item may have
    // turned it over; the view must be told again what holds.
    EXPECT_EQ(f.view.writeAnChecked, std::optional<bool>(false));
    // A name: on, checked, the path taken.
    f.desktop.saveAnswers.push_back("/tmp/run1.pro");
    f.session.writeAnToFile(false);
    EXPECT_EQ(f.s.runSettings.writeAn, 1);
    EXPECT_EQ(f.s.runSettings.anOutputPath, "/tmp/run1.pro");
    EXPECT_EQ(f.view.writeAnChecked, std::optional<bool>(true));
    // On, cancelled: stays on with its path; the dialog started from it.
    f.session.writeAnToFile(true);
    EXPECT_EQ(f.desktop.saveRequests.back().fileName, "/tmp/run1.pro");
    EXPECT_EQ(f.s.runSettings.writeAn, 1);
    EXPECT_EQ(f.s.runSettings.anOutputPath, "/tmp/run1.pro");
    EXPECT_EQ(f.view.writeAnChecked, std::optional<bool>(true));
}

TEST(ResultMenu, OpenAnResultsFile)
{
    mc::testing::Scratch dir;
    const std::string file = dir.file("run.pro");
    // The content does not matter: this command settles which file is to be shown, and the page
    // that reads it is replaced by a counter.
    std::ofstream(file) << "x\n";
    Fixture f;
    f.s.resultsView.anFolder = "/somewhere";
    f.s.resultsView.tooManyWarned = 1;
    // The main window is brought up even when the dialog is then cancelled, and the dialog starts
    // in the folder remembered from the last file.
    f.session.openAnResults(); // cancelled
    EXPECT_EQ(f.view.mainShown, 1);
    EXPECT_EQ(f.desktop.openRequests.at(0).folder, "/somewhere");
    EXPECT_EQ(f.desktop.openRequests.at(0).filter, "a-N Results(*.pro)|*.pro");
    EXPECT_EQ(f.view.growthResults, 0);
    // A name that leads to no file must leave the remembered folder alone, so that the next dialog
    // still starts where the files are.
    f.desktop.openAnswers.push_back(dir.file("missing.pro"));
    f.session.openAnResults();
    EXPECT_EQ(f.view.growthResults, 0);
    EXPECT_EQ(f.s.resultsView.anFolder, "/somewhere");
    f.desktop.openAnswers.push_back(file);
    f.session.openAnResults();
    EXPECT_EQ(f.view.growthResults, 1);
    EXPECT_EQ(f.s.resultsView.anFile, file);
    EXPECT_EQ(f.s.resultsView.anFolder, std::filesystem::path(file).parent_path().string());
    // The warning about too many points belongs to one file; with a new file it may be given
    // again.
    EXPECT_EQ(f.s.resultsView.tooManyWarned, 0);
}

TEST(ResultMenu, OpenMcsResultsFile)
{
    mc::testing::Scratch dir;
    Fixture f;
    // The filter follows the target.
    f.s.analysisOptions.target = AnalysisTarget::TolerableCrack;
    // No answer is queued for these two calls. They are cancelled, and only the filter of the
    // request is of interest.
    f.session.openMcsResults();
    EXPECT_EQ(f.desktop.openRequests.back().filter, "MCS-Results(*.kpr)|*.kpr");
    f.s.analysisOptions.target = AnalysisTarget::CrackGrowth;
    f.session.openMcsResults();
    EXPECT_EQ(f.desktop.openRequests.back().filter, "MCS-Results(*.ppr)|*.ppr");
    EXPECT_EQ(f.view.mcsResults, 0);

    // A bad file shows nothing; a good one after it is shown with the fit reset.
    const std::string bad = dir.file("bad.ppr");
    std::ofstream(bad) << "not a results file\n";
    const std::string good = dir.file("good.ppr");
    std::vector<double> values;
    for (int i = 1; i <= 100; ++i)
        values.push_back(1000.0 + i);
    // A sound file of 100 lives, 1001 to 1100, with 1050 as the nominal one, written by the same
    // helper for the target set above.
    mc::testing::writeResults(good, f.s, values, 1050.0f);
    f.desktop.openAnswers.push_back(bad);
    f.session.openMcsResults();
    // A negative status marks a file that could not be taken as results; it is what keeps the page
    // from being shown.
    EXPECT_LT(f.s.runResult.status, 0);
    EXPECT_EQ(f.view.mcsResults, 0);
    // Leftovers of a page viewed before. They are set after the bad file and before the good one,
    // so that the resets checked below can be credited to the opening of the good file.
    f.s.mcsResults.reliability = 0.9;
    f.s.mcsResults.fitType = code(FitType::Weibull);
    f.s.mcsResults.upperCut = 5.0f;
    f.s.mcsResults.summaryShown = 1;
    f.s.mcsResults.lifeToProbability = 1;
    f.desktop.openAnswers.push_back(good);
    f.session.openMcsResults();
    EXPECT_GE(f.s.runResult.status, 0);
    EXPECT_EQ(f.view.mcsResults, 1);
    EXPECT_EQ(f.view.prtResDisabled, 1);
    EXPECT_EQ(f.view.fitCaption, "Fit:  No Fit");
    EXPECT_EQ(f.s.mcsResults.fileName, good);
    // A sample of 100 cannot resolve Pf = 0.001: the run's level 1 - 1/100.
    EXPECT_EQ(f.s.mcsResults.reliability, 1.0 - 1.0 / 100);
    EXPECT_EQ(f.s.mcsResults.fitType, code(FitType::NoFit));
    EXPECT_EQ(f.s.mcsResults.summaryShown, 0);
    EXPECT_EQ(f.s.mcsResults.lifeToProbability, 0);
    EXPECT_EQ(f.s.mcsResults.sampleCount, 100);
    // "Show &Last" shows the page of that file again.
    f.session.showLastMcs();
    EXPECT_EQ(f.view.mcsResults, 2);
}

// A chosen results file that is no file to read (a named pipe, a folder, a
// file larger than its kind) is named in a message at once; nothing is
// shown and nothing changes.
TEST(ResultMenu, OpenRefusesWhatIsNoResultsFileWithAMessage)
{
    mc::testing::Scratch dir;
    // Opening a named pipe for reading waits until somebody writes to it, which here would be for
    // ever. The kind of file has to be found out before it is opened.
    const std::string fifo = dir.file("pipe.pro");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir.file("huge.ppr");
    // Created empty first, because resize_file works on an existing file. Growing it to 8 GB then
    // writes no data, and on a file system with sparse files it takes up almost no room.
    std::ofstream(huge) << "";
    std::filesystem::resize_file(huge, 8ull * 1024 * 1024 * 1024);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {fifo, "Not a file that can be read (a named pipe)\n" + fifo},
        {dir.file(""), "Path/File access error\n" + dir.file("")},
        {huge, "File too large for an a-N results file (more than 4 MB)\n" + huge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Fixture f;
        // A name from an earlier opening, which must outlast the refusal; the Monte Carlo name
        // below is treated alike.
        f.s.resultsView.anFile = "kept.pro";
        f.desktop.openAnswers.push_back(c.path);
        f.session.openAnResults();
        EXPECT_EQ(f.view.growthResults, 0);
        EXPECT_EQ(f.s.resultsView.anFile, "kept.pro");
        ASSERT_EQ(f.desktop.messages.size(), 1u);
        EXPECT_EQ(f.desktop.messages[0].text, c.message);
        EXPECT_EQ(f.desktop.messages[0].title, "  a-N Results");

        f.s.mcsResults.fileName = "kept.ppr";
        // The same path goes to the second command as well. Both must refuse it, each under its
        // own title, so the messages add up to two.
        f.desktop.openAnswers.push_back(c.path);
        f.session.openMcsResults();
        EXPECT_EQ(f.view.mcsResults, 0);
        EXPECT_EQ(f.s.mcsResults.fileName, "kept.ppr");
        ASSERT_EQ(f.desktop.messages.size(), 2u);
        EXPECT_EQ(f.desktop.messages[1].title, "MCS Simulation");
        // The pipe and the folder are refused for what they are, in the same words for both
        // commands. The size message differs, as each kind of results file has its own limit and
        // name.
        if (c.path != huge)
            EXPECT_EQ(f.desktop.messages[1].text, c.message);
        else // the Monte Carlo file holds up to ten million results
            EXPECT_EQ(f.desktop.messages[1].text, "File too large for a Monte Carlo results file (more than " +
                                                      std::to_string(mc::kMcsResultsFile.maxBytes / platform::kMiB) +
                                                      " MB)\n" +
                                                      huge);
    }
}

} // namespace
