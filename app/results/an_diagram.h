#pragma once
// The a-N diagram of one a-N results file (ResultsView.anFile): the crack
// size a, and a/c for cracks that grow in two directions, against the load
// cycles, with axes, legends, the sketch of the component and a picture of
// the crack fronts; beside it the input-data panel with what the file's
// header says about loading, material, options and crack loading.
//
// Drawn on two surfaces (pic_diag and pic_diag1 on the screen; the printer
// or the page image Printer2 twice on paper). What it does to form_show goes
// through AnDiagramView, so it runs on recording surfaces in tests.
#include "geometry/sketch_view.h"
#include "model/state.h"
#include "platform/drawing/surface.h"

#include <string>

namespace zemlo::results {

inline constexpr const char *kTooManyRecordsMessage = "The number of data too big.\r   Can't read all data...";
inline constexpr const char *kTooManyRecordsTitle = "Crack Growth Results";
inline constexpr const char *kNoGrowthMessage =
    "The file holds no crack growth: no record before its end, or a life of 0 cycles.";
inline constexpr const char *kDiagramToolTip = "Right click to change the display";
// The most records the diagram holds (RunSettings.maxResultRecords + 1).
inline constexpr int kMaxAnRecords = 501;

// form_show as the a-N diagram lays it out. Sizes and places in twips.
class AnDiagramView {
public:
    virtual ~AnDiagramView() = default;
    // form_show takes the back colour 808080 and form_main's size and place.
    virtual void matchMainWindow() = 0;
    // The inner size of form_show.
    virtual float innerWidth() = 0;
    virtual float innerHeight() = 0;
    // frm_diag, pic_diag, frm_diag1, pic_diag1.
    virtual void place(const std::string &name, float left, float top, float width, float height) = 0;
    virtual void setVisible(const std::string &name, bool visible) = 0;
    virtual std::string caption(const std::string &frame) = 0;
    virtual void setCaption(const std::string &frame, const std::string &caption) = 0;
    // pic_diag's pointer (cross-hair or default) and tool tip ("" for none).
    virtual void setDiagramPointer(bool crosshair, const std::string &toolTip) = 0;
    // DMline(i) on pic_diag1: right end x2 (< 0 keeps the designed one) and
    // the height y of the line, in the panel's user scale.
    virtual void placePanelLine(int index, double x2, double y) = 0;
    // mnu_prt_form ("to &Printer") enabled.
    virtual void enablePrintForm() = 0;
    // The window side of the sketch.
    virtual geometry::SketchView &sketchView() = 0;
};

// Draws the diagram of ResultsView.anFile. Messages go to the host. A file
// that fails to read gives a message naming it; what was drawn stays.
void DrawCrackGrowthDiagram(model::ProgramState &state, platform::DrawSurface &diagram, platform::DrawSurface &panel,
                            AnDiagramView &view);

} // namespace zemlo::results
