/*
 * Lays out SIF rows that the caller has already read, as a list with a heading, as a printed
 * table, or as a section of the summary text. Each form picks a one-point or two-point layout,
 * shows F only while residual stress is neglected, and pads the scaled values by the width of
 * their integer parts. Each then stores the row count and the last crack size in the program
 * state. The titles of the printed forms use Crack.sizeWord, which here only BuildSifList sets, so
 * it needs its value before they run.
 */
#include "reports/sif_table_report.h"

#include "platform/numtext.h"
#include "results/textroutines.h"

#include <cmath>
#include <string>

namespace zemlo::reports {

using namespace zemlo::model;
using platform::formatNumber;
using platform::PrintWriter;
using results::IntWidthDiff;
using results::PadText;

namespace {

const std::string kHyphens41(41, '-');

// Characters of the integer part of x written with a sign place.
int widthOf(float x) { return -IntWidthDiff(x, 0); }

// Negative counts become zero; the filler in BuildSifList can ask for one when the final size has
// many digits.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(0, n)), ' '); }

// One row in display units. F has no place here because it takes no factor and is printed straight
// from the SifRow.
struct Shown {
    double a = 0.0; // display units
    float kA = 0.0f, kC = 0.0f;
};

Shown shown(const ProgramState &s, const SifRow &r)
{
    // The size is multiplied in double and formatted from that; callers narrow it to float just
    // for the width and padding helpers.
    return {static_cast<double>(s.units.lengthFactor) * r.a, s.units.sifFactor * r.kA, s.units.sifFactor * r.kC};
}

const char *crackPattern(const ProgramState &s)
{
    return s.units.system == UnitSystem::US ? "###0.#0000" : "###0.#000";
}
constexpr const char *kPatternK = "###0.#0";
constexpr const char *kPatternF = "#0.###0";

std::string kUnit(const ProgramState &s) { return s.units.stressLabel + "V" + s.units.rateLengthLabel; }

// Decides whether the F columns appear, and with them the spacing, as the K columns spread out
// when F is missing.
bool neglect(const ProgramState &s) { return s.analysisOptions.residualStress == EffectOption::Neglect; }

bool welded(const ProgramState &s) { return s.geometry.componentClass == GeometryClass::WeldedJoint; }

// Shift and gaps of a layout; `wide` is the font factor test f >= 1.
struct Spacing {
    int shift = 0;
    std::string g1, g2, endLabel, labelA, labelB;
};

// Without F the free room goes into shift and g1: a one-point layout gets shift 3 with seven
// blanks when wide and five when not. With F both are empty, and g2 and the F labels are used
// instead.
Spacing spacing(const ProgramState &s, bool twoPoint, bool wide)
{
    Spacing sp;
    const bool withF = neglect(s);
    if (!twoPoint) {
        sp.shift = withF ? 0 : 3;
        sp.g1 = withF ? "" : blanks(wide ? 7 : 5);
        sp.g2 = withF ? blanks(wide ? 7 : 6) : blanks(wide ? 6 : 5);
        sp.endLabel = withF ? "F" : "";
    } else {
        sp.shift = withF ? 0 : 2;
        sp.g1 = withF ? "" : blanks(wide ? 5 : 3);
        sp.g2 = withF ? (wide ? " " : "") : "";
        sp.labelA = withF ? "Fa" : "";
        sp.labelB = withF ? "Fb" : "";
    }
    return sp;
}

// rowCount is the index of the last row: six rows give 5, and an empty table gives -1 and leaves
// Crack.depth alone. The depth is stored unscaled.
void finishRows(ProgramState &s, const SifRows &rows)
{
    s.resultsView.rowCount = static_cast<int32>(rows.rows.size()) - 1;
    if (!rows.rows.empty())
        s.crack.depth = rows.rows.back().a;
}

// Adds the empty line below the title itself, so callers go straight on to the hyphens.
void title(ProgramState &s, PrintWriter &out)
{
    out.print("");
    out.nextZone();
    out.print("  >>> SIF versus Crack " + s.crack.sizeWord + " <<<");
    out.endLine();
    out.endLine();
}

// A column label at its tab. An empty label (residual stress accounted)
// takes no tab: the K heading before it may reach past that column, and the
// tab would break the heading line in two.
void label(PrintWriter &out, int column, const std::string &text)
{
    if (text.empty())
        return;
    out.tab(column);
    out.print(text);
}

// The final crack in display units, the reference for the width of the size column in all three
// forms.
float finalShown(const ProgramState &s)
{
    return static_cast<float>(static_cast<double>(s.units.lengthFactor) * s.crack.finalDepth);
}

} // namespace

// A welded joint is laid out for one point even when ellipticalCrack is 1.
bool SifTwoPointLayout(const ProgramState &s) { return !welded(s) && s.geometry.ellipticalCrack == 1; }

SifList BuildSifList(ProgramState &s, const SifRows &rows)
{
    const Geometry &g = s.geometry;
    const int cls = g.componentClass;
    // Set before the frame caption, which shows it, and kept in the state for later titles.
    s.crack.sizeWord = g.ellipticalCrack == 1 || cls == GeometryClass::WeldedJoint || cls == GeometryClass::Cylinder ||
                               cls == GeometryClass::EmbeddedCrack
                           ? "Depth"
                           : "Length";
    SifList list;
    list.frameCaption = "SIF versus Crack " + s.crack.sizeWord;
    const bool twoPoint = SifTwoPointLayout(s);
    const Spacing sp = spacing(s, twoPoint, s.layoutScale.font >= 1.0f);
    const std::string u = blanks(s.units.system == UnitSystem::US ? 6 : 4);
    const std::string head = "  " + s.crack.sizeSymbol + " [" + s.units.lengthLabel + "]";
    const std::string ku = kUnit(s);
    // Wide, with F and outside US units, g1 is empty and g2 seven blanks: 4 + 7 blanks part the
    // size from K, and 7 + 10 part K from F.
    if (!twoPoint)
        list.heading = head + sp.g1 + u + sp.g2 + "K [" + ku + "]" + sp.g2 + blanks(10) + sp.endLabel;
    else
        list.heading = head + sp.g1 + sp.g1 + u + "Ka [" + ku + "]" + u + sp.labelA + "  " + u + sp.g2 + sp.g2 +
                       "Kb [" + ku + "]" + u + sp.g2 + sp.labelB;

    const float af = finalShown(s);
    // Digits in the integer part of the final size: 12.7 gives 2, and 0.8 gives 1 because its
    // floor is written as 0.
    const int d = static_cast<int>(std::to_string(static_cast<long long>(std::floor(std::fabs(af)))).size());
    // Below 100 the lead has one blank more than there are digits, so 12.7 and 250 both give three
    // blanks.
    const std::string lead = (af < 100.0f ? " " : "") + blanks(d);
    const std::string filler = blanks(9 - s.units.system - d);
    const bool withF = neglect(s);
    const char *crackFmt = crackPattern(s);
    for (const SifRow &r : rows.rows) {
        const Shown v = shown(s, r);
        const float a = static_cast<float>(v.a);
        std::string line;
        // The branch follows the rows, the C columns follow the layout: a one-point table of
        // five-number rows comes here and shows nothing for C.
        if (rows.fiveNumbers) {
            line = PadText(a, lead) + formatNumber(v.a, crackFmt) + sp.g1 + sp.g1 + filler + PadText(v.kA, "   ") +
                   formatNumber(v.kA, kPatternK);
            if (withF)
                line += PadText(r.fA, "   ") + "  " + sp.g2 + formatNumber(r.fA, kPatternF);
            if (twoPoint) {
                line += sp.g1 + sp.g1 + sp.g1 + blanks(5) + sp.g2 + PadText(v.kC, "    ") + formatNumber(v.kC, kPatternK);
                if (withF)
                    line += PadText(r.fC, "   ") + "   " + formatNumber(r.fC, kPatternF);
            }
        } else {
            line = PadText(a, lead + "    ") + formatNumber(v.a, crackFmt) + sp.g1 + filler + PadText(v.kA, "   ") +
                   formatNumber(v.kA, kPatternK);
            if (withF)
                line += blanks(14) + PadText(r.fA, "   ") + formatNumber(r.fA, kPatternF);
        }
        list.rows.push_back(std::move(line));
    }
    // Must come before drawShown, which tests the rowCount set here; more than 4 means at least
    // six rows.
    finishRows(s, rows);
    list.drawShown = s.resultsView.rowCount > 4;
    return list;
}

void PrintSifTable(ProgramState &s, const SifRows &rows, PrintWriter &out)
{
    auto hyphenLine = [&] {
        out.tab(14);
        out.print(kHyphens41);
        out.endLine();
    };
    const bool twoPoint = SifTwoPointLayout(s);
    // The printer takes the wide spacing whatever LayoutScale.font holds.
    const Spacing sp = spacing(s, twoPoint, true);
    const int sh = sp.shift;
    const std::string ku = kUnit(s);
    out.endLine();
    out.endLine();
    title(s, out);
    hyphenLine();
    if (!twoPoint) {
        out.print("  ");
        out.nextZone();
        out.print(sp.g1 + "  " + s.crack.sizeSymbol + " [" + s.units.lengthLabel + "]");
        out.tab(2 * sh + 30);
        out.print("K [" + ku + "]");
        out.tab(48);
        out.print(sp.g1 + sp.endLabel);
    } else {
        out.print("");
        out.nextZone();
        out.spc(sh);
        out.print(s.crack.sizeSymbol + "[" + s.units.lengthLabel + "]");
        // With sh of 2 (no F) or 0 (with F), Ka stands at column 28 or 23, and Kb further on at 43
        // or 39.
        out.tab(static_cast<int>(2.5 * sh) + 23);
        out.print("Ka[" + ku + "]");
        label(out, static_cast<int>(1.5 * sh) + 34, sp.labelA);
        out.tab(2 * sh + 39);
        out.print("Kb[" + ku + "]");
        label(out, static_cast<int>(1.5 * sh) + 50, sp.labelB);
    }
    out.endLine();
    hyphenLine();

    const int w = widthOf(finalShown(s));
    const bool withF = neglect(s);
    const char *crackFmt = crackPattern(s);
    for (const SifRow &r : rows.rows) {
        const Shown v = shown(s, r);
        if (rows.fiveNumbers) {
            // Adds what the size lacks of the final crack's width: if that has two integer digits,
            // a one-digit size starts one column farther right and the decimal points align.
            out.tab(sh + 14 + IntWidthDiff(static_cast<float>(v.a), static_cast<std::int16_t>(w)));
            out.print(formatNumber(v.a, crackFmt));
            out.tab(3 * sh + 24 + IntWidthDiff(v.kA, 4));
            out.print(formatNumber(v.kA, kPatternK));
            if (withF) {
                // The F columns need no shift, since sh is 0 whenever F is printed.
                out.tab(33 + IntWidthDiff(r.fA, 3));
                out.print(formatNumber(r.fA, kPatternF));
            }
            if (!twoPoint)
                continue; // the line stays open: the next Tab starts a new one
            out.tab(2 * sh + 41 + IntWidthDiff(v.kC, 4));
            out.print(formatNumber(v.kC, kPatternK));
            if (withF) {
                out.tab(49 + IntWidthDiff(r.fC, 3));
                out.print(formatNumber(r.fC, kPatternF));
            }
        } else {
            // Three-number rows reach the size column by the zone step and spaces; K and F are
            // then placed by tabs.
            out.print("");
            out.nextZone();
            out.spc(sh + IntWidthDiff(static_cast<float>(v.a), static_cast<std::int16_t>(w)));
            out.print(formatNumber(v.a, crackFmt));
            out.tab(sh + 30 + IntWidthDiff(v.kA, 4));
            out.print(formatNumber(v.kA, kPatternK));
            if (withF) {
                out.tab(44 + IntWidthDiff(r.fA, 3));
                out.print(formatNumber(r.fA, kPatternF));
            }
        }
        out.endLine();
    }
    // After a one-point table of five-number rows the last row is still open; column 14 is already
    // passed, so the tab starts a new line for the hyphens.
    hyphenLine();
    finishRows(s, rows);
}

void AppendSifTableToSummary(ProgramState &s, const SifRows &rows, PrintWriter &out)
{
    auto hyphenLine = [&] {
        out.print("");
        out.nextZone();
        out.print(kHyphens41);
        out.endLine();
    };
    const bool twoPoint = SifTwoPointLayout(s);
    const bool withF = neglect(s);
    // The text file has its own spacing, the same for both layouts: shift 3 without F, none with
    // it.
    const int sh = withF ? 0 : 3;
    const std::string h = withF ? "" : blanks(9);
    const std::string ku = kUnit(s);
    out.endLine();
    title(s, out);
    hyphenLine();
    out.print("");
    out.nextZone();
    if (twoPoint) {
        out.spc(sh);
        out.print(s.crack.sizeSymbol + "[" + s.units.lengthLabel + "]");
        // Each pair of columns is with F, then without: leaving F out moves Ka right by 7 and Kb
        // by 6.
        out.tab(withF ? 25 : 32);
        out.print("Ka[" + ku + "]");
        label(out, withF ? 36 : 40, withF ? "Fa" : "");
        out.tab(withF ? 41 : 47);
        out.print("Kb[" + ku + "]");
        label(out, withF ? 52 : 56, withF ? "Fb" : "");
    } else {
        out.print(h + "  " + s.crack.sizeSymbol + " [" + s.units.lengthLabel + "]");
        out.tab(withF ? 31 : 37);
        out.print("K [" + ku + "]");
        out.tab(49);
        out.print(h + (withF ? "F" : ""));
    }
    out.endLine();
    hyphenLine();

    const int w = widthOf(finalShown(s));
    const char *crackFmt = crackPattern(s);
    for (const SifRow &r : rows.rows) {
        const Shown v = shown(s, r);
        const auto aDiff = IntWidthDiff(static_cast<float>(v.a), static_cast<std::int16_t>(w));
        // The C columns need both a two-point layout and rows that hold five numbers; other rows
        // are printed for point A alone.
        if (twoPoint && rows.fiveNumbers) {
            out.tab(sh + 15 + aDiff);
            out.print(formatNumber(v.a, crackFmt));
            out.tab(3 * sh + 24 + IntWidthDiff(v.kA, 4));
            out.print(formatNumber(v.kA, kPatternK));
            if (withF) {
                out.tab(33 + IntWidthDiff(r.fA, 3));
                out.print(formatNumber(r.fA, kPatternF));
            }
            // The base is 41 with F and 47 without, the same columns as the Kb heading.
            out.tab(2 * sh + 41 + IntWidthDiff(v.kC, 4));
            out.print(formatNumber(v.kC, kPatternK));
            if (withF) {
                out.tab(49 + IntWidthDiff(r.fC, 3));
                out.print(formatNumber(r.fC, kPatternF));
            }
        } else {
            out.print("");
            out.nextZone();
            out.spc(sh + aDiff);
            out.print(formatNumber(v.a, crackFmt));
            out.tab(sh + 30 + IntWidthDiff(v.kA, 4));
            out.print(formatNumber(v.kA, kPatternK));
            if (withF) {
                // The width is 2 here and 3 in PrintSifTable, so F stands one column farther left
                // in the file.
                out.tab(44 + IntWidthDiff(r.fA, 2));
                out.print(formatNumber(r.fA, kPatternF));
            }
        }
        out.endLine();
    }
    hyphenLine();
    // Nothing above reads rowCount or Crack.depth, so updating them last does not affect the text.
    finishRows(s, rows);
}

} // namespace zemlo::reports
