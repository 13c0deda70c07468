#pragma once
// The Miscellanea box of the printed page of the main window: a box titled
// like the panel with the panel's texts, in the lower right quarter of the
// page, on the printer or on the page image Printer2. It reads the panel
// model as the last refresh, entry or run left it, shown or not, and writes
// nothing but the surface's drawing state; the caller ends the page or saves
// the image.
#include "mainwindow/miscellanea.h"
#include "model/state.h"
#include "platform/drawing/surface.h"

namespace zemlo::problem {

// Where the box goes on a page of Wp x Hp twips (the surface's size): width
// w, height h, left edge X0 from the page's left edge, bottom Y0 above the
// page's bottom edge, and the font factor F.
struct MiscellaneaPage {
    double w = 0, h = 0, x0 = 0, y0 = 0, f = 1;
};

// On the printer by the page band of r = Hp / Wp; on any other surface (the
// page image) by the page image's own values with F = `layoutFont`.
MiscellaneaPage miscellaneaPage(const platform::DrawSurface &surface, float layoutFont);

void PrintMiscellanea(platform::DrawSurface &surface, const model::ProgramState &state,
                      const mainwindow::MiscellaneaPanel &panel);

} // namespace zemlo::problem
