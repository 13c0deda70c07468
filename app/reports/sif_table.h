#pragma once
// The "SIF versus Crack" table of the K-a diagram target, read back from the
// a-K table file "kvera.res": as a list in form_show, as the last section of
// the printed summary and of the summary text file.
#include "engine/sif_table.h"
#include "model/state.h"
#include "platform/files/textfile.h"
#include "reports/summary.h"

#include <string>
#include <vector>

namespace zemlo::reports {

inline constexpr const char *kAkResultsTitle = "  a-K Results";

// Reads DataPaths.workFolder & "kvera.res" whole. Every row the file holds
// is taken: ResultsView.rowCount := rows - 1, and Crack.depth takes the last
// row's size. A missing or damaged file shows a message naming it, changes
// nothing and returns false.
bool ReadSifTable(model::ProgramState &state, std::vector<engine::SifTableRow> &rows);

// The table on the printer, appended to the lines of the printed summary.
void PrintSifTable(model::ProgramState &state, const std::vector<engine::SifTableRow> &rows,
                   platform::PrintWriter &lines);

// The table in the summary text file.
void AppendSifTableToSummary(model::ProgramState &state, const std::vector<engine::SifTableRow> &rows,
                             platform::PrintWriter &lines);

// The table section of the summary for the K-a diagram target: read, then
// printed or appended by the medium. A table that cannot be read leaves the
// section out (the message says why).
void SifTableSection(model::ProgramState &state, platform::PrintWriter &lines, SummaryMedium medium);

// The list of form_show: its heading (the caption of Label1) and rows.
struct SifList {
    std::string heading;
    std::vector<std::string> rows;
};
SifList SifListRows(const model::ProgramState &state, const std::vector<engine::SifTableRow> &rows);

// Crack.sizeWord of the list: "Depth" for a crack with a depth (the two-
// point flag, a welded joint, a cylinder or an embedded crack), else "Length".
std::string SifSizeWord(const model::Geometry &geometry);

} // namespace zemlo::reports
