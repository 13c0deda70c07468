/*
 * Holds the program's unit system: the factors and labels for SI and US units and the texts and
 * load quantities derived from them. Stored stresses stay in SI and are multiplied by a factor
 * when they are formatted. setUpUnits sets the system and works out the growth constant's factor,
 * while switchUnits is the interactive change: it may refuse, then sets the units, rebuilds what
 * depends on them and finally has the view redraw. The view is a set of optional callbacks, so the
 * logic also runs with some of them unset.
 */
#include "units/units.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <cmath>

namespace zemlo::units {

using model::ProgramState;
using model::Units;
using model::UnitSystem;

namespace {

// The micro sign (U+00B5).
constexpr const char *kMicro = "\xC2\xB5";

template <typename F, typename... A> void call(const F &f, A &&...args)
{
    if (f)
        f(std::forward<A>(args)...);
}
// An unset question counts as no: without databaseFrameVisible a switch is not blocked by that
// frame, and without materialPaneVisible nothing is redrawn.
template <typename F> bool ask(const F &f) { return f ? f() : false; }

} // namespace

void setUnitSystem(Units &u, std::int16_t system)
{
    // Any value other than US selects SI. The US branch leaves growthConstantFactor alone, because
    // that factor depends on the exponent n, which is not known here; in SI it is simply 1.
    if (system == UnitSystem::US) {
        // Factors turn an SI value into the displayed one: 25.4 mm becomes 1 in, 6.895 MPa becomes
        // 1 ksi and 9.81 kN becomes 1 T.
        u.lengthFactor = platform::toSingle(1.0 / 25.4);
        u.stressFactor = platform::toSingle(1.0 / 6.895);
        u.sifFactor = 0.9101f;
        u.forceFactor = platform::toSingle(1.0 / 9.81);
        u.loadFactor = u.stressFactor;
        u.lengthLabel = "in";
        u.rateLengthLabel = "in";
        u.stressLabelBracketed = "[ksi]";
        u.stressLabel = "ksi";
        u.forceLabelBracketed = "[T]";
        u.forceLabel = "T";
        u.lengthFormat = "###0.0#####";
        u.system = UnitSystem::US;
    } else {
        u.lengthFactor = 1.0f;
        u.stressFactor = 1.0f;
        u.sifFactor = 1.0f;
        u.forceFactor = 1.0f;
        u.loadFactor = 1.0f;
        u.growthConstantFactor = 1.0f;
        u.lengthLabel = "mm";
        u.rateLengthLabel = "m";
        u.stressLabelBracketed = "[MPa]";
        u.stressLabel = "MPa";
        u.forceLabelBracketed = "[kN]";
        u.forceLabel = "kN";
        u.lengthFormat = "####0.0####";
        u.system = UnitSystem::SI;
    }
}

float growthConstantFactor(const Units &u, float n)
{
    if (u.system != UnitSystem::US)
        return 1.0f;
    // With da/dN = C * dK^n, changing the length unit multiplies C by the length ratio, and
    // changing the dK unit by sifFactor^-n. The 1000 is there because SI growth rates are in
    // metres while lengthFactor starts from millimetres. For n = 3 this gives 39.37 * 1.327, about
    // 52.2. The work is done in double and rounded once at the end.
    const double f = 1000.0 * static_cast<double>(u.lengthFactor) *
                     std::pow(static_cast<double>(u.sifFactor), -static_cast<double>(n));
    return platform::toSingle(f);
}

std::optional<float> growthConstantFactorIfSingle(const Units &u, float n)
{
    try {
        return growthConstantFactor(u, n);
    } catch (const platform::RuntimeError &) {
        // Only a RuntimeError becomes an empty result; other exceptions pass through.
        return std::nullopt;
    }
}

void setUpUnits(ProgramState &s, bool us)
{
    setUnitSystem(s.units, us ? UnitSystem::US : UnitSystem::SI);
    // Must follow setUnitSystem, since it reads the length and SIF factors just set.
    s.units.growthConstantFactor = growthConstantFactor(s.units, s.nominal.n);
}

QuantityUnits quantityUnits(const ProgramState &s, int batch, bool stress, const QuantityUnits &current)
{
    const auto &u = s.units;
    // Starts from the current values, so whatever a branch below does not set is kept.
    QuantityUnits q = current;
    if (s.geometry.componentClass == model::GeometryClass::StandardSpecimen) {
        q.displayFactor = u.forceFactor;
        q.label = u.forceLabel;
        q.labelBracketed = u.forceLabelBracketed;
        q.toStress = 1.0f;
    } else if (stress) {
        q.displayFactor = u.stressFactor;
        q.labelBracketed = u.stressLabelBracketed;
        q.label = u.stressLabel;
        q.toStress = 1.0f;
    } else {
        // The range test comes first and guards the array index; a batch outside 0 to 20 counts as
        // having no history.
        const bool history = batch >= 0 && batch <= 20 && s.loadingDatabase.historyPointCount[batch] != 0;
        const double e = s.materialData.youngsModulus;
        if (history) {
            q.displayFactor = 1.0f;
            // History values are already microstrain, so they display unchanged and are turned
            // into stress by E / 1e6: with E = 70000, 1000 microstrain gives 70.
            q.toStress = platform::toSingle(e / 1e6);
        } else if (e > 0.0) {
            // Here the stored value is a stress: with E = 70000, 70 is displayed as 1000
            // microstrain. The test on E prevents a division by zero; without a positive E both
            // factors stay as they were and only the labels change.
            q.displayFactor = platform::toSingle(1e6 / e);
            q.toStress = 1.0f;
        }
        q.labelBracketed = std::string("[") + kMicro + "str]";
        q.label = std::string(kMicro) + "str";
    }
    return q;
}

void applyLoadQuantityUnits(ProgramState &s)
{
    auto &q = s.loadQuantity;
    const QuantityUnits now{q.displayFactor, q.toStress, q.label, q.labelBracketed};
    // The comparison is exact, trailing space included, so the name must be stored in that form to
    // count as stress.
    const QuantityUnits next = quantityUnits(s, s.loadingData.batch, q.name == "Stress ", now);
    q.displayFactor = next.displayFactor;
    q.toStress = next.toStress;
    q.label = next.label;
    q.labelBracketed = next.labelBracketed;
}

std::string databaseSifUnitCaption(const Units &u) { return "[" + u.stressLabel + "V" + u.rateLengthLabel + "]"; }

bool rebuildLoadingDescription(ProgramState &s)
{
    const int batch = s.loadingData.batch;
    if (batch < 0 || batch > 20)
        return false;
    const auto &db = s.loadingDatabase;
    const float su = db.ultimateStrength[batch];
    // Written as a negation so that NaN is rejected too. On either false return the description
    // stays untouched.
    if (!(su > 1.001f))
        return false;
    const float sf = s.units.stressFactor;
    // Strengths are scaled to the displayed unit, so 689.5 MPa reads as 100 in US units. Kt is a
    // pure ratio and is not scaled.
    s.loadingData.description = std::string("DMSE(+):") + " Su=" + platform::formatNumber(su * sf, "####") +
                                ", Sy=" + platform::formatNumber(db.yieldStrength[batch] * sf, "####") +
                                ", Kt=" + platform::formatNumber(db.notchFactor[batch], "#0.0#");
    return true;
}

std::string historyRangeText(const ProgramState &s)
{
    return historyRangeText(s, s.units.stressFactor, s.units.stressLabel);
}

std::string historyRangeText(const ProgramState &s, float sf, const std::string &label)
{
    return "Smax = " + platform::formatNumber(s.loadingData.maxStress * sf, "###0.0# ") + label +
           ",  Smin = " + platform::formatNumber(s.loadingData.minStress * sf, "###0.0# ") + label;
}

bool switchUnits(ProgramState &s, int index, const UnitSwitchView &view)
{
    // Refusal comes before anything is changed, so the units, check marks and panes still agree
    // afterwards.
    if (ask(view.databaseFrameVisible) || s.uiState.idle != 1) {
        platform::beepIfSet(s.uiState.beepOnError);
        return false;
    }
    const std::int16_t system = index == 1 ? UnitSystem::US : UnitSystem::SI;
    call(view.setCheckMarks, system);

    const float keptGrowthFactor = s.units.growthConstantFactor;
    setUnitSystem(s.units, system);
    if (system == UnitSystem::US)
        s.units.growthConstantFactor = keptGrowthFactor;

    call(view.setDatabaseUnitCaptions, databaseSifUnitCaption(s.units));

    if (rebuildLoadingDescription(s))
        call(view.showLoadingDescription, s.loadingData.description);

    auto &te = s.tableEditor;
    // Only headings of absolute values carry a unit; in other modes the heading stays as it is.
    if (te.coordinateMode == model::TableMode::Absolute)
        te.xHeading = "x [" + s.units.lengthLabel + "] ";
    if (te.valueMode == model::TableMode::Absolute)
        te.valueHeading = "S " + s.units.stressLabelBracketed;

    // Reads the factors and labels of s.units, so it must come after setUnitSystem.
    applyLoadQuantityUnits(s);

    if (!ask(view.diagramFrameVisible) && ask(view.materialPaneVisible)) {
        // Set before the drawing callbacks, which receive this same state.
        s.uiState.drawTarget = model::DrawTarget::MainWindow;
        call(view.drawGeometry, s);
        call(view.drawDaDnDiagram, s);
        call(view.refreshMiscellanea, s);
        call(view.drawCrackLoading, s);
        // A history shows its range as text. Other kinds draw the spectrum, and the Spectrum kind
        // draws the distribution as well.
        if (s.analysisOptions.loadingKind == model::LoadingKind::History) {
            s.loadingData.historyRangeText = historyRangeText(s);
            call(view.showHistoryRange, s.loadingData.historyRangeText);
        } else {
            call(view.drawLoadingSpectrum, s);
            if (s.analysisOptions.loadingKind == model::LoadingKind::Spectrum)
                call(view.drawLoadingDistribution, s);
        }
    }

    // Stands outside the redraw condition, so it applies even when the panes are not showing.
    if (s.analysisOptions.target == model::AnalysisTarget::TolerableCrack ||
        s.analysisOptions.target == model::AnalysisTarget::CriticalCrack)
        call(view.hideAllowableCrack);
    return true;
}

} // namespace zemlo::units
