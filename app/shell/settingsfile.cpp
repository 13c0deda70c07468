/*
 * Turns part of the program state into one line of numbers and back. Saving and settingsLine()
 * share printSettings(), and readSettingsText() takes the items in the same order, since the text
 * holds no names: a change of order on one side needs the same change on the other. The path comes
 * from the state's own data paths, so the folders have to be set before a read. A failed read
 * leaves a length factor of 1; a failed write ends in a message and false.
 */
#include "shell/settingsfile.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/files/textfile.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <system_error>

namespace zemlo::shell {

using model::ProgramState;

std::string settingsFilePath(const model::DataPaths &paths)
{
    return platform::pathInFolder(paths.workFolder, kSettingsFileName);
}

namespace {

void printSettings(platform::PrintWriter &out, const ProgramState &s)
{
    // The fraction is cut off, so a factor of 1 is written as 1 and one between 0 and 1 as 0: the
    // line tells the unit systems apart but does not keep the factor itself.
    out.print(static_cast<float>(platform::fixPart(s.units.lengthFactor)));
    out.print(s.colours.geometry);
    out.print(s.colours.material);
    out.print(s.colours.loading);
    out.print(s.colours.miscellanea);
    out.print(s.colours.diagrams);
    out.print(s.uiState.toolTipMode);
    out.print(std::int16_t{0});
    out.endLine();
}

// The item is taken from the text even when its value is refused, so the next item stays in step.
// The range is tested on the double, before toInt32() sees it.
void readColour(platform::ListReader &in, std::int32_t &colour)
{
    const double v = in.inputNumber();
    if (v >= 0.0 && v <= kMaxColour) {
        const std::int32_t c = platform::toInt32(v);
        if (c <= kMaxColour)
            colour = c;
    }
}

} // namespace

std::string settingsLine(const ProgramState &s)
{
    platform::PrintWriter out;
    printSettings(out, s);
    return out.text();
}

void readSettingsText(const std::string &text, ProgramState &s)
{
    platform::ListReader in(text);
    try {
        s.units.lengthFactor = in.inputSingle();
        readColour(in, s.colours.geometry);
        readColour(in, s.colours.material);
        readColour(in, s.colours.loading);
        readColour(in, s.colours.miscellanea);
        readColour(in, s.colours.diagrams);
        const double tip = in.inputNumber();
        // What lies between the limits becomes 0 or 1 (1.4 gives 1); a 2 is passed over.
        if (tip > -0.5 && tip < 1.5)
            s.uiState.toolTipMode = platform::toInt16(tip);
        // Read though dropped: a line that ends before this item counts as failed.
        in.inputSingle(); // reserved
    } catch (const platform::RuntimeError &) {
        // Replaces a length factor that may already have been read; colours read so far stay.
        s.units.lengthFactor = 1.0f;
    }
}

void readSettings(ProgramState &s)
{
    const std::string path = settingsFilePath(s.dataPaths);
    const auto tell = [&path](const std::string &reason) {
        platform::messageBox("The settings could not be read; the defaults are used.\n" + reason + "\n" + path,
                             platform::Buttons::OK, platform::Icon::Warning, " Settings");
    };
    std::string text;
    try {
        text = platform::readFileText(path, platform::kSettingsFile);
    } catch (const platform::RuntimeError &e) {
        s.units.lengthFactor = 1.0f;
        // No settings file is the usual first start; one that is there but
        // cannot be read (no file to read, no permission to read it, a loop
        // of links) is named with the cause, and the defaults go on.
        std::error_code missing;
        // symlink_status() does not follow links, so a link with a lost target still counts as
        // present and is reported.
        if (std::filesystem::symlink_status(path, missing).type() != std::filesystem::file_type::not_found)
            tell(platform::fileErrorReason(e, path));
        return;
    } catch (const std::exception &e) {
        s.units.lengthFactor = 1.0f;
        tell(platform::errorTextWithoutPath(e, path));
        return;
    }
    readSettingsText(text, s);
}

bool writeSettings(const ProgramState &s)
{
    const std::string path = settingsFilePath(s.dataPaths);
    try {
        platform::PrintWriter out(path);
        printSettings(out, s);
        out.commit();
        return true;
    } catch (const std::exception &e) {
        // Whatever stopped the save ends here, in a message.
        platform::messageBox("The settings could not be saved to " + path + ":\n" +
                                 platform::errorTextWithoutPath(e, path),
                             platform::Buttons::OK, platform::Icon::Warning, " Save Settings");
        return false;
    }
}

} // namespace zemlo::shell
