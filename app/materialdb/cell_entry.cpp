#include "materialdb/cell_entry.h"

#include "material/material_edit.h"
#include "platform/errors.h"
#include "platform/host.h"
#include "platform/numtext.h"

#include <limits>

namespace zemlo::materialdb {

double entryNumber(const std::string &text)
{
    try {
        return platform::val(text);
    } catch (const platform::RuntimeError &) {
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        const bool negative = first != std::string::npos && text[first] == '-';
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
}

void reportEntry(const model::ProgramState &s, const std::string &text, const std::string &title)
{
    material::beepIfSet(s);
    platform::messageBox(text, platform::Buttons::OK, platform::Icon::Error, title);
}

} // namespace zemlo::materialdb
