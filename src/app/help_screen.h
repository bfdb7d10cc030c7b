#pragma once

#include "console/door_console.h"
#include "runenv/command_outcome.h"
#include "runenv/door_log.h"

namespace app {

// Writes the help screen and logs its closing line; the run ends with exit code 0.
runenv::CommandOutcome ShowHelp(const door::DoorConsole& door, const runenv::ActivityLog& log);

}  // namespace app
