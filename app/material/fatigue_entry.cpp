#include "material/fatigue_entry.h"

#include "mainwindow/result_withdrawal.h"
#include "material/dadn_diagram.h"
#include "material/dadn_segments.h"
#include "material/material_edit.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "units/units.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>

namespace zemlo::material {

using model::GrowthLaw;
using model::ProgramState;
using platform::ControlView;

namespace {

const char *const kNames[kFatigueBoxCount] = {"dnEt", "dnGamt", "dNCt", "dNKct", "dNktht", "dNnt", "dNrt"};
const char *const kTitles[kFatigueBoxCount] = {" Young's Modulus (E)", "Gamma Parameter", "Crack Growth Constant",
                                               "Fracture Toughness",   "Threshold Value", "Crack Growth Exponent",
                                               "Stress Ratio"};

const std::string kSorry = "Sorry, Data Incorrect!";

bool twoOrCustom(int law) { return law == GrowthLaw::TwoParam || law == GrowthLaw::Custom; }

int shownSegment(const ProgramState &s)
{
    const int k = s.daDnSegments.shown;
    return k >= 1 && k <= 4 ? k : 1;
}

std::string formatC(const ProgramState &s, double c)
{
    return platform::formatNumber(static_cast<double>(s.units.growthConstantFactor) * c, "0.0##E+#0");
}

std::string kthBoxText(const ProgramState &s)
{
    return platform::formatNumber(s.units.sifFactor * s.daDnSegments.ktr[shownSegment(s)], "#0.0##");
}

void showRefusal(const std::string &text, FatigueBox box)
{
    platform::messageBox(text, platform::Buttons::OK, platform::Icon::Error, kTitles[static_cast<int>(box)]);
}

// The accepted colours of a box.
void settle(const ProgramState &s, ControlView &view, FatigueBox box)
{
    paintAccepted(s, view, kNames[static_cast<int>(box)], -1);
}

// The value typed into a box, in SI; empty when it cannot be taken into the
// stored type.
struct Typed {
    bool readable = true;
    double value = 0;
};

// The stored value behind a box, in SI.
double storedValue(const ProgramState &s, FatigueBox box)
{
    const model::DaDnSegments &g = s.daDnSegments;
    const int k = shownSegment(s);
    switch (box) {
    case FatigueBox::Modulus: return s.materialData.youngsModulus;
    case FatigueBox::Gamma: return s.materialData.gamma;
    case FatigueBox::C: return g.c[k];
    case FatigueBox::Kc: return s.nominal.kc;
    case FatigueBox::Kth: return g.ktr[k];
    case FatigueBox::N: return g.n[k];
    case FatigueBox::R: return s.materialData.stressRatio;
    }
    return 0;
}

Typed readBox(ProgramState &s, ControlView &view, FatigueBox box)
{
    if (box == FatigueBox::C) {
        const std::optional<float> f =
            units::growthConstantFactorIfSingle(s.units, s.daDnSegments.n[shownSegment(s)]);
        if (!f)
            return {false, 0};
        s.units.growthConstantFactor = *f;
    }
    Typed t;
    try {
        t.value = platform::boxNumber(view.text(kNames[static_cast<int>(box)]), view.writtenText(kNames[static_cast<int>(box)]),
                                      storedValue(s, box), [&s, box](double raw) -> double {
                                          switch (box) {
                                          case FatigueBox::Modulus:
                                              return platform::toSingle(raw / s.units.stressFactor);
                                          case FatigueBox::C:
                                              return raw / static_cast<double>(s.units.growthConstantFactor);
                                          case FatigueBox::Kc:
                                          case FatigueBox::Kth: return platform::toSingle(raw / s.units.sifFactor);
                                          default: return platform::toSingle(raw);
                                          }
                                      });
        if (box == FatigueBox::C && !std::isfinite(t.value))
            return {false, 0};
    } catch (const std::exception &) {
        t.readable = false;
    }
    return t;
}

std::string unreadableRefusal(FatigueBox box);

} // namespace

// The refusal text for a value outside the box's range, or empty when the
// value is valid.
std::optional<std::string> FatigueRefusal(const ProgramState &s, FatigueBox box, double v, int segment)
{
    const model::DaDnSegments &g = s.daDnSegments;
    const float x = static_cast<float>(v);
    const int k = segment >= 1 && segment <= 4 ? segment : 1;
    switch (box) {
    case FatigueBox::Modulus:
        if (x < 10000.0f)
            return "Sorry, Data Incorrect! (E <10000)";
        return std::nullopt;
    case FatigueBox::Gamma:
        if (!(x > 0.0f && x < 1.0f))
            return kSorry + " ";
        return std::nullopt;
    case FatigueBox::C:
        if (!(v > 1e-100 && v < 1e-5))
            return kSorry;
        return std::nullopt;
    case FatigueBox::Kc:
        if (!(x >= 0.0f && x > s.nominal.kth))
            return kSorry + " " + (x <= s.nominal.kth ? "(Kc <= Kth)" : "");
        return std::nullopt;
    case FatigueBox::Kth:
        if (!(x >= 0.0f && x >= g.ktr[k - 1] && x < s.nominal.kc))
            return kSorry + " " + (x >= s.nominal.kc ? "(Kth >= Kc)" : "");
        return std::nullopt;
    case FatigueBox::N:
        if (!(x > 1.0f))
            return kSorry;
        return std::nullopt;
    case FatigueBox::R:
        if (!(x >= -1.0f && x < 1.0f))
            return kSorry;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<model::BoxRefusal> StoredFatigueRefusal(const ProgramState &s)
{
    const int law = s.analysisOptions.law;
    const model::DaDnSegments &g = s.daDnSegments;
    std::optional<model::BoxRefusal> found;
    const auto test = [&](FatigueBox box, double v, int segment) {
        if (found)
            return;
        // A number that the run holds in single precision and is not finite
        // (a file may hold one) is refused as a box refuses what it cannot read.
        std::optional<std::string> m = std::isfinite(v) ? FatigueRefusal(s, box, v, segment)
                                                        : std::optional<std::string>(unreadableRefusal(box));
        if (m)
            found = model::BoxRefusal{kNames[static_cast<int>(box)], *m, kTitles[static_cast<int>(box)]};
    };
    // The boxes the law shows: the third constant for Walker and the
    // two-parameter law, the stress ratio for Paris and the custom law; the
    // threshold of the first segment (the others are transitions the program
    // forms); C and n of every segment, and those the run takes.
    const int segments = g.count >= 1 && g.count <= 4 ? g.count : 1;
    test(FatigueBox::Kc, s.nominal.kc, 1);
    test(FatigueBox::Kth, s.nominal.kth, 1);
    test(FatigueBox::C, s.nominal.c, 1);
    test(FatigueBox::N, s.nominal.n, 1);
    for (int k = 1; k <= segments; ++k) {
        test(FatigueBox::C, g.c[k], k);
        test(FatigueBox::N, g.n[k], k);
    }
    if (law == GrowthLaw::Walker || law == GrowthLaw::TwoParam)
        test(FatigueBox::Gamma, s.materialData.gamma, 1);
    if (law == GrowthLaw::Paris || law == GrowthLaw::Custom)
        test(FatigueBox::R, s.materialData.stressRatio, 1);
    return found;
}

namespace {

// The text of a refusal when the number cannot be stored at all.
std::string unreadableRefusal(FatigueBox box)
{
    switch (box) {
    case FatigueBox::Modulus: return "Sorry, Data Incorrect! (E <10000)";
    case FatigueBox::Gamma:
    case FatigueBox::Kc:
    case FatigueBox::Kth: return kSorry + " ";
    default: return kSorry;
    }
}

void refuseKth(const ProgramState &s, ControlView &view, const std::string &text)
{
    beepIfSet(s);
    settle(s, view, FatigueBox::Kth);
    showRefusal(text, FatigueBox::Kth);
}

// An n whose factor cannot be held ends the n box with its refusal; the
// typed value stays stored.
FatigueLeave refuseAfterStore(FatigueBox box)
{
    showRefusal(kSorry, box);
    return FatigueLeave::Refused;
}

// The transitions above segment k after its C or n changed. One that cannot
// be formed (an n equal to the neighbour's) is told, and the value stays
// stored, but the focus goes on: mending it may need the other box of the
// segment, and the run checks the segments again before it starts.
void followTransitions(ProgramState &s, ControlView &view, platform::DrawSurface &picture, FatigueBox box, int k)
{
    if (!twoOrCustom(s.analysisOptions.law) || k <= 1)
        return;
    if (!recomputeTransitions(s, k))
        showRefusal(kSorry, box);
    drawDaDnDiagram(s, picture, view);
}

void withdraw(const ProgramState &s, ControlView &view, FatigueBox box)
{
    switch (box) {
    case FatigueBox::Modulus: mainwindow::withdrawResult(s, view, "bcdfa"); break;
    case FatigueBox::Gamma:
    case FatigueBox::Kc:
    case FatigueBox::Kth: mainwindow::withdrawResult(s, view, "abcde"); break;
    case FatigueBox::C:
    case FatigueBox::N: mainwindow::withdrawResult(s, view, "abcd"); break;
    case FatigueBox::R: {
        const model::AnalysisOptions &o = s.analysisOptions;
        const bool e = o.target == model::AnalysisTarget::TolerableCrack &&
                       o.meanStress == model::EffectOption::Account;
        mainwindow::withdrawResult(s, view, e ? "abce" : "abc");
        break;
    }
    }
}

} // namespace

const char *fatigueBoxName(FatigueBox box) { return kNames[static_cast<int>(box)]; }

std::string fatigueBoxText(const ProgramState &s, FatigueBox box)
{
    const model::DaDnSegments &g = s.daDnSegments;
    const int k = shownSegment(s);
    switch (box) {
    case FatigueBox::Modulus: return platform::formatNumber(s.materialData.youngsModulus * s.units.stressFactor, "#######0");
    case FatigueBox::Gamma: return platform::formatNumber(s.materialData.gamma, "0.0##");
    case FatigueBox::C: return formatC(s, g.c[k]);
    case FatigueBox::Kc: return platform::formatNumber(s.units.sifFactor * s.nominal.kc, "###0.0#");
    case FatigueBox::Kth: return kthBoxText(s);
    case FatigueBox::N: return platform::formatNumber(g.n[k], "#0.0##");
    case FatigueBox::R: return platform::formatNumber(s.materialData.stressRatio, "#0.0##");
    }
    return {};
}

void fatigueGotFocus(ProgramState &s, ControlView &view, FatigueBox box)
{
    if (calculationBusy(s)) {
        beepIfSet(s);
        return;
    }
    const char *name = kNames[static_cast<int>(box)];
    const int law = s.analysisOptions.law;
    // The first test.
    switch (box) {
    case FatigueBox::Gamma:
    case FatigueBox::C:
        if (view.locked(name))
            return;
        break;
    case FatigueBox::Kth:
        if (!view.enabled(name))
            view.setFocus("Pic_dN");
        break;
    case FatigueBox::R:
        if (law == GrowthLaw::Forman || law == GrowthLaw::Walker || law == GrowthLaw::TwoParam)
            view.setFocus("Pic_dN");
        break;
    default: break;
    }
    // A database material, for every box but E.
    if (box != FatigueBox::Modulus && s.materialData.source != model::DataSource::Keyboard) {
        abandonDataBatch(s, view);
        if (s.materialData.source == model::DataSource::Database)
            return;
    }
    view.setEnabled("mnu_main", 3, false);
    if (box != FatigueBox::Modulus) {
        view.setEnabled("mnu_prnsum", -1, false);
        view.setEnabled("mnu_form", -1, false);
    }
    paintEditing(view, name, -1);
}

std::string fatigueArrowTarget(const ProgramState &s, ControlView &view, FatigueBox box, int keyCode)
{
    if (keyCode != 38 && keyCode != 40)
        return {};
    const bool up = keyCode == 38;
    const int law = s.analysisOptions.law;
    const bool walker = law == GrowthLaw::Walker, paris = law == GrowthLaw::Paris;
    switch (box) {
    case FatigueBox::Modulus: return up ? (walker ? "dnGamt" : "dNKct") : "dNCt";
    case FatigueBox::Gamma: return up ? "dNKct" : "dNCt";
    case FatigueBox::C: return up ? (walker ? "dnGamt" : "dNKct") : "dNnt";
    case FatigueBox::Kc: return up ? "dNktht" : (walker ? "dnGamt" : "dNCt");
    case FatigueBox::Kth: return up ? (paris ? "dNrt" : "dNnt") : "dNKct";
    case FatigueBox::N:
        if (up)
            return "dNCt";
        if (paris)
            return "dNrt";
        return view.enabled("dNktht") ? "dNktht" : "";
    case FatigueBox::R: return up ? "dNnt" : "dNktht";
    }
    return {};
}

void fatigueKeyDown(const ProgramState &s, ControlView &view, FatigueBox box, int keyCode)
{
    const std::string to = fatigueArrowTarget(s, view, box, keyCode);
    if (!to.empty())
        view.setFocus(to);
}

FatigueLeave fatigueLostFocus(ProgramState &s, ControlView &view, platform::DrawSurface &picture, FatigueBox box)
{
    const char *name = kNames[static_cast<int>(box)];
    model::DaDnSegments &g = s.daDnSegments;
    const int k = shownSegment(s);
    // A running or paused calculation reads these values: nothing is stored.
    if (calculationBusy(s)) {
        view.setText(name, -1, fatigueBoxText(s, box));
        return FatigueLeave::Accepted;
    }

    // 1., 2. The number in SI, and its range.
    const Typed t = readBox(s, view, box);
    std::optional<std::string> refusal = t.readable ? FatigueRefusal(s, box, t.value, k) : unreadableRefusal(box);
    if (refusal) {
        if (box == FatigueBox::Modulus) {
            // Only on the visible pane; a hidden pane drops the value silently.
            if (!view.visible("Pic_dN") || !view.visible("frm_dN")) {
                view.setText(name, -1, fatigueBoxText(s, box));
                return FatigueLeave::Accepted;
            }
            beepIfSet(s);
            showRefusal(*refusal, box);
            view.setText(name, -1, fatigueBoxText(s, box));
            return FatigueLeave::Refused;
        }
        if (box == FatigueBox::Kth) {
            refuseKth(s, view, *refusal);
            return FatigueLeave::Refused;
        }
        beepIfSet(s);
        showRefusal(*refusal, box);
        return FatigueLeave::Refused;
    }

    // 3., 4. Store, rewrite, and the box's own steps.
    const float x = static_cast<float>(t.value);
    switch (box) {
    case FatigueBox::Modulus: {
        const float e0 = s.materialData.youngsModulus;
        s.materialData.youngsModulus = x;
        const float e = x * s.units.stressFactor;
        view.setText(name, -1, platform::formatNumber(e, "######0"));
        view.setText("dN", 5, "E = " + platform::formatNumber(e, "######0  ") + s.units.stressLabel);
        const float font = s.layoutScale.fontOrOne();
        view.setWidth(name, -1, font * 110.0f * static_cast<float>(view.text(name).size()));
        followModulusChange(s, e0);
        break;
    }
    case FatigueBox::Gamma:
        s.materialData.gamma = x;
        g.gamma[1] = x;
        view.setText(name, -1, fatigueBoxText(s, box));
        break;
    case FatigueBox::C:
        s.nominal.c = t.value;
        g.c[k] = t.value;
        view.setText(name, -1, fatigueBoxText(s, box));
        followTransitions(s, view, picture, box, k);
        view.setText("dNktht", -1, kthBoxText(s));
        view.setText(name, -1, formatC(s, g.c[k]));
        break;
    case FatigueBox::Kc:
        s.nominal.kc = x;
        view.setText(name, -1, fatigueBoxText(s, box));
        break;
    case FatigueBox::Kth:
        g.ktr[k] = x;
        if (k == 1)
            s.nominal.kth = x;
        view.setText(name, -1, fatigueBoxText(s, box));
        if (k > 1 && s.analysisOptions.law == GrowthLaw::Custom)
            drawDaDnDiagram(s, picture, view);
        break;
    case FatigueBox::N: {
        const float nOld = g.n[k];
        s.nominal.n = x;
        g.n[k] = x;
        view.setText(name, -1, platform::formatNumber(s.nominal.n, "#0.0##"));
        const bool dependentC =
            s.randomVars.type[model::slot(model::RandomVariable::C)] == model::code(model::DistributionType::Dependent);
        const bool correlated = dependentC && s.analysisOptions.analysisKind == model::AnalysisKind::Probabilistic;
        if (correlated)
            view.setText("dNCt", -1, growthConstantText(s, true));
        const std::optional<float> after = units::growthConstantFactorIfSingle(s.units, x);
        if (!after)
            return refuseAfterStore(box);
        // In US units the number shown for C depends on n. The C box is not
        // rewritten: it keeps the number it shows, which from now on stands
        // for C at the new n, so that a published US pair gives the same C
        // whichever box is typed first. The box remembers its text as written
        // from the new C, so that leaving it unaltered keeps that C. In SI
        // units nothing changes.
        if (nOld != x && g.c[k] > 0.0) {
            const std::optional<float> before = units::growthConstantFactorIfSingle(s.units, nOld);
            if (!before)
                return refuseAfterStore(box);
            g.c[k] = g.c[k] * static_cast<double>(*before) / static_cast<double>(*after);
            if (k == 1)
                s.nominal.c = g.c[1];
        }
        s.units.growthConstantFactor = *after;
        if (k > 1 && x == g.n[k - 1]) {
            platform::messageBox(kSorry + '\r' + "You have to change the slope.", platform::Buttons::OK,
                                 platform::Icon::Error, kTitles[static_cast<int>(box)]);
            if (!twoOrCustom(s.analysisOptions.law))
                return FatigueLeave::Refused;
        }
        followTransitions(s, view, picture, box, k);
        view.setText("dNktht", -1, kthBoxText(s));
        break;
    }
    case FatigueBox::R:
        s.materialData.stressRatio = x;
        view.setText(name, -1, fatigueBoxText(s, box));
        break;
    }

    // The accepted colours, then the withdrawal of the shown result.
    settle(s, view, box);
    withdraw(s, view, box);
    return FatigueLeave::Accepted;
}

std::string growthConstantText(const model::ProgramState &s, bool dependent)
{
    const double c = dependent ? std::pow(10.0, static_cast<double>(s.cnCorrelation.a) +
                                                     static_cast<double>(s.cnCorrelation.b) * s.nominal.n)
                               : s.nominal.c;
    return platform::formatNumber(c * units::growthConstantFactor(s.units, s.nominal.n), "0.0##E+##");
}

} // namespace zemlo::material
