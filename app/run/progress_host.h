#pragma once
// The engine host of the main window: messages, the beep and event
// processing through the platform host (events handled by elapsed time), and
// the progress display of the Miscellanea panel drawn on its surfaces: the
// caption of the column heads, the table of one row and the K/Kc bar.
//
// The desktop shows the table and the bar only when it handles its events,
// so the host draws the latest row and bar then (and when asked to), not at
// every step of the loop.
#include "engine/engine_host.h"
#include "platform/drawing/surface.h"

#include <functional>
#include <optional>
#include <string>

namespace zemlo::run {

struct ProgressPanelSurfaces {
    platform::DrawSurface *table = nullptr; // pic_CRshow(0)
    platform::DrawSurface *bar = nullptr;   // pic_CRshow(1)
    std::function<void(const std::string &)> caption; // CRshow
    std::function<void(bool)> writeAnChecked;          // mnu_aN_write(0)
};

class PanelEngineHost : public engine::PlatformEngineHost {
public:
    explicit PanelEngineHost(ProgressPanelSurfaces panel,
                             std::chrono::milliseconds interval = std::chrono::milliseconds(50))
        : engine::PlatformEngineHost(interval), panel_(std::move(panel))
    {
    }

    void progressCaption(const std::string &caption) override;
    // The table is cleared and the row printed at its top-left corner.
    void progressRow(const engine::ProgressRow &row) override;
    // The bar's width in its own scale; cleared with a solid fill; filled in
    // colour 0 from the left edge to x over the picture's height.
    double kcBarWidth() override;
    void kcBarClear() override;
    void kcBarFill(double x) override;
    void writeAnChecked(bool checked) override;
    // Draws what is pending and, when the interval has passed, lets the
    // desktop handle its events.
    void yield(model::RunState &runState) override;
    // Draws the latest row and bar on their surfaces.
    void flush();
    // Clears the table and the bar, and drops what is pending: a new run's
    // panel shows nothing of the run before it.
    void clearPanel();

private:
    ProgressPanelSurfaces panel_;
    std::optional<engine::ProgressRow> row_;
    bool barCleared_ = false;
    std::optional<double> barFill_;
};

} // namespace zemlo::run
