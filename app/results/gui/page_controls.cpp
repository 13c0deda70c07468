/*
 * Holds the window work that the result pages of form_show share: placing the window, setting its
 * menu, finding controls by name, and lining up panel lines and list headings. The functions keep
 * no state of their own and act directly on the widgets they are given or find. Those that place
 * the window lay it out at once, so that sizes read afterwards are the new ones. Several helpers
 * accept a missing control and do nothing, which lets the page views pass on a lookup result
 * unchecked.
 */
#include "results/gui/page_controls.h"

#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"

#include "model/results.h"

#include "platform/gui/fonts.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace zemlo::results::gui {

using platform::gui::find;
using platform::gui::findAction;
using platform::gui::PictureBox;
using platform::gui::LineControl;

namespace {

// A hidden window gets its resize event only when shown again, so its
// layout still holds the size it last had on the screen (the table list's,
// after Numeric): it is laid out anew to the size just set.
void layOutNow(QMainWindow &show)
{
    // activate() does nothing for a layout that counts as up to date, so it is invalidated first.
    if (QLayout *layout = show.layout()) {
        layout->invalidate();
        layout->activate();
    }
}

} // namespace

void matchMainWindow(platform::gui::ProgramWindows &forms, int backColour)
{
    QMainWindow &show = forms.showWindow();
    platform::gui::setBackColour(show.centralWidget(), backColour);
    // The window is placed before the layout runs, because the layout divides up the size the
    // window has at that moment.
    platform::gui::placeOver(&show, forms.mainWindow());
    layOutNow(show);
}

void placeShowWindow(QMainWindow &show, const QRect &outer)
{
    platform::gui::placeWindow(&show, outer);
    layOutNow(show);
}

void applyResultsMenu(QMainWindow &show, const model::ResultsMenuState &m)
{
    // Each value has three meanings: below 0 leaves the property alone, 1 turns it on, and any
    // other value turns it off. The last three items pass -1 for enabled, so just their visibility
    // changes.
    const auto set = [&show](const char *name, model::int16 visible, model::int16 enabled) {
        QAction *a = findAction(show, name);
        if (!a)
            return;
        if (visible >= 0)
            a->setVisible(visible == 1);
        if (enabled >= 0)
            a->setEnabled(enabled == 1);
    };
    set("mnu_prt", m.printScreen, m.printScreenEnabled);
    set("mnu_prt_res", m.printSummary, m.printSummaryEnabled);
    set("sepbar1", m.separator, -1);
    set("mnu_an_show", m.openFile, -1);
    set("mnu_an_list", m.numeric, -1);
}

QWidget *showControl(QMainWindow &show, const std::string &name)
{
    // The window is not among its own children, so its name is answered before the search.
    if (name == "form_show")
        return &show;
    return platform::gui::control(&show, QString::fromStdString(name));
}

std::string frameCaption(QWidget *frame)
{
    // The cast gives null both for a missing widget and for one that is not a group box, so both
    // end in an empty caption.
    auto *g = qobject_cast<QGroupBox *>(frame);
    return g ? g->title().toStdString() : std::string();
}

void setFrameCaption(QWidget *frame, const std::string &caption)
{
    if (auto *g = qobject_cast<QGroupBox *>(frame))
        g->setTitle(QString::fromStdString(caption));
}

void setDiagramPointer(QWidget *picture, bool crosshair, const std::string &toolTip)
{
    if (crosshair)
        picture->setCursor(Qt::CrossCursor);
    else
        picture->unsetCursor();
    picture->setToolTip(QString::fromStdString(toolTip));
}

void enablePrintForm(QMainWindow &show)
{
    if (QAction *a = findAction(show, "mnu_prt_form"))
        a->setEnabled(true);
}

void placeInTwips(QWidget *w, float left, float top, float width, float height)
{
    if (!w)
        return;
    // The geometry comes first: imageSurface() is called just for its effect on the page, which
    // has to take the new size.
    platform::gui::setTwGeometry(w, left, top, width, height);
    if (auto *box = qobject_cast<platform::gui::PictureBox *>(w))
        box->imageSurface();
}

void placePanelLine(QMainWindow &show, int index, double x2, double y)
{
    platform::gui::LineControl *line = find<LineControl>(show, "DMline", index);
    if (!line)
        return;
    platform::DrawSurface &s = find<PictureBox>(show, "pic_diag1")->surface();
    const double w = s.deviceWidth() * s.twipsPerPixel(), h = s.deviceHeight() * s.twipsPerPixel();
    // Turns y from the user scale of pic_diag1 into twips from its top, and giving both ends the
    // same y keeps the line level. With a scale top of 0, a scale height of 100 and a picture 6000
    // twips high, y = 25 lands at 1500. An upward scale works too: top 100, height -100 and y = 75
    // also give 1500, as the signs cancel.
    line->y1 = line->y2 = static_cast<float>((y - s.scaleTop()) / s.scaleHeight() * h);
    if (x2 >= 0)
        line->x2 = static_cast<float>((x2 - s.scaleLeft()) / s.scaleWidth() * w);
    line->update();
}

void alignListHeading(QMainWindow &show, float points)
{
    auto *heading = platform::gui::find<QLabel>(show, "Label1");
    auto *rows = platform::gui::find<QListWidget>(show, "List1");
    if (!heading || !rows)
        return;
    // Qt reports -1 here for a font sized in pixels, so that case takes the fallback size just as
    // a font below 5 points does.
    const double shown = heading->font().pointSizeF();
    const float size = shown >= 5.0 ? static_cast<float>(shown) : points;
    const QFont font = platform::gui::designFont("Courier New", size);
    for (QWidget *w : {static_cast<QWidget *>(heading), static_cast<QWidget *>(rows)}) {
        w->setFont(font);
        platform::gui::setFontSize(w, size);
    }
    // Where a row's text starts: the list's frame, the item's place and the
    // margin the style leaves before an item's text.
    QWidget *parent = rows->parentWidget();
    // Both text starts are measured in the coordinates of the list's parent, so the heading must
    // lie inside that same parent for the mapping to hold.
    const int rowText = rows->mapTo(parent, rows->viewport()->geometry().topLeft()).x() + rows->spacing() +
                        rows->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows) + 1;
    heading->setIndent(0);
    const int headingText = heading->mapTo(parent, heading->contentsRect().topLeft()).x() + heading->margin();
    // With row text at 14 and heading text at 10 the indent is 4. A heading that already starts
    // further right gets 0, since a negative indent would make QLabel choose one itself.
    heading->setIndent(std::max(0, rowText - headingText));
}

} // namespace zemlo::results::gui
