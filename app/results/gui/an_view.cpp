#include "results/gui/an_view.h"

#include "geometry/gui/window_sketch_view.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "results/gui/page_controls.h"
#include "results/an_diagram.h"
#include "results/gui/result_views_window.h"
#include "platform/gui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zemlo::results::gui {

using namespace platform::gui;

namespace {

class FormShowAnView : public AnDiagramView {
public:
    explicit FormShowAnView(ui::Forms &forms) : forms_(forms), sketch_(forms) {}

    void matchMainWindow() override { gui::matchMainWindow(forms_, 808080); }
    float innerWidth() override { return twWidth(forms_.show().client()); }
    float innerHeight() override { return twHeight(forms_.show().client()); }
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
        gui::setDiagramPointer(forms_.show().pic_diag, crosshair, toolTip);
    }
    void placePanelLine(int index, double x2, double y) override { gui::placePanelLine(forms_.show(), index, x2, y); }
    void enablePrintForm() override { gui::enablePrintForm(forms_.show()); }
    geometry::SketchView &sketchView() override { return sketch_; }

private:
    QWidget *find(const std::string &name) { return showControl(forms_.show(), name); }

    ui::Forms &forms_;
    geometry::gui::WindowSketchView sketch_;
};

} // namespace

void drawCrackGrowthView(ui::Forms &forms)
{
    ui::FormShow &show = forms.show();
    FormShowAnView view(forms);
    DrawCrackGrowthDiagram(forms.state, show.pic_diag->surface(), show.pic_diag1->surface(), view);
    show.pic_diag->update();
    show.pic_diag1->update();
}

void drawCrackGrowthPage(ui::Forms &forms, platform::DrawSurface &page)
{
    FormShowAnView view(forms);
    DrawCrackGrowthDiagram(forms.state, page, page, view);
}

void showCrackGrowthResults(ui::Forms &forms) { ResultViewsBinding::of(forms.show()).views().showCrackGrowthResults(); }

} // namespace zemlo::results::gui
