#include "reports/gui/sif_list.h"

#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/modal.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "reports/max_sif.h"
#include "reports/sif_table.h"
#include "results/gui/page_controls.h"
#include "results/result_views.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace zemlo::reports::gui {

using platform::gui::find;
using platform::gui::findAction;
using platform::gui::PictureBox;

using namespace platform::gui;

namespace {

// The heading, the rows, the frame caption and the Draw button stay
// readable whatever an earlier rescaling of the window left (a font of
// 1 point): the design fonts at the layout's factor.
void keepReadable(QMainWindow &show, const model::LayoutScale &layout)
{
    const float factor = layout.font > 0.0f ? layout.font : 1.0f;
    const std::pair<QWidget *, float> fonts[] = {{find<QGroupBox>(show, "frm_geom"), 10.5f},
                                                 {find<QPushButton>(show, "cmd_draw"), 8.25f}};
    for (const auto &[w, design] : fonts)
        if (w->font().pointSizeF() < 5.0)
            setFontSize(w, design * factor);
}

// The table lists' window: form_show over the middle of the main window with
// frm_geom holding the heading Label1 and the list List1, cmd_draw below.
void showTableList(platform::gui::ProgramWindows &forms, const std::string &caption, const SifList &list,
                   bool drawEnabled)
{
    model::ProgramState &s = forms.state;
    QMainWindow &show = forms.showWindow();
    QMainWindow &main = forms.mainWindow();
    show.setWindowState(show.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    show.hide();
    main.show();
    auto *frame = find<QGroupBox>(show, "frm_geom");
    auto *heading = find<QLabel>(show, "Label1");
    auto *rows = find<QListWidget>(show, "List1");
    auto *draw = find<QPushButton>(show, "cmd_draw");
    platform::gui::setBackColour(heading, s.colours.material);
    platform::gui::setBackColour(rows, s.colours.material);
    for (QWidget *w : std::initializer_list<QWidget *>{
             find<QGroupBox>(show, "frm_diag"), find<QGroupBox>(show, "frm_diag1"), find<QGroupBox>(show, "frm_diag2"),
             find<QGroupBox>(show, "frm_rand"), find<PictureBox>(show, "pic_geom"), find<QPushButton>(show, "cmd_ok"),
             find<QPushButton>(show, "cmd_cancel")})
        if (w)
            w->hide();
    draw->setEnabled(drawEnabled);
    frame->show();
    heading->show();
    rows->show();
    const QRect m = main.geometry();
    platform::gui::placeWindow(&show, QRect(static_cast<int>(0.2 * m.width()), static_cast<int>(0.2 * m.height()),
                                            static_cast<int>(0.6 * m.width()), static_cast<int>(0.6 * m.height())));
    // The window's size as just set: its client is laid out only once shown.
    const float sw = static_cast<float>(show.width() * designTwipsPerPixel);
    const float sh = static_cast<float>(show.height() * designTwipsPerPixel);
    setTwGeometry(frame, 0.1f * sw, 0.1f * sh, 0.8f * sw, 0.6f * sh);
    keepReadable(show, s.layoutScale);
    const float gw = twWidth(frame), gh = twHeight(frame);
    const auto tw = [](int pixels) { return static_cast<float>(pixels * designTwipsPerPixel); };
    setTwGeometry(heading, 0.05f * gw, 0.15f * gh, 0.9f * gw, twHeight(heading));
    setTwGeometry(rows, 0.05f * gw, 0.25f * gh, 0.9f * gw, 0.65f * gh);
    results::gui::alignListHeading(show, 9.0f * (s.layoutScale.font > 0.0f ? s.layoutScale.font : 1.0f));
    const float labelHeight = std::max(twHeight(heading), tw(heading->fontMetrics().height() + 4));
    setTwGeometry(heading, 0.05f * gw, 0.15f * gh, 0.9f * gw, labelHeight);
    const QSize button = draw->sizeHint().expandedTo(QSize(65, 25));
    setTwGeometry(draw, 0.76f * sw, 0.75f * sh, std::max(twWidth(draw), tw(button.width())),
                  std::max(twHeight(draw), tw(button.height())));
    frame->setTitle(QString::fromStdString(caption));
    rows->clear();
    if (QAction *a = findAction(show, "mnu_prt_res")) {
        a->setVisible(true);
        a->setEnabled(true);
    }
    draw->setVisible(s.resultsView.rowCount > 4);
    heading->setText(QString::fromStdString(list.heading));
    for (const std::string &row : list.rows)
        rows->addItem(QString::fromStdString(row));
    if (QAction *a = findAction(show, "mnu_prt"))
        a->setEnabled(false);
    // The list is modal, as the other numeric lists: it takes the keyboard,
    // and the main window under it takes no key or click until Back.
    platform::gui::showModal(&show);
}

} // namespace

void showSifTable(platform::gui::ProgramWindows &forms)
{
    model::ProgramState &s = forms.state;
    std::vector<engine::SifTableRow> rows;
    if (!ReadSifTable(s, rows))
        return;
    s.crack.sizeWord = SifSizeWord(s.geometry);
    // The a-K results of a K-a run: the view the print commands of form_show serve.
    s.uiState.showMode = model::ShowMode::AkResults;
    s.resultsView.fromANFile = false;
    QMainWindow &show = forms.showWindow();
    if (QAction *a = findAction(show, "mnu_prt"))
        a->setVisible(false);
    // Print Summary serves the list; the separator, Open File and Numeric
    // are hidden, whatever view the window showed before.
    results::gui::applyResultsMenu(show, results::ResultViewOf(results::ResultView::SifList).menu);
    if (QAction *a = findAction(show, "mnu_prt1"))
        a->setText("&Results");
    showTableList(forms, "SIF versus Crack " + s.crack.sizeWord, SifListRows(s, rows), true);
}

void listMaxSifResults(platform::gui::ProgramWindows &forms)
{
    model::ProgramState &s = forms.state;
    results::AnFileContents file;
    if (!ReadMaxSifFile(s, file))
        return;
    const SifList list = MaxSifListRows(s, file);
    const bool grows = !file.records.empty() && file.records.front().a != file.records.back().a;
    showTableList(forms, "Max SIF versus Crack " + s.crack.sizeWord, list, grows);
}

} // namespace zemlo::reports::gui
