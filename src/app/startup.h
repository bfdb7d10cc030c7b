#pragma once

#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/program_run.h"
#include "runenv/command_outcome.h"

// The program's entry: module start-ups, configuration, help, and dispatch to a command.
namespace app {

// Runs the program on the installed machine with the command-line parameters (without the
// program name) and returns how it ended.
runenv::CommandOutcome RunProgram(const std::vector<std::string>& parameters);
// The same on a run built by the caller, who may look at it afterwards.
runenv::CommandOutcome RunProgram(ProgramRun& run, const std::vector<std::string>& parameters);

// True for the first parameters that ask for the help screen (as typed, case matters).
bool IsHelpRequest(std::string_view firstParameter);

}  // namespace app
