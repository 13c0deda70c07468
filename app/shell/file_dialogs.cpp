/*
 * Ties the process's current folder to the user's file choices, calling std::filesystem with an
 * error code so that a folder that cannot be read or entered raises no filesystem_error.
 */
#include "shell/file_dialogs.h"

#include "platform/files/host.h"

#include <filesystem>

namespace zemlo::shell {

std::string folderOf(const std::string &path)
{
    std::filesystem::path p(path);
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(p, ec);
    // If the path cannot be made absolute, its own parent is taken, which is "" for a bare
    // "job.prs".
    return (ec ? p : absolute).parent_path().string();
}

void moveCurrentFolder(const std::string &file)
{
    std::error_code ec;
    std::filesystem::current_path(folderOf(file), ec);
}

std::string currentFolder()
{
    std::error_code ec;
    const auto p = std::filesystem::current_path(ec);
    return ec ? std::string() : p.string();
}

std::string saveFileDialogHere(const char *filter)
{
    platform::FileDialogRequest request;
    request.filter = filter;
    request.folder = currentFolder();
    const std::string name = platform::host().saveFileDialog(request);
    if (!name.empty())
        moveCurrentFolder(name);
    return name;
}

} // namespace zemlo::shell
