/*
 * Builds the program's main window, its menus, frames and panes, and turns the user's commands
 * there into changes of the shared program state. The constructor lays the controls out for a
 * window of 12000 by 9000 twips and creates the controllers that work on them; load() then fits
 * the window to the screen, sets the defaults, reads the settings, scales the frames and shows the
 * window. Opening a job, switching units and choosing colours write to forms_.state first and
 * reach the panes through callbacks or repainting. Controls are found by object name, so the names
 * given while building are what the rest relies on. Closing goes through closeEvent, which may
 * refuse.
 */
#include "ui/form_main.h"
#include "ui/geometry_view_window.h"
#include "ui/distribution_panel_window.h"
#include "commands/gui/data_services_frame.h"
#include "commands/gui/print_window.h"
#include <QCoreApplication>

#include "cracktables/gui/crack_loading_pane.h"
#include "cracktables/gui/table_editor_window.h"
#include "geometry/gui/geometry_frame_window.h"
#include "geometry/gui/window_sketch_view.h"
#include "layout/frames.h"
#include "layout/gui/scaling_window.h"
#include "layout/scaling.h"
#include "loading/gui/loading_browser.h"
#include "loading/gui/loading_entry.h"
#include "loading/gui/loading_panes.h"
#include "material/dadn_segments.h"
#include "material/gui/fatigue_pane.h"
#include "material/gui/material_panes.h"
#include "materialdb/gui/material_db_frame.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/files/host.h"
#include "problem/gui/miscellanea_frame.h"
#include "problem/gui/problem_window.h"
#include "run/gui/run_frames.h"
#include "results/gui/an_view.h"
#include "ui/result_views_window.h"
#include "results/gui/mcs_page_view.h"
#include "reports/gui/show_print_window.h"
#include "reports/gui/sif_list.h"
#include "reports/gui/summary_seams.h"
#include "shell/colours.h"
#include "commands/jobopen.h"
#include "shell/startup.h"
#include "shell/startup_hooks.h"
#include "units/units.h"
#include "platform/gui/build.h"
#include "ui/form_about.h"
#include "ui/form_show.h"
#include "ui/forms.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace zemlo::ui {

using namespace platform::gui;
using platform::gui::PictureBox;

namespace {

// Bold caption font that frame() uses unless a caller passes another, as the Windows frame inside
// the Colors frame does.
const Font paneCaption{"MS Sans Serif", 9.75f, true};

// A frame that a frame above it covers (the Data Services frame under the
// database frame its browse opened) takes no key nor click while one of
// those is up: its Alt+letters would answer beside the upper frame's own.
// The focus, when it was inside, goes to the window's quiet control first,
// so that no box of the window takes it on the way.
class InertBeneath : public QObject {
public:
    // The covered frame is the parent of this object, so Qt deletes the filter with it and nobody
    // has to keep a pointer. The frames above are used without a null check and must already be
    // built.
    InertBeneath(QWidget *beneath, std::vector<QWidget *> above, std::function<QWidget *()> quiet)
        : QObject(beneath), beneath_(beneath), above_(std::move(above)), quiet_(std::move(quiet))
    {
        for (QWidget *w : above_)
            w->installEventFilter(this);
    }

    // ShowToParent and HideToParent are sent when a frame is itself shown or hidden, even while
    // the main window is not on screen, which matches the isHidden() test in update(). Returning
    // false lets the frame handle the event as usual.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
            update();
        return false;
    }

private:
    void update()
    {
        // One open frame is enough to cover. With both frames up, closing the first leaves covered
        // true, and the frame beneath stays disabled until the second closes too.
        const bool covered = std::any_of(above_.begin(), above_.end(), [](QWidget *w) { return !w->isHidden(); });
        // Nothing to do when the state already fits: for a covered frame that is disabled,
        // isEnabledTo gives false, its negation true, and both sides agree. The test is against
        // the parent, so a disabled window further up does not count as this frame's own state.
        if (covered == !beneath_->isEnabledTo(beneath_->parentWidget()))
            return;
        // The focus has to leave before setEnabled below: Qt passes the focus of a control being
        // disabled on to the next one in the tab order, which would be a box of the window.
        if (covered) {
            QWidget *focus = beneath_->window()->focusWidget();
            if (focus && beneath_->isAncestorOf(focus)) {
                // The quiet control is asked for at this moment, since which one is visible
                // changes. If there is none, or it lies inside the frame about to be disabled, the
                // focus is just dropped.
                if (QWidget *q = quiet_ ? quiet_() : nullptr; q && !beneath_->isAncestorOf(q))
                    platform::gui::giveWindowFocus(q);
                else
                    focus->clearFocus();
            }
        }
        // Disabling the frame disables its children with it. On enabling again, a child that was
        // disabled on its own account stays so, because Qt keeps that state apart from the one
        // inherited.
        beneath_->setEnabled(!covered);
    }

    QWidget *beneath_;
    std::vector<QWidget *> above_;
    // Called each time the focus must move, not once at construction, and may be empty.
    std::function<QWidget *()> quiet_;
};
const Font sans{"MS Sans Serif", 8.25f};

// Position and size are design twips relative to the parent, so a frame inside another one counts
// from the corner of the outer frame.
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, float l, float t, float w, float h,
                 Font font = paneCaption)
{
    auto *g = add<QGroupBox>(parent, name, l, t, w, h, font);
    g->setTitle(caption);
    return g;
}

QLineEdit *box(QWidget *parent, const QString &name, float l, float t, float w, float h, const QString &text = {})
{
    auto *e = add<QLineEdit>(parent, name, l, t, w, h, sans);
    e->setText(text);
    return e;
}

QLabel *label(QWidget *parent, const QString &name, float l, float t, float w, float h, const QString &text,
              Font font = sans)
{
    auto *e = add<QLabel>(parent, name, l, t, w, h, font);
    e->setText(text);
    return e;
}

QPushButton *button(QWidget *parent, const QString &name, float l, float t, float w, float h, const QString &text)
{
    auto *b = add<QPushButton>(parent, name, l, t, w, h, sans);
    b->setText(text);
    return b;
}

} // namespace

// The order of the steps matters. build() makes the frames before the pane builders and
// controllers that look for them; problem_ comes before geometryFrame_, which is given its mirror,
// and geometryView_ before the random-variable panel, which shares its view. Bindings are kept in
// bindings_ and copied from there into each controller's seams.
FormMain::FormMain(Forms &forms, MainWindowBindings bindings, QWidget *parent)
    : QMainWindow(parent), forms_(forms), bindings_(std::move(bindings))
{
    // The eight members of the layout's scaling rule, in their order.
    for (const layout::ScalingMember &m : layout::scalingMembers())
        scalingProcedures.push_back([run = m.run](FormMain &f) {
            // Both the target and the factors are taken when the procedure runs, not when it is
            // stored here. load() can therefore compute layoutScale later and still have the
            // current value used. The member's function is copied into the lambda, as the loop
            // variable is gone by then.
            layout::gui::WidgetScalingTarget target(&f);
            run(f.forms_.state.layoutScale, target);
        });
    setObjectName("form_main");
    setWindowTitle(QStringLiteral("Zemlo  -  Fatigue Life Analysis Program"));
    client_ = new QWidget(this);
    client_->setObjectName("form_main_client");
    setCentralWidget(client_);
    buildMenus();
    build();
    material::gui::buildMaterialPanes(*this, forms_.state);
    material::gui::bindFatiguePane(*this, forms_.state);
    loading::gui::buildLoadingPanes(*this);
    loading::gui::buildLoadingBrowser(*this, forms_.state);
    cracktables::gui::buildCrackLoadingPane(*this);
    // Design size.
    setTwGeometry(this, 0, 0, 12000, 9000);
    problem_ = std::make_unique<problem::gui::ProblemWindow>(forms_.state, windowModel, seams, this, client_);
    // The size of the panel window is passed as a function, so the frame gets the client area as
    // it is at each call rather than the design size.
    miscellaneaFrame_ = new problem::gui::MiscellaneaFrame(
        client_, forms_.state, miscellanea,
        [this] { return mainwindow::PanelWindow{clientWidthTwips(), clientHeightTwips()}; }, windowModel);
    // The problem routines and the Miscellanea frame work on the same model, which is a member of
    // this window; a caption set through one is what the other reads.
    problem().miscellanea = &miscellanea;
    // The panes' seams; the run and Data Services frames below add theirs.
    seams = bindings_.panes;
    // Created after the assignment to seams above, because that assignment replaces the whole set
    // and would wipe out entries the run and data frames had added.
    runFrames_ = new run::gui::RunFrames(*this, forms_);
    runFrames_->seams = bindings_.run;
    dataServices_ = new commands::gui::DataServicesFrame(*this, forms_.state);
    dataServices_->services().seams().serveDistributionTables = bindings_.serveDistributionTables;
    frameSeams = bindings_.frames;
    printWindow_ = new commands::gui::PrintWindow(*this, forms_);
    printWindow_->seams.printSummary = bindings_.print.printSummary;
    printWindow_->seams.writeSummaryFile = bindings_.print.writeSummaryFile;
    showPrint_ = new reports::gui::ShowPrintCommands(*printWindow_, forms_);
    // Asking forms_.show() for the second window loads it, so the test comes first and a window
    // not yet loaded is left alone.
    if (forms_.showLoaded())
        showPrint_->bind(forms_.show());
    geometryFrame_ = std::make_unique<geometry::gui::GeometryFrameWindow>(*this, forms_, problem_->mirror());
    geometryView_ = std::make_unique<GeometryViewWindow>(forms_, *this);
    distributionPanel_ =
        std::make_unique<DistributionPanelWindowBinding>(*this, geometryView_->view(), *geometryView_);
    showPrint_->views.drawDistrPdf = bindings_.drawDistrPdf;
    loading::gui::bindLoadingEntry(*this, forms_.state);
    geometryFrame_->frame().geometrySeams.drawLoadingDistribution = bindings_.drawLoadingDistribution;
    printWindow_->seams.drawLoadingDistribution = bindings_.print.drawLoadingDistribution;
    materialDb_ = new materialdb::gui::MaterialDbFrame(*this, forms_.state);
    distributionPanel_->panel().closed = bindings_.distributionPanelClosed;
    // The dialog frames lie above the panes they cover (the previews above
    // the loading database), the title labels of the window background
    // beneath everything.
    for (const char *name : {"frm_analysis", "frm_geometry", "frm_data_serv", "frm_Load_Dbase", "frm_Fatigue_Dbase",
                             "frm_settings", "Frm_MCS_opt", "frm_wrt_freq", "frm_HistSH", "frm_SpectrSH",
                             "frm_DistrSH"})
        if (QWidget *frame = control(name))
            frame->raise();
    for (QLabel *title : titles_)
        title->lower();
    // The returned object needs no variable: it belongs to the Data Services frame. The quiet
    // control is the Miscellanea picture while it can be seen, otherwise the empty client area,
    // neither of which is an entry box.
    new InertBeneath(control("frm_data_serv"), {control("frm_Fatigue_Dbase"), control("frm_Load_Dbase")}, [this] {
        QWidget *panel = control("pic_DBox");
        return panel && panel->isVisible() ? panel : client_;
    });
    // A click on the bare window background puts the about box and the second window away. They
    // are hidden rather than closed, and the loaded tests keep the click from creating a window
    // just to hide it.
    events(client_).click = [this] {
        if (forms_.aboutLoaded())
            forms_.about().hide();
        if (forms_.showLoaded())
            forms_.show().hide();
        show();
    };
}

// The panel frame goes first: it unhooks itself from the models that die with the window.
// The second window's bindings are this window's own (bindings_), and every form_show holding a
// copy is a child of this window, deleted with it, and calls none of them while it is deleted.
FormMain::~FormMain()
{
    setProperty(kDestroying, true);
    // The frame is a child widget, so Qt would delete it in the base class destructor, when the
    // members of this class, among them the miscellanea model, are already gone. Deleting it here
    // also takes it off the child list, so it is not deleted twice.
    delete miscellaneaFrame_;
}

// These accessors pass straight through to controllers the constructor creates, without testing
// the pointers; they hold from the point where the controller concerned has been made.
problem::ProblemDefinition &FormMain::problem() { return problem_->routines(); }
platform::gui::ProgramWindows &FormMain::windows() { return forms_; }
commands::DataServices &FormMain::dataServicesController() { return dataServices_->services(); }
void FormMain::showDataFolder(const std::string &folder) { dataServices_->showFolder(folder); }
run::RunSession &FormMain::runSession() { return runFrames_->session(); }
mainwindow::gui::RunWindowSeams &FormMain::runSeams() { return runFrames_->seams; }
engine::PassView &FormMain::passView() { return runFrames_->passView(); }
platform::gui::PopupMenu &FormMain::displayMenu() { return miscellaneaFrame_->popDisp(); }

// Items are registered under names that action() finds again later. Those connected here act at
// once; the others are just created and named, and load() disables by name the ones that need
// input data. Renaming an item therefore means changing the name at each lookup as well.
void FormMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *file = addMenu(bar, arrayName("mnu_main", 0), "&File");
    const char *fileItems[] = {"&Open...", "&Save...", "&Exit"};
    for (int i = 0; i < 3; ++i) {
        // The position in the list is the command number given to clickStart(): 0 opens, 1 saves
        // and 2 exits.
        QAction *item = addItem(file, arrayName("mnu_start", i), fileItems[i]);
        // Open and Save take the entry being edited first: the job saved is
        // the one the boxes show, and an open rewrites every box.
        if (i < 2)
            platform::gui::onCommand(item, this, [this, i] { clickStart(i); });
        else
            connect(item, &QAction::triggered, this, [this, i] { clickStart(i); });
    }

    // The analysis entries get their names and captions here and no handler of their own in this
    // function.
    QMenu *analysis = addMenu(bar, arrayName("mnu_main", 1), "&Analysis");
    addItem(analysis, "mnu_target", "Define &Problem...");
    addItem(analysis, "mnu_geometry", "&Geometry...");
    addItem(analysis, "mnu_fatigue", "&Material Data...");
    addItem(analysis, "mnu_loading", "&Loading Data...");
    addItem(analysis, "mnu_crack_load", "&Crack Loading...");

    QMenu *settings = addMenu(bar, arrayName("mnu_main", 2), "S&ettings");
    platform::gui::onCommand(addItem(settings, "mnu_settings", "&Colors..."), this, [this] { openColours(); });
    QMenu *units = addSubmenu(settings, "mnu_UN", "&Units");
    QAction *si = addItem(units, arrayName("mnu_units", 0), "S&I");
    QAction *us = addItem(units, arrayName("mnu_units", 1), "&US");
    si->setCheckable(true);
    us->setCheckable(true);
    // No action group ties the two entries together, so checking one does not clear the other.
    // showUnitCheckMarks() sets both marks, and the SI mark set here matches the state load()
    // assumes until the settings say US.
    si->setChecked(true);
    // The entry being edited is taken in the units it was typed in, then
    // shown in the new ones.
    platform::gui::onCommand(si, this, [this] { clickUnits(0); });
    platform::gui::onCommand(us, this, [this] { clickUnits(1); });
    QMenu *tips = addSubmenu(settings, "mnu_tip", "&Tip Text");
    // The loop index is the tool tip mode as well as the array index of the entry, which is how
    // load() finds the entry to check from the mode in the settings.
    for (int i = 0; i < 2; ++i) {
        QAction *item = addItem(tips, arrayName("mnu_tool", i), i == 0 ? "&Show" : "&Hide");
        item->setCheckable(true);
        // The visible panes set or clear their tool tips.
        connect(item, &QAction::triggered, this, [this, i] { printWindow_->tipText(i); });
    }
    settings->addSeparator();
    connect(addItem(settings, "mnu_save_settings", "&Save Settings"), &QAction::triggered, this,
            [this] { startupHooks.writeSettings(forms_.state); });

    QMenu *run = addMenu(bar, arrayName("mnu_main", 3), "&Run");
    addItem(run, "mnu_calculations", "Check/Change &Input Data...");
    addItem(run, "mnu_calculate", "&Calculate");
    QMenu *writeAn = addSubmenu(run, "mnu_aN_wrt", "&Write a-N ");
    QAction *toFile = addItem(writeAn, arrayName("mnu_aN_write", 0), "to &File...");
    toFile->setCheckable(true);
    addItem(writeAn, arrayName("mnu_aN_write", 1), "set Fre&quency...");

    QMenu *result = addMenu(bar, arrayName("mnu_main", 4), "Resul&t");
    addItem(result, "mnu_aN_op", "&Open File ...");
    QMenu *mcs = addSubmenu(result, "mnu_MCSres", "Monte &Carlo Results");
    addItem(mcs, arrayName("mnu_MCSres_LO", 0), "Show &Last");
    addItem(mcs, arrayName("mnu_MCSres_LO", 1), "&Open File...");
    result->addSeparator();
    QMenu *printScreen = addSubmenu(result, "mnu_form", "Print &Screen");
    addItem(printScreen, arrayName("mnu_snap", 0), "to &Printer");
    addItem(printScreen, arrayName("mnu_snap", 1), "to &File...");
    QMenu *printSummary = addSubmenu(result, "mnu_prnsum", "Print Su&mmary");
    addItem(printSummary, arrayName("mnu_pdoc", 0), "to &Printer");
    addItem(printSummary, arrayName("mnu_pdoc", 1), "to &File...");
    addItem(result, "mnu_prnopt", "Print Set&up...");

    QMenu *screen = addMenu(bar, arrayName("mnu_main", 5), "&Screen");
    addItem(screen, "mnu_CopyScreen", "&Copy Screen to Printer");

    QMenu *help = addMenu(bar, arrayName("mnu_main", 6), "&Help");
    connect(addItem(help, "mnu_hlp_cont", "&Contents..."), &QAction::triggered, this,
            [] { shell::showHelpContents(QCoreApplication::applicationDirPath().toStdString()); });
    connect(addItem(help, "mnu_about", "&About ZEMLO..."), &QAction::triggered, this,
            [this] { forms_.about().showAbout(); });
}

void FormMain::build()
{
    // Title block on the form itself.
    struct Title { const char *text; float top, width, height; Font font; };
    // Left is computed from the width to centre each title in the 12000 wide design window: the
    // first is 4800 wide and starts at 3600, the third is 7200 wide and starts at 2400.
    // centreTitles() does the same for the real width later.
    const Title titles[4] = {
        {"Zemlo", 2400, 4800, 1200, {"Arial", 48, true, true}},
        {"Version 1.0", 3700, 3000, 375, {"Arial", 12, true}},
        {"Fatigue Life Analysis Program", 4300, 7200, 600, {"Arial", 20, true}},
        {"Linear-Elastic Fracture Mechanics", 5000, 6000, 450, {"Arial", 14}},
    };
    for (int i = 0; i < 4; ++i) {
        titles_[i] = label(client_, QString("Label%1").arg(i + 1), (12000 - titles[i].width) / 2, titles[i].top,
                           titles[i].width, titles[i].height, titles[i].text, titles[i].font);
        titles_[i]->setAlignment(Qt::AlignCenter);
    }
    buildFrames();
    buildColoursFrame();
    // The frames paint their own background over the title block beneath them.
    for (QGroupBox *g : client_->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
        g->setAutoFillBackground(true);
}

// Builds the frames with their design positions, each hidden until a command or a job needs it.
// Several overlap on purpose, such as the loading panes that share one place, and the code showing
// one has to hide the others. Names must keep their exact spelling and case: some lookups skip a
// missing control silently, others use the result at once.
void FormMain::buildFrames()
{
    QWidget *c = client_;
    // Analysis Options.
    auto *analysis = frame(c, "frm_analysis", "Analysis Options", 1250, 1150, 9550, 5125);
    frame(analysis, "frm_anal_target", "Target", 130, 480, 1815, 2055);
    frame(analysis, "frm_anal_law", "FCG Eqn.", 130, 2640, 1650, 2280);
    frame(analysis, "frm_anal_loading", "Loading", 2185, 480, 1455, 1695);
    auto *loadopt = frame(analysis, "frm_anal_loadopt", "Loading Opt.", 3885, 480, 1575, 1695);
    auto *rnf = add<QRadioButton>(loadopt, "chk_rnf_cyc", 120, 720, 1335, 255, sans);
    rnf->setText("RNF Cycles");
    auto *equ = add<QRadioButton>(loadopt, "chk_equ_stress", 120, 1080, 1335, 255, sans);
    equ->setText("Equiv. Stress");
    auto *cg = frame(analysis, "frm_anal_CG", "Crack Growth", 5695, 480, 1955, 1695);
    add<QCheckBox>(cg, "Chk_JX", 120, 1320, 1695, 255, sans)->setText("JX Model");
    frame(analysis, "frm_anal_probab", "Analysis", 2555, 2460, 4595, 690);
    frame(analysis, "frm_anal_resid", "Resid.Stress", 7890, 480, 1455, 1335);
    frame(analysis, "frm_anal_mean", "Mean Stress", 7890, 2160, 1455, 1335);
    label(analysis, arrayName("select_option", 2), 2725, 4440, 4100, 255, "Select the desired analysis option ...");
    button(analysis, "cmd_analysis_next", 2925, 4680, 1095, 375, "Next ");
    button(analysis, "cmd_analysis_done", 4225, 4680, 1095, 375, "&OK");
    button(analysis, "cmd_analysis_cancel", 5525, 4680, 1095, 375, "&Cancel");
    analysis->hide();

    // Data Services.
    auto *data = frame(c, "frm_data_serv", "Data Services", 2250, 1150, 7500, 4695);
    frame(data, "frm_data_do", "Action", 240, 720, 3075, 2535);
    frame(data, "frm_cr_do", "Action", 240, 720, 1455, 1695);
    frame(data, "frm_cr_type", "Type", 1800, 720, 1695, 1695);
    auto *path = frame(data, "frm_data_path", "Path", 4725, 720, 2535, 2535);
    auto *dir = add<QListWidget>(path, "Dir1", 120, 360, 2295, 2055, sans);
    // The folder is kept as a property beside the visible list entry; load() reads this property,
    // not the text, when it fills in the startup environment.
    dir->setProperty("path", QDir::currentPath());
    dir->addItem(QDir::currentPath());
    label(data, arrayName("select_option", 1), 2002, 3480, 3495, 255, "Select the desired operation ...");
    button(data, "cmd_data_next", 1980, 3960, 1095, 375, "&Next ");
    button(data, "cmd_data_do", 3230, 3960, 1095, 375, "&OK");
    button(data, "cmd_data_cancel", 4500, 3960, 1095, 375, "&Cancel");
    data->hide();

    // The two databases.
    auto *loadDb = frame(c, "frm_Load_Dbase", "Loading Database", 2250, 1150, 7500, 6250);
    frame(loadDb, "frm_HistSH", "History", 240, 3600, 2295, 1455);
    frame(loadDb, "frm_SpectrSH", "Spectrum", 2640, 3600, 2295, 1455);
    frame(loadDb, "frm_DistrSH", "Distribution", 5040, 3600, 2295, 1455);
    loadDb->hide();
    frame(c, "frm_Fatigue_Dbase", "Material Database", 1250, 1150, 9500, 5500)->hide();

    // Component and Crack Geometry.
    auto *geometry = frame(c, "frm_geometry", "Component and Crack Geometry", 1470, 1150, 9060, 5652);
    struct Inner { const char *name; const char *caption; float l, t, w, h; };
    // The two corner frames carry their array index inside the name, in the same form arrayName()
    // produces, so they can be looked up by name and index like the other control arrays.
    const Inner inner[] = {
        {"frm_geom1", "", 360, 360, 8292, 615},        {"frm_plate", "Crack", 2040, 1080, 1572, 2150},
        {"frm_embed", "Crack", 360, 1080, 1452, 1095}, {"frm_cyl", "Crack", 3840, 1080, 1332, 1095},
        {"frm_cyl1", "", 3840, 2070, 1332, 1800},      {"frm_weld", "Crack", 5400, 1080, 1572, 2150},
        {"frm_stand", "Crack", 7200, 1080, 1452, 1095}, {"frm_corner(0)", "", 2040, 3120, 1572, 975},
        {"frm_corner(1)", "", 360, 3120, 1695, 1335},  {"frm_weld1", "", 5400, 3120, 1572, 972},
    };
    for (const auto &i : inner)
        frame(geometry, i.name, i.caption, i.l, i.t, i.w, i.h);
    label(geometry, "select_geometry", 2640, 4440, 3800, 255, "Select the desired crack geometry ...");
    geometry->hide();

    // Monte Carlo options and the a-N results frame.
    auto *mcs = frame(c, "Frm_MCS_opt", "MCS Options", 3958, 2860, 4085, 3035);
    // The text here is a first filling: load() replaces it, and the one of txt_wrt, with 10000.
    box(mcs, "No_simult", 2400, 480, 1095, 285, "1000");
    mcs->hide();
    auto *wrt = frame(c, "frm_wrt_freq", "Crack Growth Results", 4010, 3000, 3970, 2410);
    label(wrt, "Label40", 240, 600, 2055, 255, "Write frequency [cyc]:");
    box(wrt, "txt_wrt", 2400, 570, 1215, 285, "1000");
    wrt->hide();

    // Data panes.
    auto *dN = frame(c, "frm_dN", "Material:  Fatigue  Data", 120, 120, 5655, 4335);
    auto *picDn = add<PictureBox>(dN, "Pic_dN", 120, 300, 5415, 2535);
    // The six boxes stand side by side at a pitch of 900 with a width of 855: the first starts at
    // 240, the last at 4740 and ends at 5595, just inside the frame's 5655. A wider box or a
    // seventh one would not fit.
    const char *materialBoxes[] = {"dNCt", "dNnt", "dNrt", "dNKct", "dNktht", "dnGamt"};
    for (int i = 0; i < 6; ++i)
        box(dN, materialBoxes[i], 240 + 900.0f * i, 2955, 855, 285);
    // The distribution tags grow and shrink with their captions ({L20} is
    // wider than {-}): the window mirror sizes them to each caption it writes.
    for (int i = 0; i < 9; ++i)
        label(dN, arrayName("dN_distr", i), 240 + 600.0f * i, 3300, 495, 240, "")->setProperty("autoSize", true);
    label(dN, arrayName("dN_CGlaw", 0), 240, 3600, 1095, 255, "Segment");
    // load() writes the real number of segments over this caption once the defaults are in the
    // state.
    label(dN, arrayName("dN_CGlaw", 1), 1440, 3600, 735, 255, "of 3");
    (void)picDn;
    dN->hide();
    auto *cyc = frame(c, "frm_Cyc", "Material:  Cyclic Curve", 120, 120, 5655, 4335);
    add<PictureBox>(cyc, "Pic_Cyc", 120, 300, 5415, 3855);
    cyc->hide();
    auto *geomPane = frame(c, "frm_Geom", "Geometry:  Crack Case", 6000, 120, 5775, 4335);
    add<PictureBox>(geomPane, "pic_geom", 120, 300, 5535, 3915);
    geomPane->hide();
    auto *clo = frame(c, "frm_CLO", "Loading:  Crack Loading", 6410, 1800, 4095, 1260);
    add<PictureBox>(clo, "pic_CLO", 120, 300, 3855, 600);
    // Each caption and its box form a pair, repeated every 1290: captions at 120, 1410 and 2700,
    // boxes at 720, 2010 and 3300. The last box ends at 3915, within the frame's 4095.
    for (int i = 0; i < 3; ++i) {
        label(clo, arrayName("CLO", i), 120 + 1290.0f * i, 930, 600, 240, "");
        box(clo, arrayName("CLOt", i), 720 + 1290.0f * i, 900, 615, 285);
    }
    clo->hide();
    auto *hist = frame(c, "frm_Hist", "Loading:  History", 120, 4560, 5655, 2295);
    add<PictureBox>(hist, "Pic_Hist", 120, 300, 5415, 1875);
    hist->hide();
    auto *spectr = frame(c, "frm_Spectr", "Loading:  Spectrum", 120, 4560, 5655, 2295);
    add<PictureBox>(spectr, "Pic_Spectr", 120, 300, 5415, 1575);
    box(spectr, "SSNt", 4320, 1920, 1095, 285);
    spectr->hide();
    auto *distrPane = frame(c, "frm_Distr", "Loading:  Distribution", 120, 4560, 5655, 2295);
    add<PictureBox>(distrPane, "Pic_Distr", 120, 300, 5415, 1575);
    for (int i = 0; i < 4; ++i)
        label(distrPane, arrayName("load_distr", i), 240 + 1200.0f * i, 1920, 495, 240, "")->setProperty("autoSize", true);
    distrPane->hide();
    auto *dbox = frame(c, "frm_DBox", "Miscellanea", 6000, 4560, 5775, 3735);
    auto *misc = add<PictureBox>(dbox, "pic_DBox", 120, 300, 5535, 3315);
    // The picture accepts the focus by click and by Tab. It serves as the quiet resting place for
    // the focus, so it must stay able to take it.
    misc->setFocusPolicy(Qt::StrongFocus);
    // These boxes are children of the picture, not of the frame, and count their positions from
    // its corner. Seven rows follow at a pitch of 360: the three here at 120, 480 and 840, the two
    // crack sizes at 1200 and 1560, then 1920 and 2280.
    const char *miscBoxes[] = {"Subjt", "Materialt", "Loadt"};
    for (int i = 0; i < 3; ++i)
        box(misc, miscBoxes[i], 1800, 120 + 360.0f * i, 3495, 285);
    for (int i = 0; i < 2; ++i) {
        box(misc, arrayName("Crack_aT", i), 1800, 1200 + 360.0f * i, 1095, 285);
        label(misc, arrayName("Crack_distr", i), 3000, 1230 + 360.0f * i, 495, 240, "");
    }
    box(misc, "Crack_acT", 1800, 1920, 1095, 285);
    box(misc, "CrackStT", 1800, 2280, 1095, 285);
    dbox->hide();
    add<QLabel>(c, "Result", 120, 8040, 11535, 285, sans)->hide();
}

// Builds the Colors frame around six labels that show the colours in force. Indices 1 to 4 and 6
// each stand for one colour of the state, as colourOfLabel() maps them; index 5 is the restore
// label and has no colour behind it.
void FormMain::buildColoursFrame()
{
    auto *settings = frame(client_, "frm_settings", "Colors", 3292, 1360, 5415, 4545);
    label(settings, arrayName("select_option", 0), 1080, 360, 3255, 255, "Select the desired color ...");
    auto *windows = frame(settings, "frm_set_graphics", "Windows", 1320, 735, 2775, 1905, sans);
    const char *names[7] = {"", "Material", "Geometry", "Loading", "Miscelanea", "Restore Factory Colors", "Diagrams"};
    // Material and Diagrams, Geometry and Loading, Miscelanea; the restore label below.
    const float place[7][3] = {{0, 0, 0},         {120, 300, 1215},  {120, 660, 1215}, {1440, 660, 1215},
                               {120, 1020, 1215}, {120, 1440, 2535}, {1440, 300, 1215}};
    // The index is captured by value in the three handlers, so each label keeps its own number
    // after the loop has ended.
    for (int i = 1; i <= 6; ++i) {
        float left = place[i][0], top = place[i][1], width = place[i][2];
        QLabel *l = label(windows, arrayName("Graphics", i), left, top, width, 300, names[i]);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        Graphics[i] = l;
        events(l).click = [this, i] { clickColourLabel(i); };
        events(l).mouseDown = [this, i](int, int, double, double) {
            // The label's colour is put aside before the pressed look covers it. There is one such
            // slot for all labels, which works because a press is followed by the release on the
            // same label before another can be pressed.
            forms_.state.colours.pressedLabelColour = backColour(Graphics[i]);
            setBackColour(Graphics[i], 0x800000); // blue
            setForeColour(Graphics[i], 0xFFFFFF);
        };
        events(l).mouseUp = [this, i](int, int, double, double) {
            setBackColour(Graphics[i], forms_.state.colours.pressedLabelColour);
            // The restore label keeps its white text; black would be hard to read on its dark
            // background.
            if (i != 5)
                setForeColour(Graphics[i], 0);
        };
    }
    // The restore label: white on dark blue by design.
    setBackColour(Graphics[5], 0x800000);
    setForeColour(Graphics[5], 0xFFFFFF);
    auto *ok = button(settings, "cmd_settings_done", 1320, 3600, 1095, 375, "&OK");
    auto *cancel = button(settings, "cmd_settings_cancel", 3000, 3600, 1095, 375, "&Cancel");
    events(ok).click = [this] { coloursOk(); };
    events(cancel).click = [this] { coloursCancel(); };
    settings->hide();
}

// Qt's width() leaves out the window border, so this is the inner width, in twips.
float FormMain::clientWidthTwips() const { return static_cast<float>(width() * designTwipsPerPixel); }

float FormMain::clientHeightTwips() const
{
    // Before the window is first shown the menu bar does not count as visible and may have no
    // final height, so its preferred height is used. load() depends on this, since it places the
    // frames before show().
    int bar = menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
    return static_cast<float>((height() - bar) * designTwipsPerPixel);
}

// Moves and sizes the frames by the rule in layout::placeFrames, which needs layoutScale to be
// set. A value the rule leaves out keeps what the frame has, and a name with no matching child of
// the client area is passed over.
void FormMain::placeFrames()
{
    const auto l = layout::placeFrames(forms_.state.layoutScale, clientWidthTwips(), clientHeightTwips());
    for (const auto &p : l.placements) {
        QWidget *w = ownChild<QWidget>(*client_, QString::fromStdString(p.name));
        if (!w)
            continue;
        if (p.left)
            setTwLeft(w, *p.left);
        if (p.top)
            setTwTop(w, *p.top);
        if (p.width)
            setTwWidth(w, *p.width);
        if (p.height)
            setTwHeight(w, *p.height);
    }
    for (const auto &f : l.captionFonts)
        if (QWidget *w = ownChild<QWidget>(*client_, QString::fromStdString(f.name)))
            setFontSize(w, f.size);
}

// Brings the built window into its starting state, once the constructor is done. Defaults come
// before the settings that may replace them, settings before the colours, units and scaling that
// depend on them, and show() near the end so the user does not see the frames being rearranged.
void FormMain::load()
{
    model::ProgramState &s = forms_.state;
    platform::Host &host = platform::host();

    // 1, 2: the window for the screen.
    s.uiState.toolTipMode = model::ToolTipMode::Show;
    shell::MainWindowPlacement p = shell::mainWindowPlacement(static_cast<float>(host.screenWidthTwips()),
                                                              static_cast<float>(host.screenHeightTwips()));
    // The window is put back to normal first, so that the geometry below applies to it and not to
    // a maximised state.
    setWindowState(Qt::WindowNoState);
    setTwGeometry(this, p.left, p.top, p.width, p.height);

    // 3: commands that need input data.
    for (const char *name : {"mnu_form", "mnu_prnsum", "mnu_calculate", "mnu_calculations", "mnu_fatigue",
                             "mnu_loading", "mnu_crack_load", "mnu_aN_wrt"})
        if (QAction *a = action(name))
            a->setEnabled(false);
    action(arrayName("mnu_main", 3))->setEnabled(false);
    control("chk_rnf_cyc")->setEnabled(false);
    control("chk_equ_stress")->setEnabled(false);

    // 4 to 8: the defaults of the records, and the controls that show them.
    qobject_cast<QCheckBox *>(control("Chk_JX"))->setChecked(false);
    // Collects what the defaults need from outside the state: the folder in the path list, the
    // working folder and the number of display colours.
    shell::StartupEnvironment env;
    env.folderListPath = control("Dir1")->property("path").toString().toStdString();
    env.currentFolder = QDir::currentPath().toStdString();
    env.displayColourCount = host.displayColourCount();
    // Has to run before the captions below, because the segment count shown at dN_CGlaw is read
    // from the state it fills.
    shell::applyStartupDefaults(s, env);
    const QString mark = QString::fromStdString(shell::noDistributionMark());
    setCaption(control("No_simult"), "10000");
    setCaption(control("txt_wrt"), "10000");
    for (int i = 0; i <= 3; ++i)
        setCaption(control("load_distr", i), mark);
    for (int i = 0; i <= 8; ++i)
        setCaption(control("dN_distr", i), mark);
    // These two marks go through the model of the Miscellanea panel and not to the labels
    // directly; one changed() after the loop makes the panel show both.
    for (int i = 0; i <= 1; ++i)
        miscellanea.setCaption(miscellanea.Crack_distr[i], mark.toStdString());
    miscellanea.changed();
    setCaption(control("dN_CGlaw", 1), QString("of ") + " " + QString::number(s.daDnSegments.count));
    control("cmd_analysis_next")->setToolTip("Check the Input Parameters");

    // 9: the layout factors from the window's actual size.
    s.layoutScale = shell::layoutScale(outerWidthTwips(this), outerHeightTwips(this));

    // 10: the second window (referring to it loads it).
    FormShow &second = forms_.show();
    if (QAction *a = second.action("mnu_prt_form"))
        a->setEnabled(false);
    second.Comb_geom->setCurrentIndex(0);
    second.geom_distr->setText(mark);

    // 11 to 17: a failing step is passed over, with SI units.
    auto guarded = [&s](const std::function<void()> &step) {
        // Only the standard exceptions are caught, and the length factor 1 set afterwards means
        // SI. If the settings gave US units but the tool tip mode in them has no menu entry, that
        // step throws, the factor returns to 1 and the unit step further down sets up SI.
        try {
            step();
        } catch (const std::exception &) {
            s.units.lengthFactor = 1.0f;
        }
    };
    guarded([&] { startupHooks.readSettings(s); });
    guarded([&] {
        // The mode may come from the settings, and the menu has entries for 0 and 1. Any other
        // number finds no entry and is turned into an exception, so that guarded() handles it
        // instead of a null pointer being used.
        int mode = s.uiState.toolTipMode;
        QAction *item = action(arrayName("mnu_tool", mode));
        if (!item)
            throw std::out_of_range("no Tip Text item");
        item->setChecked(true);
    });
    // Comes after the settings, so the panes start in the colours read from them.
    guarded([&] { paintPanesAtStartup(); });
    guarded([&] {
        // The length factor tells the systems apart: 1 is SI, anything else US. The marks need
        // changing for US alone, since the menu was built with SI checked, and they are changed
        // after setUpUnits so that a failure there leaves them at SI.
        bool us = s.units.lengthFactor != 1.0f;
        startupHooks.setUpUnits(s, us);
        if (us)
            showUnitCheckMarks(model::UnitSystem::US);
    });
    guarded([&] { shell::applyUnitDependentDefaults(s); });
    // The layout steps come after the units are set up: a failing one is
    // passed over and leaves the units as they are.
    auto layoutStep = [](const std::function<void()> &step) {
        try {
            step();
        } catch (const std::exception &) {
        }
    };
    // Measures the window again, and the placing and scaling below use this result in place of the
    // one from step 9. If it fails, the earlier factors remain.
    layoutStep([&] {
        s.layoutScale = shell::layoutScale(outerWidthTwips(this), outerHeightTwips(this));
    });
    layoutStep([&] { placeFrames(); });
    if (shell::scalingRuns(s.layoutScale)) {
        // Each procedure runs as a step of its own, so one that fails does not stop those after
        // it. The Miscellanea frame takes over the widths only when all have had their turn.
        for (auto &procedure : scalingProcedures)
            layoutStep([&] { procedure(*this); });
        miscellaneaFrame_->adoptScaledWidths();
    }

    // A frame or this window that hides with the focus inside leaves it with
    // a control that asks nothing (never with the next box of the window,
    // whose GotFocus may ask a question).
    auto quiet = [this]() -> QWidget * {
        // Decided at each call, because the panel may be hidden by then; the client area is there
        // as long as the window is.
        QWidget *panel = control("pic_DBox");
        return panel && panel->isVisible() ? panel : client_;
    };
    // A dialog frame keeps the keys while it is up: the Tab goes round its
    // own controls, and no box behind it takes a key.
    std::vector<QWidget *> dialogFrames;
    for (const char *name : {"frm_analysis", "frm_geometry", "frm_data_serv", "frm_Load_Dbase", "frm_Fatigue_Dbase",
                             "frm_settings", "Frm_MCS_opt", "frm_wrt_freq"})
        dialogFrames.push_back(control(name));
    keepKeysInFrames(client_, dialogFrames);
    // The panes too, and their pictures, which take the focus on a click: a
    // view or a frame that hides them with the picture focused would hand
    // the focus on to the C box.
    for (const char *frame : {"frm_analysis", "frm_geometry", "frm_data_serv", "frm_Load_Dbase", "frm_Fatigue_Dbase",
                              "frm_settings", "Frm_MCS_opt", "frm_wrt_freq", "frm_HistSH", "frm_SpectrSH",
                              "frm_DistrSH", "frm_dN", "frm_Cyc", "frm_Geom", "frm_CLO", "frm_Hist", "frm_Spectr",
                              "frm_Distr", "frm_DBox", "Pic_dN", "Pic_Cyc", "pic_geom", "pic_CLO", "Pic_Hist",
                              "Pic_Spectr", "Pic_Distr", "pic_DBox"})
        if (QWidget *f = control(frame))
            keepFocusQuietOnHide(f, quiet);
    keepFocusQuietOnHide(this, quiet);
    answerAltLetters();
    keepKeyboardInProgram();
    // The window opens with the focus on its client area: the first box of
    // the window would take it with its GotFocus on every activation until
    // the user clicks elsewhere.
    client_->setFocus(Qt::OtherFocusReason);

    // 18.
    show();
    // The scaling may have changed the titles' widths, so they are centred once more now that the
    // window has its shown size.
    centreTitles();
    problem_->adoptWindow();
}

void FormMain::showUnitCheckMarks(int system)
{
    // Both marks are set from one comparison, so exactly one is checked. A value other than US
    // counts as SI.
    action(arrayName("mnu_units", 0))->setChecked(system != model::UnitSystem::US);
    action(arrayName("mnu_units", 1))->setChecked(system == model::UnitSystem::US);
}

// Carries out a File menu entry: 1 saves the job, 0 opens one and any other index closes the
// window, which leads to closeEvent(). For an open, the state and the window are handled apart:
// OpenJob gets the state together with a set of callbacks, and each callback brings one part of
// the window into line.
void FormMain::clickStart(int index)
{
    model::ProgramState &s = forms_.state;
    if (index == 1) {
        commands::SaveJob(s);
        return;
    }
    if (index != 0) {
        close();
        return;
    }
    // The window reads the loading database, shows and selects the job's
    // loading batch, shows and selects the job's material set through the
    // Material Database frame, shows the captions, the unit check marks, the
    // panes through the problem seams and the geometry sketch, then checks
    // the input.
    commands::JobOpenView view = commands::defaultJobOpenView();
    // Replaces entries of the default view; a callback not assigned here keeps what the default
    // gave it. The view lives to the end of this function, and the callbacks hold only this
    // window's pointer, taking the state as an argument.
    view.showLoadingRecord = [this](model::ProgramState &state, std::int16_t record) {
        mainwindow::ProblemSeams::call(seams.showLoadingRecord, state, record);
    };
    view.readLoadingDatabase = [this](model::ProgramState &state) { loading::gui::readLoadingDatabase(*this, state); };
    view.selectLoading = [this](model::ProgramState &state) {
        loading::gui::selectLoadingBatchForJobOpen(*this, state);
    };
    view.drawLoading = [this](model::ProgramState &state) {
        // The kind of loading picks both the drawing seam and the frame. A history draws with
        // drawStressHistory and shows frm_Hist; anything else draws the spectrum and shows
        // frm_Spectr. The distribution frame is hidden in either case, as it lies in the same
        // place.
        const bool history = state.analysisOptions.loadingKind == model::LoadingKind::History;
        mainwindow::ProblemSeams::call(history ? seams.drawStressHistory : seams.drawLoadingSpectrum, state,
                                    state.loadingData.batch);
        windowModel.setVisible("frm_Hist", history);
        windowModel.setVisible("frm_Spectr", !history);
        windowModel.setVisible("frm_Distr", false);
    };
    view.drawCrackLoading = [this](model::ProgramState &state) {
        mainwindow::ProblemSeams::call(seams.drawCrackLoading, state);
    };
    view.setCaption = [this](const std::string &name, const std::string &text) {
        // The distribution tags beside the boxes are written through the window's model, which
        // shows them (in the Miscellanea panel too): the random-variable panel reads them there.
        const bool tag = name.rfind("dN_distr(", 0) == 0 || name.rfind("load_distr(", 0) == 0 ||
                         name.rfind("Crack_distr(", 0) == 0;
        // The test is on the start of the name: dN_distr(3) matches, while geom_distr does not and
        // goes on to the second window further down.
        if (tag) {
            windowModel.setCaption(name, text);
            return;
        }
        // A control held by the Miscellanea model must be changed there, for the panel is shown
        // from the model. A caption written straight to the widget would leave the two at odds.
        if (mainwindow::PanelControl *c = miscellanea.find(name)) {
            miscellanea.setCaption(*c, text);
            miscellanea.changed();
            return;
        }
        // The geometry tag lives on the second window, which this loads if need be. Any other name
        // is looked up in this window, and one that is not found is ignored.
        QWidget *w = name == "geom_distr" ? forms_.show().geom_distr : control(QString::fromStdString(name));
        if (w)
            setCaption(w, QString::fromStdString(text));
    };
    view.setUnitCheckMarks = [this](std::int16_t system) { showUnitCheckMarks(system); };
    // The database frame adds its own callbacks to the same view. The order counts: an assignment
    // after this call stands even if the frame has set the same entry.
    materialDb_->fillJobOpenView(view);
    view.drawGeometry = [this](model::ProgramState &state) { geometry::gui::drawGeometryPane(forms_, state); };
    view.selectGeometryButton = [this](model::ProgramState &state, commands::GeometryButtons array, int index) {
        geometryFrame_->frame().selectForJob(state, array, index);
    };
    // The check of the opened job takes the same route as the redraw after new colours, through
    // the calculations command of the problem routines.
    view.checkInputData = [this](model::ProgramState &) { problem().clickCalculations(); };
    view.applyAnalysisOptions = [this](model::ProgramState &) { problem().ApplyAnalysisOptions(); };
    commands::OpenJob(s, view);
}

// Switches the units through units::switchUnits, which works on the state and asks this view what
// is on screen and has to be redrawn. Index 0 is SI and 1 is US, as in the menu. The visibility
// questions are functions, so they are answered at the time the switch asks.
void FormMain::clickUnits(int index)
{
    model::ProgramState &s = forms_.state;
    units::UnitSwitchView view;
    view.databaseFrameVisible = [this] {
        // isVisibleTo(this) tells whether the frame would show with the window up, so the answer
        // does not change while the window itself is hidden or minimised.
        return control("frm_Load_Dbase")->isVisibleTo(this) || control("frm_Fatigue_Dbase")->isVisibleTo(this);
    };
    view.diagramFrameVisible = [this] {
        // Only while the second window is up with its diagram: a hidden form_show keeps its
        // frame visible to itself, and the panes must still be redrawn in the new units.
        return forms_.showLoaded() && forms_.show().isVisible() && forms_.show().frm_diag->isVisibleTo(&forms_.show());
    };
    // Either material pane: with frm_Cyc shown its boxes too must be rewritten in the new units.
    view.materialPaneVisible = [this] {
        return control("frm_dN")->isVisibleTo(this) || control("frm_Cyc")->isVisibleTo(this);
    };
    // The redraw callbacks for the loading panes use the batch selected in the state at the time
    // they are called, so they must not be given a number captured beforehand.
    view.drawDaDnDiagram = [this](model::ProgramState &state) { material::gui::drawMaterialPane(*this, state); };
    view.drawLoadingSpectrum = [this](model::ProgramState &state) {
        loading::gui::drawSpectrumPane(*this, state, state.loadingData.batch);
    };
    view.drawLoadingDistribution = [this](model::ProgramState &state) {
        loading::gui::drawDistributionPane(*this, state, state.loadingData.batch);
    };
    view.setCheckMarks = [this](std::int16_t system) { showUnitCheckMarks(system); };
    view.showLoadingDescription = [this](const std::string &text) {
        platform::ControlView &panes = material::gui::formView(*this);
        panes.setText("SSmse", 0, text);
        panes.setText("SSmse", 1, text);
    };
    view.showHistoryRange = [this](const std::string &text) {
        material::gui::formView(*this).setText("SHSmax", -1, text);
    };
    view.drawGeometry = [this](model::ProgramState &state) { geometry::gui::drawGeometryPane(forms_, state); };
    view.refreshMiscellanea = [this](model::ProgramState &) { refreshMiscellanea(); };
    view.drawCrackLoading = [this](model::ProgramState &state) {
        mainwindow::ProblemSeams::call(seams.drawCrackLoading, state);
    };
    view.hideAllowableCrack = [this] {
        // Both allowable crack values are hidden in the model first and shown as one change. The
        // two print menus go back to the disabled state that load() gave them.
        for (int i = 0; i < 2; ++i)
            miscellanea.CrackACR[i].visible = false;
        miscellanea.changed();
        action("mnu_prnsum")->setEnabled(false);
        action("mnu_form")->setEnabled(false);
    };
    // The menu toggles a mark on every click; a refused switch keeps the
    // marks of the units in force.
    if (!units::switchUnits(s, index, view))
        showUnitCheckMarks(s.units.system);
}

void FormMain::refreshMiscellanea() { miscellaneaFrame_->refresh(); }

// Shows the colours of the state on the labels of the Colors frame. Label 5 is left out, since its
// own colours are fixed. The mapping must agree with colourOfLabel(), or a click would change
// another colour than the one shown.
void FormMain::paintColourLabels()
{
    const model::Colours &c = forms_.state.colours;
    setBackColour(Graphics[1], c.material);
    setBackColour(Graphics[2], c.geometry);
    setBackColour(Graphics[3], c.loading);
    setBackColour(Graphics[4], c.miscellanea);
    setBackColour(Graphics[6], c.diagrams);
}

// Gives the panes and the controls of the second window the colours in the state, and the labels
// of the Colors frame too, so that the frame is right when first opened. It uses the second window
// throughout, which load() has loaded by then.
void FormMain::paintPanesAtStartup()
{
    const model::Colours &c = forms_.state.colours;
    FormShow &second = forms_.show();
    paintColourLabels();
    for (const char *name : {"Pic_dN", "dNCt", "dNnt", "dNrt", "dNKct", "dNktht", "dnGamt"})
        setBackColour(control(name), c.material);
    setBackColour(second.List1, c.material);
    setBackColour(second.Label1, c.material);
    for (const char *name : {"pic_CLO", "pic_geom"})
        setBackColour(control(name), c.geometry);
    for (int i = 0; i < 3; ++i)
        setBackColour(control("CLOt", i), c.geometry);
    setBackColour(second.geom_distr, c.geometry);
    for (int i = 1; i <= 6; ++i)
        setBackColour(second.txt_geom[i], c.geometry);
    for (const char *name : {"Pic_Hist", "Pic_Spectr", "Pic_Distr"})
        setBackColour(control(name), c.loading);
    for (const char *name : {"pic_DBox", "Subjt", "Materialt", "Loadt", "Crack_acT", "CrackStT"})
        setBackColour(control(name), c.miscellanea);
    for (int i = 0; i < 2; ++i) {
        setBackColour(control("Crack_aT", i), c.miscellanea);
        setBackColour(control("Crack_distr", i), c.miscellanea);
    }
    setBackColour(second.pic_diag, c.diagrams);
    setBackColour(second.pic_diag1, c.diagrams);
}

// Brings the accepted colours to the panes. Until OK, a choice changes just the state and the
// label in the Colors frame, so this is the step that makes it visible elsewhere.
void FormMain::paintPanesAtOk()
{
    const model::Colours &c = forms_.state.colours;
    FormShow &second = forms_.show();
    for (const char *name : {"Pic_dN", "dNCt", "dNnt", "dNrt", "dNKct", "dNktht", "dnGamt"})
        setBackColour(control(name), c.material);
    setBackColour(second.List1, c.material);
    for (const char *name : {"pic_CLO", "pic_geom"})
        setBackColour(control(name), c.geometry);
    setBackColour(second.geom_distr, c.geometry);
    for (int i = 1; i <= 6; ++i)
        setBackColour(second.txt_geom[i], c.geometry);
    setBackColour(second.Label1, c.geometry);
    for (const char *name : {"Pic_Hist", "Pic_Spectr", "Pic_Distr", "SSNt"})
        setBackColour(control(name), c.loading);
    for (const char *name : {"pic_DBox", "Subjt", "Materialt", "Loadt", "Crack_acT", "CrackStT"})
        setBackColour(control(name), c.miscellanea);
    for (int i = 0; i < 2; ++i) {
        setBackColour(control("Crack_aT", i), c.miscellanea);
        setBackColour(control("Crack_distr", i), c.miscellanea);
    }
    setBackColour(second.pic_diag, c.diagrams);
    setBackColour(second.pic_diag1, c.diagrams);
}

// Returns a reference into the state, so an assignment to the result changes the colour itself.
// The default branch serves label 6; label 5 does not get here, as clickColourLabel() deals with
// it earlier.
int &FormMain::colourOfLabel(int index)
{
    model::Colours &c = forms_.state.colours;
    switch (index) {
    case 1: return c.material;
    case 2: return c.geometry;
    case 3: return c.loading;
    case 4: return c.miscellanea;
    default: return c.diagrams;
    }
}

void FormMain::openColours()
{
    model::ProgramState &s = forms_.state;
    // An idle value of 1 means the interface is free. Opening the frame takes it, and OK and
    // Cancel give it back; any other way of closing the frame would have to do so as well, or
    // later openings would be refused with a beep.
    if (s.uiState.idle != 1) {
        platform::beepIfSet(s.uiState.beepOnError);
        return;
    }
    s.uiState.idle = 0;
    QWidget *settings = control("frm_settings");
    // The frame is placed anew at each opening, half its width left of the middle. With a factor
    // of 1 and a client width of 12000 this gives 6000 - 2708 = 3292, the position it was built
    // with.
    const model::LayoutScale &l = s.layoutScale;
    setTwTop(settings, l.y * 1360);
    setTwHeight(settings, l.y * 4545);
    setTwLeft(settings, clientWidthTwips() / 2 - l.x * 2708);
    setTwWidth(settings, l.x * 5415);
    for (const char *name : {"frm_analysis", "frm_data_serv", "frm_Fatigue_Dbase", "frm_Load_Dbase"})
        control(name)->hide();
    qobject_cast<QPushButton *>(control("cmd_settings_cancel"))->setDefault(true);
    settings->show();
    settings->raise();
    // Keeps a copy for Cancel. It must be taken before a label can be clicked, which holds here
    // because clicks are handled only after this function has returned.
    shell::saveColours(s.colours);
}

// Changes take effect in the state at once, before OK. Cancel can undo them, including a return to
// the factory colours, because openColours() kept the earlier set.
void FormMain::clickColourLabel(int index)
{
    model::ProgramState &s = forms_.state;
    if (index == 5) {
        shell::setFactoryColours(s.colours);
        paintColourLabels();
        return;
    }
    int &colour = colourOfLabel(index);
    // The dialog starts from the colour in force, and the result is written through the reference,
    // so label and state change together.
    platform::ColourChoice choice = platform::host().chooseColour(colour);
    // Black (0) cannot be chosen; a cancelled dialog changes nothing.
    if (choice.accepted && choice.colour > 0) {
        colour = choice.colour;
        setBackColour(Graphics[index], colour);
    }
}

void FormMain::coloursOk()
{
    model::ProgramState &s = forms_.state;
    // The interface is set free before the recalculation below, which therefore runs with the idle
    // flag at 1.
    s.uiState.idle = 1;
    paintPanesAtOk();
    control("frm_settings")->hide();
    bool diagramShown = forms_.showLoaded() && forms_.show().frm_diag->isVisible();
    // The panes are redrawn by running the calculations command again, and just when the material
    // pane is on screen and no diagram is open in the second window. The focus then goes to the
    // Miscellanea picture, away from the entry boxes.
    if (!diagramShown && control("frm_dN")->isVisible()) {
        problem().clickCalculations();
        control("pic_DBox")->setFocus();
    }
}

void FormMain::coloursCancel()
{
    model::ProgramState &s = forms_.state;
    s.uiState.idle = 1;
    // The panes need no repainting: they still have the colours from before the frame was opened.
    // Only the state and the labels have to be put back.
    shell::restoreSavedColours(s.colours);
    paintColourLabels();
    control("frm_settings")->hide();
}

// Centres the titles in the present client width: in a width of 15000, a title 4800 wide starts at
// 5100. Each one ends up shown, whatever it was before.
void FormMain::centreTitles()
{
    const float inner = clientWidthTwips();
    for (QLabel *title : titles_) {
        title->hide();
        setTwLeft(title, (inner - twWidth(title)) / 2);
        title->show();
    }
}

// Resizing moves the title labels here; the frames stay where placeFrames() put them.
void FormMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    centreTitles();
}

// Decides whether the window may close. A run in progress comes first, then the second window is
// unloaded, then unsaved changes are asked about, and endProgram is called only when nothing has
// held the close back.
void FormMain::closeEvent(QCloseEvent *event)
{
    model::ProgramState &s = forms_.state;
    // A run going is stopped first; the window closes when it has ended.
    if (runFrames_->holdClose()) {
        event->ignore();
        return;
    }
    if (forms_.showLoaded())
        forms_.show().unload();
    const model::TableEditor &t = s.tableEditor;
    if (s.materialDbState.changed == 1 || t.kTableState == 1 || t.crackLoadingState == 1 || t.residualState == 1) {
        // The message names the first changed item in this order. With both the K-Table and the
        // residual stress changed, it speaks of the K-Table, and OK gives up both.
        std::string name = s.materialDbState.changed == 1 ? "Material Database"
                           : t.kTableState == 1          ? "K-Table"
                           : t.crackLoadingState == 1    ? "Crack Loading"
                                                         : "Residual Stress";
        platform::beepIfSet(s.uiState.beepOnError);
        // The second button, Cancel, is the default, so pressing Enter without reading keeps the
        // program and the changes.
        int answer = platform::messageBox("Changes in the " + name + " will be lost!  ", platform::Buttons::OKCancel,
                                          platform::Icon::Warning, "Exit Program", platform::DefaultButton::Second);
        if (answer == platform::AnswerCancel) {
            event->ignore();
            return;
        }
    }
    // The close is accepted before endProgram is called, and that function is optional: when it is
    // empty the window just closes.
    event->accept();
    if (forms_.endProgram)
        forms_.endProgram();
}

} // namespace zemlo::ui
