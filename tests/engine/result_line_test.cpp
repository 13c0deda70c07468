/*
 * Checks the text and the window calls that follow a crack growth run, by handing
 * engine::ShowRunResult and engine::FinishGrowthRun a ProgramState and a view that records what it
 * is told. Each case starts from finishedRun(), changes the few fields it is about, makes one
 * call, then compares the recorded view and the state, which both functions may alter. The
 * ShowRunResult tests cover caption wording, life units, tool tip and pointer. The FinishGrowthRun
 * tests add the final value box, the aspect label, the closing of the progress panel and the
 * restoring of load data that was replaced for the run.
 */
#include "engine/result_line.h"

#include "platform/files/host.h"

#include <gtest/gtest.h>

namespace {

using namespace zemlo;
using model::ProgramState;

// Keeps what the result line was last given, as the window would show it.
struct RecordingView : engine::ResultLineView {
    // A non-empty start value lets a test tell a caption that was never set from one set to an
    // empty string; both outcomes are expected below.
    std::string caption = "(previous caption)";
    bool visible = false;
    // Counted rather than flagged, so that a second clear within one call would fail the test.
    int toolTipClears = 0;
    bool defaultPointer = false;
    bool aspectVisible = false;
    std::string aspectCaption;
    std::string boxText;
    double boxWidth = 0.0;
    bool printEnabled = false;
    bool writeAnUnchecked = false;
    bool panelHidden = false;
    // Starts true, the opposite of the expected end value, so a missing setBusyPointer(false)
    // shows up.
    bool busy = true;

    void setResultCaption(const std::string &c) override { caption = c; }
    void setResultVisible(bool v) override { visible = v; }
    void clearResultToolTip() override { ++toolTipClears; }
    void setResultDefaultPointer() override { defaultPointer = true; }
    void setAspectLabel(bool v, const std::string &c) override
    {
        aspectVisible = v;
        aspectCaption = c;
    }
    void setFinalValueBox(const std::string &t, double w) override
    {
        boxText = t;
        boxWidth = w;
    }
    void enablePrintCommands() override { printEnabled = true; }
    void uncheckWriteAn() override { writeAnUnchecked = true; }
    void hideProgressPanel() override { panelHidden = true; }
    // Focus changes are not recorded, so no test here notices them.
    void focusProgressBox() override {}
    void setBusyPointer(bool b) override { busy = b; }
};

// Baseline of a completed spectrum run: 1234 blocks of 460 cycles make 567640 cycles, the 5.676E+5
// in the captions. Changing a number here changes the expected texts of many cases.
ProgramState finishedRun()
{
    ProgramState s;
    // Used as the index of the per-batch arrays: the tests put recordTime and historyPointCount at
    // [3] to match it.
    s.loadingData.batch = 3;
    s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    s.growthLoop.cyclesPerBlock = 460;
    s.runResult.lifeBlocks = 1234.0f;
    s.runResult.status = model::RunStatus::Finished;
    s.crack.depth = 3.25;
    // Equal to depth, so the run counts as having reached its final crack and the life caption
    // gets no "af =" addition.
    s.crack.finalDepth = 3.25;
    // Upper limit for the final crack captions: 3.25 lies below it, and cases that need a larger
    // crack either raise it or test the limit itself.
    s.crack.maxSize = 8.0;
    s.layoutScale.font = 1.0f;
    return s;
}

struct LineCase {
    const char *what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*setUp)(ProgramState &);
    const char *caption;
};

// Stands in for rows without changes, because the loop calls setUp without testing for null.
void noSetUp(ProgramState &) {}

TEST(ShowRunResult, ResultLineTexts)
{
    const LineCase cases[] = {
        {"spectrum without record time: blocks and cycles", noSetUp,
         "Fatigue life:   1.234E+3 [blk] 5.676E+5 [cyc] "},
        {"record time of 30 minutes adds hours",
         [](ProgramState &s) { s.loadingDatabase.recordTime[3] = 30.0f; },
         "Fatigue life:   1.234E+3 [blk]   6.170E+2 [h]   5.676E+5 [cyc] "},
        {"constant loading: cycles alone",
         [](ProgramState &s) { s.analysisOptions.loadingKind = model::LoadingKind::Constant; },
         "Fatigue life:   5.676E+5 [cyc] "},
        {"long and short lives in exponent form",
         [](ProgramState &s) {
             s.runResult.lifeBlocks = 12345678.0f;
             // With one cycle per block both figures must agree: 12345678 rounds to 1.235E+7 in
             // blocks and in cycles.
             s.growthLoop.cyclesPerBlock = 1;
         },
         "Fatigue life:   1.235E+7 [blk] 1.235E+7 [cyc] "},
        {"half a block", [](ProgramState &s) { s.runResult.lifeBlocks = 0.5f; },
         "Fatigue life:   5.000E-1 [blk] 2.300E+2 [cyc] "},
        {"no failure (1e30 blocks)",
         [](ProgramState &s) {
             s.runResult.lifeBlocks = 1e30f;
             s.growthLoop.cyclesPerBlock = 1;
         },
         "Fatigue life:   1.000E+30 [blk] 1.000E+30 [cyc] "},
        {"final crack below the largest crack",
         [](ProgramState &s) { s.runSettings.endCriterion = model::EndCriterion::FinalLife; },
         "Final crack:    af =  3.25 [mm]"},
        {"final crack at the largest crack: (AL)",
         [](ProgramState &s) {
             s.runSettings.endCriterion = model::EndCriterion::FinalLife;
             // Exactly equal to maxSize, the boundary at which the caption gains its (AL) mark.
             s.crack.depth = 8.0;
         },
         "Final crack:    af =  8.0 [mm]  (AL)"},
        {"final crack beyond the largest crack: the caption stays",
         [](ProgramState &s) {
             s.runSettings.endCriterion = model::EndCriterion::FinalLife;
             // Just over the 8.0 limit: no caption is written, yet the print commands are still
             // expected to be enabled.
             s.crack.depth = 8.5;
         },
         "(previous caption)"},
        {"final crack in inches",
         [](ProgramState &s) {
             s.runSettings.endCriterion = model::EndCriterion::FinalLife;
             s.crack.depth = 12.7;
             // The limit is compared in the same unit as depth, before conversion. At the baseline
             // 8.0 the crack of 12.7 would be beyond it and the caption would stay unchanged.
             s.crack.maxSize = 20.0;
             // Converts for display: 12.7 / 25.4 gives the 0.5 in the caption.
             s.units.lengthFactor = 1.0f / 25.4f;
             s.units.lengthLabel = "in";
             // The symbol is followed by an "f" for the final size, hence "2cf" here and "af" in
             // the other rows.
             s.crack.sizeSymbol = "2c";
         },
         "Final crack:    2cf =  0.5 [in]"},
        {"probabilistic: the reference life of the nominal pass",
         [](ProgramState &s) {
             s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
             s.mcsResults.nominalResult = 2000.0f;
             // A decoy: the caption must come from nominalResult, 2000 blocks times 460 being
             // 9.200E+5 cycles, and not from this life.
             s.runResult.lifeBlocks = 1.0f;
         },
         "Reference Life:   To =    2.000E+3 [blk] 9.200E+5 [cyc] "},
        {"probabilistic, final life: the nominal crack",
         [](ProgramState &s) {
             s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
             s.runSettings.endCriterion = model::EndCriterion::FinalLife;
             // The same field holds a crack size when the run ends at a given life, so 4.5 is
             // shown as a length and the baseline depth of 3.25 is ignored.
             s.mcsResults.nominalResult = 4.5f;
         },
         "Final crack:      af  = 4.5 [mm]"},
    };
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    for (const LineCase &c : cases) {
        // State and view are built anew for each row, since ShowRunResult writes into the state
        // and a caption left by one row could hide a missing one in the next.
        ProgramState s = finishedRun();
        c.setUp(s);
        RecordingView view;
        engine::ShowRunResult(s, view);
        EXPECT_EQ(view.caption, c.caption) << c.what;
        EXPECT_TRUE(view.printEnabled);
    }
}

TEST(ShowRunResult, FillsTheLifeInEveryUnit)
{
    ProgramState s = finishedRun();
    // Record time is in minutes per block: 1234 * 90 / 60 gives the 1851 hours expected below.
    s.loadingDatabase.recordTime[3] = 90.0f;
    RecordingView view;
    engine::ShowRunResult(s, view);
    EXPECT_FLOAT_EQ(s.runResult.life[model::LifeUnit::Cycles], 567640.0f);
    EXPECT_FLOAT_EQ(s.runResult.life[model::LifeUnit::Blocks], 1234.0f);
    EXPECT_FLOAT_EQ(s.runResult.life[model::LifeUnit::Hours], 1851.0f);
    EXPECT_EQ(s.lifeUnitText.word[1], "CYCLES");
    EXPECT_EQ(s.lifeUnitText.word[3], " HOURS");
}

TEST(ShowRunResult, ToolTipAndPointerOfConstantLoading)
{
    ProgramState s = finishedRun();
    s.analysisOptions.loadingKind = model::LoadingKind::Constant;
    RecordingView view;
    engine::ShowRunResult(s, view);
    EXPECT_TRUE(view.defaultPointer);
    EXPECT_EQ(view.toolTipClears, 1);

    // Rebuilding the state also brings spectrum loading back. With tool tips hidden the old tip is
    // still cleared once, but the pointer is left alone.
    s = finishedRun();
    s.uiState.toolTipMode = model::ToolTipMode::Hide;
    RecordingView hidden;
    engine::ShowRunResult(s, hidden);
    EXPECT_FALSE(hidden.defaultPointer);
    EXPECT_EQ(hidden.toolTipClears, 1);
}

TEST(FinishGrowthRun, NoGrowthTexts)
{
    struct Case {
        std::int16_t endCriterion;
        float lengthFactor;
        const char *label;
        const char *caption;
    };
    const Case cases[] = {
        {model::EndCriterion::FinalCrack, 1.0f, "mm", "Fatigue life:     INFINITE..."},
        {model::EndCriterion::FinalLife, 1.0f, "mm", "Final crack:    af =  0.5 [mm]  (NG)"},
        {model::EndCriterion::FinalLife, 1.0f / 25.4f, "in", "Final crack:    af =  0.02 [in]  (NG)"},
    };
    for (const Case &c : cases) {
        ProgramState s = finishedRun();
        s.runResult.status = model::RunStatus::NoGrowth;
        // Even with this huge life the caption must read INFINITE, not 1.000E+30 as in the table
        // for a finished run.
        s.runResult.lifeBlocks = 1e30f;
        s.runSettings.endCriterion = c.endCriterion;
        s.runSettings.writeAn = 1;
        // A crack that did not grow is reported at its initial depth, not at the baseline depth of
        // 3.25; in inches 0.5 / 25.4 is 0.0197, shown as 0.02.
        s.crack.initialDepth = 0.5;
        s.units.lengthFactor = c.lengthFactor;
        s.units.lengthLabel = c.label;
        s.geometry.componentClass = model::GeometryClass::StandardSpecimen;
        RecordingView view;
        engine::FinishGrowthRun(s, view);
        EXPECT_EQ(view.caption, c.caption);
        EXPECT_TRUE(view.visible);
        EXPECT_FALSE(view.aspectVisible);
        EXPECT_TRUE(view.boxText.empty()) << "no final value for a crack that did not grow";
        // Writing stays switched on after a run without growth, whereas a finished run resets it.
        EXPECT_EQ(s.runSettings.writeAn, 1);
        EXPECT_FALSE(view.writeAnUnchecked);
        EXPECT_TRUE(view.panelHidden);
        EXPECT_FALSE(view.busy);
    }
}

TEST(FinishGrowthRun, FinishedRunKeepsTheEnteredEndInItsBoxAndStopsWriting)
{
    // The crack passed the final crack entered (12.001 over 12.0): the line
    // gives the life, the final box the 12.0 that a save writes.
    ProgramState s = finishedRun();
    s.runSettings.writeAn = 1;
    s.crack.depth = 12.001;
    s.crack.finalDepth = 12.0;
    s.crack.maxSize = 20.0;
    s.crack.trueAspect = 0.625;
    s.geometry.componentClass = model::GeometryClass::Plate;
    s.geometry.ellipticalCrack = 1;
    s.units.lengthFormat = "####0.0####";
    RecordingView view;
    engine::FinishGrowthRun(s, view);
    EXPECT_EQ(view.caption, "Fatigue life:   1.234E+3 [blk] 5.676E+5 [cyc] ");
    EXPECT_EQ(view.boxText, "12.0");
    // The width follows the text: 110 for each of the four characters of "12.0" plus 110 more, at
    // a font scale of 1.
    EXPECT_DOUBLE_EQ(view.boxWidth, 110.0 * 4 + 110.0);
    EXPECT_TRUE(view.aspectVisible);
    EXPECT_EQ(view.aspectCaption, "a/c =  0.625");
    EXPECT_EQ(s.runSettings.writeAn, 0);
    EXPECT_TRUE(view.writeAnUnchecked);

    // Kc reached at 3.25 short of 8.0, or a Break at 5.5: the life is to
    // that crack, and the line says so; the box keeps 8.0.
    struct Case {
        double depth;
        // The marker brings its own leading space, as it is appended directly after "[mm]".
        const char *marker, *caption;
    };
    for (const Case &c : {Case{3.25, " (BF)", "Fatigue life:   1.234E+3 [blk] 5.676E+5 [cyc]   af = 3.25 [mm] (BF)"},
                          Case{5.5, "", "Fatigue life:   1.234E+3 [blk] 5.676E+5 [cyc]   af = 5.5 [mm]"}}) {
        s = finishedRun();
        s.crack.depth = c.depth;
        s.crack.finalDepth = 8.0;
        s.runResult.endMarker = c.marker;
        s.units.lengthFormat = "####0.0####";
        RecordingView shortOf;
        engine::FinishGrowthRun(s, shortOf);
        EXPECT_EQ(shortOf.caption, c.caption);
        EXPECT_EQ(shortOf.boxText, "8.0");
    }

    // Final life: the box keeps the target life, the line gives the crack.
    s = finishedRun();
    s.runSettings.endCriterion = model::EndCriterion::FinalLife;
    // Differs from the 567640 cycles the run reached, so the box can only match by showing the
    // target.
    s.runSettings.targetLife = 500000;
    s.uiState.lifeUnit = model::LifeUnit::Cycles;
    RecordingView life;
    engine::FinishGrowthRun(s, life);
    EXPECT_EQ(life.boxText, "500000");
    EXPECT_EQ(life.caption, "Final crack:    af =  3.25 [mm]");
}

TEST(FinishGrowthRun, PutsBackTheLoadingOfAnExpandedBlock)
{
    ProgramState s = finishedRun();
    s.runState.savedLoadingKind = model::LoadingKind::Constant;
    s.analysisOptions.loadingKind = model::LoadingKind::History;
    s.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
    // One less than pointCount, yet index 5 must be restored too; stopping at 4 would leave the 9
    // there.
    s.loadingDatabase.historyPointCount[3] = 4;
    s.loadSequence.pointCount = 5;
    s.loadSequence.points = {0, 9, -9, 9, -9, 9};
    // Holds the values expected back in points once the run ends, while the loading kind returns
    // to the saved one.
    s.loadSequence.cycleMeans = {0, 1, 2, 3, 4, 5};
    RecordingView view;
    engine::FinishGrowthRun(s, view);
    EXPECT_EQ(s.analysisOptions.loadingKind, model::LoadingKind::Constant);
    EXPECT_EQ(s.loadSequence.points, (std::vector<float>{0, 1, 2, 3, 4, 5}));

    // A paused loop keeps the expanded block and writes no result line.
    s = finishedRun();
    s.runState.savedLoadingKind = model::LoadingKind::Spectrum;
    s.analysisOptions.loadingKind = model::LoadingKind::History;
    s.analysisOptions.growthMethod = model::GrowthMethod::BlockRepetition;
    s.runState.paused = true;
    RecordingView paused;
    engine::FinishGrowthRun(s, paused);
    EXPECT_EQ(s.analysisOptions.loadingKind, model::LoadingKind::History);
    EXPECT_EQ(paused.caption, "(previous caption)");
    EXPECT_FALSE(paused.panelHidden);

    // A rainflow-counted history gets its points back over the compaction;
    // a Monte Carlo sampling pass changes nothing on the screen.
    s = finishedRun();
    s.analysisOptions.loadingKind = model::LoadingKind::History;
    s.analysisOptions.loadingOption = model::LoadingOption::RainflowCycles;
    s.loadingDatabase.historyPointCount[3] = 3;
    s.loadSequence.historyPoints = {0, 5, -5, 5};
    // Shorter than the history it came from, so restoring has to lengthen it from three entries to
    // four.
    s.loadSequence.points = {0, 5, 5};
    // The points are still restored in a sampling pass; it is just the display that is skipped.
    s.mcsResults.sampleCount = 7;
    RecordingView sampling;
    engine::FinishGrowthRun(s, sampling);
    EXPECT_EQ(s.loadSequence.points, (std::vector<float>{0, 5, -5, 5}));
    EXPECT_EQ(sampling.caption, "(previous caption)");
}

} // namespace

// Outside the unnamed namespace, but its helpers and using declarations remain visible to the rest
// of this source file.
TEST(FinishGrowthRun, FailedRunShowsNoResult)
{
    ProgramState s = finishedRun();
    s.runResult.status = model::RunStatus::Failed;
    s.runResult.lifeBlocks = 0.0f;
    RecordingView view;
    // Set beforehand because the view starts hidden; otherwise the check below would pass without
    // any call.
    view.visible = true;
    engine::FinishGrowthRun(s, view);
    EXPECT_FALSE(view.visible);
    // No life of an earlier run (nor the window's placeholder) stays behind.
    EXPECT_TRUE(view.caption.empty());
    EXPECT_TRUE(view.boxText.empty());
    EXPECT_TRUE(view.panelHidden);
    EXPECT_FALSE(view.busy);
}
