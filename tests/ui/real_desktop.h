#pragma once
// The program's windows on the real desktop host: the file dialogs and
// message boxes are Qt's own (QFileDialog as the offscreen platform shows it,
// the widget dialog, and QMessageBox). The test user answers them: it waits
// for the next modal window, types a file name into a file dialog's name box
// and presses Enter, or presses a message box's default button, in the
// order the test has queued the answers.
#include "platform/gui/qt_host.h"
#include "support/test_user.h"
#include "ui/program_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace zemlo::ui::testing {

// The test user with the words of these tests: what it saw of the file
// dialogs and the texts of the message boxes it answered.
class DialogUser : public zemlo::testing::TestUser {
public:
    // What the user saw in a file dialog before typing.
    struct FileDialogSeen {
        QString title, nameFilter, directory;
        bool save = false;
        QStringList listed; // names shown in the dialog's file list
    };

    // The next file dialog: wait until `expectListed` (when given) shows in
    // its file list, then type `name` and press Enter.
    void typeFileName(const QString &name, const QString &expectListed = {})
    {
        expect(zemlo::testing::fileName(name, expectListed));
    }
    // The same after going to `folder` in the dialog first.
    void typeFileNameIn(const QString &folder, const QString &name)
    {
        expect(zemlo::testing::fileName(name, {}, folder));
    }
    // The next message box: its default button.
    void pressDefault() { expect(zemlo::testing::defaultButton()); }

    std::vector<FileDialogSeen> fileDialogs;
    std::vector<std::string> messages; // texts of the message boxes answered

protected:
    void answered(const zemlo::testing::Seen &s) override
    {
        if (s.fileDialog)
            fileDialogs.push_back({s.title, s.nameFilter, s.directory, s.save, s.listed});
        else
            messages.push_back(s.text.toStdString());
    }
};

// The main window loaded on a 1280 x 1024 screen; from then on the dialogs
// and message boxes are Qt's.
struct RealDesktopProgram : Program {
    platform::gui::QtHost qtDesktop;
    FormMain &main;
    std::optional<platform::HostScope> realScope;
    DialogUser user;
    RealDesktopProgram() : Program(1280, 1024), main(forms->main())
    {
        main.load();
        qtDesktop.setParentWidget(&main);
        realScope.emplace(qtDesktop);
    }
};

} // namespace zemlo::ui::testing
