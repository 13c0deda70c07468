#pragma once
// The a-N results file ("*.pro") that a crack growth run writes while it goes
// on: a header that describes the problem, the start record (the initial
// crack at 0 cycles), loop records by the write frequency, the last record
// and the end record 0 0 1 1 1. The format version written is -10; the
// reader in results/anfile.h also accepts the older versions.
//
// The growth loop calls the writer after its start check (open), at its
// first step (completeStartRecord), by the write frequency (writeRecord) and
// in its end processing (writeEnd, close); the writer lives as long as the
// run, through a Pause.
//
// The file is written beside its target and put in place only when the run
// ends normally, so a run that fails half way never leaves a half file that a
// view would read as valid; an older file of that name stays as it was.
#include "engine/grow_crack.h"
#include "model/state.h"
#include "platform/files/textfile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zemlo::engine {

inline constexpr std::int16_t AnFileVersion = -10;
// Records after which the writer stops (the start record counts as one).
inline constexpr std::int16_t AnRecordLimit = 200;

// The message shown when the record limit is reached (title
// AnRecordLimitTitle, exclamation icon).
inline constexpr std::string_view AnRecordLimitMessage = "Can't write more results to file.\n   Set the new write frequency...";
inline constexpr std::string_view AnRecordLimitTitle = "Crack Growth Results";

// One "/"-joined constant list of the header: segment 1 alone for the laws
// Paris, Forman and Walker, segments 1 to DaDnSegments.count for TwoParam and
// Custom, each value in its standard text form (" 6.9E-12/ 1.2E-11").
std::string constantListText(const model::ProgramState &state, char which);

class AnFileWriter : public GrowthResultsWriter {
public:
    // A writer of RunSettings.anOutputPath, or, for tests and benchmarks,
    // one that writes into memory (bytes()).
    explicit AnFileWriter(bool inMemory = false) : inMemory_(inMemory) {}

    // Creates the file and writes the header and the start of the start
    // record (the initial crack, 0 and, for a two-dimensional crack, c0).
    // Sets GrowthRun.recordCount to 1 (the start record). File errors are
    // RuntimeErrors (DiskFull 61, PermissionDenied 70, ...); nothing is left
    // behind then.
    void open(EngineContext &ctx) override;
    // Completes the start record with kA and kC, once.
    void completeStartRecord(EngineContext &ctx, double kA, double kC) override;
    // A loop record of the current crack. The record that takes
    // GrowthRun.recordCount above AnRecordLimit ends the file: the message,
    // the end record, RunSettings.writeAn = 0 and the menu item unchecked;
    // the run goes on without writing.
    void writeRecord(EngineContext &ctx, EngineHost &host) override;
    // The last record of the current crack and the end record (the start
    // record is completed first when the run ended at its first step).
    void writeEnd(EngineContext &ctx) override;
    // Puts a file that holds its end record in place, or removes it (and an
    // older file of that name, which this run replaces) when `remove`; a file
    // without its end record (a run that failed) is dropped and an older file
    // stays as it was.
    void close(EngineContext &ctx, bool remove) override;

    bool isOpen() const { return open_; }
    // The file as written (in memory).
    const std::string &bytes() const { return out_.bytes(); }

private:
    void writeCrackRecord(const model::ProgramState &state);
    void writeEndRecord();

    bool inMemory_ = false;
    platform::PrintWriter out_;
    bool open_ = false;
    bool ended_ = false;
    bool startDone_ = false;
    bool twoDimensional_ = false;
};

} // namespace zemlo::engine
