// The random-variable panel's controller on a main-window model and a
// recording second window: opening by category, the options, the entries
// with their refusals, OK, Cancel, and the density plot it draws.
#include "problem/distribution_panel.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "shell/startup.h"
#include "units/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <functional>
#include <memory>
#include <vector>

namespace zemlo::problem {
namespace {

using mainwindow::indexedName;
using mainwindow::MainWindowModel;
using platform::DrawOp;

// Drives the panel's controller without a real window: the recording window stores or counts what
// the controller asks of it, and the fixture joins it to a program state, a main-window model and
// a scripted desktop. A test sets up the variable's slot, opens the panel, then writes text into
// the public controls and calls the handler a user action would reach. Entries go first to the
// working copy in s.distrDialog, and OK moves them to s.randomVars. The C - n correlation is the
// exception: it is written straight into the state, so Cancel has to put it back.
struct RecordingPanelWindow : DistributionPanelWindow {
    bool windowShown = false;
    int layouts = 0, modalOpenings = 0, refreshes = 0, hides = 0, mains = 0;
    // -2 is no box number (0 to 2 are the entry boxes, 3 and 4 the correlation boxes), so a focus
    // that was never set cannot pass for one on box 0.
    int focused = -2;
    std::map<int, bool> editing;
    std::string geometryTagText = "{\xE2\x80\x93}";
    bool cancelDisabled = false;
    // The window owns the surface and plot() only lends it out. Its height of 161 gives meaning to
    // the test for lines longer than 100 further down.
    std::unique_ptr<platform::RecordingSurface> picture = std::make_unique<platform::RecordingSurface>(345, 161);

    bool shown() override { return windowShown; }
    void layoutPanel() override { ++layouts; }
    // Returns at once instead of waiting for the user, so a test can go on working on the open
    // panel.
    void showModal() override { windowShown = true, ++modalOpenings; }
    void hide() override { windowShown = false, ++hides; }
    void showMain() override { ++mains; }
    platform::DrawSurface *plot() override { return picture.get(); }
    void refresh() override { ++refreshes; }
    void focus(int box) override { focused = box; }
    void setEditing(int box, bool on) override { editing[box] = on; }
    std::string geometryTag() override { return geometryTagText; }
    void setGeometryTag(const std::string &tag) override { geometryTagText = tag; }
    void disableCancel() override { cancelDisabled = true; }
};

// Members are built in the order they are declared: the host before its scope, and the state,
// model and window before the panel, which is constructed from all three.
struct PanelFixture {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState s;
    MainWindowModel w;
    RecordingPanelWindow window;
    DistributionPanel panel{s, w, window};
    std::vector<DrawOp> plotOps;

    PanelFixture()
    {
        // Each slot starts as type 0, None, with a C.O.V. of 0.1 and the empty range 1 to 1. A
        // test changes just the slot it is about: 1 is C, 2 is n, 6 is Kt, 7 the crack size, 8 the
        // crack shape and 9 the load factor.
        for (int i = 1; i <= 15; ++i) {
            s.randomVars.type[i] = 0;
            s.randomVars.cov[i] = 0.1f;
            s.randomVars.xMin[i] = 1.0f;
            s.randomVars.xMax[i] = 1.0f;
        }
        // A and B of log10 C = A + B n. With the nominal n = 3 below, they give a C different from
        // the nominal 1e-11, so a test can tell which of the two a box shows.
        s.cnCorrelation = {-6.63f, -1.19f};
        s.layoutScale = {1.0f, 1.0f, 1.0f};
        s.nominal.c = 1e-11;
        s.nominal.n = 3.0f;
        // Must be set before a test opens the panel, because opening already draws the plot.
        window.picture->setRecorder(&plotOps);
        for (int i = 0; i <= 4; ++i)
            w.setCaption(indexedName("dN_distr", i), shell::noDistributionMark());
        for (int i = 0; i <= 1; ++i)
            w.setCaption(indexedName("Crack_distr", i), shell::noDistributionMark());
    }
    // Opens as the program does (the window then stays open).
    void open(const std::string &category, int index)
    {
        panel.ShowDistrDialog(category, index);
        window.windowShown = true;
    }
    // The user types into a box and leaves it.
    bool enter(int box, const std::string &text)
    {
        // Writes the text directly, without marking the box as typed in; a test that needs
        // boxTyped sets it itself. The result tells whether lostFocus accepted the entry.
        panel.controls.box[static_cast<std::size_t>(box)] = text;
        return panel.lostFocus(box);
    }
    // Box 0 is A and box 1 is B here, while the window's focus numbers for the same boxes are 3
    // and 4.
    bool enterCorrelation(int box, const std::string &text)
    {
        panel.controls.corr[static_cast<std::size_t>(box)] = text;
        return panel.corrLostFocus(box);
    }
    // The empty case is handled first because back() on an empty list is undefined.
    std::string lastMessage() const { return desktop.messages.empty() ? "" : desktop.messages.back().text; }
};

} // namespace

TEST(DistributionPanel, LabelTextOfEveryCategoryAndIndex)
{
    model::ProgramState s;
    // The law's name becomes part of the C and n labels, so it has to be set before they are asked
    // for.
    s.materialData.lawName = "Paris";
    // Loading indices 0 and 3 give the same label, as the loading labels share one variable. The
    // first index past the end of each category gives an empty text, not an error.
    const struct {
        const char *category;
        int index;
        const char *text;
    } cases[] = {
        {kMaterialData, 0, "Paris Constant,  C: "},
        {kMaterialData, 1, "Paris Exponent,  n: "},
        {kMaterialData, 2, "Fracture Toughness,  KIc: "},
        {kMaterialData, 3, "Threshold SIF,  DKth: "},
        {kMaterialData, 4, "Cyclic Strength Coeff.,  K': "},
        {kMaterialData, 5, ""},
        {kLoadingData, 0, "Scaling Factor,  k: "},
        {kLoadingData, 3, "Scaling Factor,  k: "},
        {kLoadingData, 4, ""},
        {kComponentGeometry, 0, "Stress Concentr. Factor,  Kt: "},
        {kComponentGeometry, 1, ""},
        {kCrackGeometry, 0, "Crack Size,  a: "},
        {kCrackGeometry, 1, "Crack Shape,  a/c: "},
        {kCrackGeometry, 2, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DistributionPanel::labelText(s, c.category, c.index), c.text) << c.category << " " << c.index;
}

TEST(DistributionPanel, OpeningSetsTheVariableHeadingAndBoxes)
{
    PanelFixture p;
    p.s.randomVars.type[7] = 1; // a normal initial crack, C.O.V. 0.1, range 0.6 to 1.4
    p.s.randomVars.xMin[7] = 0.6f;
    p.s.randomVars.xMax[7] = 1.4f;
    // The heading ends with the caption of the variable's own label on the main window, so the
    // mark is placed there first.
    p.w.setCaption("Crack_distr(0)", "{N10}");
    // Shown first, so that the later check proves that opening the panel hides it.
    p.w.show("frm_analysis");
    p.panel.ShowDistrDialog(kCrackGeometry, 0);
    EXPECT_EQ(p.s.randomVars.current, 7);
    EXPECT_EQ(p.s.uiState.showMode, model::ShowMode::Distribution);
    EXPECT_EQ(p.panel.randData, kCrackGeometry);
    EXPECT_FALSE(p.w.visible("frm_analysis"));
    EXPECT_FALSE(p.w.enabled("mnu_main(3)"));
    const auto &c = p.panel.controls;
    EXPECT_EQ(c.category, kCrackGeometry);
    EXPECT_EQ(c.heading, "Variability of the Crack Size,  a: {N10}");
    // The option number is the stored type plus one: dependent -1 is option 0, None 0 is option 1,
    // normal 1 is option 2.
    EXPECT_EQ(c.option, 2);
    EXPECT_FALSE(c.dependentShown);
    EXPECT_EQ(c.box, (std::array<std::string, 3>{"0.1", "0.6", "1.4"}));
    EXPECT_FALSE(c.locked);
    // With a mean of 1 the standard deviation equals the C.O.V.: 0.1 x 1.0 = 0.1.
    EXPECT_EQ(c.par[1], "STDV:     B =  0.1");
    EXPECT_EQ(c.par[2], "Mean:     A =  1.0");
    EXPECT_EQ(p.window.layouts, 1);
    EXPECT_EQ(p.window.modalOpenings, 1);
    EXPECT_FALSE(c.drawEnabled); // the plot disables Draw
    EXPECT_FALSE(p.plotOps.empty());
}

TEST(DistributionPanel, TheGrowthConstantOffersDependentOnlyWithARandomExponent)
{
    PanelFixture deterministic;
    deterministic.open(kMaterialData, 0);
    EXPECT_FALSE(deterministic.panel.controls.dependentShown);
    EXPECT_FALSE(deterministic.panel.controls.formulaShown);

    PanelFixture p;
    // The dependent option computes C from n, so it is offered only when n itself is random.
    p.s.randomVars.type[2] = 1; // n normal
    p.s.randomVars.type[1] = -1; // C dependent
    p.open(kMaterialData, 0);
    // A reference, not a copy: the checks after clickOption read the controls as they are by then.
    const auto &c = p.panel.controls;
    EXPECT_TRUE(c.dependentShown);
    EXPECT_TRUE(c.formulaShown);
    EXPECT_TRUE(c.correlationShown);
    EXPECT_EQ(c.option, 0);
    EXPECT_EQ(c.corr, (std::array<std::string, 2>{"-6.63", "-1.19"}));
    EXPECT_TRUE(c.locked);
    // Another option hides the correlation boxes, the formula stays.
    p.panel.clickOption(2);
    EXPECT_FALSE(c.correlationShown);
    EXPECT_TRUE(c.formulaShown);
}

TEST(DistributionPanel, ANoneVariableShowsItsDefaultsLockedAndOneLineAtOne)
{
    PanelFixture p;
    p.open(kLoadingData, 2);
    const auto &c = p.panel.controls;
    EXPECT_EQ(p.s.randomVars.current, 9);
    // The slot still holds a C.O.V. of 0.1, but a None variable shows 0 and the range 1 to 1
    // instead of the stored value.
    EXPECT_EQ(c.box, (std::array<std::string, 3>{"0", "1", "1"}));
    EXPECT_TRUE(c.locked);
    // One purple vertical line at X = 1 of full height besides the two marks.
    std::vector<DrawOp> curve;
    for (const DrawOp &op : p.plotOps)
        if (op.kind == DrawOp::Kind::Line && op.colour == montecarlo::kDistrPurple && op.drawWidth == 1 &&
            std::abs(op.y2 - op.y1) > 100)
            curve.push_back(op);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_DOUBLE_EQ(curve[0].x1, curve[0].x2);
}

TEST(DistributionPanel, CovEntryRoundsRefusesAndSetsTheTag)
{
    PanelFixture p;
    // The slot needs a real distribution, since a None variable ignores what is entered for the
    // C.O.V., as the second half shows.
    p.s.randomVars.type[9] = 1;
    p.s.randomVars.xMin[9] = 0.6f;
    p.s.randomVars.xMax[9] = 1.4f;
    p.w.setCaption("load_distr(0)", "{N10}");
    p.open(kLoadingData, 0);
    EXPECT_TRUE(p.enter(0, "0.1234"));
    EXPECT_EQ(p.panel.controls.box[0], "0.123");
    // The value kept is the rounded one from the box, 0.123 and not 0.1234. The tag then carries
    // whole percent: 12.3 becomes N12.
    EXPECT_FLOAT_EQ(p.s.distrDialog.cov, 0.123f);
    EXPECT_EQ(p.panel.controls.heading, "Variability of the Scaling Factor,  k: {N12}");
    // 1.2 refused: the old C.O.V. back, focus back.
    EXPECT_FALSE(p.enter(0, "1.2"));
    EXPECT_EQ(p.lastMessage(), "C.O.V. out of range (0.01-1.0).");
    EXPECT_EQ(p.desktop.messages.back().title, "Coefficienf of Variation");
    EXPECT_EQ(p.desktop.messages.back().icon, platform::Icon::Error);
    EXPECT_EQ(p.panel.controls.box[0], "0.123");
    EXPECT_EQ(p.window.focused, 0);
    // A refused C.O.V. gives a message without a beep, unlike a refused correlation value, which
    // gives both.
    EXPECT_EQ(p.desktop.beeps, 0);

    // For a None variable the same entry changes nothing stored.
    PanelFixture none;
    none.open(kLoadingData, 0);
    // Leaving the box counts as accepted, although 1.2 is out of range: without a distribution
    // there is nothing to check it against.
    EXPECT_TRUE(none.enter(0, "1.2"));
    EXPECT_FLOAT_EQ(none.s.distrDialog.cov, 0.1f);
    EXPECT_TRUE(none.desktop.messages.empty());
}

TEST(DistributionPanel, ChoosingWeibullGivesItsParametersAndRange)
{
    PanelFixture p;
    p.open(kCrackGeometry, 0);
    p.panel.clickOption(4); // Weibull, C.O.V. 0.1 from the slot
    const auto &c = p.panel.controls;
    EXPECT_EQ(c.par[1], "Shape:    B =  12.056");
    // The scale keeps the mean at 1: 1 / Gamma(1 + 1/12.056) is about 1.043.
    EXPECT_EQ(c.par[2], "Scale:     A =  1.043");
    EXPECT_EQ(c.box[1], "0.553");
    EXPECT_EQ(c.box[2], "1.361");
    EXPECT_FALSE(c.locked);
    EXPECT_EQ(p.s.distrDialog.type, 3);
}

TEST(DistributionPanel, TruncationLimitsAndTheirRefusals)
{
    PanelFixture p;
    p.open(kCrackGeometry, 0);
    // The range is the mean 1 plus and minus four standard deviations of 0.1. The refusals below
    // are measured against these limits.
    p.panel.clickOption(2); // normal: 0.6 to 1.4
    struct Case {
        int box;
        const char *text;
        bool accepted;
        const char *message;
    };
    // The order matters, as all cases run on one panel: the refused ones leave 0.6 to 1.4 in place
    // for the next, and the accepted ones come last because they move the limits. 3.6 is also
    // above Xmax, yet gets the range message, so the range is checked first. An Xmin equal to Xmax
    // has its own message, while an Xmax equal to Xmin gets the "smaller" one.
    const Case cases[] = {
        {1, "0.005", false, "Xmin out of range (0.01 - 3.5)."},
        {1, "3.6", false, "Xmin out of range (0.01 - 3.5)."},
        {1, "1.5", false, "Xmin greater than Xmax."},
        {1, "1.4", false, "Xmin must be smaller than Xmax."},
        {2, "0.6", false, "Xmax smaller than Xmin."},
        {2, "3.6", false, "Xmax out of range (0.01 - 3.5)."},
        {1, "0.7", true, ""},
        {2, "1.3", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " " + c.text);
        const float before = c.box == 1 ? p.s.distrDialog.xMin : p.s.distrDialog.xMax;
        // Cleared in each round, so that exactly one message can be expected from a refusal.
        p.desktop.messages.clear();
        EXPECT_EQ(p.enter(c.box, c.text), c.accepted);
        const float after = c.box == 1 ? p.s.distrDialog.xMin : p.s.distrDialog.xMax;
        if (c.accepted) {
            EXPECT_TRUE(p.desktop.messages.empty());
            EXPECT_FLOAT_EQ(after, std::stof(c.text));
        } else {
            ASSERT_EQ(p.desktop.messages.size(), 1u);
            EXPECT_EQ(p.desktop.messages[0].text, c.message);
            EXPECT_EQ(p.desktop.messages[0].title, "Truncate Distribution");
            // Compared exactly: a refusal must leave the stored limit untouched, and the box is
            // then rewritten from it.
            EXPECT_EQ(after, before);
            EXPECT_EQ(p.panel.controls.box[static_cast<std::size_t>(c.box)],
                      platform::formatNumber(before, "0.0##"));
            EXPECT_EQ(p.window.focused, c.box);
        }
    }
}

TEST(DistributionPanel, TheCrackShapeIsBoundByTheLargestAspectRatio)
{
    PanelFixture p;
    // For the crack shape this replaces 3.5 as the upper bound of Xmax, both for a default range
    // and for a typed value.
    p.s.crack.maxAspect = 2.0;
    p.s.randomVars.type[8] = 1;
    p.s.randomVars.cov[8] = 0.5f;
    p.open(kCrackGeometry, 1);
    p.panel.clickOption(5); // exponential of C.O.V. 0.5: its default range reaches beyond 2
    EXPECT_LE(p.s.distrDialog.xMax, 2.0f);
    EXPECT_EQ(p.panel.controls.box[2], platform::formatNumber(p.s.distrDialog.xMax, "0.0##"));
    EXPECT_FALSE(p.enter(2, "2.5"));
    EXPECT_EQ(p.lastMessage(), "Xmax out of range (0.01 - 2).");

    // A stored limit the panel would refuse is refused with the panel's own
    // message: the crack shape's range is that of the largest aspect ratio.
    p.s.randomVars.xMin[8] = 0.5f;
    // Written straight into the slot, past the panel's own checks, so that StoredRandomRefusal has
    // to find it.
    p.s.randomVars.xMax[8] = std::numeric_limits<float>::infinity();
    const auto refusal = StoredRandomRefusal(p.s);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, "Xmax out of range (0.01 - 2).");
    // Xmax goes back inside its range first, so that the refusal that follows can only come from
    // Xmin. Its message still names 3.5, as the aspect ratio bounds only Xmax.
    p.s.randomVars.xMax[8] = 1.5f;
    p.s.randomVars.xMin[8] = -1.0f;
    ASSERT_TRUE(StoredRandomRefusal(p.s).has_value());
    EXPECT_EQ(StoredRandomRefusal(p.s)->message, "Xmin out of range (0.01 - 3.5).");
}

TEST(DistributionPanel, CorrelationBoxes)
{
    PanelFixture p;
    p.s.randomVars.type[2] = 1;
    p.s.randomVars.type[1] = -1;
    p.open(kMaterialData, 0);
    struct Case {
        int box;
        const char *text;
        bool accepted;
        const char *shown;
    };
    // A must lie below -3, so -3 itself is refused and -3.01 passes; B may be 0 but not above it.
    // A refused entry stays in the box, reformatted with a trailing blank, while the state keeps
    // the old value. Text that is no number reads as 0, which is too large for A.
    const Case cases[] = {
        {0, "-3", false, "-3.0 "},  {0, "-3.01", true, "-3.01"}, {0, "abc", false, "0.0 "},
        {1, "0", true, "0.0"},      {1, "0.01", false, "0.01 "}, {1, "-1.5", true, "-1.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " " + c.text);
        const model::CnCorrelation before = p.s.cnCorrelation;
        // The beeps add up over the loop, so each refusal is measured against the count before it.
        const int beeps = p.desktop.beeps;
        EXPECT_EQ(p.enterCorrelation(c.box, c.text), c.accepted);
        EXPECT_EQ(p.panel.controls.corr[static_cast<std::size_t>(c.box)], c.shown);
        if (c.accepted) {
            EXPECT_FLOAT_EQ(c.box == 0 ? p.s.cnCorrelation.a : p.s.cnCorrelation.b, std::stof(c.text));
        } else {
            EXPECT_EQ(p.lastMessage(), "Sorry, Data Incorrect!");
            EXPECT_EQ(p.desktop.messages.back().title, "(C - n) Correlation ");
            EXPECT_EQ(p.desktop.beeps, beeps + 1);
            EXPECT_EQ(p.s.cnCorrelation.a, before.a);
            EXPECT_EQ(p.s.cnCorrelation.b, before.b);
            EXPECT_EQ(p.window.focused, 3 + c.box);
        }
    }
    // B takes no unit factor in US units either.
    units::setUnitSystem(p.s.units, 2);
    EXPECT_TRUE(p.enterCorrelation(1, "-2"));
    EXPECT_FLOAT_EQ(p.s.cnCorrelation.b, -2.0f);
    // The arrow keys.
    p.panel.corrKeyDown(0, 40);
    EXPECT_EQ(p.window.focused, 4);
    p.panel.corrKeyDown(1, 38);
    EXPECT_EQ(p.window.focused, 3);
}

TEST(DistributionPanel, OkStoresTheDefinitionAndMarksTheLabels)
{
    PanelFixture p;
    // Opened by index 1, yet the definition goes to slot 9 and the mark to all four load labels,
    // since they stand for one variable.
    p.open(kLoadingData, 1);
    p.panel.clickOption(3); // log-normal, C.O.V. 0.1
    ASSERT_TRUE(p.enter(0, "0.2"));
    ASSERT_TRUE(p.panel.ok());
    const auto &rv = p.s.randomVars;
    EXPECT_EQ(rv.type[9], 2);
    EXPECT_FLOAT_EQ(rv.cov[9], 0.2f);
    // The limit is stored as the box shows it, so the rounding of the display is part of the
    // stored value.
    EXPECT_FLOAT_EQ(rv.xMin[9], static_cast<float>(platform::val(p.panel.controls.box[1])));
    EXPECT_FLOAT_EQ(rv.a[9], p.s.distrDialog.a);
    EXPECT_FLOAT_EQ(rv.b[9], p.s.distrDialog.b);
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(p.w.caption(indexedName("load_distr", i)), "{L20}") << i;
    EXPECT_FALSE(p.window.windowShown);
    EXPECT_EQ(p.window.mains, 1);
    // Opening the panel disabled this menu; OK has to give it back.
    EXPECT_TRUE(p.w.enabled("mnu_main(3)"));
}

TEST(DistributionPanel, OkRefusesEqualLimitsAndStaysOpen)
{
    PanelFixture p;
    p.open(kCrackGeometry, 0);
    p.panel.clickOption(6); // uniform
    // Both texts are set without leaving a box, so no entry check has run and ok() must find the
    // equal limits itself.
    p.panel.controls.box[1] = "1.2";
    p.panel.controls.box[2] = "1.2";
    EXPECT_FALSE(p.panel.ok());
    EXPECT_EQ(p.lastMessage(), "Xmin must be smaller than Xmax.");
    EXPECT_TRUE(p.window.windowShown);
    // The limits are checked before anything is stored, so the slot is still None.
    EXPECT_EQ(p.s.randomVars.type[7], 0);
}

TEST(DistributionPanel, OkForKtReturnsToTheGeometryViewWithCancelDisabled)
{
    PanelFixture p;
    int returns = 0;
    p.panel.returnToGeometryView = [&] { ++returns; };
    // While the program is not idle, a click on the tag beeps and opens nothing, so no layout is
    // counted.
    p.s.uiState.idle = 0;
    p.panel.clickGeometryTag();
    EXPECT_EQ(p.desktop.beeps, 1);
    EXPECT_EQ(p.window.layouts, 0);
    p.s.uiState.idle = 1;
    // With the window already up, the panel is laid out in place and showModal is not called a
    // second time.
    p.window.windowShown = true; // opened from the geometry view
    p.panel.clickGeometryTag();
    EXPECT_EQ(p.window.modalOpenings, 0);
    EXPECT_EQ(p.s.randomVars.current, 6);
    EXPECT_EQ(p.panel.controls.heading, "Variability of the Stress Concentr. Factor,  Kt: {\xE2\x80\x93}");
    p.panel.clickOption(2);
    ASSERT_TRUE(p.panel.ok());
    // The mark for Kt is kept by the window, not by a main-window label, so it is read and written
    // through geometryTag and setGeometryTag.
    EXPECT_EQ(p.window.geometryTagText, "{N10}");
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(p.window.cancelDisabled);
    // For Kt the way back is the returnToGeometryView callback; the window stays up and only
    // Cancel is disabled.
    EXPECT_EQ(p.window.hides, 0);
}

TEST(DistributionPanel, GrowthConstantBoxAfterOk)
{
    // Dependent: 10^(A + B n), in the display unit of C; the C box locked.
    PanelFixture p;
    units::setUnitSystem(p.s.units, 2); // US
    p.s.units.growthConstantFactor = 1.0f;
    p.s.randomVars.type[2] = 1;
    p.s.randomVars.type[1] = -1;
    p.open(kMaterialData, 0);
    ASSERT_TRUE(p.panel.ok());
    const double factor = units::growthConstantFactor(p.s.units, 3.0f);
    // Guards the checks below: with a factor of 1 they would pass even if the box left out the
    // conversion.
    EXPECT_NE(factor, 1.0);
    EXPECT_TRUE(p.w.control("dNCt").locked);
    // The exponent is -6.63 - 1.19 x 3 = -10.2, so C is about 6.3E-11 before the unit factor.
    EXPECT_EQ(p.w.caption("dNCt"), platform::formatNumber(std::pow(10.0, -6.63 - 1.19 * 3.0) * factor, "0.0##E+##"));
    EXPECT_EQ(p.w.caption("dN_distr(0)"), "{C}");

    // n set to None while C is dependent: C becomes None too.
    p.open(kMaterialData, 1);
    p.panel.clickOption(1);
    ASSERT_TRUE(p.panel.ok());
    // The panel was opened for n, but OK also resets C: a C computed from n cannot stay dependent
    // once n is fixed. The box then unlocks and goes back to the nominal 1e-11.
    EXPECT_EQ(p.s.randomVars.type[1], 0);
    EXPECT_EQ(p.w.caption("dN_distr(0)"), shell::noDistributionMark());
    EXPECT_FALSE(p.w.control("dNCt").locked);
    EXPECT_EQ(p.w.caption("dNCt"), platform::formatNumber(1e-11 * factor, "0.0##E+##"));
}

TEST(DistributionPanel, CancelPutsTheCorrelationBack)
{
    PanelFixture p;
    p.s.randomVars.type[2] = 1;
    p.s.randomVars.type[1] = -1;
    p.open(kMaterialData, 0);
    ASSERT_TRUE(p.enterCorrelation(0, "-5"));
    p.panel.clickOption(2);
    p.panel.cancel();
    // The entry had already changed the state, so Cancel must restore A from what it was at
    // opening. The option clicked was only in the working copy, so the slot still says dependent.
    EXPECT_FLOAT_EQ(p.s.cnCorrelation.a, -6.63f);
    EXPECT_EQ(p.s.randomVars.type[1], -1);
}

TEST(DistributionPanel, DrawRunsTheCovEntryAndEnteringABoxEnablesIt)
{
    PanelFixture p;
    p.s.randomVars.type[7] = 1;
    p.open(kCrackGeometry, 0);
    EXPECT_FALSE(p.panel.controls.drawEnabled);
    // Opening has just drawn the plot, so Draw stays off until the user enters a box and may
    // change something.
    p.panel.gotFocus(0);
    EXPECT_TRUE(p.panel.controls.drawEnabled);
    EXPECT_TRUE(p.window.editing[0]);
    p.panel.controls.box[0] = "0.2";
    // The box is never left here, so clickDraw itself must take over the new C.O.V. before it
    // draws.
    p.panel.clickDraw();
    EXPECT_FLOAT_EQ(p.s.distrDialog.cov, 0.2f);
    EXPECT_FALSE(p.panel.controls.drawEnabled);
    // A None variable's box does not enable Draw.
    PanelFixture none;
    none.open(kCrackGeometry, 0);
    none.panel.gotFocus(0);
    EXPECT_FALSE(none.panel.controls.drawEnabled);
}

} // namespace zemlo::problem

namespace zemlo::problem {

// The close box, Alt+F4 or Back while the panel shows: a definition changed
// since the panel opened is kept (OK) or dropped (Cancel) as the user
// answers; an unchanged one ends as Cancel, unasked.
TEST(DistributionPanel, LeavingAsksOnlyAboutChangesOkHasNotStored)
{
    {
        PanelFixture p;
        p.open(kLoadingData, 1);
        EXPECT_FALSE(p.panel.changed());
        // 0 means the panel ended as Cancel; with nothing changed, no question is asked.
        EXPECT_EQ(p.panel.leaving(), 0);
        EXPECT_TRUE(p.desktop.messages.empty());
    }
    struct Change {
        const char *what;
        // The C.O.V. and correlation changes set up their slots and open the panel again, because
        // what counts as changed is measured from the latest opening.
        std::function<void(PanelFixture &)> make;
    };
    const std::vector<Change> changes{
        {"option", [](PanelFixture &p) { p.panel.clickOption(3); }},
        {"C.O.V.",
         [](PanelFixture &p) {
             p.s.randomVars.type[9] = 1;
             p.open(kLoadingData, 1);
             ASSERT_FALSE(p.panel.changed());
             // Set by hand because enter() puts the text in the box without marking it as typed.
             p.panel.controls.boxTyped[0] = true;
             ASSERT_TRUE(p.enter(0, "0.2"));
         }},
        {"correlation",
         [](PanelFixture &p) {
             p.s.randomVars.type[2] = 1;
             p.s.randomVars.type[1] = -1;
             p.open(kMaterialData, 0);
             p.panel.controls.corrTyped[0] = true;
             ASSERT_TRUE(p.enterCorrelation(0, "-5"));
         }},
    };
    for (const Change &c : changes)
        for (int answer : {platform::AnswerYes, platform::AnswerNo, platform::AnswerCancel}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(answer));
            // A new fixture for each answer, so that no stored definition, message or answer
            // carries over from the round before.
            PanelFixture p;
            p.open(kLoadingData, 1);
            c.make(p);
            EXPECT_TRUE(p.panel.changed());
            p.desktop.answers = {answer};
            // Yes stores and returns 1, No drops the change and returns 0, and Cancel returns -1,
            // which tells the caller that the panel is not to be left.
            EXPECT_EQ(p.panel.leaving(), answer == platform::AnswerYes ? 1 : answer == platform::AnswerNo ? 0 : -1);
            ASSERT_EQ(p.desktop.messages.size(), 1u);
            EXPECT_EQ(p.desktop.messages[0].text, "Keep the changes to the distribution of this variable?");
            EXPECT_EQ(p.desktop.messages[0].buttons, platform::Buttons::YesNoCancel);
        }
}

} // namespace zemlo::problem
