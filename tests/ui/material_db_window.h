/*
 * Gives the window tests a main window whose sample database is already loaded, and short calls to
 * work its frame. The constructor points the data folders at the sample data and then reads the
 * database through Data Services by opening the material page, choosing an option and pressing OK.
 * A test calls open() with another option to bring up the frame, then clicks and reads controls by
 * name.
 */
#pragma once
// The main window with the sample material database read through Data
// Services, for the window tests of the Material Database frame.
#include "ui_fixture.h"

#include "materialdb/grid_model.h"
#include "platform/gui/controls.h"
#include "commands/gui/data_services_frame.h"
#include "platform/gui/build.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>

namespace zemlo::ui::testing {

struct DatabaseWindow : LoadedMainWindow {
    FormMain &w = main;
    model::ProgramState &s = state;
    commands::DataServices &ds = main.dataServices().services();

    DatabaseWindow()
    {
        w.show();
        s.dataPaths.currentFolder = ZEMLO_DATA_DIR;
        s.dataPaths.folder[model::DataKind::Material] = ZEMLO_DATA_DIR;
        ds.folderChanged(ZEMLO_DATA_DIR);
        ds.open(model::DataKind::Material);
        ds.choose("chk_Read_Dbase");
        ds.clickOk();
    }
    void open(const char *option)
    {
        ds.open(model::DataKind::Material);
        ds.choose(option);
        ds.clickOk();
    }
    QLineEdit *cell(int row, int column)
    {
        return qobject_cast<QLineEdit *>(w.control(QString::fromStdString(materialdb::cellName(row, column))));
    }
    QString text(int row, int column) { return cell(row, column)->text(); }
    int colour(int row, int column) { return platform::gui::backColour(cell(row, column)); }
    void click(const char *name, int index = -1) { platform::gui::events(w.control(name, index)).fireClick(); }
    void clickCell(int row, int column) { QTest::mouseClick(cell(row, column), Qt::LeftButton); }
    void segmentLabel(int index, Qt::MouseButton button)
    {
        QTest::mousePress(w.control("DB_CGlaw", index), button);
        QTest::mouseRelease(w.control("DB_CGlaw", index), button);
    }
    QString caption(const char *name, int index = -1) { return textOf(w, name, index); }
    void save(const char *name)
    {
        QTemporaryDir temporary;
        const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
        // Without ZEMLO_SCREENSHOT_DIR the picture goes to a temporary folder that is deleted on
        // return, so grabbing and saving are still exercised. A failed ASSERT here leaves only
        // this method, and the calling test runs on with the failure recorded.
        QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
        ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
        ASSERT_TRUE(w.control("frm_Fatigue_Dbase")->grab().toImage().save(dir.filePath(name)));
    }
};

} // namespace zemlo::ui::testing
