// Samples per second of the sampler for truncated log-normal and Weibull
// factors (C.O.V. 0.1): truncated to the default range, and to 0.9 - 1.2,
// which rejects a good share of the candidates.
#include "model/montecarlo.h"
#include "montecarlo/distributions.h"
#include "montecarlo/sampler.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zemlo;

void sampleTruncated(benchmark::State &state, std::int16_t type, bool tight) {
    model::DistrDialog d;
    montecarlo::StdDistrParams(d, type, 0.1f);
    montecarlo::DistrPlotRange(d, type);
    model::RandomVars vars;
    const int v = model::slot(model::RandomVariable::Kc);
    vars.type[v] = type;
    vars.cov[v] = 0.1f;
    vars.a[v] = d.a;
    vars.b[v] = d.b;
    vars.xMin[v] = tight ? 0.9f : d.xMin;
    vars.xMax[v] = tight ? 1.2f : d.xMax;
    double stream = montecarlo::FixedSeed(static_cast<std::int16_t>(v));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            montecarlo::RandomSample(vars, type, static_cast<std::int16_t>(v), stream));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LogNormalDefaultRange(benchmark::State &state) { sampleTruncated(state, 2, false); }
void BM_WeibullDefaultRange(benchmark::State &state) { sampleTruncated(state, 3, false); }
void BM_LogNormalTightRange(benchmark::State &state) { sampleTruncated(state, 2, true); }
void BM_WeibullTightRange(benchmark::State &state) { sampleTruncated(state, 3, true); }

BENCHMARK(BM_LogNormalDefaultRange);
BENCHMARK(BM_WeibullDefaultRange);
BENCHMARK(BM_LogNormalTightRange);
BENCHMARK(BM_WeibullTightRange);

} // namespace
