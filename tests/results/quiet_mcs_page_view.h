#pragma once
// A Monte Carlo results page view that records nothing: every control call
// is taken and dropped, the window has a fixed inner size, and every frame
// shows one caption. For the benchmark and the fuzzing harness, which
// look only at what is drawn.
#include "geometry/sketch_recorder.h"
#include "results/mcs_page.h"

#include <string>
#include <utility>

namespace zemlo::results::testing {

struct QuietMcsPageView : results::McsPageView {
    explicit QuietMcsPageView(std::string shownCaption = "Life Distribution") : frameCaption(std::move(shownCaption)) {}
    geometry::testing::RecordingSketchView sketch;
    std::string frameCaption;
    void showWindow() override {}
    void matchMainWindow() override {}
    float innerWidth() override { return 14000; }
    float innerHeight() override { return 9000; }
    void place(const std::string &, float, float, float, float) override {}
    void setVisible(const std::string &, bool) override {}
    void setMenu(const std::string &, bool, bool) override {}
    std::string caption(const std::string &) override { return frameCaption; }
    void setCaption(const std::string &, const std::string &) override {}
    void setToolTip(const std::string &, const std::string &) override {}
    void setCrosshair(const std::string &, bool) override {}
    void placeInDiagram(const std::string &, double, double) override {}
    double widthInDiagram(const std::string &) override { return 80; }
    void placePanelLine(int, double, double) override {}
    void setBusy(bool) override {}
    geometry::SketchView &sketchView() override { return sketch; }
};

} // namespace zemlo::results::testing
