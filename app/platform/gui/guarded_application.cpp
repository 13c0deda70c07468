#include "platform/gui/guarded_application.h"

#include "platform/gui/controls_internal.h"

#include "platform/files/host.h"
#include "platform/gui/modal.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <exception>

namespace zemlo::platform::gui {

namespace {

// "&Calculate" -> "Calculate": the caption as the user reads it.
std::string plainCaption(const QString &caption)
{
    QString text = caption;
    text.replace("&&", QString(QChar(0x1)));
    text.remove('&');
    text.replace(QChar(0x1), "&");
    return text.trimmed().toStdString();
}

bool startsCommand(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

// A user's key, click or shortcut, as the window system gives it to the
// program, whose handling may run a command.
bool userAction(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return event->spontaneous();
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

const QEvent *handledAction = nullptr;
const QEvent *innermostAction = nullptr;

// The user's action handled from here to the end of the scope; at its end
// the keys typed after an answer that its command asked for go on (see
// handOnKeysAfterAnswer), and at the end of the outermost one the keys
// typed ahead that its command read (see handOnKeysHeldForCommand).
class ActionHandled {
public:
    explicit ActionHandled(const QEvent *event)
        : event_(userAction(event) ? event : nullptr), outer_(innermostAction), outermost_(event_ && !handledAction)
    {
        if (outermost_)
            handledAction = event;
        if (event_)
            innermostAction = event;
    }
    ~ActionHandled()
    {
        if (!event_)
            return;
        innermostAction = outer_;
        handOnKeysAfterAnswer(event_);
        if (!outermost_)
            return;
        handledAction = nullptr;
        handOnKeysHeldForCommand();
    }
    ActionHandled(const ActionHandled &) = delete;
    ActionHandled &operator=(const ActionHandled &) = delete;

private:
    const QEvent *event_;
    const QEvent *outer_;
    bool outermost_;
};

} // namespace

const QEvent *GuardedApplication::commandEvent() { return handledAction; }

const QEvent *GuardedApplication::actionEvent() { return innermostAction; }

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

std::string GuardedApplication::commandOf(QObject *receiver, QEvent *event)
{
    if (receiver == nullptr)
        return {};
    if (startsCommand(event)) {
        if (auto *menu = qobject_cast<QMenu *>(receiver)) {
            if (QAction *a = menu->activeAction())
                return plainCaption(a->text());
            return plainCaption(menu->title());
        }
        if (auto *button = qobject_cast<QAbstractButton *>(receiver))
            if (!button->text().isEmpty())
                return plainCaption(button->text());
    }
    if (auto *action = qobject_cast<QAction *>(receiver))
        return plainCaption(action->text());
    if (auto *widget = qobject_cast<QWidget *>(receiver)) {
        if (!widget->objectName().isEmpty())
            return widget->objectName().toStdString();
        if (QWidget *window = widget->window(); window != nullptr && !window->windowTitle().isEmpty())
            return plainCaption(window->windowTitle());
    }
    return receiver->objectName().toStdString();
}

std::string GuardedApplication::escapedErrorMessage(const std::string &command, const std::string &error)
{
    std::string text = "Sorry, an error ended the command";
    if (!command.empty())
        text += " \"" + command + "\"";
    text += ":\r" + (error.empty() ? std::string("Unknown error") : error) +
            "\rThe data entered and saved are kept; the program goes on.";
    return text;
}

void GuardedApplication::report(const std::string &command, const std::string &error)
{
    // An error inside the message itself must not show a second one.
    if (reporting_) {
        std::fprintf(stderr, "%s\n", escapedErrorMessage(command, error).c_str());
        return;
    }
    reporting_ = true;
    try {
        platform::messageBox(escapedErrorMessage(command, error), Buttons::OK, Icon::Error, kTitle);
    } catch (...) {
        std::fprintf(stderr, "%s\n", escapedErrorMessage(command, error).c_str());
    }
    reporting_ = false;
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // The command is taken before the handler runs: a failing handler may
    // have closed the menu or the window it came from. Any other event is
    // named only when its handler failed, and only if the handler left its
    // receiver alive (a handler may delete the object it was sent to).
    std::string command;
    const bool named = startsCommand(event);
    if (named)
        command = commandOf(receiver, event);
    const QPointer<QObject> alive = named ? nullptr : receiver;
    auto name = [&] { return named || !alive ? command : commandOf(alive.data(), event); };
    // Qt counts the program left once no window of it has had the X keyboard
    // for a moment, and closes its menus and lists then, before any filter
    // sees it. On a loaded machine a window manager may take longer than that
    // to give the keyboard on after a dialog, a question or the help window
    // closed, while the user has already opened a menu (clicked, or typed
    // ahead): while no other program holds the keyboard, the program has not
    // been left and the menu stays open.
    if (event->type() == QEvent::ApplicationDeactivate && receiver == this && detail::keyboardWithNoOtherProgram())
        return true;
    const ActionHandled handled(event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        report(name(), e.what());
    } catch (...) {
        report(name(), "");
    }
    return false;
}

} // namespace zemlo::platform::gui
