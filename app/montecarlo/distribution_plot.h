#pragma once
// The density of the factor being edited in the random-variable panel: the
// bare plot on the panel's picture box; framed and headed by the panel's
// texts on the printer and on the page image Printer2. Distances in twips.
#include "model/montecarlo.h"
#include "platform/drawing/surface.h"

#include <array>
#include <cstdint>
#include <string>

namespace zemlo::montecarlo {

// The panel's texts that head the plot on paper.
struct DistrPlotHeading {
    std::string category;                  // caption of frm_rand
    std::string variable;                  // caption of Distr_Var
    std::array<std::string, 5> parameters; // captions of Distr_par(0..4)
    std::array<std::string, 3> boxes;      // texts of txt_distr(0..2)
};

inline constexpr int kDistrPurple = 0x800080;

// Draws the density of `type` with the standard parameters a and b over the
// range dialog.xMin..xMax, by the surface's role. `fontFactor` is
// LayoutScale.font. When every density value of the grid is 0 the vertical
// scale takes a peak of 1.
void DrawDistrPdf(platform::DrawSurface &surface, const model::DistrDialog &dialog, float fontFactor,
                  std::int16_t type, float a, float b, const DistrPlotHeading &heading);

} // namespace zemlo::montecarlo
