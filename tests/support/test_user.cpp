#include "support/test_user.h"

#include <QAbstractButton>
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
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace zemlo::testing {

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

} // namespace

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

void dismiss(QWidget *w)
{
    QPointer<QWidget> guard(w);
    if (guard && qobject_cast<QDialog *>(guard))
        QTest::keyClick(guard, Qt::Key_Escape);
    if (guard && guard->isVisible())
        guard->hide();
}

bool click(QWidget *w, Qt::MouseButton button, QPoint at)
{
    if (!w || !w->isVisible() || !w->window()->windowHandle()) {
        ADD_FAILURE() << testName() << ": not on the screen: " << (w ? describe(w) : "(none)");
        return false;
    }
    QWidget *top = w->window();
    const QPoint p = w->mapTo(top, at.x() < 0 ? w->rect().center() : at);
    QTest::mouseClick(top->windowHandle(), button, {}, p);
    return true;
}

void press(QAbstractButton *b) { click(b); }

std::string savedScreen(const std::string &what)
{
    static int count = 0;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull())
        return {};
    QString name = QString::fromStdString(testName() + "-" + std::to_string(++count) + "-" + what);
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
    return true;
}

Answer message(const std::string &textHeld, const std::string &button)
{
    return {"a message box \"" + textHeld + "\" answered " + button,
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
}

Answer defaultButton()
{
    return {"a message box answered by its default button",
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

TestUser::TestUser(Boxes boxes, int unexpectedMs) : boxes_(boxes), unexpectedMs_(unexpectedMs)
{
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
    pause(30);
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
    if (!onScreenNow(m))
        return;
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
    }
    if (!queue_.empty() && queue_.front().matches(m)) {
        if (queue_.front().ready && !queue_.front().ready(m) && !waitingSince_.hasExpired(boundMs))
            return;
        respond(m);
        return;
    }
    if (qobject_cast<QMessageBox *>(m) && boxes_ != Boxes::Fail) {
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
