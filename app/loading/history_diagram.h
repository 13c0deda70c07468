#pragma once
// The stress history of a loading database batch: the diagram of the
// loading pane (Pic_Hist, the printer or the page image Printer2), and the
// curve routine that draws a run of reversal points as a polyline or, where
// the points are denser than the pixels, as minimum-to-maximum strokes.
//
// Loading panes sit in the upper right quarter of form_main; on paper they
// take the right half of the page band the material diagrams use.
#include "platform/drawing/diagram_support.h"

#include <string>
#include <vector>

namespace zemlo::loading {

// A run is going or paused: a redraw then leaves the extremes the run uses,
// and the loading cannot be replaced.
bool runActive(const model::ProgramState &state);

// The paper layouts of the loading diagrams (printer by page band,
// Printer2): the material diagrams' boxes moved into the right half.
platform::DiagramLayout loadingPaperLayout(const platform::DrawSurface &surface, const model::LayoutScale &scale);

// The display factor, unit and quantity word of the spectrum and
// distribution panes and their boxes: a specimen's loading is a force
// ("Load ").
struct LoadingUnits {
    float factor = 1;
    std::string unit, word;
};
LoadingUnits loadingUnits(const model::ProgramState &state);

// The plot geometry of a history region w by h with n points, upper extreme
// hi and lower extreme loPrime (twips, y upward). `drawable` is false for
// fewer than 2 points or no span (then dx and sy are 0 and only the axes
// are drawn).
struct HistoryGeometry {
    float xL = 0, xR = 0, yB = 0, yT = 0, xM = 0, dx = 0, lo = 0, sy = 0, yZ = 0;
    bool drawable = false;
};
HistoryGeometry historyGeometry(float w, float h, model::int32 n, float hi, float loPrime);

// Draws points[first..last] × factor: point i at x0 + dx (i − first),
// y = points[i] × factor × sy + yZero. With more than one point per pixel
// the points go in groups of c + 1 starting at `first` (neighbouring groups
// share an end point, the last group may be shorter), one vertical stroke
// from the smallest to the largest value per group.
void plotReversalSequence(platform::DrawSurface &surface, float x0, float yZero, float dx, float sy, int colour,
                          model::int32 first, model::int32 last, float factor, const std::vector<float> &points);

// The history diagram of batch b on the surface. Sets LoadingData.maxStress
// and minStress to k × the batch's extremes (exchanged for k < 0) unless a
// run is going or paused; on the screen also lays out frm_Hist and fills
// SHSmax, SHscal(0), SHscalt(0) and load_distr(0) (LoadingData.historyRangeText
// follows SHSmax only for k = 1). Plots LoadSequence.historyPoints.
void drawStressHistory(model::ProgramState &state, platform::DrawSurface &surface, platform::ControlView &view,
                       model::int16 batch);

// The browser's preview of batch b's history (LoadingDbState.historyBuffer)
// on `picture`, which the window has sized (0.96 by 0.9 of frm_HistSH);
// nothing at all, not even a clear, for a batch without points.
void drawHistoryPreview(model::ProgramState &state, platform::DrawSurface &picture, model::int16 batch);

} // namespace zemlo::loading
