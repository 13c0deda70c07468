// The printing commands of the second window on the real windows,
// offscreen, with a scripted desktop and a recording printer.
#include "../../ui/ui_fixture.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/numtext.h"
#include "problem/gui/run_frames.h"
#include "reports/gui/sif_list.h"
#include "reports/gui/show_print_window.h"
#include "shell/gui/print_window.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zemlo;
using platform::gui::arrayName;

namespace {

// Writes the five heading lines and then the rows that the SIF list reads. Row i starts with 0.5 +
// 0.5 * i, so six rows run from 0.5 to 3.0, and the last matches the final depth set in SetUp.
// Binary mode keeps the written line ends as they are on every platform. The folder must end in a
// slash, because the file name is simply appended.
void writeKvera(const std::string &folder, int rows)
{
    std::ofstream out(folder + "kvera.res", std::ios::binary);
    out << "\"Job\"\r\nPLATE\r\nSEMI-ELLIPTICAL CRACK \r\n\"CRACK LOADING: Linear\"\r\nSTRESS [MPa] = 50 \r\n";
    for (int i = 0; i < rows; ++i)
        out << " " << 0.5 + 0.5 * i << "  " << 10 + 2 * i << "  " << 0.7 + 0.01 * i << "  " << 8 + i << "  0.6 \r\n";
}

// Reads the whole file without translating line ends. A file that can't be opened gives an empty
// string, so a comparison with expected text fails instead of passing unnoticed.
std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the print commands on the real windows while the printer is replaced by recordings. The
// references point into the loaded program, which is therefore declared first and destroyed last.
class ReportWindows : public ::testing::Test {
protected:
    ui::testing::LoadedMainWindow program;
    ui::testing::ScratchFolder scratch;
    ui::FormMain &main = program.main;
    ui::FormShow &show = program.forms->show();
    model::ProgramState &s = program.state;
    // The printer of Print Setup, as the commands open it.
    std::function<std::unique_ptr<platform::DrawSurface>(bool)> printerDocument;
    // The documents printed, one recording each.
    std::vector<std::unique_ptr<platform::RecordingSurface>> documents;

    void SetUp() override
    {
        ASSERT_TRUE(scratch.enter());
        s.jobInfo.makerLabel = "ZEMLO 2.1";
        s.analysisOptions.target = model::AnalysisTarget::KaDiagram;
        s.geometry.componentClass = model::GeometryClass::Plate;
        s.geometry.crackCase = model::CrackCase::SemiElliptical;
        s.geometry.ellipticalCrack = 1;
        s.crack.finalDepth = 3.0;
        s.colours.material = 0xC0FFFF; // light yellow
        s.dataPaths.workFolder = scratch.path().string() + "/";
        writeKvera(s.dataPaths.workFolder, 6);
        main.show();
        reports::gui::ShowPrintWindow &commands = reports::gui::showPrintWindow(main);
        // The real opener is kept before it is replaced in the next statement; the PDF summary
        // test puts it back.
        printerDocument = commands.openDocument;
        commands.openDocument = [this](bool) -> std::unique_ptr<platform::DrawSurface> {
            // The command takes ownership of the surface it opens and may destroy it after
            // printing. This thin surface therefore passes the drawing on to a recording owned by
            // the fixture, which can still be read afterwards.
            struct Forward : platform::DrawSurface {
                platform::RecordingSurface &to;
                // The scale is set up in the constructor body, when the reference is already
                // bound, so the size overrides can be called from there.
                explicit Forward(platform::RecordingSurface &r) : to(r) { initScale(); }
                double deviceWidth() const override { return to.deviceWidth(); }
                double deviceHeight() const override { return to.deviceHeight(); }
                double twipsPerPixel() const override { return to.twipsPerPixel(); }
                void render(const platform::DrawOp &op) override { to.ops.push_back(op); }
                // Text is measured by a fixed rule instead of real font metrics, so layout doesn't
                // depend on installed fonts. At size 10, "view" is 0.6 * 10 * 96 / 72 * 4 = 32
                // wide and 16 high. The width counts bytes, not characters.
                void measure(const std::string &t, const platform::SurfaceFont &f, double &w, double &h) override
                {
                    w = 0.6 * f.size * 96 / 72 * static_cast<double>(t.size());
                    h = 1.2 * f.size * 96 / 72;
                }
            };
            // The vector holds pointers, so adding a document never moves an earlier recording
            // that a surface still refers to.
            documents.push_back(std::make_unique<platform::RecordingSurface>(3300, 2550));
            return std::make_unique<Forward>(*documents.back());
        };
        // Each routine writes its name on the page.
        auto mark = [](const char *name) {
            // The page holds just this word, which lets a test tell from the first text of a
            // document which of the two windows it came from.
            return [name](platform::DrawSurface &paper) { paper.print(name); };
        };
        commands.routines.drawSifDiagram = mark("view");
        commands.routines.drawMcsResults = mark("view");
        commands.routines.drawCrackLoading = mark("main");
        commands.routines.drawLoadingSpectrum = mark("main");
    }
    reports::gui::ShowPrintWindow &commands() { return reports::gui::showPrintWindow(main); }

    // The texts of one recorded document.
    static std::vector<std::string> texts(const platform::RecordingSurface &doc)
    {
        std::vector<std::string> out;
        for (const auto &op : doc.ops)
            if (op.kind == platform::DrawOp::Kind::Text)
                out.push_back(op.text);
        return out;
    }
    // The index isn't checked here; a test must first assert how many documents there are.
    bool firstText(std::size_t i, const std::string &text) const
    {
        const auto t = texts(*documents[i]);
        return !t.empty() && t.front() == text;
    }
    // The a-K results of a K-a run; Print Screen is offered once its
    // diagram is drawn (the diagram view enables it).
    void sifView()
    {
        // A failed ASSERT in this helper leaves only the helper, and the calling test goes on.
        main.runFrames().seams.showSifTable();
        ASSERT_TRUE(show.isVisible());
        ASSERT_EQ(s.uiState.showMode, model::ShowMode::AkResults);
        // Six rows: the Draw button stands readable inside the window.
        EXPECT_TRUE(show.cmd_draw->isVisible());
        EXPECT_GE(show.cmd_draw->height(), 20);
        EXPECT_TRUE(show.client()->rect().contains(show.cmd_draw->geometry()));
        EXPECT_GE(show.List1->font().pointSizeF(), 5.0);
        show.action("mnu_prt_form")->setEnabled(true);
    }
};

// Two copies are printed as complete sets, so the order is view, main, view, main and not view,
// view, main, main. Each picture is a document of its own and has to finish with EndDoc.
TEST_F(ReportWindows, PrintScreenYesWithTwoCopiesPrintsViewMainViewMain)
{
    sifView();
    main.printWindow().setup().copies = 2;
    program.desktop.answers = {6};
    show.action("mnu_prt_form")->trigger();
    ASSERT_EQ(program.desktop.messages.size(), 1u);
    EXPECT_EQ(program.desktop.messages[0].text, "Would you like to print also the main screen?  ");
    EXPECT_EQ(program.desktop.messages[0].title, "Printing Results");
    ASSERT_EQ(documents.size(), 4u);
    EXPECT_TRUE(firstText(0, "view"));
    EXPECT_TRUE(firstText(1, "main"));
    EXPECT_TRUE(firstText(2, "view"));
    EXPECT_TRUE(firstText(3, "main"));
    for (const auto &d : documents)
        EXPECT_EQ(d->ops.back().kind, platform::DrawOp::Kind::EndDoc);
}

// A copy count of 0 is raised to 1, and the corrected value is written back to the setup. Answer 7
// is No, so only the view is printed. The second half clears the recordings and shows that a view
// from an a-N file prints without the question.
TEST_F(ReportWindows, PrintScreenCopiesZeroPrintsOneAndAnANFileViewNeverAsks)
{
    sifView();
    main.printWindow().setup().copies = 0;
    program.desktop.answers = {7};
    show.action("mnu_prt_form")->trigger();
    EXPECT_EQ(documents.size(), 1u);
    EXPECT_EQ(main.printWindow().setup().copies, 1);

    documents.clear();
    program.desktop.messages.clear();
    s.resultsView.fromANFile = true;
    show.action("mnu_prt_form")->trigger();
    EXPECT_TRUE(program.desktop.messages.empty());
    EXPECT_EQ(documents.size(), 1u);
}

// The first answer says Yes to the main screen and the second closes the notice that names the
// derived file. An image that can't be loaded has size 0 by 0, so the size checks also prove that
// both files were written.
TEST_F(ReportWindows, PrintScreenToFileSavesTheViewAndTheMainPicture)
{
    sifView();
    const std::string chosen = scratch.file("pl1.bmp");
    program.desktop.saveAnswers = {chosen};
    program.desktop.answers = {6, 1};
    show.action("mnu_snap")->trigger();
    ASSERT_EQ(program.desktop.saveRequests.size(), 1u);
    EXPECT_EQ(program.desktop.saveRequests[0].filter, "Bitmap (*.bmp)|*.bmp");
    ASSERT_EQ(program.desktop.messages.size(), 2u);
    EXPECT_EQ(program.desktop.messages[1].text, "The main screen will be printed to file: " + scratch.file("pl1_m.bmp"));
    const QImage view(QString::fromStdString(chosen));
    const QImage picture(QString::fromStdString(scratch.file("pl1_m.bmp")));
    EXPECT_EQ(view.size(), show.size());
    EXPECT_EQ(picture.size(), main.size());
}

TEST_F(ReportWindows, TypedNameWithoutExtensionKeepsItsCharactersAndAnExistingPictureIsAsked)
{
    sifView();
    const std::string old = scratch.file("pl1_m.bmp");
    // The existing picture is plain text, so the test can tell an untouched file from a replaced
    // one: the text survives a No, and only a real bitmap loads with the main window's size after
    // a Yes.
    std::ofstream(old) << "old picture";
    program.desktop.saveAnswers = {scratch.file("pl1")};
    program.desktop.answers = {6, 7}; // Yes to the main screen, No to replacing
    show.action("mnu_snap")->trigger();
    ASSERT_EQ(program.desktop.messages.size(), 2u);
    EXPECT_NE(program.desktop.messages[1].text.find("pl1_m.bmp"), std::string::npos);
    EXPECT_EQ(readBytes(old), "old picture");
    EXPECT_TRUE(std::filesystem::exists(scratch.file("pl1")));

    program.desktop.messages.clear();
    program.desktop.saveAnswers = {scratch.file("pl1")};
    // Yes to the main screen, Yes to replacing the old picture, and then the answer to the notice
    // naming the file.
    program.desktop.answers = {6, 6, 1};
    show.action("mnu_snap")->trigger();
    EXPECT_EQ(QImage(QString::fromStdString(old)).size(), main.size());
}

// The same summary goes to a file and then to the recording printer. The chosen path must also be
// left in the state as the report file.
TEST_F(ReportWindows, PrintSummaryOfTheSifViewToFileAndToPrinter)
{
    sifView();
    const std::string path = scratch.file("ka.txt");
    program.desktop.saveAnswers = {path};
    show.action("mnu_prt_file")->trigger();
    ASSERT_EQ(program.desktop.saveRequests.size(), 1u);
    EXPECT_EQ(program.desktop.saveRequests[0].filter, "ZEMLO Results a-K (*.txt)|*.txt");
    EXPECT_EQ(s.resultsView.reportFile, path);
    const std::string text = readBytes(path);
    EXPECT_NE(text.find(">>> SIF versus Crack"), std::string::npos);
    EXPECT_NE(text.find("3.0000"), std::string::npos);

    show.action("mnu_prt_doc")->trigger();
    ASSERT_EQ(documents.size(), 1u);
    const auto t = texts(*documents[0]);
    ASSERT_FALSE(t.empty());
    EXPECT_NE(t.front().find("ZEMLO 2.1"), std::string::npos);
    EXPECT_EQ(documents[0]->ops.front().font.name, "Courier");
}

TEST_F(ReportWindows, SummaryWithItsTableOnAPdfPrinter)
{
    sifView();
    platform::PrintSetup pdf;
    pdf.accepted = true;
    pdf.outputFile = scratch.file("summary.pdf");
    program.desktop.printAnswers = {pdf};
    show.action("mnu_prtopt")->trigger();
    // The recording opener from SetUp never writes a file, so the real one has to be back in place
    // before the summary can reach the PDF.
    commands().openDocument = printerDocument;
    show.action("mnu_prt_doc")->trigger();
    ASSERT_TRUE(std::filesystem::exists(pdf.outputFile));
    EXPECT_GT(std::filesystem::file_size(pdf.outputFile), 1000u);
    // With the variable set, a copy is left for viewing by eye; the scratch file itself is not
    // meant to last.
    if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"))
        std::filesystem::copy_file(pdf.outputFile, std::string(dir) + "/summary_ka.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}

// The cancelled setup carries 9 copies and no file name, both different from the values set
// before, so taking over either one would show.
TEST_F(ReportWindows, PrintSetupCancelChangesNothing)
{
    main.printWindow().setup().copies = 3;
    main.printWindow().setup().outputFile = "keep.pdf";
    platform::PrintSetup cancelled;
    cancelled.accepted = false;
    cancelled.copies = 9;
    program.desktop.printAnswers = {cancelled};
    show.action("mnu_prtopt")->trigger();
    EXPECT_EQ(program.desktop.printSetups, 1);
    EXPECT_EQ(main.printWindow().setup().copies, 3);
    EXPECT_EQ(main.printWindow().setup().outputFile, "keep.pdf");
}

// The recording opener stays in place here, unlike in the PDF summary test. The file can therefore
// only come from a path that doesn't go through it.
TEST_F(ReportWindows, CopyScreenPutsTheWindowOnAPdfPage)
{
    sifView();
    platform::PrintSetup pdf;
    pdf.accepted = true;
    pdf.outputFile = scratch.file("copy.pdf");
    program.desktop.printAnswers = {pdf};
    show.action("mnu_prtopt")->trigger();
    show.action("mnu_CopyScreen")->trigger();
    EXPECT_GT(std::filesystem::file_size(pdf.outputFile), 1000u);
}

} // namespace
