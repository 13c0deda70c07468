#pragma once
// Run-time binding of the two stress intensity factor libraries. A library is
// loaded from the program's folder on the first call of one of its functions
// and stays loaded while the binding lives; each export is looked up on its own
// first call and kept. A missing library or export is a RuntimeError naming the
// file (LibraryNotFound / ExportNotFound).
#include "platform/files/sharedlib.h"
#include "kalvet/kalvet.h"
#include "zemlosif/zemlosif.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace zemlo::engine {

// The crack-geometry solutions of zemlosif, by export name.
enum class SifExport : int {
    CenThrgh,
    Embeded,
    ExtAxial,
    CornCrackOutPlane,
    CornCrackInPlane,
    IntCircSem,
    IntAxSem,
    EdgeCrack,
    DblEdgeCrack,
    ExtAxSem,
    IntCircumf,
    ExtCircSem,
    DblIntAxial,
    SemEllPlate,
};
inline constexpr int SifExportCount = 14;

// The export name of a solution ("SemEllPlate", ...).
const char *exportName(SifExport solution);
// True for the four semi-elliptical cylinder solutions, which take the
// coefficient set as a last argument (SifSetFunction).
inline bool takesCoefficientSet(SifExport solution)
{
    return solution == SifExport::IntCircSem || solution == SifExport::IntAxSem || solution == SifExport::ExtAxSem ||
           solution == SifExport::ExtCircSem;
}

// The three flat exports of kalvet.
using KalvetCreateFunction = ::CreateKalvetFunction;
using KalvetDestroyFunction = ::DestroyKalvetFunction;
using KalvetStepFunction = ::ResidualSifFunction;

class Libraries {
public:
    // Binds "zemlosif" and "kalvet" from the program's folder.
    Libraries();
    // Binds the two libraries at explicit full paths.
    static Libraries fromPaths(std::string zemlosifPath, std::string kalvetPath);

    Libraries(Libraries &&) noexcept = default;
    Libraries &operator=(Libraries &&) noexcept = default;

    // The solution's function; the library is loaded on first use.
    SifFunction sif(SifExport solution) { return reinterpret_cast<SifFunction>(sifAddress(solution)); }
    SifSetFunction sifSet(SifExport solution) { return reinterpret_cast<SifSetFunction>(sifAddress(solution)); }

    KalvetCreateFunction createKalvet();
    KalvetDestroyFunction destroyKalvet();
    KalvetStepFunction residualSif();

    // Puts a function in place of an export without loading the library, so
    // that the dispatch can be followed with a solution of known behaviour.
    void substitute(SifExport solution, void *function) { sifCache_[index(solution)] = function; }
    void substituteResidualSif(KalvetStepFunction function) { kalvetStep_ = function; }

private:
    struct Binding {
        explicit Binding(std::string n, bool path = false) : name(std::move(n)), byPath(path) {}
        std::string name; // base name, or a full path when byPath
        bool byPath = false;
        std::optional<platform::SharedLibrary> library;
        void *address(const char *exportName);
    };
    Libraries(Binding sif, Binding kalvet);
    static int index(SifExport s) { return static_cast<int>(s); }
    void *sifAddress(SifExport solution)
    {
        void *&p = sifCache_[index(solution)];
        if (!p)
            p = zemlosif_.address(exportName(solution));
        return p;
    }

    Binding zemlosif_;
    Binding kalvet_;
    std::array<void *, SifExportCount> sifCache_{};
    KalvetCreateFunction kalvetCreate_ = nullptr;
    KalvetDestroyFunction kalvetDestroy_ = nullptr;
    KalvetStepFunction kalvetStep_ = nullptr;
};

} // namespace zemlo::engine
