/*
 * Passes an engine's progress reports on to a panel's caption, table, bar and check callbacks, and
 * drops a report whose target the panel lacks.
 */
#include "problem/progress_host.h"

namespace zemlo::problem {

void PanelEngineHost::progressCaption(const std::string &caption)
{
    if (panel_.caption)
        panel_.caption(caption);
}

void PanelEngineHost::progressRow(const engine::ProgressRow &row)
{
    if (!panel_.table)
        return;
    panel_.table->clear();
    panel_.table->print(engine::progressRowText(row));
}

double PanelEngineHost::kcBarWidth() { return panel_.bar ? panel_.bar->scaleWidth() : 0.0; }

void PanelEngineHost::kcBarClear()
{
    if (!panel_.bar)
        return;
    panel_.bar->fillStyle = platform::FillStyle::Solid;
    panel_.bar->clear();
}

void PanelEngineHost::kcBarFill(double x)
{
    if (!panel_.bar)
        return;
    // x starts at the bar's left scale edge and counts in the same units as kcBarWidth, so an x
    // equal to that width fills the whole bar.
    const double top = panel_.bar->scaleTop();
    panel_.bar->box(panel_.bar->scaleLeft(), top, panel_.bar->scaleLeft() + x, top + panel_.bar->scaleHeight(), 0,
                    true);
}

void PanelEngineHost::writeAnChecked(bool checked)
{
    if (panel_.writeAnChecked)
        panel_.writeAnChecked(checked);
}

} // namespace zemlo::problem
