#pragma once
// The summary of input data and results: the printed record of the current
// problem, on the printer (one document per call) or in a text file. One
// generator writes the lines of both; the file differs in a few lines.
#include "model/state.h"
#include "platform/surface.h"
#include "platform/textfile.h"
#include "reports/sif_table_report.h"

#include <functional>
#include <string>

namespace zemlo::reports {

enum class SummaryKind { Printer, File };

// What the summary takes from outside the shared records.
struct SummaryInputs {
    std::string date;       // ten characters, month-day-year
    std::string fitCaption; // caption of Res_prob(1) of the results page
    // The rows of "kvera.res" for the K-a diagram target; throws a
    // RuntimeError when the file cannot be read.
    std::function<SifRows(const model::ProgramState &)> readSifRows;
};

// The caption of Res_prob(1) before any results page was drawn.
inline constexpr const char *kNoFitCaption = "Distrib:  No Fit";

// Writes the lines of the summary into `out` (in memory or a file). Sets the
// LoadQuantity fields and, for a Monte Carlo crack growth life, RunResult.life.
void WriteSummaryLines(model::ProgramState &state, SummaryKind kind, const SummaryInputs &inputs,
                       platform::PrintWriter &out);

// Prints the summary on the printer: millimetres, "Courier" 10, from 30 mm
// (crack growth) or 20 mm; ends the document. A table that cannot be read
// shows its message and prints nothing; returns false then.
bool PrintSummary(model::ProgramState &state, platform::DrawSurface &printer, const SummaryInputs &inputs);

// Writes the summary to `path`. The old file is replaced only when the new
// one was written whole; a failure shows the reason and returns false.
bool WriteSummaryFile(model::ProgramState &state, const std::string &path, const SummaryInputs &inputs);

} // namespace zemlo::reports
