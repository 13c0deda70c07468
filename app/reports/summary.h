#pragma once
// The summary of input data and results: heading, material, loading, crack
// loading and residual stress, specimen and crack, and the outcome of the
// last computation. One generator builds its lines in an in-memory
// PrintWriter; they go to the printer ("Courier" 10, line by line) or to a
// text report file.
#include "model/state.h"
#include "platform/drawing/surface.h"
#include "platform/files/textfile.h"

#include <functional>
#include <string>

namespace zemlo::reports {

// Where the lines go: a few lines differ between paper and file.
enum class SummaryMedium { Printer, File };

// Values the summary takes from outside the shared records.
struct SummaryValues {
    std::string date;                          // ten characters, mm-dd-yyyy
    std::string fitCaption = "Distrib:  No Fit"; // the caption of Res_prob(1)
};

// The table of stress intensity factors that follows the specimen block for
// the K-a diagram target (appended to the same lines).
// Thrown by a section that cannot be read (its message already shown): the
// summary is abandoned, so no file is written and nothing is printed.
struct SummaryAbandoned {};

using SifTableAppender = std::function<void(model::ProgramState &, platform::PrintWriter &, SummaryMedium)>;

// The lines of the summary. Writes LoadQuantity (the loading quantity) and,
// for the crack growth target with the final-crack criterion of a
// probabilistic analysis, RunResult.life from the reference value.
void BuildSummary(model::ProgramState &state, platform::PrintWriter &lines, SummaryMedium medium,
                  const SummaryValues &values, const SifTableAppender &sifTable = {});

// Prints report lines on the printer: millimetre scale from the top-left
// corner, "Courier" of the given size, the first line `startMm` from the
// top; a new page when a line does not fit.
void PrintReportLines(platform::DrawSurface &printer, const platform::PrintWriter &lines, double fontSize,
                      double startMm);

// The summary on the printer (30 mm down for the crack growth target, 20 mm
// for the others). The caller ends the print job.
void PrintSummary(model::ProgramState &state, platform::DrawSurface &printer, const SummaryValues &values,
                  const SifTableAppender &sifTable = {});

// The summary as a text report. The file is replaced only when the new one
// was written whole; a failure shows its reason and returns false.
bool WriteSummaryFile(model::ProgramState &state, const std::string &path, const SummaryValues &values,
                      const SifTableAppender &sifTable = {});

} // namespace zemlo::reports
