// The table editor on the real second window and the crack-loading pane of
// the main window: the grid from the first row, the tab pages, the controls
// on the picture, and each drawn on paper (PDF) and on the page image.
#include "../../ui/program_fixture.h"

#include "cracktables/gui/crack_loading_pane.h"
#include "cracktables/gui/table_editor_window.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "platform/gui/build.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace zemlo;
using zemlo::ui::testing::LoadedMainWindow;

namespace {

// Returns the folder named by the environment variable, created when missing, or else the caller's
// temporary folder. QTemporaryDir deletes its folder on destruction by default, so the caller
// keeps that object alive as long as it uses the path.
QDir screenshotDir(QTemporaryDir &temporary)
{
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    if (!dir.exists())
        QDir().mkpath(dir.path());
    return dir;
}

// Counts exact matches. Pixels blended by antialiasing are left out, so the callers compare with
// low limits such as 50 or 100 and not with an expected number.
int countColour(const QImage &image, QColor c)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == c;
    return n;
}

// A PDF page and a Printer2 bitmap of one drawing.
void printBoth(const QDir &dir, const QString &name, const std::function<void(platform::DrawSurface &)> &draw,
               ui::FormShow &show)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(dir.filePath(name + ".pdf"));
    {
        // The surface has its own block, so the document is ended and the surface destroyed before
        // the size of the PDF is read below.
        platform::gui::PrinterSurface paper(printer);
        draw(paper);
        paper.endDoc();
    }
    EXPECT_GT(QFileInfo(dir.filePath(name + ".pdf")).size(), 1000);
    // The picture widget and its image take the size of the window. The image is cleared after the
    // resize and before the drawing, so that the pixels counted below come from this drawing
    // alone.
    show.Printer2->resize(show.width(), show.height());
    platform::gui::ImageSurface &image = show.Printer2->imageSurface();
    image.resize(show.width(), show.height());
    image.clear();
    draw(image);
    ASSERT_TRUE(image.saveBitmap(dir.filePath(name + ".bmp").toStdString()));
    EXPECT_GT(QFileInfo(dir.filePath(name + ".bmp")).size(), 1000);
    // An uncompressed bitmap is as large blank as drawn on, so it is the black pixels that show
    // that lines and text arrived.
    EXPECT_GT(countColour(image.image(), QColor(0, 0, 0)), 100);
}

// The second window opened on a table of 45 rows with absolute co-ordinates and values. The
// constructor fills the state first, then shows the window and draws; a test that changes the
// state afterwards must call drawTableEditor again to see the change.
struct Editor : LoadedMainWindow {
    ui::FormShow &show;
    Editor() : show(forms->show())
    {
        main.windowModel.setChecked("chk_nonlin", true);
        model::TableEditor &t = state.tableEditor;
        t.count = 45;
        // The table is 1-based. Co-ordinates run from 0 to 44 * 0.6 = 26.4, and the values fall
        // from about 121 to about -79, so both signs occur.
        for (int i = 1; i <= 45; ++i) {
            t.x[static_cast<std::size_t>(i)] = (i - 1) * 0.6;
            t.value[static_cast<std::size_t>(i)] = 120 - 4.0 * i + 20 * std::sin(i / 4.0);
        }
        t.coordinateMode = model::TableMode::Absolute;
        t.valueMode = model::TableMode::Absolute;
        t.xHeading = "x [mm] ";
        t.valueHeading = "S [MPa]  ";
        t.name = "Weld toe";
        // Of the ten grid rows this leaves five filled, 41 to 45, and five past the end of the
        // table.
        t.firstRow = 41;
        t.tab = 1;
        state.uiState.showMode = model::ShowMode::TableEditor;
        main.hide();
        show.show();
        cracktables::gui::drawTableEditor(*forms);
        QCoreApplication::processEvents();
    }
};

TEST(TableEditorWindow, GridFromTheFirstRowAndTheTabPages)
{
    Editor e;
    ui::FormShow &show = e.show;
    EXPECT_TRUE(show.frm_diag->isVisible());
    EXPECT_TRUE(show.frm_diag2->isVisible());
    EXPECT_EQ(show.frm_diag->title(), "Crack Loading");
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(show.lbl_CLOn[k]->text(), QString::number(41 + k));
        EXPECT_TRUE(show.txt_CLOx[k]->isEnabled());
    }
    // Row 41 holds (41 - 1) * 0.6 = 24.0.
    EXPECT_EQ(show.txt_CLOx[0]->text(), "24.0");
    // Rows past the count are blank, locked and grey. The grey has three equal bytes, so the
    // comparison does not depend on the order of the channels.
    for (int k = 5; k <= 9; ++k) {
        EXPECT_FALSE(show.txt_CLOs[k]->isEnabled());
        EXPECT_TRUE(show.txt_CLOs[k]->text().isEmpty());
        EXPECT_EQ(platform::gui::backColour(show.txt_CLOs[k]), 0xC0C0C0);
    }
    EXPECT_TRUE(show.txt_Name->isVisible());
    EXPECT_EQ(show.txt_Name->text(), "Weld toe");
    EXPECT_EQ(show.txt_points->text(), "45");

    // The pages by the tab strip.
    QTest::mouseClick(show.TabStrip1, Qt::LeftButton, {}, show.TabStrip1->tabRect(1).center());
    // The strip counts its tabs from 0, the state its pages from 1.
    EXPECT_EQ(e.state.tableEditor.tab, 2);
    EXPECT_TRUE(show.chk_Coor[0]->isVisible());
    EXPECT_TRUE(show.chk_Coor[0]->isChecked());
    EXPECT_FALSE(show.txt_Name->isVisible());
    EXPECT_FALSE(show.chk_Strs[0]->isVisible());
    QTest::mouseClick(show.TabStrip1, Qt::LeftButton, {}, show.TabStrip1->tabRect(2).center());
    EXPECT_EQ(e.state.tableEditor.tab, 3);
    EXPECT_TRUE(show.chk_Strs[0]->isVisible());
    EXPECT_TRUE(show.chk_Strs[0]->isChecked());
    EXPECT_FALSE(show.chk_Coor[0]->isVisible());
    EXPECT_EQ(show.TabStrip1->tabText(2), "Stress");
    QTest::mouseClick(show.TabStrip1, Qt::LeftButton, {}, show.TabStrip1->tabRect(0).center());
    EXPECT_TRUE(show.txt_Name->isVisible());
    EXPECT_FALSE(show.chk_Strs[0]->isVisible());

    // The user's click on the relative value option rewrites the headings.
    QTest::mouseClick(show.TabStrip1, Qt::LeftButton, {}, show.TabStrip1->tabRect(2).center());
    // The stress page must be open, since the option is hidden on the others. The click lands near
    // the left edge, on the side of the indicator, because a Qt radio button or check box may
    // ignore a click beyond its text.
    QTest::mouseClick(show.chk_Strs[1], Qt::LeftButton, {}, QPoint(5, show.chk_Strs[1]->height() / 2));
    EXPECT_EQ(e.state.tableEditor.valueMode, model::TableMode::Relative);
    EXPECT_EQ(e.state.tableEditor.valueHeading, "S / Sref ");
    // Switching the values asks nothing, unlike the conversion to relative co-ordinates, which
    // needs a confirmation.
    EXPECT_TRUE(e.desktop.messages.empty());

    // The red curve is on the picture.
    EXPECT_GT(countColour(show.pic_diag->grab().toImage(), QColor(255, 0, 0)), 100);
}

TEST(TableEditorWindow, ScreenshotAndPaper)
{
    Editor e;
    // Back to the top of the table in place of the fixture's row 41, which takes effect with the
    // redraw.
    e.state.tableEditor.firstRow = 1;
    cracktables::gui::drawTableEditor(*e.forms);
    QCoreApplication::processEvents();
    QTemporaryDir temporary;
    const QDir dir = screenshotDir(temporary);
    ASSERT_TRUE(e.show.grab().toImage().save(dir.filePath("table_editor.png")));
    printBoth(dir, "table_editor_page",
              [&](platform::DrawSurface &paper) { cracktables::gui::drawTableEditorPage(*e.forms, paper); }, e.show);
}

// The main window with a five-point crack loading in its pane. The state is complete before
// drawCrackLoading, which takes it as its input.
struct MainPane : LoadedMainWindow {
    MainPane()
    {
        model::CrackLoading &c = state.crackLoading;
        c.count = 5;
        const double x[] = {0, 0.2, 0.45, 0.7, 1.0}, v[] = {1.6, 1.1, 0.4, -0.2, -0.5};
        for (int i = 0; i < 5; ++i) {
            c.x[static_cast<std::size_t>(i + 1)] = x[i];
            c.value[static_cast<std::size_t>(i + 1)] = v[i];
        }
        c.kind = model::CrackLoadingKind::Table;
        c.name = "Bending";
        state.tableEditor.display = model::CrackLoadingDisplay::Table;
        // With the crack loading shown, this target and this kind make the scaling factor visible,
        // which ControlsLieOnThePicture checks.
        state.analysisOptions.target = model::AnalysisTarget::KaDiagram;
        state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
        main.show();
        main.windowModel.setVisible("frm_CLO", true);
        main.seams.drawCrackLoading(state);
        QCoreApplication::processEvents();
    }
};

TEST(CrackLoadingPane, ControlsLieOnThePicture)
{
    MainPane p;
    ui::FormMain &w = p.main;
    QWidget *pic = w.control("pic_CLO");
    ASSERT_NE(pic, nullptr);
    for (int i = 0; i < 3; ++i) {
        // geometry() is relative to the parent, so the containment check further down has a
        // meaning only if the picture is the parent.
        EXPECT_EQ(w.control("CLO", i)->parentWidget(), pic) << i;
        EXPECT_EQ(w.control("CLOt", i)->parentWidget(), pic) << i;
    }
    EXPECT_EQ(w.control("SHscal", 3)->parentWidget(), pic);
    EXPECT_EQ(w.control("load_distr", 3)->parentWidget(), pic);
    EXPECT_EQ(qobject_cast<QGroupBox *>(w.control("frm_CLO"))->title(), "Crack Loading");
    EXPECT_EQ(platform::gui::controlText(w.control("CLOt", 0)), "1.6");
    EXPECT_EQ(platform::gui::controlText(w.control("CLOt", 1)), "-0.5");
    EXPECT_EQ(platform::gui::controlText(w.control("CLO", 2)), "Sref =  50.0 MPa");
    // A probabilistic K-a diagram with the crack loading shown: the scaling factor.
    EXPECT_TRUE(w.control("SHscal", 3)->isVisible());
    EXPECT_TRUE(w.control("CLOt", 2)->isVisible());
    EXPECT_FALSE(w.control("CLOt", 0)->isEnabled());
    // Every control inside the picture.
    const QRect inside = pic->rect();
    for (const char *name : {"CLO", "CLOt"})
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(inside.contains(w.control(name, i)->geometry())) << name << i;
    // The purple arrows are drawn.
    EXPECT_GT(countColour(pic->grab().toImage(), QColor(192, 0, 192)), 50);

    // A Click on the temporary view after an entry shows the accepted kind again.
    p.state.tableEditor.display = model::CrackLoadingDisplay::Residual;
    // The view and the flag are set by hand without a redraw, so it is the click that must bring
    // back the table view and clear the flag.
    p.state.inputState.crackLoadingStale = true;
    QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(p.state.tableEditor.display, model::CrackLoadingDisplay::Table);
    EXPECT_FALSE(p.state.inputState.crackLoadingStale);
}

TEST(CrackLoadingPane, ScreenshotAndPaper)
{
    MainPane p;
    // Replaces the fixture's K-a diagram by a crack growth analysis. The pane is redrawn by hand,
    // because assigning to the state draws nothing.
    p.state.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
    p.main.seams.drawCrackLoading(p.state);
    QCoreApplication::processEvents();
    QTemporaryDir temporary;
    const QDir dir = screenshotDir(temporary);
    ASSERT_TRUE(p.main.grab().toImage().save(dir.filePath("form_main_crack_loading.png")));
    ASSERT_TRUE(p.main.control("frm_CLO")->grab().toImage().save(dir.filePath("pane_crack_loading.png")));
    // The second window lends its size and Printer2 to the page; what is drawn comes from the main
    // window and the state.
    ui::FormShow &show = p.forms->show();
    printBoth(dir, "crack_loading_page",
              [&](platform::DrawSurface &paper) { cracktables::gui::drawCrackLoadingPane(p.main, p.state, paper); },
              show);
}

} // namespace
