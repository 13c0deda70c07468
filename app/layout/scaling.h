#pragma once
// Scaling of the main window's controls from their design geometry (a window
// of 12000 x 9000 twips) to the window's size. One rule serves every member:
// each named property of each listed control is read, multiplied by its
// factor (x for Left, Width, X1, X2; y for Top, Height, Y1, Y2; font for font
// sizes) and written back once, in single precision; a font object's size is
// read to four decimals, multiplied in double precision and written back.
// The members are tables run by that rule, plus the few steps that do not
// fit it (the grid lines of the material database, the width of dnGamt).
#include "model/shell.h"

#include <string>
#include <vector>

namespace zemlo::layout {

enum class Prop { Left, Top, Width, Height, X1, Y1, X2, Y2, Font };
enum class FontRoute { Property, Object };
enum class HeightMode { Always, ShrinkOnly };

// What the rule needs of a window: read and write one property of one
// control, a control array element given by index (-1 for a plain control).
// A control the window does not have is passed over.
class ScalingTarget {
public:
    virtual ~ScalingTarget() = default;
    virtual bool has(const std::string &name, int index) const = 0;
    virtual float get(const std::string &name, int index, Prop prop) const = 0;
    virtual void set(const std::string &name, int index, Prop prop, float value) = 0;
    // The font object's size (kept to four decimals by the window).
    virtual double fontObjectSize(const std::string &name, int index) const = 0;
    virtual void setFontObjectSize(const std::string &name, int index, double size) = 0;
};

// One control of a step: its properties in order, the font route, how Height
// is scaled, (onlyAt >= 0) the one loop index at which it is scaled, and
// (fontSet > 0) a font size set to fontSet × the font factor instead of the
// current size times it.
struct ScaleControl {
    std::string name;
    std::vector<Prop> props;
    FontRoute route = FontRoute::Object;
    HeightMode height = HeightMode::Always;
    int onlyAt = -1;
    float fontSet = 0;
};

// One step of a member: a loop over an index range (first = last = -1 for
// plain controls); at each index every control is finished in order.
struct ScaleStep {
    int first = -1, last = -1;
    std::vector<ScaleControl> controls;
};

using ScaleTable = std::vector<ScaleStep>;

// The rule: the steps in order, each index finished on every named control
// before the next index.
void applyScaling(const ScaleTable &table, const model::LayoutScale &scale, ScalingTarget &target);

// The eight members, in the order start-up runs them.
struct ScalingMember {
    const char *name;
    void (*run)(const model::LayoutScale &, ScalingTarget &);
};
const std::vector<ScalingMember> &scalingMembers();

// The tables of the members (without their special steps), for checks that
// every control they name exists on the window.
const ScaleTable &scaleTableOf(const std::string &member);

void ScaleTextBoxes(const model::LayoutScale &s, ScalingTarget &t);
void ScaleLabels(const model::LayoutScale &s, ScalingTarget &t);
void ScaleLoadingControls(const model::LayoutScale &s, ScalingTarget &t);
void ScaleMiscellaneaControls(const model::LayoutScale &s, ScalingTarget &t);
void ScaleCommandButtons(const model::LayoutScale &s, ScalingTarget &t);
void ScaleOptionButtons(const model::LayoutScale &s, ScalingTarget &t);
void ScaleMaterialControls(const model::LayoutScale &s, ScalingTarget &t);
void ScaleFrames(const model::LayoutScale &s, ScalingTarget &t);

} // namespace zemlo::layout
