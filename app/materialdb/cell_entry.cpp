/*
 * Turns the text of a grid cell into a number and reports refused entries, leaving the work to the
 * platform layer; the beep comes before the message.
 */
#include "materialdb/cell_entry.h"

#include "material/material_edit.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"


namespace zemlo::materialdb {

double entryNumber(const std::string &text) { return platform::entryValue(text); }

void reportEntry(const model::ProgramState &s, const std::string &text, const std::string &title)
{
    material::beepIfSet(s);
    platform::messageBox(text, platform::Buttons::OK, platform::Icon::Error, title);
}

} // namespace zemlo::materialdb
