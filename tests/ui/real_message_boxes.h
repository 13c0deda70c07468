#pragma once
// Real message boxes on the offscreen windows: while one of these lives the
// program's host is the Qt desktop, and every message box that opens is read
// (text and title), optionally saved as a picture, and closed with its OK
// button (or its default button when it has no OK) by a timer, as a user
// would answer it.
#include "platform/gui/qt_host.h"
#include "platform/host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QString>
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
        QAbstractButton *answer = box->button(QMessageBox::Ok);
        if (!answer)
            answer = box->defaultButton();
        answer->click();
    }

    platform::gui::QtHost host_;
    platform::HostScope scope_{host_};
    QTimer timer_;
};

} // namespace zemlo::ui::testing
