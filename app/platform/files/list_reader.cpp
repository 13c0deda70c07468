/*
 * Takes number and text items one after another from a text held whole in memory. The reading
 * methods share one cursor, pos_, so they must be called in the order in which the items stand.
 * Each takes its item and at most one separator after it, and throws InputPastEndOfFile when
 * nothing is left. The number reader also notes where its item stood, so that a caller can name
 * the place of a value that failed.
 */
#include "platform/files/textfile.h"

#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile_internal.h"

#include <utility>

namespace zemlo::platform {

using detail::isBlank;
using detail::isLineEnd;

ListReader::ListReader(std::string text) : text_(std::move(text)) {}

ListReader ListReader::openFile(const std::string &path, const FileKind &kind)
{
    return ListReader(readFileText(path, kind));
}

double ListReader::inputNumber()
{
    const std::size_t n = text_.size();
    while (pos_ < n && (isBlank(text_[pos_]) || isLineEnd(text_[pos_])))
        ++pos_;
    if (pos_ >= n)
        throw RuntimeError(ErrorCode::InputPastEndOfFile);
    std::string_view item;
    if (text_[pos_] == '"') {
        const std::size_t start = pos_ + 1;
        std::size_t end = start;
        while (end < n && text_[end] != '"' && !isLineEnd(text_[end]))
            ++end;
        item = std::string_view(text_).substr(start, end - start);
        // The item's place is kept before it is parsed, so it still names the right item after a
        // TypeMismatch. For a quoted item it starts behind the quote.
        itemStart_ = start;
        pos_ = end < n && text_[end] == '"' ? end + 1 : end;
    } else {
        const std::size_t start = pos_;
        while (pos_ < n && !isBlank(text_[pos_]) && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
        item = std::string_view(text_).substr(start, pos_ - start);
        itemStart_ = start;
    }
    itemLength_ = item.size();
    while (pos_ < n && isBlank(text_[pos_]))
        ++pos_;
    if (pos_ < n && text_[pos_] == ',') {
        ++pos_;
    } else if (pos_ < n && isLineEnd(text_[pos_])) {
        // A CR LF counts as one line end. If the LF stayed behind, a following lineInput() would
        // return an empty line.
        if (text_[pos_] == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
    }
    double value = 0.0;
    // The cursor already stands behind the item here, so a caller that catches the error goes on
    // with the next item.
    if (!parseNumber(item, value))
        throw RuntimeError(ErrorCode::TypeMismatch);
    return value;
}

std::size_t ListReader::lastItemLine() const
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < itemStart_ && i < text_.size(); ++i) {
        if (text_[i] == '\n' || (text_[i] == '\r' && !(i + 1 < text_.size() && text_[i + 1] == '\n')))
            ++line;
    }
    return line;
}

float ListReader::inputSingle() { return toSingle(inputNumber()); }
std::int16_t ListReader::inputInt16() { return toInt16(inputNumber()); }
std::int32_t ListReader::inputInt32() { return toInt32(inputNumber()); }

std::string ListReader::inputText()
{
    const std::size_t n = text_.size();
    // Unlike inputNumber(), this does not skip line ends: an empty line is an empty text item.
    while (pos_ < n && isBlank(text_[pos_]))
        ++pos_;
    if (pos_ >= n)
        throw RuntimeError(ErrorCode::InputPastEndOfFile);
    std::string item;
    if (text_[pos_] == '"') {
        const std::size_t start = pos_ + 1;
        std::size_t end = start;
        while (end < n && text_[end] != '"' && !isLineEnd(text_[end]))
            ++end;
        item = text_.substr(start, end - start);
        pos_ = end < n && text_[end] == '"' ? end + 1 : end;
        // Whatever stands between the closing quote and the separator is dropped: "a"b,c gives a
        // and then c.
        while (pos_ < n && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < n && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
        std::size_t end = pos_;
        while (end > start && isBlank(text_[end - 1]))
            --end;
        item = text_.substr(start, end - start);
    }
    if (pos_ < n && text_[pos_] == ',') {
        ++pos_;
    } else if (pos_ < n) {
        if (text_[pos_] == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
    }
    return item;
}

std::string ListReader::lineInput()
{
    const std::size_t n = text_.size();
    if (pos_ >= n)
        throw RuntimeError(ErrorCode::InputPastEndOfFile);
    const std::size_t start = pos_;
    while (pos_ < n && !isLineEnd(text_[pos_]))
        ++pos_;
    std::string line = text_.substr(start, pos_ - start);
    if (pos_ < n) {
        if (text_[pos_] == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
    }
    return line;
}

} // namespace zemlo::platform
