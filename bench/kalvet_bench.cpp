// Cost of one residual-stress step through the library's export, in steady
// state: the object has already run a long history, its point table is long and
// many of its segments still reach past the tip. Reported per step, with the
// number of allocations made inside the timed steps (0 expected) and the table
// length at the end.
#include "kalvet/kalvet.h"
#include "kalvet/residual_stress.h"
#include "platform/files/sharedlib.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Typical steel, r = 0.02 mm; an edge crack from 5 mm under 100 MPa at R = 0.1,
// grown by a Paris law on the effective range.
constexpr double kE = 206000, kNu = 0.3, kKPrime = 1100, kNPrime = 0.15, kSy = 433, kR = 2e-5;

class Sequence {
public:
    Sequence(ResidualSifFunction step, KalvetHandle handle, int overloadEvery)
        : step_(step), handle_(handle), overloadEvery_(overloadEvery)
    {
    }

    double next()
    {
        double kMax = 100 * 1.12 * std::sqrt(3.141592654 * a_);
        const double kMin = 0.1 * kMax;
        if (overloadEvery_ > 0 && i_ % overloadEvery_ == overloadEvery_ / 2)
            kMax *= 1.7;
        const double kr = step_(handle_, a_, kMax, kMin, prevMax_, prevMin_, kE, kNu, kKPrime,
                                kNPrime, kSy, kR);
        prevMax_ = kMax;
        prevMin_ = kMin;
        const double dk = std::max(kMax + kr, 0.0) - std::max(kMin + kr, 0.0);
        a_ += 5e-12 * dk * dk * dk;
        ++i_;
        return kr;
    }

private:
    ResidualSifFunction step_;
    KalvetHandle handle_;
    int overloadEvery_;
    double a_ = 0.005, prevMax_ = 0, prevMin_ = 0;
    long i_ = 0;
};

void residualStep(benchmark::State &state, int overloadEvery)
{
    const zemlo::platform::SharedLibrary lib("kalvet");
    const auto create = lib.function<CreateKalvetFunction>(kCreateKalvetExport);
    const auto destroy = lib.function<DestroyKalvetFunction>(kDestroyKalvetExport);
    const auto step = lib.function<ResidualSifFunction>(kResidualSifExport);

    KalvetHandle handle = create();
    Sequence sequence(step, handle, overloadEvery);
    for (long i = 0; i < state.range(0); ++i) // history before the timed steps
        sequence.next();

    const long before = zemlo::bench::allocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(sequence.next());
    const long made = zemlo::bench::allocationCount() - before;

    const auto *object = static_cast<const zemlo::kalvet::Kalvet *>(handle);
    state.counters["allocs"] = static_cast<double>(made);
    state.counters["points"] = object->pointCount;
    state.counters["capacity"] = object->capacity;
    destroy(handle);
}

void constantAmplitude(benchmark::State &state) { residualStep(state, 0); }
void overloads(benchmark::State &state) { residualStep(state, static_cast<int>(state.range(1))); }

} // namespace

// Argument: steps run before the timed ones (and the overload interval).
BENCHMARK(constantAmplitude)->Arg(30000)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(overloads)
    ->Args({30000, 10000})
    ->Args({30000, 3000})
    ->Args({100000, 3000})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);
