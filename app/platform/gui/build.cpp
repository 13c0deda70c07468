/*
 * Builds and colours the controls of a window: frames, rules, captions, menus and painted
 * backgrounds. Positions arrive in twips; a rule hands them to setTwGeometry(), while LineControl
 * keeps them and converts as it paints. Colours travel as plain ints and become QColor only where
 * a palette or painter needs one. setBackColour() and backColour() must agree on where each kind
 * of widget keeps its colour, so a change to one calls for the same change in the other.
 */
#include "platform/gui/build.h"

#include "platform/gui/colour.h"
#include "platform/gui/painter_surface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace zemlo::platform::gui {

namespace {

// The application's style with a frame's caption on the frame's top edge
// (the style centres it in a box a pixel taller than the font at each end)
// and, where the substitute of the design font is taller than the room the
// window leaves above the frame's first control, in a font just small
// enough to end above that control (its descenders whole).
class CaptionOnTopEdgeStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        // A top of 0 becomes -1, while a rectangle already above the frame is left where it is.
        if (control == CC_GroupBox && (sub == SC_GroupBoxLabel || sub == SC_GroupBoxCheckBox) && r.top() >= 0)
            r.translate(0, -1);
        return r;
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !frame || !widget || frame->text.isEmpty())
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        // The room above the highest control shown in the frame.
        int room = -1;
        // Children at y 0 or higher up do not count as controls below the caption. With children
        // at y 14 and y 40 the room is 14; with none it stays -1 and the font is left alone.
        for (const QObject *o : widget->children())
            if (auto *child = qobject_cast<const QWidget *>(o); child && !child->isHidden() && child->y() > 0)
                room = room < 0 ? child->y() : std::min(room, child->y());
        QFont font = painter->font();
        QFontMetrics metrics(font);
        // A height equal to the room still shrinks the font, so the caption ends above the control
        // instead of touching it. The size drops a pixel at a time and stops at 6 even if the text
        // is still too tall.
        while (room > 0 && metrics.height() >= room && QFontInfo(font).pixelSize() > 6) {
            font.setPixelSize(QFontInfo(font).pixelSize() - 1);
            metrics = QFontMetrics(font);
        }
        QStyleOptionGroupBox fitted = *frame;
        // The style measures the caption by the option's metrics and draws it with the painter's
        // font, so both must carry the fitted font.
        fitted.fontMetrics = metrics;
        painter->save();
        painter->setFont(font);
        QProxyStyle::drawComplexControl(control, &fitted, painter, widget);
        painter->restore();
    }
};

} // namespace

void setCaptionOnTopEdge(QGroupBox *frame)
{
    // One style for every frame, made from the application's own and gone
    // with the application.
    static QPointer<CaptionOnTopEdgeStyle> style;
    if (!style) {
        style = new CaptionOnTopEdgeStyle;
        // setStyle() takes no ownership, so the application is made the owner. The QPointer turns
        // null when the style is destroyed.
        style->setParent(qApp);
    }
    frame->setStyle(style);
}

QWidget *addRule(QWidget *parent, const QString &name, float x1, float y1, float x2, float y2)
{
    auto *line = new QWidget(parent);
    line->setObjectName(name);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    line->setPalette(p);
    // The end points are kept as given, since the geometry below loses their order and direction.
    line->setProperty("twX1", x1);
    line->setProperty("twY1", y1);
    line->setProperty("twX2", x2);
    line->setProperty("twY2", y2);
    // A level rule from (120, 300) to (1920, 300) has no height of its own: it becomes 1800 wide
    // and 15 high, so that there is an area to fill.
    setTwGeometry(line, std::min(x1, x2), std::min(y1, y2), std::max(std::abs(x2 - x1), 15.0f),
                  std::max(std::abs(y2 - y1), 15.0f));
    return line;
}

void setCaption(QWidget *w, const QString &text)
{
    if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
    else
        setControlText(w, text);
}

void setBackColour(QWidget *w, int colour)
{
    if (auto *area = dynamic_cast<ClientArea *>(w)) {
        area->backColour = colour;
        area->update();
        return;
    }
    // Keeps the exact number for backColour(), which then need not convert it back from the
    // palette.
    w->setProperty("backColour", colour);
    if (auto *box = qobject_cast<PictureBox *>(w)) {
        box->setBackColour(colour);
        return;
    }
    QPalette p = w->palette();
    // Widgets differ in the palette role they fill their background with, so all three get the
    // colour.
    p.setColor(QPalette::Window, toQColor(colour));
    p.setColor(QPalette::Base, toQColor(colour));
    p.setColor(QPalette::Button, toQColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

int backColour(const QWidget *w)
{
    if (auto *area = dynamic_cast<const ClientArea *>(w))
        return area->backColour;
    if (auto *box = qobject_cast<const PictureBox *>(w))
        return box->backColour();
    QVariant v = w->property("backColour");
    // Validity, not the value, tells whether a colour was set, so 0 counts as one.
    if (v.isValid())
        return v.toInt();
    return fromQColor(w->palette().color(QPalette::Window));
}

void setForeColour(QWidget *w, int colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, toQColor(colour));
    p.setColor(QPalette::Text, toQColor(colour));
    p.setColor(QPalette::ButtonText, toQColor(colour));
    w->setPalette(p);
}

QMenu *addMenu(QMenuBar *bar, const QString &name, const QString &caption)
{
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(name);
    // The bar holds the menu's action, not the menu, so both carry the name and either can be
    // found by it.
    m->menuAction()->setObjectName(name);
    return m;
}

QMenu *addSubmenu(QMenu *menu, const QString &name, const QString &caption)
{
    QMenu *m = menu->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

QAction *addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

ClientArea::ClientArea(QWidget *parent, int back, int fore) : QWidget(parent), backColour(back), foreColour(fore)
{
    setProperty("backColour", back);
}

void ClientArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(backColour));
}

LineControl::LineControl(QWidget *container, const QString &name, float x1_, float y1_, float x2_, float y2_,
                         int borderWidth_, int colour_)
    : QWidget(container), x1(x1_), y1(y1_), x2(x2_), y2(y2_), borderWidth(borderWidth_), colour(colour_)
{
    setObjectName(name);
    // The widget covers its whole container and would otherwise catch the clicks meant for the
    // controls beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    update();
}

// Hides QWidget::update(), which is not virtual: a call through a QWidget pointer repaints without
// refitting. Call this one after the container changes size or a field changes.
void LineControl::update()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    QWidget::update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QPen pen(toQColor(colour));
    pen.setWidthF(borderWidth);
    p.setPen(pen);
    // The widget starts at the container's origin, so the converted end points need no offset;
    // dividing as double keeps fractions of a pixel.
    const double t = designTwipsPerPixel;
    p.drawLine(QPointF(x1 / t, y1 / t), QPointF(x2 / t, y2 / t));
}

} // namespace zemlo::platform::gui
