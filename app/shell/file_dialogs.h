#pragma once
// The common file dialogs as the program's commands use them: they start in
// the process's current folder and leave it at the folder of the chosen file.
#include <string>

namespace zemlo::shell {

// The folder of a file path (made absolute first).
std::string folderOf(const std::string &path);
// The process's current folder ("" when it cannot be read).
std::string currentFolder();
// Makes the folder of `file` the process's current folder.
void moveCurrentFolder(const std::string &file);
// A save dialog with the filter given and an empty name, in the current
// folder; the chosen name ("" when cancelled), the current folder moved to it.
std::string saveFileDialogHere(const char *filter);

} // namespace zemlo::shell
