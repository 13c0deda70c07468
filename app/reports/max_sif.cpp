/*
 * Turns a results file into a table of max SIF against crack size, as a printed page, a text
 * report or rows for a list. ReadMaxSifFile comes first: it loads the file and sets the display
 * geometry, load factor and crack values in the shared program state. The page and the report then
 * write the header block and their table from that state, while MaxSifListRows expects its caller
 * to have done the reading. Record values pass through one conversion to display units, so the
 * three outputs show the same quantities.
 */
#include "reports/max_sif.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"
#include "reports/report_lines.h"
#include "reports/summary.h"
#include "results/textroutines.h"
#include "units/units.h"

#include <algorithm>
#include <exception>

namespace zemlo::reports {

using model::GeometryClass;
using platform::PrintWriter;

namespace {

std::string fmt(double v, const char *pattern) { return platform::formatNumber(v, pattern); }
float single(double v) { return platform::toSingle(v); }
int diff(double v, int n) { return results::IntWidthDiff(static_cast<float>(v), static_cast<std::int16_t>(n)); }

// Chooses between the four columns a, a/c, Ka, Kb and the two columns a, K. A welded joint takes
// two even when ellipticalCrack is set. The answer depends on displayGeometry, so it fits the file
// only after ReadMaxSifFile has applied the header.
bool twoPoint(const model::ProgramState &s)
{
    return s.displayGeometry.componentClass != GeometryClass::WeldedJoint && s.displayGeometry.ellipticalCrack != 0;
}

// With the labels "ksi" and "in" this gives "ksiVin".
std::string kUnit(const model::Units &u) { return u.stressLabel + "V" + u.rateLengthLabel; }
const char *sizeFormat(const model::Units &u)
{
    // US sizes get one more decimal place than those of the other system.
    return u.system == model::UnitSystem::US ? "###0.#0000" : "###0.#000";
}

// One row's displayed values.
struct RowValues {
    float a, aspect, kA, kC;
};
RowValues values(const model::ProgramState &s, const results::AnRecord &r)
{
    const auto &u = s.units;
    // A record with c = 0 gets aspect 0 instead of a division by zero; a = 0.2 with c = 0.4 gives
    // 0.5. The SIF products below are formed in double and then rounded to Single once.
    const double aspect = r.c != 0.0 ? r.a / r.c : 0.0;
    return {single(u.lengthFactor * r.a), single(aspect), single(double(u.sifFactor) * r.kA),
            single(double(u.sifFactor) * r.kC)};
}

} // namespace

bool ReadMaxSifFile(model::ProgramState &s, results::AnFileContents &file)
{
    // The record limit comes from the run settings. On false the function leaves before its own
    // changes to the state.
    if (!results::ReadResultsAnFile(s, s.runSettings.maxResultRecords, file))
        return false;
    const auto &h = file.header;
    auto &g = s.displayGeometry;
    results::ApplyDisplayGeometry(g, h);
    // Done after ApplyDisplayGeometry, which works from the same header, so the flag set here is
    // the one that stands. twoPoint reads it to pick the columns.
    if (h.component == GeometryClass::Plate &&
        (h.plateCase == model::CrackCase::SemiElliptical || h.plateCase == model::CrackCase::Corner))
        g.ellipticalCrack = 1;
    // A standard specimen is loaded by a force and other components by a stress, and the load
    // factor must match.
    s.units.loadFactor = h.component == GeometryClass::StandardSpecimen ? s.units.forceFactor : s.units.stressFactor;
    // The last record is the final crack, so its c and a/c become the current crack. Without
    // records, or when they carry no c, s.crack keeps its earlier values.
    if (!file.records.empty() && h.recordsCarryC()) {
        const auto &last = file.records.back();
        s.crack.halfLength = last.c;
        s.crack.aspect = last.c != 0.0 ? last.a / last.c : 0.0;
    }
    return true;
}

// Writes the text above the table for both the page and the file. toFile changes two details: the
// format of Sref, and the leaving out of a plate width that isn't positive. The state isn't const
// because growthConstantFactor and loadQuantity are set on the way.
void MaxSifHeaderBlock(model::ProgramState &s, const results::AnFileHeader &h, const std::string &date,
                       PrintWriter &w, bool toFile)
{
    Lines l(w);
    model::Units &u = s.units;
    const auto &g = s.displayGeometry;
    const auto &n = s.geometryNames;
    const float sf = u.sifFactor;
    const int cls = g.componentClass;
    // An index outside the table, negative or too large, falls back to entry 0, so an unknown code
    // still prints a name. The table must not be empty.
    const auto at = [](const auto &array, int i) {
        return array[static_cast<std::size_t>(i >= 0 && static_cast<std::size_t>(i) < array.size() ? i : 0)];
    };
    ReportHeading(l, s.jobInfo.makerLabel, date, h.title);
    l.start() << "MATERIAL DATA:  " + h.materialName;
    l.end();
    l.start() << std::string(14, '-');
    l.end();
    l.start() << "FRACTURE TOUGHNESS [" + kUnit(u) + "]";
    l.tab(45) << "Kc = " + fmt(single(double(h.kc) * sf), "##0.0#");
    l.end();
    static const char *laws[] = {"Paris", "Forman", "Walker", "2-Param", "Custom"};
    // Law 2 prints "Walker"; a number outside 0 to 4, such as 7, prints "Custom".
    const char *law = h.growthLaw >= 0 && h.growthLaw <= 4 ? laws[h.growthLaw] : "Custom";
    l.start() << std::string("CRACK GROWTH RATE (") + law + ")-da/dN [" + u.rateLengthLabel + "/cyc]:";
    l.end();
    // Segment lists show their first segment's value.
    u.growthConstantFactor = units::growthConstantFactor(u, h.n[1]);
    // The unit factor of C depends on the exponent, so it had to be computed from h.n[1] before C
    // is converted here.
    l.start() << "CONSTANT";
    l.tab(45) << "C = " + fmt(single(double(h.c[1]) * u.growthConstantFactor), "0.0##E+##");
    l.end();
    l.start() << "EXPONENT";
    l.tab(45) << "n =  " + fmt(h.n[1], "0.0#");
    l.end();
    l.start() << "THRESHOLD SIF (range)";
    l.tab(43) << "Kth = " + fmt(single(double(h.kth[1]) * sf), "##0.0");
    l.end();
    l.start() << "STRESS RATIO";
    l.tab(45) << "R = " + fmt(h.stressRatio, "#0.0#");
    l.end();
    if (h.growthLaw == model::GrowthLaw::Walker) {
        l.start() << "Gamma PARAMETER";
        l.tab(45) << "Ga = " + fmt(h.third[1], "0.0##");
        l.end();
    }
    l.empty();

    // The loading quantity of the component.
    auto &q = s.loadQuantity;
    std::string symbol = "S";
    // loadQuantity is filled before the loading lines because they take their word, factor and
    // label from it. A standard specimen prints "Max LOAD" with Fmax, other components "Max
    // STRESS" with Smax.
    if (cls == GeometryClass::StandardSpecimen) {
        q.reportWord = "LOAD";
        symbol = "F";
        q.displayFactor = u.forceFactor;
        q.label = u.forceLabel;
        q.labelBracketed = u.forceLabelBracketed;
    } else {
        q.reportWord = "STRESS";
        q.displayFactor = u.stressFactor;
        q.label = u.stressLabel;
        q.labelBracketed = u.stressLabelBracketed;
    }
    // The file's loading kind is a Single that may hold anything: it is
    // compared, not converted.
    const int kind = h.loadingKind == 1.0f ? 1 : h.loadingKind == 2.0f ? 2 : 0;
    // A kind such as 1.5 or NaN equals neither 1 nor 2, so it prints "(CONSTANT)" and gets no
    // count line.
    l.start() << "LOADING DATA:  " + h.loadingName + " - " +
                     (kind == 1 ? "(HISTORY)" : kind == 2 ? "(SPECTRUM)" : "(CONSTANT)");
    l.end();
    l.start() << std::string(13, '-');
    l.end();
    if (kind == 1) {
        l.start() << "No. of POINTS";
        l.tab(43) << "NOP =  " + fmt(h.pointCount, "#####");
        l.end();
    } else if (kind == 2) {
        l.start() << "No. of LEVELS";
        l.tab(43) << " NS = " + fmt(h.pointCount, "######");
        l.end();
    }
    l.start() << "Max " + q.reportWord + " " + q.labelBracketed;
    l.tab(41) << " " + symbol + "max = " + fmt(single(double(h.sMax) * q.displayFactor), "###0.0##");
    l.end();
    l.start() << "Min " + q.reportWord + " " + q.labelBracketed;
    l.tab(41) << " " + symbol + "min = " + fmt(single(double(h.sMin) * q.displayFactor), "###0.0##");
    l.end();
    l.empty();

    if (cls != GeometryClass::WeldedJoint) {
        l.start() << "CRACK LOADING: " + (h.crackLoadingShape == 1 ? std::string("LINEAR ") : h.crackLoadingName);
        l.end();
    }
    if ((cls == GeometryClass::Plate || cls == GeometryClass::Cylinder) && h.crackLoadingShape != 2) {
        l.start().tab(30) << "S1/Sref = " + fmt(single(h.crackLoadingFirst), "##0.0##");
        l.end();
        l.start().tab(30) << "S2/Sref = " + fmt(single(h.crackLoadingLast), "##0.0##");
        l.end();
    }
    // Only the exact value 2 brings in this block, and a reference stress of exactly 1 leaves out
    // the Sref line.
    if (h.residualMode == 2.0f) {
        l.empty();
        l.start() << "RESID. STRESS: " + h.residualName;
        l.end();
        if (h.residualSref != 1.0f) {
            l.start().tab(30) << "Sref = " +
                                     fmt(single(double(h.residualSref) * u.stressFactor),
                                         toFile ? "###0.0## " : "###0.0# ") +
                                     u.stressLabel;
            l.end();
        }
    }
    l.empty();
    l.start() << "SPECIMEN & CRACK DATA:";
    l.end();
    l.start() << std::string(22, '-');
    l.end();
    l.start() << "GEOMETRY:      " + at(n.componentUpper, cls);
    if (cls == GeometryClass::Plate && g.crackCase == model::CrackCase::Edge && g.cornerPlane == 1)
        l << at(n.edgeSupportUpper, g.edgeSupport);
    else if (cls == GeometryClass::StandardSpecimen)
        l << " - " + at(n.specimenUpper, g.specimenType);
    l.end();
    if (cls == GeometryClass::WeldedJoint) {
        l.start() << "CRACK CASE:    " + at(n.weldUpper, g.weldType) +
                         (g.weldType == model::WeldType::Cruciform ? "JOINT - LACK OF PENETRATION" : " - WELD TOE");
        l.end();
    }
    const bool us = u.system == model::UnitSystem::US;
    const double t = h.thickness, W = h.width;
    // A cylinder whose thickness isn't positive is reported by the else branch, with the other
    // components.
    const bool cylinder = cls == GeometryClass::Cylinder && t > 0;
    if (cylinder) {
        const char *pattern = us ? "###0.0" : "####0.0";
        l.start() << "DIMENSIONS:    t [" + u.lengthLabel + "] =";
        l.spc(2 - u.system) << fmt(single(t * u.lengthFactor), pattern);
        l.end();
        // For a cylinder the file's width field holds the value printed as Ri; zero drops the
        // line.
        if (W != 0) {
            l.start() << "               Ri[" + u.lengthLabel + "] =";
            l.spc(2 - u.system) << fmt(single(W * u.lengthFactor), pattern);
            l.end();
        }
    } else {
        // A plate with an elliptical crack is described by its thickness, other plates by their
        // width. The tests with > and <= here and below rely on the numeric order of
        // GeometryClass, so a class inserted in that enum could change which lines appear.
        if (g.ellipticalCrack == 1 || cls > GeometryClass::Plate) {
            if (cls == GeometryClass::EmbeddedCrack)
                l.start() << "DIMENSIONS:    w & t = inf";
            else
                l.start() << "THICKNESS:     t [" + u.lengthLabel + "] = " + fmt(single(t * u.lengthFactor), "####0.0#");
            l.end();
        } else if (cls == GeometryClass::Plate && (!toFile || W > 0)) {
            l.start() << "WIDTH:         W [" + u.lengthLabel + "] = " +
                             fmt(single(W * u.lengthFactor), us ? "####0.0#" : "#####0.0#");
            l.end();
        }
        // This range test depends on the enum order too, from CoverPlate to Gusset. A cylinder
        // with positive thickness doesn't get here.
        if (cls <= GeometryClass::Cylinder && g.weldType >= model::WeldType::CoverPlate &&
            g.weldType <= model::WeldType::Gusset) {
            l.start() << "SCF: " + h.scfMarker + "Kt =  " + fmt(h.kt, "#0.0#");
            l.end();
        }
    }
    if (cls <= GeometryClass::Cylinder) {
        if (cls == GeometryClass::Cylinder)
            l.start() << "CRACK SHAPE:   " + at(n.cylinderSideUpper, g.cylinderSide) +
                             at(n.cylinderCrackUpper, g.cylinderCase);
        else
            l.start() << "CRACK SHAPE:   " + at(n.crackUpper, g.crackCase);
        l.end();
    }
    l.empty();
    l.start() << "ANALYSIS OPTION:  " + h.optionTags;
    l.end();
}

// Expects displayGeometry and crack.sizeWord to be set already; it reads both and changes neither.
void PrintMaxSifTable(model::ProgramState &s, const results::AnFileContents &file, PrintWriter &w)
{
    const auto &u = s.units;
    const std::string hyphens(35, '-');
    const auto hyphenLine = [&] {
        w.print("");
        w.tab(14);
        w.print(hyphens);
        w.endLine();
    };
    // Taken once, so that the titles and the rows can't choose different layouts.
    const bool two = twoPoint(s);
    w.endLine();
    w.endLine();
    w.print("");
    w.nextZone();
    w.print("  >>> Max SIF versus Crack " + s.crack.sizeWord + " <<<");
    w.endLine();
    w.endLine();
    hyphenLine();
    w.print("");
    w.nextZone();
    if (two) {
        w.print("a[" + u.lengthLabel + "]");
        w.tab(24);
        w.print("a/c");
        w.tab(29);
        w.print("Ka[" + kUnit(u) + "]");
        w.tab(40);
        w.print("Kb[" + kUnit(u) + "]");
    } else {
        w.print("   a [" + u.lengthLabel + "]");
        w.tab(35);
        w.print("K [" + kUnit(u) + "]");
    }
    w.endLine();
    hyphenLine();
    for (const auto &r : file.records) {
        const RowValues v = values(s, r);
        if (two) {
            w.tab(16 + diff(v.a, 0));
            w.print(fmt(v.a, sizeFormat(u)));
            w.tab(23);
            w.print(fmt(v.aspect, "0.##0"));
            w.tab(31 + diff(v.kA, 4));
            w.print(fmt(v.kA, "###0.##0"));
            w.tab(41 + diff(v.kC, 4));
            w.print(fmt(v.kC, "###0.##0"));
        } else {
            w.print("");
            w.nextZone();
            w.tab(18 + diff(v.a, 0));
            w.print(fmt(v.a, sizeFormat(u)));
            w.tab(37 + diff(v.kA, 4));
            w.print(fmt(v.kA, "###0.##0"));
        }
    }
    hyphenLine();
}

// The printer is used only in the last step, after the complete text has been collected in lines,
// so a refused file prints nothing.
bool PrintMaxSifResults(model::ProgramState &s, platform::DrawSurface &printer, const std::string &date)
{
    results::AnFileContents file;
    if (!ReadMaxSifFile(s, file))
        return false;
    s.uiState.showMode = model::ShowMode::AkResults;
    s.resultsView.rowCount = static_cast<model::int32>(file.records.size());
    PrintWriter lines;
    MaxSifHeaderBlock(s, file.header, date, lines, false);
    PrintMaxSifTable(s, file, lines);
    PrintReportLines(printer, lines, 11, 30);
    return true;
}

// Shares the header block with the page but sets out its own wider table, with rules of 40 hyphens
// from column 18 instead of 35 from column 14. It returns false for a refused file and for a
// failed write, the second after its own message.
bool WriteMaxSifReport(model::ProgramState &s, const std::string &date)
{
    results::AnFileContents file;
    if (!ReadMaxSifFile(s, file))
        return false;
    const std::string &path = s.resultsView.reportFile;
    try {
        PrintWriter w(path, PrintWriter::Mode::ReplaceOnCommit);
        MaxSifHeaderBlock(s, file.header, date, w, true);
        const auto &u = s.units;
        const bool two = twoPoint(s);
        const std::string hyphens(40, '-');
        const auto hyphenLine = [&] {
            w.print("");
            w.tab(18);
            w.print(hyphens);
            w.endLine();
        };
        w.endLine();
        w.endLine();
        w.print("");
        w.nextZone();
        w.print("   >>> Max SIF versus Crack " + s.crack.sizeWord + " <<<");
        w.endLine();
        w.endLine();
        hyphenLine();
        w.print("");
        if (two) {
            w.tab(19);
            w.print("a[" + u.lengthLabel + "]");
            w.tab(30);
            w.print("a/c");
            w.tab(36);
            w.print("Ka[" + kUnit(u) + "]");
            w.tab(47);
            w.print("Kb[" + kUnit(u) + "]");
        } else {
            w.tab(22);
            w.print("a [" + u.lengthLabel + "]");
            w.tab(36);
            w.print("K [" + kUnit(u) + "]");
        }
        w.endLine();
        hyphenLine();
        for (const auto &r : file.records) {
            const RowValues v = values(s, r);
            if (two) {
                w.tab(19);
                w.print(fmt(v.a, sizeFormat(u)));
                w.tab(29);
                w.print(fmt(v.aspect, "0.000"));
                w.tab(39);
                w.print(fmt(v.kA, "###0.##0"));
                w.tab(50);
                w.print(fmt(v.kC, "###0.##0"));
                w.endLine();
            } else {
                w.tab(21);
                w.print(fmt(v.a, sizeFormat(u)));
                w.tab(38);
                w.print(fmt(v.kA, "###0.##0"));
            }
        }
        hyphenLine();
        // The commit stands last, so an exception in an earlier step skips it and the new report
        // isn't put in place.
        w.commit();
    } catch (const std::exception &e) {
        // The message already names the path, so the error text is taken without it.
        platform::messageBox("Can't write the report " + path + ":\r" +
                             platform::errorTextWithoutPath(e, path), platform::Buttons::OK,
                             platform::Icon::Error, std::string(results::AnRefusedTitle));
        return false;
    }
    return true;
}

// Expects a file already read by ReadMaxSifFile, and has to run before its caller builds the
// window caption, since sizeWord is set here. listMaxSifResults keeps that order.
SifList MaxSifListRows(model::ProgramState &s, const results::AnFileContents &file)
{
    const auto &u = s.units;
    s.uiState.showMode = model::ShowMode::AkResults;
    // showTableList shows the Draw button when rowCount exceeds 4: five records show it, four hide
    // it.
    s.resultsView.rowCount = static_cast<model::int32>(file.records.size());
    const auto &g = s.displayGeometry;
    s.crack.sizeWord = g.ellipticalCrack == 1 || g.componentClass == GeometryClass::WeldedJoint ||
                               g.componentClass == GeometryClass::Cylinder
                           ? "Depth"
                           : "Length";
    // The heading and the rows share one fixed-pitch font: each number
    // stands under its column's title.
    const bool two = twoPoint(s);
    const std::string k = " [" + kUnit(u) + "]";
    // Titles and cells must have the same number of columns, so both are chosen by the same flag:
    // four with it, two without.
    const std::vector<std::string> titles =
        two ? std::vector<std::string>{"a [" + u.lengthLabel + "]", "a/c", "Ka" + k, "Kb" + k}
            : std::vector<std::string>{"a [" + u.lengthLabel + "]", "K" + k};
    std::vector<std::vector<std::string>> cells;
    for (const auto &r : file.records) {
        const RowValues v = values(s, r);
        const std::string a = fmt(v.a, sizeFormat(u)), kA = fmt(v.kA, "###0.##0");
        if (two)
            cells.push_back({a, fmt(v.aspect, "0.000"), kA, fmt(v.kC, "###0.##0")});
        else
            cells.push_back({a, kA});
    }
    const results::ColumnList columns = results::LayOutColumns(titles, cells);
    SifList list{columns.heading, columns.rows};
    return list;
}

} // namespace zemlo::reports
