// Grabs the two windows after start-up into PNG files: into the folder named
// by ZEMLO_SCREENSHOT_DIR when it is set (tools/screenshot.sh), else into a
// temporary folder that is thrown away.
#include "ui_fixture.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

using namespace zemlo;
using namespace zemlo::ui;
using zemlo::ui::testing::Program;

TEST(Screenshot, MainAndSecondWindowsAfterStartup)
{
    Program p;
    FormMain &w = p.forms->main();
    w.load();
    FormShow &second = p.forms->show();
    second.show();

    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
    QImage mainImage = w.grab().toImage();
    QImage showImage = second.grab().toImage();
    ASSERT_TRUE(mainImage.save(dir.filePath("form_main.png")));
    ASSERT_TRUE(showImage.save(dir.filePath("form_show.png")));
    EXPECT_EQ(mainImage.width(), w.width());
    // The second window's back colour RGB (0, 128, 128) fills its client area.
    QPoint inClient = second.client()->geometry().bottomRight() - QPoint(5, 5);
    EXPECT_EQ(showImage.pixelColor(inClient), QColor(0, 128, 128));
}
