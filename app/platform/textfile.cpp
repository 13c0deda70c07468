#include "platform/textfile.h"

#include "platform/codepage.h"
#include "platform/numeric.h"
#include "platform/numtext.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zemlo::platform {

namespace {

constexpr std::size_t kFlushSize = 64 * 1024;

std::string parentFolder(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool isFolder(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

RuntimeError fileError(int errnoValue, const std::string &path)
{
    ErrorCode code = ErrorCode::DeviceIoError;
    switch (errnoValue) {
    case ENOENT:
        code = isFolder(parentFolder(path)) ? ErrorCode::FileNotFound : ErrorCode::PathNotFound;
        break;
    case ENOTDIR: code = ErrorCode::PathNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: code = ErrorCode::PermissionDenied; break;
    case EISDIR:
    case EMFILE:
    case ENFILE:
    case EBUSY: code = ErrorCode::PathFileAccessError; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: code = ErrorCode::DiskFull; break;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        code = ErrorCode::DiskNotReady;
        break;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: code = ErrorCode::BadFileNameOrNumber; break;
    default: code = ErrorCode::DeviceIoError; break;
    }
    return RuntimeError(code, errorDescription(code) + ": " + path);
}

std::string fileErrorText(ErrorCode code, const std::string &path)
{
    return errorDescription(code) + "\n" + path;
}

std::string pathInFolder(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '\\' || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string readFileText(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fileError(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw fileError(EISDIR, path);
    }
    std::string bytes;
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            throw fileError(err, path);
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return fromWindows1252(bytes);
}

// ---------------------------------------------------------------- writer

PrintWriter::PrintWriter() = default;

PrintWriter::PrintWriter(const std::string &path, Mode mode) : path_(path), mode_(mode), inMemory_(false)
{
    if (mode == Mode::Direct) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            throw fileError(errno, path);
        return;
    }
    // The target must be writable as it stands (an existing read-only file
    // refuses the open, as an in-place write would).
    if (::access(path.c_str(), F_OK) == 0) {
        if (isFolder(path))
            throw fileError(EISDIR, path);
        if (::access(path.c_str(), W_OK) != 0)
            throw fileError(errno, path);
    }
    static std::atomic<unsigned> counter{0};
    const std::string folder = parentFolder(path);
    const std::size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath_ = folder + "/." + base + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            // The new file keeps the permissions of the one it replaces.
            struct stat old {};
            if (::stat(path.c_str(), &old) == 0)
                (void)::fchmod(fd_, old.st_mode & 07777);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    const int err = errno;
    tempPath_.clear();
    throw fileError(err, path);
}

PrintWriter::PrintWriter(PrintWriter &&other) noexcept
    : path_(std::move(other.path_)), tempPath_(std::move(other.tempPath_)), mode_(other.mode_),
      fd_(std::exchange(other.fd_, -1)), inMemory_(other.inMemory_), closed_(other.closed_),
      buffer_(std::move(other.buffer_)), column_(other.column_), listItemWritten_(other.listItemWritten_)
{
    other.closed_ = true;
}

PrintWriter &PrintWriter::operator=(PrintWriter &&other) noexcept
{
    if (this != &other) {
        discard();
        path_ = std::move(other.path_);
        tempPath_ = std::move(other.tempPath_);
        mode_ = other.mode_;
        fd_ = std::exchange(other.fd_, -1);
        inMemory_ = other.inMemory_;
        closed_ = other.closed_;
        buffer_ = std::move(other.buffer_);
        column_ = other.column_;
        listItemWritten_ = other.listItemWritten_;
        other.closed_ = true;
    }
    return *this;
}

PrintWriter::~PrintWriter() { discard(); }

void PrintWriter::discard() noexcept
{
    if (fd_ < 0)
        return;
    if (mode_ == Mode::Direct) {
        // What was written stays, as far as it can be written.
        try {
            flushBuffer();
        } catch (...) {
        }
        ::close(fd_);
    } else {
        ::close(fd_);
        if (!tempPath_.empty())
            ::unlink(tempPath_.c_str());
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
    for (char c : bytes)
        column_ = (c == '\r' || c == '\n') ? 1 : column_ + 1;
    buffer_.append(bytes);
    if (!inMemory_ && buffer_.size() >= kFlushSize)
        flushBuffer();
}

void PrintWriter::put(std::string_view utf8) { putBytes(toWindows1252(utf8)); }

void PrintWriter::print(float value) { putBytes(printForm(value)); }
void PrintWriter::print(double value) { putBytes(printForm(value)); }
void PrintWriter::print(std::int16_t value) { putBytes(printForm(value)); }
void PrintWriter::print(std::int32_t value) { putBytes(printForm(value)); }
void PrintWriter::print(std::string_view text) { put(text); }
void PrintWriter::loneCr() { putBytes("\r"); }

void PrintWriter::nextZone()
{
    const int next = ((column_ - 1) / 14 + 1) * 14 + 1;
    putBytes(std::string(static_cast<std::size_t>(next - column_), ' '));
}

void PrintWriter::tab(int column)
{
    if (column < 1)
        column = 1;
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
    put(listInputText(text));
    putBytes("\"");
}

void PrintWriter::writeEnd() { endLine(); }

std::string PrintWriter::text() const { return fromWindows1252(buffer_); }

void PrintWriter::commit()
{
    if (inMemory_) {
        closed_ = true;
        return;
    }
    if (fd_ < 0)
        throw RuntimeError(ErrorCode::BadFileNameOrNumber);
    flushBuffer();
    const int fd = std::exchange(fd_, -1);
    closed_ = true;
    if (::close(fd) != 0) {
        const int err = errno;
        if (mode_ == Mode::ReplaceOnCommit)
            ::unlink(tempPath_.c_str());
        throw fileError(err, path_);
    }
    if (mode_ == Mode::ReplaceOnCommit) {
        if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
            const int err = errno;
            ::unlink(tempPath_.c_str());
            throw fileError(err, path_);
        }
    }
}

std::string listInputText(std::string_view text)
{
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
    if (item.find(',') == std::string::npos) {
        out.print(item);
        return;
    }
    out.print("\"");
    out.print(item);
    out.print("\"");
}

// ---------------------------------------------------------------- list input

ListReader::ListReader(std::string text) : text_(std::move(text)) {}

ListReader ListReader::openFile(const std::string &path) { return ListReader(readFileText(path)); }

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
        pos_ = end < n && text_[end] == '"' ? end + 1 : end;
    } else {
        const std::size_t start = pos_;
        while (pos_ < n && !isBlank(text_[pos_]) && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
        item = std::string_view(text_).substr(start, pos_ - start);
    }
    while (pos_ < n && isBlank(text_[pos_]))
        ++pos_;
    if (pos_ < n && text_[pos_] == ',') {
        ++pos_;
    } else if (pos_ < n && isLineEnd(text_[pos_])) {
        if (text_[pos_] == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
    }
    double value = 0.0;
    if (!parseNumber(item, value))
        throw RuntimeError(ErrorCode::TypeMismatch);
    return value;
}

float ListReader::inputSingle() { return toSingle(inputNumber()); }
std::int16_t ListReader::inputInt16() { return toInt16(inputNumber()); }
std::int32_t ListReader::inputInt32() { return toInt32(inputNumber()); }

std::string ListReader::inputText()
{
    const std::size_t n = text_.size();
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

// ---------------------------------------------------------------- job items

JobItemReader::JobItemReader(std::string text) : text_(std::move(text)) {}

JobItemReader JobItemReader::openFile(const std::string &path) { return JobItemReader(readFileText(path)); }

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
