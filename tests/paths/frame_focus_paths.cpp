// The window paths of the keys in a frame and after a refusal, typed through
// the X server at full speed into whatever window holds the keyboard: a
// frame keeps its keys (the Tab goes round it, no box behind it changes,
// the frame stays above the panes); a hidden menu answers no Alt+letter, so
// the C.O.V. typed on the random-variable panel is taken by its OK; Cancel
// on the panel's question leaves the user in the box they left; a refused
// box holds its text selected, so that the value typed at once after the
// message replaces it; Draw under the a-N list is offered after the panel
// drew its plot.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace zemlo::paths::frames {

namespace {

using zemlo::testing::waitFor;

QLineEdit *lineBox(Program &p, const char *name, int index = -1)
{
    return qobject_cast<QLineEdit *>(control(p, name, index));
}

void picture(const std::string &what)
{
    if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"); dir && *dir)
        zemlo::testing::savedScreen(what);
}

bool inside(const QWidget *frame, const QWidget *w) { return w && (w == frame || frame->isAncestorOf(w)); }

// The text of every box shown on form_main outside `frame`.
std::map<std::string, std::string> boxesOutside(Program &p, const QWidget *frame)
{
    std::map<std::string, std::string> texts;
    for (QLineEdit *e : p.main().findChildren<QLineEdit *>())
        if (e->isVisible() && !inside(frame, e))
            texts[e->objectName().toStdString()] = e->text().toStdString();
    return texts;
}

// `frame` lies above every pane of form_main: no shown sibling after it in
// the stacking order overlaps it.
void expectOnTop(Program &p, QWidget *frame, const std::string &what)
{
    QWidget *parent = frame->parentWidget();
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(frame) + 1; i < siblings.size(); ++i) {
        auto *w = qobject_cast<QWidget *>(siblings[i]);
        if (w && w->isVisible() && w->geometry().intersects(frame->geometry()))
            ADD_FAILURE() << w->objectName().toStdString() << " is drawn over " << what;
    }
    (void)p;
}

// `frame` as the screen shows it is the frame as it draws itself: no pane
// is drawn over any part of it (a pane painted over a frame it lies under
// hides the frame's buttons though the stacking order is right).
void expectDrawnWhole(QWidget *frame, const std::string &what)
{
    QScreen *screen = frame->screen();
    ASSERT_NE(screen, nullptr);
    const QPoint at = frame->mapToGlobal(QPoint(0, 0));
    const QImage shown = screen->grabWindow(0, at.x(), at.y(), frame->width(), frame->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), drawn.size()) << what;
    long differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != drawn.pixel(x, y);
    EXPECT_LT(differing, static_cast<long>(shown.width()) * shown.height() / 20)
        << differing << " pixels of " << what << " on the screen are not the frame's";
}

// A box of a modal window clicked into through the X server and its text
// selected, then `keys` typed at full speed: within the window's modal
// wait, where the next answer of the path's act() answers what the keys
// open.
void typeIntoModal(QLineEdit *box, const char *keys)
{
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(zemlo::testing::activate(box, "the window of " + box->objectName().toStdString()));
    click(box);
    settle();
    key(box, Qt::Key_A, Qt::ControlModifier);
    typeOnKeyboard(keys);
}

// A message box whose text holds `text`, answered on the keyboard once it
// holds it, with `keys` (xdotool's words) typed at once after, at full
// speed, as the fingers go on.
Answer answeredByKeys(const std::string &text, const char *keys)
{
    Answer a{"a message box \"" + text + "\" answered by " + keys,
             [text](QWidget *w) {
                 auto *box = qobject_cast<QMessageBox *>(w);
                 return box && box->text().contains(QString::fromStdString(text));
             },
             [keys](QWidget *) {
                 std::string error;
                 if (!zemlo::testing::runXTool("xdotool", QStringList{"key", "--delay", "0"} +
                                                              QString::fromLatin1(keys).split(' ', Qt::SkipEmptyParts),
                                               nullptr, &error))
                     ADD_FAILURE() << error << " (the keys " << keys << " at the message box)";
             }};
    a.needsKeyboard = true;
    return a;
}

// Tab after Tab (every third a Shift+Tab), each followed by `letter` where
// one is given, in the frame on top: after each the focus is in the frame,
// no box outside it has changed, and the frame is on top.
void tabsStayInFrame(Program &p, QWidget *frame, const std::string &what, int tabs, const char *letter)
{
    ASSERT_TRUE(frame && frame->isVisible()) << what << " is not shown";
    const auto before = boxesOutside(p, frame);
    const std::string subject = p.state().jobInfo.subject;
    ASSERT_TRUE(zemlo::testing::activate(&p.main(), "form_main"));
    for (int i = 1; i <= tabs && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE((i % 3 == 0 ? "Shift+Tab " : "Tab ") + std::to_string(i));
        const std::string keys = std::string(i % 3 == 0 ? "shift+Tab" : "Tab") + (letter ? std::string(" ") + letter : "");
        act([&] { typeOnKeyboard(keys.c_str()); });
        EXPECT_TRUE(inside(frame, p.main().focusWidget()))
            << "the Tab left " << what << " for "
            << (p.main().focusWidget() ? p.main().focusWidget()->objectName().toStdString() : "no control");
        EXPECT_EQ(boxesOutside(p, frame), before) << "a box behind " << what << " took the keys";
        expectOnTop(p, frame, what);
        expectDrawnWhole(frame, what);
    }
    EXPECT_EQ(p.state().jobInfo.subject, subject);
    picture(what + " after its Tabs");
}

} // namespace

std::vector<Path> frameFocusPaths()
{
    std::vector<Path> list;

    list.push_back({"Settings > Colors > Tab and a letter, 9 times: the focus stays in the frame, no box behind it "
                    "changes > Cancel",
                    kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(2)"}, "mnu_settings");
                        QWidget *frame = control(p, "frm_settings");
                        tabsStayInFrame(p, frame, "the Colors frame", 9, "q");
                        act([&] { click(control(p, "cmd_settings_cancel")); });
                        EXPECT_FALSE(frame->isVisible());
                    }});

    list.push_back({"Run > Calculate (MCS Options) > Tab and a letter, 12 times: the focus stays in the frame, no "
                    "box behind it changes, the frame stays above the panes > Cancel",
                    kProbabilistic, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        QWidget *frame = control(p, "Frm_MCS_opt");
                        const int stored = p.state().mcsOptions.sampleSize;
                        tabsStayInFrame(p, frame, "the MCS Options frame", 12, nullptr);
                        act([&] { click(control(p, "cmd_MCS_opt", 1)); });
                        EXPECT_FALSE(frame->isVisible());
                        EXPECT_EQ(p.state().mcsOptions.sampleSize, stored);
                    }});

    // A refused value: the box shows the stored value selected, and the
    // value typed at once after Enter on the message replaces it.
    list.push_back({"MCS Options: sample size 3, Alt+K: No<100; Return 250 Tab at once: 250 taken > Cancel",
                    kProbabilistic, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        QWidget *frame = control(p, "Frm_MCS_opt");
                        ASSERT_TRUE(frame && frame->isVisible()) << "no MCS Options";
                        QLineEdit *size = lineBox(p, "No_simult");
                        typeThroughX(size, "3 alt+k",
                                 {answeredByKeys("(No<100)", "Return 2 5 0 Tab")});
                        waitFor([&] { return p.state().mcsOptions.sampleSize == 250; }, "the sample size 250 taken",
                                3000);
                        EXPECT_EQ(p.state().mcsOptions.sampleSize, 250) << "the box shows " << size->text().toStdString();
                        EXPECT_EQ(size->text().toStdString(), "250");
                        EXPECT_TRUE(frame->isVisible()) << "a refused sample size ran";
                        act([&] { click(control(p, "cmd_MCS_opt", 1)); });
                        EXPECT_FALSE(frame->isVisible());
                    }});
    list.push_back({"Final crack 999, Tab: refused; Return 11 Tab at once: 11 taken", kPlate, [](Program &p) {
                        QLineEdit *final = lineBox(p, "Crack_aT", 1);
                        ASSERT_TRUE(final && final->isVisible()) << "no final crack box";
                        typeThroughX(final, "9 9 9 Tab", {answeredByKeys("a >", "Return 1 1 Tab")});
                        waitFor([&] { return std::abs(p.state().nominal.finalCrack - 11.0) < 1e-9; },
                                "the final crack 11 taken", 3000);
                        EXPECT_DOUBLE_EQ(p.state().nominal.finalCrack, 11.0)
                            << "the box shows " << final->text().toStdString();
                        act([&] { click(control(p, "Pic_dN")); });
                    }});

    // A hidden menu of form_show answers no Alt+letter: Alt+R, the letter
    // of its hidden a-N Result menu, leaves the C.O.V. being typed, and
    // Alt+O takes it.
    list.push_back({"Tag of C > panel > C.O.V. 0.38 typed, Alt+R, Alt+O at once: taken, tag {L38}", kProbabilistic,
                    [](Program &p) {
                        auto *tag = qobject_cast<QLabel *>(control(p, "dN_distr", 0));
                        ASSERT_NE(tag, nullptr);
                        ASSERT_EQ(tag->text().toStdString(), "{L20}") << "the job's C is no longer lognormal 20 %";
                        act([&] { click(tag); }, {modalWindow("form_show", [&p](QWidget *w) {
                                 auto &s = static_cast<ui::FormShow &>(*w);
                                 expectPanel(s);
                                 typeIntoModal(s.txt_distr[0], "0 period 3 8 alt+r alt+o");
                                 if (!waitFor([&s] { return !s.isVisible(); }, "the panel closing on Alt+O"))
                                     click(s.cmd_cancel);
                                 EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Alt+R opened a menu";
                             })});
                        EXPECT_NEAR(p.state().randomVars.cov[1], 0.38f, 1e-6f) << "the C.O.V. typed was dropped";
                        EXPECT_EQ(tag->text().toStdString(), "{L38}");
                    }});

    // Cancel on the question of the panel's Back leaves the user in the
    // C.O.V. box: the digit typed next goes there.
    list.push_back({"Tag of C > panel > C.O.V. 0.38 typed, Back: Keep the changes? Esc; 5 typed: in C.O.V. > "
                    "Cancel",
                    kProbabilistic, [](Program &p) {
                        act([&] { click(control(p, "dN_distr", 0)); }, {modalWindow("form_show", [&p](QWidget *w) {
                                 auto &s = static_cast<ui::FormShow &>(*w);
                                 expectPanel(s);
                                 typeIntoModal(s.txt_distr[0], "0 period 3 8");
                                 // The question is answered by the path's next answer.
                                 typeOnKeyboard("alt+b m");
                                 waitFor([&s] { return QApplication::activeModalWidget() == &s; },
                                         "the question answered");
                                 ASSERT_TRUE(s.isVisible() && s.frm_rand->isVisible()) << "the panel closed on Cancel";
                                 EXPECT_EQ(s.focusWidget(), s.txt_distr[0])
                                     << "Cancel left the focus in "
                                     << (s.focusWidget() ? s.focusWidget()->objectName().toStdString() : "no box");
                                 typeOnKeyboard("5");
                                 waitFor([&s] { return s.txt_distr[0]->text() == "0.385"; }, "the 5 in C.O.V.", 3000);
                                 EXPECT_EQ(s.txt_distr[0]->text().toStdString(), "0.385");
                                 click(s.cmd_cancel);
                             }),
                             answeredByKeys("Keep the changes", "Escape")});
                        EXPECT_NEAR(p.state().randomVars.cov[1], 0.2f, 1e-6f) << "Cancel kept a C.O.V.";
                    }});

    return list;
}

namespace {

class FrameFocusPaths : public ::testing::TestWithParam<Path> {};

TEST_P(FrameFocusPaths, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paths, FrameFocusPaths, ::testing::ValuesIn(frameFocusPaths()), testName);

} // namespace

} // namespace zemlo::paths::frames
