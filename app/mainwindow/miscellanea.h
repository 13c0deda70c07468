#pragma once
// The Miscellanea panel of the main window (frm_DBox with its picture box
// pic_DBox): the subject, loading and material names, the crack loading, the
// analysis option, the crack sizes with their distribution tags, the step of
// a K-a diagram and the result lines of the last run.
//
// MiscellaneaPanel is the panel without widgets: the caption or text, place,
// size, visibility and enabled state of every control. RefreshMiscellanea
// lays it out and fills it from the records; the entry handlers, the tags
// and the result views of a run write it too, and the printed box reads it.
// The window shows the panel after every change (onChanged).
#include "model/state.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zemlo::mainwindow {

// Mouse pointer of a control.
enum class PanelPointer { Default, Crosshair, Tag };

// One control of the panel. Places and sizes are in twips within pic_DBox.
struct PanelControl {
    std::string name;       // "Crack_aT(1)"
    bool label = true;      // a label sizes itself to its caption; a box does not
    std::string text;       // caption of a label, text of a box
    // What the user typed into the box last, until the program writes the box
    // again; the box shows what the program wrote unless it shows this.
    std::optional<std::string> typed;
    std::optional<std::string> written() const
    {
        return typed && *typed == text ? std::nullopt : std::optional<std::string>(text);
    }
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    bool locked = false;    // a read-only box
    bool editing = false;   // a box with the focus: white back, magenta text
    PanelPointer pointer = PanelPointer::Default;
    std::string toolTip;
};

struct MiscellaneaPanel {
    MiscellaneaPanel();

    // The frame and its picture box, in twips of the window's client area and
    // of the frame.
    std::string frameCaption = "Miscellanea";
    float frameLeft = 6000, frameTop = 4560, frameWidth = 5775, frameHeight = 3735;
    float picLeft = 120, picTop = 300, picWidth = 5535, picHeight = 3315;
    float picFontSize = 10;    // Arial, not bold

    PanelControl Subj, Subjt, Load, Loadt, Material, Materialt, CrLO, AnalOpt;
    std::array<PanelControl, 2> Crack_a, Crack_aT, Crack_ac, Crack_distr, CrackACR;
    PanelControl Crack_acT, CrackSt, CrackStT, Result;

    // Width in twips of a label's caption in the label's own font (the window
    // measures it; without one, 90 twips a character).
    std::function<float(const PanelControl &label, const std::string &caption)> labelWidth;
    // Shows the panel again (installed by the window).
    std::function<void()> onChanged;

    // A label's caption with the label's width following it.
    void setCaption(PanelControl &label, const std::string &caption);
    float measure(const PanelControl &label, const std::string &caption) const;
    void changed() const
    {
        if (onChanged)
            onChanged();
    }

    // The control of that name ("Crack_distr(0)"), or nullptr.
    PanelControl *find(std::string_view name);
    // Every control, in a fixed order.
    template <class F> void forEach(F &&f)
    {
        for (PanelControl *c : {&Subj, &Subjt, &Load, &Loadt, &Material, &Materialt, &CrLO, &AnalOpt, &Crack_a[0],
                                &Crack_aT[0], &Crack_ac[0], &Crack_acT, &Crack_distr[0], &Crack_a[1], &Crack_aT[1],
                                &Crack_ac[1], &Crack_distr[1], &CrackSt, &CrackStT, &CrackACR[0], &CrackACR[1],
                                &Result})
            f(*c);
    }
};

// The size of the main window's client area (ScaleWidth, ScaleHeight) in twips.
struct PanelWindow {
    float scaleWidth = 12000;
    float scaleHeight = 9000;
};

// Lays the panel out for the window and fills it from the records. Writes
// two values back: Crack.step when it is 0 (its default), and an aspect
// ratio of 1.0 for an elliptical crack of a welded joint or an embedded
// crack. Never shows or hides the frame itself.
void RefreshMiscellanea(model::ProgramState &state, MiscellaneaPanel &panel, const PanelWindow &window);

// The default step of a K-a diagram: (af − ai) / 20, or 0.001 mm when that
// is not positive (a table stepped by 0 would never end).
float defaultCrackStep(const model::ProgramState &state);

// Texts of the panel that other parts write as well.
std::string finalBoxText(const model::ProgramState &state);   // Crack_aT(1) from the stored af or Nf
std::string initialBoxText(const model::ProgramState &state); // Crack_aT(0) from the stored ai
std::string lengthText(const model::ProgramState &state, double mm); // factor × mm, length format

} // namespace zemlo::mainwindow
