#pragma once
// Result views: what the Monte Carlo result page shows, the state that the
// result views share, and the unit texts of the result line and the results
// page.
#include "model/common.h"

namespace zemlo::model {

struct McsView {
    int16 plotKind = 0; // 0 = distribution
    int16 paper = 0;    // probability paper: 0 = log-normal, 1 = Weibull
};

// State of the result views of the second window.
struct ResultsView {
    std::string anFile;        // the a-N results file shown ("*.pro")
    std::string anFolder;      // start folder of the a-N file dialog
    std::string reportFile;    // the text report being written ("*.txt")
    bool fromANFile = false;   // true: the a-K view comes from anFile, not from the SIF table
    float aNVersion = 0.0f;    // format version of the a-N file last read
    int16 tooManyWarned = 0;   // 1 = the a-N diagram has warned about too many records
    int32 rowCount = 0;        // rows of the table shown or written
};

// What the last result diagram left for the handlers that draw over it: the
// plot origin, the zero line, the two scales and the draw width of result
// curves (single precision).
struct DiagramScale {
    float originX = 0.0f;
    float originY = 0.0f;
    float zeroY = 0.0f;
    float cloOriginY = 0.0f; // zero line of the main window's crack-loading picture, above y = 20
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int16 lineWidth = 1;
};

// Unit texts by LifeUnit 1..3 (element 0 unused).
struct LifeUnitText {
    std::array<std::string, 4> word{};      // "CYCLES", "BLOCKS", " HOURS"
    std::array<std::string, 4> bracketed{}; // " [cyc] ", " [blk] ", " [h]   " or a length unit
};

} // namespace zemlo::model
