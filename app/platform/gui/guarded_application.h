#pragma once
// The application object of the program and of its window tests. Every event
// that Qt dispatches passes through notify(): an error that escapes the
// handler of a command is caught there, told in a message naming the error
// and the command, and the program goes on with its windows and records as
// the handler left them. Handlers report their own errors; this is the net
// under them.
#include <QApplication>

#include <string>

namespace zemlo::platform::gui {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The message of an error that escaped the command named: "" when the
    // command is not known.
    static std::string escapedErrorMessage(const std::string &command, const std::string &error);

    // Title of that message.
    static constexpr const char *kTitle = "Zemlo";

    // The user's key, click or shortcut being handled now (the outermost
    // one: the events that its command reads before it returns come within
    // its handling), else none.
    static const QEvent *commandEvent();
    // The user's key, click or shortcut whose handling runs now, the
    // innermost one (one handled within a modal window's wait that the
    // command of another opened), else none.
    static const QEvent *actionEvent();

private:
    // The command that the event starts, as the user knows it: the menu
    // item or button it chooses, else the window it goes to.
    static std::string commandOf(QObject *receiver, QEvent *event);
    void report(const std::string &command, const std::string &error);

    bool reporting_ = false;
};

} // namespace zemlo::platform::gui
