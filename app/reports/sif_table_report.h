#pragma once
// The table of stress intensity factors against crack size of a K-a diagram
// run, from the rows of the a-K table file: as the list of the second
// window, as the last section of the printed summary and as the last section
// of the summary text file.
#include "model/state.h"
#include "platform/textfile.h"

#include <string>
#include <vector>

namespace zemlo::reports {

// One row of the a-K table: crack size a (mm), K (MPa sqrt m) and F at the
// deepest point A and, in a five-number row, at the surface point C.
struct SifRow {
    double a = 0.0;
    float kA = 0.0f, fA = 0.0f, kC = 0.0f, fC = 0.0f;
};

// The rows of the table as read from the file; `fiveNumbers` tells whether
// the rows carried K and F at C (the writer's rule).
struct SifRows {
    std::vector<SifRow> rows;
    bool fiveNumbers = false;
};

// The list of the second window: the heading (caption of Label1), the
// caption of the frame and the rows of the list box.
struct SifList {
    std::string frameCaption;
    std::string heading;
    std::vector<std::string> rows;
    bool drawShown = false; // the Draw button: more than 4 steps
};

// The two-point layout (K and F at A and C): not a welded joint and the
// elliptical-crack flag 1.
bool SifTwoPointLayout(const model::ProgramState &state);

// Sets Crack.sizeWord ("Depth" or "Length"), ResultsView.rowCount (rows
// read - 1) and Crack.depth (the last row's size), and builds the list.
SifList BuildSifList(model::ProgramState &state, const SifRows &rows);

// The printed table (heading, rows and closing hyphen line) on the lines of
// the printed summary. Sets ResultsView.rowCount and Crack.depth.
void PrintSifTable(model::ProgramState &state, const SifRows &rows, platform::PrintWriter &out);

// The same table as the summary text file writes it.
void AppendSifTableToSummary(model::ProgramState &state, const SifRows &rows, platform::PrintWriter &out);

} // namespace zemlo::reports
