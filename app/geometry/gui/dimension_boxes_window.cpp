/*
 * Connects the dimension boxes, the picture and the OK and Cancel buttons of the window to boxes_.
 * The constructor fills view_ with functions that let boxes_ read and change the widgets, then
 * passes each box's focus and key events back to boxes_. Widgets are looked up by name at each
 * call through view_, and a missing one is skipped or read as empty.
 */
#include "geometry/gui/dimension_boxes_window.h"

#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/default_button.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"

#include <QLineEdit>
#include <QPushButton>

namespace zemlo::geometry::gui {

using platform::gui::find;
using platform::gui::PictureBox;

DimensionBoxesWindow::DimensionBoxesWindow(QMainWindow &show, model::ProgramState &state)
    : QObject(&show), boxes_(state, view_)
{
    QMainWindow *w = &show;
    // Gives null for an index outside 0 to 6, so callers test the result. The functions below copy
    // this lambda, since a reference to it would dangle once the constructor returns.
    const auto box = [w](int i) -> QLineEdit * {
        return i >= 0 && i < 7 ? find<QLineEdit>(*w, "txt_geom", i) : nullptr;
    };
    view_.text = [box](int i) { return box(i) ? box(i)->text().toStdString() : std::string(); };
    view_.writtenText = [box](int i) { return platform::gui::writtenBoxText(box(i)); };
    view_.setText = [box](int i, const std::string &t) {
        if (box(i))
            box(i)->setText(QString::fromStdString(t));
    };
    view_.setEditing = [box, &state](int i, bool editing) {
        if (QLineEdit *b = box(i)) {
            platform::gui::setBackColour(b, editing ? 0xFFFFFF : state.colours.geometry);
            platform::gui::setForeColour(b, editing ? 0xFF00FF : 0);
        }
    };
    view_.fitAfterEntry = [box, w](int i, double width) {
        QLineEdit *b = box(i);
        if (!b || !find<PictureBox>(*w, "pic_geom"))
            return;
        platform::DrawSurface &p = find<PictureBox>(*w, "pic_geom")->surface();
        // Subtracting the position of 0 removes the picture's origin: device positions 170 and 50
        // give a width of 120 pixels, whichever way the axis runs.
        const double pixels = std::abs(p.toDeviceX(width) - p.toDeviceX(0));
        platform::gui::setTwWidth(b, static_cast<float>(pixels * platform::gui::designTwipsPerPixel));
        b->setCursorPosition(b->text().isEmpty() ? 0 : 1);
    };
    view_.focus = [this, box, w](int i) {
        QWidget *target = i < 0 ? static_cast<QWidget *>(find<PictureBox>(*w, "pic_geom")) : box(i);
        // While a box's lostFocus runs, requests to focus a box are dropped; a negative index,
        // meaning the picture, still goes through.
        if (target && !(leaving_ && i >= 0))
            platform::gui::giveWindowFocus(target);
    };
    // isHidden() reports a box's own hidden state, so a box counts as shown even before its window
    // is on screen.
    view_.shown = [box](int i) { return box(i) && !box(i)->isHidden(); };
    view_.enableCancel = [w](bool on) {
        if (auto *button = find<QPushButton>(*w, "cmd_cancel"))
            button->setEnabled(on);
    };
    view_.makeOkDefault = [w] { platform::gui::setDefaultButton(w, find<QPushButton>(*w, "cmd_ok")); };
    view_.picture = [w]() -> platform::DrawSurface * {
        return find<PictureBox>(*w, "pic_geom") ? &find<PictureBox>(*w, "pic_geom")->surface() : nullptr;
    };

    for (int i = 0; i < 7; ++i) {
        QLineEdit *b = box(i);
        if (!b)
            continue;
        auto &e = platform::gui::events(b);
        // A refused entry stays in the box as typed.
        e.keepTextOnRefusal = true;
        e.gotFocus = [this, i] { boxes_.gotFocus(i); };
        e.keyDown = [this, i](int &keyCode, int) { boxes_.keyDown(i, keyCode); };
        e.lostFocus = [this, i] {
            // Raised only around this call, so that view_.focus can tell a request made during the
            // focus change from a later one.
            leaving_ = true;
            const bool accepted = boxes_.lostFocus(i);
            leaving_ = false;
            return accepted;
        };
    }
}

} // namespace zemlo::geometry::gui
