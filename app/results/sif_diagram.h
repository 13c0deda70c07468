#pragma once
// The two K diagrams of form_show's geometry frame: K and F against crack
// size from the a-K table "kvera.res" of a K-a run (DrawSifDiagram), and the
// maximum K against crack size from the records of an a-N results file
// (DrawMaxSifDiagram). Both share the page set-up, the diagram scale and the
// plot box, and draw on pic_geom, the printer or the page image Printer2.
// What they do to form_show goes through SifDiagramView.
#include "geometry/sketch_view.h"
#include "model/state.h"
#include "platform/drawing/surface.h"

#include <string>

namespace zemlo::results {

inline constexpr const char *kAkRefusedMessage = "Sorry, can't draw a-K diagram (af = ao).\rSee the numeric results...";
inline constexpr const char *kAkRefusedTitle = " a-K Diagram";
inline constexpr const char *kSifTableTitle = "  a-K Results";
inline constexpr const char *kGeomToolTip = "Right click to change the display";

// form_show as the K diagrams lay it out. Sizes and places in twips.
class SifDiagramView {
public:
    virtual ~SifDiagramView() = default;
    // form_main's outer size.
    virtual float mainWidth() = 0;
    virtual float mainHeight() = 0;
    // form_show's place and size; its width; its inner (scale) size.
    virtual void placeForm(float left, float top, float width, float height) = 0;
    virtual float formWidth() = 0;
    virtual float innerWidth() = 0;
    virtual float innerHeight() = 0;
    // frm_geom and pic_geom.
    virtual void place(const std::string &name, float left, float top, float width, float height) = 0;
    // cmd_ok's left edge.
    virtual void setLeft(const std::string &name, float left) = 0;
    // frm_diag, frm_diag1, frm_diag2, frm_rand, frm_geom, pic_geom, cmd_ok,
    // cmd_cancel, cmd_draw, Label1, List1, lab_geom(i), txt_geom(i), Comb_geom.
    virtual void setVisible(const std::string &name, bool visible) = 0;
    virtual void setBackColour(const std::string &name, int colour) = 0;
    virtual std::string caption(const std::string &frame) = 0;
    virtual void setCaption(const std::string &frame, const std::string &caption) = 0;
    // pic_geom's pointer (cross-hair or default) and tool tip ("" for none).
    virtual void setGeomPointer(bool crosshair, const std::string &toolTip) = 0;
    // form_show's default pointer.
    virtual void setDefaultPointer() = 0;
    // mnu_prt_form ("to &Printer") enabled.
    virtual void enablePrintForm() = 0;
    virtual geometry::SketchView &sketchView() = 0;
};

// K and F against crack size from DataPaths.workFolder + "kvera.res", with
// the ranges of AKTable (unchanged afterwards). A table that fails to read
// gives a message naming it; what was drawn stays.
void DrawSifDiagram(model::ProgramState &state, platform::DrawSurface &surface, SifDiagramView &view);

// The maximum K of every record of ResultsView.anFile against crack size,
// read in two passes. Leaves AKTable.kMax and kMin with the file's range,
// ResultsView.rowCount with the records drawn (at most
// RunSettings.maxResultRecords). A file that fails to read in either pass
// gives a message naming it; what was drawn stays.
void DrawMaxSifDiagram(model::ProgramState &state, platform::DrawSurface &surface, SifDiagramView &view);

} // namespace zemlo::results
