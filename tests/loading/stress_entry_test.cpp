// The loading stress entry: the history scaling factor and its limits, the
// first and second values with the extremes and the reference stress they
// set, the two switches of the stress definition, the block volume, the
// arrow keys, a specimen's titles, and nothing stored while a run is busy.
#include "loading/stress_entry.h"

#include "platform/drawing/control_view.h"
#include "platform/files/host.h"
#include "platform/drawing/surface.h"

#include <gtest/gtest.h>

namespace zemlo::loading {
namespace {

using model::StressDefinition;

// Stands in for the entry window: a scripted desktop for messages and beeps, a program state, a
// recorded view and three recorded pictures. Members are built in the order of declaration, so the
// desktop must stay ahead of the scope that takes it, and the surfaces ahead of the pictures that
// point to them. The looped tests build a new fixture for each case, so messages, beeps and
// drawing records start empty and stored values do not carry over.
struct EntryFixture {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    platform::RecordingControlView view;
    platform::RecordingSurface history{400, 280}, spectrum{400, 280}, distribution{400, 280};
    std::vector<platform::DrawOp> historyOps, spectrumOps, distributionOps;
    LoadingPictures pictures{&history, &spectrum, &distribution};

    EntryFixture()
    {
        state.layoutScale = {1.0f, 1.0f, 1.0f};
        state.colours.loading = 0xC0FFC0;
        state.analysisOptions.loadingKind = model::LoadingKind::Constant;
        state.inputState.loadingReady = true;
        auto &db = state.loadingDatabase;
        // The batch number picks the entry of the database arrays, so the extremes below must sit
        // at index 2 as well. The unscaled history then runs from -40 to 100, and the expected
        // numbers of the scaling tests follow from these two.
        state.loadingData.batch = 2;
        db.historyMax[2] = 100;
        db.historyMin[2] = -40;
        // Each surface writes its drawing operations to its own list, so a test can tell which
        // picture was redrawn by asking which list is not empty.
        history.setRecorder(&historyOps);
        spectrum.setRecorder(&spectrumOps);
        distribution.setRecorder(&distributionOps);
        // These start opposite to what an accepted entry is expected to leave: results showing and
        // the Run menu off. A handler that does nothing would therefore fail the checks on them.
        view.at("Result").visible = true;
        view.at("CrackACR", 0).visible = true;
        view.at("mnu_main", 3).enabled = false;
    }
    ~EntryFixture()
    {
        // The lists are declared after the surfaces and so are destroyed before them. Detaching
        // the recorders here keeps a surface from holding a pointer to a list that is gone.
        history.setRecorder(nullptr);
        spectrum.setRecorder(nullptr);
        distribution.setRecorder(nullptr);
    }
    // Plays a whole visit to the box: focus, typing, leaving. The text has to be set after
    // GotFocus, because GotFocus may write the stored factor into the box and would overwrite what
    // was typed.
    EntryLeave scaling(const std::string &typed)
    {
        scalingGotFocus(state, view);
        view.at("SHscalt", 0).text = typed;
        return scalingLostFocus(state, view, pictures);
    }
    // The index picks the pane whose boxes are used: 0 goes with the spectrum picture and 1 with
    // the distribution picture. The same index must go to the handlers and to the box, or the
    // value is typed in one pane and read from the other.
    EntryLeave first(const std::string &typed, int index = 0)
    {
        firstValueGotFocus(state, view, index);
        view.at("SSmaxt", index).text = typed;
        return firstValueLostFocus(state, view, pictures, index);
    }
    EntryLeave second(const std::string &typed, int index = 0)
    {
        secondValueGotFocus(state, view, index);
        view.at("SSmeant", index).text = typed;
        return secondValueLostFocus(state, view, pictures, index);
    }
    // Goes straight to LostFocus without GotFocus. The count of beeps in the paused run test
    // relies on this, since a GotFocus here would have to be reckoned with there.
    EntryLeave volume(const std::string &typed)
    {
        view.at("SSNt").text = typed;
        return blockVolumeLostFocus(state, view);
    }
};

// A factor is refused when it is 0 or when a scaled extreme reaches 10000 in size. 99.9999 gives
// 9999.99 and passes, 100 gives exactly 10000 and fails, and -250 gives -25000 from the maximum
// and fails. 1e39 is beyond the single precision range, and text that is no number is refused too.
TEST(ScalingFactor, LimitsOfTheScaledHistory)
{
    struct Case {
        const char *typed;
        bool accepted;
    };
    // The history runs from -40 to 100: k = 100 reaches 10000 exactly.
    const Case cases[] = {{"0", false}, {"100", false}, {"-250", false}, {"99.9999", true}, {"abc", false},
                          {"1e39", false}, {"2.5", true}};
    for (const Case &c : cases) {
        EntryFixture fx;
        // Set apart from the factor in force, which is 1, to show where the text of a refused box
        // comes from: it goes back to 1.5, while the factor in force stays at 1.
        fx.state.loadingData.scalingFactor3 = 1.5f;
        const EntryLeave r = fx.scaling(c.typed);
        EXPECT_EQ(r == EntryLeave::Accepted, c.accepted) << c.typed;
        if (c.accepted)
            continue;
        // The assertion must come before messages[0] is read, as it leaves the test when the list
        // is empty.
        ASSERT_EQ(fx.desktop.messages.size(), 1u) << c.typed;
        EXPECT_EQ(fx.desktop.messages[0].text, "Sorry, Data Incorrect! (|RSF| to big)");
        EXPECT_EQ(fx.desktop.messages[0].title, " Scaling Factor (RSF)");
        EXPECT_EQ(fx.view.at("SHscalt", 0).text, "1.5");
        EXPECT_EQ(fx.state.loadingData.scalingFactor, 1.0f);
    }
}

// With the history picture hidden, a value that would otherwise be refused raises no message and
// lets the focus go. It is not stored either: the box keeps the typed 0, but the factor stays 1.
TEST(ScalingFactor, RefusedSilentlyWhileTheHistoryIsHidden)
{
    EntryFixture fx;
    fx.view.at("Pic_Hist").visible = false;
    EXPECT_EQ(fx.scaling("0"), EntryLeave::Accepted);
    EXPECT_TRUE(fx.desktop.messages.empty());
    EXPECT_EQ(fx.view.at("SHscalt", 0).text, "0");
    EXPECT_EQ(fx.state.loadingData.scalingFactor, 1.0f);
}

// Multiplying by -2 turns the old maximum 100 into -200 and the old minimum -40 into 80, so the
// two must change places to keep the maximum above the minimum. The picture has to be drawn again
// because the history is now upside down.
TEST(ScalingFactor, NegativeFactorExchangesTheExtremesAndRedraws)
{
    EntryFixture fx;
    ASSERT_EQ(fx.scaling("-2"), EntryLeave::Accepted);
    const auto &ld = fx.state.loadingData;
    EXPECT_FLOAT_EQ(ld.maxStress, 80);
    EXPECT_FLOAT_EQ(ld.minStress, -200);
    EXPECT_FLOAT_EQ(ld.scalingFactor2, -2);
    EXPECT_FLOAT_EQ(ld.scalingFactor3, -2);
    EXPECT_FALSE(fx.historyOps.empty());
    EXPECT_EQ(fx.view.at("SHscalt", 0).text, "-2.0");
    // 192 * 65536 is 0xC00000, that is 192 in the third byte of the colour and 0 in the two lower
    // ones.
    EXPECT_EQ(fx.view.at("SHscalt", 0).foreColour, 192 * 65536);
    EXPECT_FALSE(fx.view.at("SHscalt", 0).visible); // deterministic: hidden again
    EXPECT_FALSE(fx.view.at("Result").visible);
    EXPECT_TRUE(fx.view.at("CrackACR", 0).visible);
    EXPECT_TRUE(fx.view.at("mnu_main", 3).enabled);
}

// With a factor of 2 the extremes become 200 and -80 without changing places, so the caption is
// rewritten and the picture left as it is.
TEST(ScalingFactor, PositiveFactorRewritesOnlyTheCaption)
{
    EntryFixture fx;
    fx.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    ASSERT_EQ(fx.scaling("2"), EntryLeave::Accepted);
    EXPECT_TRUE(fx.historyOps.empty());
    EXPECT_EQ(fx.view.at("SHSmax").text, "Smax = 200.0 MPa,  Smin = -80.0 MPa");
    EXPECT_EQ(fx.view.at("SHscalt", 0).text, "1.0"); // probabilistic: the box shows 1
    // The 1.0 in the box is display only. The entered factor is still stored, and the next
    // GotFocus has to bring it back, or leaving the box again would replace 2 by 1.
    scalingGotFocus(fx.state, fx.view);
    EXPECT_EQ(fx.view.at("SHscalt", 0).text, "2.0");
}

TEST(ScalingFactor, ClickOnTheExtremesKeepsThoseOfANegativeFactor)
{
    EntryFixture fx;
    fx.state.analysisOptions.target = model::AnalysisTarget::TolerableCrack;
    ASSERT_EQ(fx.scaling("-2"), EntryLeave::Accepted);
    // The entry of -2 has already drawn the history once. The list is emptied so that the check
    // below sees only what the click draws.
    fx.historyOps.clear();
    clickHistoryRange(fx.state, fx.view, fx.pictures);
    EXPECT_FALSE(fx.historyOps.empty()); // the unscaled history is shown
    // Drawing the unscaled history must not reset the record: the factor and the exchanged
    // extremes from the entry, 80 and -200, stay in force.
    EXPECT_FLOAT_EQ(fx.state.loadingData.scalingFactor, -2);
    EXPECT_FLOAT_EQ(fx.state.loadingData.maxStress, 80);
    EXPECT_FLOAT_EQ(fx.state.loadingData.minStress, -200);
    EXPECT_FALSE(fx.view.at("SHscalt", 0).visible); // not a growth run: no box
}

TEST(ScalingFactor, ClickOnTheExtremesOpensTheBoxForADeterministicGrowthRun)
{
    EntryFixture fx;
    // Hidden first, so that the check on visibility further down can be met only by the click.
    fx.view.at("SHscalt", 0).visible = false;
    fx.state.loadingData.scalingFactor = 1.25f;
    clickHistoryRange(fx.state, fx.view, fx.pictures);
    EXPECT_EQ(fx.view.at("SHscal", 0).text, "Scaling Factor = ");
    EXPECT_TRUE(fx.view.at("SHscalt", 0).visible);
    EXPECT_EQ(fx.view.at("SHscalt", 0).text, "1.25");
    EXPECT_EQ(fx.view.focus, "SHscalt(0)");
    EXPECT_FALSE(fx.view.at("mnu_main", 3).enabled);
}

// An amplitude of 50 about a mean of 20 and a range of 100 above a minimum of -30 both describe a
// loading from -30 to 70. The reference stress is the one number that differs: it takes the first
// value as stated, 50 or 100, and not the common range.
TEST(FirstAndSecondValue, BothStatementsGiveTheSameLoading)
{
    struct Case {
        int definition;
        const char *first, *second;
        float sref;
        const char *caption;
    };
    const Case cases[] = {{StressDefinition::AmplitudeAndMean, "50", "20", 50, "50.0  MPa"},
                          {StressDefinition::RangeAndMinimum, "100", "-30", 100, "100.0  MPa"}};
    for (const Case &c : cases) {
        EntryFixture fx;
        auto &ld = fx.state.loadingData;
        ld.stressDefinition = static_cast<model::int16>(c.definition);
        // The second value goes in before the first, so leaving the first box has to combine its
        // value with one already stored. Entered alone, neither number would give the expected
        // extremes.
        ASSERT_EQ(fx.second(c.second), EntryLeave::Accepted);
        ASSERT_EQ(fx.first(c.first), EntryLeave::Accepted);
        EXPECT_FLOAT_EQ(ld.stressRange, 100);
        EXPECT_FLOAT_EQ(ld.constantRange, 100);
        EXPECT_FLOAT_EQ(ld.maxStress, 70);
        EXPECT_FLOAT_EQ(ld.minStress, -30);
        EXPECT_FLOAT_EQ(fx.state.crackLoading.sref, c.sref);
        EXPECT_EQ(fx.view.at("SSmax", 0).text, c.caption);
        EXPECT_FALSE(fx.spectrumOps.empty()); // the spectrum redrawn
        EXPECT_FALSE(fx.view.at("Result").visible);
        EXPECT_FALSE(fx.view.at("CrackACR", 0).visible);
        EXPECT_TRUE(fx.view.at("mnu_main", 3).enabled);
    }
}

// The first value must be above 0, and text that is no number reads as 0, which is why abc brings
// the message for 0. A refusal beeps once, puts the stored amplitude 50.0 back into the box and
// keeps the range at 100. The second value has no such limit.
TEST(FirstAndSecondValue, RefusedFirstValuesAndTheAlwaysAcceptedSecond)
{
    struct Case {
        const char *typed, *message;
    };
    const Case cases[] = {{"0", "Sorry, Data Incorrect!  (SS = 0)"},
                          {"-5", "Sorry, Data Incorrect!  (SS < 0)"},
                          {"abc", "Sorry, Data Incorrect!  (SS = 0)"}};
    for (const Case &c : cases) {
        EntryFixture fx;
        EXPECT_EQ(fx.first(c.typed), EntryLeave::Refused);
        ASSERT_EQ(fx.desktop.messages.size(), 1u);
        EXPECT_EQ(fx.desktop.messages[0].text, c.message);
        EXPECT_EQ(fx.desktop.messages[0].title, "Stress Amplitude");
        EXPECT_EQ(fx.desktop.beeps, 1);
        EXPECT_EQ(fx.view.at("SSmaxt", 0).text, "50.0");
        EXPECT_FLOAT_EQ(fx.state.loadingData.stressRange, 100);
    }
    EntryFixture fx;
    // A start other than 0 shows that the unreadable text really stores 0. With the amplitude
    // still 50 the loading then runs from -50 to 50.
    fx.state.loadingData.meanOrMinStress = 12;
    EXPECT_EQ(fx.second("abc"), EntryLeave::Accepted);
    EXPECT_FLOAT_EQ(fx.state.loadingData.meanOrMinStress, 0);
    EXPECT_FLOAT_EQ(fx.state.loadingData.maxStress, 50);
    EXPECT_FLOAT_EQ(fx.state.loadingData.minStress, -50);
    EXPECT_TRUE(fx.desktop.messages.empty());
}

// Tab passing through the range box as the program wrote it stores nothing
// and keeps the result, but gives back the Run menu that its GotFocus held,
// by the menu's rule.
TEST(FirstAndSecondValue, ARangeLeftAsWrittenGivesTheRunMenuBack)
{
    struct Case {
        bool loadingReady;
        model::int16 target;
        bool runEnabled;
    };
    // The Run menu comes back when the loading is ready, and for the Ka diagram even when it is
    // not. For crack growth without a ready loading it has to stay off.
    const Case cases[] = {{true, model::AnalysisTarget::CrackGrowth, true},
                          {false, model::AnalysisTarget::CrackGrowth, false},
                          {false, model::AnalysisTarget::KaDiagram, true}};
    for (const Case &c : cases) {
        EntryFixture fx;
        fx.state.inputState.loadingReady = c.loadingReady;
        fx.state.analysisOptions.target = c.target;
        // 77 is a value that no entry in this test could produce, so any store of the reference
        // stress would show.
        fx.state.crackLoading.sref = 77;
        fx.view.setText("SSmaxt", 0, "100.0");
        // Starts on, so that an expected false means that GotFocus switched the menu off and that
        // leaving the box did not switch it on again.
        fx.view.at("mnu_main", 3).enabled = true;
        ASSERT_EQ(fx.first("100.0"), EntryLeave::Accepted);
        EXPECT_EQ(fx.view.at("mnu_main", 3).enabled, c.runEnabled) << "loading ready " << c.loadingReady;
        EXPECT_FLOAT_EQ(fx.state.crackLoading.sref, 77) << "nothing entered, nothing stored";
        EXPECT_TRUE(fx.view.at("Result").visible) << "nothing entered, the result stays";
    }
}

// Boxes and captions show loads, while the record keeps stresses. A stress times the force factor
// gives the load, so a typed 30 with the factor 0.5 is stored as 30 / 0.5 = 60 and shown again as
// 30.0 T. The title of a refusal speaks of a load as well.
TEST(FirstAndSecondValue, ASpecimenEntersLoadsInForceUnits)
{
    EntryFixture fx;
    fx.state.geometry.componentClass = model::GeometryClass::StandardSpecimen;
    fx.state.units.forceFactor = 0.5f;
    fx.state.units.forceLabel = "T";
    fx.state.loadingData.stressDefinition = StressDefinition::RangeAndMinimum;
    EXPECT_EQ(fx.first("-1"), EntryLeave::Refused);
    EXPECT_EQ(fx.desktop.messages.at(0).title, "Load Range");
    ASSERT_EQ(fx.first("30"), EntryLeave::Accepted);
    EXPECT_FLOAT_EQ(fx.state.loadingData.stressRange, 60);
    EXPECT_EQ(fx.view.at("SSmax", 0).text, "30.0  T");
    ASSERT_EQ(fx.second("-5"), EntryLeave::Accepted);
    EXPECT_EQ(fx.view.at("SSmean", 0).text, "Min. Load  =  -5.0  T");
    EXPECT_FLOAT_EQ(fx.view.at("SSmeant", 0).width, 3.5f * 90); // "-5.0", half a character less
}

// Index 1 belongs to the distribution pane, so its own picture is redrawn and the spectrum stays
// untouched. The stored range is twice the amplitude, 2 x 80 = 160.
TEST(FirstAndSecondValue, TheDistributionPaneRedrawsItself)
{
    EntryFixture fx;
    fx.state.loadingDatabase.levelCount[2] = 2;
    ASSERT_EQ(fx.first("80", 1), EntryLeave::Accepted);
    EXPECT_TRUE(fx.spectrumOps.empty());
    EXPECT_FALSE(fx.distributionOps.empty());
    EXPECT_FLOAT_EQ(fx.state.loadingData.constantRange, 160);
}

// This switch keeps the loading and converts the number: the minimum -30 with half the range, 50,
// gives the mean 20, and the second click takes 20 - 50 back to -30. The fields are set by hand
// here and must agree with one another, as no handler has run yet to derive the extremes.
TEST(DefinitionSwitch, MeanLabelKeepsTheLoadingAndReturnsToItsStart)
{
    EntryFixture fx;
    auto &ld = fx.state.loadingData;
    ld.stressDefinition = StressDefinition::RangeAndMinimum;
    ld.stressRange = ld.constantRange = 100;
    ld.meanOrMinStress = -30;
    ld.maxStress = 70;
    ld.minStress = -30;
    clickSecondValueLabel(fx.state, fx.view, fx.pictures, 0);
    EXPECT_EQ(ld.stressDefinition, StressDefinition::AmplitudeAndMean);
    EXPECT_FLOAT_EQ(ld.meanOrMinStress, 20);
    EXPECT_EQ(fx.view.at("SSmeant", 0).text, "20.0");
    EXPECT_EQ(fx.view.focus, "SSmeant(0)");
    clickSecondValueLabel(fx.state, fx.view, fx.pictures, 0);
    EXPECT_EQ(ld.stressDefinition, StressDefinition::RangeAndMinimum);
    EXPECT_FLOAT_EQ(ld.meanOrMinStress, -30);
    EXPECT_FLOAT_EQ(ld.maxStress, 70);
    EXPECT_FLOAT_EQ(ld.minStress, -30);
}

// Unlike the label of the second value, this switch keeps the number 20 and changes its meaning.
// The loading therefore moves from -30 to 70 as amplitude and mean to 20 to 120 as range and
// minimum, with the range still 100.
TEST(DefinitionSwitch, RangeCaptionKeepsTheNumbers)
{
    EntryFixture fx;
    auto &ld = fx.state.loadingData;
    ld.stressDefinition = StressDefinition::AmplitudeAndMean;
    ld.meanOrMinStress = 20; // amplitude 50 about 20
    clickRangeCaption(fx.state, fx.view, fx.pictures, 0);
    EXPECT_EQ(ld.stressDefinition, StressDefinition::RangeAndMinimum);
    EXPECT_FLOAT_EQ(ld.meanOrMinStress, 20); // now read as a minimum
    EXPECT_FLOAT_EQ(ld.minStress, 20);
    EXPECT_FLOAT_EQ(ld.maxStress, 120);
    // With a range of 0 the definition stays.
    ld.stressRange = 0;
    clickRangeCaption(fx.state, fx.view, fx.pictures, 0);
    EXPECT_EQ(ld.stressDefinition, StressDefinition::RangeAndMinimum);
}

TEST(DefinitionSwitch, ArrowKeysMoveBetweenTheValues)
{
    EntryFixture fx;
    auto &ld = fx.state.loadingData;
    // The amplitude typed in the box is taken before the switch.
    fx.view.at("SSmaxt", 0).text = "80";
    // The order inside the handler matters: 80 is read as an amplitude and stored as a range of
    // 160. Had the definition changed first, the same text would have been taken as a range of 80.
    stressKeyDown(fx.state, fx.view, fx.pictures, 0, true, 40);
    EXPECT_EQ(ld.stressDefinition, StressDefinition::RangeAndMinimum);
    EXPECT_FLOAT_EQ(ld.stressRange, 160);
    EXPECT_EQ(fx.view.focus, "SSmeant(0)");
    stressKeyDown(fx.state, fx.view, fx.pictures, 0, false, 38);
    EXPECT_EQ(fx.view.focus, "SSmaxt(0)");
    // A key other than the two arrows must do nothing, so the definition set by the first key
    // press is still there afterwards.
    stressKeyDown(fx.state, fx.view, fx.pictures, 0, true, 65);
    EXPECT_EQ(ld.stressDefinition, StressDefinition::RangeAndMinimum);
}

TEST(BlockVolume, LimitsAndRoundingToEven)
{
    struct Case {
        const char *typed;
        bool accepted;
        model::int32 stored;
    };
    const Case cases[] = {{"10", true, 10},      {"1000", true, 1000},   {"9.99", false, 500},
                          {"1000.5", false, 500}, {"10.5", true, 10},     {"11.5", true, 12}};
    for (const Case &c : cases) {
        EntryFixture fx;
        EXPECT_EQ(fx.volume(c.typed) == EntryLeave::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(fx.state.loadingData.blockVolume, c.stored) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(fx.view.at("SSNt").text, std::to_string(c.stored));
            continue;
        }
        ASSERT_EQ(fx.desktop.messages.size(), 1u);
        EXPECT_EQ(fx.desktop.messages[0].text, "Sorry, Data Incorrect! (10< n <1000)");
        EXPECT_EQ(fx.desktop.messages[0].title, "Block Volume");
        EXPECT_EQ(fx.view.at("SSNt").text, "500");
    }
}

// The fixture's loading is constant, so the growth method alone decides here. Under block
// repetition the box takes the focus and its entry colour, otherwise the focus is passed on to the
// spectrum picture.
TEST(BlockVolume, FocusOnlyForBlockRepetitionOfAConstantLoading)
{
    EntryFixture fx;
    fx.state.uiState.idle = 0; // no idle test
    fx.state.analysisOptions.growthMethod = model::GrowthMethod::BlockRepetition;
    blockVolumeGotFocus(fx.state, fx.view);
    EXPECT_EQ(fx.view.at("SSNt").foreColour, 0xFF00FF);
    fx.state.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
    blockVolumeGotFocus(fx.state, fx.view);
    EXPECT_EQ(fx.view.focus, "Pic_Spectr");
}

// During a pause each box lets the focus go as if the entry were accepted, but shows the stored
// value again in place of the typed one. The clicks change nothing either, which the comparison
// with the copy taken beforehand proves.
TEST(RunState, NothingIsStoredWhileARunIsPaused)
{
    EntryFixture fx;
    fx.state.runState.paused = true;
    // This has to be a copy and not a reference, or the comparison at the end would set the record
    // against itself.
    const model::LoadingData before = fx.state.loadingData;
    EXPECT_EQ(fx.scaling("3"), EntryLeave::Accepted);
    EXPECT_EQ(fx.view.at("SHscalt", 0).text, "1.0");
    EXPECT_EQ(fx.first("80"), EntryLeave::Accepted);
    EXPECT_EQ(fx.view.at("SSmaxt", 0).text, "50.0");
    EXPECT_EQ(fx.second("7"), EntryLeave::Accepted);
    EXPECT_EQ(fx.view.at("SSmeant", 0).text, "0.0");
    EXPECT_EQ(fx.volume("20"), EntryLeave::Accepted);
    EXPECT_EQ(fx.view.at("SSNt").text, "500");
    clickHistoryRange(fx.state, fx.view, fx.pictures);
    clickSecondValueLabel(fx.state, fx.view, fx.pictures, 0);
    clickRangeCaption(fx.state, fx.view, fx.pictures, 0);
    const model::LoadingData &after = fx.state.loadingData;
    EXPECT_EQ(after.scalingFactor, before.scalingFactor);
    EXPECT_EQ(after.constantRange, before.constantRange);
    EXPECT_EQ(after.meanOrMinStress, before.meanOrMinStress);
    EXPECT_EQ(after.blockVolume, before.blockVolume);
    EXPECT_EQ(after.stressDefinition, before.stressDefinition);
    EXPECT_EQ(fx.desktop.beeps, 3 + 3); // the three clicks, and three GotFocus (the volume box has no test)
    EXPECT_TRUE(fx.desktop.messages.empty());
}

} // namespace
} // namespace zemlo::loading
