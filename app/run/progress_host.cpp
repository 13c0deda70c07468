/*
 * Holds progress drawing back until the desktop can show it. The engine's row and bar calls only
 * store the newest values; yield() draws them once the interval is due, and flush() draws them on
 * demand. Captions and the menu mark are passed on at once.
 */
#include "run/progress_host.h"

#include "platform/files/host.h"

namespace zemlo::run {

void PanelEngineHost::progressCaption(const std::string &caption)
{
    if (panel_.caption)
        panel_.caption(caption);
}

void PanelEngineHost::progressRow(const engine::ProgressRow &row) { row_ = row; }

double PanelEngineHost::kcBarWidth() { return panel_.bar ? panel_.bar->scaleWidth() : 0.0; }

void PanelEngineHost::kcBarClear()
{
    barCleared_ = true;
    // The clear would wipe an earlier fill, so that is dropped; flush() draws the clear first,
    // then any later fill.
    barFill_.reset();
}

void PanelEngineHost::kcBarFill(double x) { barFill_ = x; }

void PanelEngineHost::yield(model::RunState &)
{
    if (!due())
        return;
    flush();
    platform::processEvents();
}

void PanelEngineHost::flush()
{
    if (row_ && panel_.table) {
        panel_.table->clear();
        panel_.table->print(engine::progressRowText(*row_));
    }
    // Forgotten once handled, so a second flush() without new values draws nothing.
    row_.reset();
    if ((barCleared_ || barFill_) && panel_.bar) {
        platform::DrawSurface &bar = *panel_.bar;
        if (barCleared_) {
            bar.fillStyle = platform::FillStyle::Solid;
            bar.clear();
        }
        if (barFill_) {
            const double left = bar.scaleLeft(), top = bar.scaleTop();
            bar.box(left, top, left + *barFill_, top + bar.scaleHeight(), 0, true);
        }
    }
    barCleared_ = false;
    barFill_.reset();
}

void PanelEngineHost::clearPanel()
{
    row_.reset();
    barFill_.reset();
    barCleared_ = false;
    if (panel_.table)
        panel_.table->clear();
    if (panel_.bar) {
        panel_.bar->fillStyle = platform::FillStyle::Solid;
        panel_.bar->clear();
    }
}

void PanelEngineHost::writeAnChecked(bool checked)
{
    if (panel_.writeAnChecked)
        panel_.writeAnChecked(checked);
}

} // namespace zemlo::run
