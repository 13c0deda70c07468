// How every growth method ends a run, against the per-cycle sum of the
// same problem: where the crack breaks, stops growing, reaches the final
// crack or the target life, with the threshold and the toughness kept and
// neglected (as the passes of a probabilistic run have them), on a
// spectrum whose lower levels sit below the threshold at the start and
// open later, under a residual field that closes pairs of the first block,
// with Forman near Kc, and on histories of two and three points.
#include "per_cycle_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

using namespace zemlo::engine;
using namespace zemlo::engine::testing;
using namespace zemlo::model;

namespace {

const std::string ArrestText = "The crack does not grow any more...";

struct MethodOption {
    std::int16_t method;
    std::int16_t loadingOption;
    double tolerance; // of the life, as a part of the reference life
};
const MethodOption CycleByCycle{GrowthMethod::CycleByCycle, LoadingOption::ReversalToReversal, 0.01};
const MethodOption CycleByCycleRainflow{GrowthMethod::CycleByCycle, LoadingOption::RainflowCycles, 0.01};
const MethodOption BlockRepetition{GrowthMethod::BlockRepetition, LoadingOption::ReversalToReversal, 0.01};
const MethodOption BlockRepetitionRainflow{GrowthMethod::BlockRepetition, LoadingOption::RainflowCycles, 0.01};
const MethodOption CrackIncrements{GrowthMethod::CrackIncrement, LoadingOption::EquivalentStress, 0.02};

struct Switches {
    bool neglectKth;
    bool neglectKc;
};
const Switches AllSwitches[] = {{false, false}, {true, false}, {false, true}, {true, true}};

std::vector<Problem> runEndCases()
{
    std::vector<Problem> cases;
    const MethodOption threeMethods[] = {CycleByCycle, BlockRepetition, CrackIncrements};
    auto add = [&](Problem p, const MethodOption &m) {
        p.method = m.method;
        p.loadingOption = m.loadingOption;
        for (const Switches &sw : AllSwitches) {
            Problem q = p;
            q.neglectKth = sw.neglectKth;
            q.neglectKc = sw.neglectKc;
            cases.push_back(q);
        }
    };
    // A spectrum of 200/150/100/50 MPa whose lower levels sit below the
    // threshold at the initial crack and open as it grows: to the final
    // crack and to a final life.
    for (const MethodOption &m : threeMethods) {
        for (const float kth : {7.0f, 8.2f, 10.8f}) {
            Problem p;
            p.law = GrowthLaw::Paris;
            p.loading = Loading::Spectrum;
            p.cFactor = 40.0;
            p.kth = kth;
            add(p, m);
        }
        Problem scaled;
        scaled.loading = Loading::Spectrum;
        scaled.cFactor = 40.0;
        scaled.kth = 4.5f;
        scaled.stressScale = 0.75;
        add(scaled, m);
        Problem large = scaled;
        large.kth = 8.0f;
        large.stressScale = 1.678;
        large.cFactor = 4.0;
        add(large, m);
        Problem toLife;
        toLife.loading = Loading::Spectrum;
        toLife.cFactor = 40.0;
        toLife.kth = 7.0f;
        toLife.targetLife = 20000.0;
        add(toLife, m);
    }
    // A residual field that closes some pairs of the first block: to a
    // final life and to the final crack.
    for (const MethodOption &m : threeMethods)
        for (const double target : {0.0, 98529.0}) {
            Problem p;
            p.loading = Loading::CrossingZero;
            p.residual = Residual::VaryingWithDepth;
            p.stressScale = 0.9;
            p.targetLife = target;
            add(p, m);
        }
    // Forman near Kc: a spectrum that breaks the crack within a block.
    for (const MethodOption &m : threeMethods)
        for (const double kc : {20.0, 25.0}) {
            Problem p;
            p.law = GrowthLaw::Forman;
            p.loading = Loading::Spectrum;
            p.kc = kc;
            add(p, m);
        }
    // Kc reached where one cycle carries the crack past it: a Forman rate
    // near its pole grows the crack by much in one cycle (of the history's
    // second largest, or the block's largest, near Kc). One tip (an edge
    // crack, under tension and under bending), from an initial crack that
    // breaks within the first block, and two tips (a surface crack in a
    // plate; the toughness kept under Paris over a life of millions of
    // cycles too).
    for (const MethodOption &m : threeMethods) {
        Problem history;
        history.law = GrowthLaw::Forman;
        history.kc = 25.0;
        add(history, m);
        // (Crack increments know no order of the block's cycles: a crack
        // that breaks within its first block breaks in their first step.)
        Problem firstBlock = history;
        firstBlock.a0 = 3.9;
        if (m.method != GrowthMethod::CrackIncrement)
            add(firstBlock, m);
        Problem bending = history;
        bending.shape = Shape::EdgeBending;
        bending.kc = 20.0;
        add(bending, m);
        Problem surface;
        surface.law = GrowthLaw::Forman;
        surface.loading = Loading::Spectrum;
        surface.shape = Shape::SurfaceCrack;
        surface.kc = 25.0;
        add(surface, m);
        Problem kept = surface;
        kept.law = GrowthLaw::Paris;
        add(kept, m);
        // Two tips in a pipe wall, where the surface tip reaches Kc first:
        // crack increments near the pole once let its Kmax creep just under
        // Kc and then broke the crack a whole large cycle beyond (c 12.84 mm
        // where the sum breaks it at 11.58). Under hoop stress and wall
        // bending, Forman to Kc, Paris with the toughness kept, and Forman
        // whose Kc the crack does not reach before the final crack.
        Problem pipe = surface;
        pipe.shape = Shape::CylinderSurfaceCrack;
        add(pipe, m);
        Problem pipeBending = pipe;
        pipeBending.shape = Shape::CylinderBending;
        pipeBending.kc = 21.0;
        add(pipeBending, m);
        Problem pipeKept = pipe;
        pipeKept.law = GrowthLaw::Paris;
        add(pipeKept, m);
        Problem pipeTough = pipe;
        pipeTough.kc = 60.0;
        add(pipeTough, m);
        // A short life of some 12 blocks whose cycles in their order carry
        // the crack to the final crack just short of Kc: crack increments
        // once broke it at a depth of 8.0 mm.
        Problem pipeShort = pipe;
        pipeShort.cFactor = 100.0;
        add(pipeShort, m);
    }
    // Histories of two and three points, each one cycle of 0 to 200 MPa:
    // Forman to fracture (its rate grows much in the last cycles), Paris to
    // the final crack, with every counting of the cycles.
    const MethodOption fiveMethods[] = {CycleByCycle, CycleByCycleRainflow, BlockRepetition, BlockRepetitionRainflow,
                                        CrackIncrements};
    for (const MethodOption &m : fiveMethods)
        for (const Loading loading : {Loading::TwoPoints, Loading::TwoPointsFalling, Loading::ThreePoints}) {
            Problem forman;
            forman.law = GrowthLaw::Forman;
            forman.loading = loading;
            forman.af = 30.0;
            add(forman, m);
            Problem paris;
            paris.loading = loading;
            paris.cFactor = 10.0;
            add(paris, m);
        }
    // A crack loading that falls with depth, its lower levels below the
    // threshold; and a threshold at which the crack stops growing on its
    // way: a residual field compressive below the surface closes the
    // cycles (the mean stress neglected, a range counts from zero).
    for (const MethodOption &m : threeMethods) {
        Problem p;
        p.shape = Shape::WeightFunction;
        p.loading = Loading::Spectrum;
        p.kth = 7.0f;
        p.cFactor = 40.0;
        add(p, m);
        Problem closing;
        closing.meanStress = EffectOption::Neglect;
        closing.residual = Residual::CompressiveBelowSurface;
        closing.kth = 6.0f;
        closing.cFactor = 200.0;
        add(closing, m);
        closing.loading = Loading::Spectrum;
        add(closing, m);
    }
    return cases;
}

class RunEndTable : public ::testing::TestWithParam<Problem> {};

// How the engine's run ended.
SumEnd engineEnd(const EngineRun &run, const Problem &p)
{
    if (run.s.runResult.endMarker == " (BF)")
        return SumEnd::Breaks;
    if (run.s.runResult.status == RunStatus::NoGrowth)
        return SumEnd::StopsGrowing;
    if (p.targetLife > 0.0 && run.s.growthLoop.cycles >= p.targetLife)
        return SumEnd::TargetLife;
    return SumEnd::FinalCrack;
}

// The problem run cycle by cycle, once a test program.
const EngineRun &cycleByCycleRun(Problem p)
{
    p.method = GrowthMethod::CycleByCycle;
    p.loadingOption = LoadingOption::ReversalToReversal;
    static std::map<std::string, std::unique_ptr<EngineRun>> runs;
    std::unique_ptr<EngineRun> &run = runs[describe(p)];
    if (!run) {
        run = std::make_unique<EngineRun>(problemState(p));
        run->run();
    }
    return *run;
}

} // namespace

// The run ends as the per-cycle sum ends, at its crack and its life.
TEST_P(RunEndTable, EndsAsThePerCycleSum)
{
    const Problem &p = GetParam();
    SCOPED_TRACE(describe(p));
    const ReferenceRun ref = referenceRun(p);
    EngineRun run(problemState(p));
    const double life = run.run();
    const SumEnd end = engineEnd(run, p);
    ASSERT_EQ(sumEndName(end), std::string(sumEndName(ref.end)))
        << "crack " << run.s.crack.depth << " after " << life << " cycles; the sum ends at " << ref.endDepth
        << " after " << ref.life;
    const double tolerance = p.method == GrowthMethod::CrackIncrement ? 0.02 : 0.01;
    // The messages: the arrest's (by every method alike, with its end
    // marker), and the crack increments' word on a short life.
    bool arrestShown = false;
    bool shortLife = false;
    for (const auto &m : run.host.messages) {
        if (m.text == ArrestText && m.title == "Crack Growth Analysis")
            arrestShown = true;
        else if (p.method == GrowthMethod::CrackIncrement && isShortLifeMessage(m))
            shortLife = true;
        else
            ADD_FAILURE() << "message: " << m.text;
    }
    switch (ref.end) {
    case SumEnd::FinalCrack:
        EXPECT_EQ(run.s.runResult.status, RunStatus::Finished);
        EXPECT_EQ(run.s.runResult.endMarker, "");
        EXPECT_GE(run.s.crack.depth, p.af);
        break;
    case SumEnd::Breaks: {
        // The crack where Kmax reaches Kc, never one beyond it: the crack
        // at which the breaking cycle of the sum in its order reaches Kc
        // (the block's largest cycles may come after the crack has passed
        // the size at which they break it); crack increments, which keep no
        // order, break where the block's largest Kmax reaches Kc, or later.
        // The block's largest Kmax at the crack the run ends at is Kc, or
        // above it by no more than the smaller cycles grow the crack before
        // the largest come (never by a step's growth past it).
        const std::vector<CountedCycle> cycles = blockCycles(p);
        KAtCrack kAt(p);
        const CrackK k = kAt(run.s.crack.depth, hasTwoPoints(p) ? run.s.crack.halfLength : 1e8);
        const double largest = std::max(blockKMaxAt(cycles, k.unitA, k.residualA),
                                        hasTwoPoints(p) ? blockKMaxAt(cycles, k.unitC, k.residualC) : 0.0);
        EXPECT_LE(largest, 1.005 * p.kc) << "the block's largest Kmax at the end crack";
        EXPECT_EQ(run.s.runResult.endMarker, " (BF)");
        if (hasTwoPoints(p)) {
            // Both tips where the sum in its order breaks the crack, and
            // where cycle by cycle breaks it. The depth within 0.5 %. The
            // half-length within 1.5 %: near a Forman pole at the surface
            // tip each of the block's largest cycles grows it by 1 to 1.6 %
            // (0.1 to 0.19 mm at c = 11.6 mm in the pipe), and whether the
            // crack breaks under one block's largest cycles or the next
            // turns on a hair's difference in the path before: the sum
            // from the crack its averaged steps reach (c 11.58 mm) and
            // cycle by cycle from the initial crack (11.68) part by 0.85 %.
            const EngineRun &cycles = cycleByCycleRun(p);
            for (const auto &[depth, halfLength, what] :
                 {std::tuple{ref.endDepth, ref.endHalfLength, "the sum"},
                  std::tuple{cycles.s.crack.depth, cycles.s.crack.halfLength, "cycle by cycle"}}) {
                EXPECT_NEAR(run.s.crack.depth / depth, 1.0, 0.005) << what << " breaks at a depth of " << depth;
                EXPECT_NEAR(run.s.crack.halfLength / halfLength, 1.0, 0.015)
                    << what << " breaks at a half-length of " << halfLength;
            }
            break;
        }
        const double inOrder = referenceRunInOrder(p).endDepth;
        if (p.method == GrowthMethod::CrackIncrement) {
            const double blockLargest = referenceRunOnePoint(p).endDepth;
            EXPECT_GE(run.s.crack.depth, 0.999 * std::min(blockLargest, inOrder));
            EXPECT_LE(run.s.crack.depth, 1.001 * std::max(blockLargest, inOrder));
        } else {
            // Block repetition goes on cycle by cycle from a crack that its
            // whole-block steps reached: near a Forman pole, where one cycle
            // grows the crack by much, its last cycles may part from the
            // sum's by a little.
            const double tolerance = p.method == GrowthMethod::BlockRepetition ? 0.003 : 0.001;
            EXPECT_NEAR(run.s.crack.depth / inOrder, 1.0, tolerance) << "the sum breaks at " << inOrder;
        }
        break;
    }
    case SumEnd::StopsGrowing:
        EXPECT_EQ(run.s.runResult.lifeBlocks, 1e30f);
        EXPECT_NEAR(run.s.crack.depth / ref.endDepth, 1.0, 0.0005) << "the sum stops at " << ref.endDepth;
        if (run.s.crack.depth > p.a0) {
            EXPECT_TRUE(arrestShown);
            EXPECT_EQ(run.s.runResult.endMarker, " (ST)");
        }
        return; // no life to compare
    case SumEnd::TargetLife:
        // The crack at the target: crack increments stand for a block by its
        // average, so they are off by up to a part of a block's growth.
        EXPECT_EQ(life, p.targetLife);
        EXPECT_NEAR(run.s.crack.depth / ref.endDepth, 1.0, p.method == GrowthMethod::CrackIncrement ? 0.02 : 0.005)
            << "the sum's crack " << ref.endDepth;
        EXPECT_EQ(run.s.runResult.endMarker, "");
        return;
    case SumEnd::ShapeOutOfRange:
        // The table's cracks never leave their range of shapes (the
        // crack-increment table's surface cracks do).
        ADD_FAILURE() << "the per-cycle sum left the crack's shapes at " << ref.endDepth;
        return;
    }
    EXPECT_FALSE(arrestShown);
    RecordProperty("ratio", std::to_string(life / ref.life));
    if (shortLife) {
        EXPECT_LE(life / ref.life, 1.0 + tolerance) << "life " << life << ", per-cycle sum " << ref.life;
        EXPECT_GE(life / ref.life, 0.85) << "life " << life << ", per-cycle sum " << ref.life;
    } else {
        EXPECT_NEAR(life / ref.life, 1.0, tolerance) << "life " << life << ", per-cycle sum " << ref.life;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMethodAndSwitch, RunEndTable, ::testing::ValuesIn(runEndCases()),
                         [](const ::testing::TestParamInfo<Problem> &info) {
                             std::string name = describe(info.param);
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The per-cycle sum itself, by hand: Forman on the history that crosses
// zero, Kc 25 MPa sqrt(m), on the edge crack of factor 1.12. Near Kc one
// cycle of the history's largest (60 to 200 MPa) grows the crack
// past the size at which its own Kmax reaches Kc; the sum breaks the crack
// within that cycle, at a = (Kc / (1.12 x 200))^2 / pi m = 3.9649 mm, not
// at the crack the cycle would reach (4.79 mm, where Kmax is 10 % above
// Kc, as the sum once ended).
TEST(RunEndReference, BreaksWithinTheCycleThatReachesKc)
{
    Problem p;
    p.law = GrowthLaw::Forman;
    p.kc = 25.0;
    const double pi = 3.14159265358979323846;
    const double critical = 1000.0 * std::pow(25.0 / (1.12 * 200.0), 2.0) / pi;
    EXPECT_NEAR(critical, 3.9649, 1e-4);
    const ReferenceRun ref = referenceRunInOrder(p);
    EXPECT_EQ(sumEndName(ref.end), std::string(sumEndName(SumEnd::Breaks)));
    EXPECT_NEAR(ref.endDepth / critical, 1.0, 1e-6);
}

// Crack increments that go cycle by cycle near a Forman pole (the pipe's
// two-tip crack under the spectrum, Kc 25 MPa sqrt(m)), paused five times
// within their last blocks and continued: the life, the crack at fracture
// and the messages of a run without a pause.
TEST(RunEndPause, CrackIncrementsCycleByCycleNearKcContinue)
{
    Problem p;
    p.law = GrowthLaw::Forman;
    p.loading = Loading::Spectrum;
    p.shape = Shape::CylinderSurfaceCrack;
    p.kc = 25.0;
    p.method = GrowthMethod::CrackIncrement;
    p.loadingOption = LoadingOption::EquivalentStress;
    EngineRun straight(problemState(p));
    const double life = straight.run();
    ASSERT_EQ(straight.s.runResult.endMarker, " (BF)");

    EngineRun paused(problemState(p));
    AnalysisPass pass(paused.ctx, paused.host, paused.view);
    int pauses = 0;
    paused.host.onYield = [&](RunState &rs, int n) {
        // The last 2,000 cycles go one cycle a step.
        if (paused.s.growthLoop.cycles > life - 2000.0 && n % 301 == 0 && pauses < 5) {
            rs.paused = true;
            ++pauses;
        }
    };
    pass.run();
    int resumes = 0;
    while (pass.paused() && resumes < 10) {
        ++resumes;
        EXPECT_EQ(PressPauseButton(paused.s.runState, "&Continue", [&] { pass.resume(); }), "&Pause");
    }
    EXPECT_EQ(resumes, 5);
    EXPECT_FALSE(pass.paused());
    EXPECT_EQ(paused.s.growthLoop.cycles, straight.s.growthLoop.cycles);
    EXPECT_EQ(paused.s.crack.depth, straight.s.crack.depth);
    EXPECT_EQ(paused.s.crack.halfLength, straight.s.crack.halfLength);
    EXPECT_EQ(paused.s.runResult.endMarker, " (BF)");
    EXPECT_EQ(paused.host.messages.size(), straight.host.messages.size());
}
