// The geometry sketch of every component class and crack case, drawn on the
// page image Printer2 sized for a 1920 x 1080 main window (the main window's
// printed page) and on the main window's pane of that window. Target: at most
// 20 ms a sketch.
#include "geometry/sketch.h"
#include "geometry/sketch_cases.h"
#include "geometry/sketch_recorder.h"
#include "platform/gui/painter_surface.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

namespace {

using namespace zemlo;

// Text needs a GUI application; the offscreen platform needs no display.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_geometry_sketch_gui";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static QGuiApplication app(argc, argv);
    }
}

void drawSketch(benchmark::State &state, platform::SurfaceRole role, int width, int height)
{
    ensureApplication();
    const geometry::testing::SketchCase &c = geometry::testing::sketchCases[state.range(0)];
    model::ProgramState st;
    st.layoutScale = {1.6f, 1.2f, 1.25f};
    st.colours.geometry = 0x80FF80;
    st.displayGeometry = c.geometry;
    st.uiState.drawTarget = model::DrawTarget::MainWindow;
    geometry::testing::RecordingSketchView view;
    view.clientWidth = 1920 * 15.0f;
    view.clientHeight = 1040 * 15.0f;
    platform::gui::ImageSurface surface(width, height);
    surface.setRole(role);
    for (auto _ : state) {
        geometry::DrawGeometry(surface, st, view);
        view.calls.clear();
        view.selections.clear();
    }
    state.SetLabel(c.name);
}

void PageImageOfTheMainWindow(benchmark::State &state) { drawSketch(state, platform::SurfaceRole::PageImage, 1920, 1080); }
void MainWindowPane(benchmark::State &state) { drawSketch(state, platform::SurfaceRole::Screen, 922, 478); }

} // namespace

BENCHMARK(PageImageOfTheMainWindow)->DenseRange(0, geometry::testing::sketchCaseCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(MainWindowPane)->DenseRange(0, geometry::testing::sketchCaseCount - 1)->Unit(benchmark::kMillisecond);

// Window benchmarks bring their own main(); the application starts with the first benchmark.
BENCHMARK_MAIN();
