/*
 * Resolves library functions lazily in two stages: a binding loads its library on the first
 * address request, and the class keeps each resolved pointer. Later calls return the kept pointer
 * without another lookup.
 */
#include "engine/libraries.h"

#include <utility>

namespace zemlo::engine {

namespace {
// Indexed by the SifExport value, so the order must follow the enumerators. The strings are the
// lookup keys themselves, so their spelling must match the exports.
constexpr std::array<const char *, SifExportCount> kExportNames{
    "CenThrgh",  "Embeded", "ExtAxial",   "CornCrackOutPlane", "CornCrackInPlane", "IntCircSem",  "IntAxSem",
    "EdgeCrack", "DblEdgeCrack", "ExtAxSem", "IntCircumf",     "ExtCircSem",       "DblIntAxial", "SemEllPlate"};
}

const char *exportName(SifExport solution) { return kExportNames[static_cast<int>(solution)]; }

void *Libraries::Binding::address(const char *exportName)
{
    // If loading throws, the optional stays empty and the next request tries again.
    if (!library)
        library.emplace(byPath ? platform::SharedLibrary::fromPath(name) : platform::SharedLibrary(name));
    return library->symbol(exportName);
}

Libraries::Libraries() : Libraries(Binding("zemlosif"), Binding("kalvet")) {}

Libraries::Libraries(Binding sif, Binding kalvet) : zemlosif_(std::move(sif)), kalvet_(std::move(kalvet)) {}

Libraries Libraries::fromPaths(std::string zemlosifPath, std::string kalvetPath)
{
    return Libraries(Binding(std::move(zemlosifPath), true), Binding(std::move(kalvetPath), true));
}

KalvetCreateFunction Libraries::createKalvet()
{
    if (!kalvetCreate_)
        kalvetCreate_ = reinterpret_cast<KalvetCreateFunction>(kalvet_.address(kCreateKalvetExport));
    return kalvetCreate_;
}

KalvetDestroyFunction Libraries::destroyKalvet()
{
    if (!kalvetDestroy_)
        kalvetDestroy_ = reinterpret_cast<KalvetDestroyFunction>(kalvet_.address(kDestroyKalvetExport));
    return kalvetDestroy_;
}

KalvetStepFunction Libraries::residualSif()
{
    // A pointer set by substituteResidualSif is not null, so it is returned here and kalvet is not
    // loaded for it.
    if (!kalvetStep_)
        kalvetStep_ = reinterpret_cast<KalvetStepFunction>(kalvet_.address(kResidualSifExport));
    return kalvetStep_;
}

} // namespace zemlo::engine
