#pragma once
// The Miscellanea panel on the main window: frm_DBox "Miscellanea" with its
// picture box pic_DBox and every label and box of the panel, bound to the
// panel model and its entries. The model is the truth: every change of it
// is shown on the widgets (MiscellaneaPanel::onChanged).
#include "mainwindow/main_window_model.h"
#include "mainwindow/miscellanea.h"
#include "problem/miscellanea_entries.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QGroupBox;
class QLabel;
class QWidget;

namespace zemlo::platform::gui {
class PictureBox;
class PopupMenu;
}

namespace zemlo::problem::gui {

class MiscellaneaFrame : public QObject {
    Q_OBJECT
public:
    // `client` holds the placeholders frm_DBox, pic_DBox, the boxes, the two
    // tags and Result; the frame completes them and adds the labels.
    // `window` gives the client area's size in twips. The entries switch the
    // menus through the main-window model, and what the routines write to
    // that model about a control of the panel goes to the panel's model.
    MiscellaneaFrame(QWidget *client, model::ProgramState &state, mainwindow::MiscellaneaPanel &panel,
                     std::function<mainwindow::PanelWindow()> window, mainwindow::MainWindowModel &windowModel);
    ~MiscellaneaFrame() override;

    // RefreshMiscellanea for the window's size; clears the picture box.
    void refresh();
    // Shows the model on the widgets.
    void show();
    // The boxes take the widths the layout scaling gave their widgets: the
    // pane places what follows a box (its distribution tag) after the width
    // the box has on the screen.
    void adoptScaledWidths();

    QWidget *widget(const std::string &name) const;
    QGroupBox *frame() const { return frame_; }
    platform::gui::PictureBox *picture() const { return picture_; }
    platform::gui::PopupMenu &popDisp() const { return *popDisp_; }
    MiscellaneaEntries &entries() { return entries_; }

private:
    void build(QWidget *client);
    void bind();
    void bridge();
    void moveFocus(const std::string &name);
    float measure(const mainwindow::PanelControl &label, const std::string &caption);

    model::ProgramState &s_;
    mainwindow::MiscellaneaPanel &p_;
    std::function<mainwindow::PanelWindow()> window_;
    mainwindow::MainWindowModel &windowModel_;
    std::function<void(const std::string &, mainwindow::ControlProperty)> mirror_;
    MiscellaneaEntries entries_;
    QGroupBox *frame_ = nullptr;
    platform::gui::PictureBox *picture_ = nullptr;
    platform::gui::PopupMenu *popDisp_ = nullptr;
    std::map<std::string, QPointer<QWidget>> widgets_;
    // The sizes last taken from the model: a size that the model keeps
    // stays as the layout scaling may have set it.
    std::map<std::string, std::pair<float, float>> shownSize_;
    std::unique_ptr<QLabel> probe_;
};

} // namespace zemlo::problem::gui
