/*
 * Fills the pane colours from one of two sets, chosen by manyColours, and copies them aside and
 * back. A restore needs an earlier save, and barFill is not among the copies.
 */
#include "shell/colours.h"

namespace zemlo::shell {

namespace {

// Red sits in the lowest byte: rgb(255, 255, 128) is 255 + 65280 + 8388608 = 8454143.
constexpr int rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

} // namespace

void setStartupColours(model::Colours &c)
{
    if (manyColours(c.displayColourCount)) {
        c.material = rgb(255, 255, 128);
        c.loading = rgb(255, 255, 255);
        c.geometry = rgb(128, 255, 128);
        c.miscellanea = rgb(128, 255, 255);
        c.diagrams = rgb(128, 255, 255);
        c.barFill = rgb(255, 192, 255);
    } else {
        c.material = rgb(255, 255, 0);
        c.loading = rgb(255, 255, 255);
        c.geometry = rgb(0, 255, 0);
        c.miscellanea = rgb(0, 255, 255);
        c.diagrams = rgb(0, 255, 255);
        c.barFill = rgb(255, 0, 255);
    }
}

void setFactoryColours(model::Colours &c)
{
    // This must come first, since it also sets diagrams, which the next line replaces.
    setStartupColours(c);
    c.diagrams = manyColours(c.displayColourCount) ? rgb(192, 192, 255) : rgb(128, 128, 255);
}

void saveColours(model::Colours &c)
{
    c.savedGeometry = c.geometry;
    c.savedLoading = c.loading;
    c.savedMaterial = c.material;
    c.savedMiscellanea = c.miscellanea;
    c.savedDiagrams = c.diagrams;
}

void restoreSavedColours(model::Colours &c)
{
    c.geometry = c.savedGeometry;
    c.loading = c.savedLoading;
    c.material = c.savedMaterial;
    c.miscellanea = c.savedMiscellanea;
    c.diagrams = c.savedDiagrams;
}

} // namespace zemlo::shell
