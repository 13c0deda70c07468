#pragma once
// A printer to a PDF file. It draws into a temporary file beside the PDF
// (beside the file a link names); when the document has ended, finish()
// checks the drawn file: written whole, it takes the PDF's place. Until then
// an old PDF stays whole; a document that never began leaves it as it was,
// and one that failed, whose file broke off (a full disk: the PDF engine
// reports no failed write, and on a disk with no room at all the file stays
// empty) or whose drawn file was removed before it ended is named in the
// message finish() returns.
#include "platform/files/textfile.h"

#include <QPrinter>
#include <string>

namespace zemlo::shell::gui {

class PdfFilePrinter : public QPrinter {
public:
    // `file` is the replacement of `path`, made before anything is drawn.
    PdfFilePrinter(const std::string &path, platform::FileReplacement file);
    // A file not finished is removed; the old PDF stays as it was.
    ~PdfFilePrinter() override;

    const std::string &path() const { return path_; }
    // The temporary file drawn into (for tests of a disk that fails).
    const std::string &drawnFile() const { return file_.tempPath(); }
    // A painter began a document on this printer.
    bool begun() const { return begun_; }

    // After the document has ended: empty when nothing was drawn or the drawn
    // file took the PDF's place; otherwise the message that tells why the
    // PDF could not be written. `printerFailed`: the painter did not begin
    // or stopped before the end of the document.
    std::string finish(bool printerFailed);

    QPaintEngine *paintEngine() const override;

private:
    std::string failure(const std::string &reason) const;

    std::string path_;
    platform::FileReplacement file_;
    mutable bool begun_ = false;
    bool finished_ = false;
};

} // namespace zemlo::shell::gui
