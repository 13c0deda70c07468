#pragma once
// The controls of form_main as the material routines reach them: by the
// control's name and index ("dN", 3), whatever widget the window gives it.
// Menus are controls too ("mnu_main", 3; "mnu_form"), so that the routines
// enable and disable them the same way.
//
// Positions: Left and Top of a control that lies on a picture box are in
// that picture's user scale as the last drawing set it (Top is the y of the
// control's top edge; with a y-up scale it is measured upward). Frames and
// picture boxes are placed with `place`, in twips of their container.
// Widths are in twips; the width of a label that sizes itself to its caption
// is read after its caption is set.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zemlo::platform {

// Mouse pointer of a control.
enum class Pointer : int { Default = 0, Crosshair = 2, UpArrow = 10, Hourglass = 11 };

class ControlView {
public:
    virtual ~ControlView() = default;

    // The inner size of form_main (ScaleWidth, ScaleHeight) in twips.
    virtual float formScaleWidth() = 0;
    virtual float formScaleHeight() = 0;
    // Places a frame or a picture box in twips of its container.
    virtual void place(const std::string &name, float left, float top, float width, float height) = 0;

    // Caption of a label or frame, text of a box.
    virtual std::string text(const std::string &name, int index = -1) = 0;
    virtual void setText(const std::string &name, int index, const std::string &text) = 0;
    // The text of a box while it still shows what the program last wrote into
    // it (setText); nothing after the user typed a change, or where the view
    // cannot tell.
    virtual std::optional<std::string> writtenText(const std::string &name, int index = -1)
    {
        (void)name, (void)index;
        return std::nullopt;
    }

    virtual float left(const std::string &name, int index = -1) = 0;
    virtual float top(const std::string &name, int index = -1) = 0;
    virtual void setLeft(const std::string &name, int index, float left) = 0;
    virtual void setTop(const std::string &name, int index, float top) = 0;
    virtual float width(const std::string &name, int index = -1) = 0;
    virtual void setWidth(const std::string &name, int index, float width) = 0;

    virtual bool visible(const std::string &name, int index = -1) = 0;
    virtual void setVisible(const std::string &name, int index, bool visible) = 0;
    virtual bool enabled(const std::string &name, int index = -1) = 0;
    virtual void setEnabled(const std::string &name, int index, bool enabled) = 0;
    virtual bool locked(const std::string &name, int index = -1) = 0;

    // Colours are red + 256 green + 65536 blue.
    virtual void setBackColour(const std::string &name, int index, int colour) = 0;
    virtual void setForeColour(const std::string &name, int index, int colour) = 0;
    virtual void setToolTip(const std::string &name, int index, const std::string &text) = 0;
    virtual void setPointer(const std::string &name, int index, Pointer pointer) = 0;
    virtual void setFocus(const std::string &name, int index = -1) = 0;
    // The button that Enter presses in the form.
    virtual void setDefaultButton(const std::string &name) { (void)name; }
    // The mouse pointer of the whole window (the hourglass while a file is read).
    virtual void setWindowPointer(Pointer pointer) { (void)pointer; }
};

// "dN", 3 -> "dN(3)"; an index below 0 gives the name alone.
std::string controlKey(const std::string &name, int index);

// A view without a window: every control is a record that keeps what was
// set; a control never set is visible, enabled, unlocked, at 0 with an
// empty text. A label's width is measured by the recorder's rule of the
// drawing surface (0.6 em per character of an 8.25-point font, in twips).
class RecordingControlView : public ControlView {
public:
    struct Control {
        std::string text;
        // What setText wrote last; a test types by assigning `text`.
        std::optional<std::string> written;
        float left = 0, top = 0, width = 0, height = 0;
        bool visible = true, enabled = true, locked = false;
        int backColour = 0xFFFFFF, foreColour = 0;
        std::string toolTip;
        Pointer pointer = Pointer::Default;
        bool widthSet = false;
    };
    std::map<std::string, Control> controls;
    std::string focus;          // key of the control that got the focus last
    float scaleWidth = 12000, scaleHeight = 8400;
    float fontPoints = 8.25f;   // font of the labels, for the width rule

    Control &at(const std::string &name, int index = -1) { return controls[controlKey(name, index)]; }

    float formScaleWidth() override { return scaleWidth; }
    float formScaleHeight() override { return scaleHeight; }
    void place(const std::string &name, float left, float top, float width, float height) override;
    std::string text(const std::string &name, int index = -1) override { return at(name, index).text; }
    void setText(const std::string &name, int index, const std::string &text) override
    {
        at(name, index).text = text;
        at(name, index).written = text;
    }
    std::optional<std::string> writtenText(const std::string &name, int index = -1) override
    {
        const Control &c = at(name, index);
        return c.written && *c.written == c.text ? c.written : std::nullopt;
    }
    float left(const std::string &name, int index = -1) override { return at(name, index).left; }
    float top(const std::string &name, int index = -1) override { return at(name, index).top; }
    void setLeft(const std::string &name, int index, float v) override { at(name, index).left = v; }
    void setTop(const std::string &name, int index, float v) override { at(name, index).top = v; }
    // A width set by code stays; otherwise the caption's measured width.
    float width(const std::string &name, int index = -1) override;
    void setWidth(const std::string &name, int index, float v) override;
    bool visible(const std::string &name, int index = -1) override { return at(name, index).visible; }
    void setVisible(const std::string &name, int index, bool v) override { at(name, index).visible = v; }
    bool enabled(const std::string &name, int index = -1) override { return at(name, index).enabled; }
    void setEnabled(const std::string &name, int index, bool v) override { at(name, index).enabled = v; }
    bool locked(const std::string &name, int index = -1) override { return at(name, index).locked; }
    void setBackColour(const std::string &name, int index, int c) override { at(name, index).backColour = c; }
    void setForeColour(const std::string &name, int index, int c) override { at(name, index).foreColour = c; }
    void setToolTip(const std::string &name, int index, const std::string &t) override { at(name, index).toolTip = t; }
    void setPointer(const std::string &name, int index, Pointer p) override { at(name, index).pointer = p; }
    void setFocus(const std::string &name, int index = -1) override { focus = controlKey(name, index); }
    std::string defaultButton;
    void setDefaultButton(const std::string &name) override { defaultButton = name; }
    // Every window pointer set, in order.
    std::vector<Pointer> windowPointers;
    void setWindowPointer(Pointer p) override { windowPointers.push_back(p); }
};

} // namespace zemlo::platform
