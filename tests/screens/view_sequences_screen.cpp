// Views taken one after another in one run of the program, as the X server
// shows them: a view reached from another must look as it does when shown
// first. The checks read the screen's pixels and the controls' geometry.
#include "support/test_user.h"
#include "screens/layout_checks.h"
#include "screens/screen_program.h"

#include "ui/second_window_fixture.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "run/gui/run_frames.h"
#include "reports/gui/sif_list.h"
#include "results/gui/sif_view.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "model/state.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using namespace zemlo;
using namespace zemlo::screens;
using platform::gui::arrayName;

namespace {

// Where each named control of a window lies, in the window's own pixels.
using Placement = std::map<std::string, QRect>;

Placement placement(QWidget &window, std::initializer_list<const char *> names)
{
    Placement out;
    for (const char *name : names) {
        QWidget *w = platform::gui::control(&window, name);
        out[name] = w ? QRect(w->mapTo(&window, QPoint(0, 0)), w->size()) : QRect();
    }
    return out;
}

std::string describe(const Placement &p)
{
    std::string s;
    for (const auto &[name, r] : p)
        s += name + " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
             "x" + std::to_string(r.height()) + "\n";
    return s;
}

// The pixels of `picture` as the screen shows them against its own image,
// outside its visible child controls: the share of pixels that differ.
double staleShare(QWidget *picture, const char *file)
{
    auto *box = qobject_cast<platform::gui::PictureBox *>(picture);
    if (!box)
        return 1.0;
    const QImage shown = saveScreenshot(picture, file).convertToFormat(QImage::Format_RGB32);
    const QImage own = box->imageSurface().image().convertToFormat(QImage::Format_RGB32);
    QRegion covered;
    for (QObject *o : picture->children())
        if (auto *child = qobject_cast<QWidget *>(o); child && child->isVisible())
            covered += child->geometry();
    const int w = std::min(shown.width(), own.width()), h = std::min(shown.height(), own.height());
    int differing = 0, compared = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (covered.contains(QPoint(x, y)))
                continue;
            ++compared;
            if (shown.pixel(x, y) != own.pixel(x, y))
                ++differing;
        }
    return compared ? static_cast<double>(differing) / compared : 1.0;
}

// The share of `picture`'s pixels on the screen darker than mid-grey: the
// ink of its lines and text.
double inkShare(QWidget *picture, const char *file)
{
    const QImage shown = saveScreenshot(picture, file).convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) < 100)
                ++ink;
    return shown.isNull() ? 0.0 : static_cast<double>(ink) / (shown.width() * shown.height());
}

// The columns of `area` in `image` that hold a dark (text) pixel.
int inkColumns(const QImage &image, const QRect &area)
{
    int columns = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 110) {
                ++columns;
                break;
            }
    return columns;
}

// A one-line box shows its whole text: on the screen it has as many columns
// of ink as the same text in a box of the same font with room to spare (a
// box that scrolls its text cuts the first character).
void expectTextWhole(QLineEdit *box, const char *what)
{
    ASSERT_TRUE(box && box->isVisible()) << what;
    const QImage shown = saveScreenshot(box, QString(what).replace(' ', '_') + ".png");
    QLineEdit roomy;
    roomy.setFont(box->font());
    roomy.setPalette(box->palette());
    roomy.setText(box->text());
    roomy.resize(box->width() + 200, box->height());
    roomy.setCursorPosition(0);
    const QImage whole = roomy.grab().toImage();
    const int inset = 3; // the frame
    const int seen = inkColumns(shown, shown.rect().adjusted(inset, inset, -inset, -inset));
    const int needed = inkColumns(whole, whole.rect().adjusted(inset, inset, -inset, -inset));
    EXPECT_GE(seen, needed) << what << ": \"" << box->text().toStdString() << "\" cut in a box " << box->width()
                            << " pixels wide";
}

class ViewSequences : public ScreenProgram {
protected:
    std::string shot(const std::string &name) const { return name + ".png"; }
    void open(const char *job)
    {
        ScreenProgram::open(job);
        settle();
    }
    void noMessages()
    {
        for (const auto &m : p.desktop.messages)
            ADD_FAILURE() << "message: " << m.text;
        p.desktop.messages.clear();
    }
    ui::FormShow &openAnFile()
    {
        p.desktop.openAnswers = {std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro"};
        w.runFrames().session().openAnResults();
        noMessages();
        ui::FormShow &second = p.forms->show();
        EXPECT_TRUE(second.isVisible());
        settle();
        return second;
    }
    // "Display a-K" from the a-N diagram's pop-up.
    void displayAk(ui::FormShow &second)
    {
        platform::gui::events(second.pic_diag).mouseDown(2, 0, 0, 0);
        if (auto *menu = second.findChild<QMenu *>("pop_disp"))
            menu->hide();
        second.action("pop_aNK(1)")->trigger();
        settle();
    }
    // Draw clicked on a list whose diagram shows modally: the diagram's
    // controls where they lie in the modal window, which is then closed.
    static Placement drawFromList(ui::FormShow &second, std::initializer_list<const char *> names, const char *file)
    {
        Placement shown;
        int modal = 0;
        ui::testing::whileModal(
            second,
            [&] {
                settle();
                saveScreenshot(&second, file);
                shown = placement(second, names);
            },
            &modal);
        QTest::mouseClick(second.cmd_draw, Qt::LeftButton);
        EXPECT_EQ(modal, 1) << "Draw did not show the diagram modally";
        return shown;
    }
    // Whether the menu item shows in its open menu (its place there not empty).
    static bool shownInMenu(ui::FormShow &second, const char *name)
    {
        auto *menu = second.findChild<QMenu *>("mnu_prt1");
        QAction *item = second.action(name);
        return menu && item && !menu->actionGeometry(item).isEmpty();
    }
    // The Print/Results menu opened under its title, its items checked.
    void expectSifListMenu(ui::FormShow &second, const std::string &when)
    {
        auto *menu = second.findChild<QMenu *>("mnu_prt1");
        ASSERT_NE(menu, nullptr);
        const QRect title = second.menuBar()->actionGeometry(menu->menuAction());
        // The menu opens on the window as a user's click on its title opens
        // it: with the window active. The focus of the modal view hidden just
        // before (the diagram that Draw showed) may still be leaving the
        // program: told late (on a loaded machine) that it lost the focus,
        // the program closes every open menu, this one before it showed.
        // As a user whose menu closed at once, the test opens it again.
        ASSERT_TRUE(zemlo::testing::activate(&second, "form_show before its Results menu opens " + when));
        for (int tries = 0; tries < 3 && !(menu->isVisible() && menu->windowHandle()->isExposed()); ++tries) {
            menu->popup(second.menuBar()->mapToGlobal(title.bottomLeft()));
            zemlo::testing::waitFor([menu] { return !menu->isVisible() || menu->windowHandle()->isExposed(); },
                                    "the Results menu " + when + " shown or closed");
        }
        ASSERT_TRUE(zemlo::testing::onScreen(menu, "the Results menu " + when));
        settle();
        saveScreenshot(menu, QString::fromStdString(shot("sif_list_menu_" + when)));
        EXPECT_TRUE(shownInMenu(second, "mnu_prt_res")) << when;
        for (const char *hidden : {"sepbar1", "mnu_an_show", "mnu_an_list"})
            EXPECT_FALSE(shownInMenu(second, hidden)) << hidden << " shown in the SIF-table list " << when;
        EXPECT_EQ(menu->menuAction()->text().toStdString(), "&Results");
        menu->hide();
        settle();
    }
};

// a-N diagram > Numeric > Draw: the diagram fills the window again.
TEST_F(ViewSequences, CrackGrowthDiagramDrawnFromItsListFillsTheWindow)
{
    ui::FormShow &second = openAnFile();
    const auto names = {"frm_diag", "frm_diag1", "pic_diag", "pic_diag1"};
    saveScreenshot(&second, "an_diagram_first.png");
    const Placement first = placement(second, names);
    // The panel and the diagram share the window's width.
    EXPECT_GT(first.at("frm_diag1").right(), second.width() * 9 / 10) << describe(first);

    int modal = 0;
    ui::testing::whileModal(
        second,
        [&] {
            settle();
            QTest::mouseClick(second.cmd_draw, Qt::LeftButton);
        },
        &modal, false);
    second.action("mnu_an_list")->trigger();
    ASSERT_EQ(modal, 1) << "the a-N list was not shown modally";
    settle();
    ASSERT_TRUE(second.pic_diag->isVisible());
    saveScreenshot(&second, "an_diagram_after_list.png");
    const Placement again = placement(second, names);
    EXPECT_EQ(again, first) << "first:\n" << describe(first) << "after Numeric and Draw:\n" << describe(again);
    noMessages();
}

// a-N diagram > Display a-K > Numeric > Draw: the SIF diagram as first drawn.
TEST_F(ViewSequences, MaxSifDiagramDrawnFromItsListFillsTheWindow)
{
    ui::FormShow &second = openAnFile();
    displayAk(second);
    ASSERT_TRUE(second.pic_geom->isVisible());
    const auto names = {"frm_geom", "pic_geom"};
    saveScreenshot(&second, "ak_diagram_first.png");
    const Placement first = placement(second, names);

    second.action("mnu_an_list")->trigger(); // the a-K list
    settle();
    ASSERT_TRUE(second.List1->isVisible());
    const Placement again = drawFromList(second, names, "ak_diagram_after_list.png");
    EXPECT_EQ(again, first) << "first:\n" << describe(first) << "after Numeric and Draw:\n" << describe(again);
    noMessages();
}

// The SIF table of a K-a run: its list hides the items that do not serve it,
// the SIF diagram drawn from it fills the window, and Numeric on that diagram
// lists the table again with the same menu.
TEST_F(ViewSequences, SifTableListAndItsDiagram)
{
    model::ProgramState &s = p.state;
    ui::testing::plateSifResults(s, scratch.path().string() + "/");
    s.analysisOptions.target = model::AnalysisTarget::KaDiagram;
    s.akTable = {15.0f, 0.0f, 1.02f, 0.0f};
    ui::FormShow &second = p.forms->show();

    // The reference: the SIF diagram drawn in the shown window.
    second.show();
    second.frm_geom->setTitle("SIF versus Crack DEPTH");
    results::gui::drawSifView(*p.forms);
    settle();
    const auto names = {"frm_geom", "pic_geom"};
    const Placement first = placement(second, names);

    reports::gui::showSifTable(*p.forms); // as the K-a run's pass lists it
    settle();
    ASSERT_TRUE(second.List1->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectSifListMenu(second, "after_the_run"));

    const Placement again = drawFromList(second, names, "sif_diagram_after_list.png");
    EXPECT_EQ(again, first) << "first:\n" << describe(first) << "after the list and Draw:\n" << describe(again);

    // Numeric on the SIF diagram: the table listed again.
    second.show();
    second.action("mnu_an_list")->trigger();
    settle();
    ASSERT_TRUE(second.List1->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectSifListMenu(second, "after_numeric"));
    noMessages();
}

// The Monte Carlo page after the a-N and a-K views: its Input Data panel is
// drawn and its menu is titled "&Results", as in a fresh program.
TEST_F(ViewSequences, MonteCarloPageAfterTheDeterministicViews)
{
    ui::FormShow &second = openAnFile();
    displayAk(second);
    second.action("mnu_back")->trigger();
    settle();

    const std::string file = scratch.file("results.ppr");
    ui::testing::mcsResultsJob(p.state, file);
    p.desktop.openAnswers = {file};
    w.runFrames().session().openMcsResults();
    noMessages();
    settle();
    ASSERT_TRUE(second.isVisible());
    ASSERT_EQ(p.state.uiState.showMode, model::ShowMode::McsResults);
    saveScreenshot(&second, "monte_carlo_after_deterministic_views.png");
    EXPECT_TRUE(second.pic_diag1->isVisible()) << "the Input Data panel is empty";
    EXPECT_GT(inkShare(second.pic_diag1, "monte_carlo_input_data.png"), 0.005) << "nothing drawn on the panel";
    QAction *title = second.action("mnu_prt1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), "&Results");
}

// Each sample job opened after another: every pane on the screen shows what
// its picture holds for the opened job, no part of the job before.
TEST_F(ViewSequences, PanesAfterOpeningOneJobAfterAnother)
{
    const char *panes[] = {"Pic_dN", "Pic_Cyc", "Pic_Hist", "Pic_Spectr", "Pic_Distr", "pic_CLO", "pic_geom"};
    for (const char *job : {"cylinder_surface_crack.prs", "welded_joint_spectrum.prs", "probabilistic_plate.prs",
                            "plate_surface_crack.prs", "welded_joint_spectrum.prs"}) {
        open(job);
        for (const char *pane : panes) {
            QWidget *picture = w.control(pane);
            if (!picture || !picture->isVisible())
                continue;
            const std::string file = shot(std::string("pane_") + pane + "_" + job);
            EXPECT_LT(staleShare(picture, file.c_str()), 0.001) << pane << " after opening " << job;
        }
    }
}

// Boxes wide enough for the numbers they show where the design has room.
TEST_F(ViewSequences, BoxesShowTheirNumbersWhole)
{
    // The reference stress of a K-a job's crack-loading pane.
    open("plate_surface_crack.prs");
    w.action("mnu_target")->trigger(); // Define Problem: the K-a diagram
    ui::testing::clickOption(w, "chk_Ka_diagr");
    QTest::mouseClick(qobject_cast<QPushButton *>(w.control("cmd_analysis_done")), Qt::LeftButton);
    settle();
    noMessages();
    ASSERT_EQ(p.state.analysisOptions.target, model::AnalysisTarget::KaDiagram);
    auto *sref = qobject_cast<QLineEdit *>(w.control("CLOt", 2));
    auto *caption = qobject_cast<QLabel *>(w.control("CLO", 2));
    ASSERT_TRUE(sref && sref->isVisible() && caption) << "no reference-stress box in the K-a job";
    saveScreenshot(w.control("frm_CLO"), "crack_loading_reference_stress.png");
    expectTextWhole(sref, "the reference-stress box");
    // The box lies over the number of its caption, between the "=" and the unit.
    const QString text = caption->text();
    const int unit = text.lastIndexOf(' ') + 1;
    const QFontMetrics fm(caption->font());
    const int x0 = caption->x() + caption->contentsRect().left();
    EXPECT_GE(sref->x(), x0 + fm.horizontalAdvance(text.left(text.indexOf('=') + 1))) << "the box covers the \"=\"";
    EXPECT_LE(sref->geometry().right(), x0 + fm.horizontalAdvance(text.left(unit))) << "the box covers the unit";

    // The aspect-ratio box of the probabilistic job and its distribution tag.
    open("probabilistic_plate.prs");
    auto *ratio = qobject_cast<QLineEdit *>(w.control("Crack_acT"));
    QWidget *tag = w.control("Crack_distr", 1);
    ASSERT_TRUE(ratio && ratio->isVisible() && tag && tag->isVisible());
    saveScreenshot(w.control("frm_DBox"), "miscellanea_probabilistic.png");
    expectTextWhole(ratio, "the a-c box");
    EXPECT_LE(ratio->geometry().right(), tag->geometry().left()) << "the a/c box covers its distribution tag";
}

} // namespace
