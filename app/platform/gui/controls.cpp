#include "platform/gui/controls.h"

#include "platform/gui/painter_surface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace zemlo::platform::gui {

namespace {

QPointer<QWidget> refocusTarget;
// The control a mouse press was taking the focus to when a refused entry
// took it back: that press (and so its click) goes no further.
QPointer<QWidget> refusedPressTarget;

float property(const QWidget *w, const char *name, int pixels)
{
    QVariant v = w->property(name);
    return v.isValid() ? v.toFloat() : static_cast<float>(pixels * designTwipsPerPixel);
}

int toPixels(float twips) { return static_cast<int>(std::lround(twips / designTwipsPerPixel)); }

// The frame that a window manager draws round a window: its left, top,
// right and bottom widths in pixels (none before the window is framed, or
// without a window manager).
QMargins frameOf(const QWidget *w)
{
    // The platform window knows the frame as the window manager drew it;
    // the widget's own account of it may lag, and after a hide and a show
    // it may say there is none while the window stands framed.
    if (const QWindow *window = w->windowHandle(); window && w->isVisible())
        return window->frameMargins();
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The frame that `w` has, or, before the window manager has framed it, the
// one it will have as far as can be told: that of another window of the
// program framed now or when last shown, which the same window manager
// draws alike (none without a window manager).
QMargins expectedFrameOf(const QWidget *w)
{
    QMargins frame = frameOf(w);
    if (!frame.isNull())
        return frame;
    const auto titled = [](const QWidget *x) {
        const Qt::WindowType t = x->windowType();
        return (t == Qt::Window || t == Qt::Dialog || t == Qt::Tool) &&
               !(x->windowFlags() & Qt::FramelessWindowHint);
    };
    if (!titled(w))
        return {};
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != w && titled(other) && !(frame = frameOf(other)).isNull())
            return frame;
    return {};
}

// A window's place and size in twips are those of its outside, its frame
// included: its frame's corner goes to the place, and its client area is
// the size less the frame. The frame is known only once the window manager
// has framed the window, so the client area is fitted again then.
class FrameFit : public QObject {
public:
    explicit FrameFit(QWidget *window) : QObject(window)
    {
        setObjectName("frameFit");
        window->installEventFilter(this);
        // The window manager's framing is not always told by an event (it
        // may frame a window round where it stands): while the window is
        // settling, its frame is looked at a few times a second too.
        watch_.setInterval(100);
        connect(&watch_, &QTimer::timeout, this, [this, window] {
            if (settling_ > 0 && !shown_.hasExpired(kFramingMs))
                fit(window);
            else
                watch_.stop();
        });
    }
    void apply(QWidget *w)
    {
        // The client area is sized at once for the frame to come, so that
        // what is laid out and drawn in it now stays whole once framed.
        const QMargins frame = expectedFrameOf(w);
        fitted_ = frame;
        // The place is the frame's corner. Qt takes it so for a window not
        // yet created, and for one created by the frame it knows; a window
        // created but shown before without a frame (or whose frame the
        // window manager took away when it was hidden) has its client area
        // placed instead, so that goes inside the frame to come.
        QPoint place(toPixels(twLeft(w)), toPixels(twTop(w)));
        if (frameOf(w).isNull() && w->testAttribute(Qt::WA_WState_Created))
            place += QPoint(frame.left(), frame.top());
        // A window shown that the window manager is still taking on is moved
        // once framed: a move asked in that moment may be dropped without
        // the program being told, which would then believe the window stood
        // at its place.
        if (!(w->isVisible() && frameOf(w).isNull() && !frame.isNull()))
            w->move(place);
        settling_ = kSettlingMoves;
        placed_.invalidate();
        stale_.clear();
        const QSize size = client(w, frame);
        if (w->size() != size)
            stale_.push_back(w->size());
        w->resize(size);
        if (w->isVisible())
            watch(frame);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (watched == parent() && (t == QEvent::Show || t == QEvent::Move || t == QEvent::Resize)) {
            auto *w = static_cast<QWidget *>(watched);
            if (t == QEvent::Show && settling_ > 0)
                watch(expectedFrameOf(w));
            fit(w);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Watches a window shown while settling, where a window manager frames it.
    void watch(const QMargins &expected)
    {
        if (expected.isNull() || watch_.isActive())
            return;
        shown_.start();
        watch_.start();
    }
    static QSize client(const QWidget *w, const QMargins &frame)
    {
        return {std::max(0, toPixels(twWidth(w)) - frame.left() - frame.right()),
                std::max(0, toPixels(twHeight(w)) - frame.top() - frame.bottom())};
    }
    void fit(QWidget *w)
    {
        const bool normal = !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        const QMargins frame = frameOf(w);
        // A window shown without a frame is one that no window manager
        // frames, or one that the window manager is still taking on (shown
        // again after a hide, say): its frame is still to come, and the
        // client area was sized for it, so nothing is fitted to its absence.
        if (!w->isVisible() || !normal || frame.isNull())
            return;
        // The moment of settling runs from the window's first framing after
        // its place and size were set: a window placed before it is shown
        // (the Monte Carlo page before its run) may be framed much later.
        if (settling_ > 0 && !placed_.isValid())
            placed_.start();
        if (settling_ > 0 && placed_.hasExpired(kSettlingMs))
            settling_ = 0;
        // Once, when the frame is first known (or changes): the user's own
        // moves and sizes of the window are left as they are.
        const QSize size = client(w, frame);
        if (frame != fitted_) {
            stale_.push_back(client(w, fitted_));
            fitted_ = frame;
            if (w->size() != size)
                w->resize(size);
        } else if (settling_ > 0 && w->size() != size && stale_.contains(w->size())) {
            // For a moment after the size was set, a size the window had
            // before (reported late by the window manager on a loaded
            // machine, which took the window on at it) is put right again.
            --settling_;
            w->resize(size);
        }
        // Likewise the place: a move asked while the window manager was
        // taking the window on may be lost, and its account of where the
        // window stood when it last took it away may come after the place
        // was set, so the frame's corner is put at the place again.
        const QPoint place(toPixels(twLeft(w)), toPixels(twTop(w)));
        if (settling_ > 0 && w->geometry().topLeft() - QPoint(frame.left(), frame.top()) != place) {
            --settling_;
            w->move(place);
        }
    }

    QMargins fitted_;   // the frame the client area was sized for
    QList<QSize> stale_; // the sizes it had before, since the size was set
    static constexpr int kSettlingMs = 5000;
    static constexpr int kSettlingMoves = 5;
    int settling_ = 0; // the corrections left to put the window where it was set
    QElapsedTimer placed_; // since the first framing after the place was set
    static constexpr int kFramingMs = 10000; // the longest wait for a frame
    QElapsedTimer shown_;
    QTimer watch_;
};

void applyGeometry(QWidget *w)
{
    if (w->isWindow()) {
        auto *fit = dynamic_cast<FrameFit *>(w->findChild<QObject *>("frameFit", Qt::FindDirectChildrenOnly));
        (fit ? fit : new FrameFit(w))->apply(w);
        return;
    }
    w->setGeometry(toPixels(twLeft(w)), toPixels(twTop(w)), std::max(0, toPixels(twWidth(w))),
                   std::max(0, toPixels(twHeight(w))));
}

} // namespace

float twLeft(const QWidget *w) { return property(w, "twLeft", w->x()); }
float twTop(const QWidget *w) { return property(w, "twTop", w->y()); }
float twWidth(const QWidget *w) { return property(w, "twWidth", w->width()); }
float twHeight(const QWidget *w) { return property(w, "twHeight", w->height()); }

void setTwLeft(QWidget *w, float v) { w->setProperty("twLeft", v), applyGeometry(w); }
void setTwTop(QWidget *w, float v) { w->setProperty("twTop", v), applyGeometry(w); }
void setTwWidth(QWidget *w, float v) { w->setProperty("twWidth", v), applyGeometry(w); }
void setTwHeight(QWidget *w, float v) { w->setProperty("twHeight", v), applyGeometry(w); }

void setTwGeometry(QWidget *w, float left, float top, float width, float height)
{
    w->setProperty("twLeft", left);
    w->setProperty("twTop", top);
    w->setProperty("twWidth", width);
    w->setProperty("twHeight", height);
    applyGeometry(w);
}

void placeWindow(QWidget *window, const QRect &outer)
{
    const auto tw = [](int pixels) { return static_cast<float>(pixels * designTwipsPerPixel); };
    setTwGeometry(window, tw(outer.x()), tw(outer.y()), tw(outer.width()), tw(outer.height()));
}

void placeOver(QWidget *window, const QWidget &other)
{
    // The frame is other's where it is known, else the one the window has or
    // will have. Without a window manager there is none.
    QMargins frame = frameOf(&other);
    if (frame.isNull())
        frame = expectedFrameOf(window);
    placeWindow(window, other.geometry().marginsAdded(frame));
}

float outerWidthTwips(const QWidget *window)
{
    return static_cast<float>(toPixels(twWidth(window)) * designTwipsPerPixel);
}

float outerHeightTwips(const QWidget *window)
{
    return static_cast<float>(toPixels(twHeight(window)) * designTwipsPerPixel);
}

void autoSize(QLabel *label)
{
    label->adjustSize();
    // Both sizes read before either is applied (applying one re-applies the other).
    const int width = label->width(), height = label->height();
    label->setProperty("twWidth", static_cast<float>(width * designTwipsPerPixel));
    setTwHeight(label, static_cast<float>(height * designTwipsPerPixel));
}

int textFittingWidth(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = QRect(0, 0, 1000, std::max(1, box->height()));
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins text = box->textMargins();
    // The box's own margin of 2 pixels on each side of the text, and the
    // room it keeps after the text for one pixel and the cursor.
    const int chrome = option.rect.width() - contents.width() + text.left() + text.right() + 2 * 2;
    const int cursor = box->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, box);
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(box->font()).horizontalAdvance(box->text())));
    return chrome + textWidth + 1 + std::max(1, cursor);
}

float fontSize(const QWidget *w)
{
    QVariant v = w->property("twFontSize");
    return v.isValid() ? v.toFloat() : static_cast<float>(w->font().pointSizeF());
}

void setFontSize(QWidget *w, float points)
{
    w->setProperty("twFontSize", points);
    QFont f = w->font();
    f.setPointSizeF(points > 0 ? points : 1);
    w->setFont(f);
}

QString arrayName(const QString &name, int index) { return QStringLiteral("%1(%2)").arg(name).arg(index); }

QWidget *control(QWidget *form, const QString &name, int index)
{
    return ownChild<QWidget>(*form, index < 0 ? name : arrayName(name, index));
}

namespace {

bool walkOwn(QObject &parent, const std::function<bool(QObject *)> &visit)
{
    for (QObject *o : parent.children()) {
        if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow() && w->windowType() != Qt::Popup)
            continue;
        if (visit(o) || walkOwn(*o, visit))
            return true;
    }
    return false;
}

} // namespace

void visitOwn(QObject &root, const std::function<bool(QObject *)> &visit) { walkOwn(root, visit); }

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
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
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

namespace {

constexpr const char *kWrittenText = "zemloWrittenText";

// Keeps on a box the text that the program wrote last: a change of text that
// the user did not make (setText clears the box's modified flag) is the
// program's.
void rememberWrittenText(QLineEdit *e)
{
    if (e->property("zemloWrittenWatch").toBool())
        return;
    e->setProperty("zemloWrittenWatch", true);
    if (!e->isModified())
        e->setProperty(kWrittenText, e->text());
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString &text) {
        if (!e->isModified())
            e->setProperty(kWrittenText, text);
    });
}

} // namespace

std::optional<QString> writtenText(const QWidget *w)
{
    const auto *e = qobject_cast<const QLineEdit *>(w);
    if (!e)
        return std::nullopt;
    if (!e->isModified())
        return e->text();
    const QVariant written = e->property(kWrittenText);
    if (written.isValid() && written.toString() == e->text())
        return e->text();
    return std::nullopt;
}

std::optional<std::string> writtenBoxText(const QWidget *w)
{
    const std::optional<QString> written = w ? writtenText(w) : std::nullopt;
    return written ? std::optional<std::string>(written->toStdString()) : std::nullopt;
}

bool refocusing() { return !refocusTarget.isNull(); }

bool hasGotFocus(const QWidget *w)
{
    auto *ev = w ? w->findChild<ControlEvents *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return ev && ev->gotFocus;
}

namespace {

class QuietFocus : public QObject {
public:
    QuietFocus(QWidget *area, std::function<QWidget *()> quiet) : QObject(area), quiet_(std::move(quiet))
    {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *area = static_cast<QWidget *>(parent());
        // A window being destroyed hides (its frames with it) from its base
        // class's destructor: no control of it is looked up then.
        if (watched != area || area->window()->property(kDestroying).toBool())
            return QObject::eventFilter(watched, event);
        // A window activated again (another window of the program closed, a
        // dialog ended) whose focus control has gone, hidden or disabled
        // while it was not active would give the focus to its first control
        // that takes the Tab, GotFocus and all: a question the user did not
        // ask for. It takes `quiet()` before the activation moves the focus.
        if (event->type() == QEvent::WindowActivate && area->isWindow()) {
            QWidget *has = area->focusWidget();
            if (!has || !has->isVisibleTo(area) || !has->isEnabled())
                if (QWidget *to = quiet_ ? quiet_() : nullptr; to && to->isVisibleTo(area) && to->isEnabled())
                    to->setFocus(Qt::OtherFocusReason);
            return QObject::eventFilter(watched, event);
        }
        if (event->spontaneous())
            return QObject::eventFilter(watched, event);
        auto inside = [area](const QWidget *w) { return w && (w == area || area->isAncestorOf(w)); };
        if (event->type() == QEvent::Show && !area->isWindow()) {
            QWidget *had = area->window()->focusWidget();
            before_ = inside(had) ? nullptr : had;
        } else if (event->type() == QEvent::Show) {
            // A window whose focus control is gone (or that never had one)
            // would give the focus to its first control when it is
            // activated, GotFocus and all.
            QWidget *has = area->focusWidget();
            if (!has || !has->isVisibleTo(area) || !has->isEnabled())
                if (QWidget *to = quiet_ ? quiet_() : nullptr)
                    to->setFocus(Qt::OtherFocusReason);
        } else if (event->type() == QEvent::Hide) {
            // Qt moves the focus on to the next control after the hide
            // event, unless it has left the area by then.
            QWidget *has = area->window()->focusWidget();
            if (!inside(has) || (area->isWindow() && !hasGotFocus(has)))
                return QObject::eventFilter(watched, event);
            auto takes = [&](const QWidget *w) {
                return w && w->isVisible() && w->isEnabled() && !inside(w) && !hasGotFocus(w);
            };
            QWidget *to = nullptr;
            if (area->isWindow()) {
                to = quiet_ ? quiet_() : nullptr;
            } else {
                to = before_.data();
                if (!takes(to))
                    to = quiet_ ? quiet_() : nullptr;
                if (!takes(to))
                    to = area->parentWidget();
            }
            if (to)
                to->setFocus(Qt::OtherFocusReason);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QWidget *()> quiet_;
    QPointer<QWidget> before_;
};

} // namespace

void keepFocusQuietOnHide(QWidget *area, std::function<QWidget *()> quiet)
{
    if (area)
        new QuietFocus(area, std::move(quiet));
}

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

void ControlEvents::handleFocusOut(QWidget *w, int reason)
{
    // Losing the focus to another window (a message box, a dialog) or to a
    // menu (a click on the menu bar, or Alt with a menu's letter) is no
    // LostFocus; neither is the bounce while a refused entry takes it back.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return;
    if (refocusing() || inLostFocus_)
        return;
    entered_ = false;
    if (!lostFocus)
        return;
    // The control a mouse press is moving the focus to, taken before the
    // handler runs: a message box it shows moves the focus to another window
    // and back, and the press is still on its way to that control.
    QWidget *pressTarget = reason == Qt::MouseFocusReason ? QApplication::focusWidget() : nullptr;
    inLostFocus_ = true;
    hasRefusedText_ = false;
    bool accepted = lostFocus();
    inLostFocus_ = false;
    if (accepted)
        return;
    if (hasRefusedText_)
        setControlText(w, refusedText_);
    else if (!keepTextOnRefusal)
        setControlText(w, savedText_);
    hasRefusedText_ = false;
    if (pressTarget && pressTarget != w)
        refusedPressTarget = pressTarget;
    QWidget *target = refusalFocus ? refusalFocus.data() : w;
    refocusTarget = target;
    target->setFocus(Qt::OtherFocusReason);
    refocusTarget = nullptr;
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
        entered_ = true;
        savedText_ = controlText(w);
        if (gotFocus)
            gotFocus();
        break;
    }
    case QEvent::FocusOut:
        // A window being destroyed (closed by the window manager while a
        // box had the focus) takes the focus from its boxes as it deletes
        // them: no LostFocus runs on a half-deleted window.
        if (!w->window()->property(kDestroying).toBool())
            handleFocusOut(w, static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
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
