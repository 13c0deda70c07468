/*
 * Completes the distribution pane and connects the loading panes' boxes, labels, pictures and tags
 * to the entry, menu and drawing routines. The handlers keep a reference to the program state and
 * a pointer to the form, and look up the picture surfaces when an event occurs. Entry boxes share
 * one binding helper that turns the routine's answer into acceptance or refusal, and the six
 * pictures share one popup menu that is refilled before it opens. The panes' own builder must run
 * first, because controls it creates on the distribution picture are used here without a test.
 */
#include "loading/gui/loading_entry.h"

#include "loading/crack_loading_entry.h"
#include "loading/display_menu.h"
#include "loading/distribution_diagram.h"
#include "loading/gui/loading_panes.h"
#include "loading/stress_entry.h"
#include "mainwindow/gui/main_window_context.h"
#include "material/gui/material_panes.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/popup_menu.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace zemlo::loading::gui {

using material::gui::formView;
using material::gui::moveOnto;
using material::gui::paneBox;
using material::gui::paneLabel;
using platform::ControlView;
using platform::gui::arrayName;
using platform::gui::ControlEvents;
using platform::gui::events;
using platform::gui::PictureBox;

namespace {

// Gives null when the control is missing or is not a picture box, so callers test the result.
PictureBox *picture(mainwindow::gui::MainWindowContext &form, const char *name)
{
    return qobject_cast<PictureBox *>(form.control(name));
}

LoadingPictures pictures(mainwindow::gui::MainWindowContext &form)
{
    // Collected afresh for each event. A picture that is missing leaves its member as the
    // structure initialises it.
    LoadingPictures p;
    if (PictureBox *h = picture(form, "Pic_Hist"))
        p.history = &h->surface();
    if (PictureBox *s = picture(form, "Pic_Spectr"))
        p.spectrum = &s->surface();
    if (PictureBox *d = picture(form, "Pic_Distr"))
        p.distribution = &d->surface();
    return p;
}

// The distribution pane's own labels and boxes (the maximum, its box and
// the axis caption come with the spectrum pane's arrays).
void buildDistributionPane(mainwindow::gui::MainWindowContext &form)
{
    QWidget *pic = form.control("Pic_Distr");
    // With this policy a click on the picture takes the keyboard focus, so a box being edited
    // loses it and its leave handler runs.
    pic->setFocusPolicy(Qt::ClickFocus);
    paneLabel(pic, arrayName("SSmean", 1), 2600, 300, "");
    paneBox(pic, arrayName("SSmeant", 1), 3600, 300, 600);
    paneLabel(pic, arrayName("SSmse", 1), 3600, 60, "");
    paneLabel(pic, arrayName("SHscal", 2), 1600, 60, "Scaling Factor  k = 1.0   ");
    moveOnto(form.control("load_distr", 2), pic, 3200, 60, 495, 195);
    // The caption label was created with the spectrum pane. Its font is copied, reduced and set
    // again because Qt hands out the current font as read-only.
    if (auto *axis = qobject_cast<QLabel *>(form.control("SSrng", 1))) {
        QFont f = axis->font();
        f.setPointSizeF(6.5);
        axis->setFont(f);
    }
    // The second letter selects the array index: "SHscal" has an H and gives index 2, while the
    // three SS names give index 1. Index 0 of these arrays belongs to the other panes and must
    // stay untouched.
    for (const char *name : {"SSmean", "SSmeant", "SSmse", "SHscal"})
        if (QWidget *w = form.control(name, name[1] == 'H' ? 2 : 1))
            w->hide();
    form.control("load_distr", 2)->hide();
    // The crack-loading pane's tag waits in this frame until that pane takes it.
    if (QWidget *tag = form.control("load_distr", 3); tag && tag->parentWidget() == form.control("frm_Distr"))
        tag->hide();
    // Siblings created later lie on top of earlier ones. SSmaxt(1) shares its place with the label
    // SSmax(1), so the boxes are brought to the front to stay reachable.
    for (const char *box : {"SSmaxt", "SSmeant"})
        form.control(box, 1)->raise();
}

// A box's LostFocus: a refusal keeps the text the handler put back.
void bindBox(QWidget *box, std::function<void()> gotFocus, std::function<EntryLeave()> lostFocus,
             std::function<void(int)> keyDown = {})
{
    // A box that does not exist is left unbound, which lets callers pass the result of a lookup
    // directly.
    if (!box)
        return;
    ControlEvents &ev = events(box);
    // Must be set along with the leave handler: that handler may already have restored a valid
    // text when it refuses, and this text has to remain.
    ev.keepTextOnRefusal = true;
    ev.gotFocus = std::move(gotFocus);
    // Any result other than Accepted becomes false, meaning refusal.
    ev.lostFocus = [lostFocus = std::move(lostFocus)] { return lostFocus() == EntryLeave::Accepted; };
    // The key code is passed on by value, so these handlers can react to a key but not change or
    // swallow it, and the second argument is dropped. Without a key routine the event keeps
    // whatever it had.
    if (keyDown)
        ev.keyDown = [keyDown = std::move(keyDown)](int &code, int) { keyDown(code); };
}

void bindStressEntry(mainwindow::gui::MainWindowContext &form, model::ProgramState &s)
{
    ControlView &view = formView(form);
    // The lambdas copy this pointer, so they do not depend on the parameter of this function, only
    // on the form staying alive.
    mainwindow::gui::MainWindowContext *f = &form;
    bindBox(
        form.control("SHscalt", 0), [&s, &view] { scalingGotFocus(s, view); },
        [&s, &view, f] { return scalingLostFocus(s, view, pictures(*f)); });
    if (QWidget *range = form.control("SHSmax"))
        events(range).click = [&s, &view, f] { clickHistoryRange(s, view, pictures(*f)); };
    // Labels of one array lie on different panes, and the index tells the routine which was
    // clicked. Each index is tested, so a gap in the array is harmless here.
    for (int i = 0; i <= 3; ++i)
        if (QWidget *label = form.control("SHscal", i))
            events(label).click = [&s, &view, f, i] { clickScalingLabel(s, view, pictures(*f), i); };
    // Index 0 is the pair of boxes on the spectrum picture and index 1 the pair on the
    // distribution picture. Both use the same routines, and the flag given to stressKeyDown is
    // true for the first value's box and false for the second's.
    for (int i = 0; i <= 1; ++i) {
        bindBox(
            form.control("SSmaxt", i), [&s, &view, i] { firstValueGotFocus(s, view, i); },
            [&s, &view, f, i] { return firstValueLostFocus(s, view, pictures(*f), i); },
            [&s, &view, f, i](int code) { stressKeyDown(s, view, pictures(*f), i, true, code); });
        bindBox(
            form.control("SSmeant", i), [&s, &view, i] { secondValueGotFocus(s, view, i); },
            [&s, &view, f, i] { return secondValueLostFocus(s, view, pictures(*f), i); },
            [&s, &view, f, i](int code) { stressKeyDown(s, view, pictures(*f), i, false, code); });
        if (QWidget *w = form.control("SSmax", i))
            events(w).click = [&view, i] { clickFirstValueLabel(view, i); };
        if (QWidget *w = form.control("SSmean", i))
            events(w).click = [&s, &view, f, i] { clickSecondValueLabel(s, view, pictures(*f), i); };
        if (QWidget *w = form.control("SSrng", i))
            events(w).click = [&s, &view, f, i] { clickRangeCaption(s, view, pictures(*f), i); };
    }
    // The block volume has no key routine, so the default empty one applies.
    bindBox(
        form.control("SSNt"), [&s, &view] { blockVolumeGotFocus(s, view); },
        [&s, &view] { return blockVolumeLostFocus(s, view); });
}

void bindCrackLoadingEntry(mainwindow::gui::MainWindowContext &form, model::ProgramState &s)
{
    ControlView &view = formView(form);
    mainwindow::gui::MainWindowContext *f = &form;
    for (int i = 0; i <= 2; ++i) {
        if (QWidget *label = form.control("CLO", i))
            events(label).click = [&view, i] { clickCrackLoadingLabel(view, i); };
        // The refresh of the Miscellanea frame is handed over as a callback, so the leave routine
        // decides whether and when it runs.
        bindBox(
            form.control("CLOt", i), [&s, &view, i] { crackLoadingGotFocus(s, view, i); },
            [&s, &view, f, i] { return crackLoadingLostFocus(s, view, i, [f] { f->refreshMiscellanea(); }); },
            [&view, i](int code) { crackLoadingKeyDown(view, i, code); });
    }
}

DisplayMenuActions menuActions(mainwindow::gui::MainWindowContext &form, model::ProgramState &s)
{
    // Built anew for each menu click. The actions hold the state by reference, so the spectrum and
    // distribution use the batch current when the action runs, not when this structure was filled.
    DisplayMenuActions a;
    mainwindow::gui::MainWindowContext *f = &form;
    a.view = &formView(form);
    a.refreshMiscellanea = [f] { f->refreshMiscellanea(); };
    a.drawDaDnDiagram = [f, &s] { material::gui::drawFatiguePane(*f, s); };
    a.drawCyclicCurve = [f, &s] { material::gui::drawCyclicPane(*f, s); };
    a.drawLoadingSpectrum = [f, &s] { drawSpectrumPane(*f, s, s.loadingData.batch); };
    a.drawLoadingDistribution = [f, &s] { drawDistributionPane(*f, s, s.loadingData.batch); };
    a.drawCrackLoading = [f, &s] { mainwindow::ProblemSeams::call(f->seams.drawCrackLoading, s); };
    return a;
}

void bindDisplayMenu(mainwindow::gui::MainWindowContext &form, model::ProgramState &s)
{
    platform::gui::PopupMenu &menu = form.displayMenu();
    mainwindow::gui::MainWindowContext *f = &form;
    const std::pair<const char *, DisplayPicture> pictureNames[] = {
        {"Pic_dN", DisplayPicture::DaDn},          {"Pic_Cyc", DisplayPicture::Cyclic},
        {"Pic_Hist", DisplayPicture::History},     {"Pic_Spectr", DisplayPicture::Spectrum},
        {"Pic_Distr", DisplayPicture::Distribution}, {"pic_CLO", DisplayPicture::CrackLoading},
    };
    for (const auto &[name, which] : pictureNames) {
        QWidget *pic = form.control(name);
        if (!pic)
            continue;
        // Only button 2, the right one, opens the menu. The capture copies the table's value under
        // its own name, since the table is local and a C++17 lambda cannot capture a structured
        // binding directly.
        events(pic).mouseDown = [&s, &menu, which = which](int button, int, double, double) {
            if (button != 2)
                return;
            DisplayMenuItems items;
            // A false result means there is nothing to open for this picture, and the shared menu
            // keeps its former items.
            if (!OpenDisplayMenu(s, which, items))
                return;
            // All four entries are overwritten, hidden ones included, because the menu may still
            // hold the captions and check marks of another picture.
            for (int i = 0; i < 4; ++i) {
                const auto k = static_cast<std::size_t>(i);
                menu.setItem(i, QString::fromStdString(items.caption[k]), items.visible[k], items.checked[k]);
            }
            menu.popup();
        };
    }
    // The one dispatcher of the menu, for the panes and the final-crack label alike.
    menu.clicked = [f, &s](int index) { ClickDisplayMenuItem(s, index, menuActions(*f, s)); };
    // This sets the click event beside the mouseDown event bound above. They are separate members,
    // so the picture keeps both.
    if (QWidget *clo = form.control("pic_CLO"))
        events(clo).click = [f, &s] {
            ClickCrackLoadingPicture(s, [f, &s] { mainwindow::ProblemSeams::call(f->seams.drawCrackLoading, s); });
        };
    for (int i = 0; i <= 3; ++i)
        if (QWidget *tag = form.control("load_distr", i))
            events(tag).click = [f, &s, i] {
                // The dialog hook is read at the click, so one installed after this binding is
                // still found. Until then a click opens no dialog.
                ClickLoadingDistributionTag(s, i, [f](const std::string &category, int index) {
                    if (f->runSeams().showDistrDialog)
                        f->runSeams().showDistrDialog(category, index);
                });
            };
}

} // namespace

void bindLoadingEntry(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    // Building comes first because the binding functions skip controls they do not find:
    // SSmean(1), SSmeant(1) and SHscal(2) would otherwise stay without handlers and give no error.
    buildDistributionPane(form);
    bindStressEntry(form, state);
    bindCrackLoadingEntry(form, state);
    bindDisplayMenu(form, state);
}

void drawDistributionPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state, model::int16 batch)
{
    // Without the picture nothing is drawn. The batch is the caller's choice here, whereas the
    // paper version takes the current one from the state.
    if (PictureBox *pic = picture(form, "Pic_Distr"))
        drawLoadingDistribution(state, pic->surface(), formView(form), batch);
}

void drawDistributionOnPaper(mainwindow::gui::MainWindowContext &form, model::ProgramState &state,
                             platform::DrawSurface &paper)
{
    drawLoadingDistribution(state, paper, formView(form), state.loadingData.batch);
}

} // namespace zemlo::loading::gui
