// The closed-form weight-function integrals against a numerical quadrature
// of the same weight functions, and the properties every solution must keep:
// K linear in the stresses, independent of how a linear stress is split into
// points and of whether positions are in mm or relative, and added to the
// value held on entry.
#include "libs/zemlosif/sif_call.h"
#include "support/program_pi.h"
#include "zemlosif/sif_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace zemlosif_test;

namespace {

using zemlo::testing::kPi;

// Gauss-Legendre rule of 10 points on [-1, 1], nodes by Newton iteration on
// the Legendre polynomial.
struct GaussRule {
    double node[10];
    double weight[10];
    GaussRule()
    {
        const int n = 10;
        for (int i = 0; i < n; ++i) {
            double x = std::cos(3.14159265358979323846 * (i + 0.75) / (n + 0.5));
            double dp = 0.0;
            for (int iter = 0; iter < 100; ++iter) {
                double p0 = 1.0, p1 = x;
                for (int k = 2; k <= n; ++k) {
                    const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                dp = n * (x * p1 - p0) / (x * x - 1.0);
                const double step = p1 / dp;
                x -= step;
                if (std::fabs(step) < 1e-16)
                    break;
            }
            node[i] = x;
            weight[i] = 2.0 / ((1.0 - x * x) * dp * dp);
        }
    }
};

template <typename Fn> double gaussLegendre(Fn f, double lo, double hi)
{
    static const GaussRule rule;
    const double mid = 0.5 * (lo + hi);
    const double half = 0.5 * (hi - lo);
    double sum = 0.0;
    for (int i = 0; i < 10; ++i)
        sum += rule.weight[i] * f(mid + half * rule.node[i]);
    return sum * half;
}

// Piecewise-linear stress of a table at x (mm from the origin); past the last
// point the last stress holds.
struct Table {
    std::vector<double> xMm; // positions in mm
    std::vector<double> stress;
    double at(double x) const
    {
        if (x >= xMm.back())
            return stress.back();
        std::size_t i = std::upper_bound(xMm.begin(), xMm.end(), x) - xMm.begin();
        if (i == 0)
            return stress.front();
        const double span = xMm[i] - xMm[i - 1];
        return stress[i - 1] + (x - xMm[i - 1]) / span * (stress[i] - stress[i - 1]);
    }
};

// K at the deepest point: integral of sigma(x) m_A(x, a) from the first
// point to the tip, with x = a (1 - w^2) to remove the singularity at the
// tip; composite quadrature between the breakpoints in w.
double quadratureDeepest(const Table &t, double aMm, double m1, double m2, double m3)
{
    const double am = aMm / 1000.0;
    std::vector<double> breaks{0.0};
    for (double x : t.xMm)
        if (x < aMm)
            breaks.push_back(std::sqrt(1.0 - x / aMm));
    std::sort(breaks.begin(), breaks.end());
    const double wFirst = std::sqrt(1.0 - t.xMm.front() / aMm);
    auto integrand = [&](double w) {
        const double x = aMm * (1.0 - w * w);
        // m_A(x, a) dx = 2 / sqrt(2 pi a w^2) (1 + M1 w + M2 w^2 + M3 w^3) 2 a w dw
        return t.at(x) * 4.0 * am / std::sqrt(2.0 * kPi * am) * (1.0 + m1 * w + m2 * w * w + m3 * w * w * w);
    };
    double k = 0.0;
    for (std::size_t i = 0; i + 1 < breaks.size() && breaks[i] < wFirst; ++i)
        for (int s = 0; s < 4; ++s) {
            const double lo = breaks[i] + (breaks[i + 1] - breaks[i]) * s / 4.0;
            const double hi = breaks[i] + (breaks[i + 1] - breaks[i]) * (s + 1) / 4.0;
            k += gaussLegendre(integrand, lo, hi);
        }
    return k;
}

// K at the surface point, with x = a w^2 to remove the singularity at x = 0.
double quadratureSurface(const Table &t, double aMm, double m1, double m2, double m3)
{
    const double am = aMm / 1000.0;
    std::vector<double> breaks{1.0};
    for (double x : t.xMm)
        if (x < aMm)
            breaks.push_back(std::sqrt(x / aMm));
    std::sort(breaks.begin(), breaks.end());
    auto integrand = [&](double w) {
        const double x = aMm * w * w;
        // m_C(x, a) dx = 2 / sqrt(pi a w^2) (1 + M1 w + M2 w^2 + M3 w^3) 2 a w dw
        return t.at(x) * 4.0 * am / std::sqrt(kPi * am) * (1.0 + m1 * w + m2 * w * w + m3 * w * w * w);
    };
    double k = 0.0;
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i)
        for (int s = 0; s < 4; ++s) {
            const double lo = breaks[i] + (breaks[i + 1] - breaks[i]) * s / 4.0;
            const double hi = breaks[i] + (breaks[i + 1] - breaks[i]) * (s + 1) / 4.0;
            k += gaussLegendre(integrand, lo, hi);
        }
    return k;
}

// A random ascending table of `n` points starting at x0, some positions
// repeated (steps in the stress).
Table randomTable(std::mt19937_64 &rng, int n, double x0, double span)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> stress(-300.0, 300.0);
    Table t;
    double x = x0;
    for (int i = 0; i < n; ++i) {
        t.xMm.push_back(x);
        t.stress.push_back(stress(rng));
        x += unit(rng) < 0.15 ? 0.0 : span * (0.2 + unit(rng)) / n;
    }
    return t;
}

void expectRelative(double value, double reference, double tolerance, const std::string &what)
{
    EXPECT_LE(std::fabs(value - reference), tolerance * std::max(std::fabs(reference), 1e-3))
        << what << ": " << value << " against " << reference;
}

} // namespace

TEST(ClosedFormIntegrals, AgreeWithQuadratureForRandomCoefficientsAndTables)
{
    std::mt19937_64 rng(20261214);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 200; ++trial) {
        const double dimension = 5.0 + 95.0 * unit(rng);
        const double aMm = dimension * (0.02 + 0.9 * unit(rng));
        const int n = 2 + static_cast<int>(unit(rng) * 12);
        // Some tables start inside the crack, some end before the tip.
        const double x0 = unit(rng) < 0.3 ? aMm * 0.3 * unit(rng) : 0.0;
        const double span = aMm * (unit(rng) < 0.2 ? 0.7 : 1.6);
        const Table t = randomTable(rng, n, x0, span);
        const bool relative = unit(rng) < 0.5;
        std::vector<double> positions;
        for (double x : t.xMm)
            positions.push_back(relative ? x / dimension : x);
        const double m1 = -3.0 + 6.0 * unit(rng), m2 = -3.0 + 6.0 * unit(rng), m3 = -3.0 + 6.0 * unit(rng);
        SCOPED_TRACE(::testing::Message() << "trial " << trial);

        double k = 0.0, f = -1.0;
        zemlosif::WfDeepestPoint(m1, m2, m3, k, f, aMm / dimension, dimension, positions.data(), t.stress.data(),
                                 static_cast<std::int16_t>(n), relative ? 1 : 0, aMm);
        expectRelative(k, quadratureDeepest(t, aMm, m1, m2, m3), 1e-9, "deepest point");
        EXPECT_DOUBLE_EQ(f, k / std::sqrt(kPi * (aMm / 1000.0)));

        k = 0.0;
        zemlosif::WfSurfacePoint(m1, m2, m3, k, f, aMm / dimension, dimension, positions.data(), t.stress.data(),
                                 static_cast<std::int16_t>(n), relative ? 1 : 0, aMm);
        expectRelative(k, quadratureSurface(t, aMm, m1, m2, m3), 1e-9, "surface point");
        EXPECT_DOUBLE_EQ(f, k / std::sqrt(kPi * (aMm / 1000.0)));
    }
}

// The embedded crack's coefficients are published constants, so the
// exported solution can be checked against quadrature directly; the table
// has 151 points with 90 of them before the crack tip.
TEST(ClosedFormIntegrals, EmbeddedCrackWithALongTableMatchesQuadrature)
{
    std::mt19937_64 rng(151);
    std::uniform_real_distribution<double> stress(-200.0, 400.0);
    const double t = 20.0, a = 12.0;
    Distribution d;
    Table table;
    for (int i = 0; i <= 150; ++i) {
        d.positions.push_back(i / 150.0);
        d.stresses.push_back(stress(rng));
        table.xMm.push_back(t * i / 150.0);
        table.stress.push_back(d.stresses.back());
    }
    const Points p = call("Embeded", a, 0.0, t, 0.0, d);
    expectRelative(p.kA, quadratureDeepest(table, a, -0.646714, -0.303783, 0.527654), 1e-9, "point A");
    expectRelative(p.kC, quadratureSurface(table, a, -1.0, 0.0, 0.0), 1e-9, "point C");
}

namespace {

struct Geometry {
    const char *name;
    double a;
    double aspect;
    double dim1;
    double dim2;
    bool twoPoints;
    double related() const { return std::string(name) == "CornCrackInPlane" ? dim2 : dim1; }
};

// Every plate solution, with the crack well inside the distribution.
const Geometry kGeometries[] = {
    {"CenThrgh", 30.0, 0.0, 100.0, 0.0, false},        {"EdgeCrack", 30.0, 0.0, 100.0, 0.0, false},
    {"DblEdgeCrack", 30.0, 0.0, 100.0, 0.0, false},    {"SemEllPlate", 4.0, 0.6, 10.0, 0.0, true},
    {"SemEllPlate", 3.0, 1.7, 10.0, 0.0, true},        {"CornCrackOutPlane", 4.0, 0.6, 10.0, 0.0, true},
    {"CornCrackInPlane", 3.0, 0.6, 10.0, 50.0, true},  {"CornCrackInPlane", 3.0, 1.5, 10.0, 50.0, true},
    {"Embeded", 4.0, 0.0, 10.0, 0.0, true},
};

void expectSame(const Points &p, const Points &q, const Geometry &g, double tolerance)
{
    expectRelative(p.kA, q.kA, tolerance, "kA");
    expectRelative(p.fA, q.fA, tolerance, "fA");
    if (g.twoPoints) {
        expectRelative(p.kC, q.kC, tolerance, "kC");
        expectRelative(p.fC, q.fC, tolerance, "fC");
    }
}

} // namespace

TEST(SolutionProperties, KIsLinearInTheStresses)
{
    const Distribution d1{{0.0, 0.1, 0.25, 0.4, 1.0}, {120.0, 80.0, -30.0, 10.0, 50.0}, 1};
    const Distribution d2{{0.0, 0.1, 0.25, 0.4, 1.0}, {-40.0, 15.0, 60.0, 90.0, -20.0}, 1};
    Distribution mix = d1;
    for (std::size_t i = 0; i < mix.stresses.size(); ++i)
        mix.stresses[i] = 2.5 * d1.stresses[i] - 0.75 * d2.stresses[i];
    for (const Geometry &g : kGeometries) {
        SCOPED_TRACE(std::string(g.name) + " aspect " + std::to_string(g.aspect));
        const Points p1 = call(g.name, g.a, g.aspect, g.dim1, g.dim2, d1);
        const Points p2 = call(g.name, g.a, g.aspect, g.dim1, g.dim2, d2);
        const Points pm = call(g.name, g.a, g.aspect, g.dim1, g.dim2, mix);
        Points expected{2.5 * p1.kA - 0.75 * p2.kA, 2.5 * p1.fA - 0.75 * p2.fA, 2.5 * p1.kC - 0.75 * p2.kC,
                        2.5 * p1.fC - 0.75 * p2.fC};
        expectSame(pm, expected, g, 1e-12);
    }
}

TEST(SolutionProperties, SplittingALinearSegmentLeavesKUnchanged)
{
    // 150 - 220 x/W on one segment, and the same line sampled at 151 points.
    const Distribution coarse{{0.0, 1.0}, {150.0, -70.0}, 1};
    Distribution fine{{}, {}, 1};
    for (int i = 0; i <= 150; ++i) {
        fine.positions.push_back(i / 150.0);
        fine.stresses.push_back(150.0 - 220.0 * i / 150.0);
    }
    for (const Geometry &g : kGeometries) {
        SCOPED_TRACE(std::string(g.name) + " aspect " + std::to_string(g.aspect));
        expectSame(call(g.name, g.a, g.aspect, g.dim1, g.dim2, fine),
                   call(g.name, g.a, g.aspect, g.dim1, g.dim2, coarse), g, 1e-11);
    }
}

TEST(SolutionProperties, PositionsInMillimetresAndRelativeAgree)
{
    const Distribution relative{{0.0, 0.15, 0.3, 0.9}, {200.0, 40.0, -60.0, 10.0}, 1};
    for (const Geometry &g : kGeometries) {
        SCOPED_TRACE(std::string(g.name) + " aspect " + std::to_string(g.aspect));
        Distribution mm = relative;
        mm.relative = 0;
        for (double &x : mm.positions)
            x *= g.related();
        expectSame(call(g.name, g.a, g.aspect, g.dim1, g.dim2, mm),
                   call(g.name, g.a, g.aspect, g.dim1, g.dim2, relative), g, 1e-12);
    }
}

TEST(SolutionProperties, KIsAddedToTheValueHeldAndFFollowsTheSum)
{
    const Distribution d{{0.0, 0.2, 1.0}, {100.0, 60.0, 20.0}, 1};
    for (const Geometry &g : kGeometries) {
        SCOPED_TRACE(std::string(g.name) + " aspect " + std::to_string(g.aspect));
        const Points fresh = call(g.name, g.a, g.aspect, g.dim1, g.dim2, d);
        const Points added = call(g.name, g.a, g.aspect, g.dim1, g.dim2, d, {1.0, 99.0, -2.0, 99.0});
        const double root = std::sqrt(kPi * (g.a / 1000.0));
        EXPECT_DOUBLE_EQ(added.kA, 1.0 + fresh.kA);
        EXPECT_DOUBLE_EQ(added.fA, added.kA / root);
        if (g.twoPoints) {
            EXPECT_DOUBLE_EQ(added.kC, -2.0 + fresh.kC);
            EXPECT_DOUBLE_EQ(added.fC, added.kC / root);
        } else {
            // One-point solutions neither read nor write point C.
            EXPECT_EQ(added.kC, -2.0);
            EXPECT_EQ(added.fC, 99.0);
        }
    }
}

TEST(SolutionProperties, ACrackPastTheLastPointUsesTheLastStress)
{
    // The table ends at 0.05 t, the crack reaches 0.4 t: the stress 80 holds
    // from the last point to the tip.
    const Distribution shortTable{{0.0, 0.02, 0.05}, {200.0, 120.0, 80.0}, 1};
    const Distribution extended{{0.0, 0.02, 0.05, 1.0}, {200.0, 120.0, 80.0, 80.0}, 1};
    for (const char *name : {"SemEllPlate", "CornCrackOutPlane", "Embeded", "EdgeCrack"}) {
        SCOPED_TRACE(name);
        const Points p = call(name, 4.0, 0.5, 10.0, 0.0, shortTable);
        const Points q = call(name, 4.0, 0.5, 10.0, 0.0, extended);
        EXPECT_DOUBLE_EQ(p.kA, q.kA);
        EXPECT_DOUBLE_EQ(p.kC, q.kC);
        EXPECT_TRUE(std::isfinite(p.fA));
    }
}
