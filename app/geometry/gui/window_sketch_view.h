#pragma once
// The geometry sketches on the program's two windows: the SketchView over
// form_main's geometry pane and form_show's geometry view, and the pane's
// sketch as the job open, the unit switch and the other main-window callers
// draw it.
#include "geometry/sketch_view.h"
#include "model/state.h"

#include <functional>

namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::geometry::gui {

class WindowSketchView : public SketchView {
public:
    explicit WindowSketchView(platform::gui::ProgramWindows &forms) : forms_(forms) {}

    void setShowBackColour(int colour) override;
    void hideDistributionTag() override;
    void showDistributionTag() override;
    std::string distributionTagCaption() override;
    void placeDistributionTag(double left, double top) override;
    float mainClientWidth() override;
    float mainClientHeight() override;
    void placeMainFrame(float left, float top, float width, float height) override;
    void placeMainPicture(float left, float top, float width, float height) override;
    std::string mainFrameCaption() override;
    void setMainFrameCaption(const std::string &caption) override;
    float showWidth() override;
    float showHeight() override;
    void placeShowFrame(float left, float top, float width, float height) override;
    void placeShowPicture(float left, float top, float width, float height) override;
    std::string showFrameCaption() override;
    void setShowFrameCaption(const std::string &caption) override;
    void setControlLeft(ViewControl control, int index, double x) override;
    void setControlTop(ViewControl control, int index, double y) override;
    void setControlVisible(ViewControl control, int index, bool visible) override;
    void setControlText(ViewControl control, int index, const std::string &text) override;
    void setControlBackColour(ViewControl control, int index, int colour) override;
    void setControlFontName(ViewControl control, int index, const std::string &name) override;
    double controlLeft(ViewControl control, int index) override;
    double controlTop(ViewControl control, int index) override;
    double controlWidth(ViewControl control, int index) override;
    std::string controlText(ViewControl control, int index) override;
    int listCount() override;
    void setListEntry(int index, const std::string &text) override;
    void removeListEntry(int index) override;
    void selectListEntry(int index) override;
    bool weightFunctionChosen() override;

private:
    platform::gui::ProgramWindows &forms_;
};

// DrawGeometry on form_main's pic_geom for the target in UiState.drawTarget
// (which the caller sets), with the state given (a job open passes the copy
// it works on).
void drawGeometryPane(platform::gui::ProgramWindows &forms, model::ProgramState &state);

} // namespace zemlo::geometry::gui
