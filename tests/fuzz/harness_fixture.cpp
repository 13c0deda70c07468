// The fuzzing harnesses: one per reader, and a round trip for every file the
// program also writes (read, write, read again, write again: the two written
// files agree).
#include "fuzz/harness.h"

#include "cracktables/tablefile.h"
#include "engine/analysis_pass.h"
#include "engine/sif_table.h"
#include "geometry/sketch.h"
#include "geometry/sketch_recorder.h"
#include "loading/history_diagram.h"
#include "loading/spectrum_diagram.h"
#include "material/dadn_diagram.h"
#include "loading/batch_selection.h"
#include "loading/database_browser.h"
#include "loading/distribution_diagram.h"
#include "loading/databasefile.h"
#include "material/databasefile.h"
#include "materialdb/batch_checks.h"
#include "materialdb/browser.h"
#include "model/state.h"
#include "montecarlo/resultsfile.h"
#include "montecarlo/statistics.h"
#include "platform/drawing/control_view.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/drawing/surface.h"
#include "platform/files/textfile.h"
#include "mainwindow/main_window_model.h"
#include "mainwindow/miscellanea.h"
#include "problem/problem_definition.h"
#include "run/run_control.h"
#include "mainwindow/seams.h"
#include "reports/max_sif.h"
#include "reports/sif_table.h"
#include "results/an_diagram.h"
#include "results/an_list.h"
#include "results/anfile.h"
#include "results/mcs_page.h"
#include "results/quiet_mcs_page_view.h"
#include "results/sif_diagram.h"
#include "shell/jobfile.h"
#include "commands/jobopen.h"
#include "shell/settingsfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace zemlo::fuzz {
namespace {

namespace fs = std::filesystem;
using model::DataKind;
using model::ProgramState;
using platform::RuntimeError;

// One scratch folder for the life of the process; each input overwrites the
// files it needs there. It lies in memory (/dev/shm) where the machine has
// it: every save flushes its file to the disk, and a disk kept busy by other
// work would make a save of a few bytes outlast the fuzzer's time limit.
class Scratch {
public:
    Scratch()
    {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        std::string pattern = (base / "zemlo-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root_ = pattern;
        if (std::getenv("ZEMLO_FUZZ_KEEP") != nullptr)
            std::fprintf(stderr, "scratch files kept in %s\n", root_.c_str());
    }
    // ZEMLO_FUZZ_KEEP set: the folder stays, to look at what a finding wrote.
    ~Scratch()
    {
        if (std::getenv("ZEMLO_FUZZ_KEEP") != nullptr)
            return;
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // A sub-folder, created when first asked for, with a trailing separator.
    std::string folder(const std::string &name) const
    {
        const fs::path p = root_ / name;
        fs::create_directories(p);
        return p.string() + "/";
    }

private:
    fs::path root_;
};

Scratch &scratch()
{
    static Scratch s;
    return s;
}

std::string bytesOf(const std::uint8_t *data, std::size_t size)
{
    return std::string(reinterpret_cast<const char *>(data), size);
}

// The harnesses' own files: a scratch file that cannot be written or read
// (a full temporary folder while other fuzzers run) is an error of the
// harness, named as such, never taken for a reader's fault.
struct ScratchFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out)
        throw ScratchFailure("the harness could not write its scratch file " + path);
    return path;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScratchFailure("the harness could not read its scratch file " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every message box answered by its default button; nothing shown.
struct QuietHost {
    platform::ScriptedHost host;
    platform::HostScope scope{host};
};

// ---------------------------------------------------------------- job file

std::string jobText(const ProgramState &s)
{
    platform::PrintWriter out;
    shell::writeJob(out, s);
    return out.text();
}

// The job open with no database or window behind it: the harness exercises
// the job file alone.
commands::JobOpenView quietView()
{
    commands::JobOpenView view;
    view.readMaterialDatabase = [](ProgramState &s) {
        s.materialDbState.batchCount = 0;
        return material::ReadOutcome::Failed;
    };
    view.readLoadingDatabase = [](ProgramState &s) { s.loadingDbState.batchCount = 0; };
    return view;
}

// The folder of the opened job, with the program's sample databases beside
// it: a job of database material or loading reads them again and selects
// its batch.
std::string jobFolder()
{
    static const std::string folder = [] {
        const std::string f = scratch().folder("job");
        const fs::path data = fs::path(ZEMLO_SOURCE_DIR) / "data";
        for (const char *name : {"zemlo.dat", "zemdt.dat", "zemhs.2", "zemhs.3"}) {
            std::error_code ignored;
            fs::copy_file(data / name, f + name, fs::copy_options::overwrite_existing, ignored);
        }
        return f;
    }();
    return folder;
}

// The open as the window runs it, without the window: the databases read
// and their Selects, then Check/Change Input Data with the Miscellanea
// panel laid out, then the checks and set-up of Calculate. What follows an
// accepted open must not end in an error that no handler takes.
struct CheckedOpen {
    platform::RecordingControlView window;
    mainwindow::MainWindowModel model;
    mainwindow::ProblemSeams seams;
    mainwindow::MiscellaneaPanel panel;
    geometry::testing::RecordingSketchView sketch;

    commands::JobOpenView view()
    {
        commands::JobOpenView v = commands::defaultJobOpenView();
        v.selectLoading = [this](ProgramState &s) { loading::SelectLoadingBatch(s, window, {}); };
        // The panes that the open redraws, on recording surfaces.
        v.drawLoading = [this](ProgramState &s) {
            platform::RecordingSurface pane{600, 400};
            if (s.analysisOptions.loadingKind == model::LoadingKind::History)
                loading::drawStressHistory(s, pane, window, s.loadingData.batch);
            else
                loading::drawLoadingSpectrum(s, pane, window, s.loadingData.batch);
        };
        v.drawGeometry = [this](ProgramState &s) {
            platform::RecordingSurface pane{600, 400};
            geometry::DrawGeometry(pane, s, sketch);
        };
        v.setCaption = [](const std::string &, const std::string &) {};
        v.checkInputData = [this](ProgramState &s) {
            seams.refreshMiscellanea = [this](ProgramState &state) {
                mainwindow::RefreshMiscellanea(state, panel, {});
            };
            problem::ProblemDefinition definition(s, model, seams);
            definition.miscellanea = &panel;
            definition.clickCalculations();
            mainwindow::RefreshMiscellanea(s, panel, {});
            platform::RecordingSurface pane{600, 400};
            material::drawDaDnDiagram(s, pane, window);
        };
        v.applyAnalysisOptions = [this](ProgramState &s) {
            problem::ProblemDefinition definition(s, model, seams);
            definition.miscellanea = &panel;
            definition.ApplyAnalysisOptions();
            run::RunCommandView commands;
            run::SavedLevel saved;
            s.uiState.idle = 1;
            run::PrepareCalculate(s, commands, saved);
        };
        return v;
    }
};

std::string job(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    const std::string path = writeFile(jobFolder() + "fuzz.prs", bytesOf(data, size));
    auto state = std::make_unique<ProgramState>();
    const std::string before = jobText(*state);
    auto open = std::make_unique<CheckedOpen>();
    if (!commands::openJobFile(*state, path, open->view()) && jobText(*state) != before)
        return "a refused job file changed the program's records";
    return {};
}

// A round trip: the fuzzed file is read and written (the first write may
// tidy what a hand-made file holds, such as the edge blanks of a bare text);
// what the program wrote then reads and writes again, twice, and the two
// later files are the same bytes: a file of the program's own reads back
// whole. `readWrite(from, to)` reads a file and writes what it read; it
// returns false when the file was refused.
template <typename ReadWrite>
std::string roundTrip(const std::string &folder, const std::string &fuzzed, const std::string &ending,
                      ReadWrite readWrite, const char *what)
{
    const std::string once = folder + "once" + ending, twice = folder + "twice" + ending,
                      thrice = folder + "thrice" + ending;
    std::error_code ignored;
    for (const std::string &f : {once, twice, thrice})
        fs::remove(f, ignored);
    if (!readWrite(fuzzed, once))
        return {};
    if (!readWrite(once, twice) || !readWrite(twice, thrice))
        return std::string("a ") + what + " written by the program does not read back";
    if (readFile(twice) != readFile(thrice))
        return std::string("a ") + what + " written by the program does not read back to the same one";
    return {};
}

std::string jobRoundTrip(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    const std::string folder = scratch().folder("jobrt");
    const std::string fuzzed = writeFile(folder + "fuzz.prs", bytesOf(data, size));
    return roundTrip(folder, fuzzed, ".prs", [](const std::string &from, const std::string &to) {
        auto state = std::make_unique<ProgramState>();
        return commands::openJobFile(*state, from, quietView()) && commands::saveJobFile(*state, to);
    }, "job file");
}

// ----------------------------------------------------------- settings file

std::string settings(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    auto state = std::make_unique<ProgramState>();
    shell::readSettingsText(bytesOf(data, size), *state);
    if (!std::isfinite(state->units.lengthFactor))
        return "the settings file left a length factor that is not a number";
    if (state->uiState.toolTipMode != 0 && state->uiState.toolTipMode != 1)
        return "the settings file left a tool-tip choice other than shown or hidden";
    return {};
}

// ------------------------------------------------------- material database

// A small database in memory before the read, so that a refusal that
// touches it shows.
void seedMaterialDatabase(ProgramState &s)
{
    auto &db = s.materialDatabase;
    s.materialDbState.batchCount = 1;
    db.batchDescription[1] = "Seed batch";
    db.setCount[1] = 1;
    db.setName[1][1] = "Seed set";
    db.law[1][1] = 0;
    db.segmentCount[1][1] = 1;
    db.n[1][1][1] = 3.0f;
    db.c[1][1][1] = 6.9e-12;
    db.kc[1][1] = 80.0f;
}

// The database as the program writes it (from a copy, into a folder of its own).
std::string writtenDatabase(const ProgramState &s, const std::string &folderName)
{
    auto copy = std::make_unique<ProgramState>(s);
    const std::string folder = scratch().folder(folderName);
    std::error_code ignored;
    fs::remove(folder + "zemlo.dat", ignored);
    copy->dataPaths.currentFolder = folder;
    copy->materialDbState.fileKnown = 0;
    if (material::WriteMaterialDatabase(*copy) != material::WriteOutcome::Written)
        return "<not written>";
    return readFile(folder + "zemlo.dat");
}

std::string countsProblem(const ProgramState &s)
{
    const auto &db = s.materialDatabase;
    const int batches = s.materialDbState.batchCount;
    if (batches < 0 || batches > model::MaterialDatabase::MaxBatches)
        return "the material database holds a batch count beyond its table";
    for (int b = 1; b <= batches; ++b) {
        if (db.setCount[b] < 0 || db.setCount[b] > model::MaterialDatabase::MaxSets)
            return "a batch holds a set count beyond its table";
        for (int k = 1; k <= db.setCount[b]; ++k)
            if (db.segmentCount[b][k] < 0 || db.segmentCount[b][k] > model::MaterialDatabase::MaxSegments)
                return "a set holds a segment count beyond its table";
    }
    return {};
}

// What the browser shows of a database read, batch by batch: the batch,
// each set column marked with its da/dN segments stepped through, both
// views, and Select of each set with the da/dN diagram it draws (on a copy
// of the records, which Select changes).
void browseMaterialDatabase(const ProgramState &read)
{
    auto s = std::make_unique<ProgramState>(read);
    s->layoutScale = {1.0f, 1.0f, 1.0f};
    s->uiState.idle = 1;
    auto window = std::make_unique<mainwindow::MainWindowModel>();
    materialdb::MaterialDbBrowser browser(*window);
    browser.seams().checks = materialdb::batchChecks(browser);
    platform::RecordingControlView panes;
    browser.seams().drawDaDnDiagram = [&panes](ProgramState &st) {
        platform::RecordingSurface pane{600, 400};
        material::drawDaDnDiagram(st, pane, panes);
    };
    browser.resetFrame();
    window->setChecked("chk_Input_Dbase", true);
    window->setChecked("chk_Edit_Dbase", false);
    for (int b = 1; b <= read.materialDbState.batchCount; ++b) {
        s->materialDbState.batch = static_cast<model::int16>(b);
        model::int16 shown = static_cast<model::int16>(b);
        browser.ShowMaterialBatch(*s, shown);
        for (int column = 0; column < model::MaterialDatabase::MaxSets; ++column) {
            model::int16 c = static_cast<model::int16>(column);
            browser.SelectMaterialSetColumn(*s, c);
            for (int step = 0; step < model::MaterialDatabase::MaxSegments + 1; ++step)
                browser.segmentMouseDown(*s, step % 2, 1);
        }
        browser.switchView(*s);
        browser.switchView(*s);
        for (int column = 0; column < model::MaterialDatabase::MaxSets; ++column) {
            auto selecting = std::make_unique<ProgramState>(*s);
            model::int16 c = static_cast<model::int16>(column);
            browser.SelectMaterialSetColumn(*selecting, c);
            window->show("frm_dN");
            selecting->inputState.loadingReady = true;
            browser.select(*selecting);
        }
    }
}

std::string materialDatabase(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    const std::string folder = scratch().folder("mdb");
    writeFile(folder + "zemlo.dat", bytesOf(data, size));
    auto state = std::make_unique<ProgramState>();
    seedMaterialDatabase(*state);
    state->dataPaths.currentFolder = folder;
    const std::string before = writtenDatabase(*state, "mdb-before");
    const auto outcome = material::ReadMaterialDatabase(*state);
    if (outcome == material::ReadOutcome::Failed && writtenDatabase(*state, "mdb-after") != before)
        return "a refused material database changed the database in memory";
    if (std::string problem = countsProblem(*state); !problem.empty())
        return problem;
    browseMaterialDatabase(*state);
    return {};
}

std::string materialDatabaseRoundTrip(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    const std::string folder = scratch().folder("mdbrt");
    const std::string fuzzed = writeFile(folder + "fuzzed.dat", bytesOf(data, size));
    // The database has one name in its folder: each step reads a folder of
    // its own and writes into the next.
    return roundTrip(folder, fuzzed, ".dat", [&](const std::string &from, const std::string &to) {
        const std::string in = scratch().folder("mdbrt-in");
        writeFile(in + "zemlo.dat", readFile(from));
        auto state = std::make_unique<ProgramState>();
        state->dataPaths.currentFolder = in;
        if (material::ReadMaterialDatabase(*state) != material::ReadOutcome::Read)
            return false;
        const std::string written = writtenDatabase(*state, "mdbrt-out");
        if (written == "<not written>")
            return false;
        writeFile(to, written);
        return true;
    }, "material database");
}

// -------------------------------------------- loading database and history

// A history file for batch b of the database read: the points it names
// (within what a history holds) between the batch's extremes, so that Show
// and Select take it; none for a batch without a usable count.
void writeHistoryFor(const ProgramState &s, int b, const std::string &folder)
{
    const std::string path = folder + "zemhs." + std::to_string(b);
    const auto &db = s.loadingDatabase;
    const std::int32_t n = db.historyPointCount[b];
    std::error_code ignored;
    fs::remove(path, ignored);
    if (n < 3 || n > 1000)
        return;
    std::ostringstream out;
    out << "History " << b << "\r\n " << n << "  5 \r\n";
    for (std::int32_t i = 1; i <= n; ++i)
        out << ' ' << (i % 2 == 1 ? db.historyMax[b] : db.historyMin[b]) << ' ';
    out << "\r\n";
    writeFile(path, out.str());
}

// What the browser shows of a database read, batch by batch: the record,
// then Show (the batch's history read, the three previews drawn) and Hide.
// Each preview is also drawn straight from the record with no history
// read: whatever count the database names, a preview ends.
void browseLoadingDatabase(ProgramState &s, const std::string &folder)
{
    platform::RecordingControlView window;
    window.scaleWidth = 12000;
    window.scaleHeight = 9000;
    for (int b = 1; b <= s.loadingDbState.batchCount; ++b) {
        const auto batch = static_cast<model::int16>(b);
        writeHistoryFor(s, b, folder);
        s.loadingDbState.batch = batch;
        loading::ShowLoadingRecord(s, window, batch);
        platform::RecordingSurface history{300, 200}, spectrum{300, 200}, distribution{300, 200};
        loading::PreviewSurfaces pictures{&history, &spectrum, &distribution, loading::drawDistributionPreview};
        loading::ToggleLoadingPreviews(s, window, pictures);
        loading::ToggleLoadingPreviews(s, window, pictures);
        s.loadingDbState.historyBuffer.clear();
        loading::drawHistoryPreview(s, history, batch);
        loading::drawSpectrumPreview(s, spectrum, batch);
        loading::drawDistributionPreview(s, distribution, batch);
    }
}

// The loading pane of a batch taken, as the main window draws it.
void drawLoadingPanes(ProgramState &s)
{
    platform::RecordingControlView window;
    platform::RecordingSurface pane{600, 400};
    const auto b = s.loadingData.batch;
    if (s.analysisOptions.loadingKind == model::LoadingKind::History)
        loading::drawStressHistory(s, pane, window, b);
    else
        loading::drawLoadingSpectrum(s, pane, window, b);
    platform::RecordingSurface distribution{600, 400};
    loading::drawLoadingDistribution(s, distribution, window, b);
}

std::string loadingDatabase(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    const std::string folder = scratch().folder("ldb");
    writeFile(folder + "zemdt.dat", bytesOf(data, size));
    auto state = std::make_unique<ProgramState>();
    state->dataPaths.currentFolder = folder;
    loading::ReadLoadingDatabase(*state);
    const int batches = state->loadingDbState.batchCount;
    if (batches < 0 || batches > 20)
        return "the loading database holds a batch count beyond its table";
    for (int b = 1; b <= batches; ++b)
        if (state->loadingDatabase.levelCount[b] < 0 || state->loadingDatabase.levelCount[b] > 8)
            return "a loading batch holds a level count beyond its table";
    for (int b = 1; b <= batches; ++b)
        if (state->loadingDatabase.historyPointCount[b] < 0 || state->loadingDatabase.historyPointCount[b] > 1000)
            return "a loading batch holds a history point count beyond what a history holds";
    browseLoadingDatabase(*state, folder);
    // Select of every batch read, for each loading kind, then Calculate's
    // check of the loading taken.
    for (const std::int16_t kind :
         {model::LoadingKind::History, model::LoadingKind::Spectrum, model::LoadingKind::Constant}) {
        for (int b = 1; b <= batches; ++b) {
            auto selecting = std::make_unique<ProgramState>(*state);
            selecting->analysisOptions.loadingKind = kind;
            selecting->loadingDbState.batch = static_cast<std::int16_t>(b);
            selecting->uiState.idle = 1;
            platform::RecordingControlView window;
            const model::LoadingData before = selecting->loadingData;
            if (!loading::SelectLoadingBatch(*selecting, window, {})) {
                if (selecting->loadingData.levelCycles != before.levelCycles ||
                    selecting->loadingData.batch != before.batch)
                    return "a refused Select changed the current loading";
                continue;
            }
            drawLoadingPanes(*selecting);
            // The block as Calculate sizes it from the batch taken.
            if (run::RunInputProblem(*selecting).empty())
                engine::SetBlockCycles(*selecting);
        }
    }
    return {};
}

std::string stressHistory(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    const std::string folder = scratch().folder("hist");
    const std::string bytes = bytesOf(data, size);
    writeFile(folder + "zemhs.1", bytes);
    auto state = std::make_unique<ProgramState>();
    state->dataPaths.folder[DataKind::Loading] = folder;
    state->loadingDbState.batchCount = 1;
    // The database expects the count the file claims, so the points are read.
    std::int32_t claimed = 100;
    try {
        platform::ListReader in(bytes);
        in.inputText();
        claimed = in.inputInt32();
    } catch (const RuntimeError &) {
    }
    state->loadingDatabase.historyPointCount[1] = claimed;
    loading::ReadStressHistory(*state, 1);
    // The browser's preview of what was read; after a refusal the batch
    // keeps the count it claimed, with no points behind it.
    platform::RecordingSurface preview{300, 200};
    loading::drawHistoryPreview(*state, preview, 1);
    const auto &dbState = state->loadingDbState;
    if (dbState.pointsRead < 0)
        return "a negative number of history points was read";
    if (dbState.pointsRead > 0 && dbState.historyBuffer.size() != static_cast<std::size_t>(dbState.pointsRead) + 2)
        return "the history buffer does not hold the points read";
    if (dbState.pointsRead == 0 && !dbState.historyBuffer.empty())
        return "a refused history left points in the buffer";
    return {};
}

// ------------------------------------------------- distribution tables

std::string tableProblem(const ProgramState &s)
{
    const int n = s.tableEditor.count;
    if (n < 0 || n > 150)
        return "the table holds a point count beyond its arrays";
    return {};
}

std::string distributionTable(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    const std::string path = writeFile(scratch().folder("tab") + "fuzz.clo", bytesOf(data, size));
    auto state = std::make_unique<ProgramState>();
    cracktables::ReadDistributionTable(*state, path, "Crack Loading");
    return tableProblem(*state);
}

std::string distributionTableRoundTrip(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    const std::string folder = scratch().folder("tabrt");
    const std::string fuzzed = writeFile(folder + "fuzz.clo", bytesOf(data, size));
    return roundTrip(folder, fuzzed, ".clo", [](const std::string &from, const std::string &to) {
        auto state = std::make_unique<ProgramState>();
        cracktables::ReadDistributionTable(*state, from, "Crack Loading");
        return state->tableEditor.count >= 2 &&
               cracktables::WriteDistributionTable(*state, to, model::CrackLoadingDisplay::Linear, "Crack Loading");
    }, "distribution table");
}

// --------------------------------------------------------- result files

// The a-N diagram's windows: fixed sizes, nothing shown.
struct QuietAnView : results::AnDiagramView {
    geometry::testing::RecordingSketchView sketch;
    void matchMainWindow() override {}
    float innerWidth() override { return 10740; }
    float innerHeight() override { return 8000; }
    void place(const std::string &, float, float, float, float) override {}
    void setVisible(const std::string &, bool) override {}
    std::string caption(const std::string &) override { return "Crack Growth"; }
    void setCaption(const std::string &, const std::string &) override {}
    void setDiagramPointer(bool, const std::string &) override {}
    void placePanelLine(int, double, double) override {}
    void enablePrintForm() override {}
    geometry::SketchView &sketchView() override { return sketch; }
};

// The a-N list's window: the list kept, the modal wait returning at once.
struct QuietAnListView : results::AnListView {
    std::vector<std::string> items;
    void setBusy(bool) override {}
    void hideShowWindow() override {}
    void setListColour(int) override {}
    float mainWidth() override { return 12000; }
    float mainHeight() override { return 9000; }
    void place(const std::string &, float, float, float, float) override {}
    float width(const std::string &) override { return 9000; }
    float height(const std::string &) override { return 6000; }
    void setVisible(const std::string &, bool) override {}
    void setCaption(const std::string &, const std::string &) override {}
    void clearList() override { items.clear(); }
    void addListItem(const std::string &text) override { items.push_back(text); }
    void showModal() override {}
    void enablePrintScreen(bool) override {}
    platform::DrawSurface *printer() override { return nullptr; }
    bool printerOk() override { return true; }
};

// The K-a diagrams' window: placed and captioned without a screen.
struct QuietSifView : results::SifDiagramView {
    geometry::testing::RecordingSketchView sketch;
    std::vector<float> form{0, 0, 12000, 9000};
    float mainWidth() override { return 12000; }
    float mainHeight() override { return 9000; }
    void placeForm(float l, float t, float w, float h) override { form = {l, t, w, h}; }
    float formWidth() override { return form[2]; }
    float innerWidth() override { return form[2] - 120; }
    float innerHeight() override { return form[3] - 600; }
    void place(const std::string &, float, float, float, float) override {}
    void setLeft(const std::string &, float) override {}
    void setVisible(const std::string &, bool) override {}
    void setBackColour(const std::string &, int) override {}
    std::string caption(const std::string &) override { return "Component & Crack Geometry"; }
    void setCaption(const std::string &, const std::string &) override {}
    void setGeomPointer(bool, const std::string &) override {}
    void setDefaultPointer() override {}
    void enablePrintForm() override {}
    geometry::SketchView &sketchView() override { return sketch; }
};

// What the views of an a-N file do with it: the diagram with its panel, its
// K-a diagram, the list, the printout and the maximum-SIF report, each on a recording
// surface. Each reports a file it cannot show in a message; none may end
// in an error.
std::string anViews(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    auto state = std::make_unique<ProgramState>();
    state->layoutScale = {1.0f, 1.0f, 1.0f};
    state->runSettings.maxResultRecords = 1000;
    state->resultsView.anFile = writeFile(scratch().folder("an") + "fuzz.pro", bytesOf(data, size));
    platform::RecordingSurface diagram{800, 560}, panel{240, 560}, printer{800, 1100};
    QuietAnView diagramView;
    results::DrawCrackGrowthDiagram(*state, diagram, panel, diagramView);
    QuietSifView sifView;
    results::DrawMaxSifDiagram(*state, diagram, sifView);
    QuietAnListView listView;
    results::ListCrackGrowthResults(*state, 0, listView, "15-12-2026");
    results::PrintCrackGrowthList(*state, printer, "15-12-2026", true);
    reports::PrintMaxSifResults(*state, printer, "15-12-2026");
    results::AnFileContents contents;
    if (reports::ReadMaxSifFile(*state, contents))
        reports::MaxSifListRows(*state, contents);
    return {};
}

std::string anFile(const std::uint8_t *data, std::size_t size)
{
    constexpr std::int32_t kMaxRecords = 1000;
    results::AnFileContents contents;
    try {
        results::readAnText(bytesOf(data, size), kMaxRecords, contents);
    } catch (const RuntimeError &) {
        // A damaged file is an error the views report.
    }
    if (contents.records.size() > static_cast<std::size_t>(kMaxRecords))
        return "the a-N reader kept more records than asked for";
    return anViews(data, size);
}

// The values of a results file as its header names them (N results and the
// nominal result): those that read as numbers, and of them the positive
// ones below 1e30, sorted. Empty when the header cannot be read.
struct ResultValues {
    std::size_t readable = 0;
    std::vector<float> finite;
};

ResultValues resultValues(const std::string &bytes)
{
    ResultValues values;
    platform::ListReader reader(bytes);
    std::int32_t n = 0;
    try {
        n = montecarlo::ReadMcsFileHeader(reader).sampleCount;
    } catch (const RuntimeError &) {
        return values;
    }
    for (std::int64_t i = 0; i <= static_cast<std::int64_t>(n); ++i) {
        try {
            const float v = reader.inputSingle();
            ++values.readable;
            if (v > 0.0f && v < 1e30f)
                values.finite.push_back(v);
        } catch (const RuntimeError &e) {
            if (e.code() == platform::ErrorCode::InputPastEndOfFile)
                break;
        }
    }
    std::sort(values.finite.begin(), values.finite.end());
    return values;
}

// The results file read back as the end of a run reads it (summarised,
// sorted and rewritten): the file keeps every value it held, and a rewrite
// holds the same finite results.
std::string mcsResults(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    const std::string folder = scratch().folder("mcs");
    auto state = std::make_unique<ProgramState>();
    state->dataPaths.workFolder = folder;
    auto &r = state->mcsResults;
    const std::string bytes = bytesOf(data, size);
    r.fileName = writeFile(folder + "zp4pl.res", bytes);
    r.sorted = 0;
    r.sampleCount = 0;
    r.upperCut = 1e30f;
    r.reliability = 0.99;
    r.fitType = 1;
    state->runResult.status = 0;
    montecarlo::ReadMcsResults(*state);
    const std::string after = readFile(r.fileName);
    if (after == bytes)
        return {};
    const ResultValues held = resultValues(bytes);
    const ResultValues kept = resultValues(after);
    if (kept.readable < held.readable)
        return "the results file was rewritten with fewer values than it held";
    // The copy prints each result as a Single in its general form (seven
    // digits): a result may come back to the next Single, no further.
    bool same = kept.finite.size() == held.finite.size();
    for (std::size_t i = 0; same && i < kept.finite.size(); ++i)
        same = std::fabs(static_cast<double>(kept.finite[i]) - held.finite[i]) <= 1e-6 * held.finite[i];
    if (!same)
        return "the results file was rewritten with other finite results than it held";
    if (r.partialRead == 1)
        return "a results file read in part was rewritten";
    return {};
}

// The a-K table ("kvera.res"): the first byte chooses the geometry (rows of
// five numbers for a surface crack, else three); the rest is the file. A
// table read is whole and finite; the table report and summary take it.
std::string sifVersusCrack(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    if (size == 0)
        return {};
    const std::string folder = scratch().folder("kvera");
    writeFile(folder + engine::SifVersusCrackFileName, bytesOf(data + 1, size - 1));
    auto state = std::make_unique<ProgramState>();
    state->dataPaths.workFolder = folder;
    auto &g = state->geometry;
    g.componentClass = model::GeometryClass::Plate;
    g.crackCase = (data[0] & 1) != 0 ? model::CrackCase::SemiElliptical : model::CrackCase::Edge;
    g.ellipticalCrack = (data[0] & 1) != 0 ? 1 : 0;
    std::vector<engine::SifTableRow> rows;
    try {
        rows = engine::ReadSifVersusCrack(folder + engine::SifVersusCrackFileName, g);
    } catch (const RuntimeError &) {
        return {};
    }
    if (rows.empty())
        return "the a-K reader returned a table without rows";
    for (const auto &r : rows)
        if (!std::isfinite(r.a) || !std::isfinite(r.kA) || !std::isfinite(r.fA) || !std::isfinite(r.kC) ||
            !std::isfinite(r.fC))
            return "the a-K reader returned a value that is not finite";
    std::vector<engine::SifTableRow> read;
    if (!reports::ReadSifTable(*state, read))
        return "the a-K table report refused a table its reader took";
    platform::PrintWriter lines;
    reports::PrintSifTable(*state, read, lines);
    reports::AppendSifTableToSummary(*state, read, lines);
    return {};
}

// The Monte Carlo page over a read file: the first byte chooses the target
// and the plot (distribution or reliability), the rest is the file. A file
// the reader takes is drawn whole on recording surfaces; nothing may end in
// an error, and a drawn page leaves the sample as it was read.
std::string mcsPage(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    if (size == 0)
        return {};
    const std::string folder = scratch().folder("mcspage");
    auto state = std::make_unique<ProgramState>();
    state->dataPaths.workFolder = folder;
    state->layoutScale = {1.0f, 1.0f, 1.0f};
    state->analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    state->analysisOptions.target = static_cast<model::int16>(1 + data[0] % 4);
    state->mcsView.plotKind = static_cast<model::int16>((data[0] >> 2) & 1);
    auto &r = state->mcsResults;
    r.fileName = writeFile(folder + "zp4pl.res", bytesOf(data + 1, size - 1));
    r.sorted = 0;
    r.sampleCount = 0;
    r.upperCut = 1e30f;
    r.reliability = 0.99;
    r.fitType = 1 + (data[0] >> 3) % 3;
    state->runResult.status = 0;
    montecarlo::ReadMcsResults(*state);
    if (state->runResult.status < 0)
        return {};
    const std::vector<float> sample = r.sample;
    const model::int32 count = r.sampleCount;
    platform::RecordingSurface diagram{1000, 700}, panel{300, 700};
    results::testing::QuietMcsPageView view;
    results::DrawMcsResults(*state, diagram, panel, view);
    if (r.sampleCount != count || r.sample != sample)
        return "drawing the Monte Carlo page changed the sample it shows";
    return {};
}

// The K-a diagram over the rows of an a-K table: the first byte chooses the
// geometry (five numbers a row for a surface crack, else three) and the
// residual-stress option; the rest is the file. The ranges are those the
// program keeps from the table it wrote: the crack sizes of its first and
// last rows and the extremes of K and F. The diagram of a table the reader
// takes must draw without an error.

std::string sifDiagram(const std::uint8_t *data, std::size_t size)
{
    QuietHost quiet;
    if (size == 0)
        return {};
    const std::string folder = scratch().folder("kadiagram");
    const std::string path = writeFile(folder + engine::SifVersusCrackFileName, bytesOf(data + 1, size - 1));
    auto state = std::make_unique<ProgramState>();
    state->dataPaths.workFolder = folder;
    state->layoutScale = {1.0f, 1.0f, 1.0f};
    auto &g = state->geometry;
    g.componentClass = model::GeometryClass::Plate;
    const bool surface = (data[0] & 1) != 0;
    g.crackCase = surface ? model::CrackCase::SemiElliptical : model::CrackCase::Edge;
    g.ellipticalCrack = surface ? 1 : 0;
    state->analysisOptions.residualStress =
        (data[0] & 2) != 0 ? model::EffectOption::Account : model::EffectOption::Neglect;
    std::vector<engine::SifTableRow> rows;
    try {
        rows = engine::ReadSifVersusCrack(path, g);
    } catch (const RuntimeError &) {
        return {};
    }
    if (rows.empty())
        return {};
    state->nominal.initialCrack = rows.front().a;
    state->crack.finalDepth = rows.back().a;
    auto &t = state->akTable;
    t = {rows.front().kA, rows.front().kA, rows.front().fA, rows.front().fA};
    for (const auto &row : rows)
        for (const auto &[k, f] : {std::pair{row.kA, row.fA}, std::pair{row.kC, row.fC}}) {
            t.kMax = std::max(t.kMax, k);
            t.kMin = std::min(t.kMin, k);
            t.fMax = std::max(t.fMax, f);
            t.fMin = std::min(t.fMin, f);
        }
    platform::RecordingSurface diagram{900, 400};
    QuietSifView view;
    results::DrawSifDiagram(*state, diagram, view);
    return {};
}

// ------------------------------------------------------ the item readers

// Reads items of the kinds the bytes choose, until the end or an error;
// every item read must move the reader on, so a damaged file ends.
template <typename Reader, typename ReadItem>
std::string readAll(Reader &reader, const std::string &bytes, ReadItem readItem)
{
    std::size_t steps = 0;
    try {
        while (!reader.eof()) {
            readItem(reader, bytes.empty() ? 0 : static_cast<unsigned char>(bytes[steps % bytes.size()]));
            if (++steps > bytes.size() + 2)
                return "the reader returns items without reaching the end";
        }
    } catch (const RuntimeError &) {
    }
    return {};
}

std::string listInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes = bytesOf(data, size);
    platform::ListReader reader(bytes);
    return readAll(reader, bytes, [](platform::ListReader &r, unsigned choice) {
        switch (choice % 5) {
        case 0: r.inputNumber(); break;
        case 1: r.inputSingle(); break;
        case 2: r.inputInt16(); break;
        case 3: r.inputText(); break;
        default: r.lineInput(); break;
        }
    });
}

std::string jobItems(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes = bytesOf(data, size);
    platform::JobItemReader reader(bytes);
    return readAll(reader, bytes, [](platform::JobItemReader &r, unsigned choice) {
        switch (choice % 4) {
        case 0: r.readNumber(); break;
        case 1: r.readSingle(); break;
        case 2: r.readInt32(); break;
        default: r.readText(); break;
        }
    });
}

} // namespace

const std::vector<Harness> &harnesses()
{
    static const std::vector<Harness> all = {
        {"job", job},
        {"job_roundtrip", jobRoundTrip},
        {"settings", settings},
        {"materialdb", materialDatabase},
        {"materialdb_roundtrip", materialDatabaseRoundTrip},
        {"loadingdb", loadingDatabase},
        {"history", stressHistory},
        {"table", distributionTable},
        {"table_roundtrip", distributionTableRoundTrip},
        {"anfile", anFile},
        {"sifcrack", sifVersusCrack},
        {"mcsresults", mcsResults},
        {"mcs_page", mcsPage},
        {"sif_diagram", sifDiagram},
        {"listinput", listInput},
        {"jobitem", jobItems},
    };
    return all;
}

const Harness *findHarness(const std::string &name)
{
    for (const Harness &h : harnesses())
        if (name == h.name)
            return &h;
    return nullptr;
}

} // namespace zemlo::fuzz
