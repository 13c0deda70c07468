// The two K diagrams on the real second window: pic_geom in frm_geom, a
// landscape PDF page and the page image Printer2.
#include "../../ui/second_window_fixture.h"
#include "../../ui/ui_fixture.h"
#include "../../ui/framed_size.h"

#include "platform/gui/painter_surface.h"
#include "results/gui/sif_view.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPrinter>
#include <QPushButton>
#include <fstream>
#include <gtest/gtest.h>

using namespace zemlo;
using zemlo::ui::testing::Program;

namespace {

using zemlo::ui::testing::count;

using zemlo::ui::testing::outDir;

// Paper: a landscape PDF page and the page image, each with red curves.
template <typename Draw> void checkPaper(Program &p, Draw draw, const QString &name)
{
    // The second window must be loaded and the state filled before this call, because the page
    // image takes its size from that window and draw reads the state through the forms. The
    // callable runs twice, so it has to accept a printer surface as well as an image surface.
    ui::FormShow &show = p.forms->show();
    const QString pdf = outDir() + "/" + name + ".pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Landscape);
        platform::gui::PrinterSurface paper(printer);
        draw(*p.forms, paper);
        paper.endDoc();
    }
    // Read only after the block above has destroyed the printer, when the PDF is finished.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    platform::gui::ImageSurface page(show.width(), show.height());
    page.setRole(platform::SurfaceRole::PageImage);
    draw(*p.forms, page);
    // A count of red pixels holds for any window size, where a comparison of whole images would
    // not.
    EXPECT_GT(count(page.image(), QColor(255, 0, 0)), 50);
    EXPECT_TRUE(page.image().save(outDir() + "/" + name + "_printer2.png"));
}

TEST(SifResultsWindow, SifDiagramOnPicGeom)
{
    Program p{1280, 1024};
    ui::FormMain &w = p.forms->main();
    w.load();
    w.show();
    model::ProgramState &s = p.state;
    const ui::testing::ScratchFolder scratch;
    // Appending an empty path leaves a separator at the end, so a file name can be joined to the
    // folder directly.
    const std::string folder = (scratch.path() / "").string();
    ui::testing::plateSifResults(s, folder);
    s.akTable = {15.0f, 0.0f, 1.02f, 0.0f};
    ui::FormShow &show = p.forms->show();
    show.show();
    // The view is drawn directly and not through its menu command, so the test supplies the title
    // itself.
    show.frm_geom->setTitle("SIF versus Crack DEPTH");
    results::gui::drawSifView(*p.forms);
    EXPECT_TRUE(p.desktop.messages.empty());
    ui::testing::expectKeepsItsSize(show, "the SIF diagram");
    EXPECT_TRUE(show.frm_geom->isVisible());
    // The diagram has the window to itself: the button and the frame of the other results views
    // must be hidden.
    EXPECT_FALSE(show.cmd_ok->isVisible());
    EXPECT_FALSE(show.frm_diag->isVisible());
    const QImage picture = show.pic_geom->grab().toImage();
    EXPECT_GT(count(picture, QColor(255, 0, 0)), 50);
    EXPECT_GT(count(picture, QColor(0, 0, 255)), 20);
    EXPECT_TRUE(show.grab().toImage().save(outDir() + "/sif_diagram.png"));
    checkPaper(p, results::gui::drawSifPage, "sif_diagram");
    EXPECT_TRUE(p.desktop.messages.empty());
}

// The state gets nothing but the path of the .pro file, so the values behind the curve have to
// come from that file during the drawing.
TEST(SifResultsWindow, MaxSifDiagramOfAnAnFile)
{
    Program p{1280, 1024};
    ui::FormMain &w = p.forms->main();
    w.load();
    w.show();
    p.state.resultsView.anFile = std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro";
    ui::FormShow &show = p.forms->show();
    show.show();
    results::gui::drawMaxSifView(*p.forms);
    EXPECT_TRUE(p.desktop.messages.empty()) << (p.desktop.messages.empty() ? "" : p.desktop.messages[0].text);
    // "Max SIF versus Crack" is exactly 20 characters long; what follows in the title is left
    // unchecked.
    EXPECT_EQ(show.frm_geom->title().left(20), "Max SIF versus Crack");
    EXPECT_EQ(p.state.uiState.showMode, model::ShowMode::AkResults);
    EXPECT_EQ(show.pic_geom->cursor().shape(), Qt::CrossCursor);
    const QImage picture = show.pic_geom->grab().toImage();
    EXPECT_GT(count(picture, QColor(255, 0, 0)), 50);
    EXPECT_TRUE(show.grab().toImage().save(outDir() + "/ak_diagram.png"));
    checkPaper(p, results::gui::drawMaxSifPage, "ak_diagram");
}

} // namespace
