#include "platform/textfile.h"

#include "platform/textfile_internal.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace zemlo::platform {

using detail::notAFile;
using detail::parentFolder;

namespace {

// A short name for a temporary file: the program's pid and a counter in
// base 36 (".~zk2x.1b"), so that any name the folder takes leaves room for it.
std::string temporaryName()
{
    static std::atomic<unsigned> counter{0};
    auto base36 = [](unsigned long v) {
        std::string digits;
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
    for (std::size_t e = 4; e + 8 <= acl.size(); e += 8)
        if (tag(e) == kOther)
            other = at(e + 2) | at(e + 3) << 8;
    for (std::size_t e = 4; e + 8 <= acl.size(); e += 8)
        if (tag(e) == kGroupObj) {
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
    if (::stat(target.c_str(), &old) != 0)
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    const bool groupKept = ::fstat(fd, &now) == 0 && now.st_gid == old.st_gid;
    // After the change of owner, which may clear the set-id bits.
    (void)::fchmod(fd, static_cast<mode_t>(keptPermissions(old.st_mode, groupKept)));
    static constexpr const char *kAcl = "system.posix_acl_access";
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

} // namespace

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

std::string followLinks(const std::string &path)
{
    std::string current = path;
    // As many links as the system itself follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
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
    const std::string folder = parentFolder(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath_ = folder + "/" + temporaryName();
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            keepAccess(target_, fd_);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    const int err = errno;
    tempPath_.clear();
    throw fileError(err, path);
}

FileReplacement::FileReplacement(FileReplacement &&other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)), tempPath_(std::move(other.tempPath_)),
      fd_(std::exchange(other.fd_, -1))
{
    other.tempPath_.clear();
}

FileReplacement &FileReplacement::operator=(FileReplacement &&other) noexcept
{
    if (this != &other) {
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
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void FileReplacement::commit()
{
    if (tempPath_.empty())
        throw RuntimeError(ErrorCode::BadFileNameOrNumber);
    auto fail = [this](int err) {
        discard();
        throw fileError(err, path_);
    };
    // On the disk before it takes the old file's place: a power loss
    // leaves the old file or the new one, never an empty one.
    if (fd_ >= 0 && ::fsync(fd_) != 0 && errno != EINVAL)
        fail(errno);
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
    tempPath_.clear();
    syncFolder(parentFolder(target_));
}

} // namespace zemlo::platform
