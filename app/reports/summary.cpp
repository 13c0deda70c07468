/*
 * Builds the text summary of a finished run and sends it either to a printer surface or to a file.
 * BuildSummary is the common path: heading, material, loading, crack loading, then specimen and
 * crack, and last either the stress intensity table of a K-a run or the result block. The blocks
 * read the shared ProgramState, convert its values with the factors in its units and write through
 * one Lines object over a PrintWriter. They also write to that state: the growth constant factor,
 * the report word of the load quantity and, in some probabilistic runs, the life values.
 * PrintSummary collects the whole text before drawing it in pages, and WriteSummaryFile commits
 * its file only after the last block is written.
 */
#include "reports/summary.h"

#include "reports/report_lines.h"

#include "montecarlo/tags.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"
#include "units/units.h"

#include <cmath>
#include <exception>

namespace zemlo::reports {

using model::AnalysisTarget;
using model::GeometryClass;
using platform::PrintWriter;

namespace {

std::string fmt(double v, const char *pattern) { return platform::formatNumber(v, pattern); }
std::string fmt(double v, const std::string &pattern) { return platform::formatNumber(v, pattern); }
// Values are multiplied in double and rounded to single just before formatting, which drops the
// noise of a widened float. For example, 0.1f widened is 0.10000000149, times 1000 gives
// 100.00000149, and rounding to single gives 100 again.
float single(double v) { return platform::toSingle(v); }

// These two laws carry several growth segments, so C, n and Kth are printed as lists joined by
// slashes instead of one value each.
bool segmentedLaw(int law) { return law == model::GrowthLaw::TwoParam || law == model::GrowthLaw::Custom; }

// Prints the material block and may stop early at two points: a K-a run needs at most the name and
// the modulus, and a run with jxModel 0 has no cyclic properties. The medium changes only the
// layout of the cyclic part. Each call of tag passes the index of the random variable that belongs
// to the value on that line.
void material(model::ProgramState &s, Lines &l, SummaryMedium medium, const std::function<std::string(int)> &tag)
{
    const auto &o = s.analysisOptions;
    const auto &m = s.materialData;
    const auto &nom = s.nominal;
    const auto &seg = s.daDnSegments;
    model::Units &u = s.units;
    const int cls = s.geometry.componentClass;
    const bool ka = o.target == AnalysisTarget::KaDiagram;
    // A K-a run gets a material block only for a welded joint whose load quantity is not stress.
    // The names are compared with their trailing blank, so "Stress" without it would not match.
    if (ka && !(s.loadQuantity.name != "Stress " && cls == GeometryClass::WeldedJoint))
        return;
    const bool prob = o.analysisKind == model::AnalysisKind::Probabilistic;
    l.start() << "MATERIAL DATA:  " + m.name;
    l.end();
    l.start() << std::string(14, '-');
    l.end();
    // The second test relies on the numeric order of the component classes: only those numbered
    // below StandardSpecimen print the modulus for strain loading. Renumbering GeometryClass would
    // change which reports show it.
    if (o.jxModel == 1 || (s.loadQuantity.name == "Strain " && cls < GeometryClass::StandardSpecimen)) {
        l.start() << "Modulus of Elasticity " + u.stressLabelBracketed + "   E = " +
                         fmt(single(double(m.youngsModulus) * u.stressFactor), "#######");
        l.end();
    }
    // Toughness and growth rate data are left out of a K-a report, so such a run ends here with
    // the modulus as its last possible line.
    if (ka)
        return;
    l.start() << "Fracture Toughness [" + u.stressLabel + "," + u.rateLengthLabel + "]";
    l.tab(44) << "Kc = " + fmt(single(double(nom.kc) * u.sifFactor), "##0.0# ") + tag(3);
    l.end();
    l.start() << "CRACK GROWTH RATE (" + m.lawName + ")-da/dN [" + u.rateLengthLabel + "/cyc]:";
    l.end();
    const bool segmented = segmentedLaw(o.law);
    std::string cText;
    // A negative type for variable 1 means C is not taken from its own nominal value but follows
    // from n through the correlation log10 C = a + b * n. With a = -8, b = -1 and n = 3 the
    // exponent is -11 and C is 1E-11. No list of segments is built in this case.
    if (prob && s.randomVars.type[1] < 0) {
        cText = fmt(std::pow(10.0, double(s.cnCorrelation.a) + double(s.cnCorrelation.b) * double(nom.n)),
                    "0.0##E+##");
    } else {
        // The conversion factor of C depends on the exponent n, so it must be worked out from the
        // n that belongs to the C being printed. It is kept in the shared units, not in a local
        // variable.
        u.growthConstantFactor = units::growthConstantFactor(u, nom.n);
        cText = fmt(single(nom.c * u.growthConstantFactor), "0.0##E+##");
        // Segment 1 is the nominal value already in the text, so the loop adds segments 2 up to
        // seg.count, and at most up to 4. With a count of 3 the line reads C1/C2/C3; with a count
        // of 0 or 1 nothing is added.
        if (segmented)
            for (int i = 2; i <= seg.count && i <= 4; ++i) {
                // The factor is renewed for each segment because each has its own n. After the
                // loop the shared units hold the factor of the last segment printed, so code that
                // needs the nominal one must compute it again.
                u.growthConstantFactor = units::growthConstantFactor(u, seg.n[static_cast<std::size_t>(i)]);
                cText += "/" + fmt(single(seg.c[static_cast<std::size_t>(i)] * u.growthConstantFactor), "0.0##E+##");
            }
    }
    // The lambda is called on the spot with 1, the index of C. A deterministic run gets an empty
    // string, without even the separating blank.
    const std::string probTag = [&](int v) { return prob ? " " + tag(v) : std::string(); }(1);
    l.start() << "Constant";
    l.tab(45) << "C = " + cText + probTag;
    l.end();
    std::string nText = fmt(nom.n, "0.0#");
    std::string kthText = fmt(single(double(nom.kth) * u.sifFactor), "##0.0");
    // The same segments in the same order as for C, so that equal positions in the C, n and Kth
    // lists describe the same segment. Kth is converted with the stress intensity factor unit,
    // while n has no unit.
    if (segmented)
        for (int i = 2; i <= seg.count && i <= 4; ++i) {
            nText += "/" + fmt(seg.n[static_cast<std::size_t>(i)], "0.0#");
            kthText += "/" + fmt(single(double(seg.ktr[static_cast<std::size_t>(i)]) * u.sifFactor), "##0.0");
        }
    l.start() << "Exponent";
    l.tab(45) << "n = " + nText + (prob ? " " + tag(2) : std::string());
    l.end();
    l.start() << "Threshold SIF (range)";
    l.tab(43) << "Kth = " + kthText + (prob ? " " + tag(4) : std::string());
    l.end();
    l.start() << "Stress Ratio";
    l.tab(45) << "R = " + fmt(m.stressRatio, "#0.0#");
    l.end();
    // Only the Walker and two-parameter laws have a further constant to show. Walker takes it from
    // the material data, the other from the first growth segment.
    if (o.law == model::GrowthLaw::Walker) {
        l.start() << "Material's Constant";
        l.tab(45) << "Ga= " + fmt(m.gamma, "0.0##");
        l.end();
    } else if (o.law == model::GrowthLaw::TwoParam) {
        l.start() << "Material's Constant";
        l.tab(45) << "p = " + fmt(seg.gamma[1], "0.0##");
        l.end();
    }
    if (o.jxModel == 0)
        return;
    l.empty();
    l.start() << "CYCLIC PROPERTIES:";
    l.end();
    // The strings used by both layouts are prepared once, so the printed page and the file show
    // the same digits and the same distribution tag for K'.
    const std::string sy = fmt(single(double(m.cyclicYieldStress) * u.stressFactor), "####.0#");
    const std::string kp = fmt(single(m.cyclicCoefficientNominal * u.stressFactor), "####.0 ") + tag(5);
    // The printer gets the values aligned at a tab column; the file gets them inline with blanks
    // inside the literals. A property added here must be added to both branches.
    if (medium == SummaryMedium::Printer) {
        l.start() << "Cyclic Yield Strength " + u.stressLabelBracketed;
        l.tab(45) << "Sy = " + sy;
        l.end();
        l.start() << "Cyclic Strength Coeff. " + u.stressLabelBracketed;
        l.tab(45) << "K' = " + kp;
        l.end();
        l.start() << "Cyclic Strain Hardening Exp.";
        l.tab(45) << "n' = " + fmt(m.cyclicExponent, "0.###");
        l.end();
        l.start() << "Material's Constant [" + u.lengthLabel + "]";
        l.tab(45) << " r = " + fmt(single(m.blockSize * u.lengthFactor), "0.0#####");
        l.end();
        l.start() << "Poisson's Ratio";
        l.tab(45) << " v = " + fmt(m.poissonRatio, "0.0##");
        l.end();
    } else {
        l.start() << "Cyclic Yield Strength " + u.stressLabelBracketed + "  Sy = " + sy;
        l.end();
        l.start() << "Cyclic Strength Coeff. " + u.stressLabelBracketed + "  K'= " + kp;
        l.end();
        l.start() << "Cyclic Strain Hardening Exp., n'=  " + fmt(m.cyclicExponent, "0.###");
        l.end();
        l.start() << "Material's Constant [" + u.lengthLabel + "]        r =  " +
                         fmt(single(m.blockSize * u.lengthFactor), "0.0##### ");
        l.end();
        l.start() << "Poisson's Ratio               v =   " + fmt(m.poissonRatio, "0.0##");
        l.end();
    }
}

// The loading quantity by component class and LoadQuantity.name; returns
// the letter of the Max and Min lines.
std::string chooseLoadQuantity(model::ProgramState &s)
{
    // Must run before loading(), which reads the display factor and the labels of the load
    // quantity for the reference, Max and Min lines.
    units::applyLoadQuantityUnits(s);
    auto &q = s.loadQuantity;
    // A standard specimen is loaded by a force, so its lines read "Max LOAD" and "Fmax"; the other
    // classes give "Max STRESS" or "Max STRAIN" with "Smax".
    if (s.geometry.componentClass == GeometryClass::StandardSpecimen) {
        q.reportWord = "LOAD";
        return "F";
    }
    q.reportWord = q.name == "Strain " ? "STRAIN" : "STRESS";
    return "S";
}

// Prints one of two layouts. A K-a run has no load history to describe, so it shows at most one
// reference load and returns; other runs show the name and kind of the loading, its counts and its
// extreme values. The letter comes from chooseLoadQuantity and starts the names of the extremes.
void loading(model::ProgramState &s, Lines &l, const std::string &letter, const std::function<std::string(int)> &tag)
{
    const auto &o = s.analysisOptions;
    const auto &u = s.units;
    const auto &q = s.loadQuantity;
    const auto &cl = s.crackLoading;
    const int cls = s.geometry.componentClass;
    const bool prob = o.analysisKind == model::AnalysisKind::Probabilistic;
    // Shared by both layouts. The scaling factor is a random variable with nominal value 1.0, so
    // the line has a meaning only in a probabilistic run, where tag 9 describes its distribution.
    const auto scaling = [&] {
        if (!prob)
            return;
        l.start() << "Scaling factor";
        l.tab(43) << "  k = 1.0 " + tag(9);
        l.end();
    };
    if (o.target == AnalysisTarget::KaDiagram) {
        l.start() << "LOADING DATA:  ";
        const bool relative = cl.valueMode == model::TableMode::Relative;
        // Becomes false when no reference value applies, for instance a plate whose crack loading
        // is given in absolute values. The heading then stands alone and the line end below is
        // skipped.
        bool printed = true;
        // The embedded crack takes its K-a load from the crack loading's
        // reference stress, as the plate does (the a-K file and diagram name
        // it so): only a specimen's load is a force.
        if (cls == GeometryClass::StandardSpecimen)
            l << "F = " + fmt(single(double(cl.sref) * u.forceFactor), "###0.0## ") + u.forceLabel;
        else if ((cls == GeometryClass::Plate || cls == GeometryClass::Cylinder ||
                  cls == GeometryClass::EmbeddedCrack) &&
                 relative)
            l << "Sref = " + fmt(single(double(cl.sref) * u.stressFactor), "###0.0## ") + u.stressLabel;
        else if (cls == GeometryClass::WeldedJoint && relative)
            l << "Sref = " + fmt(single(double(cl.sref) * q.displayFactor), "###0.0## ") + q.label;
        else
            printed = false;
        if (printed)
            l.end();
        l.writer().print("");
        l.writer().nextZone();
        l << std::string(13, '-');
        l.end();
        scaling();
        return;
    }
    // The batch indexes the arrays of the loading database, so a number outside 0 to 20 falls back
    // to entry 0 instead of reading past the range. A batch of 25 therefore shows the data of
    // entry 0.
    const int batch = s.loadingData.batch >= 0 && s.loadingData.batch <= 20 ? s.loadingData.batch : 0;
    const auto &db = s.loadingDatabase;
    // Any loading kind other than history and spectrum is reported as constant, and it gets no
    // count lines further down.
    const char *kind = o.loadingKind == model::LoadingKind::History    ? "(HISTORY)"
                       : o.loadingKind == model::LoadingKind::Spectrum ? "(SPECTRUM)"
                                                                       : "(CONSTANT)";
    l.start() << "LOADING DATA:  " + s.loadingData.name + " - " + kind;
    l.end();
    l.start() << std::string(13, '-');
    l.end();
    scaling();
    if (o.loadingKind == model::LoadingKind::History) {
        l.start() << "No. of POINTS";
        l.tab(43) << "NOP =  " + fmt(db.historyPointCount[static_cast<std::size_t>(batch)], "#####");
        l.end();
    } else if (o.loadingKind == model::LoadingKind::Spectrum) {
        l.start() << "No. of CYCLES";
        l.tab(43) << "  N = " + fmt(db.spectrumVolume[static_cast<std::size_t>(batch)], "######");
        l.end();
        l.start() << "No. of LEVELS";
        l.tab(43) << " NS = " + fmt(db.levelCount[static_cast<std::size_t>(batch)], "######");
        l.end();
    }
    // The extremes are stored in internal units and converted by the factor of the load quantity,
    // which has to match the bracketed label on the same line.
    l.start() << "Max " + q.reportWord + " " + q.labelBracketed;
    l.tab(41) << " " + letter + "max = " + fmt(single(double(s.loadingData.maxStress) * q.displayFactor), "###0.0##");
    l.end();
    l.start() << "Min " + q.reportWord + " " + q.labelBracketed;
    l.tab(41) << " " + letter + "min = " + fmt(single(double(s.loadingData.minStress) * q.displayFactor), "###0.0##");
    l.end();
    l.empty();
}

// Prints the crack loading and, if it is accounted for, the residual stress. A welded joint skips
// the first part but still gets the second.
void crackLoading(model::ProgramState &s, Lines &l)
{
    const auto &cl = s.crackLoading;
    const auto &u = s.units;
    const int cls = s.geometry.componentClass;
    if (cls != GeometryClass::WeldedJoint) {
        l.start() << (cl.sifMethod == model::SifMethod::KTable ? "K-Table, F(a/W): " : "CRACK LOADING: ") + cl.name;
        l.end();
        // Only plates and cylinders describe the loading by two end values; a table has no such
        // pair and shows just its name.
        if ((cls == GeometryClass::Plate || cls == GeometryClass::Cylinder) && cl.kind != model::CrackLoadingKind::Table) {
            // S1 is the first entry and S2 the last one, as entries are counted from 1. With a
            // count of 5 they are value[1] and value[5]; with a count of 0 the lower limit of 1
            // makes both the same entry.
            const double v1 = cl.value[1], v2 = cl.value[static_cast<std::size_t>(std::max<int>(cl.count, 1))];
            // Relative values are ratios to Sref and are printed without unit conversion. Absolute
            // ones are stresses, so they are converted and labelled, and Sref follows on a line of
            // its own.
            if (cl.valueMode == model::TableMode::Relative) {
                l.start().tab(30) << "S1/Sref = " + fmt(single(v1), "##0.0##");
                l.end();
                l.start().tab(30) << "S2/Sref = " + fmt(single(v2), "##0.0##");
                l.end();
            } else {
                l.start().tab(30) << "S1 = " + fmt(single(v1 * u.stressFactor), "###0.0# ") + u.stressLabel;
                l.end();
                l.start().tab(30) << "S2 = " + fmt(single(v2 * u.stressFactor), "###0.0# ") + u.stressLabel;
                l.end();
                l.start().tab(30) << "Sref = " + fmt(single(double(cl.sref) * u.stressFactor), "###0.0# ") +
                                         u.stressLabel;
                l.end();
            }
        }
    }
    if (s.analysisOptions.residualStress == model::EffectOption::Account) {
        const auto &rs = s.residualStress;
        l.empty();
        l.start() << "RESID. STRESS: " + rs.name;
        l.end();
        // The reference stress is shown only when the residual stress is given relative to it;
        // otherwise the name is the whole entry.
        if (rs.valueMode == model::TableMode::Relative) {
            l.start().tab(30) << "Sref = " + fmt(single(double(rs.sref) * u.stressFactor), "###0.0# ") + u.stressLabel;
            l.end();
        }
    }
}

// The specimen and crack block. Every test reads the committed geometry,
// the one the computation used.
void specimen(model::ProgramState &s, Lines &l, SummaryMedium medium, const std::function<std::string(int)> &tag)
{
    const auto &g = s.geometry;
    const auto &n = s.geometryNames;
    const auto &d = s.dimensions;
    const auto &u = s.units;
    const int cls = g.componentClass;
    // Reads an array entry by a number from the state. A negative or too large index yields entry
    // 0, so the array must not be empty. The result is a copy, which makes it fit for joining into
    // the line.
    const auto at = [](const auto &array, int i) {
        return array[static_cast<std::size_t>(i >= 0 && static_cast<std::size_t>(i) < array.size() ? i : 0)];
    };
    const bool us = u.system == model::UnitSystem::US;
    l.empty();
    l.start() << "SPECIMEN & CRACK DATA:";
    l.end();
    l.start() << std::string(22, '-');
    l.end();
    l.start() << "GEOMETRY:      " + at(n.componentUpper, cls);
    if (cls == GeometryClass::StandardSpecimen)
        l << " - " + at(n.specimenUpper, g.specimenType);
    l.end();
    if (cls == GeometryClass::WeldedJoint) {
        l.start() << "CRACK CASE:    " + at(n.weldUpper, g.weldType) +
                         (g.weldType == model::WeldType::Cruciform ? "JOINT - LACK OF PENETRATION" : " - WELD TOE");
        l.end();
    }
    // Converts an internal length to the chosen unit. The pattern stays with the caller because
    // the width of the field differs between unit systems and media.
    const auto length = [&](double v, const char *pattern) { return fmt(single(v * u.lengthFactor), pattern); };
    // The branches form a chain in which the order matters: a plate with the elliptical-crack flag
    // is caught by the thickness branch, and only the remaining plates reach the width branch at
    // the end.
    if (cls == GeometryClass::Cylinder) {
        const char *pattern = us ? "###0.0#" : "####0.0#";
        // The number of blanks shrinks as the unit system number grows, which goes together with
        // the two patterns of different width chosen above.
        const int blanks = 2 - u.system;
        l.start() << "DIMENSIONS:    t [" + u.lengthLabel + "] =";
        l.spc(blanks) << length(at(d.thickness, 3), pattern);
        l.end();
        l.start() << "               Ri[" + u.lengthLabel + "] =";
        l.spc(blanks) << length(at(d.width, 3), pattern);
        l.end();
    } else if (cls == GeometryClass::EmbeddedCrack) {
        l.start() << "DIMENSIONS:    W & t = inf";
        l.end();
        // The body is unbounded, so t* is not a real wall thickness. The next line of the report
        // tells the reader that it only scales the crack loading.
        l.start() << "THICKNESS:     t* [" + u.lengthLabel + "] = " +
                         length(at(d.thickness, 5), medium == SummaryMedium::Printer ? "####0.0#  " : "####0.0#");
        l.end();
        l.start() << "(t*) scales crack loading";
        l.end();
    } else if (cls == GeometryClass::WeldedJoint || cls == GeometryClass::StandardSpecimen ||
               (cls == GeometryClass::Plate && g.ellipticalCrack == 1)) {
        l.start() << "THICKNESS:     t [" + u.lengthLabel + "] = " + length(at(d.thickness, cls), "####0.0#");
        l.end();
    } else if (cls == GeometryClass::Plate) {
        l.start() << "WIDTH:         W [" + u.lengthLabel + "] = " + length(at(d.width, 1), us ? "####0.0#" : "#####0.0#");
        l.end();
    }
    // The stress concentration factor belongs to the weld types with a toe
    // factor, and only while the component is a welded joint.
    if (cls == GeometryClass::WeldedJoint && g.weldType >= model::WeldType::CoverPlate &&
        g.weldType <= model::WeldType::Gusset) {
        l.start() << "SCF: " + at(s.weldGeometry.scfSource, g.weldType) + "Kt =  " +
                         fmt(at(s.weldGeometry.scf, g.weldType), "#0.0# ") + tag(6);
        l.end();
    }
    // This compares class numbers: classes numbered after Cylinder end here and print neither a
    // crack shape nor an aspect ratio.
    if (cls > GeometryClass::Cylinder)
        return;
    if (cls == GeometryClass::Cylinder)
        l.start() << "CRACK SHAPE:   " + at(n.cylinderSideUpper, g.cylinderSide) + at(n.cylinderCrackUpper, g.cylinderCase);
    else
        l.start() << "CRACK SHAPE:   " + at(n.crackUpper, g.crackCase);
    l.end();
    // The edge support is written only to the file, and only for an edge crack in a plate with
    // cornerPlane 1. The printed page leaves it out.
    if (medium == SummaryMedium::File && cls == GeometryClass::Plate && g.crackCase == model::CrackCase::Edge &&
        g.cornerPlane == 1) {
        l << at(n.edgeSupportUpper, g.edgeSupport);
        l.end();
    }
    // The aspect ratio makes sense only for a crack with two axes. A cylinder tells this by its
    // flag, while plates and welded joints tell it by the crack case.
    const bool elliptical =
        (cls == GeometryClass::Cylinder && g.ellipticalCrack == 1) ||
        ((cls == GeometryClass::Plate || cls == GeometryClass::WeldedJoint) &&
         (g.crackCase == model::CrackCase::SemiElliptical || g.crackCase == model::CrackCase::Corner));
    if (elliptical) {
        // This is the nominal ratio given as input, with the tag of its distribution. The ratio
        // reached at the end of a deterministic growth run is printed in the result block from the
        // crack itself.
        l.start() << "               (" + s.crack.aspectSymbol + " = " + fmt(s.nominal.aspectRatio, "0.0#") + ") " +
                         tag(8);
        l.end();
    }
}

// Prints the outcome by target and kind of analysis. A deterministic tolerable or critical crack
// run needs one size line and returns at once; the other cases go on to the option line, the
// statistics of the simulation if there was one, and the lives or the reference crack size. In a
// probabilistic growth run it first fills the life values of the run result, which the lines below
// it print.
void result(model::ProgramState &s, Lines &l, SummaryMedium medium, const SummaryValues &values,
            const std::function<std::string(int)> &tag)
{
    const auto &o = s.analysisOptions;
    const auto &u = s.units;
    const auto &c = s.crack;
    auto &rr = s.runResult;
    const auto &r = s.mcsResults;
    const int target = o.target;
    const bool prob = o.analysisKind == model::AnalysisKind::Probabilistic;
    const bool finalLife = s.runSettings.endCriterion == model::EndCriterion::FinalLife;
    const std::string &lengthFormat = u.lengthFormat;
    l.empty();
    if (target == AnalysisTarget::CrackGrowth) {
        l.start() << "INITIAL CRACK " + c.sizeWord + "  " + c.sizeSymbol + "i [" + u.lengthLabel + "] = " +
                         fmt(single(s.nominal.initialCrack * u.lengthFactor), lengthFormat) + " " + tag(7);
        l.end();
        // A simulation has no single final crack, so the final size and its aspect ratio are shown
        // for deterministic runs only.
        if (!prob) {
            double finalCrack = c.depth;
            // For an in-plane corner crack the reported size is the other axis, found as depth
            // times aspect ratio. A depth of 4 with an aspect of 0.5 gives 2.
            if (s.geometry.crackCase == model::CrackCase::Corner && s.geometry.cornerPlane == model::CornerPlane::InPlane)
                finalCrack = c.depth * c.aspect;
            l.start() << "FINAL CRACK " + c.sizeWord + "    " + c.sizeSymbol + "f [" + u.lengthLabel + "] = " +
                             fmt(single(finalCrack * u.lengthFactor), lengthFormat) + rr.endMarker;
            l.end();
            if (s.geometry.componentClass == GeometryClass::Plate &&
                (s.geometry.crackCase == model::CrackCase::SemiElliptical ||
                 s.geometry.crackCase == model::CrackCase::Corner || s.geometry.ellipticalCrack == 1)) {
                l.start() << "               (" + c.aspectSymbol + " = " + fmt(c.aspect, "0.0##") + ")";
                l.end();
            }
        }
    } else if (!prob) {
        // The two titles differ in length, and the hyphen line below follows them with 16 or 15
        // characters. The relation sign and the marker come from the run result.
        const bool tolerable = target == AnalysisTarget::TolerableCrack;
        l.start() << std::string(tolerable ? "TOLERABLE CRACK:   " : "CRITICAL CRACK:   ") + c.sizeSymbol + " [" +
                         u.lengthLabel + "] " + rr.limitRelation + " " +
                         fmt(single(rr.limitSize * u.lengthFactor), lengthFormat) + rr.limitMarker;
        l.end();
        l.start() << std::string(tolerable ? 16 : 15, '-');
        l.end();
        return;
    }

    l.empty();
    // Each branch writes the title, ends that line and begins the hyphen line as a single
    // statement joined by commas. The end() after the chain closes the hyphen line for all three
    // branches.
    if (target == AnalysisTarget::CrackGrowth)
        l.start() << "FATIGUE LIFE:", l.end(), l.start() << std::string(13, '-');
    else if (target == AnalysisTarget::TolerableCrack)
        l.start() << "ALLOWABLE CRACK:", l.end(), l.start() << std::string(16, '-');
    else
        l.start() << "CRITICAL CRACK:", l.end(), l.start() << std::string(15, '-');
    l.end();
    l.start() << "ANALYSIS OPTION:  " + s.materialData.lawName + "/" + o.loadingOptionTag + o.growthMethodTag + "/" +
                     o.meanStressTag;
    l.end();
    l.empty();
    // Uses the same fallback to entry 0 as the loading block, so that the record time belongs to
    // the batch shown there.
    const int batch = s.loadingData.batch >= 0 && s.loadingData.batch <= 20 ? s.loadingData.batch : 0;
    const float recordTime = s.loadingDatabase.recordTime[static_cast<std::size_t>(batch)];
    if (prob) {
        l.start() << "Sampling:    n =";
        l.count(r.sampleCount).end();
        l.start() << "Failures:    F =";
        l.count(r.finiteCount).end();
        // Samples without a finite result count as suspensions. With 1000 samples and 930 finite
        // ones the report shows 70.
        l.start() << "Suspensions: S =";
        l.count(r.sampleCount - r.finiteCount).end();
        l.start() << values.fitCaption;
        l.end();
        if (target == AnalysisTarget::CriticalCrack)
            l.start() << "Fracture Probability:  Pf = " + fmt(1 - r.reliability, "0,00#E+##");
        else
            l.start() << "Failure Probability:  Pf = " + fmt(1 - r.reliability, "0.00#E+##");
        l.end();
        // The reference value is a life only for the final-crack criterion.
        if (target == AnalysisTarget::CrackGrowth && !finalLife) {
            // The reference life is counted in blocks, and the other two values are derived from
            // it. With 1200 blocks, 50 cycles per block and a record time of 30 minutes, life[1]
            // is 60000 cycles, life[2] is 1200 blocks and life[3] is 600 hours. The results stay
            // in the run state after the report is done.
            rr.life[1] = single(double(r.referenceLife) * s.growthLoop.cyclesPerBlock);
            rr.life[2] = r.referenceLife;
            rr.life[3] = single(double(r.referenceLife) * recordTime / 60.0);
        }
    }
    const bool blocks = o.loadingKind == model::LoadingKind::History || o.loadingKind == model::LoadingKind::Spectrum;
    if (target == AnalysisTarget::CrackGrowth) {
        // When the run ends at a given life, the reference value is a crack size, so it is
        // converted as a length and the life lines are skipped.
        if (prob && finalLife) {
            l.start() << "FINAL CRACK " + c.sizeWord + "    " + c.sizeSymbol + "f [" + u.lengthLabel + "] = " +
                             fmt(single(double(r.referenceLife) * u.lengthFactor), lengthFormat);
            l.end();
            return;
        }
        l.start() << "No. of CYCLES:   N = " + fmt(rr.life[1], "0.0###0E+##");
        l.end();
        // Blocks have a meaning only for history and spectrum loading. The hours need a positive
        // record time as well, since without one the converted value would tell nothing.
        if (blocks) {
            l.start() << "No. of BLOCKS:  BL = " + fmt(rr.life[2], "0.0###0E+##");
            l.end();
            if (recordTime > 0) {
                l.start() << "No. of HOURS:    T = " + fmt(rr.life[3], "0.0###0E+##");
                l.end();
            }
        }
    } else {
        // A probabilistic crack-size result: the reference crack size itself.
        const double size = prob ? double(r.referenceLife) : double(rr.life[1]);
        if (target == AnalysisTarget::TolerableCrack) {
            l.start() << "INITIAL CRACK:        " + c.sizeSymbol + "i = " +
                             fmt(single(size * u.lengthFactor), "####0.0### ") + u.lengthLabel;
        } else {
            l.start() << "CRITICAL CRACK:       " + c.sizeSymbol + "f = " +
                             fmt(single(size * u.lengthFactor),
                                 medium == SummaryMedium::Printer ? "0.0###0E+##" : "####0.0### ") +
                             u.lengthLabel;
        }
        l.end();
    }
}

} // namespace

// Writes the heading through a Lines object supplied by the caller, with the date as ready text.
// It stands outside the unnamed namespace, so it can be shared with other reports.
void ReportHeading(Lines &l, const std::string &makerLabel, const std::string &date, const std::string &subject)
{
    const std::string hyphens(40, '-');
    l.start() << makerLabel;
    l.tab(45) << date;
    l.end();
    l.empty();
    l.start() << hyphens;
    l.end();
    l << "";
    l.tab(21) << "PROGRAM  >>> Z E M L O <<< ";
    l.end();
    l.start() << hyphens;
    l.end();
    l.empty();
    l.start() << "SUBJECT:   " + subject;
    l.end();
    l.empty();
}

// Fixes the order of the blocks for both media. The load quantity has to be chosen before the
// loading block is written, and a K-a run ends with its table instead of the result block. An
// exception from a block or from the table passes through to the caller, which decides what
// happens to the text written so far.
void BuildSummary(model::ProgramState &s, PrintWriter &w, SummaryMedium medium, const SummaryValues &values,
                  const SifTableAppender &sifTable)
{
    Lines l(w);
    const bool prob = s.analysisOptions.analysisKind == model::AnalysisKind::Probabilistic;
    // Turns the index of a random variable into the text of its distribution, or into nothing for
    // a deterministic run, so the blocks can append it without a test. The index is not checked:
    // the type and cov arrays must cover 1 to 9, the numbers used in this report.
    const std::function<std::string(int)> tag = [&](int v) {
        if (!prob)
            return std::string();
        return montecarlo::DistrTag(s.randomVars.type[static_cast<std::size_t>(v)],
                                    s.randomVars.cov[static_cast<std::size_t>(v)]);
    };
    ReportHeading(l, s.jobInfo.makerLabel, values.date, s.jobInfo.subject);

    material(s, l, medium, tag);
    l.empty();
    const std::string letter = chooseLoadQuantity(s);
    loading(s, l, letter, tag);
    crackLoading(s, l);
    specimen(s, l, medium, tag);
    if (s.analysisOptions.target == AnalysisTarget::KaDiagram) {
        // The table is written straight to the writer and not through the Lines object, so the
        // blocks before it must have ended their last line. An empty appender simply leaves the
        // table out.
        if (sifTable)
            sifTable(s, w, medium);
        return;
    }
    result(s, l, medium, values, tag);
}

// Draws the collected text line by line and starts a new page when the next line would not fit.
// Both the first line and the top of each further page lie startMm below the upper edge.
void PrintReportLines(platform::DrawSurface &printer, const PrintWriter &lines, double fontSize, double startMm)
{
    // An inch has 1440 twips and 25.4 mm, which makes about 56.7 twips per mm. A page 11906 twips
    // wide is thus 210 mm wide.
    constexpr double twipsPerMm = 1440.0 / 25.4;
    const double widthMm = printer.deviceWidth() * printer.twipsPerPixel() / twipsPerMm;
    const double heightMm = printer.deviceHeight() * printer.twipsPerPixel() / twipsPerMm;
    // From here on positions and text heights are in millimetres, so they can be compared with
    // heightMm and startMm. Scale and font must both be set before the first height is measured.
    printer.scale(0, 0, widthMm, heightMm);
    printer.font = platform::SurfaceFont{"Courier", fontSize, false, false};
    printer.currentX = 0;
    printer.currentY = startMm;
    const std::string text = lines.text();
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find("\r\n", from);
        // Text after the last line break is still printed as a line. Text that ends with a line
        // break gives no extra empty line, because the loop stops once the start reaches the end.
        if (to == std::string::npos)
            to = text.size();
        const std::string line = text.substr(from, to - from);
        // An empty line is measured as a blank so that it has the height of a text line in the
        // page test.
        const double h = std::abs(printer.textHeight(line.empty() ? " " : line));
        // On a page 297 mm high, a line of 4.2 mm at position 293 would end at 297.2 and moves to
        // the next page. The second test keeps a line that is higher than the page from pushing
        // out an empty page first.
        if (printer.currentY + h > heightMm && printer.currentY > startMm) {
            printer.newPage();
            printer.currentY = startMm;
        }
        printer.currentX = 0;
        printer.print(line, true);
        from = to + 2;
    }
}

// Collects the complete text in memory before touching the printer, so an abandoned summary prints
// nothing. Only SummaryAbandoned is handled here, and other exceptions reach the caller. A crack
// growth report starts 30 mm from the top, the others 20 mm.
void PrintSummary(model::ProgramState &s, platform::DrawSurface &printer, const SummaryValues &values,
                  const SifTableAppender &sifTable)
{
    PrintWriter lines;
    try {
        BuildSummary(s, lines, SummaryMedium::Printer, values, sifTable);
    } catch (const SummaryAbandoned &) {
        return;
    }
    PrintReportLines(printer, lines, 10, s.analysisOptions.target == AnalysisTarget::CrackGrowth ? 30 : 20);
}

// Returns true only when the file has been committed. Abandoning is silent, while any other
// standard exception is shown in a message box; both return false. The commit must stay after
// BuildSummary, because the replacement of the old file depends on it.
bool WriteSummaryFile(model::ProgramState &s, const std::string &path, const SummaryValues &values,
                      const SifTableAppender &sifTable)
{
    try {
        PrintWriter file(path, PrintWriter::Mode::ReplaceOnCommit);
        BuildSummary(s, file, SummaryMedium::File, values, sifTable);
        file.commit();
        // Comes after the commit, so the warning about characters that could not be written
        // concerns a file that is already in place and does not change the result.
        platform::warnLostCharacters(file, "Print Summary");
        return true;
    } catch (const SummaryAbandoned &) {
        // This handler stands before the general one so that abandoning does not bring up the
        // error message.
        return false; // the old file, if any, stays as it was
    } catch (const std::exception &e) {
        platform::messageBox("Can't write the summary to " + path + ":\r" +
                             platform::errorTextWithoutPath(e, path), platform::Buttons::OK,
                             platform::Icon::Error, "Print Summary");
        return false;
    }
}

} // namespace zemlo::reports
