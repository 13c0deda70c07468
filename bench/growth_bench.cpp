// Cycle-by-cycle crack growth with a host that does nothing: a centre through
// crack in a wide plate and a semi-elliptical surface crack in a plate, Paris
// C = 1e-11 (m/cycle), n = 3, 0 to 100 MPa, threshold neglected; the surface
// crack again with the two-parameter (JX) model. Reported in load cycles per
// second ("items_per_second").
#include "engine/grow_crack.h"

#include "allocation_counter.h"
#include "growth_problem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

using namespace zemlo;
using namespace zemlo::model;
using zemlo::bench::SilentHost;
using zemlo::bench::plateState;

void grow(benchmark::State &bs, std::int16_t crackCase, bool jx, std::int32_t targetLife)
{
    SilentHost host;
    engine::GrowthServices services = engine::defaultGrowthServices();
    services.findLimitCrackSize = [](engine::EngineContext &ctx) { ctx.state.runResult.limitSize = 0.0; };
    ProgramState base = plateState(crackCase);
    if (targetLife > 0) {
        base.runSettings.endCriterion = EndCriterion::FinalLife;
        base.runSettings.targetLife = targetLife;
    }
    base.analysisOptions.jxModel = jx ? 1 : 0;
    std::int64_t total = 0;
    std::int64_t runAllocations = 0;
    for (auto _ : bs) {
        bs.PauseTiming();
        ProgramState s = base;
        engine::EngineContext ctx(s);
        if (jx) {
            s.runState.kalvetA = ctx.libraries.createKalvet()();
            s.runState.kalvetB = ctx.libraries.createKalvet()();
        }
        engine::GrowCrack loop(ctx, host, nullptr, services);
        const std::int64_t before = zemlo::bench::allocationCount();
        bs.ResumeTiming();
        loop.run();
        bs.PauseTiming();
        runAllocations += zemlo::bench::allocationCount() - before;
        if (s.runResult.status != RunStatus::Finished)
            bs.SkipWithError("the crack did not grow to its end");
        total += s.growthLoop.cycles;
        if (jx) {
            ctx.libraries.destroyKalvet()(s.runState.kalvetA);
            ctx.libraries.destroyKalvet()(s.runState.kalvetB);
        }
        bs.ResumeTiming();
    }
    bs.SetItemsProcessed(total);
    const double runs = static_cast<double>(bs.iterations());
    bs.counters["cycles_per_run"] = static_cast<double>(total) / runs;
    bs.counters["allocations_per_run"] = static_cast<double>(runAllocations) / runs;
}

void CentreThroughCrack(benchmark::State &bs) { grow(bs, CrackCase::Central, false, 0); }

} // namespace

BENCHMARK(CentreThroughCrack)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(grow, SurfaceCrack, zemlo::model::CrackCase::SemiElliptical, false, 0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
// The JX model runs to a fixed life of 10^5 cycles (the residual-stress object sets its pace).
BENCHMARK_CAPTURE(grow, SurfaceCrackJX, zemlo::model::CrackCase::SemiElliptical, true, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
