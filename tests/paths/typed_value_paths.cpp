// The window paths of what the user types: the value a box shows is the
// value that runs. A value typed right after a question (the database
// material's "abandon the data batch?"), a value typed back to what the box
// showed a moment before, and a key pressed by chance after the main window
// comes back from a view, a window or a frame. Taken in the real program on
// a real X server as the suite's other paths are (see window_paths.cpp and
// user.h): the keys go to the window as a keyboard's do, to wherever the
// focus is, and nothing gives the main window the keyboard that a user's
// typing would not.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include "platform/gui/controls.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <unistd.h>

namespace zemlo::paths::typed {

namespace {

constexpr const char *kPlateJob = "plate_surface_crack.prs";
constexpr const char *kWeldedJob = "welded_joint_spectrum.prs";
constexpr const char *kMcsJob = "probabilistic_plate.prs";

// The whole screen as a picture, where ZEMLO_SCREENSHOT_DIR asks for them.
void picture(const std::string &what)
{
    if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"); dir && *dir)
        zemlo::testing::savedScreen(what);
}

QLineEdit *lineBox(Program &p, const char *name, int index = -1)
{
    return qobject_cast<QLineEdit *>(p.main().control(name, index));
}

// Keys delivered to `window` as the X server delivers them to the window
// that holds its keyboard, whichever the program takes to be active.
void keysTo(QWidget *window, const std::string &text)
{
    for (char c : text)
        QTest::keyClick(window->windowHandle(), c);
    settle();
}

// Keys typed on the keyboard into whatever has the focus of `window`, once
// the window holds the keyboard (a key typed before goes elsewhere).
void typeKeys(QWidget *window, const std::string &text)
{
    if (!zemlo::testing::waitFor([window] { return window && window->isActiveWindow(); },
                                 "the keyboard in " + window->objectName().toStdString() + " before typing"))
        return;
    keysTo(window, text);
}

// A box clicked into, its text selected and replaced by typing, then Tab:
// the answers are given to the questions that the click or the Tab asks.
// The click gives its window the keyboard first, as a click through the
// window system does; what comes after the click (a question, the keys)
// gets nothing more than a user gives it.
void enter(QLineEdit *box, const std::string &text, std::vector<Answer> onClick = {}, std::vector<Answer> onTab = {})
{
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(zemlo::testing::activate(box, "the window of " + box->objectName().toStdString()));
    act([&] { click(box); }, std::move(onClick));
    key(box, Qt::Key_A, Qt::ControlModifier);
    typeKeys(box->window(), text);
    act([&] { key(box, Qt::Key_Tab); }, std::move(onTab));
    settle();
}

// The life of Run > Calculate as the result line shows it, the last box
// left by a click on the da/dN picture (a Tab takes the focus on to the next
// box, whose editing holds the Run menu).
std::string calculatedLife(Program &p, std::vector<Answer> answers = {})
{
    act([&] { click(p.main().control("Pic_dN")); });
    QAction *run = p.main().findChild<QAction *>("mnu_main(3)");
    EXPECT_TRUE(run && run->isEnabled()) << "Run is not back once the boxes were left";
    command(&p.main(), {"mnu_main(3)"}, "mnu_calculate", std::move(answers));
    if (p.forms().showLoaded() && p.show().isVisible())
        back(p);
    auto *result = qobject_cast<QLabel *>(p.main().control("Result"));
    EXPECT_TRUE(result && result->isVisible()) << "no result line";
    return result ? result->text().toStdString() : std::string();
}

// Settings > Units > SI or US, where the other is chosen.
void useUnits(Program &p, bool us)
{
    if ((p.state().units.system == model::UnitSystem::US) != us)
        command(&p.main(), {"mnu_main(2)", "mnu_UN"}, us ? "mnu_units(1)" : "mnu_units(0)");
}

// The run of the welded job with C 6.6E-9 and n 2.25 (SI) ends within a
// few blocks of its spectrum: crack increments say so before they run. (In
// US units the same number is another C, of a long life.)
std::vector<Answer> pairRunAnswers(bool us)
{
    if (us)
        return {};
    return {message("Use \"Cyc. by Cyc.\" for this problem.")};
}

// C and n of the welded job's database steel typed as a published pair (C
// 6.6E-9 in the units shown, n 2.25) right after the question that the
// first click into a fatigue box asks, n first: the life it runs.
std::string pairNFirst(Program &p, bool us)
{
    useUnits(p, us);
    QLineEdit *c = lineBox(p, "dNCt"), *n = lineBox(p, "dNnt");
    enter(n, "2.25", {message("abandon the data batch", "Yes")});
    enter(c, "6.6E-9");
    return calculatedLife(p, pairRunAnswers(us));
}

// The same pair C first: C is taken by its Tab and stored as typed (in US
// units the number typed stands for C at the n typed after it).
std::string pairCFirst(Program &p, bool us)
{
    useUnits(p, us);
    const model::ProgramState &s = p.state();
    QLineEdit *c = lineBox(p, "dNCt"), *n = lineBox(p, "dNnt");
    enter(c, "6.6E-9", {message("abandon the data batch", "Yes")});
    // Taken by the Tab (at the database steel's n, 3).
    const auto factorAt = [&s, us](double nn) {
        return us ? std::pow(s.units.sifFactor, -nn) * s.units.lengthFactor * 1000.0 : 1.0;
    };
    EXPECT_NEAR(s.nominal.c, 6.6e-9 / factorAt(3.0), 1e-6 * 6.6e-9 / factorAt(3.0))
        << "the C typed after the question was not taken by its Tab";
    picture("C typed after the question");
    enter(n, "2.25");
    const double wanted = 6.6e-9 / factorAt(2.25);
    EXPECT_NEAR(s.nominal.c, wanted, 1e-6 * wanted) << "the C typed after the question is not the C stored";
    EXPECT_FLOAT_EQ(s.nominal.n, 2.25f);
    return calculatedLife(p, pairRunAnswers(us));
}

// What a key typed by chance could change: every box of form_main, and the
// stored values behind the boxes.
struct Typed {
    std::map<std::string, QString> texts;
    double c;
    float n, kc, kth, e, r;
    double ai;

    explicit Typed(Program &p)
    {
        // The boxes of form_main itself: a dialog it owns (kept a moment
        // after it closes) has boxes of its own that come and go.
        for (QLineEdit *e : p.main().findChildren<QLineEdit *>())
            if (e->window() == &p.main())
                texts[e->objectName().toStdString() + "/" + std::to_string(reinterpret_cast<quintptr>(e))] = e->text();
        const model::ProgramState &s = p.state();
        c = s.nominal.c, n = s.nominal.n, kc = s.nominal.kc, kth = s.nominal.kth;
        e = s.materialData.youngsModulus, r = s.materialData.stressRatio, ai = s.nominal.initialCrack;
    }
};

// Back at form_main (given the keyboard as the window manager or a click on
// its title gives it): the focus is on no box, Run is enabled, and a key
// typed by chance, then a click on the panel, changes no box and no value.
void expectStrayKeyChangesNothing(Program &p, const std::string &after)
{
    SCOPED_TRACE(after);
    settle();
    ASSERT_TRUE(p.main().isVisible()) << "form_main is not back after " << after;
    ASSERT_TRUE(zemlo::testing::activate(&p.main(), "form_main after " + after));
    settle();
    QWidget *f = p.main().focusWidget();
    const std::string at = f ? f->objectName().toStdString() : "(none)";
    EXPECT_EQ(qobject_cast<QLineEdit *>(f), nullptr) << "the focus is in the box " << at << " after " << after;
    QAction *run = p.main().findChild<QAction *>("mnu_main(3)");
    EXPECT_TRUE(run && run->isEnabled()) << "Run is disabled after " << after << " (focus in " << at << ")";
    const Typed before(p);
    act([&] { typeKeys(&p.main(), "7"); });
    picture("a key after " + after);
    act([&] { click(p.main().control("pic_DBox")); });
    const Typed now(p);
    for (const auto &[name, text] : before.texts)
        EXPECT_EQ(now.texts.at(name).toStdString(), text.toStdString())
            << "a key typed after " << after << " changed " << name.substr(0, name.find('/'));
    EXPECT_EQ(now.c, before.c);
    EXPECT_EQ(now.n, before.n);
    EXPECT_EQ(now.kc, before.kc);
    EXPECT_EQ(now.kth, before.kth);
    EXPECT_EQ(now.e, before.e);
    EXPECT_EQ(now.r, before.r);
    EXPECT_EQ(now.ai, before.ai);
}

// The a-N view's way there: the C box left by a click on the da/dN picture,
// which has the focus when the view hides the panes.
void intoCThenPicture(Program &p)
{
    ASSERT_TRUE(zemlo::testing::activate(&p.main(), "form_main"));
    act([&] { click(lineBox(p, "dNCt")); });
    act([&] { click(p.main().control("Pic_dN")); });
    QAction *run = p.main().findChild<QAction *>("mnu_main(3)");
    ASSERT_TRUE(run && run->isEnabled()) << "Run is not back after the C box was left";
}

// A box clicked into and its text replaced by typing, left with no Tab
// and no click: the entry is still being edited.
void typeWithoutLeaving(QLineEdit *box, const std::string &text)
{
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(zemlo::testing::activate(box, "the window of " + box->objectName().toStdString()));
    act([&] { click(box); });
    key(box, Qt::Key_A, Qt::ControlModifier);
    typeKeys(box->window(), text);
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString() << " lost the focus while typed into";
}

// The box's text as a number.
double shownNumber(const QLineEdit *box) { return box ? box->text().trimmed().toDouble() : -1.0; }

// Whether a box shows the colours of an entry being edited: magenta text,
// (255, 0, 255) or the miscellanea's darker (192, 0, 192).
bool inEditingColours(const QLineEdit *box)
{
    if (!box)
        return false;
    const QColor text = box->palette().color(QPalette::Text);
    return text.green() == 0 && text.red() == text.blue() && text.red() >= 192;
}

// No box of form_main shows the editing colours, and none holds the focus.
void expectNoBoxEdited(Program &p, const std::string &after)
{
    for (QLineEdit *e : p.main().findChildren<QLineEdit *>())
        EXPECT_FALSE(e->isVisible() && inEditingColours(e))
            << e->objectName().toStdString() << " is in the editing colours after " << after;
    QWidget *f = p.main().focusWidget();
    EXPECT_EQ(qobject_cast<QLineEdit *>(f), nullptr)
        << "the focus is in " << (f ? f->objectName().toStdString() : "") << " after " << after;
}

// The window that holds the keyboard, as the X server gives it (no click
// and no request of the test: what the program itself asks for), within
// the suite's wait.
void expectKeyboardIn(QWidget *window, const std::string &after)
{
    const bool has = zemlo::testing::waitFor([window] { return QApplication::activeWindow() == window; },
                                             window->objectName().toStdString() + " taking the keyboard after " + after);
    EXPECT_TRUE(has) << "the keyboard is in "
                     << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                                      : std::string("no window of the program"))
                     << " after " << after;
}

// A run that writes the a-N file that Result > Open File... opens, the
// main window back from whatever the run showed.
void runWritingAnFile(Program &p)
{
    command(&p.main(), {"mnu_main(3)", "mnu_aN_wrt"}, "mnu_aN_write(0)", {chooseFile(p.file("run.pro"))});
    command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
    ASSERT_TRUE(std::filesystem::exists(p.file("run.pro"))) << "the run wrote no a-N file";
    if (p.forms().showLoaded() && p.show().isVisible())
        back(p);
}

std::vector<Path> typedPaths()
{
    std::vector<Path> list;
    for (bool us : {false, true}) {
        list.push_back({us ? "Units US: C typed first after the abandon question, then n; n first, then C: same life"
                           : "C typed first after the abandon question, then n; n first, then C: same life",
                        kWeldedJob, [us](Program &p) {
                            const std::string cFirst = pairCFirst(p, us);
                            // The job again, its database material back.
                            openJob(p, kWeldedJob);
                            settle();
                            ASSERT_NE(p.state().materialData.source, model::DataSource::Keyboard);
                            const std::string nFirst = pairNFirst(p, us);
                            EXPECT_FALSE(cFirst.empty());
                            EXPECT_EQ(cFirst, nFirst) << "the order of C and n changes the life";
                        }});
    }

    // Focus after a view of the second window and after the Monte Carlo
    // page goes back: no box, and a stray key changes nothing.
    list.push_back({"C box, da/dN picture, a-N view > Back > key 7", kPlateJob, [](Program &p) {
                        intoCThenPicture(p);
                        openAnView(p);
                        back(p);
                        expectStrayKeyChangesNothing(p, "the a-N view's Back");
                    }});
    list.push_back({"Monte Carlo page > Back > key 7", kMcsJob, [](Program &p) {
                        intoCThenPicture(p);
                        openMcsPage(p);
                        back(p);
                        expectStrayKeyChangesNothing(p, "the Monte Carlo page's Back");
                    }});
    for (int how = 0; how < 3; ++how) {
        const char *words[] = {"title-bar close", "Alt+F4", "minimise, restore, Back"};
        list.push_back({how == 0   ? "Monte Carlo page > title-bar close > key 7"
                        : how == 1 ? "Monte Carlo page > Alt+F4 > key 7"
                                   : "Monte Carlo page > minimise, restore, Back > key 7",
                        kMcsJob,
                        [how, words](Program &p) {
                            intoCThenPicture(p);
                            openMcsPage(p);
                            QPointer<QWidget> page = &p.show();
                            if (how == 0)
                                act([&] { closeByTitleBar(page); });
                            else if (how == 1)
                                act([&] { altF4(page); });
                            else {
                                askMinimise(page); // the page comes back by itself
                                back(p);
                            }
                            QDeadlineTimer deadline(zemlo::testing::kWaitMs);
                            while (page && page->isVisible() && !deadline.hasExpired())
                                zemlo::testing::pause(20);
                            ASSERT_FALSE(page && page->isVisible()) << "the page stays after " << words[how];
                            expectStrayKeyChangesNothing(p, std::string("the Monte Carlo page's ") + words[how]);
                        },
                        false, true});
    }
    list.push_back({"C box, da/dN picture, a-N view > title-bar close > key 7", kPlateJob,
                    [](Program &p) {
                        intoCThenPicture(p);
                        openAnView(p);
                        QPointer<QWidget> view = &p.show();
                        act([&] { closeByTitleBar(view); });
                        QDeadlineTimer deadline(zemlo::testing::kWaitMs);
                        while (view && view->isVisible() && !deadline.hasExpired())
                            zemlo::testing::pause(20);
                        expectStrayKeyChangesNothing(p, "the a-N view's title-bar close");
                    },
                    false, true});

    // An entry typed but not left when a command gives the main window way
    // is checked first, as leaving its box would check it.
    struct Pending {
        const char *box;
        const char *typed;
        double stored;
    };
    for (const Pending &b : {Pending{"dNCt", "9.9E-12", 9.9e-12}, Pending{"dNnt", "3.5", 3.5}}) {
        list.push_back({keep(std::string(b.box) + " typed " + b.typed + " without Tab > a-N view > Back: taken, Run back"),
                        kPlateJob, [b](Program &p) {
                            runWritingAnFile(p);
                            QLineEdit *box = lineBox(p, b.box);
                            typeWithoutLeaving(box, b.typed);
                            command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {chooseFile(p.file("run.pro"))});
                            ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no a-N view";
                            const model::ProgramState &s = p.state();
                            const double stored = std::string(b.box) == "dNCt" ? s.nominal.c : s.nominal.n;
                            EXPECT_NEAR(stored, b.stored, 1e-6 * b.stored) << "the typed entry was not taken";
                            back(p);
                            EXPECT_NEAR(shownNumber(box), stored, 1e-3 * stored) << "the box does not show what is stored";
                            expectNoBoxEdited(p, "Back");
                            expectStrayKeyChangesNothing(p, "the a-N view's Back after an entry not left");
                            EXPECT_NEAR(shownNumber(box), stored, 1e-3 * stored);
                        }});
    }
    list.push_back({"C typed 1E-3 without Tab > Result > Open File: refused, no view", kPlateJob, [](Program &p) {
                        runWritingAnFile(p);
                        const double before = p.state().nominal.c;
                        QLineEdit *c = lineBox(p, "dNCt");
                        typeWithoutLeaving(c, "1E-3");
                        command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {message("Sorry, Data Incorrect!", "OK")});
                        settle();
                        EXPECT_FALSE(p.forms().showLoaded() && p.show().isVisible()) << "the view opened past a refused C";
                        EXPECT_EQ(p.state().nominal.c, before);
                        EXPECT_TRUE(p.main().isVisible());
                        EXPECT_EQ(p.main().focusWidget(), c) << "the refused box does not keep the focus";
                        // As after a refusal on Tab: the box keeps what was
                        // typed, to be put right.
                        key(c, Qt::Key_A, Qt::ControlModifier);
                        typeKeys(&p.main(), "8.0E-12");
                        act([&] { key(c, Qt::Key_Tab); });
                        EXPECT_NEAR(p.state().nominal.c, 8.0e-12, 1e-18) << "the C put right was not taken";
                    }});
    list.push_back({"ai typed 3.0 without Tab > File > Save: the job holds 3.0", kPlateJob, [](Program &p) {
                        QLineEdit *ai = lineBox(p, "Crack_aT", 0);
                        typeWithoutLeaving(ai, "3.0");
                        command(&p.main(), {"mnu_main(0)"}, "mnu_start(1)", {chooseFile(p.file("saved.prs"))});
                        EXPECT_NEAR(p.state().nominal.initialCrack, 3.0, 1e-6) << "the ai typed was not taken";
                        expectNoBoxEdited(p, "File > Save");
                        // The job saved opens with the ai typed.
                        openJob(p, kPlateJob);
                        openJob(p, "saved.prs");
                        EXPECT_NEAR(p.state().nominal.initialCrack, 3.0, 1e-6) << "the saved job does not hold the ai typed";
                    }});
    // After a run the final box shows the final crack that the program
    // keeps (the crack reached is the run's, on the result line): the one
    // that Settings > Units converts and File > Save writes.
    list.push_back({"KIc 25, Run > Calculate, Settings > Units > US, File > Save: af shows the final crack kept", kPlateJob,
                    [](Program &p) {
                        QLineEdit *af = lineBox(p, "Crack_aT", 1);
                        ASSERT_NE(af, nullptr);
                        // A low fracture toughness: the crack breaks before the final crack.
                        enter(lineBox(p, "dNKct"), "25");
                        const double kept = p.state().crack.finalDepth;
                        calculatedLife(p);
                        ASSERT_GT(std::abs(p.state().crack.depth - kept), 5e-4)
                            << "the run stopped on the final crack itself";
                        EXPECT_NEAR(shownNumber(af), kept, 1e-5 * kept)
                            << "af shows " << af->text().toStdString() << " after the run, the program keeps " << kept;
                        useUnits(p, true);
                        EXPECT_NEAR(shownNumber(af) * 25.4, kept, 0.02)
                            << "af shows " << af->text().toStdString() << " in US units";
                        command(&p.main(), {"mnu_main(0)"}, "mnu_start(1)", {chooseFile(p.file("run.prs"))});
                        openJob(p, kPlateJob);
                        openJob(p, "run.prs");
                        ASSERT_EQ(p.state().units.system, model::UnitSystem::US);
                        EXPECT_NEAR(p.state().crack.finalDepth, kept, 1e-5 * kept);
                        EXPECT_NEAR(shownNumber(af) * 25.4, kept, 0.02);
                    }});
    // File > Open of another job over an entry not left: the entry is
    // checked first, then every box shows the job opened, in its normal
    // colours, and no box keeps the focus.
    list.push_back({"ai typed 3.0 without Tab > File > Open (welded job): no box in the editing colours", kPlateJob,
                    [](Program &p) {
                        QLineEdit *ai = lineBox(p, "Crack_aT", 0);
                        typeWithoutLeaving(ai, "3.0");
                        settle();
                        ASSERT_TRUE(inEditingColours(ai))
                            << "ai is not in the editing colours while typed into (text "
                            << ai->palette().color(QPalette::Text).name().toStdString() << ")";
                        openJob(p, kWeldedJob);
                        settle();
                        EXPECT_NEAR(shownNumber(ai), p.state().nominal.initialCrack,
                                    1e-3 * p.state().nominal.initialCrack)
                            << "ai does not show the job opened";
                        expectNoBoxEdited(p, "File > Open");
                        expectStrayKeyChangesNothing(p, "File > Open over an entry not left");
                    }});
    // A click on a label, which takes no focus, acts on the boxes as a
    // command does: the entry being edited is taken first.
    list.push_back({"C typed 9.9E-12 without Tab > click on the range caption: C taken", kPlateJob, [](Program &p) {
                        QLineEdit *c = lineBox(p, "dNCt");
                        QWidget *caption = p.main().control("SSrng", 0);
                        ASSERT_TRUE(caption && caption->isVisible()) << "no range caption";
                        typeWithoutLeaving(c, "9.9E-12");
                        act([&] { click(caption); });
                        EXPECT_NEAR(p.state().nominal.c, 9.9e-12, 1e-18) << "the C typed was left unchecked";
                        expectNoBoxEdited(p, "a click on the range caption");
                    }});
    // Settings > Units takes the entry typed in the units it was typed in.
    list.push_back({"C 1.0E-11 and range 120 typed without Tab > Settings > Units > US: both taken", kPlateJob,
                    [](Program &p) {
                        QLineEdit *c = lineBox(p, "dNCt");
                        typeWithoutLeaving(c, "1.0E-11");
                        useUnits(p, true);
                        EXPECT_NEAR(p.state().nominal.c, 1.0e-11, 1e-17) << "the C typed was dropped by the switch";
                        expectNoBoxEdited(p, "Settings > Units > US");
                        useUnits(p, false);
                        QLineEdit *range = lineBox(p, "SSmaxt", 0);
                        ASSERT_TRUE(range && range->isVisible()) << "no range box";
                        const model::LoadingData &ld = p.state().loadingData;
                        ASSERT_NE(ld.constantRange / ld.stressDefinition, 120.0f) << "the job's range is already 120";
                        typeWithoutLeaving(range, "120");
                        useUnits(p, true);
                        EXPECT_NEAR(ld.constantRange / ld.stressDefinition, 120.0, 1e-3)
                            << "the range typed was dropped by the switch";
                        EXPECT_NEAR(shownNumber(range), 120.0 * p.state().units.stressFactor, 0.01)
                            << "the box does not show the range typed, in ksi";
                        expectNoBoxEdited(p, "Settings > Units > US");
                    }});
    // The keyboard comes back to the window returned to, with or without a
    // window manager: keys after Back reach a box only through its GotFocus.
    list.push_back({"a-N view: the view, then form_main after Back, take the keyboard; Tab runs GotFocus", kPlateJob,
                    [](Program &p) {
                        runWritingAnFile(p);
                        intoCThenPicture(p);
                        command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {chooseFile(p.file("run.pro"))});
                        ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no a-N view";
                        expectKeyboardIn(&p.show(), "the a-N view opened");
                        back(p);
                        expectKeyboardIn(&p.main(), "the a-N view's Back");
                        ASSERT_FALSE(qobject_cast<QLineEdit *>(p.main().focusWidget())) << "the focus is in a box";
                        const double c = p.state().nominal.c;
                        const float n = p.state().nominal.n;
                        for (int i = 0; i < 2; ++i) {
                            act([&] { key(&p.main(), Qt::Key_Tab); });
                            settle();
                            QWidget *f = p.main().focusWidget();
                            EXPECT_FALSE(platform::gui::gotFocusPending(f))
                                << "Tab took the focus to " << (f ? f->objectName().toStdString() : "") << " unseen";
                        }
                        act([&] { click(p.main().control("pic_DBox")); });
                        EXPECT_EQ(p.state().nominal.c, c);
                        EXPECT_EQ(p.state().nominal.n, n);
                    }});

    // A window that shows takes the keyboard, and the window under it or
    // hidden behind it takes none: keys typed without a click reach no box
    // of form_main, and no box of it is left in the editing colours.
    list.push_back({"SIF list > keys Tab Tab Tab Tab 5 Tab 7 Tab without a click > Back: form_main unchanged, Run back",
                    kPlateJob, [](Program &p) {
                        std::unique_ptr<Typed> before;
                        calculateSifList(p, [&p, &before](ui::FormShow &list) {
                            before = std::make_unique<Typed>(p);
                            expectKeyboardIn(&list, "the SIF list opened");
                            typeOnKeyboard("Tab Tab Tab Tab 5 Tab 7 Tab 7 Tab");
                            picture("keys typed over the SIF list");
                            EXPECT_TRUE(list.isVisible()) << "the SIF list went with the keys";
                            menu(&list, {"mnu_return"}, "mnu_back");
                        });
                        ASSERT_TRUE(before);
                        settle();
                        const Typed now(p);
                        for (const auto &[name, text] : before->texts)
                            EXPECT_EQ(now.texts.at(name).toStdString(), text.toStdString())
                                << "a key typed over the SIF list changed " << name.substr(0, name.find('/'));
                        EXPECT_EQ(now.ai, before->ai) << "the initial crack took a key typed over the SIF list";
                        expectNoBoxEdited(p, "the SIF list's Back");
                        expectStrayKeyChangesNothing(p, "the SIF list's Back");
                    }});
    // The main window waits hidden while a view is shown: mapped on the
    // screen by another program and given the keyboard, it takes no key,
    // click or menu, and none of its boxes changes.
    list.push_back({"a-N view > form_main mapped by a desktop tool > keys 5 Tab 9, a click on its menu: nothing reaches it",
                    kPlateJob, [](Program &p) {
                        openAnView(p);
                        QWidget *main = &p.main();
                        ASSERT_FALSE(main->isVisible());
                        const Typed before(p);
                        mapHidden(main);
                        focusHidden(main);
                        typeOnKeyboard("5 Tab 9 Tab");
                        // As the X server delivers keys to the window that holds its
                        // keyboard, whichever it is.
                        keysTo(main, "5\t9\t");
                        if (QMenuBar *bar = p.main().menuBar(); bar) {
                            QMenu *file = p.main().findChild<QMenu *>("mnu_main(0)");
                            ASSERT_NE(file, nullptr);
                            QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {},
                                              bar->mapTo(main, bar->actionGeometry(file->menuAction()).center()));
                            settle();
                            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu of the hidden form_main opened";
                            if (QWidget *popup = QApplication::activePopupWidget())
                                QTest::keyClick(popup, Qt::Key_Escape);
                        }
                        picture("form_main mapped behind the a-N view");
                        unmapHidden(main);
                        EXPECT_TRUE(p.show().isVisible()) << "the a-N view went";
                        const Typed now(p);
                        for (const auto &[name, text] : before.texts)
                            EXPECT_EQ(now.texts.at(name).toStdString(), text.toStdString())
                                << "a key reached " << name.substr(0, name.find('/')) << " of the hidden form_main";
                        EXPECT_EQ(now.n, before.n);
                        EXPECT_EQ(now.r, before.r);
                        EXPECT_EQ(now.ai, before.ai);
                        back(p);
                        expectNoBoxEdited(p, "the a-N view's Back");
                        expectStrayKeyChangesNothing(p, "the a-N view's Back after form_main was mapped");
                    }});

    // The geometry view's OK by its Alt+letter takes the dimension being
    // typed, as a click on OK does.
    list.push_back({"Geometry... > Show > W typed 1.5 times without Tab, Alt+O: W taken", kPlateJob, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                        const model::ProgramState &s = p.state();
                        const int cls = s.displayGeometry.componentClass;
                        const double wanted = std::round(1.5 * s.dimensions.width[cls]);
                        act([&] { click(p.main().control("cmd_geom_show")); },
                            {modalWindow("form_show", [&p, wanted](QWidget *w) {
                                auto &view = static_cast<ui::FormShow &>(*w);
                                expectModalOver(&view, &p.main());
                                QLineEdit *width = view.txt_geom[0];
                                ASSERT_TRUE(width->isVisible()) << "no W box";
                                ASSERT_TRUE(zemlo::testing::activate(width, "the geometry view"));
                                click(width);
                                key(width, Qt::Key_A, Qt::ControlModifier);
                                typeKeys(&view, std::to_string(static_cast<int>(wanted)));
                                ASSERT_TRUE(width->hasFocus());
                                QTest::keyClick(view.windowHandle(), Qt::Key_O, Qt::AltModifier);
                                if (!zemlo::testing::waitFor([&view] { return !view.isVisible(); },
                                                             "the geometry view closing on Alt+O"))
                                    click(view.cmd_cancel);
                            })});
                        EXPECT_NEAR(s.dimensions.width[cls], wanted, 1e-3) << "the W typed was dropped by Alt+O";
                        if (p.main().control("frm_geometry")->isVisible())
                            act([&] { click(p.main().control("cmd_geom_cancel")); });
                    }});

    list.push_back({"Help > Contents, the help window in use > Close: form_main takes the keyboard", kPlateJob,
                    [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_hlp_cont");
                        QPointer<QWidget> help = platform::gui::HelpWindow::current();
                        ASSERT_NE(help, nullptr) << "no help window";
                        ASSERT_TRUE(zemlo::testing::activate(help, "the help window"));
                        act([&] { click(help->findChild<QPushButton *>("cmd_help_close")); });
                        ASSERT_TRUE(zemlo::testing::waitFor([&help] { return !help || !help->isVisible(); },
                                                            "the help window closing"));
                        expectKeyboardIn(&p.main(), "the help window's Close");
                    }});

    // A value typed back to what the box showed a moment before is taken.
    list.push_back({"n box 3.2 > Tab, 3.0 > Tab: n is 3.0", kPlateJob, [](Program &p) {
                        QLineEdit *n = lineBox(p, "dNnt");
                        ASSERT_TRUE(zemlo::testing::activate(&p.main(), "form_main"));
                        enter(n, "3.2");
                        ASSERT_FLOAT_EQ(p.state().nominal.n, 3.2f);
                        enter(n, "3.0");
                        EXPECT_FLOAT_EQ(p.state().nominal.n, 3.0f) << "the n typed back to 3.0 was not taken";
                        EXPECT_EQ(n->text().toStdString(), "3.0");
                    }});
    list.push_back({"Table editor: No of Points 12 > Tab, 2 > Tab > delete Yes, Back > keep Yes: two points",
                    kPlateJob, [](Program &p) {
                        openTableEditor(p);
                        const int before = p.state().tableEditor.count;
                        ASSERT_EQ(before, 2);
                        auto *points = p.show().txt_points;
                        enter(points, "12");
                        ASSERT_EQ(p.state().tableEditor.count, 12);
                        enter(points, "2", {}, {message("Delete the last 10 data points?", "Yes")});
                        EXPECT_EQ(p.state().tableEditor.count, 2) << "the editor keeps 12 points";
                        EXPECT_EQ(points->text().toStdString(), "2");
                        command(&p.show(), {"mnu_return"}, "mnu_back",
                                {message("Keep the changes to the current Crack Loading?", "Yes")});
                        EXPECT_EQ(p.state().crackLoading.count, 2) << "the crack loading keeps 12 points";
                        if (p.main().control("frm_data_serv")->isVisible())
                            act([&] { click(p.main().control("cmd_data_cancel")); });
                    }});
    return list;
}

class TypedValuePaths : public ::testing::TestWithParam<Path> {};

TEST_P(TypedValuePaths, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paths, TypedValuePaths, ::testing::ValuesIn(typedPaths()), testName);

} // namespace

} // namespace zemlo::paths::typed
