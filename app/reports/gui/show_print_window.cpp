#include "reports/gui/show_print_window.h"

#include "platform/gui/painter_surface.h"
#include "platform/host.h"
#include "platform/numtext.h"
#include "reports/bitmap_names.h"
#include "reports/gui/sif_list.h"
#include "reports/gui/summary_seams.h"
#include "reports/max_sif.h"
#include "reports/sif_table.h"
#include "reports/summary.h"
#include "results/gui/an_view.h"
#include "results/gui/mcs_page_view.h"
#include "shell/file_dialogs.h"
#include "shell/gui/print_window.h"
#include "shell/print_commands.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"

#include <QAction>
#include <QApplication>
#include <QPrinter>

#include <filesystem>

namespace zemlo::reports::gui {

namespace {

constexpr const char *kTitle = "Printing Results";

// A printer document that owns its printer.
class PrinterDocument : public platform::gui::PrinterSurface {
public:
    explicit PrinterDocument(std::unique_ptr<QPrinter> printer)
        : platform::gui::PrinterSurface(*printer), printer_(std::move(printer))
    {
    }
    ~PrinterDocument() override { endDoc(); }

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace

ShowPrintWindow::ShowPrintWindow(ui::FormMain &main, ui::Forms &forms) : QObject(&main), main_(main), forms_(forms)
{
    openDocument = [this](bool landscape) -> std::unique_ptr<platform::DrawSurface> {
        std::unique_ptr<QPrinter> p = main_.printWindow().printer(landscape);
        if (!p)
            return nullptr;
        auto doc = std::make_unique<PrinterDocument>(std::move(p));
        doc->setRole(platform::SurfaceRole::Printer);
        return doc;
    };

    model::ProgramState &s = forms_.state;
    shell::ScreenPage page = main_.printWindow().screenPage();
    routines.drawGeometry = page.drawGeometry;
    routines.drawCrackLoading = page.drawCrackLoading;
    routines.drawLoadingSpectrum = page.drawLoadingSpectrum;
    routines.drawStressHistory = page.drawStressHistory;
    routines.drawDaDnDiagram = page.drawDaDnDiagram;
    routines.drawCyclicCurve = page.drawCyclicCurve;
    routines.printMiscellanea = page.printMiscellanea;
    routines.mainFrameVisible = page.visible;
    routines.drawCrackGrowthDiagram = [this](platform::DrawSurface &paper) {
        results::gui::drawCrackGrowthPage(forms_, paper);
    };
    routines.drawMcsResults = [this](platform::DrawSurface &paper) { results::gui::drawMcsPage(forms_, paper); };
    routines.printSummary = [this, &s](platform::DrawSurface &printer) {
        PrintSummary(s, printer, summaryValues(forms_), SifTableSection);
    };
    routines.writeSummaryFile = [this, &s] {
        WriteSummaryFile(s, s.resultsView.reportFile, summaryValues(forms_), SifTableSection);
    };
    routines.printMaxSif = [&s](platform::DrawSurface &printer) {
        PrintMaxSifResults(s, printer, platform::dateText());
    };
    routines.showMaxSifList = [this] { listMaxSifResults(forms_); };
    routines.writeMaxSifReport = [&s] { WriteMaxSifReport(s, platform::dateText()); };

    ui::FormShow &show = forms_.show();
    auto on = [this, &show](const char *name, void (ShowPrintWindow::*command)()) {
        if (QAction *a = show.action(name))
            QObject::connect(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
    };
    on("mnu_prtopt", &ShowPrintWindow::printSetup);
    on("mnu_prt_form", &ShowPrintWindow::printScreenToPrinter);
    on("mnu_snap", &ShowPrintWindow::printScreenToFile);
    on("mnu_prt_doc", &ShowPrintWindow::printSummaryToPrinter);
    on("mnu_prt_file", &ShowPrintWindow::printSummaryToFile);
    on("mnu_CopyScreen", &ShowPrintWindow::copyScreen);
}

bool ShowPrintWindow::summaryEnabled() const
{
    QAction *a = forms_.show().action("mnu_prt_res");
    return a && a->isEnabled();
}

bool ShowPrintWindow::askMainScreen()
{
    model::ProgramState &s = forms_.state;
    if (!AsksForMainScreen(s, summaryEnabled()))
        return false;
    if (s.uiState.showMode == model::ShowMode::McsResults)
        forms_.show().show();
    return platform::messageBox("Would you like to print also the main screen?  ", platform::Buttons::YesNo,
                                platform::Icon::Question, kTitle) == 6;
}

void ShowPrintWindow::printSetup()
{
    const platform::PrintSetup chosen = platform::host().printSetup();
    if (!chosen.accepted)
        return;
    platform::PrintSetup &setup = main_.printWindow().setup();
    setup = chosen;
    shell::takeCopyCount(setup.copies);
}

void ShowPrintWindow::printScreenToPrinter()
{
    model::ProgramState &s = forms_.state;
    const bool yes = askMainScreen();
    const int copies = shell::takeCopyCount(main_.printWindow().setup().copies);
    for (int c = 0; c < copies; ++c) {
        if (!printDocument(true, [&](platform::DrawSurface &page) { DrawShowView(s, page, routines); }))
            return;
        if (yes && CarriesMainPicture(s) &&
            !printDocument(true, [&](platform::DrawSurface &page) { DrawMainPicture(s, page, routines); }))
            return;
    }
}

bool ShowPrintWindow::printDocument(bool landscape, const std::function<void(platform::DrawSurface &)> &draw)
{
    std::unique_ptr<platform::DrawSurface> document = openDocument(landscape);
    if (!document)
        return false;
    draw(*document);
    document->endDoc();
    return true;
}

void ShowPrintWindow::printScreenToFile()
{
    model::ProgramState &s = forms_.state;
    ui::FormShow &show = forms_.show();
    const bool yes = askMainScreen();
    const std::string path = shell::saveFileDialogHere("Bitmap (*.bmp)|*.bmp");
    if (path.empty())
        return;
    show.setCursor(Qt::WaitCursor);
    platform::processEvents();
    auto restore = [&show] { show.unsetCursor(); };
    platform::gui::ImageSurface &image = show.Printer2->imageSurface();
    auto save = [&](const std::string &name) {
        if (image.saveBitmap(name))
            return true;
        if (s.uiState.beepOnError == 1)
            platform::beep();
        platform::messageBox("Can't write the bitmap file " + name + ".", platform::Buttons::OK,
                             platform::Icon::Warning, kTitle);
        return false;
    };
    show.Printer2->resize(show.width(), show.height());
    image.resize(show.width(), show.height());
    image.clear();
    DrawShowView(s, image, routines);
    if (!save(path) || !yes || !CarriesMainPicture(s))
        return restore();
    const std::string second = MainScreenBitmapName(path);
    std::error_code ec;
    if (std::filesystem::exists(second, ec) &&
        platform::messageBox(second + " already exists.\rDo you want to replace it?", platform::Buttons::YesNo,
                             platform::Icon::Warning, kTitle) != 6)
        return restore();
    if (s.uiState.showMode == model::ShowMode::McsResults)
        show.show();
    platform::messageBox("The main screen will be printed to file: " + second, platform::Buttons::OK,
                         platform::Icon::Information, kTitle);
    show.Printer2->resize(main_.width(), main_.height());
    image.resize(main_.width(), main_.height());
    image.clear();
    DrawMainPicture(s, image, routines);
    save(second);
    restore();
}

void ShowPrintWindow::printSummaryToPrinter()
{
    model::ProgramState &s = forms_.state;
    shell::takeCopyCount(main_.printWindow().setup().copies);
    printDocument(false, [&](platform::DrawSurface &printer) { PrintViewSummary(s, printer, routines); });
}

void ShowPrintWindow::printSummaryToFile()
{
    model::ProgramState &s = forms_.state;
    const std::string path = shell::saveFileDialogHere(SummaryFileFilter(s).c_str());
    if (path.empty())
        return;
    s.resultsView.reportFile = path;
    WriteViewSummary(s, routines);
}

void ShowPrintWindow::copyScreen()
{
    ui::FormShow &show = forms_.show();
    main_.printWindow().copyToPrinter(show.client(), false);
}

void installShowPrintCommands(ui::FormMain &main, ui::Forms &forms)
{
    auto *commands = new ShowPrintWindow(main, forms);
    commands->setObjectName("showPrintWindow");
}

ShowPrintWindow &showPrintWindow(ui::FormMain &main)
{
    return *static_cast<ShowPrintWindow *>(main.findChild<QObject *>("showPrintWindow"));
}

} // namespace zemlo::reports::gui
