#include "results/gui/an_view.h"

#include "geometry/gui/window_sketch_view.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "results/an_diagram.h"
#include "results/gui/result_views_window.h"
#include "ui/build.h"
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

    void matchMainWindow() override
    {
        ui::FormShow &show = forms_.show();
        ui::setBackColour(show.client(), 808080); // decimal, as the view has always had it
        show.setGeometry(forms_.main().geometry());
        // The inner size must follow at once, also while the window is hidden.
        if (show.layout())
            show.layout()->activate();
    }
    float innerWidth() override { return twWidth(forms_.show().client()); }
    float innerHeight() override { return twHeight(forms_.show().client()); }
    void place(const std::string &name, float left, float top, float width, float height) override
    {
        if (QWidget *w = find(name)) {
            setTwGeometry(w, left, top, width, height);
            if (auto *box = qobject_cast<PictureBox *>(w))
                box->imageSurface();
        }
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
    void placePanelLine(int index, double x2, double y) override
    {
        ui::FormShow &show = forms_.show();
        ui::LineControl *line = show.DMline[static_cast<std::size_t>(index)];
        if (!line)
            return;
        platform::DrawSurface &s = show.pic_diag1->surface();
        const double w = s.deviceWidth() * s.twipsPerPixel(), h = s.deviceHeight() * s.twipsPerPixel();
        const auto toTwipsY = [&](double v) { return (v - s.scaleTop()) / s.scaleHeight() * h; };
        const auto toTwipsX = [&](double v) { return (v - s.scaleLeft()) / s.scaleWidth() * w; };
        line->y1 = line->y2 = static_cast<float>(toTwipsY(y));
        if (x2 >= 0)
            line->x2 = static_cast<float>(toTwipsX(x2));
        line->update();
    }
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

void showCrackGrowthResults(ui::Forms &forms) { ResultViewsBinding::of(forms.show()).views().showCrackGrowthResults(); }

} // namespace zemlo::results::gui
