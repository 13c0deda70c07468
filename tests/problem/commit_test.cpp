// The commit of the analysis options and its refresh of the main window,
// and the re-application of committed options after a job file.
#include "problem_fixture.h"

#include "units/units.h"

#include <gtest/gtest.h>

#include <set>

using namespace zemlo;
using namespace zemlo::problem;
using namespace zemlo::mainwindow;
using zemlo::problem::testing::Problem;
using model::int16;

namespace {

// Sets just these two pending codes. The other pending fields keep what the Problem fixture gave
// them, so a test that depends on another option must set it itself. The casts narrow plain int
// table values to the int16 fields.
void setPending(model::ProgramState &s, int target, int kind)
{
    s.pendingOptions.target = static_cast<int16>(target);
    s.pendingOptions.analysisKind = static_cast<int16>(kind);
}

} // namespace

// Each row sets the pending codes, commits once, and checks that the tags follow the codes that
// were committed, not the ones that were requested. The two differ when the commit overrides a
// request: the row with method 2 and JX 1 ends as method 1 with "/C-C/JX".
TEST(CommitAnalysisOptions, TagsFromTheCommittedCodes)
{
    struct Case {
        int mean, loadingOption, growthMethod, jx;
        bool loadOptFrame;      // frm_anal_loadopt enabled
        const char *meanTag, *optionTag, *methodTag;
        // Expected codes after the commit. They repeat the requested codes except in the JX row
        // with method 2 and in the row with the blocked loading frame, where a pending option 3
        // ends as 1.
        int committedOption, committedMethod;
    };
    // Different codes can share a tag: loading options 2 and 5 both give "RNF". The mean stress
    // code 2 gives "MSE(+)" and 1 gives "MSE(-)".
    const Case cases[] = {
        {2, 1, 1, 0, true, "MSE(+)", "R-R", "/C-C", 1, 1},
        {1, 3, 3, 0, true, "MSE(-)", "EQ.S", "/da", 3, 3},
        {2, 2, 1, 1, true, "MSE(+)", "RNF", "/C-C/JX", 2, 1},
        // JX grows cycle by cycle: no commit pairs it with block repetition
        // (and a "/BLK" tag would hide JX from the summary and the reports).
        {2, 2, 2, 1, true, "MSE(+)", "RNF", "/C-C/JX", 2, 1},
        {1, 5, 7, 0, true, "MSE(-)", "RNF", "/BLK", 5, 7},
        // A blocked "Loading Opt." keeps the committed option and its tag.
        {2, 3, 1, 0, false, "MSE(+)", "R-R", "/C-C", 1, 1},
    };
    // A new Problem for each row keeps the options and control states committed by one row from
    // leaking into the next.
    for (const auto &c : cases) {
        Problem p;
        auto &pe = p.s.pendingOptions;
        pe.meanStress = static_cast<int16>(c.mean);
        pe.loadingOption = static_cast<int16>(c.loadingOption);
        pe.growthMethod = static_cast<int16>(c.growthMethod);
        pe.jxModel = static_cast<int16>(c.jx);
        // Must come before the commit, which looks at whether this frame is enabled to decide if
        // the pending loading option may be taken over.
        p.w.setEnabled("frm_anal_loadopt", c.loadOptFrame);
        p.d.CommitAnalysisOptions();
        const auto &a = p.s.analysisOptions;
        // The failure text runs the two codes together, so "21" means loading option 2 with growth
        // method 1.
        EXPECT_EQ(a.meanStressTag, c.meanTag) << c.loadingOption << c.growthMethod;
        EXPECT_EQ(a.loadingOptionTag, c.optionTag) << c.loadingOption << c.growthMethod;
        EXPECT_EQ(a.growthMethodTag, c.methodTag) << c.loadingOption << c.growthMethod;
        EXPECT_EQ(a.loadingOption, c.committedOption);
        EXPECT_EQ(a.growthMethod, c.committedMethod);
        EXPECT_EQ(a.jxModel, c.jx);
    }
}

// The law decides the name and also limits the number of segments: laws 0 to 2 force one segment,
// law 3 forces two, and the custom law needs at least two but keeps a larger count. The caption
// shows the corrected count, not the one before the commit.
TEST(CommitAnalysisOptions, LawNameAndSegmentCount)
{
    struct Case {
        int law, countBefore;
        const char *name;
        int count;
        const char *caption;
    };
    // Law 4 raises a count of 1 to 2 but leaves 3 and 4 alone. Codes outside the range, 9 and -1,
    // fall back to "Custom" with the same minimum. The captions have two spaces before the number,
    // and the comparison is exact.
    const Case cases[] = {
        {0, 3, "Paris", 1, "of  1"},   {1, 2, "Forman", 1, "of  1"}, {2, 4, "Walker", 1, "of  1"},
        {3, 1, "2-Param", 2, "of  2"}, {4, 1, "Custom", 2, "of  2"}, {4, 3, "Custom", 3, "of  3"},
        {4, 4, "Custom", 4, "of  4"},  {9, 1, "Custom", 2, "of  2"}, {-1, 2, "Custom", 2, "of  2"},
    };
    for (const auto &c : cases) {
        Problem p;
        p.s.pendingOptions.law = static_cast<int16>(c.law);
        p.s.daDnSegments.count = static_cast<int16>(c.countBefore);
        p.d.CommitAnalysisOptions();
        EXPECT_EQ(p.s.materialData.lawName, c.name) << c.law;
        EXPECT_EQ(p.s.daDnSegments.count, c.count) << c.law << " " << c.countBefore;
        EXPECT_EQ(p.w.caption("dN_CGlaw(1)"), c.caption) << c.law << " " << c.countBefore;
    }
}

// Checks the two factors of the loading quantity, its label, and the growth constant box, which
// the commit refills in the unit system shown. Strain on a cylinder depends on whether the current
// batch has a history; strain on a standard specimen is treated as a load with the label "T" or
// its like.
TEST(CommitAnalysisOptions, LoadingQuantityAndTheGrowthConstantBox)
{
    struct Case {
        int component;
        const char *quantity;
        int historyPoints; // of the current batch 3
        bool us;
        float displayFactor, toStress;
        // A null label stands for the micro-strain text, which is built at run time below and so
        // cannot sit in this table of literals.
        const char *label;
    };
    // The micro sign is spelled as its two UTF-8 bytes, so the comparison does not depend on the
    // encoding of the source. The second escape ends at the "s" because that is not a hexadecimal
    // digit; a following letter from a to f would be swallowed by it.
    const std::string micro = "\xC2\xB5str";
    // For the cylinder E / 1e6 = 210000 / 1000000 = 0.21 converts a strain history to stress.
    // Without a history toStress stays 1 and the display factor becomes 1e6 / 210000, about 4.76.
    const Case cases[] = {
        {model::GeometryClass::StandardSpecimen, "Strain ", 0, true, static_cast<float>(1.0 / 9.81), 1.0f, "T"},
        {model::GeometryClass::Plate, "Stress ", 100, true, static_cast<float>(1.0 / 6.895), 1.0f, "ksi"},
        {model::GeometryClass::Plate, "Stress ", 0, false, 1.0f, 1.0f, "MPa"},
        // E = 210000 MPa: a strain history converts by E / 1e6; without a
        // history stresses are shown as micro-strain.
        {model::GeometryClass::Cylinder, "Strain ", 100, false, 1.0f, 0.21f, nullptr},
        {model::GeometryClass::Cylinder, "Strain ", 0, false, static_cast<float>(1e6 / 210000.0), 1.0f, nullptr},
    };
    for (const auto &c : cases) {
        Problem p;
        units::setUnitSystem(p.s.units, c.us ? model::UnitSystem::US : model::UnitSystem::SI);
        p.s.geometry.componentClass = static_cast<int16>(c.component);
        p.s.loadQuantity.name = c.quantity;
        // The batch number indexes historyPointCount directly, so the points must be put in slot 3
        // for the commit to find them.
        p.s.loadingData.batch = 3;
        p.s.loadingDatabase.historyPointCount[3] = c.historyPoints;
        // Only the cylinder rows expect values that depend on the modulus; it must be set before
        // the commit because both factors are worked out there.
        p.s.materialData.youngsModulus = 210000.0f;
        p.s.nominal.c = 6.9e-12;
        p.s.nominal.n = 3.0f;
        // Locked beforehand, so that the check at the end of the loop proves the commit unlocks
        // the box.
        p.w.setLocked("dNCt", true);
        p.d.CommitAnalysisOptions();
        const auto &q = p.s.loadQuantity;
        EXPECT_FLOAT_EQ(q.displayFactor, c.displayFactor) << c.component << c.quantity << c.historyPoints;
        EXPECT_FLOAT_EQ(q.toStress, c.toStress) << c.component << c.quantity << c.historyPoints;
        EXPECT_EQ(q.label, c.label ? std::string(c.label) : micro) << c.component << c.quantity;
        // C in the units shown: in US 6.9E-12 x 39.370 x 0.9101^-3 = 3.6039E-10.
        EXPECT_EQ(p.w.caption("dNCt"), c.us ? "3.604E-10" : "6.9E-12");
        EXPECT_FALSE(p.w.control("dNCt").locked);
    }
}

// Follows the four Monte Carlo boxes, the switches behind them and their tags through changes of
// analysis kind and target. All switches start on, so whatever ends off was cleared by the commit.
// A change of target re-arms the boxes, while an unchanged target in a probabilistic run keeps
// them except where a random input or a disabled box rules one out.
TEST(CommitAnalysisOptions, MonteCarloSwitchesAndMenusByKind)
{
    struct Case {
        const char *name;
        int oldKind, newKind, target;
        bool kcRandom, kthRandom;
        // Box 0 is the random start, box 1 neglects Kth, box 2 is the fast simulation and box 3
        // neglects Kc. "xOOo" therefore reads: start checked, Kth and fast unchecked and disabled,
        // Kc unchecked but still available.
        const char *boxes;   // per box: 'x' checked, 'o' unchecked; upper case when disabled
        const char *tags;    // kth, fast, kc
        bool resultsReset;
        // The default lets most rows leave out the last value. Rows called "kept" need it when
        // their target is not crack growth, since otherwise the commit would see a change of
        // target.
        int oldTarget = model::AnalysisTarget::CrackGrowth;
    };
    // Example of a kept target: "critical kept" goes from target 3 to 3, so box 3 stays checked
    // and the tag stays "/NoKc". Boxes 1 and 2 are disabled for that target, so they are unchecked
    // and their tags become "/Kth" and "/SSA".
    const Case cases[] = {
        // Deterministic -> Probabilistic: the boxes stay, the fit is reset.
        {"D->P growth", 1, 2, 1, false, false, "xxxx", "/NoKth/FSA/NoKc", true},
        // Probabilistic -> Deterministic: switches cleared, boxes re-armed.
        {"P->D growth", 2, 1, 1, false, false, "xooo", "/Kth/SSA/Kc", false},
        {"P->D critical", 2, 1, 3, false, false, "xOOo", "/Kth/SSA/Kc", false},
        {"P->P critical, Kc random", 2, 2, 3, true, false, "xOOo", "/Kth/SSA/Kc", true},
        {"P->P K-a", 2, 2, 4, false, false, "xOOo", "/Kth/SSA/Kc", true},
        {"P->P tolerable", 2, 2, 2, false, false, "xoOO", "/Kth/SSA/Kc", true},
        {"P->P growth from critical, Kth random", 2, 2, 1, false, true, "xooo", "/Kth/SSA/Kc", true, 3},
        // Probabilistic, the target kept (an untouched OK): the switches stay
        // as set, but for those a random input or a disabled box rules out.
        {"P->P growth kept", 2, 2, 1, false, false, "xxxx", "/NoKth/FSA/NoKc", true},
        {"P->P growth kept, Kth random", 2, 2, 1, false, true, "xoox", "/Kth/SSA/NoKc", true},
        {"P->P critical kept", 2, 2, 3, false, false, "xOOx", "/Kth/SSA/NoKc", true, 3},
        {"P->P critical kept, Kc random", 2, 2, 3, true, false, "xOOo", "/Kth/SSA/Kc", true, 3},
        {"P->P tolerable kept", 2, 2, 2, false, false, "xxOO", "/NoKth/SSA/Kc", true, 2},
        // Deterministic -> Deterministic: switches cleared, boxes untouched.
        {"D->D growth", 1, 1, 1, false, false, "xxxx", "/NoKth/FSA/NoKc", false},
    };
    for (const auto &c : cases) {
        Problem p;
        auto &o = p.s.mcsOptions;
        // Switches, and the tags below, are set by hand to agree with each other, as they would
        // after an earlier commit with every box checked.
        o.randomStart = o.neglectKth = o.neglectKthChoice = o.fastSimulation = o.neglectKc = 1;
        o.kthTag = "/NoKth";
        o.fastTag = "/FSA";
        o.kcTag = "/NoKc";
        p.s.analysisOptions.analysisKind = static_cast<int16>(c.oldKind);
        p.s.analysisOptions.target = static_cast<int16>(c.oldTarget);
        setPending(p.s, c.target, c.newKind);
        // In this test 2 marks a variable as random and 0 as not random. A random Kc or Kth cannot
        // be neglected, so its box must end unchecked.
        p.s.randomVars.type[model::slot(model::RandomVariable::Kc)] = c.kcRandom ? 2 : 0;
        p.s.randomVars.type[model::slot(model::RandomVariable::Kth)] = c.kthRandom ? 2 : 0;
        // These four values all differ from the reset values 0.999, 1, 1e30 and 0, so a reset
        // cannot be confused with the starting state.
        p.s.mcsResults.reliability = 0.9;
        p.s.mcsResults.fitType = 3;
        p.s.mcsResults.upperCut = 5.0f;
        p.s.mcsResults.lifeToProbability = 1;
        p.s.nominal.stressScale = 1.5f;
        p.d.CommitAnalysisOptions();
        std::string boxes;
        // Writes one letter per box, first by its value and then raised to upper case if the box
        // is disabled: a disabled unchecked box turns "o" into "O".
        for (int i = 0; i < 4; ++i) {
            char ch = p.d.mcs.value(i) ? 'x' : 'o';
            boxes += p.d.mcs.enabled(i) ? ch : static_cast<char>(ch - 'a' + 'A');
        }
        EXPECT_EQ(boxes, c.boxes) << c.name;
        EXPECT_EQ(o.kthTag + o.fastTag + o.kcTag, c.tags) << c.name;
        // Leaves out only the change from deterministic to probabilistic. For a deterministic run
        // the switches must be 0 even if the boxes stay checked, as in "D->D growth", so they are
        // compared with 0 and not with the boxes.
        if (c.newKind == 1 || c.oldKind == 2) {
            // The switches follow the boxes, or are cleared for a deterministic run.
            EXPECT_EQ(o.neglectKth, c.newKind == 1 ? 0 : p.d.mcs.value(1)) << c.name;
            EXPECT_EQ(o.fastSimulation, c.newKind == 1 ? 0 : p.d.mcs.value(2)) << c.name;
            EXPECT_EQ(o.neglectKc, c.newKind == 1 ? 0 : p.d.mcs.value(3)) << c.name;
        }
        const auto &r = p.s.mcsResults;
        // The four values are joined into one flag, so a row that expects a reset needs all of
        // them at their reset values. The rows expect it exactly when the new kind is
        // probabilistic.
        EXPECT_EQ(r.reliability == 0.999 && r.fitType == 1 && r.upperCut == 1e30f && r.lifeToProbability == 0,
                  c.resultsReset)
            << c.name;
        // A deterministic commit copies the nominal stress scale of 1.5 into the sampled set;
        // after a probabilistic commit the sampled value is still 0.
        EXPECT_EQ(p.s.sampled.stressScale, c.newKind == 1 ? 1.5f : 0.0f) << c.name;
        EXPECT_EQ(p.s.analysisOptions.analysisKind, c.newKind);
    }
}

// Each string has one character per entry of names, in the same order: "1" and "0" are expected
// states, and a dot means that the item is not checked in that row.
TEST(CommitAnalysisOptions, ResultMenusByKindAndTarget)
{
    struct Case {
        int kind, target;
        // visible / enabled of: mnu_aN_wrt, mnu_aN_op, sep4, mnu_prnsum, mnu_form, sep3, mnu_prnopt,
        // mnu_MCSres_LO(0), mnu_MCSres_LO(1)
        const char *visible, *enabled;
    };
    const char *names[] = {"mnu_aN_wrt", "mnu_aN_op", "sep4", "mnu_prnsum", "mnu_form",
                           "sep3", "mnu_prnopt", "mnu_MCSres_LO(0)", "mnu_MCSres_LO(1)"};
    // A probabilistic kind hides the first seven items and shows the two Monte Carlo ones, of
    // which only the second is enabled. A deterministic kind with target 2 also hides the first
    // three items and disables the first of them.
    const Case cases[] = {
        // Print Summary and Print Screen are shown but stay disabled until a run.
        {1, 1, "1111111..", "1..00..11"},
        {1, 2, "0001111..", "0..00..11"},
        {2, 1, "000000011", "1..00..01"},
        {2, 3, "000000011", "1..00..01"},
    };
    for (const auto &c : cases) {
        Problem p;
        // Everything starts shown and enabled, so each expected "0" must come from the commit.
        for (const char *n : names) {
            p.w.show(n);
            p.w.enable(n);
        }
        setPending(p.s, c.target, c.kind);
        // The committed kind is made equal to the pending one, so that the menus are tested
        // without a change of kind.
        p.s.analysisOptions.analysisKind = static_cast<int16>(c.kind);
        p.d.CommitAnalysisOptions();
        // The bound must match the length of names and of both strings; a new menu item needs a
        // change in all of these places.
        for (int i = 0; i < 9; ++i) {
            const std::string where = std::string(names[i]) + " kind " + std::to_string(c.kind) + " target " +
                                      std::to_string(c.target);
            if (c.visible[i] != '.') {
                EXPECT_EQ(p.w.visible(names[i]), c.visible[i] == '1') << where;
            }
            if (c.enabled[i] != '.') {
                EXPECT_EQ(p.w.enabled(names[i]), c.enabled[i] == '1') << where;
            }
        }
        EXPECT_TRUE(p.w.enabled("mnu_fatigue"));
        EXPECT_TRUE(p.w.enabled("mnu_loading"));
    }
}

// With neither material pane visible the commit draws nothing. Otherwise the recorded calls must
// match in content and in order, because the whole vectors are compared.
TEST(CommitAnalysisOptions, PanesRedrawnOnlyWhileAMaterialPaneIsShown)
{
    struct Case {
        const char *name;
        bool dN, cyc;
        int jx, target, component;
        int loadingKind, historyPoints;
        bool residualDisplay;
        std::vector<std::string> calls;
        const char *shown, *hidden;
    };
    using V = std::vector<std::string>;
    // With only the cyclic pane open, JX decides the outcome: with JX on the pane stays and its
    // curve is drawn, with JX off the da/dN pane is brought up and its diagram drawn. Target 4
    // draws the crack loading instead of showing the loading panel, except for the welded joint,
    // which keeps the panel.
    const Case cases[] = {
        {"no pane", false, false, 0, 1, 1, 3, 0, false, V{}, "", "frm_DBox"},
        {"only cyclic, JX off", false, true, 0, 1, 1, 3, 0, false,
         V{"drawGeometry target 1", "drawDaDnDiagram", "refreshMiscellanea", "showLoadingPanel"},
         "frm_dN frm_Cyc frm_DBox", "frm_CLO"},
        {"only cyclic, JX on", false, true, 1, 1, 1, 3, 0, false,
         V{"drawGeometry target 1", "drawCyclicCurve", "refreshMiscellanea", "showLoadingPanel"}, "frm_Cyc frm_DBox",
         "frm_dN frm_CLO"},
        {"material pane", true, true, 1, 1, 1, 3, 0, false,
         V{"drawGeometry target 1", "drawDaDnDiagram", "refreshMiscellanea", "showLoadingPanel"}, "frm_dN frm_DBox",
         "frm_Cyc frm_CLO"},
        {"history not ready", true, false, 0, 1, 1, 1, 0, false,
         V{"drawGeometry target 1", "drawDaDnDiagram", "refreshMiscellanea"}, "frm_dN frm_DBox", "frm_CLO"},
        {"residual neglected after a residual view", true, false, 0, 1, 1, 3, 0, true,
         V{"drawCrackLoading", "drawGeometry target 1", "drawDaDnDiagram", "refreshMiscellanea", "showLoadingPanel"},
         "frm_dN", "frm_CLO"},
        {"K-a diagram of a plate", true, false, 0, 4, 1, 3, 0, false,
         V{"drawGeometry target 1", "drawDaDnDiagram", "refreshMiscellanea", "drawCrackLoading"}, "frm_dN frm_CLO",
         "frm_Spectr frm_Hist"},
        {"K-a diagram of an embedded crack", true, false, 0, 4, 5, 3, 0, false,
         V{"drawGeometry target 1", "drawDaDnDiagram", "refreshMiscellanea", "drawCrackLoading"}, "frm_CLO",
         "frm_Spectr frm_Hist"},
        {"K-a diagram of a welded joint", true, false, 0, 4, 2, 3, 0, false,
         V{"drawGeometry target 1", "drawDaDnDiagram", "refreshMiscellanea", "showLoadingPanel"}, "frm_dN",
         "frm_CLO"},
    };
    for (const auto &c : cases) {
        Problem p;
        p.w.setVisible("frm_dN", c.dN);
        p.w.setVisible("frm_Cyc", c.cyc);
        // The loading frames start visible, so the rows that list them as hidden prove that the
        // commit closed them.
        for (const char *f : {"frm_CLO", "frm_Spectr", "frm_Hist"})
            p.w.show(f);
        setPending(p.s, c.target, 1);
        p.s.pendingOptions.jxModel = static_cast<int16>(c.jx);
        p.s.pendingOptions.loadingKind = static_cast<int16>(c.loadingKind);
        p.s.geometry.componentClass = static_cast<int16>(c.component);
        p.s.loadingDatabase.historyPointCount[0] = c.historyPoints;
        // Starts the residual row from a residual view. The commit must switch the display back to
        // the crack loading kind and redraw it, which is why drawCrackLoading comes first in that
        // row.
        p.s.tableEditor.display = c.residualDisplay ? model::CrackLoadingDisplay::Residual : 1;
        p.s.crackLoading.kind = model::CrackLoadingKind::Table;
        p.d.CommitAnalysisOptions();
        EXPECT_EQ(p.calls, c.calls) << c.name;
        // Splits a list at spaces. The end of the text also counts as a separator, so the last
        // name is stored before the loop breaks; empty pieces are dropped, so "" gives no names
        // and "frm_dN frm_CLO" gives two.
        auto names = [](const char *list) {
            std::vector<std::string> out;
            std::string n;
            for (const char *ch = list;; ++ch) {
                if (*ch == ' ' || *ch == 0) {
                    if (!n.empty())
                        out.push_back(n);
                    n.clear();
                    if (!*ch)
                        break;
                } else {
                    n += *ch;
                }
            }
            return out;
        };
        for (const auto &f : names(c.shown))
            EXPECT_TRUE(p.w.visible(f)) << c.name << ": " << f;
        for (const auto &f : names(c.hidden))
            EXPECT_FALSE(p.w.visible(f)) << c.name << ": " << f;
        // One open material pane is enough to start the redraw. The menu, focus and tool tip
        // checks below hang on this flag, whereas frm_analysis must be closed in every row.
        const bool redrawn = c.dN || c.cyc;
        EXPECT_EQ(p.w.enabled("mnu_calculations"), !redrawn) << c.name;
        EXPECT_EQ(p.w.focus(), redrawn ? "pic_DBox" : "") << c.name;
        EXPECT_EQ(p.w.toolTip("pic_geom"), redrawn ? "DblClick to edit geometry" : "") << c.name;
        if (c.residualDisplay) {
            EXPECT_EQ(p.s.tableEditor.display, model::CrackLoadingKind::Table);
        }
        EXPECT_FALSE(p.w.visible("frm_analysis"));
    }
}

// The maximum of 120 and minimum of -40 give a range of 160. Stress definition 2 then stores the
// mean, (120 - 40) / 2 = 40, and definition 1 stores the minimum, -40. The copy needs loading kind
// 2 or 3 and points in the current batch.
TEST(CommitAnalysisOptions, HistoryRangeCopiedForSpectrumAndConstantLoading)
{
    struct Case {
        int loadingKind, points, definition;
        float range, meanOrMin;
    };
    const Case cases[] = {
        {3, 5, 2, 160.0f, 40.0f},
        {2, 5, 1, 160.0f, -40.0f},
        {1, 5, 2, 100.0f, 0.0f}, // a history loading keeps its values
        {3, 0, 2, 100.0f, 0.0f}, // no history in the batch
    };
    for (const auto &c : cases) {
        Problem p;
        // An open material pane puts the commit on its redraw path, as in the pane test above.
        p.w.show("frm_dN");
        p.s.pendingOptions.loadingKind = static_cast<int16>(c.loadingKind);
        p.s.loadingData.batch = 4;
        p.s.loadingDatabase.historyPointCount[4] = c.points;
        p.s.loadingData.maxStress = 120.0f;
        p.s.loadingData.minStress = -40.0f;
        // Starting values of 100, 100 and 0 match none of the copied results, so rows that must
        // keep their values can be told apart from rows that copy.
        p.s.loadingData.stressRange = 100.0f;
        p.s.loadingData.constantRange = 100.0f;
        p.s.loadingData.meanOrMinStress = 0.0f;
        p.s.loadingData.stressDefinition = static_cast<int16>(c.definition);
        p.d.CommitAnalysisOptions();
        EXPECT_EQ(p.s.loadingData.stressRange, c.range) << c.loadingKind << " " << c.points;
        EXPECT_EQ(p.s.loadingData.constantRange, c.range);
        EXPECT_EQ(p.s.loadingData.meanOrMinStress, c.meanOrMin);
    }
}

// The tool tip mode affects only the texts: the crosshair over dN(6) is expected in both modes.
TEST(CommitAnalysisOptions, ToolTipsAreEmptyWhileHidden)
{
    for (int mode : {model::ToolTipMode::Show, model::ToolTipMode::Hide}) {
        Problem p;
        p.s.uiState.toolTipMode = static_cast<int16>(mode);
        p.w.show("frm_dN");
        p.d.CommitAnalysisOptions();
        const bool shown = mode == model::ToolTipMode::Show;
        EXPECT_EQ(p.w.toolTip("dN(6)"), shown ? "Click to change" : "");
        EXPECT_EQ(p.w.toolTip("pic_geom"), shown ? "DblClick to edit geometry" : "");
        EXPECT_EQ(p.w.pointer("dN(6)"), MousePointer::Crosshair);
    }
}

// ApplyAnalysisOptions against the commit, both on the same records with the
// pending options equal to the committed ones: every control that ends
// differently is one of the differences that the re-application is meant to
// have, and each of those shows where its condition holds.
TEST(ApplyAnalysisOptions, DiffersFromTheCommitExactlyWhereItShould)
{
    const char *const pictures[] = {"pic_CLO", "Pic_Distr", "Pic_Hist", "Pic_Spectr"};
    // Counts the combinations that were really compared; the total is checked after the loops.
    int seen = 0;
    for (int component = 1; component <= 5; ++component)
        for (int target = 1; target <= 4; ++target)
            for (int kind = 1; kind <= 2; ++kind)
                for (int residual = 1; residual <= 2; ++residual) {
                    // Run on both problems before either call, so that any difference found later
                    // comes from the calls themselves. The pending options are copied from the
                    // committed ones to keep the commit from bringing in a change of its own.
                    auto prepare = [&](Problem &p) {
                        auto &a = p.s.analysisOptions;
                        a.target = static_cast<int16>(target);
                        a.analysisKind = static_cast<int16>(kind);
                        a.residualStress = static_cast<int16>(residual);
                        a.growthMethod = model::GrowthMethod::CycleByCycle;
                        a.meanStressTag = "MSE(+)";
                        a.loadingOptionTag = "R-R";
                        a.growthMethodTag = "/C-C";
                        auto &pe = p.s.pendingOptions;
                        pe.target = a.target;
                        pe.loadingOption = a.loadingOption;
                        pe.growthMethod = a.growthMethod;
                        pe.loadingKind = a.loadingKind;
                        pe.residualStress = a.residualStress;
                        pe.meanStress = a.meanStress;
                        pe.analysisKind = a.analysisKind;
                        pe.law = a.law;
                        pe.jxModel = a.jxModel;
                        p.s.geometry.componentClass = static_cast<int16>(component);
                        p.s.daDnSegments.count = 1;
                        p.s.nominal.c = 3.5e-11;
                        for (const char *pic : pictures)
                            p.w.setPointer(pic, MousePointer::Hourglass); // "keep theirs" shows
                        for (const char *item : {"mnu_MCSres_LO(0)", "mnu_MCSres_LO(1)", "frm_analysis",
                                                 "frm_data_serv", "cmd_Fatigue_Db_More"})
                            p.w.show(item);
                        p.w.hide("cmd_Fatigue_Db_More");
                        p.s.mcsOptions.randomStart = 0; // arming would change box 0
                    };
                    Problem committed, applied;
                    prepare(committed);
                    prepare(applied);
                    // A copy by value, not a reference, because ApplyAnalysisOptions changes the
                    // model it was taken from.
                    const MainWindowModel before = applied.w;
                    committed.d.CommitAnalysisOptions();
                    applied.d.ApplyAnalysisOptions();

                    const bool embedded = component == model::GeometryClass::EmbeddedCrack;
                    const bool plateOrCylinder =
                        component == model::GeometryClass::Plate || component == model::GeometryClass::Cylinder;
                    // These four controls differ in every combination; the conditions below add
                    // the rest.
                    std::set<std::string> expected{"frm_analysis", "frm_data_serv", "cmd_Fatigue_Db_More",
                                                   "dN_CGlaw(1)"};
                    if (embedded)
                        expected.insert("mnu_crack_load");
                    if (target == model::AnalysisTarget::CriticalCrack)
                        expected.insert("dN(6)");
                    // The two calls have different rules for the crosshair on the pictures. For a
                    // plate with target 3 the commit sets it and the re-application does not. An
                    // embedded crack differs for targets 1 to 3, and with target 4 neither sets
                    // it, so no picture is expected to differ.
                    const bool commitCross = target < 4 && (plateOrCylinder || embedded);
                    const bool applyCross = target <= 2 && plateOrCylinder;
                    if (commitCross != applyCross)
                        for (const char *pic : pictures)
                            if (!(residual == 2 && std::string(pic) == "pic_CLO"))
                                expected.insert(pic);
                    if (kind == 1)
                        for (const char *item : {"mnu_MCSres_LO(0)", "mnu_MCSres_LO(1)"})
                            expected.insert(item);

                    // Names come from both models, so a control known to just one of them is
                    // compared too.
                    std::set<std::string> names;
                    for (const auto &c : committed.w.controls())
                        names.insert(c.first);
                    for (const auto &c : applied.w.controls())
                        names.insert(c.first);
                    std::set<std::string> differing;
                    for (const auto &n : names) {
                        // rfind with position 0 is a prefix test, so this skips all boxes whose
                        // names begin this way.
                        if (n.rfind("chk_StartNo", 0) == 0)
                            continue; // the commit arms the Monte Carlo boxes: below
                        const ControlState &x = committed.w.control(n), &y = applied.w.control(n);
                        if (x.enabled != y.enabled || x.visible != y.visible || x.checked != y.checked ||
                            x.locked != y.locked || x.caption != y.caption || x.toolTip != y.toolTip ||
                            x.pointer != y.pointer)
                            differing.insert(n);
                    }
                    const std::string where = "class " + std::to_string(component) + " target " +
                                              std::to_string(target) + " kind " + std::to_string(kind) +
                                              " residual " + std::to_string(residual);
                    // Comparing whole sets catches both a missing expected difference and an
                    // unexpected new one, so a deliberate change in either call must be matched in
                    // the conditions above.
                    EXPECT_EQ(differing, expected) << where;
                    // The re-application must leave the check marks as they were in the snapshot,
                    // whatever the kind or target.
                    for (int box = 0; box < 4; ++box)
                        EXPECT_EQ(applied.w.control(McsSwitchCoupling::boxName(box)).checked,
                                  before.control(McsSwitchCoupling::boxName(box)).checked)
                            << where;
                    // No options, tags, law name or loading quantity written.
                    EXPECT_EQ(applied.s.daDnSegments.count, 1) << where;
                    EXPECT_EQ(applied.s.analysisOptions.growthMethodTag, "/C-C") << where;
                    // Unlike the commit, the re-application must not trigger any of the recorded
                    // drawing calls.
                    EXPECT_TRUE(applied.calls.empty()) << where;
                    ++seen;
                }
    // 5 classes x 4 targets x 2 kinds x 2 residual codes = 80. This fails if a loop range is
    // changed without thought for the coverage.
    EXPECT_EQ(seen, 80);
}

// Every state here starts opposite to what is expected where it matters: the pictures have the
// crosshair, the crack loading menu is enabled and the results are marked as read from a file. The
// re-application has to undo each of these.
TEST(ApplyAnalysisOptions, WeldedJointWithTheKaDiagram)
{
    Problem p;
    p.s.analysisOptions.target = model::AnalysisTarget::KaDiagram;
    p.s.analysisOptions.residualStress = model::EffectOption::Neglect;
    p.s.geometry.componentClass = model::GeometryClass::WeldedJoint;
    p.s.resultsView.fromANFile = true;
    for (const char *pic : {"pic_CLO", "Pic_Distr", "Pic_Hist", "Pic_Spectr"})
        p.w.setPointer(pic, MousePointer::Crosshair);
    p.w.enable("mnu_crack_load");
    p.d.ApplyAnalysisOptions();
    EXPECT_FALSE(p.w.enabled("mnu_crack_load"));
    for (const char *pic : {"pic_CLO", "Pic_Distr", "Pic_Hist", "Pic_Spectr"})
        EXPECT_EQ(p.w.pointer(pic), MousePointer::Default) << pic;
    EXPECT_EQ(p.w.pointer("dN(6)"), MousePointer::Default);
    EXPECT_EQ(p.w.toolTip("dN(6)"), "");
    EXPECT_FALSE(p.s.resultsView.fromANFile);
    EXPECT_TRUE(p.s.inputState.loadingReady); // the K-a diagram needs no loading
    EXPECT_TRUE(p.w.enabled("mnu_main(3)"));
    // The two similar names are separate controls: mnu_calculations becomes available while
    // mnu_calculate stays disabled.
    EXPECT_TRUE(p.w.enabled("mnu_calculations"));
    EXPECT_FALSE(p.w.enabled("mnu_calculate"));
}

// The strain row needs both a strain quantity and target 1 or 2; target 3 or a stress quantity
// hides it. dN(5) and dnEt must appear and disappear together.
TEST(ApplyAnalysisOptions, StrainRowOfTheMaterialPane)
{
    struct Case {
        const char *quantity;
        int target;
        bool shown;
    };
    const Case cases[] = {{"Strain ", 1, true}, {"Strain ", 2, true}, {"Strain ", 3, false}, {"Stress ", 1, false}};
    for (const auto &c : cases) {
        Problem p;
        // The name is compared with its trailing space, as in the other tables here, so it has to
        // be kept when rows are added.
        p.s.loadQuantity.name = c.quantity;
        p.s.analysisOptions.target = static_cast<int16>(c.target);
        p.d.ApplyAnalysisOptions();
        EXPECT_EQ(p.w.visible("dN(5)"), c.shown) << c.quantity << c.target;
        EXPECT_EQ(p.w.visible("dnEt"), c.shown) << c.quantity << c.target;
    }
}
