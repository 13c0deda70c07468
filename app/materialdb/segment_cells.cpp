#include "materialdb/segment_cells.h"

#include "material/dadn_segments.h"
#include "materialdb/cell_entry.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "units/units.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace zemlo::materialdb {

using namespace model;

namespace {

constexpr const char *kIncorrect = "Sorry, Data Incorrect!";

// One LostFocus of a segment cell: the set and segment it edits, and the
// cell's message as composed so far.
struct Entry {
    ProgramState &s;
    MaterialDbGrid &grid;
    int row, column;
    int b, set, k, count, law;
    std::string title, message;

    float &kth(int i) { return s.materialDatabase.kthKtr[b][set][i]; }
    double &c(int i) { return s.materialDatabase.c[b][set][i]; }
    float &n(int i) { return s.materialDatabase.n[b][set][i]; }
    float &g(int i) { return s.materialDatabase.gammaP[b][set][i]; }

    // A step that cannot be carried out: the cell's message, and the
    // handler goes on.
    void fail() const { reportEntry(s, message, title); }

    // A refused entry: the message, the previous value back in the cell
    // (empty when there was none: a stored value not above 0), the focus back, the set check held.
    bool refuse(const std::string &previousText, double previous)
    {
        fail();
        if (previous > 0)
            grid.setCellValue(row, column, previousText, previous);
        else
            grid.setCell(row, column, "");
        grid.w.setFocus(cellName(row, column));
        s.materialDbState.setCheck = -1;
        return false;
    }

    // The entry value against the number of the text the cell had at its
    // last click (as a single or as a double). An accepted entry that left
    // the cell unaltered changes nothing.
    void changeTest(double v, bool single, bool unalteredAndAccepted)
    {
        if (unalteredAndAccepted)
            return;
        const double before = entryNumber(s.materialDbState.focusText);
        const bool same = single ? platform::fitsSingle(before) && platform::fitsSingle(v) &&
                                       static_cast<float>(before) == static_cast<float>(v)
                                 : before == v;
        if (!same)
            s.materialDbState.changed = 1;
    }

    void showThreshold()
    {
        grid.setCellValue(kThresholdRow, column, platform::formatNumber(kth(k) * s.units.sifFactor, "#0.0##"),
                          kth(k));
    }

    void showConstant()
    {
        const std::optional<float> f = units::growthConstantFactorIfSingle(s.units, n(k));
        if (!f) {
            fail();
            return;
        }
        grid.setCellValue(kConstantRow, column, platform::formatNumber(c(k) * static_cast<double>(*f), "0.0##E+#0"),
                          c(k));
    }

    // Ktr(i) from C and n of segments i - 1 and i, for i = k .. count,
    // stopping at the first segment whose C is 0. A transition that cannot
    // be formed keeps its value.
    void transitionsFromConstants()
    {
        for (int i = k; i <= count; ++i) {
            if (c(i) == 0)
                break;
            const std::optional<float> t = material::segmentTransition(law, c(i - 1), n(i - 1), c(i), n(i));
            if (t)
                kth(i) = *t;
            else
                fail();
        }
    }

    // C(i) from C(i - 1) and the transition Ktr(i), for i = max(k, 2) .. count.
    void constantsFromTransitions()
    {
        for (int i = std::max(k, 2); i <= count; ++i) {
            const double exponent = static_cast<double>(n(i - 1) - n(i));
            const double value = c(i - 1) * std::pow(static_cast<double>(kth(i)), exponent);
            if (std::isfinite(value))
                c(i) = value;
            else
                fail();
        }
        if (k >= 2)
            showConstant();
    }

    // In US units the number shown for C depends on n. After an entry of
    // n(k) the C cell keeps the number it shows, which from now on stands
    // for C at the new n: C(k) := C(k) f(nOld) / f(nNew). So a published US
    // pair gives the same C whichever cell is typed first. The cell keeps
    // its text and takes the new C as its value, so that passing through it
    // keeps the new C. In SI units nothing changes.
    void rescaleConstant(float nOld, float nNew)
    {
        const std::optional<float> after = units::growthConstantFactorIfSingle(s.units, nNew);
        if (!after) {
            fail();
            return;
        }
        if (nOld != nNew && c(k) > 0) {
            const std::optional<float> before = units::growthConstantFactorIfSingle(s.units, nOld);
            if (!before) {
                fail();
                return;
            }
            c(k) = c(k) * static_cast<double>(*before) / static_cast<double>(*after);
            grid.setCellValue(kConstantRow, column, grid.cell(kConstantRow, column), c(k));
        }
        s.units.growthConstantFactor = *after;
    }
};

// A cell left with its written text (`kept`) keeps that text as well as its value.
bool leaveThreshold(Entry &e, const std::string &text, std::optional<double> kept)
{
    const float sif = e.s.units.sifFactor;
    e.title = "Threshold Value (Kth)";
    e.message = std::string(kIncorrect) + " Kth(" + std::to_string(e.k) + ") <= Kth(" + std::to_string(e.k - 1) +
                ") = " + platform::plainForm(e.kth(e.k - 1));
    const float stored = e.kth(e.k);
    // A value beyond single range is out of range, never 0.
    const double v = kept ? *kept : entryNumber(text) / static_cast<double>(sif);
    const bool fits = platform::fitsSingle(v);
    const float vs = fits ? static_cast<float>(v) : 0.0f;
    const bool accepted = fits && (vs > e.kth(e.k - 1) || (e.k == 1 && vs == 0.0f));
    bool result = true;
    if (accepted) {
        e.kth(e.k) = vs;
        e.grid.setCellValue(e.row, e.column, kept ? text : platform::formatNumber(vs * sif, "#0.0##"), vs);
        if (!kept && e.law == GrowthLaw::Custom)
            e.constantsFromTransitions();
    } else {
        result = e.refuse(stored > 0.0f ? platform::formatNumber(stored * sif, "#0.0##") : "", stored);
    }
    e.changeTest(v, true, accepted && kept);
    return result;
}

bool leaveConstant(Entry &e, const std::string &text, std::optional<double> kept)
{
    e.title = "Crack Growth Constant (C)";
    e.message = std::string(kIncorrect) + " ";
    const double stored = e.c(e.k);
    const std::optional<float> f = units::growthConstantFactorIfSingle(e.s.units, e.n(e.k));
    if (f)
        e.s.units.growthConstantFactor = *f;
    const double number = entryNumber(text);
    // The detail follows the sign of the number typed, not the bound that failed.
    e.message += number > 0 ? "(C >= 1E-5)" : "(C <= 1E-100)";
    const double v = kept ? *kept : f ? number / static_cast<double>(*f) : 0.0;
    const bool accepted = f && v > 1e-100 && v < 1e-5;
    bool result = true;
    if (accepted) {
        e.c(e.k) = v;
        e.grid.setCellValue(e.row, e.column, kept ? text : platform::formatNumber(v * static_cast<double>(*f), "0.0##E+#0"),
                            v);
        if (!kept && e.law != GrowthLaw::Paris && e.k >= 2)
            e.transitionsFromConstants();
        e.showThreshold();
    } else {
        const std::string previousText =
            !(stored > 0.0) ? "" : f ? platform::formatNumber(stored * static_cast<double>(*f), "0.0##E+#0")
                                     : platform::plainForm(stored);
        result = e.refuse(previousText, stored);
    }
    e.changeTest(v, false, accepted && kept);
    return result;
}

bool leaveExponent(Entry &e, const std::string &text, std::optional<double> kept)
{
    e.title = "Crack Growth Exponent (n)";
    e.message = std::string(kIncorrect) + " ";
    const float nOld = e.n(e.k);
    const double number = entryNumber(text);
    if (!(number > 1))
        e.message += "(n <= 1)";
    const double v = kept ? *kept : number;
    // An exponent beyond single range is out of range, never 0.
    const bool accepted = v > 1 && platform::fitsSingle(v);
    bool result = true;
    if (accepted) {
        e.n(e.k) = static_cast<float>(v);
        e.grid.setCellValue(e.row, e.column, kept ? text : platform::formatNumber(e.n(e.k), "#0.0##"), e.n(e.k));
        // C(k) is rescaled before the transitions, so that the curve they
        // join is the one shown.
        e.rescaleConstant(nOld, e.n(e.k));
        if (!kept && e.law > GrowthLaw::Walker && e.k >= 2)
            e.transitionsFromConstants();
        e.showThreshold();
    } else {
        result = e.refuse(nOld > 0.0f ? platform::plainForm(nOld) : "", nOld);
        e.rescaleConstant(nOld, nOld);
    }
    e.changeTest(v, false, accepted && kept);
    return result;
}

bool leaveGamma(Entry &e, const std::string &text, std::optional<double> kept)
{
    const std::string symbol = e.law == GrowthLaw::Walker ? "Ga" : e.law == GrowthLaw::TwoParam ? "p" : "";
    e.title = "Material's Constant (" + symbol + ")";
    e.message = std::string(kIncorrect) + '\r' + "0 < " + symbol + " < 1";
    const float stored = e.g(e.k);
    const double v = kept ? *kept : entryNumber(text);
    const bool fits = platform::fitsSingle(v);
    const float vs = fits ? static_cast<float>(v) : 0.0f;
    const bool inside = fits && vs > 0.0f && vs < 1.0f;
    bool result = true;
    if (inside) {
        // Stored into the shown segment and into segment 1, which the
        // column shows when it is drawn again.
        e.g(e.k) = vs;
        e.g(1) = vs;
        e.grid.setCellValue(e.row, e.column, kept ? text : platform::formatNumber(vs, "0.0##"), vs);
    } else if (e.law == GrowthLaw::Walker || e.law == GrowthLaw::TwoParam) {
        result = e.refuse(stored > 0.0f ? platform::plainForm(stored) : "", stored);
    }
    // Other laws ignore a value out of range: nothing stored, the text stays.
    e.changeTest(v, true, inside && kept);
    return result;
}

} // namespace

bool LeaveSegmentCell(MaterialDbBrowser &browser, ProgramState &s, int row, int column)
{
    MaterialDbGrid &grid = browser.grid();
    // 1: nothing is stored in Browse mode nor from the cyclic rows.
    if (browser.browseMode() || grid.cyclicView())
        return true;
    if (row != kThresholdRow && row != kConstantRow && row != kExponentRow && row != kGammaRow)
        return true;
    const int b = s.materialDbState.batch;
    if (column < 0 || column >= kGridColumns || b < 1 || b > MaterialDatabase::MaxBatches)
        return true;
    MaterialDatabase &db = s.materialDatabase;
    const int set = column + 1;
    const float lawCode = db.law[b][set];
    Entry e{s,
            grid,
            row,
            column,
            b,
            set,
            std::clamp<int>(s.materialDbState.shownSegment[set], 1, MaterialDatabase::MaxSegments),
            std::min<int>(db.segmentCount[b][set], MaterialDatabase::MaxSegments),
            lawCode >= 0.0f && lawCode <= 4.0f ? static_cast<int>(std::lround(lawCode)) : -1,
            {},
            {}};
    // 2
    if (row == kThresholdRow)
        e.kth(0) = 0.0f;
    // 3: a value never entered may stay empty.
    const std::string text = grid.cell(row, column);
    const double stored = row == kThresholdRow ? e.kth(e.k)
                          : row == kConstantRow ? e.c(e.k)
                          : row == kExponentRow ? e.n(e.k)
                                                : e.g(e.k);
    if (text.empty() && stored == 0)
        return true;
    // 4 to 8, the cell left with its written text keeping the stored value.
    const std::optional<double> kept = grid.writtenValue(row, column);
    switch (row) {
    case kThresholdRow: return leaveThreshold(e, text, kept);
    case kConstantRow: return leaveConstant(e, text, kept);
    case kExponentRow: return leaveExponent(e, text, kept);
    default: return leaveGamma(e, text, kept);
    }
}

} // namespace zemlo::materialdb
