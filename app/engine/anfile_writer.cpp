/*
 * Writes the growth results as text records through a PrintWriter that replaces its target only on
 * commit(). Three flags steer it: open_ lets records through, startDone_ tells that the start
 * record, left unfinished by open(), has its K values, and ended_ tells that writeEnd() has
 * written the end record. The calls come in the order open, records, writeEnd, close. Crack size,
 * cycle counters and K values are read from ProgramState at each call, so the state must be up to
 * date first.
 */
#include "engine/anfile_writer.h"

#include "engine/growth_step.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace zemlo::engine {

using model::GeometryClass;
using model::GrowthLaw;
using model::LoadingKind;
using model::ProgramState;
using platform::PrintWriter;

namespace {

// A text item of the header. An empty or all-blank text is written as "":
// bare, after a number at the end of a line, list input would take the next
// line for it (it reads back empty either way, as edge blanks are dropped).
void printHeaderText(PrintWriter &out, std::string_view text)
{
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        out.print("\"\"");
    else
        platform::printTextItem(out, text);
}

} // namespace

std::string constantListText(const ProgramState &state, char which)
{
    const auto &seg = state.daDnSegments;
    // The laws with codes below TwoParam have one segment. For the others the count is held
    // between 1 and 4: a count of 0 still writes segment 1, and 6 writes four.
    const int last = state.analysisOptions.law < GrowthLaw::TwoParam ? 1 : std::max<int>(1, std::min<int>(seg.count, 4));
    std::string text;
    for (int i = 1; i <= last; ++i) {
        if (i > 1)
            text += '/';
        switch (which) {
        case 'c': text += platform::strForm(seg.c[i]); break;
        case 'n': text += platform::strForm(seg.n[i]); break;
        case 'k': text += platform::strForm(seg.ktr[i]); break;
        default: text += platform::strForm(seg.gamma[i]); break;
        }
    }
    return text;
}

void AnFileWriter::open(EngineContext &ctx)
{
    ProgramState &state = ctx.state;
    out_ = inMemory_ ? PrintWriter()
                     : PrintWriter(state.runSettings.anOutputPath, PrintWriter::Mode::ReplaceOnCommit);
    // Stays false until the header is complete, so that after an error in it the record calls and
    // close() do nothing.
    open_ = false;
    ended_ = false;
    startDone_ = false;
    // Fixed for the whole file, so that the start record and the later crack records agree on
    // whether they carry the half length.
    twoDimensional_ = IsTwoDimensionalCrack(state.geometry);

    const auto &geo = state.geometry;
    const auto &opt = state.analysisOptions;
    const auto &load = state.loadingData;
    const auto &cl = state.crackLoading;
    PrintWriter &o = out_;

    o.write(state.jobInfo.subject);
    o.writeEnd();

    // The header items carry no names and are told apart by their order, so moving or adding one
    // changes the format.
    o.print(AnFileVersion);
    o.print(state.runSettings.writeFrequency);
    o.print(geo.cornerPlane);
    o.print(state.dimensions.thickness.at(static_cast<std::size_t>(geo.componentClass)));
    o.print(state.dimensions.width.at(static_cast<std::size_t>(geo.componentClass)));
    o.print(geo.specimenType);
    printHeaderText(o, load.name);
    o.endLine();

    const auto weld = static_cast<std::size_t>(geo.weldType);
    o.print(geo.cylinderCase);
    o.print(geo.ellipticalCrack);
    o.print(state.weldGeometry.scf.at(weld));
    printHeaderText(o, state.weldGeometry.scfSource.at(weld));
    o.endLine();

    o.print(geo.componentClass);
    o.print(geo.cylinderSide);
    o.print(geo.weldType);
    o.print(geo.crackCase);
    o.print(opt.loadingOption);
    o.print(constantListText(state, 'k'));
    o.loneCr();
    o.print(state.materialData.stressRatio);
    o.print(opt.loadingKind);
    o.print(std::int16_t{1});
    o.print(opt.growthMethod);
    o.endLine();

    printHeaderText(o, state.materialData.name);
    o.loneCr();
    o.print(constantListText(state, 'c'));
    o.loneCr();
    o.print(constantListText(state, 'n'));
    o.loneCr();
    o.print(state.nominal.kc);
    o.print(opt.law);
    o.print(constantListText(state, 'g'));
    o.endLine();

    o.print(platform::toSingle(static_cast<double>(load.maxStress) * state.loadQuantity.toStress));
    o.print(platform::toSingle(static_cast<double>(load.minStress) * state.loadQuantity.toStress));
    o.print(opt.meanStress);
    std::int32_t points = load.levelCount;
    if (opt.loadingKind == LoadingKind::History)
        points = state.loadingDatabase.historyPointCount.at(static_cast<std::size_t>(load.batch));
    o.print(points);
    o.endLine();

    o.print(cl.value[1]);
    // The table starts at index 1, so value[count] is its last value. A negative count would turn
    // into a huge index, hence the floor of 0.
    o.print(cl.value.at(static_cast<std::size_t>(std::max<int>(cl.count, 0))));
    o.print(cl.kind);
    printHeaderText(o, cl.name);
    o.endLine();

    o.print(opt.residualStress);
    o.print(state.growthRun.residualScale);
    printHeaderText(o, state.residualStress.name);
    o.endLine();

    printHeaderText(o, opt.loadingOptionTag + opt.growthMethodTag + "/" + opt.meanStressTag);
    o.endLine();

    o.print(cl.sifMethod);
    o.print(geo.edgeSupport);
    o.endLine();

    // Start record: the entered initial crack at 0 cycles; kA and kC follow
    // at the first step.
    o.print(state.nominal.initialCrack);
    o.print(std::int16_t{0});
    o.endLine();
    if (twoDimensional_) {
        const double aspect = state.nominal.aspectRatio;
        // The aspect is depth over half length: a crack of 2 with aspect 0.5 writes 4. An aspect
        // of 0 or less cannot be divided by, and 1e8 is written.
        o.print(aspect > 0.0 ? state.nominal.initialCrack / aspect : 1e8);
    }

    state.growthRun.recordCount = 1;
    open_ = true;
}

void AnFileWriter::completeStartRecord(EngineContext &, double kA, double kC)
{
    // writeRecord() and writeEnd() call this without a test of their own; once the record is
    // complete it returns here.
    if (!open_ || startDone_)
        return;
    out_.print(kA);
    out_.print(kC);
    out_.endLine();
    startDone_ = true;
}

void AnFileWriter::writeCrackRecord(const ProgramState &state)
{
    const auto &crack = state.crack;
    const auto &loop = state.growthLoop;
    const bool embedded = state.geometry.componentClass == GeometryClass::EmbeddedCrack;
    const double a = embedded ? crack.trueDepth : crack.depth;
    out_.print(a);
    // The counter may run in parts of a load cycle: 5000 counts at 2 per cycle are 2500 cycles,
    // written as 25 with a write frequency of 100. The header holds that frequency, which turns
    // the number back into cycles.
    const double loadCycles = static_cast<double>(loop.cycles) / static_cast<double>(loop.countsPerCycle);
    out_.print(loadCycles / static_cast<double>(state.runSettings.writeFrequency));
    if (twoDimensional_) {
        const double aspect = embedded ? crack.trueAspect : crack.aspect;
        out_.print(aspect > 0.0 ? a / aspect : 1e8);
    }
    out_.print(state.growthStep.kMaxTotalA);
    out_.print(state.growthStep.kMaxTotalC);
    out_.endLine();
}

void AnFileWriter::writeEndRecord()
{
    // Five items in every case, also for a crack without a half length, whose own records have
    // four.
    for (std::int16_t v : {0, 0, 1, 1, 1})
        out_.print(v);
    out_.endLine();
}

void AnFileWriter::writeRecord(EngineContext &ctx, EngineHost &host)
{
    if (!open_)
        return;
    ProgramState &state = ctx.state;
    completeStartRecord(ctx, state.growthStep.kMaxTotalA, state.growthStep.kMaxTotalC);
    writeCrackRecord(state);
    auto &run = state.growthRun;
    // The start record is number 1, so 199 loop records bring the count to 200 and pass. The next
    // one is written too, makes it 201 and ends the file.
    run.recordCount = static_cast<std::int16_t>(run.recordCount + 1);
    if (run.recordCount <= AnRecordLimit)
        return;
    host.messageBox(std::string(AnRecordLimitMessage), platform::Buttons::OK, platform::Icon::Warning,
                    std::string(AnRecordLimitTitle));
    writeEndRecord();
    state.runSettings.writeAn = 0;
    host.writeAnChecked(false);
    // From here writeRecord(), writeEnd() and close() return at once, so nothing follows the end
    // record.
    open_ = false;
    out_.commit();
}

void AnFileWriter::writeEnd(EngineContext &ctx)
{
    if (!open_)
        return;
    ProgramState &state = ctx.state;
    // A run that ended at its first step has not completed the start record;
    // it takes the same K pair, so that the records stay in step.
    completeStartRecord(ctx, state.growthStep.kMaxTotalA, state.growthStep.kMaxTotalC);
    // This record is not added to recordCount, so it does not set off the limit.
    writeCrackRecord(state);
    writeEndRecord();
    ended_ = true;
}

void AnFileWriter::close(EngineContext &, bool remove)
{
    if (!open_)
        return;
    open_ = false;
    if (ended_ && !remove) {
        out_.commit();
        return;
    }
    // Not kept: the temporary goes. A file removed by the small-growth rule
    // takes an older file of its name with it, as the run replaced it.
    const std::string path = out_.path();
    out_ = PrintWriter();
    // The result is ignored, so a target that does not exist is no error.
    if (remove && !path.empty())
        std::remove(path.c_str());
}

} // namespace zemlo::engine
