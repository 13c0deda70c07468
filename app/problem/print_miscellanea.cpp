/*
 * Draws the Miscellanea panel as a framed block of text on a printer page or another drawing
 * surface. miscellaneaPage chooses the place and size of the frame from the surface, and
 * PrintMiscellanea turns them into a scale whose origin is the frame's lower left corner. After
 * the title and the common lines, the target of the analysis decides which further lines follow.
 * Labels and most values come from the panel's texts, so the panel must be up to date before the
 * call.
 */
#include "problem/print_miscellanea.h"

#include "platform/drawing/surface_text.h"

namespace zemlo::problem {

using mainwindow::MiscellaneaPanel;

using model::AnalysisKind;
using model::AnalysisTarget;
using platform::PageBand;

MiscellaneaPage miscellaneaPage(const platform::DrawSurface &surface, float layoutFont)
{
    // Sizes are worked out in twips, 1440 to the inch, from the pixel size of the surface.
    const double Wp = surface.deviceWidth() * surface.twipsPerPixel();
    const double Hp = surface.deviceHeight() * surface.twipsPerPixel();
    MiscellaneaPage pg;
    if (surface.role() == platform::SurfaceRole::Printer) {
        pg.y0 = 0.1 * Hp;
        switch (platform::pageBandOf(surface)) {
        // On an upright page the width leads and the height follows at 0.7 of it. A page 12240
        // twips wide gives a frame of about 4996 by 3497 that starts at 6365 and ends near 11361,
        // inside the right edge.
        case PageBand::Upright:
            pg.w = Wp / 2.45;
            pg.h = 0.7 * pg.w;
            pg.x0 = 0.52 * Wp;
            break;
        case PageBand::Middle:
            pg.w = Wp / 2.5;
            pg.h = Hp / 2.6;
            pg.x0 = 0.51 * Wp;
            break;
        case PageBand::Wide:
            // On a wide page the height leads, and dividing it by 0.7 keeps the proportions of the
            // upright frame.
            pg.h = Hp / 2.6;
            pg.w = pg.h / 0.7;
            pg.x0 = 0.442 * Wp;
            break;
        }
        // The printer path returns without setting pg.f, which keeps its default; the window's
        // font factor applies to other surfaces.
        return pg;
    }
    // The frame takes the right half: it starts at 0.5051 of the width and is about 0.4902 wide,
    // so it ends at 0.9953.
    pg.w = Wp / 2.04;
    pg.h = Hp / 2.09;
    pg.x0 = 0.5051 * Wp;
    pg.y0 = 0.005 * Hp;
    pg.f = layoutFont;
    return pg;
}

void PrintMiscellanea(platform::DrawSurface &S, const model::ProgramState &s, const MiscellaneaPanel &p)
{
    const int T = s.analysisOptions.target;
    const bool probabilistic = s.analysisOptions.analysisKind == AnalysisKind::Probabilistic;
    const bool E = s.geometry.ellipticalCrack == 1;

    // 1: drawing state.
    S.font.name = "Arial";
    S.font.bold = false;
    S.font.italic = false;
    S.foreColour = 0;
    S.drawWidth = 1;
    S.drawStyle = platform::DrawStyle::Solid;

    // 2, 3: the page values, and a scale with y upward whose origin is the
    // box's lower left corner.
    const MiscellaneaPage pg = miscellaneaPage(S, s.layoutScale.font);
    const double w = pg.w, h = pg.h, F = pg.f;
    const double Wp = S.deviceWidth() * S.twipsPerPixel();
    const double Hp = S.deviceHeight() * S.twipsPerPixel();
    // The top edge gets the larger y value, which makes y grow upward. The point (0, 0) lies x0
    // from the left and y0 above the bottom of the surface, so lines can be placed as fractions of
    // w and h.
    S.scale(-pg.x0, Hp - pg.y0, Wp - pg.x0, -pg.y0);

    // 4: the title in a break of the outline.
    S.font.size = 10 * F;
    S.font.bold = true;
    S.font.italic = true;
    const double titleX = 0.1 * w - 300 * F;
    S.currentX = titleX;
    S.currentY = h + 100;
    // This first print serves to measure: without a line end, currentX stops behind the title and
    // gives the right end of the gap.
    S.print(p.frameCaption, false);
    const double xe = S.currentX;
    S.box(0, 0, w, h, 0);
    // A white line wipes the outline from a little before the title to 50 units behind it. The
    // title is printed again afterwards because the frame and this line run through its place.
    S.line(0.1 * w - 350 * F, h, xe + 50, h, 0xFFFFFF);
    S.currentX = titleX;
    S.currentY = h + 100;
    S.print(p.frameCaption);

    // 5: the body font.
    S.font.italic = false;
    S.font.bold = false;
    S.foreColour = 0;
    S.font.name = "Microsoft Sans Serif";
    S.font.size = 9 * F;

    const double left = w / 15;
    auto at = [&](double x, double y, const std::string &text) {
        S.currentX = x;
        S.currentY = y;
        S.print(text);
    };
    // The tab puts the value at a fixed column, so values line up although the headings differ in
    // width.
    auto tabbed = [&](double y, const char *heading, int column, const std::string &value) {
        S.currentX = left;
        S.currentY = y;
        S.print(heading, false);
        S.tab(column);
        S.print(value);
    };

    // 6: the lines of every target. A result label is printed only while the
    // panel shows it: before a run (and after an entry that outdates it) it
    // holds a placeholder or a stale value, not a result of this problem.
    // The subject whole inside the box: on two lines and smaller when it is
    // longer than the box is wide.
    S.currentX = left;
    S.currentY = 0.9 * h;
    S.print("Subject:           ", false);
    S.tab(25);
    platform::printWithin(S, S.currentX, 0.9 * h, w - 100 * F - S.currentX, 0.9 * h, 0.8 * h, s.jobInfo.subject);
    tabbed(0.8 * h, "Loading:           ", 26, s.loadingData.name);
    tabbed(0.7 * h, "Material:         ", 26, s.materialData.name);
    at(left, 0.6 * h, p.CrLO.text);

    // Left empty for an analysis that is not probabilistic, so the lines below can append the tags
    // without a further test.
    const std::string tag0 = probabilistic ? p.Crack_distr[0].text : std::string();
    const std::string tag1 = probabilistic ? p.Crack_distr[1].text : std::string();
    const model::AnalysisOptions &o = s.analysisOptions;
    if (T == AnalysisTarget::CrackGrowth) {
        // 7.
        at(left, 0.5 * h,
           "Analysis Option:      " + s.materialData.lawName + "/" + o.loadingOptionTag + o.growthMethodTag + "/" +
               o.meanStressTag);
        at(left, 0.4 * h, p.Crack_a[0].text + p.Crack_aT[0].text + "  " + tag0);
        at(left, 0.3 * h, p.Crack_a[1].text + p.Crack_aT[1].text);
        if (E) {
            // The second column shares its line with the crack size. With w = 4996 and F = 1 it
            // starts at 333 + 3800 = 4133, still inside the frame.
            at(left + 3800 * F, 0.4 * h, p.Crack_ac[0].text + p.Crack_acT.text + "  " + tag1);
            if (s.geometry.componentClass != model::GeometryClass::WeldedJoint && p.Crack_ac[1].visible)
                at(left + 3800 * F, 0.3 * h, p.Crack_ac[1].text);
        }
        S.font.bold = true;
        if (p.Result.visible)
            at(left, 0.15 * h, p.Result.text);
    } else if (T == AnalysisTarget::TolerableCrack || T == AnalysisTarget::CriticalCrack) {
        // 8.
        if (T == AnalysisTarget::TolerableCrack)
            at(left, 0.5 * h, "Analysis Option:      " + o.meanStressTag);
        // The value of Crack_aT[0] is printed here only for a probabilistic analysis; otherwise
        // the label stands alone. The aspect ratio column moves right from 2500 to 3500 to make
        // room for it.
        at(left, 0.4 * h,
           probabilistic ? p.Crack_a[0].text + p.Crack_aT[0].text + "  " + tag0 : p.Crack_a[0].text);
        if (E)
            at(left + (probabilistic ? 3500 : 2500) * F, 0.4 * h,
               p.Crack_ac[0].text + p.Crack_acT.text + "  " + tag1);
        S.font.bold = true;
        // The first label's visibility decides for both texts. aspectBox hides the pair when a new
        // ratio is accepted.
        if (p.CrackACR[0].visible)
            at(left, 0.3 * h, p.CrackACR[0].text + p.CrackACR[1].text);
    } else if (T == AnalysisTarget::KaDiagram) {
        // 9.
        at(left, 0.4 * h, p.Crack_a[0].text + p.Crack_aT[0].text);
        if (E)
            at(left + 3500 * F, 0.4 * h, p.Crack_ac[0].text + p.Crack_acT.text);
        at(left, 0.3 * h, p.Crack_a[1].text + p.Crack_aT[1].text);
        at(left, 0.2 * h, p.CrackSt.text + p.CrackStT.text);
    }
}

} // namespace zemlo::problem
