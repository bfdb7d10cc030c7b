#pragma once

#include <string_view>

// DOS error numbers for the system errors of file operations.
namespace platform {

enum class FileOperation { kOpenForReading, kCreate, kRead, kWrite, kClose };

// The DOS error number for a system error during an operation on a file.
int DosErrorFor(int systemError, FileOperation operation, std::string_view path);
// Ends the program with a platform::RunError carrying that number. The report keeps the DOS
// meaning and the name, with the real cause after the name where the DOS meaning hides it:
// "Runtime error 3: path not found (NEWS.ANS: name too long)".
[[noreturn]] void FailFileOperation(int systemError, FileOperation operation,
                                    std::string_view path);
// The same with a cause of the caller's: "(NEWS.ANS: <cause>)".
[[noreturn]] void FailFileOperation(int systemError, FileOperation operation, std::string_view path,
                                    std::string_view cause);

}  // namespace platform
