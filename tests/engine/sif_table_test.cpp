#include "engine/sif_table.h"
#include "support/program_pi.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/files/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>
#include <string>
#include <vector>

using namespace zemlo;
using namespace zemlo::model;
using engine::SifTableStatus;
namespace fs = std::filesystem;

namespace {

using zemlo::testing::kPi;

std::string fileBytes(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder for the a-K file of one test.
struct WorkFolder {
    fs::path path;
    explicit WorkFolder(const std::string &name)
    {
        path = fs::path(::testing::TempDir()) / ("zemlo_aktable_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~WorkFolder() { fs::remove_all(path); }
    fs::path file() const { return path / "kvera.res"; }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(path))
            names.push_back(e.path().filename().string());
        return names;
    }
};

// An edge crack in a plate 100 mm wide with a constant geometry factor 1.12
// from a K-table, at the reference stress 50 MPa.
struct AkTable {
    ProgramState state;
    engine::EngineContext ctx{state, engine::Libraries::fromPaths("/nonexistent/zemlosif.so",
                                                                  "/nonexistent/kalvet.so")};
    platform::ScriptedHost host;
    platform::HostScope scope{host};
    WorkFolder folder;

    explicit AkTable(const std::string &name) : folder(name)
    {
        state.dataPaths.workFolder = folder.path.string() + "/";
        state.jobInfo.subject = "Edge crack, test";
        Geometry &g = state.geometry;
        g.componentClass = GeometryClass::Plate;
        g.crackCase = CrackCase::Edge;
        g.edgeSupport = EdgeSupport::FrontConstrained;
        g.cornerPlane = 1;
        g.ellipticalCrack = 0;
        g.width = 100.0;
        CrackLoading &cl = state.crackLoading;
        cl.sifMethod = SifMethod::KTable;
        cl.name = "K-table";
        cl.coordinateMode = TableMode::Relative;
        cl.valueMode = TableMode::Relative;
        cl.x[0] = 0.0;
        cl.x[1] = 0.0;
        cl.x[2] = 1.0;
        cl.value[0] = cl.value[1] = cl.value[2] = 1.12;
        cl.count = 2;
        cl.sref = 50.0f;
        state.crack.initialAspect = 1.0;
        state.nominal.initialCrack = 1.0;
        state.crack.finalDepth = 1.9;
        state.crack.step = 0.25f;
    }
    SifTableStatus run() { return engine::ComputeSifVersusCrack(ctx); }
    // A butt weld with a toe crack of the case, loaded by the loading pane.
    void buttWeld(int16 crackCase)
    {
        Geometry &g = state.geometry;
        g.componentClass = GeometryClass::WeldedJoint;
        g.weldType = WeldType::ButtWeld;
        g.crackCase = crackCase;
        g.ellipticalCrack = crackCase == CrackCase::SemiElliptical ? 1 : 0;
        state.sampled.kt = 1.0f;
        state.crackLoading = CrackLoading{};
    }
};

// The rows of an a-K file read back by value after its five header texts.
struct ReadBack {
    std::vector<std::string> header;
    std::vector<std::vector<double>> rows;
};
ReadBack readBack(const fs::path &file, int columns)
{
    ReadBack r;
    platform::ListReader in = platform::ListReader::openFile(file.string());
    for (int i = 0; i < 5; ++i)
        r.header.push_back(in.inputText());
    while (!in.eof()) {
        std::vector<double> row;
        for (int i = 0; i < columns; ++i)
            row.push_back(in.inputNumber());
        r.rows.push_back(row);
    }
    return r;
}

} // namespace

// A crack-loading name with a comma is one header text, read back whole, and
// the rows stay in place.
TEST(ComputeSifVersusCrack, CrackLoadingNameWithACommaStaysOneText)
{
    AkTable fx("comma");
    fx.state.crackLoading.name = "K-table, weld toe";
    ASSERT_EQ(fx.run(), SifTableStatus::Written);
    const ReadBack r = readBack(fx.folder.file(), 3);
    EXPECT_EQ(r.header[3], "CRACK LOADING: K-table, weld toe");
    EXPECT_EQ(r.header[4], "STRESS [MPa] = 50");
    ASSERT_EQ(r.rows.size(), 5u);
    EXPECT_DOUBLE_EQ(r.rows[0][0], 1.0);
}

TEST(ComputeSifVersusCrack, WritesTheFileByteForByte)
{
    // K = 50 MPa * 1.12 * sqrt(pi a); the fifth size, 2.0, lies within half a
    // step beyond the final crack and is cut to 1.9.
    AkTable fx("bytes");
    ASSERT_EQ(fx.run(), SifTableStatus::Written);
    EXPECT_EQ(fileBytes(fx.folder.file()),
              "\"Edge crack, test\"\r\n"
              "PLATE\r\n"
              "EDGE CRACK - FRONT EDGE CONSTRAINED\r\n"
              "CRACK LOADING: K-table\r\n"
              "STRESS [MPa] = 50 \r\n"
              " 1  3.138795  1.12000000476837 \r\n"
              " 1.25  3.509279  1.12000000476837 \r\n"
              " 1.5  3.844223  1.12000000476837 \r\n"
              " 1.75  4.152236  1.12000000476837 \r\n"
              " 1.9  4.32653  1.12000000476837 \r\n");
    EXPECT_EQ(fx.state.resultsView.rowCount, 4); // 3.6 rounded
    EXPECT_DOUBLE_EQ(fx.state.crack.depth, 1.9);
    EXPECT_EQ(fx.state.loadQuantity.reportWord, "STRESS");
    EXPECT_FLOAT_EQ(fx.state.akTable.kMax, 4.32653f);
    EXPECT_EQ(fx.state.akTable.kMin, 0.0f);
    EXPECT_EQ(fx.state.akTable.fMax, 1.12f);
    EXPECT_EQ(fx.state.akTable.fMin, 0.0f);
    EXPECT_TRUE(fx.host.messages.empty());
    EXPECT_EQ(fx.folder.entries(), std::vector<std::string>{"kvera.res"});
}

TEST(ComputeSifVersusCrack, StepThatDoesNotDivideTheRangeStopsBeforeTheFinalCrack)
{
    AkTable fx("step03");
    fx.state.crack.finalDepth = 2.0;
    fx.state.crack.step = 0.3f;
    fx.state.loadQuantity.name = "Strain ";
    ASSERT_EQ(fx.run(), SifTableStatus::Written);
    const ReadBack r = readBack(fx.folder.file(), 3);
    EXPECT_EQ(r.header[0], "Edge crack, test");
    // A plate's K-a load is the crack loading's reference stress, whatever
    // quantity the loading pane uses.
    EXPECT_EQ(r.header[4], "STRESS [MPa] = 50");
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0][0], 1.0);
    EXPECT_NEAR(r.rows[3][0], 1.9, 1e-7);
    for (const auto &row : r.rows)
        EXPECT_NEAR(row[1], 50.0 * 1.12 * std::sqrt(kPi * row[0] / 1000.0), 5e-6 * row[1]) << row[0];
}

namespace {

// Stand-in surface crack solution: at A, K = v sqrt(pi a) and F = v; at C
// half of both, with v the first value of the table it is given.
void surfaceStandIn(ZEMLOSIF_ARGS)
{
    (void)aspect, (void)dim1, (void)dim2, (void)positions, (void)pointCount, (void)relative;
    const double v = stresses[0];
    *kA += v * std::sqrt(kPi * a / 1000.0);
    *kC += 0.5 * v * std::sqrt(kPi * a / 1000.0);
    *fA = v;
    *fC = 0.5 * v;
}

} // namespace

TEST(ComputeSifVersusCrack, TotalsByTableModesAndTheZoneFactor)
{
    // One row at a = 4 mm of a semi-elliptical plate crack; crack loading of
    // value 1, residual stress of value -2; root = sqrt(pi a).
    const double root = std::sqrt(kPi * 0.004);
    const double zone = 1.0 + 0.5 * std::sqrt(0.003 / 4.0);
    struct Case {
        const char *name;
        int16 loadingMode, residualOption, residualMode, jx;
        double kA, fA; // K at C is half of the crack loading's part plus half of the residual part
    };
    const Case cases[] = {
        {"relative loading", TableMode::Relative, EffectOption::Neglect, 0, 0, 50 * root, 1.0},
        {"absolute loading as computed", TableMode::Absolute, EffectOption::Neglect, 0, 0, root, 1.0},
        {"absolute residual", TableMode::Relative, EffectOption::Account, TableMode::Absolute, 0, (50 - 2) * root, -2.0},
        {"relative residual at 100 MPa", TableMode::Relative, EffectOption::Account, TableMode::Relative, 0,
         (50 - 200) * root, -2.0},
        {"zone factor", TableMode::Relative, EffectOption::Neglect, 0, 1, 50 * root * zone, 1.0},
    };
    for (const Case &c : cases) {
        AkTable fx("modes");
        ProgramState &s = fx.state;
        s.geometry.crackCase = CrackCase::SemiElliptical;
        s.geometry.ellipticalCrack = 1;
        s.crackLoading = CrackLoading{};
        s.crackLoading.valueMode = c.loadingMode;
        s.crackLoading.sref = 50.0f;
        s.residualStress.count = 2;
        s.residualStress.x[2] = 1.0;
        s.residualStress.value[1] = -2.0;
        s.residualStress.valueMode = c.residualMode;
        s.residualStress.sref = 100.0f;
        s.analysisOptions.residualStress = c.residualOption;
        s.analysisOptions.jxModel = c.jx;
        s.materialData.blockSize = 0.003;
        s.nominal.initialCrack = 4.0;
        s.crack.finalDepth = 4.0;
        fx.ctx.libraries.substitute(engine::SifExport::SemEllPlate, reinterpret_cast<void *>(&surfaceStandIn));

        ASSERT_EQ(fx.run(), SifTableStatus::Written) << c.name;
        const ReadBack r = readBack(fx.folder.file(), 5);
        ASSERT_EQ(r.rows.size(), 1u) << c.name;
        const std::vector<double> &row = r.rows[0];
        EXPECT_EQ(row[0], 4.0) << c.name;
        EXPECT_NEAR(row[1], c.kA, 2e-6 * std::fabs(c.kA)) << c.name;
        EXPECT_NEAR(row[3], c.kA / 2, 2e-6 * std::fabs(c.kA)) << c.name;
        EXPECT_EQ(row[2], c.fA) << c.name;
        EXPECT_EQ(row[4], c.fA / 2) << c.name;
        // The extremes start from 0 on both sides.
        EXPECT_NEAR(s.akTable.kMax, std::max({0.0, row[1], row[3]}), 1e-6 * std::fabs(c.kA)) << c.name;
        EXPECT_NEAR(s.akTable.kMin, std::min({0.0, row[1], row[3]}), 1e-6 * std::fabs(c.kA)) << c.name;
        EXPECT_NEAR(s.akTable.fMax, std::max({0.0, row[2], row[4]}), 1e-6 * std::fabs(c.kA)) << c.name;
        EXPECT_NEAR(s.akTable.fMin, std::min({0.0, row[2], row[4]}), 1e-6 * std::fabs(c.kA)) << c.name;
    }
}

TEST(ComputeSifVersusCrack, WeldedJointHeaderAndRows)
{
    AkTable fx("weld");
    ProgramState &s = fx.state;
    fx.buttWeld(CrackCase::SemiElliptical);
    s.nominal.initialCrack = 1.0;
    s.crack.finalDepth = 2.0;
    s.crack.step = 0.5f;
    ASSERT_EQ(fx.run(), SifTableStatus::Written);
    const ReadBack r = readBack(fx.folder.file(), 5);
    EXPECT_EQ(r.header, (std::vector<std::string>{"Edge crack, test", "WELDED  JOINT", "BUTT WELD",
                                                  "SEMI-ELLIPTICAL CRACK", "STRESS [MPa] = 50"}));
    ASSERT_EQ(r.rows.size(), 3u);
    for (const auto &row : r.rows) {
        EXPECT_GT(row[1], 0.0);
        EXPECT_EQ(row[3], 0.0);
        EXPECT_EQ(row[4], 0.0);
    }
}

TEST(ComputeSifVersusCrack, FailedWriteShowsItsMessageAndLeavesNoFile)
{
    // The folder does not exist.
    {
        AkTable fx("nofolder");
        fx.state.dataPaths.workFolder = (fx.folder.path / "missing").string() + "/";
        EXPECT_EQ(fx.run(), SifTableStatus::WriteFailed);
        ASSERT_EQ(fx.host.messages.size(), 1u);
        // The message names the file.
        EXPECT_EQ(fx.host.messages[0].text, "Sorry, can't write the data to file... \nPath not found\n" +
                                                fx.state.dataPaths.workFolder + "kvera.res");
        EXPECT_EQ(fx.host.messages[0].title, "  a-K Results");
        EXPECT_EQ(fx.host.messages[0].icon, platform::Icon::Information);
        EXPECT_EQ(fx.host.beeps, 1);
    }
    // The finished table cannot take the file's place: no half file stays.
    {
        AkTable fx("blocked");
        fx.state.uiState.beepOnError = 0;
        fs::create_directories(fx.folder.file() / "inside");
        EXPECT_EQ(fx.run(), SifTableStatus::WriteFailed);
        EXPECT_EQ(fx.host.messages.size(), 1u);
        EXPECT_EQ(fx.host.beeps, 0);
        EXPECT_EQ(fx.folder.entries(), std::vector<std::string>{"kvera.res"});
        EXPECT_TRUE(fs::is_directory(fx.folder.file()));
    }
}

TEST(ComputeSifVersusCrack, ADispatchErrorLeavesNoTableOfAnEarlierRun)
{
    AkTable fx("error");
    std::ofstream(fx.folder.file()) << "an earlier table";
    fx.state.geometry.crackCase = CrackCase::SemiElliptical; // its library cannot be loaded here
    fx.state.crackLoading = CrackLoading{};
    EXPECT_THROW(fx.run(), platform::RuntimeError);
    EXPECT_TRUE(fx.folder.entries().empty());
    EXPECT_TRUE(fx.host.messages.empty());

    // A step that is not above 0 is refused before anything is written.
    for (float step : {0.0f, -0.25f}) {
        AkTable t("step");
        t.state.crack.step = step;
        EXPECT_THROW(t.run(), platform::RuntimeError) << step;
        EXPECT_TRUE(t.folder.entries().empty()) << step;
    }
}

// The sizes: ai = 0.5 mm, af = 12 mm. A step of 1E-5 mm would write
// 1,150,001 rows (about 87 MB, which the reader refuses above 16 MB): the
// table is refused before anything is written, the table of an earlier run
// kept. The least step, (12 - 0.5) / 20000 = 5.75E-4 mm, writes 20,001 rows
// that the program reads back.
TEST(ComputeSifVersusCrack, NoTableBeyondWhatTheProgramReadsBack)
{
    AkTable fx("rows");
    fx.state.nominal.initialCrack = 0.5;
    fx.state.crack.finalDepth = 12.0;
    fx.state.crack.step = 1e-5f;
    std::ofstream(fx.folder.file()) << "an earlier table";
    try {
        fx.run();
        ADD_FAILURE() << "a step of 1E-5 mm was taken";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.code(), platform::ErrorCode::InvalidArgument);
        EXPECT_NE(std::string(e.what()).find("/ 20000 ="), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileBytes(fx.folder.file()), "an earlier table");

    fx.state.crack.step = engine::LeastSifTableStep(0.5, 12.0);
    EXPECT_NEAR(fx.state.crack.step, 5.75e-4, 1e-9);
    ASSERT_EQ(fx.run(), SifTableStatus::Written);
    const std::vector<engine::SifTableRow> rows = engine::ReadSifVersusCrack(fx.folder.file().string(), fx.state.geometry);
    EXPECT_GE(rows.size(), 20001u);
    EXPECT_LE(rows.size(), static_cast<std::size_t>(platform::kSifVersusCrackMaxRows));
    EXPECT_LT(fs::file_size(fx.folder.file()), platform::kSifVersusCrackFile.maxBytes / 4);
}

// The a-K table of a K-table that ends before the final crack stops with the
// error that names the table and its range, and leaves no file; one that
// ends exactly at the final crack writes its last row.
TEST(ComputeSifVersusCrack, KTableEndingBeforeTheFinalCrackStops)
{
    AkTable fx("beyond");
    fx.state.crackLoading.x[2] = 0.015; // a / W up to 0.015: a up to 1.5 mm
    try {
        fx.run();
        ADD_FAILURE() << "no error";
    } catch (const platform::RuntimeError &e) {
        EXPECT_NE(std::string(e.what()).find("K-table \"K-table\" (a / W from 0 to 0.015"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(fx.folder.entries().empty());

    fx.state.crackLoading.x[2] = 0.019; // ends at the final crack, 1.9 mm
    ASSERT_EQ(fx.run(), SifTableStatus::Written);
    const ReadBack r = readBack(fx.folder.file(), 3);
    ASSERT_EQ(r.rows.size(), 5u);
    EXPECT_DOUBLE_EQ(r.rows[4][0], 1.9);
    EXPECT_NEAR(r.rows[4][2], 1.12, 1e-6);
}

// The header names the load the K column is computed for, in the job's
// units: the reference stress of a plate in ksi in US units; a specimen's
// force in kN (or T) taken from the loading's box, which also scales K and
// becomes the reference value that the summary and the diagram print.
TEST(ComputeSifVersusCrack, HeaderNamesTheLoadOfTheKColumnInTheJobsUnits)
{
    struct Case {
        const char *name;
        bool specimen, us;
        const char *header;
        double load; // stored: MPa or kN
    };
    // 1 MPa = 1/6.895 ksi; 10 kN = 10/9.81 T (single precision).
    for (const Case c : {Case{"plate SI", false, false, "STRESS [MPa] = 1", 1.0},
                         Case{"plate US", false, true, "STRESS [ksi] = .1450326", 1.0},
                         Case{"C(T) SI", true, false, "LOAD [kN] = 10", 10.0},
                         Case{"C(T) US", true, true, "LOAD [T] = 1.019368", 10.0}}) {
        AkTable fx(std::string("load_") + (c.specimen ? "ct" : "plate") + (c.us ? "_us" : "_si"));
        ProgramState &s = fx.state;
        if (c.us) {
            s.units.stressFactor = static_cast<float>(1.0 / 6.895);
            s.units.stressLabelBracketed = "[ksi]";
            s.units.forceFactor = static_cast<float>(1.0 / 9.81);
            s.units.forceLabelBracketed = "[T]";
        }
        s.crackLoading.sref = 1.0f;
        if (c.specimen) {
            // A C(T) specimen B = 25, W = 50 whose loading box shows a range
            // of 10 kN, while the reference value still holds its start 50.
            s.geometry.componentClass = GeometryClass::StandardSpecimen;
            s.geometry.specimenType = SpecimenType::CompactTension;
            s.geometry.crackCase = CrackCase::Edge;
            s.geometry.thickness = 25.0;
            s.geometry.width = 50.0;
            s.geometry.loadScale = 1000;
            s.crackLoading = CrackLoading{};
            s.crackLoading.sref = 50.0f;
            s.analysisOptions.loadingKind = LoadingKind::Constant;
            s.loadingData.stressDefinition = StressDefinition::RangeAndMinimum;
            s.loadingData.constantRange = 10.0f;
            s.nominal.initialCrack = 25.0;
            s.crack.finalDepth = 25.0;
            s.crack.step = 1.0f;
        }
        ASSERT_EQ(fx.run(), SifTableStatus::Written) << c.name;
        const ReadBack r = readBack(fx.folder.file(), 3);
        EXPECT_EQ(r.header[4], c.header) << c.name;
        EXPECT_EQ(s.crackLoading.sref, static_cast<float>(c.load)) << c.name;
        ASSERT_FALSE(r.rows.empty()) << c.name;
        if (c.specimen) {
            // K = P f(0.5) / (B √W): 1.7329 MPa√m per kN at a = W/2.
            EXPECT_NEAR(r.rows[0][1], 10.0 * 1.7329281577722717, 1e-5) << c.name;
        } else {
            EXPECT_NEAR(r.rows[0][1], 1.12 * std::sqrt(kPi * 1.0 / 1000.0), 1e-6) << c.name;
        }
    }
}

// A welded joint's K-a load is its loading quantity: a strain in µstr, from
// the stress it stands for (E = 200 GPa: 50 MPa = 250 µstr).
TEST(ComputeSifVersusCrack, WeldedJointHeaderNamesAStrainLoading)
{
    AkTable fx("weld_strain");
    ProgramState &s = fx.state;
    fx.buttWeld(CrackCase::Edge);
    s.geometry.thickness = 25.0;
    s.loadQuantity.name = "Strain ";
    s.loadQuantity.labelBracketed = "[\xC2\xB5str]";
    s.loadQuantity.displayFactor = 5.0f;
    s.analysisOptions.loadingKind = LoadingKind::Constant;
    s.loadingData.stressDefinition = StressDefinition::AmplitudeAndMean;
    s.loadingData.constantRange = 100.0f; // amplitude 50 MPa
    ASSERT_EQ(fx.run(), SifTableStatus::Written);
    const ReadBack r = readBack(fx.folder.file(), 3);
    EXPECT_EQ(r.header[4], "STRAIN [\xC2\xB5str] = 250");
    EXPECT_EQ(s.crackLoading.sref, 50.0f);
}
