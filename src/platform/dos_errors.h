#pragma once

#include <string_view>

// DOS error numbers for the system errors of file operations.
namespace platform {

enum class FileOperation { kOpenForReading, kCreate, kRead, kWrite, kClose };

// The DOS error number for a system error during an operation on a file.
int DosErrorFor(int systemError, FileOperation operation, std::string_view path);
// Ends the program with a platform::RunError carrying that number.
[[noreturn]] void FailFileOperation(int systemError, FileOperation operation,
                                    std::string_view path);

}  // namespace platform
