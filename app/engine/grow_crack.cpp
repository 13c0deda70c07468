#include "engine/grow_crack.h"

#include "engine/grow_crack_internal.h"
#include "engine/growth_rules.h"
#include "engine/growth_step.h"
#include "engine/helpers.h"
#include "engine/inverse_solvers.h"
#include "engine/limit_search.h"
#include "engine/loading_sequence.h"
#include "engine/sif.h"
#include "model/jx_growth.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zemlo::engine {

using namespace zemlo::model;
using platform::Buttons;
using platform::DefaultButton;
using platform::ErrorCode;
using platform::Icon;
using platform::RuntimeError;

namespace detail {

const std::string TitleAnalysis = "Crack Growth Analysis";

} // namespace detail

using detail::TitleAnalysis;

namespace {

const std::string TitleTrap = " Crack Growth Analysis";
const std::string TitleShape = "Crack Growth";
const std::string NoGrowthText = "The crack does not grow any more...";
const std::string ShapeText = "Sorry, Can't continue, crack shape out of range!";

// 32-bit counter arithmetic: an overflow is a run-time error.
void add32(std::int32_t &counter, std::int64_t increment)
{
    counter = lifeCount(static_cast<double>(static_cast<std::int64_t>(counter) + increment));
}

float signOf(double v) { return v > 0.0 ? 1.0f : (v < 0.0 ? -1.0f : 0.0f); }

bool isHistory(const ProgramState &s) { return s.analysisOptions.loadingKind == LoadingKind::History; }
bool reversalSteps(const ProgramState &s)
{
    return s.analysisOptions.loadingOption == LoadingOption::ReversalToReversal;
}
// A spectrum or constant loading written out as a block of reversals.
bool expandedBlock(const ProgramState &s)
{
    return isHistory(s) && (s.runState.savedLoadingKind == LoadingKind::Spectrum ||
                            s.runState.savedLoadingKind == LoadingKind::Constant);
}
double loadCycles(const GrowthLoop &g) { return static_cast<double>(g.cycles) / g.countsPerCycle; }

std::string progressCaptionText(const ProgramState &s)
{
    const bool large = s.layoutScale.font >= 1.0f;
    std::string text;
    if (s.geometry.ellipticalCrack == 1) {
        text = large ? "  BLK              cycle                " : "  BLK         cycle          ";
        text += s.crack.sizeSymbol + " [" + s.units.lengthLabel;
        text += large ? "]                    " : "]             ";
        text += s.crack.aspectSymbol;
    } else {
        text = large ? "  BLK              cycle              " : "  BLK        cycle          ";
        text += s.crack.sizeSymbol + " [" + s.units.lengthLabel;
        text += large ? "]     " : "]   ";
    }
    return text;
}

} // namespace

GrowthServices defaultGrowthServices()
{
    GrowthServices services;
    services.findLimitCrackSize = [](EngineContext &ctx) { FindLimitCrackSize(ctx, LimitSearchCaller::GrowthRun); };
    services.countRainflowCycles = [](EngineContext &ctx) { CountRainflowCycles(ctx.state); };
    services.computeEquivalentStress = [](EngineContext &ctx) { ComputeEquivalentStress(ctx.state); };
    return services;
}

GrowCrack::GrowCrack(EngineContext &ctx, EngineHost &host, GrowthResultsWriter *writer, GrowthServices services)
    : ctx_(ctx), s_(ctx.state), host_(host), writer_(writer), services_(std::move(services))
{
}

float GrowCrack::pointAt(std::int32_t index) const
{
    const auto &points = s_.loadSequence.points;
    if (index < 0 || static_cast<std::size_t>(index) >= points.size())
        throw RuntimeError(ErrorCode::SubscriptOutOfRange,
                           "The load sequence has no point " + std::to_string(index) + ".");
    return points[static_cast<std::size_t>(index)];
}

void GrowCrack::run()
{
    outcome_ = Outcome::Ended;
    Next next = Next::Return;
    try {
        // A. Entry.
        yield();
        s_.runResult.endMarker.clear();
        if (s_.runState.paused) {
            s_.runState.paused = false;
            s_.growthRun.startRecordDone = true;
            methodResumes();
            next = Next::PausePoint;
        } else {
            GrowthStep &st = s_.growthStep;
            st.segN = s_.runMaterial.n;
            st.segC = s_.runMaterial.effectiveC;
            st.segThird = s_.materialData.gamma;
            s_.crack.trueHalfLength = s_.crack.halfLength;
            if (s_.crack.initialDepth < s_.crack.minSize)
                s_.crack.initialDepth = s_.crack.minSize;
            s_.growthRun.blockCycles = s_.growthLoop.cyclesPerBlock;
            swapped_ = false;
            entrySaved_ = false;
            fileOpened_ = false;
            equivalentRun_ = false;
            next = startTrapped();
            if (next == Next::Step)
                next = setUpByMethod();
        }
        for (;;) {
            switch (next) {
            case Next::Step:
                next = cycleStep();
                break;
            case Next::Evaluate:
                next = evaluateAndAccept();
                if (next == Next::Step)
                    next = updateAndTest();
                if (next == Next::Step)
                    next = progressAndRecords();
                break;
            case Next::PausePoint:
                next = pausePoint();
                break;
            case Next::End:
                methodLeaves();
                endProcessing(false);
                return;
            case Next::EndAfterRecords:
                methodLeaves();
                endProcessing(true);
                return;
            case Next::Return:
                methodLeaves();
                return;
            }
        }
    } catch (const LifeBeyondCount &e) {
        methodLeaves();
        fail(e.what(), e.number(), Failure::LifeBeyondCount);
    } catch (const RuntimeError &e) {
        methodLeaves();
        fail(e.what(), e.number());
    } catch (const std::exception &e) {
        methodLeaves();
        fail(e.what(), 0);
    }
}

// A4 to C3, with the start's error handling: a full disk ends the run, a
// disk that is not ready may be retried or the run goes on without a file.
GrowCrack::Next GrowCrack::startTrapped()
{
    for (;;) {
        try {
            return start();
        } catch (const RuntimeError &e) {
            if (e.code() != ErrorCode::DiskFull && e.code() != ErrorCode::DiskNotReady)
                throw;
            if (s_.uiState.beepOnError == 1)
                host_.beep();
            // The error names the file it met, the results file of the run.
            const std::string description =
                s_.runSettings.writeAn == 1 && !s_.runSettings.anOutputPath.empty()
                    ? platform::fileErrorText(e, s_.runSettings.anOutputPath)
                    : platform::errorDescription(e.code());
            if (e.code() == ErrorCode::DiskFull) {
                host_.messageBox(description + "\n" + "Must stop calculations...", Buttons::OK, Icon::Information,
                                 TitleTrap);
                return Next::EndAfterRecords;
            }
            if (fileOpened_ && writer_) {
                fileOpened_ = false;
                try {
                    writer_->close(ctx_, false);
                } catch (const RuntimeError &) {
                }
            }
            const int answer = host_.messageBox("Sorry, can't write the data to file! \n" + description,
                                                Buttons::RetryCancel, Icon::Information, TitleTrap);
            if (answer != platform::AnswerRetry) {
                s_.runSettings.writeAn = 0;
                host_.writeAnChecked(false);
            }
        }
    }
}

GrowCrack::Next GrowCrack::start()
{
    ProgramState &s = s_;
    Crack &crack = s.crack;
    GrowthLoop &loop = s.growthLoop;
    GrowthRun &run = s.growthRun;
    GrowthStep &st = s.growthStep;
    RunResult &result = s.runResult;

    grown_ = false;
    stepStart_ = StepStart{};
    placedWithinStep_ = false;

    // A4. Nothing to grow.
    crack.sizeFactor = 1.0f;
    if (crack.finalDepth == crack.initialDepth) {
        result.status = RunStatus::Finished;
        crack.depth = crack.trueDepth = crack.initialDepth;
        return Next::End;
    }

    // B1. SIFs per unit load of a very small crack of the initial shape, a
    // thousandth of the initial crack (or the initial crack itself where the
    // library resolves no K there), as the count of a block ahead of the run
    // takes them.
    double uKResA = 0.0, uKA = 0.0, uKResC = 0.0, uKC = 0.0;
    InitialUnitSifs(ctx_, uKResA, uKA, uKResC, uKC);
    run.residualScale = s.residualStress.valueMode == TableMode::Absolute ? 1.0f : s.residualStress.sref;
    run.loadingScale = s.crackLoading.valueMode == TableMode::Relative ? 1.0f : s.crackLoading.sref;

    // B2. Direction of the crack-loading K; a negative one runs with the
    // extremes of the loading exchanged.
    loop.kSign = CrackLoadingSign(uKA, uKC);
    if (!entrySaved_) {
        entryMaxStress_ = s.loadingData.maxStress;
        entryMinStress_ = s.loadingData.minStress;
        entrySaved_ = true;
    }
    if (loop.kSign < 0.0f && s.loadingData.minStress < s.loadingData.maxStress) {
        SwapValues(s.loadingData.maxStress, s.loadingData.minStress);
        swapped_ = true;
    }

    // B3. Sign of the range of the whole loading.
    const double stressRange = static_cast<double>(s.loadingData.maxStress) - s.loadingData.minStress;
    const double loadScale = s.geometry.loadScale;
    const double rangeA = platform::divide(uKA * loadScale * stressRange, run.loadingScale) + run.residualScale * uKResA;
    const double rangeC = platform::divide(uKC * loadScale * stressRange, run.loadingScale) + run.residualScale * uKResC;
    const float sign = (uKC != 0.0 && rangeC <= rangeA) ? signOf(rangeC) : signOf(rangeA);

    // B4. Counters and bookkeeping of a fresh run.
    loop.cycles = loop.blocks = loop.reversalIndex = 0;
    loop.countsPerCycle = 1;
    loop.startOffset = 0;
    loop.blockStepping = 0;
    result.status = RunStatus::NoGrowth;
    run.lastWrittenCycles = 0.0f;
    run.recordCount = 0;
    run.progressCycles = 0.0f;
    run.partialStep = false;
    run.checkDepth = run.checkHalfLength = 0.0;
    run.entryLoadingKind = s.analysisOptions.loadingKind;
    s.fastSimulation.passSteps = 0;
    s.runMaterial.equivalentKth = s.runMaterial.effectiveKth;
    st.prevKMaxA = st.prevKMinA = st.prevKMaxC = st.prevKMinC = 0.0;
    st.kJxA = st.kJxC = 0.0;
    st.kMaxC = st.kMinC = st.kResC = 0.0;
    st.kMaxTotalA = st.kMaxTotalC = 0.0;
    st.da = st.dc = 0.0;

    bool checkThreshold = true;
    if (sign >= 0.0f) {
        if (ThresholdNeglected(s)) {
            result.status = RunStatus::Finished;
            checkThreshold = false;
        } else {
            if (!services_.findLimitCrackSize)
                throw RuntimeError(ErrorCode::InvalidArgument, "The threshold crack search is not available.");
            const std::int16_t target = s.analysisOptions.target;
            s.analysisOptions.target = AnalysisTarget::TolerableCrack;
            try {
                services_.findLimitCrackSize(ctx_);
            } catch (...) {
                s.analysisOptions.target = target;
                throw;
            }
            s.analysisOptions.target = target;
        }
    } else {
        result.limitSize = crack.maxSize;
    }

    // B5. A crack below the threshold crack does not grow.
    if (checkThreshold) {
        if (result.limitSize >= crack.initialDepth && result.limitSize >= crack.minSize &&
            crack.initialDepth > crack.minSize) {
            // The nominal pass of a fast simulation, too: the passes after
            // it follow a path recorded apart from it, so it ends as in the
            // full simulation and changes no switch of theirs.
            result.status = RunStatus::NoGrowth;
            crack.depth = crack.trueDepth = crack.initialDepth;
            // The crack as it starts, not as an earlier run left it:
            // the result line shows its a/c.
            crack.aspect = crack.trueAspect = crack.initialAspect;
            loop.countsPerCycle = 1;
            return Next::End;
        } else {
            result.status = RunStatus::Finished;
        }
    }

    // C1. Results file.
    if (s.runSettings.writeAn == 1 && writer_) {
        fileOpened_ = true;
        writer_->open(ctx_);
        run.startRecordDone = false;
    }

    // C2-C3. Progress panel.
    if (s.mcsResults.sampleCount == 0) {
        host_.progressCaption(progressCaptionText(s));
        ProgressRow row;
        row.blocks = loop.blocks;
        row.size = crack.initialDepth * s.units.lengthFactor;
        row.showAspect = s.geometry.ellipticalCrack == 1;
        row.aspect = crack.aspect;
        row.startRow = true;
        host_.progressRow(row);
    }
    return Next::Step;
}

// C4 to E.
GrowCrack::Next GrowCrack::setUpByMethod()
{
    ProgramState &s = s_;
    Crack &crack = s.crack;
    GrowthLoop &loop = s.growthLoop;
    GrowthRun &run = s.growthRun;

    // C4.
    run.clippedMinStress = (s.loadingData.minStress < 0.0f && s.analysisOptions.meanStress == EffectOption::Neglect)
                               ? 0.0f
                               : s.loadingData.minStress;

    // The crack-tip residual stress follows the loading reversal by
    // reversal: no other method can carry it.
    if (s.analysisOptions.jxModel == 1 && s.analysisOptions.growthMethod != GrowthMethod::CycleByCycle)
        throw RuntimeError(ErrorCode::InvalidArgument, model::JxMethodRefusal(s.analysisOptions.growthMethod));

    // Counted cycles and the equivalent stress come from a history: a
    // spectrum or constant loading written out as a block of reversals has
    // none to count, and the run would end on a life that means nothing.
    if (expandedBlock(s) && s.analysisOptions.growthMethod != GrowthMethod::CrackIncrement) {
        if (s.analysisOptions.loadingOption == LoadingOption::RainflowCycles)
            throw RuntimeError(ErrorCode::InvalidArgument,
                               "\"RNF Cycles\" counts the cycles of a history; a spectrum or a constant loading "
                               "is grown with \"Rev. - Rev.\".");
        if (s.analysisOptions.loadingOption == LoadingOption::EquivalentStress)
            throw RuntimeError(ErrorCode::InvalidArgument,
                               "\"Equiv. Stress\" grows the crack by crack increments (\"da Increment\"), not "
                               "cycle by cycle or by block repetition.");
    }

    // The equivalent cycle of the crack increments and of "Equiv. Stress"
    // comes from this run's loading before anything reads it (the fast
    // simulation's estimate included).
    const std::int16_t method = s.analysisOptions.growthMethod;
    const bool equivalentLoading =
        s.analysisOptions.loadingOption == LoadingOption::EquivalentStress &&
        s.analysisOptions.loadingKind < LoadingKind::Constant && method != GrowthMethod::CrackIncrement;
    if (method == GrowthMethod::CrackIncrement) {
        if (services_.computeEquivalentStress)
            services_.computeEquivalentStress(ctx_);
    } else if (equivalentLoading) {
        if (!services_.computeEquivalentStress)
            throw RuntimeError(ErrorCode::InvalidArgument, "The equivalent stress is not available.");
        services_.computeEquivalentStress(ctx_);
    }

    // D. Fast simulation: a later pass follows the recorded path where it
    // holds (and ends here); otherwise it grows in full. The steps of every
    // pass are counted, and the recording pass keeps its path.
    fromHistory_ = false;
    if (FastSimulationRun(s) && s.fastSimulation.walk && s.mcsResults.sampleCount > 0) {
        s.fastSimulation.walk = false;
        if (!s.fastSimulation.history.empty() && FastSimulationFromHistory(ctx_)) {
            fromHistory_ = true;
            s.fastSimulation.walked = true;
            return Next::End;
        }
    }
    history_.start(s);

    // E1-E2.
    if (method == GrowthMethod::CrackIncrement) {
        setUpCrackIncrement();
    } else if (equivalentLoading) {
        run.savedLevelValue = s.loadingData.levelValues[1];
        run.savedLevelCycles = s.loadingData.levelCycles[1];
        run.savedLevelCount = s.loadingData.levelCountInUse;
        run.savedBlockCycles = loop.cyclesPerBlock;
        equivalentRun_ = true;
        s.analysisOptions.loadingKind = LoadingKind::Constant;
    }

    // E3. The initial crack.
    crack.depth = crack.trueDepth = crack.initialDepth;
    if (crack.initialAspect > 0.0) {
        crack.halfLength = crack.trueHalfLength = crack.depth / crack.initialAspect;
        if (s.geometry.componentClass == GeometryClass::EmbeddedCrack)
            crack.depth = crack.halfLength = std::sqrt(crack.depth * crack.halfLength);
    } else {
        crack.halfLength = 1e8;
    }
    crack.aspect = crack.trueAspect = crack.initialAspect;
    loop.reversalIndex = 0;

    // E4.
    if (method == GrowthMethod::CrackIncrement)
        return Next::PausePoint;

    // E5-E7.
    if (isHistory(s))
        setHistoryStart();
    loop.stepCycles = 1;
    run.blockStartDepth = run.lastBlockDepth = crack.depth;
    run.blockStartHalfLength = run.lastBlockHalfLength = crack.halfLength;
    if (isHistory(s) && s.analysisOptions.loadingOption == LoadingOption::RainflowCycles) {
        if (!services_.countRainflowCycles)
            throw RuntimeError(ErrorCode::InvalidArgument, "The rainflow count is not available.");
        services_.countRainflowCycles(ctx_);
        loop.reversalIndex = 0;
    } else {
        loop.countsPerCycle = 2;
        if (isHistory(s) && reversalSteps(s)) {
            // The history repeats block after block: the first block, too,
            // comes in from the last point of a block, so that every block
            // takes the same pairs (and block repetition solves its range
            // from a block like the others).
            auto &points = s.loadSequence.points;
            const std::int32_t last = BlockLastPoint(s.loadSequence);
            if (!points.empty() && last >= 1)
                points[0] = pointAt(last);
            // The block's cycles are the rising pairs that the steps take
            // (the pair across the join is one of them): a batch's history
            // counts them as every other count of its cycles does; a
            // spectrum or constant loading written out as reversals keeps
            // its block's cycles.
            if (!expandedBlock(s))
                loop.cyclesPerBlock = HistoryBlockCycles(points, s.loadSequence.pointCount,
                                                         static_cast<double>(loop.kSign) * s.loadingData.scalingFactor);
        }
    }
    return Next::Step;
}

// E5: start so that every reversal pair used rises in the crack's direction.
void GrowCrack::setHistoryStart()
{
    GrowthLoop &loop = s_.growthLoop;
    const double rise = loop.kSign * s_.loadingData.scalingFactor * (static_cast<double>(pointAt(1)) - pointAt(2));
    if (rise > 0.0) {
        loop.reversalIndex = -1;
        loop.startOffset = 1;
    } else {
        loop.reversalIndex = 0;
        loop.startOffset = 0;
    }
}

// F1-F2: the next cycle; then the step.
GrowCrack::Next GrowCrack::cycleStep()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    EquivalentCycle &cycle = s.equivalentCycle;
    const float scaling = s.loadingData.scalingFactor;
    if (reversalSteps(s)) {
        for (;;) {
            add32(loop.reversalIndex, 2);
            add32(loop.cycles, 2);
            const std::int32_t i = loop.reversalIndex;
            if (i > s.loadSequence.pointCount) {
                // Every pair up to the end of the block was skipped: none
                // loads the crack in the direction of its crack loading.
                fail(loop.kSign == 0.0f
                         ? "The crack loading gives no stress intensity factor at the initial crack, so the "
                           "loading cannot open the crack."
                         : "No load reversal of the loading sequence opens the crack: no pair of reversals "
                           "rises in the direction of the crack loading.",
                     0);
                return Next::Return;
            }
            const float previous = pointAt(i - 1);
            const float current = pointAt(i);
            if (PairOpensCrack(loop.kSign, scaling, previous, current)) {
                cycle.sMin = scaling * previous;
                cycle.sMax = scaling * current;
                break;
            }
        }
    } else {
        add32(loop.reversalIndex, 1);
        add32(loop.cycles, 1);
        const auto i = static_cast<std::size_t>(loop.reversalIndex);
        const auto &means = s.loadSequence.cycleMeans;
        const auto &ranges = s.loadSequence.cycleRanges;
        if (i >= means.size() || i >= ranges.size())
            throw RuntimeError(ErrorCode::SubscriptOutOfRange,
                               "The cycle count has no cycle " + std::to_string(i) + ".");
        CountedCycleExtremes(loop.kSign, means[i], ranges[i], cycle.sMin, cycle.sMax);
    }
    return Next::Evaluate;
}

// F3-F4: evaluate, then accept the step or shorten it.
GrowCrack::Next GrowCrack::evaluateAndAccept()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    Crack &crack = s.crack;
    const bool twoDimensional = IsTwoDimensionalCrack(s.geometry);
    for (;;) {
        const StepOutcome outcome = evaluateStep();
        // The crack the step starts from breaks under its cycle (Kmax at
        // Kc, or a Forman rate without bound): the run ends before the step
        // grows it, at the crack where Kmax reached Kc.
        if (CrackBreaks(s, s.growthStep.kMaxTotalA, s.growthStep.kMaxTotalC, outcome.unboundedRate))
            return endRun(RunEnd::Breaks);
        if (twoDimensional && outcome.surfaceBelowThreshold)
            return Next::Step;
        if (s.runSettings.endCriterion == EndCriterion::FinalLife) {
            // The step whose count reaches the target life is not taken.
            const RunEnd at = RunEndAtCrack(s, crack.depth, loadCycles(loop));
            if (at != RunEnd::GoesOn)
                return endRun(at);
        } else if (crack.depth + s.growthStep.da > 1.01 * crack.finalDepth && loop.stepCycles > 1) {
            // Overshoot: shorten the step and evaluate it again. A single
            // cycle cannot be shortened; it is taken as the last step.
            if (loop.stepCycles == loop.cyclesPerBlock)
                add32(loop.cycles, -static_cast<std::int64_t>(loop.stepCycles));
            loop.stepCycles = static_cast<std::int32_t>(platform::intPart(0.99 * loop.stepCycles));
            s.growthRun.partialStep = true;
            continue;
        }
        if (s.growthRun.partialStep)
            add32(loop.cycles, loop.stepCycles);
        return Next::Step;
    }
}

// F5-G4: K/Kc bar, crack update and the tests after it.
GrowCrack::Next GrowCrack::updateAndTest()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    GrowthRun &run = s.growthRun;
    GrowthStep &st = s.growthStep;
    Crack &crack = s.crack;

    // F5. K/Kc bar every r blocks.
    const float r = loop.cyclesPerBlock < 10 ? 3.0f : 1.0f;
    run.progressCycles = platform::toSingle(static_cast<double>(run.progressCycles) + loop.stepCycles);
    if (platform::toSingle(static_cast<double>(r) * loop.cyclesPerBlock) == run.progressCycles &&
        s.mcsResults.sampleCount == 0) {
        DrawKcProgressBar(host_, s, st.kMaxTotalA, st.kMaxTotalC);
        run.progressCycles = 0.0f;
    }

    // G2. Fracture at the crack the step starts from (a step whose
    // evaluation has not tested it: a surface point below its threshold, a
    // crack increment).
    if (CrackBreaks(s, st.kMaxTotalA, st.kMaxTotalC))
        return endRun(RunEnd::Breaks);

    // F6. Crack update.
    stepStart_ = {crack.depth, crack.halfLength, crack.trueDepth, crack.trueHalfLength, true};
    history_.beforeUpdate(ctx_);
    UpdateCrack(crack, s.geometry, st.da, st.dc);
    history_.afterUpdate(ctx_, loadCycles(loop));

    // G2b. The step's own cycles at the crack it grew to: a step that
    // carries the crack to where its Kmax reaches Kc breaks within it.
    if (endsWithinStep())
        return endRun(RunEnd::Breaks);

    // G1. A whole-block step that did not grow the crack: the run stops when
    // no cycle of the block at this crack grows it.
    if (loop.blockStepping == 1 && st.da == 0.0 && st.dc == 0.0) {
        StepFacts facts;
        facts.grew = false;
        facts.depth = crack.depth;
        facts.loadCycles = loadCycles(loop);
        facts.blockGrows = [this] { return blockGrowsAtCrack(); };
        if (StepEndsRun(s, facts) == RunEnd::StopsGrowing)
            return endRun(RunEnd::StopsGrowing);
    }

    // G3. Shape.
    if (IsTwoDimensionalCrack(s.geometry)) {
        crack.aspect = crack.depth / crack.halfLength;
        std::int16_t status = 0;
        std::string text;
        if (ShapeOutOfRange(s, crack.aspect)) {
            if (crack.aspect > 1.0) {
                status = RunStatus::AspectAboveMax;
                text = ShapeText;
            } else {
                status = RunStatus::AspectBelowMin;
                text = ShapeText + "\n" + crack.aspectSymbol + " < " +
                       platform::formatNumber(crack.minAspect, "0.0##");
            }
        }
        if (status != 0) {
            s.runResult.status = status;
            if (s.fastSimulation.recording) {
                // The fast simulation's recording says nothing: its path
                // ends here.
            } else if (s.analysisOptions.analysisKind == AnalysisKind::Probabilistic) {
                const int answer = host_.messageBox(text, Buttons::OKCancel, Icon::Information, TitleShape,
                                                    DefaultButton::Second);
                if (answer == platform::AnswerCancel)
                    s.runState.breakRequested = true;
            } else {
                host_.messageBox(text, Buttons::OK, Icon::Information, TitleShape);
            }
            return Next::End;
        }
    }

    // G4. End criterion: the target life, the largest crack or the final
    // crack. A cycle that opens no crack-front point ends nothing here: the
    // block end judges the block. (A crack that breaks within the step that
    // reaches the final or the largest crack broke there, above.)
    crack.sizeFactor = 1.0f;
    const RunEnd at = RunEndAtCrack(s, crack.depth, loadCycles(loop));
    if (at != RunEnd::GoesOn)
        return endRun(at);
    grown_ = true;
    return Next::Step;
}

GrowCrack::Next GrowCrack::endRun(RunEnd how)
{
    ProgramState &s = s_;
    RunResult &result = s.runResult;
    switch (how) {
    case RunEnd::GoesOn:
        return Next::Step;
    case RunEnd::Breaks: {
        const bool within = placedWithinStep_;
        if (!within)
            placeCrackAtFracture();
        placedWithinStep_ = false;
        result.endMarker = " (BF)";
        // A crack that breaks on its first step leaves a life of 0: the user
        // is told why rather than shown the bare 0. (One that breaks within
        // its first step grew to where it breaks.)
        if (!grown_ && !within && s.growthLoop.blocks == 0 && s.mcsResults.sampleCount == 0)
            host_.messageBox("The crack breaks at once: Kmax at the initial crack reaches Kc = " +
                                 platform::formatNumber(s.runMaterial.kc, "0.0##") +
                                 ".\nCheck the loading and the fracture toughness.",
                             Buttons::OK, Icon::Information, TitleAnalysis);
        return Next::End;
    }
    case RunEnd::StopsGrowing:
        result.status = RunStatus::NoGrowth;
        if (s.mcsResults.sampleCount == 0) {
            host_.messageBox(NoGrowthText, Buttons::OK, Icon::Information, TitleAnalysis);
            result.endMarker = " (ST)";
        }
        return Next::End;
    case RunEnd::TargetLife:
        // The crack lives to the target: a block that has not yet opened
        // the crack by the target does not make it a crack that never grew.
        if (result.status == RunStatus::NoGrowth)
            result.status = RunStatus::Finished;
        return Next::End;
    case RunEnd::LargestCrack:
        result.status = RunStatus::NoGrowth;
        return Next::End;
    case RunEnd::FinalCrack:
        return Next::End;
    }
    return Next::End;
}

namespace {

// The crack the step reached and the step's own values, put back when it
// goes: a look at another crack within the step leaves the run as it was.
struct KeptStepEnd {
    explicit KeptStepEnd(ProgramState &state)
        : s(state), depth(state.crack.depth), halfLength(state.crack.halfLength), aspect(state.crack.aspect),
          step(state.growthStep), cycle(state.equivalentCycle)
    {
    }
    KeptStepEnd(const KeptStepEnd &) = delete;
    KeptStepEnd &operator=(const KeptStepEnd &) = delete;
    ~KeptStepEnd()
    {
        s.crack.depth = depth;
        s.crack.halfLength = halfLength;
        s.crack.aspect = aspect;
        s.equivalentCycle = cycle;
        s.growthStep = step;
    }

    ProgramState &s;
    const double depth, halfLength, aspect;
    const GrowthStep step;
    const EquivalentCycle cycle;
};

} // namespace

bool GrowCrack::breaksWithinStep(double t, const EquivalentCycle &cycle)
{
    ProgramState &s = s_;
    Crack &crack = s.crack;
    if (!stepStart_.set || s.analysisOptions.jxModel == 1 || !FractureEndsRun(s))
        return false;
    const KeptStepEnd kept(s);
    const double depth = kept.depth, halfLength = kept.halfLength;
    SetCrackFront(crack, s.geometry,
                  {stepStart_.depth + t * (depth - stepStart_.depth),
                   stepStart_.halfLength + t * (halfLength - stepStart_.halfLength)});
    s.equivalentCycle = cycle;
    bool breaks = false;
    try {
        ComputeStepSifs(ctx_, true);
        const GrowthStep &st = s.growthStep;
        breaks = CrackBreaks(s, st.kMaxA + st.kResA, st.kMaxC + st.kResC);
    } catch (const RuntimeError &) {
        breaks = false; // no K there: the step's own end stands
    }
    return breaks;
}

bool GrowCrack::largestCycleBreaksAt(double t, const EquivalentCycle &cycle, CrackFront *landing)
{
    ProgramState &s = s_;
    Crack &crack = s.crack;
    GrowthLoop &loop = s.growthLoop;
    if (!stepStart_.set || s.analysisOptions.jxModel == 1 || !FractureEndsRun(s))
        return false;
    const KeptStepEnd kept(s);
    const double depth = kept.depth, halfLength = kept.halfLength;
    const std::int32_t keptCycles = loop.stepCycles;
    const std::int16_t keptStepping = loop.blockStepping;
    const std::int16_t keptStatus = s.runResult.status;
    const CrackFront at{stepStart_.depth + t * (depth - stepStart_.depth),
                        stepStart_.halfLength + t * (halfLength - stepStart_.halfLength)};
    bool breaks = false;
    try {
        // The cycle's growth at the crack of the share t, by the law.
        SetCrackFront(crack, s.geometry, at);
        s.equivalentCycle = cycle;
        // The cycle's own range, also where the run's cycle is an
        // equivalent one.
        s.equivalentCycle.range = cycle.sMax - cycle.sMin;
        loop.stepCycles = 1;
        loop.blockStepping = 0;
        ComputeStepSifs(ctx_, true);
        ComputeCycleRanges(s);
        const StepOutcome outcome = ApplyGrowthLaws(ctx_);
        const double da = s.growthStep.da, dc = IsTwoDimensionalCrack(s.geometry) ? s.growthStep.dc : 0.0;
        auto breaksAfter = [&](double u) {
            SetCrackFront(crack, s.geometry, GrownCrackFront(s.geometry, at.depth, at.halfLength, u * da, u * dc));
            ComputeStepSifs(ctx_, true);
            return CrackBreaks(s, s.growthStep.kMaxA + s.growthStep.kResA, s.growthStep.kMaxC + s.growthStep.kResC);
        };
        if (outcome.unboundedRate) {
            breaks = true;
            if (landing)
                *landing = {0.0, 0.0};
        } else if ((da > 0.0 || dc > 0.0) && breaksAfter(1.0)) {
            // Where the cycle's growth first reaches Kc; a crack that meets
            // the crack at which the run ends before it ends there.
            const double u = StepFractureShare(breaksAfter);
            const double reach = s.runSettings.endCriterion == EndCriterion::FinalLife ? crack.maxSize : crack.finalDepth;
            breaks = GrownCrackFront(s.geometry, at.depth, at.halfLength, u * da, u * dc).depth <= reach;
            if (landing)
                *landing = {u * da, u * dc};
        }
    } catch (const RuntimeError &) {
        breaks = false; // no K there: the step's own end stands
    }
    loop.stepCycles = keptCycles;
    loop.blockStepping = keptStepping;
    s.runResult.status = keptStatus;
    return breaks;
}

void GrowCrack::placeCrackAtFracture()
{
    ProgramState &s = s_;
    // Within the last step's growth, where the cycle that breaks the crack
    // first breaks it; the crack the step started from when it breaks
    // already, the crack reached when no part of the step breaks it (a rate
    // without bound below the rounding of Kc).
    const EquivalentCycle cycle = s.equivalentCycle;
    if (!stepStart_.set || s.analysisOptions.jxModel == 1 || !breaksWithinStep(1.0, cycle))
        return;
    placeCrackAt(StepFractureShare([&](double t) { return breaksWithinStep(t, cycle); }));
}

void GrowCrack::placeCrackAt(double t)
{
    ProgramState &s = s_;
    Crack &crack = s.crack;
    const double depth = crack.depth, halfLength = crack.halfLength;
    crack.trueDepth = stepStart_.trueDepth + t * (crack.trueDepth - stepStart_.trueDepth);
    crack.trueHalfLength = stepStart_.trueHalfLength + t * (crack.trueHalfLength - stepStart_.trueHalfLength);
    SetCrackFront(crack, s.geometry,
                  {stepStart_.depth + t * (depth - stepStart_.depth),
                   stepStart_.halfLength + t * (halfLength - stepStart_.halfLength)});
    if (s.geometry.componentClass == GeometryClass::WeldedJoint)
        crack.trueAspect = crack.aspect;
    else if (crack.trueHalfLength != 0.0)
        crack.trueAspect = crack.trueDepth / crack.trueHalfLength;
}

bool GrowCrack::endsWithinStep()
{
    ProgramState &s = s_;
    const Crack &crack = s.crack;
    GrowthLoop &loop = s.growthLoop;
    const GrowthStep &st = s.growthStep;
    if (!stepStart_.set || s.analysisOptions.jxModel == 1)
        return false;
    const bool grew = crack.depth != stepStart_.depth || crack.halfLength != stepStart_.halfLength;
    if (!grew)
        return false;
    auto part = [](double from, double to) { return from > 0.0 ? std::fabs(to - from) / from : 1.0; };
    const double growth = std::max(part(stepStart_.depth, crack.depth),
                                   IsTwoDimensionalCrack(s.geometry) ? part(stepStart_.halfLength, crack.halfLength) : 0.0);
    // A step of many cycles stands for its largest cycle too (below).
    const bool manyCycles = !stepIsOneCycle() && (loop.stepCycles > 1 || loop.blockStepping == 1 ||
                                                  s.analysisOptions.growthMethod == GrowthMethod::CrackIncrement);
    if (!StepMayReachToughness(s, st.kMaxTotalA, st.kMaxTotalC, growth, !manyCycles))
        return false;
    // The step's cycles, the largest of them, at the crack it grew to.
    const EquivalentCycle cycle = stepLargestCycle();
    double kA = 0.0, kC = 0.0;
    {
        const KeptStepEnd kept(s);
        s.equivalentCycle = cycle;
        try {
            ComputeStepSifs(ctx_, true);
            kA = s.growthStep.kMaxA + s.growthStep.kResA;
            kC = s.growthStep.kMaxC + s.growthStep.kResC;
        } catch (const RuntimeError &) {
            return false; // no K there: the next step meets the error
        }
    }
    // A step of many cycles stands for its largest cycle too, taken whole:
    // near a Forman pole one such cycle carries the crack by much, so it
    // breaks the crack where it would carry it to its own Kc.
    auto breaksAt = [&](double share) {
        return breaksWithinStep(share, cycle) || (manyCycles && largestCycleBreaksAt(share, cycle));
    };
    if (!StepMayBreakWithin(s, grew, kA, kC) && !(manyCycles && largestCycleBreaksAt(1.0, cycle)))
        return false;
    const double t = StepFractureShare(breaksAt);
    CrackFront landing;
    const bool byLargest = manyCycles && !breaksWithinStep(t, cycle) && largestCycleBreaksAt(t, cycle, &landing);
    placeCrackAt(t);
    if (byLargest) {
        // The largest cycle carries the crack on to where it reaches Kc.
        UpdateCrack(s.crack, s.geometry, landing.depth, landing.halfLength);
        if (IsTwoDimensionalCrack(s.geometry) && s.crack.halfLength != 0.0)
            s.crack.aspect = s.crack.depth / s.crack.halfLength;
    }
    // The step's share of cycles up to there (a single cycle is the cycle
    // that breaks the crack).
    const std::int32_t n = loop.stepCycles;
    if (n > 1) {
        const auto kept = static_cast<std::int32_t>(std::clamp(std::ceil(t * n), 1.0, static_cast<double>(n)));
        add32(loop.cycles, -static_cast<std::int64_t>(n - kept));
    }
    placedWithinStep_ = true;
    return true;
}

// H: progress rows, Break, and the a-N records; then the pause point.
GrowCrack::Next GrowCrack::progressAndRecords()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    GrowthRun &run = s.growthRun;
    const Crack &crack = s.crack;

    // H1.
    if (s.mcsResults.sampleCount < 1) {
        yield();
        const std::int32_t position = loop.reversalIndex + loop.startOffset;
        ProgressRow row;
        row.blocks = loop.blocks;
        row.size = s.units.lengthFactor * crack.trueDepth;
        row.showAspect = s.geometry.ellipticalCrack == 1;
        row.aspect = crack.trueAspect;
        if (loop.blocks == 0) {
            row.cycles = static_cast<double>(position) / loop.countsPerCycle;
            host_.progressRow(row);
        }
        const bool blockMultiple = run.blockCycles > 0 && position % run.blockCycles == 0;
        if (s.analysisOptions.growthMethod != GrowthMethod::CycleByCycle || blockMultiple) {
            row.cycles = run.blockCycles;
            host_.progressRow(row);
        }
    }

    // H2.
    yield();
    if (s.runState.breakRequested)
        return Next::End;

    // H3.
    if (s.runSettings.writeAn == 1 && fileOpened_ && writer_) {
        if (!run.startRecordDone) {
            writer_->completeStartRecord(ctx_, s.growthStep.kMaxTotalA, s.growthStep.kMaxTotalC);
            run.startRecordDone = true;
        }
        const double cycles = loadCycles(loop);
        if (cycles - run.lastWrittenCycles >= s.runSettings.writeFrequency) {
            writer_->writeRecord(ctx_, host_);
            run.lastWrittenCycles = platform::toSingle(cycles);
        }
    }
    return Next::PausePoint;
}

// L7-L8: pause point and block end test.
GrowCrack::Next GrowCrack::pausePoint()
{
    ProgramState &s = s_;
    if (s.runState.paused) {
        yield();
        outcome_ = Outcome::Paused;
        return Next::Return;
    }
    if (s.analysisOptions.growthMethod == GrowthMethod::CrackIncrement)
        return crackIncrementStep();
    const GrowthLoop &loop = s.growthLoop;
    // A block of reversals goes on while a pair ending at or before its last
    // point is left.
    const bool goesOn = (isHistory(s) && reversalSteps(s))
                            ? loop.reversalIndex < BlockLastPoint(s.loadSequence) - 1
                            : loop.reversalIndex < loop.cyclesPerBlock;
    return goesOn ? Next::Step : blockEnd();
}

// L9.
GrowCrack::Next GrowCrack::blockEnd()
{
    ProgramState &s = s_;
    GrowthRun &run = s.growthRun;
    const Crack &crack = s.crack;
    if (s.runResult.status == RunStatus::NoGrowth)
        return Next::End;
    // The crack unchanged over a whole block: no cycle of the block at this
    // crack grows it (a whole-block step, which may be a part of a block,
    // asks the block itself).
    if (crack.depth == run.checkDepth && crack.halfLength == run.checkHalfLength &&
        (s.growthLoop.blockStepping == 0 || !blockGrowsAtCrack()))
        return endRun(RunEnd::StopsGrowing);
    run.checkDepth = crack.depth;
    run.checkHalfLength = crack.halfLength;
    if (s.analysisOptions.growthMethod == GrowthMethod::BlockRepetition)
        return blockRepetitionBlockEnd();
    return nextBlockCycleByCycle();
}

GrowCrack::Next GrowCrack::nextBlockCycleByCycle()
{
    ProgramState &s = s_;
    GrowthLoop &loop = s.growthLoop;
    if (isHistory(s) && reversalSteps(s))
        setHistoryStart();
    else
        loop.reversalIndex = 0;
    add32(loop.blocks, 1);
    if (isHistory(s)) {
        auto &points = s.loadSequence.points;
        const float last = pointAt(BlockLastPoint(s.loadSequence));
        if (points.empty())
            throw RuntimeError(ErrorCode::SubscriptOutOfRange, "The load sequence is empty.");
        points[0] = last;
    }
    s.runResult.status = RunStatus::NoGrowth;
    return Next::Step;
}
void GrowCrack::setUpCrackIncrement()
{
    throw RuntimeError(ErrorCode::InvalidArgument, "The crack-increment method is not available.");
}

GrowCrack::Next GrowCrack::crackIncrementStep()
{
    throw RuntimeError(ErrorCode::InvalidArgument, "The crack-increment method is not available.");
}

GrowCrack::Next GrowCrack::blockRepetitionBlockEnd()
{
    throw RuntimeError(ErrorCode::InvalidArgument, "The block-repetition method is not available.");
}

std::string PressPauseButton(RunState &runState, const std::string &caption, const std::function<void()> &resume)
{
    if (caption != "&Continue") {
        runState.paused = true;
        return "&Continue";
    }
    if (resume)
        resume();
    return "&Pause";
}

std::string PressBreakButton(RunState &runState, const std::string &pauseCaption, const std::function<void()> &resume)
{
    runState.breakRequested = true;
    if (pauseCaption == "&Continue")
        return PressPauseButton(runState, pauseCaption, resume);
    return pauseCaption;
}

} // namespace zemlo::engine
