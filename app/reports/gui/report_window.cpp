/*
 * Connects the reports to the main window's print and run hooks and shows SIF tables as lists in
 * form_show. bindReports installs the hooks and creates the ShowPrintWindow child that
 * showPrintWindow later finds by name. The lists are made in one direction: read the rows or the
 * results file, build the captions and row texts, then hand them to showList, which rearranges the
 * window. The row reader is one shared function object, so setSifRowsReader has to run before the
 * first read.
 */
#include "reports/gui/report_window.h"

#include "platform/errors.h"
#include "platform/host.h"
#include "platform/numtext.h"
#include "reports/max_sif_report.h"
#include "reports/gui/show_print_window.h"
#include "problem/gui/run_frames.h"
#include "shell/gui/print_window.h"
#include "ui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"

#include <QAction>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zemlo::reports::gui {

namespace {

SifRowsReader &reader()
{
    // A function-local static is built on first use, so installing a reader doesn't depend on the
    // start-up order of other statics.
    static SifRowsReader r;
    return r;
}

SifRows readRows(const model::ProgramState &state)
{
    // With no reader installed the caller gets a RuntimeError, as for a file that can't be read,
    // so the one catch in showSifTable covers both cases.
    if (!reader())
        throw platform::RuntimeError(platform::ErrorCode::FileNotFound,
                                     "File not found\r" + state.dataPaths.workFolder + "kvera.res");
    return reader()(state);
}

void setGeometry(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

} // namespace

void setSifRowsReader(SifRowsReader r) { reader() = std::move(r); }

SummaryInputs summaryInputs(ui::Forms &forms)
{
    SummaryInputs in;
    in.date = platform::dateText();
    in.fitCaption = kNoFitCaption;
    if (forms.state.analysisOptions.analysisKind == model::AnalysisKind::Probabilistic) {
        // The window is asked for only in a probabilistic analysis; otherwise, or when the label
        // is absent, kNoFitCaption stays.
        ui::FormShow &show = forms.show();
        if (show.Res_prob[1])
            in.fitCaption = show.Res_prob[1]->text().toStdString();
    }
    // The function itself is handed over, so the table is read only when the summary calls it, and
    // a read error surfaces there.
    in.readSifRows = readRows;
    return in;
}

namespace {

// The list views of form_show: the window placed over the main window, the
// heading in Label1 and the rows in List1 inside frm_geom.
struct ListView {
    std::string caption, heading;
    // Borrowed, not owned: the caller's rows must live until showList returns, and the pointer
    // must be set because showList dereferences it.
    const std::vector<std::string> *rows = nullptr;
    bool drawEnabled = true, drawShown = false, hideRandomFrame = true;
};

void showList(ui::Forms &forms, const ListView &view)
{
    model::ProgramState &s = forms.state;
    ui::FormShow &show = forms.show();
    ui::FormMain &main = forms.main();
    show.setWindowState(Qt::WindowNoState);
    show.hide();
    main.show();
    ui::setBackColour(show.Label1, s.colours.material);
    ui::setBackColour(show.List1, s.colours.material);
    for (QWidget *w : std::initializer_list<QWidget *>{show.frm_diag, show.frm_diag1, show.frm_diag2, show.pic_geom,
                                                       show.cmd_ok, show.cmd_cancel})
        if (w)
            w->hide();
    if (view.hideRandomFrame && show.frm_rand)
        show.frm_rand->hide();
    show.cmd_draw->setEnabled(view.drawEnabled);
    show.frm_geom->show();
    show.Label1->show();
    show.List1->show();

    const QRect m = main.geometry();
    // A main window of 1000 by 800 at the origin puts form_show at 200, 160 with 600 by 480. The
    // frame then gets 60, 48 with 480 by 288, and List1 gets 24, 72 with 432 by 187, since
    // setGeometry cuts fractions (0.65 * 288 = 187.2).
    setGeometry(&show, m.left() + 0.2 * m.width(), m.top() + 0.2 * m.height(), 0.6 * m.width(), 0.6 * m.height());
    // Sizes of the window as just set (its client is laid out only when shown).
    const double sw = show.width(), sh = show.height();
    setGeometry(show.frm_geom, 0.1 * sw, 0.1 * sh, 0.8 * sw, 0.6 * sh);
    const double gw = show.frm_geom->width(), gh = show.frm_geom->height();
    // The heading and the rows must stay readable whatever an earlier
    // rescaling left: the design fonts (Arial 9.75 and 9) at the layout's
    // font factor, a heading one line high.
    const float fontFactor = s.layoutScale.font > 0.0f ? s.layoutScale.font : 1.0f;
    // pointSizeF gives -1 for a font sized in pixels, so such a font is replaced here too.
    if (show.Label1->font().pointSizeF() < 5.0)
        platform::gui::setFontSize(show.Label1, 9.75f * fontFactor);
    if (show.List1->font().pointSizeF() < 5.0)
        platform::gui::setFontSize(show.List1, 9.0f * fontFactor);
    if (show.frm_geom->font().pointSizeF() < 5.0)
        platform::gui::setFontSize(show.frm_geom, 10.5f * fontFactor);
    if (show.cmd_draw->font().pointSizeF() < 5.0)
        platform::gui::setFontSize(show.cmd_draw, 8.25f * fontFactor);
    if (show.cmd_draw->width() < 8 || show.cmd_draw->height() < 8)
        show.cmd_draw->resize(show.cmd_draw->sizeHint().expandedTo(QSize(65, 25)));
    const int labelHeight = std::max(show.Label1->height(), show.Label1->fontMetrics().height() + 4);
    setGeometry(show.Label1, 0.05 * gw, 0.15 * gh, 0.9 * gw, labelHeight);
    setGeometry(show.List1, 0.05 * gw, 0.25 * gh, 0.9 * gw, 0.65 * gh);
    show.cmd_draw->move(static_cast<int>(0.76 * sw), static_cast<int>(0.75 * sh));

    show.frm_geom->setTitle(QString::fromStdString(view.caption));
    show.Label1->setText(QString::fromStdString(view.heading));
    show.List1->clear();
    for (const std::string &row : *view.rows)
        show.List1->addItem(QString::fromStdString(row));
    if (QAction *a = show.action("mnu_prt_res")) {
        a->setVisible(true);
        a->setEnabled(true);
    }
    show.cmd_draw->setVisible(view.drawShown);
    if (QAction *a = show.action("mnu_prt"))
        a->setEnabled(false);
    show.show();
}

} // namespace

void showSifTable(ui::Forms &forms)
{
    model::ProgramState &s = forms.state;
    SifRows rows;
    try {
        // showMode and the menu are touched only after this read has succeeded, so a failure can
        // simply return.
        rows = readRows(s);
    } catch (const platform::RuntimeError &e) {
        if (s.uiState.beepOnError == 1)
            platform::beep();
        platform::messageBox(e.what(), platform::Buttons::OK, platform::Icon::Error, "  a-K Results");
        return;
    }
    const SifList list = BuildSifList(s, rows);
    s.uiState.showMode = model::ShowMode::AkResults; // the view the print commands serve
    if (QAction *a = forms.show().action("mnu_prt"))
        a->setVisible(false);
    // The values follow the field order of ListView. The last one hides frm_rand, which
    // showMaxSifList leaves as it is.
    showList(forms, {list.frameCaption, list.heading, &list.rows, true, list.drawShown, true});
}

void showMaxSifList(ui::Forms &forms)
{
    model::ProgramState &s = forms.state;
    results::AnFileContents file;
    if (!ReadMaxSifFile(s, file))
        return;
    const MaxSifList list = BuildMaxSifList(s, file);
    showList(forms, {list.frameCaption, list.heading, &list.rows, list.drawEnabled, list.drawShown, false});
}

void bindReports(ui::FormMain &main, ui::Forms &forms)
{
    shell::gui::PrintWindowSeams &p = main.printWindow().seams;
    p.printSummary = [&forms](model::ProgramState &state, platform::DrawSurface &printer) {
        // The inputs are gathered at each print, so the date and the fit caption are current;
        // forms is held by reference and must outlive the hooks.
        PrintSummary(state, printer, summaryInputs(forms));
    };
    p.writeSummaryFile = [&forms](model::ProgramState &state, const std::string &path) {
        WriteSummaryFile(state, path, summaryInputs(forms));
    };
    main.runFrames().seams.showSifTable = [&forms] { showSifTable(forms); };
    // Owned by the main window, as its print commands are.
    auto *commands = new ShowPrintWindow(main, forms);
    commands->setObjectName("showPrintWindow");
}

ShowPrintWindow &showPrintWindow(ui::FormMain &main)
{
    // The name must match the one bindReports sets. The cast is unchecked and the result is
    // dereferenced, so bindReports must have run on this main window first.
    return *static_cast<ShowPrintWindow *>(main.findChild<QObject *>("showPrintWindow"));
}

} // namespace zemlo::reports::gui
