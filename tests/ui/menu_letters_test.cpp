// An Alt letter that two items of one menu share (or two titles of the menu
// bar) does not choose: the first press only moves the highlight between
// them. So no two visible items of a menu of either window, nor two visible
// titles of a menu bar, share their letter, in the menus as a deterministic
// and a probabilistic job shows them and in the second window's views.
#include "ui_fixture.h"

#include "platform/gui/controls.h"
#include "run/gui/run_frames.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <string>

using namespace zemlo;
using zemlo::ui::testing::Program;

namespace {

// The items of `actions` that share a letter, as "A: x, y" lines.
std::string shared(const QList<QAction *> &actions, const std::string &where)
{
    std::map<QChar, QString> seen;
    std::string out;
    for (const QAction *a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QChar c = zemlo::platform::gui::captionLetter(a->text());
        if (c.isNull())
            continue;
        auto [at, fresh] = seen.emplace(c, a->text());
        if (!fresh)
            out += "  " + where + ": \"" + at->second.toStdString() + "\" and \"" + a->text().toStdString() +
                   "\" share Alt+" + QString(c).toStdString() + "\n";
    }
    return out;
}

std::string sharedInMenus(QWidget *window)
{
    std::string out;
    const QString name = window->objectName();
    if (auto *bar = window->findChild<QMenuBar *>())
        out += shared(bar->actions(), name.toStdString() + " menu bar");
    for (const QMenu *m : window->findChildren<QMenu *>())
        out += shared(m->actions(), name.toStdString() + " menu " + m->objectName().toStdString() + " \"" +
                                        m->title().toStdString() + "\"");
    return out;
}

TEST(MenuLetters, NoTwoVisibleItemsOfAMenuShareTheirLetter)
{
    Program p{1280, 1024};
    ui::FormMain &main = p.forms->main();
    main.load();
    main.show();
    EXPECT_EQ(sharedInMenus(&main), "") << "deterministic";
    // The Result menu of a probabilistic analysis shows the Monte Carlo items.
    for (QAction *a : main.findChildren<QAction *>())
        if (a->objectName().startsWith("mnu_MCSres") || a->objectName() == "mnu_prnsum" ||
            a->objectName() == "mnu_form" || a->objectName() == "mnu_prnopt" || a->objectName() == "mnu_aN_op")
            a->setVisible(true);
    EXPECT_EQ(sharedInMenus(&main), "") << "every item of the Result menu shown";

    p.desktop.openAnswers = {std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro"};
    main.runFrames().session().openAnResults();
    ASSERT_TRUE(p.forms->showLoaded());
    EXPECT_EQ(sharedInMenus(&p.forms->show()), "") << "the a-N view";
}

} // namespace
