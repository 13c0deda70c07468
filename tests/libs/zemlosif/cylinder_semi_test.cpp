// Semi-elliptical cylinder cracks through the library loaded at run time:
// published geometry factors of the t/Ri = 0.1 sets, the reference stresses
// every set reproduces, the published rows of the other sets, the fitted sets
// against the tables they were fitted to, and the calls the sets do not cover.
#include "libs/zemlosif/cylinder_call.h"
#include "zemlosif/cylinder_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace zemlosif_test;
namespace cyl = zemlosif::cylinder;

namespace {

struct Operation {
    const char *name;
    const cyl::CoefficientSet *sets;
};

const Operation kOperations[] = {
    {"IntAxSem", cyl::kIntAxSemSets},
    {"ExtAxSem", cyl::kExtAxSemSets},
    {"IntCircSem", cyl::kIntCircSemSets},
    {"ExtCircSem", cyl::kExtCircSemSets},
};

// The reference factor of a coefficient table, summed term by term with pow
// (independently of the library's own evaluation).
double factor(const cyl::FactorFit &fit, double x, double alpha)
{
    double sum = 0.0;
    for (int k = 0; k < 7; ++k) {
        const cyl::AlphaFunction &c = fit.coef[k];
        double v = 0.0;
        for (int j = 0; j < 7; ++j)
            v += c.poly[j] * std::pow(alpha, j);
        if (c.recip[0] != 0.0)
            v += c.recip[0] / (std::pow(alpha, c.recip[1]) + c.recip[2]);
        v += (c.exp[0] + c.exp[1] * alpha + c.exp[2] * std::pow(alpha, 2)) *
             std::exp(c.expC * alpha + c.expD * std::pow(alpha, 2));
        sum += v * std::pow(x, k);
    }
    if (fit.pre == cyl::Prefactor::Alpha)
        return alpha * sum;
    if (fit.pre == cyl::Prefactor::SqrtAlpha)
        return std::sqrt(alpha) * sum;
    return sum;
}

std::string where(const char *name, int set, double alpha, double x)
{
    return std::string(name) + " set " + std::to_string(set) + " alpha " + std::to_string(alpha) + " a/t " +
           std::to_string(x);
}

} // namespace

TEST(SemiEllipticalCylinderCracks, ThinWallSetReproducesThePublishedGeometryFactors)
{
    struct Row {
        const char *name;
        double alpha, x, fA, fC;
    };
    const Row rows[] = {
        {"IntCircSem", 0.5, 0.2, 0.89039, 0.69469}, {"IntCircSem", 1, 0.2, 0.59561, 0.62575},
        {"IntCircSem", 0.2, 0.5, 1.31228, 0.66385}, {"ExtCircSem", 0.5, 0.2, 0.89805, 0.71708},
        {"ExtCircSem", 1, 0.2, 0.59275, 0.68451},   {"ExtCircSem", 0.2, 0.5, 1.44289, 0.70690},
        {"IntAxSem", 0.5, 0.2, 0.84160, 0.71038},   {"IntAxSem", 1, 0.2, 0.64379, 0.72604},
        {"IntAxSem", 0.2, 0.5, 1.40601, 0.74749},   {"ExtAxSem", 0.5, 0.2, 0.85915, 0.72198},
        {"ExtAxSem", 1, 0.2, 0.65452, 0.73558},     {"ExtAxSem", 0.2, 0.5, 1.55928, 0.75370},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(where(r.name, 0, r.alpha, r.x));
        const Points p = callSet(r.name, r.x * kT, r.alpha, kT, uniform(), 0);
        EXPECT_TRUE(printsAs(p.fA, r.fA, 5));
        EXPECT_TRUE(printsAs(p.fC, r.fC, 5));
    }
}

TEST(SemiEllipticalCylinderCracks, EverySetReproducesItsReferenceFactors)
{
    // Under a uniform unit stress F = F0 / sqrt(Q) at both points, and under
    // the set's linear reference stress (falling for the circumferential
    // cracks and the t/Ri = 0.1 axial sets, rising for the other axial sets)
    // F = F1 / sqrt(Q), at random crack shapes and depths.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> alphaDraw(0.03, 1.0);
    std::uniform_real_distribution<double> xDraw(0.02, 0.8);
    for (const Operation &op : kOperations) {
        for (int set = 0; set < cyl::kSetCount; ++set) {
            const cyl::CoefficientSet &coefficients = op.sets[set];
            for (int i = 0; i < 6; ++i) {
                const double alpha = alphaDraw(random);
                const double x = xDraw(random);
                SCOPED_TRACE(where(op.name, set, alpha, x));
                const double a = x * kT;
                const double rootQ = std::sqrt(shapeFactor(alpha));
                const Points u = callSet(op.name, a, alpha, kT, uniform(), static_cast<std::int16_t>(set));
                EXPECT_NEAR(u.fA * rootQ, factor(coefficients.a.f0, x, alpha), 1e-9);
                EXPECT_NEAR(u.fC * rootQ, factor(coefficients.c.f0, x, alpha), 1e-9);
                const bool rises = coefficients.reference == cyl::Reference::Rising;
                const Points l =
                    callSet(op.name, a, alpha, kT, rises ? rising(a, kT) : falling(a, kT), static_cast<std::int16_t>(set));
                EXPECT_NEAR(l.fA * rootQ, factor(coefficients.a.f1, x, alpha), 1e-9);
                EXPECT_NEAR(l.fC * rootQ, factor(coefficients.c.f1, x, alpha), 1e-9);
            }
        }
    }
    // The linear references are the axial sets' published ones.
    EXPECT_EQ(cyl::kIntAxSemSets[0].reference, cyl::Reference::Falling);
    EXPECT_EQ(cyl::kExtAxSemSets[0].reference, cyl::Reference::Falling);
    for (int set = 1; set < cyl::kSetCount; ++set) {
        EXPECT_EQ(cyl::kIntAxSemSets[set].reference, cyl::Reference::Rising);
        EXPECT_EQ(cyl::kExtAxSemSets[set].reference, cyl::Reference::Rising);
        EXPECT_EQ(cyl::kIntCircSemSets[set].reference, cyl::Reference::Falling);
        EXPECT_EQ(cyl::kExtCircSemSets[set].reference, cyl::Reference::Falling);
    }
}

TEST(SemiEllipticalCylinderCracks, InternalAxialSetOneKeepsItsPublishedPointACoefficients)
{
    // Written out from the published exponential forms; F1 is for sigma0 x/a.
    auto f0 = [](double x, double al) {
        return (1.01 + 0.0998 * std::exp(-13.15 * al)) + (0.055 + 0.366 * std::exp(-31.17 * al)) * x +
               (-0.057 + 3.269 * std::exp(-3.859 * al)) * x * x +
               (-0.149 + 0.061 * std::exp(1.354 * al)) * std::pow(x, 4);
    };
    auto f1 = [](double x, double al) {
        return (6.594 - 5.944 * std::exp(-0.012 * al)) + (-0.136 + 0.436 * std::exp(-8.663 * al)) * x +
               (0.269 + 0.787 * std::exp(-4.562 * al)) * x * x +
               (1.552 - 1.538 * std::exp(0.0434 * al)) * std::pow(x, 4);
    };
    for (auto [alpha, x] : {std::pair{0.1, 0.2}, {0.4, 0.5}, {1.0, 0.8}}) {
        SCOPED_TRACE(where("IntAxSem", 1, alpha, x));
        const double a = x * kT;
        const double rootQ = std::sqrt(shapeFactor(alpha));
        EXPECT_NEAR(callSet("IntAxSem", a, alpha, kT, uniform(), 1).fA * rootQ, f0(x, alpha), 1e-9);
        EXPECT_NEAR(callSet("IntAxSem", a, alpha, kT, rising(a, kT), 1).fA * rootQ, f1(x, alpha), 1e-9);
    }
}

TEST(SemiEllipticalCylinderCracks, ExternalAxialSetThreeKeepsItsPublishedQuarticCoefficient)
{
    // The x^4 coefficient of F1 at point A, as published, and no x^3 term.
    const cyl::FactorFit &f1 = cyl::kExtAxSemSets[3].a.f1;
    const double published[7] = {1.00553, -8.68986, 35.59049, -85.96909, 118.96622, -84.66299, 23.75335};
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(f1.coef[4].poly[j], published[j]) << "alpha^" << j;
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(f1.coef[3].poly[j], 0.0);
    EXPECT_EQ(f1.coef[3].exp[0], 0.0);
    // F1 at alpha = 1, a/t = 0.8 under sigma0 x/a: the table the set is fitted
    // to gives 0.83283 (within the fit's deviation), the published value is 0.81.
    const double a = 8.0;
    const double f = callSet("ExtAxSem", a, 1.0, kT, rising(a, kT), 3).fA * std::sqrt(shapeFactor(1.0));
    EXPECT_NEAR(f, 0.83283, 0.02);
    EXPECT_NEAR(f, 0.81, 0.03);
}

namespace {

// (point, a/t, a/c) -> (G0, G1) of one published table, a/c <= 1.
std::map<std::tuple<char, double, double>, std::pair<double, double>> readTable(const std::string &file)
{
    std::ifstream in(std::string(ZEMLO_DATA_DIR) + "/cylinder-sif/" + file);
    EXPECT_TRUE(in) << file;
    std::map<std::tuple<char, double, double>, std::pair<double, double>> out;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::istringstream s(line);
        std::string x, alpha, point, g0, g1;
        std::getline(s, x, ',');
        std::getline(s, alpha, ',');
        std::getline(s, point, ',');
        std::getline(s, g0, ',');
        std::getline(s, g1, ',');
        if (std::stod(alpha) <= 1.0)
            out[{point[0], std::stod(x), std::stod(alpha)}] = {std::stod(g0), std::stod(g1)};
    }
    return out;
}

} // namespace

TEST(SemiEllipticalCylinderCracks, FittedSetsFollowThePublishedTablesTheyAreFittedTo)
{
    // The sets fitted to a table itself (t/Ri = 1 axial, t/Ri = 0.2
    // circumferential), through the library, at every table point with a/t > 0:
    // the factor of a uniform stress is G0 and that of the rising stress
    // sigma0 x/a is G1 (for the circumferential sets, whose linear reference is
    // the falling stress, the rising one is their difference), within the
    // largest deviation of the fit (the surface point of the internal axial
    // crack, whose form alpha * (quartic in alpha) follows the steep rise at
    // small a/c least well, deviates most).
    struct Case {
        const char *name;
        int set;
        const char *file;
        double toleranceA, toleranceC;
    };
    const Case cases[] = {
        {"IntAxSem", 3, "axial_internal_tRi-1.0_api579-2016-12.csv", 0.022, 0.065},
        {"ExtAxSem", 3, "axial_external_tRi-1.0_api579-2016-13.csv", 0.016, 0.021},
        {"IntCircSem", 1, "circumferential_internal_tRi-0.2_api579-2016-14.csv", 0.028, 0.029},
        {"ExtCircSem", 1, "circumferential_external_tRi-0.2_api579-2016-15.csv", 0.085, 0.059},
    };
    for (const Case &c : cases) {
        const auto table = readTable(c.file);
        ASSERT_GT(table.size(), 30u) << c.file;
        for (const auto &[key, g] : table) {
            const auto [point, x, alpha] = key;
            if (x == 0.0)
                continue;
            SCOPED_TRACE(where(c.name, c.set, alpha, x) + " point " + point);
            const double a = x * kT;
            const double rootQ = std::sqrt(shapeFactor(alpha));
            const Points u = callSet(c.name, a, alpha, kT, uniform(), static_cast<std::int16_t>(c.set));
            const Points l = callSet(c.name, a, alpha, kT, rising(a, kT), static_cast<std::int16_t>(c.set));
            const double g0 = (point == 'A' ? u.fA : u.fC) * rootQ;
            const double g1 = (point == 'A' ? l.fA : l.fC) * rootQ;
            EXPECT_NEAR(g0, g.first, point == 'A' ? c.toleranceA : c.toleranceC);
            EXPECT_NEAR(g1, g.second, point == 'A' ? c.toleranceA : c.toleranceC);
        }
    }
}

TEST(SemiEllipticalCylinderCracks, FittedSetsMeetTheShallowCrackLimit)
{
    // The published a/t = 0 row, the same for every t/Ri, against every
    // fitted set at a/t = 0.001: G0 under a uniform stress and G1 under the
    // rising stress, at both points, for every tabulated a/c up to 1, within
    // the set's largest deviation from that row (and 0.006 for the step to
    // a/t = 0.001). Point A of the internal axial set 1 is published, not
    // fitted (tolerance 0: not compared).
    struct Case {
        const char *name;
        const char *file;
        double tolerance[3][2]; // sets 1 to 3; points A, C
    };
    const Case cases[] = {
        {"IntAxSem", "axial_internal_tRi-0.1_api579-2016-12.csv", {{0.0, 0.058}, {0.019, 0.054}, {0.002, 0.040}}},
        {"ExtAxSem", "axial_external_tRi-0.1_api579-2016-13.csv", {{0.005, 0.027}, {0.015, 0.036}, {0.005, 0.027}}},
        {"IntCircSem", "circumferential_internal_tRi-0.1_api579-2016-14.csv",
         {{0.017, 0.008}, {0.014, 0.008}, {0.010, 0.042}}},
        {"ExtCircSem", "circumferential_external_tRi-0.1_api579-2016-15.csv",
         {{0.021, 0.054}, {0.029, 0.015}, {0.031, 0.013}}},
    };
    const double x = 0.001;
    const double a = x * kT;
    for (const Case &c : cases) {
        const auto table = readTable(c.file);
        int rows = 0;
        for (const auto &[key, g] : table) {
            const auto [point, depth, alpha] = key;
            if (depth != 0.0)
                continue;
            ++rows;
            const double rootQ = std::sqrt(shapeFactor(alpha));
            for (std::int16_t set = 1; set < cyl::kSetCount; ++set) {
                const double tolerance = c.tolerance[set - 1][point == 'A' ? 0 : 1];
                if (tolerance == 0.0)
                    continue;
                SCOPED_TRACE(where(c.name, set, alpha, x) + " point " + point);
                const Points u = callSet(c.name, a, alpha, kT, uniform(), set);
                const Points l = callSet(c.name, a, alpha, kT, rising(a, kT), set);
                EXPECT_NEAR((point == 'A' ? u.fA : u.fC) * rootQ, g.first, tolerance + 0.006);
                EXPECT_NEAR((point == 'A' ? l.fA : l.fC) * rootQ, g.second, tolerance + 0.006);
            }
        }
        EXPECT_EQ(rows, 12) << c.file;
    }
}

TEST(SemiEllipticalCylinderCracks, ZeroAspectSetsPointCToZero)
{
    for (const Operation &op : kOperations) {
        for (std::int16_t set = 0; set < cyl::kSetCount; ++set) {
            SCOPED_TRACE(where(op.name, set, 0.0, 0.3));
            const Points p = callSet(op.name, 3.0, 0.0, kT, uniform(), set, {0.0, 0.0, 5.0, 6.0});
            EXPECT_EQ(p.kC, 0.0);
            EXPECT_EQ(p.fC, 0.0);
            EXPECT_TRUE(std::isfinite(p.fA));
            EXPECT_GT(p.fA, 0.5);
        }
    }
}

TEST(SemiEllipticalCylinderCracks, CallsNoSetCoversAddNothingAndSetFToZero)
{
    // A set index outside 0..3, a crack of size 0 and an aspect ratio the
    // fits cannot take: K keeps its entry value, F is 0 at both points,
    // nothing is NaN.
    struct Call {
        double a;
        double aspect;
        std::int16_t set;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Operation &op : kOperations) {
        for (const Call &c : {Call{3.0, 0.5, -1}, Call{3.0, 0.5, 4}, Call{3.0, 0.5, 32767}, Call{0.0, 0.5, 0},
                              Call{0.0, 0.5, 2}, Call{3.0, -0.5, 1}, Call{3.0, nan, 3}}) {
            SCOPED_TRACE(std::string(op.name) + " a " + std::to_string(c.a) + " aspect " + std::to_string(c.aspect) +
                         " set " + std::to_string(c.set));
            const Points p = callSet(op.name, c.a, c.aspect, kT, uniform(), c.set, {0.25, 7.0, 0.5, 8.0});
            EXPECT_EQ(p.kA, 0.25);
            EXPECT_EQ(p.fA, 0.0);
            EXPECT_EQ(p.kC, 0.5);
            EXPECT_EQ(p.fC, 0.0);
        }
    }
}

namespace {

// The fine grid of the fit tool's check: a/t 0.02 to 0.8 in steps of 0.02 and
// a/c 0.03125 to 1 in quarter doublings, with the sets' ratios t/Ri. A
// circumferential crack must be shorter than the circumference of the surface
// it starts from (2c < 2 pi R) for a cylinder to hold it.
bool cylinderHolds(const std::string &name, int set, double x, double alpha)
{
    if (name.find("Circ") == std::string::npos)
        return true;
    const double ratio[cyl::kSetCount] = {0.1, 0.2, 0.4, 0.6};
    const double radiusOverT = 1.0 / ratio[set] + (name.rfind("Ext", 0) == 0 ? 1.0 : 0.0);
    return x / alpha < 3.141592653589793 * radiusOverT;
}

} // namespace

TEST(SemiEllipticalCylinderCracks, NoSetGivesANegativeKForATensileStressOverTheFineGrid)
{
    // A tensile stress never opens a crack less than none: K and F are
    // positive at both points under a uniform stress for every set, and under
    // the rising and the falling linear stress for the fitted sets 1 to 3 (the
    // published t/Ri = 0.1 sets go slightly negative under the rising stress at
    // the surface point of shallow, long circumferential cracks).
    for (const Operation &op : kOperations) {
        for (int set = 0; set < cyl::kSetCount; ++set) {
            int checked = 0;
            for (int i = 1; i <= 40; ++i) {
                const double x = 0.02 * i;
                for (int j = 0; j <= 20; ++j) {
                    const double alpha = 0.03125 * std::pow(2.0, j / 4.0);
                    if (!cylinderHolds(op.name, set, x, alpha))
                        continue;
                    ++checked;
                    const double a = x * kT;
                    std::vector<Distribution> stresses{uniform()};
                    if (set > 0) {
                        stresses.push_back(rising(a, kT));
                        stresses.push_back(falling(a, kT));
                    }
                    for (std::size_t s = 0; s < stresses.size(); ++s) {
                        const Points p = callSet(op.name, a, alpha, kT, stresses[s], static_cast<std::int16_t>(set));
                        if (!(p.kA > 0.0 && p.fA > 0.0 && p.kC > 0.0 && p.fC > 0.0))
                            ADD_FAILURE() << where(op.name, set, alpha, x) << " stress " << s << ": fA " << p.fA
                                          << " fC " << p.fC;
                    }
                }
            }
            EXPECT_GT(checked, 600) << op.name << " set " << set;
        }
    }
}
