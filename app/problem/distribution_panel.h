#pragma once
// The random-variable panel of the second window (frm_rand): one definition
// of a random input at a time, its distribution type, C.O.V., truncation
// limits, standard parameters, density plot and, for a dependent growth
// constant C, the C-n correlation. Edits go to DistrDialog (and the
// correlation boxes to CnCorrelation) and reach RandomVars only on OK;
// Cancel puts CnCorrelation back as it was at opening.
//
// The controller holds the panel's captions, texts, options, locks,
// visibility and enabled states; the window shows them. What it does to the
// main window goes through the main-window model; the rest of the second
// window through DistributionPanelWindow.
#include "mainwindow/main_window_model.h"
#include "model/box_refusal.h"
#include "model/state.h"
#include "montecarlo/distribution_plot.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zemlo::problem {

// The second window as the panel uses it.
class DistributionPanelWindow {
public:
    virtual ~DistributionPanelWindow() = default;
    // form_show visible.
    virtual bool shown() = 0;
    // The second window laid out for the panel: its back colour, the other
    // frames hidden, frm_rand and cmd_draw shown, the placement of the
    // window, frame, picture and buttons, OK, Cancel and Draw visible,
    // Cancel enabled and default (its caption and OK's enabled state as the
    // caller set them), the menus of the panel.
    virtual void layoutPanel() = 0;
    // Shows the second window modal in its normal state and returns when it
    // is hidden (in tests: at once).
    virtual void showModal() = 0;
    virtual void hide() = 0;
    // form_main shown.
    virtual void showMain() = 0;
    // The panel's picture box pic_rand.
    virtual platform::DrawSurface *plot() = 0;
    // The panel's controls have changed: show them.
    virtual void refresh() = 0;
    // The focus to txt_distr(box) (0..2), to txt_corr(box) (3, 4) or to the plot (-1).
    virtual void focus(int box) = 0;
    // A box's editing colours (white, magenta) or its resting ones.
    virtual void setEditing(int box, bool editing) = 0;
    // geom_distr of the geometry view.
    virtual std::string geometryTag() = 0;
    virtual void setGeometryTag(const std::string &tag) = 0;
    // cmd_cancel of form_show disabled (the geometry view back after OK).
    virtual void disableCancel() = 0;
};

// The panel's controls.
struct DistributionPanelControls {
    std::string category;                // caption of frm_rand
    std::string heading;                 // Distr_Var
    std::array<std::string, 5> par{"C.O.V. = ", "", "", "Xmin  =  ", "Xmax =  "}; // Distr_par(0..4)
    std::array<std::string, 3> box{};    // txt_distr(0..2): C.O.V., Xmin, Xmax
    bool locked = false;                 // the three boxes
    int option = 1;                      // the selected chk_distr (type + 1)
    bool dependentShown = false;         // chk_distr(0)
    bool formulaShown = false;           // lab_corr(0)
    bool correlationShown = false;       // lab_corr(1), lab_corr(2), txt_corr(0), txt_corr(1)
    std::array<std::string, 2> corr{};   // txt_corr(0..1): A, B
    // Whether the user changed a box's text since the panel wrote it (the
    // window tells at LostFocus); a box the user left as written is not read.
    std::array<bool, 3> boxTyped{true, true, true};
    std::array<bool, 2> corrTyped{true, true};
    bool drawEnabled = true;             // cmd_draw
};

inline constexpr const char *kMaterialData = "Material Data";
inline constexpr const char *kLoadingData = "Loading Data";
inline constexpr const char *kCrackGeometry = "Crack Geometry";
inline constexpr const char *kComponentGeometry = "Component Geometry";

// The rules of the panel's boxes for variable `variable` of type `type`
// (a type below 1 is refused nothing), each with the box's message, or
// nothing where the box takes the value. The boxes apply them to what is
// typed, the job open to what a file holds.
std::optional<std::string> CovRefusal(std::int16_t type, float cov);
std::optional<std::string> XminRefusal(std::int16_t type, float xMin, float xMax);
std::optional<std::string> XmaxRefusal(const model::ProgramState &s, int variable, std::int16_t type, float xMax,
                                       float xMin);
// The correlation log C = A + B n: A (box 0) below -3, B (box 1) not above 0.
bool CorrelationKeepsItsRule(int box, float v);
// The order of the limits, which both limit boxes keep: Xmin below Xmax.
std::optional<std::string> LimitsOrderRefusal(float xMin, float xMax);
// The first stored definition of a sampled variable that the boxes would
// refuse, and the correlation of a dependent C; the title names the
// variable. The C.O.V. keeps its box's range and the limits their order.
// The limits' ranges are those the panel itself stores: a type's default
// range starts at 0 where its density does (an exponential of C.O.V. 1),
// earlier jobs hold an upper limit above 3.5, and the crack shape's bound
// follows the geometry chosen afterwards; only a limit below 0, which no
// factor can take, is refused.
std::optional<model::BoxRefusal> StoredRandomRefusal(const model::ProgramState &s);

class DistributionPanel {
public:
    DistributionPanel(model::ProgramState &state, mainwindow::MainWindowModel &mainWindow,
                      DistributionPanelWindow &window);
    DistributionPanel(const DistributionPanel &) = delete;
    DistributionPanel &operator=(const DistributionPanel &) = delete;

    // Opens the panel for the clicked label of a category.
    void ShowDistrDialog(const std::string &category, int index);
    // Click of geom_distr: the panel of Kt while idle, else a beep.
    void clickGeometryTag();

    // Click of chk_distr(option) by the user.
    void clickOption(int option);
    // The boxes: GotFocus and LostFocus of txt_distr(box); false when the
    // entry was refused (message shown, previous value back, focus back).
    void gotFocus(int box);
    bool lostFocus(int box);
    // The correlation boxes txt_corr(box), box 0 (A) or 1 (B).
    void corrGotFocus(int box);
    void corrKeyDown(int box, int keyCode);
    bool corrLostFocus(int box);
    // cmd_draw: the C.O.V. entry on the box's current text.
    void clickDraw();
    // OK and Cancel while the panel is shown. OK keeps the panel open when
    // the limits hold no sample.
    bool ok();
    void cancel();
    // The close box, Alt+F4 or Back while the panel shows: a definition
    // changed since the panel opened and not stored by OK is kept or dropped
    // as the user answers. 1: end as OK does, 0: as Cancel does, -1: stay.
    int leaving();
    // A definition changed since the panel opened (the option, the C.O.V.,
    // a limit or the correlation).
    bool changed() const;

    // The plot on a printer or the page image, with the panel's heading.
    void drawPlot(platform::DrawSurface &surface);

    DistributionPanelControls controls;
    std::string randData; // the category the panel was opened with
    int randIndex = 0;    // the index of the clicked label
    // The geometry view in place of the panel (after OK or Cancel of Kt).
    std::function<void()> returnToGeometryView;
    // Told when the panel closes: true after an accepted OK, false after Cancel.
    std::function<void(bool ok)> closed;

    // The label text of a variable (empty for an index outside the table).
    static std::string labelText(const model::ProgramState &state, const std::string &category, int index);

private:
    bool covEntry();
    void redraw();
    void showLimits();
    void refuse(int box, const std::string &message, const std::string &title, const std::string &shown);
    int variable() const { return s_.randomVars.current; }
    model::ProgramState &s_;
    mainwindow::MainWindowModel &w_;
    DistributionPanelWindow &window_;
    model::CnCorrelation savedCorrelation_{};
    // What the panel showed when it opened: the option and the numbers of
    // the three boxes.
    int openedOption_ = 0;
    std::array<float, 3> openedBoxes_{};
};

} // namespace zemlo::problem
