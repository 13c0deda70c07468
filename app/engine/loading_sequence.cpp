#include "engine/loading_sequence.h"

#include "engine/growth_step.h"

#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace zemlo::engine {

using model::int16;
using model::int32;
using platform::ErrorCode;
using platform::RuntimeError;

namespace {

// The loading database record of the current loading (0 = none).
int batchIndex(const model::ProgramState &state)
{
    const int batch = state.loadingData.batch;
    if (batch < 0 || batch >= static_cast<int>(state.loadingDatabase.levelCount.size()))
        throw RuntimeError(ErrorCode::SubscriptOutOfRange, "loading batch out of range");
    return batch;
}

// Grows a sequence used from index 1 so that index `last` exists.
void ensureIndex(std::vector<float> &v, std::int64_t last)
{
    if (last < 0 || static_cast<std::uint64_t>(last) < v.size())
        return;
    try {
        v.resize(static_cast<std::size_t>(last) + 1, 0.0f);
    } catch (const std::bad_alloc &) {
        throw RuntimeError(ErrorCode::OutOfMemory);
    } catch (const std::length_error &) {
        throw RuntimeError(ErrorCode::OutOfMemory);
    }
}

// Peak and valley of a cycle of the given range: range / D + m0 and
// range / D * (1 - D) + m0.
struct PeakValley {
    float peak;
    float valley;
};
PeakValley peakValley(double range, const model::LoadingData &ld)
{
    const double d = ld.stressDefinition;
    const double amplitudeLike = platform::divide(range, d);
    return {platform::toSingle(amplitudeLike + ld.meanOrMinStress),
            platform::toSingle(amplitudeLike * (1.0 - d) + ld.meanOrMinStress)};
}

// Range of spectrum level k: S * value(k) / value(1).
float levelRange(const model::LoadingData &ld, int k)
{
    return platform::toSingle(platform::divide(static_cast<double>(ld.stressRange) * ld.levelValues[k],
                                               ld.levelValues[1]));
}

// s^m; for a negative s and a fractional m, -(|s|^m).
double signedPower(double s, double m)
{
    if (s < 0.0 && m != std::floor(m))
        return -std::pow(-s, m);
    return std::pow(s, m);
}

} // namespace

int levelsInUse(const model::ProgramState &state)
{
    if (state.analysisOptions.loadingKind == model::LoadingKind::Constant)
        return 1;
    const int levels = platform::toInt16(state.loadingDatabase.levelCount[batchIndex(state)]);
    return std::clamp(levels, 0, static_cast<int>(state.loadingData.levelCycles.size()) - 1);
}

void CheckBlockCanExpand(const model::ProgramState &state)
{
    const auto &opt = state.analysisOptions;
    const bool spectrum = opt.loadingKind == model::LoadingKind::Spectrum;
    if (!spectrum && opt.loadingKind != model::LoadingKind::Constant)
        return;
    const char *method = nullptr;
    if (opt.growthMethod == model::GrowthMethod::CycleByCycle)
        method = "Cyc. by Cyc.";
    else if (opt.growthMethod == model::GrowthMethod::BlockRepetition)
        method = "Blk Repet.";
    else
        return;

    // The volume as the pass sizes the block: the batch's when the batch has
    // a history or a spectrum, else the constant loading's block volume.
    const int batch = batchIndex(state);
    const auto &db = state.loadingDatabase;
    const auto &ld = state.loadingData;
    const bool fromDatabase = db.historyPointCount[batch] != 0 || db.levelCount[batch] != 0.0f;
    const std::int64_t volume = fromDatabase ? db.spectrumVolume[batch] : ld.blockVolume;
    // The cycles the block is written with: the levels in use, or the block
    // volume of a constant loading (its one level).
    std::int64_t cycles = 0;
    if (spectrum) {
        for (int k = levelsInUse(state); k >= 1; --k)
            cycles += std::max<std::int32_t>(ld.levelCycles[static_cast<std::size_t>(k)], 0);
    } else {
        cycles = std::max<std::int32_t>(ld.blockVolume, 0);
    }
    // The saved history is sized by the block volume as well.
    const std::int64_t largest = std::max<std::int64_t>({volume, cycles, ld.blockVolume});

    const std::string loading = batch > 0 ? "Loading batch " + std::to_string(batch) : std::string("The constant loading");
    const std::string withMethod = std::string(" with the growth method \"") + method + "\"";
    if (spectrum && cycles > volume)
        throw RuntimeError(ErrorCode::InvalidArgument,
                           loading + ": the levels add up to " + std::to_string(cycles) +
                               " cycles, more than the block volume of " + std::to_string(volume) +
                               " cycles, so the block cannot be run" + withMethod + ".");
    if (largest > kMaxExpandedBlockCycles)
        throw RuntimeError(ErrorCode::InvalidArgument,
                           loading + ": a block of " + std::to_string(largest) +
                               " cycles is too large to be run" + withMethod + " (at most " +
                               std::to_string(kMaxExpandedBlockCycles) +
                               " cycles).\rThe growth method \"da Increment\" runs it without writing the block out.");
}

void ExpandLoadingBlock(model::ProgramState &state)
{
    auto &ld = state.loadingData;
    auto &seq = state.loadSequence;

    const int levels = levelsInUse(state);
    ld.levelCountInUse = static_cast<int16>(levels);
    ld.maxStress = -1e10f;
    ld.minStress = 1e10f;

    std::int64_t cycles = 0;
    for (int k = levels; k >= 1; --k)
        if (ld.levelCycles[k] > 0)
            cycles += ld.levelCycles[k];
    const std::int64_t count = 2 * cycles + 1;
    if (count > std::numeric_limits<int32>::max())
        throw RuntimeError(ErrorCode::Overflow, "loading block too long");
    ensureIndex(seq.points, count);

    float *p = seq.points.data() + 1;
    for (int k = levels; k >= 1; --k) {
        const int32 n = ld.levelCycles[k];
        if (n <= 0)
            continue;
        const PeakValley pv = peakValley(levelRange(ld, k), ld);
        for (int32 i = 0; i < n; ++i) {
            *p++ = pv.peak;
            *p++ = pv.valley;
        }
        // The extremes over both points of the cycle: a level below zero
        // has its peak under its valley.
        ld.maxStress = std::max({ld.maxStress, pv.peak, pv.valley});
        ld.minStress = std::min({ld.minStress, pv.peak, pv.valley});
    }
    seq.points[static_cast<std::size_t>(count)] = seq.points[1];
    seq.pointCount = static_cast<int32>(count);
}

namespace {

// The three-point count of the `count` points pts[1..count], in place: the
// uncounted points are kept as a stack at the front of the sequence (stack
// element t at index t) and moved at the end to where the counting rule
// leaves them (after the points removed). Cycles go to ranges and means from
// index 1, scaled by k; returns the number of cycles and the number of points
// removed (the points after them are left uncounted).
struct CountResult {
    int32 cycles = 0;
    std::int64_t removed = 0;
};
CountResult countThreePoint(float *pts, std::int64_t count, float k, float *ranges, float *means)
{
    std::int64_t j = 2; // newest point read
    std::int64_t r = 0; // points removed
    std::int64_t w = std::min<std::int64_t>(2, std::max<std::int64_t>(count, 0)); // uncounted points
    int32 n = 0;

    for (;;) {
        // Read the next point, and more until three points are uncounted.
        bool exhausted = false;
        do {
            if (j >= count) {
                exhausted = true;
                break;
            }
            ++j;
            pts[++w] = pts[j];
        } while (w < 3);
        if (exhausted)
            break;

        // Test the three newest uncounted points, counting while the pair
        // below the newest has a range not above the newest range.
        bool ended = false;
        while (w >= 3) {
            const float p0 = pts[w - 2];
            const float p1 = pts[w - 1];
            const float p2 = pts[w];
            const float y = static_cast<float>(std::fabs(static_cast<double>(p2) - p1));
            const float x = static_cast<float>(std::fabs(static_cast<double>(p1) - p0));
            if (x > y)
                break;
            ++n;
            ranges[n] = static_cast<float>(std::fabs((static_cast<double>(p0) - p1) * k));
            means[n] = static_cast<float>((static_cast<double>(p0) + p1) * k / 2.0);
            pts[w - 2] = p2;
            w -= 2;
            r += 2;
            if (count - r < 3) {
                ended = true;
                break;
            }
        }
        if (ended)
            break;
    }

    if (r > 0 && w > 0)
        std::copy_backward(pts + 1, pts + 1 + w, pts + r + 1 + w);
    return {n, r};
}

// The history pts[1..count] as it repeats block after block, written from
// index 1 as one closed sequence of reversals: from its largest peak round
// to the same peak again. Points that repeat their neighbour or lie between
// their neighbours (the join of two blocks may make such points) are left
// out. Returns the number of points written.
std::int64_t closedAtLargestPeak(const std::vector<float> &history, float *pts)
{
    const auto count = static_cast<std::int64_t>(history.size());
    std::int64_t top = 0;
    for (std::int64_t i = 1; i < count; ++i)
        if (history[static_cast<std::size_t>(i)] > history[static_cast<std::size_t>(top)])
            top = i;
    std::int64_t w = 0;
    auto add = [&](float v) {
        if (w >= 1 && pts[w] == v)
            return;
        if (w >= 2 && (pts[w] - pts[w - 1] > 0.0f) == (v - pts[w] > 0.0f))
            pts[w] = v; // the last point was no reversal
        else
            pts[++w] = v;
    };
    for (std::int64_t i = 0; i <= count; ++i)
        add(history[static_cast<std::size_t>((top + i) % count)]);
    return w;
}

} // namespace

void CountRainflowCycles(model::ProgramState &state)
{
    auto &seq = state.loadSequence;
    const std::int64_t historyCount = state.loadingDatabase.historyPointCount[batchIndex(state)];
    // The count never reads past the history nor past the sequence.
    const std::int64_t last =
        std::min<std::int64_t>(historyCount, static_cast<std::int64_t>(seq.points.size()) - 1);
    const float k = state.loadingData.scalingFactor;

    // Every cycle removes two points, so at most (last + 1) / 2 cycles, the
    // closing point of a repeated history included.
    const std::int64_t maxCycles = std::max<std::int64_t>((last + 1) / 2, 0);
    ensureIndex(seq.cycleRanges, maxCycles);
    ensureIndex(seq.cycleMeans, maxCycles);

    // A history that does not close on itself leaves points uncounted; they
    // hold cycles that close only across the join of two blocks (often the
    // largest ones). The history repeats block after block, so it is counted
    // again as the closed sequence from its largest peak round to that peak,
    // in which every reversal closes a cycle. A history that closes (no
    // range left uncounted) keeps its count as it is.
    std::vector<float> history;
    // Two points are a history too: one cycle, from the one to the other.
    if (last >= 2)
        history.assign(seq.points.begin() + 1, seq.points.begin() + 1 + last);
    CountResult result = countThreePoint(seq.points.data(), last, k, seq.cycleRanges.data(), seq.cycleMeans.data());
    auto residueHoldsARange = [&] {
        const float *left = seq.points.data() + result.removed + 1;
        const float *end = seq.points.data() + last + 1;
        return std::any_of(left, end, [&](float v) { return v != *left; });
    };
    if (!history.empty() && residueHoldsARange()) {
        ensureIndex(seq.points, last + 1);
        const std::int64_t closed = closedAtLargestPeak(history, seq.points.data());
        result = countThreePoint(seq.points.data(), closed, k, seq.cycleRanges.data(), seq.cycleMeans.data());
    }
    state.growthLoop.cyclesPerBlock = result.cycles;
}

std::vector<BlockCycle> EquivalentBlockCycles(const model::ProgramState &state)
{
    const auto &ld = state.loadingData;
    const auto &seq = state.loadSequence;
    const auto &eq = state.equivalentCycle;
    const auto &loop = state.growthLoop;
    const float kSign = loop.kSign;
    std::vector<BlockCycle> cycles;
    const int16 kind = state.analysisOptions.loadingKind;
    if (kind == model::LoadingKind::Spectrum) {
        for (int i = levelsInUse(state); i >= 1; --i) {
            if (!(ld.levelCycles[i] > 0))
                continue;
            const PeakValley pv = peakValley(levelRange(ld, i), ld);
            BlockCycle c{pv.valley, pv.peak, static_cast<double>(ld.levelCycles[i])};
            if (ld.stressRange <= 0.0f)
                std::swap(c.sMax, c.sMin);
            if (kSign < 0.0f)
                std::swap(c.sMax, c.sMin);
            cycles.push_back(c);
        }
    } else if (kind != model::LoadingKind::Constant) {
        const auto counted = static_cast<std::size_t>(std::max<int32>(loop.cyclesPerBlock, 0));
        const std::size_t available = std::min(seq.cycleRanges.size(), seq.cycleMeans.size());
        cycles.reserve(std::min(counted, available));
        for (std::size_t i = 1; i <= counted && i < available; ++i) {
            BlockCycle c{0.0f, 0.0f, 1.0};
            CountedCycleExtremes(kSign, seq.cycleMeans[i], seq.cycleRanges[i], c.sMin, c.sMax);
            cycles.push_back(c);
        }
    }
    // Nothing counted: the equivalent cycle stands for the block's cycles.
    if (cycles.empty())
        cycles.push_back({eq.sMin, eq.sMax, static_cast<double>(loop.cyclesPerBlock)});
    return cycles;
}

void ComputeEquivalentStress(model::ProgramState &state)
{
    auto &ld = state.loadingData;
    auto &seq = state.loadSequence;
    auto &eq = state.equivalentCycle;
    auto &material = state.runMaterial;
    auto &loop = state.growthLoop;

    const double m = state.analysisOptions.law == model::GrowthLaw::TwoParam ? 3.0 : material.n;
    const bool meanNeglected = state.analysisOptions.meanStress == model::EffectOption::Neglect;
    const double kSign = loop.kSign;
    const int16 kind = state.analysisOptions.loadingKind;
    double sum = 0.0;
    float sMax = 0.0f;
    float sMin = 0.0f;

    // Driving range of a cycle from its extremes with the mean stress
    // neglected: only the part above zero counts.
    auto positivePart = [&](float hi, float lo) {
        double s = static_cast<double>(hi) - lo;
        if (kSign * lo < 0.0)
            s += lo;
        return s;
    };
    // Extremes of a cycle of range S: peak and valley, exchanged for S <= 0
    // and again for a negative kSign.
    auto extremes = [&](double range, float &hi, float &lo) {
        const PeakValley pv = peakValley(range, ld);
        hi = pv.peak;
        lo = pv.valley;
        if (ld.stressRange <= 0.0f)
            std::swap(hi, lo);
        if (kSign < 0.0)
            std::swap(hi, lo);
    };

    if (kind == model::LoadingKind::Spectrum) {
        const int levels = levelsInUse(state);
        ensureIndex(seq.cycleRanges, levels);
        for (int i = levels; i >= 1; --i) {
            const float range = levelRange(ld, i);
            seq.cycleRanges[i] = range;
            extremes(range, sMax, sMin);
            const double s = meanNeglected ? positivePart(sMax, sMin) : range;
            sum += ld.levelCycles[i] * signedPower(s, m);
            eq.sMax = sMax;
            eq.sMin = sMin;
        }
    } else if (kind == model::LoadingKind::Constant) {
        extremes(ld.stressRange, sMax, sMin);
        eq.sMax = sMax;
        eq.sMin = sMin;
        eq.range = meanNeglected ? platform::toSingle(positivePart(sMax, sMin)) : ld.stressRange;
        loop.cyclesPerBlock = ld.blockVolume;
        material.equivalentKth = material.effectiveKth;
        return;
    } else {
        CountRainflowCycles(state);
        for (int32 i = 1; i <= loop.cyclesPerBlock; ++i) {
            const float range = seq.cycleRanges[i];
            const float mean = seq.cycleMeans[i];
            double s = kSign * range;
            if (meanNeglected) {
                if (static_cast<float>(range / 2.0) > std::fabs(mean))
                    s = kSign * range / 2.0 + mean;
                else if (kSign * mean < 0.0)
                    s = 0.0;
            }
            sum += signedPower(s, m);
        }
        sMin = ld.minStress;
        sMax = ld.maxStress;
        if (sMax < sMin)
            std::swap(sMax, sMin);
        if (kSign < 0.0)
            std::swap(sMax, sMin);
        eq.sMin = sMin;
        eq.sMax = sMax;
    }

    const double range = std::pow(std::fabs(platform::divide(sum, loop.cyclesPerBlock)), 1.0 / m);
    material.equivalentKth = platform::toSingle(
        platform::divide(static_cast<double>(material.effectiveKth) * range, static_cast<double>(sMax) - sMin));
    eq.range = platform::toSingle(range * kSign);
}

} // namespace zemlo::engine
