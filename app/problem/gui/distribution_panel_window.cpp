/*
 * Connects the Qt widgets of the second window to a DistributionPanel. A widget event first copies
 * what was typed into the panel's controls where that is needed, then calls the panel; the panel
 * answers through the DistributionPanelWindow methods, of which refresh() writes its whole state
 * back to the widgets. The binding owns the panel and hangs it on the main window, on the OK and
 * Cancel of the geometry view and on the second window itself. Two flags, refreshing_ and
 * leaving_, keep the program's own changes of options and focus apart from the user's.
 */
#include "problem/gui/distribution_panel_window.h"

#include "platform/gui/controls.h"
#include "platform/gui/default_button.h"
#include "platform/gui/painter_surface.h"
#include "problem/gui/run_frames.h"
#include "platform/gui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"
#include "ui/geometry_view_window.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>

namespace zemlo::problem::gui {

namespace {

QString qt(const std::string &text) { return QString::fromStdString(text); }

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

DistributionPanelWindowBinding::DistributionPanelWindowBinding(ui::Forms &forms, ui::FormMain &main,
                                                               ui::GeometryViewWindow &view)
    : forms_(forms), main_(main), view_(view)
{
    // The panel gets this object as its window, and the hooks set below capture it as well, so
    // they may be called only while the binding lives.
    panel_ = std::make_unique<DistributionPanel>(forms.state, main.windowModel, *this);
    geometry::GeometryView &geometry = view_.view();
    panel_->returnToGeometryView = [&geometry] { geometry.returnFromPanel(); };
    geometry.distribution.ok = [this] { panel_->ok(); };
    geometry.distribution.cancel = [this] { panel_->cancel(); };
    main.runFrames().seams.showDistrDialog = [this](const std::string &category, int index) {
        panel_->ShowDistrDialog(category, index);
    };
    // The second window need not be loaded yet: the hook serves one that is built later, while one
    // already loaded is bound at once below.
    ui::FormShow::bindPanelControls() = [this](QMainWindow &show) { bind(static_cast<ui::FormShow &>(show)); };
    if (forms_.showLoaded())
        bind(forms_.show());
}

// The hook belongs to the class FormShow, not to one window, so it would outlive this object and
// call into it if it were not emptied.
DistributionPanelWindowBinding::~DistributionPanelWindowBinding() { ui::FormShow::bindPanelControls() = nullptr; }

void DistributionPanelWindowBinding::bind(ui::FormShow &show)
{
    using platform::gui::events;
    // The colour is set twice because the drawing surface keeps a back colour of its own beside
    // that of the widget.
    platform::gui::setBackColour(show.pic_rand, kPlotBack);
    show.pic_rand->surface().backColour = kPlotBack;
    for (int i = 0; i < 7; ++i) {
        show.chk_distr[i]->setToolTip(kOptionTips[i]);
        // refresh() checks the option buttons too; without the flag, showing a stored option would
        // count as the user choosing it.
        events(show.chk_distr[i]).click = [this, i] {
            if (!refreshing_)
                panel_->clickOption(i);
        };
    }
    for (int i = 0; i < 3; ++i) {
        QLineEdit *box = show.txt_distr[i];
        auto &e = events(box);
        e.keepTextOnRefusal = true;
        e.gotFocus = [this, i] { panel_->gotFocus(i); };
        e.lostFocus = [this, i, box] {
            // The text must reach the controls first, because the panel's lostFocus() is given
            // only the box number. The result is returned after leaving_ is cleared, so focus()
            // works again for later calls.
            panel_->controls.box[static_cast<std::size_t>(i)] = box->text().toStdString();
            leaving_ = true;
            const bool accepted = panel_->lostFocus(i);
            leaving_ = false;
            return accepted;
        };
    }
    for (int i = 0; i < 2; ++i) {
        QLineEdit *box = show.txt_corr[i];
        auto &e = events(box);
        e.keepTextOnRefusal = true;
        e.gotFocus = [this, i] { panel_->corrGotFocus(i); };
        e.keyDown = [this, i](int &keyCode, int) { panel_->corrKeyDown(i, keyCode); };
        // The same order as for the boxes above. Here the two boxes are 0 and 1, while focus() and
        // setEditing() know them as 3 and 4.
        e.lostFocus = [this, i, box] {
            panel_->controls.corr[static_cast<std::size_t>(i)] = box->text().toStdString();
            leaving_ = true;
            const bool accepted = panel_->corrLostFocus(i);
            leaving_ = false;
            return accepted;
        };
    }
    ui::FormShow *w = &show;
    // Draw is placed in the window, not in the panel's frame, so its click counts only while that
    // frame is not hidden.
    events(show.cmd_draw).click = [this, w] {
        if (!w->frm_rand->isHidden())
            panel_->clickDraw();
    };
    events(show.geom_distr).click = [this] { panel_->clickGeometryTag(); };
}

bool DistributionPanelWindowBinding::shown() { return forms_.showLoaded() && forms_.show().isVisible(); }

void DistributionPanelWindowBinding::layoutPanel()
{
    ui::FormShow &f = forms_.show();
    const model::LayoutScale &l = forms_.state.layoutScale;
    // The geometry view is told which variable is shown, so the panel must have set its category
    // and index before it asks for the layout.
    view_.view().randData = panel_->randData;
    view_.view().randIndex = panel_->randIndex;
    // 1, 3
    platform::gui::setBackColour(f.client(), 0x808000);
    QWidget *others[] = {f.frm_diag, f.frm_diag1, f.frm_diag2, f.Label1, f.List1, f.frm_geom};
    for (QWidget *c : others)
        c->hide();
    f.frm_rand->show();
    f.cmd_draw->show();
    // 4
    using platform::gui::setTwGeometry;
    using platform::gui::twHeight;
    using platform::gui::twLeft;
    using platform::gui::twTop;
    using platform::gui::twWidth;
    const float mainWidth = twWidth(&main_), mainHeight = twHeight(&main_);
    // The window is centred across the main one, in twips: for a main window 12000 wide it starts
    // 2700 to the right and is 6600 wide.
    setTwGeometry(&f, twLeft(&main_) + 0.225f * mainWidth, twTop(&main_) + 0.1f * mainHeight, 0.55f * mainWidth,
                  0.78f * mainHeight);
    // Read back instead of reusing the products above, so that frame and buttons follow the size
    // the window has really taken.
    const float W = twWidth(&f), H = twHeight(&f);
    setTwGeometry(f.frm_rand, 0.09f * W, 250 * l.font, 0.82f * W, 0.77f * H);
    const float fw = twWidth(f.frm_rand), fh = twHeight(f.frm_rand);
    setTwGeometry(f.pic_rand, 0.05f * fw, 0.56f * fh, 0.9f * fw, 0.4f * fh);
    f.pic_rand->imageSurface();
    // The middle place is computed from the width of OK, so the row is even as long as the buttons
    // are equally wide. With W = 6600, buttons of 1200 and a scale of 1, OK starts at 1200, Cancel
    // at 2700 and Draw at 4200.
    const float cancelLeft = W / 2 - twWidth(f.cmd_ok) / 2;
    // The row lies at 82, 83 or 84 % of the height for a vertical scale below, at or above 1.
    const float buttonTop = (0.83f + 0.01f * sign(l.y - 1)) * H;
    platform::gui::setTwLeft(f.cmd_cancel, cancelLeft);
    platform::gui::setTwTop(f.cmd_cancel, buttonTop);
    platform::gui::setTwLeft(f.cmd_ok, cancelLeft - twWidth(f.cmd_ok) - 300 * l.x);
    platform::gui::setTwTop(f.cmd_ok, buttonTop);
    platform::gui::setTwLeft(f.cmd_draw, cancelLeft + twWidth(f.cmd_draw) + 300 * l.x);
    platform::gui::setTwTop(f.cmd_draw, buttonTop);
    // 14
    f.cmd_ok->show();
    f.cmd_cancel->show();
    f.cmd_cancel->setEnabled(true);
    platform::gui::setDefaultButton(&f, f.cmd_cancel);
    for (const char *menu : {"mnu_prt_res", "mnu_an_show", "mnu_an_list", "sepbar1"})
        if (QAction *a = f.action(menu))
            a->setVisible(false);
    if (QAction *a = f.action("mnu_prt_form")) {
        a->setVisible(true);
        a->setEnabled(true);
    }
}

void DistributionPanelWindowBinding::showModal()
{
    ui::FormShow &f = forms_.show();
    // Only these two state bits are cleared, so the window opens at the size that layoutPanel()
    // gave it.
    f.setWindowState(f.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    view_.showModal();
}

void DistributionPanelWindowBinding::hide() { view_.hide(); }

void DistributionPanelWindowBinding::showMain() { main_.show(); }

platform::DrawSurface *DistributionPanelWindowBinding::plot()
{
    // Null while the second window is not loaded, so the caller has to test the result.
    return forms_.showLoaded() ? &forms_.show().pic_rand->surface() : nullptr;
}

void DistributionPanelWindowBinding::refresh()
{
    if (!forms_.showLoaded())
        return;
    ui::FormShow &f = forms_.show();
    const DistributionPanelControls &c = panel_->controls;
    refreshing_ = true;
    // A group box takes a single & as the mark of a shortcut key; doubled, it is shown as a plain
    // character.
    f.frm_rand->setTitle(qt(c.category).replace("&", "&&"));
    f.Distr_Var->setText(qt(c.heading));
    platform::gui::autoSize(f.Distr_Var);
    for (int i = 1; i <= 2; ++i) {
        f.Distr_par[i]->setText(qt(c.par[static_cast<std::size_t>(i)]));
        platform::gui::autoSize(f.Distr_par[i]);
    }
    for (int i = 0; i < 3; ++i) {
        f.txt_distr[i]->setText(qt(c.box[static_cast<std::size_t>(i)]));
        f.txt_distr[i]->setReadOnly(c.locked);
    }
    for (int i = 0; i < 7; ++i)
        f.chk_distr[i]->setChecked(i == c.option);
    f.chk_distr[0]->setVisible(c.dependentShown);
    f.lab_corr[0]->setVisible(c.formulaShown);
    for (int i = 1; i <= 2; ++i)
        f.lab_corr[i]->setVisible(c.correlationShown);
    for (int i = 0; i < 2; ++i) {
        f.txt_corr[i]->setVisible(c.correlationShown);
        f.txt_corr[i]->setText(qt(c.corr[static_cast<std::size_t>(i)]));
    }
    f.cmd_draw->setEnabled(c.drawEnabled);
    f.pic_rand->update();
    refreshing_ = false;
}

void DistributionPanelWindowBinding::focus(int box)
{
    // While a box is being left, its handler returns false for a refused entry and the focus comes
    // back that way; a second move from here would interfere with the change under way.
    if (!forms_.showLoaded() || leaving_)
        return;
    ui::FormShow &f = forms_.show();
    QWidget *target = box < 0 ? static_cast<QWidget *>(f.pic_rand)
                      : box < 3 ? static_cast<QWidget *>(f.txt_distr[box])
                                : static_cast<QWidget *>(f.txt_corr[box - 3]);
    target->setFocus();
}

void DistributionPanelWindowBinding::setEditing(int box, bool editing)
{
    // Numbers without an edit box, such as the -1 that stands for the plot in focus(), are passed
    // over.
    if (!forms_.showLoaded() || box < 0 || box > 4)
        return;
    ui::FormShow &f = forms_.show();
    QLineEdit *b = box < 3 ? f.txt_distr[box] : f.txt_corr[box - 3];
    platform::gui::setBackColour(b, editing ? 0xFFFFFF : kButtonFace);
    platform::gui::setForeColour(b, editing ? 0xFF00FF : 0);
}

std::string DistributionPanelWindowBinding::geometryTag() { return forms_.show().geom_distr->text().toStdString(); }

void DistributionPanelWindowBinding::setGeometryTag(const std::string &tag)
{
    QLabel *label = forms_.show().geom_distr;
    label->setText(qt(tag));
    platform::gui::autoSize(label);
}

void DistributionPanelWindowBinding::disableCancel() { forms_.show().cmd_cancel->setEnabled(false); }

} // namespace zemlo::problem::gui
