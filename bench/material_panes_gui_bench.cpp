// The two material panes redrawn on the window's own picture boxes: the
// da/dN diagram with its legend of labels and boxes (custom law, four
// segments, probabilistic tags) and the cyclic curve with its six fields.
// Target: each redraw within 10 ms.
#include "material/gui/material_panes.h"
#include "platform/files/host.h"
#include "ui/form_main.h"
#include "ui/forms.h"
#include "ui/program_fixture.h"

#include "offscreen_window.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

using namespace zemlo;

namespace {

using Window = ui::testing::LoadedMainWindow;

Window &window() { return bench::offscreenMainWindow(); }

void showPane(Window &w, bool cyclic)
{
    w.main.windowModel.setVisible("frm_dN", !cyclic);
    w.main.windowModel.setVisible("frm_Cyc", cyclic);
}

void BM_DaDnPaneRedraw(benchmark::State &st)
{
    Window &w = window();
    w.state.analysisOptions.law = model::GrowthLaw::Custom;
    w.state.materialData.lawName = "Custom";
    w.state.daDnSegments.count = 4;
    w.state.daDnSegments.c[4] = 1e-12;
    w.state.daDnSegments.n[4] = 3.5f;
    w.state.daDnSegments.ktr[4] = 40;
    w.state.daDnSegments.shown = 3;
    w.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    showPane(w, false);
    for (auto _ : st)
        material::gui::drawMaterialPane(w.main, w.state);
}
BENCHMARK(BM_DaDnPaneRedraw)->Unit(benchmark::kMillisecond);

void BM_CyclicPaneRedraw(benchmark::State &st)
{
    Window &w = window();
    showPane(w, true);
    for (auto _ : st)
        material::gui::drawMaterialPane(w.main, w.state);
}
BENCHMARK(BM_CyclicPaneRedraw)->Unit(benchmark::kMillisecond);

} // namespace

// Window benchmarks bring their own main(); the application starts with the first benchmark.
BENCHMARK_MAIN();
