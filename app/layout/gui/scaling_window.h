#pragma once
// The scaling rule on a real window: reads and writes the twip geometry and
// the font sizes kept on each widget, found by name under a root widget.
#include "layout/scaling.h"

#include <QHash>
#include <QString>

class QWidget;

namespace zemlo::layout::gui {

class WidgetScalingTarget : public ScalingTarget {
public:
    explicit WidgetScalingTarget(QWidget *root) : root_(root) {}
    bool has(const std::string &name, int index) const override;
    float get(const std::string &name, int index, Prop prop) const override;
    void set(const std::string &name, int index, Prop prop, float value) override;
    double fontObjectSize(const std::string &name, int index) const override;
    void setFontObjectSize(const std::string &name, int index, double size) override;

private:
    QWidget *find(const std::string &name, int index) const;
    QWidget *root_;
    // The root's own controls by name (the first of each name, as a walk
    // finds it), read at the first look: a pass moves, sizes and sets fonts,
    // it makes, renames or deletes no control.
    mutable QHash<QString, QWidget *> byName_;
    mutable bool read_ = false;
};

} // namespace zemlo::layout::gui
