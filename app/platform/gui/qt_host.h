#pragma once
// The desktop host of the program over Qt: message boxes, common dialogs,
// the event pump and the screen. main() installs one for the whole run.
#include "platform/files/host.h"

#include <QString>

class QWidget;

namespace zemlo::platform::gui {

class QtHost : public Host {
public:
    // `parent` (may be null) owns the modal dialogs.
    explicit QtHost(QWidget *parent = nullptr) : parent_(parent) {}
    void setParentWidget(QWidget *parent) { parent_ = parent; }

    int messageBox(const std::string &text, Buttons buttons, Icon icon, const std::string &title,
                   DefaultButton defaultButton = DefaultButton::First) override;
    void beep() override;
    void processEvents() override;
    std::string openFileDialog(const FileDialogRequest &request) override;
    std::string saveFileDialog(const FileDialogRequest &request) override;
    ColourChoice chooseColour(int initialColour) override;
    PrintSetup printSetup() override;
    void showHelp(const std::string &helpFile, int command) override;
    double screenWidthTwips() override;
    double screenHeightTwips() override;
    int displayColourCount() override;

private:
    QWidget *parent_;
};

// "Text (*.txt)|*.txt|All files (*.*)|*.*" -> "Text (*.txt);;All files (*.*)".
QString qtFilter(const std::string &filter);
// The extension of a dialog's name filter: "Job Files (*.prs)" -> "prs";
// "" for "*.*", "*" or a filter without a pattern.
QString filterExtension(const QString &nameFilter);
// `path` with ".extension" added when its file name has no extension.
QString withExtension(const QString &path, const QString &extension);
// Twips per screen pixel of the primary screen (15 at 96 dpi).
double twipsPerPixel();

} // namespace zemlo::platform::gui
