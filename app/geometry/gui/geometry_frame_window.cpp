/*
 * Builds the option buttons, captions and command buttons into frames that the window mirror
 * supplies, then ties them to a GeometryFrame controller. The constructor keeps a fixed order:
 * widgets first, then the controller, then a pass that shows the controller's start-up state, and
 * the signal connections last. Afterwards a click goes to the controller, which decides, and the
 * mirror shows the outcome on the buttons of that group. The controller reaches back to the second
 * window through two callbacks set in bind, and an event filter tells it when the main window is
 * activated.
 */
#include "geometry/gui/geometry_frame_window.h"

#include "mainwindow/gui/main_window_context.h"
#include "mainwindow/gui/window_mirror.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"
#include "platform/gui/program_windows.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace zemlo::geometry::gui {

using platform::gui::find;

namespace {

using platform::gui::setTwGeometry;
using mainwindow::indexedName;

const platform::gui::Font frameCaption{"Arial", 12, true};
const platform::gui::Font groupCaption{"Microsoft Sans Serif", 9.75f, true};
const platform::gui::Font optionFont{"Microsoft Sans Serif", 9};
const platform::gui::Font commandFont{"Microsoft Sans Serif", 7.5f};

using platform::gui::setDesignFont;

struct Button {
    const char *name;
    const char *caption;
};
// The position in the vector sets the height of a button in its group, so reordering entries moves
// them on screen.
struct GroupLayout {
    const char *frame;
    std::vector<Button> buttons;
};

// The buttons of each group, top to bottom, 360 twips apart from 240.
const std::vector<GroupLayout> &groupLayouts()
{
    // Built once and returned by reference. The names are also the keys by which bind finds the
    // buttons: one that GeometryFrame::buttons() does not list is shown but gets no click handler.
    static const std::vector<GroupLayout> layouts{
        {"frm_embed", {{"chk_emb(0)", "Infinite plate"}, {"chk_emb(1)", "Finite plate"}}},
        {"frm_plate",
         {{"chk_szc(0)", "Semi-Ellipt."},
          {"chk_szc(1)", "Edge"},
          {"chk_szc(2)", "Central"},
          {"chk_szc(3)", "Dbl Edge"},
          {"chk_szc(4)", "Corner"}}},
        {"frm_cyl", {{"chk_der2(0)", "Internal"}, {"chk_der2(1)", "External"}}},
        {"frm_cyl1",
         {{"chk_der3(0)", "Axial S-E."},
          {"chk_der3(1)", "Dbl. Axial"},
          {"chk_der3(2)", "Circ. S-E."},
          {"chk_der3(3)", "Circumf."}}},
        {"frm_weld",
         {{"chk_der(0)", "Butt Weld"},
          {"chk_der(1)", "Cover Plate"},
          {"chk_der(2)", "Stiffener"},
          {"chk_der(3)", "Gusset"},
          {"chk_der(4)", "Cruciform"}}},
        {"frm_weld1", {{"chk_weld(0)", "Semi-Ellipt."}, {"chk_weld(1)", "Edge"}}},
        {"frm_stand", {{"chk_ct(0)", "Compact "}, {"chk_ct(1)", "Round CT."}}},
        {"frm_corner(0)", {{"chk_corn(0)", "Out-of-plane"}, {"chk_corn(1)", "In-Plane"}}},
        {"frm_corner(1)",
         {{"chk_corn(2)", "Free edges"}, {"chk_corn(3)", "Front constrd."}, {"chk_corn(4)", "Back constrd."}}},
    };
    return layouts;
}

// The height is fixed at 300 twips, which leaves 60 free between rows that are 360 apart.
QRadioButton *optionButton(QWidget *parent, const char *name, const char *caption, float left, float top, float width)
{
    auto *b = platform::gui::add<QRadioButton>(parent, name, left, top, width, 300, optionFont);
    b->setText(QString::fromLatin1(caption));
    return b;
}

// The main window's Activate event.
class ActivationFilter : public QObject {
public:
    // Keeps a plain reference, so the filter must go before the controller does; the member order
    // in GeometryFrameWindow (frame_, then activation_) sees to that.
    explicit ActivationFilter(GeometryFrame &frame) : frame_(frame) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            frame_.activate();
        // The base class returns false, so the window still handles its activation itself.
        return QObject::eventFilter(watched, event);
    }

private:
    GeometryFrame &frame_;
};

} // namespace

GeometryFrameWindow::GeometryFrameWindow(mainwindow::gui::MainWindowContext &window,
                                         platform::gui::ProgramWindows &forms, mainwindow::gui::WindowMirror &mirror)
    : window_(window), forms_(forms), mirror_(mirror)
{
    // The buttons must exist before the loop below shows the start-up state on them and before
    // bind looks them up by name.
    build();
    // The controller sets the frame's start-up state; the window shows it.
    frame_ = std::make_unique<GeometryFrame>(forms.state, window.windowModel, window.problem(), window.seams);
    for (const std::string &b : GeometryFrame::buttons()) {
        mirror_.apply(b);
        mirror_.apply(GeometryFrame::groupOf(b));
    }
    // Comes last because it dereferences frame_ and needs the widgets that build has added.
    bind();
}

GeometryFrameWindow::~GeometryFrameWindow()
{
    // The main window must still exist here, since the filter is taken off it before activation_
    // is destroyed.
    if (activation_)
        window_.window().removeEventFilter(activation_.get());
}

void GeometryFrameWindow::build()
{
    QWidget *frame = mirror_.widget(GeometryFrame::kFrame);
    // Without the outer frame nothing at all is built; a missing inner group further down skips
    // only that group.
    if (!frame)
        return;
    setDesignFont(frame, frameCaption);
    if (QWidget *row = mirror_.widget("frm_geom1")) {
        // Left edges in twips. The first four buttons get the full 1500; "Standard" at 6960 gets
        // 8175 - 6960 = 1215.
        const std::pair<Button, float> classes[] = {
            {{"chk_der1(4)", "Embeded"}, 120},   {{"chk_der1(0)", "Plate"}, 1800},
            {{"chk_der1(2)", "Cylinder"}, 3600}, {{"chk_der1(1)", "Welded joint"}, 5160},
            {{"chk_der1(3)", "Standard"}, 6960},
        };
        // The last one ends inside the row's frame (8292 twips wide).
        for (const auto &[b, left] : classes)
            optionButton(row, b.name, b.caption, left, 240, std::min(1500.0f, 8175.0f - left));
    }
    for (const GroupLayout &g : groupLayouts()) {
        QWidget *group = mirror_.widget(g.frame);
        if (!group)
            continue;
        setDesignFont(group, groupCaption);
        // The right-hand limit for a normal button, which starts at 120 and is room - 120 wide. In
        // a group 1800 wide room is 1650, so the button is 1530 wide and ends at 1650.
        const float room = platform::gui::twWidth(group) - 150;
        for (std::size_t i = 0; i < g.buttons.size(); ++i) {
            QRadioButton *b = optionButton(group, g.buttons[i].name, g.buttons[i].caption, 120,
                                           240 + 360.0f * static_cast<float>(i), room - 120);
            // Where this desktop's font draws a caption wider, up to the group's edge.
            const auto wanted = static_cast<float>(b->sizeHint().width() * platform::gui::designTwipsPerPixel);
            // The width stays between room - 120 and room. With room 1650 a caption needing 1000
            // gets 1530, one needing 1600 gets 1600, and one needing 2000 is held at 1650, ending
            // at 1770 in a group 1800 wide.
            platform::gui::setTwWidth(b, std::min(room, std::max(room - 120, wanted)));
        }
    }
    if (QWidget *prompt = mirror_.widget("select_geometry")) {
        setDesignFont(prompt, commandFont);
    }
    const std::tuple<const char *, const char *, float> commands[] = {
        {"cmd_geom_done", "O&K", 2520}, {"cmd_geom_show", "&Show", 3900}, {"cmd_geom_cancel", "&Cancel", 5280}};
    for (const auto &[name, caption, left] : commands) {
        auto *b = platform::gui::add<QPushButton>(frame, name, left, 4920, 1095, 375, commandFont);
        b->setText(QString::fromLatin1(caption));
    }
}

void GeometryFrameWindow::bind()
{
    // The handlers below capture this reference or the window object itself, so both must live as
    // long as the controls can send signals.
    GeometryFrame &f = *frame_;
    // A click also on a selected button runs the rule once; the window then
    // shows the model again, so a click that the frame refuses is undone.
    for (const std::string &name : GeometryFrame::buttons()) {
        auto *b = qobject_cast<QRadioButton *>(mirror_.widget(name));
        if (!b)
            continue;
        // Qt emits clicked for a user's click but not when code sets the checked state, so showing
        // the model again does not run the rule a second time.
        QObject::connect(b, &QAbstractButton::clicked, b, [this, name] {
            frame_->click(name);
            // Qt has already moved the selection by now, so the whole group is set again from the
            // model, not just the clicked button.
            for (const std::string &other : GeometryFrame::buttons())
                if (GeometryFrame::groupOf(other) == GeometryFrame::groupOf(name))
                    mirror_.apply(other);
        });
    }
    const std::pair<const char *, void (GeometryFrame::*)()> commands[] = {
        {"cmd_geom_done", &GeometryFrame::commit},
        {"cmd_geom_show", &GeometryFrame::show},
        {"cmd_geom_cancel", &GeometryFrame::cancel},
    };
    // The init-capture copies the member pointer, because a structured binding cannot be captured
    // by name before C++20.
    for (const auto &[name, routine] : commands)
        if (auto *b = qobject_cast<QPushButton *>(mirror_.widget(name)))
            QObject::connect(b, &QAbstractButton::clicked, b, [&f, routine = routine] { (f.*routine)(); });
    if (QAction *a = mirror_.action("mnu_geometry"))
        platform::gui::onCommand(a, a, [&f] { f.clickMenu(); });
    if (QWidget *pane = mirror_.widget("pic_geom"))
        platform::gui::events(pane).dblClick = [&f] { f.doubleClickPane(); };

    // Only chk_Coor(1) is served, and a caption set while the second window is not loaded is
    // dropped. The loaded test comes first, so that the window is asked for only when it is there.
    f.geometrySeams.setShowCaption = [this](const std::string &control, const std::string &caption) {
        if (control == "chk_Coor(1)" && forms_.showLoaded() && find<QRadioButton>(forms_.showWindow(), "chk_Coor", 1))
            find<QRadioButton>(forms_.showWindow(), "chk_Coor", 1)->setText(QString::fromStdString(caption));
    };
    // Gives -1 while the second window or its list is absent, the same value Qt gives for a list
    // with no selection.
    f.geometrySeams.tOverRiListIndex = [this] {
        return forms_.showLoaded() && find<QComboBox>(forms_.showWindow(), "Comb_geom")
                   ? find<QComboBox>(forms_.showWindow(), "Comb_geom")->currentIndex()
                   : -1;
    };
    // Installed after the callbacks are set, so an activation finds the controller fully wired.
    activation_ = std::make_unique<ActivationFilter>(f);
    window_.window().installEventFilter(activation_.get());
}

} // namespace zemlo::geometry::gui
