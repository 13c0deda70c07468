// The window paths of the keys typed at once after a file dialog's Enter
// where a question follows it (a name that exists, a file that fails to
// read): the dialog has gone and the question is not up yet when they come.
// The menu keys, a name, Enter and the answer to the question, then a key
// meant for the window the user is back in, go through the X server at full
// speed in one run of xdotool, with no wait. The answer reaches the question
// (none types into a box of form_main), the key after it reaches the window
// the user is back in, also where the command draws and reads the window
// system's events between the dialog and its question (Print Screen to a
// bitmap file). Each runs 20 times; a try that loses a key fails the path.
#include "paths/steps.h"
#include "paths/user.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace zemlo::paths::dialogquestion {

namespace {

using zemlo::testing::describe;
using zemlo::testing::waitFor;

constexpr int kTries = 20;

std::string fileText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

QLineEdit *subjectBox(Program &p) { return qobject_cast<QLineEdit *>(control(p, "Subjt")); }

// The user is in the subject box of form_main, which holds the keyboard.
void inSubject(Program &p)
{
    QLineEdit *subject = subjectBox(p);
    ASSERT_NE(subject, nullptr);
    ASSERT_TRUE(zemlo::testing::activate(&p.main(), "form_main"));
    act([&] { click(subject); });
    ASSERT_TRUE(waitFor([&] { return p.main().focusWidget() == subject && holdsXKeyboard(&p.main()); },
                        "the subject box taking the focus, form_main the X keyboard"));
}

// `keys` (xdotool's key names) typed at once; then, once no modal window is
// left, the menu that the last key opened (`last`; form_main's File menu,
// opened by Alt+F, where none is given) is up. A modal window still up has
// lost keys: the try fails naming it, and the window is left with Escape.
void typedAtOnce(Program &p, const QStringList &keys, const std::function<bool()> &done, const std::string &what,
                 QMenu *last = nullptr)
{
    QMenu *menu = last ? last : p.main().findChild<QMenu *>("mnu_main(0)");
    ASSERT_NE(menu, nullptr);
    const std::string menuName = menu->objectName().toStdString();
    std::string error;
    if (!zemlo::testing::runXTool("xdotool", QStringList{"key", "--delay", "0"} + keys, nullptr, &error))
        ADD_FAILURE() << error << " (" << what << ")";
    const bool happened =
        waitFor([&] { return !QApplication::activeModalWidget() && menu->isVisible() && done(); }, what);
    if (!happened) {
        QWidget *modal = QApplication::activeModalWidget();
        ADD_FAILURE() << "keys typed at once were lost (" << what << "): "
                      << (modal ? "left up: " + describe(modal) : std::string("no window left up"))
                      << (menu->isVisible() ? "" : "; the menu " + menuName + " is not open")
                      << (done() ? "" : "; the command did not do what the keys asked");
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            if (auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit"))
                ADD_FAILURE() << "the file dialog's name box holds \"" << edit->text().toStdString() << "\"";
        if (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        while (QWidget *left = QApplication::activeModalWidget()) {
            zemlo::testing::dismiss(left);
            settle();
            if (QApplication::activeModalWidget() == left)
                break;
        }
    }
    settle();
    while (QWidget *popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
        settle();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    EXPECT_TRUE(waitFor([menu] { return !menu->isVisible(); }, "the menu " + menuName + " closing"));
    settle();
    // Escape leaves the menu bar with its title lit, holding the keys: a
    // second one gives them back to the window, as a user's would.
    if (auto *bar = qobject_cast<QMenuBar *>(QApplication::focusWidget())) {
        QTest::keyClick(bar, Qt::Key_Escape);
        settle();
    }
}

// A menu opened by its letter typed last: xdotool's key, the words for it
// and the menu's name.
struct MenuLetter {
    const char *key;
    const char *words;
    const char *menu;
};

// An answer to the replace question: its keys, and whether it replaces.
struct ReplaceAnswer {
    const char *words;
    QStringList keys;
    bool replaces;
};

const std::vector<ReplaceAnswer> &replaceAnswers()
{
    static const std::vector<ReplaceAnswer> answers{
        {"n", {"n"}, false},
        {"Esc", {"Escape"}, false},
        {"Return (its default No)", {"Return"}, false},
        {"Alt+N", {"alt+n"}, false},
        {"y", {"y"}, true},
        {"Alt+Y", {"alt+y"}, true},
    };
    return answers;
}

// File > Save by Alt+F S over a job file that exists, its name and Enter,
// the question's answer and Alt+F, all typed at once, from the subject box.
void saveOverExisting(Program &p, const ReplaceAnswer &answer)
{
    const std::string job = p.file("existing.prs");
    const std::string subject = subjectBox(p)->text().toStdString();
    for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("try " + std::to_string(i));
        const std::string kept = "a job kept " + std::to_string(i) + "\n";
        std::ofstream(job, std::ios::binary | std::ios::trunc) << kept;
        inSubject(p);
        if (::testing::Test::HasFailure())
            return;
        const std::string what = "Alt+F S, " + job + ", Enter, " + answer.words + " and Alt+F";
        typedAtOnce(p,
                    QStringList{"alt+f", "s", "ctrl+a"} + keysOf(QString::fromStdString(job)) + QStringList{"Return"} +
                        answer.keys + QStringList{"alt+f"},
                    [&] { return (fileText(job) != kept) == answer.replaces; }, what);
        EXPECT_EQ(subjectBox(p)->text().toStdString(), subject) << "a key typed after " << what
                                                                << " reached the subject box";
        if (answer.replaces)
            EXPECT_NE(fileText(job), kept) << "the job was not saved over the file after " << what;
        else
            EXPECT_EQ(fileText(job), kept) << "the file was replaced after " << what;
    }
}

// Run > Write a-N > to File... by Alt+R W F, the name of an a-N file that
// exists and Enter, n answering the replace question, and a menu's letter
// (Alt+F, or Alt+R: the Run menu the command came from), all typed at once
// from the subject box: the file is kept and not named.
void writeAnOverExisting(Program &p, const MenuLetter &letter)
{
    QMenu *menu = p.main().findChild<QMenu *>(letter.menu);
    ASSERT_NE(menu, nullptr);
    const std::string an = p.file("existing.pro");
    const std::string subject = subjectBox(p)->text().toStdString();
    for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("try " + std::to_string(i));
        const std::string kept = "an a-N file kept " + std::to_string(i) + "\n";
        std::ofstream(an, std::ios::binary | std::ios::trunc) << kept;
        inSubject(p);
        if (::testing::Test::HasFailure())
            return;
        typedAtOnce(p,
                    QStringList{"alt+r", "w", "f", "ctrl+a"} + keysOf(QString::fromStdString(an)) +
                        QStringList{"Return", "n", letter.key},
                    [] { return true; }, "Alt+R W F, " + an + ", Enter, n and " + letter.words, menu);
        EXPECT_EQ(fileText(an), kept);
        EXPECT_NE(p.state().runSettings.anOutputPath, an) << "the a-N file was named after No";
        EXPECT_EQ(subjectBox(p)->text().toStdString(), subject);
    }
}

// The answers to the question on the main screen's bitmap, whose default
// button is Yes.
const std::vector<ReplaceAnswer> &mainScreenAnswers()
{
    static const std::vector<ReplaceAnswer> answers{
        {"n", {"n"}, false},
        {"Esc", {"Escape"}, false},
        {"Alt+N", {"alt+n"}, false},
        {"Return (its default Yes)", {"Return"}, true},
        {"y", {"y"}, true},
        {"Alt+Y", {"alt+y"}, true},
    };
    return answers;
}

// Results > Print Screen > to File... of the Monte Carlo page by Alt+R S F,
// y to print the main screen too, a new bitmap's name and Enter, the answer
// to the question on the main screen's bitmap, which exists (and Enter on
// the message that names it, where the answer replaces it), and a menu's
// letter (the Screen menu's Alt+S, or Alt+R: the Results menu the command
// came from), all typed at once from form_show. Between the dialog and the
// question the command draws the view and reads the window system's events.
void printScreenOverExisting(Program &p, const ReplaceAnswer &answer, const MenuLetter &letter)
{
    openMcsPage(p);
    if (::testing::Test::HasFailure())
        return;
    QMenu *menu = p.show().findChild<QMenu *>(letter.menu);
    ASSERT_NE(menu, nullptr);
    for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("try " + std::to_string(i));
        const std::string view = p.file("page" + std::to_string(i) + ".bmp");
        const std::string mainScreen = p.file("page" + std::to_string(i) + "_m.bmp");
        const std::string kept = "a picture kept " + std::to_string(i) + "\n";
        std::ofstream(mainScreen, std::ios::binary | std::ios::trunc) << kept;
        ASSERT_TRUE(zemlo::testing::activate(&p.show(), "form_show"));
        ASSERT_TRUE(waitFor([&] { return holdsXKeyboard(&p.show()); }, "form_show holding the X keyboard"));
        QStringList keys = QStringList{"alt+r", "s", "f", "y", "ctrl+a"} + keysOf(QString::fromStdString(view)) +
                           QStringList{"Return"} + answer.keys;
        if (answer.replaces)
            keys << "Return"; // the message that names the main screen's bitmap
        keys << letter.key;
        const std::string what = std::string("Alt+R S F, y, ") + view + ", Enter, " + answer.words +
                                 (answer.replaces ? ", Enter" : "") + " and " + letter.words;
        typedAtOnce(p, keys,
                    [&] {
                        return std::filesystem::exists(view) && (fileText(mainScreen) != kept) == answer.replaces;
                    },
                    what, menu);
        EXPECT_TRUE(p.show().isVisible()) << "the Monte Carlo page went after " << what;
        EXPECT_TRUE(std::filesystem::exists(view)) << "no bitmap of the view after " << what;
        if (answer.replaces)
            EXPECT_NE(fileText(mainScreen), kept) << "the main screen's bitmap was kept after " << what;
        else
            EXPECT_EQ(fileText(mainScreen), kept) << "the main screen's bitmap was replaced after " << what;
    }
    back(p);
}

// Result > Print Screen > to File... of form_main by Alt+T S F after a run,
// a bitmap's name that cannot be written and Enter, Enter on the message
// that tells so, and a menu's letter (Alt+F, or Alt+T: the Result menu the
// command came from), all typed at once from the subject box. Between the
// dialog and the message the command draws the page and reads the window
// system's events.
void printMainScreenUnwritable(Program &p, const MenuLetter &letter)
{
    QMenu *menu = p.main().findChild<QMenu *>(letter.menu);
    ASSERT_NE(menu, nullptr);
    command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
    if (p.forms().showLoaded() && p.show().isVisible())
        back(p);
    if (::testing::Test::HasFailure())
        return;
    // No file can be made in the kernel's system folder, whoever runs.
    const std::string bitmap = "/sys/zemlo_screen.bmp";
    const std::string subject = subjectBox(p)->text().toStdString();
    for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("try " + std::to_string(i));
        inSubject(p);
        if (::testing::Test::HasFailure())
            return;
        typedAtOnce(p,
                    QStringList{"alt+t", "s", "f", "ctrl+a"} + keysOf(QString::fromStdString(bitmap)) +
                        QStringList{"Return", "Return", letter.key},
                    [] { return true; }, "Alt+T S F, " + bitmap + ", Enter, Enter and " + letter.words, menu);
        EXPECT_EQ(subjectBox(p)->text().toStdString(), subject);
    }
}

std::vector<Path> dialogQuestionPaths()
{
    std::vector<Path> list;
    for (const ReplaceAnswer &a : replaceAnswers())
        list.push_back({keep(std::string("File > Save: Alt+F S, an existing name, Enter, ") + a.words +
                             " answering the replace question and Alt+F at once, 20 times"),
                        kPlate, [&a](Program &p) { saveOverExisting(p, a); }});
    static const std::vector<MenuLetter> runLetters{{"alt+f", "Alt+F", "mnu_main(0)"},
                                                    {"alt+r", "Alt+R", "mnu_main(3)"}};
    for (const MenuLetter &m : runLetters)
        list.push_back({keep(std::string("Run > Write a-N > to File: Alt+R W F, an existing name, Enter, n answering "
                                         "the replace question and ") +
                             m.words + " at once, 20 times"),
                        kPlate, [&m](Program &p) { writeAnOverExisting(p, m); }});
    static const std::vector<MenuLetter> showLetters{{"alt+s", "Alt+S", "mnu_scr"}, {"alt+r", "Alt+R", "mnu_prt1"}};
    for (const MenuLetter &m : showLetters)
        for (const ReplaceAnswer &a : mainScreenAnswers())
            list.push_back({keep(std::string("Monte Carlo page > Results > Print Screen > to File: Alt+R S F, y, a "
                                             "bitmap whose main screen's bitmap exists, Enter, ") +
                                 a.words + " answering the replace question and " + m.words + " at once, 20 times"),
                            kProbabilistic, [&a, &m](Program &p) { printScreenOverExisting(p, a, m); }});
    static const std::vector<MenuLetter> resultLetters{{"alt+f", "Alt+F", "mnu_main(0)"},
                                                       {"alt+t", "Alt+T", "mnu_main(4)"}};
    for (const MenuLetter &m : resultLetters)
        list.push_back({keep(std::string("Result > Print Screen > to File: Alt+T S F, a bitmap that cannot be written, "
                                         "Enter, Enter on its message and ") +
                             m.words + " at once, 20 times"),
                        kWelded, [&m](Program &p) { printMainScreenUnwritable(p, m); }});
    // A file that fails to read: its message, answered by Enter, and Alt+F.
    struct Broken {
        const char *words;
        QStringList menuKeys;
        const char *file;
    };
    static const std::vector<Broken> broken{
        {"File > Open: Alt+F O", {"alt+f", "o"}, "broken.prs"},
    };
    for (const Broken &b : broken)
        list.push_back({keep(std::string(b.words) + ", a file that fails to read, Enter, Enter on its message and "
                                                    "Alt+F at once, 20 times"),
                        kPlate, [&b](Program &p) {
                            const std::string file = p.file(b.file);
                            std::ofstream(file, std::ios::binary) << "nothing that reads\n";
                            const std::string subject = subjectBox(p)->text().toStdString();
                            for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                                SCOPED_TRACE("try " + std::to_string(i));
                                inSubject(p);
                                if (::testing::Test::HasFailure())
                                    return;
                                typedAtOnce(p,
                                            b.menuKeys + QStringList{"ctrl+a"} + keysOf(QString::fromStdString(file)) +
                                                QStringList{"Return", "Return", "alt+f"},
                                            [] { return true; },
                                            std::string(b.words) + ", " + file + ", Enter, Enter and Alt+F");
                                EXPECT_EQ(subjectBox(p)->text().toStdString(), subject);
                            }
                        }});
    return list;
}

class DialogQuestionPaths : public ::testing::TestWithParam<Path> {};

TEST_P(DialogQuestionPaths, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paths, DialogQuestionPaths, ::testing::ValuesIn(dialogQuestionPaths()), testName);

} // namespace

} // namespace zemlo::paths::dialogquestion
