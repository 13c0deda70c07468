#include "platform/gui/whole_rows.h"

#include "platform/gui/controls.h"

#include <QEvent>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace zemlo::platform::gui {

namespace {

class WholeRows : public QObject {
public:
    explicit WholeRows(QListWidget *list) : QObject(list), list_(list)
    {
        setObjectName("wholeRows");
        list->installEventFilter(this);
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, [this] { later(); });
        connect(list->model(), &QAbstractItemModel::modelReset, this, [this] { later(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (watched == list_ && (t == QEvent::Resize || t == QEvent::FontChange || t == QEvent::Show))
            later();
        return false;
    }

private:
    // Once the list has laid out its viewport and scroll bars.
    void later()
    {
        if (!pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] { fit(); });
        }
    }
    void fit()
    {
        pending_ = false;
        QListWidget *l = list_;
        if (!l || l->count() == 0)
            return;
        const int row = l->sizeHintForRow(0) + 2 * l->spacing();
        const int shown = l->viewport()->height();
        if (row <= 0 || shown < row)
            return;
        // The height kept in twips is the one the list now has, as the old
        // list box's Height read after it had kept to whole rows.
        const int cut = shown % row;
        if (cut > 0)
            setTwHeight(l, static_cast<float>((l->height() - cut) * designTwipsPerPixel));
    }

    QPointer<QListWidget> list_;
    bool pending_ = false;
};

} // namespace

void showWholeRows(QListWidget *list)
{
    if (list && !list->findChild<QObject *>("wholeRows", Qt::FindDirectChildrenOnly))
        new WholeRows(list);
}

} // namespace zemlo::platform::gui
