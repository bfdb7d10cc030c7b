#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// DOS error numbers: a failed file operation ends the program with one of them as exit code.
enum class DosError : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kDiskReadError = 100,
  kDiskWriteError = 101,
};

// The number that the report and the exit code show.
constexpr int DosErrorNumber(DosError error) {
  return static_cast<int>(error);
}

std::string_view DosErrorMeaning(DosError error);

// "run-time error N", the error as a sentence names it ("CREATE stops with run-time error 5").
std::string RunTimeErrorText(DosError error);

// "Runtime error N: <meaning> (<file>)", the one line that reports a failed file operation.
std::string RunErrorReport(DosError error, std::string_view fileName);

// A failed file operation. It unwinds to the program's entry, which runs the end handler,
// reports "Runtime error N: <meaning> (<file>)" on standard error and ends with code N.
class RunError : public std::runtime_error {
 public:
  RunError(DosError error, std::string_view fileName);
  DosError Code() const { return error_; }

 private:
  DosError error_;
};

}  // namespace platform
