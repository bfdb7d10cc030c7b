#pragma once

#include <cerrno>
#include <concepts>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/files/run_error.h"

// What a file operation gives back: its value, or why it failed. Every file operation of the
// platform answers this way and leaves the meaning of a failure to its caller: a command ends
// the run with it ("Runtime error N", OrEndRun), the log loses its line, CHECK reports it.
namespace platform {

// Why a file operation failed: the DOS error and the name the report shows, with the real cause
// after the name where the DOS meaning hides it ("NEWS.ANS: name too long").
struct FileFailure {
  DosError error;
  std::string name;
  int systemError = 0;       // the system's own error number behind it, where there is one
  bool refusedLink = false;  // a symbolic link that the rule for links refused

  // Nothing of that name was there at all.
  bool Absent() const { return systemError == ENOENT; }
};

// Ends the run with the failure's run-time error.
[[noreturn]] inline void EndRun(const FileFailure& failure) {
  throw RunError(failure.error, failure.name);
}

template <typename T>
class [[nodiscard]] FileResult {
 public:
  template <typename U>
  requires std::convertible_to<U, T> FileResult(U&& value)
      : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  FileResult(FileFailure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool Ok() const { return state_.index() == 0; }
  T& Value() { return std::get<0>(state_); }
  const T& Value() const { return std::get<0>(state_); }
  const FileFailure& Failure() const { return std::get<1>(state_); }

  // The value; a failure ends the run with its run-time error.
  T OrEndRun() && {
    if (!Ok()) EndRun(Failure());
    return std::move(Value());
  }

 private:
  std::variant<T, FileFailure> state_;
};

// An operation that gives nothing back but whether it worked.
template <>
class [[nodiscard]] FileResult<void> {
 public:
  FileResult() = default;
  FileResult(FileFailure failure) : failure_(std::move(failure)) {}

  bool Ok() const { return !failure_.has_value(); }
  const FileFailure& Failure() const { return *failure_; }

  void OrEndRun() const {
    if (!Ok()) EndRun(*failure_);
  }

 private:
  std::optional<FileFailure> failure_;
};

using FileStatus = FileResult<void>;

}  // namespace platform
