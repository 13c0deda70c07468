#include "engine/loading_sequence.h"
#include "platform/numbers/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace zemlo;
using model::LoadingKind;
using model::ProgramState;
using model::StressDefinition;

namespace {

// Sequences used from index 1.
std::vector<float> fromOne(std::vector<float> values)
{
    values.insert(values.begin(), 0.0f);
    return values;
}

std::vector<float> slice(const std::vector<float> &v, int first, int last)
{
    return {v.begin() + first, v.begin() + last + 1};
}

// A history of the loading batch 1.
ProgramState withHistory(const std::vector<float> &history)
{
    ProgramState s;
    s.loadingData.batch = 1;
    s.loadingData.scalingFactor = 1.0f;
    s.loadingDatabase.historyPointCount[1] = static_cast<model::int32>(history.size());
    s.loadSequence.points = fromOne(history);
    s.analysisOptions.loadingKind = LoadingKind::History;
    return s;
}

} // namespace

TEST(ExpandLoadingBlock, ConstantLoadingOf500CyclesGives1001Points)
{
    ProgramState s;
    s.analysisOptions.loadingKind = LoadingKind::Constant;
    s.loadingData.stressDefinition = StressDefinition::RangeAndMinimum;
    s.loadingData.stressRange = 100.0f;
    s.loadingData.meanOrMinStress = 10.0f;
    s.loadingData.levelCycles[1] = 500;
    s.loadingData.levelValues[1] = 100.0f;
    s.loadSequence.points.assign(3, 0.0f); // shorter than the block: it must grow

    engine::ExpandLoadingBlock(s);

    ASSERT_EQ(s.loadSequence.pointCount, 1001);
    ASSERT_GE(s.loadSequence.points.size(), 1002u);
    for (int i = 1; i <= 999; i += 2) {
        ASSERT_EQ(s.loadSequence.points[i], 110.0f) << i;
        ASSERT_EQ(s.loadSequence.points[i + 1], 10.0f) << i;
    }
    EXPECT_EQ(s.loadSequence.points[1001], 110.0f);
    EXPECT_EQ(s.loadingData.maxStress, 110.0f);
    EXPECT_EQ(s.loadingData.minStress, 10.0f);
    EXPECT_EQ(s.loadingData.levelCountInUse, 1);
}

TEST(ExpandLoadingBlock, SpectrumIsWrittenHighestLevelFirstAndSkipsEmptyLevels)
{
    ProgramState s;
    s.analysisOptions.loadingKind = LoadingKind::Spectrum;
    s.loadingData.batch = 4;
    s.loadingDatabase.levelCount[4] = 3.0f;
    // Amplitude and mean: S = 100 and m0 = 20 give level 1 from 70 down to -30.
    s.loadingData.stressDefinition = StressDefinition::AmplitudeAndMean;
    s.loadingData.stressRange = 100.0f;
    s.loadingData.meanOrMinStress = 20.0f;
    s.loadingData.levelValues = {0.0f, 2.0f, 1.0f, 0.5f};
    s.loadingData.levelCycles = {0, 2, 0, 1};

    engine::ExpandLoadingBlock(s);

    ASSERT_EQ(s.loadSequence.pointCount, 7);
    EXPECT_EQ(slice(s.loadSequence.points, 1, 7),
              (std::vector<float>{32.5f, 7.5f, 70.0f, -30.0f, 70.0f, -30.0f, 32.5f}));
    EXPECT_EQ(s.loadingData.maxStress, 70.0f);
    EXPECT_EQ(s.loadingData.minStress, -30.0f);
    EXPECT_EQ(s.loadingData.levelCountInUse, 3);
}

// A spectrum below zero (each level from 0 down to minus its range): every
// peak lies under its valley, and the extremes of the loading span both,
// from 0 down to the largest level, not the smallest level's peak and 0.
TEST(ExpandLoadingBlock, ExtremesOfASpectrumBelowZeroSpanEveryCycle)
{
    ProgramState s;
    s.analysisOptions.loadingKind = LoadingKind::Spectrum;
    s.loadingData.batch = 1;
    s.loadingDatabase.levelCount[1] = 4.0f;
    s.loadingData.stressDefinition = StressDefinition::RangeAndMinimum;
    s.loadingData.stressRange = -200.0f;
    s.loadingData.meanOrMinStress = 0.0f;
    s.loadingData.levelValues = {0.0f, 200.0f, 150.0f, 100.0f, 50.0f};
    s.loadingData.levelCycles = {0, 5, 20, 100, 400};

    engine::ExpandLoadingBlock(s);

    EXPECT_EQ(s.loadSequence.points[1], -50.0f);
    EXPECT_EQ(s.loadSequence.points[2], 0.0f);
    EXPECT_EQ(s.loadingData.maxStress, 0.0f);
    EXPECT_EQ(s.loadingData.minStress, -200.0f);
}

TEST(ExpandLoadingBlock, LevelCountIsRoundedHalfToEvenAndKeptWithinEightLevels)
{
    struct Case { float stored; int used; };
    for (const Case c : {Case{2.5f, 2}, {3.5f, 4}, {2.6f, 3}, {12.0f, 8}}) {
        ProgramState s;
        s.analysisOptions.loadingKind = LoadingKind::Spectrum;
        s.loadingData.batch = 2;
        s.loadingDatabase.levelCount[2] = c.stored;
        s.loadingData.levelValues.fill(1.0f);
        s.loadingData.levelCycles.fill(1);
        engine::ExpandLoadingBlock(s);
        EXPECT_EQ(s.loadingData.levelCountInUse, c.used) << c.stored;
        EXPECT_EQ(s.loadSequence.pointCount, 2 * c.used + 1) << c.stored;
    }
}

TEST(CountRainflowCycles, CountsTheWorkedExample)
{
    ProgramState s = withHistory({100, 0, 60, 20, 100});
    engine::CountRainflowCycles(s);
    ASSERT_EQ(s.growthLoop.cyclesPerBlock, 2);
    EXPECT_EQ(slice(s.loadSequence.cycleRanges, 1, 2), (std::vector<float>{40, 100}));
    EXPECT_EQ(slice(s.loadSequence.cycleMeans, 1, 2), (std::vector<float>{40, 50}));
    // The one uncounted point stays where the count leaves it.
    EXPECT_EQ(s.loadSequence.points[5], 100.0f);

    // The scaling factor multiplies ranges and means.
    ProgramState scaled = withHistory({100, 0, 60, 20, 100});
    scaled.loadingData.scalingFactor = 0.5f;
    engine::CountRainflowCycles(scaled);
    EXPECT_EQ(slice(scaled.loadSequence.cycleRanges, 1, 2), (std::vector<float>{20, 50}));
    EXPECT_EQ(slice(scaled.loadSequence.cycleMeans, 1, 2), (std::vector<float>{20, 25}));
}

// A history repeats block after block, so a count that stops at its last
// point would drop the cycles that close across the join of two blocks. The
// example history of the rainflow standard (ASTM E1049, -2 1 -3 5 -1 3 -4 4
// -2) leaves -4 4 -2 uncounted by the three-point rule; counted by hand as
// the closed sequence from its largest peak, 5 -1 3 -4 4 -2 1 -3 5 (the join
// -2 -2 is one valley), every reversal closes a cycle: (-1, 3), (-2, 1),
// (4, -3), (5, -4).
TEST(CountRainflowCycles, RepeatedHistoryClosesItsResidue)
{
    ProgramState s = withHistory({-2, 1, -3, 5, -1, 3, -4, 4, -2});
    engine::CountRainflowCycles(s);
    ASSERT_EQ(s.growthLoop.cyclesPerBlock, 4);
    EXPECT_EQ(slice(s.loadSequence.cycleRanges, 1, 4), (std::vector<float>{4, 3, 7, 9}));
    EXPECT_EQ(slice(s.loadSequence.cycleMeans, 1, 4), (std::vector<float>{1, -0.5f, 0.5f, 0.5f}));

    // A history that starts at its largest peak and ends at a valley: the
    // pair that the rule leaves open closes with the next block's peak.
    // By hand: (60, 20), then (100, 0).
    ProgramState open = withHistory({100, 0, 60, 20});
    engine::CountRainflowCycles(open);
    ASSERT_EQ(open.growthLoop.cyclesPerBlock, 2);
    EXPECT_EQ(slice(open.loadSequence.cycleRanges, 1, 2), (std::vector<float>{40, 100}));
    EXPECT_EQ(slice(open.loadSequence.cycleMeans, 1, 2), (std::vector<float>{40, 50}));
}

// The random stress history of the sample loading database starts at its
// top peak and ends at a valley. The rule alone counts 96 cycles and leaves
// 181.4 -85.7 162.3 -39.5 133.3 -1.3 99.5 48.1; closed by the next block's
// 181.4 these count by hand as (99.5, 48.1), (133.3, -1.3), (162.3, -39.5)
// and (181.4, -85.7), the largest cycle of the history: 100 cycles, as many
// as the history has reversal pairs.
TEST(CountRainflowCycles, SampleHistoryCountsEveryReversalPair)
{
    std::ifstream in(std::string(ZEMLO_DATA_DIR) + "/zemhs.2");
    ASSERT_TRUE(in) << "data/zemhs.2";
    std::string title;
    std::getline(in, title);
    int count = 0, perLine = 0;
    in >> count >> perLine;
    std::vector<float> history(static_cast<std::size_t>(count));
    for (float &v : history)
        in >> v;
    ASSERT_TRUE(in);
    ASSERT_EQ(history.front(), 181.4f);
    ProgramState s = withHistory(history);
    engine::CountRainflowCycles(s);
    ASSERT_EQ(s.growthLoop.cyclesPerBlock, 100);
    const float ranges[] = {51.4f, 134.6f, 201.8f, 267.1f};
    const float means[] = {73.8f, 66.0f, 61.4f, 47.85f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.loadSequence.cycleRanges[static_cast<std::size_t>(97 + i)], ranges[i], 1e-3) << i;
        EXPECT_NEAR(s.loadSequence.cycleMeans[static_cast<std::size_t>(97 + i)], means[i], 1e-3) << i;
    }
}

TEST(CountRainflowCycles, NeverReadsBeyondTheSequence)
{
    // The batch claims more points than the sequence holds (an expanded
    // block in place of the history): the count ends at the last point, and
    // the six points repeat as 10 2 8 4 6 0 10: (4, 6), (2, 8), (10, 0).
    ProgramState s = withHistory({0, 10, 2, 8, 4, 6});
    s.loadingDatabase.historyPointCount[1] = 100000;
    engine::CountRainflowCycles(s);
    ASSERT_EQ(s.growthLoop.cyclesPerBlock, 3);
    EXPECT_EQ(slice(s.loadSequence.cycleRanges, 1, 3), (std::vector<float>{2, 6, 10}));

    // Too short to count anything.
    for (const std::vector<float> &h : {std::vector<float>{}, {5}}) {
        ProgramState t = withHistory(h);
        engine::CountRainflowCycles(t);
        EXPECT_EQ(t.growthLoop.cyclesPerBlock, 0) << h.size();
    }
    // Two points repeat as one cycle, from the one to the other.
    ProgramState two = withHistory({5, 1});
    engine::CountRainflowCycles(two);
    ASSERT_EQ(two.growthLoop.cyclesPerBlock, 1);
    EXPECT_EQ(two.loadSequence.cycleRanges[1], 4.0f);
    EXPECT_EQ(two.loadSequence.cycleMeans[1], 3.0f);
}

namespace {

// The counting rule step by step as it is written: the removed pair is
// closed up by moving every uncounted point below it up two places.
struct LiteralCount {
    std::vector<float> points, ranges, means;
    int j = 0, r = 0;
};
LiteralCount countLiterally(std::vector<float> p, int h)
{
    LiteralCount out;
    out.ranges.assign(1, 0.0f);
    out.means.assign(1, 0.0f);
    int j = 2, r = 0;
    auto absf = [](double v) { return static_cast<float>(std::fabs(v)); };
    for (;;) {
        bool end = false;
        do {
            if (j == h) { end = true; break; }
            ++j;
        } while (j - r < 3);
        if (end)
            break;
        bool stop = false;
        while (j - r >= 3) {
            if (absf(p[j - 1] - static_cast<double>(p[j - 2])) > absf(p[j] - static_cast<double>(p[j - 1])))
                break;
            out.ranges.push_back(absf(static_cast<double>(p[j - 2]) - p[j - 1]));
            out.means.push_back(static_cast<float>((static_cast<double>(p[j - 2]) + p[j - 1]) / 2.0));
            r += 2;
            for (int i = j - 1; i >= r; --i)
                p[i] = p[i - 2];
            if (h - r < 3) { stop = true; break; }
        }
        if (stop)
            break;
    }
    out.points = p;
    out.j = j;
    out.r = r;
    return out;
}

} // namespace

// Random alternating histories: closed on their largest peak they are
// counted by the rule as written, with nothing left over; left open (from a
// peak to a valley, 2k reversals) they still count one cycle per reversal
// pair, k cycles.
TEST(CountRainflowCycles, AgreesWithTheRuleAsWrittenOnRandomHistories)
{
    std::mt19937 gen(12345);
    std::uniform_real_distribution<float> peak(1.0f, 200.0f);
    std::uniform_real_distribution<float> valley(-200.0f, 0.0f);
    for (int length : {4, 8, 50, 1000}) {
        std::vector<float> h(length);
        for (int i = 0; i < length; ++i)
            h[static_cast<std::size_t>(i)] = std::round(i % 2 == 0 ? peak(gen) : valley(gen));
        ProgramState open = withHistory(h);
        engine::CountRainflowCycles(open);
        EXPECT_EQ(open.growthLoop.cyclesPerBlock, length / 2) << length;

        // The same reversals from the largest peak round to it.
        const auto top = std::max_element(h.begin(), h.end()) - h.begin();
        std::vector<float> closed(h.begin() + top, h.end());
        closed.insert(closed.end(), h.begin(), h.begin() + top + 1);
        ProgramState s = withHistory(closed);
        engine::CountRainflowCycles(s);
        const int points = static_cast<int>(closed.size());
        const LiteralCount ref = countLiterally(fromOne(closed), points);
        const int n = static_cast<int>(ref.ranges.size()) - 1;
        ASSERT_EQ(n, length / 2) << length;
        ASSERT_EQ(s.growthLoop.cyclesPerBlock, n) << length;
        EXPECT_EQ(slice(s.loadSequence.cycleRanges, 1, n), slice(ref.ranges, 1, n)) << length;
        EXPECT_EQ(slice(s.loadSequence.cycleMeans, 1, n), slice(ref.means, 1, n)) << length;
        // The uncounted point stands where the rule leaves it.
        EXPECT_EQ(slice(s.loadSequence.points, ref.r + 1, ref.j), slice(ref.points, ref.r + 1, ref.j)) << length;
    }
}

namespace {

// Two spectrum levels: 10 cycles of range 100 and 80 of range 50 from a
// minimum of 0, 90 cycles per block.
ProgramState twoLevelSpectrum()
{
    ProgramState s;
    s.analysisOptions.loadingKind = LoadingKind::Spectrum;
    s.analysisOptions.law = model::GrowthLaw::Paris;
    s.runMaterial.n = 3.0f;
    s.runMaterial.effectiveKth = 6.0f;
    s.growthLoop.kSign = 1.0f;
    s.growthLoop.cyclesPerBlock = 90;
    s.loadingData.batch = 3;
    s.loadingDatabase.levelCount[3] = 2.0f;
    s.loadingData.stressDefinition = StressDefinition::RangeAndMinimum;
    s.loadingData.stressRange = 100.0f;
    s.loadingData.meanOrMinStress = 0.0f;
    s.loadingData.levelValues = {0.0f, 1.0f, 0.5f};
    s.loadingData.levelCycles = {0, 10, 80};
    return s;
}

} // namespace

TEST(ComputeEquivalentStress, SpectrumMatchesTheHandCalculation)
{
    // (10 * 100^3 + 80 * 50^3) / 90 = 222222.2, cube root 60.5707.
    ProgramState s = twoLevelSpectrum();
    engine::ComputeEquivalentStress(s);
    EXPECT_NEAR(s.equivalentCycle.range, 60.5707f, 1e-4);
    EXPECT_EQ(s.equivalentCycle.sMax, 100.0f);
    EXPECT_EQ(s.equivalentCycle.sMin, 0.0f);
    EXPECT_NEAR(s.runMaterial.equivalentKth, 6.0 * 60.5707 / 100.0, 1e-5);
    EXPECT_EQ(s.loadSequence.cycleRanges[1], 100.0f);
    EXPECT_EQ(s.loadSequence.cycleRanges[2], 50.0f);

    // The two-parameter law always uses the exponent 3.
    ProgramState twoParam = twoLevelSpectrum();
    twoParam.analysisOptions.law = model::GrowthLaw::TwoParam;
    twoParam.runMaterial.n = 5.0f;
    engine::ComputeEquivalentStress(twoParam);
    EXPECT_EQ(twoParam.equivalentCycle.range, s.equivalentCycle.range);

    // A negative crack-loading K turns the sign of the range.
    ProgramState closing = twoLevelSpectrum();
    closing.growthLoop.kSign = -1.0f;
    engine::ComputeEquivalentStress(closing);
    EXPECT_NEAR(closing.equivalentCycle.range, -60.5707f, 1e-4);
}

TEST(ComputeEquivalentStress, MeanStressNeglectedCountsOnlyThePartAboveZero)
{
    // One level from -50 to 50 drives 50, not 100.
    ProgramState s = twoLevelSpectrum();
    s.analysisOptions.meanStress = model::EffectOption::Neglect;
    s.loadingDatabase.levelCount[3] = 1.0f;
    s.loadingData.stressDefinition = StressDefinition::AmplitudeAndMean;
    s.growthLoop.cyclesPerBlock = 10;
    engine::ComputeEquivalentStress(s);
    EXPECT_NEAR(s.equivalentCycle.range, 50.0f, 1e-4);
    EXPECT_EQ(s.equivalentCycle.sMax, 50.0f);
    EXPECT_EQ(s.equivalentCycle.sMin, -50.0f);
}

TEST(ComputeEquivalentStress, ConstantLoadingIsItsOwnRangeWithoutSign)
{
    ProgramState s;
    s.analysisOptions.loadingKind = LoadingKind::Constant;
    s.loadingData.stressDefinition = StressDefinition::RangeAndMinimum;
    s.loadingData.stressRange = 80.0f;
    s.loadingData.meanOrMinStress = 20.0f;
    s.loadingData.blockVolume = 1234;
    s.runMaterial.effectiveKth = 4.5f;
    s.growthLoop.kSign = -1.0f;
    engine::ComputeEquivalentStress(s);
    EXPECT_EQ(s.equivalentCycle.range, 80.0f);
    EXPECT_EQ(s.growthLoop.cyclesPerBlock, 1234);
    EXPECT_EQ(s.runMaterial.equivalentKth, 4.5f);
    // Peak 100 and valley 20, exchanged for the negative K.
    EXPECT_EQ(s.equivalentCycle.sMax, 20.0f);
    EXPECT_EQ(s.equivalentCycle.sMin, 100.0f);
}

TEST(ComputeEquivalentStress, HistoryIsRainflowCountedFirst)
{
    // Cycles (10, -10) and (50, -50): ranges 20 and 100, means 0.
    struct Case { int meanStress; float kSign; double range; };
    for (const Case c : {Case{model::EffectOption::Account, 1.0f, 79.5811},   // cbrt((20^3 + 100^3) / 2)
                         {model::EffectOption::Neglect, 1.0f, 39.7906},       // cbrt((10^3 + 50^3) / 2)
                         {model::EffectOption::Account, -1.0f, -79.5811}}) {
        ProgramState s = withHistory({50, -50, 10, -10, 50});
        s.analysisOptions.meanStress = static_cast<model::int16>(c.meanStress);
        s.runMaterial.n = 3.0f;
        s.runMaterial.effectiveKth = 5.0f;
        s.growthLoop.kSign = c.kSign;
        s.loadingData.maxStress = 50.0f;
        s.loadingData.minStress = -50.0f;
        engine::ComputeEquivalentStress(s);
        EXPECT_EQ(s.growthLoop.cyclesPerBlock, 2);
        EXPECT_NEAR(s.equivalentCycle.range, c.range, 1e-4) << c.meanStress << " " << c.kSign;
        if (c.kSign > 0) {
            EXPECT_NEAR(s.runMaterial.equivalentKth, 5.0 * c.range / 100.0, 1e-5);
        }
    }
}

TEST(ComputeEquivalentStress, AnEmptyBlockIsADivisionByZero)
{
    ProgramState s = twoLevelSpectrum();
    s.growthLoop.cyclesPerBlock = 0;
    try {
        engine::ComputeEquivalentStress(s);
        ADD_FAILURE();
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.code(), platform::ErrorCode::DivisionByZero);
    }
}
