// The Monte Carlo results page on the real second window: opened through
// the Monte Carlo Open File command, drawn on pic_diag and pic_diag1, with
// the result labels and boxes inside pic_diag; and the same page on paper.
#include "../../ui/ui_fixture.h"
#include "../../ui/second_window_fixture.h"

#include "montecarlo/statistics.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "run/gui/run_frames.h"
#include "results/gui/mcs_page_view.h"
#include "platform/gui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <fstream>
#include <gtest/gtest.h>

using namespace zemlo;
using zemlo::ui::testing::Program;

namespace {

using zemlo::ui::testing::outDir;

// The five controls stand at their diagram places (Left, Top), within a pixel.
void expectAt(QWidget *w, platform::DrawSurface &s, double left, double top)
{
    // x() and y() count from the parent widget, so they can be compared with the surface's pixels
    // only while the controls are children of pic_diag. The pixel of tolerance takes up the
    // rounding of a real diagram place to a whole widget position.
    EXPECT_NEAR(w->x(), s.toDeviceX(left), 1.0) << w->objectName().toStdString();
    EXPECT_NEAR(w->y(), s.toDeviceY(top), 1.0) << w->objectName().toStdString();
}

// The results job is written first and its path queued as the answer to the file dialog, so the
// command runs to its end without a user. The window checks come next, because the drawing loop
// below changes the plot kind, the fit and the cut in the same state.
TEST(McsResultsWindow, OpenFileShowsThePageAndItsControls)
{
    Program p{1280, 1024};
    ui::FormMain &w = p.forms->main();
    w.load();
    w.show();
    const ui::testing::ScratchFolder scratch;
    const std::string file = scratch.file("run.ppr");
    ui::testing::mcsResultsJob(p.state, file);
    p.desktop.openAnswers = {file};
    w.runFrames().session().openMcsResults();
    // What the opening itself reported is dropped; this test does not check it.
    p.desktop.messages.clear();

    ASSERT_TRUE(p.forms->showLoaded());
    ui::FormShow &show = p.forms->show();
    EXPECT_TRUE(show.isVisible());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(p.state.uiState.showMode, model::ShowMode::McsResults);
    EXPECT_TRUE(show.frm_diag->isVisible());
    EXPECT_TRUE(show.frm_diag1->isVisible());
    EXPECT_EQ(show.frm_diag->title(), "Life Distribution");
    EXPECT_EQ(show.pic_diag->toolTip(), "Right click to change the display");
    EXPECT_EQ(show.Res_prob[0]->toolTip(), "Right click to change units");
    EXPECT_EQ(show.Res_prob[1]->toolTip(), "Right click to fit a PDF");
    EXPECT_EQ(show.Res_prob[1]->text(), "Fit:  No Fit  ");
    EXPECT_EQ(show.action("mnu_an_list")->text(), "&Save to File...");
    EXPECT_TRUE(w.action(platform::gui::arrayName("mnu_MCSres_LO", 0))->isEnabled());

    // Visibility alone would also pass for a control collapsed to nothing, hence the minimum of 6
    // pixels each way. The casts give the list one element type.
    for (QWidget *c : {static_cast<QWidget *>(show.Res_prob[0]), static_cast<QWidget *>(show.Res_prob[1]),
                       static_cast<QWidget *>(show.Res_probT[0]), static_cast<QWidget *>(show.Res_probT[1]),
                       static_cast<QWidget *>(show.Res_probT[2])})
        EXPECT_TRUE(c->isVisible() && c->height() > 5 && c->width() > 5) << c->objectName().toStdString();
    platform::DrawSurface &s = show.pic_diag->surface();
    expectAt(show.Res_prob[0], s, 710, 180);
    expectAt(show.Res_prob[1], s, 710, 90);
    expectAt(show.Res_probT[0], s, 780, 75);
    expectAt(show.Res_probT[1], s, 780, 60);
    // Only the top of this control is pinned. Its left edge just has to lie to the right of 710,
    // where the two Res_prob controls begin.
    EXPECT_NEAR(show.Res_probT[2]->y(), s.toDeviceY(105), 1.0);
    EXPECT_GT(show.Res_probT[2]->x(), s.toDeviceX(710));

    // Screenshots of both plot kinds with each fit, on the screen and as
    // the page image Printer2, and one PDF page.
    const QString out = outDir();
    auto &r = p.state.mcsResults;
    // Two plot kinds with three fits give six screenshots and six page images, each under its own
    // name.
    for (int kind : {0, 1})
        for (int fit : {1, 2, 3}) {
            p.state.mcsView.plotKind = static_cast<model::int16>(kind);
            r.fitType = static_cast<model::int16>(fit);
            // Fit 3 covers only the results up to the mean, the others the sample up to its
            // largest finite result. Fit and cut must be set before ReadMcsResults, which fits the
            // sample with them; the window and the page image then draw that outcome.
            r.upperCut = fit == 3 ? r.mean : r.maxFinite;
            r.sorted = 1;
            montecarlo::ReadMcsResults(p.state);
            results::gui::showMcsResults(*p.forms);
            const QString name = QString("mcs_page_%1_fit%2").arg(kind ? "plot" : "distribution").arg(fit);
            EXPECT_TRUE(show.grab().toImage().save(out + "/" + name + ".png"));
            platform::gui::ImageSurface page(show.width(), show.height());
            page.setRole(platform::SurfaceRole::PageImage);
            results::gui::drawMcsPage(*p.forms, page);
            EXPECT_TRUE(page.image().save(out + "/" + name + "_printer2.png"));
        }
    const QString pdf = out + "/mcs_page.pdf";
    {
        // The inner block ends the life of the surface and the printer before the size of the PDF
        // is read.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Landscape);
        platform::gui::PrinterSurface paper(printer);
        // The role must be set before the drawing, since the page is laid out differently for
        // paper and screen.
        paper.setRole(platform::SurfaceRole::Printer);
        results::gui::drawMcsPage(*p.forms, paper);
        paper.endDoc();
    }
    // The size only shows that a page was written, not that its content is right.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

} // namespace
