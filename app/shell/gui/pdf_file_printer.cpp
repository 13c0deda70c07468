#include "shell/gui/pdf_file_printer.h"

#include "platform/host.h"
#include "platform/pdffile.h"
#include "platform/textfile.h"

#include <filesystem>

namespace zemlo::shell::gui {

PdfFilePrinter::PdfFilePrinter(const std::string &path, platform::FileReplacement file)
    : QPrinter(QPrinter::HighResolution), path_(path), file_(std::move(file))
{
    setOutputFormat(QPrinter::PdfFormat);
    setOutputFileName(QString::fromStdString(file_.tempPath()));
}

PdfFilePrinter::~PdfFilePrinter()
{
    std::error_code ec;
    const bool drawn =
        printerState() == QPrinter::Idle && std::filesystem::file_size(file_.tempPath(), ec) > 0 && !ec;
    if (!drawn)
        return; // the replacement removes the temporary file
    try {
        const std::string problem = platform::pdfFileProblem(file_.tempPath());
        if (!problem.empty()) {
            platform::messageBox("Can't write the file " + path_ + ":\n" + problem +
                                     (std::filesystem::exists(path_, ec) ? "\nThe old file is kept." : ""),
                                 platform::Buttons::OK, platform::Icon::Warning, "Print");
            return;
        }
        file_.commit();
    } catch (const std::exception &e) {
        platform::messageBox("Can't write the file " + path_ + ":\n" + platform::errorTextWithoutPath(e, path_),
                             platform::Buttons::OK,
                             platform::Icon::Warning, "Print");
    }
}

} // namespace zemlo::shell::gui
