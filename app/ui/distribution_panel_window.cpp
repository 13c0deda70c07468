/*
 * Connects the distribution panel's logic to the Qt widgets of the second window. A user action is
 * passed to DistributionPanel, for text boxes after their text has been copied into
 * panel_->controls; the panel answers through the methods here, and refresh() writes the controls
 * back to the widgets. Two flags keep this circle from feeding itself: refreshing_ mutes option
 * clicks while widgets are being set, and leaving_ mutes focus() while a box is being left. The
 * window is shared with other views, so layoutPanel() has to arrange it for the panel.
 */
#include "ui/distribution_panel_window.h"

#include "geometry/geometry_view.h"
#include "mainwindow/gui/main_window_context.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/default_button.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "run/gui/run_frames.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace zemlo::ui {

using platform::gui::find;
using platform::gui::findAction;
using platform::gui::PictureBox;
using problem::DistributionPanel;
using problem::DistributionPanelControls;

namespace {

QString qt(const std::string &text) { return QString::fromStdString(text); }

// A number in a parameter box wider than the design's box in this platform's
// fonts (a limit shown as a plain number of seven digits) would show only its
// tail: the box grows to the right to show it whole, within its frame, and
// back to its design width for a shorter number.
void fitToText(QLineEdit *box)
{
    using platform::gui::designTwipsPerPixel;
    // The design width is stored on the box at the first call, before any growth; later the box's
    // own width may already be a grown one.
    QVariant designed = box->property("designTwWidth");
    if (!designed.isValid()) {
        designed = platform::gui::twWidth(box);
        box->setProperty("designTwWidth", designed);
    }
    // right() is the last pixel inside the frame, hence the + 1: a box at x = 100 with a right
    // edge of 299 has 200 pixels.
    const int room = box->parentWidget()->contentsRect().right() - box->x() + 1;
    const int needed = std::min(platform::gui::textFittingWidth(box), room);
    // The larger of the two widths wins, so a short number brings the box back to its design width
    // and never below it.
    platform::gui::setTwWidth(box, std::max(designed.toFloat(), static_cast<float>(needed * designTwipsPerPixel)));
}

constexpr int kButtonFace = 0xC0C0C0;
constexpr int kPlotBack = 0xFFFFC0;

// The densities the options stand for.
const char *const kOptionTips[7] = {"",
                                    "",
                                    "pdf=1/B/sqrt(2pi)exp[-(X-A)^2/2/B^2]",
                                    "pdf=1/B/X/sqrt(2pi)exp[-(logX-A)^2/2/B^2]",
                                    "pdf=B/A[X/A)^(B-1)exp[-(X/A)^B]",
                                    "pdf=Bexp[-B(X-A)]",
                                    "pdf=1/(Xmax-Xmin)"};

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

} // namespace

// The panel is made first, because the hooks set after it call it. Those hooks live in the
// geometry view and the main window's run seams and hold this object's address, so it has to exist
// for as long as they can be called. If the second window is not loaded yet, bind() has to be
// called once it is.
DistributionPanelWindowBinding::DistributionPanelWindowBinding(mainwindow::gui::MainWindowContext &main,
                                                               geometry::GeometryView &geometry,
                                                               geometry::SecondWindow &view)
    : forms_(main.windows()), main_(main), geometry_(geometry), view_(view)
{
    panel_ = std::make_unique<DistributionPanel>(forms_.state, main.windowModel, *this);
    panel_->returnToGeometryView = [&geometry] { geometry.returnFromPanel(); };
    geometry.distribution.ok = [this] { panel_->ok(); };
    geometry.distribution.cancel = [this] { panel_->cancel(); };
    geometry.distribution.leaving = [this] { return panel_->leaving(); };
    main.runSeams().showDistrDialog = [this](const std::string &category, int index) {
        panel_->ShowDistrDialog(category, index);
    };
    if (forms_.showLoaded())
        bind(forms_.showWindow());
}

DistributionPanelWindowBinding::~DistributionPanelWindowBinding() = default;

// Puts the handlers on the widgets of a loaded window. They belong to those widgets, so a window
// created anew needs another call.
void DistributionPanelWindowBinding::bind(QMainWindow &show)
{
    using platform::gui::events;
    platform::gui::setBackColour(find<PictureBox>(show, "pic_rand"), kPlotBack);
    find<PictureBox>(show, "pic_rand")->surface().backColour = kPlotBack;
    for (int i = 0; i < 7; ++i) {
        find<QRadioButton>(show, "chk_distr", i)->setToolTip(kOptionTips[i]);
        // refresh() checks these buttons too; without the flag test, its own changes could come
        // back to the panel as choices of the user.
        events(find<QRadioButton>(show, "chk_distr", i)).click = [this, i] {
            if (!refreshing_)
                panel_->clickOption(i);
        };
    }
    for (int i = 0; i < 3; ++i) {
        QLineEdit *box = find<QLineEdit>(show, "txt_distr", i);
        auto &e = events(box);
        e.keepTextOnRefusal = true;
        e.gotFocus = [this, i] { panel_->gotFocus(i); };
        // The text has to be in the controls before the panel judges it. The result tells the
        // event code whether the box may be left. While the panel decides, leaving_ makes focus()
        // do nothing, so that a focus request from the panel does not cut across the change of
        // focus under way.
        e.lostFocus = [this, i, box] {
            panel_->controls.box[static_cast<std::size_t>(i)] = box->text().toStdString();
            panel_->controls.boxTyped[static_cast<std::size_t>(i)] = !platform::gui::writtenText(box).has_value();
            leaving_ = true;
            const bool accepted = panel_->lostFocus(i);
            leaving_ = false;
            return accepted;
        };
    }
    for (int i = 0; i < 2; ++i) {
        QLineEdit *box = find<QLineEdit>(show, "txt_corr", i);
        auto &e = events(box);
        e.keepTextOnRefusal = true;
        e.gotFocus = [this, i] { panel_->corrGotFocus(i); };
        e.keyDown = [this, i](int &keyCode, int) { panel_->corrKeyDown(i, keyCode); };
        // Works like the handler of the parameter boxes, with the correlation texts and
        // corrLostFocus().
        e.lostFocus = [this, i, box] {
            panel_->controls.corr[static_cast<std::size_t>(i)] = box->text().toStdString();
            panel_->controls.corrTyped[static_cast<std::size_t>(i)] = !platform::gui::writtenText(box).has_value();
            leaving_ = true;
            const bool accepted = panel_->corrLostFocus(i);
            leaving_ = false;
            return accepted;
        };
    }
    QMainWindow *w = &show;
    // The button counts for the panel only while the panel's frame is in use. isHidden() asks
    // about the frame's own state, so the answer does not depend on the whole window being on the
    // screen.
    events(find<QPushButton>(show, "cmd_draw")).click = [this, w] {
        if (!find<QGroupBox>(*w, "frm_rand")->isHidden())
            panel_->clickDraw();
    };
    events(find<QLabel>(show, "geom_distr")).click = [this] { panel_->clickGeometryTag(); };
}

bool DistributionPanelWindowBinding::shown() { return forms_.showLoaded() && forms_.showWindow().isVisible(); }

// Turns the shared window into the panel: hides the widgets of the other views, then sizes the
// window, the frame and the plot in that order, since each takes its measures from the one before.
// The menus are reduced to printing at the end.
void DistributionPanelWindowBinding::layoutPanel()
{
    QMainWindow &f = forms_.showWindow();
    const model::LayoutScale &l = forms_.state.layoutScale;
    geometry_.randData = panel_->randData;
    geometry_.randIndex = panel_->randIndex;
    // 1, 3
    platform::gui::setBackColour(f.centralWidget(), 0x808000);
    QWidget *others[] = {find<QGroupBox>(f, "frm_diag"),  find<QGroupBox>(f, "frm_diag1"),
                         find<QGroupBox>(f, "frm_diag2"), find<QLabel>(f, "Label1"),
                         find<QListWidget>(f, "List1"),   find<QGroupBox>(f, "frm_geom")};
    for (QWidget *c : others)
        c->hide();
    auto *frame = find<QGroupBox>(f, "frm_rand");
    auto *plot = find<PictureBox>(f, "pic_rand");
    auto *ok = find<QPushButton>(f, "cmd_ok");
    auto *cancel = find<QPushButton>(f, "cmd_cancel");
    auto *draw = find<QPushButton>(f, "cmd_draw");
    frame->show();
    draw->show();
    // 4
    using platform::gui::setTwGeometry;
    using platform::gui::setTwLeft;
    using platform::gui::setTwTop;
    using platform::gui::twHeight;
    using platform::gui::twLeft;
    using platform::gui::twTop;
    using platform::gui::twWidth;
    QMainWindow &mainWindow = main_.window();
    const float mainWidth = twWidth(&mainWindow), mainHeight = twHeight(&mainWindow);
    // Centred across the main window: 0.225 + 0.55 + 0.225 = 1. A main window 20000 twips wide
    // gives a panel window 11000 wide with 4500 left free on both sides.
    setTwGeometry(&f, twLeft(&mainWindow) + 0.225f * mainWidth, twTop(&mainWindow) + 0.1f * mainHeight,
                  0.55f * mainWidth, 0.78f * mainHeight);
    // Read back instead of computed, so that the shares below refer to the size the window has
    // now.
    const float W = twWidth(&f), H = twHeight(&f);
    setTwGeometry(frame, 0.09f * W, 250 * l.font, 0.82f * W, 0.77f * H);
    const float fw = twWidth(frame), fh = twHeight(frame);
    // The plot takes the lower part of the frame, from 0.56 to 0.96 of its height, and leaves the
    // part above it free.
    setTwGeometry(plot, 0.05f * fw, 0.56f * fh, 0.9f * fw, 0.4f * fh);
    plot->imageSurface();
    // Cancel sits in the middle, OK to its left and Draw to its right. With W = 11000, buttons
    // 1500 wide and l.x = 1, the left edges are 2950 (OK), 4750 (Cancel) and 6550 (Draw), with
    // gaps of 300.
    const float cancelLeft = W / 2 - twWidth(ok) / 2;
    // The buttons move a little with the vertical scale: 0.84 of the height when l.y is above 1,
    // 0.83 at exactly 1 and 0.82 below.
    const float buttonTop = (0.83f + 0.01f * sign(l.y - 1)) * H;
    setTwLeft(cancel, cancelLeft);
    setTwTop(cancel, buttonTop);
    setTwLeft(ok, cancelLeft - twWidth(ok) - 300 * l.x);
    setTwTop(ok, buttonTop);
    setTwLeft(draw, cancelLeft + twWidth(draw) + 300 * l.x);
    setTwTop(draw, buttonTop);
    // 14
    ok->show();
    cancel->show();
    // disableCancel() may have switched the button off during an earlier use of the panel.
    cancel->setEnabled(true);
    platform::gui::setDefaultButton(&f, cancel);
    for (const char *menu : {"mnu_prt_res", "mnu_an_show", "mnu_an_list", "sepbar1"})
        if (QAction *a = findAction(f, menu))
            a->setVisible(false);
    // The menu holds the print commands only: it reads Print, whichever view
    // the window showed before (a result view captions it Results).
    if (QAction *a = findAction(f, "mnu_prt1"))
        a->setText("&Print");
    if (QAction *a = findAction(f, "mnu_prt_form")) {
        a->setVisible(true);
        a->setEnabled(true);
    }
}

// The minimized and maximized states are cleared before showing, so that the window appears with
// the size layoutPanel() gave it.
void DistributionPanelWindowBinding::showModal()
{
    QMainWindow &f = forms_.showWindow();
    f.setWindowState(f.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    view_.showModal();
}

void DistributionPanelWindowBinding::hide() { view_.hide(); }

void DistributionPanelWindowBinding::showMain() { main_.window().show(); }

// Null while the second window is not loaded, so callers have to test the result. The surface
// belongs to the picture box and must not be kept beyond that window's life.
platform::DrawSurface *DistributionPanelWindowBinding::plot()
{
    return forms_.showLoaded() ? &find<PictureBox>(forms_.showWindow(), "pic_rand")->surface() : nullptr;
}

// Copies the panel's controls to the widgets, never the other way; text typed but not yet taken
// over by a lost-focus handler is overwritten. Does nothing while the window is not loaded.
void DistributionPanelWindowBinding::refresh()
{
    if (!forms_.showLoaded())
        return;
    QMainWindow &f = forms_.showWindow();
    const DistributionPanelControls &c = panel_->controls;
    refreshing_ = true;
    // Qt reads a single & in a group title as a shortcut mark; doubled, it is shown as a plain &.
    find<QGroupBox>(f, "frm_rand")->setTitle(qt(c.category).replace("&", "&&"));
    find<QLabel>(f, "Distr_Var")->setText(qt(c.heading));
    platform::gui::autoSize(find<QLabel>(f, "Distr_Var"));
    for (int i = 1; i <= 2; ++i) {
        find<QLabel>(f, "Distr_par", i)->setText(qt(c.par[static_cast<std::size_t>(i)]));
        platform::gui::autoSize(find<QLabel>(f, "Distr_par", i));
    }
    for (int i = 0; i < 3; ++i) {
        QLineEdit *box = find<QLineEdit>(f, "txt_distr", i);
        box->setText(qt(c.box[static_cast<std::size_t>(i)]));
        box->setReadOnly(c.locked);
        // Has to follow setText(), as the width is measured from the text in the box.
        fitToText(box);
    }
    // By Qt's default, radio buttons with the same parent exclude each other and the checked one
    // cannot simply be unchecked: the old choice goes off when the new one is checked.
    for (int i = 0; i < 7; ++i)
        find<QRadioButton>(f, "chk_distr", i)->setChecked(i == c.option);
    find<QRadioButton>(f, "chk_distr", 0)->setVisible(c.dependentShown);
    find<QLabel>(f, "lab_corr", 0)->setVisible(c.formulaShown);
    for (int i = 1; i <= 2; ++i)
        find<QLabel>(f, "lab_corr", i)->setVisible(c.correlationShown);
    for (int i = 0; i < 2; ++i) {
        find<QLineEdit>(f, "txt_corr", i)->setVisible(c.correlationShown);
        find<QLineEdit>(f, "txt_corr", i)->setText(qt(c.corr[static_cast<std::size_t>(i)]));
    }
    find<QPushButton>(f, "cmd_draw")->setEnabled(c.drawEnabled);
    find<PictureBox>(f, "pic_rand")->update();
    refreshing_ = false;
}

// Numbers the targets in one row: below 0 the plot, 0 to 2 the parameter boxes, from 3 the
// correlation boxes, so 4 is txt_corr 1. A call made while a box is being left is dropped, because
// the lost-focus result decides there.
void DistributionPanelWindowBinding::focus(int box)
{
    if (!forms_.showLoaded() || leaving_)
        return;
    QMainWindow &f = forms_.showWindow();
    QWidget *target = box < 0   ? static_cast<QWidget *>(find<PictureBox>(f, "pic_rand"))
                      : box < 3 ? static_cast<QWidget *>(find<QLineEdit>(f, "txt_distr", box))
                                : static_cast<QWidget *>(find<QLineEdit>(f, "txt_corr", box - 3));
    platform::gui::giveWindowFocus(target);
}

// Uses the box numbers of focus(), but here a negative number has no target and is passed over
// like one above 4.
void DistributionPanelWindowBinding::setEditing(int box, bool editing)
{
    if (!forms_.showLoaded() || box < 0 || box > 4)
        return;
    QMainWindow &f = forms_.showWindow();
    QLineEdit *b = box < 3 ? find<QLineEdit>(f, "txt_distr", box) : find<QLineEdit>(f, "txt_corr", box - 3);
    platform::gui::setBackColour(b, editing ? 0xFFFFFF : kButtonFace);
    platform::gui::setForeColour(b, editing ? 0xFF00FF : 0);
}

std::string DistributionPanelWindowBinding::geometryTag()
{
    return find<QLabel>(forms_.showWindow(), "geom_distr")->text().toStdString();
}

void DistributionPanelWindowBinding::setGeometryTag(const std::string &tag)
{
    QLabel *label = find<QLabel>(forms_.showWindow(), "geom_distr");
    label->setText(qt(tag));
    // The label is fitted again after each new text, so that a longer tag is not cut off.
    platform::gui::autoSize(label);
}

// Lasts until layoutPanel() enables the button again.
void DistributionPanelWindowBinding::disableCancel()
{
    find<QPushButton>(forms_.showWindow(), "cmd_cancel")->setEnabled(false);
}

} // namespace zemlo::ui
