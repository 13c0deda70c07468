/*
 * Applies the scaling rules to live Qt widgets: a call finds a control by name and index, then
 * reads or writes its twip geometry or font size. The names come from a table filled once from the
 * root's controls. A line is held as end points in widget properties, and its rectangle is worked
 * out again whenever an end is set. The getters and setters expect a control that has() has
 * confirmed, as scaleControl does.
 */
#include "layout/gui/scaling_window.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"

#include <QFont>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zemlo::layout::gui {

using namespace platform::gui;

namespace {

// A line keeps its end points; the widget that draws it spans them.
const char *endPoint(Prop p)
{
    switch (p) {
    case Prop::X1:
        return "twX1";
    case Prop::Y1:
        return "twY1";
    case Prop::X2:
        return "twX2";
    case Prop::Y2:
        return "twY2";
    default:
        return nullptr;
    }
}

// An end that was never stored is taken from the widget's rectangle: X1 and X2 are its left and
// right edges, Y1 and Y2 are both its top, which makes a level line.
float lineEnd(const QWidget *w, Prop p)
{
    QVariant v = w->property(endPoint(p));
    if (v.isValid())
        return v.toFloat();
    switch (p) {
    case Prop::X1:
        return twLeft(w);
    case Prop::X2:
        return twLeft(w) + twWidth(w);
    default:
        return twTop(w);
    }
}

void spanLine(QWidget *w)
{
    // All four ends are read before the geometry is written, because an end with no stored value
    // is read from that geometry.
    float x1 = lineEnd(w, Prop::X1), x2 = lineEnd(w, Prop::X2), y1 = lineEnd(w, Prop::Y1), y2 = lineEnd(w, Prop::Y2);
    // The ends may come in either order. A level line with both Y at 300 still gets a height of 15
    // twips, so it keeps some thickness.
    setTwGeometry(w, std::min(x1, x2), std::min(y1, y2), std::max(std::abs(x2 - x1), 15.0f),
                  std::max(std::abs(y2 - y1), 15.0f));
}

} // namespace

QWidget *WidgetScalingTarget::find(const std::string &name, int index) const
{
    // One walk for the pass, not one for each look: the tables look up every
    // control of the window several times, and a walk for each made a pass
    // grow with the square of the window's controls.
    if (!read_) {
        visitOwn(*root_, [this](QObject *o) {
            if (auto *w = dynamic_cast<QWidget *>(o); w && !byName_.contains(w->objectName()))
                byName_.insert(w->objectName(), w);
            return false;
        });
        // A flag, not an empty table, marks the walk as done, so a root without controls is not
        // walked again.
        read_ = true;
    }
    const QString key = QString::fromStdString(name);
    // A negative index stands for a plain control, looked up by its bare name.
    return byName_.value(index < 0 ? key : arrayName(key, index), nullptr);
}

bool WidgetScalingTarget::has(const std::string &name, int index) const { return find(name, index) != nullptr; }

float WidgetScalingTarget::get(const std::string &name, int index, Prop prop) const
{
    const QWidget *w = find(name, index);
    switch (prop) {
    case Prop::Left:
        return twLeft(w);
    case Prop::Top:
        return twTop(w);
    case Prop::Width:
        return twWidth(w);
    case Prop::Height:
        return twHeight(w);
    case Prop::Font:
        return fontSize(w);
    default:
        return lineEnd(w, prop);
    }
}

void WidgetScalingTarget::set(const std::string &name, int index, Prop prop, float value)
{
    QWidget *w = find(name, index);
    switch (prop) {
    case Prop::Left:
        return setTwLeft(w, value);
    case Prop::Top:
        return setTwTop(w, value);
    case Prop::Width:
        return setTwWidth(w, value);
    case Prop::Height:
        return setTwHeight(w, value);
    case Prop::Font:
        // A picture prints in its own font: its surface follows.
        if (auto *picture = dynamic_cast<PictureBox *>(w))
            picture->surface().font.size = value;
        return setFontSize(w, value);
    default:
        // Stored first, since spanLine reads the new end back from the property.
        w->setProperty(endPoint(prop), value);
        spanLine(w);
    }
}

double WidgetScalingTarget::fontObjectSize(const std::string &name, int index) const
{
    const QWidget *w = find(name, index);
    QVariant v = w->property("twFontObjectSize");
    return v.isValid() ? v.toDouble() : static_cast<double>(fontSize(w));
}

void WidgetScalingTarget::setFontObjectSize(const std::string &name, int index, double size)
{
    // Checked before anything is written, so a rejected size leaves the widget as it was.
    if (!std::isfinite(size) || size <= 0)
        throw std::range_error("font size out of range");
    QWidget *w = find(name, index);
    setFontSize(w, static_cast<float>(size));
    // The double is kept beside the float, so that fontObjectSize gives the next pass the
    // unrounded size.
    w->setProperty("twFontObjectSize", size);
    QFont f = w->font();
    f.setPointSizeF(size);
    w->setFont(f);
}

} // namespace zemlo::layout::gui
