// The scaling of the main window's controls at start-up, read back from the
// real widgets at two screen sizes against the rule.
#include "ui_fixture.h"

#include "layout/frames.h"
#include "platform/gui/controls.h"
#include "shell/startup.h"
#include "shell/startup_hooks.h"

#include <QAction>
#include <stdexcept>

#include <QWidget>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::ui;
using namespace zemlo::platform::gui;
using zemlo::ui::testing::Program;

namespace {

// How a property ends: kept, times x, times y, times y below 1 only.
enum F { Keep, X, Y, Shrink, Placed };

struct Row {
    const char *name;
    int index;
    F left, top, width, height;
    bool font;
};

struct Design {
    float l, t, w, h, f;
};

Design designOf(QWidget *c) { return {twLeft(c), twTop(c), twWidth(c), twHeight(c), fontSize(c)}; }

} // namespace

TEST(LayoutScalingWindow, ControlsAtTwoScreensFollowTheRule)
{
    const Row rows[] = {
        {"chk_life", -1, X, Y, X, Y, true},           {"Chk_JX", -1, X, Y, X, Y, true},
        {"chk_law", 4, X, Y, X, Y, true},             {"chk_probabil", 1, X, Y, X, Y, true},
        {"chk_Read_Dbase", -1, X, Y, X, Y, true},     {"chk_new_Dbase", -1, X, Y, X, Y, true},
        {"chk_resid", -1, X, Y, X, Y, true},          {"Drive1", -1, X, Y, X, Keep, true},
        {"Dir1", -1, X, Y, X, Y, true},               {"chk_StartNo", 3, X, Y, X, Keep, true},
        {"No_simult", -1, X, Y, X, Shrink, true},     {"txt_wrt", -1, X, Y, X, Shrink, true},
        {"cmd_analysis_next", -1, Placed, Y, X, Y, true}, {"cmd_data_do", -1, Placed, Y, X, Y, true},
        {"cmd_MCS_opt", 1, X, Y, X, Y, true},         {"cmd_settings_done", -1, X, Y, X, Y, true},
        {"select_option", 0, X, Y, X, Y, true},       {"select_option", 2, Placed, Y, X, Y, true},
        {"Graphics", 1, X, Y, X, Y, true},            {"Graphics", 6, X, Y, X, Y, true},
        {"frm_anal_CG", -1, Keep, Keep, Keep, Keep, true},
    };
    for (auto [px, py] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        Program p(px, py);
        FormMain &w = p.forms->main();
        std::vector<Design> design;
        for (const Row &r : rows) {
            QWidget *c = w.control(r.name, r.index);
            ASSERT_NE(c, nullptr) << r.name << r.index;
            design.push_back(designOf(c));
        }
        w.load();
        const model::LayoutScale s = p.state.layoutScale;
        ASSERT_TRUE(shell::scalingRuns(s)) << px;
        auto expect = [&](F f, float v, float factorX, float factorY) -> float {
            switch (f) {
            case X:
                return v * factorX;
            case Y:
                return v * factorY;
            case Shrink:
                return factorY < 1.0f ? v * factorY : v;
            default:
                return v;
            }
        };
        for (size_t i = 0; i < std::size(rows); ++i) {
            const Row &r = rows[i];
            const Design &d = design[i];
            QWidget *c = w.control(r.name, r.index);
            const std::string at = std::string(r.name) + "(" + std::to_string(r.index) + ") at " + std::to_string(px);
            if (r.left == Placed) {
                // The frame placement's Left, not a second product.
                const layout::FrameLayout placed = layout::placeFrames(s, w.clientWidthTwips(), w.clientHeightTwips());
                const auto *pl = placed.find(r.index < 0 ? r.name : std::string(r.name) + "(" +
                                                                      std::to_string(r.index) + ")");
                ASSERT_NE(pl, nullptr) << at;
                EXPECT_FLOAT_EQ(twLeft(c), *pl->left) << at;
            } else if (r.left != Keep) {
                EXPECT_EQ(twLeft(c), expect(r.left, d.l, s.x, s.y)) << at;
            }
            if (std::string(r.name).rfind("frm_", 0) != 0) {
                EXPECT_EQ(twTop(c), expect(r.top, d.t, s.x, s.y)) << at;
                EXPECT_EQ(twWidth(c), expect(r.width, d.w, s.x, s.y)) << at;
                EXPECT_EQ(twHeight(c), expect(r.height, d.h, s.x, s.y)) << at;
            }
            EXPECT_FLOAT_EQ(fontSize(c), d.f * s.font) << at;
            // The widget itself stands where the stored twips say.
            EXPECT_NEAR(c->x() * 15.0, twLeft(c), 15) << at;
            EXPECT_NEAR(c->width() * 15.0, twWidth(c), 15) << at;
        }
    }
}

TEST(LayoutScalingWindow, AFailingLayoutStepKeepsTheUnits)
{
    Program p(1920, 1080);
    FormMain &w = p.forms->main();
    w.startupHooks.readSettings = [](model::ProgramState &s) { s.units.lengthFactor = 25.4f; }; // US saved
    auto &procedures = w.scalingProcedures;
    procedures.insert(procedures.begin(), [](FormMain &) { throw std::runtime_error("refused"); });
    w.load();
    EXPECT_NE(p.state.units.lengthFactor, 1.0f);
    EXPECT_TRUE(p.forms->main().action("mnu_units(1)")->isChecked());
}

// The Material Database frame after start-up, from its designed numbers:
// the grid boxes at 2880 + 1080 i, 1320 + 360 r (1095 x 375) times the
// factors, heights always; the grid lines on the scaled tops of the first
// column, the last 15 twips above its foot; the single entry boxes with their
// heights shrink only; the reference box only resized.
TEST(LayoutScalingWindow, MaterialDatabaseFrameFromItsDesign)
{
    for (auto [px, py] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(px);
        Program p(px, py);
        FormMain &w = p.forms->main();
        w.load();
        const float x = p.state.layoutScale.x, y = p.state.layoutScale.y;
        ASSERT_GT(y, 1.0f);
        const char *rows[] = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c) {
                QWidget *cell = w.control(rows[r], c);
                EXPECT_FLOAT_EQ(twLeft(cell), (2880 + 1080.0f * c) * x) << rows[r] << c;
                EXPECT_FLOAT_EQ(twTop(cell), (1320 + 360.0f * r) * y) << rows[r] << c;
                EXPECT_FLOAT_EQ(twWidth(cell), 1095 * x);
                EXPECT_FLOAT_EQ(twHeight(cell), 375 * y);
            }
        for (int k = 0; k < 8; ++k)
            EXPECT_FLOAT_EQ(w.control("Line3", k)->property("twY1").toFloat(), (1320 + 360.0f * k) * y) << k;
        EXPECT_FLOAT_EQ(w.control("Line3", 8)->property("twY1").toFloat(), 3840 * y + 375 * y - 15);
        EXPECT_FLOAT_EQ(w.control("Line3", 8)->property("twX2").toFloat(), 9360 * x);
        // Shrink only: a window above the design keeps the boxes' heights.
        EXPECT_FLOAT_EQ(twHeight(w.control("txt_Fatigue_Db")), 285);
        EXPECT_FLOAT_EQ(twWidth(w.control("Txt1_Fatigue_DB")), 2775 * x);
        EXPECT_FLOAT_EQ(twLeft(w.control("Label21")), 6600 * x);
        EXPECT_FLOAT_EQ(twLeft(w.control("refer_txt")), 2050);
        EXPECT_FLOAT_EQ(twTop(w.control("refer_txt")), 300);
        EXPECT_FLOAT_EQ(twWidth(w.control("refer_txt")), 5400 * x);
        EXPECT_FLOAT_EQ(twHeight(w.control("refer_txt")), 960 * y);
        EXPECT_FLOAT_EQ(twTop(w.control("cmd_fatigue_Db_OK")), 4680 * y);
        EXPECT_FLOAT_EQ(twLeft(w.control("cmd_fatigue_Db_OK")), twLeft(w.control("cmd_Fatigue_Db_Del")));
    }
}

// The two rules of the Loading Database frame after start-up: their end
// points are the design ones times the factors (the border width stays), the
// widget that draws each spans its scaled ends, and the rules still part the
// batch's name from the history and spectrum blocks, and those from the
// distribution.
TEST(LayoutScalingWindow, LoadingDatabaseRulesFromTheirDesign)
{
    for (auto [px, py] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(px);
        Program p(px, py);
        FormMain &w = p.forms->main();
        w.load();
        const float x = p.state.layoutScale.x, y = p.state.layoutScale.y;
        ASSERT_NE(x, 1.0f);
        const struct {
            const char *name;
            float y, above, below;
        } rules[] = {{"Line1", 1020, twTop(w.control("Label6")), twTop(w.control("Label7"))},
                     {"Line2", 2640, twTop(w.control("Label17", 1)), twTop(w.control("Label14", 0))}};
        for (const auto &r : rules) {
            SCOPED_TRACE(r.name);
            QWidget *line = w.control(r.name);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->parentWidget(), w.control("frm_Load_Dbase"));
            EXPECT_FLOAT_EQ(line->property("twX1").toFloat(), 120 * x);
            EXPECT_FLOAT_EQ(line->property("twX2").toFloat(), 7380 * x);
            EXPECT_FLOAT_EQ(line->property("twY1").toFloat(), r.y * y);
            EXPECT_FLOAT_EQ(line->property("twY2").toFloat(), r.y * y);
            EXPECT_FLOAT_EQ(twLeft(line), 120 * x);
            EXPECT_FLOAT_EQ(twTop(line), r.y * y);
            EXPECT_FLOAT_EQ(twWidth(line), (7380 - 120) * x);
            EXPECT_FLOAT_EQ(twHeight(line), 15); // one pixel, whatever the factors
            EXPECT_GT(twTop(line), r.above);
            EXPECT_LT(twTop(line), r.below);
            EXPECT_LE(twLeft(line) + twWidth(line), twWidth(w.control("frm_Load_Dbase")));
        }
    }
}
