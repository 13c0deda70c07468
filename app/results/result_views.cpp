/*
 * Carries out the commands of the results window. Each command checks the program state, sets up
 * menus, captions and visible controls through the window interface, and leaves the drawing,
 * listing and page display to the callbacks in the seams. The kind of analysis splits most
 * commands in two: deterministic runs work with a-N and a-K views, the others with the Monte Carlo
 * results. State that a callback reads, such as the draw target or a chosen file name, has to be
 * stored before the callback is called.
 */
#include "results/result_views.h"

#include "montecarlo/reliability.h"
#include "montecarlo/resultsfile.h"
#include "montecarlo/statistics.h"
#include "platform/files/host.h"
#include "platform/files/textfile.h"
#include "results/anfile.h"
#include "results/mcs_page.h"

#include <filesystem>
#include <stdexcept>

namespace zemlo::results {

using model::ShowMode;

namespace {

// Derives the two enabled flags from the visible ones: a shown item (1) is enabled, while 0 and -1
// both give -1, which leaves the window's present setting alone. So menu(0, 1, 0, 0, 0) enables
// Print Summary and does not touch the enabling of Print Screen.
model::ResultsMenuState menu(model::int16 printScreen, model::int16 printSummary, model::int16 separator,
                       model::int16 openFile, model::int16 numeric)
{
    model::ResultsMenuState m;
    m.printScreen = printScreen;
    m.printScreenEnabled = printScreen == 1 ? 1 : -1;
    m.printSummary = printSummary;
    m.printSummaryEnabled = printSummary == 1 ? 1 : -1;
    m.separator = separator;
    m.openFile = openFile;
    m.numeric = numeric;
    return m;
}

void call(const std::function<void()> &f)
{
    if (f)
        f();
}

bool deterministic(const model::ProgramState &s)
{
    return s.analysisOptions.analysisKind == model::AnalysisKind::Deterministic;
}

const char *mcsFilter(const model::ProgramState &s)
{
    return s.analysisOptions.target == model::AnalysisTarget::CrackGrowth ? kMcsGrowthFilter : kMcsSizeFilter;
}

} // namespace

// Built on the first call and kept until the program ends, so references to its rows stay valid.
// apply() takes only the menu from a row; the commands write showMode themselves, so a new mode
// has to be entered in both places.
const std::vector<ResultViewSpec> &ResultViewTable()
{
    // menu(Print Screen, Print Summary, sepbar1, Open File, Numeric)
    static const std::vector<ResultViewSpec> table = {
        {ResultView::AnDiagram, ShowMode::AnResults, {"pic_diag", "pic_diag1"}, menu(1, 0, 1, 1, 1)},
        {ResultView::AnList, ShowMode::AnResults, {"List1", "Label1"}, menu(0, 1, 0, 0, 0)},
        {ResultView::AkDiagram, ShowMode::AkResults, {"pic_geom"}, menu(1, 0, 1, 0, 1)},
        {ResultView::AkList, ShowMode::AkResults, {"List1", "Label1"}, menu(0, 1, 0, 0, 0)},
        {ResultView::SifList, ShowMode::AkResults, {"List1", "Label1"}, menu(-1, 1, 0, 0, 0)},
        {ResultView::SifDiagram, ShowMode::AkResults, {"pic_geom"}, menu(1, 0, 1, 0, 1)},
        {ResultView::McsPage, ShowMode::McsResults, {"pic_diag", "pic_diag1"}, menu(-1, -1, -1, -1, -1)},
    };
    return table;
}

// Searches by the view field, so the order of the rows is free. An enumerator without a row ends
// in the exception.
const ResultViewSpec &ResultViewOf(ResultView view)
{
    for (const ResultViewSpec &spec : ResultViewTable())
        if (spec.view == view)
            return spec;
    throw std::logic_error("no such result view");
}

// State, window and seams are kept as references and must outlive this object; the idle test is
// stored by value.
ResultViews::ResultViews(model::ProgramState &state, ResultViewsWindow &window, ResultViewsSeams &seams,
                         std::function<bool()> idle)
    : s_(state), w_(window), seams_(seams), idle_(std::move(idle))
{
}

// True means that the caller must return at once. With no idle test set, nothing is refused.
bool ResultViews::refused()
{
    if (!idle_ || idle_())
        return false;
    platform::beepIfSet(s_.uiState.beepOnError);
    return true;
}

void ResultViews::apply(ResultView view)
{
    const ResultViewSpec &spec = ResultViewOf(view);
    w_.applyMenu(spec.menu);
    w_.setCaption("mnu_prt1", "&Results");
}

// Does not ask refused() itself: draw() and openFile() have done so before they call it.
void ResultViews::showCrackGrowthResults()
{
    w_.normalState();
    for (const char *name : {"frm_geom", "cmd_ok", "cmd_cancel", "Label1", "List1"})
        w_.setVisible(name, false);
    for (const char *name : {"Res_probT(0)", "Res_probT(1)", "Res_probT(2)", "Res_prob(0)", "Res_prob(1)"})
        w_.setVisible(name, false);
    apply(ResultView::AnDiagram);
    w_.setVisible("mnu_return", true);
    w_.setCaption("mnu_an_show", "&Open File...");
    w_.setCaption("mnu_an_list", "&Numeric");
    s_.uiState.showMode = ShowMode::AnResults;
    for (const char *name : {"frm_diag", "frm_diag1", "frm_diag2", "frm_rand"})
        w_.setVisible(name, false);
    // The window stays hidden while the diagrams are drawn, with the busy pointer on the main form
    // instead, and appears only when the pictures are complete.
    w_.hide();
    w_.setMainBusy(true);
    call(seams_.drawCrackGrowth);
    for (const char *name : {"pic_diag", "pic_diag1", "frm_diag", "frm_diag1"})
        w_.setVisible(name, true);
    w_.setMainBusy(false);
    w_.setBusy(false);
    w_.showModeless();
}

// While the random panel is visible this command draws nothing and at most moves the focus to the
// distribution fields.
void ResultViews::draw()
{
    if (w_.randomPanelShown()) {
        if (w_.shown())
            w_.focusDistribution();
        return;
    }
    if (refused())
        return;
    if (s_.uiState.showMode == ShowMode::AkResults) {
        w_.hide();
        w_.setBusy(true);
        w_.processEvents();
        showAkView();
        s_.uiState.drawTarget = model::DrawTarget::ResultDiagram;
        if (s_.resultsView.fromANFile)
            call(seams_.drawMaxSif);
        else
            call(seams_.drawSif);
        w_.setBusy(false);
        // Returns only when the window is hidden again, so the busy pointer has to be cleared
        // before it.
        w_.showModal();
    } else {
        showCrackGrowthResults();
    }
    w_.setBusy(false);
}

void ResultViews::showAkView() { apply(ResultView::AkDiagram); }

void ResultViews::numeric()
{
    if (refused())
        return;
    // For an analysis that is not deterministic the same menu item saves the sample to a file
    // instead of listing numbers.
    if (!deterministic(s_)) {
        platform::FileDialogRequest request;
        request.filter = mcsFilter(s_);
        request.folder = s_.resultsView.anFolder;
        const std::string name = platform::host().saveFileDialog(request);
        // An empty name means that no file was chosen; the remembered folder and save name then
        // stay as they were.
        if (name.empty())
            return;
        s_.resultsView.anFolder = std::filesystem::path(name).parent_path().string();
        // SaveMcsResults() is given only the state, so the name must be in it before the call.
        s_.mcsResults.saveName = name;
        montecarlo::SaveMcsResults(s_);
        return;
    }
    w_.setVisible("mnu_an_show", false);
    if (s_.uiState.showMode == ShowMode::AkResults) {
        if (!s_.resultsView.fromANFile) {
            call(seams_.runAnalysisPass);
        } else {
            apply(ResultView::AkList);
            call(seams_.listMaxSif);
        }
        return;
    }
    apply(ResultView::AnList);
    call(seams_.listCrackGrowth);
}

void ResultViews::openFile()
{
    if (refused())
        return;
    auto &rv = s_.resultsView;
    platform::FileDialogRequest request;
    request.folder = rv.anFolder;
    request.filter = deterministic(s_) ? kAnResultsFilter : mcsFilter(s_);
    const std::string name = platform::host().openFileDialog(request);
    const bool an = deterministic(s_);
    // Nothing in the state changes until the choice has passed this check, so a refused file
    // leaves the present results in place.
    if (!platform::readableChoice(name, an ? platform::kAnResultsFile : montecarlo::kMcsResultsFile,
                                  an ? std::string(AnRefusedTitle) : std::string(kMcsTitle)))
        return;
    rv.anFolder = std::filesystem::path(name).parent_path().string();
    if (deterministic(s_)) {
        rv.anFile = name;
        rv.tooManyWarned = 0;
        showCrackGrowthResults();
        return;
    }
    auto &r = s_.mcsResults;
    r.fileName = name;
    r.reliability = 0.999;
    r.lifeToProbability = 0;
    r.fitType = static_cast<std::int16_t>(model::FitType::NoFit);
    r.upperCut = 1e30f;
    r.summaryShown = 0;
    w_.setCaption("Res_prob(1)", "Fit:  No Fit");
    r.sorted = 1;
    r.sampleCount = 0;
    montecarlo::ReadMcsResults(s_);
    // The run's starting level for the sample read: a sample of fewer than 1000 cannot
    // resolve a failure share of 0.001.
    r.reliability = montecarlo::StartingReliability(r.sampleCount);
    // With a negative status the page is not shown again, although the fit and view settings above
    // have already been reset.
    if (s_.runResult.status >= 0) {
        call(seams_.showMcsResults);
        // Comes after the page's own routine, which sets its menu items itself.
        model::ResultsMenuState m;
        m.printSummaryEnabled = 0;
        w_.applyMenu(m);
    }
}

void ResultViews::diagramMouseDown(int button)
{
    if (button != 2)
        return;
    if (refused())
        return;
    if (deterministic(s_)) {
        // Passes -3.4 and anything lower, such as -4.4.
        if (!(s_.resultsView.aNVersion <= -3.4f))
            return;
        w_.setPopupItem(0, "Display a-N", true);
        w_.setPopupItem(1, "Display a-K", true);
        w_.setPopupItem(2, "", false);
        w_.setPopupChecked(0, true);
        w_.setPopupChecked(1, false);
        w_.setPopupChecked(2, false);
        w_.popupDisplay();
        return;
    }
    // The distribution is one of lives only if crack growth is analysed and the run ends at the
    // final crack; otherwise it is one of crack sizes.
    const bool lives = s_.analysisOptions.target == model::AnalysisTarget::CrackGrowth &&
                       s_.runSettings.endCriterion == model::EndCriterion::FinalCrack;
    w_.setPopupItem(0, lives ? "Life Distribution" : "Crack Distribution", true);
    // Without a fit the user can choose between two probability papers; with one, a single plot is
    // offered and the third item is hidden.
    const bool noFit = s_.mcsResults.fitType == static_cast<std::int16_t>(model::FitType::NoFit);
    w_.setPopupItem(1, noFit ? "Probab.Plot: Log-norm" : "Probability Plot", true);
    w_.setPopupItem(2, "Probab.Plot: Weibull", noFit);
    const auto &v = s_.mcsView;
    // Inverse of displayChosen(): plot kind 0 ticks item 0, and otherwise paper 1 ticks item 2 and
    // any other paper item 1.
    const int checked = v.plotKind == 0 ? 0 : v.paper == 1 ? 2 : 1;
    for (int i = 0; i < 3; ++i)
        w_.setPopupChecked(i, i == checked);
    w_.popupDisplay();
}

// The conditions are tested before refused(), so a click that has no pop-up to offer does not
// beep.
void ResultViews::geomMouseDown(int button)
{
    if (button != 2 || !w_.numericShown() || s_.analysisOptions.target >= model::AnalysisTarget::KaDiagram ||
        !(s_.resultsView.aNVersion <= -3.4f))
        return;
    if (refused())
        return;
    w_.setPopupChecked(0, false);
    w_.setPopupChecked(1, true);
    w_.popupDisplay();
}

void ResultViews::displayChosen(int index)
{
    if (refused())
        return;
    if (!deterministic(s_)) {
        auto &v = s_.mcsView;
        v.plotKind = index == 0 ? 0 : 1;
        // Items 1 and 2 give paper 0 and 1. Item 0 gives -1, which diagramMouseDown() does not
        // look at while the plot kind is 0.
        v.paper = static_cast<model::int16>(index - 1);
        const bool growth = s_.analysisOptions.target == model::AnalysisTarget::CrackGrowth;
        w_.setCaption("frm_diag", index == 0 ? (growth ? "Life Distribution" : "Crack Distribution")
                                             : "Probability Plot ");
        call(seams_.showMcsResults);
        return;
    }
    if (index == 1) {
        w_.processEvents();
        showAkView();
        w_.normalState();
        s_.uiState.drawTarget = model::DrawTarget::ResultDiagram;
        w_.setBusy(true);
        w_.setVisible("pic_diag", false);
        w_.setVisible("pic_diag1", false);
        w_.processEvents();
        call(seams_.drawMaxSif);
    } else {
        w_.normalState();
        for (const char *name : {"frm_geom", "cmd_ok", "cmd_cancel", "Label1", "List1"})
            w_.setVisible(name, false);
        apply(ResultView::AnDiagram);
        w_.setVisible("mnu_return", true);
        s_.uiState.showMode = ShowMode::AnResults;
        for (const char *name : {"frm_diag", "frm_diag1", "frm_diag2"})
            w_.setVisible(name, false);
        w_.setBusy(true);
        w_.setVisible("pic_diag", true);
        w_.setVisible("pic_diag1", true);
        call(seams_.drawCrackGrowth);
        for (const char *name : {"pic_diag", "pic_diag1", "frm_diag", "frm_diag1"})
            w_.setVisible(name, true);
    }
    w_.setBusy(false);
}

} // namespace zemlo::results
