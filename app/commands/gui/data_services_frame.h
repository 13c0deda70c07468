#pragma once
// The Data Services frame of the main window bound to its controller: the
// option buttons of the Action and Type frames, the drive and folder lists
// of the Path frame, the three buttons and the three Analysis menu items.
#include "commands/data_services.h"

#include <QObject>
#include <memory>

class QComboBox;
class QListWidget;

namespace zemlo::mainwindow::gui {
class MainWindowContext;
}

namespace zemlo::commands::gui {

class DataServicesFrame : public QObject {
public:
    DataServicesFrame(mainwindow::gui::MainWindowContext &main, model::ProgramState &state);
    ~DataServicesFrame() override;

    DataServices &services() { return *services_; }

    // The folder list shows a folder: the folder itself, "..", then its subfolders.
    void showFolder(const std::string &folder);

private:
    void build();
    void bind();
    void placeInnerFrames();
    mainwindow::gui::MainWindowContext &main_;
    model::ProgramState &s_;
    std::unique_ptr<DataServices> services_;
    QComboBox *drive_ = nullptr;
    QListWidget *dir_ = nullptr;
};

} // namespace zemlo::commands::gui
