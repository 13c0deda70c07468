#pragma once
// A program's windows on a scripted desktop: no dialog ever waits.
#include "ui/program_fixture.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

namespace zemlo::ui::testing {

inline QRadioButton *radio(FormMain &w, const char *name) { return qobject_cast<QRadioButton *>(w.control(name)); }

// A click on an option button's caption.
inline void clickOption(FormMain &w, const char *name)
{
    QRadioButton *b = radio(w, name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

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

} // namespace zemlo::ui::testing
