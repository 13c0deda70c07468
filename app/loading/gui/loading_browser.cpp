/*
 * Creates the controls of the Loading Database frame and connects them to the browser routines
 * that step through, preview, select and close batches. Labels for batch values start empty, while
 * fixed captions and units are written at once. Each handler passes on the program state, together
 * with the window's control view or the form itself, so both must outlive the controls. Selection
 * goes through one shared helper, which supplies callbacks for the redraws and button updates on
 * the main window and differs between its two callers only in whether strain data counts as
 * already agreed to.
 */
#include "loading/gui/loading_browser.h"

#include "loading/batch_selection.h"
#include "loading/database_browser.h"
#include "loading/distribution_diagram.h"
#include "loading/gui/loading_panes.h"
#include "mainwindow/gui/main_window_context.h"
#include "material/gui/material_panes.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zemlo::loading::gui {

using material::gui::paneBox;
using material::gui::paneLabel;
using platform::gui::arrayName;
using platform::gui::events;
using platform::gui::PictureBox;

namespace {

const platform::gui::Font kSans{"MS Sans Serif", 8.25f};

// Size and font are common to the whole button row, so a caller gives just the place and the
// caption. An ampersand in the caption marks the access key, as in "S&how" for H.
QPushButton *browserButton(QWidget *parent, const char *name, float left, float top, const char *caption)
{
    auto *b = platform::gui::add<QPushButton>(parent, name, left, top, 1095, 375, kSans);
    platform::gui::setCaption(b, caption);
    return b;
}

// The preview frames are frames of the form, beside the browser.
void buildPreviewFrame(mainwindow::gui::MainWindowContext &form, const char *frameName, const char *pictureName)
{
    // The frame must already be on the form, because only its picture is created here. A missing
    // frame is skipped and then has no picture either.
    QWidget *frame = form.control(frameName);
    if (!frame)
        return;
    // Making the frame a sibling of the browser frame keeps it from being clipped to the browser's
    // area or hidden along with it. Qt hides a widget when its parent changes, and the explicit
    // hide below also covers a frame that already had this parent.
    frame->setParent(form.control("frm_Load_Dbase")->parentWidget());
    auto *pic = platform::gui::add<PictureBox>(frame, pictureName, 45, 195, 2205, 1215);
    pic->setBackColour(0xFFFFFF);
    frame->hide();
    // The stacking order is kept while the frame is hidden, so it appears in front of the siblings
    // present now when it is shown later.
    frame->raise();
}

} // namespace

void buildLoadingBrowser(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    QWidget *f = form.control("frm_Load_Dbase");
    paneLabel(f, arrayName("Label5", 0), 240, 360, "Batch No.");
    paneBox(f, "txt_Load_Db", 1200, 330, 600);
    paneLabel(f, arrayName("Label5", 2), 1950, 360, "of");
    paneLabel(f, arrayName("Label5", 1), 2250, 360, "");
    paneLabel(f, "Label6", 240, 720, "");

    // Two rules across the frame: under the batch's name, and between the
    // history and spectrum blocks and the distribution.
    platform::gui::addRule(f, "Line1", 120, 1020, 7380, 1020);
    platform::gui::addRule(f, "Line2", 120, 2640, 7380, 2640);

    // History (left) and spectrum (right) blocks.
    paneLabel(f, "Label7", 240, 1080, "");
    // Rows start at 1380 and are 240 apart, so i = 3 gives 2100, the height of the "min" label
    // that follows the record time. Rows 1 and 2 get an empty caption here, and the unit labels
    // Label10(0) and Label10(1) stand at their heights, 1620 and 1860.
    const char *histCaptions[4] = {"Number of Data Points:", "", "", "Record Time:"};
    for (int i = 0; i < 4; ++i) {
        paneLabel(f, arrayName("Label8", i), 240, 1380 + 240.0f * i, histCaptions[i]);
        paneLabel(f, arrayName("Label9", i), 2400, 1380 + 240.0f * i, "");
    }
    paneLabel(f, arrayName("Label10", 0), 3300, 1620, "");
    paneLabel(f, arrayName("Label10", 1), 3300, 1860, "");
    paneLabel(f, arrayName("Label17", 0), 3300, 2100, "min");
    paneLabel(f, "Label11", 3840, 1080, "");
    // The same row spacing with five rows: i = 3 lies at 2100 beside "cyc" and i = 4 at 2340
    // beside "min". A row added or moved here needs its unit label moved with it, as those tops
    // are written out separately.
    const char *spectrCaptions[5] = {"", "", "Number of Levels:", "Spectrum Volume:", "Record Time:"};
    for (int i = 0; i < 5; ++i) {
        paneLabel(f, arrayName("Label12", i), 3840, 1380 + 240.0f * i, spectrCaptions[i]);
        paneLabel(f, arrayName("Label13", i), 6100, 1380 + 240.0f * i, "");
    }
    paneLabel(f, arrayName("Label10", 2), 6900, 1380, "");
    paneLabel(f, arrayName("Label10", 3), 6900, 1620, "");
    paneLabel(f, arrayName("Label17", 2), 6900, 2100, "cyc");
    paneLabel(f, arrayName("Label17", 1), 6900, 2340, "min");

    // Distribution and remarks.
    paneLabel(f, arrayName("Label14", 0), 240, 2760, "");
    paneLabel(f, arrayName("Label14", 1), 2400, 2760, "");
    // Label15 holds the fixed texts and Label16 the values, so the indexes are offset: Label16(0)
    // follows Label15(1) for R, and Label16(1) follows Label15(2) for Q.
    paneLabel(f, arrayName("Label15", 0), 240, 3060, " Parameters: ");
    paneLabel(f, arrayName("Label15", 1), 1500, 3060, "R =");
    paneLabel(f, arrayName("Label16", 0), 1950, 3060, "");
    paneLabel(f, arrayName("Label15", 2), 3000, 3060, "Q =");
    paneLabel(f, arrayName("Label16", 1), 3450, 3060, "");
    paneLabel(f, "Label18", 240, 3480, "Remarks:");
    paneLabel(f, "Label19", 1200, 3480, "");

    // All five buttons share this top. Their left edges are 1380 apart, which leaves 1380 - 1095 =
    // 285 between neighbours.
    const float buttons = 5520;
    auto *prev = browserButton(f, "Cmd_Load_Db_Prev", 240, buttons, "&Previous");
    auto *next = browserButton(f, "Cmd_Load_Db_Next", 1620, buttons, "&Next");
    auto *show = browserButton(f, "Cmd_Load_Db_Show", 3000, buttons, "S&how");
    auto *select = browserButton(f, "Cmd_Load_Db_OK", 4380, buttons, "&Select");
    auto *close = browserButton(f, "Cmd_Load_Db_Cancel", 5760, buttons, "&Close");

    buildPreviewFrame(form, "frm_HistSH", "Pic_HistSH");
    buildPreviewFrame(form, "frm_SpectrSH", "Pic_SpectrSH");
    buildPreviewFrame(form, "frm_DistrSH", "Pic_DistrSH");

    // Capturing this reference by reference binds the handlers to the view itself, not to the
    // local name, so they stay valid after this function returns.
    platform::ControlView &view = material::gui::formView(form);
    events(next).click = [&state, &view] { NextLoadingRecord(state, view); };
    events(prev).click = [&state, &view] { PreviousLoadingRecord(state, view); };
    events(close).click = [&state, &view] { CloseLoadingDatabase(state, view); };
    events(select).click = [&form, &state] { selectLoadingBatch(form, state); };
    // Returning true reports the leave as accepted in every case, unlike the entry boxes of the
    // loading panes, whose handlers can refuse.
    events(form.control("txt_Load_Db")).lostFocus = [&state, &view] {
        LeaveLoadingRecordBox(state, view);
        return true;
    };
    // The surfaces are looked up at each click, not stored. The casts are dereferenced directly,
    // which relies on the three pictures built above.
    events(show).click = [&form, &state, &view] {
        PreviewSurfaces pics;
        pics.history = &qobject_cast<PictureBox *>(form.control("Pic_HistSH"))->surface();
        pics.spectrum = &qobject_cast<PictureBox *>(form.control("Pic_SpectrSH"))->surface();
        pics.distribution = &qobject_cast<PictureBox *>(form.control("Pic_DistrSH"))->surface();
        pics.drawDistribution = [](model::ProgramState &st, platform::DrawSurface &pic, model::int16 b) {
            drawDistributionPreview(st, pic, b);
        };
        ToggleLoadingPreviews(state, view, pics);
    };
}

void showLoadingRecord(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, model::int16 batch)
{
    ShowLoadingRecord(state, material::gui::formView(form), batch);
}

namespace {

bool selectBatch(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, bool strainAgreed)
{
    // The callbacks adapt window commands to the signatures the selection routine expects. Those
    // for the buttons and Data Services ignore the state they are given. The two drawing callbacks
    // use the pane functions, so the panes' tags are refitted along with the diagram.
    BatchSelectionSeams seams;
    seams.updateNextButtons = [&form](model::ProgramState &) {
        mainwindow::gui::FrameSeams::call(form.frameSeams.updateNextButtons);
    };
    seams.drawStressHistory = [&form](model::ProgramState &s, model::int16 b) { drawHistoryPane(form, s, b); };
    seams.drawLoadingSpectrum = [&form](model::ProgramState &s, model::int16 b) { drawSpectrumPane(form, s, b); };
    seams.dataServicesCancel = [&form](model::ProgramState &) {
        mainwindow::gui::FrameSeams::call(form.frameSeams.closeDataServices);
    };
    return SelectLoadingBatch(state, material::gui::formView(form), seams, strainAgreed);
}

} // namespace

bool selectLoadingBatch(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    return selectBatch(form, state, false);
}

bool selectLoadingBatchForJobOpen(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    // The comparison is exact and includes the trailing blank: a name of "Strain" without it would
    // give false, and the batch would be handled like an ordinary selection.
    return selectBatch(form, state, state.loadQuantity.name == "Strain ");
}

LoadingDatabaseRead readLoadingDatabase(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    return ReadLoadingDatabase(state, material::gui::formView(form));
}

} // namespace zemlo::loading::gui
