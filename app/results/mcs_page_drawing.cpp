/*
 * Draws the two diagrams of the results page and works out the tick rows of their value axes. Both
 * diagram functions read the statistics in st.mcsResults and return an McsAxisMapping, through
 * which later drawing finds the same scale. distributionDiagram also stores failureFraction there,
 * which its reliability curve uses and which the fitted line of probabilityPlot reads as it finds
 * it. Fitted curves run over u, the value as a share of cutValue. The surface keeps its pen
 * position, draw style, fill and font between steps, so the steps inside each function depend on
 * their order.
 */
#include "results/mcs_page.h"

#include "geometry/primitives.h"
#include "platform/drawing/diagram_support.h"
#include "montecarlo/distributions.h"
#include "montecarlo/fitting.h"
#include "montecarlo/reliability.h"
#include "platform/drawing/surface_text.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"
#include "results/mcs_page_internal.h"

#include <algorithm>
#include <cmath>

namespace zemlo::results {

using platform::printAt;
using platform::DrawSurface;
using namespace detail;

namespace {

using namespace platform::palette;

constexpr int kPointOutline = 0xC000C0; // RGB (192, 0, 192)

// u is a share of the range end cutValue, not a life or a length: u = 0.5 stands for half of
// cutValue.
double fitDensity(const model::McsResults &r, float u)
{
    return montecarlo::FitPdf(r.fitType, r.fitA, r.fitB, u);
}

// The trapezoid sum of the fitted density over u = 0.0001 .. 1 (the first
// trapezoid from f = 0 at 0), rounded to the nearest whole number.
double roundedArea(const model::McsResults &r)
{
    // The callers divide by this sum, so an area of 0.97 becomes 1 and leaves the curve unscaled.
    // An area below 0.5 becomes 0, and the callers must test for that before dividing.
    double area = 0, previous = 0;
    const float h = 0.0001f;
    for (float u = h; u <= 1.0f; u += h) {
        const double fu = fitDensity(r, u);
        area += (fu + previous) * h / 2;
        previous = fu;
    }
    return std::nearbyint(area);
}

void setVisibleResultControls(McsPageView &view)
{
    for (int i = 0; i < 3; ++i)
        view.setVisible(indexed("Res_probT", i), true);
    for (int i = 0; i < 2; ++i)
        view.setVisible(indexed("Res_prob", i), true);
}

} // namespace

// The probability plot.
McsAxisMapping detail::probabilityPlot(model::ProgramState &st, DrawSurface &s, const PageLayout &l, float factor,
                               McsPageView &view)
{
    // Scales are fixed first, because the grid, the points and the fitted line all go through the
    // mapping m. Values are multiplied by factor before the logarithm, so decades are those of the
    // displayed unit.
    const auto &r = st.mcsResults;
    const int G = l.frameColour;
    McsAxisMapping m;
    m.probabilityPlot = true;
    m.displayFactor = factor;
    const bool noFit = r.fitType == model::code(model::FitType::NoFit);
    m.weibullPaper = r.fitType == model::code(model::FitType::Weibull) || (noFit && st.mcsView.paper == 1);
    const double hiV = double(r.maxFinite) * factor, loV = double(r.minValue) * factor;
    // Whole decades enclose the sample: displayed values from 4.5E4 to 3.2E6 give elo = 4 and ehi
    // = 7, so each decade is 990 / 3 = 330 wide. A zero, negative or infinite limit falls back to
    // 1 or 0 instead of reaching the logarithm.
    m.ehi = positiveFinite(hiV) ? static_cast<int>(std::ceil(log10s(hiV))) : 1;
    m.elo = positiveFinite(loV) ? static_cast<int>(std::floor(log10s(loV))) : 0;
    if (m.ehi <= m.elo)
        m.ehi = m.elo + 1; // one value, or an exact power of ten: one decade
    m.decadeWidth = single(990.0 / (m.ehi - m.elo));
    const std::int32_t N = r.sampleCount;
    if (m.weibullPaper) {
        // Three decades are used only for an unfitted sample of at most 999; a fit or a larger
        // sample gets four. The unit follows from this: 330 / 4 = 82.5 against 330 / 5 = 66.
        if (!noFit || N > 999) {
            m.decades = 4;
            m.pMin = 0.0001f;
        } else {
            m.decades = 3;
            m.pMin = 0.001f;
        }
        m.unit = single(330.0 / (m.decades + 1));
    } else {
        m.pMin = 0.0001f;
        // On normal paper the unit is the height of one standard deviation. P = 0.9999 then lies
        // 7.438 * 44, about 327, above the base line, just inside the 330 high grid.
        m.unit = 44.0f;
        m.z0 = montecarlo::NormalQuantile(0.0001f);
    }
    // Grid and labels are placed from kX0 and kY0, but xOfValue and yOfProbability use the
    // mapping's own x0 and y0. Both pairs must hold the same values or the points drift off the
    // grid.
    const double x0 = kX0, y0 = kY0, S = m.unit;

    // 1. The probability grid.
    s.drawStyle = platform::DrawStyle::Solid;
    // Leaves the draw style at Dot, so it has to be set back to Solid after the grid.
    const auto level = [&](double y) {
        s.line(x0, y, x0 - 4, y, G);
        s.drawStyle = platform::DrawStyle::Dot;
        s.line(x0, y, x0 + 990, y, G);
    };
    if (m.weibullPaper) {
        // Steps by decades up to 0.1, by tenths up to 0.9, then by nine tenths of the gap left to
        // 1: 0.9, 0.99, 0.999. The limit 0.0999 allows for rounding in the repeated
        // multiplication, and guard bounds the loop.
        float P = m.pMin;
        for (int guard = 0; guard < 64; ++guard) {
            level(m.yOfProbability(P));
            if (P < 0.0999f)
                P *= 10.0f;
            else if (P < 0.9f)
                P += 0.1f;
            else if (P < 0.9999f)
                P += 0.9f * (1.0f - P);
            else
                break;
        }
    } else {
        // Distances from the 0.0001 quantile to those of 0.001, 0.01, 0.1 to 0.9 in tenths, 0.99,
        // 0.999 and 0.9999, in standard deviations. The median, for example, is 3.71909 above it.
        // They hold only while z0 is the quantile of 0.0001.
        static const double offsets[] = {0.628838, 1.39274,  2.437538, 2.877469, 3.19469,  3.465743, 3.71909,
                                         3.972438, 4.243491, 4.560711, 5.000642, 6.045437, 6.809343, 7.43818};
        for (double c : offsets)
            level(y0 + S * c);
    }

    // 2. Probability labels.
    s.drawStyle = platform::DrawStyle::Solid;
    // The fixed heights are the level heights for this unit plus a text offset. For 0.1 with three
    // decades the level is (-0.977 + 3) * 82.5, about 167, and the label starts at 175. A change
    // of decades or of the 330 height must be carried over here by hand.
    if (m.weibullPaper && m.decades == 3) {
        printAt(s, x0 - 85, y0 + 335, "0.9999");
        printAt(s, x0 - 45, y0 + 285, "0.9");
        printAt(s, x0 - 45, y0 + 175, "0.1");
        printAt(s, x0 - 57, y0 + 90, "0.01");
        printAt(s, x0 - 70, y0 + 7, "0.001");
    } else if (m.weibullPaper) {
        printAt(s, x0 - 85, y0 + 335, "0.9999");
        printAt(s, x0 - 60, y0 + 312, "0.99");
        printAt(s, x0 - 45, y0 + 295, "0.9");
        printAt(s, x0 - 45, y0 + 205, "0.1");
        printAt(s, x0 - 57, y0 + 137, "0.01");
        printAt(s, x0 - 70, y0 + 72, "0.001");
        printAt(s, x0 - 86, y0 + 7, "0.0001");
    } else {
        printAt(s, x0 - 82, y0 + 7 + 7.43818 * S, "0.9999");
        printAt(s, x0 - 70, y0 + 7 + 6.809343 * S, "0.999");
        printAt(s, x0 - 60, y0 + 7 + 6.045437 * S, "0.99");
        printAt(s, x0 - 45, y0 + 7 + 5.000642 * S, "0.9");
        printAt(s, x0 - 45, y0 + 4 + 3.71909 * S, "0.5");
        printAt(s, x0 - 45, y0 + 7 + 2.437538 * S, "0.1");
        printAt(s, x0 - 57, y0 + 7 + 1.39274 * S, "0.01");
        printAt(s, x0 - 70, y0 + 7 + 0.628838 * S, "0.001");
        printAt(s, x0 - 82, y0 + 7, "0.0001");
    }

    // 3. Decades of the value axis.
    const int span = m.ehi - m.elo;
    for (int j = 0, end = platform::markRowEnd(s, platform::Axis::X, 0, span); j <= end; ++j) {
        const double x = x0 + j * double(m.decadeWidth);
        s.drawStyle = platform::DrawStyle::Solid;
        s.line(x, y0, x, y0 - 4, G);
        s.line(x, y0 + 410, x, y0 + 414, G);
        s.drawStyle = platform::DrawStyle::Dot;
        s.line(x, y0, x, y0 + 330, G);
        s.drawStyle = platform::DrawStyle::Solid;
        // The last mark closes the axis, so no minor ticks follow it.
        if (j < span)
            for (int mm = 2; mm <= 9; ++mm) {
                const double xm = x0 + (log10s(mm) + j) * double(m.decadeWidth);
                s.line(xm, y0, xm, y0 - 3, G);
                s.line(xm, y0 + 410, xm, y0 + 413, G);
            }
        const int e = j + m.elo;
        s.foreColour = kInk;
        printAt(s, x, y0 - 5, std::string("1E") + (e < 0 ? "-" : "+") + std::to_string(std::abs(e)));
    }
    s.drawStyle = platform::DrawStyle::Solid;

    // 4. Sample points.
    s.fillStyle = platform::FillStyle::Solid;
    s.fillColour = st.colours.barFill;
    const auto &sample = r.sample;
    // Samples are counted from 1 and element 0 is not read. The bound by the array size also
    // covers an empty sample, where last is -1 and nothing is drawn.
    const std::int32_t last = std::min<std::int32_t>(r.failureCount, static_cast<std::int32_t>(sample.size()) - 1);
    for (std::int32_t i = 1; i <= last; ++i) {
        // Plotting position of the i-th smallest value, so the sample must be in ascending order.
        // N counts all runs, not just failures: the first of 10 lies at 0.7 / 10.4 = 0.067.
        const float P = single((double(i) - 0.3) / (double(N) + 0.4));
        const float v = sample[static_cast<std::size_t>(i)];
        // Skipped points still use up their rank, so the others keep their probability. The test
        // on v keeps zero and negative values away from the logarithm.
        if (double(P) < double(m.pMin) - 0.00001 || double(P) > 0.9999 || !(v > 0) || v >= montecarlo::kRunOut)
            continue;
        s.circle(m.xOfValue(v), m.yOfProbability(P), 4, kPointOutline);
    }

    // 5. The fitted line.
    if (!noFit) {
        const double Tw = roundedArea(r);
        if (Tw != 0 && positiveFinite(r.cutValue)) {
            const float h = 0.0001f;
            // Ac is the running trapezoid sum of the density up to u, on the same step as
            // roundedArea so that Ac / Tw is a comparable share.
            double Ac = 0, previous = 0;
            bool first = true;
            for (float u = h; u <= 0.9f; u += h) {
                const double fu = fitDensity(r, u);
                Ac += (fu + previous) * h / 2;
                previous = fu;
                // For a Weibull fit the closed form replaces the sum in each pass, so no
                // integration error builds up at the low probabilities that this paper stretches.
                if (r.fitType == model::code(model::FitType::Weibull))
                    Ac = 1 - std::exp(-std::pow(double(u) / r.fitA, double(r.fitB)));
                const double x = x0 + (log10s(double(u) * r.cutValue * factor) - m.elo) * m.decadeWidth;
                // The fit describes the failures only, so its share is reduced to all runs here;
                // the non-positive results, which lie below the whole curve, are added afterwards.
                // With Ac / Tw = 0.5, failureFraction 0.8 and nonPositiveFraction 0.05, P is 0.45.
                const float share = single(Ac / Tw * r.failureFraction);
                if (share < m.pMin || Ac / Tw > 0.999 || !(x > x0))
                    continue;
                const double P = double(share) + r.nonPositiveFraction;
                if (!(P > 0 && P < 1) || !(Ac < Tw))
                    continue;
                const double y = m.yOfProbability(P);
                // lineTo continues from the current point, so the first accepted point must be set
                // with pset; otherwise a line would run in from whatever was drawn last.
                if (first) {
                    s.pset(x, y, kDarkBlue);
                    first = false;
                } else {
                    s.lineTo(x, y, kDarkBlue);
                }
            }
        }
    }

    // 6. Axis titles.
    s.font.size = 8 * l.k;
    s.font.bold = true;
    s.foreColour = kInk;
    if (lifeResult(st)) {
        printAt(s, (2 * x0 + 990) * 0.45, y0 - 20,
                " Life  T" + st.lifeUnitText.bracketed[static_cast<std::size_t>(st.uiState.lifeUnit)]);
        printAt(s, x0 - 70, y0 + 385, " P(T)");
    } else {
        printAt(s, (2 * x0 + 990) * 0.45, y0 - 20, " Crack size, a [" + st.units.lengthLabel + "]");
        printAt(s, x0 - 70, y0 + 385, "P(a)");
    }

    // 7.
    setVisibleResultControls(view);
    // Only the screen gets its normal weight back; on paper the font is still bold when this
    // returns.
    if (l.screen())
        s.font.bold = false;
    return m;
}

// The distribution diagram: density above, reliability below.
McsAxisMapping detail::distributionDiagram(model::ProgramState &st, DrawSurface &s, const PageLayout &l, float factor,
                                   const montecarlo::FitOutputs &fit, McsPageView &view)
{
    auto &r = st.mcsResults;
    // Only displayFactor is filled in. The origin 80, -190, the length 540 and the height 110 are
    // defaults of the mapping and are repeated as plain numbers below, so they must change
    // together. decadeWidth stays 0, which makes xOfValue useless for this diagram.
    McsAxisMapping m;
    m.displayFactor = factor;
    const std::int32_t N = r.sampleCount;
    // Stored before any drawing because the fitted reliability in step 10 multiplies by it. No
    // runs gives 0 instead of a division by zero.
    r.failureFraction = N > 0 ? single(double(fit.total) / double(N)) : 0.0f;
    setVisibleResultControls(view);
    const bool life = lifeResult(st);
    const float Cv = r.cutValue;
    const bool scaled = positiveFinite(Cv);
    // Divides by the range end, so it may be called only where scaled holds. The range end falls
    // on 620, half of it on 350.
    const auto xOf = [&](double v) { return 80 + 540 * v / Cv; };
    const std::string title = life ? "Life " + st.lifeUnitText.bracketed[static_cast<std::size_t>(st.uiState.lifeUnit)]
                                   : "Crack size, a [" + st.units.lengthLabel + "] ";
    // Ticks work in displayed units and bars in stored units; they match because both spread their
    // own range end over the same 540.
    const float V = single(double(Cv) * factor);
    const auto ticks = [&](double base, bool reliability) {
        s.font.size = 8 * l.k;
        const auto list =
            life ? LifeAxisTicks(V, reliability, platform::markLimit(s, platform::Axis::X))
                 : CrackAxisTicks(V, reliability, platform::markLimit(s, platform::Axis::X));
        for (const AxisTick &t : list) {
            s.line(t.x, base, t.x, base - t.length, kInk);
            if (!t.label.empty())
                printAt(s, t.x, base - t.length, t.label);
        }
    };

    // 1, 2. Density diagram axes and labels.
    s.font.size = 9 * l.k;
    s.foreColour = kInk;
    s.line(80, 90, 80, -30, kInk);
    s.lineTo(670, -30, kInk);
    geometry::DrawArrowXPos(s, 670, -30, kInk, 3);
    geometry::DrawArrowYPos(s, 80, 90, kInk, 3);
    if (life)
        printAt(s, 28, 70, "f(T)");
    else
        printAt(s, 25, 70, "f(a)");
    printAt(s, 380, -45, title);
    // 3, 4.
    ticks(-30, false);

    // 5. Histogram bars.
    s.fillStyle = platform::FillStyle::Solid;
    s.fillColour = st.colours.barFill;
    const int nc = fit.classCount;
    const float w = fit.width;
    if (scaled && fit.maxClassCount > 0) {
        // The fullest class is 110 high; with 22 samples in it, each sample adds 5.
        const double hB = 110.0 / fit.maxClassCount;
        for (int k = 1; k <= nc && k < model::kHistogramSlots; ++k) {
            // classBounds holds the upper edge of a class, so the bar reaches one class width to
            // the left. Classes count from 1.
            const double B = r.classBounds[static_cast<std::size_t>(k)];
            s.box(xOf(B), -30, xOf(B - w), -30 + hB * r.classCounts[static_cast<std::size_t>(k)], kPurple);
        }
    }

    // 6. Fitted density.
    const bool fitted = r.fitType != model::code(model::FitType::NoFit);
    if (fitted && scaled && w > 0 && fit.maxClassCount > 0) {
        const double Ir = roundedArea(r);
        // j becomes the position of the first sample at or beyond upperCut. If no sample reaches
        // it, j stays 0 and no curve is drawn.
        std::int32_t j = 0;
        for (std::size_t i = 1; i < r.sample.size(); ++i)
            if (!(r.sample[i] < r.upperCut)) {
                j = static_cast<std::int32_t>(i);
                break;
            }
        const double c = std::floor(double(r.upperCut) / w);
        if (Ir != 0 && j != 0 && c != 0) {
            // Scales the density by the average count per class, j / c, relative to the fullest
            // class. With j = 100, c = 10, a fullest class of 20 and Ir = 1, a density of 1 is
            // drawn 60 high.
            const double hF = 120.0 * j / (double(fit.maxClassCount) * c * Ir);
            s.pset(80, -30, kDarkBlue);
            const float h = 0.0001f;
            for (float u = h; u <= 0.999f; u += h)
                s.lineTo(80 + 540.0 * u, -30 + hF * fitDensity(r, u), kDarkBlue);
        }
    }

    // 7, 8. Reliability diagram axes and labels.
    s.font.size = 9 * l.k;
    s.line(80, -65, 80, -190, kInk);
    s.lineTo(670, -190, kInk);
    geometry::DrawArrowXPos(s, 670, -190, kInk, 3);
    geometry::DrawArrowYPos(s, 80, -65, kInk, 3);
    if (life)
        printAt(s, 25, -90, "R(T)");
    else
        printAt(s, 15, -90, "R(a)");
    printAt(s, 380, -205, title);
    ticks(-190, true);
    for (int i = 1, end = platform::markRowEnd(s, platform::Axis::Y, 1, 10); i <= end; ++i)
        s.line(80, -190 + 11 * i, 76, -190 + 11 * i, kInk);

    // 9. The reliability staircase.
    s.fillStyle = platform::FillStyle::Solid;
    s.fillColour = st.colours.barFill;
    if (scaled && N > 0 && nc >= 1) {
        const double hR = 110.0 / N;
        // Class 1 is the highest one, so the staircase is built from right to left. S starts with
        // that class plus the runs that are neither in fit.total nor non-positive: with N = 100,
        // total 80, 5 non-positive and 3 in class 1, S = 18 and the bar is 19.8 high.
        double S = double(r.classCounts[1]) + N - fit.total - r.nonPositiveCount;
        double xr = xOf(r.classBounds[1]);
        for (int k = 1; k <= nc && k < model::kHistogramSlots; ++k) {
            // The last class is drawn to the axis itself, so no gap is left at zero whatever its
            // lower edge.
            const double xl = k == nc ? 80.0 : xOf(double(r.classBounds[static_cast<std::size_t>(k)]) - w);
            s.box(xr, -190, xl, -190 + hR * S, kPurple);
            xr = xl;
            // The bar just drawn needed the count up to class k; the next class is added only now,
            // and only if its slot exists.
            if (k + 1 < model::kHistogramSlots)
                S += r.classCounts[static_cast<std::size_t>(k + 1)];
        }
    }

    // 10. Fitted reliability.
    if (fitted) {
        // At value 0 the reliability already lacks the non-positive results, so the curve starts
        // at 110 * (1 - npf). This needs no range end, since the curve runs over u alone.
        const double npf = r.nonPositiveFraction;
        s.pset(80, -190 + 110 - 110 * npf, kDarkBlue);
        double F = 0, previous = 0;
        const float h = 0.001f;
        for (float u = h; u <= 0.999f; u += h) {
            const double fu = fitDensity(r, u);
            F += (fu + previous) * 0.001 / 2;
            previous = fu;
            s.lineTo(80 + 540.0 * u, -190 + 110 - 110 * (npf + r.failureFraction * F), kDarkBlue);
        }
    }
    return m;
}

// v must be above 0 and in stored units, as displayFactor is applied here. With elo = 4 and
// decades 330 wide, a displayed value of 1E5 falls on -25 + 330 = 305.
double McsAxisMapping::xOfValue(double v) const
{
    return x0 + (log10s(v * displayFactor) - elo) * double(decadeWidth);
}

// p must lie strictly between 0 and 1. Weibull paper is linear in log10(ln(1 / (1 - p))): for p =
// 0.0001 that is about -4, which with four decades lands on y0.
double McsAxisMapping::yOfProbability(double p) const
{
    if (weibullPaper)
        return y0 + (log10s(std::log(1 / (1 - p))) + decades) * double(unit);
    return y0 + (montecarlo::NormalQuantile(single(p)) - z0) * double(unit);
}

std::vector<AxisTick> LifeAxisTicks(float V, bool reliability, int markLimit)
{
    std::vector<AxisTick> out;
    if (!positiveFinite(V))
        return out;
    // Splits V into mantissa and exponent. V = 3.2E6 gives ie = 6, m = 3.2 and K = 3, so the ticks
    // are 540 / 3.2 = 168.75 apart.
    const float e = single(log10s(V));
    const double ie = std::floor(double(e));
    const float m = single(std::pow(10.0, double(e) - ie));
    const int K = static_cast<int>(std::floor(m));
    const double s = 540.0 / m;
    // Short mantissas leave room for ten parts per step; from 5 on, five are used to keep the
    // minor ticks apart.
    const int d = K < 5 ? 10 : 5;
    for (int i = 0, end = platform::markLoopEnd(0, K, markLimit); i <= end; ++i) {
        AxisTick t{80 + s * i, 3.5, {}};
        if (i < K)
            t.label = " " + std::to_string(i) + " ";
        else
            t.label = fmt(K * std::pow(10.0, ie), reliability ? "0.0E+00" : "0.0#E+00 ");
        out.push_back(t);
    }
    for (int j = 1, end = platform::markLoopEnd(1, std::floor(double(m) * d), markLimit); j <= end; ++j)
        out.push_back({80 + j * s / d, reliability ? 2.0 : 2.5, {}});
    return out;
}

std::vector<AxisTick> CrackAxisTicks(float V, bool reliability, int markLimit)
{
    std::vector<AxisTick> out;
    if (!positiveFinite(V))
        return out;
    // Looks for a scale q that brings P = V * q into 5 to 10, the number of main steps. V = 12
    // goes 120, 24, 12, 6 and ends with q = 0.5, a tick every 2 units. g collects the tens
    // multiplied in for small ranges.
    double q = 10, g = 1, P = 0;
    for (int guard = 0; guard < 200; ++guard) {
        P = double(V) * q;
        if (P < 5) {
            q *= 10;
            g *= 10;
        } else if (P > 50)
            q /= 5;
        else if (P > 10)
            q /= 2;
        else
            break;
    }
    const double minor = reliability ? 2.0 : 2.5;
    // When a main step spans more than one whole unit, each unit gets a minor tick as well. For V
    // = 12 these are 12 steps of 45.
    if (q < 1 && g == 1) {
        const int units = platform::markLoopEnd(0, std::floor(P / q), markLimit);
        for (int j = 0; j <= units; ++j)
            out.push_back({80 + 540 * q * j / P, minor, {}});
    }
    const float lq = single(std::log10(q));
    const double r = lq == std::floor(lq) ? 1 / q : 1.0;
    const int top = static_cast<int>(std::floor(P + 0.001));
    const int whole = static_cast<int>(std::floor(P));
    for (int i = 0, end = platform::markLoopEnd(0, top, markLimit); i <= end; ++i) {
        AxisTick t{80 + 540 * i / P, 3.5, {}};
        // As on the life axis, only the end of the row shows the exponent. V = 0.03 gives q = 250
        // and g = 100, so the labels run 0.0, 0.4, 0.8 up to 2.4 and end with 2.8E-02.
        if (i < whole)
            t.label = fmt(i * g / (r * q), "0.0");
        else
            t.label = fmt(std::floor(double(V) * q) / q, "0.0E+00");
        out.push_back(t);
    }
    return out;
}

} // namespace zemlo::results
