// The loading entry on the real window, offscreen: a refused first value
// (one message, the focus kept), the arrow keys switching the stress
// definition, the right-click display menu with its captions and ticks and
// a scripted choice showing the distribution pane, nothing stored during a
// paused run, the distribution preview of the browser; and a screenshot of
// the distribution pane on the sample database's spectrum batch with its
// printed page (into ZEMLO_SCREENSHOT_DIR when it is set).
#include "ui_fixture.h"
#include "real_message_boxes.h"

#include "loading/databasefile.h"
#include "loading/gui/loading_entry.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/popup_menu.h"
#include "problem/gui/miscellanea_frame.h"
#include "ui/form_main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::ui;
using zemlo::ui::testing::textOf;

namespace {

// These tests drive the loading entry panes as a user would, through focus changes, keys and
// clicks, then compare the program state with what the controls show. Each test builds its own
// window, so no state carries over. A test first puts a loading into the state and then calls the
// loading-pane seam, which shows the pane for it; the boxes and pictures are used after that.
// Values typed in a box are taken when the focus leaves it or an arrow key is pressed, and the
// recorded messages tell whether one was refused.
struct LoadingEntryWindow : zemlo::ui::testing::ActiveMainWindow {
    // The sample database read; the loading is its spectrum batch.
    model::int16 sampleSpectrum()
    {
        s.dataPaths.currentFolder = ZEMLO_DATA_DIR;
        loading::ReadLoadingDatabase(s);
        // Batches count from 1. The first one with more than one stress level is taken, and only
        // the state is filled in, so the caller must still show the pane.
        for (model::int16 b = 1; b <= s.loadingDbState.batchCount; ++b)
            if (s.loadingDatabase.levelCount[b] > 1) {
                const auto &db = s.loadingDatabase;
                s.loadingData.batch = b;
                s.loadingData.stressRange = s.loadingData.constantRange = db.spectrumMaxRange[b];
                s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
                s.inputState.loadingReady = true;
                return b;
            }
        // No batch has the number 0, so callers can test the result with b > 0.
        return 0;
    }
    // The index picks one box of a control array; -1 is for a control that stands alone. The cast
    // gives null for anything but a line edit, so the name must belong to one.
    QLineEdit *box(const char *name, int index = -1) { return qobject_cast<QLineEdit *>(w.control(name, index)); }
    // The loading shown here is a constant one, not the sample spectrum. The tests count on its
    // starting values: range 100 about mean 0, so the first box reads the amplitude 50.0.
    void showSpectrum()
    {
        s.analysisOptions.loadingKind = model::LoadingKind::Constant;
        s.inputState.loadingReady = true;
        w.seams.showLoadingPanel(s);
        QApplication::processEvents();
    }
    // Both pictures, spectrum and distribution, open this one menu, so its ticks depend on which
    // was clicked last.
    platform::gui::PopupMenu &menu() { return w.miscellaneaFrame().popDisp(); }
    // The menu opens without blocking: the call returns with it still on the screen, and the test
    // has to hide it.
    void rightClick(const char *picture)
    {
        QWidget *pic = w.control(picture);
        QTest::mousePress(pic, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
        QTest::mouseRelease(pic, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
    }
};

TEST(LoadingEntry, RefusedRangeShowsOneMessageAndKeepsTheFocus)
{
    LoadingEntryWindow win;
    win.showSpectrum();
    QLineEdit *first = win.box("SSmaxt", 0);
    ASSERT_TRUE(first->isVisible());
    first->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(first->hasFocus());
    first->selectAll();
    first->insert("0");
    // Moving the focus away is what submits the typed 0. The refusal pulls the focus back and
    // restores 50.0.
    win.box("SSmeant", 0)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(win.p.desktop.messages.size(), 1u);
    EXPECT_EQ(win.p.desktop.messages[0].text, "Sorry, Data Incorrect!  (SS = 0)");
    EXPECT_EQ(win.p.desktop.messages[0].title, "Stress Amplitude");
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(first->text(), "50.0");

    // An accepted amplitude redraws the pane and rewrites its label.
    first->selectAll();
    // The box holds an amplitude but the state stores the full range, so 60 becomes 2 x 60 = 120.
    // The message count stays at 1 because the earlier refusal is still in the list.
    first->insert("60");
    win.box("SSmeant", 0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(win.p.desktop.messages.size(), 1u);
    EXPECT_FLOAT_EQ(win.s.loadingData.stressRange, 120);
    EXPECT_EQ(textOf(win.w, "SSmax", 0), "60.0  MPa");
}

TEST(LoadingEntry, CrackLoadingSrefRefusalAndAcceptance)
{
    LoadingEntryWindow win;
    // This frame is shown directly through the window model, with no loading kind chosen first.
    win.w.windowModel.setVisible("frm_CLO", true);
    QApplication::processEvents();
    QLineEdit *sref = win.box("CLOt", 2), *s1 = win.box("CLOt", 0);
    ASSERT_TRUE(sref->isVisible());
    sref->setFocus(Qt::MouseFocusReason);
    sref->selectAll();
    sref->insert("0.5");
    // An Sref of 0.5 is refused on leaving the box, and the former 50.0 comes back. The later 75
    // is accepted, and then the focus stays in the box it moved to.
    s1->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(win.p.desktop.messages.size(), 1u);
    EXPECT_EQ(win.p.desktop.messages[0].title, "Crack Loading");
    EXPECT_TRUE(sref->hasFocus());
    EXPECT_EQ(sref->text(), "50.0");
    sref->selectAll();
    sref->insert("75");
    s1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(win.p.desktop.messages.size(), 1u);
    EXPECT_FLOAT_EQ(win.s.crackLoading.sref, 75);
    EXPECT_EQ(textOf(win.w, "CLO", 2), "Sref =  75.0 MPa");
    EXPECT_TRUE(s1->hasFocus());
}

TEST(LoadingEntry, ArrowKeysSwitchTheDefinition)
{
    LoadingEntryWindow win;
    win.showSpectrum();
    QLineEdit *first = win.box("SSmaxt", 0);
    first->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(first, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(win.s.loadingData.stressDefinition, model::StressDefinition::RangeAndMinimum);
    EXPECT_TRUE(win.box("SSmeant", 0)->hasFocus());
    // The same stress cycle is stated differently: mean 0 less amplitude 50 gives the minimum -50.
    EXPECT_FLOAT_EQ(win.s.loadingData.meanOrMinStress, -50);
    // The key goes to the second box because Down moved the focus there; Up brings it back to the
    // first.
    QTest::keyClick(win.box("SSmeant", 0), Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(win.p.desktop.messages.size(), 0u);
}

// An arrow key in the first value box takes the typed value before the
// definition switches (the switch redraws the pane over the box), or refuses
// it with its message and leaves the definition and the focus alone. Typed
// with the keyboard, answered in a real message box.
TEST(LoadingEntry, ArrowKeyTakesTheTypedValueFirst)
{
    LoadingEntryWindow win;
    win.showSpectrum();
    zemlo::ui::testing::RealMessageBoxes boxes(win.w);
    QLineEdit *first = win.box("SSmaxt", 0);
    // An ASSERT inside this lambda leaves only the lambda, not the test. Selecting everything
    // first makes the typed keys replace the old number instead of adding to it.
    auto type = [&](const char *text) {
        first->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(first->hasFocus());
        first->selectAll();
        QTest::keyClicks(first, text);
    };

    // Amplitude 80 about mean 0, then Down: the range is 160, now stated as
    // range and minimum, and the focus is in the minimum box.
    type("80");
    QTest::keyClick(first, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(win.s.loadingData.stressDefinition, model::StressDefinition::RangeAndMinimum);
    EXPECT_FLOAT_EQ(win.s.loadingData.stressRange, 160);
    EXPECT_FLOAT_EQ(win.s.loadingData.maxStress, 80);
    EXPECT_FLOAT_EQ(win.s.loadingData.minStress, -80);
    // This field changes meaning with the definition: it held the mean 0 and now holds the
    // minimum, 0 - 160 / 2 = -80.
    EXPECT_FLOAT_EQ(win.s.loadingData.meanOrMinStress, -80);
    EXPECT_EQ(first->text(), "160.0");
    EXPECT_TRUE(win.box("SSmeant", 0)->hasFocus());

    // A range of 0, then Up: refused with its message, nothing switches.
    type("0");
    QTest::keyClick(first, Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Sorry, Data Incorrect!  (SS = 0)");
    // The title follows the definition in force, which is a range since the Down key; under
    // amplitude and mean the same refusal is titled "Stress Amplitude".
    EXPECT_EQ(boxes.shown[0].title, "Stress Range");
    EXPECT_EQ(win.s.loadingData.stressDefinition, model::StressDefinition::RangeAndMinimum);
    EXPECT_FLOAT_EQ(win.s.loadingData.stressRange, 160);
    EXPECT_EQ(first->text(), "160.0");
    // The window's own focus widget is compared, since hasFocus() would also need the window to be
    // active again after the message box.
    EXPECT_EQ(win.w.focusWidget(), first);
}

TEST(LoadingEntry, RightClickMenuShowsTheDistributionPane)
{
    LoadingEntryWindow win;
    const model::int16 b = win.sampleSpectrum();
    ASSERT_GT(b, 0);
    win.w.seams.showLoadingPanel(win.s);
    ASSERT_TRUE(win.s.inputState.spectrumDescending);
    win.rightClick("Pic_Spectr");
    auto &menu = win.menu();
    EXPECT_TRUE(menu.menu()->isVisible());
    EXPECT_EQ(menu.item(0)->text(), "Display Loading &Distribution");
    EXPECT_TRUE(menu.item(0)->isVisible());
    EXPECT_EQ(menu.item(1)->text(), "Display Loading &Spectrum");
    EXPECT_TRUE(menu.item(1)->isChecked());
    EXPECT_FALSE(menu.item(0)->isChecked());
    EXPECT_FALSE(menu.item(3)->isVisible());
    menu.menu()->hide();
    // The choice is made by calling the menu's handler directly, so the open menu is hidden by
    // hand first.
    menu.clicked(0);
    QApplication::processEvents();
    EXPECT_TRUE(win.w.control("frm_Distr")->isVisible());
    EXPECT_FALSE(win.w.control("frm_Spectr")->isVisible());
    // The distribution pane has its own set of entry boxes, index 1, while the spectrum pane uses
    // index 0.
    EXPECT_EQ(win.w.control("SSmaxt", 1)->parentWidget(), win.w.control("Pic_Distr"));
    EXPECT_TRUE(win.w.control("SSmeant", 1)->isVisible());
    EXPECT_EQ(textOf(win.w, "SSrng", 1), "STRESS AMPLITUDE");

    // The distribution's own menu ticks its item, and brings the spectrum back.
    win.rightClick("Pic_Distr");
    EXPECT_TRUE(menu.item(0)->isChecked());
    menu.menu()->hide();
    menu.clicked(1);
    QApplication::processEvents();
    EXPECT_TRUE(win.w.control("frm_Spectr")->isVisible());
    EXPECT_FALSE(win.w.control("frm_Distr")->isVisible());
}

TEST(LoadingEntry, PausedRunStoresNothing)
{
    LoadingEntryWindow win;
    win.showSpectrum();
    QLineEdit *first = win.box("SSmaxt", 0);
    first->setFocus(Qt::MouseFocusReason);
    // The pause begins with the focus already in the box, so leaving the box happens wholly within
    // it.
    win.s.runState.paused = true;
    first->selectAll();
    first->insert("75");
    win.box("SSmeant", 0)->setFocus(Qt::TabFocusReason);
    EXPECT_FLOAT_EQ(win.s.loadingData.stressRange, 100);
    EXPECT_EQ(first->text(), "50.0");
    // A click on the mean's label must not switch the definition either while the run is paused.
    platform::gui::events(win.w.control("SSmean", 0)).fireClick();
    EXPECT_EQ(win.s.loadingData.stressDefinition, model::StressDefinition::AmplitudeAndMean);
    EXPECT_TRUE(win.p.desktop.messages.empty());
    win.s.runState.paused = false;
}

TEST(LoadingEntry, BrowserShowsTheDistributionPreview)
{
    LoadingEntryWindow win;
    // Called for reading the database; the batch it returns is not used, as the loop below looks
    // for one with a distribution.
    win.sampleSpectrum();
    model::int16 b = 0;
    for (model::int16 i = 1; i <= win.s.loadingDbState.batchCount && b == 0; ++i)
        if (win.s.loadingDatabase.distParamQ[i] > 0)
            b = i;
    ASSERT_GT(b, 0) << "a sample batch with a distribution";
    win.s.loadingDbState.batch = b;
    win.w.windowModel.setVisible("frm_Load_Dbase", true);
    win.w.seams.showLoadingRecord(win.s, b);
    platform::gui::events(win.w.control("Cmd_Load_Db_Show")).fireClick();
    QApplication::processEvents();
    ASSERT_EQ(win.s.loadingDbState.previewShown, 1);
    EXPECT_TRUE(win.w.control("Pic_DistrSH")->isVisible());
    // The curve is drawn in its purple somewhere on the picture.
    const QImage image = win.w.control("Pic_DistrSH")->grab().toImage();
    bool curve = false;
    // Both loops also test the flag, so the search stops at the first match. The colour must match
    // exactly, so one unblended pixel of the curve is enough and blended edges do not count.
    for (int y = 0; y < image.height() && !curve; ++y)
        for (int x = 0; x < image.width() && !curve; ++x)
            curve = image.pixelColor(x, y) == QColor(192, 0, 192);
    EXPECT_TRUE(curve);
}

TEST(Screenshot, DistributionPaneOnTheSampleSpectrum)
{
    LoadingEntryWindow win;
    const model::int16 b = win.sampleSpectrum();
    ASSERT_GT(b, 0);
    // Set before the pane is shown, so that the pane is drawn for a probabilistic analysis.
    win.s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    win.w.seams.showLoadingPanel(win.s);
    win.rightClick("Pic_Spectr");
    win.menu().menu()->hide();
    win.menu().clicked(0);
    QApplication::processEvents();
    ASSERT_TRUE(win.w.control("frm_Distr")->isVisible());

    // The folder is deleted with this object, so the pictures outlast the test only when the
    // environment variable names another place.
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
    ASSERT_TRUE(win.w.control("frm_Distr")->grab().toImage().save(dir.filePath("pane_distribution.png")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("distribution_page.pdf"));
    {
        // The surface lives in its own block, so the document is ended and the painter gone before
        // the size of the PDF is read.
        platform::gui::PrinterSurface paper(printer);
        loading::gui::drawDistributionOnPaper(win.w, win.s, paper);
        paper.endDoc();
    }
    EXPECT_GT(QFileInfo(dir.filePath("distribution_page.pdf")).size(), 1000);
    platform::gui::ImageSurface page(850, 1100);
    // The same page is drawn again as an image. The role is set before drawing, so the drawing
    // code sees a printer surface and not a screen picture.
    page.setRole(platform::SurfaceRole::Printer);
    loading::gui::drawDistributionOnPaper(win.w, win.s, page);
    ASSERT_TRUE(page.image().save(dir.filePath("distribution_page.png")));
}

} // namespace
