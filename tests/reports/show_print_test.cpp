/*
 * Checks printing and saving of the show window without a printer, a screen or a dialog.
 * FakeWindow and a set of stub drawing routines stand in for the real ones and append words to one
 * shared log, so a test compares the order of documents, panes and lists with an expected
 * sequence. Answers to message boxes and dialogs are queued in the scripted host before the call.
 * The tests cover the question about the main screen, copies, bitmaps, summary output, printer
 * setup and the screen copy.
 */
#include "reports/show_print.h"

#include <gtest/gtest.h>
#include <set>

using namespace zemlo;
using model::ShowMode;

namespace {

// The window side with recording documents and a page image that remembers
// what it saved.
struct FakeWindow : reports::ShowPrintWindow {
    bool summaryEnabled = true;
    int shownOverMain = 0;
    platform::PrintSetup printSetup;
    // Not owned and null until Fixture sets it; beginDocument, endDocument and pageImage write
    // through it, so it must be set before the window is used.
    std::vector<std::string> *log = nullptr;
    std::vector<bool> documents; // landscape of each document begun
    // Goes up at begin and down at end, so 0 after a run means every document was closed.
    int open = 0;
    // Holds the surface of the latest document; the next beginDocument destroys it, so a returned
    // pointer is good only until then.
    std::unique_ptr<platform::RecordingSurface> doc;
    // One surface for all picture requests; it stays 100 by 100, and only imageSizes tells what
    // size was asked for.
    platform::RecordingSurface image{100, 100};
    std::vector<std::pair<int, int>> imageSizes;
    std::vector<std::string> saved;
    // Paths that fileExists reports; savePageImage writes nothing to disk and does not add to this
    // set, so tests fill it by hand.
    std::set<std::string> existing;
    // A counter rather than a flag, so a setBusy(true) without its false leaves a value other than
    // 0.
    int busy = 0;
    std::function<shell::CopyScreenPlacement(double, double, int, int)> copyRule;

    bool printSummaryEnabled() override { return summaryEnabled; }
    void showOverMain() override { ++shownOverMain; }
    platform::DrawSurface *beginDocument(bool landscape) override
    {
        documents.push_back(landscape);
        ++open;
        doc = std::make_unique<platform::RecordingSurface>(1000, 700);
        log->push_back("begin");
        return doc.get();
    }
    void endDocument() override
    {
        --open;
        log->push_back("end");
    }
    platform::PrintSetup &setup() override { return printSetup; }
    platform::DrawSurface &pageImage(int w, int h) override
    {
        imageSizes.push_back({w, h});
        log->push_back("image");
        return image;
    }
    bool savePageImage(const std::string &path) override
    {
        saved.push_back(path);
        return true;
    }
    bool fileExists(const std::string &path) override { return existing.count(path) > 0; }
    // The two windows have different sizes, which lets a test tell the view picture from the main
    // screen picture.
    int showWidth() override { return 800; }
    int showHeight() override { return 600; }
    int mainWidth() override { return 1024; }
    int mainHeight() override { return 768; }
    void setBusy(bool b) override { busy += b ? 1 : -1; }
    // Keeps the placement rule instead of copying a screen; the test calls it later with its own
    // sizes, so the rule must not hold references to locals of its maker.
    void copyScreen(const std::function<shell::CopyScreenPlacement(double, double, int, int)> &at) override
    {
        copyRule = at;
    }
};

struct Fixture {
    model::ProgramState s;
    platform::ScriptedHost host;
    platform::HostScope scope{host};
    std::vector<std::string> log;
    FakeWindow window;
    reports::ShowViewRoutines views;
    shell::ScreenPage page;
    Fixture()
    {
        // The window and the routines below point into this object, so a Fixture must stay where
        // it was built and not be copied.
        window.log = &log;
        auto draw = [this](const char *name) { return [this, name](platform::DrawSurface &) { log.push_back(name); }; };
        views.drawSifDiagram = draw("sif");
        views.drawMaxSifDiagram = draw("maxsif");
        views.drawCrackGrowthDiagram = draw("an");
        views.drawGeometry = draw("geometry view");
        views.drawMcsResults = draw("mcs");
        views.printSummary = draw("summary");
        views.printMaxSif = draw("maxsif list printed");
        views.listMaxSif = [this] { log.push_back("maxsif list"); };
        views.printCrackGrowthList = draw("an list printed");
        views.listCrackGrowth = [this] { log.push_back("an list"); };
        views.writeSummaryFile = [this](const std::string &p) { log.push_back("summary file " + p); };
        views.writeMaxSifReport = [this] { log.push_back("maxsif file"); };
        views.writeCrackGrowthReport = [this] { log.push_back("an file"); };
        // With only frm_dN visible the main page shows dadn; the test with frm_CLO visible gets
        // cyclic instead.
        page.visible = [](const std::string &f) { return f == "frm_dN"; };
        page.drawStressHistory = draw("history");
        page.drawLoadingSpectrum = draw("spectrum");
        page.drawCrackLoading = draw("crack loading");
        page.drawDaDnDiagram = draw("dadn");
        page.drawCyclicCurve = draw("cyclic");
        // Logs the draw target as it stands during the call, so the main page must set MainWindow
        // before it draws the geometry.
        page.drawGeometry = [this](platform::DrawSurface &) {
            log.push_back(s.uiState.drawTarget == model::DrawTarget::MainWindow ? "geometry main" : "geometry ?");
        };
        page.printMiscellanea = draw("miscellanea");
    }
};

} // namespace

// Which views ask about the main screen.
TEST(ShowPrintScreen, TheMainScreenQuestion)
{
    struct Case {
        int mode;
        bool fromAn, summaryEnabled, asks;
    };
    // The a-K view asks unless its data came from an a-N file, the mcs view asks only while the
    // summary is enabled, and the a-N and geometry rows do not ask.
    const Case cases[] = {
        {ShowMode::AkResults, false, true, true},   {ShowMode::AkResults, true, true, false},
        {ShowMode::McsResults, false, true, true},  {ShowMode::McsResults, false, false, false},
        {ShowMode::AnResults, false, true, false},  {ShowMode::GeometryView, false, true, false},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.s.uiState.showMode = static_cast<model::int16>(c.mode);
        f.s.resultsView.fromANFile = c.fromAn;
        f.window.summaryEnabled = c.summaryEnabled;
        // 7 is the No answer of a Yes/No box and 6 the Yes; rows that ask nothing leave it unused.
        f.host.answers = {7};
        reports::ShowPrintScreenToPrinter(f.s, f.views, f.page, f.window);
        ASSERT_EQ(f.host.messages.size(), c.asks ? 1u : 0u) << c.mode;
        if (c.asks) {
            EXPECT_EQ(f.host.messages[0].text, "Would you like to print also the main screen?  ");
            EXPECT_EQ(f.host.messages[0].title, "Printing Results");
            EXPECT_EQ(f.host.messages[0].buttons, platform::Buttons::YesNo);
            EXPECT_EQ(f.host.messages[0].icon, platform::Icon::Question);
        }
        EXPECT_EQ(f.window.shownOverMain, c.asks && c.mode == ShowMode::McsResults ? 1 : 0);
        EXPECT_EQ(f.window.documents, std::vector<bool>{true}) << c.mode; // one landscape document
    }
}

TEST(ShowPrintScreen, YesWithTwoCopiesGivesViewMainViewMain)
{
    Fixture f;
    f.s.uiState.showMode = ShowMode::McsResults;
    f.s.mcsResults.loadingKind = 1;
    f.window.printSetup.copies = 2;
    f.host.answers = {6};
    reports::ShowPrintScreenToPrinter(f.s, f.views, f.page, f.window);
    const std::vector<std::string> once = {"begin", "mcs", "end", "begin", "history", "dadn", "geometry main",
                                           "miscellanea", "end"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(f.log, twice);
    EXPECT_EQ(f.window.open, 0);

    // Copies 0 print one; the a-K view draws the crack loading or spectrum and the da/dN or cyclic pane.
    Fixture g;
    g.s.uiState.showMode = ShowMode::AkResults;
    g.window.printSetup.copies = 0;
    g.page.visible = [](const std::string &frame) { return frame == "frm_CLO"; };
    g.host.answers = {6};
    reports::ShowPrintScreenToPrinter(g.s, g.views, g.page, g.window);
    EXPECT_EQ(g.log, (std::vector<std::string>{"begin", "sif", "end", "begin", "crack loading", "cyclic",
                                               "geometry main", "miscellanea", "end"}));
    // The corrected copy number is stored back in the setup, not just used for this run.
    EXPECT_EQ(g.window.printSetup.copies, 1);
}

TEST(ShowPrintScreen, ToFileWithTheMainScreenPicture)
{
    Fixture f;
    f.s.uiState.showMode = ShowMode::AkResults;
    f.host.answers = {6};
    f.host.saveAnswers = {"/data/pl1.bmp"};
    reports::ShowPrintScreenToFile(f.s, f.views, f.page, f.window);
    // The second name is built from the first: _m goes in before .bmp.
    EXPECT_EQ(f.window.saved, (std::vector<std::string>{"/data/pl1.bmp", "/data/pl1_m.bmp"}));
    EXPECT_EQ(f.window.imageSizes, (std::vector<std::pair<int, int>>{{800, 600}, {1024, 768}}));
    ASSERT_EQ(f.host.saveRequests.size(), 1u);
    EXPECT_EQ(f.host.saveRequests[0].filter, "Bitmap (*.bmp)|*.bmp");
    ASSERT_EQ(f.host.messages.size(), 2u);
    EXPECT_EQ(f.host.messages[1].text, "The main screen will be printed to file: /data/pl1_m.bmp");
    EXPECT_EQ(f.host.messages[1].icon, platform::Icon::Information);
    EXPECT_EQ(f.window.busy, 0);

    // A name typed without ".bmp" keeps its characters; an existing picture is
    // replaced only on Yes.
    Fixture g;
    g.s.uiState.showMode = ShowMode::AkResults;
    g.window.existing = {"/data/pl1_m.bmp"};
    // The Yes asks for the main screen picture; the No then refuses to replace the existing one,
    // so only the view is saved.
    g.host.answers = {6, 7};
    g.host.saveAnswers = {"/data/pl1"};
    reports::ShowPrintScreenToFile(g.s, g.views, g.page, g.window);
    EXPECT_EQ(g.window.saved, std::vector<std::string>{"/data/pl1"});
    ASSERT_EQ(g.host.messages.size(), 2u);
    EXPECT_NE(g.host.messages[1].text.find("/data/pl1_m.bmp"), std::string::npos);

    // No: one bitmap; a cancelled dialog: none.
    Fixture h;
    h.s.uiState.showMode = ShowMode::GeometryView;
    h.host.saveAnswers = {"/data/g.bmp"};
    reports::ShowPrintScreenToFile(h.s, h.views, h.page, h.window);
    EXPECT_EQ(h.window.saved, std::vector<std::string>{"/data/g.bmp"});
    EXPECT_TRUE(h.host.messages.empty());
    h.host.saveAnswers = {""};
    h.window.saved.clear();
    reports::ShowPrintScreenToFile(h.s, h.views, h.page, h.window);
    EXPECT_TRUE(h.window.saved.empty());
}

TEST(ShowPrintSummary, ByView)
{
    struct Case {
        int mode;
        bool fromAn;
        std::vector<std::string> printed;
        std::string filter, file;
    };
    // In the two list cases the display list is built again after the document has ended, hence
    // the entry behind "end".
    const Case cases[] = {
        {ShowMode::McsResults, false, {"begin", "summary", "end"}, "ZEMLO Results a-N (*.txt)|*.txt",
         "summary file /r.txt"},
        {ShowMode::AkResults, false, {"begin", "summary", "end"}, "ZEMLO Results a-K (*.txt)|*.txt",
         "summary file /r.txt"},
        {ShowMode::AkResults, true, {"begin", "maxsif list printed", "end", "maxsif list"},
         "ZEMLO Results a-K (*.txt)|*.txt", "maxsif file"},
        {ShowMode::AnResults, false, {"begin", "an list printed", "end", "an list"}, "ZEMLO Results a-N (*.txt)|*.txt",
         "an file"},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.s.uiState.showMode = static_cast<model::int16>(c.mode);
        f.s.resultsView.fromANFile = c.fromAn;
        f.window.printSetup.copies = 0;
        reports::ShowPrintSummaryToPrinter(f.s, f.views, f.window);
        EXPECT_EQ(f.log, c.printed) << c.mode;
        EXPECT_EQ(f.window.documents, std::vector<bool>{false}); // portrait
        EXPECT_EQ(f.window.printSetup.copies, 1);
        f.log.clear();
        f.host.saveAnswers = {"/r.txt"};
        reports::ShowPrintSummaryToFile(f.s, f.views);
        EXPECT_EQ(f.log, std::vector<std::string>{c.file}) << c.mode;
        // The chosen path must be in the shared state, since the two report routines get no path
        // of their own.
        EXPECT_EQ(f.s.resultsView.reportFile, "/r.txt");
        EXPECT_EQ(f.host.saveRequests.back().filter, c.filter);
    }
    Fixture g;
    g.s.uiState.showMode = ShowMode::GeometryView;
    reports::ShowPrintSummaryToPrinter(g.s, g.views, g.window);
    EXPECT_TRUE(g.log.empty());
}

TEST(ShowPrintSetupAndCopyScreen, CancelKeepsTheSetupAndTheImageStands10PercentIn)
{
    Fixture f;
    f.window.printSetup.copies = 3;
    f.window.printSetup.printerName = "A";
    // The leading false marks a cancelled dialog, so neither its 5 copies nor its printer name may
    // be taken over.
    f.host.printAnswers = {platform::PrintSetup{false, 5, "B", ""}};
    reports::ShowPrintSetup(f.window);
    EXPECT_EQ(f.window.printSetup.printerName, "A");
    EXPECT_EQ(f.window.printSetup.copies, 3);
    f.host.printAnswers = {platform::PrintSetup{true, 0, "B", ""}};
    reports::ShowPrintSetup(f.window);
    EXPECT_EQ(f.window.printSetup.printerName, "B");
    EXPECT_EQ(f.window.printSetup.copies, 1);

    reports::ShowCopyScreen(f.window);
    ASSERT_TRUE(f.window.copyRule);
    // x is 10 % of 3300 and y 10 % of 2400; the height 0.8 * 2400 = 1920 is 3.2 times 600, so the
    // width is 3.2 * 800 = 2560, which ends at 2890, within the 3300.
    const auto at = f.window.copyRule(3300, 2400, 800, 600);
    EXPECT_EQ(at.x, 330);
    EXPECT_EQ(at.y, 240);
    EXPECT_EQ(at.height, 1920); // 80 % of the printable height
    EXPECT_EQ(at.width, 2560);  // proportions kept
}
