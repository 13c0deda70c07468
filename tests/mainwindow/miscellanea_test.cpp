// The Miscellanea panel laid out and filled from the records, with labels
// 100 twips a character wide, in a 12000 x 9000 window (W = 6000, H = 4500,
// left margin L = 400).
#include "mainwindow/miscellanea.h"

#include "units/units.h"

#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::mainwindow;
using model::AnalysisKind;
using model::AnalysisTarget;
using model::GeometryClass;

namespace {

// Gives every test a fresh state and panel with a crack of 0.5 mm growing to 8 mm. With all layout
// factors at 1, the expected positions can be worked out from the window size and the lengths of
// the captions alone.
struct Panel : ::testing::Test {
    model::ProgramState s;
    MiscellaneaPanel p;
    int changes = 0;

    Panel()
    {
        s.layoutScale = {1.0f, 1.0f, 1.0f};
        s.nominal.initialCrack = 0.5;
        s.nominal.aspectRatio = 0.5;
        s.crack.finalDepth = 8.0;
        s.jobInfo.subject = "Bracket";
        // Replaces real font measuring, so that widths are the same on every machine. Spaces count
        // too: a caption of 7 characters such as "a/c =  " is 700 wide, and a change in its
        // padding moves the control to its right.
        p.labelWidth = [](const PanelControl &, const std::string &caption) {
            return 100.0f * static_cast<float>(caption.size());
        };
        p.onChanged = [this] { ++changes; };
    }
    void refresh() { RefreshMiscellanea(s, p, PanelWindow{12000, 9000}); }
};

} // namespace

TEST_F(Panel, CrackGrowthLayoutCaptionsAndTexts)
{
    s.materialData.lawName = "Paris";
    s.analysisOptions.loadingOptionTag = "R-R";
    s.analysisOptions.growthMethodTag = "/da";
    s.analysisOptions.meanStressTag = "MSE(+)";
    refresh();
    EXPECT_EQ(changes, 1);
    // The panel fills the lower right quarter of the window, so its origin and its size are both W
    // by H. The picture inside takes 0.96 of W and 0.92 of H, and starts 0.07 of H from the top.
    EXPECT_FLOAT_EQ(p.frameLeft, 6000);
    EXPECT_FLOAT_EQ(p.frameTop, 4500);
    EXPECT_FLOAT_EQ(p.frameWidth, 6000);
    EXPECT_FLOAT_EQ(p.frameHeight, 4500);
    EXPECT_FLOAT_EQ(p.picWidth, 5760);
    EXPECT_FLOAT_EQ(p.picHeight, 4140);
    EXPECT_FLOAT_EQ(p.picLeft, 115.2f);
    EXPECT_FLOAT_EQ(p.picTop, 315);
    EXPECT_FLOAT_EQ(p.picFontSize, 10);

    // Rows from the loading name down lie 0.1 x H = 450 apart: 720, 1170, 1620 and so on. A box
    // follows its label, so the initial crack has its box at 400 + 31 characters x 100 = 3500, and
    // the final crack, whose label is one character shorter, at 3400. The first tag starts where
    // the box before it ends, 3500 + 500 = 4000.
    struct Place { const PanelControl &c; float left, top; };
    const Place places[] = {
        {p.Subj, 400, 281.25f},     {p.Subjt, 1960, 281.25f},     {p.Load, 400, 720},
        {p.Loadt, 1960, 720},       {p.Material, 400, 1170},      {p.Materialt, 1960, 1170},
        {p.CrLO, 400, 1620},        {p.AnalOpt, 400, 2070},       {p.Crack_a[0], 400, 2520},
        {p.Crack_aT[0], 3500, 2520}, {p.Crack_ac[0], 3740, 2520}, {p.Crack_acT, 4440, 2520},
        {p.Crack_a[1], 400, 2970},  {p.Crack_aT[1], 3400, 2970},  {p.Crack_ac[1], 3740, 2970},
        {p.CrackSt, 400, 3420},     {p.Result, 400, 3375},        {p.Crack_distr[0], 4000, 2520},
        {p.Crack_distr[1], 4935, 2520},
    };
    for (const auto &pl : places) {
        EXPECT_FLOAT_EQ(pl.c.left, pl.left) << pl.c.name;
        EXPECT_FLOAT_EQ(pl.c.top, pl.top) << pl.c.name;
    }
    EXPECT_EQ(p.Subjt.text, "Bracket");
    EXPECT_EQ(p.Loadt.text, "???");
    EXPECT_EQ(p.CrLO.text, "Crack Loading:       Linear (1.0,1.0)");
    // The growth method tag brings its own slash, while the slashes before the loading tag and the
    // mean stress tag are added when the line is put together.
    EXPECT_EQ(p.AnalOpt.text, "Analysis Option:      Paris/R-R/da/MSE(+)");
    EXPECT_EQ(p.Crack_a[0].text, "Initial Crack:     ai  [mm] =  ");
    EXPECT_EQ(p.Crack_aT[0].text, "0.5");
    EXPECT_FLOAT_EQ(p.Crack_aT[0].width, 500);   // (3 + 2) x 100
    EXPECT_EQ(p.Crack_ac[0].text, "a/c =  ");
    EXPECT_EQ(p.Crack_acT.text, "0.5");
    EXPECT_EQ(p.Crack_a[1].text, "Final Crack:      af  [mm] =  ");
    EXPECT_EQ(p.Crack_aT[1].text, "8.0");
    EXPECT_FLOAT_EQ(p.Crack_aT[1].width, 440);   // (3 + 1) x 110
    EXPECT_EQ(p.CrackSt.text, "Step:                da  [mm] =  ");
    EXPECT_EQ(p.Crack_a[1].pointer, PanelPointer::Crosshair);
    EXPECT_EQ(p.Crack_a[1].toolTip, "Right click to change the target");
    // The designer captions of the three names stay.
    EXPECT_EQ(p.Subj.text, "SUBJECT:       ");
    EXPECT_EQ(p.Load.text, "Loading Data:      ");
    EXPECT_EQ(p.Material.text, "Material Data:      ");
}

// The three factors act on different things: the first stretches horizontal positions, the second
// divides the top of the picture, and the third enlarges the font and the box widths. The top
// comes to 0.07 x 5400 / 1.2 = 315, the same as in the unscaled window.
TEST_F(Panel, LayoutFactorsMoveTheBoxesAndTheTagRoom)
{
    s.layoutScale = {1.6f, 1.2f, 1.25f};
    s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    RefreshMiscellanea(s, p, PanelWindow{19200, 10800});
    // W = 9600, H = 5400, L = 640.
    EXPECT_FLOAT_EQ(p.picTop, 0.07f * 5400 / 1.2f);
    EXPECT_FLOAT_EQ(p.picFontSize, 12.5f);
    EXPECT_FLOAT_EQ(p.Subjt.left, 640 + 1560 * 1.6f);
    // The second term is the room for the tag behind the initial crack. A probabilistic analysis
    // adds 200 before scaling, which gives 640 + 5344 + 320 = 6304; the deterministic layout has
    // no such term.
    EXPECT_FLOAT_EQ(p.Crack_ac[0].left, 640 + 3340 * 1.6f + 200 * 1.6f);
    EXPECT_FLOAT_EQ(p.Crack_ac[1].left, p.Crack_ac[0].left);
    EXPECT_FLOAT_EQ(p.Crack_aT[0].width, 5 * 100 * 1.25f);
    EXPECT_FLOAT_EQ(p.Crack_aT[1].width, 4 * 110 * 1.25f);
}

// Each row gives target, analysis kind, crack form and component class, then what must show. The
// distribution tags need both crack growth and a probabilistic analysis, and the second one also
// needs an elliptical crack whose ratio can be entered. The step row belongs to the Ka diagram,
// which in turn hides the option line.
TEST_F(Panel, VisibilityByTargetKindCrackFormAndClass)
{
    struct Case {
        int T, K, E, G;
        // AnalOpt, CrackSt(T), Crack_a(0), Crack_aT(0)/Crack_a(1)/Crack_aT(1), Crack_ac(0)/Crack_acT,
        // Crack_distr(0), Crack_distr(1), a/c enabled
        bool analOpt, step, a0, boxes, ac, tag0, tag1, acEnabled;
    };
    const int CG = AnalysisTarget::CrackGrowth, TC = AnalysisTarget::TolerableCrack,
              CC = AnalysisTarget::CriticalCrack, KA = AnalysisTarget::KaDiagram;
    const int D = AnalysisKind::Deterministic, P = AnalysisKind::Probabilistic;
    const int PL = GeometryClass::Plate, WJ = GeometryClass::WeldedJoint, EC = GeometryClass::EmbeddedCrack,
              CY = GeometryClass::Cylinder;
    const Case cases[] = {
        {CG, D, 1, PL, true, false, true, true, true, false, false, true},
        {CG, P, 1, PL, true, false, true, true, true, true, true, true},
        {CG, P, 0, PL, true, false, true, true, false, true, false, true},
        {CG, P, 1, WJ, true, false, true, true, true, true, false, false},
        {CG, P, 1, EC, true, false, true, true, true, true, false, false},
        {CG, P, 1, CY, true, false, true, true, true, true, true, true},
        {TC, P, 1, PL, true, false, true, false, true, false, false, true},
        {TC, D, 0, PL, true, false, false, false, false, false, false, true},
        {CC, P, 0, PL, true, false, false, false, false, false, false, true},
        {KA, P, 1, PL, false, true, true, true, true, false, false, true},
        {KA, D, 0, PL, false, true, true, true, false, false, false, true},
    };
    for (const auto &c : cases) {
        model::ProgramState fresh;
        // The state is replaced for each case, but the panel is kept. A control shown by one case
        // must therefore be hidden actively by the next refresh, and could not pass merely because
        // it had never been shown.
        s = fresh;
        // Has to be set again, because the new state has replaced the factors given by the
        // fixture.
        s.layoutScale = {1, 1, 1};
        s.analysisOptions.target = static_cast<model::int16>(c.T);
        s.analysisOptions.analysisKind = static_cast<model::int16>(c.K);
        s.geometry.ellipticalCrack = static_cast<model::int16>(c.E);
        s.geometry.componentClass = static_cast<model::int16>(c.G);
        // What a run showed goes away at every refresh.
        p.Result.visible = p.Crack_ac[1].visible = true;
        p.CrackACR[0].visible = p.CrackACR[1].visible = true;
        refresh();
        SCOPED_TRACE(::testing::Message() << "T " << c.T << " K " << c.K << " E " << c.E << " G " << c.G);
        EXPECT_EQ(p.AnalOpt.visible, c.analOpt);
        EXPECT_EQ(p.CrackSt.visible, c.step);
        EXPECT_EQ(p.CrackStT.visible, c.step);
        EXPECT_EQ(p.Crack_a[0].visible, c.a0);
        EXPECT_EQ(p.Crack_aT[0].visible, c.boxes);
        EXPECT_EQ(p.Crack_a[1].visible, c.boxes);
        EXPECT_EQ(p.Crack_aT[1].visible, c.boxes);
        EXPECT_EQ(p.Crack_ac[0].visible, c.ac);
        EXPECT_EQ(p.Crack_acT.visible, c.ac);
        EXPECT_EQ(p.Crack_distr[0].visible, c.tag0);
        EXPECT_EQ(p.Crack_distr[1].visible, c.tag1);
        // For a crack that is not elliptical the ratio box is hidden, so whether it is enabled is
        // left unchecked.
        if (c.E == 1) {
            EXPECT_EQ(p.Crack_acT.enabled, c.acEnabled);
        }
        EXPECT_FALSE(p.Result.visible);
        EXPECT_FALSE(p.Crack_ac[1].visible);
        // The two labels for the crack size found belong to the targets that look for a size. The
        // refresh must show them there and hide them for the others, whatever they were before.
        const bool sizeTarget = c.T == TC || c.T == CC;
        EXPECT_EQ(p.CrackACR[0].visible, sizeTarget);
        EXPECT_EQ(p.CrackACR[1].visible, sizeTarget);
        // The names always show.
        EXPECT_TRUE(p.Subjt.visible && p.Loadt.visible && p.Materialt.visible && p.CrLO.visible);
    }
}

// With a crack size as the target there is no initial size to enter, so the first crack heading
// serves the aspect ratio. Its ratio label starts right behind the heading: 22 characters put it
// at 400 + 2200, and the probabilistic heading with two more spaces at 400 + 2400.
TEST_F(Panel, SizeTargetsPutTheAspectRatioOnTheFirstRow)
{
    s.analysisOptions.target = AnalysisTarget::TolerableCrack;
    s.analysisOptions.meanStressTag = "MSE(-)";
    // The refresh places this label but does not write its text, so the test supplies one. Its 32
    // characters put the second label at 400 + 3200.
    p.setCaption(p.CrackACR[0], "Acceptable Crack Size:   a [mm] ");
    refresh();
    // Deterministic and elliptical: the shorter heading, the ratio right after it.
    EXPECT_EQ(p.Crack_a[0].text, "Crack Aspect Ratio:   ");
    EXPECT_FLOAT_EQ(p.Crack_ac[0].left, 400 + 2200);
    EXPECT_FLOAT_EQ(p.Crack_acT.left, 400 + 2200 + 700);
    EXPECT_FLOAT_EQ(p.Crack_acT.top, 2520);
    // For a size target the option line holds the mean stress tag alone, without law, loading
    // option or growth method.
    EXPECT_EQ(p.AnalOpt.text, "Analysis Option:      MSE(-)");
    EXPECT_FLOAT_EQ(p.CrackACR[0].left, 400);
    EXPECT_FLOAT_EQ(p.CrackACR[0].top, 3150);
    EXPECT_FLOAT_EQ(p.CrackACR[1].left, 400 + 3200);
    EXPECT_FLOAT_EQ(p.CrackACR[1].width, 1935); // the one fixed-size label

    s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    refresh();
    EXPECT_EQ(p.Crack_a[0].text, "Crack Aspect Ratio:     ");
    EXPECT_FLOAT_EQ(p.Crack_ac[0].left, 400 + 2400);
    // The target cannot be changed by a right click in this layout, so the crosshair set for crack
    // growth has to be taken back.
    EXPECT_EQ(p.Crack_a[1].pointer, PanelPointer::Default);
}

TEST_F(Panel, CrackLoadingLine)
{
    s.crackLoading.name = "???";
    // The values are counted from 1, and the line shows the first and the last one. With a count
    // of 3 the last is value[3], so value[2] does not appear.
    s.crackLoading.count = 3;
    s.crackLoading.value[1] = 1.0;
    s.crackLoading.value[3] = 0.5;
    s.residualStress.name = "weld-rs";
    refresh();
    EXPECT_EQ(p.CrLO.text, "Crack Loading:       ??? (1.0,0.5)");
    s.analysisOptions.residualStress = model::EffectOption::Account;
    refresh();
    EXPECT_EQ(p.CrLO.text, "Crack Loading:       ??? (1.0,0.5) + ReStr: weld-rs");
    EXPECT_FLOAT_EQ(p.CrLO.width, 100.0f * static_cast<float>(p.CrLO.text.size()));
    s.tableEditor.display = model::CrackLoadingDisplay::Table;
    refresh();
    EXPECT_EQ(p.CrLO.text, "Crack Loading:       ??? + ReStr: weld-rs");
    // For these two classes a fixed text replaces the whole line. The residual stress is still
    // switched on from above, and the table display too, but neither shows.
    for (int g : {GeometryClass::WeldedJoint, GeometryClass::StandardSpecimen}) {
        s.geometry.componentClass = static_cast<model::int16>(g);
        refresh();
        EXPECT_EQ(p.CrLO.text, "Specimen Loading:   Tension");
    }
}

// A step of 0 means that none was given, and the refresh then writes a default into the record
// itself. The growth from 0.5 to 10.5 is 10 mm, and the step filled in is 0.5, a twentieth of it.
// A test that wants the default again has to put the step back to 0 first.
TEST_F(Panel, StepDefaultInBothUnitSystems)
{
    s.crack.step = 0;
    s.nominal.initialCrack = 0.5;
    s.crack.finalDepth = 10.5;
    refresh();
    EXPECT_FLOAT_EQ(s.crack.step, 0.5f);
    EXPECT_EQ(p.CrackStT.text, "0.5");
    // A given step stays.
    s.crack.step = 0.25f;
    refresh();
    EXPECT_FLOAT_EQ(s.crack.step, 0.25f);

    s.crack.step = 0;
    // The record stays in millimetres; the unit system changes the shown number and the unit in
    // the captions.
    units::setUnitSystem(s.units, model::UnitSystem::US);
    refresh();
    // 0.5 / 25.4 = 0.019685039... in single precision, "###0.0#####".
    EXPECT_EQ(p.CrackStT.text, "0.019685");
    EXPECT_EQ(p.CrackSt.text, "Step:                da  [in] =  ");
    EXPECT_EQ(p.Crack_a[0].text, "Initial Crack:     ai  [in] =  ");

    // No growth to step over: 0.001 mm, never 0.
    s.crack.step = 0;
    s.crack.finalDepth = s.nominal.initialCrack;
    refresh();
    EXPECT_FLOAT_EQ(s.crack.step, 0.001f);
}

TEST_F(Panel, EllipticalCrackOfAWeldedJointOrEmbeddedCrackHasTheRatioOne)
{
    for (int g : {GeometryClass::WeldedJoint, GeometryClass::EmbeddedCrack}) {
        s.geometry.componentClass = static_cast<model::int16>(g);
        // Has to be set in each pass, as the pass before has left 1.0 in the record. The refresh
        // corrects the stored ratio and not just the text in the box.
        s.nominal.aspectRatio = 0.3;
        refresh();
        EXPECT_FALSE(p.Crack_acT.enabled);
        EXPECT_EQ(p.Crack_acT.text, "1.0");
        EXPECT_EQ(s.nominal.aspectRatio, 1.0);
    }
    s.geometry.componentClass = GeometryClass::Plate;
    // Going back to a plate does not bring the earlier ratio back, so it is entered again. For
    // this class the refresh leaves it alone and enables the box.
    s.nominal.aspectRatio = 0.3;
    refresh();
    EXPECT_TRUE(p.Crack_acT.enabled);
    EXPECT_EQ(s.nominal.aspectRatio, 0.3);
}

// When the run ends at a given life, the row of the final crack size is used for the number of
// cycles. The box grows with its text: 6 characters and one to spare at 110 each make 770.
TEST_F(Panel, FinalLifeRow)
{
    s.runSettings.endCriterion = model::EndCriterion::FinalLife;
    s.runSettings.targetLife = 100000;
    refresh();
    EXPECT_EQ(p.Crack_a[1].text, "Final Life:       Nf  [cyc] =  ");
    EXPECT_EQ(p.Crack_aT[1].text, "100000");
    EXPECT_FLOAT_EQ(p.Crack_aT[1].width, 7 * 110);
    // The final aspect ratio goes to the result row.
    EXPECT_FLOAT_EQ(p.Crack_ac[1].top, 3375);
}

// The option line is hidden for this target, and the crack rows move up by one step of 0.1 x H to
// take its place: the initial crack goes from 0.56 to 0.46 of H.
TEST_F(Panel, KaDiagramMovesTheCrackRowsUp)
{
    s.analysisOptions.target = AnalysisTarget::KaDiagram;
    p.AnalOpt.text = "Analysis Option:      kept";
    refresh();
    EXPECT_FLOAT_EQ(p.Crack_a[0].top, 0.46f * 4500);
    EXPECT_FLOAT_EQ(p.Crack_a[1].top, 0.56f * 4500);
    EXPECT_FLOAT_EQ(p.CrackSt.top, 0.66f * 4500);
    EXPECT_FLOAT_EQ(p.CrackStT.left, 400 + 3300);
    EXPECT_FALSE(p.AnalOpt.visible);
    // The refresh skips the text of the hidden line, so what it said before is still there when
    // another target shows it again.
    EXPECT_EQ(p.AnalOpt.text, "Analysis Option:      kept");
}

TEST_F(Panel, HiddenToolTipsKeepTheCrosshair)
{
    s.uiState.toolTipMode = model::ToolTipMode::Hide;
    refresh();
    EXPECT_EQ(p.Crack_a[1].pointer, PanelPointer::Crosshair);
    EXPECT_EQ(p.Crack_a[1].toolTip, "");
}

// Each name is locked by the source of its own record. Swapping the two sources shows that a
// refresh also unlocks a name that was locked before, and that neither record acts on the other's
// box.
TEST_F(Panel, NamesLockedWhenTheyComeFromADatabase)
{
    s.loadingData.source = model::DataSource::Database;
    s.materialData.source = model::DataSource::Keyboard;
    refresh();
    EXPECT_TRUE(p.Loadt.locked);
    EXPECT_FALSE(p.Materialt.locked);
    s.loadingData.source = model::DataSource::Keyboard;
    s.materialData.source = model::DataSource::Database;
    refresh();
    EXPECT_FALSE(p.Loadt.locked);
    EXPECT_TRUE(p.Materialt.locked);
}

TEST(PanelModel, FindsEveryControlByName)
{
    MiscellaneaPanel p;
    int count = 0;
    p.forEach([&](PanelControl &c) {
        // Comparing addresses also guards against two controls with the same name, since the
        // search could return only one of them and the check would fail for the other.
        EXPECT_EQ(p.find(c.name), &c);
        ++count;
    });
    EXPECT_EQ(p.find("Crack_distr(1)"), &p.Crack_distr[1]);
    EXPECT_EQ(p.find("nothing"), nullptr);
    EXPECT_EQ(p.Subjt.height, 240);
    EXPECT_EQ(p.CrackStT.height, 255);
    EXPECT_EQ(p.Crack_a[0].height, 216);
}
