#pragma once
// The maximum stress intensity factor against crack size of a crack growth
// run, read back from its a-N results file: as the list of the second
// window, on the printer under a summary of the run's input data, and as a
// text report.
#include "model/state.h"
#include "platform/surface.h"
#include "platform/textfile.h"
#include "results/anfile.h"

#include <string>
#include <vector>

namespace zemlo::reports {

// Reads ResultsView.anFile (at most RunSettings.maxResultRecords records)
// and sets what the file tells: ResultsView.aNVersion, the DisplayGeometry
// codes (a plate with crack case 1 or 5 is two-point whatever the file
// says) and Units.loadFactor. A refused version beeps and shows its
// message; a file that cannot be read shows the reason. False then.
bool ReadMaxSifFile(model::ProgramState &state, results::AnFileContents &file);

struct MaxSifList {
    std::string frameCaption;
    std::string heading;
    std::vector<std::string> rows;
    bool drawEnabled = false; // the crack size changed over the records
    bool drawShown = false;   // more than 4 records
};

// The list: sets UiState.showMode, ResultsView.rowCount, Crack.sizeWord,
// Crack.halfLength and Crack.aspect.
MaxSifList BuildMaxSifList(model::ProgramState &state, const results::AnFileContents &file);

// The lines of the printed report (header block and table), and of the text
// report. Both set the loading quantity and Units.growthConstantFactor.
void WriteMaxSifPrintLines(model::ProgramState &state, const results::AnFileContents &file, const std::string &date,
                           platform::PrintWriter &out);
void WriteMaxSifReportLines(model::ProgramState &state, const results::AnFileContents &file, const std::string &date,
                            platform::PrintWriter &out);

// The printed report: "Courier" 11 from 30 on the printer, then the end of
// the document. False (nothing printed) when the file was refused.
bool PrintMaxSifReport(model::ProgramState &state, platform::DrawSurface &printer, const std::string &date);

// The text report at ResultsView.reportFile; the old file stays unless the
// new one was written whole. False after a message.
bool WriteMaxSifReport(model::ProgramState &state, const std::string &date);

} // namespace zemlo::reports
