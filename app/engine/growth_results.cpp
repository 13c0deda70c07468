/*
 * Forwards the growth loop's record calls to an AnFileWriter, handing it the program state, from
 * which the records are made. The calls follow the life of one file: open, start record, step
 * records, then writeEnd before close, because close discards a file that is still open.
 */
#include "engine/growth_results.h"

#include "engine/growth_step.h"

namespace zemlo::engine {

void AnFileResultsWriter::open(EngineContext &ctx)
{
    const bool twoDimensional = IsTwoDimensionalCrack(ctx.state.geometry);
    if (inMemory_)
        file_.openInMemory(ctx.state, twoDimensional);
    else
        file_.open(ctx.state, twoDimensional);
}

// The K pair passed by the loop is ignored; only the program state reaches the file.
void AnFileResultsWriter::completeStartRecord(EngineContext &ctx, double, double)
{
    file_.completeStartRecord(ctx.state);
}

void AnFileResultsWriter::writeRecord(EngineContext &ctx, EngineHost &host)
{
    if (file_.recordStep(ctx.state) == AnFileWriter::StepOutcome::LimitReached) {
        host.writeAnChecked(false);
        host.messageBox(std::string(AnRecordLimitMessage), platform::Buttons::OK, platform::Icon::Warning,
                        std::string(AnRecordLimitTitle));
    }
}

void AnFileResultsWriter::writeEnd(EngineContext &ctx) { file_.finish(ctx.state); }

void AnFileResultsWriter::close(EngineContext &, bool)
{
    // finish() has put the file in place (or removed it); an unfinished file
    // is dropped with the writer.
    if (file_.isOpen())
        file_ = AnFileWriter();
}

} // namespace zemlo::engine
