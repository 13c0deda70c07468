#pragma once
// Controls as the program's windows use them:
// - positions and sizes in twips, kept on each widget as single-precision
//   values so that scaling by the layout factors never compounds pixel
//   rounding (15 twips to a pixel at 96 dpi);
// - the old events on any widget: Click (also when code sets an option
//   button or check box), DblClick, MouseDown/MouseUp with the button and
//   shift state, KeyDown/KeyPress with the old key codes, GotFocus, and a
//   LostFocus that may refuse the entry: the text goes back to what it was
//   when the control got the focus and the focus returns to it, with no
//   events on the control the user was moving to, so two refusing controls
//   never bounce the focus between them, and a mouse press (or a wheel)
//   that was moving the focus to a control goes no further, so a button does
//   not click and a scroll bar does not scroll;
// - control arrays: objectName "name(i)".
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QRect;
class QWidget;

namespace zemlo::platform::gui {

// ----- twips

// Twips per pixel of the design (96 dpi).
inline constexpr double designTwipsPerPixel = 15.0;

float twLeft(const QWidget *w);
float twTop(const QWidget *w);
float twWidth(const QWidget *w);
float twHeight(const QWidget *w);
void setTwLeft(QWidget *w, float v);
void setTwTop(QWidget *w, float v);
void setTwWidth(QWidget *w, float v);
void setTwHeight(QWidget *w, float v);
// For a window, the place and size are those of its outside, the frame that
// a window manager draws included; its client area is the size less that
// frame, fitted again once the window manager has framed the window.
void setTwGeometry(QWidget *w, float left, float top, float width, float height);
// A window's outside width and height as set, in whole pixels (in twips): the
// size that the window manager gives the window with its frame.
float outerWidthTwips(const QWidget *window);
float outerHeightTwips(const QWidget *window);
// A window's outside width and height in pixels now: its client area and the
// frame that the window system reports round it at this moment (Qt's own
// frame geometry may still hold the one before a framing for a while).
QSize outerSize(const QWidget *window);
// A window placed and sized in pixels, its outside (the frame included) on
// `outer`: the one way, beside setTwGeometry, that a window is placed. The
// twips place and size learn the rectangle, so that a frame the window
// manager adds or changes later is taken from inside it and the window keeps
// the size set.
void placeWindow(QWidget *window, const QRect &outer);
// A window with a fixed border: the user neither resizes nor maximises it;
// its size is the one the program sets.
void setFixedBorder(QWidget *window);
// Besides, the user does not move it (the window manager offers its close
// only): it stands where the program places it.
void keepInPlace(QWidget *window);
// A window without a minimise (its window flags ask the window manager for
// none): a minimise all the same (one the window manager offers regardless,
// one a task bar asks) shows the window again.
void offerNoMinimise(QWidget *window);
// A window the program waits on (a message box, a file dialog): its window
// manager offers everything but the minimise (a dialog whose size is the
// user's keeps its resize and maximise), and a minimise all the same (one a
// task bar or the window manager offers) shows it again. Minimised, it would
// take the window behind it along and leave an empty screen.
void keepUp(QWidget *window);
// `window` placed over `other`, its client area on other's client area (its
// outside on other's outside where both are framed alike).
void placeOver(QWidget *window, const QWidget &other);
// Font size in points (single precision, as set; the widget shows the nearest size).
float fontSize(const QWidget *w);
void setFontSize(QWidget *w, float points);
// A label that takes its size from its caption (the old AutoSize), in twips.
void autoSize(QLabel *label);
// The width in pixels at which a one-line box shows its whole text without
// scrolling it: the text, the cursor, the box's frame and inner margins.
int textFittingWidth(const QLineEdit *box);

// ----- names

// "chk_law", 2 -> "chk_law(2)".
QString arrayName(const QString &name, int index);
// The child named `name` (or "name(index)") of `form`, or nullptr.
QWidget *control(QWidget *form, const QString &name, int index = -1);

// Every object under `root` that belongs to root's own window, each before
// the objects it holds: the walk never enters another window, not even one
// that is a Qt child of this one (form_show of form_main, the about box); a
// window's pop-up menus are its own. `visit` returns true to end the walk.
void visitOwn(QObject &root, const std::function<bool(QObject *)> &visit);

// The first of those objects that is a T named `name`, or nullptr.
template <class T>
T *ownChild(QObject &root, const QString &name)
{
    T *found = nullptr;
    visitOwn(root, [&](QObject *o) {
        if (o->objectName() == name)
            found = dynamic_cast<T *>(o);
        return found != nullptr;
    });
    return found;
}

// All of those objects that are a T.
template <class T>
QList<T *> ownChildren(QObject &root)
{
    QList<T *> all;
    visitOwn(root, [&](QObject *o) {
        if (auto *t = dynamic_cast<T *>(o))
            all.append(t);
        return false;
    });
    return all;
}

// ----- old key and mouse codes

namespace key {
inline constexpr int Back = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, PageUp = 33, PageDown = 34,
                     End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46;
}
// Button: left 1, right 2, middle 4. Shift: Shift 1, Ctrl 2, Alt 4.
int oldKeyCode(int qtKey);
int oldButton(int qtButtons);
int oldShift(int qtModifiers);

// ----- events

class ControlEvents : public QObject {
    Q_OBJECT
public:
    std::function<void()> click;
    std::function<void()> dblClick;
    // x, y in twips from the control's top-left corner; on a PictureBox in
    // the user scale of its surface.
    std::function<void(int button, int shift, double x, double y)> mouseDown;
    std::function<void(int button, int shift, double x, double y)> mouseUp;
    // Setting keyCode (keyAscii) to 0 swallows the key.
    std::function<void(int &keyCode, int shift)> keyDown;
    std::function<void(int &keyAscii)> keyPress;
    std::function<void()> gotFocus;
    // Return false to refuse the entry (after the message, if any).
    std::function<bool()> lostFocus;

    // What a refusal does. By default the text goes back to what it was at
    // GotFocus and the control takes the focus back. With keepTextOnRefusal
    // the control keeps whatever text the handler left in it (the typed text,
    // or a stored value the handler put back). refusalFocus, when set (also
    // by the handler during its LostFocus), is the control that gets the
    // focus instead of the refusing one.
    bool keepTextOnRefusal = false;
    QPointer<QWidget> refusalFocus;
    // A box whose refusal does not force the focus back: on leaving, a
    // refused entry lets the focus go where the user moved it (the handler
    // has shown the stored value again); a command that checks the entry
    // while the focus stays (an Alt+letter, a menu command) still stops on
    // it, the box keeping the focus.
    bool refusalLetsFocusGo = false;
    // The control takes the focus before a mouse press or a wheel acts on
    // it, as a click would give it (so the control that had the focus runs
    // its LostFocus first); when that control refuses, the press or wheel
    // goes no further. For controls that would otherwise act without the
    // focus, such as a scroll bar.
    bool focusBeforeInput = false;

    // The text the control had when it last got the focus.
    QString textAtGotFocus() const { return savedText_; }
    // True while the control has the focus that its GotFocus was run for.
    bool entered() const { return entered_; }
    // The text that the next refusal puts back in place of that one (a
    // LostFocus handler that writes the stored value back calls it).
    void setRefusedText(const QString &text) { refusedText_ = text, hasRefusedText_ = true; }

    // Runs the Click handling as a click by the user would.
    void fireClick();
    // Checks the entry being edited as leaving the control checks it, while
    // the focus stays: true when the control's rules take it (or it is not
    // being edited), false when they refuse it (the refusal done as on
    // leaving: the control's message, the text put back, the focus back).
    bool checkEntry();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend ControlEvents &events(QWidget *w);
    explicit ControlEvents(QWidget *w);
    // True when a refusal took the focus back to the control (the
    // focus-out goes no further).
    bool handleFocusOut(QWidget *w, int reason);
    // Runs the LostFocus; on a refusal puts the text back and gives the focus
    // back (unless refusalLetsFocusGo and the focus has left). False when
    // refused.
    bool leave(QWidget *w, QWidget *pressTarget, bool focusLeft);
    // False when the focus stays with a control that refused its entry.
    bool takeFocusFirst(QWidget *w);
    QWidget *widget_;
    QString savedText_;
    QString refusedText_;
    bool hasRefusedText_ = false;
    bool pressed_ = false;
    bool entered_ = false; // has the focus as far as GotFocus/LostFocus go
    // Given the focus back after a refusal while its window did not hold the
    // keyboard (a message box was closing): the user is editing it again,
    // and GotFocus runs once the window is active.
    bool givenBack_ = false;
    bool inLostFocus_ = false;
    // Given the focus back after a refusal: its text is selected once its
    // GotFocus has run (which may write the text again).
    bool selectOnEntry_ = false;
};

// The event handlers of a widget (created on first use, owned by the widget).
ControlEvents &events(QWidget *w);

// The text of a text-like control (line edit, text edit, label, button, combo box).
QString controlText(const QWidget *w);
void setControlText(QWidget *w, const QString &text);

// The text the program last wrote into a one-line box, while the box still
// shows it: nothing once the user has typed a different text (a text typed
// back to what the program wrote is that text again). A box the user never
// typed into shows what the program wrote. Other controls have none.
std::optional<QString> writtenText(const QWidget *w);
// The same as a text of the routines (nothing also for no control).
std::optional<std::string> writtenBoxText(const QWidget *w);

// The most characters the user may type into a one-line box: typing or a
// paste that would make the text longer than that is refused. A text the
// program writes is kept whole whatever its length (the box scrolls), and
// the user may shorten it or edit it within its length. 0 for no limit.
void setTypedLimit(QLineEdit *box, int characters);
int typedLimit(const QLineEdit *box);

// A window sets this property (true) when its destruction starts: its
// controls then run no LostFocus as they are deleted.
inline constexpr const char *kDestroying = "zemloDestroying";

// True while a refused entry takes the focus back.
bool refocusing();

// Whether taking the focus runs a GotFocus of `w` (which may ask a question
// or disable commands).
bool hasGotFocus(const QWidget *w);
// Whether `w` has a GotFocus that has not run for the focus it holds in its
// window (the focus came to it while its window was hidden or inactive).
bool gotFocusPending(const QWidget *w);

// When the program hides `area` (a frame of a window, or a window) while the
// focus is inside it, the focus does not go on to the next control of the
// window, whatever its GotFocus does: a frame hands it back to the control
// that had it when the frame was shown, if that control asks nothing on
// taking it, else to `quiet()`; a window that hides with the focus in a
// control with a GotFocus keeps `quiet()` as its focus, so that the control
// takes no GotFocus when the window comes back, and a window shown or
// activated with no focus control (or a hidden or disabled one) takes
// `quiet()` as its focus.
void keepFocusQuietOnHide(QWidget *area, std::function<QWidget *()> quiet);
// `to` becomes the focus control of its window (the control that has the
// keyboard whenever the window is active), as setFocus makes it, also where
// Qt still counts `to` as the program's focus control though another window
// has taken the keyboard without taking the focus from it (a dialog's list
// told active after the dialog closed): Qt passes over a setFocus to that
// control, and its window would keep the focus control it had, one gone
// perhaps, and give the focus to its first box when it is activated.
void giveWindowFocus(QWidget *to, Qt::FocusReason reason = Qt::OtherFocusReason);
// The dialog frames of `area` (frames shown over the panes of a window)
// keep the keyboard while one is up: Tab and Shift+Tab go round the
// controls of the frame on top (the last raised of those shown), from its
// last control back to its first; a frame that shows with the focus
// outside it takes the focus itself (it asks nothing), so that no box
// beside or behind it takes the keys typed next; and the Alt+letter of a
// control that the frame covers moves nothing. Called before
// keepFocusQuietOnHide() for the same frames, so that a frame's hide hands
// the focus back to the control the user left.
void keepKeysInFrames(QWidget *area, std::vector<QWidget *> frames);
// The entry being edited in the window of `w` (the control with the focus
// whose GotFocus ran) checked as leaving the control checks it. True when
// there is none or the control's rules take it: the entry is stored and the
// focus goes to the window's quiet control (see keepFocusQuietOnHide), so no
// box stays in its editing colours and no key reaches it unseen. False when
// the rules refuse it: the control's message has been given and the control
// keeps the focus.
bool commitEntry(QWidget *w);
// Connects `command` to the menu command `action`, run only once the entry
// being edited in the action's window is taken (commitEntry): a command
// that opens another window, hides this one or rewrites its boxes never
// leaves an entry unchecked behind it, nor runs past a refused one. A
// refused command leaves a checkable item's mark as it was.
void onCommand(QAction *action, QObject *context, std::function<void()> command);
// When a window of the program shows or hides and leaves no window of the
// program holding the keyboard (as without a window manager, where the X
// focus stays on the root window), the window the user is in takes it: the
// window that shows, or the one returned to. Installed once for the whole
// program.
void keepKeyboardInProgram();
// Alt+letter in every window of the program: a letter that names nothing
// in the window (or only a hidden menu of its menu bar) opens nothing and
// types nothing into a box either, and a letter that a button
// shown on a frame shares with a title of the window's menu bar clicks the
// button at the first press (the entry being edited taken first). A button
// pressed by its letter (a message box's also without Alt) clicks at once,
// so that the keys typed after it go where the click leads. Installed once
// for the whole program.
void answerAltLetters();
// The letter of a caption's "&" ("O&K" gives K), upper case; none for "&&".
QChar captionLetter(const QString &caption);

} // namespace zemlo::platform::gui
