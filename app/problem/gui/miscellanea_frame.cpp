/*
 * Shows the miscellanea panel as Qt widgets and takes the user's entries back to the model. Each
 * PanelControl gets one widget, found again by the control's name. Changes made by the program go
 * to the PanelControl first, and show() then brings the widgets into line with the whole panel;
 * changes in the main-window model arrive the same way through bridge(). What the user types goes
 * into the PanelControl at each edit, and entries_ judges it when the box is left.
 */
#include "problem/gui/miscellanea_frame.h"

#include "loading/display_menu.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/popup_menu.h"
#include "platform/drawing/palette.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace zemlo::problem::gui {

using mainwindow::ControlProperty;
using mainwindow::ControlState;
using mainwindow::MainWindowModel;
using mainwindow::MiscellaneaPanel;
using mainwindow::MousePointer;
using mainwindow::PanelControl;
using mainwindow::PanelPointer;
using mainwindow::PanelWindow;
using mainwindow::RefreshMiscellanea;

using namespace platform::gui;

namespace {

using namespace platform::palette;

// Colour numbers hold blue in the high byte and red in the low one: 192 red, no green, 192 blue.
constexpr int kMagenta = 0xC000C0;
constexpr int kNavy = 0x800000;   // RGB (0, 0, 128)

using platform::gui::setDesignFont;

QString q(const std::string &s) { return QString::fromStdString(s); }

} // namespace

MiscellaneaFrame::MiscellaneaFrame(QWidget *client, model::ProgramState &state, MiscellaneaPanel &panel,
                                   std::function<PanelWindow()> window, MainWindowModel &windowModel)
    : QObject(client), s_(state), p_(panel), window_(std::move(window)), windowModel_(windowModel),
      entries_(state, panel,
               [&windowModel](const std::string &menu, bool enabled) { windowModel.setEnabled(menu, enabled); })
{
    // build() has to come first: bind() and measure() look up widgets in the map it fills, and
    // measure() needs the probe label made at its end.
    build(client);
    bind();
    bridge();
    p_.labelWidth = [this](const PanelControl &c, const std::string &caption) { return measure(c, caption); };
    p_.onChanged = [this] { show(); };
    // The labels take the widths of their captions in their fonts.
    p_.forEach([this](PanelControl &c) {
        if (c.label)
            p_.setCaption(c, c.text);
    });
    show();
}

// Takes back the callbacks that capture this object, since the panel and the window model can
// outlive it. The listener put back is the one found when bridge() ran, so a listener set on top
// of this one has to be removed first.
MiscellaneaFrame::~MiscellaneaFrame()
{
    p_.onChanged = nullptr;
    p_.labelWidth = nullptr;
    windowModel_.changed = mirror_;
}

// Steps in front of the window model's listener. A change to a control of this panel is copied and
// ends here; any other name is passed on to the former listener, if there was one. It may run only
// once for an object: a second call would save this very lambda as the former listener, and an
// unknown name would then make it call itself without end.
void MiscellaneaFrame::bridge()
{
    mirror_ = windowModel_.changed;
    windowModel_.changed = [this](const std::string &name, ControlProperty property) {
        PanelControl *c = p_.find(name);
        if (!c) {
            if (mirror_)
                mirror_(name, property);
            return;
        }
        const ControlState &w = windowModel_.control(name);
        // Only the property that changed is copied, so the others keep what the panel's own code
        // gave them.
        switch (property) {
        case ControlProperty::Enabled: c->enabled = w.enabled; break;
        case ControlProperty::Visible: c->visible = w.visible; break;
        case ControlProperty::Locked: c->locked = w.locked; break;
        case ControlProperty::Caption: p_.setCaption(*c, w.caption); break;
        case ControlProperty::ToolTip: c->toolTip = w.toolTip; break;
        case ControlProperty::Pointer:
            // Every pointer but the crosshair becomes the default one, so the Tag pointer cannot
            // come from the window model.
            c->pointer = w.pointer == MousePointer::Crosshair ? PanelPointer::Crosshair : PanelPointer::Default;
            break;
        case ControlProperty::Checked: break;
        }
        p_.changed();
    };
}

void MiscellaneaFrame::build(QWidget *client)
{
    // The frame and the picture box must already exist in the client under these names, as both
    // are used untested; the controls inside may be absent and are then created.
    frame_ = platform::gui::ownChild<QGroupBox>(*client, "frm_DBox");
    picture_ = platform::gui::ownChild<PictureBox>(*client, "pic_DBox");
    setDesignFont(frame_, {"Arial", 9.75f, true, true});
    platform::gui::setForeColour(frame_, kNavy);
    frame_->setTitle(q(p_.frameCaption));

    const platform::gui::Font plain{"Microsoft Sans Serif", 9};
    const platform::gui::Font bold{"Microsoft Sans Serif", 9, true};
    p_.forEach([&](PanelControl &c) {
        // rfind() from position 0 tests for a prefix, so CrackACR(0) and CrackACR(1) are both
        // bold.
        const bool isBold = c.name == "Subj" || c.name == "Subjt" || c.name.rfind("CrackACR", 0) == 0 ||
                            c.name == "Result";
        QWidget *w = platform::gui::ownChild<QWidget>(*client, q(c.name));
        if (!w) {
            if (c.label)
                w = platform::gui::add<QLabel>(picture_, q(c.name), c.left, c.top, c.width, c.height,
                                               isBold ? bold : plain);
            else
                w = platform::gui::add<QLineEdit>(picture_, q(c.name), c.left, c.top, c.width, c.height,
                                                  isBold ? bold : plain);
        } else {
            // The placeholders of the window move into the picture box.
            w->setParent(picture_);
            // Changing the parent has hidden the widget; it appears again when show() applies the
            // control's visible state. Its coordinates now count from the picture box.
            setDesignFont(w, isBold ? bold : plain);
            setTwGeometry(w, c.left, c.top, c.width, c.height);
        }
        widgets_[c.name] = w;
        setControlText(w, q(c.text));
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setFrame(true);
            platform::gui::setForeColour(e, 0);
        }
        if (auto *l = qobject_cast<QLabel *>(w)) {
            l->setAutoFillBackground(false);
            // By default a QLabel guesses the format, and a caption that looks like markup would
            // be shown as rich text.
            l->setTextFormat(Qt::PlainText);
            platform::gui::setForeColour(l, 0); // not the frame's navy
        }
    });
    // The names take that many characters typed; one read from a file is
    // kept whole however long (the box scrolls).
    setTypedLimit(qobject_cast<QLineEdit *>(widget("Subjt")), 20);
    setTypedLimit(qobject_cast<QLineEdit *>(widget("Loadt")), 18);
    setTypedLimit(qobject_cast<QLineEdit *>(widget("Materialt")), 18);
    for (const char *name : {"CrackACR(0)", "CrackACR(1)", "Result"})
        platform::gui::setForeColour(widget(name), kBlue);
    // The window-text colour of the system.
    platform::gui::setForeColour(widget("AnalOpt"), 0);

    popDisp_ = new PopupMenu(client->window(), "pop_disp", "Display", "pop_disp1",
                             {"Display Loading &Distribution", "Display Loading &Spectrum", "Display &Crack Loading",
                              "Display &Residual Stress"});
    // A label that is never shown, kept for measuring; it is plain text like the real labels so
    // that both take the same width.
    probe_ = std::make_unique<QLabel>();
    probe_->setTextFormat(Qt::PlainText);
}

// Finds the width in twips that a caption would take, without touching the label on screen: the
// probe borrows the label's font and is fitted to the text. For a name without a widget the probe
// keeps the font of the call before.
float MiscellaneaFrame::measure(const PanelControl &label, const std::string &caption)
{
    QWidget *w = widget(label.name);
    if (w)
        probe_->setFont(w->font());
    probe_->setText(q(caption));
    probe_->adjustSize();
    return static_cast<float>(probe_->width() * designTwipsPerPixel);
}

QWidget *MiscellaneaFrame::widget(const std::string &name) const
{
    // Null for a name that has no widget, which moveFocus() and show() rely on to skip it.
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second.data();
}

void MiscellaneaFrame::moveFocus(const std::string &name)
{
    if (QWidget *w = widget(name))
        platform::gui::giveWindowFocus(w);
}

void MiscellaneaFrame::bind()
{
    for (const char *name : {"Crack_aT(0)", "Crack_aT(1)", "Crack_acT", "CrackStT", "Subjt", "Loadt", "Materialt"}) {
        QWidget *w = widget(name);
        const std::string box = name;
        ControlEvents &ev = events(w);
        ev.gotFocus = [this, box] { entries_.gotFocus(box); };
        ev.lostFocus = [this, box, w] {
            // A box left as the program wrote it holds the panel's text, which may be longer
            // than the box lets it show (a job's subject): the stored text stays whole.
            const PanelControl *c = p_.find(box);
            // Both the widget and the model must say that nothing was typed. Otherwise what stands
            // in the box is judged, even if it is shorter than the stored text.
            const bool untouched = platform::gui::writtenText(w).has_value() && c->written();
            const EntryResult r = entries_.lostFocus(box, untouched ? c->text : controlText(w).toStdString());
            if (!r.accepted) {
                // Looked up after the entry was judged, so this is the text that entries_ left in
                // the model.
                events(w).setRefusedText(q(p_.find(box)->text));
                return false;
            }
            // The timer has this object as its context, so the call is dropped if the frame is
            // gone by then; the name is copied because r ends with this handler.
            if (!r.focusTo.empty()) {
                // After the focus change under way has ended.
                QTimer::singleShot(0, this, [this, to = r.focusTo] { moveFocus(to); });
            }
            return true;
        };
        // What the user types is the box's text in the model as well, so
        // that showing the model never takes it back.
        connect(qobject_cast<QLineEdit *>(w), &QLineEdit::textEdited, this,
                [this, box](const QString &text) {
                    // textEdited is raised by the user's typing and not by setText(), so texts
                    // written by show() never arrive here. Setting typed marks the text as the
                    // user's until show() writes another one.
                    PanelControl *c = p_.find(box);
                    c->text = text.toStdString();
                    c->typed = c->text;
                });
        ev.keyDown = [this, box](int &code, int) {
            const std::string to = entries_.keyDown(box, code);
            if (!to.empty())
                moveFocus(to);
        };
    }
    for (const char *name : {"Subj", "Load", "Material", "Crack_a(0)", "Crack_a(1)", "Crack_ac(0)", "Crack_ac(1)",
                             "CrackSt"}) {
        const std::string label = name;
        events(widget(name)).click = [this, label] {
            // An empty name means that the click moves no focus.
            const std::string to = entries_.labelClick(label);
            if (!to.empty())
                moveFocus(to);
        };
    }
    events(widget("Crack_a(1)")).mouseDown = [this](int button, int, double, double) {
        // The items are used only if the call returns true, and all four are set before the menu
        // opens so that it shows the present state.
        loading::DisplayMenuItems items;
        if (!entries_.finalLabelMouseDown(button, items))
            return;
        for (int i = 0; i < 4; ++i)
            popDisp_->setItem(i, q(items.caption[i]), items.visible[i], items.checked[i]);
        popDisp_->popup();
    };
    popDisp_->clicked = [this](int index) {
        loading::DisplayMenuActions actions;
        // The menu action works on the program state and knows no widgets, so it reaches this
        // panel through the callback.
        actions.refreshMiscellanea = [this] { refresh(); };
        loading::ClickDisplayMenuItem(s_, index, actions);
    };
}

// Wipes the drawing in the picture box, then has the panel worked out anew from the program state.
// The font follows the layout scale: at 1.2 the 10 points become 12. Without a window function a
// default PanelWindow is used.
void MiscellaneaFrame::refresh()
{
    platform::DrawSurface &surface = picture_->surface();
    surface.font = {"Arial", 10.0 * s_.layoutScale.font, false, false};
    surface.foreColour = 0;
    surface.clear();
    picture_->update();
    RefreshMiscellanea(s_, p_, window_ ? window_() : PanelWindow{});
}

// Makes the present widths of the edit boxes the model's own, for use after they were resized from
// outside. The width is noted in shownSize_ as well, so that show() does not set it again. Labels
// are left out, as their widths come from their captions.
void MiscellaneaFrame::adoptScaledWidths()
{
    p_.forEach([&](PanelControl &c) {
        QWidget *w = widget(c.name);
        if (c.label || !w)
            return;
        c.width = twWidth(w);
        shownSize_[c.name].first = c.width;
    });
    p_.changed();
}

// Writes the whole panel to the widgets. It runs at each change, also while the user is in a box,
// so every step has to bear repeating without disturbing that box.
void MiscellaneaFrame::show()
{
    setTwGeometry(frame_, p_.frameLeft, p_.frameTop, p_.frameWidth, p_.frameHeight);
    frame_->setTitle(q(p_.frameCaption));
    setTwGeometry(picture_, p_.picLeft, p_.picTop, p_.picWidth, p_.picHeight);
    // Read at each call, so a changed pane colour reaches the boxes the next time the panel is
    // shown.
    const int pane = s_.colours.miscellanea;
    p_.forEach([&](PanelControl &c) {
        QWidget *w = widget(c.name);
        if (!w)
            return;
        // Setting a text moves the cursor and drops the selection, so it is done only where widget
        // and model differ.
        if (controlText(w) != q(c.text)) {
            setControlText(w, q(c.text));
            c.typed.reset(); // the program's text now
        } else if (auto *e = qobject_cast<QLineEdit *>(w); e && e->window()->focusWidget() != e) {
            // The same text written again (a job of the same subject opened)
            // shows from its start too, as a box the user is not in does.
            e->setCursorPosition(0);
        }
        setTwLeft(w, c.left);
        setTwTop(w, c.top);
        // Holds the sizes last taken from the model, not those of the widget: a widget resized
        // elsewhere is left alone until the model's value changes.
        auto &shown = shownSize_[c.name];
        if (shown.first != c.width) {
            setTwWidth(w, c.width);
            shown.first = c.width;
        }
        if (shown.second != c.height) {
            float height = c.height;
            // A label is as high as its text.
            if (c.label && c.name != "CrackACR(1)")
                height = std::max(height, static_cast<float>(w->sizeHint().height() * designTwipsPerPixel));
            setTwHeight(w, height);
            // The model's height is noted, not the raised one. With a height of 200 and a text
            // needing 240, the label gets 240 and 200 is kept, so the next call finds no change.
            shown.second = c.height;
        }
        // Tested at each call because a new font alone leaves the noted sizes equal. The height
        // only grows here; CrackACR(1) keeps the one it was given.
        if (c.label && c.name != "CrackACR(1)") {
            // A label stays as high as its text when its font grows.
            const float needed = static_cast<float>(w->sizeHint().height()) * designTwipsPerPixel;
            if (twHeight(w) < needed)
                setTwHeight(w, needed);
        }
        if (qobject_cast<QLineEdit *>(w)) {
            // A box is as high as its font needs (one line inside the frame
            // and the margins), centred where the design placed it.
            const float needed = static_cast<float>(w->fontMetrics().height() + 6) * designTwipsPerPixel;
            if (needed > c.height) {
                // A box of 200 that needs 240 moves up by 20 and so grows evenly on both sides.
                // The shift starts from c.top and not from the present place, so repeated calls do
                // not creep upwards.
                setTwTop(w, c.top - (needed - c.height) / 2);
                setTwHeight(w, needed);
            }
        }
        w->setVisible(c.visible);
        w->setEnabled(c.enabled);
        w->setToolTip(q(c.toolTip));
        switch (c.pointer) {
        case PanelPointer::Default: w->unsetCursor(); break;
        case PanelPointer::Crosshair: w->setCursor(Qt::CrossCursor); break;
        case PanelPointer::Tag: w->setCursor(Qt::PointingHandCursor); break;
        }
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setReadOnly(c.locked);
            platform::gui::setBackColour(e, c.editing ? kWhite : pane);
            platform::gui::setForeColour(e, c.editing ? kMagenta : 0);
        }
    });
    for (int i = 0; i < 2; ++i)
        platform::gui::setBackColour(widget(p_.Crack_distr[i].name), pane);
}

} // namespace zemlo::problem::gui
