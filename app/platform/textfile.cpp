/*
 * Reads and writes Windows-1252 text files and turns system errors into RuntimeError codes with
 * the path in the message. Reading checks the file's type and size, loads its bytes into one
 * string and lets ListReader or JobItemReader walk it with a position that moves forward past each
 * item. PrintWriter gathers output in a buffer and tracks the print column; it writes straight to
 * the file, through a FileReplacement, or keeps the text in memory. A FileReplacement fills a
 * temporary file beside the target and renames it over the target on commit, so output that is not
 * committed leaves the old file as it was.
 */
#include "platform/textfile.h"

#include "platform/codepage.h"
#include "platform/host.h"
#include "platform/numeric.h"
#include "platform/numtext.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace zemlo::platform {

namespace {

// A writer's buffer goes to the file once it holds at least this many bytes; a single longer text
// may take it past that.
constexpr std::size_t kFlushSize = 64 * 1024;

// Works on the text alone: "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/", so the
// result can be opened or joined with a name.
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

// A short name for a temporary file: the program's pid and a counter in
// base 36 (".~zk2x.1b"), so that any name the folder takes leaves room for it.
std::string temporaryName()
{
    // Atomic, so that threads creating files at the same moment draw different numbers.
    static std::atomic<unsigned> counter{0};
    auto base36 = [](unsigned long v) {
        std::string digits;
        // The loop body runs at least once, so 0 gives "0"; 71 gives "1z" (71 = 1 * 36 + 35).
        do {
            digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[v % 36]);
            v /= 36;
        } while (v != 0);
        return digits;
    };
    return ".~z" + base36(static_cast<unsigned long>(::getpid())) + "." + base36(counter++);
}

// Flushes a folder's entries to the disk (after a rename in it). A file
// system that cannot do it leaves the rename as it stands.
void syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

// An access control list as the system stores it (a 4-byte version, then
// entries of a 2-byte tag, 2-byte permissions and a 4-byte id, little
// endian): the owning group's entry made no wider than the others' entry,
// for a file whose group could not be kept.
void narrowAclGroup(std::string &acl)
{
    constexpr unsigned kGroupObj = 0x04, kOther = 0x20;
    const auto at = [&acl](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(acl[i])); };
    const auto tag = [&](std::size_t e) { return at(e) | at(e + 1) << 8; };
    unsigned other = 0;
    // The entry for others is looked up in a pass of its own, because the narrowing below needs it
    // whatever the order of the entries. The loop condition leaves out an incomplete entry at the
    // end.
    for (std::size_t e = 4; e + 8 <= acl.size(); e += 8)
        if (tag(e) == kOther)
            other = at(e + 2) | at(e + 3) << 8;
    for (std::size_t e = 4; e + 8 <= acl.size(); e += 8)
        if (tag(e) == kGroupObj) {
            // Only permissions held by both remain: group read and write (6) with others read (4)
            // leaves read (4).
            const unsigned perm = (at(e + 2) | at(e + 3) << 8) & other;
            acl[e + 2] = static_cast<char>(perm & 0xff);
            acl[e + 3] = static_cast<char>(perm >> 8);
        }
}

// The new file of a replacement keeps who may use the old one: its owner and
// group where this process may set them (any process may keep its own
// owner and one of its own groups; only a privileged one may give the file
// to someone else), its permission bits, and its access control list where
// it has one. A group that cannot be kept gives no one more access: the
// file's new group is allowed no more than everyone else.
void keepAccess(const std::string &target, int fd)
{
    struct stat old {};
    // With no old file there is nothing to keep, and the new file stays with the mode it was
    // created with.
    if (::stat(target.c_str(), &old) != 0)
        return;
    // Setting owner and group together fails as a whole when the owner may not be changed, so the
    // group is then tried alone; an owner of -1 means "leave it".
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    // The group is read back from the file instead of being inferred from the calls above, since
    // it may match even when both of them failed.
    const bool groupKept = ::fstat(fd, &now) == 0 && now.st_gid == old.st_gid;
    // After the change of owner, which may clear the set-id bits.
    (void)::fchmod(fd, static_cast<mode_t>(keptPermissions(old.st_mode, groupKept)));
    static constexpr const char *kAcl = "system.posix_acl_access";
    // The first call, with no buffer, only asks for the length. The list is set after fchmod,
    // because changing the mode of a file that has such a list also changes entries in it.
    const ssize_t size = ::getxattr(target.c_str(), kAcl, nullptr, 0);
    if (size > 0) {
        std::string acl(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::getxattr(target.c_str(), kAcl, acl.data(), acl.size());
        if (got > 0) {
            acl.resize(static_cast<std::size_t>(got));
            if (!groupKept)
                narrowAclGroup(acl);
            (void)::fsetxattr(fd, kAcl, acl.data(), acl.size(), 0);
        }
    }
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

// Example with a lost group: 02664 becomes 0644. The set-group-ID bit goes, and the group's 6 is
// cut to the 4 that others have. With the group kept, the permission, set-id and sticky bits come
// back unchanged.
unsigned keptPermissions(unsigned oldMode, bool groupKept)
{
    unsigned mode = oldMode & 07777;
    if (!groupKept) {
        // The group's bits no wider than the others'; no set-group-ID for a
        // group the file was never given.
        const unsigned others = mode & 07;
        mode = (mode & ~(070u | 02000u)) | ((mode & 070u) & (others << 3));
    }
    return mode;
}

// Maps an errno value to an error code and appends ": " and the path to the message.
// fileErrorReason and errorTextWithoutPath look for exactly that ending to take the path off
// again, so the three must change together. The errno value comes as a parameter because the
// folder lookup in here makes system calls of its own.
RuntimeError fileError(int errnoValue, const std::string &path)
{
    ErrorCode code = ErrorCode::DeviceIoError;
    switch (errnoValue) {
    case ENOENT:
        // The system reports a missing file and a missing folder alike; looking at the parent
        // folder tells them apart.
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

// The message without its path, so that details such as "(a named pipe)" survive. When the message
// does not end in this path, or holds nothing else, the plain description of the error code is
// used instead.
std::string fileErrorReason(const RuntimeError &error, const std::string &path)
{
    const std::string what = error.what();
    const std::string tail = ": " + path;
    if (what.size() > tail.size() && what.compare(what.size() - tail.size(), tail.size(), tail) == 0)
        return what.substr(0, what.size() - tail.size());
    return errorDescription(error.code());
}

// Unlike the overload that takes a code, this keeps the wording of the error itself and moves the
// path to a line of its own.
std::string fileErrorText(const RuntimeError &error, const std::string &path)
{
    return fileErrorReason(error, path) + "\n" + path;
}

// Accepts any standard exception, so there is no error code to fall back on: a message that does
// not end in the path is returned whole. An empty path is left out because its tail would be a
// bare ": ".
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
    // Without this, an empty folder would turn "a.txt" into "/a.txt", a file in the root folder.
    if (folder.empty())
        return name;
    // A backslash counts as a closing separator too, so a folder written that way gets no second
    // one.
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

// Uses the largest unit that divides the number exactly, so the limit in the message is never
// rounded.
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

// The refusal of what is no regular file, to be read or written: "Not a
// file that can be read (a named pipe): <path>".
RuntimeError notAFile(mode_t mode, const std::string &path, const char *use)
{
    return RuntimeError(ErrorCode::BadFileMode,
                        "Not a file that can be " + std::string(use) + " (" + fileTypeName(mode) + "): " + path);
}

void checkStatus(const struct stat &st, const std::string &path, const FileKind &kind)
{
    // Folders go through fileError and get the same code as a system call failing with EISDIR;
    // other special files are named by type. The size is tested last, as it is meaningful here
    // only for a regular file.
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
    // Checked before the open, since merely opening a device can have effects, and again on the
    // descriptor below, since the name may lead to another file by then.
    checkStatus(st, path, kind);
    // Not waiting for a writer: the path may have become a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw fileError(errno, path);
    // Closes the descriptor on every way out, including the exceptions thrown below.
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
    // The size from the status only sets the memory put aside; the loop goes by what read returns.
    data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(wanted, static_cast<std::uint64_t>(st.st_size))));
    char buf[64 * 1024];
    complete = false;
    while (data.size() < wanted) {
        const std::size_t ask = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buf, wanted - data.size()));
        const ssize_t n = ::read(fd, buf, ask);
        // A signal can interrupt a read before any byte arrives; that is no error and the read is
        // repeated.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw fileError(errno, path);
        }
        if (n == 0) {
            // Set only when a read reports the end of the file, not when the wanted number of
            // bytes has been reached.
            complete = true;
            break;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    if (data.size() > kind.maxBytes)
        refuseTooLarge(path, kind);
    return data;
}

} // namespace

// Looks only at the file's status and does not open it, so a missing read permission shows up
// later, when the file is read.
void checkReadableFile(const std::string &path, const FileKind &kind)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw fileError(errno, path);
    checkStatus(st, path, kind);
}

// An empty path means nothing was chosen and gives false without a message. A refused file is
// reported in a message box, so the caller need not report it again. Exceptions other than
// RuntimeError pass through.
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
    // Asking for one byte beyond the limit leaves the limit itself as the only bound. The flag can
    // be ignored, because a file that is too long has thrown by then.
    return fromWindows1252(readChecked(path, kind, kind.maxBytes + 1, complete));
}

// The count is in bytes of the file, before the conversion. The size limit applies to the whole
// file, so a file over it is refused even when only its head is wanted.
std::string readFileHead(const std::string &path, const FileKind &kind, std::size_t bytes, bool &complete)
{
    return fromWindows1252(readChecked(path, kind, bytes, complete));
}

// ---------------------------------------------------------------- replacing a file

std::string followLinks(const std::string &path)
{
    std::string current = path;
    // As many links as the system itself follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        // Some file systems report a link's length as 0, hence the fixed size for that case.
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0)
            throw fileError(errno, path);
        target.resize(static_cast<std::size_t>(n));
        if (target.empty())
            throw fileError(ENOENT, path);
        // A relative link is taken from the folder that holds the link.
        current = target.front() == '/' ? target : parentFolder(current) + "/" + target;
    }
    throw fileError(ELOOP, path);
}

namespace {

// What a replacement may take the place of: nothing yet, or a regular file
// (a folder, a named pipe, a socket or a device is refused, named).
void checkReplaceable(const std::string &target, const std::string &path)
{
    struct stat st {};
    // A target that has no status is let through: it may simply not exist yet.
    if (::lstat(target.c_str(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode))
        throw fileError(EISDIR, path);
    if (!S_ISREG(st.st_mode))
        throw notAFile(st.st_mode, path, "written");
}

} // namespace

FileReplacement::FileReplacement(const std::string &path) : path_(path), target_(followLinks(path))
{
    // The target must be a regular file writable as it stands (an existing
    // read-only file refuses the open, as an in-place write would).
    checkReplaceable(target_, path);
    if (::access(target_.c_str(), F_OK) == 0 && ::access(target_.c_str(), W_OK) != 0)
        throw fileError(errno, path);
    // The temporary file lives in the target's own folder because a rename works only within one
    // file system.
    const std::string folder = parentFolder(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath_ = folder + "/" + temporaryName();
        // O_EXCL makes the open fail if the name is taken, so no existing file is overwritten.
        // Only that failure leads to another name; any other ends the loop.
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            // Access is settled while the file is still empty, before any content is written to
            // it.
            keepAccess(target_, fd_);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    // Saved first, as later calls may change errno.
    const int err = errno;
    tempPath_.clear();
    throw fileError(err, path);
}

FileReplacement::FileReplacement(FileReplacement &&other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)), tempPath_(std::move(other.tempPath_)),
      fd_(std::exchange(other.fd_, -1))
{
    // A moved-from string may still hold its text. If the name stayed, the other object's
    // destructor would delete the temporary file that now belongs to this one.
    other.tempPath_.clear();
}

FileReplacement &FileReplacement::operator=(FileReplacement &&other) noexcept
{
    if (this != &other) {
        // A replacement still under way here is dropped, with its temporary file, before the other
        // one is taken over.
        discard();
        path_ = std::move(other.path_);
        target_ = std::move(other.target_);
        tempPath_ = std::move(other.tempPath_);
        fd_ = std::exchange(other.fd_, -1);
        other.tempPath_.clear();
    }
    return *this;
}

FileReplacement::~FileReplacement() { discard(); }

// Closes and deletes the temporary file and leaves the target alone. It can be called repeatedly:
// both members are reset, and after a successful commit there is no name left to delete.
void FileReplacement::discard() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty())
        ::unlink(tempPath_.c_str());
    tempPath_.clear();
}

void FileReplacement::write(std::string_view bytes)
{
    if (fd_ < 0)
        throw RuntimeError(ErrorCode::BadFileNameOrNumber);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw fileError(errno, path_);
        }
        // The system may accept only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void FileReplacement::commit()
{
    // The name is empty after a commit, a discard or a move, so a replacement can be committed
    // only once.
    if (tempPath_.empty())
        throw RuntimeError(ErrorCode::BadFileNameOrNumber);
    // The error number is passed by value before discard runs, because closing and deleting may
    // change errno.
    auto fail = [this](int err) {
        discard();
        throw fileError(err, path_);
    };
    // On the disk before it takes the old file's place: a power loss
    // leaves the old file or the new one, never an empty one.
    if (fd_ >= 0 && ::fsync(fd_) != 0 && errno != EINVAL)
        fail(errno);
    // Closing can report a write error that came late, so it is checked before the rename. The
    // member is reset first, so that discard does not close the same descriptor again.
    if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0)
        fail(errno);
    // What took the target's name meanwhile is not replaced either.
    try {
        checkReplaceable(target_, path_);
    } catch (...) {
        discard();
        throw;
    }
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0)
        fail(errno);
    // The temporary name is gone after the rename; clearing it keeps the destructor from trying to
    // delete it.
    tempPath_.clear();
    syncFolder(parentFolder(target_));
}

// ---------------------------------------------------------------- writer

PrintWriter::PrintWriter() = default;

// Direct mode opens the file itself and empties it at once. The other mode writes to a
// replacement, and the old file stays until commit.
PrintWriter::PrintWriter(const std::string &path, Mode mode) : path_(path), mode_(mode), inMemory_(false)
{
    if (mode == Mode::Direct) {
        // A named pipe or socket under the name is refused without waiting
        // for a reader; a device is written as it is.
        struct stat st {};
        // Captures the status by reference: the first call judges the file under the name, the
        // later one the file that was really opened.
        const auto refuseOther = [&] {
            if (S_ISDIR(st.st_mode))
                throw fileError(EISDIR, path);
            if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
                throw notAFile(st.st_mode, path, "written");
        };
        if (::stat(path.c_str(), &st) == 0)
            refuseOther();
        // The open does not truncate; a regular file is emptied below, once the descriptor has
        // shown what it is. O_NONBLOCK keeps the open from waiting on a pipe and is then switched
        // off, so that later writes wait as usual.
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
        if (err != 0 || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
            ::close(std::exchange(fd_, -1));
            refuseOther();
            throw fileError(err, path);
        }
        return;
    }
    replacement_ = std::make_unique<FileReplacement>(path);
    // Borrowed: the replacement owns this descriptor and closes it, so in this mode the writer
    // never does.
    fd_ = replacement_->fd();
}

PrintWriter::PrintWriter(PrintWriter &&other) noexcept
    : path_(std::move(other.path_)), replacement_(std::move(other.replacement_)), mode_(other.mode_),
      fd_(std::exchange(other.fd_, -1)), inMemory_(other.inMemory_), closed_(other.closed_),
      buffer_(std::move(other.buffer_)), column_(other.column_), listItemWritten_(other.listItemWritten_),
      field_(std::move(other.field_)), lost_(std::move(other.lost_))
{
    // With its descriptor at -1 and marked closed, the moved-from writer refuses further output
    // and its destructor does nothing.
    other.closed_ = true;
}

PrintWriter &PrintWriter::operator=(PrintWriter &&other) noexcept
{
    if (this != &other) {
        // Whatever this writer still had open is ended first, by the rules of its own mode.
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

// Ends a writer that was not committed. Direct mode still writes out its buffer, while a
// replacement is dropped together with all that was written to it. After a commit the descriptor
// is -1 and nothing happens.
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
            // Bytes already written are removed, so that another flush, such as the one in
            // discard, does not write them twice.
            buffer_.erase(0, done);
            throw fileError(err, path_);
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

// All output passes through here, which keeps the column right. Columns start at 1 and count
// Windows-1252 bytes, one for each character; a carriage return or line feed sets the column back
// to 1.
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

// Shows one message for all the losses put has recorded, and none when there were none.
void warnLostCharacters(const PrintWriter &out, const std::string &title)
{
    if (out.lostCharacters().empty())
        return;
    std::string text = "Some characters cannot be stored in the file and were saved as \"?\":\n" + out.path() + "\n";
    for (const std::string &what : out.lostCharacters())
        text += "\n" + what;
    messageBox(text, Buttons::OK, Icon::Warning, title);
}

// Numbers skip the code page conversion and its check for lost characters; only text goes through
// put.
void PrintWriter::print(float value) { putBytes(printForm(value)); }
void PrintWriter::print(double value) { putBytes(printForm(value)); }
void PrintWriter::print(std::int16_t value) { putBytes(printForm(value)); }
void PrintWriter::print(std::int32_t value) { putBytes(printForm(value)); }
void PrintWriter::print(std::string_view text) { put(text); }
void PrintWriter::loneCr() { putBytes("\r"); }

void PrintWriter::nextZone()
{
    // Zones are 14 columns wide and begin at 1, 15, 29 and so on. From column 5 this gives 15, or
    // 10 spaces; from column 15 it gives 29, so at least one space is always written.
    const int next = ((column_ - 1) / 14 + 1) * 14 + 1;
    putBytes(std::string(static_cast<std::size_t>(next - column_), ' '));
}

void PrintWriter::tab(int column)
{
    if (column < 1)
        column = 1;
    // A column already passed is reached on the next line: at column 20, tab(10) ends the line and
    // writes 9 spaces. At exactly the wanted column nothing is written.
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
    // The next write starts a new list, without a leading comma.
    listItemWritten_ = false;
}

// Called before each item of write, so commas fall only between items: write(1), write(2) and
// writeEnd give "1,2" and a line end.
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
    // Double quotes inside the text have been replaced, so the next one in the file is the closing
    // quote. Commas may stay, as inputText reads a quoted item up to that quote.
    put(listInputText(text));
    putBytes("\"");
}

void PrintWriter::writeEnd() { endLine(); }

// Returns what is in the buffer. For a writer to a file, that is only the part not yet flushed.
std::string PrintWriter::text() const { return fromWindows1252(buffer_); }

// In memory this only closes the writer, and text() still returns the result. For a file it writes
// out the buffer and then completes the replacement or closes the file; a second call on a file
// throws.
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
    // Set before the last steps, so that nothing more can be written even if one of them fails.
    closed_ = true;
    if (mode_ == Mode::ReplaceOnCommit) {
        fd_ = -1; // the replacement owns and closes it
        // Held in a local variable, the replacement is destroyed on leaving, whether its commit
        // succeeds or throws.
        std::unique_ptr<FileReplacement> replacement = std::move(replacement_);
        replacement->commit();
        return;
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        throw fileError(errno, path_);
}

// Makes a text fit for one list item on one line. Each character is replaced by exactly one other,
// so the length stays the same and a CR LF pair becomes two spaces.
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
    // Quotes are added only where a comma would split the item: Oak stays bare, while "Oak, red"
    // is written in quotes.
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

ListReader ListReader::openFile(const std::string &path, const FileKind &kind)
{
    return ListReader(readFileText(path, kind));
}

// Takes the next number and one delimiter after it. Line ends before the number are skipped like
// blanks, so it may stand on a later line. The position moves on before the text is parsed, so
// after a TypeMismatch the reader stands behind the bad item.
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
        // A missing closing quote ends the item at the line end, which is left for the delimiter
        // step below.
        pos_ = end < n && text_[end] == '"' ? end + 1 : end;
    } else {
        const std::size_t start = pos_;
        while (pos_ < n && !isBlank(text_[pos_]) && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
        item = std::string_view(text_).substr(start, pos_ - start);
    }
    while (pos_ < n && isBlank(text_[pos_]))
        ++pos_;
    // Takes one comma or one line end, with CR LF counting as one. In "1 2" neither follows the 1,
    // and the next call starts at the 2.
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

// A value outside the target type throws Overflow after the item has been consumed.
float ListReader::inputSingle() { return toSingle(inputNumber()); }
std::int16_t ListReader::inputInt16() { return toInt16(inputNumber()); }
std::int32_t ListReader::inputInt32() { return toInt32(inputNumber()); }

std::string ListReader::inputText()
{
    const std::size_t n = text_.size();
    // Only blanks are skipped here, not line ends as for numbers, so an empty line yields an empty
    // text.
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
        // Anything between the closing quote and the next delimiter is dropped: after "a, b" in
        // quotes, a stray x before the comma is ignored.
        while (pos_ < n && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < n && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
        std::size_t end = pos_;
        // An item without quotes loses its trailing blanks; blanks and quotes inside it stay.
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

// Returns the rest of the current line as it stands, with its commas, quotes and blanks. CR, LF
// and CR LF each end a line. A line end at the very end of the text adds no empty line: the next
// call throws InputPastEndOfFile.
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

JobItemReader JobItemReader::openFile(const std::string &path, const FileKind &kind)
{
    return JobItemReader(readFileText(path, kind));
}

// Works like ListReader::inputNumber, but gives quotes no special meaning: a quote becomes part of
// the item handed to parseNumber.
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
    // At most one delimiter is taken, so a text that follows on the same line is left for
    // readText.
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
    // Only a carriage return ends the text. Commas, quotes, leading blanks and a lone line feed
    // belong to it: from "3,Oak, red", readNumber takes 3 and readText returns "Oak, red".
    const std::size_t cr = text_.find('\r', pos_);
    const std::size_t end = cr == std::string::npos ? n : cr;
    std::string item = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < n) {
        ++pos_;
        // A line feed directly after the carriage return belongs to the same line end.
        if (pos_ < n && text_[pos_] == '\n')
            ++pos_;
    }
    return item;
}

} // namespace zemlo::platform
