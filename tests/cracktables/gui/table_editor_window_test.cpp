// The table editor opened from Data Services on the real windows: Edit,
// a refused entry, the arrow keys, Close and Select back to form_main, and a
// screenshot of phase Edit with the focused row's bar.
#include "support/test_user.h"
#include "../../ui/program_fixture.h"
#include "../../ui/real_message_boxes.h"
#include "../../ui/second_window_fixture.h"
#include "../../ui/framed_size.h"

#include "commands/gui/data_services_frame.h"
#include "commands/gui/print_window.h"
#include "cracktables/gui/table_editor_window.h"
#include "platform/gui/painter_surface.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace zemlo;
using zemlo::ui::testing::LoadedMainWindow;

namespace {

// The accepted crack loading: the bending table, or `points` points from 0 to
// 1 with the value 1.
void rampTable(model::CrackLoading &c, int points)
{
    c.count = static_cast<model::int16>(points);
    for (int i = 1; i <= points; ++i) {
        c.x[static_cast<std::size_t>(i)] = (i - 1) / (points - 1.0);
        c.value[static_cast<std::size_t>(i)] = 1.0;
    }
    c.name = "Ramp";
}

struct EditorWindows : LoadedMainWindow {
    ui::FormShow *show = nullptr;
    explicit EditorWindows(int points = 0)
    {
        if (points > 0)
            rampTable(state.crackLoading, points);
        else
            ui::testing::bendingTable(state.crackLoading);
        main.show();
        commands::DataServices &ds = main.dataServices().services();
        ds.open(model::DataKind::CrackLoadingTable);
        ds.choose("chk_nonlin");
        ds.choose("chk_edit");
        ds.clickOk();
        QCoreApplication::processEvents();
        show = &forms->show();
    }
};

TEST(TableEditorWindows, DataServicesEditCloseSelect)
{
    EditorWindows e;
    ui::FormShow &show = *e.show;
    ASSERT_TRUE(show.isVisible());
    EXPECT_FALSE(e.main.isVisible());
    EXPECT_EQ(e.state.tableEditor.phase, model::TableEditorPhase::Edit);
    ui::testing::expectKeepsItsSize(show, "the table editor", e.main.frameGeometry());
    EXPECT_EQ(show.cmd_CLO_OK->text(), "&New");
    EXPECT_EQ(show.txt_CLOs[1]->text(), "1.4");
    EXPECT_FALSE(show.txt_CLOs[1]->isReadOnly());

    // A refused value: one message, the stored number back, the focus kept.
    show.activateWindow();
    show.txt_CLOs[1]->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(show.txt_CLOs[1]->hasFocus());
    EXPECT_TRUE(show.cmd_CLO_Insert->isEnabled());
    show.txt_CLOs[1]->selectAll();
    show.txt_CLOs[1]->insert("60");
    show.txt_CLOs[2]->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(e.desktop.messages.size(), 1u);
    EXPECT_EQ(e.desktop.messages[0].text, "Sorry, Data incorrect\rRelative stress values must not exceed 50.");
    EXPECT_TRUE(show.txt_CLOs[1]->hasFocus());
    EXPECT_EQ(show.txt_CLOs[1]->text(), "1.4");

    // An accepted value, then the arrow keys.
    show.txt_CLOs[1]->selectAll();
    show.txt_CLOs[1]->insert("1.5");
    QTest::keyClick(show.txt_CLOs[1], Qt::Key_Down);
    EXPECT_TRUE(show.txt_CLOs[2]->hasFocus());
    EXPECT_DOUBLE_EQ(e.state.tableEditor.value[2], 1.5);
    QTest::keyClick(show.txt_CLOs[2], Qt::Key_Up);
    EXPECT_TRUE(show.txt_CLOs[1]->hasFocus());
    EXPECT_EQ(e.desktop.messages.size(), 1u);

    // Close, then Select: form_main comes back with the accepted table.
    QTest::mouseClick(show.cmd_CLO_canc, Qt::LeftButton);
    EXPECT_EQ(e.state.tableEditor.phase, model::TableEditorPhase::BrowseAfterEdit);
    EXPECT_EQ(show.cmd_CLO_OK->text(), "&Select");
    EXPECT_TRUE(show.txt_CLOs[1]->isReadOnly());
    QTest::mouseClick(show.cmd_CLO_OK, Qt::LeftButton);
    EXPECT_TRUE(e.main.isVisible());
    EXPECT_FALSE(show.isVisible());
    EXPECT_DOUBLE_EQ(e.state.crackLoading.value[2], 1.5);
    EXPECT_EQ(e.state.crackLoading.kind, model::CrackLoadingKind::Table);
    EXPECT_TRUE(e.main.windowModel.checked("chk_save"));
    EXPECT_FALSE(e.main.windowModel.caption("cmd_data_next").empty());
}

// No of Points raised and lowered back to the number it showed before: the
// lowering is taken as typed (the box's own handler rewrote the raised
// count with the very text typed): the question, and the rows beyond it go.
TEST(TableEditorWindows, ACountTypedBackToWhatTheBoxShowedIsTaken)
{
    EditorWindows e(2);
    ui::FormShow &show = *e.show;
    ASSERT_TRUE(show.isVisible());
    QLineEdit *points = show.txt_points;
    ASSERT_EQ(points->text(), "2");
    const auto typeCount = [&](const char *text) {
        points->setFocus(Qt::MouseFocusReason);
        points->selectAll();
        QTest::keyClicks(points, text);
        show.txt_Name->setFocus(Qt::TabFocusReason);
    };
    typeCount("12");
    ASSERT_EQ(e.state.tableEditor.count, 12);
    ASSERT_EQ(points->text(), "12");
    e.desktop.answers = {platform::AnswerYes};
    typeCount("2");
    ASSERT_EQ(e.desktop.messages.size(), 1u);
    EXPECT_EQ(e.desktop.messages[0].text, "Delete the last 10 data points?");
    EXPECT_EQ(e.state.tableEditor.count, 2);
    EXPECT_EQ(points->text(), "2");
}

// Scrolling the grid first treats the box being edited as leaving it would:
// a click on the scroll arrow or the wheel stores a typed value and then
// scrolls, or refuses it with its message and scrolls nothing. The scroll
// bar's focus disables Insert and Delete, which never act on a row out of
// view. Typed, clicked and wheeled on the real editor; real message boxes.
TEST(TableEditorWindows, ScrollingTakesOrRefusesTheTypedEntryFirst)
{
    EditorWindows e(20);
    ui::FormShow &show = *e.show;
    show.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&show, zemlo::testing::kWaitMs));
    ui::testing::RealMessageBoxes boxes(show);
    QScrollBar *bar = show.scroll_CLO;
    const QPoint downArrow(bar->width() / 2, bar->height() - 3);
    const model::TableEditor &t = e.state.tableEditor;
    // The window active again after a message box, as the desktop makes it.
    auto activate = [&] {
        QApplication::processEvents();
        if (QApplication::activeWindow() != &show) {
            show.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&show, zemlo::testing::kWaitMs));
        }
    };
    auto type = [&](QLineEdit *box, const char *text) {
        activate();
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(box->hasFocus());
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    auto wheel = [&](int notches) {
        const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
        QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
        QApplication::processEvents();
    };

    // 2.5 typed into row 1, then a click on the down arrow.
    type(show.txt_CLOs[0], "2.5");
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, downArrow);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_DOUBLE_EQ(t.value[1], 2.5);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(t.firstRow, 2);
    EXPECT_EQ(show.lbl_CLOn[0]->text(), "2");
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_FALSE(show.cmd_CLO_Insert->isEnabled());
    EXPECT_FALSE(show.cmd_CLO_del->isEnabled());

    // 60 is no relative stress: refused, and neither the click nor the wheel scrolls.
    for (bool byWheel : {false, true}) {
        SCOPED_TRACE(byWheel ? "wheel" : "click");
        boxes.shown.clear();
        type(show.txt_CLOs[0], "60");
        if (byWheel)
            wheel(1);
        else
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, downArrow);
        QApplication::processEvents();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Sorry, Data incorrect\nRelative stress values must not exceed 50.");
        EXPECT_EQ(bar->value(), 1);
        activate();
        EXPECT_TRUE(show.txt_CLOs[0]->hasFocus());
        EXPECT_EQ(show.txt_CLOs[0]->text(), "1.0");
        EXPECT_DOUBLE_EQ(t.value[2], 1.0);
    }

    // Row 2 focused, then wheeled (three rows a notch) to the rows 5 to 14:
    // Insert and Delete are off, and a click on Insert changes nothing.
    boxes.shown.clear();
    activate();
    QTest::mouseClick(show.txt_CLOx[0], Qt::LeftButton);
    ASSERT_EQ(t.currentRow, 2);
    EXPECT_TRUE(show.cmd_CLO_Insert->isEnabled());
    wheel(1);
    EXPECT_EQ(t.firstRow, 5);
    EXPECT_EQ(show.lbl_CLOn[0]->text(), "5");
    EXPECT_FALSE(show.cmd_CLO_Insert->isEnabled());
    EXPECT_FALSE(show.cmd_CLO_del->isEnabled());
    QTest::mouseClick(show.cmd_CLO_Insert, Qt::LeftButton);
    EXPECT_EQ(t.count, 20);
    EXPECT_TRUE(boxes.shown.empty());
}

// The wheel over the grid's rows (a row number or either box) scrolls them
// as the wheel over the scroll bar does: three rows a notch, a typed entry
// stored first, a refused one keeping its box and the rows.
TEST(TableEditorWindows, TheWheelOverTheGridScrollsItsRows)
{
    EditorWindows e(20);
    ui::FormShow &show = *e.show;
    show.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&show, zemlo::testing::kWaitMs));
    ui::testing::RealMessageBoxes boxes(show);
    const model::TableEditor &t = e.state.tableEditor;
    auto wheelOver = [](QWidget *w, int notches) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
        QApplication::processEvents();
    };
    ASSERT_EQ(t.firstRow, 1);
    wheelOver(show.txt_CLOs[3], 1);
    EXPECT_EQ(t.firstRow, 4);
    EXPECT_EQ(show.scroll_CLO->value(), 3);
    EXPECT_EQ(show.lbl_CLOn[0]->text(), "4");
    wheelOver(show.lbl_CLOn[5], 1);
    EXPECT_EQ(t.firstRow, 7);
    wheelOver(show.txt_CLOx[9], -1);
    EXPECT_EQ(t.firstRow, 4);
    EXPECT_EQ(show.lbl_CLOn[0]->text(), "4");

    // 2.5 typed into the top row (row 4), then the wheel over another box.
    QTest::mouseClick(show.txt_CLOs[0], Qt::LeftButton);
    ASSERT_TRUE(show.txt_CLOs[0]->hasFocus());
    show.txt_CLOs[0]->selectAll();
    QTest::keyClicks(show.txt_CLOs[0], "2.5");
    wheelOver(show.txt_CLOx[6], 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_DOUBLE_EQ(t.value[4], 2.5);
    EXPECT_EQ(t.firstRow, 7);

    // 60 is no relative stress: refused, and the wheel scrolls nothing.
    show.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&show, zemlo::testing::kWaitMs));
    QTest::mouseClick(show.txt_CLOs[0], Qt::LeftButton);
    show.txt_CLOs[0]->selectAll();
    QTest::keyClicks(show.txt_CLOs[0], "60");
    wheelOver(show.txt_CLOs[4], 1);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(t.firstRow, 7);
    EXPECT_EQ(show.lbl_CLOn[0]->text(), "7");
}

TEST(TableEditorWindows, ScreenshotOfTheFocusedRow)
{
    EditorWindows e;
    ui::FormShow &show = *e.show;
    show.activateWindow();
    show.txt_CLOx[2]->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    // The focused row's bar in blue over the diagram.
    const QImage picture = show.pic_diag->grab().toImage();
    int blue = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            blue += picture.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_GT(blue, 20);
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
    ASSERT_TRUE(show.grab().toImage().save(dir.filePath("table_editor_edit.png")));
}

// A table of S / Sref = 1.0 throughout (a new table): its curve runs along
// the top edge of the plot frame and stays visible there, in red over the
// frame's outline.
TEST(TableEditorWindows, CurveAlongTheFrameTopIsSeen)
{
    EditorWindows e(2);
    ui::FormShow &show = *e.show;
    QCoreApplication::processEvents();
    const QImage picture = show.pic_diag->grab().toImage();
    int longestRedRow = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int red = 0;
        for (int x = 0; x < picture.width(); ++x)
            red += picture.pixelColor(x, y) == QColor(255, 0, 0);
        longestRedRow = std::max(longestRedRow, red);
    }
    // The frame is 370 of the picture's 470 units wide.
    EXPECT_GT(longestRedRow, 0.9 * picture.width() * 370 / 470);
}

TEST(TableEditorWindows, PrintScreenOfTheEditor)
{
    EditorWindows e;
    ui::FormShow &show = *e.show;
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("editor.pdf").toStdString();
    e.main.printWindow().setup() = platform::PrintSetup{true, 1, "", pdf};
    e.desktop.answers = {platform::AnswerNo}; // not the main screen too
    show.action("mnu_prt_form")->trigger();
    EXPECT_GT(QFileInfo(QString::fromStdString(pdf)).size(), 1000);
    const std::string bmp = dir.filePath("editor.bmp").toStdString();
    e.desktop.answers = {platform::AnswerNo};
    e.desktop.saveAnswers = {bmp};
    show.action("mnu_snap")->trigger();
    const QImage page(QString::fromStdString(bmp));
    ASSERT_FALSE(page.isNull());
    int red = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            red += page.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 20); // the curve and its bars
}

} // namespace
