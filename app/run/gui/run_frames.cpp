/*
 * Ties the run session and the engine pass to the widgets of the main window. Calls from the
 * session and the pass arrive at three nested view classes, which change the window model, the
 * Miscellanea panel model or, for places and drawings, the widgets themselves. Clicks and menu
 * commands go the other way, through the handlers set in bind(). The constructor needs a fixed
 * order: widgets, views, drawing surfaces, progress host, session, handlers. Calculate, Pause,
 * Break and the MCS Options buttons finish in afterCommand(), which draws pending progress and
 * completes a window close that had to wait.
 */
#include "run/gui/run_frames.h"

#include "mainwindow/gui/main_window_context.h"
#include "mainwindow/miscellanea.h"
#include "mainwindow/seams.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "problem/mcs_coupling.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zemlo::run::gui {

using platform::gui::find;

using namespace zemlo::platform::gui;
using zemlo::mainwindow::indexedName;
using zemlo::mainwindow::MainWindowModel;
using zemlo::mainwindow::MiscellaneaPanel;
using zemlo::mainwindow::MousePointer;
using zemlo::mainwindow::PanelControl;
using zemlo::mainwindow::PanelPointer;
using zemlo::mainwindow::ProblemSeams;
using platform::gui::PictureBox;
using platform::gui::add;
using platform::gui::Font;

namespace {

const Font sans{"MS Sans Serif", 8.25f};
// Used for the column heads, and matched by the surface font of the progress table in build():
// with one fixed-pitch face and size in both, the heads can stand over the printed columns.
const Font mono{"Courier New", 7.0f};

QString q(const std::string &s) { return QString::fromStdString(s); }

QPushButton *button(QWidget *parent, const QString &name, float l, float t, float w, float h, const QString &text)
{
    auto *b = add<QPushButton>(parent, name, l, t, w, h, sans);
    b->setText(text);
    return b;
}

void place(QWidget *w, const engine::PanelBox &b)
{
    setTwGeometry(w, static_cast<float>(b.left), static_cast<float>(b.top), static_cast<float>(b.width),
                  static_cast<float>(b.height));
}

} // namespace

// ----- the views
//
// Enabled, visible, checked states, captions, focus and pointers go through
// the main-window model, and the result line with its boxes through the
// Miscellanea panel model; the window shows both. Places and drawings are
// the window's own.

class RunFrames::CommandView : public RunCommandView {
public:
    explicit CommandView(RunFrames &f) : f_(f) {}

    void drawCrackLoading() override { ProblemSeams::call(f_.main_.seams.drawCrackLoading, f_.s_); }
    int checkDaDnSegments(model::ProgramState &s) override
    {
        // With no function in the seam the answer is 0.
        return f_.seams.checkDaDnSegments ? f_.seams.checkDaDnSegments(s) : 0;
    }
    void focusGrowthConstant() override { w().setFocus("dNCt"); }
    void setSegmentLabels(const std::string &shown, const std::string &) override
    {
        w().setCaption(indexedName("dN_CGlaw", 0), shown);
    }
    void setSegmentCountLabel(const std::string &c) override { w().setCaption(indexedName("dN_CGlaw", 1), c); }
    void drawDaDnDiagram() override { ProblemSeams::call(f_.main_.seams.drawDaDnDiagram, f_.s_); }
    void hideResultLabels() override
    {
        w().hide("frm_analysis");
        MiscellaneaPanel &p = f_.main_.miscellanea;
        // These two belong to the panel model, not the window model, so they are edited as fields
        // and one changed() call follows the whole group.
        p.Result.visible = false;
        p.Crack_ac[1].visible = false;
        p.changed();
    }
    void setFinalBox(const std::string &t) override
    {
        MiscellaneaPanel &p = f_.main_.miscellanea;
        p.Crack_aT[1].text = t;
        p.changed();
    }
    void focusPanel() override { w().setFocus("pic_DBox"); }
    void focusBox(const std::string &name) override { w().setFocus(name); }
    void showMcsOptions(const std::string &second) override
    {
        w().setCaption(indexedName("cmd_MCS_opt", 1), second);
        w().show("Frm_MCS_opt");
        f_.control("Frm_MCS_opt")->raise();
    }
    void setMcsSecondButton(const std::string &c) override { w().setCaption(indexedName("cmd_MCS_opt", 1), c); }
    void showMcsSwitches(const model::McsOptions &o) override
    {
        // The values themselves, without the coupling of a click.
        const std::int16_t values[4] = {o.randomStart, o.neglectKth, o.fastSimulation, o.neglectKc};
        // A box is checked only when its value is exactly 1. The order of the array must match the
        // index that boxName() takes and the captions given in build().
        for (int i = 0; i < 4; ++i)
            w().setChecked(problem::McsSwitchCoupling::boxName(i), values[i] == 1);
    }
    void setSampleSizeText(const std::string &t) override { w().setCaption("No_simult", t); }
    void setRunMenuEnabled(bool e) override { w().setEnabled(indexedName("mnu_main", 3), e); }
    void showWriteFrequency(const std::string &t) override
    {
        w().setCaption("txt_wrt", t);
        w().show("frm_wrt_freq");
        f_.control("frm_wrt_freq")->raise();
        // The default button is index 1, which build() captions Cancel, not the OK at index 0.
        w().setDefaultButton(indexedName("cmd_wrt", 1));
    }
    void setWriteFrequencyText(const std::string &t) override { w().setCaption("txt_wrt", t); }
    void hideWriteFrequency() override { w().hide("frm_wrt_freq"); }
    void setPauseCaption(const std::string &c) override { w().setCaption("cmd_CRpause", c); }
    void setBusy(bool b) override { f_.setBusy(b); }
    void setWriteAnChecked(bool c) override { w().setChecked(indexedName("mnu_aN_write", 0), c); }
    void showMainWindow() override
    {
        // The second window is asked for only when it is loaded; the main window is shown in
        // either case.
        if (f_.forms_.showLoaded())
            f_.forms_.showWindow().hide();
        f_.main_.window().show();
    }
    void showCrackGrowthResults() override
    {
        if (f_.seams.showCrackGrowthResults)
            f_.seams.showCrackGrowthResults();
    }
    void showMcsResults() override
    {
        if (f_.seams.showMcsResults)
            f_.seams.showMcsResults();
    }
    void setFitCaption(const std::string &c) override
    {
        // This label sits in the second window, so its text is set on the widget itself and not
        // through the main-window model.
        find<QLabel>(f_.forms_.showWindow(), "Res_prob", 1)->setText(q(c));
    }
    void disablePrintSummaryOfResults() override
    {
        // Disabling the menu's own action turns off the entry as a whole.
        // WindowRunView::showMcsResults() makes the same entry visible, which does not enable it
        // again.
        if (QMenu *m = platform::gui::findMenu(f_.forms_.showWindow(), "mnu_prt_res"))
            m->menuAction()->setEnabled(false);
    }
    void showDistrDialog(const std::string &category, int index) override
    {
        if (f_.seams.showDistrDialog)
            f_.seams.showDistrDialog(category, index);
    }

private:
    MainWindowModel &w() { return f_.main_.windowModel; }
    RunFrames &f_;
};

// What a Monte Carlo run shows in the window: busy pointer, passes to run, reference result, Break
// button and the end of the run. It keeps no state of its own beyond the reference to its
// RunFrames.
class RunFrames::WindowRunView : public montecarlo::RunView {
public:
    explicit WindowRunView(RunFrames &f) : f_(f) {}
    void setBusy(bool b) override { f_.setBusy(b); }
    void processEvents(model::RunState &) override { platform::processEvents(); }
    void clearLimitLabels() override
    {
        MiscellaneaPanel &p = f_.main_.miscellanea;
        // Only the texts are emptied; the labels stay as visible as they were. They are shown by
        // showLimitCrackLabels() of the pass view.
        for (PanelControl &c : p.CrackACR)
            p.setCaption(c, "");
        p.changed();
    }
    void showFitCaption(const std::string &c) override
    {
        find<QLabel>(f_.forms_.showWindow(), "Res_prob", 1)->setText(q(c));
    }
    void showPassesToRun(std::int32_t n) override { w().setCaption("No_simult", platform::plainForm(n)); }
    void showReferenceResult(const std::string &text, bool clearPanel) override
    {
        MiscellaneaPanel &p = f_.main_.miscellanea;
        p.Result.visible = true;
        // The drawing surface is reached directly, so the cast relies on pic_DBox being a
        // PictureBox. Without clearPanel the earlier drawing stays behind the result line.
        if (clearPanel)
            static_cast<PictureBox *>(f_.control("pic_DBox"))->surface().clear();
        p.setCaption(p.Result, text);
        p.changed();
    }
    void placeBreakButton() override
    {
        QWidget *b = f_.control("cmd_CRbreak");
        // Puts the button three quarters across the picture and three quarters down the frame's
        // height. A picture 4000 twips wide and a frame 2000 high give left 3000 and top 2000 / 10
        // * 7.5 = 1500. This replaces any place showProgressPanel() gave the button before.
        setTwLeft(b, 0.75f * twWidth(f_.control("pic_DBox")));
        setTwTop(b, twHeight(f_.control("frm_DBox")) / 10.0f * 7.5f);
        w().show("cmd_CRbreak");
        b->raise();
    }
    void hideBreakButton() override { w().hide("cmd_CRbreak"); }
    void hideMcsOptions() override { w().hide("Frm_MCS_opt"); }
    void enableRunMenu() override { w().enable(indexedName("mnu_main", 3)); }
    void enableShowLast(bool e) override { w().setEnabled(indexedName("mnu_MCSres_LO", 0), e); }
    void showMcsResults() override
    {
        enableShowLast(true);
        if (QMenu *m = platform::gui::findMenu(f_.forms_.showWindow(), "mnu_prt_res"))
            m->menuAction()->setVisible(true);
        if (f_.seams.showMcsResults)
            f_.seams.showMcsResults();
    }

private:
    MainWindowModel &w() { return f_.main_.windowModel; }
    RunFrames &f_;
};

// What a single analysis pass shows: the result line and its boxes, the limit crack labels and the
// progress panel. Edits of the panel model end with changed(); the progress panel and the busy
// pointer are handed on to RunFrames.
class RunFrames::WindowPassView : public engine::PassView {
public:
    explicit WindowPassView(RunFrames &f) : f_(f) {}
    void setResultCaption(const std::string &c) override
    {
        p().setCaption(p().Result, c);
        p().changed();
    }
    void setResultVisible(bool v) override
    {
        p().Result.visible = v;
        p().changed();
    }
    void clearResultToolTip() override
    {
        p().Result.toolTip.clear();
        p().changed();
    }
    void setResultDefaultPointer() override
    {
        p().Result.pointer = PanelPointer::Default;
        p().changed();
    }
    void setAspectLabel(bool visible, const std::string &c) override
    {
        // The text is replaced only when the label is to be seen; a hidden label keeps its old
        // text.
        if (visible)
            p().setCaption(p().Crack_ac[1], c);
        p().Crack_ac[1].visible = visible;
        p().changed();
    }
    void setFinalValueBox(const std::string &t, double width) override
    {
        p().Crack_aT[1].text = t;
        p().Crack_aT[1].width = static_cast<float>(width);
        p().changed();
    }
    void enablePrintCommands() override
    {
        w().enable("mnu_form");
        w().enable("mnu_prnsum");
    }
    void uncheckWriteAn() override { w().setChecked(indexedName("mnu_aN_write", 0), false); }
    void hideProgressPanel() override { f_.hideProgressPanel(); }
    void focusProgressBox() override { w().setFocus("pic_DBox"); }
    void setBusyPointer(bool busy) override { f_.setBusy(busy); }
    void showProgressPanel(bool withButtons) override { f_.showProgressPanel(withButtons); }
    void showLimitCrackLabels() override
    {
        // Showing the labels also opens the menu at index 4 and the print commands, so this call
        // changes more than the panel.
        for (PanelControl &c : p().CrackACR)
            c.visible = true;
        p().changed();
        w().enable(indexedName("mnu_main", 4));
        enablePrintCommands();
    }
    void setLimitCrackCaptions(const std::string &heading, const std::string &value) override
    {
        p().setCaption(p().CrackACR[0], heading);
        p().setCaption(p().CrackACR[1], value);
        // The value label starts one fifteenth of the frame width plus the heading's width from
        // the left: a frame of 6000 and a heading of 1200 give 400 + 1200 = 1600. It is worked out
        // after both captions are set, so it uses the heading's width as it then stands.
        p().CrackACR[1].left = p().frameWidth / 15.0f + p().CrackACR[0].width;
        p().changed();
    }
    void showSifTable() override
    {
        if (f_.seams.showSifTable)
            f_.seams.showSifTable();
    }

private:
    MainWindowModel &w() { return f_.main_.windowModel; }
    MiscellaneaPanel &p() { return f_.main_.miscellanea; }
    RunFrames &f_;
};

// ----- the frames

RunFrames::RunFrames(mainwindow::gui::MainWindowContext &main, platform::gui::ProgramWindows &forms)
    : QObject(&main.window()), main_(main), forms_(forms), s_(forms.state)
{
    // Must come first: the surfaces taken below belong to pictures that build() creates, and
    // control() has to find them by name.
    build();
    commandView_ = std::make_unique<CommandView>(*this);
    runView_ = std::make_unique<WindowRunView>(*this);
    passView_ = std::make_unique<WindowPassView>(*this);
    // The panel holds plain pointers to these surfaces and does not own them, so both pictures
    // must outlive every host made from panel_.
    panel_.table = &static_cast<PictureBox *>(control("pic_CRshow", 0))->surface();
    panel_.bar = &static_cast<PictureBox *>(control("pic_CRshow", 1))->surface();
    panel_.caption = [this](const std::string &c) { main_.windowModel.setCaption("CRshow", c); };
    panel_.writeAnChecked = [this](bool c) { main_.windowModel.setChecked(indexedName("mnu_aN_write", 0), c); };
    // The host takes its own copy of panel_, so all four members have to be filled before this
    // line; a later change to panel_ reaches only a host created afterwards.
    host_ = std::make_unique<PanelEngineHost>(panel_);
    // The session gets a factory and not a finished pass, so newPass() runs when the session asks
    // for one, with the host that is current at that time.
    session_ = std::make_unique<RunSession>(s_, *commandView_, *runView_, [this]() -> montecarlo::RunPass & {
        return newPass();
    });
    bind();
}

// Defined here and not in the header because the unique_ptr members need the complete view classes
// to delete them. Members go in reverse order of declaration: the passes and their context first,
// then the session, the host and the views it was built on.
RunFrames::~RunFrames() = default;

engine::PassView &RunFrames::passView() { return *passView_; }

void RunFrames::setYieldInterval(std::chrono::milliseconds interval)
{
    // A pass is built on *host_, so exchanging the host during a running or paused run would leave
    // that pass with a destroyed object. When the session is not idle the call does nothing, and
    // the interval is not kept for later. References obtained from engineHost() end with the old
    // host.
    if (session_->control().idle())
        host_ = std::make_unique<PanelEngineHost>(panel_, interval);
}

QWidget *RunFrames::control(const char *name, int index) const { return main_.control(name, index); }

montecarlo::RunPass &RunFrames::newPass()
{
    // Taken down from the outside in, since the engine pass is built on the analysis pass and that
    // one on the context. After the two resets nothing made here still uses the old context when
    // it is replaced. The returned reference holds until the next call of newPass().
    enginePass_.reset();
    analysisPass_.reset();
    context_ = std::make_unique<engine::EngineContext>(s_);
    analysisPass_ = std::make_unique<engine::AnalysisPass>(*context_, *host_, *passView_);
    enginePass_ = std::make_unique<montecarlo::EnginePass>(*analysisPass_);
    return *enginePass_;
}

void RunFrames::build()
{
    // The progress display inside the Miscellanea picture.
    QWidget *misc = control("pic_DBox");
    // The progress line prints in the picture's own font (scaled with it).
    auto *table = add<PictureBox>(misc, arrayName("pic_CRshow", 0), 0, 0, 4600, kTableHeight, mono);
    table->surface().font = {"Courier New", 7.0};
    auto *bar = add<PictureBox>(misc, arrayName("pic_CRshow", 1), 0, 0, 4600, kBarHeight);
    bar->setBackColour(0xFFFFFF);
    table->setBackColour(0xFFFFFF);
    // The places at 0, 0 are provisional, as showProgressPanel() lays the parts out anew. The
    // heights given here do matter: it reads them back from the widgets as input for the layout.
    add<QLabel>(misc, "CRshow", 0, 0, 4600, kHeadingHeight, mono);
    button(misc, "cmd_CRpause", 0, 0, kButtonWidth, kButtonHeight, "&Pause");
    button(misc, "cmd_CRbreak", 0, 0, kButtonWidth, kButtonHeight, "&Break");
    hideProgressPanel();

    // MCS Options.
    QWidget *mcs = control("Frm_MCS_opt");
    // This is the caption beside the input box. The box itself has the name No_simult, with a
    // final t, and is not created here.
    auto *sampleLabel = add<QLabel>(mcs, "No_simul", 360, 510, 1935, 255, sans);
    sampleLabel->setText("Sample Size  =  ");
    const char *switches[4] = {"Random Start", "Neglect the Threshold (Kth)", "Fast Simulation Algorithm",
                               "Neglect the Toughness (KIc)"};
    for (int i = 0; i < 4; ++i) {
        // The boxes stand 375 twips apart, with tops at 960, 1335, 1710 and 2085.
        auto *box = add<QCheckBox>(mcs, arrayName("chk_StartNo", i), 360, 960 + 375.0f * i, 3480, 285, sans);
        box->setText(switches[i]);
        box->setChecked(true); // every switch is on at program start
    }
    button(mcs, arrayName("cmd_MCS_opt", 0), 720, 2520, 1095, 375, "O&K");
    button(mcs, arrayName("cmd_MCS_opt", 1), 2280, 2520, 1095, 375, "&Cancel");

    // Crack Growth Results (write frequency).
    QWidget *wrt = control("frm_wrt_freq");
    button(wrt, arrayName("cmd_wrt", 0), 600, 1500, 1095, 375, "O&K");
    button(wrt, arrayName("cmd_wrt", 1), 2280, 1500, 1095, 375, "&Cancel");
}

void RunFrames::showProgressPanel(bool withButtons)
{
    QWidget *misc = control("pic_DBox");
    QWidget *pause = control("cmd_CRpause");
    QWidget *brk = control("cmd_CRbreak");
    // The layout is computed from the present sizes in twips, so it is redone for each showing and
    // follows a picture that has been resized.
    const engine::ProgressPanelLayout l =
        engine::LayoutProgressPanel(twWidth(misc), twHeight(misc), twHeight(control("pic_CRshow", 0)),
                                    twHeight(control("CRshow")), twHeight(control("pic_CRshow", 1)),
                                    twWidth(brk), twHeight(brk), twHeight(pause));
    if (host_)
        host_->clearPanel(); // no row of the run before
    place(control("pic_CRshow", 0), l.table);
    place(control("CRshow"), l.heading);
    place(control("pic_CRshow", 1), l.bar);
    place(brk, l.breakButton);
    place(pause, l.pauseButton);
    MainWindowModel &w = main_.windowModel;
    // Each raise() puts a widget above its siblings, so the order counts: the bar ends lowest, the
    // heading above it and the table on top. The buttons, raised later, lie over all three.
    for (const std::string &name : {indexedName("pic_CRshow", 1), std::string("CRshow"), indexedName("pic_CRshow", 0)}) {
        w.show(name);
        main_.control(QString::fromStdString(name))->raise();
    }
    // setPauseCaption() may have left another text on the button in an earlier run.
    w.setCaption("cmd_CRpause", "&Pause");
    // Without buttons their visibility is left as it is; hideProgressPanel() is what hides them.
    if (withButtons) {
        for (const char *name : {"cmd_CRpause", "cmd_CRbreak"}) {
            w.show(name);
            control(name)->raise();
        }
    }
}

void RunFrames::hideProgressPanel()
{
    for (const std::string &name : {indexedName("pic_CRshow", 0), indexedName("pic_CRshow", 1), std::string("CRshow"),
                                    std::string("cmd_CRpause"), std::string("cmd_CRbreak")})
        main_.windowModel.hide(name);
}

void RunFrames::setBusy(bool busy)
{
    // Calls are not counted: the last one decides, and a single false ends the hourglass however
    // many times true was set.
    main_.windowModel.setWindowPointer(busy ? MousePointer::Hourglass : MousePointer::Default);
}

void RunFrames::afterCommand()
{
    // The host draws only when its interval has passed, so the newest row and bar can still be
    // waiting here.
    host_->flush(); // a paused run shows where it stopped
    // A run handles desktop events while it works, so a click can lead here in the middle of one.
    // The idle test then leaves the close to a later call, once the run has ended.
    if (closePending_ && session_->control().idle()) {
        // Cleared before close(), so that the new close request starts with none pending; if
        // holdClose() holds it again, the flag it sets is not lost.
        closePending_ = false;
        main_.window().close();
    }
}

bool RunFrames::holdClose()
{
    // False lets the window close at once. When the session holds the close, the request is
    // remembered and afterCommand() repeats it when the session is idle.
    if (!session_->holdCloseForRun())
        return false;
    closePending_ = true;
    return true;
}

void RunFrames::bind()
{
    // Handlers that capture run by reference refer to the session object, not to this local name,
    // so they stay valid after bind() returns. That works because session_ is set once and never
    // replaced, unlike host_.
    RunSession &run = *session_;
    // Run > "&Calculate", also run by the Next buttons that read "&Run".
    main_.seams.calculate = [this](model::ProgramState &) {
        // The state passed in is not used; the session works on the one it was constructed with.
        session_->calculate();
        afterCommand();
    };
    // The main window's commands that open a frame or a view, or run, take
    // the entry being edited first.
    using platform::gui::onCommand;
    onCommand(main_.action("mnu_calculate"), this, [this] { main_.seams.calculate(s_); });
    QAction *toFile = main_.action(arrayName("mnu_aN_write", 0));
    onCommand(toFile, this, [this] {
        // The item toggles its mark on the click; the command sets it.
        MainWindowModel &w = main_.windowModel;
        const std::string name = indexedName("mnu_aN_write", 0);
        const bool checked = w.checked(name);
        // Writing the model's own value back makes the item show the state from before the click.
        // The session gets that state and can change the mark through setWriteAnChecked().
        w.setChecked(name, checked);
        session_->writeAnToFile(checked);
    });
    onCommand(main_.action(arrayName("mnu_aN_write", 1)), this, [&run] { run.openWriteFrequency(); });
    onCommand(main_.action("mnu_aN_op"), this, [&run] { run.openAnResults(); });
    onCommand(main_.action(arrayName("mnu_MCSres_LO", 0)), this, [&run] { run.showLastMcs(); });
    onCommand(main_.action(arrayName("mnu_MCSres_LO", 1)), this, [&run] { run.openMcsResults(); });

    events(control("cmd_CRpause")).click = [this] {
        // Whatever state the click leaves the run in, afterCommand() follows to show the last
        // progress and finish a held close.
        session_->pauseClick();
        afterCommand();
    };
    events(control("cmd_CRbreak")).click = [this] {
        session_->breakClick();
        afterCommand();
    };
    events(control("cmd_MCS_opt", 0)).click = [this] {
        session_->mcsOk();
        afterCommand();
    };
    events(control("cmd_MCS_opt", 1)).click = [this] {
        session_->mcsSecondButton();
        afterCommand();
    };
    for (int i = 0; i < 4; ++i) {
        events(control("chk_StartNo", i)).click = [this, i] {
            auto *box = qobject_cast<QCheckBox *>(control("chk_StartNo", i));
            MainWindowModel &w = main_.windowModel;
            const std::string name = problem::McsSwitchCoupling::boxName(i);
            // Box and model differ only after a click by the user. When the model itself sets the
            // box, both agree and the handler stops here, so such an update is not taken for a new
            // choice.
            if (box->isChecked() == w.checked(name))
                return; // shown from the model
            // On a refusal the model still has the old value; setting it again turns the box back.
            if (!session_->acceptSwitchClick()) {
                w.setChecked(name, w.checked(name)); // the box shows the switch again
                return;
            }
            // The click is applied to the options and the window model together, through a
            // coupling object made for this one call.
            problem::McsSwitchCoupling(s_.mcsOptions, w).set(i, box->isChecked());
        };
    }
    QWidget *sample = control("No_simult");
    events(sample).gotFocus = [&run] { run.sampleSizeGotFocus(); };
    // Neither box forces the focus back on a refusal, but the OK of its
    // frame does not run past one.
    events(sample).keepTextOnRefusal = true;
    events(sample).refusalLetsFocusGo = true;
    events(sample).lostFocus = [this, sample] {
        // The text is read when the focus leaves, and the session's answer decides whether it is
        // accepted.
        return session_->sampleSizeLostFocus(controlText(sample).toStdString());
    };
    QWidget *frequency = control("txt_wrt");
    events(frequency).keepTextOnRefusal = true;
    events(frequency).refusalLetsFocusGo = true;
    events(frequency).lostFocus = [this, frequency] {
        return session_->writeFrequencyLostFocus(controlText(frequency).toStdString());
    };
    events(control("cmd_wrt", 0)).click = [this, frequency] {
        // The text is passed along again because a refused entry stays in the box while the focus
        // moves on, so the OK can be clicked with it still there.
        session_->writeFrequencyOk(controlText(frequency).toStdString());
    };
    events(control("cmd_wrt", 1)).click = [&run] { run.writeFrequencyCancel(); };
    // Unlike the other controls bound here, these tags may be absent and are then passed over. The
    // index is captured by value, as the loop variable is gone when a click comes.
    for (int i = 0; i < 2; ++i)
        if (QWidget *tag = control("Crack_distr", i))
            events(tag).click = [&run, i] { run.crackDistrClick(i); };
}

} // namespace zemlo::run::gui
