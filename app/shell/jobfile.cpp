/*
 * Writes a whole problem as lines of items and reads it back purely by position: no item carries a
 * name, so writeJob and the read methods must list the same items in the same order. The small
 * readers (text, number, code, size and so on) each take the next item and, where a range matters,
 * check it before it is stored. The version kept by readAnalysis decides which items the later
 * sections expect, and codes and counts read early serve later as conditions, loop limits and
 * array indices. The sections must therefore run in file order.
 */
#include "shell/jobfile.h"

#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <algorithm>
#include <string_view>

namespace zemlo::shell {

using model::ProgramState;
using platform::ErrorCode;
using platform::PrintWriter;
using platform::RuntimeError;

namespace {

// Written as the title line and compared in detectJobVersion. With another wording here, a file
// that starts with the present title would be taken to start with a version line, and readAnalysis
// would then skip one item too many.
constexpr const char *kAnalysisTitle = "Analysis options";

// One line of the file: items follow each other with no separator of their
// own, and a lone CR stands between a text and any item next to it.
class Line {
public:
    // Only a reference is kept, so the writer must outlive the Line.
    explicit Line(PrintWriter &out) : out_(out) {}
    // Ends the line in the file. A temporary such as Line(out).num(1).num(2) lives until the
    // semicolon, so one statement makes one line; a named Line would hold its line open to the end
    // of its scope.
    ~Line() { out_.endLine(); }
    // A copy would end the same line a second time.
    Line(const Line &) = delete;
    Line &operator=(const Line &) = delete;

    // A number needs the CR only straight after a text. The chain text("a").num(1).num(2) puts out
    // a, CR, 1, 2, with nothing added here between the two numbers.
    template <typename T> Line &num(T value)
    {
        if (lastWasText_)
            out_.loneCr();
        out_.print(value);
        lastWasText_ = false;
        any_ = true;
        return *this;
    }
    // `field` names the text in the warning of a save that loses characters.
    Line &text(const std::string &value, const char *field = nullptr)
    {
        // Tests any_ and not lastWasText_, because a text must be parted from a number before it
        // as well as from another text. The first item of a line gets no CR.
        if (any_)
            out_.loneCr();
        out_.setField(field ? field : "");
        // A CR inside a text would end it early and put every later item out
        // of step; it goes out as a blank. So does an LF at its start, which
        // the reader would take for the end of the CR LF before it.
        std::string t = value;
        // Works on a copy, so the record keeps its own text. The order of the two steps matters
        // little to the result: "\r\nx" becomes a blank, LF, x, and that LF no longer follows a
        // CR.
        std::replace(t.begin(), t.end(), '\r', ' ');
        if (!t.empty() && t.front() == '\n')
            t.front() = ' ';
        out_.print(std::string_view(t));
        // Cleared so that a later print is not reported under this text's name.
        out_.setField("");
        lastWasText_ = true;
        any_ = true;
        return *this;
    }

private:
    PrintWriter &out_;
    bool lastWasText_ = false;
    bool any_ = false;
};

// Builds the error without throwing it; the caller writes the throw, which keeps the exit visible
// there.
RuntimeError outOfRange(const char *what, double value, int low, int high)
{
    return RuntimeError(ErrorCode::BadFileFormat, std::string(what) + " " + platform::plainForm(value) +
                                                      " is outside " + std::to_string(low) + " to " +
                                                      std::to_string(high));
}

} // namespace

// Tells the two kinds of file apart by their first item. "-4" gives version -4 with
// firstItemIsTitle false; the bare title gives version 0 with the flag true.
JobHeader detectJobVersion(const std::string &firstItem)
{
    JobHeader h;
    if (firstItem == kAnalysisTitle) {
        h.version = 0.0f;
        // Tells readAnalysis that the title has already been consumed and must not be skipped
        // again.
        h.firstItemIsTitle = true;
    } else {
        h.version = platform::toSingle(platform::val(firstItem));
    }
    return h;
}

// ---------------------------------------------------------------------------
// Writing

void writeJob(PrintWriter &out, const ProgramState &s)
{
    // Each Line statement below is one line of the file. An item added, moved or dropped here
    // needs the same change in the matching read method, and a new one also needs a version test
    // there so that older files still read.
    const auto &ao = s.analysisOptions;
    const auto &md = s.materialData;
    const auto &seg = s.daDnSegments;
    const auto &ld = s.loadingData;
    const auto &te = s.tableEditor;
    const auto &cl = s.crackLoading;
    const auto &rs = s.residualStress;
    const auto &rv = s.randomVars;
    const auto &g = s.geometry;
    const auto &dg = s.displayGeometry;
    const auto &names = s.geometryNames;

    // Goes ahead of the title, since the reader decides on the layout from the very first item.
    Line(out).num(kJobFileVersion);
    Line(out).text(kAnalysisTitle);
    Line(out).text(s.jobInfo.subject, "Job subject");
    Line(out)
        .num(ao.target)
        .num(ao.stressEntryMode)
        .num(ao.stressEntryVariant)
        .num(ao.loadingOption)
        .num(ao.loadingKind)
        .num(ao.growthMethod)
        .num(ao.residualStress)
        .num(ao.spareOption)
        .num(ao.meanStress)
        .num(ao.jxModel);
    Line(out).num(s.units.lengthFactor).num(s.uiState.lifeUnit).num(g.loadScale);
    Line(out)
        .text(s.loadQuantity.labelBracketed)
        .text(s.loadQuantity.label)
        .text(s.loadQuantity.name, "Load quantity")
        .num(s.loadQuantity.toStress)
        .num(s.loadQuantity.displayFactor);
    Line(out)
        .text(s.dataPaths.folder.at(model::DataKind::Loading), "Loading data folder")
        .text(s.dataPaths.folder.at(model::DataKind::Material), "Material data folder")
        .text(s.dataPaths.residualStressFolder, "Residual stress folder")
        .text(s.dataPaths.crackLoadingFolder, "Crack loading folder");
    Line(out).text(ao.meanStressTag).text(ao.loadingOptionTag).text(ao.growthMethodTag);

    // Material
    Line(out).text("Material data");
    Line(out).text(md.name, "Material name");
    Line(out).num(md.source).num(md.dbBatch).num(md.dbSet);
    Line(out)
        .num(md.stressRatio)
        .num(s.nominal.c)
        .num(s.nominal.n)
        .num(s.nominal.kth)
        .num(s.nominal.kc)
        .num(ao.law)
        .num(md.gamma)
        .text(md.lawName);
    Line(out)
        .num(md.cyclicCoefficientNominal)
        .num(md.cyclicExponent)
        .num(md.youngsModulus)
        .num(md.cyclicYieldStress)
        .num(md.poissonRatio)
        .num(md.blockSize);
    // The count precedes the rows because the reader takes its loop limit from it.
    Line(out).num(seg.count).num(seg.shown);
    for (int i = 1; i <= seg.count; ++i) {
        Line(out).num(seg.c.at(i)).num(seg.n.at(i)).num(seg.ktr.at(i));
        // Only segments 1 and 2 have their γ among the rows; a count of 3 gives three rows of c, n
        // and ktr with a γ line after the first two. The γ of segments 3 and 4 go out at the very
        // end, whatever the count.
        if (i <= 2)
            Line(out).num(seg.gamma.at(i));
    }

    // Loading
    Line(out).text("Loading data");
    Line(out).text(ld.name, "Loading name");
    Line(out).num(ld.source).num(ld.batch);
    Line(out)
        .num(ld.referenceRange)
        .num(ld.stressRange)
        .num(ld.meanOrMinStress)
        .num(ld.secondLevelRange)
        .num(ld.constantRange)
        .num(ld.stressDefinition);
    Line(out).num(ld.scalingFactor).num(ld.scalingFactor2).num(ld.scalingFactor3).num(ld.blockVolume);
    Line(out).text(ld.description, "Loading description");

    // Crack loading and residual stress
    Line(out).text("Crack loading");
    Line(out).text(te.xHeading).text(te.valueHeading).text(te.relativeXHeading).text(te.relativeXCaption);
    // The first two points are written for either kind of crack loading. For a table they go out
    // again among the points below.
    Line(out).num(cl.x[1]).num(cl.x[2]).num(cl.value[1]).num(cl.value[2]);
    // cl.kind must be in the file before the points, because the reader decides from it whether
    // any points follow.
    Line(out).num(te.firstRow).num(te.tab).num(te.display).num(cl.kind).num(rs.sref).num(cl.sref);
    Line(out).text(cl.name, "Crack loading table name").num(cl.count).num(cl.valueMode).num(cl.coordinateMode);
    Line(out).text(rs.name, "Residual stress table name").num(rs.count).num(rs.valueMode).num(rs.coordinateMode);
    // readJob tests the same condition on the kind it has just read. If the two tests differed,
    // every item after this place would be read out of step.
    if (cl.kind == model::CrackLoadingKind::Table)
        for (int i = 1; i <= cl.count; ++i)
            Line(out).num(cl.x.at(i)).num(cl.value.at(i));
    // The same pairing holds here, with the option written on the analysis line near the top.
    if (ao.residualStress == model::EffectOption::Account)
        for (int i = 1; i <= rs.count; ++i)
            Line(out).num(rs.x.at(i)).num(rs.value.at(i));

    // Random data
    Line(out).text("Random data");
    Line(out).text(s.mcsOptions.fastTag);
    Line(out).text(s.mcsOptions.kthTag);
    // All sampled variables are written, one per line; a file of version 0 has one line fewer,
    // which readRandom allows for.
    for (int i = 1; i <= model::kSampledVariables; ++i)
        Line(out).num(rv.type[i]).num(rv.cov[i]).num(rv.xMin[i]).num(rv.xMax[i]).num(rv.a[i]).num(rv.b[i]);
    Line(out)
        .num(ao.analysisKind)
        .num(s.mcsOptions.sampleSize)
        .num(s.mcsView.plotKind)
        .num(s.mcsResults.fitType)
        .num(s.mcsResults.reliability)
        .num(s.mcsResults.upperCut)
        .num(s.nominal.stressScale);
    Line(out)
        .num(s.mcsOptions.randomStart)
        .num(s.mcsOptions.neglectKth)
        .num(s.mcsOptions.neglectKthChoice)
        .num(s.mcsOptions.neglectKc)
        .num(s.mcsOptions.fastSimulation)
        .num(s.cnCorrelation.a)
        .num(s.cnCorrelation.b);

    // Geometry
    Line(out).text("Geometry");
    Line(out)
        .num(g.weldType)
        .num(dg.weldType)
        .num(g.componentClass)
        .num(dg.componentClass)
        .num(g.cylinderSide)
        .num(dg.cylinderSide)
        .num(g.cylinderCase)
        .num(dg.cylinderCase);
    Line(out)
        .num(g.crackCase)
        .num(g.ellipticalCrack)
        .num(g.cornerPlane)
        .num(dg.cornerPlane)
        .num(g.specimenType)
        .num(dg.specimenType);
    Line(out)
        .num(s.nominal.initialCrack)
        .num(s.nominal.finalCrack)
        .num(s.nominal.aspectRatio)
        .num(s.crack.minSize)
        .num(s.crack.maxSize)
        .num(s.crack.minAspect)
        .num(s.crack.maxAspect)
        .num(s.crack.sizeFactor);
    Line(out).num(g.tOverRiIndex).text(s.crack.sizeSymbol).text(s.crack.aspectSymbol).text(s.crack.sizeWord);
    // Of the arrays per class and per weld type, only the entry of the job's own class and weld
    // type is saved. The indices went out in the lines above, so the reader knows them by the time
    // it stores these values.
    Line(out)
        .num(g.tOverRi)
        .num(s.dimensions.width.at(g.componentClass))
        .num(s.dimensions.thickness.at(g.componentClass))
        .num(s.weldGeometry.scf.at(g.weldType))
        .text(s.weldGeometry.scfSource.at(g.weldType));
    const auto &w = s.weldGeometry;
    Line(out)
        .num(w.theta)
        .num(w.tc)
        .num(w.coverS)
        .num(w.s)
        .num(w.tg)
        .num(w.h)
        .num(s.dimensions.gussetLength)
        .num(s.dimensions.gussetRadius);
    Line(out)
        .text(names.componentUpper.at(g.componentClass))
        .text(names.weldUpper.at(g.weldType))
        .text(names.cornerPlaneUpper.at(g.cornerPlane))
        .text(names.crackUpper.at(g.crackCase));
    Line(out)
        .text(names.cylinderSideUpper.at(g.cylinderSide))
        .text(names.cylinderCrackUpper.at(g.cylinderCase))
        .text(names.specimenUpper.at(g.specimenType));
    // The order follows the layouts: the SIF method is read from versions below -1 and the edge
    // support only from those below -2, so an older layout simply ends sooner.
    Line(out)
        .num(s.crackLoading.sifMethod)
        .num(g.edgeSupport)
        .num(dg.edgeSupport)
        .text(names.edgeSupportUpper.at(g.edgeSupport));
    // Layout -4: the γ of segments 3 and 4.
    Line(out).num(seg.gamma[3]).num(seg.gamma[4]);
}

// ---------------------------------------------------------------------------
// Reading

JobFileReader::JobFileReader(std::string text) : in_(std::move(text)) {}

// The reader works on the text alone; the section methods never go back to the path.
JobFileReader JobFileReader::openFile(const std::string &path)
{
    return JobFileReader(platform::readFileText(path, platform::kJobFile));
}

// Each of these helpers moves on by one item. A call whose result is dropped, such as text() at a
// section title, is still needed to step over that item.
std::string JobFileReader::text() { return in_.readText(); }
double JobFileReader::number() { return in_.readNumber(); }
float JobFileReader::single() { return in_.readSingle(); }
std::int16_t JobFileReader::int16() { return in_.readInt16(); }
std::int32_t JobFileReader::int32() { return in_.readInt32(); }

// Converts first and tests afterwards, so the value checked is exactly the value returned. Callers
// rely on this when they use the result as an array index or loop limit. Both limits are allowed
// values.
std::int16_t JobFileReader::code(int low, int high, const char *what)
{
    const double v = in_.readNumber();
    const std::int16_t c = platform::toInt16(v);
    if (c < low || c > high)
        throw outOfRange(what, c, low, high);
    return c;
}

// Zero passes; only a negative count is refused. It serves the counts that may go beyond 16 bits,
// the cycles per block and the number of simulations.
std::int32_t JobFileReader::count32(const char *what)
{
    const std::int32_t n = in_.readInt32();
    if (n < 0)
        throw RuntimeError(ErrorCode::BadFileFormat, std::string(what) + " " + std::to_string(n) + " is negative");
    return n;
}

double JobFileReader::size(const char *what)
{
    const double v = in_.readNumber();
    // Written as not above 0, instead of at most 0, so that a NaN, for which every comparison is
    // false, is refused too.
    if (!(v > 0.0) || !platform::fitsSingle(v))
        throw RuntimeError(ErrorCode::BadFileFormat,
                           std::string(what) + " " + platform::plainForm(v) + " is not a size above 0 that can be held");
    return v;
}

// Must be the first section read: it sets version_, on which the later sections depend, and the
// residual stress option, which tells whether residual-stress points are in the file.
void JobFileReader::readAnalysis(ProgramState &s)
{
    auto &ao = s.analysisOptions;
    line_ = 1;
    const JobHeader h = detectJobVersion(text());
    version_ = h.version;
    // With a version line the title is the next item and is stepped over without being compared.
    // Without one the title was the first item, so line_ goes from 1 straight to 3.
    if (!h.firstItemIsTitle) {
        line_ = 2;
        text();
    }
    line_ = 3;
    s.jobInfo.subject = text();
    line_ = 4;
    ao.target = code(1, 4, "Analysis target");
    ao.stressEntryMode = int16();
    ao.stressEntryVariant = int16();
    ao.loadingOption = code(1, 3, "Loading option");
    ao.loadingKind = code(1, 3, "Loading kind");
    ao.growthMethod = code(1, 3, "Growth method");
    ao.residualStress = code(1, 2, "Residual stress option");
    ao.spareOption = int16();
    ao.meanStress = code(1, 2, "Mean stress option");
    // Version 0 has no such item; reading one would take the first item of the next line instead.
    if (version_ < 0)
        ao.jxModel = code(0, 1, "Two-parameter model switch");
    line_ = 5;
    s.units.lengthFactor = single();
    s.uiState.lifeUnit = code(1, 3, "Life unit");
    s.geometry.loadScale = int16();
    line_ = 6;
    s.loadQuantity.labelBracketed = text();
    s.loadQuantity.label = text();
    s.loadQuantity.name = text();
    s.loadQuantity.toStress = single();
    s.loadQuantity.displayFactor = single();
    line_ = 7;
    s.dataPaths.folder[model::DataKind::Loading] = text();
    s.dataPaths.folder[model::DataKind::Material] = text();
    s.dataPaths.residualStressFolder = text();
    s.dataPaths.crackLoadingFolder = text();
    line_ = 8;
    ao.meanStressTag = text();
    ao.loadingOptionTag = text();
    ao.growthMethodTag = text();
}

void JobFileReader::readMaterial(ProgramState &s)
{
    auto &md = s.materialData;
    auto &seg = s.daDnSegments;
    line_ = 9;
    // Steps over the section title; its wording is not checked.
    text();
    line_ = 10;
    md.name = text();
    line_ = 11;
    md.source = code(1, 2, "Material source");
    md.dbBatch = code(0, model::MaterialDatabase::MaxBatches, "Material database batch");
    md.dbSet = code(0, model::MaterialDatabase::MaxSets, "Material database set");
    line_ = 12;
    md.stressRatio = single();
    s.nominal.c = number();
    s.nominal.n = single();
    s.nominal.kth = single();
    s.nominal.kc = single();
    s.analysisOptions.law = code(0, 4, "Growth law");
    md.gamma = single();
    md.lawName = text();
    if (version_ < 0) {
        line_ = 13;
        md.cyclicCoefficientNominal = number();
        md.cyclicExponent = number();
        md.youngsModulus = single();
        md.cyclicYieldStress = single();
        md.poissonRatio = number();
        md.blockSize = number();
    }
    line_ = 14;
    // Checked before it becomes the loop limit below. The arrays are filled from index 1, so they
    // need an element at index count itself.
    seg.count = code(1, model::MaterialDatabase::MaxSegments, "Number of da/dN segments");
    seg.shown = code(1, model::MaterialDatabase::MaxSegments, "Segment shown");
    // Stays 15 for all rows. line() gives the place in the layout, which is not the physical line
    // number once a table has several rows.
    line_ = 15;
    for (int i = 1; i <= seg.count; ++i) {
        seg.c[i] = number();
        seg.n[i] = single();
        seg.ktr[i] = single();
        if (i <= 2)
            seg.gamma[i] = single();
    }
}

void JobFileReader::readLoading(ProgramState &s)
{
    auto &ld = s.loadingData;
    line_ = 16;
    text();
    line_ = 17;
    ld.name = text();
    line_ = 18;
    ld.source = code(1, 2, "Loading source");
    ld.batch = code(0, 20, "Loading database record");
    line_ = 19;
    ld.referenceRange = single();
    ld.stressRange = single();
    ld.meanOrMinStress = single();
    ld.secondLevelRange = single();
    ld.constantRange = single();
    ld.stressDefinition = code(1, 2, "Stress definition");
    line_ = 20;
    ld.scalingFactor = single();
    ld.scalingFactor2 = single();
    ld.scalingFactor3 = single();
    ld.blockVolume = count32("Cycles per block");
    line_ = 21;
    ld.description = text();
}

void JobFileReader::readCrackLoadingHead(ProgramState &s)
{
    auto &te = s.tableEditor;
    auto &cl = s.crackLoading;
    auto &rs = s.residualStress;
    line_ = 22;
    text();
    line_ = 23;
    te.xHeading = text();
    te.valueHeading = text();
    te.relativeXHeading = text();
    te.relativeXCaption = text();
    line_ = 24;
    // These go into the first two table points. For a table, readCrackLoadingPoints later stores
    // its points over them from index 1 on.
    cl.x[1] = number();
    cl.x[2] = number();
    cl.value[1] = number();
    cl.value[2] = number();
    line_ = 25;
    // The table row shown at the top of the editor's ten grid rows (rows
    // up to the arrays' last element, 151), and the editor's page, 1 to 3.
    te.firstRow = code(1, kJobTablePoints - 9, "First table row shown");
    te.tab = code(1, 3, "Table editor page");
    te.display = code(1, 3, "Crack-loading display");
    cl.kind = code(1, 2, "Crack-loading kind");
    rs.sref = single();
    cl.sref = single();
    line_ = 26;
    cl.name = text();
    // The upper limit of 151 bounds the loop in readPoints. A count of 0 is accepted and makes
    // that loop read nothing.
    cl.count = code(0, kJobTablePoints, "Number of crack-loading points");
    cl.valueMode = code(0, 1, "Crack-loading value mode");
    cl.coordinateMode = code(0, 1, "Crack-loading co-ordinate mode");
    line_ = 27;
    rs.name = text();
    rs.count = code(0, kJobTablePoints, "Number of residual-stress points");
    rs.valueMode = code(0, 1, "Residual-stress value mode");
    rs.coordinateMode = code(0, 1, "Residual-stress co-ordinate mode");
}

// Takes table.count as already checked, so readCrackLoadingHead must have run on the same record.
// Elements beyond the count are not cleared and keep earlier values.
void JobFileReader::readPoints(model::StressTable &table, int line)
{
    line_ = line;
    for (int i = 1; i <= table.count; ++i) {
        table.x[i] = number();
        table.value[i] = number();
    }
}

// Does not test the kind itself. Called for a file without these points, it would consume the
// random data section as numbers.
void JobFileReader::readCrackLoadingPoints(ProgramState &s) { readPoints(s.crackLoading, 28); }

void JobFileReader::readResidualPoints(ProgramState &s) { readPoints(s.residualStress, 29); }

void JobFileReader::readRandom(ProgramState &s)
{
    auto &rv = s.randomVars;
    auto &mo = s.mcsOptions;
    line_ = 30;
    text();
    line_ = 31;
    mo.fastTag = text();
    line_ = 32;
    mo.kthTag = text();
    line_ = 33;
    const int last = version_ < 0 ? model::kSampledVariables : model::kSampledVariables - 1;
    for (int i = 1; i <= last; ++i) {
        rv.type[i] = code(-1, 5, "Distribution type");
        rv.cov[i] = single();
        rv.xMin[i] = single();
        rv.xMax[i] = single();
        rv.a[i] = single();
        rv.b[i] = single();
    }
    line_ = 34;
    s.analysisOptions.analysisKind = code(1, 2, "Analysis kind");
    mo.sampleSize = count32("Number of simulations");
    s.mcsView.plotKind = code(0, 1, "Monte Carlo plot kind");
    s.mcsResults.fitType = code(1, 3, "Fit type");
    s.mcsResults.reliability = number();
    s.mcsResults.upperCut = single();
    s.nominal.stressScale = single();
    line_ = 35;
    mo.randomStart = code(0, 1, "Random start");
    mo.neglectKth = code(0, 1, "Neglect threshold");
    mo.neglectKthChoice = code(0, 1, "Neglect threshold choice");
    mo.neglectKc = code(0, 1, "Neglect toughness");
    mo.fastSimulation = code(0, 1, "Fast simulation");
    s.cnCorrelation.a = single();
    s.cnCorrelation.b = single();
}

void JobFileReader::readGeometry(ProgramState &s)
{
    auto &g = s.geometry;
    auto &dg = s.displayGeometry;
    auto &names = s.geometryNames;
    line_ = 36;
    text();
    line_ = 37;
    g.weldType = code(2, 6, "Weld type");
    dg.weldType = code(0, 6, "Weld type shown");
    g.componentClass = code(1, 5, "Component class");
    dg.componentClass = code(0, 5, "Component class shown");
    g.cylinderSide = code(1, 2, "Cylinder side");
    dg.cylinderSide = code(0, 2, "Cylinder side shown");
    g.cylinderCase = code(1, 4, "Cylinder crack case");
    dg.cylinderCase = code(0, 5, "Cylinder crack case shown");
    line_ = 38;
    g.crackCase = code(1, 6, "Crack case");
    g.ellipticalCrack = code(0, 1, "Elliptical crack flag");
    g.cornerPlane = code(1, 2, "Corner crack plane");
    dg.cornerPlane = code(0, 2, "Corner crack plane shown");
    g.specimenType = code(1, 2, "Specimen type");
    dg.specimenType = code(0, 2, "Specimen type shown");
    line_ = 39;
    // The cracks go through size(), while the aspect ratio and the limits after them are taken as
    // plain numbers.
    s.nominal.initialCrack = size("Initial crack");
    s.nominal.finalCrack = size("Final crack");
    s.nominal.aspectRatio = number();
    s.crack.minSize = number();
    s.crack.maxSize = number();
    s.crack.minAspect = number();
    s.crack.maxAspect = number();
    s.crack.sizeFactor = single();
    line_ = 40;
    g.tOverRiIndex = code(0, 3, "t/Ri entry");
    s.crack.sizeSymbol = text();
    s.crack.aspectSymbol = text();
    s.crack.sizeWord = text();
    line_ = 41;
    g.tOverRi = single();
    s.dimensions.width[g.componentClass] = number();
    s.dimensions.thickness[g.componentClass] = size("Thickness");
    s.weldGeometry.scf[g.weldType] = single();
    s.weldGeometry.scfSource[g.weldType] = text();
    line_ = 42;
    auto &w = s.weldGeometry;
    w.theta = single();
    w.tc = single();
    w.coverS = single();
    w.s = single();
    w.tg = single();
    w.h = single();
    s.dimensions.gussetLength = single();
    s.dimensions.gussetRadius = single();
    line_ = 43;
    // The names go to the entries of the codes read above, so those codes must be stored before
    // this line is read.
    names.componentUpper[g.componentClass] = text();
    names.weldUpper[g.weldType] = text();
    names.cornerPlaneUpper[g.cornerPlane] = text();
    names.crackUpper[g.crackCase] = text();
    line_ = 44;
    names.cylinderSideUpper[g.cylinderSide] = text();
    names.cylinderCrackUpper[g.cylinderCase] = text();
    names.specimenUpper[g.specimenType] = text();
    if (version_ < -1) {
        line_ = 45;
        s.crackLoading.sifMethod = code(0, 1, "SIF method");
        if (version_ < -2) {
            g.edgeSupport = code(0, 2, "Edge support");
            dg.edgeSupport = code(0, 2, "Edge support shown");
            names.edgeSupportUpper[g.edgeSupport] = text();
        }
    }
    if (version_ <= -4) {
        line_ = 46;
        // The comparison is exact, which is sound for a small whole number held in a float. For -4
        // itself both values are required, and a file that ends before them is refused.
        if (version_ == -4.0f) {
            s.daDnSegments.gamma[3] = single();
            s.daDnSegments.gamma[4] = single();
        } else {
            // A version line below -4 is no layout of this program: read the
            // line when it is there, as -3 when the file ends before it.
            try {
                // If the file ends between the two, segment 3 has its new γ and segment 4 keeps
                // the old one.
                s.daDnSegments.gamma[3] = single();
                s.daDnSegments.gamma[4] = single();
            } catch (const RuntimeError &e) {
                // Only the early end is forgiven; an item that is present but bad is still an
                // error.
                if (e.code() != ErrorCode::InputPastEndOfFile)
                    throw;
            }
        }
    }
}

// An exception from any section passes through and leaves the state partly filled by the sections
// before it.
float readJob(JobFileReader &reader, ProgramState &state)
{
    reader.readAnalysis(state);
    reader.readMaterial(state);
    reader.readLoading(state);
    reader.readCrackLoadingHead(state);
    // Tests the kind that readCrackLoadingHead has just stored, so it cannot move above that call.
    // The crack-loading points come before the residual-stress points, as in writeJob.
    if (state.crackLoading.kind == model::CrackLoadingKind::Table)
        reader.readCrackLoadingPoints(state);
    if (state.analysisOptions.residualStress == model::EffectOption::Account)
        reader.readResidualPoints(state);
    reader.readRandom(state);
    reader.readGeometry(state);
    return reader.version();
}

} // namespace zemlo::shell
