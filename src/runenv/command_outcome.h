#pragma once

#include <string>
#include <vector>

#include "platform/files/run_error.h"

// How a run ends: the program's exit codes, and the outcome each command returns.
namespace runenv {

// The exit codes. 0 is every normal end; 1 is a command that could not do what it was asked,
// for the reason its name gives; a failed file operation ends with its DOS error number (2 to
// 101, ExitCodeOf); running out of memory with 203; a signal ends the program by that signal.
enum class ExitCode : int {
  kDone = 0,
  kCheckFoundSomething = 1,   // CHECK reported at least one finding
  kNoFullScreenTerminal = 1,  // CONFIG without a terminal on standard output
  kTerminalTooSmall = 1,      // a terminal too small to show the screen
  kViewUsage = 1,             // VIEW's words or the configuration name no single screen file
  kConfigNotSaved = 1,        // the configuration changed on disk meanwhile; the edits went aside
  kNoPictureSupport = 1,      // VIEW -PNG in a build without PNG support
  kKeyboardEnded = 1,         // the keys ran out while the program waited for one
  kUnexpectedFailure = 1,     // anything else that went wrong
  kHeapOverflow = 203,        // out of memory, numbered as the language's run-time error
};

// The one line that reports running out of memory.
inline constexpr const char* kHeapOverflowReport = "Runtime error 203: heap overflow";

// The exit code of a failed file operation: its DOS error number.
constexpr ExitCode ExitCodeOf(platform::DosError error) {
  return static_cast<ExitCode>(platform::DosErrorNumber(error));
}

// The number the program ends with.
constexpr int ExitNumber(ExitCode code) {
  return static_cast<int>(code);
}

// How a command, and with it the run, ended. The report, when there is one, goes to standard
// error once the terminal is put back.
struct CommandOutcome {
  ExitCode exitCode = ExitCode::kDone;
  std::string report = {};
  // Lines for standard error before the report, whatever the outcome: what a screen showed that
  // nobody watched, a word the run did not know, a log that was off.
  std::vector<std::string> notices = {};
};

}  // namespace runenv
