/*
 * Lays out progress rows as text in fixed columns and passes the engine's messages, beeps and
 * yields on to the platform. Yields are thinned out first by a call count and then by the clock,
 * so a tight loop can yield often at little cost.
 */
#include "engine/engine_host.h"

#include "platform/numbers/numtext.h"

namespace zemlo::engine {

namespace {
// Pads the line with blanks up to a 1-based print column.
void tabTo(std::string &line, std::size_t column)
{
    // Column 13 needs 12 characters before it. Text already past the column gets one blank, so
    // that two fields never run together.
    if (line.size() < column - 1)
        line.append(column - 1 - line.size(), ' ');
    else if (line.size() > column - 1)
        line.push_back(' ');
}
} // namespace

std::string progressRowText(const ProgressRow &row)
{
    std::string line = " " + platform::printForm(row.blocks);
    tabTo(line, 13);
    line += row.startRow ? std::string("0") : platform::printForm(row.cycles);
    tabTo(line, 25);
    line += platform::formatNumber(row.size, "0.0#######");
    if (row.startRow) {
        tabTo(line, 42);
        if (row.showAspect)
            line += "   " + platform::printForm(row.aspect);
        return line;
    }
    tabTo(line, 43);
    if (row.showAspect)
        line += platform::formatNumber(row.aspect, "0.000");
    return line;
}

int PlatformEngineHost::messageBox(const std::string &text, platform::Buttons buttons, platform::Icon icon,
                                   const std::string &title, platform::DefaultButton defaultButton)
{
    return platform::messageBox(text, buttons, icon, title, defaultButton);
}

void PlatformEngineHost::beep() { platform::beep(); }

bool PlatformEngineHost::due()
{
    // Only one call in 256 goes on to read the clock.
    if ((calls_++ & 0xFFu) != 0)
        return false;
    const auto now = std::chrono::steady_clock::now();
    // Until a first pass has set last_, the interval is not tested.
    if (processed_ && now - last_ < interval_)
        return false;
    processed_ = true;
    last_ = now;
    return true;
}

void PlatformEngineHost::yield(model::RunState &)
{
    if (due())
        platform::processEvents();
}

} // namespace zemlo::engine
