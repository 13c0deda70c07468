/*
 * Reads one a-N results file and draws crack size against load cycles, with a panel of input data
 * beside it. DrawCrackGrowthDiagram first turns the records into arrays of a, a/c and cycles, then
 * picks a layout for screen or paper, has the panel drawn, and goes on to axes, sketch, crack
 * fronts and curves. The unit factors, display geometry and crack values in ProgramState are set
 * along the way, and later steps read them, so the order matters. On paper both parts share one
 * surface and are set side by side; on the screen the panel has a surface of its own.
 */
#include "results/an_diagram.h"

#include "geometry/sketch.h"
#include "platform/drawing/diagram_support.h"
#include "platform/drawing/surface_text.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"
#include "results/anfile.h"
#include "results/textroutines.h"
#include "units/units.h"

#include <cmath>
#include <vector>

namespace zemlo::results {

using platform::printAt;
using platform::setFont;
using model::GeometryClass;
using platform::Axis;
using platform::DrawSurface;
using platform::markRowEnd;
using platform::SurfaceRole;

namespace {

using namespace platform::palette;

constexpr int kFrontFill = 0x8080FF;
// Lower left corner of the plot frame in diagram units. The frame is 960 wide and 370 high, so it
// spans -30 to 930 across and -180 to 190 upwards, and texts and marks are placed relative to this
// corner.
constexpr double X0 = -30, Y0 = -180;

std::string fmt(double v, const char *pattern) { return platform::formatNumber(v, pattern); }

// Sizes and places for one drawing. H and W are the height and width of the diagram, P the width
// of the panel and Xp its left edge on paper; d lowers the upper panel blocks and f scales fonts
// and line spacing. The four s values are the corners of the diagram's user scale, given as left,
// top, right, bottom.
struct Layout {
    float H = 0, W = 0, P = 0, Xp = 0, left = 0, bottom = 0, d = 0, f = 1;
    double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
    int16_t lineWidth = 2;
    int sectionWidth = 1;
};

// Takes the measures as fractions of the surface. A page image returns early with its own set and
// follows the layout font; a printed page keeps f at 1 and uses thicker lines.
Layout paperLayout(const DrawSurface &s, float layoutFont)
{
    const float pw = platform::surfaceWidthTwips(s), ph = platform::surfaceHeightTwips(s);
    Layout l;
    if (s.role() == SurfaceRole::PageImage) {
        l.H = 0.975f * ph;
        l.W = 0.76f * pw;
        l.P = 0.21f * pw;
        l.Xp = 1.02f * l.W;
        l.left = 0.001f * pw;
        l.bottom = 0.005f * ph;
        l.d = 100;
        l.f = layoutFont;
        l.sx1 = -180, l.sy1 = 265, l.sx2 = 1440, l.sy2 = -255;
        l.lineWidth = 2;
        l.sectionWidth = 1;
        return l;
    }
    l.left = 0.1f * pw;
    l.bottom = 0.1f * ph;
    l.d = 200;
    l.f = 1;
    l.lineWidth = 8;
    l.sectionWidth = 2;
    // Wide and Upright keep the same frame proportion, H = 0.71 * 1.226 * W, or about 0.87 W. Wide
    // starts from the page height and derives W, Upright starts from the page width and derives H;
    // Middle takes both straight from the page.
    switch (platform::pageBandOf(s)) {
    case platform::PageBand::Wide:
        l.H = 0.76f * ph;
        l.W = l.H / 0.71f / 1.226f;
        l.P = 0.29f * l.W;
        l.sx1 = -340, l.sy1 = 315, l.sx2 = 1800, l.sy2 = -285;
        break;
    case platform::PageBand::Middle:
        l.H = 0.76f * ph;
        l.W = 0.62f * pw;
        l.P = 0.18f * pw;
        l.sx1 = -330, l.sy1 = 315, l.sx2 = 1530, l.sy2 = -295;
        break;
    case platform::PageBand::Upright:
        l.W = 0.62f * pw;
        l.H = 0.71f * 1.226f * l.W;
        l.P = 0.18f * pw;
        l.sx1 = -330, l.sy1 = 365, l.sx2 = 1530, l.sy2 = -285;
        break;
    }
    l.Xp = 1.016f * l.W;
    return l;
}

// Clears both surfaces, places the frames and pictures in the window and returns the matching
// measures. Xp, left, bottom and d stay 0, because the panel is drawn on its own surface and needs
// no offset.
Layout screenLayout(model::ProgramState &st, DrawSurface &diagram, DrawSurface &panel, AnDiagramView &view)
{
    const float layoutY = st.layoutScale.yOrOne();
    const float layoutFont = st.layoutScale.fontOrOne();
    const float iw = view.innerWidth(), ih = view.innerHeight();
    diagram.clear();
    panel.clear();
    diagram.fillStyle = platform::FillStyle::Solid;
    diagram.fillColour = kWhite;
    const float frameW = 0.76f * iw;
    view.place("frm_diag", 0, 10, frameW, ih);
    view.setCaption("frm_diag", "Crack Growth");
    view.setVisible("frm_diag", true);
    Layout l;
    l.H = ih * (0.06f * layoutY + 0.87f);
    l.W = 0.975f * frameW;
    const float top = 0.04f * ih / layoutFont;
    view.place("pic_diag", 0.013f * frameW, top, l.W, l.H);
    const float frame1W = 0.24f * iw;
    view.place("frm_diag1", frameW + 10, 10, frame1W, ih);
    view.setVisible("frm_diag1", true);
    l.P = 0.92f * frame1W;
    view.place("pic_diag1", 0.04f * frame1W, top, l.P, l.H);
    view.setVisible("frm_diag2", false);
    l.f = layoutFont;
    l.sx1 = -130, l.sy1 = 225, l.sx2 = 1010, l.sy2 = -225;
    return l;
}

// A frame with its caption over a white gap in the top edge (paper only).
void captionedFrame(DrawSurface &s, const std::string &caption, float x, float W, float H, float f)
{
    s.box(x, 0, x + W, H, kBlack);
    setFont(s, "Arial", 11, true, true);
    s.foreColour = kBlack;
    printAt(s, x + 200 * f, H + 150, caption);
    // The first print serves to find where the caption ends. The white line then opens the frame
    // edge up to that point but also crosses the text, which is why the caption is printed a
    // second time.
    const double end = s.currentX;
    s.line(x + 150 * f, H, end + 50, H, kWhite);
    printAt(s, x + 200 * f, H + 150, caption);
}

void println(DrawSurface &s, double x, double y, const std::string &text)
{
    s.currentX = x;
    s.currentY = y;
    s.print(text, true);
}

// A list of values in a pattern joined by "/".
std::string joined(const std::array<float, 5> &v, int count, const char *pattern, float factor = 1.0f)
{
    // Values are counted from 1 and element 0 is not read, so count may be 4 at most. With 2.0 and
    // 3.5 in elements 1 and 2, count 2 and the pattern "#0.0#", the result is "2.0/3.5".
    std::string out;
    for (int i = 1; i <= count; ++i) {
        out += fmt(static_cast<double>(platform::toSingle(static_cast<double>(v[i]) * factor)), pattern);
        if (i < count)
            out += "/";
    }
    return out;
}

// The records in the form the drawing needs: a, ac and n run in parallel, one entry per record, in
// stored length units. af and life end up with the values of the last record, while largestAc
// decides the range of the a/c axis.
struct Ranges {
    std::vector<float> a, ac;
    std::vector<std::int32_t> n;
    float a0 = 0, af = 0, initialAc = 0, finalAc = 0, largestAc = 0;
    std::int32_t life = 0;
};

// Writes the four blocks of input data from top to bottom. The caller must have set
// units.loadFactor for the component before, since the load values are converted with it.
// units.growthConstantFactor is changed here and keeps the value for the last segment.
void drawPanel(model::ProgramState &st, DrawSurface &p, const AnFileHeader &h, const Layout &l, bool screen,
               AnDiagramView &view)
{
    const float H = screen ? static_cast<float>(platform::surfaceHeightTwips(p)) : l.H;
    const float Pw = screen ? static_cast<float>(platform::surfaceWidthTwips(p)) : l.P;
    const float Xp = screen ? 0 : l.Xp, d = screen ? 0 : l.d, f = l.f;
    // Heights of the four separating lines. The shift d applies to the first one alone, in step
    // with the loading and material blocks; the two lower blocks stay where they are.
    const float ys[4] = {0.807f * H - d, 0.43f * H, 0.29f * H, 0.09f * H};
    if (screen) {
        // Puts the origin at the lower left with y growing upwards, so the same heights serve for
        // screen and paper.
        p.scale(0, H, Pw, 0);
        // The last line passes -1 and so keeps its designed right end; the other three are
        // stretched to the panel width.
        for (int i = 0; i < 4; ++i)
            view.placePanelLine(i, i < 3 ? Pw : -1.0, ys[i]);
    } else {
        for (float y : ys)
            p.line(Xp, y, Xp + Pw, y, kBlack);
    }
    model::Units &u = st.units;
    const int cls = h.component;
    const bool specimen = cls == GeometryClass::StandardSpecimen;
    const std::string unit = specimen ? u.forceLabel : u.stressLabel;
    const std::string sym = specimen ? "F" : "S";
    // Each line of the panel whole inside it: one too long for its width
    // (a material's or a loading's long name) in smaller type.
    const double right = Xp + Pw - 100;
    const auto line = [&p, right](double x, double y, const std::string &text) {
        platform::printOnOneLine(p, x, y, right - x, text);
    };

    setFont(p, "Microsoft Sans Serif", 10 * f, true, false);
    p.foreColour = kBlack;
    const double xh = Xp + 200;
    line(xh, 0.985 * H - d, h.loadingKind == 1.0f ? "Loading: History" : "Loading: Spectrum");
    line(xh, 0.78 * H - d, "Material: da/dN-data");
    line(xh, 0.407 * H, "Analysis Options");
    if (cls == GeometryClass::WeldedJoint || specimen)
        line(xh, 0.26 * H, "Specimen Loading");
    else if (h.crackLoadingKind == 0)
        line(xh, 0.26 * H, "Crack Loading");
    else if (h.crackLoadingKind == 1)
        line(xh, 0.26 * H, "K - Table, F(a/W)");
    // The subject whole, on more lines and smaller where the panel is narrow.
    platform::printWithin(p, xh, 0.06 * H, Xp + Pw - 100 - xh, 0.085 * H, 0, h.title);

    setFont(p, "Microsoft Sans Serif", 9 * f, false, false);
    const double x = Xp + 300;
    // Heights of the first text line in the four blocks. Further lines follow at steps of 240 * f,
    // so spacing grows with the font.
    const double y0 = 0.99 * H - 440 * f - d, y1 = 0.77 * H - 440 * f - d, y2 = 0.41 * H - 440 * f,
                 y3 = 0.27 * H - 440 * f;
    const float lf = u.loadFactor;
    line(x, y0, sym + "max = " + fmt(platform::toSingle(h.sMax * lf), "####0.0 ") + unit);
    line(x, y0 - 240 * f, sym + "min  = " + fmt(platform::toSingle(h.sMin * lf), "####0.0 ") + unit);
    line(x, y0 - 480 * f,
            std::string(h.loadingKind == 1.0f ? "Points:  " : "Levels:  ") + fmt(h.pointCount, "######"));
    line(x, y1, h.materialName);
    static const char *laws[] = {"Paris", "Forman", "Walker", "2-Param"};
    // A law number outside 0 to 3 is shown as "Custom", which also keeps the index inside the
    // table of names.
    const std::string law = h.growthLaw >= 0 && h.growthLaw <= 3 ? laws[h.growthLaw] : "Custom";
    line(x, y1 - 240 * f, "( " + law + " - " + u.rateLengthLabel + "/cyc," + u.stressLabel + " )");
    const int count = h.segmentCount;
    // C of each segment, the third and later ones on a line of their own
    // (each line in the size that fits it).
    std::array<std::string, 2> cValues;
    for (int i = 1; i <= count; ++i) {
        // The conversion of C depends on the exponent n of its segment, so the factor has to be
        // worked out again for each one. The printing loop below repeats this for the same reason.
        u.growthConstantFactor = units::growthConstantFactor(u, h.n[i]);
        std::string &text = cValues[i <= 2 ? 0 : 1];
        text += fmt(platform::toSingle(static_cast<double>(h.c[i]) * u.growthConstantFactor), "0.0##E+0#");
        if (i < count)
            text += "/";
    }
    const platform::SurfaceFont panelFont = p.font;
    // With one segment C stands on the third line of the block. With more it moves up one line,
    // which leaves the third line free for segments 3 and later; n follows on the fifth line in
    // both cases.
    double y = count == 1 ? y1 - 720 * f : y1 - 480 * f;
    p.currentX = x;
    p.currentY = y;
    // The row is printed piece by piece, so its font size is found beforehand from the whole text
    // of the row.
    p.font.size = platform::sizeToFit(p, right - x, "C =  " + cValues[0]);
    p.print("C =  ", false);
    for (int i = 1; i <= count; ++i) {
        u.growthConstantFactor = units::growthConstantFactor(u, h.n[i]);
        p.print(fmt(platform::toSingle(static_cast<double>(h.c[i]) * u.growthConstantFactor), "0.0##E+0#"),
                false);
        if (i < count)
            p.print("/", false);
        // After the second segment the position drops one line and moves in to the right. The
        // saved font is put back before the new size is sought, so a reduced first row does not
        // shrink the second.
        if (i == 2 && count > 2) {
            y -= 240 * f;
            p.currentX = Xp + 800 * f;
            p.currentY = y;
            p.font = panelFont;
            p.font.size = platform::sizeToFit(p, right - p.currentX, cValues[1]);
        }
    }
    p.print("", true);
    p.font = panelFont;
    // For law 3 the values in h.n are labelled Ga and those in h.third p. For law 2 it is the
    // first value of h.third that is labelled Ga.
    line(x, y1 - 960 * f, std::string(h.growthLaw == 3 ? "Ga =  " : "n  =  ") + joined(h.n, count, "#0.0#"));
    line(x, y1 - 1200 * f, "R   =  " + fmt(h.stressRatio, "#0.0#"));
    line(x, y1 - 1440 * f, "Kth = " + joined(h.kth, count, "#0.0#", u.sifFactor));
    line(x, y1 - 1680 * f, "Kc =  " + fmt(platform::toSingle(h.kc * u.sifFactor), "##0.0# "));
    if (h.growthLaw == 2)
        line(x, y1 - 1920 * f, "Ga = " + fmt(h.third[1], "0.0##"));
    else if (h.growthLaw == 3)
        line(x, y1 - 1920 * f, "p =  " + joined(h.third, count, "#0.0#"));
    line(x, y2, h.optionTags);
    if (cls == GeometryClass::WeldedJoint || specimen)
        line(x, y3, "TENSION");
    else if (h.crackLoadingShape == 2)
        line(x, y3, h.crackLoadingName);
    else
        line(x, y3,
                "LINEAR (" + fmt(h.crackLoadingFirst, "##0.0") + ", " + fmt(h.crackLoadingLast, "#0.0") + ")");
    if (h.residualMode == 2.0f) {
        line(x, y3 - 240 * f, "& ReStr: " + h.residualName);
        // A reference stress of exactly 1 is not printed; any other value is converted like the
        // loads and shown below the name.
        if (h.residualSref != 1.0f)
            line(x, y3 - 2.1 * 240 * f,
                    "Sref = " + fmt(platform::toSingle(h.residualSref * lf), "###0.0 ") + unit);
    }
}

} // namespace

void DrawCrackGrowthDiagram(model::ProgramState &st, DrawSurface &dg, DrawSurface &pn, AnDiagramView &view)
{
    auto &rv = st.resultsView;
    st.uiState.drawTarget = model::DrawTarget::ResultDiagram;
    rv.fromANFile = true;
    auto &host = platform::host();

    // 1-4. The file, read once with every record the diagram holds.
    AnFileContents file;
    // Leaves before anything is cleared or laid out, so an earlier drawing remains when the file
    // cannot be read.
    if (!ReadResultsAnFile(st, kMaxAnRecords, file))
        return;
    const AnFileHeader &h = file.header;
    // The flag in resultsView keeps the warning from coming back at the next redraw; it is set
    // here and not reset in this function.
    if (file.moreRecords && rv.tooManyWarned == 0) {
        host.messageBox(kTooManyRecordsMessage, platform::Buttons::OK, platform::Icon::Warning,
                        kTooManyRecordsTitle);
        rv.tooManyWarned = 1;
    }
    const bool carriesC = h.recordsCarryC();
    const int cls = h.component;
    const bool welded = cls == GeometryClass::WeldedJoint;
    auto &units = st.units;
    // Must come before the panel is drawn, which multiplies loads by loadFactor: specimens are
    // loaded by a force, the other components by a stress.
    if (cls == GeometryClass::StandardSpecimen)
        units.loadFactor = units.forceFactor;
    else
        units.loadFactor = units.stressFactor;
    ApplyDisplayGeometry(st.displayGeometry, h);
    // Marks these two plate cases as elliptical for the a/c text and the sketch. The header's own
    // codes are applied again once the sketch is done.
    if (cls == GeometryClass::Plate &&
        (h.plateCase == model::CrackCase::SemiElliptical || h.plateCase == model::CrackCase::Corner))
        st.displayGeometry.ellipticalCrack = 1;

    Ranges r;
    const std::size_t m = file.records.size();
    for (std::size_t i = 0; i < m; ++i) {
        const AnRecord &rec = file.records[i];
        const float a = platform::toSingle(rec.a);
        st.crack.depth = rec.a;
        // If the records hold no c, the aspect already in st.crack stays in force and goes into
        // each entry of r.ac, while finalAc remains 0. A zero c gives the ratio 0 and so avoids a
        // division by zero.
        if (carriesC) {
            st.crack.halfLength = rec.c;
            st.crack.aspect = rec.c != 0.0 ? rec.a / rec.c : 0.0;
            r.finalAc = platform::toSingle(st.crack.aspect);
        }
        const float ac = platform::toSingle(st.crack.aspect);
        if (i == 0) {
            r.a0 = a;
            r.initialAc = ac;
            r.largestAc = ac;
        }
        r.af = a;
        if (ac > r.largestAc)
            r.largestAc = ac;
        const float cycles = platform::toSingle(rec.cycles);
        r.life = platform::toInt32(cycles);
        r.a.push_back(a);
        r.ac.push_back(ac);
        r.n.push_back(r.life);
    }
    st.growthLoop.cycles = r.life;

    // 5. Window and display set-up.
    const bool screen = dg.role() == SurfaceRole::Screen;
    if (screen) {
        // Versions are negative numbers here, so -4.1 passes this test and -3.0 does not. The tool
        // tip needs the cross-hair as well as a mode other than Hide.
        const bool cross = h.version <= -3.4f;
        std::string tip = cross && st.uiState.toolTipMode != model::ToolTipMode::Hide ? kDiagramToolTip : "";
        view.setDiagramPointer(cross, tip);
    }
    setFont(dg, "Arial", dg.font.size);
    setFont(pn, "Arial", pn.font.size);
    dg.foreColour = kBlack;
    dg.drawStyle = platform::DrawStyle::Solid;
    dg.fillStyle = platform::FillStyle::Transparent;
    dg.drawWidth = 1;
    view.enablePrintForm();
    // Comes before the layout, because screenLayout divides up the inner size that the window has
    // at that moment.
    view.matchMainWindow();

    // 6-7. Layout and the page system.
    const Layout l = screen ? screenLayout(st, dg, pn, view) : paperLayout(dg, st.layoutScale.font);
    const float f = l.f;
    platform::setDiagramScale(dg, l.left, l.bottom);

    // 8. Frames on paper.
    if (!screen) {
        captionedFrame(dg, view.caption("frm_diag"), 0, l.W, l.H, f);
        captionedFrame(dg, view.caption("frm_diag1"), l.Xp, l.P, l.H, f);
        dg.font.bold = dg.font.italic = false;
    }
    // 9.
    st.mcsResults.displayFactor = 1.0f;

    // 10. The panel.
    drawPanel(st, pn, h, l, screen, view);

    // 11-12. Diagram scale and plot frame.
    const int lineColour = screen ? kGrey : kBlack;
    dg.drawWidth = 1;
    dg.drawStyle = platform::DrawStyle::Solid;
    setFont(dg, "Microsoft Sans Serif", 9 * f);
    // From here on coordinates are diagram units. Frames and panel had to be drawn earlier: on
    // paper they lie on this same surface and are measured in the scale that this call replaces.
    dg.scale(l.sx1, l.sy1, l.sx2, l.sy2);
    st.diagramScale.originX = static_cast<float>(X0);
    st.diagramScale.originY = static_cast<float>(Y0);
    st.diagramScale.lineWidth = l.lineWidth;
    dg.box(X0, Y0, X0 + 960, Y0 + 370, lineColour);
    if (screen) // only the frame is filled white
        dg.fillStyle = platform::FillStyle::Transparent;

    // 13. Texts.
    const float lf = units.lengthFactor;
    const std::string &lu = units.lengthLabel;
    dg.foreColour = kBlack;
    println(dg, 360, Y0 - 10, "load cycles");
    println(dg, X0, Y0 - 10, "0");
    println(dg, X0 + 945, Y0 - 10, "Nf");
    println(dg, 234, Y0 + 355, "ai =   " + fmt(platform::toSingle(r.a0 * lf), units.lengthFormat.c_str()) + " " + lu);
    println(dg, 234, Y0 + 340, "af =   " + fmt(platform::toSingle(r.af * lf), units.lengthFormat.c_str()) + " " + lu);
    // acMark says that a/c is shown as text, and it is one of the conditions for the a/c axis and
    // the crack fronts.
    bool acMark = false;
    float initialAc = r.initialAc;
    if (st.displayGeometry.ellipticalCrack == 1 || carriesC ||
        (welded && h.plateCase == model::CrackCase::SemiElliptical)) {
        acMark = true;
        std::string text;
        if (welded) {
            initialAc = 1.0f;
            text = "a/c = 1.0"; // the records of a welded joint hold no length
        } else {
            // The range is written as first and last value, for example "a/c = 0.4 - 0.85". An
            // initial ratio of practically 0 is shown alone.
            text = "a/c = " + fmt(initialAc, "0.0##");
            if (initialAc > 0.00001f)
                text += " - " + fmt(r.finalAc, "0.0##");
        }
        println(dg, 234, Y0 + 325, text);
    }
    const bool below4 = h.version < -4.0f;
    if (below4 && (h.twoDimensional == 1 || cls >= GeometryClass::Cylinder || (welded && h.weldType < 5))) {
        if (cls == GeometryClass::EmbeddedCrack)
            println(dg, 236.6, Y0 + 310, "t = inf ");
        else
            println(dg, 236.6, Y0 + 310, "t =  " + fmt(platform::toSingle(h.thickness * lf), "####0.0# ") + lu);
    } else if (below4 && cls == GeometryClass::Plate) {
        println(dg, 236.6, Y0 + 310, "W =  " + fmt(platform::toSingle(h.width * lf), "####0.0# ") + lu);
    }
    // The header field width is shown as W for a plate and as Ri for a cylinder. A cylinder has
    // its thickness on the line above, so both appear; the Kt line at this same height belongs to
    // welded joints and cannot collide with it.
    if (below4 && cls == GeometryClass::Cylinder)
        println(dg, 236.6, Y0 + 295, "Ri =  " + fmt(platform::toSingle(h.width * lf), "####0.0# ") + lu);
    if (welded && h.weldType >= 3 && h.weldType <= 5)
        println(dg, 236.6, Y0 + 295, "Kt =  " + fmt(h.kt, "0.0#  ") + h.scfMarker);
    println(dg, X0 + 705, Y0 + 20, "Nf =  " + fmt(static_cast<double>(r.life), "0.0###E+##") + " cyc");

    // The steps below divide by the life and by af and read the first and last record, so an empty
    // or zero result has to end here, with the sketch and a message.
    if (m == 0 || r.life <= 0 || r.af <= 0.0f) {
        // Nothing grew: no scale for the axes and the curves.
        dg.font.size = 9 * f;
        geometry::DrawGeometry(dg, st, view.sketchView());
        host.messageBox(std::string(kNoGrowthMessage) + "\r" + rv.anFile, platform::Buttons::OK,
                        platform::Icon::Information, kTooManyRecordsTitle);
        return;
    }

    // 14. Cycle axis.
    dg.font.size = 8 * f;
    const double nf = r.life;
    const double xs = 960.0 / nf;
    {
        // Finds a power of ten as step so that q, the number of main steps, lies between 1 and 10.
        // For 42000 cycles q goes 420, 42, 4.2 while step goes 100, 1000, 10000: four main marks
        // 10000 apart and 42 small ones 1000 apart.
        double step = 100, q = nf / 100;
        while (q < 1) { q *= 10; step /= 10; }
        while (q > 10) { q /= 10; step *= 10; }
        for (int i = 1, end = markRowEnd(dg, Axis::X, 1, std::nearbyint(q)); i <= end; ++i)
            dg.line(X0 + i * step * xs, Y0, X0 + i * step * xs, Y0 - 5, lineColour);
        for (int i = 1, end = markRowEnd(dg, Axis::X, 1, std::nearbyint(10 * q)); i <= end; ++i)
            dg.line(X0 + i * step * xs / 10, Y0, X0 + i * step * xs / 10, Y0 - 3, lineColour);
    }

    // 15. Crack-size axis.
    const float A = platform::toSingle(r.af * lf);
    // Throughout the search q * step / div equals A, the final crack size in display units. For A
    // = 25.4, q is 2.54 and step 10; rounding q up to 3 makes the axis end at L = 30. For A = 3.2,
    // div becomes 10 and the axis ends at 4.
    double step = 10, div = 1, q = A / 10.0;
    if (q * 10 < 10) {
        q = A;
        div = 10;
    }
    while (q < 1) { q *= 10; step /= 10; }
    while (q > 10) { q /= 10; step *= 10; }
    // The small deduction keeps rounding noise from adding a step: 3.0000001 gives 3, not 4.
    q = std::ceil(q - 1e-6);
    const double L = q * step / div;
    // Height in diagram units that stands for L. It is 250 if the crack grew by less than half its
    // final size, as from 6 to 10, and 290 otherwise.
    const double heff = (r.af - r.a0) / r.af < 0.5f ? 250 : 290;
    const char *labelFmt = units.system == model::UnitSystem::US ? "##0.0#" : "###0.0";
    // The marks of the crack-size axis are repeated on the right edge unless a/c is in use there.
    // A welded joint with an a/c text gets neither, since its ratio is set to 1 and acAxis leaves
    // it out.
    const bool mirror = !(acMark && initialAc >= 0.00001f);
    const int qi = static_cast<int>(q);
    for (int i = 0, end = markRowEnd(dg, Axis::Y, 0, qi); i <= end; ++i) {
        const double yy = Y0 + i * heff / q;
        dg.line(X0, yy, X0 - 7, yy, lineColour);
        if (mirror)
            dg.line(X0 + 960, yy, X0 + 967, yy, lineColour);
        const float v = platform::toSingle(i * step / div);
        printAt(dg, X0 - 60 + IntWidthDiff(v, 4), yy + 5, fmt(v, labelFmt));
    }
    // With ten main steps the small marks would number a hundred, so they are left out.
    if (q < 10) {
        for (int j = 1, end = markRowEnd(dg, Axis::Y, 1, std::nearbyint(10 * q)); j <= end; ++j) {
            const double yy = Y0 + j * heff / (10 * q);
            dg.line(X0, yy, X0 - 4, yy, lineColour);
            if (mirror)
                dg.line(X0 + 960, yy, X0 + 964, yy, lineColour);
        }
    }

    // 16. Legends and the a/c axis.
    dg.font.size = 9 * f;
    dg.drawWidth = st.diagramScale.lineWidth;
    dg.line(X0 - 50, Y0 + 360, X0 - 10, Y0 + 360, kRed);
    dg.drawWidth = 1;
    println(dg, X0 - 40, Y0 + 355, "a");
    println(dg, X0 - 85 + 20 * units.system, Y0 + 345, "[" + lu + "]");
    const bool acAxis = acMark && initialAc > 0.00001f && !welded;
    double g = 1;
    if (acAxis) {
        println(dg, X0 + 975, Y0 + 355, "a/c");
        dg.line(X0 + 970, Y0 + 360, X0 + 1020, Y0 + 360, kBlack);
        // The a/c axis is 250 units high and ends at 1.0, or at 2.0 once a record exceeds 1.
        // Positions are divided by g: a ratio of 0.8 stands at 200 units with g = 1 and at 100
        // with g = 2. The marks stay 0.1 and 0.05 apart either way, and the curve below must use
        // the same g.
        if (r.largestAc > 1.0f) {
            g = 2;
            println(dg, X0 + 975, Y0 + 258, "2.0");
            println(dg, X0 + 975, Y0 + 133, "1.0");
        } else {
            println(dg, X0 + 975, Y0 + 258, "1.0");
        }
        println(dg, X0 + 975, Y0 + 5, "0.0");
        for (int i = 0, end = markRowEnd(dg, Axis::Y, 0, 10 * g); i <= end; ++i)
            dg.line(X0 + 960, Y0 + 25 * i / g, X0 + 967, Y0 + 25 * i / g, lineColour);
        for (int i = 1, end = markRowEnd(dg, Axis::Y, 1, 20 * g); i <= end; ++i)
            dg.line(X0 + 960, Y0 + 12.5 * i / g, X0 + 964, Y0 + 12.5 * i / g, lineColour);
    }

    // 17. Sketch.
    st.uiState.drawTarget = model::DrawTarget::ResultDiagram;
    geometry::DrawGeometry(dg, st, view.sketchView());
    ApplyDisplayGeometry(st.displayGeometry, h); // the file's own codes again

    // 18. Start point.
    dg.drawWidth = 1;
    dg.drawStyle = platform::DrawStyle::Solid;
    // Diagram units per stored length unit. L is in display units, hence the factor lf. With heff
    // 290, L 30 and lf 1, a crack of 20 stands about 193 units above the corner.
    const double ya = heff / L * lf;
    dg.pset(X0, Y0 + r.a0 * ya, kBlack);

    // 20. Crack fronts.
    double t = h.thickness;
    // The picture needs a thickness and a final ratio above 0, as both are divided by below, and
    // ratios that are not negligibly small.
    if (acMark && platform::toSingle(r.ac.front() + r.ac.back()) >= 0.1f && !welded && t != 0.0 &&
        r.ac.back() > 0.0f) {
        // Scales the last front so that its half length takes about 178 of the 200 units on either
        // side of the centre. With a = 10 and a/c = 0.5, c is 20 and s is 8.89. Heights are
        // divided by 2.25 as well, widths are not.
        double s = r.ac.back() * 400.0 / r.a.back() / 2.25;
        // An embedded crack gets a section height made up from its final size, 1.2 times a, and
        // raised where needed so that t * s is at least 100.
        if (cls == GeometryClass::EmbeddedCrack) {
            t = 1.2 * r.a.back();
            if (t * s < 100)
                t = 100 / s;
        }
        // Limits the section to a height of 50 units, which keeps it under the top of the frame.
        // For t = 25, s becomes 4.5 and 4.5 * 25 / 2.25 is 50.
        if (s * t / 2.25 > 50)
            s = 112.5 / t;
        const bool corner = cls == GeometryClass::Plate && h.plateCase == model::CrackCase::Corner;
        // For a corner crack the section ends at the centre of the ellipses, so a quarter of each
        // front is left in view.
        const double xr = corner ? X0 + 700 : X0 + 900;
        const double hh = s * t / 2.25;
        dg.drawWidth = l.sectionWidth;
        dg.fillStyle = platform::FillStyle::Solid;
        dg.fillColour = kLightGrey;
        dg.box(X0 + 500, Y0 + 300, xr, Y0 + 300 + hh, kLightGrey);
        dg.drawWidth = 1;
        dg.fillColour = kFrontFill;
        // Goes from the last record to the first: the fronts are filled, and the large late ones
        // would cover the early ones if drawn after them.
        for (std::size_t i = m; i-- > 0;) {
            if (r.ac[i] <= 0.0f)
                continue;
            const double c = r.a[i] / r.ac[i];
            // The radius passed is the longer half axis: c while a/c is below 1, otherwise a.
            const double radius = r.ac[i] < 1.0f ? c * s : r.a[i] * s;
            dg.ellipse(X0 + 700, Y0 + 300, radius, kRed, r.ac[i]);
        }
        // Erased in the window background colour (white).
        dg.fillStyle = platform::FillStyle::Transparent;
        // The ellipses are whole and centred on the lower edge of the section, so the half below
        // it is painted over, and for a corner crack the part to the right too. The outline is
        // drawn afterwards because these boxes would cover its edges.
        dg.box(X0 + 500, Y0 + 300, X0 + 900, Y0 + 300 - hh, kWhite, true);
        if (corner)
            dg.box(X0 + 700, Y0 + 300, X0 + 900, Y0 + 300 + hh, kWhite, true);
        dg.fillStyle = platform::FillStyle::Transparent;
        if (cls == GeometryClass::EmbeddedCrack)
            dg.drawStyle = platform::DrawStyle::Dot;
        dg.drawWidth = l.sectionWidth;
        dg.box(X0 + 500, Y0 + 300, xr, Y0 + 300 + hh, lineColour);
        dg.drawStyle = platform::DrawStyle::Solid;
        dg.drawWidth = 1;
    }

    // 21. Curves.
    double px = X0, pa = Y0 + r.a0 * ya, pc = Y0 + 250 * initialAc / g;
    for (std::size_t i = 0; i < m; ++i) {
        const double x = X0 + r.n[i] * xs;
        dg.drawWidth = st.diagramScale.lineWidth;
        const double ay = Y0 + r.a[i] * ya;
        dg.line(px, pa, x, ay, kRed);
        dg.drawWidth = 1;
        // The a/c curve shares the x positions with the crack-size curve but has its own last
        // height, pc, which matters just when the right-hand axis was drawn.
        if (acAxis) {
            const double cy = Y0 + 250 * r.ac[i] / g;
            dg.line(px, pc, x, cy, kBlack);
            pc = cy;
        }
        px = x;
        pa = ay;
    }
}

} // namespace zemlo::results
