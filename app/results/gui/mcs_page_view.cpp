/*
 * Shows the Monte Carlo results page on form_show, draws it on paper, and scales its result labels
 * and boxes. The two drawing functions pass the program state, the target surfaces and a
 * FormShowMcsView to the page code, which works the window through that view. A name given to the
 * view may mean a window, the central widget, a control or a menu item, so lookups try these in a
 * fixed order. Positions inside the diagram are converted with the scale of pic_diag's own
 * surface, also when the page is drawn on paper.
 */
#include "results/gui/mcs_page_view.h"

#include "geometry/gui/window_sketch_view.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "results/gui/page_controls.h"
#include "results/mcs_page.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <cmath>

namespace zemlo::results::gui {

using platform::gui::find;
using platform::gui::findAction;
using platform::gui::PictureBox;

using namespace platform::gui;

namespace {

class FormShowMcsView : public McsPageView {
public:
    explicit FormShowMcsView(platform::gui::ProgramWindows &forms) : forms_(forms), sketch_(forms) {}

    void showWindow() override
    {
        // Just the minimised and maximised bits are cleared; other state bits stay. This does not
        // show a hidden window, which is done through setVisible with "form_show".
        QMainWindow &show = forms_.showWindow();
        show.setWindowState(show.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    }
    void matchMainWindow() override { gui::matchMainWindow(forms_, kMcsPageBackColour); }
    float innerWidth() override { return twWidth(forms_.showWindow().centralWidget()); }
    float innerHeight() override { return twHeight(forms_.showWindow().centralWidget()); }
    void place(const std::string &name, float left, float top, float width, float height) override
    {
        placeInTwips(widget(name), left, top, width, height);
    }
    void setVisible(const std::string &name, bool visible) override
    {
        // The two windows are handled first because widget() searches inside form_show and would
        // not give back either window.
        if (name == "form_main") {
            forms_.mainWindow().setVisible(visible);
            return;
        }
        if (name == "form_show") {
            forms_.showWindow().setVisible(visible);
            return;
        }
        if (QWidget *w = widget(name))
            w->setVisible(visible);
    }
    void setMenu(const std::string &name, bool visible, bool enabled) override
    {
        if (QAction *a = action(name)) {
            a->setVisible(visible);
            a->setEnabled(enabled);
        }
    }
    std::string caption(const std::string &name) override
    {
        // The order matters: a group box gives its title, another control its text, and just a
        // name without a widget is looked up among the menu items. A name found nowhere gives an
        // empty string.
        if (auto *g = qobject_cast<QGroupBox *>(widget(name)))
            return g->title().toStdString();
        if (QWidget *w = widget(name))
            return controlText(w).toStdString();
        if (QAction *a = action(name))
            return a->text().toStdString();
        return {};
    }
    void setCaption(const std::string &name, const std::string &caption) override
    {
        const QString text = QString::fromStdString(caption);
        if (auto *g = qobject_cast<QGroupBox *>(widget(name)))
            g->setTitle(text);
        else if (auto *label = qobject_cast<QLabel *>(widget(name))) {
            label->setText(text);
            autoSize(label);
            // While pic_diag is hidden for the drawing the label may not size
            // itself: its text decides.
            if (label->height() < label->sizeHint().height()) {
                // The size hint is in pixels while the setters take twips, hence the factor.
                setTwWidth(label, static_cast<float>(label->sizeHint().width() * designTwipsPerPixel));
                setTwHeight(label, static_cast<float>(label->sizeHint().height() * designTwipsPerPixel));
            }
        } else if (QWidget *w = widget(name))
            setControlText(w, text);
        else if (QAction *a = action(name))
            a->setText(text);
    }
    void setToolTip(const std::string &name, const std::string &tip) override
    {
        if (QWidget *w = widget(name))
            w->setToolTip(QString::fromStdString(tip));
    }
    void setCrosshair(const std::string &name, bool crosshair) override
    {
        if (QWidget *w = widget(name)) {
            if (crosshair)
                w->setCursor(Qt::CrossCursor);
            else
                w->unsetCursor();
        }
    }
    void placeInDiagram(const std::string &name, double left, double top) override
    {
        // left and top are in the diagram's user scale, so that scale must be set before this is
        // called. The surface converts them to device places, which are rounded to whole pixels
        // and then turned into twips: a place at 100.6 pixels becomes 101.
        QWidget *w = widget(name);
        if (!w)
            return;
        platform::DrawSurface &s = find<PictureBox>(forms_.showWindow(), "pic_diag")->surface();
        // At the pixel of the diagram's place; the twip geometry follows, so
        // that the control's size and place stay one.
        const auto pixel = [](double v) { return static_cast<float>(std::lround(v) * designTwipsPerPixel); };
        setTwLeft(w, pixel(s.toDeviceX(left)));
        setTwTop(w, pixel(s.toDeviceY(top)));
    }
    double widthInDiagram(const std::string &name) override
    {
        QWidget *w = widget(name);
        if (!w)
            return 0;
        platform::DrawSurface &s = find<PictureBox>(forms_.showWindow(), "pic_diag")->surface();
        // The control's share of the surface width, times the width of the user scale, gives its
        // width in diagram units. The absolute value keeps the result positive when the scale runs
        // from right to left.
        return w->width() / s.deviceWidth() * std::abs(s.scaleWidth());
    }
    void placePanelLine(int index, double x2, double y) override
    {
        gui::placePanelLine(forms_.showWindow(), index, x2, y);
    }
    void setBusy(bool busy) override
    {
        // Qt keeps override cursors on a stack for the whole application. Each setBusy(true)
        // therefore needs its own setBusy(false), or the wait pointer stays on every window.
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    geometry::SketchView &sketchView() override { return sketch_; }

private:
    QWidget *widget(const std::string &name)
    {
        QMainWindow &show = forms_.showWindow();
        const QString n = QString::fromStdString(name);
        // The central widget is compared by its own name before its window is searched for a child
        // of that name.
        if (show.centralWidget()->objectName() == n)
            return show.centralWidget();
        // A menu bears the name of its title item: the name is the item's.
        QWidget *w = platform::gui::ownChild<QWidget>(show, n);
        // Null for a menu lets caption and setCaption go on to action(), which finds the title
        // item.
        return qobject_cast<QMenu *>(w) ? nullptr : w;
    }
    QAction *action(const std::string &name)
    {
        const QString n = QString::fromStdString(name);
        // form_show comes first, so a name that both windows use means its item; the main window's
        // is taken just when form_show has none.
        if (QAction *a = findAction(forms_.showWindow(), n))
            return a;
        return findAction(forms_.mainWindow(), n);
    }

    platform::gui::ProgramWindows &forms_;
    geometry::gui::WindowSketchView sketch_;
};

} // namespace

void showMcsResults(platform::gui::ProgramWindows &forms)
{
    QMainWindow &show = forms.showWindow();
    FormShowMcsView view(forms);
    ShowMcsResults(forms.state, find<PictureBox>(show, "pic_diag")->surface(),
                   find<PictureBox>(show, "pic_diag1")->surface(), view);
    // Both pictures are repainted after the whole page has been drawn on their surfaces.
    find<PictureBox>(show, "pic_diag")->update();
    find<PictureBox>(show, "pic_diag1")->update();
}

void drawMcsPage(platform::gui::ProgramWindows &forms, platform::DrawSurface &page)
{
    FormShowMcsView view(forms);
    DrawMcsResults(forms.state, page, page, view);
}

// The factors multiply the present sizes, so this must run once for each load of the window. A
// 10-point font with a factor of 1.25 becomes 12.5 points, and a second run would make it about
// 15.6.
void scaleResultLabels(QMainWindow &show, const model::LayoutScale &scale)
{
    for (int i = 0; i < 3; ++i) {
        // There are two labels but three boxes, so the last turn of the loop handles a box alone.
        // Missing ones are skipped.
        if (i < 2 && find<QLabel>(show, "Res_prob", i)) {
            QLabel *label = find<QLabel>(show, "Res_prob", i);
            setFontSize(label, fontSize(label) * scale.font);
            // Sized after the font is set, so that the label fits its new text size.
            autoSize(label);
        }
        QLineEdit *box = find<QLineEdit>(show, "Res_probT", i);
        if (!box)
            continue;
        setFontSize(box, fontSize(box) * scale.font);
        setTwWidth(box, twWidth(box) * scale.x);
        // The height follows the layout just when the font shrinks. With a factor of 1 or more
        // this step leaves the box's height alone.
        if (scale.font < 1.0f)
            setTwHeight(box, twHeight(box) * scale.y);
    }
}

} // namespace zemlo::results::gui
