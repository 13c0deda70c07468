// The window paths of a box after a refusal of what is no number the box
// can hold ("inf", "nan", "1e999", "-inf" typed into C): the refusal's
// message closed by Enter, Esc or (with a window manager) Alt+F4, the box
// takes the keys typed next, and the value they make is the one stored. All
// keys go through the X server as a keyboard's do, at full speed.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include <QLineEdit>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zemlo::paths {

namespace {

// The refusal's message, closed by `how` (xdotool's words, or "alt+F4"
// through the window manager) once it holds the keyboard.
Answer refusalClosedBy(const std::string &how)
{
    Answer a = message("Sorry, Data Incorrect!");
    a.answer = [how](QWidget *w) {
        if (how == "alt+F4")
            altF4(w);
        else
            typeOnKeyboard(how.c_str());
    };
    return a;
}

} // namespace

void refusalKeyPaths(std::vector<Path> &list)
{
    struct Typed {
        const char *words; // as the user reads them
        const char *keys;  // xdotool's words
    };
    static const Typed typed[] = {
        {"inf", "i n f"}, {"nan", "n a n"}, {"1e999", "1 e 9 9 9"}, {"minus inf", "minus i n f"}};
    struct Way {
        const char *words;
        const char *keys;
        bool needsWindowManager;
    };
    static const Way ways[] = {{"Enter", "Return", false}, {"Esc", "Escape", false}, {"Alt+F4", "alt+F4", true}};
    for (const Typed &t : typed)
        for (const Way &w : ways) {
            Path path{keep(std::string("C typed ") + t.words + ", Tab: refused, the message closed by " + w.words +
                           "; BackSpace, 5.5e-12, Tab: taken"),
                      kPlate, [t, w](Program &p) {
                          auto *c = qobject_cast<QLineEdit *>(control(p, "dNCt"));
                          ASSERT_NE(c, nullptr);
                          const double before = p.state().nominal.c;
                          ASSERT_TRUE(zemlo::testing::activate(c, "the window of dNCt"));
                          act([&] { click(c); });
                          typeOnKeyboard("ctrl+a");
                          act([&] { typeOnKeyboard((std::string(t.keys) + " Tab").c_str()); },
                              {refusalClosedBy(w.keys)});
                          settle();
                          EXPECT_EQ(p.state().nominal.c, before) << "a refused C was stored";
                          EXPECT_EQ(p.main().focusWidget(), c) << "the refused box does not hold the focus";
                          EXPECT_FALSE(c->isReadOnly()) << "the refused box is read-only";
                          // The keys a user types to mend it, each taken.
                          typeOnKeyboard("End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace "
                                         "BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
                          EXPECT_EQ(c->text().toStdString(), "") << "BackSpace was not taken";
                          typeOnKeyboard("5 period 5 e minus 1 2");
                          EXPECT_EQ(c->text().toStdString(), "5.5e-12") << "the digits were not taken";
                          act([&] { typeOnKeyboard("Tab"); });
                          settle();
                          EXPECT_DOUBLE_EQ(p.state().nominal.c, 5.5e-12) << "the mended C was not stored";
                          EXPECT_TRUE(usable(&p.main())) << "the main window takes no click";
                      }};
            path.needsWindowManager = w.needsWindowManager;
            list.push_back(path);
        }
}

} // namespace zemlo::paths
