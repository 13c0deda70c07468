// Block repetition against cycle by cycle over the same whole life, side by
// side: each row runs one law on one loading both ways, to the final crack,
// and reports both times ("cycle_ms", "block_ms"), their ratio
// ("block_over_cycle", to stay below 1) and the ratio of the lives
// ("life_ratio"). The problem: a centre through crack in a plate 1000 mm
// wide, 1 to 10 mm, Paris C = 1e-11 (m/cycle), n = 3; Forman C = 4e-10,
// Kc = 60 MPa sqrt(m); Walker and the two-parameter law with gamma 0.5 and
// the mean stress accounted for; Custom of two segments (the Paris segment,
// then C = 1e-10, n = 2 from dK = 10). Loadings: a history of 10,000
// valley-peak pairs (valleys 0 to 60, peaks 80 to 200 MPa, drawn with a
// fixed seed), and the 8-level spectrum of batch 1 of data/zemdt.dat (9999
// cycles a block), each scaled for a life of a few tens of blocks (the
// lives where the walked block once cost more than its cycles).
#include "engine/analysis_pass.h"

#include "growth_problem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

using namespace zemlo;
using namespace zemlo::model;

enum class Loading { History, Spectrum };

void setHistory(ProgramState &s)
{
    const int pairs = 10000;
    std::uint32_t seed = 12345u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    auto &points = s.loadSequence.points;
    points.assign(static_cast<std::size_t>(2 * pairs + 2), 0.0f);
    for (int i = 1; i <= 2 * pairs; i += 2) {
        points[static_cast<std::size_t>(i)] = 60.0f * next();
        points[static_cast<std::size_t>(i + 1)] = 80.0f + 120.0f * next();
    }
    s.loadSequence.historyPoints = points;
    s.loadSequence.pointCount = 2 * pairs;
    s.loadingData.batch = 1;
    s.loadingDatabase.historyPointCount[1] = 2 * pairs;
    s.loadingDatabase.spectrumVolume[1] = pairs;
    s.loadingData.blockVolume = pairs;
    s.loadingData.scalingFactor = 1.0f;
    s.loadingData.maxStress = 200.0f;
    s.loadingData.minStress = 0.0f;
    s.loadingDatabase.historyMax[1] = 200.0f;
    s.loadingDatabase.historyMin[1] = 0.0f;
    s.growthLoop.cyclesPerBlock = pairs;
}

ProgramState problem(std::int16_t law, Loading loading, std::int16_t method)
{
    ProgramState s = bench::plateState(CrackCase::Central);
    bench::setBenchLaw(s, law, 4e-10);
    if (loading == Loading::Spectrum) {
        bench::zemdtSpectrum(s);
        s.loadingData.maxStress = 200.0f;
        s.loadingData.minStress = 0.0f;
    } else {
        setHistory(s);
    }
    s.analysisOptions.growthMethod = method;
    s.analysisOptions.target = AnalysisTarget::CrackGrowth;
    s.analysisOptions.analysisKind = AnalysisKind::Deterministic;
    s.runSettings.writeAn = 0;
    s.layoutScale.font = 1.0f;
    s.sampled.stressScale = 1.0f;
    s.loadQuantity.toStress = 1.0f;
    return s;
}

struct Timed {
    double ms = 0.0;
    double cycles = 0.0;
    double perBlock = 1.0;
    bool grew = false;
};

Timed runOnce(const ProgramState &base)
{
    bench::SilentHost host;
    engine::PassView view;
    engine::PassServices services = engine::defaultPassServices();
    services.growth.findLimitCrackSize = [](engine::EngineContext &ctx) { ctx.state.runResult.limitSize = 0.0; };
    ProgramState s = base;
    engine::EngineContext ctx(s);
    engine::AnalysisPass pass(ctx, host, view, services);
    const auto start = std::chrono::steady_clock::now();
    pass.run();
    Timed t;
    t.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    t.cycles = s.growthLoop.cycles;
    t.perBlock = s.growthLoop.cyclesPerBlock > 0 ? s.growthLoop.cyclesPerBlock : 1;
    t.grew = !pass.failed() && s.runResult.status == RunStatus::Finished;
    return t;
}

void bothWays(benchmark::State &bs, std::int16_t law, Loading loading)
{
    const ProgramState cycleByCycle = problem(law, loading, GrowthMethod::CycleByCycle);
    const ProgramState blockRepetition = problem(law, loading, GrowthMethod::BlockRepetition);
    Timed c, b;
    for (auto _ : bs) {
        c = runOnce(cycleByCycle);
        b = runOnce(blockRepetition);
        if (!c.grew || !b.grew)
            bs.SkipWithError("a pass did not grow the crack");
    }
    bs.counters["cycle_ms"] = c.ms;
    bs.counters["block_ms"] = b.ms;
    bs.counters["block_over_cycle"] = c.ms > 0.0 ? b.ms / c.ms : 0.0;
    bs.counters["blocks"] = c.cycles / c.perBlock;
    bs.counters["life_ratio"] = c.cycles > 0.0 ? b.cycles / c.cycles : 0.0;
}

} // namespace

#define BOTH_WAYS(name, law)                                                                                           \
    BENCHMARK_CAPTURE(bothWays, name##History10000, law, Loading::History)->Unit(benchmark::kMillisecond)->Iterations(1); \
    BENCHMARK_CAPTURE(bothWays, name##Spectrum8Level, law, Loading::Spectrum)->Unit(benchmark::kMillisecond)->Iterations(1)

BOTH_WAYS(Paris, GrowthLaw::Paris);
BOTH_WAYS(Forman, GrowthLaw::Forman);
BOTH_WAYS(Walker, GrowthLaw::Walker);
BOTH_WAYS(TwoParam, GrowthLaw::TwoParam);
BOTH_WAYS(Custom, GrowthLaw::Custom);
