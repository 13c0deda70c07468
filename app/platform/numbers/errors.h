#pragma once
// Run-time errors of the program. The computing core raises them where the
// old platform raised a trappable error, so that callers can trap them the
// way the program always has instead of carrying NaN or infinities along.
#include <stdexcept>
#include <string>

namespace zemlo::platform {

// Error numbers as the program's messages and traps know them.
enum class ErrorCode : int {
    InvalidArgument = 5,       // e.g. a negative base to a fractional power
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    LibraryNotFound = 48,      // a shared library that cannot be loaded
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    DeviceIoError = 57,
    FileAlreadyExists = 58,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    PermissionDenied = 70,
    DiskNotReady = 71,
    PathFileAccessError = 75,
    PathNotFound = 76,
    BadFileFormat = 321,       // a file whose contents are not what its reader expects
    ExportNotFound = 453,      // a library without the named export
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(ErrorCode code, const std::string &what);
    explicit RuntimeError(ErrorCode code);
    ErrorCode code() const noexcept { return code_; }
    int number() const noexcept { return static_cast<int>(code_); }

private:
    ErrorCode code_;
};

// The standard description of an error number ("Overflow", "Disk full", ...).
std::string errorDescription(ErrorCode code);

} // namespace zemlo::platform
