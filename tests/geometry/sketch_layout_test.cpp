// The layout of the geometry sketch on every target and surface, its frame
// captions and its list of dimensions.
#include "sketch_fixture.h"

#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::geometry;
using namespace zemlo::geometry::testing;
using model::DrawTarget;
using platform::DrawOp;
using platform::SurfaceRole;

TEST(SketchLayout, ThePrintedMainWindowTakesItsScaleFromThePageRatio)
{
    struct Case {
        double height; // on a page 1000 pixels wide
        double left, top, right, bottom;
    };
    const Case cases[] = {
        {773, -67, 345.7, 726, 62.7}, // above 0.72
        {720, -70, 335.7, 740, 63.7}, // exactly 0.72: the middle band
        {707, -70, 335.7, 740, 63.7},
        {700, -70, 335.7, 740, 63.7}, // exactly 0.7: the middle band
        {607, -86, 335.7, 885, 63.7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        Sketch k;
        const auto &ops = k.draw(DrawTarget::MainWindow, SurfaceRole::Printer, 1000, c.height);
        const auto &s = *k.surface;
        EXPECT_DOUBLE_EQ(s.scaleLeft(), c.left);
        EXPECT_DOUBLE_EQ(s.scaleTop(), c.top);
        EXPECT_DOUBLE_EQ(s.scaleLeft() + s.scaleWidth(), c.right);
        // The scale's height is negative because y grows upwards: in the first row it is 62.7 -
        // 345.7 = -283, and adding it to the top gives the bottom.
        EXPECT_DOUBLE_EQ(s.scaleTop() + s.scaleHeight(), c.bottom);
        // The page box comes first, in black; no window is placed or captioned.
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops[0].kind, DrawOp::Kind::Box);
        // The box has the same corners in every band; only the scale decides where on the page
        // they fall.
        EXPECT_DOUBLE_EQ(ops[0].x1, 11);
        EXPECT_DOUBLE_EQ(ops[0].y1, 195.5);
        EXPECT_DOUBLE_EQ(ops[0].x2, 335);
        EXPECT_DOUBLE_EQ(ops[0].y2, 91);
        EXPECT_EQ(ops[0].colour, 0);
        EXPECT_TRUE(k.view.mainFrame.empty());
        EXPECT_EQ(k.view.mainCaption, "Geometry:  Crack Case");
    }
}

// The order of the first four operations matters: box, caption, white line, caption. The white
// line wipes out the stretch of the box's top edge where the caption stands, and the second
// caption restores any letters the line has cut. The line starts two units left of the text, such
// as 28 for a caption at 30.
TEST(SketchLayout, PagesCarryTheirCaptionTwiceAroundAWhiteLineOnTheBoxEdge)
{
    struct Case {
        const char *name;
        model::int16 target;
        SurfaceRole role;
        double boxX1, boxY1, boxX2, boxY2; // page box
        double textX, textY, lineFrom, lineY;
        double captionSize, laterSize; // the page font: 1.1 on the printer, LayoutScale.font 1.25 on Printer2
        std::string caption;
    };
    const Case cases[] = {
        {"main window, printer", DrawTarget::MainWindow, SurfaceRole::Printer, 11, 195.5, 335, 91, 30, 198, 28, 195.5,
         10 * 1.1f, 9 * 1.1f, "Crack:  Edge "},
        {"main window, Printer2", DrawTarget::MainWindow, SurfaceRole::PageImage, 13, 195.5, 329.5, 91, 30, 198, 28,
         195.5, 10 * 1.25f, 9 * 1.25f, "Crack:  Edge "},
        {"geometry view, printer", DrawTarget::GeometryView, SurfaceRole::Printer, 2, 200, 320, 90, 8, 202, 6, 200,
         11 * 1.1f, 11 * 1.1f, "Crack Geometry"},
        {"geometry view, Printer2", DrawTarget::GeometryView, SurfaceRole::PageImage, 13, 195.5, 305, 91, 19, 197.5,
         17, 195.5, 11 * 1.25f, 11 * 1.25f, "Crack Geometry"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Sketch k;
        // Only the two Printer2 rows follow this factor, where a 10 point caption becomes 12.5;
        // the printer rows use their own 1.1 and give 11.
        k.st.layoutScale.font = 1.25f;
        k.setPlate(model::CrackCase::Edge);
        // The printed caption is the one the window's frame holds.
        k.view.mainCaption = "Crack:  Edge ";
        // Both captions are set before drawing because a page prints what the view already holds
        // and does not compose a caption itself.
        k.view.showCaption = "Crack Geometry";
        const auto &ops = k.draw(c.target, c.role);
        ASSERT_GE(ops.size(), 4u);
        // Compares addresses, so the box must be the very first operation and not merely exist
        // somewhere in the drawing.
        EXPECT_TRUE(findBox(ops, c.boxX1, c.boxY1, c.boxX2, c.boxY2) == &ops[0]);
        const DrawOp &first = ops[1], &white = ops[2], &second = ops[3];
        for (const DrawOp *text : {&first, &second}) {
            EXPECT_EQ(text->kind, DrawOp::Kind::Text);
            EXPECT_EQ(text->text, c.caption);
            EXPECT_DOUBLE_EQ(text->x1, c.textX);
            EXPECT_DOUBLE_EQ(text->y1, c.textY);
            EXPECT_TRUE(text->font.bold && text->font.italic);
            EXPECT_FLOAT_EQ(static_cast<float>(text->font.size), c.captionSize);
            EXPECT_EQ(text->colour, 0);
        }
        EXPECT_EQ(white.kind, DrawOp::Kind::Line);
        EXPECT_EQ(white.colour, 0xFFFFFF);
        EXPECT_DOUBLE_EQ(white.x1, c.lineFrom);
        EXPECT_DOUBLE_EQ(white.y1, c.lineY);
        EXPECT_DOUBLE_EQ(white.y2, c.lineY);
        // The line ends two units past the caption's end.
        platform::RecordingSurface measure(k.surface->deviceWidth(), k.surface->deviceHeight());
        // A text's width is measured in the units of the surface's scale and with its current
        // font. This second surface therefore copies the size, the scale and the caption's font,
        // since the drawn surface has moved on to the font of the list by now.
        measure.scale(k.surface->scaleLeft(), k.surface->scaleTop(), k.surface->scaleLeft() + k.surface->scaleWidth(),
                      k.surface->scaleTop() + k.surface->scaleHeight());
        measure.font = first.font;
        EXPECT_NEAR(white.x2, c.textX + measure.textWidth(c.caption) + 2, 1e-9);
        // What follows is neither bold nor italic, at the page's letter size.
        const DrawOp *list = findText(ops, "Dimensions [mm]");
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->font.bold || list->font.italic);
        EXPECT_FLOAT_EQ(static_cast<float>(list->font.size), c.laterSize);
        EXPECT_EQ(list->font.name, "Microsoft Sans Serif");
    }
}

// Covers the on-screen path of the main window: the frame is placed, the picture is set inside it,
// the caption is composed from the crack case, and the surface is cleared before anything is
// drawn.
TEST(SketchLayout, ThePaneIsPlacedCaptionedClearedAndScaledInTheMainWindow)
{
    Sketch k;
    k.st.layoutScale = {1.6f, 1.25f, 1.25f};
    k.setPlate(model::CrackCase::Central);
    const auto &ops = k.draw(DrawTarget::MainWindow);
    const std::vector<float> frame{0, 4000, 6000, 4000};
    EXPECT_EQ(k.view.mainFrame, frame);
    // With these factors the picture lies at 120, 224 and measures 5760 by 3680. The vectors are
    // compared exactly, so the expected values are worked out in float as well.
    const std::vector<float> picture{0.02f * 6000, 0.07f * 4000 / 1.25f, 0.96f * 6000, 0.92f * 4000};
    EXPECT_EQ(k.view.mainPicture, picture);
    EXPECT_EQ(k.view.mainCaption, "Crack:  Central Through");
    EXPECT_EQ(ops.front().kind, DrawOp::Kind::Clear);
    // The scale runs from 5 to 340 across and from 190 down to 96.
    EXPECT_DOUBLE_EQ(k.surface->scaleLeft(), 5);
    EXPECT_DOUBLE_EQ(k.surface->scaleTop(), 190);
    EXPECT_DOUBLE_EQ(k.surface->scaleWidth(), 335);
    EXPECT_DOUBLE_EQ(k.surface->scaleHeight(), -94);
    // Letters at 9 points times the font factor; the list with its values.
    const DrawOp *w = findText(ops, " W = 100.0");
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(w->font.size), 9 * 1.25f);
    EXPECT_DOUBLE_EQ(w->x1, 240);
    EXPECT_DOUBLE_EQ(w->y1, 165);
    const DrawOp *t = findText(ops, " t  =  10.0");
    ASSERT_NE(t, nullptr);
    // Seven units below the line for W, as y grows upwards.
    EXPECT_DOUBLE_EQ(t->y1, 158);
    EXPECT_NE(findText(ops, "Dimensions [mm]"), nullptr);

    Sketch cylinder;
    cylinder.setCylinder(model::CylinderSide::Internal, model::CylinderCrackCase::AxialSemiElliptical);
    cylinder.draw(DrawTarget::MainWindow);
    // A cylinder moves only the left edge, from 5 to 20; the right edge stays at 20 + 320 = 340.
    EXPECT_DOUBLE_EQ(cylinder.surface->scaleLeft(), 20);
    EXPECT_DOUBLE_EQ(cylinder.surface->scaleWidth(), 320);
}

// The frame and the picture inside it are checked first, then the scale, then the controls that
// lie over the picture. The main window's frame must stay untouched, since a draw places only the
// window it is meant for.
TEST(SketchLayout, TheGeometryViewPlacesItsFrameAndSetsUpTheDimensionControls)
{
    Sketch k;
    k.st.layoutScale = {1.6f, 1.25f, 1.25f};
    const auto &ops = k.draw(DrawTarget::GeometryView);
    // These come to 9940 and 6468.75, which puts the picture at about 149.1, 269.1 with a size of
    // about 9641.8 by 6048.3.
    const float width = 10740 - 800, height = 0.75f * 8625;
    EXPECT_EQ(k.view.showFrame, (std::vector<float>{300, 300, width, height}));
    EXPECT_EQ(k.view.showCaption, "Crack Geometry");
    EXPECT_EQ(k.view.showPicture, (std::vector<float>{0.015f * width, 0.052f * height / 1.25f, 0.97f * width,
                                                      height * (0.86f + 0.06f * 1.25f)}));
    EXPECT_EQ(ops.front().kind, DrawOp::Kind::Clear);
    EXPECT_DOUBLE_EQ(k.surface->scaleLeft(), 2);
    EXPECT_DOUBLE_EQ(k.surface->scaleTop(), 194);
    EXPECT_DOUBLE_EQ(k.surface->scaleWidth(), 318);
    EXPECT_DOUBLE_EQ(k.surface->scaleHeight(), -96);
    EXPECT_TRUE(k.view.mainFrame.empty());
    // All seven labels and boxes are placed and the boxes coloured, but a plate needs only the
    // first two, for W and t, so the others are hidden.
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(k.view.leftOf(ViewControl::Label, i), 240);
        EXPECT_EQ(k.view.leftOf(ViewControl::Box, i), 260);
        EXPECT_EQ(k.view.backOf(ViewControl::Box, i), 0xC0FFFF);
        EXPECT_EQ(k.view.shown(ViewControl::Label, i), i <= 1);
        EXPECT_EQ(k.view.shown(ViewControl::Box, i), i <= 1);
    }
    // The tops of labels and boxes stay where the window put them.
    EXPECT_EQ(k.view.topOf(ViewControl::Label, 0), -1.0);
    // The list is placed even though it stays hidden for a plate.
    EXPECT_EQ(k.view.topOf(ViewControl::List), 140);
    EXPECT_EQ(k.view.leftOf(ViewControl::List), 240);
    EXPECT_FALSE(k.view.shown(ViewControl::List));
    EXPECT_EQ(k.view.fontOf(ViewControl::Label, 2), "Microsoft Sans Serif");
    // The screen view shows the values in its boxes, not in the picture.
    EXPECT_NE(findText(ops, "Dimensions [mm]"), nullptr);
    EXPECT_EQ(findText(ops, " W = 100.0"), nullptr);
}

// The sizes 250 and 12.5 go into the slot of the class under test, and two classes do not show the
// stored width. The embedded crack shows "infinite", and the cylinder replaces 250 by the derived
// radius, 12.5 / 0.1 = 125.
TEST(SketchLayout, TheGeometryViewsBoxesByClass)
{
    struct Case {
        const char *name;
        model::int16 cls;
        std::string label0, box0, label1, box1;
        bool listShown;
    };
    const Case cases[] = {
        {"plate", model::GeometryClass::Plate, " W = ", "250.0", " t = ", "12.5", false},
        {"welded joint", model::GeometryClass::WeldedJoint, " W = ", "250.0", " t = ", "12.5", false},
        {"specimen", model::GeometryClass::StandardSpecimen, " W = ", "250.0", " t = ", "12.5", false},
        {"embedded crack", model::GeometryClass::EmbeddedCrack, " W^t = ", "infinite", " t* = ", "12.5", false},
        {"cylinder", model::GeometryClass::Cylinder, " Ri = ", "125.0", " t  = ", "12.5", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Sketch k;
        k.setClass(c.cls);
        k.st.displayGeometry.cylinderSide = 1;
        k.st.displayGeometry.cylinderCase = 1;
        k.st.displayGeometry.specimenType = 1;
        // The embedded class goes with crack case 6; the other classes are drawn with case 1.
        k.st.displayGeometry.crackCase = c.cls == model::GeometryClass::EmbeddedCrack ? 6 : 1;
        k.st.dimensions.width[static_cast<std::size_t>(c.cls)] = 250;
        k.st.dimensions.thickness[static_cast<std::size_t>(c.cls)] = 12.5;
        k.draw(DrawTarget::GeometryView);
        EXPECT_EQ(k.view.labelText(0), c.label0);
        EXPECT_EQ(k.view.boxText(0), c.box0);
        EXPECT_EQ(k.view.labelText(1), c.label1);
        EXPECT_EQ(k.view.boxText(1), c.box1);
        EXPECT_EQ(k.view.shown(ViewControl::List), c.listShown);
        EXPECT_TRUE(k.view.tagHidden);
        EXPECT_EQ(k.view.showBackColour, 0x808000);
    }
}

// The class decides which other fields count. A plate uses the crack case, then the corner plane
// for a corner crack or the edge support for an edge crack; a welded joint uses only the weld
// type, a cylinder only its case. Thus {1, 5, 2, ...} becomes "Corner" and "In-Plane", while the
// double edge crack ignores its support of 2. Class 0 gets the same caption as class 5. Blanks
// count too: two follow the colon for classes 1 and 2, one for the rest.
TEST(SketchLayout, TheFrameCaptionNamesTheCrackCase)
{
    struct Case {
        model::int16 cls, crackCase, cornerPlane, edgeSupport, weldType, cylinderCase;
        const char *caption;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 2, 1, "Crack:  Semi-Elliptical"},
        {1, 2, 1, 0, 2, 1, "Crack:  Edge "}, // free edges: the empty name after a blank
        {1, 2, 1, 1, 2, 1, "Crack:  Edge - Front Edge Constrd."},
        {1, 2, 1, 2, 2, 1, "Crack:  Edge - Back Edge Constrd."},
        {1, 2, 2, 1, 2, 1, "Crack:  Edge"}, // the K-table method shows no support
        {1, 3, 1, 0, 2, 1, "Crack:  Central Through"},
        {1, 4, 1, 2, 2, 1, "Crack:  Double Edge"},
        {1, 5, 1, 0, 2, 1, "Crack:  Corner Out-Of-Plane"},
        {1, 5, 2, 0, 2, 1, "Crack:  Corner In-Plane"},
        {2, 1, 1, 1, 4, 1, "Crack:  Stiffener"},
        {2, 2, 1, 0, 6, 1, "Crack:  Cruciform Joint"},
        {3, 1, 1, 0, 2, 2, "Crack: Double Axial"},
        {3, 1, 1, 0, 2, 3, "Crack: Circumf. Semi-Ell."},
        {4, 1, 1, 0, 2, 1, "Crack: Standard (CT)"},
        {5, 6, 1, 0, 2, 1, "Crack: Embeded"},
        {0, 1, 1, 0, 2, 1, "Crack: Embeded"},
        // Codes outside the name tables give empty names.
        {1, 9, 1, 0, 2, 1, "Crack:  "},
        {1, 2, 1, 7, 2, 1, "Crack:  Edge "},
        {1, 5, 3, 0, 2, 1, "Crack:  Corner "},
        {2, 1, 1, 0, -1, 1, "Crack:  "},
        {3, 1, 1, 0, 2, 8, "Crack: "},
    };
    model::GeometryNames names;
    for (const Case &c : cases) {
        model::DisplayGeometry g;
        g.componentClass = c.cls;
        g.crackCase = c.crackCase;
        g.cornerPlane = c.cornerPlane;
        g.edgeSupport = c.edgeSupport;
        g.weldType = c.weldType;
        g.cylinderCase = c.cylinderCase;
        // Calls the caption function directly, so codes outside the tables can be tried without
        // drawing them.
        EXPECT_EQ(geometryPaneCaption(g, names), c.caption);
    }
    // The round specimen is captioned as the compact one.
    Sketch k;
    k.setSpecimen(model::SpecimenType::RoundCompactTension);
    k.draw(DrawTarget::MainWindow);
    EXPECT_EQ(k.view.mainCaption, "Crack: Standard (CT)");
}

// Here the sketch is a small picture within a diagram that the caller has already scaled, so it
// must neither change the scale nor write text. The fixture sets that scale before drawing, and
// the same numbers must be found afterwards.
TEST(SketchLayout, AResultDiagramSketchKeepsTheCallersCoordinatesAndDrawsNoLetters)
{
    for (model::int16 cls : {1, 3, 4, 5}) {
        SCOPED_TRACE(cls);
        Sketch k;
        k.setClass(cls);
        k.st.displayGeometry.crackCase = cls == 5 ? 6 : 1;
        k.st.displayGeometry.cylinderSide = 1;
        k.st.displayGeometry.cylinderCase = 1;
        k.st.displayGeometry.specimenType = 1;
        const auto &ops = k.draw(DrawTarget::ResultDiagram);
        EXPECT_DOUBLE_EQ(k.surface->scaleLeft(), 0);
        EXPECT_DOUBLE_EQ(k.surface->scaleTop(), 200);
        EXPECT_DOUBLE_EQ(k.surface->scaleWidth(), 340);
        // Clearing the surface would erase what the caller had drawn there before the sketch.
        EXPECT_TRUE(ofKind(ops, DrawOp::Kind::Clear).empty());
        EXPECT_TRUE(texts(ops).empty());
        EXPECT_FALSE(ops.empty());
        // No window is placed or captioned, but the second window is still set.
        EXPECT_TRUE(k.view.mainFrame.empty() && k.view.showFrame.empty());
        EXPECT_EQ(k.view.mainCaption, "Geometry:  Crack Case");
        EXPECT_TRUE(k.view.tagHidden);
        EXPECT_EQ(k.view.showBackColour, 0x808000);
        // The font is still set although no letters are drawn, and the specimen leaves a different
        // one behind than the other three classes.
        EXPECT_EQ(k.surface->font.name, cls == 4 ? "Arial" : "Microsoft Sans Serif");
        EXPECT_DOUBLE_EQ(k.surface->font.size, 9);
    }
}

// The unit's label goes into the heading, and its factor and format apply to the numbers: 100 /
// 25.4 is written as 3.937008. The width of an embedded crack is a word, so no conversion touches
// it.
TEST(SketchLayout, UnitsOfTheDimensionList)
{
    Sketch k;
    k.st.units.lengthLabel = "in";
    k.st.units.lengthFactor = 1.0f / 25.4f;
    k.st.units.lengthFormat = "###0.0#####";
    k.setClass(model::GeometryClass::EmbeddedCrack);
    k.st.displayGeometry.crackCase = 6;
    // Slot 5 belongs to the embedded crack, as the dimensions are indexed by class.
    k.st.dimensions.thickness[5] = 100;
    const auto &ops = k.draw(DrawTarget::MainWindow);
    EXPECT_NE(findText(ops, "Dimensions [in]"), nullptr);
    EXPECT_NE(findText(ops, " W^t =  infinite"), nullptr);
    EXPECT_NE(findText(ops, " t* =  3.937008"), nullptr);
}
