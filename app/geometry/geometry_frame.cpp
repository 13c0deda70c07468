/*
 * Runs the option buttons of the geometry frame and turns the chosen ones into the crack geometry
 * of the program state. A click passes acceptsInput and reaches select, which checks the button
 * and lets rule adapt other frames, captions and analysis options; a job open takes the same path
 * through selectForJob, without the input test. The choice lands in displayGeometry first, and
 * commitChoice copies it to geometry, the committed set. It serves both the frame and the geometry
 * view and keeps a fixed order of steps, since later ones read what earlier ones wrote.
 */
#include "geometry/geometry_frame.h"

#include "engine/crack_limits.h"
#include "platform/numbers/numtext.h"
#include "mainwindow/miscellanea.h"
#include "platform/files/host.h"
#include "model/offered_options.h"
#include "units/units.h"

#include <map>

namespace zemlo::geometry {

using model::EffectOption;
using model::GeometryClass;
using mainwindow::indexedName;
using mainwindow::MousePointer;

namespace {

// A run of buttons from array(first) to array(last), both ends included, of which one is meant to
// be checked. Lookups compare array and index, so rows may share an array as long as their ranges
// do not overlap.
struct Group {
    const char *frame;
    const char *array;
    int first, last;
};

// Every group of the frame; chk_corn is split over the two corner frames.
const Group kGroups[] = {
    {"frm_geom1", "chk_der1", 0, 4}, {"frm_embed", "chk_emb", 0, 1},       {"frm_plate", "chk_szc", 0, 4},
    {"frm_cyl", "chk_der2", 0, 1},   {"frm_cyl1", "chk_der3", 0, 3},       {"frm_weld", "chk_der", 0, 4},
    {"frm_weld1", "chk_weld", 0, 1}, {"frm_stand", "chk_ct", 0, 1},        {"frm_corner(0)", "chk_corn", 0, 1},
    {"frm_corner(1)", "chk_corn", 2, 4},
};

// The frames tied to a component class. classRule disables those that the new class does not use;
// a frame left out of this list would stay enabled after a class change.
const char *const kClassFrames[] = {"frm_embed", "frm_weld", "frm_weld1", "frm_cyl", "frm_cyl1", "frm_stand",
                                    "frm_plate"};
const std::string kRunMenu = indexedName("mnu_main", 3);
const char *const kLoadingPictures[] = {"pic_CLO", "Pic_Distr", "Pic_Hist", "Pic_Spectr"};

// "chk_der3(2)" -> {"chk_der3", 2}; {"", -1} for a name without an index.
std::pair<std::string, int> split(const std::string &name)
{
    // An empty name has no parenthesis, so it returns before back() would be called on it.
    const auto open = name.find('(');
    if (open == std::string::npos || name.back() != ')')
        return {"", -1};
    // stoi stops at the closing parenthesis, so "2)" gives 2. It throws when no number leads the
    // text or the number is too large, and such a name is treated like one without an index.
    try {
        return {name.substr(0, open), std::stoi(name.substr(open + 1))};
    } catch (...) {
        return {"", -1};
    }
}

const Group *groupFor(const std::string &button)
{
    // The empty array name of a failed split matches no row and ends as null. A pointer that is
    // returned refers to the constant table and stays valid.
    const auto [array, index] = split(button);
    for (const Group &g : kGroups)
        if (array == g.array && index >= g.first && index <= g.last)
            return &g;
    return nullptr;
}

bool plateCylinderOrEmbedded(int c)
{
    return c == GeometryClass::Plate || c == GeometryClass::Cylinder || c == GeometryClass::EmbeddedCrack;
}

} // namespace

GeometryFrame::GeometryFrame(model::ProgramState &state, mainwindow::MainWindowModel &window,
                             problem::ProblemDefinition &problem, mainwindow::ProblemSeams &seams)
    : s_(state), w_(window), problem_(problem), seams_(seams)
{
    // With the first button of each group checked from construction on, selectedIndex finds a
    // choice before the first click.
    setStartupState(w_);
}

const std::vector<std::string> &GeometryFrame::buttons()
{
    // Built on the first call, in table order, and shared by later calls.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const Group &g : kGroups)
            for (int i = g.first; i <= g.last; ++i)
                v.push_back(indexedName(g.array, i));
        return v;
    }();
    return all;
}

std::string GeometryFrame::groupOf(const std::string &button)
{
    // A name outside the groups gives an empty string.
    const Group *g = groupFor(button);
    return g ? g->frame : "";
}

// Leaves the plate class chosen and the first button of each group checked. It works on the window
// directly and not through select, so no rule runs; the captions and the disabled or hidden frames
// that fit this choice are therefore spelled out at the end.
void GeometryFrame::setStartupState(mainwindow::MainWindowModel &w)
{
    for (const Group &g : kGroups) {
        for (int i = g.first; i <= g.last; ++i) {
            const std::string b = indexedName(g.array, i);
            w.setChecked(b, i == g.first);
            w.enable(b);
            w.show(b);
        }
        w.show(g.frame);
    }
    for (const char *f : {"frm_embed", "frm_cyl", "frm_cyl1", "frm_weld", "frm_stand"})
        w.disable(f);
    // The corner frames are enabled although they are hidden next: rule only shows or hides them,
    // so they must be usable as soon as they appear.
    for (const char *f : {"frm_geom1", "frm_plate", "frm_weld1", "frm_corner(0)", "frm_corner(1)"})
        w.enable(f);
    w.hide("frm_corner(0)");
    w.hide("frm_corner(1)");
    w.disable("chk_emb(1)");
    w.setCaption("chk_der3(1)", "Dbl. Axial");
    w.setCaption("chk_corn(0)", "Out-of-plane");
    w.setCaption("chk_corn(1)", "In-Plane");
}

// Returns the first checked index in table order, or -1 if there is none. For chk_corn that is 0
// or 1 while one of those is checked, so the choice among 2 to 4 has to be read by asking for
// these buttons directly, as readChoice does.
int GeometryFrame::selectedIndex(const std::string &array) const
{
    for (const Group &g : kGroups)
        if (array == g.array)
            for (int i = g.first; i <= g.last; ++i)
                if (w_.checked(indexedName(g.array, i)))
                    return i;
    return -1;
}

// Changes checks alone and runs no rule. Only buttons of the same table row are cleared, so
// chk_corn(0) and chk_corn(3) can be checked at the same time.
void GeometryFrame::setSelected(const std::string &button)
{
    const Group *g = groupFor(button);
    if (!g)
        return;
    for (int i = g->first; i <= g->last; ++i) {
        const std::string b = indexedName(g->array, i);
        if (b != button && w_.checked(b))
            w_.setChecked(b, false);
    }
    w_.setChecked(button, true);
}

// Does not ask whether the button is visible or enabled, so a job open or another rule can choose
// a button that the user could not click. The check is set before the rule runs, because rules
// look at the checks of the window.
void GeometryFrame::select(const std::string &button, model::ProgramState &state)
{
    if (!groupFor(button))
        return;
    setSelected(button);
    const auto [array, index] = split(button);
    rule(array, index, state);
}

// The index is the position in the button array, with the offset of the code already taken off:
// weld type 5 arrives as 3.
void GeometryFrame::selectForJob(model::ProgramState &state, GeometryButtons array, int index)
{
    using B = GeometryButtons;
    const char *name = "";
    switch (array) {
    case B::WeldType: name = "chk_der"; break;
    case B::ComponentClass: name = "chk_der1"; break;
    case B::CylinderSide: name = "chk_der2"; break;
    case B::CylinderCase: name = "chk_der3"; break;
    case B::PlateCrackCase: name = "chk_szc"; break;
    case B::WeldCrackCase: name = "chk_weld"; break;
    case B::Specimen: name = "chk_ct"; break;
    }
    // The job's own options stand while the button's rule runs.
    struct Opening {
        // The destructor clears the flag however the function is left, an exception included. A
        // flag that stayed set would make later clicks on a class skip the update of the committed
        // options.
        bool &flag;
        ~Opening() { flag = false; }
    } opening{openingJob_};
    openingJob_ = true;
    select(indexedName(name, index), state);
}

bool GeometryFrame::acceptsInput(const std::string &button) const
{
    // The frames are tested along with the button because classRule disables frames and not the
    // buttons inside them.
    const Group *g = groupFor(button);
    return g && w_.visible(kFrame) && w_.enabled(kFrame) && w_.visible(g->frame) && w_.enabled(g->frame) &&
           w_.visible(button) && w_.enabled(button);
}

void GeometryFrame::click(const std::string &button)
{
    if (acceptsInput(button))
        select(button, s_);
}

// Applies what a newly checked button means for the rest of the window. Arrays without a branch,
// such as chk_weld and chk_der3, have no further effect, so the nested select of chk_der3(0) below
// ends there.
void GeometryFrame::rule(const std::string &array, int index, model::ProgramState &state)
{
    if (array == "chk_der1") {
        classRule(index, state, openingJob_);
    } else if (array == "chk_der") {
        // The cruciform joint has a root crack only: "Edge", locked.
        const bool cruciform = index == 4;
        // Choosing another weld type lifts the lock through the same loop; the check itself stays
        // on "Edge" until it is changed.
        for (const char *c : {"frm_weld1", "chk_weld(0)", "chk_weld(1)"})
            w_.setEnabled(c, !cruciform);
        if (cruciform)
            setSelected("chk_weld(1)");
    } else if (array == "chk_der2") {
        // This side has no fourth crack case. If the button about to be hidden is checked, the
        // choice falls back to the first case; otherwise a commit would still read the hidden
        // button.
        if (index == 1) {
            w_.setCaption("chk_der3(1)", "Axial");
            w_.show("chk_der3(2)");
            w_.hide("chk_der3(3)");
            if (w_.checked("chk_der3(3)"))
                select("chk_der3(0)", state);
        } else {
            w_.setCaption("chk_der3(1)", "Dbl Axial");
            w_.show("chk_der3(2)");
            w_.show("chk_der3(3)");
        }
    } else if (array == "chk_szc") {
        if (index == 1) {
            w_.show("frm_corner(0)");
            // The support choices go with the weight function, so under "K-Table" the second frame
            // stays out of sight. No hide is needed here, because the other crack cases and the
            // "K-Table" button already do that.
            if (w_.checked("chk_corn(0)"))
                w_.show("frm_corner(1)");
            // The same two buttons serve two questions: the method for the edge crack here, and
            // the crack plane in the branch for index 4. The captions have to change with the
            // crack case.
            w_.setCaption("chk_corn(0)", "Wt.Function");
            w_.setCaption("chk_corn(1)", "K-Table");
        } else if (index == 4) {
            w_.show("frm_corner(0)");
            w_.hide("frm_corner(1)");
            w_.setCaption("chk_corn(0)", "Out-of-Plane");
            w_.setCaption("chk_corn(1)", "In-Plane");
        } else {
            w_.hide("frm_corner(0)");
            w_.hide("frm_corner(1)");
        }
    } else if (array == "chk_corn") {
        // The second frame belongs to chk_szc(1) alone, so under another crack case this button
        // hides it. Indices 2 to 4 change nothing here.
        if (index == 0)
            w_.setVisible("frm_corner(1)", w_.checked("chk_szc(1)"));
        else if (index == 1)
            w_.hide("frm_corner(1)");
    }
}

// Adapts the frames and the analysis options to the class at the given position; an unknown
// position changes nothing. keepCommittedOptions is true while a job opens, and the two helpers
// below then leave the committed mean-stress and residual-stress options alone.
void GeometryFrame::classRule(int index, model::ProgramState &state, bool keepCommittedOptions)
{
    // What each class switches on. chk_emb(0) is a button and not one of the class frames, so it
    // is enabled here but takes no part in the disabling below.
    static const std::map<int, std::vector<const char *>> enables{
        {0, {"frm_plate"}}, {1, {"frm_weld", "frm_weld1"}}, {2, {"frm_cyl", "frm_cyl1"}},
        {3, {"frm_stand"}}, {4, {"frm_embed", "chk_emb(0)"}}};
    const auto it = enables.find(index);
    if (it == enables.end())
        return;
    // Skips the frames of the new class, so one that is already enabled is not switched off and on
    // again. The comparison goes through std::string because comparing two char pointers would not
    // compare their text.
    for (const char *f : kClassFrames) {
        bool on = false;
        for (const char *e : it->second)
            on = on || std::string(e) == f;
        if (!on)
            w_.disable(f);
    }
    for (const char *e : it->second)
        w_.enable(e);

    auto &frame = problem_.frame;
    auto &a = state.analysisOptions;
    // The committed mean-stress option (with its tag) by the rule of the law
    // and the component that the law's choice applies too: a law that takes
    // the stress ratio keeps "Account" on these components, whichever was
    // chosen first.
    const auto neglectMeanStress = [&a, index, keepCommittedOptions] {
        // Button positions start at 0 and class codes at 1.
        if (!keepCommittedOptions)
            model::ApplyLawAndComponentRule(a, static_cast<model::int16>(index + 1));
    };
    const auto neglectResidual = [&state, keepCommittedOptions] {
        // The pending value follows the class even while a job opens; the early return spares the
        // committed one.
        state.pendingOptions.residualStress = EffectOption::Neglect;
        if (keepCommittedOptions)
            return;
        state.analysisOptions.residualStress = EffectOption::Neglect;
    };
    switch (index) {
    // Plate and cylinder allow both effects, so buttons disabled earlier for a weld or specimen
    // come back. The option chosen before is not restored.
    case 0:
    case 2:
        w_.enable("chk_account");
        w_.enable("chk_resid_acc");
        break;
    case 1:
        frame.select("chk_crit_crack");
        neglectMeanStress();
        w_.disable("chk_resid_acc");
        frame.select("chk_resid_negl");
        neglectResidual();
        break;
    // A specimen loses both account buttons, a welded joint just the one for residual stress.
    case 3:
        neglectResidual();
        frame.select("chk_crit_crack");
        w_.disable("chk_account");
        neglectMeanStress();
        frame.select("chk_resid_negl");
        w_.disable("chk_resid_acc");
        break;
    default:
        break;
    }
}

void GeometryFrame::beepOnError() const
{
    platform::beepIfSet(s_.uiState.beepOnError);
}

// ----- the commands

void GeometryFrame::clickMenu()
{
    if (s_.uiState.idle != 1) {
        beepOnError();
        return;
    }
    problem_.hideResults();
    w_.hide("frm_settings");
    w_.hide("frm_analysis");
    w_.show(kFrame);
    w_.hide("frm_data_serv");
    w_.hide("frm_Fatigue_Dbase");
    // The run menu is off while the frame is open; cancel and commitChoice decide whether it
    // returns.
    w_.disable(kRunMenu);
    w_.setDefaultButton("cmd_geom_cancel");

    auto &n = s_.geometryNames;
    const model::GeometryNames start;
    // Entry 5 is handed back to itself, so that name survives while the others are reset. The
    // loops below start at 1 and likewise leave entry 0 alone.
    n.componentUpper = {"", "PLATE", "WELDED  JOINT", "CYLINDER", "STANDARD", n.componentUpper[5]};
    n.weldUpper = {"", "", "BUTT  WELD", "COVER  PLATE", "STIFFENER", "GUSSET", "CRUCIFORM  JOINT"};
    for (int i = 1; i <= 5; ++i)
        n.crackUpper[i] = start.crackUpper[i];
    n.cornerPlaneUpper = start.cornerPlaneUpper;
    n.cylinderSideUpper = start.cylinderSideUpper;
    n.specimenUpper = start.specimenUpper;
    for (int i = 1; i <= 5; ++i)
        n.cylinderCrackUpper[i] = start.cylinderCrackUpper[i];
    // Has to follow the loop above, which would otherwise put the start name back.
    if (s_.displayGeometry.cylinderSide == model::CylinderSide::External)
        n.cylinderCrackUpper[2] = "AXIAL";
}

void GeometryFrame::cancel()
{
    // Without frm_dN on screen neither menu returns. The calculate entry also needs a target past
    // TolerableCrack or a loading that is ready.
    const bool material = w_.visible("frm_dN");
    if (material)
        w_.enable(kRunMenu);
    if ((s_.analysisOptions.target > model::AnalysisTarget::TolerableCrack || s_.inputState.loadingReady) &&
        material)
        w_.enable("mnu_calculate");
    w_.hide(kFrame);
    w_.setDefaultButton("Cmd_Load_Db_Cancel");
}

void GeometryFrame::show()
{
    if (s_.uiState.idle != 1) {
        beepOnError();
        return;
    }
    // The view is opened through a seam; if that is empty, just the default button changes.
    if (geometrySeams.showGeometryView)
        geometrySeams.showGeometryView(s_);
    w_.setDefaultButton("Cmd_Load_Db_Cancel");
}

void GeometryFrame::doubleClickPane()
{
    if (s_.uiState.idle != 1) {
        beepOnError();
        return;
    }
    show();
}

void GeometryFrame::activate()
{
    const auto &g = s_.geometry;
    model::showGeometryCodes(g, s_.displayGeometry);
    // Derived again from the committed codes so that the flag agrees with them.
    s_.geometry.ellipticalCrack = model::EllipticalCrackFlag(g.componentClass, g.crackCase, g.cylinderCase);
}

// ----- the commit

float tOverRiOfList(int cylinderCase, int index)
{
    // Index 1 gives 0.25 for the axial case and 0.2 otherwise. An index outside 0 to 2, such as
    // the -1 for an absent list, gives 1.0 or 0.6.
    static constexpr float axial[] = {0.1f, 0.25f, 0.5f};
    static constexpr float circumferential[] = {0.1f, 0.2f, 0.4f};
    const bool inTable = index >= 0 && index <= 2;
    if (cylinderCase == model::CylinderCrackCase::AxialSemiElliptical)
        return inTable ? axial[index] : 1.0f;
    return inTable ? circumferential[index] : 0.6f;
}

// For these two cases a commit from the view takes t/Ri from the list; for the others it leaves
// the ratio as it is.
bool semiEllipticalCylinder(int cylinderCase)
{
    return cylinderCase == model::CylinderCrackCase::AxialSemiElliptical ||
           cylinderCase == model::CylinderCrackCase::CircumferentialSemiElliptical;
}

void GeometryFrame::commit() { commitChoice(CommitSource::Frame); }

// Fills displayGeometry from the checked buttons and leaves the committed geometry alone. Codes
// that the branch of the chosen class does not read keep their former values.
void GeometryFrame::readChoice()
{
    auto &d = s_.displayGeometry;
    // With no button checked the first one counts; the -1 of selectedIndex would otherwise give a
    // code one too low.
    const auto sel = [this](const char *array) { return std::max(0, selectedIndex(array)); };
    d.componentClass = static_cast<model::int16>(sel("chk_der1") + 1);
    if (d.componentClass == GeometryClass::EmbeddedCrack)
        d.crackCase = model::CrackCase::Embedded;
    switch (d.componentClass) {
    case GeometryClass::Plate:
        d.crackCase = static_cast<model::int16>(sel("chk_szc") + 1);
        // Whatever the crack case: for the edge crack "Wt.Function" reads 1, "K-Table" 2.
        for (int i = 0; i <= 1; ++i)
            if (w_.checked(indexedName("chk_corn", i)))
                d.cornerPlane = static_cast<model::int16>(i + 1);
        // Support codes start at 0, so chk_corn(2) gives 0 and chk_corn(4) gives 2.
        for (int i = 2; i <= 4; ++i)
            if (w_.checked(indexedName("chk_corn", i)))
                d.edgeSupport = static_cast<model::int16>(i - 2);
        break;
    case GeometryClass::WeldedJoint:
        // Weld types start at 2: the fifth button, at position 4, gives 6, the cruciform joint.
        d.weldType = static_cast<model::int16>(sel("chk_der") + 2);
        d.crackCase = static_cast<model::int16>(sel("chk_weld") + 1);
        break;
    // Cylinder, specimen and embedded crack share this branch; the cylinder's crack case is read
    // for the cylinder alone.
    default:
        d.cylinderSide = static_cast<model::int16>(sel("chk_der2") + 1);
        d.specimenType = static_cast<model::int16>(sel("chk_ct") + 1);
        if (d.componentClass == GeometryClass::Cylinder)
            d.cylinderCase = static_cast<model::int16>(sel("chk_der3") + 1);
        break;
    }
}

// The frame's OK and the geometry view's OK are one commit; the view's
// differs where `view` is tested.
bool GeometryFrame::commitChoice(CommitSource source)
{
    const bool view = source == CommitSource::GeometryView;
    auto &s = s_;
    auto &a = s.analysisOptions;
    auto &d = s.displayGeometry;
    auto &g = s.geometry;
    auto &cl = s.crackLoading;
    using model::SifMethod;
    // Stays -1 when no list is connected. The stored index is then kept, and tOverRiOfList uses
    // its value for an index outside the table.
    const int list = geometrySeams.tOverRiListIndex ? geometrySeams.tOverRiListIndex() : -1;
    // True when residual stress is on "Account" and the class moves to a weld or specimen from a
    // class that is neither: plate to welded joint counts, welded joint to specimen does not. It
    // compares with g.componentClass, so it has to run before step 12 overwrites that code.
    const auto invalidates = [&] {
        const int c = d.componentClass;
        const bool weldOrSpecimen = c == GeometryClass::WeldedJoint || c == GeometryClass::StandardSpecimen;
        const int committed = g.componentClass;
        const bool committedWeldOrSpecimen =
            committed == GeometryClass::WeldedJoint || committed == GeometryClass::StandardSpecimen;
        const int residual = view ? s.pendingOptions.residualStress : a.residualStress;
        return weldOrSpecimen && residual == EffectOption::Account && !committedWeldOrSpecimen;
    };

    if (view) {
        // The view commits the codes read when it opened; it asks before a
        // class change that the pending residual-stress option cannot keep.
        if (list >= 0)
            g.tOverRiIndex = static_cast<model::int16>(list);
        if (invalidates()) {
            beepOnError();
            // Cancel is the default button, so the class change has to be confirmed on purpose.
            // False tells the caller that the commit was given up.
            if (platform::messageBox("Problem Definition will be changed...", platform::Buttons::OKCancel,
                                     platform::Icon::Warning, "  Crack Geometry",
                                     platform::DefaultButton::Second) != platform::AnswerOK)
                return false;
        }
    } else {
        // 1
        const int oldMethod = cl.sifMethod;
        // The weight function applies unless the edge crack of a plate chooses the K-table below.
        // The old method is saved first because that branch compares with it.
        cl.sifMethod = SifMethod::WeightFunction;
        // 2
        const auto sel = [this](const char *array) { return std::max(0, selectedIndex(array)); };
        d.componentClass = static_cast<model::int16>(sel("chk_der1") + 1);
        if (d.componentClass == GeometryClass::EmbeddedCrack)
            d.crackCase = model::CrackCase::Embedded;
        // 3
        switch (d.componentClass) {
        case GeometryClass::Plate: {
            d.crackCase = static_cast<model::int16>(sel("chk_szc") + 1);
            d.cornerPlane = static_cast<model::int16>(w_.checked("chk_corn(1)") ? 2 : 1);
            if (d.crackCase == model::CrackCase::Edge) {
                w_.setCaption("mnu_crack_load", "Crack loading...");
                for (int i = 2; i <= 4; ++i)
                    if (w_.checked(indexedName("chk_corn", i)))
                        d.edgeSupport = static_cast<model::int16>(i - 2);
                const int k = w_.checked("chk_corn(1)") ? SifMethod::KTable : SifMethod::WeightFunction;
                // A change of method replaces the values with two entries of 1.0, counted from 1,
                // and clears the change mark of the table being left. Committing the same method
                // again keeps the values.
                if (oldMethod != k) {
                    cl.count = 2;
                    cl.value[1] = 1.0;
                    cl.value[2] = 1.0;
                    if (k == SifMethod::KTable)
                        s.tableEditor.crackLoadingState = model::TableChangeState::Unchanged;
                    else
                        s.tableEditor.kTableState = model::TableChangeState::Unchanged;
                }
                cl.sifMethod = static_cast<model::int16>(k);
            }
            break;
        }
        case GeometryClass::WeldedJoint:
            d.weldType = static_cast<model::int16>(sel("chk_der") + 2);
            d.crackCase = static_cast<model::int16>(sel("chk_weld") + 1);
            break;
        case GeometryClass::Cylinder: {
            d.cylinderSide = static_cast<model::int16>(sel("chk_der2") + 1);
            const int k = sel("chk_der3");
            // Has to come before Ri is worked out: with a ratio of 1, Ri becomes equal to t. The
            // first and third cases keep the stored ratio; with 0.25 and t = 10 mm, Ri is 40 mm.
            if (k == 1 || k == 3)
                g.tOverRi = 1.0f;
            d.cylinderCase = static_cast<model::int16>(k + 1);
            auto &dim = s.dimensions;
            dim.width[GeometryClass::Cylinder] = dim.thickness[GeometryClass::Cylinder] / g.tOverRi;
            if (list >= 0)
                g.tOverRiIndex = static_cast<model::int16>(list);
            break;
        }
        case GeometryClass::StandardSpecimen:
            d.specimenType = static_cast<model::int16>(sel("chk_ct") + 1);
            break;
        default:
            break;
        }
        // 4
        if (cl.sifMethod == SifMethod::KTable)
            w_.setCaption("mnu_crack_load", "CLO/K-Table...");
    }
    // 5
    w_.enable("mnu_target");
    // Cleared for each commit. Step 7 may set it to -1, and step 20 then leaves early for the
    // analysis options.
    s.geometryEdit.redefineProblem = 0;
    const int newClass = d.componentClass;
    const bool weldOrSpecimen = newClass == GeometryClass::WeldedJoint || newClass == GeometryClass::StandardSpecimen;
    // 6
    if (weldOrSpecimen) {
        w_.setChecked("pop_disp1(2)", false);
        w_.setChecked("pop_disp1(3)", false);
    }
    // 7
    if (!view && invalidates()) {
        // The frame's commit informs and goes on, whereas the view asked at the start and could
        // stop.
        beepOnError();
        platform::messageBox("Problem Definition will be changed...", platform::Buttons::OK,
                             platform::Icon::Information, "  Crack Geometry");
        s.geometryEdit.redefineProblem = -1;
    }
    // 8
    w_.hide(kFrame);
    if (view && d.componentClass == GeometryClass::Cylinder && semiEllipticalCylinder(d.cylinderCase)) {
        // t/Ri of the list's choice, and Ri from it.
        g.tOverRi = tOverRiOfList(d.cylinderCase, list);
        // The thickness is the fixed side: for the axial case, list index 2 gives 0.5, so t = 10
        // mm makes Ri 20 mm.
        auto &dim = s.dimensions;
        dim.width[GeometryClass::Cylinder] = dim.thickness[GeometryClass::Cylinder] / g.tOverRi;
        if (geometrySeams.setRadiusBox)
            geometrySeams.setRadiusBox(platform::formatNumber(
                dim.width[GeometryClass::Cylinder] * s.units.lengthFactor, s.units.lengthFormat));
    }
    if (!view) {
        // 9
        if (s.inputState.residualGiven || a.residualStress == EffectOption::Neglect)
            problem_.UpdateLoadingPresent();
        problem_.UpdateNextButtons();
        // 10
        const bool internal = d.cylinderSide == model::CylinderSide::Internal;
        // The second cylinder case is named by side, in line with the caption that rule gives to
        // chk_der3(1).
        s.geometryNames.cylinderCrackUpper[2] = internal ? "DOUBLE AXIAL" : "AXIAL";
        s.geometryNames.cylinderCrack[2] = internal ? "Double Axial" : "Axial";
    }
    // 11
    s.uiState.drawTarget = model::DrawTarget::MainWindow;
    // Runs before step 12, so during this call displayGeometry has the new codes while geometry
    // still has the old ones.
    mainwindow::ProblemSeams::call(seams_.drawGeometry, s);
    // 12
    g.componentClass = d.componentClass;
    g.cylinderSide = d.cylinderSide;
    g.cylinderCase = d.cylinderCase;
    g.weldType = d.weldType;
    g.crackCase = d.crackCase;
    g.cornerPlane = d.cornerPlane;
    g.edgeSupport = d.edgeSupport;
    g.specimenType = d.specimenType;
    if (g.componentClass == GeometryClass::EmbeddedCrack) {
        g.ellipticalCrack = 1;
        // For this class the thickness is the one size that can be entered, so the width follows
        // it before step 16 copies both.
        if (!view)
            s.dimensions.width[GeometryClass::EmbeddedCrack] = s.dimensions.thickness[GeometryClass::EmbeddedCrack];
    } else {
        g.ellipticalCrack = model::EllipticalCrackFlag(g.componentClass, g.crackCase, g.cylinderCase);
    }
    g.loadScale = g.componentClass == GeometryClass::StandardSpecimen ? 1000 : 1;
    // 13
    auto &te = s.tableEditor;
    // Needs the ellipticalCrack flag from step 12. These cracks are given as a depth relative to
    // t, the others as a length relative to W.
    const bool byThickness = g.ellipticalCrack == 1 || g.componentClass == GeometryClass::WeldedJoint ||
                             g.componentClass == GeometryClass::Cylinder;
    if (byThickness) {
        s.crack.sizeWord = "DEPTH";
        te.relativeXHeading = "x / t    ";
        te.relativeXCaption = view ? " (x/t)" : "(x/t)";
    } else {
        s.crack.sizeWord = "LENGTH";
        te.relativeXHeading = "x / W    ";
        te.relativeXCaption = view ? " (x/w)" : "(x/W)";
    }
    s.crack.sizeFactor = 1.0f;
    s.crack.sizeSymbol = "a";
    s.crack.aspectSymbol = "a/c";
    // An in-plane corner crack is related to the width whatever was chosen above. Just the heading
    // and caption change; the size word stays.
    if (g.componentClass == GeometryClass::Plate && g.crackCase == model::CrackCase::Corner &&
        g.cornerPlane == model::CornerPlane::InPlane) {
        te.relativeXHeading = "x / W    ";
        te.relativeXCaption = view ? " (x/W)" : "(x/W)";
    }
    if (geometrySeams.setShowCaption)
        geometrySeams.setShowCaption("chk_Coor(1)", "Relative  " + te.relativeXCaption);
    // 14
    units::applyLoadQuantityUnits(s);
    // 15
    if (a.loadingKind == model::LoadingKind::History) {
        s.loadingData.historyRangeText =
            units::historyRangeText(s, s.loadQuantity.displayFactor, s.loadQuantity.label);
        w_.setCaption("SHSmax", s.loadingData.historyRangeText);
    } else {
        // This branch takes in the loading kinds other than a history. The distribution is drawn
        // in addition, for the spectrum kind and with its seam connected.
        mainwindow::ProblemSeams::call(seams_.drawLoadingSpectrum, s, s.loadingData.batch);
        if (a.loadingKind == model::LoadingKind::Spectrum && geometrySeams.drawLoadingDistribution)
            geometrySeams.drawLoadingDistribution(s, s.loadingData.batch);
    }
    // 16
    g.width = s.dimensions.width[g.componentClass];
    // The active sizes are copies of the class's slot, so they are taken once the class code and a
    // newly derived Ri are in place. A later change of the slot does not reach them by itself.
    g.thickness = s.dimensions.thickness[g.componentClass];
    // 17
    engine::SetCrackLimits(s);
    // An initial crack chosen earlier may not fit the new geometry. With a final depth of 8 mm, an
    // initial 10 mm is replaced by the minimum size, while exactly 8 mm is kept.
    if (s.nominal.initialCrack > s.crack.finalDepth)
        s.nominal.initialCrack = s.crack.minSize;
    // 18
    w_.setEnabled("mnu_crack_load", plateCylinderOrEmbedded(g.componentClass));
    if (view) {
        if (plateCylinderOrEmbedded(g.componentClass))
            mainwindow::ProblemSeams::call(seams_.drawCrackLoading, s);
        if (geometrySeams.hideSecondWindow)
            geometrySeams.hideSecondWindow();
        // The main window's crack boxes show the limits just set.
        w_.setCaption("Crack_aT(0)", mainwindow::initialBoxText(s));
        w_.setCaption("Crack_aT(1)", mainwindow::finalBoxText(s));
        w_.disable("mnu_form");
        w_.disable("mnu_prnsum");
        w_.enable(kRunMenu);
    }
    // 19
    const bool hideTips = s.uiState.toolTipMode == model::ToolTipMode::Hide;
    const std::string tip = "Right click to change the display";
    // In the first case all four pictures get the crosshair. With residual stress on "Account"
    // pic_CLO alone is set, and the other pointers stay as they were. Otherwise all four return to
    // the default and the tip is emptied.
    if (a.target <= model::AnalysisTarget::CriticalCrack && plateCylinderOrEmbedded(g.componentClass)) {
        for (const char *pic : kLoadingPictures)
            w_.setPointer(pic, MousePointer::Crosshair);
        w_.setToolTip("pic_CLO", tip);
    } else if (a.residualStress == EffectOption::Account) {
        w_.setPointer("pic_CLO", MousePointer::Crosshair);
        w_.setToolTip("pic_CLO", tip);
    } else {
        for (const char *pic : kLoadingPictures)
            w_.setPointer(pic, MousePointer::Default);
        w_.setToolTip("pic_CLO", "");
    }
    // Comes after the branches because they set the tip without looking at the mode. The pointers
    // are not affected.
    if (hideTips)
        w_.setToolTip("pic_CLO", "");
    // 20
    if (!view && s.geometryEdit.redefineProblem != 0) {
        // The problem is to be defined again, so the commit ends here with success and leaves out
        // the menus and panes of steps 21 to 23.
        problem_.ShowAnalysisOptions();
        return true;
    }
    // 21
    const bool material = w_.visible("frm_dN");
    // A visible frm_CLO is enough for either source. Failing that, the target must lie past
    // CriticalCrack, and the view also requires frm_dN to be visible.
    const bool panes = view ? (material && a.target > model::AnalysisTarget::CriticalCrack) || w_.visible("frm_CLO")
                            : a.target > model::AnalysisTarget::CriticalCrack || w_.visible("frm_CLO");
    if (a.target > model::AnalysisTarget::CriticalCrack || s.inputState.loadingReady) {
        if (view) {
            if (material)
                w_.enable(kRunMenu);
        } else {
            w_.enable(kRunMenu);
            // Enabled first and switched off again if frm_dN is visible, so the entry ends up
            // enabled only without that frame.
            w_.enable("mnu_calculations");
            if (material)
                w_.disable("mnu_calculations");
        }
    }
    const bool paneRule = view ? (a.target > model::AnalysisTarget::CriticalCrack || s.inputState.loadingReady) && panes
                               : panes;
    if (paneRule) {
        // The two panes exclude each other: the one that suits the class is drawn before it is
        // shown, and the other is hidden.
        if (plateCylinderOrEmbedded(g.componentClass)) {
            mainwindow::ProblemSeams::call(seams_.drawCrackLoading, s);
            w_.show("frm_CLO");
            w_.hide("frm_Spectr");
        } else {
            mainwindow::ProblemSeams::call(seams_.drawLoadingSpectrum, s, s.loadingData.batch);
            w_.show("frm_Spectr");
            w_.hide("frm_CLO");
        }
    }
    // 22
    if (material)
        mainwindow::ProblemSeams::call(seams_.refreshMiscellanea, s);
    // 23
    w_.disable("mnu_form");
    w_.disable("mnu_prnsum");
    return true;
}

} // namespace zemlo::geometry
