/*
 * Turns drawing operations into QPainter calls for three destinations: an image in memory, a
 * widget that shows such an image, and a printer. Each surface's render passes its operations to
 * paintOp, except that small circles on an image are copied from a cache of ready pictures. The
 * image surface keeps one painter open between operations, so code that reads the pixels or
 * replaces the image must end that painter first. The printer surface begins its document at the
 * first drawing or page break and ends it at EndDoc, keeping note of a failure afterwards.
 */
#include "platform/gui/painter_surface.h"

#include "platform/gui/colour.h"
#include "platform/gui/fonts.h"

#include "platform/files/textfile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <cmath>

namespace zemlo::platform::gui {

namespace {

constexpr double degreesPerRadian = 57.29577951308232;

QPen penFor(const DrawOp &op)
{
    QPen pen(toQColor(op.colour));
    pen.setWidthF(op.drawWidth);
    // Flat caps end a line exactly at its end points; Qt's default square cap would lengthen it by
    // half the pen width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    // Broken lines exist only at a draw width of 1.
    if (op.drawWidth == 1) {
        switch (op.drawStyle) {
        case DrawStyle::Dash: pen.setStyle(Qt::DashLine); break;
        case DrawStyle::Dot: pen.setStyle(Qt::DotLine); break;
        case DrawStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
        case DrawStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
        case DrawStyle::Transparent: pen.setStyle(Qt::NoPen); break;
        default: break;
        }
    } else if (op.drawStyle == DrawStyle::Transparent) {
        // Transparent hides the line at any width, whereas the broken styles fall back to a solid
        // line here.
        pen.setStyle(Qt::NoPen);
    }
    return pen;
}

QBrush brushFor(const DrawOp &op)
{
    QColor c = toQColor(op.fillColour);
    switch (op.fillStyle) {
    case FillStyle::Solid: return QBrush(c, Qt::SolidPattern);
    case FillStyle::Horizontal: return QBrush(c, Qt::HorPattern);
    case FillStyle::Vertical: return QBrush(c, Qt::VerPattern);
    case FillStyle::UpwardDiagonal: return QBrush(c, Qt::BDiagPattern);
    case FillStyle::DownwardDiagonal: return QBrush(c, Qt::FDiagPattern);
    case FillStyle::Cross: return QBrush(c, Qt::CrossPattern);
    case FillStyle::DiagonalCross: return QBrush(c, Qt::DiagCrossPattern);
    case FillStyle::Transparent: break;
    }
    return Qt::NoBrush;
}

void measureWith(const QFont &font, QPaintDevice *device, const std::string &text, double &width, double &height)
{
    // Metrics depend on the device's resolution, so the results are in pixels of the device passed
    // in.
    QFontMetricsF metrics(font, device);
    width = metrics.horizontalAdvance(QString::fromStdString(text));
    height = metrics.height();
}

double averageWith(const QFont &font, QPaintDevice *device)
{
    return QFontMetricsF(font, device).averageCharWidth();
}

} // namespace

void paintOp(QPainter &p, const DrawOp &op, const QRectF &area)
{
    // The cases change pen, brush and font freely, and a surface reuses its painter for later
    // operations. Leave a case with break, not return, or the restore at the end is skipped.
    p.save();
    switch (op.kind) {
    case DrawOp::Kind::Clear:
        p.fillRect(area, toQColor(op.colour));
        break;
    case DrawOp::Kind::Line:
        p.setPen(penFor(op));
        // A flat-capped line of no length can leave no mark, so coinciding ends are drawn as a
        // point.
        if (op.dx1 == op.dx2 && op.dy1 == op.dy2)
            p.drawPoint(QPointF(op.dx1, op.dy1));
        else
            p.drawLine(QPointF(op.dx1, op.dy1), QPointF(op.dx2, op.dy2));
        break;
    case DrawOp::Kind::Box: {
        // The corners may come in any order: (10, 8) and (2, 3) give left 2, top 3, width 8,
        // height 5. A fill stops short of the right and bottom edges, so the filled case adds one
        // pixel to reach columns 2 to 10.
        QRectF r = QRectF(QPointF(op.dx1, op.dy1), QPointF(op.dx2, op.dy2)).normalized();
        if (op.filledWithLineColour) {
            // BF: the whole box, edges included, in the line colour.
            p.fillRect(r.adjusted(0, 0, 1, 1), toQColor(op.colour));
        } else {
            p.setPen(penFor(op));
            p.setBrush(brushFor(op));
            p.drawRect(r);
        }
        break;
    }
    case DrawOp::Kind::Circle: {
        QRectF r(op.dx1 - op.rx, op.dy1 - op.ry, 2 * op.rx, 2 * op.ry);
        p.setPen(penFor(op));
        if (!op.arc) {
            p.setBrush(brushFor(op));
            p.drawEllipse(r);
            break;
        }
        // Angles are in radians and run counter-clockwise. An end at or before the start goes on
        // through zero: from 3π/2 to π/2 the difference is -π, and adding a turn gives a span of
        // π. Equal angles give a full turn.
        double span = op.end - op.start;
        if (span <= 0)
            span += 2 * M_PI;
        // Qt takes angles in sixteenths of a degree, so π/2 becomes 90 * 16 = 1440. Rounding keeps
        // a product just under a whole number from losing a step.
        int a16 = static_cast<int>(std::lround(op.start * degreesPerRadian * 16));
        int s16 = static_cast<int>(std::lround(span * degreesPerRadian * 16));
        // Only an arc with both radii encloses an area, so only this case is filled; drawPie draws
        // the radii itself.
        if (op.pieStart && op.pieEnd) {
            p.setBrush(brushFor(op));
            p.drawPie(r, a16, s16);
        } else {
            p.drawArc(r, a16, s16);
            // The sine is subtracted because y grows downwards on the device: at π/2 the edge lies
            // ry above the centre, where drawArc puts it too.
            auto edge = [&](double angle) {
                return QPointF(op.dx1 + op.rx * std::cos(angle), op.dy1 - op.ry * std::sin(angle));
            };
            if (op.pieStart)
                p.drawLine(QPointF(op.dx1, op.dy1), edge(op.start));
            if (op.pieEnd)
                p.drawLine(QPointF(op.dx1, op.dy1), edge(op.end));
        }
        break;
    }
    case DrawOp::Kind::Point: {
        QColor c = toQColor(op.colour);
        if (op.drawWidth <= 1) {
            p.setPen(c);
            p.drawPoint(QPointF(op.dx1, op.dy1));
        } else {
            // A thick point is a disc as wide as the draw width, 2.5 in radius for a width of 5.
            // An outline would make it wider, so there is no pen.
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            double w = op.drawWidth;
            p.drawEllipse(QPointF(op.dx1, op.dy1), w / 2, w / 2);
        }
        break;
    }
    case DrawOp::Kind::Text: {
        QFont font = designFont(op.font);
        p.setFont(font);
        p.setPen(toQColor(op.colour));
        QString text = QString::fromStdString(op.text);
        if (QString::fromStdString(op.font.name).compare("Symbol", Qt::CaseInsensitive) == 0)
            text = symbolText(text);
        // The given point is the text's top left corner, not its baseline. The rectangle serves
        // only the alignment and is large enough not to limit the text.
        p.drawText(QRectF(op.dx1, op.dy1, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        break;
    }
    // These paint nothing; the printer surface handles them before it calls paintOp, and on an
    // image they have no effect.
    case DrawOp::Kind::NewPage:
    case DrawOp::Kind::EndDoc:
        break;
    }
    p.restore();
}

// ---------------------------------------------------------------- image

ImageSurface::ImageSurface(int widthPixels, int heightPixels, int backColour)
    : image_(std::max(1, widthPixels), std::max(1, heightPixels), QImage::Format_RGB32)
{
    this->backColour = backColour;
    image_.fill(toQColor(backColour));
    initScale();
}

ImageSurface::~ImageSurface() { endPainting(); }

// Does nothing when no painter is open, and the next render opens a new one. It is const, with
// painter_ mutable, so that const readers can call it.
void ImageSurface::endPainting() const
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void ImageSurface::resize(int widthPixels, int heightPixels)
{
    // An image with no width or height is null and cannot be painted on, so each side is at least
    // one pixel, as in the constructor.
    widthPixels = std::max(1, widthPixels);
    heightPixels = std::max(1, heightPixels);
    // PictureBox calls this at each access to its surface; returning before endPainting keeps the
    // painter open when the size is unchanged.
    if (widthPixels == image_.width() && heightPixels == image_.height())
        return;
    endPainting();
    // Keep a user scale; a twip scale follows the new size.
    bool twipScale = scaleLeft() == 0 && scaleTop() == 0 && scaleWidth() == image_.width() * twipsPerPixel() &&
                     scaleHeight() == image_.height() * twipsPerPixel();
    QImage bigger(widthPixels, heightPixels, QImage::Format_RGB32);
    bigger.fill(toQColor(backColour));
    QPainter p(&bigger);
    p.drawImage(0, 0, image_);
    p.end();
    // The scale test above compares with the old size, 200 pixels being 3000 twips, so it has to
    // come before this assignment.
    image_ = bigger;
    if (twipScale)
        initScale();
}

void ImageSurface::writeBitmap(const std::string &path) const
{
    endPainting();
    // Encoding goes to memory first, so a picture that cannot be encoded throws before the file
    // replacement is begun.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image_.save(&buffer, "BMP"))
        throw RuntimeError(ErrorCode::OutOfMemory, "The picture cannot be made into a bitmap: " + path);
    FileReplacement file(path);
    file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    file.commit();
}

// Only a RuntimeError becomes false; any other exception still reaches the caller.
bool ImageSurface::saveBitmap(const std::string &path) const
{
    try {
        writeBitmap(path);
        return true;
    } catch (const RuntimeError &) {
        return false;
    }
}

namespace {

// A whole circle no larger than this (in pixels), outlined or filled solid,
// looks the same wherever it is drawn on whole pixels: it is drawn once and
// copied. Hatched fills are tied to the page's origin and are drawn each time.
constexpr double kStampRadius = 24;

bool stampable(const DrawOp &op)
{
    // The limits also bound the stamp's size: radius 24 and width 24 give an origin of 49 and an
    // image 99 pixels square.
    return op.kind == DrawOp::Kind::Circle && !op.arc && op.rx >= 0 && op.ry >= 0 && op.rx <= kStampRadius &&
           op.ry <= kStampRadius && op.drawWidth >= 0 && op.drawWidth <= kStampRadius &&
           (op.fillStyle == FillStyle::Transparent || op.fillStyle == FillStyle::Solid);
}

// The same circle apart from its place.
DrawOp shapeOf(const DrawOp &op)
{
    // Position stays at its default so that equal circles in different places compare equal. A
    // field that changes a circle's look must be copied here, or different circles would share one
    // stamp.
    DrawOp shape;
    shape.kind = op.kind;
    shape.rx = op.rx;
    shape.ry = op.ry;
    shape.colour = op.colour;
    shape.fillColour = op.fillColour;
    shape.fillStyle = op.fillStyle;
    shape.drawWidth = op.drawWidth;
    shape.drawStyle = op.drawStyle;
    return shape;
}

} // namespace

// The reference points into stamps_ and holds only until the next call, which may clear or grow
// the vector.
const ImageSurface::Stamp &ImageSurface::circleStamp(const DrawOp &op)
{
    DrawOp shape = shapeOf(op);
    for (const Stamp &s : stamps_)
        if (s.shape == shape)
            return s;
    // Dropping all stamps at 16 bounds both the memory and the linear search; shapes still in use
    // are simply drawn again.
    if (stamps_.size() >= 16)
        stamps_.clear();
    // Room for the radius, the pen and one spare pixel: radii 3 and 2 with width 1 give origin 5
    // and an 11 by 11 image whose middle pixel is 5.
    const int origin = static_cast<int>(std::ceil(std::max(op.rx, op.ry) + op.drawWidth)) + 1;
    QImage image(2 * origin + 1, 2 * origin + 1, QImage::Format_ARGB32_Premultiplied);
    // The transparent ground lets a copy cover only the circle's own pixels on the page.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawOp centred = shape;
    centred.dx1 = origin;
    centred.dy1 = origin;
    paintOp(p, centred, QRectF(0, 0, image.width(), image.height()));
    p.end();
    stamps_.push_back({shape, origin, image});
    return stamps_.back();
}

void ImageSurface::render(const DrawOp &op)
{
    // The callback runs before the operation is painted, so it can ask for a repaint but will not
    // find this operation in the image. It comes before the painter is opened, since reading the
    // image would end it.
    if (drawn)
        drawn();
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
    // A centre that is not a number fails these comparisons too and goes to paintOp.
    if (stampable(op) && std::abs(op.dx1) < 1e6 && std::abs(op.dy1) < 1e6) {
        // Like the old picture box, the circle's centre falls on a whole pixel.
        const Stamp &stamp = circleStamp(op);
        // Halves go up on both sides of zero, 10.5 to 11 and -10.5 to -10, so evenly spaced
        // centres stay evenly spaced.
        const double cx = std::floor(op.dx1 + 0.5), cy = std::floor(op.dy1 + 0.5);
        painter_->drawImage(QPointF(cx - stamp.origin, cy - stamp.origin), stamp.image);
        return;
    }
    paintOp(*painter_, op, QRectF(0, 0, image_.width(), image_.height()));
}

void ImageSurface::measure(const std::string &text, const SurfaceFont &font, double &width, double &height)
{
    measureWith(designFont(font), &image_, text, width, height);
}

double ImageSurface::averageCharPixels(const SurfaceFont &font) { return averageWith(designFont(font), &image_); }

int ImageSurface::pixelColour(int px, int py)
{
    endPainting();
    const QRgb c = image_.pixel(px, py);
    // Red is the lowest byte: pure red is 255, pure green 65280 and pure blue 16711680.
    return qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c);
}

// ---------------------------------------------------------------- picture box

PictureBox::PictureBox(QWidget *parent) : QWidget(parent), surface_(1, 1, 0xF0F0F0) // button face
{
    // Qt then does not erase the widget before painting, so paintEvent has to cover all of it; the
    // surface being sized to the widget ensures that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // What is drawn shows on the screen, whoever draws it: a drawing left
    // unpainted would keep the picture's earlier contents on the screen.
    surface_.drawn = [this] {
        if (repaintAsked_)
            return;
        repaintAsked_ = true;
        update();
    };
}

ImageSurface &PictureBox::imageSurface()
{
    // Qt holds back a hidden widget's resize events until it is shown, so the size is brought up
    // to date at each access.
    surface_.resize(width(), height());
    return surface_;
}

void PictureBox::setBackColour(int colour)
{
    imageSurface().backColour = colour;
    surface_.clear();
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    // Cleared before painting, so that a drawing made from here on asks for its own repaint.
    repaintAsked_ = false;
    QPainter p(this);
    p.drawImage(0, 0, imageSurface().image());
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    // A picture holds the focus where the program parks it (after a window
    // closes, a frame hides, a question is answered): a character typed by
    // chance there goes no further, to no box of the window. Keys without
    // a character (Enter, Escape, arrows) and Ctrl or Alt keys are the
    // window's as before.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Shift and the keypad flag are masked out above, so a capital or a keypad digit counts as a
    // plain character. Accepting the event keeps it from the parent widget.
    if (!event->text().isEmpty() && event->text().at(0).isPrint() && mods == Qt::NoModifier) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    surface_.resize(width(), height());
}

// ---------------------------------------------------------------- printer

PrinterSurface::PrinterSurface(QPrinter &printer) : printer_(printer)
{
    // Only a reference to the printer is kept, so the QPrinter has to outlive this surface.
    setRole(SurfaceRole::Printer);
    initScale();
}

PrinterSurface::~PrinterSurface()
{
    // Ends a document that never got its EndDoc.
    if (painter_)
        painter_->end();
}

double PrinterSurface::deviceWidth() const { return printer_.pageRect(QPrinter::DevicePixel).width(); }
double PrinterSurface::deviceHeight() const { return printer_.pageRect(QPrinter::DevicePixel).height(); }
// There are 1440 twips to the inch, so 600 dots per inch give 2.4 twips per pixel.
double PrinterSurface::twipsPerPixel() const { return 1440.0 / printer_.resolution(); }

bool PrinterSurface::failed() const
{
    // A painter that exists but is inactive is one whose begin failed; failed_ carries that past
    // EndDoc, when the painter is gone.
    return failed_ || (painter_ && !painter_->isActive()) || printer_.printerState() == QPrinter::Error ||
           printer_.printerState() == QPrinter::Aborted;
}

QPainter &PrinterSurface::painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        painter_->begin(&printer_);
    }
    return *painter_;
}

void PrinterSurface::render(const DrawOp &op)
{
    if (op.kind == DrawOp::Kind::EndDoc) {
        if (painter_) {
            // A painter that never began, or one whose end fails, is a
            // document that failed; the failure outlives the painter.
            if (!painter_->isActive() || !painter_->end())
                failed_ = true;
            // With the painter gone printing() is false, and the next drawing begins a new
            // document.
            painter_.reset();
        }
        return;
    }
    if (op.kind == DrawOp::Kind::NewPage) {
        // The document must have begun before a page can be ended, so a page break that comes
        // first leaves a blank page.
        painter();
        printer_.newPage();
        return;
    }
    paintOp(painter(), op, QRectF(0, 0, deviceWidth(), deviceHeight()));
}

void PrinterSurface::measure(const std::string &text, const SurfaceFont &font, double &width, double &height)
{
    // Measuring uses the printer, not painter(), so asking for a text's size does not start a
    // document.
    measureWith(designFont(font), &printer_, text, width, height);
}

double PrinterSurface::averageCharPixels(const SurfaceFont &font)
{
    return averageWith(designFont(font), &printer_);
}

} // namespace zemlo::platform::gui
