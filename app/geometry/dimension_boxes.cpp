/*
 * Takes entries from the sketch's dimension boxes, converts lengths to mm, checks them and stores
 * them in the program state, with the weld's stress concentration factor following along.
 * lostFocus carries the work: it settles the value, applies the two rule functions, writes to a
 * scratch copy of the state and copies sizes back once the factor can still be calculated.
 * StoredDimensionRefusal puts the same rules to values already stored. gotFocus turns Cancel off,
 * and lostFocus can turn it on again while no change has been recorded. The screen is reached
 * through the view's callbacks, which may be empty.
 */
#include "geometry/dimension_boxes.h"

#include "geometry/weld_scf.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <cmath>
#include <optional>

namespace zemlo::geometry {

using model::GeometryClass;
using model::WeldType;

namespace {

// These three types have a factor in box 6, calculated or entered. For other weld types box 6
// stores nothing and a new dimension triggers no recalculation.
bool weldToe(model::int16 w) { return w == WeldType::CoverPlate || w == WeldType::Stiffener || w == WeldType::Gusset; }

// The factor that an entry stores: the calculated one, the stiffener's
// raised to 1.0.
std::optional<float> storedScf(const model::ProgramState &s, model::int16 weld)
{
    // An empty result passes through, so the caller still sees that no factor came out. A
    // stiffener's 0.87 is returned as 1.0, while a cover plate's 0.87 stays.
    std::optional<float> kt = CalculateWeldScf(s, weld);
    if (kt && weld == WeldType::Stiffener && *kt < 1.0f)
        kt = 1.0f;
    return kt;
}

} // namespace

std::string DimensionBoxes::lengthText(double mm) const
{
    // Stored sizes are in mm and the factor leads to the shown unit; lostFocus divides by the same
    // factor when it reads an entry.
    return platform::formatNumber(mm * s_.units.lengthFactor, s_.units.lengthFormat);
}

void DimensionBoxes::gotFocus(int box)
{
    if (view_.setEditing)
        view_.setEditing(box, true);
    // Cancel stays off while a box is being edited; lostFocus decides whether it comes back.
    if (view_.enableCancel)
        view_.enableCancel(false);
    if (view_.makeOkDefault)
        view_.makeOkDefault();
}

void DimensionBoxes::keyDown(int box, int keyCode)
{
    if (!view_.focus)
        return;
    // Up works from boxes 1 to 5. Down goes on only if the view confirms that the next box is
    // shown, so a hidden box, or a view without that query, stops it.
    if (keyCode == kKeyUp && box >= 1 && box <= 5)
        view_.focus(box - 1);
    else if (keyCode == kKeyDown && box < 6 && view_.shown && view_.shown(box + 1))
        view_.focus(box + 1);
}

bool DimensionBoxes::unchangedBox(int box) const
{
    // Without both queries the box counts as edited, so its text is parsed instead of the stored
    // value being kept.
    if (!view_.writtenText || !view_.text)
        return false;
    const std::optional<std::string> written = view_.writtenText(box);
    return written && *written == view_.text(box);
}

// NaN fails the comparison and is refused. Infinity passes, so finiteness has to be tested
// separately.
bool SizeKeepsItsRule(float size) { return size >= 0.025f; }

bool WeldBoxKeepsItsRule(const model::ProgramState &s, model::int16 weld, int box, float v, bool againstOtherSizes)
{
    const double t = s.dimensions.thickness[GeometryClass::WeldedJoint];
    const double w = s.dimensions.width[GeometryClass::WeldedJoint];
    const auto &wg = s.weldGeometry;
    // Both ends are included. The bounds are narrowed to float because v is one: with t = 7, the
    // bound 0.1 * t lies slightly above 0.7 as a double, and an entered 0.7, slightly below it as
    // a float, would be refused.
    const auto between = [v, againstOtherSizes](double lo, double hi) {
        if (!againstOtherSizes)
            return v > 0.0f;
        return v >= static_cast<float>(lo) && v <= static_cast<float>(hi);
    };
    // Stands before the switch so that NaN or infinity is refused even for a box that the weld
    // type does not use.
    if (!std::isfinite(v))
        return false;
    switch (box) {
    case 2:
        if (weld == WeldType::ButtWeld)
            return v >= 0.025f && v < 90.0f;
        if (weld == WeldType::Gusset)
            return between(0.1 * w, w);
        if (weld == WeldType::CoverPlate || weld == WeldType::Stiffener || weld == WeldType::Cruciform)
            return between(0.1 * t, t);
        return true;
    case 3:
        // With tc = 5 and t = 20 this allows 0.5 to 40.
        if (weld == WeldType::CoverPlate)
            return between(0.1 * wg.tc, 2 * t);
        if (weld == WeldType::Gusset)
            return againstOtherSizes ? v >= static_cast<float>(t) : v > 0.0f;
        return true;
    case 4: return weld != WeldType::Gusset || between(wg.tg, w);
    // The radius is held to h even when againstOtherSizes is false, so a stored pair has to fit
    // together. Zero is refused too.
    case 5: return weld != WeldType::Gusset || (v > 0.0f && v <= wg.h);
    case 6: return !weldToe(weld) || (v >= 1.0f && v < 20.0f);
    default: return true;
    }
}

std::optional<model::BoxRefusal> StoredDimensionRefusal(const model::ProgramState &s)
{
    // A negative class becomes a huge unsigned number here, so the size test below also keeps it
    // away from the arrays.
    const auto cls = static_cast<std::size_t>(s.geometry.componentClass);
    if (cls >= s.dimensions.width.size() || s.geometry.componentClass == GeometryClass::EmbeddedCrack)
        return std::nullopt;
    const auto refusal = [](int box) {
        return model::BoxRefusal{"txt_geom(" + std::to_string(box) + ")", kDimensionRefusal, kDimensionTitle};
    };
    // Width (or inner radius) and thickness of the class, in the boxes 0 and 1.
    for (int box : {0, 1}) {
        const double v = box == 0 ? s.dimensions.width[cls] : s.dimensions.thickness[cls];
        if (!(std::isfinite(v) && SizeKeepsItsRule(static_cast<float>(v))))
            return refusal(box);
    }
    if (s.geometry.componentClass != GeometryClass::WeldedJoint)
        return std::nullopt;
    const model::int16 weld = s.geometry.weldType;
    if (weld < WeldType::ButtWeld || weld > WeldType::Cruciform)
        return std::nullopt;
    const auto &wg = s.weldGeometry;
    const auto &dim = s.dimensions;
    // The weld's own sizes, each in the box that holds it for the type.
    float box2 = 0.0f, box3 = 0.0f;
    // Types that leave box 3 at zero still pass its check, because WeldBoxKeepsItsRule accepts a
    // box that the type does not use. For the same reason h and the radius can be checked below
    // without asking for a gusset first.
    switch (weld) {
    case WeldType::ButtWeld: box2 = wg.theta; break;
    case WeldType::CoverPlate: box2 = wg.tc, box3 = wg.coverS; break;
    case WeldType::Gusset: box2 = wg.tg, box3 = static_cast<float>(dim.gussetLength); break;
    default: box2 = wg.s; break;
    }
    // Each size on its own (see WeldBoxKeepsItsRule): the bounds that are
    // other sizes may have moved after the weld was sized.
    if (!WeldBoxKeepsItsRule(s, weld, 2, box2, false))
        return refusal(2);
    if (!WeldBoxKeepsItsRule(s, weld, 3, box3, false))
        return refusal(3);
    if (!WeldBoxKeepsItsRule(s, weld, 4, wg.h, false))
        return refusal(4);
    if (!WeldBoxKeepsItsRule(s, weld, 5, static_cast<float>(dim.gussetRadius), false))
        return refusal(5);
    // An entered Kt keeps the box's range.
    if (weldToe(weld) && wg.scfSource[weld] == kScfEntered && !WeldBoxKeepsItsRule(s, weld, 6, wg.scf[weld]))
        return refusal(6);
    return std::nullopt;
}

// Returns false in every case so that lostFocus can hand the result straight on. That path does
// not run finish, so the box keeps its editing colours.
bool DimensionBoxes::refuse(int box)
{
    platform::beepIfSet(s_.uiState.beepOnError);
    platform::messageBox(kDimensionRefusal, platform::Buttons::OK, platform::Icon::Error, kDimensionTitle);
    if (view_.focus)
        view_.focus(box);
    return false;
}

void DimensionBoxes::note(const char *text, bool entered)
{
    platform::DrawSurface *p = view_.picture ? view_.picture() : nullptr;
    if (!p)
        return;
    // Covers the former note first; a different text printed at the same spot would leave parts of
    // the old one visible.
    p->box(240, 126, 300, 120, s_.colours.geometry, true);
    p->currentX = 240;
    p->currentY = 126;
    if (entered)
        p->font.name = "Microsoft Sans Serif";
    p->print(text);
}

void DimensionBoxes::calculatedScf(model::int16 weld)
{
    // Goes through storedScf, so a stiffener's raised factor is what gets stored, shown and marked
    // as calculated. The calculation reads its sizes from s_, which is why lostFocus calls this
    // after storing them.
    const std::optional<float> kt = storedScf(s_, weld);
    if (!usableScf(kt))
        return; // refused before anything was stored
    s_.weldGeometry.scf[weld] = *kt;
    s_.weldGeometry.scfSource[weld] = kScfCalculated;
    if (view_.setText)
        view_.setText(6, platform::formatNumber(*kt, "#0.0#"));
    note("SCF:  Calculated", false);
}

bool DimensionBoxes::lostFocus(int box)
{
    // The displayed codes count here, not the committed ones, so a size goes to the class on
    // screen even before that class is committed.
    const model::int16 cls = s_.displayGeometry.componentClass;
    const model::int16 weld = s_.displayGeometry.weldType;
    const bool joint = cls == GeometryClass::WeldedJoint;
    // 1
    if (cls == GeometryClass::EmbeddedCrack && box != 1) {
        // For an embedded crack the thickness in box 1 is the one entry taken. Leaving another box
        // sends the focus to the sketch, and nothing is read or stored.
        if (view_.focus)
            view_.focus(-1);
        return true;
    }
    // 2
    const std::string typed = view_.text ? view_.text(box) : std::string();
    // An angle and a factor have no unit. A length is divided by the unit factor: with a factor of
    // 0.1, a typed 2 means 20 mm.
    const bool unitless = (box == 2 && joint && weld == WeldType::ButtWeld) || box == 6;
    const double read = platform::entryValue(typed);
    const double value = unitless ? read : read / s_.units.lengthFactor;
    // Beyond a Single (or a Double) is refused like any number out of range.
    float v = static_cast<float>(value);
    // A box that still shows what the program wrote stands for the stored
    // value itself, not for its rounding in the shown unit.
    const bool untouched = unchangedBox(box);
    if (!untouched && !std::isfinite(v))
        return refuse(box);

    auto &dim = s_.dimensions;
    auto &wg = s_.weldGeometry;
    const double t = dim.thickness[cls];
    const double w = dim.width[cls];

    // The value the box stands for, or nothing where it stores nothing.
    std::optional<float> stored;
    switch (box) {
    case 0: stored = static_cast<float>(w); break;
    case 1: stored = static_cast<float>(t); break;
    case 2:
        if (joint && weld == WeldType::ButtWeld)
            stored = wg.theta;
        else if (joint && weld == WeldType::CoverPlate)
            stored = wg.tc;
        else if (joint && (weld == WeldType::Stiffener || weld == WeldType::Cruciform))
            stored = wg.s;
        else if (joint && weld == WeldType::Gusset)
            stored = wg.tg;
        break;
    case 3:
        if (joint && weld == WeldType::CoverPlate)
            stored = wg.coverS;
        else if (joint && weld == WeldType::Gusset)
            stored = dim.gussetLength;
        break;
    case 6:
        if (joint && weldToe(weld))
            stored = wg.scf[weld];
        break;
    // Boxes 4 and 5 leave stored empty because they are handled as a pair further down, with their
    // own test for a change.
    default: break;
    }
    if (untouched)
        v = stored ? *stored : 0.0f;
    bool changed = stored && v != *stored;
    // 3: before the range check, so that a refused entry counts as a change.
    if (box != 4 && box != 5) {
        // Once set, the mark holds for later boxes too, so Cancel does not come back after a first
        // change even if the next box is left as it was.
        if (changed || s_.geometryEdit.dimensionChanged == 1)
            s_.geometryEdit.dimensionChanged = 1;
        else if (view_.enableCancel)
            view_.enableCancel(true);
    }

    // 4: the range, then the value stored on a scratch copy, so that an
    // entry after which the factor could not be calculated is refused
    // with nothing stored.
    model::ProgramState next = s_;
    auto &nd = next.dimensions;
    auto &nw = next.weldGeometry;
    // 7, also for a box that stores nothing.
    const auto finish = [this, box] {
        if (view_.setEditing)
            view_.setEditing(box, false);
        // Allows five units per character: a box showing 12.5 gets a width of 20.
        if (view_.fitAfterEntry) {
            const std::string shown = view_.text ? view_.text(box) : std::string();
            view_.fitAfterEntry(box, 5.0 * static_cast<double>(shown.size()));
        }
        return true;
    };
    // Decided here but used after the switch, once the scratch copy holds the new size. An entry
    // in box 6 is the factor itself, so it is not recalculated.
    bool recalc = joint && weldToe(weld) && box <= 5;
    bool enteredKt = false;
    switch (box) {
    case 0:
        if (!SizeKeepsItsRule(v))
            return refuse(box);
        nd.width[cls] = v;
        // Ri and t move together so that t/Ri holds: with 0.25, an Ri of 40 mm gives t = 10 mm,
        // and entering t = 10 mm in box 1 gives 40 mm back.
        if (cls == GeometryClass::Cylinder)
            nd.thickness[cls] = s_.geometry.tOverRi * nd.width[cls];
        break;
    case 1:
        if (!SizeKeepsItsRule(v))
            return refuse(box);
        nd.thickness[cls] = v;
        if (cls == GeometryClass::Cylinder)
            nd.width[cls] = nd.thickness[cls] / s_.geometry.tOverRi;
        break;
    case 2:
        // A box that the class or weld type does not use is closed normally, with its text
        // ignored.
        if (!stored)
            return finish();
        if (!WeldBoxKeepsItsRule(s_, weld, 2, v))
            return refuse(box);
        if (weld == WeldType::ButtWeld)
            nw.theta = v;
        else if (weld == WeldType::Gusset)
            nw.tg = v;
        else
            (weld == WeldType::CoverPlate ? nw.tc : nw.s) = v;
        break;
    case 3:
        if (!stored)
            return finish();
        if (!WeldBoxKeepsItsRule(s_, weld, 3, v))
            return refuse(box);
        if (weld == WeldType::CoverPlate)
            nw.coverS = v;
        else
            nd.gussetLength = v;
        break;
    case 4:
    case 5: {
        if (!(joint && weld == WeldType::Gusset))
            return finish();
        // Both boxes, h first; r against the h just stored.
        const auto read4 = [&](int b) {
            // Each box of the pair is judged on its own, because the neighbour may still show a
            // rounded text and then has to yield its stored value. An entry too large for a float
            // is caught by the finiteness test in the rule.
            if (unchangedBox(b))
                return b == 4 ? wg.h : static_cast<float>(dim.gussetRadius);
            const std::string text = view_.text ? view_.text(b) : std::string();
            return static_cast<float>(platform::entryValue(text) / s_.units.lengthFactor);
        };
        const float h = read4(4);
        if (!WeldBoxKeepsItsRule(s_, weld, 4, h))
            return refuse(box);
        const float oldH = wg.h;
        s_.weldGeometry.h = h;
        nw.h = h;
        const float r = read4(5);
        if (!WeldBoxKeepsItsRule(s_, weld, 5, r))
            return refuse(box);
        nd.gussetRadius = r;
        changed = h != oldH || r != dim.gussetRadius;
        break;
    }
    case 6:
        if (!stored)
            return finish();
        // A calculated factor is shown with two decimals, so typing the shown number again must
        // not turn it into an entered one. A stored 1.234 appears as 1.23; the difference of 0.004
        // is within the limit, and value and source stay.
        if (std::fabs(v - *stored) <= 0.005f)
            return finish();
        if (!WeldBoxKeepsItsRule(s_, weld, 6, v))
            return refuse(box);
        nw.scf[weld] = v;
        nw.scfSource[weld] = kScfEntered;
        enteredKt = true;
        break;
    default: return finish();
    }
    // A dimension after which the joint's factor would not be positive.
    if (recalc && !usableScf(CalculateWeldScf(next, weld)))
        return refuse(box);

    // Sizes and weld data are copied back together, past the last point at which the entry can be
    // refused.
    s_.dimensions = nd;
    s_.weldGeometry = nw;
    // Shown after storing (a box left as written keeps its text).
    if (view_.setText && !untouched) {
        switch (box) {
        case 0:
        case 1:
            view_.setText(box, lengthText(box == 0 ? nd.width[cls] : nd.thickness[cls]));
            // 1 - box is the partner of box 0 or 1; its value was derived from the entry above and
            // has to be shown anew.
            if (cls == GeometryClass::Cylinder)
                view_.setText(1 - box, lengthText(box == 0 ? nd.thickness[cls] : nd.width[cls]));
            break;
        case 2:
            view_.setText(2, weld == WeldType::ButtWeld ? platform::formatNumber(v, "##0.0") : lengthText(v));
            break;
        case 3: view_.setText(3, lengthText(v)); break;
        case 4:
        // Leaving either box stores the pair, so both texts are rewritten.
        case 5:
            view_.setText(4, lengthText(nw.h));
            view_.setText(5, lengthText(nd.gussetRadius));
            break;
        case 6: view_.setText(6, platform::formatNumber(v, "#0.0##")); break;
        default: break;
        }
    }
    // 5, 6: an entered factor; a calculated one after a dimension of the
    // joint (an entered factor is kept while the dimension is unchanged).
    if (enteredKt)
        note("SCF:  Arbitrary", true);
    else if (recalc && (changed || wg.scfSource[weld] == kScfCalculated))
        calculatedScf(weld);
    return finish();
}

} // namespace zemlo::geometry
