/*
 * Connects the run of a calculation with the main window. Three view classes turn the calls of the
 * run session, the Monte Carlo run and the engine pass into changes of widgets, while RunFrames
 * creates the controls, owns views, host and session, and sends the user's clicks to the session.
 * For each run the session asks for a fresh engine pass through newPass. Commands that can start,
 * pause or end a run finish in afterCommand, which brings the progress display up to date and
 * makes a close that had to wait. The seams are optional callbacks to other parts of the program
 * and are tested before each call.
 */
#include "problem/gui/run_frames.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/host.h"
#include "platform/numtext.h"
#include "ui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zemlo::problem::gui {

using namespace zemlo::platform::gui;
using platform::gui::PictureBox;
using ui::add;
using ui::Font;

namespace {

const Font sans{"MS Sans Serif", 8.25f};
const Font mono{"Courier New", 7.0f};

QString q(const std::string &s) { return QString::fromStdString(s); }

QPushButton *button(QWidget *parent, const QString &name, float l, float t, float w, float h, const QString &text)
{
    auto *b = add<QPushButton>(parent, name, l, t, w, h, sans);
    b->setText(text);
    return b;
}

// Moves a widget to a box computed by the engine's layout; the box is taken to be in twips.
void place(QWidget *w, const engine::PanelBox &b)
{
    setTwGeometry(w, static_cast<float>(b.left), static_cast<float>(b.top), static_cast<float>(b.width),
                  static_cast<float>(b.height));
}

} // namespace

// ----- the views

class RunFrames::CommandView : public RunCommandView {
public:
    explicit CommandView(RunFrames &f) : f_(f) {}

    void drawCrackLoading() override
    {
        if (f_.seams.drawCrackLoading)
            f_.seams.drawCrackLoading();
    }
    int checkDaDnSegments(model::ProgramState &s) override
    {
        // With no seam connected the answer is 0.
        return f_.seams.checkDaDnSegments ? f_.seams.checkDaDnSegments(s) : 0;
    }
    void focusGrowthConstant() override { focus("dNCt"); }
    // Only the first text has a label here; the second argument is not used.
    void setSegmentLabels(const std::string &shown, const std::string &) override
    {
        caption("dN_CGlaw", 0, shown);
    }
    void setSegmentCountLabel(const std::string &c) override { caption("dN_CGlaw", 1, c); }
    void drawDaDnDiagram() override
    {
        if (f_.seams.drawDaDnDiagram)
            f_.seams.drawDaDnDiagram();
    }
    void hideResultLabels() override
    {
        hide("frm_analysis");
        hide("Result");
        hide("Crack_ac", 1);
    }
    void setFinalBox(const std::string &t) override { caption("Crack_aT", 1, t); }
    void focusPanel() override { focus("pic_DBox"); }
    void showMcsOptions(const std::string &second) override
    {
        // The second button's text depends on the situation, so it is set before the frame
        // appears. The frame shares its place with other widgets, and raise puts it above them.
        caption("cmd_MCS_opt", 1, second);
        if (QWidget *w = f_.control("Frm_MCS_opt")) {
            w->show();
            w->raise();
        }
    }
    void setMcsSecondButton(const std::string &c) override { caption("cmd_MCS_opt", 1, c); }
    void showMcsSwitches(const model::McsOptions &o) override
    {
        // The order must be that of the chk_StartNo indexes and of the cases in storeSwitch. The
        // values 1, 0, 1, 0 check the boxes for random start and fast simulation.
        const std::int16_t values[4] = {o.randomStart, o.neglectKth, o.fastSimulation, o.neglectKc};
        // While this flag is set the click handlers of the boxes return at once, so showing the
        // options is not taken for a click of the user and stored again.
        f_.settingSwitches_ = true;
        for (int i = 0; i < 4; ++i)
            if (auto *box = qobject_cast<QCheckBox *>(f_.control("chk_StartNo", i)))
                box->setChecked(values[i] == 1);
        f_.settingSwitches_ = false;
    }
    void setSampleSizeText(const std::string &t) override { caption("No_simult", -1, t); }
    void setRunMenuEnabled(bool e) override { f_.main_.action(arrayName("mnu_main", 3))->setEnabled(e); }
    void showWriteFrequency(const std::string &t) override
    {
        caption("txt_wrt", -1, t);
        if (auto *cancel = qobject_cast<QPushButton *>(f_.control("cmd_wrt", 1)))
            cancel->setDefault(true);
        if (QWidget *w = f_.control("frm_wrt_freq")) {
            w->show();
            w->raise();
        }
    }
    void setWriteFrequencyText(const std::string &t) override { caption("txt_wrt", -1, t); }
    void hideWriteFrequency() override { hide("frm_wrt_freq"); }
    void setPauseCaption(const std::string &c) override { caption("cmd_CRpause", -1, c); }
    void setBusy(bool b) override { f_.setBusy(b); }
    void setWriteAnChecked(bool c) override { f_.main_.action(arrayName("mnu_aN_write", 0))->setChecked(c); }
    void showMainWindow() override
    {
        // The result form is asked for only when it is already loaded, so that going back to the
        // main window does not fetch a form just to hide it.
        if (f_.forms_.showLoaded())
            f_.forms_.show().hide();
        f_.main_.show();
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
    void setFitCaption(const std::string &c) override { f_.forms_.show().Res_prob[1]->setText(q(c)); }
    void disablePrintSummaryOfResults() override
    {
        // A submenu is greyed through its menuAction, the entry that stands for it in the menu
        // above.
        if (QMenu *m = f_.forms_.show().findChild<QMenu *>("mnu_prt_res"))
            m->menuAction()->setEnabled(false);
    }
    void showDistrDialog(const std::string &category, int index) override
    {
        if (f_.seams.showDistrDialog)
            f_.seams.showDistrDialog(category, index);
    }

private:
    // The helpers below do nothing when the window has no such control; an index of -1 means that
    // the control is not one of an indexed group.
    void caption(const char *name, int index, const std::string &text)
    {
        if (QWidget *w = f_.control(name, index))
            ui::setCaption(w, q(text));
    }
    void hide(const char *name, int index = -1)
    {
        if (QWidget *w = f_.control(name, index))
            w->hide();
    }
    void focus(const char *name)
    {
        if (QWidget *w = f_.control(name))
            w->setFocus();
    }
    RunFrames &f_;
};

class RunFrames::WindowRunView : public montecarlo::RunView {
public:
    explicit WindowRunView(RunFrames &f) : f_(f) {}
    void setBusy(bool b) override { f_.setBusy(b); }
    // Lets waiting events through during a long calculation, which is how clicks on Pause and
    // Break get in. The handlers set up in bind can therefore run while the calculation is still
    // on the call stack, so they must not destroy anything it uses.
    void processEvents(model::RunState &) override { platform::processEvents(); }
    void clearLimitLabels() override
    {
        // Only the texts go; whether the two labels are visible stays as it is.
        for (int i = 0; i < 2; ++i)
            if (QWidget *w = f_.control("CrackACR", i))
                ui::setCaption(w, QString());
    }
    void showFitCaption(const std::string &c) override { f_.forms_.show().Res_prob[1]->setText(q(c)); }
    void showPassesToRun(std::int32_t n) override
    {
        if (QWidget *w = f_.control("No_simult"))
            ui::setCaption(w, q(platform::plainForm(n)));
    }
    void showReferenceResult(const std::string &text, bool clearPanel) override
    {
        // The label is shown first and its text set last; with clearPanel false the drawing in the
        // picture box is kept.
        QWidget *result = f_.control("Result");
        result->show();
        if (clearPanel)
            static_cast<PictureBox *>(f_.control("pic_DBox"))->surface().clear();
        ui::setCaption(result, q(text));
    }
    void placeBreakButton() override
    {
        QWidget *b = f_.control("cmd_CRbreak");
        // Three quarters across the picture and three quarters down the frame: a picture 8000 wide
        // gives left 6000, a frame 4000 high gives top 4000 / 10 * 7.5 = 3000. This place holds
        // until showProgressPanel lays the button out again.
        setTwLeft(b, 0.75f * twWidth(f_.control("pic_DBox")));
        setTwTop(b, twHeight(f_.control("frm_DBox")) / 10.0f * 7.5f);
        b->show();
        b->raise();
    }
    void hideBreakButton() override { f_.control("cmd_CRbreak")->hide(); }
    void hideMcsOptions() override { f_.control("Frm_MCS_opt")->hide(); }
    void enableRunMenu() override { f_.main_.action(arrayName("mnu_main", 3))->setEnabled(true); }
    void enableShowLast(bool e) override { f_.main_.action(arrayName("mnu_MCSres_LO", 0))->setEnabled(e); }
    void showMcsResults() override
    {
        // The command for the last results and the print submenu are switched on even when no seam
        // is there to show the results.
        enableShowLast(true);
        if (QMenu *m = f_.forms_.show().findChild<QMenu *>("mnu_prt_res"))
            m->menuAction()->setVisible(true);
        if (f_.seams.showMcsResults)
            f_.seams.showMcsResults();
    }

private:
    RunFrames &f_;
};

class RunFrames::WindowPassView : public engine::PassView {
public:
    explicit WindowPassView(RunFrames &f) : f_(f) {}
    void setResultCaption(const std::string &c) override { ui::setCaption(f_.control("Result"), q(c)); }
    void setResultVisible(bool v) override { f_.control("Result")->setVisible(v); }
    void clearResultToolTip() override { f_.control("Result")->setToolTip(QString()); }
    void setResultDefaultPointer() override { f_.control("Result")->unsetCursor(); }
    void setAspectLabel(bool visible, const std::string &c) override
    {
        if (QWidget *w = f_.control("Crack_ac", 1)) {
            // When the label is being hidden its old text stays and the given one is ignored.
            if (visible)
                ui::setCaption(w, q(c));
            w->setVisible(visible);
        }
    }
    void setFinalValueBox(const std::string &t, double width) override
    {
        QWidget *box = f_.control("Crack_aT", 1);
        ui::setCaption(box, q(t));
        // The width comes from the caller in twips; the box does not measure its text here.
        setTwWidth(box, static_cast<float>(width));
    }
    void enablePrintCommands() override
    {
        // Either menu may be absent; showLimitCrackLabels uses this method as well.
        for (const char *name : {"mnu_form", "mnu_prnsum"})
            if (QMenu *m = f_.main_.menu(name))
                m->menuAction()->setEnabled(true);
    }
    void uncheckWriteAn() override { f_.main_.action(arrayName("mnu_aN_write", 0))->setChecked(false); }
    void hideProgressPanel() override { f_.hideProgressPanel(); }
    void focusProgressBox() override { f_.control("pic_DBox")->setFocus(); }
    void setBusyPointer(bool busy) override { f_.setBusy(busy); }
    void showProgressPanel(bool withButtons) override { f_.showProgressPanel(withButtons); }
    void showLimitCrackLabels() override
    {
        for (int i = 0; i < 2; ++i)
            if (QWidget *w = f_.control("CrackACR", i))
                w->show();
        // Showing the limit crack also opens the menu mnu_main(4) and the print commands, so this
        // call does more than its labels.
        f_.main_.menu(arrayName("mnu_main", 4))->menuAction()->setEnabled(true);
        enablePrintCommands();
    }
    void setLimitCrackCaptions(const std::string &heading, const std::string &value) override
    {
        QWidget *h = f_.control("CrackACR", 0);
        QWidget *v = f_.control("CrackACR", 1);
        // The two labels belong together, so neither is changed unless both exist.
        if (!h || !v)
            return;
        ui::setCaption(h, q(heading));
        ui::setCaption(v, q(value));
        // The value starts right behind the heading. The heading gets its text first, so that a
        // width following the text is already the new one. With a frame 6000 wide and a heading of
        // 900 the value stands at 6000 / 15 + 900 = 1300.
        setTwLeft(v, twWidth(f_.control("frm_DBox")) / 15.0f + twWidth(h));
    }
    void showSifTable() override
    {
        if (f_.seams.showSifTable)
            f_.seams.showSifTable();
    }

private:
    RunFrames &f_;
};

// ----- the frames

RunFrames::RunFrames(ui::FormMain &main, ui::Forms &forms) : QObject(&main), main_(main), forms_(forms), s_(forms.state)
{
    // The order matters: build creates the picture boxes whose surfaces panel_ points to, panel_
    // must be filled before the host is made from it, the session needs the views, and bind needs
    // the session.
    build();
    commandView_ = std::make_unique<CommandView>(*this);
    runView_ = std::make_unique<WindowRunView>(*this);
    passView_ = std::make_unique<WindowPassView>(*this);
    // The casts hold because build adds both controls as PictureBox. The pointers lead into the
    // widgets, so these must not be replaced while the host draws on them.
    panel_.table = &static_cast<PictureBox *>(control("pic_CRshow", 0))->surface();
    panel_.bar = &static_cast<PictureBox *>(control("pic_CRshow", 1))->surface();
    panel_.caption = [this](const std::string &c) { ui::setCaption(control("CRshow"), q(c)); };
    panel_.writeAnChecked = [this](bool c) { main_.action(arrayName("mnu_aN_write", 0))->setChecked(c); };
    host_ = std::make_unique<PanelEngineHost>(panel_);
    // The session receives a function instead of a pass, since passes are made anew and the
    // reference it gets is good only until the next call.
    session_ = std::make_unique<RunSession>(s_, *commandView_, *runView_, [this]() -> montecarlo::RunPass & {
        return newPass();
    });
    bind();
}

RunFrames::~RunFrames() = default;

engine::PassView &RunFrames::passView() { return *passView_; }

// Takes a new yield interval by replacing the host. This is done only when the session is idle,
// because a running pass holds a reference to the old host. An interval given during a run is
// dropped and not kept for later.
void RunFrames::setYieldInterval(std::chrono::milliseconds interval)
{
    if (session_->control().idle())
        host_ = std::make_unique<PanelEngineHost>(panel_, interval);
}

QWidget *RunFrames::control(const char *name, int index) const { return main_.control(name, index); }

// Builds the chain for one run: the context on the program state, the analysis pass on context,
// host and view, and the engine pass on top. The caller gets a reference to an object owned here,
// valid until the next call.
montecarlo::RunPass &RunFrames::newPass()
{
    // Taken down from the top: the engine pass refers to the analysis pass, and that one to the
    // context, which is replaced just after. The other order would leave references to destroyed
    // objects.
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
    // The zero positions are provisional, since showProgressPanel places all five controls. The
    // sizes of the buttons do count, because the layout reads them from the widgets.
    auto *table = add<PictureBox>(misc, arrayName("pic_CRshow", 0), 0, 0, 4600, kTableHeight);
    table->surface().font = {"Courier New", 7.0};
    auto *bar = add<PictureBox>(misc, arrayName("pic_CRshow", 1), 0, 0, 4600, kBarHeight);
    bar->setBackColour(0xFFFFFF);
    table->setBackColour(0xFFFFFF);
    add<QLabel>(misc, "CRshow", 0, 0, 4600, kHeadingHeight, mono);
    button(misc, "cmd_CRpause", 0, 0, kButtonWidth, kButtonHeight, "&Pause");
    button(misc, "cmd_CRbreak", 0, 0, kButtonWidth, kButtonHeight, "&Break");
    // A child that was not hidden explicitly would appear together with its parent.
    hideProgressPanel();

    // MCS Options.
    QWidget *mcs = control("Frm_MCS_opt");
    auto *sampleLabel = add<QLabel>(mcs, "No_simul", 360, 510, 1935, 255, sans);
    sampleLabel->setText("Sample Size  =  ");
    const char *switches[4] = {"Random Start", "Neglect the Threshold (Kth)", "Fast Simulation Algorithm",
                               "Neglect the Toughness (KIc)"};
    // The tops are 960, 1335, 1710 and 2085; the last box ends at 2370, above the buttons at 2520.
    for (int i = 0; i < 4; ++i)
        add<QCheckBox>(mcs, arrayName("chk_StartNo", i), 360, 960 + 375.0f * i, 3480, 285, sans)->setText(switches[i]);
    button(mcs, arrayName("cmd_MCS_opt", 0), 720, 2520, 1095, 375, "O&K");
    // This caption is only the starting one; the session changes it through setMcsSecondButton and
    // showMcsOptions.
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
    // The layout is worked out from the present size of the picture at each call, so the panel
    // follows a window that was resized between runs.
    const engine::ProgressPanelLayout l =
        engine::LayoutProgressPanel(twWidth(misc), twHeight(misc), kTableHeight, kHeadingHeight, kBarHeight,
                                    twWidth(brk), twHeight(brk), twHeight(pause));
    place(control("pic_CRshow", 0), l.table);
    place(control("CRshow"), l.heading);
    place(control("pic_CRshow", 1), l.bar);
    place(brk, l.breakButton);
    place(pause, l.pauseButton);
    // The last widget raised lies on top, so among these three the table covers the others where
    // they overlap; the buttons come above them all.
    for (QWidget *w : {control("pic_CRshow", 1), control("CRshow"), control("pic_CRshow", 0)}) {
        w->show();
        w->raise();
    }
    // An earlier run may have left another text on the button through setPauseCaption.
    ui::setCaption(pause, "&Pause");
    // Without buttons they are still placed but not shown, and they are not hidden either if they
    // were visible before.
    if (withButtons) {
        for (QWidget *w : {pause, brk}) {
            w->show();
            w->raise();
        }
    }
}

void RunFrames::hideProgressPanel()
{
    for (QWidget *w : {control("pic_CRshow", 0), control("pic_CRshow", 1), control("CRshow"), control("cmd_CRpause"),
                       control("cmd_CRbreak")})
        w->hide();
}

// There is no counting: a single call with false ends the wait pointer, however many calls with
// true came before. Child widgets without a cursor of their own take over the one set on the main
// window.
void RunFrames::setBusy(bool busy)
{
    if (busy)
        main_.setCursor(Qt::WaitCursor);
    else
        main_.unsetCursor();
}

// Stores one switch as 1 or 0, the values showMcsSwitches compares with. Used when no
// mcsSwitchClick seam is connected; the last case stands for index 3.
void RunFrames::storeSwitch(int index)
{
    auto *box = qobject_cast<QCheckBox *>(control("chk_StartNo", index));
    const std::int16_t v = box->isChecked() ? 1 : 0;
    auto &o = s_.mcsOptions;
    switch (index) {
    case 0: o.randomStart = v; break;
    case 1: o.neglectKth = v; break;
    case 2: o.fastSimulation = v; break;
    default: o.neglectKc = v; break;
    }
    // The tags are matched after each change, so they are worked out from the new switch values.
    MatchMcsTags(o);
}

void RunFrames::afterCommand()
{
    host_->flush(); // a paused run shows where it stopped
    // A close held back by holdClose is made here once the run has ended. The flag is cleared
    // before close, so that coming back here during the close does not ask for it a second time.
    if (closePending_ && session_->control().idle()) {
        closePending_ = false;
        main_.close();
    }
}

// True means that the run holds the close back and afterCommand will repeat it; false means that
// there is nothing to wait for, and no close is noted.
bool RunFrames::holdClose()
{
    if (!session_->holdCloseForRun())
        return false;
    closePending_ = true;
    return true;
}

void RunFrames::bind()
{
    // The lambdas that capture run rely on the session staying the same object; the constructor
    // makes it just before bind.
    RunSession &run = *session_;
    QObject::connect(main_.action("mnu_calculate"), &QAction::triggered, this, [this] {
        session_->calculate();
        afterCommand();
    });
    QAction *toFile = main_.action(arrayName("mnu_aN_write", 0));
    QObject::connect(toFile, &QAction::triggered, this, [this](bool nowChecked) {
        // The item toggles its mark on the click; the command sets it.
        main_.action(arrayName("mnu_aN_write", 0))->setChecked(!nowChecked);
        // The session gets the mark as it was before the click. Clicking an unmarked item arrives
        // with nowChecked true: the mark is taken off again and false is passed on, and
        // setWriteAnChecked then shows what the session decides. setChecked does not emit
        // triggered, so this does not repeat.
        session_->writeAnToFile(!nowChecked);
    });
    QObject::connect(main_.action(arrayName("mnu_aN_write", 1)), &QAction::triggered, this,
                     [&run] { run.openWriteFrequency(); });
    QObject::connect(main_.action("mnu_aN_op"), &QAction::triggered, this, [&run] { run.openAnResults(); });
    QObject::connect(main_.action(arrayName("mnu_MCSres_LO", 0)), &QAction::triggered, this,
                     [&run] { run.showLastMcs(); });
    QObject::connect(main_.action(arrayName("mnu_MCSres_LO", 1)), &QAction::triggered, this,
                     [&run] { run.openMcsResults(); });

    events(control("cmd_CRpause")).click = [this] {
        session_->pauseClick();
        afterCommand();
    };
    events(control("cmd_CRbreak")).click = [this] {
        session_->breakClick();
        afterCommand();
    };
    // Both buttons of the options frame end in afterCommand like the run commands, so a waiting
    // close is not forgotten whichever way the frame is left.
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
            // Changes made by the program, from showMcsSwitches or from the step back below, are
            // not clicks of the user.
            if (settingSwitches_)
                return;
            auto *box = qobject_cast<QCheckBox *>(control("chk_StartNo", i));
            // The box has already changed when the session refuses the click, so it is turned
            // back: one that went from off to on is set off again. The flag keeps this second
            // change from being handled as a new click.
            if (!session_->acceptSwitchClick()) {
                settingSwitches_ = true;
                box->setChecked(!box->isChecked());
                settingSwitches_ = false;
                return;
            }
            // A connected seam takes the place of storeSwitch, so it has to store the option
            // itself.
            if (seams.mcsSwitchClick)
                seams.mcsSwitchClick(i);
            else
                storeSwitch(i);
        };
    }
    QWidget *sample = control("No_simult");
    events(sample).gotFocus = [&run] { run.sampleSizeGotFocus(); };
    events(sample).lostFocus = [this, sample] {
        // The session receives the raw text of the box and has to deal with empty or wrong input
        // itself; a corrected text comes back through setSampleSizeText.
        session_->sampleSizeLostFocus(controlText(sample).toStdString());
        return true; // the focus is not forced back
    };
    QWidget *frequency = control("txt_wrt");
    events(frequency).lostFocus = [this, frequency] {
        session_->writeFrequencyLostFocus(controlText(frequency).toStdString());
        return true;
    };
    events(control("cmd_wrt", 0)).click = [this, frequency] {
        // The text is read at the moment of the click, so the value counts even if the box has not
        // lost the focus before.
        session_->writeFrequencyOk(controlText(frequency).toStdString());
    };
    events(control("cmd_wrt", 1)).click = [&run] { run.writeFrequencyCancel(); };
    // The index is captured by value, so each tag reports its own number, 0 or 1, after the loop
    // has ended.
    for (int i = 0; i < 2; ++i)
        if (QWidget *tag = control("Crack_distr", i))
            events(tag).click = [&run, i] { run.crackDistrClick(i); };
}

} // namespace zemlo::problem::gui
