// The library as the program binds it: by file and export name at run time.
#include "kalvet/kalvet.h"
#include "kalvet_fixture.h"
#include "platform/files/sharedlib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kalvet_test;

namespace {

struct Bound {
    zemlo::platform::SharedLibrary lib{"kalvet"};
    CreateKalvetFunction create = lib.function<CreateKalvetFunction>(kCreateKalvetExport);
    DestroyKalvetFunction destroy = lib.function<DestroyKalvetFunction>(kDestroyKalvetExport);
    ResidualSifFunction step = lib.function<ResidualSifFunction>(kResidualSifExport);

    double run(KalvetHandle h, double a, double kMax, double kMin, double kMaxPrev,
               double kMinPrev, const Material &m = {}) const
    {
        return step(h, a, kMax, kMin, kMaxPrev, kMinPrev, m.E, m.nu, m.kPrime, m.nPrime, m.sy, m.r);
    }
};

// A short variable-amplitude history: (Kmax, Kmin) per step.
const std::vector<std::pair<double, double>> kHistoryA = {
    {14, 1.4}, {14, 1.4}, {21, 2.1}, {14, 1.4}, {10, 5}, {16, 0.5}, {14, 1.4}, {14, 1.4}};
const std::vector<std::pair<double, double>> kHistoryB = {
    {8, 0}, {8, 0}, {8, 0}, {12, 2}, {8, 0}, {8, 0}, {3, -2}, {8, 0}};

} // namespace

TEST(KalvetExports, NullHandleIsHarmless)
{
    const Bound k;
    EXPECT_EQ(k.run(nullptr, 0.005, 14, 1.4, 14, 1.4), 0.0);
    k.destroy(nullptr); // the program's very first pair is of null handles
    SUCCEED();
}

TEST(KalvetExports, StepsMatchTheObjectAndHandlesAreIndependent)
{
    const Bound k;
    KalvetHandle a = k.create();
    KalvetHandle b = k.create();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);

    // The same sequences fed to objects of their own, one at a time.
    std::vector<double> aloneA, aloneB;
    for (const auto *hist : {&kHistoryA, &kHistoryB}) {
        zemlo::kalvet::Kalvet o;
        double len = 0.004, pMax = 0, pMin = 0;
        for (const auto &[kMax, kMin] : *hist) {
            (hist == &kHistoryA ? aloneA : aloneB).push_back(step(o, len, kMax, kMin, pMax, pMin));
            pMax = kMax;
            pMin = kMin;
            len += 3e-6;
        }
    }
    // Interleaved through the exports.
    double len = 0.004, pMaxA = 0, pMinA = 0, pMaxB = 0, pMinB = 0;
    for (std::size_t i = 0; i < kHistoryA.size(); ++i) {
        const auto [kMaxA, kMinA] = kHistoryA[i];
        const auto [kMaxB, kMinB] = kHistoryB[i];
        EXPECT_EQ(k.run(a, len, kMaxA, kMinA, pMaxA, pMinA), aloneA[i]) << i;
        EXPECT_EQ(k.run(b, len, kMaxB, kMinB, pMaxB, pMinB), aloneB[i]) << i;
        pMaxA = kMaxA, pMinA = kMinA, pMaxB = kMaxB, pMinB = kMinB;
        len += 3e-6;
    }
    // Both built up a residual field, and not the same one.
    EXPECT_LT(aloneA.back(), 0.0);
    EXPECT_LT(*std::min_element(aloneB.begin(), aloneB.end()), 0.0);
    EXPECT_NE(aloneA, aloneB);
    k.destroy(a);
    k.destroy(b);
}

TEST(KalvetExports, UnusableArgumentsGiveZero)
{
    const Bound k;
    KalvetHandle h = k.create();
    ASSERT_NE(h, nullptr);
    Material m;
    m.r = 0.0;
    k.run(h, 0.005, 14, 1.4, 14, 1.4);
    EXPECT_EQ(k.run(h, 0.005, 14, 1.4, 14, 1.4, m), 0.0);
    k.destroy(h);
}
