// Cost of one call of each cylinder crack solution through the library loaded
// at run time, as the dispatcher makes it at every growth step: the four
// semi-elliptical cracks in each coefficient set, and the three
// straight-fronted cracks; with a 2-point and a 20-point distribution.
#include "platform/files/sharedlib.h"
#include "zemlosif/zemlosif.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

const zemlo::platform::SharedLibrary &library()
{
    static const zemlo::platform::SharedLibrary lib("zemlosif");
    return lib;
}

// A distribution of `points` points over the wall, relative positions.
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

constexpr double kDepth = 3.0;  // crack depth, mm (a/t = 0.3)
constexpr double kAspect = 0.6; // a/c
constexpr double kT = 10.0;     // wall, mm

// range(0): points of the distribution; range(1): coefficient set.
void semiElliptical(benchmark::State &state, const char *name)
{
    const SifSetFunction fn = library().function<SifSetFunction>(name);
    const Table table(static_cast<int>(state.range(0)));
    const auto count = static_cast<std::int16_t>(table.positions.size());
    const auto set = static_cast<std::int16_t>(state.range(1));
    double kA = 0, fA = 0, kC = 0, fC = 0;
    for (auto _ : state) {
        kA = kC = 0.0;
        fn(kDepth, kAspect, kT, 0.0, &kA, &fA, &kC, &fC, table.positions.data(), table.stresses.data(), count, 1,
           set);
        benchmark::DoNotOptimize(kA);
        benchmark::DoNotOptimize(kC);
    }
}

void straightFronted(benchmark::State &state, const char *name)
{
    const SifFunction fn = library().function<SifFunction>(name);
    const Table table(static_cast<int>(state.range(0)));
    const auto count = static_cast<std::int16_t>(table.positions.size());
    double kA = 0, fA = 0, kC = 0, fC = 0;
    for (auto _ : state) {
        kA = 0.0;
        fn(kDepth, 0.0, kT, 0.0, &kA, &fA, &kC, &fC, table.positions.data(), table.stresses.data(), count, 1);
        benchmark::DoNotOptimize(kA);
    }
}

} // namespace

BENCHMARK_CAPTURE(semiElliptical, IntAxSem, "IntAxSem")->ArgsProduct({{2, 20}, {0, 1, 2, 3}});
BENCHMARK_CAPTURE(semiElliptical, ExtAxSem, "ExtAxSem")->ArgsProduct({{2, 20}, {0, 1, 2, 3}});
BENCHMARK_CAPTURE(semiElliptical, IntCircSem, "IntCircSem")->ArgsProduct({{2, 20}, {0, 1, 2, 3}});
BENCHMARK_CAPTURE(semiElliptical, ExtCircSem, "ExtCircSem")->ArgsProduct({{2, 20}, {0, 1, 2, 3}});
BENCHMARK_CAPTURE(straightFronted, ExtAxial, "ExtAxial")->Arg(2)->Arg(20);
BENCHMARK_CAPTURE(straightFronted, DblIntAxial, "DblIntAxial")->Arg(2)->Arg(20);
BENCHMARK_CAPTURE(straightFronted, IntCircumf, "IntCircumf")->Arg(2)->Arg(20);
