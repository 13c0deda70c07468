#pragma once
// The problems of the growth benchmarks: a plate with a centre through crack
// or a semi-elliptical surface crack, Paris C = 1e-11 (m/cycle), n = 3, one
// block of 500 cycles from 0 to 100 MPa, threshold neglected; and an engine
// host that shows nothing.
#include "engine/engine_host.h"
#include "model/state.h"
#include "platform/files/host.h"

namespace zemlo::bench {

class SilentHost : public engine::EngineHost {
public:
    // Every message box is answered with its default button.
    int messageBox(const std::string &, platform::Buttons buttons, platform::Icon, const std::string &,
                   platform::DefaultButton defaultButton = platform::DefaultButton::First) override
    {
        return platform::defaultAnswer(buttons, defaultButton);
    }
    void beep() override {}
    void yield(model::RunState &) override {}
    void progressCaption(const std::string &) override {}
    void progressRow(const engine::ProgressRow &) override {}
    double kcBarWidth() override { return 0.0; }
    void kcBarClear() override {}
    void kcBarFill(double) override {}
    void writeAnChecked(bool) override {}
};

inline model::ProgramState plateState(std::int16_t crackCase)
{
    using namespace zemlo::model;
    ProgramState s;
    s.geometry.componentClass = GeometryClass::Plate;
    s.geometry.crackCase = crackCase;
    s.geometry.width = 1000.0;
    s.dimensions.thickness[GeometryClass::Plate] = 20.0;
    s.geometry.ellipticalCrack = crackCase == CrackCase::SemiElliptical ? 1 : 0;
    s.analysisOptions.residualStress = EffectOption::Neglect;
    s.analysisOptions.meanStress = EffectOption::Neglect;
    s.analysisOptions.law = GrowthLaw::Paris;
    s.analysisOptions.growthMethod = GrowthMethod::CycleByCycle;
    s.analysisOptions.loadingOption = LoadingOption::ReversalToReversal;
    s.analysisOptions.loadingKind = LoadingKind::History;
    s.sampled.stressScale = 1.0f;
    s.runMaterial.c = 1e-11;
    s.runMaterial.n = 3.0f;
    s.runMaterial.kc = 1000.0f;
    s.runMaterial.effectiveC = 1e-11f;
    s.runMaterial.effectiveKth = 0.0f;
    s.crack.initialDepth = 1.0;
    s.crack.finalDepth = 10.0;
    s.crack.maxSize = 19.0;
    s.crack.initialAspect = crackCase == CrackCase::SemiElliptical ? 0.5 : 1.0;
    s.crack.minAspect = 0.05;
    s.uiState.beepOnError = 0;
    // One block of 500 constant-amplitude cycles from 0 to 100 MPa.
    const int cycles = 500;
    s.loadSequence.points.assign(2 * cycles + 2, 0.0f);
    for (int i = 2; i <= 2 * cycles; i += 2)
        s.loadSequence.points[static_cast<std::size_t>(i)] = 100.0f;
    s.loadSequence.pointCount = 2 * cycles + 1;
    s.growthLoop.cyclesPerBlock = cycles;
    s.loadingData.maxStress = 100.0f;
    s.loadingData.minStress = 0.0f;
    return s;
}

// The 8-level block spectrum of batch 1 of data/zemdt.dat: 9999 cycles a
// block, ranges 200, 175, ..., 25 MPa from 0 (R = 0), in 2, 7, 22, 68, 216,
// 684, 2162 and 6838 cycles, without record time. The extremes of the
// loading (LoadingData.maxStress, minStress) are left as they are.
inline void zemdtSpectrum(model::ProgramState &s)
{
    using namespace zemlo::model;
    s.analysisOptions.loadingKind = LoadingKind::Spectrum;
    auto &ld = s.loadingData;
    auto &db = s.loadingDatabase;
    ld.batch = 1;
    db.levelCount[1] = 8.0f;
    db.spectrumVolume[1] = 9999;
    db.recordTime[1] = 0.0f;
    const int cycles[] = {2, 7, 22, 68, 216, 684, 2162, 6838};
    for (int k = 1; k <= 8; ++k) {
        ld.levelCycles[static_cast<std::size_t>(k)] = cycles[k - 1];
        ld.levelValues[static_cast<std::size_t>(k)] = 200.0f - 25.0f * static_cast<float>(k - 1);
    }
    ld.stressRange = 200.0f;
    ld.meanOrMinStress = 0.0f;
    ld.stressDefinition = StressDefinition::RangeAndMinimum;
    ld.scalingFactor = 1.0f;
    ld.blockVolume = 9999;
    s.loadSequence.points.clear();
    s.loadSequence.pointCount = 0;
}

// The growth law of a benchmark problem with the constants of the
// benchmarks: Forman with Kc 60 (and C `formanC`), Walker and the
// two-parameter law with gamma 0.5, Custom of two segments.
inline void setBenchLaw(model::ProgramState &s, std::int16_t law, double formanC)
{
    using namespace model;
    s.analysisOptions.law = law;
    if (law == GrowthLaw::Forman) {
        s.analysisOptions.meanStress = EffectOption::Account;
        s.runMaterial.c = formanC;
        s.runMaterial.effectiveC = static_cast<float>(formanC);
        s.runMaterial.kc = 60.0f;
    } else if (law == GrowthLaw::Walker || law == GrowthLaw::TwoParam) {
        s.analysisOptions.meanStress = EffectOption::Account;
        s.daDnSegments.gamma[1] = 0.5f;
        s.materialData.gamma = 0.5f;
    } else if (law == GrowthLaw::Custom) {
        auto &seg = s.daDnSegments;
        seg.count = 2;
        seg.ktr = {0.0f, 0.0f, 10.0f, 0.0f, 0.0f};
        seg.c = {0.0, 1e-11, 1e-10, 0.0, 0.0};
        seg.n = {0.0f, 3.0f, 2.0f, 0.0f, 0.0f};
        seg.gamma = {0.0f, 0.5f, 0.5f, 0.0f, 0.0f};
    }
}

} // namespace zemlo::bench
