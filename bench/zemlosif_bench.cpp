// Cost of one stress intensity factor call through the library loaded at
// run time, as the dispatcher makes it at every growth step. The counter
// "allocs/call" counts heap allocations made during the timed calls (the
// program's operator new serves the library too).

#include "platform/files/sharedlib.h"
#include "zemlosif/zemlosif.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

SifFunction solution(const char *name)
{
    static const zemlo::platform::SharedLibrary library("zemlosif");
    return library.function<SifFunction>(name);
}

// A distribution of `points` points over the thickness, relative positions,
// with the crack (a/t = 0.3) inside it.
struct Table {
    std::vector<double> positions, stresses;
    explicit Table(int points)
    {
        for (int i = 0; i < points; ++i) {
            const double r = static_cast<double>(i) / (points - 1);
            positions.push_back(r);
            stresses.push_back(200.0 - 150.0 * r + 40.0 * r * r);
        }
    }
};

void run(benchmark::State &state, const char *name, double a, double aspect, double dim1)
{
    const SifFunction fn = solution(name);
    const Table table(static_cast<int>(state.range(0)));
    const auto count = static_cast<std::int16_t>(table.positions.size());
    double kA = 0, fA = 0, kC = 0, fC = 0;
    const long before = zemlo::bench::allocationCount();
    for (auto _ : state) {
        kA = kC = 0.0;
        fn(a, aspect, dim1, 0.0, &kA, &fA, &kC, &fC, table.positions.data(), table.stresses.data(), count, 1);
        benchmark::DoNotOptimize(kA);
        benchmark::DoNotOptimize(kC);
    }
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(zemlo::bench::allocationCount() - before) / state.iterations());
}

void SemEllPlate(benchmark::State &state) { run(state, "SemEllPlate", 3.0, 0.6, 10.0); }
void CenThrgh(benchmark::State &state) { run(state, "CenThrgh", 30.0, 0.0, 100.0); }

} // namespace

BENCHMARK(SemEllPlate)->Arg(2)->Arg(20);
BENCHMARK(CenThrgh)->Arg(2)->Arg(20);
