/*
 * Connects the K diagram routines to the Qt windows of the program. A view object, made for one
 * drawing, answers the routines' questions about window sizes and carries out their requests to
 * place, show, colour and caption controls by name. The window functions draw on the surface of
 * pic_geom and then ask for a repaint, while the page functions draw on a surface handed in by the
 * caller. Sizes cross this boundary in twips and are turned into pixels here.
 */
#include "results/gui/sif_view.h"

#include "geometry/gui/window_sketch_view.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "results/gui/page_controls.h"
#include "results/sif_diagram.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zemlo::results::gui {

using platform::gui::find;
using platform::gui::PictureBox;

using namespace platform::gui;

namespace {

// Holds references to the program windows and so must not outlive them; the functions below keep
// one on the stack for the length of a single drawing.
class FormShowSifView : public SifDiagramView {
public:
    explicit FormShowSifView(platform::gui::ProgramWindows &forms) : forms_(forms), sketch_(forms) {}

    // Qt gives pixels and the diagram code reckons in twips, at 15 to the pixel: a window 640
    // pixels wide is reported as 9600.
    float mainWidth() override { return static_cast<float>(forms_.mainWindow().width()) * 15.0f; }
    float mainHeight() override { return static_cast<float>(forms_.mainWindow().height()) * 15.0f; }
    void placeForm(float left, float top, float width, float height) override
    {
        // The way back from twips to pixels; the cast drops the fraction, so 1000 twips become 66
        // pixels.
        placeShowWindow(forms_.showWindow(), QRect(static_cast<int>(left / 15.0f), static_cast<int>(top / 15.0f),
                                                   static_cast<int>(width / 15.0f), static_cast<int>(height / 15.0f)));
    }
    float formWidth() override { return static_cast<float>(forms_.showWindow().width()) * 15.0f; }
    float innerWidth() override { return twWidth(forms_.showWindow().centralWidget()); }
    float innerHeight() override { return twHeight(forms_.showWindow().centralWidget()); }
    void place(const std::string &name, float left, float top, float width, float height) override
    {
        placeInTwips(find(name), left, top, width, height);
    }
    void setLeft(const std::string &name, float left) override
    {
        // A name that has no control in the window is passed over without an error.
        if (QWidget *w = find(name))
            setTwLeft(w, left);
    }
    void setVisible(const std::string &name, bool visible) override
    {
        if (QWidget *w = find(name))
            w->setVisible(visible);
    }
    void setBackColour(const std::string &name, int colour) override
    {
        // The cast gives null for a missing control and for one that is not a PictureBox, and the
        // colour is then dropped.
        if (auto *box = qobject_cast<PictureBox *>(find(name)))
            box->surface().backColour = colour;
    }
    std::string caption(const std::string &frame) override { return frameCaption(find(frame)); }
    void setCaption(const std::string &frame, const std::string &caption) override
    {
        setFrameCaption(find(frame), caption);
    }
    void setGeomPointer(bool crosshair, const std::string &toolTip) override
    {
        gui::setDiagramPointer(platform::gui::find<PictureBox>(forms_.showWindow(), "pic_geom"), crosshair, toolTip);
    }
    void setDefaultPointer() override { forms_.showWindow().unsetCursor(); }
    void enablePrintForm() override { gui::enablePrintForm(forms_.showWindow()); }
    geometry::SketchView &sketchView() override { return sketch_; }

private:
    QWidget *find(const std::string &name) { return showControl(forms_.showWindow(), name); }

    platform::gui::ProgramWindows &forms_;
    geometry::gui::WindowSketchView sketch_;
};

} // namespace

void drawSifView(platform::gui::ProgramWindows &forms)
{
    FormShowSifView view(forms);
    DrawSifDiagram(forms.state, find<PictureBox>(forms.showWindow(), "pic_geom")->surface(), view);
    // The drawing goes to the box's surface outside a paint event, so the widget has to be told to
    // repaint before the result shows.
    find<PictureBox>(forms.showWindow(), "pic_geom")->update();
}

void drawMaxSifView(platform::gui::ProgramWindows &forms)
{
    FormShowSifView view(forms);
    DrawMaxSifDiagram(forms.state, find<PictureBox>(forms.showWindow(), "pic_geom")->surface(), view);
    find<PictureBox>(forms.showWindow(), "pic_geom")->update();
}

void drawSifPage(platform::gui::ProgramWindows &forms, platform::DrawSurface &page)
{
    // The view still belongs to the window although the drawing goes to the page, so sizes are
    // asked of form_show and its controls.
    FormShowSifView view(forms);
    DrawSifDiagram(forms.state, page, view);
}

void drawMaxSifPage(platform::gui::ProgramWindows &forms, platform::DrawSurface &page)
{
    FormShowSifView view(forms);
    DrawMaxSifDiagram(forms.state, page, view);
}

} // namespace zemlo::results::gui
