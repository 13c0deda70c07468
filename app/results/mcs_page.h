#pragma once
// The Monte Carlo results page of form_show: on the left the diagram box
// with the distribution diagram (histogram, fitted density, reliability) or
// the probability plot, a header row with the run's crack and geometry data,
// the component sketch and the statistics with the reference value; on the
// right the input-data panel, read from the header of the results file.
//
// DrawMcsResults draws the whole page on a pair of surfaces (pic_diag and
// pic_diag1 on the screen; the printer or the page image Printer2 twice on
// paper). Everything it does to the windows goes through McsPageView, so it
// runs on recording surfaces in tests.
#include "geometry/sketch_view.h"
#include "model/state.h"
#include "montecarlo/resultsfile.h"
#include "platform/drawing/surface.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zemlo::results {

inline constexpr const char *kMcsTitle = "MCS Simulation";
inline constexpr const char *kOutOfRangeMessage = "Data out-of-range!\rInput corrected. ";
inline constexpr const char *kMcsDiagramToolTip = "Right click to change the display";
inline constexpr const char *kUnitsToolTip = "Right click to change units";
inline constexpr const char *kFitToolTip = "Right click to fit a PDF";
// The back colour of form_show on the page: the value 808080 written as a
// decimal number.
inline constexpr int kMcsPageBackColour = 808080;

// form_show as the page sets it up. Frames and pictures are placed in twips;
// the result labels and boxes inside pic_diag in the diagram's own units
// (Left, Top of their upper-left corner, y growing upward).
// Names: frm_diag, frm_diag1, frm_diag2, pic_diag, pic_diag1, frm_geom,
// frm_rand, cmd_ok, cmd_cancel, Label1, List1, Res_prob(i), Res_probT(i),
// pop_dispR(i), form_main, form_show; menu items by their names.
class McsPageView {
public:
    virtual ~McsPageView() = default;
    // form_show: normal window state, shown on top.
    virtual void showWindow() = 0;
    // form_show takes the back colour 808080 and form_main's size and place.
    virtual void matchMainWindow() = 0;
    virtual float innerWidth() = 0;
    virtual float innerHeight() = 0;
    virtual void place(const std::string &name, float left, float top, float width, float height) = 0;
    virtual void setVisible(const std::string &name, bool visible) = 0;
    // Menu items: visible, enabled, caption.
    virtual void setMenu(const std::string &name, bool visible, bool enabled) = 0;
    virtual std::string caption(const std::string &name) = 0;
    virtual void setCaption(const std::string &name, const std::string &caption) = 0;
    virtual void setToolTip(const std::string &name, const std::string &tip) = 0;
    virtual void setCrosshair(const std::string &name, bool crosshair) = 0;
    // A label or box inside pic_diag, in diagram units.
    virtual void placeInDiagram(const std::string &name, double left, double top) = 0;
    // The width of a label inside pic_diag, in diagram units.
    virtual double widthInDiagram(const std::string &name) = 0;
    // DMline(i) on pic_diag1: right end x2 (< 0 keeps the designed one) and
    // height y, in the panel's user scale.
    virtual void placePanelLine(int index, double x2, double y) = 0;
    // The hourglass (true) or the default pointer.
    virtual void setBusy(bool busy) = 0;
    virtual geometry::SketchView &sketchView() = 0;
};

// What the header of the results file gives the page besides the values the
// program keeps (ApplyMcsFileHeader): the load unit, the growth-law lists and
// the law name.
struct McsPageHeader {
    montecarlo::McsFileHeader file;
    std::string loadLetter;      // "S", or "F" for a standard specimen
    std::string loadUnit;        // stress unit, "µstr", or the force unit
    float loadFactor = 1.0f;     // Units.loadFactor
    float loadDisplayFactor = 1.0f; // LoadQuantity.displayFactor
    std::string loadLabel;       // LoadQuantity.label
    std::int16_t segments = 1;   // da/dN segments, 1 to 4
    std::array<float, 5> c{}, n{}, kth{}; // elements 1 to 4
    float thirdConstant = 0.0f;
    std::string lawName;
    std::int16_t ellipticalCrack = 0; // after the plate rule
};

// The derived values of a header read whole, for the current unit system.
McsPageHeader DeriveMcsPageHeader(const montecarlo::McsFileHeader &file, const model::Units &units);

// The mapping of the diagram drawn, which the statistics' marker uses.
struct McsAxisMapping {
    bool probabilityPlot = false;
    // Probability plot: paper, value decades, probability unit and floor.
    bool weibullPaper = false;
    int elo = 0, ehi = 0;
    float decadeWidth = 0.0f;
    int decades = 0; // K
    float unit = 0.0f; // S
    float pMin = 0.0001f;
    double z0 = 0.0;
    double x0 = -25, y0 = -220;
    float displayFactor = 1.0f;
    // Distribution diagram: the reliability diagram's origin, value length
    // and height of reliability 1.
    double relX = 80, relY = -190, relLength = 540, relHeight = 110;

    // Diagram x of a sample value v > 0, y of a probability P (plot only).
    double xOfValue(double v) const;
    double yOfProbability(double p) const;
};

// The reference value and its probability made to agree: ReliabilityLife,
// then, with a fit and a reference value beyond the range end, the value
// corrected to 0.998 of that end (the reference box's own limit) with one
// message. Returns u, the reference value over the range end, after the
// correction.
double ReconcileReference(model::McsResults &results, bool showMessage = true);

// Turns form_show into the page and draws it on screen with pic_diag and
// pic_diag1 (the surfaces the view's window holds).
void ShowMcsResults(model::ProgramState &state, platform::DrawSurface &diagram, platform::DrawSurface &panel,
                    McsPageView &view);

// Draws the page. A results file whose header cannot be read draws nothing,
// changes no shared value and shows a message naming the file.
void DrawMcsResults(model::ProgramState &state, platform::DrawSurface &diagram, platform::DrawSurface &panel,
                    McsPageView &view);

// The tick labels of the value axes, as the diagrams print them (exposed for
// tests): the decade rule for lives and the halving rule for crack sizes.
// `markLimit` is the most marks a row may hold on the surface drawn on
// (platform::markLimit): every row of ticks runs to platform::markLoopEnd
// with it, so a row of more marks than that (the unit ticks of a crack-size
// range of more whole millimetres or inches) is left out, as it cannot be
// shown.
struct AxisTick {
    double x = 0;
    double length = 0;
    std::string label; // empty: a minor or unit tick
};
std::vector<AxisTick> LifeAxisTicks(float rangeEnd, bool reliabilityDiagram, int markLimit);
std::vector<AxisTick> CrackAxisTicks(float rangeEnd, bool reliabilityDiagram, int markLimit);

} // namespace zemlo::results
