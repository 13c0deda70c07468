/*
 * Connects the fatigue pane's boxes, segment labels and law menu to the material routines that do
 * the work. One binding object per window holds the form, the program state and the menu. Its
 * event handlers pass the state and the form's view on, and the surface of Pic_dN where the
 * routine takes one. bindFatiguePane has to run before lawMenu or lawChoiceSeams, because both
 * look the binding up by its object name.
 */
#include "material/gui/fatigue_pane.h"

#include "mainwindow/gui/main_window_context.h"
#include "mainwindow/seams.h"
#include "material/dadn_segments.h"
#include "material/fatigue_entry.h"
#include "material/gui/material_panes.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/popup_menu.h"

#include <QLineEdit>

namespace zemlo::material::gui {

using namespace platform::gui;

namespace {

// pop_res on the window.
class WindowLawMenu : public LawMenu {
public:
    explicit WindowLawMenu(PopupMenu *menu) : menu_(menu) {}
    void setItem(int index, const std::string &caption, bool visible, bool checked) override
    {
        menu_->setItem(index, QString::fromStdString(caption), visible, checked);
    }
    void setItemVisible(int index, bool visible) override { menu_->setVisible(index, visible); }
    void popup() override { menu_->popup(); }

private:
    PopupMenu *menu_;
};

class FatiguePaneBinding : public QObject {
public:
    FatiguePaneBinding(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
        : QObject(&form.window()), form_(form), state_(state),
          popRes_(new PopupMenu(&form.window(), "pop_res", "Law", "pop_res1",
                                {"Paris", "Forman", "Walker", "2-Param", "Custom"})),
          menu_(popRes_)
    {
        setObjectName("fatiguePaneBinding");
        // form_.seams is read when the call is made, not when the binding is built, so a function
        // assigned there later is still used.
        seams.refreshMiscellanea = [this] { mainwindow::ProblemSeams::call(form_.seams.refreshMiscellanea, state_); };
        bind();
    }

    LawChoiceSeams seams;
    WindowLawMenu &menu() { return menu_; }

private:
    platform::DrawSurface &picture()
    {
        return qobject_cast<PictureBox *>(form_.control("Pic_dN"))->surface();
    }

    void bind()
    {
        platform::ControlView &view = formView(form_);
        for (int i = 0; i < kFatigueBoxCount; ++i) {
            const auto box = static_cast<FatigueBox>(i);
            QWidget *w = form_.control(fatigueBoxName(box));
            // A box that the form does not have is passed over, and the others are still bound.
            if (!w)
                continue;
            ControlEvents &ev = events(w);
            // The handler leaves the typed text, or puts the stored E back.
            ev.keepTextOnRefusal = true;
            if (box == FatigueBox::Kth)
                ev.refusalFocus = form_.control("dNCt");
            // The captured view refers to the FormView object itself, a child of the window, so it
            // stays valid after bind returns; box is copied for each handler.
            ev.gotFocus = [this, &view, box] { fatigueGotFocus(state_, view, box); };
            ev.keyDown = [this, &view, box](int &keyCode, int) { fatigueKeyDown(state_, view, box, keyCode); };
            ev.lostFocus = [this, &view, box, w] {
                const bool accepted = fatigueLostFocus(state_, view, picture(), box) == FatigueLeave::Accepted;
                // Cursor position 0 scrolls a number longer than its box back to its first digits.
                // The modulus box is left out of this.
                if (accepted && box != FatigueBox::Modulus)
                    if (auto *edit = qobject_cast<QLineEdit *>(w))
                        edit->setCursorPosition(0);
                return accepted;
            };
        }
        for (int i = 0; i < 2; ++i)
            if (QWidget *label = form_.control("dN_CGlaw", i))
                events(label).mouseDown = [this, &view, i](int button, int, double, double) {
                    segmentLabelMouseDown(state_, view, picture(), i, button);
                };
        if (QWidget *label = form_.control("dN", 6))
            events(label).mouseDown = [this, &view](int, int, double, double) {
                lawLabelMouseDown(state_, view, menu_, 6);
            };
        popRes_->clicked = [this, &view](int k) { chooseLaw(state_, view, picture(), menu_, seams, k); };
    }

    mainwindow::gui::MainWindowContext &form_;
    model::ProgramState &state_;
    // Must stay declared before menu_: members are initialised in the order of declaration, and
    // menu_ is built from this pointer.
    PopupMenu *popRes_;
    WindowLawMenu menu_;
};

FatiguePaneBinding &binding(mainwindow::gui::MainWindowContext &form)
{
    // The class has no Q_OBJECT macro, so the child is found by name as a plain QObject and its
    // type is then settled by dynamic_cast.
    auto *b = dynamic_cast<FatiguePaneBinding *>(
        form.window().findChild<QObject *>("fatiguePaneBinding", Qt::FindDirectChildrenOnly));
    Q_ASSERT(b);
    return *b;
}

} // namespace

void bindFatiguePane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    // The window is the parent and deletes the binding. Call this once per window, since a second
    // call would add another binding and menu under the same names.
    new FatiguePaneBinding(form, state);
}

LawMenu &lawMenu(mainwindow::gui::MainWindowContext &form) { return binding(form).menu(); }
LawChoiceSeams &lawChoiceSeams(mainwindow::gui::MainWindowContext &form) { return binding(form).seams; }

} // namespace zemlo::material::gui
