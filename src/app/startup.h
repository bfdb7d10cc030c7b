#pragma once

#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/program_run.h"
#include "runenv/command_outcome.h"

// The program's entry: module start-ups, configuration, help, and dispatch to a command.
namespace app {

// Runs the program with the command-line parameters (without the program name) on the run the
// caller built, who may look at it afterwards, and returns how it ended.
runenv::CommandOutcome RunProgram(ProgramRun& run, const std::vector<std::string>& parameters);

// True for the first parameters that ask for the help screen (as typed, case matters).
bool IsHelpRequest(std::string_view firstParameter);

}  // namespace app
