#pragma once
// The a-K table: stress intensity factor and geometry factor against crack
// size, written to the file "kvera.res" in the work folder.
#include "engine/context.h"

#include <array>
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

// Steps the crack from Nominal.initialCrack to Crack.finalDepth by
// Crack.step, writes the header and one row per size (a, K and F at A, and
// at C for a two-dimensional crack) and keeps the extremes in AKTable. The
// file replaces the old one only when it is complete. A step that is not
// above 0 is refused (InvalidArgument) before anything is written; an error
// of the stress intensity factor dispatch goes to the caller and leaves no
// a-K file either.
SifTableStatus ComputeSifVersusCrack(EngineContext &ctx);

// The rows of the a-K table carry K and F at the surface point C as well
// (five numbers a row, else three): a plate with a semi-elliptical or corner
// crack, or any geometry with the elliptical-crack flag 1. The writer and
// the reader both ask this.
bool SifTableHasTwoPoints(const model::Geometry &geometry);

// One row of the a-K table as the readers take it (single precision): crack
// size a (mm), K (MPa sqrt m) and F at A, and at C in five-number rows.
struct SifTableRow {
    float a = 0.0f, kA = 0.0f, fA = 0.0f, kC = 0.0f, fC = 0.0f;
};

// The one reader of "kvera.res": the five header texts, then every row the
// file holds, one row a line, five numbers when `twoPoints`, else three.
// A missing or unreadable file, a line with another count of items, or an
// item that is not a number is a RuntimeError naming the file and the line.
class SifTableReader {
public:
    SifTableReader(const std::string &path, bool twoPoints);
    const std::array<std::string, 5> &header() const { return header_; }
    // The next row; false after the last one.
    bool next(SifTableRow &row);
    // Lines read so far (header lines included).
    int lineNumber() const { return line_; }

private:
    std::string path_;
    std::string text_;
    std::size_t pos_ = 0;
    bool twoPoints_;
    int line_ = 0;
    std::array<std::string, 5> header_{};
};

// The whole table: the header texts and every row.
struct SifTableFile {
    std::array<std::string, 5> header{};
    std::vector<SifTableRow> rows;
};
SifTableFile ReadSifVersusCrack(const std::string &path, bool twoPoints);

} // namespace zemlo::engine
