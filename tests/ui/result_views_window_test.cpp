// The result views on the real second window: the a-N view, Numeric, Draw,
// "Display a-K", Numeric, Draw, through the window's own menus, buttons and
// pop-up; the modal windows closed by the test.
#include "ui_fixture.h"
#include "second_window_fixture.h"
#include "framed_size.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "run/gui/run_frames.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/result_views_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

using namespace zemlo;
using zemlo::ui::testing::Program;
using zemlo::ui::testing::whileModal;

namespace {

using zemlo::ui::testing::outDir;

TEST(ResultViewsWindow, AnViewNumericDrawAndTheAkView)
{
    Program p{1280, 1024};
    ui::FormMain &w = p.forms->main();
    w.load();
    w.show();
    p.desktop.openAnswers = {std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro"};
    w.runFrames().session().openAnResults();
    ui::FormShow &show = p.forms->show();
    ASSERT_TRUE(show.isVisible());
    EXPECT_TRUE(show.frm_diag->isVisible());
    EXPECT_TRUE(show.action("mnu_an_list")->isVisible());
    using ui::testing::expectKeepsItsSize;
    expectKeepsItsSize(show, "the a-N view", w.frameGeometry());
    EXPECT_EQ(show.action("mnu_prt1")->text(), "&Results");

    // Numeric: the list, shown modally.
    int modal = 0;
    whileModal(
        show,
        [&] {
            EXPECT_TRUE(show.List1->isVisible());
            EXPECT_EQ(show.List1->count(), 4);
            // Whole rows, none cut at the foot of the list.
            QApplication::processEvents();
            const int row = show.List1->sizeHintForRow(0);
            ASSERT_GT(row, 0);
            EXPECT_EQ(show.List1->viewport()->height() % row, 0)
                << "the list shows " << show.List1->viewport()->height() << " pixels of rows " << row << " high";
            EXPECT_EQ(show.frm_geom->title(), "LIFE versus Crack Depth");
            expectKeepsItsSize(show, "the a-N list");
            EXPECT_TRUE(show.grab().toImage().save(outDir() + "/an_list.png"));
        },
        &modal);
    show.action("mnu_an_list")->trigger();
    EXPECT_EQ(modal, 1);
    EXPECT_FALSE(show.action("mnu_an_list")->isVisible());
    EXPECT_TRUE(show.action("mnu_prt_res")->isVisible());
    EXPECT_FALSE(show.action("mnu_prt")->isEnabled());
    EXPECT_EQ(p.state.uiState.showMode, model::ShowMode::AnResults);

    // Draw: back to the a-N diagram, modeless.
    show.cmd_draw->click();
    EXPECT_TRUE(show.isVisible());
    EXPECT_TRUE(show.frm_diag->isVisible());
    EXPECT_FALSE(show.frm_geom->isVisible());
    EXPECT_TRUE(show.action("mnu_an_list")->isVisible());
    expectKeepsItsSize(show, "the a-N view after Draw", w.frameGeometry());

    // Right click on the diagram and "Display a-K".
    platform::gui::events(show.pic_diag).mouseDown(2, 0, 0, 0);
    EXPECT_EQ(show.action("pop_aNK(0)")->text(), "Display a-N");
    EXPECT_TRUE(show.action("pop_aNK(0)")->isChecked());
    show.action("pop_aNK(1)")->trigger();
    EXPECT_EQ(p.state.uiState.showMode, model::ShowMode::AkResults);
    EXPECT_TRUE(show.pic_geom->isVisible());
    EXPECT_FALSE(show.pic_diag->isVisible());
    expectKeepsItsSize(show, "the a-K view");
    EXPECT_TRUE(p.desktop.messages.empty()) << p.desktop.messages[0].text;

    // Numeric from the a-K view: the a-K list (another issue's routine).
    show.action("mnu_an_list")->trigger();
    EXPECT_FALSE(show.action("mnu_an_list")->isVisible());
    // Draw: the a-K diagram again, modally.
    modal = 0;
    whileModal(
        show, [&] { EXPECT_TRUE(show.pic_geom->isVisible()); }, &modal);
    show.cmd_draw->click();
    EXPECT_EQ(modal, 1);
    EXPECT_TRUE(show.action("mnu_an_list")->isVisible());
    EXPECT_TRUE(show.action("mnu_prt")->isEnabled());
}

// The Monte Carlo page: a box in its editing colours, an entry refused and
// corrected, one accepted, the fit pop-up.
TEST(ResultViewsWindow, McsPageEntries)
{
    Program p{1280, 1024};
    ui::FormMain &w = p.forms->main();
    w.load();
    w.show();
    const ui::testing::ScratchFolder scratch;
    const std::string file = scratch.file("entries.ppr");
    ui::testing::mcsResultsJob(p.state, file);
    p.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    p.desktop.openAnswers = {file};
    w.runFrames().session().openMcsResults();
    p.desktop.messages.clear();
    ui::FormShow &show = p.forms->show();
    ASSERT_TRUE(show.isVisible());
    ui::testing::expectKeepsItsSize(show, "the Monte Carlo page", w.frameGeometry());
    QLineEdit *pf = show.Res_probT[0];
    ASSERT_TRUE(pf->isVisible());

    // GotFocus: white back, magenta text, the print commands off.
    show.activateWindow();
    pf->setFocus();
    platform::gui::events(pf).gotFocus();
    EXPECT_FALSE(show.action("mnu_prt")->isEnabled());
    EXPECT_TRUE(show.grab().toImage().save(outDir() + "/mcs_page_editing.png"));

    // A Pf below 1/N: corrected, the page not redrawn.
    ui::ResultViewsBinding &binding = ui::ResultViewsBinding::of(show);
    pf->selectAll();
    pf->insert("0.0001");
    EXPECT_FALSE(binding.entries().lostFocus(0));
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].text, "Sorry, Insufficient sampling!\rInput corrected.");
    EXPECT_DOUBLE_EQ(p.state.mcsResults.reliability, 1 - 1.0 / p.state.mcsResults.sampleCount);
    // An accepted Pf: stored, the page redrawn, the print commands back.
    pf->selectAll();
    pf->insert("0.01");
    EXPECT_TRUE(binding.entries().lostFocus(0));
    EXPECT_NEAR(p.state.mcsResults.reliability, 0.99, 1e-7);
    EXPECT_TRUE(show.action("mnu_prt")->isEnabled());

    // The fit pop-up by a right click on the fit label, Weibull chosen.
    platform::gui::events(show.Res_prob[1]).mouseDown(2, 0, 0, 0);
    EXPECT_EQ(show.action("pop_dispR(2)")->text(), "Fit:  Weibull ");
    show.action("pop_dispR(2)")->trigger();
    EXPECT_EQ(p.state.mcsResults.fitType, static_cast<std::int16_t>(model::FitType::Weibull));
    EXPECT_EQ(show.Res_prob[1]->text(), "Fit:  Weibull ");
}

} // namespace
