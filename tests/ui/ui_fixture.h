#pragma once
// A program's windows on a scripted desktop: no dialog ever waits.
#include "support/test_user.h"
#include "ui/program_fixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zemlo::ui::testing {

// The text of a box or the caption of a label of the main window.
inline QString textOf(FormMain &w, const char *name, int index = -1)
{
    QWidget *c = w.control(name, index);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        return e->text();
    if (auto *l = qobject_cast<QLabel *>(c))
        return l->text();
    return "<missing>";
}

inline QRadioButton *radio(FormMain &w, const char *name) { return qobject_cast<QRadioButton *>(w.control(name)); }

// A click on an option button's caption.
inline void clickOption(FormMain &w, const char *name)
{
    QRadioButton *b = radio(w, name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Events handled, and the window active again once a menu or a message box
// has closed, as the desktop makes it.
inline void settleActive(QWidget &window)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    if (QApplication::activeWindow() != &window && !QApplication::activeModalWidget()) {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, zemlo::testing::kWaitMs));
    }
}

// The loaded main window shown and active, so that focus events reach its boxes.
struct ActiveMainWindow {
    LoadedMainWindow p;
    FormMain &w = p.main;
    model::ProgramState &s = p.state;
    ActiveMainWindow()
    {
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, zemlo::testing::kWaitMs));
    }
};

// A desktop whose event pump can press buttons: `onPump` runs at every pump
// with its number, then Qt handles its own events.
class PumpingDesktop : public platform::ScriptedHost {
public:
    std::function<void(int)> onPump;
    void processEvents() override
    {
        ++eventPumps;
        if (onPump)
            onPump(eventPumps);
        QApplication::processEvents();
    }
};

// A scratch folder for job files. The file dialogs move the process's current
// folder: enter() goes into the scratch folder, and the folder the test
// started in is put back at the end.
struct ScratchFolder {
    QTemporaryDir dir;
    std::filesystem::path start = std::filesystem::current_path();

    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    ~ScratchFolder() { std::filesystem::current_path(start); }

    bool enter() const
    {
        if (!dir.isValid())
            return false;
        std::filesystem::current_path(path());
        return true;
    }
    std::filesystem::path path() const { return std::filesystem::path(dir.path().toStdString()); }
    std::string file(const char *name) const { return (path() / name).string(); }
};

// Where a window test saves the pictures it takes: ZEMLO_SCREENSHOT_DIR, else
// the temporary folder.
inline QString outDir()
{
    const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR");
    return dir ? QString(dir) : QDir::tempPath();
}

// The pixels of a colour in a picture.
inline int count(const QImage &image, QColor c)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == c;
    return n;
}

} // namespace zemlo::ui::testing
