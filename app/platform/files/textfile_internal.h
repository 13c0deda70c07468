#pragma once
// What the files of the text file layer share among themselves: the folder
// of a path, the refusal of what is no regular file, and the characters
// that end list and job items.
#include "platform/numbers/errors.h"

#include <string>
#include <sys/types.h>

namespace zemlo::platform::detail {

// The folder that holds `path`: "." for a bare name, "/" for the root.
std::string parentFolder(const std::string &path);

// The refusal of what is no regular file, to be read or written.
RuntimeError notAFile(mode_t mode, const std::string &path, const char *use);

inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace zemlo::platform::detail
