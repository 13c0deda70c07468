/*
 * Exercises the editing of the six material constants in the cyclic pane and what follows from it.
 * Taking the focus may first ask about a database material, and then paints the editing colours.
 * Leaving the box either refuses the text or stores the value, withdraws the shown result and
 * redraws the pane. A new Young's modulus also adjusts a strain loading. Focus comes before
 * leaving, an order that CyclicPane::enter wraps, and the tests then read the outcome from the
 * shared state, view and desktop. The last test calls the result withdrawal directly.
 */
#include "mainwindow/result_withdrawal.h"
#include "material/cyclic_curve.h"
#include "material/cyclic_entry.h"
#include "material/material_edit.h"
#include "material_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::material;
using namespace zemlo::material::testing;

namespace {

// The cyclic pane shown and drawn, with a result on the screen.
struct CyclicPane : MaterialFixture {
    CyclicPane()
    {
        // With this pane hidden, Pic_Cyc is the picture that gets the focus when the user declines
        // to abandon a batch.
        view.at("frm_dN").visible = false;
        drawCyclicCurve(state, picture, view);
        // These start out opposite to what an accepted entry leaves behind, so the later checks
        // cannot pass on the starting state.
        view.at("Result").visible = true;
        view.at("Crack_ac", 1).visible = true;
        view.at("Crack_aT", 1).text = "12.3";
        view.at("mnu_main", 3).enabled = false;
        view.at("mnu_form").enabled = true;
        // Without a ready loading the withdrawal can leave mnu_main(3) disabled, as the last test
        // shows.
        state.inputState.loadingReady = true;
    }
    // Types `text` into box i and leaves it.
    CyclicLeave enter(int i, const std::string &text)
    {
        // Focus has to come first, since it paints the editing colours that a refused box is
        // expected to keep.
        cyclicGotFocus(state, view, i);
        view.at("Cyc_par", i).text = text;
        return cyclicLostFocus(state, view, picture, i);
    }
};

struct EntryCase {
    int field;
    const char *typed;
    bool accepted;
    const char *message; // empty: none
    const char *title;
    // For a refused entry this is the fixture's default, which must survive.
    double stored;       // the field afterwards
    // Not read for accepted cases. After a refusal with a message the box shows the stored value
    // again; a refused length keeps the typed text.
    const char *boxAfterRefusal;
};

double field(const model::MaterialData &m, int i)
{
    // Length has no case of its own and falls to the default, so a new index without a case would
    // silently read blockSize.
    switch (i) {
    case KPrime: return m.cyclicCoefficient;
    case NPrime: return m.cyclicExponent;
    case Modulus: return m.youngsModulus;
    case YieldStress: return m.cyclicYieldStress;
    case Poisson: return m.poissonRatio;
    default: return m.blockSize;
    }
}

class CyclicEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CyclicEntries, ValueIsCheckedStoredOrRefused)
{
    const EntryCase &c = GetParam();
    CyclicPane p;
    const CyclicLeave leave = p.enter(c.field, c.typed);
    EXPECT_EQ(leave == CyclicLeave::Accepted, c.accepted);
    // The tolerance is relative, which leaves room for single precision: 1.1f is about 2.4E-8 away
    // from 1.1. A stored 0 gets no tolerance and must match exactly.
    EXPECT_NEAR(field(p.state.materialData, c.field), c.stored, std::abs(c.stored) * 1e-6);
    EXPECT_EQ(p.desktop.beeps, 0); // these boxes never beep
    if (std::string(c.message).empty()) {
        EXPECT_TRUE(p.desktop.messages.empty());
    } else {
        ASSERT_EQ(p.desktop.messages.size(), 1u);
        EXPECT_EQ(p.desktop.messages[0].text, c.message);
        EXPECT_EQ(p.desktop.messages[0].title, c.title);
        EXPECT_EQ(p.desktop.messages[0].icon, platform::Icon::Error);
        EXPECT_EQ(p.desktop.messages[0].buttons, platform::Buttons::OK);
    }
    if (c.accepted) {
        EXPECT_FALSE(p.view.visible("Result"));
        EXPECT_FALSE(p.view.visible("Crack_ac", 1));
        // The withdrawal replaces the fixture's 12.3 with the final crack length from the run
        // settings.
        EXPECT_EQ(p.view.text("Crack_aT", 1), "8.0");
        EXPECT_TRUE(p.view.enabled("mnu_main", 3)); // the loading is ready
        EXPECT_FALSE(p.view.enabled("mnu_form"));
        EXPECT_EQ(p.view.at("Cyc_par", c.field).backColour, p.state.colours.material);
        EXPECT_EQ(p.view.at("Cyc_par", c.field).foreColour, 0);
    } else {
        // Nothing else changes: the result stays, the box keeps its editing colours.
        EXPECT_TRUE(p.view.visible("Result"));
        EXPECT_EQ(p.view.text("Cyc_par", c.field), c.boxAfterRefusal);
        EXPECT_EQ(p.view.at("Cyc_par", c.field).backColour, 0xFFFFFF);
        EXPECT_EQ(p.view.at("Cyc_par", c.field).foreColour, 0xFF00FF);
    }
}

// The cases sit on and just beyond the limits: K' must exceed 1, n' lies above 0 and up to 1, v
// above 0 and up to 0.5, E starts at 10000, and the length ends at 0.01. An empty box counts as 0,
// which K' refuses and the yield stress accepts; the yield stress even takes a negative value. A
// unit after the number is ignored, and 1E+300, too large for single precision, is refused with
// the message for a low K'.
INSTANTIATE_TEST_SUITE_P(
    Fields, CyclicEntries,
    ::testing::Values(
        EntryCase{KPrime, "1", false, "Sorry, Data Incorrect! (K' < 1)", " Cyclic Strength Coefficient (K')", 1000,
                  "1000.0"},
        EntryCase{KPrime, "1.1", true, "", "", 1.1f, ""},
        EntryCase{KPrime, "", false, "Sorry, Data Incorrect! (K' < 1)", " Cyclic Strength Coefficient (K')", 1000,
                  "1000.0"},
        EntryCase{NPrime, "1", true, "", "", 1, ""},
        EntryCase{NPrime, "0", false, "Sorry, Data Incorrect! (n' < 0)", " Cyclic Strain Hardening Exponent (n')",
                  0.2, "0.2"},
        EntryCase{NPrime, "1.01", false, "Sorry, Data Incorrect! (n' > 1)",
                  " Cyclic Strain Hardening Exponent (n')", 0.2, "0.2"},
        EntryCase{Poisson, "0.5", true, "", "", 0.5, ""},
        EntryCase{Poisson, "0", false, "Sorry, Data Incorrect! (v < 0)", " Poisson's Ratio (v)", 0.3, "0.3"},
        EntryCase{Poisson, "0.51", false, "Sorry, Data Incorrect! (v > 0.5)", " Poisson's Ratio (v)", 0.3, "0.3"},
        EntryCase{Modulus, "10000", true, "", "", 10000, ""},
        EntryCase{Modulus, "9999", false, "Sorry, Data Incorrect! (E <10000)", " Young's Modulus (E)", 210000,
                  "210000"},
        EntryCase{Length, "0.01", true, "", "", 0.01f, ""},
        EntryCase{Length, "0.011", false, "", "", 0.003, "0.011"},
        EntryCase{Length, "0.005  mm", true, "", "", 0.005f, ""},
        EntryCase{YieldStress, "0", true, "", "", 0, ""},
        EntryCase{YieldStress, "", true, "", "", 0, ""},
        EntryCase{YieldStress, "-120.5", true, "", "", -120.5, ""},
        EntryCase{KPrime, "1E+300", false, "Sorry, Data Incorrect! (K' < 1)", " Cyclic Strength Coefficient (K')",
                  1000, "1000.0"}));

TEST(CyclicEntry, AcceptedValueRewritesLabelAndBoxThenRedraws)
{
    CyclicPane p;
    // Dropping the fixture's own drawing makes the first recorded operation belong to the redraw.
    p.picture.ops.clear();
    ASSERT_EQ(p.enter(KPrime, "1200"), CyclicLeave::Accepted);
    EXPECT_EQ(p.state.materialData.cyclicCoefficient, 1200.0);
    // Working and nominal value are stored together. They differ only while a run samples the
    // constant, so an entry that set just one would leave them apart.
    EXPECT_EQ(p.state.materialData.cyclicCoefficientNominal, 1200.0);
    // The redraw lays the pane out again with its own patterns.
    EXPECT_EQ(p.view.text("Cyc_lab", 0), "K' = 1200.0  MPa");
    EXPECT_EQ(p.view.text("Cyc_par", 0), "1200.0");
    EXPECT_EQ(p.picture.ops.front().kind, platform::DrawOp::Kind::Clear);
}

// The box shows K' rounded; left as written, it keeps the stored value.
TEST(CyclicEntry, LeavingUnchangedKeepsTheStoredValue)
{
    CyclicPane p;
    // Reading the box back would store 1234.6 and shift the value by 0.04 on a mere visit.
    p.state.materialData.cyclicCoefficient = p.state.materialData.cyclicCoefficientNominal = 1234.56;
    drawCyclicCurve(p.state, p.picture, p.view);
    ASSERT_EQ(p.view.text("Cyc_par", 0), "1234.6");
    cyclicGotFocus(p.state, p.view, KPrime);
    ASSERT_EQ(cyclicLostFocus(p.state, p.view, p.picture, KPrime), CyclicLeave::Accepted);
    EXPECT_EQ(p.state.materialData.cyclicCoefficient, 1234.56);
    EXPECT_EQ(p.view.text("Cyc_par", 0), "1234.6");
    // An unchanged box still counts as an accepted entry, so the result is withdrawn all the same.
    EXPECT_FALSE(p.view.visible("Result"));
}

TEST(CyclicEntry, UsUnitsConvertToSiInSinglePrecision)
{
    CyclicPane p;
    p.state.units.stressFactor = 0.14503263f;
    p.state.units.stressLabel = "ksi";
    p.state.units.lengthFactor = 0.03937008f;
    p.state.units.lengthLabel = "in";
    ASSERT_EQ(p.enter(KPrime, "145"), CyclicLeave::Accepted);
    EXPECT_NEAR(p.state.materialData.cyclicCoefficient, 999.775, 0.0005);
    // Exact equality pins the division to single precision. A double quotient would also be near
    // 999.775 but would differ in the later digits.
    EXPECT_EQ(p.state.materialData.cyclicCoefficient, static_cast<double>(static_cast<float>(145 / 0.14503263f)));
    EXPECT_EQ(p.view.text("Cyc_par", 0), "145.0");
    ASSERT_EQ(p.enter(Length, "0.0001"), CyclicLeave::Accepted);
    // 0.0001 / 0.03937008 = 0.00254, so the stored length is in millimetres whatever the display
    // unit.
    EXPECT_NEAR(p.state.materialData.blockSize, 0.00254, 1e-9);
}

TEST(CyclicEntry, HiddenPaneDropsARefusedValueSilently)
{
    CyclicPane p;
    p.view.at("Pic_Cyc").visible = false;
    // Accepted here means that the focus may move on, not that a value was stored: K' stays 1000,
    // the box keeps the typed text and the result remains visible.
    EXPECT_EQ(p.enter(KPrime, "0.5"), CyclicLeave::Accepted);
    EXPECT_TRUE(p.desktop.messages.empty());
    EXPECT_EQ(p.state.materialData.cyclicCoefficient, 1000.0);
    EXPECT_EQ(p.view.text("Cyc_par", 0), "0.5");
    EXPECT_TRUE(p.view.visible("Result"));
}

TEST(CyclicEntry, LabelsAndArrowsMoveThroughTheRing)
{
    CyclicPane p;
    clickCyclicLabel(p.state, p.view, 3);
    EXPECT_EQ(p.view.focus, "Cyc_par(3)");
    // Indexed by the current box, this gives the box below it. From 0 the ring runs 0, 1, 5, 3, 2,
    // 4 and back to 0, so no box is left out.
    const int down[6] = {1, 5, 4, 2, 0, 3};
    for (int i = 0; i < 6; ++i) {
        // Key 40 is the down arrow and 38 the up arrow. Going up from the box just reached must
        // lead back to i, so both directions share one ring.
        cyclicKeyDown(p.state, p.view, i, 40);
        EXPECT_EQ(p.view.focus, "Cyc_par(" + std::to_string(down[i]) + ")");
        cyclicKeyDown(p.state, p.view, down[i], 38);
        EXPECT_EQ(p.view.focus, "Cyc_par(" + std::to_string(i) + ")");
    }
    p.view.focus.clear();
    cyclicKeyDown(p.state, p.view, 0, 37); // other keys stay with the box
    EXPECT_EQ(p.view.focus, "");
}

TEST(CyclicEntry, DatabaseMaterialAsksBeforeAnyEdit)
{
    CyclicPane p;
    p.state.materialData.source = model::DataSource::Database;
    p.state.materialData.name = "AL 2024";
    p.state.materialDbState.batch = 3;

    // For a database material neither a label click nor an arrow key moves the focus, so neither
    // of them brings up the question.
    clickCyclicLabel(p.state, p.view, 1);
    cyclicKeyDown(p.state, p.view, 1, 40);
    EXPECT_EQ(p.view.focus, "");

    // No: the focus goes to the picture of the visible material pane.
    p.desktop.answers = {platform::AnswerNo};
    cyclicGotFocus(p.state, p.view, 1);
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    const auto &m = p.desktop.messages[0];
    EXPECT_EQ(m.text, "Would you like to abandon the data batch\rand input arbitrary parameters through the keyboard?");
    EXPECT_EQ(m.title, " Fatigue Data");
    EXPECT_EQ(m.icon, platform::Icon::Question);
    EXPECT_EQ(m.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(m.defaultButton, platform::DefaultButton::First);
    EXPECT_EQ(p.desktop.beeps, 1);
    EXPECT_EQ(p.view.focus, "Pic_Cyc");
    EXPECT_EQ(p.state.materialData.source, model::DataSource::Database);
    EXPECT_EQ(p.state.materialData.name, "AL 2024");
    EXPECT_EQ(p.view.at("Cyc_par", 1).backColour, p.state.colours.material); // not painted for editing
    EXPECT_TRUE(p.view.enabled("mnu_form"));

    // With the fatigue pane shown, No goes to its picture.
    p.view.at("frm_dN").visible = true;
    p.desktop.answers = {platform::AnswerNo};
    // Called directly, the question picks its focus target by the same rule: the picture of
    // whichever material pane is visible.
    abandonDataBatch(p.state, p.view);
    EXPECT_EQ(p.view.focus, "Pic_dN");
    p.view.at("frm_dN").visible = false;

    // Yes: a keyboard material named "???", and the edit goes on.
    p.desktop.answers = {platform::AnswerYes};
    // After Yes the same call carries on into editing, so the user need not enter the box a second
    // time.
    cyclicGotFocus(p.state, p.view, 1);
    EXPECT_EQ(p.state.materialData.source, model::DataSource::Keyboard);
    EXPECT_EQ(p.state.materialData.name, "???");
    EXPECT_EQ(p.view.text("Materialt"), "???");
    EXPECT_EQ(p.state.materialDbState.batch, 0);
    EXPECT_EQ(p.view.at("Cyc_par", 1).backColour, 0xFFFFFF);
    EXPECT_EQ(p.view.at("Cyc_par", 1).foreColour, 0xFF00FF);
    EXPECT_FALSE(p.view.enabled("mnu_main", 3));
    EXPECT_FALSE(p.view.enabled("mnu_form"));
    EXPECT_FALSE(p.view.enabled("mnu_prnsum"));

    // A keyboard material is never asked about.
    cyclicGotFocus(p.state, p.view, 2);
    // Two answers of No and one of Yes make three messages; this focus must not add a fourth.
    EXPECT_EQ(p.desktop.messages.size(), 3u);
}

TEST(CyclicEntry, LockedBoxDoesNothingOnFocus)
{
    CyclicPane p;
    p.view.at("Cyc_par", 0).locked = true;
    cyclicGotFocus(p.state, p.view, 0);
    // Editing paints the background white, so any other colour shows that the focus handler
    // stopped before that step.
    EXPECT_NE(p.view.at("Cyc_par", 0).backColour, 0xFFFFFF);
}

TEST(CyclicEntry, RunningOrPausedCalculationStoresNothing)
{
    // Both states block editing: a run in progress, marked by idle = 0, and a paused one.
    for (bool paused : {false, true}) {
        CyclicPane p;
        if (paused)
            p.state.runState.paused = true;
        else
            p.state.uiState.idle = 0;
        cyclicGotFocus(p.state, p.view, KPrime);
        EXPECT_EQ(p.desktop.beeps, 1);
        EXPECT_NE(p.view.at("Cyc_par", 0).backColour, 0xFFFFFF);
        p.view.at("Cyc_par", 0).text = "2000";
        // Set after the focus and different from the nominal 1000, so the checks below can tell
        // the working value from the nominal one and from the typed 2000.
        p.state.materialData.cyclicCoefficient = 1111.25; // a Monte Carlo sample
        EXPECT_EQ(cyclicLostFocus(p.state, p.view, p.picture, KPrime), CyclicLeave::Accepted);
        EXPECT_EQ(p.state.materialData.cyclicCoefficient, 1111.25);
        EXPECT_EQ(p.state.materialData.cyclicCoefficientNominal, 1000.0);
        // 1111.25 lies exactly halfway between two displayed values, and the box format rounds it
        // up.
        EXPECT_EQ(p.view.text("Cyc_par", 0), "1111.3"); // the stored value put back
        EXPECT_TRUE(p.view.visible("Result"));
        EXPECT_TRUE(p.desktop.messages.empty());
    }
}

// ---------------------------------------------------------------- change of E

struct StrainLoading : CyclicPane {
    // The stresses belong to typed strains at the default E of 210000: 420 / 210000 is 0.002, or
    // 2000 microstrain. They agree with one another, as the minimum of -42 plus the range of 420
    // gives the maximum of 378.
    StrainLoading()
    {
        auto &l = state.loadingData;
        state.loadQuantity.name = "Strain ";
        // The batch number is also the index into historyPointCount, which the test with a history
        // fills at 2.
        l.batch = 2;
        l.stressDefinition = model::StressDefinition::RangeAndMinimum;
        l.constantRange = l.stressRange = 420;
        l.secondLevelRange = 210;
        l.meanOrMinStress = -42;
        l.maxStress = 378;
        l.minStress = -42;
    }
};

TEST(ModulusChange, StrainWithoutHistoryKeepsTheTypedStrains)
{
    StrainLoading p;
    ASSERT_EQ(p.enter(Modulus, "105000"), CyclicLeave::Accepted);
    const auto &l = p.state.loadingData;
    // Half the modulus means half the stress for the same strain. The display factor doubles in
    // return, so 210 * 1E6 / 105000 still shows the 2000 microstrain that was typed.
    EXPECT_EQ(l.constantRange, 210);
    EXPECT_EQ(l.stressRange, 210);
    EXPECT_EQ(l.secondLevelRange, 105);
    EXPECT_EQ(l.meanOrMinStress, -21);
    EXPECT_EQ(l.maxStress, 189); // -21 + 210 by the invariant
    EXPECT_EQ(l.minStress, -21);
    EXPECT_EQ(p.state.loadQuantity.displayFactor, static_cast<float>(1e6 / 105000));
    EXPECT_EQ(p.state.loadQuantity.toStress, 1.0f);
    // The two bytes are the micro sign in UTF-8. The second escape ends before the s, which is not
    // a hexadecimal digit.
    EXPECT_EQ(p.state.loadQuantity.label, "\xC2\xB5str");
}

TEST(ModulusChange, StrainWithHistoryChangesOnlyTheFactorToStress)
{
    StrainLoading p;
    p.state.loadingDatabase.historyPointCount[2] = 500;
    // The factor is E / 1E6, so 0.21 matches the old modulus of 210000 and 0.105 the new one of
    // 105000. With a history the loading values themselves stay and this factor alone carries the
    // change.
    p.state.loadQuantity.toStress = 0.21f;
    const model::LoadingData before = p.state.loadingData;
    ASSERT_EQ(p.enter(Modulus, "105000"), CyclicLeave::Accepted);
    EXPECT_FLOAT_EQ(p.state.loadQuantity.toStress, 0.105f);
    EXPECT_EQ(p.state.loadQuantity.displayFactor, 1.0f);
    EXPECT_EQ(p.state.loadingData.constantRange, before.constantRange);
    EXPECT_EQ(p.state.loadingData.meanOrMinStress, before.meanOrMinStress);
    EXPECT_EQ(p.state.loadingData.maxStress, before.maxStress);
}

TEST(ModulusChange, StressLoadingAndAPausedRunChangeNothing)
{
    CyclicPane stress;
    // Copies taken before the entry, since the loading is changed in place.
    const model::LoadingData before = stress.state.loadingData;
    const model::LoadQuantity quantity = stress.state.loadQuantity;
    ASSERT_EQ(stress.enter(Modulus, "105000"), CyclicLeave::Accepted);
    EXPECT_EQ(stress.state.materialData.youngsModulus, 105000);
    EXPECT_EQ(stress.state.loadingData.constantRange, before.constantRange);
    EXPECT_EQ(stress.state.loadingData.maxStress, before.maxStress);
    EXPECT_EQ(stress.state.loadQuantity.displayFactor, quantity.displayFactor);

    StrainLoading paused;
    paused.state.runState.paused = true;
    // Leaving without a prior focus call is enough here: the paused state alone must stop the
    // store, put the old modulus back into the box and leave the strain loading as it was.
    paused.view.at("Cyc_par", Modulus).text = "105000";
    EXPECT_EQ(cyclicLostFocus(paused.state, paused.view, paused.picture, Modulus), CyclicLeave::Accepted);
    EXPECT_EQ(paused.state.materialData.youngsModulus, 210000);
    EXPECT_EQ(paused.state.loadingData.constantRange, 420);
    EXPECT_EQ(paused.view.text("Cyc_par", Modulus), "210000");
}

// ---------------------------------------------------------------- result withdrawal

TEST(ResultWithdrawal, StepsRunInTheEntrysOrder)
{
    MaterialFixture f;
    f.state.runSettings.endCriterion = model::EndCriterion::FinalLife;
    f.state.runSettings.targetLife = 100000;
    f.state.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
    f.state.inputState.loadingReady = false;
    f.view.at("mnu_main", 3).enabled = false;
    // The letters choose the steps to run. This pair leaves the result visible, which the longer
    // list further down hides.
    mainwindow::withdrawResult(f.state, f.view, "ae");
    EXPECT_FALSE(f.view.enabled("mnu_main", 3)); // the loading is not ready
    EXPECT_FALSE(f.view.visible("CrackACR", 0));
    EXPECT_FALSE(f.view.visible("CrackACR", 1));
    EXPECT_TRUE(f.view.visible("Result"));
    mainwindow::withdrawResult(f.state, f.view, "d");
    // Step d on its own fills this field, and the end criterion decides with what: the target life
    // here, the final crack length below.
    EXPECT_EQ(f.view.text("Crack_aT", 1), "100000");

    f.state.analysisOptions.target = model::AnalysisTarget::CriticalCrack;
    f.state.runSettings.endCriterion = model::EndCriterion::FinalCrack;
    f.state.units.lengthFactor = static_cast<float>(1 / 25.4);
    f.state.units.lengthFormat = "###0.0#####";
    mainwindow::withdrawResult(f.state, f.view, "abcdf");
    // loadingReady is still false, so for the critical-crack target the menu item does not depend
    // on a loading.
    EXPECT_TRUE(f.view.enabled("mnu_main", 3));
    EXPECT_FALSE(f.view.visible("Result"));
    EXPECT_FALSE(f.view.visible("Crack_ac", 1));
    // 8 / 25.4 = 0.31496063, cut to the six decimals that the length format allows.
    EXPECT_EQ(f.view.text("Crack_aT", 1), "0.314961"); // 8 mm in inches
    EXPECT_FALSE(f.view.enabled("mnu_form"));
    EXPECT_FALSE(f.view.enabled("mnu_prnsum"));
}

} // namespace
