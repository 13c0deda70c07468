// The window path of the Loading Database's previews as the user sees them
// on the screen: each whole inside the Loading Database frame, none over
// another, and Previous and Next beside them in sight.
#include "paths/steps.h"
#include "paths/user.h"

#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zemlo::paths {

namespace {

// Maps the widget's corner into the main window's coordinates, so that widgets with different
// parents can be compared; mapTo needs the main window to be an ancestor of w.
QRect placeOnMain(Program &p, QWidget *w) { return QRect(w->mapTo(&p.main(), QPoint(0, 0)), w->size()); }

} // namespace

// Appends a single path; its steps run when the path is taken, not here, and the lambda captures
// nothing from this call.
void databasePreviewPaths(std::vector<Path> &list)
{
    list.push_back({"Analysis > Loading Data... > Browse, OK > Show: the previews side by side inside the frame > "
                    "Close",
                    kWelded, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_loading");
                        choose(p, "chk_Input_Dbase");
                        act([&] { click(control(p, "cmd_data_do")); });
                        act([&] { click(control(p, "Cmd_Load_Db_Show")); });
                        const char *frames[] = {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"};
                        const QRect inside = placeOnMain(p, control(p, "frm_Load_Dbase"));
                        std::vector<QRect> shown;
                        for (const char *f : frames) {
                            QWidget *w = control(p, f);
                            // A missing or hidden preview ends the path here, before placeOnMain
                            // uses the pointer; the two Cancels at the end are then not reached.
                            ASSERT_TRUE(w && w->isVisible()) << f << " not shown";
                            const QRect at = placeOnMain(p, w);
                            EXPECT_TRUE(inside.contains(at)) << f << " at " << at.x() << "," << at.y() << " "
                                                             << at.width() << "x" << at.height()
                                                             << " sticks out of the Loading Database frame at "
                                                             << inside.x() << "," << inside.y() << " "
                                                             << inside.width() << "x" << inside.height();
                            // Compares with the previews already placed, so the three make 0 + 1 +
                            // 2 = 3 comparisons, each pair once. Touching edges pass: a preview at
                            // x 0 and 100 wide ends at pixel 99, and a neighbour starting at 100
                            // shares none with it.
                            for (const QRect &other : shown)
                                EXPECT_FALSE(at.intersects(other)) << f << " lies over another preview";
                            shown.push_back(at);
                        }
                        for (const char *b : {"Cmd_Load_Db_Prev", "Cmd_Load_Db_Next"})
                            for (const QRect &at : shown)
                                EXPECT_FALSE(at.intersects(placeOnMain(p, control(p, b)))) << "a preview covers " << b;
                        // Taken while the previews still show, and also after a failed EXPECT
                        // above, which does not stop the path. An unset or empty variable skips
                        // it.
                        if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"); dir && *dir)
                            zemlo::testing::savedScreen("loading database previews side by side");
                        frame(p, "frm_Load_Dbase", "Cmd_Load_Db_Cancel");
                        frame(p, "frm_data_serv", "cmd_data_cancel");
                    }});
}

} // namespace zemlo::paths
