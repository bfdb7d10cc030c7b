/*
 * Turns a DosError into report text, and builds the exception that carries both the text and the
 * code. RunError composes its message once, at construction, so what() gives the finished report
 * line.
 */
#include "platform/files/run_error.h"

#include <string>

namespace platform {

std::string RunTimeErrorText(DosError error) {
  return "run-time error " + std::to_string(DosErrorNumber(error));
}

// Access denied on A.TXT gives "Runtime error 5: access denied (A.TXT)"; an empty name leaves out
// the brackets.
std::string RunErrorReport(DosError error, std::string_view fileName) {
  std::string text = "Runtime error " + std::to_string(DosErrorNumber(error)) + ": ";
  text += DosErrorMeaning(error);
  if (!fileName.empty()) {
    text += " (";
    text += fileName;
    text += ")";
  }
  return text;
}

RunError::RunError(DosError error, std::string_view fileName)
    : std::runtime_error(RunErrorReport(error, fileName)), error_(error) {}

std::string_view DosErrorMeaning(DosError error) {
  switch (error) {
    case DosError::kFileNotFound:
      return "file not found";
    case DosError::kPathNotFound:
      return "path not found";
    case DosError::kTooManyOpenFiles:
      return "too many open files";
    case DosError::kAccessDenied:
      return "access denied";
    case DosError::kDiskReadError:
      return "disk read error";
    case DosError::kDiskWriteError:
      return "disk write error";
  }
  // Reached by a value outside the enumerators, such as a number cast to DosError.
  return "I/O error";
}

}  // namespace platform
