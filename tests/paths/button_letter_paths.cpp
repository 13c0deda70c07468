// The window paths of a button pressed by its Alt+letter with keys typed at
// once after it, through the X server at full speed in one run of xdotool:
// the button takes effect at the press, so the keys after it go where its
// click leads (the main window once a frame of it or a modal view over it
// closes), none to the frame or window it closed. Each runs
// 20 times; a try that loses a key fails the path.
#include "paths/steps.h"
#include "paths/user.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zemlo::paths::buttonletters {

namespace {

using zemlo::testing::waitFor;

constexpr int kTries = 20;

// Keys sent through the X server at full speed (xdotool's key names), into
// whatever window holds the keyboard.
void xKeys(const QStringList &keys, const std::string &what)
{
    std::string error;
    if (!zemlo::testing::runXTool("xdotool", QStringList{"key", "--delay", "0"} + keys, nullptr, &error))
        ADD_FAILURE() << error << " (" << what << ")";
}

// The File menu of form_main, opened by keys typed after a button's
// Alt+letter, is up; closed again with Escape.
bool fileMenuOpened(Program &p, const std::string &what)
{
    QMenu *file = p.main().findChild<QMenu *>("mnu_main(0)");
    if (!file) {
        ADD_FAILURE() << "form_main has no File menu";
        return false;
    }
    const bool opened = waitFor([&] { return file->isVisible(); }, "Alt+F after " + what + " opening the File menu");
    if (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !file->isVisible(); }, "the File menu closing"));
    return opened;
}

// A frame of form_main closed by a button's Alt+letter.
struct FrameLetter {
    const char *words; // the path's words
    const char *job;
    std::function<void(Program &)> open;
    const char *frame;
    const char *letter; // xdotool's Alt+letter of the button
};

const std::vector<FrameLetter> &frameLetters()
{
    static const std::vector<FrameLetter> frames{
        {"Analysis > Define Problem...: Alt+O (OK)", kPlate,
         [](Program &p) { command(&p.main(), {"mnu_main(1)"}, "mnu_target"); }, "frm_analysis", "alt+o"},
        {"Analysis > Define Problem...: Alt+C (Cancel)", kPlate,
         [](Program &p) { command(&p.main(), {"mnu_main(1)"}, "mnu_target"); }, "frm_analysis", "alt+c"},
        {"Analysis > Geometry...: Alt+K (OK)", kPlate,
         [](Program &p) { command(&p.main(), {"mnu_main(1)"}, "mnu_geometry"); }, "frm_geometry", "alt+k"},
        {"Settings > Colors...: Alt+O (OK)", kPlate,
         [](Program &p) { command(&p.main(), {"mnu_main(2)"}, "mnu_settings"); }, "frm_settings", "alt+o"},
    };
    return frames;
}

// The frame opened, then its button's Alt+letter and Alt+F typed at once:
// the frame closes and the File menu of form_main opens.
void frameClosedByLetter(Program &p, const FrameLetter &f)
{
    QWidget *frame = control(p, f.frame);
    ASSERT_NE(frame, nullptr) << f.frame;
    for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("try " + std::to_string(i));
        ASSERT_TRUE(zemlo::testing::activate(&p.main(), "form_main"));
        f.open(p);
        ASSERT_TRUE(frame->isVisible()) << f.frame << " is not shown";
        ASSERT_TRUE(waitFor([&] { return holdsXKeyboard(&p.main()); }, "form_main holding the X keyboard"));
        const std::string what = std::string(f.letter) + " on " + f.frame;
        act([&] { xKeys({f.letter, "alt+f"}, what + " and Alt+F"); });
        EXPECT_TRUE(fileMenuOpened(p, what)) << "Alt+F typed at once after " << what << " was lost";
        EXPECT_FALSE(frame->isVisible()) << f.frame << " stays open after " << what;
        settle();
    }
}

std::vector<Path> buttonLetterPaths()
{
    std::vector<Path> list;
    for (const FrameLetter &f : frameLetters())
        list.push_back({keep(std::string(f.words) + " and Alt+F at once opens the File menu, 20 times"), f.job,
                        [&f](Program &p) { frameClosedByLetter(p, f); }});
    // A modal view of the second window closed by its button's Alt+letter:
    // the key typed at once after it reaches the main window.
    for (const char *letter : {"alt+o", "alt+c"})
        list.push_back({keep(std::string("Random-variable panel: ") + (letter[4] == 'o' ? "Alt+O (OK)" : "Alt+C (Cancel)") +
                             " and Alt+F at once opens form_main's File menu, 20 times"),
                        kProbabilistic, [letter](Program &p) {
                            for (int i = 1; i <= kTries && !::testing::Test::HasFailure(); ++i) {
                                SCOPED_TRACE("try " + std::to_string(i));
                                act([&] { click(control(p, "dN_distr", 0)); },
                                    {modalWindow("form_show", [&](QWidget *w) {
                                        auto &s = static_cast<ui::FormShow &>(*w);
                                        expectPanel(s);
                                        ASSERT_TRUE(waitFor([&] { return holdsXKeyboard(&s); },
                                                            "the panel holding the X keyboard"));
                                        xKeys({letter, "alt+f"}, std::string(letter) + " and Alt+F");
                                        waitFor([&] { return !s.isVisible(); }, std::string("the panel closing on ") + letter);
                                    })});
                                EXPECT_TRUE(fileMenuOpened(p, std::string("the panel's ") + letter))
                                    << "Alt+F typed at once after the panel's " << letter << " was lost";
                                settle();
                            }
                        }});
    return list;
}

class ButtonLetterPaths : public ::testing::TestWithParam<Path> {};

TEST_P(ButtonLetterPaths, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paths, ButtonLetterPaths, ::testing::ValuesIn(buttonLetterPaths()), testName);

} // namespace

} // namespace zemlo::paths::buttonletters
