#pragma once
// The a-K table: stress intensity factor and geometry factor against crack
// size, written to the file "kvera.res" in the work folder.
#include "engine/context.h"

namespace zemlo::engine {

// Name of the a-K table file in DataPaths.workFolder.
inline constexpr const char *SifVersusCrackFileName = "kvera.res";

enum class SifTableStatus {
    Written,     // the file holds the whole table
    WriteFailed, // the file could not be written: the message was shown and no
                 // a-K file is left, so nothing must read it
};

// Steps the crack from Nominal.initialCrack to Crack.finalDepth by
// Crack.step, writes the header and one row per size (a, K and F at A, and
// at C for a two-dimensional crack) and keeps the extremes in AKTable. The
// file replaces the old one only when it is complete. A step that is not
// above 0 is refused (InvalidArgument) before anything is written; an error
// of the stress intensity factor dispatch goes to the caller and leaves no
// a-K file either.
SifTableStatus ComputeSifVersusCrack(EngineContext &ctx);

} // namespace zemlo::engine
