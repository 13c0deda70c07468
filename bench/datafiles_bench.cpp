// The data files at their largest: the full material database (20 batches
// of 6 sets of 4 segments) written and read, and the largest history file
// (1000 points) read. Target: each within 50 ms.
#include "loading/databasefile.h"
#include "material/databasefile.h"
#include "platform/files/host.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

using namespace zemlo;

namespace {

// Makes the folder in the system's temporary directory and returns its path. The name joins `what`
// and the process id, so benchmarks of one process and runs side by side don't share files. Each
// caller removes its folder at the end.
std::string scratchFolder(const char *what)
{
    auto dir = std::filesystem::temp_directory_path() /
               ("zemlo-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Fills the state in memory only; nothing is written here. Batches, sets and segments count from
// 1, so element 0 of each array keeps its default.
std::unique_ptr<model::ProgramState> fullDatabase(const std::string &folder)
{
    auto state = std::make_unique<model::ProgramState>();
    state->dataPaths.currentFolder = folder;
    state->dataPaths.folder[model::DataKind::Material] = folder;
    state->materialDbState.fileKnown = 1;
    state->materialDbState.batchCount = 20;
    auto &db = state->materialDatabase;
    for (int b = 1; b <= 20; ++b) {
        db.batchDescription[b] = "Batch " + std::to_string(b);
        db.setCount[b] = 6;
        for (int s = 1; s <= 6; ++s) {
            db.setName[b][s] = "Set " + std::to_string(s) + " of batch " + std::to_string(b);
            db.stressRatio[b][s] = 0.1f * s;
            db.kc[b][s] = 95.5f + b;
            db.law[b][s] = 3;
            db.segmentCount[b][s] = 4;
            for (int k = 1; k <= 4; ++k) {
                // Rises with the segment: 12.25, 22.25, 32.25 and 42.25 for k = 1 to 4.
                db.kthKtr[b][s][k] = 2.25f + 10.0f * k;
                db.n[b][s][k] = 3.125f + 0.1f * k;
                db.c[b][s][k] = 6.9e-12 * (1.0 + 0.0123456789 * k);
                db.gammaP[b][s][k] = 0.45f;
            }
            db.reference[b][s] = "Description & Reference: generated for the benchmark";
            db.cyclicCoefficient[b][s] = 1234.5f;
            db.cyclicExponent[b][s] = 0.2f;
            db.youngsModulus[b][s] = 210000;
            db.cyclicYieldStress[b][s] = 355;
            db.poissonRatio[b][s] = 0.3f;
            db.blockSize[b][s] = 0.003f;
        }
    }
    return state;
}

void MaterialDatabaseWrite(benchmark::State &bench)
{
    platform::ScriptedHost host;
    // Declared after the host, so it is destroyed before the host it refers to.
    platform::HostScope scope(host);
    const std::string folder = scratchFolder("matw");
    auto state = fullDatabase(folder);
    for (auto _ : bench)
        benchmark::DoNotOptimize(material::WriteMaterialDatabase(*state));
    // Messages of all iterations gather in the host, so one check after the loop catches a message
    // from any write without adding to the time.
    if (!host.messages.empty())
        bench.SkipWithError(host.messages.front().text.c_str());
    // Reached after an error too, since SkipWithError does not leave the function.
    std::filesystem::remove_all(folder);
}
BENCHMARK(MaterialDatabaseWrite)->Unit(benchmark::kMillisecond);

void MaterialDatabaseRead(benchmark::State &bench)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    const std::string folder = scratchFolder("matr");
    // Written once before the timed loop, under the same host: a message from this write also
    // fails the check at the end.
    material::WriteMaterialDatabase(*fullDatabase(folder));
    auto state = std::make_unique<model::ProgramState>();
    state->dataPaths.currentFolder = folder;
    for (auto _ : bench)
        benchmark::DoNotOptimize(material::ReadMaterialDatabase(*state));
    // The batch count is never set in this state by the benchmark, so 20 has to come from the
    // read.
    if (!host.messages.empty() || state->materialDbState.batchCount != 20)
        bench.SkipWithError("the database did not read back");
    std::filesystem::remove_all(folder);
}
BENCHMARK(MaterialDatabaseRead)->Unit(benchmark::kMillisecond);

void StressHistoryRead(benchmark::State &bench)
{
    // The largest history the program accepts (1000 points), read by the
    // program's own reader.
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    const std::string folder = scratchFolder("hist");
    const int count = 1000;
    {
        // Binary mode keeps each "\r\n" as written on every platform.
        std::ofstream out(folder + "/zemhs.1", std::ios::binary);
        out << "Benchmark history\r\n " << count << "  60 \r\n";
        // Odd points are 123.4 and even ones -56.7, with a line break after every eighth point:
        // 1000 points give 125 lines.
        for (int i = 1; i <= count; ++i)
            out << (i % 2 ? " 123.4 " : "-56.7 ") << (i % 8 == 0 ? "\r\n" : " ");
    }
    auto state = std::make_unique<model::ProgramState>();
    state->dataPaths.folder[model::DataKind::Loading] = folder;
    // Index 1 here matches the batch passed to the reader and the file's suffix.
    state->loadingDatabase.historyPointCount[1] = count;
    for (auto _ : bench) {
        loading::ReadStressHistory(*state, 1);
        benchmark::DoNotOptimize(state->loadingDbState.historyBuffer.data());
    }
    if (state->loadingDbState.pointsRead != count || !host.messages.empty())
        bench.SkipWithError("the history did not read whole");
    std::filesystem::remove_all(folder);
}
BENCHMARK(StressHistoryRead)->Unit(benchmark::kMicrosecond);

} // namespace
