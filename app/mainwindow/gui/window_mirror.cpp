/*
 * Keeps the widgets and actions of the main window in step with a MainWindowModel. The constructor
 * hooks the model's two change callbacks, and each change is then looked up by name and written to
 * the matching widget or action. adoptWindow goes the other way and fills the model from the
 * window as built. Names are the only link between the two sides, so an object without one is
 * never mirrored.
 */
#include "mainwindow/gui/window_mirror.h"

#include "platform/gui/controls.h"
#include "platform/gui/default_button.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

namespace zemlo::mainwindow::gui {

namespace {

QString q(const std::string &s) { return QString::fromStdString(s); }

Qt::CursorShape shapeOf(MousePointer p)
{
    switch (p) {
    case MousePointer::Crosshair: return Qt::CrossCursor;
    case MousePointer::Hourglass: return Qt::WaitCursor;
    case MousePointer::UpArrow: return Qt::UpArrowCursor;
    default: return Qt::ArrowCursor;
    }
}

// A widget with no cursor of its own reports the one it inherits, so the attribute is tested
// first; otherwise a parent's hourglass would be recorded as the child's.
MousePointer pointerOf(const QWidget *w)
{
    if (!w->testAttribute(Qt::WA_SetCursor))
        return MousePointer::Default;
    switch (w->cursor().shape()) {
    case Qt::CrossCursor: return MousePointer::Crosshair;
    case Qt::WaitCursor: return MousePointer::Hourglass;
    case Qt::UpArrowCursor: return MousePointer::UpArrow;
    default: return MousePointer::Default;
    }
}

void setPointer(QWidget *w, MousePointer p)
{
    // Unsetting lets the widget inherit its parent's cursor again, which setting an arrow would
    // prevent.
    if (p == MousePointer::Default)
        w->unsetCursor();
    else
        w->setCursor(shapeOf(p));
}

} // namespace

WindowMirror::WindowMirror(MainWindowModel &model, QWidget *window, QWidget *client)
    : model_(model), window_(window), client_(client)
{
    model_.changed = [this](const std::string &name, ControlProperty p) { applyProperty(name, p); };
    model_.windowChanged = [this](WindowProperty p) { applyWindow(p); };
}

WindowMirror::~WindowMirror()
{
    // Both callbacks capture this mirror, so a model that outlives it would call into a destroyed
    // object. The model must still exist at this point.
    model_.changed = nullptr;
    model_.windowChanged = nullptr;
}

// Widgets are sought under the client area, but actions under the whole window.
QWidget *WindowMirror::widget(const std::string &name) const
{
    return platform::gui::ownChild<QWidget>(*client_, q(name));
}

QAction *WindowMirror::action(const std::string &name) const
{
    return platform::gui::ownChild<QAction>(*window_, q(name));
}

void WindowMirror::adoptWindow()
{
    for (QWidget *w : platform::gui::ownChildren<QWidget>(*client_)) {
        const std::string name = w->objectName().toStdString();
        // Names beginning with qt_ are those Qt gives its internal children, which the model has
        // no use for.
        if (name.empty() || name.rfind("qt_", 0) == 0)
            continue;
        ControlState s;
        // Reads whether the widget was disabled itself. isEnabled would also be false under a
        // disabled parent, and the model would then keep it disabled after the parent is enabled.
        s.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
        // Asks whether the widget would show if its parent did, so the answer is right even before
        // the window is on the screen.
        s.visible = w->isVisibleTo(w->parentWidget());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            s.checked = b->isChecked();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            s.locked = e->isReadOnly();
        if (auto *g = qobject_cast<QGroupBox *>(w))
            s.caption = g->title().toStdString();
        else
            s.caption = platform::gui::controlText(w).toStdString();
        s.toolTip = w->toolTip().toStdString();
        s.pointer = pointerOf(w);
        model_.adopt(name, s);
    }
    for (QAction *a : platform::gui::ownChildren<QAction>(*window_)) {
        const std::string name = a->objectName().toStdString();
        if (name.empty() || name.rfind("qt_", 0) == 0)
            continue;
        ControlState s;
        s.enabled = a->isEnabled();
        s.visible = a->isVisible();
        s.checked = a->isChecked();
        s.caption = a->text().toStdString();
        model_.adopt(name, s);
    }
}

// Pushes only these three properties; captions, tool tips, locks and pointers are written when the
// model reports a change.
void WindowMirror::apply(const std::string &name)
{
    for (ControlProperty p : {ControlProperty::Enabled, ControlProperty::Visible, ControlProperty::Checked})
        applyProperty(name, p);
}

void WindowMirror::applyProperty(const std::string &name, ControlProperty p)
{
    const ControlState &s = model_.control(name);
    // A widget takes precedence: the return after the switch keeps an action of the same name from
    // being changed as well.
    if (QWidget *w = widget(name)) {
        switch (p) {
        case ControlProperty::Enabled: w->setEnabled(s.enabled); break;
        case ControlProperty::Visible: w->setVisible(s.visible); break;
        case ControlProperty::Checked:
            if (auto *b = qobject_cast<QAbstractButton *>(w)) {
                // The model has run the rules already; the window only shows it.
                const QSignalBlocker block(b);
                b->setChecked(s.checked);
            }
            break;
        case ControlProperty::Locked:
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setReadOnly(s.locked);
            break;
        case ControlProperty::Caption:
            if (auto *g = qobject_cast<QGroupBox *>(w))
                g->setTitle(q(s.caption));
            else
                platform::gui::setControlText(w, q(s.caption));
            // A label sized to its caption takes the size of the new one:
            // no caption is shown cut to the width of the one before.
            if (auto *l = qobject_cast<QLabel *>(w); l && l->property("autoSize").toBool())
                platform::gui::autoSize(l);
            break;
        case ControlProperty::ToolTip: w->setToolTip(q(s.toolTip)); break;
        case ControlProperty::Pointer: setPointer(w, s.pointer); break;
        }
        return;
    }
    if (QAction *a = action(name)) {
        // Keeps setChecked from emitting toggled, which would report the model's own change back
        // as if the user had made it.
        const QSignalBlocker block(a);
        switch (p) {
        case ControlProperty::Enabled: a->setEnabled(s.enabled); break;
        case ControlProperty::Visible: a->setVisible(s.visible); break;
        case ControlProperty::Checked: a->setChecked(s.checked); break;
        case ControlProperty::Caption: a->setText(q(s.caption)); break;
        case ControlProperty::ToolTip: a->setToolTip(q(s.toolTip)); break;
        // Locked and Pointer have no counterpart on an action.
        default: break;
        }
    }
}

void WindowMirror::applyWindow(WindowProperty p)
{
    switch (p) {
    case WindowProperty::Caption: window_->setWindowTitle(q(model_.windowCaption())); break;
    case WindowProperty::DefaultButton:
        // A name that matches no push button gives a null pointer here, because qobject_cast
        // passes null through.
        platform::gui::setDefaultButton(window_, qobject_cast<QPushButton *>(widget(model_.defaultButton())));
        break;
    case WindowProperty::Focus:
        // A focus name without a widget leaves the focus where it is.
        if (QWidget *w = widget(model_.focus()))
            platform::gui::giveWindowFocus(w);
        break;
    case WindowProperty::Pointer: setPointer(window_, model_.windowPointer()); break;
    }
}

} // namespace zemlo::mainwindow::gui
