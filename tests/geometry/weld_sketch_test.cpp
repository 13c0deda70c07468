// The welded-joint sketch: each weld type and crack case on every target and
// surface, its values printed or in the geometry view's boxes, and the Kt and
// Mk coefficients it keeps up to date.
#include "geometry/weld_scf.h"
#include "sketch_fixture.h"

#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::geometry;
using namespace zemlo::geometry::testing;
using model::CrackCase;
using model::DrawTarget;
using model::WeldType;
using platform::DrawOp;
using platform::SurfaceRole;

namespace {

// A sketch already set to a welded joint of the given type. The analysis starts as deterministic,
// so no distribution tag is expected until a test calls probabilistic() before it draws.
struct Weld : Sketch {
    explicit Weld(model::int16 type, model::int16 crackCase = CrackCase::SemiElliptical)
    {
        setClass(model::GeometryClass::WeldedJoint);
        st.displayGeometry.weldType = type;
        st.displayGeometry.crackCase = crackCase;
        st.analysisOptions.analysisKind = model::AnalysisKind::Deterministic;
    }
    void probabilistic() { st.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic; }
};

// The y at which the weld-toe crack of a type is expected; the depth line runs from there to 8
// units less, for a butt weld from 144 to 136. The default serves the gusset. The cruciform joint
// has root cracks at fixed heights and is not looked up here.
double toeHeight(model::int16 type)
{
    switch (type) {
    case WeldType::ButtWeld: return 144;
    case WeldType::CoverPlate: return 145;
    case WeldType::Stiffener: return 138.5;
    default: return 130;
    }
}

// The texts printed on one line (top at y), in order.
std::vector<std::string> lineAt(const std::vector<DrawOp> &ops, double y)
{
    // The texts keep the order in which they were drawn, so comparing the result with a whole
    // vector checks the pieces of a line, their order and that nothing else stands at that height.
    std::vector<std::string> out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text && near(op.y1, y))
            out.push_back(op.text);
    return out;
}

// The crack lines are told from the rest of the sketch by colour alone. Tests compare the count as
// well as the places, so one extra red line fails them.
std::vector<DrawOp> redLines(const std::vector<DrawOp> &ops)
{
    std::vector<DrawOp> out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Line && op.colour == red)
            out.push_back(op);
    return out;
}

// The search has to match the whole text of an op: a printed gusset sketch holds " tg =  10.0",
// and a search for "tg" is still expected to find nothing.
bool printedAnywhere(const std::vector<DrawOp> &ops, const std::string &text) { return findText(ops, text) != nullptr; }

const model::int16 kTypes[] = {WeldType::ButtWeld, WeldType::CoverPlate, WeldType::Stiffener, WeldType::Gusset,
                               WeldType::Cruciform};
// The numbers of the targets also enter the geometry: some letters are expected at an x or y
// shifted by the target's value.
const model::int16 kTargets[] = {DrawTarget::MainWindow, DrawTarget::GeometryView, DrawTarget::ResultDiagram};

} // namespace

TEST(WeldSketch, CoverPlateKtPrintedAndReadBackFromTheViewBox)
{
    // t = 10, tc = 10, s = 6: Kt = 5.798 - 3.539 ln(0.6) / 2.3 = 6.5840...
    Weld k(WeldType::CoverPlate);
    // Drawing is what calculates Kt here: the test sets no factor beforehand and finds it in the
    // state after this call. The line is made of three separate texts, the label, the value and
    // the source mark.
    const auto &main = k.draw(DrawTarget::MainWindow);
    EXPECT_NEAR(k.st.weldGeometry.scf[WeldType::CoverPlate], 6.58399, 1e-4);
    EXPECT_EQ(lineAt(main, 121), (std::vector<std::string>{" Kt = ", "6.58", " (C)"}));
    EXPECT_EQ(lineAt(main, 151), (std::vector<std::string>{" tc =  10.0"}));
    EXPECT_EQ(lineAt(main, 144), (std::vector<std::string>{" s  =  6.0"}));
    const DrawOp *kt = findText(main, " Kt = ");
    ASSERT_TRUE(kt);
    EXPECT_DOUBLE_EQ(kt->x1, 240);
    EXPECT_EQ(kt->font.name, "Microsoft Sans Serif");

    // The view shows the rounded value in its box; the stored factor keeps
    // its digits.
    const float calculated = k.st.weldGeometry.scf[WeldType::CoverPlate];
    // On the screen, the geometry view moves the values into its controls: box 6 holds Kt, boxes 2
    // and 3 hold tc and s. The label " Kt = " must then be absent from the drawing, or it would
    // appear twice.
    const auto &view = k.draw(DrawTarget::GeometryView);
    EXPECT_EQ(k.view.boxText(6), "6.58");
    EXPECT_TRUE(k.view.shown(ViewControl::Box, 6));
    EXPECT_TRUE(k.view.shown(ViewControl::Label, 6));
    EXPECT_EQ(k.st.weldGeometry.scf[WeldType::CoverPlate], calculated);
    EXPECT_NEAR(calculated, 6.58399, 1e-4);
    EXPECT_EQ(k.view.labelText(2), " tc = ");
    EXPECT_EQ(k.view.boxText(2), "10.0");
    EXPECT_EQ(k.view.labelText(3), " s = ");
    EXPECT_EQ(k.view.boxText(3), "6.0");
    EXPECT_FALSE(printedAnywhere(view, " Kt = "));
    const DrawOp *note = findText(view, "SCF:  Calculated");
    ASSERT_TRUE(note);
    EXPECT_DOUBLE_EQ(note->x1, 240);
    EXPECT_DOUBLE_EQ(note->y1, 126);
}

// An entered Kt of three decimals is shown to two and kept to three: the
// view's box text is never read back into the stored factor.
TEST(WeldSketch, LookingAtAnEnteredKtDoesNotRoundIt)
{
    for (const model::int16 type : {WeldType::CoverPlate, WeldType::Stiffener, WeldType::Gusset}) {
        SCOPED_TRACE(type);
        Weld k(type);
        k.st.weldGeometry.scf[type] = 2.345f;
        k.st.weldGeometry.scfSource[type] = " (A)";
        // The box is made to answer with its rounded text. The first draw fills it and the second
        // would pick 2.35 up if the sketch read the box, turning the stored 2.345 into 2.35.
        k.view.boxReadsBack[6] = "2.35";
        k.draw(DrawTarget::GeometryView);
        k.draw(DrawTarget::GeometryView);
        EXPECT_EQ(k.view.boxText(6), "2.35");
        EXPECT_EQ(k.st.weldGeometry.scf[type], 2.345f);
    }
}

TEST(WeldSketch, AnEnteredKtIsShownAsArbitraryAndSurvives)
{
    // Only the exact mark " (C)", with its leading space, makes a factor a calculated one. An
    // empty mark and "(C)" without the space both count as entered, so 3.5 must survive both
    // draws.
    for (const char *source : {" (A)", "", "(C)"}) {
        SCOPED_TRACE(source);
        Weld k(WeldType::Gusset);
        k.st.weldGeometry.scf[WeldType::Gusset] = 3.5f;
        k.st.weldGeometry.scfSource[WeldType::Gusset] = source;
        // The source mark is printed as it is stored. An empty one still gives a text of its own,
        // so the line has three pieces in each case.
        EXPECT_EQ(lineAt(k.draw(DrawTarget::MainWindow), 121), (std::vector<std::string>{" Kt = ", "3.5", source}));
        const auto &view = k.draw(DrawTarget::GeometryView);
        EXPECT_TRUE(printedAnywhere(view, "SCF:  Arbitrary"));
        EXPECT_EQ(k.view.boxText(6), "3.5");
        EXPECT_EQ(k.st.weldGeometry.scf[WeldType::Gusset], 3.5f);
    }
}

TEST(WeldSketch, AProbabilisticKtLineCarriesTheDistributionTag)
{
    Weld k(WeldType::Stiffener);
    k.probabilistic();
    // The tag's wording comes from the view's caption, not from the sketch; three blanks are
    // printed as a separate text to keep it off the source mark.
    k.view.tagCaption = "{LN}";
    // t = 10, s = 6: Kt = 3.963 + 1.621 ln(0.6) / 2.3 = 3.6030, shown 3.6.
    EXPECT_EQ(lineAt(k.draw(DrawTarget::MainWindow), 121),
              (std::vector<std::string>{" Kt = ", "3.6", " (C)", "   ", "{LN}"}));
    EXPECT_FALSE(k.view.tagHidden);

    Weld d(WeldType::Stiffener);
    // The tag starts out visible, so the check below passes only if the deterministic draw itself
    // hides it.
    d.view.tagHidden = false;
    EXPECT_EQ(lineAt(d.draw(DrawTarget::MainWindow), 121), (std::vector<std::string>{" Kt = ", "3.6", " (C)"}));
    EXPECT_TRUE(d.view.tagHidden);
}

TEST(WeldSketch, TheDistributionTagFollowsTheLastBoxInTheView)
{
    // The box the tag must follow. Types with a Kt end at box 6; the butt weld and the cruciform
    // joint have no Kt, and their last box is 2.
    struct Case {
        model::int16 type;
        int box;
    };
    for (const Case &c : {Case{WeldType::ButtWeld, 2}, Case{WeldType::CoverPlate, 6}, Case{WeldType::Stiffener, 6},
                          Case{WeldType::Gusset, 6}, Case{WeldType::Cruciform, 2}}) {
        SCOPED_TRACE(c.type);
        Weld k(c.type);
        k.probabilistic();
        // A font factor other than 1 shows that the gap is scaled: 2 x 1.5 = 3, which puts the tag
        // at x = 283.
        k.st.layoutScale.font = 1.5f;
        // The top is set before the draw, because the tag takes its y from the box it follows.
        k.view.setControlTop(ViewControl::Box, c.box, 147);
        k.draw(DrawTarget::GeometryView);
        EXPECT_FALSE(k.view.tagHidden);
        ASSERT_EQ(k.view.tagPlace.size(), 2u);
        // The boxes stand at 260 and are 20 wide; the gap is 2 x the font factor.
        EXPECT_DOUBLE_EQ(k.view.tagPlace[0], 260 + 20 + 3);
        EXPECT_DOUBLE_EQ(k.view.tagPlace[1], 147);
        // Deterministic: hidden; the Kt box still places it, the others not.
        Weld d(c.type);
        d.draw(DrawTarget::GeometryView);
        EXPECT_TRUE(d.view.tagHidden);
        // An empty place means the tag was never moved. That holds for the two types whose last
        // box is 2, while a Kt box places the tag even when it stays hidden.
        EXPECT_EQ(d.view.tagPlace.empty(), c.box == 2);
    }
}

TEST(WeldSketch, ValuesPrintedOnlyWhereThePartOfTheTargetAndSurfaceAllows)
{
    // Rows of the first value line by type; "printed" for each (target, surface).
    struct Case {
        model::int16 type;
        std::string first;
    };
    const Case cases[] = {{WeldType::ButtWeld, "30.0 deg"},
                          {WeldType::CoverPlate, " tc =  10.0"},
                          {WeldType::Stiffener, " s  =  6.0"},
                          {WeldType::Gusset, " tg =  10.0"},
                          {WeldType::Cruciform, " s  =  6.0"}};
    for (const Case &c : cases) {
        // These two types print their values on paper for each of the three targets, while the
        // other three types leave them out of a result diagram.
        const bool wide = c.type == WeldType::Gusset || c.type == WeldType::Cruciform;
        for (model::int16 target : kTargets)
            for (SurfaceRole role : {SurfaceRole::Screen, SurfaceRole::Printer, SurfaceRole::PageImage}) {
                SCOPED_TRACE(::testing::Message() << c.type << " target " << target << " role " << int(role));
                Weld k(c.type);
                const auto &ops = k.draw(target, role);
                // A page image counts as paper here, just as the printer does.
                const bool paper = role != SurfaceRole::Screen;
                // The main window prints on each surface. A cover plate on the printer also prints
                // in the geometry view but not in the result diagram; a gusset on the printer
                // prints in both, and on the screen in neither.
                const bool expected = target == DrawTarget::MainWindow ||
                                      (wide ? paper : (paper && target != DrawTarget::ResultDiagram));
                EXPECT_EQ(printedAnywhere(ops, c.first), expected);
                // Boxes stand in for printed values, so a value is never shown both ways. They are
                // expected just for the geometry view on the screen; on paper the same target
                // prints and box 2 stays hidden.
                const bool boxes = target == DrawTarget::GeometryView && !expected;
                EXPECT_EQ(k.view.shown(ViewControl::Box, 2), boxes);
            }
    }
}

TEST(WeldSketch, GussetValuesOnAPrintedResultDiagram)
{
    Weld k(WeldType::Gusset);
    const auto &ops = k.draw(DrawTarget::ResultDiagram, SurfaceRole::Printer);
    // The value lines are 7 units apart, from 151 down to 130, and the Kt line stands apart at
    // 121, the same height as for the types with fewer values.
    EXPECT_EQ(lineAt(ops, 151), (std::vector<std::string>{" tg =  10.0"}));
    EXPECT_EQ(lineAt(ops, 144), (std::vector<std::string>{" l  =   100.0"}));
    EXPECT_EQ(lineAt(ops, 137), (std::vector<std::string>{" h  =  50.0"}));
    EXPECT_EQ(lineAt(ops, 130), (std::vector<std::string>{" r  =   1.0"}));
    // t = 10, W = 100, tg = 10, h = 50, l = 100, r = 1: Kt = 2.459, shown 2.46.
    EXPECT_EQ(lineAt(ops, 121), (std::vector<std::string>{" Kt = ", "2.46", " (C)"}));
    // The dimension letters are not drawn in a result diagram.
    EXPECT_FALSE(printedAnywhere(ops, "tg"));
}

TEST(WeldSketch, ButtWeldAngleInTheSymbolFont)
{
    Weld k(WeldType::ButtWeld);
    const auto &ops = k.draw(DrawTarget::MainWindow);
    // The label and its value are separate texts because they need different fonts: in "Symbol"
    // the letter Q appears as a capital theta, and the digits and "deg" would turn into Greek
    // letters as well.
    const DrawOp *q = findText(ops, " Q =  ");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->font.name, "Symbol");
    EXPECT_DOUBLE_EQ(q->x1, 240);
    EXPECT_DOUBLE_EQ(q->y1, 151);
    const DrawOp *angle = findText(ops, "30.0 deg");
    ASSERT_TRUE(angle);
    EXPECT_EQ(angle->font.name, "Microsoft Sans Serif");
    const DrawOp *mark = findText(ops, "Q");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->font.name, "Symbol");
    EXPECT_DOUBLE_EQ(mark->x1, 200);
    // The font left on the surface when the sketch is done, which is neither of the two used for
    // the value line.
    EXPECT_EQ(k.surface->font.name, "Arial");
}

TEST(WeldSketch, ViewLabelFonts)
{
    // The butt weld's label is " Q = " in "Symbol"; the next draw of any
    // other type never shows its label in "Symbol".
    Weld k(WeldType::ButtWeld);
    k.draw(DrawTarget::GeometryView);
    EXPECT_EQ(k.view.labelText(2), " Q = ");
    EXPECT_EQ(k.view.fontOf(ViewControl::Label, 2), "Symbol");
    EXPECT_EQ(k.view.boxText(2), "30.0 ");
    // Each type is drawn straight after a butt weld, so label 2 is in "Symbol" every time the draw
    // begins. A type that set only the text of the label would inherit that font.
    for (model::int16 type : {WeldType::CoverPlate, WeldType::Stiffener, WeldType::Gusset, WeldType::Cruciform}) {
        SCOPED_TRACE(type);
        k.st.displayGeometry.weldType = type;
        k.draw(DrawTarget::GeometryView);
        EXPECT_EQ(k.view.fontOf(ViewControl::Label, 2), "Microsoft Sans Serif");
        // Goes back to the butt weld to put "Symbol" into the label again for the next type.
        k.st.displayGeometry.weldType = WeldType::ButtWeld;
        k.draw(DrawTarget::GeometryView);
    }
    k.st.displayGeometry.weldType = WeldType::Cruciform;
    k.draw(DrawTarget::GeometryView);
    EXPECT_EQ(k.view.labelText(2), " s = ");
    // Box 6 was shown by the weld-toe types drawn earlier in this same view, so a type without Kt
    // has to end up with it hidden.
    EXPECT_FALSE(k.view.shown(ViewControl::Box, 6));
}

TEST(WeldSketch, GussetBoxesInTheView)
{
    Weld k(WeldType::Gusset);
    k.draw(DrawTarget::GeometryView);
    const std::pair<std::string, std::string> expected[] = {
        {" tg = ", "10.0"}, {" l = ", "100.0"}, {" h = ", "50.0"}, {" r = ", "1.0"}};
    // Pair i belongs to the label and box numbered i + 2, so the four dimensions fill controls 2
    // to 5 and Kt follows in box 6.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(k.view.labelText(i + 2), expected[i].first);
        EXPECT_EQ(k.view.boxText(i + 2), expected[i].second);
        EXPECT_TRUE(k.view.shown(ViewControl::Label, i + 2));
    }
    EXPECT_EQ(k.view.boxText(6), "2.46");
}

TEST(WeldSketch, TheToeCrackStandsAtTheToeHeightOfEachType)
{
    // The cruciform joint is left out because its cracks start at the root and not at the toe.
    for (model::int16 type : {WeldType::ButtWeld, WeldType::CoverPlate, WeldType::Stiffener, WeldType::Gusset})
        for (model::int16 kase : {CrackCase::SemiElliptical, CrackCase::Edge})
            for (model::int16 target : {DrawTarget::MainWindow, DrawTarget::GeometryView}) {
                SCOPED_TRACE(::testing::Message() << type << " case " << kase << " target " << target);
                Weld k(type, kase);
                const auto &ops = k.draw(target);
                const double y0 = toeHeight(type);
                const DrawOp *a = findText(ops, "a");
                ASSERT_TRUE(a);
                // The letter moves right and down by the target's number, so the expected place is
                // worked out from the target instead of being listed for each one.
                EXPECT_DOUBLE_EQ(a->x1, 188 + target);
                EXPECT_DOUBLE_EQ(a->y1, y0 - 1 - target);
                // This vertical line shows the depth and is not red: the red lines counted below
                // are all horizontal.
                EXPECT_TRUE(findLine(ops, 188, y0, 188, y0 - 8));
                const auto cracks = redLines(ops);
                // A semi-elliptical crack has two short dashes at the toe and a line from 77 to 96
                // in the other view, inside a box one unit wider at each end. An edge crack runs
                // from 31 to 139 there, with one dash from 189 to 194, and has no length 2c to
                // mark.
                if (kase == CrackCase::SemiElliptical) {
                    ASSERT_EQ(cracks.size(), 3u);
                    EXPECT_TRUE(findLine(cracks, 188, y0, 190, y0));
                    EXPECT_TRUE(findLine(cracks, 193, y0, 195, y0));
                    EXPECT_TRUE(findLine(cracks, 77, y0, 96, y0));
                    EXPECT_TRUE(findBox(ops, 76, y0 - 8, 97, y0));
                    const DrawOp *c2 = findText(ops, "2c");
                    ASSERT_TRUE(c2);
                    EXPECT_DOUBLE_EQ(c2->x1, 82);
                } else {
                    ASSERT_EQ(cracks.size(), 2u);
                    EXPECT_TRUE(findLine(cracks, 31, y0, 139, y0));
                    EXPECT_TRUE(findLine(cracks, 189, y0, 194, y0));
                    EXPECT_FALSE(printedAnywhere(ops, "2c"));
                }
            }
}

TEST(WeldSketch, ResultDiagramDrawsNoDimensionsAndTheButtWeldNoCrack)
{
    Weld butt(WeldType::ButtWeld);
    const auto &ops = butt.draw(DrawTarget::ResultDiagram);
    EXPECT_TRUE(redLines(ops).empty());
    EXPECT_FALSE(printedAnywhere(ops, "Q"));
    EXPECT_FALSE(findLine(ops, 195, 144.2, 207, 154));
    // The bead row, the disc and its outline arc.
    const auto circles = ofKind(ops, DrawOp::Kind::Circle);
    const DrawOp *disc = nullptr, *outline = nullptr;
    // The row of beads consists of circles too, so the disc and its outline are picked out by
    // centre and radius. The tolerance in near() absorbs rounding in the coordinates.
    for (const DrawOp &c : circles) {
        if (near(c.x1, 191) && near(c.y1, 147.5) && near(c.r, 6.5))
            disc = &c;
        if (near(c.x1, 192.3) && near(c.y1, 147.2) && near(c.r, 5.5))
            outline = &c;
    }
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->fillStyle, platform::FillStyle::Solid);
    EXPECT_EQ(disc->fillColour, lightGrey);
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->arc);
    // The start angle is larger than the end angle, and the order matters: swapping the two would
    // describe the other part of the circle.
    EXPECT_NEAR(outline->start, 5.15, 1e-9);
    EXPECT_NEAR(outline->end, 1.15, 1e-9);
    // With no dimension letters to draw, the surface ends with the text font; the same weld in the
    // main window leaves "Arial".
    EXPECT_EQ(butt.surface->font.name, "Microsoft Sans Serif");

    // Weld-toe joints keep their toe crack in a result diagram, without "a" or "2c".
    Weld cover(WeldType::CoverPlate);
    const auto &c = cover.draw(DrawTarget::ResultDiagram);
    // Three is the full count of a semi-elliptical toe crack, so the result diagram drops the
    // letters but none of the crack lines.
    EXPECT_EQ(redLines(c).size(), 3u);
    EXPECT_FALSE(printedAnywhere(c, "a"));
    EXPECT_FALSE(printedAnywhere(c, "2c"));
    EXPECT_FALSE(printedAnywhere(c, "tc"));
}

TEST(WeldSketch, CruciformRootCracksInEveryTargetAndNoKt)
{
    for (model::int16 target : kTargets)
        for (SurfaceRole role : {SurfaceRole::Screen, SurfaceRole::Printer}) {
            SCOPED_TRACE(::testing::Message() << target << " role " << int(role));
            Weld k(WeldType::Cruciform);
            // Even a probabilistic analysis, which adds a tag to the Kt line of other types, must
            // not bring a Kt line to this one.
            k.probabilistic();
            const auto &ops = k.draw(target, role);
            const auto cracks = redLines(ops);
            ASSERT_EQ(cracks.size(), 2u);
            // Both cracks are drawn from right to left, from x = 194 to 178, at the two heights
            // 143.5 and 149.5. No toe crack is added, which the count of two confirms.
            EXPECT_TRUE(findLine(cracks, 194, 143.5, 178, 143.5));
            EXPECT_TRUE(findLine(cracks, 194, 149.5, 178, 149.5));
            EXPECT_EQ(cracks[0].drawWidth, role == SurfaceRole::Printer ? 4 : 2);
            EXPECT_FALSE(printedAnywhere(ops, "a"));
            EXPECT_FALSE(printedAnywhere(ops, "2c"));
            EXPECT_FALSE(printedAnywhere(ops, " Kt = "));
            EXPECT_FALSE(k.view.shown(ViewControl::Box, 6));
            const DrawOp *a2 = findText(ops, "2a");
            if (target == DrawTarget::ResultDiagram) {
                EXPECT_FALSE(a2);
            } else {
                ASSERT_TRUE(a2);
                // Here only x shifts with the target; the height stays at 141, unlike the "a" of a
                // toe crack.
                EXPECT_DOUBLE_EQ(a2->x1, 181 + target);
                EXPECT_DOUBLE_EQ(a2->y1, 141);
            }
        }
}

TEST(WeldSketch, PrinterLineWidths)
{
    struct Case {
        SurfaceRole role;
        // Expected widths of the bead's outline arc, of the short dash at the toe and of the long
        // crack line in the other view.
        int arc, depth, crack;
    };
    // Only the printer gets thicker lines. A page image is treated as paper when values are
    // printed, but it keeps the widths of the screen.
    for (const Case &c : {Case{SurfaceRole::Printer, 3, 2, 4}, Case{SurfaceRole::Screen, 1, 1, 2},
                          Case{SurfaceRole::PageImage, 1, 1, 2}}) {
        SCOPED_TRACE(int(c.role));
        Weld k(WeldType::ButtWeld);
        const auto &ops = k.draw(DrawTarget::MainWindow, c.role);
        for (const DrawOp &op : ofKind(ops, DrawOp::Kind::Circle)) {
            // The x of the centre singles out the outline arc from the other circles of the bead.
            if (op.arc && near(op.x1, 192.3)) {
                EXPECT_EQ(op.drawWidth, c.arc);
            }
        }
        const auto cracks = redLines(ops);
        ASSERT_EQ(cracks.size(), 3u);
        EXPECT_EQ(findLine(cracks, 188, 144, 190, 144)->drawWidth, c.depth);
        EXPECT_EQ(findLine(cracks, 77, 144, 96, 144)->drawWidth, c.crack);
        // The long crack line sets the width last, so the whole sketch ends with 2 on the screen
        // and 4 on the printer.
        EXPECT_EQ(k.surface->drawWidth, c.crack); // the surface keeps it
    }
}

TEST(WeldSketch, FilletsAreHundredLinesSteppedInSinglePrecision)
{
    Weld k(WeldType::CoverPlate);
    const auto &ops = k.draw(DrawTarget::MainWindow);
    std::vector<DrawOp> fillet;
    // Picks the lines from (195, y1) to (x2, 150) that fill the triangle under the cover plate's
    // edge. The upper limit is 150.1 and not 150 because the last y1 ends slightly above 150.
    for (const DrawOp &op : ofKind(ops, DrawOp::Kind::Line))
        if (op.colour == darkGrey && near(op.x1, 195) && near(op.y2, 150) && op.y1 > 145 && op.y1 < 150.1)
            fillet.push_back(op);
    ASSERT_EQ(fillet.size(), 100u);
    // Repeats the stepping in float on purpose: 0.1f is not exactly a tenth, and after a hundred
    // additions the error shows. Multiplying, or adding in double, would give another last value
    // and fail the exact comparisons below.
    float e = 0.0f;
    for (int i = 0; i < 100; ++i)
        e += 0.1f;
    EXPECT_NE(static_cast<double>(e), 10.0);
    // The lines shrink towards the corner (195, 150). The first ends at x = 204.9 and starts at y
    // = 145.05; the last has e near 10, so both of its ends lie almost on that corner. The height
    // grows at half the rate of the width.
    EXPECT_DOUBLE_EQ(fillet.back().x2, 205 - static_cast<double>(e));
    EXPECT_DOUBLE_EQ(fillet.back().y1, 145 + static_cast<double>(e) / 2);
    EXPECT_DOUBLE_EQ(fillet.front().x2, 205 - static_cast<double>(0.1f));
}

TEST(WeldSketch, AttachmentsOfEachType)
{
    struct Case {
        model::int16 type;
        // Each entry is x1, y1, x2, y2 of two opposite corners, not sorted: the hollow box of the
        // cruciform joint goes from y = 143.4 down to 136. Hollow boxes are checked for their
        // place and lack of fill, not for colour.
        std::vector<std::array<double, 4>> filled, hollow;
    };
    const Case cases[] = {
        {WeldType::CoverPlate, {{195, 150, 207, 175}}, {{40, 150, 130, 175}}},
        {WeldType::Stiffener, {{30, 144, 140, 149}, {195, 144, 213, 149}}, {}},
        {WeldType::Gusset, {{77, 136, 96, 159}, {195, 136, 215, 160}}, {}},
        {WeldType::Cruciform, {{177, 117, 195, 144}, {177, 149, 195, 175}, {157, 144, 215, 149}, {30, 144, 140, 149}},
         {{178, 143.4, 194, 136}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        Weld k(c.type);
        const auto &ops = k.draw(DrawTarget::MainWindow);
        for (const auto &b : c.filled) {
            const DrawOp *box = findBox(ops, b[0], b[1], b[2], b[3]);
            ASSERT_TRUE(box) << b[0] << "," << b[1];
            EXPECT_EQ(box->fillStyle, platform::FillStyle::Solid);
            EXPECT_EQ(box->fillColour, lightGrey);
            EXPECT_EQ(box->colour, darkGrey);
        }
        for (const auto &b : c.hollow) {
            const DrawOp *box = findBox(ops, b[0], b[1], b[2], b[3]);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->fillStyle, platform::FillStyle::Transparent);
        }
    }
}

TEST(WeldSketch, TitleOnlyInTheGeometryView)
{
    Weld k(WeldType::Stiffener, CrackCase::Edge);
    // The title takes the type's name from the state, so the test supplies the names it expects to
    // read back.
    k.st.geometryNames.weldUpper[WeldType::Stiffener] = "STIFFENER";
    k.st.geometryNames.weldUpper[WeldType::Cruciform] = "CRUCIFORM JOINT";
    EXPECT_EQ(lineAt(k.draw(DrawTarget::GeometryView), 190),
              (std::vector<std::string>{">> ", "STIFFENER", " - ", "EDGE", " CRACK", " <<"}));
    EXPECT_TRUE(lineAt(k.draw(DrawTarget::MainWindow), 190).empty());
    // The crack case is still the edge crack, yet the cruciform title must leave it out, together
    // with the dash before it.
    k.st.displayGeometry.weldType = WeldType::Cruciform;
    EXPECT_EQ(lineAt(k.draw(DrawTarget::GeometryView), 190),
              (std::vector<std::string>{">> ", "CRUCIFORM JOINT", " <<"}));
}

TEST(WeldSketch, MkCoefficientsOfTheWeldToeTypeDrawnLast)
{
    // The pairs of the three weld-toe types; a butt weld or a cruciform joint
    // leaves the pair of the type drawn before.
    struct Pair {
        model::int16 type;
        float exponent, divisor;
    };
    Weld k(WeldType::CoverPlate);
    for (const Pair &p : {Pair{WeldType::CoverPlate, 0.1473f, 0.4348f}, Pair{WeldType::Stiffener, 0.3602f, 0.2487f},
                          Pair{WeldType::Gusset, 1.158f, 0.6051f}})
        for (model::int16 target : kTargets) {
            SCOPED_TRACE(::testing::Message() << p.type << " target " << target);
            // Clears the pair first, so the values checked below can only come from the draw that
            // follows and not from an earlier target.
            k.st.weldToeMk = {};
            k.st.displayGeometry.weldType = p.type;
            // The result diagram is drawn on the printer and the others on the screen, which shows
            // that the pair is set on either surface.
            k.draw(target, target == DrawTarget::ResultDiagram ? SurfaceRole::Printer : SurfaceRole::Screen);
            EXPECT_EQ(k.st.weldToeMk.exponent, p.exponent);
            EXPECT_EQ(k.st.weldToeMk.divisor, p.divisor);
            // These types draw after the weld-toe type in the same state and must touch neither
            // the pair nor their own stored factor, which is read just before the draw for
            // comparison.
            for (model::int16 other : {WeldType::ButtWeld, WeldType::Cruciform}) {
                k.st.displayGeometry.weldType = other;
                const float kt = k.st.weldGeometry.scf[other];
                k.draw(target);
                EXPECT_EQ(k.st.weldToeMk.exponent, p.exponent);
                EXPECT_EQ(k.st.weldToeMk.divisor, p.divisor);
                EXPECT_EQ(k.st.weldGeometry.scf[other], kt);
            }
        }
}

TEST(WeldSketch, EveryTypeCaseAndTargetDrawsOnEverySurface)
{
    // A smoke table: each combination draws, ends with no fill, and draws
    // its crack lines in red only.
    for (model::int16 type : kTypes)
        for (model::int16 kase : {CrackCase::SemiElliptical, CrackCase::Edge})
            for (model::int16 target : kTargets)
                for (SurfaceRole role : {SurfaceRole::Screen, SurfaceRole::Printer, SurfaceRole::PageImage}) {
                    SCOPED_TRACE(::testing::Message() << type << "/" << kase << "/" << target << "/" << int(role));
                    Weld k(type, kase);
                    const auto &ops = k.draw(target, role);
                    // The fill belongs to the surface and outlasts the sketch, so a solid fill
                    // left behind would also fill the next shape drawn there.
                    EXPECT_EQ(k.surface->fillStyle, platform::FillStyle::Transparent);
                    // A butt weld in a result diagram is the one pairing without a crack. Of the
                    // 90 combinations, 6 must have no red line, two crack cases on three surfaces,
                    // and the other 84 must have at least one.
                    const bool crackExpected = !(type == WeldType::ButtWeld && target == DrawTarget::ResultDiagram);
                    EXPECT_EQ(!redLines(ops).empty(), crackExpected);
                }
}
