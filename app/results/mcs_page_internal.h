#pragma once
// What the drawing of the Monte Carlo results page shares with the page
// itself: the ink and the diagram origin, number texts, the layout of one
// drawing, and the two diagrams the page draws.
#include "model/state.h"
#include "montecarlo/fitting.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"
#include "platform/drawing/surface.h"
#include "results/mcs_page.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace zemlo::results::detail {

using namespace platform::palette;
using platform::DrawSurface;
using platform::SurfaceRole;

constexpr int kInk = 0x000000;
constexpr double kX0 = -25, kY0 = -220;

inline std::string fmt(double v, const char *pattern) { return platform::formatNumber(v, pattern); }
inline std::string fmt(float v, const char *pattern) { return platform::formatNumber(v, pattern); }
inline std::string fmt(std::int32_t v, const char *pattern) { return platform::formatNumber(v, pattern); }

inline float single(double v) { return platform::toSingle(v); }
inline double log10s(double v) { return std::log(v) / std::log(10.0); }
inline bool positiveFinite(double v) { return v > 0 && std::isfinite(v); }

inline std::string indexed(const char *name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

bool lifeResult(const model::ProgramState &st);

// The layout of one drawing, in the surface's units.
struct PageLayout {
    SurfaceRole role = SurfaceRole::Screen;
    float u = 0, wd = 0, wp = 0, xp = 0, mx = 0, my = 0, k = 1, s = 0, g = 0;
    int frameColour = kGrey;
    bool screen() const { return role == SurfaceRole::Screen; }
};

// The probability plot.
McsAxisMapping probabilityPlot(model::ProgramState &st, DrawSurface &s, const PageLayout &l, float factor,
                               McsPageView &view);
// The distribution diagram: density above, reliability below.
McsAxisMapping distributionDiagram(model::ProgramState &st, DrawSurface &s, const PageLayout &l, float factor,
                                   const montecarlo::FitOutputs &fit, McsPageView &view);

} // namespace zemlo::results::detail
