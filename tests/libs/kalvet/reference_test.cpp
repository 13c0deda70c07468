// The residual K of whole load sequences against a table kept from an earlier,
// plainer build of the library: a faster way of forming the sums must give the
// same residual K at every step, to 1e-12 relative (1e-12 MPa m^0.5 near zero).
//
// Each sequence grows an edge crack by a Paris law on the effective range, so
// the residual K feeds back into the crack length as in a run. The table holds
// the residual K of every 7th step and of the last one.
//
// To write the table again (only after a change that is meant to change the
// results): ZEMLO_WRITE_KALVET_REFERENCE=1 test_libs_kalvet --gtest_filter='KalvetReference.*'
#include "kalvet_fixture.h"

#include "kalvet/kalvet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zemlo::kalvet::Kalvet;

const std::string kTable = std::string(ZEMLO_TEST_DATA_DIR) + "/kalvet_reference.txt";

struct Sequence {
    std::string name;
    int steps;
    std::int32_t capacity; // of the point table: a small one makes it pack and grow
    double (*stress)(int i, std::uint32_t &random); // maximum stress of step i (MPa)
    double ratio;                                    // minimum over maximum
};

double constant(int, std::uint32_t &) { return 100.0; }
double singleOverload(int i, std::uint32_t &) { return i == 400 ? 180.0 : 100.0; }
double periodicOverloads(int i, std::uint32_t &) { return i % 500 == 250 ? 170.0 : 100.0; }
double blocks(int i, std::uint32_t &)
{
    const int k = i % 35; // 10 cycles at 100, 5 at 140, 20 at 70 MPa
    return k < 10 ? 100.0 : k < 15 ? 140.0 : 70.0;
}
double randomAmplitude(int, std::uint32_t &random)
{
    random = random * 1664525u + 1013904223u; // a fixed linear congruential sequence
    return 60.0 + 90.0 * static_cast<double>(random >> 8) / 16777216.0;
}

const std::vector<Sequence> &sequences()
{
    static const std::vector<Sequence> all = {
        {"constant", 2500, Kalvet::kInitialCapacity, constant, 0.1},
        {"constantSmallTable", 2500, 64, constant, 0.1},
        {"singleOverload", 2500, Kalvet::kInitialCapacity, singleOverload, 0.1},
        {"periodicOverloadsSmallTable", 3000, 200, periodicOverloads, 0.0},
        {"blocks", 3000, Kalvet::kInitialCapacity, blocks, 0.2},
        {"random", 3000, Kalvet::kInitialCapacity, randomAmplitude, 0.0},
    };
    return all;
}

// The residual K of every step of one sequence.
std::vector<double> run(const Sequence &q)
{
    Kalvet k(q.capacity);
    const kalvet_test::Material m;
    double a = 0.005, prevMax = 0, prevMin = 0;
    std::uint32_t random = 12345u;
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(q.steps));
    for (int i = 0; i < q.steps; ++i) {
        const double kMax = q.stress(i, random) * 1.12 * std::sqrt(3.141592654 * a);
        const double kMin = q.ratio * kMax;
        const double kr = kalvet_test::step(k, a, kMax, kMin, prevMax, prevMin, m);
        out.push_back(kr);
        prevMax = kMax;
        prevMin = kMin;
        const double dk = std::max(kMax + kr, 0.0) - std::max(kMin + kr, 0.0);
        a += 2e-9 * dk * dk * dk; // fast growth: many segments open and close
    }
    return out;
}

bool kept(int i, int steps) { return i % 7 == 0 || i == steps - 1; }

std::map<std::string, std::map<int, double>> readTable()
{
    std::map<std::string, std::map<int, double>> table;
    std::ifstream in(kTable);
    std::string name;
    int i;
    double v;
    while (in >> name >> i >> v)
        table[name][i] = v;
    return table;
}

TEST(KalvetReference, EveryStepMatchesTheKeptTable)
{
    if (std::getenv("ZEMLO_WRITE_KALVET_REFERENCE")) {
        std::ofstream out(kTable);
        out << std::setprecision(17);
        for (const Sequence &q : sequences()) {
            const std::vector<double> k = run(q);
            for (int i = 0; i < q.steps; ++i)
                if (kept(i, q.steps))
                    out << q.name << ' ' << i << ' ' << k[static_cast<std::size_t>(i)] << '\n';
        }
        GTEST_SKIP() << "table written to " << kTable;
    }
    const auto table = readTable();
    for (const Sequence &q : sequences()) {
        SCOPED_TRACE(q.name);
        const auto found = table.find(q.name);
        ASSERT_NE(found, table.end()) << "no rows in " << kTable;
        const std::vector<double> k = run(q);
        int compared = 0;
        bool anyNonZero = false;
        for (const auto &[i, expected] : found->second) {
            ASSERT_LT(i, q.steps);
            const double got = k[static_cast<std::size_t>(i)];
            const double tolerance = std::max(1e-12, 1e-12 * std::abs(expected));
            EXPECT_NEAR(got, expected, tolerance) << "step " << i;
            anyNonZero = anyNonZero || expected != 0.0;
            ++compared;
        }
        EXPECT_TRUE(anyNonZero); // a sequence that never builds residual stress proves nothing
        EXPECT_EQ(compared, (q.steps - 1) / 7 + 1 + ((q.steps - 1) % 7 != 0 ? 1 : 0));
    }
}

} // namespace
