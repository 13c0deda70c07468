// Texts of the user's own length (a job's subject, a set's name) and numbers
// at the ends of their range, shown whole at the screen's size: checked by
// the drawn texts' geometry, the controls' geometry and the screen's pixels.
#include "screens/layout_checks.h"
#include "screens/screen_program.h"

#include "ui/second_window_fixture.h"
#include "results/an_text.h"

#include "commands/data_services.h"
#include "commands/gui/data_services_frame.h"
#include "material/gui/material_panes.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/whole_text_tip.h"
#include "problem/print_miscellanea.h"
#include "reports/gui/sif_list.h"
#include "results/gui/sif_view.h"
#include "run/gui/run_frames.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace zemlo;
using namespace zemlo::screens;
using platform::gui::arrayName;

namespace {

namespace fs = std::filesystem;

const std::string kLongSubject = "Plate with a semi-elliptical surface crack, constant amplitude";

// The texts of `ops` drawn on `s` that end right of `right` or left of
// `left` (device pixels), measured in the surface's own fonts.
std::string textsOutside(platform::DrawSurface &s, const std::vector<platform::DrawOp> &ops, double left,
                         double right)
{
    std::string out;
    const platform::SurfaceFont keep = s.font;
    for (const platform::DrawOp &op : ops) {
        if (op.kind != platform::DrawOp::Kind::Text || op.text.find_first_not_of(' ') == std::string::npos)
            continue;
        s.font = op.font;
        const double width = std::abs(s.textWidth(op.text)) / std::abs(s.scaleWidth()) * s.deviceWidth();
        if (op.dx1 + width > right + 1 || op.dx1 < left - 1)
            out += "  \"" + op.text + "\" from " + std::to_string(static_cast<int>(op.dx1)) + " to " +
                   std::to_string(static_cast<int>(op.dx1 + width)) + "\n";
    }
    s.font = keep;
    return out;
}

// Every word of `text` among the texts drawn.
bool drawnWhole(const std::vector<platform::DrawOp> &ops, const std::string &text)
{
    std::string drawn;
    for (const platform::DrawOp &op : ops)
        if (op.kind == platform::DrawOp::Kind::Text)
            drawn += op.text + " ";
    std::istringstream words(text);
    for (std::string word; words >> word;)
        if (drawn.find(word) == std::string::npos)
            return false;
    return true;
}

// Replaces the first `what` in the file `file` by `with`; false where the
// file holds no `what`.
bool replacedInFile(const std::string &file, const std::string &what, const std::string &with)
{
    std::stringstream text;
    {
        std::ifstream in(file);
        text << in.rdbuf();
    }
    std::string body = text.str();
    const std::size_t at = body.find(what);
    if (at == std::string::npos)
        return false;
    body.replace(at, what.size(), with);
    std::ofstream(file) << body;
    return true;
}

class WholeTexts : public ScreenProgram {
protected:
    void noMessages()
    {
        for (const auto &m : p.desktop.messages)
            ADD_FAILURE() << "message: " << m.text;
        p.desktop.messages.clear();
    }
    bool shown(const char *name) { return w.control(name)->isVisibleTo(&w); }
    // Run > Write a-N > to File... (the file `name` of the scratch folder),
    // then Run > Calculate with no message: the results file's path.
    std::string calculateWritingAn(const char *name)
    {
        const std::string results = scratch.file(name);
        p.desktop.saveAnswers = {results};
        w.action(arrayName("mnu_aN_write", 0))->trigger();
        w.action("mnu_calculate")->trigger();
        noMessages();
        return results;
    }
    void click(const char *name, int index = -1) { platform::gui::events(w.control(name, index)).fireClick(); }
    // Each of `controls` that cuts its text shows it whole as its tip; the
    // samples' long names are cut at every size, so some are.
    void expectWholeTips(const std::vector<QWidget *> &controls)
    {
        int cut = 0;
        for (QWidget *c : controls) {
            ASSERT_NE(c, nullptr);
            if (!platform::gui::textIsCut(c))
                continue;
            ++cut;
            const QString whole = qobject_cast<QLineEdit *>(c) ? qobject_cast<QLineEdit *>(c)->text().trimmed()
                                                              : qobject_cast<QLabel *>(c)->text().trimmed();
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), c->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(c, &help);
            EXPECT_EQ(QToolTip::text().toStdString(), whole.toStdString())
                << c->objectName().toStdString() << " shows no whole name";
            QToolTip::hideText();
        }
        EXPECT_GT(cut, 0) << "no name cut at " << size() << ": the check checked nothing";
    }
    // The numeric list the second window shows: every number under its
    // column's title, measured on the screen.
    void expectColumnsUnderTitles(const char *screenshot)
    {
        ui::FormShow &second = p.forms->show();
        ASSERT_TRUE(second.List1->isVisible() && second.Label1->isVisible()) << screenshot;
        ASSERT_GT(second.List1->count(), 0) << screenshot;
        settle();
        const QImage screen = saveScreenshot(&second, screenshot);
        for (const LayoutFault &f : columnFaults(second.Label1, second.List1, screen))
            ADD_FAILURE() << screenshot << " at " << size() << ": " << f.what;
    }
    // The a-N results file `results` opened (Result > Open File) and listed
    // by Numeric, checked while the list shows.
    void listAnResults(const std::string &results, const char *screenshot)
    {
        p.desktop.openAnswers = {results};
        w.runFrames().session().openAnResults();
        noMessages();
        ui::FormShow &second = p.forms->show();
        int modal = 0;
        ui::testing::whileModal(second, [&] { expectColumnsUnderTitles(screenshot); }, &modal);
        second.action("mnu_an_list")->trigger();
        EXPECT_EQ(modal, 1) << screenshot;
        noMessages();
    }
    // The second window's view that `openFile` opens from `file`: its
    // input-data panel shows `subject` whole, every text inside the panel.
    void expectPanelHoldsSubject(const std::string &file, void (run::RunSession::*openFile)(),
                                 const std::string &subject, const char *screenshot)
    {
        ui::FormShow &second = p.forms->show();
        platform::DrawSurface &panel = second.pic_diag1->surface();
        std::vector<platform::DrawOp> ops;
        panel.setRecorder(&ops);
        p.desktop.openAnswers = {file};
        (w.runFrames().session().*openFile)();
        panel.setRecorder(nullptr);
        noMessages();
        settle();
        saveScreenshot(&second, screenshot);
        EXPECT_TRUE(drawnWhole(ops, subject)) << "the subject is not on the panel";
        const std::string outside = textsOutside(panel, ops, 0, panel.deviceWidth());
        EXPECT_TRUE(outside.empty()) << "texts past the panel's edge (" << panel.deviceWidth() << " pixels) at "
                                     << size() << ":\n"
                                     << outside;
    }
};

// The plate sample's subject (longer than the panel is wide at every screen
// size) at the foot of the a-N diagram's Input Data panel.
TEST_F(WholeTexts, SubjectOfTheAnDiagramPanel)
{
    open("plate_surface_crack.prs");
    ASSERT_EQ(p.state.jobInfo.subject, kLongSubject);
    const std::string results = calculateWritingAn("plate_an.pro");
    ASSERT_TRUE(fs::exists(results));

    expectPanelHoldsSubject(results, &run::RunSession::openAnResults, kLongSubject,
                            "whole_subject_an_diagram.png");
}

// The same on the Monte Carlo page, whose panel is narrower still.
TEST_F(WholeTexts, SubjectOfTheMonteCarloPanel)
{
    const std::string subject = "Plate surface crack, Monte Carlo: C and the initial crack random";
    const std::string file = scratch.file("results.ppr");
    ui::testing::mcsResultsJob(p.state, file);
    ASSERT_TRUE(replacedInFile(file, "Job title", subject));

    expectPanelHoldsSubject(file, &run::RunSession::openMcsResults, subject, "whole_subject_monte_carlo.png");
    EXPECT_EQ(p.state.uiState.showMode, model::ShowMode::McsResults);
}

// A long material name (the welded sample's steel) on the Input Data panels
// of the a-N diagram and of the Monte Carlo page: whole inside the panel,
// in smaller type where its line is too long, at every screen size.
TEST_F(WholeTexts, LongMaterialNameOnTheInputDataPanels)
{
    const std::string material = "Steel in air - BS 7910 simplified law";
    open("welded_joint_spectrum.prs");
    ASSERT_EQ(p.state.materialData.name, material);
    const std::string results = calculateWritingAn("welded_an.pro");
    ASSERT_TRUE(fs::exists(results));
    expectPanelHoldsSubject(results, &run::RunSession::openAnResults, material, "whole_material_an_diagram.png");

    const std::string file = scratch.file("welded.ppr");
    ui::testing::mcsResultsJob(p.state, file);
    ASSERT_TRUE(replacedInFile(file, "\"Steel\"", "\"" + material + "\""));
    expectPanelHoldsSubject(file, &run::RunSession::openMcsResults, material, "whole_material_monte_carlo.png");
}

// Print Screen to a bitmap: the Miscellanea box on the page image keeps the
// subject inside its border.
TEST_F(WholeTexts, SubjectInsideThePrintedMiscellaneaBox)
{
    open("plate_surface_crack.prs");
    ASSERT_EQ(p.state.jobInfo.subject, kLongSubject);
    platform::gui::PictureBox *page = p.forms->show().Printer2;
    platform::gui::setTwGeometry(page, 0, 0, platform::gui::twWidth(&w), platform::gui::twHeight(&w));
    platform::DrawSurface &paper = page->surface();
    paper.clear();
    std::vector<platform::DrawOp> ops;
    paper.setRecorder(&ops);
    problem::PrintMiscellanea(paper, p.state, w.miscellanea);
    paper.setRecorder(nullptr);
    page->imageSurface().image().save(screenshotFolder() + "/whole_subject_print_screen.png");
    const problem::MiscellaneaPage box = problem::miscellaneaPage(paper, p.state.layoutScale.font);
    const double tpp = paper.twipsPerPixel();
    EXPECT_TRUE(drawnWhole(ops, kLongSubject)) << "the subject is not in the box";
    const std::string outside = textsOutside(paper, ops, box.x0 / tpp, (box.x0 + box.w) / tpp);
    EXPECT_TRUE(outside.empty()) << "texts through the box's border at " << size() << ":\n" << outside;
}

// The material database grid in Browse mode: a set or batch name cut by its
// cell shows whole as the cell's tip.
TEST_F(WholeTexts, NamesOfTheMaterialDatabaseGrid)
{
    commands::DataServices &ds = w.dataServices().services();
    open("plate_surface_crack.prs");
    w.action("mnu_fatigue")->trigger();
    ds.folderChanged(scratch.path().string());
    w.dataServices().showFolder(scratch.path().string());
    ds.choose("chk_Read_Dbase");
    ds.clickOk();
    w.action("mnu_fatigue")->trigger();
    ds.choose("chk_Input_Dbase");
    ds.clickOk();
    noMessages();
    ASSERT_TRUE(shown("frm_Fatigue_Dbase"));
    settle();
    saveScreenshot(w.control("frm_Fatigue_Dbase"), "whole_names_material_db.png");
    // The batch's name stands whole on its label, over two lines where it
    // needs them.
    auto *name = qobject_cast<QLabel *>(w.control("Label21"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->wordWrap() && name->heightForWidth(name->width()) <= name->height())
        << "\"" << name->text().toStdString() << "\" is cut on a label " << name->width() << " x "
        << name->height() << " pixels";
    std::vector<QWidget *> controls{w.control("Label21")};
    for (QObject *o : w.control("frm_Fatigue_Dbase")->children())
        if (auto *box = qobject_cast<QLineEdit *>(o); box && box->isVisible())
            controls.push_back(box);
    expectWholeTips(controls);
}

// The growth constant's box holds a number with a signed two-digit exponent
// and leaves its caption and its distribution tag in view.
TEST_F(WholeTexts, GrowthConstantBoxHoldsItsLargestNumber)
{
    open("probabilistic_plate.prs");
    auto *box = qobject_cast<QLineEdit *>(w.control("dNCt"));
    auto *caption = qobject_cast<QLabel *>(w.control("dN", 0));
    QWidget *tag = w.control("dN_distr", 0);
    ASSERT_TRUE(box && caption && tag && box->isVisible() && tag->isVisible());
    // Typed over the sample's "6.9E-12" (the box fitted to that number) ...
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, "1.0E+39");
    settle();
    saveScreenshot(w.control("frm_dN"), "growth_constant_box_typed.png");
    EXPECT_GE(box->width(), platform::gui::textFittingWidth(box))
        << "\"1.0E+39\" cut while typed in a box " << box->width() << " pixels wide";
    QTest::keyClick(box, Qt::Key_Escape);
    // ... and shown by the pane.
    material::gui::formView(w).setText("dNCt", -1, "1.0E+39");
    settle();
    saveScreenshot(w.control("frm_dN"), "growth_constant_box.png");
    const int needed = platform::gui::textFittingWidth(box);
    EXPECT_GE(box->width(), needed) << "\"1.0E+39\" cut in a box " << box->width() << " pixels wide";
    const QString shownCaption = caption->text().trimmed();
    const int captionEnd = caption->x() + caption->contentsRect().left() +
                           caption->fontMetrics().horizontalAdvance(shownCaption);
    EXPECT_GE(box->x(), captionEnd) << "the box covers its caption \"" << shownCaption.toStdString() << "\"";
    EXPECT_LE(box->geometry().right(), tag->geometry().left()) << "the box covers its distribution tag";
}

// The Loading Database frame with its previews shown: the batch number, its
// box and the batch's name stay in view.
TEST_F(WholeTexts, LoadingDatabasePreviewsLeaveTheBatchNumberAndName)
{
    open("plate_surface_crack.prs");
    w.action("mnu_loading")->trigger();
    w.dataServices().services().folderChanged(scratch.path().string());
    w.dataServices().showFolder(scratch.path().string());
    click("cmd_data_do");
    click("cmd_data_do");
    ASSERT_TRUE(shown("frm_Load_Dbase"));
    click("Cmd_Load_Db_Show");
    ASSERT_TRUE(shown("frm_HistSH"));
    settle();
    const QImage screen = saveScreenshot(&w, "loading_database_previews_batch.png");
    auto *close = qobject_cast<QPushButton *>(w.control("Cmd_Load_Db_Cancel"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text().toStdString(), "&Close");
    QWidget *client = w.control("frm_Load_Dbase")->parentWidget();
    auto rectIn = [client](QWidget *c) { return QRect(c->mapTo(client, QPoint(0, 0)), c->size()); };
    const std::pair<const char *, int> batchRow[] = {
        {"Label5", 0}, {"txt_Load_Db", -1}, {"Label5", 2}, {"Label5", 1}, {"Label6", -1}};
    for (const auto &[name, index] : batchRow) {
        QWidget *c = w.control(name, index);
        ASSERT_NE(c, nullptr) << name;
        for (const char *preview : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"}) {
            if (shown(preview)) {
                EXPECT_FALSE(rectIn(c).intersects(rectIn(w.control(preview))))
                    << preview << " covers " << name << " at " << size();
            }
        }
    }
}

// Result > Open File, then Results > Numeric: the a-N list of the plate
// sample (a, a/c and N) and of the welded joint (a and N), each number
// under its title.
TEST_F(WholeTexts, AnListColumnsStandUnderTheirTitles)
{
    open("plate_surface_crack.prs");
    const std::string results = calculateWritingAn("plate_an.pro");
    ASSERT_TRUE(fs::exists(results));
    listAnResults(results, "columns_an_list_plate.png");

    // A welded joint's results: one size.
    results::testing::AnSpec weld;
    weld.component = model::GeometryClass::WeldedJoint;
    weld.records = {"1 0 5 0", "3 2 9 0", "10.5 250 9 0"};
    const std::string welded = scratch.file("welded_an.pro");
    std::ofstream(welded, std::ios::binary) << results::testing::anText(weld);
    listAnResults(welded, "columns_an_list_welded.png");
}

// The SIF table of a plate's semi-elliptical crack (a, Ka, Fa, Kb, Fb) and
// the maximum SIF of a results file (a, a/c, Ka, Kb).
TEST_F(WholeTexts, SifListColumnsStandUnderTheirTitles)
{
    ui::testing::plateSifResults(p.state, scratch.path().string() + "/");
    reports::gui::showSifTable(*p.forms);
    expectColumnsUnderTitles("columns_sif_list.png");
    noMessages();

    p.state.resultsView.anFile = std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro";
    reports::gui::listMaxSifResults(*p.forms);
    expectColumnsUnderTitles("columns_max_sif_list.png");
    noMessages();
}

} // namespace

namespace {

// The caption of the frame of the second window's maximum-SIF diagram
// ("Max SIF versus Crack Depth") stands whole above its picture box: no
// descender under the box.
TEST_F(WholeTexts, TitleOfTheMaxSifDiagramAboveItsPicture)
{
    p.desktop.openAnswers = {std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro"};
    w.runFrames().session().openAnResults();
    ui::FormShow &second = p.forms->show();
    ASSERT_TRUE(second.isVisible());
    p.state.resultsView.anFile = std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro";
    results::gui::drawMaxSifView(*p.forms);
    noMessages();
    settle();
    saveScreenshot(&second, "whole_max_sif_title.png");
    ASSERT_TRUE(second.pic_geom->isVisible());
    EXPECT_EQ(second.frm_geom->title().simplified().toStdString(), "Max SIF versus Crack Depth");
    // The caption's ink, the frame drawn without its controls: its lowest
    // dark row (the descender of "p") above the box's top.
    const int boxTop = second.pic_geom->y();
    QImage caption(second.frm_geom->width(), 2 * boxTop, QImage::Format_RGB32);
    caption.fill(Qt::white);
    second.frm_geom->render(&caption, QPoint(), QRegion(0, 0, caption.width(), caption.height()),
                            QWidget::DrawWindowBackground);
    int inkBottom = -1;
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x)
            if (qGray(caption.pixel(x, y)) < 64)
                inkBottom = y;
    ASSERT_GT(inkBottom, 0) << "no caption drawn";
    EXPECT_LT(inkBottom, boxTop) << "the picture box (from row " << boxTop << ") covers the caption's ink (to row "
                                 << inkBottom << ") at " << size();
}

} // namespace
