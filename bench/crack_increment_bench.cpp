// Crack increments with "Equiv. Stress", in time per run (initial to final
// crack): a semi-elliptical surface crack (a = 1 mm, a/c = 0.5) in a plate
// 20 mm thick, Paris C = 1e-11 (m/cycle), n = 3, mean stress accounted for,
// with the threshold neglected (Kth = 0) and with Kth = 6 MPa sqrt(m), under
// - the 8-level block spectrum of batch 1 of data/zemdt.dat (9999 cycles a
//   block, ranges 200, 175, ..., 25 MPa, R = 0), and
// - a history of 20001 reversals between -50 and 200 MPa (about 10000
//   rainflow cycles a block), each reversal drawn from a fixed sequence.
// Each increment weighs every counted cycle of the block at its crack; a law
// of one power without residual stress finds the cycles above the threshold
// and their growth from sums made once a run.
#include "engine/analysis_pass.h"

#include "growth_problem.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using namespace zemlo;
using namespace zemlo::model;

ProgramState incrementPlate(bool history, float kth)
{
    ProgramState s = bench::plateState(CrackCase::SemiElliptical);
    s.analysisOptions.growthMethod = GrowthMethod::CrackIncrement;
    s.analysisOptions.loadingOption = LoadingOption::EquivalentStress;
    s.analysisOptions.meanStress = EffectOption::Account;
    s.analysisOptions.target = AnalysisTarget::CrackGrowth;
    s.analysisOptions.analysisKind = AnalysisKind::Deterministic;
    s.runMaterial.effectiveC = static_cast<float>(1e-11 * 1.5 * 1.5 * 1.5);
    auto &ld = s.loadingData;
    auto &db = s.loadingDatabase;
    ld.batch = 1;
    ld.scalingFactor = 1.0f;
    db.recordTime[1] = 0.0f;
    if (history) {
        s.analysisOptions.loadingKind = LoadingKind::History;
        const int count = 20001;
        std::vector<float> points(static_cast<std::size_t>(count) + 2, 0.0f);
        std::uint32_t x = 2463534242u;
        for (int i = 1; i <= count; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            const float u = static_cast<float>(x % 10000u) / 10000.0f;
            points[static_cast<std::size_t>(i)] = i % 2 == 1 ? -50.0f + 120.0f * u : 80.0f + 120.0f * u;
        }
        points[1] = 200.0f;
        points[static_cast<std::size_t>(count)] = 200.0f;
        points[2] = -50.0f;
        s.loadSequence.historyPoints = points;
        s.loadSequence.points = points;
        s.loadSequence.pointCount = count;
        db.historyPointCount[1] = count;
        ld.maxStress = 200.0f;
        ld.minStress = -50.0f;
    } else {
        bench::zemdtSpectrum(s);
        ld.maxStress = 200.0f;
        ld.minStress = 0.0f;
    }
    s.runMaterial.kth = kth;
    s.runMaterial.effectiveKth = kth / 1.5f;
    s.runSettings.writeAn = 0;
    s.layoutScale.font = 1.0f;
    return s;
}

void wholeRun(benchmark::State &bs, bool history, float kth)
{
    bench::SilentHost host;
    engine::PassView view;
    engine::PassServices services = engine::defaultPassServices();
    services.growth.findLimitCrackSize = [](engine::EngineContext &ctx) { ctx.state.runResult.limitSize = 0.0; };
    const ProgramState base = incrementPlate(history, kth);
    for (auto _ : bs) {
        bs.PauseTiming();
        ProgramState s = base;
        engine::EngineContext ctx(s);
        engine::AnalysisPass pass(ctx, host, view, services);
        bs.ResumeTiming();
        pass.run();
        bs.PauseTiming();
        if (pass.failed() || s.runResult.status != RunStatus::Finished) {
            bs.SkipWithError("the pass did not grow the crack");
            break;
        }
        bs.counters["blocks"] = s.runResult.lifeBlocks;
        bs.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(wholeRun, SpectrumNoKth, false, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeRun, SpectrumKth6, false, 6.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeRun, LongHistoryNoKth, true, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeRun, LongHistoryKth6, true, 6.0f)->Unit(benchmark::kMillisecond);
