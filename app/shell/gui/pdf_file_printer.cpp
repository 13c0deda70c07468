#include "shell/gui/pdf_file_printer.h"

#include "platform/files/pdffile.h"
#include "platform/files/textfile.h"

#include <filesystem>

namespace zemlo::shell::gui {

PdfFilePrinter::PdfFilePrinter(const std::string &path, platform::FileReplacement file)
    : QPrinter(QPrinter::HighResolution), path_(path), file_(std::move(file))
{
    setOutputFormat(QPrinter::PdfFormat);
    setOutputFileName(QString::fromStdString(file_.tempPath()));
}

PdfFilePrinter::~PdfFilePrinter() = default; // the replacement removes the temporary file

QPaintEngine *PdfFilePrinter::paintEngine() const
{
    // A painter asks for the engine as it begins a document.
    begun_ = true;
    return QPrinter::paintEngine();
}

std::string PdfFilePrinter::failure(const std::string &reason) const
{
    std::error_code ec;
    return "Can't write the file " + path_ + ":\n" + reason +
           (std::filesystem::exists(path_, ec) ? "\nThe old file is kept." : "");
}

std::string PdfFilePrinter::finish(bool printerFailed)
{
    if (finished_)
        return {};
    finished_ = true;
    if (!begun_)
        return {}; // nothing drawn: the old file stays as it was
    if (printerFailed || printerState() == QPrinter::Error || printerState() == QPrinter::Aborted) {
        file_.discard();
        return failure("The PDF document could not be drawn into it.");
    }
    try {
        // A drawn file that something removed meanwhile is named as such
        // (not the file that may hold its name now).
        file_.checkNewFile();
        // An empty file (a disk without any room left) breaks off too.
        const std::string problem = platform::pdfFileProblem(file_.tempPath());
        if (!problem.empty()) {
            file_.discard();
            return failure(problem);
        }
        file_.commit();
    } catch (const std::exception &e) {
        file_.discard();
        return failure(platform::errorTextWithoutPath(e, path_));
    }
    return {};
}

} // namespace zemlo::shell::gui
