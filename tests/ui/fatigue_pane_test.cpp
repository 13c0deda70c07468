// The fatigue-data pane's boxes, segment labels and law menu on the real
// window, offscreen, with the scripted desktop.
#include "support/test_user.h"
#include "ui_fixture.h"

#include "material/gui/material_panes.h"
#include "platform/gui/controls.h"
#include "ui/form_main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::ui;
using zemlo::ui::testing::textOf;

namespace {

// Drives the fatigue-data pane through its boxes, labels and law menu, and checks four things
// after each step: the stored state, the text shown, the focus and the messages. The fixture
// builds a loaded window with a scripted desktop, so a message box becomes an entry in a list
// instead of stopping the test. An entry is taken when the focus leaves its box, which is why
// typing always names the box to go to next. Answers to questions have to be queued before the
// click or focus change that raises them. Each test builds its own fixture, so nothing carries
// over between tests.
struct Pane {
    zemlo::ui::testing::LoadedMainWindow p;
    // Both references point into p, so p has to stay declared before them.
    FormMain &w = p.main;
    platform::ScriptedHost &desktop = p.desktop;
    Pane()
    {
        QApplication::setActiveWindow(&w);
        // A widget reports focus only while its window is active, so the focus checks depend on
        // this wait. EXPECT is used because a fatal ASSERT cannot return from a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, zemlo::testing::kWaitMs));
        w.windowModel.setVisible("frm_dN", true);
        w.windowModel.setVisible("frm_Cyc", false);
        material::gui::drawMaterialPane(w, p.state);
    }
    QLineEdit *box(const char *name) { return qobject_cast<QLineEdit *>(w.control(name)); }
    // Types into a box and moves the focus on to another one.
    void type(const char *name, const QString &text, const char *next)
    {
        box(name)->setFocus(Qt::MouseFocusReason);
        box(name)->selectAll();
        box(name)->insert(text);
        // This focus change makes the pane check and store the entry. If it is refused, the focus
        // can end up somewhere other than next.
        box(next)->setFocus(Qt::TabFocusReason);
    }
    void mouse(const char *name, int index, Qt::MouseButton button)
    {
        QWidget *c = w.control(name, index);
        QTest::mouseClick(c, button, {}, QPoint(3, c->height() / 2));
    }
    QAction *lawItem(int i) { return w.findChild<QAction *>(platform::gui::arrayName("pop_res1", i)); }
};

TEST(FatiguePane, RefusalKeepsTheTextAndTheFocus)
{
    Pane p;
    p.type("dNCt", "1E-5", "dNnt");
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].title, "Crack Growth Constant");
    // The helper had already moved the focus to dNnt; the refusal brings it back.
    EXPECT_TRUE(p.box("dNCt")->hasFocus());
    EXPECT_EQ(p.box("dNCt")->text(), "1E-5");
    EXPECT_EQ(p.p.state.nominal.c, 6.9e-12);

    // Corrected, it is stored and rewritten with the caret at the start.
    p.box("dNCt")->selectAll();
    p.box("dNCt")->insert("7.5e-12");
    p.box("dNnt")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_TRUE(p.box("dNnt")->hasFocus());
    EXPECT_EQ(p.box("dNCt")->text(), "7.5E-12");
    EXPECT_EQ(p.box("dNCt")->cursorPosition(), 0);
    EXPECT_EQ(p.p.state.nominal.c, 7.5e-12);
}

// n typed, then typed back to the number the box showed before: the second
// entry is taken as typed too (the first one's handler rewrote the box with
// the very text typed, which the box reports as no change of text).
TEST(FatiguePane, AnExponentTypedBackToWhatTheBoxShowedIsTaken)
{
    Pane p;
    const QString before = p.box("dNnt")->text();
    const float n = p.p.state.nominal.n;
    ASSERT_EQ(before, "3.0");
    p.type("dNnt", "3.2", "dNKct");
    ASSERT_FLOAT_EQ(p.p.state.nominal.n, 3.2f);
    ASSERT_EQ(p.box("dNnt")->text(), "3.2");
    p.type("dNnt", before, "dNKct");
    EXPECT_EQ(p.p.state.nominal.n, n);
    // The exponent is held both in the nominal data and in segment 1, and an entry has to reach
    // both.
    EXPECT_EQ(p.p.state.daDnSegments.n[1], n);
    EXPECT_EQ(p.box("dNnt")->text(), before);
    EXPECT_TRUE(p.desktop.messages.empty());
}

TEST(FatiguePane, RefusedThresholdSendsTheFocusToTheConstant)
{
    Pane p;
    // Kc reads 80 in the paused test below, so 80 is the boundary case: equality is already
    // refused. Unlike a refused C, the focus goes to dNCt and not back to the box typed in, which
    // keeps its "80" while the stored Kth stays 4.
    p.type("dNktht", "80", "dNKct");
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].text, "Sorry, Data Incorrect! (Kth >= Kc)");
    EXPECT_TRUE(p.box("dNCt")->hasFocus());
    EXPECT_EQ(p.box("dNktht")->text(), "80");
    EXPECT_EQ(p.p.state.nominal.kth, 4.0f);

    // A refused E shows the stored value again.
    p.type("dnEt", "9999", "dNCt");
    EXPECT_EQ(p.desktop.messages.size(), 2u);
    EXPECT_TRUE(p.box("dnEt")->hasFocus());
    EXPECT_EQ(p.box("dnEt")->text(), "210000");
}

TEST(FatiguePane, ArrowsMoveBetweenTheBoxes)
{
    Pane p;
    p.box("dNCt")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(p.box("dNCt"), Qt::Key_Down);
    EXPECT_TRUE(p.box("dNnt")->hasFocus());
    QTest::keyClick(p.box("dNnt"), Qt::Key_Down); // Paris: on to R
    EXPECT_TRUE(p.box("dNrt")->hasFocus());
    QTest::keyClick(p.box("dNrt"), Qt::Key_Up);
    EXPECT_TRUE(p.box("dNnt")->hasFocus());
    EXPECT_TRUE(p.desktop.messages.empty());
}

TEST(FatiguePane, DatabaseMaterialAsksOnce)
{
    Pane p;
    p.p.state.materialData.source = model::DataSource::Database;
    // Queued first, because the question is asked during the focus change itself.
    p.desktop.answers = {platform::AnswerYes};
    p.box("dNKct")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].title, " Fatigue Data");
    EXPECT_EQ(textOf(p.w, "Materialt"), "???");
    p.box("dNnt")->setFocus(Qt::TabFocusReason);
    p.box("dNCt")->setFocus(Qt::TabFocusReason);
    // One Yes covers the later boxes too: two more focus changes add no second question.
    EXPECT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_TRUE(p.box("dNCt")->hasFocus());
}

TEST(FatiguePane, LawMenuShowsTheLawAndAChoiceRedrawsThePane)
{
    Pane p;
    p.mouse("dN", 6, Qt::RightButton);
    QMenu *menu = p.w.findChild<QMenu *>("pop_res");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    const char *names[5] = {"Paris", "Forman", "Walker", "2-Param", "Custom"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(p.lawItem(i), nullptr);
        EXPECT_EQ(p.lawItem(i)->text(), names[i]);
        EXPECT_TRUE(p.lawItem(i)->isVisible());
        EXPECT_EQ(p.lawItem(i)->isChecked(), i == 0);
    }
    p.lawItem(4)->trigger();
    // Triggering the action from code does not close the popup, so it is hidden by hand before the
    // next mouse click.
    menu->hide();
    EXPECT_EQ(p.p.state.analysisOptions.law, model::GrowthLaw::Custom);
    EXPECT_EQ(textOf(p.w, "dN", 6), "( Custom ) ");
    EXPECT_TRUE(p.w.control("dN_CGlaw", 0)->isVisible());
    EXPECT_EQ(textOf(p.w, "dN_CGlaw", 1), "of 3");
    EXPECT_TRUE(p.w.control("chk_neglect")->isEnabled());

    // The segment labels step and count on the window.
    p.mouse("dN_CGlaw", 1, Qt::LeftButton);
    EXPECT_EQ(p.p.state.daDnSegments.count, 4);
    EXPECT_EQ(textOf(p.w, "dN_CGlaw", 1), "of 4");
    // Label 1 adds a segment (3 to 4), while label 0 steps the one shown (1 to 2), so the n box
    // now reads segment 2's 3.2.
    p.mouse("dN_CGlaw", 0, Qt::LeftButton);
    EXPECT_EQ(p.p.state.daDnSegments.shown, 2);
    EXPECT_EQ(textOf(p.w, "dNnt"), "3.2");
    EXPECT_FALSE(p.box("dNktht")->isEnabled()); // a transition is computed, not typed

    // Forman: the mean-stress option Neglect is disabled.
    p.mouse("dN", 6, Qt::LeftButton);
    p.lawItem(1)->trigger();
    menu->hide();
    EXPECT_FALSE(p.w.control("chk_neglect")->isEnabled());
    EXPECT_FALSE(p.w.control("dN_CGlaw", 0)->isVisible());

    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    if (wanted && *wanted) {
        // Forman has hidden the segment labels, so Custom is chosen again for the picture.
        p.mouse("dN", 6, Qt::LeftButton);
        p.lawItem(4)->trigger();
        menu->hide();
        ASSERT_TRUE(p.w.control("frm_dN")->grab().toImage().save(QDir(wanted).filePath("pane_dadn_law_custom.png")));
    }
}

TEST(FatiguePane, DeclinedAbandonOpensNoLawMenu)
{
    Pane p;
    p.p.state.materialData.source = model::DataSource::Database;
    p.desktop.answers = {platform::AnswerNo};
    p.mouse("dN", 6, Qt::LeftButton);
    EXPECT_FALSE(p.w.findChild<QMenu *>("pop_res")->isVisible());
    EXPECT_EQ(p.desktop.messages.size(), 1u);
}

TEST(FatiguePane, PausedRunStoresNothingAndTheLabelsOnlyBeep)
{
    Pane p;
    p.mouse("dN", 6, Qt::LeftButton);
    // The law has to be chosen before the pause is set, since a paused run refuses the law label
    // as well.
    p.lawItem(4)->trigger();
    p.w.findChild<QMenu *>("pop_res")->hide();
    p.p.state.runState.paused = true;
    const int beeps = p.desktop.beeps;
    p.mouse("dN_CGlaw", 1, Qt::LeftButton);
    p.mouse("dN_CGlaw", 0, Qt::LeftButton);
    p.mouse("dN", 6, Qt::LeftButton);
    EXPECT_EQ(p.p.state.daDnSegments.count, 3);
    EXPECT_EQ(p.p.state.daDnSegments.shown, 1);
    EXPECT_FALSE(p.w.findChild<QMenu *>("pop_res")->isVisible());
    // One beep for each of the three refused clicks, counted from the value taken before them.
    EXPECT_EQ(p.desktop.beeps, beeps + 3);

    p.type("dNKct", "90", "dNCt");
    EXPECT_EQ(p.p.state.nominal.kc, 80.0f);
    // While paused, the typed 90 is replaced by the stored 80.0 without a message, unlike a
    // refused entry, which stays in its box.
    EXPECT_EQ(p.box("dNKct")->text(), "80.0");
    EXPECT_TRUE(p.desktop.messages.empty());
}

TEST(FatiguePane, CalculateChecksTheSegmentsFirst)
{
    Pane p;
    p.mouse("dN", 6, Qt::LeftButton);
    p.lawItem(4)->trigger();
    p.w.findChild<QMenu *>("pop_res")->hide();
    // Written straight to the state, so no box handler sees it and only the check before the run
    // can catch it. With segment 2 at n = 3.2, the slopes differ by -0.1, so the ratio of the two
    // C values is raised to 1 / -0.1 = -10 to give the transition.
    p.p.state.daDnSegments.n[3] = 3.1f; // segment 3 meets segment 2 far below 14
    p.w.seams.calculate(p.p.state); // Run > Calculate
    ASSERT_EQ(p.desktop.messages.size(), 1u);
    EXPECT_EQ(p.desktop.messages[0].title, "da/dN Data");
    EXPECT_TRUE(p.box("dNCt")->hasFocus());
    EXPECT_EQ(p.p.state.uiState.idle, 1); // no run started
}

} // namespace
