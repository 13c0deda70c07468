#pragma once
// A program's windows on a scripted desktop (no dialog ever waits), for the
// window tests and the window benchmarks.
#include "model/state.h"
#include "platform/files/host.h"
#include "ui/form_main.h"
#include "ui/forms.h"

#include <memory>

namespace zemlo::ui::testing {

struct Program {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    std::unique_ptr<Forms> forms;
    int ended = 0;

    // A screen in pixels at 15 twips per pixel.
    explicit Program(int screenWidthPixels = 800, int screenHeightPixels = 600)
    {
        desktop.screenWidth = screenWidthPixels * 15.0;
        desktop.screenHeight = screenHeightPixels * 15.0;
        forms = std::make_unique<Forms>(state);
        forms->endProgram = [this] { ++ended; };
    }
};

// The main window loaded on a 1280 x 1024 screen (window tests and benchmarks).
struct LoadedMainWindow : Program {
    FormMain &main;
    LoadedMainWindow() : Program(1280, 1024), main(forms->main()) { main.load(); }
};

} // namespace zemlo::ui::testing
