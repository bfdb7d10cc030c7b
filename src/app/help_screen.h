#pragma once

#include "runenv/command_outcome.h"
#include "runenv/door_log.h"

namespace app {

// Writes the help screen and logs its closing line; the run ends with exit code 0.
runenv::CommandOutcome ShowHelp(const runenv::ActivityLog& log);

}  // namespace app
