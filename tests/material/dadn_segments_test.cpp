// The da/dN segments: the transition rule against published two-stage
// laws, the check a run makes before it starts, the continuity check, and
// the segment labels.
#include "material/dadn_segments.h"
#include "material_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::material;
using namespace zemlo::material::testing;
using model::GrowthLaw;
using model::int16;

namespace {

const std::string kOrderMessage = std::string("Check/change parameters C & n for all segments.") + '\r' +
                                  "Next transition Ktr should be greater than the previous Ktr (or Kth).";

// The two-stage law of steels in air (da/dN in mm/cycle, ΔK in N/mm^3/2):
// the mean curve, and the mean plus two standard deviations, with the
// published transitions between the stages.
struct TwoStage {
    double cA;
    float nA;
    double cB;
    float nB;
    double published;
};

TEST(SegmentTransition, PublishedTwoStageLawsMeetAtTheirPublishedTransitions)
{
    const TwoStage laws[] = {{4.80e-18, 5.10f, 5.86e-13, 2.88f, 196.0}, {2.10e-17, 5.10f, 1.29e-12, 2.88f, 144.0}};
    for (const TwoStage &l : laws) {
        const auto power = segmentTransition(GrowthLaw::TwoParam, l.cA, l.nA, l.cB, l.nB);
        const auto log = segmentTransition(GrowthLaw::Custom, l.cA, l.nA, l.cB, l.nB);
        ASSERT_TRUE(power && log);
        EXPECT_NEAR(*power, l.published, 0.005 * l.published);
        // Both forms give the same single.
        EXPECT_FLOAT_EQ(*power, *log);
        EXPECT_NEAR(transitionPowerForm(l.cA, l.nA, l.cB, l.nB), transitionLogForm(l.cA, l.nA, l.cB, l.nB),
                    1e-9 * l.published);
    }
}

TEST(SegmentTransition, PairsThatCannotMeetAreReportedNotComputed)
{
    EXPECT_FALSE(segmentTransition(GrowthLaw::Custom, 6.9e-12, 3.0f, 5e-12, 3.0f));  // equal slopes
    EXPECT_FALSE(segmentTransition(GrowthLaw::Custom, 0.0, 3.0f, 5e-12, 3.2f));      // no lower C
    EXPECT_FALSE(segmentTransition(GrowthLaw::TwoParam, 6.9e-12, 3.0f, 0.0, 3.2f));  // no upper C
    EXPECT_FALSE(segmentTransition(GrowthLaw::Custom, 1e-6, 3.0f, 1e-30, 3.0001f));  // beyond a single
}

// Check_dN on three arrays of the current material, with the messages it shows.
struct Check : MaterialFixture {
    int16 cg = 3, err = 0;
    void run(int law = GrowthLaw::Custom)
    {
        auto &g = state.daDnSegments;
        checkDN(law, cg, g.c, g.n, g.ktr, g.gamma, err);
    }
    int orderMessages() const
    {
        int k = 0;
        for (const auto &m : desktop.messages)
            k += m.text == kOrderMessage && m.title == "da/dN Data" && m.icon == platform::Icon::Error;
        return k;
    }
};

TEST(CheckDN, DefaultCurveGetsItsTransitionsWithoutAMessage)
{
    Check c;
    c.run();
    const auto &g = c.state.daDnSegments;
    EXPECT_NEAR(g.ktr[2], 14.00, 0.01);
    EXPECT_NEAR(g.ktr[3], 24.16, 0.01);
    EXPECT_EQ(g.ktr[1], 4.0f);
    EXPECT_EQ(c.cg, 3);
    EXPECT_EQ(c.err, 0);
    EXPECT_TRUE(c.desktop.messages.empty());
}

TEST(CheckDN, SegmentWithTheSlopeOfTheOneBelowIsDroppedAndReported)
{
    Check c;
    auto &g = c.state.daDnSegments;
    g.n[3] = 3.2f;
    c.run();
    EXPECT_EQ(c.cg, 2);
    EXPECT_EQ(g.c[3], 0.0);
    EXPECT_EQ(g.n[3], 0.0f);
    EXPECT_EQ(g.ktr[3], 0.0f);
    EXPECT_EQ(g.gamma[3], 0.0f);
    EXPECT_NEAR(g.ktr[2], 14.00, 0.01);
    EXPECT_EQ(c.err, 0);
    ASSERT_EQ(c.desktop.messages.size(), 1u);
    EXPECT_EQ(c.desktop.messages[0].text, "The da/dN-curve consists of 2 segments.");
    EXPECT_EQ(c.desktop.messages[0].title, "da/dN Data");
    EXPECT_EQ(c.desktop.messages[0].icon, platform::Icon::Information);
}

TEST(CheckDN, FallingTransitionsAreReportedOncePerPairAndTheFlagStays)
{
    // n(3) = 3.1: segment 3 meets segment 2 near 0.041, below 14.
    Check c;
    c.state.daDnSegments.n[3] = 3.1f;
    c.run();
    EXPECT_NEAR(c.state.daDnSegments.ktr[3], 0.041, 0.001);
    EXPECT_EQ(c.err, 1);
    EXPECT_EQ(c.orderMessages(), 1);
    EXPECT_EQ(c.desktop.messages.size(), 1u);
    EXPECT_EQ(c.cg, 3);

    // A threshold above the first transition, with a second pair out of
    // order too: one message for each.
    Check both;
    both.state.daDnSegments.n[3] = 3.1f;
    both.state.daDnSegments.ktr[1] = 20.0f;
    both.run();
    EXPECT_EQ(both.orderMessages(), 2);

    // The flag is the caller's to clear: a sound curve leaves a 1 as it is.
    Check sound;
    sound.err = 1;
    sound.run();
    EXPECT_EQ(sound.err, 1);
    EXPECT_TRUE(sound.desktop.messages.empty());
}

TEST(CheckDN, ThresholdAgainstTheFirstTransition)
{
    struct Case {
        bool atTransition;
        float kth;
        int messages;
    };
    for (const Case k : {Case{false, 20.0f, 1}, Case{true, 0.0f, 0}}) {
        Check c;
        c.cg = 2;
        auto &g = c.state.daDnSegments;
        const float first = *segmentTransition(GrowthLaw::Custom, g.c[1], g.n[1], g.c[2], g.n[2]);
        g.ktr[1] = k.atTransition ? first : k.kth; // equal bounds pass
        c.run();
        EXPECT_EQ(c.orderMessages(), k.messages) << k.kth;
        EXPECT_EQ(c.err, k.messages);
    }
}

TEST(CheckDN, SegmentMovedDownIsJoinedToTheOneBelowBeforeItsPairIsCompared)
{
    // Segment 2 copied from 1 (same n), then only its C changed.
    Check c;
    auto &g = c.state.daDnSegments;
    g.c = {0, 6.9e-12, 5e-12, 2.96e-12, 0};
    g.n = {0, 3.0f, 3.0f, 3.3f, 0};
    g.ktr = {0, 4.0f, 4.0f, 24.0f, 0};
    c.run();
    EXPECT_EQ(c.cg, 2);
    // Where 6.9E-12·K^3 = 2.96E-12·K^3.3: K = (6.9/2.96)^(1/0.3) ≈ 16.8.
    EXPECT_NEAR(g.ktr[2], std::pow(6.9 / 2.96, 1 / 0.3), 0.01);
    EXPECT_NEAR(g.ktr[2], 16.8, 0.05);
    EXPECT_EQ(g.c[2], 2.96e-12);
    EXPECT_EQ(c.orderMessages(), 0);
    ASSERT_EQ(c.desktop.messages.size(), 1u);
    EXPECT_EQ(c.desktop.messages[0].text, "The da/dN-curve consists of 2 segments.");
}

TEST(CheckDN, DegenerateSegmentsOfEveryKindAreDropped)
{
    // An exponent of 0, a C of 0 above a filled segment, and two drops in a row.
    Check zeroN;
    zeroN.state.daDnSegments.n[3] = 0.0f;
    zeroN.run();
    EXPECT_EQ(zeroN.cg, 2);

    Check zeroC;
    zeroC.state.daDnSegments.c[3] = 0.0;
    zeroC.run();
    EXPECT_EQ(zeroC.cg, 2);

    Check twice;
    auto &g = twice.state.daDnSegments;
    twice.cg = 4;
    g.c = {0, 6.9e-12, 6e-12, 5e-12, 2.96e-12};
    g.n = {0, 3.0f, 3.0f, 3.0f, 3.3f};
    g.ktr = {0, 4.0f, 4.0f, 4.0f, 4.0f};
    twice.run();
    EXPECT_EQ(twice.cg, 2);
    EXPECT_NEAR(g.ktr[2], 16.8, 0.05);
    EXPECT_EQ(twice.err, 0);
    EXPECT_EQ(twice.desktop.messages.size(), 1u);

    // A curve of one segment, or one whose first C is 0, is left alone.
    Check single;
    single.cg = 1;
    single.run();
    EXPECT_EQ(single.cg, 1);
    EXPECT_TRUE(single.desktop.messages.empty());
}

TEST(CheckDN, CurrentMaterialCheckTellsTheRunOfAnError)
{
    Check c;
    c.state.analysisOptions.law = GrowthLaw::Custom;
    EXPECT_EQ(checkDaDnSegments(c.state), 0);
    c.state.daDnSegments.n[3] = 3.1f;
    EXPECT_EQ(checkDaDnSegments(c.state), 1);
}

TEST(CheckContDN, JumpsAtATransitionAreCountedAndTheFirstIsShown)
{
    Check c;
    auto &g = c.state.daDnSegments;
    // Transitions where the segments meet: continuous.
    c.run();
    int16 d = 0, cg = 3;
    checkContDN(c.state, c.view, c.picture, cg, g.c, g.n, g.ktr, d);
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(c.desktop.messages.empty());

    // The bound of segment 3 moved far below the meeting point, and a
    // transition of 1 that makes the ratio undefined: two faults.
    g.ktr[2] = 1.0f;
    g.ktr[3] = 100.0f;
    checkContDN(c.state, c.view, c.picture, cg, g.c, g.n, g.ktr, d);
    EXPECT_EQ(d, 2);
    ASSERT_EQ(c.desktop.messages.size(), 2u);
    EXPECT_EQ(c.desktop.messages[0].text, "The da/dN-curve is not continuous at segment No. 2.");
    EXPECT_EQ(c.desktop.messages[1].text, "The da/dN-curve is not continuous at segment No. 3.");
    EXPECT_EQ(c.state.daDnSegments.shown, 2);
    EXPECT_EQ(c.view.text("dN_CGlaw", 0), "2");

    // The two-parameter law is not checked.
    c.state.analysisOptions.law = GrowthLaw::TwoParam;
    d = 0;
    checkContDN(c.state, c.view, c.picture, cg, g.c, g.n, g.ktr, d);
    EXPECT_EQ(d, 0);
}

// The segment labels on a keyboard material of the custom law.
struct Labels : MaterialFixture {
    Labels()
    {
        state.analysisOptions.law = GrowthLaw::Custom;
        auto &g = state.daDnSegments;
        g.count = 2;
        g.c[3] = 0;
        g.n[3] = 0;
        g.ktr[3] = 0;
        view.at("dN_CGlaw", 1).text = "of 2";
    }
    void click(int index, int button) { segmentLabelMouseDown(state, view, picture, index, button); }
};

TEST(SegmentLabels, AddedSegmentIsFilledWhenSteppedOnto)
{
    Labels l;
    auto &g = l.state.daDnSegments;
    l.click(1, 1);
    EXPECT_EQ(g.count, 3);
    EXPECT_EQ(l.view.text("dN_CGlaw", 1), "of 3");
    l.click(0, 1);
    EXPECT_EQ(g.shown, 2);
    EXPECT_EQ(l.view.text("dN_CGlaw", 0), "2");
    l.click(0, 1);
    EXPECT_EQ(g.shown, 3);
    EXPECT_EQ(g.c[3], g.c[2]);
    EXPECT_EQ(g.n[3], g.n[2]);
    EXPECT_EQ(g.ktr[3], g.ktr[2]);
    EXPECT_EQ(g.gamma[3], g.gamma[2]);
    EXPECT_EQ(l.view.focus, "Pic_dN");
    // The boxes show the new segment.
    EXPECT_EQ(l.view.text("dNnt"), "3.2");
    // A right click steps back; a filled segment is not copied over, and a
    // left click first joins the segments above the shown one anew.
    g.c[3] = 2.96e-12;
    g.n[3] = 3.3f;
    l.click(0, 2);
    EXPECT_EQ(g.shown, 2);
    l.click(0, 1);
    EXPECT_EQ(g.n[3], 3.3f);
    EXPECT_NEAR(g.ktr[3], 24.16, 0.01);
    EXPECT_TRUE(l.desktop.messages.empty());
}

TEST(SegmentLabels, CountStaysWithinOneAndFour)
{
    Labels l;
    auto &g = l.state.daDnSegments;
    for (int i = 0; i < 4; ++i)
        l.click(1, 1);
    EXPECT_EQ(g.count, 4);
    EXPECT_EQ(l.view.text("dN_CGlaw", 1), "of 4");
    for (int i = 0; i < 5; ++i)
        l.click(1, 2);
    EXPECT_EQ(g.count, 1);
    EXPECT_EQ(l.view.text("dN_CGlaw", 1), "of 1");

    // Removing the segment shown shows the one below it.
    Labels m;
    m.click(0, 1);
    ASSERT_EQ(m.state.daDnSegments.shown, 2);
    m.click(1, 2);
    EXPECT_EQ(m.state.daDnSegments.count, 1);
    EXPECT_EQ(m.state.daDnSegments.shown, 1);
    EXPECT_EQ(m.view.text("dN_CGlaw", 0), "1");

    // Only the multi-segment laws add segments.
    Labels paris;
    paris.state.analysisOptions.law = GrowthLaw::Paris;
    paris.click(1, 1);
    EXPECT_EQ(paris.state.daDnSegments.count, 2);
}

TEST(SegmentLabels, DatabaseMaterialStepsButKeepsItsCount)
{
    Labels l;
    auto &g = l.state.daDnSegments;
    l.state.materialData.source = model::DataSource::Database;
    l.click(1, 1);
    l.click(1, 2);
    EXPECT_EQ(g.count, 2);
    EXPECT_EQ(l.view.text("dN_CGlaw", 1), "of 2");
    l.click(0, 1);
    EXPECT_EQ(g.shown, 2);
    l.click(0, 1); // up to the count only
    EXPECT_EQ(g.shown, 2);
    EXPECT_EQ(g.c[3], 0.0); // and nothing is copied
    l.click(0, 4);          // any other button steps back
    EXPECT_EQ(g.shown, 1);
    EXPECT_TRUE(l.desktop.messages.empty());
}

TEST(SegmentLabels, DuringARunTheyOnlyBeep)
{
    Labels l;
    l.state.runState.paused = true;
    l.click(1, 1);
    l.click(0, 1);
    EXPECT_EQ(l.state.daDnSegments.count, 2);
    EXPECT_EQ(l.state.daDnSegments.shown, 1);
    EXPECT_EQ(l.desktop.beeps, 2);
    EXPECT_EQ(l.view.focus, "");
}

} // namespace
