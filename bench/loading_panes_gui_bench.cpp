// The loading panes redrawn on the window's own picture boxes: a 1000-point
// history and a four-level spectrum with their labels and boxes (target:
// each redraw within 20 ms), and the reversal-sequence plot of 100 000
// points on a pane-sized page image (target: within 50 ms).
#include "loading/gui/loading_panes.h"
#include "loading/history_diagram.h"
#include "platform/gui/painter_surface.h"
#include "platform/files/host.h"
#include "ui/form_main.h"
#include "ui/forms.h"
#include "ui/program_fixture.h"

#include "offscreen_window.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace zemlo;

namespace {

using Window = ui::testing::LoadedMainWindow;

Window &window() { return bench::offscreenMainWindow(); }

std::vector<float> history(int n)
{
    std::vector<float> pts(static_cast<std::size_t>(n) + 2, 0.0f);
    for (int i = 1; i <= n; ++i)
        pts[i] = (i % 2 ? 1.0f : -0.5f) * (100.0f + 80.0f * std::sin(0.01f * static_cast<float>(i)));
    return pts;
}

void BM_HistoryPaneRedraw(benchmark::State &st)
{
    Window &w = window();
    auto &db = w.state.loadingDatabase;
    w.state.loadSequence.historyPoints = history(1000);
    db.historyPointCount[1] = 1000;
    db.historyMax[1] = 180;
    db.historyMin[1] = -90;
    w.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    for (auto _ : st)
        loading::gui::drawHistoryPane(w.main, w.state, 1);
}
BENCHMARK(BM_HistoryPaneRedraw)->Unit(benchmark::kMillisecond);

void BM_SpectrumPaneRedraw(benchmark::State &st)
{
    Window &w = window();
    auto &db = w.state.loadingDatabase;
    w.state.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    const float ranges[5] = {0, 200, 150, 90, 40}, cycles[5] = {0, 20, 80, 300, 600};
    db.levelCount[2] = 4;
    for (int j = 1; j <= 4; ++j) {
        db.levelRange[2][j] = ranges[j];
        db.levelCycles[2][j] = cycles[j];
    }
    db.spectrumMaxRange[2] = 200;
    db.spectrumVolume[2] = 1000;
    for (auto _ : st)
        loading::gui::drawSpectrumPane(w.main, w.state, 2);
}
BENCHMARK(BM_SpectrumPaneRedraw)->Unit(benchmark::kMillisecond);

void BM_PlotReversalSequence100k(benchmark::State &st)
{
    window();
    const std::vector<float> pts = history(100000);
    platform::gui::ImageSurface pane(560, 400);
    pane.scale(0, 6000, 8400, 0);
    const float dx = 0.85f * 8400 / 99999 / 1.05f;
    for (auto _ : st)
        loading::plotReversalSequence(pane, 840, 2000, dx, 10, 0xC000C0, 1, 100000, 1, pts);
}
BENCHMARK(BM_PlotReversalSequence100k)->Unit(benchmark::kMillisecond);

} // namespace

// Window benchmarks bring their own main(); the application starts with the first benchmark.
BENCHMARK_MAIN();
