/*
 * Carries one analysis from the committed target to what the view shows. AnalysisPass::run picks a
 * branch: the growth branch prepares the loading block in ProgramState, builds a writer and a
 * growth loop and runs them, while the other two call a service and pass its outcome to the view.
 * Order matters in the shared state: the loading kind is saved before a block is expanded, and the
 * life unit is chosen after the loop returns. The loop and its writer stay in the pass, so that
 * resume() can continue them.
 */
#include "engine/analysis_pass.h"

#include "engine/growth_step.h"
#include "engine/limit_search.h"
#include "engine/loading_sequence.h"
#include "engine/sif_table.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <algorithm>

namespace zemlo::engine {

using namespace zemlo::model;

ProgressPanelLayout LayoutProgressPanel(double wb, double hb, double tableHeight, double headingHeight,
                                        double barHeight, double buttonWidth, double breakHeight, double pauseHeight)
{
    ProgressPanelLayout l;
    const double left = 0.1 * wb;
    // The pictures end where the buttons end, as 0.1 wb + 0.65 wb + buttonWidth is 0.75 wb +
    // buttonWidth. With wb 1000 and buttonWidth 150, both right edges lie at 900.
    const double width = 0.65 * wb + buttonWidth;
    l.table = {left, hb - tableHeight, width, tableHeight};
    // Each top is taken from the box below it, so the order of these lines counts: hb 500 with
    // heights 100, 20 and 30 gives the tops 400, 380 and 350.
    l.heading = {left, l.table.top - headingHeight, width, headingHeight};
    l.bar = {left, l.heading.top - barHeight, width, barHeight};
    l.breakButton = {0.75 * wb, hb - breakHeight, buttonWidth, breakHeight};
    l.pauseButton = {0.75 * wb, l.breakButton.top - pauseHeight, buttonWidth, pauseHeight};
    return l;
}

void SetBlockCycles(ProgramState &state)
{
    EngineContext ctx(state);
    SetBlockCycles(ctx);
}

void SetBlockCycles(EngineContext &ctx)
{
    ProgramState &state = ctx.state;
    const auto batch = static_cast<std::size_t>(state.loadingData.batch);
    const auto &db = state.loadingDatabase;
    auto &load = state.loadingData;
    auto &loop = state.growthLoop;
    switch (state.analysisOptions.loadingKind) {
    case LoadingKind::History:
        loop.cyclesPerBlock = HistoryBlockCycles(ctx);
        break;
    case LoadingKind::Spectrum:
        loop.cyclesPerBlock = db.spectrumVolume.at(batch);
        load.levelCount = platform::toInt16(db.levelCount.at(batch));
        break;
    default:
        loop.cyclesPerBlock = load.blockVolume;
        // Levels count from 1, so the single level sits at index 1.
        load.levelCycles[1] = load.blockVolume;
        load.levelValues[1] = load.constantRange;
        load.levelCount = 1;
        break;
    }
}

void ChooseLifeUnit(ProgramState &state)
{
    const auto batch = static_cast<std::size_t>(state.loadingData.batch);
    const auto kind = state.analysisOptions.loadingKind;
    auto &unit = state.uiState.lifeUnit;
    // The record time is read first, so batch must be a valid index even for constant loading. A
    // history keeps the unit it has.
    if (state.loadingDatabase.recordTime.at(batch) == 0.0f && kind == LoadingKind::Spectrum && unit == LifeUnit::Hours)
        unit = LifeUnit::Blocks;
    else if (kind == LoadingKind::Constant)
        unit = LifeUnit::Cycles;
}

PassServices defaultPassServices()
{
    PassServices services;
    services.expandLoadingBlock = [](ProgramState &state) { ExpandLoadingBlock(state); };
    services.findLimitCrackSize = [](EngineContext &ctx) { FindLimitCrackSize(ctx, LimitSearchCaller::AnalysisPass); };
    services.computeSifVersusCrack = [](EngineContext &ctx) {
        return ComputeSifVersusCrack(ctx) == SifTableStatus::Written;
    };
    services.growth = defaultGrowthServices();
    return services;
}

// The context, its state, the host and the view are held by reference and must outlive the pass,
// also while it is paused.
AnalysisPass::AnalysisPass(EngineContext &ctx, EngineHost &host, PassView &view, PassServices services)
    : ctx_(ctx), s_(ctx.state), host_(host), view_(view), services_(std::move(services))
{
}

// loop_ is empty until growthPass() builds it, so a pass for another target is neither paused nor
// failed.
bool AnalysisPass::paused() const { return loop_ && loop_->outcome() == GrowCrack::Outcome::Paused; }
bool AnalysisPass::failed() const { return loop_ && loop_->outcome() == GrowCrack::Outcome::Failed; }

void AnalysisPass::run()
{
    view_.setBusyPointer(true);
    platform::processEvents();
    switch (s_.analysisOptions.target) {
    case AnalysisTarget::CrackGrowth:
        growthPass();
        break;
    case AnalysisTarget::TolerableCrack:
    case AnalysisTarget::CriticalCrack:
        limitSearch();
        break;
    case AnalysisTarget::KaDiagram:
        sifTable();
        break;
    default:
        break;
    }
}

void AnalysisPass::renewKalvetObjects()
{
    RunState &rs = s_.runState;
    const auto destroy = ctx_.libraries.destroyKalvet();
    destroy(rs.kalvetA);
    // Cleared at once, so that a create() that throws below leaves no pointer to a destroyed
    // object in the state.
    rs.kalvetA = nullptr;
    destroy(rs.kalvetB);
    rs.kalvetB = nullptr;
    const auto create = ctx_.libraries.createKalvet();
    rs.kalvetA = create();
    rs.kalvetB = create();
}

void AnalysisPass::expandBlock()
{
    ProgramState &s = s_;
    const auto batch = static_cast<std::size_t>(s.loadingData.batch);
    const auto &db = s.loadingDatabase;
    auto &seq = s.loadSequence;
    const bool fromDatabase = db.historyPointCount.at(batch) != 0 || db.levelCount.at(batch) != 0.0f;
    const double cycles = fromDatabase ? db.spectrumVolume.at(batch) : s.loadingData.blockVolume;
    // Two points for each cycle and one more: 100 cycles give 201 points. The arrays get 202
    // elements then, because their indices start at 1.
    seq.pointCount = platform::toInt32(2.0 * cycles + 1.0);
    const auto points = static_cast<std::size_t>(std::max<std::int32_t>(seq.pointCount, 0));
    const auto saved = static_cast<std::size_t>(
        std::max<double>(2.0 * static_cast<double>(s.loadingData.blockVolume) + 1.0, 0.0));
    seq.points.assign(points + 1, 0.0f);
    seq.cycleRanges.assign(saved + 1, 0.0f);
    seq.cycleMeans.assign(std::max(saved, points) + 1, 0.0f);
    // The first points of the batch's history are kept while the block runs
    // in their place.
    if (db.historyPointCount.at(batch) > 0) {
        // The copy stops at the shorter array; an empty historyPoints gives 0 and nothing is
        // copied.
        const std::size_t last = std::min(points, seq.historyPoints.empty() ? 0 : seq.historyPoints.size() - 1);
        for (std::size_t i = 1; i <= last; ++i)
            seq.cycleMeans[i] = seq.historyPoints[i];
    }
    services_.expandLoadingBlock(s);
    // growthPass() has kept the entered kind in savedLoadingKind, which the block methods read
    // when they need the loading as it was given.
    s.analysisOptions.loadingKind = LoadingKind::History;
}

void AnalysisPass::growthPass()
{
    ProgramState &s = s_;
    const auto &opt = s.analysisOptions;
    const bool deterministic = opt.analysisKind == AnalysisKind::Deterministic;

    // A block that cannot be written out is refused before the run shows or
    // sizes anything.
    CheckBlockCanExpand(s);

    // 3. Fresh run flags, the block's cycles and the progress panel; not in
    // the sampling passes of a Monte Carlo run.
    if (s.mcsResults.sampleCount <= 0) {
        s.runState.paused = false;
        s.runState.breakRequested = false;
        SetBlockCycles(ctx_);
        view_.showProgressPanel(deterministic);
        platform::processEvents();
    }

    // 4. New residual-stress objects for every pass of the two-parameter model.
    if (opt.jxModel == 1)
        renewKalvetObjects();

    // 5.-6. A spectrum or constant loading runs as one expanded block.
    s.runState.savedLoadingKind = opt.loadingKind;
    // opt refers to the live options, so after expandBlock() opt.loadingKind reads History.
    if ((opt.loadingKind == LoadingKind::Spectrum || opt.loadingKind == LoadingKind::Constant) &&
        (opt.growthMethod == GrowthMethod::CycleByCycle || opt.growthMethod == GrowthMethod::BlockRepetition))
        expandBlock();

    // 7. The growth loop.
    writer_ = std::make_unique<AnFileWriter>();
    // The loop gets a plain pointer to the writer, which the pass owns; both are members because a
    // paused loop goes on with the same writer.
    loop_ = std::make_unique<GrowCrackAllMethods>(ctx_, host_, writer_.get(), services_.growth);
    loop_->run();

    // 8. The life unit, with the loading kind as the loop left it.
    ChooseLifeUnit(s);

    // 9.
    FinishGrowthRun(s, view_);
}

void AnalysisPass::resume()
{
    if (!paused())
        return;
    // The loop may pause again here, and resume() can then be called once more. The life unit was
    // already chosen in growthPass().
    loop_->run();
    FinishGrowthRun(s_, view_);
}

void AnalysisPass::limitSearch()
{
    ProgramState &s = s_;
    services_.findLimitCrackSize(ctx_);
    view_.showLimitCrackLabels();
    if (s.analysisOptions.analysisKind == AnalysisKind::Probabilistic)
        return;
    const auto &units = s.units;
    const std::string heading =
        std::string(s.analysisOptions.target == AnalysisTarget::TolerableCrack ? "Acceptable Crack Size:   "
                                                                                : "Critical Crack Size:   ") +
        s.crack.sizeSymbol + " [" + units.lengthLabel + "] ";
    const auto &result = s.runResult;
    // The size is converted before it is formatted: a limitSize of 2 with a lengthFactor of 25.4
    // shows as 50.8 in the format of the unit.
    const std::string value = result.limitRelation + " " +
                              platform::formatNumber(result.limitSize * units.lengthFactor, units.lengthFormat) +
                              result.limitMarker;
    view_.setLimitCrackCaptions(heading, value);
}

void AnalysisPass::sifTable()
{
    // A table that was not written leaves showMode unchanged.
    if (!services_.computeSifVersusCrack(ctx_))
        return;
    s_.uiState.showMode = ShowMode::AkResults;
    view_.showSifTable();
}

void RunAnalysisPass(EngineContext &ctx, EngineHost &host, PassView &view)
{
    AnalysisPass pass(ctx, host, view);
    pass.run();
}

} // namespace zemlo::engine
