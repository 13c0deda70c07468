// The SIF versus Crack list on the real second window, and the summary with
// its table on paper (PDF).
#include "../../ui/ui_fixture.h"
#include "../../ui/framed_size.h"

#include "platform/gui/painter_surface.h"
#include "reports/gui/sif_list.h"
#include "reports/sif_table.h"
#include "reports/summary.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <fstream>
#include <gtest/gtest.h>

using namespace zemlo;
using zemlo::ui::testing::Program;

namespace {

// Row i starts with the depth 0.5 + i: five rows end at 4.5 and six at 5.5, the final depth the
// test sets. The row count is thus what moves the list across the limit for drawing.
void writeKvera(const std::string &folder, int rows)
{
    std::ofstream out(folder + "kvera.res", std::ios::binary);
    out << "\"Job\"\r\nPLATE\r\nSEMI-ELLIPTICAL CRACK \r\n\"CRACK LOADING: Linear\"\r\nSTRESS [MPa] = 50 \r\n";
    for (int i = 0; i < rows; ++i)
        out << " " << 0.5 + i << "  " << 10 + 2 * i << "  " << 0.7 + 0.01 * i << "  " << 8 + i << "  0.6 \r\n";
}

// Shows the list twice in the same window, first one step short of the Draw button and then just
// enough for it, and finishes with the file gone.
TEST(SifListWindow, ShowsTheRowsAndOffersDrawFromFiveRows)
{
    Program p{1280, 1024};
    ui::FormMain &w = p.forms->main();
    w.load();
    w.show();
    const ui::testing::ScratchFolder scratch;
    // Joining an empty name adds the trailing separator that the file writer and the work folder
    // rely on.
    const std::string folder = (scratch.path() / "").string();
    p.state.dataPaths.workFolder = folder;
    p.state.crack.finalDepth = 5.5;
    writeKvera(folder, 5); // four steps: no Draw button
    reports::gui::showSifTable(*p.forms);
    ui::FormShow &show = p.forms->show();
    EXPECT_TRUE(show.isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(show.frm_geom->title(), "SIF versus Crack Depth");
    EXPECT_EQ(show.List1->count(), 5);
    // The state counts steps, not rows: five listed rows give 4.
    EXPECT_EQ(p.state.resultsView.rowCount, 4);
    EXPECT_FALSE(show.cmd_draw->isVisible());
    EXPECT_FALSE(show.action("mnu_prt")->isVisible());
    EXPECT_TRUE(show.Label1->text().contains("Ka [MPaVm]"));
    // Showing the list also moves the crack depth in the state to the last row, here 0.5 + 4 =
    // 4.5.
    EXPECT_DOUBLE_EQ(p.state.crack.depth, 4.5);

    writeKvera(folder, 6); // five steps
    reports::gui::showSifTable(*p.forms);
    // The second showing replaces the rows; appending would give 11.
    EXPECT_EQ(show.List1->count(), 6);
    EXPECT_TRUE(show.cmd_draw->isVisible());
    const QRect m = w.geometry();
    // The expected place is a share of the main window's size: for 1000 by 800 it is 200, 160 with
    // a size of 600 by 480.
    ui::testing::expectKeepsItsSize(show, "the SIF list",
                                    QRect(static_cast<int>(0.2 * m.width()), static_cast<int>(0.2 * m.height()),
                                          static_cast<int>(0.6 * m.width()), static_cast<int>(0.6 * m.height())));
    // Readable whatever the window's load left: fonts, the heading a line
    // high, the Draw button with a size inside the window. The list is the
    // a-K view that the print commands serve.
    for (QWidget *c : std::initializer_list<QWidget *>{show.Label1, show.List1, show.frm_geom, show.cmd_draw})
        EXPECT_GE(c->font().pointSizeF(), 5.0) << c->objectName().toStdString();
    EXPECT_GE(show.Label1->height(), show.Label1->fontMetrics().height());
    EXPECT_GE(show.cmd_draw->height(), 20);
    EXPECT_TRUE(show.client()->rect().contains(show.cmd_draw->geometry()));
    EXPECT_EQ(p.state.uiState.showMode, model::ShowMode::AkResults);
    EXPECT_FALSE(p.state.resultsView.fromANFile);

    const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR");
    const QString out = dir ? QString(dir) : QDir::tempPath();
    EXPECT_TRUE(show.grab().toImage().save(out + "/sif_list.png"));

    // The summary of the K-a target with its table, as a PDF page.
    p.state.analysisOptions.target = model::AnalysisTarget::KaDiagram;
    const QString pdf = out + "/summary_sif_table.pdf";
    {
        // The inner block destroys the surface and then the printer before the file size is read,
        // so the PDF is complete by then.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        platform::gui::PrinterSurface paper(printer);
        paper.setRole(platform::SurfaceRole::Printer);
        reports::PrintSummary(p.state, paper, {"12-14-2026", "Distrib:  No Fit"}, reports::SifTableSection);
        paper.endDoc();
    }
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_TRUE(p.desktop.messages.empty());

    // A missing file: a message, the list stays.
    std::remove((folder + "kvera.res").c_str());
    // No message had come up before this call, so the single one counted next belongs to the
    // missing file. The six rows from the last good read must survive the failure.
    reports::gui::showSifTable(*p.forms);
    EXPECT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(show.List1->count(), 6);
}

} // namespace

namespace {

// Visible and enabled are separate decisions for the Draw button: four records are too few to show
// it, while the growing crack still leaves it enabled. The test checks both, since a hidden button
// alone wouldn't reveal a wrong enabled state.
TEST(MaxSifListWindow, ListsTheRecordsOfAnAnFile)
{
    Program p{1280, 1024};
    ui::FormMain &w = p.forms->main();
    w.load();
    w.show();
    p.state.resultsView.anFile = std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro";
    reports::gui::listMaxSifResults(*p.forms);
    ui::FormShow &show = p.forms->show();
    EXPECT_TRUE(show.isVisible());
    EXPECT_EQ(show.frm_geom->title(), "Max SIF versus Crack Depth");
    EXPECT_EQ(show.List1->count(), 4);
    EXPECT_EQ(p.state.uiState.showMode, model::ShowMode::AkResults);
    EXPECT_FALSE(show.cmd_draw->isVisible()); // four records
    EXPECT_TRUE(show.cmd_draw->isEnabled());  // the crack grows
    EXPECT_TRUE(show.Label1->text().contains("Kb [MPaVm]"));
    EXPECT_TRUE(p.desktop.messages.empty());
}

} // namespace
