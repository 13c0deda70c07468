#pragma once
// Real message boxes for the window tests: the program's messages go through
// the Qt desktop, and each box that opens is read, optionally saved as a
// picture, and closed with its OK button by a timer, the way a user would.
#include "platform/gui/qt_host.h"
#include "platform/host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <vector>

namespace zemlo::ui::testing {

class RealMessageBoxes {
public:
    struct Shown {
        QString text, title;
    };
    std::vector<Shown> shown;
    QString pictureName; // the next box is saved under this name

    explicit RealMessageBoxes(QWidget &parent) : host_(&parent)
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { closeOpenBox(); });
        timer_.start();
    }

private:
    void closeOpenBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown.push_back({box->text(), box->windowTitle()});
        if (!pictureName.isEmpty()) {
            QTemporaryDir temporary;
            const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
            QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
            QDir().mkpath(dir.path());
            box->grab().toImage().save(dir.filePath(pictureName));
            pictureName.clear();
        }
        box->button(QMessageBox::Ok)->click();
    }

    platform::gui::QtHost host_;
    platform::HostScope scope_{host_};
    QTimer timer_;
};

} // namespace zemlo::ui::testing
