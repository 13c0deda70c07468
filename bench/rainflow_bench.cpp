// Rainflow counting of a long random reversal history.
#include "engine/loading_sequence.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Alternating peaks and valleys of random height, used from index 1.
std::vector<float> randomReversals(int count)
{
    // The fixed seed gives the same history in every run, so that timings can be compared.
    std::mt19937 gen(20240611);
    std::uniform_real_distribution<float> height(0.0f, 200.0f);
    std::vector<float> points(static_cast<std::size_t>(count) + 1, 0.0f);
    // Odd points are zero or above and even points zero or below, for example 120 then -80, so the
    // history swings about zero at each step.
    for (int i = 1; i <= count; ++i)
        points[i] = (i % 2 ? 1.0f : -1.0f) * height(gen);
    return points;
}

void BM_CountRainflowCycles(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<float> history = randomReversals(count);
    zemlo::model::ProgramState s;
    s.loadingData.batch = 1;
    s.loadingData.scalingFactor = 1.0f;
    // The index matches batch 1 above, and the count leaves out the unused element 0: 1000000
    // points in a vector of 1000001.
    s.loadingDatabase.historyPointCount[1] = count;
    s.loadSequence.points = history;
    zemlo::engine::CountRainflowCycles(s); // sizes the cycle arrays once
    for (auto _ : state) {
        state.PauseTiming();
        // Restores the input outside the timed part. The copy overwrites existing elements, so
        // points must still hold at least count + 1 of them after a pass.
        std::copy(history.begin(), history.end(), s.loadSequence.points.begin());
        state.ResumeTiming();
        zemlo::engine::CountRainflowCycles(s);
        benchmark::DoNotOptimize(s.growthLoop.cyclesPerBlock);
    }
    state.counters["cycles"] = s.growthLoop.cyclesPerBlock;
    // The rate is points times iterations per second, and inverting it gives seconds per point: 50
    // ms for 1000000 points reads as 50 ns.
    state.counters["time_per_point"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_CountRainflowCycles)->Arg(1000000)->Unit(benchmark::kMillisecond);
