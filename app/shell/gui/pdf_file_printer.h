#pragma once
// A printer to a PDF file. It draws into a temporary file beside the PDF
// (beside the file a link names); when the printer goes after a document
// that ended well and whose file was written whole, the drawn file takes the
// PDF's place. Until then an old PDF stays whole; a document that failed or
// never began leaves it as it was, and one whose file broke off (a full
// disk: the PDF engine reports no failed write) is named in a message.
#include "platform/textfile.h"

#include <QPrinter>
#include <string>

namespace zemlo::shell::gui {

class PdfFilePrinter : public QPrinter {
public:
    // `file` is the replacement of `path`, made before anything is drawn.
    PdfFilePrinter(const std::string &path, platform::FileReplacement file);
    ~PdfFilePrinter() override;

private:
    std::string path_;
    platform::FileReplacement file_;
};

} // namespace zemlo::shell::gui
