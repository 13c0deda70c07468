/*
 * Carries out the window's screen, print and tip text commands on the shared program state. The
 * constructor ties the menu actions to the commands; the screen prints, setup and summaries go
 * ahead only if idle() agrees. A command that prints on paper takes a QPrinter from printer(),
 * which reads the choices printSetup() left in setup_, draws on it, and hands it to
 * finishPrinting() to be closed and released. screenPage() gives the printer and bitmap commands
 * the same set of drawing callbacks, so both draw the same panes. The reports themselves come in
 * through seams, which may be empty.
 */
#include "commands/gui/print_window.h"

#include "cracktables/gui/crack_loading_pane.h"
#include "engine/result_line.h"
#include "geometry/gui/window_sketch_view.h"
#include "geometry/sketch.h"
#include "loading/gui/loading_entry.h"
#include "loading/history_diagram.h"
#include "loading/spectrum_diagram.h"
#include "material/gui/material_panes.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "platform/files/textfile.h"
#include "mainwindow/gui/main_window_context.h"
#include "engine/analysis_pass.h"
#include "problem/print_miscellanea.h"
#include "shell/file_dialogs.h"
#include "shell/gui/pdf_file_printer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <filesystem>

namespace zemlo::commands::gui {

using platform::gui::arrayName;

namespace {

QString q(const std::string &s) { return QString::fromStdString(s); }

} // namespace

// The main window is the QObject parent and deletes this object with itself if it still exists
// then. main_ and forms_ are held by reference, so both must outlive it.
PrintWindow::PrintWindow(mainwindow::gui::MainWindowContext &main, platform::gui::ProgramWindows &forms)
    : QObject(&main.window()), main_(main), forms_(forms)
{
    auto on = [this](const QString &name, void (PrintWindow::*command)()) {
        // A name without an action is passed over, so the command is simply not bound. The helper
        // takes commands without arguments only; tipText(int) does not fit it and is not connected
        // here.
        if (QAction *a = main_.action(name))
            platform::gui::onCommand(a, this, [this, command] { (this->*command)(); });
    };
    on("mnu_CopyScreen", &PrintWindow::copyScreen);
    on(arrayName("mnu_snap", 0), &PrintWindow::printScreenToPrinter);
    on(arrayName("mnu_snap", 1), &PrintWindow::printScreenToFile);
    on("mnu_prnopt", &PrintWindow::printSetup);
    on(arrayName("mnu_pdoc", 0), &PrintWindow::printSummaryToPrinter);
    on(arrayName("mnu_pdoc", 1), &PrintWindow::printSummaryToFile);
}

PrintWindow::~PrintWindow() = default;

bool PrintWindow::idle()
{
    const model::UiState &ui = forms_.state.uiState;
    // Only the value 1 lets a command run; any other value counts as busy, and the caller must
    // return without touching anything.
    if (ui.idle == 1)
        return true;
    platform::beepIfSet(ui.beepOnError);
    return false;
}

void PrintWindow::failed(const std::string &what)
{
    platform::messageBox(what, platform::Buttons::OK, platform::Icon::Warning, "Print");
}

// The caller owns the result and must test it for null: the message has already been shown here,
// so it should return without another one.
std::unique_ptr<QPrinter> PrintWindow::printer(bool landscape)
{
    std::unique_ptr<QPrinter> p;
    // An output file name takes precedence over a printer name, and in that case no installed
    // printer is needed.
    if (!setup_.outputFile.empty()) {
        // The file must be writable before anything is drawn; an old one
        // stays as it is until the new one is complete.
        try {
            platform::FileReplacement file(setup_.outputFile);
            // The opened replacement moves into the printer, which from then on decides the fate
            // of the file.
            p = std::make_unique<shell::gui::PdfFilePrinter>(setup_.outputFile, std::move(file));
        } catch (const std::exception &e) {
            // The path is already in the message, so the error text is taken without it.
            failed("Can't write the file " + setup_.outputFile + ":\n" +
                   platform::errorTextWithoutPath(e, setup_.outputFile));
            return nullptr;
        }
    } else {
        p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            failed("No printer is available. Choose Print Setup to print to a PDF file.");
            return nullptr;
        }
        // With no name chosen, QPrinter stays on the system's default printer.
        if (!setup_.printerName.empty())
            p->setPrinterName(q(setup_.printerName));
    }
    p->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return p;
}

void PrintWindow::finishPrinting(std::unique_ptr<QPrinter> p, bool failedDocument, const char *title)
{
    if (!p)
        return;
    std::string message;
    // The type of the printer tells the two kinds apart. The PDF gives its own message, empty on
    // success; a real printer is also asked for its state, since it can stop after the drawing
    // reported no failure.
    if (auto *pdf = dynamic_cast<shell::gui::PdfFilePrinter *>(p.get()))
        message = pdf->finish(failedDocument);
    else if (failedDocument || p->printerState() == QPrinter::Error || p->printerState() == QPrinter::Aborted)
        message = "The printer can't be used.";
    // The printer is released before the message box, which would otherwise hold it until the user
    // answers.
    p.reset();
    if (!message.empty())
        platform::messageBox(message, platform::Buttons::OK, platform::Icon::Warning, title);
}

// The callbacks hold this window and the program state by reference and read them when called, not
// now. The page must therefore not outlive this object, and a batch changed in between is the one
// drawn.
shell::ScreenPage PrintWindow::screenPage()
{
    model::ProgramState &s = forms_.state;
    shell::ScreenPage page;
    // Visibility is judged relative to the main window, so a frame still counts as shown while the
    // window itself is hidden. An unknown frame name gives false.
    page.visible = [this](const std::string &frame) {
        QWidget *w = main_.control(q(frame));
        return w && w->isVisibleTo(&main_.window());
    };
    // One function draws the material pane, so the da/dN diagram and the cyclic curve share it.
    auto material = [this, &s](platform::DrawSurface &paper) { material::gui::drawMaterialPane(main_, s, paper); };
    page.drawDaDnDiagram = material;
    page.drawCyclicCurve = material;
    page.drawLoadingSpectrum = [this, &s](platform::DrawSurface &paper) {
        loading::drawLoadingSpectrum(s, paper, material::gui::formView(main_), s.loadingData.batch);
    };
    page.drawStressHistory = [this, &s](platform::DrawSurface &paper) {
        loading::drawStressHistory(s, paper, material::gui::formView(main_), s.loadingData.batch);
    };
    page.drawCrackLoading = [this, &s](platform::DrawSurface &paper) {
        cracktables::gui::drawCrackLoadingPane(main_, s, paper);
    };
    page.drawLoadingDistribution = [this](platform::DrawSurface &paper) {
        if (seams.drawLoadingDistribution)
            seams.drawLoadingDistribution(paper);
    };
    page.drawGeometry = [this, &s](platform::DrawSurface &paper) {
        geometry::gui::WindowSketchView view(forms_);
        geometry::DrawGeometry(paper, s, view);
    };
    page.printMiscellanea = [this, &s](platform::DrawSurface &paper) {
        problem::PrintMiscellanea(paper, s, main_.miscellanea);
    };
    return page;
}

void PrintWindow::copyScreen()
{
    std::unique_ptr<QPrinter> p = printer(true);
    if (!p)
        return;
    shell::takeCopyCount(setup_.copies); // one page is printed whatever the count
    // This is a picture of the central widget as it stands, not a redraw, so the menu bar is not
    // in it.
    const QImage image = main_.window().centralWidget()->grab().toImage();
    // The placement works in device pixels: a paint area 10 inches wide at 600 dots per inch gives
    // a page width of 6000.
    const QRectF page = p->pageLayout().paintRectPixels(p->resolution());
    const shell::CopyScreenPlacement at =
        shell::copyScreenPlacement(page.width(), page.height(), image.width(), image.height(),
                                   main_.control("frm_Geom")->isVisibleTo(&main_.window()));
    // Declared after the printer, the painter is destroyed first on an early return, as Qt
    // requires of a paint device.
    QPainter painter;
    if (!painter.begin(p.get()))
        return failed("The printer can't be used.");
    painter.setPen(Qt::black);
    painter.drawPoint(0, 0);
    painter.drawImage(QRect(at.x, at.y, at.width, at.height), image);
    // The painter ends while the arguments are evaluated, before finishPrinting() can release the
    // printer. A false from end() is passed on as a failed document.
    finishPrinting(std::move(p), !painter.end());
}

void PrintWindow::printScreenToPrinter()
{
    if (!idle())
        return;
    std::unique_ptr<QPrinter> p = printer(true);
    if (!p)
        return;
    const int copies = shell::takeCopyCount(setup_.copies);
    const shell::ScreenPage page = screenPage();
    bool failedDocument = false;
    {
        // The block ends the surface's life before the printer it draws on is released below.
        platform::gui::PrinterSurface surface(*p);
        for (int c = 0; c < copies; ++c) {
            // Copies are pages of one document: for three copies a new page starts before the
            // second and the third, leaving no blank page at the end.
            if (c > 0)
                surface.newPage();
            shell::drawScreenPage(surface, forms_.state, page, shell::printerLoadingPane(page));
        }
        surface.endDoc();
        failedDocument = surface.failed();
    }
    finishPrinting(std::move(p), failedDocument);
    main_.windowModel.setWindowPointer(mainwindow::MousePointer::Default);
}

void PrintWindow::printScreenToFile()
{
    if (!idle())
        return;
    const std::string path = shell::saveFileDialogHere("Bitmap (*.bmp)|*.bmp");
    if (path.empty())
        return;
    main_.windowModel.setWindowPointer(mainwindow::MousePointer::Hourglass);
    // Pending events are handled first, so the pointer can change before the drawing occupies the
    // program.
    platform::processEvents();
    auto *printer2 = platform::gui::find<platform::gui::PictureBox>(forms_.showWindow(), "Printer2");
    // The picture box and its image both take the main window's size, and the image is cleared so
    // nothing of an earlier print remains.
    printer2->resize(main_.window().width(), main_.window().height());
    platform::gui::ImageSurface &image = printer2->imageSurface();
    image.resize(main_.window().width(), main_.window().height());
    image.clear();
    const shell::ScreenPage page = screenPage();
    shell::drawScreenPage(image, forms_.state, page, shell::imageLoadingPane(page, forms_.state));
    try {
        image.writeBitmap(path);
    } catch (const platform::RuntimeError &e) {
        failed("Can't write the bitmap file " + path + ".\n" + platform::fileErrorReason(e, path));
    }
    // Reached after a failed write too, so the hourglass does not stay.
    main_.windowModel.setWindowPointer(mainwindow::MousePointer::Default);
}

void PrintWindow::printSetup()
{
    if (!idle())
        return;
    if (forms_.showLoaded())
        forms_.showWindow().hide();
    main_.window().show();
    platform::PrintSetup chosen = platform::host().printSetup();
    // A cancelled dialog leaves the earlier setup in force; an accepted one replaces it whole.
    if (!chosen.accepted)
        return;
    setup_ = chosen;
    shell::takeCopyCount(setup_.copies);
}

void PrintWindow::printSummaryToPrinter()
{
    if (!idle())
        return;
    std::unique_ptr<QPrinter> p = printer(false);
    if (!p)
        return;
    const int copies = shell::takeCopyCount(setup_.copies);
    if (!seams.printSummary)
        return;
    bool failedDocument = false;
    // Each copy is a document of its own with its own surface. The first failure ends the loop: if
    // the second of three fails, the third is not tried.
    for (int c = 0; c < copies && !failedDocument; ++c) {
        platform::gui::PrinterSurface surface(*p);
        seams.printSummary(forms_.state, surface);
        surface.endDoc();
        failedDocument = surface.failed();
    }
    finishPrinting(std::move(p), failedDocument);
}

void PrintWindow::printSummaryToFile()
{
    if (!idle())
        return;
    const std::string path = shell::saveFileDialogHere("ZEMLO Results (*.txt)|*.txt");
    // A cancelled dialog gives an empty path and nothing is written.
    if (!path.empty() && seams.writeSummaryFile)
        seams.writeSummaryFile(forms_.state, path);
}

void PrintWindow::tipText(int mode)
{
    model::ProgramState &s = forms_.state;
    // The mode is stored before the redraws below, so they run with the new one.
    s.uiState.toolTipMode = static_cast<model::int16>(mode);
    // Both items are set each time, so they act as a pair: mode 1 clears the first and checks the
    // second.
    main_.action(arrayName("mnu_tool", 0))->setChecked(mode == 0);
    main_.action(arrayName("mnu_tool", 1))->setChecked(mode == 1);
    auto shown = [this](const char *name) { return main_.control(name)->isVisibleTo(&main_.window()); };
    mainwindow::MainWindowModel &w = main_.windowModel;
    // Either frame calls for the same material pane, so it is drawn once.
    if (shown("frm_dN") || shown("frm_Cyc"))
        material::gui::drawMaterialPane(main_, s);
    // The target is set before the geometry is drawn, so the sketch goes to the main window
    // whatever was drawn last.
    s.uiState.drawTarget = model::DrawTarget::MainWindow;
    geometry::gui::drawGeometryPane(forms_, s);
    w.setToolTip("pic_geom", mode == model::ToolTipMode::Hide ? "" : "DblClick to edit geometry");
    mainwindow::ProblemSeams &ps = main_.seams;
    if (shown("frm_CLO"))
        mainwindow::ProblemSeams::call(ps.drawCrackLoading, s);
    if (shown("frm_Spectr"))
        mainwindow::ProblemSeams::call(ps.drawLoadingSpectrum, s, s.loadingData.batch);
    if (shown("frm_Hist"))
        mainwindow::ProblemSeams::call(ps.drawStressHistory, s, s.loadingData.batch);
    if (shown("frm_Distr"))
        loading::gui::drawDistributionPane(main_, s, s.loadingData.batch);
    // The run result is shown again only if its panel is already visible; changing the tips does
    // not bring it up.
    if (main_.miscellanea.Result.visible)
        engine::ShowRunResult(s, main_.passView());
}

} // namespace zemlo::commands::gui
