/*
 * Runs the panel in which the user gives a random variable its distribution, coefficient of
 * variation, truncation limits and, for the growth constant, its correlation with the exponent.
 * ShowDistrDialog copies the stored definition into the working copy s.distrDialog and into the
 * text boxes. Option clicks and box entries change that copy and redraw the plot from it, and ok
 * writes the result to randomVars and to the tags on the main window. The correlation is
 * different: its boxes store straight into the program state, so cancel restores it from a backup.
 * The refusal functions hold the range rules, and StoredRandomRefusal applies similar ones to
 * stored data.
 */
#include "problem/distribution_panel.h"

#include "material/fatigue_entry.h"
#include "montecarlo/distributions.h"
#include "montecarlo/tags.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "shell/startup.h"
#include "units/units.h"

#include <cmath>

namespace zemlo::problem {

using mainwindow::indexedName;
using mainwindow::MainWindowModel;

namespace {

constexpr const char *kCovTitle = "Coefficienf of Variation";
constexpr const char *kTruncateTitle = "Truncate Distribution";
constexpr const char *kCorrelationTitle = "(C - n) Correlation ";
constexpr const char *kEqualLimits = "Xmin must be smaller than Xmax.";
constexpr const char *kXminRange = "Xmin out of range (0.01 - 3.5).";
constexpr int kKeyUp = 38, kKeyDown = 40;
constexpr int kGrowthConstant = 1, kExponent = 2, kCrackShape = 8;

std::string plain(float v) { return platform::plainForm(v); }
std::string limit(float v) { return platform::formatNumber(v, "0.0##"); }
std::string correlation(float v) { return platform::formatNumber(v, "##0.0##"); }

// Guards the indexing of the randomVars arrays, so slot 0 passes although the sampled variables
// start at 1.
bool validSlot(int v) { return v >= 0 && v < model::kRandomVarSlots; }

// The parameter names of a type: B's and A's.
std::pair<std::string, std::string> parameterNames(std::int16_t type)
{
    if (type == model::code(model::DistributionType::Weibull))
        return {"Shape:", "Scale: "};
    if (type == model::code(model::DistributionType::Exponential))
        return {"Shape:", "Shift:   "};
    // Types without names of their own end here, including 0 for no distribution and -1 for a
    // dependent C.
    return {"STDV: ", "Mean: "};
}

// The variable and its label text for a clicked label.
int variableOf(const std::string &category, int index, bool databaseShown)
{
    // With the database shown, index 5 gives variable 11; without it, index 0 gives variable 1.
    // labelOf takes 10 off the first, so both read as the growth constant.
    if (category == kMaterialData)
        return databaseShown ? index + 6 : index + 1;
    // All loading labels share one variable, whichever of them was clicked.
    if (category == kLoadingData)
        return 9;
    if (category == kComponentGeometry)
        return 6;
    return index + 7;
}

std::string labelOf(const model::ProgramState &s, const std::string &category, int index, int v)
{
    if (category == kMaterialData) {
        // Variables above 10 are the database's counterparts of 1 to 5 and take the same texts,
        // but they are valid only with the indices 5 to 9. Any other pairing gives an empty label.
        const int k = v > 10 ? v - 10 : v;
        const bool inTable = v > 10 ? index >= 5 && index <= 9 : index >= 0 && index <= 4;
        if (!inTable)
            return "";
        switch (k) {
        case 1: return s.materialData.lawName + " Constant,  C: ";
        case 2: return s.materialData.lawName + " Exponent,  n: ";
        case 3: return "Fracture Toughness,  KIc: ";
        case 4: return "Threshold SIF,  DKth: ";
        case 5: return "Cyclic Strength Coeff.,  K': ";
        default: return "";
        }
    }
    if (category == kLoadingData)
        return index >= 0 && index <= 3 ? "Scaling Factor,  k: " : "";
    if (category == kComponentGeometry)
        return index == 0 ? "Stress Concentr. Factor,  Kt: " : "";
    if (index == 0)
        return "Crack Size,  " + s.crack.sizeSymbol + ": ";
    if (index == 1)
        return "Crack Shape,  " + s.crack.aspectSymbol + ": ";
    return "";
}

// The tag at the end of a heading: from its last "{", searched back from the
// character before the last.
std::string tagOf(const std::string &heading)
{
    // Protects the subtraction below, which would wrap round for a shorter text. For "abc {x}", of
    // size 7, the search starts at position 5, finds the brace at 4 and returns "{x}".
    if (heading.size() < 2)
        return "";
    const auto open = heading.rfind('{', heading.size() - 2);
    return open == std::string::npos ? std::string() : heading.substr(open);
}

void beep(const model::ProgramState &s)
{
    platform::beepIfSet(s.uiState.beepOnError);
}

} // namespace

std::optional<std::string> CovRefusal(std::int16_t type, float cov)
{
    // Types 0 and -1 have no variation to check. The negated range also refuses NaN, and the float
    // bound lets a typed 0.01 pass, because 0.01f lies slightly below the double 0.01.
    if (type > 0 && !(cov >= 0.01f && cov <= 1.0f))
        return std::string("C.O.V. out of range (0.01-1.0).");
    return std::nullopt;
}

std::optional<std::string> LimitsOrderRefusal(float xMin, float xMax)
{
    // NaN would pass both comparisons, so StoredRandomRefusal tests both limits for being finite
    // before it calls this.
    if (xMin > xMax)
        return std::string("Xmin greater than Xmax.");
    if (xMin == xMax)
        return std::string(kEqualLimits); // no sample lies between equal limits
    return std::nullopt;
}

std::optional<std::string> XminRefusal(std::int16_t type, float xMin, float xMax)
{
    if (type <= 0)
        return std::nullopt;
    if (!(xMin >= 0.01f && xMin <= 3.5f))
        return std::string(kXminRange);
    return LimitsOrderRefusal(xMin, xMax);
}

namespace {

// The largest Xmax of a variable, and the message that names its range.
double xMaxBound(const model::ProgramState &s, int variable)
{
    // The crack shape is bounded by the aspect limit in the state, so its bound and its message
    // follow that value; the other variables use 3.5.
    return variable == kCrackShape ? s.crack.maxAspect : 3.5;
}
std::string xMaxRangeText(double bound) { return "Xmax out of range (0.01 - " + platform::plainForm(bound) + ")."; }

} // namespace

std::optional<std::string> XmaxRefusal(const model::ProgramState &s, int variable, std::int16_t type, float xMax,
                                       float xMin)
{
    if (type <= 0)
        return std::nullopt;
    const double bound = xMaxBound(s, variable);
    if (!(xMax >= 0.01f && xMax <= bound))
        return xMaxRangeText(bound);
    // Strictly greater, so equal limits are refused here as well.
    if (!(xMax > xMin))
        return std::string("Xmax smaller than Xmin.");
    return std::nullopt;
}

// Box 0 is the correlation's a and box 1 its b. A value of exactly -3 is refused for a, while
// exactly 0 is accepted for b; NaN fails both.
bool CorrelationKeepsItsRule(int box, float v) { return box == 0 ? v < -3.0f : v <= 0.0f; }

// Goes through the sampled variables in ascending order and returns the first refusal, with the
// box, the message and a title naming the variable. The stored limits are checked more loosely
// than typed ones: Xmin may be as low as 0 and Xmax need only be finite and above Xmin, because
// covEntry takes limits after DistrPlotRange without applying the typed ranges to them.
std::optional<model::BoxRefusal> StoredRandomRefusal(const model::ProgramState &s)
{
    const auto &rv = s.randomVars;
    // The variable as its panel's heading names it.
    const auto named = [&s](int v, const char *title) {
        // Turns the variable number back into a category and index: 1 to 5 become material indices
        // 0 to 4, and 7 and 8 become crack indices 0 and 1.
        std::string name = v <= 5   ? labelOf(s, kMaterialData, v - 1, v)
                           : v == 6 ? labelOf(s, kComponentGeometry, 0, v)
                           : v == 9 ? labelOf(s, kLoadingData, 0, v)
                                    : labelOf(s, kCrackGeometry, v - 7, v);
        // Makes a title from a panel label: "Fracture Toughness,  KIc: " becomes "Fracture
        // Toughness, KIc". Each round of the next loop removes one space, so longer runs shrink to
        // a single one.
        while (!name.empty() && (name.back() == ' ' || name.back() == ':'))
            name.pop_back();
        for (std::size_t at; (at = name.find("  ")) != std::string::npos;)
            name.erase(at, 1);
        while (!name.empty() && name.front() == ' ')
            name.erase(name.begin());
        return name + " - " + title;
    };
    for (int v = 1; v <= model::kSampledVariables; ++v) {
        const std::int16_t type = rv.type[static_cast<std::size_t>(v)];
        const float cov = rv.cov[static_cast<std::size_t>(v)];
        const float xMin = rv.xMin[static_cast<std::size_t>(v)];
        const float xMax = rv.xMax[static_cast<std::size_t>(v)];
        if (type <= 0)
            continue;
        if (auto m = CovRefusal(type, cov))
            return model::BoxRefusal{"txt_distr(0)", *m, named(v, kCovTitle)};
        if (!(std::isfinite(xMin) && xMin >= 0.0f))
            return model::BoxRefusal{"txt_distr(1)", kXminRange, named(v, kTruncateTitle)};
        if (!std::isfinite(xMax))
            return model::BoxRefusal{"txt_distr(2)", xMaxRangeText(xMaxBound(s, v)), named(v, kTruncateTitle)};
        if (auto m = LimitsOrderRefusal(xMin, xMax))
            return model::BoxRefusal{"txt_distr(1)", *m, named(v, kTruncateTitle)};
    }
    // The correlation that gives a dependent C.
    if (rv.type[kGrowthConstant] < 0)
        for (int box : {0, 1})
            if (!CorrelationKeepsItsRule(box, box == 0 ? s.cnCorrelation.a : s.cnCorrelation.b))
                return model::BoxRefusal{"txt_corr(" + std::to_string(box) + ")", "Sorry, Data Incorrect!",
                                         kCorrelationTitle};
    return std::nullopt;
}

std::string DistributionPanel::labelText(const model::ProgramState &state, const std::string &category, int index)
{
    // The database is taken as not shown, so only the material indices 0 to 4 give a text.
    return labelOf(state, category, index, variableOf(category, index, false));
}

DistributionPanel::DistributionPanel(model::ProgramState &state, MainWindowModel &mainWindow,
                                     DistributionPanelWindow &window)
    : s_(state), w_(mainWindow), window_(window)
{
}

void DistributionPanel::clickGeometryTag()
{
    // Opens nothing unless idle is 1; otherwise the user gets a beep at most.
    if (s_.uiState.idle != 1) {
        beep(s_);
        return;
    }
    ShowDistrDialog(kComponentGeometry, 0);
}

void DistributionPanel::ShowDistrDialog(const std::string &category, int index)
{
    auto &s = s_;
    const bool database = w_.visible("frm_Fatigue_Dbase");
    const int v = variableOf(category, index, database);
    // Checked before anything is changed, so a slot out of range leaves the main window and the
    // correlation backup as they were.
    if (!validSlot(v))
        return; // no definition there
    // 1
    randData = category;
    randIndex = index;
    s.uiState.showMode = model::ShowMode::Distribution;
    // Kept for cancel, and for changed to detect edits that the correlation boxes have already
    // stored.
    savedCorrelation_ = s.cnCorrelation;
    // 2
    for (const char *c : {"Result", "Crack_ac(1)", "CrackACR(0)", "CrackACR(1)", "frm_settings", "frm_analysis",
                          "frm_geometry", "frm_data_serv"})
        w_.hide(c);
    w_.disable(indexedName("mnu_main", 3));
    // 3, 4 and 14
    window_.layoutPanel();
    // 5
    DistributionPanelControls &c = controls;
    c.category = category;
    c.formulaShown = false;
    c.correlationShown = false;
    c.dependentShown = false;
    // 6
    const std::string label = labelOf(s, category, index, v);
    s.randomVars.current = static_cast<std::int16_t>(v);
    std::string tag;
    // The tag is read from the same control to which ok writes it for this category and index.
    if (category == kMaterialData)
        tag = w_.caption(indexedName("dN_distr", index));
    else if (category == kLoadingData)
        tag = w_.caption(indexedName("load_distr", index));
    else if (category == kComponentGeometry)
        tag = window_.geometryTag();
    else
        tag = w_.caption(indexedName("Crack_distr", index));
    // 7
    const auto &rv = s.randomVars;
    // C can depend on n only while n has a distribution of its own, so option 0 is offered only
    // then. The correlation boxes appear when C already is dependent, which its negative type
    // marks.
    if (v == kGrowthConstant && rv.type[kExponent] > 0) {
        c.dependentShown = true;
        c.formulaShown = true;
        if (rv.type[kGrowthConstant] < 0) {
            c.correlationShown = true;
            c.corr = {correlation(s.cnCorrelation.a), correlation(s.cnCorrelation.b)};
        }
    }
    // 8
    c.heading = "Variability of the " + label + tag;
    // 9: set without the option's processing
    c.option = rv.type[v] + 1;
    // 10
    auto &d = s.distrDialog;
    // From here the panel works on this copy, and the stored definition stays untouched until ok.
    d.type = rv.type[v];
    d.cov = rv.cov[v];
    d.xMin = rv.xMin[v];
    d.xMax = rv.xMax[v];
    // 11
    const float cov = d.type > 0 ? d.cov : 0.0f;
    // Without a distribution the box shows 0, while the working copy keeps the stored coefficient.
    c.box = {plain(cov), plain(d.xMin), plain(d.xMax)};
    // 12
    try {
        montecarlo::StdDistrParams(d, d.type, cov);
    } catch (const platform::RuntimeError &) {
        // a stored C.O.V. outside the table keeps the parameters it has
    }
    const auto [first, second] = parameterNames(d.type);
    c.par[1] = first + "    B =  " + limit(d.b);
    c.par[2] = second + "    A =  " + limit(d.a);
    // 13
    redraw();
    // 15
    c.locked = d.type < 1;
    openedOption_ = c.option;
    // Read back from the texts rather than taken from the stored values, so that changed compares
    // like with like and does not take the rounding of a text for an edit.
    for (std::size_t i = 0; i < 3; ++i)
        openedBoxes_[i] = static_cast<float>(platform::entryValue(c.box[i]));
    // 16
    window_.refresh();
    // A panel that is already open only gets its new contents; a second modal call is not made.
    if (!window_.shown())
        window_.showModal();
}

void DistributionPanel::redraw()
{
    // Without a plot surface the drawing is skipped, but the flag below is still cleared and the
    // window refreshed.
    if (platform::DrawSurface *plot = window_.plot())
        drawPlot(*plot);
    controls.drawEnabled = false;
    window_.refresh();
}

void DistributionPanel::drawPlot(platform::DrawSurface &surface)
{
    const model::DistrDialog &d = s_.distrDialog;
    montecarlo::DistrPlotHeading heading{controls.category, controls.heading, controls.par, controls.box};
    montecarlo::DrawDistrPdf(surface, d, s_.layoutScale.font, d.type, d.a, d.b, heading);
    controls.drawEnabled = false;
}

// Switches the working copy to another type and refills the boxes. While the window is shown it
// ends in covEntry, which recalculates the parameters and limits and redraws. Options are types
// plus one: 0 stands for type -1, 1 for no distribution and 2 for the first real type.
void DistributionPanel::clickOption(int option)
{
    auto &s = s_;
    auto &d = s.distrDialog;
    DistributionPanelControls &c = controls;
    if (option == 0 && !c.dependentShown)
        return; // not offered
    // 1
    c.option = option;
    montecarlo::SetDistrCaption(c.heading, static_cast<std::int16_t>(option), d);
    d.type = static_cast<std::int16_t>(option - 1);
    // 2
    if (d.type > 0)
        c.box = {plain(d.cov), plain(d.xMin), plain(d.xMax)};
    else
        c.box = {"0", "1", "1"};
    // 3
    c.locked = d.type < 1;
    // 4
    if (variable() == kGrowthConstant) {
        // Only the correlation boxes go away when another option is chosen; the formula stays as
        // it was.
        if (d.type < 0) {
            c.formulaShown = true;
            c.correlationShown = true;
            c.corr = {correlation(s.cnCorrelation.a), correlation(s.cnCorrelation.b)};
        } else {
            c.correlationShown = false;
        }
    }
    window_.refresh();
    // 5
    if (window_.shown())
        covEntry();
}

void DistributionPanel::gotFocus(int box)
{
    // Without a distribution the boxes are locked, so the focus does not start an edit.
    if (s_.distrDialog.type < 1)
        return;
    controls.drawEnabled = true;
    window_.setEditing(box, true);
    window_.refresh();
}

void DistributionPanel::refuse(int box, const std::string &message, const std::string &title, const std::string &shown)
{
    // The message comes first. Then the caller's replacement text overwrites the refused entry and
    // the focus returns to the same box for another try.
    platform::messageBox(message, platform::Buttons::OK, platform::Icon::Error, title);
    controls.box[static_cast<std::size_t>(box)] = shown;
    window_.refresh();
    window_.focus(box);
}

// Takes the typed coefficient through rounding, range check and parameter calculation, and returns
// false as soon as one of them refuses it. An accepted entry also rewrites both limit boxes from
// the working copy after DistrPlotRange, so limits of the user's own have to be entered after the
// coefficient.
bool DistributionPanel::covEntry()
{
    auto &s = s_;
    auto &d = s.distrDialog;
    DistributionPanelControls &c = controls;
    // 1: at most three decimals count
    const double typed = platform::entryValue(c.box[0]);
    // Stops NaN and infinity before they are formatted into the box.
    if (!std::isfinite(typed)) {
        refuse(0, "C.O.V. out of range (0.01-1.0).", kCovTitle, plain(d.cov));
        return false;
    }
    c.box[0] = platform::formatNumber(typed, "0.00#");
    // Read from the rounded text, so the value used is the one shown: 0.1234 becomes 0.123 in both
    // places.
    const float v = static_cast<float>(platform::val(c.box[0]));
    // 2
    if (auto m = CovRefusal(d.type, v)) {
        refuse(0, *m, kCovTitle, plain(d.cov));
        return false;
    }
    // 3
    const auto [first, second] = parameterNames(d.type);
    // 4
    if (d.type > 0)
        d.cov = v;
    // A coefficient that the calculation cannot take is refused here, whereas ShowDistrDialog
    // ignores the same error so that the panel can still open.
    try {
        montecarlo::StdDistrParams(d, d.type, v);
    } catch (const platform::RuntimeError &) {
        refuse(0, "C.O.V. out of range (0.01-1.0).", kCovTitle, plain(d.cov));
        return false;
    }
    // 5
    c.par[1] = first + "    B =  " + limit(d.b);
    c.par[2] = second + "    A =  " + limit(d.a);
    // 6
    montecarlo::DistrPlotRange(d, d.type);
    // The recalculated limit is cut to the same bound that XmaxRefusal applies to a typed Xmax of
    // the crack shape.
    if (variable() == kCrackShape && d.type > 0 && d.xMax > s.crack.maxAspect)
        d.xMax = static_cast<float>(s.crack.maxAspect);
    // 7
    c.box[1] = limit(d.xMin);
    c.box[2] = limit(d.xMax);
    // 8
    montecarlo::SetDistrCaption(c.heading, static_cast<std::int16_t>(d.type + 1), d);
    // 9
    window_.setEditing(0, false);
    redraw();
    return true;
}

// Returns false when the entry was refused and the focus has been sent back to the box.
bool DistributionPanel::lostFocus(int box)
{
    auto &d = s_.distrDialog;
    DistributionPanelControls &c = controls;
    // A box that still shows what the panel wrote keeps the stored value,
    // which its text only rounds.
    if (!c.boxTyped[static_cast<std::size_t>(box)]) {
        window_.setEditing(box, false);
        return true;
    }
    if (box == 0)
        return covEntry();
    // Each limit is checked against the accepted value of the other. With limits 0.5 and 1, moving
    // to 1.2 and 2 needs Xmax first, because 1.2 alone would be refused as greater than 1.
    const float v = static_cast<float>(platform::entryValue(c.box[static_cast<std::size_t>(box)]));
    if (box == 1) {
        if (auto m = XminRefusal(d.type, v, d.xMax)) {
            refuse(1, *m, kTruncateTitle, limit(d.xMin));
            return false;
        }
        d.xMin = v;
        c.box[1] = limit(v);
    } else {
        if (auto m = XmaxRefusal(s_, variable(), d.type, v, d.xMin)) {
            refuse(2, *m, kTruncateTitle, limit(d.xMax));
            return false;
        }
        d.xMax = v;
        c.box[2] = limit(v);
    }
    window_.setEditing(box, false);
    redraw();
    return true;
}

// The window numbers its boxes in one row: 0 to 2 are the distribution boxes, and the
// correlation's a and b are 3 and 4.
void DistributionPanel::corrGotFocus(int box) { window_.setEditing(3 + box, true); }

void DistributionPanel::corrKeyDown(int, int keyCode)
{
    if (keyCode == kKeyDown)
        window_.focus(4);
    else if (keyCode == kKeyUp)
        window_.focus(3);
}

bool DistributionPanel::corrLostFocus(int box)
{
    auto &c = controls;
    if (!c.corrTyped[static_cast<std::size_t>(box)]) {
        window_.setEditing(3 + box, false);
        return true;
    }
    double value = 0;
    const bool number = platform::parseNumber(c.corr[static_cast<std::size_t>(box)], value);
    // Text that is no number counts as 0 for display. The number flag still has to take part in
    // the test below, since 0 is a permitted b.
    if (!number)
        value = 0;
    const float v = static_cast<float>(value);
    // A below -3; B not above 0. B is held in SI units of C and dK in both
    // unit systems, as A is: no unit factor.
    const bool accepted = number && CorrelationKeepsItsRule(box, v);
    if (!accepted) {
        beep(s_);
        platform::messageBox("Sorry, Data Incorrect!", platform::Buttons::OK, platform::Icon::Error,
                             kCorrelationTitle);
        // Unlike refuse, this puts the rejected value back in formatted form, not the last
        // accepted one. The stored correlation stays unchanged.
        c.corr[static_cast<std::size_t>(box)] = platform::formatNumber(v, "###0.0## ");
        window_.refresh();
        window_.focus(3 + box);
        return false;
    }
    (box == 0 ? s_.cnCorrelation.a : s_.cnCorrelation.b) = v;
    c.corr[static_cast<std::size_t>(box)] = correlation(v);
    window_.setEditing(3 + box, false);
    window_.refresh();
    return true;
}

void DistributionPanel::clickDraw()
{
    window_.focus(0);
    // covEntry reports a refusal itself, so its result is not needed here.
    covEntry();
}

bool DistributionPanel::ok()
{
    auto &s = s_;
    auto &d = s.distrDialog;
    auto &rv = s.randomVars;
    DistributionPanelControls &c = controls;
    const int v = variable();
    if (!validSlot(v))
        return false;
    const std::int16_t type = static_cast<std::int16_t>(c.option - 1);
    // The limits are read before clickOption runs below, because that call rewrites the box texts.
    const float xMin = static_cast<float>(platform::entryValue(c.box[1]));
    const float xMax = static_cast<float>(platform::entryValue(c.box[2]));
    // Applies to real distributions only. Without one, clickOption fills both limit boxes with 1,
    // and those equal values must pass.
    if (type > 0 && xMin == xMax) {
        // Equal limits hold no sample of a continuous distribution.
        platform::messageBox(kEqualLimits, platform::Buttons::OK, platform::Icon::Error, kTruncateTitle);
        window_.focus(1);
        return false;
    }
    // 1, 2
    rv.type[v] = type;
    // Both limits come from the box texts, while the parameters and the coefficient come from the
    // working copy.
    rv.xMin[v] = xMin;
    rv.xMax[v] = xMax;
    rv.a[v] = d.a;
    rv.b[v] = d.b;
    rv.cov[v] = d.cov;
    // 3: the option's processing
    clickOption(d.type + 1);
    // 4
    const std::string tag = tagOf(c.heading);
    // Material indices from 6 up are tagged only while the database is being edited.
    if (randData == kMaterialData) {
        if (randIndex < 6 || w_.checked("chk_Edit_Dbase"))
            w_.setCaption(indexedName("dN_distr", randIndex), tag);
    } else if (randData == kLoadingData) {
        // The four loading labels stand for the same variable, so all of them show its tag.
        for (int i = 0; i <= 3; ++i)
            w_.setCaption(indexedName("load_distr", i), tag);
    } else if (randData == kCrackGeometry) {
        w_.setCaption(indexedName("Crack_distr", randIndex), tag);
    } else if (randData == kComponentGeometry) {
        window_.setGeometryTag(tag);
    }
    // 5
    if (randData == kComponentGeometry) {
        // Component geometry goes back through the callback, if one is set, instead of hiding the
        // panel and showing the main window.
        if (returnToGeometryView)
            returnToGeometryView();
        window_.disableCancel();
    } else {
        window_.hide();
        window_.showMain();
    }
    // 6
    w_.enable(indexedName("mnu_main", 3));
    if (w_.visible("frm_Fatigue_Dbase"))
        w_.setCaption("cmd_Fatigue_Db_Cancel", "E&xit");
    // 7: C as the material pane shows it
    const bool dependent = d.type < 0;
    // A dependent C follows from n and the correlation, so its box is locked against typing.
    w_.setLocked("dNCt", dependent);
    w_.setCaption("dNCt", material::growthConstantText(s, dependent));
    // When n loses its distribution, a dependent C has nothing left to depend on. It goes back to
    // type 0 and its label to the mark for no distribution, which matches the condition under
    // which ShowDistrDialog offers the dependency.
    if (!dependent && v == kExponent && d.type == 0 && rv.type[kGrowthConstant] < 0) {
        w_.setCaption(indexedName("dN_distr", 0), shell::noDistributionMark());
        rv.type[kGrowthConstant] = 0;
    }
    // Called last, when the stored data and the captions are complete.
    if (closed)
        closed(true);
    return true;
}

// Compares the panel with what it showed on opening. The option and the correlation count for
// every type; the three boxes count only when a distribution is chosen.
bool DistributionPanel::changed() const
{
    const DistributionPanelControls &c = controls;
    if (c.option != openedOption_)
        return true;
    const model::CnCorrelation &now = s_.cnCorrelation;
    if (now.a != savedCorrelation_.a || now.b != savedCorrelation_.b)
        return true;
    // Without a distribution the boxes hold nothing that OK keeps.
    if (c.option - 1 < 1)
        return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (static_cast<float>(platform::entryValue(c.box[i])) != openedBoxes_[i])
            return true;
    return false;
}

// Returns 1 to keep the changes, 0 to drop them or when there are none, and -1 to stay in the
// panel. It only asks; it calls neither ok nor cancel.
int DistributionPanel::leaving()
{
    if (!changed())
        return 0;
    beep(s_);
    const int answer = platform::messageBox("Keep the changes to the distribution of this variable?",
                                            platform::Buttons::YesNoCancel, platform::Icon::Question,
                                            controls.category, platform::DefaultButton::First);
    if (answer == platform::AnswerYes)
        return 1;
    return answer == platform::AnswerNo ? 0 : -1;
}

// The definitions in randomVars need no undo, because only ok writes them. The working copy is
// left as it is, since ShowDistrDialog fills it again on the next opening.
void DistributionPanel::cancel()
{
    // The correlation boxes store on leaving: their edits go back too.
    s_.cnCorrelation = savedCorrelation_;
    if (closed)
        closed(false);
}

} // namespace zemlo::problem
