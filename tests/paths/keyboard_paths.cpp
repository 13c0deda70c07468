// The window paths of the keyboard as a user types on it: every key goes
// through the X server (xdotool) at full speed into whatever window holds
// the keyboard, with nothing activated by the test that the program itself
// did not give the keyboard to. File names typed into the file dialogs,
// values typed right after a question is answered, and a key typed by
// chance once a window has closed.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

namespace zemlo::paths::keyboard {

namespace {

using zemlo::testing::describe;
using zemlo::testing::waitFor;

// Keys sent through the X server at full speed (xdotool's words: "key
// Return", "type abc"), into whatever window holds the keyboard.
void xKeys(const QStringList &words, const std::string &what)
{
    std::string error;
    if (!zemlo::testing::runXTool("xdotool", words, nullptr, &error))
        ADD_FAILURE() << error << " (" << what << ")";
}

// A file dialog given `name` typed through the X server at full speed, once
// the dialog holds the keyboard; the name box then holds every character.
Answer typedFileName(const QString &name)
{
    Answer a{"a file dialog given " + name.toStdString() + " typed at full speed",
             [](QWidget *w) { return qobject_cast<QFileDialog *>(w) != nullptr; },
             [name](QWidget *w) {
                 QPointer<QWidget> dialog = w;
                 auto *edit = w->findChild<QLineEdit *>("fileNameEdit");
                 ASSERT_NE(edit, nullptr) << "no file name box in " << describe(w);
                 xKeys({"key", "--delay", "0", "ctrl+a", "BackSpace", "type", "--delay", "0", name}, "the name");
                 // The keys arrive in their own time.
                 waitFor([&] { return !dialog || edit->text() == name; }, "the name typed in the name box", 3000);
                 if (!dialog)
                     return;
                 EXPECT_EQ(edit->text().toStdString(), name.toStdString()) << "keys lost in the name box";
                 if (QWidget *popup = QApplication::activePopupWidget())
                     QTest::keyClick(popup, Qt::Key_Escape);
                 xKeys({"key", "Return"}, "Enter in the file dialog");
             }};
    a.ready = [](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>("fileNameEdit");
        return edit && edit->hasFocus() && holdsXKeyboard(w);
    };
    return a;
}

// A click of the user's mouse through the X server on the centre of `w`
// (or `at` in it): the window system gives its window the keyboard.
void xClick(QWidget *w, QPoint at = QPoint(-1, -1))
{
    ASSERT_TRUE(w && w->isVisible()) << "not shown: " << describe(w);
    ASSERT_TRUE(zemlo::testing::onScreen(w, "a click"));
    const QPoint g = w->mapToGlobal(at.x() < 0 ? w->rect().center() : at);
    xKeys({"mousemove", QString::number(g.x()), QString::number(g.y()), "click", "1"},
          "a click on " + describe(w));
}

// A message box whose text holds `text`, answered on the keyboard once it
// holds it, and `words` (xdotool's: "key Return type 1.5 key Tab") pressed
// at once, at full speed, as the fingers go on.
Answer keyed(const std::string &text, const QStringList &words)
{
    Answer a{"a message box \"" + text + "\" answered by " + words.join(' ').toStdString(),
             [text](QWidget *w) {
                 auto *box = qobject_cast<QMessageBox *>(w);
                 return box && box->text().contains(QString::fromStdString(text));
             },
             [words](QWidget *) { xKeys(words, "keys at the message box"); }};
    a.ready = [](QWidget *w) { return w->isActiveWindow() && holdsXKeyboard(w); };
    return a;
}

// Every box shown on form_main by name with its text, and the values behind
// the boxes that a key could change.
struct Boxes {
    std::map<std::string, std::string> texts;
    double c, ai;
    float n;
    std::string subject;
    explicit Boxes(Program &p)
    {
        for (QLineEdit *e : p.main().findChildren<QLineEdit *>())
            if (e->isVisible())
                texts[e->objectName().toStdString() + "/" + std::to_string(reinterpret_cast<quintptr>(e))] =
                e->text().toStdString();
        c = p.state().nominal.c, n = p.state().nominal.n, ai = p.state().nominal.initialCrack;
    }
};

void expectSame(const Boxes &before, const Boxes &now, const std::string &after)
{
    for (const auto &[name, text] : before.texts)
        EXPECT_EQ(now.texts.count(name) ? now.texts.at(name) : "(hidden)", text) << "a key typed after " << after << " changed "
                                            << name.substr(0, name.find('/'));
    EXPECT_EQ(now.c, before.c) << after;
    EXPECT_EQ(now.n, before.n) << after;
    EXPECT_EQ(now.ai, before.ai) << after;
}

// "7" typed on the keyboard as it is, once `gone` has closed: the keyboard
// went where the program gave it, and no box of form_main takes the key.
void sevenAfter(Program &p, const Boxes &before, const std::string &after)
{
    settle();
    xKeys({"type", "7"}, "7 after " + after);
    settle();
    const Boxes now(p);
    expectSame(before, now, after);
}

std::vector<Path> keyboardPaths()
{
    std::vector<Path> list;
    // File names typed at full speed, a full path each, into the save and
    // open dialogs of form_main, with a file of a like name in the folder
    // (the completer's list shows and hides as the name is typed).
    list.push_back({"Run > Write a-N > to File..., File > Save..., File > Open...: 20 full paths each typed at full speed",
                    kPlate, [](Program &p) {
                        std::ofstream(p.file("w0.pro")) << "\n";
                        std::filesystem::copy_file(p.file(kPlate), p.file("j0.prs"));
                        // A try that fails ends the path: what it left would fail the tries after it.
                        for (int i = 1; i <= 20 && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            const std::string an = p.file("w" + std::to_string(i) + ".pro");
                            command(&p.main(), {"mnu_main(3)", "mnu_aN_wrt"}, "mnu_aN_write(0)",
                                    {typedFileName(QString::fromStdString(an))});
                            EXPECT_EQ(p.state().runSettings.anOutputPath, an);
                            const std::string job = p.file("j" + std::to_string(i) + ".prs");
                            command(&p.main(), {"mnu_main(0)"}, "mnu_start(1)",
                                    {typedFileName(QString::fromStdString(job))});
                            EXPECT_TRUE(std::filesystem::exists(job)) << "File > Save wrote no " << job;
                        }
                        for (int i = 1; i <= 20; ++i) {
                            SCOPED_TRACE("open " + std::to_string(i));
                            const std::string job = p.file("j" + std::to_string(i) + ".prs");
                            command(&p.main(), {"mnu_main(0)"}, "mnu_start(0)",
                                    {typedFileName(QString::fromStdString(job))});
                        }
                    }});
    // The keys that the window system gave the completer's list while it
    // held the keyboard reach it after it has hidden (a loaded machine
    // reading its events late): the name box takes them all the same.
    list.push_back({"Run > Write a-N > to File...: keys the completer's list gets after it hid reach the name box",
                    kPlate, [](Program &p) {
                        std::ofstream(p.file("w0.pro")) << "\n";
                        const QString folder = QString::fromStdString(p.folder().string());
                        Answer a = typedFileName(folder + "/w");
                        a.answer = [folder](QWidget *w) {
                            auto *edit = w->findChild<QLineEdit *>("fileNameEdit");
                            ASSERT_NE(edit, nullptr);
                            xKeys(QStringList{"key", "--delay", "0", "ctrl+a", "BackSpace"} + keysOf(folder + "/w"),
                                  "the folder and w");
                            ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; },
                                                "the completer's list offering w0.pro"));
                            QPointer<QWidget> list = QApplication::activePopupWidget();
                            QWindow *listWindow = list->windowHandle();
                            xKeys({"key", "1"}, "1");
                            ASSERT_TRUE(waitFor([&] { return !list || !list->isVisible(); }, "the list hiding on 1"));
                            for (char c : std::string(".pro"))
                                QTest::keyClick(listWindow, c);
                            settle();
                            EXPECT_EQ(edit->text().toStdString(), (folder + "/w1.pro").toStdString())
                                << "the keys that reached the hidden list were lost";
                            xKeys({"key", "Return"}, "Enter");
                        };
                        command(&p.main(), {"mnu_main(3)", "mnu_aN_wrt"}, "mnu_aN_write(0)", {a});
                        EXPECT_EQ(p.state().runSettings.anOutputPath, p.file("w1.pro"));
                    }});
    list.push_back({"SIF list > Back > 7", kPlate, [](Program &p) {
                        std::unique_ptr<Boxes> before;
                        calculateSifList(p, [&](ui::FormShow &list) {
                            before = std::make_unique<Boxes>(p);
                            menu(&list, {"mnu_return"}, "mnu_back");
                        });
                        ASSERT_TRUE(before);
                        sevenAfter(p, *before, "the SIF list's Back");
                    }});
    list.push_back({"About > OK and 7 at once", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_about");
                        QPointer<QWidget> about = &p.forms().about();
                        const Boxes before(p);
                        QWidget *ok = about->findChild<QWidget *>("cmd_about");
                        ASSERT_TRUE(zemlo::testing::onScreen(ok, "a click"));
                        const QPoint g = ok->mapToGlobal(ok->rect().center());
                        xKeys({"mousemove", QString::number(g.x()), QString::number(g.y()), "click", "1", "type", "7"}, "ok 7");
                        waitFor([&] { return !about || !about->isVisible(); }, "About closing");
                        settle();
                        expectSame(before, Boxes(p), "About OK 7");
                    }});
    list.push_back({"Help > Contents > Close and 7 at once", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_hlp_cont");
                        QPointer<QWidget> help = platform::gui::HelpWindow::current();
                        ASSERT_TRUE(help && zemlo::testing::onScreen(help, "the help window"));
                        const Boxes before(p);
                        QWidget *ok = help->findChild<QWidget *>("cmd_help_close");
                        const QPoint g = ok->mapToGlobal(ok->rect().center());
                        xKeys({"mousemove", QString::number(g.x()), QString::number(g.y()), "click", "1", "type", "7"}, "ok 7");
                        waitFor([&] { return !help || !help->isVisible(); }, "help closing");
                        settle();
                        expectSame(before, Boxes(p), "help close 7");
                    }});
    list.push_back({"About > OK > 7", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_about");
                        QPointer<QWidget> about = &p.forms().about();
                        const Boxes before(p);
                        xClick(about->findChild<QWidget *>("cmd_about"));
                        waitFor([&] { return !about || !about->isVisible(); }, "About closing");
                        sevenAfter(p, before, "About's OK");
                    }});
    list.push_back({"Help > Contents > Close > 7", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_hlp_cont");
                        QPointer<QWidget> help = platform::gui::HelpWindow::current();
                        ASSERT_TRUE(help && zemlo::testing::onScreen(help, "the help window"));
                        const Boxes before(p);
                        xClick(help->findChild<QWidget *>("cmd_help_close"));
                        waitFor([&] { return !help || !help->isVisible(); }, "help closing");
                        sevenAfter(p, before, "the help window's Close");
                    }});
    // Under a window manager the panel's title-bar close asks whether to
    // keep a change: Enter, and a 7 typed at once.
    list.push_back({"Random-variable panel > another distribution, title-bar close > keep: Enter and 7 at once",
                    kProbabilistic,
                    [](Program &p) {
                        const Boxes before(p);
                        act([&] { click(control(p, "dN_distr", 0)); },
                            {modalWindow("form_show",
                                         [&](QWidget *w) {
                                             auto &s = static_cast<ui::FormShow &>(*w);
                                             const int option = s.chk_distr[2]->isChecked() ? 3 : 2;
                                             QRadioButton *b = s.chk_distr[static_cast<std::size_t>(option)];
                                             click(b, Qt::LeftButton, QPoint(8, b->height() / 2));
                                             settle();
                                             closeByTitleBar(w);
                                             waitFor([w] { return !w->isVisible(); }, "the panel closing");
                                         }),
                             keyed("Keep the changes to the distribution", {"key", "--delay", "0", "Return", "7"})});
                        settle();
                        expectSame(before, Boxes(p), "the panel's question answered by Enter");
                    },
                    false, true});
    // Values typed at once after a question is answered, 20 times each,
    // through the X server at full speed: the keys typed after Enter go to
    // the box's window before it closes, and reach C all the same.
    list.push_back({"C box clicked, abandon question: Enter, then C typed and Tab at once, 20 times", kWelded,
                    [](Program &p) {
                        // A try that fails ends the path: what it left would fail the tries after it.
                        for (int i = 1; i <= 20 && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            if (i > 1)
                                openJob(p, kWelded);
                            auto *c = qobject_cast<QLineEdit *>(control(p, "dNCt"));
                            act([&] { xClick(c); },
                                {keyed("abandon the data batch", QStringList{"key", "--delay", "0", "Return", "ctrl+a"} +
                                                                     keysOf("6.6E-9") + QStringList{"Tab"})});
                            waitFor([&] { return p.state().nominal.c == 6.6e-9; }, "C taken", 3000);
                            EXPECT_EQ(p.state().nominal.c, 6.6e-9) << "C shows " << c->text().toStdString();
                            // The Tab took the entry and went on to n.
                            EXPECT_EQ(p.main().focusWidget(), control(p, "dNnt"));
                        }
                    }});
    list.push_back({"C typed abc and Tab, refused: Enter, then C typed and Tab at once, 20 times", kPlate,
                    [](Program &p) {
                        auto *c = qobject_cast<QLineEdit *>(control(p, "dNCt"));
                        // A try that fails ends the path: what it left would fail the tries after it.
                        for (int i = 1; i <= 20 && !::testing::Test::HasFailure(); ++i) {
                            SCOPED_TRACE("try " + std::to_string(i));
                            const double wanted = (10 + i) * 1e-12;
                            const QString typed = QString::number(10 + i) + "E-12";
                            if (i == 1)
                                act([&] { xClick(c); });
                            act([&] { xKeys({"key", "--delay", "0", "ctrl+a", "a", "b", "c", "Tab"}, "abc"); },
                                {keyed("Sorry", QStringList{"key", "--delay", "0", "Return", "ctrl+a"} + keysOf(typed) +
                                                    QStringList{"Tab"})});
                            waitFor([&] { return std::abs(p.state().nominal.c - wanted) < 1e-18; }, "C taken", 3000);
                            EXPECT_NEAR(p.state().nominal.c, wanted, 1e-18) << "C shows " << c->text().toStdString();
                            act([&] { xClick(c); });
                        }
                        act([&] { xClick(control(p, "Pic_dN")); });
                    }});
    // Keys that the window system gave the box's window, read by the
    // program only after the box has closed (a loaded machine reading its
    // events late): sent to that window itself once it has closed.
    list.push_back({"C typed abc and Tab, refused: Enter; keys given to the closed box reach C", kPlate,
                    [](Program &p) {
                        auto *c = qobject_cast<QLineEdit *>(control(p, "dNCt"));
                        act([&] { xClick(c); });
                        QPointer<QWidget> box;
                        QString boxWindow;
                        Answer enter = keyed("Sorry", {"key", "Return"});
                        enter.answer = [&](QWidget *w) {
                            box = w;
                            boxWindow = QString::number(w->winId());
                            xKeys({"key", "Return"}, "Enter on the box");
                        };
                        act([&] { xKeys({"key", "--delay", "0", "ctrl+a", "a", "b", "c", "Tab"}, "abc"); }, {enter});
                        ASSERT_TRUE(waitFor([&] { return !box || !box->isVisible(); }, "the box closing"));
                        xKeys(QStringList{"key", "--window", boxWindow, "--delay", "0", "ctrl+a"} + keysOf("27E-12") +
                                  QStringList{"Tab"},
                              "keys sent to the closed box's window");
                        waitFor([&] { return std::abs(p.state().nominal.c - 27e-12) < 1e-18; }, "C taken", 3000);
                        EXPECT_NEAR(p.state().nominal.c, 27e-12, 1e-18) << "C shows " << c->text().toStdString();
                        EXPECT_EQ(p.main().focusWidget(), control(p, "dNnt"));
                    }});
    return list;
}

class KeyboardPaths : public ::testing::TestWithParam<Path> {};

TEST_P(KeyboardPaths, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paths, KeyboardPaths, ::testing::ValuesIn(keyboardPaths()), testName);

} // namespace

} // namespace zemlo::paths::keyboard
