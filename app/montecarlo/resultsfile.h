#pragma once
// The Monte Carlo results file "zp4pl.res" and its saved copies "*.ppr" and
// "*.kpr": a header that describes the problem, the options and the random
// inputs, one result value per pass (the nominal pass first) and, last, the
// result of the nominal pass.
//
// A run writes the header by list write (texts quoted) and the values by
// formatted print. The sorted copy writes the same items in the same order,
// mostly by formatted print. Older files lack some items; the version number
// at the head of the file tells which (see McsFileHeader).
#include "model/state.h"
#include "platform/files/textfile.h"

#include <array>
#include <cstdint>
#include <string>

namespace zemlo::montecarlo {

// Version of the files written now.
inline constexpr std::int16_t kMcsFileVersion = -6;
// Name of the file a run writes in the start-up folder.
inline constexpr const char *kMcsResultsFileName = "zp4pl.res";
// The most passes a run may have: the results page reads the whole file
// back and sorts it in memory, some tens of bytes a pass.
inline constexpr std::int32_t kMaxSampleSize = 10'000'000;
// The file of the largest run (a line of up to some 26 characters a value)
// and its header, with room, in whole megabytes.
inline constexpr platform::FileKind kMcsResultsFile{
    "a Monte Carlo results file", platform::kMiB * (2 + (kMaxSampleSize + 1ull) * 32 / platform::kMiB)};
// A value at or above this (as a single) is a run-out.
inline constexpr float kRunOut = 1e30f;

// Every item of the header, with the width the run writes it in. Items that
// an older version lacks keep their defaults and are neither read nor
// written for that version:
//   law, thirdConstant                    only when version < -1
//   neglectKth, fastSimulation            only when version < -2
//   the R7 items, the ninth variable      only when version < -3
//   sifMethod                             only when version < -4
//   edgeSupport                           only when version < -5
struct McsFileHeader {
    // R1
    std::int16_t version = kMcsFileVersion;
    std::string subject;
    // R2
    double thickness = 0.0;
    double width = 0.0;
    std::int16_t cornerPlane = 0;
    std::int16_t specimenType = 0;
    std::string loadingName;
    // R3
    std::int16_t cylinderCase = 0;
    std::int16_t ellipticalCrack = 0;
    float kt = 0.0f;
    std::string scfMarker;
    // R4
    std::int16_t componentClass = 0;
    std::int16_t cylinderSide = 0;
    std::int16_t weldType = 0;
    std::int16_t crackCase = 0;
    std::int16_t loadingOption = 0;
    std::string thresholdList;
    float stressRatio = 0.0f;
    std::int16_t loadingKind = 0;
    std::int16_t constantOne = 1;
    std::int16_t growthMethod = 0;
    // R5
    std::string materialName;
    std::string cList;
    std::string nList;
    float kc = 0.0f;
    float corrA = 0.0f;
    float corrB = 0.0f;
    std::int16_t law = 0;
    std::string thirdConstant;
    // R6
    float youngsModulus = 0.0f;
    float loadFactor = 0.0f;
    float maxStress = 0.0f;
    float minStress = 0.0f;
    std::int32_t pointCount = 0;
    std::string spectrumTag;
    // R7
    std::int16_t modelFlag = 0;
    double cyclicCoefficient = 0.0;
    double cyclicExponent = 0.0;
    float cyclicYieldStress = 0.0f;
    double poissonRatio = 0.0;
    double blockSize = 0.0;
    // R8
    double crackLoadingFirst = 0.0;
    double crackLoadingLast = 0.0;
    std::int16_t crackLoadingKind = 0;
    std::string crackLoadingName;
    // R9
    std::int16_t residualStress = 0;
    float residualRef = 0.0f;
    std::string residualName;
    // R10
    std::string optionTags;
    // R11
    double a0 = 0.0;
    double aspect0 = 0.0;
    double af = 0.0;
    std::int16_t neglectKth = 0;
    std::int16_t fastSimulation = 0;
    // R12
    std::int16_t sifMethod = 0;
    std::int16_t edgeSupport = 0;
    // R13, by RandomVariable 1 to 9 (element 0 unused)
    std::array<std::int16_t, 10> varType{};
    std::array<float, 10> varCov{};
    // R14, R15
    std::int32_t sampleCount = 0;
    bool crackGrowthTarget = true; // R15 holds cycles and minutes per block
    std::int32_t cyclesPerBlock = 1;
    float minutesPerBlock = 0.0f;

    bool hasLaw() const { return version < -1; }
    bool hasNeglectFlags() const { return version < -2; }
    bool hasCyclicData() const { return version < -3; }
    int variableRecords() const { return version < -3 ? 9 : 8; }
    bool hasSifMethod() const { return version < -4; }
    bool hasEdgeSupport() const { return version < -5; }
};

// The texts of the da/dN curve that the header carries: one number per
// segment (segment 1 alone for the Paris, Forman and Walker laws) joined by
// "/", and the third constant of segment 1.
struct DaDnTexts {
    std::string thresholdList;
    std::string cList;
    std::string nList;
    std::string thirdConstant;
};
DaDnTexts MakeDaDnTexts(const model::ProgramState &s);

// The header of a run of the current problem with sample size n.
// SubscriptOutOfRange when a code of the problem indexes no entry.
McsFileHeader MakeMcsFileHeader(const model::ProgramState &s, const DaDnTexts &texts,
                                std::int32_t n);

// The header as a run writes it (version -6 layout).
void WriteRunHeader(platform::PrintWriter &w, const McsFileHeader &h);
// One value line of the run: a single (life in blocks, the nominal value) or
// a double (crack sizes).
void WriteRunValue(platform::PrintWriter &w, float value);
void WriteRunValue(platform::PrintWriter &w, double value);

// Reads the header with the version gates. RuntimeError (InputPastEndOfFile,
// TypeMismatch, Overflow) on a file that is not a results file.
McsFileHeader ReadMcsFileHeader(platform::ListReader &r);
// The header of the file at `path`, read from the head of the file alone
// (the values after it are not read). Errors as ReadMcsFileHeader, and the
// file refused as platform::readFileText refuses it.
McsFileHeader ReadMcsFileHeaderOf(const std::string &path);

// Puts what the program keeps of a header in its places: the geometry codes
// into DisplayGeometry (the edge support only when the file has it), the
// variable records into McsResults.varType / varCov, the cycles per block
// into GrowthLoop and the minutes per block into McsResults.blockMinutes.
// McsResults.sampleCount is left: it counts the values a read found, which
// may be fewer than the header's N.
void ApplyMcsFileHeader(const McsFileHeader &h, model::ProgramState &s);

// The header in the encoding of the sorted copy, with the version of the
// source. A text that holds a comma, or nothing but blanks, is written in
// quotes so that it reads back as one item.
void WriteCopyHeader(platform::PrintWriter &w, const McsFileHeader &h);

// Copies McsResults.fileName into McsResults.saveName with the sample in
// sorted order: the header of the source, then elements 1 to N of
// McsResults.sample, then McsResults.nominalResult. The copy is written to a
// new file that replaces the old one only when it is complete, so a failure
// loses nothing. For the final-life criterion of the crack growth target the
// first McsResults.nonPositiveCount elements (the suspensions, held as 0) are
// written as -1, so that a reopened copy keeps them. A failure shows a
// message and returns false.
bool SaveMcsResults(model::ProgramState &s);

} // namespace zemlo::montecarlo
