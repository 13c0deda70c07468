// Block repetition against cycle by cycle, in time per loading block: a
// semi-elliptical surface crack (a = 1 mm, a/c = 0.5) in a plate 20 mm thick
// under the 8-level block spectrum of batch 1 of data/zemdt.dat (9999 cycles
// a block, ranges 200, 175, ..., 25 MPa, R = 0), Paris C = 1e-11 (m/cycle),
// n = 3, with the threshold neglected (Kth = 0) and with Kth = 6 MPa sqrt(m).
// Each run is one life computation pass. Cycle by cycle runs to a target life
// of 20 blocks; block repetition runs the whole life to the final crack
// (10 mm), and so does cycle by cycle in the two WholeLife runs. Reported:
// "ms_per_block" (the time of the pass over the blocks it
// grew through) and "blocks" (the blocks of the run).
// The same runs with the Forman law (C = 1e-9, Kc = 60 MPa sqrt(m)) and a
// Custom law of two segments (the Paris segment, then C = 1e-10, n = 2 from
// dK = 10), the laws whose whole-block steps walk the block's cycles; and
// Walker and the two-parameter law (gamma 0.5, the mean stress accounted
// for), so that every law is timed both ways.
#include "engine/analysis_pass.h"

#include "growth_problem.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace zemlo;
using namespace zemlo::model;

ProgramState spectrumPlate(std::int16_t method, float kth, bool wholeLife, std::int16_t law)
{
    ProgramState s = bench::plateState(CrackCase::SemiElliptical);
    bench::setBenchLaw(s, law, 1e-9);
    bench::zemdtSpectrum(s);
    s.analysisOptions.growthMethod = method;
    s.analysisOptions.target = AnalysisTarget::CrackGrowth;
    s.analysisOptions.analysisKind = AnalysisKind::Deterministic;
    s.runMaterial.kth = kth;
    s.runMaterial.effectiveKth = kth;
    s.runSettings.writeAn = 0;
    s.layoutScale.font = 1.0f;
    if (method == GrowthMethod::CycleByCycle && !wholeLife) {
        s.runSettings.endCriterion = EndCriterion::FinalLife;
        s.runSettings.targetLife = 20 * 9999;
    }
    return s;
}

void perBlock(benchmark::State &bs, std::int16_t method, float kth, bool wholeLife = false,
              std::int16_t law = GrowthLaw::Paris)
{
    bench::SilentHost host;
    engine::PassView view;
    engine::PassServices services = engine::defaultPassServices();
    services.growth.findLimitCrackSize = [](engine::EngineContext &ctx) { ctx.state.runResult.limitSize = 0.0; };
    const ProgramState base = spectrumPlate(method, kth, wholeLife, law);
    double blocks = 0.0;
    double milliseconds = 0.0;
    for (auto _ : bs) {
        bs.PauseTiming();
        ProgramState s = base;
        engine::EngineContext ctx(s);
        engine::AnalysisPass pass(ctx, host, view, services);
        bs.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        pass.run();
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        bs.PauseTiming();
        if (pass.failed() || s.runResult.status != RunStatus::Finished)
            bs.SkipWithError("the pass did not grow the crack");
        blocks += static_cast<double>(s.growthLoop.cycles) / 9999.0;
        bs.ResumeTiming();
    }
    bs.counters["blocks"] = blocks / static_cast<double>(bs.iterations());
    bs.counters["ms_per_block"] = blocks > 0.0 ? milliseconds / blocks : 0.0;
}

} // namespace

BENCHMARK_CAPTURE(perBlock, CycleByCycleNoKth, GrowthMethod::CycleByCycle, 0.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, BlockRepetitionNoKth, GrowthMethod::BlockRepetition, 0.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, CycleByCycleKth6, GrowthMethod::CycleByCycle, 6.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, BlockRepetitionKth6, GrowthMethod::BlockRepetition, 6.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Cycle by cycle over the whole life, for the life that block repetition
// should match (some 10^7 cycles: seconds).
BENCHMARK_CAPTURE(perBlock, CycleByCycleWholeLifeNoKth, GrowthMethod::CycleByCycle, 0.0f, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, CycleByCycleWholeLifeKth6, GrowthMethod::CycleByCycle, 6.0f, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, CycleByCycleFormanNoKth, GrowthMethod::CycleByCycle, 0.0f, false, GrowthLaw::Forman)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, BlockRepetitionFormanNoKth, GrowthMethod::BlockRepetition, 0.0f, false, GrowthLaw::Forman)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, CycleByCycleCustomNoKth, GrowthMethod::CycleByCycle, 0.0f, false, GrowthLaw::Custom)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, BlockRepetitionCustomNoKth, GrowthMethod::BlockRepetition, 0.0f, false, GrowthLaw::Custom)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Their lives cycle by cycle, for the lives that block repetition should
// match.
BENCHMARK_CAPTURE(perBlock, CycleByCycleWholeLifeForman, GrowthMethod::CycleByCycle, 0.0f, true, GrowthLaw::Forman)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, CycleByCycleWholeLifeCustom, GrowthMethod::CycleByCycle, 0.0f, true, GrowthLaw::Custom)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, CycleByCycleWalkerNoKth, GrowthMethod::CycleByCycle, 0.0f, false, GrowthLaw::Walker)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, BlockRepetitionWalkerNoKth, GrowthMethod::BlockRepetition, 0.0f, false, GrowthLaw::Walker)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, CycleByCycleTwoParamNoKth, GrowthMethod::CycleByCycle, 0.0f, false, GrowthLaw::TwoParam)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(perBlock, BlockRepetitionTwoParamNoKth, GrowthMethod::BlockRepetition, 0.0f, false,
                  GrowthLaw::TwoParam)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
