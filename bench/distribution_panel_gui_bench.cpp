// The random-variable panel: a Weibull C.O.V. entry of 0.01 (the shape
// search at its hardest) with the redraw of the density on the panel's
// picture box at design size. Target: under 10 ms.
#include "platform/gui/painter_surface.h"
#include "platform/files/host.h"
#include "problem/distribution_panel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

namespace {

using namespace zemlo;

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_distribution_panel_gui";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static QGuiApplication app(argc, argv);
    }
}

// The second window with the picture box pic_rand (5175 x 2415 twips).
struct PictureOnly : problem::DistributionPanelWindow {
    platform::gui::ImageSurface picture{345, 161};
    bool shown() override { return true; }
    void layoutPanel() override {}
    void showModal() override {}
    void hide() override {}
    void showMain() override {}
    platform::DrawSurface *plot() override { return &picture; }
    void refresh() override {}
    void focus(int) override {}
    void setEditing(int, bool) override {}
    std::string geometryTag() override { return "{W10}"; }
    void setGeometryTag(const std::string &) override {}
    void disableCancel() override {}
};

void WeibullCovEntryWithRedraw(benchmark::State &state)
{
    ensureApplication();
    platform::ScriptedHost desktop;
    platform::HostScope scope(desktop);
    model::ProgramState st;
    st.layoutScale = {1.0f, 1.0f, 1.0f};
    for (int i = 1; i <= 15; ++i) {
        st.randomVars.cov[i] = 0.1f;
        st.randomVars.xMin[i] = 1.0f;
        st.randomVars.xMax[i] = 1.0f;
    }
    st.randomVars.type[6] = 3; // Weibull
    mainwindow::MainWindowModel window;
    PictureOnly second;
    problem::DistributionPanel panel(st, window, second);
    panel.ShowDistrDialog(problem::kComponentGeometry, 0);
    for (auto _ : state) {
        panel.controls.box[0] = "0.01";
        benchmark::DoNotOptimize(panel.lostFocus(0));
    }
    if (!desktop.messages.empty())
        state.SkipWithError("the entry was refused");
}

} // namespace

BENCHMARK(WeibullCovEntryWithRedraw)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
