#include "results/an_list.h"

#include "platform/files/host.h"
#include "platform/files/textfile.h"
#include "results/an_text.h"
#include "units/units.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace zemlo;
using platform::DrawOp;
using results::testing::AnSpec;
using results::testing::anText;
namespace fs = std::filesystem;

namespace {

std::string golden(const std::string &name)
{
    return std::string(ZEMLO_TEST_DATA_DIR) + "/results/reports/" + name;
}

std::string bytes(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

struct RecordingListView : results::AnListView {
    std::vector<std::string> calls;
    std::map<std::string, std::vector<float>> placed;
    std::map<std::string, bool> shown;
    std::map<std::string, std::string> captions;
    std::vector<std::string> items;
    int listColour = -1;
    int modal = 0;
    bool printScreen = true;
    bool busy = false;
    platform::RecordingSurface paper{800, 1100};
    bool hasPrinter = true;
    int failAfterLines = -1; // the printer fails after this many lines

    RecordingListView() { paper.setRole(platform::SurfaceRole::Printer); }
    void setBusy(bool b) override { busy = b; }
    void hideShowWindow() override { calls.push_back("hide"); }
    void setListColour(int c) override { listColour = c; }
    float mainWidth() override { return 12000; }
    float mainHeight() override { return 9000; }
    void place(const std::string &n, float l, float t, float w, float h) override { placed[n] = {l, t, w, h}; }
    float width(const std::string &n) override { return placed[n].size() > 2 ? placed[n][2] : 0; }
    float height(const std::string &n) override { return placed[n].size() > 3 ? placed[n][3] : 0; }
    void setVisible(const std::string &n, bool v) override { shown[n] = v; }
    void setCaption(const std::string &n, const std::string &c) override { captions[n] = c; }
    void clearList() override { items.clear(); }
    void addListItem(const std::string &t) override { items.push_back(t); }
    void showModal() override
    {
        ++modal;
        calls.push_back("modal");
    }
    void enablePrintScreen(bool e) override { printScreen = e; }
    platform::DrawSurface *printer() override { return hasPrinter ? &paper : nullptr; }
    bool printerOk() override
    {
        if (failAfterLines < 0)
            return true;
        return static_cast<int>(printedLines().size()) < failAfterLines;
    }
    std::vector<std::string> printedLines() const
    {
        std::vector<std::string> out;
        for (const DrawOp &op : paper.ops)
            if (op.kind == DrawOp::Kind::Text)
                out.push_back(op.text);
        return out;
    }
};

struct AnListFixture : ::testing::Test {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    RecordingListView view;
    fs::path dir;

    AnListFixture()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("an_list_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        state.jobInfo.makerLabel = "ZEMLO Test Bench";
        state.colours.material = 0xC0FFC0;
        state.resultsView.reportFile = (dir / "report.txt").string();
    }
    ~AnListFixture() override
    {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    void useText(const std::string &text)
    {
        std::ofstream(dir / "t.pro", std::ios::binary) << text;
        state.resultsView.anFile = (dir / "t.pro").string();
    }
    void use(const AnSpec &s) { useText(anText(s)); }
    std::string report(const AnSpec &s)
    {
        use(s);
        EXPECT_TRUE(results::WriteCrackGrowthReport(state, "03-07-2026"));
        return bytes(dir / "report.txt");
    }
    void expectGolden(const AnSpec &s, const std::string &name)
    {
        const std::string got = report(s);
        if (std::getenv("ZEMLO_WRITE_GOLDEN"))
            std::ofstream(golden(name), std::ios::binary) << got;
        EXPECT_EQ(got, bytes(golden(name))) << name;
    }
};

// A plate with a semi-elliptical crack in SI units, a spectrum loading, the
// records two-size.
AnSpec plateSurfaceCrack()
{
    AnSpec s;
    s.records = {".5 0 1 10 5", "1 5 1.25 15 8", "2 12.345 2 20 11"};
    return s;
}

} // namespace

TEST_F(AnListFixture, GoldenReports)
{
    expectGolden(plateSurfaceCrack(), "plate_si.txt");

    // A cylinder in US units: the number follows the "=" directly.
    {
        units::setUnitSystem(state.units, model::UnitSystem::US);
        AnSpec s;
        s.component = model::GeometryClass::Cylinder;
        s.cylinderCase = 1;
        s.records = {".5 0 1 10 5", "1 7 2 15 8"};
        expectGolden(s, "cylinder_us.txt");
        units::setUnitSystem(state.units, model::UnitSystem::SI);
    }
    // A standard specimen: "LOAD", force units, one size "Length".
    {
        AnSpec s;
        s.component = model::GeometryClass::StandardSpecimen;
        s.twoDimensional = 0;
        s.plateCase = 2;
        s.records = {"10 0 5 0", "12.5 3 6 0", "20 4.5 9 0"};
        expectGolden(s, "specimen.txt");
    }
    // A cruciform joint: the weld name and "JOINT - LACK OF PENETRATION" run on.
    {
        AnSpec s;
        s.component = model::GeometryClass::WeldedJoint;
        s.weldType = model::WeldType::Cruciform;
        s.records = {"1 0 5 0", "3 2 9 0"};
        expectGolden(s, "cruciform.txt");
    }
    // The two-parameter law with three segments, and Walker.
    {
        AnSpec s = plateSurfaceCrack();
        s.law = 3;
        s.kth = "4/5/6";
        s.cList = "1E-11/2E-11/3E-11";
        s.nList = "3/3.5/4";
        s.third = ".5/.6/.7";
        expectGolden(s, "two_param.txt");
        s.law = 2;
        s.third = ".75";
        s.kth = "4";
        s.cList = "6.9E-12";
        s.nList = "3";
        expectGolden(s, "walker.txt");
    }
}

// Loading kinds 1, 2 and 3: the points line, the levels line, neither.
TEST_F(AnListFixture, LoadingKindLines)
{
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        std::string text = anText(plateSurfaceCrack());
        const std::string from = " .1 1 1 1\n";
        text.replace(text.find(from), from.size(), " .1 " + std::to_string(kind) + " 1 1\n");
        useText(text);
        ASSERT_TRUE(results::WriteCrackGrowthReport(state, "03-07-2026"));
        const std::string r = bytes(dir / "report.txt");
        EXPECT_EQ(r.find("No. of POINTS") != std::string::npos, kind == 1);
        EXPECT_EQ(r.find("No. of LEVELS") != std::string::npos, kind == 2);
        EXPECT_NE(r.find("Max STRESS [MPa]"), std::string::npos);
        EXPECT_NE(r.find(kind == 1 ? "(HISTORY)" : kind == 2 ? "(SPECTRUM)" : "(CONSTANT)"), std::string::npos);
    }
}

// Fixtures of the older versions: -1.0 refused, -1.1 accepted; -2 cycles
// times 1000; -7 single values; -8 three-value lists.
TEST_F(AnListFixture, VersionsOfTheFile)
{
    const std::string data = std::string(ZEMLO_TEST_DATA_DIR) + "/results/";
    state.resultsView.anFile = data + "old_v1_0.pro";
    results::ListCrackGrowthResults(state, 0, view, "03-07-2026");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Sorry, can't read the data... ");
    EXPECT_EQ(desktop.messages[0].title, "  a-N Results");
    EXPECT_EQ(view.modal, 0);
    EXPECT_FALSE(results::WriteCrackGrowthReport(state, "03-07-2026"));
    EXPECT_FALSE(fs::exists(dir / "report.txt"));

    desktop.messages.clear();
    state.resultsView.anFile = data + "old_v1_1.pro";
    results::ListCrackGrowthResults(state, 0, view, "03-07-2026");
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(view.modal, 1);
    EXPECT_FALSE(view.items.empty());

    AnSpec v2;
    v2.version = "-2";
    v2.records = {"1 0 2", "2 2.5 4"};
    use(v2);
    results::ListCrackGrowthResults(state, 0, view, "03-07-2026");
    ASSERT_EQ(view.items.size(), 2u);
    EXPECT_EQ(view.items[1].substr(view.items[1].size() - 8), "2.500E+3") << view.items[1];

    AnSpec v7 = plateSurfaceCrack();
    v7.version = "-7";
    EXPECT_NE(report(v7).find("n =  3.0"), std::string::npos);
    AnSpec v8 = plateSurfaceCrack();
    v8.version = "-8";
    v8.law = 3;
    v8.kth = "4/5/6";
    v8.cList = "1E-11/2E-11/3E-11";
    v8.nList = "3/3.5/4";
    v8.third = ".5/.6/.7";
    const std::string r8 = report(v8);
    EXPECT_NE(r8.find("n =  3.0/3.5/4.0"), std::string::npos);
    EXPECT_NE(r8.find("p = .5/.6/.7"), std::string::npos);
}

TEST_F(AnListFixture, ListLayoutAndRows)
{
    AnSpec s = plateSurfaceCrack();
    use(s);
    results::ListCrackGrowthResults(state, 0, view, "03-07-2026");
    EXPECT_EQ(state.uiState.showMode, model::ShowMode::AnResults);
    EXPECT_EQ(state.resultsView.rowCount, 3);
    EXPECT_EQ(view.captions["frm_geom"], "LIFE versus Crack Depth");
    // Columns for one fixed-pitch font: each number under its title, the
    // titles 4 blanks apart after the widest entry of their column.
    EXPECT_EQ(view.captions["Label1"], "  a [mm]    a/c      N [cyc]");
    ASSERT_EQ(view.items.size(), 3u);
    EXPECT_EQ(view.items[0], "  0.500     0.500    0.000E+0");
    EXPECT_EQ(view.items[2], "  2.000     1.000    1.235E+4");
    EXPECT_FALSE(view.shown["cmd_draw"]);
    EXPECT_EQ(view.listColour, 0xC0FFC0);
    ASSERT_EQ(view.placed["form_show"].size(), 4u);
    EXPECT_NEAR(view.placed["form_show"][3], 5400, 0.01);
    EXPECT_NEAR(view.placed["frm_geom"][1], 0.1 * 5400, 0.01);
    EXPECT_FALSE(view.printScreen); // after the window closed
    EXPECT_EQ(view.calls, (std::vector<std::string>{"hide", "modal"}));

    // A welded joint is one size, "Depth", no a/c heading.
    AnSpec weld;
    weld.component = model::GeometryClass::WeldedJoint;
    weld.records = {"1 0 5 0", "3 2 9 0"};
    use(weld);
    results::ListCrackGrowthResults(state, 0, view, "03-07-2026");
    EXPECT_EQ(view.captions["Label1"], "  a [mm]    N [cyc]");
    EXPECT_EQ(view.captions["frm_geom"], "LIFE versus Crack Depth");
    // A plate crack case 1 with the flag 0 is two-size.
    AnSpec flag0 = plateSurfaceCrack();
    flag0.twoDimensional = 0;
    use(flag0);
    results::ListCrackGrowthResults(state, 0, view, "03-07-2026");
    EXPECT_NE(view.captions["Label1"].find("a/c"), std::string::npos);
    EXPECT_EQ(view.items.size(), 3u);

    // The Draw button from five rows on; the first record at a = 0 gives an
    // empty list and a report with headings only; 501 records give 500 rows.
    for (int n : {0, 4, 5, 501}) {
        SCOPED_TRACE(n);
        AnSpec many;
        many.records.clear();
        for (int i = 0; i < n; ++i)
            many.records.push_back(std::to_string(1 + 0.01 * i) + " " + std::to_string(i) + " 2 0 0");
        use(many);
        results::ListCrackGrowthResults(state, 0, view, "03-07-2026");
        EXPECT_EQ(view.items.size(), static_cast<std::size_t>(std::min(n, 500)));
        EXPECT_EQ(view.shown["cmd_draw"], n > 4);
        ASSERT_TRUE(results::WriteCrackGrowthReport(state, "03-07-2026"));
        const std::string r = bytes(dir / "report.txt");
        EXPECT_NE(r.find(">>> LIFE versus Crack Depth <<<"), std::string::npos);
        std::size_t rows = 0;
        for (std::size_t p = r.find("E+"); p != std::string::npos; p = r.find("E+", p + 1))
            ++rows;
        EXPECT_EQ(rows, static_cast<std::size_t>(std::min(n, 500)));
    }
}

// The printout: Courier 11 from CurrentY 30, one line a statement; a
// one-size a' of 100 or more splits its row at column 14; the decimal
// points line up; the closing rule after the window closes.
TEST_F(AnListFixture, PrintoutLinesAndColumns)
{
    AnSpec s;
    s.component = model::GeometryClass::StandardSpecimen;
    s.twoDimensional = 0;
    s.plateCase = 2;
    s.records = {"5 0 5 0", "25 3 6 0", "125.5 4.5 9 0"};
    use(s);
    results::ListCrackGrowthResults(state, 1, view, "03-07-2026");
    const std::vector<std::string> lines = view.printedLines();
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(view.paper.ops.front().font, (platform::SurfaceFont{"Courier", 11, false, false}));
    EXPECT_EQ(lines.back(), std::string(13, ' ') + std::string(35, '-'));
    EXPECT_EQ(state.loadQuantity.reportWord, "LOAD");
    // The rows: 5 and 25 end their integer part in column 16; 125.5 goes to
    // column 14 of a line of its own after an empty one.
    const auto row = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string &l) { return l.find("5.00") != std::string::npos; });
    ASSERT_NE(row, lines.end());
    EXPECT_EQ(row->find("5.00"), 15u);
    EXPECT_EQ(row[1].find("25.00"), 14u);
    EXPECT_EQ(row[2], std::string(14, ' '));
    EXPECT_EQ(row[3].find("125.50"), 13u);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"hide", "modal"}));
    ASSERT_EQ(view.paper.ops.back().kind, DrawOp::Kind::EndDoc);
}

// Unreadable or truncated files: the message naming them, nothing listed or
// written; a report into a read-only folder keeps the old one; a printer
// that fails ends the printout with a message.
TEST_F(AnListFixture, FailuresLoseNothing)
{
    state.resultsView.anFile = (dir / "missing.pro").string();
    results::ListCrackGrowthResults(state, 0, view, "03-07-2026");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find("missing.pro"), std::string::npos);
    EXPECT_EQ(desktop.messages[0].title, "  a-N Results");
    EXPECT_EQ(view.modal, 0);

    std::string text = anText(plateSurfaceCrack());
    useText(text.substr(0, text.size() - 12)); // no end record
    EXPECT_FALSE(results::WriteCrackGrowthReport(state, "03-07-2026"));
    EXPECT_EQ(desktop.messages.size(), 2u);
    EXPECT_FALSE(fs::exists(dir / "report.txt"));

    // A read-only folder: the old report stays.
    const fs::path ro = dir / "ro";
    fs::create_directories(ro);
    std::ofstream(ro / "old.txt") << "old report";
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    use(plateSurfaceCrack());
    state.resultsView.reportFile = (ro / "old.txt").string();
    if (::access(ro.c_str(), W_OK) != 0) { // not when the tests run as a superuser
        EXPECT_FALSE(results::WriteCrackGrowthReport(state, "03-07-2026"));
        ASSERT_EQ(desktop.messages.size(), 3u);
        EXPECT_NE(desktop.messages[2].text.find("old.txt"), std::string::npos);
        EXPECT_EQ(bytes(ro / "old.txt"), "old report");
    }
    fs::permissions(ro, fs::perms::owner_all);
    // A report whose place a folder holds cannot be replaced, whoever runs the tests.
    fs::create_directories(dir / "taken.txt" / "inside");
    state.resultsView.reportFile = (dir / "taken.txt").string();
    const std::size_t messages = desktop.messages.size();
    EXPECT_FALSE(results::WriteCrackGrowthReport(state, "03-07-2026"));
    ASSERT_EQ(desktop.messages.size(), messages + 1);
    EXPECT_TRUE(fs::is_directory(dir / "taken.txt" / "inside"));

    const std::size_t before = desktop.messages.size();
    view.failAfterLines = 10;
    results::ListCrackGrowthResults(state, 1, view, "03-07-2026");
    EXPECT_EQ(view.printedLines().size(), 10u);
    ASSERT_EQ(desktop.messages.size(), before + 1);
    EXPECT_NE(desktop.messages.back().text.find("printer"), std::string::npos);
    EXPECT_NE(view.paper.ops.back().kind, DrawOp::Kind::EndDoc);
}

// The printout as the Print Summary command of the window prints it: the
// closing rule included, no window shown, the document left to the caller.
TEST_F(AnListFixture, PrintoutForThePrintSummaryCommand)
{
    use(plateSurfaceCrack());
    EXPECT_TRUE(results::PrintCrackGrowthList(state, view.paper, "03-07-2026", true));
    const std::vector<std::string> lines = view.printedLines();
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines.back(), std::string(13, ' ') + std::string(35, '-'));
    EXPECT_EQ(view.modal, 0);
    EXPECT_NE(view.paper.ops.back().kind, DrawOp::Kind::EndDoc);
    state.resultsView.anFile = (dir / "missing.pro").string();
    EXPECT_FALSE(results::PrintCrackGrowthList(state, view.paper, "03-07-2026", true));
    EXPECT_EQ(desktop.messages.size(), 1u);
}
