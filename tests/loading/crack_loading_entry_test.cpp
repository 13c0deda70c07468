// The crack-loading boxes: the limits of the ratios and of Sref, the US
// unit round trip, which Sref the residual view changes, the focus ring,
// and the S2 point taken from the crack loading, not the editor's table.
#include "loading/crack_loading_entry.h"

#include "platform/drawing/control_view.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

namespace zemlo::loading {
namespace {

// Drives the three CLOt boxes through their focus, key and label-click handlers and checks what
// reaches the model and the controls. Boxes 0 and 1 hold ratios that land in crackLoading.value[1]
// and value[2], and box 2 holds the reference stress. The fixture keeps a scripted host that
// collects messages and beeps, the program state and a recording view; a test types through enter
// and then reads the outcome from those three.
struct CrackFixture {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    platform::RecordingControlView view;
    int refreshed = 0;

    CrackFixture()
    {
        state.colours.geometry = 0xE0E0C0;
        view.setWidth("pic_CLO", -1, 3500); // 10 twips a unit of its 350-unit scale
        // These controls start opposite to what an accepted entry leaves behind, so the later
        // checks cannot pass if the handler does nothing.
        view.at("Result").visible = true;
        view.at("CrackACR", 1).visible = true;
        view.at("mnu_main", 3).enabled = false;
    }
    // Runs got-focus before the text is written and lost-focus after it, the order of a real edit.
    // The callback only counts, so refreshed tells how often the handler asked for a redraw.
    EntryLeave enter(int i, const std::string &typed)
    {
        crackLoadingGotFocus(state, view, i);
        view.at("CLOt", i).text = typed;
        return crackLoadingLostFocus(state, view, i, [this] { ++refreshed; });
    }
};

TEST(CrackLoadingEntry, LimitsOfRatiosAndReferenceStress)
{
    struct Case {
        int box;
        const char *typed;
        bool accepted;
    };
    // Ratios run from -50 to 50 with both ends accepted. Sref needs a magnitude of at least 1, and
    // its upper end is lopsided: -10000 passes while 10000 is refused. 1e39 is beyond the largest
    // float, about 3.4e38.
    const Case cases[] = {{0, "50", true},     {0, "-50", true},      {0, "50.01", false}, {1, "-50.01", false},
                          {2, "1", true},      {2, "0.99", false},    {2, "0", false},     {2, "-10000", true},
                          {2, "10000", false}, {2, "-1", true},       {2, "abc", false},   {1, "1e39", false}};
    for (const Case &c : cases) {
        CrackFixture fx;
        const EntryLeave r = fx.enter(c.box, c.typed);
        EXPECT_EQ(r == EntryLeave::Accepted, c.accepted) << c.box << " " << c.typed;
        if (c.accepted) {
            EXPECT_EQ(fx.refreshed, 1);
            EXPECT_TRUE(fx.view.at("mnu_main", 3).enabled);
            EXPECT_FALSE(fx.view.at("Result").visible);
            EXPECT_FALSE(fx.view.at("CrackACR", 1).visible);
            EXPECT_EQ(fx.view.at("CLOt", c.box).backColour, 0xE0E0C0);
            // A new ratio marks the crack loading stale; a new Sref does not.
            EXPECT_EQ(fx.state.inputState.crackLoadingStale, c.box < 2);
            continue;
        }
        // The size must be asserted first, because messages[0] on an empty list would be undefined
        // behaviour.
        ASSERT_EQ(fx.desktop.messages.size(), 1u);
        EXPECT_EQ(fx.desktop.messages[0].text, "Sorry, Data Incorrect!");
        EXPECT_EQ(fx.desktop.messages[0].title, "Crack Loading");
        EXPECT_EQ(fx.desktop.beeps, 1);
        // A refused entry puts the default back in the box, 1.0 for a ratio and 50.0 for Sref, and
        // the model keeps the same defaults.
        EXPECT_EQ(fx.view.at("CLOt", c.box).text, c.box < 2 ? "1.0" : "50.0");
        EXPECT_FLOAT_EQ(fx.state.crackLoading.sref, 50);
        EXPECT_DOUBLE_EQ(fx.state.crackLoading.value[1], 1.0);
        EXPECT_DOUBLE_EQ(fx.state.crackLoading.value[2], 1.0);
        EXPECT_EQ(fx.refreshed, 0);
    }
}

TEST(CrackLoadingEntry, UsUnitsRoundTripAndTheCaption)
{
    CrackFixture fx;
    fx.state.units.stressFactor = 1 / 6.895f;
    fx.state.units.stressLabel = "ksi";
    ASSERT_EQ(fx.enter(2, "10"), EntryLeave::Accepted);
    // The typed value is divided by the stress factor on its way into the model: 10 ksi * 6.895 =
    // 68.95 MPa. The box and caption then convert back to 10.0.
    EXPECT_NEAR(fx.state.crackLoading.sref, 68.95, 1e-3);
    EXPECT_EQ(fx.view.at("CLOt", 2).text, "10.0");
    EXPECT_EQ(fx.view.at("CLO", 2).text, "Sref =  10.0 ksi");
    // The box is fitted to its text: 4 characters of 4.5 scale units at 10 twips each give 180
    // twips.
    EXPECT_FLOAT_EQ(fx.view.at("CLOt", 2).width, 4.5f * 10 * 4);
}

TEST(CrackLoadingEntry, ResidualViewChangesOnlyTheResidualSref)
{
    CrackFixture fx;
    fx.state.tableEditor.display = model::CrackLoadingDisplay::Residual;
    ASSERT_EQ(fx.enter(2, "250"), EntryLeave::Accepted);
    EXPECT_FLOAT_EQ(fx.state.residualStress.sref, 250);
    EXPECT_FLOAT_EQ(fx.state.crackLoading.sref, 50);
    EXPECT_FALSE(fx.state.inputState.crackLoadingStale);
}

TEST(CrackLoadingEntry, SecondRatioLandsInTheLastPointOfTheCrackLoading)
{
    // After the editor's Cancel on a 40-point table its count is not the
    // crack loading's.
    CrackFixture fx;
    fx.state.tableEditor.count = 40;
    ASSERT_EQ(fx.enter(1, "0.25"), EntryLeave::Accepted);
    EXPECT_DOUBLE_EQ(fx.state.crackLoading.value[2], 0.25);
    // Had the editor's count been used as the index, 0.25 would have landed here instead of in
    // value[2].
    EXPECT_DOUBLE_EQ(fx.state.crackLoading.value[40], 0.0);
    EXPECT_TRUE(fx.state.inputState.crackLoadingStale);
}

TEST(CrackLoadingEntry, FocusRingAndLabelClicks)
{
    struct Case {
        int from, key;
        bool srefShown, ratiosEnabled;
        const char *focus;
    };
    // Key 38 is Up, 40 is Down and 37 is Left. Up walks 0, 2, 1 and Down walks 0, 1, 2, both
    // wrapping and skipping boxes that are hidden or disabled. An empty focus means that no box
    // was given it.
    const Case cases[] = {
        {0, 38, false, true, "CLOt(1)"}, // Up from S1 with Sref hidden
        {0, 38, true, true, "CLOt(2)"},
        {1, 40, true, true, "CLOt(2)"},
        {1, 40, false, true, "CLOt(0)"},
        {2, 40, true, false, ""},         // the ratio boxes disabled: the focus stays
        {2, 38, true, true, "CLOt(1)"},
        {0, 37, true, true, ""},
    };
    for (const Case &c : cases) {
        platform::RecordingControlView view;
        view.at("CLOt", 2).visible = c.srefShown;
        view.at("CLOt", 0).enabled = view.at("CLOt", 1).enabled = c.ratiosEnabled;
        crackLoadingKeyDown(view, c.from, c.key);
        EXPECT_EQ(view.focus, c.focus) << c.from << " " << c.key;
    }
    platform::RecordingControlView view;
    view.at("CLOt", 0).enabled = false;
    clickCrackLoadingLabel(view, 0);
    EXPECT_EQ(view.focus, "");
    clickCrackLoadingLabel(view, 2);
    EXPECT_EQ(view.focus, "CLOt(2)");
}

TEST(CrackLoadingEntry, BusyRunStoresNothing)
{
    CrackFixture fx;
    fx.state.uiState.idle = 0;
    EXPECT_EQ(fx.enter(0, "3"), EntryLeave::Accepted);
    // The call still reports Accepted while a run is busy, but the typed 3 is dropped and the box
    // shows the stored ratio again.
    EXPECT_EQ(fx.view.at("CLOt", 0).text, "1.0");
    EXPECT_DOUBLE_EQ(fx.state.crackLoading.value[1], 1.0);
    EXPECT_EQ(fx.desktop.beeps, 1); // the GotFocus
    EXPECT_FALSE(fx.state.inputState.crackLoadingStale);
}

} // namespace
} // namespace zemlo::loading
