#pragma once

#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/program_run.h"

// The program's entry: module start-ups, configuration, help, and dispatch to a command.
namespace app {

struct ProgramOutcome {
  int exitCode = 0;    // the number of a runenv::ExitCode
  std::string report;  // for standard error, once the terminal is restored
  // Lines for standard error before the report, whatever the outcome.
  std::vector<std::string> notices = {};
};

// Runs the program on the installed machine with the command-line parameters (without the
// program name) and returns how it ended.
ProgramOutcome RunProgram(const std::vector<std::string>& parameters);
// The same on a run built by the caller, who may look at it afterwards.
ProgramOutcome RunProgram(ProgramRun& run, const std::vector<std::string>& parameters);

// True for the first parameters that ask for the help screen (as typed, case matters).
bool IsHelpRequest(std::string_view firstParameter);

}  // namespace app
