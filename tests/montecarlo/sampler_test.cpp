// Random streams, antithetic pairs, the inverse-distribution sampler with its
// correction and truncation, and the sort of the sample.
#include "montecarlo/sampler.h"

#include "montecarlo/distributions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zemlo::montecarlo {
namespace {

using model::RandomVars;

// A stream state whose next uniform number is u.
double stateBefore(double u) { return u * kStreamModulus / kStreamMultiplier; }

// Sets up variable v for a draw. Clearing lastUniform means no antithetic partner is pending, so
// the next RandomSample takes a fresh number from the stream; without this, a second define in the
// same test would inherit half a pair.
void define(RandomVars &vars, int v, float a, float b, float cov, float xMin, float xMax) {
    vars.a[v] = a;
    vars.b[v] = b;
    vars.cov[v] = cov;
    vars.xMin[v] = xMin;
    vars.xMax[v] = xMax;
    vars.lastUniform[v] = 0.0f;
}

// With a start of 0 the seeds are the fixed ones. The offset is added to the seed itself, so the
// same offset reproduces the same run.
TEST(RandomStreams, FirstNumbersOfTheFixedSeeds) {
    model::McsSeeds seeds;
    SeedStreams(seeds, 0.0f);
    EXPECT_EQ(seeds.c, 12665343.453546);
    EXPECT_EQ(seeds.stressScale, 17423431.453546);
    const double n[] = {0.7147793, 0.2950480, 0.8721479};
    for (double expected : n) EXPECT_NEAR(NextUniform(seeds.n), expected, 5e-8);
    const double kc[] = {0.2975859, 0.5262438, 0.5795125};
    for (double expected : kc) EXPECT_NEAR(NextUniform(seeds.kc), expected, 5e-8);

    SeedStreams(seeds, 312.5f); // random start shifts every seed
    EXPECT_EQ(seeds.kth, 3211233.55 + 312.5);
    // Comparing addresses proves that StreamState returns a reference into the seeds, so a draw
    // through it advances the stored stream. Variables are numbered up to 9, hence the error for
    // 10.
    EXPECT_EQ(&StreamState(seeds, 8), &seeds.aspectRatio);
    EXPECT_THROW(StreamState(seeds, 10), platform::RuntimeError);
}

// The state is a double and keeps its fraction: 3 x 2^31 + 12.25 leaves 12.25, a value below the
// modulus is unchanged, and the modulus itself gives 0.
TEST(RandomStreams, ModuloTwoToThe31) {
    EXPECT_EQ(NextUniformMod(2147483648.0 * 3 + 12.25), 12.25);
    EXPECT_EQ(NextUniformMod(5.5), 5.5);
    EXPECT_EQ(NextUniformMod(2147483648.0), 0.0);
}

TEST(RandomSample, AntitheticPairsFromTheStream) {
    // A uniform factor on [0, 1] returns the uniform number itself.
    RandomVars vars;
    define(vars, 2, 1.0f, 0.0f, 0.1f, 0.0f, 1.0f);
    model::McsSeeds seeds;
    SeedStreams(seeds, 0.0f);
    // Only the first, third and fifth draws consume stream numbers. The second is 1 - 0.7147793 =
    // 0.2852207 and the fourth 1 - 0.2950480 = 0.7049520.
    const double expected[] = {0.7147793, 0.2852207, 0.2950480, 0.7049520, 0.8721479};
    for (double u : expected) EXPECT_NEAR(RandomSample(vars, 5, 2, seeds.n), u, 1e-7);
    EXPECT_NEAR(vars.lastUniform[2], 0.8721479f, 1e-7f); // its partner is still due

    // Uniform on 0.8 to 1.2 with u = 0.25.
    define(vars, 9, 1.0f, 0.0f, 0.1f, 0.8f, 1.2f);
    // The draw is Xmin + u (Xmax - Xmin) = 0.8 + 0.25 x 0.4 = 0.9.
    double state = stateBefore(0.25);
    EXPECT_NEAR(RandomSample(vars, 5, 9, state), 0.9, 1e-7);
}

TEST(RandomSample, NormalDeviateOfTheSampler) {
    // The tolerance is far smaller than the offset from 0, so replacing the approximation by an
    // exact quantile fails here. Sample values elsewhere in these tests depend on this
    // approximation.
    EXPECT_NEAR(SamplerNormalDeviate(0.5), -0.0000034, 5e-8); // not exactly 0
    EXPECT_NEAR(SamplerNormalDeviate(0.975), 1.96045, 1e-5);  // exact 1.95996
    EXPECT_NEAR(SamplerNormalDeviate(0.025), -1.96045, 1e-5);
}

TEST(RandomSample, CorrectedNormalFactorAndRejection) {
    RandomVars vars;
    // With cov 0.1 the corrected parameters are 1/1.0175 = 0.982801 and 0.1 x 0.985 = 0.0985. For
    // u = 0.9, w = 1.280125 and x = (0.982801 + 0.0985 x 1.280125) x 1.1 = 1.219783.
    define(vars, 3, 1.0f, 0.1f, 0.1f, 0.0f, 2.0f);
    double state = stateBefore(0.9);
    EXPECT_NEAR(RandomSample(vars, 1, 3, state), 1.2197827, 2e-7);

    // The same u rejected by Xmax = 1.2: the stream advances past one number
    // and the next candidate is made from 1 - u = 0.1 (w = -1.280125):
    // (1/1.0175 - 0.0985 x 1.280125) x 1.1 = 0.942380.
    define(vars, 3, 1.0f, 0.1f, 0.1f, 0.0f, 1.2f);
    state = stateBefore(0.9);
    // Replays the stream on a copy: the first step yields the rejected 0.9, the second is the
    // number passed over, so the call must leave its state two steps on.
    double stream = state;
    NextUniform(stream);
    NextUniform(stream);
    EXPECT_NEAR(RandomSample(vars, 1, 3, state), 0.942380, 2e-6);
    EXPECT_EQ(state, stream);
    EXPECT_EQ(vars.lastUniform[3], 0.0f); // the pair is used up

    // A rejected partner starts a new pair with the stream's next number.
    define(vars, 3, 1.0f, 0.1f, 0.1f, 1.0f, 2.0f);
    state = stateBefore(0.9);
    EXPECT_NEAR(RandomSample(vars, 1, 3, state), 1.2197827, 2e-7); // u = 0.9
    stream = state;
    const double u2 = NextUniform(stream);
    // Keeps the expected state valid: at u = 0.25, w is about -0.674 and x about 1.008, just above
    // Xmin. A smaller u2 could be rejected too, and the stream would then move further.
    ASSERT_GT(u2, 0.25); // a number whose own candidate is above Xmin = 1
    // 1 - 0.9 gives 0.94, rejected by Xmin = 1; u2 starts a new pair.
    const double x = RandomSample(vars, 1, 3, state);
    // The new pair has given only its first member, so u2 stays stored for the partner.
    EXPECT_EQ(vars.lastUniform[3], static_cast<float>(u2));
    EXPECT_EQ(state, stream);
    EXPECT_GE(x, 1.0);
}

// Rejection alone would repeat forever when no candidate can fall within the limits, so the
// sampler has to give up with an error that names the variable.
TEST(RandomSample, UnreachableLimitsEndWithAnError) {
    struct Case {
        std::int16_t type;
        float a, b, cov, xMin, xMax;
    };
    // In the first case x = 3 needs w of about 17.7, which no practical draw reaches. In the
    // fourth the corrected shift is 0.8 - 0.2 x 0.2 = 0.76, above Xmax = 0.5.
    const Case cases[] = {
        {1, 1.0f, 0.1f, 0.1f, 3.0f, 3.0f},         // Xmin = Xmax, far out
        {3, 1.0434f, 12.06f, 0.1f, 1.0f, 1.0f},    // Xmin = Xmax
        {3, 1.0434f, 12.06f, 0.1f, -2.0f, -1.0f},  // outside the support
        {4, 0.8f, 5.0f, 0.2f, 0.1f, 0.5f},         // below the shift
        {5, 1.0f, 0.1f, 0.1f, 1.2f, 0.8f},         // Xmin above Xmax
    };
    for (const auto &c : cases) {
        RandomVars vars;
        define(vars, 4, c.a, c.b, c.cov, c.xMin, c.xMax);
        double state = FixedSeed(4);
        try {
            RandomSample(vars, c.type, 4, state);
            // Reached only if a sample came back. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "type " << c.type << " gave a sample";
        } catch (const SamplingRangeError &e) {
            EXPECT_EQ(e.variable(), 4);
            EXPECT_NE(std::string(e.what()).find("threshold"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Xmin"), std::string::npos) << e.what();
        }
    }
    // A narrow range that samples can reach is still served.
    RandomVars vars;
    // These limits correspond to w between about 2.02 and 2.11, roughly one candidate in 230, so
    // the give-up rule must tolerate long runs of rejections.
    define(vars, 4, 1.0f, 0.1f, 0.1f, 1.30f, 1.31f);
    double state = FixedSeed(4);
    const double x = RandomSample(vars, 1, 4, state);
    EXPECT_GE(x, 1.30f);
    EXPECT_LE(x, 1.31f);
}

struct Moments {
    double mean;
    double cov;
    double median;
    double pairCorrelation; // between the two members of each antithetic pair
};

// Draws one long sample from a fixed seed, so the moments are repeatable and the tolerances cannot
// fail by chance. Values are rounded to float before the statistics are taken.
Moments drawMany(std::int16_t type, const model::DistrDialog &d, float cov, float xMin, float xMax) {
    RandomVars vars;
    define(vars, 7, d.a, d.b, cov, xMin, xMax);
    double state = FixedSeed(7);
    const int count = 100000;
    std::vector<double> x(count);
    for (auto &v : x) v = static_cast<float>(RandomSample(vars, type, 7, state));
    double sum = 0.0;
    for (double v : x) sum += v;
    const double mean = sum / count;
    double ss = 0.0;
    for (double v : x) ss += (v - mean) * (v - mean);
    const double sd = std::sqrt(ss / count);
    double sxy = 0.0;
    // Takes draws 0 and 1, 2 and 3 and so on as pairs. This holds only while no candidate is
    // rejected, since a rejection shifts the pairing; the callers therefore pass limits that do
    // not cut the distribution noticeably.
    for (int i = 0; i + 1 < count; i += 2) sxy += (x[i] - mean) * (x[i + 1] - mean);
    // Works on a copy because nth_element reorders the values, while the pair sum depends on the
    // order of drawing.
    std::vector<double> sorted = x;
    std::nth_element(sorted.begin(), sorted.begin() + count / 2, sorted.end());
    return {mean, sd / mean, sorted[count / 2], sxy / (count / 2) / (sd * sd)};
}

TEST(RandomSample, MomentsOfEachTypeFollowTheCorrectedParameters) {
    const float c = 0.1f;
    model::DistrDialog d;
    {
        StdDistrParams(d, 1, c);
        const Moments m = drawMany(1, d, c, -1e30f, 1e30f);
        // Rounded to float like the stored parameters. The expected coefficient of variation is
        // 0.0985 / 0.982801 = 0.1002; the common factor 1 + c cancels out of it.
        const double a1 = static_cast<float>(1.0 / (1.0 + 0.175 * c));
        const double b1 = static_cast<float>(0.1 * (1.0 - 0.15 * c));
        EXPECT_NEAR(m.mean, 1.081, 1e-3);                 // (1 + c) / (1 + 0.175 c)
        EXPECT_NEAR(m.mean, a1 * 1.1, 1e-3);
        EXPECT_NEAR(m.cov, b1 / a1, 0.02 * b1 / a1);
        EXPECT_LT(m.pairCorrelation, -0.99);              // u and 1 - u mirror each other
    }
    {
        StdDistrParams(d, 2, c);
        const Moments m = drawMany(2, d, c, 0.0f, 1e30f);
        const double a1 = d.a - 0.1 * c;
        const double b1 = d.b / (1.0 - 0.2 * c);
        // The median, exp(a1 + d.b), has no b1 squared term, so it checks the location apart from
        // the spread.
        EXPECT_NEAR(m.median, 1.088, 2e-3);
        EXPECT_NEAR(m.mean, std::exp(a1 + d.b + b1 * b1 / 2.0), 2e-3);
        EXPECT_NEAR(m.cov, std::sqrt(std::exp(b1 * b1) - 1.0), 0.02 * b1);
        EXPECT_LT(m.pairCorrelation, -0.9);
    }
    {
        StdDistrParams(d, 3, c);
        const Moments m = drawMany(3, d, c, 0.0f, 1e30f);
        const double b1 = d.b * (1.0 - 0.15 * c);
        const double g1 = std::tgamma(1.0 + 1.0 / b1);
        const double g2 = std::tgamma(1.0 + 2.0 / b1);
        EXPECT_NEAR(m.mean, d.a * g1, 2e-3);
        EXPECT_NEAR(m.cov, std::sqrt(g2 / (g1 * g1) - 1.0), 0.02 * 0.1);
        EXPECT_LT(m.pairCorrelation, -0.8);
    }
    {
        StdDistrParams(d, 4, 0.2f);
        const Moments m = drawMany(4, d, 0.2f, 0.0f, 1e30f);
        const double a1 = d.a - 0.2 * 0.2;
        const double b1 = d.b * (1.0 - 0.5 * 0.2);
        EXPECT_NEAR(m.mean, a1 + 1.0 / b1, 2e-3);
        EXPECT_NEAR(m.cov, (1.0 / b1) / (a1 + 1.0 / b1), 0.02 * 0.2);
        // Skewed distributions do not mirror u and 1 - u symmetrically, so the bound is looser
        // than for the normal. For an exponential the exact pair correlation is 1 - pi^2/6, about
        // -0.645.
        EXPECT_LT(m.pairCorrelation, -0.5);
    }
    {
        StdDistrParams(d, 5, c);
        const Moments m = drawMany(5, d, c, 0.8f, 1.2f);
        // The expected values come from the limits alone: mean (0.8 + 1.2) / 2 and standard
        // deviation 0.4 / sqrt(12) = 0.1155.
        EXPECT_NEAR(m.mean, 1.0, 2e-3);
        EXPECT_NEAR(m.cov, 0.4 / std::sqrt(12.0), 0.02 * 0.1155);
        EXPECT_LT(m.pairCorrelation, -0.99);
    }
}

TEST(RandomSample, TruncatedDrawsStayWithinTheLimits) {
    model::DistrDialog d;
    StdDistrParams(d, 3, 0.1f);
    DistrPlotRange(d, 3);
    RandomVars vars;
    define(vars, 6, d.a, d.b, 0.1f, 0.9f, d.xMax);
    double state = FixedSeed(6);
    for (int i = 0; i < 10000; ++i) {
        const double x = RandomSample(vars, 3, 6, state);
        // The limit is compared as the float it is stored as. 0.9f lies slightly below 0.9, so a
        // double literal could refuse a valid draw.
        ASSERT_GE(x, 0.9f);
        ASSERT_LE(x, d.xMax);
    }
}

// Samples are counted from 1, so a sample of n values needs n + 1 elements.
TEST(ShellSortSample, SortsElementsOneToN) {
    std::vector<float> a{0.0f, 3.0f, 1.0f, 2.0f, 1.0f};
    ShellSortSample(a, 4);
    EXPECT_EQ(a, (std::vector<float>{0.0f, 1.0f, 1.0f, 2.0f, 3.0f}));

    std::vector<float> one{7.0f, 5.0f, 4.0f};
    ShellSortSample(one, 1);
    ShellSortSample(one, 0);
    EXPECT_EQ(one, (std::vector<float>{7.0f, 5.0f, 4.0f}));

    // A sample with run-outs and zeros; element 0 and those past n stay put.
    std::vector<float> sample{-5.0f};
    model::McsSeeds seeds;
    SeedStreams(seeds, 0.0f);
    for (int i = 0; i < 999; ++i) {
        const double u = NextUniform(seeds.c);
        // Produces many equal zeros and run-outs, so the sort also has to cope with long stretches
        // of duplicates.
        sample.push_back(u < 0.1 ? 0.0f : u > 0.9 ? 1e30f : static_cast<float>(u * 1e5));
    }
    // Smaller than the values being sorted, so it would move to the front if the sort reached past
    // element 999.
    sample.push_back(-1.0f);
    std::vector<float> expected = sample;
    std::sort(expected.begin() + 1, expected.end() - 1);
    ShellSortSample(sample, 999);
    EXPECT_EQ(sample, expected);

    // Three elements hold a sample of at most two; n = 3 would address element 3, past the end.
    EXPECT_THROW(ShellSortSample(one, 3), platform::RuntimeError);
}

} // namespace
} // namespace zemlo::montecarlo
