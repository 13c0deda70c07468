// The material panes on the real window, offscreen: the fatigue-data and
// cyclic-curve panes drawn at start-up defaults, the unit switch with the
// cyclic pane shown, the cyclic boxes driven through focus and keys, and
// screenshots of both panes with a printed page of both diagrams (into
// ZEMLO_SCREENSHOT_DIR when it is set).
#include "support/test_user.h"
#include "ui_fixture.h"

#include "material/cyclic_curve.h"
#include "material/dadn_diagram.h"
#include "material/gui/material_panes.h"
#include "platform/gui/colour.h"
#include "platform/gui/painter_surface.h"
#include "mainwindow/miscellanea.h"
#include "platform/gui/build.h"
#include "ui/form_main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::ui;
using zemlo::ui::testing::Program;
using zemlo::ui::testing::textOf;

namespace {

struct MaterialPanesWindow {
    zemlo::ui::testing::LoadedMainWindow p;
    FormMain &w = p.main;
    MaterialPanesWindow()
    {
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, zemlo::testing::kWaitMs));
    }
    void showPane(bool cyclic)
    {
        w.windowModel.setVisible("frm_dN", !cyclic);
        w.windowModel.setVisible("frm_Cyc", cyclic);
        material::gui::drawMaterialPane(w, p.state);
    }
    QLineEdit *box(int i) { return qobject_cast<QLineEdit *>(w.control("Cyc_par", i)); }
};

TEST(MaterialPanes, FatiguePaneShowsTheStartupDefaults)
{
    MaterialPanesWindow win;
    win.showPane(false);
    FormMain &w = win.w;
    EXPECT_EQ(textOf(w, "dNCt"), "6.9E-12");
    EXPECT_EQ(textOf(w, "dNnt"), "3.0");
    EXPECT_EQ(textOf(w, "dNrt"), "0.0");
    EXPECT_EQ(textOf(w, "dNktht"), "4.0");
    EXPECT_EQ(textOf(w, "dNKct"), "80.0");
    EXPECT_EQ(textOf(w, "dnGamt"), "0.5");
    EXPECT_EQ(textOf(w, "dnEt"), "210000");
    EXPECT_EQ(textOf(w, "dN", 5), "E = 210000  MPa");
    // The controls lie on the picture, the E box right of "E = " and over the value.
    QWidget *pic = w.control("Pic_dN");
    EXPECT_EQ(w.control("dnEt")->parentWidget(), pic);
    EXPECT_EQ(w.control("dN", 5)->parentWidget(), pic);
    EXPECT_GT(w.control("dnEt")->x(), w.control("dN", 5)->x());
    EXPECT_LT(w.control("dnEt")->x(), w.control("dN", 5)->geometry().right());
    EXPECT_TRUE(pic->rect().contains(w.control("dNCt")->geometry()));
    EXPECT_TRUE(pic->rect().contains(w.control("dN", 6)->geometry()));
    // The pane fills the upper left quarter of the window.
    EXPECT_NEAR(platform::gui::twWidth(w.control("frm_dN")), w.clientWidthTwips() / 2, 1);
    EXPECT_FALSE(w.control("dnGamt")->isVisible());
    EXPECT_FALSE(w.control("dN_CGlaw", 0)->isVisible());
}

TEST(MaterialPanes, UnitSwitchWithTheCyclicPaneShownRewritesItsBoxes)
{
    MaterialPanesWindow win;
    win.showPane(true);
    EXPECT_EQ(win.box(0)->text(), "1000.0");
    win.w.clickUnits(1);
    EXPECT_EQ(win.box(0)->text(), "145.0");
    EXPECT_EQ(textOf(win.w, "Cyc_lab", 0), "K' = 145.0  ksi");
    EXPECT_EQ(win.box(2)->text(), "30457");
    EXPECT_EQ(win.box(5)->text(), "0.000118");
    win.w.clickUnits(0);
    EXPECT_EQ(win.box(0)->text(), "1000.0");
}

TEST(MaterialPanes, CyclicBoxesRefuseAndMoveThroughTheRing)
{
    MaterialPanesWindow win;
    win.showPane(true);
    auto &desktop = win.p.desktop;

    // A refused K': the message, the stored value back in the box, the focus back.
    win.box(0)->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(win.box(0)->hasFocus());
    EXPECT_EQ(platform::gui::fromQColor(win.box(0)->palette().color(QPalette::Base)), 0xFFFFFF);
    win.box(0)->selectAll();
    win.box(0)->insert("0.5");
    win.box(1)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, " Cyclic Strength Coefficient (K')");
    EXPECT_TRUE(win.box(0)->hasFocus());
    EXPECT_EQ(win.box(0)->text(), "1000.0");

    // A refused r keeps its typed text and takes the focus back without a message.
    win.box(5)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(win.box(5)->text(), "0.003"); // K' left unchanged in between: accepted
    win.box(5)->selectAll();
    win.box(5)->insert("0.011");
    win.box(3)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(win.box(5)->hasFocus());
    EXPECT_EQ(win.box(5)->text(), "0.011");
    EXPECT_EQ(desktop.messages.size(), 1u);

    // An accepted r, then the down arrow from n' moves to r.
    win.box(5)->selectAll();
    win.box(5)->insert("0.004");
    win.box(1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(win.p.state.materialData.blockSize, static_cast<double>(0.004f));
    QTest::keyClick(win.box(1), Qt::Key_Down);
    EXPECT_TRUE(win.box(5)->hasFocus());
    QTest::keyClick(win.box(5), Qt::Key_Up);
    EXPECT_TRUE(win.box(1)->hasFocus());
}

TEST(MaterialPanes, DeclinedAbandonSendsTheFocusToTheCyclicPicture)
{
    MaterialPanesWindow win;
    win.showPane(true);
    win.p.state.materialData.source = model::DataSource::Database;
    win.p.desktop.answers = {platform::AnswerNo};
    win.box(2)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(win.w.control("Pic_Cyc")->hasFocus());
    EXPECT_EQ(win.p.state.materialData.source, model::DataSource::Database);
    EXPECT_EQ(win.p.desktop.messages.size(), 1u); // the box's leave ran on its unchanged text
    EXPECT_EQ(win.p.state.materialData.youngsModulus, 210000.0f);
}

// Screenshots of both panes and a printed page with both diagrams.
TEST(Screenshot, MaterialPanesAndAPrintedPage)
{
    MaterialPanesWindow win;
    FormMain &w = win.w;
    w.show();
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));

    win.showPane(false);
    ASSERT_TRUE(w.control("frm_dN")->grab().toImage().save(dir.filePath("pane_dadn_paris.png")));
    ASSERT_TRUE(w.grab().toImage().save(dir.filePath("form_main_material.png")));
    model::ProgramState &s = win.p.state;
    s.analysisOptions.law = model::GrowthLaw::Custom;
    s.materialData.lawName = "Custom";
    s.daDnSegments.shown = 2;
    platform::gui::setCaption(w.control("dN_CGlaw", 0), "2");
    s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    win.showPane(false);
    const QImage custom = w.control("frm_dN")->grab().toImage();
    ASSERT_TRUE(custom.save(dir.filePath("pane_dadn_custom.png")));
    // The red curve is on the picture.
    bool red = false;
    for (int y = 0; y < custom.height() && !red; ++y)
        for (int x = 0; x < custom.width() && !red; ++x)
            red = custom.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);

    // The page: both diagrams as Print Screen puts them on one page.
    auto drawPage = [&](platform::DrawSurface &page) {
        material::drawDaDnDiagram(s, page, material::gui::formView(w));
        win.showPane(true);
        material::drawCyclicCurve(s, page, material::gui::formView(w));
        win.showPane(false);
    };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("material_page.pdf"));
    {
        platform::gui::PrinterSurface paper(printer);
        drawPage(paper);
        paper.endDoc();
    }
    EXPECT_GT(QFileInfo(dir.filePath("material_page.pdf")).size(), 1000);
    platform::gui::ImageSurface pageImage(850, 1100);
    pageImage.setRole(platform::SurfaceRole::Printer);
    drawPage(pageImage);
    ASSERT_TRUE(pageImage.image().save(dir.filePath("material_page.png")));

    win.showPane(true);
    ASSERT_TRUE(w.control("frm_Cyc")->grab().toImage().save(dir.filePath("pane_cyclic.png")));
}

} // namespace

namespace {

TEST(MaterialPanes, TipTextMenuSetsOrClearsThePictureToolTip)
{
    MaterialPanesWindow win;
    win.showPane(true);
    EXPECT_EQ(win.w.control("Pic_Cyc")->toolTip(), "Right click to change the display");
    win.w.action(platform::gui::arrayName("mnu_tool", 1))->trigger();
    EXPECT_EQ(win.w.control("Pic_Cyc")->toolTip(), "");
    win.w.action(platform::gui::arrayName("mnu_tool", 0))->trigger();
    EXPECT_EQ(win.w.control("Pic_Cyc")->toolTip(), "Right click to change the display");
    // The fatigue pane has the tool tip only with the two-parameter model switch on.
    win.showPane(false);
    EXPECT_EQ(win.w.control("Pic_dN")->toolTip(), "");
    win.p.state.analysisOptions.jxModel = 1;
    win.w.action(platform::gui::arrayName("mnu_tool", 0))->trigger();
    EXPECT_EQ(win.w.control("Pic_dN")->toolTip(), "Right click to change the display");
    EXPECT_EQ(win.w.control("Pic_dN")->cursor().shape(), Qt::CrossCursor);
}

} // namespace

namespace {

TEST(MaterialPanes, AcceptedCyclicEntryWithdrawsTheResultInTheMiscellaneaPanel)
{
    MaterialPanesWindow win;
    win.showPane(true);
    mainwindow::MiscellaneaPanel &panel = win.w.miscellanea;
    panel.Result.visible = true;
    panel.Crack_ac[1].visible = true;
    panel.Crack_aT[1].text = "12.5";
    win.p.state.materialData.source = model::DataSource::Database;
    win.p.desktop.answers = {platform::AnswerYes};
    win.box(4)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(panel.Materialt.text, "???");
    EXPECT_EQ(textOf(win.w, "Materialt"), "???");
    win.box(4)->selectAll();
    win.box(4)->insert("0.25");
    win.box(0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(win.p.state.materialData.poissonRatio, static_cast<double>(0.25f));
    EXPECT_FALSE(panel.Result.visible);
    EXPECT_FALSE(panel.Crack_ac[1].visible);
    EXPECT_EQ(panel.Crack_aT[1].text, "8.0");
    EXPECT_FALSE(win.w.action("mnu_form")->isEnabled());
}

} // namespace
