#pragma once
#include <QMainWindow>

namespace zemlo::ui {

// The main window: it leads the user through the input as a sequence of frames.
class FormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FormMain(QWidget *parent = nullptr);
};

} // namespace zemlo::ui
