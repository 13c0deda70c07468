#pragma once
// The distribution of the loading: a histogram of a database batch's
// spectrum levels over the relative stress range (level range / the batch's
// maximum range), one bar per level as tall as its cycle count, with "PDF"
// down the vertical axis. It is drawn on Pic_Distr (which also lays out
// frm_Distr and fills the pane's labels and boxes), on the printer or on
// the page image Printer2 (which print the captions the labels hold).
//
// The browser's preview draws the density of the batch's beta, Weibull or
// log-normal distribution over the relative range 0 to 1.
#include "platform/drawing/diagram_support.h"

#include <vector>

namespace zemlo::loading {

// The bars of batch b: edges e(1..n+1) in stress units (the level ranges,
// then the minimum range less the last width w), the cycles of each level,
// and the scale's denominators. `edges[0]` and `cycles[0]` are unused.
// A batch with one level, or without a distribution (distParamQ not above
// 0), takes w as its minimum range. `drawable` is false for a batch
// without levels, whose cycles are all 0 or whose maximum range is 0: then
// only the axes are drawn.
struct DistributionBars {
    int count = 0;
    float width = 0;                // w
    float maxRange = 0;             // S
    float maxCycles = 0;            // cmax
    std::vector<float> edges;       // 1..count + 1
    std::vector<float> cycles;      // 1..count
    bool drawable = false;
};
DistributionBars distributionBars(const model::LoadingDatabase &db, model::int16 batch);

// The histogram of batch b on the surface (every caller passes
// LoadingData.batch). Writes no record.
void drawLoadingDistribution(model::ProgramState &state, platform::DrawSurface &surface, platform::ControlView &view,
                             model::int16 batch);

// The browser's density preview of batch b on `picture`, which the window
// has sized (0.96 by 0.9 of frm_DistrSH); cleared and left empty for a
// batch without a distribution, axes only when the density gives no scale.
void drawDistributionPreview(model::ProgramState &state, platform::DrawSurface &picture, model::int16 batch);

// The density g(x) of the preview for a distribution type and its
// parameters R and Q (beta without its normalising function).
double distributionDensity(float type, float r, float q, double x);

} // namespace zemlo::loading
