#pragma once

#include "console/door_console.h"
#include "runenv/command_outcome.h"
#include "ui/windows.h"

namespace app {

// The window that tells the sysop there is no configuration file; it waits for a key without
// reading it. The run ends with the file's error: file not found when there is none at all,
// access denied when the one there cannot be used.
runenv::CommandOutcome ShowMissingConfigWindow(const door::DoorConsole& door, ui::Windows& windows);

}  // namespace app
