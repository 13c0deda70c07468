/*
 * Fills the record of calls through which the main window's frames, its print commands and the
 * second window reach code in other parts. The entries written out here are small lambdas that
 * capture at most a reference to `forms`, and they look up the main window, its controllers or the
 * program state when they run. Drawing calls for panes pass on the state and batch number they are
 * given, while calls without a state argument leave the callee to work from `forms`. The second
 * window's entries also include a map from show mode to the routine that leaves that view.
 */
#include "ui/main_window_bindings.h"

#include "commands/data_services.h"
#include "cracktables/gui/crack_loading_pane.h"
#include "cracktables/gui/table_editor_window.h"
#include "geometry/gui/window_sketch_view.h"
#include "loading/gui/loading_browser.h"
#include "loading/gui/loading_entry.h"
#include "loading/gui/loading_panes.h"
#include "material/dadn_segments.h"
#include "material/gui/material_panes.h"
#include "materialdb/gui/material_db_frame.h"
#include "problem/distribution_panel.h"
#include "ui/distribution_panel_window.h"
#include "reports/gui/show_print_window.h"
#include "reports/gui/sif_list.h"
#include "reports/gui/summary_seams.h"
#include "results/gui/mcs_page_view.h"
#include "ui/result_views_window.h"
#include "ui/form_main.h"
#include "ui/forms.h"
#include "ui/geometry_view_window.h"

namespace zemlo::ui {

// Each call reaches the main window through `forms` when it is made: the
// frames call them only once the window is built, and the window ends them
// with itself.
MainWindowBindings mainWindowBindings(Forms &forms)
{
    MainWindowBindings bindings;
    mainwindow::ProblemSeams &panes = bindings.panes;
    panes.drawGeometry = [&forms](model::ProgramState &state) { geometry::gui::drawGeometryPane(forms, state); };
    panes.drawDaDnDiagram = [&forms](model::ProgramState &s) { material::gui::drawFatiguePane(forms.main(), s); };
    panes.drawCyclicCurve = [&forms](model::ProgramState &s) { material::gui::drawCyclicPane(forms.main(), s); };
    // The seam's signature carries a program state, but the main window's own refresh takes none,
    // so the argument is dropped here.
    panes.refreshMiscellanea = [&forms](model::ProgramState &) { forms.main().refreshMiscellanea(); };
    panes.drawStressHistory = [&forms](model::ProgramState &s, model::int16 b) {
        loading::gui::drawHistoryPane(forms.main(), s, b);
    };
    panes.drawLoadingSpectrum = [&forms](model::ProgramState &s, model::int16 b) {
        loading::gui::drawSpectrumPane(forms.main(), s, b);
    };
    panes.showLoadingPanel = [&forms](model::ProgramState &s) { loading::gui::showLoadingPane(forms.main(), s); };
    panes.showLoadingRecord = [&forms](model::ProgramState &s, model::int16 b) {
        loading::gui::showLoadingRecord(forms.main(), s, b);
    };
    panes.drawCrackLoading = [&forms](model::ProgramState &s) {
        cracktables::gui::drawCrackLoadingPane(forms.main(), s);
    };
    bindings.run.showCrackGrowthResults = [&forms] { showCrackGrowthResults(forms); };
    // Needs no window, so it captures nothing. The result of the check goes straight back to the
    // run that asked for it.
    bindings.run.checkDaDnSegments = [](model::ProgramState &s) { return material::checkDaDnSegments(s); };
    bindings.run.showMcsResults = [&forms] { results::gui::showMcsResults(forms); };
    bindings.run.showSifTable = [&forms] { reports::gui::showSifTable(forms); };
    bindings.show.scaleResultLabels = [&forms](QMainWindow &f) {
        // The cast is unchecked, so this must be called with a FormShow. The layout scale is read
        // at the time of the call, so a later change of scale is followed.
        results::gui::scaleResultLabels(static_cast<FormShow &>(f), forms.state.layoutScale);
    };
    bindings.serveDistributionTables = [&forms](model::ProgramState &) {
        cracktables::gui::serveDistributionTables(forms);
    };
    bindings.frames.closeDataServices = [&forms] { forms.main().dataServicesController().clickCancel(); };
    bindings.frames.chooseDataServices = [&forms](const std::string &name) {
        forms.main().dataServicesController().choose(name);
    };
    bindings.frames.dataServicesFolder = [&forms] { return forms.main().dataServicesController().folder(); };
    bindings.frames.dataServicesFolderChanged = [&forms](const std::string &folder) {
        forms.main().dataServicesController().folderChanged(folder);
    };
    bindings.frames.updateNextButtons = [&forms] { forms.main().problem().UpdateNextButtons(); };
    // Comes before print.drawLoadingDistribution is assigned below, so that assignment stands
    // whatever this call puts into the record.
    reports::gui::installSummarySeams(bindings.print, forms);
    bindings.showCreated = [&forms](FormShow &show) { forms.main().showPrintCommands().bind(show); };
    bindings.show.bindViewControls = [&forms](QMainWindow &show) {
        forms.main().geometryView().bind(static_cast<FormShow &>(show));
    };
    bindings.show.bindPanelControls = [&forms](QMainWindow &show) { forms.main().distributionPanel().bind(show); };
    // The close box, Alt+F4 and Back of form_show end each view as its own
    // Cancel (or Back) does.
    std::map<int, std::function<bool()>> &leave = bindings.show.leaveView;
    leave[model::ShowMode::GeometryView] = [&forms] { return forms.main().geometryView().view().leave(); };
    // The distribution mode leaves through the geometry view as well, not through the
    // random-variable panel. The bool of leave() is handed back unchanged to the code that is
    // closing the window.
    leave[model::ShowMode::Distribution] = [&forms] { return forms.main().geometryView().view().leave(); };
    leave[model::ShowMode::TableEditor] = [&forms] { return cracktables::gui::leaveTableEditor(forms); };
    bindings.drawDistrPdf = [&forms](platform::DrawSurface &paper) {
        forms.main().distributionPanel().panel().drawPlot(paper);
    };
    bindings.drawLoadingDistribution = [&forms](model::ProgramState &st, model::int16 b) {
        loading::gui::drawDistributionPane(forms.main(), st, b);
    };
    // Not the same call as bindings.drawLoadingDistribution above: that one draws the pane for the
    // state and batch it is given, this one draws on the supplied surface from forms.state.
    bindings.print.drawLoadingDistribution = [&forms](platform::DrawSurface &paper) {
        loading::gui::drawDistributionOnPaper(forms.main(), forms.state, paper);
    };
    // The database's distribution tags write back once the panel closes.
    bindings.distributionPanelClosed = [&forms](bool ok) {
        forms.main().materialDatabase().distributionPanelClosed(ok);
    };
    // The record is returned by value, but its lambdas still refer to `forms`, which must
    // therefore outlive the record and every copy made of it.
    return bindings;
}

} // namespace zemlo::ui
