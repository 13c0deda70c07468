// The growth-law menu: opening it from the law label, a choice for the
// current material, and a choice for a set of the material database grid
// (on a batch of the sample database).
#include "material/databasefile.h"
#include "material/growth_law.h"
#include "material_fixture.h"

#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::material;
using namespace zemlo::material::testing;
using model::GrowthLaw;

namespace {

// Drives lawLabelMouseDown and chooseLaw against a menu, a view and a desktop that record what is
// done to them. Opening the menu writes its purpose into state.popupContext, and the later choice
// reads that purpose to decide whether the current material or a column of the material database
// grid takes the law. The grid pane fills in purpose and column by hand instead of opening the
// menu. The tests then compare the state, the control texts and the counters fed by the two seams.
struct RecordingMenu : LawMenu {
    std::string caption[5];
    bool visible[5] = {}, checked[5] = {};
    int popups = 0;
    void setItem(int i, const std::string &c, bool v, bool k) override
    {
        caption[i] = c, visible[i] = v, checked[i] = k;
    }
    // Changes the visibility alone, so a caption and tick left by an earlier setItem stay as they
    // were.
    void setItemVisible(int i, bool v) override { visible[i] = v; }
    void popup() override { ++popups; }
};

// Joins the material fixture to the recording menu and counts the calls that chooseLaw makes
// through its seams. The lambdas capture this, so a pane must stay where it was built: a copy
// would still count into the original.
struct LawPane : MaterialFixture {
    RecordingMenu menu;
    LawChoiceSeams seams;
    int refreshes = 0, columnsShown = 0;
    // Starts at -1, which is no set number, so a test can tell "no column shown" from a real one.
    model::int16 lastColumn = -1;
    LawPane()
    {
        seams.refreshMiscellanea = [this] { ++refreshes; };
        seams.showMaterialSetColumn = [this](model::int16 &set) { ++columnsShown, lastColumn = set; };
    }
    // Label index 6 is the one that opens the menu; the case table below also tries index 5, which
    // must not.
    bool open() { return lawLabelMouseDown(state, view, menu, 6); }
    void choose(int k) { chooseLaw(state, view, picture, menu, seams, k); }
    // True only when both the segment number (index 0) and the "of N" label (index 1) are shown; a
    // test of hiding has to look at each one separately.
    bool segmentLabelsShown() { return view.visible("dN_CGlaw", 0) && view.visible("dN_CGlaw", 1); }
};

// The position in the menu is the law's number: Walker is 2, so item 2 alone is ticked.
TEST(LawMenu, OpensWithTheCurrentLawTicked)
{
    LawPane p;
    p.state.analysisOptions.law = GrowthLaw::Walker;
    // Opening has to show 2-Param again even if it was hidden, so the loop below expects all five
    // items to be visible.
    p.menu.visible[3] = false;
    ASSERT_TRUE(p.open());
    EXPECT_EQ(p.menu.popups, 1);
    const char *names[5] = {"Paris", "Forman", "Walker", "2-Param", "Custom"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.menu.caption[i], names[i]);
        EXPECT_TRUE(p.menu.visible[i]);
        EXPECT_EQ(p.menu.checked[i], i == 2);
    }
    // This is what routes the next choice to the current material rather than to a database set.
    EXPECT_EQ(p.state.popupContext.lawMenuPurpose, model::LawMenuPurpose::CurrentMaterialLaw);
}

TEST(LawMenu, OnlyTheLawLabelOfAGrowthAnalysisOpensIt)
{
    struct Case {
        int label;
        model::int16 target;
        bool opens;
    };
    // The label and the analysis target must both fit: label 6 opens for crack growth and
    // tolerable crack, while the same label with another target, or label 5 with a fitting target,
    // does nothing.
    const Case cases[] = {{6, model::AnalysisTarget::CrackGrowth, true},
                          {6, model::AnalysisTarget::TolerableCrack, true},
                          {6, model::AnalysisTarget::CriticalCrack, false},
                          {6, model::AnalysisTarget::KaDiagram, false},
                          {5, model::AnalysisTarget::CrackGrowth, false}};
    for (const Case &c : cases) {
        // A new pane for each case keeps the popup count at 0 or 1 instead of adding up over the
        // cases.
        LawPane p;
        p.state.analysisOptions.target = c.target;
        EXPECT_EQ(lawLabelMouseDown(p.state, p.view, p.menu, c.label), c.opens) << c.label << " " << c.target;
        EXPECT_EQ(p.menu.popups, c.opens ? 1 : 0);
    }
}

TEST(LawMenu, DatabaseMaterialIsAbandonedFirst)
{
    LawPane no;
    no.state.materialData.source = model::DataSource::Database;
    no.state.materialData.name = "Ferrite-pearlite steel";
    no.desktop.answers = {platform::AnswerNo};
    EXPECT_FALSE(no.open());
    EXPECT_EQ(no.menu.popups, 0);
    EXPECT_EQ(no.state.materialData.name, "Ferrite-pearlite steel");
    ASSERT_EQ(no.desktop.messages.size(), 1u);
    // The title begins with a blank, and the comparison is exact.
    EXPECT_EQ(no.desktop.messages[0].title, " Fatigue Data");

    LawPane yes;
    yes.state.materialData.source = model::DataSource::Database;
    yes.desktop.answers = {platform::AnswerYes};
    EXPECT_TRUE(yes.open());
    EXPECT_EQ(yes.state.materialData.name, "???");
    EXPECT_EQ(yes.state.materialData.source, model::DataSource::Keyboard);
}

// One pane goes through four choices, so each count depends on the one before: Custom keeps 3,
// Paris cuts it to 1, Custom raises 1 to 2, and 2-Param keeps 2. Reordering the choices changes
// the expected numbers.
TEST(LawChoice, SegmentCountsFollowTheLawTable)
{
    // Defaults: Paris with three segments.
    LawPane p;
    p.choose(GrowthLaw::Custom);
    EXPECT_EQ(p.state.daDnSegments.count, 3);
    // The fixture put "of  3" with two blanks here, so the single blank shows that the choice
    // rewrote the label.
    EXPECT_EQ(p.view.text("dN_CGlaw", 1), "of 3");
    EXPECT_TRUE(p.segmentLabelsShown());
    EXPECT_EQ(p.state.materialData.lawName, "Custom");
    EXPECT_EQ(p.state.analysisOptions.law, GrowthLaw::Custom);
    p.choose(GrowthLaw::Paris);
    EXPECT_EQ(p.state.daDnSegments.count, 1);
    // Checked one by one, because segmentLabelsShown would also be false with only one of the
    // labels hidden.
    EXPECT_FALSE(p.view.visible("dN_CGlaw", 0));
    EXPECT_FALSE(p.view.visible("dN_CGlaw", 1));
    p.choose(GrowthLaw::Custom);
    EXPECT_EQ(p.state.daDnSegments.count, 2);
    p.choose(GrowthLaw::TwoParam);
    EXPECT_EQ(p.state.daDnSegments.count, 2);
    EXPECT_EQ(p.state.materialData.lawName, "2-Param");
    // The pane was redrawn with the new law and segment 1 shown.
    EXPECT_EQ(p.view.text("dN", 6), "( 2-Param ) ");
    EXPECT_EQ(p.state.daDnSegments.shown, 1);
    EXPECT_EQ(p.view.text("dN_CGlaw", 0), "1");
    // One refresh for each of the four choices, including the change from Custom to 2-Param that
    // left the count at 2.
    EXPECT_EQ(p.refreshes, 4);
}

TEST(LawChoice, StressRatioAndMeanStressFollowTheLaw)
{
    struct Case {
        int law;
        float rAfter;
        model::int16 meanAfter;
        bool neglectEnabled;
    };
    // From R 0.3 and the mean stress neglected.
    const Case cases[] = {{GrowthLaw::Paris, 0.3f, model::EffectOption::Neglect, true},
                          {GrowthLaw::Forman, 0.0f, model::EffectOption::Account, false},
                          {GrowthLaw::Walker, 0.0f, model::EffectOption::Account, false},
                          {GrowthLaw::TwoParam, 0.0f, model::EffectOption::Account, false},
                          {GrowthLaw::Custom, 0.0f, model::EffectOption::Neglect, true}};
    for (const Case &c : cases) {
        LawPane p;
        p.state.materialData.stressRatio = 0.3f;
        p.state.analysisOptions.meanStress = model::EffectOption::Neglect;
        p.state.analysisOptions.meanStressTag = "MSE(-)";
        p.choose(c.law);
        // Exact comparison of floats is sound here, since the expected value comes from the same
        // literal 0.3f or is a plain 0.
        EXPECT_EQ(p.state.materialData.stressRatio, c.rAfter) << c.law;
        EXPECT_EQ(p.view.text("dNrt"), c.rAfter == 0 ? "0.0" : "0.3") << c.law;
        EXPECT_EQ(p.state.analysisOptions.meanStress, c.meanAfter) << c.law;
        EXPECT_EQ(p.state.analysisOptions.meanStressTag, c.meanAfter == model::EffectOption::Account ? "MSE(+)" : "MSE(-)");
        EXPECT_EQ(p.view.enabled("chk_neglect"), c.neglectEnabled) << c.law;
    }
    // After start-up (the mean stress accounted for, the tags not yet built):
    // the law's choice writes the tag with the option.
    LawPane p;
    // The option is Account before and after, so a tag written only when the option changes would
    // stay empty here.
    p.state.analysisOptions.meanStressTag.clear();
    p.choose(GrowthLaw::Walker);
    EXPECT_EQ(p.state.analysisOptions.meanStress, model::EffectOption::Account);
    EXPECT_EQ(p.state.analysisOptions.meanStressTag, "MSE(+)");
}

// The mean stress by the law and the component, from "Account": a law that
// takes the ratio keeps it on every component; Paris and Custom neglect it
// on a welded joint and a standard specimen (as choosing the component does)
// and keep it on the others.
TEST(LawChoice, ParisAndCustomNeglectTheMeanStressOnAWeldedJointOrAStandardSpecimen)
{
    using model::GeometryClass;
    const int neglect = model::EffectOption::Neglect, account = model::EffectOption::Account;
    for (const int component : {GeometryClass::Plate, GeometryClass::WeldedJoint, GeometryClass::Cylinder,
                                         GeometryClass::StandardSpecimen, GeometryClass::EmbeddedCrack})
        for (int law = GrowthLaw::Paris; law <= GrowthLaw::Custom; ++law) {
            // State carries over from one choice to the next, so each of the 25 pairs of component
            // and law gets its own pane starting from Account.
            LawPane p;
            p.state.geometry.componentClass = static_cast<model::int16>(component);
            p.state.analysisOptions.meanStress = account;
            p.state.analysisOptions.meanStressTag = "MSE(+)";
            p.choose(law);
            const bool ratioTerm = law != GrowthLaw::Paris && law != GrowthLaw::Custom;
            // Paris on a welded joint gives Neglect and "MSE(-)"; Forman on the same joint keeps
            // Account, because the law's ratio term outweighs the component.
            const bool neglects = !ratioTerm && (component == GeometryClass::WeldedJoint ||
                                                 component == GeometryClass::StandardSpecimen);
            EXPECT_EQ(p.state.analysisOptions.meanStress, neglects ? neglect : account)
                << "component " << component << " law " << law;
            EXPECT_EQ(p.state.analysisOptions.meanStressTag, neglects ? "MSE(-)" : "MSE(+)");
            // The check box follows the law alone: Paris on a plate leaves it enabled although the
            // option stays at Account.
            EXPECT_EQ(p.view.enabled("chk_neglect"), !ratioTerm) << "component " << component << " law " << law;
        }
}

// With idle at 0 both entry points refuse, and each gives one beep, hence two. The law, the
// segment count and the refresh counter must stay untouched.
TEST(LawChoice, DuringARunTheMenuChangesNothing)
{
    LawPane p;
    p.state.uiState.idle = 0;
    EXPECT_FALSE(p.open());
    p.choose(GrowthLaw::Custom);
    EXPECT_EQ(p.state.analysisOptions.law, GrowthLaw::Paris);
    EXPECT_EQ(p.state.daDnSegments.count, 3);
    EXPECT_EQ(p.desktop.beeps, 2);
    EXPECT_EQ(p.refreshes, 0);
}

// The grid of the Material Database frame on batch 2 of the sample database
// (one Walker set) or batch 1 (Paris sets).
struct GridLaw : LawPane {
    // Loads the sample database and sets the state as if the law menu had been opened on a grid
    // column. The folder must be set before the read. A failed read is reported with EXPECT, since
    // ASSERT cannot be used in a constructor, so the checks that follow would then fail too.
    explicit GridLaw(model::int16 batch, model::int16 column)
    {
        state.dataPaths.currentFolder = ZEMLO_DATA_DIR;
        EXPECT_EQ(material::ReadMaterialDatabase(state), material::ReadOutcome::Read);
        state.materialDbState.batch = batch;
        state.materialDbState.set = column;
        state.popupContext.lawMenuPurpose = model::LawMenuPurpose::DatabaseSetLaw;
        state.popupContext.lawMenuColumn = column;
        // Gives the gamma and stress ratio cells known texts, so that a test can see whether a
        // choice replaced them.
        view.at("Text8", column).text = "----";
        view.at("Text5", column).text = "0.1";
    }
};

TEST(LawChoice, DatabaseSetTakesTheLawWithItsCells)
{
    // Grid columns count from 0 and sets from 1, so column 0 of batch 1 is the entry [1][1] in the
    // database arrays.
    GridLaw g(1, 0);
    auto &db = g.state.materialDatabase;
    // Three segments are planted so that the cut to one by a single-segment law can be seen.
    db.segmentCount[1][1] = 3;
    g.menu.visible[3] = false;
    g.choose(GrowthLaw::Walker);
    // The database keeps the law as a float, hence 2.0f for Walker.
    EXPECT_EQ(db.law[1][1], 2.0f);
    EXPECT_EQ(g.view.text("Text9", 0), "Walker");
    EXPECT_TRUE(g.menu.visible[3]);
    EXPECT_EQ(db.segmentCount[1][1], 1);
    EXPECT_EQ(g.state.materialDbState.shownSegment[1], 1);
    EXPECT_EQ(g.view.text("DB_CGlaw", 0), "1");
    EXPECT_EQ(g.columnsShown, 1);
    // The seam is given the set number 1, not the grid column 0.
    EXPECT_EQ(g.lastColumn, 1);
    // The gamma cell: enabled, emptied, focused; the stress ratio set to 0.
    EXPECT_TRUE(g.view.enabled("Text8", 0));
    EXPECT_EQ(g.view.text("Text8", 0), "");
    EXPECT_EQ(g.view.focus, "Text8(0)");
    EXPECT_EQ(g.view.text("Label22", 6), "Material's const. (gamma)");
    EXPECT_EQ(g.view.text("Label22", 5), "Exponent (n)");
    EXPECT_EQ(g.view.text("Text5", 0), "0.0");
    EXPECT_EQ(db.stressRatio[1][1], 0.0f);
    EXPECT_FALSE(g.view.enabled("Text5", 0));
    EXPECT_FALSE(g.view.visible("DB_CGlaw", 0));
    EXPECT_EQ(g.state.materialDbState.changed, 1);
    // The current material is not touched.
    EXPECT_EQ(g.state.analysisOptions.law, GrowthLaw::Paris);
    EXPECT_EQ(g.refreshes, 0);

    // Paris afterwards: the gamma cell is disabled and shows "----"; R is
    // free again (and kept).
    db.stressRatio[1][1] = 0.1f;
    g.choose(GrowthLaw::Paris);
    EXPECT_FALSE(g.view.enabled("Text8", 0));
    EXPECT_EQ(g.view.text("Text8", 0), "----");
    EXPECT_TRUE(g.view.enabled("Text5", 0));
    EXPECT_EQ(db.stressRatio[1][1], 0.1f);
}

TEST(LawChoice, DatabaseSetOfTheMultiSegmentLaws)
{
    GridLaw g(2, 0);
    auto &db = g.state.materialDatabase;
    // A number in place of "----" stands for a gamma already typed, which 2-Param must not wipe.
    g.view.at("Text8", 0).text = "0.68";
    g.choose(GrowthLaw::TwoParam);
    EXPECT_EQ(db.law[2][1], 3.0f);
    EXPECT_EQ(g.view.text("Label22", 6), "Material's const. (p)");
    EXPECT_EQ(g.view.text("Text8", 0), "0.68"); // a value there stays
    EXPECT_EQ(g.view.focus, "");                // only Walker moves the focus
    EXPECT_TRUE(g.view.visible("DB_CGlaw", 0));
    EXPECT_TRUE(g.view.visible("DB_CGlaw", 1));
    // Choosing 2-Param here does not add the second segment; the batch check does that later, when
    // it examines the set.
    EXPECT_EQ(db.segmentCount[2][1], 1); // whatever the law
    EXPECT_TRUE(g.view.enabled("Text5", 0));
    g.choose(GrowthLaw::Custom);
    EXPECT_EQ(g.view.text("Text8", 0), "----");
    EXPECT_FALSE(g.view.enabled("Text8", 0));

    // A column outside the grid changes nothing.
    GridLaw bad(2, 0);
    // The column comes from the popup context and is checked before it is used as an index, so the
    // changed flag stays 0.
    bad.state.popupContext.lawMenuColumn = 6;
    bad.choose(GrowthLaw::Walker);
    EXPECT_EQ(bad.state.materialDbState.changed, 0);
}

TEST(LawChoice, AnyOtherPurposeDoesNothing)
{
    LawPane p;
    // The value 1 is neither the current-material purpose nor the database-set one, so the choice
    // must fall through both branches.
    p.state.popupContext.lawMenuPurpose = 1;
    p.choose(GrowthLaw::Custom);
    EXPECT_EQ(p.state.analysisOptions.law, GrowthLaw::Paris);
    EXPECT_EQ(p.state.materialDbState.changed, 0);
}

} // namespace
