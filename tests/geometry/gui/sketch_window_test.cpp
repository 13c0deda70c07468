// The geometry sketch on the real windows: the main window's pane after a
// job open and a unit switch, and the geometry view's controls.
#include "../../ui/ui_fixture.h"

#include "geometry/gui/window_sketch_view.h"
#include "geometry/sketch.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "problem/problem_definition.h"
#include "platform/gui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

using namespace zemlo;
using namespace zemlo::ui;
using namespace zemlo::platform::gui;
using zemlo::ui::testing::Program;
namespace fs = std::filesystem;

namespace {

// Fixture for sketches drawn by a whole program. The window reference is bound through p, so p
// must stay declared before it. The accessors look the widgets up by name on each call and give
// null if the type does not match.
class SketchWindows : public ::testing::Test {
protected:
    Program p{1280, 1024};
    FormMain &w = p.forms->main();
    zemlo::ui::testing::ScratchFolder folder;

    void SetUp() override
    {
        w.load();
        // A fatal failure in SetUp keeps the test body from running, so no job is written when the
        // scratch folder cannot be entered.
        ASSERT_TRUE(folder.enter());
    }

    std::string job(const char *name) const { return folder.file(name); }
    QGroupBox *pane() const { return qobject_cast<QGroupBox *>(w.control("frm_Geom")); }
    PictureBox *picture() const { return qobject_cast<PictureBox *>(w.control("pic_geom")); }

    // Pixels of an RGB colour in a picture.
    static int count(const QImage &image, int colour)
    {
        // Colours are packed with red in the lowest byte: 0x0000FF becomes red 255, green 0, blue
        // 0. The comparison is exact, so blended edge pixels are not counted, and the tests ask
        // for minimum counts instead of fixed ones.
        const QColor c = QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == c;
        return n;
    }
};

} // namespace

TEST_F(SketchWindows, AnOpenedJobsGeometryIsDrawnInTheLowerLeftQuarter)
{
    model::ProgramState &s = p.state;
    s.geometry.componentClass = model::GeometryClass::Cylinder;
    s.geometry.cylinderSide = model::CylinderSide::Internal;
    s.geometry.cylinderCase = model::CylinderCrackCase::AxialSemiElliptical;
    // Entry 1 of the ratio list is t/Ri = 0.25. With the thickness of 10 set below, the inner
    // radius is 10 / 0.25 = 40, the value expected in the first box and in width[3] after opening.
    s.geometry.tOverRiIndex = 1;
    s.dimensions.thickness[3] = 10;
    s.displayGeometry = {2, 3, 1, 1, 1, 1, 0, 1, 1};
    // The scripted desktop answers the file dialogs, so each answer has to be queued before the
    // action that asks for it.
    p.desktop.saveAnswers = {job("tube.prs")};
    w.action(arrayName("mnu_start", 1))->trigger();
    // Stops here if nothing was saved; otherwise a failed save would look like a failed open.
    ASSERT_TRUE(fs::exists(job("tube.prs")));

    p.desktop.openAnswers = {job("tube.prs")};
    w.action(arrayName("mnu_start", 0))->trigger();
    ASSERT_TRUE(p.desktop.messages.empty());

    EXPECT_EQ(pane()->title(), "Crack: Axial Semi-Ellipt.");
    EXPECT_FLOAT_EQ(twLeft(pane()), 0);
    // Left edge 0, top at half the client height and half the client width place the pane in the
    // lower left quarter.
    EXPECT_FLOAT_EQ(twTop(pane()), w.clientHeightTwips() / 2);
    EXPECT_FLOAT_EQ(twWidth(pane()), w.clientWidthTwips() / 2);
    EXPECT_FLOAT_EQ(twWidth(picture()), 0.96f * twWidth(pane()));
    // The picture's surface has the picture's size and holds the ring.
    const QImage &image = picture()->imageSurface().image();
    EXPECT_EQ(image.width(), picture()->width());
    EXPECT_GT(count(image, 0xC0C0C0), 100);
    EXPECT_GT(count(image, 0x404040), 100);
    // The second window's t/Ri list and boxes follow the cylinder.
    FormShow &second = p.forms->show();
    ASSERT_EQ(second.Comb_geom->count(), 4);
    EXPECT_EQ(second.Comb_geom->currentText(), "t/Ri = 0.25");
    EXPECT_EQ(second.txt_geom[0]->text(), "40.0");
    EXPECT_EQ(second.lab_geom[0]->text(), " Ri = ");
    EXPECT_FLOAT_EQ(s.geometry.tOverRi, 0.25f);
    EXPECT_EQ(s.dimensions.width[3], 40);
    // isHidden() asks about the widget's own flag. isVisible() would also be false for a shown
    // widget whose window is not on screen, and would prove nothing here.
    EXPECT_TRUE(second.geom_distr->isHidden());
    // Red in the lowest byte again: 0x808000 is red 0, green 128, blue 128, a teal.
    EXPECT_EQ(backColour(second.client()), 0x808000);
}

TEST_F(SketchWindows, TheUnitSwitchRedrawsThePaneWhileTheDataPanesShow)
{
    p.state.displayGeometry = {2, 1, 1, 1, 2, 1, 1, 1, 1};
    // A data pane is brought up first, so that the unit switch has to redraw the sketch in that
    // situation.
    w.windowModel.show("frm_dN");
    w.action(arrayName("mnu_units", 1))->trigger();
    ASSERT_EQ(p.state.units.system, model::UnitSystem::US);
    EXPECT_EQ(pane()->title(), "Crack:  Edge - Front Edge Constrd.");
    const QImage &image = picture()->imageSurface().image();
    EXPECT_GT(count(image, 0x0000FF), 20);  // the crack
    EXPECT_GT(count(image, 0xC000C0), 20);  // the loads
    // The background has to cover more than half the picture, which rules out a sketch drawn over
    // an unpainted surface.
    EXPECT_GT(count(image, p.state.colours.geometry), image.width() * image.height() / 2);
}

TEST_F(SketchWindows, TheGeometryViewsControlsStandInThePicturesUnits)
{
    FormShow &second = p.forms->show();
    // The window must be on screen, because the isVisible() checks below are false for any child
    // of a hidden window.
    second.show();
    int clicks = 0;
    // Counts the list's Click events, to show that refilling four entries and selecting one raises
    // a single Click.
    events(second.Comb_geom).click = [&] { ++clicks; };
    p.state.displayGeometry = {2, 3, 2, 4, 1, 1, 0, 1, 1};
    p.state.geometry.tOverRiIndex = 2;
    // The target is set before the call so that DrawGeometry lays out the geometry view's
    // controls.
    p.state.uiState.drawTarget = model::DrawTarget::GeometryView;
    geometry::gui::WindowSketchView view(*p.forms);
    platform::DrawSurface &surface = second.pic_geom->surface();
    geometry::DrawGeometry(surface, p.state, view);

    EXPECT_EQ(second.frm_geom->title(), "Crack Geometry");
    EXPECT_FLOAT_EQ(twLeft(second.frm_geom), 300);
    EXPECT_FLOAT_EQ(twWidth(second.frm_geom), twWidth(&second) - 800);
    // The picture's surface took the picture's new size before its scale.
    EXPECT_EQ(second.pic_geom->imageSurface().image().size(), second.pic_geom->size());
    // The labels and boxes are placed at points of the drawing: the surface turns 240 into a
    // device pixel and 15 twips make one pixel, so pixel 100 would be 1500 twips.
    EXPECT_NEAR(twLeft(second.lab_geom[0]), surface.toDeviceX(240) * 15, 0.01);
    EXPECT_NEAR(twLeft(second.txt_geom[1]), surface.toDeviceX(260) * 15, 0.01);
    EXPECT_NEAR(twTop(second.Comb_geom), surface.toDeviceY(140) * 15, 0.01);
    EXPECT_TRUE(second.Comb_geom->isVisible());
    EXPECT_TRUE(second.txt_geom[1]->isVisible());
    EXPECT_FALSE(second.txt_geom[2]->isVisible());
    ASSERT_EQ(second.Comb_geom->count(), 4);
    EXPECT_EQ(second.Comb_geom->itemText(3), "t/Ri = 0.6");
    EXPECT_EQ(second.Comb_geom->currentIndex(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second.lab_geom[2]->property("designFontName").toString(), "Microsoft Sans Serif");

    // The same selection again still runs the list's Click once; a case with
    // one entry empties the list down to it without further Clicks.
    geometry::DrawGeometry(surface, p.state, view);
    EXPECT_EQ(clicks, 2);
    p.state.displayGeometry.cylinderSide = model::CylinderSide::Internal;
    geometry::DrawGeometry(surface, p.state, view);
    EXPECT_EQ(clicks, 3);
    ASSERT_EQ(second.Comb_geom->count(), 1);
    // At a ratio of 1.0 the inner radius equals the thickness, hence 10.0 in the first box.
    EXPECT_EQ(second.Comb_geom->currentText(), "t/Ri = 1.0");
    EXPECT_EQ(second.txt_geom[0]->text(), "10.0");

    // Another class hides the list and labels its boxes itself.
    p.state.displayGeometry.componentClass = model::GeometryClass::EmbeddedCrack;
    geometry::DrawGeometry(surface, p.state, view);
    EXPECT_FALSE(second.Comb_geom->isVisible());
    EXPECT_EQ(second.lab_geom[0]->text(), " W^t = ");
    EXPECT_EQ(second.txt_geom[0]->text(), "infinite");
}

TEST_F(SketchWindows, CheckChangeInputDataShowsThePaneWithItsSketch)
{
    p.state.displayGeometry = {2, 4, 1, 1, 1, 1, 0, 2, 0};
    w.problem().clickCalculations();
    // isVisible() needs every ancestor to be shown too, so this covers the main window as well as
    // the pane.
    EXPECT_TRUE(pane()->isVisible());
    EXPECT_EQ(pane()->title(), "Crack: Standard (CT)");
    const QImage &image = picture()->imageSurface().image();
    EXPECT_GT(count(image, 0x0000FF), 10); // the crack
    EXPECT_GT(count(image, 0xC0C0C0), 1000);
}
