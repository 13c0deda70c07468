/*
 * Checks how the unit system reaches the numbers and texts a user sees: the conversion factors
 * themselves, the growth constant factor that depends on an exponent, the load quantity, and a
 * complete switch of a program state. The switch is driven through a view whose callbacks write to
 * a list, so both the stored texts and the order of redraws can be compared without a window.
 * Cases that can be refused run under a scripted host, which counts the beeps. Expected values are
 * worked by hand from the conversions, not read back from the functions under test.
 */
#include "units/units.h"

#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zemlo;
using namespace zemlo::units;
using model::ProgramState;

namespace {

// A loading record with strength data, absolute table columns and a
// stress history, so that every unit-dependent text changes.
ProgramState unitState()
{
    // The strengths sit at index 4 because batch is 4, and the description repeats the same
    // numbers. Change them together, or the converted text no longer matches the one the tests
    // expect.
    ProgramState s;
    s.nominal.n = 3.0f;
    s.loadingData.batch = 4;
    s.loadingDatabase.ultimateStrength[4] = 600.0f;
    s.loadingDatabase.yieldStrength[4] = 400.0f;
    s.loadingDatabase.notchFactor[4] = 1.5f;
    s.loadingData.description = "DMSE(+): Su=600, Sy=400, Kt=1.5";
    // Mode 0 marks a table column as absolute, so its heading carries a unit that the switch
    // rewrites. With coordinateMode 1 the x heading stays as it is.
    s.tableEditor.coordinateMode = 0;
    s.tableEditor.valueMode = 0;
    s.tableEditor.xHeading = "x [mm] ";
    s.tableEditor.valueHeading = "S [MPa]";
    s.analysisOptions.loadingKind = model::LoadingKind::History;
    return s;
}

// The callbacks capture this recorder by pointer, so it has to outlive each view it hands out and
// must not be moved meanwhile. Calls are appended in the order they arrive and stay in the list
// until a test clears it.
struct UnitSwitchRecorder {
    std::vector<std::string> calls;
    bool diagramShown = false;
    UnitSwitchView view()
    {
        UnitSwitchView v;
        // The flag is read when the callback runs, not when the view is built, so a test can
        // change diagramShown later and still use the same view.
        v.diagramFrameVisible = [this] { return diagramShown; };
        v.materialPaneVisible = [] { return true; };
        v.setCheckMarks = [this](std::int16_t system) { calls.push_back("check " + std::to_string(system)); };
        v.setDatabaseUnitCaptions = [this](const std::string &c) { calls.push_back("grid " + c); };
        v.showLoadingDescription = [this](const std::string &c) { calls.push_back("description " + c); };
        v.showHistoryRange = [this](const std::string &c) { calls.push_back("history " + c); };
        v.drawGeometry = [this](ProgramState &) { calls.push_back("geometry"); };
        v.drawDaDnDiagram = [this](ProgramState &) { calls.push_back("dadn"); };
        v.refreshMiscellanea = [this](ProgramState &) { calls.push_back("miscellanea"); };
        v.drawCrackLoading = [this](ProgramState &) { calls.push_back("crack loading"); };
        v.drawLoadingSpectrum = [this](ProgramState &) { calls.push_back("spectrum"); };
        v.drawLoadingDistribution = [this](ProgramState &) { calls.push_back("distribution"); };
        v.hideAllowableCrack = [this] { calls.push_back("hide"); };
        return v;
    }
};

} // namespace

// Handbook conversions: 25.4 mm = 1 in, 68.95 MPa = 10 ksi, 10 MPa√m =
// 9.101 ksi√in, 9.81 kN = 1 tonne-force.
TEST(Units, UsFactorsConvertHandbookValues)
{
    model::Units u;
    setUnitSystem(u, model::UnitSystem::US);
    EXPECT_FLOAT_EQ(25.4f * u.lengthFactor, 1.0f);
    EXPECT_FLOAT_EQ(68.95f * u.stressFactor, 10.0f);
    EXPECT_FLOAT_EQ(10.0f * u.sifFactor, 9.101f);
    EXPECT_FLOAT_EQ(9.81f * u.forceFactor, 1.0f);
    EXPECT_EQ(u.loadFactor, u.stressFactor);
    // EXPECT_FLOAT_EQ tolerates a few units in the last place. These two checks are exact: the
    // quotient is taken in double and rounded to float once.
    EXPECT_EQ(u.lengthFactor, static_cast<float>(1.0 / 25.4));
    EXPECT_EQ(u.stressFactor, static_cast<float>(1.0 / 6.895));
    EXPECT_EQ(u.lengthLabel, "in");
    EXPECT_EQ(u.rateLengthLabel, "in");
    EXPECT_EQ(u.stressLabelBracketed, "[ksi]");
    EXPECT_EQ(u.forceLabelBracketed, "[T]");
    EXPECT_EQ(u.lengthFormat, "###0.0#####");
    EXPECT_EQ(u.system, model::UnitSystem::US);
    EXPECT_EQ(databaseSifUnitCaption(u), "[ksiVin]");

    setUnitSystem(u, model::UnitSystem::SI);
    EXPECT_EQ(u.lengthFormat, "####0.0####");
    EXPECT_EQ(databaseSifUnitCaption(u), "[MPaVm]");
}

// da/dN = C ΔK^n, m and MPa√m to in and ksi√in: C × (1000/25.4) × 0.9101^-n.
// For n = 3 by hand: 0.9101³ = 0.75381946, 39.370079 / 0.75381946 = 52.2274.
TEST(Units, GrowthConstantFactorDependsOnTheExponent)
{
    ProgramState s;
    // The exponent has to be set before setUpUnits, which works out the stored factor from
    // nominal.n.
    s.nominal.n = 3.0f;
    setUpUnits(s, true);
    EXPECT_NEAR(s.units.growthConstantFactor, 52.2274, 5e-4);
    EXPECT_NEAR(6.9e-12 * s.units.growthConstantFactor, 3.6037e-10, 1e-14);
    // One more power of ΔK divides by 0.9101 once more: 52.2274 / 0.9101 is about 57.386.
    EXPECT_NEAR(growthConstantFactor(s.units, 4.0f), 52.2274 / 0.9101, 1e-3);
    setUpUnits(s, false);
    // In SI the factor is 1 whatever the exponent, as the second check with 4 shows.
    EXPECT_EQ(s.units.growthConstantFactor, 1.0f);
    EXPECT_EQ(growthConstantFactor(s.units, 4.0f), 1.0f);
}

TEST(Units, SwitchToUsAndBackRestoresEveryDisplay)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ProgramState s = unitState();
    // Units and load quantity are filled in first, so that the copy taken below holds complete SI
    // labels to compare with after the return.
    setUpUnits(s, false);
    applyLoadQuantityUnits(s);
    const ProgramState si = s;
    UnitSwitchRecorder rec;

    // The argument counts from 0, while the check mark callback receives 2 for US.
    ASSERT_TRUE(switchUnits(s, 1, rec.view()));
    EXPECT_EQ(s.units.system, model::UnitSystem::US);
    // The switch leaves the factor of C to the panes that show a C.
    EXPECT_EQ(s.units.growthConstantFactor, 1.0f);
    // 600 / 6.895 = 87.02 and 400 / 6.895 = 58.01, shown without decimals. Kt is a ratio and stays
    // 1.5.
    EXPECT_EQ(s.loadingData.description, "DMSE(+): Su=87, Sy=58, Kt=1.5");
    EXPECT_EQ(s.tableEditor.xHeading, "x [in] ");
    EXPECT_EQ(s.tableEditor.valueHeading, "S [ksi]");
    EXPECT_EQ(s.loadQuantity.label, "ksi");
    EXPECT_EQ(s.loadQuantity.displayFactor, s.units.stressFactor);
    EXPECT_EQ(s.loadingData.historyRangeText, "Smax = 7.25 ksi,  Smin = -7.25 ksi");
    // The whole list is compared, so order matters and an extra redraw fails too. The loading is a
    // history, hence a history line and no spectrum or distribution.
    const std::vector<std::string> expected = {
        "check 2", "grid [ksiVin]", "description DMSE(+): Su=87, Sy=58, Kt=1.5", "geometry", "dadn",
        "miscellanea", "crack loading", "history Smax = 7.25 ksi,  Smin = -7.25 ksi"};
    EXPECT_EQ(rec.calls, expected);
    EXPECT_EQ(s.uiState.drawTarget, model::DrawTarget::MainWindow);

    ASSERT_TRUE(switchUnits(s, 0, rec.view()));
    EXPECT_EQ(s.units.lengthFactor, 1.0f);
    EXPECT_EQ(s.units.stressFactor, 1.0f);
    EXPECT_EQ(s.units.sifFactor, 1.0f);
    EXPECT_EQ(s.units.forceFactor, 1.0f);
    EXPECT_EQ(s.units.loadFactor, 1.0f);
    EXPECT_EQ(s.units.growthConstantFactor, 1.0f);
    EXPECT_EQ(s.units.lengthLabel, si.units.lengthLabel);
    EXPECT_EQ(s.units.rateLengthLabel, si.units.rateLengthLabel);
    EXPECT_EQ(s.units.stressLabelBracketed, si.units.stressLabelBracketed);
    EXPECT_EQ(s.units.forceLabel, si.units.forceLabel);
    EXPECT_EQ(s.units.lengthFormat, si.units.lengthFormat);
    EXPECT_EQ(s.loadingData.description, si.loadingData.description);
    EXPECT_EQ(s.tableEditor.xHeading, si.tableEditor.xHeading);
    EXPECT_EQ(s.tableEditor.valueHeading, si.tableEditor.valueHeading);
    EXPECT_EQ(s.loadQuantity.displayFactor, si.loadQuantity.displayFactor);
    EXPECT_EQ(s.loadQuantity.labelBracketed, si.loadQuantity.labelBracketed);
    // The range keeps three significant digits in both systems: 50 / 6.895 = 7.2516 gives 7.25,
    // and the way back gives 50.0.
    EXPECT_EQ(s.loadingData.historyRangeText, "Smax = 50.0 MPa,  Smin = -50.0 MPa");
    EXPECT_EQ(host.beeps, 0);
}

TEST(Units, SwitchKeepsRelativeHeadingsAndStrengthlessDescriptions)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ProgramState s = unitState();
    // A zero ultimate strength is enough to leave the description alone, although the yield
    // strength of this batch is still 400.
    s.loadingDatabase.ultimateStrength[4] = 0.0f;
    s.loadingData.description = "DMSE(-)  ";
    s.tableEditor.coordinateMode = 1;
    s.tableEditor.xHeading = "x / t";
    // No view is passed here: the texts in the state are converted even with no window to redraw.
    ASSERT_TRUE(switchUnits(s, 1));
    EXPECT_EQ(s.loadingData.description, "DMSE(-)  ");
    EXPECT_EQ(s.tableEditor.xHeading, "x / t");
    EXPECT_EQ(s.tableEditor.valueHeading, "S [ksi]");
}

TEST(Units, LoadQuantityByComponentAndLoading)
{
    ProgramState s;
    setUpUnits(s, true);
    s.geometry.componentClass = model::GeometryClass::StandardSpecimen;
    applyLoadQuantityUnits(s);
    EXPECT_EQ(s.loadQuantity.label, "T");
    EXPECT_EQ(s.loadQuantity.labelBracketed, "[T]");
    EXPECT_EQ(s.loadQuantity.displayFactor, s.units.forceFactor);

    // Strain loading does not depend on the unit system.
    s.geometry.componentClass = model::GeometryClass::Plate;
    s.loadQuantity.name = "Strain ";
    // The modulus must be in place before the call, since the factor from stress to micro-strain
    // is derived from it: 1e6 / 200000 = 5.
    s.materialData.youngsModulus = 200000.0f;
    applyLoadQuantityUnits(s);
    // The two escapes are the UTF-8 bytes of the micro sign. The letter s is no hex digit, so it
    // ends the second escape.
    EXPECT_EQ(s.loadQuantity.label, "\xC2\xB5str");
    EXPECT_EQ(s.loadQuantity.labelBracketed, "[\xC2\xB5str]");
    EXPECT_EQ(s.loadQuantity.displayFactor, 5.0f); // 1e6 / E
    EXPECT_EQ(s.loadQuantity.toStress, 1.0f);
    s.loadingData.batch = 2;
    s.loadingDatabase.historyPointCount[2] = 100; // a history in micro-strain
    applyLoadQuantityUnits(s);
    EXPECT_EQ(s.loadQuantity.displayFactor, 1.0f);
    // The values are already strains, so they are displayed unchanged and the modulus moves to the
    // other factor: 200000 / 1e6 = 0.2 MPa per micro-strain.
    EXPECT_EQ(s.loadQuantity.toStress, 0.2f);
}

TEST(Units, SwitchGateAndWhatItRedraws)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ProgramState s = unitState();
    UnitSwitchRecorder rec;
    UnitSwitchView view = rec.view();

    // Refused while a database frame is open or the program is busy.
    view.databaseFrameVisible = [] { return true; };
    EXPECT_FALSE(switchUnits(s, 1, view));
    s.uiState.idle = 0;
    // An empty callback counts as no database frame, so the next refusal comes from idle alone.
    view.databaseFrameVisible = nullptr;
    EXPECT_FALSE(switchUnits(s, 1, view));
    s.uiState.beepOnError = 0;
    EXPECT_FALSE(switchUnits(s, 1, view));
    // Three refusals, two beeps: the last one came after beepOnError was set to 0.
    EXPECT_EQ(host.beeps, 2);
    EXPECT_EQ(s.units.system, model::UnitSystem::SI);
    EXPECT_TRUE(rec.calls.empty());

    // While the second window shows a diagram: factors and labels only.
    s.uiState.idle = 1;
    rec.diagramShown = true;
    ASSERT_TRUE(switchUnits(s, 1, view));
    EXPECT_EQ(rec.calls.size(), 3u); // check marks, grid captions, description
    EXPECT_EQ(s.loadingData.historyRangeText, "");

    // A spectrum redraws spectrum and distribution; a critical-crack target
    // hides the allowable crack size.
    rec.calls.clear();
    rec.diagramShown = false;
    s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    s.analysisOptions.target = model::AnalysisTarget::CriticalCrack;
    ASSERT_TRUE(switchUnits(s, 0, view));
    // Only the end of the list is compared, because the redraws before it do not depend on the
    // loading kind or the target set here.
    const std::vector<std::string> tail(rec.calls.end() - 3, rec.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"spectrum", "distribution", "hide"}));
}
