/*
 * Turns the a-K table file into rows for a printer, a section of the summary text, or a titled
 * list. A Table object takes the layout choices, unit factors and number formats from the program
 * state once per output, and the row helpers use it to convert stored values to display units.
 * Both printed forms place numbers by tabs or spaces that depend on the width of the integer part,
 * so decimal points stand under each other, while the list leaves its columns to LayOutColumns.
 * ReadSifTable comes first, since the other steps work on the rows it fills.
 */
#include "reports/sif_table.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"
#include "results/textroutines.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace zemlo::reports {

using engine::SifTableRow;
using model::GeometryClass;
using platform::PrintWriter;

namespace {

const std::string kHyphens41(41, '-');

// A negative count gives an empty string instead of wrapping to a huge size.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

// What the three variants share: the layout, the units and the formats.
struct Table {
    bool twoPoint = false;  // K and F at A and at C
    bool withF = false;     // residual stress neglected
    bool welded = false;
    const char *sizeFormat = "###0.#000";
    std::string symbol, lengthLabel, kUnit;
    double lengthFactor = 1, sifFactor = 1;
    float af = 0; // the final crack in display units
    int system = model::UnitSystem::SI;

    // Copies what it needs, so units and options must be set before it is built, and later changes
    // to them do not reach it.
    explicit Table(const model::ProgramState &s)
    {
        const auto &g = s.geometry;
        welded = g.componentClass == GeometryClass::WeldedJoint;
        // A welded joint keeps the one-point layout even when ellipticalCrack is 1.
        twoPoint = !welded && g.ellipticalCrack == 1;
        withF = s.analysisOptions.residualStress == model::EffectOption::Neglect;
        const auto &u = s.units;
        system = u.system;
        // US units show one decimal place more of the crack size than the others.
        sizeFormat = u.system == model::UnitSystem::US ? "###0.#0000" : "###0.#000";
        symbol = s.crack.sizeSymbol;
        lengthLabel = u.lengthLabel;
        kUnit = u.stressLabel + "V" + u.rateLengthLabel;
        lengthFactor = u.lengthFactor;
        sifFactor = u.sifFactor;
        af = platform::toSingle(u.lengthFactor * s.crack.finalDepth);
    }
    // Stays in double for the printed text; the width helpers below narrow it to single.
    double a(const SifTableRow &r) const { return lengthFactor * r.a; }
    float k(float v) const { return platform::toSingle(sifFactor * v); }
    std::string size(double v) const { return platform::formatNumber(v, sizeFormat); }
    static std::string kText(float v) { return platform::formatNumber(v, "###0.#0"); }
    static std::string fText(float v) { return platform::formatNumber(v, "#0.###0"); }
};

// IntWidthDiff against 0 gives the width with a minus sign, which is turned round here.
int widthOf(double v) { return -results::IntWidthDiff(static_cast<float>(v), 0); }
// The columns by which the integer part of v falls short of n characters. Added to a tab, it
// starts a number with one digit more one column farther left, and the decimal points stay
// aligned.
int diff(double v, int n) { return results::IntWidthDiff(static_cast<float>(v), static_cast<std::int16_t>(n)); }

// The spacing of the list and the printer by layout, residual stress and
// font factor f.
struct Spacing {
    int shift = 0;
    std::string g1, g2, endLabel, labelA, labelB;
};

// Without the F columns, shift and g1 spread the rest: at f of 1 or more a one-point layout gets
// shift 3 and seven blanks, a two-point one shift 2 and five. With F, shift stays 0 and the F
// titles are filled in.
Spacing spacing(const Table &t, float f)
{
    Spacing sp;
    const bool big = f >= 1.0f;
    if (!t.twoPoint) {
        if (t.withF) {
            sp.g2 = blanks(big ? 7 : 6);
            sp.endLabel = "F";
        } else {
            sp.shift = 3;
            sp.g1 = blanks(big ? 7 : 5);
            sp.g2 = blanks(big ? 6 : 5);
        }
    } else if (t.withF) {
        sp.g2 = big ? " " : "";
        sp.labelA = "Fa";
        sp.labelB = "Fb";
    } else {
        sp.shift = 2;
        sp.g1 = blanks(big ? 5 : 3);
    }
    return sp;
}

// The printer's rule starts at column 14, the file's at the zone step one column later.
void hyphenLine(PrintWriter &w, bool printer)
{
    if (printer) {
        w.print("");
        w.tab(14);
    } else {
        w.print("");
        w.nextZone();
    }
    w.print(kHyphens41);
    w.endLine();
}

void title(PrintWriter &w, const model::ProgramState &s)
{
    w.print("");
    w.nextZone();
    w.print("  >>> SIF versus Crack " + s.crack.sizeWord + " <<<");
    w.endLine();
}

// The row of a-K values placed by Tab: a' from `first` (its integer part
// ending in a fixed column), K and F at A, and at C when `withC`.
void tabbedRow(PrintWriter &w, const Table &t, const SifTableRow &r, int sh, int first, int wd, bool withC)
{
    const double a = t.a(r);
    const float kA = t.k(r.kA);
    w.tab(sh + first + diff(a, wd));
    w.print(t.size(a));
    // The shift widens the K columns: for sh of 0, 2 and 3 the base at A is 24, 30 and 33, and the
    // base at C further down is 41, 45 and 47.
    w.tab(3 * sh + 24 + diff(kA, 4));
    w.print(Table::kText(kA));
    if (t.withF) {
        // F takes no shift, because it is printed only with residual stress neglected, and the
        // callers then pass sh as 0.
        w.tab(33 + diff(r.fA, 3));
        w.print(Table::fText(r.fA));
    }
    // The line is left open on both ways out; the caller decides whether to end it.
    if (!withC)
        return;
    const float kC = t.k(r.kC);
    w.tab(2 * sh + 41 + diff(kC, 4));
    w.print(Table::kText(kC));
    if (t.withF) {
        w.tab(49 + diff(r.fC, 3));
        w.print(Table::fText(r.fC));
    }
}

// The row of a one-point table: a' after Spc, K and F by Tab (F's integer
// part ending at column 44 + fWidth).
void onePointRow(PrintWriter &w, const Table &t, const SifTableRow &r, int sh, int wd, int fWidth)
{
    const double a = t.a(r);
    const float kA = t.k(r.kA);
    w.print("");
    w.nextZone();
    // A size wider than the final crack makes diff negative; the clamp then keeps the count of
    // spaces from going below zero.
    w.spc(std::max(0, sh + diff(a, wd)));
    w.print(t.size(a));
    w.tab(sh + 30 + diff(kA, 4));
    w.print(Table::kText(kA));
    if (t.withF) {
        w.tab(44 + diff(r.fA, fWidth));
        w.print(Table::fText(r.fA));
    }
    w.endLine();
}

} // namespace

std::string SifSizeWord(const model::Geometry &g)
{
    const int cls = g.componentClass;
    return g.ellipticalCrack == 1 || cls == GeometryClass::WeldedJoint || cls == GeometryClass::Cylinder ||
                   cls == GeometryClass::EmbeddedCrack
               ? "Depth"
               : "Length";
}

bool ReadSifTable(model::ProgramState &s, std::vector<SifTableRow> &rows)
{
    const std::string path = s.dataPaths.workFolder + engine::SifVersusCrackFileName;
    try {
        rows = engine::ReadSifVersusCrack(path, s.geometry);
    } catch (const std::exception &e) {
        platform::messageBox("Can't read the a-K table " + path + ":\r" +
                             platform::errorTextWithoutPath(e, path), platform::Buttons::OK,
                             platform::Icon::Error, kAkResultsTitle);
        // On failure the program state stays as it was and only the caller's rows are emptied.
        rows.clear();
        return false;
    }
    // Every row the file holds: Draw and the diagram take the same rows.
    s.resultsView.rowCount = static_cast<model::int32>(rows.size()) - 1;
    // Stored unscaled, as the row holds it; the display factor is applied by Table::a when a size
    // is shown.
    s.crack.depth = rows.back().a;
    return true;
}

// The title takes Crack.sizeWord as it stands, so that word must be set before the call. The
// spacing is the one for a font factor of 1.
void PrintSifTable(model::ProgramState &s, const std::vector<SifTableRow> &rows, PrintWriter &w)
{
    const Table t(s);
    const Spacing sp = spacing(t, 1.0f);
    const int sh = sp.shift;
    w.endLine();
    w.endLine();
    title(w, s);
    w.endLine();
    hyphenLine(w, true);
    if (t.twoPoint) {
        w.print("");
        w.nextZone();
        w.spc(sh);
        w.print(t.symbol + "[" + t.lengthLabel + "]");
        // In this layout sh is 2 without F and 0 with it, so Ka stands at column 28 or 23.
        w.tab(static_cast<int>(2.5 * sh + 23));
        w.print("Ka[" + t.kUnit + "]");
        w.tab(static_cast<int>(1.5 * sh + 34));
        w.print(sp.labelA);
        w.tab(2 * sh + 39);
        w.print("Kb[" + t.kUnit + "]");
        w.tab(static_cast<int>(1.5 * sh + 50));
        w.print(sp.labelB);
    } else {
        w.print("  ");
        w.nextZone();
        w.print(sp.g1 + "  " + t.symbol + " [" + t.lengthLabel + "]");
        w.tab(2 * sh + 30);
        w.print("K [" + t.kUnit + "]");
        w.tab(48);
        w.print(sp.g1 + sp.endLabel);
    }
    w.endLine();
    hyphenLine(w, true);
    // The final crack sets the width of the size column, and shorter sizes are indented to it.
    const int wd = widthOf(t.af);
    // The way a row is placed follows what the file holds, not the layout: five-number rows go by
    // tabs even when only point A is printed.
    const bool five = engine::SifRowsHoldSurfacePoint(s.geometry);
    for (const SifTableRow &r : rows) {
        if (five) {
            tabbedRow(w, t, r, sh, 14, wd, t.twoPoint);
            // A one-point table of five-number rows leaves the line open: the
            // next row's first Tab starts a new line.
            if (t.twoPoint)
                w.endLine();
        } else {
            onePointRow(w, t, r, sh, wd, 3);
        }
    }
    // A column beyond 1 means the last row is still open. Testing it keeps a row that was already
    // ended from gaining an empty line.
    if (w.column() > 1)
        w.endLine();
    hyphenLine(w, true);
}

void AppendSifTableToSummary(model::ProgramState &s, const std::vector<SifTableRow> &rows, PrintWriter &w)
{
    const Table t(s);
    // The file has its own spacing instead of spacing(): shift 3 and nine blanks without F,
    // neither with it.
    const int sh = t.withF ? 0 : 3;
    const std::string h = t.withF ? "" : blanks(9);
    const bool account = !t.withF;
    w.endLine();
    title(w, s);
    w.endLine();
    hyphenLine(w, false);
    w.print("");
    w.nextZone();
    if (t.twoPoint) {
        w.spc(sh);
        w.print(t.symbol + "[" + t.lengthLabel + "]");
        w.tab(account ? 32 : 25);
        w.print("Ka[" + t.kUnit + "]");
        w.tab(account ? 40 : 36);
        w.print(t.withF ? "Fa" : "");
        w.tab(account ? 47 : 41);
        w.print("Kb[" + t.kUnit + "]");
        w.tab(account ? 56 : 52);
        w.print(t.withF ? "Fb" : "");
    } else {
        w.print(h + "  " + t.symbol + " [" + t.lengthLabel + "]");
        w.tab(account ? 37 : 31);
        w.print("K [" + t.kUnit + "]");
        w.tab(49);
        w.print(h + (t.withF ? "F" : ""));
    }
    w.endLine();
    hyphenLine(w, false);
    const int wd = widthOf(t.af);
    for (const SifTableRow &r : rows) {
        if (t.twoPoint) {
            // The base is 15 against the printer's 14, in step with the hyphen lines of each form.
            tabbedRow(w, t, r, sh, 15, wd, true);
            w.endLine();
        } else {
            // The width 2 puts F one column left of its place on the printer, where 3 is passed.
            onePointRow(w, t, r, sh, wd, 2);
        }
    }
    hyphenLine(w, false);
}

void SifTableSection(model::ProgramState &s, PrintWriter &w, SummaryMedium medium)
{
    std::vector<SifTableRow> rows;
    // The message has been shown and nothing has been written to w yet, so the exception leaves no
    // half section behind.
    if (!ReadSifTable(s, rows))
        throw SummaryAbandoned{};
    if (medium == SummaryMedium::Printer)
        PrintSifTable(s, rows, w);
    else
        AppendSifTableToSummary(s, rows, w);
}

SifList SifListRows(const model::ProgramState &s, const std::vector<SifTableRow> &rows)
{
    const Table t(s);
    // The heading and the rows share one fixed-pitch font: each number
    // stands under its column's title.
    const bool five = engine::SifRowsHoldSurfacePoint(s.geometry);
    const std::string k = " [" + t.kUnit + "]";
    // Titles and cells must be added under the same conditions and in the same order, so that each
    // number has its title at the same index. There are at least two columns, size and K; a
    // two-point table with F has five.
    std::vector<std::string> titles{t.symbol + " [" + t.lengthLabel + "]", t.twoPoint ? "Ka" + k : "K" + k};
    if (t.withF)
        titles.push_back(t.twoPoint ? "Fa" : "F");
    if (five && t.twoPoint) {
        titles.push_back("Kb" + k);
        if (t.withF)
            titles.push_back("Fb");
    }
    std::vector<std::vector<std::string>> cells;
    for (const SifTableRow &r : rows) {
        std::vector<std::string> row{t.size(t.a(r)), Table::kText(t.k(r.kA))};
        if (t.withF)
            row.push_back(Table::fText(r.fA));
        // With a one-point layout the C values of five-number rows are left out.
        if (five && t.twoPoint) {
            row.push_back(Table::kText(t.k(r.kC)));
            if (t.withF)
                row.push_back(Table::fText(r.fC));
        }
        cells.push_back(std::move(row));
    }
    const results::ColumnList list = results::LayOutColumns(titles, cells);
    return SifList{list.heading, list.rows};
}

} // namespace zemlo::reports
