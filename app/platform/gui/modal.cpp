#include "platform/gui/modal.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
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

void returnKeyboard(QWidget *window)
{
    if (!window || !window->isVisible() || window->isMinimized() || QApplication::activeWindow())
        return;
    // A modal window still open (the one under a message box) takes it back
    // instead; the window asked for is blocked by it.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window) {
        if (!modal->isVisible() || modal->isMinimized())
            return;
        window = modal;
    }
    window->activateWindow();
    // The window system tells of the activation later (without a window
    // manager, once the server has moved the keyboard): the program's own
    // record of the active window follows at once, so that the keys and
    // focus moves that come next reach a window that takes them as such.
    QApplication::setActiveWindow(window);
}

KeyboardReturn::KeyboardReturn(QWidget *fallback)
{
    QWidget *active = QApplication::activeWindow();
    window_ = active ? active : fallback ? fallback->window() : nullptr;
}

KeyboardReturn::~KeyboardReturn()
{
    if (!window_)
        return;
    QPointer<QWidget> window = window_;
    QTimer::singleShot(0, window, [window] { returnKeyboard(window); });
}

void showModalUntilHidden(QWidget *window)
{
    if (!window)
        return;
    KeyboardReturn keyboard;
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
