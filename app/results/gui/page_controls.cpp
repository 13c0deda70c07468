#include "results/gui/page_controls.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "ui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"

namespace zemlo::results::gui {

void matchMainWindow(ui::Forms &forms, int backColour)
{
    ui::FormShow &show = forms.show();
    ui::setBackColour(show.client(), backColour);
    show.setGeometry(forms.main().geometry());
}

void placeInTwips(QWidget *w, float left, float top, float width, float height)
{
    if (!w)
        return;
    platform::gui::setTwGeometry(w, left, top, width, height);
    if (auto *box = qobject_cast<platform::gui::PictureBox *>(w))
        box->imageSurface();
}

void placePanelLine(ui::FormShow &show, int index, double x2, double y)
{
    ui::LineControl *line = show.DMline[static_cast<std::size_t>(index)];
    if (!line)
        return;
    platform::DrawSurface &s = show.pic_diag1->surface();
    const double w = s.deviceWidth() * s.twipsPerPixel(), h = s.deviceHeight() * s.twipsPerPixel();
    line->y1 = line->y2 = static_cast<float>((y - s.scaleTop()) / s.scaleHeight() * h);
    if (x2 >= 0)
        line->x2 = static_cast<float>((x2 - s.scaleLeft()) / s.scaleWidth() * w);
    line->update();
}

} // namespace zemlo::results::gui
