#pragma once
// The one reader of a-N results files ("*.pro") that the a-N diagram, the
// a-K diagram, the a-N list and the reports share. It reads item by item with
// list input, so line breaks mean nothing to it, and accepts every format
// version from -1.1 down to -10, the current one; each older version lacks
// some fields, which then take their old defaults.
#include "model/geometry.h"
#include "platform/files/textfile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zemlo::model {
struct ProgramState;
}

namespace zemlo::results {

// The refusal of a file whose version is above -1.1 (error icon, OK).
inline constexpr std::string_view AnRefusedMessage = "Sorry, can't read the data... ";
inline constexpr std::string_view AnRefusedTitle = "  a-N Results";

// The header of an a-N results file as the readers see it. Fields that a
// version does not hold keep the defaults given here.
struct AnFileHeader {
    std::string title;
    float version = 0.0f;
    std::int32_t writeFrequency = 1000; // below -2
    bool hasCornerVariant = false;      // below -3
    std::int16_t cornerVariant = 0;
    double thickness = 0.0;             // below -4
    double width = 0.0;
    std::int16_t specimenType = 1;      // below -5
    std::string loadingName = "???";
    std::int16_t cylinderCase = 0;
    std::int16_t twoDimensional = 0;
    float kt = 0.0f;
    std::string scfMarker;
    std::int16_t component = 0;
    std::int16_t cylinderSide = 0;
    std::int16_t weldType = 0;
    std::int16_t plateCase = 0;
    float cycleCounting = 0.0f;
    float stressRatio = 0.0f;
    float loadingKind = 0.0f;
    std::int16_t constantOne = 0;
    std::int16_t integrationMode = 0;
    std::string materialName;
    float kc = 0.0f;
    std::int16_t growthLaw = 0;         // below -6, else Paris
    bool hasThirdConstant = false;      // below -6
    std::string thirdConstantText;      // the third-constant list as read (below -7; else empty)
    float sMax = 0.0f;
    float sMin = 0.0f;
    float meanStressOption = 0.0f;
    std::int32_t pointCount = 0;
    double crackLoadingFirst = 0.0;
    double crackLoadingLast = 0.0;
    std::int16_t crackLoadingShape = 0;
    std::string crackLoadingName;
    float residualMode = 0.0f;
    float residualSref = 0.0f;
    std::string residualName;
    std::string optionTags;
    std::int16_t crackLoadingKind = 0;  // below -8
    std::int16_t throughVariant = 0;    // below -9

    // The four da/dN lists, elements 1..segmentCount (element 0 unused):
    // thresholds, constants C, exponents n and third constants. Below -7 the
    // two-parameter and custom laws carry one value per segment, joined by
    // "/" in the file; every other file and law gives one value.
    std::int16_t segmentCount = 1;
    std::array<float, 5> kth{};
    std::array<float, 5> c{};
    std::array<float, 5> n{};
    std::array<float, 5> third{};

    // The records hold the half-length c: by the writer's rule for a
    // two-dimensional crack (model::TwoDimensionalCrack), from the class,
    // the plate crack case and the flag of the header.
    bool recordsCarryC() const;
    // The records hold kA and kC (below -3).
    bool recordsCarryK() const { return version < -3.0f; }
};

// One record: crack size a (mm), the cycles field as written (cycles divided
// by the write frequency) and the cycles it stands for, the half-length c
// when the records carry it, and the maximum K at the two crack-front points
// when they carry them.
struct AnRecord {
    double a = 0.0;
    double cyclesField = 0.0;
    double cycles = 0.0; // cyclesField * writeFrequency
    double c = 0.0;
    float kA = 0.0f;
    float kC = 0.0f;
};

// Item-by-item reading of one file: the title and version at the opening,
// then the header, then records until the end record.
class AnFileReader {
public:
    // Reads the title and the version. FileNotFound when the file is missing.
    static AnFileReader openFile(const std::string &path);
    // The same over text already in memory.
    explicit AnFileReader(std::string text);

    // The version is at most -1.1 (compared in single precision).
    bool accepted() const { return header_.version <= -1.1f; }

    // Reads the rest of the header with the gates of its version and splits
    // the da/dN lists. Only for an accepted file.
    void readHeader();

    // Reads the next record; false at the end record (a record whose crack
    // size is not above 0). Only after readHeader().
    bool readRecord(AnRecord &record);

    const AnFileHeader &header() const { return header_; }

private:
    platform::ListReader in_;
    AnFileHeader header_;
};

// A whole file: the header and its records, at most `maxRecords` of them;
// moreRecords tells that the file holds more.
struct AnFileContents {
    AnFileHeader header;
    std::vector<AnRecord> records;
    bool moreRecords = false;
};

// Reads a whole file. Returns false (with only title and version read) for a
// file of a version the readers refuse. Read errors are RuntimeErrors:
// FileNotFound, TypeMismatch for a field that is not a number,
// InputPastEndOfFile for a file that ends too soon, BadFileFormat for a
// value that the views cannot hold (a crack size, half-length, aspect ratio
// or header size beyond the single range, cycles beyond a 32-bit count),
// naming the record and the value.
// The file's geometry codes into the codes every sketch draws: corner
// variant (below -3), specimen type, cylinder case, the two-dimensional
// flag, class, cylinder side, weld type, crack case, and the through-crack
// variant (below -9); codes an older file lacks keep their values.
void ApplyDisplayGeometry(model::DisplayGeometry &display, const AnFileHeader &header);

bool readAnFile(const std::string &path, std::int32_t maxRecords, AnFileContents &contents);
// The header check of readAnFile, for a view that reads the file record by
// record: BadFileFormat naming the value when a size of the header is
// beyond the single range.
void CheckAnFileHeader(const AnFileHeader &header);
bool readAnText(std::string text, std::int32_t maxRecords, AnFileContents &contents);

// ResultsView.anFile read whole as readAnFile reads it, for the views and
// reports: ResultsView.aNVersion takes the file's version; a refused version
// (with a beep when the sound flag is set) and a read error (beeping too
// with `beepOnReadError`) are told in a message under AnRefusedTitle, and
// false is returned.
bool ReadResultsAnFile(model::ProgramState &state, std::int32_t maxRecords, AnFileContents &contents,
                       bool beepOnReadError = false);

} // namespace zemlo::results
