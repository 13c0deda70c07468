#pragma once
// The geometry view: the second window in its geometry mode, a large sketch
// of the component and crack chosen in the geometry frame, with the dimension
// boxes and, for the semi-elliptical cylinder cracks, the t/Ri list. Its OK
// commits the geometry shown (the frame's commit in its view variant), its
// Cancel closes it. The same OK and Cancel serve the random-variable panel of
// the second window: the handlers dispatch by the panel shown.
//
// t/Ri: a choice in the list acts on the committed t/Ri at once, but Cancel
// of the view and Cancel of its warning put back t/Ri, its index and the
// list's selection as they were when the view opened; OK commits the choice.
#include "geometry/geometry_frame.h"
#include "mainwindow/main_window_model.h"
#include "model/state.h"

#include <functional>
#include <string>

namespace zemlo::geometry {

// The second window as the geometry view uses it. Controls and menus by
// their names ("frm_rand", "Res_probT(0)", "mnu_prt_res", "sepbar1");
// positions in twips.
class SecondWindow {
public:
    virtual ~SecondWindow() = default;
    virtual void setBackColour(int colour) = 0;
    virtual void setVisible(const std::string &control, bool visible) = 0;
    virtual bool visible(const std::string &control) = 0;
    virtual void setEnabled(const std::string &control, bool enabled) = 0;
    virtual bool enabled(const std::string &control) = 0;
    virtual void setCaption(const std::string &control, const std::string &caption) = 0;
    virtual void setControlBackColour(const std::string &control, int colour) = 0;
    virtual void setDefaultButton(const std::string &control) = 0;
    virtual void placeControl(const std::string &control, float left, float top) = 0;
    // The window: its placement, normal state, shown or hidden.
    virtual void placeWindow(float left, float top, float width, float height) = 0;
    virtual void setNormalState() = 0;
    virtual bool shown() = 0;
    virtual void hide() = 0;
    // Shows the window modal over the main window and returns when it is
    // hidden again (in tests: at once, the test drives the window).
    virtual void showModal() = 0;
    // form_main's placement (left, top, width, height).
    virtual void mainPlacement(float &left, float &top, float &width, float &height) = 0;
    // The sketch on pic_geom for UiState.drawTarget.
    virtual void drawSketch(model::ProgramState &state) = 0;
    // Comb_geom: the selected index (-1 none), the number of entries; a
    // selection that runs no Click.
    virtual int listIndex() = 0;
    virtual int listCount() = 0;
    virtual void selectListQuietly(int index) = 0;
    // txt_geom(box).
    virtual void setBoxText(int box, const std::string &text) = 0;
};

// The random-variable panel's share of OK and Cancel (filled by the panel).
// `leaving` answers the close of the window while the panel shows: 1 to end
// it as OK does (keep its changes), 0 as Cancel does, -1 to stay.
struct DistributionPanelHandlers {
    std::function<void()> ok;
    std::function<void()> cancel;
    std::function<int()> leaving;
};

class GeometryView {
public:
    GeometryView(model::ProgramState &state, mainwindow::MainWindowModel &mainWindow, GeometryFrame &frame,
                 SecondWindow &window, mainwindow::ProblemSeams &seams);
    GeometryView(const GeometryView &) = delete;
    GeometryView &operator=(const GeometryView &) = delete;

    // ShowGeometryView: opens the view (modal when the window is not shown
    // yet). A return from the random-variable panel keeps the t/Ri saved at
    // the view's opening.
    void show();
    // The view back in place of the random-variable panel (no new opening).
    void returnFromPanel();
    // Comb_geom Click.
    void listClick();
    // cmd_ok and cmd_cancel Click of the second window.
    void okClick();
    void cancelClick();
    // The close box, Alt+F4 or Back of the second window in the view or the
    // panel: each ends as its own Cancel ends it (the panel asking first
    // about changes that OK has not stored), the view as its OK once a
    // stored entry has disabled Cancel. False when the window stays open (an
    // answer to stay, or OK refused).
    bool leave();

    // Set by the random-variable panel when it opens: the category of the
    // variable and the index of its marker label.
    std::string randData;
    int randIndex = 0;
    DistributionPanelHandlers distribution;

    static constexpr const char *kComponentGeometry = "Component Geometry";

private:
    bool panelShown();
    void restoreTOverRi();
    model::ProgramState &s_;
    mainwindow::MainWindowModel &w_;
    GeometryFrame &frame_;
    SecondWindow &window_;
    mainwindow::ProblemSeams &seams_;
    bool returning_ = false;  // the view comes back from the panel
    bool restoring_ = false;  // the list's selection is being put back
    float savedTOverRi_ = 0.1f;
    model::int16 savedIndex_ = 0;
    int savedList_ = -1;
};

} // namespace zemlo::geometry
