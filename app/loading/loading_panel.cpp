/*
 * Chooses the pane by the loading kind, draws it before showing it, and only then adjusts the
 * second entry value, so the values just drawn are the unadjusted ones.
 */
#include "loading/loading_panel.h"

#include "loading/history_diagram.h"
#include "loading/spectrum_diagram.h"

#include <cmath>

namespace zemlo::loading {

void showLoadingPanel(model::ProgramState &st, platform::ControlView &view, platform::DrawSurface &history,
                      platform::DrawSurface &spectrum, bool boundSecondValue)
{
    const model::AnalysisOptions &o = st.analysisOptions;
    model::LoadingData &ld = st.loadingData;
    const bool isHistory = o.loadingKind == model::LoadingKind::History;
    if (isHistory)
        drawStressHistory(st, history, view, ld.batch);
    else
        drawLoadingSpectrum(st, spectrum, view, ld.batch);
    view.setVisible("frm_Hist", -1, isHistory);
    view.setVisible("frm_Spectr", -1, !isHistory);
    view.setVisible("frm_Distr", -1, false);
    if (boundSecondValue && o.stressEntryMode == 2 && o.stressEntryVariant == 1) {
        if (isHistory) {
            // Compared by size but copied with its sign: factors -3 and 2 leave scalingFactor3 at
            // -3.
            if (std::fabs(ld.scalingFactor2) > std::fabs(ld.scalingFactor3))
                ld.scalingFactor3 = ld.scalingFactor2;
        } else if (std::fabs(ld.secondLevelRange) > std::fabs(ld.constantRange)) {
            // Here the second value is lowered to the first: 120 against 100 becomes 100.
            ld.secondLevelRange = ld.constantRange;
        }
    }
}

} // namespace zemlo::loading
