/*
 * Turns one a-N crack-growth results file into an on-screen list, a printed summary with a life
 * table, or a text report. The three entry functions read the file first and stop if that fails;
 * then deriveSource settles labels, factors and wording, and lifeRows converts the records into
 * display rows. WriteAnSummary and writeLifeTable lay these out in a PrintWriter, whose text goes
 * to PrintTextLines or is committed as the report, while the on-screen list formats the rows
 * itself. The steps also update shared program state such as the units, crack data and display
 * geometry, so their order matters.
 */
#include "results/an_list.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "results/textroutines.h"
#include "units/units.h"

#include <cstddef>
#include <string_view>

namespace zemlo::results {

using model::GeometryClass;
using platform::PrintWriter;

namespace {

std::string fmt(double v, const char *pattern) { return platform::formatNumber(v, pattern); }
std::string fmt(float v, const char *pattern) { return platform::formatNumber(v, pattern); }
std::string fmt(std::int32_t v, const char *pattern) { return platform::formatNumber(v, pattern); }

// The index comes from numbers held in the results file, so it is checked: outside 0 to N-1 the
// name is empty instead of a read past the array. The result is a reference, hence the static
// empty string, which has to outlive the call.
template <std::size_t N> const std::string &nameAt(const std::array<std::string, N> &names, int index)
{
    static const std::string none;
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : none;
}

// A value list of the da/dN segments joined by "/".
template <typename F> std::string joined(int count, F value)
{
    // Segments count from 1, as in the header arrays, and value is called in ascending order.
    // Three segments giving "2.1", "2.8" and "3.0" become "2.1/2.8/3.0"; a single segment gives
    // its text without a slash.
    std::string out;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            out += "/";
        out += value(i);
    }
    return out;
}

// Besides returning the source, this changes program state: the load factor, the crack size word
// and the display geometry now follow the file just read. The labels and factors in st.units must
// already be set, because they are copied from there.
AnSummarySource deriveSource(model::ProgramState &st, const AnFileHeader &h)
{
    AnSummarySource s;
    s.header = h;
    model::Units &u = st.units;
    // The records carry c by the writer's rule (never for a welded joint);
    // a welded joint with the flag set is two-dimensional all the same.
    s.twoSize = h.recordsCarryC();
    const bool flag2d = s.twoSize || h.twoDimensional == 1;
    static const char *laws[] = {"Paris", "Forman", "Walker", "2-Param"};
    // Laws 0 to 3 index the table; a number outside that range, such as 4 or -1, is named
    // "Custom".
    s.lawName = h.growthLaw >= 0 && h.growthLaw <= 3 ? laws[h.growthLaw] : "Custom";
    // A standard specimen is loaded by a force, the other classes by a stress. Unit labels,
    // factor, symbol and word are switched together so that a line such as "Fmax" cannot be
    // printed with a stress unit.
    if (h.component == GeometryClass::StandardSpecimen) {
        s.loadUnit = u.forceLabel;
        s.loadUnitBracketed = u.forceLabelBracketed;
        s.loadFactor = u.forceFactor;
        s.loadSymbol = "F";
        s.loadWord = "LOAD";
    } else {
        s.loadUnit = u.stressLabel;
        s.loadUnitBracketed = u.stressLabelBracketed;
        s.loadFactor = u.stressFactor;
        s.loadSymbol = "S";
        s.loadWord = "STRESS";
    }
    u.loadFactor = s.loadFactor;
    // The welded joint and the cylinder are called "Depth" whatever their flags say; for the other
    // classes the word depends on the crack being two-dimensional.
    s.sizeWord = flag2d || h.component == GeometryClass::WeldedJoint || h.component == GeometryClass::Cylinder
                     ? "Depth"
                     : "Length";
    st.crack.sizeWord = s.sizeWord;
    // The kind is held as a single, but 1 and 2 are exact in that type, so comparing for equality
    // works. A kind other than these two is shown as constant loading.
    s.loadingText = h.loadingKind == 1.0f ? "(HISTORY)" : h.loadingKind == 2.0f ? "(SPECTRUM)" : "(CONSTANT)";
    s.crackLoadingName = h.crackLoadingShape == 1 ? "LINEAR " : h.crackLoadingName;
    s.lengthFormat = u.system == model::UnitSystem::US ? "###0.#000" : "###0.#00";
    // This puts the file's raw two-dimensional flag into the display geometry;
    // WriteCrackGrowthReport replaces it afterwards with its own 0 or 1.
    ApplyDisplayGeometry(st.displayGeometry, h);
    return s;
}

// A statement that starts in the second print zone.
PrintWriter &zone(PrintWriter &out)
{
    out.nextZone();
    return out;
}

void line(PrintWriter &out, std::string_view text)
{
    zone(out).print(text);
    out.endLine();
}

// The column counts from the start of the line, not from the end of the left text, so the
// right-hand values of successive lines stand under one another.
void tabbed(PrintWriter &out, std::string_view left, int column, std::string_view right)
{
    zone(out).print(left);
    out.tab(column);
    out.print(right);
    out.endLine();
}

struct LifeRow {
    float a = 0;      // a' (display units)
    double aspect = 0;
    double life = 0;  // N
};

// The rows of the life table from the records read.
std::vector<LifeRow> lifeRows(model::ProgramState &st, const AnSummarySource &src,
                              const std::vector<AnRecord> &records)
{
    std::vector<LifeRow> rows;
    rows.reserve(records.size());
    const std::int32_t frequency = src.header.writeFrequency;
    // Rows keep the order of the records. Life is the stored cycles field times the write
    // frequency: a field of 12.5 with a frequency of 100 gives N = 1250. For two-size files
    // st.crack is left holding the last record's half-length and aspect ratio.
    for (const AnRecord &r : records) {
        LifeRow row;
        const float a = platform::toSingle(r.a);
        if (src.twoSize) {
            st.crack.halfLength = r.c;
            // The ratio uses both sizes as the file holds them, so no length factor is needed: a =
            // 2 and c = 4 give 0.5 in either unit system.
            st.crack.aspect = r.c != 0.0 ? a / r.c : 0.0; // a record with c = 0 lists a/c 0
        }
        row.a = platform::toSingle(static_cast<double>(a) * st.units.lengthFactor);
        // Without a c in the records this merely repeats what st.crack.aspect already held; the
        // outputs show the column for two-size files alone, so that value stays out of sight.
        row.aspect = st.crack.aspect;
        row.life = static_cast<double>(platform::toSingle(r.cyclesField)) * frequency;
        rows.push_back(row);
    }
    return rows;
}

// One table in two column layouts, the report's and the printout's. It draws the rules above and
// below the heading but none after the last row; the callers add that one, at the same column and
// width as here.
void writeLifeTable(PrintWriter &out, const AnSummarySource &src, const std::vector<LifeRow> &rows,
                    const std::string &lengthLabel, bool report)
{
    out.endLine();
    out.endLine();
    line(out, std::string(report ? "   " : "  ") + ">>> LIFE versus Crack " + src.sizeWord + " <<<");
    out.endLine();
    const auto rule = [&] {
        // The report's rule covers columns 18 to 51 (34 dashes), the printout's columns 14 to 48
        // (35 dashes). closingRule() and the end of WriteCrackGrowthReport repeat these numbers,
        // so a change here has to be made there too.
        out.tab(report ? 18 : 14);
        out.print(std::string(report ? 34 : 35, '-'));
        out.endLine();
    };
    rule();
    if (src.twoSize) {
        if (report) {
            out.tab(20);
            out.print("a[" + lengthLabel + "]");
            out.tab(34);
            out.print("a/c");
            out.tab(42);
        } else {
            zone(out).print("  a[" + lengthLabel + "]");
            out.tab(29);
            out.print("a/c");
            out.tab(40);
        }
        out.print("N[cyc]");
    } else {
        if (report) {
            out.tab(22);
            out.print("a [" + lengthLabel + "]");
            out.tab(36);
        } else {
            zone(out).print("   a [" + lengthLabel + "]");
            out.tab(35);
        }
        out.print("N [cyc]");
    }
    out.endLine();
    rule();
    for (const LifeRow &r : rows) {
        if (src.twoSize) {
            // In the printout the starting column of a depends on the value through IntWidthDiff;
            // the report uses a fixed column.
            out.tab(report ? 19 : IntWidthDiff(r.a, 0) + 16);
            out.print(fmt(r.a, src.lengthFormat));
            out.tab(report ? 33 : 27);
            out.print(fmt(r.aspect, "0.##0"));
            out.tab(report ? 42 : 38);
            // The two-size table prints N with four decimals, the one-size table below with three.
            out.print(fmt(r.life, "0.###0E+##"));
        } else {
            if (report) {
                out.tab(21);
            } else {
                out.nextZone();
                out.tab(IntWidthDiff(r.a, 0) + 18);
            }
            out.print(fmt(r.a, src.lengthFormat));
            out.tab(report ? 36 : 35);
            out.print(fmt(r.life, "0.##0E+##"));
        }
        out.endLine();
    }
}

// Reads the file whole, at most RunSettings.maxResultRecords records; a read
// error beeps too.
bool readForList(model::ProgramState &st, AnFileContents &file)
{
    return ReadResultsAnFile(st, st.runSettings.maxResultRecords, file, true);
}

// The printout's closing rule.
std::string closingRule()
{
    // A PrintWriter made without a path collects its text in memory. Column 14 and 35 dashes match
    // the printout's rules in writeLifeTable.
    PrintWriter closing;
    closing.tab(14);
    closing.print(std::string(35, '-'));
    return closing.text();
}

// The whole text is built before the first line is sent, so the printer gets finished lines only.
// A failure at either printing step ends in one message and false; ending the document is left to
// the caller.
bool printSummaryAndTable(model::ProgramState &st, const AnSummarySource &src, const std::vector<LifeRow> &rows,
                          platform::DrawSurface &printer, const std::string &dateText, bool withClosingRule,
                          const std::function<bool()> &printerOk)
{
    st.loadQuantity.reportWord = src.loadWord;
    PrintWriter text;
    WriteAnSummary(st, src, dateText, false, text);
    writeLifeTable(text, src, rows, st.units.lengthLabel, false);
    bool ok = PrintTextLines(printer, text.text(), {"Courier", 11, false, false}, 30, printerOk);
    // The rule continues from the font and the vertical position that the first call left on the
    // printer. ListCrackGrowthResults passes false here because it prints the rule itself after
    // its form is closed.
    if (ok && withClosingRule)
        ok = PrintTextLines(printer, closingRule(), printer.font, printer.currentY, printerOk);
    if (!ok)
        platform::messageBox("The printer failed: the summary is not printed whole.", platform::Buttons::OK,
                             platform::Icon::Warning, std::string(AnRefusedTitle));
    return ok;
}

} // namespace

// Writes the blocks in fixed order: heading, material, loading, specimen and crack, analysis
// option. Header values are in file units and are multiplied by the factors in st.units, or by the
// source's load factor, just before formatting. The source must therefore come from deriveSource
// under the same units.
void WriteAnSummary(model::ProgramState &st, const AnSummarySource &src, const std::string &dateText, bool report,
                    PrintWriter &out)
{
    const AnFileHeader &h = src.header;
    model::Units &u = st.units;
    const model::GeometryNames &names = st.geometryNames;
    const int count = h.segmentCount;

    zone(out).print(st.jobInfo.makerLabel);
    out.tab(45);
    out.print(dateText);
    out.endLine();
    out.endLine();
    line(out, std::string(40, '-'));
    out.tab(21);
    out.print("PROGRAM  >>> Z E M L O <<< ");
    out.endLine();
    line(out, std::string(40, '-'));
    out.endLine();
    line(out, "SUBJECT:   " + h.title);
    out.endLine();
    line(out, "MATERIAL DATA:  " + h.materialName);
    line(out, std::string(14, '-'));
    tabbed(out, "FRACTURE TOUGHNESS [" + u.stressLabel + "V" + u.rateLengthLabel + "]", 45,
           "Kc = " + fmt(platform::toSingle(h.kc * u.sifFactor), "##0.0#"));
    line(out, "CRACK GROWTH RATE (" + src.lawName + ")-da/dN [" + u.rateLengthLabel + "/cyc]:");
    tabbed(out, "CONSTANT", 45, "C = " + joined(count, [&](int i) {
                                    // The conversion of C depends on the exponent n of the same
                                    // segment, so the factor is worked out anew for each one.
                                    // After the line is written, st.units keeps the factor of the
                                    // last segment.
                                    u.growthConstantFactor = units::growthConstantFactor(u, h.n[i]);
                                    return fmt(platform::toSingle(static_cast<double>(h.c[i]) * u.growthConstantFactor),
                                               "0.0##E+0#");
                                }));
    tabbed(out, "EXPONENT", 45, "n =  " + joined(count, [&](int i) { return fmt(h.n[i], "#0.0#"); }));
    tabbed(out, "THRESHOLD SIF (range)", 43, "Kth = " + joined(count, [&](int i) {
                                                 return fmt(platform::toSingle(h.kth[i] * u.sifFactor), "#0.0#");
                                             }));
    tabbed(out, "STRESS RATIO", 45, "R = " + fmt(h.stressRatio, "#0.0#"));
    // Law 2 has a single third constant and prints it as a number. Law 3 may have one per segment,
    // so the list text from the file is printed as it stands.
    if (h.growthLaw == 2)
        tabbed(out, "Gamma PARAMETER", 45, "Ga = " + fmt(h.third[1], "0.0##"));
    else if (h.growthLaw == 3)
        tabbed(out, "Gamma PARAMETER", 45, "p = " + h.thirdConstantText);
    out.endLine();
    line(out, "LOADING DATA:  " + h.loadingName + " - " + src.loadingText);
    line(out, std::string(13, '-'));
    // The same header count means points for a history and levels for a spectrum; constant loading
    // prints no count.
    if (h.loadingKind == 1.0f)
        tabbed(out, "No. of POINTS", 43, "NOP =  " + fmt(h.pointCount, "#####"));
    else if (h.loadingKind == 2.0f)
        tabbed(out, "No. of LEVELS", 43, " NS = " + fmt(h.pointCount, "######"));
    tabbed(out, "Max " + src.loadWord + " " + src.loadUnitBracketed, 41,
           " " + src.loadSymbol + "max = " + fmt(platform::toSingle(h.sMax * src.loadFactor), "###0.0##"));
    tabbed(out, "Min " + src.loadWord + " " + src.loadUnitBracketed, 41,
           " " + src.loadSymbol + "min = " + fmt(platform::toSingle(h.sMin * src.loadFactor), "###0.0##"));
    out.endLine();
    const int cls = h.component;
    if (cls != GeometryClass::WeldedJoint && h.crackLoadingKind == 0)
        line(out, "CRACK LOADING: " + src.crackLoadingName);
    if (cls != GeometryClass::WeldedJoint && h.crackLoadingKind == 1)
        line(out, std::string(report ? "K - Table, F(a/W) " : "K - Table, F(a/W): ") + src.crackLoadingName);
    // These are ratios to Sref, so no unit factor is applied. They are left out for shape 2 and
    // for classes other than plate and cylinder.
    if ((cls == GeometryClass::Plate || cls == GeometryClass::Cylinder) && h.crackLoadingShape != 2) {
        zone(out).tab(30);
        out.print("S1/Sref = " + fmt(platform::toSingle(h.crackLoadingFirst), "##0.0##"));
        out.endLine();
        zone(out).tab(30);
        out.print("S2/Sref = " + fmt(platform::toSingle(h.crackLoadingLast), "##0.0##"));
        out.endLine();
    }
    if (h.residualMode == 2.0f) {
        out.endLine();
        line(out, "RESID. STRESS: " + h.residualName);
        // The reference stress is tested as the file holds it, before conversion; a value of
        // exactly 1 prints no Sref line.
        if (h.residualSref != 1.0f) {
            zone(out).tab(30);
            out.print("Sref = " + fmt(platform::toSingle(h.residualSref * u.stressFactor), "###0.0# ") +
                      u.stressLabel);
            out.endLine();
        }
    }
    out.endLine();
    line(out, "SPECIMEN & CRACK DATA:");
    line(out, std::string(22, '-'));
    std::string geometry = "GEOMETRY:      " + nameAt(names.componentUpper, cls);
    if (cls == GeometryClass::StandardSpecimen)
        geometry += " - " + nameAt(names.specimenUpper, h.specimenType);
    line(out, geometry);
    if (cls == GeometryClass::WeldedJoint)
        line(out, "CRACK CASE:    " + nameAt(names.weldUpper, h.weldType) +
                      (h.weldType == model::WeldType::Cruciform ? "JOINT - LACK OF PENETRATION" : " - WELD TOE"));

    // The dimension block.
    const float lf = u.lengthFactor;
    // The width field has two uses: for a cylinder it is printed as the inner radius Ri, for a
    // plate as the width W.
    const float t = platform::toSingle(h.thickness * lf), w = platform::toSingle(h.width * lf);
    const bool us = u.system == model::UnitSystem::US;
    const bool flag2d = src.twoSize || h.twoDimensional == 1;
    const auto crackShape = [&] {
        if (cls == GeometryClass::Cylinder)
            line(out, "CRACK SHAPE:   " + nameAt(names.cylinderSideUpper, h.cylinderSide) +
                          nameAt(names.cylinderCrackUpper, h.cylinderCase));
        else
            line(out, "CRACK SHAPE:   " + nameAt(names.crackUpper, h.plateCase));
    };
    // A cylinder without a positive thickness takes the other branch, which prints the general
    // thickness line instead of the t and Ri pair. Both branches lead to crackShape for a
    // cylinder.
    if (cls == GeometryClass::Cylinder && h.thickness > 0) {
        const char *pattern = us ? "###0.0" : "####0.0";
        zone(out).print("DIMENSIONS:    t [" + u.lengthLabel + "] =");
        out.spc(2 - u.system);
        out.print(fmt(t, pattern));
        out.endLine();
        if (h.width != 0) {
            zone(out).print("               Ri[" + u.lengthLabel + "] =");
            out.spc(2 - u.system);
            out.print(fmt(w, pattern));
            out.endLine();
        }
        crackShape();
    } else {
        // This test and the range test below compare class numbers, so they rely on the order of
        // the GeometryClass values; renumbering the classes would change which lines appear.
        if (flag2d || cls > GeometryClass::Plate) {
            if (cls == GeometryClass::EmbeddedCrack)
                line(out, "DIMENSIONS:    w & t = inf");
            else
                line(out, "THICKNESS:     t [" + u.lengthLabel + "] = " + fmt(t, "####0.0#"));
        }
        // With a width of 0 the printout still shows the line, while the report leaves it out.
        if (cls == GeometryClass::Plate && !flag2d && (!report || h.width > 0))
            line(out, "WIDTH:         W [" + u.lengthLabel + "] = " + fmt(w, us ? "####0.0#" : "#####0.0#"));
        if (cls >= GeometryClass::Plate && cls <= GeometryClass::Cylinder) {
            if (h.weldType >= 3 && h.weldType <= 5)
                line(out, "SCF: " + h.scfMarker + "Kt =  " + fmt(h.kt, "#0.0#"));
            crackShape();
        }
    }
    out.endLine();
    line(out, "ANALYSIS OPTION:  " + h.optionTags);
}

// Splits the text at each CR LF. "A", an empty line and "B" print as three lines, and a CR LF at
// the very end adds no further line. The font is set first because the line heights that decide
// the page breaks are measured with it.
bool PrintTextLines(platform::DrawSurface &printer, const std::string &text, const platform::SurfaceFont &font,
                    double startY, const std::function<bool()> &printerOk)
{
    printer.font = font;
    printer.currentX = printer.scaleLeft();
    printer.currentY = startY;
    const double bottom = printer.scaleTop() + printer.scaleHeight();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        const std::string lineText = text.substr(pos, end - pos);
        pos = last ? text.size() : end + 2;
        // An empty line is measured as a single blank, so that it counts with the height of a text
        // line in the page-break test.
        const double h = printer.textHeight(lineText.empty() ? std::string(" ") : lineText);
        if (printer.currentY + h > bottom) {
            printer.newPage();
            printer.currentY = startY;
        }
        printer.currentX = printer.scaleLeft();
        printer.print(lineText, true);
        // The check follows each line, so the line just sent may already be lost when false is
        // returned. An empty printerOk means no check at all.
        if (printerOk && !printerOk())
            return false;
    }
    return true;
}

// Reading comes first, so a refused file leaves the printer untouched. The row count in
// resultsView is set before printing and stays set even if the printer then fails.
bool PrintCrackGrowthList(model::ProgramState &st, platform::DrawSurface &printer, const std::string &dateText,
                          bool withClosingRule, const std::function<bool()> &printerOk)
{
    AnFileContents file;
    if (!readForList(st, file))
        return false;
    const AnSummarySource src = deriveSource(st, file.header);
    st.resultsView.rowCount = static_cast<std::int32_t>(file.records.size());
    const std::vector<LifeRow> rows = lifeRows(st, src, file.records);
    return printSummaryAndTable(st, src, rows, printer, dateText, withClosingRule, printerOk);
}

// A failed read returns with the pointer restored and the form not shown. Otherwise both modes end
// in the modal form; a missing or failed printer gives a message but does not keep the form from
// opening.
void ListCrackGrowthResults(model::ProgramState &st, int mode, AnListView &view, const std::string &dateText)
{
    auto &rv = st.resultsView;
    view.setBusy(true);
    AnFileContents file;
    if (!readForList(st, file)) {
        view.setBusy(false);
        return;
    }
    const AnSummarySource src = deriveSource(st, file.header);
    rv.rowCount = static_cast<std::int32_t>(file.records.size());
    st.uiState.showMode = model::ShowMode::AnResults;

    view.hideShowWindow();
    view.setListColour(st.colours.material);
    if (mode == 0) {
        for (const char *name : {"frm_diag", "frm_diag1", "frm_diag2", "pic_geom", "cmd_ok", "cmd_cancel"})
            view.setVisible(name, false);
        for (const char *name : {"frm_geom", "Label1", "List1"})
            view.setVisible(name, true);
        // Sizes are read back after each placement because the next level is a fraction of them,
        // so the outer window has to be placed first. With a main width of 10000, form_show
        // becomes 6000 wide, frm_geom 4800 and List1 4320.
        const float mw = view.mainWidth(), mh = view.mainHeight();
        view.place("form_show", 0.2f * mw, 0.2f * mh, 0.6f * mw, 0.6f * mh);
        const float sw = view.width("form_show"), sh = view.height("form_show");
        view.place("frm_geom", 0.1f * sw, 0.1f * sh, 0.8f * sw, 0.6f * sh);
        const float gw = view.width("frm_geom"), gh = view.height("frm_geom");
        view.place("Label1", 0.05f * gw, 0.15f * gh, 0.9f * gw, -1);
        view.place("List1", 0.05f * gw, 0.25f * gh, 0.9f * gw, 0.65f * gh);
        view.place("cmd_draw", 0.76f * sw, 0.75f * sh, -1, -1);
        view.setCaption("frm_geom", "LIFE versus Crack " + src.sizeWord);
        view.clearList();
        // The draw button appears from five rows upward.
        view.setVisible("cmd_draw", rv.rowCount > 4);
    }

    const std::vector<LifeRow> rows = lifeRows(st, src, file.records);
    // The view is asked for its printer in mode 1 only. A mode other than 0 and 1 therefore ends
    // in the "No printer" message below.
    platform::DrawSurface *printer = mode == 1 ? view.printer() : nullptr;
    bool printed = false;
    if (mode == 0) {
        // The heading and the rows share one fixed-pitch font: each number
        // stands under its column's title.
        std::vector<std::string> titles{"a [" + st.units.lengthLabel + "]"};
        if (src.twoSize)
            titles.push_back("a/c");
        titles.push_back("N [cyc]");
        std::vector<std::vector<std::string>> cells;
        for (const LifeRow &r : rows) {
            // The a/c cell is added under the same test as its title, so a row has two cells under
            // two titles or three under three.
            cells.push_back({fmt(r.a, src.lengthFormat)});
            if (src.twoSize)
                cells.back().push_back(fmt(r.aspect, "0.##0"));
            cells.back().push_back(fmt(r.life, "0.##0E+##"));
        }
        const ColumnList list = LayOutColumns(titles, cells);
        view.setCaption("Label1", list.heading);
        for (const std::string &row : list.rows)
            view.addListItem(row);
    } else if (printer) {
        printed = printSummaryAndTable(st, src, rows, *printer, dateText, false, [&view] { return view.printerOk(); });
    } else {
        platform::messageBox("No printer: the summary is not printed.", platform::Buttons::OK,
                             platform::Icon::Warning, std::string(AnRefusedTitle));
    }

    // The hourglass has to go before showModal, which does not return until the form is hidden
    // again.
    view.setBusy(false);
    view.showModal();
    view.enablePrintScreen(false);
    // The flag is true only if a printer was found and the whole summary went out, so the pointer
    // is not null here. The rule has to precede endDoc to belong to the same document.
    if (printed) {
        PrintTextLines(*printer, closingRule(), printer->font, printer->currentY, [&view] { return view.printerOk(); });
        printer->endDoc();
    }
}

bool WriteCrackGrowthReport(model::ProgramState &st, const std::string &dateText)
{
    AnFileContents file;
    if (!readForList(st, file))
        return false;
    const AnSummarySource src = deriveSource(st, file.header);
    // Must follow deriveSource, which stored the raw flag from the file. Here the value becomes 1
    // also when the records carry c although the flag itself is not 1.
    st.displayGeometry.ellipticalCrack =
        src.twoSize || file.header.twoDimensional == 1 ? static_cast<model::int16>(1) : static_cast<model::int16>(0);
    st.loadQuantity.reportWord = src.loadWord;
    st.loadQuantity.label = src.loadUnit;
    const std::vector<LifeRow> rows = lifeRows(st, src, file.records);
    const std::string &path = st.resultsView.reportFile;
    // The rows are ready before the writer is opened. An error while opening, writing or
    // committing lands in the handler below, and since commit comes last, a report broken off
    // halfway is not put in place of the old one.
    try {
        PrintWriter out(path);
        WriteAnSummary(st, src, dateText, true, out);
        writeLifeTable(out, src, rows, st.units.lengthLabel, true);
        out.tab(18);
        out.print(std::string(34, '-'));
        out.endLine();
        out.commit();
    } catch (const platform::RuntimeError &e) {
        platform::beepIfSet(st.uiState.beepOnError);
        platform::messageBox(e.what(), platform::Buttons::OK, platform::Icon::Error, std::string(AnRefusedTitle));
        return false;
    }
    return true;
}

} // namespace zemlo::results
