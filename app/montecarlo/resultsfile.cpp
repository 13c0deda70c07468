/*
 * Builds, writes and reads the header of a Monte Carlo results file and saves the results in
 * memory as a copy. For a run, MakeDaDnTexts supplies the texts for MakeMcsFileHeader,
 * WriteRunHeader puts the header out, and WriteRunValue adds one line per value. For a copy,
 * SaveMcsResults reads the source header again, applies it to the state and writes it ahead of the
 * sample. Values in the file carry no names, so both writers and ReadMcsFileHeader must keep the
 * same field order.
 */
#include "montecarlo/resultsfile.h"

#include "engine/helpers.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace zemlo::montecarlo {

namespace {

using model::AnalysisTarget;
using model::EndCriterion;
using model::LoadingKind;
using platform::ErrorCode;
using platform::ListReader;
using platform::PrintWriter;
using platform::RuntimeError;

// Checked access for indexes that come from the program state: a negative index or one past the
// end throws instead of reading foreign memory.
template <typename Array>
auto at(const Array &a, long i) -> decltype(a[0]) {
    if (i < 0 || static_cast<unsigned long>(i) >= a.size()) {
        throw RuntimeError(ErrorCode::SubscriptOutOfRange);
    }
    return a[static_cast<std::size_t>(i)];
}

// A text of the copy: as every text item of a file read by list input,
// and in quotes also when it holds nothing but blanks (an empty text at the
// end of a line would let the list input run on into the next line).
void printText(PrintWriter &w, const std::string &text) {
    if (text.find_first_not_of(' ') == std::string::npos) {
        w.print("\"");
        w.print(text);
        w.print("\"");
    } else {
        platform::printTextItem(w, text);
    }
}

float single(double v) { return platform::toSingle(v); }

} // namespace

// Joins the segment constants into one text per constant, with a slash between segments and none
// after the last, so three segments give three parts and two slashes. The third constant comes
// from segment 1 alone.
DaDnTexts MakeDaDnTexts(const model::ProgramState &s) {
    const auto &seg = s.daDnSegments;
    // Laws up to Walker in the enumeration use a single segment whatever seg.count holds.
    int count = s.analysisOptions.law <= model::GrowthLaw::Walker ? 1 : seg.count;
    // A segment count below 1 still gives one entry, so the lists are not left without a value.
    if (count < 1) count = 1;
    DaDnTexts t;
    for (int i = 1; i <= count; ++i) {
        const char *sep = i < count ? "/" : "";
        t.cList += platform::plainForm(at(seg.c, i)) + sep;
        t.nList += platform::plainForm(at(seg.n, i)) + sep;
        t.thresholdList += platform::plainForm(at(seg.ktr, i)) + sep;
    }
    t.thirdConstant = platform::plainForm(at(seg.gamma, 1));
    return t;
}

// Gathers the header from many parts of the state without changing them. The selected component
// class, weld type, batch and crack loading count serve as table indexes, and one out of range
// throws before a header is returned.
McsFileHeader MakeMcsFileHeader(const model::ProgramState &s, const DaDnTexts &texts,
                                std::int32_t n) {
    const auto &g = s.geometry;
    const auto &ld = s.loadingData;
    const auto &db = s.loadingDatabase;
    const auto &ao = s.analysisOptions;
    const auto &md = s.materialData;
    const auto &cl = s.crackLoading;
    const auto &rs = s.residualStress;
    McsFileHeader h;
    // The current version goes with a full set of fields, which is why WriteRunHeader has no
    // optional parts.
    h.version = kMcsFileVersion;
    h.subject = s.jobInfo.subject;
    h.thickness = at(s.dimensions.thickness, g.componentClass);
    h.width = at(s.dimensions.width, g.componentClass);
    h.cornerPlane = g.cornerPlane;
    h.specimenType = g.specimenType;
    h.loadingName = ld.name;
    h.cylinderCase = g.cylinderCase;
    h.ellipticalCrack = g.ellipticalCrack;
    h.kt = at(s.weldGeometry.scf, g.weldType);
    h.scfMarker = at(s.weldGeometry.scfSource, g.weldType);
    h.componentClass = g.componentClass;
    h.cylinderSide = g.cylinderSide;
    h.weldType = g.weldType;
    h.crackCase = g.crackCase;
    h.loadingOption = ao.loadingOption;
    h.thresholdList = texts.thresholdList;
    h.stressRatio = md.stressRatio;
    h.loadingKind = ao.loadingKind;
    h.constantOne = 1;
    h.growthMethod = ao.growthMethod;
    h.materialName = md.name;
    h.cList = texts.cList;
    h.nList = texts.nList;
    h.kc = s.nominal.kc;
    h.corrA = s.cnCorrelation.a;
    h.corrB = s.cnCorrelation.b;
    h.law = ao.law;
    h.thirdConstant = texts.thirdConstant;
    h.youngsModulus = md.youngsModulus;
    h.loadFactor = s.loadQuantity.toStress;
    h.maxStress = ld.maxStress;
    h.minStress = ld.minStress;
    // Read for every loading kind, so the batch must be a valid index even when the loading has
    // neither a history nor a spectrum.
    const std::int32_t historyPoints = at(db.historyPointCount, ld.batch);
    if (ao.loadingKind == LoadingKind::History) {
        h.pointCount = historyPoints;
    } else if (ao.loadingKind == LoadingKind::Spectrum) {
        // A spectrum counts its levels, a history its points; other loading counts as a single
        // point.
        h.pointCount = ld.levelCount;
    } else {
        h.pointCount = 1;
    }
    // The description is used for a spectrum that also has history points; otherwise the text is
    // \"1\", so the field still holds an item for the reader.
    h.spectrumTag = ao.loadingKind == LoadingKind::Spectrum && historyPoints > 0
                        ? ld.shortDescription
                        : std::string("1");
    h.modelFlag = ao.jxModel;
    h.cyclicCoefficient = md.cyclicCoefficientNominal;
    h.cyclicExponent = md.cyclicExponent;
    h.cyclicYieldStress = md.cyclicYieldStress;
    h.poissonRatio = md.poissonRatio;
    h.blockSize = md.blockSize;
    h.crackLoadingFirst = at(cl.value, 1);
    // The count doubles as the index of the last entry, so a count of 1 makes the first and last
    // values equal.
    h.crackLoadingLast = at(cl.value, cl.count);
    h.crackLoadingKind = cl.kind;
    h.crackLoadingName = cl.name;
    h.residualStress = ao.residualStress;
    // Residual stresses given as absolute values need no reference stress, so the factor is 1.
    h.residualRef = rs.valueMode == model::TableMode::Absolute ? 1.0f : rs.sref;
    h.residualName = rs.name;
    // All tags form one text that is read back as a single item; adding a separate field here
    // would shift everything after it.
    h.optionTags = ao.loadingOptionTag + ao.growthMethodTag + "/" + ao.meanStressTag +
                   s.mcsOptions.fastTag + s.mcsOptions.kthTag + s.mcsOptions.kcTag;
    h.a0 = s.nominal.initialCrack;
    h.aspect0 = s.nominal.aspectRatio;
    h.af = s.crack.finalDepth;
    h.neglectKth = s.mcsOptions.neglectKth;
    h.fastSimulation = s.mcsOptions.fastSimulation;
    h.sifMethod = cl.sifMethod;
    h.edgeSupport = s.displayGeometry.edgeSupport;
    // The variables occupy elements 1 to 9, and element 0 is not filled.
    for (int j = 1; j <= 9; ++j) {
        h.varType[static_cast<std::size_t>(j)] = s.randomVars.type[static_cast<std::size_t>(j)];
        h.varCov[static_cast<std::size_t>(j)] = s.randomVars.cov[static_cast<std::size_t>(j)];
    }
    // This is the count the caller names, not a count of values written; a later read may find
    // fewer.
    h.sampleCount = n;
    h.crackGrowthTarget = ao.target == AnalysisTarget::CrackGrowth;
    if (h.crackGrowthTarget) {
        h.cyclesPerBlock = s.growthLoop.cyclesPerBlock;
        h.minutesPerBlock = at(db.recordTime, ld.batch);
    } else {
        // Targets other than crack growth get neutral block data: 1 cycle and 0 minutes.
        h.cyclesPerBlock = 1;
        h.minutesPerBlock = 0.0f;
    }
    return h;
}

// Writes the fields in exactly the order ReadMcsFileHeader takes them. Each writeEnd closes a
// record, but the reader goes by the sequence of items, so a field added or moved here needs the
// same change there and in WriteCopyHeader.
void WriteRunHeader(PrintWriter &w, const McsFileHeader &h) {
    w.write(h.version);
    w.write(h.subject);
    w.writeEnd();
    w.write(h.thickness);
    w.write(h.width);
    w.write(h.cornerPlane);
    w.write(h.specimenType);
    w.write(h.loadingName);
    w.writeEnd();
    w.write(h.cylinderCase);
    w.write(h.ellipticalCrack);
    w.write(h.kt);
    w.write(h.scfMarker);
    w.writeEnd();
    w.write(h.componentClass);
    w.write(h.cylinderSide);
    w.write(h.weldType);
    w.write(h.crackCase);
    w.write(h.loadingOption);
    w.write(h.thresholdList);
    w.write(h.stressRatio);
    w.write(h.loadingKind);
    w.write(h.constantOne);
    w.write(h.growthMethod);
    w.writeEnd();
    w.write(h.materialName);
    w.write(h.cList);
    w.write(h.nList);
    w.write(h.kc);
    w.write(h.corrA);
    w.write(h.corrB);
    w.write(h.law);
    w.write(h.thirdConstant);
    w.writeEnd();
    w.write(h.youngsModulus);
    w.write(h.loadFactor);
    w.write(h.maxStress);
    w.write(h.minStress);
    w.write(h.pointCount);
    w.write(h.spectrumTag);
    w.writeEnd();
    w.write(h.modelFlag);
    w.write(h.cyclicCoefficient);
    w.write(h.cyclicExponent);
    w.write(h.cyclicYieldStress);
    w.write(h.poissonRatio);
    w.write(h.blockSize);
    w.writeEnd();
    w.write(h.crackLoadingFirst);
    w.write(h.crackLoadingLast);
    w.write(h.crackLoadingKind);
    w.write(h.crackLoadingName);
    w.writeEnd();
    w.write(h.residualStress);
    w.write(h.residualRef);
    w.write(h.residualName);
    w.writeEnd();
    // The tags are printed on a line of their own, where the other texts of this header go through
    // the list write.
    w.print(h.optionTags);
    w.endLine();
    w.write(h.a0);
    w.write(h.aspect0);
    w.write(h.af);
    w.write(h.neglectKth);
    w.write(h.fastSimulation);
    w.writeEnd();
    w.write(h.sifMethod);
    w.write(h.edgeSupport);
    w.writeEnd();
    // One line per variable, type before coefficient, which the reader takes back as pairs.
    for (std::size_t j = 1; j <= 9; ++j) {
        w.write(h.varType[j]);
        w.write(h.varCov[j]);
        w.writeEnd();
    }
    w.write(h.sampleCount);
    w.writeEnd();
    if (h.crackGrowthTarget) {
        w.write(h.cyclesPerBlock);
        w.write(h.minutesPerBlock);
    } else {
        // The pair is written for other targets too, since the reader expects both items whatever
        // the target is.
        w.write(std::int16_t{1});
        w.write(std::int16_t{0});
    }
    w.writeEnd();
}

// Values follow the header one per line. The two overloads let a float or a double reach print in
// its own type, without a conversion on the way.
void WriteRunValue(PrintWriter &w, float value) {
    w.print(value);
    w.endLine();
}

void WriteRunValue(PrintWriter &w, double value) {
    w.print(value);
    w.endLine();
}

// Reads both the run layout and the copy layout, although they break lines at different places,
// because it depends on the order of the items. The version comes first, and each optional group
// is asked for in the middle of reading, so those questions can rest only on fields already read.
McsFileHeader ReadMcsFileHeader(ListReader &r) {
    McsFileHeader h;
    h.version = r.inputInt16();
    h.subject = r.inputText();
    h.thickness = r.inputNumber();
    h.width = r.inputNumber();
    h.cornerPlane = r.inputInt16();
    h.specimenType = r.inputInt16();
    h.loadingName = r.inputText();
    h.cylinderCase = r.inputInt16();
    h.ellipticalCrack = r.inputInt16();
    h.kt = r.inputSingle();
    h.scfMarker = r.inputText();
    h.componentClass = r.inputInt16();
    h.cylinderSide = r.inputInt16();
    h.weldType = r.inputInt16();
    h.crackCase = r.inputInt16();
    h.loadingOption = r.inputInt16();
    h.thresholdList = r.inputText();
    h.stressRatio = r.inputSingle();
    h.loadingKind = r.inputInt16();
    h.constantOne = r.inputInt16();
    h.growthMethod = r.inputInt16();
    h.materialName = r.inputText();
    h.cList = r.inputText();
    h.nList = r.inputText();
    h.kc = r.inputSingle();
    h.corrA = r.inputSingle();
    h.corrB = r.inputSingle();
    // Where the file lacks this pair, both fields keep the defaults of McsFileHeader, and the next
    // item is Young's modulus.
    if (h.hasLaw()) {
        h.law = r.inputInt16();
        h.thirdConstant = r.inputText();
    }
    h.youngsModulus = r.inputSingle();
    h.loadFactor = r.inputSingle();
    h.maxStress = r.inputSingle();
    h.minStress = r.inputSingle();
    h.pointCount = r.inputInt32();
    h.spectrumTag = r.inputText();
    // All six values are present or absent together; reading some of them would shift the rest of
    // the header.
    if (h.hasCyclicData()) {
        h.modelFlag = r.inputInt16();
        h.cyclicCoefficient = r.inputNumber();
        h.cyclicExponent = r.inputNumber();
        h.cyclicYieldStress = r.inputSingle();
        h.poissonRatio = r.inputNumber();
        h.blockSize = r.inputNumber();
    }
    h.crackLoadingFirst = r.inputNumber();
    h.crackLoadingLast = r.inputNumber();
    h.crackLoadingKind = r.inputInt16();
    h.crackLoadingName = r.inputText();
    h.residualStress = r.inputInt16();
    h.residualRef = r.inputSingle();
    h.residualName = r.inputText();
    h.optionTags = r.inputText();
    h.a0 = r.inputNumber();
    h.aspect0 = r.inputNumber();
    h.af = r.inputNumber();
    // The three checks from here are separate, so a file may have the flags without the method or
    // the edge support.
    if (h.hasNeglectFlags()) {
        h.neglectKth = r.inputInt16();
        h.fastSimulation = r.inputInt16();
    }
    if (h.hasSifMethod()) h.sifMethod = r.inputInt16();
    if (h.hasEdgeSupport()) h.edgeSupport = r.inputInt16();
    // The number of records depends on the layout; elements beyond it keep their defaults.
    for (int j = 1; j <= h.variableRecords(); ++j) {
        h.varType[static_cast<std::size_t>(j)] = r.inputInt16();
        h.varCov[static_cast<std::size_t>(j)] = r.inputSingle();
    }
    h.sampleCount = r.inputInt32();
    h.cyclesPerBlock = r.inputInt32();
    h.minutesPerBlock = r.inputSingle();
    return h;
}

McsFileHeader ReadMcsFileHeaderOf(const std::string &path) {
    // The header is some hundreds of bytes; a head that ends inside it
    // (long texts) is read again, larger, up to the whole file.
    for (std::size_t head = 64 * 1024;; head *= 4) {
        bool complete = false;
        // Each round starts a new reader at the beginning of the file, with 64 KiB, then 256 KiB,
        // then 1 MiB.
        ListReader reader(platform::readFileHead(path, kMcsResultsFile, head, complete));
        try {
            return ReadMcsFileHeader(reader);
        } catch (const RuntimeError &e) {
            // Running out of input is retried just while more of the file remains. With the whole
            // file in hand it means the header is really too short, and other errors would not
            // change with a larger head, so both are passed on.
            if (complete || e.code() != ErrorCode::InputPastEndOfFile)
                throw;
        }
    }
}

// The geometry goes to displayGeometry and not to the geometry that MakeMcsFileHeader reads, so
// showing a results file leaves the input geometry as it is.
void ApplyMcsFileHeader(const McsFileHeader &h, model::ProgramState &s) {
    auto &dg = s.displayGeometry;
    dg.cornerPlane = h.cornerPlane;
    dg.specimenType = h.specimenType;
    dg.cylinderCase = h.cylinderCase;
    dg.ellipticalCrack = h.ellipticalCrack;
    dg.componentClass = h.componentClass;
    dg.cylinderSide = h.cylinderSide;
    dg.weldType = h.weldType;
    dg.crackCase = h.crackCase;
    // A file without this field leaves the current setting in place.
    if (h.hasEdgeSupport()) dg.edgeSupport = h.edgeSupport;
    auto &r = s.mcsResults;
    // Elements beyond the records of the file keep what they held before.
    for (int j = 1; j <= h.variableRecords(); ++j) {
        r.varType[static_cast<std::size_t>(j)] = h.varType[static_cast<std::size_t>(j)];
        r.varCov[static_cast<std::size_t>(j)] = h.varCov[static_cast<std::size_t>(j)];
    }
    // The old layout's fifth record is the loading scaling factor: it goes to
    // element 9, and element 5 takes what element 9 held.
    if (!h.hasCyclicData()) {
        // The swap is made in McsResults and not in h, so a copy written from h afterwards keeps
        // the record order of its source file.
        engine::SwapValues(r.varType[5], r.varType[9]);
        engine::SwapValues(r.varCov[5], r.varCov[9]);
    }
    // N is not taken: the count of the sample is what a read of its values
    // found, which may be fewer than the header names.
    s.growthLoop.cyclesPerBlock = h.cyclesPerBlock;
    r.blockMinutes = h.minutesPerBlock;
}

// Writes the header of a copy in the field order of ReadMcsFileHeader. Optional groups are written
// under the same conditions under which they are read, so the copy keeps the version and layout of
// its source; a condition changed on one side must change on the other.
void WriteCopyHeader(PrintWriter &w, const McsFileHeader &h) {
    // R1 to R3: formatted print.
    w.print(static_cast<float>(h.version));
    printText(w, h.subject);
    w.endLine();
    // Thickness and width are rounded to single precision before printing, so a copy can hold
    // fewer digits than its source.
    w.print(single(h.thickness));
    w.print(single(h.width));
    w.print(h.cornerPlane);
    w.print(h.specimenType);
    printText(w, h.loadingName);
    w.endLine();
    w.print(h.cylinderCase);
    w.print(h.ellipticalCrack);
    w.print(h.kt);
    printText(w, h.scfMarker);
    w.endLine();
    // R4: list write.
    w.write(h.componentClass);
    w.write(h.cylinderSide);
    w.write(h.weldType);
    w.write(h.crackCase);
    w.write(static_cast<float>(h.loadingOption));
    w.write(h.thresholdList);
    w.write(h.stressRatio);
    w.write(static_cast<float>(h.loadingKind));
    w.write(h.constantOne);
    w.write(h.growthMethod);
    w.writeEnd();
    // R5: the material name on a line of its own, the rest by list write.
    printText(w, h.materialName);
    w.endLine();
    w.write(h.cList);
    w.write(h.nList);
    w.write(h.kc);
    w.write(h.corrA);
    w.write(h.corrB);
    // Writing these two for a layout without them would make the reader take the law as Young's
    // modulus.
    if (h.hasLaw()) {
        w.write(h.law);
        w.write(h.thirdConstant);
    }
    w.writeEnd();
    // R6 to R10: formatted print.
    w.print(h.youngsModulus);
    w.print(h.loadFactor);
    w.print(h.maxStress);
    w.print(h.minStress);
    w.print(static_cast<float>(h.pointCount));
    printText(w, h.spectrumTag);
    w.endLine();
    // The line is left out as a whole for the old layout, including its line end.
    if (h.hasCyclicData()) {
        w.print(h.modelFlag);
        w.print(single(h.cyclicCoefficient));
        w.print(single(h.cyclicExponent));
        w.print(h.cyclicYieldStress);
        w.print(single(h.poissonRatio));
        w.print(single(h.blockSize));
        w.endLine();
    }
    w.print(single(h.crackLoadingFirst));
    w.print(single(h.crackLoadingLast));
    w.print(static_cast<float>(h.crackLoadingKind));
    printText(w, h.crackLoadingName);
    w.endLine();
    w.print(static_cast<float>(h.residualStress));
    w.print(h.residualRef);
    printText(w, h.residualName);
    w.endLine();
    printText(w, h.optionTags);
    w.endLine();
    // R11 and R12 on one line.
    w.print(h.a0);
    w.print(h.aspect0);
    w.print(h.af);
    if (h.hasNeglectFlags()) {
        w.print(h.neglectKth);
        w.print(h.fastSimulation);
    }
    if (h.hasSifMethod()) w.print(h.sifMethod);
    if (h.hasEdgeSupport()) w.print(h.edgeSupport);
    w.endLine();
    // R13.
    for (int j = 1; j <= h.variableRecords(); ++j) {
        w.print(h.varType[static_cast<std::size_t>(j)]);
        w.print(h.varCov[static_cast<std::size_t>(j)]);
        w.endLine();
    }
    // R14 and R15 on one line.
    w.print(h.sampleCount);
    w.print(h.cyclesPerBlock);
    w.print(h.minutesPerBlock);
    w.endLine();
}

namespace {

// Two names of one file (also through another spelling of its path).
bool SameFile(const std::string &a, const std::string &b) {
    // Equal spellings settle the question without asking the file system.
    if (a == b) return true;
    std::error_code error;
    // A name that does not exist yet cannot be the same file; an error from the lookup therefore
    // counts as different files.
    return std::filesystem::equivalent(a, b, error) && !error;
}

} // namespace

// Returns true after the commit. Any standard exception on the way, from reading the source header
// to the commit, ends in one message box and false, so callers need not catch it.
bool SaveMcsResults(model::ProgramState &s) {
    auto &r = s.mcsResults;
    try {
        McsFileHeader h;
        {
            // The header is read completely before the writer is created, which matters when the
            // results are saved under the name they came from.
            h = ReadMcsFileHeaderOf(r.fileName);
        }
        // The sample in memory may hold fewer results than the file names
        // (values that could not be read): the copy names the results it
        // holds, and the file they came from is never written over with them.
        const std::int32_t n = r.sampleCount;
        if (r.partialRead == 1 && SameFile(r.saveName, r.fileName)) {
            throw RuntimeError(ErrorCode::InvalidArgument,
                               "The file " + r.fileName + " holds values that could not be read and is kept as it "
                               "is; save the results under another name.");
        }
        ApplyMcsFileHeader(h, s);
        // A source that names 1000 results of which 990 were read gives a copy that names 990,
        // matching the values that follow.
        h.sampleCount = n;
        // Elements 1 to n are written, so the sample needs n + 1 elements; n = 0 is accepted and
        // gives a copy without results.
        if (n < 0 || static_cast<std::size_t>(n) >= r.sample.size()) {
            throw RuntimeError(ErrorCode::SubscriptOutOfRange,
                               "The results in memory do not match the file " + r.fileName + ".");
        }
        // In a crack growth run that ends at a final life, results stored as 0 are written as -1
        // so the file keeps them apart.
        const bool keepSuspensions = s.analysisOptions.target == AnalysisTarget::CrackGrowth &&
                                     s.runSettings.endCriterion == EndCriterion::FinalLife;
        PrintWriter w(r.saveName, PrintWriter::Mode::ReplaceOnCommit);
        WriteCopyHeader(w, h);
        for (std::int32_t i = 1; i <= n; ++i) {
            float v = r.sample[static_cast<std::size_t>(i)];
            // The sample is sorted, so the non-positive results come first. With nonPositiveCount
            // = 3 and values 0, 0, 0, 5 the file gets -1, -1, -1, 5, while the sample in memory is
            // unchanged.
            if (keepSuspensions && i <= r.nonPositiveCount && v == 0.0f) v = -1.0f;
            w.print(v);
            w.endLine();
        }
        // The nominal result follows the last sample value and is not included in the sample
        // count.
        w.print(r.nominalResult);
        w.endLine();
        // The commit comes after the last line, because the writer is opened to replace the target
        // at this call and not before.
        w.commit();
        return true;
    } catch (const std::exception &e) {
        platform::messageBox("The results could not be saved to " + r.saveName + ".\r" +
                             platform::errorTextWithoutPath(e, r.saveName),
                             platform::Buttons::OK, platform::Icon::Error, "MCS Simulation");
        return false;
    }
}

} // namespace zemlo::montecarlo
