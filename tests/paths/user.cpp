#include "paths/user.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <algorithm>
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace zemlo::paths {

namespace {

std::string text(const QString &s) { return s.toStdString(); }

std::string describe(QWidget *w)
{
    if (!w)
        return "(gone)";
    std::string d = std::string(w->metaObject()->className()) + " \"" + text(w->windowTitle()) + "\"";
    if (!w->objectName().isEmpty())
        d += " (" + text(w->objectName()) + ")";
    if (auto *box = qobject_cast<QMessageBox *>(w))
        d += ": " + text(box->text());
    return d;
}

// Closes a window that no answer expected, as a user would get rid of it.
void dismiss(QWidget *w)
{
    if (!w)
        return;
    if (qobject_cast<QDialog *>(w))
        QTest::keyClick(w, Qt::Key_Escape);
    if (w && w->isVisible())
        w->hide();
}

// A user can only click what is on the screen.
bool onScreen(QWidget *w)
{
    if (w && w->isVisible() && w->window()->windowHandle())
        return true;
    ADD_FAILURE() << "not on the screen: " << (w ? describe(w) + " " + text(w->objectName()) : "(none)");
    return false;
}

QString plain(QString caption) { return caption.remove('&'); }

QPoint centreOr(QWidget *w, QPoint at) { return at.x() < 0 ? w->rect().center() : at; }

} // namespace

Answer message(const std::string &text, const std::string &button)
{
    return {"a message box \"" + text + "\" answered " + button,
            [text](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                return box && box->text().contains(QString::fromStdString(text));
            },
            [button](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                for (QAbstractButton *b : box->buttons())
                    if (plain(b->text()) == QString::fromStdString(button)) {
                        click(b);
                        return;
                    }
                ADD_FAILURE() << "the message box has no button " << button << ": " << describe(w);
                dismiss(w);
            }};
}

Answer chooseFile(const std::string &file)
{
    return {"a file dialog given " + file, [](QWidget *w) { return qobject_cast<QFileDialog *>(w) != nullptr; },
            [file](QWidget *w) {
                auto *name = w->findChild<QLineEdit *>("fileNameEdit");
                if (!name) {
                    ADD_FAILURE() << "no file name box in " << describe(w);
                    dismiss(w);
                    return;
                }
                name->setFocus();
                name->selectAll();
                QTest::keyClick(name, Qt::Key_Delete);
                QTest::keyClicks(name, QString::fromStdString(file));
                // The completer's list, if it opened, goes first.
                if (QWidget *popup = QApplication::activePopupWidget())
                    QTest::keyClick(popup, Qt::Key_Escape);
                QTest::keyClick(name, Qt::Key_Return);
            }};
}

Answer cancelFileDialog()
{
    return {"a file dialog left with Cancel", [](QWidget *w) { return qobject_cast<QFileDialog *>(w) != nullptr; },
            [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }};
}

Answer cancelDialog(const std::string &expected)
{
    return {expected + " left with Cancel",
            [](QWidget *w) { return qobject_cast<QDialog *>(w) && !qobject_cast<QMessageBox *>(w); },
            [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }};
}

Answer modalWindow(const std::string &name, std::function<void(QWidget *)> inside)
{
    return {"the modal window " + name,
            [name](QWidget *w) { return w->objectName() == QString::fromStdString(name); }, std::move(inside)};
}

Program::Program() : start_(fs::current_path())
{
    EXPECT_TRUE(dir_.isValid());
    fs::copy(ZEMLO_DATA_DIR, folder(), fs::copy_options::recursive);
    fs::current_path(folder());
    scope_ = std::make_unique<platform::HostScope>(desktop_);
    forms_ = std::make_unique<ui::Forms>(state_);
    // The program ends with its main window; the suite goes on.
    forms_->endProgram = [this] { ++ended; };
    desktop_.setParentWidget(&forms_->main());
    forms_->main().load();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&forms_->main()));
    settle();
}

Program::~Program()
{
    for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) {
        dismiss(QApplication::activeModalWidget());
        settle();
    }
    desktop_.setParentWidget(nullptr);
    forms_.reset();
    settle();
    scope_.reset();
    fs::current_path(start_);
}

ui::FormMain &Program::main() { return forms_->main(); }
ui::FormShow &Program::show() { return forms_->show(); }

void settle(int ms) { QTest::qWait(ms); }

void click(QWidget *w, Qt::MouseButton button, QPoint at)
{
    if (!onScreen(w))
        return;
    QWidget *top = w->window();
    const QPoint p = w->mapTo(top, centreOr(w, at));
    QTest::mouseClick(top->windowHandle(), button, {}, p);
}

void doubleClick(QWidget *w, QPoint at)
{
    if (!onScreen(w))
        return;
    QWidget *top = w->window();
    const QPoint p = w->mapTo(top, centreOr(w, at));
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, p);
}

void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods)
{
    if (!onScreen(w))
        return;
    QTest::keyClick(w->window()->windowHandle(), k, mods);
}

void act(const std::function<void()> &action, std::vector<Answer> answers)
{
    struct Pending {
        std::vector<Answer> answers;
        std::size_t next = 0;
        QPointer<QWidget> last;
        QElapsedTimer since;
        bool done = false;
    };
    auto pending = std::make_shared<Pending>();
    pending->answers = std::move(answers);
    QTimer poll;
    poll.setInterval(25);
    QObject::connect(&poll, &QTimer::timeout, [pending] {
        QWidget *m = QApplication::activeModalWidget();
        // A window takes the user's clicks once it is on the screen.
        if (!m || !m->isVisible() || !m->windowHandle() || !m->windowHandle()->isExposed())
            return;
        if (m == pending->last) {
            // An answer that did not close its window (its check failed
            // before the close): the path fails, the suite goes on.
            if (pending->since.isValid() && pending->since.hasExpired(20000)) {
                ADD_FAILURE() << "still open after its answer: " << describe(m);
                pending->since.invalidate();
                dismiss(m);
            }
            return;
        }
        pending->last = m;
        pending->since.start();
        // The answer runs from an event of its own: a click in it may open
        // the next modal window, which this timer then answers.
        QTimer::singleShot(0, [pending, w = QPointer<QWidget>(m)] {
            if (!w || pending->done)
                return;
            Pending &p = *pending;
            if (p.next < p.answers.size() && p.answers[p.next].matches(w)) {
                Answer a = p.answers[p.next++];
                a.answer(w);
                return;
            }
            ADD_FAILURE() << "a modal window that the path does not expect: " << describe(w)
                          << (p.next < p.answers.size() ? " (expected " + p.answers[p.next].expected + ")" : "");
            dismiss(w);
        });
    });
    poll.start();
    action();
    // Windows shown from the event loop after the action returned.
    QDeadlineTimer deadline(5000);
    while (pending->next < pending->answers.size() && !deadline.hasExpired())
        settle(20);
    settle();
    poll.stop();
    pending->done = true;
    for (std::size_t i = pending->next; i < pending->answers.size(); ++i)
        ADD_FAILURE() << "not shown: " << pending->answers[i].expected;
}

bool menu(QWidget *window, const std::vector<QString> &path, const QString &item)
{
    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    if (!mainWindow) {
        ADD_FAILURE() << "no menu bar on " << describe(window);
        return false;
    }
    QMenuBar *bar = mainWindow->menuBar();
    QWidget *open = bar;
    auto usableAction = [&](QAction *a, const QString &name) {
        if (!a) {
            ADD_FAILURE() << "no menu item " << text(name);
            return false;
        }
        if (!a->isVisible() || !a->isEnabled()) {
            ADD_FAILURE() << "menu item " << text(name) << " \"" << text(plain(a->text())) << "\" is "
                          << (a->isVisible() ? "disabled" : "hidden");
            return false;
        }
        return true;
    };
    auto closeMenus = [] {
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            settle(10);
        }
    };
    for (const QString &name : path) {
        QMenu *m = window->findChild<QMenu *>(name);
        if (!m || !usableAction(m->menuAction(), name)) {
            closeMenus();
            return false;
        }
        QRect r = open == bar ? bar->actionGeometry(m->menuAction())
                              : static_cast<QMenu *>(open)->actionGeometry(m->menuAction());
        // As in usable(): a window just back from a modal one may lose a
        // first click on a loaded machine, so the click is tried again.
        QDeadlineTimer deadline(5000);
        do {
            click(open, Qt::LeftButton, r.center());
            QDeadlineTimer shown(1000);
            while (!m->isVisible() && !shown.hasExpired())
                settle(10);
        } while (!m->isVisible() && !deadline.hasExpired());
        if (!m->isVisible()) {
            ADD_FAILURE() << "the menu " << text(name) << " did not open";
            closeMenus();
            return false;
        }
        open = m;
    }
    QAction *a = window->findChild<QAction *>(item);
    if (!usableAction(a, item)) {
        closeMenus();
        return false;
    }
    auto *last = static_cast<QMenu *>(open);
    if (!last->actions().contains(a)) {
        ADD_FAILURE() << "menu item " << text(item) << " is not in " << text(last->objectName());
        closeMenus();
        return false;
    }
    click(last, Qt::LeftButton, last->actionGeometry(a).center());
    return true;
}

void command(QWidget *window, const std::vector<QString> &path, const QString &item, std::vector<Answer> answers)
{
    act([&] { menu(window, path, item); }, std::move(answers));
}

bool usable(QWidget *window, int waitMs)
{
    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    if (!mainWindow)
        return false;
    // A window that has just come back from a modal one may take a moment
    // (on a loaded machine) before it is enabled and its clicks arrive: the
    // click is tried again until the time is up.
    QDeadlineTimer deadline(waitMs);
    do {
        if (!window->isVisible() || !window->isEnabled()) {
            settle(10);
            continue;
        }
        QMenuBar *bar = mainWindow->menuBar();
        QAction *first = nullptr;
        for (QAction *a : bar->actions())
            if (a->isVisible() && a->isEnabled()) {
                first = a;
                break;
            }
        if (!first)
            return false;
        click(bar, Qt::LeftButton, bar->actionGeometry(first).center());
        QDeadlineTimer opened(std::min<qint64>(1000, std::max<qint64>(deadline.remainingTime(), 0)));
        QWidget *popup = nullptr;
        while (!(popup = QApplication::activePopupWidget()) && !opened.hasExpired())
            settle(10);
        if (popup) {
            QTest::keyClick(popup, Qt::Key_Escape);
            settle(10);
            return true;
        }
    } while (!deadline.hasExpired());
    return false;
}

void expectModalOver(QWidget *modal, QWidget *behind)
{
    EXPECT_TRUE(modal && modal->isVisible()) << describe(modal) << " is not shown";
    EXPECT_EQ(QApplication::activeModalWidget(), modal)
        << "the active modal window is " << describe(QApplication::activeModalWidget());
    EXPECT_FALSE(usable(behind, 300)) << describe(behind) << " takes clicks while " << describe(modal) << " is open";
}

void expectNothingLeftOpen(ui::Forms &forms, const std::vector<QWidget *> &alsoShown)
{
    settle();
    ui::FormMain &main = forms.main();
    if (QWidget *popup = QApplication::activePopupWidget()) {
        ADD_FAILURE() << "a pop-up menu is left open: " << describe(popup);
        QTest::keyClick(popup, Qt::Key_Escape);
    }
    if (QWidget *modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a modal window is left open: " << describe(modal);
        dismiss(modal);
        settle();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != &main && std::find(alsoShown.begin(), alsoShown.end(), w) == alsoShown.end())
            ADD_FAILURE() << "left open: " << describe(w);
    for (const char *frame : {"frm_analysis", "frm_geometry", "frm_data_serv", "frm_Load_Dbase", "frm_Fatigue_Dbase",
                              "frm_settings", "Frm_MCS_opt", "frm_wrt_freq", "frm_HistSH", "frm_SpectrSH",
                              "frm_DistrSH"})
        if (QWidget *w = main.control(frame); w && w->isVisible())
            ADD_FAILURE() << "the frame " << frame << " of form_main is left open";
    EXPECT_TRUE(usable(&main)) << "form_main does not take clicks";
}

void openJob(Program &p, const std::string &job, std::vector<Answer> answers)
{
    answers.insert(answers.begin(), chooseFile(p.file(job)));
    command(&p.main(), {"mnu_main(0)"}, "mnu_start(0)", std::move(answers));
}

} // namespace zemlo::paths
