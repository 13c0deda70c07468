#include "commands/jobopen.h"

#include "shell/job_support.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "model/offered_options.h"
#include "shell/jobfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zemlo;
using namespace zemlo::shell;
using namespace zemlo::commands;
using namespace zemlo::shell::test;
using model::ProgramState;
namespace fs = std::filesystem;

namespace {

class JobOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "zemlo-jobopen-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        startFolder = fs::current_path();
    }
    void TearDown() override
    {
        fs::current_path(startFolder);
        fs::remove_all(dir);
    }
    std::string save(const ProgramState &s, const std::string &name = "job.prs")
    {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(saveJobFile(s, path));
        return path;
    }
    std::string saveText(const std::string &text, const std::string &name = "job.prs")
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    platform::ScriptedHost host;
    platform::HostScope scope{host};
    fs::path dir;
    fs::path startFolder;
};

// Records what the open asks of the windows, in order.
struct JobOpenRecorder {
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::string>> captions;
    JobOpenView view()
    {
        JobOpenView v;
        v.setCaption = [this](const std::string &c, const std::string &t) { captions.emplace_back(c, t); };
        v.drawLoading = [this](ProgramState &) { calls.push_back("draw loading"); };
        v.drawCrackLoading = [this](ProgramState &) { calls.push_back("draw crack loading"); };
        v.selectGeometryButton = [this](ProgramState &, GeometryButtons b, int index) {
            calls.push_back("button " + std::to_string(static_cast<int>(b)) + " " + std::to_string(index));
        };
        v.drawGeometry = [this](ProgramState &) { calls.push_back("draw geometry"); };
        v.setUnitCheckMarks = [this](std::int16_t system) { calls.push_back("units " + std::to_string(system)); };
        v.checkInputData = [this](ProgramState &) { calls.push_back("check input"); };
        v.applyAnalysisOptions = [this](ProgramState &) { calls.push_back("apply options"); };
        return v;
    }
    std::string caption(const std::string &control) const
    {
        for (const auto &c : captions)
            if (c.first == control)
                return c.second;
        return "?";
    }
};

// What the open changes by rule in a job read back.
ProgramState expectedAfterOpen(ProgramState a, const std::string &folder)
{
    if (a.geometry.crackCase == 6)
        a.geometry.crackCase = 1;
    if (a.loadingData.source == 2)
        a.analysisOptions.loadingKind = 3;
    a.dataPaths.folder[1] = a.dataPaths.folder[2] = folder;
    if (a.crackLoading.kind != 2)
        a.dataPaths.crackLoadingFolder = folder;
    if (a.analysisOptions.residualStress != 2)
        a.dataPaths.residualStressFolder = folder;
    if (a.analysisOptions.residualStress == 2)
        a.tableEditor.display = 3;
    if (a.geometry.cylinderSide == 2)
        a.geometryNames.cylinderCrackUpper[2] = "AXIAL";
    a.geometry.ellipticalCrack =
        model::EllipticalCrackFlag(a.geometry.componentClass, a.geometry.crackCase, a.geometry.cylinderCase);
    return a;
}

} // namespace

// A saved job of every class reopens to the same records, apart from what
// the open changes by rule; the units follow the saved length factor.
TEST_F(JobOpen, SavedJobReopensToTheSameRecords)
{
    for (std::int16_t cls = 1; cls <= 5; ++cls)
        for (bool probabilistic : {false, true}) {
            SCOPED_TRACE("class " + std::to_string(cls) + (probabilistic ? " probabilistic" : " deterministic"));
            const ProgramState a = sampleJob(cls, probabilistic);
            const std::string path = save(a);
            ProgramState b = otherState();
            JobOpenRecorder rec;
            ASSERT_TRUE(openJobFile(b, path, rec.view()));
            ProgramState expected = expectedAfterOpen(a, dir.string());
            // The loading quantity follows the units of the open.
            expected.loadQuantity = b.loadQuantity;
            ProgramState got = b;
            got.loadQuantity.toStress = printed(b.loadQuantity.toStress);
            got.loadQuantity.displayFactor = printed(b.loadQuantity.displayFactor);
            expectSameJob(expected, got);
            EXPECT_EQ(b.units.system, model::UnitSystem::US);
            // The format of the unit switch: a crack of 0.002 mm shows as
            // the 0.000079 in kept, not as 0.0001.
            EXPECT_EQ(b.units.lengthFormat, "###0.0#####");
            EXPECT_EQ(platform::formatNumber(0.002 * b.units.lengthFactor, b.units.lengthFormat), "0.000079");
            EXPECT_EQ(b.geometry.width, printed(a.dimensions.width[cls]));
            EXPECT_EQ(b.crack.initialDepth, a.nominal.initialCrack);
            EXPECT_EQ(b.runMaterial.c, a.nominal.c);
            EXPECT_EQ(b.daDnSegments.gamma[3], 0.65f);
            EXPECT_TRUE(host.messages.empty());
        }
}

TEST_F(JobOpen, StepsRunInTheirOrder)
{
    ProgramState a = sampleJob(2, true); // welded joint, crack case 2
    JobOpenRecorder rec;
    ProgramState b = otherState();
    ASSERT_TRUE(openJobFile(b, save(a), rec.view()));
    const std::vector<std::string> expected = {
        "draw loading",  "button 0 2", "button 1 1", "button 2 0",    "button 3 0",   "button 4 1",
        "button 5 1",    "button 6 0", "draw geometry", "units 2", "check input", "apply options"};
    EXPECT_EQ(rec.calls, expected);
    EXPECT_EQ(rec.caption("dN_CGlaw(1)"), "of 4");
    EXPECT_EQ(rec.caption("No_simult"), "25000");
    EXPECT_EQ(rec.caption("dN_distr(0)"), "{C}");
    EXPECT_EQ(rec.caption("load_distr(2)"), "{W45}");  // variable 9: Weibull, C.O.V. 0.45
    EXPECT_EQ(rec.caption("Crack_distr(1)"), "{L40}"); // variable 8: log-normal, C.O.V. 0.40
    EXPECT_EQ(b.sampled.stressScale, 1.15f);
}

// The database re-reads come between the sections: the material database is
// read with the job's folder, batch and set before the loading section, and
// the random section read afterwards overrides what the Select wrote.
TEST_F(JobOpen, DatabaseSelectsComeBetweenTheSections)
{
    ProgramState a = sampleJob(1, true);
    a.materialData.source = 1;
    a.loadingData.source = 1;
    const std::string path = save(a);

    std::vector<std::string> calls;
    JobOpenView view;
    view.readMaterialDatabase = [&](ProgramState &s) {
        calls.push_back("read material in " + s.dataPaths.currentFolder);
        EXPECT_EQ(s.materialDbState.selectedBatch, 3);
        EXPECT_EQ(s.materialDbState.selectedSet, 5);
        EXPECT_EQ(s.loadingData.name, "???"); // the loading section is not read yet
        s.materialDbState.batchCount = 4;
        return material::ReadOutcome::Read;
    };
    view.showMaterialBatch = [&](ProgramState &s, std::int16_t batch) {
        calls.push_back("show batch " + std::to_string(batch));
        EXPECT_EQ(s.materialDbState.batch, 3);
    };
    view.selectMaterial = [&](ProgramState &s) {
        calls.push_back("select material");
        s.materialData.name = "from the database";
        s.randomVars.type[1] = 2;
        s.randomVars.cov[1] = 0.99f;
    };
    view.readLoadingDatabase = [&](ProgramState &s) {
        calls.push_back("read loading");
        EXPECT_EQ(s.loadingData.name, "Flight spectrum, wing");
        EXPECT_EQ(s.crackLoading.name, "Linear"); // the crack loading is not read yet
        s.loadingData.batch = 0;                  // as the reader leaves it
        s.loadingDbState.batchCount = 9;
    };
    view.showLoadingRecord = [&](ProgramState &, std::int16_t record) {
        calls.push_back("show record " + std::to_string(record));
    };
    view.selectLoading = [&](ProgramState &s) {
        calls.push_back("select loading");
        s.loadingData.batch = s.loadingDbState.batch;
    };
    ProgramState b = otherState();
    ASSERT_TRUE(openJobFile(b, path, view));
    const std::vector<std::string> expected = {"read material in " + dir.string(), "show batch 3", "select material",
                                               "read loading", "show record 7", "select loading"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(b.materialData.name, "from the database");
    EXPECT_EQ(b.randomVars.type[1], -1); // the job's own definition, read after the Select
    EXPECT_EQ(b.randomVars.cov[1], 0.05f);
    EXPECT_EQ(b.loadingData.batch, 7);
    EXPECT_EQ(b.analysisOptions.loadingKind, 2); // a database spectrum stays a spectrum
    EXPECT_TRUE(host.messages.empty());
}

// With the real readers and a folder that holds no databases: the readers'
// own messages, then the open's, and both sources become Keyboard.
TEST_F(JobOpen, DatabasesThatCannotBeRestored)
{
    ProgramState a = sampleJob(1, false);
    a.materialData.source = 1;
    a.loadingData.source = 1;
    ProgramState b = otherState();
    ASSERT_TRUE(openJobFile(b, save(a)));
    // Each reader's message comes before the open's own.
    ASSERT_EQ(host.messages.size(), 4u);
    EXPECT_EQ(host.messages[0].title, "Material Database");
    EXPECT_EQ(host.messages[1].text, "Can't restore the Fatigue Data");
    EXPECT_EQ(host.messages[2].title, "Loading Database");
    EXPECT_EQ(host.messages[3].text, "Can't restore the Loading Data");
    EXPECT_EQ(host.messages.back().title, " Opening an Existing Job");
    EXPECT_EQ(host.messages.back().icon, platform::Icon::Warning);
    EXPECT_EQ(b.materialData.source, 2);
    EXPECT_EQ(b.loadingData.source, 2);
    EXPECT_EQ(b.analysisOptions.loadingKind, 3);
    EXPECT_EQ(b.materialData.name, a.materialData.name);
    EXPECT_EQ(b.nominal.c, a.nominal.c);
}

// A loading database that its job's batch cannot be taken from (a level of
// more cycles than a count holds) is reported under its own name; the job
// opens with its loading typed in.
TEST_F(JobOpen, DamagedLoadingDatabaseIsReportedUnderItsOwnName)
{
    ProgramState a = sampleJob(1, false);
    a.materialData.source = 2;
    a.loadingData.source = 1;
    a.loadingData.batch = 1;
    std::ofstream(dir / "zemdt.dat", std::ios::binary)
        << " 1 \r\n 30  2  0  0  0 \r\n 100  3E+38  50  90 \r\n 100  50  100  0  0  500 \r\nTwo levels\r\n";
    ProgramState b = otherState();
    ASSERT_TRUE(openJobFile(b, save(a)));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "Overflow\n" + (dir / "zemdt.dat").string());
    EXPECT_EQ(host.messages[0].title, "Loading Database");
    EXPECT_EQ(host.messages[1].text, "Can't restore the Loading Data");
    EXPECT_EQ(b.loadingData.source, 2);
    EXPECT_EQ(b.nominal.c, a.nominal.c);
}

// A database without batches is a report of the open, not an error: its
// message comes without the error beep, even with the sound flag set.
TEST_F(JobOpen, DatabasesWithoutBatchesAreReportedWithoutABeep)
{
    ProgramState a = sampleJob(1, false);
    a.materialData.source = 1;
    a.loadingData.source = 1;
    JobOpenView view;
    view.readMaterialDatabase = [](ProgramState &) { return material::ReadOutcome::Failed; };
    view.readLoadingDatabase = [](ProgramState &) {};
    ProgramState b = otherState();
    b.uiState.beepOnError = 1;
    ASSERT_TRUE(openJobFile(b, save(a), view));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "Can't restore the Fatigue Data");
    EXPECT_EQ(host.messages[1].text, "Can't restore the Loading Data");
    EXPECT_EQ(host.beeps, 0);
}

// The sample material database restores its batch through the real reader.
TEST_F(JobOpen, MaterialDatabaseReadFromTheJobFolder)
{
    fs::copy_file(fs::path(ZEMLO_DATA_DIR) / "zemlo.dat", dir / "zemlo.dat");
    ProgramState a = sampleJob(1, false);
    a.materialData.source = 1;
    a.materialData.dbBatch = 1;
    a.materialData.dbSet = 1;
    ProgramState b = otherState();
    std::int16_t shown = -1;
    JobOpenView view = defaultJobOpenView();
    view.showMaterialBatch = [&](ProgramState &, std::int16_t batch) { shown = batch; };
    ASSERT_TRUE(openJobFile(b, save(a), view));
    EXPECT_GT(b.materialDbState.batchCount, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(b.materialData.source, 1);
    EXPECT_EQ(b.dataPaths.folder[2], dir.string());
}

TEST_F(JobOpen, ConstantLoadingExtremesAndKeyboardLoading)
{
    struct Case {
        std::int16_t definition;
        float range, meanOrMin, max, min;
    };
    const Case cases[] = {{2, 100.0f, 20.0f, 70.0f, -30.0f}, {1, 100.0f, 20.0f, 120.0f, 20.0f}};
    for (const Case &c : cases) {
        ProgramState a = sampleJob(1, false);
        a.loadingData.stressDefinition = c.definition;
        a.loadingData.constantRange = c.range;
        a.loadingData.meanOrMinStress = c.meanOrMin;
        a.analysisOptions.loadingKind = 1; // keyboard loading opens as constant
        ProgramState b = otherState();
        ASSERT_TRUE(openJobFile(b, save(a), {}));
        EXPECT_EQ(b.loadingData.maxStress, c.max);
        EXPECT_EQ(b.loadingData.minStress, c.min);
        EXPECT_EQ(b.analysisOptions.loadingKind, 3);
    }
}

TEST_F(JobOpen, EmbeddedCrackOpensAsTheFirstCrackCase)
{
    ProgramState a = sampleJob(5, false);
    ASSERT_EQ(a.geometry.crackCase, 6);
    JobOpenRecorder rec;
    ProgramState b = otherState();
    ASSERT_TRUE(openJobFile(b, save(a), rec.view()));
    EXPECT_EQ(b.geometry.crackCase, 1);
    EXPECT_EQ(b.displayGeometry.crackCase, 1);
    EXPECT_NE(std::find(rec.calls.begin(), rec.calls.end(), "button 4 0"), rec.calls.end());
    EXPECT_EQ(b.uiState.drawTarget, 1);
}

TEST_F(JobOpen, UnitsOfTheSavedJob)
{
    ProgramState a = sampleJob(1, false);
    a.units.lengthFactor = 1.0f;
    ProgramState b = otherState();
    b.units.lengthFactor = static_cast<float>(1.0 / 25.4); // US shown before the open
    b.units.system = 2;
    b.units.stressLabel = "ksi";
    JobOpenRecorder rec;
    ASSERT_TRUE(openJobFile(b, save(a), rec.view()));
    EXPECT_EQ(b.units.system, 1);
    EXPECT_EQ(b.units.stressLabel, "MPa");
    EXPECT_EQ(b.units.lengthFormat, "####0.0####");
    EXPECT_EQ(b.loadQuantity.label, "MPa");
    EXPECT_EQ(b.tableEditor.coordFactor, 1.0f);
    EXPECT_NE(std::find(rec.calls.begin(), rec.calls.end(), "units 1"), rec.calls.end());

    // Saved in US: the growth constant factor with the job's own exponent.
    a.units.lengthFactor = static_cast<float>(1.0 / 25.4);
    a.nominal.n = 3.0f;
    ASSERT_TRUE(openJobFile(b, save(a), {}));
    EXPECT_EQ(b.units.stressLabel, "ksi");
    EXPECT_NEAR(b.units.growthConstantFactor, 52.2274, 5e-4);
}

// The largest doubles are printed with 15 digits, just above their value;
// the job still reopens with them where no box rules them out (the crack
// limits that the geometry sets), while a number beyond them is refused,
// and so is one a box rules out (C: its box takes 1E-100 to 1E-5; Poisson's
// ratio: 0.5 at most; K': above 1 and held in single precision).
TEST_F(JobOpen, LargestDoublesSaveAndReopen)
{
    const double largest = std::numeric_limits<double>::max();
    ProgramState a = sampleJob(1, false);
    a.crack.maxAspect = largest;
    a.crack.minSize = -largest;
    const std::string path = save(a);
    ProgramState b = otherState();
    JobOpenRecorder rec;
    ASSERT_TRUE(openJobFile(b, path, rec.view())) << (host.messages.empty() ? "" : host.messages[0].text);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(b.crack.maxAspect, largest);
    EXPECT_EQ(b.crack.minSize, -largest);
    for (const auto &[item, set] : std::vector<std::pair<std::string, std::function<void(ProgramState &)>>>{
             {"Crack Growth Constant", [&](ProgramState &s) { s.nominal.c = largest; }},
             {"Poisson's Ratio (v): Sorry, Data Incorrect! (v > 0.5)",
              [&](ProgramState &s) { s.materialData.poissonRatio = largest; }},
             {"Cyclic Strength Coefficient (K'): Sorry, Data Incorrect! (K' < 1)",
              [&](ProgramState &s) { s.materialData.cyclicCoefficientNominal = -largest; }},
             {"Cyclic Strength Coefficient (K')",
              [&](ProgramState &s) { s.materialData.cyclicCoefficientNominal = largest; }}}) {
        SCOPED_TRACE(item);
        ProgramState big = a;
        set(big);
        ProgramState d = otherState();
        EXPECT_FALSE(openJobFile(d, save(big, "big.prs"), rec.view()));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].text.find(item), std::string::npos) << host.messages[0].text;
        host.messages.clear();
    }

    std::string text = writeToText(a);
    const std::size_t at = text.find("1.79769313486232E+308");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 21, "1E+309");
    ProgramState c = otherState();
    const std::string before = writeToText(c);
    EXPECT_FALSE(openJobFile(c, saveText(text, "over.prs"), rec.view()));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find("Overflow"), std::string::npos) << host.messages[0].text;
    EXPECT_EQ(writeToText(c), before);
}

// A plate through crack saved with the elliptical flag set opens as the
// through crack it is: the open commits the flag by the class and case.
TEST_F(JobOpen, EllipticalFlagFollowsTheClassAndCase)
{
    struct Case {
        std::int16_t componentClass, crackCase, cylinderCase, savedFlag, openedFlag;
    };
    for (const Case c : {Case{1, 2, 1, 1, 0}, Case{1, 3, 1, 1, 0}, Case{1, 1, 2, 0, 1}, Case{1, 5, 2, 0, 1},
                         Case{2, 1, 2, 0, 1}, Case{2, 3, 1, 1, 0}, Case{3, 1, 2, 1, 0}, Case{3, 1, 3, 0, 1},
                         Case{4, 1, 1, 1, 0}, Case{5, 6, 2, 0, 1}}) {
        ProgramState a = sampleJob(c.componentClass, false);
        a.geometry.crackCase = c.crackCase;
        a.geometry.cylinderCase = c.cylinderCase;
        a.geometry.ellipticalCrack = c.savedFlag;
        ProgramState b = otherState();
        JobOpenRecorder rec;
        ASSERT_TRUE(openJobFile(b, save(a), rec.view()));
        EXPECT_EQ(b.geometry.ellipticalCrack, c.openedFlag)
            << "class " << c.componentClass << " case " << c.crackCase << " cylinder case " << c.cylinderCase;
    }
}

// A file that cannot be read whole gives one message and changes nothing.
TEST_F(JobOpen, MalformedFilesLeaveTheProblemUnchanged)
{
    const std::string good = writeToText(sampleJob(1, false));
    std::string badCode = good;
    badCode.replace(badCode.find("\r\n 4  2 \r\n"), 10, "\r\n 4  9 \r\n");
    const std::string cases[] = {
        good.substr(0, good.size() / 2),                   // truncated
        good.substr(0, good.find("Geometry")) + "Geometry\r\n 2  1 -3 ", // negative class, then the end
        badCode,                                           // segment shown 9
        "-3 \r\nAnalysis options\r\nx\r\n 1  1  1  two \r\n", // text where a number stands
    };
    ProgramState before = sampleJob(3, true);
    before.uiState.beepOnError = 1;
    const std::string beforeText = writeToText(before);
    for (const std::string &text : cases) {
        host.messages.clear();
        ProgramState s = before;
        JobOpenRecorder rec;
        EXPECT_FALSE(openJobFile(s, saveText(text), rec.view()));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, " Opening an Existing Job");
        EXPECT_NE(host.messages[0].text.find("job.prs"), std::string::npos);
        EXPECT_EQ(writeToText(s), beforeText);
        EXPECT_EQ(s.dataPaths.currentFolder, before.dataPaths.currentFolder);
        EXPECT_TRUE(rec.calls.empty());
    }
    EXPECT_GE(host.beeps, 4);

    host.messages.clear();
    ProgramState s = before;
    EXPECT_FALSE(openJobFile(s, (dir / "none.prs").string(), {}));
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(writeToText(s), beforeText);
}

// Crack sizes and a thickness that the run holds in single precision and
// divides by: a job whose value cannot serve is refused at the open, with
// the file and the item named, before anything of it is applied.
TEST_F(JobOpen, SizesTheRunCannotHoldAreRefused)
{
    struct Case {
        const char *named;
        std::function<void(ProgramState &)> set;
    };
    const Case cases[] = {
        {"Final crack 1E+40", [](ProgramState &s) { s.nominal.finalCrack = 1e40; }},
        {"Initial crack -1E+100", [](ProgramState &s) { s.nominal.initialCrack = -1e100; }},
        {"Initial crack -2", [](ProgramState &s) { s.nominal.initialCrack = -2.0; }},
        {"Initial crack 0", [](ProgramState &s) { s.nominal.initialCrack = 0.0; }},
        {"Thickness 0", [](ProgramState &s) { s.dimensions.thickness[1] = 0.0; }},
    };
    const ProgramState before = otherState();
    const std::string beforeText = writeToText(before);
    for (const Case &c : cases) {
        host.messages.clear();
        ProgramState job = sampleJob(1, false);
        c.set(job);
        const std::string path = save(job, "sizes.prs");
        ProgramState s = before;
        JobOpenRecorder rec;
        EXPECT_FALSE(openJobFile(s, path, rec.view())) << c.named;
        ASSERT_EQ(host.messages.size(), 1u) << c.named;
        EXPECT_NE(host.messages[0].text.find(path), std::string::npos) << host.messages[0].text;
        EXPECT_NE(host.messages[0].text.find(c.named), std::string::npos) << host.messages[0].text;
        EXPECT_EQ(writeToText(s), beforeText) << c.named;
        EXPECT_TRUE(rec.calls.empty()) << c.named;
    }
}

// File > Open of what is no job file to read: a named pipe is refused at
// once rather than freezing the program, a device (endless zeros) and an
// 8 GB file before a byte is read, each named, with nothing changed.
TEST_F(JobOpen, PipesDevicesAndHugeFilesAreRefusedAtOnce)
{
    const std::string fifo = (dir / "pipe.prs").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (dir / "huge.prs").string();
    std::ofstream(huge) << "";
    fs::resize_file(huge, 8ull * 1024 * 1024 * 1024);
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {fifo, "Not a file that can be read (a named pipe)"},
        {"/dev/zero", "Not a file that can be read (a device)"},
        {huge, "File too large for a job file (more than 4 MB)"},
    };
    const ProgramState before = otherState();
    const std::string beforeText = writeToText(before);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        host.messages.clear();
        ProgramState s = before;
        JobOpenRecorder rec;
        auto open = std::async(std::launch::async, [&] { return openJobFile(s, c.path, rec.view()); });
        if (open.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // A pipe is freed by a writer; a read of endless zeros is not.
            std::fprintf(stderr, "File > Open waited on %s\n", c.path.c_str());
            if (c.path != fifo)
                std::_Exit(1);
            const int unblock = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            open.wait();
            ::close(unblock);
            FAIL() << "File > Open waited on " << c.path;
        }
        EXPECT_FALSE(open.get());
        ASSERT_EQ(host.messages.size(), 1u);
        // The path once, then the reason alone.
        EXPECT_EQ(host.messages[0].text,
                  "Sorry, the job file can't be opened:\n" + c.path + "\n" + c.why + "\nThe current data are unchanged.");
        EXPECT_EQ(writeToText(s), beforeText);
        EXPECT_TRUE(rec.calls.empty());
    }
}

// A job that cannot be opened or saved is named once in the message, with
// the reason on the next line.
TEST_F(JobOpen, RefusalsNameThePathOnce)
{
    const std::string missing = (dir / "missing.prs").string();
    ProgramState s = otherState();
    EXPECT_FALSE(openJobFile(s, missing, {}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "Sorry, the job file can't be opened:\n" + missing + "\nFile not found\nThe current data are unchanged.");
    host.messages.clear();

    const std::string folder = (dir / "a folder.prs").string();
    fs::create_directory(folder);
    EXPECT_FALSE(saveJobFile(s, folder));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Sorry, the job can't be saved:\n" + folder + "\nPath/File access error");
}

// A job an editor changed into UTF-8 with a byte-order mark is refused
// naming that cause, and the problem stays as it was. A job whose line ends
// were changed to LF opens to the problem it was saved with, and a job whose
// text holds an LF of its own still opens with it.
TEST_F(JobOpen, AByteOrderMarkIsNamedAsTheCauseAndLfLineEndsOpen)
{
    const ProgramState saved = sampleJob(1, false);
    const std::string good = writeToText(saved);
    std::string lf;
    for (std::size_t i = 0; i < good.size(); ++i)
        if (!(good[i] == '\r' && i + 1 < good.size() && good[i + 1] == '\n'))
            lf += good[i];
    const ProgramState before = otherState();
    const std::string beforeText = writeToText(before);
    {
        SCOPED_TRACE("a byte-order mark");
        host.messages.clear();
        ProgramState s = before;
        const std::string path = saveText("\xEF\xBB\xBF" + good);
        EXPECT_FALSE(openJobFile(s, path, {}));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text,
                  "Sorry, the job file can't be opened:\n" + path +
                      "\nThe file starts with a UTF-8 byte-order mark; a job file starts with its first item"
                      "\nThe current data are unchanged.");
        EXPECT_EQ(writeToText(s), beforeText);
    }
    {
        SCOPED_TRACE("LF line ends");
        ProgramState asSaved = before;
        ASSERT_TRUE(openJobFile(asSaved, saveText(good), {}));
        host.messages.clear();
        ProgramState s = before;
        EXPECT_TRUE(openJobFile(s, saveText(lf), {}));
        EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
        EXPECT_EQ(writeToText(s), writeToText(asSaved));
    }

    SCOPED_TRACE("an LF inside a text");
    ProgramState titled = sampleJob(1, false);
    titled.jobInfo.subject = "Plate\nsecond line";
    const std::string path = save(titled);
    host.messages.clear();
    ProgramState s = before;
    EXPECT_TRUE(openJobFile(s, path, {}));
    EXPECT_EQ(s.jobInfo.subject, "Plate\nsecond line");
}

TEST_F(JobOpen, DialogsOfOpenAndSave)
{
    const ProgramState a = sampleJob(4, false);
    // Cancel changes nothing and writes nothing.
    SaveJob(a);
    ASSERT_EQ(host.saveRequests.size(), 1u);
    EXPECT_EQ(host.saveRequests[0].filter, "Zemlo Job (*.prs)|*.prs");
    EXPECT_EQ(host.saveRequests[0].fileName, "");
    ProgramState b = otherState();
    const std::string beforeText = writeToText(b);
    OpenJob(b);
    ASSERT_EQ(host.openRequests.size(), 1u);
    EXPECT_EQ(host.openRequests[0].filter, "Zemlo Job (*.prs)|*.prs");
    EXPECT_EQ(writeToText(b), beforeText);
    EXPECT_TRUE(fs::is_empty(dir));

    // A name typed without extension is used as it stands.
    host.saveAnswers.push_back((dir / "plain").string());
    SaveJob(a);
    EXPECT_TRUE(fs::exists(dir / "plain"));
    EXPECT_EQ(fs::current_path(), dir); // the dialog left the current folder there

    fs::current_path(startFolder);
    host.openAnswers.push_back((dir / "plain").string());
    OpenJob(b);
    EXPECT_EQ(b.geometry.componentClass, 4);
    EXPECT_EQ(b.loadQuantity.label, "T");
    EXPECT_EQ(host.openRequests[1].folder, startFolder.string());

    // Not while a calculation runs.
    b.uiState.idle = 0;
    OpenJob(b);
    EXPECT_EQ(host.openRequests.size(), 2u);
    EXPECT_EQ(host.beeps, 1);
    // Nor Save: a run (also a paused one) holds its own loading kind and
    // target in the committed options until it ends.
    ProgramState running = a;
    running.uiState.idle = 0;
    host.saveAnswers.push_back((dir / "during_run.prs").string());
    SaveJob(running);
    EXPECT_EQ(host.saveRequests.size(), 2u);
    EXPECT_EQ(host.beeps, 2);
    EXPECT_FALSE(fs::exists(dir / "during_run.prs"));
}

// A job that pairs options the Analysis Options frame never offers opens
// with the nearest pairing it offers, and the open says which; a pairing
// the frame offers, or a target that grows no crack, opens as saved.
TEST_F(JobOpen, OptionsTheFrameNeverOffersAreBroughtToTheNearest)
{
    using model::GrowthMethod;
    using model::LoadingKind;
    using model::LoadingOption;
    const std::string daWithRR = "The job pairs \"da Increment\" with \"Rev. - Rev.\" on \"Spectrum\" loading. Crack "
                                 "increments grow the crack by the equivalent stress of the loading:\nthe job is "
                                 "opened with \"Equiv. Stress\".";
    const std::string rnfOnSpectrum = "The job pairs \"RNF Cycles\" with \"Spectrum\" loading. Rainflow cycles are "
                                      "counted in a history:\nthe job is opened with \"Rev. - Rev.\".";
    struct Case {
        std::int16_t target, kind, option, method, jx;
        std::int16_t option2, method2;
        const char *optionTag, *methodTag;
        std::string message;
    };
    const Case cases[] = {
        {1, LoadingKind::Spectrum, LoadingOption::ReversalToReversal, GrowthMethod::CrackIncrement, 0,
         LoadingOption::EquivalentStress, GrowthMethod::CrackIncrement, "EQ.S", "/da", daWithRR},
        {1, LoadingKind::History, LoadingOption::RainflowCycles, GrowthMethod::CrackIncrement, 0,
         LoadingOption::EquivalentStress, GrowthMethod::CrackIncrement, "EQ.S", "/da",
         "The job pairs \"da Increment\" with \"RNF Cycles\" on \"History\" loading. Crack increments grow the "
         "crack by the equivalent stress of the loading:\nthe job is opened with \"Equiv. Stress\"."},
        {1, LoadingKind::Constant, LoadingOption::RainflowCycles, GrowthMethod::BlockRepetition, 0,
         LoadingOption::ReversalToReversal, GrowthMethod::BlockRepetition, "R-R", "/BLK",
         "The job pairs \"RNF Cycles\" with \"Constant\" loading. Rainflow cycles are counted in a history:\nthe "
         "job is opened with \"Rev. - Rev.\"."},
        {1, LoadingKind::Spectrum, LoadingOption::RainflowCycles, GrowthMethod::CycleByCycle, 0,
         LoadingOption::ReversalToReversal, GrowthMethod::CycleByCycle, "R-R", "/C-C", rnfOnSpectrum},
        {1, LoadingKind::Spectrum, LoadingOption::RainflowCycles, GrowthMethod::CrackIncrement, 0,
         LoadingOption::EquivalentStress, GrowthMethod::CrackIncrement, "EQ.S", "/da",
         rnfOnSpectrum + "\n" + daWithRR},
        {1, LoadingKind::Spectrum, LoadingOption::EquivalentStress, GrowthMethod::CycleByCycle, 0,
         LoadingOption::EquivalentStress, GrowthMethod::CrackIncrement, "EQ.S", "/da",
         "The job pairs \"Equiv. Stress\" with \"Cyc. by Cyc.\". The equivalent stress grows the crack by crack "
         "increments:\nthe job is opened with \"da Increment\"."},
        {1, LoadingKind::History, LoadingOption::EquivalentStress, GrowthMethod::BlockRepetition, 0,
         LoadingOption::EquivalentStress, GrowthMethod::CrackIncrement, "EQ.S", "/da",
         "The job pairs \"Equiv. Stress\" with \"Blk Repet.\". The equivalent stress grows the crack by crack "
         "increments:\nthe job is opened with \"da Increment\"."},
        {1, LoadingKind::Constant, LoadingOption::EquivalentStress, GrowthMethod::CycleByCycle, 0,
         LoadingOption::ReversalToReversal, GrowthMethod::CycleByCycle, "R-R", "/C-C",
         "The job pairs \"Equiv. Stress\" with \"Constant\" loading. A constant loading is its own equivalent "
         "stress:\nthe job is opened with \"Rev. - Rev.\"."},
        {1, LoadingKind::History, LoadingOption::EquivalentStress, GrowthMethod::CycleByCycle, 1,
         LoadingOption::ReversalToReversal, GrowthMethod::CycleByCycle, "R-R", "/C-C/JX",
         "The job pairs JX with \"Equiv. Stress\". JX follows the loading reversal by reversal:\nthe job is opened "
         "with \"Rev. - Rev.\"."},
        // Offered pairings, and a target that grows no crack.
        {1, LoadingKind::Constant, LoadingOption::ReversalToReversal, GrowthMethod::CrackIncrement, 0,
         LoadingOption::ReversalToReversal, GrowthMethod::CrackIncrement, "R-R", "/da", ""},
        {1, LoadingKind::Spectrum, LoadingOption::EquivalentStress, GrowthMethod::CrackIncrement, 0,
         LoadingOption::EquivalentStress, GrowthMethod::CrackIncrement, "EQ.S", "/da", ""},
        {1, LoadingKind::History, LoadingOption::RainflowCycles, GrowthMethod::BlockRepetition, 0,
         LoadingOption::RainflowCycles, GrowthMethod::BlockRepetition, "RNF", "/BLK", ""},
        {1, LoadingKind::History, LoadingOption::RainflowCycles, GrowthMethod::CycleByCycle, 1,
         LoadingOption::RainflowCycles, GrowthMethod::CycleByCycle, "RNF", "/C-C/JX", ""},
        {3, LoadingKind::Spectrum, LoadingOption::ReversalToReversal, GrowthMethod::CrackIncrement, 0,
         LoadingOption::ReversalToReversal, GrowthMethod::CrackIncrement, "R-R", "/da", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.option) + " " + std::to_string(c.method) +
                     " JX " + std::to_string(c.jx) + " target " + std::to_string(c.target));
        ProgramState a = sampleJob(1, false);
        auto &ao = a.analysisOptions;
        ao.target = c.target;
        ao.loadingKind = c.kind;
        ao.loadingOption = c.option;
        ao.growthMethod = c.method;
        ao.jxModel = c.jx;
        model::SetOptionTags(ao);
        // A spectrum or a history comes from the loading database.
        a.loadingData.source = c.kind == LoadingKind::Constant ? model::DataSource::Keyboard
                                                                : model::DataSource::Database;
        JobOpenView view;
        view.readLoadingDatabase = [](ProgramState &s) { s.loadingDbState.batchCount = 1; };
        host.messages.clear();
        ProgramState b = otherState();
        ASSERT_TRUE(openJobFile(b, save(a), view));
        EXPECT_EQ(b.analysisOptions.loadingKind, c.kind);
        EXPECT_EQ(b.analysisOptions.loadingOption, c.option2);
        EXPECT_EQ(b.analysisOptions.growthMethod, c.method2);
        EXPECT_EQ(b.analysisOptions.loadingOptionTag, c.optionTag);
        EXPECT_EQ(b.analysisOptions.growthMethodTag, c.methodTag);
        if (c.message.empty()) {
            EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
        } else {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, c.message);
            EXPECT_EQ(host.messages[0].title, " Opening an Existing Job");
        }
    }
}

// The frame offers the Forman, Walker and two-parameter laws only with the
// mean stress accounted for; a job that pairs one with "Neglect" (written by
// hand or by another build) opens with "Account", whatever the target, and
// says so as it says of every pairing the frame never offers. Paris and
// Custom keep "Neglect".
TEST_F(JobOpen, LawsThatTakeTheRatioOpenWithTheMeanStressAccounted)
{
    using model::EffectOption;
    using model::GrowthLaw;
    struct Case {
        std::int16_t law, target;
        std::int16_t meanStress;
        const char *tag;
        std::string message;
    };
    const auto told = [](const char *law) {
        return std::string("The job pairs the \"") + law +
               "\" law with the mean stress \"Neglect\". The law takes the stress ratio into its own formula:\nthe "
               "job is opened with \"Account\".";
    };
    const Case cases[] = {
        {GrowthLaw::Walker, 1, EffectOption::Account, "MSE(+)", told("Walker")},
        {GrowthLaw::Forman, 1, EffectOption::Account, "MSE(+)", told("Forman")},
        {GrowthLaw::TwoParam, 1, EffectOption::Account, "MSE(+)", told("Two-param")},
        {GrowthLaw::Walker, 2, EffectOption::Account, "MSE(+)", told("Walker")},
        {GrowthLaw::Paris, 1, EffectOption::Neglect, "MSE(-)", ""},
        {GrowthLaw::Custom, 1, EffectOption::Neglect, "MSE(-)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.law) + " target " + std::to_string(c.target));
        ProgramState a = sampleJob(1, false);
        a.analysisOptions.target = c.target;
        a.analysisOptions.law = c.law;
        a.analysisOptions.meanStress = EffectOption::Neglect;
        a.analysisOptions.meanStressTag = "MSE(-)";
        a.materialData.source = model::DataSource::Keyboard;
        JobOpenView view;
        host.messages.clear();
        ProgramState b = otherState();
        ASSERT_TRUE(openJobFile(b, save(a), view));
        EXPECT_EQ(b.analysisOptions.law, c.law);
        EXPECT_EQ(b.analysisOptions.meanStress, c.meanStress);
        EXPECT_EQ(b.analysisOptions.meanStressTag, c.tag);
        if (c.message.empty()) {
            EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
        } else {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, c.message);
            EXPECT_EQ(host.messages[0].title, " Opening an Existing Job");
        }
    }
}

namespace {

// Every value an entry box refuses is refused by the open too, with the
// box's own message and title (which names the item): a job file with the
// toughness 0 or the exponent 0 opened, and its run then ended on a
// division by zero or an overflow naming neither. Nothing of the job is
// applied, so no run can start on it.
TEST_F(JobOpen, ValuesTheBoxesRefuseAreRefusedWithTheBoxesMessage)
{
    struct Case {
        const char *what;
        std::function<void(ProgramState &)> set;
        const char *title;   // the box's title, naming the item
        const char *message; // the box's message, or its distinctive part
    };
    const auto paris = [](ProgramState &s) {
        s.analysisOptions.law = model::GrowthLaw::Paris;
        s.daDnSegments.count = 1;
        s.daDnSegments.shown = 1;
        s.daDnSegments.c[1] = s.nominal.c;
        s.daDnSegments.n[1] = s.nominal.n;
    };
    const auto keyboardLoading = [](ProgramState &s) {
        s.loadingData.source = model::DataSource::Keyboard;
        s.loadingData.blockVolume = 1000;
    };
    const Case cases[] = {
        // material
        {"Kc 0", [&](ProgramState &s) { paris(s), s.nominal.kc = 0; }, "Fracture Toughness", "(Kc <= Kth)"},
        {"Kc below Kth", [&](ProgramState &s) { paris(s), s.nominal.kc = 4; }, "Fracture Toughness", "(Kc <= Kth)"},
        {"n 0", [&](ProgramState &s) { paris(s), s.nominal.n = 0, s.daDnSegments.n[1] = 0; },
         "Crack Growth Exponent", "Sorry, Data Incorrect!"},
        {"n 1 of segment 3", [](ProgramState &s) { s.daDnSegments.n[3] = 1; }, "Crack Growth Exponent",
         "Sorry, Data Incorrect!"},
        {"C 0", [&](ProgramState &s) { paris(s), s.nominal.c = 0, s.daDnSegments.c[1] = 0; },
         "Crack Growth Constant", "Sorry, Data Incorrect!"},
        {"C 1E-3 of segment 2", [](ProgramState &s) { s.daDnSegments.c[2] = 1e-3; }, "Crack Growth Constant",
         "Sorry, Data Incorrect!"},
        {"Kth -1", [&](ProgramState &s) { paris(s), s.nominal.kth = -1; }, "Threshold Value",
         "Sorry, Data Incorrect!"},
        {"R 1 (Paris)", [&](ProgramState &s) { paris(s), s.materialData.stressRatio = 1; }, "Stress Ratio",
         "Sorry, Data Incorrect!"},
        {"gamma 0 (Walker)",
         [&](ProgramState &s) { paris(s), s.analysisOptions.law = model::GrowthLaw::Walker, s.materialData.gamma = 0; },
         "Gamma Parameter", "Sorry, Data Incorrect!"},
        // loading typed in
        {"range 0", [&](ProgramState &s) { keyboardLoading(s), s.loadingData.constantRange = 0; }, "Range",
         "(SS = 0)"},
        {"range -50", [&](ProgramState &s) { keyboardLoading(s), s.loadingData.constantRange = -50; }, "Range",
         "(SS < 0)"},
        {"history scaling factor 0",
         [](ProgramState &s) {
             s.loadingData.source = model::DataSource::Database;
             s.analysisOptions.loadingKind = model::LoadingKind::History;
             s.loadingData.scalingFactor = 0;
         },
         "Scaling Factor (RSF)", "Sorry, Data Incorrect! (|RSF| to big)"},
        // crack loading: the ratios of a linear one, the reference stresses
        {"S1/Sref 50.01", [](ProgramState &s) { s = sampleJob(2, false), s.crackLoading.value[1] = 50.01; },
         "Crack Loading", "Sorry, Data Incorrect!"},
        {"S2/Sref -51", [](ProgramState &s) { s = sampleJob(2, false), s.crackLoading.value[2] = -51; },
         "Crack Loading", "Sorry, Data Incorrect!"},
        {"Sref 0.99", [](ProgramState &s) { s.crackLoading.sref = 0.99f; }, "Crack Loading",
         "Sorry, Data Incorrect!"},
        {"residual Sref 10000", [](ProgramState &s) { s.residualStress.sref = 10000; }, "Crack Loading",
         "Sorry, Data Incorrect!"},
        // crack
        {"initial crack beyond the largest", [](ProgramState &s) { s.nominal.initialCrack = 9.6; }, "Crack Size",
         "(a < "},
        {"aspect ratio 1.5", [](ProgramState &s) { s.nominal.aspectRatio = 1.5; }, "Crack Aspect Ratio",
         "(a/c > 1.0)"},
        // geometry
        {"thickness 0.01", [](ProgramState &s) { s.dimensions.thickness[1] = 0.01; }, "Crack geometry",
         "Sorry, Data Incorrect!"},
        // the cyclic curve; E is the fatigue pane's E too
        {"E 9999", [](ProgramState &s) { s.materialData.youngsModulus = 9999; }, "Young's Modulus (E)",
         "Sorry, Data Incorrect! (E <10000)"},
        {"K' 1", [](ProgramState &s) { s.materialData.cyclicCoefficientNominal = 1; },
         "Cyclic Strength Coefficient (K')", "Sorry, Data Incorrect! (K' < 1)"},
        {"n' 0", [](ProgramState &s) { s.materialData.cyclicExponent = 0; }, "Cyclic Strain Hardening Exponent (n')",
         "Sorry, Data Incorrect! (n' < 0)"},
        {"n' 1.5", [](ProgramState &s) { s.materialData.cyclicExponent = 1.5; },
         "Cyclic Strain Hardening Exponent (n')", "Sorry, Data Incorrect! (n' > 1)"},
        {"v 0.6", [](ProgramState &s) { s.materialData.poissonRatio = 0.6; }, "Poisson's Ratio (v)",
         "Sorry, Data Incorrect! (v > 0.5)"},
        {"r 0.011", [](ProgramState &s) { s.materialData.blockSize = 0.011; }, "Material Length (r)",
         "Sorry, Data Incorrect! (0 < r <= 0.01 mm)"},
        // the weld of a welded joint (t 14.5, W 252), in the boxes of its
        // type: each size on its own (bounds of t or W: see below)
        {"stiffener weld size 0", [](ProgramState &s) { s = sampleJob(2, false), s.weldGeometry.s = 0.0f; },
         "Crack geometry", "Sorry, Data Incorrect!"},
        {"cruciform weld size below 0",
         [](ProgramState &s) { s = sampleJob(2, false), s.geometry.weldType = 6, s.weldGeometry.s = -1.4f; },
         "Crack geometry", "Sorry, Data Incorrect!"},
        {"butt weld angle 90",
         [](ProgramState &s) { s = sampleJob(2, false), s.geometry.weldType = 2, s.weldGeometry.theta = 90; },
         "Crack geometry", "Sorry, Data Incorrect!"},
        {"cover plate weld below 0",
         [](ProgramState &s) {
             s = sampleJob(2, false), s.geometry.weldType = 3, s.weldGeometry.scf[3] = 2.0f;
             s.weldGeometry.coverS = -2.0f;
         },
         "Crack geometry", "Sorry, Data Incorrect!"},
        {"gusset radius above h",
         [](ProgramState &s) {
             s = sampleJob(2, false), s.geometry.weldType = 5, s.weldGeometry.scf[5] = 2.0f;
             s.dimensions.gussetRadius = 56;
         },
         "Crack geometry", "Sorry, Data Incorrect!"},
        {"gusset length 0",
         [](ProgramState &s) {
             s = sampleJob(2, false), s.geometry.weldType = 5, s.weldGeometry.scf[5] = 2.0f;
             s.dimensions.gussetLength = 0;
         },
         "Crack geometry", "Sorry, Data Incorrect!"},
        {"entered Kt 20", [](ProgramState &s) { s = sampleJob(2, false), s.weldGeometry.scf[4] = 20; },
         "Crack geometry", "Sorry, Data Incorrect!"},
        // the random variables of a probabilistic job
        {"C.O.V. 1.5 of the initial crack", [](ProgramState &s) { s = sampleJob(1, true), s.randomVars.cov[7] = 1.5f; },
         "Crack Size, a - Coefficienf of Variation", "C.O.V. out of range (0.01-1.0)."},
        {"Xmin -0.1 of Kc", [](ProgramState &s) { s = sampleJob(1, true), s.randomVars.xMin[3] = -0.1f; },
         "Fracture Toughness, KIc - Truncate Distribution", "Xmin out of range (0.01 - 3.5)."},
        {"Xmin above Xmax of n",
         [](ProgramState &s) { s = sampleJob(1, true), s.randomVars.xMin[2] = 1.6f, s.randomVars.xMax[2] = 1.5f; },
         "Exponent, n - Truncate Distribution", "Xmin greater than Xmax."},
        {"Xmin equal to Xmax of K'",
         [](ProgramState &s) { s = sampleJob(1, true), s.randomVars.xMin[5] = 1.5f, s.randomVars.xMax[5] = 1.5f; },
         "Cyclic Strength Coeff., K' - Truncate Distribution", "Xmin must be smaller than Xmax."},
        {"correlation A -3 of a dependent C", [](ProgramState &s) { s = sampleJob(1, true), s.cnCorrelation.a = -3; },
         "(C - n) Correlation", "Sorry, Data Incorrect!"},
        {"correlation B 0.01 of a dependent C",
         [](ProgramState &s) { s = sampleJob(1, true), s.cnCorrelation.b = 0.01f; }, "(C - n) Correlation",
         "Sorry, Data Incorrect!"},
        // the sample size
        {"sample size 99", [](ProgramState &s) { s.mcsOptions.sampleSize = 99; }, "Number of Simulations",
         "Sorry, Data is Incorrect! (No<100)"},
        {"sample size 10000001", [](ProgramState &s) { s = sampleJob(1, true), s.mcsOptions.sampleSize = 10000001; },
         "Number of Simulations", "Sorry, Data is Incorrect! (No>10000000"},
    };
    const ProgramState before = otherState();
    const std::string beforeText = writeToText(before);
    {
        // The jobs the cases start from open.
        for (const auto &[cls, probabilistic] : {std::pair{1, false}, std::pair{1, true}, std::pair{2, false}}) {
            ProgramState s = before;
            ASSERT_TRUE(openJobFile(s, save(sampleJob(cls, probabilistic), "good.prs"), JobOpenRecorder().view()))
                << (host.messages.empty() ? std::string() : host.messages.back().text);
            host.messages.clear();
        }
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.messages.clear();
        ProgramState job = sampleJob(1, false);
        c.set(job);
        const std::string path = save(job, "refused.prs");
        ProgramState s = before;
        JobOpenRecorder rec;
        EXPECT_FALSE(openJobFile(s, path, rec.view()));
        ASSERT_EQ(host.messages.size(), 1u);
        const std::string &text = host.messages[0].text;
        EXPECT_EQ(host.messages[0].title, " Opening an Existing Job");
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find(c.title), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        EXPECT_NE(text.find("The current data are unchanged."), std::string::npos) << text;
        EXPECT_EQ(writeToText(s), beforeText);
        EXPECT_TRUE(rec.calls.empty());
    }
}

// What stored files rely on opens as before: the sample jobs of the program
// and the jobs of earlier versions kept with the tests (a block volume
// above the box's 1000, 123456 in the sample problems and 1000 in the
// sample jobs, among them) hold no value a box refuses.
TEST_F(JobOpen, StoredJobsStillOpen)
{
    std::vector<fs::path> jobs;
    for (const fs::path &folder : {fs::path(ZEMLO_DATA_DIR), fs::path(ZEMLO_TEST_DATA_DIR) / "shell"})
        for (const auto &entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".prs")
                jobs.push_back(entry.path());
    ASSERT_GE(jobs.size(), 7u);
    for (const fs::path &job : jobs) {
        SCOPED_TRACE(job.string());
        // In a folder of its own, with the databases beside it, as a job is kept.
        const fs::path copy = dir / job.filename();
        fs::copy_file(job, copy, fs::copy_options::overwrite_existing);
        for (const auto &beside : fs::directory_iterator(job.parent_path()))
            if (beside.is_regular_file() && beside.path().extension() != ".prs")
                fs::copy_file(beside.path(), dir / beside.path().filename(), fs::copy_options::overwrite_existing);
        host.messages.clear();
        ProgramState s = otherState();
        EXPECT_TRUE(openJobFile(s, copy.string(), JobOpenRecorder().view()));
        for (const auto &m : host.messages)
            EXPECT_EQ(m.text.find("can't be opened"), std::string::npos) << m.text;
    }
    // The block volume above the box's range opens and stays as saved.
    ProgramState big = sampleJob(1, false);
    ASSERT_EQ(big.loadingData.blockVolume, 123456);
    big.loadingData.source = model::DataSource::Keyboard;
    ProgramState s = otherState();
    host.messages.clear();
    ASSERT_TRUE(openJobFile(s, save(big), JobOpenRecorder().view()));
    EXPECT_EQ(s.loadingData.blockVolume, 123456);
    // Weld sizes beyond bounds set by t or W, as a job holds them once a
    // thinner plate was typed after the weld was sized (the t box does not
    // look at the weld): the program saved it, so it opens.
    ProgramState thinned = sampleJob(2, false);
    thinned.weldGeometry.s = 14.6f; // above t 14.5
    s = otherState();
    host.messages.clear();
    ASSERT_TRUE(openJobFile(s, save(thinned), JobOpenRecorder().view()));
    EXPECT_FLOAT_EQ(s.weldGeometry.s, 14.6f);
    for (const auto &m : host.messages)
        EXPECT_EQ(m.text.find("can't be opened"), std::string::npos) << m.text;
}

} // namespace
