#pragma once
// A check of a PDF file that another writer made (the printer's PDF engine
// reports no failed write): whether it ends as a whole document does.
#include <string>

namespace zemlo::platform {

// Empty when the file at `path` is a whole PDF: it ends in the end-of-file
// marker after a "startxref" whose offset points at the cross-reference
// table inside the file. Otherwise the reason, for a message ("The file
// written holds 12288 bytes and breaks off before its end; the disk may be
// full.").
std::string pdfFileProblem(const std::string &path);

} // namespace zemlo::platform
