#include "material/cyclic_entry.h"

#include "mainwindow/result_withdrawal.h"
#include "material/cyclic_curve.h"
#include "material/material_edit.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <cmath>
#include <limits>
#include <utility>
#include <stdexcept>
#include <string>

namespace zemlo::material {

using model::DataSource;
using model::ProgramState;
using platform::ControlView;

namespace {

constexpr const char *kBox = "Cyc_par";
constexpr const char *kLabel = "Cyc_lab";

const int kRingDown[6] = {1, 5, 4, 2, 0, 3};
const int kRingUp[6] = {4, 0, 3, 5, 2, 1};

// The display factor of a field (none for n' and v).
float displayFactor(const ProgramState &s, int i)
{
    switch (i) {
    case KPrime:
    case Modulus:
    case YieldStress: return s.units.stressFactor;
    case Length: return s.units.lengthFactor;
    default: return 1.0f;
    }
}

// The stored SI value of a field (K': the value in use).
double storedValue(const ProgramState &s, int i)
{
    const model::MaterialData &m = s.materialData;
    switch (i) {
    case KPrime: return m.cyclicCoefficient;
    case NPrime: return m.cyclicExponent;
    case Modulus: return m.youngsModulus;
    case YieldStress: return m.cyclicYieldStress;
    case Poisson: return m.poissonRatio;
    default: return m.blockSize;
    }
}

// The box text of a field for an SI value: its box format, and for r the unit.
std::string boxText(const ProgramState &s, int i, double si)
{
    const double shown = si * displayFactor(s, i);
    switch (i) {
    case KPrime:
    case YieldStress: return platform::formatNumber(shown, "###0.0");
    case NPrime: return platform::formatNumber(shown, "#0.0###");
    case Modulus: return platform::formatNumber(shown, "#######0");
    case Poisson: return platform::formatNumber(shown, "0.0#");
    default: return platform::formatNumber(shown, "0.0####  ") + s.units.lengthLabel;
    }
}

// The label caption after an accepted entry.
std::string labelCaption(const ProgramState &s, int i, double si)
{
    const double shown = si * displayFactor(s, i);
    const std::string &stress = s.units.stressLabel;
    switch (i) {
    case KPrime: return "K' = " + platform::formatNumber(shown, "###0.0  ") + stress;
    case NPrime: return "n' =  " + platform::formatNumber(shown, "#0.0###");
    case Modulus: return "E = " + platform::formatNumber(shown, "#######0  ") + stress;
    case YieldStress: return "Sy  = " + platform::formatNumber(shown, "###0.0  ") + stress;
    case Poisson: return "v =  " + platform::formatNumber(shown, "0.0#");
    default: return "r =  " + platform::formatNumber(shown, "0.0####");
    }
}

struct Refusal {
    std::string message, title;
};

// Why x is refused for field i, or an empty title for no message; returns
// false when the value is accepted.
bool refused(int i, float x, Refusal &r)
{
    const std::string sorry = "Sorry, Data Incorrect! ";
    switch (i) {
    case KPrime:
        r = {"Sorry, Data Incorrect! (K' < 1)", " Cyclic Strength Coefficient (K')"};
        return x <= 1.0f;
    case NPrime:
        r = {sorry + (x <= 0.0f ? "(n' < 0)" : "(n' > 1)"), " Cyclic Strain Hardening Exponent (n')"};
        return x <= 0.0f || x > 1.0f;
    case Modulus:
        r = {"Sorry, Data Incorrect! (E <10000)", " Young's Modulus (E)"};
        return x < 10000.0f;
    case Poisson:
        r = {sorry + (x <= 0.0f ? "(v < 0)" : "(v > 0.5)"), " Poisson's Ratio (v)"};
        return x <= 0.0f || x > 0.5f;
    case Length:
        r = {};
        return x <= 0.0f || x > 0.01f;
    default: return false; // Sy' is never refused
    }
}

void store(ProgramState &s, int i, double x)
{
    model::MaterialData &m = s.materialData;
    switch (i) {
    case KPrime:
        m.cyclicCoefficient = x;
        m.cyclicCoefficientNominal = x;
        break;
    case NPrime: m.cyclicExponent = x; break;
    case Modulus: m.youngsModulus = x; break;
    case YieldStress: m.cyclicYieldStress = x; break;
    case Poisson: m.poissonRatio = x; break;
    default: m.blockSize = x; break;
    }
}

} // namespace

namespace {

// The refusal of box i, with its message for x (the box's own words; r,
// which its box refuses without a word, with a message of its own).
model::BoxRefusal cyclicBoxRefusal(int i, float x)
{
    Refusal r;
    refused(i, x, r);
    if (i == Length)
        r = {"Sorry, Data Incorrect! (0 < r <= 0.01 mm)", " Material Length (r)"};
    return model::BoxRefusal{std::string(kBox) + "(" + std::to_string(i) + ")", r.message, r.title};
}

} // namespace

std::optional<model::BoxRefusal> CyclicRefusal(int i, float x)
{
    Refusal r;
    if (!refused(i, x, r))
        return std::nullopt;
    return cyclicBoxRefusal(i, x);
}

std::optional<model::BoxRefusal> StoredCyclicRefusal(const ProgramState &s)
{
    const model::MaterialData &m = s.materialData;
    const std::pair<int, double> stored[] = {{KPrime, m.cyclicCoefficientNominal},
                                             {NPrime, m.cyclicExponent},
                                             {Modulus, m.youngsModulus},
                                             {Poisson, m.poissonRatio},
                                             {Length, m.blockSize}};
    for (const auto &[i, v] : stored) {
        // A value that a single cannot hold is refused as the box refuses
        // one it cannot store.
        if (!(std::isfinite(v) && platform::fitsSingle(v)))
            return cyclicBoxRefusal(i, v > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max());
        if (auto r = CyclicRefusal(i, static_cast<float>(v)))
            return r;
    }
    return std::nullopt;
}

int cyclicRingUp(int i) { return i >= 0 && i < 6 ? kRingUp[i] : i; }
int cyclicRingDown(int i) { return i >= 0 && i < 6 ? kRingDown[i] : i; }

void clickCyclicLabel(const ProgramState &s, ControlView &view, int i)
{
    if (s.materialData.source != DataSource::Database)
        view.setFocus(kBox, i);
}

void cyclicGotFocus(ProgramState &s, ControlView &view, int i)
{
    if (calculationBusy(s)) {
        beepIfSet(s);
        return;
    }
    if (view.locked(kBox, i))
        return;
    if (s.materialData.source != DataSource::Keyboard) {
        abandonDataBatch(s, view);
        if (s.materialData.source == DataSource::Database)
            return;
    }
    view.setEnabled("mnu_main", 3, false);
    view.setEnabled("mnu_prnsum", -1, false);
    view.setEnabled("mnu_form", -1, false);
    paintEditing(view, kBox, i);
}

void cyclicKeyDown(const ProgramState &s, ControlView &view, int i, int keyCode)
{
    if (keyCode == 38)
        clickCyclicLabel(s, view, cyclicRingUp(i));
    else if (keyCode == 40)
        clickCyclicLabel(s, view, cyclicRingDown(i));
}

CyclicLeave cyclicLostFocus(ProgramState &s, ControlView &view, platform::DrawSurface &picture, int i)
{
    if (i < 0 || i > 5)
        return CyclicLeave::Accepted;
    // A running or paused calculation reads the material: nothing is stored.
    if (calculationBusy(s)) {
        view.setText(kBox, i, boxText(s, i, storedValue(s, i)));
        return CyclicLeave::Accepted;
    }

    // 1. The leading number, in SI, in single precision.
    const double e0 = s.materialData.youngsModulus;
    double value = 0; // a typed value in single precision, or the stored value itself
    float x = 0.0f;
    bool readable = true;
    try {
        const double stored = storedValue(s, i);
        value = platform::boxNumber(view.text(kBox, i), view.writtenText(kBox, i), stored, [&s, i](double shown) {
            return static_cast<double>(platform::toSingle(shown / displayFactor(s, i)));
        });
        x = platform::toSingle(value);
    } catch (const std::exception &) {
        readable = false; // beyond the range of the stored value
    }

    // 2. The limits; a refusal stores nothing.
    Refusal r;
    const bool outside = refused(i, readable ? x : std::numeric_limits<float>::max(), r);
    const bool refuse = outside || !readable;
    if (refuse) {
        if (!view.visible("frm_Cyc") || !view.visible("Pic_Cyc"))
            return CyclicLeave::Accepted; // dropped silently, the typed text stays
        // A value too large to store refuses with the field's message
        // (Sy', which has none, silently); r keeps its typed text.
        if (!r.title.empty())
            platform::messageBox(r.message, platform::Buttons::OK, platform::Icon::Error, r.title);
        if (i != Length)
            view.setText(kBox, i, boxText(s, i, storedValue(s, i)));
        return CyclicLeave::Refused;
    }

    // 3, 4. Store; rewrite the label and the box.
    store(s, i, value);
    view.setText(kLabel, i, labelCaption(s, i, storedValue(s, i)));
    const std::string text = boxText(s, i, storedValue(s, i));
    view.setText(kBox, i, text);
    const float font = s.layoutScale.fontOrOne();
    view.setWidth(kBox, i, font * static_cast<float>(text.size()) * (i == Modulus ? 110.0f : 100.0f));

    // 5. A new modulus under strain loading.
    if (i == Modulus)
        followModulusChange(s, static_cast<float>(e0));

    // 6. The common end.
    paintAccepted(s, view, kBox, i);
    drawCyclicCurve(s, picture, view);
    mainwindow::withdrawResult(s, view, "fabcd");
    return CyclicLeave::Accepted;
}

} // namespace zemlo::material
