// The seven boxes of the fatigue-data pane: the values they accept and
// refuse, the focus and arrow rules, what a box changes beside its value,
// and the withdrawal of the shown result.
#include "material/dadn_diagram.h"
#include "material/dadn_segments.h"
#include "material/fatigue_entry.h"
#include "material_fixture.h"
#include "platform/numbers/numtext.h"
#include "units/units.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::material;
using namespace zemlo::material::testing;
using model::GrowthLaw;
using B = FatigueBox;

namespace {

// Text colour of a box while it is being edited. The focus tests look for it to tell whether an
// edit began.
constexpr int kMagenta = 0xFF00FF;

// The fatigue pane drawn, with a result on the screen.
struct FatiguePane : MaterialFixture {
    // Drawing here gives each test filled boxes. A test that changes the units, the law or the
    // shown segment afterwards has to call redraw() again, or its boxes keep the old texts.
    FatiguePane() { redraw(); }
    // Draws first, then puts each control into the state opposite to the one an accepted entry
    // should leave, so that a withdrawal shows up as a change.
    void redraw()
    {
        drawDaDnDiagram(state, picture, view);
        view.at("Result").visible = true;
        view.at("Crack_ac", 1).visible = true;
        view.at("CrackACR", 0).visible = true;
        view.at("CrackACR", 1).visible = true;
        // A marker that no number formatting can produce: if it is still there after an entry, the
        // final box was not rewritten.
        view.at("Crack_aT", 1).text = "result";
        // Run starts disabled, so finding it enabled after an entry proves that leaving the box
        // switched it on.
        view.at("mnu_main", 3).enabled = false;
        view.at("mnu_form").enabled = true;
        view.at("mnu_prnsum").enabled = true;
        state.inputState.loadingReady = true;
    }
    // One whole visit to a box: focus in, text replaced, focus out. The text is set after the
    // GotFocus call and whatever its outcome, so LostFocus runs even where the edit was turned
    // away; the paused-run test depends on this.
    FatigueLeave enter(B box, const std::string &text)
    {
        fatigueGotFocus(state, view, box);
        view.at(fatigueBoxName(box)).text = text;
        return fatigueLostFocus(state, view, picture, box);
    }
    std::string box(B b) { return view.text(fatigueBoxName(b)); }
};

// One row of the bounds table. For an accepted row message and title stay empty and are not
// compared. boxAfter is the reformatted number after an acceptance and mostly the raw typed text
// after a refusal; E instead gets its old value back.
struct FatigueCase {
    B box;
    const char *typed;
    bool accepted;
    const char *message; // of the refusal
    const char *title;
    const char *boxAfter;
};

// Reads the value behind a box, for comparing before and after an entry. C, Kth and n come from
// segment 1, so it fits only panes that show that segment. Widening a float to double is exact, so
// the results can be compared with EXPECT_EQ.
double stored(const model::ProgramState &s, B box)
{
    switch (box) {
    case B::Modulus: return s.materialData.youngsModulus;
    case B::Gamma: return s.materialData.gamma;
    case B::C: return s.daDnSegments.c[1];
    case B::Kc: return s.nominal.kc;
    case B::Kth: return s.daDnSegments.ktr[1];
    case B::N: return s.daDnSegments.n[1];
    case B::R: return s.materialData.stressRatio;
    }
    return 0;
}

// Carries the row only; the pane is built in the test body, so no row sees the entries of another.
class FatigueEntries : public ::testing::TestWithParam<FatigueCase> {};

TEST_P(FatigueEntries, ValueIsCheckedAtItsBounds)
{
    const FatigueCase &c = GetParam();
    FatiguePane p;
    // Has to be read before the entry, as the refusal branch compares against it.
    const double before = stored(p.state, c.box);
    const FatigueLeave leave = p.enter(c.box, c.typed);
    EXPECT_EQ(leave == FatigueLeave::Accepted, c.accepted);
    EXPECT_EQ(p.box(c.box), c.boxAfter);
    if (c.accepted) {
        EXPECT_TRUE(p.desktop.messages.empty());
        EXPECT_EQ(p.desktop.beeps, 0);
        EXPECT_EQ(p.view.at(fatigueBoxName(c.box)).backColour, p.state.colours.material);
        EXPECT_FALSE(p.view.visible("Result"));
        return;
    }
    // A refusal must leave the stored value exactly as it was, even where the box goes on showing
    // the bad text.
    EXPECT_EQ(stored(p.state, c.box), before);
    EXPECT_EQ(p.desktop.beeps, 1);
    // ASSERT rather than EXPECT, because the next lines index messages[0] and must not run on an
    // empty list.
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].text, c.message);
    EXPECT_EQ(p.desktop.messages[0].title, c.title);
    EXPECT_EQ(p.desktop.messages[0].icon, platform::Icon::Error);
    // Nothing was stored, so the shown result still belongs to the data and stays.
    EXPECT_TRUE(p.view.visible("Result"));
}

// Rows sit on and just inside the limits. C lies strictly between 1E-100 and 1E-5, n above 1, R
// from -1 inclusive to 1 exclusive, gamma strictly between 0 and 1. Kc and Kth bound each other:
// Kc 4 is refused and 4.01 taken, Kth 80 is refused and 0 taken. Texts are compared character by
// character, so the trailing space in some messages and the leading one in the modulus title
// count. An n of 1.0001 passes the check but is displayed rounded, as 1.0.
const FatigueCase kEntries[] = {
    {B::C, "1E-5", false, "Sorry, Data Incorrect!", "Crack Growth Constant", "1E-5"},
    {B::C, "9.99E-6", true, "", "", "9.99E-6"},
    {B::C, "1E-100", false, "Sorry, Data Incorrect!", "Crack Growth Constant", "1E-100"},
    {B::C, "no digits", false, "Sorry, Data Incorrect!", "Crack Growth Constant", "no digits"},
    {B::N, "1", false, "Sorry, Data Incorrect!", "Crack Growth Exponent", "1"},
    {B::N, "1.0001", true, "", "", "1.0"},
    {B::R, "1", false, "Sorry, Data Incorrect!", "Stress Ratio", "1"},
    {B::R, "-1", true, "", "", "-1.0"},
    {B::R, "-1.0001", false, "Sorry, Data Incorrect!", "Stress Ratio", "-1.0001"},
    {B::Gamma, "0", false, "Sorry, Data Incorrect! ", "Gamma Parameter", "0"},
    {B::Gamma, "1", false, "Sorry, Data Incorrect! ", "Gamma Parameter", "1"},
    {B::Gamma, "0.50 ", true, "", "", "0.5"},
    {B::Kc, "4", false, "Sorry, Data Incorrect! (Kc <= Kth)", "Fracture Toughness", "4"},
    {B::Kc, "4.01", true, "", "", "4.01"},
    {B::Kth, "80", false, "Sorry, Data Incorrect! (Kth >= Kc)", "Threshold Value", "80"},
    {B::Kth, "-0.5", false, "Sorry, Data Incorrect! ", "Threshold Value", "-0.5"},
    {B::Kth, "0", true, "", "", "0.0"},
    {B::Modulus, "9999", false, "Sorry, Data Incorrect! (E <10000)", " Young's Modulus (E)", "210000"},
    {B::Modulus, "10000", true, "", "", "10000"},
    // Beyond any single: refused like a small E, and like any bad number elsewhere.
    {B::Modulus, "1E39", false, "Sorry, Data Incorrect! (E <10000)", " Young's Modulus (E)", "210000"},
    {B::R, "1E39", false, "Sorry, Data Incorrect!", "Stress Ratio", "1E39"},
    {B::C, "1E400", false, "Sorry, Data Incorrect!", "Crack Growth Constant", "1E400"},
};
// The rows are numbered by position in the test names, so a row inserted in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Bounds, FatigueEntries, ::testing::ValuesIn(kEntries));

TEST(FatigueEntry, AcceptedModulusRewritesItsLabelAndBox)
{
    FatiguePane p;
    ASSERT_EQ(p.enter(B::Modulus, "10000"), FatigueLeave::Accepted);
    EXPECT_EQ(p.view.text("dN", 5), "E = 10000  MPa");
    // The box is sized at 110 per character, here five for 10000.
    EXPECT_EQ(p.view.width("dnEt"), 110.0f * 5);
    EXPECT_EQ(p.state.materialData.youngsModulus, 10000.0f);
}

TEST(FatigueEntry, HiddenPaneDropsASmallModulusSilently)
{
    FatiguePane p;
    p.view.at("Pic_dN").visible = false;
    // The same 9999 is refused while the pane is visible. Accepted here means only that the focus
    // may go on; the old modulus stays.
    EXPECT_EQ(p.enter(B::Modulus, "9999"), FatigueLeave::Accepted);
    EXPECT_TRUE(p.desktop.messages.empty());
    EXPECT_EQ(p.state.materialData.youngsModulus, 210000.0f);
}

TEST(FatigueEntry, ModulusUnderStrainLoadingKeepsTheStrains)
{
    FatiguePane p;
    auto &l = p.state.loadingData;
    p.state.loadQuantity.name = "Strain ";
    l.batch = 0;
    // Stresses that go with E = 210000. Halving E to 105000 must halve all four, since strain is
    // stress over E: 200 / 210000 equals 100 / 105000.
    l.constantRange = 200, l.stressRange = 200, l.secondLevelRange = 100, l.meanOrMinStress = 50;
    ASSERT_EQ(p.enter(B::Modulus, "105000"), FatigueLeave::Accepted);
    EXPECT_FLOAT_EQ(l.constantRange, 100);
    EXPECT_FLOAT_EQ(l.stressRange, 100);
    EXPECT_FLOAT_EQ(l.secondLevelRange, 50);
    EXPECT_FLOAT_EQ(l.meanOrMinStress, 25);
    // The factor follows the new E, so the displayed strain holds: 200 × 1E6 / 210000 and 100 ×
    // 1E6 / 105000 are both about 952.4.
    EXPECT_FLOAT_EQ(p.state.loadQuantity.displayFactor, 1e6f / 105000);
}

TEST(FatigueEntry, KthRefusalResetsItsColoursForTheConstantBox)
{
    FatiguePane p;
    // The refused 80 is not stored, so the same pane can serve for the n entry below.
    EXPECT_EQ(p.enter(B::Kth, "80"), FatigueLeave::Refused);
    EXPECT_EQ(p.view.at("dNktht").backColour, p.state.colours.material);
    EXPECT_EQ(p.view.at("dNktht").foreColour, 0);
    // Other refusals leave the box in its editing colours.
    EXPECT_EQ(p.enter(B::N, "1"), FatigueLeave::Refused);
    EXPECT_EQ(p.view.at("dNnt").foreColour, kMagenta);
}

TEST(FatigueEntry, GrowthConstantInUsUnits)
{
    FatiguePane p;
    // The units must be switched before redraw(), which writes the C box in the system then in
    // force.
    units::setUnitSystem(p.state.units, model::UnitSystem::US);
    p.redraw();
    // 6.9E-12 × 0.9101^-3 × 1000 / 25.4 = 6.9E-12 × 52.227.
    EXPECT_EQ(p.box(B::C), "3.604E-10");
    // 5E-4 is 9.57E-6 in SI: accepted here, refused in SI units.
    ASSERT_EQ(p.enter(B::C, "5E-4"), FatigueLeave::Accepted);
    // The divisor is rounded to five figures, so the tolerance is about one part in ten thousand
    // of the expected 9.57E-6.
    EXPECT_NEAR(p.state.daDnSegments.c[1], 5e-4 / 52.227, 1e-9);
    EXPECT_NEAR(p.state.nominal.c, 5e-4 / 52.227, 1e-9);
    EXPECT_EQ(p.box(B::C), "5.0E-4");

    FatiguePane si;
    EXPECT_EQ(si.enter(B::C, "5E-4"), FatigueLeave::Refused);
}

// A published US pair, C = 3.0E-10 in/cycle with n = 3.2 for K in ksi.in^0.5,
// gives the same material whichever box is typed first: after an n entry
// the C box is not rewritten, and the number it shows stands for C at the
// new n. By hand: 3.0E-10 / (39.370 x 0.9101^-3.2) = 5.6369E-12 m/cycle.
TEST(FatigueEntry, AUsPairGivesTheSameConstantInEitherOrder)
{
    // The conversion factor contains n as an exponent, which is why the order of the two entries
    // could matter at all.
    const double hand = 3.0e-10 / (1000.0 / 25.4 * std::pow(0.9101, -3.2));
    EXPECT_NEAR(hand, 5.6369e-12, 0.0001e-12);
    for (const bool constantFirst : {true, false}) {
        SCOPED_TRACE(constantFirst ? "C first" : "n first");
        FatiguePane p;
        units::setUnitSystem(p.state.units, model::UnitSystem::US);
        p.redraw();
        if (constantFirst) {
            ASSERT_EQ(p.enter(B::C, "3.0E-10"), FatigueLeave::Accepted);
            // When C is typed n is still 3, so C is first stored as 3.0E-10 / 52.227 = 5.744E-12.
            // The n entry must then work it out again with the factor for 3.2, about 53.22, to
            // reach 5.637E-12.
            ASSERT_EQ(p.enter(B::N, "3.2"), FatigueLeave::Accepted);
        } else {
            ASSERT_EQ(p.enter(B::N, "3.2"), FatigueLeave::Accepted);
            ASSERT_EQ(p.enter(B::C, "3.0E-10"), FatigueLeave::Accepted);
        }
        EXPECT_EQ(p.state.daDnSegments.n[1], 3.2f);
        EXPECT_NEAR(p.state.daDnSegments.c[1], hand, 1e-5 * hand);
        EXPECT_EQ(p.state.nominal.c, p.state.daDnSegments.c[1]);
        EXPECT_EQ(p.box(B::C), "3.0E-10");
        // Passing through the C box keeps that C.
        const double c = p.state.daDnSegments.c[1];
        // Focus in and out with no typing, so enter() is not used here.
        fatigueGotFocus(p.state, p.view, B::C);
        ASSERT_EQ(fatigueLostFocus(p.state, p.view, p.picture, B::C), FatigueLeave::Accepted);
        // Compared exactly: repeated visits must not let the stored constant drift through the
        // rounded text of the box.
        EXPECT_EQ(p.state.daDnSegments.c[1], c);
        EXPECT_EQ(p.box(B::C), "3.0E-10");
    }
    // In SI units an n entry leaves C as it is.
    FatiguePane si;
    ASSERT_EQ(si.enter(B::N, "3.2"), FatigueLeave::Accepted);
    EXPECT_EQ(si.state.daDnSegments.c[1], 6.9e-12);
    EXPECT_EQ(si.box(B::C), "6.9E-12");
}

// The custom law showing segment 2 of the default curve.
struct SecondSegment : FatiguePane {
    SecondSegment()
    {
        state.analysisOptions.law = GrowthLaw::Custom;
        state.daDnSegments.shown = 2;
        redraw();
    }
};

TEST(FatigueEntry, ConstantOfAnUpperSegmentMovesItsTransition)
{
    SecondSegment p;
    ASSERT_EQ(p.enter(B::C, "5E-12"), FatigueLeave::Accepted);
    // A reference into the live state, so it shows what the entry left behind.
    const auto &g = p.state.daDnSegments;
    EXPECT_EQ(g.c[2], 5e-12);
    // exp(ln(5/6.9) / (3 − 3.2)) and the next pair follows too.
    EXPECT_NEAR(g.ktr[2], std::exp(std::log(5.0 / 6.9) / -0.2), 0.01);
    // A transition is where two neighbouring lines meet: C1 × K^n1 = C2 × K^n2 gives K = (C2 /
    // C1)^(1 / (n1 - n2)). For segments 2 and 3 that is exp(5.2425), about 189; for segments 1 and
    // 2 above it is about 5.0.
    EXPECT_NEAR(g.ktr[3], std::exp(std::log(2.96 / 5.0) / -0.1), 0.01);
    EXPECT_EQ(p.box(B::Kth), platform::formatNumber(g.ktr[2], "#0.0##"));
    // Redrawn: the nominal constants are segment 1's again.
    EXPECT_EQ(p.state.nominal.c, 6.9e-12);
}

TEST(FatigueEntry, UnchangedSlopeOnACopiedSegmentIsToldButLetsTheFocusGoOn)
{
    // Two segments; a step onto segment 2, never filled, copies segment 1.
    FatiguePane p;
    p.state.analysisOptions.law = GrowthLaw::Custom;
    // Bound by reference, so the checks further down see each later entry.
    auto &g = p.state.daDnSegments;
    g.count = 2;
    // Zero C and n mark the segment as never filled, which is what makes the step onto it copy
    // segment 1.
    g.c[2] = 0, g.n[2] = 0;
    p.redraw();
    segmentLabelMouseDown(p.state, p.view, p.picture, 0, 1);
    ASSERT_EQ(g.shown, 2);
    ASSERT_EQ(p.box(B::N), "3.0");
    // Told twice, but the focus goes on: C and the other boxes stay reachable.
    EXPECT_EQ(p.enter(B::N, "3.0"), FatigueLeave::Accepted);
    ASSERT_EQ(p.desktop.messages.size(), 2u);
    EXPECT_EQ(p.desktop.messages[0].text, std::string("Sorry, Data Incorrect!") + '\r' + "You have to change the slope.");
    EXPECT_EQ(p.desktop.messages[0].title, "Crack Growth Exponent");
    EXPECT_EQ(p.desktop.messages[1].text, "Sorry, Data Incorrect!");
    EXPECT_EQ(p.desktop.messages[1].title, "Crack Growth Exponent");
    EXPECT_FALSE(p.view.visible("Result")); // the stored n withdraws the shown result

    // The same for a C typed while the slopes are still equal: it stays stored.
    p.desktop.messages.clear();
    // One message this time, against two for the n entry.
    EXPECT_EQ(p.enter(B::C, "5E-12"), FatigueLeave::Accepted);
    EXPECT_EQ(g.c[2], 5e-12);
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].title, "Crack Growth Constant");

    // A new slope joins the segments.
    p.desktop.messages.clear();
    EXPECT_EQ(p.enter(B::N, "3.3"), FatigueLeave::Accepted);
    EXPECT_TRUE(p.desktop.messages.empty());
    // Uses the 5E-12 stored in the step before: 1.38^(1 / 0.3) is about 2.93. Had that C been
    // dropped, the two equal constants would meet at 1.
    EXPECT_NEAR(g.ktr[2], std::pow(6.9 / 5.0, 1 / 0.3), 0.01);
}

TEST(FatigueEntry, DependentConstantFollowsTheExponentOnlyInTheBox)
{
    FatiguePane p;
    p.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    p.state.randomVars.type[model::slot(model::RandomVariable::C)] = model::code(model::DistributionType::Dependent);
    // Intercept and slope of log10 C against n.
    p.state.cnCorrelation = {-6.63f, -1.19f};
    ASSERT_EQ(p.enter(B::N, "3.5"), FatigueLeave::Accepted);
    // 10^(−6.63 − 1.19 × 3.5) = 10^−10.795
    EXPECT_EQ(p.box(B::C), "1.603E-11");
    // The computed C is for display; nominal and segment values keep 6.9E-12, while n itself is
    // stored.
    EXPECT_EQ(p.state.nominal.c, 6.9e-12);
    EXPECT_EQ(p.state.daDnSegments.c[1], 6.9e-12);
    EXPECT_EQ(p.state.nominal.n, 3.5f);
}

TEST(FatigueEntry, FocusRules)
{
    // The idle gate: a beep and nothing else.
    FatiguePane busy;
    busy.state.uiState.idle = 0;
    fatigueGotFocus(busy.state, busy.view, B::C);
    EXPECT_EQ(busy.desktop.beeps, 1);
    EXPECT_NE(busy.view.at("dNCt").foreColour, kMagenta);

    // A locked C box: nothing.
    FatiguePane locked;
    locked.view.at("dNCt").locked = true;
    fatigueGotFocus(locked.state, locked.view, B::C);
    // Starting a C edit would disable this menu, so finding it enabled shows that the locked box
    // was passed over.
    EXPECT_TRUE(locked.view.enabled("mnu_form"));

    // A disabled Kth box, and R under a law without R: the focus goes to the
    // picture, and the edit still starts.
    FatiguePane kth;
    kth.view.at("dNktht").enabled = false;
    fatigueGotFocus(kth.state, kth.view, B::Kth);
    EXPECT_EQ(kth.view.focus, "Pic_dN");
    EXPECT_EQ(kth.view.at("dNktht").foreColour, kMagenta);
    for (int law : {GrowthLaw::Forman, GrowthLaw::Walker, GrowthLaw::TwoParam, GrowthLaw::Paris}) {
        FatiguePane r;
        r.state.analysisOptions.law = static_cast<model::int16>(law);
        fatigueGotFocus(r.state, r.view, B::R);
        // An empty focus means that no call moved it. Paris is the contrast case, where the R box
        // keeps the focus.
        EXPECT_EQ(r.view.focus, law == GrowthLaw::Paris ? "" : "Pic_dN") << law;
    }

    // The menus: E disables Run only, the others all three.
    FatiguePane e;
    fatigueGotFocus(e.state, e.view, B::Modulus);
    EXPECT_FALSE(e.view.enabled("mnu_main", 3));
    // Has to be checked before the Kc visit below, which disables this menu on the same pane.
    EXPECT_TRUE(e.view.enabled("mnu_form"));
    EXPECT_EQ(e.view.at("dnEt").backColour, 0xFFFFFF);
    fatigueGotFocus(e.state, e.view, B::Kc);
    EXPECT_FALSE(e.view.enabled("mnu_form"));
    EXPECT_FALSE(e.view.enabled("mnu_prnsum"));

    // A database material: every box but E asks, once.
    FatiguePane db;
    db.state.materialData.source = model::DataSource::Database;
    fatigueGotFocus(db.state, db.view, B::Modulus);
    EXPECT_TRUE(db.desktop.messages.empty());
    // The answer the message box will give to the next question.
    db.desktop.answers = {platform::AnswerNo};
    fatigueGotFocus(db.state, db.view, B::N);
    EXPECT_EQ(db.desktop.messages.size(), 1u);
    EXPECT_EQ(db.view.focus, "Pic_dN");
    // After No the edit must not begin: the focus is sent to the picture and the box keeps its
    // normal colours.
    EXPECT_NE(db.view.at("dNnt").foreColour, kMagenta);
    db.desktop.answers = {platform::AnswerYes};
    fatigueGotFocus(db.state, db.view, B::N);
    // Not asked again, because the Yes before it turned the source to Keyboard. The count of two
    // below is one question for No and one for Yes.
    fatigueGotFocus(db.state, db.view, B::Kc);
    EXPECT_EQ(db.desktop.messages.size(), 2u);
    EXPECT_EQ(db.state.materialData.source, model::DataSource::Keyboard);
}

TEST(FatigueEntry, ArrowRingByLaw)
{
    struct Case {
        int law;
        B box;
        int key;
        const char *to;
        // Turned off in a single row, to show that the arrow from n has nowhere to go when Kth is
        // disabled and R is skipped.
        bool kthEnabled = true;
    };
    // Key 38 is up, 40 down and 37 left. Going down under Paris the ring is C, n, R, Kth, Kc and
    // back to C. Walker puts gamma between Kc and C, and Custom skips R. The arrows lead out of E
    // into the ring, but no row leads back to it.
    const Case cases[] = {
        {GrowthLaw::Paris, B::Modulus, 38, "dNKct"},   {GrowthLaw::Walker, B::Modulus, 38, "dnGamt"},
        {GrowthLaw::Paris, B::Modulus, 40, "dNCt"},    {GrowthLaw::Walker, B::Gamma, 38, "dNKct"},
        {GrowthLaw::Walker, B::Gamma, 40, "dNCt"},     {GrowthLaw::Paris, B::C, 38, "dNKct"},
        {GrowthLaw::Walker, B::C, 38, "dnGamt"},       {GrowthLaw::Paris, B::C, 40, "dNnt"},
        {GrowthLaw::Paris, B::Kc, 38, "dNktht"},       {GrowthLaw::Paris, B::Kc, 40, "dNCt"},
        {GrowthLaw::Walker, B::Kc, 40, "dnGamt"},      {GrowthLaw::Paris, B::Kth, 38, "dNrt"},
        {GrowthLaw::Custom, B::Kth, 38, "dNnt"},       {GrowthLaw::Paris, B::Kth, 40, "dNKct"},
        {GrowthLaw::Paris, B::N, 38, "dNCt"},          {GrowthLaw::Paris, B::N, 40, "dNrt"},
        {GrowthLaw::Custom, B::N, 40, "dNktht"},       {GrowthLaw::Custom, B::N, 40, "", false},
        {GrowthLaw::Paris, B::R, 38, "dNnt"},          {GrowthLaw::Paris, B::R, 40, "dNktht"},
        {GrowthLaw::Paris, B::C, 37, ""},
    };
    for (const Case &c : cases) {
        FatiguePane p;
        p.state.analysisOptions.law = static_cast<model::int16>(c.law);
        p.view.at("dNktht").enabled = c.kthEnabled;
        fatigueKeyDown(p.state, p.view, c.box, c.key);
        // An empty target means that the key must leave the focus alone.
        EXPECT_EQ(p.view.focus, c.to) << fatigueBoxName(c.box) << " " << c.key << " law " << c.law;
    }
}

TEST(FatigueEntry, WithdrawalStepsPerBox)
{
    struct Case {
        B box;
        const char *typed;
        bool hidesCrackSizes;
        bool disablesPrinting;
    };
    // The typed values all lie within the limits, so each row reaches the withdrawal. The flags
    // hold for the default target and mean stress; with other options R hides the crack sizes too,
    // as the last part of this test shows.
    const Case cases[] = {{B::Modulus, "200000", false, true}, {B::Gamma, "0.4", true, false},
                          {B::C, "7E-12", false, false},       {B::Kc, "90", true, false},
                          {B::Kth, "5", true, false},          {B::N, "3.1", false, false},
                          {B::R, "0.1", false, false}};
    for (const Case &c : cases) {
        FatiguePane p;
        // A value that cannot be mistaken for the marker text, so the final box tells whether it
        // was refilled.
        p.state.crack.finalDepth = 12.5;
        ASSERT_EQ(p.enter(c.box, c.typed), FatigueLeave::Accepted) << fatigueBoxName(c.box);
        EXPECT_FALSE(p.view.visible("Result"));
        EXPECT_FALSE(p.view.visible("Crack_ac", 1));
        EXPECT_EQ(p.view.text("Crack_aT", 1), c.box == B::R ? "result" : "12.5") << fatigueBoxName(c.box);
        EXPECT_EQ(!p.view.visible("CrackACR", 0), c.hidesCrackSizes) << fatigueBoxName(c.box);
        EXPECT_TRUE(p.view.enabled("mnu_main", 3)); // the loading is ready
        // Checked for E alone, because for other boxes GotFocus already disables these menus. A
        // visit to E leaves them enabled until the value is accepted.
        if (c.disablesPrinting) {
            EXPECT_FALSE(p.view.enabled("mnu_form"));
            EXPECT_FALSE(p.view.enabled("mnu_prnsum"));
        }
    }

    // Rule (a): no loading yet enables Run only for the targets that need none.
    for (model::int16 target : {model::AnalysisTarget::CrackGrowth, model::AnalysisTarget::CriticalCrack}) {
        FatiguePane p;
        p.state.analysisOptions.target = target;
        // Overrides the ready loading set by redraw(), so Run depends on the target.
        p.state.inputState.loadingReady = false;
        p.enter(B::Kc, "90");
        EXPECT_EQ(p.view.enabled("mnu_main", 3), target == model::AnalysisTarget::CriticalCrack);
    }

    // The final box shows the target life for FinalLife; R hides the crack
    // sizes for a tolerable crack with the mean stress accounted.
    FatiguePane life;
    life.state.runSettings.endCriterion = model::EndCriterion::FinalLife;
    life.state.runSettings.targetLife = 1000000;
    life.state.analysisOptions.target = model::AnalysisTarget::TolerableCrack;
    life.state.analysisOptions.meanStress = model::EffectOption::Account;
    // R goes first, while the final box still holds the marker; the C entry after it overwrites
    // the marker with the target life.
    life.enter(B::R, "0.1");
    EXPECT_FALSE(life.view.visible("CrackACR", 0));
    EXPECT_EQ(life.view.text("Crack_aT", 1), "result"); // R leaves the final box alone
    life.enter(B::C, "7E-12");
    EXPECT_EQ(life.view.text("Crack_aT", 1), "1000000");
}

TEST(FatigueEntry, DuringAPausedRunNothingIsStored)
{
    FatiguePane p;
    p.state.runState.paused = true;
    // Relies on the enumerators running from 0 to kFatigueBoxCount - 1 without gaps.
    for (int i = 0; i < kFatigueBoxCount; ++i) {
        const auto box = static_cast<B>(i);
        const double before = stored(p.state, box);
        const std::string shown = p.box(box);
        // 0.7 is in range for gamma and R but would be refused for E, C and n. Silence for all the
        // boxes shows that the text is not even checked.
        EXPECT_EQ(p.enter(box, "0.7"), FatigueLeave::Accepted);
        EXPECT_EQ(stored(p.state, box), before) << fatigueBoxName(box);
        // The typed 0.7 is discarded and the box gets back the text it had.
        EXPECT_EQ(p.box(box), box == B::Modulus ? "210000" : shown) << fatigueBoxName(box);
    }
    EXPECT_TRUE(p.desktop.messages.empty());
    // The pane is shared by the whole loop, so the beeps add up, and a refusal beep from LostFocus
    // would push the count too high.
    EXPECT_EQ(p.desktop.beeps, kFatigueBoxCount); // each GotFocus beeped
    EXPECT_TRUE(p.view.visible("Result"));
}

} // namespace
