// The growth benchmark's surface crack (one pass of about 10^6 load cycles,
// cycle by cycle) run through the main window's engine host and pass view,
// offscreen, against the same pass with a host and a view that do nothing.
// Each iteration runs both; "ratio" is window time over silent time.
#include "engine/analysis_pass.h"
#include "growth_problem.h"
#include "platform/gui/qt_host.h"
#include "run/gui/run_frames.h"
#include "ui/form_main.h"
#include "ui/forms.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using namespace zemlo;
using Clock = std::chrono::steady_clock;

model::ProgramState surfaceCrack()
{
    model::ProgramState s = bench::plateState(model::CrackCase::SemiElliptical);
    // The block of 500 cycles as a history record of 1001 points.
    s.loadingDatabase.historyPointCount[0] = 1001;
    s.layoutScale.font = 1.0f;
    s.uiState.beepOnError = 0;
    return s;
}

double runPass(model::ProgramState &s, engine::EngineHost &host, engine::PassView &view, std::int64_t &cycles)
{
    engine::EngineContext ctx(s);
    engine::PassServices services = engine::defaultPassServices();
    services.growth.findLimitCrackSize = [](engine::EngineContext &c) { c.state.runResult.limitSize = 0.0; };
    engine::AnalysisPass pass(ctx, host, view, services);
    const auto start = Clock::now();
    pass.run();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    cycles += s.growthLoop.cycles;
    return seconds;
}

void SurfaceCrackThroughTheWindow(benchmark::State &bs)
{
    platform::gui::QtHost desktop;
    platform::HostScope scope(desktop);
    model::ProgramState windowState;
    ui::Forms forms(windowState);
    forms.endProgram = [] {};
    ui::FormMain &main = forms.main();
    main.load();
    main.control("frm_DBox")->show();
    run::gui::RunFrames &frames = main.runFrames();

    bench::SilentHost silentHost;
    engine::PassView silentView;
    const model::ProgramState base = surfaceCrack();
    engine::EngineHost &windowHost = frames.engineHost();
    engine::PassView &windowView = frames.passView();
    double silent = 0.0, window = 0.0;
    std::int64_t silentCycles = 0, windowCycles = 0;
    int turn = 0;
    for (auto _ : bs) {
        // Alternate the order, so that neither run always comes first.
        model::ProgramState a = base;
        model::ProgramState b = base;
        if (++turn % 2 == 0) {
            silent += runPass(a, silentHost, silentView, silentCycles);
            window += runPass(b, windowHost, windowView, windowCycles);
        } else {
            window += runPass(b, windowHost, windowView, windowCycles);
            silent += runPass(a, silentHost, silentView, silentCycles);
        }
        if (a.runResult.status != model::RunStatus::Finished || b.runResult.status != model::RunStatus::Finished ||
            a.growthLoop.cycles != b.growthLoop.cycles)
            bs.SkipWithError("the two passes did not grow the crack alike");
    }
    const double runs = static_cast<double>(bs.iterations());
    bs.counters["cycles_per_run"] = static_cast<double>(windowCycles) / runs;
    bs.counters["silent_ms"] = 1000.0 * silent / runs;
    bs.counters["window_ms"] = 1000.0 * window / runs;
    bs.counters["ratio"] = window / silent;
}

} // namespace

BENCHMARK(SurfaceCrackThroughTheWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
