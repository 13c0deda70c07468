// The a-N results view on the real second window: opened through the
// Result menu's Open File command, drawn on pic_diag and pic_diag1.
#include "../../ui/ui_fixture.h"

#include "platform/gui/painter_surface.h"
#include "run/gui/run_frames.h"
#include "results/gui/an_view.h"
#include "platform/gui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QGroupBox>
#include <gtest/gtest.h>

using namespace zemlo;
using zemlo::ui::testing::Program;

namespace {

std::string fixture(const std::string &name) { return std::string(ZEMLO_TEST_DATA_DIR) + "/results/" + name; }

using zemlo::ui::testing::count;

TEST(AnResultsWindow, OpenFileShowsTheDiagramAndPanel)
{
    Program p{1280, 1024};
    ui::FormMain &w = p.forms->main();
    w.load();
    w.show();
    p.desktop.openAnswers = {fixture("short_v10.pro")};
    w.runFrames().session().openAnResults();

    ASSERT_TRUE(p.forms->showLoaded());
    ui::FormShow &show = p.forms->show();
    EXPECT_TRUE(show.isVisible());
    EXPECT_TRUE(show.frm_diag->isVisible());
    EXPECT_TRUE(show.frm_diag1->isVisible());
    EXPECT_EQ(show.frm_diag->title(), "Crack Growth");
    EXPECT_EQ(p.state.uiState.showMode, model::ShowMode::AnResults);
    EXPECT_EQ(show.pic_diag->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(show.pic_diag->toolTip(), "Right click to change the display");
    EXPECT_TRUE(p.desktop.messages.empty());

    // The red a curve and the crack fronts are on the picture; the panel
    // carries text.
    const QImage diagram = show.pic_diag->grab().toImage();
    EXPECT_GT(count(diagram, QColor(255, 0, 0)), 50);
    EXPECT_GT(count(diagram, QColor(255, 128, 128)), 50);
    const QImage panel = show.pic_diag1->grab().toImage();
    EXPECT_GT(count(panel, QColor(0, 0, 0)), 100);
    // The separator lines lie inside the panel.
    for (platform::gui::LineControl *line : show.DMline) {
        ASSERT_NE(line, nullptr);
        EXPECT_GT(line->y1, 0);
        EXPECT_LT(line->y1, platform::gui::twHeight(show.pic_diag1));
    }

    const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR");
    const QString out = dir ? QString(dir) : QDir::tempPath();
    EXPECT_TRUE(show.grab().toImage().save(out + "/an_diagram.png"));

    // On paper: a landscape PDF page and the page image Printer2.
    const QString pdf = out + "/an_diagram.pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Landscape);
        platform::gui::PrinterSurface paper(printer);
        results::gui::drawCrackGrowthPage(*p.forms, paper);
        paper.endDoc();
    }
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    platform::gui::ImageSurface page(show.width(), show.height());
    page.setRole(platform::SurfaceRole::PageImage);
    results::gui::drawCrackGrowthPage(*p.forms, page);
    EXPECT_GT(count(page.image(), QColor(255, 0, 0)), 50);
    EXPECT_TRUE(page.image().save(out + "/an_diagram_printer2.png"));
    EXPECT_TRUE(p.desktop.messages.empty());
}

} // namespace
