#include "results/gui/an_view.h"

#include "geometry/gui/window_sketch_view.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "results/gui/page_controls.h"
#include "results/an_diagram.h"
#include "ui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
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
    std::string caption(const std::string &frame) override
    {
        auto *g = qobject_cast<QGroupBox *>(find(frame));
        return g ? g->title().toStdString() : std::string();
    }
    void setCaption(const std::string &frame, const std::string &caption) override
    {
        if (auto *g = qobject_cast<QGroupBox *>(find(frame)))
            g->setTitle(QString::fromStdString(caption));
    }
    void setDiagramPointer(bool crosshair, const std::string &toolTip) override
    {
        QWidget *w = forms_.show().pic_diag;
        if (crosshair)
            w->setCursor(Qt::CrossCursor);
        else
            w->unsetCursor();
        w->setToolTip(QString::fromStdString(toolTip));
    }
    void placePanelLine(int index, double x2, double y) override { gui::placePanelLine(forms_.show(), index, x2, y); }
    void enablePrintForm() override
    {
        if (QAction *a = forms_.show().action("mnu_prt_form"))
            a->setEnabled(true);
    }
    geometry::SketchView &sketchView() override { return sketch_; }

private:
    QWidget *find(const std::string &name)
    {
        ui::FormShow &show = forms_.show();
        if (name == "frm_diag")
            return show.frm_diag;
        if (name == "frm_diag1")
            return show.frm_diag1;
        if (name == "frm_diag2")
            return show.frm_diag2;
        if (name == "pic_diag")
            return show.pic_diag;
        if (name == "pic_diag1")
            return show.pic_diag1;
        return nullptr;
    }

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

void showCrackGrowthResults(ui::Forms &forms)
{
    forms.state.uiState.showMode = model::ShowMode::AnResults;
    ui::FormShow &show = forms.show();
    // Only the a-N view's frames stay: the other views' frames and controls go.
    for (QWidget *other : std::initializer_list<QWidget *>{show.frm_geom, show.frm_rand, show.frm_diag2, show.cmd_ok,
                                                           show.cmd_cancel, show.cmd_draw, show.pic_CLO})
        if (other)
            other->hide();
    for (QWidget *label : show.Res_prob)
        label->hide();
    for (QWidget *box : show.Res_probT)
        box->hide();
    forms.main().hide();
    show.show();
    drawCrackGrowthView(forms);
}

} // namespace zemlo::results::gui
