#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// DOS error numbers: a failed file operation ends the program with one of them as exit code.
enum DosError : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kDiskReadError = 100,
  kDiskWriteError = 101,
};

// A failed file operation. It unwinds to the program's entry, which runs the end handler,
// reports "Runtime error N: <meaning> (<file>)" on standard error and ends with code N.
class RunError : public std::runtime_error {
 public:
  RunError(int code, std::string_view fileName);
  int Code() const { return code_; }

 private:
  int code_;
};

std::string_view DosErrorMeaning(int code);

}  // namespace platform
