/*
 * Starts the program in a scratch folder, with or without a settings file, and checks what the
 * first two items of that file do to units and colours, and which bytes the save command writes
 * for untouched defaults. The current folder is process-wide, so InFolder must be built before
 * Program.
 */
#include "ui_fixture.h"

#include "platform/gui/build.h"
#include "ui/form_main.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::ui;
using zemlo::ui::testing::Program;

namespace {

// Runs the program in a fresh start-up folder.
struct InFolder {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    InFolder() { QDir::setCurrent(dir.path()); }
    // Runs before dir is destroyed, so the process has left the folder by the time QTemporaryDir
    // removes it.
    ~InFolder() { QDir::setCurrent(previous); }
    void write(const QByteArray &text)
    {
        QFile f(dir.filePath("Zemlor.cfg"));
        // A failed ASSERT returns from write() only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

int backColourOf(FormMain &w, const char *name) { return platform::gui::backColour(w.control(name)); }

} // namespace

TEST(SettingsAtStartup, AFirstItemOfZeroStartsInUsUnits)
{
    InFolder folder;
    folder.write(" 0  255  8454143  16777215  16777088  16777088  0  0 \r\n");
    Program p;
    FormMain &w = p.forms->main();
    w.load();
    EXPECT_NE(p.state.units.lengthFactor, 1.0f);
    EXPECT_TRUE(w.action("mnu_units(1)")->isChecked());
    EXPECT_FALSE(w.action("mnu_units(0)")->isChecked());
    EXPECT_EQ(p.state.colours.geometry, 255);
    EXPECT_EQ(backColourOf(w, "pic_geom"), 255);
    // The default loading shows as 50 MPa / 6.895 = 7.25 ksi.
    EXPECT_NEAR(p.state.crackLoading.sref * p.state.loadQuantity.displayFactor, 7.2516, 1e-3);
}

TEST(SettingsAtStartup, SaveSettingsWritesTheDefaultLine)
{
    InFolder folder;
    Program p;
    FormMain &w = p.forms->main();
    w.load();
    EXPECT_EQ(p.state.units.lengthFactor, 1.0f); // no settings file: SI
    EXPECT_TRUE(w.action("mnu_units(0)")->isChecked());
    w.action("mnu_save_settings")->trigger();
    QFile f(folder.dir.filePath("Zemlor.cfg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte: the leading space, the double gaps and the CRLF all count.
    EXPECT_EQ(f.readAll(), QByteArray(" 1  8454016  8454143  16777215  16777088  16777088  0  0 \r\n"));
}
