#pragma once
// A small file system of its own (a tmpfs of some kilobytes) for the tests
// of a full disk. Mounting needs the right to mount (root in CI); where it
// is refused, available() is false and the test skips.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zemlo::test {

class SmallFilesystem {
public:
    explicit SmallFilesystem(unsigned kilobytes)
    {
        std::string templ = (std::filesystem::temp_directory_path() / "zemlo-small-fs-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr)
            return;
        dir_ = templ;
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallFilesystem()
    {
        if (mounted_)
            ::umount2(dir_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ec);
    }
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool available() const { return mounted_; }
    std::string path(const std::string &name) const { return dir_ + "/" + name; }
    const std::string &dir() const { return dir_; }

    // Bytes still free.
    std::uint64_t freeBytes() const
    {
        struct statvfs v {};
        if (::statvfs(dir_.c_str(), &v) != 0)
            return 0;
        return static_cast<std::uint64_t>(v.f_bavail) * v.f_frsize;
    }
    // Fills the file system with a filler file until at most `leave` bytes
    // are free (in whole pages, as tmpfs counts them).
    void fillLeaving(std::uint64_t leave)
    {
        const std::uint64_t free = freeBytes();
        if (free <= leave)
            return;
        std::ofstream out(path("filler"), std::ios::binary | std::ios::app);
        const std::string page(free - leave, 'f');
        out.write(page.data(), static_cast<std::streamsize>(page.size()));
    }

private:
    std::string dir_;
    bool mounted_ = false;
};

} // namespace zemlo::test
