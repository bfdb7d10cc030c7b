#pragma once

#include "runenv/command_outcome.h"

// CONFIG: the full-screen configuration editor. It returns only through its save dialog.
namespace app {

runenv::CommandOutcome ConfigEditor();

}  // namespace app
