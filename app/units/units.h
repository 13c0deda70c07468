#pragma once
// SI and US display units. Every quantity is held in SI (mm, MPa, MPa√m,
// kN, C for da/dN in m per cycle); a display multiplies by a factor of
// `Units` and writes its label, an entry divides by it. Setting a system
// assigns the factors afresh, so switching back and forth returns exactly
// to the same factors.
#include "model/state.h"

#include <functional>
#include <optional>
#include <string>

namespace zemlo::units {

// Sets the factors, labels, length format and system of one unit system. A
// length box has one format, whichever way its units were set (start-up,
// the switch or a job open): one that shows the small cracks it keeps.
// The factor of the growth constant becomes 1 in SI and is left as it is in
// US (it depends on the exponent of the C shown: growthConstantFactor).
void setUnitSystem(model::Units &units, std::int16_t system);

// The factor of a C value whose law has the exponent n: 1 in SI, in US
// 1000 × lengthFactor × sifFactor^(−n), worked in double, stored as Single.
float growthConstantFactor(const model::Units &units, float n);
// The same, empty (in place of the Overflow error) when the factor is beyond
// a single.
std::optional<float> growthConstantFactorIfSingle(const model::Units &units, float n);

// The unit set-up of start-up and of a job open: setUnitSystem, then the
// factor of the growth constant with the exponent Nominal.n.
void setUpUnits(model::ProgramState &state, bool us);

// The display factor, labels and stress factor of a loading quantity for
// the current units: force units for a standard specimen, stress units for
// stress loading, micro-strain for strain loading (factor 1 and stress
// E / 10^6 per unit for a batch with a history, else factor 10^6 / E; with
// no modulus the strain factors stay as `current` holds them).
struct QuantityUnits {
    float displayFactor = 1.0f;
    float toStress = 1.0f;
    std::string label, labelBracketed;
};
QuantityUnits quantityUnits(const model::ProgramState &state, int batch, bool stress, const QuantityUnits &current);

// The units of the current loading: quantityUnits for LoadingData.batch,
// stress when LoadQuantity.name is "Stress ".
void applyLoadQuantityUnits(model::ProgramState &state);

// The caption of the unit labels of the material database grid: "[MPaVm]"
// in SI ("V" stands for the root sign).
std::string databaseSifUnitCaption(const model::Units &units);

// The loading description built from the strength data of the current
// loading record, in the current stress unit: "DMSE(+): Su=600, Sy=400,
// Kt=1.5". Rebuilt only when the record's Su is above 1.001; returns whether
// it was.
bool rebuildLoadingDescription(model::ProgramState &state);

// "Smax = 50.0 MPa,  Smin = -50.0 MPa" for the current units.
std::string historyRangeText(const model::ProgramState &state);
// The same text in a given display factor and label (the loading quantity's).
std::string historyRangeText(const model::ProgramState &state, float factor, const std::string &label);

// What the unit switch asks of the windows and does to them. Unset queries
// answer false, unset actions do nothing.
struct UnitSwitchView {
    std::function<bool()> databaseFrameVisible;  // Loading or Material Database frame
    std::function<bool()> diagramFrameVisible;   // frm_diag of the second window
    std::function<bool()> materialPaneVisible;   // frm_dN or frm_Cyc of the main window
    std::function<void(std::int16_t system)> setCheckMarks;
    std::function<void(const std::string &)> setDatabaseUnitCaptions; // Label28(0) to (2)
    std::function<void(const std::string &)> showLoadingDescription;  // SSmse(0) and (1)
    std::function<void(const std::string &)> showHistoryRange;        // SHSmax
    std::function<void(model::ProgramState &)> drawGeometry;
    // Draws the visible material pane (da/dN diagram or cyclic curve).
    std::function<void(model::ProgramState &)> drawDaDnDiagram;
    std::function<void(model::ProgramState &)> refreshMiscellanea;
    std::function<void(model::ProgramState &)> drawCrackLoading;
    std::function<void(model::ProgramState &)> drawLoadingSpectrum;
    std::function<void(model::ProgramState &)> drawLoadingDistribution;
    // Hides the allowable crack size and disables Print Summary and Print Screen.
    std::function<void()> hideAllowableCrack;
};

// Settings > Units: index 0 SI, 1 US. Refused (a beep when the sound flag
// is set, false returned) while a database frame is visible or the program
// is not idle.
bool switchUnits(model::ProgramState &state, int index, const UnitSwitchView &view = {});

} // namespace zemlo::units
