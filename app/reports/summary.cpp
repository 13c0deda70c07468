#include "reports/summary.h"

#include "reports/printer_sink.h"

#include "montecarlo/tags.h"
#include "platform/host.h"
#include "platform/numtext.h"
#include "shell/units.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace zemlo::reports {

using namespace zemlo::model;
using platform::formatNumber;
using platform::PrintWriter;

namespace {

template <std::size_t N> const std::string &nameAt(const std::array<std::string, N> &names, int index)
{
    static const std::string none;
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : none;
}

class Summary {
public:
    Summary(ProgramState &s, SummaryKind kind, const SummaryInputs &in, PrintWriter &out)
        : s_(s), file_(kind == SummaryKind::File), in_(in), out_(out)
    {
    }

    void write()
    {
        heading();
        const bool ka = s_.analysisOptions.target == AnalysisTarget::KaDiagram;
        if (!ka || (s_.loadQuantity.name != "Stress " && cls() == GeometryClass::WeldedJoint))
            material(ka);
        out_.endLine();
        loadQuantity();
        if (ka)
            kaLoading();
        else
            loading();
        if (cls() != GeometryClass::WeldedJoint)
            crackLoading();
        if (s_.analysisOptions.residualStress == EffectOption::Account)
            residual();
        specimen();
        if (ka) {
            const SifRows rows = in_.readSifRows ? in_.readSifRows(s_) : SifRows{};
            if (file_)
                AppendSifTableToSummary(s_, rows, out_);
            else
                PrintSifTable(s_, rows, out_);
            return;
        }
        result();
    }

private:
    int cls() const { return s_.geometry.componentClass; }
    bool probabilistic() const { return s_.analysisOptions.analysisKind == AnalysisKind::Probabilistic; }

    std::string tag(int v) const
    {
        if (!probabilistic())
            return "";
        return montecarlo::DistrTag(s_.randomVars.type[static_cast<std::size_t>(v)],
                                    s_.randomVars.cov[static_cast<std::size_t>(v)]);
    }

    // A line that starts at column 15.
    void start(const std::string &text)
    {
        out_.print("");
        out_.nextZone();
        out_.print(text);
    }
    void line(const std::string &text)
    {
        start(text);
        out_.endLine();
    }
    void at(int column, const std::string &text)
    {
        out_.tab(column);
        out_.print(text);
    }
    void end() { out_.endLine(); }

    void heading()
    {
        start(s_.jobInfo.makerLabel);
        at(45, in_.date);
        end();
        end();
        line(std::string(40, '-'));
        out_.print("");
        at(21, "PROGRAM  >>> Z E M L O <<< ");
        end();
        line(std::string(40, '-'));
        end();
        line("SUBJECT:   " + s_.jobInfo.subject);
        end();
    }

    std::string cValues() const
    {
        const Units &u = s_.units;
        if (probabilistic() && s_.randomVars.type[1] < 0)
            return formatNumber(std::pow(10.0, static_cast<double>(s_.cnCorrelation.a) +
                                                    static_cast<double>(s_.cnCorrelation.b) * s_.nominal.n),
                                "0.0##E+##");
        std::string text =
            formatNumber(s_.nominal.c * shell::growthConstantFactor(u, s_.nominal.n), "0.0##E+##");
        if (segmented()) {
            const DaDnSegments &seg = s_.daDnSegments;
            for (int i = 2; i <= seg.count && i <= 4; ++i)
                text += "/" + formatNumber(seg.c[static_cast<std::size_t>(i)] *
                                               shell::growthConstantFactor(u, seg.n[static_cast<std::size_t>(i)]),
                                           "0.0##E+##");
        }
        return text;
    }

    bool segmented() const
    {
        return s_.analysisOptions.law == GrowthLaw::TwoParam || s_.analysisOptions.law == GrowthLaw::Custom;
    }

    void material(bool ka)
    {
        const Units &u = s_.units;
        const MaterialData &m = s_.materialData;
        line("MATERIAL DATA:  " + m.name);
        line(std::string(14, '-'));
        if (s_.analysisOptions.jxModel == 1 ||
            (s_.loadQuantity.name == "Strain " && cls() < GeometryClass::StandardSpecimen))
            line("Modulus of Elasticity " + u.stressLabelBracketed + "   E = " +
                 formatNumber(m.youngsModulus * u.stressFactor, "#######"));
        if (ka)
            return;
        start("Fracture Toughness [" + u.stressLabel + "," + u.rateLengthLabel + "]");
        at(44, "Kc = " + formatNumber(s_.nominal.kc * u.sifFactor, "##0.0# ") + tag(3));
        end();
        line("CRACK GROWTH RATE (" + m.lawName + ")-da/dN [" + u.rateLengthLabel + "/cyc]:");
        const std::string probTail = [&](int v) { return probabilistic() ? " " + tag(v) : std::string(); }(1);
        start("Constant");
        at(45, "C = " + cValues() + probTail);
        end();
        const DaDnSegments &seg = s_.daDnSegments;
        std::string n = formatNumber(s_.nominal.n, "0.0#");
        std::string kth = formatNumber(s_.nominal.kth * u.sifFactor, "##0.0");
        if (segmented())
            for (int i = 2; i <= seg.count && i <= 4; ++i) {
                n += "/" + formatNumber(seg.n[static_cast<std::size_t>(i)], "0.0#");
                kth += "/" + formatNumber(seg.ktr[static_cast<std::size_t>(i)] * u.sifFactor, "##0.0");
            }
        start("Exponent");
        at(45, "n = " + n + (probabilistic() ? " " + tag(2) : ""));
        end();
        start("Threshold SIF (range)");
        at(43, "Kth = " + kth + (probabilistic() ? " " + tag(4) : ""));
        end();
        start("Stress Ratio");
        at(45, "R = " + formatNumber(m.stressRatio, "#0.0#"));
        end();
        if (s_.analysisOptions.law == GrowthLaw::Walker || s_.analysisOptions.law == GrowthLaw::TwoParam) {
            start("Material's Constant");
            at(45, s_.analysisOptions.law == GrowthLaw::Walker ? "Ga= " + formatNumber(m.gamma, "0.0##")
                                                                : "p = " + formatNumber(seg.gamma[1], "0.0##"));
            end();
        }
        if (s_.analysisOptions.jxModel == 0)
            return;
        end();
        line("CYCLIC PROPERTIES:");
        const std::string sy = formatNumber(m.cyclicYieldStress * u.stressFactor, "####.0#");
        const std::string kp =
            formatNumber(m.cyclicCoefficientNominal * static_cast<double>(u.stressFactor), "####.0 ") + tag(5);
        const std::string np = formatNumber(m.cyclicExponent, "0.###");
        const std::string pr = formatNumber(m.poissonRatio, "0.0##");
        const double r = m.blockSize * static_cast<double>(u.lengthFactor);
        if (file_) {
            line("Cyclic Yield Strength " + u.stressLabelBracketed + "  Sy = " + sy);
            line("Cyclic Strength Coeff. " + u.stressLabelBracketed + "  K'= " + kp);
            line("Cyclic Strain Hardening Exp., n'=  " + np);
            line("Material's Constant [" + u.lengthLabel + "]        r =  " + formatNumber(r, "0.0##### "));
            line("Poisson's Ratio               v =   " + pr);
            return;
        }
        start("Cyclic Yield Strength " + u.stressLabelBracketed);
        at(45, "Sy = " + sy);
        end();
        start("Cyclic Strength Coeff. " + u.stressLabelBracketed);
        at(45, "K' = " + kp);
        end();
        start("Cyclic Strain Hardening Exp.");
        at(45, "n' = " + np);
        end();
        start("Material's Constant [" + u.lengthLabel + "]");
        at(45, " r = " + formatNumber(r, "0.0#####"));
        end();
        start("Poisson's Ratio");
        at(45, " v = " + pr);
        end();
    }

    void loadQuantity()
    {
        shell::applyLoadQuantityUnits(s_);
        LoadQuantity &q = s_.loadQuantity;
        if (cls() == GeometryClass::StandardSpecimen) {
            q.reportWord = "LOAD";
            letter_ = "F";
        } else {
            q.reportWord = q.name == "Strain " ? "STRAIN" : "STRESS";
            letter_ = "S";
        }
    }

    void kaLoading()
    {
        const Units &u = s_.units;
        const CrackLoading &cl = s_.crackLoading;
        const bool relative = cl.valueMode == TableMode::Relative;
        start("LOADING DATA:  ");
        bool printed = true;
        if (cls() == GeometryClass::StandardSpecimen || cls() == GeometryClass::EmbeddedCrack)
            out_.print("F = " + formatNumber(cl.sref * u.forceFactor, "###0.0## ") + u.forceLabel);
        else if ((cls() == GeometryClass::Plate || cls() == GeometryClass::Cylinder) && relative)
            out_.print("Sref = " + formatNumber(cl.sref * u.stressFactor, "###0.0## ") + u.stressLabel);
        else if (cls() == GeometryClass::WeldedJoint && relative)
            out_.print("Sref = " + formatNumber(cl.sref * s_.loadQuantity.displayFactor, "###0.0## ") +
                       s_.loadQuantity.label);
        else
            printed = false;
        if (printed)
            end();
        out_.nextZone();
        out_.print(std::string(13, '-'));
        end();
        scalingLine();
    }

    void scalingLine()
    {
        if (!probabilistic())
            return;
        start("Scaling factor");
        at(43, "  k = 1.0 " + tag(9));
        end();
    }

    void loading()
    {
        const LoadingData &ld = s_.loadingData;
        const LoadingDatabase &db = s_.loadingDatabase;
        const int batch = ld.batch >= 0 && ld.batch <= 20 ? ld.batch : 0;
        const int kind = s_.analysisOptions.loadingKind;
        line("LOADING DATA:  " + ld.name + " - " +
             (kind == LoadingKind::History    ? "(HISTORY)"
              : kind == LoadingKind::Spectrum ? "(SPECTRUM)"
                                              : "(CONSTANT)"));
        line(std::string(13, '-'));
        scalingLine();
        if (kind == LoadingKind::History) {
            start("No. of POINTS");
            at(43, "NOP =  " + formatNumber(db.historyPointCount[batch], "#####"));
            end();
        } else if (kind == LoadingKind::Spectrum) {
            start("No. of CYCLES");
            at(43, "  N = " + formatNumber(db.spectrumVolume[batch], "######"));
            end();
            start("No. of LEVELS");
            at(43, " NS = " + formatNumber(db.levelCount[batch], "######"));
            end();
        }
        const LoadQuantity &q = s_.loadQuantity;
        start("Max " + q.reportWord + " " + q.labelBracketed);
        at(41, " " + letter_ + "max = " + formatNumber(ld.maxStress * q.displayFactor, "###0.0##"));
        end();
        start("Min " + q.reportWord + " " + q.labelBracketed);
        at(41, " " + letter_ + "min = " + formatNumber(ld.minStress * q.displayFactor, "###0.0##"));
        end();
        end();
    }

    void crackLoading()
    {
        const Units &u = s_.units;
        const CrackLoading &cl = s_.crackLoading;
        line((cl.sifMethod == SifMethod::KTable ? "K-Table, F(a/W): " : "CRACK LOADING: ") + cl.name);
        if ((cls() != GeometryClass::Plate && cls() != GeometryClass::Cylinder) || cl.kind == CrackLoadingKind::Table)
            return;
        const int last = std::clamp<int>(cl.count, 1, TablePointCapacity - 1);
        auto at30 = [&](const std::string &text) {
            out_.print("");
            out_.nextZone();
            at(30, text);
            end();
        };
        if (cl.valueMode == TableMode::Relative) {
            at30("S1/Sref = " + formatNumber(cl.value[1], "##0.0##"));
            at30("S2/Sref = " + formatNumber(cl.value[static_cast<std::size_t>(last)], "##0.0##"));
        } else {
            const double sf = u.stressFactor;
            at30("S1 = " + formatNumber(cl.value[1] * sf, "###0.0# ") + u.stressLabel);
            at30("S2 = " + formatNumber(cl.value[static_cast<std::size_t>(last)] * sf, "###0.0# ") + u.stressLabel);
            at30("Sref = " + formatNumber(cl.sref * u.stressFactor, "###0.0# ") + u.stressLabel);
        }
    }

    void residual()
    {
        end();
        line("RESID. STRESS: " + s_.residualStress.name);
        if (s_.residualStress.valueMode == TableMode::Relative) {
            out_.print("");
            out_.nextZone();
            at(30, "Sref = " + formatNumber(s_.residualStress.sref * s_.units.stressFactor, "###0.0# ") +
                       s_.units.stressLabel);
            end();
        }
    }

    void specimen()
    {
        const Units &u = s_.units;
        const Geometry &g = s_.geometry;
        const GeometryNames &names = s_.geometryNames;
        const bool us = u.system == UnitSystem::US;
        const double lf = u.lengthFactor;
        end();
        line("SPECIMEN & CRACK DATA:");
        line(std::string(22, '-'));
        std::string geometry = "GEOMETRY:      " + nameAt(names.componentUpper, cls());
        if (cls() == GeometryClass::StandardSpecimen)
            geometry += " - " + nameAt(names.specimenUpper, g.specimenType);
        line(geometry);
        if (cls() == GeometryClass::WeldedJoint)
            line("CRACK CASE:    " + nameAt(names.weldUpper, g.weldType) +
                 (g.weldType == WeldType::Cruciform ? "JOINT - LACK OF PENETRATION" : " - WELD TOE"));
        const auto &t = s_.dimensions.thickness;
        const auto &w = s_.dimensions.width;
        if (cls() == GeometryClass::Cylinder) {
            const char *pattern = us ? "###0.0#" : "####0.0#";
            start("DIMENSIONS:    t [" + u.lengthLabel + "] =");
            out_.spc(2 - u.system);
            out_.print(formatNumber(t[3] * lf, pattern));
            end();
            start("               Ri[" + u.lengthLabel + "] =");
            out_.spc(2 - u.system);
            out_.print(formatNumber(w[3] * lf, pattern));
            end();
        } else if (cls() == GeometryClass::EmbeddedCrack) {
            line("DIMENSIONS:    W & t = inf");
            line("THICKNESS:     t* [" + u.lengthLabel + "] = " + formatNumber(t[5] * lf, file_ ? "####0.0#" : "####0.0#  "));
            line("(t*) scales crack loading");
        } else if (cls() == GeometryClass::Plate && g.ellipticalCrack == 0) {
            line("WIDTH:         W [" + u.lengthLabel + "] = " + formatNumber(w[1] * lf, us ? "####0.0#" : "#####0.0#"));
        } else if (cls() >= 1 && cls() <= 6) {
            line("THICKNESS:     t [" + u.lengthLabel + "] = " +
                 formatNumber(t[static_cast<std::size_t>(cls())] * lf, "####0.0#"));
        }
        // The stress concentration factor belongs to the weld toe of a welded joint only.
        if (cls() == GeometryClass::WeldedJoint && g.weldType >= WeldType::CoverPlate && g.weldType <= WeldType::Gusset) {
            const auto wt = static_cast<std::size_t>(g.weldType);
            line("SCF: " + s_.weldGeometry.scfSource[wt] + "Kt =  " + formatNumber(s_.weldGeometry.scf[wt], "#0.0# ") +
                 tag(6));
        }
        if (cls() > GeometryClass::Cylinder)
            return;
        if (cls() == GeometryClass::Cylinder)
            line("CRACK SHAPE:   " + nameAt(names.cylinderSideUpper, g.cylinderSide) +
                 nameAt(names.cylinderCrackUpper, g.cylinderCase));
        else
            line("CRACK SHAPE:   " + nameAt(names.crackUpper, g.crackCase));
        if (file_ && cls() == GeometryClass::Plate && g.crackCase == CrackCase::Edge && g.cornerPlane == 1) {
            out_.print(nameAt(names.edgeSupportUpper, g.edgeSupport));
            end();
        }
        const bool shaped = cls() == GeometryClass::Cylinder
                                ? g.ellipticalCrack == 1
                                : g.crackCase == CrackCase::SemiElliptical || g.crackCase == CrackCase::Corner;
        if (shaped)
            line("               (" + s_.crack.aspectSymbol + " = " + formatNumber(s_.nominal.aspectRatio, "0.0#") +
                 ") " + tag(8));
    }

    std::string lengthText(double mm) const
    {
        return formatNumber(mm * static_cast<double>(s_.units.lengthFactor), s_.units.lengthFormat);
    }

    void result()
    {
        const Units &u = s_.units;
        const Crack &c = s_.crack;
        const Geometry &g = s_.geometry;
        const RunResult &rr = s_.runResult;
        const int target = s_.analysisOptions.target;
        end();
        if (target == AnalysisTarget::CrackGrowth) {
            line("INITIAL CRACK " + c.sizeWord + "  " + c.sizeSymbol + "i [" + u.lengthLabel +
                 "] = " + lengthText(s_.nominal.initialCrack) + " " + tag(7));
            if (!probabilistic()) {
                double final = c.depth;
                if (g.crackCase == CrackCase::Corner && g.cornerPlane == CornerPlane::InPlane)
                    final = c.depth * c.aspect;
                line("FINAL CRACK " + c.sizeWord + "    " + c.sizeSymbol + "f [" + u.lengthLabel + "] = " +
                     lengthText(final) + rr.endMarker);
                if (cls() == GeometryClass::Plate &&
                    (g.crackCase == CrackCase::SemiElliptical || g.crackCase == CrackCase::Corner ||
                     g.ellipticalCrack == 1))
                    line("               (" + c.aspectSymbol + " = " + formatNumber(c.aspect, "0.0##") + ")");
            }
        } else if (!probabilistic()) {
            const bool tolerable = target == AnalysisTarget::TolerableCrack;
            line((tolerable ? "TOLERABLE CRACK:   " : "CRITICAL CRACK:   ") + c.sizeSymbol + " [" + u.lengthLabel +
                 "] " + rr.limitRelation + " " + lengthText(rr.limitSize) + rr.limitMarker);
            line(std::string(tolerable ? 16 : 15, '-'));
            return;
        }
        resultBlock();
    }

    void resultBlock()
    {
        const Units &u = s_.units;
        const Crack &c = s_.crack;
        const int target = s_.analysisOptions.target;
        end();
        if (target == AnalysisTarget::CrackGrowth) {
            line("FATIGUE LIFE:");
            line(std::string(13, '-'));
        } else if (target == AnalysisTarget::TolerableCrack) {
            line("ALLOWABLE CRACK:");
            line(std::string(16, '-'));
        } else {
            line("CRITICAL CRACK:");
            line(std::string(15, '-'));
        }
        const AnalysisOptions &o = s_.analysisOptions;
        line("ANALYSIS OPTION:  " + s_.materialData.lawName + "/" + o.loadingOptionTag + o.growthMethodTag + "/" +
             o.meanStressTag);
        end();
        const McsResults &mr = s_.mcsResults;
        const int batch = s_.loadingData.batch >= 0 && s_.loadingData.batch <= 20 ? s_.loadingData.batch : 0;
        const float recordTime = s_.loadingDatabase.recordTime[static_cast<std::size_t>(batch)];
        bool lifeLines = true;
        if (probabilistic()) {
            start("Sampling:    n =");
            out_.print(mr.sampleCount);
            end();
            start("Failures:    F =");
            out_.print(mr.finiteCount);
            end();
            start("Suspensions: S =");
            out_.print(mr.sampleCount - mr.finiteCount);
            end();
            line(in_.fitCaption);
            if (target == AnalysisTarget::CriticalCrack)
                line("Fracture Probability:  Pf = " + formatNumber(1.0 - mr.reliability, "0,00#E+##"));
            else
                line("Failure Probability:  Pf = " + formatNumber(1.0 - mr.reliability, "0.00#E+##"));
            // The reference value is a life only for a crack growth run to a
            // final crack; otherwise it is a crack size.
            if (target == AnalysisTarget::CrackGrowth && s_.runSettings.endCriterion == EndCriterion::FinalLife) {
                line("FINAL CRACK " + c.sizeWord + "    " + c.sizeSymbol + "f [" + u.lengthLabel + "] = " +
                     lengthText(mr.referenceLife));
                return;
            }
            if (target == AnalysisTarget::CrackGrowth) {
                auto &life = s_.runResult.life;
                life[1] = mr.referenceLife * static_cast<float>(s_.growthLoop.cyclesPerBlock);
                life[2] = mr.referenceLife;
                life[3] = mr.referenceLife * recordTime / 60.0f;
            }
            lifeLines = target == AnalysisTarget::CrackGrowth;
        }
        const auto &life = s_.runResult.life;
        if (target == AnalysisTarget::CrackGrowth && lifeLines) {
            line("No. of CYCLES:   N = " + formatNumber(life[1], "0.0###0E+##"));
            const int kind = s_.analysisOptions.loadingKind;
            if (kind == LoadingKind::History || kind == LoadingKind::Spectrum) {
                line("No. of BLOCKS:  BL = " + formatNumber(life[2], "0.0###0E+##"));
                if (recordTime > 0.0f)
                    line("No. of HOURS:    T = " + formatNumber(life[3], "0.0###0E+##"));
            }
            return;
        }
        // Tolerable and critical crack sizes (Monte Carlo): the reference crack size.
        const float size = probabilistic() ? mr.referenceLife : life[1];
        const float shownSize = size * u.lengthFactor;
        if (target == AnalysisTarget::TolerableCrack)
            line("INITIAL CRACK:        " + c.sizeSymbol + "i = " + formatNumber(shownSize, "####0.0### ") +
                 u.lengthLabel);
        else if (target == AnalysisTarget::CriticalCrack)
            line("CRITICAL CRACK:       " + c.sizeSymbol + "f = " +
                 formatNumber(shownSize, file_ ? "####0.0### " : "0.0###0E+##") + u.lengthLabel);
    }

    ProgramState &s_;
    bool file_;
    const SummaryInputs &in_;
    PrintWriter &out_;
    std::string letter_ = "S";
};

double millimetres(double twips) { return twips / (1440.0 / 25.4); }

} // namespace

void WriteSummaryLines(ProgramState &state, SummaryKind kind, const SummaryInputs &inputs, PrintWriter &out)
{
    Summary(state, kind, inputs, out).write();
}

// The K-a diagram's rows, read before anything is written; a table that
// cannot be read is shown and stops the summary.
bool withRows(ProgramState &state, const SummaryInputs &inputs, SummaryInputs &ready)
{
    ready = inputs;
    if (state.analysisOptions.target != AnalysisTarget::KaDiagram || !inputs.readSifRows)
        return true;
    try {
        auto rows = std::make_shared<SifRows>(inputs.readSifRows(state));
        ready.readSifRows = [rows](const ProgramState &) { return *rows; };
        return true;
    } catch (const platform::RuntimeError &e) {
        if (state.uiState.beepOnError == 1)
            platform::beep();
        platform::messageBox(e.what(), platform::Buttons::OK, platform::Icon::Error, "  a-K Results");
        return false;
    }
}

bool PrintSummary(ProgramState &state, platform::DrawSurface &printer, const SummaryInputs &inputs)
{
    SummaryInputs ready;
    if (!withRows(state, inputs, ready))
        return false;
    PrintWriter lines;
    WriteSummaryLines(state, SummaryKind::Printer, ready, lines);
    printer.scale(0.0, 0.0, millimetres(printer.deviceWidth() * printer.twipsPerPixel()),
                  millimetres(printer.deviceHeight() * printer.twipsPerPixel()));
    const double start = state.analysisOptions.target == AnalysisTarget::CrackGrowth ? 30.0 : 20.0;
    PrintTextLines(printer, lines.text(), platform::SurfaceFont{"Courier", 10.0, false, false}, start);
    printer.endDoc();
    return true;
}

bool WriteSummaryFile(ProgramState &state, const std::string &path, const SummaryInputs &inputs)
{
    SummaryInputs ready;
    if (!withRows(state, inputs, ready))
        return false;
    try {
        PrintWriter out(path);
        WriteSummaryLines(state, SummaryKind::File, ready, out);
        out.commit();
        return true;
    } catch (const platform::RuntimeError &e) {
        if (state.uiState.beepOnError == 1)
            platform::beep();
        platform::messageBox(platform::fileErrorText(e.code(), path), platform::Buttons::OK, platform::Icon::Error,
                             "  Print Summary");
        return false;
    }
}

} // namespace zemlo::reports
