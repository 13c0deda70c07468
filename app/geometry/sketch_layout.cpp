// DrawGeometry: the set-up of the surface, the layout of pane, view and page
// for every target, the frame captions, the common drawing state and the list
// of dimensions; the classes are drawn by their own parts.
#include "engine/helpers.h"
#include "geometry/primitives.h"
#include "geometry/sketch.h"
#include "geometry/sketch_detail.h"
#include "platform/numbers/numtext.h"

#include <algorithm>

namespace zemlo::geometry {

using model::DrawTarget;
using model::GeometryClass;
using platform::DrawSurface;
using platform::FillStyle;

namespace detail {

// Prepares a surface for one geometry sketch and draws what its variants share. DrawGeometry
// resets the surface and builds a fresh SketchPens; the layout for the main window or the geometry
// view then sets scale, fonts, captions and controls, and the finished pens go to the cylinder,
// specimen or plate drawing. The layout has to run before the outline and fill colours are
// exchanged, because its printer branches write black into the fill slot. The helpers in detail
// work directly on the surface's current position, font and colour.
bool SketchPens::resultDiagram() const { return target == DrawTarget::ResultDiagram; }

namespace {

double perClass(const model::PerClass &values, int componentClass)
{
    // An index outside the table yields 0, so an unknown class is shown as a zero dimension
    // instead of being read out of bounds.
    return componentClass >= 0 && componentClass < static_cast<int>(values.size())
               ? values[static_cast<std::size_t>(componentClass)]
               : 0.0;
}

} // namespace

std::string formattedWidth(const model::ProgramState &state, int componentClass)
{
    return platform::formatNumber(perClass(state.dimensions.width, componentClass) * state.units.lengthFactor,
                                  state.units.lengthFormat);
}

std::string formattedThickness(const model::ProgramState &state, int componentClass)
{
    return platform::formatNumber(perClass(state.dimensions.thickness, componentClass) * state.units.lengthFactor,
                                  state.units.lengthFormat);
}

void printAt(DrawSurface &s, double x, double y, const std::string &text)
{
    s.currentX = x;
    s.currentY = y;
    s.print(text, false);
}

void printNote(DrawSurface &s, int colour, double x, double y, const std::string &header,
               std::initializer_list<const char *> lines)
{
    s.foreColour = colour;
    s.currentX = x;
    s.currentY = y;
    s.print(header);
    s.font.size -= 1;
    for (const char *line : lines) {
        s.currentX = x;
        s.print(line);
    }
    // The colour goes back to black, not to the one on entry, whereas the size returns to its
    // entry value because the same one point is added back.
    s.foreColour = kBlack;
    s.font.size += 1;
}

void printWidthMeaning(DrawSurface &s, const model::ProgramState &state, const SketchPens &p, double centreX,
                       double leftLimit)
{
    if (p.target != DrawTarget::GeometryView || p.onPaper())
        return;
    const std::string meaning = WidthMeaning(state.displayGeometry);
    if (meaning.empty())
        return;
    const std::string text = "W = " + meaning;
    // Centring subtracts half the text width, and the limit catches long texts: with centreX 85
    // and a limit of 30, a text 80 wide starts at 45, while one 120 wide would start at 25 and is
    // moved to 30.
    printAt(s, std::max(centreX - s.textWidth(text) / 2, leftLimit), 103, text);
}

void dimensionBox(DrawSurface &s, const SketchPens &p, double x1, double y1, double x2, double y2)
{
    // Sketch coordinates grow upward, so y1 is the lower edge and the box sides serve as extension
    // lines: with (30, 105, 140, 117) the arrowheads sit at y 105 and the sides reach up to the
    // plate's lower edge at 117.
    s.box(x1, y1, x2, y2, p.outline);
    DrawArrowXNeg(s, x1, y1, p.arrow, p.arrowSize);
    DrawArrowXPos(s, x2, y1, p.arrow, p.arrowSize);
}

} // namespace detail

std::string geometryPaneCaption(const model::DisplayGeometry &g, const model::GeometryNames &names)
{
    using detail::nameAt;
    switch (g.componentClass) {
    case GeometryClass::Plate:
        if (g.crackCase == model::CrackCase::Corner)
            return "Crack: " + std::string(" ") + nameAt(names.crack, model::CrackCase::Corner) + " " +
                   nameAt(names.cornerPlane, g.cornerPlane);
        // cornerPlane is read for edge cracks too: OutOfPlane there selects the variant that is
        // captioned with its edge support.
        if (g.crackCase == model::CrackCase::Edge && g.cornerPlane == model::CornerPlane::OutOfPlane)
            return "Crack: " + std::string(" ") + nameAt(names.crack, g.crackCase) + " " +
                   nameAt(names.edgeSupport, g.edgeSupport);
        return "Crack: " + std::string(" ") + nameAt(names.crack, g.crackCase);
    case GeometryClass::WeldedJoint: return "Crack: " + std::string(" ") + nameAt(names.weld, g.weldType);
    case GeometryClass::Cylinder: return "Crack: " + nameAt(names.cylinderCrack, g.cylinderCase);
    case GeometryClass::StandardSpecimen: return "Crack: " + std::string("Standard (CT)");
    default: return "Crack: " + std::string("Embeded");
    }
}

namespace {

using detail::SketchPens;

// A caption on the top edge of a page box: printed, the edge erased behind
// it with a white line, and printed again.
void pageCaption(DrawSurface &s, const std::string &caption, double x, double y, double lineFrom, double lineY)
{
    // The first print serves to find where the caption ends, as currentX then stands behind it.
    // The white line can also cut through the letters, hence the second print: a caption from x 30
    // to 90 with lineFrom 28 clears the edge from 28 to 92.
    s.currentX = x;
    s.currentY = y;
    s.print(caption, false);
    const double end = s.currentX;
    s.line(lineFrom, lineY, end + 2, lineY, kWhite);
    s.currentX = x;
    s.currentY = y;
    s.print(caption, false);
}

void layoutMainWindow(DrawSurface &s, model::ProgramState &st, SketchView &view, SketchPens &p)
{
    const model::DisplayGeometry &g = st.displayGeometry;
    if (p.printer) {
        // The box below keeps its coordinates for each band, and the scale alone decides its place
        // and size on the page: its 324 units are about 41 percent of the 793 across in Upright
        // and 33 percent of the 971 in Wide.
        switch (platform::pageBandOf(s)) {
        case platform::PageBand::Upright: s.scale(-67, 345.7, 726, 62.7); break;
        case platform::PageBand::Middle: s.scale(-70, 335.7, 740, 63.7); break;
        case platform::PageBand::Wide: s.scale(-86, 335.7, 885, 63.7); break;
        }
        s.box(11, 195.5, 335, 91, kBlack);
        p.fill = kBlack; // the outline colour, still in the fill colour's place
        p.sizeFactor = 1.0f;
        p.fontFactor = 1.1f;
        p.drawWidth = 2;
    } else if (p.pageImage) {
        p.fontFactor = st.layoutScale.font;
        p.sizeFactor = 1.0f;
        s.scale(12.5, 308.5, 658, 90);
        s.box(13, 195.5, 329.5, 91, kBlack);
    } else {
        p.fontFactor = st.layoutScale.font;
        // The frame takes the lower left quarter of the client area: 1000 by 800 gives a frame of
        // 500 by 400 at (0, 400). The picture in it starts at 10 and is 480 wide, which leaves 10
        // on the right.
        const float frameHeight = view.mainClientHeight() / 2;
        const float frameWidth = view.mainClientWidth() / 2;
        view.placeMainFrame(0, frameHeight, frameWidth, frameHeight);
        view.placeMainPicture(0.02f * frameWidth, 0.07f * frameHeight / st.layoutScale.y, 0.96f * frameWidth,
                              0.92f * frameHeight);
        // The paper branches print what mainFrameCaption() returns and do not work it out
        // themselves, so the caption has to be set before a page is drawn.
        view.setMainFrameCaption(geometryPaneCaption(g, st.geometryNames));
        s.clear();
        p.sizeFactor = 1.03f;
        // The cylinder's scale spans 320 units instead of 335 across the same picture, so its
        // sketch comes out slightly larger and further left.
        if (g.componentClass == GeometryClass::Cylinder)
            s.scale(20, 190, 340, 96);
        else
            s.scale(5, 190, 340, 96);
    }
    if (p.onPaper()) {
        s.font.size = 10 * p.fontFactor;
        s.font.bold = true;
        s.font.italic = true;
        pageCaption(s, view.mainFrameCaption(), 30, 198, 28, 195.5);
        s.foreColour = kBlack;
        s.font.bold = false;
        s.font.italic = false;
    }
    s.font.size = 9 * p.fontFactor;
}

void layoutGeometryView(DrawSurface &s, model::ProgramState &st, SketchView &view, SketchPens &p)
{
    const model::DisplayGeometry &g = st.displayGeometry;
    // On paper the routine returns after the caption, so the frame, picture and controls of the
    // window are not touched.
    if (p.onPaper()) {
        p.sizeFactor = 1.0f;
        p.fontFactor = 1.1f;
        double left, top;
        if (p.pageImage) {
            p.fontFactor = st.layoutScale.font;
            s.scale(12, 198.7, 307, 87.7);
            s.box(13, 195.5, 305, 91, kBlack);
            left = 13;
            top = 195.5;
        } else {
            s.scale(-20, 215, 340, 78);
            s.box(2, 200, 320, 90, kBlack);
            left = 2;
            top = 200;
            p.fill = kBlack; // the outline colour, still in the fill colour's place
            p.drawWidth = 2;
        }
        s.font.size = 11 * p.fontFactor;
        s.font.italic = true;
        s.font.bold = true;
        s.foreColour = kBlack;
        pageCaption(s, view.showFrameCaption(), left + 6, top + 2, left + 4, top);
        s.font.size = 11 * p.fontFactor;
        s.font.italic = false;
        s.font.bold = false;
        return;
    }
    using geometry::ViewControl;
    p.fontFactor = st.layoutScale.font;
    s.clear();
    p.sizeFactor = 0.99f;
    const float frameWidth = view.showWidth() - 800;
    const float frameHeight = 0.75f * view.showHeight();
    view.placeShowFrame(300, 300, frameWidth, frameHeight);
    view.setShowFrameCaption("Crack Geometry");
    view.placeShowPicture(0.015f * frameWidth, 0.052f * frameHeight / st.layoutScale.font, 0.97f * frameWidth,
                          frameHeight * (0.86f + 0.06f * st.layoutScale.y));
    s.scale(2, 194, 320, 98);
    // All seven pairs are hidden first, so that nothing from a previously shown class remains; the
    // first two are turned on again below.
    for (int i = 0; i <= 6; ++i) {
        view.setControlLeft(ViewControl::Label, i, 240);
        view.setControlLeft(ViewControl::Box, i, 260);
        view.setControlVisible(ViewControl::Label, i, false);
        view.setControlVisible(ViewControl::Box, i, false);
        view.setControlBackColour(ViewControl::Box, i, st.colours.geometry);
    }
    view.setControlTop(ViewControl::List, 0, 140);
    view.setControlLeft(ViewControl::List, 0, 240);
    view.setControlVisible(ViewControl::List, 0, false);
    view.setControlFontName(ViewControl::Label, 2, detail::kSketchFont);
    for (int i = 0; i <= 1; ++i) {
        view.setControlVisible(ViewControl::Label, i, true);
        view.setControlVisible(ViewControl::Box, i, true);
    }
    if (g.componentClass != GeometryClass::Cylinder) {
        view.setControlText(ViewControl::Label, 0, " W = ");
        view.setControlText(ViewControl::Label, 1, " t = ");
        if (g.componentClass == GeometryClass::EmbeddedCrack) {
            view.setControlText(ViewControl::Label, 0, " W^t = ");
            view.setControlText(ViewControl::Box, 0, "infinite");
            view.setControlText(ViewControl::Label, 1, " t* = ");
            view.setControlText(ViewControl::Box, 1, detail::formattedThickness(st, g.componentClass));
        } else {
            view.setControlText(ViewControl::Box, 0, detail::formattedWidth(st, g.componentClass));
            view.setControlText(ViewControl::Box, 1, detail::formattedThickness(st, g.componentClass));
        }
        view.setControlVisible(ViewControl::List, 0, false);
    }
    s.font.size = 9 * p.fontFactor;
}

void dimensionList(DrawSurface &s, model::ProgramState &st, const SketchPens &p)
{
    const int cls = st.displayGeometry.componentClass;
    detail::printAt(s, 230, 180, "Dimensions [" + st.units.lengthLabel + "]");
    // In the geometry view on the screen the values belong in the view's own boxes, so the heading
    // is enough there.
    if (!(p.target == DrawTarget::MainWindow || p.onPaper()))
        return;
    std::string width, thickness;
    if (cls == GeometryClass::Cylinder)
        width = " Ri = " + detail::formattedWidth(st, cls);
    else if (cls == GeometryClass::EmbeddedCrack)
        width = " W^t =  infinite";
    else
        width = " W = " + detail::formattedWidth(st, cls);
    if (cls == GeometryClass::EmbeddedCrack)
        thickness = " t* =  " + detail::formattedThickness(st, cls);
    else
        thickness = " t  =  " + detail::formattedThickness(st, cls);
    detail::printAt(s, 240, 165, width);
    detail::printAt(s, 240, 158, thickness);
}

} // namespace

std::string WidthMeaning(const model::DisplayGeometry &g)
{
    switch (g.componentClass) {
    case GeometryClass::Plate:
        switch (g.crackCase) {
        // These texts have to agree with the letters widthDimension puts under the plate: 2W for
        // these three cases, hence half the width, and W for an edge crack.
        case model::CrackCase::SemiElliptical:
        case model::CrackCase::Central:
        case model::CrackCase::DoubleEdge:
            return "half the plate width";
        case model::CrackCase::Edge:
        case model::CrackCase::Corner:
            return "the whole plate width";
        default:
            return {};
        }
    case GeometryClass::WeldedJoint:
        return "the whole width of the main plate";
    case GeometryClass::StandardSpecimen:
        return "from the load line to the back edge";
    default:
        return {};
    }
}

void DrawGeometry(DrawSurface &s, model::ProgramState &st, SketchView &view)
{
    const model::DisplayGeometry &g = st.displayGeometry;
    SketchPens p;
    p.target = st.uiState.drawTarget;
    p.printer = s.role() == platform::SurfaceRole::Printer;
    p.pageImage = s.role() == platform::SurfaceRole::PageImage;

    // Set-up.
    s.font.name = "Arial";
    s.font.size = 9;
    s.foreColour = kBlack;
    s.font.bold = false;
    s.font.italic = false;
    s.fillStyle = FillStyle::Transparent;
    // Surface settings outlive a drawing: cracks() can end with the dotted style still set and
    // cornerLoads() with a wide line, so each sketch starts from these values.
    s.drawStyle = platform::DrawStyle::Solid;
    s.drawWidth = 1;
    p.drawWidth = 1;
    view.hideDistributionTag();
    view.setShowBackColour(kShowBackColour);
    p.crack = kCrackRed;
    // The outline and fill colours stand in each other's places until the
    // exchange below; the printer layouts blacken the outline there.
    p.outline = kFillGrey;
    p.fill = kOutlineGrey;
    p.load = kLoadMagenta;
    p.pageBox = kBlack;

    // Layout.
    switch (p.target) {
    case DrawTarget::MainWindow: layoutMainWindow(s, st, view, p); break;
    case DrawTarget::GeometryView: layoutGeometryView(s, st, view, p); break;
    // No scale is set for the diagram, so the sketch lands in the coordinates its surface already
    // has, and nothing is cleared.
    case DrawTarget::ResultDiagram:
        s.font.name = detail::kSketchFont;
        if (p.printer) {
            p.fill = kBlack; // the outline colour, still in the fill colour's place
            p.drawWidth = 2;
        }
        p.sizeFactor = 1.0f;
        break;
    default: break;
    }

    // Common drawing state.
    p.arrowSize = 1.2;
    p.crackPlaneY = 145;
    p.frontCrackLeft = 76;
    p.frontCrackRight = 97;
    // The side view of a plate runs from x 177 to 195. A semi-elliptical crack stops at 188, 11 of
    // the 18 units deep, while the other value reaches the far face.
    p.sideCrackEnd =
        g.componentClass == GeometryClass::Plate && g.crackCase == model::CrackCase::SemiElliptical ? 188 : 195;
    s.foreColour = kBlack;
    // From here on outline holds the outline grey, or black where a printer branch put that into
    // fill, and fill holds the fill grey.
    engine::SwapValues(p.outline, p.fill);
    // Taken after the exchange, otherwise the arrowheads would get the fill colour.
    p.arrow = p.outline;

    if (g.componentClass == GeometryClass::Cylinder)
        DrawCylinder(s, st, view, p.crack, p.outline, p.fill);
    // Set after DrawCylinder, so that the dimension list has the sketch font whatever font that
    // call leaves behind.
    s.font.name = detail::kSketchFont;
    if (p.target == DrawTarget::MainWindow || p.target == DrawTarget::GeometryView)
        dimensionList(s, st, p);

    switch (g.componentClass) {
    case GeometryClass::Cylinder: break;
    case GeometryClass::StandardSpecimen: detail::drawSpecimen(s, st, view, p); break;
    default: detail::drawPlateSketch(s, st, view, p); break;
    }
}

} // namespace zemlo::geometry
