#pragma once
// The a-K table: stress intensity factor and geometry factor against crack
// size, written to the file "kvera.res" in the work folder.
#include "engine/context.h"

#include <string>
#include <vector>

namespace zemlo::engine {

// Name of the a-K table file in DataPaths.workFolder.
inline constexpr const char *SifVersusCrackFileName = "kvera.res";

enum class SifTableStatus {
    Written,     // the file holds the whole table
    WriteFailed, // the file could not be written: the message was shown and no
                 // a-K file is left, so nothing must read it
};

// The least crack size step of an a-K table from ai to af (mm): (af - ai) /
// 20000 in single precision, so that the table holds at most the rows that
// its reader takes (platform::kSifVersusCrackMaxSteps).
float LeastSifTableStep(double ai, double af);

// Steps the crack from Nominal.initialCrack to Crack.finalDepth by
// Crack.step, writes the header and one row per size (a, K and F at A, and
// at C for a two-dimensional crack) and keeps the extremes in AKTable. The
// file replaces the old one only when it is complete. A step that is not
// above 0, or below the least step of the sizes, is refused
// (InvalidArgument) before anything is written, and no table grows beyond
// the rows its reader takes; an error of the stress intensity factor
// dispatch goes to the caller and leaves no a-K file either.
SifTableStatus ComputeSifVersusCrack(EngineContext &ctx);

// Whether the rows of the a-K table hold K and F at the surface point C as
// well (five numbers) or only at A (three): the writer's rule, which the
// readers follow.
bool SifRowsHoldSurfacePoint(const model::Geometry &geometry);

// One row of the a-K table: crack size (mm), K (MPa√m) and F at A and, for
// five-number rows, at C.
struct SifTableRow {
    double a = 0.0;
    float kA = 0.0f, fA = 0.0f, kC = 0.0f, fC = 0.0f;
};

// Reads an a-K table: the five header lines (texts, not used), then one row
// per line, five or three numbers by SifRowsHoldSurfacePoint. A missing
// file, a short, long or malformed row is an error (FileNotFound,
// InputPastEndOfFile, TypeMismatch) naming the line; blank lines at the end
// are passed over.
std::vector<SifTableRow> ReadSifVersusCrack(const std::string &path, const model::Geometry &geometry);

} // namespace zemlo::engine
