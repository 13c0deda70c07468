/*
 * Builds the labels and boxes of the history and spectrum panes and draws both diagrams, on the
 * window or on paper. Some controls are created here, while others already exist on the form and
 * are moved onto a picture. Building must precede the binding of the entry handlers, since the
 * second value pair's first half is created here on the distribution picture. On the window each
 * draw function passes the picture's surface to the diagram routine and then fits that pane's tag.
 */
#include "loading/gui/loading_panes.h"

#include "loading/history_diagram.h"
#include "loading/loading_panel.h"
#include "loading/spectrum_diagram.h"
#include "mainwindow/gui/main_window_context.h"
#include "material/gui/material_panes.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"

#include <QLabel>
#include <QLineEdit>

namespace zemlo::loading::gui {

using material::gui::moveOnto;
using material::gui::paneBox;
using material::gui::paneLabel;
using platform::gui::arrayName;
using platform::gui::PictureBox;

namespace {

platform::DrawSurface &pictureSurface(mainwindow::gui::MainWindowContext &form, const char *name)
{
    // The result is a reference, so there is no way to report a missing picture: the named control
    // must exist and be a picture box.
    return qobject_cast<PictureBox *>(form.control(name))->surface();
}

void buildHistoryPane(mainwindow::gui::MainWindowContext &form)
{
    QWidget *pic = form.control("Pic_Hist");
    paneLabel(pic, "SHSmax", 1200, 60, "");
    paneLabel(pic, arrayName("SHscal", 0), 1800, 360, "Scaling Factor  k = ");
    paneBox(pic, arrayName("SHscalt", 0), 3000, 360, 600);
    moveOnto(form.control("load_distr", 0), pic, 3600, 360, 495, 195);
    // The tag was moved onto the picture after the box was created, so the box is raised to lie
    // above its neighbours.
    form.control("SHscalt", 0)->raise();
    form.control("SHscalt", 0)->setProperty("fitTextRight", true);
}

void buildSpectrumPane(mainwindow::gui::MainWindowContext &form)
{
    QWidget *pic = form.control("Pic_Spectr");
    paneLabel(pic, arrayName("SSmax", 0), 640, 300, "");
    // The box occupies the same place as the label SSmax(0), which is why it is raised further
    // down.
    paneBox(pic, arrayName("SSmaxt", 0), 640, 300, 600);
    paneLabel(pic, arrayName("SSrng", 0), 1800, 300, "");
    paneLabel(pic, arrayName("SSmean", 0), 2600, 300, "");
    paneBox(pic, arrayName("SSmeant", 0), 3600, 300, 600);
    paneLabel(pic, arrayName("SSmse", 0), 3600, 60, "");
    form.control("SSmse", 0)->hide();
    // SSNt already exists on the form and is moved, keeping its identity, instead of being created
    // like the other boxes.
    moveOnto(form.control("SSNt"), pic, 4320, 1300, 600, 240);
    paneLabel(pic, arrayName("SHscal", 1), 1600, 60, "Scaling Factor  k = 1.0  ");
    moveOnto(form.control("load_distr", 1), pic, 3200, 60, 495, 195);
    for (const char *box : {"SSmaxt", "SSmeant"})
        form.control(box, 0)->raise();
    form.control("SSNt")->raise();
    // The numbers on the panes are sized by their count of characters, which
    // this platform's font may draw wider (four nines, a mean of 0.0): such a
    // box widens to its whole number, from its place on, rather than scroll
    // its first digit away.
    for (QWidget *box : {form.control("SSNt"), form.control("SSmaxt", 0), form.control("SSmeant", 0)})
        box->setProperty("fitTextRight", true);
    // The second maximum and minimum of the two-value entry lie on the distribution pane.
    QWidget *distr = form.control("Pic_Distr");
    // These carry index 1 of the spectrum arrays, so a handler can tell the two panes apart by
    // index alone. They start hidden.
    paneLabel(distr, arrayName("SSmax", 1), 640, 300, "");
    paneBox(distr, arrayName("SSmaxt", 1), 640, 300, 600);
    paneLabel(distr, arrayName("SSrng", 1), 1800, 300, "");
    for (const char *name : {"SSmax", "SSmaxt", "SSrng"})
        form.control(name, 1)->hide();
    form.control("SSmaxt", 1)->setProperty("fitTextRight", true);
}

} // namespace

void buildLoadingPanes(mainwindow::gui::MainWindowContext &form)
{
    buildHistoryPane(form);
    buildSpectrumPane(form);
}

void drawHistoryPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, model::int16 batch)
{
    drawStressHistory(state, pictureSurface(form, "Pic_Hist"), material::gui::formView(form), batch);
    // Fitting follows the drawing and concerns the history tag, index 0. Code that calls
    // drawStressHistory directly, as the paper output does, leaves this step out.
    material::gui::fitTags(form, "load_distr", 0, 0);
}

void drawSpectrumPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, model::int16 batch)
{
    drawLoadingSpectrum(state, pictureSurface(form, "Pic_Spectr"), material::gui::formView(form), batch);
    material::gui::fitTags(form, "load_distr", 1, 1);
}

void showLoadingPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, bool boundSecondValue)
{
    // Both surfaces are passed whichever pane is to appear, so both pictures must exist.
    showLoadingPanel(state, material::gui::formView(form), pictureSurface(form, "Pic_Hist"),
                     pictureSurface(form, "Pic_Spectr"), boundSecondValue);
}

void drawLoadingPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, platform::DrawSurface &paper)
{
    platform::ControlView &view = material::gui::formView(form);
    // The visible frame decides what goes on paper. History is tested first and wins if both are
    // visible; with neither visible the paper is left untouched.
    if (view.visible("frm_Hist"))
        drawStressHistory(state, paper, view, state.loadingData.batch);
    else if (view.visible("frm_Spectr"))
        drawLoadingSpectrum(state, paper, view, state.loadingData.batch);
}

} // namespace zemlo::loading::gui
