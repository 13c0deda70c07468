// Monte Carlo results: read-back, sort, rewrite and fit of 100 000 results
// (target: within 0.3 s together), and the run driver's own cost per pass.
#include "model/state.h"
#include "montecarlo/distributions.h"
#include "montecarlo/driver.h"
#include "montecarlo/fitting.h"
#include "montecarlo/resultsfile.h"
#include "montecarlo/statistics.h"
#include "platform/host.h"
#include "platform/textfile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

namespace {

using namespace zemlo;

std::string scratchFolder() {
    const auto p = std::filesystem::temp_directory_path() /
                   ("zemlo-mcs-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p.string() + "/";
}

// An unsorted results file of n log-normal lives with 2 % run-outs.
std::string makeResults(const std::string &folder, int n) {
    const std::string path = folder + "source.res";
    model::ProgramState s;
    platform::PrintWriter w(path, platform::PrintWriter::Mode::Direct);
    montecarlo::WriteRunHeader(w, montecarlo::MakeMcsFileHeader(s, montecarlo::MakeDaDnTexts(s), n));
    std::mt19937 random(12345);
    std::normal_distribution<double> normal(std::log(2.0e5), 0.4);
    std::uniform_real_distribution<double> uniform;
    for (int i = 0; i < n; ++i) {
        const float v = uniform(random) < 0.02 ? 1e30f : static_cast<float>(std::exp(normal(random)));
        montecarlo::WriteRunValue(w, v);
    }
    montecarlo::WriteRunValue(w, 2.0e5f);
    w.commit();
    return path;
}

void BM_ReadSortFit100k(benchmark::State &state) {
    const std::string folder = scratchFolder();
    const std::string source = makeResults(folder, 100000);
    const std::string work = folder + "zp4pl.res";
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(source, work, std::filesystem::copy_options::overwrite_existing);
        model::ProgramState s;
        auto &r = s.mcsResults;
        r.fileName = work;
        r.reliability = 0.999;
        r.upperCut = 1e30f;
        r.fitType = model::code(model::FitType::LogNormal);
        host.messages.clear();
        state.ResumeTiming();
        montecarlo::ReadMcsResults(s);
        const auto fit = montecarlo::FitLifeDistr(s);
        benchmark::DoNotOptimize(fit);
        if (s.runResult.status != 0) state.SkipWithError("results refused");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadSortFit100k)->Unit(benchmark::kMillisecond);

// The driver's own cost per pass: a probabilistic run of 1000 passes whose
// pass does nothing but report a life, with C log-normal; the run writes
// the results file, reads it back, sorts, rewrites and fits it.
void BM_DriverOverhead1000Passes(benchmark::State &state) {
    const std::string folder = scratchFolder();
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    const int passes = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        model::ProgramState s;
        s.dataPaths.workFolder = folder;
        s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
        s.geometry.crackCase = model::CrackCase::Edge;
        s.nominal.c = 6.9e-12;
        s.nominal.n = 3.0f;
        s.nominal.initialCrack = 0.5;
        s.mcsOptions.sampleSize = passes;
        s.growthLoop.cyclesPerBlock = 1000;
        s.randomVars.type[1] = model::code(model::DistributionType::LogNormal);
        model::DistrDialog d;
        montecarlo::StdDistrParams(d, 2, 0.1f);
        montecarlo::DistrPlotRange(d, 2);
        s.randomVars.cov[1] = 0.1f;
        s.randomVars.a[1] = d.a;
        s.randomVars.b[1] = d.b;
        s.randomVars.xMin[1] = d.xMin;
        s.randomVars.xMax[1] = d.xMax;
        montecarlo::RunControl control;
        montecarlo::RunView view;
        montecarlo::FunctionPass pass([&s] {
            s.runResult.lifeBlocks = static_cast<float>(1.0e5 * s.nominal.c / s.runMaterial.c);
            return montecarlo::PassOutcome::Completed;
        });
        host.messages.clear();
        state.ResumeTiming();
        montecarlo::RunCalculation(s, control, pass, view);
        if (s.runResult.status != 0) state.SkipWithError("run refused");
    }
    state.SetItemsProcessed(state.iterations() * passes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DriverOverhead1000Passes)->Unit(benchmark::kMicrosecond);

} // namespace
