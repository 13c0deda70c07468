// The random-variable panel on the real windows, offscreen, on a scripted
// desktop: opened by geom_distr from the geometry view and by the crack
// tags, entries, options, OK and Cancel through the widgets, screenshots.
#include "support/test_user.h"
#include "ui_fixture.h"
#include "no_modal_wait.h"
#include "second_window_fixture.h"

#include "geometry/gui/geometry_frame_window.h"
#include "ui/distribution_panel_window.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "run/gui/run_frames.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/geometry_view_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QFile>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace zemlo;
using zemlo::ui::FormMain;
using zemlo::ui::FormShow;
using zemlo::ui::testing::clickOption;
using zemlo::ui::testing::NoModalWait;
using zemlo::ui::testing::Program;

namespace {


struct Loaded {
    Program p{1280, 1024};
    FormMain &w = p.forms->main();
    NoModalWait wait{w};
    Loaded()
    {
        w.load();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, zemlo::testing::kWaitMs));
        p.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
        for (int i = 1; i <= 15; ++i) {
            p.state.randomVars.cov[i] = 0.1f;
            p.state.randomVars.xMin[i] = 1.0f;
            p.state.randomVars.xMax[i] = 1.0f;
        }
    }
    FormShow &show() { return p.forms->show(); }
    // Types into a box and leaves it for the plot.
    void enter(QLineEdit *box, const char *text)
    {
        box->setFocus();
        QApplication::processEvents();
        box->selectAll();
        box->insert(text);
        show().pic_rand->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

TEST(DistributionPanelWindow, KtFromTheGeometryViewAndBack)
{
    Loaded l;
    l.w.action("mnu_geometry")->trigger();
    clickOption(l.w, "chk_der1(1)");
    clickOption(l.w, "chk_der(1)"); // cover plate
    QTest::mouseClick(qobject_cast<QPushButton *>(l.w.control("cmd_geom_show")), Qt::LeftButton);
    FormShow &s = l.show();
    ASSERT_TRUE(s.isVisible());
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s, zemlo::testing::kWaitMs));
    ASSERT_TRUE(s.geom_distr->isVisible());
    QTest::mouseClick(s.geom_distr, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(s.frm_rand->isVisible());
    EXPECT_FALSE(s.frm_geom->isVisible());
    EXPECT_TRUE(s.cmd_draw->isVisible());
    EXPECT_EQ(l.p.state.randomVars.current, 6);
    EXPECT_EQ(s.frm_rand->title(), "Component Geometry");
    EXPECT_TRUE(s.Distr_Var->text().startsWith("Variability of the Stress Concentr. Factor,  Kt: "));
    EXPECT_TRUE(s.chk_distr[1]->isChecked());
    EXPECT_TRUE(s.txt_distr[0]->isReadOnly());
    EXPECT_FALSE(s.chk_distr[0]->isVisible());
    EXPECT_EQ(s.chk_distr[2]->toolTip(), "pdf=1/B/sqrt(2pi)exp[-(X-A)^2/2/B^2]");

    // Normal, then a C.O.V. of 0.2 typed in.
    QTest::mouseClick(s.chk_distr[2], Qt::LeftButton, {}, QPoint(8, s.chk_distr[2]->height() / 2));
    EXPECT_FALSE(s.txt_distr[0]->isReadOnly());
    EXPECT_EQ(s.txt_distr[1]->text(), "0.6");
    l.enter(s.txt_distr[0], "0.2");
    EXPECT_EQ(s.txt_distr[0]->text(), "0.20"); // rewritten as "0.00#"
    EXPECT_TRUE(s.Distr_Var->text().endsWith("{N20}"));
    EXPECT_EQ(s.txt_distr[2]->text(), "1.8");

    QTest::mouseClick(s.cmd_ok, Qt::LeftButton);
    EXPECT_EQ(l.p.state.randomVars.type[6], 1);
    EXPECT_FLOAT_EQ(l.p.state.randomVars.cov[6], 0.2f);
    EXPECT_EQ(s.geom_distr->text(), "{N20}");
    // The geometry view is back, with Cancel disabled.
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.frm_geom->isVisible());
    EXPECT_FALSE(s.frm_rand->isVisible());
    EXPECT_FALSE(s.cmd_cancel->isEnabled());
}

TEST(DistributionPanelWindow, ARefusedCovKeepsTheStoredValueAndTheFocus)
{
    Loaded l;
    l.p.state.randomVars.type[7] = 1;
    l.p.state.randomVars.xMin[7] = 0.6f;
    l.p.state.randomVars.xMax[7] = 1.4f;
    l.w.runFrames().seams.showDistrDialog("Crack Geometry", 0);
    FormShow &s = l.show();
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.windowModality(), Qt::ApplicationModal);
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s, zemlo::testing::kWaitMs));
    l.enter(s.txt_distr[0], "1.2");
    ASSERT_EQ(l.p.desktop.messages.size(), 1u);
    EXPECT_EQ(l.p.desktop.messages[0].text, "C.O.V. out of range (0.01-1.0).");
    EXPECT_EQ(s.txt_distr[0]->text(), "0.1");
    EXPECT_TRUE(s.txt_distr[0]->hasFocus());
    // Cancel: nothing stored, the panel closes.
    QTest::mouseClick(s.cmd_cancel, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(l.p.state.randomVars.type[7], 1);
    EXPECT_FLOAT_EQ(l.p.state.randomVars.cov[7], 0.1f);
    EXPECT_TRUE(l.w.windowModel.enabled("mnu_main(3)"));
}

// A limit stored with seven digits (as the probabilistic plate sample's C
// is) shows whole: a box that showed only its tail read "26851" for 0.4526851.
TEST(DistributionPanelWindow, TheBoxesShowTheirWholeNumbers)
{
    Loaded l;
    l.p.state.randomVars.type[7] = 2;
    l.p.state.randomVars.cov[7] = 0.2f;
    l.p.state.randomVars.xMin[7] = 0.4526851f;
    l.p.state.randomVars.xMax[7] = 2.20732f;
    l.w.runFrames().seams.showDistrDialog("Crack Geometry", 0);
    FormShow &s = l.show();
    ASSERT_TRUE(s.isVisible());
    QApplication::processEvents();
    EXPECT_EQ(s.txt_distr[1]->text(), "0.4526851");
    EXPECT_EQ(s.txt_distr[2]->text(), "2.20732");
    for (QLineEdit *box : s.txt_distr) {
        SCOPED_TRACE(box->objectName().toStdString() + " " + box->text().toStdString());
        EXPECT_GE(box->width(), platform::gui::textFittingWidth(box));
        EXPECT_LE(box->geometry().right(), s.frm_rand->contentsRect().right());
    }
    // A new C.O.V. puts shorter limits ("0.0##") in the boxes: they narrow
    // to their numbers, never below the design's width.
    const int before = s.txt_distr[1]->width();
    l.enter(s.txt_distr[0], "0.1");
    EXPECT_LT(s.txt_distr[1]->width(), before);
    for (QLineEdit *box : s.txt_distr) {
        SCOPED_TRACE(box->objectName().toStdString() + " " + box->text().toStdString());
        EXPECT_GE(box->width(), platform::gui::textFittingWidth(box));
        EXPECT_FLOAT_EQ(platform::gui::twWidth(box),
                        std::max(615.0f, static_cast<float>(15 * platform::gui::textFittingWidth(box))));
    }
}

TEST(DistributionPanelWindow, OkMarksTheCrackLabel)
{
    Loaded l;
    l.w.runFrames().seams.showDistrDialog("Crack Geometry", 1);
    FormShow &s = l.show();
    QTest::mouseClick(s.chk_distr[4], Qt::LeftButton, {}, QPoint(8, s.chk_distr[4]->height() / 2));
    EXPECT_EQ(s.Distr_par[1]->text(), "Shape:    B =  12.056");
    QTest::mouseClick(s.cmd_ok, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(l.p.state.randomVars.type[8], 3);
    EXPECT_EQ(l.w.windowModel.caption("Crack_distr(1)"), "{W10}");
}

// The panel's second menu holds the print commands only and reads Print,
// also after a result view, whose menu reads Results.
TEST(DistributionPanelWindow, ItsMenuReadsPrintAfterAResultView)
{
    Loaded l;
    l.p.desktop.openAnswers = {std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro"};
    l.w.runFrames().session().openAnResults();
    FormShow &s = l.show();
    ASSERT_TRUE(s.isVisible());
    ASSERT_EQ(s.action("mnu_prt1")->text().toStdString(), "&Results");
    s.action("mnu_back")->trigger();
    l.w.runFrames().seams.showDistrDialog("Crack Geometry", 0);
    ASSERT_TRUE(s.frm_rand->isVisible());
    EXPECT_EQ(s.action("mnu_prt1")->text().toStdString(), "&Print");
    EXPECT_FALSE(s.action("mnu_an_list")->isVisible());
    QTest::mouseClick(s.cmd_cancel, Qt::LeftButton);
}

// The close box (and Back) of form_show end the panel as its Cancel does:
// the Run menu that its opening disabled comes back. A C.O.V. typed and not
// yet left is stored first, and kept as the user answers.
TEST(DistributionPanelWindow, TheCloseBoxAndBackEndThePanelAsItsOwnButtons)
{
    for (bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "Back" : "close box");
        Loaded l;
        l.w.runFrames().seams.showDistrDialog("Crack Geometry", 0);
        FormShow &s = l.show();
        ASSERT_TRUE(s.isVisible());
        EXPECT_FALSE(l.w.windowModel.enabled("mnu_main(3)"));
        byBack ? s.action("mnu_back")->trigger() : (void)s.close();
        EXPECT_FALSE(s.isVisible());
        EXPECT_TRUE(l.w.isVisible());
        EXPECT_TRUE(l.w.windowModel.enabled("mnu_main(3)")) << "Run stays disabled";
        EXPECT_TRUE(l.p.desktop.messages.empty());
    }
    for (int answer : {platform::AnswerYes, platform::AnswerNo, platform::AnswerCancel}) {
        SCOPED_TRACE(answer);
        Loaded l;
        l.p.state.randomVars.type[7] = 1;
        l.w.runFrames().seams.showDistrDialog("Crack Geometry", 0);
        FormShow &s = l.show();
        s.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s, zemlo::testing::kWaitMs));
        s.txt_distr[0]->setFocus();
        QApplication::processEvents();
        s.txt_distr[0]->selectAll();
        s.txt_distr[0]->insert("0.2");
        l.p.desktop.answers = {answer};
        s.close();
        ASSERT_EQ(l.p.desktop.messages.size(), 1u);
        EXPECT_EQ(l.p.desktop.messages[0].text, "Keep the changes to the distribution of this variable?");
        EXPECT_EQ(s.isVisible(), answer == platform::AnswerCancel);
        EXPECT_FLOAT_EQ(l.p.state.randomVars.cov[7], answer == platform::AnswerYes ? 0.2f : 0.1f);
        EXPECT_EQ(l.w.windowModel.enabled("mnu_main(3)"), answer != platform::AnswerCancel);
        if (answer == platform::AnswerCancel) {
            // Cancel leaves the user in the box they left.
            EXPECT_EQ(s.focusWidget(), s.txt_distr[0]) << "Cancel left the focus in no box";
            QTest::mouseClick(s.cmd_cancel, Qt::LeftButton);
        }
    }
}

// Draw under the a-N numeric list redraws the diagram, also once the
// random-variable panel, which shares the button, has drawn its plot (and
// left the button grey, as the plot is up to date).
TEST(DistributionPanelWindow, DrawUnderTheListIsOfferedAfterThePanelDrewItsPlot)
{
    Loaded l;
    l.w.runFrames().seams.showDistrDialog("Crack Geometry", 1);
    FormShow &s = l.show();
    QTest::mouseClick(s.chk_distr[4], Qt::LeftButton, {}, QPoint(8, s.chk_distr[4]->height() / 2));
    ASSERT_FALSE(s.cmd_draw->isEnabled()) << "the panel's plot left Draw offered";
    QTest::mouseClick(s.cmd_cancel, Qt::LeftButton);
    ASSERT_FALSE(s.isVisible());

    // The problem made deterministic again: its a-N results list.
    l.p.state.analysisOptions.analysisKind = model::AnalysisKind::Deterministic;
    // The short results file with three more records: a list of seven
    // rows, under which Draw shows.
    QTemporaryDir dir;
    const std::string longer = dir.filePath("longer.pro").toStdString();
    {
        std::ifstream in(std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string end = " 0  0  1  1  1 \r\n";
        const std::size_t at = text.rfind(end);
        ASSERT_NE(at, std::string::npos) << "the file has no end record";
        text.insert(at, " 1.5  2.3  3.5  25  18 \r\n 1.75  2.4  4.5  30  21 \r\n 2  2.5  5.5  35  24 \r\n");
        std::ofstream(longer, std::ios::binary) << text;
    }
    l.p.desktop.openAnswers = {longer};
    l.w.runFrames().session().openAnResults();
    ASSERT_TRUE(s.isVisible());
    ASSERT_TRUE(l.p.desktop.messages.empty()) << l.p.desktop.messages[0].text;
    // The list is modal: looked at, and left by its Draw, from its wait.
    int modal = 0;
    ui::testing::whileModal(
        s,
        [&] {
            EXPECT_TRUE(s.List1->isVisible()) << "no a-N list";
            EXPECT_TRUE(s.cmd_draw->isVisible() && s.cmd_draw->isEnabled()) << "Draw under the list is grey";
            if (s.cmd_draw->isEnabled())
                QTest::mouseClick(s.cmd_draw, Qt::LeftButton);
            else
                s.hide();
        },
        &modal, false);
    s.action("mnu_an_list")->trigger();
    EXPECT_EQ(modal, 1);
    EXPECT_TRUE(s.isVisible() && s.frm_diag->isVisible()) << "Draw shows no a-N diagram";
    s.action("mnu_back")->trigger();
}

// Pictures of the panel for a normal and a Weibull variable, into
// ZEMLO_SCREENSHOT_DIR/distribution when set.
TEST(DistributionPanelWindow, Screenshots)
{
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) + "/distribution" : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
    const struct {
        int option;
        const char *file;
    } cases[] = {{2, "panel_normal.png"}, {4, "panel_weibull.png"}};
    for (const auto &c : cases) {
        Loaded l;
        l.w.runFrames().seams.showDistrDialog("Crack Geometry", 0);
        FormShow &s = l.show();
        QTest::mouseClick(s.chk_distr[c.option], Qt::LeftButton, {}, QPoint(8, s.chk_distr[c.option]->height() / 2));
        const QImage image = s.grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(dir.filePath(c.file)));
    }
}

// The panel's page on the printer: a PDF file of one page.
TEST(DistributionPanelWindow, PrintedPageToPdf)
{
    Loaded l;
    l.p.state.randomVars.type[7] = 1;
    l.p.state.randomVars.xMin[7] = 0.6f;
    l.p.state.randomVars.xMax[7] = 1.4f;
    l.w.runFrames().seams.showDistrDialog("Crack Geometry", 0);
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) + "/distribution" : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
    const QString path = dir.filePath("printed_distribution.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Landscape);
    {
        platform::gui::PrinterSurface surface(printer);
        l.w.distributionPanel().panel().drawPlot(surface);
        surface.endDoc();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>>") +
                  pdf.count("/Type /Page "),
              1);
}
