// The geometry view on the real windows, offscreen, on a scripted desktop:
// opened by the frame's Show, modal over the main window, OK and Cancel
// through the buttons, and a refused dimension box that stops the click.
#include "support/test_user.h"
#include "ui_fixture.h"
#include "no_modal_wait.h"

#include "geometry/gui/geometry_frame_window.h"
#include "geometry/gui/window_sketch_view.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/geometry_view_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>

using namespace zemlo;
using zemlo::ui::FormMain;
using zemlo::ui::FormShow;
using zemlo::ui::testing::clickOption;
using zemlo::ui::testing::NoModalWait;
using zemlo::ui::testing::Program;

namespace {


struct Opened {
    Program p{1280, 1024};
    FormMain &w = p.forms->main();
    NoModalWait wait{w};
    Opened(std::initializer_list<const char *> clicks)
    {
        w.load();
        w.show();
        // The main window's activation (which copies the committed geometry
        // into the working one) is over before the frame is used.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, zemlo::testing::kWaitMs));
        w.action("mnu_geometry")->trigger();
        for (const char *b : clicks)
            clickOption(w, b);
        QTest::mouseClick(qobject_cast<QPushButton *>(w.control("cmd_geom_show")), Qt::LeftButton);
    }
    FormShow &show() { return p.forms->show(); }
};

} // namespace

TEST(GeometryViewWindow, ShowOpensTheViewModalAndOkCommits)
{
    Opened o({"chk_der1(1)", "chk_der(1)"}); // cover plate
    FormShow &s = o.show();
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), &s); // the main window takes no input
    EXPECT_TRUE(s.frm_geom->isVisible());
    EXPECT_FALSE(s.frm_rand->isVisible());
    EXPECT_FALSE(s.action("sepbar1")->isVisible());
    EXPECT_FALSE(s.action("mnu_prt_res")->isVisible());
    EXPECT_EQ(s.action("mnu_prt1")->text(), "&Print");
    EXPECT_TRUE(s.cmd_cancel->isDefault());
    // The weld's boxes: tc and s, and Kt shown to two decimals (the stored
    // factor keeps its digits).
    EXPECT_TRUE(s.txt_geom[6]->isVisible());
    EXPECT_EQ(s.txt_geom[6]->text(), "6.58");
    EXPECT_NEAR(o.p.state.weldGeometry.scf[model::WeldType::CoverPlate], 6.58399, 1e-4);
    EXPECT_EQ(s.lab_geom[2]->text(), " tc = ");
    EXPECT_EQ(o.p.state.geometry.componentClass, model::GeometryClass::Plate);

    QTest::mouseClick(s.cmd_ok, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(s.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(o.p.state.geometry.componentClass, model::GeometryClass::WeldedJoint);
    EXPECT_EQ(o.p.state.geometry.weldType, model::WeldType::CoverPlate);
    EXPECT_FALSE(o.w.control("frm_geometry")->isVisible());
}

// A Kt typed with three decimals is committed as typed; opening the view
// again shows it to two decimals and leaves the stored factor alone, also
// through a second OK.
TEST(GeometryViewWindow, OpeningTheViewAgainKeepsAnEnteredKt)
{
    Opened o({"chk_der1(1)", "chk_der(2)"}); // stiffener
    FormShow &s = o.show();
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s, zemlo::testing::kWaitMs));
    QLineEdit *kt = s.txt_geom[6];
    ASSERT_TRUE(kt->isVisible());
    kt->setFocus();
    QApplication::processEvents();
    kt->selectAll();
    kt->insert("2.345");
    QTest::mouseClick(s.cmd_ok, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(s.isVisible());
    const float entered = o.p.state.weldGeometry.scf[model::WeldType::Stiffener];
    EXPECT_EQ(entered, 2.345f);

    o.w.action("mnu_geometry")->trigger();
    QTest::mouseClick(qobject_cast<QPushButton *>(o.w.control("cmd_geom_show")), Qt::LeftButton);
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(kt->text(), "2.35");
    EXPECT_EQ(o.p.state.weldGeometry.scf[model::WeldType::Stiffener], entered);
    QTest::mouseClick(s.cmd_ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(o.p.state.weldGeometry.scf[model::WeldType::Stiffener], entered);
    EXPECT_TRUE(o.p.desktop.messages.empty());
}

// t = 10 with t/Ri = 0.5 (Ri = 20) chosen in the view's list; a double
// axial crack (one t/Ri entry, 1.0) committed and then the axial surface
// crack again: the four-entry choice comes back, it is not taken from the
// through crack's one entry (t/Ri 0.1, Ri 100).
TEST(GeometryViewWindow, AThroughCrackKeepsTheTOverRiChoiceOfTheSurfaceCrack)
{
    Opened o({"chk_der1(2)", "chk_der2(0)", "chk_der3(0)"}); // cylinder, internal, axial semi-elliptical
    FormShow &s = o.show();
    ASSERT_TRUE(s.isVisible());
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s, zemlo::testing::kWaitMs));
    ASSERT_EQ(s.Comb_geom->count(), 4);
    s.Comb_geom->setCurrentIndex(2); // "t/Ri = 0.5"
    QLineEdit *thickness = s.txt_geom[1];
    thickness->setFocus();
    QApplication::processEvents();
    thickness->selectAll();
    thickness->insert("10");
    QTest::mouseClick(s.cmd_ok, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(s.isVisible());
    const model::ProgramState &st = o.p.state;
    ASSERT_EQ(st.geometry.componentClass, model::GeometryClass::Cylinder);
    ASSERT_EQ(st.geometry.tOverRi, 0.5f);
    ASSERT_DOUBLE_EQ(st.dimensions.width[model::GeometryClass::Cylinder], 20.0);

    const auto commitCase = [&o](const char *button) {
        o.w.action("mnu_geometry")->trigger();
        clickOption(o.w, button);
        QTest::mouseClick(qobject_cast<QPushButton *>(o.w.control("cmd_geom_done")), Qt::LeftButton);
        QApplication::processEvents();
    };
    commitCase("chk_der3(1)"); // "Dbl. Axial"
    EXPECT_EQ(st.geometry.cylinderCase, model::CylinderCrackCase::DoubleAxial);
    EXPECT_EQ(st.geometry.tOverRi, 1.0f);
    EXPECT_DOUBLE_EQ(st.dimensions.width[model::GeometryClass::Cylinder], 10.0);
    EXPECT_EQ(s.Comb_geom->count(), 1);

    commitCase("chk_der3(0)"); // back to the axial surface crack
    EXPECT_EQ(st.geometry.cylinderCase, model::CylinderCrackCase::AxialSemiElliptical);
    EXPECT_EQ(st.geometry.tOverRiIndex, 2);
    EXPECT_EQ(st.geometry.tOverRi, 0.5f);
    EXPECT_DOUBLE_EQ(st.dimensions.thickness[model::GeometryClass::Cylinder], 10.0);
    EXPECT_DOUBLE_EQ(st.dimensions.width[model::GeometryClass::Cylinder], 20.0);
    EXPECT_EQ(s.Comb_geom->count(), 4);
    EXPECT_EQ(s.Comb_geom->currentText(), "t/Ri = 0.5");
    EXPECT_TRUE(o.p.desktop.messages.empty());
}

TEST(GeometryViewWindow, TheButtWeldLabelShowsTheta)
{
    Opened o({"chk_der1(1)", "chk_der(0)"});
    FormShow &s = o.show();
    EXPECT_EQ(s.lab_geom[2]->text(), QString(" ") + QChar(0x0398) + " = ");
    EXPECT_EQ(s.txt_geom[2]->text(), "30.0 ");
}

TEST(GeometryViewWindow, CancelClosesAndKeepsTheCommittedGeometryAndTOverRi)
{
    Opened o({"chk_der1(2)", "chk_der3(0)"}); // cylinder, axial semi-elliptical
    FormShow &s = o.show();
    ASSERT_TRUE(s.isVisible());
    const float before = o.p.state.geometry.tOverRi;
    const int listBefore = s.Comb_geom->currentIndex();
    ASSERT_GE(s.Comb_geom->count(), 2);
    const int other = listBefore == 1 ? 0 : 1;
    s.Comb_geom->setCurrentIndex(other); // the user's choice runs the list's Click
    EXPECT_NE(o.p.state.geometry.tOverRi, before);
    QTest::mouseClick(s.cmd_cancel, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(o.p.state.geometry.componentClass, model::GeometryClass::Plate);
    EXPECT_EQ(o.p.state.geometry.tOverRi, before);
    EXPECT_EQ(s.Comb_geom->currentIndex(), listBefore);
}

TEST(GeometryViewWindow, ARefusedBoxThenOkCommitsNothing)
{
    Opened o({"chk_der1(1)", "chk_der(2)"}); // stiffener
    FormShow &s = o.show();
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s, zemlo::testing::kWaitMs));
    QLineEdit *thickness = s.txt_geom[1];
    thickness->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(thickness->hasFocus());
    thickness->selectAll();
    thickness->insert("0.01");
    QTest::mouseClick(s.cmd_ok, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(o.p.desktop.messages.size(), 1u);
    EXPECT_EQ(o.p.desktop.messages[0].text, "Sorry, Data Incorrect!");
    EXPECT_TRUE(thickness->hasFocus());
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(o.p.state.geometry.componentClass, model::GeometryClass::Plate);
    // Corrected, OK commits.
    thickness->selectAll();
    thickness->insert("12");
    QTest::mouseClick(s.cmd_ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(o.p.state.geometry.componentClass, model::GeometryClass::WeldedJoint);
    EXPECT_EQ(o.p.state.geometry.weldType, model::WeldType::Stiffener);
}

TEST(GeometryViewWindow, ADoubleClickOnThePaneOpensTheView)
{
    Program p{1280, 1024};
    FormMain &w = p.forms->main();
    NoModalWait wait{w};
    w.load();
    w.geometryFrame().frame().doubleClickPane();
    EXPECT_TRUE(p.forms->show().isVisible());
    p.forms->show().hide();
    p.state.uiState.idle = 0; // a run is going on
    w.geometryFrame().frame().doubleClickPane();
    EXPECT_FALSE(p.forms->show().isVisible());
}

// Pictures of the view for the five joints and every class, into
// ZEMLO_SCREENSHOT_DIR/geometry_view when set.
TEST(GeometryViewWindow, ScreenshotsOfTheView)
{
    const struct {
        std::vector<const char *> clicks;
        const char *file;
    } cases[] = {
        {{"chk_der1(0)"}, "view_plate.png"},
        {{"chk_der1(1)", "chk_der(0)"}, "view_butt_weld.png"},
        {{"chk_der1(1)", "chk_der(1)"}, "view_cover_plate.png"},
        {{"chk_der1(1)", "chk_der(2)", "chk_weld(1)"}, "view_stiffener_edge.png"},
        {{"chk_der1(1)", "chk_der(3)"}, "view_gusset.png"},
        {{"chk_der1(1)", "chk_der(4)"}, "view_cruciform.png"},
        {{"chk_der1(2)"}, "view_cylinder.png"},
        {{"chk_der1(3)"}, "view_standard.png"},
        {{"chk_der1(4)"}, "view_embedded.png"},
    };
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) + "/geometry_view" : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        Opened o({});
        o.show().hide();
        o.w.action("mnu_geometry")->trigger();
        for (const char *b : c.clicks)
            clickOption(o.w, b);
        if (std::string(c.file) == "view_gusset.png")
            o.p.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
        QTest::mouseClick(qobject_cast<QPushButton *>(o.w.control("cmd_geom_show")), Qt::LeftButton);
        const QImage image = o.show().grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(dir.filePath(c.file)));
    }
}

// The sketch of an edge crack tells the stress distribution or the SIF
// distribution that the geometry frame's method asks for: the sketch reads
// the frame's own choice of the weight function or the K-table.
TEST(GeometryViewWindow, TheSketchFollowsTheFramesWeightFunctionOrKTable)
{
    for (const auto &[method, weightFunction] :
         {std::pair{"chk_corn(0)", true}, std::pair{"chk_corn(1)", false}}) {
        Opened o({"chk_der1(0)", "chk_szc(1)", method}); // plate, edge crack
        geometry::gui::WindowSketchView sketch(*o.p.forms);
        EXPECT_EQ(sketch.weightFunctionChosen(), weightFunction) << method;
    }
}
