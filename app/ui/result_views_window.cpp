/*
 * Ties the controls of one show window to two logic objects, ResultViews and McsEntries, which see
 * the window only through abstract interfaces. Window and EntriesWindow implement those interfaces
 * by looking controls up by name on each call. The constructor works in the other direction: it
 * turns menu choices, clicks, keys and focus changes into calls on the logic objects, and fills
 * `seams` with the routines that draw and list results. The binding is a named child of its
 * window, so it must have been constructed before of() or showCrackGrowthResults can reach it.
 */
#include "ui/result_views_window.h"
#include "results/gui/page_controls.h"

#include "mainwindow/gui/main_window_context.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/modal.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "reports/gui/sif_list.h"
#include "results/gui/an_list_view.h"
#include "results/gui/an_view.h"
#include "results/gui/sif_view.h"
#include "run/gui/run_frames.h"
#include "run/run_control.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zemlo::ui {

using platform::gui::find;
using platform::gui::findAction;
using platform::gui::PictureBox;
using results::McsEntries;
using results::McsEntriesView;
using results::ResultViews;
using results::ResultViewsWindow;
using results::gui::applyResultsMenu;
using results::gui::drawCrackGrowthView;
using results::gui::drawMaxSifView;
using results::gui::drawSifView;
using results::gui::listCrackGrowthResults;
using results::gui::showControl;

using namespace platform::gui;

// What ResultViews can do to the window. No control is cached, and a name that is not found is
// skipped, so the logic may address controls that a given window lacks.
class ResultViewsBinding::Window : public ResultViewsWindow {
public:
    Window(QMainWindow &show, platform::gui::ProgramWindows &forms) : show_(show), forms_(forms) {}

    bool shown() override { return show_.isVisible(); }
    bool randomPanelShown() override
    {
        // isVisibleTo asks whether the panel would show if the window did, so a hidden window does
        // not by itself make the answer false.
        return platform::gui::find<QGroupBox>(show_, "frm_rand") &&
               platform::gui::find<QGroupBox>(show_, "frm_rand")->isVisibleTo(&show_);
    }
    void focusDistribution() override
    {
        // The text box is asked first and the picture second, so with both present the picture's
        // request is the last one made.
        if (auto *box = platform::gui::find<QLineEdit>(show_, "txt_distr", 0))
            platform::gui::giveWindowFocus(box);
        if (auto *picture = platform::gui::find<PictureBox>(show_, "pic_rand"))
            platform::gui::giveWindowFocus(picture);
    }
    void applyMenu(const model::ResultsMenuState &m) override { applyResultsMenu(show_, m); }
    bool numericShown() override
    {
        QAction *a = action("mnu_an_list");
        return a && a->isVisible();
    }
    void setCaption(const std::string &name, const std::string &caption) override
    {
        const QString text = QString::fromStdString(caption);
        // Menu names are tried first. Otherwise a group box takes the caption as its title and a
        // label as its text; other kinds of widget and unknown names are left alone.
        if (QAction *a = action(name.c_str())) {
            a->setText(text);
            return;
        }
        QWidget *w = find(name);
        if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(text);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(text);
    }
    void setVisible(const std::string &name, bool visible) override
    {
        if (QAction *a = action(name.c_str())) {
            a->setVisible(visible);
            return;
        }
        if (QWidget *w = find(name))
            w->setVisible(visible);
    }
    // Setting the cursor does not nest: one call with false ends the wait cursor however many
    // calls with true came before.
    void setBusy(bool busy) override { busy ? show_.setCursor(Qt::WaitCursor) : show_.unsetCursor(); }
    void setMainBusy(bool busy) override
    {
        QMainWindow &m = forms_.mainWindow();
        busy ? m.setCursor(Qt::WaitCursor) : m.unsetCursor();
    }
    // Clears only the minimised and maximised bits, so other state bits of the window stay as they
    // were.
    void normalState() override { show_.setWindowState(show_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)); }
    void hide() override { show_.hide(); }
    void showModeless() override
    {
        // Qt applies a change of modality only when a window is next shown, so it is set before
        // show(). The main window is hidden last, once this one has been shown.
        show_.setWindowModality(Qt::NonModal);
        show_.show();
        forms_.mainWindow().hide();
    }
    void showModal() override { showModalUntilHidden(&show_); }
    // Handlers for waiting events, including those bound in the constructor below, can run inside
    // this call, so the caller's state must be consistent before it.
    void processEvents() override { QApplication::processEvents(); }
    void setPopupItem(int index, const std::string &caption, bool visible) override
    {
        if (QAction *a = popupItem(index)) {
            a->setText(QString::fromStdString(caption));
            a->setVisible(visible);
        }
    }
    void setPopupChecked(int index, bool checked) override
    {
        if (QAction *a = popupItem(index)) {
            // Only a checkable action can be checked, so this has to precede setChecked.
            a->setCheckable(true);
            a->setChecked(checked);
        }
    }
    void popupDisplay() override
    {
        // popup() returns at once, without waiting for a choice. The choice arrives later through
        // the triggered signals connected in the constructor.
        if (auto *menu = platform::gui::findMenu(show_, "pop_disp"))
            menu->popup(QCursor::pos());
    }

private:
    QAction *action(const char *name) const
    {
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "mnu_an_list" passes and "frm_rand" does not. The null returned for other names is what
        // sends setCaption and setVisible on to the widgets.
        if (std::string(name) == "sepbar1" || std::string(name).rfind("mnu_", 0) == 0)
            return findAction(show_, name);
        return nullptr;
    }
    QAction *popupItem(int index) const { return findAction(show_, arrayName("pop_aNK", index)); }
    QWidget *find(const std::string &name) const { return showControl(show_, name); }

    QMainWindow &show_;
    platform::gui::ProgramWindows &forms_;
};

// The same role for McsEntries: its pop-up items, the Res_probT boxes and the fit caption.
class ResultViewsBinding::EntriesWindow : public McsEntriesView {
public:
    EntriesWindow(QMainWindow &show, platform::gui::ProgramWindows &forms) : show_(show), forms_(forms) {}

    void setPopupItem(int index, const std::string &caption, bool visible, bool checked) override
    {
        if (QAction *a = findAction(show_, arrayName("pop_dispR", index))) {
            a->setText(QString::fromStdString(caption));
            a->setVisible(visible);
            a->setCheckable(true);
            a->setChecked(checked);
        }
    }
    void popupRandom() override
    {
        if (auto *menu = platform::gui::findMenu(show_, "pop_rand"))
            menu->popup(QCursor::pos());
    }
    void setBusy(bool busy) override { busy ? show_.setCursor(Qt::WaitCursor) : show_.unsetCursor(); }
    void processEvents() override { QApplication::processEvents(); }
    void setFitCaption(const std::string &caption) override
    {
        find<QLabel>(show_, "Res_prob", 1)->setText(QString::fromStdString(caption));
        // Has to follow setText, so that the label is sized for the new caption.
        autoSize(find<QLabel>(show_, "Res_prob", 1));
    }
    void enablePrintCommands(bool enabled) override
    {
        for (const char *name : {"mnu_prt", "mnu_prt_res"})
            if (QAction *a = findAction(show_, name))
                a->setEnabled(enabled);
    }
    std::string boxText(int k) override { return box(k)->text().toStdString(); }
    void setBoxText(int k, const std::string &text) override { box(k)->setText(QString::fromStdString(text)); }
    std::optional<std::string> writtenBoxText(int k) override { return platform::gui::writtenBoxText(box(k)); }
    void setBoxColours(int k, int back, int fore) override
    {
        platform::gui::setBackColour(box(k), back);
        platform::gui::setForeColour(box(k), fore);
    }
    void setBoxFore(int k, int fore) override { platform::gui::setForeColour(box(k), fore); }
    // Puts the cursor before the first character, with no text selected.
    void selectStart(int k) override { box(k)->setCursorPosition(0); }
    // Unlike Window::showModeless, this leaves the main window as it is.
    void showWindow() override
    {
        show_.setWindowModality(Qt::NonModal);
        show_.show();
    }

private:
    // Callers pass an index whose box exists on the window, as the methods above use the result
    // directly.
    QLineEdit *box(int k) const { return find<QLineEdit>(show_, "Res_probT", k); }
    QMainWindow &show_;
    platform::gui::ProgramWindows &forms_;
};

// As a child of `show`, the binding is deleted with it. The two adapters are made first because
// views_ and entries_ are handed references to them. In the class each adapter is declared before
// its logic object, so destruction in reverse order removes the logic object first.
ResultViewsBinding::ResultViewsBinding(QMainWindow &show, mainwindow::gui::MainWindowContext &main)
    : QObject(&show), window_(std::make_unique<Window>(show, main.windows())),
      entriesWindow_(std::make_unique<EntriesWindow>(show, main.windows()))
{
    platform::gui::ProgramWindows &forms = main.windows();
    // of() finds the binding by this name, so the two strings must stay the same.
    setObjectName("result_views_binding");
    platform::gui::ProgramWindows *f = &forms;
    mainwindow::gui::MainWindowContext *m = &main;
    seams.drawCrackGrowth = [f] {
        QMainWindow &s = f->showWindow();
        // The casts give the button and the picture one common pointer type for the list. Either
        // may be absent, hence the null test.
        for (QWidget *other : {static_cast<QWidget *>(find<QPushButton>(s, "cmd_draw")),
                               static_cast<QWidget *>(find<PictureBox>(s, "pic_CLO"))})
            if (other)
                other->hide();
        drawCrackGrowthView(*f);
    };
    seams.drawSif = [f] { drawSifView(*f); };
    seams.drawMaxSif = [f] { drawMaxSifView(*f); };
    seams.listCrackGrowth = [f] { listCrackGrowthResults(*f, 0); };
    seams.listMaxSif = [f] { reports::gui::listMaxSifResults(*f); };
    // The SIF table of the last K-a run, listed again from its file.
    seams.runAnalysisPass = [f] { reports::gui::showSifTable(*f); };
    seams.showMcsResults = [m] {
        // The run's call is looked up each time, so it may be filled in after this binding is
        // built. Until then the request does nothing, where calling an empty std::function would
        // throw.
        auto &run = m->runSeams();
        if (run.showMcsResults)
            run.showMcsResults();
    };
    // Built once `seams` is filled. Idleness is passed as a function, so it is read from the run
    // session whenever it is asked for.
    views_ =
        std::make_unique<ResultViews>(forms.state, *window_, seams, [m] { return m->runSession().control().idle(); });

    entries_ = std::make_unique<McsEntries>(
        forms.state, *entriesWindow_, [m] { return m->runSession().control().idle(); },
        [this] {
            // Goes through the member instead of a copy, so replacing seams.showMcsResults later
            // also takes effect here.
            if (seams.showMcsResults)
                seams.showMcsResults();
        });
    McsEntries *e = entries_.get();
    for (int i = 0; i < 2; ++i)
        if (auto *label = find<QLabel>(show, "Res_prob", i))
            events(label).mouseDown = [e, i](int button, int, double, double) { e->labelMouseDown(i, button); };
    for (int i = 0; i < 3; ++i) {
        // The action is also the context object of the connection, which therefore ends when the
        // action is destroyed.
        if (QAction *a = findAction(show, arrayName("pop_dispR", i)))
            QObject::connect(a, &QAction::triggered, a, [e, i](bool) { e->popupChosen(i); });
        QLineEdit *box = find<QLineEdit>(show, "Res_probT", i);
        // Only the box's events are skipped; the pop-up item of the same index is already
        // connected.
        if (!box)
            continue;
        ControlEvents &ev = events(box);
        ev.keepTextOnRefusal = true;
        ev.gotFocus = [e, i] { e->gotFocus(i); };
        ev.lostFocus = [e, i] { return e->lostFocus(i); };
        QMainWindow *sp = &show;
        ev.keyDown = [e, i, sp](int &keyCode, int) {
            // A true result from keyDown moves the focus from the box to the diagram, if the
            // window has one.
            if (e->keyDown(i, keyCode) && find<PictureBox>(*sp, "pic_diag"))
                find<PictureBox>(*sp, "pic_diag")->setFocus();
        };
    }

    ResultViews *v = views_.get();
    // Connects a menu action by name and ignores a missing one. The handler is copied into the
    // connection, while `show` and `name` are used only during the call.
    auto on = [&show](const char *name, std::function<void()> handler) {
        if (QAction *a = findAction(show, name))
            QObject::connect(a, &QAction::triggered, a, [handler](bool) { handler(); });
    };
    on("mnu_an_list", [v] { v->numeric(); });
    on("mnu_an_show", [v] { v->openFile(); });
    for (int i = 0; i < 3; ++i)
        on(arrayName("pop_aNK", i).toStdString().c_str(), [v, i] { v->displayChosen(i); });
    if (auto *button = find<QPushButton>(show, "cmd_draw"))
        events(button).click = [v] { v->draw(); };
    if (auto *picture = find<PictureBox>(show, "pic_diag"))
        events(picture).mouseDown = [v](int button, int, double, double) { v->diagramMouseDown(button); };
    if (auto *picture = find<PictureBox>(show, "pic_geom"))
        events(picture).mouseDown = [v](int button, int, double, double) { v->geomMouseDown(button); };
}

// Defined here, where Window and EntriesWindow are complete types, as unique_ptr needs to delete
// them.
ResultViewsBinding::~ResultViewsBinding() = default;

ResultViewsBinding &ResultViewsBinding::of(QMainWindow &show)
{
    // Searches direct children only, so a binding deeper in the object tree is not taken. The
    // window must already have its binding.
    return *show.findChild<ResultViewsBinding *>("result_views_binding", Qt::FindDirectChildrenOnly);
}

void showCrackGrowthResults(platform::gui::ProgramWindows &forms)
{
    ResultViewsBinding::of(forms.showWindow()).views().showCrackGrowthResults();
}

} // namespace zemlo::ui
