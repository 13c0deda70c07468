/*
 * Builds the keys under which the windowless view files its control records, and settles their
 * widths: once place or setWidth has stored a width, width returns it instead of measuring the
 * caption.
 */
#include "platform/drawing/control_view.h"

namespace zemlo::platform {

std::string controlKey(const std::string &name, int index)
{
    return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

void RecordingControlView::place(const std::string &name, float left, float top, float width, float height)
{
    Control &c = at(name);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.widthSet = true;
}

float RecordingControlView::width(const std::string &name, int index)
{
    const Control &c = at(name, index);
    if (c.widthSet)
        return c.width;
    // 0.6 em per character at 96 pixels per inch, 15 twips per pixel.
    const double emPixels = fontPoints * 96.0 / 72.0;
    // At 8.25 points an em is 11 pixels, so each byte of the caption adds 0.6 x 11 x 15 = 99
    // twips.
    return static_cast<float>(0.6 * emPixels * static_cast<double>(c.text.size()) * 15.0);
}

void RecordingControlView::setWidth(const std::string &name, int index, float v)
{
    Control &c = at(name, index);
    c.width = v;
    c.widthSet = true;
}

} // namespace zemlo::platform
