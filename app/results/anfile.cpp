/*
 * Parses the text of an a-N results file into a header and a list of records, and refuses values
 * too large for the views' single precision. The text is read strictly in sequence: the
 * constructor takes title and version, readHeader the rest of the header, and readRecord one
 * record per call until the end record. The header decides which fields follow, so this order has
 * to be kept. ReadResultsAnFile wraps it all for the program, turning refusals and read errors
 * into messages, and ApplyDisplayGeometry copies the header's geometry into the display state.
 */
#include "results/anfile.h"

#include "model/geometry.h"
#include "model/state.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"
#include "results/textroutines.h"

#include <cmath>
#include <utility>

namespace zemlo::results {

// Depends on fields that readHeader fills, so the answer means something only after that call.
bool AnFileHeader::recordsCarryC() const
{
    // The writer's rule, from the class and case the header holds.
    return model::TwoDimensionalCrack(component, plateCase, twoDimensional);
}

// Title and version are taken at once so that accepted() can be asked before the version-dependent
// part is read.
AnFileReader::AnFileReader(std::string text) : in_(std::move(text))
{
    header_.title = in_.inputText();
    header_.version = in_.inputSingle();
}

AnFileReader AnFileReader::openFile(const std::string &path) { return AnFileReader(platform::readFileText(path, platform::kAnResultsFile)); }

// Versions are negative and grow downward, and each strict test admits the fields added after that
// number. Version -5, for example, passes "< -4" and reads thickness and width, but fails "< -5"
// and has no specimen type or loading name. A field the file lacks keeps its initial value; a test
// out of step with the file would shift all later fields.
void AnFileReader::readHeader()
{
    AnFileHeader &h = header_;
    const float v = h.version;
    auto &in = in_;

    if (v < -2.0f)
        h.writeFrequency = in.inputInt32();
    if (v < -3.0f) {
        h.cornerVariant = in.inputInt16();
        h.hasCornerVariant = true;
    }
    if (v < -4.0f) {
        h.thickness = in.inputNumber();
        h.width = in.inputNumber();
    }
    if (v < -5.0f) {
        h.specimenType = in.inputInt16();
        h.loadingName = in.inputText();
    }
    h.cylinderCase = in.inputInt16();
    h.twoDimensional = in.inputInt16();
    h.kt = in.inputSingle();
    h.scfMarker = in.inputText();
    h.component = in.inputInt16();
    h.cylinderSide = in.inputInt16();
    h.weldType = in.inputInt16();
    h.plateCase = in.inputInt16();
    h.cycleCounting = in.inputSingle();

    // Below -7 the lists are texts; older files hold one number each.
    const bool listTexts = v < -7.0f;
    // The list texts are kept aside and split at the end, because the growth law that decides how
    // to split them comes later in the file than Kth, C and n.
    std::string kthText, cText, nText, thirdText;
    auto readList = [&](std::string &text, float &single) {
        if (listTexts)
            text = in.inputText();
        else
            single = in.inputSingle();
    };
    readList(kthText, h.kth[1]);
    h.stressRatio = in.inputSingle();
    h.loadingKind = in.inputSingle();
    h.constantOne = in.inputInt16();
    h.integrationMode = in.inputInt16();
    h.materialName = in.inputText();
    readList(cText, h.c[1]);
    readList(nText, h.n[1]);
    h.kc = in.inputSingle();
    if (v < -6.0f) {
        h.growthLaw = in.inputInt16();
        h.hasThirdConstant = true;
        readList(thirdText, h.third[1]);
        h.thirdConstantText = thirdText;
    }
    h.sMax = in.inputSingle();
    h.sMin = in.inputSingle();
    h.meanStressOption = in.inputSingle();
    h.pointCount = in.inputInt32();
    h.crackLoadingFirst = in.inputNumber();
    h.crackLoadingLast = in.inputNumber();
    h.crackLoadingShape = in.inputInt16();
    h.crackLoadingName = in.inputText();
    h.residualMode = in.inputSingle();
    h.residualSref = in.inputSingle();
    h.residualName = in.inputText();
    h.optionTags = in.inputText();
    if (v < -8.0f)
        h.crackLoadingKind = in.inputInt16();
    if (v < -9.0f)
        h.throughVariant = in.inputInt16();

    h.segmentCount = 1;
    if (listTexts) {
        // Laws 3 and 4 can have several segments, each with its own constants. For the other laws
        // the text is one number and goes to slot 1, where older files' numbers also go.
        if (h.growthLaw == 3 || h.growthLaw == 4) {
            // One count for the four lists: that of the last one split.
            SplitSlashList(kthText, h.segmentCount, h.kth);
            SplitSlashList(cText, h.segmentCount, h.c);
            SplitSlashList(nText, h.segmentCount, h.n);
            SplitSlashList(thirdText, h.segmentCount, h.third);
        } else {
            h.kth[1] = platform::toSingle(platform::val(kthText));
            h.c[1] = platform::toSingle(platform::val(cText));
            h.n[1] = platform::toSingle(platform::val(nText));
            h.third[1] = platform::toSingle(platform::val(thirdText));
        }
    }
    // At least one segment is guaranteed, so loops from 1 to segmentCount always reach slot 1.
    if (h.segmentCount == 0)
        h.segmentCount = 1;
}

// Needs a header already read, since it decides whether c and the two K values follow. The order
// is a, cycles, c, kA, kC.
bool AnFileReader::readRecord(AnRecord &record)
{
    record = AnRecord{};
    record.a = in_.inputNumber();
    record.cyclesField = in_.inputNumber();
    // The end record has an a that is not positive; the negated test also stops at a NaN. Nothing
    // beyond its two numbers is read.
    if (!(record.a > 0.0))
        return false;
    record.cycles = record.cyclesField * static_cast<double>(header_.writeFrequency);
    if (header_.recordsCarryC())
        record.c = in_.inputNumber();
    if (header_.recordsCarryK()) {
        record.kA = in_.inputSingle();
        record.kC = in_.inputSingle();
    }
    return true;
}

namespace {

using platform::fitsSingle;

[[noreturn]] void refuseValue(const std::string &where, const char *what, double value)
{
    throw platform::RuntimeError(platform::ErrorCode::BadFileFormat,
                                 where + ": the " + what + " " + platform::plainForm(value) +
                                     " is beyond what the results views can show");
}

} // namespace

// The header values that the views hold in single precision.
void CheckAnFileHeader(const AnFileHeader &h)
{
    // These four are the header fields read as doubles by inputNumber; the other numeric ones were
    // already read as singles or integers.
    const std::pair<const char *, double> values[] = {
        {"thickness", h.thickness},
        {"width", h.width},
        {"first crack-loading value", h.crackLoadingFirst},
        {"last crack-loading value", h.crackLoadingLast},
    };
    for (const auto &[what, v] : values)
        if (!fitsSingle(v))
            refuseValue("The header", what, v);
}

namespace {

// A record as the views take it: the crack sizes and the aspect ratio in
// single precision, the cycles as a single and then a 32-bit count.
void checkRecord(const AnRecord &r, std::size_t index, bool carriesC)
{
    const std::string where = "Record " + std::to_string(index);
    if (!fitsSingle(r.a))
        refuseValue(where, "crack size", r.a);
    if (!fitsSingle(r.cyclesField))
        refuseValue(where, "cycles field", r.cyclesField);
    // The range is tested on the value after rounding to single, because rounding can push it over
    // the limit: 2147483600 becomes 2147483648 as a single and is refused.
    const double cycles = fitsSingle(r.cycles) ? static_cast<double>(static_cast<float>(r.cycles)) : r.cycles;
    if (!(std::fabs(cycles) < 2147483647.5))
        refuseValue(where, "number of cycles", r.cycles);
    if (carriesC) {
        if (!fitsSingle(r.c))
            refuseValue(where, "half-length c", r.c);
        // Two sizes that each fit can still give a ratio that does not: 1e30 over 1e-30 is 1e60. A
        // zero c is skipped, as no ratio is formed from it.
        if (r.c != 0.0 && !fitsSingle(r.a / r.c))
            refuseValue(where, "aspect ratio a/c", r.a / r.c);
    }
}

bool readAll(AnFileReader reader, std::int32_t maxRecords, AnFileContents &contents)
{
    contents = AnFileContents{};
    // The header is copied before the check so that the caller learns the version even of a
    // refused file.
    contents.header = reader.header();
    if (!reader.accepted())
        return false;
    reader.readHeader();
    contents.header = reader.header();
    CheckAnFileHeader(contents.header);
    const bool carriesC = contents.header.recordsCarryC();
    AnRecord record;
    while (reader.readRecord(record)) {
        // The limit is tested after one more record has been read, so moreRecords is set only if a
        // real record follows. With a limit of 100, a file of exactly 100 meets its end record and
        // leaves the flag unset. Reaching the limit still counts as success.
        if (static_cast<std::int64_t>(contents.records.size()) >= maxRecords) {
            contents.moreRecords = true;
            break;
        }
        checkRecord(record, contents.records.size() + 1, carriesC);
        contents.records.push_back(record);
    }
    return true;
}

} // namespace

bool readAnFile(const std::string &path, std::int32_t maxRecords, AnFileContents &contents)
{
    return readAll(AnFileReader::openFile(path), maxRecords, contents);
}

bool readAnText(std::string text, std::int32_t maxRecords, AnFileContents &contents)
{
    return readAll(AnFileReader(std::move(text)), maxRecords, contents);
}

// False means that the user has already been told, so callers just return. A refused file beeps by
// the user's setting in every case, a read error only if beepOnReadError is set. After a read
// error, aNVersion keeps its earlier value and contents may be partly filled.
bool ReadResultsAnFile(model::ProgramState &st, std::int32_t maxRecords, AnFileContents &contents,
                       bool beepOnReadError)
{
    auto &rv = st.resultsView;
    try {
        const bool accepted = readAnFile(rv.anFile, maxRecords, contents);
        rv.aNVersion = contents.header.version;
        if (!accepted) {
            platform::beepIfSet(st.uiState.beepOnError);
            platform::messageBox(std::string(AnRefusedMessage), platform::Buttons::OK, platform::Icon::Error,
                                 std::string(AnRefusedTitle));
            return false;
        }
    } catch (const platform::RuntimeError &e) {
        if (beepOnReadError)
            platform::beepIfSet(st.uiState.beepOnError);
        platform::messageBox("Can't read the a-N results file " + rv.anFile + ":\r" +
                             platform::errorTextWithoutPath(e, rv.anFile), platform::Buttons::OK,
                             platform::Icon::Error, std::string(AnRefusedTitle));
        return false;
    }
    return true;
}

// The corner plane and the edge support are copied only if the file's version holds them;
// otherwise the display keeps what it had. The version test for the edge support has to match the
// one in readHeader.
void ApplyDisplayGeometry(model::DisplayGeometry &g, const AnFileHeader &h)
{
    if (h.hasCornerVariant)
        g.cornerPlane = h.cornerVariant;
    g.specimenType = h.specimenType;
    g.cylinderCase = h.cylinderCase;
    g.ellipticalCrack = h.twoDimensional;
    g.componentClass = h.component;
    g.cylinderSide = h.cylinderSide;
    g.weldType = h.weldType;
    g.crackCase = h.plateCase;
    if (h.version < -9.0f)
        g.edgeSupport = h.throughVariant;
}

} // namespace zemlo::results
