/*
 * Draws the a-N diagram either on form_show's two pictures or on a single page surface. Both entry
 * functions build a short-lived FormShowAnView over the program windows and pass it to
 * DrawCrackGrowthDiagram, which gets the surfaces to draw on separately. The view turns control
 * names into widgets and leaves most of the work to the helpers shared by the result pages. It
 * also owns the sketch view that it hands out by reference, so that reference must not outlive the
 * call.
 */
#include "results/gui/an_view.h"

#include "geometry/gui/window_sketch_view.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "results/an_diagram.h"
#include "results/gui/page_controls.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zemlo::results::gui {

using platform::gui::find;
using platform::gui::PictureBox;

using namespace platform::gui;

namespace {

class FormShowAnView : public AnDiagramView {
public:
    explicit FormShowAnView(platform::gui::ProgramWindows &forms) : forms_(forms), sketch_(forms) {}

    // The gui:: prefix is needed: without it the name would find this member, which hides the
    // shared function.
    void matchMainWindow() override { gui::matchMainWindow(forms_, 808080); }
    // The inner size is the central widget's, so the menu bar and the window frame do not count.
    float innerWidth() override { return twWidth(forms_.showWindow().centralWidget()); }
    float innerHeight() override { return twHeight(forms_.showWindow().centralWidget()); }
    void place(const std::string &name, float left, float top, float width, float height) override
    {
        placeInTwips(find(name), left, top, width, height);
    }
    void setVisible(const std::string &name, bool visible) override
    {
        if (QWidget *w = find(name))
            w->setVisible(visible);
    }
    std::string caption(const std::string &frame) override { return frameCaption(find(frame)); }
    void setCaption(const std::string &frame, const std::string &caption) override
    {
        setFrameCaption(find(frame), caption);
    }
    void setDiagramPointer(bool crosshair, const std::string &toolTip) override
    {
        gui::setDiagramPointer(platform::gui::find<PictureBox>(forms_.showWindow(), "pic_diag"), crosshair, toolTip);
    }
    void placePanelLine(int index, double x2, double y) override
    {
        gui::placePanelLine(forms_.showWindow(), index, x2, y);
    }
    void enablePrintForm() override { gui::enablePrintForm(forms_.showWindow()); }
    geometry::SketchView &sketchView() override { return sketch_; }

private:
    QWidget *find(const std::string &name) { return showControl(forms_.showWindow(), name); }

    platform::gui::ProgramWindows &forms_;
    geometry::gui::WindowSketchView sketch_;
};

} // namespace

void drawCrackGrowthView(platform::gui::ProgramWindows &forms)
{
    QMainWindow &show = forms.showWindow();
    FormShowAnView view(forms);
    DrawCrackGrowthDiagram(forms.state, find<PictureBox>(show, "pic_diag")->surface(),
                           find<PictureBox>(show, "pic_diag1")->surface(), view);
    // The drawing goes to the surfaces, so the pictures are asked to repaint once it is finished.
    find<PictureBox>(show, "pic_diag")->update();
    find<PictureBox>(show, "pic_diag1")->update();
}

void drawCrackGrowthPage(platform::gui::ProgramWindows &forms, platform::DrawSurface &page)
{
    // The view still stands for form_show here: what is placed or captioned through it changes the
    // window, while the page takes the drawing of both surfaces.
    FormShowAnView view(forms);
    DrawCrackGrowthDiagram(forms.state, page, page, view);
}

} // namespace zemlo::results::gui
