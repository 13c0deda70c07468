/*
 * Builds the Qt controls of the Data Services frame and connects them to a DataServices object,
 * which holds the rules. The constructor creates the controls, fills the seams with calls into the
 * main window, creates the DataServices from them and only then connects the signals, since those
 * refer to both. User actions go from the widgets to DataServices, and marks, captions and
 * visibility come back through the window model. Folders are the exception: showFolder() fills the
 * list and the drive box directly, and the handlers here call it after reporting a change.
 */
#include "commands/gui/data_services_frame.h"

#include "loading/gui/loading_browser.h"
#include "mainwindow/gui/main_window_context.h"
#include "material/gui/material_panes.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/files/host.h"
#include "problem/gui/miscellanea_frame.h"
#include "problem/problem_definition.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>

#include <cmath>

namespace zemlo::commands::gui {

using namespace model;
using platform::gui::events;

namespace {

const platform::gui::Font kSans{"MS Sans Serif", 8.25f};

QString q(const std::string &s) { return QString::fromStdString(s); }

} // namespace

// The main window becomes the QObject parent, so it deletes this object along with itself.
DataServicesFrame::DataServicesFrame(mainwindow::gui::MainWindowContext &main, ProgramState &state)
    : QObject(&main.window()), main_(main), s_(state)
{
    build();
    // Starts from the program's own readers and writers. The assignments below add the calls that
    // need a window and replace the loading reader with the one that works with the main window.
    DataServicesSeams seams = defaultDataServicesSeams();
    mainwindow::ProblemSeams &ps = main.seams;
    // The lambda keeps a reference to the main window's seams, not a copy of the routine, so a
    // routine installed there later is still found.
    seams.showLoadingRecord = [&ps](ProgramState &st, int16 record) {
        mainwindow::ProblemSeams::call(ps.showLoadingRecord, st, record);
    };
    seams.drawCrackLoading = [&ps](ProgramState &st) { mainwindow::ProblemSeams::call(ps.drawCrackLoading, st); };
    seams.showLoadingPanel = [&ps](ProgramState &st) { mainwindow::ProblemSeams::call(ps.showLoadingPanel, st); };
    seams.drawDaDnDiagram = [&ps](ProgramState &st) { mainwindow::ProblemSeams::call(ps.drawDaDnDiagram, st); };
    seams.drawCyclicCurve = [&ps](ProgramState &st) { mainwindow::ProblemSeams::call(ps.drawCyclicCurve, st); };
    seams.refreshMiscellanea = [this](ProgramState &) { main_.refreshMiscellanea(); };
    // Goes through the menu action, so a calculation started by Next takes the same route as one
    // started from the menu.
    seams.calculate = [this](ProgramState &) { main_.action("mnu_calculate")->trigger(); };
    seams.checkInputData = [this](ProgramState &) { main_.problem().clickCalculations(); };
    // The four controls are hidden first and the panel is notified once at the end.
    seams.hideResults = [this](ProgramState &) {
        mainwindow::MiscellaneaPanel &p = main_.miscellanea;
        for (mainwindow::PanelControl *c : {&p.Result, &p.Crack_ac[1], &p.CrackACR[0], &p.CrackACR[1]})
            c->visible = false;
        p.changed();
    };
    seams.readLoadingDatabase = [this](ProgramState &st) { loading::gui::readLoadingDatabase(main_, st); };
    seams.showFolder = [this](const std::string &folder) { showFolder(folder); };
    seams.showMainWindowOnly = [this] {
        // The second window is looked up by object name among the top-level widgets, so nothing
        // happens if it has not been created.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == "form_show")
                top->hide();
        main_.window().show();
    };
    // Must come before bind(), which dereferences this pointer and passes the object to its
    // handlers.
    services_ = std::make_unique<DataServices>(state, main.windowModel, std::move(seams));
    bind();
    // With no folder stored, the list shows the working directory of the process. This affects the
    // display alone; the program state keeps its empty folder.
    showFolder(state.dataPaths.currentFolder.empty() ? QDir::currentPath().toStdString()
                                                     : state.dataPaths.currentFolder);
}

DataServicesFrame::~DataServicesFrame() = default;

void DataServicesFrame::build()
{
    QWidget *act = main_.control("frm_data_do");
    platform::gui::add<QCheckBox>(act, "chk_new_Dbase", 240, 330, 2500, 255, kSans)->setText("New");
    const char *const db[][2] = {{"chk_Input_Dbase", "Browse the Data-Base"},
                                 {"chk_Read_Dbase", "Open the Data-Base"},
                                 {"chk_Edit_Dbase", "Edit the Data-Base"},
                                 {"chk_Save_Dbase", "Save the Data-Base"}};
    // Positions are left, top, width and height. The rows are 420 apart, so the four options start
    // at 810, 1230, 1650 and 2070, below the New box at 330.
    for (int i = 0; i < 4; ++i)
        platform::gui::add<QRadioButton>(act, db[i][0], 240, 810 + 420 * i, 2700, 255, kSans)->setText(db[i][1]);
    const char *const type[][2] = {{"chk_linear", "Linear"}, {"chk_nonlin", "Non-linear"}, {"chk_resid", "Residual"}};
    for (int i = 0; i < 3; ++i)
        platform::gui::add<QRadioButton>(main_.control("frm_cr_type"), type[i][0], 240, 390 + 420 * i, 1335, 255, kSans)
            ->setText(type[i][1]);
    const char *const action[][2] = {{"chk_input", "Open"}, {"chk_edit", "Edit"}, {"chk_save", "Save"}};
    for (int i = 0; i < 3; ++i)
        platform::gui::add<QRadioButton>(main_.control("frm_cr_do"), action[i][0], 240, 390 + 420 * i, 1095, 255, kSans)
            ->setText(action[i][1]);
    // The search is recursive and so reaches the buttons in the inner frames. With Qt's own
    // exclusion on, a checked button could not be cleared by itself, which deselect() needs.
    for (QRadioButton *b : main_.control("frm_data_serv")->findChildren<QRadioButton *>())
        b->setAutoExclusive(false); // the rules choose; the window shows the model
    // Marks the starting type directly on the control, without the click handling that choose()
    // would run.
    main_.control("chk_linear")->setProperty("checked", true);

    QWidget *path = main_.control("frm_data_path");
    drive_ = platform::gui::add<QComboBox>(path, "Drive1", 120, 330, 2295, 315, kSans);
    // QDir::drives() gives the root directories; on Unix that is the single entry "/".
    for (const QFileInfo &root : QDir::drives())
        drive_->addItem(root.absolutePath());
    // The list already exists in the main window, so it is looked up and placed here, not created.
    dir_ = qobject_cast<QListWidget *>(main_.control("Dir1"));
    platform::gui::setTwGeometry(dir_, 120, 765, 2295, 1590);
}

void DataServicesFrame::bind()
{
    DataServices &ds = *services_;
    for (QRadioButton *b : main_.control("frm_data_serv")->findChildren<QRadioButton *>()) {
        const std::string name = b->objectName().toStdString();
        // Qt emits clicked for user actions and not for setChecked(), so marks set from the model
        // do not come back here. The name is captured by value because it lives for one pass of
        // the loop.
        QObject::connect(b, &QAbstractButton::clicked, b, [&ds, name] { ds.choose(name); });
    }
    auto *fresh = qobject_cast<QCheckBox *>(main_.control("chk_new_Dbase"));
    QObject::connect(fresh, &QAbstractButton::clicked, fresh, [this, &ds](bool on) {
        // The box has already toggled itself, so the model is given the new state first; click()
        // reads it from there.
        main_.windowModel.setChecked("chk_new_Dbase", on);
        ds.click("chk_new_Dbase");
    });
    // The activated signal comes from a user's choice, not from setCurrentIndex(), so the update
    // in showFolder() does not start this handler again.
    QObject::connect(drive_, &QComboBox::activated, drive_, [this, &ds](int i) {
        const QString root = drive_->itemText(i);
        if (!QDir(root).isReadable()) {
            // A drive that cannot be read: why, then back to the drive of the current folder.
            platform::beepIfSet(s_.uiState.beepOnError);
            platform::messageBox("The drive " + root.toStdString() + " cannot be read.", platform::Buttons::OK,
                                 platform::Icon::Warning, "");
            showFolder(s_.dataPaths.currentFolder);
            return;
        }
        ds.folderChanged(root.toStdString());
        // folderChanged() stores the folder but does not display it, so the list is refilled here.
        showFolder(root.toStdString());
    });
    QObject::connect(dir_, &QListWidget::itemActivated, dir_, [this, &ds](QListWidgetItem *item) {
        // The row of the current folder carries no path, so activating it gives an empty string
        // and is ignored.
        const QString target = item->data(Qt::UserRole).toString();
        if (target.isEmpty())
            return;
        ds.folderChanged(target.toStdString());
        showFolder(target.toStdString());
    });
    events(main_.control("cmd_data_next")).click = [&ds] { ds.clickNext(); };
    events(main_.control("cmd_data_do")).click = [&ds] { ds.clickOk(); };
    events(main_.control("cmd_data_cancel")).click = [&ds] { ds.clickCancel(); };
    // The frames are placed after the click because open() sets the kind that decides the layout.
    // If the click is refused, the kind is unchanged and the same layout is applied again.
    platform::gui::onCommand(main_.action("mnu_loading"), this, [this, &ds] {
        ds.clickLoadingData();
        placeInnerFrames();
    });
    platform::gui::onCommand(main_.action("mnu_fatigue"), this, [this, &ds] {
        ds.clickMaterialData();
        placeInnerFrames();
    });
    platform::gui::onCommand(main_.action("mnu_crack_load"), this, [this, &ds] {
        ds.clickCrackLoading();
        placeInnerFrames();
    });
    // The input sequence's step into Data Services.
    main_.seams.openDataServices = [this, &ds](ProgramState &, mainwindow::DataServicesKind kind,
                                               mainwindow::CrackLoadingChoice choice) {
        ds.open(kind == mainwindow::DataServicesKind::Loading ? DataKind::Loading : DataKind::CrackLoadingTable);
        // The order matters: the click behind chk_resid enables chk_input and may select chk_save
        // for a changed table, and the second choice then replaces that with Open.
        if (choice == mainwindow::CrackLoadingChoice::ResidualOpen) {
            ds.choose("chk_resid");
            ds.choose("chk_input");
        }
        placeInnerFrames();
    };
}

// Works from the stored kind, the frame's present width and the layout scale, so it has to run
// again after a new kind is opened.
void DataServicesFrame::placeInnerFrames()
{
    QWidget *frame = main_.control("frm_data_serv");
    const InnerFrameLefts l =
        innerFrameLefts(s_.uiState.dataServicesKind, platform::gui::twWidth(frame), s_.layoutScale.x);
    const std::pair<const char *, float> lefts[] = {
        {"frm_data_do", l.dataDo}, {"frm_cr_type", l.crType}, {"frm_cr_do", l.crDo}, {"frm_data_path", l.dataPath}};
    // A NaN position belongs to a frame that this kind hides, and moving it is skipped.
    for (const auto &[name, left] : lefts)
        if (!std::isnan(left))
            platform::gui::setTwLeft(main_.control(name), left);
}

// Refills the list with the folder itself, a ".." row and the subfolders. A row that leads
// somewhere keeps its absolute path under Qt::UserRole, where the activation handler reads it,
// since the visible text is shortened or indented.
void DataServicesFrame::showFolder(const std::string &folder)
{
    const QDir dir(q(folder));
    dir_->clear();
    dir_->setProperty("path", dir.absolutePath());
    auto *here = new QListWidgetItem(dir.absolutePath(), dir_);
    here->setSelected(true);
    QDir up = dir;
    // At a root there is no parent to go to, so the ".." row is left out.
    if (up.cdUp() && up != dir) {
        auto *item = new QListWidgetItem("..", dir_);
        item->setData(Qt::UserRole, up.absolutePath());
    }
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto *item = new QListWidgetItem("    " + sub, dir_);
        item->setData(Qt::UserRole, dir.absoluteFilePath(sub));
    }
    // The drive that holds the folder: the longest root that starts its path.
    int best = -1;
    // One root can be the start of another, as "/" is of every absolute Unix path, so the longest
    // match wins. The strict comparison keeps the first of two equally long roots.
    for (int i = 0; i < drive_->count(); ++i)
        if (dir.absolutePath().startsWith(drive_->itemText(i)) &&
            (best < 0 || drive_->itemText(i).size() > drive_->itemText(best).size()))
            best = i;
    // If no root matches, the drive box keeps its current entry.
    if (best >= 0)
        drive_->setCurrentIndex(best);
}

} // namespace zemlo::commands::gui
