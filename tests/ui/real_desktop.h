#pragma once
// The program's windows on the real desktop host: the file dialogs and
// message boxes are Qt's own (QFileDialog as the offscreen platform shows it,
// the widget dialog, and QMessageBox). A user played by a timer answers
// them: it waits for the next modal window, types a file name into a file
// dialog's name box and presses Enter, or presses a message box's default
// button, in the order the test has queued the answers.
#include "platform/gui/qt_host.h"
#include "ui/program_fixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zemlo::ui::testing {

class DialogUser {
public:
    // What the user saw in a file dialog before typing.
    struct FileDialogSeen {
        QString title, nameFilter, directory;
        bool save = false;
        QStringList listed; // names shown in the dialog's file list
    };

    DialogUser()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    }

    // The next file dialog: wait until `expectListed` (when given) shows in
    // its file list, then type `name` and press Enter.
    void typeFileName(const QString &name, const QString &expectListed = {})
    {
        steps_.push_back({Step::FileName, name, expectListed, {}});
        timer_.start();
    }
    // The same after going to `folder` in the dialog first.
    void typeFileNameIn(const QString &folder, const QString &name)
    {
        steps_.push_back({Step::FileName, name, {}, folder});
        timer_.start();
    }
    // The next message box: its default button.
    void pressDefault()
    {
        steps_.push_back({Step::Message, {}, {}, {}});
        timer_.start();
    }
    bool done() const { return steps_.empty(); }

    std::vector<FileDialogSeen> fileDialogs;
    std::vector<std::string> messages; // texts of the message boxes answered

private:
    struct Step {
        enum Kind { FileName, Message } kind;
        QString text, expectListed, folder;
    };

    static QStringList listedNames(QFileDialog &d)
    {
        QStringList names;
        auto *list = d.findChild<QListView *>("listView");
        if (!list || !list->model())
            return names;
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < list->model()->rowCount(root); ++r)
            names << list->model()->index(r, 0, root).data().toString();
        return names;
    }

    void poll()
    {
        if (steps_.empty()) {
            timer_.stop();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        const Step step = steps_.front();
        if (step.kind == Step::FileName) {
            auto *d = qobject_cast<QFileDialog *>(modal);
            if (!d)
                return;
            if (!step.folder.isEmpty() && d->directory().absolutePath() != QDir(step.folder).absolutePath()) {
                d->setDirectory(step.folder);
                return;
            }
            QStringList names = listedNames(*d);
            // The list fills in the background: give it up to two seconds.
            if (!step.expectListed.isEmpty() && !names.contains(step.expectListed) && ++waits_ < 200)
                return;
            waits_ = 0;
            steps_.pop_front();
            fileDialogs.push_back({d->windowTitle(), d->selectedNameFilter(), d->directory().absolutePath(),
                                   d->acceptMode() == QFileDialog::AcceptSave, names});
            auto *edit = d->findChild<QLineEdit *>("fileNameEdit");
            if (!edit) {
                d->reject();
                return;
            }
            edit->setFocus();
            edit->selectAll();
            // A dialog that does not take the name (an open dialog given a
            // file that is not there answers with its own "not found" box)
            // is closed, so that the test fails instead of waiting.
            QTimer::singleShot(2000, d, [d] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                    box->reject();
                if (d->isVisible())
                    d->reject();
            });
            QTest::keyClicks(edit, step.text);
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return;
            steps_.pop_front();
            messages.push_back(box->text().toStdString());
            if (QPushButton *b = box->defaultButton())
                b->click();
            else
                box->accept();
        }
    }

    QTimer timer_;
    std::deque<Step> steps_;
    int waits_ = 0;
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
