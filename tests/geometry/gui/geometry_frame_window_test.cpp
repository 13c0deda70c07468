// The geometry frame on the real main window, offscreen, on a scripted desktop.
#include "support/test_user.h"
#include "../../ui/ui_fixture.h"

#include "geometry/gui/geometry_frame_window.h"
#include "platform/numbers/numtext.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QLineEdit>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace zemlo;
using zemlo::ui::FormMain;
using zemlo::ui::testing::Program;
using zemlo::ui::testing::clickOption;
using zemlo::ui::testing::radio;

namespace {


// ASSERT_NE returns from this helper only. If the name is unknown or is not a push button, a fatal
// failure is recorded and nothing is clicked, but the calling test still goes on to its next line.
void clickButton(FormMain &w, const char *name)
{
    auto *b = qobject_cast<QPushButton *>(w.control(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Gives a test the main window with the geometry frame already open. Member order matters: w is
// bound through p.forms, so p has to be constructed before it. The window is loaded before its
// menu action is triggered.
struct Started {
    Program p{1280, 1024};
    FormMain &w = p.forms->main();
    Started()
    {
        w.load();
        w.action("mnu_geometry")->trigger();
    }
};

} // namespace

TEST(GeometryFrameWindow, OpensWithItsStartSelectionAndCaptions)
{
    Started s;
    QWidget *frame = s.w.control("frm_geometry");
    ASSERT_TRUE(frame->isVisible());
    EXPECT_TRUE(radio(s.w, "chk_der1(0)")->isChecked());
    EXPECT_TRUE(radio(s.w, "chk_szc(0)")->isChecked());
    // Captions are compared character for character, down to the blank at the end of "Compact ".
    EXPECT_EQ(radio(s.w, "chk_der1(4)")->text(), "Embeded");
    EXPECT_EQ(radio(s.w, "chk_der3(1)")->text(), "Dbl. Axial");
    EXPECT_EQ(radio(s.w, "chk_ct(0)")->text(), "Compact ");
    EXPECT_FALSE(radio(s.w, "chk_emb(1)")->isEnabled());
    EXPECT_FALSE(s.w.control("frm_corner(0)")->isVisible());
    EXPECT_FALSE(s.w.control("frm_corner(1)")->isVisible());
    EXPECT_FALSE(s.w.control("frm_weld")->isEnabled());
    // text() returns the caption with its ampersand, which Qt draws as a mnemonic on K.
    EXPECT_EQ(qobject_cast<QPushButton *>(s.w.control("cmd_geom_done"))->text(), "O&K");
    // The prompt above the three buttons, all inside the frame.
    const QWidget *prompt = s.w.control("select_geometry");
    const QWidget *ok = s.w.control("cmd_geom_done");
    // QRect::bottom() is top + height - 1, so a button with top 100 and height 25 ends at 124.
    // Both rectangles are relative to their parent widget, which is why the frame's height, and
    // not its position, is the limit below.
    EXPECT_LT(prompt->geometry().bottom(), ok->geometry().top());
    EXPECT_LE(ok->geometry().bottom(), frame->height());
}

TEST(GeometryFrameWindow, ClicksRunTheRulesAndOkCommits)
{
    Started s;
    // Choosing this class swaps the enabled group from plate to weld and also checks an option
    // that was not clicked.
    clickOption(s.w, "chk_der1(1)");
    EXPECT_TRUE(s.w.control("frm_weld")->isEnabled());
    EXPECT_FALSE(s.w.control("frm_plate")->isEnabled());
    EXPECT_TRUE(radio(s.w, "chk_crit_crack")->isChecked());
    // This weld type forces the second option of the chk_weld pair, so the test finds it checked
    // without a click of its own.
    clickOption(s.w, "chk_der(4)");
    EXPECT_TRUE(radio(s.w, "chk_weld(1)")->isChecked());
    EXPECT_FALSE(s.w.control("frm_weld1")->isEnabled());
    // A click into the locked pair is undone on the screen.
    clickOption(s.w, "chk_weld(0)");
    EXPECT_TRUE(radio(s.w, "chk_weld(1)")->isChecked());
    clickButton(s.w, "cmd_geom_done");
    EXPECT_FALSE(s.w.control("frm_geometry")->isVisible());
    // The state is read after OK, when the selection has been committed. The cruciform type comes
    // from the chk_der(4) click above.
    EXPECT_EQ(s.p.state.geometry.componentClass, model::GeometryClass::WeldedJoint);
    EXPECT_EQ(s.p.state.geometry.weldType, model::WeldType::Cruciform);
    EXPECT_EQ(s.p.state.geometry.crackCase, model::CrackCase::Edge);
}

TEST(GeometryFrameWindow, CancelHidesTheFrameAndKeepsTheSelection)
{
    Started s;
    clickOption(s.w, "chk_der1(2)");
    clickOption(s.w, "chk_der2(1)");
    // The caption depends on the option chosen in chk_der2: the same button read "Dbl. Axial" when
    // the frame opened.
    EXPECT_EQ(radio(s.w, "chk_der3(1)")->text(), "Axial");
    EXPECT_FALSE(radio(s.w, "chk_der3(3)")->isVisible());
    clickButton(s.w, "cmd_geom_cancel");
    EXPECT_FALSE(s.w.control("frm_geometry")->isVisible());
    // The clicks picked another class, yet the state still says Plate. The pending choice lives in
    // the frame's buttons until OK, so reopening the frame below finds it again.
    EXPECT_EQ(s.p.state.geometry.componentClass, model::GeometryClass::Plate);
    s.w.action("mnu_geometry")->trigger();
    EXPECT_TRUE(radio(s.w, "chk_der1(2)")->isChecked());
    EXPECT_TRUE(radio(s.w, "chk_der2(1)")->isChecked());
}

// Pictures of the frame for each class, into ZEMLO_SCREENSHOT_DIR when set.
TEST(GeometryFrameWindow, ScreenshotOfEachClass)
{
    // Clicks run in the order listed, the class first and then an option within it.
    const struct {
        std::vector<const char *> clicks;
        const char *file;
    } cases[] = {
        {{"chk_der1(0)", "chk_szc(1)"}, "geometry_frame_plate_edge.png"},
        {{"chk_der1(0)", "chk_szc(4)"}, "geometry_frame_plate_corner.png"},
        {{"chk_der1(1)", "chk_der(4)"}, "geometry_frame_welded.png"},
        {{"chk_der1(2)", "chk_der2(1)"}, "geometry_frame_cylinder.png"},
        {{"chk_der1(3)"}, "geometry_frame_standard.png"},
        {{"chk_der1(4)"}, "geometry_frame_embedded.png"},
    };
    // The temporary folder is deleted with this object, so without the environment variable the
    // pictures are gone when the test ends. It is declared outside the loop to outlive every save.
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
    for (const auto &c : cases) {
        // A fresh program for each case keeps the clicks of one picture from leaking into the
        // next.
        Started s;
        for (const char *b : c.clicks)
            clickOption(s.w, b);
        const QImage image = s.w.control("frm_geometry")->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(dir.filePath(c.file))) << c.file;
    }
}

TEST(DimensionBoxesWindow, ARefusedBoxShowsOneMessageKeepsFocusAndTextAndValidatesAgain)
{
    Program p{1280, 1024};
    FormMain &w = p.forms->main();
    w.load();
    ui::FormShow &show = p.forms->show();
    // The class set here is the one whose slot of dimensions.thickness is checked below.
    p.state.displayGeometry.componentClass = model::GeometryClass::Plate;
    show.show();
    show.activateWindow();
    // hasFocus() is true only in the active window, so without this wait the focus checks below
    // could fail for reasons unrelated to the boxes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&show, zemlo::testing::kWaitMs));
    QLineEdit *width = show.txt_geom[0], *thickness = show.txt_geom[1];
    width->show();
    thickness->show();
    thickness->setFocus();
    ASSERT_TRUE(thickness->hasFocus());
    EXPECT_FALSE(show.cmd_cancel->isEnabled());
    // With the whole text selected, insert() replaces it; otherwise the digits would be added to
    // the old value.
    thickness->selectAll();
    thickness->insert("0.01");
    // Moving the focus away is what makes the thickness box validate. Pending events are then
    // processed before the outcome is read.
    width->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].text, "Sorry, Data Incorrect!");
    EXPECT_EQ(p.desktop.messages[0].title, "Crack geometry");
    EXPECT_TRUE(thickness->hasFocus());
    EXPECT_EQ(thickness->text(), "0.01");
    // The refused 0.01 stays in the box only; the stored thickness keeps its earlier 10.0.
    EXPECT_EQ(p.state.dimensions.thickness[model::GeometryClass::Plate], 10.0);
    // Left again unchanged: refused again.
    width->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(p.desktop.messages.size(), 2u);
    EXPECT_TRUE(thickness->hasFocus());
    // A value in range is stored and shown in the length format.
    thickness->selectAll();
    thickness->insert("12");
    width->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(p.desktop.messages.size(), 2u);
    EXPECT_EQ(p.state.dimensions.thickness[model::GeometryClass::Plate], 12.0);
    // The expected text is built from the state's own length factor and format, so the check does
    // not depend on which unit system is active.
    EXPECT_EQ(thickness->text().toStdString(),
              platform::formatNumber(12.0 * p.state.units.lengthFactor, p.state.units.lengthFormat));
    EXPECT_TRUE(width->hasFocus());
}
