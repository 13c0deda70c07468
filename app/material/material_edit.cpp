/*
 * Holds the rules that the material entry fields share: leaving a database batch before editing,
 * rescaling strain loading after a change of modulus, the busy test and the box colours. The
 * functions keep nothing themselves; they work on the program state and the view they are given.
 */
#include "material/material_edit.h"

#include "model/stress_extremes.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "units/units.h"

namespace zemlo::material {

void abandonDataBatch(model::ProgramState &s, platform::ControlView &view)
{
    beepIfSet(s);
    const int answer = platform::messageBox(std::string("Would you like to abandon the data batch") + '\r' +
                                                "and input arbitrary parameters through the keyboard?",
                                            platform::Buttons::YesNo, platform::Icon::Question, " Fatigue Data",
                                            platform::DefaultButton::First);
    if (answer == platform::AnswerYes) {
        s.materialDbState.batch = 0;
        s.materialData.source = model::DataSource::Keyboard;
        s.materialData.name = "???";
        view.setText("Materialt", -1, "???");
        return;
    }
    view.setFocus(view.visible("frm_dN") ? "Pic_dN" : "Pic_Cyc");
}

void followModulusChange(model::ProgramState &s, float e0)
{
    // The quantity name is compared with its trailing blank.
    if (s.loadQuantity.name != "Strain ")
        return;
    const int batch = s.loadingData.batch;
    // The range test comes first, so that a batch number outside 0 to 20 never reaches the array.
    const bool history = batch >= 0 && batch <= 20 && s.loadingDatabase.historyPointCount[batch] != 0;
    const double e = s.materialData.youngsModulus;
    if (!history && e0 > 0.0f) {
        model::LoadingData &l = s.loadingData;
        // Strain is stress over E, so scaling both alike keeps it. With e0 = 200 and a new E of
        // 100 the ratio is 0.5: a range of 80 becomes 40, and 80/200 = 40/100 = 0.4.
        const double ratio = e / static_cast<double>(e0);
        l.constantRange = platform::toSingle(l.constantRange * ratio);
        l.stressRange = l.constantRange;
        l.secondLevelRange = platform::toSingle(l.secondLevelRange * ratio);
        l.meanOrMinStress = platform::toSingle(l.meanOrMinStress * ratio);
        // Comes last, after the range and the mean or minimum both have their new values.
        model::setStressExtremes(l);
    }
    units::applyLoadQuantityUnits(s);
}

bool calculationBusy(const model::ProgramState &s) { return s.uiState.idle != 1 || s.runState.paused; }

void beepIfSet(const model::ProgramState &s) { platform::beepIfSet(s.uiState.beepOnError); }

void paintEditing(platform::ControlView &view, const std::string &box, int index)
{
    view.setBackColour(box, index, 0xFFFFFF);
    view.setForeColour(box, index, 0xFF00FF);
}

void paintAccepted(const model::ProgramState &s, platform::ControlView &view, const std::string &box, int index)
{
    view.setBackColour(box, index, s.colours.material);
    view.setForeColour(box, index, 0);
}

} // namespace zemlo::material
