// The screen, print and help commands on the main window, offscreen: Print
// Screen to a PDF file (the printer of Print Setup) and to a bitmap, the copy
// count, Copy Screen, Tip Text and Help.
#include "ui/ui_fixture.h"

#include "commands/gui/print_window.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "shell/gui/pdf_file_printer.h"
#include "support/small_filesystem.h"
#include "ui/form_main.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace zemlo;
namespace fs = std::filesystem;
using platform::gui::arrayName;

namespace {

class PrintWindowTest : public ::testing::Test {
protected:
    ui::testing::Program program{800, 600};
    ui::testing::ScratchFolder scratch;
    ui::FormMain *w = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(scratch.dir.isValid());
        w = &program.forms->main();
        w->load();
    }
    // Print Setup with a PDF file of the scratch folder as the printer.
    void setUpPdf(const std::string &file, int copies) { setUpPdfAt(scratch.file(file.c_str()), copies); }
    // Print Setup with the PDF file at `path` as the printer.
    void setUpPdfAt(const std::string &path, int copies = 1)
    {
        platform::PrintSetup pdf;
        pdf.accepted = true;
        pdf.copies = copies;
        pdf.outputFile = path;
        program.desktop.printAnswers = {pdf};
        w->action("mnu_prnopt")->trigger();
    }
    // The input panes as Check/Change Input Data shows them.
    void showPanes(bool loading)
    {
        for (const char *pane : {"frm_dN", "frm_Geom", "frm_DBox"})
            w->windowModel.show(pane);
        w->windowModel.setVisible("frm_Spectr", loading);
        w->refreshMiscellanea();
    }
    QByteArray head(const std::string &path, int n) const
    {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
    }
    void keep(const std::string &path, const char *name)
    {
        if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"))
            fs::copy_file(path, fs::path(dir) / name, fs::copy_options::overwrite_existing);
    }
};

TEST_F(PrintWindowTest, PrintScreenToAPdfFileWithACopyCountOfZero)
{
    setUpPdf("page.pdf", 0);
    EXPECT_EQ(w->printWindow().setup().copies, 1); // taken and stored as 1
    for (bool loading : {true, false}) {
        showPanes(loading);
        fs::remove(scratch.file("page.pdf"));
        w->action(arrayName("mnu_snap", 0))->trigger();
        EXPECT_EQ(head(scratch.file("page.pdf"), 5), "%PDF-");
        EXPECT_GT(fs::file_size(scratch.file("page.pdf")), 1000u);
        EXPECT_EQ(w->printWindow().setup().copies, 1);
    }
    keep(scratch.file("page.pdf"), "print_screen.pdf");
    for (const auto &m : program.desktop.messages)
        ADD_FAILURE() << m.text;
}

// Print Screen to an existing PDF keeps the old file whole until the new
// one is drawn: a printer that draws nothing leaves it as it was, and the
// finished page takes its place (through a link, in the linked file).
TEST_F(PrintWindowTest, AnExistingPdfIsReplacedOnlyByAFinishedPage)
{
    fs::create_directory(scratch.path() / "pdfs");
    const std::string real = scratch.file("pdfs/page.pdf");
    {
        QFile f(QString::fromStdString(real));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old page");
    }
    fs::create_symlink(real, scratch.file("link.pdf"));
    setUpPdf("link.pdf", 1);
    auto files = [&] {
        return std::distance(fs::directory_iterator(scratch.path() / "pdfs"), fs::directory_iterator{});
    };
    {
        std::unique_ptr<QPrinter> printer = w->printWindow().printer(true);
        ASSERT_TRUE(printer);
        EXPECT_EQ(head(real, 100), "old page");
    } // nothing drawn
    EXPECT_EQ(head(real, 100), "old page");
    EXPECT_EQ(files(), 1);

    showPanes(true);
    w->action(arrayName("mnu_snap", 0))->trigger();
    EXPECT_EQ(head(real, 5), "%PDF-");
    EXPECT_GT(fs::file_size(real), 1000u);
    EXPECT_TRUE(fs::is_symlink(scratch.file("link.pdf")));
    EXPECT_EQ(files(), 1);
    for (const auto &m : program.desktop.messages)
        ADD_FAILURE() << m.text;
}

TEST_F(PrintWindowTest, PrintScreenToABitmapAtTheWindowsSize)
{
    for (bool loading : {true, false}) {
        showPanes(loading);
        const std::string path = scratch.file(loading ? "page.bmp" : "no_loading.bmp");
        program.desktop.saveAnswers = {path};
        w->action(arrayName("mnu_snap", 1))->trigger();
        ASSERT_EQ(program.desktop.saveRequests.back().filter, "Bitmap (*.bmp)|*.bmp");
        EXPECT_EQ(head(path, 2), "BM");
        const QImage image(QString::fromStdString(path));
        EXPECT_EQ(image.size(), w->size());
        EXPECT_EQ(fs::current_path(), scratch.path());
    }
    keep(scratch.file("page.bmp"), "print_screen.bmp");
    // Cancelled: nothing written.
    program.desktop.saveAnswers.clear();
    w->action(arrayName("mnu_snap", 1))->trigger();
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator{}), 2);
}

TEST_F(PrintWindowTest, AFileThatCannotBeWrittenIsReported)
{
    setUpPdf("missing/page.pdf", 1);
    showPanes(true);
    w->action(arrayName("mnu_snap", 0))->trigger();
    ASSERT_EQ(program.desktop.messages.size(), 1u);
    EXPECT_EQ(program.desktop.messages[0].icon, platform::Icon::Warning);
    program.desktop.saveAnswers = {scratch.file("missing/page.bmp")};
    w->action(arrayName("mnu_snap", 1))->trigger();
    EXPECT_EQ(program.desktop.messages.size(), 2u);
    EXPECT_FALSE(fs::exists(scratch.file("missing")));
}

// Print Screen on a nearly full disk: the PDF writer reports no failed
// write, so the file drawn is checked before it takes the old one's place;
// the bitmap is written beside the old one. Both old files stay whole, the
// message names the file and the reason, and no temporary file is left.
TEST_F(PrintWindowTest, PrintScreenOnAFullDiskKeepsTheOldFiles)
{
    test::SmallFilesystem disk(64);
    if (!disk.available())
        GTEST_SKIP() << "no small file system can be mounted here";
    const std::string pdf = disk.path("old.pdf");
    const std::string bmp = disk.path("old.bmp");
    const std::string oldPdf(5000, 'p');
    const std::string oldBmp(20000, 'b');
    auto put = [](const std::string &path, const std::string &bytes) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    put(pdf, oldPdf);
    put(bmp, oldBmp);
    disk.fillLeaving(12 * 1024);

    setUpPdfAt(pdf);
    showPanes(true);
    w->action(arrayName("mnu_snap", 0))->trigger();
    EXPECT_EQ(head(pdf, 6000), QByteArray::fromStdString(oldPdf));
    ASSERT_EQ(program.desktop.messages.size(), 1u);
    const std::string pdfMessage = program.desktop.messages[0].text;
    EXPECT_EQ(pdfMessage.rfind("Can't write the file " + pdf + ":\nThe file written holds ", 0), 0u) << pdfMessage;
    EXPECT_NE(pdfMessage.find("the disk may be full.\nThe old file is kept."), std::string::npos) << pdfMessage;

    program.desktop.saveAnswers = {bmp};
    w->action(arrayName("mnu_snap", 1))->trigger();
    EXPECT_EQ(head(bmp, 30000), QByteArray::fromStdString(oldBmp));
    ASSERT_EQ(program.desktop.messages.size(), 2u);
    EXPECT_EQ(program.desktop.messages[1].text, "Can't write the bitmap file " + bmp + ".\nDisk full");

    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(disk.dir()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "old.bmp", "old.pdf"}));
}

// On a disk without any room left the PDF writer leaves its file empty and
// reports nothing: Print Screen and Print Summary tell the user, as on a
// nearly full disk, and the old file stays whole.
TEST_F(PrintWindowTest, PrintToAPdfOnACompletelyFullDiskIsReported)
{
    test::SmallFilesystem disk(64);
    if (!disk.available())
        GTEST_SKIP() << "no small file system can be mounted here";
    const std::string pdf = disk.path("old.pdf");
    const std::string old(3000, 'p');
    {
        QFile f(QString::fromStdString(pdf));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old.data(), static_cast<qint64>(old.size()));
    }
    disk.fillLeaving(0);
    setUpPdfAt(pdf);
    showPanes(true);
    w->printWindow().seams.printSummary = [](model::ProgramState &, platform::DrawSurface &paper) {
        paper.print("Summary", true);
    };
    const std::string expected = "Can't write the file " + pdf +
                                 ":\nThe file written holds 0 bytes and breaks off before its end; the disk may be "
                                 "full.\nThe old file is kept.";
    w->action(arrayName("mnu_snap", 0))->trigger();
    w->action(arrayName("mnu_pdoc", 0))->trigger();
    w->action("mnu_CopyScreen")->trigger();
    ASSERT_EQ(program.desktop.messages.size(), 3u);
    for (const auto &m : program.desktop.messages) {
        EXPECT_EQ(m.text, expected);
        EXPECT_EQ(m.icon, platform::Icon::Warning);
        EXPECT_EQ(m.title, "Print");
    }
    EXPECT_EQ(head(pdf, 4000), QByteArray::fromStdString(old));
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(disk.dir()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "old.pdf"}));
}

// The same through the writer's seam, on any machine: a document whose
// drawn file ends empty (what a disk without room leaves), one whose
// printer cannot begin (the drawn file cannot be opened), and one whose
// drawn file was removed before it ended (also when another file took its
// name, which stays as it is), are reported and keep the old file; a whole
// one takes its place without a word.
TEST_F(PrintWindowTest, APdfThatFailsIsReportedAndKeepsTheOldFile)
{
    const std::string pdf = scratch.file("kept.pdf");
    {
        QFile f(QString::fromStdString(pdf));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old page");
    }
    setUpPdf("kept.pdf", 1);
    enum class Fault { None, EmptyFile, NoFile, Removed, NameTaken };
    std::string lost;
    const auto print = [&](Fault fault) {
        std::unique_ptr<QPrinter> p = w->printWindow().printer(true);
        auto *pdfPrinter = dynamic_cast<shell::gui::PdfFilePrinter *>(p.get());
        if (!pdfPrinter) {
            ADD_FAILURE() << "no PDF printer";
            return;
        }
        const std::string drawn = pdfPrinter->drawnFile();
        if (fault == Fault::NoFile) {
            fs::remove(drawn);
            fs::create_directory(drawn);
        }
        bool failed = false;
        {
            platform::gui::PrinterSurface paper(*p);
            paper.print("A page", true);
            paper.endDoc();
            failed = paper.failed();
        }
        if (fault == Fault::EmptyFile)
            fs::resize_file(drawn, 0);
        if (fault == Fault::Removed || fault == Fault::NameTaken) {
            lost = drawn;
            fs::remove(drawn);
        }
        if (fault == Fault::NameTaken) {
            QFile other(QString::fromStdString(drawn));
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("another's");
        }
        w->printWindow().finishPrinting(std::move(p), failed);
        if (fault == Fault::NoFile)
            fs::remove(drawn);
    };
    print(Fault::EmptyFile);
    print(Fault::NoFile);
    print(Fault::Removed);
    const std::string removed = lost;
    print(Fault::NameTaken);
    ASSERT_EQ(program.desktop.messages.size(), 4u);
    EXPECT_EQ(program.desktop.messages[0].text,
              "Can't write the file " + pdf +
                  ":\nThe file written holds 0 bytes and breaks off before its end; the disk may be full.\nThe old "
                  "file is kept.");
    EXPECT_EQ(program.desktop.messages[1].text, "Can't write the file " + pdf +
                                                    ":\nThe PDF document could not be drawn into it.\nThe old file "
                                                    "is kept.");
    const auto lostText = [&pdf](const std::string &drawn) {
        return "Can't write the file " + pdf + ":\nFile not found: the save's new file " + drawn +
               " was removed before it could take the place of the file (the save was interrupted; the file was not "
               "replaced)\nThe old file is kept.";
    };
    EXPECT_EQ(program.desktop.messages[2].text, lostText(removed));
    EXPECT_EQ(program.desktop.messages[3].text, lostText(lost));
    EXPECT_EQ(head(pdf, 100), "old page");
    EXPECT_EQ(head(lost, 100), "another's");
    fs::remove(lost);
    print(Fault::None);
    EXPECT_EQ(program.desktop.messages.size(), 4u);
    EXPECT_EQ(head(pdf, 5), "%PDF-");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator{}), 1);
}

TEST_F(PrintWindowTest, CopyScreenPrintsTheWindowsImage)
{
    setUpPdf("screen.pdf", 2);
    showPanes(true);
    program.state.uiState.idle = 0; // not gated: printing goes on during a run
    w->action("mnu_CopyScreen")->trigger();
    EXPECT_EQ(head(scratch.file("screen.pdf"), 5), "%PDF-");
    // The gated commands only beep.
    const int beeps = program.desktop.beeps;
    w->action(arrayName("mnu_snap", 0))->trigger();
    w->action("mnu_prnopt")->trigger();
    EXPECT_EQ(program.desktop.beeps, beeps + 2);
}

TEST_F(PrintWindowTest, TipTextHideRemovesTheToolTipsAtOnce)
{
    showPanes(true);
    w->action(arrayName("mnu_tool", 0))->trigger();
    EXPECT_EQ(w->control("pic_geom")->toolTip(), "DblClick to edit geometry");
    w->action(arrayName("mnu_tool", 1))->trigger();
    EXPECT_EQ(program.state.uiState.toolTipMode, 1);
    EXPECT_TRUE(w->control("pic_geom")->toolTip().isEmpty());
    EXPECT_TRUE(w->control("Pic_dN")->toolTip().isEmpty());
    EXPECT_TRUE(w->action(arrayName("mnu_tool", 1))->isChecked());
    EXPECT_FALSE(w->action(arrayName("mnu_tool", 0))->isChecked());
}

// The guide ships beside the program (the build copies it there).
TEST_F(PrintWindowTest, HelpOpensTheGuideBesideTheProgram)
{
    w->action("mnu_hlp_cont")->trigger();
    EXPECT_TRUE(program.desktop.messages.empty());
    ASSERT_EQ(program.desktop.helpRequests.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(program.desktop.helpRequests[0].first).endsWith("/help/index.md"));
    EXPECT_EQ(program.desktop.helpRequests[0].second, 11);
}

} // namespace
