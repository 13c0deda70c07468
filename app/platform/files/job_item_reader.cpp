#include "platform/files/textfile.h"

#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile_internal.h"

#include <utility>

namespace zemlo::platform {

using detail::isBlank;
using detail::isLineEnd;

namespace {

// The job file's lines end with CR LF, and a text item ends at a CR; an LF
// alone may belong to a text, but never on the first line, which holds the
// version alone. A file whose first line ends in LF alone has had its line
// ends changed to LF (by an editor, or a copy between systems): each LF is
// then the line end it stood for and is read as CR LF (one that follows a
// lone CR too: the CR was an item's end before the line's), so that the
// file reads as the one it was made from, as every other file of the
// program does.
void restoreLineEnds(std::string &text)
{
    const std::size_t firstLf = text.find('\n');
    if (firstLf == std::string::npos || (firstLf > 0 && text[firstLf - 1] == '\r'))
        return;
    std::string restored;
    restored.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            restored += '\r';
        restored += c;
    }
    text.swap(restored);
}

} // namespace

JobItemReader::JobItemReader(std::string text) : text_(std::move(text)) { restoreLineEnds(text_); }

JobItemReader JobItemReader::openFile(const std::string &path, const FileKind &kind)
{
    return JobItemReader(readFileText(path, kind));
}

double JobItemReader::readNumber()
{
    const std::size_t n = text_.size();
    while (pos_ < n && (isBlank(text_[pos_]) || isLineEnd(text_[pos_])))
        ++pos_;
    if (pos_ >= n)
        throw RuntimeError(ErrorCode::InputPastEndOfFile);
    const std::size_t start = pos_;
    while (pos_ < n && !isBlank(text_[pos_]) && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
        ++pos_;
    const std::string_view item = std::string_view(text_).substr(start, pos_ - start);
    while (pos_ < n && isBlank(text_[pos_]))
        ++pos_;
    if (pos_ < n) {
        if (text_[pos_] == ',') {
            ++pos_;
        } else if (text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < n && text_[pos_] == '\n')
                ++pos_;
        } else if (text_[pos_] == '\n') {
            ++pos_;
        }
    }
    double value = 0.0;
    if (!parseNumber(item, value))
        throw RuntimeError(ErrorCode::TypeMismatch);
    return value;
}

float JobItemReader::readSingle() { return toSingle(readNumber()); }
std::int16_t JobItemReader::readInt16() { return toInt16(readNumber()); }
std::int32_t JobItemReader::readInt32() { return toInt32(readNumber()); }

std::string JobItemReader::readText()
{
    const std::size_t n = text_.size();
    if (pos_ >= n)
        throw RuntimeError(ErrorCode::InputPastEndOfFile);
    const std::size_t cr = text_.find('\r', pos_);
    const std::size_t end = cr == std::string::npos ? n : cr;
    std::string item = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < n) {
        ++pos_;
        if (pos_ < n && text_[pos_] == '\n')
            ++pos_;
    }
    return item;
}

} // namespace zemlo::platform
