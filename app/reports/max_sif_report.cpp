/*
 * Loads the stored stress intensity results of an a-N file and lays them out three ways: as rows
 * for an on-screen list, as printer lines and as a text report. ReadMaxSifFile has to run first,
 * because it copies the file's geometry codes into the program state, and those codes decide later
 * which columns, labels and header lines appear. The printer and text routes call it themselves
 * and then write the same header block before their own table, while the list builder takes
 * contents already read. Record values pass through one conversion step that also updates the
 * crack fields of the state, so building a table changes the state as well as reading it.
 */
#include "reports/max_sif_report.h"

#include "platform/host.h"
#include "platform/numtext.h"
#include "reports/printer_sink.h"
#include "results/textroutines.h"
#include "shell/units.h"

#include <algorithm>

namespace zemlo::reports {

using namespace zemlo::model;
using platform::formatNumber;
using platform::PrintWriter;
using results::AnFileContents;
using results::AnRecord;
using results::IntWidthDiff;
using results::PadText;

namespace {

// An index outside the array gives an empty string, so a bad code from the file leaves a gap in
// the line instead of reading past the array. With four names, index 3 is the last one used and 4
// or -1 gives the empty text.
template <std::size_t N> const std::string &nameAt(const std::array<std::string, N> &names, int index)
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : none;
}

// A negative count is clamped to zero before the cast, since it would otherwise turn into a huge
// unsigned length.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(0, n)), ' '); }

// Codes 0 to 4 index the table, so 2 gives "Walker". Other codes give an empty name and leave
// empty brackets in the header line.
const char *lawName(int code)
{
    static const char *const names[] = {"Paris", "Forman", "Walker", "2-Param", "Custom"};
    return code >= 0 && code <= 4 ? names[code] : "";
}

// Decides between the two table layouts: a, a/c, Ka and Kb when true, a and a single K when false.
// It depends on the elliptical flag as ReadMaxSifFile leaves it, after the plate rule, and a
// welded joint gets the single layout whatever that flag holds.
bool twoPoint(const ProgramState &s)
{
    return s.displayGeometry.componentClass != GeometryClass::WeldedJoint && s.displayGeometry.ellipticalCrack != 0;
}

// US units get one more decimal place for the crack size than the other system.
const char *crackPattern(const ProgramState &s)
{
    return s.units.system == UnitSystem::US ? "###0.#0000" : "###0.#000";
}
constexpr const char *kPatternK = "###0.##0";

// Joins the stress and rate length labels around a "V"; labels "MPa" and "m" give "MPaVm".
std::string kUnit(const ProgramState &s) { return s.units.stressLabel + "V" + s.units.rateLengthLabel; }

// What a record shows: a', a/c, K'A and K'C (0 without K values).
struct Shown {
    float a, aspect, kA, kC;
};

// Converts one record to display units and, for two-point cracks, also stores its half length and
// aspect in the state. Call it in record order: a record without a usable c shows the aspect left
// by the one before. For example, a = 2 and c = 4 store 0.5, and a following record with c = 0
// again shows 0.5.
Shown shown(ProgramState &s, const AnFileContents &file, const AnRecord &r)
{
    Shown v{s.units.lengthFactor * static_cast<float>(r.a), 0.0f, 0.0f, 0.0f};
    // The test on c also guards the division below. The stored half length stays in the file's
    // units, unlike the displayed a.
    if (twoPoint(s) && file.header.recordsCarryC() && r.c != 0.0) {
        s.crack.halfLength = r.c;
        s.crack.aspect = r.a / r.c;
    }
    v.aspect = static_cast<float>(s.crack.aspect);
    // Without K values in the file both stay at the zeros set above, and the tables print zeros.
    if (file.header.recordsCarryK()) {
        v.kA = s.units.sifFactor * r.kA;
        v.kC = s.units.sifFactor * r.kC;
    }
    return v;
}

// The record limit is applied again here, so the tables respect the current setting even if more
// records were loaded. With 500 records and a limit of 200 the result is 200; a negative limit
// counts as zero and gives an empty table.
std::size_t shownCount(const ProgramState &s, const AnFileContents &file)
{
    const auto limit = static_cast<std::size_t>(std::max<int32>(0, s.runSettings.maxResultRecords));
    return std::min(file.records.size(), limit);
}

// The header block of the printed and the filed report.
class HeaderBlock {
public:
    // Keeps references to the state, header and writer, so they must outlive the object; both
    // callers use it as a temporary. The file flag changes the Sref number pattern and whether a
    // zero plate width is printed.
    HeaderBlock(ProgramState &s, const results::AnFileHeader &h, bool file, PrintWriter &out)
        : s_(s), h_(h), file_(file), out_(out)
    {
    }

    // Writes the block from top to bottom. Besides printing, it stores the growth constant factor
    // and, through loading(), the load quantity, so the state must be writable.
    void write(const std::string &date)
    {
        const Units &u = s_.units;
        const float sf = u.sifFactor;
        const DisplayGeometry &g = s_.displayGeometry;
        start(s_.jobInfo.makerLabel);
        at(45, date);
        end();
        end();
        line(std::string(40, '-'));
        out_.print("");
        at(21, "PROGRAM  >>> Z E M L O <<< ");
        end();
        line(std::string(40, '-'));
        end();
        line("SUBJECT:   " + h_.title);
        end();
        line("MATERIAL DATA:  " + h_.materialName);
        line(std::string(14, '-'));
        start("FRACTURE TOUGHNESS [" + kUnit(s_) + "]");
        at(45, "Kc = " + formatNumber(h_.kc * sf, "##0.0#"));
        end();
        line(std::string("CRACK GROWTH RATE (") + lawName(h_.growthLaw) + ")-da/dN [" + u.rateLengthLabel + "/cyc]:");
        // A segment list shows its first segment.
        s_.units.growthConstantFactor = shell::growthConstantFactor(u, h_.n[1]);
        start("CONSTANT");
        // Uses the factor stored just above. That factor depends on the exponent, so it has to be
        // worked out from this file's n before C is scaled.
        at(45, "C = " + formatNumber(h_.c[1] * s_.units.growthConstantFactor, "0.0##E+##"));
        end();
        start("EXPONENT");
        at(45, "n =  " + formatNumber(h_.n[1], "0.0#"));
        end();
        start("THRESHOLD SIF (range)");
        at(43, "Kth = " + formatNumber(h_.kth[1] * sf, "##0.0"));
        end();
        start("STRESS RATIO");
        at(45, "R = " + formatNumber(h_.stressRatio, "#0.0#"));
        end();
        if (h_.growthLaw == GrowthLaw::Walker) {
            start("Gamma PARAMETER");
            at(45, "Ga = " + formatNumber(h_.third[1], "0.0##"));
            end();
        }
        end();
        loading();
        const int cls = g.componentClass;
        if (cls != GeometryClass::WeldedJoint) {
            // Shape 1 is printed as a fixed word; other shapes use the name from the file.
            line("CRACK LOADING: " + (h_.crackLoadingShape == 1 ? std::string("LINEAR ") : h_.crackLoadingName));
            // The two end ratios are printed for plates and cylinders alone, and shape 2 leaves
            // them out.
            if ((cls == GeometryClass::Plate || cls == GeometryClass::Cylinder) && h_.crackLoadingShape != 2) {
                at30("S1/Sref = " + formatNumber(h_.crackLoadingFirst, "##0.0##"));
                at30("S2/Sref = " + formatNumber(h_.crackLoadingLast, "##0.0##"));
            }
        }
        // The residual stress lines need mode 2 exactly. The reference stress is left out when it
        // is 1, so a value of 1 never shows up as a scaled stress.
        if (h_.residualMode == 2.0f) {
            end();
            line("RESID. STRESS: " + h_.residualName);
            if (h_.residualSref != 1.0f)
                at30("Sref = " + formatNumber(h_.residualSref * u.stressFactor, file_ ? "###0.0## " : "###0.0# ") +
                     u.stressLabel);
        }
        end();
        line("SPECIMEN & CRACK DATA:");
        line(std::string(22, '-'));
        geometry();
        end();
        line("ANALYSIS OPTION:  " + h_.optionTags);
    }

private:
    // Begins a line in the second print zone by printing nothing and moving on one zone. Leaves
    // the line open so that at() can add a value in a fixed column; the caller must then call
    // end().
    void start(const std::string &text)
    {
        out_.print("");
        out_.nextZone();
        out_.print(text);
    }
    void line(const std::string &text)
    {
        start(text);
        end();
    }
    void at(int column, const std::string &text)
    {
        out_.tab(column);
        out_.print(text);
    }
    // Writes a complete line with its text at column 30, so no end() is needed after it.
    void at30(const std::string &text)
    {
        out_.print("");
        out_.nextZone();
        at(30, text);
        end();
    }
    void end() { out_.endLine(); }

    // Chooses force or stress as the loading quantity, stores its word, factor and labels in the
    // state, and then prints from those stored values. The assignments must come before the Max
    // and Min lines, which read them back.
    void loading()
    {
        LoadQuantity &q = s_.loadQuantity;
        const Units &u = s_.units;
        std::string symbol = "S";
        if (s_.displayGeometry.componentClass == GeometryClass::StandardSpecimen) {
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
        // The kind is cut to an integer: 1 is a history with a number of points, 2 a spectrum with
        // a number of levels. Other values count as constant loading and print no count line.
        const int kind = static_cast<int>(h_.loadingKind);
        line("LOADING DATA:  " + h_.loadingName + " - " +
             (kind == 1 ? "(HISTORY)" : kind == 2 ? "(SPECTRUM)" : "(CONSTANT)"));
        line(std::string(13, '-'));
        if (kind == 1) {
            start("No. of POINTS");
            at(43, "NOP =  " + formatNumber(h_.pointCount, "#####"));
            end();
        } else if (kind == 2) {
            start("No. of LEVELS");
            at(43, " NS = " + formatNumber(h_.pointCount, "######"));
            end();
        }
        // The word and symbol change together: a standard specimen prints "Max LOAD" with "Fmax",
        // other components "Max STRESS" with "Smax".
        start("Max " + q.reportWord + " " + q.labelBracketed);
        at(41, " " + symbol + "max = " + formatNumber(h_.sMax * q.displayFactor, "###0.0##"));
        end();
        start("Min " + q.reportWord + " " + q.labelBracketed);
        at(41, " " + symbol + "min = " + formatNumber(h_.sMin * q.displayFactor, "###0.0##"));
        end();
        end();
    }

    // Works from the geometry codes in the state, not those in the header, while the dimensions
    // come from the header in file units and are scaled here. The codes must therefore belong to
    // the same file.
    void geometry()
    {
        const Units &u = s_.units;
        const DisplayGeometry &g = s_.displayGeometry;
        const GeometryNames &names = s_.geometryNames;
        const int cls = g.componentClass;
        const double lf = u.lengthFactor;
        std::string text = "GEOMETRY:      " + nameAt(names.componentUpper, cls);
        // The support name is added for an edge-cracked plate alone, and then only when the corner
        // plane code is 1.
        if (cls == GeometryClass::Plate && g.crackCase == CrackCase::Edge && g.cornerPlane == 1)
            text += nameAt(names.edgeSupportUpper, g.edgeSupport);
        if (cls == GeometryClass::StandardSpecimen)
            text += " - " + nameAt(names.specimenUpper, g.specimenType);
        line(text);
        if (cls == GeometryClass::WeldedJoint)
            line("CRACK CASE:    " + nameAt(names.weldUpper, g.weldType) +
                 (g.weldType == WeldType::Cruciform ? "JOINT - LACK OF PENETRATION" : " - WELD TOE"));
        const bool us = u.system == UnitSystem::US;
        // A cylinder without a positive thickness skips this branch and is handled with the other
        // components below.
        if (cls == GeometryClass::Cylinder && h_.thickness > 0.0) {
            const char *pattern = us ? "###0.0" : "####0.0";
            start("DIMENSIONS:    t [" + u.lengthLabel + "] =");
            // The units code is used as a number here: code 1 gives one space and code 2 none.
            out_.spc(2 - u.system);
            out_.print(formatNumber(h_.thickness * lf, pattern));
            end();
            // For a cylinder the header's width field is printed as Ri, and zero suppresses the
            // line.
            if (h_.width != 0.0) {
                start("               Ri[" + u.lengthLabel + "] =");
                out_.spc(2 - u.system);
                out_.print(formatNumber(h_.width * lf, pattern));
                end();
            }
        } else {
            if (g.ellipticalCrack == 1 || cls > GeometryClass::Plate) {
                if (cls == GeometryClass::EmbeddedCrack)
                    line("DIMENSIONS:    w & t = inf");
                else
                    line("THICKNESS:     t [" + u.lengthLabel + "] = " + formatNumber(h_.thickness * lf, "####0.0#"));
            }
            // The text report drops a width that is not positive, while the printer shows it even
            // when it is zero.
            if (g.ellipticalCrack == 0 && cls == GeometryClass::Plate && (!file_ || h_.width > 0.0))
                line("WIDTH:         W [" + u.lengthLabel + "] = " +
                     formatNumber(h_.width * lf, us ? "####0.0#" : "#####0.0#"));
            // The stress concentration factor belongs to the weld toe of a welded joint only.
            if (cls == GeometryClass::WeldedJoint && g.weldType >= WeldType::CoverPlate &&
                g.weldType <= WeldType::Gusset)
                line("SCF: " + h_.scfMarker + "Kt =  " + formatNumber(h_.kt, "#0.0#"));
        }
        // Relies on the numeric order of the component codes; renumbering them would change which
        // components get a crack shape line.
        if (cls <= GeometryClass::Cylinder) {
            if (cls == GeometryClass::Cylinder)
                line("CRACK SHAPE:   " + nameAt(names.cylinderSideUpper, g.cylinderSide) +
                     nameAt(names.cylinderCrackUpper, g.cylinderCase));
            else
                line("CRACK SHAPE:   " + nameAt(names.crackUpper, g.crackCase));
        }
    }

    ProgramState &s_;
    const results::AnFileHeader &h_;
    bool file_;
    PrintWriter &out_;
};

// Picks the word used in the captions. It reads the elliptical flag, so the plate rule in
// ReadMaxSifFile must already have been applied. BuildMaxSifList calls it; the two line writers
// take the stored word as it stands.
void sizeWordOf(ProgramState &s)
{
    const DisplayGeometry &g = s.displayGeometry;
    s.crack.sizeWord = g.ellipticalCrack == 1 || g.componentClass == GeometryClass::WeldedJoint ||
                               g.componentClass == GeometryClass::Cylinder
                           ? "Depth"
                           : "Length";
}

} // namespace

// The geometry codes are copied after the read has succeeded, so a failed read leaves the
// displayed geometry as it was.
bool ReadMaxSifFile(ProgramState &s, AnFileContents &file)
{
    const std::string &path = s.resultsView.anFile;
    // Shows the message and returns false, so each failing path can return its result directly.
    auto refuse = [&](const std::string &text, const std::string &title) {
        if (s.uiState.beepOnError == 1)
            platform::beep();
        platform::messageBox(text, platform::Buttons::OK, platform::Icon::Error, title);
        return false;
    };
    try {
        // Clears records and header left from an earlier read into the same object.
        file = AnFileContents{};
        if (!results::readAnFile(path, s.runSettings.maxResultRecords, file)) {
            // The version is recorded for a refused file too; when the read throws, the earlier
            // version stays.
            s.resultsView.aNVersion = file.header.version;
            return refuse(std::string(results::AnRefusedMessage), std::string(results::AnRefusedTitle));
        }
    } catch (const platform::RuntimeError &e) {
        return refuse(platform::fileErrorText(e.code(), path), std::string(results::AnRefusedTitle));
    }
    const results::AnFileHeader &h = file.header;
    s.resultsView.aNVersion = h.version;
    DisplayGeometry &g = s.displayGeometry;
    // A header without this variant keeps the corner plane already in the state.
    if (h.hasCornerVariant)
        g.cornerPlane = h.cornerVariant;
    g.specimenType = h.specimenType;
    g.cylinderCase = h.cylinderCase;
    g.ellipticalCrack = h.twoDimensional;
    g.componentClass = h.component;
    g.cylinderSide = h.cylinderSide;
    g.weldType = h.weldType;
    g.crackCase = h.plateCase;
    // The edge support is taken from files with a version below -9: -10 replaces it, while -8
    // leaves the present value.
    if (h.version < -9.0f)
        g.edgeSupport = h.throughVariant;
    s.units.loadFactor = h.component == GeometryClass::StandardSpecimen ? s.units.forceFactor : s.units.stressFactor;
    // Must follow the copies above, which would otherwise overwrite the flag. Semi-elliptical and
    // corner cracks in a plate are forced to elliptical whatever the header says, which gives them
    // the two-point columns and the word "Depth".
    if (g.componentClass == GeometryClass::Plate &&
        (g.crackCase == CrackCase::SemiElliptical || g.crackCase == CrackCase::Corner))
        g.ellipticalCrack = 1;
    return true;
}

// Expects contents from a successful ReadMaxSifFile, since heading and columns follow the geometry
// codes in the state.
MaxSifList BuildMaxSifList(ProgramState &s, const AnFileContents &file)
{
    const std::size_t count = shownCount(s, file);
    s.uiState.showMode = ShowMode::AkResults;
    s.resultsView.rowCount = static_cast<int32>(count);
    MaxSifList list;
    // A drawing needs a crack size that differs between the first and last shown record. The count
    // is tested first, as an empty list has no front record and count - 1 would wrap around. A
    // single record is compared with itself and gives false.
    list.drawEnabled = count > 0 && file.records.front().a != file.records[count - 1].a;
    sizeWordOf(s);
    list.frameCaption = "Max SIF versus Crack " + s.crack.sizeWord;
    const std::string u = s.units.lengthFactor != 1.0f ? blanks(4) : "";
    const std::string len = s.units.lengthLabel;
    // Can be taken once for the whole list, because converting records changes the crack fields
    // but not the geometry codes.
    const bool two = twoPoint(s);
    if (two)
        list.heading = blanks(9) + "a [" + len + "]" + blanks(7) + u + "a/c" + blanks(9) + u + "Ka [" + kUnit(s) + "]" +
                       blanks(9) + u + "Kb [" + kUnit(s) + "]";
    else
        list.heading = blanks(10) + "a [" + len + "]" + u + blanks(11) + "K [" + kUnit(s) + "]";
    // Five rows are enough to show the drawing control; four are not.
    list.drawShown = s.resultsView.rowCount > 4;
    for (std::size_t i = 0; i < count; ++i) {
        const Shown v = shown(s, file, file.records[i]);
        const std::string a = formatNumber(v.a, crackPattern(s));
        if (two)
            list.rows.push_back(PadText(v.a, blanks(5)) + a + blanks(8) + formatNumber(v.aspect, "0.000") + blanks(5) +
                                PadText(v.kA, blanks(6)) + formatNumber(v.kA, kPatternK) + PadText(v.kC, blanks(12)) +
                                formatNumber(v.kC, kPatternK));
        else
            list.rows.push_back(PadText(v.a, blanks(6)) + a + PadText(v.kA, blanks(10)) + formatNumber(v.kA, kPatternK));
    }
    return list;
}

// Writes header and table into the given writer and sends nothing to the printer itself. The row
// count in the state is updated here, but the show mode is not.
void WriteMaxSifPrintLines(ProgramState &s, const AnFileContents &file, const std::string &date, PrintWriter &out)
{
    HeaderBlock(s, file.header, false, out).write(date);
    const std::string hyphens(35, '-');
    auto hyphenLine = [&] {
        out.tab(14);
        out.print(hyphens);
        out.endLine();
    };
    const bool two = twoPoint(s);
    const std::string len = s.units.lengthLabel;
    out.endLine();
    out.endLine();
    out.print("");
    out.nextZone();
    out.print("  >>> Max SIF versus Crack " + s.crack.sizeWord + " <<<");
    out.endLine();
    out.endLine();
    hyphenLine();
    out.print("");
    out.nextZone();
    if (two) {
        out.print("a[" + len + "]");
        out.tab(24);
        out.print("a/c");
        out.tab(29);
        out.print("Ka[" + kUnit(s) + "]");
        out.tab(40);
        out.print("Kb[" + kUnit(s) + "]");
    } else {
        out.print("   a [" + len + "]");
        out.tab(35);
        out.print("K [" + kUnit(s) + "]");
    }
    out.endLine();
    hyphenLine();
    const std::size_t count = shownCount(s, file);
    s.resultsView.rowCount = static_cast<int32>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Shown v = shown(s, file, file.records[i]);
        const std::string a = formatNumber(v.a, crackPattern(s));
        // Rows stay open: the next row's first tab starts a new line.
        if (two) {
            // The column moves with the value's own width through IntWidthDiff, where the text
            // report uses fixed columns.
            out.tab(16 + IntWidthDiff(v.a, 0));
            out.print(a);
            out.tab(23);
            out.print(formatNumber(v.aspect, "0.##0"));
            out.tab(31 + IntWidthDiff(v.kA, 4));
            out.print(formatNumber(v.kA, kPatternK));
            out.tab(41 + IntWidthDiff(v.kC, 4));
            out.print(formatNumber(v.kC, kPatternK));
        } else {
            out.print("");
            out.nextZone();
            out.tab(18 + IntWidthDiff(v.a, 0));
            out.print(a);
            out.tab(37 + IntWidthDiff(v.kA, 4));
            out.print(formatNumber(v.kA, kPatternK));
        }
    }
    // The tab back to column 14 also ends the last row, which was left open.
    hyphenLine();
}

// Same content as the printer version with its own columns and a wider rule of 40 hyphens. It
// leaves the row count in the state untouched.
void WriteMaxSifReportLines(ProgramState &s, const AnFileContents &file, const std::string &date, PrintWriter &out)
{
    HeaderBlock(s, file.header, true, out).write(date);
    const std::string hyphens(40, '-');
    auto hyphenLine = [&] {
        out.tab(18);
        out.print(hyphens);
        out.endLine();
    };
    const bool two = twoPoint(s);
    const std::string len = s.units.lengthLabel;
    out.endLine();
    out.endLine();
    out.print("");
    out.nextZone();
    out.print("   >>> Max SIF versus Crack " + s.crack.sizeWord + " <<<");
    out.endLine();
    out.endLine();
    hyphenLine();
    if (two) {
        out.tab(19);
        out.print("a[" + len + "]");
        out.tab(30);
        out.print("a/c");
        out.tab(36);
        out.print("Ka[" + kUnit(s) + "]");
        out.tab(47);
        out.print("Kb[" + kUnit(s) + "]");
    } else {
        out.tab(22);
        out.print("a [" + len + "]");
        out.tab(36);
        out.print("K [" + kUnit(s) + "]");
    }
    out.endLine();
    hyphenLine();
    const std::size_t count = shownCount(s, file);
    for (std::size_t i = 0; i < count; ++i) {
        const Shown v = shown(s, file, file.records[i]);
        const std::string a = formatNumber(v.a, crackPattern(s));
        if (two) {
            out.tab(19);
            out.print(a);
            out.tab(29);
            out.print(formatNumber(v.aspect, "0.000"));
            out.tab(39);
            out.print(formatNumber(v.kA, kPatternK));
            out.tab(50);
            out.print(formatNumber(v.kC, kPatternK));
            // Two-point rows are closed here, whereas single-K rows stay open and end when the
            // next tab goes back to a lower column.
            out.endLine();
        } else {
            out.tab(21);
            out.print(a);
            out.tab(38);
            out.print(formatNumber(v.kA, kPatternK));
        }
    }
    hyphenLine();
}

// The file is read before anything is drawn, so a refused file returns with the printer untouched
// and the job not ended. On success the job is ended here.
bool PrintMaxSifReport(ProgramState &s, platform::DrawSurface &printer, const std::string &date)
{
    AnFileContents file;
    if (!ReadMaxSifFile(s, file))
        return false;
    // Created without a path, so the lines are collected in memory and drawn in one go afterwards.
    PrintWriter lines;
    WriteMaxSifPrintLines(s, file, date, lines);
    // The tables are placed by character column, so they need a fixed-pitch font such as Courier.
    PrintTextLines(printer, lines.text(), platform::SurfaceFont{"Courier", 11.0, false, false}, 30.0);
    printer.endDoc();
    return true;
}

// Reading stays outside the try block because ReadMaxSifFile reports its own errors; the handler
// below deals with failures of the report file.
bool WriteMaxSifReport(ProgramState &s, const std::string &date)
{
    AnFileContents file;
    if (!ReadMaxSifFile(s, file))
        return false;
    const std::string &path = s.resultsView.reportFile;
    try {
        PrintWriter out(path);
        WriteMaxSifReportLines(s, file, date, out);
        // Must stay the last step: an error while writing the lines jumps to the handler and skips
        // the commit.
        out.commit();
        return true;
    } catch (const platform::RuntimeError &e) {
        if (s.uiState.beepOnError == 1)
            platform::beep();
        platform::messageBox(platform::fileErrorText(e.code(), path), platform::Buttons::OK, platform::Icon::Error,
                             "  Print Summary");
        return false;
    }
}

} // namespace zemlo::reports
