#pragma once
// The one door through which a life computation talks to the user: message
// boxes, the beep, the progress panel (caption, table row, K/Kc bar), the
// check mark of the a-N file menu item, and yielding to the user interface so
// that the Pause and Break buttons can be pressed while the loop runs.
//
// The window implements it on top of its progress panel; PlatformEngineHost
// implements it on the platform host alone (message boxes and events, no
// panel); tests implement it with scripted answers and a recorder.
#include "model/analysis.h"
#include "platform/files/host.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace zemlo::engine {

// One row of the progress table: block, cycle within the run or block, crack
// size in display units and, for cracks with an aspect ratio, a/c.
struct ProgressRow {
    std::int32_t blocks = 0;
    double cycles = 0.0;
    double size = 0.0;      // crack size times the length unit factor
    bool showAspect = false;
    double aspect = 0.0;
    bool startRow = false;  // the row of the initial crack, printed at the start
};

// The row as the progress table prints it: " " and the block count, the cycle
// count from column 13, the crack size formatted "0.0#######" from column 25
// and, when shown, the aspect ratio formatted "0.000" from column 43. The
// start row prints the text "0" as its cycle count, tabs to column 42 and
// prints the aspect ratio as a number after three blanks.
std::string progressRowText(const ProgressRow &row);

class EngineHost {
public:
    virtual ~EngineHost() = default;

    virtual int messageBox(const std::string &text, platform::Buttons buttons, platform::Icon icon,
                           const std::string &title,
                           platform::DefaultButton defaultButton = platform::DefaultButton::First) = 0;
    virtual void beep() = 0;

    // Called at every yield point of a run. The host decides how often it
    // really lets the desktop handle its events (by elapsed time, say); while
    // it does, the Pause and Break buttons set runState.paused and
    // runState.breakRequested, which the loop reads right after the call.
    virtual void yield(model::RunState &runState) = 0;

    // Progress panel: caption of the column heads, and the table, which shows
    // one row at a time (each row replaces the previous one).
    virtual void progressCaption(const std::string &caption) = 0;
    virtual void progressRow(const ProgressRow &row) = 0;

    // K/Kc bar: the width of its picture, clearing it, and a filled bar from
    // the left edge to x (in the picture's width units) over its height.
    virtual double kcBarWidth() = 0;
    virtual void kcBarClear() = 0;
    virtual void kcBarFill(double x) = 0;

    // The check mark of the menu item that writes the a-N file.
    virtual void writeAnChecked(bool checked) = 0;
};

// A host without a progress panel: message boxes, the beep and event
// processing go to the platform host; events are processed at most every
// `interval` so that a yield costs next to nothing.
class PlatformEngineHost : public EngineHost {
public:
    explicit PlatformEngineHost(std::chrono::milliseconds interval = std::chrono::milliseconds(50))
        : interval_(interval)
    {
    }

    int messageBox(const std::string &text, platform::Buttons buttons, platform::Icon icon, const std::string &title,
                   platform::DefaultButton defaultButton = platform::DefaultButton::First) override;
    void beep() override;
    void yield(model::RunState &runState) override;
    void progressCaption(const std::string &) override {}
    void progressRow(const ProgressRow &) override {}
    double kcBarWidth() override { return 0.0; }
    void kcBarClear() override {}
    void kcBarFill(double) override {}
    void writeAnChecked(bool) override {}

protected:
    // True at the first call and when the interval has passed since events
    // were last processed; the clock is read only every 256 calls.
    bool due();

private:
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point last_{};
    std::uint32_t calls_ = 0;
    bool processed_ = false;
};

} // namespace zemlo::engine
