#pragma once
// What the geometry sketches read of the two windows and do to them, as one
// interface: the window side implements it on form_main and form_show, tests
// record it. The sketches never touch a control in any other way.
//
// Sizes and placements of frames and pictures are in twips. Positions of the
// dimension controls of the geometry view are in the user units of the
// geometry picture (its Scale), as the controls inside a picture box take
// them; the window turns them into its own units through the surface.
#include <string>

namespace zemlo::geometry {

// The dimension controls of the geometry view.
enum class ViewControl {
    Label, // lab_geom(index)
    Box,   // txt_geom(index)
    List,  // Comb_geom (index unused)
};

class SketchView {
public:
    virtual ~SketchView() = default;

    // form_show as a whole: its back colour and the Kt distribution tag geom_distr.
    virtual void setShowBackColour(int colour) = 0;
    virtual void hideDistributionTag() = 0;
    virtual void showDistributionTag() = 0;
    virtual std::string distributionTagCaption() = 0;
    // Moves geom_distr (picture user units).
    virtual void placeDistributionTag(double left, double top) = 0;

    // form_main: the client area, and the geometry pane frm_Geom with pic_geom.
    virtual float mainClientWidth() = 0;
    virtual float mainClientHeight() = 0;
    virtual void placeMainFrame(float left, float top, float width, float height) = 0;
    virtual void placeMainPicture(float left, float top, float width, float height) = 0;
    virtual std::string mainFrameCaption() = 0;
    virtual void setMainFrameCaption(const std::string &caption) = 0;

    // form_show: its size, and the geometry view's frame frm_geom with pic_geom.
    virtual float showWidth() = 0;
    virtual float showHeight() = 0;
    virtual void placeShowFrame(float left, float top, float width, float height) = 0;
    virtual void placeShowPicture(float left, float top, float width, float height) = 0;
    virtual std::string showFrameCaption() = 0;
    virtual void setShowFrameCaption(const std::string &caption) = 0;

    // The dimension controls: position (picture user units), visibility,
    // caption of a label or text of a box, back colour, font name.
    virtual void setControlLeft(ViewControl control, int index, double x) = 0;
    virtual void setControlTop(ViewControl control, int index, double y) = 0;
    virtual void setControlVisible(ViewControl control, int index, bool visible) = 0;
    virtual void setControlText(ViewControl control, int index, const std::string &text) = 0;
    virtual void setControlBackColour(ViewControl control, int index, int colour) = 0;
    virtual void setControlFontName(ViewControl control, int index, const std::string &name) = 0;
    // Where a control stands and how wide it is (picture user units), and the
    // text of a box as it reads now.
    virtual double controlLeft(ViewControl control, int index) = 0;
    virtual double controlTop(ViewControl control, int index) = 0;
    virtual double controlWidth(ViewControl control, int index) = 0;
    virtual std::string controlText(ViewControl control, int index) = 0;

    // The entries of Comb_geom. Setting the entry just past the last one adds
    // it; neither setting nor removing runs the list's Click. Selecting an
    // entry runs it, as a choice of the user does.
    virtual int listCount() = 0;
    virtual void setListEntry(int index, const std::string &text) = 0;
    virtual void removeListEntry(int index) = 0;
    virtual void selectListEntry(int index) = 0;

    // The geometry frame's choice chk_corn(0): for an edge crack the weight
    // function method with a crack-loading table (else the K-table).
    virtual bool weightFunctionChosen() = 0;
};

} // namespace zemlo::geometry
