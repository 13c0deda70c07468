#include "support/test_user.h"
#include "paths/user.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <algorithm>
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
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

#include <cstdlib>

#if ZEMLO_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace fs = std::filesystem;

namespace zemlo::paths {

namespace {

std::string text(const QString &s) { return s.toStdString(); }

using zemlo::testing::describe;
using zemlo::testing::dismiss;

// A user can only click what is on the screen.
bool onScreen(QWidget *w)
{
    if (w && w->isVisible() && w->window()->windowHandle())
        return true;
    ADD_FAILURE() << "not on the screen: " << (w ? describe(w) + " " + text(w->objectName()) : "(none)");
    return false;
}

QString plain(QString caption) { return caption.remove('&'); }

// Where a program's scratch folder is made: the folder for temporary files
// kept between boots where the system has one, else the temporary folder.
// Not the temporary folder first: a file dialog watches each folder of the
// path typed into it and reads a folder whole again (each file's type too)
// whenever it changes, and while the tests run, the temporary folder changes
// all the time (every other test's files): there the dialogs of a path took
// a third of its processor time.
QString scratchTemplate()
{
    const QFileInfo quiet(QStringLiteral("/var/tmp"));
    const QString base = quiet.isDir() && quiet.isWritable() ? quiet.filePath() : QDir::tempPath();
    return base + QStringLiteral("/test_paths-XXXXXX");
}

} // namespace

Answer chooseFile(const std::string &file) { return zemlo::testing::fileName(QString::fromStdString(file)); }

Program::Program() : dir_(scratchTemplate()), start_(fs::current_path())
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
    zemlo::testing::onScreen(&forms_->main(), "form_main");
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

void settle() { zemlo::testing::waitIdle("after the user's last step"); }

void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods)
{
    if (!onScreen(w))
        return;
    QTest::keyClick(w->window()->windowHandle(), k, mods);
}

void act(const std::function<void()> &action, std::vector<Answer> answers)
{
    // A modal window that no answer expects fails the path at once.
    zemlo::testing::TestUser user(zemlo::testing::TestUser::Boxes::Fail, 0);
    user.act(action, std::move(answers));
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
            settle();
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
                zemlo::testing::pause(10);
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
            zemlo::testing::pause(10);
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
            zemlo::testing::pause(10);
        if (popup) {
            QTest::keyClick(popup, Qt::Key_Escape);
            settle();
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

QString xFocus()
{
#if ZEMLO_HAS_XCB
    // Asked on a connection of the suite's own, as another program would
    // ask (xdotool's getwindowfocus -f), not on the program's: the waits
    // ask it every few milliseconds, and an xdotool started each time took
    // much of the suite's processor time.
    static xcb_connection_t *const x = [] {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return static_cast<xcb_connection_t *>(nullptr);
        }
        return c;
    }();
    if (x) {
        xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
        if (!focus)
            return QString();
        const QString id = QString::number(focus->focus);
        std::free(focus);
        return id;
    }
#endif
    QString id;
    return zemlo::testing::runXTool("xdotool", {"getwindowfocus", "-f"}, &id) ? id.trimmed() : QString();
}

bool holdsXKeyboard(QWidget *w) { return w && w->isVisible() && xFocus() == QString::number(w->window()->winId()); }

QStringList keysOf(const QString &text)
{
    QStringList keys;
    for (QChar c : text) {
        switch (c.unicode()) {
        case '.': keys << "period"; break;
        case '-': keys << "minus"; break;
        case '+': keys << "plus"; break;
        case '/': keys << "slash"; break;
        case '_': keys << "underscore"; break;
        case ' ': keys << "space"; break;
        default: keys << QString(c); break;
        }
    }
    return keys;
}

} // namespace zemlo::paths
