#pragma once

#include "runenv/door_log.h"

namespace app {

// Writes the help screen, logs its closing line and ends the program with exit code 0.
[[noreturn]] void ShowHelp(const runenv::ActivityLog& log);

}  // namespace app
