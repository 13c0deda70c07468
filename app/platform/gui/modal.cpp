#include "platform/gui/modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace zemlo::platform::gui {

namespace {

// Ends the loop when the window is hidden by the program (a command, or a
// close that the window accepted) or destroyed. A minimise by the window
// manager hides the window too, but as a spontaneous event: the window is
// still open and the wait goes on until it is restored and closed.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop &loop) : loop_(loop) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Hide && !event->spontaneous()) || event->type() == QEvent::Destroy)
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &loop_;
};

} // namespace

void showModalUntilHidden(QWidget *window)
{
    if (!window)
        return;
    QPointer<QWidget> guard(window);
    const Qt::WindowModality before = window->windowModality();
    const bool wasVisible = window->isVisible();
    if (wasVisible)
        window->hide(); // the modality takes effect on showing
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window->installEventFilter(&watcher);
    window->show();
    if (window->isVisible())
        loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
}

} // namespace zemlo::platform::gui
