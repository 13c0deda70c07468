/*
 * Carries out the geometry view's requests on the secondary window and passes that window's button
 * and list events back to view_. Controls are addressed by name: the show, enable and caption
 * calls try the window's actions first, then its child widgets, and pass over a name that matches
 * neither. Setters reach the window through forms_.show(), which loads it if needed, while queries
 * about it answer with a default when it is not loaded. showModal normally blocks in a local event
 * loop until the window is hidden.
 */
#include "ui/geometry_view_window.h"

#include "platform/gui/modal.h"

#include "geometry/gui/geometry_frame_window.h"
#include "geometry/gui/window_sketch_view.h"
#include "geometry/sketch.h"
#include "platform/gui/controls.h"
#include "platform/gui/default_button.h"
#include "platform/gui/modal.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace zemlo::ui {

namespace {

QString qt(const std::string &text) { return QString::fromStdString(text); }

// Ends the modal state when the window is hidden by any command or by a close
// (not by a minimise, a spontaneous hide of a window still open). It has a
// meta-object of its own, so that no lookup by class can take another child
// for it, and it is found among the window's children by its name.
class ModalEnd : public QObject {
    Q_OBJECT
public:
    // The window owns this filter as its child, so it goes when the window goes, and a freshly
    // loaded window needs a new one from bind.
    explicit ModalEnd(QWidget *window) : QObject(window)
    {
        setObjectName(kName);
        window->installEventFilter(this);
    }
    static constexpr const char *kName = "modalEnd";
    QPointer<QEventLoop> loop;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched == parent()) {
            auto *w = static_cast<QWidget *>(watched);
            // Qt applies a change of modality only while a window is hidden, so it is reset here;
            // otherwise the next plain show would still block the other windows.
            if (w->isWindow() && w->windowModality() != Qt::NonModal)
                w->setWindowModality(Qt::NonModal);
            // Null when no modal wait is running; such a hide only resets the modality.
            if (loop)
                loop->quit();
        }
        return QObject::eventFilter(watched, event);
    }
};

ModalEnd *modalEndOf(QWidget &window)
{
    return dynamic_cast<ModalEnd *>(window.findChild<QObject *>(ModalEnd::kName, Qt::FindDirectChildrenOnly));
}

// The wait of a modal window: a local event loop until the window is hidden.
void waitUntilHidden(QWidget &window)
{
    QEventLoop loop;
    ModalEnd *end = modalEndOf(window);
    // Without the filter no hide could end the loop, so a window that bind has not prepared
    // returns at once instead of hanging.
    if (!end)
        return;
    // The QPointer clears itself when this local loop is destroyed, so a hide after the wait finds
    // null and not a dangling address.
    end->loop = &loop;
    const platform::gui::KeyboardReturn keyboard;
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // If the window is already hidden, its Hide event has passed, and a loop started now would
    // wait for one that may not come.
    if (window.isVisible())
        loop.exec();
}

} // namespace

GeometryViewWindow::GeometryViewWindow(Forms &forms, FormMain &main)
    : modalWait(waitUntilHidden), forms_(forms), main_(main)
{
    view_ = std::make_unique<geometry::GeometryView>(forms.state, main.windowModel, main.geometryFrame().frame(),
                                                     *this, main.seams);
    // Handlers are attached to the controls of one particular window, so a window loaded later
    // needs its own bind call.
    if (forms_.showLoaded())
        bind(forms_.show());
}

GeometryViewWindow::~GeometryViewWindow() = default;

void GeometryViewWindow::bind(FormShow &show)
{
    new ModalEnd(&show);
    platform::gui::events(show.cmd_ok).click = [this] { view_->okClick(); };
    platform::gui::events(show.cmd_cancel).click = [this] { view_->cancelClick(); };
    platform::gui::events(show.Comb_geom).click = [this] { view_->listClick(); };
}

namespace {

QAction *actionOf(FormShow &show, const std::string &name) { return show.action(qt(name)); }
QWidget *widgetOf(FormShow &show, const std::string &name)
{
    return platform::gui::ownChild<QWidget>(show, qt(name));
}

} // namespace

void GeometryViewWindow::setBackColour(int colour) { platform::gui::setBackColour(forms_.show().client(), colour); }

void GeometryViewWindow::setVisible(const std::string &control, bool visible)
{
    FormShow &show = forms_.show();
    if (QAction *a = actionOf(show, control))
        a->setVisible(visible);
    else if (QWidget *w = widgetOf(show, control))
        w->setVisible(visible);
}

bool GeometryViewWindow::visible(const std::string &control)
{
    // Tested first because show() would load a window merely to answer the question.
    if (!forms_.showLoaded())
        return false;
    FormShow &show = forms_.show();
    if (QAction *a = actionOf(show, control))
        return a->isVisible();
    QWidget *w = widgetOf(show, control);
    // isHidden reads the control's own state. isVisible would be false for every control while the
    // window itself is not on screen, even for one just switched on with setVisible.
    return w && !w->isHidden();
}

void GeometryViewWindow::setEnabled(const std::string &control, bool enabled)
{
    FormShow &show = forms_.show();
    if (QAction *a = actionOf(show, control))
        a->setEnabled(enabled);
    else if (QWidget *w = widgetOf(show, control))
        w->setEnabled(enabled);
}

bool GeometryViewWindow::enabled(const std::string &control)
{
    if (!forms_.showLoaded())
        return false;
    FormShow &show = forms_.show();
    if (QAction *a = actionOf(show, control))
        return a->isEnabled();
    QWidget *w = widgetOf(show, control);
    // Unlike the visibility test, this also depends on the parents: a control inside a disabled
    // group counts as disabled.
    return w && w->isEnabled();
}

void GeometryViewWindow::setCaption(const std::string &control, const std::string &caption)
{
    FormShow &show = forms_.show();
    if (QAction *a = actionOf(show, control))
        a->setText(qt(caption));
    else if (QWidget *w = widgetOf(show, control))
        platform::gui::setControlText(w, qt(caption));
}

void GeometryViewWindow::setControlBackColour(const std::string &control, int colour)
{
    if (QWidget *w = widgetOf(forms_.show(), control))
        platform::gui::setBackColour(w, colour);
}

void GeometryViewWindow::setDefaultButton(const std::string &control)
{
    FormShow &show = forms_.show();
    // The cast gives null both for an unknown name and for a control that is not a push button;
    // the default button then stays as it was.
    if (auto *button = qobject_cast<QPushButton *>(widgetOf(show, control)))
        platform::gui::setDefaultButton(&show, button);
}

void GeometryViewWindow::placeControl(const std::string &control, float left, float top)
{
    if (QWidget *w = widgetOf(forms_.show(), control)) {
        platform::gui::setTwLeft(w, left);
        platform::gui::setTwTop(w, top);
    }
}

void GeometryViewWindow::placeWindow(float left, float top, float width, float height)
{
    platform::gui::setTwGeometry(&forms_.show(), left, top, width, height);
}

void GeometryViewWindow::setNormalState()
{
    FormShow &show = forms_.show();
    // Clears just these two flags, so any other window state is kept.
    show.setWindowState(show.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

// The order matters: the first test stops the expression before show() could load a window.
bool GeometryViewWindow::shown() { return forms_.showLoaded() && forms_.show().isVisible(); }

void GeometryViewWindow::hide()
{
    if (forms_.showLoaded())
        forms_.show().hide();
}

void GeometryViewWindow::showModal()
{
    FormShow &show = forms_.show();
    // Must come before show(), since modality set on a visible window has no effect until it is
    // hidden and shown again. ModalEnd undoes it on hide.
    show.setWindowModality(Qt::ApplicationModal);
    // The window opens with the focus on its default button: a dimension box
    // taking it at the window's activation would disable Cancel before the
    // user has typed anything.
    if (QPushButton *b = platform::gui::defaultButton(&show); b && !b->isHidden() && b->isEnabled())
        platform::gui::giveWindowFocus(b);
    show.show();
    // Normally returns only after the window has been hidden; with an empty modalWait the call
    // returns at once and the window stays open.
    if (modalWait)
        modalWait(show);
}

void GeometryViewWindow::mainPlacement(float &left, float &top, float &width, float &height)
{
    left = platform::gui::twLeft(&main_);
    top = platform::gui::twTop(&main_);
    width = platform::gui::twWidth(&main_);
    height = platform::gui::twHeight(&main_);
}

void GeometryViewWindow::drawSketch(model::ProgramState &state)
{
    FormShow &show = forms_.show();
    geometry::gui::WindowSketchView sketch(forms_);
    geometry::DrawGeometry(show.pic_geom->surface(), state, sketch);
    show.pic_geom->update();
}

int GeometryViewWindow::listIndex()
{
    // -1 is also what the combo box reports when nothing is selected, so callers cannot tell that
    // from an unloaded window.
    return forms_.showLoaded() && forms_.show().Comb_geom ? forms_.show().Comb_geom->currentIndex() : -1;
}

int GeometryViewWindow::listCount()
{
    return forms_.showLoaded() && forms_.show().Comb_geom ? forms_.show().Comb_geom->count() : 0;
}

void GeometryViewWindow::selectListQuietly(int index)
{
    QComboBox *list = forms_.show().Comb_geom;
    // Holds back the list's signals until the function returns, so a selection made by code is not
    // taken for one made by the user.
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index);
}

void GeometryViewWindow::setBoxText(int box, const std::string &text)
{
    FormShow &show = forms_.show();
    // With seven boxes, 0 to 6 are written, while -1 and 7 are ignored. The sign is tested before
    // the cast, which would turn -1 into a huge index.
    if (box >= 0 && box < static_cast<int>(show.txt_geom.size()))
        show.txt_geom[static_cast<std::size_t>(box)]->setText(qt(text));
}

} // namespace zemlo::ui

#include "geometry_view_window.moc"
