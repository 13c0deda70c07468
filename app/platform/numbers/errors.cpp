/*
 * Turns error codes into message texts and builds the exception that carries both. The
 * one-argument constructor gets its text from errorDescription, while the other takes the caller's
 * wording unchanged.
 */
#include "platform/numbers/errors.h"

namespace zemlo::platform {

std::string errorDescription(ErrorCode code)
{
    // There is no default label, so a compiler that checks enum switches can point out a code
    // without a text.
    switch (code) {
    case ErrorCode::InvalidArgument: return "Invalid procedure call or argument";
    case ErrorCode::Overflow: return "Overflow";
    case ErrorCode::OutOfMemory: return "Out of memory";
    case ErrorCode::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorCode::DivisionByZero: return "Division by zero";
    case ErrorCode::TypeMismatch: return "Type mismatch";
    case ErrorCode::LibraryNotFound: return "Error in loading DLL";
    case ErrorCode::BadFileNameOrNumber: return "Bad file name or number";
    case ErrorCode::FileNotFound: return "File not found";
    case ErrorCode::BadFileMode: return "Bad file mode";
    case ErrorCode::DeviceIoError: return "Device I/O error";
    case ErrorCode::FileAlreadyExists: return "File already exists";
    case ErrorCode::DiskFull: return "Disk full";
    case ErrorCode::InputPastEndOfFile: return "Input past end of file";
    case ErrorCode::PermissionDenied: return "Permission denied";
    case ErrorCode::DiskNotReady: return "Disk not ready";
    case ErrorCode::PathFileAccessError: return "Path/File access error";
    case ErrorCode::PathNotFound: return "Path not found";
    case ErrorCode::BadFileFormat: return "Illegal file format";
    case ErrorCode::ExportNotFound: return "Specified DLL function not found";
    }
    // Reached by a value that matches no case, such as a number cast to ErrorCode, so the function
    // returns a text for it too.
    return "Application-defined or object-defined error";
}

RuntimeError::RuntimeError(ErrorCode code, const std::string &what)
    : std::runtime_error(what), code_(code)
{
}

// The description is a temporary, but std::runtime_error keeps its own copy, so what() stays
// valid.
RuntimeError::RuntimeError(ErrorCode code)
    : std::runtime_error(errorDescription(code)), code_(code)
{
}

} // namespace zemlo::platform
