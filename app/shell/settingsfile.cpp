#include "shell/settingsfile.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/files/textfile.h"

#include <cmath>

namespace zemlo::shell {

using model::ProgramState;

std::string settingsFilePath(const model::DataPaths &paths)
{
    return platform::pathInFolder(paths.workFolder, kSettingsFileName);
}

namespace {

void printSettings(platform::PrintWriter &out, const ProgramState &s)
{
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
        if (tip > -0.5 && tip < 1.5)
            s.uiState.toolTipMode = platform::toInt16(tip);
        in.inputSingle(); // reserved
    } catch (const platform::RuntimeError &) {
        s.units.lengthFactor = 1.0f;
    }
}

void readSettings(ProgramState &s)
{
    std::string text;
    try {
        text = platform::readFileText(settingsFilePath(s.dataPaths), platform::kSettingsFile);
    } catch (const platform::RuntimeError &e) {
        s.units.lengthFactor = 1.0f;
        // No settings file is the usual first start; one that is there but
        // is no file to read is named, and the defaults go on.
        const platform::ErrorCode code = e.code();
        if (code == platform::ErrorCode::BadFileMode || code == platform::ErrorCode::PathFileAccessError)
            platform::messageBox("The settings could not be read; the defaults are used.\n" +
                                     platform::fileErrorText(e, settingsFilePath(s.dataPaths)),
                                 platform::Buttons::OK, platform::Icon::Warning, " Settings");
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
    } catch (const platform::RuntimeError &e) {
        platform::messageBox("The settings could not be saved to " + path + ":\n" +
                                 platform::errorTextWithoutPath(e, path),
                             platform::Buttons::OK, platform::Icon::Warning, " Save Settings");
        return false;
    }
}

} // namespace zemlo::shell
