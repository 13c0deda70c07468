#pragma once
// The geometry view on the second window: the SecondWindow over form_show,
// its OK, Cancel and t/Ri list bound to the view's controller (also when the
// window is loaded again after its close box unloaded it), and the modal
// wait of the program.
#include "geometry/geometry_view.h"

#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace zemlo::ui {

class FormMain;
class FormShow;
class Forms;

class GeometryViewWindow : public geometry::SecondWindow {
public:
    GeometryViewWindow(Forms &forms, FormMain &main);
    ~GeometryViewWindow() override;

    geometry::GeometryView &view() { return *view_; }
    // Binds OK, Cancel and the t/Ri list of a form_show (every one made).
    void bind(FormShow &show);

    // The wait of a modal window: a local event loop until the window is
    // hidden. Tests give their own, which returns at once.
    std::function<void(QWidget &)> modalWait;

    void setBackColour(int colour) override;
    void setVisible(const std::string &control, bool visible) override;
    bool visible(const std::string &control) override;
    void setEnabled(const std::string &control, bool enabled) override;
    bool enabled(const std::string &control) override;
    void setCaption(const std::string &control, const std::string &caption) override;
    void setControlBackColour(const std::string &control, int colour) override;
    void setDefaultButton(const std::string &control) override;
    void placeControl(const std::string &control, float left, float top) override;
    void placeWindow(float left, float top, float width, float height) override;
    void setNormalState() override;
    bool shown() override;
    void hide() override;
    void showModal() override;
    void mainPlacement(float &left, float &top, float &width, float &height) override;
    void drawSketch(model::ProgramState &state) override;
    int listIndex() override;
    int listCount() override;
    void selectListQuietly(int index) override;
    void setBoxText(int box, const std::string &text) override;

private:
    Forms &forms_;
    FormMain &main_;
    std::unique_ptr<geometry::GeometryView> view_;
};

} // namespace zemlo::ui
