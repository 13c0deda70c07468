#pragma once
// The user of the window-paths suite: the program started as main() starts
// it (the desktop host over Qt, the real modal waits and dialogs) on a real X
// server, driven by clicks and keys that go through the window system as a
// user's do, so that a modal window blocks them as it blocks a user.
//
// A modal window (a message box, a file dialog, a modal view of form_show)
// stops the click that opened it until it closes. Such a click is made with
// act(): the answers given to it are applied, in their order, to the modal
// windows that open while the click runs, each once it is the active modal
// window. A modal window that no answer expects fails the path and is closed
// with Escape, so that the suite goes on. The answering is the shared test
// user's (support/test_user.h); between the clicks the program's own test
// user closes, within seconds, a modal window that nothing answers.
#include "model/state.h"
#include "platform/gui/qt_host.h"
#include "platform/files/host.h"
#include "support/test_user.h"
#include "ui/forms.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QWidget;

namespace zemlo::ui {
class FormMain;
class FormShow;
} // namespace zemlo::ui

namespace zemlo::paths {

// An answer to one modal window.
using Answer = zemlo::testing::Answer;

// Answers: a message box whose text holds `text`, closed with the button
// captioned `button` (without its "&").
using zemlo::testing::message;
// A file dialog (open or save) given `file` typed into its name box and Enter.
Answer chooseFile(const std::string &file);
// A file dialog left with Cancel.
using zemlo::testing::cancelFileDialog;
// Any other dialog (the printer and colour dialogs) left with Cancel.
using zemlo::testing::cancelDialog;
// A modal window of the program (form_show in a modal view) whose object
// name is `name`: `inside` runs with it and must close it.
using zemlo::testing::modalWindow;

// One program: the sample files in a scratch folder, which is the current
// folder, and the windows started and shown there.
class Program {
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    ui::Forms &forms() { return *forms_; }
    ui::FormMain &main();
    ui::FormShow &show();
    model::ProgramState &state() { return state_; }
    std::filesystem::path folder() const { return std::filesystem::path(dir_.path().toStdString()); }
    std::string file(const std::string &name) const { return (folder() / name).string(); }
    // The times the program asked to end.
    int ended = 0;

private:
    QTemporaryDir dir_;
    std::filesystem::path start_;
    platform::gui::QtHost desktop_;
    std::unique_ptr<platform::HostScope> scope_;
    model::ProgramState state_;
    std::unique_ptr<ui::Forms> forms_;
    zemlo::testing::TestUser watch_; // a modal window left to itself fails the path
};

// Waits until the program has taken what was done (its painting, the
// deferred clicks of the answers, the events of the X server): until it is
// idle (see zemlo::testing::waitIdle()), zemlo::testing::kIdleMs at most.
void settle();

// A click of the user's mouse on `w` (at its centre unless `at` is given),
// through the window system; a modal window of the program blocks it.
using zemlo::testing::click;
using zemlo::testing::doubleClick;
// A key pressed with the focus where it is in the window of `w`.
void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Does `action` (a user's click or key) and answers the modal windows it
// opens, in order; fails the path for every answer whose window did not
// show and for every modal window that no answer expects.
void act(const std::function<void()> &action, std::vector<Answer> answers = {});

// Chooses a menu command of `window` as a user does: a click on the title in
// the menu bar, then on each item of the path down to `item` (the object
// name of the action), e.g. menu(main, {"mnu_main(4)", "mnu_form"}, "mnu_snap(1)").
// Fails the path (and chooses nothing) when an item is hidden or disabled.
// Returns when the command has run: within act() the modal windows it opens
// are answered meanwhile.
bool menu(QWidget *window, const std::vector<QString> &path, const QString &item);
// act() around menu().
void command(QWidget *window, const std::vector<QString> &path, const QString &item,
             std::vector<Answer> answers = {});

// The checks of a path.
// `window` takes the user's clicks: a click on its first menu title opens
// the menu within `waitMs` (the click is tried again while the time lasts;
// the menu is then closed with Escape).
bool usable(QWidget *window, int waitMs = 5000);
// `modal` is the active modal window and `behind` does not take a click.
void expectModalOver(QWidget *modal, QWidget *behind);
// Only form_main (and `alsoShown`) is shown, no dialog frame of form_main,
// no pop-up menu, no modal window, and form_main is usable.
void expectNothingLeftOpen(ui::Forms &forms, const std::vector<QWidget *> &alsoShown = {});

// File > Open of `job` (a file of the scratch folder) through the file
// dialog, answering the job's own messages with `answers`.
void openJob(Program &p, const std::string &job, std::vector<Answer> answers = {});

// The window that holds the X keyboard, as the X server says; whether `w`'s
// window is shown and holds it.
QString xFocus();
bool holdsXKeyboard(QWidget *w);
// The xdotool key names that type `text` (letters, digits and the signs of
// numbers and paths), so that keys of other kinds may follow in the same
// run of xdotool: its "type" takes every word after it as text.
QStringList keysOf(const QString &text);

} // namespace zemlo::paths
