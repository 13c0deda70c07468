#pragma once
// The a-N results file behind the growth loop's writer interface.
#include "engine/anfile_writer.h"
#include "engine/grow_crack.h"

namespace zemlo::engine {

class AnFileResultsWriter : public GrowthResultsWriter {
public:
    // inMemory: the file is kept in memory (tests, benchmarks).
    explicit AnFileResultsWriter(bool inMemory = false) : inMemory_(inMemory) {}

    void open(EngineContext &ctx) override;
    void completeStartRecord(EngineContext &ctx, double kA, double kC) override;
    // Writes the record when it is due; at the record limit the file ends
    // and the user is told to set a new write frequency.
    void writeRecord(EngineContext &ctx, EngineHost &host) override;
    // The last record and the end record; the file is put in place, or
    // removed when the crack hardly grew.
    void writeEnd(EngineContext &ctx) override;
    // A file whose run did not finish it is not kept.
    void close(EngineContext &ctx, bool remove) override;

    const AnFileWriter &file() const { return file_; }

private:
    AnFileWriter file_;
    bool inMemory_;
};

} // namespace zemlo::engine
