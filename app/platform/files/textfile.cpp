#include "platform/files/textfile.h"

#include "platform/files/codepage.h"
#include "platform/files/host.h"
#include "platform/files/textfile_internal.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zemlo::platform {

namespace detail {

std::string parentFolder(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

} // namespace detail

using detail::parentFolder;

namespace {

bool isFolder(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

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
    case EEXIST: code = ErrorCode::FileAlreadyExists; break;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: code = ErrorCode::BadFileNameOrNumber; break;
    case ELOOP:
        // The path's symbolic links lead back to one another.
        return RuntimeError(ErrorCode::PathNotFound,
                            errorDescription(ErrorCode::PathNotFound) + " (a loop of symbolic links): " + path);
    default: code = ErrorCode::DeviceIoError; break;
    }
    return RuntimeError(code, errorDescription(code) + ": " + path);
}

std::string fileErrorText(ErrorCode code, const std::string &path)
{
    return errorDescription(code) + "\n" + path;
}

std::string fileErrorReason(const RuntimeError &error, const std::string &path)
{
    const std::string what = error.what();
    const std::string tail = ": " + path;
    if (what.size() > tail.size() && what.compare(what.size() - tail.size(), tail.size(), tail) == 0)
        return what.substr(0, what.size() - tail.size());
    return errorDescription(error.code());
}

std::string fileErrorText(const RuntimeError &error, const std::string &path)
{
    return fileErrorReason(error, path) + "\n" + path;
}

std::string errorTextWithoutPath(const std::exception &error, const std::string &path)
{
    const std::string what = error.what();
    const std::string tail = ": " + path;
    if (!path.empty() && what.size() > tail.size() &&
        what.compare(what.size() - tail.size(), tail.size(), tail) == 0)
        return what.substr(0, what.size() - tail.size());
    return what;
}

std::string pathInFolder(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '\\' || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

namespace {

// What a status names, for the message that refuses it.
const char *fileTypeName(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

std::string sizeText(std::uint64_t bytes)
{
    if (bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MB";
    if (bytes % kKiB == 0)
        return std::to_string(bytes / kKiB) + " KB";
    return std::to_string(bytes) + " bytes";
}

[[noreturn]] void refuseTooLarge(const std::string &path, const FileKind &kind)
{
    throw RuntimeError(ErrorCode::BadFileMode, "File too large for " + std::string(kind.name) + " (more than " +
                                                   sizeText(kind.maxBytes) + "): " + path);
}

// Every file of the program is in the Windows-1252 code page and starts with
// its first item. A file that an editor saved as UTF-8 with a byte-order mark
// is refused by every reader alike, by name, before any of it is read: read
// as the program's code page the mark would become three characters of the
// first item (a title that holds them, a number that is none), and the
// rest of such a file is in another coding.
void refuseByteOrderMark(std::string_view bytes, const std::string &path, const FileKind &kind)
{
    if (bytes.substr(0, 3) == kUtf8ByteOrderMark)
        throw RuntimeError(ErrorCode::BadFileFormat, "The file starts with a UTF-8 byte-order mark; " +
                                                         std::string(kind.name) + " starts with its first item: " +
                                                         path);
}

} // namespace

// The refusal of what is no regular file, to be read or written: "Not a
// file that can be read (a named pipe): <path>".
RuntimeError detail::notAFile(mode_t mode, const std::string &path, const char *use)
{
    return RuntimeError(ErrorCode::BadFileMode,
                        "Not a file that can be " + std::string(use) + " (" + fileTypeName(mode) + "): " + path);
}

namespace {

using detail::notAFile;

void checkStatus(const struct stat &st, const std::string &path, const FileKind &kind)
{
    if (S_ISDIR(st.st_mode))
        throw fileError(EISDIR, path);
    if (!S_ISREG(st.st_mode))
        throw notAFile(st.st_mode, path, "read");
    if (static_cast<std::uint64_t>(st.st_size) > kind.maxBytes)
        refuseTooLarge(path, kind);
}

// Reads at most `bytes` bytes of a checked regular file; `complete` tells
// whether the file ended within them.
std::string readChecked(const std::string &path, const FileKind &kind, std::uint64_t bytes, bool &complete)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw fileError(errno, path);
    checkStatus(st, path, kind);
    // Not waiting for a writer: the path may have become a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw fileError(errno, path);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0)
        throw fileError(errno, path);
    checkStatus(st, path, kind);

    // A file that grows while it is read still ends at the limit.
    const std::uint64_t wanted = std::min<std::uint64_t>(bytes, kind.maxBytes + 1);
    std::string data;
    data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(wanted, static_cast<std::uint64_t>(st.st_size))));
    char buf[64 * 1024];
    complete = false;
    while (data.size() < wanted) {
        const std::size_t ask = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buf, wanted - data.size()));
        const ssize_t n = ::read(fd, buf, ask);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw fileError(errno, path);
        }
        if (n == 0) {
            complete = true;
            break;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    if (data.size() > kind.maxBytes)
        refuseTooLarge(path, kind);
    refuseByteOrderMark(data, path, kind);
    return data;
}

} // namespace

void checkReadableFile(const std::string &path, const FileKind &kind)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw fileError(errno, path);
    checkStatus(st, path, kind);
}

bool readableChoice(const std::string &path, const FileKind &kind, const std::string &title)
{
    if (path.empty())
        return false;
    try {
        checkReadableFile(path, kind);
        return true;
    } catch (const RuntimeError &e) {
        messageBox(fileErrorText(e, path), Buttons::OK, Icon::Error, title);
        return false;
    }
}

std::string readFileText(const std::string &path, const FileKind &kind)
{
    bool complete = false;
    return fromWindows1252(readChecked(path, kind, kind.maxBytes + 1, complete));
}

std::string readFileHead(const std::string &path, const FileKind &kind, std::size_t bytes, bool &complete)
{
    return fromWindows1252(readChecked(path, kind, bytes, complete));
}

} // namespace zemlo::platform
