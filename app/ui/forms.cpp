#include "ui/forms.h"

#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QCoreApplication>

namespace zemlo::ui {

Forms::Forms(model::ProgramState &s) : state(s)
{
    endProgram = [] { QCoreApplication::exit(0); };
    main_ = new FormMain(*this);
}

Forms::~Forms()
{
    delete show_.data();
    delete about_.data();
    delete main_;
}

FormMain &Forms::main() { return *main_; }

FormShow &Forms::show()
{
    if (show_.isNull())
        show_ = new FormShow(*this, main_);
    return *show_;
}

FormAbout &Forms::about()
{
    if (about_.isNull())
        about_ = new FormAbout(*this, main_);
    return *about_;
}

} // namespace zemlo::ui
