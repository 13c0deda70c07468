// The Monte Carlo results page of a 100 000-result sample with a Weibull
// fit, both plot kinds: on the recording surface and into the page image
// Printer2.
#include "results/mcs_page.h"
#include "results/mcs_page_fixture.h"
#include "results/quiet_mcs_page_view.h"

#include "geometry/sketch_recorder.h"
#include "montecarlo/statistics.h"
#include "platform/gui/painter_surface.h"
#include "platform/files/host.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace zemlo;

namespace {

// The page's window, with the caption of a Weibull probability plot.
struct BenchView : results::testing::QuietMcsPageView {
    BenchView() : QuietMcsPageView("Probability Plot  {Weibull}") {}
};

struct Sample {
    model::ProgramState s;
    platform::ScriptedHost host;
    std::string path;
    Sample()
    {
        // This scope ends with the constructor, so each benchmark opens its own on the same host
        // before it draws.
        platform::HostScope scope(host);
        path = (std::filesystem::temp_directory_path() / ("zemlo-mcs-bench-" + std::to_string(::getpid()))).string();
        results::testing::FileSpec f;
        f.values = results::testing::spread(100000);
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the first read.
        std::ofstream(path) << results::testing::fileText(f);
        s.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
        s.layoutScale = {1, 1, 1};
        auto &r = s.mcsResults;
        r.fileName = path;
        r.fitType = model::code(model::FitType::Weibull);
        // The first read runs with a cut of 1e30. Its maxFinite then becomes the cut of the second
        // read, which also finds sorted at 1, so the order of these steps matters.
        r.upperCut = 1e30f;
        montecarlo::ReadMcsResults(s);
        r.upperCut = r.maxFinite;
        r.sorted = 1;
        montecarlo::ReadMcsResults(s);
    }
    ~Sample() { std::filesystem::remove(path); }
};

Sample &sample()
{
    // Built at the first call and shared by both benchmarks and both plot kinds, so the file is
    // written and read once and removed at program exit. plotKind therefore carries over, and each
    // benchmark sets it before drawing.
    static Sample s;
    return s;
}

void BM_McsPageRecording(benchmark::State &state)
{
    Sample &smp = sample();
    smp.s.mcsView.plotKind = static_cast<model::int16>(state.range(0));
    platform::HostScope scope(smp.host);
    BenchView view;
    for (auto _ : state) {
        // New surfaces in each iteration keep the recorded operations from piling up; creating
        // them is part of the measured time.
        platform::RecordingSurface d(1000, 700), p(300, 700);
        results::DrawMcsResults(smp.s, d, p, view);
        benchmark::DoNotOptimize(d.ops.size());
    }
}
BENCHMARK(BM_McsPageRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_McsPagePrinter2(benchmark::State &state)
{
    // QApplication keeps references to argc and argv, so both must live as long as the
    // application, hence static.
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    // Must stand before the application, which picks its platform plugin when constructed. As a
    // static initialiser it runs once, and it replaces a value already set in the environment.
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)offscreen;
    static QApplication app(argc, argv);
    Sample &smp = sample();
    smp.s.mcsView.plotKind = static_cast<model::int16>(state.range(0));
    platform::HostScope scope(smp.host);
    BenchView view;
    platform::gui::ImageSurface page(1280, 960);
    page.setRole(platform::SurfaceRole::PageImage);
    for (auto _ : state) {
        page.clear();
        results::DrawMcsResults(smp.s, page, page, view);
    }
}
BENCHMARK(BM_McsPagePrinter2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
