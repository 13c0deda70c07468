// The result diagrams of the second window drawn on its own picture boxes:
// the a-N diagram with its input-data panel, read from a 501-record
// semi-elliptical a-N file (target: under 50 ms a draw, reading included),
// and the SIF-against-crack diagram of a 50 000-row a-K table (target:
// under 300 ms).
#include "results/an_text.h"
#include "results/gui/an_view.h"
#include "results/gui/sif_view.h"
#include "ui/form_show.h"
#include "ui/forms.h"
#include "ui/program_fixture.h"

#include "offscreen_window.h"

#include <QDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace zemlo;

namespace {

using Window = ui::testing::LoadedMainWindow;

Window &window() { return bench::offscreenMainWindow(); }

std::string scratchFolder()
{
    static const std::string folder = [] {
        const std::string f = QDir::tempPath().toStdString() + "/zemlo_result_bench_" + std::to_string(::getpid()) + "/";
        QDir().mkpath(QString::fromStdString(f));
        return f;
    }();
    return folder;
}

void BM_AnDiagram501Records(benchmark::State &st)
{
    Window &w = window();
    results::testing::AnSpec spec; // a plate with a semi-elliptical crack
    spec.records.clear();
    for (int i = 0; i < 501; ++i) {
        const double a = 0.5 + 0.02 * i;
        spec.records.push_back(std::to_string(a) + " " + std::to_string(0.1 * i) + " " + std::to_string(a / (0.5 + 0.0008 * i)) +
                               " " + std::to_string(10 + 0.1 * i) + " " + std::to_string(8 + 0.08 * i));
    }
    const std::string path = scratchFolder() + "semi501.pro";
    std::ofstream(path) << results::testing::anText(spec);
    w.state.resultsView.anFile = path;
    w.state.resultsView.tooManyWarned = 1; // the warning once, before timing
    w.forms->show().show();
    for (auto _ : st)
        results::gui::drawCrackGrowthView(*w.forms);
}
BENCHMARK(BM_AnDiagram501Records)->Unit(benchmark::kMillisecond);

void BM_SifDiagram50000Rows(benchmark::State &st)
{
    Window &w = window();
    model::ProgramState &s = w.state;
    s.dataPaths.workFolder = scratchFolder();
    s.geometry.componentClass = model::GeometryClass::Plate;
    s.geometry.crackCase = model::CrackCase::SemiElliptical;
    s.geometry.ellipticalCrack = 1;
    s.crack.initialAspect = 0.5;
    s.nominal.initialCrack = 0.5;
    s.crack.finalDepth = 0.5 + 50000 * 0.0002;
    s.analysisOptions.residualStress = model::EffectOption::Neglect;
    {
        std::ofstream out(s.dataPaths.workFolder + "kvera.res", std::ios::binary);
        out << "\"Bench\"\r\nPLATE\r\nSEMI-ELLIPTICAL CRACK \r\nCRACK LOADING: Linear\r\nSTRESS [MPa] = 50 \r\n";
        for (int i = 0; i < 50000; ++i) {
            const double a = 0.5 + 0.0002 * i;
            out << " " << a << "  " << 50 * std::sqrt(a) << "  " << 0.7 + 0.00001 * i << "  " << 40 * std::sqrt(a)
                << "  " << 0.6 + 0.00001 * i << " \r\n";
        }
    }
    s.akTable = {static_cast<float>(50 * std::sqrt(s.crack.finalDepth)), 0.0f, 1.2f, 0.0f};
    w.forms->show().show();
    for (auto _ : st)
        results::gui::drawSifView(*w.forms);
}
BENCHMARK(BM_SifDiagram50000Rows)->Unit(benchmark::kMillisecond);

} // namespace

// Window benchmarks bring their own main(); the application starts with the first benchmark.
BENCHMARK_MAIN();
