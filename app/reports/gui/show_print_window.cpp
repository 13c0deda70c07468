/*
 * Carries out the printing commands of form_show. The constructor fills views with routines that
 * draw, list or write the kinds of results, and bind ties the menu items to the command methods. A
 * command that needs the window or a printer builds a short-lived Window, an adapter through which
 * the shared command code asks for a document, a page image or sizes. All commands work on the one
 * program state in forms, which is held by reference.
 */
#include "reports/gui/show_print_window.h"

#include "commands/gui/print_window.h"
#include "cracktables/gui/table_editor_window.h"
#include "geometry/gui/window_sketch_view.h"
#include "geometry/sketch.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "platform/numbers/numtext.h"
#include "reports/gui/sif_list.h"
#include "reports/gui/summary_seams.h"
#include "reports/max_sif.h"
#include "reports/sif_table.h"
#include "reports/summary.h"
#include "results/an_list.h"
#include "results/gui/an_list_view.h"
#include "results/gui/an_view.h"
#include "results/gui/mcs_page_view.h"
#include "results/gui/sif_view.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include <filesystem>

namespace zemlo::reports::gui {

using platform::gui::find;
using platform::gui::findAction;
using platform::gui::PictureBox;

// Lives for one command and holds at most one open document, the pair printer_ and surface_, which
// beginDocument sets and endDocument gives up.
class ShowPrintCommands::Window : public ShowPrintWindow {
public:
    Window(commands::gui::PrintWindow &pw, platform::gui::ProgramWindows &forms) : pw_(pw), forms_(forms) {}
    // An early return or an exception in a command still ends the print job here.
    ~Window() override { endDocument(); }

    bool printSummaryEnabled() override
    {
        QAction *a = findAction(forms_.showWindow(), "mnu_prt_res");
        return a && a->isEnabled();
    }
    void showOverMain() override { forms_.showWindow().show(); }
    platform::DrawSurface *beginDocument(bool landscape) override
    {
        // A document left open is finished first, because its surface refers to the printer that
        // is replaced next. The returned surface belongs to this object and dies at the next
        // beginDocument or endDocument.
        endDocument();
        printer_ = pw_.printer(landscape);
        if (!printer_)
            return nullptr;
        surface_ = std::make_unique<platform::gui::PrinterSurface>(*printer_);
        surface_->setRole(platform::SurfaceRole::Printer);
        return surface_.get();
    }
    void endDocument() override
    {
        bool failed = false;
        // failed is read while the surface still exists, and the surface goes before the printer
        // it draws on is handed away. When no document was begun, finishPrinting is still called,
        // with a null printer and failed false.
        if (surface_) {
            surface_->endDoc();
            failed = surface_->failed();
        }
        surface_.reset();
        pw_.finishPrinting(std::move(printer_), failed, kPrintingResultsTitle);
    }
    platform::PrintSetup &setup() override { return pw_.setup(); }
    platform::DrawSurface &pageImage(int width, int height) override
    {
        // The same control serves each page, so the old picture is cleared. The new one stays in
        // Printer2, where savePageImage takes it from, so pageImage has to come first.
        auto *printer2 = find<PictureBox>(forms_.showWindow(), "Printer2");
        printer2->resize(width, height);
        platform::gui::ImageSurface &image = printer2->imageSurface();
        image.resize(width, height);
        image.clear();
        return image;
    }
    bool savePageImage(const std::string &path) override
    {
        find<PictureBox>(forms_.showWindow(), "Printer2")->imageSurface().writeBitmap(path);
        return true;
    }
    bool fileExists(const std::string &path) override
    {
        // The error_code overload doesn't throw; a path that can't be examined counts as absent.
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    }
    int showWidth() override { return platform::gui::outerSize(&forms_.showWindow()).width(); }
    int showHeight() override { return platform::gui::outerSize(&forms_.showWindow()).height(); }
    int mainWidth() override { return platform::gui::outerSize(&forms_.mainWindow()).width(); }
    int mainHeight() override { return platform::gui::outerSize(&forms_.mainWindow()).height(); }
    void setBusy(bool busy) override
    {
        // Qt stacks override cursors, so each setBusy(true) needs its own setBusy(false).
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void copyScreen(const std::function<shell::CopyScreenPlacement(double, double, int, int)> &at) override
    {
        std::unique_ptr<QPrinter> p = pw_.printer(true);
        if (!p)
            return;
        // Only the central widget is taken, so the menu bar isn't in the picture.
        const QImage image = forms_.showWindow().centralWidget()->grab().toImage();
        // This is the printable area in pixels at the printer's resolution, while the picture is
        // in screen pixels, so the callback at works out the placement from both sizes.
        const QRectF page = p->pageLayout().paintRectPixels(p->resolution());
        const shell::CopyScreenPlacement place = at(page.width(), page.height(), image.width(), image.height());
        QPainter painter;
        if (!painter.begin(p.get())) {
            platform::messageBox("The printer can't be used.", platform::Buttons::OK, platform::Icon::Warning,
                                 kPrintingResultsTitle);
            return;
        }
        painter.setPen(Qt::black);
        painter.drawPoint(0, 0);
        painter.drawImage(QRect(place.x, place.y, place.width, place.height), image);
        // end() is evaluated before finishPrinting is entered, so the page is complete by then,
        // and a false result is passed on as a failure.
        pw_.finishPrinting(std::move(p), !painter.end(), kPrintingResultsTitle);
    }

private:
    commands::gui::PrintWindow &pw_;
    platform::gui::ProgramWindows &forms_;
    std::unique_ptr<QPrinter> printer_;
    // Declared after printer_ so that it is destroyed before the printer it draws on.
    std::unique_ptr<platform::gui::PrinterSurface> surface_;
};

ShowPrintCommands::ShowPrintCommands(commands::gui::PrintWindow &pw, platform::gui::ProgramWindows &forms)
    : QObject(&pw), printWindow_(pw), forms_(forms)
{
    model::ProgramState &s = forms.state;
    // These lambdas keep references to forms and its state, so both must outlive this object.
    views.drawMcsResults = [&forms](platform::DrawSurface &paper) { results::gui::drawMcsPage(forms, paper); };
    views.drawCrackGrowthDiagram = [&forms](platform::DrawSurface &paper) {
        results::gui::drawCrackGrowthPage(forms, paper);
    };
    views.drawDistributionTable = [&forms](platform::DrawSurface &paper) {
        cracktables::gui::drawTableEditorPage(forms, paper);
    };
    views.drawGeometry = [&forms, &s](platform::DrawSurface &paper) {
        geometry::gui::WindowSketchView view(forms);
        geometry::DrawGeometry(paper, s, view);
    };
    views.printSummary = [&forms, &s](platform::DrawSurface &paper) {
        PrintSummary(s, paper, currentSummaryValues(forms), SifTableSection);
    };
    views.writeSummaryFile = [&forms, &s](const std::string &path) {
        WriteSummaryFile(s, path, currentSummaryValues(forms), SifTableSection);
    };
    views.printMaxSif = [&s](platform::DrawSurface &paper) { PrintMaxSifResults(s, paper, platform::dateText()); };
    views.listMaxSif = [&forms] { listMaxSifResults(forms); };
    views.writeMaxSifReport = [&s] { WriteMaxSifReport(s, platform::dateText()); };
    views.drawSifDiagram = [&forms](platform::DrawSurface &paper) { results::gui::drawSifPage(forms, paper); };
    views.drawMaxSifDiagram = [&forms](platform::DrawSurface &paper) { results::gui::drawMaxSifPage(forms, paper); };
    views.printCrackGrowthList = [&s](platform::DrawSurface &paper) {
        // The callback reports whether the paper is still usable: false once a PrinterSurface has
        // failed, true for another kind of surface, where the cast gives null.
        results::PrintCrackGrowthList(s, paper, platform::dateText(), true, [&paper] {
            auto *p = dynamic_cast<platform::gui::PrinterSurface *>(&paper);
            return !p || !p->failed();
        });
    };
    views.listCrackGrowth = [&forms] { results::gui::listCrackGrowthResults(forms, 0); };
    views.writeCrackGrowthReport = [&s] { results::WriteCrackGrowthReport(s, platform::dateText()); };
}

ShowPrintCommands::~ShowPrintCommands() = default;

void ShowPrintCommands::bind(QMainWindow &show)
{
    // A menu item the window lacks is passed over silently. The member pointer lets one helper
    // serve all six commands.
    auto on = [this, &show](const char *name, void (ShowPrintCommands::*command)()) {
        if (QAction *a = findAction(show, name))
            platform::gui::onCommand(a, this, [this, command] { (this->*command)(); });
    };
    on("mnu_prtopt", &ShowPrintCommands::printSetup);
    on("mnu_prt_form", &ShowPrintCommands::printScreenToPrinter);
    on("mnu_snap", &ShowPrintCommands::printScreenToFile);
    on("mnu_prt_doc", &ShowPrintCommands::printSummaryToPrinter);
    on("mnu_prt_file", &ShowPrintCommands::printSummaryToFile);
    on("mnu_CopyScreen", &ShowPrintCommands::copyScreen);
}

void ShowPrintCommands::printSetup()
{
    Window w(printWindow_, forms_);
    ShowPrintSetup(w);
}

void ShowPrintCommands::printScreenToPrinter()
{
    Window w(printWindow_, forms_);
    ShowPrintScreenToPrinter(forms_.state, views, printWindow_.screenPage(), w);
}

void ShowPrintCommands::printScreenToFile()
{
    Window w(printWindow_, forms_);
    ShowPrintScreenToFile(forms_.state, views, printWindow_.screenPage(), w);
}

void ShowPrintCommands::printSummaryToPrinter()
{
    Window w(printWindow_, forms_);
    ShowPrintSummaryToPrinter(forms_.state, views, w);
}

// No Window is made, as this command is given neither the window nor a printer.
void ShowPrintCommands::printSummaryToFile() { ShowPrintSummaryToFile(forms_.state, views); }

void ShowPrintCommands::copyScreen()
{
    Window w(printWindow_, forms_);
    ShowCopyScreen(w);
}

} // namespace zemlo::reports::gui
