#include "reports/gui/sif_list.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "reports/sif_table.h"
#include "ui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zemlo::reports::gui {

using namespace platform::gui;

void showSifTable(ui::Forms &forms)
{
    model::ProgramState &s = forms.state;
    std::vector<engine::SifTableRow> rows;
    if (!ReadSifTable(s, rows))
        return;
    ui::FormShow &show = forms.show();
    ui::FormMain &main = forms.main();
    show.setWindowState(show.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    show.hide();
    main.show();
    ui::setBackColour(show.Label1, s.colours.material);
    ui::setBackColour(show.List1, s.colours.material);
    for (QWidget *w : std::initializer_list<QWidget *>{show.frm_diag, show.frm_diag1, show.frm_diag2, show.frm_rand,
                                                      show.pic_geom, show.cmd_ok, show.cmd_cancel})
        if (w)
            w->hide();
    show.cmd_draw->setEnabled(true);
    show.frm_geom->show();
    show.Label1->show();
    show.List1->show();
    const QRect m = main.geometry();
    show.setGeometry(static_cast<int>(0.2 * m.width()), static_cast<int>(0.2 * m.height()),
                     static_cast<int>(0.6 * m.width()), static_cast<int>(0.6 * m.height()));
    const float sw = twWidth(show.client()), sh = twHeight(show.client());
    setTwGeometry(show.frm_geom, 0.1f * sw, 0.1f * sh, 0.8f * sw, 0.6f * sh);
    const float gw = twWidth(show.frm_geom), gh = twHeight(show.frm_geom);
    setTwGeometry(show.Label1, 0.05f * gw, 0.15f * gh, 0.9f * gw, twHeight(show.Label1));
    setTwGeometry(show.List1, 0.05f * gw, 0.25f * gh, 0.9f * gw, 0.65f * gh);
    setTwLeft(show.cmd_draw, 0.76f * sw);
    setTwTop(show.cmd_draw, 0.75f * sh);
    s.crack.sizeWord = SifSizeWord(s.geometry);
    show.frm_geom->setTitle(QString::fromStdString("SIF versus Crack " + s.crack.sizeWord));
    show.List1->clear();
    if (QAction *a = show.action("mnu_prt"))
        a->setVisible(false);
    if (QAction *a = show.action("mnu_prt_res"))
        a->setVisible(true);
    show.cmd_draw->setVisible(s.resultsView.rowCount > 4);
    const SifList list = SifListRows(s, rows);
    show.Label1->setText(QString::fromStdString(list.heading));
    for (const std::string &row : list.rows)
        show.List1->addItem(QString::fromStdString(row));
    if (QAction *a = show.action("mnu_prt"))
        a->setEnabled(false);
    show.show();
}

} // namespace zemlo::reports::gui
