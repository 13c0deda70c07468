#pragma once
// The distribution table file ("*.clo" crack loading or residual stress,
// "*.sif" K-table): one table of points, co-ordinate and value. Failures are
// shown through the host's message boxes (platform/files/host.h) under the caption
// of the table editor's frame, which the caller passes as `title`.
#include "model/state.h"

#include <optional>
#include <string>

namespace zemlo::cracktables {

// The modes (TableMode codes) a table was saved in. The file states them after
// its "NEW" marker as "NEW x=relative value=absolute"; the marker's first three
// letters still open it as before. A file without them (an older one, or one
// of the short layout) holds no modes, and the editor guesses them from the
// numbers as it always did.
struct TableModes {
    model::int16 coordinate = model::TableMode::Relative;
    model::int16 value = model::TableMode::Relative;
};

// The one point limit of every table: what the count box accepts can be
// saved and read back whole.
constexpr int MaxTablePoints = 150;

// Reads a table file into the working table of TableEditor (name, count,
// points 1..count); the caller tests TableEditor.count (0 = nothing
// usable). The points are read into fresh arrays, so no point of an earlier
// table is left above the new count. A count above 150 is cut to 150 with a
// beep; a count below 2 is refused with "The Data is corrupted!" (count 0),
// as are a decreasing co-ordinate, an item that is no number and a file
// that ends early, which keep the points read before the fault; the message
// goes on with what is wrong and where, and the file's path.
// Returns the modes the file states, if it states both.
std::optional<TableModes> ReadDistributionTable(model::ProgramState &state, const std::string &path,
                                                const std::string &title);

// Writes a table (points 1..count, its name and its modes) to `path` and updates the
// change state of `kind` (a CrackLoadingDisplay code: Table the crack
// loading, or the K-table under the K-table method; Residual the residual
// stress; Linear none). Nothing is loaded into the working table. The new
// file replaces an old one only once it is complete. On success true; a
// failure shows the platform's text and keeps the old file and the change
// states.
bool WriteDistributionTable(model::ProgramState &state, const std::string &path, const model::TableArray &x,
                            const model::TableArray &value, model::int16 count, const std::string &name,
                            TableModes modes, model::int16 kind, const std::string &title);

// Writes the table that the main window shows for a Data Services choice
// (`choice`: Table the accepted crack loading or K-table, Residual the
// accepted residual stress, Linear the working table as it is), each in the
// modes of its record.
bool WriteDistributionTable(model::ProgramState &state, const std::string &path, model::int16 choice,
                            const std::string &title);

} // namespace zemlo::cracktables
