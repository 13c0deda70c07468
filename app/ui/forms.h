#pragma once
// The program's three windows and the state they show. A window is loaded
// the first time it is referred to (its load event runs then); closing it
// with its close box unloads it, and the next reference loads a fresh one.
#include "model/state.h"
#include "platform/gui/program_windows.h"
#include "ui/form_show.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace zemlo::ui {

class FormMain;
class FormShow;
class FormAbout;

class Forms : public platform::gui::ProgramWindows {
public:
    explicit Forms(model::ProgramState &state);
    ~Forms();
    FormMain &main();
    // Refers to the window, loading it when it is not loaded.
    FormShow &show();
    FormAbout &about();
    bool showLoaded() const override;
    QMainWindow &mainWindow() override;
    QMainWindow &showWindow() override;
    bool aboutLoaded() const;
    // Marks a window that its close box has unloaded (it is deleted later).
    static void markUnloaded(QWidget *window);

    // Ends the program (the main window's unload); tests replace it.
    std::function<void()> endProgram;

private:
    FormMain *main_ = nullptr;
    QPointer<FormShow> show_;
    QPointer<FormAbout> about_;
};

} // namespace zemlo::ui
