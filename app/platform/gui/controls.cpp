#include "platform/gui/controls.h"

#include "platform/gui/controls_internal.h"
#include "platform/gui/modal.h"
#include "platform/gui/painter_surface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace zemlo::platform::gui {

using detail::rememberWrittenText;

namespace {

QPointer<QWidget> refocusTarget;
// The control a mouse press was taking the focus to when a refused entry
// took it back: that press (and so its click) goes no further.
QPointer<QWidget> refusedPressTarget;

// The whole text of a box given back after a refusal is selected: the value
// typed next replaces it, and the value that runs is the value shown.
void selectWholeText(QWidget *w)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        box->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

} // namespace

int oldKeyCode(int k)
{
    switch (k) {
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab: return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Return;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: break;
    }
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k; // the same codes
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return 112 + (k - Qt::Key_F1);
    return k & 0xFFFF;
}

int oldButton(int b)
{
    int r = 0;
    if (b & Qt::LeftButton)
        r |= 1;
    if (b & Qt::RightButton)
        r |= 2;
    if (b & Qt::MiddleButton)
        r |= 4;
    return r;
}

int oldShift(int m)
{
    int r = 0;
    if (m & Qt::ShiftModifier)
        r |= 1;
    if (m & Qt::ControlModifier)
        r |= 2;
    if (m & Qt::AltModifier)
        r |= 4;
    return r;
}

QString controlText(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->toPlainText();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->toPlainText();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    return {};
}

void setControlText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
        // A box the user is not in shows what the program wrote from its
        // start, also where the text is the one it had (a box left with its
        // cursor at the end of a long name would go on showing the tail).
        if (e->window()->focusWidget() != e)
            e->setCursorPosition(0);
    }
    else if (auto *e = qobject_cast<QTextEdit *>(w))
        e->setPlainText(text);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        e->setPlainText(text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
}

bool refocusing() { return !refocusTarget.isNull(); }

ControlEvents &events(QWidget *w)
{
    auto *existing = w->findChild<ControlEvents *>(QString(), Qt::FindDirectChildrenOnly);
    if (existing)
        return *existing;
    return *new ControlEvents(w);
}

ControlEvents::ControlEvents(QWidget *w) : QObject(w), widget_(w)
{
    w->installEventFilter(this);
    if (auto *box = qobject_cast<QLineEdit *>(w))
        rememberWrittenText(box);
    // Option buttons click when they become set, by the user or by code;
    // check boxes whenever their value changes; other buttons when pressed.
    if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                fireClick();
        });
    } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
        connect(check, &QCheckBox::stateChanged, this, [this](int) { fireClick(); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        connect(button, &QAbstractButton::clicked, this, [this] { fireClick(); });
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int) { fireClick(); });
    } else if (auto *list = qobject_cast<QListWidget *>(w)) {
        connect(list, &QListWidget::currentRowChanged, this, [this](int) { fireClick(); });
    }
}

void ControlEvents::fireClick()
{
    if (click)
        click();
}

bool ControlEvents::handleFocusOut(QWidget *w, int reason)
{
    // Losing the focus to another window (a message box, a dialog) or to a
    // menu (a click on the menu bar, or Alt with a menu's letter) is no
    // LostFocus; neither is the bounce while a refused entry takes it back.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return false;
    if (!refocusing())
        selectOnEntry_ = false;
    if (refocusing() || inLostFocus_)
        return false;
    // A control whose GotFocus never ran (the focus came to it in a hidden
    // window and goes again before the window shows) has no LostFocus either.
    if (!entered_)
        return false;
    entered_ = false;
    if (!lostFocus)
        return false;
    // The control a mouse press is moving the focus to, taken before the
    // handler runs: a message box it shows moves the focus to another window
    // and back, and the press is still on its way to that control.
    QWidget *pressTarget = reason == Qt::MouseFocusReason ? QApplication::focusWidget() : nullptr;
    // Taken back by a refusal, the box keeps the focus it never gave up to
    // the user: the focus-out that the refusal interrupted does not reach
    // it (a line edit would drop the selection of its refused text).
    return !leave(w, pressTarget, true) && w->window()->focusWidget() == w;
}

bool ControlEvents::leave(QWidget *w, QWidget *pressTarget, bool focusLeft)
{
    inLostFocus_ = true;
    hasRefusedText_ = false;
    bool accepted = lostFocus();
    inLostFocus_ = false;
    if (accepted)
        return true;
    if (refusalLetsFocusGo && focusLeft) {
        hasRefusedText_ = false;
        // The click that was moving the focus on does not act on the entry
        // it never saw taken (an OK runs with the value shown only when
        // clicked again).
        if (pressTarget && pressTarget != w)
            refusedPressTarget = pressTarget;
        return false;
    }
    if (hasRefusedText_)
        setControlText(w, refusedText_);
    else if (!keepTextOnRefusal)
        setControlText(w, savedText_);
    hasRefusedText_ = false;
    if (pressTarget && pressTarget != w)
        refusedPressTarget = pressTarget;
    QWidget *target = refusalFocus ? refusalFocus.data() : w;
    auto *back = target->findChild<ControlEvents *>(QString(), Qt::FindDirectChildrenOnly);
    if (back)
        back->selectOnEntry_ = true;
    refocusTarget = target;
    target->setFocus(Qt::OtherFocusReason);
    refocusTarget = nullptr;
    selectWholeText(target);
    if (back && back->entered_)
        back->selectOnEntry_ = false; // its GotFocus has run
    if (back && !back->entered_)
        back->givenBack_ = true;
    return false;
}

bool ControlEvents::checkEntry()
{
    QWidget *w = widget_;
    if (!entered_ || inLostFocus_ || refocusing())
        return true;
    entered_ = false;
    if (!lostFocus)
        return true;
    if (leave(w, nullptr, false))
        return true;
    // The focus never left the control: taken back, it is edited again as
    // after any refusal (GotFocus and all), unless the window's return from
    // the message box has run that already.
    if (!entered_ && w->window()->focusWidget() == w && w->window()->isVisible()) {
        entered_ = true;
        savedText_ = controlText(w);
        if (gotFocus)
            gotFocus();
        if (selectOnEntry_ && w->window()->focusWidget() == w)
            selectWholeText(w);
        selectOnEntry_ = false;
    }
    return false;
}

bool ControlEvents::takeFocusFirst(QWidget *w)
{
    if (!focusBeforeInput || w->hasFocus())
        return true;
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != w->window())
        return true;
    w->setFocus(Qt::OtherFocusReason);
    return w->hasFocus();
}

bool ControlEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget_)
        return QObject::eventFilter(watched, event);
    QWidget *w = widget_;
    switch (event->type()) {
    case QEvent::FocusIn: {
        auto *fe = static_cast<QFocusEvent *>(event);
        // Getting the focus back with the window (after a message box) is
        // no GotFocus; the first focus of a window that opens is.
        bool windowOnly = fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason ||
                          fe->reason() == Qt::MenuBarFocusReason;
        if (windowOnly && entered_)
            break;
        // A hidden window that the window system activates (its activation
        // told late, after the program hid it) hands its focus on to the
        // next control: that is no GotFocus, and the window takes a quiet
        // control when it shows again.
        if (!w->window()->isVisible())
            break;
        entered_ = true;
        givenBack_ = false;
        savedText_ = controlText(w);
        if (gotFocus)
            gotFocus();
        if (selectOnEntry_ && w->hasFocus())
            selectWholeText(w);
        selectOnEntry_ = false;
        break;
    }
    case QEvent::FocusOut:
        givenBack_ = false;
        // A window being destroyed (closed by the window manager while a
        // box had the focus) takes the focus from its boxes as it deletes
        // them: no LostFocus runs on a half-deleted window.
        if (!w->window()->property(kDestroying).toBool() &&
            handleFocusOut(w, static_cast<QFocusEvent *>(event)->reason()))
            return true;
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        // A key that reaches the focus control of a window that does not
        // hold the keyboard as Qt counts it (the keyboard came back to it
        // from a window that closed, the window system telling Qt late or
        // not at all). The box being edited, or given back after a refused
        // entry: the window is made the active one first, so that the key
        // acts as in an active window (a Tab moves the focus with the box's
        // LostFocus, which takes the entry; a box given back runs its
        // GotFocus before it is edited). A box whose GotFocus never ran (the
        // focus came to it unseen): the window takes the keyboard, and the
        // key goes nowhere, so that no box the user did not choose changes.
        if (gotFocus && !w->isActiveWindow() && w->window()->focusWidget() == w && w->window()->isVisible() &&
            (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == w->window())) {
            takeKeyboard(w->window());
            if (!entered_ && !givenBack_)
                return true;
            QApplication::setActiveWindow(w->window());
            // A question that GotFocus asked keeps the key from going on:
            // it was typed before the question.
            if (!(entered_ && w->hasFocus() && w->isActiveWindow()))
                return true;
        }
        if (keyDown) {
            int code = oldKeyCode(ke->key());
            keyDown(code, oldShift(ke->modifiers()));
            if (code == 0)
                return true;
        }
        if (keyPress && !ke->text().isEmpty()) {
            int ascii = ke->text().at(0).unicode();
            keyPress(ascii);
            if (ascii == 0)
                return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        double x = me->position().x() * designTwipsPerPixel, y = me->position().y() * designTwipsPerPixel;
        if (auto *box = qobject_cast<PictureBox *>(w)) {
            DrawSurface &s = box->surface();
            x = s.scaleLeft() + me->position().x() / s.deviceWidth() * s.scaleWidth();
            y = s.scaleTop() + me->position().y() / s.deviceHeight() * s.scaleHeight();
        }
        int button = oldButton(me->button());
        int shift = oldShift(me->modifiers());
        if (event->type() == QEvent::MouseButtonPress) {
            const bool refused = refusedPressTarget == w;
            refusedPressTarget = nullptr;
            if (refused || !takeFocusFirst(w))
                return true;
            // A control that takes no focus (a label, a tag beside a box)
            // acts while another control's entry is still being edited: that
            // entry is checked first, as for a menu command.
            if (w->focusPolicy() == Qt::NoFocus && (click || mouseDown || dblClick) && !commitEntry(w))
                return true;
            pressed_ = true;
            if (mouseDown) {
                // A control with a MouseDown of its own takes the press: a
                // label does not hand it on to the picture it lies on, whose
                // MouseDown would act too (a second pop-up over the label's).
                w->setAttribute(Qt::WA_NoMousePropagation);
                mouseDown(button, shift, x, y);
            }
        } else {
            if (mouseUp)
                mouseUp(button, shift, x, y);
            // Widgets without a click signal of their own click on release.
            bool own = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
                       qobject_cast<QListWidget *>(w);
            if (pressed_ && !own && w->rect().contains(me->position().toPoint()))
                fireClick();
            pressed_ = false;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (dblClick)
            dblClick();
        break;
    case QEvent::Wheel: {
        // A wheel that was moving the focus here from a refused entry goes
        // no further either.
        const bool refused = refusedPressTarget == w;
        refusedPressTarget = nullptr;
        if (refused || !takeFocusFirst(w))
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zemlo::platform::gui
