// The window paths of a job file holding a value an input box refuses: File
// > Open of it gives the box's message naming the item, the problem on the
// screen stays as it was (its boxes and the values that run), and the
// program goes on.
#include "paths/steps.h"
#include "paths/user.h"

#include "commands/jobopen.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zemlo::paths {

void jobValuePaths(std::vector<Path> &list)
{
    struct Case {
        const char *words;
        std::function<void(model::ProgramState &)> set;
        const char *named; // the box's title and message, as the refusal gives them
    };
    static const Case cases[] = {
        {"Kc 0", [](model::ProgramState &s) { s.nominal.kc = 0; }, "Fracture Toughness: Sorry, Data Incorrect! (Kc <= Kth)"},
        {"n 0",
         [](model::ProgramState &s) {
             s.nominal.n = 0;
             s.daDnSegments.n[1] = 0;
         },
         "Crack Growth Exponent: Sorry, Data Incorrect!"},
        {"E 9999", [](model::ProgramState &s) { s.materialData.youngsModulus = 9999; },
         "Young's Modulus (E): Sorry, Data Incorrect! (E <10000)"},
        {"a C.O.V. of 1.5 for the initial crack",
         [](model::ProgramState &s) {
             s.randomVars.type[7] = 1;
             s.randomVars.cov[7] = 1.5f;
         },
         "Crack Size, a - Coefficienf of Variation: C.O.V. out of range (0.01-1.0)."},
    };
    for (const Case &c : cases)
        list.push_back({keep(std::string("File > Open of a job with ") + c.words +
                             ": refused naming the item, the open job stays > Run > Calculate"),
                        kPlate, [c](Program &p) {
                            model::ProgramState job = p.state();
                            c.set(job);
                            ASSERT_TRUE(commands::saveJobFile(job, p.file("refused.prs")));
                            const double kc = p.state().nominal.kc, n = p.state().nominal.n;
                            auto *kcBox = qobject_cast<QLineEdit *>(control(p, "dNKct"));
                            ASSERT_NE(kcBox, nullptr);
                            const QString kcShown = kcBox->text();
                            command(&p.main(), {"mnu_main(0)"}, "mnu_start(0)",
                                    {chooseFile(p.file("refused.prs")), message(c.named)});
                            EXPECT_EQ(p.state().nominal.kc, kc);
                            EXPECT_EQ(p.state().nominal.n, n);
                            EXPECT_EQ(kcBox->text(), kcShown) << "the Kc box changed";
                            // The job on the screen runs as before.
                            command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                            EXPECT_TRUE(control(p, "Result")->isVisible()) << "no result line";
                        }});
}

} // namespace zemlo::paths
