/*
 * Checks the places and caption font sizes that layout::placeFrames works out from the x, y and
 * font factors and the size of the client area in twips. Each test asks for a layout and looks
 * frames and controls up by name. Two helpers do the comparing: one for left, top, width and
 * height, the other for the caption fonts, which the layout keeps in a list of their own.
 */
#include "layout/frames.h"

#include <gtest/gtest.h>

using namespace zemlo;

namespace {

// An empty optional is an expectation too: the layout must leave that property unset, so {} does
// not mean "not checked".
void expectPlacement(const layout::FrameLayout &l, const std::string &name, std::optional<float> left,
                     std::optional<float> top, std::optional<float> width, std::optional<float> height)
{
    const layout::Placement *p = l.find(name);
    ASSERT_NE(p, nullptr) << name;
    auto same = [&](std::optional<float> a, std::optional<float> b, const char *what) {
        // A failed ASSERT leaves only this lambda, so the remaining properties of the frame are
        // still compared.
        ASSERT_EQ(a.has_value(), b.has_value()) << name << " " << what;
        if (a) {
            EXPECT_NEAR(*a, *b, 1e-2) << name << " " << what;
        }
    };
    same(p->left, left, "left");
    same(p->top, top, "top");
    same(p->width, width, "width");
    same(p->height, height, "height");
}

float captionSize(const layout::FrameLayout &l, const std::string &name)
{
    for (const auto &c : l.captionFonts)
        if (c.name == name)
            return c.size;
    // No caption entry has this name; -1 cannot be mistaken for a real size.
    return -1;
}

} // namespace

TEST(PlaceFrames, FactorsOf1Point2OnAClientAreaOf10000Twips)
{
    model::LayoutScale s{1.2f, 1.2f, 1.08f};
    auto l = layout::placeFrames(s, 14000, 10000);
    expectPlacement(l, "frm_analysis", 1500, 1680, 11460, 6150);
    expectPlacement(l, "frm_anal_probab", 3066, 2952, 5514, 828);
    expectPlacement(l, "cmd_analysis_done", 5070, {}, {}, {});
    // Centre 7000 less 2708 x 1.2 = 3249.6 gives a left of 3750.4.
    expectPlacement(l, "frm_settings", 7000 - 2708 * 1.2f, 1632, 6498, 5454);
    // Data Services sits 5 x left of the centre; the two databases are centred.
    expectPlacement(l, "frm_data_serv", (14000 - 7510 * 1.2f) / 2, 1680, 9000, 5634);
    expectPlacement(l, "frm_Fatigue_Dbase", (14000 - 11400) / 2.0f, 1680, 11400, 6600);
    expectPlacement(l, "frm_data_do", {}, 864, 3690, 3042);
    // Centred in a width of 9000, the one expected of frm_data_serv above: (9000 - 4194) / 2 =
    // 2403.
    expectPlacement(l, "select_option(1)", (9000 - 3495 * 1.2f) / 2, {}, {}, {});
    expectPlacement(l, "frm_corner(1)", 432, 3744, 2034, 1602);
    EXPECT_NEAR(captionSize(l, "frm_dN"), 9.72f, 1e-4);
    EXPECT_NEAR(captionSize(l, "Frm_MCS_opt"), 10.8f, 1e-4);
    EXPECT_NEAR(captionSize(l, "frm_HistSH"), 8.64f, 1e-4);
    EXPECT_EQ(captionSize(l, "frm_Cyc"), -1); // keeps its design size
}

TEST(PlaceFrames, FactorsOf1GiveTheConstants)
{
    model::LayoutScale s{1.0f, 1.0f, 1.0f};
    auto l = layout::placeFrames(s, 11880, 8200);
    expectPlacement(l, "frm_analysis", 1250, static_cast<float>(0.14 * 8200), 9550, 5125);
    expectPlacement(l, "frm_wrt_freq", 4010, 3000, 3970, 2410);
    EXPECT_EQ(captionSize(l, "frm_Geom"), 9.0f);
    EXPECT_EQ(captionSize(l, "Frm_MCS_opt"), 10.0f);
    EXPECT_EQ(captionSize(l, "frm_DistrSH"), 8.0f);
}

TEST(PlaceFrames, AFrameOfTheBandNeverPassesTheFootOfTheClientArea)
{
    // x = y = 2 on a client 17000 twips high: the band starts at
    // 0.14 x 17000 x 2 = 4760; the Loading Database frame (6250 x 2 high)
    // would end at 17260, so it ends on the foot instead.
    const layout::FrameLayout l = layout::placeFrames({2.0f, 2.0f, 1.25f}, 24000, 17000);
    // 17000 - 12500 = 4500, above the band's usual 4760.
    EXPECT_FLOAT_EQ(*l.find("frm_Load_Dbase")->top, 4500.0f);
    for (const char *name : {"frm_analysis", "frm_Fatigue_Dbase", "frm_data_serv", "frm_geometry"})
        EXPECT_FLOAT_EQ(*l.find(name)->top, 4760.0f) << name;
    // Taller than the client area: at its top.
    const layout::FrameLayout tiny = layout::placeFrames({2.0f, 2.0f, 1.25f}, 24000, 9000);
    // 9000 - 12500 would be -3500, so the top is held at 0.
    EXPECT_FLOAT_EQ(*tiny.find("frm_Load_Dbase")->top, 0.0f);
}
