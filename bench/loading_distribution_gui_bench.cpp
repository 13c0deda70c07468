// The distribution pane redrawn on the window's own picture box: an
// eight-level batch with its labels and boxes (target: each redraw within
// 10 ms).
#include "loading/gui/loading_entry.h"
#include "ui/form_main.h"
#include "ui/program_fixture.h"

#include "offscreen_window.h"

#include <benchmark/benchmark.h>

using namespace zemlo;

namespace {

void BM_DistributionPaneRedraw(benchmark::State &st)
{
    ui::testing::LoadedMainWindow &w = bench::offscreenMainWindow();
    auto &db = w.state.loadingDatabase;
    w.state.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    w.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    db.levelCount[3] = 8;
    for (int j = 1; j <= 8; ++j) {
        db.levelRange[3][j] = 40.0f * static_cast<float>(9 - j);
        db.levelCycles[3][j] = static_cast<float>(j * j * 10);
    }
    db.spectrumMaxRange[3] = 320;
    db.spectrumMinRange[3] = 40;
    db.distParamQ[3] = 2;
    db.historyPointCount[3] = 100;
    w.state.loadingData.description = "DMSE(+): Su=600, Sy=400, Kf=1.5";
    for (auto _ : st)
        loading::gui::drawDistributionPane(w.main, w.state, 3);
}
BENCHMARK(BM_DistributionPaneRedraw)->Unit(benchmark::kMillisecond);

} // namespace

// Window benchmarks bring their own main(); the application starts with the first benchmark.
BENCHMARK_MAIN();
