/*
 * Draws a batch's load spectrum as levels of range over cycles, on the loading pane, on paper and
 * as a small preview. drawLoadingSpectrum first settles the block, that is its greatest range, its
 * cycles and its number of levels, then derives the scales, draws the levels and lays the axes
 * over them. On paper the captions are read from the controls and the function ends after the
 * axes; on the screen the controls are filled last, because two boxes take their back colour from
 * the finished picture. drawSpectrumPreview repeats the level outline straight from the database,
 * without controls or units.
 */
#include "loading/spectrum_diagram.h"

#include "loading/history_diagram.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"

#include <cstdint>
#include <string>

namespace zemlo::loading {

using platform::DiagramLayout;
using platform::printAt;
using platform::setFont;
using model::AnalysisTarget;
using model::GeometryClass;
using platform::ControlView;
using platform::DrawSurface;
using platform::Pointer;
using platform::SurfaceRole;

namespace {

using namespace platform::palette;

constexpr int kPreviewPurple = 192 + 65536 * 192;

// The sign is not counted, and 0 has one digit.
std::size_t digitsOf(model::int32 v) { return std::to_string(v < 0 ? -v : v).size(); }

// The number of characters of a box's text, less half a character for a
// negative value.
float boxChars(const std::string &text, float value)
{
    // \"-12.5\" has 5 characters and counts as 4.5, as the minus sign is taken as half a digit
    // wide.
    return static_cast<float>(text.size()) - (value < 0 ? 0.5f : 0.0f);
}
} // namespace

// A batch without levels returns before anything is touched, so picture and controls stay as they
// were. Constant loading goes on, because its single level does not come from the level table.
void drawLoadingSpectrum(model::ProgramState &st, DrawSurface &s, ControlView &view, model::int16 b)
{
    const model::LoadingDatabase &db = st.loadingDatabase;
    const model::LoadingData &ld = st.loadingData;
    const model::AnalysisOptions &o = st.analysisOptions;
    const int klass = st.geometry.componentClass;
    const bool constant = o.loadingKind == model::LoadingKind::Constant;
    const bool screen = s.role() == SurfaceRole::Screen;

    // 1. A batch without levels draws nothing (unless the loading is Constant).
    if (db.levelCount[b] == 0 && !constant)
        return;

    // 2 to 4. Pointers, tool tips, the quantity.
    view.setToolTip("SSmax", 0, "");
    view.setPointer("SSmax", 0, Pointer::Default);
    const bool specimen = klass == GeometryClass::StandardSpecimen;
    const auto [factor, unit, word] = loadingUnits(st);
    if (!specimen) {
        // The trailing blank is part of the name and must match exactly. For a specimen these two
        // controls are left as they are.
        const bool strain = st.loadQuantity.name == "Strain ";
        view.setVisible("dN", 5, strain);
        view.setVisible("dnEt", -1, strain);
    }
    const bool rangeDef = ld.stressDefinition == model::StressDefinition::RangeAndMinimum;
    if (ld.stressRange > 0) {
        view.setPointer("SSmean", 0, Pointer::UpArrow);
        std::string tip;
        if (o.target < AnalysisTarget::KaDiagram)
            tip = rangeDef ? "Click here for Symmetric Loading" : "Click here for Asymmetric Loading";
        // Cleared last, so hiding the tips wins over either text; the pointer still turns to the
        // arrow.
        if (st.uiState.toolTipMode == model::ToolTipMode::Hide)
            tip.clear();
        view.setToolTip("SSmean", 0, tip);
    } else {
        view.setPointer("SSmean", 0, Pointer::Default);
        view.setToolTip("SSmean", 0, "");
    }

    // 5. The block and the set-up.
    const float maxRange = (db.levelCount[b] == 0 || b == 0) ? ld.constantRange : db.spectrumMaxRange[b];
    // A constant loading is drawn as one cycle that fills the axis, while cycleLabel keeps the
    // real volume: a block of 5000 cycles has the full width and is marked 5000.
    const model::int32 blockCycles = constant ? 1 : db.spectrumVolume[b];
    const int levelLimit = constant ? 1 : platform::toInt16(db.levelCount[b]);
    const model::int32 cycleLabel = constant ? ld.blockVolume : blockCycles;
    setFont(s, "Arial", 9);
    s.foreColour = kBlack;
    s.drawWidth = 1;
    s.drawStyle = platform::DrawStyle::Solid;

    // 6, 7. Placement and the y-up scale.
    DiagramLayout l;
    int levelWidth = 1;
    if (screen) {
        l = platform::screenPaneLayout(s, view, "frm_Spectr", "Pic_Spectr", st.layoutScale, true);
    } else {
        l = loadingPaperLayout(s, st.layoutScale);
        levelWidth = s.role() == SurfaceRole::PageImage ? 2 : 5;
    }
    const float W = l.width, H = l.height, f = l.font;
    platform::setDiagramScale(s, l.left, l.lift);

    // 8. Geometry; a range or a block of 0 gives no scale (the levels are left out).
    const float x0 = 0.1f * W, x1 = 0.9f * W, y0 = 0.15f * H, y1 = 0.9f * H;
    const bool scaled = maxRange != 0 && blockCycles != 0;
    // The greatest range reaches y0 + 0.75H / 1.22, about 0.765H, which leaves room for the
    // captions above. With H = 3000 and a range of 200, sY is 2250 / 200 / 1.22 = 9.22 and the top
    // lies at about 2294.
    const float sY = maxRange != 0 ? (y1 - y0) / maxRange / 1.22f : 0.0f;
    const float sX = blockCycles != 0 ? (x1 - x0) / static_cast<float>(blockCycles) / 1.05f : 0.0f;
    const float xc = (x0 + x1) / 2.5f;
    // For any block other than 0 this is x0 + 0.8W / 1.05, about 0.862W; for a block of 0 it falls
    // back to x0.
    const float axisEnd = x0 + sX * static_cast<float>(blockCycles);
    const bool countShown = o.growthMethod == model::GrowthMethod::CycleByCycle ||
                            o.growthMethod == model::GrowthMethod::BlockRepetition;

    // 9. Paper: frame, title, description and the controls' captions.
    if (!screen) {
        platform::printPaneFrame(s, view.text("frm_Spectr"), W, H, x0, f);
        s.font.bold = false;
        s.font.italic = false;
        if (db.historyPointCount[b] > 0 && !constant) {
            s.font.size = 7 * f;
            // Starts 100 twips per character left of the right edge, so the text ends near that
            // edge whatever its length.
            printAt(s, W - 100 * f * static_cast<float>(ld.description.size()), y1 + 300 * f, ld.description);
        }
        setFont(s, "Microsoft Sans Serif", 9 * f);
        printAt(s, x0 + 100 * f, y1 - 300 * f, view.text("SSmax", 0));
        if (klass < GeometryClass::StandardSpecimen || o.target < AnalysisTarget::KaDiagram)
            printAt(s, x0 + 1300 * f, y1 - 300 * f, view.text("SSrng", 0));
        if (klass < GeometryClass::StandardSpecimen ||
            (!rangeDef && o.target < AnalysisTarget::KaDiagram))
            printAt(s, x0 + 2600 * f, y1 - 300, view.text("SSmean", 0));
        if (o.analysisKind == model::AnalysisKind::Probabilistic)
            printAt(s, xc - 550 * f, y1 + 50 * f, view.text("SHscal", 1) + view.text("load_distr", 1));
        if (o.loadingKind == model::LoadingKind::Spectrum || (constant && countShown))
            printAt(s, axisEnd - 50.0f * static_cast<float>(digitsOf(cycleLabel)), y0 - 50,
                    " " + std::to_string(cycleLabel) + " ");
    }

    // 10. Axis titles.
    setFont(s, "Microsoft Sans Serif", 6.5 * f);
    std::string title = klass < GeometryClass::StandardSpecimen || klass == GeometryClass::EmbeddedCrack ? "STRESS"
                                                                                                        : " LOAD ";
    if (o.target < AnalysisTarget::KaDiagram)
        title += rangeDef ? " RANGE" : " AMPL ";
    // The longest titles, \"STRESS RANGE\" and \" LOAD  RANGE\", have exactly 12 characters, so
    // the cut takes nothing from them. A longer word would lose its end.
    platform::printDownward(s, title.substr(0, 12), x0 - 220 * f, y1, f);
    printAt(s, (x0 + x1) * 0.56f, y0 - 80 * f, "CYCLES");
    s.font.size = 9 * f;

    // 11. The axis-end tick.
    s.line(axisEnd, y0 - 30, axisEnd, y0, kBlack);

    // 12. The levels.
    st.inputState.spectrumDescending = true;
    // Without a scale no level is compared, and spectrumDescending keeps the true set just above.
    if (scaled) {
        std::int64_t count = 0; // the levels' cycles added up; no 32-bit sum
        float previous = 0;
        s.drawWidth = levelWidth;
        // Sets the start of the paper outline, whose first lineTo goes on from here; the screen's
        // boxes do not need it.
        s.pset(x0, y0 + maxRange * sY, kPurple);
        // Levels count from 1. At least one pass is made, which a constant loading on a batch
        // without levels relies on, and no more than 8 levels are drawn.
        for (int j = 1; j <= (levelLimit < 1 ? 1 : levelLimit) && j <= 8; ++j) {
            float range = maxRange;
            model::int32 cycles = blockCycles;
            // Any other kind keeps the whole block as one level of the greatest range.
            if (o.loadingKind == model::LoadingKind::Spectrum) {
                range = db.levelRange[b][j];
                cycles = platform::toInt32(db.levelCycles[b][j]);
                // Each level is compared with the one just before it, and equal ranges still count
                // as descending: 200, 100, 100 keeps the flag, 200, 100, 150 clears it.
                if (j > 1 && range > previous)
                    st.inputState.spectrumDescending = false;
                previous = range;
            }
            count += cycles;
            // Each level starts where the one before ended. With W = 4000 and levels of 100 and
            // 300 cycles in a block of 400, sX is 7.62: the first runs from 400 to 1162, the
            // second from 1162 to 3448, which is axisEnd.
            const float xa = x0 + sX * static_cast<float>(count - cycles), xb = x0 + sX * static_cast<float>(count);
            const float yl = y0 + range * sY;
            if (!screen) {
                // Up or down to the level, along it and down to the foot; the next level goes on
                // from there, so the order of the three strokes must stay.
                s.lineTo(xa, yl, kPurple);
                s.lineTo(xb, yl, kPurple);
                s.lineTo(xb, y0, kPurple);
            } else {
                // Filled boxes serve the screen only, and a level without cycles is skipped, as
                // its box would have no width.
                s.fillStyle = platform::FillStyle::Solid;
                s.fillColour = st.colours.barFill;
                if (cycles > 0)
                    s.box(xa, y0, xb, yl, kPurple);
            }
        }
        // The cycles are suggested by a zigzag over the level: odd steps go up to y1 / 1.18, just
        // under the level's top, even steps back to the foot, which makes 15 peaks. The last step
        // ends at axisEnd, since the block here is 1.
        if (constant) {
            s.drawWidth = 1;
            s.pset(x0, y0, kPurple);
            for (int i = 1; i <= 30; ++i)
                s.lineTo(x0 + (x1 - x0) * static_cast<float>(i) / 30 / 1.05f, i % 2 ? y1 / 1.18f : y0, kPurple);
        }
    }

    // 13. The axes.
    s.fillStyle = platform::FillStyle::Transparent;
    // Fill and line width are put back before the axes, which would otherwise take over the
    // settings of the levels. Drawn last, the axes stay visible over the bars.
    s.drawWidth = 1;
    platform::drawArrowAxes(s, x0, y0, x1, y1, kBlack);
    if (!screen)
        return;

    // 14. The pane's controls.
    const model::LayoutScale &ls = st.layoutScale;
    const float lx = ls.x > 0 ? ls.x : 1.0f, ly = ls.y > 0 ? ls.y : 1.0f, lf = ls.font > 0 ? ls.font : 1.0f;
    const bool hideTips = st.uiState.toolTipMode == model::ToolTipMode::Hide;
    if (o.target < AnalysisTarget::KaDiagram && klass != GeometryClass::WeldedJoint) {
        view.setPointer("Pic_Spectr", -1, Pointer::Crosshair);
        view.setToolTip("Pic_Spectr", -1, hideTips ? "" : "Right click to change the display");
    } else {
        view.setPointer("Pic_Spectr", -1, Pointer::Default);
        view.setToolTip("Pic_Spectr", -1, "");
    }
    for (const char *name : {"SSmax", "SSmaxt", "SSrng"})
        view.setVisible(name, 0, true);
    const bool minMax = o.stressEntryMode == 2 && o.stressEntryVariant == 1;
    if (minMax)
        for (const char *name : {"SSmax", "SSmaxt", "SSrng"})
            view.setVisible(name, 1, true);
    const bool meanHidden = o.target == AnalysisTarget::KaDiagram &&
                            (klass == GeometryClass::WeldedJoint || klass == GeometryClass::StandardSpecimen);
    // Must follow the loop that shows SSrng(0), since this one decides whether it stays visible.
    for (const char *name : {"SSrng", "SSmean", "SSmeant"})
        view.setVisible(name, 0, !meanHidden);
    // Entry settings that fit neither branch leave the SSrng texts unchanged.
    if (o.stressEntryMode == 1 || o.stressEntryVariant == 2) {
        view.setText("SSrng", 0, "");
    } else if (minMax) {
        view.setText("SSrng", 0, "(max)");
        view.setText("SSrng", 1, "(min)");
    }

    // The number behind the stress definition is itself the divisor: with factor 1 a range of 200
    // shows as 100 for a definition numbered 2 and as 200 for one numbered 1. Renumbering that
    // enumeration would change the value shown, and a 0 would divide by zero.
    const float maxShown = ld.constantRange * factor / static_cast<float>(ld.stressDefinition);
    view.setLeft("SSmax", 0, x0 + 100 * lx);
    view.setTop("SSmax", 0, y1 - 200 * ly);
    view.setText("SSmax", 0, platform::formatNumber(maxShown, "####0.0#  ") + unit);
    const std::string maxText = platform::formatNumber(maxShown, "####0.0#");
    view.setLeft("SSmaxt", 0, view.left("SSmax", 0));
    view.setTop("SSmaxt", 0, view.top("SSmax", 0));
    view.setText("SSmaxt", 0, maxText);
    // The width is estimated from the text, 100 twips per character: \"100.0\" gives 500 at font
    // scale 1.
    view.setWidth("SSmaxt", 0, boxChars(maxText, ld.constantRange) * 100 * lf);
    // Picks the colour under the box's corner so that the box blends in. It needs the levels
    // already drawn and the box already placed.
    view.setBackColour("SSmaxt", 0, s.colourAt(view.left("SSmaxt", 0), view.top("SSmaxt", 0)));
    view.setLeft("SSrng", 0, view.left("SSmax", 0) + view.width("SSmax", 0) + 100 * lx);
    view.setTop("SSrng", 0, y1 - 200 * ly);

    const std::string meanCaption = std::string(rangeDef ? "Min. " : "Mean ") + word + " =  ";
    view.setLeft("SSmean", 0, xc + 450 * lx);
    view.setTop("SSmean", 0, y1 - 200 * ly);
    view.setText("SSmean", 0, meanCaption);
    const float meanShown = ld.meanOrMinStress * factor;
    const std::string meanText = platform::formatNumber(meanShown, "####0.0#");
    // Placed by the width of the caption without its value, which is why SSmean gets its full text
    // only after this.
    view.setLeft("SSmeant", 0, view.left("SSmean", 0) + view.width("SSmean", 0));
    view.setTop("SSmeant", 0, view.top("SSmean", 0));
    view.setText("SSmeant", 0, meanText);
    view.setText("SSmean", 0, meanCaption + platform::formatNumber(meanShown, "####0.0#  ") + unit);
    view.setWidth("SSmeant", 0, boxChars(meanText, ld.meanOrMinStress) * 90 * lf);
    view.setBackColour("SSmeant", 0, s.colourAt(view.left("SSmeant", 0), view.top("SSmeant", 0)));

    view.setText("SSmse", 0, ld.description);
    view.setTop("SSmse", 0, y1 + 200 * ly);
    // The same alignment to the right edge as on paper, with 90 twips per character.
    view.setLeft("SSmse", 0, W - 90 * lf * static_cast<float>(ld.description.size()));
    if (db.historyPointCount[b] > 0 && !constant)
        view.setVisible("SSmse", 0, true);

    const std::string cycleText = platform::formatNumber(cycleLabel, "######");
    // Half of the 100 twips per character used for the width below, so at font scale 1 the box is
    // centred on the block's end: 4 digits start 200 twips to its left and are 400 wide.
    view.setLeft("SSNt", -1, axisEnd - 50.0f * static_cast<float>(digitsOf(cycleLabel)));
    view.setTop("SSNt", -1, y0 - 50);
    view.setText("SSNt", -1, cycleText);
    view.setWidth("SSNt", -1, 100 * lf * static_cast<float>(cycleText.size()));
    // The label is placed and filled in any case; only its visibility depends on the target and
    // the growth method.
    view.setVisible("SSNt", -1, o.target == AnalysisTarget::CrackGrowth && countShown);

    view.setText("SHscal", 1, "Scaling Factor  k = 1.0  ");
    view.setLeft("SHscal", 1, xc - 550 * lx);
    view.setTop("SHscal", 1, y1);
    // Follows the caption's text, since the tag is placed from the width the caption then has.
    view.setLeft("load_distr", 1, view.left("SHscal", 1) + view.width("SHscal", 1));
    view.setTop("load_distr", 1, view.top("SHscal", 1));
    const bool probabilistic = o.analysisKind != model::AnalysisKind::Deterministic;
    view.setVisible("SHscal", 1, probabilistic);
    view.setVisible("load_distr", 1, probabilistic);
}

// The picture is cleared and the axes are drawn before the test for an empty spectrum, so a batch
// without range or volume shows bare axes, not the picture of the batch before.
void drawSpectrumPreview(model::ProgramState &st, DrawSurface &pic, model::int16 b)
{
    const model::LoadingDatabase &db = st.loadingDatabase;
    const float maxRange = db.spectrumMaxRange[b];
    const int count = platform::toInt16(db.levelCount[b]);
    const model::int32 volume = db.spectrumVolume[b];
    pic.clear();
    const float H = platform::surfaceHeightTwips(pic), W = platform::surfaceWidthTwips(pic);
    pic.scale(0, H, W, 0);
    pic.drawWidth = 1;
    pic.drawStyle = platform::DrawStyle::Solid;
    const float x0 = 0.1f * W, x1 = 0.9f * W, y0 = 0.15f * H, y1 = 0.9f * H;
    platform::drawArrowAxes(pic, x0, y0, x1, y1, kGrey);
    if (maxRange == 0 || volume == 0)
        return;
    // The divisor 1.25 puts the greatest range at 0.15H + 0.6H = 0.75H.
    const float sY = (y1 - y0) / maxRange / 1.25f, sX = (x1 - x0) / static_cast<float>(volume) / 1.05f;
    pic.pset(x0, y0 + maxRange * sY, kPreviewPurple);
    std::int64_t total = 0;
    for (int j = 1; j <= (count < 1 ? 1 : count) && j <= 8; ++j) {
        // Held in 64 bits so that the running total cannot overflow where the single levels still
        // fit in 32.
        const std::int64_t cycles = platform::toInt32(db.levelCycles[b][j]);
        total += cycles;
        const float xa = x0 + sX * static_cast<float>(total - cycles), xb = x0 + sX * static_cast<float>(total);
        const float yl = y0 + db.levelRange[b][j] * sY;
        // One unbroken outline: each level starts at the foot point where the one before ended,
        // and the first starts from the point set above.
        pic.lineTo(xa, yl, kPreviewPurple);
        pic.lineTo(xb, yl, kPreviewPurple);
        pic.lineTo(xb, y0, kPreviewPurple);
    }
}

} // namespace zemlo::loading
