#include "platform/gui/controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QWidget>

namespace zemlo::platform::gui {

QChar captionLetter(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == '&') {
            if (caption[i + 1] != '&')
                return caption[i + 1].toUpper();
            ++i;
        }
    return {};
}

namespace {

// A control that takes a typed character as text or as a choice.
bool takesTypedText(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const QTextEdit *>(o) ||
           qobject_cast<const QPlainTextEdit *>(o) || qobject_cast<const QAbstractSpinBox *>(o) ||
           qobject_cast<const QComboBox *>(o) || qobject_cast<const QAbstractItemView *>(o);
}

// The letter of Alt+letter, none for any other key sequence.
QChar altLetterOf(const QKeySequence &keys)
{
    if (keys.count() != 1)
        return {};
    const QKeyCombination k = keys[0];
    if (k.keyboardModifiers() != Qt::AltModifier)
        return {};
    const int code = static_cast<int>(k.key());
    if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9))
        return QChar(code).toUpper();
    return {};
}

// The one button shown and enabled on `window` whose caption names
// `letter`, or none (none there, or two that share it).
QAbstractButton *buttonOf(QWidget *window, QChar letter)
{
    QAbstractButton *found = nullptr;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->window() != window || !b->isVisible() || !b->isEnabled() || captionLetter(b->text()) != letter)
            continue;
        if (found)
            return nullptr;
        found = b;
    }
    return found;
}

// A menu bar keeps the Alt+letter of every title it holds, shown or not:
// true when the shortcut's letter names no title that is shown and enabled
// (a hidden menu of the window), so that the letter opens nothing the user
// cannot see, takes no focus from the box being edited and types nothing.
bool namesNoShownTitle(const QMenuBar *bar, const QShortcutEvent &event)
{
    const QChar letter = altLetterOf(event.key());
    if (letter.isNull())
        return false;
    bool named = false;
    for (const QAction *title : bar->actions()) {
        if (captionLetter(title->text()) != letter)
            continue;
        if (title->isVisible() && title->isEnabled())
            return false;
        named = true;
    }
    return named;
}

// The one title shown and enabled whose letter is the shortcut's where a
// title hidden or disabled has it too, else none. The bar keeps the hidden
// title's letter: the letter is ambiguous, and Qt would give every second
// press to the hidden title, which opens nothing and leaves the bar holding
// the keyboard with nothing lit.
QAction *shownTitleBesideHidden(const QMenuBar *bar, const QShortcutEvent &event)
{
    const QChar letter = altLetterOf(event.key());
    if (letter.isNull())
        return nullptr;
    QAction *shown = nullptr;
    bool hidden = false;
    for (QAction *title : bar->actions()) {
        if (captionLetter(title->text()) != letter)
            continue;
        if (!title->isVisible() || !title->isEnabled())
            hidden = true;
        else if (shown)
            return nullptr; // two shown titles share it: Qt takes turns, as it does
        else
            shown = title;
    }
    return hidden ? shown : nullptr;
}

// The bar answers `event` (the letter of `title` and of a hidden title) as
// it answers a title's letter: it takes the keyboard and opens the title Qt
// chose. Where that is the hidden one, `title`'s menu opens in its place,
// with its first item lit, as a letter opens it.
void openTitle(QMenuBar *bar, QAction *title, QEvent *event)
{
    static_cast<QObject *>(bar)->event(event);
    if (bar->activeAction() == title)
        return;
    bar->setActiveAction(title);
    QMenu *menu = title->menu();
    if (!menu || !menu->isVisible() || menu->activeAction())
        return;
    for (QAction *item : menu->actions())
        if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
            menu->setActiveAction(item);
            return;
        }
}

// A button pressed by its letter clicks at once. Qt shows it pressed for a
// moment first and clicks only then: the keys typed meanwhile would reach
// the window still up (a frame or a box the click closes) instead of the one
// the click leads to.
void pressNow(QAbstractButton *button)
{
    if (button->isVisible() && button->isEnabled())
        button->click();
}

// Watches each button, after every filter of the application (a frame's
// rule for the letters of the controls it covers, the entry taken first):
// the button's own Alt+letter clicks it at once (see pressNow()).
class ButtonLetter : public QObject {
public:
    static constexpr const char *kName = "zemloButtonLetter";
    explicit ButtonLetter(QAbstractButton *button) : QObject(button)
    {
        setObjectName(kName);
        button->installEventFilter(this);
    }

    static void watch(QObject *o)
    {
        auto *button = qobject_cast<QAbstractButton *>(o);
        if (button && !button->findChild<ButtonLetter *>(kName, Qt::FindDirectChildrenOnly))
            new ButtonLetter(button);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Two controls that share the letter: Qt moves the focus between
        // them, as it does.
        if (watched != parent() || event->type() != QEvent::Shortcut ||
            static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return QObject::eventFilter(watched, event);
        pressNow(static_cast<QAbstractButton *>(watched));
        return true;
    }
};

// A message box answers the letter of a button typed without Alt (y, n)
// as that button's Alt+letter; true when `key` named one, clicked at once.
bool boxLetter(QMessageBox *box, const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const int code = key.key();
    if (!((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9)))
        return false;
    for (QAbstractButton *b : box->buttons()) {
        const QKeySequence letter = b->shortcut();
        if (!letter.isEmpty() && letter[0].key() == code) {
            pressNow(b);
            return true;
        }
    }
    return false;
}

// See answerAltLetters().
class AltLetters : public QObject {
public:
    explicit AltLetters(QObject *parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        for (QWidget *w : QApplication::allWidgets())
            ButtonLetter::watch(w);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Polish)
            ButtonLetter::watch(watched);
        if (event->type() == QEvent::KeyPress)
            if (auto *box = qobject_cast<QMessageBox *>(watched);
                box && boxLetter(box, *static_cast<QKeyEvent *>(event)))
                return true;
        if (event->type() == QEvent::KeyPress && takesTypedText(watched)) {
            // Alt with a letter that no control or menu of the window took:
            // it names nothing, and types nothing either.
            auto *ke = static_cast<QKeyEvent *>(event);
            const Qt::KeyboardModifiers m = ke->modifiers() & ~Qt::KeypadModifier;
            if ((m & Qt::AltModifier) && !(m & (Qt::ControlModifier | Qt::MetaModifier)) && !ke->text().isEmpty() &&
                ke->text().at(0).isPrint())
                return true;
        }
        if (event->type() == QEvent::Shortcut) {
            // A letter that a frame's button shares with a title of the
            // menu bar beside it: Qt would take turns, the first press only
            // moving the focus to the button. While the button shows, it
            // takes the letter, the menu title none.
            auto *se = static_cast<QShortcutEvent *>(event);
            QWidget *window = static_cast<QWidget *>(watched)->window();
            const QChar letter = altLetterOf(se->key());
            auto *bar = qobject_cast<QMenuBar *>(watched);
            const bool hiddenTitle = bar && namesNoShownTitle(bar, *se);
            // A shown title whose letter a hidden title shares: the letter
            // opens the shown one at every press.
            auto titleOrOn = [&] {
                if (QAction *title = bar ? shownTitleBesideHidden(bar, *se) : nullptr) {
                    openTitle(bar, title, event);
                    return true;
                }
                return hiddenTitle || QObject::eventFilter(watched, event);
            };
            if (!se->isAmbiguous() || letter.isNull() || !window || !window->isVisible() ||
                !window->findChild<QMenuBar *>())
                return titleOrOn();
            QAbstractButton *button = buttonOf(window, letter);
            if (!button)
                return titleOrOn();
            // The entry being edited is taken first, as for the button's
            // own Alt+letter; a refused one keeps its box and its message.
            if (commitEntry(button))
                pressNow(button);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void answerAltLetters()
{
    static QPointer<AltLetters> filter;
    if (!filter && qApp)
        filter = new AltLetters(qApp);
}

} // namespace zemlo::platform::gui
