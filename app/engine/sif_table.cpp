/*
 * Steps the current crack through a range of sizes, calls ComputeSif for each size and writes the
 * scaled K and F as text rows, and parses such a file back into rows. Writer and reader share no
 * column names: they agree on five heading lines and on the row width that SifRowsHoldSurfacePoint
 * derives from the geometry, so a file must be read with the geometry it was written for. The
 * writer works on the shared program state, moving the crack's depth, half length and aspect and,
 * for some classes, the reference load. A scope guard removes the file on each exit before
 * completion.
 */
#include "engine/sif_table.h"

#include "engine/sif.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zemlo::engine {

using namespace zemlo::model;
using platform::ErrorCode;
using platform::PrintWriter;
using platform::RuntimeError;

namespace {

template <std::size_t N> const std::string &nameAt(const std::array<std::string, N> &names, int index)
{
    // Lives for the whole program, so the reference returned for an index outside the array stays
    // valid.
    static const std::string none;
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : none;
}

// The load the K column is computed for, named as the job shows it: a
// specimen's force, a welded joint's loading quantity (stress or strain), and
// for the other classes the crack loading's reference stress. The value is
// stored in MPa or kN and shown times the factor.
struct TableLoad {
    std::string word, labelBracketed;
    double factor = 1.0;
};

TableLoad tableLoad(const ProgramState &s)
{
    const Units &u = s.units;
    switch (s.geometry.componentClass) {
    case GeometryClass::StandardSpecimen:
        return {"LOAD", u.forceLabelBracketed, u.forceFactor};
    case GeometryClass::WeldedJoint:
        // The comparison includes the trailing blank: a name without it would be labelled STRESS.
        return {s.loadQuantity.name == "Strain " ? "STRAIN" : "STRESS", s.loadQuantity.labelBracketed,
                s.loadQuantity.displayFactor};
    default:
        return {"STRESS", u.stressLabelBracketed, u.stressFactor};
    }
}

// A welded joint or a specimen takes the load of its K-a table from the
// loading's first box (range or amplitude), whose entry keeps the reference
// value in step. Other paths set that box too (a job, a loading database, the
// problem commit): the table follows what the box shows, so that the K column,
// the file's header, the summary and the diagram's legend name one load.
void takeLoadFromLoadingBox(ProgramState &s)
{
    const int cls = s.geometry.componentClass;
    if (cls != GeometryClass::WeldedJoint && cls != GeometryClass::StandardSpecimen)
        return;
    const LoadingData &ld = s.loadingData;
    const std::int16_t kind = s.analysisOptions.loadingKind;
    if (kind != LoadingKind::Constant && kind != LoadingKind::Spectrum)
        return;
    // A constantRange of 200 gives a load of 200 when the box holds a range, and 100 (the
    // amplitude) under the other definitions.
    const float d = ld.stressDefinition == StressDefinition::RangeAndMinimum ? 1.0f : 2.0f;
    const float load = ld.constantRange / d;
    // An empty or unusable box (zero, negative, infinite or not a number) leaves the present sref
    // in force.
    if (load > 0.0f && std::isfinite(load))
        s.crackLoading.sref = load;
}

// The five header lines.
void writeHeader(PrintWriter &out, const ProgramState &s)
{
    const Geometry &g = s.geometry;
    const GeometryNames &names = s.geometryNames;
    out.write(s.jobInfo.subject);
    out.writeEnd();
    out.print(nameAt(names.componentUpper, g.componentClass));
    out.endLine();
    // The weld type line appears for welded joints and the crack loading line further down for the
    // other classes. Exactly one of them is written, which keeps the heading at the five lines
    // that the reader skips by count.
    if (g.componentClass == GeometryClass::WeldedJoint) {
        out.print(nameAt(names.weldUpper, g.weldType));
        out.endLine();
    }
    out.print(nameAt(names.crackUpper, g.crackCase));
    out.print(" CRACK ");
    if (g.componentClass == GeometryClass::Plate && g.crackCase == CrackCase::Edge && g.cornerPlane == 1)
        out.print(nameAt(names.edgeSupportUpper, g.edgeSupport));
    out.endLine();
    if (g.componentClass != GeometryClass::WeldedJoint) {
        platform::printTextItem(out, "CRACK LOADING: " + s.crackLoading.name);
        out.endLine();
    }
    const TableLoad load = tableLoad(s);
    out.print(load.word);
    out.print(" ");
    out.print(load.labelBracketed);
    out.print(" =");
    out.print(platform::toSingle(static_cast<double>(s.crackLoading.sref) * load.factor));
    out.endLine();
}

// Removes the a-K file unless the table was completed.
class RemoveUnlessDone {
public:
    explicit RemoveUnlessDone(std::string path) : path_(std::move(path)) {}
    ~RemoveUnlessDone()
    {
        // Runs on a normal return as well as while an exception unwinds, so an error thrown by
        // ComputeSif needs no handling of its own in the loop.
        if (!done_)
            ::unlink(path_.c_str());
    }
    void done() { done_ = true; }
    RemoveUnlessDone(const RemoveUnlessDone &) = delete;
    RemoveUnlessDone &operator=(const RemoveUnlessDone &) = delete;

private:
    std::string path_;
    bool done_ = false;
};

} // namespace

// Checks the step first, then writes the heading, then one row per size, and commits at the end.
// File errors are caught here and become WriteFailed, while errors from ComputeSif pass through to
// the caller. The crack fields changed on the way are not restored.
SifTableStatus ComputeSifVersusCrack(EngineContext &ctx)
{
    ProgramState &s = ctx.state;
    Crack &crack = s.crack;
    const Geometry &g = s.geometry;
    AKTable &table = s.akTable;

    platform::processEvents();
    crack.sizeFactor = 1.0f;
    takeLoadFromLoadingBox(s);
    if (g.componentClass == GeometryClass::StandardSpecimen)
        s.loadQuantity.reportWord = "LOAD";
    else
        s.loadQuantity.reportWord = s.loadQuantity.name == "Strain " ? "STRAIN" : "STRESS";

    const double ai = s.nominal.initialCrack;
    const double af = crack.finalDepth;
    const float da = crack.step;
    // Written as a negation so that a step that is not a number is refused too; it would fail
    // every comparison.
    if (!(da > 0.0f) || !std::isfinite(da))
        throw RuntimeError(ErrorCode::InvalidArgument, "The crack size step of the a-K table must be above 0.");
    // A step below the least one would write a table longer than the program
    // reads back (a step of 1E-5 mm from 0.5 to 12 mm: over a million rows).
    if (af > ai && da < LeastSifTableStep(ai, af))
        throw RuntimeError(ErrorCode::InvalidArgument,
                           "The crack size step " + platform::plainForm(da) + " mm of the a-K table is below (" +
                               s.crack.sizeSymbol + "f - " + s.crack.sizeSymbol + "i) / " +
                               std::to_string(platform::kSifVersusCrackMaxSteps) + " = " +
                               platform::plainForm(LeastSifTableStep(ai, af)) +
                               " mm: the table would hold more rows than the program reads back.");

    const std::string path = s.dataPaths.workFolder + SifVersusCrackFileName;
    // Created after the step checks, so a refused step leaves an earlier file alone. Declared
    // before the writer because locals are destroyed in reverse order: the writer goes first, then
    // the path is removed.
    RemoveUnlessDone cleanup(path);
    std::optional<PrintWriter> out;
    auto writeFailed = [&](const RuntimeError &e) {
        // The writer is dropped and the path removed before the message box opens, so no partial
        // table exists while the box waits. The guard's second unlink on return then finds nothing
        // to remove.
        out.reset(); // drops the unfinished file
        ::unlink(path.c_str());
        platform::beepIfSet(s.uiState.beepOnError);
        platform::messageBox("Sorry, can't write the data to file... \n" + platform::fileErrorText(e, path),
                             platform::Buttons::OK, platform::Icon::Information, "  a-K Results");
        return SifTableStatus::WriteFailed;
    };

    try {
        out.emplace(path);
        writeHeader(*out, s);
    } catch (const RuntimeError &e) {
        return writeFailed(e);
    }

    // Cleared after the heading is written, so a failure up to that point keeps the previous
    // extremes.
    table = AKTable{};
    // ComputeSif passes this aspect to the library, so the rows describe one crack shape growing
    // in size.
    crack.aspect = crack.initialAspect;
    s.resultsView.rowCount = platform::toInt32((af - ai) / da);
    const bool twoPoints = SifRowsHoldSurfacePoint(g);
    const bool residual = s.analysisOptions.residualStress != EffectOption::Neglect;
    const bool residualAbsolute = s.residualStress.valueMode == TableMode::Absolute;
    const bool loadingAsComputed =
        s.crackLoading.valueMode == TableMode::Absolute && s.crackLoading.sifMethod == SifMethod::WeightFunction;

    std::int32_t rows = 0;
    // The half step of tolerance keeps rounding in the repeated addition from losing the last
    // size. From 1 to 2 by 0.625 the sizes are 1, 1.625 and 2.25, and the last is cut back to 2
    // below. By 0.75 the third size, 2.5, exceeds the limit of 2.375, and the table ends at 1.75.
    for (crack.depth = ai; crack.depth <= af + da / 2.0; crack.depth += da) {
        if (++rows > platform::kSifVersusCrackMaxRows)
            throw RuntimeError(ErrorCode::InvalidArgument,
                               "The a-K table would hold more than " +
                                   std::to_string(platform::kSifVersusCrackMaxRows) +
                                   " rows, more than the program reads back.");
        if (crack.depth > af)
            crack.depth = af;
        const double depth = crack.depth;
        // Depth 2 with aspect 0.5 gives a half length of 4. An aspect of 0 would divide by zero,
        // so a very long crack takes its place.
        crack.halfLength = crack.initialAspect > 0.0 ? depth / crack.initialAspect : 1e8;

        // Left unset because ComputeSif zeroes all six first; the residual pair therefore stays 0
        // when residual stress is neglected.
        double resKA, kA, resKC, kC, fA, fC;
        ComputeSif(ctx, depth, resKA, kA, resKC, kC, fA, fC);
        // Correction that fades as the crack grows: with jxModel 1 and blockSize 0.04 it is 1.1 at
        // depth 1 and 1.05 at depth 4. It multiplies K, while the F columns are written without
        // it.
        const double z =
            platform::roundSingle(1.0 + 0.5 * s.analysisOptions.jxModel * std::sqrt(s.materialData.blockSize / depth));
        const double unitKA = kA * g.loadScale * z;
        const double unitKC = kC * z;
        double resA = 0.0;
        double resC = 0.0;
        if (residual) {
            // Absolute table values are already stresses; relative ones give K per unit stress and
            // need the residual reference stress.
            const double scale = residualAbsolute ? 1.0 : static_cast<double>(s.residualStress.sref);
            resA = scale * resKA * z;
            resC = scale * resKC * z;
        }
        const double sref = s.crackLoading.sref;
        // With absolute values in a weight function, K already contains the stress, and
        // multiplying by sref would count it twice. Otherwise a unit K of 2.5 at sref 100 with a
        // residual part of 30 gives 280.
        const float totalA = platform::toSingle(loadingAsComputed ? resA + unitKA : sref * unitKA + resA);
        const float totalC = platform::toSingle(loadingAsComputed ? resC + unitKC : sref * unitKC + resC);

        const float singleFA = static_cast<float>(fA);
        const float singleFC = static_cast<float>(fC);
        table.fMax = std::max({table.fMax, singleFA, singleFC});
        table.fMin = std::min({table.fMin, singleFA, singleFC});
        table.kMax = std::max({table.kMax, totalA, totalC});
        table.kMin = std::min({table.kMin, totalA, totalC});

        try {
            // The order a, K, F at A, then K, F at C is what ReadSifVersusCrack relies on when it
            // picks values by position.
            out->print(depth);
            out->print(totalA);
            out->print(fA);
            if (twoPoints) {
                out->print(totalC);
                out->print(fC);
            }
            out->endLine();
        } catch (const RuntimeError &e) {
            return writeFailed(e);
        }
    }
    // Takes back the increment that ended the loop, so the state holds the last size written.
    crack.depth -= da;

    try {
        out->commit();
    } catch (const RuntimeError &e) {
        return writeFailed(e);
    }
    // Must follow the commit; until then the guard is meant to delete the path.
    cleanup.done();
    return SifTableStatus::Written;
}

float LeastSifTableStep(double ai, double af)
{
    // From 0.5 to 12 over 20000 steps this is 0.000575. The result is 0 or negative when af does
    // not exceed ai, which is why the caller tests that first.
    return static_cast<float>((af - ai) / platform::kSifVersusCrackMaxSteps);
}

bool SifRowsHoldSurfacePoint(const model::Geometry &g)
{
    // The ellipticalCrack flag counts for any component class; plates also qualify by crack case
    // alone.
    return (g.componentClass == GeometryClass::Plate &&
            (g.crackCase == CrackCase::SemiElliptical || g.crackCase == CrackCase::Corner)) ||
           g.ellipticalCrack == 1;
}

std::vector<SifTableRow> ReadSifVersusCrack(const std::string &path, const model::Geometry &geometry)
{
    platform::ListReader in = platform::ListReader::openFile(path, platform::kSifVersusCrackFile);
    for (int i = 1; i <= 5; ++i) {
        if (in.eof())
            throw RuntimeError(platform::ErrorCode::InputPastEndOfFile,
                               "The file ends in its heading (line " + std::to_string(i) + ").");
        in.lineInput();
    }
    const std::size_t expected = SifRowsHoldSurfacePoint(geometry) ? 5 : 3;
    std::vector<SifTableRow> rows;
    int lineNo = 5;
    while (!in.eof()) {
        const std::string line = in.lineInput();
        ++lineNo;
        std::vector<double> v;
        std::size_t p = 0;
        while (p < line.size()) {
            while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
                ++p;
            if (p >= line.size())
                break;
            std::size_t q = p;
            while (q < line.size() && line[q] != ' ' && line[q] != '\t')
                ++q;
            double x = 0.0;
            if (!platform::parseNumber(line.substr(p, q - p), x) || !std::isfinite(x))
                throw RuntimeError(platform::ErrorCode::TypeMismatch,
                                   "Line " + std::to_string(lineNo) + " holds a value that is not a number.");
            v.push_back(x);
            p = q;
        }
        if (v.empty())
            continue; // a blank line (the end of the file)
        // Also catches a file written for a geometry with the other row width.
        if (v.size() != expected)
            throw RuntimeError(platform::ErrorCode::InputPastEndOfFile,
                               "Line " + std::to_string(lineNo) + " holds " + std::to_string(v.size()) +
                                   " numbers instead of " + std::to_string(expected) + ".");
        // The table is held in single precision (the crack size too, where
        // the diagrams scale it).
        for (const double x : v)
            if (!platform::fitsSingle(x))
                throw RuntimeError(platform::ErrorCode::BadFileFormat,
                                   "Line " + std::to_string(lineNo) + " holds the value " + platform::plainForm(x) +
                                       ", beyond the range of the table.");
        SifTableRow r;
        r.a = v[0];
        r.kA = platform::toSingle(v[1]);
        r.fA = platform::toSingle(v[2]);
        // In three-number rows kC and fC keep their default of 0.
        if (expected == 5) {
            r.kC = platform::toSingle(v[3]);
            r.fC = platform::toSingle(v[4]);
        }
        rows.push_back(r);
    }
    if (rows.empty())
        throw RuntimeError(platform::ErrorCode::InputPastEndOfFile, "The file holds no rows.");
    return rows;
}

} // namespace zemlo::engine
