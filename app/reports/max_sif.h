#pragma once
// The "Max SIF versus Crack" report of an a-N results file
// (ResultsView.anFile): the maximum stress intensity factor the growth run
// stored at each written step, as a list in form_show, on the printer after a
// summary of the run's input data read from the file's header, or as a text
// report.
#include "model/state.h"
#include "platform/drawing/surface.h"
#include "platform/files/textfile.h"
#include "reports/sif_table.h"
#include "results/anfile.h"

#include <string>

namespace zemlo::reports {

// Reads ResultsView.anFile with at most RunSettings.maxResultRecords records
// and puts the file's geometry codes into DisplayGeometry (the plate rule
// applied), its version into ResultsView.aNVersion, Units.loadFactor by the
// component, and Crack.halfLength and Crack.aspect of the last record. A
// version above -1.1 is refused ("Sorry, can't read the data... ", beep); a
// file that cannot be read shows why. Both return false.
bool ReadMaxSifFile(model::ProgramState &state, results::AnFileContents &file);

// The summary of the run's input data from the header (writes
// Units.growthConstantFactor and the loading quantity).
void MaxSifHeaderBlock(model::ProgramState &state, const results::AnFileHeader &h, const std::string &date,
                       platform::PrintWriter &lines, bool toFile);

// The table on the printer after the header block.
void PrintMaxSifTable(model::ProgramState &state, const results::AnFileContents &file, platform::PrintWriter &lines);

// ListMaxSifResults(1): the header block and the table on the printer
// ("Courier" 11, 30 mm down). Sets UiState.showMode AkResults and
// ResultsView.rowCount. The caller ends the print job. False when the file
// was refused.
bool PrintMaxSifResults(model::ProgramState &state, platform::DrawSurface &printer, const std::string &date);

// WriteMaxSifReport(1): the header block and the table as a text report at
// ResultsView.reportFile, which is replaced only when written whole. A
// refused file makes no report.
bool WriteMaxSifReport(model::ProgramState &state, const std::string &date);

// ListMaxSifResults(0): the list's heading and rows; sets UiState.showMode
// AkResults, ResultsView.rowCount and Crack.sizeWord.
SifList MaxSifListRows(model::ProgramState &state, const results::AnFileContents &file);

} // namespace zemlo::reports
