// The plate, welded-joint and embedded-crack sketches.
#include "sketch_fixture.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace zemlo;
using namespace zemlo::geometry;
using namespace zemlo::geometry::testing;
using model::CrackCase;
using model::DrawTarget;
using platform::DrawOp;
using platform::DrawStyle;
using platform::SurfaceRole;

namespace {

// The texts printed on the title line (y = 190), in order, and where the line starts.
std::vector<std::string> titleOf(const std::vector<DrawOp> &ops, double *startX = nullptr)
{
    // An empty text still counts as a title part: the cases below expect "" between "  CRACK " and
    // " <<" when an edge crack has no constraint to name.
    std::vector<std::string> out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text && near(op.y1, 190)) {
            // Only the first title text sets the start, and only if the caller asked for it. With
            // no title at all, *startX keeps the value the caller gave it, so callers set it
            // beforehand.
            if (out.empty() && startX)
                *startX = op.x1;
            out.push_back(op.text);
        }
    return out;
}

// The texts of the notes: printed in the load colour.
std::vector<std::string> noteOf(const std::vector<DrawOp> &ops)
{
    std::vector<std::string> out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text && op.colour == magenta)
            out.push_back(op.text);
    return out;
}

// Picks by colour and keeps the drawing order. Boxes are a separate kind of operation, so an
// outline in the same colour is not returned here.
std::vector<DrawOp> linesIn(const std::vector<DrawOp> &ops, int colour)
{
    std::vector<DrawOp> out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Line && op.colour == colour)
            out.push_back(op);
    return out;
}

} // namespace

// Draws each case on three targets with a fresh Sketch each time. The constraint line must not
// depend on the target, while the title must appear in the geometry view alone.
TEST(PlateSketch, TheEdgeConstraintAndTheTitleOfAnEdgeCrack)
{
    struct Case {
        const char *name;
        model::int16 cls, cornerPlane, edgeSupport;
        double lineX; // 0: no constraint line
        double titleX;
        std::vector<std::string> title;
    };
    const std::vector<std::string> none;
    // The line is expected only for class 1 with corner plane 1 and support 1 or 2. It stands just
    // outside the plate, which spans x 30 to 140: at 28 in front and at 143 behind. Where the
    // constraint is named the title is longer and starts at 80 instead of 100, so lineX and titleX
    // change together.
    const Case cases[] = {
        {"free edges", 1, 1, 0, 0, 100, {">> ", "PLATE", "  -  ", "EDGE", "  CRACK ", "", " <<"}},
        {"front, weight function", 1, 1, 1, 28, 80,
         {">> ", "PLATE", "  -  ", "EDGE", "  CRACK ", "- FRONT EDGE CONSTRAINED", " <<"}},
        {"back, weight function", 1, 1, 2, 143, 80,
         {">> ", "PLATE", "  -  ", "EDGE", "  CRACK ", "- BACK EDGE CONSTRAINED", " <<"}},
        {"front, K-table", 1, 2, 1, 0, 100, {">> ", "PLATE", "  -  ", "EDGE", "  CRACK ", "", " <<"}},
        {"support out of its table", 1, 1, 5, 0, 100, {">> ", "PLATE", "  -  ", "EDGE", "  CRACK ", "", " <<"}},
        // A welded joint: no constraint line; the title is the weld's own.
        {"welded edge crack, stale support", 2, 1, 1, 0, 100, {">> ", "BUTT WELD", " - ", "EDGE", " CRACK", " <<"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (model::int16 target : {DrawTarget::MainWindow, DrawTarget::GeometryView, DrawTarget::ResultDiagram}) {
            SCOPED_TRACE(target);
            Sketch k;
            k.setPlate(CrackCase::Edge, c.cornerPlane, c.edgeSupport);
            // The class is set after setPlate so that the case's own class is the last one
            // written, which the welded case needs.
            k.setClass(c.cls);
            // Set for the plain plate cases too, which shows that a weld type left in the state
            // does not change a plate's title.
            k.st.displayGeometry.weldType = model::WeldType::ButtWeld;
            const auto &ops = k.draw(target);
            const auto black = linesIn(ops, 0);
            std::vector<DrawOp> vertical;
            // Both the position and the direction count: the line has to run from y 117 up to 175,
            // the full height of the plate. The same line drawn downward would not be collected.
            for (const DrawOp &op : black)
                if (near(op.x1, op.x2) && near(op.y1, 117) && near(op.y2, 175))
                    vertical.push_back(op);
            if (c.lineX == 0) {
                EXPECT_TRUE(vertical.empty());
            } else {
                ASSERT_EQ(vertical.size(), 1u);
                EXPECT_DOUBLE_EQ(vertical[0].x1, c.lineX);
                EXPECT_EQ(vertical[0].drawStyle, DrawStyle::Dash);
                EXPECT_EQ(vertical[0].drawWidth, 2);
            }
            // No case starts its title at -1, so a start that was never written cannot pass for a
            // right one.
            double x = -1;
            const auto title = titleOf(ops, &x);
            if (target == DrawTarget::GeometryView) {
                EXPECT_EQ(title, c.title);
                if (!c.title.empty()) {
                    EXPECT_DOUBLE_EQ(x, c.titleX);
                }
            } else {
                EXPECT_TRUE(title.empty());
            }
        }
    }
}

// Compares the whole list of magenta texts, so a missing, extra or reordered line fails. It also
// counts how often the view is asked about the weight function: once for an edge crack, not at all
// for the other crack cases.
TEST(PlateSketch, NotesOfTheGeometryView)
{
    // Shared by three cases: the edge crack with a weight function and the double edge crack with
    // either choice.
    const std::vector<std::string> stressAlongWidth{"Note! ", "1.Required stress distribution",
                                                    "along plate width, W,", "starting at crack origin.",
                                                    "2.Mission stress defined", "at crack origin."};
    struct Case {
        const char *name;
        model::int16 crackCase, cornerPlane;
        // The answer the view will give. It matters only where asked is 1: the second double edge
        // case sets it to false, yet still expects the stress note and no question.
        bool weightFunction;
        std::vector<std::string> note;
        int asked; // times chk_corn(0) is read
    };
    // Texts are compared exactly, so spaces matter: the header is "Note! " with a trailing space
    // in most cases, but "Note!" for the two corner cases.
    const Case cases[] = {
        {"semi-elliptical", CrackCase::SemiElliptical, 1, true,
         {"Note! ", "1.Required stress distribution", "along plate thickness, t,", "starting at crack origin."}, 0},
        {"central", CrackCase::Central, 1, true,
         {"Note! ", "1.Required stress distribution", "along plate width, W,", "starting at crack centre.",
          "2.Mission stress defined", "at crack centre."},
         0},
        {"edge, weight function", CrackCase::Edge, 1, true, stressAlongWidth, 1},
        {"edge, K-table", CrackCase::Edge, 2, false,
         {"Note! ", "1.Required SIF distribution", "along plate width, W,", "starting at crack origin."}, 1},
        {"double edge, first choice", CrackCase::DoubleEdge, 1, true, stressAlongWidth, 0},
        {"double edge, second choice", CrackCase::DoubleEdge, 2, false, stressAlongWidth, 0},
        {"corner out of plane", CrackCase::Corner, 1, true,
         {"Note!", "1.Required stress distribution", "along plate thickness, t,", "starting at crack origin.",
          "2.Mission stress defined", "at crack origin."},
         0},
        {"corner in plane", CrackCase::Corner, 2, true,
         {"Note!", "1.Required stress distribution", "along plate width, W,", "starting at crack origin.",
          "2.Mission stress defined", "at crack origin."},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Sketch k;
        // A scale other than 1 shows where the one point is taken off. The header is 9 * 1.25 =
        // 11.25 and the lines are 11.25 - 1 = 10.25; scaling a size of 8 would give 10 and fail.
        k.st.layoutScale.font = 1.25f;
        k.setPlate(c.crackCase, c.cornerPlane);
        k.view.weightFunction = c.weightFunction;
        const auto &ops = k.draw(DrawTarget::GeometryView);
        EXPECT_EQ(noteOf(ops), c.note);
        EXPECT_EQ(k.view.weightFunctionAsked, c.asked);
        // The header at (240, 150) in the letters' size, the lines one point
        // smaller at x = 240 one below the other; black and the size again after.
        const DrawOp *header = findText(ops, c.note[0]);
        ASSERT_NE(header, nullptr);
        EXPECT_DOUBLE_EQ(header->x1, 240);
        EXPECT_DOUBLE_EQ(header->y1, 150);
        EXPECT_FLOAT_EQ(static_cast<float>(header->font.size), 9 * 1.25f);
        const DrawOp *second = findText(ops, c.note[1]);
        EXPECT_DOUBLE_EQ(second->x1, 240);
        EXPECT_LT(second->y1, 150);
        EXPECT_FLOAT_EQ(static_cast<float>(second->font.size), 9 * 1.25f - 1);
        // The notes switch the surface to the load colour. If they did not put black back,
        // whatever is drawn next with the current colour would come out magenta.
        EXPECT_EQ(k.surface->foreColour, 0);
        // The main window shows none of these notes.
        Sketch pane;
        // A second Sketch is used because the counter in the view is not reset between draws. The
        // first one may already stand at 1, which would hide whether the main window asked.
        pane.setPlate(c.crackCase, c.cornerPlane);
        EXPECT_TRUE(noteOf(pane.draw(DrawTarget::MainWindow)).empty());
        EXPECT_EQ(pane.view.weightFunctionAsked, 0);
    }
}

// The same crack gives a shortened one-line note in the main window and a three-line note in the
// geometry view, where the title is added.
TEST(PlateSketch, TheEmbeddedCracksOneLineNoteInTheMainWindow)
{
    Sketch k;
    k.setClass(model::GeometryClass::EmbeddedCrack);
    k.st.displayGeometry.crackCase = CrackCase::Embedded;
    const auto &pane = k.draw(DrawTarget::MainWindow);
    EXPECT_TRUE(titleOf(pane).empty());
    EXPECT_EQ(noteOf(pane), (std::vector<std::string>{"Note:", "(t*) scales stress distrib."}));
    const DrawOp *line = findText(pane, "(t*) scales stress distrib.");
    EXPECT_DOUBLE_EQ(line->x1, 240);
    EXPECT_DOUBLE_EQ(line->y1, 145);

    // All checks on pane come before this second draw, because pane and line only refer to the
    // result of the first one.
    const auto &view = k.draw(DrawTarget::GeometryView);
    double x = 0;
    EXPECT_EQ(titleOf(view, &x),
              (std::vector<std::string>{">> ", "INFINITE PLATE", "  -  ", "EMBEDED PENNY-SHAPE", "  CRACK <<"}));
    EXPECT_DOUBLE_EQ(x, 70);
    EXPECT_EQ(noteOf(view), (std::vector<std::string>{"Note:", "(t*) scales stress distribution",
                                                      "along plate thickness, t,", "starting at crack centre."}));
    // The outlines are dotted, the crack lines dotted and one pixel wide.
    const DrawOp *front = findBox(view, 30, 117, 100, 175);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->drawStyle, DrawStyle::Dot);
    const DrawOp *crack = findLine(view, 145, 145, 175, 145);
    ASSERT_NE(crack, nullptr);
    EXPECT_EQ(crack->colour, red);
    EXPECT_EQ(crack->drawStyle, DrawStyle::Dot);
    EXPECT_EQ(crack->drawWidth, 1);
    EXPECT_NE(findText(view, "2t"), nullptr);
}

// A result diagram shows the body, the crack and the loads, but no texts and no dimensions. The
// checks for absent things at the end matter as much as those for present ones.
TEST(PlateSketch, TheCornerCrackInAResultDiagram)
{
    Sketch k;
    k.setPlate(CrackCase::Corner);
    const auto &ops = k.draw(DrawTarget::ResultDiagram);
    EXPECT_NE(findBox(ops, 30, 117, 140, 175), nullptr);
    EXPECT_NE(findBox(ops, 177, 117, 195, 175), nullptr);
    const DrawOp *body = findLine(ops, 85, 117, 85, 127);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->colour, red);
    // The quarter circle: ten chords from (187, 117) to (177, 127), red and
    // light grey in turn.
    std::vector<DrawOp> chords;
    // Takes lines that start inside the quarter circle's square, with 0.1 to spare for rounding.
    // The two negated comparisons add up to 2 only if x and y both change, so horizontal and
    // vertical lines in that area are left out.
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Line && op.x1 >= 176.9 && op.y1 >= 116.9 && op.y1 < 128 && op.x1 <= 187.1 &&
            !near(op.x1, op.x2) + !near(op.y1, op.y2) == 2)
            chords.push_back(op);
    ASSERT_EQ(chords.size(), 10u);
    EXPECT_DOUBLE_EQ(chords[0].x1, 187);
    EXPECT_DOUBLE_EQ(chords[0].y1, 117);
    EXPECT_NEAR(chords[9].x2, 177, 1e-6);
    EXPECT_NEAR(chords[9].y2, 127, 1e-6);
    // Each chord ends 9 degrees further round the centre (177, 117), at radius 10. Chord 0 ends at
    // 9 degrees and chord 9 at 90 degrees, which is the point (177, 127).
    for (std::size_t i = 0; i < chords.size(); ++i) {
        // The rounded pi has to equal the one used by the drawing, since the end points are
        // compared almost to the last bit. It also puts the last x about 2e-9 below 177, which is
        // why that end was checked above with a tolerance.
        const double angle = (i + 1) * 3.141592654 / 20;
        EXPECT_DOUBLE_EQ(chords[i].x2, 177 + 10 * std::cos(angle));
        EXPECT_DOUBLE_EQ(chords[i].y2, 117 + 10 * std::sin(angle));
        EXPECT_EQ(chords[i].colour, i % 2 == 0 ? red : lightGrey);
        EXPECT_EQ(chords[i].drawWidth, 1);
    }
    // Two horizontal loads on y = 145; nothing vertical in the load colour,
    // no dimension and no crack line on the crack plane.
    const auto loads = linesIn(ops, magenta);
    // Two arrows of four lines each.
    EXPECT_EQ(loads.size(), 8u);
    for (const DrawOp &op : loads)
        EXPECT_NEAR(op.y1, 145, 0.61);
    // The shafts start at the plate's edges, x 140 and x 30, and run 10 units outward.
    EXPECT_NE(findLine(ops, 140, 145, 150, 145), nullptr);
    EXPECT_NE(findLine(ops, 30, 145, 20, 145), nullptr);
    // One line on the front view plus the five red chords, those with an even index. Any further
    // red line, such as one on the crack plane, would break the sum.
    EXPECT_TRUE(linesIn(ops, red).size() == 1u + 5u);
    EXPECT_TRUE(texts(ops).empty());
    // The thickness dimension would be a box below the side view, from y 105 up to 117.
    EXPECT_EQ(findBox(ops, 177, 105, 195, 117), nullptr);
}

// Covers what the geometry view adds to the corner crack: title, letters and dimension boxes. The
// title is bold, and the letters must not inherit that.
TEST(PlateSketch, TheCornerCrackInTheGeometryViewInPlane)
{
    Sketch k;
    k.setPlate(CrackCase::Corner, model::CornerPlane::InPlane);
    const auto &ops = k.draw(DrawTarget::GeometryView);
    double x = 0;
    EXPECT_EQ(titleOf(ops, &x), (std::vector<std::string>{">> PLATE  -  ", "IN-PLANE", "  CORNER  CRACK <<"}));
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_TRUE(findText(ops, ">> PLATE  -  ")->font.bold);
    const DrawOp *t = findText(ops, "t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->font.name, "Microsoft Sans Serif");
    EXPECT_FALSE(t->font.bold);
    // The corner crack's dimensions: W vertical, c in the vertical box, a.
    EXPECT_NE(findLine(ops, 45, 117, 45, 175), nullptr);
    EXPECT_DOUBLE_EQ(findText(ops, "W")->y1, 147);
    EXPECT_DOUBLE_EQ(findText(ops, "c")->y1, 125);
    EXPECT_DOUBLE_EQ(findText(ops, "a")->x1, 189);
    // The boxes repeat the crack's size: c is 10 high, from 117 to 127, and a is 10 wide, from 177
    // to 187.
    EXPECT_NE(findBox(ops, 85, 117, 100, 127), nullptr);
    EXPECT_NE(findBox(ops, 177, 112, 187, 117), nullptr);
    // The corner crack has no vertical loads: its loads act in the plate's plane.
    for (const DrawOp &op : linesIn(ops, magenta))
        EXPECT_NEAR(op.y1, 145, 0.61);
}

// Only the height is compared in the geometry view: "2W" stands at y 111 in the main window and at
// 110 there.
TEST(PlateSketch, LettersMoveOneUnitPerTarget)
{
    struct Case {
        model::int16 crackCase;
        const char *letter;
        double x, y; // in the main window
    };
    const Case cases[] = {
        {CrackCase::SemiElliptical, "2W", 78, 111}, {CrackCase::SemiElliptical, "a", 180, 143},
        {CrackCase::SemiElliptical, "2c", 81.5, 143}, {CrackCase::Central, "2a", 81.5, 143},
        {CrackCase::Edge, "W", 81, 111},           {CrackCase::Edge, "a", 39, 141},
        {CrackCase::Edge, "t", 185, 111},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter);
        Sketch k;
        k.setPlate(c.crackCase);
        const DrawOp *pane = findText(k.draw(DrawTarget::MainWindow), c.letter);
        ASSERT_NE(pane, nullptr);
        EXPECT_DOUBLE_EQ(pane->x1, c.x);
        EXPECT_DOUBLE_EQ(pane->y1, c.y);
        // The pointer from the first draw is no longer used once this second draw runs.
        const DrawOp *view = findText(k.draw(DrawTarget::GeometryView), c.letter);
        ASSERT_NE(view, nullptr);
        EXPECT_DOUBLE_EQ(view->y1, c.y - 1);
    }
}

// The printer has its own widths and a black outline, while the page image must match the screen
// in all of them. The front constraint is switched on so that its line can be measured as well.
TEST(PlateSketch, WidthsAndColoursOnThePrinterPrinter2AndTheScreen)
{
    struct Case {
        const char *name;
        SurfaceRole role;
        int outline, wide;
    };
    const Case cases[] = {
        {"printer", SurfaceRole::Printer, 0, 4},
        {"Printer2", SurfaceRole::PageImage, darkGrey, 2},
        {"screen", SurfaceRole::Screen, darkGrey, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Sketch k;
        k.setPlate(CrackCase::Edge, 1, model::EdgeSupport::FrontConstrained);
        const auto &ops = k.draw(DrawTarget::MainWindow, c.role);
        const DrawOp *outline = findBox(ops, 30, 117, 140, 175);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->colour, c.outline);
        // The outline is half as wide as the crack and load lines: 2 against 4 on the printer, 1
        // against 2 elsewhere.
        EXPECT_EQ(outline->drawWidth, c.wide / 2);
        EXPECT_EQ(outline->fillStyle, platform::FillStyle::Solid);
        EXPECT_EQ(outline->fillColour, lightGrey);
        EXPECT_EQ(findLine(ops, 28, 117, 28, 175)->drawWidth, c.wide);
        const DrawOp *crack = findLine(ops, 31, 145, 53, 145);
        EXPECT_EQ(crack->drawWidth, c.wide);
        EXPECT_EQ(crack->colour, red);
        EXPECT_EQ(findLine(ops, 195, 145, 178, 145)->drawWidth, c.wide);
        const auto loads = linesIn(ops, magenta);
        EXPECT_EQ(loads.size(), 16u); // four small arrows of four lines
        for (const DrawOp &op : loads)
            EXPECT_EQ(op.drawWidth, c.wide);
        // The dimension box spans the crack, from 30 to 53. Its line stays one unit wide for every
        // role, and it must be transparent because it touches the crack line at y 145.
        const DrawOp *dimension = findBox(ops, 30, 135, 53, 145);
        ASSERT_NE(dimension, nullptr);
        EXPECT_EQ(dimension->colour, c.outline);
        EXPECT_EQ(dimension->drawWidth, 1);
        EXPECT_EQ(dimension->fillStyle, platform::FillStyle::Transparent);
        // Its arrowheads point outward at the lower corners.
        const DrawOp *left = findLine(ops, 30, 135, 33.6, 134.4);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->colour, c.outline);
        EXPECT_NE(findLine(ops, 53, 135, 49.4, 134.4), nullptr);
    }
}

// Solid crack lines are two wide and dotted ones one wide. One index runs through both lists, so
// the solid lines have to be drawn before the dotted ones.
TEST(PlateSketch, CrackLinesByCase)
{
    struct Case {
        model::int16 crackCase;
        std::vector<std::array<double, 4>> solid, dotted;
    };
    const Case cases[] = {
        {CrackCase::SemiElliptical, {{76, 145, 97, 145}}, {{188, 145, 178, 145}}},
        {CrackCase::Central, {{76, 145, 97, 145}}, {{195, 145, 178, 145}}},
        {CrackCase::Edge, {{31, 145, 53, 145}, {195, 145, 178, 145}}, {}},
        {CrackCase::DoubleEdge, {{31, 145, 53, 145}, {120, 145, 140, 145}, {195, 145, 178, 145}}, {}},
        {CrackCase::Corner, {}, {}},
        {9, {}, {}}, // a crack case no table knows: no crack
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.crackCase);
        Sketch k;
        k.setPlate(c.crackCase);
        const auto &ops = k.draw(DrawTarget::ResultDiagram);
        std::vector<DrawOp> onPlane;
        // Both ends must lie on y 145. This leaves out the corner crack's vertical line and its
        // red chords, so that case correctly counts none.
        for (const DrawOp &op : linesIn(ops, red))
            if (near(op.y1, 145) && near(op.y2, 145))
                onPlane.push_back(op);
        // Has to stop the test on a mismatch, because the loops below index onPlane by the
        // expected counts.
        ASSERT_EQ(onPlane.size(), c.solid.size() + c.dotted.size());
        std::size_t i = 0;
        for (const auto &l : c.solid) {
            EXPECT_NE(findLine(ops, l[0], l[1], l[2], l[3]), nullptr);
            EXPECT_EQ(onPlane[i].drawWidth, 2);
            EXPECT_EQ(onPlane[i++].drawStyle, DrawStyle::Solid);
        }
        for (const auto &l : c.dotted) {
            EXPECT_NE(findLine(ops, l[0], l[1], l[2], l[3]), nullptr);
            EXPECT_EQ(onPlane[i].drawWidth, 1);
            EXPECT_EQ(onPlane[i++].drawStyle, DrawStyle::Dot);
        }
    }
}

// A weld keeps the plate's outline, its W and t dimensions and its four load arrows of four lines
// each, 16 in all, but prints no note.
TEST(PlateSketch, AWeldedJointGetsThePlateItsWidthThicknessAndLoads)
{
    Sketch k;
    k.setClass(model::GeometryClass::WeldedJoint);
    k.st.displayGeometry.weldType = model::WeldType::Gusset;
    k.st.displayGeometry.crackCase = CrackCase::SemiElliptical;
    const auto &ops = k.draw(DrawTarget::GeometryView);
    EXPECT_NE(findBox(ops, 30, 117, 140, 175), nullptr);
    EXPECT_NE(findBox(ops, 30, 105, 140, 117), nullptr);
    EXPECT_DOUBLE_EQ(findText(ops, "W")->x1, 81);
    EXPECT_NE(findText(ops, "t"), nullptr);
    EXPECT_EQ(linesIn(ops, magenta).size(), 16u);
    EXPECT_TRUE(noteOf(ops).empty());

    // A weld type code from 7 up gets no outline.
    k.st.displayGeometry.weldType = 7;
    // Only the weld type has changed since the first draw, so the missing outline is due to the
    // code alone.
    EXPECT_EQ(findBox(k.draw(DrawTarget::MainWindow), 30, 117, 140, 175), nullptr);
}
