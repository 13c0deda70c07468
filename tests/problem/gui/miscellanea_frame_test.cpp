// The Miscellanea panel on the main window, offscreen: entries, names,
// arrow keys, the end-criterion pop-up, and pictures of the panel and of the
// printed box (into ZEMLO_SCREENSHOT_DIR when it is set).
#include "support/test_user.h"
#include "ui/ui_fixture.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/popup_menu.h"
#include "problem/gui/miscellanea_frame.h"
#include "problem/print_miscellanea.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace zemlo;
using namespace zemlo::platform::gui;
using zemlo::ui::testing::Program;

namespace {

struct Window {
    Program p;
    ui::FormMain &w = p.forms->main();
    problem::gui::MiscellaneaFrame &frame = w.miscellaneaFrame();

    explicit Window(int screenWidth = 800, int screenHeight = 600) : p(screenWidth, screenHeight)
    {
        w.load();
        p.state.crack.minSize = 0.002;
        p.state.crack.maxSize = 8.0;
        p.state.nominal.initialCrack = 0.5;
        p.state.crack.finalDepth = 8.0;
        p.state.nominal.aspectRatio = 0.8;
        p.state.crack.maxAspect = 2.0;
        w.refreshMiscellanea();
        frame.frame()->show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, zemlo::testing::kWaitMs));
    }
    QLineEdit *box(const char *name) { return qobject_cast<QLineEdit *>(frame.widget(name)); }
    QLabel *label(const char *name) { return qobject_cast<QLabel *>(frame.widget(name)); }
    void type(QLineEdit *e, const QString &text)
    {
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

QDir pictureFolder(QTemporaryDir &temporary)
{
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    if (!dir.exists())
        QDir().mkpath(dir.path());
    return dir;
}

} // namespace

TEST(MiscellaneaFrame, ControlsSitInThePictureBoxWithTheirDesignProperties)
{
    Window t;
    EXPECT_EQ(t.frame.frame()->title(), "Miscellanea");
    for (const char *name : {"Subj", "Subjt", "Crack_aT(0)", "Crack_distr(1)", "Result", "CrackACR(1)"})
        EXPECT_EQ(t.frame.widget(name)->parent(), t.frame.picture()) << name;
    EXPECT_EQ(typedLimit(t.box("Subjt")), 20);
    EXPECT_EQ(typedLimit(t.box("Loadt")), 18);
    EXPECT_EQ(typedLimit(t.box("Materialt")), 18);
    EXPECT_TRUE(t.box("Subjt")->font().bold());
    EXPECT_FALSE(t.box("Loadt")->font().bold());
    EXPECT_EQ(t.label("Subj")->text(), "SUBJECT:       ");
    EXPECT_EQ(t.label("Crack_a(0)")->text(), "Initial Crack:     ai  [mm] =  ");
    EXPECT_EQ(t.box("Crack_aT(0)")->text(), "0.5");
    // The start-up tags.
    EXPECT_EQ(t.label("Crack_distr(0)")->text(), QString::fromUtf8("{\u2013}"));
    // Labels size themselves: a longer caption, a wider label.
    EXPECT_GT(twWidth(t.label("Crack_a(0)")), twWidth(t.label("Crack_ac(0)")));
    EXPECT_FALSE(t.label("Result")->isVisibleTo(t.frame.frame()));
}

// A box is as high as its font needs, so its text sits clear of both
// borders, at two screens (the font scales with the window); it stays centred
// on the label beside it.
TEST(MiscellaneaFrame, BoxesAreAsHighAsTheirFont)
{
    for (auto [px, py] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        Window t(px, py);
        t.w.refreshMiscellanea();
        for (const char *name : {"Subjt", "Loadt", "Materialt", "Crack_aT(0)", "Crack_acT"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(px));
            QLineEdit *e = t.box(name);
            ASSERT_NE(e, nullptr);
            const int line = e->fontMetrics().height();
            EXPECT_GE(e->height(), line + 6);
            // The text line lies inside the frame: its top at least 2 pixels
            // below the box's top, its foot 2 pixels above the bottom.
            const QRect text = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_GE(text.top(), 1);
            EXPECT_LE(text.bottom(), e->height() - 2);
        }
        const QLabel *caption = t.label("Load");
        const QLineEdit *box = t.box("Loadt");
        const double labelMid = caption->geometry().top() + caption->fontMetrics().height() / 2.0;
        EXPECT_NEAR(box->geometry().center().y(), labelMid, 0.35 * box->height());
    }
}

TEST(MiscellaneaFrame, RefusedEntryShowsOneMessageAndKeepsTheFocus)
{
    Window t;
    QLineEdit *ai = t.box("Crack_aT(0)"), *af = t.box("Crack_aT(1)");
    ai->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(ai->hasFocus());
    EXPECT_EQ(ai->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(t.w.action("mnu_main(3)")->isEnabled());
    t.type(ai, "8");
    af->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ai->hasFocus());
    EXPECT_EQ(ai->text(), "0.002");
    ASSERT_EQ(t.p.desktop.messages.size(), 1u);
    EXPECT_EQ(t.p.desktop.messages[0].text, "Sorry, Data Incorrect! (a < 0.002mm)");
    EXPECT_EQ(t.p.desktop.messages[0].title, "Crack Size");
    EXPECT_EQ(t.p.state.nominal.initialCrack, 0.5);
    // A good entry is taken and shown in the pane colour.
    t.type(ai, "1.5");
    af->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(af->hasFocus());
    EXPECT_EQ(t.p.state.nominal.initialCrack, 1.5);
    EXPECT_EQ(ai->text(), "1.5");
    EXPECT_EQ(t.p.desktop.messages.size(), 1u);
    EXPECT_EQ(ai->palette().color(QPalette::Text), QColor(Qt::black));
    // The box being edited: white with magenta text.
    EXPECT_EQ(af->palette().color(QPalette::Text), QColor(0xC0, 0x00, 0xC0));
}

TEST(MiscellaneaFrame, NamesAndArrowKeys)
{
    Window t;
    t.p.state.jobInfo.subject = "Shaft";
    t.w.refreshMiscellanea();
    QLineEdit *subject = t.box("Subjt");
    subject->setFocus(Qt::MouseFocusReason);
    subject->selectAll();
    QTest::keyClick(subject, Qt::Key_Backspace);
    QTest::keyClick(subject, Qt::Key_Down);
    EXPECT_TRUE(t.box("Loadt")->hasFocus());
    EXPECT_EQ(subject->text(), "Shaft");
    EXPECT_EQ(t.p.state.jobInfo.subject, "Shaft");
    EXPECT_TRUE(t.p.desktop.messages.empty());
    EXPECT_EQ(t.p.desktop.beeps, 1);
    t.type(t.box("Loadt"), "Spec, 2");
    QTest::keyClick(t.box("Loadt"), Qt::Key_Down);
    EXPECT_EQ(t.p.state.loadingData.name, "Spec, 2");
    EXPECT_TRUE(t.box("Materialt")->hasFocus());
    QTest::keyClick(t.box("Materialt"), Qt::Key_Down);
    EXPECT_TRUE(t.box("Crack_aT(0)")->hasFocus());
    QTest::keyClick(t.box("Crack_aT(0)"), Qt::Key_Down);
    QTest::keyClick(t.box("Crack_aT(1)"), Qt::Key_Down);
    EXPECT_TRUE(t.box("Crack_acT")->hasFocus());
    QTest::keyClick(t.box("Crack_acT"), Qt::Key_Up);
    EXPECT_TRUE(t.box("Crack_acT")->hasFocus());
    QTest::keyClick(t.box("Crack_acT"), Qt::Key_Down);
    EXPECT_TRUE(t.box("Subjt")->hasFocus());

    // A welded joint: Down in the final box keeps the focus.
    t.p.state.geometry.componentClass = model::GeometryClass::WeldedJoint;
    t.w.refreshMiscellanea();
    t.box("Crack_aT(1)")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(t.box("Crack_aT(1)"), Qt::Key_Down);
    EXPECT_TRUE(t.box("Crack_aT(1)")->hasFocus());
    // A click on a label opens its box.
    QTest::mouseClick(t.label("Subj"), Qt::LeftButton);
    EXPECT_TRUE(t.box("Subjt")->hasFocus());
}

// A name longer than its box takes typed (read from a job) is shown and kept
// whole; the user may shorten it, and typing stops at the box's limit: a
// key or a paste that would make the text longer is refused.
TEST(MiscellaneaFrame, NameBoxesKeepALongNameAndTakeTypingToTheirLimit)
{
    Window t;
    const QString subject = "Plate with a semi-elliptical surface crack, constant amplitude";
    t.p.state.jobInfo.subject = subject.toStdString();
    t.p.state.materialData.name = "Ferrite-pearlite steel";
    t.w.refreshMiscellanea();
    QLineEdit *box = t.box("Subjt");
    EXPECT_EQ(box->text(), subject);
    EXPECT_EQ(t.box("Materialt")->text(), "Ferrite-pearlite steel");
    // Shown from its start, not scrolled to its end.
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_EQ(t.box("Materialt")->cursorPosition(), 0);

    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, "xy");
    EXPECT_EQ(box->text(), subject) << "typed past the limit";
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "e");
    EXPECT_EQ(box->text(), subject.chopped(1)) << "a shortened name grew back past the limit";
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), subject.mid(1).chopped(1));
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(t.p.state.jobInfo.subject, subject.mid(1).chopped(1).toStdString());

    // A fresh text: typed up to the limit, then no more, a paste included.
    struct Case {
        const char *box;
        int limit;
    };
    for (const Case c : {Case{"Subjt", 20}, Case{"Loadt", 18}, Case{"Materialt", 18}}) {
        SCOPED_TRACE(c.box);
        QLineEdit *e = t.box(c.box);
        e->setFocus(Qt::MouseFocusReason);
        t.type(e, "abcdefghijklmnopqrstuvwxyz");
        EXPECT_EQ(e->text(), QString("abcdefghijklmnopqrstuvwxyz").left(c.limit));
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        e->insert("0123456789012345678901234");
        EXPECT_EQ(e->text(), "") << "a paste past the limit";
        e->insert("short");
        EXPECT_EQ(e->text(), "short");
    }
}

TEST(MiscellaneaFrame, RightClickOnTheFinalCrackSwitchesTheEndCriterion)
{
    Window t;
    t.p.state.inputState.loadingReady = false;
    t.p.state.analysisOptions.loadingKind = model::LoadingKind::History;
    PopupMenu &menu = t.frame.popDisp();
    QTest::mouseClick(t.label("Crack_a(0)"), Qt::RightButton);
    EXPECT_FALSE(menu.menu()->isVisible());
    QTest::mousePress(t.label("Crack_a(1)"), Qt::RightButton);
    EXPECT_TRUE(menu.menu()->isVisible());
    EXPECT_EQ(t.p.state.displayMenu.source, model::DisplayMenuSource::FinalCrack);
    EXPECT_EQ(menu.item(0)->text(), "Final crack");
    EXPECT_EQ(menu.item(1)->text(), "Final life");
    EXPECT_TRUE(menu.item(0)->isVisible() && menu.item(1)->isVisible());
    EXPECT_FALSE(menu.item(2)->isVisible() || menu.item(3)->isVisible());
    EXPECT_TRUE(menu.item(0)->isChecked());
    EXPECT_FALSE(menu.item(1)->isChecked());
    EXPECT_EQ(menu.item(1)->objectName(), "pop_disp1(1)");
    menu.menu()->hide();

    menu.item(1)->trigger();
    EXPECT_EQ(t.p.state.runSettings.endCriterion, model::EndCriterion::FinalLife);
    EXPECT_EQ(t.label("Crack_a(1)")->text(), "Final Life:       Nf  [cyc] =  ");
    EXPECT_EQ(t.box("Crack_aT(1)")->text(), "100000");
    // The tick follows the end criterion, not the click.
    EXPECT_FALSE(menu.item(1)->isChecked());
    QTest::mousePress(t.label("Crack_a(1)"), Qt::RightButton);
    EXPECT_TRUE(menu.item(1)->isChecked());
    menu.menu()->hide();
    menu.item(0)->trigger();
    EXPECT_EQ(t.box("Crack_aT(1)")->text(), "8.0");
}

TEST(MiscellaneaFrame, PicturesOfThePanelAndOfThePrintedBox)
{
    QTemporaryDir temporary;
    const QDir dir = pictureFolder(temporary);
    struct Case { const char *file; int target, kind, elliptical; };
    const Case cases[] = {
        {"misc_growth_probabilistic.png", model::AnalysisTarget::CrackGrowth, model::AnalysisKind::Probabilistic, 1},
        {"misc_tolerable.png", model::AnalysisTarget::TolerableCrack, model::AnalysisKind::Deterministic, 1},
        {"misc_ka.png", model::AnalysisTarget::KaDiagram, model::AnalysisKind::Deterministic, 1},
    };
    for (const auto &c : cases) {
        Window t(1920, 1080);
        model::ProgramState &s = t.p.state;
        s.analysisOptions.target = static_cast<model::int16>(c.target);
        s.analysisOptions.analysisKind = static_cast<model::int16>(c.kind);
        s.geometry.ellipticalCrack = static_cast<model::int16>(c.elliptical);
        s.jobInfo.subject = "Crane runway";
        s.loadingData.name = "Spectrum A";
        s.materialData.name = "S355 steel";
        s.analysisOptions.loadingOptionTag = "R-R";
        s.analysisOptions.growthMethodTag = "/da";
        s.analysisOptions.meanStressTag = "MSE(+)";
        mainwindow::MiscellaneaPanel &m = t.w.miscellanea;
        m.setCaption(m.Crack_distr[0], "{N10}");
        m.setCaption(m.Crack_distr[1], "{L5}");
        t.w.refreshMiscellanea();
        if (c.target == model::AnalysisTarget::CrackGrowth) {
            m.setCaption(m.Result, "Fatigue Life =   2.500E+5  [cyc]");
            m.Result.visible = true;
            m.setCaption(m.Crack_ac[1], "a/c =  0.712");
            m.Crack_ac[1].visible = true;
        } else if (c.target == model::AnalysisTarget::TolerableCrack) {
            m.setCaption(m.CrackACR[0], "Acceptable Crack Size:   a [mm] ");
            m.CrackACR[1].text = "<  3.54";
            // As the run places it.
            m.CrackACR[1].left = m.frameWidth / 15 + m.CrackACR[0].width;
            m.CrackACR[0].visible = m.CrackACR[1].visible = true;
        }
        m.changed();
        QImage panel = t.frame.frame()->grab().toImage();
        ASSERT_TRUE(panel.save(dir.filePath(c.file)));

        if (c.target != model::AnalysisTarget::CrackGrowth)
            continue;
        // The box printed on a landscape A4 page of a PDF file ...
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("misc_printed.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        {
            PrinterSurface paper(printer);
            problem::PrintMiscellanea(paper, s, m);
            paper.endDoc();
        }
        EXPECT_GT(QFileInfo(dir.filePath("misc_printed.pdf")).size(), 1000);
        // ... and on the page image of the second window, saved as a bitmap.
        PictureBox *page = t.p.forms->show().Printer2;
        setTwGeometry(page, 0, 0, twWidth(&t.w), twHeight(&t.w));
        page->surface().clear();
        problem::PrintMiscellanea(page->surface(), s, m);
        const QString bmp = dir.filePath("misc_page.bmp");
        ASSERT_TRUE(page->imageSurface().saveBitmap(bmp.toStdString()));
        QImage image(bmp);
        ASSERT_FALSE(image.isNull());
        image.save(dir.filePath("misc_page.png"));
        // The outline's bottom left corner: 0.5051 Wp from the left, 0.005 Hp above the bottom.
        const int x = static_cast<int>(0.5051 * image.width()), y = static_cast<int>(0.995 * image.height());
        bool dark = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                dark = dark || image.pixelColor(x + dx, y + dy).lightness() < 100;
        EXPECT_TRUE(dark);
    }
}

TEST(MiscellaneaFrame, RoutinesOfTheWindowReachThePanel)
{
    Window t;
    // The unit switch refreshes the panel (with the data panes shown).
    t.w.windowModel.show("frm_dN");
    t.w.clickUnits(1);
    EXPECT_EQ(t.label("Crack_a(0)")->text(), "Initial Crack:     ai  [in] =  ");
    EXPECT_EQ(t.box("Crack_aT(1)")->text(), "0.314961");
    // So does the seam of the problem-definition routines.
    t.p.state.jobInfo.subject = "Hook";
    t.w.seams.refreshMiscellanea(t.p.state);
    EXPECT_EQ(t.box("Subjt")->text(), "Hook");
    // What the routines write of a panel control through the window's model
    // is the panel's.
    t.w.miscellanea.Result.visible = true;
    t.w.miscellanea.changed();
    EXPECT_TRUE(t.label("Result")->isVisibleTo(t.frame.frame()));
    t.w.windowModel.hide("Result");
    EXPECT_FALSE(t.w.miscellanea.Result.visible);
    EXPECT_FALSE(t.label("Result")->isVisibleTo(t.frame.frame()));
    // Menus switched by the entries go through the window's model.
    t.box("Crack_acT")->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(t.w.windowModel.enabled("mnu_prnsum"));
    EXPECT_FALSE(t.w.action("mnu_prnsum")->isEnabled());
}
