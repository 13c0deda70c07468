#pragma once
// The about box: the program's icon, six text labels and OK. Modeless; its
// load event scales the labels and the button by the layout factors.
#include <QWidget>

class QLabel;
class QPushButton;

namespace zemlo::ui {

class Forms;

class FormAbout : public QWidget {
    Q_OBJECT
public:
    explicit FormAbout(Forms &forms, QWidget *parent = nullptr);
    // Makes the box visible and places it over the main window.
    void showAbout();
    QLabel *info(int i) const { return info_[i]; }
    QPushButton *okButton() const { return ok_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    Forms &forms_;
    QLabel *info_[6] = {};
    QPushButton *ok_ = nullptr;
};

} // namespace zemlo::ui
