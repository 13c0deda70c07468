// The input sequence: the loading-ready test, the captions and tool tips of
// the two Next buttons, the Next of the "Analysis Options" frame and Run >
// "Check/Change &Input Data...".
#include "problem_fixture.h"

#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::problem;
using namespace zemlo::mainwindow;
using zemlo::problem::testing::Problem;
using model::int16;

namespace {

// Taken from a macro that must expand to a string. Only the stress-history test uses it, and it
// appends a folder with a trailing slash.
const std::string kDataDir = ZEMLO_TEST_DATA_DIR;

} // namespace

// Which data a loading needs depends on its kind: kind 1 needs history points, kinds 2 and 4 need
// spectrum levels, kind 3 needs neither. Targets 3 and 4 are ready without any loading data. So 4
// levels with no history points are ready for kind 2 but not for kind 1, unless the target is 3 or
// 4.
TEST(InputSequence, LoadingReady)
{
    struct Case {
        float levels;
        int historyPoints, kind, target;
        bool ready;
    };
    const Case cases[] = {
        {4, 0, 2, 1, true},  {4, 0, 1, 1, false}, // a spectrum record is no history
        {0, 0, 3, 2, true},  {0, 9, 1, 2, true},  {0, 0, 1, 1, false}, {0, 9, 2, 1, false},
        {4, 0, 4, 1, true},  {0, 0, 4, 1, false}, {0, 0, 1, 3, true},  {0, 0, 2, 4, true},
    };
    for (const auto &c : cases) {
        Problem p;
        // The counts below are written at index 5 as well; the test looks up the record by the
        // current batch, so the two numbers must agree.
        p.s.loadingData.batch = 5;
        p.s.loadingDatabase.levelCount[5] = c.levels;
        p.s.loadingDatabase.historyPointCount[5] = c.historyPoints;
        p.s.analysisOptions.loadingKind = static_cast<int16>(c.kind);
        p.s.analysisOptions.target = static_cast<int16>(c.target);
        // The flag starts at the opposite of the expected value, so a call that leaves it alone
        // fails in every case.
        p.s.inputState.loadingReady = !c.ready;
        p.d.UpdateLoadingPresent();
        EXPECT_EQ(p.s.inputState.loadingReady, c.ready)
            << c.levels << " " << c.historyPoints << " kind " << c.kind << " target " << c.target;
    }
}

// Two methods caption the same pair of buttons, one from the pending options and one from the
// committed ones. The table fixes which missing input wins: a residual stress of kind 2 that is
// not given, then the loading. With nothing missing, the caption is Run while the material pane
// frm_dN is shown and Next while it is hidden.
TEST(InputSequence, NextCaptionsAndToolTips)
{
    struct Case {
        const char *name;
        bool pending;           // UpdatePendingNextButtons, else UpdateNextButtons
        int target, kind, residual;
        bool residualGiven, absolute, material, hideTips;
        const char *next, *nextTip, *dataNext, *dataTip;
        bool dataEnabled;
    };
    const char *const run = "&Run", *const next = "&Next", *const perform = "Perform calculations",
                      *const check = "Check the Input Parameters";
    // The first three cases belong together. Absolute crack loading values with target 1 bring the
    // relative-stress prompt from the pending options; the same values bring none from the
    // committed options, nor for target 3. While loading is missing the two buttons differ: the
    // first asks for the loading, the second keeps its Run or Next wording but stays disabled.
    const Case cases[] = {
        {"crack loading prompt", true, 1, 3, 1, false, true, true, false, next,
         "Input a Crack Loading Data with Relative Stress", "old", "old tip", false},
        {"no prompt after a commit", false, 1, 3, 1, false, true, false, false, next, check, next, check, true},
        {"no prompt for a critical crack", true, 3, 1, 1, false, true, true, false, run, perform, run, perform, true},
        {"residual missing", true, 2, 3, 2, false, false, true, false, next, "Input the Residual Stress", next,
         "Input the Residual Stress", false},
        {"residual given, material shown", false, 1, 3, 2, true, false, true, false, run, perform, run, perform,
         true},
        {"everything ready, material hidden", false, 1, 3, 1, false, false, false, false, next, check, next, check,
         true},
        {"loading missing, material shown", true, 1, 1, 1, false, false, true, false, next, "Input the Loading Data",
         run, perform, false},
        {"loading missing, material hidden", false, 2, 1, 2, false, false, false, false, next,
         "Input the Loading Data", next, check, false},
        {"tips hidden, prompt", true, 1, 3, 1, false, true, true, true, next, "", "old", "", false},
        {"tips hidden, ready", false, 1, 3, 1, false, false, true, true, run, "", run, "", true},
        {"tips hidden, loading missing", true, 1, 1, 1, false, false, false, true, next, "", next, "", false},
    };
    for (const auto &c : cases) {
        Problem p;
        // Only the set of options that the called method should read gets the values of the case.
        // The other set keeps the fixture's defaults, so reading the wrong one can show up as a
        // wrong caption.
        auto &opts = p.s.pendingOptions;
        auto &a = p.s.analysisOptions;
        (c.pending ? opts.target : a.target) = static_cast<int16>(c.target);
        (c.pending ? opts.loadingKind : a.loadingKind) = static_cast<int16>(c.kind);
        (c.pending ? opts.residualStress : a.residualStress) = static_cast<int16>(c.residual);
        p.s.inputState.residualGiven = c.residualGiven;
        p.s.crackLoading.valueMode = c.absolute ? model::TableMode::Absolute : model::TableMode::Relative;
        p.s.uiState.toolTipMode = c.hideTips ? model::ToolTipMode::Hide : model::ToolTipMode::Show;
        p.w.setVisible("frm_dN", c.material);
        // These old values make an untouched button visible. In the relative-stress prompt the
        // data button must still read "old" and stay disabled, yet with tool tips hidden its tip
        // must be emptied even there.
        p.w.setCaption("cmd_data_next", "old");
        p.w.setToolTip("cmd_data_next", "old tip");
        p.w.disable("cmd_data_next");
        if (c.pending)
            p.d.UpdatePendingNextButtons();
        else
            p.d.UpdateNextButtons();
        EXPECT_EQ(p.w.caption("cmd_analysis_next"), c.next) << c.name;
        EXPECT_EQ(p.w.toolTip("cmd_analysis_next"), c.nextTip) << c.name;
        EXPECT_EQ(p.w.caption("cmd_data_next"), c.dataNext) << c.name;
        EXPECT_EQ(p.w.toolTip("cmd_data_next"), c.dataTip) << c.name;
        EXPECT_EQ(p.w.enabled("cmd_data_next"), c.dataEnabled) << c.name;
    }
}

TEST(InputSequence, TheFrameRulesRecaptionFromThePendingOptions)
{
    Problem p;
    // Relative values keep the crack loading prompt out of the way, so the tips below depend on
    // loading and residual stress alone.
    p.s.crackLoading.valueMode = model::TableMode::Relative;
    p.d.ShowAnalysisOptions();
    p.d.frame.click("chk_history"); // no history in batch 0
    EXPECT_EQ(p.w.toolTip("cmd_analysis_next"), "Input the Loading Data");
    // The history choice still lacks its data, but a critical crack needs no loading, so the
    // request for it must disappear.
    p.d.frame.click("chk_crit_crack");
    EXPECT_EQ(p.w.toolTip("cmd_analysis_next"), "Check the Input Parameters");
    p.d.frame.focusResidualAccount();
    EXPECT_EQ(p.w.toolTip("cmd_analysis_next"), "Input the Residual Stress");
    // The opening itself recaptions from the committed options.
    p.d.CancelAnalysisOptions();
    // The residual choice made before the cancel must not survive: if it did, the reopened frame
    // would still ask for the residual stress.
    p.d.ShowAnalysisOptions();
    EXPECT_EQ(p.w.toolTip("cmd_analysis_next"), "Check the Input Parameters");
}

// Next on the options frame commits first and then goes to the first missing input. Only when
// nothing is missing does it calculate, with the material pane shown, or open the panes, with it
// hidden.
TEST(InputSequence, NextCommitsAndOpensTheMissingStep)
{
    struct Case {
        const char *name;
        int residual, kind;
        bool residualGiven, material;
        std::vector<std::string> calls;
    };
    using V = std::vector<std::string>;
    // The logged calls tell the paths apart. A missing input gives one call, which opens the data
    // services at the right place. The last case gives the same list as Check/Change Input Data
    // does for a constant loading.
    const Case cases[] = {
        // Residual stress missing comes first, also when the loading is missing.
        {"residual and loading missing", 2, 1, false, false, V{"openDataServices CrackLoading ResidualOpen"}},
        {"residual missing", 2, 3, false, false, V{"openDataServices CrackLoading ResidualOpen"}},
        {"loading missing", 2, 1, true, false, V{"openDataServices Loading"}},
        {"ready, material shown", 1, 3, false, true,
         V{"drawGeometry target 1", "drawDaDnDiagram", "refreshMiscellanea", "showLoadingPanel", "calculate"}},
        {"ready, material hidden", 1, 3, false, false,
         V{"drawGeometry target 1", "drawDaDnDiagram", "refreshMiscellanea", "refreshMiscellanea",
           "drawLoadingSpectrum 0"}},
    };
    for (const auto &c : cases) {
        Problem p;
        // The frame is opened before the pending options are written, and the writes below take
        // the place of clicks in it. The committed options are not set here, so a residual kind
        // found there later has come through the commit.
        p.d.ShowAnalysisOptions();
        p.s.pendingOptions.residualStress = static_cast<int16>(c.residual);
        p.s.pendingOptions.loadingKind = static_cast<int16>(c.kind);
        p.s.inputState.residualGiven = c.residualGiven;
        p.w.setVisible("frm_dN", c.material);
        p.w.enable("mnu_calculations");
        p.d.clickAnalysisNext();
        EXPECT_EQ(p.calls, c.calls) << c.name;
        EXPECT_EQ(p.s.analysisOptions.residualStress, c.residual) << c.name; // committed first
        EXPECT_FALSE(p.w.visible("frm_analysis")) << c.name;
        // The commit re-enables Check/Change Input Data while no material
        // pane is shown; the panes' own step disables it.
        const bool toDataServices = c.calls.size() == 1;
        EXPECT_EQ(p.w.enabled("mnu_calculations"), toDataServices) << c.name;
        if (c.material) {
            EXPECT_EQ(p.w.focus(), "pic_DBox") << c.name;
        }
    }
}

// Check/Change Input Data with complete data: it draws the panes, clears away the leftovers of a
// run and picks the loading pane by target and component.
TEST(InputSequence, CheckInputDataShowsThePanes)
{
    struct Case {
        const char *name;
        int target, component, kind;
        std::vector<std::string> calls;
        const char *loadingPane;
        bool writeAn;
    };
    using V = std::vector<std::string>;
    // The target number in the first entry does not follow the analysis target: 1 is expected for
    // targets 1 to 4 alike, although drawTarget starts at 0.
    const V start{"drawGeometry target 1", "drawDaDnDiagram", "refreshMiscellanea", "refreshMiscellanea"};
    // Works on a copy, so the common start stays unchanged for the next case.
    auto with = [&start](const std::string &last) {
        V v = start;
        v.push_back(last);
        return v;
    };
    // The crack loading pane needs both a fitting target and a fitting component. Target 4 with
    // component 1 and target 3 with component 3 get frm_CLO, while target 4 with component 5 and
    // target 2 with component 1 get the spectrum pane.
    const Case cases[] = {
        {"constant loading", 1, 1, 3, with("drawLoadingSpectrum 0"), "frm_Spectr", true},
        {"K-a diagram of a plate", 4, 1, 3, with("drawCrackLoading"), "frm_CLO", false},
        {"critical crack of a cylinder", 3, 3, 3, with("drawCrackLoading"), "frm_CLO", false},
        {"K-a diagram of an embedded crack", 4, 5, 3, with("drawLoadingSpectrum 0"), "frm_Spectr", false},
        {"tolerable crack of a plate", 2, 1, 3, with("drawLoadingSpectrum 0"), "frm_Spectr", false},
    };
    for (const auto &c : cases) {
        Problem p;
        p.s.analysisOptions.target = static_cast<int16>(c.target);
        p.s.geometry.componentClass = static_cast<int16>(c.component);
        p.s.analysisOptions.loadingKind = static_cast<int16>(c.kind);
        p.s.inputState.loadingReady = true;
        p.s.uiState.drawTarget = 0;
        // The run's controls, the results and a job caption are put up first, so the checks below
        // prove that the click removes them.
        for (const char *f : {"pic_CRshow(0)", "pic_CRshow(1)", "CRshow", "cmd_CRbreak", "cmd_CRpause"})
            p.w.show(f);
        p.showResults(true);
        p.w.setWindowCaption("Zemlo  -  job.prs");
        p.d.clickCalculations();
        EXPECT_EQ(p.calls, c.calls) << c.name;
        EXPECT_EQ(p.w.windowCaption(), "Zemlo  -  Fatigue Life Analysis Program");
        for (const char *f : {"frm_Geom", "pic_geom", "frm_dN", "frm_DBox", c.loadingPane})
            EXPECT_TRUE(p.w.visible(f)) << c.name << " " << f;
        for (const char *f : {"pic_CRshow(0)", "pic_CRshow(1)", "CRshow", "cmd_CRbreak", "cmd_CRpause"})
            EXPECT_FALSE(p.w.visible(f)) << c.name << " " << f;
        EXPECT_FALSE(p.resultsShown()) << c.name;
        EXPECT_TRUE(p.w.enabled("mnu_main(3)"));
        EXPECT_TRUE(p.w.enabled("mnu_calculate"));
        EXPECT_FALSE(p.w.enabled("mnu_calculations"));
        // Writing the a-N data is offered for target 1 only, the first case.
        EXPECT_EQ(p.w.enabled("mnu_aN_wrt"), c.writeAn) << c.name;
        EXPECT_TRUE(p.desktop.messages.empty()) << c.name;
    }
}

TEST(InputSequence, CheckInputDataReadsTheStressHistoryOfTheRecord)
{
    Problem p;
    p.s.dataPaths.folder[model::DataKind::Loading] = kDataDir + "/loading/m3/";
    p.s.analysisOptions.loadingKind = model::LoadingKind::History;
    p.s.loadingData.batch = 2;
    // Three points make record 2 count as a complete history; pointsRead must then reach 3 from
    // the data folder, and the drawing call carries the batch number.
    p.s.loadingDatabase.historyPointCount[2] = 3;
    p.d.clickCalculations();
    // Stops the test here if nothing was logged, since back() on an empty vector is undefined.
    ASSERT_FALSE(p.calls.empty());
    EXPECT_EQ(p.calls.back(), "drawStressHistory 2");
    EXPECT_TRUE(p.w.visible("frm_Hist"));
    EXPECT_EQ(p.s.loadingDbState.pointsRead, 3);
    EXPECT_TRUE(p.desktop.messages.empty());
}

// The refusal comes midway: geometry and da/dN diagram are already drawn and stay visible, but the
// panel refresh and the loading pane are not reached.
TEST(InputSequence, CheckInputDataRefusesAnIncompleteLoading)
{
    struct Case {
        int batch;
        float levels;
        int kind;
        bool sound;
    };
    // A History record with spectrum levels but no history points; a history
    // loading without a record; the same with the sound off.
    const Case cases[] = {{2, 4, 1, true}, {0, 0, 1, true}, {7, 0, 2, false}};
    // Batch 2 has 4 levels where kind 1 wants history points, and batch 7 has no levels where kind
    // 2 wants them. Batch 0 means no record is chosen.
    for (const auto &c : cases) {
        Problem p;
        p.s.loadingData.batch = static_cast<int16>(c.batch);
        p.s.loadingDatabase.levelCount[c.batch] = c.levels;
        p.s.analysisOptions.loadingKind = static_cast<int16>(c.kind);
        p.s.uiState.beepOnError = c.sound ? 1 : 0;
        // Set to the hourglass beforehand, so the default pointer at the end shows that the
        // refusal path resets it too.
        p.w.setWindowPointer(MousePointer::Hourglass);
        p.d.clickCalculations();
        ASSERT_EQ(p.desktop.messages.size(), 1u) << c.batch;
        const auto &m = p.desktop.messages[0];
        EXPECT_EQ(m.text, "Sorry, Data Incomplete!");
        EXPECT_EQ(m.title, "Current Data Batch");
        EXPECT_EQ(m.icon, platform::Icon::Error);
        EXPECT_EQ(p.desktop.beeps, c.sound ? 1 : 0);
        std::vector<std::string> calls{"drawGeometry target 1", "drawDaDnDiagram"};
        // With a record there is something to correct, so it is shown and its Next button gets the
        // focus. With batch 0 the database frame stays closed and no control has the focus.
        if (c.batch > 0)
            calls.push_back("showLoadingRecord " + std::to_string(c.batch));
        EXPECT_EQ(p.calls, calls) << c.batch;
        EXPECT_EQ(p.w.visible("frm_Load_Dbase"), c.batch > 0);
        EXPECT_EQ(p.w.focus(), c.batch > 0 ? "Cmd_Load_Db_Next" : "");
        EXPECT_TRUE(p.w.visible("frm_Geom"));
        EXPECT_TRUE(p.w.visible("frm_dN"));
        EXPECT_FALSE(p.w.visible("frm_DBox"));
        EXPECT_EQ(p.w.windowPointer(), MousePointer::Default);
        // Calculate keeps its state when the loading flag says not ready.
        EXPECT_FALSE(p.w.enabled("mnu_calculate"));
    }
}

// Both entry points must beep once each and change nothing while idle is 0, hence two beeps, no
// logged calls and no frames opened.
TEST(InputSequence, DefineProblemAndCheckInputDataRefuseWhileNotIdle)
{
    Problem p;
    p.s.uiState.idle = 0;
    p.d.clickCalculations();
    p.d.ShowAnalysisOptions();
    EXPECT_EQ(p.desktop.beeps, 2);
    EXPECT_TRUE(p.calls.empty());
    EXPECT_FALSE(p.w.visible("frm_dN"));
    EXPECT_FALSE(p.w.visible("frm_analysis"));
}
