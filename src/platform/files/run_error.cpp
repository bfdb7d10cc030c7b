#include "platform/files/run_error.h"

#include <string>

namespace platform {
namespace {

std::string Report(int code, std::string_view fileName) {
  std::string text = "Runtime error " + std::to_string(code) + ": ";
  text += DosErrorMeaning(code);
  if (!fileName.empty()) {
    text += " (";
    text += fileName;
    text += ")";
  }
  return text;
}

}  // namespace

RunError::RunError(int code, std::string_view fileName)
    : std::runtime_error(Report(code, fileName)), code_(code) {}

std::string_view DosErrorMeaning(int code) {
  switch (code) {
    case kFileNotFound:
      return "file not found";
    case kPathNotFound:
      return "path not found";
    case kTooManyOpenFiles:
      return "too many open files";
    case kAccessDenied:
      return "access denied";
    case kDiskReadError:
      return "disk read error";
    case kDiskWriteError:
      return "disk write error";
    default:
      return "I/O error";
  }
}

}  // namespace platform
