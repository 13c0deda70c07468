/*
 * Shows a control's full text as a tool tip when the control is too narrow for it. An event filter
 * on the widget waits for the tool tip event, and only then is the text measured against the room
 * left for it, so later changes of text, font or size need no notice.
 */
#include "platform/gui/whole_text_tip.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace zemlo::platform::gui {

namespace {

QString textOf(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return {};
}

// The width a control leaves its text.
int roomOf(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        QStyleOptionFrame option;
        option.initFrom(e);
        option.rect = e->rect();
        option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
        const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
        const QMargins m = e->textMargins();
        // QLineEdit keeps a small horizontal margin inside its contents.
        return r.width() - m.left() - m.right() - 4;
    }
    // A negative indent, Qt's default, takes nothing off. With contents 100 wide, margin 2 and
    // indent 5, 100 - 4 - 5 leaves 91.
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->contentsRect().width() - 2 * l->margin() - l->indent() * (l->indent() > 0 ? 1 : 0);
    return w->width();
}

class WholeTextTip : public QObject {
public:
    explicit WholeTextTip(QWidget *w) : QObject(w) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!textIsCut(w))
            return false; // the control's own tip, if it has one
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), textOf(w).trimmed(), w);
        // Returning true ends the event here, so the widget's own tip does not replace this one.
        return true;
    }
};

} // namespace

bool textIsCut(const QWidget *w)
{
    const QString text = textOf(w);
    // Blank text never counts as cut, and text exactly as wide as the room still fits.
    return !text.trimmed().isEmpty() && w->fontMetrics().horizontalAdvance(text) > roomOf(w);
}

void showWholeTextWhenCut(QWidget *w)
{
    // The widget is the filter's parent and deletes it.
    if (w)
        w->installEventFilter(new WholeTextTip(w));
}

} // namespace zemlo::platform::gui
