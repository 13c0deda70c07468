// Monte Carlo results: read-back, sort, rewrite and fit of 100 000 results
// (target: within 0.3 s together), the run driver's own cost per pass, and a
// probabilistic run of a short growth problem in passes per second.
#include "engine/analysis_pass.h"
#include "engine/context.h"
#include "engine/engine_host.h"
#include "growth_problem.h"
#include "model/state.h"
#include "montecarlo/distributions.h"
#include "montecarlo/driver.h"
#include "montecarlo/fitting.h"
#include "montecarlo/mcs_support.h"
#include "engine/per_cycle_reference.h"
#include "montecarlo/resultsfile.h"
#include "montecarlo/statistics.h"
#include "platform/files/host.h"
#include "platform/files/textfile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

// Times the read-back of a fresh copy of `source` (read, sort, rewrite),
// with the distribution fit after it when `fit` is set.
void timeReadBack(benchmark::State &state, const std::string &folder, const std::string &source, bool fit) {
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
        if (fit) {
            const auto fitted = montecarlo::FitLifeDistr(s);
            benchmark::DoNotOptimize(fitted);
        }
        if (s.runResult.status != 0) state.SkipWithError("results refused");
    }
}

void BM_ReadSortFit100k(benchmark::State &state) {
    const std::string folder = scratchFolder();
    timeReadBack(state, folder, makeResults(folder, 100000), true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadSortFit100k)->Unit(benchmark::kMillisecond);

// The read-back (read, sort, rewrite) of 65 536 results in random order and
// of the same values with the larger half at the odd places, the order that
// degrades a halving-gap sort to exchange passes. Target: the second within
// three times the first.
std::string makeOrderedResults(const std::string &folder, bool adversarial) {
    const int n = 65536;
    std::mt19937 random(4711);
    std::normal_distribution<double> normal(std::log(2.0e5), 0.4);
    std::vector<float> values(n);
    for (float &v : values) v = static_cast<float>(std::exp(normal(random)));
    if (adversarial) {
        std::sort(values.begin(), values.end());
        std::vector<float> placed(n);
        for (int i = 0; i < n / 2; ++i) {
            placed[2 * i] = values[n / 2 + i];  // places 1, 3, 5, ...
            placed[2 * i + 1] = values[i];      // places 2, 4, 6, ...
        }
        values.swap(placed);
    }
    const std::string path = folder + (adversarial ? "adversarial.res" : "random.res");
    model::ProgramState s;
    platform::PrintWriter w(path, platform::PrintWriter::Mode::Direct);
    montecarlo::WriteRunHeader(w, montecarlo::MakeMcsFileHeader(s, montecarlo::MakeDaDnTexts(s), n));
    for (float v : values) montecarlo::WriteRunValue(w, v);
    montecarlo::WriteRunValue(w, 2.0e5f);
    w.commit();
    return path;
}

void BM_ReadBack64kByOrder(benchmark::State &state) {
    const std::string folder = scratchFolder();
    timeReadBack(state, folder, makeOrderedResults(folder, state.range(0) == 1), false);
    state.SetLabel(state.range(0) == 1 ? "adversarial order" : "random order");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadBack64kByOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
        montecarlo::testing::setLogNormal(s, 1, 0.1f);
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

// A probabilistic run of 1000 passes of a short growth problem through the
// engine's life computation: a plate edge crack under a K-table of constant
// geometry factor, constant loading of 100 cycles a block, Paris law, the
// crack from 1 to 10 mm in some 2500 cycles, C log-normal (C.O.V. 0.1).

model::ProgramState shortGrowthProblem(const std::string &folder, int passes) {
    model::ProgramState s;
    auto &g = s.geometry;
    g.componentClass = model::GeometryClass::Plate;
    g.crackCase = model::CrackCase::Edge;
    g.ellipticalCrack = 0;
    g.width = 1000.0;
    auto &cl = s.crackLoading;
    cl.sifMethod = model::SifMethod::KTable;
    cl.coordinateMode = model::TableMode::Absolute;
    cl.valueMode = model::TableMode::Relative;
    cl.count = 2;
    cl.x[1] = 0.0;
    cl.x[2] = 1000.0;
    cl.value[1] = 1.12;
    cl.value[2] = 1.12;
    auto &ao = s.analysisOptions;
    ao.residualStress = model::EffectOption::Neglect;
    ao.meanStress = model::EffectOption::Neglect;
    ao.law = model::GrowthLaw::Paris;
    ao.growthMethod = model::GrowthMethod::CycleByCycle;
    ao.loadingOption = model::LoadingOption::ReversalToReversal;
    ao.loadingKind = model::LoadingKind::Constant;
    ao.analysisKind = model::AnalysisKind::Probabilistic;
    s.loadQuantity.toStress = 1.0f;
    s.loadingData.scalingFactor = 1.0f;
    s.loadingData.batch = 0;
    s.loadingData.blockVolume = 100;
    s.loadingData.constantRange = 600.0f;
    s.loadingData.stressDefinition = model::StressDefinition::RangeAndMinimum;
    s.loadingData.stressRange = 600.0f;
    s.loadingData.meanOrMinStress = 0.0f;
    s.loadingData.maxStress = 600.0f;
    s.loadingData.minStress = 0.0f;
    s.layoutScale.font = 1.0f;
    s.growthLoop.cyclesPerBlock = 100;
    s.daDnSegments.gamma[1] = 0.5f;
    s.crack.minSize = 0.002;
    s.crack.maxSize = 100.0;
    s.runSettings.endCriterion = model::EndCriterion::FinalCrack;
    s.runSettings.writeAn = 0;
    s.uiState.beepOnError = 0;
    s.dataPaths.workFolder = folder;
    s.nominal.c = 1e-11;
    s.nominal.n = 3.0f;
    s.nominal.kc = 1000.0f;
    s.nominal.kth = 0.0f;
    s.nominal.stressScale = 1.0f;
    s.nominal.initialCrack = 1.0;
    s.nominal.aspectRatio = 1.0;
    s.nominal.finalCrack = 10.0;
    s.mcsOptions.sampleSize = passes;
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.neglectKthChoice = 1;
    montecarlo::testing::setLogNormal(s, 1, 0.1f);
    return s;
}

// The same run by the full simulation (first argument 0) and by the fast
// simulation (1), the second argument dividing C: at 10 the lives are ten
// times longer. Both follow the recorded path (about ten and seventy times
// faster than the full simulation here); where a life is too short for the
// path to pay, every pass is grown in full and the two take the same time.
void BM_GrowthRun1000Passes(benchmark::State &state) {
    const std::string folder = scratchFolder();
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    const int passes = 1000;
    const bool fast = state.range(0) == 1;
    const double cDivisor = static_cast<double>(state.range(1));
    state.SetLabel(fast ? "fast simulation" : "full simulation");
    for (auto _ : state) {
        state.PauseTiming();
        model::ProgramState s = shortGrowthProblem(folder, passes);
        s.mcsOptions.fastSimulation = fast ? 1 : 0;
        s.nominal.c /= cDivisor;
        engine::EngineContext ctx(s);
        bench::SilentHost engineHost;
        engine::PassView passView; // shows nothing
        engine::AnalysisPass enginePass(ctx, engineHost, passView);
        montecarlo::EnginePass pass(enginePass);
        montecarlo::RunControl control;
        montecarlo::RunView view;
        host.messages.clear();
        state.ResumeTiming();
        montecarlo::RunCalculation(s, control, pass, view);
        if (s.runResult.status != 0) state.SkipWithError("run refused");
    }
    state.SetItemsProcessed(state.iterations() * passes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GrowthRun1000Passes)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 10})
    ->Args({1, 10})
    ->Unit(benchmark::kMillisecond);


// The fast simulation beside the full one on the cases where its path cost
// more than growing the passes, and on a target life that every pass meets
// within a small margin. The edge crack of the per-cycle reference (1 to
// 10 mm, C log-normal 0.2 unless said otherwise); fast (second argument 1)
// and full (0) side by side.
struct FastCase {
    const char *label;
    std::int16_t law;
    engine::testing::Loading loading;
    std::int16_t method;
    int passes;
    double cFactor;
    bool randomScale;
    int constantCycles;
    double targetLife; // cycles; 0: the final crack; below 0: the nominal pass's break
    float cCov = 0.2f;
    bool keepToughness = false; // the passes break where K reaches Kc
};

// The load cycles at which the nominal pass breaks, grown on past the final
// crack as a deterministic run.
std::int32_t nominalBreak(model::ProgramState s) {
    s.analysisOptions.analysisKind = model::AnalysisKind::Deterministic;
    s.crack.finalDepth = s.crack.maxSize;
    engine::EngineContext ctx(s);
    bench::SilentHost host;
    engine::PassView view;
    engine::SetBlockCycles(s);
    engine::AnalysisPass pass(ctx, host, view);
    pass.run();
    return static_cast<std::int32_t>(static_cast<double>(s.runResult.lifeBlocks) * s.growthLoop.cyclesPerBlock);
}

const FastCase fastCases[] = {
    {"Forman, constant amplitude, 10000-cycle block, block repetition", model::GrowthLaw::Forman,
     engine::testing::Loading::Constant, model::GrowthMethod::BlockRepetition, 100, 1.0, false, 10000, 0.0},
    {"Custom, spectrum, random scale, cycle by cycle", model::GrowthLaw::Custom, engine::testing::Loading::Spectrum,
     model::GrowthMethod::CycleByCycle, 1000, 10.0, true, 10000, 0.0},
    {"Custom, spectrum, random scale, block repetition", model::GrowthLaw::Custom,
     engine::testing::Loading::Spectrum, model::GrowthMethod::BlockRepetition, 1000, 1.0, true, 10000, 0.0},
    {"Custom, spectrum, C x 4, block repetition", model::GrowthLaw::Custom, engine::testing::Loading::Spectrum,
     model::GrowthMethod::BlockRepetition, 200, 4.0, false, 10000, 0.0},
    {"short final life, block repetition", model::GrowthLaw::Paris, engine::testing::Loading::CrossingZero,
     model::GrowthMethod::BlockRepetition, 100, 1e-4, false, 10000, 20000.0},
    {"final life at the nominal break, every pass within 2 % of it, cycle by cycle", model::GrowthLaw::Paris,
     engine::testing::Loading::CrossingZero, model::GrowthMethod::CycleByCycle, 200, 4.0, false, 10000, -1.0,
     0.002f, true},
};

void BM_FastBesideFull(benchmark::State &state) {
    const FastCase &c = fastCases[state.range(0)];
    const bool fast = state.range(1) == 1;
    const std::string folder = scratchFolder();
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    state.SetLabel(std::string(c.label) + (fast ? ", fast" : ", full"));
    std::int32_t followed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::testing::Problem p;
        p.law = c.law;
        p.loading = c.loading;
        p.method = c.method;
        p.cFactor = c.cFactor;
        p.constantCycles = c.constantCycles;
        model::ProgramState s = engine::testing::problemState(p);
        s.layoutScale.font = 1.0f;
        s.dataPaths.workFolder = folder;
        s.uiState.beepOnError = 0;
        s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
        montecarlo::testing::nominalOfTheRun(s);
        s.mcsOptions.sampleSize = c.passes;
        s.mcsOptions.randomStart = 0;
        s.mcsOptions.neglectKth = s.mcsOptions.neglectKthChoice = 1;
        s.mcsOptions.neglectKc = c.keepToughness ? 0 : 1;
        s.mcsOptions.fastSimulation = fast ? 1 : 0;
        montecarlo::testing::setLogNormal(s, model::slot(model::RandomVariable::C), c.cCov);
        if (c.randomScale)
            montecarlo::testing::setLogNormal(s, model::slot(model::RandomVariable::StressScale), 0.2f);
        if (c.targetLife != 0.0) {
            s.runSettings.targetLife = c.targetLife > 0.0 ? static_cast<std::int32_t>(c.targetLife) : nominalBreak(s);
            s.runSettings.endCriterion = model::EndCriterion::FinalLife;
        }
        engine::SetBlockCycles(s);
        engine::EngineContext ctx(s);
        bench::SilentHost engineHost;
        engine::PassView passView;
        engine::AnalysisPass enginePass(ctx, engineHost, passView);
        montecarlo::EnginePass pass(enginePass);
        montecarlo::RunControl control;
        montecarlo::RunView view;
        state.ResumeTiming();
        montecarlo::RunCalculation(s, control, pass, view);
        followed = s.mcsResults.followedPath;
    }
    state.counters["along_the_path"] = followed;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FastBesideFull)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
