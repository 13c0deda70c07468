#pragma once
// The "Component and Crack Geometry" frame of the main window: its option
// buttons and their rules, the Analysis > "&Geometry..." command, Cancel,
// Show, the double click on the geometry pane, the copy of the committed
// geometry into the working one when the window is activated, and the OK
// that commits the choice.
//
// The buttons' selected, enabled, visible states and captions and the group
// frames' states are held in the main-window model under the controls' names
// ("chk_der1(2)", "frm_cyl1"). Selecting a button from code runs its rule at
// once, also when it is already selected; the rules cascade. The class rules
// reach the "Analysis Options" frame through its own controller, so its
// buttons' rules run as well.
#include "model/state.h"
#include "mainwindow/main_window_model.h"
#include "problem/problem_definition.h"
#include "mainwindow/seams.h"
#include "geometry/geometry_buttons.h"

#include <functional>
#include <string>

namespace zemlo::geometry {

// The calls of the geometry routines into windows and panes of other parts.
// An empty member does nothing.
struct GeometryFrameSeams {
    // The geometry view of the second window (modal); returns when it closes.
    std::function<void(model::ProgramState &)> showGeometryView;
    // The distribution of the loading spectrum on Pic_Distr.
    std::function<void(model::ProgramState &, model::int16 record)> drawLoadingDistribution;
    // The caption of a control of the second window ("chk_Coor(1)").
    std::function<void(const std::string &control, const std::string &caption)> setShowCaption;
    // The list index of Comb_geom of the second window (-1: no selection).
    std::function<int()> tOverRiListIndex;
    // Box 0 of the geometry view (the cylinder's Ri in the display unit).
    std::function<void(const std::string &text)> setRadiusBox;
    // The second window hidden.
    std::function<void()> hideSecondWindow;
};

// Who commits a geometry choice: the frame's OK, or the geometry view's OK,
// which commits the codes read when the view opened.
enum class CommitSource { Frame, GeometryView };

// t/Ri of an entry of the t/Ri list for the semi-elliptical cylinder cracks
// (axial: 0.1, 0.25, 0.5, else 1.0; circumferential: 0.1, 0.2, 0.4, else 0.6).
float tOverRiOfList(int cylinderCase, int index);
bool semiEllipticalCylinder(int cylinderCase);

class GeometryFrame {
public:
    GeometryFrame(model::ProgramState &state, mainwindow::MainWindowModel &window, problem::ProblemDefinition &problem,
                  mainwindow::ProblemSeams &seams);
    GeometryFrame(const GeometryFrame &) = delete;
    GeometryFrame &operator=(const GeometryFrame &) = delete;

    // The frame as the window's load event leaves it: "Plate", "Semi-Ellipt."
    // and the first button of every other group selected, the plate crack
    // group, the class row and the welded crack pair enabled, the corner
    // frames hidden, "Finite plate" disabled.
    static void setStartupState(mainwindow::MainWindowModel &window);

    // Selects a button from code and runs its rule (also when selected). The
    // committed options that the class rules write go to `state`.
    void select(const std::string &button, model::ProgramState &state);
    void select(const std::string &button) { select(button, s_); }
    // The choice of a job file being opened, on the state being read: the
    // buttons' rules run for the frame, but the committed mean and residual
    // stress options stay as the job holds them (they were set when the job
    // was defined, and the job must run as it ran before it was saved).
    void selectForJob(model::ProgramState &state, GeometryButtons array, int index);
    // A user's click: does nothing where the control cannot be reached.
    void click(const std::string &button);
    bool acceptsInput(const std::string &button) const;
    bool selected(const std::string &button) const { return w_.checked(button); }
    // The selected index of a button array ("chk_der3"); -1 for none.
    int selectedIndex(const std::string &array) const;
    // The group frame that holds a button ("" for none of the frame's).
    static std::string groupOf(const std::string &button);
    // Every button of the frame, group by group.
    static const std::vector<std::string> &buttons();

    // Analysis > "&Geometry...".
    void clickMenu();
    // "&Cancel", "&Show" and the double click on pic_geom.
    void cancel();
    void show();
    void doubleClickPane();
    // The Activate event of the main window.
    void activate();
    // "O&K": the commit of the selected geometry.
    void commit();
    // The commit of the frame's OK or of the geometry view's OK; false when
    // the view's question was cancelled (nothing committed).
    bool commitChoice(CommitSource source);
    // The frame's option buttons read into DisplayGeometry, nothing derived.
    void readChoice();

    GeometryFrameSeams geometrySeams;

    static constexpr const char *kFrame = "frm_geometry";

private:
    void rule(const std::string &array, int index, model::ProgramState &state);
    void classRule(int index, model::ProgramState &state, bool keepCommittedOptions);
    void setSelected(const std::string &button);
    void beepOnError() const;
    model::ProgramState &s_;
    mainwindow::MainWindowModel &w_;
    problem::ProblemDefinition &problem_;
    mainwindow::ProblemSeams &seams_;
    bool openingJob_ = false;
};

} // namespace zemlo::geometry
