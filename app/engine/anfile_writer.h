#pragma once
// The a-N results file ("*.pro") that a crack growth run writes while it goes
// on: a header that describes the problem, the start record (the initial
// crack at 0 cycles), loop records by the write frequency, the last record
// and the end record 0 0 1 1 1. The format version written is -10; the
// reader in results/anfile.h also accepts the older versions.
//
// The growth loop owns one AnFileWriter for the run (it must survive a
// Pause) and calls it at four places: open() after the start check,
// completeStartRecord() at the first step, recordStep() after every step that
// does not end the run, and finish() in the end processing.
//
// The file is written beside its target and put in place only when the run
// ends normally, so a run that fails half way never leaves a half file that a
// view would read as valid; an older file of that name stays as it was.
#include "model/state.h"
#include "platform/textfile.h"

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

// Prints a text item of a file that list input reads back: bare, character
// for character, unless list input would not get it back whole and in its
// place; then in double quotes. That is a text holding a comma, one that
// begins with a double quote, and an empty text (which, bare at the end of a
// line after a number, would let the next line stand in for it).
void printTextItem(platform::PrintWriter &out, std::string_view text);

// One "/"-joined constant list of the header: segment 1 alone for the laws
// Paris, Forman and Walker, segments 1 to DaDnSegments.count for TwoParam and
// Custom, each value in its standard text form (" 6.9E-12/ 1.2E-11").
std::string constantListText(const model::ProgramState &state, char which);

class AnFileWriter {
public:
    enum class StepOutcome {
        NotWriting,   // no file open
        NotDue,       // fewer load cycles than the write frequency since the last record
        Written,      // a loop record was written
        LimitReached, // the record that reached the limit was written, the file ended and
                      // closed, RunSettings.writeAn cleared: show AnRecordLimitMessage
    };

    AnFileWriter() = default;
    AnFileWriter(AnFileWriter &&) noexcept = default;
    AnFileWriter &operator=(AnFileWriter &&) noexcept = default;

    // Creates RunSettings.anOutputPath and writes the header and the start
    // of the start record (the initial crack, 0 and, for a two-dimensional
    // crack, c0). Sets GrowthRun.recordCount, lastWrittenCycles and
    // startRecordDone. File errors (DiskFull 61, PermissionDenied, ...) are
    // RuntimeErrors for the loop to handle; nothing is left behind then.
    void open(model::ProgramState &state, bool twoDimensional);
    // The same into memory (tests, benchmarks): bytes() holds the file.
    void openInMemory(model::ProgramState &state, bool twoDimensional);

    bool isOpen() const { return open_; }

    // Completes the start record with kA and kC (GrowthStep.kMaxTotalA/C)
    // the first time it is called; later calls do nothing.
    void completeStartRecord(model::ProgramState &state);

    // After a step that does not end the run: writes a loop record when the
    // load cycles since the last record reach the write frequency.
    StepOutcome recordStep(model::ProgramState &state);

    // End processing of the run: when the crack size changed, writes the
    // last record (the current crack, the last kA and kC) and the end record
    // and puts the file in place; when the depth grew less than 0.1 mm and
    // a/c changed less than 0.1, removes the file instead. Call it before the
    // cycle counter is turned into load cycles.
    void finish(model::ProgramState &state);

    // The file as written so far (in memory) or, after finish(), as it was
    // put in place.
    const std::string &bytes() const { return out_.bytes(); }

private:
    void begin(model::ProgramState &state, platform::PrintWriter out, bool twoDimensional);
    void writeRecord(const model::ProgramState &state);
    void writeEndRecord();
    void close();

    platform::PrintWriter out_;
    bool open_ = false;
    bool twoDimensional_ = false;
};

} // namespace zemlo::engine
