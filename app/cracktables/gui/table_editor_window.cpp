/*
 * Connects the Qt window of the table editor with the editor's handlers, which know the window
 * only through the TableEditorWindow and ControlView interfaces. An event builds a short-lived
 * view, runs its handler on the program state through that view and then repaints the two
 * pictures. What a handler writes back to the scroll bar, the tabs and the option buttons is sent
 * with signals blocked, so that it does not start another handler. The event connections are made
 * once for a window, before the editor is first served or drawn on the screen.
 */
#include "cracktables/gui/table_editor_window.h"

#include "cracktables/table_editor.h"
#include "mainwindow/gui/main_window_context.h"
#include "platform/drawing/control_view.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "platform/files/host.h"
#include "problem/problem_definition.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWheelEvent>

#include <type_traits>

namespace zemlo::cracktables::gui {

using platform::gui::find;
using platform::gui::PictureBox;

using namespace platform::gui;

namespace {

// form_show's controls by name: widgets by object name (arrays as
// "name(i)"), menu items by action name, the tabs of TabStrip1 by number.
class FormShowControls : public platform::ControlView {
public:
    explicit FormShowControls(QMainWindow &show) : show_(show) {}

    // The size is that of the central widget, in twips, so menus and window borders do not count.
    float formScaleWidth() override { return twWidth(show_.centralWidget()); }
    float formScaleHeight() override { return twHeight(show_.centralWidget()); }
    void place(const std::string &name, float left, float top, float width, float height) override
    {
        if (QWidget *w = find(name, -1)) {
            setTwGeometry(w, left, top, width, height);
            if (auto *box = qobject_cast<PictureBox *>(w))
                box->imageSurface();
        }
    }
    std::string text(const std::string &name, int index) override
    {
        // The editor numbers the tabs from 1 and QTabBar from 0, so tab 1 is read with tabText(0).
        if (name == "TabStrip1")
            return platform::gui::find<QTabBar>(show_, "TabStrip1")->tabText(index - 1).toStdString();
        if (QAction *a = action(name))
            return a->text().toStdString();
        // A name is tried as a tab, then as a menu action and only then as a widget. A control
        // that is not found gives an empty text rather than an error.
        QWidget *w = find(name, index);
        if (auto *g = qobject_cast<QGroupBox *>(w))
            return g->title().toStdString();
        return w ? controlText(w).toStdString() : std::string();
    }
    std::optional<std::string> writtenText(const std::string &name, int index) override
    {
        // Tabs and menu items have no box that could hold a written text.
        if (name == "TabStrip1" || action(name))
            return std::nullopt;
        return platform::gui::writtenBoxText(find(name, index));
    }
    void setText(const std::string &name, int index, const std::string &text) override
    {
        const QString t = QString::fromStdString(text);
        if (name == "TabStrip1") {
            platform::gui::find<QTabBar>(show_, "TabStrip1")->setTabText(index - 1, t);
            return;
        }
        if (QAction *a = action(name)) {
            a->setText(t);
            return;
        }
        if (QWidget *w = find(name, index)) {
            // A group box keeps its caption as a title, so it is handled apart from the other
            // widgets; text() makes the same distinction.
            if (auto *g = qobject_cast<QGroupBox *>(w))
                g->setTitle(t);
            else
                platform::gui::setCaption(w, t);
        }
    }
    float left(const std::string &name, int index) override { return get(name, index, twLeft); }
    float top(const std::string &name, int index) override { return get(name, index, twTop); }
    float width(const std::string &name, int index) override { return get(name, index, twWidth); }
    void setLeft(const std::string &name, int index, float v) override
    {
        if (QWidget *w = find(name, index))
            setTwLeft(w, v);
    }
    void setTop(const std::string &name, int index, float v) override
    {
        if (QWidget *w = find(name, index))
            setTwTop(w, v);
    }
    void setWidth(const std::string &name, int index, float v) override
    {
        if (QWidget *w = find(name, index))
            setTwWidth(w, v);
    }
    bool visible(const std::string &name, int index) override
    {
        if (QAction *a = action(name))
            return a->isVisible();
        QWidget *w = find(name, index);
        // isHidden reads the control's own setting. isVisible would also be false while the window
        // or a parent is not shown, and would give a wrong answer before the editor appears.
        return w && !w->isHidden();
    }
    void setVisible(const std::string &name, int index, bool v) override
    {
        if (QAction *a = action(name))
            a->setVisible(v);
        else if (QWidget *w = find(name, index))
            w->setVisible(v);
    }
    bool enabled(const std::string &name, int index) override
    {
        if (QAction *a = action(name))
            return a->isEnabled();
        QWidget *w = find(name, index);
        // Unlike the test of visibility, this depends on the parents too: Qt reports a widget
        // inside a disabled frame as disabled.
        return w && w->isEnabled();
    }
    void setEnabled(const std::string &name, int index, bool v) override
    {
        if (QAction *a = action(name))
            a->setEnabled(v);
        else if (QWidget *w = find(name, index))
            w->setEnabled(v);
    }
    bool locked(const std::string &name, int index) override
    {
        auto *e = qobject_cast<QLineEdit *>(find(name, index));
        // Only a line edit can be locked; for another kind of control, or a missing one, the
        // answer is false.
        return e && e->isReadOnly();
    }
    void setBackColour(const std::string &name, int index, int colour) override
    {
        if (QWidget *w = find(name, index))
            platform::gui::setBackColour(w, colour);
    }
    void setForeColour(const std::string &name, int index, int colour) override
    {
        if (QWidget *w = find(name, index))
            platform::gui::setForeColour(w, colour);
    }
    void setToolTip(const std::string &name, int index, const std::string &text) override
    {
        if (QWidget *w = find(name, index))
            w->setToolTip(QString::fromStdString(text));
    }
    void setPointer(const std::string &name, int index, platform::Pointer pointer) override
    {
        if (QWidget *w = find(name, index)) {
            if (pointer == platform::Pointer::Default)
                w->unsetCursor();
            else
                w->setCursor(pointer == platform::Pointer::Crosshair ? Qt::CrossCursor : Qt::UpArrowCursor);
        }
    }
    void setFocus(const std::string &name, int index) override
    {
        if (QWidget *w = find(name, index))
            platform::gui::giveWindowFocus(w);
    }

private:
    // This member hides platform::gui::find within the class, which is why the tab bar is looked
    // up with the qualified name. A control that is not part of an array is asked for with index
    // -1, as place does.
    QWidget *find(const std::string &name, int index) const
    {
        return control(&show_, QString::fromStdString(name), index);
    }
    QAction *action(const std::string &name) const
    {
        // Only names that begin with "mnu_", and the separator, are looked up as actions. For
        // other names the null result sends the caller on to the widgets.
        if (name.rfind("mnu_", 0) != 0 && name != "sepbar1")
            return nullptr;
        return platform::gui::findAction(show_, QString::fromStdString(name));
    }
    // The reader is one of the twips functions passed in by left, top and width; a missing control
    // measures 0.
    float get(const std::string &name, int index, float (*read)(const QWidget *)) const
    {
        QWidget *w = find(name, index);
        return w ? read(w) : 0.0f;
    }
    QMainWindow &show_;
};

// The view holds references and no state of its own, so a new one can be made for each event. The
// program windows must outlive it.
class FormShowTableView : public TableEditorWindow {
public:
    explicit FormShowTableView(platform::gui::ProgramWindows &forms) : forms_(forms), controls_(forms.showWindow()) {}

    platform::ControlView &controls() override { return controls_; }
    platform::DrawSurface &diagram() override { return find<PictureBox>(forms_.showWindow(), "pic_diag")->surface(); }
    platform::DrawSurface &headingStrip() override
    {
        return find<PictureBox>(forms_.showWindow(), "pic_CLO")->surface();
    }
    void matchMainWindow() override
    {
        QMainWindow &show = forms_.showWindow();
        platform::gui::setBackColour(show.centralWidget(), 808080); // decimal, as the editor has always had it
        platform::gui::placeOver(&show, forms_.mainWindow());
    }
    void showWindow() override
    {
        QMainWindow &show = forms_.showWindow();
        show.show();
        show.raise();
        show.activateWindow();
    }
    void showSelected(const std::string &name, int index) override
    {
        QMainWindow &show = forms_.showWindow();
        // Any name other than "chk_Coor" is taken to mean the value-mode pair.
        const char *pair = name == "chk_Coor" ? "chk_Coor" : "chk_Strs";
        for (int i = 0; i < 2; ++i) {
            QRadioButton *option = find<QRadioButton>(show, pair, i);
            const QSignalBlocker block(option);
            option->setChecked(i == index);
        }
    }
    int scrollValue() override { return find<QScrollBar>(forms_.showWindow(), "scroll_CLO")->value(); }
    int scrollMaximum() override { return find<QScrollBar>(forms_.showWindow(), "scroll_CLO")->maximum(); }
    void setScroll(int value, int maximum) override
    {
        QScrollBar *bar = find<QScrollBar>(forms_.showWindow(), "scroll_CLO");
        // valueChanged would call ScrollTable again while the editor is still refilling the rows,
        // so the bar is kept silent during both changes.
        const QSignalBlocker block(bar);
        // The maximum has to come first, since QScrollBar limits a value to its present range: 12
        // set under an old maximum of 5 would end up as 5.
        bar->setMaximum(maximum);
        bar->setValue(value);
    }
    void setGridReadOnly(bool readOnly) override
    {
        QMainWindow &show = forms_.showWindow();
        for (int k = 0; k < 10; ++k) {
            find<QLineEdit>(show, "txt_CLOx", k)->setReadOnly(readOnly);
            find<QLineEdit>(show, "txt_CLOs", k)->setReadOnly(readOnly);
        }
        find<QLineEdit>(show, "txt_Name")->setReadOnly(readOnly);
        find<QLineEdit>(show, "txt_points")->setReadOnly(readOnly);
    }
    void showEditor() override
    {
        QMainWindow &show = forms_.showWindow();
        // Only the minimised flag is removed, so a maximised window comes back maximised.
        show.setWindowState(show.windowState() & ~Qt::WindowMinimized);
        show.show();
    }
    void hideEditor() override { forms_.showWindow().hide(); }
    void showMainWindow() override { forms_.mainWindow().show(); }
    void hideMainWindow() override { forms_.mainWindow().hide(); }
    void chooseAction(const std::string &option) override
    {
        mainwindow::gui::FrameSeams::call(main().frameSeams.chooseDataServices, option);
    }
    void closeDataServices() override { mainwindow::gui::FrameSeams::call(main().frameSeams.closeDataServices); }
    std::string folderShown() override
    {
        const auto &folder = main().frameSeams.dataServicesFolder;
        // If no handler has been set for this seam, the folder shown counts as empty.
        return folder ? folder() : std::string();
    }
    void showFolder(const std::string &folder) override
    {
        main().showDataFolder(folder);
        mainwindow::gui::FrameSeams::call(main().frameSeams.dataServicesFolderChanged, folder);
    }
    mainwindow::MainWindowModel &mainWindow() override { return main().windowModel; }
    void drawCrackLoading() override { mainwindow::ProblemSeams::call(main().seams.drawCrackLoading, forms_.state); }
    void refreshMiscellanea() override { main().refreshMiscellanea(); }
    void updateLoadingPresent() override { main().problem().UpdateLoadingPresent(); }
    void updateNextButtons() override { main().problem().UpdateNextButtons(); }
    void processEvents() override { platform::processEvents(); }
    void selectTab(int tab) override
    {
        QTabBar *bar = find<QTabBar>(forms_.showWindow(), "TabStrip1");
        const QSignalBlocker block(bar);
        // The change is made silently and converts the editor's count from 1 to Qt's count from 0.
        bar->setCurrentIndex(tab - 1);
    }

private:
    mainwindow::gui::MainWindowContext &main() { return mainwindow::gui::MainWindowContext::of(forms_); }
    platform::gui::ProgramWindows &forms_;
    FormShowControls controls_;
};

// The handlers draw into the pictures' surfaces; update then asks Qt to show them, and several
// requests in a row may end in one repaint.
void repaint(QMainWindow &show)
{
    find<PictureBox>(show, "pic_diag")->update();
    find<PictureBox>(show, "pic_CLO")->update();
}

} // namespace

std::unique_ptr<TableEditorWindow> makeTableEditorView(platform::gui::ProgramWindows &forms)
{
    // The view refers to forms, so the caller must not keep it longer than the windows.
    return std::make_unique<FormShowTableView>(forms);
}

namespace {

// Runs a handler of the editor with a view of the windows, then shows what it drew.
template <class F>
auto withEditor(platform::gui::ProgramWindows &forms, F f)
{
    FormShowTableView view(forms);
    // A handler with a result has to be kept apart, because a void result cannot be stored.
    // Storing it lets the repaint run before the result goes back to the caller.
    if constexpr (std::is_void_v<decltype(f(forms.state, view))>) {
        f(forms.state, view);
        repaint(forms.showWindow());
    } else {
        auto result = f(forms.state, view);
        repaint(forms.showWindow());
        return result;
    }
}

// The wheel over the grid's rows (their numbers and boxes) turns the grid's
// scroll bar, as the wheel over the scroll bar itself does: the box being
// edited gives up its entry first, and the rows refill.
class GridWheel : public QObject {
public:
    GridWheel(QScrollBar *scroll, QObject *parent) : QObject(parent), scroll_(scroll) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Other events, and the wheel while the scroll bar is hidden or disabled, take their
        // normal way to the row.
        if (event->type() != QEvent::Wheel || !scroll_->isVisible() || !scroll_->isEnabled())
            return QObject::eventFilter(watched, event);
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // The event is built anew because its local position must be in the scroll bar's
        // co-ordinates; the global position, the deltas and the rest are carried over.
        QWheelEvent turn(scroll_->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                         wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                         wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
        // Sending the event to the bar, instead of setting a value, runs the bar's own input
        // handling, including the rule that the edited box gives up its entry first.
        QApplication::sendEvent(scroll_, &turn);
        // True ends the event here, so the row does not handle the same turn again.
        return true;
    }

private:
    QScrollBar *scroll_;
};

void bindGrid(platform::gui::ProgramWindows &forms)
{
    QMainWindow &show = forms.showWindow();
    // One filter serves the numbers and boxes of the ten rows. The window is its parent and
    // deletes it.
    auto *wheel = new GridWheel(find<QScrollBar>(show, "scroll_CLO"), &show);
    for (int k = 0; k < 10; ++k)
        for (const char *name : {"lbl_CLOn", "txt_CLOx", "txt_CLOs"})
            if (QWidget *row = find<QWidget>(show, name, k))
                row->installEventFilter(wheel);
    for (int k = 0; k < 10; ++k) {
        for (GridColumn column : {GridColumn::Coordinate, GridColumn::Value}) {
            QLineEdit *box = find<QLineEdit>(show, column == GridColumn::Coordinate ? "txt_CLOx" : "txt_CLOs", k);
            ControlEvents &ev = events(box);
            ev.keepTextOnRefusal = true; // the handler puts the stored number back
            // column and k are captured by value, as the loop variables are gone when the event
            // comes. forms is captured by reference and must therefore live as long as the
            // window's handlers.
            ev.gotFocus = [&forms, column, k] {
                withEditor(forms, [&](model::ProgramState &s, TableEditorWindow &w) { GridGotFocus(s, w, column, k); });
            };
            ev.lostFocus = [&forms, column, k] {
                // The result of GridLostFocus is passed on to the control, so a refused number can
                // hold the focus in its box. The name and count boxes below answer true whatever
                // was entered.
                return withEditor(forms, [&](model::ProgramState &s, TableEditorWindow &w) {
                    return GridLostFocus(s, w, column, k);
                });
            };
            ev.keyDown = [&forms, column, k](int &keyCode, int) {
                // Other keys are left to the box. For these two the code is set to 0 before the
                // handler runs, so that the box does not act on the key as well; the handler gets
                // the copy.
                if (keyCode != 38 && keyCode != 40)
                    return;
                const int key = keyCode;
                keyCode = 0;
                withEditor(forms,
                           [&](model::ProgramState &s, TableEditorWindow &w) { GridKeyDown(s, w, column, k, key); });
            };
        }
    }
    events(find<QLineEdit>(show, "txt_Name")).gotFocus = [&forms] { withEditor(forms, NameGotFocus); };
    events(find<QLineEdit>(show, "txt_Name")).lostFocus = [&forms] {
        withEditor(forms, NameLostFocus);
        return true;
    };
    ControlEvents &count = events(find<QLineEdit>(show, "txt_points"));
    count.keepTextOnRefusal = true;
    count.gotFocus = [&forms] { withEditor(forms, CountGotFocus); };
    count.lostFocus = [&forms] {
        withEditor(forms, CountLostFocus);
        return true;
    };
    events(find<QScrollBar>(show, "scroll_CLO")).gotFocus = [&forms] { withEditor(forms, LeaveGrid); };
    // The box being edited runs its LostFocus before a click, a drag or the
    // wheel moves the scroll bar: a stored entry lets the scroll go on, a
    // refused one keeps the focus in its box and the rows stay.
    events(find<QScrollBar>(show, "scroll_CLO")).focusBeforeInput = true;
    // This also fires when the program itself moves the bar, which is why setScroll blocks the
    // signal.
    QObject::connect(find<QScrollBar>(show, "scroll_CLO"), &QScrollBar::valueChanged, &show, [&forms](int value) {
        withEditor(forms, [value](model::ProgramState &s, TableEditorWindow &w) { ScrollTable(s, w, value); });
    });
    for (QWidget *picture : {static_cast<QWidget *>(find<PictureBox>(show, "pic_CLO")),
                             static_cast<QWidget *>(find<PictureBox>(show, "pic_diag"))})
        events(picture).click = [&forms, picture] {
            // The pictures belong to a window with several show modes; a click leaves the grid
            // only while the table editor is the one shown.
            if (forms.state.uiState.showMode == model::ShowMode::TableEditor)
                withEditor(forms, LeaveGrid);
            (void)picture;
        };
    QObject::connect(find<QPushButton>(show, "cmd_CLO_canc"), &QPushButton::clicked, &show, [&forms] {
        if (forms.state.uiState.showMode == model::ShowMode::TableEditor)
            withEditor(forms, ClickEditorCancel);
    });
    QObject::connect(find<QPushButton>(show, "cmd_CLO_del"), &QPushButton::clicked, &show,
                     [&forms] { withEditor(forms, ClickEditorDelete); });
    QObject::connect(find<QPushButton>(show, "cmd_CLO_Insert"), &QPushButton::clicked, &show,
                     [&forms] { withEditor(forms, ClickEditorInsert); });
    QObject::connect(find<QPushButton>(show, "cmd_CLO_OK"), &QPushButton::clicked, &show,
                     [&forms] { withEditor(forms, ClickEditorOk); });
}

} // namespace

void bindTableEditor(platform::gui::ProgramWindows &forms)
{
    QMainWindow &show = forms.showWindow();
    // Both serving and drawing call this function, and a second round of connections would run
    // each handler twice for one click. The mark is stored on the window itself, so a newly built
    // window is bound again.
    if (show.property("tableEditorBound").toBool())
        return;
    show.setProperty("tableEditorBound", true);
    QObject::connect(find<QTabBar>(show, "TabStrip1"), &QTabBar::tabBarClicked, &show, [&forms](int index) {
        withEditor(forms, [index](model::ProgramState &s, TableEditorWindow &w) {
            // Qt counts the tabs from 0 and reports a click beside them as -1, so the handler gets
            // 1 for the first tab and 0 for such a click.
            ClickTableTab(s, w, static_cast<model::int16>(index + 1));
        });
    });
    for (int m = 0; m < 2; ++m) {
        const auto mode = static_cast<model::int16>(m);
        // clicked comes from the user and not from setChecked, so the marks that showSelected sets
        // do not come back here.
        QObject::connect(find<QRadioButton>(show, "chk_Coor", m), &QAbstractButton::clicked, &show, [&forms, mode] {
            withEditor(forms, [mode](model::ProgramState &s, TableEditorWindow &w) {
                // The grid is left before the mode changes, so that an entry still being edited is
                // dealt with under the mode in which it was typed.
                LeaveGrid(s, w);
                SelectCoordinateMode(s, w, mode);
            });
        });
        QObject::connect(find<QRadioButton>(show, "chk_Strs", m), &QAbstractButton::clicked, &show, [&forms, mode] {
            withEditor(forms, [mode](model::ProgramState &s, TableEditorWindow &w) {
                LeaveGrid(s, w);
                SelectValueMode(s, w, mode);
            });
        });
    }
    bindGrid(forms);
}

void serveDistributionTables(platform::gui::ProgramWindows &forms)
{
    // The handlers must be in place before the editor is served, since the user can act on it from
    // then on.
    bindTableEditor(forms);
    withEditor(forms, ServeDistributionTables);
}

bool leaveTableEditor(platform::gui::ProgramWindows &forms)
{
    // showLoaded is tested first, so that showWindow is not asked for a window that is not loaded.
    // With no editor showing there is nothing to settle, and the caller may go on.
    if (!forms.showLoaded() || find<QGroupBox>(forms.showWindow(), "frm_diag2")->isHidden())
        return true;
    return withEditor(forms, LeaveTableEditor);
}

void drawTableEditor(platform::gui::ProgramWindows &forms)
{
    bindTableEditor(forms);
    QMainWindow &show = forms.showWindow();
    auto view = makeTableEditorView(forms);
    // The tab in the state decides. The bar is adjusted only when it differs, and silently: tab 2
    // in the state means index 1 in the bar.
    if (find<QTabBar>(show, "TabStrip1")->currentIndex() != forms.state.tableEditor.tab - 1) {
        const QSignalBlocker block(find<QTabBar>(show, "TabStrip1"));
        find<QTabBar>(show, "TabStrip1")->setCurrentIndex(forms.state.tableEditor.tab - 1);
    }
    DrawDistributionTable(forms.state, find<PictureBox>(show, "pic_diag")->surface(), *view);
    repaint(show);
}

// The page receives the diagram while the view still refers to the window on the screen. Unlike
// drawTableEditor, this neither binds handlers nor adjusts the tab bar.
void drawTableEditorPage(platform::gui::ProgramWindows &forms, platform::DrawSurface &page)
{
    auto view = makeTableEditorView(forms);
    DrawDistributionTable(forms.state, page, *view);
    repaint(forms.showWindow());
}

} // namespace zemlo::cracktables::gui
