#pragma once
// The "Component and Crack Geometry" frame on the main window: its option
// buttons, prompt and command buttons built into the frame and its groups
// that the window provides, bound to the frame's controller; the
// Analysis > "&Geometry..." item, the double click on the geometry pane and
// the window's activation.
#include "geometry/geometry_frame.h"

#include <QObject>

#include <memory>

namespace zemlo::mainwindow::gui {
class WindowMirror;
}
namespace zemlo::mainwindow::gui {
class MainWindowContext;
}
namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::geometry::gui {

class GeometryFrameWindow {
public:
    GeometryFrameWindow(mainwindow::gui::MainWindowContext &window, platform::gui::ProgramWindows &forms,
                        mainwindow::gui::WindowMirror &mirror);
    ~GeometryFrameWindow();
    GeometryFrame &frame() { return *frame_; }

private:
    void build();
    void bind();
    mainwindow::gui::MainWindowContext &window_;
    platform::gui::ProgramWindows &forms_;
    mainwindow::gui::WindowMirror &mirror_;
    std::unique_ptr<GeometryFrame> frame_;
    std::unique_ptr<QObject> activation_;
};

} // namespace zemlo::geometry::gui
