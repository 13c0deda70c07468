#include "layout/frames.h"

#include <algorithm>

namespace zemlo::layout {

const Placement *FrameLayout::find(const std::string &name) const
{
    for (const auto &p : placements)
        if (p.name == name)
            return &p;
    return nullptr;
}

FrameLayout placeFrames(const model::LayoutScale &s, float sw, float sh)
{
    const float x = s.x, y = s.y, f = s.font;
    FrameLayout out;
    auto &pl = out.placements;
    // Top of the five frames that share the band of the window; 0.14 is a double.
    const float band = static_cast<float>(0.14 * sh * y);
    // A frame of the band that would pass the foot of the client area is
    // lifted to end on it (never above the top).
    auto inBand = [&](float height) {
        if (static_cast<double>(band) + height <= sh)
            return band;
        return std::max(0.0f, sh - height);
    };
    auto scaledAll = [&](const char *name, float l, float t, float w, float h) {
        pl.push_back({name, l * x, t * y, w * x, h * y});
    };

    // Analysis Options and its frames.
    const float analysisWidth = 9550 * x;
    pl.push_back({"frm_analysis", 1250 * x, inBand(5125 * y), analysisWidth, 5125 * y});
    struct Inner { const char *name; float left, top, width, height; };
    const Inner analysisFrames[] = {
        {"frm_anal_target", 130, 480, 1815, 2055},  {"frm_anal_mean", 7890, 2160, 1455, 1335},
        {"frm_anal_loadopt", 3885, 480, 1575, 1695}, {"frm_anal_loading", 2185, 480, 1455, 1695},
        {"frm_anal_CG", 5695, 480, 1955, 1695},
    };
    for (const auto &i : analysisFrames)
        scaledAll(i.name, i.left, i.top, i.width, i.height);
    // The Analysis frame ends 500 x short of the right edge of Crack Growth.
    const float cgLeft = 5695 * x, cgWidth = 1955 * x, probabLeft = 2555 * x;
    pl.push_back({"frm_anal_probab", probabLeft, 2460 * y, (cgLeft - probabLeft) + cgWidth - 500 * x, 690 * y});
    scaledAll("frm_anal_resid", 7890, 480, 1455, 1335);
    scaledAll("frm_anal_law", 130, 2640, 1650, 2280);

    pl.push_back({"frm_CLO", 6410 * x, 1800 * y, 4095 * x, 1260 * y});
    pl.push_back({"frm_cr_do", std::nullopt, 720 * y, 1455 * x, 1695 * y});
    pl.push_back({"frm_cr_type", std::nullopt, 720 * y, 1695 * x, 1695 * y});

    const Inner geometryFrames[] = {
        {"frm_cyl", 3840, 1080, 1332, 1095},      {"frm_cyl1", 3840, 2070, 1332, 1800},
        {"frm_embed", 360, 1080, 1452, 1095},     {"frm_plate", 2040, 1080, 1572, 2150},
        {"frm_corner(0)", 2040, 3120, 1572, 975}, {"frm_corner(1)", 360, 3120, 1695, 1335},
        {"frm_geom1", 360, 360, 8292, 615},       {"frm_stand", 7200, 1080, 1452, 1095},
        {"frm_weld", 5400, 1080, 1572, 2150},     {"frm_weld1", 5400, 3120, 1572, 972},
    };
    for (const auto &i : geometryFrames)
        scaledAll(i.name, i.left, i.top, i.width, i.height);

    pl.push_back({"frm_wrt_freq", 4010 * x, 3000 * y, 3970 * x, 2410 * y});
    // The geometry frame's prompt: its Left only; its Top and the three
    // buttons below it are scaled with the other controls.
    pl.push_back({"select_geometry", 2640 * x, std::nullopt, std::nullopt, std::nullopt});

    // Prompt and buttons of Analysis Options, from its width.
    const float aw = analysisWidth;
    pl.push_back({"select_option(2)", aw / 2 - 2050 * x, {}, {}, {}});
    pl.push_back({"cmd_analysis_next", aw / 2 - 1850 * x, {}, {}, {}});
    pl.push_back({"cmd_analysis_done", aw / 2 - 550 * x, {}, {}, {}});
    pl.push_back({"cmd_analysis_cancel", aw / 2 + 750 * x, {}, {}, {}});

    const float loadDbWidth = 7500 * x, fatigueDbWidth = 9500 * x, dataServWidth = 7500 * x;
    pl.push_back({"frm_Load_Dbase", (sw - 7500 * x) / 2, inBand(6250 * y), loadDbWidth, 6250 * y});
    pl.push_back({"frm_Fatigue_Dbase", (sw - 9500 * x) / 2, inBand(5500 * y), fatigueDbWidth, 5500 * y});
    // Data Services is centred with 7510 x, not its width.
    pl.push_back({"frm_data_serv", (sw - 7510 * x) / 2, inBand(4695 * y), dataServWidth, 4695 * y});
    pl.push_back({"frm_data_do", std::nullopt, 720 * y, 3075 * x, 2535 * y});
    pl.push_back({"frm_data_path", std::nullopt, 720 * y, 2535 * x, 2535 * y});
    const float dw = dataServWidth;
    pl.push_back({"select_option(1)", (dw - 3495 * x) / 2, {}, {}, {}});
    pl.push_back({"cmd_data_next", dw / 2 - 1770 * x, {}, {}, {}});
    pl.push_back({"cmd_data_do", dw / 2 - 520 * x, {}, {}, {}});
    pl.push_back({"cmd_data_cancel", dw / 2 + 750 * x, {}, {}, {}});

    const float geometryWidth = 9060 * x;
    pl.push_back({"frm_geometry", (sw - geometryWidth) / 2, inBand(5652 * y), geometryWidth, 5652 * y});

    for (const char *name : {"frm_dN", "frm_Geom", "frm_DBox", "frm_CLO", "frm_Hist", "frm_Spectr", "frm_Distr"})
        out.captionFonts.push_back({name, 9 * f});

    pl.push_back({"frm_settings", sw / 2 - 2708 * x, 1360 * y, 5415 * x, 4545 * y});
    out.captionFonts.push_back({"Frm_MCS_opt", 10 * f});
    const float mcsWidth = 4085 * x;
    pl.push_back({"Frm_MCS_opt", (sw - mcsWidth) / 2, 2860 * y, mcsWidth, 3035 * y});
    scaledAll("frm_set_graphics", 1320, 735, 2775, 1905);
    for (const char *name : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"})
        out.captionFonts.push_back({name, 8 * f});
    return out;
}

} // namespace zemlo::layout
