#include "ui_fixture.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include <QApplication>
#include <QRadioButton>
#include "platform/gui/build.h"
#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::ui;
using namespace zemlo::platform::gui;
using zemlo::ui::testing::Program;

namespace {

void setFactors(model::ProgramState &s, float x, float y, float font)
{
    s.layoutScale.x = x;
    s.layoutScale.y = y;
    s.layoutScale.font = font;
}

} // namespace

TEST(FormShow, LoadScalesTheControlsOnceFromDesignSize)
{
    Program p;
    setFactors(p.state, 1.2f, 1.25f, 1.08f);
    FormShow &w = p.forms->show();
    EXPECT_EQ(w.windowTitle(), "ZEMLO  -  Fatigue Life Analysis Program");
    EXPECT_FLOAT_EQ(twWidth(w.cmd_ok), 975 * 1.2f);
    EXPECT_FLOAT_EQ(twHeight(w.cmd_ok), 375 * 1.25f);
    EXPECT_FLOAT_EQ(fontSize(w.cmd_ok), 7.5f * 1.08f);
    EXPECT_FLOAT_EQ(twHeight(w.txt_CLOx[0]), 330);    // y >= 1: text boxes keep their height
    EXPECT_FLOAT_EQ(twHeight(w.lbl_CLOn[0]), 330 * 1.25f);
    EXPECT_FLOAT_EQ(fontSize(w.lab_geom[0]), 9 * 1.08f);
    EXPECT_FLOAT_EQ(fontSize(w.TabStrip1), 8 * 1.08f);
    EXPECT_EQ(w.DMline[0]->borderWidth, 12);           // 12.5 to even
    EXPECT_FLOAT_EQ(w.DMline[1]->x1, -120 * 1.2f);
    EXPECT_FLOAT_EQ(twWidth(w.pic_geom), 6975);        // picture boxes are placed by the views
    EXPECT_FLOAT_EQ(twLeft(w.chk_distr[3]), 1800 * 1.2f);

    // Closed with its close box and referred to again: scaled once more from design size.
    p.forms->main().show();
    w.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(p.forms->showLoaded());
    FormShow &again = p.forms->show();
    EXPECT_FLOAT_EQ(twWidth(again.cmd_ok), 975 * 1.2f);
}

TEST(FormShow, FactorOneOrBelowOne)
{
    {
        Program p;
        setFactors(p.state, 1.0f, 0.8f, 1.0f);
        FormShow &w = p.forms->show();
        EXPECT_FLOAT_EQ(twHeight(w.txt_CLOx[0]), 330); // one factor 1: nothing scaled
        EXPECT_EQ(w.DMline[0]->borderWidth, 10);
        EXPECT_EQ(QString::fromUtf8("{\u2013}"), w.geom_distr->text());
    }
    {
        Program p;
        setFactors(p.state, 0.96f, 0.8f, 0.96f);
        FormShow &w = p.forms->show();
        EXPECT_FLOAT_EQ(twHeight(w.txt_CLOx[0]), 330 * 0.8f);
        EXPECT_EQ(w.DMline[0]->borderWidth, 8);
    }
}

TEST(FormShow, ReloadKeepsAnEnteredStressConcentrationFactor)
{
    Program p;
    p.forms->main().load(); // start-up marks every factor calculated
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(p.state.weldGeometry.scfSource[i], " (C)") << i;
    p.state.weldGeometry.scfSource[4] = " (A)";
    p.forms->show().close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(p.forms->showLoaded());
    p.forms->show();
    EXPECT_EQ(p.state.weldGeometry.scfSource[4], " (A)");
    EXPECT_EQ(p.state.weldGeometry.scfSource[3], " (C)");
}

TEST(FormShow, BackHidesButKeepsItLoadedAndHelpAsksForTheContents)
{
    Program p;
    p.forms->main().load();
    FormShow &w = p.forms->show();
    w.show();
    w.txt_Name->setText("Weld profile");
    p.forms->main().hide();
    w.action("mnu_back")->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(p.forms->main().isVisible());
    ASSERT_TRUE(p.forms->showLoaded());
    EXPECT_EQ(p.forms->show().txt_Name->text(), "Weld profile");

    w.action("mnu_hlp_cont")->trigger();
    ASSERT_EQ(p.desktop.helpRequests.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(p.desktop.helpRequests[0].first).endsWith("/help/index.md"));
    EXPECT_EQ(p.desktop.helpRequests[0].second, 11);

    // A click on its background hides the about box.
    p.forms->main().action("mnu_about")->trigger();
    w.show();
    QTest::mouseClick(w.client(), Qt::LeftButton, {}, QPoint(600, 30));
    EXPECT_FALSE(p.forms->about().isVisible());
}

TEST(AboutBox, ShownScaledOnceAndPlacedOverTheMainWindow)
{
    Program p;
    setFactors(p.state, 1.2f, 1.2f, 1.08f);
    FormMain &main = p.forms->main();
    setTwGeometry(&main, 0, 0, 14400, 10800);
    main.action("mnu_about")->trigger();
    FormAbout &about = p.forms->about();
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(about.windowTitle(), "About Zemlo");
    EXPECT_FLOAT_EQ(twWidth(&about), 6360);
    EXPECT_FLOAT_EQ(twLeft(&about), 4020);
    EXPECT_FLOAT_EQ(twHeight(&about), 4155 * 1.2f);
    EXPECT_FLOAT_EQ(twTop(&about), 10800 * 0.17f * 1.2f);
    EXPECT_FLOAT_EQ(twWidth(about.info(5)), 3375 * 1.2f);
    EXPECT_FLOAT_EQ(fontSize(about.okButton()), 7.5f * 1.08f);

    // OK unloads it; About again scales a fresh box once.
    p.state.uiState.idle = 0; // a calculation runs: closing the box keeps it busy
    QTest::mouseClick(about.okButton(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(p.forms->aboutLoaded());
    EXPECT_EQ(p.state.uiState.idle, 0);
    main.action("mnu_about")->trigger();
    EXPECT_FLOAT_EQ(twWidth(p.forms->about().info(5)), 3375 * 1.2f);

    // Shown again while loaded: no second scaling.
    p.forms->about().hide();
    main.action("mnu_about")->trigger();
    EXPECT_FLOAT_EQ(twWidth(p.forms->about().info(5)), 3375 * 1.2f);

    // Left minimised, About shows it again (show() alone leaves it minimised).
    p.forms->about().setWindowState(Qt::WindowMinimized);
    main.action("mnu_about")->trigger();
    EXPECT_TRUE(p.forms->about().isVisible());
    EXPECT_FALSE(p.forms->about().isMinimized()) << "About leaves the box minimised";
}

// The second window and the About box have no minimise: one all the same
// (a window manager may offer it, a task bar ask it) shows them again, so
// that a view never leaves the screen empty with the main window hidden.
TEST(SecondaryWindows, AMinimiseShowsTheWindowAgain)
{
    Program p;
    FormMain &main = p.forms->main();
    main.action("mnu_about")->trigger();
    for (QWidget *w : {static_cast<QWidget *>(&p.forms->show()), static_cast<QWidget *>(&p.forms->about())}) {
        w->show();
        w->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_FALSE(w->isMinimized()) << w->objectName().toStdString() << " stays minimised";
    }
}

TEST(AboutBox, FactorsOfOneChangeNothing)
{
    Program p;
    setFactors(p.state, 1, 1, 1);
    FormAbout &about = p.forms->about();
    EXPECT_FLOAT_EQ(twWidth(about.info(0)), 3855);
    EXPECT_FLOAT_EQ(twTop(about.okButton()), 3120);
    EXPECT_FLOAT_EQ(fontSize(about.info(0)), 9);
}
