/*
 * Runs the result view commands against a window that only records calls and a scripted host that
 * answers file dialogs and logs requests, messages and beeps. The fixture replaces the drawing,
 * listing and analysis work with callbacks that log their name and, for several of them, set the
 * state that later commands read. A test issues a command, then compares the program state, the
 * call log and the window record with the expected view. Each test gets a fresh fixture, but the
 * steps within a test build on one another, so their order matters.
 */
#include "results/result_views.h"

#include "platform/files/host.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace zemlo;
using results::ResultView;

namespace {

// form_show as a record of what the commands did to it.
struct RecordingWindow : results::ResultViewsWindow {
    bool visible = false, randomPanel = false;
    int focusMoves = 0, modal = 0, modeless = 0, popups = 0;
    // Visibility of the menu entries. The key set also has a job: setVisible looks a name up here
    // to decide whether it means a menu entry or another control.
    std::map<std::string, bool> menu{{"mnu_prt", true},      {"mnu_prt_res", true}, {"sepbar1", true},
                                     {"mnu_an_show", true},  {"mnu_an_list", true}};
    std::map<std::string, bool> enabled{{"mnu_prt", true}, {"mnu_prt_res", true}};
    // Filled only when a control is shown or hidden; a name that was never set reads as false
    // through operator[].
    std::map<std::string, bool> shownControls;
    std::map<std::string, std::string> captions;
    std::map<int, std::pair<std::string, bool>> items;
    std::map<int, bool> checks;
    bool busy = false, mainBusy = false;

    bool shown() override { return visible; }
    bool randomPanelShown() override { return randomPanel; }
    void focusDistribution() override { ++focusMoves; }
    void applyMenu(const model::ResultsMenuState &m) override
    {
        // A negative value leaves the entry as it was, 1 shows it and any other value hides it.
        // With -1 for "sepbar1", for instance, the separator keeps the state the previous view
        // gave it.
        const auto set = [this](const char *n, model::int16 v) {
            if (v >= 0)
                menu[n] = v == 1;
        };
        set("mnu_prt", m.printScreen);
        set("mnu_prt_res", m.printSummary);
        set("sepbar1", m.separator);
        set("mnu_an_show", m.openFile);
        set("mnu_an_list", m.numeric);
        // Enabling follows the same rule as visibility but is kept in its own map, so an entry can
        // be visible and disabled at once.
        if (m.printScreenEnabled >= 0)
            enabled["mnu_prt"] = m.printScreenEnabled == 1;
        if (m.printSummaryEnabled >= 0)
            enabled["mnu_prt_res"] = m.printSummaryEnabled == 1;
    }
    // Reads the entry that applyMenu and setVisible write, so a test can imitate a list view by
    // clearing it directly.
    bool numericShown() override { return menu["mnu_an_list"]; }
    void setCaption(const std::string &n, const std::string &c) override { captions[n] = c; }
    void setVisible(const std::string &n, bool v) override
    {
        if (menu.count(n))
            menu[n] = v;
        else
            shownControls[n] = v;
    }
    void setBusy(bool b) override { busy = b; }
    void setMainBusy(bool b) override { mainBusy = b; }
    void normalState() override {}
    void hide() override { visible = false; }
    void showModeless() override
    {
        visible = true;
        ++modeless;
    }
    // Returns at once, as if the dialog had been opened and closed within the call. The command
    // that follows therefore starts from a hidden window.
    void showModal() override
    {
        ++modal;
        visible = false; // the user closes it
    }
    void processEvents() override {}
    void setPopupItem(int i, const std::string &c, bool v) override { items[i] = {c, v}; }
    void setPopupChecked(int i, bool c) override { checks[i] = c; }
    void popupDisplay() override { ++popups; }
};

// Holds the collaborators and the object under test. Members are built in declaration order and
// destroyed in reverse, so the host must precede its scope, and state, window and seams must
// precede the views built from them.
struct ViewsFixture : ::testing::Test {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    RecordingWindow window;
    results::ResultViewsSeams seams;
    // Read through the lambda at the time of the call, so a test can change it after the views are
    // built.
    bool idle = true;
    std::vector<std::string> called;
    // Built while the seams are still empty; the constructor body fills them afterwards. The tests
    // rely on the views seeing those later assignments.
    results::ResultViews views{state, window, seams, [this] { return idle; }};

    ViewsFixture()
    {
        state.analysisOptions.analysisKind = model::AnalysisKind::Deterministic;
        // Wraps a name and an optional side effect into one callback. The name is logged before
        // the effect runs. Only the pointer is captured, so pass string literals, which outlive
        // the callback.
        const auto record = [this](const char *what, std::function<void()> also = {}) {
            return [this, what, also] {
                called.push_back(what);
                if (also)
                    also();
            };
        };
        // The side effects stand in for state that the real work would leave behind. Without them
        // the next command would choose its branch from stale values.
        seams.drawCrackGrowth = record("drawCrackGrowth", [this] { state.resultsView.fromANFile = true; });
        seams.drawSif = record("drawSif");
        seams.drawMaxSif = record("drawMaxSif", [this] { state.uiState.showMode = model::ShowMode::AkResults; });
        seams.listCrackGrowth = record("listCrackGrowth");
        seams.listMaxSif = record("listMaxSif", [this] { state.uiState.showMode = model::ShowMode::AkResults; });
        seams.runAnalysisPass = record("runAnalysisPass", [this] { state.uiState.showMode = model::ShowMode::AkResults; });
        seams.showMcsResults = record("showMcsResults", [this] { state.uiState.showMode = model::ShowMode::McsResults; });
    }

    // The menu the table gives a view, item by item where it sets one.
    void expectView(ResultView view)
    {
        // Expected values come from the same table the views use, so these checks show that a
        // command reached the right row, not that the row's contents are right.
        const results::ResultViewSpec &spec = results::ResultViewOf(view);
        EXPECT_EQ(state.uiState.showMode, spec.showMode);
        const model::ResultsMenuState &m = spec.menu;
        // Negative entries are skipped, because the table then leaves the item as the previous
        // view had it.
        const auto check = [this](const char *name, model::int16 v) {
            if (v >= 0) {
                EXPECT_EQ(window.menu[name], v == 1) << name;
            }
        };
        check("mnu_prt", m.printScreen);
        check("mnu_prt_res", m.printSummary);
        check("sepbar1", m.separator);
        check("mnu_an_show", m.openFile);
        check("mnu_an_list", m.numeric);
        if (m.printScreenEnabled == 1) {
            EXPECT_TRUE(window.enabled["mnu_prt"]);
        }
        if (m.printSummaryEnabled == 1) {
            EXPECT_TRUE(window.enabled["mnu_prt_res"]);
        }
        // rfind with position 0 is a starts-with test: "pic_diag" and longer names beginning with
        // it are checked, other surfaces are passed over.
        for (const std::string &surface : spec.surfaces)
            if (surface.rfind("pic_diag", 0) == 0) {
                EXPECT_TRUE(window.shownControls[surface]) << surface;
            }
    }
};

} // namespace

// Each command from each view leads to the view the table describes.
TEST_F(ViewsFixture, CommandsLeadToTheViewsOfTheTable)
{
    views.showCrackGrowthResults();
    expectView(ResultView::AnDiagram);
    EXPECT_EQ(window.captions["mnu_prt1"], "&Results");
    EXPECT_EQ(window.captions["mnu_an_list"], "&Numeric");
    EXPECT_EQ(window.modeless, 1);

    views.numeric(); // a-N diagram -> a-N list
    EXPECT_EQ(called.back(), "listCrackGrowth");
    expectView(ResultView::AnList);

    views.draw(); // a-N list -> a-N diagram
    EXPECT_EQ(called.back(), "drawCrackGrowth");
    expectView(ResultView::AnDiagram);

    state.resultsView.aNVersion = -10;
    views.displayChosen(1); // "Display a-K"
    EXPECT_EQ(called.back(), "drawMaxSif");
    expectView(ResultView::AkDiagram);
    EXPECT_FALSE(window.shownControls["pic_diag"]);

    views.numeric(); // a-K diagram -> a-K list
    EXPECT_EQ(called.back(), "listMaxSif");
    expectView(ResultView::AkList);

    views.draw(); // a-K list -> a-K diagram, modal
    EXPECT_EQ(called.back(), "drawMaxSif");
    // The count is cumulative, so 1 also shows that none of the earlier steps opened the window
    // modally.
    EXPECT_EQ(window.modal, 1);
    expectView(ResultView::AkDiagram);

    views.displayChosen(0); // "Display a-N"
    EXPECT_EQ(called.back(), "drawCrackGrowth");
    expectView(ResultView::AnDiagram);

    // The SIF table of the K-a target: Numeric runs the pass, Draw the SIF diagram.
    state.resultsView.fromANFile = false;
    // The drawCrackGrowth callback has just left fromANFile true, and with that value Numeric went
    // to listMaxSif above. Both fields are set by hand to reach the other branch.
    state.uiState.showMode = model::ShowMode::AkResults;
    views.numeric();
    EXPECT_EQ(called.back(), "runAnalysisPass");
    views.draw();
    EXPECT_EQ(called.back(), "drawSif");
    expectView(ResultView::SifDiagram);
    EXPECT_EQ(state.uiState.drawTarget, model::DrawTarget::ResultDiagram);
    EXPECT_FALSE(window.busy);
}

TEST_F(ViewsFixture, RightClicksAndThePopUp)
{
    // Version -3: no pop-up; -4: "Display a-N" checked, "Display a-K" not.
    state.resultsView.aNVersion = -3;
    // Button 2 is the right button, button 1 the left.
    views.diagramMouseDown(2);
    EXPECT_EQ(window.popups, 0);
    state.resultsView.aNVersion = -4;
    views.diagramMouseDown(1); // a left click never
    EXPECT_EQ(window.popups, 0);
    views.diagramMouseDown(2);
    EXPECT_EQ(window.popups, 1);
    EXPECT_EQ(window.items[0], std::make_pair(std::string("Display a-N"), true));
    EXPECT_EQ(window.items[1], std::make_pair(std::string("Display a-K"), true));
    EXPECT_FALSE(window.items[2].second);
    EXPECT_TRUE(window.checks[0]);
    EXPECT_FALSE(window.checks[1]);
    // pic_geom: the a-K diagram shown (Numeric visible), a growth target.
    views.geomMouseDown(1);
    EXPECT_EQ(window.popups, 1);
    views.geomMouseDown(2);
    EXPECT_EQ(window.popups, 2);
    // The check mark has moved from item 0 to item 1, although the version is still -4: the
    // picture clicked decides which item is marked.
    EXPECT_FALSE(window.checks[0]);
    EXPECT_TRUE(window.checks[1]);
    window.menu["mnu_an_list"] = false; // a list is shown
    views.geomMouseDown(2);
    EXPECT_EQ(window.popups, 2);

    // The Monte Carlo page: exactly one check mark, whatever came before.
    state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    state.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
    state.mcsResults.fitType = static_cast<std::int16_t>(model::FitType::NoFit);
    // The index passed to displayChosen and the one item that must carry the check mark
    // afterwards.
    struct Case {
        int chosen;
        int checked;
    };
    for (const Case &c : {Case{2, 2}, Case{0, 0}, Case{1, 1}}) {
        // All three marks start out set, so the pop-up has to clear two of them itself. For choice
        // 2, items 0 and 1 must turn false while 2 stays true.
        window.checks = {{0, true}, {1, true}, {2, true}};
        views.displayChosen(c.chosen);
        EXPECT_EQ(called.back(), "showMcsResults");
        views.diagramMouseDown(2);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(window.checks[i], i == c.checked) << c.chosen << " " << i;
    }
    // These values belong to the last case, choice 1. With no fit, item 1 names the log-normal
    // paper and item 2 is offered as well; with the Weibull fit below, one general plot item
    // remains.
    EXPECT_EQ(window.items[0].first, "Life Distribution");
    EXPECT_EQ(window.items[1].first, "Probab.Plot: Log-norm");
    EXPECT_TRUE(window.items[2].second);
    EXPECT_EQ(state.mcsView.paper, 0);
    state.mcsResults.fitType = static_cast<std::int16_t>(model::FitType::Weibull);
    views.diagramMouseDown(2);
    EXPECT_EQ(window.items[1].first, "Probability Plot");
    EXPECT_FALSE(window.items[2].second);
    // Going back to item 0 changes paper from 0 to -1, so -1 goes with the life distribution and
    // not with a plot paper.
    views.displayChosen(0);
    EXPECT_EQ(state.mcsView.paper, -1);
    EXPECT_EQ(window.captions["frm_diag"], "Life Distribution");
}

TEST_F(ViewsFixture, OpenFileAndNumericDialogs)
{
    // A deterministic Open File: the a-N view of the chosen file, the
    // warning flag cleared, the folder kept for the window's dialogs.
    const std::string file = std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro";
    // Set beforehand so that the change to 0 can be seen.
    state.resultsView.tooManyWarned = 1;
    desktop.openAnswers = {file};
    views.openFile();
    ASSERT_EQ(desktop.openRequests.size(), 1u);
    EXPECT_EQ(desktop.openRequests[0].filter, "a-N Results(*.pro)|*.pro");
    EXPECT_EQ(state.resultsView.anFile, file);
    EXPECT_EQ(state.resultsView.tooManyWarned, 0);
    EXPECT_EQ(state.resultsView.anFolder, std::string(ZEMLO_TEST_DATA_DIR) + "/results");
    EXPECT_EQ(called.back(), "drawCrackGrowth");
    desktop.openAnswers = {""}; // cancelled: nothing changes
    // Emptied here and not again in this test, so each later check for an empty log covers all the
    // steps since this point.
    called.clear();
    views.openFile();
    EXPECT_TRUE(called.empty());
    // The second dialog starts in the folder kept from the first file.
    EXPECT_EQ(desktop.openRequests[1].folder, std::string(ZEMLO_TEST_DATA_DIR) + "/results");
    // A named pipe is refused at once with a message naming it; the file
    // and folder shown stay.
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time from colliding on one name.
    const fs::path pipe = fs::temp_directory_path() / ("zemlo-views-" + std::to_string(::getpid()) + ".pro");
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here.
    // The refusal must come before such an open, or the test would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    desktop.openAnswers = {pipe.string()};
    views.openFile();
    // Removed before the checks, so a failing assertion that leaves the test early does not leave
    // the pipe behind.
    fs::remove(pipe);
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(state.resultsView.anFile, file);
    EXPECT_EQ(state.resultsView.anFolder, std::string(ZEMLO_TEST_DATA_DIR) + "/results");
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back().text, "Not a file that can be read (a named pipe)\n" + pipe.string());
    EXPECT_EQ(desktop.messages.back().title, "  a-N Results");

    // A probabilistic Numeric always saves: "*.ppr" only for crack growth.
    state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    for (auto target : {model::AnalysisTarget::CrackGrowth, model::AnalysisTarget::TolerableCrack}) {
        state.analysisOptions.target = target;
        // Set again in each round so that both targets start Numeric from the same view.
        state.uiState.showMode = model::ShowMode::AnResults;
        desktop.saveAnswers = {""};
        views.numeric();
        EXPECT_EQ(desktop.saveRequests.back().filter, target == model::AnalysisTarget::CrackGrowth
                                                           ? "MCS-Results (*.ppr)|*.ppr"
                                                           : "MCS-Results (*.kpr)|*.kpr");
    }
    EXPECT_TRUE(called.empty());

    // A saved Monte Carlo file that fails to read is not shown; the reset
    // values stay.
    state.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
    // Both values differ from the reset values, so finding 0.999 and 1e30f afterwards proves that
    // the reset ran.
    state.mcsResults.reliability = 0.5;
    state.mcsResults.upperCut = 5;
    // This is the a-N file from above, given as the answer to a dialog that asks for "*.ppr",
    // which makes the read fail.
    desktop.openAnswers = {file};
    views.openFile();
    EXPECT_EQ(desktop.openRequests.back().filter, "MCS-Results (*.ppr)|*.ppr");
    EXPECT_DOUBLE_EQ(state.mcsResults.reliability, 0.999);
    // The literal must stay a float: 1e30f widened to double is not equal to 1e30, and this
    // comparison is exact.
    EXPECT_EQ(state.mcsResults.upperCut, 1e30f);
    EXPECT_EQ(state.mcsResults.fitType, static_cast<std::int16_t>(model::FitType::NoFit));
    EXPECT_EQ(window.captions["Res_prob(1)"], "Fit:  No Fit");
    EXPECT_EQ(state.mcsResults.sorted, 1);
    EXPECT_LT(state.runResult.status, 0);
    EXPECT_TRUE(called.empty());
}

// Draw with the random-variable panel only moves the focus (nothing when the
// window is hidden).
TEST_F(ViewsFixture, DrawWithTheRandomVariablePanel)
{
    window.randomPanel = true;
    views.draw();
    // The window is still hidden at this point; the same call moves the focus once visible is set.
    EXPECT_EQ(window.focusMoves, 0);
    window.visible = true;
    idle = false; // allowed even during a run
    views.draw();
    EXPECT_EQ(window.focusMoves, 1);
    EXPECT_TRUE(called.empty());
}

// While a run is going or paused the commands beep and change nothing.
TEST_F(ViewsFixture, APausedRunRefusesTheCommands)
{
    idle = false;
    state.resultsView.aNVersion = -10;
    state.growthLoop.cycles = 12345;
    state.crack.depth = 2.5;
    // An answer is ready, so the empty request list below shows that the command stopped before
    // the dialog.
    desktop.openAnswers = {std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro"};
    views.openFile();
    views.numeric();
    views.draw();
    views.diagramMouseDown(2);
    views.geomMouseDown(2);
    views.displayChosen(1);
    EXPECT_TRUE(called.empty());
    EXPECT_TRUE(desktop.openRequests.empty());
    EXPECT_EQ(window.popups, 0);
    // One beep for each of the six commands above.
    EXPECT_EQ(desktop.beeps, 6);
    EXPECT_EQ(state.growthLoop.cycles, 12345);
    EXPECT_EQ(state.crack.depth, 2.5);
    state.uiState.beepOnError = 0;
    views.numeric();
    // With beepOnError at 0 the refusal is silent, so the count stays at 6.
    EXPECT_EQ(desktop.beeps, 6);
}
