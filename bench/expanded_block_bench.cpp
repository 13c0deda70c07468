// The largest loading block that the cycle-by-cycle and block-repetition
// methods write out (kMaxExpandedBlockCycles cycles), run as one life
// computation pass: a centre through crack in a wide plate under a two-level
// spectrum of that volume (a tenth of the cycles at 10 MPa, the rest at
// 5 MPa), grown by block repetition (the first block cycle by cycle, then
// whole blocks) to a life of two blocks. Reported: the time of the pass,
// "peak_heap_MB" (the most the heap held during the pass, above what it held
// before) and "peak_rss_MB" (the process's peak resident set).
#include "engine/analysis_pass.h"
#include "engine/loading_sequence.h"

#include "allocation_counter.h"
#include "growth_problem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zemlo;
using namespace zemlo::model;

ProgramState largestBlock()
{
    ProgramState s = bench::plateState(CrackCase::Central);
    const std::int32_t volume = engine::kMaxExpandedBlockCycles;
    s.analysisOptions.loadingKind = LoadingKind::Spectrum;
    s.analysisOptions.growthMethod = GrowthMethod::BlockRepetition;
    s.analysisOptions.target = AnalysisTarget::CrackGrowth;
    s.analysisOptions.analysisKind = AnalysisKind::Deterministic;
    auto &ld = s.loadingData;
    auto &db = s.loadingDatabase;
    ld.batch = 1;
    db.levelCount[1] = 2.0f;
    db.spectrumVolume[1] = volume;
    db.recordTime[1] = 0.0f;
    ld.levelCycles[1] = volume / 10;
    ld.levelCycles[2] = volume - volume / 10;
    ld.levelValues[1] = 10.0f;
    ld.levelValues[2] = 5.0f;
    ld.stressRange = 10.0f;
    ld.meanOrMinStress = 0.0f;
    ld.stressDefinition = StressDefinition::RangeAndMinimum;
    ld.scalingFactor = 1.0f;
    ld.blockVolume = 500;
    s.loadSequence.points.clear();
    s.loadSequence.pointCount = 0;
    s.runSettings.endCriterion = EndCriterion::FinalLife;
    s.runSettings.targetLife = 2 * volume;
    s.runSettings.writeAn = 0;
    s.layoutScale.font = 1.0f;
    return s;
}

void LargestExpandedBlock(benchmark::State &bs)
{
    bench::SilentHost host;
    engine::PassView view;
    engine::PassServices services = engine::defaultPassServices();
    services.growth.findLimitCrackSize = [](engine::EngineContext &ctx) { ctx.state.runResult.limitSize = 0.0; };
    const ProgramState base = largestBlock();
    double peakHeap = 0.0;
    std::int64_t cycles = 0;
    for (auto _ : bs) {
        bs.PauseTiming();
        ProgramState s = base;
        engine::EngineContext ctx(s);
        engine::AnalysisPass pass(ctx, host, view, services);
        const std::int64_t before = bench::liveBytes();
        bench::resetPeakBytes();
        bs.ResumeTiming();
        pass.run();
        bs.PauseTiming();
        peakHeap = std::max(peakHeap, static_cast<double>(bench::peakBytes() - before));
        if (pass.failed() || s.loadSequence.pointCount != 2 * engine::kMaxExpandedBlockCycles + 1)
            bs.SkipWithError("the pass did not run over the whole block");
        cycles += s.growthLoop.cycles;
        bs.ResumeTiming();
    }
    bs.SetItemsProcessed(cycles);
    bs.counters["block_cycles"] = engine::kMaxExpandedBlockCycles;
    bs.counters["peak_heap_MB"] = peakHeap / (1024.0 * 1024.0);
    bs.counters["peak_rss_MB"] = static_cast<double>(bench::peakResidentBytes()) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(LargestExpandedBlock)->Unit(benchmark::kMillisecond)->Iterations(1);
