#pragma once

#include <string_view>

#include "platform/files/file_result.h"
#include "platform/files/run_error.h"

// DOS error numbers for the system errors of file operations.
namespace platform {

enum class FileOperation { kOpenForReading, kCreate, kRead, kWrite, kClose };

// The DOS error number for a system error during an operation on a file.
DosError DosErrorFor(int systemError, FileOperation operation, std::string_view path);

// The failure of an operation on the file. The report keeps the DOS meaning and the name, with
// the real cause after the name where the DOS meaning hides it:
// "Runtime error 3: path not found (NEWS.ANS: name too long)".
FileFailure FailureOf(int systemError, FileOperation operation, std::string_view path);
// The same with a cause of the caller's: "(NEWS.ANS: <cause>)".
FileFailure FailureOf(int systemError, FileOperation operation, std::string_view path,
                      std::string_view cause);

}  // namespace platform
