// One stress intensity factor evaluation of a plate surface crack: through the
// dispatcher, with and without a residual-stress table, against the bare
// library call that the dispatcher makes.
#include "engine/sif.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zemlo;
using namespace zemlo::model;

ProgramState surfaceCrack(bool residual)
{
    ProgramState s;
    s.geometry.componentClass = GeometryClass::Plate;
    s.geometry.crackCase = CrackCase::SemiElliptical;
    s.geometry.width = 100.0;
    s.dimensions.thickness[GeometryClass::Plate] = 10.0;
    s.crack.aspect = 0.5;
    // A ten-point bending-like distribution.
    StressTable &t = s.crackLoading;
    t.count = 10;
    for (int i = 1; i <= 10; ++i) {
        // Entries are 1-based, so slot 0 stays unused. x runs from 0 at i = 1 to 1 at i = 10, and
        // the value falls from 1.0 to -0.2, changing sign near x = 0.83.
        t.x[i] = (i - 1) / 9.0;
        t.value[i] = 1.0 - 1.2 * t.x[i];
    }
    if (residual) {
        s.analysisOptions.residualStress = EffectOption::Account;
        s.residualStress = ResidualStress{};
        // The cast copies only the table part, leaving the other residual-stress fields as the
        // reset above set them; resetting afterwards would wipe the table.
        static_cast<StressTable &>(s.residualStress) = t;
    }
    return s;
}

void dispatcher(benchmark::State &bs, bool residual)
{
    ProgramState s = surfaceCrack(residual);
    engine::EngineContext ctx(s);
    double r[6];
    for (auto _ : bs) {
        engine::ComputeSif(ctx, 2.0, r[0], r[1], r[2], r[3], r[4], r[5]);
        benchmark::DoNotOptimize(r);
    }
}

void library(benchmark::State &bs, int calls)
{
    ProgramState s = surfaceCrack(false);
    engine::Libraries libs;
    const SifFunction fn = libs.sif(engine::SifExport::SemEllPlate);
    const StressTable &t = s.crackLoading;
    double kA, fA, kC, fC;
    for (auto _ : bs) {
        for (int i = 0; i < calls; ++i) {
            kA = fA = kC = fC = 0.0;
            // The literals repeat the depth passed to ComputeSif and the aspect, thickness and
            // width set in surfaceCrack, so change them together. The arrays are passed from
            // element 1, their first used entry.
            fn(2.0, 0.5, 10.0, 100.0, &kA, &fA, &kC, &fC, &t.x[1], &t.value[1], t.count, t.coordinateMode);
            benchmark::DoNotOptimize(kA);
            benchmark::DoNotOptimize(kC);
        }
    }
}

BENCHMARK_CAPTURE(dispatcher, without_residual, false);
BENCHMARK_CAPTURE(library, one_call, 1);
BENCHMARK_CAPTURE(dispatcher, with_residual, true);
// Baseline for with_residual: the residual table there copies the load table, so repeating one
// call on the load table handles the same data.
BENCHMARK_CAPTURE(library, two_calls, 2);

} // namespace
