#pragma once
// Growth-law constants of one life computation: the effective growth
// coefficient and threshold after the mean-stress correction, and the
// constants of the da/dN segment that holds a stress intensity range.
#include "model/state.h"

namespace zemlo::engine {

// Mean-stress factor e = 1.5 - R (R capped at 0.5) when the correction applies
// (mean stress accounted, law Paris or Custom), else 1.
float MeanStressFactor(const model::ProgramState &s);

// Sets RunMaterial.effectiveC and RunMaterial.effectiveKth.
void SetEffectiveGrowthConstants(model::ProgramState &s);

// Constants c, n and third of the da/dN segment that holds deltaK.
void GetDaDnSegmentConstants(const model::ProgramState &s, float deltaK, double &c, float &n, float &third);

} // namespace zemlo::engine
