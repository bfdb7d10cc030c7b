#pragma once

#include "console/door_console.h"
#include "runenv/command_outcome.h"
#include "runenv/door_log.h"

namespace app {

// Writes the help screen and logs its closing line; the run ends with exit code 0.
runenv::CommandOutcome ShowHelp(const door::DoorConsole& door, const runenv::ActivityLog& log);
// The same on the installed machine, for a caller that is not handed the run's console.
runenv::CommandOutcome ShowHelp(const runenv::ActivityLog& log);

}  // namespace app
