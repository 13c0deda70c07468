/*
 * Carries out what the geometry sketch asks of the two windows: placing frames and pictures, and
 * reading and setting captions, dimension controls and the list. No widget is stored; each call
 * finds its control again by name and index through ProgramWindows. Frames and pictures are placed
 * in twips, while the controls over the second window's sketch are placed and measured in that
 * picture's user units, so its scale must be set before they are positioned. drawGeometryPane
 * joins the parts for the main window: it takes the picture's surface, runs the sketch with a
 * short-lived view and asks for a repaint.
 */
#include "geometry/gui/window_sketch_view.h"

#include "geometry/sketch.h"
#include "mainwindow/gui/main_window_context.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zemlo::geometry::gui {

using platform::gui::find;

using platform::gui::designTwipsPerPixel;
using platform::gui::PictureBox;

namespace {

QString qt(const std::string &text) { return QString::fromStdString(text); }

// Group box titles take "&&" for a plain "&".
QString titleOf(const std::string &caption) { return qt(caption).replace("&", "&&"); }
// Undoes titleOf, so a caption with an ampersand survives a round trip: "A & B" is stored as "A &&
// B" and read back as "A & B".
std::string captionOf(const QGroupBox *box) { return box->title().replace("&&", "&").toStdString(); }

QGroupBox *mainFrame(platform::gui::ProgramWindows &forms) { return find<QGroupBox>(forms.mainWindow(), "frm_Geom"); }
PictureBox *mainPicture(platform::gui::ProgramWindows &forms)
{
    return find<PictureBox>(forms.mainWindow(), "pic_geom");
}

// A negative index gives null for labels and boxes, and the list ignores its index because there
// is only one. Callers take null as a control that is not there and do nothing or return an empty
// value.
QWidget *viewControl(QMainWindow &show, ViewControl control, int index)
{
    switch (control) {
    case ViewControl::Label:
        return index >= 0 ? find<QLabel>(show, "lab_geom", index) : nullptr;
    case ViewControl::Box:
        return index >= 0 ? find<QLineEdit>(show, "txt_geom", index) : nullptr;
    case ViewControl::List:
        return find<QComboBox>(show, "Comb_geom");
    }
    return nullptr;
}

// Null is accepted, so a sketch can run while the frame or picture is missing.
void place(QWidget *w, float left, float top, float width, float height)
{
    if (!w)
        return;
    platform::gui::setTwGeometry(w, left, top, width, height);
    // A picture's drawing surface follows its new size at once.
    if (auto *picture = qobject_cast<PictureBox *>(w))
        picture->imageSurface();
}

} // namespace

void WindowSketchView::setShowBackColour(int colour)
{
    platform::gui::setBackColour(forms_.showWindow().centralWidget(), colour);
}

// The distribution tag calls use the label without a null test: the second window must contain
// geom_distr.
void WindowSketchView::hideDistributionTag() { find<QLabel>(forms_.showWindow(), "geom_distr")->hide(); }

void WindowSketchView::showDistributionTag() { find<QLabel>(forms_.showWindow(), "geom_distr")->show(); }

std::string WindowSketchView::distributionTagCaption()
{
    return find<QLabel>(forms_.showWindow(), "geom_distr")->text().toStdString();
}

// Goes from user units to device pixels on the picture's surface and from there to twips. A point
// that falls on pixel 100 is placed at 100 * designTwipsPerPixel; the picture's own offset in the
// window is not added.
void WindowSketchView::placeDistributionTag(double left, double top)
{
    QMainWindow &show = forms_.showWindow();
    const platform::DrawSurface &s = find<PictureBox>(show, "pic_geom")->surface();
    platform::gui::setTwLeft(find<QLabel>(show, "geom_distr"),
                             static_cast<float>(s.toDeviceX(left) * designTwipsPerPixel));
    platform::gui::setTwTop(find<QLabel>(show, "geom_distr"),
                            static_cast<float>(s.toDeviceY(top) * designTwipsPerPixel));
}

// The main window is measured by its client area, whereas showWidth and showHeight take the size
// of the second window widget itself.
float WindowSketchView::mainClientWidth() { return mainwindow::gui::MainWindowContext::of(forms_).clientWidthTwips(); }
float WindowSketchView::mainClientHeight()
{
    return mainwindow::gui::MainWindowContext::of(forms_).clientHeightTwips();
}

void WindowSketchView::placeMainFrame(float left, float top, float width, float height)
{
    place(mainFrame(forms_), left, top, width, height);
}

void WindowSketchView::placeMainPicture(float left, float top, float width, float height)
{
    place(mainPicture(forms_), left, top, width, height);
}

// An empty string stands for a missing frame as well as for an empty caption.
std::string WindowSketchView::mainFrameCaption()
{
    QGroupBox *frame = mainFrame(forms_);
    return frame ? captionOf(frame) : std::string();
}

void WindowSketchView::setMainFrameCaption(const std::string &caption)
{
    if (QGroupBox *frame = mainFrame(forms_))
        frame->setTitle(titleOf(caption));
}

float WindowSketchView::showWidth() { return platform::gui::twWidth(&forms_.showWindow()); }
float WindowSketchView::showHeight() { return platform::gui::twHeight(&forms_.showWindow()); }

void WindowSketchView::placeShowFrame(float left, float top, float width, float height)
{
    place(find<QGroupBox>(forms_.showWindow(), "frm_geom"), left, top, width, height);
}

void WindowSketchView::placeShowPicture(float left, float top, float width, float height)
{
    place(find<PictureBox>(forms_.showWindow(), "pic_geom"), left, top, width, height);
}

std::string WindowSketchView::showFrameCaption() { return captionOf(find<QGroupBox>(forms_.showWindow(), "frm_geom")); }

void WindowSketchView::setShowFrameCaption(const std::string &caption)
{
    find<QGroupBox>(forms_.showWindow(), "frm_geom")->setTitle(titleOf(caption));
}

// Takes the left edge in the picture's user units, the counterpart of controlLeft. The surface is
// asked at each call, so the scale in force at that moment counts; a later change of scale does
// not move the control.
void WindowSketchView::setControlLeft(ViewControl control, int index, double x)
{
    QMainWindow &show = forms_.showWindow();
    if (QWidget *w = viewControl(show, control, index))
        platform::gui::setTwLeft(
            w, static_cast<float>(find<PictureBox>(show, "pic_geom")->surface().toDeviceX(x) * designTwipsPerPixel));
}

void WindowSketchView::setControlTop(ViewControl control, int index, double y)
{
    QMainWindow &show = forms_.showWindow();
    if (QWidget *w = viewControl(show, control, index))
        platform::gui::setTwTop(
            w, static_cast<float>(find<PictureBox>(show, "pic_geom")->surface().toDeviceY(y) * designTwipsPerPixel));
}

void WindowSketchView::setControlVisible(ViewControl control, int index, bool visible)
{
    if (QWidget *w = viewControl(forms_.showWindow(), control, index))
        w->setVisible(visible);
}

// Each kind of control keeps its text differently, so the widget type and not the ViewControl
// value picks the branch.
void WindowSketchView::setControlText(ViewControl control, int index, const std::string &text)
{
    QWidget *w = viewControl(forms_.showWindow(), control, index);
    if (!w)
        return;
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // Keeps the combo box from signalling the edit, so handlers connected to its signals do
        // not take it for the user's typing.
        const QSignalBlocker quiet(combo);
        combo->setEditText(qt(text));
        return;
    }
    // The text as given is kept in the "caption" property, because the displayed text may be a
    // Greek conversion from which the original could not simply be read back. controlText returns
    // the property.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        // A label in the font "Symbol" shows its caption in Greek.
        label->setProperty("caption", qt(text));
        const bool symbol = label->property("designFontName").toString() == "Symbol";
        platform::gui::setControlText(w, symbol ? platform::gui::symbolText(qt(text)) : qt(text));
        return;
    }
    platform::gui::setControlText(w, qt(text));
}

void WindowSketchView::setControlBackColour(ViewControl control, int index, int colour)
{
    if (QWidget *w = viewControl(forms_.showWindow(), control, index))
        platform::gui::setBackColour(w, colour);
}

// Changes the family only; size, bold and italic are carried over from the font in use.
void WindowSketchView::setControlFontName(ViewControl control, int index, const std::string &name)
{
    QWidget *w = viewControl(forms_.showWindow(), control, index);
    if (!w)
        return;
    const QFont old = w->font();
    w->setFont(platform::gui::designFont(qt(name), platform::gui::fontSize(w), old.bold(), old.italic()));
    // Must be set before the text is applied again below, since setControlText reads this property
    // to choose between plain and Greek display.
    w->setProperty("designFontName", qt(name));
    // Switching to or from "Symbol" changes how the same caption has to be shown. A label that has
    // had no caption set through this class keeps its text.
    if (auto *label = qobject_cast<QLabel *>(w); label && label->property("caption").isValid())
        setControlText(control, index, label->property("caption").toString().toStdString());
}

namespace {

// A length in the geometry picture's user units from one in device pixels.
double userX(const platform::DrawSurface &s, double px) { return s.scaleLeft() + px * s.scaleWidth() / s.deviceWidth(); }
// The height may be negative for a y axis that points up: with top 200, height -200 and 400 device
// pixels, pixel 100 gives 200 + 100 * -200 / 400 = 150.
double userY(const platform::DrawSurface &s, double px) { return s.scaleTop() + px * s.scaleHeight() / s.deviceHeight(); }

} // namespace

// Turns twips into pixels and pixels into user units. A missing control gives 0.0, which a caller
// cannot tell from a control that really stands at 0.
double WindowSketchView::controlLeft(ViewControl control, int index)
{
    QMainWindow &show = forms_.showWindow();
    QWidget *w = viewControl(show, control, index);
    return w ? userX(find<PictureBox>(show, "pic_geom")->surface(), platform::gui::twLeft(w) / designTwipsPerPixel)
             : 0.0;
}

double WindowSketchView::controlTop(ViewControl control, int index)
{
    QMainWindow &show = forms_.showWindow();
    QWidget *w = viewControl(show, control, index);
    return w ? userY(find<PictureBox>(show, "pic_geom")->surface(), platform::gui::twTop(w) / designTwipsPerPixel)
             : 0.0;
}

double WindowSketchView::controlWidth(ViewControl control, int index)
{
    QMainWindow &show = forms_.showWindow();
    QWidget *w = viewControl(show, control, index);
    if (!w)
        return 0.0;
    const platform::DrawSurface &s = find<PictureBox>(show, "pic_geom")->surface();
    // A length, not a position, so the scale's left edge is not added: 60 pixels on a surface 600
    // pixels wide and 300 units across are 30 units.
    return platform::gui::twWidth(w) / designTwipsPerPixel * s.scaleWidth() / s.deviceWidth();
}

// For a label the stored caption comes first and the displayed text is used only if none was
// stored, so a Greek label returns the text it was given. A missing control gives an empty string.
std::string WindowSketchView::controlText(ViewControl control, int index)
{
    QWidget *w = viewControl(forms_.showWindow(), control, index);
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->text().toStdString();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->property("caption").isValid() ? label->property("caption").toString().toStdString()
                                                    : label->text().toStdString();
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->currentText().toStdString();
    return {};
}

int WindowSketchView::listCount() { return find<QComboBox>(forms_.showWindow(), "Comb_geom")->count(); }

// An index equal to the count appends, a smaller one overwrites, and others are ignored. A list
// must therefore be filled upwards without gaps: with two entries, index 2 adds a third but index
// 3 does nothing.
void WindowSketchView::setListEntry(int index, const std::string &text)
{
    QComboBox *list = find<QComboBox>(forms_.showWindow(), "Comb_geom");
    const QSignalBlocker quiet(list);
    if (index == list->count())
        list->addItem(qt(text));
    else if (index >= 0 && index < list->count())
        list->setItemText(index, qt(text));
}

// The entries behind the removed one move up by one, so several are best removed from the end, as
// the cylinder sketch does.
void WindowSketchView::removeListEntry(int index)
{
    QComboBox *list = find<QComboBox>(forms_.showWindow(), "Comb_geom");
    const QSignalBlocker quiet(list);
    if (index >= 0 && index < list->count())
        list->removeItem(index);
}

void WindowSketchView::selectListEntry(int index)
{
    QComboBox *list = find<QComboBox>(forms_.showWindow(), "Comb_geom");
    {
        // With the signals held back, the only notice is the explicit click below. It also comes
        // when the index was already the current one, where Qt would report no change.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(index);
    }
    // A choice made in code runs the list's Click as the user's does.
    platform::gui::events(list).fireClick();
}

// The geometry frame's option chk_corn(0) on form_main (selected when the
// frame starts).
bool WindowSketchView::weightFunctionChosen()
{
    // A missing option counts as chosen.
    auto *option = find<QAbstractButton>(forms_.mainWindow(), "chk_corn", 0);
    return !option || option->isChecked();
}

void drawGeometryPane(platform::gui::ProgramWindows &forms, model::ProgramState &state)
{
    auto *picture = find<PictureBox>(forms.mainWindow(), "pic_geom");
    if (!picture)
        return;
    WindowSketchView view(forms);
    DrawGeometry(picture->surface(), state, view);
    // The sketch has gone to the picture's surface; update only schedules the paint event that
    // brings it to the screen.
    picture->update();
}

} // namespace zemlo::geometry::gui
