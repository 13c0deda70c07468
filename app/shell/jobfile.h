#pragma once
// The job file "*.prs": one whole problem as a sequence of items, written in
// one pass and read back in the same order (platform/files/textfile.h: the
// formatted print and the job file's item reader).
//
// Layouts: the writer writes -4, which is layout -3 with the γ of da/dN
// segments 3 and 4 appended as one more line after the geometry section; a
// reader of -3 takes -4 as -3 and stops before that line. The reader accepts
// 0 (no version line), -1, -2, -3 and -4; a version line of 0 or more reads
// as 0, one below -4 as -4 (its last line is then optional).
//
// Reading writes straight into the records it is given, so a caller that
// must keep its problem when a file is refused reads into a copy. Items that
// an older layout lacks, and the entries of per-class and per-type arrays
// other than the job's own, keep the values the records had. Every code,
// count, batch number and array index is checked against its range, and the
// initial and final crack and the thickness must be sizes above 0 that a
// single can hold (the run holds them so and divides by them); a bad
// item, an item that is not a number where a number is due and an early end
// are RuntimeErrors (BadFileFormat for a value out of range).
#include "model/state.h"
#include "platform/files/textfile.h"

#include <string>

namespace zemlo::shell {

// The layout this program writes.
inline constexpr std::int16_t kJobFileVersion = -4;
// Most points of a crack-loading or residual-stress table in a job file.
inline constexpr int kJobTablePoints = 151;

// Writes the whole job (layout -4).
void writeJob(platform::PrintWriter &out, const model::ProgramState &state);

// Reads a job file section by section, so that the job open can do its own
// steps between the sections.
class JobFileReader {
public:
    // Over the file's text (UTF-8, as platform::readFileText gives it).
    explicit JobFileReader(std::string text);
    // Opens a file; FileNotFound and the other open errors as RuntimeErrors.
    static JobFileReader openFile(const std::string &path);

    // Lines 1 to 8: the version detection and the analysis options.
    void readAnalysis(model::ProgramState &state);
    // Lines 9 to 15: material and da/dN segments.
    void readMaterial(model::ProgramState &state);
    // Lines 16 to 21: loading.
    void readLoading(model::ProgramState &state);
    // Lines 22 to 27: crack-loading and residual-stress headings and counts.
    void readCrackLoadingHead(model::ProgramState &state);
    // Line 28: the crack-loading points (call only for a table crack loading).
    void readCrackLoadingPoints(model::ProgramState &state);
    // Line 29: the residual-stress points (call only when residual stress is accounted).
    void readResidualPoints(model::ProgramState &state);
    // Lines 30 to 35: random variables and Monte Carlo settings.
    void readRandom(model::ProgramState &state);
    // Lines 36 to 45, and the γ of segments 3 and 4 of layout -4.
    void readGeometry(model::ProgramState &state);

    // The version read by readAnalysis (0 for a file without version line).
    float version() const { return version_; }
    // The line of the layout being read (for messages).
    int line() const { return line_; }

private:
    std::string text();
    double number();
    float single();
    std::int16_t int16();
    std::int32_t int32();
    std::int16_t code(int low, int high, const char *what);
    std::int32_t count32(const char *what);
    // A size that the run holds in single precision and divides by: above 0
    // and within the single range.
    double size(const char *what);
    // The points of a table: position and value per line.
    void readPoints(model::StressTable &table, int line);

    platform::JobItemReader in_;
    float version_ = 0.0f;
    int line_ = 0;
};

// Version detection from the first item of a file: "Analysis options"
// exactly gives 0 and is the title; anything else is a version line whose
// leading number (0 when it starts with none) is the version.
struct JobHeader {
    float version = 0.0f;
    bool firstItemIsTitle = false;
};
JobHeader detectJobVersion(const std::string &firstItem);

// Reads a whole file in the order of the job open, without any of its
// steps: every section, the table points under the conditions of the
// layout (the crack-loading kind and residual-stress option just read).
// Returns the version.
float readJob(JobFileReader &reader, model::ProgramState &state);

} // namespace zemlo::shell
