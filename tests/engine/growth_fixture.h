#pragma once
// Shared pieces of the growth tests: a host that records what the loop shows
// and answers from a script, a results writer that records its calls, and a
// plate edge crack whose K comes from a K-table of constant geometry factor,
// so that K = F S sqrt(pi a) holds exactly and closed forms apply.
#include "engine/context.h"
#include "engine/engine_host.h"
#include "engine/grow_crack.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"

#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zemlo::engine::testing {

class RecordingHost : public EngineHost {
public:
    std::deque<int> answers;                       // message box answers, front first
    std::vector<platform::ShownMessage> messages;
    std::vector<ProgressRow> rows;
    std::vector<std::string> captions;
    std::vector<double> barFills;
    int yields = 0;
    int beeps = 0;
    int writeAnUnchecks = 0;
    // Called at every yield with the yield's number (1 for the first).
    std::function<void(model::RunState &, int)> onYield;

    int messageBox(const std::string &text, platform::Buttons buttons, platform::Icon icon, const std::string &title,
                   platform::DefaultButton defaultButton = platform::DefaultButton::First) override
    {
        messages.push_back({text, buttons, icon, title, defaultButton});
        if (answers.empty())
            return platform::defaultAnswer(buttons, defaultButton);
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }
    void yield(model::RunState &runState) override
    {
        ++yields;
        if (onYield)
            onYield(runState, yields);
    }
    void progressCaption(const std::string &caption) override { captions.push_back(caption); }
    void progressRow(const ProgressRow &row) override
    {
        if (rows.size() < 10000)
            rows.push_back(row);
    }
    double kcBarWidth() override { return 2000.0; }
    void kcBarClear() override {}
    void kcBarFill(double x) override { barFills.push_back(x); }
    void writeAnChecked(bool checked) override
    {
        if (!checked)
            ++writeAnUnchecks;
    }
};

struct WrittenRecord {
    double depth;
    std::int32_t cycles;
    double kA;
    double kC;
    bool operator==(const WrittenRecord &) const = default;
};

class RecordingWriter : public GrowthResultsWriter {
public:
    int opens = 0;
    int ends = 0;
    int closes = 0;
    bool removed = false;
    std::optional<std::pair<double, double>> startPair;
    std::vector<WrittenRecord> records;
    std::deque<platform::ErrorCode> openErrors; // thrown by the next opens

    void open(EngineContext &) override
    {
        ++opens;
        if (!openErrors.empty()) {
            const auto code = openErrors.front();
            openErrors.pop_front();
            throw platform::RuntimeError(code, platform::errorDescription(code));
        }
    }
    void completeStartRecord(EngineContext &, double kA, double kC) override { startPair = {kA, kC}; }
    void writeRecord(EngineContext &ctx, EngineHost &) override
    {
        const auto &s = ctx.state;
        records.push_back({s.crack.depth, s.growthLoop.cycles, s.growthStep.kMaxTotalA, s.growthStep.kMaxTotalC});
        ++ctx.state.growthRun.recordCount;
    }
    void writeEnd(EngineContext &) override { ++ends; }
    void close(EngineContext &, bool remove) override
    {
        ++closes;
        removed = remove;
    }
};

// One constant-amplitude block of `cycles` cycles between lo and hi as
// reversals from index 1 (valley, peak, ..., valley).
inline void setConstantBlock(model::ProgramState &s, float lo, float hi, int cycles)
{
    auto &seq = s.loadSequence;
    seq.points.assign(static_cast<std::size_t>(2 * cycles + 2), 0.0f);
    for (int i = 1; i <= 2 * cycles + 1; ++i)
        seq.points[static_cast<std::size_t>(i)] = (i % 2 == 1) ? lo : hi;
    seq.pointCount = 2 * cycles + 1;
    s.growthLoop.cyclesPerBlock = cycles;
    s.loadingData.maxStress = hi > lo ? hi : lo;
    s.loadingData.minStress = hi > lo ? lo : hi;
}

// A plate edge crack under a K-table of constant geometry factor f, Paris law
// C = 1e-11, n = 3 (da/dN in m per cycle), threshold and mean stress
// neglected, toughness 1000, a constant-amplitude block of 100 cycles from 0
// to 200 MPa, initial crack 1 mm, final crack 10 mm.
inline model::ProgramState edgeCrackState(double f = 1.12)
{
    model::ProgramState s;
    auto &g = s.geometry;
    g.componentClass = model::GeometryClass::Plate;
    g.crackCase = model::CrackCase::Edge;
    g.edgeSupport = model::EdgeSupport::FreeEdges;
    g.ellipticalCrack = 0;
    g.width = 1000.0;
    auto &cl = s.crackLoading;
    cl.sifMethod = model::SifMethod::KTable;
    cl.coordinateMode = model::TableMode::Absolute;
    cl.valueMode = model::TableMode::Relative;
    cl.count = 2;
    cl.x[1] = 0.0;
    cl.x[2] = 1000.0;
    cl.value[1] = f;
    cl.value[2] = f;
    s.analysisOptions.residualStress = model::EffectOption::Neglect;
    s.analysisOptions.meanStress = model::EffectOption::Neglect;
    s.analysisOptions.law = model::GrowthLaw::Paris;
    s.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
    s.analysisOptions.loadingOption = model::LoadingOption::ReversalToReversal;
    s.analysisOptions.loadingKind = model::LoadingKind::History;
    s.analysisOptions.analysisKind = model::AnalysisKind::Deterministic;
    s.analysisOptions.jxModel = 0;
    s.sampled.stressScale = 1.0f;
    s.loadQuantity.toStress = 1.0f;
    s.loadingData.scalingFactor = 1.0f;
    auto &m = s.runMaterial;
    m.c = 1e-11;
    m.n = 3.0f;
    m.kc = 1000.0f;
    m.kth = 0.0f;
    m.effectiveC = static_cast<float>(m.c);
    m.effectiveKth = 0.0f;
    s.daDnSegments.gamma[1] = 0.5f;
    s.materialData.gamma = 0.5f;
    auto &c = s.crack;
    c.initialDepth = 1.0;
    c.finalDepth = 10.0;
    c.minSize = 0.002;
    c.maxSize = 100.0;
    c.initialAspect = 1.0;
    c.minAspect = 0.0;
    s.runSettings.endCriterion = model::EndCriterion::FinalCrack;
    s.runSettings.writeAn = 0;
    s.runSettings.writeFrequency = 1000;
    s.uiState.beepOnError = 0;
    setConstantBlock(s, 0.0f, 200.0f, 100);
    return s;
}

// A threshold crack search that answers a fixed size.
inline GrowthServices servicesWithLimit(double limitSize)
{
    GrowthServices services = defaultGrowthServices();
    services.findLimitCrackSize = [limitSize](EngineContext &ctx) { ctx.state.runResult.limitSize = limitSize; };
    return services;
}

// The Paris life by the closed form for K = F S sqrt(pi a): a in mm, C for
// da/dN in m per cycle.
inline double parisLife(double a0, double af, double c, double m, double fs)
{
    const double pi = 3.14159265358979323846;
    const double e = 1.0 - m / 2.0;
    return 2.0 * (std::pow(a0 / 1000.0, e) - std::pow(af / 1000.0, e)) /
           ((m - 2.0) * c * std::pow(fs, m) * std::pow(pi, m / 2.0));
}

} // namespace zemlo::engine::testing
