/*
 * Gathers formatted output in a byte buffer and passes it to a file in blocks, or keeps it in
 * memory when no path was given. Every item ends in putBytes(), which tracks the column and
 * refuses a closed writer; texts pass through put() first, which converts them to the code page
 * and notes losses. The descriptor is either the target's own or borrowed from a FileReplacement,
 * and mode_ decides who closes it. Without commit() a replacement is dropped, while a Direct file
 * keeps what could be written.
 */
#include "platform/files/textfile.h"

#include "platform/files/codepage.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile_internal.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zemlo::platform {

using detail::notAFile;

namespace {

// A Direct file can lag behind what was printed by almost this much until commit() or the
// destructor writes the rest.
constexpr std::size_t kFlushSize = 64 * 1024;

} // namespace

PrintWriter::PrintWriter() = default;

PrintWriter::PrintWriter(const std::string &path, Mode mode) : path_(path), mode_(mode), inMemory_(false)
{
    if (mode == Mode::Direct) {
        // A named pipe or socket under the name is refused without waiting
        // for a reader; a device is written as it is.
        struct stat st {};
        const auto refuseOther = [&] {
            if (S_ISDIR(st.st_mode))
                throw fileError(EISDIR, path);
            if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
                throw notAFile(st.st_mode, path, "written");
        };
        if (::stat(path.c_str(), &st) == 0)
            refuseOther();
        // There is no O_TRUNC: the file is emptied only after fstat shows a regular one.
        // O_NONBLOCK covers a pipe that took the name after the check above, and O_NOCTTY keeps a
        // terminal from becoming the controlling one.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        if (fd_ < 0)
            throw fileError(errno, path);
        int err = 0;
        if (::fstat(fd_, &st) != 0)
            err = errno;
        else if (S_ISREG(st.st_mode) && ::ftruncate(fd_, 0) != 0)
            err = errno;
        else if (const int flags = ::fcntl(fd_, F_GETFL); flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
            err = errno;
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        // If err is 0, the file is a pipe or socket and refuseOther() throws, so fileError() gets
        // a real errno.
        if (err != 0 || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
            ::close(std::exchange(fd_, -1));
            refuseOther();
            throw fileError(err, path);
        }
        return;
    }
    replacement_ = std::make_unique<FileReplacement>(path);
    fd_ = replacement_->fd();
}

PrintWriter::PrintWriter(PrintWriter &&other) noexcept
    : path_(std::move(other.path_)), replacement_(std::move(other.replacement_)), mode_(other.mode_),
      fd_(std::exchange(other.fd_, -1)), inMemory_(other.inMemory_), closed_(other.closed_),
      buffer_(std::move(other.buffer_)), column_(other.column_), listItemWritten_(other.listItemWritten_),
      field_(std::move(other.field_)), lost_(std::move(other.lost_))
{
    // With fd_ at -1 the old object's destructor does nothing, and closed_ makes any later print
    // on it throw.
    other.closed_ = true;
}

PrintWriter &PrintWriter::operator=(PrintWriter &&other) noexcept
{
    if (this != &other) {
        // The file held so far is given up first, as in the destructor: a replacement is dropped,
        // a Direct file is flushed and closed.
        discard();
        path_ = std::move(other.path_);
        replacement_ = std::move(other.replacement_);
        mode_ = other.mode_;
        fd_ = std::exchange(other.fd_, -1);
        inMemory_ = other.inMemory_;
        closed_ = other.closed_;
        buffer_ = std::move(other.buffer_);
        column_ = other.column_;
        listItemWritten_ = other.listItemWritten_;
        field_ = std::move(other.field_);
        lost_ = std::move(other.lost_);
        other.closed_ = true;
    }
    return *this;
}

PrintWriter::~PrintWriter() { discard(); }

void PrintWriter::discard() noexcept
{
    // Writers in memory, committed writers and moved-from ones have no descriptor, so a second
    // call does nothing.
    if (fd_ < 0)
        return;
    if (mode_ == Mode::Direct) {
        // What was written stays, as far as it can be written.
        try {
            flushBuffer();
        } catch (...) {
        }
        ::close(fd_);
    } else if (replacement_) {
        replacement_->discard(); // closes the file
        replacement_.reset();
    }
    fd_ = -1;
    closed_ = true;
}

void PrintWriter::flushBuffer()
{
    if (inMemory_ || fd_ < 0)
        return;
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            // Bytes already written leave the buffer, because commit() calls discard() after a
            // failure and that flushes a Direct file again; they would otherwise be written twice.
            buffer_.erase(0, done);
            throw fileError(err, path_);
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void PrintWriter::putBytes(std::string_view bytes)
{
    if (closed_)
        throw RuntimeError(ErrorCode::BadFileNameOrNumber);
    // Counting bytes counts characters, since put() has already turned texts into a one-byte code
    // page. A lone CR also sets the column back to 1.
    for (char c : bytes)
        column_ = (c == '\r' || c == '\n') ? 1 : column_ + 1;
    buffer_.append(bytes);
    if (!inMemory_ && buffer_.size() >= kFlushSize)
        flushBuffer();
}

void PrintWriter::put(std::string_view utf8)
{
    const std::string bytes = toWindows1252(utf8);
    // Every character the code page lacks became one more "?".
    if (std::count(bytes.begin(), bytes.end(), '?') > std::count(utf8.begin(), utf8.end(), '?')) {
        const std::string what = field_.empty() ? "\"" + std::string(utf8) + "\"" : field_;
        if (std::find(lost_.begin(), lost_.end(), what) == lost_.end())
            lost_.push_back(what);
    }
    putBytes(bytes);
}

void warnLostCharacters(const PrintWriter &out, const std::string &title)
{
    if (out.lostCharacters().empty())
        return;
    std::string text = "Some characters cannot be stored in the file and were saved as \"?\":\n" + out.path() + "\n";
    for (const std::string &what : out.lostCharacters())
        text += "\n" + what;
    messageBox(text, Buttons::OK, Icon::Warning, title);
}

void PrintWriter::print(float value) { putBytes(printForm(value)); }
void PrintWriter::print(double value) { putBytes(printForm(value)); }
void PrintWriter::print(std::int16_t value) { putBytes(printForm(value)); }
void PrintWriter::print(std::int32_t value) { putBytes(printForm(value)); }
void PrintWriter::print(std::string_view text) { put(text); }
void PrintWriter::loneCr() { putBytes("\r"); }

void PrintWriter::nextZone()
{
    // Columns 1 to 14 lead to 15, and column 15 leads to 29, so at least one blank is always
    // written.
    const int next = ((column_ - 1) / 14 + 1) * 14 + 1;
    putBytes(std::string(static_cast<std::size_t>(next - column_), ' '));
}

void PrintWriter::tab(int column)
{
    if (column < 1)
        column = 1;
    // The line end must come first, as it sets column_ to 1. Tab(5) from column 20 writes CR LF
    // and then four blanks.
    if (column_ > column)
        putBytes("\r\n");
    if (column > column_)
        putBytes(std::string(static_cast<std::size_t>(column - column_), ' '));
}

void PrintWriter::spc(int count)
{
    if (count > 0)
        putBytes(std::string(static_cast<std::size_t>(count), ' '));
}

void PrintWriter::endLine()
{
    putBytes("\r\n");
    listItemWritten_ = false;
}

void PrintWriter::listSeparator()
{
    // The comma goes before every item but the first of a record, so no record ends in one;
    // endLine() clears the flag.
    if (listItemWritten_)
        putBytes(",");
    listItemWritten_ = true;
}

void PrintWriter::write(float value)
{
    listSeparator();
    putBytes(plainForm(value));
}

void PrintWriter::write(double value)
{
    listSeparator();
    putBytes(plainForm(value));
}

void PrintWriter::write(std::int16_t value)
{
    listSeparator();
    putBytes(plainForm(value));
}

void PrintWriter::write(std::int32_t value)
{
    listSeparator();
    putBytes(plainForm(value));
}

void PrintWriter::write(std::string_view text)
{
    listSeparator();
    putBytes("\"");
    // Double quotes inside the text are replaced first, so none can end the item early.
    put(listInputText(text));
    putBytes("\"");
}

void PrintWriter::writeEnd() { endLine(); }

// For a writer on a path, the buffer holds only what has not been flushed yet.
std::string PrintWriter::text() const { return fromWindows1252(buffer_); }

void PrintWriter::commit()
{
    if (inMemory_) {
        closed_ = true;
        return;
    }
    if (fd_ < 0)
        throw RuntimeError(ErrorCode::BadFileNameOrNumber);
    try {
        flushBuffer();
    } catch (...) {
        discard();
        throw;
    }
    closed_ = true;
    if (mode_ == Mode::ReplaceOnCommit) {
        // Clearing fd_ before the replacement's commit keeps the destructor from discarding it
        // again if that commit throws; the local pointer destroys it either way.
        fd_ = -1; // the replacement owns and closes it
        std::unique_ptr<FileReplacement> replacement = std::move(replacement_);
        replacement->commit();
        return;
    }
    // The descriptor is given up before the close, so a failed close is not repeated by the
    // destructor. Some file systems report a failed write only at this point.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        throw fileError(errno, path_);
}

std::string listInputText(std::string_view text)
{
    // Each character is replaced by exactly one other, so a CR LF becomes two blanks and the
    // length stays the same.
    std::string item(text);
    for (char &ch : item) {
        if (ch == '"')
            ch = '\'';
        else if (ch == '\r' || ch == '\n')
            ch = ' ';
    }
    return item;
}

void printTextItem(PrintWriter &out, std::string_view text)
{
    const std::string item = listInputText(text);
    // Quotes are needed only for a comma, where ListReader::inputText() would end a bare text.
    if (item.find(',') == std::string::npos) {
        out.print(item);
        return;
    }
    out.print("\"");
    out.print(item);
    out.print("\"");
}

} // namespace zemlo::platform
