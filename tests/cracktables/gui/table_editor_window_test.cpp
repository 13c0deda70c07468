// The table editor opened from Data Services on the real windows: Edit,
// a refused entry, the arrow keys, Close and Select back to form_main, and a
// screenshot of phase Edit with the focused row's bar.
#include "../../ui/program_fixture.h"
#include "../../ui/second_window_fixture.h"

#include "cracktables/gui/table_editor_window.h"
#include "platform/gui/painter_surface.h"
#include "shell/gui/data_services_frame.h"
#include "shell/gui/print_window.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace zemlo;
using zemlo::ui::testing::LoadedMainWindow;

namespace {

struct EditorWindows : LoadedMainWindow {
    ui::FormShow *show = nullptr;
    EditorWindows()
    {
        ui::testing::bendingTable(state.crackLoading);
        main.show();
        shell::DataServices &ds = main.dataServices().services();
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
    EXPECT_EQ(show.cmd_CLO_OK->text(), "&New");
    EXPECT_EQ(show.txt_CLOs[1]->text(), "1.4");
    EXPECT_FALSE(show.txt_CLOs[1]->isReadOnly());

    // A refused value: one message, the stored number back, the focus kept.
    show.activateWindow();
    show.txt_CLOs[1]->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(show.txt_CLOs[1]->hasFocus());
    EXPECT_TRUE(show.cmd_CLO_Insert->isEnabled());
    show.txt_CLOs[1]->setText("60");
    show.txt_CLOs[2]->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(e.desktop.messages.size(), 1u);
    EXPECT_EQ(e.desktop.messages[0].text, "Sorry, Data incorrect\rRelative stress values must not exceed 50.");
    EXPECT_TRUE(show.txt_CLOs[1]->hasFocus());
    EXPECT_EQ(show.txt_CLOs[1]->text(), "1.4");

    // An accepted value, then the arrow keys.
    show.txt_CLOs[1]->setText("1.5");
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
