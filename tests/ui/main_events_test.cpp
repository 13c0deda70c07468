/*
 * Drives the main window offscreen through its load, close, menu and mouse events, with a scripted
 * desktop supplying the answers to message boxes and colour dialogs and recording what was asked.
 * The first tests cover closing with unsaved data and hiding the other windows. The rest open the
 * colours frame, which holds uiState.idle at 0 until OK or Cancel sets it back to 1. A chosen
 * colour goes into state.colours at once, but the main window's geometry pane takes it only at OK,
 * and Cancel puts the earlier choice back.
 */
#include "ui_fixture.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include <QApplication>
#include <QRadioButton>
#include "platform/gui/painter_surface.h"
#include "platform/gui/build.h"
#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::ui;
using namespace zemlo::platform::gui;
using zemlo::ui::testing::Program;

TEST(MainWindowEvents, UnloadAsksOnceNamingTheFirstUnsavedThing)
{
    // A nonzero flag marks that data as unsaved; a null name means that closing must ask nothing.
    struct Case { int material, kTable, crackLoading, residual; const char *name; };
    // Rows with two flags set fix the precedence: material plus crack loading names only "Material
    // Database", K-table plus crack loading names "K-Table", and crack loading plus residual names
    // "Crack Loading".
    const Case cases[] = {
        {0, 0, 0, 0, nullptr},
        {1, 0, 1, 0, "Material Database"},
        {0, 1, 0, 0, "K-Table"},
        {0, 1, 1, 0, "K-Table"},
        {0, 0, 1, 1, "Crack Loading"},
        {0, 0, 0, 1, "Residual Stress"},
    };
    for (const auto &c : cases) {
        // A fresh program for each row keeps the message, beep and end counts from adding up
        // across rows.
        Program p;
        p.forms->main().load();
        p.state.materialDbState.changed = static_cast<model::int16>(c.material);
        p.state.tableEditor.kTableState = static_cast<model::int16>(c.kTable);
        p.state.tableEditor.crackLoadingState = static_cast<model::int16>(c.crackLoading);
        p.state.tableEditor.residualState = static_cast<model::int16>(c.residual);
        p.desktop.answers = {platform::AnswerOK};
        p.forms->main().close();
        EXPECT_EQ(p.ended, 1);
        if (!c.name) {
            EXPECT_TRUE(p.desktop.messages.empty());
            EXPECT_EQ(p.desktop.beeps, 0);
            continue;
        }
        // Must stop the test on failure, since messages[0] is read next.
        ASSERT_EQ(p.desktop.messages.size(), 1u) << c.name;
        const auto &m = p.desktop.messages[0];
        EXPECT_EQ(m.text, std::string("Changes in the ") + c.name + " will be lost!  ");
        EXPECT_EQ(m.title, "Exit Program");
        EXPECT_EQ(m.icon, platform::Icon::Warning);
        EXPECT_EQ(m.buttons, platform::Buttons::OKCancel);
        EXPECT_EQ(m.defaultButton, platform::DefaultButton::Second);
        EXPECT_EQ(p.desktop.beeps, 1);
    }
}

TEST(MainWindowEvents, CancelKeepsTheProgramWithTheSecondWindowUnloadedAndAsksAgainLater)
{
    Program p;
    FormMain &w = p.forms->main();
    w.load();
    p.state.materialDbState.changed = 1;
    // An arbitrary value that shows a cancelled close leaves the entered data alone.
    p.state.crackLoading.sref = 77;
    p.desktop.answers = {platform::AnswerCancel};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(p.ended, 0);
    EXPECT_TRUE(w.isVisible());
    // The second window is gone although the close was refused, so a cancelled close is not
    // entirely without effect.
    EXPECT_FALSE(p.forms->showLoaded());
    EXPECT_EQ(p.state.crackLoading.sref, 77);
    EXPECT_EQ(p.state.materialDbState.changed, 1);
    // Cancel is also what the default button gives.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(p.desktop.messages.size(), 2u);
    EXPECT_EQ(p.ended, 0);
}

TEST(MainWindowEvents, ClickOnTheBackgroundHidesTheOtherWindows)
{
    Program p;
    FormMain &w = p.forms->main();
    w.load();
    w.action("mnu_about")->trigger();
    p.forms->show().show();
    ASSERT_TRUE(p.forms->about().isVisible());
    QTest::mouseClick(w.client(), Qt::LeftButton, {}, QPoint(5, 300));
    EXPECT_FALSE(p.forms->about().isVisible());
    EXPECT_FALSE(p.forms->show().isVisible());
    EXPECT_TRUE(w.isVisible());
}

namespace {

// The base Program is built before w, so forms is ready when w binds to it. Each test creates its
// own instance, with the frame already open and idle at 0.
struct ColoursFrame : Program {
    FormMain &w;
    ColoursFrame() : w(forms->main())
    {
        w.load();
        w.action("mnu_settings")->trigger();
    }
    void click(int index) { QTest::mouseClick(w.Graphics[index], Qt::LeftButton); }
};

} // namespace

TEST(ColoursFrame, OpensOnlyWhenIdleAndPlacesItself)
{
    ColoursFrame f;
    EXPECT_TRUE(f.w.control("frm_settings")->isVisible());
    EXPECT_EQ(f.state.uiState.idle, 0);
    EXPECT_FLOAT_EQ(twTop(f.w.control("frm_settings")), f.state.layoutScale.y * 1360);
    EXPECT_EQ(f.state.colours.savedGeometry, 8454016);
    // A second open while the frame is open only beeps.
    f.w.coloursCancel();
    f.state.uiState.idle = 0; // a calculation runs
    f.w.action("mnu_settings")->trigger();
    EXPECT_FALSE(f.w.control("frm_settings")->isVisible());
    EXPECT_EQ(f.desktop.beeps, 1);
}

TEST(ColoursFrame, ChosenColourShowsOnThePanesOnlyAfterOk)
{
    ColoursFrame f;
    // Each scripted answer pairs whether the dialog was accepted with the colour it returns.
    f.desktop.colourAnswers = {{true, 255}};
    f.click(2); // Geometry
    ASSERT_EQ(f.desktop.colourRequests, std::vector<int>{8454016}); // started with the current colour
    EXPECT_EQ(f.state.colours.geometry, 255);
    EXPECT_EQ(backColour(f.w.Graphics[2]), 255);
    EXPECT_EQ(backColour(f.w.control("pic_geom")), 8454016); // not yet
    QTest::mouseClick(f.w.control("cmd_settings_done"), Qt::LeftButton);
    EXPECT_EQ(f.state.uiState.idle, 1);
    EXPECT_FALSE(f.w.control("frm_settings")->isVisible());
    EXPECT_EQ(backColour(f.w.control("pic_geom")), 255);
    EXPECT_EQ(backColour(f.forms->show().geom_distr), 255);
    EXPECT_EQ(backColour(f.forms->show().Label1), 255); // at OK the label takes the geometry colour
    EXPECT_EQ(backColour(f.w.control("CLOt", 0)), 8454016); // not repainted at OK
}

TEST(ColoursFrame, CancelAndBlackAndTheCancelledDialogKeepTheColours)
{
    ColoursFrame f;
    // Answers are used up in order, one per click: accepted black, then a cancelled dialog whose
    // 123 must be ignored, then 4210752 for the diagrams colour.
    f.desktop.colourAnswers = {{true, 0}, {false, 123}, {true, 4210752}};
    f.click(1); // black: ignored
    f.click(1); // cancelled dialog
    EXPECT_EQ(f.state.colours.material, 8454143);
    f.click(6);
    EXPECT_EQ(f.state.colours.diagrams, 4210752);
    QTest::mouseClick(f.w.control("cmd_settings_cancel"), Qt::LeftButton);
    // The accepted 4210752 is undone in both the stored colour and its label, back to the value
    // from before the frame opened.
    EXPECT_EQ(f.state.colours.diagrams, 16777088);
    EXPECT_EQ(backColour(f.w.Graphics[6]), 16777088);
    EXPECT_EQ(f.state.uiState.idle, 1);
}

TEST(ColoursFrame, RestoreFactoryThenCancelKeepsTheFactoryBarFill)
{
    ColoursFrame f;
    // A value unlike the factory one, so that the restore below visibly changes it.
    f.state.colours.barFill = 1;
    f.click(5);
    EXPECT_EQ(f.state.colours.diagrams, 16761024); // the factory diagrams colour
    EXPECT_EQ(backColour(f.w.Graphics[6]), 16761024);
    EXPECT_EQ(f.state.colours.barFill, 16761087);
    // Cancel brings back the diagrams colour but not the bar fill, which stays at the factory
    // 16761087 rather than returning to 1.
    f.w.coloursCancel();
    EXPECT_EQ(f.state.colours.diagrams, 16777088);
    EXPECT_EQ(f.state.colours.barFill, 16761087);
}

TEST(ColoursFrame, PressingALabelShowsWhiteOnBlueUntilRelease)
{
    ColoursFrame f;
    QLabel *label = f.w.Graphics[3];
    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_EQ(backColour(label), 0x800000);
    // The label's own background is kept here while it is pressed; the release puts the same
    // 16777215 back.
    EXPECT_EQ(f.state.colours.pressedLabelColour, 16777215);
    f.desktop.colourAnswers = {}; // the click that follows cancels the dialog
    QTest::mouseRelease(label, Qt::LeftButton);
    EXPECT_EQ(backColour(label), 16777215);
    // Press and release together make one click, so the dialog is requested once.
    EXPECT_EQ(f.desktop.colourRequests.size(), 1u);
}
