#pragma once
// The main window as state, without any window code: for each control or
// menu item, by its name ("mnu_calculate", "chk_law(3)", "frm_dN"), whether
// it is enabled, visible, checked (an option button: selected) and locked,
// its caption, tool tip and mouse pointer; and for the window itself its
// caption, its default button, the control that gets the focus and its
// mouse pointer.
//
// The routines of the program set this state; the window mirrors every
// change at once through `changed`, so a routine's order of steps is kept
// between its own writes and the drawing routines it calls. Tests read the
// state directly.
//
// A control's own Enabled and Visible are held, as the old properties were:
// disabling a frame does not change the enabled state of the controls in
// it, and a control in a hidden frame may still be "visible".
#include "model/common.h"

#include <functional>
#include <map>
#include <string>

namespace zemlo::mainwindow {

// Mouse pointers (values of the old MousePointer property).
enum class MousePointer : model::int16 { Default = 0, Crosshair = 2, UpArrow = 10, Hourglass = 11 };

struct ControlState {
    bool enabled = true;
    bool visible = true;
    bool checked = false; // option button selected, check box or menu item ticked
    bool locked = false;  // a text box that takes no typing
    std::string caption;
    std::string toolTip;
    MousePointer pointer = MousePointer::Default;
};

enum class ControlProperty { Enabled, Visible, Checked, Locked, Caption, ToolTip, Pointer };
enum class WindowProperty { Caption, DefaultButton, Focus, Pointer };

// "chk_law", 2 -> "chk_law(2)": the name of an element of a control array.
std::string indexedName(const std::string &name, int index);

class MainWindowModel {
public:
    // The main window as the load event leaves it (see startupState()).
    MainWindowModel();

    // ----- controls and menu items
    // A control never set or adopted reads as enabled, visible, unchecked.
    const ControlState &control(const std::string &name) const;
    bool known(const std::string &name) const { return controls_.count(name) != 0; }
    bool enabled(const std::string &name) const { return control(name).enabled; }
    bool visible(const std::string &name) const { return control(name).visible; }
    bool checked(const std::string &name) const { return control(name).checked; }
    const std::string &caption(const std::string &name) const { return control(name).caption; }
    const std::string &toolTip(const std::string &name) const { return control(name).toolTip; }
    MousePointer pointer(const std::string &name) const { return control(name).pointer; }

    // Each write reaches the window, also when the value stays the same.
    void setEnabled(const std::string &name, bool on);
    void enable(const std::string &name) { setEnabled(name, true); }
    void disable(const std::string &name) { setEnabled(name, false); }
    void setVisible(const std::string &name, bool on);
    void show(const std::string &name) { setVisible(name, true); }
    void hide(const std::string &name) { setVisible(name, false); }
    void setChecked(const std::string &name, bool on);
    void setLocked(const std::string &name, bool on);
    void setCaption(const std::string &name, const std::string &text);
    void setToolTip(const std::string &name, const std::string &text);
    void setPointer(const std::string &name, MousePointer pointer);

    // Takes over what the window shows, without reaching the window again
    // (the window's own start-up state).
    void adopt(const std::string &name, const ControlState &state) { controls_[name] = state; }

    // ----- the window
    const std::string &windowCaption() const { return windowCaption_; }
    const std::string &defaultButton() const { return defaultButton_; }
    // The control that was last given the focus by a routine.
    const std::string &focus() const { return focus_; }
    MousePointer windowPointer() const { return windowPointer_; }
    void setWindowCaption(const std::string &text);
    void setDefaultButton(const std::string &name);
    void setFocus(const std::string &name);
    void setWindowPointer(MousePointer pointer);

    // The window's mirror: called after every write.
    std::function<void(const std::string &name, ControlProperty)> changed;
    std::function<void(WindowProperty)> windowChanged;

    const std::map<std::string, ControlState> &controls() const { return controls_; }

private:
    ControlState &at(const std::string &name) { return controls_[name]; }
    void notify(const std::string &name, ControlProperty p)
    {
        if (changed)
            changed(name, p);
    }
    void notify(WindowProperty p)
    {
        if (windowChanged)
            windowChanged(p);
    }
    std::map<std::string, ControlState> controls_;
    std::string windowCaption_ = "Zemlo  -  Fatigue Life Analysis Program";
    std::string defaultButton_;
    std::string focus_;
    MousePointer windowPointer_ = MousePointer::Default;
};

// What the load event leaves on the main window for the controls that the
// problem-definition routines set or read: the dialog frames and data panes
// hidden, the commands that need input data disabled, and the Analysis
// Options frame with its start selections ("Crack Growth", "Constant",
// "Rev. - Rev.", "Cyc. by Cyc.", residual and mean-stress "Neglect", "Paris",
// "Deterministic"; "RNF Cycles" and "Equiv. Stress" disabled, JX unchecked).
void setStartupState(MainWindowModel &window);

// Whether a frame of the main window that runs nothing while it is up is
// shown (Define Problem, the geometry frame, Data Services and its two
// database frames): the "&Run" menu stays disabled while one is, also when a
// view or a panel over it ends.
bool frameHoldsRun(const MainWindowModel &window);

} // namespace zemlo::mainwindow
