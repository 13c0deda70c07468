#include "support/test_user.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace zemlo::testing {

bool windowManagerRuns()
{
    const char *wm = std::getenv("ZEMLO_WINDOW_MANAGER");
    return wm && *wm;
}

bool runXTool(const QString &program, const QStringList &arguments, QString *output, std::string *error)
{
    QProcess x;
    x.start(program, arguments);
    if (!x.waitForFinished(5000)) {
        x.kill();
        x.waitForFinished(1000);
        if (error)
            *error = program.toStdString() + " did not end";
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(x.readAllStandardOutput());
    if (x.exitStatus() != QProcess::NormalExit || x.exitCode() != 0) {
        if (error)
            *error = program.toStdString() + " failed: " + x.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

namespace {

TestUser *innermost = nullptr;

std::string text(const QString &s) { return s.toStdString(); }

QString plain(QString caption) { return caption.remove('&'); }

std::string testName()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("(no test)");
}

std::string seconds(int ms) { return std::to_string((ms + 999) / 1000) + " s"; }

// Where pictures go: ZEMLO_SCREENSHOT_DIR, else test-screens in the build folder.
QDir pictureFolder()
{
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted && *wanted ? QString::fromLocal8Bit(wanted) : QStringLiteral(ZEMLO_BUILD_DIR "/test-screens"));
    QDir().mkpath(dir.path());
    return dir;
}

QStringList listedNames(QFileDialog &d)
{
    QStringList names;
    auto *list = d.findChild<QListView *>("listView");
    if (!list || !list->model())
        return names;
    const QModelIndex root = list->rootIndex();
    for (int r = 0; r < list->model()->rowCount(root); ++r)
        names << list->model()->index(r, 0, root).data().toString();
    return names;
}

// A window takes the user's clicks and keys once it is on the screen.
bool onScreenNow(QWidget *w) { return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }

// The window manager has put its frame round `top`, where it frames such a
// window: until then it may still move and resize it (a pop-up menu and a
// frameless window it leaves alone).
bool framed(QWidget *top)
{
    if (!windowManagerRuns())
        return true;
    const Qt::WindowType type = top->windowType();
    if ((type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) ||
        top->windowFlags().testAnyFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint))
        return true;
    // Asked of the window system's window: the widget keeps the frame it
    // had before a hide (none) after the window is shown and framed again.
    return top->windowHandle() && top->windowHandle()->frameMargins().top() > 0;
}

bool standsOnScreen(QWidget *top) { return onScreenNow(top) && framed(top); }

std::string size(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

// Where the user's pointer goes for a click on `w` at `at` (its centre when
// `at` is (-1, -1)), in the pixels of its window: once the window stands on
// the screen and the point lies inside it, `ms` at most. When the time is up
// the test fails naming the target and the window's size.
std::optional<QPoint> aim(QWidget *w, QPoint at, int ms, const char *what)
{
    QPointer<QWidget> target(w);
    QElapsedTimer since;
    since.start();
    for (;;) {
        if (!target || !target->isVisible()) {
            ADD_FAILURE() << testName() << ": not on the screen for a " << what << ": " << describe(target);
            return std::nullopt;
        }
        QWidget *top = target->window();
        const bool stands = standsOnScreen(top);
        const QPoint p = target->mapTo(top, at.x() < 0 ? target->rect().center() : at);
        const QSize window = top->windowHandle() ? top->windowHandle()->geometry().size() : top->size();
        if (stands && QRect(QPoint(0, 0), window).contains(p))
            return p;
        if (since.hasExpired(ms)) {
            if (!stands)
                ADD_FAILURE() << testName() << ": waited " << seconds(ms) << " for " << describe(top)
                              << " to stand on the screen (" << (onScreenNow(top) ? "no frame" : "not exposed")
                              << ") for a " << what << " on " << describe(target);
            else
                ADD_FAILURE() << testName() << ": a " << what << " at " << p.x() << ", " << p.y() << " on "
                              << describe(target) << " lies outside its window " << describe(top) << " ("
                              << size(window) << ") after " << seconds(ms);
            return std::nullopt;
        }
        pause(10);
    }
}

} // namespace

std::string describe(QWidget *w)
{
    if (!w)
        return "(gone)";
    // A window by its title, a button in it by its caption.
    QString caption = w->windowTitle();
    if (auto *button = qobject_cast<QAbstractButton *>(w); button && !w->isWindow())
        caption = plain(button->text());
    std::string d = std::string(w->metaObject()->className()) + " \"" + text(caption) + "\"";
    if (!w->objectName().isEmpty())
        d += " (" + text(w->objectName()) + ")";
    if (auto *box = qobject_cast<QMessageBox *>(w))
        d += ": " + text(box->text());
    return d;
}

void dismiss(QWidget *w)
{
    QPointer<QWidget> guard(w);
    if (guard && qobject_cast<QDialog *>(guard))
        QTest::keyClick(guard, Qt::Key_Escape);
    if (guard && guard->isVisible())
        guard->hide();
}

bool onScreen(QWidget *w, const std::string &what, int ms)
{
    if (!w) {
        ADD_FAILURE() << testName() << ": no window for " << what;
        return false;
    }
    QPointer<QWidget> top(w->window());
    QElapsedTimer since;
    since.start();
    while (top && !standsOnScreen(top)) {
        if (since.hasExpired(ms)) {
            ADD_FAILURE() << testName() << ": waited " << seconds(ms) << " for " << what << " on the screen ("
                          << (!top->isVisible()        ? "hidden"
                              : !onScreenNow(top)      ? "not exposed"
                                                       : "no frame")
                          << "): " << describe(top);
            if (top->windowType() == Qt::Popup)
                top->hide();
            else if (QApplication::activeModalWidget() == top)
                dismiss(top);
            return false;
        }
        pause(10);
    }
    if (!top) {
        ADD_FAILURE() << testName() << ": " << what << " closed before it came on the screen";
        return false;
    }
    return true;
}

bool click(QWidget *w, Qt::MouseButton button, QPoint at, int ms)
{
    if (!w || !w->isVisible() || !w->window()->windowHandle()) {
        ADD_FAILURE() << testName() << ": not on the screen: " << (w ? describe(w) : "(none)");
        return false;
    }
    const std::optional<QPoint> p = aim(w, at, ms, "click");
    if (!p)
        return false;
    QTest::mouseClick(w->window()->windowHandle(), button, {}, *p);
    return true;
}

bool doubleClick(QWidget *w, QPoint at, int ms)
{
    if (!w || !w->isVisible() || !w->window()->windowHandle()) {
        ADD_FAILURE() << testName() << ": not on the screen: " << (w ? describe(w) : "(none)");
        return false;
    }
    const std::optional<QPoint> p = aim(w, at, ms, "double click");
    if (!p)
        return false;
    QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, {}, *p);
    return true;
}

void press(QAbstractButton *b) { click(b); }

std::string savedScreen(const std::string &what, const std::string &test)
{
    static int count = 0;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull())
        return {};
    QString name = QString::fromStdString((test.empty() ? testName() : test) + "-" + std::to_string(++count) + "-" + what);
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != '.' && c != '-')
            c = '_';
    const QString file = pictureFolder().filePath(name.left(120) + ".png");
    return shot.save(file) ? text(file) : std::string();
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitIdle(const std::string &what, int ms)
{
    QElapsedTimer since;
    since.start();
    QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance();
    // A timer of the program's windows still running: something yet to come.
    auto pendingTimer = []() -> QTimer * {
        for (QWidget *top : QApplication::topLevelWidgets())
            for (QTimer *t : top->isVisible() ? top->findChildren<QTimer *>() : QList<QTimer *>())
                if (t->isActive())
                    return t;
        return nullptr;
    };
    // Idle: a round trip to the X server (every request answered, the events
    // it sent before its answer queued), then a pass of the event loop that
    // finds nothing to do, twice in a row, with no timer of the program's
    // windows running.
    for (int quiet = 0; quiet < 2;) {
        if (since.hasExpired(ms)) {
            const QTimer *t = pendingTimer();
            std::string running = " (events kept coming)";
            if (t && t->parent()) {
                QObject *owner = t->parent();
                running = std::string(" (a timer of ") + owner->metaObject()->className() + " " +
                          text(owner->objectName());
                // A helper object of a window is named with its window.
                auto *window = owner->isWidgetType() ? nullptr : qobject_cast<QWidget *>(owner->parent());
                if (window)
                    running += " of " + describe(window->window());
                running += " runs)";
            }
            ADD_FAILURE() << testName() << ": waited " << seconds(ms) << " for the program to be idle " << what
                          << running;
            return false;
        }
        QGuiApplication::sync();
        const bool busy = events && events->processEvents(QEventLoop::AllEvents);
        if (busy || pendingTimer()) {
            quiet = 0;
            if (!busy)
                pause(10);
        } else {
            ++quiet;
        }
    }
    if (onStateReached)
        onStateReached();
    return true;
}

void (*onStateReached)() = nullptr;

bool waitFor(const std::function<bool()> &done, const std::string &what, int ms)
{
    QElapsedTimer since;
    since.start();
    while (!done()) {
        if (since.hasExpired(ms)) {
            ADD_FAILURE() << testName() << ": waited " << seconds(ms) << " for " << what;
            return false;
        }
        pause(10);
    }
    if (onStateReached)
        onStateReached();
    return true;
}

namespace {

// The keyboard given to `top` by the X server at its present time, through
// the window manager where one runs. A request that Qt makes carries the time
// of the last event the program has seen, and the server ignores it once the
// focus has moved later (a modal window hidden meanwhile); a user's click
// brings the present time. Only a fallback: the caller's wait judges.
void giveXKeyboard(QWidget *top)
{
    runXTool("xdotool", {windowManagerRuns() ? "windowactivate" : "windowfocus", QString::number(top->winId())});
}

// The window that the window manager holds active (its _NET_ACTIVE_WINDOW),
// or empty where it could not be read.
QString activeXWindow()
{
    QString id;
    return runXTool("xdotool", {"getactivewindow"}, &id) ? id.trimmed() : QString();
}

enum class AskedOf { Program, WindowManager };

bool activateWindow(QWidget *w, const std::string &what, int ms, AskedOf askedOf)
{
    QPointer<QWidget> top(w->window());
    const auto active = [&top, askedOf] {
        return top && top->isActiveWindow() && QGuiApplication::focusWindow() == top->windowHandle() &&
               (askedOf == AskedOf::Program || activeXWindow() == QString::number(top->winId()));
    };
    QElapsedTimer since;
    since.start();
    qint64 asked = -1;
    while (!active()) {
        if (!top || since.hasExpired(ms)) {
            ADD_FAILURE() << testName() << ": waited " << seconds(ms) << " for the keyboard in " << what << ": "
                          << (top ? describe(top) : std::string("closed"));
            return false;
        }
        // Asked again while it has not taken: a request may be lost to a
        // focus change that the program is told of late.
        if (asked < 0 || since.elapsed() - asked >= 500) {
            if (askedOf == AskedOf::WindowManager) {
                giveXKeyboard(top);
            } else {
                if (asked >= 0 && QGuiApplication::platformName() == "xcb")
                    giveXKeyboard(top);
                top->raise();
                top->activateWindow();
            }
            asked = since.elapsed();
        }
        pause(10);
    }
    return true;
}

} // namespace

bool activate(QWidget *w, const std::string &what, int ms) { return activateWindow(w, what, ms, AskedOf::Program); }

bool activateInWindowManager(QWidget *w, const std::string &what, int ms)
{
    return activateWindow(w, what, ms, AskedOf::WindowManager);
}

bool holdsKeyboard(QWidget *w)
{
    return w && w->isVisible() && w->isActiveWindow() && QGuiApplication::focusWindow() == w->windowHandle();
}

Answer message(const std::string &textHeld, const std::string &button)
{
    Answer a{"a message box \"" + textHeld + "\" answered " + button,
            [textHeld](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                return box && box->text().contains(QString::fromStdString(textHeld));
            },
            [button](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                for (QAbstractButton *b : box->buttons())
                    if (plain(b->text()) == QString::fromStdString(button)) {
                        press(b);
                        return;
                    }
                ADD_FAILURE() << testName() << ": the message box has no button " << button << ": " << describe(w);
                dismiss(w);
            }};
    a.needsKeyboard = true;
    return a;
}

Answer defaultButton()
{
    Answer a{"a message box answered by its default button",
            [](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
            [](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QAbstractButton *b = box->defaultButton();
                if (!b && !box->buttons().isEmpty())
                    b = box->buttons().front();
                if (b)
                    press(b);
                else
                    dismiss(box);
            }};
    a.needsKeyboard = true;
    return a;
}

Answer fileName(const QString &name, const QString &listed, const QString &folder)
{
    Answer a{"a file dialog given " + text(name),
             [](QWidget *w) { return qobject_cast<QFileDialog *>(w) != nullptr; },
             [name](QWidget *w) {
                 auto *edit = w->findChild<QLineEdit *>("fileNameEdit");
                 if (!edit) {
                     ADD_FAILURE() << testName() << ": no file name box in " << describe(w);
                     dismiss(w);
                     return;
                 }
                 // Typed, as a user types it, once the box has the keyboard
                 // (see ready below). The dialog ignores a name set from
                 // outside while the box has the focus, and rewrites the box
                 // from its file list while it has not.
                 edit->setFocus();
                 edit->selectAll();
                 QTest::keyClick(edit, Qt::Key_Delete);
                 QTest::keyClicks(edit, name);
                 // The completer's list, if it opened, goes first.
                 if (QWidget *popup = QApplication::activePopupWidget())
                     QTest::keyClick(popup, Qt::Key_Escape);
                 if (edit->text() != name)
                     ADD_FAILURE() << testName() << ": the name box of " << describe(w) << " holds \""
                                   << text(edit->text()) << "\" after typing " << text(name);
                 QTest::keyClick(edit, Qt::Key_Return);
             }};
    a.ready = [listed, folder](QWidget *w) {
        auto *d = static_cast<QFileDialog *>(w);
        if (!folder.isEmpty() && d->directory().absolutePath() != QDir(folder).absolutePath()) {
            d->setDirectory(folder);
            return false;
        }
        // The list fills in the background.
        if (!listed.isEmpty() && !listedNames(*d).contains(listed))
            return false;
        // The user types once the dialog has the keyboard: a window just
        // shown on a loaded machine may not have it yet.
        auto *edit = d->findChild<QLineEdit *>("fileNameEdit");
        if (edit && !edit->hasFocus()) {
            d->activateWindow();
            edit->setFocus();
            return false;
        }
        return true;
    };
    return a;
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

namespace {

// Tells of each window it watches that the program hides (a minimise is
// no such hide).
class HideWatch : public QObject {
public:
    explicit HideWatch(std::function<void(QObject *)> hidden) : hidden_(std::move(hidden)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            hidden_(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject *)> hidden_;
};

} // namespace

TestUser::TestUser(Boxes boxes, int unexpectedMs)
    : boxes_(boxes), unexpectedMs_(unexpectedMs)
{
    // A modal window that the program hides has been answered: shown again
    // (a list that each try of a path shows anew, a dialog kept for the
    // next time), it is a window to answer anew, its wait starting then,
    // however soon it comes back.
    hideWatch_ = std::make_unique<HideWatch>([this](QObject *hidden) {
        if (hidden == waiting_.data())
            waiting_ = nullptr;
        answered_.erase(std::remove_if(answered_.begin(), answered_.end(),
                                       [hidden](const Answered &a) { return !a.window || a.window == hidden; }),
                        answered_.end());
    });
    outer_ = innermost;
    innermost = this;
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

TestUser::~TestUser()
{
    timer_.stop();
    for (const Answer &a : queue_)
        ADD_FAILURE() << testName() << ": not shown: " << a.expected;
    // Hand back to the user this one took over from.
    if (innermost == this) {
        innermost = outer_;
    } else {
        for (TestUser *u = innermost; u; u = u->outer_)
            if (u->outer_ == this) {
                u->outer_ = outer_;
                break;
            }
    }
}

void TestUser::expect(Answer a) { queue_.push_back(std::move(a)); }

bool TestUser::waitDone(int ms)
{
    QElapsedTimer since;
    since.start();
    while (!queue_.empty() && !since.hasExpired(ms))
        pause(10);
    if (queue_.empty())
        return true;
    for (const Answer &a : queue_)
        ADD_FAILURE() << testName() << ": waited " << seconds(ms) << " for " << a.expected;
    queue_.clear();
    return false;
}

void TestUser::act(const std::function<void()> &action, std::vector<Answer> answers)
{
    for (Answer &a : answers)
        expect(std::move(a));
    action();
    // Windows shown from the event loop after the action returned.
    waitDone();
    waitIdle("after the answers");
}

QStringList TestUser::ofBoxes(QString Seen::*field) const
{
    QStringList list;
    for (const Seen &s : seen)
        if (s.className.endsWith("QMessageBox"))
            list << s.*field;
    return list;
}

TestUser::Answered *TestUser::answeredEntry(QWidget *w)
{
    for (Answered &a : answered_)
        if (a.window && a.window == w)
            return &a;
    return nullptr;
}

void TestUser::fail(QWidget *w, const std::string &why)
{
    ADD_FAILURE() << testName() << ": " << why << ": " << describe(w);
}

Seen TestUser::look(QWidget *w, const std::string &answer)
{
    Seen s;
    s.answer = answer;
    s.className = QString::fromLatin1(w->metaObject()->className());
    s.title = w->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(w)) {
        s.text = box->text();
        if (!pictureName.isEmpty()) {
            box->grab().toImage().save(pictureFolder().filePath(pictureName));
            pictureName.clear();
        }
    }
    if (auto *d = qobject_cast<QFileDialog *>(w)) {
        s.fileDialog = true;
        s.save = d->acceptMode() == QFileDialog::AcceptSave;
        s.nameFilter = d->selectedNameFilter();
        s.directory = d->directory().absolutePath();
        s.listed = listedNames(*d);
    }
    return s;
}

void TestUser::poll()
{
    if (innermost != this)
        return;
    answered_.erase(std::remove_if(answered_.begin(), answered_.end(), [](const Answered &a) { return !a.window; }),
                    answered_.end());
    QWidget *m = QApplication::activeModalWidget();
    if (!m) {
        waiting_ = nullptr;
        return;
    }
    if (Answered *a = answeredEntry(m)) {
        // A window that did not take its answer (a file dialog that kept its
        // name, a click lost on a loaded machine) fails the test and is
        // closed, so that the test goes on.
        if (!a->running && a->since.hasExpired(boundMs)) {
            fail(m, "still open " + seconds(boundMs) + " after its answer");
            a->since.restart();
            dismiss(m);
        }
        return;
    }
    if (m != waiting_) {
        waiting_ = m;
        waitingSince_.start();
        m->installEventFilter(hideWatch_.get());
    }
    if (!onScreenNow(m)) {
        // A modal window that never comes on the screen (never mapped or
        // exposed) blocks every other window as one that does: it fails the
        // test within the bound and is closed.
        if (waitingSince_.hasExpired(boundMs)) {
            fail(m, std::string("a modal window ") + (m->isVisible() ? "not exposed" : "hidden") + " " +
                        seconds(boundMs) + " after it was shown");
            answered_.push_back({m, {}, false});
            answered_.back().since.start();
            waiting_ = nullptr;
            dismiss(m);
        }
        return;
    }
    // A window that must hold the keyboard first: the wait is bounded, and
    // a window that never takes it fails the test, named, and is answered
    // all the same.
    const auto keyboardAwaited = [this, m](bool needed) {
        if (!needed || holdsKeyboard(m))
            return false;
        if (!waitingSince_.hasExpired(boundMs))
            return true;
        fail(m, "waited " + seconds(boundMs) + " for the keyboard in a window to answer");
        return false;
    };
    if (!queue_.empty() && queue_.front().matches(m)) {
        if (queue_.front().ready && !queue_.front().ready(m) && !waitingSince_.hasExpired(boundMs))
            return;
        if (keyboardAwaited(queue_.front().needsKeyboard))
            return;
        respond(m);
        return;
    }
    if (qobject_cast<QMessageBox *>(m) && boxes_ != Boxes::Fail) {
        if (keyboardAwaited(true))
            return;
        respond(m);
        return;
    }
    if (waitingSince_.hasExpired(unexpectedMs_)) {
        fail(m, queue_.empty() ? "a modal window that the test does not expect"
                               : "a modal window that the test does not expect (it expects " + queue_.front().expected +
                                     ")");
        answered_.push_back({m, {}, false});
        answered_.back().since.start();
        waiting_ = nullptr;
        dismiss(m);
    }
}

void TestUser::respond(QWidget *m)
{
    Answer a;
    if (!queue_.empty() && queue_.front().matches(m)) {
        a = queue_.front();
        queue_.pop_front();
    } else {
        auto *box = static_cast<QMessageBox *>(m);
        a = defaultButton();
        if (boxes_ == Boxes::Ok && box->button(QMessageBox::Ok))
            a = message("", "OK");
    }
    seen.push_back(look(m, a.expected));
    answered(seen.back());
    answered_.push_back({m, {}, true});
    answered_.back().since.start();
    waiting_ = nullptr;
    // The answer runs from an event of its own: a click in it may open the
    // next modal window, which this user's timer then answers.
    QTimer::singleShot(0, &timer_, [this, w = QPointer<QWidget>(m), answer = a.answer] {
        if (!w)
            return;
        answer(w);
        if (Answered *e = answeredEntry(w)) {
            e->running = false;
            e->since.restart();
        }
    });
}

} // namespace zemlo::testing
