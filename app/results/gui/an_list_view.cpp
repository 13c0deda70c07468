/*
 * Puts the crack growth list on form_show by lending its widgets to ListCrackGrowthResults as an
 * AnListView. The entry function at the end builds the adapter for one call and passes it with the
 * program state, the mode and today's date text; the controls are then reached only through the
 * adapter's overrides. Controls are looked up by name through showControl, and lengths cross the
 * interface in twips, at 15 to the pixel for the two windows. The optional printer surface is
 * passed through and asked for its failure state.
 */
#include "results/gui/an_list_view.h"
#include "results/gui/page_controls.h"

#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/modal.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "platform/numbers/numtext.h"
#include "results/an_list.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zemlo::results::gui {

using platform::gui::find;

using namespace platform::gui;

namespace {

class FormShowListView : public AnListView {
public:
    FormShowListView(platform::gui::ProgramWindows &forms, platform::DrawSurface *printer)
        : forms_(forms), printer_(printer)
    {
    }

    // The pointer belongs to form_show alone, so repeated calls do not pile up and one
    // setBusy(false) restores it.
    void setBusy(bool busy) override
    {
        if (busy)
            forms_.showWindow().setCursor(Qt::WaitCursor);
        else
            forms_.showWindow().unsetCursor();
    }
    void hideShowWindow() override
    {
        // A hidden window keeps its minimised or maximised state, so showNormal clears that before
        // the window is hidden.
        forms_.showWindow().showNormal();
        forms_.showWindow().hide();
        forms_.mainWindow().show();
    }
    void setListColour(int colour) override
    {
        platform::gui::setBackColour(platform::gui::find<QLabel>(forms_.showWindow(), "Label1"), colour);
        platform::gui::setBackColour(platform::gui::find<QListWidget>(forms_.showWindow(), "List1"), colour);
    }
    float mainWidth() override { return static_cast<float>(forms_.mainWindow().width()) * 15.0f; }
    float mainHeight() override { return static_cast<float>(forms_.mainWindow().height()) * 15.0f; }
    void place(const std::string &name, float left, float top, float width, float height) override
    {
        QWidget *w = find(name);
        if (!w)
            return;
        // The window itself is placed in whole pixels and leaves early, because setTwGeometry
        // below serves its controls. The division is cut towards zero: 12010 twips become 800
        // pixels.
        if (name == "form_show") {
            platform::gui::placeWindow(w, QRect(static_cast<int>(left / 15.0f), static_cast<int>(top / 15.0f),
                                                static_cast<int>(width / 15.0f), static_cast<int>(height / 15.0f)));
            return;
        }
        // A negative width or height keeps the control's present one, so a caller can move a
        // control without knowing its size.
        setTwGeometry(w, left, top, width >= 0 ? width : twWidth(w), height >= 0 ? height : twHeight(w));
    }
    float width(const std::string &name) override
    {
        QWidget *w = find(name);
        // A missing control measures 0. The window's width is the one without its frame, so 800
        // pixels give 12000 twips.
        return w ? (name == "form_show" ? static_cast<float>(w->width()) * 15.0f : twWidth(w)) : 0.0f;
    }
    float height(const std::string &name) override
    {
        QWidget *w = find(name);
        return w ? (name == "form_show" ? static_cast<float>(w->height()) * 15.0f : twHeight(w)) : 0.0f;
    }
    void setVisible(const std::string &name, bool visible) override
    {
        QWidget *w = find(name);
        if (!w)
            return;
        w->setVisible(visible);
        // Draw under the list redraws the diagram whenever it shows: the
        // random-variable panel, which shares the button, leaves it grey
        // once its plot is drawn.
        if (name == "cmd_draw" && visible)
            w->setEnabled(true);
    }
    void setCaption(const std::string &name, const std::string &caption) override
    {
        // Group boxes and labels keep their text in different properties. A missing control or one
        // of another type fails both casts and is passed over.
        QWidget *w = find(name);
        if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(QString::fromStdString(caption));
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(QString::fromStdString(caption));
    }
    void clearList() override
    {
        // A font factor that is not above 0 counts as 1. The 9 points times the factor are just
        // the fallback for a heading whose own font is too small; a factor of 1.5 makes it 13.5.
        const float factor = forms_.state.layoutScale.font > 0.0f ? forms_.state.layoutScale.font : 1.0f;
        alignListHeading(forms_.showWindow(), 9.0f * factor);
        platform::gui::find<QListWidget>(forms_.showWindow(), "List1")->clear();
    }
    void addListItem(const std::string &text) override
    {
        platform::gui::find<QListWidget>(forms_.showWindow(), "List1")->addItem(QString::fromStdString(text));
    }
    void showModal() override { showModalUntilHidden(&forms_.showWindow()); }
    void enablePrintScreen(bool enabled) override
    {
        if (QAction *a = platform::gui::findAction(forms_.showWindow(), "mnu_prt"))
            a->setEnabled(enabled);
    }
    platform::DrawSurface *printer() override { return printer_; }
    bool printerOk() override
    {
        // Just a PrinterSurface can report a failure. With no printer, or with a surface of
        // another type, the cast gives null and the answer is true.
        auto *p = dynamic_cast<PrinterSurface *>(printer_);
        return !p || !p->failed();
    }

private:
    // This member hides the imported find template inside the class, which is why the typed
    // lookups above spell out platform::gui::find.
    QWidget *find(const std::string &name) { return showControl(forms_.showWindow(), name); }

    platform::gui::ProgramWindows &forms_;
    // Borrowed from the caller and null when no printer was given.
    platform::DrawSurface *printer_;
};

} // namespace

void listCrackGrowthResults(platform::gui::ProgramWindows &forms, int mode, platform::DrawSurface *printer)
{
    FormShowListView view(forms, printer);
    ListCrackGrowthResults(forms.state, mode, view, platform::dateText());
}

} // namespace zemlo::results::gui
