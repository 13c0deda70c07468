/*
 * Gives each test its own folder on disk, and moves file contents in and out as exact bytes with
 * no line-end translation.
 */
#pragma once
// Scratch folders and whole-file helpers for the data file tests.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace zemlo::testing {

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        static std::atomic<int> serial{0};
        // The process id separates test programs running at once, the counter separates folders
        // within one: process 4711 gets "-4711-0", then "-4711-1".
        path_ = std::filesystem::temp_directory_path() /
                ("zemlo-datafiles-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        // A reused process id can meet a folder left by a run that ended before its destructor.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    // A copy's destructor would delete the folder while the original still uses it.
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    std::string folder() const { return path_.string(); }
    std::string file(const std::string &name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A missing file yields an empty string, just as an empty file does.
    s << in.rdbuf();
    return s.str();
}

inline void writeBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace zemlo::testing
