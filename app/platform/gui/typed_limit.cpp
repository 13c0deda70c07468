#include "platform/gui/controls.h"

#include <QLineEdit>
#include <QValidator>

namespace zemlo::platform::gui {

namespace {

// The box's own maximum length would cut a text the program writes into it
// (a job's subject longer than the box takes). This limit judges only the
// user's edits: an edit is refused when it leaves the text longer than the
// limit and longer than it was before the edit. A text the program wrote
// leaves the box unmodified and is taken as it is.
class TypedLimit : public QValidator {
public:
    TypedLimit(QLineEdit *box, int characters) : QValidator(box), box_(box), limit_(characters)
    {
        setObjectName("zemloTypedLimit");
        before_ = box->text().size();
        // Told after the check of the edit that made it: the length before the next.
        // A text the program writes shows from its start (a long name scrolled
        // to its end would hide what it begins with).
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
            before_ = text.size();
            if (!box_->isModified())
                box_->setCursorPosition(0);
        });
    }
    int limit() const { return limit_; }

    State validate(QString &input, int &) const override
    {
        if (input.size() <= limit_ || input.size() <= before_ || !box_->isModified())
            return Acceptable;
        return Invalid;
    }

private:
    QLineEdit *box_;
    int limit_;
    qsizetype before_ = 0;
};

TypedLimit *limitOf(const QLineEdit *box)
{
    return box ? box->findChild<TypedLimit *>("zemloTypedLimit", Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void setTypedLimit(QLineEdit *box, int characters)
{
    delete limitOf(box);
    box->setValidator(characters > 0 ? new TypedLimit(box, characters) : nullptr);
}

int typedLimit(const QLineEdit *box)
{
    const TypedLimit *limit = limitOf(box);
    return limit ? limit->limit() : 0;
}

} // namespace zemlo::platform::gui
