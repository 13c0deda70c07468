#include "platform/files/textfile.h"

#include "platform/files/textfile_internal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zemlo::platform {

using detail::notAFile;
using detail::parentFolder;

namespace {

constexpr char kDigits36[] = "0123456789abcdefghijklmnopqrstuvwxyz";
// The letters and digits after ".~z" in the name of a temporary file: 36
// to the power 12 (some 4.7E18) names, drawn at random, so that no other
// user can make them in advance.
constexpr int kRandomNameLength = 12;

// A fresh name for a temporary file: ".~z" and twelve letters and digits
// drawn from the system's random source (".~zq3k0x9a1m2b7"). The name is
// short, so that any name the folder takes leaves room for it.
std::string temporaryName()
{
    unsigned char bytes[kRandomNameLength] {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            // No random source from the kernel: the library's own.
            static thread_local std::mt19937_64 fallback{std::random_device{}() ^
                                                         (static_cast<std::uint64_t>(::getpid()) << 32) ^
                                                         static_cast<std::uint64_t>(::time(nullptr))};
            for (; got < sizeof bytes; ++got)
                bytes[got] = static_cast<unsigned char>(fallback());
        }
    }
    std::string name = ".~z";
    // 252 is the largest multiple of 36 below 256: a byte above it is drawn
    // again, so that each letter or digit is as likely as any other.
    for (unsigned char b : bytes) {
        while (b >= 252) {
            unsigned char again = 0;
            if (::getrandom(&again, 1, 0) == 1)
                b = again;
            else
                b = static_cast<unsigned char>(b - 252);
        }
        name += kDigits36[b % 36];
    }
    return name;
}

// Whether `name` is the name of one of this program's temporary files: the
// random names above (".~z" and twelve letters and digits), or the names
// that earlier versions wrote (".~z", a process id, "." and a counter, both
// in base 36 without leading zeros; no process has the id 0). The process
// id plays no other part: whether the file is a dead save's is the lock's
// to tell.
bool isTemporaryName(const char *name)
{
    if (std::strncmp(name, ".~z", 3) != 0)
        return false;
    const char *p = name + 3;
    const auto isDigit36 = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); };
    // Digits up to `end`; false for none, a leading zero or more than `most`.
    auto digits = [&p, &isDigit36](char end, int most) {
        const char *start = p;
        for (; *p != end; ++p)
            if (!isDigit36(*p) || p - start >= most)
                return false;
        return p > start && !(*start == '0' && p - start > 1);
    };
    if (std::strlen(p) == kRandomNameLength && std::all_of(p, p + kRandomNameLength, isDigit36))
        return true;
    if (std::strncmp(p, "0.", 2) == 0 || !digits('.', 6))
        return false;
    ++p;
    return digits('\0', 7);
}

// How long a temporary of this program must have been left unchanged before
// a save may take it for one that a killed save left behind. A save holds
// its temporary locked from the moment it makes it: the age keeps its fresh
// file out of reach of the sweep in the instant between its create and its
// lock, and the lock keeps the rest of its save.
constexpr time_t kStaleAfterSeconds = 10 * 60;

// A status of a temporary that a save may remove: a regular file of the
// user this process saves as, of this one name only (a save's temporary
// never has another: a file that has is someone's, linked under the name),
// unchanged for longer than the bound above.
bool removable(const struct stat &st)
{
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
        return false;
    const time_t now = ::time(nullptr);
    return st.st_mtime < now && now - st.st_mtime > kStaleAfterSeconds;
}

// Whether no process holds any lock on the open file `fd`, of any kind: a
// whole-file lock (flock), a record lock (fcntl) or a lock of an open file
// (the open-file-description kind). On success the caller holds the file's
// whole-file lock and, where `fd` was opened for writing, its write lock
// too, so that no save takes the file up while it is removed. A lock that
// cannot be tested (a file system that keeps none) counts as held.
bool heldByNoOne(int fd, bool writable)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0; // the whole file, as far as it may grow
    // Asked as an open file's lock, a test sees the record locks of every
    // process, this one's own included, and every other open file's locks.
    if (::fcntl(fd, F_OFD_GETLK, &probe) == 0) {
        if (probe.l_type != F_UNLCK)
            return false;
    } else {
        // A system without open-file locks: the record-lock test, which sees
        // every other process's locks (this process takes none).
        if (errno != EINVAL)
            return false;
        probe = {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK)
            return false;
        return true;
    }
    if (!writable)
        return true;
    // Held until the file is closed: a record or open-file lock taken after
    // the test above is refused meanwhile.
    struct flock hold {};
    hold.l_type = F_WRLCK;
    hold.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &hold) == 0;
}

// Removes entry `name` of the folder when it is surely a temporary file
// that a killed save of this user left: no process holds it by any kind of
// lock (a save holds its own until it ends, whatever its process id, in
// whatever process namespace or on whatever machine that shares the
// folder), it is a regular file (not a symbolic link) of this user with no
// other name (no hard link), older than the bound, and this sweep holds its
// lock while it removes it. A file the sweep cannot open or lock, or that
// changed meanwhile, stays.
void removeIfStale(int folderFd, const char *name)
{
    struct stat st {};
    if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !removable(st))
        return;
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    bool writable = true;
    int fd = ::openat(folderFd, name, O_RDWR | kFlags);
    if (fd < 0) {
        writable = false;
        fd = ::openat(folderFd, name, O_RDONLY | kFlags);
    }
    if (fd < 0) {
        writable = true;
        fd = ::openat(folderFd, name, O_WRONLY | kFlags);
    }
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
        heldByNoOne(fd, writable)) {
        // Under the lock: the name still holds this same file, and it is
        // still old (no save took it up meanwhile).
        struct stat now {};
        if (::fstatat(folderFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == opened.st_dev &&
            now.st_ino == opened.st_ino && ::fstat(fd, &opened) == 0 && removable(opened))
            (void)::unlinkat(folderFd, name, 0);
    }
    ::close(fd);
}

} // namespace

void removeStaleTemporaries(const std::string &folder) noexcept
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir))
        if (isTemporaryName(entry->d_name))
            names.emplace_back(entry->d_name);
    for (const std::string &name : names)
        removeIfStale(::dirfd(dir), name.c_str());
    ::closedir(dir);
}

namespace {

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

// The permissions an access control list as the system stores it gives the
// file's owning group (its group entry), or none where it names none.
unsigned aclGroupPermissions(const std::string &acl)
{
    constexpr unsigned kGroupObj = 0x04;
    const auto at = [&acl](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(acl[i])); };
    for (std::size_t e = 4; e + 8 <= acl.size(); e += 8)
        if ((at(e) | at(e + 1) << 8) == kGroupObj)
            return (at(e + 2) | at(e + 3) << 8) & 07;
    return 0;
}

// The new file of a replacement keeps who may use the old one (`old`, the
// old file's status): its owner and group where this process may set them
// (any process may keep its own owner and one of its own groups; only a
// privileged one may give the file to someone else), its permission bits,
// and its access control list where it has one. A group that cannot be kept
// gives no one more access: the file's new group is allowed no more than
// everyone else.
//
// The new file is made private (read and written by its maker only) and
// its access widens only here, once it belongs to the old file's owner and
// group: no one may open it meanwhile who may not read the old file. The
// access control list, where the old file has one, is set before any other
// bit is widened (the permission bits of a file that has a list stand for
// the list's widest group entry); a list the new file took from its folder
// is dropped where the old file has none.
void keepAccess(const std::string &target, const struct stat &old, int fd)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    const bool groupKept = ::fstat(fd, &now) == 0 && now.st_gid == old.st_gid;
    // After the change of owner, which may clear the set-id bits.
    const auto kept = static_cast<mode_t>(keptPermissions(old.st_mode, groupKept));
    static constexpr const char *kAcl = "system.posix_acl_access";
    std::string acl;
    const ssize_t size = ::getxattr(target.c_str(), kAcl, nullptr, 0);
    if (size > 0) {
        acl.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::getxattr(target.c_str(), kAcl, acl.data(), acl.size());
        acl.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        if (!groupKept)
            narrowAclGroup(acl);
    }
    if (!acl.empty()) {
        if (::fsetxattr(fd, kAcl, acl.data(), acl.size(), 0) == 0) {
            // The list gave the permission bits; the set-id and sticky bits
            // are added to them.
            if ((kept & 07000) != 0 && ::fstat(fd, &now) == 0)
                (void)::fchmod(fd, static_cast<mode_t>((kept & 07000) | (now.st_mode & 0777)));
            return;
        }
        // The list cannot be set: the permission bits alone, the group's no
        // wider than the list allowed the owning group.
        (void)::fchmod(fd, static_cast<mode_t>((kept & ~070u) | (kept & 070u & (aclGroupPermissions(acl) << 3))));
        return;
    }
    (void)::fremovexattr(fd, kAcl);
    (void)::fchmod(fd, kept);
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

// The answers of a file system that keeps no locks.
bool locksUnsupported(int errnoValue)
{
    return errnoValue == ENOLCK || errnoValue == EOPNOTSUPP || errnoValue == ENOTSUP || errnoValue == ENOSYS;
}

// A save whose new file cannot be locked fails: unlocked, another save
// could take it for one that a killed save left behind.
RuntimeError cannotLockFileIn(int errnoValue, const std::string &folder, const std::string &path)
{
    const ErrorCode code = fileError(errnoValue, path).code();
    return RuntimeError(code, errorDescription(code) + ": a new file cannot be locked in the folder " + folder +
                                  " (a save holds the new file it writes there locked until it replaces the old "
                                  "one): " + path);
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
    // What saves killed before they ended left in this folder.
    removeStaleTemporaries(folder);
    // The new file of an existing file is made private: it is given the old
    // file's access once it is the old file's owner's (keepAccess). A file
    // that does not exist yet is made as any new file, with the access the
    // user's file-creation mask (or the folder's default list) gives it.
    struct stat old {};
    const bool replaces = ::stat(target_.c_str(), &old) == 0;
    const mode_t madeMode = replaces ? 0600 : 0666;
    // Names are drawn at random until one is free, as the system's own
    // temporary files are made: a name taken already (by anyone) only means
    // another draw. Only a folder that answers every draw with a taken name
    // (none does, short of a fault) ends the tries.
    constexpr int kMostDraws = 10000;
    int err = EEXIST;
    for (int attempt = 0; attempt < kMostDraws; ++attempt) {
        tempPath_ = folder + "/" + temporaryName();
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, madeMode);
        if (fd_ < 0) {
            err = errno;
            if (err != EEXIST && err != EINTR)
                break;
            continue;
        }
        struct stat made {};
        if (::fstat(fd_, &made) == 0) {
            device_ = static_cast<std::uint64_t>(made.st_dev);
            inode_ = static_cast<std::uint64_t>(made.st_ino);
        }
        // Held from the create until the new file has taken the target's
        // place (or is removed), so that no other save takes it for one
        // that a killed save left behind.
        // A file system that keeps no locks at all refuses the sweep's lock
        // too, so the sweep never removes a file there: the save goes on.
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || locksUnsupported(errno)) {
            if (!holdsNewFile()) {
                // This save stood still between its create and its lock for
                // longer than a sweep waits, and a sweep removed its file
                // meanwhile (whatever holds the name now is not this
                // save's): nothing was written yet, so a new name is drawn.
                ::close(std::exchange(fd_, -1));
                continue;
            }
            // (A file that took the target's name since is given its access
            // too, as the file this save will replace.)
            if (replaces || ::stat(target_.c_str(), &old) == 0)
                keepAccess(target_, old, fd_);
            return;
        }
        const int lockErr = errno;
        // The file is this save's own (its create made it): removed while
        // open, and a new name tried where another process happened to
        // hold it (a sweep that took it for an older file of that name).
        if (holdsNewFile())
            (void)::unlink(tempPath_.c_str());
        ::close(std::exchange(fd_, -1));
        err = lockErr;
        if (lockErr != EWOULDBLOCK && lockErr != EINTR) {
            tempPath_.clear();
            throw cannotLockFileIn(lockErr, folder, path);
        }
    }
    tempPath_.clear();
    // A missing folder, or a path through a file, is the path's cause; any
    // other (a folder that may not be written, a full disk, names that are
    // all taken) lies in the folder, which the message names.
    if (err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG || err == ELOOP)
        throw fileError(err, path);
    throw cannotMakeFileIn(err, folder, path);
}

RuntimeError newFileLost(const std::string &tempPath, const std::string &path)
{
    return RuntimeError(ErrorCode::FileNotFound,
                        errorDescription(ErrorCode::FileNotFound) + ": the save's new file " + tempPath +
                            " was removed before it could take the place of the file (the save was interrupted; the "
                            "file was not replaced): " + path);
}

RuntimeError cannotMakeFileIn(int errnoValue, const std::string &folder, const std::string &path)
{
    const ErrorCode code = fileError(errnoValue, path).code();
    // The file itself may well be writable: the cause lies in its folder.
    const char *why = errnoValue == EEXIST
                          ? " (every name a save drew there for its new file was taken already)"
                          : " (a save writes the new file there before it replaces the old one)";
    return RuntimeError(code, errorDescription(code) + ": a new file cannot be made in the folder " + folder + why +
                                  ": " + path);
}

FileReplacement::FileReplacement(FileReplacement &&other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)), tempPath_(std::move(other.tempPath_)),
      fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_)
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
        device_ = other.device_;
        inode_ = other.inode_;
        other.tempPath_.clear();
    }
    return *this;
}

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::holdsNewFile() const
{
    struct stat st {};
    return !tempPath_.empty() && ::lstat(tempPath_.c_str(), &st) == 0 &&
           static_cast<std::uint64_t>(st.st_dev) == device_ && static_cast<std::uint64_t>(st.st_ino) == inode_;
}

void FileReplacement::checkNewFile()
{
    if (tempPath_.empty())
        throw RuntimeError(ErrorCode::BadFileNameOrNumber);
    if (holdsNewFile())
        return;
    const std::string lost = tempPath_;
    discard();
    throw newFileLost(lost, path_);
}

void FileReplacement::discard() noexcept
{
    // Removed while still open and locked: no other save can take the
    // name's file meanwhile. A name that no longer holds this save's file
    // (removed by hand, and perhaps taken again) is someone else's.
    if (holdsNewFile())
        ::unlink(tempPath_.c_str());
    tempPath_.clear();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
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
    bool synced = true;
    if (fd_ >= 0 && ::fsync(fd_) != 0) {
        if (errno != EINVAL)
            fail(errno);
        synced = false;
    }
    // A file system that cannot flush a file may report a failed write only
    // at its close: closed first there. Elsewhere the file stays open, and
    // so locked, until it has taken the target's place.
    if (!synced && fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0)
        fail(errno);
    // What took the target's name meanwhile is not replaced either; nor is
    // the target replaced by another file under the new file's name.
    try {
        checkReplaceable(target_, path_);
    } catch (...) {
        discard();
        throw;
    }
    checkNewFile();
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        if (err == ENOENT)
            checkNewFile();
        fail(err);
    }
    tempPath_.clear();
    // Its contents are on the disk already (flushed above).
    if (fd_ >= 0)
        (void)::close(std::exchange(fd_, -1));
    syncFolder(parentFolder(target_));
}

} // namespace zemlo::platform
