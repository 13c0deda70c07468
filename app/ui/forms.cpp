/*
 * Builds the windows on demand: a request through show() or about() makes a new one when none
 * exists or the last one carries the "unloaded" property. The main window is built at once, and
 * its bindings are handed to every new FormShow.
 */
#include "ui/forms.h"

#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/main_window_bindings.h"

#include <QCoreApplication>

namespace zemlo::ui {

Forms::Forms(model::ProgramState &s) : ProgramWindows(s)
{
    endProgram = [] { QCoreApplication::exit(0); };
    main_ = new FormMain(*this, mainWindowBindings(*this));
}

Forms::~Forms()
{
    delete show_.data();
    delete about_.data();
    delete main_;
}

namespace {

bool loaded(const QWidget *w) { return w && !w->property("unloaded").toBool(); }

} // namespace

void Forms::markUnloaded(QWidget *window) { window->setProperty("unloaded", true); }

bool Forms::showLoaded() const { return loaded(show_.data()); }
bool Forms::aboutLoaded() const { return loaded(about_.data()); }

FormMain &Forms::main() { return *main_; }
QMainWindow &Forms::mainWindow() { return main(); }
QMainWindow &Forms::showWindow() { return show(); }

FormShow &Forms::show()
{
    if (!showLoaded()) {
        // The unloaded window may still be handling its own close event, so its deletion waits for
        // the event loop.
        if (show_)
            show_->deleteLater();
        const MainWindowBindings &bindings = main_->bindings();
        show_ = new FormShow(*this, bindings.show, main_);
        // Runs after show_ is set, so a callback that calls show() gets this window instead of
        // building another.
        if (bindings.showCreated)
            bindings.showCreated(*show_);
    }
    return *show_;
}

FormAbout &Forms::about()
{
    if (!aboutLoaded())
        about_ = new FormAbout(*this, main_);
    return *about_;
}

} // namespace zemlo::ui
