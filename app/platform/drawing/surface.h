#pragma once
// The drawing surface every Draw procedure takes: a picture box of a window,
// the printer, the hidden page image, or a recorder for tests. It keeps the
// old coordinate model: a user scale set by Scale (x1, y1)-(x2, y2) (twips
// until then), a current point CurrentX/CurrentY that drawing moves, and pen,
// fill and font properties that apply to what is drawn next.
//
// The surface turns every call into a DrawOp in user and device coordinates
// and hands it to its backend; a recorder may be attached to any surface, so
// a test can check that one picture came out alike on every backend.
#include <string>
#include <vector>

namespace zemlo::platform {

// Line style (used only with a draw width of 1, as the old platform did).
enum class DrawStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Transparent = 5,
                             InsideSolid = 6 };
// Fill of boxes and circles drawn without the F flag.
enum class FillStyle : int { Solid = 0, Transparent = 1, Horizontal = 2, Vertical = 3, UpwardDiagonal = 4,
                             DownwardDiagonal = 5, Cross = 6, DiagonalCross = 7 };

// What a surface stands for. Several drawings place and colour themselves
// differently on paper, on the hidden page image Printer2 and on a picture
// box of a window; backends set their role, tests give one to a recorder.
enum class SurfaceRole : int { Screen = 0, Printer = 1, PageImage = 2 };

// The three layout bands of a printed page by r = height / width, compared in
// single precision: above 0.72, from 0.7 to 0.72 inclusive, below 0.7.
enum class PageBand : int { Upright = 0, Middle = 1, Wide = 2 };
PageBand pageBandForRatio(float r);
// The band of a surface's page: r = Height / Width of its drawing area, in
// single precision.
class DrawSurface;
PageBand pageBandOf(const DrawSurface &surface);

struct SurfaceFont {
    std::string name = "MS Sans Serif";
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const SurfaceFont &) const = default;
};

struct DrawOp {
    enum class Kind { Clear, Line, Box, Circle, Point, Text, NewPage, EndDoc };
    Kind kind = Kind::Line;
    // User coordinates: Line/Box corners (x1, y1)-(x2, y2); Circle centre
    // (x1, y1) and radius r; Point and Text at (x1, y1).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;
    // The same in device pixels; circles carry their two device radii.
    double dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0, rx = 0, ry = 0;
    // Circle arc: start/end angles in radians counter-clockwise from 3 o'clock
    // as seen on the surface; both 0 for a full circle or ellipse. A negative
    // angle in the call draws a radius to that end (pieStart / pieEnd).
    double start = 0, end = 0, aspect = 1;
    bool arc = false, pieStart = false, pieEnd = false;
    bool filledWithLineColour = false; // Box with BF
    int colour = 0;                    // line (or text) colour
    int fillColour = 0;
    FillStyle fillStyle = FillStyle::Transparent;
    int drawWidth = 1;
    DrawStyle drawStyle = DrawStyle::Solid;
    std::string text;
    SurfaceFont font;
    bool operator==(const DrawOp &) const = default;
};

class DrawSurface {
public:
    virtual ~DrawSurface() = default;

    // Scale (x1, y1)-(x2, y2): the top-left corner becomes (x1, y1), the
    // bottom-right (x2, y2). Either axis may run backwards.
    void scale(double x1, double y1, double x2, double y2);
    // Back to twips with the origin at the top-left corner.
    void resetScale();
    double scaleLeft() const { return scaleLeft_; }
    double scaleTop() const { return scaleTop_; }
    double scaleWidth() const { return scaleWidth_; }
    double scaleHeight() const { return scaleHeight_; }

    double currentX = 0;
    double currentY = 0;
    int foreColour = 0;              // black
    int backColour = 0xFFFFFF;       // white
    int fillColour = 0;
    FillStyle fillStyle = FillStyle::Transparent;
    int drawWidth = 1;               // pixels
    DrawStyle drawStyle = DrawStyle::Solid;
    SurfaceFont font;

    // Cls: clears to the back colour and puts the current point at the origin.
    void clear();
    // Line (x1, y1)-(x2, y2) [, colour]; the current point moves to (x2, y2).
    // A colour of -1 is ForeColor.
    void line(double x1, double y1, double x2, double y2, int colour = -1);
    // Line -(x2, y2): from the current point.
    void lineTo(double x2, double y2, int colour = -1);
    // Line (x1, y1)-(x2, y2), colour, B or BF. With B the box is filled by
    // FillStyle and FillColor; with BF it is filled with the line colour.
    void box(double x1, double y1, double x2, double y2, int colour = -1, bool filled = false);
    // Circle (x, y), r [, colour, start, end, aspect]. The radius is in units
    // of the horizontal scale; an aspect below 1 flattens the circle
    // (vertical radius r * aspect), above 1 narrows it (horizontal r / aspect).
    // start = end = 0 draws the whole circle. The current point moves to the centre.
    void circle(double x, double y, double r, int colour = -1);
    void arc(double x, double y, double r, int colour, double start, double end, double aspect = 1);
    void ellipse(double x, double y, double r, int colour, double aspect);
    // PSet (x, y) [, colour]: a point of DrawWidth; the current point moves there.
    void pset(double x, double y, int colour = -1);
    // Print: text at the current point (its top-left corner). With newLine the
    // current point goes to the left edge of the next line, else just after the text.
    void print(const std::string &text, bool newLine = true);
    // Print Tab(column): moves the current point to a print column of the
    // current line. Columns are as wide as the average character of the
    // current font; column 1 lies at x = 0 of the user scale. A current point
    // already at or beyond the column stays where it is, so that a text never
    // runs back over what was printed before it.
    void tab(int column);
    // The average character width of the current font in user units.
    double averageCharWidth();
    // TextWidth / TextHeight in user units of the current font (signed as
    // the scale's axis runs).
    double textWidth(const std::string &text);
    double textHeight(const std::string &text);

    // Printer pages; other surfaces ignore them.
    void newPage();
    void endDoc();

    // Device coordinates of a user point, in pixels.
    double toDeviceX(double x) const;
    double toDeviceY(double y) const;

    // The colour the surface shows at a user point (red + 256 green + 65536
    // blue); a point outside the drawing area gives the back colour.
    int colourAt(double x, double y);

    SurfaceRole role() const { return role_; }
    void setRole(SurfaceRole role) { role_ = role; }

    // Every operation from now on is also appended to `recorder` (null: none).
    void setRecorder(std::vector<DrawOp> *recorder) { recorder_ = recorder; }

    // Size of the drawing area in device pixels, and twips per device pixel.
    virtual double deviceWidth() const = 0;
    virtual double deviceHeight() const = 0;
    virtual double twipsPerPixel() const = 0;

protected:
    // Call once the device size is known (and after it changes).
    void initScale() { resetScale(); }
    virtual void render(const DrawOp &op) = 0;
    // Width and height in device pixels of a text in a font.
    virtual void measure(const std::string &text, const SurfaceFont &font, double &width, double &height) = 0;
    // The colour at a device pixel; a backend that keeps no picture (the
    // recorder, the printer) answers its back colour.
    virtual int pixelColour(int px, int py) { (void)px, (void)py; return backColour; }
    // Average character width in device pixels (by default the width of "x").
    virtual double averageCharPixels(const SurfaceFont &font);

private:
    DrawOp makeOp(DrawOp::Kind kind, int colour) const;
    void dispatch(const DrawOp &op);
    double radiusToDevice(double r) const;

    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    std::vector<DrawOp> *recorder_ = nullptr;
    SurfaceRole role_ = SurfaceRole::Screen;
};

// A surface that only records: the backend for tests of drawing code. Text
// is measured with a fixed rule (0.6 em per character, 1.2 em per line at
// 96 pixels per inch) so that sizes are repeatable.
class RecordingSurface : public DrawSurface {
public:
    RecordingSurface(double widthPixels, double heightPixels, double twipsPerPixel = 15.0);
    std::vector<DrawOp> ops;
    double deviceWidth() const override { return width_; }
    double deviceHeight() const override { return height_; }
    double twipsPerPixel() const override { return twipsPerPixel_; }

protected:
    void render(const DrawOp &op) override { ops.push_back(op); }
    void measure(const std::string &text, const SurfaceFont &font, double &width, double &height) override;

private:
    double width_, height_, twipsPerPixel_;
};

// Rows of marks. Ticks, grid lines and their labels stand in rows along one
// axis of a surface, mark i of a row at a step from the first; the data set
// how many there are. What the surface can show bounds a row, never the
// data's values: a surface shows no more marks along an axis than it has
// device pixels there.
enum class Axis : int { X = 0, Y = 1 };
// The most marks a row along `axis` may hold on `surface`: its device
// pixels along that axis (at least 1).
int markLimit(const DrawSurface &surface, Axis axis);
// The end of a loop over the marks first .. last of a row: `last` (the
// data's loop end, already rounded as the drawing rounds it), or first - 1
// (no mark) when `last` is not a number or the row would hold more than
// `limit` marks. `last` becomes an int only within that bound. A row that
// would run downward (last below first) has no marks either, as before.
int markLoopEnd(int first, double last, int limit);
// The same for a row along `axis` of `surface`, bounded by markLimit: the
// end every diagram's tick, grid and label loop runs to.
int markRowEnd(const DrawSurface &surface, Axis axis, int first, double last);

} // namespace zemlo::platform
