// The SIF versus crack table of a 10 000-row "kvera.res": read and listed
// (rows built, no window), and read and appended to a summary text file.
#include "reports/sif_table.h"
#include "reports/summary.h"

#include "platform/files/host.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace zemlo;

namespace {

struct Table {
    std::string folder;
    model::ProgramState s;
    platform::ScriptedHost host;
    Table()
    {
        // The process id keeps simultaneous runs apart. The closing slash is needed because file
        // names are appended to folder directly.
        folder = (std::filesystem::temp_directory_path() / ("zemlo-kvera-bench-" + std::to_string(::getpid())))
                     .string() +
                 "/";
        std::filesystem::create_directories(folder);
        // The stream stays open until the constructor returns, and only then is the file sure to
        // be complete; a read placed inside the constructor could miss the last rows.
        std::ofstream out(folder + "kvera.res", std::ios::binary);
        out << "\"Job\"\r\nPLATE\r\nSEMI-ELLIPTICAL CRACK \r\n\"CRACK LOADING: Linear\"\r\nSTRESS [MPa] = 50 \r\n";
        for (int i = 0; i < 10000; ++i)
            out << " " << 0.5 + 0.001 * i << "  " << 10 + 0.01 * i << "  " << 0.7 + 1e-5 * i << "  " << 8 + 0.01 * i
                << "  0.6 \r\n";
        s.dataPaths.workFolder = folder;
        // Just beyond the last row, whose first column is 0.5 + 0.001 * 9999 = 10.499.
        s.crack.finalDepth = 10.5;
        s.analysisOptions.target = model::AnalysisTarget::KaDiagram;
    }
    // Removes the whole folder, and so the summary file written there too.
    ~Table() { std::filesystem::remove_all(folder); }
};

Table &table()
{
    // One table serves both benchmarks, so its file is written once, at the first call.
    static Table t;
    return t;
}

void BM_SifTableListed(benchmark::State &state)
{
    Table &t = table();
    platform::HostScope scope(t.host);
    for (auto _ : state) {
        // Starts empty in each iteration, so growing the vector is part of the measured time.
        std::vector<engine::SifTableRow> rows;
        reports::ReadSifTable(t.s, rows);
        const auto list = reports::SifListRows(t.s, rows);
        benchmark::DoNotOptimize(list.rows.size());
    }
}
BENCHMARK(BM_SifTableListed)->Unit(benchmark::kMillisecond);

void BM_SifTableAppendedToSummaryFile(benchmark::State &state)
{
    Table &t = table();
    platform::HostScope scope(t.host);
    // The loop does not delete this file, so later iterations meet the one left by earlier ones.
    const std::string path = t.folder + "summary.txt";
    for (auto _ : state)
        reports::WriteSummaryFile(t.s, path, {"12-14-2026", ""}, reports::SifTableSection);
}
BENCHMARK(BM_SifTableAppendedToSummaryFile)->Unit(benchmark::kMillisecond);

} // namespace
