#pragma once
// The material panes of form_main on the window: the labels and boxes that
// lie on Pic_dN (fatigue data) and Pic_Cyc (cyclic curve), the view through
// which the material routines reach the form's controls, the binding of the
// cyclic-curve boxes, and the drawing of the visible material pane.
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

class QLabel;
class QLineEdit;
class QWidget;
class QString;

namespace zemlo::mainwindow::gui {
class MainWindowContext;
}

namespace zemlo::material::gui {

// Builds the pane controls at their design places (moving the boxes and
// tags that frm_dN holds onto Pic_dN) and binds the cyclic-curve entry.
void buildMaterialPanes(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);

// The controls that lie on a pane's picture: a label that sizes itself to
// its caption, a frameless entry box, and a control of the form moved onto
// the picture at a design place (twips).
QLabel *paneLabel(QWidget *parent, const QString &name, float left, float top, const QString &caption);
QLineEdit *paneBox(QWidget *parent, const QString &name, float left, float top, float width);
void moveOnto(QWidget *control, QWidget *picture, float left, float top, float width, float height);

// The controls of form_main as the pane routines see them.
platform::ControlView &formView(mainwindow::gui::MainWindowContext &form);

// The visible material pane is the cyclic one (frm_Cyc shown, frm_dN not).
bool cyclicPaneShown(mainwindow::gui::MainWindowContext &form);

// Distribution tags name(first..last) sized to their captions in their fonts.
void fitTags(mainwindow::gui::MainWindowContext &form, const char *name, int first, int last);

// The da/dN diagram on Pic_dN; the cyclic curve on Pic_Cyc.
void drawFatiguePane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);
void drawCyclicPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);

// Draws the visible material pane on its picture: the da/dN diagram, or the
// cyclic curve while frm_Cyc is the visible material pane.
void drawMaterialPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);
// The same on paper (the printer or Printer2).
void drawMaterialPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state,
                      platform::DrawSurface &paper);

} // namespace zemlo::material::gui
