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

// Ends the modality of a window shown by showModal() when the program hides
// it (a minimise is no such hide): shown again by another command, it is
// modal only where that command makes it so.
class ModalWhileShown : public QObject {
public:
    static constexpr const char *kName = "zemloModalWhileShown";
    explicit ModalWhileShown(QWidget *window) : QObject(window)
    {
        setObjectName(kName);
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous()) {
            auto *w = static_cast<QWidget *>(watched);
            w->removeEventFilter(this);
            if (w->windowModality() != Qt::NonModal)
                w->setWindowModality(Qt::NonModal);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void showModal(QWidget *window)
{
    if (!window)
        return;
    if (window->isVisible())
        window->hide(); // the modality takes effect on showing
    window->setWindowModality(Qt::ApplicationModal);
    if (!window->findChild<ModalWhileShown *>(ModalWhileShown::kName, Qt::FindDirectChildrenOnly))
        new ModalWhileShown(window);
    window->show();
    // Once the command that showed it has returned to the event loop: the
    // window that had the keyboard (the main window under the list) keeps
    // it otherwise where no window manager moves it, and the keys typed
    // next would go to a window the list blocks.
    QPointer<QWidget> shown = window;
    QTimer::singleShot(0, window, [shown] {
        if (shown && shown->isVisible() && !shown->isMinimized() && QApplication::activeModalWidget() == shown &&
            QApplication::activeWindow() != shown)
            takeKeyboard(shown);
    });
}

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

namespace {
void deleteUnlessAsked(QWidget *closed, QPointer<QWidget> over, int ms)
{
    QTimer::singleShot(ms, closed, [closed, over] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != over)
            deleteUnlessAsked(closed, over, 500);
        else
            closed->deleteLater();
    });
}
} // namespace

void deleteClosedWindowLater(QWidget *closed, int ms)
{
    // The modal window up when it closed (one it closed over) holds nothing up.
    deleteUnlessAsked(closed, QApplication::activeModalWidget(), ms);
}

void showModalUntilHidden(QWidget *window)
{
    if (!window)
        return;
    KeyboardReturn keyboard;
    QPointer<QWidget> guard(window);
    takeKeysTypedAhead(window);
    if (!guard)
        return;
    const Qt::WindowModality before = window->windowModality();
    const bool wasVisible = window->isVisible();
    if (wasVisible)
        window->hide(); // the modality takes effect on showing
    window->setWindowModality(Qt::ApplicationModal);
    const KeysAfterAnswer keys(window);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window->installEventFilter(&watcher);
    window->show();
    if (window->isVisible())
        loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        // A window shown again by the command that hid it (a list that goes
        // on to a diagram) keeps the modality that command gave it.
        if (!guard->isVisible())
            guard->setWindowModality(before);
    }
}

} // namespace zemlo::platform::gui
