/*
 * Keeps the main window's state by name and reports each write to whoever installed a callback. A
 * setter first stores the value in the map entry or member and then calls notify, so a callback
 * that reads the model back already finds the new value. Reads never create an entry. The start-up
 * state goes in through adopt instead, which stores without notifying.
 */
#include "mainwindow/main_window_model.h"

namespace zemlo::mainwindow {

std::string indexedName(const std::string &name, int index) { return name + "(" + std::to_string(index) + ")"; }

// The callbacks are still empty while this runs, so the start-up state reaches no window by
// itself.
MainWindowModel::MainWindowModel() { setStartupState(*this); }

// Uses find and not operator[], so that asking about a name does not make it known(). Names
// without an entry share one default state; a reference to it does not follow a later write to
// that name.
const ControlState &MainWindowModel::control(const std::string &name) const
{
    static const ControlState unknown;
    auto it = controls_.find(name);
    return it == controls_.end() ? unknown : it->second;
}

// The first write to a name creates its entry with defaults, so disabling a new name leaves it
// visible and unchecked.
void MainWindowModel::setEnabled(const std::string &name, bool on)
{
    at(name).enabled = on;
    notify(name, ControlProperty::Enabled);
}

void MainWindowModel::setVisible(const std::string &name, bool on)
{
    at(name).visible = on;
    notify(name, ControlProperty::Visible);
}

void MainWindowModel::setChecked(const std::string &name, bool on)
{
    at(name).checked = on;
    notify(name, ControlProperty::Checked);
}

void MainWindowModel::setLocked(const std::string &name, bool on)
{
    at(name).locked = on;
    notify(name, ControlProperty::Locked);
}

void MainWindowModel::setCaption(const std::string &name, const std::string &text)
{
    at(name).caption = text;
    notify(name, ControlProperty::Caption);
}

void MainWindowModel::setToolTip(const std::string &name, const std::string &text)
{
    at(name).toolTip = text;
    notify(name, ControlProperty::ToolTip);
}

void MainWindowModel::setPointer(const std::string &name, MousePointer pointer)
{
    at(name).pointer = pointer;
    notify(name, ControlProperty::Pointer);
}

void MainWindowModel::setWindowCaption(const std::string &text)
{
    windowCaption_ = text;
    notify(WindowProperty::Caption);
}

void MainWindowModel::setDefaultButton(const std::string &name)
{
    defaultButton_ = name;
    notify(WindowProperty::DefaultButton);
}

void MainWindowModel::setFocus(const std::string &name)
{
    focus_ = name;
    notify(WindowProperty::Focus);
}

void MainWindowModel::setWindowPointer(MousePointer pointer)
{
    windowPointer_ = pointer;
    notify(WindowProperty::Pointer);
}

void setStartupState(MainWindowModel &w)
{
    // adopt replaces the whole entry, so each helper copies the current state and changes a single
    // flag; whatever else was set for the name survives.
    auto hidden = [&w](const char *name) {
        ControlState s = w.control(name);
        s.visible = false;
        w.adopt(name, s);
    };
    auto disabled = [&w](const std::string &name) {
        ControlState s = w.control(name);
        s.enabled = false;
        w.adopt(name, s);
    };
    auto selected = [&w](const std::string &name) {
        ControlState s = w.control(name);
        s.checked = true;
        w.adopt(name, s);
    };
    for (const char *frame : {"frm_analysis", "frm_data_serv", "frm_Load_Dbase", "frm_Fatigue_Dbase", "frm_geometry",
                              "frm_settings", "Frm_MCS_opt", "frm_wrt_freq", "frm_dN", "frm_Cyc", "frm_Geom",
                              "frm_CLO", "frm_Hist", "frm_Spectr", "frm_Distr", "frm_DBox"})
        hidden(frame);
    for (const char *item : {"mnu_form", "mnu_prnsum", "mnu_calculate", "mnu_calculations", "mnu_fatigue",
                             "mnu_loading", "mnu_crack_load", "mnu_aN_wrt"})
        disabled(item);
    disabled(indexedName("mnu_main", 3));
    // The Analysis Options frame as built, after the load event.
    for (const char *name : {"chk_life", "chk_constant", "chk_rev_rev", "chk_cyc_cyc", "chk_resid_negl",
                             "chk_neglect"})
        selected(name);
    selected(indexedName("chk_law", 0));
    selected(indexedName("chk_probabil", 0));
    disabled("chk_rnf_cyc");
    disabled("chk_equ_stress");
    // The Monte Carlo switches start on.
    for (int i = 0; i <= 3; ++i)
        selected(indexedName("chk_StartNo", i));
}

// Reads each frame's own visible flag. A frame without an entry reads as visible and would make
// this true, so the answer relies on the start-up state having hidden all five.
bool frameHoldsRun(const MainWindowModel &window)
{
    for (const char *frame : {"frm_analysis", "frm_geometry", "frm_data_serv", "frm_Fatigue_Dbase", "frm_Load_Dbase"})
        if (window.visible(frame))
            return true;
    return false;
}

} // namespace zemlo::mainwindow
