#pragma once
// A user's answer to a real message box: its title and text are kept, and
// its default button (else its first) is pressed.
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace zemlo::testing {

// Answers `modal` when it is a shown message box; false when it is not one.
inline bool answerMessageBox(QWidget *modal, QStringList &titles, QStringList &texts)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box || !box->isVisible())
        return false;
    titles << box->windowTitle();
    texts << box->text();
    QAbstractButton *b = box->defaultButton();
    (b != nullptr ? b : box->buttons().front())->click();
    return true;
}

} // namespace zemlo::testing
