#include "engine/anfile_writer.h"

#include "platform/numeric.h"
#include "platform/numtext.h"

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

void printTextItem(PrintWriter &out, std::string_view text)
{
    const bool quoted = text.empty() || text.find(',') != std::string_view::npos || text.front() == '"';
    if (!quoted) {
        out.print(text);
        return;
    }
    // A double quote cannot stand inside a quoted text; it becomes a single one.
    std::string inner(text);
    for (char &ch : inner)
        if (ch == '"')
            ch = '\'';
    out.print("\"");
    out.print(inner);
    out.print("\"");
}

std::string constantListText(const ProgramState &state, char which)
{
    const auto &seg = state.daDnSegments;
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

void AnFileWriter::open(ProgramState &state, bool twoDimensional)
{
    begin(state, PrintWriter(state.runSettings.anOutputPath, PrintWriter::Mode::ReplaceOnCommit), twoDimensional);
}

void AnFileWriter::openInMemory(ProgramState &state, bool twoDimensional)
{
    begin(state, PrintWriter(), twoDimensional);
}

void AnFileWriter::begin(ProgramState &state, PrintWriter out, bool twoDimensional)
{
    out_ = std::move(out);
    open_ = false;
    twoDimensional_ = twoDimensional;

    const auto &geo = state.geometry;
    const auto &opt = state.analysisOptions;
    const auto &load = state.loadingData;
    const auto &cl = state.crackLoading;
    PrintWriter &o = out_;

    o.write(state.jobInfo.subject);
    o.writeEnd();

    o.print(AnFileVersion);
    o.print(state.runSettings.writeFrequency);
    o.print(geo.cornerPlane);
    o.print(state.dimensions.thickness.at(static_cast<std::size_t>(geo.componentClass)));
    o.print(state.dimensions.width.at(static_cast<std::size_t>(geo.componentClass)));
    o.print(geo.specimenType);
    printTextItem(o, load.name);
    o.endLine();

    const auto weld = static_cast<std::size_t>(geo.weldType);
    o.print(geo.cylinderCase);
    o.print(geo.ellipticalCrack);
    o.print(state.weldGeometry.scf.at(weld));
    printTextItem(o, state.weldGeometry.scfSource.at(weld));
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

    printTextItem(o, state.materialData.name);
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
    o.print(cl.value.at(static_cast<std::size_t>(std::max<int>(cl.count, 0))));
    o.print(cl.kind);
    printTextItem(o, cl.name);
    o.endLine();

    o.print(opt.residualStress);
    o.print(state.growthRun.residualScale);
    printTextItem(o, state.residualStress.name);
    o.endLine();

    printTextItem(o, opt.loadingOptionTag + opt.growthMethodTag + "/" + opt.meanStressTag);
    o.endLine();

    o.print(cl.sifMethod);
    o.print(geo.edgeSupport);
    o.endLine();

    // Start record: the entered initial crack at 0 cycles; kA and kC follow
    // at the first step.
    o.print(state.nominal.initialCrack);
    o.print(std::int16_t{0});
    o.endLine();
    if (twoDimensional) {
        const double aspect = state.nominal.aspectRatio;
        o.print(aspect > 0.0 ? state.nominal.initialCrack / aspect : 1e8);
    }

    state.growthRun.recordCount = 1;
    state.growthRun.lastWrittenCycles = 0.0f;
    state.growthRun.startRecordDone = false;
    open_ = true;
}

void AnFileWriter::completeStartRecord(ProgramState &state)
{
    if (!open_ || state.growthRun.startRecordDone)
        return;
    out_.print(state.growthStep.kMaxTotalA);
    out_.print(state.growthStep.kMaxTotalC);
    out_.endLine();
    state.growthRun.startRecordDone = true;
}

namespace {

double loadCycles(const ProgramState &state)
{
    const auto &loop = state.growthLoop;
    return static_cast<double>(loop.cycles) / static_cast<double>(loop.countsPerCycle);
}

} // namespace

void AnFileWriter::writeRecord(const ProgramState &state)
{
    const auto &crack = state.crack;
    const bool embedded = state.geometry.componentClass == GeometryClass::EmbeddedCrack;
    const double a = embedded ? crack.trueDepth : crack.depth;
    out_.print(a);
    out_.print(loadCycles(state) / static_cast<double>(state.runSettings.writeFrequency));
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
    for (std::int16_t v : {0, 0, 1, 1, 1})
        out_.print(v);
    out_.endLine();
}

AnFileWriter::StepOutcome AnFileWriter::recordStep(ProgramState &state)
{
    if (!open_ || state.runSettings.writeAn != 1)
        return StepOutcome::NotWriting;
    completeStartRecord(state);
    const double cycles = loadCycles(state);
    auto &run = state.growthRun;
    if (cycles - static_cast<double>(run.lastWrittenCycles) < static_cast<double>(state.runSettings.writeFrequency))
        return StepOutcome::NotDue;
    writeRecord(state);
    run.lastWrittenCycles = platform::toSingle(cycles);
    run.recordCount = static_cast<std::int16_t>(run.recordCount + 1);
    if (run.recordCount <= AnRecordLimit)
        return StepOutcome::Written;
    writeEndRecord();
    state.runSettings.writeAn = 0;
    close();
    return StepOutcome::LimitReached;
}

void AnFileWriter::finish(ProgramState &state)
{
    if (!open_)
        return;
    const auto &crack = state.crack;
    if (state.runSettings.writeAn != 1 || crack.finalDepth == crack.initialDepth) {
        // Not a file of a finished run: nothing of it is kept.
        open_ = false;
        out_ = PrintWriter();
        return;
    }
    // A run that ended at its first step has not yet completed the start
    // record; it takes the same K pair, so that the records stay in step.
    completeStartRecord(state);
    writeRecord(state);
    writeEndRecord();
    const bool grew = crack.trueDepth - crack.initialDepth >= 0.1 || std::fabs(crack.aspect - crack.initialAspect) >= 0.1;
    if (grew) {
        close();
        return;
    }
    // The crack did not really grow: the file goes (an older file of that
    // name too, as this run replaced it).
    open_ = false;
    const std::string path = out_.path();
    out_ = PrintWriter();
    if (!path.empty())
        std::remove(path.c_str());
}

void AnFileWriter::close()
{
    open_ = false;
    out_.commit();
}

} // namespace zemlo::engine
