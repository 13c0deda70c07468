/*
 * Puts the value boxes and labels on the crack-loading picture once, and redraws the picture on
 * the screen or on paper. The controls always come from the main window, so a drawing on paper
 * also reads them there.
 */
#include "cracktables/gui/crack_loading_pane.h"

#include "cracktables/crack_loading_picture.h"
#include "mainwindow/gui/main_window_context.h"
#include "material/gui/material_panes.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"

#include <QLabel>
#include <QLineEdit>

namespace zemlo::cracktables::gui {

using platform::gui::arrayName;
using platform::gui::PictureBox;

namespace {

// The result is null when the control is missing or of another kind; the building and the screen
// drawing then do nothing.
PictureBox *picture(mainwindow::gui::MainWindowContext &form)
{
    return qobject_cast<PictureBox *>(form.control("pic_CLO"));
}

} // namespace

void buildCrackLoadingPane(mainwindow::gui::MainWindowContext &form)
{
    PictureBox *pic = picture(form);
    if (!pic)
        return;
    // Design places on the picture; every drawing places them anew.
    for (int i = 0; i < 3; ++i) {
        QWidget *label = form.control("CLO", i);
        if (auto *l = qobject_cast<QLabel *>(label))
            l->setProperty("autoSize", true);
        material::gui::moveOnto(label, pic, 120 + 1290.0f * i, 60, 600, 240);
        material::gui::moveOnto(form.control("CLOt", i), pic, 720 + 1290.0f * i, 30, 615, 285);
    }
    // The reference stress's box covers the number of its label's caption,
    // the unit after it: it shows the number whole.
    form.control("CLOt", 2)->setProperty("fitText", true);
    material::gui::paneLabel(pic, arrayName("SHscal", 3), 1600, 300, kScalingFactorCaption);
    material::gui::moveOnto(form.control("load_distr", 3), pic, 3200, 300, 495, 195);
    // The boxes must lie above the labels, because the Sref label carries the same number
    // underneath its box.
    for (int i = 0; i < 3; ++i)
        form.control("CLOt", i)->raise();
    // Both stay hidden until a drawing finds that the scaling factor applies.
    form.control("SHscal", 3)->hide();
    form.control("load_distr", 3)->hide();
}

void drawCrackLoadingPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    PictureBox *pic = picture(form);
    if (!pic)
        return;
    DrawCrackLoading(state, pic->surface(), material::gui::formView(form));
    // The drawing goes to the picture's surface; update asks Qt to bring it to the screen.
    pic->update();
}

void drawCrackLoadingPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state,
                          platform::DrawSurface &paper)
{
    DrawCrackLoading(state, paper, material::gui::formView(form));
}

} // namespace zemlo::cracktables::gui
