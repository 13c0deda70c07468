// The entries of the Miscellanea panel: crack boxes, aspect ratio, step,
// names, focus colours, rings and the end-criterion pop-up.
#include "problem/miscellanea_entries.h"

#include "loading/display_menu.h"
#include "platform/files/host.h"
#include "units/units.h"

#include <gtest/gtest.h>

#include <map>

using namespace zemlo;
using namespace zemlo::problem;
using namespace zemlo::mainwindow;
using model::AnalysisTarget;
using model::EndCriterion;
using model::GeometryClass;

namespace {

// Fixture for the entry tests. Members are built in the order they are declared, so the scripted
// host exists before the scope that takes it, and s, p and menus exist before e, which is built
// from them. Keep that order when adding a member. The tests read s and p directly after each call
// on e, since e works on these same objects.
struct Entries : ::testing::Test {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState s;
    MiscellaneaPanel p;
    std::map<std::string, bool> menus;
    // The callback keeps the last state reported for each menu name. A name missing from the map
    // was not reported since the last clear, so at() fails loudly where operator[] would quietly
    // insert false.
    MiscellaneaEntries e{s, p, [this](const std::string &m, bool on) { menus[m] = on; }};

    // The limits give each test a known range: crack size 0.002 to 8.0, aspect ratio 0 to 2. The
    // final crack is set in both places because an entry writes both. The refresh comes last so
    // that the boxes start from these values.
    Entries()
    {
        s.layoutScale = {1.0f, 1.0f, 1.0f};
        s.crack.minSize = 0.002;
        s.crack.maxSize = 8.0;
        s.crack.finalDepth = 8.0;
        s.nominal.finalCrack = 8.0;
        s.nominal.initialCrack = 0.5;
        s.nominal.aspectRatio = 1.0;
        s.crack.minAspect = 0.0;
        s.crack.maxAspect = 2.0;
        RefreshMiscellanea(s, p, PanelWindow{});
    }
    // Changes the unit system in the state only. The boxes keep their metric text until something
    // writes them again.
    void us() { units::setUnitSystem(s.units, model::UnitSystem::US); }
    // Enters a text into a box as the user does: focus in, type, focus out.
    // The text typed into the box, as the window records it, then the box left.
    EntryResult enter(const std::string &box, const std::string &text)
    {
        // Focus comes first, then the text, because taking the focus may rewrite the box; a text
        // set earlier could be overwritten.
        e.gotFocus(box);
        if (mainwindow::PanelControl *c = p.find(box)) {
            c->text = text;
            c->typed = text;
        }
        return e.lostFocus(box, text);
    }
    // Returns an empty string when nothing was shown, so a comparison fails normally instead of
    // calling back() on an empty list.
    std::string lastMessage() const { return desktop.messages.empty() ? "" : desktop.messages.back().text; }
    std::string lastTitle() const { return desktop.messages.empty() ? "" : desktop.messages.back().title; }
};

} // namespace

// The upper size limit is exclusive and the lower one inclusive: 8 is refused with maxSize at 8.0,
// while 0.002 is accepted with minSize at 0.002. The refusal of 8 does not come from the final
// crack, since the next test shows that equality with it is allowed.
TEST_F(Entries, InitialCrackLimits)
{
    auto r = enter("Crack_aT(0)", "8");
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(lastMessage(), "Sorry, Data Incorrect! (a < 0.002mm)");
    EXPECT_EQ(lastTitle(), "Crack Size");
    EXPECT_EQ(desktop.messages.back().icon, platform::Icon::Error);
    EXPECT_EQ(desktop.beeps, 1);
    // After a size refusal the box shows the lower limit while the stored crack stays 0.5, so box
    // and state differ until the next accepted entry.
    EXPECT_EQ(p.Crack_aT[0].text, "0.002");
    EXPECT_EQ(s.nominal.initialCrack, 0.5);
    // The same message for the lower bound.
    EXPECT_FALSE(enter("Crack_aT(0)", "0.001").accepted);
    EXPECT_EQ(lastMessage(), "Sorry, Data Incorrect! (a < 0.002mm)");

    r = enter("Crack_aT(0)", "0.002");
    EXPECT_TRUE(r.accepted);
    // An entry passes through single precision before it is stored as a double, so the expected
    // value is 0.002f widened and not 0.002. For 1.25 below the distinction vanishes, because it
    // is exact in binary.
    EXPECT_EQ(s.nominal.initialCrack, static_cast<double>(0.002f));
    EXPECT_EQ(p.Crack_aT[0].text, "0.002");
    // Still the two messages of the refusals above: an accepted entry shows none.
    EXPECT_EQ(desktop.messages.size(), 2u);

    // The leading number of the text; a text without one reads as 0.
    EXPECT_TRUE(enter("Crack_aT(0)", "1.25 mm").accepted);
    EXPECT_EQ(s.nominal.initialCrack, 1.25);
    // Read as 0, this falls below the lower limit of 0.002.
    EXPECT_FALSE(enter("Crack_aT(0)", "abc").accepted);
}

TEST_F(Entries, InitialCrackBeyondTheFinalCrackIsRefused)
{
    // With the final crack at 5, an entry of 6 is inside the size limit of 8 and can only fail the
    // comparison with the final crack.
    s.crack.finalDepth = 5.0;
    auto r = enter("Crack_aT(0)", "6");
    EXPECT_FALSE(r.accepted);
    // The message names the final crack it is held to, not the size limit.
    EXPECT_EQ(lastMessage(), "Sorry, Data Incorrect! (ai > af = 5.0mm)");
    EXPECT_EQ(lastTitle(), "Crack Size");
    // Here the box returns to the stored crack, unlike the size refusal, which writes the limit.
    EXPECT_EQ(p.Crack_aT[0].text, "0.5");
    EXPECT_EQ(s.nominal.initialCrack, 0.5);
    // Equal to it is fine; with a final life given there is no final crack to compare.
    EXPECT_TRUE(enter("Crack_aT(0)", "5").accepted);
    s.runSettings.endCriterion = EndCriterion::FinalLife;
    // finalDepth is still 5, so this passes only because the end criterion switches the comparison
    // off.
    EXPECT_TRUE(enter("Crack_aT(0)", "6").accepted);
}

TEST_F(Entries, FinalCrackLimits)
{
    EXPECT_TRUE(enter("Crack_aT(1)", "0.5").accepted); // equal to ai
    EXPECT_EQ(s.crack.finalDepth, 0.5);
    EXPECT_EQ(s.nominal.finalCrack, 0.5);
    EXPECT_EQ(p.Crack_aT[1].text, "0.5");
    // Three characters at 110 each, with the layout scale of 1 from the fixture.
    EXPECT_FLOAT_EQ(p.Crack_aT[1].width, 3 * 110);

    // The upper limit has a tolerance of 0.0001: 8.0001 still passes, 8.001 does not. The accepted
    // value is stored as typed and not cut back to 8.
    EXPECT_TRUE(enter("Crack_aT(1)", "8.0001").accepted); // maxSize + 0.0001
    EXPECT_EQ(s.crack.finalDepth, static_cast<double>(8.0001f));

    EXPECT_FALSE(enter("Crack_aT(1)", "8.001").accepted);
    EXPECT_EQ(lastMessage(), "Sorry, Data Incorrect! (a > 8.0mm)");
    // A refused final crack is replaced by maxSize in both fields. The value stored before, 8.0001
    // in single precision, is not kept.
    EXPECT_EQ(s.crack.finalDepth, 8.0);
    EXPECT_EQ(s.nominal.finalCrack, 8.0);
    EXPECT_EQ(p.Crack_aT[1].text, "8.0");

    // Setting 4 first makes the replacement visible: after the refusal finalDepth is 8.0, not the
    // 4.0 that stood there. The entry 0.4 fails because the initial crack is 0.5.
    s.crack.finalDepth = 4.0;
    EXPECT_FALSE(enter("Crack_aT(1)", "0.4").accepted); // below ai
    EXPECT_EQ(lastMessage(), "Sorry, Data Incorrect! (a > 8.0mm)");
    EXPECT_EQ(s.crack.finalDepth, 8.0);
}

TEST_F(Entries, UsUnits)
{
    us();
    EXPECT_TRUE(enter("Crack_aT(0)", "0.1").accepted);
    // The state stays in millimetres whatever the units: 0.1 in x 25.4 = 2.54 mm. The comparison
    // is made in single precision because the entry was read that way.
    EXPECT_EQ(static_cast<float>(s.nominal.initialCrack), 2.54f);
    EXPECT_EQ(p.Crack_aT[0].text, "0.1");
    // 0.00001 in is 0.000254 mm, below the limit of 0.002 mm.
    EXPECT_FALSE(enter("Crack_aT(0)", "0.00001").accepted);
    // 0.002 mm = 0.0000787 in.
    EXPECT_EQ(lastMessage(), "Sorry, Data Incorrect! (a < 0.00008in)");
    // The box keeps more digits of the limit than the message does: 0.0000787 becomes 0.000079
    // here and 0.00008 there.
    EXPECT_EQ(p.Crack_aT[0].text, "0.000079");
}

TEST_F(Entries, FinalLifeRoundsHalvesToEven)
{
    s.runSettings.endCriterion = EndCriterion::FinalLife;
    struct Case { const char *text; int life; };
    // The same cases run in both unit systems because a life is a count of cycles and must not be
    // converted as a length. Metric goes first, as us() has no way back.
    for (bool inUs : {false, true}) {
        if (inUs)
            us();
        // 2.5 goes down to 2 and 3.5 up to 4, both to the even neighbour. Rounding halves upward
        // would give 3 for the first.
        for (const Case c : {Case{"2.4", 2}, Case{"2.5", 2}, Case{"3.5", 4}, Case{"250000", 250000}}) {
            EXPECT_TRUE(enter("Crack_aT(1)", c.text).accepted) << c.text;
            EXPECT_EQ(s.runSettings.targetLife, c.life) << c.text;
        }
    }
    // The box shows the count that runs, every digit of it.
    EXPECT_EQ(p.Crack_aT[1].text, "250000");
    // The width follows the text written at the entry.
    EXPECT_FLOAT_EQ(p.Crack_aT[1].width, 6 * 110);
}

TEST_F(Entries, FinalLifeRefusals)
{
    s.runSettings.endCriterion = EndCriterion::FinalLife;
    // lifeAfter tells the two kinds of refusal apart: 100000 is written when the count is out of
    // range, 5000 means that the stored life was left alone.
    struct Case { const char *text; const char *message; int lifeAfter; };
    // The ends of the range are refused too: 1 is not below 1, yet it fails with the plain
    // message, and 1e29 itself already counts as too large. Of the last three, 3e9 exceeds the
    // 32-bit maximum 2147483647, 1e400 exceeds a double and 1e39 exceeds single precision.
    const Case cases[] = {
        {"0.5", "Sorry, Data Incorrect! (Nf < 1)", 100000},
        {"-3", "Sorry, Data Incorrect! (Nf < 1)", 100000},
        {"1", "Sorry, Data Incorrect! ", 100000},
        {"1e29", "Sorry, Data Incorrect! (Nf > 1.0E+29)", 100000},
        // Beyond the stored count, and beyond a Double: the stored life stays.
        {"3e9", "Sorry, Data Incorrect! ", 5000},
        {"1e400", "Sorry, Data Incorrect! ", 5000},
        {"1e39", "Sorry, Data Incorrect! ", 5000},
    };
    for (bool inUs : {false, true}) {
        if (inUs)
            us();
        for (const auto &c : cases) {
            // Reset on every pass, otherwise the 100000 left by one case could hide a wrong result
            // in the next.
            s.runSettings.targetLife = 5000;
            EXPECT_FALSE(enter("Crack_aT(1)", c.text).accepted) << c.text;
            EXPECT_EQ(lastMessage(), c.message) << c.text;
            EXPECT_EQ(lastTitle(), "Crack Size");
            EXPECT_EQ(s.runSettings.targetLife, c.lifeAfter) << c.text;
            EXPECT_EQ(p.Crack_aT[1].text, c.lifeAfter == 5000 ? "5000" : "100000") << c.text;
        }
    }
    // 2147483647 itself is a count that fits.
    EXPECT_TRUE(enter("Crack_aT(1)", "2147483520").accepted);
    // 2147483520 is 2^31 - 128, the largest single-precision number below 2^31, so it comes
    // through a single-precision step unchanged and can be compared exactly.
    EXPECT_EQ(s.runSettings.targetLife, 2147483520);
}

// Numbers too large for the stored type are refused before any range is compared, so the message
// names no limit. 1e39 and -1e300 fit a double but not single precision, which shows that the
// narrower type decides.
TEST_F(Entries, NumbersThatCannotBeHeld)
{
    struct Case { const char *box, *text, *title, *message, *boxAfter; };
    // Values other than the fixture's, so that the text restored in the box can only have come
    // from the state.
    s.nominal.aspectRatio = 0.75;
    s.crack.step = 0.25f;
    const Case cases[] = {
        {"Crack_aT(0)", "1e400", "Crack Size", "Sorry, Data Incorrect! ", "0.5"},
        {"Crack_aT(0)", "1e39", "Crack Size", "Sorry, Data Incorrect! ", "0.5"},
        {"Crack_aT(1)", "1e400", "Crack Size", "Sorry, Data Incorrect! ", "8.0"},
        {"Crack_acT", "-1e300", "Crack Aspect Ratio", "Sorry, Data Incorrect! ", "0.75"},
        {"CrackStT", "1e400", "Crack Size Step", "Sorry, Data Incorrect!", "0.25"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(enter(c.box, c.text).accepted) << c.box;
        EXPECT_EQ(lastMessage(), c.message) << c.box;
        EXPECT_EQ(lastTitle(), c.title) << c.box;
        EXPECT_EQ(p.find(c.box)->text, c.boxAfter) << c.box;
    }
    EXPECT_EQ(s.nominal.initialCrack, 0.5);
    EXPECT_EQ(s.crack.finalDepth, 8.0);
    EXPECT_EQ(s.nominal.aspectRatio, 0.75);
    EXPECT_FLOAT_EQ(s.crack.step, 0.25f);
}

// The upper limit is inclusive, so 2.0 passes and 2.01 does not. An accepted ratio goes to both
// nominal.aspectRatio and crack.initialAspect.
TEST_F(Entries, AspectRatio)
{
    EXPECT_TRUE(enter("Crack_acT", "2.0").accepted);
    EXPECT_EQ(s.nominal.aspectRatio, 2.0);
    EXPECT_EQ(s.crack.initialAspect, 2.0);
    EXPECT_EQ(p.Crack_acT.text, "2.0");
    EXPECT_TRUE(enter("Crack_acT", "0.6667").accepted);
    // The box shows three decimals, so 0.6667 reads 0.667. The refusal below writes this same text
    // again.
    EXPECT_EQ(p.Crack_acT.text, "0.667");
    EXPECT_FALSE(enter("Crack_acT", "2.01").accepted);
    EXPECT_EQ(lastMessage(), "Sorry, Data Incorrect! (a/c > 2.0)");
    EXPECT_EQ(lastTitle(), "Crack Aspect Ratio");
    EXPECT_EQ(p.Crack_acT.text, "0.667");
    // The fixture's lower limit is 0, which 0.01 would pass, so it is raised to reach the other
    // message.
    s.crack.minAspect = 0.05;
    EXPECT_FALSE(enter("Crack_acT", "0.01").accepted);
    EXPECT_EQ(lastMessage(), "Sorry, Data Incorrect! (a/c < 0.05)");
}

TEST_F(Entries, StepRules)
{
    // before is the step stored ahead of the entry and after the step expected once the box is
    // left, also for refused entries.
    struct Case { double ai, af; float before; const char *text; bool accepted; float after; };
    // The smallest step is (af - ai) / 20000, so cracks of 1 and 3 give 2 / 20000 = 0.0001. A
    // positive step below it is refused and replaced by that minimum, while a negative one is
    // refused and the old 0.3 stays.
    const Case cases[] = {
        {1.0, 1.0, 0.3f, "0", true, 0.001f},       // af = ai: 0 or less takes 0.001
        {1.0, 1.0, 0.3f, "-2", true, 0.001f},
        {1.0, 1.0, 0.3f, "0.05", true, 0.05f},
        {1.0, 3.0, 0.3f, "0.05", true, 0.05f},
        {1.0, 3.0, 0.3f, "0.00001", false, 0.0001f}, // below (af - ai) / 20000
        {1.0, 3.0, 0.3f, "-1", false, 0.3f},
        {3.0, 1.0, 0.3f, "0.05", false, 0.3f},     // af < ai: any step refused
    };
    for (const auto &c : cases) {
        s.nominal.initialCrack = c.ai;
        s.crack.finalDepth = c.af;
        s.crack.step = c.before;
        // The messages are counted because earlier refusals leave the same text, which alone would
        // not prove that this case showed one.
        const std::size_t shown = desktop.messages.size();
        EXPECT_EQ(enter("CrackStT", c.text).accepted, c.accepted) << c.text;
        EXPECT_FLOAT_EQ(s.crack.step, c.after) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(desktop.messages.size(), shown + 1);
            EXPECT_EQ(lastMessage(), "Sorry, Data Incorrect!");
            EXPECT_EQ(lastTitle(), "Crack Size Step");
        }
    }
    // The last case was refused, so the box shows the stored step again.
    EXPECT_EQ(p.CrackStT.text, "0.3");
    s.nominal.initialCrack = 1.0;
    s.crack.finalDepth = 3.0;
    EXPECT_TRUE(enter("CrackStT", "0.125").accepted);
    EXPECT_EQ(p.CrackStT.text, "0.125");
    EXPECT_FLOAT_EQ(p.CrackStT.width, 5 * 105);
    // An accepted step turns the Run menu on although no loading was marked ready, unlike the
    // crack boxes in the next test.
    EXPECT_TRUE(menus["mnu_main(3)"]);
}

// Follows one box through a whole visit: focus marks it as being edited and turns three menu items
// off, and an accepted exit undoes the mark, hides the old result and sets the Run menu by the
// state.
TEST_F(Entries, FocusColoursMenusAndTheFinalBoxForEditing)
{
    s.runSettings.endCriterion = EndCriterion::FinalLife;
    s.runSettings.targetLife = 123456;
    e.gotFocus("Crack_aT(1)");
    EXPECT_TRUE(p.Crack_aT[1].editing);
    EXPECT_EQ(p.Crack_aT[1].text, "123456"); // the count that runs, not 1.2346E+5
    EXPECT_FALSE(menus.at("mnu_main(3)"));
    EXPECT_FALSE(menus.at("mnu_prnsum"));
    EXPECT_FALSE(menus.at("mnu_form"));
    // Accepted: pane colours, the result goes, the Run menu by the rule.
    p.Result.visible = p.Crack_ac[1].visible = true;
    // The text equals the stored life, yet the result is still hidden: any accepted exit from this
    // box does it, changed or not.
    EXPECT_TRUE(e.lostFocus("Crack_aT(1)", "123456").accepted);
    EXPECT_FALSE(p.Crack_aT[1].editing);
    EXPECT_FALSE(p.Result.visible);
    EXPECT_FALSE(p.Crack_ac[1].visible);
    EXPECT_EQ(p.Crack_aT[1].text, "123456");
    EXPECT_FALSE(menus.at("mnu_main(3)")); // crack growth with the loading not ready
    // Readiness alone changes nothing on the menu. The next accepted entry is what evaluates it
    // again.
    s.inputState.loadingReady = true;
    enter("Crack_aT(0)", "0.7");
    EXPECT_TRUE(menus.at("mnu_main(3)"));

    // Cleared so that a count of 0 below proves that the step box did not touch mnu_form, rather
    // than finding a value left by the crack box.
    menus.clear();
    e.gotFocus("CrackStT");
    EXPECT_FALSE(menus.at("mnu_main(3)"));
    EXPECT_EQ(menus.count("mnu_form"), 0u);
    EXPECT_TRUE(p.CrackStT.editing);
}

// With idle at 0 a run is under way. The four boxes beep on entering and on leaving and keep their
// values, while the names can still be changed.
TEST_F(Entries, WhileARunGoesTheCrackBoxesOnlyBeep)
{
    s.uiState.idle = 0;
    s.crack.step = 0.2f;
    for (const char *box : {"Crack_aT(0)", "Crack_aT(1)", "Crack_acT", "CrackStT"}) {
        const int beeps = desktop.beeps;
        e.gotFocus(box);
        EXPECT_EQ(desktop.beeps, beeps + 1) << box;
        EXPECT_FALSE(p.find(box)->editing) << box;
        // Accepted only means that no refusal is raised: the checks after the loop show that 0.9
        // was stored nowhere.
        EXPECT_TRUE(e.lostFocus(box, "0.9").accepted) << box;
        EXPECT_EQ(desktop.beeps, beeps + 2) << box;
    }
    EXPECT_TRUE(menus.empty());
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(s.nominal.initialCrack, 0.5);
    EXPECT_EQ(s.crack.finalDepth, 8.0);
    EXPECT_EQ(s.nominal.aspectRatio, 1.0);
    EXPECT_FLOAT_EQ(s.crack.step, 0.2f);
    EXPECT_EQ(p.Crack_aT[0].text, "0.5");
    // The names stay editable.
    EXPECT_TRUE(enter("Subjt", "Axle").accepted);
    EXPECT_EQ(s.jobInfo.subject, "Axle");
    // No beep without the sound flag.
    s.uiState.beepOnError = 0;
    const int beeps = desktop.beeps;
    // Covers focus and exit together, either of which would have beeped above.
    enter("Crack_aT(0)", "1");
    EXPECT_EQ(desktop.beeps, beeps);
}

// The new final crack is compared with the stored one: 4 to 5 grows and sends the focus to the
// step box, 5 to 5 and 5 to 3 do not.
TEST_F(Entries, KaDiagramSendsTheFocusToTheStepWhenTheFinalCrackGrows)
{
    s.analysisOptions.target = AnalysisTarget::KaDiagram;
    RefreshMiscellanea(s, p, PanelWindow{});
    s.crack.finalDepth = 4.0;
    EXPECT_EQ(enter("Crack_aT(1)", "5").focusTo, "CrackStT");
    EXPECT_EQ(enter("Crack_aT(1)", "5").focusTo, "");
    EXPECT_EQ(enter("Crack_aT(1)", "3").focusTo, "");
}

TEST_F(Entries, ArrowKeyRings)
{
    // T, E and G go into the analysis target, the elliptical flag and the component class below.
    // An empty target in the last column means that the focus stays.
    struct Case { int T, E, G; const char *box; int key; const char *to; };
    const int CG = AnalysisTarget::CrackGrowth, TC = AnalysisTarget::TolerableCrack,
              KA = AnalysisTarget::KaDiagram;
    const int PL = GeometryClass::Plate, WJ = GeometryClass::WeldedJoint, EC = GeometryClass::EmbeddedCrack;
    // The Windows virtual key codes of the two arrow keys. Another key, such as 13 in the last
    // row, moves nothing.
    const int up = 38, down = 40;
    // For crack growth the down key closes the ring from Crack_acT to Subjt, but up stops at both
    // of them. The Ka diagram puts the step box between the final crack and the aspect ratio, and
    // from there down leads back to the step.
    const Case cases[] = {
        {CG, 1, PL, "Subjt", up, ""},
        {CG, 1, PL, "Subjt", down, "Loadt"},
        {CG, 1, PL, "Loadt", up, "Subjt"},
        {CG, 1, PL, "Loadt", down, "Materialt"},
        {CG, 1, PL, "Materialt", up, "Loadt"},
        {CG, 1, PL, "Materialt", down, "Crack_aT(0)"},
        {KA, 1, PL, "Materialt", down, "Crack_aT(0)"},
        {TC, 1, PL, "Materialt", down, ""},
        {CG, 1, PL, "Crack_aT(0)", up, "Materialt"},
        {CG, 1, PL, "Crack_aT(0)", down, "Crack_aT(1)"},
        {CG, 1, PL, "Crack_aT(1)", up, "Crack_aT(0)"},
        {CG, 1, PL, "Crack_aT(1)", down, "Crack_acT"},
        {CG, 1, WJ, "Crack_aT(1)", down, ""},
        {CG, 1, EC, "Crack_aT(1)", down, ""},   // a disabled box keeps the focus where it is
        {CG, 0, PL, "Crack_aT(1)", down, ""},
        {KA, 1, PL, "Crack_aT(1)", down, "CrackStT"},
        {KA, 1, PL, "CrackStT", up, "Crack_aT(1)"},
        {KA, 1, PL, "CrackStT", down, "Crack_acT"},
        {KA, 0, PL, "CrackStT", down, ""},
        {CG, 1, PL, "Crack_acT", up, ""},
        {CG, 1, PL, "Crack_acT", down, "Subjt"},
        {KA, 1, PL, "Crack_acT", down, "CrackStT"},
        {TC, 1, PL, "Crack_acT", down, ""},     // the step box is hidden: the focus stays
        {CG, 1, PL, "Crack_aT(0)", 13, ""},
    };
    for (const auto &c : cases) {
        s.analysisOptions.target = static_cast<model::int16>(c.T);
        s.geometry.ellipticalCrack = static_cast<model::int16>(c.E);
        s.geometry.componentClass = static_cast<model::int16>(c.G);
        // The refresh has to follow the three assignments, because it sets which boxes are shown
        // and enabled, and the moves depend on that.
        RefreshMiscellanea(s, p, PanelWindow{});
        EXPECT_EQ(e.keyDown(c.box, c.key), c.to) << c.T << " " << c.box << " " << c.key;
    }
}

TEST_F(Entries, LabelClicks)
{
    s.jobInfo.subject = "Hub";
    // Hidden first, to show that the click itself brings up the box and fills it with the stored
    // subject.
    p.Subjt.visible = false;
    EXPECT_EQ(e.labelClick("Subj"), "Subjt");
    EXPECT_TRUE(p.Subjt.visible);
    EXPECT_EQ(p.Subjt.text, "Hub");
    EXPECT_EQ(e.labelClick("Crack_a(0)"), "Crack_aT(0)");
    EXPECT_EQ(e.labelClick("Crack_a(1)"), "Crack_aT(1)");
    EXPECT_EQ(e.labelClick("Crack_ac(0)"), "Crack_acT");
    EXPECT_EQ(e.labelClick("Result"), "");
    EXPECT_EQ(e.labelClick("CrLO"), "");
    // In the Ka diagram the initial crack label no longer opens a box, while the step label does.
    s.analysisOptions.target = AnalysisTarget::KaDiagram;
    RefreshMiscellanea(s, p, PanelWindow{});
    EXPECT_EQ(e.labelClick("Crack_a(0)"), "");
    EXPECT_EQ(e.labelClick("CrackSt"), "CrackStT");
    s.geometry.componentClass = GeometryClass::WeldedJoint;
    RefreshMiscellanea(s, p, PanelWindow{});
    EXPECT_EQ(e.labelClick("Crack_ac(0)"), "");
}

TEST_F(Entries, Names)
{
    s.materialData.name = "Steel";
    EXPECT_TRUE(enter("Materialt", " ").accepted);
    // A single space is kept as a name. Only the empty text, tried below, leaves the old one in
    // place.
    EXPECT_EQ(s.materialData.name, " ");
    EXPECT_TRUE(enter("Materialt", "Al 7075, T6").accepted);
    EXPECT_EQ(s.materialData.name, "Al 7075, T6");
    EXPECT_TRUE(enter("Loadt", "two\r\nlines\nthree").accepted);
    // A carriage return with its line feed gives one space, not two, just as the lone line feed
    // does.
    EXPECT_EQ(s.loadingData.name, "two lines three");
    EXPECT_EQ(p.Loadt.text, "two lines three");

    s.jobInfo.subject = "Shaft";
    e.gotFocus("Subjt");
    EXPECT_TRUE(p.Subjt.editing);
    e.lostFocus("Subjt", "");
    EXPECT_EQ(s.jobInfo.subject, "Shaft");
    EXPECT_EQ(p.Subjt.text, "Shaft");
    EXPECT_FALSE(p.Subjt.editing);
    // The empty name is the only refusal in this test. It beeps without a message, unlike the
    // number boxes.
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_TRUE(desktop.messages.empty());
}

// The pop-up is shared, and displayMenu.source records which label opened it, so a click is read
// against that source. Button 2 opens it here, while button 1 returns false and leaves the source
// as it was.
TEST_F(Entries, EndCriterionPopUpAndItsChoice)
{
    loading::DisplayMenuItems items;
    EXPECT_FALSE(e.finalLabelMouseDown(1, items));
    EXPECT_EQ(s.displayMenu.source, model::DisplayMenuSource::Material);
    ASSERT_TRUE(e.finalLabelMouseDown(2, items));
    EXPECT_EQ(s.displayMenu.source, model::DisplayMenuSource::FinalCrack);
    EXPECT_EQ(items.caption[0], "Final crack");
    EXPECT_EQ(items.caption[1], "Final life");
    EXPECT_EQ(items.visible, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(items.checked, (std::array<bool, 4>{true, false, false, false}));

    // The choice does not depend on the loading being ready.
    int refreshes = 0;
    loading::DisplayMenuActions actions;
    actions.refreshMiscellanea = [&] { ++refreshes; };
    s.inputState.loadingReady = false;
    s.analysisOptions.loadingKind = model::LoadingKind::History;
    // Item 1 selects the final life and item 0 the final crack, in the order of the captions
    // above.
    loading::ClickDisplayMenuItem(s, 1, actions);
    EXPECT_EQ(s.runSettings.endCriterion, EndCriterion::FinalLife);
    EXPECT_EQ(refreshes, 1);
    ASSERT_TRUE(e.finalLabelMouseDown(2, items));
    EXPECT_EQ(items.checked, (std::array<bool, 4>{false, true, false, false}));
    loading::ClickDisplayMenuItem(s, 0, actions);
    EXPECT_EQ(s.runSettings.endCriterion, EndCriterion::FinalCrack);
    // Another source leaves the end criterion alone.
    s.displayMenu.source = model::DisplayMenuSource::Loading;
    loading::ClickDisplayMenuItem(s, 1, actions);
    EXPECT_EQ(s.runSettings.endCriterion, EndCriterion::FinalCrack);
    // Only the two choices made for the final crack refreshed the panel, the click under the other
    // source did not.
    EXPECT_EQ(refreshes, 2);
}
