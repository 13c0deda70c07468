/*
 * Loads a shared library and looks up its exports by name. Both public ways of loading end in the
 * FromPath constructor, which alone calls dlopen. The object owns the handle, a move passes it on
 * and the destructor closes it, so an address from symbol() must not outlive the object that holds
 * the library.
 */
#include "platform/files/sharedlib.h"

#include "platform/numbers/errors.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <utility>

namespace zemlo::platform {

std::string programFolder()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "./";
    // readlink adds no terminating zero, so the length has to come from its result.
    std::string path(buf, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string libraryFileName(const std::string &baseName) { return baseName + ".so"; }

SharedLibrary::SharedLibrary(const std::string &baseName)
    : SharedLibrary(FromPath{}, programFolder() + libraryFileName(baseName))
{
}

SharedLibrary SharedLibrary::fromPath(const std::string &fullPath)
{
    return SharedLibrary(FromPath{}, fullPath);
}

SharedLibrary::SharedLibrary(FromPath, const std::string &fullPath) : path_(fullPath)
{
    // A path with a slash is never looked up on the search path.
    if (path_.find('/') == std::string::npos)
        path_ = "./" + path_;
    // RTLD_NOW makes unresolved functions fail here and not at their first call; RTLD_LOCAL keeps
    // the library's symbols from being used by libraries loaded later.
    handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw RuntimeError(ErrorCode::LibraryNotFound,
                           "Cannot load the library \"" + path_ + "\"");
}

SharedLibrary::SharedLibrary(SharedLibrary &&other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, nullptr))
{
}

SharedLibrary &SharedLibrary::operator=(SharedLibrary &&other) noexcept
{
    if (this != &other) {
        if (handle_)
            ::dlclose(handle_);
        path_ = std::move(other.path_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

SharedLibrary::~SharedLibrary()
{
    if (handle_)
        ::dlclose(handle_);
}

void *SharedLibrary::symbol(const std::string &exportName) const
{
    // A moved-from object has a null handle, which glibc's dlsym would take as a search through
    // the whole program.
    void *p = handle_ ? ::dlsym(handle_, exportName.c_str()) : nullptr;
    if (!p)
        throw RuntimeError(ErrorCode::ExportNotFound,
                           "The library \"" + path_ + "\" has no function \"" + exportName + "\"");
    return p;
}

} // namespace zemlo::platform
