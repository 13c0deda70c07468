// The window path of the help window's buttons by their Alt letters, typed
// through the X server: Back (Alt+B), Forward (Alt+F), Contents (Alt+C) and
// Close (Alt+L), each at the first press.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include "platform/gui/help_window.h"
#include "support/help_link.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zemlo::paths {

// Adds one path that runs as a chain: a click on a link of the contents page gives the browser a
// second page, and each key then starts from the page the one before it left. The order matters,
// since Back needs that visited link, Forward needs the Back, and Close comes last because it ends
// the window the earlier steps work on.
void helpLetterPaths(std::vector<Path> &list)
{
    list.push_back({"Help > Contents... > a link, Alt+B (Back), Alt+F (Forward), Alt+C (Contents), Alt+L (Close)",
                    kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_hlp_cont");
                        settle();
                        platform::gui::HelpWindow *help = platform::gui::HelpWindow::current();
                        ASSERT_NE(help, nullptr) << "no help window";
                        ASSERT_TRUE(zemlo::testing::onScreen(help, "the help window"));
                        expectNoSharedAccelerators(help, "the help window");
                        for (const char *b : {"cmd_help_back", "cmd_help_forward", "cmd_help_contents",
                                              "cmd_help_close"}) {
                            auto *button = help->findChild<QPushButton *>(b);
                            ASSERT_NE(button, nullptr) << b;
                            EXPECT_FALSE(acceleratorOf(button->text()).isNull()) << b << " has no Alt letter";
                        }
                        QTextBrowser *page = help->browser();
                        // Reads the browser's source anew at each call and keeps only the file
                        // name, so the comparisons hold wherever the help pages are stored.
                        auto shown = [page] { return QFileInfo(page->source().toLocalFile()).fileName(); };
                        const QPoint link = zemlo::testing::helpLinkPoint(page, "first-run.md");
                        ASSERT_GE(link.x(), 0) << "the contents page has no link to the first run";
                        click(page->viewport(), Qt::LeftButton, link);
                        settle();
                        // Stops the path here if the link was not followed: with no second page
                        // visited, Alt+B would have nothing to go back from.
                        ASSERT_EQ(shown(), "first-run.md");
                        if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"); dir && *dir)
                            zemlo::testing::savedScreen("help window buttons");
                        // The keys typed with the help window holding the keyboard, as
                        // after a click on it.
                        const auto press = [help](const char *keys) {
                            // If the window can't be activated nothing is typed, so the keys don't
                            // land in another window; the check after the press then fails.
                            if (zemlo::testing::activate(help, "the keyboard in the help window"))
                                typeOnKeyboard(keys);
                        };
                        // The parameter `page` is the file name expected and hides the browser of
                        // the same name; `shown` still reads the browser, which it captured
                        // earlier.
                        const auto letter = [&](const char *keys, const char *page, const char *what) {
                            press(keys);
                            zemlo::testing::waitFor([&] { return shown() == page; }, what);
                            EXPECT_EQ(shown().toStdString(), page) << what;
                        };
                        letter("alt+b", "index.md", "Alt+B going back to the contents");
                        letter("alt+f", "first-run.md", "Alt+F going forward to the first run");
                        letter("alt+c", "index.md", "Alt+C showing the contents");
                        // Not sent through `letter`, which would go on reading the browser of a
                        // window that is closing; here the sign is that no help window is current.
                        press("alt+l");
                        zemlo::testing::waitFor([] { return platform::gui::HelpWindow::current() == nullptr; },
                                                "Alt+L closing the help window");
                        EXPECT_EQ(platform::gui::HelpWindow::current(), nullptr) << "Alt+L left the help window open";
                        EXPECT_TRUE(usable(&p.main()));
                    }});
}

} // namespace zemlo::paths
