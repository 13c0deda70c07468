#include "platform/gui/controls.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if ZEMLO_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace zemlo::platform::gui {

void setFixedBorder(QWidget *window)
{
    window->setProperty("fixedBorder", true);
    window->setFixedSize(window->size());
}

namespace {

#if ZEMLO_HAS_XCB
// The Motif functions (flags of the hints' second word).
enum : std::uint32_t { FunctionResize = 2, FunctionMove = 4, FunctionMaximise = 16, FunctionClose = 32 };

// The functions a window manager offers on a window, as the Motif hints
// (which every X window manager reads) give them.
void offerFunctions(QWidget *w, std::uint32_t functions)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || !w->windowHandle())
        return;
    const xcb_window_t id = static_cast<xcb_window_t>(w->winId());
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return;
    // flags, functions, decorations, input mode, status
    enum : std::uint32_t { Functions = 1 };
    std::uint32_t hints[5] = {0, 0, 0, 0, 0};
    if (xcb_get_property_reply_t *now =
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom->atom, atom->atom, 0, 5), nullptr)) {
        if (now->format == 32 && xcb_get_property_value_length(now) == static_cast<int>(sizeof hints))
            std::memcpy(hints, xcb_get_property_value(now), sizeof hints);
        std::free(now);
    }
    hints[0] |= Functions;
    hints[1] = functions;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom->atom, atom->atom, 32, 5, hints);
    xcb_flush(c);
    std::free(atom);
}
#endif

// What a window manager offers on a window, set each time it is shown
// (before the window manager takes it on): Qt writes its own hints when it
// creates the native window.
enum class Offer {
    CloseOnly,      // the title bar moves nothing, the border sizes nothing
    AllButMinimise // move and close; resize and maximise where the size is the user's
};

class StayInPlace : public QObject {
public:
    explicit StayInPlace(QWidget *w, Offer offer) : QObject(w), offer_(offer) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
#if ZEMLO_HAS_XCB
        if (event->type() == QEvent::Show && watched == parent() && QGuiApplication::platformName() == "xcb") {
            auto *w = static_cast<QWidget *>(watched);
            std::uint32_t functions = FunctionClose;
            if (offer_ == Offer::AllButMinimise) {
                functions |= FunctionMove;
                // A message box fixes its size only as it shows (after this
                // filter); the window manager keeps it then by its size
                // hints, whatever the functions.
                if (w->minimumSize() != w->maximumSize() && !w->inherits("QMessageBox"))
                    functions |= FunctionResize | FunctionMaximise;
            }
            offerFunctions(w, functions);
        }
#else
        (void)watched, (void)event;
#endif
        return false;
    }

private:
    Offer offer_;
};

// Shows a window without a minimise again should it be minimised all the
// same: its hints offer no minimise, but a window manager may offer one
// regardless (openbox does), and a task bar may ask one. Such a window, once
// minimised, could not be brought back by the user (a view minimised leaves
// the main window hidden and the screen empty).
class NoMinimise : public QObject {
public:
    explicit NoMinimise(QWidget *w) : QObject(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWidget *>(parent());
        if (watched == w && event->type() == QEvent::WindowStateChange && w->isVisible() && w->isMinimized())
            // Once the window system has done with the minimise.
            QTimer::singleShot(0, this, [w] {
                if (!w->isVisible() || !w->isMinimized())
                    return;
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                w->show();
                w->raise();
                w->activateWindow();
            });
        return false;
    }
};

} // namespace

void keepInPlace(QWidget *window)
{
    setFixedBorder(window);
    new StayInPlace(window, Offer::CloseOnly);
}

void offerNoMinimise(QWidget *window) { new NoMinimise(window); }

void keepUp(QWidget *window)
{
    new StayInPlace(window, Offer::AllButMinimise);
    new NoMinimise(window);
}

} // namespace zemlo::platform::gui
