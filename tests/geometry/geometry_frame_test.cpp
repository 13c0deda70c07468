// The geometry frame's rules, its commands and the commit of a choice, on a
// main-window model with recording seams.
#include "geometry/geometry_frame.h"
#include "problem/problem_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zemlo::geometry {
namespace {

using model::EffectOption;
using model::GeometryClass;

// Drives the geometry frame as a user would and checks the program state and main-window model it
// leaves behind. The usual path opens the frame with clickMenu, clicks buttons, then ends in
// cancel or commit. Some rules act at the click and write the analysis options at once, while the
// chosen geometry reaches the committed geometry only through commit. Selections persist in the
// frame between openings, so a later step in a test starts from the earlier choice. The recording
// seams show which drawing, view and caption requests were made.
struct Frame : problem::testing::Problem {
    GeometryFrame g{s, w, d, seams};
    std::vector<std::string> viewCalls;
    std::string coorCaption;

    Frame()
    {
        g.activate(); // the main window is activated at start-up
        // These two seams are replaced after activate has run, so viewCalls and coorCaption hold
        // nothing from the start-up activation, only what a test itself causes.
        g.geometrySeams.showGeometryView = [this](model::ProgramState &) { viewCalls.push_back("view"); };
        g.geometrySeams.setShowCaption = [this](const std::string &c, const std::string &text) {
            // Captions for other controls are dropped, so a test reads the last text sent to this
            // one button and an empty string if none was sent.
            if (c == "chk_Coor(1)")
                coorCaption = text;
        };
    }
    // Opens the frame and clicks the buttons as a user.
    void choose(std::initializer_list<const char *> buttons)
    {
        g.clickMenu();
        for (const char *b : buttons)
            g.click(b);
    }
    // Matches the whole recorded text, arguments included, so "drawGeometry target 1" is not found
    // if the call was recorded with another target.
    bool called(const std::string &c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
};

TEST(GeometryFrame, FirstOpening)
{
    Frame f;
    // Seeded with one space between the words. The check below expects two, which shows that
    // opening the frame rewrites the name table and does not merely fill empty entries.
    f.s.geometryNames.weldUpper[2] = "BUTT WELD";
    f.g.clickMenu();
    EXPECT_TRUE(f.w.visible("frm_geometry"));
    EXPECT_FALSE(f.w.visible("frm_analysis"));
    EXPECT_FALSE(f.w.enabled("mnu_main(3)"));
    EXPECT_EQ(f.w.defaultButton(), "cmd_geom_cancel");
    EXPECT_TRUE(f.g.selected("chk_der1(0)"));
    EXPECT_TRUE(f.g.selected("chk_szc(0)"));
    for (const char *on : {"frm_geom1", "frm_plate", "frm_weld1"})
        EXPECT_TRUE(f.w.enabled(on)) << on;
    for (const char *off : {"frm_embed", "frm_cyl", "frm_cyl1", "frm_weld", "frm_stand", "chk_emb(1)"})
        EXPECT_FALSE(f.w.enabled(off)) << off;
    EXPECT_FALSE(f.w.visible("frm_corner(0)"));
    EXPECT_FALSE(f.w.visible("frm_corner(1)"));
    // The upper-case tables from then on.
    EXPECT_EQ(f.s.geometryNames.weldUpper[2], "BUTT  WELD");
    EXPECT_EQ(f.s.geometryNames.weldUpper[3], "COVER  PLATE");
    EXPECT_EQ(f.s.geometryNames.weldUpper[6], "CRUCIFORM  JOINT");
    EXPECT_EQ(f.s.geometryNames.cylinderCrackUpper[2], "DOUBLE AXIAL");
    // The name of cylinder crack case 2 depends on the displayed side and is worked out at each
    // opening. The first opening gave DOUBLE AXIAL; with the side set to External, the second must
    // give AXIAL.
    f.s.displayGeometry.cylinderSide = model::CylinderSide::External;
    f.g.clickMenu();
    EXPECT_EQ(f.s.geometryNames.cylinderCrackUpper[2], "AXIAL");
}

TEST(GeometryFrame, WeldedJointAndSpecimenForceTheOptionsAtTheClickAndCancelKeepsThem)
{
    struct Case {
        const char *button;
        bool meanAccountEnabled;
    };
    // The two buttons force the same options but differ in one rule: the welded joint leaves the
    // mean stress Account button enabled, while the standard specimen disables it.
    for (const Case &c : {Case{"chk_der1(1)", true}, Case{"chk_der1(3)", false}}) {
        Frame f;
        auto &a = f.s.analysisOptions;
        a.meanStress = EffectOption::Account;
        a.meanStressTag = "MSE(+)";
        a.residualStress = EffectOption::Account;
        // Residual stress is held twice, in the job's options and in the pending ones. Both start
        // at Account so the checks can tell that the click resets both, not just one of them.
        f.s.pendingOptions.residualStress = EffectOption::Account;
        f.choose({c.button});
        f.g.cancel();
        EXPECT_TRUE(f.w.checked("chk_crit_crack")) << c.button;
        EXPECT_EQ(f.s.pendingOptions.target, model::AnalysisTarget::CriticalCrack) << c.button;
        EXPECT_EQ(a.meanStress, EffectOption::Neglect) << c.button;
        EXPECT_EQ(a.meanStressTag, "MSE(-)") << c.button; // rebuilt with the option
        EXPECT_EQ(a.residualStress, EffectOption::Neglect) << c.button;
        EXPECT_EQ(f.s.pendingOptions.residualStress, EffectOption::Neglect) << c.button;
        EXPECT_TRUE(f.w.checked("chk_resid_negl")) << c.button;
        EXPECT_FALSE(f.w.enabled("chk_resid_acc")) << c.button;
        EXPECT_EQ(f.w.enabled("chk_account"), c.meanAccountEnabled) << c.button;
        EXPECT_FALSE(f.w.visible("frm_geometry"));
        EXPECT_TRUE(f.g.selected(c.button)); // the selection persists
    }
}

// A law that takes the stress ratio keeps the mean stress accounted for on a
// welded joint and a standard specimen (Paris and Custom neglect it there);
// the buttons selected by an open run their rules for the frame but leave
// the job's own mean and residual stress options as the job holds them.
TEST(GeometryFrame, TheComponentNeglectsTheMeanStressOnlyOfALawWithoutARatioTerm)
{
    using model::GrowthLaw;
    for (const char *button : {"chk_der1(1)", "chk_der1(3)"})
        for (const int law : {GrowthLaw::Paris, GrowthLaw::Forman, GrowthLaw::Walker, GrowthLaw::TwoParam,
                              GrowthLaw::Custom}) {
            SCOPED_TRACE(std::string(button) + " law " + std::to_string(law));
            const bool ratio = law != GrowthLaw::Paris && law != GrowthLaw::Custom;
            Frame f;
            auto &a = f.s.analysisOptions;
            // The law has to be in place before the click, because the click's rule reads it. With
            // Forman the mean stress stays at Account and the tag at MSE(+); with Paris they
            // become Neglect and MSE(-).
            a.law = static_cast<model::int16>(law);
            a.meanStress = EffectOption::Account;
            a.meanStressTag = "MSE(+)";
            f.choose({button});
            EXPECT_EQ(a.meanStress, ratio ? EffectOption::Account : EffectOption::Neglect);
            EXPECT_EQ(a.meanStressTag, ratio ? "MSE(+)" : "MSE(-)");
        }
    for (const int cls : {1, 3}) {
        Frame f;
        auto &a = f.s.analysisOptions;
        a.meanStress = EffectOption::Account;
        a.meanStressTag = "MSE(+)";
        a.residualStress = EffectOption::Account;
        // Selects the button by its zero-based index without counting as a click. Index 1 is the
        // welded joint, whose committed class code is 2, so indexes and class codes must not be
        // mixed.
        f.g.selectForJob(f.s, GeometryButtons::ComponentClass, cls);
        EXPECT_TRUE(f.g.selected("chk_der1(" + std::to_string(cls) + ")"));
        EXPECT_EQ(a.meanStress, EffectOption::Account) << cls;
        EXPECT_EQ(a.meanStressTag, "MSE(+)") << cls;
        EXPECT_EQ(a.residualStress, EffectOption::Account) << cls;
        // A click afterwards is the user's choice again.
        f.g.clickMenu();
        // selectForJob has already left the tested class selected. Going through the plate first
        // makes the next click a real change of selection.
        f.g.click("chk_der1(0)");
        f.g.click("chk_der1(" + std::to_string(cls) + ")");
        EXPECT_EQ(a.meanStress, EffectOption::Neglect) << cls;
        EXPECT_EQ(a.residualStress, EffectOption::Neglect) << cls;
    }
}

TEST(GeometryFrame, EmbeddedKeepsResidualAccountDisabledPlateAndCylinderEnableIt)
{
    Frame f;
    // The welded joint click disables the residual Account button. The embedded crack follows it
    // so the test can show that this class leaves the button disabled instead of enabling it
    // again.
    f.choose({"chk_der1(1)", "chk_der1(4)"});
    EXPECT_FALSE(f.w.enabled("chk_resid_acc"));
    EXPECT_TRUE(f.w.enabled("frm_embed"));
    EXPECT_TRUE(f.w.enabled("chk_emb(0)"));
    EXPECT_FALSE(f.w.enabled("chk_emb(1)"));
    EXPECT_FALSE(f.w.enabled("frm_weld"));
    for (const char *cls : {"chk_der1(0)", "chk_der1(2)"}) {
        // The specimen disables both Account buttons, so each round starts from the disabled state
        // and the enabled state checked next must come from the plate or cylinder click.
        f.g.click("chk_der1(3)");
        f.g.click(cls);
        EXPECT_TRUE(f.w.enabled("chk_resid_acc")) << cls;
        EXPECT_TRUE(f.w.enabled("chk_account")) << cls;
    }
    // The loop ended on the cylinder, so its frame is the enabled one and the plate's is not.
    EXPECT_TRUE(f.w.enabled("frm_cyl1"));
    EXPECT_FALSE(f.w.enabled("frm_plate"));
}

TEST(GeometryFrame, CruciformLocksEdgeAndAnotherTypeUnlocksIt)
{
    Frame f;
    f.choose({"chk_der1(1)", "chk_der(4)"});
    EXPECT_TRUE(f.g.selected("chk_weld(1)"));
    EXPECT_FALSE(f.g.selected("chk_weld(0)"));
    EXPECT_FALSE(f.w.enabled("frm_weld1"));
    f.g.click("chk_weld(0)"); // locked
    EXPECT_TRUE(f.g.selected("chk_weld(1)"));
    f.g.click("chk_der(2)");
    EXPECT_TRUE(f.w.enabled("frm_weld1"));
    EXPECT_TRUE(f.w.enabled("chk_weld(0)"));
    // Leaving the cruciform type gives the choice back but does not restore the earlier one: edge
    // stays selected until the user clicks the other button.
    EXPECT_TRUE(f.g.selected("chk_weld(1)"));
}

TEST(GeometryFrame, CylinderSideMovesAHiddenSelection)
{
    Frame f;
    // Crack button 3 is offered for cylinder side 0 only. Switching to side 1 hides it while it is
    // selected, so the selection falls back to button 0 and no hidden option stays in force.
    f.choose({"chk_der1(2)", "chk_der3(3)", "chk_der2(1)"});
    EXPECT_TRUE(f.g.selected("chk_der3(0)"));
    EXPECT_FALSE(f.w.visible("chk_der3(3)"));
    EXPECT_EQ(f.w.caption("chk_der3(1)"), "Axial");
    f.g.click("chk_der2(0)");
    EXPECT_TRUE(f.w.visible("chk_der3(3)"));
    EXPECT_EQ(f.w.caption("chk_der3(1)"), "Dbl Axial");
    // Returning to side 0 shows button 3 again, but the selection that was moved away from it is
    // not remembered.
    EXPECT_TRUE(f.g.selected("chk_der3(0)"));
}

TEST(GeometryFrame, PlateCrackCaseShowsTheCornerFrames)
{
    struct Case {
        // An initializer_list refers to its array and does not own it. The arrays live as long as
        // the cases table they initialise, so a copied row must not outlive that table.
        std::initializer_list<const char *> clicks;
        bool first, second;
        const char *caption0;
    };
    // Captions are compared exactly, including case. The untouched button reads "Out-of-plane"; a
    // corner crack sets "Out-of-Plane" and an edge crack sets "Wt.Function". In the last row both
    // frames are hidden after the through crack, yet the caption keeps the edge crack's text.
    const Case cases[] = {
        // Edge again with K-Table selected: the edge supports stay hidden.
        {{"chk_szc(1)", "chk_corn(1)", "chk_szc(0)", "chk_szc(1)"}, true, false, "Wt.Function"},
        {{"chk_corn(1)"}, false, false, "Out-of-plane"}, // its frame hidden: no click
        {{"chk_szc(1)", "chk_corn(1)", "chk_corn(0)"}, true, true, "Wt.Function"},
        {{"chk_szc(1)"}, true, true, "Wt.Function"},
        {{"chk_szc(1)", "chk_szc(4)"}, true, false, "Out-of-Plane"},
        {{"chk_szc(4)", "chk_corn(0)"}, true, false, "Out-of-Plane"},
        {{"chk_szc(1)", "chk_szc(2)"}, false, false, "Wt.Function"},
    };
    for (const Case &c : cases) {
        Frame f;
        f.g.clickMenu();
        // Collects the clicks made so far, because several rows begin with the same button and
        // only the full sequence identifies a failing one.
        std::string trace;
        for (const char *b : c.clicks) {
            f.g.click(b);
            trace += std::string(b) + " ";
        }
        EXPECT_EQ(f.w.visible("frm_corner(0)"), c.first) << trace;
        EXPECT_EQ(f.w.visible("frm_corner(1)"), c.second) << trace;
        EXPECT_EQ(f.w.caption("chk_corn(0)"), c.caption0) << trace;
    }
}

TEST(GeometryFrame, CommandsRefusedWhileARunIsGoing)
{
    Frame f;
    f.s.uiState.idle = 0;
    f.g.clickMenu();
    f.g.doubleClickPane();
    EXPECT_FALSE(f.w.visible("frm_geometry"));
    EXPECT_TRUE(f.viewCalls.empty());
    // One beep for the menu command and one for the double click. Clearing beepOnError afterwards
    // keeps the count at 2 although a third command is given while busy.
    EXPECT_EQ(f.desktop.beeps, 2);
    f.s.uiState.beepOnError = 0;
    f.g.clickMenu();
    EXPECT_EQ(f.desktop.beeps, 2);
    f.s.uiState.idle = 1;
    f.g.doubleClickPane();
    EXPECT_EQ(f.viewCalls.size(), 1u);
    EXPECT_EQ(f.w.defaultButton(), "Cmd_Load_Db_Cancel");
}

TEST(GeometryFrame, ActivateCopiesTheCommittedGeometry)
{
    Frame f;
    auto &g = f.s.geometry;
    g.componentClass = GeometryClass::Cylinder;
    g.cylinderSide = 2;
    g.cylinderCase = 3;
    g.weldType = 4;
    g.crackCase = 2;
    g.cornerPlane = 2;
    g.edgeSupport = 1;
    g.specimenType = 2;
    // Seeded as 0 so that the 1 expected at the end can come only from activate, which derives the
    // flag from cylinder case 3.
    g.ellipticalCrack = 0;
    // Stale values for activate to overwrite. The braces fill the members in their declaration
    // order, so reordering that struct changes what is seeded here.
    f.s.displayGeometry = {5, 4, 1, 1, 1, 1, 0, 1, 1}; // a results file's geometry was drawn
    f.g.activate();
    const auto &d = f.s.displayGeometry;
    EXPECT_EQ(d.componentClass, GeometryClass::Cylinder);
    EXPECT_EQ(d.cylinderSide, 2);
    EXPECT_EQ(d.cylinderCase, 3);
    EXPECT_EQ(d.weldType, 4);
    EXPECT_EQ(d.crackCase, 2);
    EXPECT_EQ(d.cornerPlane, 2);
    EXPECT_EQ(d.edgeSupport, 1);
    EXPECT_EQ(d.specimenType, 2);
    EXPECT_EQ(g.ellipticalCrack, 1); // circumferential semi-elliptical
}

// ----- the commit

TEST(GeometryCommit, CrackWordsAndCodesByCase)
{
    struct Case {
        std::initializer_list<const char *> clicks;
        model::int16 cls, crackCase, cornerPlane, elliptical;
        const char *word, *heading, *caption;
    };
    // Codes are one more than the button index: chk_szc(4) with chk_corn(1) commits crack case 5
    // and corner plane 2. The plane decides the corner crack's ratio, x/W for plane 2 and x/t for
    // plane 1. An edge crack in a plate is a LENGTH over W, but in a welded joint it is a DEPTH
    // over t.
    const Case cases[] = {
        {{"chk_szc(4)", "chk_corn(1)"}, 1, 5, 2, 1, "DEPTH", "x / W    ", "(x/W)"},
        {{"chk_szc(4)", "chk_corn(0)"}, 1, 5, 1, 1, "DEPTH", "x / t    ", "(x/t)"},
        {{"chk_szc(1)", "chk_corn(0)"}, 1, 2, 1, 0, "LENGTH", "x / W    ", "(x/W)"},
        {{"chk_szc(1)", "chk_corn(1)"}, 1, 2, 2, 0, "LENGTH", "x / W    ", "(x/W)"},
        {{"chk_szc(2)"}, 1, 3, 1, 0, "LENGTH", "x / W    ", "(x/W)"},
        {{"chk_szc(3)"}, 1, 4, 1, 0, "LENGTH", "x / W    ", "(x/W)"},
        {{"chk_szc(0)"}, 1, 1, 1, 1, "DEPTH", "x / t    ", "(x/t)"},
        {{"chk_der1(1)", "chk_weld(1)"}, 2, 2, 1, 0, "DEPTH", "x / t    ", "(x/t)"},
        {{"chk_der1(2)", "chk_der3(1)"}, 3, 1, 1, 0, "DEPTH", "x / t    ", "(x/t)"},
        {{"chk_der1(4)"}, 5, 6, 1, 1, "DEPTH", "x / t    ", "(x/t)"},
        {{"chk_der1(3)"}, 4, 1, 1, 0, "LENGTH", "x / W    ", "(x/W)"},
    };
    for (const Case &c : cases) {
        Frame f;
        f.choose(c.clicks);
        f.g.commit();
        // The label names the first button only, so two rows that begin alike print the same label
        // when they fail.
        const std::string at = *c.clicks.begin();
        const auto &g = f.s.geometry;
        EXPECT_EQ(g.componentClass, c.cls) << at;
        EXPECT_EQ(g.crackCase, c.crackCase) << at;
        EXPECT_EQ(g.cornerPlane, c.cornerPlane) << at;
        EXPECT_EQ(g.ellipticalCrack, c.elliptical) << at;
        EXPECT_EQ(f.s.crack.sizeWord, c.word) << at;
        // The table heading carries four trailing blanks and the button caption has none, so the
        // two strings are separate values and cannot be swapped.
        EXPECT_EQ(f.s.tableEditor.relativeXHeading, c.heading) << at;
        EXPECT_EQ(f.s.tableEditor.relativeXCaption, c.caption) << at;
        EXPECT_EQ(f.coorCaption, std::string("Relative  ") + c.caption) << at;
        EXPECT_EQ(f.s.displayGeometry.componentClass, c.cls) << at;
        EXPECT_FALSE(f.w.visible("frm_geometry"));
        EXPECT_TRUE(f.called("drawGeometry target 1")) << at;
        EXPECT_FALSE(f.w.enabled("mnu_form"));
        EXPECT_FALSE(f.w.enabled("mnu_prnsum"));
    }
}

TEST(GeometryCommit, EdgeCrackMethodSwitchResetsTheTableOnce)
{
    Frame f;
    auto &cl = f.s.crackLoading;
    cl.count = 5;
    cl.value[1] = 3.0;
    cl.value[2] = 4.0;
    // Count, values and state all start away from their reset values, so each check after the
    // commit proves a real reset to two entries of 1.0, marked unchanged.
    f.s.tableEditor.crackLoadingState = model::TableChangeState::Changed;
    f.choose({"chk_szc(1)", "chk_corn(1)"});
    f.g.commit();
    EXPECT_EQ(cl.sifMethod, model::SifMethod::KTable);
    EXPECT_EQ(cl.count, 2);
    EXPECT_EQ(cl.value[1], 1.0);
    EXPECT_EQ(cl.value[2], 1.0);
    EXPECT_EQ(f.s.tableEditor.crackLoadingState, model::TableChangeState::Unchanged);
    EXPECT_EQ(f.w.caption("mnu_crack_load"), "CLO/K-Table...");

    // The same method again changes nothing in the table.
    cl.count = 4;
    cl.value[1] = 7.0;
    f.s.tableEditor.kTableState = model::TableChangeState::Changed;
    // No clicks: this only reopens the frame, and the persisting selection commits the edge crack
    // with the K-table again. The reset depends on the method changing, so 4 entries and 7.0
    // survive.
    f.choose({});
    f.g.commit();
    EXPECT_EQ(cl.count, 4);
    EXPECT_EQ(cl.value[1], 7.0);

    // Back to the weight function: reset again, the K-table marked unchanged.
    f.choose({"chk_corn(0)", "chk_corn(3)"});
    // The order of the two clicks matters. The support buttons are hidden under the K-table, and a
    // button in a hidden frame takes no click, so the weight function has to be chosen first.
    f.g.commit();
    EXPECT_EQ(cl.sifMethod, model::SifMethod::WeightFunction);
    EXPECT_EQ(cl.count, 2);
    EXPECT_EQ(f.s.tableEditor.kTableState, model::TableChangeState::Unchanged);
    EXPECT_EQ(f.s.geometry.edgeSupport, model::EdgeSupport::FrontConstrained);
    EXPECT_EQ(f.w.caption("mnu_crack_load"), "Crack loading...");

    // Another geometry sets the weight function without touching the table.
    cl.sifMethod = model::SifMethod::KTable;
    // Six entries serve as a marker. The method does change in this commit, but away from the edge
    // crack the change leaves the table alone.
    cl.count = 6;
    f.choose({"chk_szc(0)"});
    f.g.commit();
    EXPECT_EQ(cl.sifMethod, model::SifMethod::WeightFunction);
    EXPECT_EQ(cl.count, 6);
}

TEST(GeometryCommit, DimensionsScaleAndUnitsByClass)
{
    {   // Through cracks of a cylinder: t/Ri 1, so Ri equals t.
        for (const char *b : {"chk_der3(1)", "chk_der3(3)"}) {
            Frame f;
            f.s.dimensions.thickness[GeometryClass::Cylinder] = 12.0;
            f.choose({"chk_der1(2)", b});
            f.g.commit();
            EXPECT_EQ(f.s.geometry.tOverRi, 1.0f) << b;
            // For a cylinder the width slot holds Ri. With t = 12 and t/Ri = 1, Ri is 12 / 1 = 12,
            // and the committed geometry's width receives the same value.
            EXPECT_EQ(f.s.dimensions.width[GeometryClass::Cylinder], 12.0) << b;
            EXPECT_EQ(f.s.geometry.width, 12.0) << b;
            EXPECT_EQ(f.s.geometry.thickness, 12.0) << b;
        }
    }
    {   // The specimen: force units and the load scale 1000.
        Frame f;
        f.choose({"chk_der1(3)", "chk_ct(1)"});
        f.g.commit();
        EXPECT_EQ(f.s.geometry.loadScale, 1000);
        EXPECT_EQ(f.s.geometry.specimenType, 2);
        EXPECT_EQ(f.s.loadQuantity.label, f.s.units.forceLabel);
        // Returning to a plate in the same fixture shows that the load scale and label are set on
        // every one of these commits and not left over from the specimen.
        f.choose({"chk_der1(0)"});
        f.g.commit();
        EXPECT_EQ(f.s.geometry.loadScale, 1);
        EXPECT_EQ(f.s.loadQuantity.label, f.s.units.stressLabel);
    }
    {   // The embedded crack's width is its thickness.
        Frame f;
        f.s.dimensions.thickness[GeometryClass::EmbeddedCrack] = 40.0;
        f.choose({"chk_der1(4)"});
        f.g.commit();
        EXPECT_EQ(f.s.dimensions.width[GeometryClass::EmbeddedCrack], 40.0);
        EXPECT_EQ(f.s.geometry.width, 40.0);
    }
    {   // Strain loading without a database history: micro-strain shown.
        Frame f;
        f.s.loadQuantity.name = "Strain ";
        f.s.materialData.youngsModulus = 200000.0;
        f.s.loadingData.batch = 0;
        f.s.analysisOptions.loadingKind = model::LoadingKind::History;
        f.s.loadingData.maxStress = 0.001f;
        f.s.loadingData.minStress = 0.0f;
        f.choose({});
        f.g.commit();
        // Micro-strain per unit of stress is 1000000 / E, here 1000000 / 200000 = 5.
        EXPECT_FLOAT_EQ(f.s.loadQuantity.displayFactor, 5.0f);
        EXPECT_EQ(f.s.loadQuantity.toStress, 1.0f);
        // The history's range in the quantity's factor and label.
        EXPECT_EQ(f.w.caption("SHSmax").substr(0, 12), "Smax = 0.01 ");
        EXPECT_NE(f.w.caption("SHSmax").find("str,  Smin = 0.0 "), std::string::npos);
    }
}

TEST(GeometryCommit, InitialCrackBroughtIntoTheNewLimits)
{
    Frame f;
    f.s.nominal.initialCrack = 500.0;
    f.choose({});
    f.g.commit();
    EXPECT_LE(f.s.nominal.initialCrack, f.s.crack.finalDepth);
    // An initial crack of 500, above the upper limit, is replaced by the smallest size and not cut
    // back to the final depth.
    EXPECT_EQ(f.s.nominal.initialCrack, f.s.crack.minSize);
}

TEST(GeometryCommit, ANewClassThatInvalidatesResidualStressReopensDefineProblem)
{
    Frame f;
    // The click itself sets residual stress to Neglect, so the test has to put Account back
    // afterwards; otherwise the commit would find no conflict to report.
    f.choose({"chk_der1(1)"});
    // Residual Account committed (a job file's options) while a plate is committed.
    f.s.analysisOptions.residualStress = EffectOption::Account;
    // A commit that runs to its end disables this menu. Enabling it beforehand makes an early
    // return visible, since the menu is then still enabled.
    f.w.enable("mnu_prnsum");
    f.calls.clear();
    f.g.commit();
    // ASSERT stops the test here when no message was shown, because the lines below index the
    // first message and would read past an empty vector.
    ASSERT_EQ(f.desktop.messages.size(), 1u);
    EXPECT_EQ(f.desktop.messages[0].text, "Problem Definition will be changed...");
    EXPECT_EQ(f.desktop.messages[0].title, "  Crack Geometry");
    EXPECT_EQ(f.desktop.messages[0].icon, platform::Icon::Information);
    EXPECT_EQ(f.desktop.beeps, 1);
    // The flag is -1 after a commit that reopens the problem definition and 0 after the next one
    // that does not, so it describes the latest commit only.
    EXPECT_EQ(f.s.geometryEdit.redefineProblem, -1);
    EXPECT_EQ(f.s.geometry.componentClass, GeometryClass::WeldedJoint); // committed first
    EXPECT_TRUE(f.w.visible("frm_analysis"));
    EXPECT_TRUE(f.w.enabled("mnu_prnsum")); // the steps after the reopening were skipped

    // Committed again with the class already a welded joint: no message.
    f.g.clickMenu();
    f.g.commit();
    EXPECT_EQ(f.desktop.messages.size(), 1u);
    EXPECT_EQ(f.s.geometryEdit.redefineProblem, 0);
}

TEST(GeometryCommit, LoadingPanePointersAndTip)
{
    Frame f;
    f.choose({});
    f.g.commit();
    EXPECT_EQ(f.w.pointer("Pic_Hist"), mainwindow::MousePointer::Crosshair);
    EXPECT_EQ(f.w.toolTip("pic_CLO"), "Right click to change the display");
    EXPECT_TRUE(f.w.enabled("mnu_crack_load"));
    f.s.uiState.toolTipMode = model::ToolTipMode::Hide;
    // Both the tip mode and the class change before this commit. The crack loading menu follows
    // the class: enabled for the plate above, disabled for a welded joint.
    f.choose({"chk_der1(1)"});
    f.g.commit();
    EXPECT_EQ(f.w.pointer("Pic_Hist"), mainwindow::MousePointer::Default);
    EXPECT_EQ(f.w.toolTip("pic_CLO"), "");
    EXPECT_FALSE(f.w.enabled("mnu_crack_load"));
}

} // namespace
} // namespace zemlo::geometry
