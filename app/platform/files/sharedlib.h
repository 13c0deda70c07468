#pragma once
// Run-time binding of the program's shared libraries. A library is loaded by
// full path from the program's own folder, never from the search path or the
// current folder; a missing library or export is a RuntimeError
// (LibraryNotFound / ExportNotFound) whose text names the file and export.
#include <memory>
#include <string>

namespace zemlo::platform {

// The folder that holds the running program, with a trailing slash.
std::string programFolder();

// Platform file name of a library by its base name: "zemlosif" -> "zemlosif.so".
std::string libraryFileName(const std::string &baseName);

class SharedLibrary {
public:
    // Loads <programFolder()><libraryFileName(baseName)>.
    explicit SharedLibrary(const std::string &baseName);
    // Loads the library at an explicit full path (tests).
    static SharedLibrary fromPath(const std::string &fullPath);
    SharedLibrary(SharedLibrary &&) noexcept;
    SharedLibrary &operator=(SharedLibrary &&) noexcept;
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;
    ~SharedLibrary();

    const std::string &path() const { return path_; }

    // The address of an export; ExportNotFound when it is missing.
    void *symbol(const std::string &exportName) const;
    template <typename Fn> Fn function(const std::string &exportName) const
    {
        return reinterpret_cast<Fn>(symbol(exportName));
    }

private:
    struct FromPath {};
    SharedLibrary(FromPath, const std::string &fullPath);
    std::string path_;
    void *handle_ = nullptr;
};

} // namespace zemlo::platform
