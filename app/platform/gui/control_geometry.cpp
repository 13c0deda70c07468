/*
 * Stores each widget's place, size and font size as dynamic properties in single precision, so the
 * exact values survive the rounding to pixels. The setters write the properties first and then
 * call applyGeometry, which is handed only the widget, so the properties must be up to date by
 * then. The getters read the same properties back. Window placement goes the other way, turning an
 * outer pixel rectangle into twips and storing it by the same route.
 */
#include "platform/gui/controls.h"

#include "platform/gui/controls_internal.h"

#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zemlo::platform::gui {

using detail::applyGeometry;
using detail::expectedFrameOf;
using detail::frameOf;
using detail::toPixels;

namespace {

// A widget whose property was never set answers from its current pixels, so 10 pixels read as 150
// twips.
float property(const QWidget *w, const char *name, int pixels)
{
    QVariant v = w->property(name);
    return v.isValid() ? v.toFloat() : static_cast<float>(pixels * designTwipsPerPixel);
}

} // namespace

// Rounds to the nearest pixel, halves away from zero: 100 twips / 15 = 6.67 gives 7.
int detail::toPixels(float twips) { return static_cast<int>(std::lround(twips / designTwipsPerPixel)); }

float twLeft(const QWidget *w) { return property(w, "twLeft", w->x()); }
float twTop(const QWidget *w) { return property(w, "twTop", w->y()); }
float twWidth(const QWidget *w) { return property(w, "twWidth", w->width()); }
float twHeight(const QWidget *w) { return property(w, "twHeight", w->height()); }

void setTwLeft(QWidget *w, float v) { w->setProperty("twLeft", v), applyGeometry(w); }
void setTwTop(QWidget *w, float v) { w->setProperty("twTop", v), applyGeometry(w); }
void setTwWidth(QWidget *w, float v) { w->setProperty("twWidth", v), applyGeometry(w); }
void setTwHeight(QWidget *w, float v) { w->setProperty("twHeight", v), applyGeometry(w); }

void setTwGeometry(QWidget *w, float left, float top, float width, float height)
{
    // All four values are stored before the single apply, so no mix of new place and old size is
    // applied.
    w->setProperty("twLeft", left);
    w->setProperty("twTop", top);
    w->setProperty("twWidth", width);
    w->setProperty("twHeight", height);
    applyGeometry(w);
}

void placeWindow(QWidget *window, const QRect &outer)
{
    const auto tw = [](int pixels) { return static_cast<float>(pixels * designTwipsPerPixel); };
    setTwGeometry(window, tw(outer.x()), tw(outer.y()), tw(outer.width()), tw(outer.height()));
}

void placeOver(QWidget *window, const QWidget &other)
{
    // The frame is other's where it is known, else the one the window has or
    // will have. Without a window manager there is none.
    QMargins frame = frameOf(&other);
    if (frame.isNull())
        frame = expectedFrameOf(window);
    // geometry() excludes the frame: a client area at (100, 100) of 400x300 with margins 4, 30, 4,
    // 4 gives an outside at (96, 70) of 408x334.
    placeWindow(window, other.geometry().marginsAdded(frame));
}

float outerWidthTwips(const QWidget *window)
{
    // Goes through whole pixels: 1000 twips become 67 pixels, so 1005 is returned.
    return static_cast<float>(toPixels(twWidth(window)) * designTwipsPerPixel);
}

float outerHeightTwips(const QWidget *window)
{
    return static_cast<float>(toPixels(twHeight(window)) * designTwipsPerPixel);
}

void autoSize(QLabel *label)
{
    label->adjustSize();
    // Both sizes read before either is applied (applying one re-applies the other).
    const int width = label->width(), height = label->height();
    label->setProperty("twWidth", static_cast<float>(width * designTwipsPerPixel));
    setTwHeight(label, static_cast<float>(height * designTwipsPerPixel));
}

int textFittingWidth(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    // The width of 1000 is only a probe; it cancels out when the contents width is subtracted
    // below.
    option.rect = QRect(0, 0, 1000, std::max(1, box->height()));
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins text = box->textMargins();
    // The box's own margin of 2 pixels on each side of the text, and the
    // room it keeps after the text for one pixel and the cursor.
    const int chrome = option.rect.width() - contents.width() + text.left() + text.right() + 2 * 2;
    const int cursor = box->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, box);
    // Rounded up, so a fractional advance does not cost the last character its room.
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(box->font()).horizontalAdvance(box->text())));
    return chrome + textWidth + 1 + std::max(1, cursor);
}

float fontSize(const QWidget *w)
{
    QVariant v = w->property("twFontSize");
    return v.isValid() ? v.toFloat() : static_cast<float>(w->font().pointSizeF());
}

void setFontSize(QWidget *w, float points)
{
    w->setProperty("twFontSize", points);
    QFont f = w->font();
    // Qt rejects point sizes of zero or less, so the widget shows 1 while fontSize still returns
    // the value set.
    f.setPointSizeF(points > 0 ? points : 1);
    w->setFont(f);
}

} // namespace zemlo::platform::gui
