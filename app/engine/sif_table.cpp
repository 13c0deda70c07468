#include "engine/sif_table.h"

#include "engine/sif.h"
#include "platform/errors.h"
#include "platform/host.h"
#include "platform/numeric.h"
#include "platform/numtext.h"
#include "platform/textfile.h"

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
    static const std::string none;
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : none;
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
    out.print(s.loadQuantity.reportWord);
    out.print(" ");
    out.print(s.units.stressLabelBracketed);
    out.print(" =");
    out.print(s.crackLoading.sref);
    out.endLine();
}

// Removes the a-K file unless the table was completed.
class RemoveUnlessDone {
public:
    explicit RemoveUnlessDone(std::string path) : path_(std::move(path)) {}
    ~RemoveUnlessDone()
    {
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

SifTableStatus ComputeSifVersusCrack(EngineContext &ctx)
{
    ProgramState &s = ctx.state;
    Crack &crack = s.crack;
    const Geometry &g = s.geometry;
    AKTable &table = s.akTable;

    platform::processEvents();
    crack.sizeFactor = 1.0f;
    if (g.componentClass == GeometryClass::StandardSpecimen)
        s.loadQuantity.reportWord = "LOAD";
    else
        s.loadQuantity.reportWord = s.loadQuantity.name == "Strain " ? "STRAIN" : "STRESS";

    const double ai = s.nominal.initialCrack;
    const double af = crack.finalDepth;
    const float da = crack.step;
    if (!(da > 0.0f) || !std::isfinite(da))
        throw RuntimeError(ErrorCode::InvalidArgument, "The crack size step of the a-K table must be above 0.");

    const std::string path = s.dataPaths.workFolder + SifVersusCrackFileName;
    RemoveUnlessDone cleanup(path);
    std::optional<PrintWriter> out;
    auto writeFailed = [&] {
        out.reset(); // drops the unfinished file
        ::unlink(path.c_str());
        if (s.uiState.beepOnError == 1)
            platform::beep();
        platform::messageBox("Sorry, can't write the data to file... ", platform::Buttons::OK,
                             platform::Icon::Information, "  a-K Results");
        return SifTableStatus::WriteFailed;
    };

    try {
        out.emplace(path);
        writeHeader(*out, s);
    } catch (const RuntimeError &) {
        return writeFailed();
    }

    table = AKTable{};
    crack.aspect = crack.initialAspect;
    s.resultsView.rowCount = platform::toInt32((af - ai) / da);
    const bool twoPoints = SifTableHasTwoPoints(g);
    const bool residual = s.analysisOptions.residualStress != EffectOption::Neglect;
    const bool residualAbsolute = s.residualStress.valueMode == TableMode::Absolute;
    const bool loadingAsComputed =
        s.crackLoading.valueMode == TableMode::Absolute && s.crackLoading.sifMethod == SifMethod::WeightFunction;

    for (crack.depth = ai; crack.depth <= af + da / 2.0; crack.depth += da) {
        if (crack.depth > af)
            crack.depth = af;
        const double depth = crack.depth;
        crack.halfLength = crack.initialAspect > 0.0 ? depth / crack.initialAspect : 1e8;

        double resKA, kA, resKC, kC, fA, fC;
        ComputeSif(ctx, depth, resKA, kA, resKC, kC, fA, fC);
        const double z =
            platform::roundSingle(1.0 + 0.5 * s.analysisOptions.jxModel * std::sqrt(s.materialData.blockSize / depth));
        const double unitKA = kA * g.loadScale * z;
        const double unitKC = kC * z;
        double resA = 0.0;
        double resC = 0.0;
        if (residual) {
            const double scale = residualAbsolute ? 1.0 : static_cast<double>(s.residualStress.sref);
            resA = scale * resKA * z;
            resC = scale * resKC * z;
        }
        const double sref = s.crackLoading.sref;
        const float totalA = platform::toSingle(loadingAsComputed ? resA + unitKA : sref * unitKA + resA);
        const float totalC = platform::toSingle(loadingAsComputed ? resC + unitKC : sref * unitKC + resC);

        const float singleFA = static_cast<float>(fA);
        const float singleFC = static_cast<float>(fC);
        table.fMax = std::max({table.fMax, singleFA, singleFC});
        table.fMin = std::min({table.fMin, singleFA, singleFC});
        table.kMax = std::max({table.kMax, totalA, totalC});
        table.kMin = std::min({table.kMin, totalA, totalC});

        try {
            out->print(depth);
            out->print(totalA);
            out->print(fA);
            if (twoPoints) {
                out->print(totalC);
                out->print(fC);
            }
            out->endLine();
        } catch (const RuntimeError &) {
            return writeFailed();
        }
    }
    crack.depth -= da;

    try {
        out->commit();
    } catch (const RuntimeError &) {
        return writeFailed();
    }
    cleanup.done();
    return SifTableStatus::Written;
}

bool SifTableHasTwoPoints(const model::Geometry &g)
{
    return (g.componentClass == GeometryClass::Plate &&
            (g.crackCase == CrackCase::SemiElliptical || g.crackCase == CrackCase::Corner)) ||
           g.ellipticalCrack == 1;
}

namespace {

RuntimeError tableError(ErrorCode code, const std::string &path, int line, const std::string &what)
{
    return RuntimeError(code, path + ", line " + std::to_string(line) + ": " + what);
}

} // namespace

SifTableReader::SifTableReader(const std::string &path, bool twoPoints) : path_(path), twoPoints_(twoPoints)
{
    text_ = platform::readFileText(path); // FileNotFound and the like name the path
    // The header: the title as a list write, then four text items, each on
    // its own line, read with list input.
    platform::ListReader in(text_);
    for (std::size_t i = 0; i < header_.size(); ++i) {
        if (in.eof())
            throw tableError(ErrorCode::InputPastEndOfFile, path_, line_ + 1, "the file ends within its header");
        header_[i] = in.inputText();
        ++line_;
    }
    // Where the rows start: after the fifth header line.
    std::size_t pos = 0;
    for (int lines = 0; lines < 5 && pos < text_.size(); ++lines) {
        const std::size_t end = text_.find_first_of("\r\n", pos);
        if (end == std::string::npos) {
            pos = text_.size();
            break;
        }
        pos = end + ((text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') ? 2 : 1);
    }
    pos_ = pos;
}

bool SifTableReader::next(SifTableRow &row)
{
    const std::size_t n = text_.size();
    // Only blank lines left: the table is over.
    std::size_t probe = pos_;
    while (probe < n && (text_[probe] == ' ' || text_[probe] == '\t' || text_[probe] == '\r' || text_[probe] == '\n'))
        ++probe;
    if (probe >= n) {
        pos_ = n;
        return false;
    }
    std::size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string::npos)
        end = n;
    const std::string_view lineText(text_.data() + pos_, end - pos_);
    pos_ = end < n ? end + ((text_[end] == '\r' && end + 1 < n && text_[end + 1] == '\n') ? 2 : 1) : n;
    ++line_;

    float values[5] = {};
    int count = 0;
    const int wanted = twoPoints_ ? 5 : 3;
    std::size_t i = 0;
    while (i < lineText.size()) {
        while (i < lineText.size() && (lineText[i] == ' ' || lineText[i] == '\t'))
            ++i;
        if (i >= lineText.size())
            break;
        std::size_t j = i;
        while (j < lineText.size() && lineText[j] != ' ' && lineText[j] != '\t')
            ++j;
        double v = 0.0;
        const std::string_view item = lineText.substr(i, j - i);
        if (!platform::parseNumber(item, v))
            throw tableError(ErrorCode::TypeMismatch, path_, line_, "\"" + std::string(item) + "\" is not a number");
        if (count < wanted)
            values[count] = platform::toSingle(v);
        ++count;
        i = j;
    }
    if (count != wanted)
        throw tableError(ErrorCode::BadFileFormat, path_, line_,
                         std::to_string(count) + " numbers where a row holds " + std::to_string(wanted));
    row.a = values[0];
    row.kA = values[1];
    row.fA = values[2];
    row.kC = twoPoints_ ? values[3] : 0.0f;
    row.fC = twoPoints_ ? values[4] : 0.0f;
    return true;
}

SifTableFile ReadSifVersusCrack(const std::string &path, bool twoPoints)
{
    SifTableReader reader(path, twoPoints);
    SifTableFile file;
    file.header = reader.header();
    SifTableRow row;
    while (reader.next(row))
        file.rows.push_back(row);
    return file;
}

} // namespace zemlo::engine
